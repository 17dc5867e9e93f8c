#include "JanelaPrincipal.h"
#include "BarraComandos.h"
#include "BarraStatus.h"
#include "Paradas.h"
#include "Posicao.h"
#include "Sobre.h"
#include "Twips.h"
#include "core/AjudaSuporte.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Erros.h"
#include "core/Modulos.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QWhatsThis>
#include <memory>

namespace comum {

namespace {
const char* const PropriedadeAjuda = "contextoAjuda";
} // namespace

JanelaPrincipal::JanelaPrincipal(QWidget* parent) : QMainWindow(parent) {
    status_ = new BarraStatus(this);
    setStatusBar(status_);
    // Keys reach the window before its controls.
    qApp->installEventFilter(this);
}

JanelaPrincipal::~JanelaPrincipal() {
    if (BarraStatusPrincipal() == status_) DefineBarraStatus(nullptr);
}

bool JanelaPrincipal::Carrega() {
    Programa& p = programa();
    p.PrincipalCarregado = false;
    p.ModuloEscolhido = 0;
    p.EstaInserindo = false;
    p.EstaAlterando = false;
    p.NomeUsuario.clear();
    if (!guardaPosicao() || !LerPosicao(this, p.identidade.executavel)) posicionaSemPosicao();
    montaStatus();
    DefineBarraStatus(status_);
    MostraStatus({});
    const bool ok = carrega();
    QGuiApplication::restoreOverrideCursor();
    if (ok) p.PrincipalCarregado = true;
    return ok;
}

void JanelaPrincipal::posicionaSemPosicao() {
    QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!tela) return;
    // The screen's size for the whole window, frame counted, so the status bar stays on the screen.
    setWindowState(Qt::WindowNoState);
    setGeometry(InternoNaArea(tela->availableGeometry(), MolduraProvavel(this)));
}

void JanelaPrincipal::cabeNaTela() {
    if (!ajustaAoEmoldurar_ || !isVisible()) return;
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    const QMargins moldura = MolduraDaJanela(this);
    if (moldura.isNull()) return; // not framed yet
    ajustaAoEmoldurar_ = false;
    // The frame guessed before the window manager framed it may differ from the real one.
    const QRect dentro = InternoDentro(geometry(), moldura, AreaDaTela(frameGeometry()), minimumSize());
    if (dentro != geometry()) setGeometry(dentro);
}

void JanelaPrincipal::montaStatus() {
    status_->adicionaPaineisPadrao();
}

void JanelaPrincipal::LigaDicas(BarraComandos* barra, bool restauraAoSair) {
    if (!barra) return;
    // The panel's write count once the hover has written: a command run from the tool (a click
    // hides its band, so the leave comes after it) may have put its own text there since, and the
    // leave must not wipe it.
    // While a record is edited the text the hover covered is the edit's own ("Alterando Registro"):
    // the leave puts it back, as a command that wrote nothing (a refused save) leaves the edit on.
    auto marca = std::make_shared<quint64>(0);
    auto coberto = std::make_shared<QString>();
    QObject::connect(barra, &BarraComandos::entrou, barra, [marca, coberto](const QString&, const QString& texto) {
        TocaSom(6);
        if (const BarraStatus* status = BarraStatusPrincipal(); status && status->escritasDica() != *marca)
            *coberto = status->texto(1);
        if (!texto.isEmpty()) MostraStatus(texto);
        if (const BarraStatus* status = BarraStatusPrincipal()) *marca = status->escritasDica();
    });
    if (restauraAoSair)
        QObject::connect(barra, &BarraComandos::saiu, barra, [marca, coberto] {
            const BarraStatus* status = BarraStatusPrincipal();
            if (status && status->escritasDica() == *marca) MostraStatus(programa().Editando() ? *coberto : QString());
        });
}

void JanelaPrincipal::DefineContextoAjuda(QWidget* controle, int contexto) {
    if (controle) controle->setProperty(PropriedadeAjuda, contexto);
}

int JanelaPrincipal::ContextoAjuda(const QWidget* controle) {
    for (const QWidget* w = controle; w; w = w->parentWidget()) {
        const int c = w->property(PropriedadeAjuda).toInt();
        if (c != 0) return c;
        if (w->isWindow()) break;
    }
    return 0;
}

void JanelaPrincipal::teclaEsc() {
    if (MsgBox(QStringLiteral("Quer sair do programa?"), vb::YesNo | vb::DefaultButton2 | vb::Question,
               QStringLiteral("Finalizando")) == vb::Yes)
        close();
}

QWidget* JanelaPrincipal::CriaFundo() {
    auto* fundo = new QWidget(this);
    fundo->setObjectName(QStringLiteral("Fundo"));
    QFont fonte = fundo->font();
    fonte.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    fonte.setPointSize(8);
    fundo->setFont(fonte);
    setCentralWidget(fundo);
    return fundo;
}

void JanelaPrincipal::PassoCarga(const std::function<void()>& passo) {
    if (danificado_) return;
    try {
        passo();
    } catch (const ErroBanco& e) {
        if (e.numero() == 94 || e.numero() == 3049)
            danificado_ = true;
        else if (e.numero() != 3021)
            MostraErro(QStringLiteral("Erro ao Abrir Programa"), e.descricao(), e.numero());
    }
}

bool JanelaPrincipal::CargaIntacta() {
    if (!danificado_) return true;
    TocaSom(1);
    MsgBox(QStringLiteral("Existe erro no banco de dados.\rSerá corrigido este erro."), vb::OKOnly,
           QStringLiteral("Erro no Arquivo de Dados"));
    return false;
}

bool JanelaPrincipal::SaiEditando() {
    Programa& p = programa();
    if (!p.Editando()) return true;
    if (MsgBox(QStringLiteral("Quer sair do programa?"), vb::YesNo | vb::DefaultButton2 | vb::Question,
               QStringLiteral("Finalizando")) == vb::Yes) {
        p.EstaInserindo = false;
        p.EstaAlterando = false;
        return true;
    }
    p.ModuloEscolhido = 0;
    return false;
}

std::optional<bool> JanelaPrincipal::ModoEdicao(const QString& modo) {
    if (modo == QLatin1String("Visualizar")) return false;
    if (modo == QLatin1String("Inserir") || modo == QLatin1String("Alterar")) return true;
    return std::nullopt;
}

bool JanelaPrincipal::EscolheModulo(int numero) {
    if (numero < 1 || numero > 10) return false;
    Programa& p = programa();
    p.ModuloEscolhido = numero;
    if (close()) return true;
    p.ModuloEscolhido = 0;
    return false;
}

bool JanelaPrincipal::ComandoModulo(const QString& id) {
    if (!id.startsWith(QLatin1String("ID_Modulo"))) return false;
    EscolheModulo(id.mid(9).toInt());
    return true;
}

bool JanelaPrincipal::ComandoAjuda(const QString& id) {
    if (id == QStringLiteral("ID_ConteúdoeÍndice"))
        Ajuda(0);
    else if (id == QStringLiteral("ID_Oqueéisto?"))
        QWhatsThis::enterWhatsThisMode();
    else if (id == QStringLiteral("ID_Oqueé")) {
        if (controleClicado_) Ajuda(ContextoAjuda(controleClicado_));
    } else if (id == QLatin1String("ID_Checarnova") || id == QStringLiteral("ID_Novaversão"))
        Ajuda(31020);
    else if (id == QLatin1String("ID_EnviarMail") || id == QLatin1String("ID_Mail"))
        EnviaEmail();
    else
        return false;
    return true;
}

void JanelaPrincipal::MostraSobre(const QString& textoStatus, const QString& nomeProduto) {
    if (!textoStatus.isEmpty()) status_->defineTexto(1, textoStatus);
    Sobre sobre(this, nomeProduto);
    sobre.exec();
    QApplication::processEvents();
}

void JanelaPrincipal::AbrePopup(BarraComandos* barra, const QString& popup, QWidget* controle) {
    if (!barra) return;
    controleClicado_ = controle;
    barra->AbrePopup(popup);
    controleClicado_ = nullptr;
}

bool JanelaPrincipal::focusNextPrevChild(bool proxima) {
    return MoveParadaVisivel(this, proxima, [this](bool p) { return QMainWindow::focusNextPrevChild(p); });
}

bool JanelaPrincipal::eventFilter(QObject* objeto, QEvent* evento) {
    auto* w = qobject_cast<QWidget*>(objeto);
    if (!w || w->window() != this) return false;
    // What's-this over a control without a text of its own opens the help topic of the control or
    // of its nearest parent that has one, as F1 does. The mode swallows every click until it ends,
    // so a box saying the help did not open must find it ended.
    if (evento->type() == QEvent::WhatsThis && w->whatsThis().isEmpty()) {
        QWhatsThis::leaveWhatsThisMode();
        Ajuda(ContextoAjuda(w));
        return true;
    }
    if (evento->type() != QEvent::KeyPress) return false;
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (tecla->modifiers() != Qt::NoModifier) return false;
    if (tecla->key() == Qt::Key_Escape) {
        if (programa().EstaInserindo || programa().EstaAlterando)
            cancelaEdicao();
        else
            teclaEsc();
        return true;
    }
    if (tecla->key() == Qt::Key_F1) {
        QWidget* ativo = QApplication::focusWidget();
        Ajuda(ContextoAjuda(ativo && ativo->window() == this ? ativo : this));
        return true;
    }
    return false;
}

void JanelaPrincipal::gravaMedidas() {
    // Top, Left, Height, Width, ScaleTop, ScaleLeft, ScaleHeight, ScaleWidth in twips, full-width
    // so a large screen cannot overflow them.
    const QRect fora = frameGeometry();
    programa().MedidasPrincipal = {fora.y() * TwipsPorPixel,
                                   fora.x() * TwipsPorPixel,
                                   fora.height() * TwipsPorPixel,
                                   fora.width() * TwipsPorPixel,
                                   0,
                                   0,
                                   height() * TwipsPorPixel,
                                   width() * TwipsPorPixel};
}

void JanelaPrincipal::resizeEvent(QResizeEvent* evento) {
    QMainWindow::resizeEvent(evento);
    gravaMedidas();
    cabeNaTela();
}

void JanelaPrincipal::moveEvent(QMoveEvent* evento) {
    QMainWindow::moveEvent(evento);
    gravaMedidas();
    cabeNaTela();
}

void JanelaPrincipal::showEvent(QShowEvent* evento) {
    QMainWindow::showEvent(evento);
    if (evento->spontaneous()) return;
    ajustaAoEmoldurar_ = true;
    cabeNaTela();
    // The frame comes with the window manager's reply, which moves nothing when the window was
    // placed at the screen's corner: looked at again a few times until it is known.
    for (int ms : {50, 250, 1000})
        QTimer::singleShot(ms, this, [this] { cabeNaTela(); });
}

void JanelaPrincipal::closeEvent(QCloseEvent* evento) {
    if (fechado_) return evento->accept();
    if (!podeFechar()) return evento->ignore();
    fechado_ = true;
    if (guardaPosicao()) GravarPosicao(this, programa().identidade.executavel);
    fechando();
    Programa& p = programa();
    p.empresa.reset();
    if (p.banco) p.banco->fecha();
    p.banco.reset();
    p.PrincipalCarregado = false;
    evento->accept();
    if (p.ModuloEscolhido > 0) IniciaModulo(p.ModuloEscolhido);
}

} // namespace comum
