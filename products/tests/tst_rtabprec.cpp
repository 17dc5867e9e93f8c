// The price table: letter codes of the markup and the rate, the term labels, gap closing and the
// column placement, prices times the coefficient, the tax note, and whole runs read through the
// document (columns by position, repeated headings on a second page, contents, a rate that is no
// number stopping through the engine's error path).
#include "core/BancoDados.h"
#include "core/Moeda.h"
#include "core/Pagamento.h"
#include "core/Procura.h"
#include "reports/rtabprec.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include <QtTest>
#include <array>

using namespace produtos;

namespace {

using Dias = std::array<int, 4>;
using Colunas = std::array<int, 3>;
using Entradas = std::array<bool, 3>;

// Tests the price table at two levels. The functions behind it (letter codes, term labels,
// columns, tax note, prices) are called directly with rows of data, with Forma building the
// payment terms in memory. Whole runs go through Base: add a line, add its products, change the
// stored terms if the case needs it, then call gera and read the document's texts, positions and
// contents. Terms must be stored before gera, because the report reads them at the start of each
// page.
FormaPagamento Forma(const QString& taxa, const std::array<bool, 3>& entrada,
                     const std::array<std::array<QString, 4>, 3>& dias) {
    FormaPagamento f;
    f.TaxaJuro = taxa;
    f.Entrada = entrada;
    f.Dias = dias;
    return f;
}

// A data folder with its own lines and products, every product of the blank database unmarked.
struct Base {
    // The declaration order matters: the fakes are in place before the database is opened, and the
    // database is destroyed before its folder.
    comum::teste::InstalaFalsos falsos;
    comum::teste::PastaDadosTeste dados;
    std::unique_ptr<comum::BancoDados> b = dados.abre();

    Base() { b->executa("UPDATE Produtos SET Marca = 0"); }

    qint64 linha(const QString& nome, bool insumo) {
        b->executa("INSERT INTO Linhas (NomeLinha, Insumo, Marca) VALUES (?, ?, 0)", {nome, insumo});
        return b->ultimoCodigo();
    }
    // The defaults describe a plain marked product with no markup, a weight of 10 and no tax, so a
    // test names only what it checks. An empty QVariant stands for an empty column, which the
    // report treats differently from zero in the case of the price.
    void produto(qint64 linha, const QString& nome, const QVariant& preco, const QVariant& lucro = 0.0,
                 const QVariant& peso = 10.0, const QVariant& imposto = 0.0, bool marcado = true) {
        b->executa("INSERT INTO Produtos (CodigoLinha, NomeProduto, Peso, Lucro, Imposto, PrecoRezovEemImposto, "
                   "Marca) VALUES (?, ?, ?, ?, ?, ?, ?)",
                   {linha, nome, peso, lucro, imposto, preco, marcado});
        if (marcado) {
            // The product's code is read after this call, which therefore must not change the last
            // inserted code.
            comum::CriaProcuraPrivada(*b);
            b->executa("INSERT INTO temp.Procura (Codigo, Marca) VALUES (?, -1)", {b->ultimoCodigo()});
        }
    }
    // Takes exactly twelve day texts, term by term, to match Dias11 to Dias34; with the rate and
    // three flags they fill the sixteen placeholders. The update has no WHERE and so changes every
    // row of FormaPagamento.
    void termos(const QString& taxa, const std::array<bool, 3>& entrada, const QStringList& dias) {
        QVariantList p{taxa, entrada[0], entrada[1], entrada[2]};
        // An empty text is bound as a null value, so the column is left empty instead of holding a
        // text of no length.
        for (const QString& d : dias)
            p << (d.isEmpty() ? QVariant() : QVariant(d));
        b->executa("UPDATE FormaPagamento SET TaxaJuro = ?, Entrada01 = ?, Entrada02 = ?, Entrada03 = ?, "
                   "Dias11 = ?, Dias12 = ?, Dias13 = ?, Dias14 = ?, Dias21 = ?, Dias22 = ?, Dias23 = ?, Dias24 = ?, "
                   "Dias31 = ?, Dias32 = ?, Dias33 = ?, Dias34 = ?",
                   p);
    }
    // The report belongs to the caller, so falhou, erro and termos can still be asked after it is
    // closed.
    comum::Documento gera(rtabprec& r) {
        comum::Documento d = r.gera();
        r.fecha();
        return d;
    }
};

// Wraps the amount as a Moeda inside the QVariant, the type that precoDoTermo takes out again.
QVariant Preco(double reais) {
    return QVariant::fromValue(comum::Moeda::deDouble(reais));
}

// Left edge, in twips from the left margin, of the first text item that reads `texto` on the page.
double Esquerda(const comum::Documento& d, int pagina, const QString& texto) {
    // Only the first text item that matches counts, so a text printed in several places gives its
    // first position. The subtraction moves the origin from the page edge to the left margin. The
    // -1 for a missing text equals no expected position, so the comparison fails.
    for (const comum::Item& it : d.pagina(pagina).itens)
        if (it.tipo == comum::TipoItem::Texto && it.texto == texto) return it.caixa.left() - 1440;
    return -1;
}

// Left edges of the three price cells, 1680 twips apart. The headings above them start 3 twips
// further right, at 4788 + 1680 * i.
constexpr double Coluna[3] = {4785, 6465, 8145};

} // namespace

class TstRtabprec : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void codigoLetras_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("codigo");
        // This row fixes the whole alphabet: a digit's letter is the one at that position in the
        // expected text, so 0 gives O, 2 gives E and 5 gives A. The other rows follow from it.
        QTest::newRow("every digit, one letter each") << "0123456789"
                                                      << "OPERNAMBUC";
        QTest::newRow("a rate with a comma") << "2,5"
                                             << "E,A";
        QTest::newRow("a point becomes a comma") << "2.5"
                                                 << "E,A";
        QTest::newRow("minus sign kept") << "0-5"
                                         << "O-A";
        QTest::newRow("other characters kept") << "4 %"
                                               << "N %";
        QTest::newRow("empty") << ""
                               << "";
    }
    void codigoLetras() {
        QFETCH(QString, texto);
        QFETCH(QString, codigo);
        QCOMPARE(CodigoLetras(texto), codigo);
    }

    void codigoLucro_data() {
        QTest::addColumn<double>("lucro");
        QTest::addColumn<QString>("codigo");
        // The markup is rounded to a whole number, padded to three digits, cut to its last three
        // characters and then put into letters: 35.4 becomes 35, "035" and "ORA".
        QTest::newRow("5 is 005") << 5.0 << "OOA";
        QTest::newRow("35.4 is 035") << 35.4 << "ORA";
        QTest::newRow("1234 keeps its last three") << 1234.0 << "ERN";
        // The minus takes the middle place of the padded text, "0-5", and CodigoLetras leaves it
        // as it is.
        QTest::newRow("-5 keeps the minus: 0-5") << -5.0 << "O-A";
        QTest::newRow("empty or 0 is 000") << 0.0 << "OOO";
        // Rounding -0.4 can leave a negative zero in floating point, and its sign must not reach
        // the code.
        QTest::newRow("-0.4 rounds to 0, no minus: 000") << -0.4 << "OOO";
        // It takes this row and the next to fix the rule: rounding halves up would turn 2.5 into
        // 3, and cutting off decimals would turn 3.5 into 3.
        QTest::newRow("2.5 rounds to even: 002") << 2.5 << "OOE";
        QTest::newRow("3.5 rounds to even: 004") << 3.5 << "OON";
        QTest::newRow("999.5 rounds to 1000: 000") << 999.5 << "OOO";
        // The value is beyond a 32-bit integer, so a conversion to int before taking the last
        // digits would break this row.
        QTest::newRow("huge value: last three digits") << 1e15 << "OOO";
    }
    void codigoLucro() {
        QFETCH(double, lucro);
        QFETCH(QString, codigo);
        QCOMPARE(CodigoLucro(lucro), codigo);
    }

    void rotuloTermo_data() {
        QTest::addColumn<bool>("entrada");
        QTest::addColumn<Dias>("dias");
        QTest::addColumn<QString>("rotulo");
        // "No Pedido" appears only when the down payment stands alone; with days after it, it
        // shortens to "Ped". Days of zero or less are left out, and a term with nothing in it has
        // an empty label, not a bare "dias".
        QTest::newRow("down payment only") << true << Dias{0, 0, 0, 0} << "No Pedido";
        QTest::newRow("down payment and 30") << true << Dias{30, 0, 0, 0} << "Ped/30 dias";
        QTest::newRow("30 60 90") << false << Dias{30, 60, 90, 0} << "30/60/90 dias";
        QTest::newRow("28") << false << Dias{28, 0, 0, 0} << "28 dias";
        QTest::newRow("four days and a down payment") << true << Dias{30, 60, 90, 120} << "Ped/30/60/90/120 dias";
        QTest::newRow("nothing") << false << Dias{0, 0, 0, 0} << "";
        QTest::newRow("negative days skipped") << false << Dias{-30, 45, 0, 0} << "45 dias";
    }
    void rotuloTermo() {
        QFETCH(bool, entrada);
        QFETCH(Dias, dias);
        QFETCH(QString, rotulo);
        QCOMPARE(RotuloTermo(entrada, dias), rotulo);
    }

    void colunas_data() {
        QTest::addColumn<int>("mostrados");
        QTest::addColumn<Colunas>("colunas");
        // The position in the list is the column (left, middle, right) and the value is the index
        // of the term shown there, with -1 for an empty column. Two terms give {0, -1, 1}: the
        // second term goes to the right and the middle stays free.
        QTest::newRow("none") << 0 << Colunas{-1, -1, -1};
        QTest::newRow("one in the middle") << 1 << Colunas{-1, 0, -1};
        QTest::newRow("two at the sides") << 2 << Colunas{0, -1, 1};
        QTest::newRow("three") << 3 << Colunas{0, 1, 2};
    }
    void colunas() {
        QFETCH(int, mostrados);
        QFETCH(Colunas, colunas);
        QCOMPARE(ColunasDosTermos(mostrados), colunas);
    }

    // The terms as a page reads them: labels, coefficients, gaps closed.
    void termos_data() {
        QTest::addColumn<QString>("taxa");
        QTest::addColumn<Entradas>("entrada");
        QTest::addColumn<QStringList>("dias"); // 12 texts, term by term
        QTest::addColumn<QStringList>("rotulos");
        QTest::addColumn<QList<double>>("coeficientes");
        const QString v;
        // A coefficient is the number of payments divided by the sum of their discounted values,
        // with 30 days as one period. At 4%, 30/60/90 gives 3 / (1/1.04 + 1/1.04² + 1/1.04³) = 3 /
        // 2.775091 = 1.081046. A payment made with the order has no discount, hence 1.0.
        QTest::newRow("blank database's terms")
            << "4" << Entradas{true, false, false} << QStringList{v, v, v, v, "30", v, v, v, "30", "60", "90", v}
            << QStringList{"No Pedido", "30 dias", "30/60/90 dias"} << QList<double>{1.0, 1.04, 1.081046};
        QTest::newRow("only the second term")
            << "4" << Entradas{false, false, false} << QStringList{v, v, v, v, "30", v, v, v, v, v, v, v}
            << QStringList{"30 dias"} << QList<double>{1.04};
        QTest::newRow("only the third term")
            << "4" << Entradas{false, false, false} << QStringList{v, v, v, v, v, v, v, v, "30", "60", v, v}
            << QStringList{"30/60 dias"} << QList<double>{1.060392};
        // The third term moves up to index 1 because the second is empty. Its 28 days are part of
        // a period: 1.025 to the power 28/30 is 1.023314. The down payment counts as a payment of
        // its own: 3 / (1 + 1/1.025 + 1/1.025²) = 1.024792.
        QTest::newRow("first and third, second empty")
            << "2,5" << Entradas{true, false, false} << QStringList{"30", "60", v, v, v, v, v, v, "28", v, v, v}
            << QStringList{"Ped/30/60 dias", "28 dias"} << QList<double>{1.024792, 1.023314};
        // At -100 the factor per period is 1 - 100/100 = 0 and discounting would divide by it. The
        // expected result is no terms at all, even though the first is a plain down payment.
        QTest::newRow("rate of -100: no term has a column")
            << "-100" << Entradas{true, false, false} << QStringList{v, v, v, v, "30", v, v, v, "30", "60", "90", v}
            << QStringList{} << QList<double>{};
        QTest::newRow("rate 0: every coefficient 1")
            << "0" << Entradas{false, false, true} << QStringList{"30", v, v, v, v, v, v, v, "30", "60", v, v}
            << QStringList{"30 dias", "Ped/30/60 dias"} << QList<double>{1.0, 1.0};
        QTest::newRow("days read by their leading number")
            << "4" << Entradas{false, false, false} << QStringList{"030", v, v, v, v, v, v, v, v, v, v, v}
            << QStringList{"30 dias"} << QList<double>{1.04};
    }
    void termos() {
        QFETCH(QString, taxa);
        QFETCH(Entradas, entrada);
        QFETCH(QStringList, dias);
        QFETCH(QStringList, rotulos);
        QFETCH(QList<double>, coeficientes);
        std::array<std::array<QString, 4>, 3> d;
        // The flat list is split four texts to a term: index 9 goes to d[2][1], the second day of
        // the third term.
        for (int i = 0; i < 12; ++i)
            d[i / 4][i % 4] = dias[i];
        const TermosTabela t = TermosDaTabela(Forma(taxa, entrada, d));
        // Compared first because QCOMPARE leaves the test on failure, which keeps the loop below
        // inside the expected lists.
        QCOMPARE(t.mostrados, int(rotulos.size()));
        for (int i = 0; i < t.mostrados; ++i) {
            QCOMPARE(t.termos[i].rotulo, rotulos[i]);
            // The expected coefficients are written to six decimals, so the margin covers their
            // rounding. On failure the message shows eight decimals.
            QVERIFY2(qAbs(t.termos[i].coeficiente - coeficientes[i]) < 5e-6,
                     qPrintable(QString::number(t.termos[i].coeficiente, 'f', 8)));
        }
    }

    void taxaQueNaoENumero_data() {
        QTest::addColumn<QString>("taxa");
        QTest::newRow("empty") << "";
        QTest::newRow("letters") << "abc";
        // A rate is read more strictly than a day: "030" is taken as 30 days, but a rate with
        // anything after the number is an error.
        QTest::newRow("a percent sign") << "4%";
    }
    void taxaQueNaoENumero() {
        QFETCH(QString, taxa);
        std::array<std::array<QString, 4>, 3> d;
        d[0][0] = "30";
        // The number 13 is the one that the error handler receives for a bad rate in a whole run;
        // see taxaInvalidaParaORelatorio.
        QCOMPARE(comum::teste::NumeroDoErro([&] { TermosDaTabela(Forma(taxa, {false, false, false}, d)); }), 13);
    }

    void notaImposto_data() {
        QTest::addColumn<double>("imposto");
        QTest::addColumn<QString>("nota");
        QTest::newRow("whole") << 5.0 << "Incluir 5% sobre os produtos desta linha";
        QTest::newRow("decimal comma") << 2.5 << "Incluir 2,5% sobre os produtos desta linha";
        // Zero and negative rates give an empty text, which notaDoPrimeiroProduto sees on the page
        // as no note at all.
        QTest::newRow("zero: no note") << 0.0 << "";
        QTest::newRow("negative: no note") << -3.0 << "";
    }
    void notaImposto() {
        QFETCH(double, imposto);
        QFETCH(QString, nota);
        QCOMPARE(NotaImposto(imposto), nota);
    }

    void precoDoTermo_data() {
        QTest::addColumn<QVariant>("preco");
        QTest::addColumn<double>("coeficiente");
        QTest::addColumn<QString>("texto");
        QTest::newRow("cash price") << Preco(100) << 1.0 << "100,00";
        // The product is rounded to cents only for printing: 100 * 1.081046 = 108.1046 gives
        // "108,10".
        QTest::newRow("times the coefficient") << Preco(100) << 1.081046 << "108,10";
        QTest::newRow("thousands grouped") << Preco(1234.5) << 1.04 << "1.283,88";
        // Zero and empty must stay apart: a price of zero prints "0,00", while an absent price
        // leaves the cell empty.
        QTest::newRow("zero price prints") << Preco(0) << 1.04 << "0,00";
        QTest::newRow("empty price: empty cell") << QVariant() << 1.04 << "";
    }
    void precoDoTermo() {
        QFETCH(QVariant, preco);
        QFETCH(double, coeficiente);
        QFETCH(QString, texto);
        // A null QVariant becomes an empty optional. A Moeda of zero is not null, so the zero
        // price keeps its value.
        const std::optional<comum::Moeda> p =
            preco.isNull() ? std::nullopt : std::optional(preco.value<comum::Moeda>());
        QCOMPARE(PrecoDoTermo(p, coeficiente), texto);
    }

    // A whole run on the blank database's terms: title, date, coded rate, headings, input lines first,
    // codes, weights, the three prices in their columns, the tax note, quotes in names, contents.
    void tabela() {
        Base t;
        const qint64 blocos = t.linha("Blocos d'Água \"Especiais\"", false);
        const qint64 cimentos = t.linha("Cimentos", true);
        // Expected in print: markup 35.4 as "ORA", weight 12.6 rounded to "13", and at 4% the
        // prices "100,00", "104,00" and "108,10".
        t.produto(blocos, "Bloco \"Estrutural\" 14", Preco(100), 35.4, 12.6, 2.5);
        t.produto(blocos, "Bloco d'Ângulo", QVariant(), QVariant(), QVariant(), 0.0);
        t.produto(blocos, "Bloco não marcado", Preco(50), 0.0, 1.0, 0.0, false);
        t.produto(cimentos, "Cimento CP-II", Preco(1234.5), 1234.0, 50.0, 0.0);
        rtabprec r(*t.b, {});
        const comum::Documento d = t.gera(r);
        // Checked before the contents, so a run that stopped shows its own error text instead of a
        // missing label.
        QVERIFY2(!r.falhou(), qPrintable(r.erro()));
        QCOMPARE(d.titulo(), "Tabela de Venda");
        QCOMPARE(r.NomeDocumento, "Tabela de Preços de Venda");
        QCOMPARE(d.paginas(), 1);
        const QStringList x = d.textos(0);
        for (const char* s : {"Tabela de Preços", "Impresso: segunda-feira, 31 de agosto de 2009", "N",
                              "Nome do Produto", "Peso (kg)", "No Pedido", "30 dias", "30/60/90 dias", "Página 1"})
            QVERIFY2(x.contains(QString::fromUtf8(s)), s);
        // Inputs first, then products; products by name; the unmarked one left out.
        const auto pos = [&](const QString& s) { return x.indexOf(s); };
        // indexOf gives -1 for a missing text, and -1 would pass as "before" anything. Proving
        // that the first name exists makes the chain of comparisons below prove it for the others
        // too.
        QVERIFY(pos("Cimentos") >= 0);
        QVERIFY(pos("Cimentos") < pos("Cimento CP-II"));
        QVERIFY(pos("Cimento CP-II") < pos("Blocos d'Água \"Especiais\""));
        QVERIFY(pos("Blocos d'Água \"Especiais\"") < pos("Bloco \"Estrutural\" 14"));
        QVERIFY(pos("Bloco \"Estrutural\" 14") < pos("Bloco d'Ângulo"));
        QVERIFY(!x.join('|').contains("não marcado"));
        // Codes, weight, prices in the left, middle and right columns.
        for (const char* s :
             {"ORA", "13", "100,00", "104,00", "108,10", "ERN", "50", "1.234,50", "1.283,88", "1.334,55"})
            QVERIFY2(x.contains(QString::fromUtf8(s)), s);
        QCOMPARE(Esquerda(d, 0, "100,00"), Coluna[0]);
        QCOMPARE(Esquerda(d, 0, "104,00"), Coluna[1]);
        QCOMPARE(Esquerda(d, 0, "108,10"), Coluna[2]);
        QCOMPARE(Esquerda(d, 0, "No Pedido"), 4788.0);
        QCOMPARE(Esquerda(d, 0, "30/60/90 dias"), 4788.0 + 2 * 1680);
        // The empty markup prints the code of 000; the empty price, empty cells.
        QVERIFY(x.contains("OOO"));
        const int angulo = pos("Bloco d'Ângulo");
        // The empty weight and the three empty prices leave no text items, so the code is followed
        // at once by the page footer. This works because the product is the last one on the page.
        QCOMPARE(x.mid(angulo + 1), (QStringList{"OOO", "Página 1"}));
        // The tax note of the blocks' first product; none for the cement line.
        QCOMPARE(x.filter("Incluir"), QStringList{"Incluir 2,5% sobre os produtos desta linha"});
        // Contents: each line once, each product under its line.
        const QList<comum::NoIndice> indice = d.indice();
        QCOMPARE(indice.size(), 2);
        QCOMPARE(indice[0].titulo, "Cimentos");
        QCOMPARE(indice[0].filhos.size(), 1);
        QCOMPARE(indice[0].filhos[0].titulo, "Cimento CP-II");
        QCOMPARE(indice[1].titulo, "Blocos d'Água \"Especiais\"");
        QCOMPARE(indice[1].filhos.size(), 2);
        QCOMPARE(indice[1].filhos[0].titulo, "Bloco \"Estrutural\" 14");
    }

    void notaDoPrimeiroProduto_data() {
        QTest::addColumn<QVariant>("imposto");
        QTest::addColumn<QString>("nota");
        QTest::newRow("2,5") << QVariant(2.5) << "Incluir 2,5% sobre os produtos desta linha";
        QTest::newRow("zero") << QVariant(0.0) << "";
        QTest::newRow("empty") << QVariant() << "";
    }
    void notaDoPrimeiroProduto() {
        QFETCH(QVariant, imposto);
        QFETCH(QString, nota);
        Base t;
        const qint64 l = t.linha("Tubos", false);
        t.produto(l, "A primeiro", Preco(10), 0.0, 1.0, imposto);
        // The second product has a different tax, so a note taken from it, even when the first has
        // none, would show up as 7%.
        t.produto(l, "B segundo", Preco(10), 0.0, 1.0, 7.0);
        rtabprec r(*t.b, {});
        const QStringList x = t.gera(r).textos(0);
        QVERIFY(!x.contains("Incluir 7% sobre os produtos desta linha"));
        if (!nota.isEmpty())
            QVERIFY(x.contains(nota));
        else
            QVERIFY(!x.join('|').contains("Incluir"));
    }

    // Which columns a run fills, and where, for the terms defined.
    void colunasNaPagina_data() {
        QTest::addColumn<QStringList>("dias");
        QTest::addColumn<QStringList>("rotulos"); // left, middle, right; empty: column empty
        QTest::addColumn<QStringList>("precos");
        const QString v;
        QTest::newRow("only the second term: the middle")
            << QStringList{v, v, v, v, "30", v, v, v, v, v, v, v} << QStringList{v, "30 dias", v}
            << QStringList{v, "104,00", v};
        QTest::newRow("first and third: the sides")
            << QStringList{"30", v, v, v, v, v, v, v, "30", "60", "90", v} << QStringList{"30 dias", v, "30/60/90 dias"}
            << QStringList{"104,00", v, "108,10"};
        QTest::newRow("none: no column") << QStringList{v, v, v, v, v, v, v, v, v, v, v, v} << QStringList{v, v, v}
                                         << QStringList{v, v, v};
    }
    void colunasNaPagina() {
        QFETCH(QStringList, dias);
        QFETCH(QStringList, rotulos);
        QFETCH(QStringList, precos);
        Base t;
        t.termos("4", {false, false, false}, dias);
        t.produto(t.linha("Tubos", false), "Tubo", Preco(100));
        rtabprec r(*t.b, {});
        const comum::Documento d = t.gera(r);
        QVERIFY2(!r.falhou(), qPrintable(r.erro()));
        int cheias = 0;
        for (int i = 0; i < 3; ++i) {
            // An empty column is not looked up here; the count of texts at the end of the test
            // shows that nothing was printed in it.
            if (rotulos[i].isEmpty()) continue;
            ++cheias;
            QCOMPARE(Esquerda(d, 0, rotulos[i]), 4788.0 + 1680 * i);
            QCOMPARE(Esquerda(d, 0, precos[i]), Coluna[i]);
        }
        QCOMPARE(r.termos().mostrados, cheias);
        const QStringList x = d.textos(0);
        // The search compares whole texts, so the line name "Tubos" does not match. After the name
        // come the code, the weight, the prices and the footer; taking 3 off skips the first
        // three, so with one term 2 texts remain.
        const int tubo = x.lastIndexOf("Tubo");
        // Name, code, weight, then exactly the filled prices.
        QCOMPARE(x.size() - tubo - 3, cheias + 1); // + "Página 1"
    }

    // A line running over a page break starts the new page with its name and the price headings,
    // and is listed once in the contents; the rate's code is on every page.
    void segundaPagina() {
        Base t;
        t.termos("2,5", {true, false, false}, {"", "", "", "", "30", "", "", "", "30", "60", "90", ""});
        const qint64 l = t.linha("Lajes", false);
        // The names are padded to two digits so that sorting by name keeps them in number order.
        for (int i = 0; i < 70; ++i)
            t.produto(l, QStringLiteral("Laje %1").arg(i, 2, 10, QLatin1Char('0')), Preco(10 + i));
        rtabprec r(*t.b, {});
        const comum::Documento d = t.gera(r);
        QVERIFY2(!r.falhou(), qPrintable(r.erro()));
        QVERIFY(d.paginas() >= 2);
        for (int p = 0; p < d.paginas(); ++p) {
            const QStringList x = d.textos(p);
            for (const QString& s :
                 {QStringLiteral("Lajes"), QStringLiteral("No Pedido"), QStringLiteral("30 dias"),
                  QStringLiteral("30/60/90 dias"), QStringLiteral("E,A"), QStringLiteral("Página %1").arg(p + 1)})
                QVERIFY2(x.contains(s), qPrintable(QStringLiteral("page %1: %2").arg(p + 1).arg(s)));
        }
        const QList<comum::NoIndice> indice = d.indice();
        QCOMPARE(indice.size(), 1);
        QCOMPARE(indice[0].filhos.size(), 70);
        QVERIFY(indice[0].filhos.last().pagina >= 1);
    }

    // The terms are read afresh at each page start: a change saved while the table is laid out shows
    // from the next page on.
    void termosLidosEmCadaPagina() {
        struct Tabela : rtabprec {
            using rtabprec::rtabprec;
            comum::BancoDados* b = nullptr;
            void PageStart() override {
                // The change has to come before the base PageStart, which reads the terms; done
                // after it, page two would still show the old ones. Without its down payment the
                // first term has no content left, so only two terms remain.
                if (paginaAtual() == 2) b->executa("UPDATE FormaPagamento SET TaxaJuro = '0', Entrada01 = 0");
                rtabprec::PageStart();
            }
        };
        Base t;
        const qint64 l = t.linha("Lajes", false);
        for (int i = 0; i < 70; ++i)
            t.produto(l, QStringLiteral("Laje %1").arg(i, 2, 10, QLatin1Char('0')), Preco(100));
        Tabela r(*t.b, {});
        // The inherited constructor does not set this pointer, so it must be filled in before gera
        // reaches page two.
        r.b = t.b.get();
        const comum::Documento d = t.gera(r);
        QVERIFY2(!r.falhou(), qPrintable(r.erro()));
        const QStringList um = d.textos(0), dois = d.textos(1);
        // Page one still carries the old terms: "N" is the code of rate 4, and "104,00" is 100 at
        // 30 days.
        QVERIFY(um.contains("No Pedido") && um.contains("N") && um.contains("104,00"));
        // Page two: two terms left, at the sides, rate 0, every price the cash price.
        QVERIFY(dois.contains("O"));
        QVERIFY(!dois.contains("104,00"));
        // With rate 0 the coefficient is 1, so the 30-day price is again 100,00, now in the left
        // column because two terms use the sides.
        QCOMPARE(Esquerda(d, 1, "100,00"), Coluna[0]);
        QCOMPARE(r.termos().mostrados, 2);
        // The column headings of the line running on name page two's terms, over their prices.
        QVERIFY(!dois.contains("No Pedido"));
        QCOMPARE(Esquerda(d, 1, "30 dias"), 4788.0);
        QCOMPARE(Esquerda(d, 1, "30/60/90 dias"), 4788.0 + 2 * 1680);
        QVERIFY(dois.contains("Lajes"));
    }

    // A stored rate that is no number stops the run through the engine's error path.
    void taxaInvalidaParaORelatorio() {
        Base t;
        t.termos("abc", {true, false, false}, {"", "", "", "", "30", "", "", "", "", "", "", ""});
        t.produto(t.linha("Tubos", false), "Tubo", Preco(100));
        QStringList erros;
        // The handler is set for the class, not for one report, and it keeps a reference to the
        // local list.
        comum::Relatorio::defineTratadorDeErro([&](const QString& rotina, const QString& descricao, int numero) {
            erros << QStringLiteral("%1|%2|%3").arg(rotina, descricao).arg(numero);
        });
        rtabprec r(*t.b, {});
        t.gera(r);
        // Cleared before the first check, since a failing check returns at once and would leave
        // the handler pointing at a list that no longer exists.
        comum::Relatorio::defineTratadorDeErro({});
        QVERIFY(r.falhou());
        // Exactly one entry shows that the run stopped at the first page start instead of
        // reporting the same rate again.
        QCOMPARE(erros.size(), 1);
        QVERIFY2(erros[0].startsWith("Tabela de Venda - PageStart|Tipo incompatível"), qPrintable(erros[0]));
        QVERIFY(erros[0].contains("\"abc\""));
        QVERIFY(erros[0].endsWith("|13"));
    }

    // A value stored as text that is no number stops the run too, naming its column.
    void colunaQueNaoENumero_data() {
        QTest::addColumn<QString>("coluna");
        QTest::newRow("markup") << "Lucro";
        QTest::newRow("tax") << "Imposto";
        QTest::newRow("price") << "PrecoRezovEemImposto";
    }
    void colunaQueNaoENumero() {
        QFETCH(QString, coluna);
        Base t;
        // The row goes in with valid values and has one column overwritten afterwards, so no other
        // column can be the cause of the stop.
        t.produto(t.linha("Tubos", false), "Tubo", Preco(100));
        // The column is named from the table only, never from input.
        t.b->executa(QStringLiteral("UPDATE Produtos SET %1 = 'muito' WHERE NomeProduto = 'Tubo'").arg(coluna));
        rtabprec r(*t.b, {});
        t.gera(r);
        QVERIFY(r.falhou());
        QVERIFY2(r.erro().contains(coluna), qPrintable(r.erro()));
    }
};

QTEST_MAIN(TstRtabprec)
#include "tst_rtabprec.moc"
