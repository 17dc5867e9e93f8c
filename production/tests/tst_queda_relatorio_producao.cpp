// The production report's save and delete under the crash harness: wherever the program dies, the
// report, its lines, the sale items, the orders and the stock are all as before or all as after.
#include "core/BancoDados.h"
#include "core/RelatorioProducao.h"
#include "testing/Fixture.h"
#include "testing/Queda.h"
#include <QtTest>

using comum::BancoDados;
using namespace producao;

namespace {

// Sale 1 buys 10 Poste (101) and 4 Viga (102 = 2 Arame 103) on FAA0001; FAA0002 is a stand-alone
// order of 3 Viga. Report 1 (MAA0001) made 6 Poste on FAA0001 and 3 Viga on FAA0002.
void Fixture(BancoDados& b) {
    b.executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo) VALUES (10, 'Pré-moldados', 0)");
    // In each row Disponivel is Fisico less Reservado (106 - 50 = 56 for Poste), so edit the three
    // together. The stock also has to agree with report 1: its 3 Viga used 3 x 2 = 6 Arame.
    b.executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha, Unidade, Composto, Fisico, Reservado, "
              "Disponivel, SemDono) VALUES (101, 'Poste', 10, 1, 0, 106, 50, 56, 0), "
              "(102, 'Viga', 10, 1, -1, 103, 47, 56, 0), (103, 'Arame', 3, 6, 0, 94, 44, 50, 0)");
    b.executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (102, 103, 2)");
    b.executa("INSERT INTO Venda (Codigo, NumeroDocumento, Venda) VALUES (1, 'PAA0001', -1)");
    // The 6 Poste already produced are report 1's line on FAA0001. Its 3 Viga belong to the
    // stand-alone order, so the sale's Viga stays at 0.
    b.executa("INSERT INTO VendaProdutos (Codigo, CodigoProduto, QdeComprada, QdeProduzida, Produzido) VALUES "
              "(1, 101, 10, 6, 0), (1, 102, 4, 0, 0)");
    // Order 2 has Codigo 0, no sale, and is already marked produced because 3 of its 3 Viga are
    // made.
    b.executa("INSERT INTO VendaOrdemFabrica (NumOrdem, Codigo, NumeroDocto, Produzido) VALUES "
              "(1, 1, 'FAA0001', 0), (2, 0, 'FAA0002', -1)");
    b.executa("INSERT INTO VendaFabricar (NumOrdem, CodigoProduto, QdeFabricar) VALUES "
              "(1, 101, 10), (1, 102, 4), (2, 102, 3)");
    b.executa(
        "INSERT INTO VendaOrdemProd (NumRelatorio, NumeroDocto, DataEmissao) VALUES (1, 'MAA0001', '2009-08-20')");
    // QdeFaltante is what the order still lacks after the line: 10 - 6 = 4 Poste, 3 - 3 = 0 Viga.
    b.executa("INSERT INTO VendaVedididu (NumRelatorio, NumeroDocto, CodigoProduto, QdeVedididu, QdeFaltante) VALUES "
              "(1, 'FAA0001', 101, 6, 4), (1, 'FAA0002', 102, 3, 0)");
}

// Alterado is left at its default; a caller changing a saved line sets it itself.
ItemRelatorio Item(const QString& ordem, qint64 produto, double qde, qint64 venda, qint64 numOrdem, int posicao) {
    ItemRelatorio i;
    i.NumeroOrdem = ordem;
    i.CodigoProduto = produto;
    i.QdeProduzida = qde;
    i.CodigoVenda = venda;
    i.NumOrdem = numOrdem;
    i.Posicao = posicao;
    return i;
}

const QStringList Tabelas{"VendaOrdemProd", "VendaVedididu", "VendaProdutos", "VendaOrdemFabrica", "Produtos"};

} // namespace

class TstQuedaRelatorioProducao : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The number in each row picks the branch taken in comando().
    void comando_data() {
        QTest::addColumn<int>("caso");
        QTest::newRow("novo relatório completa a venda") << 0;
        QTest::newRow("relatório alterado: linha aumentada, linha removida") << 1;
        QTest::newRow("relatório excluído") << 2;
    }
    void comando() {
        QFETCH(int, caso);
        // The report is built inside the lambda from the database it receives, so no state carries
        // over from one call to another.
        const auto r = comum::teste::VerificaQueda(
            Fixture,
            [caso](BancoDados& b) {
                if (caso == 2) {
                    ExcluindoRelatorio(b, 1);
                    return;
                }
                RelatorioProducao r;
                if (caso == 0) {
                    r.NumeroDocto = QStringLiteral("MAA0002");
                    r.DataEmissao = QDate(2009, 8, 21);
                    // Entry 0 is a blank placeholder and real lines start at 1, matching Posicao.
                    // With these quantities the sale reaches 6 + 4 = 10 Poste and 0 + 4 = 4 Viga,
                    // all it bought.
                    r.Itens = {ItemRelatorio{}, Item("FAA-0001", 101, 4, 1, 1, 1), Item("FAA-0001", 102, 4, 1, 1, 2)};
                    r.Guardados = {ItemRelatorio{}};
                } else {
                    // Dereferenced unchecked, so this relies on the fixture having inserted report
                    // 1.
                    r = *LeRelatorio(b, 1);
                    r.Itens[1].QdeProduzida = 10;
                    r.Itens[1].Alterado = true;
                    // A quantity of zero is how this case removes a line; the entry itself stays
                    // in the list.
                    r.Itens[2].QdeProduzida = 0;
                    r.Itens[2].Alterado = true;
                }
                GravandoRelatorio(b, r);
            },
            Tabelas);
        QVERIFY2(r.ok, qPrintable(r.texto));
    }
};

QTEST_GUILESS_MAIN(TstQuedaRelatorioProducao)
#include "tst_queda_relatorio_producao.moc"
