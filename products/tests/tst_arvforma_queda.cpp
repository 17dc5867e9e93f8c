// The report tree's two writes under the crash harness: clearing the marks when it opens and
// marking the chosen products when it is confirmed leave Produtos as before or as after.
#include "core/BancoDados.h"
#include "core/Marcas.h"
#include "core/Transacao.h"
#include "testing/Fixture.h"
#include "testing/Queda.h"
#include <QtTest>

using namespace comum;
using namespace comum::teste;

namespace {

// Many marked products, so each command rewrites many rows.
void Marcas(BancoDados& b) {
    Transacao t(b);
    b.executa("INSERT INTO Linhas (NomeLinha, Insumo, LucroRef, Imposto, Perda, Atualizado) "
              "VALUES ('Blocos', 0, 0, 0, 0, -1)");
    const qint64 linha = b.ultimoCodigo();
    for (int i = 0; i < 200; ++i)
        b.executa("INSERT INTO Produtos (CodigoLinha, NomeProduto, Unidade, Composto, Atualizado, Marca) "
                  "VALUES (?, ?, 1, 0, -1, ?)",
                  {linha, QStringLiteral("Bloco %1").arg(i), i % 2 ? -1 : 0});
    t.confirma();
}

QList<qint64> Pares(BancoDados& b) {
    QList<qint64> codigos;
    QSqlQuery q = b.consulta("SELECT CodigoProduto FROM Produtos WHERE NomeProduto LIKE 'Bloco %' "
                             "AND Marca = 0 ORDER BY CodigoProduto");
    while (q.next())
        codigos << q.value(0).toLongLong();
    return codigos;
}

} // namespace

class TstArvFormaQueda : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void limpaMarcas() {
        const RelatorioQueda r = VerificaQueda(Marcas, [](BancoDados& b) { produtos::LimpaMarcas(b); }, {"Produtos"});
        QVERIFY2(r.ok, qPrintable(r.texto));
    }

    void marcaProdutos() {
        const RelatorioQueda r =
            VerificaQueda(Marcas, [](BancoDados& b) { produtos::MarcaProdutos(b, Pares(b)); }, {"Produtos"});
        QVERIFY2(r.ok, qPrintable(r.texto));
    }
};

QTEST_GUILESS_MAIN(TstArvFormaQueda)
#include "tst_arvforma_queda.moc"
