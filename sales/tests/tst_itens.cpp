// The item rules of a quote or order: an order's quantities checked against its fabrication and
// delivery orders (at, above and below what they hold; whether any holds the product), the item
// value, the duplicate check over grid rows, and the catalogue look-ups of the item picks.
#include "core/BancoDados.h"
#include "core/ItensVenda.h"
#include "core/LinhasEditaveis.h"
#include "testing/Fixture.h"
#include <QtTest>

using comum::Moeda;

namespace {

constexpr qint64 Novo = 0; // a document not yet saved; also the code the stand-alone orders are kept under
constexpr qint64 Doc = 1;
constexpr qint64 Outro = 2;
// Ordens stores orders under these codes without adding product rows for them. The checks are
// asked by code too, so the numbers only have to differ from one another.
constexpr qint64 Viga = 7, Laje = 8, Bloco = 9;

// Writes one order header with a single product line, so two calls for the same document and
// product leave two separate orders, and a check has to add across them. The quantities are
// QVariant so that a caller can store Null by passing QVariant().
void OrdemFabrica(comum::BancoDados& b, qint64 doc, qint64 produto, const QVariant& fabricar,
                  const QVariant& reservar) {
    b.executa(QStringLiteral("INSERT INTO VendaOrdemFabrica (Codigo, NumeroDocto) VALUES (?, 'PAA0001')"), {doc});
    // The line needs the number of the header just inserted. Taking the highest one works as long
    // as order numbers grow with each insert and nothing else writes to this database in between.
    const qint64 ordem = b.valor(QStringLiteral("SELECT MAX(NumOrdem) FROM VendaOrdemFabrica")).toLongLong();
    b.executa(QStringLiteral("INSERT INTO VendaFabricar (NumOrdem, CodigoProduto, QdeFabricar, QdeReservar, QdeFalta) "
                             "VALUES (?, ?, ?, ?, 0)"),
              {ordem, produto, fabricar, reservar});
}

// A delivery has no header: the document's code sits in the row itself, and each call adds one
// more delivery to be summed.
void Entrega(comum::BancoDados& b, qint64 doc, qint64 produto, const QVariant& qde) {
    b.executa(QStringLiteral("INSERT INTO VendaEntregas (Codigo, CodigoProduto, NumeroDocto, QdeEntregue) "
                             "VALUES (?, ?, 'PAA0001', ?)"),
              {doc, produto, qde});
}

// Doc's orders: Viga 3+1 and 2+Null fabricated (6), 4 and 1,5 delivered (5,5); Laje 0,1+0,2
// fabricated and 0,1+0,2 delivered. Another document's orders hold Viga and Bloco in bulk, and
// the stand-alone orders (code 0) Viga and Bloco too (213 of each, over two orders).
void Ordens(comum::BancoDados& b) {
    // The stand-alone Viga orders add up to 200 + 0 + 10 + 3 = 213, the same as the single Bloco
    // order below. A check for a new document that wrongly counted them would therefore answer
    // "below" or "at" in the rows that expect 2.
    OrdemFabrica(b, Novo, Viga, 200.0, 0.0);
    OrdemFabrica(b, Novo, Viga, 10.0, 3.0);
    OrdemFabrica(b, Novo, Bloco, 213.0, QVariant());
    OrdemFabrica(b, Doc, Viga, 3.0, 1.0);
    OrdemFabrica(b, Doc, Viga, 2.0, QVariant());
    // In doubles 0.1 + 0.2 comes out slightly above 0.3, so an exact comparison with 0.3 would
    // answer 1 instead of 0. Here the two parts are in one row; the Laje deliveries split the same
    // sum over two rows.
    OrdemFabrica(b, Doc, Laje, 0.1, 0.2);
    OrdemFabrica(b, Outro, Viga, 100.0, 0.0);
    OrdemFabrica(b, Outro, Bloco, 100.0, 0.0);
    Entrega(b, Doc, Viga, 4.0);
    Entrega(b, Doc, Viga, 1.5);
    Entrega(b, Doc, Laje, 0.1);
    Entrega(b, Doc, Laje, 0.2);
    Entrega(b, Outro, Bloco, 100.0);
}

} // namespace

// Each test slot with a _data partner runs once per row that partner adds, and Qt Test calls the
// partner first. The slots share no members; those that need a database open one of their own.
class TstItens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void quantidades_data();
    void quantidades();
    void existencia_data();
    void existencia();
    void valorDoItem_data();
    void valorDoItem();
    void duplicado_data();
    void duplicado();
    void escolhas();
};

void TstItens::quantidades_data() {
    QTest::addColumn<bool>("entrega");
    QTest::addColumn<qint64>("doc");
    QTest::addColumn<qint64>("produto");
    QTest::addColumn<double>("quantidade");
    // The answer places the asked quantity against the sum held: 0 when equal, 1 when it is below,
    // 2 when it is above. For Doc and Viga the sum is 3 + 1 + 2 + 0 = 6, so 6.0 gives 0, 5.5 gives
    // 1 and 6.5 gives 2.
    QTest::addColumn<int>("esperado");

    QTest::newRow("fabrication: at the orders' sum, a Null reservation counting 0") << false << Doc << Viga << 6.0 << 0;
    QTest::newRow("fabrication: below what the orders hold") << false << Doc << Viga << 5.5 << 1;
    QTest::newRow("fabrication: above") << false << Doc << Viga << 6.5 << 2;
    QTest::newRow("fabrication: fractions adding up to the quantity") << false << Doc << Laje << 0.3 << 0;
    // Together with the row before, this bounds the tolerance: wide enough to absorb the rounding
    // of 0.1 + 0.2, yet narrower than 0.000001.
    QTest::newRow("fabrication: a millionth below is below") << false << Doc << Laje << 0.299999 << 1;
    // Doc holds no Bloco, so 1.0 is compared with 0 and is above it. Counting the 100 of Outro or
    // the 213 under code 0 would give 1.
    QTest::newRow("fabrication: another document's and the stand-alone orders do not count")
        << false << Doc << Bloco << 1.0 << 2;
    // An empty sum counts as 0, so asking for 0 is "at" and not an error.
    QTest::newRow("fabrication: no orders and quantity 0") << false << Doc << Bloco << 0.0 << 0;
    QTest::newRow("fabrication, new document: the stand-alone orders of the product do not count")
        << false << Novo << Viga << 2.0 << 2;
    // If the stand-alone 213 counted, 212 would give 1 here and 213 would give 0 in the next row.
    // Both must give 2, because a new document holds nothing yet even though its code matches
    // those orders.
    QTest::newRow("fabrication, new document: nor below what they hold, nor at it")
        << false << Novo << Bloco << 212.0 << 2;
    QTest::newRow("fabrication, new document: at") << false << Novo << Bloco << 213.0 << 2;
    QTest::newRow("fabrication, new document: a product in no order") << false << Novo << Laje << 1.0 << 2;
    QTest::newRow("fabrication, new document: quantity 0") << false << Novo << Viga << 0.0 << 0;
    QTest::newRow("delivery: at") << true << Doc << Viga << 5.5 << 0;
    QTest::newRow("delivery: below") << true << Doc << Viga << 5.0 << 1;
    // 6.0 is exactly Doc's fabrication total for Viga, while its deliveries add up to 4 + 1.5 =
    // 5.5. A delivery check reading the fabrication orders would answer 0 here.
    QTest::newRow("delivery: above") << true << Doc << Viga << 6.0 << 2;
    QTest::newRow("delivery: fractions adding up") << true << Doc << Laje << 0.3 << 0;
    QTest::newRow("delivery: another document's do not count") << true << Doc << Bloco << 0.5 << 2;
    QTest::newRow("delivery, new document: none") << true << Novo << Viga << 1.0 << 2;
}

void TstItens::quantidades() {
    QFETCH(bool, entrega);
    QFETCH(qint64, doc);
    QFETCH(qint64, produto);
    QFETCH(double, quantidade);
    QFETCH(int, esperado);
    // Every data row gets its own folder and database, so the orders never pile up between rows.
    // The folder object is declared before the database so that it is destroyed after it.
    comum::teste::PastaDadosTeste dados;
    auto b = dados.abre();
    Ordens(*b);
    // The last argument chooses the question: true compares quantities, while false, as in
    // existencia, only asks whether the product is in any of the document's orders.
    const int r = entrega ? vendas::ConferindoEntrega(*b, doc, produto, quantidade, true)
                          : vendas::ConferindoFabricacao(*b, doc, produto, quantidade, true);
    QCOMPARE(r, esperado);
}

void TstItens::existencia_data() {
    QTest::addColumn<bool>("entrega");
    QTest::addColumn<qint64>("doc");
    QTest::addColumn<qint64>("produto");
    // These answers do not mean the same as in quantidades: 1 says the document has the product in
    // an order, 0 says it does not.
    QTest::addColumn<int>("esperado");
    QTest::newRow("fabrication: in an order of the document") << false << Doc << Viga << 1;
    QTest::newRow("fabrication: only in another document's and stand-alone ones") << false << Doc << Bloco << 0;
    QTest::newRow("fabrication: in none") << false << Doc << qint64(99) << 0;
    QTest::newRow("fabrication, new document: in the stand-alone, another's and a saved one's")
        << false << Novo << Viga << 0;
    QTest::newRow("fabrication, new document: in none") << false << Novo << Laje << 0;
    QTest::newRow("delivery: in an order of the document") << true << Doc << Laje << 1;
    QTest::newRow("delivery: only in another document's") << true << Doc << Bloco << 0;
    QTest::newRow("delivery, new document") << true << Novo << Laje << 0;
}

void TstItens::existencia() {
    QFETCH(bool, entrega);
    QFETCH(qint64, doc);
    QFETCH(qint64, produto);
    QFETCH(int, esperado);
    comum::teste::PastaDadosTeste dados;
    auto b = dados.abre();
    Ordens(*b);
    // The quantity plays no part in the existence check.
    for (double q : {0.0, 1000.0}) {
        // 1000 is more than all the stored orders hold of any product, and 0 is never above a sum.
        // A quantity comparison would thus give two different answers, while the existence answer
        // must be the same for both.
        const int r = entrega ? vendas::ConferindoEntrega(*b, doc, produto, q, false)
                              : vendas::ConferindoFabricacao(*b, doc, produto, q, false);
        QCOMPARE(r, esperado);
    }
}

void TstItens::valorDoItem_data() {
    QTest::addColumn<double>("quantidade");
    QTest::addColumn<qint64>("precoCentavos");
    QTest::addColumn<double>("imposto");
    // Amounts are counted in ten-thousandths, so one cent is 100. In the first row 2.5 x 10.00 =
    // 25.00, and 10 % on top makes 27.50, which is 275000.
    QTest::addColumn<qint64>("valorDezMilesimos");
    QTest::newRow("2,5 x 10 with 10 %") << 2.5 << qint64(1000) << 10.0 << qint64(275000);
    QTest::newRow("no tax") << 3.0 << qint64(1999) << 0.0 << qint64(599700);
    QTest::newRow("quantity 0") << 0.0 << qint64(1000) << 10.0 << qint64(0);
    // 0.333 x 1.00 is 0.3330, hence 3330. Rounding the item to whole cents would give 3300.
    QTest::newRow("fractional quantity kept to the ten-thousandth") << 0.333 << qint64(100) << 0.0 << qint64(3330);
}

void TstItens::valorDoItem() {
    QFETCH(double, quantidade);
    QFETCH(qint64, precoCentavos);
    QFETCH(double, imposto);
    QFETCH(qint64, valorDezMilesimos);
    // Comparing whole ten-thousandths keeps the check exact, whereas QCOMPARE on doubles would
    // allow a small difference.
    QCOMPARE(vendas::ValorDoItem(quantidade, Moeda::deCentavos(precoCentavos), imposto).dezMilesimos(),
             valorDezMilesimos);
}

void TstItens::duplicado_data() {
    // The index of the row being altered, which the search must skip, or -1 for a new item. The
    // expected result is also a row index, with -1 for no duplicate.
    QTest::addColumn<int>("atual");
    QTest::addColumn<QStringList>("procura"); // kind, line, product
    QTest::addColumn<int>("esperado");
    QTest::newRow("not in the grid") << -1 << QStringList{"Produto", "Vigas", "Viga 6m"} << -1;
    QTest::newRow("a new item already in the grid") << -1 << QStringList{"Produto", "Lajes", "Laje P"} << 1;
    // Row 1 is skipped as the item itself. Row 2 has the same product and kind in line "Lajes B",
    // so matching only the beginning of the line name would wrongly return 2.
    QTest::newRow("the altered item under its own names") << 1 << QStringList{"Produto", "Lajes", "Laje P"} << -1;
    QTest::newRow("an altered item renamed to another row's") << 0 << QStringList{"Produto", "Lajes", "Laje P"} << 1;
    QTest::newRow("the same product name in another line") << -1 << QStringList{"Produto", "Vigas", "Laje P"} << -1;
    QTest::newRow("the same product and line of another kind") << -1 << QStringList{"Insumo", "Lajes", "Laje P"} << -1;
    QTest::newRow("letter case tells rows apart") << -1 << QStringList{"Produto", "lajes", "Laje P"} << -1;
}

void TstItens::duplicado() {
    QFETCH(int, atual);
    QFETCH(QStringList, procura);
    QFETCH(int, esperado);
    // Builds a grid row with the product in the first cell and the kind and line in the last two.
    // The cells between are the same in every row and have no say in whether two rows are
    // duplicates.
    const auto linha = [](const QString& produto, const QString& tipo, const QString& nomeLinha, int k) {
        return comum::MontaLinha({produto, "m", "1", "10", "0", "10", "", "0", tipo, nomeLinha}, k);
    };
    const QStringList linhas = {linha("Areia", "Insumo", "Agregados", 2), linha("Laje P", "Produto", "Lajes", 1),
                                linha("Laje P", "Produto", "Lajes B", 3)};
    QCOMPARE(vendas::EncontraProduto(linhas, atual, procura[0], procura[1], procura[2]), esperado);
}

void TstItens::escolhas() {
    comum::teste::PastaDadosTeste dados;
    auto b = dados.abre();
    b->executa(QStringLiteral("INSERT INTO Unidades (NomeUnidade) VALUES ('m'), ('pç')"));
    const qint64 metro =
        b->valor(QStringLiteral("SELECT CodigoUnidade FROM Unidades WHERE NomeUnidade = 'm'")).toLongLong();
    // Two lines share one name and differ only in Insumo, where 0 is false and -1 is true. A
    // look-up by name alone could not tell them apart.
    b->executa(QStringLiteral("INSERT INTO Linhas (NomeLinha, Insumo) VALUES (?, 0), (?, -1), ('Tubos 2\"', 0)"),
               {QStringLiteral("Vigas d'Água"), QStringLiteral("Vigas d'Água")});
    const auto linha = [&b](const QString& nome, int insumo) {
        return b
            ->valor(QStringLiteral("SELECT CodigoLinha FROM Linhas WHERE NomeLinha = ? AND Insumo = ?"), {nome, insumo})
            .toLongLong();
    };
    const qint64 vigas = linha(QStringLiteral("Vigas d'Água"), 0);
    const qint64 vigasInsumo = linha(QStringLiteral("Vigas d'Água"), -1);
    const qint64 tubos = linha(QStringLiteral("Tubos 2\""), 0);
    const QString sql = QStringLiteral("INSERT INTO Produtos (CodigoLinha, NomeProduto, Unidade, PrecoRezovEemImposto, "
                                       "Imposto) VALUES (?, ?, ?, ?, ?)");
    // The same product name goes into both lines with different prices and taxes, 12.50 with 10 %
    // and 9.00 with 5 %, so the values returned show which line was read.
    b->executa(sql, {vigas, QStringLiteral("Viga 6\""), metro, QVariant::fromValue(Moeda::deCentavos(1250)), 10.0});
    b->executa(sql, {vigasInsumo, QStringLiteral("Viga 6\""), metro, QVariant::fromValue(Moeda::deCentavos(900)), 5.0});
    b->executa(sql, {tubos, QStringLiteral("Sem preço"), metro, QVariant(), 18.0});
    // No unit is inserted with code 999, and the tax is Null. The product must still be found
    // despite both gaps.
    b->executa(sql,
               {tubos, QStringLiteral("Sem imposto"), 999, QVariant::fromValue(Moeda::deCentavos(300)), QVariant()});

    // The line by name and kind: quotes and apostrophes are names like any other, letter case aside.
    QCOMPARE(vendas::LinhaDoItem(*b, QStringLiteral("Vigas d'Água"), false).value_or(-1), vigas);
    // Blanks around the name are ignored, and letter case too, including the accented Á against á.
    // A look-up that finds nothing becomes -1, so it fails the comparison instead of reading an
    // empty optional.
    QCOMPARE(vendas::LinhaDoItem(*b, QStringLiteral(" vigas d'água "), true).value_or(-1), vigasInsumo);
    QCOMPARE(vendas::LinhaDoItem(*b, QStringLiteral("Tubos 2\""), false).value_or(-1), tubos);
    // The kind must match as well as the name: this line exists only with Insumo 0. The next check
    // asks for just the beginning of its name, which must not be enough.
    QVERIFY(!vendas::LinhaDoItem(*b, QStringLiteral("Tubos 2\""), true));
    QVERIFY(!vendas::LinhaDoItem(*b, QStringLiteral("Tubos"), false));

    // One product name in two lines: each line gives its own.
    auto p = vendas::ProdutoDaLinha(*b, QStringLiteral("Viga 6\""), vigas);
    // QVERIFY leaves the test when it fails, so the dereferences below are not reached with an
    // empty result.
    QVERIFY(p);
    QCOMPARE(p->NomeUnidade, QStringLiteral("m"));
    QCOMPARE(p->Preco, Moeda::deCentavos(1250));
    QCOMPARE(p->Imposto, 10.0);
    p = vendas::ProdutoDaLinha(*b, QStringLiteral("Viga 6\" "), vigasInsumo);
    QVERIFY(p);
    QCOMPARE(p->Preco, Moeda::deCentavos(900));
    QCOMPARE(p->Imposto, 5.0);
    // No price: price 0 and still the product's tax, as the document shows it again. No tax: 0. A
    // unit not found: blank.
    p = vendas::ProdutoDaLinha(*b, QStringLiteral("Sem preço"), tubos);
    QVERIFY(p);
    QCOMPARE(p->Preco, Moeda());
    QCOMPARE(p->Imposto, 18.0);
    p = vendas::ProdutoDaLinha(*b, QStringLiteral("Sem imposto"), tubos);
    QVERIFY(p);
    QCOMPARE(p->Preco, Moeda::deCentavos(300));
    QCOMPARE(p->Imposto, 0.0);
    QCOMPARE(p->NomeUnidade, QString());
    // The product exists in two other lines, but the search must not fall back on them.
    QVERIFY(!vendas::ProdutoDaLinha(*b, QStringLiteral("Viga 6\""), tubos));

    // The blank database's default units come along, in name order.
    const QStringList unidades = vendas::NomesDeUnidades(*b);
    QVERIFY(unidades.contains("m") && unidades.contains("pç"));
    QStringList ordenadas = unidades;
    // The expected order is worked out from the returned names, since the default units are part
    // of the list. Lowering both names first keeps capitals from affecting the order, and the
    // locale's comparison places accented letters such as ç.
    std::sort(ordenadas.begin(), ordenadas.end(), [](const QString& a, const QString& c) {
        return QString::localeAwareCompare(a.toLower(), c.toLower()) < 0;
    });
    QCOMPARE(unidades, ordenadas);
}

// The generated main creates a QCoreApplication, so these tests run without a display. The moc
// include after it is needed because the Q_OBJECT class is declared in a .cpp.
QTEST_GUILESS_MAIN(TstItens)
#include "tst_itens.moc"
