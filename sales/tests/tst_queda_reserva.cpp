// The stock walk under the crash harness, as a command runs it inside its one transaction: an
// order's items released and reserved again down a tree with a concrete mix, and a deleted order's
// delivered part given back, leave the products as they were before or as they are after.
#include "core/BancoDados.h"
#include "core/Reserva.h"
#include "core/Transacao.h"
#include "testing/Fixture.h"
#include "testing/Queda.h"
#include <QtTest>

using namespace comum;
using namespace comum::teste;

namespace {

// A (101) made of 2 B and 4 C, with 400 l of mix 7 per unit; B (102) made of 3 C. The mix uses the
// blank database's cement (7), fine sand (1) and labour (15).
void Fixture(BancoDados& b) {
    b.executa("UPDATE Produtos SET Fisico = 50, Reservado = 0, Disponivel = 50, SemDono = 0");
    b.executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha, Unidade, Composto, CodigoTraco, "
              "Volume, Fisico, Reservado, Disponivel, SemDono) VALUES "
              "(101, 'Painel A', 1, 1, -1, 7, 400, 3, 1, 2, 2), (102, 'Viga B', 1, 1, -1, 0, 0, 20, 2, 18, 18), "
              "(103, 'Estribo C', 1, 1, 0, 0, 0, 100, 10, 90, 0)");
    b.executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES "
              "(101, 102, 2), (101, 103, 4), (102, 103, 3)");
    b.executa("INSERT INTO Deviro (Codigo, CodigoTraco, NomeTraco, Plantao, Volumetrico, Cimento, AreiaFina, AparMiu, "
              "TracoCimentoCod, MaodeObra) VALUES (1, 7, 'Fck 20', -1, 0, 350, 400, 1.5, 7, 2)");
}

} // namespace

class TstQuedaReserva : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void comando_data() {
        QTest::addColumn<int>("caso");
        QTest::newRow("pedido regravado: libera os itens antigos e reserva os novos") << 0;
        QTest::newRow("pedido excluído: devolve o entregue e libera") << 1;
    }
    void comando() {
        QFETCH(int, caso);
        const auto r = VerificaQueda(Fixture,
                                     [caso](BancoDados& b) {
                                         Transacao t(b);
                                         if (caso == 0) {
                                             vendas::ReservandoEstoque(b, 101, 2, true);
                                             vendas::ReservandoEstoque(b, 102, 1, true);
                                             vendas::ReservandoEstoque(b, 101, 5, false);
                                         } else {
                                             vendas::ReservandoComposicao(b, 101, 1, false);
                                             vendas::ReservandoEstoque(b, 101, 3, true);
                                         }
                                         t.confirma();
                                     },
                                     {"Produtos"});
        QVERIFY2(r.ok, qPrintable(r.texto));
    }
};

QTEST_GUILESS_MAIN(TstQuedaReserva)
#include "tst_queda_reserva.moc"
