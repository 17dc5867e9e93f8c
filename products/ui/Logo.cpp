/*
 * Lets the user open, resize, recolour, save and print the logo picture. The picture as loaded is
 * kept apart from the working image: each resize draws a new working image from the loaded one,
 * and saving and printing use the working image. Menu and toolbar send command ids to one
 * dispatcher. A state shared by every window of the run records the opened size and whether the
 * logo was saved and adjusted. Closing asks about whatever is still undone and then writes the
 * background colour.
 */
#include "Logo.h"
#include "Anexo.h"
#include "Pcx.h"
#include "core/AjudaSuporte.h"
#include "core/Caminhos.h"
#include "core/Fundo.h"
#include "core/Logomarca.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "reports/Documento.h"
#include "ui/BarraComandos.h"
#include "ui/Sobre.h"
#include "ui/Twips.h"
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWhatsThis>
#include <cmath>
#include <limits>

namespace produtos {

namespace {

using comum::ItemBarra;
using comum::TwipsPorPixel;

// The working picture's own widget: it shows the persistent image at the size it is given.
class QuadroPic : public QWidget {
public:
    // Keeps a reference to the dialog's image, not a copy. When dimensiona replaces that image
    // nothing has to be handed over, but the image must exist for as long as this widget can
    // paint.
    QuadroPic(QWidget* pai, const QImage& imagem) : QWidget(pai), imagem_(imagem) {
        setObjectName(QStringLiteral("Pic"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(0, 0, imagem_);
    }

private:
    const QImage& imagem_;
};

// A picture larger than this cannot be held as the working picture.
constexpr qint64 MaximoPixels = 40LL * 1000 * 1000;
// Longest side in pixels, tested together with the area: 32767 x 1220 is 39,975,740 pixels and
// fits, while 32767 x 1221 is 40,008,507 and is refused.
constexpr int MaximoLado = 32767;
constexpr qint32 CorJanelaSistema = qint32(0x80000005); // the system's window colour, Pic's design colour

// Rounds to the nearest pixel. Anything under half a pixel becomes 0, which the resizing methods
// refuse.
int EmPixels(double twips) {
    return int(std::lround(twips / TwipsPorPixel));
}

// Range of a signed 16-bit number, -32768 to 32767, applied to sizes in twips. Negative values
// inside it pass here and are stopped later by the one-pixel minimum.
bool Cabe16Bits(double v) {
    return v >= std::numeric_limits<qint16>::min() && v <= std::numeric_limits<qint16>::max();
}

// Each extension is listed in both cases for file dialogs that match patterns case-sensitively.
const QString FiltroImagens =
    QStringLiteral("Imagens (*.bmp *.jpg *.jpeg *.gif *.pcx *.png *.BMP *.JPG *.JPEG *.GIF *.PCX *.PNG)");

QString Titulo() {
    return comum::programa().identidade.titulo;
}

} // namespace

// One state for the whole run, created on first use. A new window resets the size and `salvo`, but
// `ajustado` and `aberto` stay as the previous window left them.
Logo::Estado& Logo::EstadoDaExecucao() {
    static Estado estado;
    return estado;
}

// Values from 0 up hold red in the lowest byte, then green, then blue: 0x804020 is red 32, green
// 64, blue 128. Negative values stand for a system colour, looked up in the current palette so
// that it follows the desktop's theme.
QColor Logo::CorDoValor(qint32 valor) {
    if (valor >= 0) return QColor(valor & 0xFF, (valor >> 8) & 0xFF, (valor >> 16) & 0xFF);
    const QPalette p = QApplication::palette();
    switch (IndiceCorSistema(valor)) {
    case 0:  // scroll bars
    case 4:  // menu bar
    case 15: // button face
        return p.color(QPalette::Button);
    case 1:  // desktop
    case 12: // application workspace
    case 16: // button shadow
        return p.color(QPalette::Dark);
    case 2:  // active title bar
    case 13: // selected items
        return p.color(QPalette::Highlight);
    case 3:  // inactive title bar
    case 10: // active border
    case 11: // inactive border
        return p.color(QPalette::Mid);
    case 5: // window background
        return p.color(QPalette::Base);
    case 6:  // window frame
    case 21: // 3D dark shadow
        return p.color(QPalette::Shadow);
    case 7:  // menu text
    case 18: // button text
        return p.color(QPalette::ButtonText);
    case 8: // window text
        return p.color(QPalette::Text);
    case 9:  // title bar text
    case 14: // selected text
        return p.color(QPalette::HighlightedText);
    case 17: // grey text
    case 19: // inactive title text
        return p.color(QPalette::Disabled, QPalette::Text);
    case 20: // 3D highlight
        return p.color(QPalette::Light);
    case 22: // 3D light
        return p.color(QPalette::Midlight);
    case 23: // tooltip text
        return p.color(QPalette::ToolTipText);
    case 24: // tooltip background
        return p.color(QPalette::ToolTipBase);
    default: // an unknown code shows as the workspace
        return p.color(QPalette::Dark);
    }
}

Logo::Logo(QWidget* pai, const QString& caminhoLogo)
    : QDialog(pai), corJanela_(CorAreaAplicativo), corPic_(CorJanelaSistema) {
    setWindowTitle(QStringLiteral("Logomarca - Utilitário"));
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The menu bar and toolbar come from the command bar, which lays them on a main window: one
    // embedded as a plain child (QMainWindow makes itself a window unless told otherwise).
    interna_ = new QMainWindow(this);
    interna_->setWindowFlags(Qt::Widget);
    layout->addWidget(interna_);
    area_ = new QWidget(interna_);
    area_->setObjectName(QStringLiteral("Area"));
    area_->setAutoFillBackground(true);
    // The filter centres the picture again whenever the area changes size.
    area_->installEventFilter(this);
    interna_->setCentralWidget(area_);
    pic_ = new QuadroPic(area_, imagem_);
    pic_->resize(0, 0); // no picture, no size
    montaComandos();

    // Opening: the current logo, centred; from now on Pic keeps the size it is given.
    caminhoLogo_ = caminhoLogo.isEmpty() ? comum::CaminhoLogo(comum::programa().pastaDados) : caminhoLogo;
    if (!caminhoLogo_.isEmpty()) {
        // Both start as the same picture: `tmp_` is the source for scaled drawing, `original_` for
        // going back to the unscaled one.
        tmp_ = LeFigura(caminhoLogo_);
        original_ = tmp_;
    }
    if (!tmp_.isNull()) dimensiona(tmp_.width(), tmp_.height());
    // Off, so that VoltarAoOriginal below draws into the size just set instead of setting one
    // itself.
    autoAjuste_ = false;
    Estado& estado = EstadoDaExecucao();
    // With no picture these are 0, which FazendoAsContas takes as nothing to adjust.
    estado.largura = pic_->width();
    estado.altura = pic_->height();
    estado.salvo = false;
    // A stored background replaces both colours, the area's and the one behind the picture. It
    // must be read before VoltarAoOriginal, which fills the image with the second.
    if (const auto cor = LeFundo(comum::programa().pastaDados)) corJanela_ = corPic_ = *cor;
    aplicaCores();
    VoltarAoOriginal();

    // Added to the height so that the menu and toolbar do not take their room from the picture
    // area.
    const int extra = interna_->menuBar()->sizeHint().height() + menu_->AlturaBarras();
    // Wide enough for the whole toolbar, whose tools show their captions.
    const int largura = qMax(comum::EmPixels(7395), menu_->Barra(QStringLiteral("Barra1"))->sizeHint().width() + 8);
    resize(largura, comum::EmPixels(4275) + extra);
}

Logo::~Logo() = default;

void Logo::montaComandos() {
    // The arguments are id, parent menu, caption and help text, while ItemBarra wants the caption
    // before the parent. The one help text fills both of its text parameters.
    const auto cmd = [](const char* id, const char* onde, const char* legenda, const char* texto) {
        return ItemBarra(ItemBarra::Comando, QString::fromUtf8(id), QString::fromUtf8(legenda), QString::fromUtf8(onde),
                         QString::fromUtf8(texto), QString::fromUtf8(texto));
    };
    const auto sep = [](const char* onde) { return ItemBarra::separador(QString::fromUtf8(onde)); };
    const auto menu = [](const char* id, const char* legenda) {
        return ItemBarra(ItemBarra::Menu, QString::fromUtf8(id), QString::fromUtf8(legenda));
    };
    QList<ItemBarra> itens;
    itens << menu("ID_Arquivo", "&Arquivo") << menu("ID_Editar", "&Editar") << menu("ID_Visualizar", "&Visualizar")
          << menu("ID_Ajuda", "Aj&uda");
    itens << cmd("ID_Abrir", "ID_Arquivo", "&Abrir ...", "Abrir uma logomarca existente") << sep("ID_Arquivo")
          << cmd("ID_Salvar", "ID_Arquivo", "&Salvar", "Gravar a logomarca em seu diretório")
          << cmd("ID_Salvarcomo...", "ID_Arquivo", "Salvar &como ...", "Gravar com outro nome") << sep("ID_Arquivo")
          << cmd("ID_Imprimir", "ID_Arquivo", "Imprimir", "Imprimir logomarca numa escala maior") << sep("ID_Arquivo")
          << cmd("ID_Voltar", "ID_Arquivo", "&Voltar ao programa", "Voltar ao programa de produtos");
    itens << cmd("ID_Mudar", "ID_Editar", "&Reajustar o Tamanho", "Reajustar o tamanho para utilizar como logomarca")
          << sep("ID_Editar")
          << cmd("ID_FiguraOriginal", "ID_Editar", "&Voltar ao Tam. Original", "Volta ao tamanho original");
    itens << cmd("ID_CordeFundo", "ID_Visualizar", "&Cor de Fundo", "Alterar a cor do fundo da tela")
          << sep("ID_Visualizar")
          << cmd("ID_Propriedades", "ID_Visualizar", "&Propriedades", "Propriedades do desenho");
    itens << cmd("ID_AjudadoPrograma", "ID_Ajuda", "Tópicos da &Ajuda", "Mostra uma ajuda contextual")
          << cmd("ID_ConteúdoeÍndice", "ID_Ajuda", "&Conteúdo e Índice", "Mostra o Conteúdo e Índice do menu")
          << cmd("ID_Oqueéisto?", "ID_Ajuda", "&O que é isto?", "O que é isto?") << sep("ID_Ajuda")
          << cmd("ID_Checarnova", "ID_Ajuda", "Checar nova &versão ...", "Checa nova versão do programa")
          << cmd("ID_EnviarMail", "ID_Ajuda", "&Enviar um comentário ...", "Enviar um comentário via e-mail")
          << sep("ID_Ajuda") << cmd("ID_SobreoPrograma", "ID_Ajuda", "&Sobre o Programa", "");
    itens << ItemBarra(ItemBarra::Barra, QStringLiteral("Barra1"));
    // The toolbar repeats ids already given to menu entries, with no caption of its own, so a
    // button and its menu entry reach the same branch of Executa.
    const char* barra[] = {"ID_Abrir", "ID_Salvar", "ID_Propriedades", "ID_Mudar", "ID_Imprimir", "ID_Voltar"};
    for (int i = 0; i < 6; ++i) {
        if (i > 0) itens << sep("Barra1");
        itens << ItemBarra(ItemBarra::Comando, QString::fromUtf8(barra[i]), {}, QStringLiteral("Barra1"));
    }
    menu_ = new comum::BarraComandos(interna_, itens);
    connect(menu_, &comum::BarraComandos::clique, this, &Logo::Executa);
}

// The ids must match those of montaComandos letter by letter; an unknown one does nothing. Ids
// with accents are compared through QStringLiteral, because QLatin1String would read their UTF-8
// bytes as separate characters and never match.
void Logo::Executa(const QString& id) {
    if (id == QLatin1String("ID_Abrir"))
        AbrirImagem();
    else if (id == QLatin1String("ID_Salvar"))
        SalvarImagem();
    else if (id == QLatin1String("ID_Salvarcomo..."))
        SalvarImagemComo();
    else if (id == QLatin1String("ID_Imprimir"))
        ImprimirImagem();
    else if (id == QLatin1String("ID_Voltar"))
        VoltarAoPrograma();
    else if (id == QLatin1String("ID_Mudar"))
        FazendoAsContas();
    else if (id == QLatin1String("ID_FiguraOriginal"))
        VoltarAoOriginal();
    else if (id == QLatin1String("ID_CordeFundo"))
        MudarCorDeFundo();
    else if (id == QLatin1String("ID_Propriedades"))
        MostrarPropriedades();
    else if (id == QLatin1String("ID_AjudadoPrograma"))
        comum::Ajuda(26000);
    else if (id == QStringLiteral("ID_ConteúdoeÍndice"))
        comum::Ajuda(0);
    else if (id == QStringLiteral("ID_Oqueéisto?"))
        QWhatsThis::enterWhatsThisMode();
    else if (id == QLatin1String("ID_Checarnova") || id == QStringLiteral("ID_Novaversão"))
        comum::Ajuda(31020);
    else if (id == QLatin1String("ID_EnviarMail"))
        comum::EnviaEmail();
    else if (id == QLatin1String("ID_SobreoPrograma")) {
        comum::Sobre sobre(this);
        sobre.exec();
        QCoreApplication::processEvents();
    }
}

QSize Logo::TamanhoPixels() const {
    return pic_->size();
}

// Worked out from the widget's whole pixels, so it is a multiple of TwipsPorPixel and may differ
// slightly from the twips asked for in ReSize.
QSize Logo::TamanhoTwips() const {
    return pic_->size() * TwipsPorPixel;
}

QColor Logo::CorDeFundoQt() const {
    return CorDoValor(corJanela_);
}

// Colours only the area around the picture. The colour behind the picture is part of the image
// itself and changes only when that is drawn again.
void Logo::aplicaCores() {
    QPalette p = area_->palette();
    p.setColor(QPalette::Window, CorDoValor(corJanela_));
    area_->setPalette(p);
}

// An area 500 wide and a picture 301 wide give 250 - 150.5 = 99.5, rounded to 100. A picture wider
// than the area gets a negative position, so both sides are cut about equally.
void Logo::CenterControl() {
    const double esquerda = area_->width() / 2.0 - pic_->width() / 2.0;
    const double topo = area_->height() / 2.0 - pic_->height() / 2.0;
    pic_->move(int(std::lround(esquerda)), int(std::lround(topo)));
    pic_->show();
}

// Returns false before touching anything, so a refused size leaves the current picture whole. On
// success the new image's pixels are not initialised: the caller must go on to redesenha or
// VoltarAoOriginal, which fill it.
bool Logo::dimensiona(int largura, int altura) {
    if (largura > MaximoLado || altura > MaximoLado || qint64(largura) * altura > MaximoPixels) return false;
    QImage nova(qMax(largura, 0), qMax(altura, 0), QImage::Format_RGB32);
    // A size of zero also gives a null image, but that is the valid state of having no picture.
    // Only a null image for a real size means the memory could not be had.
    if (nova.isNull() && largura > 0 && altura > 0) return false;
    imagem_ = nova;
    pic_->resize(largura, altura);
    return true;
}

// Stretches the loaded picture over the whole working image, whatever its proportions. Drawing
// from `tmp_` and not from the previous result keeps repeated resizes from adding up their losses.
// The fill comes first so that transparent parts show the background colour.
void Logo::redesenha() {
    if (imagem_.isNull()) return;
    imagem_.fill(CorDoValor(corPic_));
    if (!tmp_.isNull()) {
        QPainter p(&imagem_);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(QPoint(0, 0), imagem_.size()), tmp_, tmp_.rect());
    }
    pic_->update();
}

// `comPonto` only chooses the wording with or without the final full stop; PixSize asks for the
// one without.
void Logo::muitoGrande(bool comPonto) {
    comum::MsgBox(comPonto ? QStringLiteral("Esta imagem é muito grande.")
                           : QStringLiteral("Esta imagem é muito grande"),
                  comum::vb::Critical, Titulo());
}

void Logo::PixSize(int porcentoLargura, int porcentoAltura) {
    // Integer division drops the remainder, as the design's arithmetic does.
    const double largura = double(std::llround(double(porcentoLargura) * TamanhoTwips().width()) / 100);
    // 33% of 1010 twips is 33330, and the whole-number division by 100 gives 333, not 333.3.
    const double altura = double(std::llround(double(porcentoAltura) * TamanhoTwips().height()) / 100);
    // The limit is on the resulting twips: 200% of 18000 is 36000, above 32767, and is refused
    // with the message before any pixels are worked out.
    if (!Cabe16Bits(largura) || !Cabe16Bits(altura)) return muitoGrande(false);
    // A size of no pixel at all is no picture: refused quietly, the picture stays.
    if (EmPixels(largura) < 1 || EmPixels(altura) < 1) return;
    if (!dimensiona(EmPixels(largura), EmPixels(altura))) return muitoGrande(false);
    redesenha();
    CenterControl();
}

// Takes the wanted size itself, not a percentage, and sets width and height independently, so the
// proportions may change.
void Logo::ReSize(int larguraTwips, int alturaTwips) {
    if (!Cabe16Bits(larguraTwips) || !Cabe16Bits(alturaTwips)) return muitoGrande(true);
    if (EmPixels(larguraTwips) < 1 || EmPixels(alturaTwips) < 1) return;
    if (!dimensiona(EmPixels(larguraTwips), EmPixels(alturaTwips))) return muitoGrande(true);
    redesenha();
    CenterControl();
}

// Applies one factor to both sides of the current size, which keeps the proportions apart from
// rounding. Here the limit is MaximoLado in pixels, not the 16-bit twips of PixSize and ReSize, so
// larger results are possible.
void Logo::ScaleSize(double fator) {
    const float largura = float(double(TamanhoTwips().width()) * fator);
    const float altura = float(double(TamanhoTwips().height()) * fator);
    // Tested before the change to pixels, because an infinite or huge value has no valid int for
    // EmPixels to return. The area limit is left to dimensiona.
    if (!std::isfinite(largura) || !std::isfinite(altura) || largura > float(MaximoLado) * TwipsPorPixel ||
        altura > float(MaximoLado) * TwipsPorPixel)
        return muitoGrande(true);
    if (EmPixels(largura) < 1 || EmPixels(altura) < 1) return;
    if (!dimensiona(EmPixels(largura), EmPixels(altura))) return muitoGrande(true);
    redesenha();
    CenterControl();
}

// Once AbreArquivo has turned auto-size on, nothing here turns it off, so this undoes a resize by
// taking the picture's own size again. The result of dimensiona can be ignored because AbreArquivo
// has already had that size accepted.
void Logo::VoltarAoOriginal() {
    // With auto-size on (after Open) Pic takes the picture's size; otherwise it keeps its own and
    // the picture sits in its top-left corner.
    if (autoAjuste_ && !original_.isNull()) dimensiona(original_.width(), original_.height());
    // Drawn unscaled over the background: a picture larger than the image is cut at the right and
    // bottom, a smaller one leaves the colour showing.
    if (!imagem_.isNull()) {
        imagem_.fill(CorDoValor(corPic_));
        if (!original_.isNull()) {
            QPainter p(&imagem_);
            p.drawImage(0, 0, original_);
        }
    }
    pic_->update();
    CenterControl();
}

void Logo::FazendoAsContas() {
    Estado& estado = EstadoDaExecucao();
    // Also keeps the divisions below from dividing by zero.
    if (estado.largura <= 0 || estado.altura <= 0) return; // no picture
    const double razao = double(estado.largura) / double(estado.altura);
    // Fits a picture still at its opened size into 400 x 200 pixels. 600 x 400 has ratio 1.5, so
    // the height decides: factor 0.5, giving 300 x 200. 1000 x 250 has ratio 4, so the width
    // decides: factor 0.4, giving 400 x 100.
    ScaleSize(razao < 2.0 ? 200.0 / estado.altura : 400.0 / estado.largura);
    estado.ajustado = true;
}

void Logo::AbrirImagem() {
    const QString pasta = comum::ResolveCaminho(comum::programa().pastaDados, QStringLiteral("Imagens"));
    const QString arquivo = comum::servicos().arquivos->escolheParaAbrir(
        QStringLiteral("Abrir imagem"), pasta, FiltroImagens + QStringLiteral(";;Todos arquivos (*)"));
    // An empty name means the user cancelled.
    if (!arquivo.isEmpty()) AbreArquivo(arquivo);
}

bool Logo::AbreArquivo(const QString& arquivo) {
    FalhaFigura falha = FalhaFigura::Nenhuma;
    const QImage figura = LeFigura(arquivo, &falha);
    if (figura.isNull()) {
        // A file that is no picture ends Open quietly; one too large to hold is told.
        if (falha == FalhaFigura::GrandeDemais) muitoGrande(true);
        return false;
    }
    // Tried before the loaded pictures are replaced, so a size that is refused leaves the former
    // logo in place and still usable.
    if (!dimensiona(figura.width(), figura.height())) {
        muitoGrande(true);
        return false;
    }
    // Must be on before VoltarAoOriginal, so that the widget takes the new picture's size.
    autoAjuste_ = true;
    tmp_ = figura;
    original_ = figura;
    VoltarAoOriginal();
    Estado& estado = EstadoDaExecucao();
    // The opened size, which FazendoAsContas uses for its ratio and factor; later resizes do not
    // change it.
    estado.largura = pic_->width();
    estado.altura = pic_->height();
    estado.salvo = false;
    estado.ajustado = false;
    estado.aberto = true;
    return true;
}

bool Logo::grava(const QString& arquivo) {
    // The name's ending chooses the format: jpg and jpeg give JPEG, png gives PNG, and any other
    // ending, or none, gives BMP.
    const QString sufixo = QFileInfo(arquivo).suffix().toLower();
    const char* formato = (sufixo == QLatin1String("jpg") || sufixo == QLatin1String("jpeg")) ? "JPG"
                          : sufixo == QLatin1String("png")                                    ? "PNG"
                                                                                              : "BMP";
    // Written beside and renamed over: a failure never leaves half a logo behind.
    QSaveFile f(arquivo);
    // The order matters: a null image is refused before the file is opened, and commit runs only
    // after a complete save. Without commit, QSaveFile drops what it wrote and an existing file
    // stays as it was.
    bool ok = !imagem_.isNull() && f.open(QIODevice::WriteOnly) && imagem_.save(&f, formato) && f.commit();
    if (!ok) {
        comum::MsgBox(
            QStringLiteral("Não foi possível gravar a logomarca no arquivo\r%1\rVerifique se a pasta existe e "
                           "se pode ser gravada.")
                .arg(QDir::toNativeSeparators(arquivo)),
            comum::vb::Critical, Titulo());
    }
    return ok;
}

void Logo::SalvarImagem() {
    Estado& estado = EstadoDaExecucao();
    // Writes straight to the standard logo file only for a picture that was opened and not yet
    // saved there; otherwise the user is asked for a name.
    if (!estado.aberto || estado.salvo) return SalvarImagemComo();
    const QString arquivo = comum::ResolveCaminho(comum::programa().pastaDados, QStringLiteral("Imagens\\logo.bmp"));
    if (!grava(arquivo)) return;
    caminhoLogo_ = arquivo;
    estado.salvo = true;
}

void Logo::SalvarImagemComo() {
    // No logo in the data folder and nothing opened: there is nothing a file could hold.
    if (imagem_.isNull()) {
        comum::MsgBox(QStringLiteral("Não há figura para gravar. Abra uma figura antes."), comum::vb::Exclamation,
                      Titulo());
        return;
    }
    const QString proposto = comum::ResolveCaminho(comum::programa().pastaDados, QStringLiteral("Imagens\\Logo.bmp"));
    const QString arquivo = comum::servicos().arquivos->escolheParaGravar(
        QStringLiteral("Salvar imagem como ..."), proposto, FiltroImagens + QStringLiteral(";;Todos Arquivos (*)"));
    if (arquivo.isEmpty() || !grava(arquivo)) return;
    caminhoLogo_ = arquivo;
    // Only the standard logo file counts as saved. A copy under another name leaves `salvo` as it
    // was, so closing may still warn.
    if (arquivo == proposto) EstadoDaExecucao().salvo = true;
}

void Logo::ImprimirImagem() {
    // With a printer installed no dialog appears and the job goes to the default printer, which
    // QPrinter selects by itself.
    QPrinter impressora(QPrinter::HighResolution);
    // Without a printer the system dialog still offers printing to a PDF file.
    if (!comum::servicos().impressoras || !comum::servicos().impressoras->existeAlguma()) {
        QPrintDialog dialogo(&impressora, this);
        if (dialogo.exec() != QDialog::Accepted) return;
    }
    if (!ImprimeNa(impressora))
        comum::MsgBox(QStringLiteral("Não foi possível imprimir a logomarca."), comum::vb::Critical, Titulo());
}

bool Logo::ImprimeNa(QPrinter& impressora) const {
    // Through the common print, so a file that cannot be written whole is told, not left short.
    return comum::ImprimeInteiro(impressora, [&](QPainter& p) {
        // At its on-screen size in twips, 100 twips in from the corner of the printable area.
        const double porTwip = impressora.resolution() / 1440.0;
        // An inch has 1440 twips. At 600 dots per inch a twip is about 0.417 dot, so the 100-twip
        // margin is about 42 dots and a picture 3000 twips wide prints 1250 dots wide.
        const QSize t = TamanhoTwips();
        p.drawImage(QRectF(100 * porTwip, 100 * porTwip, t.width() * porTwip, t.height() * porTwip), imagem_);
        return comum::FimDaImpressao::Inteira;
    });
}

void Logo::MudarCorDeFundo() {
    const QColor atual = CorDoValor(corJanela_);
    // A function set in `escolhaDeCor_` takes the place of the system's colour dialog.
    const QColor cor = escolhaDeCor_
                           ? escolhaDeCor_(atual)
                           : QColorDialog::getColor(atual, this, QStringLiteral("Escolha a cor do fundo da tela"));
    // An invalid colour is how a cancelled choice comes back; both colours stay as they were.
    if (!cor.isValid()) return;
    // Packs the bytes the way CorDoValor unpacks them: red 32, green 64 and blue 128 give
    // 0x804020. The result is never negative, so it cannot be mistaken for a system colour. It
    // reaches the file only when the window closes.
    corJanela_ = corPic_ = qint32(cor.red() | (cor.green() << 8) | (cor.blue() << 16));
    aplicaCores();
    redesenha();
}

void Logo::MostrarPropriedades() {
    Anexo dialogo(this);
    // Points at a local dialog, so it is valid only while exec runs and must be cleared before
    // this method returns.
    anexo_ = &dialogo;
    dialogo.exec();
    anexo_ = nullptr;
}

void Logo::VoltarAoPrograma() {
    reject();
}

// Gathers the warnings into one question, so a logo neither saved nor adjusted asks only once.
// Answering No keeps the window open and leaves the colour file untouched.
bool Logo::podeFechar() {
    const Estado& estado = EstadoDaExecucao();
    QString aviso;
    if (!estado.salvo) aviso += QStringLiteral("Logomarca não gravada.\r");
    if (!estado.ajustado) aviso += QStringLiteral("Logomarca não reajustada.\r");
    if (!aviso.isEmpty() &&
        comum::MsgBox(aviso + QStringLiteral("Deseja sair mesmo assim?"), comum::vb::YesNo | comum::vb::Information,
                      QStringLiteral("Aviso sobre a logomarca")) == comum::vb::No)
        return false;
    // Runs on every close that goes ahead, even if the colour did not change. A failed write is
    // reported but does not keep the window open.
    if (!GravaFundo(comum::programa().pastaDados, corJanela_))
        comum::MsgBox(QStringLiteral("Não foi possível gravar a cor de fundo no arquivo\r%1")
                          .arg(QDir::toNativeSeparators(ArquivoFundo(comum::programa().pastaDados))),
                      comum::vb::Exclamation, Titulo());
    return true;
}

// When podeFechar refuses, the dialog stays visible, and QDialog's own close handling then ignores
// the close request.
void Logo::reject() {
    // Every way of closing (close box, Esc, "&Voltar ao programa") passes here.
    if (podeFechar()) QDialog::reject();
}

bool Logo::eventFilter(QObject* objeto, QEvent* evento) {
    // The area already has its new size when this event arrives, so the centring uses the right
    // numbers. The event is passed on, not consumed.
    if (objeto == area_ && evento->type() == QEvent::Resize) CenterControl();
    return QDialog::eventFilter(objeto, evento);
}

} // namespace produtos
