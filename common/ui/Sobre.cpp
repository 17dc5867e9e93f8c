/*
 * Builds a fixed-size modal box by stacking children over a picture: labels for the texts and two
 * invisible click areas. The picture and the labels let mouse events through, so presses on them
 * reach the dialog and drag it, while the click areas keep theirs. Each area calls back into the
 * dialog, which runs the sound or help function it holds at that moment, so replacing either one
 * after construction still takes effect.
 */
#include "Sobre.h"
#include "ArrastaJanela.h"
#include "Entrada.h"
#include "Twips.h"
#include "core/AjudaSuporte.h"
#include "core/Programa.h"
#include "core/Sons.h"
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

namespace comum {

namespace {

// A transparent area over the picture: the press plays the click sound, the click follows
// only when the button is released over the same area.
class AreaBotao : public QWidget {
public:
    AreaBotao(QWidget* pai, const QRect& area, const QString& dica, std::function<void()> pressiona,
              std::function<void()> clica)
        : QWidget(pai), pressiona_(std::move(pressiona)), clica_(std::move(clica)) {
        setGeometry(area);
        setToolTip(dica);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        // Any mouse button arms the area and plays the sound. Accepting the event keeps it from
        // propagating to the dialog, where a press drags the window.
        pressionado_ = true;
        pressiona_();
        e->accept();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // Qt keeps sending mouse events to the pressed widget while the button is down, so the
        // release can arrive from outside the area; this test then drops the click.
        const bool sobre = rect().contains(e->position().toPoint());
        if (pressionado_ && sobre && e->button() == Qt::LeftButton) clica_();
        pressionado_ = false;
        e->accept();
    }

private:
    std::function<void()> pressiona_;
    std::function<void()> clica_;
    bool pressionado_ = false;
};

} // namespace

QString Sobre::TextoVersao(int maior, int menor, int revisao) {
    // The minor number is padded in front and cut from the right: 5 becomes "005", then "05".
    return QString::number(maior) + '.' + (QStringLiteral("00") + QString::number(menor)).right(2) + '.' +
           (QStringLiteral("00") + QString::number(revisao)).right(4);
}

Sobre::Sobre(QWidget* parent, const QString& nomeProduto, const QString& descricao)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), somClique_([] { TocaSom(7); }),
      ajuda_([] { Ajuda(30020); }) {
    CarregaRecursosBase();
    // No title bar: any button on the picture or the texts drags the window.
    (new ArrastaJanela(this, true))->Pega(this);
    // Closing only hides the dialog, so an instance on the stack works and the close area still
    // exists when accept() returns to its release handler.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setModal(true);
    setWindowTitle(QStringLiteral("Sobre o Módulo de ") + programa().identidade.titulo);

    // Created before the labels and areas, so that they are stacked above it.
    auto* imagem = new QLabel(this);
    const QPixmap figura(QStringLiteral(":/comum/Sobre.png"));
    imagem->setPixmap(figura);
    imagem->move(0, 0);
    imagem->resize(figura.size());
    imagem->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A picture that fails to load still leaves a box of usable size. The centring below needs
    // this size already set.
    setFixedSize(figura.isNull() ? QSize(500, 350) : figura.size());

    auto* produto = rotulo(1230, 90, 4890, 195);
    produto->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    produto->setText(nomeProduto.isEmpty() ? QStringLiteral("Sistema Lumetra") : nomeProduto);
    produto->setObjectName(QStringLiteral("VerNomeProduto"));

    auto* texto = rotulo(3180, 810, 4140, 705);
    texto->setWordWrap(true);
    texto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    texto->setText(descricao.isEmpty() ? programa().identidade.titulo : descricao);
    texto->setObjectName(QStringLiteral("VerDescricao"));

    // Missing parts read as zero: "4.1" is shown as "4.01.000".
    const QStringList partes = QStringLiteral(SUITE_VERSION).split('.');
    auto* versao = rotulo(4665, 1725, 2565, 195);
    versao->setText(TextoVersao(partes.value(0).toInt(), partes.value(1).toInt(), partes.value(2).toInt()));
    versao->setObjectName(QStringLiteral("VerVersao"));

    auto* ajuda = new AreaBotao(
        this, EmPixels(1170, 4230, 1755, 375), QStringLiteral("Informa sobre a aquisição"),
        [this] { pressionaBotao(); }, [this] { ajuda_(); });
    ajuda->setObjectName(QStringLiteral("Botao0"));
    auto* fechar = new AreaBotao(
        this, EmPixels(4560, 4230, 1725, 375), QStringLiteral("Fechar"), [this] { pressionaBotao(); },
        [this] { accept(); });
    fechar->setObjectName(QStringLiteral("Botao1"));

    // Centres on the parent's screen, or the primary one without a parent. With 1920 x 1040
    // available from the origin, the centres are (959, 519) and (249, 174), so a 500 x 350 box
    // goes to (710, 345).
    if (QScreen* tela = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
}

QLabel* Sobre::rotulo(int esquerda, int topo, int largura, int altura) {
    auto* r = new QLabel(this);
    r->setGeometry(EmPixels(esquerda, topo, largura, altura));
    QFont fonte(QStringLiteral("Verdana"));
    fonte.setPointSizeF(8.25);
    r->setFont(fonte);
    QPalette cores = r->palette();
    cores.setColor(QPalette::WindowText, QColor(0, 0, 128));
    r->setPalette(cores);
    r->setAttribute(Qt::WA_TranslucentBackground);
    // Presses on a label drag the window as presses on the picture do.
    r->setAttribute(Qt::WA_TransparentForMouseEvents);
    return r;
}

void Sobre::pressionaBotao() {
    // An empty function is accepted here and makes the press silent.
    if (somClique_) somClique_();
}

} // namespace comum
