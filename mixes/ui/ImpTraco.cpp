#include "ImpTraco.h"
#include "Traco.h"
#include "core/BancoDados.h"
#include "core/CarregandoTraco.h"
#include "core/Cursor.h"
#include "core/ErroTraco.h"
#include "core/Erros.h"
#include "core/Estado.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include "core/Trabalho.h"
#include "reports/Documento.h"
#include "reports/FolhaTraco.h"
#include "reports/RelTracos.h"
#include "ui/CaixaEntrada.h"
#include "ui/ImprimeRelatorio.h"
#include "ui/Twips.h"
#include "ui/VisualizaVisor.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <memory>

namespace tracos {

namespace {

using comum::EmPixels;
using comum::TwipsPorPixel;

const QString Legenda = QStringLiteral("Traços de Concreto ");
constexpr int AlturaPainel = 420; // twips

} // namespace

ImpTraco::ImpTraco(QWidget* pai)
    : QDialog(pai, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("ImpTraco"));
    setWindowTitle(Legenda);
    setSizeGripEnabled(true);
    montaTela();
    Carregando();
}

ImpTraco::~ImpTraco() {
    qApp->removeEventFilter(this);
}

void ImpTraco::montaTela() {
    painel_ = new QWidget(this);
    painel_->setObjectName(QStringLiteral("Painel"));
    painel_->setAutoFillBackground(true);

    const struct {
        int esquerda, largura;
        QString dica;
        QString tema;
        QStyle::StandardPixmap figura;
    } botoes[] = {
        {420, 1380, QStringLiteral("Imprimir"), QStringLiteral("document-print"), QStyle::SP_DialogSaveButton},
        {1920, 300, QStringLiteral("Diminuir"), QStringLiteral("zoom-out"), QStyle::SP_ArrowDown},
        {2280, 300, QStringLiteral("Aumentar"), QStringLiteral("zoom-in"), QStyle::SP_ArrowUp},
    };
    for (int i = 0; i < 3; ++i) {
        const auto& b = botoes[i];
        auto* botao = new QPushButton(painel_);
        botao->setObjectName(QStringLiteral("Botao%1").arg(i));
        botao->setGeometry(EmPixels(b.esquerda, 60, b.largura, 288));
        botao->setIcon(QIcon::fromTheme(b.tema, style()->standardIcon(b.figura)));
        botao->setToolTip(b.dica);
        botao->setFocusPolicy(Qt::TabFocus);
        botao->installEventFilter(this);
        connect(botao, &QPushButton::clicked, this, [this, i] { Botao_Click(i); });
        botao_[size_t(i)] = botao;
    }
    botao_[0]->setText(QStringLiteral("Im&primir"));

    lente_ = new comum::CaixaEntrada(painel_);
    lente_->setObjectName(QStringLiteral("Lente"));
    lente_->setGeometry(EmPixels(2760, 60, 1152, 288));
    lente_->setToolTip(QStringLiteral("Zoom"));
    lente_->DefineEstilo(comum::CaixaEntrada::Lista);
    lente_->DefinePermiteDigitar(false);
    for (const char* z : {"25%", "50%", "75%", "100%", "200%", "400%", "800%", "Pág.Larg.", "Pág.Toda"})
        lente_->Adiciona(QString::fromUtf8(z));
    connect(lente_, &comum::CaixaEntrada::escolheu, this, [this](int posicao) { Lente_Click(lente_->Item(posicao)); });

    image1_ = new QLabel(painel_);
    image1_->setObjectName(QStringLiteral("Image1"));

    folha_ = new comum::VisorRelatorio(this);
    folha_->setObjectName(QStringLiteral("Folha"));
    folha_->defineTexto(comum::VisorRelatorio::TextoPaginaToda, QStringLiteral("Página Inteira"));
    folha_->defineTexto(comum::VisorRelatorio::TextoLarguraPagina, QStringLiteral("Largura Pág."));
    folha_->defineAbreIndice(false);
    // The panel holds the window's print and zoom; the viewer's own bar stays out of the way, but
    // a zoom it makes still reaches ZoomAtual.
    if (auto* barra = folha_->findChild<QToolBar*>()) barra->hide();
    for (QAction* a : folha_->ferramentas())
        if (a->text() == u"Zoom out" || a->text() == u"Zoom in")
            connect(a, &QAction::triggered, this, &ImpTraco::Folha_ZoomChange);
    if (auto* caixa = folha_->findChild<QComboBox*>(QStringLiteral("Zoom")))
        connect(caixa, &QComboBox::activated, this, &ImpTraco::Folha_ZoomChange);
}

void ImpTraco::Carregando() {
    // The editor's place and size, so the preview covers it: its frame's corner and its inner
    // size (the recorded measures are of the frame, which this window adds again).
    if (const Traco* t = Traco::principal()) {
        move(t->pos());
        resize(t->size());
        return;
    }
    const auto& m = comum::programa().MedidasPrincipal; // ... ScaleHeight, ScaleWidth: the inner size
    if (m[6] > 0 && m[7] > 0) {
        move(m[1] / TwipsPorPixel, m[0] / TwipsPorPixel);
        resize(m[7] / TwipsPorPixel, m[6] / TwipsPorPixel);
    } else {
        resize(EmPixels(9600), EmPixels(7200));
    }
}

void ImpTraco::Ativando() {
    ConfigurandoFolha();
    folha_->defineZoom(Configuracao().Zoom);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::shared_ptr<comum::Documento> documento;
    try {
        Trabalho trabalho;
        RegistroTraco registro;
        Traco* t = Traco::principal();
        if (t && t->TemDadoTraco()) {
            CarregandoTraco(t->DadoTraco(), trabalho);
            registro = LendoRegistroTraco(ColunasDoCursor(t->DadoTraco()));
        }
        documento = ImprimindoTraco(Legenda, trabalho, registro);
    } catch (...) {
        documento.reset();
        QApplication::restoreOverrideCursor();
        MostraErro(QStringLiteral("ImprimindoTraco"));
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    // Nothing drawn (no printer, or a failure): an empty page under the window's own caption,
    // never the sheet or the title of the mix shown the time before.
    setWindowTitle(documento ? documento->titulo() : Legenda);
    folha_->defineDocumento(documento);
    folha_->defineZoom(100);
    lente_->DefineTexto(QStringLiteral("100%"));
    ZoomAtual = 100;
    QApplication::restoreOverrideCursor();
}

void ImpTraco::Botao_Click(int Index) {
    comum::TocaSom(7);
    switch (Index) {
    case 0:
        imprime();
        return;
    case 1:
        folha_->defineZoom(ZoomAtual <= 100 ? ZoomAtual - 10 : ZoomAtual - 50);
        break;
    case 2:
        folha_->defineZoom(ZoomAtual < 100 ? ZoomAtual + 10 : ZoomAtual + 50);
        break;
    default:
        return;
    }
    mostraZoom(folha_->zoom());
}

void ImpTraco::imprime() {
    const comum::Documento* documento = folha_->documento();
    if (!documento || documento->paginas() == 0) return;
    QPrinter& impressora = folha_->impressora();
    impressora.setPageLayout(documento->layoutDaPagina());
    if (!comum::servicos().impressao->escolhe(impressora, QStringLiteral("Imprimir"))) return;
    if (!folha_->imprimeEm(impressora))
        MostraErro(QStringLiteral("ImpTraco.Imprimir"), 0,
                   QStringLiteral("Não foi possível imprimir a folha do traço."));
}

void ImpTraco::Botao_MouseMove(int Index) {
    if (Index == UltimoBotao) return;
    comum::TocaSom(6);
    UltimoBotao = Index;
}

void ImpTraco::Lente_Click(const QString& texto) {
    static const struct {
        const char* texto;
        int zoom;
    } Zooms[] = {{"25%", 25},   {"50%", 50},   {"75%", 75},   {"80%", 80},
                 {"100%", 100}, {"200%", 200}, {"400%", 400}, {"800%", 800}};
    for (const auto& z : Zooms) {
        if (texto != QLatin1String(z.texto)) continue;
        folha_->defineZoom(z.zoom);
        ZoomAtual = z.zoom;
        return;
    }
    if (texto == QStringLiteral("Pág.Larg.")) {
        folha_->defineModoZoom(comum::VisorRelatorio::ModoZoom::LarguraPagina);
        ZoomAtual = 70;
    } else if (texto == QStringLiteral("Pág.Toda")) {
        folha_->defineModoZoom(comum::VisorRelatorio::ModoZoom::PaginaToda);
        ZoomAtual = 30;
    }
}

void ImpTraco::Folha_ZoomChange() {
    mostraZoom(folha_->zoom());
}

void ImpTraco::mostraZoom(int zoom) {
    ZoomAtual = zoom;
    lente_->DefineTexto(QString::number(zoom) + u'%');
}

bool ImpTraco::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::Enter) {
        for (int i = 0; i < 3; ++i)
            if (objeto == botao_[size_t(i)]) Botao_MouseMove(i);
        return QDialog::eventFilter(objeto, evento);
    }
    // Every key typed in the window ends here: Esc hides it, no key reaches a control.
    const auto tipo = evento->type();
    if (tipo != QEvent::KeyPress && tipo != QEvent::ShortcutOverride && tipo != QEvent::KeyRelease)
        return QDialog::eventFilter(objeto, evento);
    auto* w = qobject_cast<QWidget*>(objeto);
    if (!w || w->window() != this) return QDialog::eventFilter(objeto, evento);
    evento->accept();
    if (tipo == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape) hide();
    return true;
}

void ImpTraco::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    qApp->installEventFilter(this);
    // A showing of its own (not a restore from the task bar) is the window's activation.
    if (!evento->spontaneous()) Ativando();
}

void ImpTraco::hideEvent(QHideEvent* evento) {
    qApp->removeEventFilter(this);
    QDialog::hideEvent(evento);
}

void ImpTraco::resizeEvent(QResizeEvent* evento) {
    QDialog::resizeEvent(evento);
    posicionaFolha();
}

// The viewer fills the window below the panel, 60 twips in; a window too small for it leaves
// the viewer where it was.
void ImpTraco::posicionaFolha() {
    painel_->setGeometry(0, 0, width(), EmPixels(AlturaPainel));
    image1_->setGeometry(painel_->width() - EmPixels(480), EmPixels(60), EmPixels(420), EmPixels(288));
    const int largura = width() * TwipsPorPixel - 120;
    const int altura = height() * TwipsPorPixel - 120 - AlturaPainel;
    if (largura <= 0 || altura <= 0) return;
    folha_->setGeometry(EmPixels(60, AlturaPainel + 60, largura, altura));
}

void ImpTraco::closeEvent(QCloseEvent* evento) {
    QDialog::closeEvent(evento);
    if (!evento->isAccepted()) return;
    // The close box unloads the window; until the deletion runs the editor must not find it again.
    // (Not WA_DeleteOnClose: a modal run would then delete it when Esc only hides it.)
    setObjectName(QString());
    deleteLater();
}

void ImprimeRelatorioTracos(int Numero) {
    comum::BancoDados* banco = comum::programa().banco.get();
    if (!banco) return;
    try {
        comum::ImprimeRelatorio(Numero, RelatoriosTracos(*banco, estado().CaminhoLogo));
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Imprime Relatório"), e.descricao(), e.numero());
    }
}

} // namespace tracos
