// Printing a grid: the pages' header, footer, column titles and cells, the page breaks, a grid
// wider than the paper, colours and lines, and where the pages go (printer, PDF file, nowhere),
// with the run's printer orientation kept.
#include "reports/OrientacaoPapel.h"
#include "testing/Falsos.h"
#include "ui/Grade.h"
#include "ui/ImpressaoGrade.h"
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>

using namespace comum;

namespace {

// A grid of `linhas` rows: a name, a unit and a value; a hidden fourth column.
std::unique_ptr<Grade> GradeExemplo(int linhas) {
    auto g = std::make_unique<Grade>();
    g->DefineMaxCols(4);
    // Callers count rows from 1, since row 0 holds the column titles set below; columns also count
    // from 1.
    g->DefineMaxRows(linhas);
    // Column 3 is numeric with two decimals, so its amounts come out as "1.234,50" and
    // right-aligned without any further setup.
    g->DefineColuna(3, Grade::Coluna(Grade::Numero, 2, true));
    const char* titulos[] = {"Nome", "Unid.", "Valor", "Oculta"};
    for (int k = 0; k < 4; ++k) {
        g->SetText(k + 1, 0, QString::fromUtf8(titulos[k]));
        g->DefineLargura(k + 1, 120);
    }
    // The fourth column is filled but hidden, so a test can tell a hidden column that leaks into
    // the print by "Oculta" or "segredo".
    g->OcultaColuna(4, true);
    for (int r = 1; r <= linhas; ++r) {
        g->SetText(1, r, QStringLiteral("Produto %1").arg(r));
        g->SetText(2, r, QStringLiteral("m3"));
        // Row 1 gives 1234.5, shown as "1.234,50", the text the tests look up to find a value
        // cell.
        g->SetFloat(3, r, 1234.5 * r);
        g->SetText(4, r, QStringLiteral("segredo"));
    }
    return g;
}

// Returns a fresh set of options on each call, so a test can switch colours, borders, titles or
// copies in its own copy. Both margins and header texts are set because the layout checks compare
// boxes against them.
ImpressaoGrade Opcoes() {
    ImpressaoGrade o;
    o.titulo = QStringLiteral("Tabela");
    o.cabecalhoEsquerdo = QStringLiteral("Tabela de Teste");
    o.fonteEsquerda.tamanho = 18;
    o.fonteEsquerda.negrito = true;
    o.cabecalhoDireito = QStringLiteral("Impresso: hoje");
    o.linhasAposCabecalho = 2;
    // The %1 is filled with the page number counted from 1, so page index 0 prints "Página 1".
    o.rodapeDireito = QStringLiteral("Página %1");
    o.margemSuperior = 200;
    o.margemInferior = 200;
    o.margemEsquerda = 400;
    o.margemDireita = 200;
    return o;
}

// Copies the page's text items in the order they were laid out, leaving out empty cells, which
// have nothing to measure.
QList<Item> Textos(const Documento& d, int pagina) {
    QList<Item> r;
    for (const Item& it : d.pagina(pagina).itens)
        if (it.tipo == TipoItem::Texto && !it.texto.isEmpty()) r << it;
    return r;
}

// Finds the first text item that matches exactly, so "Produto 1" does not find "Produto 12". The
// result points into the document's own items: use it only while that document lives and is not
// reassigned, and check for nullptr before reading it.
const Item* TextoItem(const Documento& d, int pagina, const QString& texto) {
    for (const Item& it : d.pagina(pagina).itens)
        if (it.tipo == TipoItem::Texto && it.texto == texto) return &it;
    return nullptr;
}

} // namespace

// Most tests turn a small grid into a Documento and inspect its items, without any printer. The
// later ones call ImprimeGrade with the printer output replaced by a lambda and the file dialog
// and messages replaced by fakes.
class TstImpressaoGrade : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and each data row. Starting in portrait makes the landscape of a print
    // visible as a change, and its return to portrait checkable.
    void init() { DefineOrientacaoDaImpressora(Orientacao::Retrato); }
    // The output function is global and the tests' lambdas capture their locals by reference, so
    // it must be cleared before the next test could call one that refers to dead variables.
    void cleanup() { DefineSaidaImpressora({}); }

    void paginasComCabecalhoRodapeETitulos() {
        auto g = GradeExemplo(120);
        const Documento d = DocumentoDaGrade(*g, Opcoes());
        // The page is landscape although init() left the printer in portrait: the document carries
        // its own orientation.
        QCOMPARE(d.orientacao(), Orientacao::Paisagem);
        // With a single page the loop below would prove nothing about repeated headers or rows
        // lost at a break.
        QVERIFY2(d.paginas() > 1, "120 rows fill more than one landscape page");
        int impressas = 0;
        for (int p = 0; p < d.paginas(); ++p) {
            const QStringList t = d.textos(p);
            // The checks rely on the text order within a page: left header, right header, column
            // titles, cells, and the footer last.
            QCOMPARE(t.value(0), QStringLiteral("Tabela de Teste"));
            QCOMPARE(t.value(1), QStringLiteral("Impresso: hoje"));
            // The column titles on every page, the hidden column never.
            QCOMPARE(t.mid(2, 3), (QStringList{"Nome", "Unid.", "Valor"}));
            QVERIFY(!t.contains(QStringLiteral("Oculta")) && !t.contains(QStringLiteral("segredo")));
            QCOMPARE(t.last(), QStringLiteral("Página %1").arg(p + 1));
            // Only name cells contain "Produto ", one per row, so adding up the matches of all
            // pages counts the printed rows.
            impressas += int(t.filter(QStringLiteral("Produto ")).size());
        }
        QCOMPARE(impressas, 120); // every row once, none lost at a break
        QVERIFY(TextoItem(d, 0, QStringLiteral("Produto 1")));
        QVERIFY(TextoItem(d, d.paginas() - 1, QStringLiteral("Produto 120")));
        // Values as the grid shows them, right-aligned.
        const Item* valor = TextoItem(d, 0, QStringLiteral("1.234,50"));
        QVERIFY(valor);
        QCOMPARE(valor->alinhamento, Alinhamento::Direita);
        QCOMPARE(TextoItem(d, 0, QStringLiteral("Tabela de Teste"))->fonte.tamanho, 18.0);
        QVERIFY(TextoItem(d, 0, QStringLiteral("Tabela de Teste"))->fonte.negrito);
    }

    // Nothing cut or overlapping: every text inside the margins, wide enough for itself, and the
    // grid between the header and the footer.
    void nadaCortadoMesmoComGradeLarga_data() {
        // The same checks run for both width extremes: 20 is too narrow for the texts, and three
        // columns of 900 are too wide for the paper.
        QTest::addColumn<int>("largura");
        QTest::newRow("narrow columns widen to their text") << 20;
        QTest::newRow("wider than the paper narrows") << 900;
    }
    void nadaCortadoMesmoComGradeLarga() {
        QFETCH(int, largura);
        auto g = GradeExemplo(60);
        for (int k = 1; k <= 3; ++k)
            g->DefineLargura(k, largura);
        // One name far longer than the rest forces its column to be sized by content and not by
        // the width set above.
        g->SetText(1, 7, QStringLiteral("Um nome de produto bem comprido que não cabe na coluna"));
        const ImpressaoGrade o = Opcoes();
        const Documento d = DocumentoDaGrade(*g, o);
        for (int p = 0; p < d.paginas(); ++p) {
            const QList<Item> textos = Textos(d, p);
            const Item* titulo = TextoItem(d, p, QStringLiteral("Tabela de Teste"));
            const Item* rodape = TextoItem(d, p, QStringLiteral("Página %1").arg(p + 1));
            // Both pointers are dereferenced in the inner loop, so a missing header or footer has
            // to end the test here.
            QVERIFY(titulo && rodape);
            for (const Item& it : textos) {
                // The tolerance of one unit in these box comparisons absorbs rounding in the
                // layout.
                QVERIFY2(it.caixa.left() >= o.margemEsquerda - 1 &&
                             it.caixa.right() <= d.tamanho().width() - o.margemDireita + 1,
                         qPrintable(it.texto));
                QVERIFY2(it.caixa.top() >= o.margemSuperior - 1 &&
                             it.caixa.bottom() <= d.tamanho().height() - o.margemInferior + 1,
                         qPrintable(it.texto));
                // The two headers and the footer lie outside the band between title and footer
                // that the cells must keep to, so only the margin checks above apply to them.
                if (it.texto == titulo->texto || it.texto == rodape->texto ||
                    it.texto.startsWith(QStringLiteral("Impresso")))
                    continue;
                // Cells hold one line; the bold column titles may wrap at blanks within their height.
                const bool cabe = it.fonte.negrito
                                      ? AlturaTexto(it.fonte, it.texto, it.caixa.width()) <= it.caixa.height() + 1
                                      : LarguraTexto(it.fonte, it.texto) <= it.caixa.width() + 1;
                QVERIFY2(cabe, qPrintable(it.texto));
                QVERIFY2(it.caixa.top() >= titulo->caixa.bottom() && it.caixa.bottom() <= rodape->caixa.top(),
                         qPrintable(it.texto));
            }
        }
    }

    void coresLinhasEMoldura() {
        auto g = GradeExemplo(3);
        // The line colour is set through the style sheet, so the blue found below shows that the
        // print takes it from the grid's style.
        g->setStyleSheet(QStringLiteral("QTableView { gridline-color: rgb(0, 0, 255); }"));
        // Column 1, row 2 gets a grey background and red text; that cell holds "Produto 2".
        g->DefineCor(1, 2, QColor(192, 192, 192), Qt::red);
        ImpressaoGrade o = Opcoes();
        Documento d = DocumentoDaGrade(*g, o);
        const Item* vermelho = TextoItem(d, 0, QStringLiteral("Produto 2"));
        QVERIFY(vermelho);
        QCOMPARE(vermelho->corTexto, QColor(Qt::red));
        bool fundo = false, linhaAzul = false, moldura = false;
        // Fill, cell lines and outer frame are separate properties of the rectangles, so each flag
        // gathers its own evidence over the whole page. The frame is told from the cell lines by
        // being black with a pen wider than 15.
        for (const Item& it : d.pagina(0).itens) {
            if (it.tipo != TipoItem::Retangulo) continue;
            fundo |= it.fundo == QColor(192, 192, 192);
            linhaAzul |= it.caneta.cor == QColor(0, 0, 255);
            moldura |= it.caneta.cor == QColor(Qt::black) && it.caneta.largura > 15;
        }
        QVERIFY(fundo);
        QVERIFY(linhaAzul);
        QVERIFY(moldura);

        o.cores = false;
        o.bordas = false;
        // Assigning the new document ends the use of the item pointer found above, so the cell is
        // looked up again.
        d = DocumentoDaGrade(*g, o);
        QCOMPARE(TextoItem(d, 0, QStringLiteral("Produto 2"))->corTexto, QColor(Qt::black));
        // With colours and borders off, thin rectangles may remain, but none with the grey fill or
        // the frame's thick pen.
        for (const Item& it : d.pagina(0).itens)
            QVERIFY(it.tipo != TipoItem::Retangulo || (it.fundo != QColor(192, 192, 192) && it.caneta.largura <= 15));
    }

    // A cell spanning columns prints as one cell across them, its text not cut by the columns
    // it covers; the other rows keep their cells.
    void celulaQueAtravessaColunas() {
        auto g = GradeExemplo(3);
        for (int k = 1; k <= 3; ++k)
            g->DefineLargura(k, 30);
        const QString linha = QStringLiteral("Uma linha de produtos de nome bem comprido");
        g->SetText(1, 2, linha);
        // The covered cells are emptied so that the spanning text is the only content of the row.
        g->SetText(2, 2, QString());
        g->SetText(3, 2, QString());
        // setSpan counts rows and columns from 0 while SetText counts them from 1 below the
        // titles, so row 1, column 0 here is the cell SetText(1, 2) filled.
        g->setSpan(1, 0, 1, 4); // runs over the hidden fourth column too
        const Documento d = DocumentoDaGrade(*g, Opcoes());
        const Item* nome = TextoItem(d, 0, linha);
        const Item* vizinho = TextoItem(d, 0, QStringLiteral("Produto 1"));
        const Item* valor = TextoItem(d, 0, QStringLiteral("1.234,50"));
        QVERIFY(nome && vizinho && valor);
        QVERIFY2(LarguraTexto(nome->fonte, linha) <= nome->caixa.width() + 1, "the spanned text is not cut");
        QVERIFY(qAbs(nome->caixa.left() - vizinho->caixa.left()) < 1);
        // The spanned cell ends where the value column ends, so the hidden column adds no width.
        QVERIFY(qAbs(nome->caixa.right() - valor->caixa.right()) < 1);
        // One framed box for the spanned row: no cell line inside it.
        int caixas = 0;
        // Only top and bottom are compared, so a row drawn as three separate cells would count 3
        // instead of 1. The pen limit keeps out the outer frame, which also encloses the text.
        for (const Item& it : d.pagina(0).itens)
            if (it.tipo == TipoItem::Retangulo && it.caixa.top() <= nome->caixa.top() &&
                it.caixa.bottom() >= nome->caixa.bottom() && it.caneta.largura <= 15)
                ++caixas;
        QCOMPARE(caixas, 1);
    }

    // Locked cells print in the grid's locked colours, and a column's alignment as the grid shows it.
    void travadasEAlinhamentoComoNaTela() {
        auto g = GradeExemplo(2);
        g->TravaColuna(1, true);
        g->DefineCoresTravadas(QColor(212, 208, 200), Qt::darkBlue);
        g->DefineAlinhamento(2, Qt::AlignHCenter);
        const Documento d = DocumentoDaGrade(*g, Opcoes());
        const Item* travada = TextoItem(d, 0, QStringLiteral("Produto 1"));
        QVERIFY(travada);
        QCOMPARE(travada->corTexto, QColor(Qt::darkBlue));
        QCOMPARE(TextoItem(d, 0, QStringLiteral("m3"))->alinhamento, Alinhamento::Centro);
        QCOMPARE(TextoItem(d, 0, QStringLiteral("1.234,50"))->alinhamento, Alinhamento::Direita);
        bool fundo = false;
        // The fill must lie under the locked cell itself; the same colour elsewhere on the page
        // does not count.
        for (const Item& it : d.pagina(0).itens)
            fundo |= it.tipo == TipoItem::Retangulo && it.fundo == QColor(212, 208, 200) &&
                     it.caixa.contains(travada->caixa.center());
        QVERIFY(fundo);
    }

    void titulosDeLinhaSoQuandoPedidos() {
        auto g = GradeExemplo(2);
        g->setVerticalHeaderLabels({QStringLiteral("L1"), QStringLiteral("L2")});
        ImpressaoGrade o = Opcoes();
        QVERIFY(!DocumentoDaGrade(*g, o).textos(0).contains(QStringLiteral("L1")));
        // The options are changed step by step, so the last check runs with row titles on and
        // column titles off.
        o.titulosLinhas = true;
        QVERIFY(DocumentoDaGrade(*g, o).textos(0).contains(QStringLiteral("L1")));
        o.titulosColunas = false;
        QVERIFY(!DocumentoDaGrade(*g, o).textos(0).contains(QStringLiteral("Nome")));
    }

    void naImpressoraPadraoComOrientacaoDeVolta() {
        teste::InstalaFalsos falsos;
        auto g = GradeExemplo(5);
        int chamadas = 0;
        Orientacao durante = Orientacao::Retrato;
        // Stands in for the printer and records the orientation at the moment of output, which
        // can't be seen once ImprimeGrade has returned.
        DefineSaidaImpressora([&](const Documento& d, const ImpressaoGrade& o) {
            ++chamadas;
            durante = OrientacaoDaImpressora();
            // On failure QCOMPARE executes a plain return, which does not compile in a lambda
            // returning bool, so the checks sit in an inner lambda returning nothing.
            [&] {
                QCOMPARE(d.orientacao(), Orientacao::Paisagem);
                QCOMPARE(o.titulo, QStringLiteral("Tabela"));
                QCOMPARE(o.copias, 2);
            }();
            return true;
        });
        ImpressaoGrade o = Opcoes();
        o.copias = 2;
        QVERIFY(ImprimeGrade(*g, o));
        QCOMPARE(chamadas, 1);
        // Landscape holds only while the output function runs; afterwards the portrait set by
        // init() is back.
        QCOMPARE(durante, Orientacao::Paisagem);
        QCOMPARE(OrientacaoDaImpressora(), Orientacao::Retrato);
        QVERIFY(falsos.arquivos.pedidos.isEmpty()); // no file asked for with a printer installed
        QVERIFY(falsos.mensagens.mostradas.isEmpty());

        // A failed print is still a print that ends with the orientation back.
        DefineSaidaImpressora([](const Documento&, const ImpressaoGrade&) { return false; });
        // The output's false becomes the result of ImprimeGrade, and the orientation is restored
        // on this path too.
        QVERIFY(!ImprimeGrade(*g, o));
        QCOMPARE(OrientacaoDaImpressora(), Orientacao::Retrato);
    }

    void semImpressoraVaiParaPdf_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("gravado");
        QTest::newRow("name with .pdf") << "tabela.pdf"
                                        << "tabela.pdf";
        QTest::newRow("name without extension gets .pdf") << "tabela"
                                                          << "tabela.pdf";
        // An empty name stands for a cancelled file dialog, and an empty result for no file
        // written.
        QTest::newRow("cancelled writes nothing") << ""
                                                  << "";
    }
    void semImpressoraVaiParaPdf() {
        QFETCH(QString, nome);
        QFETCH(QString, gravado);
        teste::InstalaFalsos falsos;
        // An empty printer list is what sends the print to a PDF file.
        falsos.impressoras.lista.clear();
        QTemporaryDir pasta;
        // For the cancelled case nothing is queued, so the fake dialog has no choice to hand back.
        if (!nome.isEmpty()) falsos.arquivos.escolhas.enqueue(pasta.filePath(nome));
        int naImpressora = 0;
        // This output would report success if it were called, so the zero count below proves the
        // printer path was not taken.
        DefineSaidaImpressora([&](const Documento&, const ImpressaoGrade&) { return ++naImpressora > 0; });
        auto g = GradeExemplo(30);
        // The result is true only when a file was written; cancelling counts as not printed.
        QCOMPARE(ImprimeGrade(*g, Opcoes()), !gravado.isEmpty());
        QCOMPARE(naImpressora, 0);
        QCOMPARE(falsos.arquivos.pedidos, QStringList{QStringLiteral("Imprimir em arquivo PDF")});
        QCOMPARE(OrientacaoDaImpressora(), Orientacao::Retrato);
        QVERIFY(falsos.mensagens.mostradas.isEmpty());
        if (gravado.isEmpty()) {
            QVERIFY(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
            return;
        }
        QFile f(pasta.filePath(gravado));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.read(5).startsWith("%PDF"));
    }

    void pdfQueNaoGravaAvisa() {
        teste::InstalaFalsos falsos;
        falsos.impressoras.lista.clear();
        // The folder does not exist, so opening the file for writing fails after the user has
        // chosen a name.
        falsos.arquivos.escolhas.enqueue(QStringLiteral("/pasta/que/nao/existe/tabela.pdf"));
        auto g = GradeExemplo(3);
        QVERIFY(!ImprimeGrade(*g, Opcoes()));
        QCOMPARE(falsos.mensagens.mostradas.size(), 1);
        // Only the start of the message is compared, because more text follows it.
        QVERIFY(falsos.mensagens.ultima().texto.startsWith(QStringLiteral("Não foi possível gravar o arquivo ")));
        QCOMPARE(OrientacaoDaImpressora(), Orientacao::Retrato);
    }
};

QTEST_MAIN(TstImpressaoGrade)
#include "tst_impressao_grade.moc"
