/*
 * Builds and runs the command panel of a print preview window: buttons, zoom lens, viewer wiring,
 * key and pointer filtering, printing and layout. No state is kept here; the window holds the
 * current zoom and the last hovered button and passes them by reference. Clicks, lens picks and
 * the viewer's own zooms come back through the window's callbacks, which can then call
 * AplicaLente, MostraZoomLente or ImprimeVisor. Places are given in twips and turned into pixels
 * when applied.
 */
#include "PainelVisor.h"
#include "IconeImpressora.h"
#include "CaixaEntrada.h"
#include "Twips.h"
#include "VisualizaVisor.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolBar>

namespace comum {

// The index in botoes is the button's identity throughout: it makes the object name, is what
// clique receives, and is the position in the returned list, from which FiltraPainel reports
// hovering. Reordering the input therefore renumbers the commands. The buttons belong to painel;
// the list only points to them.
QList<QPushButton*> CriaBotoesPainel(QWidget* painel, QWidget* janela, const QList<BotaoPainel>& botoes,
                                     const std::function<void(int)>& clique, QSize icone) {
    QList<QPushButton*> feitos;
    for (int i = 0; i < botoes.size(); ++i) {
        const BotaoPainel& b = botoes.at(i);
        auto* botao = new QPushButton(painel);
        botao->setObjectName(QStringLiteral("Botao%1").arg(i));
        botao->setGeometry(EmPixels(b.twips.x(), b.twips.y(), b.twips.width(), b.twips.height()));
        // the style's nearest to a printer is a floppy disk
        botao->setIcon(QLatin1String(b.tema) == u"document-print"
                           ? IconeImpressora()
                           : QIcon::fromTheme(QLatin1String(b.tema), janela->style()->standardIcon(b.figura)));
        if (icone.isValid()) botao->setIconSize(icone);
        botao->setToolTip(QString::fromUtf8(b.dica));
        // A mouse click does not take the focus to the button; of the user's ways in, only Tab
        // does.
        botao->setFocusPolicy(Qt::TabFocus);
        botao->installEventFilter(janela);
        QObject::connect(botao, &QPushButton::clicked, janela, [clique, i] { clique(i); });
        feitos.append(botao);
    }
    return feitos;
}

CaixaEntrada* CriaLentePainel(QWidget* painel, const QRect& twips, bool variasPaginas,
                              const std::function<void(const QString&)>& escolha) {
    auto* lente = new CaixaEntrada(painel);
    lente->setObjectName(QStringLiteral("Lente"));
    lente->setGeometry(EmPixels(twips.x(), twips.y(), twips.width(), twips.height()));
    lente->setToolTip(QStringLiteral("Zoom"));
    lente->DefineEstilo(CaixaEntrada::Lista);
    lente->DefinePermiteDigitar(false);
    // AplicaLente compares these entries as whole texts, so a caption changed here must change
    // there too, or picking it does nothing.
    for (const char* z : {"25%", "50%", "75%", "100%", "200%", "400%", "800%", "Pág.Larg.", "Pág.Toda"})
        lente->Adiciona(QString::fromUtf8(z));
    if (variasPaginas) lente->Adiciona(QStringLiteral("Vár.Pág."));
    // The signal carries a position; it is turned into the entry's text, so the window does not
    // depend on the order of the list.
    QObject::connect(lente, &CaixaEntrada::escolheu, painel,
                     [lente, escolha](int posicao) { escolha(lente->Item(posicao)); });
    return lente;
}

// zoomMudou takes no value: it only tells that the viewer changed its zoom, and the window has to
// find out the new one.
void PreparaVisorPainel(VisorRelatorio* visor, QWidget* janela, bool botoesZoom,
                        const std::function<void()>& zoomMudou) {
    visor->defineMenuZoom(MenuZoomFolha);
    visor->defineAbreIndice(false);
    // The panel holds the window's own commands; a zoom the viewer makes still reaches the window.
    if (auto* barra = visor->findChild<QToolBar*>()) barra->hide();
    // The zoom buttons are recognised by their action texts, so these must stay equal to the
    // viewer's own or the window stops hearing them.
    if (botoesZoom)
        for (QAction* a : visor->ferramentas())
            if (a->text() == u"Zoom out" || a->text() == u"Zoom in")
                QObject::connect(a, &QAction::triggered, janela, zoomMudou);
    // activated comes only from a pick by the user, so a zoom set by code does not call the window
    // back through this box.
    if (auto* caixa = visor->findChild<QComboBox*>(QStringLiteral("Zoom")))
        QObject::connect(caixa, &QComboBox::activated, janela, zoomMudou);
    QObject::connect(visor, &VisorRelatorio::zoomDoMenu, janela, zoomMudou);
}

// 150 goes to 100 and 100 to 90. No lower limit is kept here, so 10 gives 0 and the caller must
// set the floor.
int ZoomMenor(int zoom) {
    return zoom <= 100 ? zoom - 10 : zoom - 50;
}

// Exactly 100 already takes the large step, to 150, while 90 goes to 100; this mirrors ZoomMenor,
// which takes 150 back to 100 and 100 to 90.
int ZoomMaior(int zoom) {
    return zoom < 100 ? zoom + 10 : zoom + 50;
}

// A text that matches no entry leaves both the viewer and zoomAtual as they were. Picking
// "Vár.Pág." also keeps zoomAtual.
void AplicaLente(VisorRelatorio* visor, const QString& texto, int& zoomAtual, bool variasPaginas) {
    static const struct {
        const char* texto;
        int zoom;
    } Zooms[] = {{"25%", 25},   {"50%", 50},   {"75%", 75},   {"80%", 80},
                 {"100%", 100}, {"200%", 200}, {"400%", 400}, {"800%", 800}};
    for (const auto& z : Zooms) {
        if (texto != QLatin1String(z.texto)) continue;
        if (variasPaginas) visor->defineVariasPaginas(false);
        visor->defineZoom(z.zoom);
        zoomAtual = z.zoom;
        return;
    }
    // The page modes have no fixed percentage, so zoomAtual gets a nominal one from which the
    // steps go on: after "Pág.Larg.", ZoomMaior gives 80.
    if (texto == QStringLiteral("Pág.Larg.")) {
        if (variasPaginas) visor->defineVariasPaginas(false);
        visor->defineModoZoom(VisorRelatorio::ModoZoom::LarguraPagina);
        zoomAtual = 70;
    } else if (texto == QStringLiteral("Pág.Toda")) {
        if (variasPaginas) visor->defineVariasPaginas(false);
        visor->defineModoZoom(VisorRelatorio::ModoZoom::PaginaToda);
        zoomAtual = 30;
    } else if (variasPaginas && texto == QStringLiteral("Vár.Pág.")) {
        visor->defineVariasPaginas(true);
    }
}

// Only the lens and the count change; zooming the viewer is left to the caller.
void MostraZoomLente(CaixaEntrada* lente, int zoom, int& zoomAtual) {
    zoomAtual = zoom;
    lente->DefineTexto(QString::number(zoom) + u'%');
}

// Leaving a button does not reset ultimoBotao, so coming back to the same one is silent until
// another is entered. Start it at a value that is no index, such as -1, for the first button to
// sound.
void PassouBotao(int indice, int& ultimoBotao) {
    if (indice == ultimoBotao) return;
    TocaSom(6);
    ultimoBotao = indice;
}

bool ImprimeVisor(VisorRelatorio* visor, bool faixa) {
    const Documento* documento = visor->documento();
    // Without pages the range below would run from 1 to 0, so this is settled before the printer
    // is touched.
    if (!documento || documento->paginas() == 0) return true;
    QPrinter& impressora = visor->impressora();
    // Set before the dialog, so that it receives the printer already in the document's page size
    // and orientation.
    impressora.setPageLayout(documento->layoutDaPagina());
    if (faixa) {
        impressora.setPrintRange(QPrinter::AllPages);
        impressora.setFromTo(1, documento->paginas());
    }
    if (!servicos().impressao->escolhe(impressora, QStringLiteral("Imprimir"))) return true;
    return visor->imprimeEm(impressora);
}

bool FiltraPainel(QWidget* janela, const QList<QPushButton*>& botoes, QObject* objeto, QEvent* evento,
                  const std::function<void(int)>& passou, const std::function<void()>& esc) {
    const auto tipo = evento->type();
    // Never taken, so the button still gets the event and draws its own hover state.
    if (tipo == QEvent::Enter) {
        for (int i = 0; i < botoes.size(); ++i)
            if (objeto == botoes.at(i)) passou(i);
        return false;
    }
    if (tipo != QEvent::KeyPress && tipo != QEvent::ShortcutOverride && tipo != QEvent::KeyRelease) return false;
    auto* w = qobject_cast<QWidget*>(objeto);
    // Keys going to another window, such as a dialog opened from this one, pass through untouched.
    if (!w || w->window() != janela) return false;
    // Accepting a ShortcutOverride makes Qt deliver the key as a plain KeyPress instead of firing
    // a shortcut. Esc acts on that KeyPress alone, so the override and the release do not call esc
    // again.
    evento->accept();
    if (tipo == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape) esc();
    return true;
}

// To be called again whenever the window changes size. With a window of 9000 by 6000 twips and a
// panel of 600, the viewer starts at 60, 660 and measures 8880 by 5280, ending 60 above the bottom
// edge.
void PosicionaPainel(QWidget* janela, QWidget* painel, QWidget* visor, int alturaPainel) {
    painel->setGeometry(0, 0, janela->width(), EmPixels(alturaPainel));
    const int largura = janela->width() * TwipsPorPixel - 120;
    const int altura = janela->height() * TwipsPorPixel - 120 - alturaPainel;
    if (largura <= 0 || altura <= 0) return;
    visor->setGeometry(EmPixels(60, alturaPainel + 60, largura, altura));
}

} // namespace comum
