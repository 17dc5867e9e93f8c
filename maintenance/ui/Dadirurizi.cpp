/*
 * Draws a picture menu of six database operations and three footer hot spots, and turns pointer
 * events into calls on them. montaMenu and montaRodape create the widgets on fundo_ and wire their
 * signals; carrega then fills the texts, shows the first operation and releases the shared
 * database connection. Moving over an item goes through LimpaBotao, which keeps one operation lit.
 * A click runs pressiona, Descendo, solta, Subindo and, from the event loop, Executa, which picks
 * the operation by index. The same index, 0 to 5, addresses the per-operation arrays.
 */
#include "Dadirurizi.h"
#include "CarregandoMortos.h"
#include "Desenhos.h"
#include "ManuRepa.h"
#include "RotinaBackup.h"
#include "Transferindo.h"
#include "core/AjudaSuporte.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Manutencao.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/UsoBanco.h"
#include "ui/AreaSensivel.h"
#include "ui/BarraStatus.h"
#include "ui/FonteFormulario.h"
#include "ui/Twips.h"
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QPushButton>
#include <QScreen>

namespace manut {

namespace {

constexpr int Largura = comum::EmPixels(8985);
constexpr int Altura = comum::EmPixels(6615);

// The menu on the left, the picture and its description on the right, the hot spots below.
const QRect PainelMenu(10, 10, 300, 368);
// Starting at 320 and Largura - 330 wide, it leaves 10 pixels on the right, like the menu panel on
// the left.
const QRect PainelInforma(320, 10, Largura - 330, 368);
const QRect PainelRodape(10, 386, Largura - 20, Altura - 394);
constexpr int DiametroLuz = 16;

// Buttons are 44 high on a pitch of 58, which leaves 14 pixels between them: button 0 starts at y
// 26, button 5 starts at 316 and ends at 360, inside the menu panel.
QRect AreaBotao(int i) {
    return QRect(48, 26 + i * 58, 246, 44);
}

// The light stands left of the button, from x 24 to 40, level with its middle. For button 0 the
// centre is y 47, so the light starts at 39.
QRect AreaLuz(int i) {
    const QRect b = AreaBotao(i);
    return QRect(24, b.center().y() - DiametroLuz / 2, DiametroLuz, DiametroLuz);
}

QRect AreaIlustra() {
    return QRect(PainelInforma.center().x() - 80, 28, 160, 120);
}

QRect AreaMoldura() {
    return QRect(PainelInforma.left() + 14, 164, PainelInforma.width() - 28, 196);
}

// The footer is split into equal columns; largura / 2 - 45 centres the 90 pixel wide spot in
// column j.
QRect AreaPontoQuente(int j) {
    const int largura = PainelRodape.width() / Dadirurizi::PontosQuentes;
    return QRect(PainelRodape.left() + j * largura + largura / 2 - 45, PainelRodape.top() + 6, 90,
                 PainelRodape.height() - 12);
}

const char* const Rotulos[Dadirurizi::Operacoes] = {
    "Reparar e Compactar",       "Gravar Backup",
    "Recuperar Backup",          "Transferir para Arquivo Morto",
    "Carregar de Arquivo Morto", "Restaurar o Arquivo Corrente",
};

const char* const TextosRotulo[Dadirurizi::PontosQuentes] = {"Ajuda", "Sobre", "Sair"};

QString TituloMortos() {
    return QStringLiteral("Tem arquivos mortos carregados");
}

QString RecusaMortos(const QString& terceiraLinha) {
    return QStringLiteral("O arquivo do banco de dados tem arquivos mortos\r"
                          "carregados. Primeiro Restaure o arquivo corrente\r") +
           terceiraLinha;
}

} // namespace

Dadirurizi::Dadirurizi(QWidget* parent) : comum::JanelaPrincipal(parent) {
    setWindowTitle(CaptionBase());
    // A fixed tool window: no minimize or maximize, kept off the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Qt takes a tool window for a secondary one: closing it must still end the program.
    setAttribute(Qt::WA_QuitOnClose, true);
    setFixedSize(Largura, Altura);
    // montaMenu goes first: it creates fundo_, the parent of the widgets that montaRodape adds.
    montaMenu();
    montaRodape();
}

Dadirurizi::~Dadirurizi() = default;

void Dadirurizi::montaMenu() {
    fundo_ = new comum::AreaSensivel(this);
    fundo_->setObjectName(QStringLiteral("Fundo"));
    fundo_->setCursor(Qt::ArrowCursor);
    fundo_->setFont(comum::FonteFormulario(fundo_->font()));
    fundo_->setPixmap(desenhos::Fundo(QSize(Largura, Altura), {PainelMenu, PainelInforma, PainelRodape}));
    setCentralWidget(fundo_);
    connect(fundo_, &comum::AreaSensivel::passou, this, [this] { SobreFundo(); });

    const QCursor ponteiro = desenhos::Ponteiro();
    const QPixmap cima = desenhos::BotaoCima(AreaBotao(0).size());
    const QPixmap baixo = desenhos::BotaoBaixo(AreaBotao(0).size());
    QFont fonteRotulo = fundo_->font();
    fonteRotulo.setPointSize(9);
    fonteRotulo.setBold(true);
    // Sibling widgets stack in creation order, so within an operation the caption lies over both
    // faces and the green light over the white one. Changing the order of creation changes what is
    // seen and what gets the pointer.
    for (int i = 0; i < Operacoes; ++i) {
        auto* c = new comum::AreaSensivel(fundo_);
        c->setPixmap(cima);
        c->setGeometry(AreaBotao(i));
        auto* b = new comum::AreaSensivel(fundo_);
        b->setPixmap(baixo);
        b->setGeometry(AreaBotao(i));
        b->hide();
        auto* branca = new comum::AreaSensivel(fundo_);
        branca->setPixmap(desenhos::LuzBranca(DiametroLuz));
        branca->setGeometry(AreaLuz(i));
        auto* verde = new comum::AreaSensivel(fundo_);
        verde->setPixmap(desenhos::LuzVerde(DiametroLuz));
        verde->setGeometry(AreaLuz(i));
        // Over the button, sized to its text so the face around it still takes the pointer.
        auto* r = new comum::AreaSensivel(fundo_);
        r->setText(QString::fromUtf8(Rotulos[i]));
        r->setFont(fonteRotulo);
        r->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        r->adjustSize();
        r->move(AreaBotao(i).center() - r->rect().center());
        for (auto* w : {c, b, branca, verde, r})
            w->setCursor(ponteiro);
        botaoCima_[i] = c;
        botaoBaixo_[i] = b;
        luzBranca_[i] = branca;
        luzVerde_[i] = verde;
        rotulo_[i] = r;

        // Both faces and the caption report to the same pressiona and solta, because a press may
        // begin on one widget and end after another has taken its place.
        for (auto* botao : {c, b}) {
            connect(botao, &comum::AreaSensivel::passou, this, [this, i] { SobreBotao(i); });
            connect(botao, &comum::AreaSensivel::pressionou, this, [this, i] { pressiona(i); });
            connect(botao, &comum::AreaSensivel::soltou, this, [this] { solta(); });
        }
        connect(r, &comum::AreaSensivel::passou, this, [this, i] { SobreRotulo(i); });
        connect(r, &comum::AreaSensivel::pressionou, this, [this, i] { pressiona(i); });
        connect(r, &comum::AreaSensivel::soltou, this, [this] { solta(); });
        for (auto* luz : {branca, verde})
            connect(luz, &comum::AreaSensivel::passou, this, [this, i] { SobreRotulo(i); });
    }

    moldura_ = new QFrame(fundo_);
    moldura_->setGeometry(AreaMoldura());
    moldura_->setStyleSheet(QStringLiteral("border: 2px solid white; border-radius: 10px; background: transparent;"));
    QFont fonteInforma = fundo_->font();
    fonteInforma.setPointSize(10);
    fonteInforma.setBold(true);
    // The six pictures share one rectangle, as do the six texts, so just one pair may be visible
    // at a time. The texts are empty until CarregarFrases fills them.
    for (int i = 0; i < Operacoes; ++i) {
        auto* figura = new QLabel(fundo_);
        figura->setPixmap(desenhos::Ilustracao(i, AreaIlustra().size()));
        figura->setGeometry(AreaIlustra());
        auto* texto = new QLabel(fundo_);
        texto->setGeometry(AreaMoldura().adjusted(12, 10, -12, -10));
        texto->setFont(fonteInforma);
        texto->setWordWrap(true);
        texto->setAlignment(Qt::AlignCenter);
        texto->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128); background: transparent;"));
        ilustra_[i] = figura;
        informa_[i] = texto;
    }
}

void Dadirurizi::montaRodape() {
    QFont fonte = fundo_->font();
    fonte.setPointSize(10);
    fonte.setBold(true);
    const QCursor ponteiro = desenhos::Ponteiro();
    for (int j = 0; j < PontosQuentes; ++j) {
        auto* texto = new QLabel(QString::fromUtf8(TextosRotulo[j]), fundo_);
        texto->setObjectName(QStringLiteral("TextoRotulo%1").arg(j));
        texto->setFont(fonte);
        texto->setAlignment(Qt::AlignCenter);
        texto->setGeometry(AreaPontoQuente(j));
        texto->setStyleSheet(QStringLiteral("color: rgb(22, 52, 96); background: transparent;"));
        // The invisible hot spot over the text.
        auto* area = new comum::AreaSensivel(fundo_);
        area->setGeometry(AreaPontoQuente(j));
        area->setCursor(ponteiro);
        area->setToolTip(texto->text());
        pontosQuentes_[j] = area;
        connect(area, &comum::AreaSensivel::passou, this, [this, j] { SobrePontoQuente(j); });
        // A release outside the spot is dropped, so the user can back out by dragging away before
        // letting go.
        connect(area, &comum::AreaSensivel::soltou, this, [this, j](bool dentro) {
            if (dentro) SoltaPontoQuente(j);
        });
    }
}

void Dadirurizi::posicionaSemPosicao() {
    QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!tela) return;
    move(tela->availableGeometry().center() - rect().center());
}

void Dadirurizi::montaStatus() {
    // The window has no status bar.
    Status()->hide();
}

bool Dadirurizi::carrega() {
    backup_ = new RotinaBackup(this);
    for (auto* verde : luzVerde_)
        verde->hide();
    CarregarFrases();
    DefineCaminhos();
    // lembrado_ starts at 0, so while no other operation has been hovered this returns at once.
    // The three show() calls below are what bring up operation 0, after CarregarFrases and the
    // loop above hid the pictures, texts and green lights.
    LimpaBotao(0);
    setWindowTitle(EstaComArquivoMorto() ? CaptionBase() + SufixoComMorto() : CaptionBase());
    ilustra_[0]->show();
    informa_[0]->show();
    luzVerde_[0]->show();
    // From here on each operation opens a connection of its own, and the other programs may open
    // the database while this one waits on its menu.
    comum::Programa& p = comum::programa();
    p.empresa.reset();
    // A failure to close is swallowed: start-up goes on, and p.banco is reset just below either
    // way.
    try {
        if (p.banco) p.banco->fecha();
    } catch (const comum::ErroBanco&) {
    }
    p.banco.reset();
    comum::LiberaUsoBanco();
    return true;
}

// Hides every text and picture as well as filling the texts, so the caller must show one pair
// again afterwards.
void Dadirurizi::CarregarFrases() {
    static const char* const frases[Operacoes] = {
        "Repara e compacta o banco de dados, corrigindo e diminuindo seu tamanho.\n"
        "Caso o banco de dados não exista, é criado um novo banco de dados.",
        "Faz-se uma cópia de segurança (backup).\nÉ conveniente fazer uma cópia diária de segurança.",
        "Recupera cópia de segurança (backup), gravada previamente.",
        "Retira registros não mais utilizados, gravando em um arquivo morto mensal, correspondente ao mês de "
        "emissão destes registros.",
        "Carrega arquivos mortos, caso seja necessária uma consulta.\n"
        "O usuário escolhe os meses que deseja serem analisados.",
        "Volta ao arquivo corrente (em uso), sem nenhum arquivo morto previamente carregado.",
    };
    for (int i = 0; i < Operacoes; ++i) {
        informa_[i]->setText(QString::fromUtf8(frases[i]));
        informa_[i]->hide();
        ilustra_[i]->hide();
    }
}

// Makes Indice the one lit operation. A repeat of the remembered index returns before any change
// or sound, so pointer moves within one button do not redraw it. A value outside 0 to 5 turns all
// the pictures, texts and green lights off and is remembered too. The raised faces are not touched
// here: Subindo brings them back.
void Dadirurizi::LimpaBotao(int Indice) {
    if (Indice == lembrado_) return;
    lembrado_ = Indice;
    for (int k = 0; k < Operacoes; ++k) {
        luzVerde_[k]->hide();
        luzBranca_[k]->show();
        botaoBaixo_[k]->hide();
        ilustra_[k]->hide();
        informa_[k]->hide();
    }
    if (Indice >= 0 && Indice < Operacoes) {
        ilustra_[Indice]->show();
        informa_[Indice]->show();
        luzVerde_[Indice]->show();
    }
    TocaSom(10);
}

// Two memories work together here. After button 2, the background and button 2 again, lembrado_ is
// still 2 and LimpaBotao does nothing, but operacao_ is SemOperacao, so the sound plays and the
// picture is shown again.
void Dadirurizi::SobreBotao(int i) {
    LimpaBotao(i);
    if (i == operacao_) return;
    operacao_ = i;
    TocaSom(10);
    ilustra_[i]->show();
    informa_[i]->show();
    luzVerde_[i]->show();
}

// Leaves operacao_ alone, so a caption or light changes the display without counting as entering
// the button.
void Dadirurizi::SobreRotulo(int i) {
    LimpaBotao(i);
}

// Forgets what the pointer was over but keeps lembrado_, so the last operation stays lit while the
// pointer crosses the background.
void Dadirurizi::SobreFundo() {
    operacao_ = SemOperacao;
    pontoQuente_ = SemPontoQuente;
}

void Dadirurizi::SobrePontoQuente(int j) {
    if (j == pontoQuente_) return;
    pontoQuente_ = j;
    TocaSom(10);
}

void Dadirurizi::SoltaPontoQuente(int j) {
    TocaSom(11);
    switch (j) {
    case 0:
        comum::Ajuda(0);
        break;
    case 1:
        RotinaSobre();
        break;
    case 2:
        close();
        break;
    default:
        break;
    }
}

// Must be paired with Subindo. The caption's place is saved before it moves by Afundamento; a
// second call in between would save the shifted place, and the caption would end up 2 pixels off.
// The guard in pressiona prevents that.
void Dadirurizi::Descendo(int Indice) {
    luzVerde_[Indice]->show();
    botaoBaixo_[Indice]->show();
    botaoCima_[Indice]->hide();
    posRotulo_ = rotulo_[Indice]->pos();
    rotulo_[Indice]->move(posRotulo_ + QPoint(Afundamento, Afundamento));
    TocaSom(11);
}

void Dadirurizi::Subindo(int Indice) {
    luzVerde_[Indice]->show();
    botaoBaixo_[Indice]->hide();
    botaoCima_[Indice]->show();
    rotulo_[Indice]->move(posRotulo_);
    // Out of the mouse event: a dialog opened inside the release would start under the pointer
    // grab of the press.
    QTimer::singleShot(0, this, [this, Indice] { Executa(Indice); });
}

void Dadirurizi::pressiona(int i) {
    // One press at a time: a second is ignored until solta clears the first.
    if (pressionado_ >= 0) return;
    pressionado_ = i;
    Descendo(i);
    // The pressed face replaces the raised one under the pointer: the window takes the release.
    if (isVisible()) grabMouse();
}

void Dadirurizi::solta() {
    // The release may be reported both by a pressed widget and by the window. Clearing
    // pressionado_ before anything else makes a second report do nothing, so the operation is
    // queued once.
    const int i = pressionado_;
    if (i < 0) return;
    pressionado_ = -1;
    if (QWidget::mouseGrabber() == this) releaseMouse();
    Subindo(i);
}

void Dadirurizi::mouseReleaseEvent(QMouseEvent* evento) {
    // Reached through the mouse grab taken in pressiona; with nothing pressed the base class
    // handles the event.
    if (pressionado_ >= 0) {
        evento->accept();
        solta();
        return;
    }
    comum::JanelaPrincipal::mouseReleaseEvent(evento);
}

void Dadirurizi::Executa(int i) {
    switch (i) {
    case 0:
        RotinaReparar();
        break;
    case 1:
        RotinaGravarBackup();
        break;
    case 2:
        RotinaRecuperar();
        break;
    case 3:
        TransferindoArquivoMorto(this);
        break;
    case 4:
        CarregandoArquivosMortos(this);
        break;
    case 5:
        RestaurandoArquivoCorrente(this);
        break;
    default:
        break;
    }
}

void Dadirurizi::RotinaReparar() {
    // The state is read at each call, because loading and restoring can change it while the window
    // is open.
    if (EstaComArquivoMorto()) {
        comum::MsgBox(RecusaMortos(QStringLiteral("e depois repare e compacte o arquivo.")), comum::vb::Information,
                      TituloMortos());
        return;
    }
    QApplication::processEvents();
    ManuRepa dialogo(this);
    dialogo.BotaoArquivo()->setEnabled(false);
    dialogo.exec();
}

void Dadirurizi::RotinaGravarBackup() {
    if (EstaComArquivoMorto()) {
        comum::MsgBox(RecusaMortos(QStringLiteral("e depois grave o backup.")), comum::vb::Information, TituloMortos());
        return;
    }
    if (backup_) backup_->RotinaGravarBackup();
}

// Goes ahead without the loaded archive test that the repair and the backup make.
void Dadirurizi::RotinaRecuperar() {
    if (backup_) backup_->RotinaRecuperar();
}

void Dadirurizi::RotinaAjuda() {
    comum::Ajuda(0);
}

void Dadirurizi::RotinaSobre() {
    MostraSobre(QString());
}

void Dadirurizi::RotinaSair() {
    close();
}

void Dadirurizi::Ativando() {
    // An activation can arrive before carrega has created backup_, hence the test.
    if (backup_) backup_->Ativacao();
}

bool Dadirurizi::event(QEvent* evento) {
    if (evento->type() == QEvent::WindowActivate) Ativando();
    return comum::JanelaPrincipal::event(evento);
}

// isVisibleTo(this) tells whether the widget would show if the window did, so the answers hold
// even while the window itself is hidden.
bool Dadirurizi::ilustraVisivel(int i) const {
    return ilustra_[i]->isVisibleTo(this);
}
bool Dadirurizi::informaVisivel(int i) const {
    return informa_[i]->isVisibleTo(this);
}
bool Dadirurizi::luzVerdeVisivel(int i) const {
    return luzVerde_[i]->isVisibleTo(this);
}
bool Dadirurizi::luzBrancaVisivel(int i) const {
    return luzBranca_[i]->isVisibleTo(this);
}
bool Dadirurizi::botaoCimaVisivel(int i) const {
    return botaoCima_[i]->isVisibleTo(this);
}
bool Dadirurizi::botaoBaixoVisivel(int i) const {
    return botaoBaixo_[i]->isVisibleTo(this);
}
QString Dadirurizi::textoInforma(int i) const {
    return informa_[i]->text();
}
QString Dadirurizi::textoRotulo(int i) const {
    return rotulo_[i]->text();
}
QPoint Dadirurizi::posicaoRotulo(int i) const {
    return rotulo_[i]->pos();
}

} // namespace manut
