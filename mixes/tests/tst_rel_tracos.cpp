// The reports of all mixes and of the mixes in use, on three mix names with several variants:
// group headers, contents entries, blocks in mass and volume mode, status and strength texts, empty
// cells and prices, only in-use rows in the second report, and the paper orientation put back once
// the preview closes.
#include "core/BancoDados.h"
#include "core/Estado.h"
#include "core/Programa.h"
#include "core/VB.h"
#include "reports/Fonte.h"
#include "reports/OrientacaoPapel.h"
#include "reports/RelTracos.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "testing/Modais.h"
#include "ui/ImpTraco.h"
#include "ui/Visualiza.h"
#include "ui/VisualizaVisor.h"
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <limits>

using namespace tracos;

namespace {

// Runs a query with a single placeholder and binds `nome` to it, so a name holding quotes needs no
// escaping. A null or non-numeric value becomes 0 without any failure here; a misspelled name in a
// caller therefore shows up later, in the rows built from the code.
qint64 Codigo(comum::BancoDados& b, const char* sql, const QString& nome) {
    return b.valor(QString::fromLatin1(sql), {nome}).toLongLong();
}

// A Deviro row of the given columns (the names are the test's own, every value bound).
void Linha(comum::BancoDados& b, const QVariantMap& colunas) {
    // The three lists grow together in one pass, so the nth placeholder belongs to the nth column
    // and the nth value. For Agua and Dosagem the statement reads INSERT INTO Deviro
    // (Agua,Dosagem) VALUES (?,?). Only the column names go into the SQL text itself, so they must
    // be plain identifiers.
    QStringList nomes, marcas;
    QVariantList valores;
    for (auto it = colunas.begin(); it != colunas.end(); ++it) {
        nomes << it.key();
        marcas << QStringLiteral("?");
        valores << it.value();
    }
    b.executa(QStringLiteral("INSERT INTO Deviro (%1) VALUES (%2)").arg(nomes.join(u','), marcas.join(u',')), valores);
}

// Three mix names: one variant by mass with an additive, three variants (by volume, by mass without
// prices, an unknown mode with codes outside their lists and an empty status), and a name with an
// apostrophe and a backslash in volume mode.
void Fixture(comum::BancoDados& b) {
    // Order matters: the unit's code is needed to insert Plastificante, and Plastificante must be
    // there before its own code is read below. Cimento 32, Pedra 1 and the unit litro are not
    // inserted here, so the database handed in has to hold them already.
    const qint64 litro = Codigo(b, "SELECT CodigoUnidade FROM Unidades WHERE NomeUnidade = ?", "litro");
    b.executa(QStringLiteral("INSERT INTO Produtos (NomeProduto, CodigoLinha, Unidade) VALUES (?, 5, ?)"),
              {QStringLiteral("Plastificante"), litro});
    const qint64 cimento = Codigo(b, "SELECT CodigoProduto FROM Produtos WHERE NomeProduto = ?", "Cimento 32");
    const qint64 pedra1 = Codigo(b, "SELECT CodigoProduto FROM Produtos WHERE NomeProduto = ?", "Pedra 1");
    const qint64 aditivo = Codigo(b, "SELECT CodigoProduto FROM Produtos WHERE NomeProduto = ?", "Plastificante");
    // Values common to the five mixes. Prices are stored in ten-thousandths: 2500000 is expected
    // as 250,00 and 2625000 as 262,50. Fator is bound as a string, and its 60 comes back as the
    // slump in millimetres.
    const QVariantMap base{{"Fator", "60"},
                           {"Umidade", 5},
                           {"EspeCim", 3.10},
                           {"AparCim", 1.43},
                           {"EspeMiu", 2.61},
                           {"AparMiu", 1.20},
                           {"EspeGra", 2.72},
                           {"AparGra", 1.38},
                           {"TracoCimentoCod", cimento},
                           {"TracoGraudoCod1", pedra1},
                           {"Agua", 180.0},
                           {"MaodeObra", 2.0},
                           {"Peso", 2350.5},
                           {"Perda", 5.0},
                           {"PrecoCustoSemPerda", 2500000},
                           {"PrecoCustoComPerda", 2625000},
                           {"DataDuvavoza", "2009-08-01"},
                           {"DataCotacao", "2009-08-15"}};
    // Starts from a copy of `base`, then lets the row's own columns replace entries of the same
    // name. Passing an empty QVariant is thus different from leaving a column out: Perda given as
    // QVariant() is written as null, while an unnamed Perda keeps 5.0. A column in neither map
    // stays out of the INSERT altogether.
    const auto linha = [&](const QVariantMap& proprias) {
        QVariantMap c = base;
        for (auto it = proprias.begin(); it != proprias.end(); ++it)
            c.insert(it.key(), it.value());
        Linha(b, c);
    };
    // Mass mode (0) and in use (-1). Strength 10 is the special case: the report is expected to
    // print "xx" in place of the number, whereas 11 in a later row prints as 11. The zero coarse
    // sand is there for the empty cell.
    linha({{"NomeTraco", "C15 Bloco"},
           {"TracoVariante", 1},
           {"Plantao", -1},
           {"Volumetrico", 0},
           {"Resistencia", 10.0},
           {"Dosagem", 0},
           {"Textura", 1},
           {"Destino", 0},
           {"TracoCimento", 50.0},
           {"TracoAreiaFina", 100.0},
           {"TracoAreiaGrossa", 0.0},
           {"TracoGraudoQde1", 120.0},
           {"TracoAditivoCod1", aditivo},
           {"TracoAditivoQde1", 0.5}});
    // Not in use, so this variant must be missing from the second report. Its additive sits in the
    // second slot with quantity 0 while the first slot is unset, which should give the unit
    // without a figure.
    linha({{"NomeTraco", "C20"},
           {"TracoVariante", 1},
           {"Plantao", 0},
           {"Volumetrico", 1},
           {"Resistencia", 20.0},
           {"Dosagem", 1},
           {"Textura", 0},
           {"Destino", 3},
           {"TracoCimento", 35.0},
           {"TracoAreiaFina", 70.0},
           {"TracoAreiaGrossa", 20.0},
           {"TracoGraudoQde1", 90.0},
           {"TracoAditivoCod2", aditivo},
           {"TracoAditivoQde2", 0.0}});
    // The only C20 variant in use, so it alone keeps that name in the second report. The three
    // nulls replace values from `base`; their lines are expected to keep the label and show no
    // number.
    linha({{"NomeTraco", "C20"},
           {"TracoVariante", 7},
           {"Plantao", -1},
           {"Volumetrico", 0},
           {"Resistencia", 11.0},
           {"Dosagem", 2},
           {"Textura", 2},
           {"Destino", 1},
           {"TracoCimento", 40.0},
           {"TracoAreiaFina", 90.0},
           {"TracoGraudoQde1", 110.0},
           {"Perda", QVariant()},
           {"PrecoCustoSemPerda", QVariant()},
           {"PrecoCustoComPerda", QVariant()}});
    // Variant 123 is expected as "23", its last two digits. A null Plantao has to count as
    // inactive, just like 0. Mode 3 and the codes 9, 7 and 9 lie outside the lists, and strength
    // 30 still prints normally.
    linha({{"NomeTraco", "C20"},
           {"TracoVariante", 123},
           {"Plantao", QVariant()},
           {"Volumetrico", 3},
           {"Resistencia", 30.0},
           {"Dosagem", 9},
           {"Textura", 7},
           {"Destino", 9},
           {"TracoCimento", 45.0}});
    // Mode 2 is expected under the volume heading, as mode 1 is. The backslash in the name matters
    // because contents entries use that character to separate levels: there it must appear as a
    // slash, while headers and block titles keep it.
    linha({{"NomeTraco", "C25 D'Água\\B"},
           {"TracoVariante", 2},
           {"Plantao", -1},
           {"Volumetrico", 2},
           {"Resistencia", 25.0},
           {"Dosagem", 1},
           {"Textura", 1},
           {"Destino", 2},
           {"TracoCimento", 36.0},
           {"TracoAreiaFina", 80.0},
           {"TracoGraudoQde1", 100.0}});
}

// Joins the pages in order into one list, so page limits are lost. Checks that depend on where a
// page ends go through the document's own pages instead, as `Bloco` does.
QStringList Textos(const comum::Documento& d) {
    QStringList t;
    for (int p = 0; p < d.paginas(); ++p)
        t << d.textos(p);
    return t;
}

QStringList Marcadores(const comum::Documento& d) {
    QStringList m;
    for (const comum::Marcador& x : d.marcadores())
        m << x.texto;
    return m;
}

// The texts of `todos` that start with one of `inicios`, in order.
QStringList Comecam(const QStringList& todos, const QStringList& inicios) {
    // Keeps document order and duplicates, so a line printed once too often makes a comparison
    // with an expected list fail.
    QStringList r;
    for (const QString& t : todos)
        for (const QString& i : inicios)
            if (t.startsWith(i)) {
                r << t;
                // Without this, a text matching two of the starts would be listed twice.
                break;
            }
    return r;
}

// The block of the mix titled `titulo`: its texts up to the next block title or the page's end.
QStringList Bloco(const comum::Documento& d, const QString& titulo, const QStringList& titulos) {
    // Looks on one page at a time and takes the first page that holds the title; a block running
    // on to another page would be returned only up to the footer. Group headers such as "C20 -
    // Variante" do not end a block unless they are listed in `titulos`. The title is element 0 of
    // the result, and a title not found gives an empty list.
    for (int p = 0; p < d.paginas(); ++p) {
        const QStringList t = d.textos(p);
        const qsizetype i = t.indexOf(titulo);
        if (i < 0) continue;
        // Begins after the title, which is itself in `titulos`; starting at i would stop at once
        // and return nothing.
        qsizetype fim = i + 1;
        while (fim < t.size() && !titulos.contains(t[fim]) && !t[fim].startsWith(QLatin1String("Página ")))
            ++fim;
        return t.mid(i, fim - i);
    }
    return {};
}

// The texts must be adjacent, not merely in order. An empty cell leaves no entry between its
// neighbours, so a name followed directly by the same name shows that the cell between them
// printed nothing.
bool TemSequencia(const QStringList& t, const QStringList& seq) {
    for (qsizetype i = 0; i + seq.size() <= t.size(); ++i)
        if (t.mid(i, seq.size()) == seq) return true;
    return false;
}

// Where a one-line text item puts its letters: across by its alignment, down over the letters'
// height from a top-aligned box (the whole box otherwise).
QRectF Tinta(const comum::Item& it) {
    // A text 40 wide in a box 100 wide starts 30 from the left edge when centred and 60 from it
    // when right-aligned. Using the letters instead of the box lets two boxes overlap as long as
    // their words do not.
    const double largura = comum::LarguraTexto(it.fonte, it.texto);
    double x = it.caixa.left();
    if (it.alinhamento == comum::Alinhamento::Centro) x += (it.caixa.width() - largura) / 2;
    if (it.alinhamento == comum::Alinhamento::Direita) x = it.caixa.right() - largura;
    // Only 0.8 of a line counts for top-aligned text, capped at the box height, so a neighbour
    // reaching into the blank strip below the letters is not reported as an overlap.
    const double altura = it.vertical == comum::AlinhamentoVertical::Topo
                              ? std::min(it.caixa.height(), 0.8 * comum::AlturaLinha(it.fonte))
                              : it.caixa.height();
    return {x, it.caixa.top(), largura, altura};
}

// Every text of every page whole inside its box, and no two texts drawn over each other.
void NadaCortadoNemSobreposto(const comum::Documento& d) {
    // The QVERIFY2 macros leave only this function when they fail, so a caller that must stop too
    // has to ask QTest::currentTestFailed() afterwards.
    for (int p = 0; p < d.paginas(); ++p) {
        QList<comum::Item> textos;
        // Wrapping texts are left out because their width on a single line says nothing about
        // whether they fit; empty ones draw nothing.
        for (const comum::Item& it : d.pagina(p).itens)
            if (it.tipo == comum::TipoItem::Texto && !it.texto.isEmpty() && !it.quebraLinhas) textos << it;
        for (qsizetype i = 0; i < textos.size(); ++i) {
            const comum::Item& a = textos[i];
            QVERIFY2(comum::LarguraTexto(a.fonte, a.texto) <= a.caixa.width(),
                     qPrintable(QStringLiteral("page %1, cut: %2").arg(p + 1).arg(a.texto)));
            // Starting at i + 1 compares each pair once and no text with itself: three texts give
            // 0-1, 0-2 and 1-2. Rectangles that merely share an edge do not intersect for QRectF,
            // so cells set side by side pass.
            for (qsizetype j = i + 1; j < textos.size(); ++j)
                QVERIFY2(!Tinta(a).intersects(Tinta(textos[j])),
                         qPrintable(QStringLiteral("page %1: %2 over %3").arg(p + 1).arg(a.texto, textos[j].texto)));
        }
    }
}

// Looks at the first page only; a picture that appeared just on a later page would count as none.
bool TemFigura(const comum::Documento& d) {
    for (const auto& it : d.pagina(0).itens)
        if (it.tipo == comum::TipoItem::Figura) return true;
    return false;
}

// What strength 10 prints, against `Forca`, which gives the line for a strength shown as a number.
const QString Xx = QStringLiteral("Resistência Característica de Cálculo xx MPa.");
QString Forca(int n) {
    return QStringLiteral("Resistência Característica de Cálculo %1 MPa.").arg(n);
}
const QString EmUso = QStringLiteral("Traço em Uso");
const QString Inativo = QStringLiteral("Traço Inativo");
const QString Massa = QStringLiteral("Dosagem em Proporções em Massa");
const QString Volume = QStringLiteral("Dosagem em Proporções em Volume");

} // namespace

// Qt Test runs the private slots as tests and feeds each one from the slot of the same name ending
// in _data, if there is one. Each test that needs a database opens its own data folder and fills
// it with `Fixture`, so no rows pass between tests. The printer orientation and `estado()` outlive
// a test, which is why `init` and `cleanup` reset them around every test and data row.
class TstRelTracos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Expected texts carry decimal commas and Portuguese day and month names, so the default
    // locale is fixed here and not taken from the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    // Portrait is the starting point because a landscape printer raises a question, and the tests
    // other than `orientacao` queue no answer for one.
    void init() { comum::DefineOrientacaoDaImpressora(comum::Orientacao::Retrato); }
    void cleanup() { estado().Reinicia(); }

    void documentos_data() {
        QTest::addColumn<int>("numero");
        QTest::addColumn<bool>("comLogo");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("grupos");
        QTest::addColumn<QStringList>("blocos");
        QTest::addColumn<QStringList>("marcadores");
        QTest::addColumn<QStringList>("usos");
        QTest::addColumn<QStringList>("dosagens");
        QTest::addColumn<QStringList>("forcas");
        QTest::addColumn<QStringList>("precos");
        // Three names and five variants give eight contents entries, each name followed by its
        // variants. The status, heading and strength lists hold one item per block and the price
        // list two, all in block order, so the third pair of prices is the blank one of C20 - 07.
        QTest::newRow("rtracos: every variant, name and variant entries")
            << 1 << true << "Traços de Concreto - Todos"
            << "Deviro de Concreto - Todos"
            << QStringList{"C15 Bloco - Variante", "C20 - Variante", "C25 D'Água\\B - Variante"}
            << QStringList{"C15 Bloco - 01", "C20 - 01", "C20 - 07", "C20 - 23", "C25 D'Água\\B - 02"}
            << QStringList{"C15 Bloco", "C15 Bloco\\01", "C20",          "C20\\01",
                           "C20\\07",   "C20\\23",       "C25 D'Água/B", "C25 D'Água/B\\02"}
            << QStringList{EmUso, Inativo, EmUso, Inativo, EmUso} << QStringList{Massa, Volume, Massa, Massa, Volume}
            << QStringList{Xx, Forca(20), Forca(11), Forca(30), Forca(25)}
            << QStringList{"Preço do m3 sem perdas = 250,00", "Preço do m3 com perdas = 262,50",
                           "Preço do m3 sem perdas = 250,00", "Preço do m3 com perdas = 262,50",
                           "Preço do m3 sem perdas = ",       "Preço do m3 com perdas = ",
                           "Preço do m3 sem perdas = 250,00", "Preço do m3 com perdas = 262,50",
                           "Preço do m3 sem perdas = 250,00", "Preço do m3 com perdas = 262,50"};
        // Contents entries here hold the name alone, with no variant level below it. Of the five
        // rows only the three with Plantao -1 remain, so C20 goes straight to variant 07 and its
        // blank prices.
        QTest::newRow("tracouso: the variants in use, one entry each")
            << 2 << false << "Traços de Concreto - Em Uso"
            << "Deviro de Concreto - Em Uso"
            << QStringList{"C15 Bloco - Variante", "C20 - Variante", "C25 D'Água\\B - Variante"}
            << QStringList{"C15 Bloco - 01", "C20 - 07", "C25 D'Água\\B - 02"}
            << QStringList{"C15 Bloco", "C20", "C25 D'Água/B"} << QStringList{EmUso, EmUso, EmUso}
            << QStringList{Massa, Massa, Volume} << QStringList{Xx, Forca(11), Forca(25)}
            << QStringList{"Preço do m3 sem perdas = 250,00", "Preço do m3 com perdas = 262,50",
                           "Preço do m3 sem perdas = ",       "Preço do m3 com perdas = ",
                           "Preço do m3 sem perdas = 250,00", "Preço do m3 com perdas = 262,50"};
    }
    void documentos() {
        QFETCH(int, numero);
        QFETCH(bool, comLogo);
        QFETCH(QString, titulo);
        QFETCH(QString, caption);
        QFETCH(QStringList, grupos);
        QFETCH(QStringList, blocos);
        QFETCH(QStringList, marcadores);
        QFETCH(QStringList, usos);
        QFETCH(QStringList, dosagens);
        QFETCH(QStringList, forcas);
        QFETCH(QStringList, precos);
        // Declared first and therefore destroyed last: the substitutes stay in place until the
        // database and the report are gone.
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        QTemporaryDir pasta;
        const QString logo = pasta.filePath("logo.png");
        QImage figura(40, 20, QImage::Format_RGB32);
        figura.fill(Qt::blue);
        QVERIFY(figura.save(logo));
        // Without a logo: a file that is no picture leaves the box empty.
        const QString naoFigura = pasta.filePath("logo.bmp");
        QFile texto(naoFigura);
        QVERIFY(texto.open(QIODevice::WriteOnly));
        texto.write("not a picture");
        // Closing flushes the text to disk; the report opens the file by its path and might
        // otherwise find it empty.
        texto.close();

        auto r = RelatoriosTracos(*b, comLogo ? logo : naoFigura)(numero);
        QVERIFY(r);
        const comum::Documento d = r->gera();
        r->fecha();
        QVERIFY2(!r->falhou(), qPrintable(r->erro()));
        QVERIFY(falsos.mensagens.mostradas.isEmpty());
        QCOMPARE(d.titulo(), caption);
        // Upright A4 follows from the portrait printer set in `init`. The next check wants the
        // margins and the print width to fill the sheet exactly.
        QCOMPARE(d.tamanho(), QSizeF(comum::LarguraA4, comum::AlturaA4));
        QCOMPARE(r->pagina().margemEsquerda + r->pagina().larguraImpressao + r->pagina().margemDireita,
                 comum::LarguraA4);
        QCOMPARE(TemFigura(d), comLogo);
        for (int p = 0; p < d.paginas(); ++p) {
            const QStringList t = d.textos(p);
            // value() returns an empty string when a page has too few texts, so a blank page fails
            // this comparison before last() is reached, which must not be called on an empty list.
            // The expected date is fixed, so the next check holds only while the program's clock
            // stands on that day.
            QCOMPARE(t.value(0), titulo);
            QCOMPARE(t.value(1), QStringLiteral("Impresso: segunda-feira, 31 de agosto de 2009"));
            QCOMPARE(t.last(), QStringLiteral("Página %1").arg(p + 1));
        }
        const QStringList t = Textos(d);
        QStringList vistos;
        for (const QString& x : t)
            if (x.endsWith(QLatin1String(" - Variante"))) vistos << x;
        QCOMPARE(vistos, grupos);
        QStringList titulos;
        for (const QString& x : t)
            if (blocos.contains(x)) titulos << x;
        QCOMPARE(titulos, blocos);
        QCOMPARE(Marcadores(d), marcadores);
        // Each entry leads to the page of its group header or block.
        for (const comum::Marcador& m : d.marcadores()) {
            // "C20\07" becomes "C20 - 07" and must match a block title; the single level "C20"
            // becomes "C20 - ", which the group header also satisfies.
            const QStringList niveis = m.texto.split(u'\\');
            const QString procura = niveis.size() == 2 ? niveis[0] + QStringLiteral(" - ") + niveis[1] : niveis[0] + " - ";
            bool achou = false;
            // Page texts keep the backslash of "C25 D'Água\B" while the entry has a slash, so both
            // are brought to the slash form first. The loop takes copies because replace() changes
            // the string in place.
            for (QString x : d.textos(m.pagina))
                achou = achou || x.replace(u'\\', u'/').startsWith(procura);
            QVERIFY2(achou, qPrintable(QStringLiteral("%1 on page %2").arg(m.texto).arg(m.pagina + 1)));
        }
        QCOMPARE(Comecam(t, {EmUso, Inativo}), usos);
        QCOMPARE(Comecam(t, {"Dosagem em Proporções"}), dosagens);
        QCOMPARE(Comecam(t, {"Resistência Característica"}), forcas);
        QCOMPARE(Comecam(t, {"Preço do m3"}), precos);
        // Checks that the run left its query text in the shared state; `cleanup` resets that state
        // after each row so that an earlier report's text does not answer for this one.
        QVERIFY(!estado().TextoSQL.isEmpty());
    }

    // Inside the blocks: cells by mode, empty cells for zero quantities, an additive's unit alone,
    // labour and water always, densities, and codes outside their lists as empty lines.
    void celulasDosBlocos() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        rtracos r(*b, {});
        const comum::Documento d = r.gera();
        QVERIFY2(!r.falhou(), qPrintable(r.erro()));
        // All five titles are needed, since `Bloco` ends a block where it meets another title from
        // this list.
        const QStringList titulos{"C15 Bloco - 01", "C20 - 01", "C20 - 07", "C20 - 23", "C25 D'Água\\B - 02"};

        const QStringList massa = Bloco(d, "C15 Bloco - 01", titulos);
        QVERIFY2(TemSequencia(massa, {"Duvavoza:", "01-08-2009", "Cotação:", "15-08-2009"}),
                 qPrintable(massa.join('|')));
        // A table row reads name, cell, name, cell. The sequence stops at the second name, so it
        // fixes the first quantity exactly and leaves the second one open.
        QVERIFY(TemSequencia(massa, {"Cimento 32", "50,0 kg", "Cimento 32"}));
        QVERIFY(TemSequencia(massa, {"Areia Fina", "100,0 kg", "Areia Fina"}));
        QVERIFY(TemSequencia(massa, {"Areia Grossa", "Areia Grossa"})); // 0 kg: both cells empty
        QVERIFY(TemSequencia(massa, {"Pedra 1", "120,0 kg", "Pedra 1"}));
        QVERIFY(TemSequencia(massa, {"Plastificante", "0,5 litro", "Plastificante"}));
        QVERIFY(massa.contains("Diâmetro Máximo do Agregado Graúdo 19 mm."));
        QVERIFY(massa.contains("Umidade do Agregado Miúdo 5%"));
        QVERIFY(massa.contains("Abatimento do Concreto (Slump) 60 mm."));
        // This line and the two after it come from Textura 1, Dosagem 0 and Destino 0. Code 0 is
        // thus a real choice with its own text, not a missing value.
        QVERIFY(massa.contains("Agregado Graúdo Britado Cúbico"));
        QVERIFY(massa.contains("Medição em Massa, com controle rigoroso de umidade"));
        QVERIFY(massa.contains("Concreto para estruturas correntes"));
        QVERIFY(massa.contains("Peso do metro cúbico = 2350,5 kg/m3"));
        QVERIFY(massa.contains("Porcentagem de perdas e sobras = 5 %"));
        QVERIFY(TemSequencia(massa, {"Cimento", "3,10", "1,43"}));
        QVERIFY(TemSequencia(massa, {"Agreg. Miúdo", "2,61", "1,20"}));
        QVERIFY(TemSequencia(massa, {"Agreg. Graúdo", "2,72", "1,38"}));
        // Index 0 is the block title, so a found row lies above 0 and a missing one gives -1. The
        // two labour cells are at +1 and +3, with the repeated name between them at +2.
        const qsizetype labor = massa.indexOf("Mão-de-Obra");
        QVERIFY(labor > 0);
        QVERIFY(massa.value(labor + 1).endsWith(" hh"));
        QVERIFY(massa.value(labor + 3).endsWith(" hh"));
        // The ratios are calculated, so only the presence of exactly one line of each kind is
        // checked, not its figure.
        QVERIFY(Comecam(massa, {"Traço em proporções em massa  1:"}).size() == 1);
        QVERIFY(Comecam(massa, {"Relação agregado/cimento 1:"}).size() == 1);

        const QStringList volume = Bloco(d, "C20 - 01", titulos);
        QVERIFY2(TemSequencia(volume, {"Cimento 32", "35,0 litros", "Cimento 32"}), qPrintable(volume.join('|')));
        QVERIFY(TemSequencia(volume, {"Areia Grossa", "20,0 litros", "Areia Grossa"}));
        // Both cells keep the unit, unlike the zero sand of the mass block, whose name is followed
        // directly by its repetition.
        QVERIFY(TemSequencia(volume, {"Plastificante", "litro", "Plastificante", "litro"})); // quantity 0
        QVERIFY(volume.contains("Medição em Volume, com controle rigoroso de umidade"));
        QVERIFY(volume.contains("Agregado Graúdo bem arredondado"));
        QVERIFY(volume.contains("Para uso de concreto bombeado"));

        // Mode 3 heads as mass but names no stored form, so no quantity is read: empty cells, never
        // the previous block's figures; shape, measurement and use codes outside their lists print
        // nothing either.
        const QStringList fora = Bloco(d, "C20 - 23", titulos);
        // This row does store 45.0 for cement, and the block before it has 40.0; either figure
        // appearing here would separate the two names and fail the check.
        QVERIFY2(TemSequencia(fora, {"Cimento 32", "Cimento 32", "Areia Fina", "Areia Fina"}),
                 qPrintable(fora.join('|')));
        for (const QString& x : fora) {
            QVERIFY2(!x.startsWith(QLatin1String("Agregado Graúdo")), qPrintable(x));
            QVERIFY2(!x.startsWith(QLatin1String("Medição")), qPrintable(x));
            QVERIFY2(!x.startsWith(QLatin1String("Concreto")) && !x.startsWith(QLatin1String("Para uso")),
                     qPrintable(x));
        }
        QVERIFY(fora.contains("Porcentagem de perdas e sobras = 5 %"));
        // Two spaces before the percent sign: the null loss leaves nothing between the space after
        // "=" and the one before "%".
        QVERIFY(Bloco(d, "C20 - 07", titulos).contains("Porcentagem de perdas e sobras =  %"));
    }

    // The quantity cells of the component table.
    void celulas_data() {
        // The row number decides the rule. Rows 0 to 4 take kg or litros from the mode and stay
        // empty unless the value is positive and finite; 5 and 6 use the product's own unit; 7 is
        // labour in hh with two decimals; 8 and 9 are water, in litros even when the mode is mass.
        QTest::addColumn<int>("linha");
        QTest::addColumn<double>("valor");
        QTest::addColumn<bool>("porVolume");
        QTest::addColumn<QString>("esperado");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("cement by mass") << 0 << 320.04 << false << "320,0 kg";
        // 12.25 lies exactly halfway in binary, so this row fixes the rounding as away from zero:
        // 12,3 and not 12,2. The additive of 1.25 giving 1,3 does the same.
        QTest::newRow("gravel by volume") << 4 << 12.25 << true << "12,3 litros";
        QTest::newRow("zero sand: empty") << 1 << 0.0 << false << "";
        QTest::newRow("negative gravel: empty") << 3 << -2.0 << true << "";
        QTest::newRow("infinite cement: empty") << 0 << inf << false << "";
        QTest::newRow("additive with quantity") << 5 << 1.25 << false << "1,3 litro";
        QTest::newRow("additive zero: unit alone") << 6 << 0.0 << true << "litro";
        QTest::newRow("additive not a number: unit alone") << 5 << nan << false << "litro";
        QTest::newRow("labour zero") << 7 << 0.0 << false << "0,00 hh";
        QTest::newRow("labour") << 7 << 0.456 << true << "0,46 hh";
        // Zero water is printed as a figure, while zero sand leaves its cell empty; only a value
        // that is not a number blanks a water cell.
        QTest::newRow("water to add zero") << 8 << 0.0 << false << "0,0 litros";
        QTest::newRow("water") << 9 << 185.55 << false << "185,6 litros";
        QTest::newRow("water not a number: empty") << 9 << nan << false << "";
    }
    void celulas() {
        QFETCH(int, linha);
        QFETCH(double, valor);
        QFETCH(bool, porVolume);
        QFETCH(QString, esperado);
        QCOMPARE(CelulaComponente(linha, valor, porVolume, QStringLiteral("litro")), esperado);
    }

    // A landscape printer is asked about when rtracos is created and when tracouso starts; the
    // answer decides the pages, and the printer is as it was once the preview has closed.
    void orientacao_data() {
        QTest::addColumn<int>("numero");
        QTest::addColumn<bool>("paisagem");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("paginaDeitada");
        // Three cases for each report. Yes turns the pages upright, No keeps them lying. The 0 in
        // the portrait row is not used, because no answer is queued when no question is expected.
        for (int numero : {1, 2}) {
            const QString r = numero == 1 ? "rtracos" : "tracouso";
            QTest::addRow("%s, portrait: no question", qPrintable(r)) << numero << false << 0 << false;
            QTest::addRow("%s, landscape, Yes", qPrintable(r)) << numero << true << int(comum::vb::Yes) << false;
            QTest::addRow("%s, landscape, No", qPrintable(r)) << numero << true << int(comum::vb::No) << true;
        }
    }
    void orientacao() {
        QFETCH(int, numero);
        QFETCH(bool, paisagem);
        QFETCH(int, resposta);
        QFETCH(bool, paginaDeitada);
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        // `ImprimeRelatorioTracos` receives only a number and no database, so the prepared one has
        // to be set as the program's own.
        Fixture(dados.usaNoPrograma());
        const comum::Orientacao antes = paisagem ? comum::Orientacao::Paisagem : comum::Orientacao::Retrato;
        comum::DefineOrientacaoDaImpressora(antes);
        if (paisagem) falsos.mensagens.respostas << resposta;

        // When the question comes: at creation for rtracos, at the start of the run for tracouso.
        {
            // Creating the report without running it separates the two moments: with a landscape
            // printer rtracos has already asked once here, tracouso not yet. Closing it must
            // restore the orientation even though nothing was printed.
            auto r = RelatoriosTracos(*comum::programa().banco, {})(numero);
            QCOMPARE(falsos.mensagens.mostradas.size(), paisagem && numero == 1 ? 1 : 0);
            r->fecha();
            QCOMPARE(comum::OrientacaoDaImpressora(), antes);
        }
        // Cleared so that the count checked at the end covers only the full run below.
        falsos.mensagens.mostradas.clear();
        // For tracouso the first answer may still be waiting, as nothing has asked for it. Both
        // entries hold the same value, so it makes no difference which one is used.
        if (paisagem) falsos.mensagens.respostas << resposta;

        QString visto;
        bool deitada = false;
        int blocos = 0;
        comum::Orientacao durante = antes;
        // Has to be registered before the report is started, because the preview is modal and
        // holds up the call. The facts are copied into locals while the window is open, since it
        // may be gone once the call returns.
        comum::teste::QuandoModal([&](QWidget* w) {
            if (auto* v = qobject_cast<comum::Visualiza*>(w)) {
                visto = v->windowTitle();
                durante = comum::OrientacaoDaImpressora();
                if (const comum::Documento* d = v->Visual()->documento()) {
                    deitada = d->tamanho().width() > d->tamanho().height();
                    blocos = int(Comecam(Textos(*d), {"Dosagem em Proporções"}).size());
                }
            }
            // Closes whatever modal window came up, even one that is not the preview; otherwise
            // the run would wait for a user.
            if (w) w->close();
        });
        ImprimeRelatorioTracos(numero);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(visto, numero == 1 ? QStringLiteral("Deviro de Concreto - Todos")
                                    : QStringLiteral("Deviro de Concreto - Em Uso"));
        // Also catches a preview without a document, which would leave the count at 0 and
        // `deitada` at false.
        QCOMPARE(blocos, numero == 1 ? 5 : 3);
        QCOMPARE(deitada, paginaDeitada);
        // While the preview is open, the printer differs from its earlier state only after a Yes
        // on a landscape printer; it then stands in portrait. The last check wants the earlier
        // state back in every case.
        QCOMPARE(durante, paginaDeitada || !paisagem ? antes : comum::Orientacao::Retrato);
        QCOMPARE(falsos.mensagens.mostradas.size(), paisagem ? 1 : 0);
        if (paisagem) {
            QCOMPARE(falsos.mensagens.ultima().titulo, QStringLiteral("Orientação do Papel"));
            QCOMPARE(falsos.mensagens.ultima().texto, comum::TextoPerguntaOrientacao());
        }
        QCOMPARE(comum::OrientacaoDaImpressora(), antes);
    }

    // Names of 32 wide letters, a long unit and odd figures: the title keeps its variant, and no
    // text is cut at its box or drawn over its neighbour, in either report.
    void textosInteiros() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        b->executa(QStringLiteral("INSERT INTO Unidades (NomeUnidade) VALUES (?)"), {QStringLiteral("MMMMMMMMMMMMMMM")});
        const qint64 unidade = Codigo(*b, "SELECT CodigoUnidade FROM Unidades WHERE NomeUnidade = ?", "MMMMMMMMMMMMMMM");
        const QString cimento = QStringLiteral("CIMENTO PORTLAND COMPOSTO MMMMMM");
        const QString pedra = QStringLiteral("PEDRA BRITADA GRANITICA NUMERO 2");
        for (const QString& nome : {cimento, pedra})
            b->executa(QStringLiteral("INSERT INTO Produtos (NomeProduto, CodigoLinha, Unidade) VALUES (?, 5, ?)"),
                       {nome, unidade});
        const QString nome = QStringLiteral("CONCRETO BOMBEADO FCK 25 MPA BRW");
        // Guards the test's own data: a shorter name would make the width checks below easier to
        // pass.
        QCOMPARE(nome.size(), 32);
        // Written without the shared base values, so every column the report should show is listed
        // here. Plantao -1 brings the row into both reports. The additive is the product with the
        // long unit, which puts a wide figure and a wide unit in one cell, and the prices come to
        // over twelve million at the ten-thousandths scale.
        Linha(*b, {{"NomeTraco", nome},
                   {"TracoVariante", 12},
                   {"Plantao", -1},
                   {"Volumetrico", 1},
                   {"Resistencia", 45.0},
                   {"Dosagem", 2},
                   {"Textura", 2},
                   {"Destino", 3},
                   {"Fator", "250"},
                   {"Umidade", 7},
                   {"EspeCim", 3.1},
                   {"AparCim", 1.4},
                   {"EspeMiu", 2.6},
                   {"AparMiu", 1.3},
                   {"EspeGra", 2.7},
                   {"AparGra", 1.4},
                   {"TracoCimento", 0.5},
                   {"TracoAreiaFina", 4000.0},
                   {"TracoAreiaGrossa", 3000.0},
                   {"TracoGraudoQde1", 9000.0},
                   {"TracoGraudoQde2", 8000.0},
                   {"TracoCimentoCod", Codigo(*b, "SELECT CodigoProduto FROM Produtos WHERE NomeProduto = ?", cimento)},
                   {"TracoGraudoCod1", Codigo(*b, "SELECT CodigoProduto FROM Produtos WHERE NomeProduto = ?", pedra)},
                   {"TracoGraudoCod2", Codigo(*b, "SELECT CodigoProduto FROM Produtos WHERE NomeProduto = ?", pedra)},
                   {"TracoAditivoCod1", Codigo(*b, "SELECT CodigoProduto FROM Produtos WHERE NomeProduto = ?", pedra)},
                   {"TracoAditivoQde1", 12345.6},
                   {"Agua", 999.0},
                   {"MaodeObra", 12345.0},
                   {"Peso", 2345.678901234},
                   {"Perda", 12.3456789012345},
                   {"PrecoCustoSemPerda", 123456789012LL},
                   {"PrecoCustoComPerda", 123456789012LL},
                   {"DataDuvavoza", "2009-12-31"},
                   {"DataCotacao", "2009-12-31"}});
        for (int numero : {1, 2}) {
            auto r = RelatoriosTracos(*b, {})(numero);
            const comum::Documento d = r->gera();
            QVERIFY2(!r->falhou(), qPrintable(r->erro()));
            const QStringList t = Textos(d);
            QVERIFY(t.contains(nome + QStringLiteral(" - 12")));
            QVERIFY(t.contains(nome + QStringLiteral(" - Variante")));
            QVERIFY(t.contains(pedra));
            NadaCortadoNemSobreposto(d);
            // A failure inside the helper ends only the helper, so without this the loop would go
            // on to the next report.
            if (QTest::currentTestFailed()) return;
        }
    }

    // Nothing in use: the report runs to a page without blocks (and, its logo file missing, no
    // picture) and no failure; a number outside the list makes nothing.
    void semLinhas() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        // No WHERE clause: the null of variant 123 becomes 0 along with the rest, and no row is
        // left for the second report.
        b->executa(QStringLiteral("UPDATE Deviro SET Plantao = 0"));
        QTemporaryDir pasta;
        tracouso r(*b, pasta.filePath("sem-logo.bmp"));
        const comum::Documento d = r.gera();
        QVERIFY(!r.falhou());
        QCOMPARE(d.paginas(), 1);
        QVERIFY(!TemFigura(d));
        // Compares the complete list, so a stray group header or an empty block would fail too;
        // only title, date and page number may remain.
        QCOMPARE(d.textos(0), QStringList({"Traços de Concreto - Em Uso",
                                           "Impresso: segunda-feira, 31 de agosto de 2009", "Página 1"}));
        QVERIFY(d.marcadores().isEmpty());
        // Callers must therefore check the result before using it, as `documentos` does.
        QVERIFY(!RelatoriosTracos(*b, {})(3));
    }
};

// Supplies main() with a QApplication, which the modal preview needs. The class is declared in a
// .cpp file, so its generated moc code has to be included after it.
QTEST_MAIN(TstRelTracos)
#include "tst_rel_tracos.moc"
