#include "Visualiza.h"
#include "Twips.h"
#include "VisualizaVisor.h"
#include "core/Erros.h"
#include "core/Programa.h"
#include "reports/Relatorio.h"
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QToolBar>
#include <QToolButton>

namespace comum {

namespace {

struct TraducaoFerramenta {
    const char* entregue;
    const char* titulo;
    const char* dica;
    bool visivel;      // first state flag
    bool indisponivel; // second state flag switched off
};

// The viewer's tools by the captions it delivers, and what the users read instead.
const TraducaoFerramenta Traducoes[] = {
    {"Table Of Contents", "Índice", "Mostrar índice", true, false},
    {"&Print...", "Imprimir...", "Imprimir relatório", false, false},
    {"Copy", "Copiar", "Copiar relatório", true, true},
    {"Find", "Localizar", "Localizar palavras no relatório", false, false},
    {"Single View", "Vista Única", "Visualizar uma página", false, false},
    {"Multi Page View", "Várias Páginas", "Visualizar várias páginas", false, false},
    {"Zoom out", "Diminuir", "Reduzindo a visão", false, false},
    {"Zoom in", "Aumentar", "Aumentando a visão", false, false},
    {"PrevPage", "Página Anterior", "Mostra página anterior", true, false},
    {"NextPage", "Próxima página", "Mostra próxima página", true, false},
    {"Page Number Edit", "Digite o número da página", "Número da página mostrada", false, false},
    {"&Back", "&Voltar", "Voltar página já mostrada", false, false},
    {"F&orward", "&Avançar", "Avançar página já mostrada", false, false},
};

} // namespace

Visualiza::Visualiza(QWidget* pai)
    : QDialog(pai, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Visualiza"));
    setWindowTitle(QStringLiteral("Visualizador"));
    setSizeGripEnabled(false);
    resize(11490 / TwipsPorPixel, 5505 / TwipsPorPixel);
    visual_ = new VisorRelatorio(this);
    visual_->setObjectName(QStringLiteral("Visual"));
    visual_->setGeometry(255 / TwipsPorPixel, 150 / TwipsPorPixel, 11085 / TwipsPorPixel, 5085 / TwipsPorPixel);
    connect(visual_, &VisorRelatorio::paginaImpressa, this, [this](int pagina) {
        if (rpt_) rpt_->progressoImpressao(pagina);
    });
    visual_->defineAntesDeImprimir([this] {
        if (!rpt_) return true;
        bool refazer = false;
        if (!rpt_->preparaImpressao(refazer)) return false;
        if (refazer) {
            const int pagina = visual_->paginaAtual();
            visual_->defineDocumento(std::make_shared<const Documento>(rpt_->gera()));
            visual_->vaiPara(pagina);
        }
        return true;
    });
    Carrega();
}

Visualiza::~Visualiza() {
    LiberaRelatorio();
}

void TraduzFerramentas(VisorRelatorio* visor, Qt::ToolButtonStyle estilo) {
    for (QAction* ferramenta : visor->ferramentas()) {
        const QString entregue = ferramenta->text();
        for (const TraducaoFerramenta& t : Traducoes) {
            if (entregue != QLatin1String(t.entregue)) continue;
            ferramenta->setText(QString::fromUtf8(t.titulo));
            // A button's caption is the icon text, which Qt derives by dropping a closing "...";
            // "Imprimir..." keeps its dots.
            ferramenta->setIconText(QString::fromUtf8(t.titulo).remove(QLatin1Char('&')));
            ferramenta->setToolTip(QString::fromUtf8(t.dica));
            if (t.visivel) ferramenta->setVisible(true);
            if (t.indisponivel) ferramenta->setEnabled(false);
            break;
        }
        if (auto* botao = qobject_cast<QToolButton*>(visor->barraFerramentas()->widgetForAction(ferramenta)))
            botao->setToolButtonStyle(estilo);
    }
}

void Visualiza::Carrega() {
    // The table of contents opens only when the user asks for it.
    visual_->defineAbreIndice(false);
    TraduzFerramentas(visual_);
    visual_->defineTexto(VisorRelatorio::TextoLarguraPagina, QStringLiteral("Larg.Pág."));
    visual_->defineTexto(VisorRelatorio::TextoIndice, QStringLiteral("Índice"));
    visual_->defineTexto(VisorRelatorio::TextoPaginaToda, QStringLiteral("Pág.Toda"));
    visual_->defineZoom(100);
}

void Visualiza::RunReport(std::unique_ptr<Relatorio> rpt) {
    LiberaRelatorio();
    rpt_ = std::move(rpt);
    if (!rpt_) return;
    // A design that fails reports through the error reporter and keeps the pages it made.
    Relatorio::defineTratadorDeErro(&MostraErro);
    // The first page shows at once; the viewer makes the rest from the event loop.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto documento = rpt_->comeca();
    QApplication::restoreOverrideCursor();
    if (rpt_->emAndamento())
        visual_->defineDocumento(std::move(documento),
                                 [this](int paginas, int ms) { return !rpt_ || rpt_->continua(paginas, ms); });
    else
        visual_->defineDocumento(std::move(documento));
    visual_->defineZoom(100);
    setWindowTitle(rpt_->Caption);
}

void Visualiza::LiberaRelatorio() {
    if (visual_) visual_->defineDocumento(nullptr);
    if (rpt_) {
        rpt_->interrompe();
        rpt_->fecha();
        rpt_.reset();
    }
}

bool Visualiza::event(QEvent* evento) {
    if (evento->type() == QEvent::WindowActivate) CobrePrincipal();
    return QDialog::event(evento);
}

// Each activation puts the preview exactly over the main window, with the main window's scale.
void Visualiza::CobrePrincipal() {
    const auto& m =
        programa().MedidasPrincipal;    // Top, Left, Height, Width, ScaleTop, ScaleLeft, ScaleHeight, ScaleWidth
    if (m[2] <= 0 || m[3] <= 0) return; // no main window has measured itself yet
    if (isMaximized()) showNormal();
    const QSize moldura = frameGeometry().size() - size();
    move(m[1] / TwipsPorPixel, m[0] / TwipsPorPixel);
    escala_ = m[6] > 0 && m[7] > 0 ? QRectF(m[5], m[4], m[7], m[6]) : QRectF();
    resize(qMax(1, m[3] / TwipsPorPixel - moldura.width()), qMax(1, m[2] / TwipsPorPixel - moldura.height()));
    PosicionaVisual();
}

QRectF Visualiza::escala() const {
    return escala_.isEmpty() ? QRectF(0, 0, width() * TwipsPorPixel, height() * TwipsPorPixel) : escala_;
}

void Visualiza::resizeEvent(QResizeEvent* evento) {
    QDialog::resizeEvent(evento);
    PosicionaVisual();
}

// The viewer fills the window with a margin of 60 scale units; a window too small for it
// leaves the viewer where it was.
void Visualiza::PosicionaVisual() {
    const QRectF e = escala();
    const double largura = e.width() - 120;
    const double altura = e.height() - 120;
    if (largura <= 0 || altura <= 0 || width() <= 0 || height() <= 0) return;
    const double sx = width() / e.width();
    const double sy = height() / e.height();
    visual_->setGeometry(qRound((60 - e.left()) * sx), qRound((60 - e.top()) * sy), qRound(largura * sx),
                         qRound(altura * sy));
}

void Visualiza::closeEvent(QCloseEvent* evento) {
    LiberaRelatorio();
    QDialog::closeEvent(evento);
}

void Visualiza::done(int resultado) {
    LiberaRelatorio();
    QDialog::done(resultado);
}

} // namespace comum
