// The document editor's files and measures: the native layout byte for byte (codes 20 and 23),
// a native file keeping everything the editor sets, every extension in any letter case, page size
// and margins through RTF and HTML, text files in both encodings, insertion, damaged files and the
// .doc refusal; the dialog measures, the path splitting, the paragraph presets and the renderer.
#include "reports/ArquivoDocumento.h"
#include "reports/PaginasTexto.h"
#include "reports/UnidadesEditor.h"
#include "testing/Falsos.h"
#include "testing/Queda.h"
#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QtEndian>

using namespace vendas;

namespace {

// The six measures differ from one another and from the defaults of RegistroPagina, so a field
// swapped, lost or left at its default shows in a comparison. The page is 8.5 by 11 inches (12240
// / 1440 and 15840 / 1440). TamanhoPapel stays 0, the value the files write, which lets a page
// read back be compared as a whole.
RegistroPagina Carta() {
    RegistroPagina r;
    r.PageWidth = 12240;
    r.PageHeight = 15840;
    r.PageMarginL = 1000;
    r.PageMarginT = 1100;
    r.PageMarginR = 1200;
    r.PageMarginB = 1300;
    return r;
}

// A file that cannot be opened reads as empty bytes, so a caller that expects content fails on its
// own comparison.
QByteArray Le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces what the file held and tells whether all the bytes were taken. The file is closed on
// return, so the test can open it at once by its path.
bool Grava(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// One plain colour, so that a single pixel is enough to recognise the picture after it went
// through a file or was drawn on a page.
QImage Quadrado(QColor cor, int lado = 40) {
    QImage img(lado, lado, QImage::Format_RGB32);
    img.fill(cor);
    return img;
}

// A document holding what the editor sets: fonts and colours, alignment, indents, a preset with
// decimal stops, a framed paragraph, a table with a merged cell, a list, a picture and the logo.
void DocumentoCompleto(QTextDocument& doc) {
    PreparaDocumento(doc);
    // The page and the logo differ from those of a new document, so a value that a file loses
    // comes back as the default and is noticed.
    DefinePagina(doc, Carta());
    DefineLogo(doc, true);
    QTextCursor c(&doc);
    QTextCharFormat negrito;
    negrito.setFontWeight(QFont::Bold);
    negrito.setFontItalic(true);
    negrito.setFontUnderline(true);
    negrito.setForeground(QColor(200, 10, 20));
    negrito.setBackground(QColor(250, 250, 0));
    negrito.setFontPointSize(16);
    negrito.setFontFamilies({QStringLiteral("Liberation Serif")});
    c.insertText(QStringLiteral("Proposta Comercial"), negrito);
    QTextBlockFormat centro;
    centro.setAlignment(Qt::AlignHCenter);
    // Replaces the format of the title's own paragraph, since the cursor still stands in it.
    c.setBlockFormat(centro);

    c.insertBlock();
    TabulacaoPrecos(c);
    // insertBlock() carries over the formats of the paragraph before; the empty character format
    // keeps the title's bold, red and yellow out of this row. The row has three tabs for the four
    // stops of TabulacaoPrecos, and both amounts hold a comma for the tests of the decimal stop.
    c.insertText(QStringLiteral("Laje\tpç\t1.234,56\t12,5"), QTextCharFormat());

    c.insertBlock();
    TabulacaoParcelas(c);
    // Three sides with double lines of 30 twips at a distance of 60, so the frame adds 60 + 3 × 30
    // = 150 twips to the top and bottom margins. The tests of the native file and of RTF read
    // these same values back.
    AplicaContorno(c, ContornoEsquerda | ContornoTopo | ContornoBase | ContornoDuplo, 30, 60);
    c.insertText(QStringLiteral("Parcela com contorno"));

    c.insertBlock();
    // Sets indents, stops and letter anew. The frame that insertBlock() copied from the paragraph
    // before is not among them and stays on this one.
    FormatoPadrao(c);
    QTextTableFormat ft;
    ft.setBorder(1);
    ft.setCellPadding(2);
    // The columns are 5, 2 and 3 cm at 567 twips each, all different, so that columns exchanged on
    // the way through a file are seen.
    ft.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, TwipsParaUnidades(2835)),
                                  QTextLength(QTextLength::FixedLength, TwipsParaUnidades(1134)),
                                  QTextLength(QTextLength::FixedLength, TwipsParaUnidades(1701))});
    QTextTable* t = c.insertTable(2, 3, ft);
    // After the merge, columns 0 and 1 of the first row are one cell, so "Valor" goes into column
    // 2 and cell (1, 1) is left empty.
    t->mergeCells(0, 0, 1, 2);
    t->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("Produto"));
    t->cellAt(0, 2).firstCursorPosition().insertText(QStringLiteral("Valor"));
    t->cellAt(1, 0).firstCursorPosition().insertText(QStringLiteral("Viga"));
    t->cellAt(1, 2).firstCursorPosition().insertText(QStringLiteral("R$ 10,00"));
    // lastPosition() is still inside the table; the position after it is in the paragraph that
    // follows, where the text goes on.
    c.setPosition(t->lastPosition() + 1);

    c.insertText(QStringLiteral("Itens:"));
    c.insertBlock();
    // Puts the current paragraph into a new list. The next insertBlock() copies the paragraph's
    // format, list included, so "segundo" joins the same list.
    c.createList(QTextListFormat::ListDisc);
    c.insertText(QStringLiteral("primeiro"));
    c.insertBlock();
    c.insertText(QStringLiteral("segundo"));
    c.insertBlock();
    // The paragraph after the last item would go on as an item. It gets a plain format and is
    // taken out of the list if it still belongs to one.
    QTextBlockFormat semLista;
    c.setBlockFormat(semLista);
    if (QTextList* l = c.currentList()) l->remove(c.block());
    // The picture exists only as a resource of the document, and the image format below refers to
    // it by name. A file that stored the name without the picture would therefore have nothing to
    // load on opening.
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("figura1")), Quadrado(Qt::blue));
    QTextImageFormat img;
    img.setName(QStringLiteral("figura1"));
    img.setWidth(40);
    img.setHeight(40);
    c.insertImage(img);
    c.insertText(QStringLiteral(" fim"));
}

// Selects from the first to the last cursor position of the cell and returns the text between
// them. A cell covered by a merge gives the text of the merged cell, as cellAt() returns that one.
QString TextoCelula(QTextTable* t, int r, int c) {
    const QTextTableCell cel = t->cellAt(r, c);
    QTextCursor k = cel.firstCursorPosition();
    k.setPosition(cel.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return k.selectedText();
}

// Looks at the direct children of the root frame, so a table inside another table is not found.
// Gives null when there is none; the callers check that before using it.
QTextTable* PrimeiraTabela(QTextDocument& doc) {
    for (QTextFrame* f : doc.rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f)) return t;
    return nullptr;
}

// Walks the paragraphs in document order, those in table cells included, and gives the first whose
// text begins with inicio, or an invalid block. The comparison minds letter case: "primeiro" finds
// the list item and "Proposta" the title.
QTextBlock BlocoCom(QTextDocument& doc, const QString& inicio) {
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (b.text().startsWith(inicio)) return b;
    return {};
}

} // namespace

// Each private slot is one test; a slot ending in _data fills the rows for the slot of the same
// name, which then runs once per row. The tests build their own documents and temporary folders,
// so none needs the result of another. What they share is the default locale set at the start and
// the program-wide page record and dialog unit.
class TstArquivosDocumento : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test. The expected texts use the Brazilian comma, and code that
    // formats by the default locale must not follow the settings of the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    // ---- measures ----
    void medidas_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("unidade");
        QTest::addColumn<int>("twips");
        // 2.5 × 567 is 1417.5, whose even neighbour is 1418. Rounding halves up would give the
        // same, so it is the row with "1,5,5" that tells the two rules apart.
        QTest::newRow("comma, half to even up") << "2,5" << 2 << 1418;
        QTest::newRow("point as the comma") << "2.5" << 2 << 1418;
        // Reads as 1.5, which is 850.5 twips; the even neighbour is 850, where rounding halves up
        // would give 851.
        QTest::newRow("only the first comma") << "1,5,5" << 2 << 850;
        QTest::newRow("letters") << "abc" << 2 << 0;
        QTest::newRow("empty") << "" << 2 << 0;
        // The blanks before the number are skipped and reading stops at the blank after the 3, so
        // the unit typed behind it does not count: 3 × 567 = 1701.
        QTest::newRow("leading blanks, trailing unit") << "  3 cm" << 2 << 1701;
        QTest::newRow("number then letters") << "21x" << 2 << 11907;
        QTest::newRow("inch") << "1,25" << 1 << 1800;
        QTest::newRow("negative") << "-1" << 2 << -567;
        // The conversion itself limits a measure to the range of qint32, far above 100 × 567 =
        // 56700.
        QTest::newRow("beyond 32767 twips is not cut here") << "100" << 2 << 56700;
    }
    void medidas() {
        QFETCH(QString, texto);
        QFETCH(int, unidade);
        QFETCH(int, twips);
        // LeDecimal rewrites the comma in the text it is given, so the copy proves that
        // DlgString2Twips worked on its own.
        const QString antes = texto;
        QCOMPARE(DlgString2Twips(texto, short(unidade)), twips);
        QCOMPARE(texto, antes); // the caller's text is not changed
    }

    // Two decimals do not lead back to the same twips: 11906 shows as "21,00", and typing "21,00"
    // gives 21 × 567 = 11907. A4's height is 16837 / 567 = 29.69. The values here are whole
    // numbers that a float holds exactly, so the conversion from double loses nothing.
    void medidasMostradas_data() {
        QTest::addColumn<double>("twips");
        QTest::addColumn<int>("unidade");
        QTest::addColumn<QString>("texto");
        QTest::newRow("zero") << 0.0 << 2 << "0,00";
        QTest::newRow("one cm") << 567.0 << 2 << "1,00";
        QTest::newRow("A4 width") << 11906.0 << 2 << "21,00";
        QTest::newRow("A4 height") << 16837.0 << 2 << "29,69";
        QTest::newRow("inch") << 1440.0 << 1 << "1,00";
        QTest::newRow("no grouping") << 1440000.0 << 1 << "1000,00";
    }
    void medidasMostradas() {
        QFETCH(double, twips);
        QFETCH(int, unidade);
        QFETCH(QString, texto);
        QCOMPARE(Twips2DlgString(float(twips), short(unidade)), texto);
    }

    void leDecimalMudaSoAPrimeiraVirgula() {
        QString t = QStringLiteral("1,5,5");
        // Here the caller's own text changes: the first comma becomes a point and the second
        // stays, which is also where the reading stops.
        QCOMPARE(LeDecimal(t), 1.5);
        QCOMPARE(t, QStringLiteral("1.5,5"));
        // A unit the editor never sets: the message, and nothing stops.
        comum::teste::InstalaFalsos falsos;
        // Unit 3 is neither inch nor centimetre. The installed fakes take the message, so no box
        // waits for a click, and the list compared below shows that it came exactly once.
        QCOMPARE(DlgString2Twips(QStringLiteral("2"), 3), 0);
        QCOMPARE(falsos.mensagens.textos(), QStringList{QStringLiteral("Internal Error in DlgString2Twips()")});
    }

    // Each row gives the text as the editor has it, then the path returned, the file name and the
    // document name. Windows and Linux paths are both present because the name starts after the
    // last separator of either kind.
    void separaNomeArquivo_data() {
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QString>("resultado");
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("nome");
        QTest::newRow("windows path") << "C:\\Dados\\Rezove\\PAA0001.ped"
                                      << "C:\\Dados\\Rezove\\PAA0001.ped"
                                      << "PAA0001.ped"
                                      << "PAA0001";
        QTest::newRow("caption") << "Editor Control - [C:\\Dados\\Rezove\\PAA0001.ped]"
                                 << "C:\\Dados\\Rezove\\PAA0001.ped"
                                 << "PAA0001.ped"
                                 << "PAA0001";
        // The outer blanks have to go before the brackets are read, because the last character of
        // the trimmed text is dropped as the "]". The blank inside "Q 1.orc" belongs to the name
        // and stays.
        QTest::newRow("linux caption, blanks") << "  Editor Control - [/srv/d/Dados/Orçamentos/Q 1.orc]  "
                                               << "/srv/d/Dados/Orçamentos/Q 1.orc"
                                               << "Q 1.orc"
                                               << "Q 1";
        QTest::newRow("no folder") << "carta.txm"
                                   << "carta.txm"
                                   << "carta.txm"
                                   << "carta";
        // The document name is cut from the file name only where that has a point; without one it
        // keeps the whole result, folders included.
        QTest::newRow("no extension keeps the whole path") << "C:\\Dados\\carta"
                                                           << "C:\\Dados\\carta"
                                                           << "carta"
                                                           << "C:\\Dados\\carta";
        // The cut is at the first point of the file name, so "a.b.txm" gives "a" and not "a.b".
        QTest::newRow("two points") << "/d/a.b.txm"
                                    << "/d/a.b.txm"
                                    << "a.b.txm"
                                    << "a";
        // "[" is at 17 of 19 characters, so the length taken is 19 - 17 - 2 = 0 and all three
        // results are empty.
        QTest::newRow("empty brackets") << "Editor Control - []"
                                        << ""
                                        << ""
                                        << "";
    }
    void separaNomeArquivo() {
        QFETCH(QString, caminho);
        QFETCH(QString, resultado);
        QFETCH(QString, arquivo);
        QFETCH(QString, nome);
        QString n, a;
        // The function trims the path it is given in place, so the text is kept here to compare
        // with afterwards.
        const QString original = caminho;
        QCOMPARE(SeparaNomeArquivo(caminho, n, a), resultado);
        QCOMPARE(caminho, original.trimmed());
        QCOMPARE(a, arquivo);
        QCOMPARE(n, nome);
    }

    void formatandoPagina() {
        RegistroPagina area = Carta();
        // A paper position other than 0, to show that the command leaves this field of the area
        // alone.
        area.TamanhoPapel = 3;
        // Confirmed: the dialog's values go to the area.
        FormatandoPagina(area, [](RegistroPagina& r) {
            // Proves that the area's measures are in the record before the dialog sees it. The
            // area's width is 12240, while a fresh record holds 11906.
            QCOMPARE(r.PageWidth, 12240);
            r.PageMarginL = 567;
        });
        QCOMPARE(area.PageMarginL, 567);
        QCOMPARE(area.TamanhoPapel, qint16(3));
        // Cancelled: the six values stay as read.
        const RegistroPagina antes = area;
        // A cancelled dialog leaves the record as it found it, so the copy back writes the same
        // six values. The comparison covers all seven fields, the paper position among them.
        FormatandoPagina(area, [](RegistroPagina&) {});
        QCOMPARE(area, antes);
    }

    // The column "preset" is the index into the table of functions in presets(); a preset added or
    // moved must be changed in both places. The distances are in centimetres from the page's left
    // margin, in the order in which the preset sets them.
    void presets_data() {
        QTest::addColumn<int>("preset");
        QTest::addColumn<QList<double>>("cm");
        QTest::addColumn<QList<int>>("tipos");
        using T = QTextOption;
        QTest::newRow("FormatoPadrao") << 0 << QList<double>{1.5, 3.0, 4.5, 6.0, 7.5, 9.0, 10.5, 12.0, 13.5}
                                       << QList<int>(9, T::LeftTab);
        QTest::newRow("TabulacaoQde") << 1 << QList<double>{11.5, 15.0} << QList<int>{T::RightTab, T::RightTab};
        QTest::newRow("TabulacaoCabecalho")
            << 2 << QList<double>{6.8, 12.0, 15.0} << QList<int>{T::LeftTab, T::RightTab, T::RightTab};
        QTest::newRow("TabulacaoPesos") << 3 << QList<double>{7.5, 8.3, 11.5, 15.0}
                                        << QList<int>{T::CenterTab, T::LeftTab, T::DelimiterTab, T::RightTab};
        QTest::newRow("TabulacaoPrecos") << 4 << QList<double>{7.5, 8.3, 11.5, 14.5}
                                         << QList<int>{T::CenterTab, T::LeftTab, T::DelimiterTab, T::DelimiterTab};
        QTest::newRow("TabulacaoTotal") << 5 << QList<double>{15.0} << QList<int>{T::RightTab};
        QTest::newRow("TabulacaoParcelas") << 6 << QList<double>{4.4} << QList<int>{T::LeftTab};
    }
    void presets() {
        QFETCH(int, preset);
        QFETCH(QList<double>, cm);
        QFETCH(QList<int>, tipos);
        QTextDocument doc;
        PreparaDocumento(doc);
        QTextCursor c(&doc);
        FormatoPadrao(c); // a preset replaces the stops before it
        // The order matches the numbers 0 to 6 of the rows. Number 0 runs FormatoPadrao a second
        // time, which must give the same nine stops.
        void (*const funcoes[])(QTextCursor&) = {FormatoPadrao,   TabulacaoQde,   TabulacaoCabecalho, TabulacaoPesos,
                                                 TabulacaoPrecos, TabulacaoTotal, TabulacaoParcelas};
        funcoes[preset](c);
        const QList<QTextOption::Tab> tabs = c.blockFormat().tabPositions();
        QCOMPARE(tabs.size(), cm.size());
        // The stops stand at their distance from the page's left margin; the text engine keeps
        // them from the start of the paragraph's first line.
        const double inicio = InicioPrimeiraLinha(c.blockFormat());
        for (qsizetype i = 0; i < tabs.size(); ++i) {
            // Adding the start of the first line undoes the subtraction made when the stop was
            // stored. That start is 0 for presets 0 to 5 and 1134 twips for TabulacaoParcelas,
            // whose stop comes back at 4.4 cm.
            QCOMPARE(UnidadesParaTwips(tabs[i].position + inicio), cm[i] * 1440 / 2.54);
            QCOMPARE(int(tabs[i].type), tipos[i]);
            if (tabs[i].type == QTextOption::DelimiterTab) QCOMPARE(tabs[i].delimiter, QChar(u','));
        }
        if (preset == 6) {
            QCOMPARE(UnidadesParaTwips(c.blockFormat().leftMargin()), 3118.0);
            QCOMPARE(UnidadesParaTwips(c.blockFormat().textIndent()), -1984.0);
            // Laid out: the line starts at 2,0 cm, the text after the tab at 4,4 cm, the wrapped
            // lines at 5,5 cm.
            c.insertText(QStringLiteral("1ª Parcela\t30 dias após a assinatura do contrato, com o valor combinado "
                                        "entre as partes e pago por depósito na conta da empresa"));
            // A paragraph has lines to measure only after the document was laid out, so the pages
            // are counted before the layout is read. The text is long enough to wrap, which the
            // check of lineCount() confirms.
            ContaPaginas(doc);
            const QTextLayout* l = c.block().layout();
            QVERIFY(l->lineCount() >= 2);
            // The position just behind the tab, where the text aligned by the stop begins.
            const qsizetype depoisTab = c.block().text().indexOf(u'\t') + 1;
            // 3118 - 1984 = 1134 twips. The tolerance of 1 twip is a fifteenth of a layout unit.
            QVERIFY(qAbs(UnidadesParaTwips(l->lineAt(0).x()) - 1134) < 1);
            QVERIFY(qAbs(UnidadesParaTwips(l->lineAt(0).cursorToX(int(depoisTab))) - 4.4 * 1440 / 2.54) < 1);
            QVERIFY(qAbs(UnidadesParaTwips(l->lineAt(1).x()) - 3118) < 1);
        }
        if (preset == 0) {
            // The letter is checked for this preset alone, as FormatoPadrao is the one that sets
            // size and colour.
            QCOMPARE(c.charFormat().fontPointSize(), 12.0);
            QCOMPARE(c.charFormat().foreground().color(), QColor(Qt::black));
        }
    }

    // The decimal stop puts the comma of the amount on the stop, whatever the digits before it.
    void paradaDecimalNaVirgula() {
        QTextDocument doc;
        PreparaDocumento(doc);
        QTextCursor c(&doc);
        TabulacaoPrecos(c);
        // Three tabs lead to the first amount and a fourth to the second, so they stand at stops 2
        // and 3, the two decimal ones. The rows differ in digits before the comma, and the point
        // in "1.234,56" must not be taken for the delimiter.
        c.insertText(QStringLiteral("Laje\tpç\tcinza\t1.234,56\t9,5"));
        c.insertBlock();
        c.insertText(QStringLiteral("Viga\tm\tclara\t7,25\t10.000,00"));
        ContaPaginas(doc);
        const double x0 = doc.rootFrame()->frameFormat().leftMargin();
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            const QTextLine linha = b.layout()->lineAt(0);
            const QList<QTextOption::Tab> tabs = b.blockFormat().tabPositions();
            // The first and the last comma of the paragraph are those of the two amounts, since
            // the words before them have none.
            const qsizetype v1 = b.text().indexOf(u',');
            const qsizetype v2 = b.text().lastIndexOf(u',');
            // The margin x0 stands on both sides, so what is compared is the comma's place in the
            // line with the stop. Both are in layout units, and 1.5 of them is about 0.4 mm.
            QVERIFY(qAbs(linha.cursorToX(int(v1)) + x0 - (x0 + tabs[2].position)) < 1.5);
            QVERIFY(qAbs(linha.cursorToX(int(v2)) + x0 - (x0 + tabs[3].position)) < 1.5);
        }
    }

    void contorno() {
        QTextDocument doc;
        QTextCursor c(&doc);
        c.insertText(QStringLiteral("um"));
        c.insertBlock();
        c.insertText(QStringLiteral("dois"));
        c.setPosition(0);
        // characterCount() includes the separator that ends the last paragraph, so one less is the
        // last place the cursor can take. The selection then covers both paragraphs.
        c.setPosition(doc.characterCount() - 1, QTextCursor::KeepAnchor);
        AplicaContorno(c, ContornoEsquerda | ContornoDireita | ContornoDuplo, 20, 40);
        Contorno k = ContornoDoParagrafo(c);
        QCOMPARE(k.valor, ContornoEsquerda | ContornoDireita | ContornoDuplo);
        QCOMPARE(k.espessura, 20);
        QCOMPARE(k.distancia, 40);
        // The high byte switches a side off, 32 asks for single lines; -1 keeps width and distance.
        AplicaContorno(c, (ContornoDireita << 8) | ContornoTopo | ContornoSimples, -1, -1);
        // The value was 1 + 2 + 64 = 67. Adding the top gives 71, asking for single lines gives 7,
        // and taking the right side off leaves 5.
        k = ContornoDoParagrafo(c);
        QCOMPARE(k.valor, ContornoEsquerda | ContornoTopo);
        QCOMPARE(k.espessura, 20);
        // A top line makes room above the paragraph; taken off, the room goes with it.
        QTextBlockFormat f = doc.begin().blockFormat();
        // A single line needs its distance and one width, 40 + 20 = 60 twips.
        QCOMPARE(qRound(UnidadesParaTwips(f.topMargin())), 40 + 20);
        QCOMPARE(f.bottomMargin(), 0.0);
        // The top goes and the bottom comes with double lines in one call. The 60 twips above are
        // given back, and the room below is the distance and three widths, 100 twips.
        AplicaContorno(c, (ContornoTopo << 8) | ContornoBase | ContornoDuplo, -1, -1);
        f = doc.begin().blockFormat();
        QCOMPARE(f.topMargin(), 0.0);
        QCOMPARE(qRound(UnidadesParaTwips(f.bottomMargin())), 40 + 3 * 20);
        // The shift binds tighter than the last "|", so bottom and double are in the high byte and
        // are switched off, while the top is switched on again.
        AplicaContorno(c, (ContornoBase | ContornoDuplo) << 8 | ContornoTopo, -1, -1);
        // Paragraphs that differ show no width.
        QTextCursor segundo(doc.lastBlock());
        // A value of 0 switches no side on or off, and the distance of -1 is kept, so only the
        // width of the second paragraph changes. Widths 20 and 60 differ and read as -1; the
        // distance is 40 in both.
        AplicaContorno(segundo, 0, 60, -1);
        QCOMPARE(ContornoDoParagrafo(c).espessura, -1);
        QCOMPARE(ContornoDoParagrafo(c).distancia, 40);
    }

    // ---- the native layout ----
    void layoutNativo() {
        QTextDocument doc;
        PreparaDocumento(doc);
        RegistroPagina r = Carta();
        r.TamanhoPapel = 4; // kept in memory, written as 0
        DefinePagina(doc, r);
        QTextCursor(&doc).insertText(QStringLiteral("Texto"));
        const QByteArray b = ArquivoNativo(doc);
        // The layout code 23 is 17 in hexadecimal, stored as four bytes with the lowest first.
        QCOMPARE(b.left(4), QByteArray::fromHex("17000000"));
        // The fields stand as left, top, right, bottom, height, width: e8030000 is 1000, and
        // e03d0000 is the height 15840, which comes before the width 12240. The last two bytes are
        // the paper position, written as 0 although the document holds 4.
        QCOMPARE(b.mid(4, 26), QByteArray::fromHex("e8030000"
                                                   "4c040000"
                                                   "b0040000"
                                                   "14050000"
                                                   "e03d0000"
                                                   "d02f0000"
                                                   "0000"));
        // The body follows the 4 bytes of the code and the 26 of the page record.
        QCOMPARE(b.mid(30), CorpoNativo(doc));

        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("PAA0001.ped"));
        QVERIFY(GravandoArquivo(doc, caminho));
        QCOMPARE(Le(caminho), b);
        QTextDocument lido;
        PreparaDocumento(lido);
        QVERIFY(AbrindoArquivo(lido, caminho));
        // The file does not carry the paper position, so the expected page has 0 there before the
        // comparison of the whole record.
        r.TamanhoPapel = 0;
        QCOMPARE(PaginaDe(lido), r);
        QCOMPARE(lido.toPlainText(), QStringLiteral("Texto"));
        // Opening must also lay the document out anew: the page size and the root frame's margins
        // are the twips divided by 15, here 816 by 1056 units.
        QCOMPARE(lido.pageSize(), QSizeF(12240 / 15.0, 15840 / 15.0));
        QCOMPARE(lido.rootFrame()->frameFormat().leftMargin(), 1000 / 15.0);
        QCOMPARE(lido.rootFrame()->frameFormat().bottomMargin(), 1300 / 15.0);

        // Layout 20: no page record, the body from byte 4, the A4 page of a new document.
        QByteArray antigo(4, '\0');
        qToLittleEndian<qint32>(20, antigo.data());
        antigo += CorpoNativo(doc);
        const QString caminho20 = dir.filePath(QStringLiteral("antigo.txm"));
        QVERIFY(Grava(caminho20, antigo));
        QTextDocument lido20;
        PreparaDocumento(lido20);
        // Another page is set first, so the default page found after opening has to come from
        // reading the old layout and not from the new document.
        DefinePagina(lido20, Carta());
        QVERIFY(AbrindoArquivo(lido20, caminho20));
        QCOMPARE(PaginaDe(lido20), PaginaPadrao());
        QCOMPARE(PaginaPadrao().PageWidth, 11906);
        QCOMPARE(PaginaPadrao().PageHeight, 16837);
        QCOMPARE(PaginaPadrao().PageMarginL, 1700);
        QCOMPARE(lido20.toPlainText(), QStringLiteral("Texto"));
    }

    void nativoSemPerdas() {
        QTextDocument doc;
        DocumentoCompleto(doc);
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("ModeloVenda.txm"));
        QVERIFY(GravandoArquivo(doc, caminho));

        QTextDocument lido;
        PreparaDocumento(lido);
        QVERIFY(AbrindoArquivo(lido, caminho));
        // Saving what was read writes the same body: nothing was lost or added.
        QCOMPARE(CorpoNativo(lido), CorpoNativo(doc));
        QCOMPARE(lido.toPlainText(), doc.toPlainText());
        QVERIFY(ComLogo(lido));
        QCOMPARE(PaginaDe(lido), Carta());

        const QTextBlock titulo = lido.begin();
        QCOMPARE(titulo.blockFormat().alignment(), Qt::AlignHCenter);
        const QTextCharFormat f = titulo.begin().fragment().charFormat();
        QCOMPARE(f.fontWeight(), int(QFont::Bold));
        QVERIFY(f.fontItalic());
        QVERIFY(f.fontUnderline());
        QCOMPARE(f.foreground().color(), QColor(200, 10, 20));
        QCOMPARE(f.background().color(), QColor(250, 250, 0));
        QCOMPARE(f.fontPointSize(), 16.0);
        QCOMPARE(f.fontFamilies().toStringList(), QStringList{QStringLiteral("Liberation Serif")});

        const QTextBlock precos = BlocoCom(lido, QStringLiteral("Laje"));
        QCOMPARE(precos.blockFormat().tabPositions(),
                 BlocoCom(doc, QStringLiteral("Laje")).blockFormat().tabPositions());
        QCOMPARE(precos.blockFormat().tabPositions().at(2).delimiter, QChar(u','));

        const QTextBlock parcela = BlocoCom(lido, QStringLiteral("Parcela"));
        const Contorno k = ContornoDoBloco(parcela.blockFormat());
        QCOMPARE(k.valor, ContornoEsquerda | ContornoTopo | ContornoBase | ContornoDuplo);
        QCOMPARE(k.espessura, 30);
        QCOMPARE(k.distancia, 60);
        QCOMPARE(UnidadesParaTwips(parcela.blockFormat().leftMargin()), 3118.0);

        QTextTable* t = PrimeiraTabela(lido);
        QVERIFY(t);
        QCOMPARE(t->rows(), 2);
        QCOMPARE(t->columns(), 3);
        // A cell swallowed by a merge answers as the cell that covers it, so asking for column 1
        // gives column 0.
        QCOMPARE(t->cellAt(0, 1).column(), 0); // merged into the first cell
        QCOMPARE(t->cellAt(0, 0).columnSpan(), 2);
        QCOMPARE(TextoCelula(t, 0, 0), QStringLiteral("Produto"));
        QCOMPARE(TextoCelula(t, 1, 2), QStringLiteral("R$ 10,00"));
        QCOMPARE(t->format().border(), 1.0);

        QVERIFY(BlocoCom(lido, QStringLiteral("primeiro")).textList());
        // textList() gives the list object itself; equal pointers mean that both items are in one
        // list and not in two lists of one item.
        QCOMPARE(BlocoCom(lido, QStringLiteral("primeiro")).textList(),
                 BlocoCom(lido, QStringLiteral("segundo")).textList());
        QVERIFY(!BlocoCom(lido, QStringLiteral("Itens")).textList());

        const QVariant figura = lido.resource(QTextDocument::ImageResource, QUrl(QStringLiteral("figura1")));
        QCOMPARE(figura.value<QImage>().size(), QSize(40, 40));
        QCOMPARE(figura.value<QImage>().pixelColor(5, 5), QColor(Qt::blue));
    }

    // A picture inserted from a file travels inside the document: it is there after the file is gone.
    void figuraDeArquivoViajaNoDocumento() {
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("foto.png"));
        QVERIFY(Quadrado(Qt::green, 30).save(png));
        QTextDocument doc;
        PreparaDocumento(doc);
        QTextCursor c(&doc);
        c.insertText(QStringLiteral("foto: "));
        // Inserts a reference to the picture by its path, so saving has to fetch the pixels from
        // the file and store them in the document.
        c.insertImage(png);
        const QString caminho = dir.filePath(QStringLiteral("com foto.txm"));
        QVERIFY(GravandoArquivo(doc, caminho));
        // With the picture file gone before the document is opened, the pixels can only come from
        // the document.
        QVERIFY(QFile::remove(png));
        QTextDocument lido;
        PreparaDocumento(lido);
        QVERIFY(AbrindoArquivo(lido, caminho));
        // The picture is still known by its old path, now as the name of a resource inside the
        // document.
        const QImage img = lido.resource(QTextDocument::ImageResource, QUrl(png)).value<QImage>();
        QCOMPARE(img.size(), QSize(30, 30));
        QCOMPARE(img.pixelColor(3, 3), QColor(Qt::green));
    }

    // The installation's templates, written by the body's first version, still open; saved again
    // they keep their text, page and pictures.
    void modelosDaInstalacao_data() {
        QTest::addColumn<QString>("nome");
        QTest::newRow("orders") << "ModeloVenda.txm";
        QTest::newRow("quotes") << "ModeloOrc.txm";
    }
    void modelosDaInstalacao() {
        QFETCH(QString, nome);
        // The templates lie in the source tree, whose folder comes from the environment. Without
        // it, or without the template, the row is skipped and does not fail.
        const QString fonte = qEnvironmentVariable("SUITE_SOURCE_DIR");
        if (fonte.isEmpty()) QSKIP("SUITE_SOURCE_DIR is not set");
        const QString caminho = fonte + QStringLiteral("/assets/Dados/Modelos/") + nome;
        if (!QFile::exists(caminho)) QSKIP("no template in this checkout");
        QTextDocument doc;
        PreparaDocumento(doc);
        const ResultadoArquivo r = AbrindoArquivo(doc, caminho);
        QVERIFY2(r.ok, qPrintable(r.mensagem));
        // A document that opened without its text would still report success, so a character that
        // the templates hold is looked for.
        QVERIFY(doc.toPlainText().contains(u'['));
        QTemporaryDir dir;
        const QString copia = dir.filePath(nome);
        QVERIFY(GravandoArquivo(doc, copia));
        QTextDocument denovo;
        PreparaDocumento(denovo);
        QVERIFY(AbrindoArquivo(denovo, copia));
        QCOMPARE(denovo.toPlainText(), doc.toPlainText());
        QCOMPARE(PaginaDe(denovo), PaginaDe(doc));
        // Both bodies compared are written now, one from the template as read and one from its
        // copy. The template's own bytes would not do, because they are in the body's first
        // version.
        QCOMPARE(CorpoNativo(denovo), CorpoNativo(doc));
    }

    // Damaged templates: nothing of the document in the editor changes.
    void arquivoNativoDanificado_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("mensagem");
        QTextDocument doc;
        DocumentoCompleto(doc);
        // The rows are made from a complete and valid file, so each differs from a good one just
        // by the damage it names.
        const QByteArray bom = ArquivoNativo(doc);
        // 15 in hexadecimal is 21, which is neither of the layout codes 20 and 23. It is the one
        // row that expects the message about the type of file.
        QTest::newRow("wrong layout code")
            << (QByteArray::fromHex("15000000") + bom.mid(4)) << "Tipo de Arquivo Errado: ";
        QTest::newRow("empty file") << QByteArray() << "Não consegue se abrir arquivo: ";
        // Twenty bytes hold the code and 16 of the 26 bytes of the page record.
        QTest::newRow("page record cut") << bom.left(20) << "Não consegue se abrir arquivo: ";
        QTest::newRow("body cut") << bom.left(bom.size() / 2) << "Não consegue se abrir arquivo: ";
        // Thirty bytes are the code and a whole page record, after which nothing follows.
        QTest::newRow("body missing") << bom.left(30) << "Não consegue se abrir arquivo: ";
        QByteArray estragado = bom;
        // Starting at 60 leaves the code, the page record and the first 30 bytes of the body
        // intact, so the damage is met inside the body.
        for (qsizetype i = 60; i < estragado.size(); i += 7)
            estragado[i] = char(0xFF);
        QTest::newRow("body overwritten") << estragado << "Não consegue se abrir arquivo: ";
        // Page records that describe no page: offset of the field, value written there.
        const std::pair<const char*, std::pair<int, qint32>> registros[] = {{"page width 0", {24, 0}},
                                                                            {"page height negative", {20, -16837}},
                                                                            {"left margin negative", {4, -1}},
                                                                            {"bottom margin negative", {16, -1440}}};
        // The offsets count from the start of the file, 4 bytes more than in the page record: the
        // width is at 20 + 4 = 24, the height at 20, the left margin at 4 and the bottom margin at
        // 16. The body stays good, so the refusal must come from the page.
        for (const auto& [nome, campo] : registros) {
            QByteArray b = bom;
            qToLittleEndian<qint32>(campo.second, b.data() + campo.first);
            QTest::newRow(nome) << b << "Não consegue se abrir arquivo: ";
        }
    }
    void arquivoNativoDanificado() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, mensagem);
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("ModeloOrc.txm"));
        QVERIFY(Grava(caminho, bytes));
        QTextDocument doc;
        PreparaDocumento(doc);
        // A page and a text that no row contains stand in for the user's work, so a reader that
        // changed the document before it found the damage would be noticed.
        DefinePagina(doc, Carta());
        QTextCursor(&doc).insertText(QStringLiteral("o texto do usuário"));
        const ResultadoArquivo r = AbrindoArquivo(doc, caminho);
        QVERIFY(!r.ok);
        QCOMPARE(r.mensagem, mensagem + caminho);
        QCOMPARE(doc.toPlainText(), QStringLiteral("o texto do usuário"));
        QCOMPARE(PaginaDe(doc), Carta());
    }

    void somenteLeituraNaoESubstituido() {
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("PAA0002.ped"));
        QVERIFY(Grava(caminho, "antigo"));
        // Where a file is replaced by renaming another over it, the rights of the folder count and
        // not those of the file. A document marked as read-only must therefore be refused
        // expressly, with its bytes left as they were.
        QVERIFY(QFile::setPermissions(caminho, QFile::ReadOwner | QFile::ReadUser));
        QTextDocument doc;
        QTextCursor(&doc).insertText(QStringLiteral("novo"));
        QCOMPARE(GravandoArquivo(doc, caminho).mensagem, QStringLiteral("Não se consegue abrir o arquivo: ") + caminho);
        QCOMPARE(Le(caminho), QByteArray("antigo"));
    }

    // A foreign HTML in Windows-1252 without a declared charset still reads its accents.
    void htmlSemCharset() {
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("carta.html"));
        // E7 is "ç" in Windows-1252 and, followed by "a", is not valid UTF-8. The literal is in
        // two parts because the "a" is itself a hexadecimal digit and would be read as part of the
        // escape.
        QVERIFY(Grava(caminho, "<html><body><p>Or\xE7"
                               "amento</p></body></html>"));
        QTextDocument doc;
        PreparaDocumento(doc);
        QVERIFY(AbrindoArquivo(doc, caminho));
        QCOMPARE(doc.toPlainText(), QStringLiteral("Orçamento"));
        QCOMPARE(PaginaDe(doc), PaginaPadrao());
    }

    // Bodies damaged anywhere (a byte changed, the end cut) never bring the program down, and a
    // refused one leaves the document as it was.
    void corpoDanificadoNuncaDerruba() {
        QTextDocument completo;
        DocumentoCompleto(completo);
        const QByteArray corpo = CorpoNativo(completo);
        // A fixed seed gives the same damage at each run, so a failure can be repeated. The shift
        // drops the low bits, which repeat after few steps in a generator of this kind.
        quint32 semente = 12345;
        const auto proximo = [&semente] {
            semente = semente * 1103515245u + 12345u;
            return semente >> 8;
        };
        QTextDocument doc;
        PreparaDocumento(doc);
        QTextCursor(&doc).insertText(QStringLiteral("intacto"));
        // FUZZ adds rounds to the 300 that are run without it. Every third body is cut to a
        // shorter length; the others get between 1 and 4 bytes overwritten.
        for (int i = 0; i < qEnvironmentVariableIntValue("FUZZ") + 300; ++i) {
            QByteArray estragado = corpo;
            if (i % 3 == 0) {
                estragado.truncate(qsizetype(proximo() % quint32(corpo.size())));
            } else {
                for (int k = 0; k < 1 + i % 4; ++k)
                    estragado[qsizetype(proximo() % quint32(corpo.size()))] = char(proximo());
            }
            // Some damaged bodies can still be read, for instance when the byte changed is a
            // letter of the text. Such a round may replace the content, so the document is set
            // back to its text for the next one.
            if (!LeCorpoNativo(doc, estragado)) {
                QCOMPARE(doc.toPlainText(), QStringLiteral("intacto"));
            } else {
                doc.clear();
                QTextCursor(&doc).insertText(QStringLiteral("intacto"));
            }
        }
        // The same for RTF, whose reader keeps whatever text it can.
        const QByteArray rtf = ParaRtf(completo);
        // Each round overwrites 1 to 6 bytes with characters that have a meaning in RTF, or with
        // the zero that ends the literal, the tenth choice. Every fifth file is also cut. The
        // result is not looked at, since the reader may keep any part; the test is that it
        // returns.
        for (int i = 0; i < qEnvironmentVariableIntValue("FUZZ") + 300; ++i) {
            QByteArray estragado = rtf;
            for (int k = 0; k < 1 + i % 6; ++k)
                estragado[qsizetype(proximo() % quint32(rtf.size()))] = "{}\\;0a -'"[proximo() % 10];
            if (i % 5 == 0) estragado.truncate(qsizetype(proximo() % quint32(rtf.size())));
            RegistroPagina p;
            QTextDocument lido;
            DeRtf(lido, estragado, p);
        }
    }

    // A failed import says so and changes nothing.
    void importacaoQueFalha_data() {
        // The columns are the name, whose extension chooses the reader, and the bytes. The two
        // names that begin with "pasta" become folders, which cannot be opened as files; this
        // makes the opening fail without depending on the rights of the user who runs the test.
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("rtf that is no rtf") << "carta.rtf" << QByteArray("texto comum");
        QTest::newRow("empty rtf") << "carta.RTF" << QByteArray();
        QTest::newRow("text file that is a folder") << "pasta.txt" << QByteArray();
        QTest::newRow("html file that is a folder") << "pasta.htm" << QByteArray();
    }
    void importacaoQueFalha() {
        QFETCH(QString, nome);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString caminho = dir.filePath(nome);
        if (nome.startsWith(QLatin1String("pasta")))
            QVERIFY(QDir().mkpath(caminho));
        else
            QVERIFY(Grava(caminho, bytes));
        QTextDocument doc;
        PreparaDocumento(doc);
        DefinePagina(doc, Carta());
        QTextCursor(&doc).insertText(QStringLiteral("o texto do usuário"));
        const ResultadoArquivo r = AbrindoArquivo(doc, caminho);
        // The whole message is compared, so no second line with a reason may follow the path here,
        // unlike the refusal of .doc.
        QCOMPARE(r.mensagem, QStringLiteral("Não consegue se abrir arquivo: ") + caminho);
        QCOMPARE(doc.toPlainText(), QStringLiteral("o texto do usuário"));
        QCOMPARE(PaginaDe(doc), Carta());
    }

    void arquivoQueNaoExiste() {
        QTemporaryDir dir;
        QTextDocument doc;
        const QString caminho = dir.filePath(QStringLiteral("falta.rtf"));
        QCOMPARE(AbrindoArquivo(doc, caminho).mensagem, QStringLiteral("Não consegue se abrir arquivo: ") + caminho);
        // Saving does not create missing folders: the save fails with its own message, worded
        // differently from that of opening, and leaves no file.
        const QString pasta = dir.filePath(QStringLiteral("nao/existe/a.ped"));
        QCOMPARE(GravandoArquivo(doc, pasta).mensagem, QStringLiteral("Não se consegue abrir o arquivo: ") + pasta);
        QVERIFY(!QFile::exists(pasta));
    }

    // ---- formats by extension ----
    void extensoes_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("formato");
        // The formats travel through the table as int, which test columns take without registering
        // the enumeration.
        const int N = int(FormatoArquivo::Nativo), R = int(FormatoArquivo::Rtf), H = int(FormatoArquivo::Html),
                  T = int(FormatoArquivo::Texto);
        // An unknown extension and a name without one both count as the native format, the same as
        // .txm, .ped and .orc.
        for (const char* n : {"a.txm", "a.TxM", "a.PED", "a.orc", "a.Orc", "a.abc", "semextensao"})
            QTest::newRow(n) << QString::fromLatin1(n) << N;
        for (const char* n : {"a.rtf", "a.RTF", "a.Rtf"})
            QTest::newRow(n) << QString::fromLatin1(n) << R;
        // The name "a.tml" is also taken as HTML.
        for (const char* n : {"a.htm", "a.HTM", "a.html", "a.HtMl", "a.tml"})
            QTest::newRow(n) << QString::fromLatin1(n) << H;
        for (const char* n : {"a.txt", "a.TXT", "a.tXt"})
            QTest::newRow(n) << QString::fromLatin1(n) << T;
    }
    void extensoes() {
        QFETCH(QString, nome);
        QFETCH(int, formato);
        QCOMPARE(int(FormatoDoNome(nome)), formato);

        QTextDocument doc;
        PreparaDocumento(doc);
        // The line break makes a second paragraph, so each format has to carry a paragraph end as
        // well as accents.
        QTextCursor(&doc).insertText(QStringLiteral("Orçamento nº 12\nsegunda linha"));
        QTemporaryDir dir;
        const QString caminho = dir.filePath(nome);
        QVERIFY(GravandoArquivo(doc, caminho));
        const QByteArray b = Le(caminho);
        // The first bytes or a typical mark show that the file really is of the format expected.
        // Reading it back alone would also succeed if every name were written and read as native.
        switch (FormatoArquivo(formato)) {
        case FormatoArquivo::Nativo:
            QCOMPARE(b.left(4), QByteArray::fromHex("17000000"));
            break;
        case FormatoArquivo::Rtf:
            QVERIFY(b.startsWith("{\\rtf1"));
            break;
        case FormatoArquivo::Html:
            QVERIFY(b.contains("<html"));
            break;
        case FormatoArquivo::Texto:
            // Plain text is written in Windows-1252 with both characters of the Windows line end:
            // E7 is "ç" and BA is "º". The literal is split so that the "a" does not join the
            // escape before it.
            QCOMPARE(b, QByteArray("Or\xE7"
                                   "amento n\xBA 12\r\nsegunda linha"));
            break;
        // No row has this format, as saving to it is refused; docRecusado() covers it.
        case FormatoArquivo::Word:
            break;
        }
        QTextDocument lido;
        PreparaDocumento(lido);
        QVERIFY(AbrindoArquivo(lido, caminho));
        QCOMPARE(lido.toPlainText(), doc.toPlainText());
    }

    void docRecusado_data() {
        QTest::addColumn<QString>("nome");
        QTest::newRow("lower") << "carta.doc";
        QTest::newRow("upper") << "CARTA.DOC";
    }
    void docRecusado() {
        QFETCH(QString, nome);
        QTemporaryDir dir;
        const QString caminho = dir.filePath(nome);
        QTextDocument doc;
        QTextCursor(&doc).insertText(QStringLiteral("texto"));
        const ResultadoArquivo g = GravandoArquivo(doc, caminho);
        QCOMPARE(g.mensagem, QStringLiteral("Não se consegue salvar o arquivo: ") + caminho +
                                 QStringLiteral("\nO formato Word (.doc) não é suportado."));
        // The refusal comes before a file is created, so no empty .doc is left behind.
        QVERIFY(!QFile::exists(caminho));
        // A file is put there before opening is tried, so that the refusal is due to the format
        // and not to a missing file. The document keeps its text in both directions.
        QVERIFY(Grava(caminho, QByteArray::fromHex("d0cf11e0a1b11ae1")));
        const ResultadoArquivo a = AbrindoArquivo(doc, caminho);
        QCOMPARE(a.mensagem, QStringLiteral("Não consegue se abrir arquivo: ") + caminho +
                                 QStringLiteral("\nO formato Word (.doc) não é suportado."));
        QCOMPARE(doc.toPlainText(), QStringLiteral("texto"));
    }

    // Page size and margins go through RTF and HTML; a value the file does not give keeps the
    // document's.
    void paginaEmRtfEHtml_data() {
        QTest::addColumn<QString>("nome");
        QTest::newRow("rtf") << "pagina.rtf";
        QTest::newRow("htm") << "pagina.HTM";
        QTest::newRow("html") << "pagina.html";
    }
    void paginaEmRtfEHtml() {
        QFETCH(QString, nome);
        QTextDocument doc;
        PreparaDocumento(doc);
        DefinePagina(doc, Carta());
        QTextCursor(&doc).insertText(QStringLiteral("Página"));
        QTemporaryDir dir;
        const QString caminho = dir.filePath(nome);
        QVERIFY(GravandoArquivo(doc, caminho));
        QTextDocument lido;
        PreparaDocumento(lido);
        QVERIFY(AbrindoArquivo(lido, caminho));
        // The document read starts with the default page, from which all six measures of Carta()
        // differ, so each must have come from the file.
        QCOMPARE(PaginaDe(lido), Carta());
        QCOMPARE(lido.toPlainText(), QStringLiteral("Página"));
    }

    // HTML carries its pictures and its formats' basics; it is Qt's own.
    void htmlComFigura() {
        QTextDocument doc;
        DocumentoCompleto(doc);
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("proposta.htm"));
        QVERIFY(GravandoArquivo(doc, caminho));
        // The picture is written into the HTML itself as base64 PNG data, so the file needs no
        // second one beside it.
        QVERIFY(Le(caminho).contains("data:image/png;base64,"));
        QTextDocument lido;
        PreparaDocumento(lido);
        QVERIFY(AbrindoArquivo(lido, caminho));
        QCOMPARE(PaginaDe(lido), Carta());
        QVERIFY(BlocoCom(lido, QStringLiteral("Proposta Comercial")).isValid());
        QCOMPARE(BlocoCom(lido, QStringLiteral("Proposta")).begin().fragment().charFormat().fontWeight(),
                 int(QFont::Bold));
        QVERIFY(PrimeiraTabela(lido));
        // Counts the pictures in the text and requires the data of each under the name it now has,
        // whatever name the reader chose. A count of 1 shows that it was neither lost nor doubled.
        int figuras = 0;
        for (QTextBlock b = lido.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat()) {
                    const QString n = it.fragment().charFormat().toImageFormat().name();
                    const QVariant r = lido.resource(QTextDocument::ImageResource, QUrl(n));
                    QVERIFY(r.isValid());
                    ++figuras;
                }
        QCOMPARE(figuras, 1);
        // and on to a native file, picture included
        const QString nativo = dir.filePath(QStringLiteral("proposta.ped"));
        QVERIFY(GravandoArquivo(lido, nativo));
        QTextDocument denovo;
        // This document did not go through PreparaDocumento; opening a native file has to be
        // enough on its own.
        QVERIFY(AbrindoArquivo(denovo, nativo));
        QCOMPARE(CorpoNativo(denovo), CorpoNativo(lido));
    }

    void rtfSemAtributoMantemPagina() {
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("parcial.rtf"));
        // The width is given, the other measures are missing or 0. A left margin of 0 counts as
        // not given: the expected page below differs from the default in its width alone.
        QVERIFY(Grava(caminho, "{\\rtf1\\ansi\\paperw12240\\margl0 Texto}"));
        QTextDocument doc;
        PreparaDocumento(doc);
        QVERIFY(AbrindoArquivo(doc, caminho));
        RegistroPagina esperado = PaginaPadrao();
        esperado.PageWidth = 12240;
        QCOMPARE(PaginaDe(doc), esperado);
        QCOMPARE(doc.toPlainText(), QStringLiteral("Texto"));
    }

    void textoEmDuasCodificacoes_data() {
        QTest::addColumn<QByteArray>("bytes");
        // The three rows are the same text. "ç" is E7 in Windows-1252 and C3 A7 in UTF-8; the last
        // row begins with the UTF-8 mark EF BB BF, which must not appear in the text, and ends its
        // line with a bare line feed.
        QTest::newRow("windows-1252") << QByteArray("Or\xE7"
                                                    "amento\r\nA\xE7\xE3o");
        QTest::newRow("utf-8") << QByteArray("Or\xC3\xA7"
                                             "amento\r\nA\xC3\xA7\xC3\xA3o");
        QTest::newRow("utf-8 with mark") << QByteArray("\xEF\xBB\xBFOr\xC3\xA7"
                                                       "amento\nA\xC3\xA7\xC3\xA3o");
    }
    void textoEmDuasCodificacoes() {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("carta.TXT"));
        QVERIFY(Grava(caminho, bytes));
        QTextDocument doc;
        PreparaDocumento(doc);
        QVERIFY(AbrindoArquivo(doc, caminho));
        QCOMPARE(doc.toPlainText(), QStringLiteral("Orçamento\nAção"));
        // A Windows line end makes one paragraph break, so there are two paragraphs and no empty
        // one between them.
        QCOMPARE(doc.blockCount(), 2);
    }

    void rtfGuardaFormatos() {
        QTextDocument doc;
        DocumentoCompleto(doc);
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("completo.rtf"));
        QVERIFY(GravandoArquivo(doc, caminho));
        QTextDocument lido;
        PreparaDocumento(lido);
        QVERIFY(AbrindoArquivo(lido, caminho));
        QVERIFY(BlocoCom(lido, QStringLiteral("Proposta Comercial")).isValid());
        const QTextBlock titulo = BlocoCom(lido, QStringLiteral("Proposta"));
        // Compares the horizontal part of the alignment and leaves out flags for the vertical one
        // that a reader may add.
        QCOMPARE(titulo.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        const QTextCharFormat f = titulo.begin().fragment().charFormat();
        QCOMPARE(f.fontWeight(), int(QFont::Bold));
        QVERIFY(f.fontItalic());
        QVERIFY(f.fontUnderline());
        QCOMPARE(f.foreground().color(), QColor(200, 10, 20));
        QCOMPARE(f.background().color(), QColor(250, 250, 0));
        QCOMPARE(f.fontPointSize(), 16.0);
        QCOMPARE(f.fontFamilies().toStringList().value(0), QStringLiteral("Liberation Serif"));

        const QList<QTextOption::Tab> tabs = BlocoCom(lido, QStringLiteral("Laje")).blockFormat().tabPositions();
        const QList<QTextOption::Tab> originais = BlocoCom(doc, QStringLiteral("Laje")).blockFormat().tabPositions();
        QCOMPARE(tabs.size(), originais.size());
        for (qsizetype i = 0; i < tabs.size(); ++i) {
            // RTF keeps whole twips: the stop at 7.5 cm is 4251.97 twips and is written as 4252.
            // The tolerance of 0.1 unit is 1.5 twips, enough for that rounding.
            QVERIFY(qAbs(tabs[i].position - originais[i].position) < 0.1); // whole twips
            QCOMPARE(tabs[i].type, originais[i].type);
        }
        QCOMPARE(tabs[2].delimiter, QChar(u','));
        QCOMPARE(BlocoCom(lido, QStringLiteral("Laje")).text(), QStringLiteral("Laje\tpç\t1.234,56\t12,5"));

        const QTextBlock parcela = BlocoCom(lido, QStringLiteral("Parcela"));
        const Contorno k = ContornoDoBloco(parcela.blockFormat());
        QCOMPARE(k.valor, ContornoEsquerda | ContornoTopo | ContornoBase | ContornoDuplo);
        QCOMPARE(k.espessura, 30);
        QCOMPARE(k.distancia, 60);
        QCOMPARE(qRound(UnidadesParaTwips(parcela.blockFormat().leftMargin())), 3118);
        QCOMPARE(qRound(UnidadesParaTwips(parcela.blockFormat().textIndent())), -1984);
        // The text engine counts this hanging paragraph's stop from its first line (2,0 cm), RTF
        // from the margin: the file says where the stop stands on the page, and it reads back in place.
        const QTextBlockFormat antes = BlocoCom(doc, QStringLiteral("Parcela")).blockFormat();
        // The stop is stored as 2494.49 - 1134 = 1360.49 twips from the first line. Adding the
        // 1134 again and rounding gives 2494, the number the file must carry.
        const int naPagina = qRound(UnidadesParaTwips(antes.tabPositions().value(0).position) + 1134);
        QVERIFY(Le(caminho).contains("\\tx" + QByteArray::number(naPagina)));
        const QList<QTextOption::Tab> daParcela = parcela.blockFormat().tabPositions();
        QCOMPARE(daParcela.size(), 1);
        // Reading must subtract the first line's start again; otherwise the stop would come back
        // 75.6 units too far to the right.
        QVERIFY(qAbs(daParcela[0].position - antes.tabPositions().value(0).position) < 0.1);

        QTextTable* t = PrimeiraTabela(lido);
        QVERIFY(t);
        QCOMPARE(t->rows(), 2);
        QCOMPARE(t->columns(), 3);
        QCOMPARE(TextoCelula(t, 0, 0), QStringLiteral("Produto"));
        QCOMPARE(TextoCelula(t, 1, 0), QStringLiteral("Viga"));
        QCOMPARE(TextoCelula(t, 1, 2), QStringLiteral("R$ 10,00"));
        QCOMPARE(t->cellAt(0, 0).columnSpan(), 2);
        // Column widths go through the cell edges, whole twips.
        const QList<QTextLength> larguras = t->format().columnWidthConstraints();
        QCOMPARE(larguras.size(), 3);
        // The layout units are turned into twips before rounding: 2835 twips are 189 units, and a
        // loss of one twip would be 0.07 of a unit, hard to see there.
        QCOMPARE(qRound(UnidadesParaTwips(larguras[0].rawValue())), 2835);
        QCOMPARE(qRound(UnidadesParaTwips(larguras[1].rawValue())), 1134);
        QCOMPARE(qRound(UnidadesParaTwips(larguras[2].rawValue())), 1701);

        // The picture travels inside the file.
        bool achou = false;
        for (QTextBlock b = lido.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat()) {
                    // The name is taken from the text read, as an RTF file need not keep
                    // "figura1".
                    const QString n = it.fragment().charFormat().toImageFormat().name();
                    const QImage img = lido.resource(QTextDocument::ImageResource, QUrl(n)).value<QImage>();
                    QCOMPARE(img.size(), QSize(40, 40));
                    achou = true;
                }
        QVERIFY(achou);
        // The text after the picture is in the picture's paragraph, which begins with the
        // placeholder character of the image. BlocoCom would not find it by its beginning, so the
        // whole text is searched as well.
        QVERIFY(BlocoCom(lido, QStringLiteral("fim")).isValid() || lido.toPlainText().contains(QStringLiteral(" fim")));
    }

    // A foreign RTF: what we do not know is dropped, its text kept.
    void rtfEstranho() {
        const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                               "{\\*\\generator Outro 1.0;}{\\info{\\title T\\'edtulo}}"
                               "\\viewkind4\\uc1\\pard\\sa200\\f0\\fs24 Ol\\'e1 {\\b mundo}\\par "
                               "{\\*\\shppict{\\pict\\emfblip 0102}}{\\pict\\wmetafile8\\bin4 }{\\}}\\u8364?uro\\par}";
        QTextDocument doc;
        RegistroPagina p;
        QVERIFY(DeRtf(doc, rtf, p));
        QCOMPARE(doc.toPlainText(), QStringLiteral("Olá mundo\n€uro"));
        // Bytes that do not begin as RTF are refused, and the document keeps the text of the
        // reading before.
        QVERIFY(!DeRtf(doc, "texto comum", p));
        QCOMPARE(doc.toPlainText(), QStringLiteral("Olá mundo\n€uro"));
        // Absurd nesting and a file cut short read what they hold.
        QVERIFY(DeRtf(doc, "{\\rtf1 " + QByteArray(100000, '{') + "fundo" + QByteArray(100000, '}') + "}", p));
        // The text sits under 100000 open groups, far deeper than a reader that calls itself for
        // each group could be sure to go. It also replaces the earlier text, since DeRtf does not
        // append.
        QCOMPARE(doc.toPlainText(), QStringLiteral("fundo"));
        // Neither group is closed; the end of the data closes them and the text so far is kept.
        QVERIFY(DeRtf(doc, "{\\rtf1 {\\b meio", p));
        QCOMPARE(doc.toPlainText(), QStringLiteral("meio"));
    }

    void inserindo() {
        QTemporaryDir dir;
        const QString txt = dir.filePath(QStringLiteral("linhas.txt"));
        const QString rtf = dir.filePath(QStringLiteral("bloco.RTF"));
        QVERIFY(Grava(txt, "um\r\ndois"));
        QVERIFY(Grava(rtf, "{\\rtf1\\ansi {\\b forte} fim}"));
        QTextDocument doc;
        QTextCursor c(&doc);
        c.insertText(QStringLiteral("[]"));
        // Puts the cursor between the brackets, so that text inserted at the start or at the end
        // of the document would be noticed.
        c.setPosition(1);
        QVERIFY(InserindoArquivo(c, txt));
        QCOMPARE(doc.toPlainText(), QStringLiteral("[um\ndois]"));
        // The cursor is not moved between the two calls: the second text lands right behind
        // "dois", which shows that an insertion leaves the cursor at its end. The first line goes
        // on in the same paragraph.
        QVERIFY(InserindoArquivo(c, rtf));
        QCOMPARE(doc.toPlainText(), QStringLiteral("[um\ndoisforte fim]"));
        QTextCursor k(&doc);
        // charFormat() describes the character before the cursor, so one position further on gives
        // the format of the "f".
        k.setPosition(doc.toPlainText().indexOf(QStringLiteral("forte")) + 1);
        QCOMPARE(k.charFormat().fontWeight(), int(QFont::Bold));

        const QString falta = dir.filePath(QStringLiteral("falta.txt"));
        QCOMPARE(InserindoArquivo(c, falta).mensagem, QStringLiteral("Não se consegue inserir o arquivo: ") + falta);
        QCOMPARE(doc.toPlainText(), QStringLiteral("[um\ndoisforte fim]"));
    }

    // A save over an existing document leaves the old file or the new one, wherever it stops.
    void gravacaoSobQueda_data() {
        QTest::addColumn<QString>("nome");
        QTest::newRow("native") << "Dados/Rezove/PAA0001.ped";
        QTest::newRow("rtf") << "Dados/Rezove/PAA0001.rtf";
        QTest::newRow("text") << "Dados/Rezove/PAA0001.txt";
    }
    void gravacaoSobQueda() {
        QFETCH(QString, nome);
        // prepara builds the folder with an older version of the document, and comando is the save
        // to be interrupted. VerificaQueda() runs the case and reports in r whether the file was
        // good and which files were left over.
        comum::teste::CasoQueda caso;
        caso.arquivo = nome;
        caso.arquivoSimples = true;
        caso.prepara = [nome](comum::teste::PastaDadosTeste& d) {
            QDir().mkpath(d.pasta() + QStringLiteral("Dados/Rezove"));
            QTextDocument doc;
            PreparaDocumento(doc);
            QTextCursor(&doc).insertText(QStringLiteral("versão anterior"));
            QVERIFY(GravandoArquivo(doc, d.pasta() + nome));
        };
        // The new document is much larger than the old one and of other content, so a mixture of
        // the two would not pass for either. The result of the save is not checked here, as the
        // report judges the file itself.
        caso.comando = [nome](comum::teste::PastaDadosTeste& d) {
            QTextDocument doc;
            DocumentoCompleto(doc);
            GravandoArquivo(doc, d.pasta() + nome);
        };
        const comum::teste::RelatorioQueda r = comum::teste::VerificaQueda(caso);
        QVERIFY2(r.ok, qPrintable(r.texto));
        // What a crash leaves is the save's own temporary, the kind the next save clears away.
        const QString prefixo = nome + QStringLiteral(".gravando-");
        // A leftover must be the document's name, ".gravando-" and exactly six more characters.
        // The cleaning tested in sobrasDeGravacaoInterrompida() goes by this form, so another name
        // would stay for good.
        for (const QString& sobra : r.sobras)
            QVERIFY2(sobra.startsWith(prefixo) && sobra.size() == prefixo.size() + 6, qPrintable(sobra));
    }

    // The next save removes old temporaries of its own document only: a young one may be another
    // PC's save under way, and the user's own files with similar names stay.
    void sobrasDeGravacaoInterrompida() {
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("PAA0001.ped"));
        // Creates a file and sets its modification time back by the given seconds, because age is
        // one of the things by which the save decides. The file has to be open for its time to be
        // set.
        const auto cria = [&](const QString& nome, int idadeSegundos) {
            const QString c = dir.filePath(nome);
            QVERIFY(Grava(c, "meio arquivo"));
            QFile f(c);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-idadeSegundos),
                                  QFileDevice::FileModificationTime));
        };
        // Of the five files only this one is to go: it has the document's name and six characters
        // at the end, and it is an hour old. The others each fail one condition: too young,
        // another ending, more text after the six characters, or another document.
        cria(QStringLiteral("PAA0001.ped.gravando-Ab12Cd"), 3600);
        cria(QStringLiteral("PAA0001.ped.gravando-xyzXYZ"), 5);
        cria(QStringLiteral("PAA0001.ped.backup"), 3600);
        cria(QStringLiteral("PAA0001.ped.gravando-Ab12Cd.txt"), 3600);
        cria(QStringLiteral("PAA0002.ped.gravando-Ab12Cd"), 3600);
        QTextDocument doc;
        PreparaDocumento(doc);
        QTextCursor(&doc).insertText(QStringLiteral("novo"));
        QVERIFY(GravandoArquivo(doc, caminho));
        QStringList ficou = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
        // The new document and the four files that had to stay. The list is compared whole, so a
        // temporary left by this save would show too.
        QCOMPARE(ficou, (QStringList{QStringLiteral("PAA0001.ped"), QStringLiteral("PAA0001.ped.backup"),
                                     QStringLiteral("PAA0001.ped.gravando-Ab12Cd.txt"),
                                     QStringLiteral("PAA0001.ped.gravando-xyzXYZ"),
                                     QStringLiteral("PAA0002.ped.gravando-Ab12Cd")}));
        QCOMPARE(Le(caminho), ArquivoNativo(doc));
        // A document others may read keeps that after the save (not a temporary's private mode).
        const QFileDevice::Permissions leitura =
            QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        QCOMPARE(QFileInfo(caminho).permissions() & leitura, leitura);
        // Takes the reading right from others and saves again. The right must not come back, so
        // the new file has to take its permissions from the one it replaces and not from a fixed
        // set.
        QVERIFY(QFile::setPermissions(caminho, QFileInfo(caminho).permissions() & ~QFileDevice::ReadOther));
        QVERIFY(GravandoArquivo(doc, caminho));
        QVERIFY(!(QFileInfo(caminho).permissions() & QFileDevice::ReadOther));
#ifndef Q_OS_WIN
        // Saved through a link, the file it names changes and the link stays a link.
        const QString ligacao = dir.filePath(QStringLiteral("atalho.ped"));
        // On Windows QFile::link() makes a shortcut file instead of a symbolic link, hence the
        // condition around this part.
        QVERIFY(QFile::link(caminho, ligacao));
        QTextCursor(&doc).insertText(QStringLiteral("pela ligação "));
        QVERIFY(GravandoArquivo(doc, ligacao));
        // Renaming a temporary over the link would turn it into a plain file and leave the real
        // document old. The link is checked here, and the text of its target below.
        QVERIFY(QFileInfo(ligacao).isSymLink());
        QCOMPARE(Le(caminho), ArquivoNativo(doc));
#endif
    }

    // ---- the renderer ----
    void paginasEOrdem() {
        QTextDocument doc;
        PreparaDocumento(doc);
        QTextCursor c(&doc);
        c.insertText(QStringLiteral("primeira"));
        QTextBlockFormat quebra;
        // The break before each later paragraph fixes the number of pages at three, whatever the
        // fonts of the machine.
        quebra.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        c.insertBlock(quebra);
        c.insertText(QStringLiteral("segunda"));
        c.insertBlock(quebra);
        c.insertText(QStringLiteral("terceira"));
        QCOMPARE(ContaPaginas(doc), 3);
        QCOMPARE(PaginaDaPosicao(doc, 0), 1);
        // An offset in the plain text serves as a position in the document here, because each
        // paragraph end counts as one character in both.
        QCOMPARE(PaginaDaPosicao(doc, doc.toPlainText().indexOf(QStringLiteral("terceira"))), 3);

        // Copies come as whole sets: pages 2 to 3 twice are 2, 3, 2, 3 and not 2, 2, 3, 3. A range
        // that ends before it starts gives no pages.
        QCOMPARE(OrdemDasPaginas(2, 3, 2), (QList<int>{2, 3, 2, 3}));
        QCOMPARE(OrdemDasPaginas(1, 1, 3), (QList<int>{1, 1, 1}));
        QVERIFY(OrdemDasPaginas(3, 2, 1).isEmpty());

        QTemporaryDir dir;
        QPdfWriter pdf(dir.filePath(QStringLiteral("d.pdf")));
        pdf.setResolution(300);
        QList<int> impressas;
        // The callback receives the number of each page printed, so it must be called once per
        // sheet, four times here, and in the order of the list.
        QVERIFY(ImprimePaginas(doc, pdf, OrdemDasPaginas(2, 3, 2), [&](int p) { impressas << p; }));
        QCOMPARE(impressas, (QList<int>{2, 3, 2, 3}));
        // The character after "/Type /Page" is part of each search so that "/Type /Pages", the
        // entry of the page tree, is not counted as a page.
        QVERIFY(Le(dir.filePath(QStringLiteral("d.pdf"))).count("/Type /Page\n") +
                    Le(dir.filePath(QStringLiteral("d.pdf"))).count("/Type /Page\r") +
                    Le(dir.filePath(QStringLiteral("d.pdf"))).count("/Type /Page ") >=
                4);
    }

    // The printed sheet takes the document's paper, turned when the page is wider than high.
    void folhaDaImpressao_data() {
        QTest::addColumn<int>("largura");
        QTest::addColumn<int>("altura");
        QTest::addColumn<int>("orientacao");
        QTest::newRow("A4") << 11906 << 16837 << int(QPageLayout::Portrait);
        QTest::newRow("A4 turned") << 16837 << 11906 << int(QPageLayout::Landscape);
        // 8.5 by 14 inches: 12240 / 1440 and 20160 / 1440. Its width is that of Letter, so the
        // height has to be taken into account to find the paper.
        QTest::newRow("Legal") << 12240 << 20160 << int(QPageLayout::Portrait);
    }
    void folhaDaImpressao() {
        QFETCH(int, largura);
        QFETCH(int, altura);
        QFETCH(int, orientacao);
        QTextDocument doc;
        PreparaDocumento(doc);
        RegistroPagina r;
        r.PageWidth = largura;
        r.PageHeight = altura;
        DefinePagina(doc, r);
        QTextCursor(&doc).insertText(QStringLiteral("folha"));
        QTemporaryDir dir;
        QPdfWriter pdf(dir.filePath(QStringLiteral("f.pdf")));
        QVERIFY(ImprimePaginas(doc, pdf, {1}));
        QCOMPARE(int(pdf.pageLayout().orientation()), orientacao);
        // The full rectangle is given as turned, so a landscape A4 is about 297 mm wide. At 56.7
        // twips per millimetre 11906 gives 209.98; the tolerance of 1.5 mm allows for the rounding
        // of standard papers.
        const QSizeF mm = pdf.pageLayout().fullRect(QPageLayout::Millimeter).size();
        QVERIFY(qAbs(mm.width() - largura / 56.7) < 1.5);
        QVERIFY(qAbs(mm.height() - altura / 56.7) < 1.5);
    }

    // Frame lines stand in the room the frame makes around the text, never across it; a hanging
    // first line stays inside the left line.
    void contornoEmVoltaDoTexto() {
        QTextDocument doc;
        PreparaDocumento(doc);
        QTextCursor c(&doc);
        c.insertText(QStringLiteral("antes"));
        c.insertBlock();
        TabulacaoParcelas(c);
        // The frame needs 60 + 3 × 30 = 150 twips on a side, which is 10 layout units or 30 pixels
        // at the scale used below.
        AplicaContorno(c, ContornoEsquerda | ContornoTopo | ContornoBase | ContornoDuplo, 30, 60);
        c.insertText(QStringLiteral("Parcela\tcom contorno"));
        c.insertBlock();
        // The new paragraph copied the frame of the one before. The three sides are switched off,
        // which also gives back the room above and below, so the lines found later belong to
        // "Parcela".
        AplicaContorno(c, (ContornoEsquerda | ContornoTopo | ContornoBase) << 8, -1, -1);
        c.insertText(QStringLiteral("depois"));
        ContaPaginas(doc);
        const QTextBlock b = BlocoCom(doc, QStringLiteral("Parcela"));
        const QRectF linhas = doc.documentLayout()->blockBoundingRect(b); // layout units, the lines alone
        const double escala = 0.2;                                        // device pixels per twip
        // The image is 3000 twips high, 600 pixels, as the three paragraphs are at the top of the
        // page. The grey it is filled with is lighter than the limit of 100 and does not pass for
        // a line.
        QImage img(qRound(11906 * escala), qRound(3000 * escala), QImage::Format_RGB32);
        img.fill(Qt::gray);
        QPainter p(&img);
        DesenhaPagina(doc, p, 1, escala);
        p.end();
        // One layout unit is 15 twips and so 3 pixels; the coordinates of the layout become those
        // of the image this way.
        const auto px = [&](double unidades) { return int(UnidadesParaTwips(unidades) * escala); };
        const auto escuro = [&](int x, int y) { return qGray(img.pixel(x, y)) < 100; };
        // Right of the text, inside the frame: the text's band is clear, the lines above and below.
        const int x = px(linhas.right()) - 20;
        // Walks down one column of pixels through the height of the text, beyond the end of its
        // short line. A dark pixel there would be a frame line drawn across the text.
        for (int y = px(linhas.top()) + 1; y < px(linhas.bottom()) - 1; ++y)
            QVERIFY2(!escuro(x, y), qPrintable(QStringLiteral("line across the text at y=%1").arg(y)));
        bool acima = false, abaixo = false;
        // The room above is the paragraph's top margin, so the line must be met between the start
        // of that margin and the text. The loop below does the same for the bottom margin.
        for (int y = px(linhas.top() - b.blockFormat().topMargin()); y < px(linhas.top()); ++y)
            acima |= escuro(x, y);
        for (int y = px(linhas.bottom()) + 1; y <= px(linhas.bottom() + b.blockFormat().bottomMargin()); ++y)
            abaixo |= escuro(x, y);
        QVERIFY(acima);
        QVERIFY(abaixo);
        // The left line stands left of the first line's start at 2,0 cm from the margin.
        const int y = px((linhas.top() + linhas.bottom()) / 2);
        // 1700 twips of page margin and 1134 to the first line make 566 pixels.
        const int inicio = px(doc.rootFrame()->frameFormat().leftMargin()) + int(1134 * escala);
        bool linhaEsquerda = false;
        // Searches the 150 twips, 30 pixels, to the left of the first line's start. Wrapped lines
        // would begin at 3118, so a frame placed by the left margin alone would cut through this
        // line and not be found here.
        for (int xx = inicio - int(150 * escala); xx < inicio - 1; ++xx)
            linhaEsquerda |= escuro(xx, y);
        QVERIFY(linhaEsquerda);
    }

    // The logo is drawn on every page at 1400 × 1000 twips from the corner at 45 %, only while on.
    void logoEmCadaPagina() {
        QTemporaryDir dir;
        const QString arquivoLogo = dir.filePath(QStringLiteral("logo.png"));
        // At 96 dots per inch 200 pixels are 3000 twips, and 45 % of that is 1350. The logo
        // therefore covers 1400 to 2750 across and 1000 to 2350 down.
        QImage logo = Quadrado(Qt::red, 200);
        logo.setDotsPerMeterX(3780); // 96 dpi: 200 px are 3000 twips, 1350 at 45 %
        logo.setDotsPerMeterY(3780);
        QVERIFY(logo.save(arquivoLogo));
        QTextDocument doc;
        PreparaDocumento(doc);
        // The path alone does not show the logo; DefineLogo() has to switch it on, which the first
        // loop below checks by finding white in its place.
        DefineCaminhoLogo(doc, arquivoLogo);
        QTextCursor c(&doc);
        QTextBlockFormat quebra;
        quebra.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        c.insertText(QStringLiteral("um"));
        c.insertBlock(quebra);
        c.insertText(QStringLiteral("dois"));
        QCOMPARE(ContaPaginas(doc), 2);
        const double escala = 0.05; // device pixels per twip
        const auto pagina = [&](int n) {
            // A whole page at 0.05 pixels per twip is 595 by 842 pixels. It starts grey, so the
            // white expected around the logo must have been painted by DesenhaPagina().
            QImage img(qRound(11906 * escala), qRound(16837 * escala), QImage::Format_RGB32);
            img.fill(Qt::gray);
            QPainter p(&img);
            DesenhaPagina(doc, p, n, escala);
            p.end();
            return img;
        };
        for (int n = 1; n <= 2; ++n) {
            const QImage sem = pagina(n);
            QCOMPARE(sem.pixelColor(qRound(1450 * escala), qRound(1050 * escala)), QColor(Qt::white));
        }
        DefineLogo(doc, true);
        for (int n = 1; n <= 2; ++n) {
            const QImage com = pagina(n);
            // The two red points lie 50 twips inside the upper left and the lower right corner,
            // the two white ones 100 and 50 twips outside the left and right edges. Together they
            // fix the place and the size of the logo.
            QCOMPARE(com.pixelColor(qRound(1450 * escala), qRound(1050 * escala)), QColor(Qt::red));
            QCOMPARE(com.pixelColor(qRound(2700 * escala), qRound(2300 * escala)), QColor(Qt::red));
            QCOMPARE(com.pixelColor(qRound(1300 * escala), qRound(1050 * escala)), QColor(Qt::white));
            QCOMPARE(com.pixelColor(qRound(2800 * escala), qRound(1050 * escala)), QColor(Qt::white));
        }
        // Text running over the logo stays readable: the logo lies under it.
        RegistroPagina encostada = PaginaPadrao();
        // Moves the text area's corner to that of the logo, so that the large letters are drawn on
        // top of it.
        encostada.PageMarginL = 1400;
        encostada.PageMarginT = 1000;
        DefinePagina(doc, encostada);
        QTextCharFormat grande;
        grande.setFontPointSize(36);
        grande.setFontWeight(QFont::Black);
        grande.setForeground(QColor(Qt::black));
        QTextCursor(&doc).insertText(QStringLiteral("MMMM"), grande);
        const QImage sobre = pagina(1);
        // Counts inside the logo's rectangle. Black pixels show that the letters are not covered,
        // red ones that the logo is still drawn; either count at 0 would mean that one hides the
        // other or is missing.
        int pretos = 0, vermelhos = 0;
        for (int y = qRound(1000 * escala); y < qRound(2350 * escala); ++y)
            for (int x = qRound(1400 * escala); x < qRound(2750 * escala); ++x) {
                const QColor cor = sobre.pixelColor(x, y);
                pretos += cor.lightness() < 60;
                vermelhos += cor == QColor(Qt::red);
            }
        QVERIFY(pretos > 0);
        QVERIFY(vermelhos > 0);
    }
};

// Supplies main() with the application object that fonts and text layout need. The .moc file has
// to be included after the class, because Q_OBJECT is used in a .cpp and not in a header.
QTEST_MAIN(TstArquivosDocumento)
#include "tst_arquivos_documento.moc"
