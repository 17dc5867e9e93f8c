/*
 * Runs the launcher's main window, where each module has a plain and a highlighted picture stacked
 * in one place. Hovering swaps the pair; a press shifts the highlight and grabs the mouse, and the
 * release goes through solta to Subindo, which restores the layout and starts the module. ultimo_
 * holds the last area entered, so repeated moves do nothing, and pressionado_ holds the module
 * under a press, 0 for none. An accepted update closes the window, and closeEvent then starts the
 * updater.
 */
#include "Menu.h"
#include "Atualiza.h"
#include "Controles.h"
#include "Telas.h"
#include "core/Caminhos.h"
#include "core/Comum.h"
#include "core/ModulosMenu.h"
#include "core/Partida.h"
#include "core/PastasPrograma.h"
#include "core/Programa.h"
#include "core/Seguranca.h"
#include "core/Servicos.h"
#include "core/Temas.h"
#include "ui/Sobre.h"
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

// Q_INIT_RESOURCE declares a function at global scope and so cannot be used inside a namespace;
// that is why this stands outside menu.
static void IniciaRecursosMenu() {
    Q_INIT_RESOURCE(menu);
}

namespace menu {

namespace {

// 8970 x 6510 twips at 15 twips a pixel.
constexpr int Largura = 598;
constexpr int Altura = 434;
// The pressed look moves a caption 25 twips right and down.
constexpr int Afundamento = 2;

// i counts from 1, six to a row. Columns are 99.6 pixels apart, and multiplying before dividing
// keeps the truncation from adding up: the sixth is 498 from the first, not 5 * 99 = 495. Entry 8
// is column 1, row 1, so its centre is 50 + 99 = 149 and its corner (117, 178).
QRect AreaSimples(int i) {
    const int coluna = (i - 1) % 6, linha = (i - 1) / 6;
    const int cx = 50 + coluna * 996 / 10;
    return QRect(cx - 32, linha == 0 ? 56 : 178, 64, 64);
}

// Gives 72 x 72, the size of the highlighted pictures, so they are shown without being cut.
QRect AreaRealce(int i) {
    return AreaSimples(i).adjusted(-4, -4, 4, 4);
}

QRect AreaRotulo(int i) {
    const QRect s = AreaSimples(i);
    // A width of 98 stays under the column step, so neighbouring captions do not overlap. The top
    // lies just below the highlighted picture, which reaches 4 pixels past the plain one.
    return QRect(s.center().x() - 49, s.bottom() + 5, 98, 42);
}

QRect AreaBotao(int k) {
    switch (k) {
    case BotaoCores:
        return QRect(432, 8, 76, 24);
    case BotaoSobre:
        return QRect(512, 8, 76, 24);
    case BotaoAtualizacao:
        return QRect(10, 400, 76, 24);
    case BotaoAjuda:
        return QRect(432, 400, 76, 24);
    default:
        return QRect(512, 400, 76, 24);
    }
}

QString RotuloBotao(int k) {
    static const char* const textos[5] = {"Ajuda", "Sair", "Cores", "Sobre", "Atualização"};
    // k runs from 1 to 5, and any other value would read outside the table. The accented caption
    // needs the UTF-8 conversion.
    return QString::fromUtf8(textos[k - 1]);
}

} // namespace

Menu::Menu(int tema, bool morto, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), tema_(tema), morto_(morto) {
    IniciaRecursosMenu();
    setWindowTitle(TituloPrograma);
    setFixedSize(Largura, Altura);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    fundo_ = QPixmap(QStringLiteral(":/menu/imagens/fundo.png"));

    if (QScreen* tela = QGuiApplication::primaryScreen()) {
        const QRect r = tela->availableGeometry();
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    }

    // Must follow the loading of fundo.png: PoeFundo changes nothing when the theme's picture
    // cannot be loaded, and the built-in one then stays.
    PoeFundo(tema_);

    textoMorto_ = new QLabel(QStringLiteral("[Arq. Mortos Carregados]"), this);
    textoMorto_->setFont(FonteVerdana(true));
    textoMorto_->setAlignment(Qt::AlignCenter);
    textoMorto_->setGeometry(149, 10, 300, 20);
    textoMorto_->installEventFilter(this);
    textoMorto_->setVisible(morto_);

    montaEntradas();
    montaBotoes();

    descricao_ = new RotuloMudo(QString(), this);
    descricao_->setFont(FonteVerdana());
    descricao_->setWordWrap(true);
    descricao_->setAlignment(Qt::AlignCenter);
    descricao_->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));
    // Room for three lines: the longest descriptions need them in this font.
    descricao_->setGeometry(10, 294, Largura - 20, 48);

    for (auto* r : realce_)
        r->hide();
    // Sets the description text, so it can only run once descricao_ exists.
    Desliga();
}

void Menu::montaEntradas() {
    for (int i = 1; i <= TotalModulos; ++i) {
        const QString base = QStringLiteral(":/menu/imagens/modulo%1").arg(i, 2, 10, QChar('0'));
        auto* s = new AreaSensivel(this);
        s->setPixmap(QPixmap(base + QStringLiteral(".png")));
        s->setGeometry(AreaSimples(i));
        auto* r = new AreaSensivel(this);
        r->setPixmap(QPixmap(base + QStringLiteral("c.png")));
        r->setGeometry(AreaRealce(i));
        auto* rot = new RotuloMudo(ModuloDe(i).rotulo, this);
        rot->setFont(FonteVerdana(true));
        rot->setWordWrap(true);
        rot->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        rot->setGeometry(AreaRotulo(i));
        rot->setToolTip(ModuloDe(i).rotulo);
        simples_[i - 1] = s;
        realce_[i - 1] = r;
        rotulos_[i - 1] = rot;

        // Entering the plain picture raises the highlight over it, and the next moves arrive from
        // the highlight. Its Passou call finds ultimo_ already equal to i and stays silent.
        connect(s, &AreaSensivel::passou, this, [this, i] { LimpaBotao(i); });
        connect(r, &AreaSensivel::passou, this, [this, i] { Passou(i); });
        connect(s, &AreaSensivel::pressionou, this, [this, i] { pressiona(i, true); });
        connect(r, &AreaSensivel::pressionou, this, [this, i] { pressiona(i, false); });
        // Without a window grab the release reaches the pressed picture, when it is still shown.
        connect(s, &AreaSensivel::soltou, this, [this](bool dentro) { solta(dentro); });
        connect(r, &AreaSensivel::soltou, this, [this](bool) { solta(false); });
    }
}

void Menu::montaBotoes() {
    for (int k = 1; k <= 5; ++k) {
        auto* texto = new RotuloMudo(RotuloBotao(k), this);
        texto->setFont(FonteVerdana());
        texto->setAlignment(Qt::AlignCenter);
        texto->setGeometry(AreaBotao(k));
        // Created after its caption and therefore stacked above it. The other way round, the
        // caption would swallow the pointer and the button would not react.
        auto* area = new AreaSensivel(this);
        area->setGeometry(AreaBotao(k));
        area->setToolTip(RotuloBotao(k));
        botoes_[k - 1] = area;
        connect(area, &AreaSensivel::passou, this, [this, k] { Passou(k); });
        connect(area, &AreaSensivel::soltou, this, [this, k](bool dentro) {
            if (dentro) ClicaBotao(k);
        });
    }
}

// Returns to the resting look but leaves ultimo_ alone; mouseMoveEvent resets it so that the same
// picture can light up again.
void Menu::Desliga() {
    for (auto* s : simples_)
        s->show();
    for (auto* r : realce_)
        r->hide();
    descricao_->setText(QStringLiteral("Escolha o desenho, e leia descrição aqui sobre o módulo"));
}

void Menu::LimpaBotao(int i) {
    if (i == ultimo_) return;
    ultimo_ = i;
    // A pointer that jumps from picture to picture never crosses the background: the plain
    // picture a click hid must come back here, or that entry would show no picture at all.
    for (auto* s : simples_)
        s->show();
    for (auto* r : realce_)
        r->hide();
    realce_[i - 1]->show();
    realce_[i - 1]->raise();
    descricao_->setText(ModuloDe(i).descricao);
    TocaSom(SomPassa);
}

void Menu::Passou(int numero) {
    if (numero == ultimo_) return;
    ultimo_ = numero;
    TocaSom(SomPassa);
}

void Menu::Descendo(int i) {
    simples_[i - 1]->show();
    realce_[i - 1]->hide();
    // The resting positions are saved here and put back by Subindo. Each Descendo needs its
    // Subindo before the next one, or the shifted position would be saved as the resting one.
    posRealce_ = realce_[i - 1]->pos();
    posRotulo_ = rotulos_[i - 1]->pos();
    rotulos_[i - 1]->move(posRotulo_ + QPoint(Afundamento, Afundamento));
    realce_[i - 1]->move(posRealce_ + QPoint(Afundamento, Afundamento));
    TocaSom(SomClique);
}

void Menu::Subindo(int i) {
    simples_[i - 1]->hide();
    realce_[i - 1]->move(posRealce_);
    realce_[i - 1]->show();
    realce_[i - 1]->raise();
    rotulos_[i - 1]->move(posRotulo_);
    // Reached on each release that ends a press, wherever the pointer is by then.
    IniciaModulo(i);
}

void Menu::pressiona(int i, bool naSimples) {
    pressionado_ = i;
    pressaoNaSimples_ = naSimples;
    Descendo(i);
    // The pressed picture may have just been hidden: the window takes the release.
    if (isVisible()) grabMouse();
}

void Menu::solta(bool sobreSimples) {
    const int i = pressionado_;
    // One release can be reported both by a picture and by the window. The first call clears
    // pressionado_, so the second ends here and the module starts once.
    if (i == 0) return;
    pressionado_ = 0;
    // The grab must end before Subindo, which may open a message box that could not be clicked
    // while this window holds the mouse.
    if (QWidget::mouseGrabber() == this) releaseMouse();
    const bool clique = pressaoNaSimples_ && sobreSimples;
    Subindo(i);
    if (clique) {
        TocaSom(SomClique);
        realce_[i - 1]->show();
        realce_[i - 1]->raise();
        simples_[i - 1]->hide();
        Pausa(0.1);
    }
}

// An entry numbered 0 does nothing and one without an executable opens the tutorial's help page.
// For the rest, a missing file and a failed start give separate messages.
void Menu::IniciaModulo(int i) {
    const Modulo& m = ModuloDe(i);
    if (m.numero == 0) return;
    if (m.executavel.isEmpty()) {
        Ajuda(ContextoTutorial);
        return;
    }
    const QString arquivo = comum::NoPrograma(NomeExecutavel(m.executavel));
    if (!comum::ArquivoExiste(arquivo)) {
        MostraErro(QStringLiteral("Erro ao chamar programa"), 53,
                   QStringLiteral("O programa %1 (%2) não foi encontrado na pasta %3.")
                       .arg(m.rotulo, NomeExecutavel(m.executavel),
                            QDir::toNativeSeparators(comum::programa().pastaPrograma)));
        return;
    }
    if (!comum::servicos().programas->inicia(arquivo))
        MostraErro(QStringLiteral("Erro ao chamar programa"), 75,
                   QStringLiteral("Não foi possível iniciar o programa %1.").arg(QDir::toNativeSeparators(arquivo)));
}

void Menu::ClicaBotao(int k) {
    TocaSom(SomClique);
    switch (k) {
    case BotaoAjuda:
        Ajuda(0);
        break;
    case BotaoSair:
        close();
        break;
    case BotaoCores: {
        // Undoing a preview must also work when the current theme's own picture cannot be loaded:
        // the picture shown before the dialog comes back as it was.
        const QPixmap antes = fundo_;
        const bool embutidoAntes = fundoEmbutido_;
        Telas telas(
            tema_, [this](int t) { PoeFundo(t); }, this);
        // Previews have already gone through PoeFundo, so accepting only records the number and
        // leaves the background as it is.
        if (telas.exec() == QDialog::Accepted) {
            tema_ = telas.temaEscolhido();
        } else {
            fundo_ = antes;
            fundoEmbutido_ = embutidoAntes;
            update();
        }
        break;
    }
    case BotaoSobre: {
        comum::Sobre sobre(this);
        sobre.defineSomClique([] { TocaSom(SomClique); });
        sobre.defineAjuda([] { Ajuda(30020); });
        sobre.exec();
        break;
    }
    case BotaoAtualizacao:
        Atualizacao();
        break;
    default:
        break;
    }
}

void Menu::Atualizacao() {
    const QString arquivoConfig = ArquivoConfigAtualizacao();
    const ConfigAtualizacao config = LeConfigAtualizacao(arquivoConfig);
    if (config.estado != EstadoConfig::Lida) {
        comum::MsgBox(MensagemConfig(config.estado, arquivoConfig), comum::vb::Exclamation, TituloPrograma);
        return;
    }
    // Override cursors form a stack, so each set needs one restore. It comes before the message
    // boxes, which then show the normal pointer.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ResultadoVerificacao r = VerificaAtualizacao(config.servidor, comum::programa().pastaDados);
    QApplication::restoreOverrideCursor();

    switch (Conclui(r, VersaoEmUso())) {
    case Conclusao::ErroConexao:
        comum::MsgBox(QStringLiteral("Houve erro na conexão"), comum::vb::OKOnly, TituloPrograma);
        break;
    case Conclusao::MaisRecente:
        comum::MsgBox(QStringLiteral("Você está utilizando a versão mais recente do Lumetra."), comum::vb::Information,
                      QStringLiteral("Lumetra"));
        break;
    case Conclusao::NovaVersao: {
        Atualiza atualiza(VersaoEmUso(), r.nova, this);
        atualiza.exec();
        atualizacaoAceita_ = atualiza.aceita();
        break;
    }
    }
    // Closing is what starts the updater, from closeEvent, so it is not started here.
    if (atualizacaoAceita_) close();
}

void Menu::PoeFundo(int tema) {
    const QString arquivo = ArquivoTema(tema);
    // An empty path or an unreadable picture leaves the current background and its flag as they
    // were.
    if (arquivo.isEmpty()) return;
    QPixmap imagem(arquivo);
    if (imagem.isNull()) return;
    fundo_ = imagem;
    fundoEmbutido_ = false;
    update();
}

void Menu::Pausa(double segundos) {
    // The window keeps painting, but no input is taken meanwhile.
    QEventLoop laco;
    // The timer has to be armed before exec, as it is what ends the loop. Pausa(0.1) waits 100 ms,
    // and input arriving meanwhile is held back and delivered afterwards.
    QTimer::singleShot(static_cast<int>(segundos * 1000), &laco, &QEventLoop::quit);
    laco.exec(QEventLoop::ExcludeUserInputEvents);
}

QString Menu::descricaoMostrada() const {
    return descricao_->text();
}
bool Menu::realceVisivel(int i) const {
    // isVisibleTo ignores whether the window itself is shown, so the answer also holds before it
    // first appears.
    return realce_[i - 1]->isVisibleTo(this);
}
bool Menu::imagemSimplesVisivel(int i) const {
    return simples_[i - 1]->isVisibleTo(this);
}
bool Menu::rotuloMortoVisivel() const {
    return textoMorto_->isVisibleTo(this);
}
QPoint Menu::posicaoRotulo(int i) const {
    return rotulos_[i - 1]->pos();
}

void Menu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(rect(), fundo_);
}

void Menu::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        TocaSom(SomClique);
        if (comum::MsgBox(QStringLiteral("Você quer mesmo sair Sistema?"), comum::vb::Question | comum::vb::YesNo,
                          QStringLiteral("Finalizando")) == comum::vb::Yes)
            close();
        return;
    }
    if (e->key() == Qt::Key_F1) {
        TocaSom(SomClique);
        Ajuda(0);
        return;
    }
    QWidget::keyPressEvent(e);
}

void Menu::mouseMoveEvent(QMouseEvent* e) {
    if (arrastando_) {
        // The offset between pointer and window corner stays constant during a drag. Grabbed at
        // (500, 300) with the window at (400, 200), it is (100, 100), so a pointer at (520, 310)
        // puts the corner at (420, 210).
        move(e->globalPosition().toPoint() - origemArrasto_);
        return;
    }
    // While a picture is held, the grab sends the moves here, and Desliga would undo the pressed
    // look.
    if (pressionado_ != 0) return;
    Desliga();
    ultimo_ = -1;
}

void Menu::mousePressEvent(QMouseEvent* e) {
    arrasta(e);
}

void Menu::arrasta(QMouseEvent* e) {
    // When the window system takes over the move, arrastando_ stays false and the manual drag is
    // not used. The handle is null until the native window exists.
    if (windowHandle() && windowHandle()->startSystemMove()) return;
    arrastando_ = true;
    origemArrasto_ = e->globalPosition().toPoint() - frameGeometry().topLeft();
}

void Menu::mouseReleaseEvent(QMouseEvent* e) {
    arrastando_ = false;
    if (pressionado_ == 0) return;
    const int i = pressionado_;
    // The event position and the picture's geometry are both in window coordinates, and a hidden
    // picture keeps its geometry.
    solta(simples_[i - 1]->geometry().contains(e->position().toPoint()));
}

// Lets the archive label drag the window like the background does. Returning true consumes the
// event; the release only ends the drag and is passed on.
bool Menu::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto == textoMorto_) {
        if (e->type() == QEvent::MouseButtonPress) {
            arrasta(static_cast<QMouseEvent*>(e));
            return true;
        }
        if (e->type() == QEvent::MouseMove && arrastando_) {
            move(static_cast<QMouseEvent*>(e)->globalPosition().toPoint() - origemArrasto_);
            return true;
        }
        if (e->type() == QEvent::MouseButtonRelease) arrastando_ = false;
    }
    return QWidget::eventFilter(objeto, e);
}

void Menu::closeEvent(QCloseEvent* e) {
    e->accept();
    // Runs before fechado, so a message about the updater is answered before listeners learn that
    // the window has closed.
    if (atualizacaoAceita_) iniciaAtualizador();
    Q_EMIT fechado();
}

void Menu::iniciaAtualizador() {
    const QString arquivo = ArquivoAtualizador();
    const Confianca c = VerificaAtualizador(arquivo);
    // Any answer other than Confiavel shows its message and leaves the updater unstarted.
    if (c != Confianca::Confiavel) {
        comum::MsgBox(MensagemAtualizador(c, arquivo), comum::vb::Exclamation, TituloPrograma);
        return;
    }
    if (!comum::servicos().programas->inicia(arquivo))
        MostraErro(QStringLiteral("Erro ao chamar programa"), 75,
                   QStringLiteral("Não foi possível iniciar o atualizador %1.").arg(QDir::toNativeSeparators(arquivo)));
}

} // namespace menu
