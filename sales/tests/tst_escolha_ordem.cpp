// What a sale still has to plan and to deliver (the sale's own orders only, Null quantities, the
// first line of a repeated product, inputs, products and units gone, names as they are now), and
// the rules of the two choice grids over one row, as tables.
#include "core/BancoDados.h"
#include "core/EscolhaOrdem.h"
#include "testing/Fixture.h"
#include <QtTest>
#include <optional>

using namespace vendas;

namespace {

// Runs two list queries and two sets of grid rules, and compares the results with worked figures.
// The query tests open a database through the fixture, fill it with Venda10, which inserts
// products and sale lines itself and leaves orders and deliveries to Ordem and Entrega, then read
// ProdutosAFabricar or ItensAEntregar. The rule tests need no database: a _data slot lists the
// rows, and its partner builds the state struct, calls the function chosen by the action word and
// checks the struct returned. The opcional overloads carry empty cells across, so empty and 0 stay
// different. A quantity changed in Venda10 moves the expected lists of both query tests.
constexpr qint64 Venda = 10, Outra = 11;
// Sumido is sold in Venda10 but never inserted into Produtos, which is how the fixture gets a
// product that is gone.
constexpr qint64 Viga = 101, Laje = 102, Bloco = 103, Cimento = 104, Poste = 105, Sumido = 177;

// Each call makes a new order with a single product line, so two calls for the same product test
// the sum over several orders.
void Ordem(comum::BancoDados& b, qint64 venda, qint64 produto, const QVariant& fabricar, const QVariant& reservar) {
    b.executa(QStringLiteral("INSERT INTO VendaOrdemFabrica (Codigo, NumeroDocto) VALUES (?, 'FAA0001')"), {venda});
    // The line finds its header through MAX(NumOrdem), so the header must go in first and its
    // number must be the highest in the table.
    b.executa(QStringLiteral("INSERT INTO VendaFabricar (NumOrdem, CodigoProduto, QdeFabricar, QdeReservar) "
                             "VALUES ((SELECT MAX(NumOrdem) FROM VendaOrdemFabrica), ?, ?, ?)"),
              {produto, fabricar, reservar});
}

void Entrega(comum::BancoDados& b, qint64 venda, qint64 produto, const QVariant& qde, bool entregue) {
    b.executa(QStringLiteral("INSERT INTO VendaEntregas (Codigo, CodigoProduto, NumeroDocto, QdeEntregue, Entregue) "
                             "VALUES (?, ?, 'EAA0001', ?, ?)"),
              {venda, produto, qde, entregue});
}

// Sale 10, lines in this order: Viga 10, Laje 2,5, the input Cimento 8, Viga 3 again, Bloco 5 (its
// unit gone, no free stock), a product deleted since (2) and Poste d'água 1.
// Fabrication orders: Viga 3+1 and 2+Null, Laje 0,1+0,2, Poste 1; another sale's and a stand-alone
// order (Codigo 0) hold Viga in bulk. Deliveries: Viga 4 (confirmed) and 1,5 (only ordered),
// Cimento 8, Poste 0,4+0,6; another sale's Laje.
void Venda10(comum::BancoDados& b) {
    // These unit codes are also the product codes of Viga and Laje, so a join on the wrong column
    // would still find a row; the expected unit names are what tell the two apart.
    b.executa(QStringLiteral("INSERT INTO Unidades (CodigoUnidade, NomeUnidade) VALUES (101, 'peça'), (102, 'm3')"));
    const QString produto = QStringLiteral(
        "INSERT INTO Produtos (CodigoProduto, NomeProduto, Unidade, SemDono, Peso) VALUES (?, ?, ?, ?, ?)");
    b.executa(produto, {Viga, QStringLiteral("Viga 20x30"), 101, 4.0, 120.5});
    b.executa(produto, {Laje, QStringLiteral("Laje"), 102, -3.0, QVariant()});
    // Unit 999 has no row in Unidades, and the free stock is null rather than 0; Bloco must still
    // be listed, with an empty unit name.
    b.executa(produto, {Bloco, QStringLiteral("Bloco"), 999, QVariant(), 2.25});
    b.executa(produto, {Cimento, QStringLiteral("Cimento"), 101, 40.0, 50.0});
    b.executa(produto, {Poste, QStringLiteral("Poste d'água"), 101, 0.0, 300.0});
    const QString item =
        QStringLiteral("INSERT INTO VendaProdutos (Codigo, Produto, CodigoProduto, QdeComprada) VALUES (?, ?, ?, ?)");
    b.executa(item, {Venda, true, Viga, 10.0});
    b.executa(item, {Venda, true, Laje, 2.5});
    // False in the Produto column marks an input: the fabrication list skips this line, while the
    // delivery list counts it like a product.
    b.executa(item, {Venda, false, Cimento, 8.0});
    b.executa(item, {Venda, true, Viga, 3.0});
    b.executa(item, {Venda, true, Bloco, 5.0});
    b.executa(item, {Venda, true, Sumido, 2.0});
    b.executa(item, {Venda, true, Poste, 1.0});
    b.executa(item, {Outra, true, Viga, 100.0});
    b.executa(item, {Outra, true, Laje, 100.0});
    Ordem(b, Venda, Viga, 3.0, 1.0);
    // The null must add 0 and not turn the whole sum null: 3 + 1 + 2 + 0 = 6 planned for Viga.
    Ordem(b, Venda, Viga, 2.0, QVariant());
    // In binary 0.1 + 0.2 is slightly more than 0.3, so the 2.5 sold less this sum needs rounding
    // to come out as 2.2.
    Ordem(b, Venda, Laje, 0.1, 0.2);
    Ordem(b, Venda, Poste, 1.0, 0.0);
    Ordem(b, Outra, Viga, 50.0, 0.0);
    Ordem(b, 0, Viga, 50.0, 0.0);
    Entrega(b, Venda, Viga, 4.0, true);
    Entrega(b, Venda, Viga, 1.5, false);
    Entrega(b, Venda, Cimento, 8.0, false);
    Entrega(b, Venda, Poste, 0.4, false);
    Entrega(b, Venda, Poste, 0.6, false);
    Entrega(b, Outra, Laje, 100.0, true);
}

// Tests for presence, not for value, so an optional holding 0 becomes a QVariant of 0 and not an
// empty one.
QVariant opcional(std::optional<double> v) {
    return v ? QVariant(*v) : QVariant();
}
std::optional<double> opcional(const QVariant& v) {
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

} // namespace

// QtTest runs the private slots in the order declared and feeds each slot the rows of its namesake
// ending in _data; those names must stay paired.
class TstEscolhaOrdem : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aFabricar();
    void aEntregar();
    void nomesAtuais();
    void regrasFabricar_data();
    void regrasFabricar();
    void regrasEntregar_data();
    void regrasEntregar();
};

// One row per product line with something left, the input left out; the repeated Viga twice from
// its first line (10) less the sale's orders (6, the Null counting 0); Laje's fractions leave 2,2;
// Poste planned in full has no row.
void TstEscolhaOrdem::aFabricar() {
    comum::teste::PastaDadosTeste dados;
    auto b = dados.abre();
    Venda10(*b);
    const QList<ProdutoAFabricar> linhas = ProdutosAFabricar(*b, Venda);
    QStringList obtido;
    // A dash stands for a null SemDono, so the comparison can tell no stock figure from a stock of
    // 0.
    for (const ProdutoAFabricar& p : linhas)
        obtido << QStringLiteral("%1|%2|%3|%4|%5")
                      .arg(p.CodigoProduto)
                      .arg(p.NomeProduto, p.NomeUnidade, p.SemDono ? QString::number(*p.SemDono) : QStringLiteral("-"))
                      .arg(p.Restante);
    // Viga's second line, sold as 3, also shows 10 - 6 = 4: taken by itself it would give 3 - 6
    // and vanish. The deleted product keeps its line, with empty names.
    QCOMPARE(obtido, (QStringList{QStringLiteral("101|Viga 20x30|peça|4|4"), QStringLiteral("102|Laje|m3|-3|2.2"),
                                  QStringLiteral("101|Viga 20x30|peça|4|4"), QStringLiteral("103|Bloco||-|5"),
                                  QStringLiteral("177|||-|2")}));
    QCOMPARE(linhas.at(1).Restante, 2.2); // kept at six places: no binary crumbs
    QVERIFY(ProdutosAFabricar(*b, 999).isEmpty());
}

// Products and inputs alike; every delivery row counts, confirmed or not; Cimento and Poste
// (0,4 + 0,6) put in full on orders have no row; an empty weight is 0.
void TstEscolhaOrdem::aEntregar() {
    comum::teste::PastaDadosTeste dados;
    auto b = dados.abre();
    Venda10(*b);
    QStringList obtido;
    for (const ItemAEntregar& i : ItensAEntregar(*b, Venda))
        obtido << QStringLiteral("%1|%2|%3|%4|%5")
                      .arg(i.CodigoProduto)
                      .arg(i.NomeProduto, i.NomeUnidade)
                      .arg(i.Peso)
                      .arg(i.Restante);
    // Viga is 10 - (4 + 1.5) = 4.5 on both its lines. Laje keeps its full 2.5 because the 100
    // delivered belong to the other sale.
    QCOMPARE(obtido, (QStringList{QStringLiteral("101|Viga 20x30|peça|120.5|4.5"), QStringLiteral("102|Laje|m3|0|2.5"),
                                  QStringLiteral("101|Viga 20x30|peça|120.5|4.5"), QStringLiteral("103|Bloco||2.25|5"),
                                  QStringLiteral("177|||0|2")}));
    // The first line of a product decides what was ordered: with Viga 3 first, 3 - 6 leaves nothing.
    b->executa(QStringLiteral("UPDATE VendaProdutos SET QdeComprada = 30 WHERE Codigo = ? AND CodigoProduto = ? "
                              "AND QdeComprada = 3"),
               {Venda, Viga});
    b->executa(QStringLiteral("UPDATE VendaProdutos SET QdeComprada = 3 WHERE Codigo = ? AND CodigoProduto = ? "
                              "AND QdeComprada = 10"),
               {Venda, Viga});
    // Viga has 5.5 on deliveries against a first line of 3, so both its lines drop out and Laje
    // leads. Had the 30 or the sum of 33 been used, Viga would still come first.
    QCOMPARE(ItensAEntregar(*b, Venda).first().CodigoProduto, Laje);
    QCOMPARE(ProdutosAFabricar(*b, Venda).first().CodigoProduto, Laje);
}

// Names, units and stock are read as they are when the grid is filled, not as they were.
void TstEscolhaOrdem::nomesAtuais() {
    comum::teste::PastaDadosTeste dados;
    auto b = dados.abre();
    Venda10(*b);
    b->executa(QStringLiteral("UPDATE Produtos SET NomeProduto = 'Viga \"nova\"', Unidade = 102, SemDono = 1.5, "
                              "Peso = 99 WHERE CodigoProduto = ?"),
               {Viga});
    const ProdutoAFabricar f = ProdutosAFabricar(*b, Venda).first();
    QCOMPARE(f.NomeProduto, QStringLiteral("Viga \"nova\""));
    QCOMPARE(f.NomeUnidade, QStringLiteral("m3"));
    QCOMPARE(f.SemDono, std::optional<double>(1.5));
    const ItemAEntregar e = ItensAEntregar(*b, Venda).first();
    QCOMPARE(e.NomeProduto, QStringLiteral("Viga \"nova\""));
    QCOMPARE(e.Peso, 99.0);
}

// A row before and after one user action: check box, from stock (column 7), to make (column 8),
// what is left and the free stock; a null QVariant is an empty cell.
void TstEscolhaOrdem::regrasFabricar_data() {
    QTest::addColumn<QString>("acao");
    QTest::addColumn<int>("caixa");
    QTest::addColumn<QVariant>("reservar");
    QTest::addColumn<QVariant>("fabricar");
    QTest::addColumn<double>("restante");
    QTest::addColumn<QVariant>("livre");
    QTest::addColumn<int>("caixaDepois");
    QTest::addColumn<QVariant>("reservarDepois");
    QTest::addColumn<QVariant>("fabricarDepois");
    const QVariant vazio;
    const QVariant v2(2.0), v3(3.0), v5(5.0), v10(10.0), zero(0.0);
    QTest::newRow("to make above what is left: capped, stock cleared")
        << "fabricar" << 0 << v2 << QVariant(7.0) << 5.0 << v10 << 1 << vazio << v5;
    QTest::newRow("to make exactly what is left") << "fabricar" << 2 << v2 << v5 << 5.0 << v10 << 1 << vazio << v5;
    QTest::newRow("to make less: in part, stock kept") << "fabricar" << 0 << v2 << v3 << 5.0 << v10 << 2 << v2 << v3;
    QTest::newRow("to make a fraction") << "fabricar" << 0 << vazio << QVariant(0.5) << 5.0 << v10 << 2 << vazio
                                        << QVariant(0.5);
    // A typed 0 leaves the cell empty here, whereas the stock rules below write a real 0 into the
    // same cell.
    QTest::newRow("to make 0: emptied and cleared, stock kept")
        << "fabricar" << 1 << v2 << zero << 5.0 << v10 << 0 << v2 << vazio;
    QTest::newRow("to make emptied") << "fabricar" << 2 << vazio << vazio << 5.0 << v10 << 0 << vazio << vazio;
    // 2 from stock leaves 5 - 2 = 3 to make, and the box reads 1 because the two together cover
    // everything left.
    QTest::newRow("stock within free and left: the rest is made")
        << "reservar" << 0 << v2 << vazio << 5.0 << v10 << 1 << v2 << v3;
    QTest::newRow("stock above what is left: capped, nothing to make")
        << "reservar" << 0 << QVariant(8.0) << vazio << 5.0 << v10 << 1 << v5 << zero;
    // Once the free stock is the limit, the remainder is not made up: 3 drops to 2 and to make
    // becomes 0, not 5 - 2 = 3.
    QTest::newRow("stock above the free stock: takes it all, to make 0, box kept")
        << "reservar" << 2 << v3 << QVariant(1.0) << 5.0 << v2 << 2 << v2 << zero;
    // 9 is cut to 5, then to 4. The box stays 0, unlike the row capped at 5 with enough stock,
    // which turns it to 1.
    QTest::newRow("stock above both: capped at what is left, then at the free stock")
        << "reservar" << 0 << QVariant(9.0) << vazio << 5.0 << QVariant(4.0) << 0 << QVariant(4.0) << zero;
    // The result stops at 0; taking the free stock as the cap without a floor would give -3.
    QTest::newRow("negative free stock gives nothing")
        << "reservar" << 0 << QVariant(1.0) << vazio << 5.0 << QVariant(-3.0) << 0 << zero << zero;
    QTest::newRow("product gone: no free stock")
        << "reservar" << 0 << QVariant(1.0) << vazio << 5.0 << vazio << 0 << zero << zero;
    QTest::newRow("stock emptied: all is made, the cell stays empty")
        << "reservar" << 2 << vazio << QVariant(1.0) << 5.0 << v10 << 1 << vazio << v5;
    QTest::newRow("stock fractions leave no crumbs")
        << "reservar" << 0 << QVariant(0.1) << vazio << 0.3 << v10 << 1 << QVariant(0.1) << QVariant(0.2);
    QTest::newRow("box ticked: all made, stock cleared")
        << "marcada" << 2 << v2 << QVariant(1.0) << 5.0 << v10 << 1 << vazio << v5;
    QTest::newRow("box cleared: to make emptied, stock kept")
        << "desmarcada" << 1 << v2 << v3 << 5.0 << v10 << 0 << v2 << vazio;
    QTest::newRow("select all") << "todos" << 2 << v2 << QVariant(1.0) << 5.0 << v10 << 1 << vazio << v5;
    // Unlike clearing a single box, this empties the stock cell as well: the 2 goes, where the row
    // for a cleared box keeps it.
    QTest::newRow("deselect all") << "nenhum" << 1 << v2 << v3 << 5.0 << v10 << 0 << vazio << vazio;
}

void TstEscolhaOrdem::regrasFabricar() {
    QFETCH(QString, acao);
    QFETCH(int, caixa);
    QFETCH(QVariant, reservar);
    QFETCH(QVariant, fabricar);
    QFETCH(double, restante);
    QFETCH(QVariant, livre);
    QFETCH(int, caixaDepois);
    QFETCH(QVariant, reservarDepois);
    QFETCH(QVariant, fabricarDepois);
    // Filled by position: box, from stock, to make, left, free stock. Swapping the two optional
    // cells would still compile.
    EscolhaFabricar e{caixa, opcional(reservar), opcional(fabricar), restante, opcional(livre)};
    if (acao == QLatin1String("fabricar"))
        e = MudandoFabricar(e);
    else if (acao == QLatin1String("reservar"))
        e = MudandoReservar(e);
    else if (acao == QLatin1String("marcada") || acao == QLatin1String("desmarcada"))
        e = ClicandoFabricar(e, acao == QLatin1String("marcada"));
    else if (acao == QLatin1String("todos"))
        e = MarcandoFabricar(e);
    else
        e = DesmarcandoFabricar(e);
    QCOMPARE(e.Caixa, caixaDepois);
    QCOMPARE(opcional(e.Reservar), reservarDepois);
    QCOMPARE(opcional(e.Fabricar), fabricarDepois);
    // What is left is an input to the rules, so no action may change it.
    QCOMPARE(e.Restante, restante);
}

void TstEscolhaOrdem::regrasEntregar_data() {
    QTest::addColumn<QString>("acao");
    QTest::addColumn<int>("caixa");
    QTest::addColumn<QVariant>("entregar");
    QTest::addColumn<int>("caixaDepois");
    QTest::addColumn<QVariant>("entregarDepois");
    // v4 is the full quantity left, which regrasEntregar sets for every row; change both together.
    const QVariant vazio, v4(4.0);
    QTest::newRow("above what is left: capped, chosen") << "mudou" << 0 << QVariant(9.0) << 1 << v4;
    QTest::newRow("exactly what is left") << "mudou" << 2 << v4 << 1 << v4;
    QTest::newRow("less: in part") << "mudou" << 0 << QVariant(1.5) << 2 << QVariant(1.5);
    // As in the fabrication grid, a typed 0 counts as nothing chosen, so the cell ends empty and
    // the box at 0.
    QTest::newRow("0: emptied and cleared") << "mudou" << 2 << QVariant(0.0) << 0 << vazio;
    QTest::newRow("emptied") << "mudou" << 1 << vazio << 0 << vazio;
    QTest::newRow("box ticked") << "marcada" << 2 << QVariant(1.0) << 1 << v4;
    QTest::newRow("box cleared") << "desmarcada" << 1 << v4 << 0 << vazio;
    QTest::newRow("select all") << "todos" << 0 << vazio << 1 << v4;
    QTest::newRow("deselect all") << "nenhum" << 2 << QVariant(1.0) << 0 << vazio;
}

void TstEscolhaOrdem::regrasEntregar() {
    QFETCH(QString, acao);
    QFETCH(int, caixa);
    QFETCH(QVariant, entregar);
    QFETCH(int, caixaDepois);
    QFETCH(QVariant, entregarDepois);
    // The quantity left is fixed at 4 instead of being a column, so 9 is capped to 4 and 1.5
    // counts as a part.
    EscolhaEntregar e{caixa, opcional(entregar), 4.0};
    if (acao == QLatin1String("mudou"))
        e = MudandoEntregar(e);
    else if (acao == QLatin1String("marcada") || acao == QLatin1String("desmarcada"))
        e = ClicandoEntregar(e, acao == QLatin1String("marcada"));
    else if (acao == QLatin1String("todos"))
        e = MarcandoEntregar(e);
    else
        e = DesmarcandoEntregar(e);
    QCOMPARE(e.Caixa, caixaDepois);
    QCOMPARE(opcional(e.Entregar), entregarDepois);
}

// Starts a QCoreApplication without any GUI. The moc file included after it is needed because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstEscolhaOrdem)
#include "tst_escolha_ordem.moc"
