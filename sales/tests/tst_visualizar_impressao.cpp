// The editor's page view and its print preview: the caret's page, line and column, mouse and
// zoom working in page coordinates, the page layout kept through a clear; the preview's buttons
// and page label, zoom levels and pictures, clicks, the printed page order with copies, the
// cancelled print dialog, the PDF without a printer and the rendering scale given back.
#include "reports/PaginasTexto.h"
#include "testing/FalhasDisco.h"
#include "testing/Falsos.h"
#include "testing/ImpressaoJanela.h"
#include "ui/VistaPaginas.h"
#include "ui/VisualizaVisor.h"
#include "ui/VisualizarImpressao.h"
#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

using namespace vendas;

namespace {

// n pages, each starting with "Página k" and a few lines.
void Paginas(QTextDocument& doc, int n) {
    QTextCursor c(&doc);
    for (int k = 1; k <= n; ++k) {
        QTextBlockFormat f;
        if (k > 1) f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        if (k > 1)
            c.insertBlock(f);
        else
            c.setBlockFormat(f);
        c.insertText(QStringLiteral("Página %1").arg(k));
        c.insertBlock(QTextBlockFormat());
        c.insertText(QStringLiteral("segunda linha da página %1").arg(k));
    }
}

QPushButton* Botao(QWidget& w, const char* nome) {
    return w.findChild<QPushButton*>(QString::fromLatin1(nome));
}

QString Rotulo(QWidget& w) {
    return w.findChild<QLabel*>(QStringLiteral("lblPage"))->text();
}

// The viewport point of a character's left edge, middle of its line.
QPoint PontoDoCaractere(VistaPaginas& v, int posicao) {
    QTextDocument* doc = v.document();
    const QTextBlock b = doc->findBlock(posicao);
    const QTextLine l = b.layout()->lineForTextPosition(posicao - b.position());
    const QRectF r = doc->documentLayout()->blockBoundingRect(b);
    const QPointF p(r.left() + l.cursorToX(posicao - b.position()) + 1, r.top() + l.y() + l.height() / 2);
    return v.paraVista(p).toPoint();
}

struct Vista {
    QWidget janela;
    VistaPaginas* area = new VistaPaginas(&janela);
    explicit Vista(int paginas, QSize tamanho = {900, 700}) {
        janela.resize(tamanho);
        area->resize(tamanho);
        Paginas(*area->document(), paginas);
        janela.show();
    }
};

} // namespace

class TstVisualizarImpressao : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    // ---- the page view ----
    void paginaLinhaColuna() {
        Vista v(3);
        QCOMPARE(v.area->paginas(), 3);
        QSignalSpy posicao(v.area, &VistaPaginas::posicaoMudou);
        QTextDocument* doc = v.area->document();
        const int segunda = doc->findBlockByNumber(1).position();
        QTextCursor c(doc);
        c.setPosition(segunda + 4);
        v.area->setTextCursor(c);
        QCOMPARE(v.area->paginaAtual(), 1);
        QCOMPARE(v.area->linhaAtual(), 2);
        QCOMPARE(v.area->colunaAtual(), 5);
        QVERIFY(!posicao.isEmpty());
        QCOMPARE(posicao.last(), (QList<QVariant>{1, 2, 5}));
        c.setPosition(doc->toPlainText().indexOf(QStringLiteral("Página 3")) + 2);
        v.area->setTextCursor(c);
        QCOMPARE(v.area->paginaAtual(), 3);
        QCOMPARE(v.area->linhaAtual(), 1);
        QCOMPARE(v.area->colunaAtual(), 3);
    }

    // A click lands on the character under the pointer at any zoom, on any page.
    void cliqueNaPosicaoCerta_data() {
        QTest::addColumn<int>("zoom");
        QTest::newRow("50 %") << 50;
        QTest::newRow("100 %") << 100;
        QTest::newRow("200 %") << 200;
    }
    void cliqueNaPosicaoCerta() {
        QFETCH(int, zoom);
        Vista v(3);
        v.area->defineZoom(zoom);
        QCOMPARE(v.area->zoom(), zoom);
        QTextDocument* doc = v.area->document();
        const int alvo = doc->toPlainText().indexOf(QStringLiteral("da página 2")) + 3;
        QTextCursor c(doc);
        c.setPosition(alvo + 6);
        v.area->setTextCursor(c); // brings the line into view
        const QPoint p = PontoDoCaractere(*v.area, alvo);
        QVERIFY(v.area->viewport()->rect().contains(p));
        QTest::mouseClick(v.area->viewport(), Qt::LeftButton, {}, p);
        QCOMPARE(v.area->textCursor().position(), alvo);
        QCOMPARE(v.area->paginaAtual(), 2);
        QCOMPARE(v.area->cursorNaPosicao(p).position(), alvo);
        // Asked to show the caret, the view scrolls to it at this zoom.
        v.area->verticalScrollBar()->setValue(0);
        v.area->ensureCursorVisible();
        QVERIFY(v.area->viewport()->rect().contains(v.area->retanguloCursor()));
        // Both ways of the mapping agree.
        const QPointF d(120.5, 2.3 * doc->pageSize().height());
        const QPointF volta = v.area->paraDocumento(v.area->paraVista(d));
        QVERIFY(qAbs(volta.x() - d.x()) < 0.01 && qAbs(volta.y() - d.y()) < 0.01);
    }

    void digitacaoEPaginas() {
        Vista v(1);
        QSignalSpy paginas(v.area, &VistaPaginas::paginasMudaram);
        v.area->setFocus();
        v.area->moveCursor(QTextCursor::End);
        for (int i = 0; i < 60; ++i)
            QTest::keyClick(v.area, Qt::Key_Return);
        QTest::keyClicks(v.area, QStringLiteral("fim"));
        QVERIFY(v.area->paginas() >= 2);
        QVERIFY(!paginas.isEmpty());
        QVERIFY(v.area->document()->toPlainText().endsWith(QStringLiteral("fim")));
        QCOMPARE(v.area->paginaAtual(), v.area->paginas());
        // The caret stays in view.
        QVERIFY(v.area->viewport()->rect().intersects(v.area->retanguloCursor()));
        // Page up and down move by the view's height at this zoom, the caret kept in view.
        v.area->defineZoom(200);
        const int fim = v.area->textCursor().position();
        QTest::keyClick(v.area, Qt::Key_PageUp);
        const int acima = v.area->textCursor().position();
        QVERIFY(acima < fim);
        QVERIFY(v.area->viewport()->rect().intersects(v.area->retanguloCursor()));
        QTest::keyClick(v.area, Qt::Key_PageDown, Qt::ShiftModifier);
        QCOMPARE(v.area->textCursor().anchor(), acima);
        QVERIFY(v.area->textCursor().position() > acima);
    }

    void paginaDefinidaEMantida() {
        Vista v(1);
        RegistroPagina carta;
        carta.PageWidth = 12240;
        carta.PageHeight = 15840;
        v.area->definePagina(carta);
        QCOMPARE(v.area->pagina(), carta);
        QCOMPARE(v.area->document()->pageSize(), QSizeF(12240 / 15.0, 15840 / 15.0));
        // A clear (or the widget's own relayout) does not lose the page.
        v.area->document()->clear();
        QCOMPARE(v.area->paginas(), 1);
        QCOMPARE(v.area->document()->pageSize(), QSizeF(12240 / 15.0, 15840 / 15.0));
        QCOMPARE(v.area->document()->rootFrame()->frameFormat().leftMargin(), 1700 / 15.0);
        v.area->defineLogo(true);
        QVERIFY(v.area->comLogo());
        v.area->novoDocumento();
        QVERIFY(!v.area->comLogo());
        QCOMPARE(v.area->pagina(), PaginaPadrao());

        bool chamado = false;
        FormatandoPagina(*v.area, [&](RegistroPagina& r) {
            chamado = true;
            r.PageMarginT = 567;
        });
        QVERIFY(chamado);
        QCOMPARE(v.area->pagina().PageMarginT, 567);
    }

    // ---- the preview ----
    void umaPagina() {
        Vista v(1);
        VisualizarImpressao p(*v.area);
        p.show();
        QCOMPARE(p.windowTitle(), QStringLiteral("Visualizar a Impressão"));
        QVERIFY(!Botao(p, "btnNext")->isEnabled());
        QVERIFY(!Botao(p, "btnPrevious")->isEnabled());
        QVERIFY(!Botao(p, "btnPages")->isEnabled());
        QVERIFY(Botao(p, "btnZoomIn")->isEnabled());
        QVERIFY(!Botao(p, "btnZoomOut")->isEnabled());
        QCOMPARE(Rotulo(p), QStringLiteral("Página 1 de 1"));
        QCOMPARE(Botao(p, "btnPages")->text(), QStringLiteral("&Duas Pág."));
        QCOMPARE(Botao(p, "btnClose")->text(), QStringLiteral("&Fechar"));
        QCOMPARE(p.larguraPagina(), 11906);
        QCOMPARE(p.alturaPagina(), 16837);
        // Made small, the window keeps the whole bar: the page counter and "Fechar" are not cut.
        p.resize(300, 400);
        QLabel* rotulo = p.findChild<QLabel*>(QStringLiteral("lblPage"));
        QVERIFY(rotulo->width() >= rotulo->fontMetrics().horizontalAdvance(QStringLiteral("Página 999 de 999")));
        QVERIFY(Botao(p, "btnClose")->geometry().right() < p.width());
        QVERIFY(Botao(p, "btnClose")->x() > rotulo->geometry().right());
    }

    void paginacaoEDuasPaginas() {
        Vista v(3);
        VisualizarImpressao p(*v.area);
        p.resize(1000, 700);
        p.show();
        QTest::mouseClick(Botao(p, "btnNext"), Qt::LeftButton);
        QCOMPARE(Rotulo(p), QStringLiteral("Página 2 de 3"));
        QVERIFY(Botao(p, "btnPrevious")->isEnabled());
        QTest::mouseClick(Botao(p, "btnNext"), Qt::LeftButton);
        QCOMPARE(Rotulo(p), QStringLiteral("Página 3 de 3"));
        QVERIFY(!Botao(p, "btnNext")->isEnabled());
        QTest::mouseClick(Botao(p, "btnPrevious"), Qt::LeftButton);
        QTest::mouseClick(Botao(p, "btnPrevious"), Qt::LeftButton);
        QVERIFY(!Botao(p, "btnPrevious")->isEnabled());

        QTest::mouseClick(Botao(p, "btnPages"), Qt::LeftButton);
        QVERIFY(p.duasPaginas());
        QCOMPARE(Botao(p, "btnPages")->text(), QStringLiteral("Uma Página"));
        QVERIFY(p.figura(2)->isVisible());
        QCOMPARE(p.figura(1)->size(), p.figura(2)->size());
        QVERIFY(p.figura(2)->x() > p.figura(1)->x() + p.figura(1)->width());
        QTest::mouseClick(Botao(p, "btnPages"), Qt::LeftButton);
        QVERIFY(!p.duasPaginas());
        QCOMPARE(Botao(p, "btnPages")->text(), QStringLiteral("Duas Pág."));
        QVERIFY(!p.figura(2)->isVisible());

        // At zoom levels 1 and 2 the two-page button is off.
        QTest::mouseClick(Botao(p, "btnZoomIn"), Qt::LeftButton);
        QCOMPARE(p.nivelZoom(), 1);
        QVERIFY(!Botao(p, "btnPages")->isEnabled());
        QVERIFY(Botao(p, "btnZoomOut")->isEnabled());
    }

    void niveisDeZoom() {
        Vista v(2);
        VisualizarImpressao p(*v.area);
        p.resize(1400, 700); // wider than the real page, lower than it
        p.show();
        const QSize fit = p.figura(1)->size();
        QVERIFY(fit.height() < 700 && fit.height() > 600);
        p.MudaZoom(2);
        QCOMPARE(p.figura(1)->size(), QSize(qRound(11906 / 15.0), qRound(16837 / 15.0)));
        QVERIFY(p.barraVertical()->isVisible() && p.barraVertical()->isEnabled());
        QVERIFY(p.barraHorizontal()->isVisible() && !p.barraHorizontal()->isEnabled());
        // Centred across, 100 twips from the top at the bar's start.
        const int vista = p.findChild<QWidget*>(QStringLiteral("picMain"))->width() - p.barraVertical()->width();
        QVERIFY(qAbs(p.figura(1)->x() - (vista - p.figura(1)->width()) / 2) <= 1);
        QCOMPARE(p.figura(1)->y(), qRound(100 / 15.0));
        p.barraVertical()->setValue(p.barraVertical()->maximum());
        QCOMPARE(p.figura(1)->y(), qRound((100 - p.barraVertical()->maximum()) / 15.0));
        QVERIFY(!Botao(p, "btnZoomIn")->isEnabled());
        p.MudaZoom(3); // out of range: nothing
        QCOMPARE(p.nivelZoom(), 2);
        p.MudaZoom(1);
        QCOMPARE(p.figura(1)->size(), QSize(qRound(11906 * 0.75 / 15.0), qRound(16837 * 0.75 / 15.0)));
        p.MudaZoom(0);
        QVERIFY(!p.barraVertical()->isVisible());
        QCOMPARE(p.figura(1)->size(), fit);

        // A window too small for a picture leaves its size as it was.
        p.resize(40, 40);
        QCOMPARE(p.figura(1)->size(), fit);
    }

    void cliquesNasFiguras() {
        Vista v(3);
        VisualizarImpressao p(*v.area);
        p.resize(1000, 700);
        p.show();
        // Shift at level 0 changes nothing.
        QTest::mouseClick(p.figura(1), Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 10));
        QCOMPARE(p.nivelZoom(), 0);
        // A click zooms in and brings the clicked point into view.
        QTest::mouseClick(p.figura(1), Qt::LeftButton, {}, QPoint(p.figura(1)->width() / 2, p.figura(1)->height() - 2));
        QCOMPARE(p.nivelZoom(), 1);
        QVERIFY(p.barraVertical()->value() > p.barraVertical()->maximum() * 0.9);
        QTest::mouseClick(p.figura(1), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(p.nivelZoom(), 2);
        QTest::mouseClick(p.figura(1), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(p.nivelZoom(), 2); // a plain click at level 2 changes nothing
        QTest::mouseClick(p.figura(1), Qt::RightButton, Qt::ShiftModifier, QPoint(5, 5));
        QCOMPARE(p.nivelZoom(), 2); // other buttons do nothing
        QTest::mouseClick(p.figura(1), Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 5));
        QCOMPARE(p.nivelZoom(), 1);
        p.MudaZoom(0);

        // The second picture moves on to its page and zooms in; on the last page it does nothing.
        QTest::mouseClick(Botao(p, "btnPages"), Qt::LeftButton);
        QTest::mouseClick(p.figura(2), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(p.paginaAtual(), 2);
        QCOMPARE(p.nivelZoom(), 1);
        p.MudaZoom(0);
        QTest::mouseClick(Botao(p, "btnPages"), Qt::LeftButton);
        QTest::mouseClick(Botao(p, "btnPages"), Qt::LeftButton);
        QVERIFY(p.duasPaginas());
        QTest::mouseClick(Botao(p, "btnNext"), Qt::LeftButton);
        QCOMPARE(p.paginaAtual(), 3);
        QTest::mouseClick(p.figura(2), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(p.paginaAtual(), 3);
        QCOMPARE(p.nivelZoom(), 0);
    }

    void impressaoComCopias_data() {
        QTest::addColumn<int>("de");
        QTest::addColumn<int>("ate");
        QTest::addColumn<int>("copias");
        QTest::addColumn<QList<int>>("ordem");
        QTest::newRow("pages 2 to 3, two copies") << 2 << 3 << 2 << QList<int>{2, 3, 2, 3};
        QTest::newRow("all pages, one copy") << 0 << 0 << 1 << QList<int>{1, 2, 3};
        QTest::newRow("page 1, three copies") << 1 << 1 << 3 << QList<int>{1, 1, 1};
    }
    void impressaoComCopias() {
        QFETCH(int, de);
        QFETCH(int, ate);
        QFETCH(int, copias);
        QFETCH(QList<int>, ordem);
        comum::teste::InstalaFalsos falsos;
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("saida.pdf"));
        falsos.impressao.aceita = true;
        bool oferta = false;
        falsos.impressao.prepara = [&](QPrinter& impressora) {
            // The dialog opens on one copy of every page, copies collated.
            oferta = impressora.copyCount() == 1 && impressora.fromPage() == 1 && impressora.toPage() == 3 &&
                     impressora.collateCopies();
            impressora.setOutputFormat(QPrinter::PdfFormat);
            impressora.setOutputFileName(pdf);
            if (de > 0) {
                impressora.setPrintRange(QPrinter::PageRange);
                impressora.setFromTo(de, ate);
            }
            impressora.setCopyCount(copias);
        };
        Vista v(3);
        v.area->defineEscalaRender(100);
        VisualizarImpressao p(*v.area);
        p.show();
        QTest::mouseClick(Botao(p, "btnPrint"), Qt::LeftButton);
        QCOMPARE(p.ultimaImpressao(), ordem);
        QVERIFY(oferta);
        QVERIFY(QFile(pdf).size() > 0);
        QCOMPARE(falsos.impressao.pedidos.size(), 1);
        QVERIFY(falsos.mensagens.mostradas.isEmpty());
    }

    // The print dialog gives the activation back while the sheets go out: every page of a long
    // document reaches the PDF, under the progress box, and the pages shown stay as they were.
    void imprimeAoVoltar() {
        comum::teste::InstalaFalsos falsos;
        Vista v(40);
        v.area->defineEscalaRender(100);
        VisualizarImpressao p(*v.area);
        const auto r = comum::teste::ImprimeAoVoltar(
            p, falsos.impressao, [&] { QTest::mouseClick(Botao(p, "btnPrint"), Qt::LeftButton); },
            [&] { return ContaPaginas(*v.area->document()); });
        QVERIFY2(r.ok(), qPrintable(r.texto));
        QCOMPARE(r.paginas, 40);
        QCOMPARE(p.ultimaImpressao().size(), 40);
        QVERIFY(falsos.mensagens.mostradas.isEmpty());
    }

    // The print shows its progress in the common box; Cancelar stops it before the next sheet and
    // drops it (nothing is said to have failed).
    void progressoDaImpressao_data() {
        QTest::addColumn<int>("cancelaNa"); // the sheet whose box is cancelled; 0 none
        QTest::addColumn<QList<int>>("ordem");
        QTest::newRow("to the end") << 0 << QList<int>{1, 2, 3};
        QTest::newRow("cancelled on the first") << 1 << QList<int>{1};
        QTest::newRow("cancelled on the last") << 3 << QList<int>{1, 2, 3};
    }
    void progressoDaImpressao() {
        QFETCH(int, cancelaNa);
        QFETCH(QList<int>, ordem);
        comum::teste::InstalaFalsos falsos;
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("saida.pdf"));
        falsos.impressao.aceita = true;
        falsos.impressao.prepara = [&](QPrinter& impressora) {
            impressora.setOutputFormat(QPrinter::PdfFormat);
            impressora.setOutputFileName(pdf);
        };
        Vista v(3);
        VisualizarImpressao p(*v.area);
        p.setWindowTitle(QStringLiteral("PAA0001"));
        p.show();
        QStringList textos;
        int folha = 0;
        // Each sheet, once drawn: the box is up with its texts.
        QTimer vigia;
        connect(&vigia, &QTimer::timeout, &p, [&] {
            auto* caixa = p.findChild<comum::ProgressoImpressao*>(QStringLiteral("ProgressoImpressao"));
            if (!caixa || caixa->textoPagina().isEmpty() || textos.contains(caixa->textoPagina())) return;
            ++folha;
            QCOMPARE(caixa->windowTitle(), QStringLiteral("Imprimindo ..."));
            QCOMPARE(caixa->textoDestino(), QStringLiteral("no PDF de saida.pdf"));
            textos << caixa->textoPagina();
            if (folha == cancelaNa) caixa->findChild<QPushButton*>(QStringLiteral("Cancelar"))->click();
        });
        vigia.start(0);
        QTest::mouseClick(Botao(p, "btnPrint"), Qt::LeftButton);
        vigia.stop();
        QCOMPARE(p.ultimaImpressao(), ordem);
        QCOMPARE(textos.value(0), QStringLiteral("Imprimindo agora Página 1 de 3"));
        QVERIFY(!p.findChild<comum::ProgressoImpressao*>());
        QVERIFY(falsos.mensagens.mostradas.isEmpty());
        // A print stopped before its last sheet leaves no file; one that went out whole, its file.
        QCOMPARE(QFile::exists(pdf), ordem.size() == 3);
        if (ordem.size() == 3) QVERIFY(QFile(pdf).size() > 0);
    }

    void impressaoCancelada() {
        comum::teste::InstalaFalsos falsos; // the dialog is cancelled
        Vista v(3);
        VisualizarImpressao p(*v.area);
        p.show();
        p.MudaZoom(1);
        QTest::mouseClick(Botao(p, "btnPrint"), Qt::LeftButton);
        QVERIFY(p.ultimaImpressao().isEmpty());
        QCOMPARE(p.nivelZoom(), 1);
        QCOMPARE(p.paginaAtual(), 1);
        QVERIFY(falsos.mensagens.mostradas.isEmpty());
    }

    // The preview's print takes the document's name, as the editor's own print does: the job and
    // its dialog, and the PDF proposed where no printer is installed, are named after the quote,
    // not after the preview's caption.
    void impressaoComONomeDoDocumento() {
        comum::teste::InstalaFalsos falsos;
        QTemporaryDir dir;
        Vista v(2);
        QString nomeDoTrabalho;
        falsos.impressao.aceita = true;
        falsos.impressao.prepara = [&](QPrinter& impressora) {
            nomeDoTrabalho = impressora.docName();
            impressora.setOutputFormat(QPrinter::PdfFormat);
            impressora.setOutputFileName(dir.filePath(QStringLiteral("saida.pdf")));
        };
        VisualizarImpressao p(*v.area, nullptr, QStringLiteral("ORC-0007"));
        QCOMPARE(p.windowTitle(), QStringLiteral("Visualizar a Impressão"));
        p.imprime();
        QCOMPARE(falsos.impressao.pedidos, QStringList{QStringLiteral("ORC-0007")});
        QCOMPARE(nomeDoTrabalho, QStringLiteral("ORC-0007"));
        falsos.impressoras.lista.clear();
        falsos.arquivos.escolhas.enqueue(dir.filePath(QStringLiteral("documento")));
        p.imprime();
        QVERIFY(falsos.arquivos.pastas.last().endsWith(QStringLiteral("/ORC-0007.pdf")));
    }

    // With no printer installed the pages go to a PDF file the user names.
    void semImpressoraVaiParaPdf() {
        comum::teste::InstalaFalsos falsos;
        falsos.impressoras.lista.clear();
        QTemporaryDir dir;
        falsos.arquivos.escolhas.enqueue(dir.filePath(QStringLiteral("documento")));
        Vista v(2);
        QList<int> impressas;
        QVERIFY(ImprimindoDocumento(*v.area->document(), QStringLiteral("PAA0001"),
                                    [&](int pagina) { impressas << pagina; }));
        QCOMPARE(impressas, (QList<int>{1, 2}));
        QVERIFY(QFile(dir.filePath(QStringLiteral("documento.pdf"))).size() > 0);
        QVERIFY(falsos.impressao.pedidos.isEmpty());
        // Cancelled file dialog: nothing printed, nothing said.
        QVERIFY(!ImprimindoDocumento(*v.area->document(), QStringLiteral("PAA0001")));
        QVERIFY(falsos.mensagens.mostradas.isEmpty());
    }

    // A print to a file stopped part-way or failing part-way leaves no half-written file and keeps
    // the one that was there; a stop is no failure, a failed write is told as one.
    void impressaoInteiraOuNenhuma_data() {
        QTest::addColumn<int>("paradaNaFolha"); // 0: never stopped
        QTest::addColumn<bool>("discoCheio");   // the file may not grow past a few kilobytes
        QTest::newRow("Cancelar na segunda folha") << 2 << false;
        QTest::newRow("Cancelar na primeira folha") << 1 << false;
        QTest::newRow("arquivo que falha no meio") << 0 << true;
    }
    void impressaoInteiraOuNenhuma() {
        QFETCH(int, paradaNaFolha);
        QFETCH(bool, discoCheio);
        comum::teste::InstalaFalsos falsos;
        falsos.impressoras.lista.clear();
        QTemporaryDir dir;
        const QString destino = dir.filePath(QStringLiteral("documento.pdf"));
        {
            QFile antigo(destino);
            QVERIFY(antigo.open(QIODevice::WriteOnly));
            antigo.write("o documento de antes");
        }
        falsos.arquivos.escolhas.enqueue(destino);
        Vista v(40);
        int folhas = 0;
        const ProgressoDaImpressao progresso = [&](const QPrinter&, int) {
            return std::function<bool()>([&] { return ++folhas != paradaNaFolha; });
        };
        bool ok = false;
        if (discoCheio) {
            comum::teste::LimiteDeArquivo limite(4096);
            ok = ImprimindoDocumento(*v.area->document(), QStringLiteral("PAA0001"), {}, progresso);
        } else {
            ok = ImprimindoDocumento(*v.area->document(), QStringLiteral("PAA0001"), {}, progresso);
        }
        QCOMPARE(ok, !discoCheio);
        QFile depois(destino);
        QVERIFY(depois.open(QIODevice::ReadOnly));
        QCOMPARE(depois.readAll(), QByteArray("o documento de antes"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("documento.pdf")});
        if (discoCheio) {
            QCOMPARE(falsos.mensagens.mostradas.size(), 1);
            QCOMPARE(falsos.mensagens.ultima().texto, QStringLiteral("Não foi possível imprimir o documento."));
        } else {
            QCOMPARE(folhas, paradaNaFolha);
            QVERIFY(falsos.mensagens.mostradas.isEmpty());
        }
    }

    void escalaDevolvida() {
        Vista v(2);
        v.area->defineEscalaRender(100);
        {
            VisualizarImpressao p(*v.area);
            p.resize(800, 600);
            p.show();
            QVERIFY(QTest::qWaitForWindowExposed(&p));
            p.figura(1)->repaint();
            QVERIFY(p.escala() < 100);
            QCOMPARE(v.area->escalaRender(), p.escala());
            p.close();
            QCOMPARE(v.area->escalaRender(), 100);
        }
        VisualizarImpressao p(*v.area);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        p.figura(1)->repaint();
        QVERIFY(v.area->escalaRender() < 100);
        QTest::keyClick(&p, Qt::Key_Escape);
        QCOMPARE(v.area->escalaRender(), 100);
    }
};

QTEST_MAIN(TstVisualizarImpressao)
#include "tst_visualizar_impressao.moc"
