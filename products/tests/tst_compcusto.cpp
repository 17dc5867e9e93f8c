// The cost composition report: the concrete share, components, the total row only from two rows,
// a product's own cost when it is made of nothing, "cont... " on a page that starts inside a
// product, and a stored number that is no number stopping the report.
#include "reports/CompCusto.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "tst_relatorio_produto.h"
#include <QtTest>

using namespace produtos;

namespace {

// One component of the product under test, as linhas stores it. The quantity is a QVariant so that
// a row can leave it empty, which the report must print as 0.
struct Componente {
    QString nome; // empty: a component that no longer exists
    double custo;
    QVariant quantidade;
};

// The texts of the product rows: between the column headings and the page number.
QStringList Linhas(const comum::Documento& d) {
    // The match is on the whole text, so "Preço Unit." is not taken for the last heading. With the
    // nine texts that linhas expects up to "Preço", i is 8; a page of 13 texts then gives 13 - 8 -
    // 2 = 3 row texts, the page number left out.
    QStringList t = d.textos(0);
    const qsizetype i = t.indexOf("Preço");
    return t.mid(i + 1, t.size() - i - 2);
}

} // namespace

// Lets addColumn and QFETCH carry the list in a QVariant. It has to stand at global scope, ahead
// of its first use in the class.
Q_DECLARE_METATYPE(QList<Componente>)

class TstCompCusto : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The expected texts have a decimal comma, a dot for thousands and Portuguese day and month
    // names, so they hold only under this locale, whatever the machine is set to.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void linhas_data() {
        QTest::addColumn<QVariant>("traco");  // the product's mix number
        QTest::addColumn<bool>("emUso");      // the mix has a variant in use
        QTest::addColumn<QVariant>("volume"); // litres of concrete
        QTest::addColumn<QList<Componente>>("componentes");
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<int>("riscos"); // rules drawn: two per total row

        // The 1.234,50 is the cost linhas stores with the product. An empty cell leaves no text on
        // the page, so a row without component, unit price and quantity gives three texts. The
        // quotes and the apostrophe in the name must come through storage and printing unchanged.
        QTest::newRow("made of nothing: own cost") << QVariant() << false << QVariant() << QList<Componente>{}
                                                   << QStringList{"Bloco \"Meio\" D'Água", "un", "1.234,50"} << 0;
        // Mix 7 does exist here, but only as the old variant that is not in use, so the volume of
        // 40 must not bring in any concrete.
        QTest::newRow("mix without variant in use: own cost")
            << QVariant(7) << false << QVariant(40) << QList<Componente>{}
            << QStringList{"Bloco \"Meio\" D'Água", "un", "1.234,50"} << 0;
        // The variant in use belongs to mix 7, so code 0 finds no concrete to price even though a
        // volume is given.
        QTest::newRow("mix code 0: own cost") << QVariant(0) << true << QVariant(40) << QList<Componente>{}
                                              << QStringList{"Bloco \"Meio\" D'Água", "un", "1.234,50"} << 0;
        // 256.10 a cubic metre is 0.2561 a litre, printed 0,26. The price is 12.5 x 0.2561 = 3.20;
        // taken from the printed 0,26 it would be 3,25. The 25th character of the name is a space,
        // which the expected text does not show.
        QTest::newRow("concrete only: cut to 25, per litre, no total")
            << QVariant(7) << true << QVariant(12.5) << QList<Componente>{}
            << QStringList{"Bloco \"Meio\" D'Água", "un", "Concreto - Estrutural 25", "0,26", "12,5", "3,20"} << 0;
        // 3.10 x 0.5 = 1.55. The product's stored cost of 1234.50 must vanish as soon as there is
        // one row to show.
        QTest::newRow("one component, no total")
            << QVariant() << false << QVariant() << QList<Componente>{{"Aço CA-50", 3.1, 0.5}}
            << QStringList{"Bloco \"Meio\" D'Água", "un", "Aço CA-50", "3,10", "0,5", "1,55"} << 0;
        // 40 x 0.2561 = 10.244, 2 x 3.10 = 6.20 and 1.25 x 1000 = 1250, together 1266.444. The
        // wire's name is cut to 25 characters, like the concrete's.
        QTest::newRow("concrete and components, total")
            << QVariant(7) << true << QVariant(40)
            << QList<Componente>{{"Aço CA-50", 3.1, 2}, {"Arame recozido de amarração", 1000, 1.25}}
            << QStringList{"Bloco \"Meio\" D'Água",
                           "un",
                           "Concreto - Estrutural 25",
                           "0,26",
                           "40",
                           "10,24",
                           "Aço CA-50",
                           "3,10",
                           "2",
                           "6,20",
                           "Arame recozido de amarraç",
                           "1.000,00",
                           "1,25",
                           "1.250,00",
                           "Preço Total",
                           "1.266,44"}
            << 2;
        // The total must not be recognised by its text: 2 x 3 = 6 stays an ordinary row, and the
        // two rules belong to the real total of 7 alone. Drawing rules for both rows would give 4.
        QTest::newRow("a component named as the total is a plain row")
            << QVariant() << false << QVariant() << QList<Componente>{{"Preço Total", 2, 3}, {"Areia", 1, 1}}
            << QStringList{"Bloco \"Meio\" D'Água",
                           "un",
                           "Preço Total",
                           "2,00",
                           "3",
                           "6,00",
                           "Areia",
                           "1,00",
                           "1",
                           "1,00",
                           "Preço Total",
                           "7,00"}
            << 2;
        // The blank name leaves no text, so "0,00" follows the unit directly. The row still keeps
        // its quantity of 4 and counts towards having two rows, which brings the total. Areia has
        // an empty quantity, so 1.00 x 0 adds nothing.
        QTest::newRow("missing component: blank name, cost 0")
            << QVariant() << false << QVariant() << QList<Componente>{{"", 0, 4}, {"Areia", 1, QVariant()}}
            << QStringList{"Bloco \"Meio\" D'Água", "un",  "0,00", "4", "0,00", "Areia", "1,00", "0", "0,00",
                           "Preço Total",           "0,00"}
            << 2;
    }
    void linhas() {
        QFETCH(QVariant, traco);
        QFETCH(bool, emUso);
        QFETCH(QVariant, volume);
        QFETCH(QList<Componente>, componentes);
        QFETCH(QStringList, textos);
        QFETCH(int, riscos);
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        teste::BaseRelatorio base(*b);
        const qint64 insumos = base.linha("Insumos", true);
        // Cut to 25 characters this name reads the same as that of the variant in use, so only the
        // price tells them apart: 999 a cubic metre would print 1,00 a litre instead of 0,26.
        base.variante(7, "Estrutural 25 MPa antiga", false, teste::Reais(999));
        if (emUso) base.variante(7, "Estrutural 25 MPa com brita 1", true, teste::Reais(256.1));
        // The own cost is stored in every case, so the rows with concrete or components also prove
        // that it is left out.
        const qint64 p = base.produto(base.linha("Blocos"), "Bloco \"Meio\" D'Água", base.unidade("un"), volume, traco,
                                      teste::Reais(1234.5));
        for (const Componente& c : componentes) {
            qint64 codigo = 9999;
            // The last argument leaves the input unmarked. Were it marked, the Insumos line would
            // print as well and the check below, which expects Blocos right after the print date,
            // would fail.
            if (!c.nome.isEmpty()) codigo = base.produto(insumos, c.nome, {}, {}, {}, teste::Reais(c.custo), false);
            base.componente(p, codigo, c.quantidade);
        }
        CompCusto r(*b, {});
        const comum::Documento d = r.gera();
        r.fecha();
        QVERIFY(!r.falhou());
        QCOMPARE(d.paginas(), 1);
        const QStringList t = d.textos(0);
        // Text 0 is skipped. The print date is a literal, so this passes only while the report's
        // clock is held on that day.
        QCOMPARE(t.mid(1, 8), QStringList({"Impresso: segunda-feira, 31 de agosto de 2009", "Blocos", "Nome do Produto",
                                           "Unidade", "Prod. Componente", "Preço Unit.", "Qde. ", "Preço"}));
        QCOMPARE(Linhas(d), textos);
        QCOMPARE(teste::Riscos(d, 0), riscos);
    }

    // The components of every marked product are read at once: each product keeps its own, in the
    // order they were stored, however their rows lie in the table, and two products of one mix both
    // get its concrete share.
    void cadaProdutoComOsSeus() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        teste::BaseRelatorio base(*b);
        const qint64 insumos = base.linha("Insumos", true);
        const qint64 blocos = base.linha("Blocos");
        base.variante(7, "C25", true, teste::Reais(200));
        const qint64 areia = base.produto(insumos, "Areia", {}, {}, {}, teste::Reais(2), false);
        const qint64 aco = base.produto(insumos, "Aço", {}, {}, {}, teste::Reais(5), false);
        // Both products use mix 7 with different volumes: at 200 a cubic metre, or 0.20 a litre,
        // 10 litres cost 2.00 and 20 litres 4.00.
        const qint64 bloco = base.produto(blocos, "Bloco", {}, 10, 7, teste::Reais(1));
        const qint64 viga = base.produto(blocos, "Viga", {}, 20, 7, teste::Reais(1));
        // The rows of the two products alternate, and each product has the inputs in the opposite
        // order. Sorting by name would put Aço first in both and break bloco's expected order.
        base.componente(viga, aco, 3);
        base.componente(bloco, areia, 1);
        base.componente(viga, areia, 4);
        base.componente(bloco, aco, 2);
        QList<ProdutoMarcado> marcados;
        for (const ProdutoMarcado& p : CompCusto::LeMarcados(*b))
            if (p.CodigoProduto == bloco || p.CodigoProduto == viga) marcados << p;
        QCOMPARE(marcados.size(), 2);
        const auto itens = CompCusto::ComponentesDe(*b, marcados);
        // Preco is the price of the whole row, not of one unit. QString::arg with %2 ignores the
        // default locale, so these texts have a decimal point, unlike the printed ones.
        const auto nomes = [](const QList<CompCusto::ItemCusto>& l) {
            QStringList r;
            for (const auto& i : l)
                r << QStringLiteral("%1 %2").arg(i.Nome).arg(i.Preco, 0, 'f', 2);
            return r;
        };
        // 10 x 0.20 = 2, 1 x 2 = 2 and 2 x 5 = 10, in all 14. For viga below, 4 + 15 + 8 = 27; a
        // component given to the wrong product would change both totals.
        QCOMPARE(nomes(itens.value(bloco)),
                 QStringList({"Concreto - C25 2.00", "Areia 2.00", "Aço 10.00", "Preço Total 14.00"}));
        QCOMPARE(nomes(itens.value(viga)),
                 QStringList({"Concreto - C25 4.00", "Aço 15.00", "Areia 8.00", "Preço Total 27.00"}));
        // Reading one product by itself must give the same rows as the reading of all marked ones.
        for (const ProdutoMarcado& p : marcados)
            QCOMPARE(nomes(CompCusto::Componentes(*b, p)), nomes(itens.value(p.CodigoProduto)));
    }

    // Two lines, input lines first; the contents list the line once and the product per row.
    void gruposEMarcadores() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        teste::BaseRelatorio base(*b);
        // Blocos is created first and also comes first in the alphabet, so only the input flag of
        // the other line can explain Insumos printing ahead of it.
        const qint64 blocos = base.linha("Blocos");
        const qint64 insumos = base.linha("Insumos", true);
        const qint64 areia = base.produto(insumos, "Areia", {}, {}, {}, teste::Reais(2));
        const qint64 bloco = base.produto(blocos, "Bloco 14");
        base.componente(bloco, areia, 1);
        // The same component twice stays two rows. With the total that makes three rows for Bloco
        // 14, hence its three entries in the contents, while Areia has one row and one entry.
        base.componente(bloco, areia, 2);
        CompCusto r(*b, {});
        const comum::Documento d = r.gera();
        const QStringList t = d.textos(0);
        QVERIFY(t.indexOf("Insumos") < t.indexOf("Blocos"));
        QCOMPARE(t.count("Nome do Produto"), 2);
        QCOMPARE(teste::Marcadores(d), QStringList({"Insumos", "Insumos\\Areia", "Blocos", "Blocos\\Bloco 14",
                                                    "Blocos\\Bloco 14", "Blocos\\Bloco 14"}));
    }

    // A product whose rows run over a page: the new page repeats the headings and names the
    // product with "cont... " and its unit on its first row; the product's name shows nowhere else.
    void quebraDePagina() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        teste::BaseRelatorio base(*b);
        const qint64 insumos = base.linha("Insumos", true);
        const qint64 areia = base.produto(insumos, "Areia", {}, {}, {}, teste::Reais(1), false);
        const qint64 p = base.produto(base.linha("Pré-moldados"), "Laje treliçada H12 grande", base.unidade("m2"));
        // Every quantity differs and the unit price is 1, so the total is 70 x 71 / 2 = 2485; a
        // row lost or counted twice at the page break would show in it.
        for (int i = 0; i < 70; ++i)
            base.componente(p, areia, i + 1);
        CompCusto r(*b, {});
        const comum::Documento d = r.gera();
        QCOMPARE(d.paginas(), 2);
        const QStringList p1 = d.textos(0);
        const QStringList p2 = d.textos(1);
        QCOMPARE(p1.count("Laje treliçada H12 grande"), 1);
        QCOMPARE(p1.last(), "Página 1");
        QCOMPARE(p2.last(), "Página 2");
        const qsizetype i = p2.indexOf("Preço");
        QVERIFY(i > 0);
        // "Preço" is the last of six headings, so the first of them is at i - 5 and the line's
        // name at i - 6.
        QCOMPARE(p2.mid(i - 6, 2), QStringList({"Pré-moldados", "Nome do Produto"}));
        QCOMPARE(p2.mid(i + 1, 3), QStringList({"cont... Laje treliçada H12 grande", "m2", "Areia"}));
        QCOMPARE(p2.count("cont... Laje treliçada H12 grande"), 1);
        // The page ends with the total's label, its value and the page number, so the total is
        // read from the end, whatever number of rows fell on this page.
        QCOMPARE(p2.at(p2.size() - 3), "Preço Total");
        QCOMPARE(p2.at(p2.size() - 2), "2.485,00"); // 1 + 2 + ... + 70
        // Rows after the page's first one show no name.
        QCOMPARE(p2.count("m2"), 1);
    }

    // A stored number that is no number stops the report through the engine's error path.
    void numeroInvalido_data() {
        QTest::addColumn<QString>("coluna");
        QTest::newRow("volume") << "Volume";
        QTest::newRow("quantity") << "Quantidade";
        QTest::newRow("own cost") << "PrecoCustoComPerda";
    }
    void numeroInvalido() {
        QFETCH(QString, coluna);
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        teste::BaseRelatorio base(*b);
        const qint64 linha = base.linha("Blocos");
        base.variante(3, "T", true, teste::Reais(100));
        // Only the column under test gets a bad value. The own cost case leaves out the mix,
        // because with concrete to show the product's own cost is not used.
        const qint64 p = base.produto(linha, "Bloco", {}, coluna == "Volume" ? QVariant("abc") : QVariant(10),
                                      coluna == "PrecoCustoComPerda" ? QVariant() : QVariant(3),
                                      coluna == "PrecoCustoComPerda" ? QVariant("x1") : QVariant());
        // The product serves as its own component, which spares a second one; only the text in the
        // quantity matters.
        if (coluna == "Quantidade") base.componente(p, p, "dois");
        QStringList erros;
        // The handler is set for the whole class and holds a reference to the local erros. It is
        // taken off before the checks, since a failing QVERIFY returns at once and would leave it
        // pointing at a list that is gone.
        comum::Relatorio::defineTratadorDeErro([&](const QString& rotina, const QString& descricao, int numero) {
            erros << rotina << descricao << QString::number(numero);
        });
        CompCusto r(*b, {});
        const comum::Documento d = r.gera();
        comum::Relatorio::defineTratadorDeErro({});
        QVERIFY(r.falhou());
        // One call adds three texts, so a size of 3 means that the error was reported exactly
        // once.
        QCOMPARE(erros.size(), 3);
        QVERIFY(erros.at(1).contains(coluna));
        QCOMPARE(erros.at(2), "13");
    }
};

QTEST_MAIN(TstCompCusto)
#include "tst_compcusto.moc"
