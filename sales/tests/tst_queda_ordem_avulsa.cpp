// The stand-alone order's save and delete under the crash harness: a new order (number, header,
// items, reservations down a composition), an altered one whose items are released and reserved
// again, and a deleted one leave the counter, the order rows and the stock as they were before or
// as they are after.
#include "core/BancoDados.h"
#include "core/OrdemAvulsa.h"
#include "testing/Fixture.h"
#include "testing/Queda.h"
#include <QtTest>

using namespace comum;
using namespace comum::teste;
using namespace vendas;

namespace {

// Laje (101) plain; Poste (102) made of 2 Estribo (103). An order FAA0001 [Laje 10, Poste 5] is
// stored with its reservations.
void Fixture(BancoDados& b) {
    b.executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo) VALUES (10, 'Pré-Moldados', 0)");
    b.executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha, Unidade, Composto, Fisico, Reservado, "
              "Disponivel, SemDono) VALUES (101, 'Laje', 10, 1, 0, 100, 0, 100, 0), "
              "(102, 'Poste', 10, 1, -1, 100, 0, 100, 100), (103, 'Estribo', 3, 6, 0, 100, 0, 100, 0)");
    b.executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (102, 103, 2)");
    ItensAvulsos itens(3);
    itens[1] = {"Produto", "Laje", "Pré-Moldados", "unid", 10, 101, 1};
    itens[2] = {"Produto", "Poste", "Pré-Moldados", "unid", 5, 102, 2};
    GravandoOrdemAvulsa(b, 0, QDate(2009, 8, 31), itens, ItensAvulsos(1));
}

qint64 OrdemGuardada(BancoDados& b) {
    return b.valor("SELECT NumOrdem FROM VendaOrdemFabrica").toLongLong();
}

} // namespace

class TstQuedaOrdemAvulsa : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void comando_data() {
        QTest::addColumn<int>("caso");
        QTest::newRow("nova ordem: número, cabeçalho, itens e reservas") << 0;
        QTest::newRow("ordem alterada: itens liberados e reservados de novo") << 1;
        QTest::newRow("ordem excluída: itens liberados e linhas apagadas") << 2;
    }
    void comando() {
        QFETCH(int, caso);
        const auto r = VerificaQueda(Fixture,
                                     [caso](BancoDados& b) {
                                         if (caso == 0) {
                                             ItensAvulsos itens(3);
                                             itens[1] = {"Produto", "Poste", "Pré-Moldados", "unid", 4, 102, 1};
                                             itens[2] = {"Insumo", "Estribo", "Ferragens", "kg", 3, 103, 2};
                                             GravandoOrdemAvulsa(b, 0, QDate(2009, 9, 1), itens, ItensAvulsos(1));
                                         } else if (caso == 1) {
                                             const qint64 numOrdem = OrdemGuardada(b);
                                             AvisosReserva avisos;
                                             const ItensAvulsos guardados = LeItensAvulsos(b, numOrdem, avisos);
                                             ItensAvulsos itens = guardados;
                                             itens[1].Quantidade = 12;
                                             GravandoOrdemAvulsa(b, numOrdem, QDate(2009, 9, 1), itens, guardados);
                                         } else {
                                             ExcluindoOrdemAvulsa(b, OrdemGuardada(b));
                                         }
                                     },
                                     {"DadosEmpresa", "VendaOrdemFabrica", "VendaFabricar", "Produtos"});
        QVERIFY2(r.ok, qPrintable(r.texto));
    }
};

QTEST_GUILESS_MAIN(TstQuedaOrdemAvulsa)
#include "tst_queda_ordem_avulsa.moc"
