/*
 * Leads the user through saving the database to a zip or restoring it from one, on two panels laid
 * over an existing window. RotinaGravarBackup and RotinaRecuperar record the operation in modo_,
 * ask for the zip and show the information panel, then return. The work starts later, when the OK
 * click reaches BotaoProcesso, which relies on the modo_ and arquivoZip_ left by that first half.
 * gravaBackup and recuperaBackup run on the interface thread, move the bar through progride and
 * end with a message, except when the run was stopped. BotaoProcesso sets the waiting cursor, and
 * those two must take it off on each of their paths.
 */
#include "RotinaBackup.h"
#include "core/Backup.h"
#include "core/Manutencao.h"
#include "core/Servicos.h"
#include "core/UsoBanco.h"
#include "ui/FonteFormulario.h"
#include "ui/Twips.h"
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>

namespace manut {

using comum::EmPixels;
using comum::MsgBox;
namespace vb = comum::vb;

namespace {

// The two panels, in twips; they are placed on the window's own size.
constexpr int LarguraBackup = 5955;
constexpr int AlturaBackup = 4035;
constexpr int LarguraProgressao = 5295;
constexpr int AlturaProgressao = 1935;

const QString FiltroZip = QStringLiteral("Arquivos zip (*.zip)");

// Where the last backup of this user was made: a restore looks for its file there first.
const QString SecaoBackup = QStringLiteral("Backup");
// Section and key are shared by the reader and the writer below; changing them leaves the folder
// already stored unread.
const QString ChavePasta = QStringLiteral("Pasta");

// Without a settings service the folder stays empty and the home folder is used. The same happens
// when the stored folder no longer exists, as with a drive that has been unplugged.
QString PastaDoUltimoBackup() {
    QString pasta;
    if (comum::servicos().configuracoes)
        pasta = comum::servicos().configuracoes->le(QStringLiteral("Lumetra"), SecaoBackup, ChavePasta).toString();
    return !pasta.isEmpty() && QFileInfo(pasta).isDir() ? pasta : QDir::homePath();
}

// Keeps the folder and not the file name, as an absolute path, so that it does not depend on the
// current folder of a later run. Without a settings service nothing is stored.
void GuardaPastaDoBackup(const QString& arquivo) {
    if (comum::servicos().configuracoes)
        comum::servicos().configuracoes->grava(QStringLiteral("Lumetra"), SecaoBackup, ChavePasta,
                                               QFileInfo(arquivo).absolutePath());
}

// A raised panel over the window, its size in twips, placed at 1/divisor of the room the
// window leaves around it (a half centres it).
QFrame* NovoPainel(QWidget* janela, const QString& nome, int largura, int altura, int divisor) {
    auto* painel = new QFrame(janela);
    painel->setObjectName(nome);
    painel->setFrameShape(QFrame::Panel);
    painel->setFrameShadow(QFrame::Raised);
    painel->setLineWidth(2);
    painel->setAutoFillBackground(true);
    painel->setFont(comum::FonteFormulario(painel->font()));
    // The free room is worked out in twips, like the panel's size, and only the result is turned
    // into pixels. With 3000 twips free, a divisor of 2 leaves 1500 before the panel and a divisor
    // of 3 leaves 1000. The window's size is read once, here, so a later resize does not move the
    // panel.
    const int livreX = janela->width() * comum::TwipsPorPixel - largura;
    const int livreY = janela->height() * comum::TwipsPorPixel - altura;
    painel->setGeometry(EmPixels(livreX / divisor, livreY / divisor, largura, altura));
    return painel;
}

// A path shown in a narrow label: it may break after any separator.
QString Quebravel(const QString& caminho) {
    QString nativo = QDir::toNativeSeparators(caminho);
    // The zero-width space is invisible but lets word wrap break the line there. The text is
    // therefore no longer the real path: it is fit for display, not for opening a file.
    nativo.replace(QDir::separator(), QString(QDir::separator()) + QChar(0x200B));
    return nativo;
}

QLabel* BarraTitulo(QWidget* dono, const QString& nome) {
    auto* barra = new QLabel(dono);
    barra->setObjectName(nome);
    // A label does not paint its own background unless asked to, and without this the Window
    // colour set below would not show.
    barra->setAutoFillBackground(true);
    QPalette p = barra->palette();
    p.setColor(QPalette::Window, QColor(0, 0, 128));
    p.setColor(QPalette::WindowText, Qt::white);
    barra->setPalette(p);
    QFont f = barra->font();
    f.setBold(true);
    barra->setFont(f);
    barra->setIndent(EmPixels(90));
    return barra;
}

void Cilindro(QPainter& p, const QRectF& r, const QColor& cor) {
    const qreal tampa = r.height() * 0.22;
    QPainterPath corpo;
    corpo.moveTo(r.left(), r.top() + tampa / 2);
    corpo.lineTo(r.left(), r.bottom() - tampa / 2);
    // The lower half of the ellipse, from the left side through the bottom to the right, joins the
    // two straight sides.
    corpo.arcTo(QRectF(r.left(), r.bottom() - tampa, r.width(), tampa), 180, 180);
    corpo.lineTo(r.right(), r.top() + tampa / 2);
    corpo.closeSubpath();
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, cor.darker(140));
    g.setColorAt(0.4, cor.lighter(130));
    g.setColorAt(1, cor.darker(160));
    p.setPen(QPen(cor.darker(220), 1.5));
    p.setBrush(g);
    p.drawPath(corpo);
    // Painted over the body to hide the straight edge that closes its outline at the top.
    p.setBrush(cor.lighter(150));
    p.drawEllipse(QRectF(r.left(), r.top(), r.width(), tampa));
    // the bands of the stored records
    p.setBrush(Qt::NoBrush);
    // The fractions are of the full height and mark the ends of each band. On a drum 100 high the
    // lid is 22, so the first arc's rectangle starts at 31 and its lower half runs from 42 at the
    // sides to 53 in the middle.
    for (qreal y : {0.42, 0.66})
        p.drawArc(QRectF(r.left(), r.top() + r.height() * y - tampa / 2, r.width(), tampa), 180 * 16, 180 * 16);
}

void PastaZip(QPainter& p, const QRectF& r) {
    const QColor amarelo(232, 190, 70);
    QPainterPath aba;
    aba.moveTo(r.left(), r.top() + r.height() * 0.12);
    aba.lineTo(r.left() + r.width() * 0.35, r.top() + r.height() * 0.12);
    aba.lineTo(r.left() + r.width() * 0.45, r.top());
    aba.lineTo(r.right(), r.top());
    aba.lineTo(r.right(), r.bottom());
    aba.lineTo(r.left(), r.bottom());
    aba.closeSubpath();
    p.setPen(QPen(amarelo.darker(200), 1.5));
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, amarelo.lighter(125));
    g.setColorAt(1, amarelo.darker(115));
    p.setBrush(g);
    p.drawPath(aba);
    // the zipper down its middle
    const qreal x = r.center().x();
    p.setPen(QPen(QColor(70, 70, 70), 1));
    p.setBrush(QColor(150, 150, 150));
    // The teeth go in pairs, the right one 3 units below the left, and repeat every 6, so that the
    // two rows interlock. The loop stops before the lower edge, where the pull is painted over the
    // last of them.
    for (qreal y = r.top() + r.height() * 0.2; y < r.bottom() - 8; y += 6) {
        p.drawRect(QRectF(x - 4, y, 4, 3));
        p.drawRect(QRectF(x, y + 3, 4, 3));
    }
    p.setBrush(QColor(90, 90, 90));
    p.drawRoundedRect(QRectF(x - 5, r.bottom() - 14, 10, 10), 2, 2);
}

void Seta(QPainter& p, const QPointF& de, const QPointF& ate) {
    const QColor verde(0, 150, 60);
    p.setPen(QPen(verde.darker(150), 1.5));
    p.setBrush(verde);
    const qreal meio = 6, ponta = 14;
    // Makes the same outline serve both ways. Going down from 50 to 80 the head starts at 66;
    // going up from 80 to 50 it starts at 64. Widths are added to x alone, so the arrow is meant
    // for vertical use, with both points at the same x.
    const qreal dir = ate.y() > de.y() ? 1 : -1;
    QPolygonF f;
    f << QPointF(de.x() - meio, de.y()) << QPointF(de.x() + meio, de.y())
      << QPointF(ate.x() + meio, ate.y() - dir * ponta) << QPointF(ate.x() + 2 * meio, ate.y() - dir * ponta) << ate
      << QPointF(ate.x() - 2 * meio, ate.y() - dir * ponta) << QPointF(ate.x() - meio, ate.y() - dir * ponta);
    p.drawPolygon(f);
}

// The database and the zip, one above the other, with the arrow the way the data goes.
QPixmap Figura(bool grava) {
    QPixmap figura(EmPixels(1560), EmPixels(2280));
    figura.fill(Qt::transparent);
    QPainter p(&figura);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal l = figura.width(), a = figura.height();
    // The drum takes the height from 3 to 39 percent and the zip from 62 to 97, which leaves the
    // arrow the 23 percent between them in both directions.
    const QRectF banco(l * 0.22, a * 0.03, l * 0.56, a * 0.36);
    const QRectF zip(l * 0.18, a * 0.62, l * 0.64, a * 0.35);
    Cilindro(p, banco, QColor(60, 110, 200));
    PastaZip(p, zip);
    const qreal x = l / 2;
    if (grava)
        Seta(p, QPointF(x, banco.bottom() + 3), QPointF(x, zip.top() - 2));
    else
        Seta(p, QPointF(x, zip.top() - 3), QPointF(x, banco.bottom() + 2));
    return figura;
}

} // namespace

// The window is the parent of this object and of both panels, so it destroys them. The panels are
// placed from its size at this moment, so it should have its final size before this runs.
RotinaBackup::RotinaBackup(QWidget* janela) : QObject(janela), janela_(janela) {
    montaPainelBackup();
    montaPainelProgressao();
}

QPixmap RotinaBackup::FiguraGrava() {
    return Figura(true);
}

QPixmap RotinaBackup::FiguraLe() {
    return Figura(false);
}

void RotinaBackup::montaPainelBackup() {
    auto* painel = NovoPainel(janela_, QStringLiteral("PainelBackup"), LarguraBackup, AlturaBackup, 2);
    painelBackup_ = painel;

    rotuloProcesso_ = BarraTitulo(painel, QStringLiteral("RotuloProcesso"));
    rotuloProcesso_->setGeometry(EmPixels(45, 45, LarguraBackup - 90, 330));

    // Returns the label inside the new group box, since that is what changes later; the box itself
    // is kept by the panel and can be found by its object name.
    const auto quadro = [painel](const QString& nome, const QString& titulo, int topo) {
        auto* q = new QGroupBox(titulo, painel);
        q->setObjectName(nome);
        q->setGeometry(EmPixels(150, topo, 3750, 1140));
        auto* rotulo = new QLabel(q);
        rotulo->setWordWrap(true);
        rotulo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        rotulo->setGeometry(EmPixels(120, 300, 3510, 780));
        return rotulo;
    };
    rotuloOrigem_ = quadro(QStringLiteral("QuadroOrigem"), QStringLiteral(" Origem dos Dados "), 510);
    rotuloOrigem_->setObjectName(QStringLiteral("RotuloOrigem"));
    // The first box ends at 510 + 1140 = 1650, so a top of 1770 leaves 120 twips between the two.
    rotuloDestino_ = quadro(QStringLiteral("QuadroDestino"), QStringLiteral(" Destino dos Dados "), 1770);
    rotuloDestino_->setObjectName(QStringLiteral("RotuloDestino"));

    auto* moldura = new QFrame(painel);
    moldura->setObjectName(QStringLiteral("QuadroFigura"));
    moldura->setFrameShape(QFrame::Box);
    moldura->setFrameShadow(QFrame::Sunken);
    moldura->setGeometry(EmPixels(4050, 570, 1740, 2340));
    figura_ = new QLabel(moldura);
    figura_->setObjectName(QStringLiteral("Figura"));
    figura_->setAlignment(Qt::AlignCenter);
    // contentsRect depends on the frame's geometry and shape, so both have to be set before the
    // label is fitted to it.
    figura_->setGeometry(moldura->contentsRect());

    const auto botao = [this, painel](int indice, const QString& texto, int esquerda) {
        auto* b = new QPushButton(texto, painel);
        b->setObjectName(QStringLiteral("BotaoProcesso%1").arg(indice));
        b->setGeometry(EmPixels(esquerda, 3240, 1500, 450));
        // indice is captured by value because the lambda outlives this call. Passing this as the
        // context ends the connection when the object is destroyed.
        connect(b, &QPushButton::clicked, this, [this, indice] { BotaoProcesso(indice); });
        return b;
    };
    // The pair is centred: 1230 twips are free before the first button, and the second ends at
    // 3225 + 1500 = 4725, which leaves 1230 of the 5955.
    botaoOk_ = botao(0, QStringLiteral("&OK"), 1230);
    botaoCancelar_ = botao(1, QStringLiteral("&Cancelar"), 3225);
    // Hidden explicitly, or the panel would appear together with the window when that is shown.
    painel->hide();
}

void RotinaBackup::montaPainelProgressao() {
    // The divisor of 3 puts this panel above and to the left of the centre, where the information
    // panel goes.
    auto* painel = NovoPainel(janela_, QStringLiteral("PainelProgressao"), LarguraProgressao, AlturaProgressao, 3);
    painelProgressao_ = painel;
    painel->setCursor(Qt::WaitCursor);

    msgProgressao_ = BarraTitulo(painel, QStringLiteral("MsgProgressao"));
    msgProgressao_->setGeometry(EmPixels(45, 45, LarguraProgressao - 90, 330));

    barraProgressao_ = new QProgressBar(painel);
    barraProgressao_->setObjectName(QStringLiteral("BarraProgressao"));
    // The bar counts in percent, the unit that progride passes on unchanged.
    barraProgressao_->setRange(0, 100);
    barraProgressao_->setAlignment(Qt::AlignCenter);
    barraProgressao_->setGeometry(EmPixels(300, 900, LarguraProgressao - 600, 420));
    painel->hide();
}

void RotinaBackup::Ativacao() {
    // Nothing to set up for the zip library; the panel keeps its hourglass.
    painelProgressao_->setCursor(Qt::WaitCursor);
}

void RotinaBackup::RotinaGravarBackup() {
    modo_ = Modo::Gravar;
    if (ArquivoGravar()) RotinaGravar();
}

void RotinaBackup::RotinaRecuperar() {
    modo_ = Modo::Ler;
    if (ArquivoLer()) RotinaLer();
}

bool RotinaBackup::ArquivoGravar() {
    // The user's home folder stands for the root of the drive.
    arquivoZip_ = comum::servicos().arquivos->escolheParaGravarComo(
        QStringLiteral("Gravar cópia de segurança (backup)"),
        QDir(QDir::homePath()).filePath(QStringLiteral("empresa.zip")), FiltroZip, QStringLiteral(".zip"));
    // An empty name means that nothing was chosen; the caller then stops without showing the
    // panel.
    if (arquivoZip_.isEmpty()) return false;
    // The folder is remembered as soon as the file is chosen, so it stays stored even if the user
    // cancels on the panel or the backup fails.
    GuardaPastaDoBackup(arquivoZip_);
    return true;
}

// Opens in the folder of the last zip chosen, for saving or for restoring, and fills arquivoZip_
// for the rest of the operation.
bool RotinaBackup::ArquivoLer() {
    arquivoZip_ = comum::servicos().arquivos->escolheParaAbrir(QStringLiteral("Recuperar cópia de segurança (backup)"),
                                                               PastaDoUltimoBackup(), FiltroZip);
    if (arquivoZip_.isEmpty()) return false;
    // The next open starts where this one ended, as the save's choice does.
    GuardaPastaDoBackup(arquivoZip_);
    return true;
}

void RotinaBackup::mostraPainel(const QPixmap& figura, const QString& titulo, const QString& origem,
                                const QString& destino) {
    figura_->setPixmap(figura);
    rotuloProcesso_->setText(titulo);
    // The label takes the path with its invisible break points, and the tool tip the plain one, in
    // full even where the label is too narrow.
    rotuloOrigem_->setText(Quebravel(origem));
    rotuloOrigem_->setToolTip(QDir::toNativeSeparators(origem));
    rotuloDestino_->setText(Quebravel(destino));
    rotuloDestino_->setToolTip(QDir::toNativeSeparators(destino));
    // The panel is an ordinary child of the window, so it has to be raised above its siblings or
    // they could cover it.
    painelBackup_->raise();
    painelBackup_->show();
    botaoOk_->setFocus();
}

void RotinaBackup::RotinaGravar() {
    // The database path is shown here but not kept: gravaBackup reads it again from manutencao()
    // when the work starts. The zip is the one already held in arquivoZip_.
    mostraPainel(FiguraGrava(), QStringLiteral("Fazer Backup - Informações"), manutencao().CaminhoBanco, arquivoZip_);
}

void RotinaBackup::RotinaLer() {
    mostraPainel(FiguraLe(), QStringLiteral("Recuperar Backup - Informações"), arquivoZip_, manutencao().CaminhoBanco);
}

// Index 0 is OK and any other index cancels. The information panel goes away for both answers,
// before any work.
void RotinaBackup::BotaoProcesso(int indice) {
    painelBackup_->hide();
    if (indice != 0) return;
    // Override cursors are stacked, so this call needs exactly one restoreOverrideCursor. It is
    // made inside gravaBackup or recuperaBackup and not here, so that their messages appear with
    // the normal pointer.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The bar still holds the last value of an earlier run and is reset before the panel shows.
    barraProgressao_->setValue(0);
    painelProgressao_->raise();
    painelProgressao_->show();
    if (modo_ == Modo::Gravar)
        gravaBackup();
    else
        recuperaBackup();
    // Reached after the message of the operation has returned, so the progress panel stays up
    // behind it until then.
    painelProgressao_->hide();
}

// Serves as the callback of both operations, and is also called with 0 at their start to bring the
// title and the empty bar to the screen before the first long step. Clicks and keys held back here
// are not lost; Qt delivers them once user input is processed again.
bool RotinaBackup::progride(int percentual) {
    barraProgressao_->setValue(percentual);
    // Repaints only: a click on the menu must not start another operation in the middle of this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
}

void RotinaBackup::gravaBackup() {
    msgProgressao_->setText(QStringLiteral("Barra de Progresso - Gravação"));
    progride(0);
    const QString banco = manutencao().CaminhoBanco;
    // Checked before the zip is touched. This early way out has to take off the waiting cursor
    // itself, since it never reaches the restore below.
    if (!QFileInfo(banco).isFile()) {
        QApplication::restoreOverrideCursor();
        MsgBox(QStringLiteral("O Arquivo Empresa.mdb não foi encontrado."), vb::Information,
               QStringLiteral("Banco de Dados não encontrado"));
        return;
    }
    const ResultadoZip r = GravaBackup(banco, arquivoZip_, [this](int p) { return progride(p); });
    // Taken off straight after the call, ahead of every branch, so the silent return for a stopped
    // run is covered as well.
    QApplication::restoreOverrideCursor();
    if (r.parado) return;
    // Zero is success; any other code is shown with its description.
    if (r.codigo != 0)
        MsgBox(QStringLiteral("Houve erro na Compactação. Erro nº ") + TextoCodigo(r.codigo) +
                   QStringLiteral(" ocorreu.") + QStringLiteral("\rDescrição: ") + r.descricao,
               vb::Exclamation, QStringLiteral("Compactação mal sucedida"));
    else {
        MsgBox(QStringLiteral("Compactação realizada com sucesso!"), vb::Information,
               QStringLiteral("Compactar Arquivo"));
    }
}

void RotinaBackup::recuperaBackup() {
    msgProgressao_->setText(QStringLiteral("Barra de Progresso - Recuperação"));
    progride(0);
    // Unlike the save, the restore does not ask that the database exists first, for here it is the
    // destination and the zip is the source.
    const ResultadoZip r =
        RecuperaBackup(arquivoZip_, manutencao().CaminhoBanco, [this](int p) { return progride(p); });
    QApplication::restoreOverrideCursor();
    if (r.parado) return;
    // Tested before the code, so a database in use gets its own message whatever r.codigo holds.
    if (r.emUso)
        comum::MostraBancoEmUso();
    else if (r.codigo != 0)
        MsgBox(QStringLiteral("Houve erro na Descompactação. Erro nº ") + TextoCodigo(r.codigo) +
                   QStringLiteral(" ocorreu.") + QStringLiteral("\rDescrição: ") + r.descricao,
               vb::Exclamation, QStringLiteral("Descompactação mal sucedida"));
    else
        MsgBox(QStringLiteral("Descompactação realizada com sucesso!"), vb::Information,
               QStringLiteral("Descompactar arquivo"));
}

} // namespace manut
