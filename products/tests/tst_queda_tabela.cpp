// The sheet's save under the crash harness: edited prices and stock of two products and the day's
// cost index, added and then rewritten. Wherever the run dies, products and index are as before
// or as after.
#include "core/BancoDados.h"
#include "core/GravandoTabela.h"
#include "core/Moeda.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "testing/Queda.h"
#include <QtTest>

using namespace comum;
using namespace comum::teste;
using namespace produtos;

namespace {

const QStringList Tocadas{"Produtos", "CorrecaoMonetaria"};

void Prepara(BancoDados& b, bool indiceDoDia) {
    b.executa("UPDATE Produtos SET PrecoCustoComPerda = 50000, Peso = 50, Fisico = 10, Reservado = 2 "
              "WHERE NomeProduto IN ('Cimento 32', 'Mão-de-Obra')");
    if (indiceDoDia) b.executa("INSERT INTO CorrecaoMonetaria (FatorCorrecao, DataCorretiva) VALUES (1, '2009-08-31')");
}

void Grava(BancoDados& b) {
    InstalaFalsos falsos;
    std::vector<EdicaoTabela> edicoes;
    const std::vector<ProdutoTabela> lidos = LeTabela(b, true);
    for (const char* nome : {"Cimento 32", "Mão-de-Obra"}) {
        EdicaoTabela e;
        e.CodigoProduto =
            b.valor("SELECT CodigoProduto FROM Produtos WHERE NomeProduto = ?", {QString::fromUtf8(nome)}).toLongLong();
        for (const ProdutoTabela& p : lidos)
            if (p.CodigoProduto == e.CodigoProduto) e.lido = p;
        // The labour's stock moved after the sheet read it: that cell is left, the rest written.
        if (e.lido && QString::fromUtf8(nome) == QLatin1String("Mão-de-Obra")) e.lido->Fisico = 9;
        e.PrecoCustoSemPerda = 30;
        e.Perda = 10;
        e.PrecoCustoComPerda = 33;
        e.Lucro = 25;
        e.Fisico = 40;
        edicoes.push_back(e);
    }
    GravandoTabela(b, edicoes, true);
}

} // namespace

class TstQuedaTabela : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void gravacao_data() {
        QTest::addColumn<bool>("indiceDoDia");
        QTest::newRow("primeira do dia: índice novo") << false;
        QTest::newRow("índice do dia reescrito") << true;
    }
    void gravacao() {
        QFETCH(bool, indiceDoDia);
        const auto r = VerificaQueda([indiceDoDia](BancoDados& b) { Prepara(b, indiceDoDia); }, Grava, Tocadas);
        QVERIFY2(r.ok, qPrintable(r.texto));
    }
};

QTEST_GUILESS_MAIN(TstQuedaTabela)
#include "tst_queda_tabela.moc"
