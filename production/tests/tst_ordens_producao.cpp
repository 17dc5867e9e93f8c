// The open fabrication orders a production report is typed against: what each order still owes
// over every stored report, the order and product pickers, a line under alteration leaving out its
// report's own quantity (and reopening its order) without writing, and the customer and sale of an
// order, stand-alone, deleted sale or deleted customer.
#include "core/BancoDados.h"
#include "core/OrdensProducao.h"
#include "testing/Fixture.h"
#include <QtTest>

using comum::BancoDados;
using namespace producao;

// Checks the quantities, order lists, product lists and customer texts computed from stored orders
// and reports. One database is filled once in initTestCase and shared by the tests, most of them
// tables of rows whose expected values are worked out from that fixture. Lines under alteration
// are described as plain data, turned into an ItensEmAlteracao by Alteracao and passed by pointer
// to the queries. QtTest runs the slots in the order they are declared, so the one test that
// writes rows has to stay last.
Q_DECLARE_METATYPE(QList<producao::ProdutoDaOrdem>)

namespace {

// The first three codes have rows in Produtos. Apagado has none and appears only on an order row,
// which is what makes it a deleted product.
constexpr qint64 Laje = 101, Poste = 102, Viga = 103, Apagado = 104;

// Orders (sale code, number, produced) and their rows:
//   1  sale 1  FAA0001 open      Laje 10, Poste 5, product 104 (deleted) 3
//   2  none    FAA0002 open      Laje 4, Laje 2 (listed twice)
//   3  sale 1  FAA0003 produced  Viga 6
//   4  sale 2  FAB0004 open      Viga 1 (customer deleted)
//   5  sale 7  FAA0005 open      (sale deleted)
//   6  none    FAA0006 Null flag
// Reports: 1 made Laje 10 and Poste 2 on FAA0001, Viga 3 on FAB0004; 2 made Poste 1 on FAA0001,
// Laje 1 on FAA0002, Viga 6 on FAA0003, and 4 of Laje on FAA0009, an order since deleted.
void Fixture(BancoDados& b) {
    b.executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo) VALUES (10, 'Pré-Moldados', 0)");
    b.executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha, Unidade) VALUES "
              "(101, 'Laje', 10, 1), (102, 'Poste', 10, 1), (103, 'Viga', 10, 1)");
    b.executa("INSERT INTO Clientes (Codigo, Nome, Tipo) VALUES (1, 'Construtora Ana', 0)");
    // Sale 2 names customer 99, which is never inserted. That gap is the deleted customer of the
    // EncontraCliente rows, so adding such a customer would break them.
    b.executa("INSERT INTO Venda (Codigo, NumeroDocumento, CodigoCliente, Venda) VALUES "
              "(1, 'PAA0012', 1, -1), (2, 'PAA0013', 99, -1)");
    // Codigo links an order to its sale: 0 means stand-alone, and 7 points at a sale that does not
    // exist. Produzido is -1 for a produced order, while the NULL of order 6 is expected to count
    // as open.
    b.executa("INSERT INTO VendaOrdemFabrica (NumOrdem, Codigo, NumeroDocto, Produzido) VALUES "
              "(1, 1, 'FAA0001', 0), (2, 0, 'FAA0002', 0), (3, 1, 'FAA0003', -1), (4, 2, 'FAB0004', 0), "
              "(5, 7, 'FAA0005', 0), (6, 0, 'FAA0006', NULL)");
    // Order 2 lists product 101 twice, 4 and 2, so it owes 6 before any report. Orders 5 and 6 get
    // no rows, yet are still expected in the order picker.
    b.executa("INSERT INTO VendaFabricar (NumOrdem, CodigoProduto, QdeFabricar) VALUES "
              "(1, 101, 10), (1, 102, 5), (1, 104, 3), (2, 101, 4), (2, 101, 2), (3, 103, 6), (4, 103, 1)");
    b.executa("INSERT INTO VendaOrdemProd (NumRelatorio, NumeroDocto, DataEmissao) VALUES "
              "(1, 'MAA0001', '2009-08-03'), (2, 'MAA0002', '2009-08-04')");
    // Report lines name their order by its stored number, not by NumOrdem, so the 4 made on
    // FAA0009 can remain although no such order row exists.
    b.executa("INSERT INTO VendaVedididu (NumRelatorio, NumeroDocto, CodigoProduto, QdeVedididu) VALUES "
              "(1, 'FAA0001', 101, 10), (1, 'FAA0001', 102, 2), (1, 'FAB0004', 103, 3), "
              "(2, 'FAA0001', 102, 1), (2, 'FAA0002', 101, 1), (2, 'FAA0003', 103, 6), (2, 'FAA0009', 101, 4)");
}

// One call of AlterandoItem written as data, so that a test row can list the calls to make.
struct Alterado {
    qint64 relatorio = 0;
    QString ordem;
    qint64 produto = 0;
};

} // namespace

// QTest::addColumn and QFETCH need the list type known to the meta-type system. The macro has to
// stand at global scope, after the struct is complete.
Q_DECLARE_METATYPE(QList<Alterado>)

class TstOrdensProducao : public QObject {
    Q_OBJECT

    comum::teste::PastaDadosTeste dados_;
    // Declared after dados_, so it is destroyed first and the database object is gone before the
    // data folder object it was opened from.
    std::unique_ptr<BancoDados> banco_;

    // Replays the calls in list order. The order matters, because an item with another report
    // number discards those gathered before it.
    static ItensEmAlteracao Alteracao(const QList<Alterado>& itens) {
        ItensEmAlteracao a;
        for (const Alterado& i : itens)
            a.AlterandoItem(i.relatorio, i.ordem, i.produto);
        return a;
    }

private slots:
    void initTestCase() {
        banco_ = dados_.abre();
        Fixture(*banco_);
    }

    void numeros() {
        // The stored form has no hyphen and no outer blanks, and the shown form puts the hyphen
        // back after the three letters. AchaOrdem has to accept the typed form in lower case too.
        QCOMPARE(NumeroOrdemArmazenado("FAA-0012"), QString("FAA0012"));
        QCOMPARE(NumeroOrdemArmazenado(" FAA0012 "), QString("FAA0012"));
        QCOMPARE(NumeroOrdemMostrado("FAA0012"), QString("FAA-0012"));
        const auto ordem = AchaOrdem(*banco_, "fab-0004");
        QVERIFY(ordem);
        QCOMPARE(ordem->NumOrdem, qint64(4));
        QCOMPARE(ordem->Codigo, qint64(2));
        QCOMPARE(ordem->NumeroDocto, QString("FAB0004"));
        QVERIFY(!AchaOrdem(*banco_, "FZZ-9999"));
    }

    void FaltaNaOrdem_data() {
        QTest::addColumn<qint64>("produto");
        QTest::addColumn<QString>("ordem");
        QTest::addColumn<QList<Alterado>>("alterados");
        QTest::addColumn<double>("falta");
        QTest::newRow("fully produced over one report") << Laje << "FAA-0001" << QList<Alterado>{} << 0.0;
        // The order asks for 5; report 1 made 2 and report 2 made 1, so 5 - 3 = 2 are owed.
        QTest::newRow("summed over two reports, stored form") << Poste << "FAA0001" << QList<Alterado>{} << 2.0;
        // Both order rows are added before the single made piece is taken off: 4 + 2 - 1 = 5.
        QTest::newRow("two rows of one product summed") << Laje << "FAA-0002" << QList<Alterado>{} << 5.0;
        QTest::newRow("number compared without case") << Viga << "faa-0003" << QList<Alterado>{} << 0.0;
        QTest::newRow("nothing made yet: all of it") << Apagado << "FAA-0001" << QList<Alterado>{} << 3.0;
        QTest::newRow("product not on the order") << Viga << "FAA-0001" << QList<Alterado>{} << 0.0;
        // The result is not cut off at zero: 1 ordered and 3 made give -2. Callers that offer
        // products must therefore test for more than zero, not for different from zero.
        QTest::newRow("more made than ordered: negative") << Viga << "FAB-0004" << QList<Alterado>{} << -2.0;
        QTest::newRow("order deleted: minus what was made") << Laje << "FAA-0009" << QList<Alterado>{} << -4.0;
        QTest::newRow("unknown order, nothing made") << Laje << "FZZ-9999" << QList<Alterado>{} << 0.0;
        // Leaving out the 2 of report 1 keeps only the 1 of report 2, so 5 - 1 = 4. In the next
        // row report 2 is left out instead, giving 5 - 2 = 3.
        QTest::newRow("altered line leaves out its report")
            << Poste << "FAA-0001" << QList<Alterado>{{1, "FAA-0001", Poste}} << 4.0;
        QTest::newRow("the other report's line under alteration")
            << Poste << "FAA-0001" << QList<Alterado>{{2, "FAA0001", Poste}} << 3.0;
        // An item is left out only when report, order and product all agree. Here the product
        // differs, and in the next row the order does, so both keep their unaltered result.
        QTest::newRow("alteration of another product counts this one")
            << Poste << "FAA-0001" << QList<Alterado>{{1, "FAA-0001", Laje}} << 2.0;
        QTest::newRow("alteration of the product on another order")
            << Laje << "FAA-0002" << QList<Alterado>{{1, "FAA-0001", Laje}} << 5.0;
        QTest::newRow("completed line reopened by its alteration")
            << Laje << "FAA-0001" << QList<Alterado>{{1, "FAA-0001", Laje}} << 10.0;
        // Adding an item of report 2 drops the item of report 1, so the 10 Laje made by report 1
        // count again and nothing is owed.
        QTest::newRow("a later report number starts over")
            << Laje << "FAA-0001" << QList<Alterado>{{1, "FAA-0001", Laje}, {2, "FAA-0002", Laje}} << 0.0;
    }
    void FaltaNaOrdem() {
        QFETCH(qint64, produto);
        QFETCH(QString, ordem);
        QFETCH(QList<Alterado>, alterados);
        QFETCH(double, falta);
        const ItensEmAlteracao alteracao = Alteracao(alterados);
        QCOMPARE(producao::FaltaNaOrdem(*banco_, produto, ordem, &alteracao), falta);
        // Leaving the last argument out must give the same result as passing an object that holds
        // no items.
        if (alterados.isEmpty()) QCOMPARE(producao::FaltaNaOrdem(*banco_, produto, ordem), falta);
    }

    void PreenchendoOF_data() {
        QTest::addColumn<QList<Alterado>>("alterados");
        QTest::addColumn<QStringList>("ordens");
        // FAA-0003 is missing because it is marked produced. FAA-0005 stays though its sale is
        // gone, and FAB-0004 stays though more was made than ordered: this list goes by the flag,
        // not by quantities.
        const QStringList abertas{"FAA-0001", "FAA-0002", "FAA-0005", "FAA-0006", "FAB-0004"};
        QTest::newRow("open orders by number, produced left out") << QList<Alterado>{} << abertas;
        QTest::newRow("produced order under alteration offered again")
            << QList<Alterado>{{2, "FAA-0003", Viga}}
            << QStringList{"FAA-0001", "FAA-0002", "FAA-0003", "FAA-0005", "FAA-0006", "FAB-0004"};
        QTest::newRow("open order under alteration listed once")
            << QList<Alterado>{{1, "FAA-0001", Laje}, {1, "FAA-0001", Poste}} << abertas;
    }
    void PreenchendoOF() {
        QFETCH(QList<Alterado>, alterados);
        QFETCH(QStringList, ordens);
        const ItensEmAlteracao alteracao = Alteracao(alterados);
        QCOMPARE(producao::PreenchendoOF(*banco_, &alteracao), ordens);
    }

    void PreenchendoProd_data() {
        QTest::addColumn<QString>("ordem");
        QTest::addColumn<QList<Alterado>>("alterados");
        QTest::addColumn<QList<ProdutoDaOrdem>>("produtos");
        using L = QList<ProdutoDaOrdem>;
        // The expected entries pair the product name with its code, and the list comparison checks
        // their order as well.
        const ProdutoDaOrdem laje{"Laje", Laje}, poste{"Poste", Poste}, viga{"Viga", Viga};
        QTest::newRow("owed products only, deleted product left out") << "FAA-0001" << QList<Alterado>{} << L{poste};
        QTest::newRow("a product on two rows offered twice") << "FAA-0002" << QList<Alterado>{} << L{laje, laje};
        // The order is open, but its only product owes 1 - 3 = -2, and a product is offered only
        // while something is still owed.
        QTest::newRow("all made: nothing, though not marked produced") << "FAB-0004" << QList<Alterado>{} << L{};
        QTest::newRow("produced order offers nothing") << "FAA-0003" << QList<Alterado>{} << L{};
        // Leaving out the 6 made by report 2 makes Viga owe 6 again, and the altered item also
        // lifts the exclusion of the produced order.
        QTest::newRow("its line under alteration offers it again")
            << "FAA-0003" << QList<Alterado>{{2, "FAA-0003", Viga}} << L{viga};
        QTest::newRow("completed line under alteration, in stored order")
            << "FAA-0001" << QList<Alterado>{{1, "FAA-0001", Laje}} << L{laje, poste};
        QTest::newRow("order without rows") << "FAA-0005" << QList<Alterado>{} << L{};
        QTest::newRow("unknown order") << "FZZ-9999" << QList<Alterado>{} << L{};
        QTest::newRow("blank picker") << "" << QList<Alterado>{} << L{};
    }
    void PreenchendoProd() {
        QFETCH(QString, ordem);
        QFETCH(QList<Alterado>, alterados);
        QFETCH(QList<ProdutoDaOrdem>, produtos);
        const ItensEmAlteracao alteracao = Alteracao(alterados);
        QCOMPARE(producao::PreenchendoProd(*banco_, ordem, &alteracao), produtos);
    }

    // After the save or cancel the stored quantities count again.
    void alteracaoLimpa() {
        ItensEmAlteracao a;
        a.AlterandoItem(1, "FAA-0001", Laje);
        QCOMPARE(producao::FaltaNaOrdem(*banco_, Laje, "FAA-0001", &a), 10.0);
        a.Limpa();
        QCOMPARE(producao::FaltaNaOrdem(*banco_, Laje, "FAA-0001", &a), 0.0);
        const QList<ProdutoDaOrdem> soPoste{{"Poste", Poste}};
        QCOMPARE(producao::PreenchendoProd(*banco_, "FAA-0001", &a), soPoste);
        // A report not stored yet holds nothing to leave out, but its order is offered.
        a.AlterandoItem(0, "FAA-0003", Viga);
        // No stored line belongs to report 0, so the 6 made by report 2 still count: 6 - 6 = 0.
        QCOMPARE(producao::FaltaNaOrdem(*banco_, Viga, "FAA-0003", &a), 0.0);
        QVERIFY(producao::PreenchendoOF(*banco_, &a).contains("FAA-0003"));
    }

    void EncontraCliente_data() {
        QTest::addColumn<qint64>("venda");
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QString>("pedido");
        // Sale code 0 is looked up in no sale row: it yields a fixed customer text and a number
        // made of zeros.
        QTest::newRow("stand-alone order") << qint64(0) << "Reposição de Estoques"
                                           << "PAA-0000";
        QTest::newRow("sale and customer") << qint64(1) << "Construtora Ana"
                                           << "PAA-0012";
        // The sale row still exists, so its number is shown even though the customer is not found.
        // With sale 7 there is no row to take either text from.
        QTest::newRow("customer deleted: empty name") << qint64(2) << ""
                                                      << "PAA-0013";
        QTest::newRow("sale deleted: both empty") << qint64(7) << ""
                                                  << "";
    }
    void EncontraCliente() {
        QFETCH(qint64, venda);
        QFETCH(QString, cliente);
        QFETCH(QString, pedido);
        // Shown after another item, so a field left as it was would show the sale-1 texts.
        QCOMPARE(producao::EncontraCliente(*banco_, 1).Cliente, QString("Construtora Ana"));
        const ClienteDaOrdem c = producao::EncontraCliente(*banco_, venda);
        QCOMPARE(c.Cliente, cliente);
        QCOMPARE(c.Pedido, pedido);
    }

    // The orders and sales read now: one saved or deleted since the previous call shows at once.
    void linhasAtuais() {
        // Writes through a second database object while banco_ stays open, so the checks below
        // would fail if banco_ answered from lists kept in memory. The rows stay changed
        // afterwards: earlier tests expect lists without FAA-0007 and still find customer 1.
        auto b = dados_.abre();
        b->executa("INSERT INTO VendaOrdemFabrica (NumOrdem, Codigo, NumeroDocto, Produzido) VALUES "
                   "(7, 0, 'FAA0007', 0)");
        b->executa("INSERT INTO VendaFabricar (NumOrdem, CodigoProduto, QdeFabricar) VALUES (7, 102, 8)");
        b->executa("DELETE FROM Clientes WHERE Codigo = 1");
        QVERIFY(producao::PreenchendoOF(*banco_).contains("FAA-0007"));
        QCOMPARE(producao::FaltaNaOrdem(*banco_, Poste, "FAA-0007"), 8.0);
        QCOMPARE(producao::EncontraCliente(*banco_, 1).Cliente, QString());
    }
};

// Runs with a QCoreApplication only, so code tested here must not create widgets.
QTEST_GUILESS_MAIN(TstOrdensProducao)
#include "tst_ordens_producao.moc"
