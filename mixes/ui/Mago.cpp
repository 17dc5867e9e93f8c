/*
 * Runs a step-by-step wizard that works out a concrete mix: five question pages, then a result
 * page with the drawn sheet. A showing that is not a mere restore reloads the stored defaults and
 * resets the working values. The answers stay in the widgets until Respostas() gathers them for
 * the calculation functions, which write into the Trabalho held by the program's state. Finishing
 * first tries the dosage on a copy, then computes dosage, quantities and proportions on the real
 * values and draws the sheet from them. PaginaAtual and the captions of the second and third
 * buttons decide what a click does.
 */
#include "ui/Mago.h"
#include "core/BancoDados.h"
#include "core/ErroTraco.h"
#include "core/Estado.h"
#include "core/ExcluindoTraco.h"
#include "core/Massas.h"
#include "core/PrecosTraco.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include "core/Trabalho.h"
#include "core/VB.h"
#include "reports/Documento.h"
#include "reports/FolhaTraco.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoNumero.h"
#include "ui/FormMass.h"
#include "ui/PainelVisor.h"
#include "ui/ServicosReais.h"
#include "ui/TeclaEnter.h"
#include "ui/Traco.h"
#include "ui/Twips.h"
#include "ui/Visualiza.h"
#include "ui/VisualizaVisor.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace tracos {

namespace {

using comum::MsgBox;
namespace vb = comum::vb;

// The design size is in twips and goes through EmPixels before use. Largura() may widen it for the
// title, while the height is fixed.
constexpr int LarguraTwips = 6660;
constexpr int AlturaTwips = 5910;

// These captions are also state: BotaoAssiste_Click compares button texts with Imprimir, Concluir
// and Copiar to choose its action. The literals that montaTela gives the buttons must therefore
// stay identical to these, ampersands included.
const QString Voltar = QStringLiteral("< &Voltar");
const QString Avancar = QStringLiteral("&Avançar >");
const QString Imprimir = QStringLiteral("Im&primir");
const QString Concluir = QStringLiteral("&Concluir");
const QString Copiar = QStringLiteral("Copiar Traço");

const QString LegendaMago = QStringLiteral("Assistente para Determinação de um Traço de Concreto");

// The result page draws the same sheet as the preview of a stored mix, as an experimental mix.
Mago::FazFolha& fazFolha() {
    // One function object serves the whole process. It is returned by reference so that
    // DefineFolha can replace it, and the replacement holds for wizards created later too.
    static Mago::FazFolha faz = [](const Trabalho& t) -> std::shared_ptr<const comum::Documento> {
        return ImprimindoTraco(LegendaMago, t);
    };
    return faz;
}

// This is a reference to the program's working values, not a wizard's own copy. Whatever is
// written through it stays after the dialog closes, which is why podeFormarTraco makes a copy
// before trying anything.
Trabalho& trabalho() {
    return estado().trabalho();
}

// The pointer is borrowed from the program, which keeps ownership, and it may be null. Each caller
// here tests it before reading.
comum::BancoDados* banco() {
    return comum::programa().banco.get();
}

// The defaults of a new mix: the texts and numbers of the defaults dialog's entries when it is
// loaded, its stored row otherwise; options and class always from the stored row.
struct Padroes {
    // Entries 0 to 5 are the masses, 6 the sand moisture, 7 the labour and 8 the losses, in the
    // order of the defaults dialog. An option left at -1 means that none is set.
    std::array<QString, 9> Entradas;
    int TipoDosagem = -1, FormaDaBrita = -1, UsoConcreto = -1;
    QString Classe;
};

// The stored row is read first and the dialog's texts are laid over it. The fields are filled
// after LendoMassas has returned, so a failed read leaves the texts empty and the options at -1,
// and the wizard still opens.
Padroes LendoPadroes() {
    Padroes p;
    if (comum::BancoDados* b = banco()) {
        try {
            const Massas m = LendoMassas(*b);
            p.Entradas = m.Entradas;
            p.TipoDosagem = m.TipoDosagem;
            p.FormaDaBrita = m.FormaDaBrita;
            p.UsoConcreto = m.UsoConcreto;
            p.Classe = m.Classe;
        } catch (const comum::ErroBanco&) {
            MostraErro(QStringLiteral("Mago_Activate"));
        }
    }
    // This step does not depend on the read above: with a loaded dialog the nine texts are taken
    // from it even when there is no database.
    if (Traco* janela = Traco::principal(); janela && janela->formMass()) {
        for (int i = 0; i < 9; ++i)
            p.Entradas[size_t(i)] = janela->formMass()->TextoEntrada(i);
    }
    return p;
}

QStringList Lista(std::initializer_list<const char*> itens) {
    QStringList l;
    for (const char* i : itens)
        l << QString::fromUtf8(i);
    return l;
}

QString TextoDaPagina(int pagina) {
    // Breaks are marked with a carriage return, which MontandoTextos turns into a line feed for
    // the label. The text of page 4 has none, so VerificandoMassas can set it without that
    // conversion. The result page gets an empty text.
    const QString q(u'\r');
    switch (pagina) {
    case 0:
        return QStringLiteral("Os passos seguintes guiarão o usuário a obter uma composição do concreto ou traço.") +
               q +
               QStringLiteral("A dosagem do concreto é o procedimento pelo qual se determinam as proporções de "
                              "cimento, água, agregados e aditivos que resultem numa mistura que tenha as "
                              "características necessárias tanto no estado fresco quanto depois de endurecida.") +
               q + q + QStringLiteral("Digite o nome do traço, e a resistência desejada.");
    case 1:
        return QStringLiteral("Escolha a classe de cimento que irá utilizar e caso empregue um aditivo "
                              "superplastificante, escolha a redução de água que deseja, em seguida faça uma opção "
                              "da forma que se produzirá o concreto.");
    case 2:
        return QStringLiteral("A consistência é determinada através do abatimento do concreto, que depende das "
                              "formas do agregado graúdo.") +
               q;
    case 3:
        return QStringLiteral("Esta relação, em geral, se situa entre 35% a 45%, podendo chegar a valores maiores até "
                              "do que 50%.") +
               q + QStringLiteral("Para cada tipo de concreto tem-se uma relação, e ao ") + q +
               QStringLiteral("lado pode-se variar para baixo ou para cima esta relação.  Estas proporções se "
                              "aplicam quando se utiliza areia média.  Quando se utiliza uma areia muito fina, "
                              "recomenda-se aumentar esta relação e diminuir se a areia for grossa.") +
               q;
    case 4:
        return QStringLiteral("Aqui deve-se informar as massas específicas e aparentes do cimento, dos agregados e a "
                              "umidade do agregado miúdo (areia).");
    default:
        return {};
    }
}

// The frames' inner margins: narrow, so that the longest option caption fits beside the picture.
const QMargins MargemQuadro(4, 2, 2, 2);

// The picture of the wizard's band: a slump cone beside the heap of concrete it leaves.
QPixmap PinturaFigura(const QSize& tamanho) {
    // Horizontal positions and shape heights are fractions of the width, and the ground line lies
    // at 55 % of the height. For 100 by 300 pixels the ground is at y = 165 and the cone's top at
    // 165 - 36 = 129, so the shapes keep their proportions in a tall, narrow band.
    QPixmap p(tamanho);
    p.fill(QColor(0, 128, 128));
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const double l = tamanho.width();
    const double y = tamanho.height() * 0.55;
    g.setPen(QPen(Qt::white, 2));
    g.setBrush(QColor(200, 200, 200));
    const QPointF cone[4] = {{l * 0.12, y}, {l * 0.24, y - l * 0.36}, {l * 0.40, y - l * 0.36}, {l * 0.52, y}};
    g.drawPolygon(cone, 4);
    g.setBrush(QColor(150, 150, 150));
    // The control points lie 0.30 of the width above the ground, but a cubic curve with both at
    // that height reaches three quarters of it. The heap therefore peaks at 0.225 of the width,
    // lower than the cone's 0.36.
    QPainterPath monte;
    monte.moveTo(l * 0.54, y);
    monte.cubicTo(l * 0.60, y - l * 0.30, l * 0.82, y - l * 0.30, l * 0.90, y);
    monte.closeSubpath();
    g.drawPath(monte);
    g.drawLine(QPointF(l * 0.06, y), QPointF(l * 0.94, y));
    return p;
}

const char* const TitulosPaginas[] = {"Dosagem do Concreto", "Produção do Concreto", "Consistência e Agregados",
                                      "Relação Agreg.Miúdo/Agreg.Total (%)", "Massas dos Componentes"};

// Filling an empty combo box selects its first entry, so the selection is taken away again.
// Abrindo relies on this: an index below 0 tells it that nothing has been chosen yet and that its
// own default applies.
QComboBox* NovaLista(QWidget* pai, const QStringList& itens, const QString& nome) {
    auto* c = new QComboBox(pai);
    c->setObjectName(nome);
    c->addItems(itens);
    c->setCurrentIndex(-1);
    return c;
}

// Selects the entry with that text; false when the list has none.
bool Escolhe(QComboBox* lista, const QString& texto) {
    // findText matches the whole text with its case by default, so "6" does not find "06". Without
    // a match the previous selection stays.
    const int i = lista->findText(texto);
    if (i >= 0) lista->setCurrentIndex(i);
    return i >= 0;
}

} // namespace

// An empty function is accepted: mostraFolha tests for it and then shows the result page without a
// document.
void Mago::DefineFolha(FazFolha faz) {
    fazFolha() = std::move(faz);
}

// The title has to be set before the size, because Largura() measures windowTitle(). montaTela
// calls Largura() again and must get the same width for its layout to fit the fixed window.
Mago::Mago(QWidget* pai) : QDialog(pai) {
    setWindowTitle(QStringLiteral("Assistente para Determinação de um Traço de Concreto"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(Largura(), comum::EmPixels(AlturaTwips));
    montaTela();
    // Load: centred on the screen, where every later showing finds it.
    if (QScreen* tela = pai ? pai->screen() : QGuiApplication::primaryScreen()) {
        // The screen's own origin is added so that the window is centred on a second monitor too.
        // On a screen 1920 wide that starts at x = 1920, a window 444 wide goes to 1920 + 738 =
        // 2658.
        const QRect area = tela->geometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
    PaginaAtual = 0;
    botao_[0]->setEnabled(false);
    botao_[2]->setEnabled(false);
    // The water reduction stays hidden until the checkbox is clicked. Abrindo touches neither the
    // checkbox nor this visibility, so showing the same wizard again keeps the earlier choice.
    plastificanteLabel_->hide();
    plastificanteCombo_->hide();
    MontandoTextos();
    comum::TeclaEnter::instala(this);
}

Mago::~Mago() = default;

int Mago::Largura() const {
    // The design's width, or the title's where the window manager needs more for it.
    return qMax(comum::EmPixels(LarguraTwips), comum::LarguraParaTitulo(windowTitle()));
}

void Mago::montaTela() {
    const int largura = Largura();
    // This strip at the bottom is kept for the buttons. They start 8 pixels into it and are 26
    // high, which leaves 6 pixels below them.
    const int alturaBotoes = 40;
    const int altura = comum::EmPixels(AlturaTwips) - alturaBotoes;

    painel_[6] = new QWidget(this);
    painel_[6]->setObjectName(QStringLiteral("Painel6"));
    painel_[6]->setGeometry(comum::EmPixels(120), comum::EmPixels(180), comum::EmPixels(1920), altura - 24);
    figura_ = new QLabel(painel_[6]);
    figura_->setObjectName(QStringLiteral("Figura"));
    figura_->setAutoFillBackground(true);
    QPalette cores = figura_->palette();
    cores.setColor(QPalette::Window, QColor(0, 128, 128));
    figura_->setPalette(cores);
    figura_->setGeometry(0, 0, painel_[6]->width(), painel_[6]->height());
    figura_->setPixmap(PinturaFigura(figura_->size()));

    const QRect areaPagina(comum::EmPixels(2160), comum::EmPixels(180), largura - comum::EmPixels(2160) - 8,
                           altura - 24);
    // The five question pages lie on the same rectangle and at most one is shown at a time. Each
    // gets a vertical layout with title and text, to which montaPaginas adds the page's controls.
    for (int i = 0; i < 5; ++i) {
        auto* p = new QWidget(this);
        p->setObjectName(QStringLiteral("Painel%1").arg(i));
        p->setGeometry(areaPagina);
        painel_[size_t(i)] = p;
        auto* coluna = new QVBoxLayout(p);
        coluna->setContentsMargins(0, 0, 0, 0);
        titulo_[size_t(i)] = new QLabel(p);
        titulo_[size_t(i)]->setObjectName(QStringLiteral("Titulo%1").arg(i));
        QFont negrito = titulo_[size_t(i)]->font();
        negrito.setBold(true);
        titulo_[size_t(i)]->setFont(negrito);
        conteudo_[size_t(i)] = new QLabel(p);
        conteudo_[size_t(i)]->setObjectName(QStringLiteral("Conteudo%1").arg(i));
        conteudo_[size_t(i)]->setWordWrap(true);
        conteudo_[size_t(i)]->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        coluna->addWidget(titulo_[size_t(i)]);
        // The stretch gives the explanatory text the spare height, so the controls added later
        // gather at the bottom of the page.
        coluna->addWidget(conteudo_[size_t(i)], 1);
        // Child widgets appear together with their parent unless hidden explicitly, so without
        // this line all five pages would show on top of each other.
        if (i > 0) p->hide();
    }
    // This must follow the loop, since the controls are created on the pages' panels and added to
    // the layouts made there.
    montaPaginas();

    // The result page spans nearly the whole window width. Being created after the picture band
    // and the question pages, it is stacked above them and covers the picture, which is never
    // hidden.
    painel_[5] = new QWidget(this);
    painel_[5]->setObjectName(QStringLiteral("Painel5"));
    painel_[5]->setGeometry(comum::EmPixels(120), comum::EmPixels(120), largura - 2 * comum::EmPixels(120),
                            altura - comum::EmPixels(120));
    auto* colunaFolha = new QVBoxLayout(painel_[5]);
    colunaFolha->setContentsMargins(0, 0, 0, 0);
    folha_ = new comum::VisorRelatorio(painel_[5]);
    folha_->setObjectName(QStringLiteral("Folha"));
    // The result page's viewer shows its toolbar in Portuguese as the preview's, its pictures alone
    // in a page this narrow, and the sheet's zoom menu.
    comum::TraduzFerramentas(folha_, Qt::ToolButtonIconOnly);
    folha_->defineMenuZoom(comum::MenuZoomFolha);
    colunaFolha->addWidget(folha_);
    painel_[5]->hide();

    const char* legendas[] = {"< &Voltar", "&Avançar >", "&Concluir", "Cancelar"};
    const int larguraBotao = 96;
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(legendas[i]), this);
        b->setObjectName(QStringLiteral("BotaoAssiste%1").arg(i));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field
        // could then click one of them.
        b->setAutoDefault(false);
        // Buttons are placed from the right edge, 102 pixels apart. The last one (i = 3) starts at
        // largura - 104 and ends at largura - 8, in line with the right edge of the question
        // pages, and the first starts at largura - 410.
        b->setGeometry(largura - (4 - i) * (larguraBotao + 6) - 2, altura + 8, larguraBotao, 26);
        b->installEventFilter(this);
        if (i == 3) b->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
        botao_[size_t(i)] = b;
        connect(b, &QPushButton::clicked, this, [this, i] { BotaoAssiste_Click(i); });
    }
}

void Mago::montaPaginas() {
    // Page 0: strength and name.
    {
        auto* grade = new QGridLayout;
        // The initial strength is set just here. Abrindo does not reset it, so a wizard that is
        // shown again keeps the last value typed.
        resistencia_ = new QLineEdit(QStringLiteral("20"), painel_[0]);
        resistencia_->setObjectName(QStringLiteral("Resistencia"));
        resistencia_->setAlignment(Qt::AlignCenter);
        resistencia_->installEventFilter(this);
        nomeTraco_ = new QComboBox(painel_[0]);
        nomeTraco_->setObjectName(QStringLiteral("NomeTraco"));
        nomeTraco_->setEditable(true);
        // Enter in an editable combo box would otherwise add the typed text to the list, which is
        // meant to hold the names read from the database.
        nomeTraco_->setInsertPolicy(QComboBox::NoInsert);
        nomeTraco_->lineEdit()->setMaxLength(32);
        grade->addWidget(new QLabel(QStringLiteral("Resistência desejada (fck)"), painel_[0]), 0, 0);
        grade->addWidget(resistencia_, 0, 1);
        grade->addWidget(new QLabel(QStringLiteral("MPa."), painel_[0]), 0, 2);
        grade->addWidget(new QLabel(QStringLiteral("Para uso em:"), painel_[0]), 1, 0);
        // a name of up to 32 characters needs the page's whole width
        grade->addWidget(nomeTraco_, 2, 0, 1, 3);
        static_cast<QVBoxLayout*>(painel_[0]->layout())->addLayout(grade);
    }
    // Page 1: cement class, measurement, superplasticizer.
    {
        QWidget* p = painel_[1];
        auto* coluna = static_cast<QVBoxLayout*>(p->layout());
        auto* linha = new QHBoxLayout;
        classeCimento_ = NovaLista(p, Lista({"25", "32", "40", "ARI"}), QStringLiteral("ClasseCimento"));
        linha->addWidget(new QLabel(QStringLiteral("Classe de Cimento"), p));
        linha->addWidget(classeCimento_);
        coluna->addLayout(linha);
        auto* quadro = new QGroupBox(QStringLiteral("Dosagem do Concreto"), p);
        auto* opcoes = new QVBoxLayout(quadro);
        opcoes->setContentsMargins(MargemQuadro);
        const char* formas[] = {"Em Massa, controle rigoroso de umidade", "Em Volume, controle rigoroso de umidade",
                                "Em Volume, sem controle de umidade"};
        for (int i = 0; i < 3; ++i) {
            opcaoForma_[size_t(i)] = new QRadioButton(QString::fromUtf8(formas[i]), quadro);
            opcaoForma_[size_t(i)]->setObjectName(QStringLiteral("OpcaoForma%1").arg(i));
            opcoes->addWidget(opcaoForma_[size_t(i)]);
        }
        coluna->addWidget(quadro);
        plastificanteOpcao_ = new QCheckBox(QStringLiteral("Utiliza aditivo superplastificante?"), p);
        plastificanteOpcao_->setObjectName(QStringLiteral("PlastificanteOpcao"));
        coluna->addWidget(plastificanteOpcao_);
        auto* reducao = new QHBoxLayout;
        plastificanteLabel_ = new QLabel(QStringLiteral("Qual a redução de água (%)"), p);
        plastificanteCombo_ =
            NovaLista(p, Lista({"00", "02", "04", "06", "08", "10", "15", "20", "25", "30", "35", "40", "50"}),
                      QStringLiteral("PlastificanteCombo"));
        reducao->addWidget(plastificanteLabel_);
        reducao->addWidget(plastificanteCombo_);
        coluna->addLayout(reducao);
        // activated is emitted for a choice made by the user and not for setCurrentIndex. The
        // default class selected by Abrindo is therefore not written into the editor, while a
        // class picked here is passed on at once.
        connect(classeCimento_, &QComboBox::activated, this, [this](int) {
            if (Traco* janela = Traco::principal()) janela->ClasseCimento()->DefineTexto(classeCimento_->currentText());
        });
        connect(plastificanteOpcao_, &QCheckBox::clicked, this, [this] { PlastificanteOpcao_Click(); });
    }
    // Page 2: Dmax, slump, shape.
    {
        QWidget* p = painel_[2];
        auto* coluna = static_cast<QVBoxLayout*>(p->layout());
        auto* grade = new QGridLayout;
        agregadoGraudo_ =
            NovaLista(p, Lista({"Pedrisco", "Pedra 0", "Pedra 1", "Pedra 2"}), QStringLiteral("AgregadoGraudo"));
        abatimento_ = NovaLista(p, Lista({"002", "005", "010", "015", "020", "025", "030", "035", "040", "045",
                                          "050", "055", "060", "070", "080", "090", "100", "120", "150", "200"}),
                                QStringLiteral("Abatimento"));
        auto* rotuloDmax = new QLabel(QStringLiteral("Tamanho máximo do Agregado Graúdo"), p);
        rotuloDmax->setWordWrap(true);
        grade->addWidget(rotuloDmax, 0, 0);
        grade->addWidget(agregadoGraudo_, 0, 1);
        grade->addWidget(new QLabel(QStringLiteral("Abatimento em mm."), p), 1, 0);
        grade->addWidget(abatimento_, 1, 1);
        coluna->addLayout(grade);
        auto* quadro = new QGroupBox(QStringLiteral("Forma e Textura do Agregado Graúdo"), p);
        auto* opcoes = new QVBoxLayout(quadro);
        opcoes->setContentsMargins(MargemQuadro);
        const char* texturas[] = {"Agregado bem arredondado", "Agregado britado cúbico", "Agregado britado lamelar"};
        for (int i = 0; i < 3; ++i) {
            opcaoTextura_[size_t(i)] = new QRadioButton(QString::fromUtf8(texturas[i]), quadro);
            opcaoTextura_[size_t(i)]->setObjectName(QStringLiteral("OpcaoTextura%1").arg(i));
            opcoes->addWidget(opcaoTextura_[size_t(i)]);
        }
        coluna->addWidget(quadro);
    }
    // Page 3: use of the concrete and its sand share.
    {
        QWidget* p = painel_[3];
        auto* quadro = new QGroupBox(QStringLiteral("Tipos de Concreto (relação em %)"), p);
        auto* grade = new QGridLayout(quadro);
        grade->setContentsMargins(MargemQuadro);
        const char* usos[] = {"Concretos Correntes", "Para peças delgadas", "Concretos Aparentes",
                              "Concretos Bombeados"};
        for (int i = 0; i < 4; ++i) {
            tipoConcreto_[size_t(i)] = new QRadioButton(QString::fromUtf8(usos[i]), quadro);
            tipoConcreto_[size_t(i)]->setObjectName(QStringLiteral("TipoConcreto%1").arg(i));
            concretoTipo_[size_t(i)] = new QComboBox(quadro);
            concretoTipo_[size_t(i)]->setObjectName(QStringLiteral("ConcretoTipo%1").arg(i));
            concretoTipo_[size_t(i)]->hide();
            grade->addWidget(tipoConcreto_[size_t(i)], i, 0);
            grade->addWidget(concretoTipo_[size_t(i)], i, 1);
            // clicked is not emitted by setChecked, so preselecting the use in Abrindo does not
            // start a calculation.
            connect(tipoConcreto_[size_t(i)], &QRadioButton::clicked, this, [this, i] { TipoConcreto_Click(i); });
            // Unlike clicked, this signal also fires when code changes the list. While
            // CalculandoDosagem refills it, clear() and the first addItem would store -1 and then
            // 0 in PosicaoAreia, and the remembered position would be lost before it is read back.
            connect(concretoTipo_[size_t(i)], &QComboBox::currentIndexChanged, this, [this, i](int) {
                if (!preenchendoFaixa_) ConcretoTipo_Click(i);
            });
        }
        static_cast<QVBoxLayout*>(p->layout())->addWidget(quadro);
    }
    // Page 4: masses and moisture.
    {
        QWidget* p = painel_[4];
        auto* quadro = new QGroupBox(QStringLiteral("Massas Específicas e Aparentes (kg/l)"), p);
        auto* grade = new QGridLayout(quadro);
        grade->setContentsMargins(MargemQuadro);
        grade->addWidget(new QLabel(QStringLiteral("Específica"), quadro), 0, 1);
        grade->addWidget(new QLabel(QStringLiteral("Aparente"), quadro), 0, 2);
        const char* linhas[] = {"Cimento", "Agreg. Miúdo", "Agreg. Graúdo"};
        for (int l = 0; l < 3; ++l) {
            grade->addWidget(new QLabel(QString::fromUtf8(linhas[l]), quadro), l + 1, 0);
            for (int c = 0; c < 2; ++c) {
                // Row and column give the index used by the defaults and by RespostasMago::Massas.
                // The apparent mass of the fine aggregate, row 1 and column 1, is 2 * 1 + 1 = 3.
                const int i = 2 * l + c;
                texto_[size_t(i)] = new QLineEdit(quadro);
                texto_[size_t(i)]->setObjectName(QStringLiteral("Texto%1").arg(i));
                texto_[size_t(i)]->setAlignment(Qt::AlignCenter);
                grade->addWidget(texto_[size_t(i)], l + 1, c + 1);
            }
        }
        auto* coluna = static_cast<QVBoxLayout*>(p->layout());
        coluna->addWidget(quadro);
        QStringList umidades;
        // The two-digit form matters because Abrindo selects the default by text. Up to 20 the
        // index equals the percentage.
        for (int i = 0; i <= 20; ++i)
            umidades << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        umidades << QStringLiteral("22") << QStringLiteral("25") << QStringLiteral("30") << QStringLiteral("35")
                 << QStringLiteral("40");
        umidadeAreia_ = NovaLista(p, umidades, QStringLiteral("UmidadeAreia"));
        auto* linha = new QHBoxLayout;
        linha->addWidget(new QLabel(QStringLiteral("Umidade do Agregado Miúdo"), p));
        linha->addWidget(umidadeAreia_);
        coluna->addLayout(linha);
    }
}

void Mago::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // A spontaneous show comes from the window system, for example on restoring a minimised
    // window. Running Abrindo then would throw away the answers given so far.
    if (!evento->spontaneous()) Abrindo();
}

void Mago::Abrindo() {
    Trabalho& t = trabalho();
    ZerandoVariaveis(t);
    nomeTraco_->setEditText(QString());
    const Padroes padrao = LendoPadroes();
    // Labour goes into the working values and the losses into the editor's cost field, when there
    // is an editor. An entry that yields no number counts as 0.
    t.MaodeObra = NumeroDaEntrada(padrao.Entradas[7]).value_or(0);
    if (Traco* janela = Traco::principal())
        janela->Custo(1)->DefineValor(NumeroDaEntrada(padrao.Entradas[8]).value_or(0));
    for (int i = 0; i < 6; ++i)
        texto_[size_t(i)]->setText(padrao.Entradas[size_t(i)]);
    // The text is padded and cut to the two digits of the list: "6" becomes "006" and then "06",
    // "12" stays "12", and an empty entry selects "00". A value outside the list leaves the
    // selection alone.
    Escolhe(umidadeAreia_, (QStringLiteral("00") + padrao.Entradas[6]).right(2));
    for (int i = 0; i < 6; ++i)
        painel_[size_t(i)]->hide();
    for (QString& nome : t.NomeComponente)
        nome.clear();
    for (QString& unidade : t.UnidadeAditivo)
        unidade.clear();
    PaginaAtual = 0;
    painel_[0]->show();
    figura_->show();
    // The captions are restored as well as the enabled states, because the previous showing may
    // have ended on the result page with "Imprimir" and "Copiar Traço" on these buttons.
    botao_[0]->setText(Voltar);
    botao_[0]->setEnabled(false);
    botao_[1]->setText(Avancar);
    botao_[1]->setEnabled(true);
    botao_[2]->setText(Concluir);
    botao_[2]->setEnabled(false);
    // These defaults apply while a list has no selection: "Pedra 2", a slump of "030", a moisture
    // of "06" and a reduction of "02". Choices from an earlier showing are kept, except that the
    // moisture has just been set from the defaults.
    if (agregadoGraudo_->currentIndex() < 0) agregadoGraudo_->setCurrentIndex(3);
    if (abatimento_->currentIndex() < 0) abatimento_->setCurrentIndex(6);
    if (umidadeAreia_->currentIndex() < 0) umidadeAreia_->setCurrentIndex(6);
    if (plastificanteCombo_->currentIndex() < 0) plastificanteCombo_->setCurrentIndex(1);
    // Each use starts at the second entry of its sand range. The four positions are remembered
    // separately, so changing the use and coming back finds the earlier pick.
    PosicaoAreia = {1, 1, 1, 1};
    // An option of -1 or outside the group leaves the radio buttons as they are, and the test also
    // keeps the array index in range.
    if (padrao.FormaDaBrita >= 0 && padrao.FormaDaBrita < 3)
        opcaoTextura_[size_t(padrao.FormaDaBrita)]->setChecked(true);
    if (padrao.TipoDosagem >= 0 && padrao.TipoDosagem < 3) opcaoForma_[size_t(padrao.TipoDosagem)]->setChecked(true);
    if (padrao.UsoConcreto >= 0 && padrao.UsoConcreto < 4) tipoConcreto_[size_t(padrao.UsoConcreto)]->setChecked(true);
    Escolhe(classeCimento_, padrao.Classe.trimmed());
    // The flag stays false unless "Copiar Traço" sets it at the end, so a cancelled wizard leaves
    // it false.
    t.TracoDoAssistente = false;

    nomeTraco_->clear();
    if (comum::BancoDados* b = banco()) {
        try {
            nomeTraco_->addItems(NomesDosTracos(*b));
        } catch (const comum::ErroBanco&) {
            MostraErro(QStringLiteral("Mago_Activate"));
        }
    }
    // Adding items to the emptied list selects the first name and puts it in the edit field. It is
    // blanked again so that the user must give the name.
    nomeTraco_->setEditText(QString());
    MontandoTextos();
    nomeTraco_->setFocus();
}

void Mago::MontandoTextos() {
    if (PaginaAtual >= 0 && PaginaAtual < 5) {
        titulo_[size_t(PaginaAtual)]->setText(QString::fromUtf8(TitulosPaginas[PaginaAtual]));
        conteudo_[size_t(PaginaAtual)]->setText(TextoDaPagina(PaginaAtual).replace(u'\r', u'\n'));
    }
    // From page 2 on, a missing mass moves the wizard to page 4. PaginaAtual may thus have changed
    // when this returns, and callers that depend on the page have to read it again.
    if (PaginaAtual >= 2) {
        bool ok = true;
        VerificandoMassas(ok);
    }
}

// Stops at the first mass whose number is 0, opens page 4 with the focus on that field and sets Ok
// to false. The buttons get the states of page 4 here because the check can come from another
// page. The message is shown last, when the field is already visible behind it.
void Mago::VerificandoMassas(bool& Ok) {
    Ok = true;
    for (int i = 0; i < 6; ++i) {
        if (NumeroDigitado(texto_[size_t(i)]->text()) != 0) continue;
        painel_[size_t(PaginaAtual)]->hide();
        PaginaAtual = 4;
        botao_[1]->setEnabled(false);
        botao_[1]->setText(Avancar);
        botao_[2]->setEnabled(true);
        botao_[2]->setText(Concluir);
        botao_[0]->setEnabled(true);
        painel_[5]->hide();
        painel_[4]->show();
        titulo_[4]->setText(QString::fromUtf8(TitulosPaginas[4]));
        conteudo_[4]->setText(TextoDaPagina(4));
        texto_[size_t(i)]->setFocus();
        MsgBox(QStringLiteral("Faltou inserir massa."), vb::OKOnly, QStringLiteral("Falta o valor da Massa"));
        Ok = false;
        return;
    }
}

// Gathers the answers as the texts on screen, without converting or checking them. The form and
// texture stay below 0 when no option is checked, and a list without a selection gives an empty
// text.
RespostasMago Mago::Respostas() const {
    RespostasMago r;
    r.NomeTraco = nomeTraco_->currentText();
    r.Resistencia = resistencia_->text();
    r.ClasseCimento = classeCimento_->currentText();
    r.Plastificante = plastificanteOpcao_->isChecked();
    r.Reducao = plastificanteCombo_->currentText();
    r.AgregadoGraudo = agregadoGraudo_->currentText();
    r.Abatimento = abatimento_->currentText();
    r.Umidade = umidadeAreia_->currentText();
    for (int i = 0; i < 3; ++i) {
        if (r.OpcaoForma < 0 && opcaoForma_[size_t(i)]->isChecked()) r.OpcaoForma = i;
        if (r.OpcaoTextura < 0 && opcaoTextura_[size_t(i)]->isChecked()) r.OpcaoTextura = i;
    }
    for (int i = 0; i < 4; ++i) {
        r.Usos[size_t(i)] = tipoConcreto_[size_t(i)]->isChecked();
        r.FaixaEscolhida[size_t(i)] = concretoTipo_[size_t(i)]->currentText();
    }
    for (int i = 0; i < 6; ++i)
        r.Massas[size_t(i)] = texto_[size_t(i)]->text();
    return r;
}

// Without a database, or after a failed read, the calculation goes on with default-constructed
// limits. It runs on reaching page 3, on a click on a use and again when finishing.
void Mago::CalculandoDosagem() {
    Consistencias limites;
    if (comum::BancoDados* b = banco()) {
        try {
            limites = LendoConsistencias(*b);
        } catch (const comum::ErroBanco&) {
            MostraErro(QStringLiteral("CalculandoDosagem"));
        }
    }
    // The namespace is needed because the member function of the same name hides the free one.
    // Respostas() is evaluated before the list is cleared below, so the calculation still sees the
    // sand share chosen on screen.
    const FaixaAreia faixa = tracos::CalculandoDosagem(trabalho(), Respostas(), limites);
    for (QComboBox* lista : concretoTipo_)
        lista->hide();
    QComboBox* lista = concretoTipo_[size_t(faixa.Uso)];
    lista->show();
    preenchendoFaixa_ = true;
    lista->clear();
    for (const QString& entrada : faixa.Entradas)
        lista->addItem(entrada);
    // The entries may have changed with the answers, so the choice is restored by position and not
    // by text. The flag is still set, so this does not store the position again.
    lista->setCurrentIndex(PosicaoAreia[size_t(faixa.Uso)]);
    preenchendoFaixa_ = false;
}

// Expects CalculandoDosagem to have run on the same working values, since the weight of a bag is
// looked up by their class. It returns false without a database, after a failed read or when the
// cement check reports a shortage, and the quantities are then not computed.
bool Mago::CalculandoQuantidades() {
    comum::BancoDados* b = banco();
    if (!b) return false;
    double peso = 0;
    try {
        peso = PesoSacoCimento(*b, trabalho().Classe);
    } catch (const comum::ErroBanco&) {
        MostraErro(QStringLiteral("CalculandoQuantidades"));
        return false;
    }
    const FaltaCimento falta = ConfereCimento(trabalho(), peso);
    if (falta.falta()) {
        MsgBox(falta.Mensagem, vb::OKOnly | vb::Exclamation, falta.Titulo);
        return false;
    }
    tracos::CalculandoQuantidades(trabalho(), Respostas(), peso);
    return true;
}

// "&Concluir" computes nothing when no batch of one bag can be formed: the dosage is tried on a
// copy of the working values, so a refusal leaves them and the page as they were.
bool Mago::podeFormarTraco() {
    comum::BancoDados* b = banco();
    if (!b) return false;
    Trabalho ensaio = trabalho();
    Consistencias limites;
    double peso = 0;
    try {
        limites = LendoConsistencias(*b);
        tracos::CalculandoDosagem(ensaio, Respostas(), limites);
        // The class is taken from the copy, because this dosage was run on the copy and not on the
        // shared values.
        peso = PesoSacoCimento(*b, ensaio.Classe);
    } catch (const comum::ErroBanco&) {
        MostraErro(QStringLiteral("CalculandoQuantidades"));
        return false;
    }
    const FaltaCimento falta = ConfereCimento(ensaio, peso);
    if (!falta.falta()) return true;
    MsgBox(falta.Mensagem, vb::OKOnly | vb::Exclamation, falta.Titulo);
    return false;
}

// Changes just the visible panel and PaginaAtual. Texts and buttons are left to the caller, which
// must call MontandoTextos afterwards so that it works on the new page.
void Mago::mostraPagina(int pagina) {
    painel_[size_t(PaginaAtual)]->hide();
    PaginaAtual = pagina;
    painel_[size_t(PaginaAtual)]->show();
}

void Mago::voltaAoInicio() {
    mostraPagina(0);
    MontandoTextos();
    botao_[0]->setEnabled(false);
    // The first page's own states, whatever page the check came from.
    botao_[1]->setText(Avancar);
    botao_[1]->setEnabled(true);
    botao_[2]->setText(Concluir);
    botao_[2]->setEnabled(false);
}

// The checks after a step forward: the name, and the strength when page 1 was reached.
void Mago::verificaPasso() {
    // Codes 1, 2 and 4 send the user back to page 0 with the focus on the field concerned. Codes 3
    // and 5 merely question the strength and let the wizard go on to page 1.
    int codigo = 0;
    if (nomeTraco_->currentText().trimmed().isEmpty()) codigo = 1;
    if (PaginaAtual == 1) {
        // Typed with a decimal comma, as every number of the program ("50,5" is 50.5).
        QString texto = resistencia_->text().trimmed();
        const double fck = comum::Val(TrocaVirgula(texto));
        // The limits themselves pass: 9 and 50 give no message. 8,5 is asked about as low, 50,5
        // and 100 as high, and 100,5 is refused.
        if (fck == 0)
            codigo = 2;
        else if (fck < 9)
            codigo = 3;
        else if (fck > 100)
            codigo = 4;
        else if (fck > 50)
            codigo = 5;
    }
    if (codigo == 0) return;
    voltaAoInicio();
    switch (codigo) {
    case 1:
        MsgBox(QStringLiteral("O nome do traço não pode ficar em branco\rColoque um por ex.: Mourão para Cerca"),
               vb::OKOnly | vb::Information, QStringLiteral("Nome do Traço em Branco"));
        nomeTraco_->setFocus();
        return;
    case 2:
        MsgBox(QStringLiteral("A resistência não pode ser zero"), vb::OKOnly, QStringLiteral("Resistência Zero"));
        resistencia_->setFocus();
        return;
    case 4:
        MsgBox(QStringLiteral("A resistência muito alta!"), vb::OKOnly, QStringLiteral("Resistencia muito Alta"));
        resistencia_->setFocus();
        return;
    case 3:
        MsgBox(QStringLiteral("A resistência não é baixa?"), vb::OKOnly,
               QStringLiteral("Resistencia considerada baixa"));
        break;
    case 5:
        MsgBox(QStringLiteral("A resistência não é alta?"), vb::OKOnly, QStringLiteral("Resistencia considerada alta"));
        break;
    }
    // Reached for the two questions alone. voltaAoInicio has put page 0 behind the message and
    // disabled the back button, so both are undone here.
    mostraPagina(1);
    MontandoTextos();
    botao_[0]->setEnabled(true);
}

void Mago::BotaoAssiste_Click(int Index) {
    comum::TocaSom(7);
    switch (Index) {
    case 0:
        if (PaginaAtual > 0) {
            painel_[size_t(PaginaAtual)]->hide();
            --PaginaAtual;
            if (botao_[2]->isEnabled()) botao_[2]->setEnabled(false);
            if (!botao_[1]->isEnabled()) botao_[1]->setEnabled(true);
            // Leaving the result page restores the button states of page 4: "Avançar" disabled and
            // "Concluir" enabled. This has to come after the two general lines above, which set
            // the opposite for the other pages.
            if (botao_[2]->text() == Copiar) {
                botao_[2]->setText(Concluir);
                botao_[1]->setText(Avancar);
                botao_[1]->setEnabled(false);
                botao_[2]->setEnabled(true);
            }
            painel_[size_t(PaginaAtual)]->show();
            MontandoTextos();
        }
        // isHidden reports whether the panel itself was hidden, so the answer does not depend on
        // the dialog being on screen.
        if (!painel_[0]->isHidden()) botao_[0]->setEnabled(false);
        return;
    case 1:
        if (botao_[1]->text() == Imprimir) {
            imprimeFolha();
        } else {
            if (PaginaAtual < 5) {
                painel_[size_t(PaginaAtual)]->hide();
                ++PaginaAtual;
                // The range is computed before page 3 appears, so its list is already filled for
                // the use that is checked.
                if (PaginaAtual == 3) CalculandoDosagem();
                if (!botao_[0]->isEnabled()) botao_[0]->setEnabled(true);
                painel_[size_t(PaginaAtual)]->show();
                MontandoTextos();
            }
            // The page is tested again after MontandoTextos, which may have jumped from page 2 or
            // 3 to page 4 because of a missing mass.
            if (PaginaAtual >= 4) {
                botao_[1]->setText(Avancar);
                botao_[1]->setEnabled(false);
                botao_[2]->setEnabled(true);
            }
        }
        verificaPasso();
        return;
    case 2:
        if (botao_[2]->text() == Concluir) {
            bool ok = true;
            VerificandoMassas(ok);
            if (!ok || PaginaAtual == 5) return;
            // The trial comes before any change of page, so a refusal leaves the user on page 4
            // with the answers and buttons untouched.
            if (!podeFormarTraco()) return;
            mostraPagina(5);
            botao_[2]->setText(Copiar);
            botao_[1]->setEnabled(true);
            botao_[1]->setText(Imprimir);
            MontandoTextos();
            // The dosage is now repeated on the shared values, followed by quantities and
            // proportions. The sheet is drawn from those values and has to come last.
            CalculandoDosagem();
            if (!CalculandoQuantidades()) return;
            MontandoProporcoes(trabalho());
            mostraFolha();
        } else {
            trabalho().TracoDoAssistente = true;
            QDialog::done(Accepted);
        }
        return;
    case 3:
        // done() is called directly because reject() is overridden to come back to this branch,
        // and calling it here would recurse without end.
        QDialog::done(Rejected);
        EstadoDeviro();
        return;
    default:
        return;
    }
}

void Mago::BotaoAssiste_MouseMove(int Index) {
    // The sound plays when the pointer enters a different button from the last one. Leaving a
    // button and returning to it stays silent.
    if (Index == UltimoBotao) return;
    comum::TocaSom(6);
    UltimoBotao = Index;
}

void Mago::TipoConcreto_Click(int) {
    CalculandoDosagem();
}

void Mago::ConcretoTipo_Click(int Index) {
    PosicaoAreia[size_t(Index)] = concretoTipo_[size_t(Index)]->currentIndex();
}

void Mago::PlastificanteOpcao_Click() {
    // Hiding the list does not clear it: Respostas() passes on both the checkbox and the reduction
    // text, whether the list is visible or not.
    const bool usa = plastificanteOpcao_->isChecked();
    plastificanteLabel_->setVisible(usa);
    plastificanteCombo_->setVisible(usa);
}

void Mago::mostraFolha() {
    ConfigurandoFolha();
    folha_->defineZoom(Configuracao().Zoom);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::shared_ptr<const comum::Documento> documento;
    try {
        if (fazFolha()) documento = fazFolha()(trabalho());
    } catch (...) {
        documento.reset();
        // Override cursors form a stack. The wait cursor is taken off so that the message appears
        // with the normal one, then put back so that the restore at the end has its match.
        QApplication::restoreOverrideCursor();
        MostraErro(QStringLiteral("ImprimindoTraco"));
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    // With no usable printer nothing is drawn and the page stays empty.
    if (documento) setWindowTitle(documento->titulo());
    folha_->defineDocumento(documento);
    QApplication::restoreOverrideCursor();
}

// Printed as the sheet's preview window prints it: the system print dialog (PDF included) of the
// printer service, then the whole sheet; a failure is reported and the page stays on screen.
void Mago::imprimeFolha() {
    if (!comum::ImprimeVisor(folha_, false))
        MostraErro(QStringLiteral("Mago.Imprimir"), 0, QStringLiteral("Não foi possível imprimir a folha do traço."));
}

void Mago::keyPressEvent(QKeyEvent* evento) {
    // Keys that reach the form itself are consumed; Esc leaves as "Cancelar".
    if (evento->key() == Qt::Key_Escape) {
        BotaoAssiste_Click(3);
        return;
    }
    // The event is not handed to QDialog, whose own handler would click a default button on Enter.
    evento->accept();
}

bool Mago::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::Enter) {
        for (int i = 0; i < 4; ++i)
            if (objeto == botao_[size_t(i)]) BotaoAssiste_MouseMove(i);
    } else if (objeto == resistencia_ && evento->type() == QEvent::FocusIn) {
        // A mouse click gives the focus first and then places the text cursor, which would undo a
        // selection made at once. The zero timer selects the text after the pending events are
        // handled.
        QTimer::singleShot(0, resistencia_, [this] { resistencia_->selectAll(); });
    }
    return QDialog::eventFilter(objeto, evento);
}

void Mago::reject() {
    // QDialog calls reject() when the close box is used, so closing the window follows the same
    // path as "Cancelar".
    BotaoAssiste_Click(3);
}

} // namespace tracos
