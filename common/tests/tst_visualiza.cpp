// The preview window and the report launcher: the tools' texts, the place over the main window,
// a window and a design per report, the document made once and replayed, paging with its
// history, find, the table of contents, printing to a PDF file, and a design that fails.
#include "core/Programa.h"
#include "reports/Relatorio.h"
#include "testing/FalhasDisco.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "testing/ImpressaoJanela.h"
#include "ui/ImprimeRelatorio.h"
#include "ui/Visualiza.h"
#include "ui/VisualizaVisor.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidgetAction>

using namespace comum;

namespace {

// What the designs of a test did, shared by every instance.
struct Registro {
    int criados = 0;
    int geracoes = 0;
    int fechados = 0;
    int buscas = 0;
    int finais = 0;
    QList<int> impressas;
};

// Ten items a page, a bookmark at the top of each page; fails on a row when told.
class RelItens : public Relatorio {
public:
    RelItens(Registro& r, int itens, int falhaNoItem = -1) : reg_(r), itens_(itens), falha_(falhaNoItem) {
        ++reg_.criados;
        Caption = "Itens do Estoque";
        detalhe().campo("Item", {0, 0, 5000, 280}, "Item");
    }

protected:
    void DataInitialize() override { adicionaCampo("Item"); }
    void ReportStart() override {
        ++reg_.geracoes;
        lidos_ = 0;
    }
    void FetchData(bool& eof) override {
        ++reg_.buscas;
        if (lidos_ + 1 == falha_) throw ErroBanco(3043, "Erro de disco ou de rede.");
        eof = lidos_ >= itens_;
        if (eof) return;
        ++lidos_;
        defineCampo("Item", QString("Item %1").arg(lidos_));
        detalhe().novaPagina = lidos_ % 10 == 0 ? QuebraPagina::Depois : QuebraPagina::Nenhuma;
    }
    void AfterPrint(Secao& s) override {
        if (s.nome() == "Detail" && lidos_ % 10 == 1)
            adicionaMarcador(QString("Bloco %1\\Item %2").arg(lidos_ / 10 + 1).arg(lidos_));
    }
    void ReportEnd() override { ++reg_.finais; }
    void Terminate() override { ++reg_.fechados; }
    void PrintProgress(int pagina) override { reg_.impressas << pagina; }

private:
    Registro& reg_;
    int itens_;
    int falha_;
    int lidos_ = 0;
};

QAction* Ferramenta(const VisorRelatorio* v, const QString& titulo) {
    for (QAction* a : v->ferramentas())
        if (a->text() == titulo) return a;
    return nullptr;
}

// Runs f on the modal window once it shows, then closes it.
void NaJanelaModal(const std::function<void(Visualiza&)>& f) {
    QTimer::singleShot(0, [f] {
        auto* janela = qobject_cast<Visualiza*>(QApplication::activeModalWidget());
        QVERIFY(janela);
        f(*janela);
        janela->close();
    });
}

} // namespace

class TstVisualiza : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { programa().MedidasPrincipal = {}; }
    void ferramentas_data();
    void ferramentas();
    void textosEZoomAoAbrir();
    void menuZoom_data();
    void menuZoom();
    void cobreAJanelaPrincipal();
    void umaJanelaEUmRelatorioPorChamada();
    void numeroForaDaLista();
    void documentoFeitoUmaVez();
    void paginasEHistorico();
    void variasPaginasEZoom();
    void localiza();
    void indice();
    void imprimeEmPdf();
    void progressoDaImpressao_data();
    void progressoDaImpressao();
    void falhaMostraOQueFoiFeito();
    void primeiraPaginaLogo();
    void primeiraPaginaNaTelaAntesDoResto();
    void paginaAindaNaoFeita();
    void fechaEnquantoFaz();
    void esperaLongaCancelada_data();
    void esperaLongaCancelada();
    void arquivoQueFalhaNoMeio();
    void bancoDuranteAGeracao_data();
    void bancoDuranteAGeracao();
};

void TstVisualiza::ferramentas_data() {
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("dica");
    QTest::addColumn<bool>("usavel");
    QTest::newRow("indice") << "Índice"
                            << "Mostrar índice" << true;
    QTest::newRow("imprimir") << "Imprimir..."
                              << "Imprimir relatório" << true;
    QTest::newRow("copiar") << "Copiar"
                            << "Copiar relatório" << false;
    QTest::newRow("localizar") << "Localizar"
                               << "Localizar palavras no relatório" << true;
    QTest::newRow("vista unica") << "Vista Única"
                                 << "Visualizar uma página" << true;
    QTest::newRow("varias") << "Várias Páginas"
                            << "Visualizar várias páginas" << true;
    QTest::newRow("diminuir") << "Diminuir"
                              << "Reduzindo a visão" << true;
    QTest::newRow("aumentar") << "Aumentar"
                              << "Aumentando a visão" << true;
    QTest::newRow("anterior") << "Página Anterior"
                              << "Mostra página anterior" << true;
    QTest::newRow("proxima") << "Próxima página"
                             << "Mostra próxima página" << true;
    QTest::newRow("numero") << "Digite o número da página"
                            << "Número da página mostrada" << true;
    QTest::newRow("voltar") << "&Voltar"
                            << "Voltar página já mostrada" << true;
    QTest::newRow("avancar") << "&Avançar"
                             << "Avançar página já mostrada" << true;
}

void TstVisualiza::ferramentas() {
    QFETCH(QString, titulo);
    QFETCH(QString, dica);
    QFETCH(bool, usavel);
    teste::InstalaFalsos falsos;
    Registro reg;
    Visualiza janela;
    janela.RunReport(std::make_unique<RelItens>(reg, 35));
    // In the middle, with a page behind and one ahead, so every page tool has a use.
    janela.Visual()->vaiPara(1);
    janela.Visual()->vaiPara(2);
    janela.Visual()->volta();
    QAction* a = Ferramenta(janela.Visual(), titulo);
    QVERIFY2(a, qPrintable(titulo));
    QCOMPARE(a->toolTip(), dica);
    QVERIFY(a->isVisible());
    QCOMPARE(a->isEnabled(), usavel);
    // What the user reads on the toolbar: the button's or the box's own caption and tooltip.
    QWidget* mostrado = nullptr;
    if (auto* caixa = qobject_cast<QWidgetAction*>(a))
        mostrado = caixa->defaultWidget();
    else
        for (QObject* o : a->associatedObjects())
            if (auto* botao = qobject_cast<QToolButton*>(o)) mostrado = botao;
    QVERIFY(mostrado);
    QCOMPARE(mostrado->toolTip(), dica);
    // Every button shows its caption under its picture, not only its tooltip.
    if (auto* botao = qobject_cast<QToolButton*>(mostrado)) {
        QCOMPARE(botao->text(), QString(titulo).remove('&'));
        QCOMPARE(botao->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    }
}

// A sheet's zoom menu: its four entries are the viewer's context menu and join its zoom box;
// each sets the zoom it names and tells the window.
void TstVisualiza::menuZoom_data() {
    QTest::addColumn<int>("entrada");
    QTest::addColumn<int>("modo");
    QTest::addColumn<bool>("varias");
    QTest::addColumn<int>("zoom");
    QTest::newRow("página inteira") << 0 << int(VisorRelatorio::ModoZoom::PaginaToda) << false << -1;
    QTest::newRow("largura") << 1 << int(VisorRelatorio::ModoZoom::LarguraPagina) << false << -1;
    QTest::newRow("duas páginas") << 2 << int(VisorRelatorio::ModoZoom::PaginaToda) << true << -1;
    QTest::newRow("miniatura") << 3 << int(VisorRelatorio::ModoZoom::Percentual) << true << 25;
}

void TstVisualiza::menuZoom() {
    QFETCH(int, entrada);
    QFETCH(int, modo);
    QFETCH(bool, varias);
    QFETCH(int, zoom);
    teste::InstalaFalsos falsos;
    Registro reg;
    Visualiza janela;
    janela.RunReport(std::make_unique<RelItens>(reg, 45));
    janela.show();
    VisorRelatorio* v = janela.Visual();
    v->defineMenuZoom("&Página Inteira|&Largura Pág.|&Duas Páginas|&Miniatura");
    QCOMPARE(v->menuZoom(), QStringList({"&Página Inteira", "&Largura Pág.", "&Duas Páginas", "&Miniatura"}));
    QCOMPARE(v->contextMenuPolicy(), Qt::ActionsContextMenu);
    auto* caixa = v->findChild<QComboBox*>("Zoom");
    for (const char* nome : {"Página Inteira", "Largura Pág.", "Duas Páginas", "Miniatura"})
        QVERIFY2(caixa->findText(QString::fromUtf8(nome)) >= 0, nome);
    QVERIFY(caixa->findText("Larg.Pág.") < 0);
    // Set twice: no entry doubles.
    v->defineMenuZoom("&Página Inteira|&Largura Pág.|&Duas Páginas|&Miniatura");
    QCOMPARE(v->actions().size(), 4);
    QCOMPARE(caixa->count(), 14);
    v->defineZoom(150);
    int avisos = 0;
    connect(v, &VisorRelatorio::zoomDoMenu, this, [&] { ++avisos; });
    v->actions().at(entrada)->trigger();
    QCOMPARE(int(v->modoZoom()), modo);
    QCOMPARE(v->variasPaginas(), varias);
    if (zoom > 0) QCOMPARE(v->zoom(), zoom);
    QCOMPARE(avisos, 1);
    QCOMPARE(caixa->currentText(), QString(v->menuZoom().at(entrada)).remove('&'));
    // The same entry from the box.
    v->defineZoom(150);
    v->defineVariasPaginas(!varias);
    caixa->setCurrentIndex(caixa->findText(QString(v->menuZoom().at(entrada)).remove('&')));
    Q_EMIT caixa->activated(caixa->currentIndex());
    QCOMPARE(int(v->modoZoom()), modo);
    QCOMPARE(v->variasPaginas(), varias);
}

void TstVisualiza::textosEZoomAoAbrir() {
    teste::InstalaFalsos falsos;
    Registro reg;
    Visualiza janela;
    QCOMPARE(janela.windowTitle(), QString("Visualizador"));
    VisorRelatorio* v = janela.Visual();
    QCOMPARE(v->texto(VisorRelatorio::TextoIndice), QString("Índice"));
    QCOMPARE(v->texto(VisorRelatorio::TextoLarguraPagina), QString("Larg.Pág."));
    QCOMPARE(v->texto(VisorRelatorio::TextoPaginaToda), QString("Pág.Toda"));
    auto* zoom = v->findChild<QComboBox*>("Zoom");
    QVERIFY(zoom->findText("Larg.Pág.") >= 0 && zoom->findText("Pág.Toda") >= 0);
    QCOMPARE(v->findChild<QTreeWidget*>("Indice")->headerItem()->text(0), QString("Índice"));

    auto rpt = std::make_unique<RelItens>(reg, 35);
    rpt->Caption.clear();
    janela.RunReport(std::move(rpt));
    QCOMPARE(janela.windowTitle(), QString());
    QCOMPARE(v->zoom(), 100);
    // Bookmarks do not open the table of contents by themselves.
    QVERIFY(!v->documento()->marcadores().isEmpty());
    QVERIFY(!v->indiceVisivel());
}

void TstVisualiza::cobreAJanelaPrincipal() {
    teste::InstalaFalsos falsos;
    // Top, Left, Height, Width, ScaleTop, ScaleLeft, ScaleHeight, ScaleWidth
    programa().MedidasPrincipal = {1500, 3000, 9000, 12000, 0, 0, 8100, 11880};
    Visualiza janela;
    janela.show();
    QApplication::setActiveWindow(&janela);
    auto confere = [&] {
        QCOMPARE(janela.frameGeometry(), QRect(200, 100, 800, 600));
        QCOMPARE(janela.escala(), QRectF(0, 0, 11880, 8100));
        // The viewer at 60, 60 and ScaleWidth - 120 by ScaleHeight - 120 in the window's scale.
        const QRect g = janela.Visual()->geometry();
        const double sx = 11880.0 / janela.width(), sy = 8100.0 / janela.height();
        QVERIFY(qAbs(g.x() * sx - 60) <= sx && qAbs(g.y() * sy - 60) <= sy);
        QVERIFY(qAbs(g.width() * sx - (11880 - 120)) <= sx && qAbs(g.height() * sy - (8100 - 120)) <= sy);
    };
    confere();
    // Moved and resized by the user, it goes back at its next activation.
    janela.setGeometry(10, 10, 300, 200);
    QWidget outra;
    outra.show();
    QApplication::setActiveWindow(&outra);
    QApplication::setActiveWindow(&janela);
    confere();
    // A scale too small for the margins leaves the viewer where it was.
    const QRect antes = janela.Visual()->geometry();
    programa().MedidasPrincipal = {1500, 3000, 9000, 12000, 0, 0, 100, 100};
    QApplication::setActiveWindow(&outra);
    QApplication::setActiveWindow(&janela);
    QCOMPARE(janela.Visual()->geometry(), antes);
}

void TstVisualiza::umaJanelaEUmRelatorioPorChamada() {
    teste::InstalaFalsos falsos;
    Registro reg;
    QList<int> pedidos;
    const ListaRelatorios lista = [&](int numero) -> std::unique_ptr<Relatorio> {
        pedidos << numero;
        return std::make_unique<RelItens>(reg, 35);
    };
    QPointer<Visualiza> primeira;
    NaJanelaModal([&](Visualiza& j) {
        primeira = &j;
        QCOMPARE(j.windowTitle(), QString("Itens do Estoque"));
        QVERIFY(j.parentWidget() == nullptr);
        j.Visual()->aumenta();
        j.Visual()->vaiPara(2);
        QCOMPARE(j.Visual()->zoom(), 150);
    });
    ImprimeRelatorio(1, lista);
    QVERIFY(primeira.isNull()); // released when it closed
    QCOMPARE(reg.fechados, 1);
    NaJanelaModal([&](Visualiza& j) {
        QCOMPARE(reg.criados, 2); // a new design, not the first one again
        QCOMPARE(j.Visual()->zoom(), 100);
        QCOMPARE(j.Visual()->paginaAtual(), 0);
        QVERIFY(!j.Visual()->podeVoltar());
    });
    ImprimeRelatorio(2, lista);
    QCOMPARE(pedidos, (QList<int>{1, 2}));
    QCOMPARE(reg.criados, 2);
    QCOMPARE(reg.geracoes, 2);
    QCOMPARE(reg.fechados, 2);
}

void TstVisualiza::numeroForaDaLista() {
    teste::InstalaFalsos falsos;
    bool mostrou = false;
    QTimer::singleShot(0, [&] { mostrou = QApplication::activeModalWidget() != nullptr; });
    ImprimeRelatorio(9, [](int) { return std::unique_ptr<Relatorio>(); });
    QCoreApplication::processEvents();
    QVERIFY(!mostrou);
}

void TstVisualiza::documentoFeitoUmaVez() {
    teste::InstalaFalsos falsos;
    QTemporaryDir pasta;
    Registro reg;
    Visualiza janela;
    janela.RunReport(std::make_unique<RelItens>(reg, 35));
    janela.show();
    VisorRelatorio* v = janela.Visual();
    v->aumenta();
    v->defineModoZoom(VisorRelatorio::ModoZoom::PaginaToda);
    v->defineVariasPaginas(true);
    v->proxima();
    janela.grab(); // paints the pages
    v->localizaProxima("Item 12");
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(pasta.filePath("itens.pdf"));
    QVERIFY(v->imprimeEm(pdf));
    QCOMPARE(reg.geracoes, 1);
}

void TstVisualiza::paginasEHistorico() {
    teste::InstalaFalsos falsos;
    Registro reg;
    Visualiza janela;
    janela.RunReport(std::make_unique<RelItens>(reg, 45)); // five pages
    janela.show();
    VisorRelatorio* v = janela.Visual();
    QCOMPARE(v->documento()->paginas(), 5);
    QVERIFY(!Ferramenta(v, "Página Anterior")->isEnabled());
    QVERIFY(!Ferramenta(v, "&Voltar")->isEnabled());

    Ferramenta(v, "Próxima página")->trigger();
    Ferramenta(v, "Próxima página")->trigger();
    QCOMPARE(v->paginaAtual(), 2);
    QVERIFY(v->documento()->textos(2).contains("Item 21"));
    auto* numero = v->findChild<QLineEdit*>("NumeroPagina");
    QCOMPARE(numero->text(), QString("3"));
    numero->selectAll();
    QTest::keyClicks(numero, "5");
    QTest::keyClick(numero, Qt::Key_Return);
    QCOMPARE(v->paginaAtual(), 4);
    QVERIFY(!Ferramenta(v, "Próxima página")->isEnabled());
    // A page past the end, typed, gives the last page and the box names it again.
    numero->selectAll();
    QTest::keyClicks(numero, "99");
    QTest::keyClick(numero, Qt::Key_Return);
    QCOMPARE(v->paginaAtual(), 4);
    QCOMPARE(numero->text(), QString("5"));

    // Back and forward walk the pages shown: 0, 1, 2, 4.
    Ferramenta(v, "&Voltar")->trigger();
    QCOMPARE(v->paginaAtual(), 2);
    Ferramenta(v, "&Voltar")->trigger();
    QCOMPARE(v->paginaAtual(), 1);
    QVERIFY(Ferramenta(v, "&Avançar")->isEnabled());
    Ferramenta(v, "&Avançar")->trigger();
    QCOMPARE(v->paginaAtual(), 2);
    // A new page shown drops the pages ahead.
    Ferramenta(v, "Página Anterior")->trigger();
    QCOMPARE(v->paginaAtual(), 1);
    QVERIFY(!Ferramenta(v, "&Avançar")->isEnabled());
    Ferramenta(v, "&Voltar")->trigger();
    QCOMPARE(v->paginaAtual(), 2);
}

void TstVisualiza::variasPaginasEZoom() {
    teste::InstalaFalsos falsos;
    Registro reg;
    Visualiza janela;
    janela.RunReport(std::make_unique<RelItens>(reg, 45));
    janela.show();
    VisorRelatorio* v = janela.Visual();
    Ferramenta(v, "Aumentar")->trigger();
    QCOMPARE(v->zoom(), 150);
    Ferramenta(v, "Diminuir")->trigger();
    Ferramenta(v, "Diminuir")->trigger();
    QCOMPARE(v->zoom(), 75);
    // Fitting: the page width fills the view; the whole page is no larger than that.
    auto* caixa = v->findChild<QComboBox*>("Zoom");
    caixa->setCurrentIndex(caixa->findText("Larg.Pág."));
    Q_EMIT caixa->activated(caixa->currentIndex());
    QCOMPARE(v->modoZoom(), VisorRelatorio::ModoZoom::LarguraPagina);
    const int largura = v->zoom();
    QVERIFY(largura > 0);
    caixa->setCurrentIndex(caixa->findText("Pág.Toda"));
    Q_EMIT caixa->activated(caixa->currentIndex());
    QVERIFY(v->zoom() <= largura);
    // Several pages at once shrink each page to fit more of them.
    Ferramenta(v, "Várias Páginas")->trigger();
    QVERIFY(v->variasPaginas());
    QVERIFY(v->zoom() < largura);
    Ferramenta(v, "Vista Única")->trigger();
    QVERIFY(!v->variasPaginas());
}

void TstVisualiza::localiza() {
    teste::InstalaFalsos falsos;
    Registro reg;
    Visualiza janela;
    janela.RunReport(std::make_unique<RelItens>(reg, 45));
    janela.show();
    VisorRelatorio* v = janela.Visual();
    Ferramenta(v, "Localizar")->trigger();
    LocalizaTexto* dialogo = v->dialogoLocalizar();
    QVERIFY(dialogo && dialogo->isVisible());
    QCOMPARE(dialogo->windowTitle(), QString("Localizar"));
    auto* proxima = dialogo->findChild<QPushButton*>("LocalizarProxima");
    QVERIFY(!proxima->isEnabled());
    QTest::keyClicks(dialogo->campo(), "item 3");
    // "Item 3", then "Item 30" ... "Item 39", each from where the last one was found.
    proxima->click();
    QCOMPARE(v->paginaAtual(), 0);
    proxima->click();
    QCOMPARE(v->paginaAtual(), 2);
    proxima->click();
    QCOMPARE(v->paginaAtual(), 3);
    QCOMPARE(v->achado().pagina, 3);
    for (int i = 0; i < 8; ++i)
        proxima->click();
    QCOMPARE(falsos.mensagens.textos(), QStringList{});
    proxima->click();
    QCOMPARE(falsos.mensagens.textos(), QStringList{"Não há mais ocorrências de \"item 3\" no relatório."});
    QCOMPARE(falsos.mensagens.ultima().titulo, QString("Localizar"));
    // The next search starts over.
    proxima->click();
    QCOMPARE(v->paginaAtual(), 0);
    dialogo->campo()->setText("Pedra");
    proxima->click();
    QCOMPARE(falsos.mensagens.ultima().texto, QString("O texto \"Pedra\" não foi encontrado no relatório."));
    QCOMPARE(v->paginaAtual(), 0);
}

void TstVisualiza::indice() {
    teste::InstalaFalsos falsos;
    Registro reg;
    Visualiza janela;
    janela.RunReport(std::make_unique<RelItens>(reg, 45));
    janela.show();
    VisorRelatorio* v = janela.Visual();
    Ferramenta(v, "Índice")->trigger();
    QVERIFY(v->indiceVisivel());
    auto* arvore = v->findChild<QTreeWidget*>("Indice");
    QCOMPARE(arvore->topLevelItemCount(), 5);
    QTreeWidgetItem* bloco3 = arvore->topLevelItem(2);
    QCOMPARE(bloco3->text(0), QString("Bloco 3"));
    QCOMPARE(bloco3->child(0)->text(0), QString("Item 21"));
    Q_EMIT arvore->itemClicked(bloco3->child(0), 0);
    QCOMPARE(v->paginaAtual(), 2);
    Ferramenta(v, "Índice")->trigger();
    QVERIFY(!v->indiceVisivel());
}

void TstVisualiza::imprimeEmPdf() {
    teste::InstalaFalsos falsos;
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("relatorio.pdf");
    Registro reg;
    Visualiza janela;
    janela.RunReport(std::make_unique<RelItens>(reg, 45));
    janela.show();
    VisorRelatorio* v = janela.Visual();
    v->impressora().setOutputFormat(QPrinter::PdfFormat);
    v->impressora().setOutputFileName(arquivo);
    bool viuDialogo = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        viuDialogo = d != nullptr;
        if (d) d->accept();
    });
    Ferramenta(v, "Imprimir...")->trigger();
    QVERIFY(viuDialogo);
    QFile pdf(arquivo);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");
    QCOMPARE(reg.impressas, (QList<int>{1, 2, 3, 4, 5}));

    // Only the page shown.
    reg.impressas.clear();
    v->vaiPara(2);
    v->impressora().setPrintRange(QPrinter::CurrentPage);
    QVERIFY(v->imprimeEm(v->impressora()));
    QCOMPARE(reg.impressas, QList<int>{3});
    // A range of pages.
    reg.impressas.clear();
    v->impressora().setPrintRange(QPrinter::PageRange);
    v->impressora().setFromTo(2, 4);
    QVERIFY(v->imprimeEm(v->impressora()));
    QCOMPARE(reg.impressas, (QList<int>{2, 3, 4}));
}

// The document title of a PDF file Qt wrote (written as UTF-16 text).
QString TituloDoPdf(const QByteArray& pdf) {
    const qsizetype i = pdf.indexOf("/Title");
    if (i < 0) return {};
    const qsizetype de = pdf.indexOf('(', i);
    QByteArray bruto;
    for (qsizetype j = de + 1; j < pdf.size() && pdf[j] != ')'; ++j) {
        if (pdf[j] == '\\') ++j;
        bruto += pdf[j];
    }
    if (!bruto.startsWith("\xfe\xff")) return QString::fromLatin1(bruto);
    QString r;
    for (qsizetype j = 2; j + 1 < bruto.size(); j += 2)
        r += QChar(char16_t((uchar(bruto[j]) << 8) | uchar(bruto[j + 1])));
    return r;
}

// The print box names the document, where it goes and the page going out of how many; its
// "Cancelar" stops the print before the next page and leaves no file (nor a part of one), and a
// cancel on the last page stops nothing.
void TstVisualiza::progressoDaImpressao_data() {
    QTest::addColumn<int>("cancelaNa");
    QTest::addColumn<QList<int>>("impressas");
    QTest::newRow("até o fim") << 0 << QList<int>{1, 2, 3, 4};
    QTest::newRow("cancelada na primeira") << 1 << QList<int>{1};
    QTest::newRow("cancelada na última") << 4 << QList<int>{1, 2, 3, 4};
    QTest::newRow("Esc na segunda") << -2 << QList<int>{1, 2};
}

void TstVisualiza::progressoDaImpressao() {
    QFETCH(int, cancelaNa);
    QFETCH(QList<int>, impressas);
    teste::InstalaFalsos falsos;
    QTemporaryDir pasta;
    Registro reg;
    Visualiza janela;
    auto rpt = std::make_unique<RelItens>(reg, 35); // four pages
    rpt->Caption = "Itens (Peças & Lajes)";
    janela.RunReport(std::move(rpt));
    janela.show();
    VisorRelatorio* v = janela.Visual();
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(pasta.filePath("itens.pdf"));
    QStringList textos;
    connect(v, &VisorRelatorio::paginaImpressa, this, [&](int pagina) {
        auto* caixa = v->findChild<ProgressoImpressao*>("ProgressoImpressao");
        QVERIFY(caixa && caixa->isVisible());
        QCOMPARE(caixa->windowTitle(), QString("Imprimindo ..."));
        QCOMPARE(caixa->findChild<QLabel*>("Documento")->text(), QString("Itens (Peças & Lajes)"));
        QCOMPARE(caixa->textoDestino(), QString("no PDF de itens.pdf"));
        textos << caixa->textoPagina();
        if (pagina == cancelaNa) caixa->findChild<QPushButton*>("Cancelar")->click();
        if (pagina == -cancelaNa) QTest::keyClick(caixa, Qt::Key_Escape);
    });
    QVERIFY(v->imprimeEm(pdf));
    QCOMPARE(reg.impressas, impressas);
    QCOMPARE(textos.first(), QString("Imprimindo agora Página 1 de 4"));
    QCOMPARE(textos.last(), QString("Imprimindo agora Página %1 de 4").arg(impressas.size()));
    // The box is gone with the print, and nothing says it failed.
    QVERIFY(!v->findChild<ProgressoImpressao*>());
    QCOMPARE(falsos.mensagens.mostradas.size(), 0);
    QFile arquivo(pasta.filePath("itens.pdf"));
    if (impressas.size() < 4) {
        QVERIFY(!arquivo.exists());
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files), QStringList());
        return;
    }
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    const QByteArray conteudo = arquivo.readAll();
    QCOMPARE(teste::PaginasDoPdf(conteudo), int(impressas.size()));
    QCOMPARE(TituloDoPdf(conteudo), QString("Itens (Peças & Lajes)"));
    QCOMPARE(QDir(pasta.path()).entryList(QDir::Files), QStringList{"itens.pdf"});
}

void TstVisualiza::falhaMostraOQueFoiFeito() {
    teste::InstalaFalsos falsos;
    teste::PastaDadosTeste dados;
    dados.usaNoPrograma();
    Registro reg;
    Visualiza janela;
    janela.RunReport(std::make_unique<RelItens>(reg, 45, 25));
    QCOMPARE(janela.Visual()->documento()->paginas(), 3);
    QVERIFY(janela.Visual()->documento()->textos(1).contains("Item 20"));
    QCOMPARE(falsos.mensagens.mostradas.size(), 1);
    QCOMPARE(falsos.mensagens.ultima().titulo, QString("Tratamento de Erros"));
    QVERIFY(falsos.mensagens.ultima().texto.contains("Erro de disco ou de rede."));
    QVERIFY(QFile::exists(dados.pasta() + "Dados/Erros.txt"));
}

// Sixty pages with "Página n de m" in the page footer.
std::unique_ptr<RelItens> Longo(Registro& reg) {
    auto rpt = std::make_unique<RelItens>(reg, 600);
    rpt->rodapePagina().altura = 300;
    rpt->rodapePagina().totalPaginas("Total", {8000, 0, 1000, 280});
    return rpt;
}

// The first page is on screen before the rest is made; the rest follows from the event loop, and
// the page count is filled in once it is known.
void TstVisualiza::primeiraPaginaLogo() {
    teste::InstalaFalsos falsos;
    Registro reg;
    Visualiza janela;
    janela.RunReport(Longo(reg));
    VisorRelatorio* v = janela.Visual();
    QVERIFY(!v->completo());
    QVERIFY(v->paginasProntas() >= 1 && v->paginasProntas() < 60);
    QVERIFY(reg.buscas < 100);
    QVERIFY(v->documentoParcial()->textos(0).contains("Item 1"));
    QVERIFY(!v->documentoParcial()->textos(0).contains("60"));
    // While pages are made the next page can be asked for, and nothing else is waited for.
    QVERIFY(Ferramenta(v, "Próxima página")->isEnabled());
    janela.show();
    QVERIFY(!janela.grab().isNull());
    QTRY_VERIFY(v->completo());
    QCOMPARE(v->paginasProntas(), 60);
    QCOMPARE(v->documentoParcial()->paginas(), 60);
    QVERIFY(v->documentoParcial()->textos(0).contains("60"));
    QVERIFY(v->documentoParcial()->textos(59).contains("Item 600"));
    QCOMPARE(reg.geracoes, 1);
    QCOMPARE(reg.finais, 1);
    QCOMPARE(falsos.mensagens.mostradas.size(), 0);
}

// Counts the rows the design had read when the page area was first painted.
class VigiaPrimeiraPintura : public QObject {
public:
    explicit VigiaPrimeiraPintura(const Registro& reg) : reg_(reg) {}
    int buscas = -1;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Paint && objeto->objectName() == "Folhas" && buscas < 0) buscas = reg_.buscas;
        return false;
    }

private:
    const Registro& reg_;
};

// The first page reaches the screen before any later page is made, so a slow later part never
// holds it back; a preview never shown still makes its pages.
void TstVisualiza::primeiraPaginaNaTelaAntesDoResto() {
    teste::InstalaFalsos falsos;
    Registro reg;
    Visualiza janela;
    janela.RunReport(Longo(reg));
    VisorRelatorio* v = janela.Visual();
    const int lidas = reg.buscas;
    VigiaPrimeiraPintura vigia(reg);
    v->findChild<QWidget*>("Folhas")->installEventFilter(&vigia);
    // The window asked for before the event loop runs again, as a program does.
    janela.show();
    QTRY_VERIFY(vigia.buscas >= 0);
    QCOMPARE(vigia.buscas, lidas);
    QTRY_VERIFY(v->completo());
    QCOMPARE(v->paginasProntas(), 60);

    Registro outro;
    Visualiza oculta;
    oculta.RunReport(Longo(outro));
    QTRY_VERIFY(oculta.Visual()->completo());
    QCOMPARE(oculta.Visual()->paginasProntas(), 60);
}

// A page asked for that is not made yet is waited for: the next page, a page number typed, a page
// past the end (the last one), a find and the contents.
void TstVisualiza::paginaAindaNaoFeita() {
    teste::InstalaFalsos falsos;
    Registro reg;
    Visualiza janela;
    janela.RunReport(Longo(reg));
    VisorRelatorio* v = janela.Visual();
    const int prontas = v->paginasProntas();
    v->vaiPara(prontas - 1);
    QCOMPARE(v->paginaAtual(), prontas - 1);
    Ferramenta(v, "Próxima página")->trigger();
    QCOMPARE(v->paginaAtual(), prontas);
    QVERIFY(v->documentoParcial()->textos(prontas).contains(QString("Item %1").arg(prontas * 10 + 1)));
    auto* numero = v->findChild<QLineEdit*>("NumeroPagina");
    numero->selectAll();
    QTest::keyClicks(numero, "40");
    QTest::keyClick(numero, Qt::Key_Return);
    QCOMPARE(v->paginaAtual(), 39);
    QCOMPARE(numero->text(), QString("40"));
    QVERIFY(v->documentoParcial()->textos(39).contains("Item 391"));
    QVERIFY(!v->completo());
    // Back goes where the user was.
    Ferramenta(v, "&Voltar")->trigger();
    QCOMPARE(v->paginaAtual(), prontas);
    numero->selectAll();
    QTest::keyClicks(numero, "999");
    QTest::keyClick(numero, Qt::Key_Return);
    QVERIFY(v->completo());
    QCOMPARE(v->paginaAtual(), 59);
    QCOMPARE(numero->text(), QString("60"));
    QVERIFY(!Ferramenta(v, "Próxima página")->isEnabled());
    QCOMPARE(reg.buscas, 601);

    // A find searches the whole report.
    Visualiza outra;
    outra.RunReport(Longo(reg));
    QVERIFY(!outra.Visual()->completo());
    QVERIFY(outra.Visual()->localizaProxima("Item 555"));
    QCOMPARE(outra.Visual()->paginaAtual(), 55);
    Visualiza terceira;
    terceira.RunReport(Longo(reg));
    Ferramenta(terceira.Visual(), "Índice")->trigger();
    QVERIFY(terceira.Visual()->completo());
    QCOMPARE(terceira.Visual()->findChild<QTreeWidget*>("Indice")->topLevelItemCount(), 60);
}

// Closing the preview while later pages are made stops the run: no row is read after it, the
// design's end and its close run once, and the events that follow find nothing to do.
void TstVisualiza::fechaEnquantoFaz() {
    teste::InstalaFalsos falsos;
    Registro reg;
    {
        Visualiza janela;
        janela.RunReport(Longo(reg));
        janela.show();
        QVERIFY(!janela.Visual()->completo());
        janela.close();
        QCOMPARE(reg.fechados, 1);
        QCOMPARE(reg.finais, 1);
        const int buscas = reg.buscas;
        QTest::qWait(50);
        QCOMPARE(reg.buscas, buscas);
        QVERIFY(buscas < 600);
    }
    // Through the launcher, the window closed by the user at once.
    Registro outro;
    NaJanelaModal([](Visualiza& j) { QVERIFY(!j.Visual()->completo()); });
    ImprimeRelatorio(1, [&](int) { return std::unique_ptr<Relatorio>(Longo(outro)); });
    QCoreApplication::processEvents();
    QCOMPARE(outro.fechados, 1);
    QCOMPARE(outro.finais, 1);
    QVERIFY(outro.buscas < 600);
    QCOMPARE(falsos.mensagens.mostradas.size(), 0);
}

namespace {

// Items that take a while each, so that waiting for the last page is long.
class RelLento : public RelItens {
public:
    using RelItens::RelItens;

protected:
    void FetchData(bool& eof) override {
        RelItens::FetchData(eof);
        QThread::usleep(700);
    }
};

// Clicks "Cancelar" on the first wait box to show in `janela`, after `repinturas` repaints of it.
class CancelaEspera : public QObject {
public:
    CancelaEspera(QWidget& janela, int repinturas) : janela_(janela), repinturas_(repinturas) {
        connect(&vigia_, &QTimer::timeout, this, [this] {
            auto* caixa = janela_.findChild<ProgressoPreparo*>("ProgressoPreparo");
            if (!caixa || !caixa->isVisible()) return;
            vista = true;
            texto = caixa->findChild<QLabel*>("Pagina")->text();
            if (++vezes >= repinturas_) caixa->findChild<QPushButton*>("Cancelar")->click();
        });
        vigia_.start(20);
    }
    bool vista = false;
    int vezes = 0;
    QString texto;

private:
    QWidget& janela_;
    int repinturas_;
    QTimer vigia_;
};

} // namespace

// A wait for pages not yet made (the last page asked for, a print, a find) shows a box that names
// the page being made; its "Cancelar" gives the wait up: nothing printed, nothing found, no
// message, the box gone, and the preview still reading and paging while its pages go on being
// made; closing it then stops the run.
void TstVisualiza::esperaLongaCancelada_data() {
    QTest::addColumn<QString>("acao");
    QTest::addColumn<int>("repinturas");
    QTest::newRow("última página, de pronto") << "ultima" << 1;
    QTest::newRow("última página, mais tarde") << "ultima" << 5;
    QTest::newRow("imprimir") << "imprimir" << 2;
    QTest::newRow("localizar") << "localizar" << 2;
    QTest::newRow("índice") << "indice" << 2;
}

void TstVisualiza::esperaLongaCancelada() {
    QFETCH(QString, acao);
    QFETCH(int, repinturas);
    teste::InstalaFalsos falsos;
    QTemporaryDir pasta;
    Registro reg;
    {
        Visualiza janela;
        janela.RunReport(std::make_unique<RelLento>(reg, 6000)); // 600 pages, some seconds
        janela.show();
        VisorRelatorio* v = janela.Visual();
        QVERIFY(!v->completo());
        auto* total = v->findChild<QLabel*>("TotalPaginas");
        QVERIFY(total->text().endsWith("..."));
        CancelaEspera cancela(janela, repinturas);
        if (acao == "ultima") {
            v->vaiPara(599);
            QVERIFY(v->paginaAtual() < 599);
            QCOMPARE(v->paginaAtual(), v->paginasProntas() - 1);
        } else if (acao == "imprimir") {
            QPrinter pdf(QPrinter::HighResolution);
            pdf.setOutputFormat(QPrinter::PdfFormat);
            pdf.setOutputFileName(pasta.filePath("itens.pdf"));
            QVERIFY(v->imprimeEm(pdf)); // no failure
            QVERIFY(reg.impressas.isEmpty());
            QCOMPARE(QDir(pasta.path()).entryList(QDir::Files), QStringList());
        } else if (acao == "localizar") {
            QVERIFY(!v->localizaProxima("Item 5999"));
            QCOMPARE(v->paginaAtual(), 0);
        } else {
            Ferramenta(v, "Índice")->trigger();
            QVERIFY(!v->indiceVisivel());
        }
        QVERIFY(cancela.vista);
        QVERIFY2(cancela.texto.startsWith("Preparando agora a página "), qPrintable(cancela.texto));
        QVERIFY(!janela.findChild<ProgressoPreparo*>());
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(falsos.mensagens.mostradas.size(), 0);
        // Still usable: paging, and the rest made as the user reads.
        QVERIFY(!v->completo());
        const int pagina = v->paginaAtual();
        Ferramenta(v, "Próxima página")->trigger();
        QCOMPARE(v->paginaAtual(), pagina + 1);
        const int prontas = v->paginasProntas();
        QVERIFY(QTest::qWaitFor([&] { return v->paginasProntas() > prontas; }));
        QCOMPARE(reg.finais, 0);
        janela.close();
        QCOMPARE(reg.finais, 1);
        QCOMPARE(reg.fechados, 1);
        const int buscas = reg.buscas;
        QTest::qWait(50);
        QCOMPARE(reg.buscas, buscas);
        QVERIFY(buscas < 6001);
    }
    QVERIFY(reg.impressas.isEmpty());
}

// A PDF file whose writing fails part-way (the file may grow no further) gives a clear message,
// leaves neither the file nor a part of it, and keeps the file that was there before.
void TstVisualiza::arquivoQueFalhaNoMeio() {
    teste::InstalaFalsos falsos;
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("relatorio.pdf");
    Registro reg;
    Visualiza janela;
    janela.RunReport(std::make_unique<RelItens>(reg, 2000)); // 200 pages
    janela.show();
    VisorRelatorio* v = janela.Visual();
    QVERIFY(v->documento());
    v->impressora().setOutputFormat(QPrinter::PdfFormat);
    v->impressora().setOutputFileName(arquivo);
    QVERIFY(v->imprimeEm(v->impressora()));
    const qint64 inteiro = QFileInfo(arquivo).size();
    QVERIFY(inteiro > 20000);
    {
        QFile antes(arquivo);
        QVERIFY(antes.open(QIODevice::WriteOnly | QIODevice::Truncate));
        antes.write("o arquivo de antes");
    }
    {
        teste::LimiteDeArquivo limite(inteiro / 2);
        QTimer::singleShot(0, [] {
            if (auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) d->accept();
        });
        Ferramenta(v, "Imprimir...")->trigger();
    }
    QCOMPARE(falsos.mensagens.mostradas.size(), 1);
    QVERIFY2(falsos.mensagens.ultima().texto.startsWith("Não foi possível gravar o arquivo"),
             qPrintable(falsos.mensagens.ultima().texto));
    QVERIFY(falsos.mensagens.ultima().texto.contains("relatorio.pdf"));
    QCOMPARE(QDir(pasta.path()).entryList(QDir::Files), QStringList{"relatorio.pdf"});
    QFile depois(arquivo);
    QVERIFY(depois.open(QIODevice::ReadOnly));
    QCOMPARE(depois.readAll(), QByteArray("o arquivo de antes"));
    QVERIFY(!v->findChild<ProgressoImpressao*>());
}

namespace {

// The rows of a table, one line each.
class RelLinhas : public Relatorio {
public:
    explicit RelLinhas(BancoDados& banco) {
        Caption = "Linhas";
        detalhe().campo("N", {0, 0, 2000, 280}, "N");
        defineFonteSql(banco, "SELECT N FROM LinhasTeste ORDER BY N");
    }
};

// A design that numbers what it prints, inside the report's transaction.
class RelNumerado : public RelLinhas {
public:
    explicit RelNumerado(BancoDados& banco) : RelLinhas(banco), banco_(banco) { usaTransacao(banco); }

protected:
    void ReportEnd() override { banco_.executa("UPDATE LinhasTeste SET N = N WHERE N = 1"); }

private:
    BancoDados& banco_;
};

// The program's database with a table of 3,000 rows, a hundred pages of lines.
BancoDados& ComLinhas(teste::PastaDadosTeste& dados) {
    BancoDados& banco = dados.usaNoPrograma();
    banco.executa("CREATE TABLE LinhasTeste (N INTEGER)");
    banco.executa("WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 3000) "
                  "INSERT INTO LinhasTeste SELECT n FROM c");
    return banco;
}

} // namespace

// The database while a report is made: a design that only reads keeps its rows open to the run
// (another PC's write waits) until the preview closes mid-way, which lets go of them at once; a
// design that writes while it runs is made whole at once, so its transaction never waits on the user.
void TstVisualiza::bancoDuranteAGeracao_data() {
    QTest::addColumn<bool>("grava");
    QTest::newRow("só lê") << false;
    QTest::newRow("grava") << true;
}

void TstVisualiza::bancoDuranteAGeracao() {
    QFETCH(bool, grava);
    teste::InstalaFalsos falsos;
    teste::PastaDadosTeste dados;
    BancoDados& banco = ComLinhas(dados);
    auto outroPc = dados.abre();
    outroPc->defineTempoEspera(0);
    const auto escreve = [&] { outroPc->executa("UPDATE LinhasTeste SET N = N + 0 WHERE N = 2"); };
    Visualiza janela;
    if (grava) {
        janela.RunReport(std::make_unique<RelNumerado>(banco));
        QVERIFY(janela.Visual()->completo());
        QVERIFY(janela.Visual()->paginasProntas() > 10);
    } else {
        janela.RunReport(std::make_unique<RelLinhas>(banco));
        QVERIFY(!janela.Visual()->completo());
        QCOMPARE(teste::NumeroDoErro(escreve), 3260);
        janela.close();
    }
    QCOMPARE(teste::NumeroDoErro(escreve), 0);
    QCOMPARE(falsos.mensagens.mostradas.size(), 0);
}

QTEST_MAIN(TstVisualiza)
#include "tst_visualiza.moc"
