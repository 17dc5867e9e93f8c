/*
 * Shows a modal dialog that repairs one database file, compacts it and writes both outcomes on its
 * rows. The first showEvent queues Executa, which waits for the window to be exposed, takes
 * exclusive use of the file, runs the check and the compaction one after the other and reports
 * through MostraResultado. iniciado_ stops a later showing from starting the work again, and
 * executado_ is what closeEvent looks at before it lets the window close. Rows 0 and 2 name the
 * two steps, and rows 1 and 3, blank at first, take their results. The work runs on the interface
 * thread, so the rows have to be repainted by hand between steps.
 */
#include "ManuRepa.h"
#include "core/Manutencao.h"
#include "core/VerificaBanco.h"
#include "core/Programa.h"
#include "core/UsoBanco.h"
#include "ui/FonteFormulario.h"
#include "ui/VisualizaVisor.h"
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPen>
#include <QPolygonF>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>
#include <QVBoxLayout>

namespace manut {

namespace {

// Used for the icons' own size, for the labels that hold them and for the height of the text rows,
// so that these stay in step.
constexpr int LadoIcone = 16;

QPixmap NovoDesenho(int largura, int altura, QPainter& p) {
    QPixmap imagem(largura, altura);
    imagem.fill(Qt::transparent);
    p.begin(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    return imagem;
}

QPixmap Marcador() {
    QPainter p;
    QPixmap imagem = NovoDesenho(LadoIcone, LadoIcone, p);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 128));
    p.drawEllipse(QRectF(5, 5, 6, 6));
    // The painter was declared before the pixmap and would outlive it, so it is ended here while
    // the image still exists.
    p.end();
    return imagem;
}

QPixmap Certo() {
    QPainter p;
    QPixmap imagem = NovoDesenho(LadoIcone, LadoIcone, p);
    p.setPen(QPen(QColor(0, 150, 0), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
    p.end();
    return imagem;
}

QPixmap Errado() {
    QPainter p;
    QPixmap imagem = NovoDesenho(LadoIcone, LadoIcone, p);
    p.setPen(QPen(QColor(200, 0, 0), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
    p.end();
    return imagem;
}

// A database drum: three stacked discs with a light on the side.
QPixmap Cilindro() {
    const int largura = 72, altura = 96;
    QPainter p;
    QPixmap imagem = NovoDesenho(largura, altura, p);
    // The body spans y 14 to 80. The lower ellipse hangs 8 below that, to 88, which leaves 8 units
    // free at the foot of the 96.
    const QRectF corpo(8, 14, largura - 16, altura - 30);
    const qreal elipse = 16;
    QLinearGradient luz(corpo.left(), 0, corpo.right(), 0);
    luz.setColorAt(0, QColor(70, 90, 150));
    luz.setColorAt(0.35, QColor(170, 190, 235));
    luz.setColorAt(1, QColor(40, 55, 110));
    p.setPen(QPen(QColor(20, 30, 70), 1.2));
    p.setBrush(luz);
    QPainterPath lado;
    lado.moveTo(corpo.left(), corpo.top() + elipse / 2);
    lado.lineTo(corpo.left(), corpo.bottom());
    lado.arcTo(QRectF(corpo.left(), corpo.bottom() - elipse / 2, corpo.width(), elipse), 180, 180);
    lado.lineTo(corpo.right(), corpo.top() + elipse / 2);
    lado.closeSubpath();
    p.drawPath(lado);
    p.setBrush(Qt::NoBrush);
    for (int i = 1; i <= 2; ++i) {
        // The bands divide the body in three: with a height of 66 their rectangles start at y 36
        // and 58, and the visible lower halves run 8 to 16 units under that.
        const qreal y = corpo.top() + i * corpo.height() / 3;
        p.drawArc(QRectF(corpo.left(), y, corpo.width(), elipse), 180 * 16, 180 * 16);
    }
    p.setBrush(QColor(200, 215, 245));
    p.drawEllipse(QRectF(corpo.left(), corpo.top(), corpo.width(), elipse));
    p.end();
    return imagem;
}

QFrame* NovaMoldura(QWidget* pai) {
    auto* moldura = new QFrame(pai);
    moldura->setFrameShape(QFrame::Box);
    moldura->setFrameShadow(QFrame::Sunken);
    return moldura;
}

} // namespace

// The call inside has a single argument and so reaches the other overload, not this one again.
// unsetCursor gives the window back its parent's or the default pointer, not one that was set on
// it earlier.
bool CompactandoBanco(QWidget* janela, const QString& caminho) {
    if (janela) janela->setCursor(Qt::WaitCursor);
    const bool ok = CompactandoBanco(caminho);
    if (janela) janela->unsetCursor();
    return ok;
}

// CustomizeWindowHint drops the default window buttons and only the title is asked for again, so
// the title bar offers no close button. The constructor builds the rows but starts no work.
ManuRepa::ManuRepa(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      iconCerto_(Certo()), iconErrado_(Errado()) {
    setWindowTitle(QStringLiteral("Reparar e Compactar Banco de Dados"));
    setModal(true);
    setFont(comum::FonteFormulario(font()));

    auto* esquerda = NovaMoldura(this);
    auto* Image1 = new QLabel(esquerda);
    Image1->setPixmap(Cilindro());
    Image1->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(esquerda))->addWidget(Image1);

    auto* direita = NovaMoldura(this);
    auto* linhas = new QGridLayout(direita);
    linhas->setColumnMinimumWidth(1, 200);
    linhas->setHorizontalSpacing(6);
    const QPixmap marcador = Marcador();
    const QString textos[4] = {QStringLiteral("Reparando erros, se houverem..."), QString(),
                               QStringLiteral("Compactando arquivo, aguarde ..."), QString()};
    // The icon labels have a fixed size and the texts a minimum height even while odd rows are
    // blank, so the rows do not jump when the results arrive.
    for (int i = 0; i < 4; ++i) {
        icones_[i] = new QLabel(direita);
        icones_[i]->setFixedSize(LadoIcone, LadoIcone);
        if (i % 2 == 0) icones_[i]->setPixmap(marcador);
        conserta_[i] = new QLabel(textos[i], direita);
        conserta_[i]->setMinimumHeight(LadoIcone + 2);
        linhas->addWidget(icones_[i], i, 0);
        linhas->addWidget(conserta_[i], i, 1);
    }

    botaoArquivo_ = new QPushButton(QStringLiteral("&OK"), this);
    botaoArquivo_->setDefault(true);
    botaoArquivo_->setMinimumWidth(80);
    connect(botaoArquivo_, &QPushButton::clicked, this, &QDialog::accept);

    auto* corpo = new QHBoxLayout;
    corpo->addWidget(esquerda);
    corpo->addWidget(direita, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(botaoArquivo_);
    auto* tudo = new QVBoxLayout(this);
    tudo->addLayout(corpo);
    tudo->addLayout(rodape);
    // The dialog keeps to the size its contents ask for: it grows by itself when a longer result
    // comes in, and the user cannot resize it.
    tudo->setSizeConstraint(QLayout::SetFixedSize);
}

void ManuRepa::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // A window may receive more than one show event, for instance when it is hidden and shown
    // again.
    if (iniciado_) return;
    iniciado_ = true;
    if (QScreen* tela = screen()) move(tela->availableGeometry().center() - rect().center());
    // the work starts once the dialog is up, inside its own loop
    QTimer::singleShot(0, this, &ManuRepa::Executa);
}

void ManuRepa::closeEvent(QCloseEvent* evento) {
    // only the button ends it, and only once the work is done
    if (!executado_) evento->ignore();
    else QDialog::closeEvent(evento);
}

void ManuRepa::keyPressEvent(QKeyEvent* evento) {
    // QDialog would take Escape as a rejection and dismiss the dialog in the middle of the work.
    // The key is swallowed after the work too.
    if (evento->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(evento);
}

// linha indexes the four-element arrays unchecked; the calls here pass 1 and 3. The palette is
// copied, changed in the text colour alone and set back, so the label's other colours stay.
void ManuRepa::MostraResultado(int linha, bool certo, const QString& texto) {
    conserta_[linha]->setText(texto);
    QPalette cores = conserta_[linha]->palette();
    cores.setColor(QPalette::WindowText, certo ? Qt::black : Qt::red);
    conserta_[linha]->setPalette(cores);
    icones_[linha]->setPixmap(certo ? iconCerto_ : iconErrado_);
}

void ManuRepa::Executa() {
    // The rows are on the screen before the work holds the program: wait for the dialog to be shown.
    if (windowHandle() && !windowHandle()->isExposed() && esperas_++ < 50) {
        // Returning to the event loop is what lets the window appear. The wait is bounded: 50
        // tries of 20 ms make about a second, and then the work starts even if the window was
        // never exposed.
        QTimer::singleShot(20, this, &ManuRepa::Executa);
        return;
    }
    // repaint draws at once, where update would wait for an event loop that the work is about to
    // hold up.
    repaint();
    // The current folder belongs to the whole process and is not put back here, so relative paths
    // resolve against pastaDados from now on.
    QDir::setCurrent(comum::programa().pastaDados);
    // Settled once and used for the lock, the check and the compaction, so that the three concern
    // the same file.
    const QString caminho =
        manutencao().CaminhoBanco.isEmpty() ? comum::programa().CaminhoBanco : manutencao().CaminhoBanco;
    {
        // The repair and the compaction each replace the file: no other program may open it
        // between them either.
        comum::UsoExclusivo uso(caminho);
        if (!uso.obtido()) {
            // Refused before the file was touched: the refusal says why, and both rows end as
            // failed, as a repair and a compaction the engine refuses do.
            comum::MostraBancoEmUso();
            MostraResultado(1, false, QStringLiteral("Houve erros na restauração."));
            MostraResultado(3, false, QStringLiteral("Houve erros na compactação."));
        } else {
            bool reparado = false, cancelado = false;
            {
                // A cancelled check says nothing of the file: it is neither repaired nor marked.
                comum::ProgressoTarefa caixa(this, windowTitle(), QStringLiteral("Restaurando arquivo, aguarde ..."));
                // Zero alone counts as repaired; any other result shows as an error.
                reparado = TestaBanco(caminho, true) == 0;
                // Has to be read while the progress box exists; the box is gone at the end of this
                // block, before the result is written.
                cancelado = caixa.cancelado();
            }
            if (cancelado) {
                MostraResultado(1, false, TextoCancelada());
                MostraResultado(3, false, TextoCancelada());
            } else {
                // A failed repair does not stop the sequence: the row turns red and the compaction
                // is still tried.
                MostraResultado(1, reparado,
                                reparado ? QStringLiteral("Restaurado com sucesso!")
                                         : QStringLiteral("Houve erros na restauração."));
                // Puts the first result on the screen before the compaction takes over the thread.
                repaint();
                bool compactado = false;
                {
                    // The compaction writes a new file beside the database and renames it over it only
                    // when whole and checked: a cancel before that leaves the database as it was.
                    comum::ProgressoTarefa caixa(this, windowTitle(),
                                                 QStringLiteral("Compactando arquivo, aguarde ..."));
                    compactado = CompactandoBanco(this, caminho);
                    // A cancel that came too late does not count: if the compaction finished, the
                    // row reports success even though the box was cancelled.
                    cancelado = !compactado && caixa.cancelado();
                }
                MostraResultado(3, compactado,
                                compactado  ? QStringLiteral("Compactado com sucesso!")
                                : cancelado ? TextoCancelada()
                                            : QStringLiteral("Houve erros na compactação."));
            }
        }
    }
    // Success, failure, cancel and refusal all arrive here, with the exclusive use already
    // released at the end of the block above. Setting executado_ on every one of these paths is
    // what allows the dialog to be closed.
    TocaSom(7);
    executado_ = true;
    botaoArquivo_->setEnabled(true);
    botaoArquivo_->setFocus();
}

} // namespace manut
