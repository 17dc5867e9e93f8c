// The global price update under the crash harness: plain products, mix variants, composites, lines
// and the payment terms row are all as before or all as after, wherever the run dies.
#include "core/AtualizandoPrecos.h"
#include "core/BancoDados.h"
#include "testing/Fixture.h"
#include "testing/Queda.h"
#include "tst_atualizando.h"
#include <QtTest>

using namespace produtos;
using namespace teste;

namespace {

void Catalogo(comum::BancoDados& b) {
    b.executa("UPDATE Produtos SET Atualizado = 0");
    DefineCusto(b, Codigo(b, "Mão-de-Obra"), 10.0);
    DefineCusto(b, Codigo(b, "Cimento 32"), 25.0);
    Traco(b, 1, true, {{"TracoCimentoCod", Codigo(b, "Cimento 32")}, {"Cimento", 300}, {"MaodeObra", 2}, {"Perda", 5}});
    Traco(b, 1, false, {{"MaodeObra", 3}});
    const qint64 tijolo = Produto(b, "Tijolo", 3.5, 10, 20, 5);
    const qint64 armacao = Produto(b, "Armação", 0.0, 0, 10, 0, true);
    const qint64 laje = Produto(b, "Laje", 0.0, 5, 30, 10, true, 1, 250.0);
    Componente(b, armacao, tijolo, 4.0);
    Componente(b, laje, armacao, 2.0);
    Componente(b, laje, tijolo, 1.5);
}

} // namespace

class TstQuedaCustos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void atualizaTodosPrecos() {
        const auto r = comum::teste::VerificaQueda(
            Catalogo, [](comum::BancoDados& b) { AtualizaTodosPrecos(b, QDate(2024, 3, 15)); },
            {"Produtos", "Deviro", "Linhas", "FormaPagamento", "Composicao", "Unidades"});
        QVERIFY2(r.ok, qPrintable(r.texto));
    }
};

QTEST_GUILESS_MAIN(TstQuedaCustos)
#include "tst_queda_custos.moc"
