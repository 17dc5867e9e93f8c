/*
 * Builds and drives the main window of the concrete mix program: a tab control of four pages over
 * a background, the record-moving buttons, and the cursors that feed them. The constructor only
 * makes the controls and hooks the event filter; carrega() then opens the database cursors, fills
 * the lists, enters the view mode and creates the dialogs, so the cursor accessors throw until it
 * has run. Activation, Esc, closing and the printed sheet all look at the shared Estado object
 * before they move the current record or drop an edit. fechando() releases the cursors again.
 */
#include "Traco.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/ErroTraco.h"
#include "core/Estado.h"
#include "core/ExcluindoTraco.h"
#include "core/ListaTracos.h"
#include "core/Logomarca.h"
#include "core/PastasPrograma.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include "core/Trabalho.h"
#include "core/VB.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/BotoesMovimento.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoNumero.h"
#include "ui/FormCons.h"
#include "ui/FormMass.h"
#include "ui/ImpTraco.h"
#include "ui/Mago.h"
#include "ui/Sobre.h"
#include "ui/TeclaEnter.h"
#include "ui/Twips.h"
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QWhatsThis>
#include <stdexcept>

namespace tracos {

namespace {

// The mix's material lists: which products each offers and the boxes that show it.
struct GrupoMateriais {
    // SQL condition on Produtos. preencheMateriais() adds more tests to it with AND, so a bare OR
    // here would have to be put in parentheses.
    const char* onde;
    const char* padrao; // the LIKE pattern bound to onde's placeholder, if any
    // Indexes into combo_. Both boxes of a group receive the same names.
    int combos[2];      // -1: none
    bool nenhum;        // "* Nenhum *" closes the list
};
// The position in this table is the group number that preencheMateriais() takes. Together the
// groups cover combo_[2] to combo_[6], the five boxes montaPasta() lays over the material rows of
// the third tab.
constexpr GrupoMateriais GruposDeMateriais[3] = {
    {"CodigoLinha = 2 AND NomeProduto LIKE ?", "%Cimento%", {2, -1}, false},
    {"CodigoLinha = 1 AND NomeProduto LIKE ?", "%Pedr%", {3, 4}, true},
    {"CodigoLinha = 5", nullptr, {5, 6}, true},
};

// Design sizes in twips, turned into pixels by comum::EmPixels. montaPasta() may widen the tab
// control beyond this width, so code that places things around it has to read pasta_->width()
// instead.
constexpr int LarguraPasta = 6975;
constexpr int AlturaPasta = 4605;
constexpr int AlturaBotao = 288;

const QString Titulo = QStringLiteral("Traços de Concreto");

// The window that principal() hands to code outside the class. It is set by the constructor and
// cleared by the destructor, so it is null when no window exists and callers must test it.
Traco* janelaDoPrograma = nullptr;

// Some of the window's captions are taller than a line (the mixers' pictures).
QLabel* Rotulo(QWidget* pai, const QString& nome, const QString& texto, int esquerda, int topo, int largura,
               int altura = 210) {
    QLabel* l = comum::RotuloEm(pai, texto, esquerda, topo, largura, altura);
    l->setObjectName(nome);
    return l;
}

using comum::Campo;
using comum::Moldura;

// Qt makes radio buttons with the same parent exclude one another, so each set of options needs
// its own frame as pai. Two sets in one frame would act as a single choice.
QRadioButton* Opcao(QWidget* pai, const QString& nome, const QString& texto, int topo) {
    auto* r = new QRadioButton(texto, pai);
    r->setObjectName(nome);
    r->setGeometry(comum::EmPixels(120, topo, 2900, 240));
    return r;
}

// The mixer of the in-use box: drawn turning (in use) or stopped and grey (inactive); the
// installation's pictures win when present.
QPixmap PinturaBetoneira(bool emUso) {
    // A resource that is not found gives a null pixmap, not an error, and the code then falls
    // through to the drawing below.
    QPixmap p(emUso ? QStringLiteral(":/tracos/betoneira.png") : QStringLiteral(":/tracos/betoneira_inativa.png"));
    if (!p.isNull()) return p;
    // Our own drawing: a drum on a stand, orange and tilted while in use, grey and level when not.
    QPixmap d(64, 64);
    // A new QPixmap has undefined content, so it is cleared first. Transparency lets the frame
    // show around the drum.
    d.fill(Qt::transparent);
    QPainter g(&d);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor tambor = emUso ? QColor(230, 120, 20) : QColor(150, 150, 150);
    g.setPen(QPen(QColor(60, 60, 60), 2));
    g.drawLine(16, 58, 32, 36);
    g.drawLine(48, 58, 32, 36);
    g.drawLine(10, 58, 54, 58);
    // The origin moves to the drum's centre so that the rotation turns the drum about itself. The
    // stand is drawn before this point and therefore stays upright; the shapes after it use
    // coordinates relative to the centre.
    g.translate(32, 30);
    g.rotate(emUso ? -30 : 0);
    g.setBrush(tambor);
    g.drawEllipse(QRectF(-20, -14, 40, 28));
    g.setBrush(tambor.darker(150));
    g.drawEllipse(QRectF(14, -7, 10, 14));
    return d;
}

} // namespace

Traco::Traco(QWidget* parent) : comum::JanelaPrincipal(parent) {
    janelaDoPrograma = this;
    setObjectName(QStringLiteral("Traco"));
    setWindowTitle(Titulo);
    central_ = CriaFundo();
    montaComandos();
    montaPasta();

    // The mix program selects the whole text of a field on focus in every state.
    comum::DefineSelecaoEmTodoEstado(true);
    // Names the field classes that the select-on-focus rule covers.
    comum::DefineClassesSelecao({comum::ClasseCampo::AeEntryBox, comum::ClasseCampo::TDBNumber});
    // The filter is what gives eventFilter() the context-menu and help events of the background
    // and its children. findChildren() lists only the widgets that exist at this moment, so the
    // pages must already be built; a control added to them later needs its own installEventFilter
    // call.
    central_->installEventFilter(this);
    for (QWidget* w : central_->findChildren<QWidget*>())
        w->installEventFilter(this);
    montaMovimento();
    ligaCampos();
    // The buttons exist only after montaMovimento(), so this loop has to follow it. Movimento()
    // answers null for a missing one.
    for (int i = 0; i < 6; ++i)
        if (QPushButton* m = Movimento(i)) DefineContextoAjuda(m, 3010);
}

Traco::~Traco() {
    // Clears the pointer only if it still refers to this window; a window built later would have
    // replaced it and must stay reachable.
    if (janelaDoPrograma == this) janelaDoPrograma = nullptr;
}

Traco* Traco::principal() {
    return janelaDoPrograma;
}

// Fills the boxes of one group from Produtos. All names are read before a box is cleared, so a
// database error during the reading leaves the old entries in place. The error goes to the caller.
// carrega() runs this once per group and then again through the reader set on each box.
void Traco::preencheMateriais(int grupo) {
    // A product without a name is left out.
    const GrupoMateriais& g = GruposDeMateriais[grupo];
    comum::FonteCursor f;
    f.tabela = QStringLiteral("Produtos");
    f.colunas = QStringLiteral("NomeProduto");
    f.onde = QString::fromLatin1(g.onde) + QStringLiteral(" AND NomeProduto IS NOT NULL AND TRIM(NomeProduto) <> ''");
    // One value for the one placeholder. A group without a pattern must have no "?" in its
    // condition, as the third group shows.
    if (g.padrao) f.parametros = {QString::fromLatin1(g.padrao)};
    comum::Cursor lidos(banco(), f);
    QStringList nomes;
    // BOF straight after opening is taken as an empty result, and MoveFirst is skipped then.
    if (!lidos.BOF())
        for (lidos.MoveFirst(); !lidos.EOF(); lidos.MoveNext())
            nomes << lidos.texto(QStringLiteral("NomeProduto"));
    // Added after the products, so it is last in the list and is offered even when no product
    // matches.
    if (g.nenhum) nomes << QStringLiteral("* Nenhum *");
    for (int c : g.combos) {
        if (c < 0) continue;
        // Cleared first because the list is refilled many times; otherwise every reading would
        // append the names once more.
        combo_[size_t(c)]->Limpa();
        for (const QString& n : std::as_const(nomes))
            combo_[size_t(c)]->Adiciona(n);
    }
}

// Dereferences the program's database pointer without a test, so the database must be set before
// anything here reads or opens a cursor.
comum::BancoDados& Traco::banco() const {
    return *comum::programa().banco;
}

namespace {
// Turns the use of a closed cursor into a std::logic_error instead of a null dereference. This
// happens before carrega() has opened the cursor and after fechando() has released it.
comum::Cursor& Aberto(const std::unique_ptr<comum::Cursor>& c) {
    if (!c) throw std::logic_error("Traco: record source not opened");
    return *c;
}
} // namespace

comum::Cursor& Traco::DadoTraco() {
    return Aberto(dadoTraco_);
}
comum::Cursor& Traco::DadoProduto() {
    return Aberto(dadoProduto_);
}
comum::Cursor& Traco::DadoUnidade() {
    return Aberto(dadoUnidade_);
}
comum::Cursor& Traco::Rascunho() {
    return Aberto(rascunho_);
}
// Takes ownership and destroys the cursor held until now, so a reference obtained earlier from
// DadoTraco() must not be used afterwards. Passing null closes the source. The three setters below
// work the same way.
void Traco::DefineDadoTraco(std::unique_ptr<comum::Cursor> c) {
    dadoTraco_ = std::move(c);
}
void Traco::DefineDadoProduto(std::unique_ptr<comum::Cursor> c) {
    dadoProduto_ = std::move(c);
}
void Traco::DefineDadoUnidade(std::unique_ptr<comum::Cursor> c) {
    dadoUnidade_ = std::move(c);
}
void Traco::DefineRascunho(std::unique_ptr<comum::Cursor> c) {
    rascunho_ = std::move(c);
}

// The new cursor is built before the old one is replaced, so if opening throws, the previous
// cursor stays in use.
void Traco::AbreDadoTraco() {
    dadoTraco_ = std::make_unique<comum::Cursor>(banco(), tracos::FonteTracos());
}

// Returns null for an index outside the array instead of reading past it. The same holds for
// Label2() and Movimento().
QLabel* Traco::Label1(int i) const {
    return i >= 0 && i < int(label1_.size()) ? label1_[size_t(i)] : nullptr;
}

QLabel* Traco::Label2(int i) const {
    return i >= 0 && i < int(label2_.size()) ? label2_[size_t(i)] : nullptr;
}

// Also null while movimento_ has not been created. Valid indexes are 0 to 5.
QPushButton* Traco::Movimento(int i) const {
    return movimento_ && i >= 0 && i < 6 ? movimento_->Movimento(i) : nullptr;
}

// Dialogs given here before CarregaFormularios() are kept, since that method creates only the ones
// still null.
void Traco::DefineDialogos(FormMass* mass, FormCons* cons, Mago* mago) {
    formMass_ = mass;
    formCons_ = cons;
    mago_ = mago;
}

void Traco::CarregaFormularios() {
    // The about box is made when asked for; the defaults dialogs and the wizard load hidden.
    if (!formMass_) formMass_ = new FormMass(this);
    if (!formCons_) formCons_ = new FormCons(this);
    if (!mago_) mago_ = new Mago(this);
}

// ---- Controls ------------------------------------------------------------------------------

void Traco::montaPasta() {
    using comum::CaixaEntrada;
    // Positions and sizes below are in twips, relative to the parent frame. The array index of a
    // control is also part of its object name, so changing an index changes the name under which
    // the control can be found.
    pasta_ = new QTabWidget(central_);
    pasta_->setObjectName(QStringLiteral("Pasta"));
    pasta_->setGeometry(comum::EmPixels(0, 0, LarguraPasta, AlturaPasta));
    const QStringList abas{QStringLiteral("Nome do &Traço"), QStringLiteral("&Forma de Dosagem"),
                           QStringLiteral("Co&mposição do Traço"), QStringLiteral("&Informações e Custo")};
    for (int i = 0; i < abas.size(); ++i) {
        // Made without a parent because addTab() hands the page over to the tab control, which
        // then owns it.
        auto* pagina = new QWidget;
        pagina->setObjectName(QStringLiteral("Aba%1").arg(i));
        // The help topics of the pages run from 3001 to 3004 in tab order, so moving a tab changes
        // its topic.
        DefineContextoAjuda(pagina, 3001 + i);
        pasta_->addTab(pagina, abas[i]);
    }
    // Every caption shows whole: no eliding, no scroll arrows; when the font asks for more room than
    // the design width, the control grows to fit its tab row (the pages keep their design places).
    QTabBar* barra = pasta_->tabBar();
    barra->setElideMode(Qt::ElideNone);
    barra->setUsesScrollButtons(false);
    barra->setExpanding(false);
    // Applies the style and font now; the size hint read next would otherwise be measured before
    // they take effect.
    barra->ensurePolished();
    const int precisa = barra->sizeHint().width() + comum::EmPixels(120);
    if (pasta_->width() < precisa) pasta_->resize(precisa, pasta_->height());
    // Joins a base name and an index: nome("TextoC", 3) gives "TextoC3".
    const auto nome = [](const char* base, int i) { return QStringLiteral("%1%2").arg(QLatin1String(base)).arg(i); };

    // Tab 0: name and consistency, in-use state, dates, water reducer.
    QWidget* aba = pasta_->widget(0);
    frame_[0] = Moldura(aba, nome("Frame", 0), QStringLiteral(" Nome e Consistência "), 120, 120, 3900, 2160);
    label1_[0] = Rotulo(frame_[0], nome("Label1_", 0), QStringLiteral("Nome do traço"), 120, 300, 2400);
    // The text box and the drop-down occupy the same rectangle, so only one of them can be in view
    // at a time. The same pairing holds for textoC_[1] with combo_[1] and textoC_[2] with
    // combo_[7].
    textoC_[0] = Campo<CaixaEntrada>(frame_[0], nome("TextoC", 0), 120, 510, 3000);
    combo_[0] = Campo<CaixaEntrada>(frame_[0], nome("Combo", 0), 120, 510, 3000);
    // Both halves of the pair take the same limit, so a name accepted by one fits the other.
    textoC_[0]->DefineMaximo(32);
    combo_[0]->DefineMaximo(32);
    label1_[1] = Rotulo(frame_[0], nome("Label1_", 1), QStringLiteral("Traço variante número"), 120, 900, 2400);
    rotVar_ = Rotulo(frame_[0], QStringLiteral("RotVar"), QStringLiteral("00"), 2520, 900, 600);
    label1_[2] = Rotulo(frame_[0], nome("Label1_", 2), QStringLiteral("Consistência"), 120, 1260, 1800);
    textoC_[1] = Campo<CaixaEntrada>(frame_[0], nome("TextoC", 1), 120, 1470, 1800);
    combo_[1] = Campo<CaixaEntrada>(frame_[0], nome("Combo", 1), 120, 1470, 1800);
    label1_[3] = Rotulo(frame_[0], nome("Label1_", 3), QStringLiteral("Abatimento em mm."), 2040, 1260, 1740);
    textoC_[2] = Campo<CaixaEntrada>(frame_[0], nome("TextoC", 2), 2040, 1470, 1080);
    combo_[7] = Campo<CaixaEntrada>(frame_[0], nome("Combo", 7), 2040, 1470, 1080);
    textoC_[2]->DefineMaximo(4);
    combo_[7]->DefineMaximo(4);

    frame_[1] = Moldura(aba, nome("Frame", 1), QStringLiteral(" Situação do Traço   "), 4140, 120, 2640, 2160);
    rotuloPlantao_ =
        Rotulo(frame_[1], QStringLiteral("RotuloPlantao"), QStringLiteral("** Nenhum Registro **"), 120, 300, 2400);
    rotuloPlantao_->setAlignment(Qt::AlignCenter);
    // Shares its place with rotuloPlantao_, the notice that there is no record.
    tracoCorrente_ = new QCheckBox(QStringLiteral(" Este traço está em uso"), frame_[1]);
    tracoCorrente_->setObjectName(QStringLiteral("TracoCorrente"));
    tracoCorrente_->setGeometry(comum::EmPixels(120, 300, 2400, 240));
    tracoCorrente_->setToolTip(QStringLiteral("Habilita/Desabilita concreto em uso!"));
    // Index 0 holds the picture of a mix in use and index 1 the inactive one. They lie on the same
    // spot and both start hidden.
    for (int i = 0; i < 2; ++i) {
        betoneira_[size_t(i)] = Rotulo(frame_[1], nome("Betoneira", i), {}, 840, 660, 960, 960);
        betoneira_[size_t(i)]->setPixmap(PinturaBetoneira(i == 0));
        betoneira_[size_t(i)]->setScaledContents(true);
        betoneira_[size_t(i)]->hide();
    }
    faixa_ = Rotulo(frame_[1], QStringLiteral("Faixa"), QStringLiteral("Primeiro traço sempre está em uso!"), 120, 1680,
                    2400, 400);
    faixa_->setWordWrap(true);
    faixa_->setAlignment(Qt::AlignCenter);
    faixa_->hide();

    frame_[2] = Moldura(aba, nome("Frame", 2), QStringLiteral(" Datas "), 120, 2400, 3900, 1200);
    label1_[4] = Rotulo(frame_[2], nome("Label1_", 4), QStringLiteral("Duvavoza"), 120, 300, 1500);
    textoC_[3] = Campo<comum::CampoData>(frame_[2], nome("TextoC", 3), 120, 510, 1500);
    label1_[5] = Rotulo(frame_[2], nome("Label1_", 5), QStringLiteral("Cotação"), 1920, 300, 1500);
    textoC_[4] = Campo<comum::CampoData>(frame_[2], nome("TextoC", 4), 1920, 510, 1500);

    frame_[3] = Moldura(aba, nome("Frame", 3), QStringLiteral(" Aditivo redutor de água "), 4140, 2400, 2640, 1800);
    redutor_ = Rotulo(frame_[3], QStringLiteral("Redutor"),
                      QStringLiteral("Porcentagem de redução de água com o uso de aditivo superplastificante"), 120,
                      240, 2400, 660);
    redutor_->setWordWrap(true);
    reducao_ = Rotulo(frame_[3], QStringLiteral("Reducao"), QStringLiteral("Redução de Água"), 120, 900, 1500);
    combo_[8] = Campo<CaixaEntrada>(frame_[3], nome("Combo", 8), 1620, 1296, 660);
    textoC_[5] = Campo<CaixaEntrada>(frame_[3], nome("TextoC", 5), 1620, 840, 660);
    textoC_[5]->DefineMaximo(4);
    combo_[8]->DefineMaximo(4);
    perc1_ = Rotulo(frame_[3], QStringLiteral("perc1"), QStringLiteral("%"), 2320, 1340, 200);
    perc2_ = Rotulo(frame_[3], QStringLiteral("perc2"), QStringLiteral("%"), 2320, 885, 200);

    // Tab 1: masses, dosage form, moisture, aggregate shape, use, cement class.
    aba = pasta_->widget(1);
    massa_[0] = Moldura(aba, nome("Massa", 0), QStringLiteral(" Massas Espec. e Aparentes "), 120, 120, 3240, 2040);
    const QStringList materiais{QStringLiteral("Cimento"), QStringLiteral("Agregado miúdo"),
                                QStringLiteral("Agregado graúdo")};
    // The material names need the whole left half: "Agregado graúdo" is the longest caption.
    label2_[0] = Rotulo(massa_[0], nome("Label2_", 0), QStringLiteral("Específica"), 1560, 240, 840);
    label2_[1] = Rotulo(massa_[0], nome("Label2_", 1), QStringLiteral("Aparente"), 2400, 240, 780);
    // Material i takes the fields 2i (specific mass) and 2i + 1 (apparent mass). For i = 2, coarse
    // aggregate, these are texto_[4] and texto_[5], at 500 + 840 = 1340 from the top. That leaves
    // texto_[6] free for the moisture below.
    for (int i = 0; i < 3; ++i) {
        label2_[size_t(2 + i)] = Rotulo(massa_[0], nome("Label2_", 2 + i), materiais[i], 120, 540 + 420 * i, 1440);
        texto_[size_t(2 * i)] = Campo<CaixaEntrada>(massa_[0], nome("Texto", 2 * i), 1560, 500 + 420 * i, 780);
        texto_[size_t(2 * i + 1)] = Campo<CaixaEntrada>(massa_[0], nome("Texto", 2 * i + 1), 2400, 500 + 420 * i, 780);
    }
    label2_[5] = Rotulo(massa_[0], nome("Label2_", 5), QStringLiteral("Massas em kg/litro"), 120, 1780, 3000);

    massa_[1] = Moldura(aba, nome("Massa", 1), QStringLiteral(" Dosagem do Concreto "), 3480, 120, 3240, 1200);
    const QStringList formas{QStringLiteral("Em Massa, controle de umidade"),
                             QStringLiteral("Em Volume, controle de umidade"),
                             QStringLiteral("Em Volume, sem contr.umidade")};
    for (int i = 0; i < 3; ++i)
        opcaoForma_[size_t(i)] = Opcao(massa_[1], nome("OpcaoForma", i), formas[i], 260 + 290 * i);

    massa_[2] = Moldura(aba, nome("Massa", 2), QStringLiteral("Umidade"), 120, 2280, 3240, 720);
    label2_[6] = Rotulo(massa_[2], nome("Label2_", 6), QStringLiteral("Umidade na Areia (%)"), 120, 340, 1800);
    texto_[6] = Campo<CaixaEntrada>(massa_[2], nome("Texto", 6), 2280, 300, 900);

    massa_[3] =
        Moldura(aba, nome("Massa", 3), QStringLiteral(" Forma e Textura dos Agregados "), 3480, 1440, 3240, 1200);
    const QStringList texturas{QStringLiteral("Agregado bem arredondado"), QStringLiteral("Agregado britado cúbico"),
                               QStringLiteral("Agregado britado lamelar")};
    for (int i = 0; i < 3; ++i)
        opcaoTextura_[size_t(i)] = Opcao(massa_[3], nome("OpcaoTextura", i), texturas[i], 260 + 290 * i);

    massa_[4] = Moldura(aba, nome("Massa", 4), QStringLiteral(" Concreto - Uso ou Utilização "), 120, 3120, 4560, 1080);
    const QStringList usos{QStringLiteral("Concretos Correntes"), QStringLiteral("Para Peças Delgadas"),
                           QStringLiteral("Concretos Aparentes"), QStringLiteral("Concretos Bombeados")};
    for (int i = 0; i < 4; ++i) {
        // Opcao() lays buttons out in one wide column, so the next two calls override its position
        // and size to form a grid of two by two. For i = 3, column 1 and row 1 give left 120 +
        // 2200 = 2320 and top 260 + 360 = 620.
        tipoConcreto_[size_t(i)] = Opcao(massa_[4], nome("TipoConcreto", i), usos[i], 260 + 360 * (i / 2));
        tipoConcreto_[size_t(i)]->move(comum::EmPixels(120 + 2200 * (i % 2)), comum::EmPixels(260 + 360 * (i / 2)));
        tipoConcreto_[size_t(i)]->resize(comum::EmPixels(2100), comum::EmPixels(240));
    }

    massa_[5] = Moldura(aba, nome("Massa", 5), QStringLiteral(" Classe do Cimento "), 4800, 2760, 1920, 1440);
    classeCimento_ = Campo<CaixaEntrada>(massa_[5], QStringLiteral("ClasseCimento"), 240, 600, 1440);
    classeCimento_->DefineMaximo(6);
    // Picked or typed: a typed class picks its entry, blanks and letter case aside; a text that
    // names no class is refused at the save, never stored.
    classeCimento_->DefineEstilo(CaixaEntrada::Lista);
    for (const char* c : {"25", "32", "40", "ARI"})
        classeCimento_->Adiciona(QString::fromLatin1(c));

    // Tab 2: the ten material rows per batch and per cubic metre, shown in the order 0-6, 9, 7, 8.
    aba = pasta_->widget(2);
    frame_[4] = Moldura(aba, nome("Frame", 4), QStringLiteral(" Dosagem por Traço "), 120, 120, 3300, 4000);
    frame_[5] = Moldura(aba, nome("Frame", 5), QStringLiteral(" Dosagem por metro cúbico "), 3540, 120, 3300, 4000);
    const QStringList componentes{QStringLiteral("Cimento"),      QStringLiteral("Areia Fina"),
                                  QStringLiteral("Areia Grossa"), QStringLiteral("Pedrisco"),
                                  QStringLiteral("Pedra 1"),      QStringLiteral("Aditivo 1"),
                                  QStringLiteral("Aditivo 2"),    QStringLiteral("Água Adicional"),
                                  QStringLiteral("Água Total"),   QStringLiteral("Mão-de-Obra")};
    const QStringList unidades{QStringLiteral("Litros"), QStringLiteral("Litros"), QStringLiteral("Litros"),
                               QStringLiteral("Litros"), QStringLiteral("Litros"), QStringLiteral("unid."),
                               QStringLiteral("unid."),  QStringLiteral("Litros"), QStringLiteral("Litros"),
                               QStringLiteral("HH")};
    // Screen row of each material index. Index 9, labour, appears in row 7, at 300 + 360 * 7 =
    // 2820, and pushes the two water rows 7 and 8 down to rows 8 and 9. Code that works with the
    // fields must use the material index, not the place on the screen.
    const int linhaNaTela[10] = {0, 1, 2, 3, 4, 5, 6, 8, 9, 7};
    for (int i = 0; i < 10; ++i) {
        const int topo = 300 + 360 * linhaNaTela[i];
        compT_[size_t(i)] = Rotulo(frame_[4], nome("CompT", i), componentes[i], 120, topo + 45, 1800);
        textoT_[size_t(i)] = Campo<CaixaEntrada>(frame_[4], nome("TextoT", i), 1980, topo, 780);
        unidT_[size_t(i)] = Rotulo(frame_[4], nome("UnidT", i), unidades[i], 2820, topo + 45, 420);
        compM_[size_t(i)] = Rotulo(frame_[5], nome("CompM", i), componentes[i], 120, topo + 45, 1800);
        textoM_[size_t(i)] = Campo<CaixaEntrada>(frame_[5], nome("TextoM", i), 1980, topo, 780);
        unidM_[size_t(i)] = Rotulo(frame_[5], nome("UnidM", i), unidades[i], 2820, topo + 45, 420);
    }
    // Material rows whose product is chosen from a list; combo_[2 + k] covers the caption of row
    // linhaProduto[k]. For k = 1 that is combo_[3] over "Pedrisco", at 300 + 360 * 3 = 1380. The
    // value serves directly as the screen row, which works only while linhaNaTela leaves indexes 0
    // to 6 in place.
    const int linhaProduto[5] = {0, 3, 4, 5, 6};
    for (int k = 0; k < 5; ++k) {
        const int i = linhaProduto[k];
        combo_[size_t(2 + k)] = Campo<CaixaEntrada>(frame_[4], nome("Combo", 2 + k), 120, 300 + 360 * i, 1800);
        combo_[size_t(2 + k)]->DefineMaximo(32);
    }
    // Drop-down lists: the name is typed or picked; the others only picked, so a misspelt
    // material never leaves its product unfound.
    for (int i = 0; i < 9; ++i) {
        // This loop needs all nine boxes, and combo_[2] to combo_[6] are made just above, so it
        // cannot move up to the first tab's code.
        combo_[size_t(i)]->DefineEstilo(CaixaEntrada::Lista);
        // Only combo_[0], the mix name, accepts typing.
        combo_[size_t(i)]->DefinePermiteDigitar(i == 0);
    }
    for (const char* r : {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12",
                          "13", "14", "15", "16", "17", "18", "19", "20", "22", "25", "30", "35", "40"})
        combo_[8]->Adiciona(QLatin1String(r));

    // Tab 3: information and cost.
    aba = pasta_->widget(3);
    frame_[6] = Moldura(aba, nome("Frame", 6), QStringLiteral(" Informações sobre o traço  "), 120, 120, 6600, 4000);
    const QStringList infos{QStringLiteral("Peso por m3"),
                            QStringLiteral("Relação Agregado/Cimento"),
                            QStringLiteral("Peso por traço"),
                            QStringLiteral("Traço em Proporções em Massa"),
                            QStringLiteral("Traço em Proporções em Volume"),
                            QStringLiteral("Resistência")};
    // An empty entry means that the row gets no unit label.
    const QStringList sufixos{QStringLiteral("Kg."), {}, QStringLiteral("Kg."), {}, {}, QStringLiteral("MPa.")};
    for (int i = 0; i < 6; ++i) {
        const int topo = 300 + 420 * i;
        label2_[size_t(7 + i)] = Rotulo(frame_[6], nome("Label2_", 7 + i), infos[i], 120, topo + 45, 2700);
        textoI_[size_t(i)] = Campo<CaixaEntrada>(frame_[6], nome("TextoI", i), 2880, topo, 2400);
        // Locked because these boxes only show results.
        textoI_[size_t(i)]->DefineTravada(true);
        // The unit labels follow the six captions in label2_[7] to label2_[12]: row 0 takes index
        // 13, row 2 takes 14 and row 5 takes 15. The cost captions then start at 16. A new suffix
        // in another row would also fall on 15 and replace that pointer.
        if (!sufixos[i].isEmpty())
            label2_[size_t(13 + (i == 0   ? 0
                                 : i == 2 ? 1
                                          : 2))] = Rotulo(frame_[6],
                                                          nome("Label2_", 13 + (i == 0   ? 0
                                                                                : i == 2 ? 1
                                                                                         : 2)),
                                                          sufixos[i], 5340, topo + 45, 600);
    }
    const QStringList custos{QStringLiteral("Custo Sem Perdas por m3."), QStringLiteral("Perdas, sobras  %"),
                             QStringLiteral("Custo Com Perdas por m3.")};
    for (int i = 0; i < 3; ++i) {
        const int topo = 2880 + 360 * i;
        label2_[size_t(16 + i)] = Rotulo(frame_[6], nome("Label2_", 16 + i), custos[i], 120, topo + 45, 2700);
        auto* c = Campo<comum::CampoNumero>(frame_[6], nome("Custo", i), 2880, topo, 1800);
        // Row 1 is the percentage of losses and gets the short format; the other two are amounts
        // of money with thousands groups.
        c->DefineFormato(i == 1 ? QStringLiteral("##0.00") : QStringLiteral("###,###,##0.00"));
        c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        c->setReadOnly(true);
        custo_[size_t(i)] = c;
    }
    image1_ = Rotulo(central_, QStringLiteral("Image1"), {}, 0, 0, 1, 1);
    image1_->hide();
}

// ---- Load ----------------------------------------------------------------------------------

bool Traco::carrega() {
    // Loads everything the window needs and returns false, after telling the user, when a step
    // fails. The controls must already exist, since this code fills them.
    comum::Programa& prog = comum::programa();
    Estado& e = estado();
    const QString logo = comum::CaminhoLogo(prog.pastaDados);
    if (!logo.isEmpty()) e.CaminhoLogo = logo;
    Estado::NumeroModulo() = 0;
    menu_->Habilita(QStringLiteral("ID_Modulo7"), false);
    try {
        comum::BancoDados& b = banco();
        // With the archived file loaded, the title says so and the wizard, include, change and
        // delete commands are switched off, which leaves the mixes for viewing.
        e.MortoCarregado = LendoMortoCarregado(b);
        if (e.MortoCarregado) {
            setWindowTitle(windowTitle() + QStringLiteral("   [Arq. Mortos Carregados]"));
            // The first identifier contains "ç", so the names are decoded as UTF-8; a Latin-1
            // conversion would not match the command.
            for (const char* id : {"ID_AssistentedeTraços", "ID_Incluir", "ID_Alterar", "ID_Excluir"})
                menu_->Habilita(QString::fromUtf8(id), false);
        }
        Estado::EmInclusao() = false;
        Estado::EmAlteracao() = false;
        faixa_->hide();
        e.trabalho().Calculando = false;
        e.trabalho().TracoDoAssistente = false;
        e.FolhaAberta = false;
        e.Descartando = false;
        e.NomeUsuario.clear();
        pasta_->setCurrentIndex(0);
        menu_->MostraBarra(QStringLiteral("Barra1"), true);
        menu_->MostraBarra(QStringLiteral("Barra2"), false);
        Status()->defineTexto(4, QStringLiteral("Usuário: ") + e.NomeUsuario);
        comum::MostraStatus({});

        e.CaminhoBanco = prog.CaminhoBanco;
        // This text is only recorded in the state here. The rows come from the source that
        // AbreDadoTraco() opens.
        e.TextoSQL = QStringLiteral("SELECT * FROM Deviro ORDER BY NomeTraco, TracoVariante;");
        AbreDadoTraco();
        e.TotalRegistros = TotalDeRegistros();

        dadoProduto_ = std::make_unique<comum::Cursor>(comum::Cursor::Tabela(b, QStringLiteral("Produtos")));
        // A first product without a price date, or no product at all, dates prices today.
        e.DataPrecos = comum::Hoje();
        // The price date comes from the first product only. An empty table, a null date and an
        // invalid one all leave today's date.
        if (!dadoProduto_->BOF()) {
            dadoProduto_->MoveFirst();
            if (!dadoProduto_->EOF() && !dadoProduto_->nulo(QStringLiteral("DataPrecoCusto")))
                e.DataPrecos = dadoProduto_->data(QStringLiteral("DataPrecoCusto"));
            if (!e.DataPrecos.isValid()) e.DataPrecos = comum::Hoje();
        }
        dadoUnidade_ = std::make_unique<comum::Cursor>(comum::Cursor::Tabela(b, QStringLiteral("Unidades")));

        // Material lists, read again each time one opens: a product added in the products program
        // is offered without a restart.
        for (int grupo = 0; grupo < 3; ++grupo) {
            // Fills the boxes once now, so that they have entries before they are first opened,
            // and then gives each one a reader for later openings.
            preencheMateriais(grupo);
            for (int c : GruposDeMateriais[grupo].combos)
                if (c >= 0)
                    combo_[size_t(c)]->DefineLeitura(
                        [this, grupo] {
                            // The reader runs long after carrega() has returned, outside its try
                            // block, so it has to report database errors itself. It captures grupo
                            // by value for the same reason: the loop variable is gone by then.
                            try {
                                preencheMateriais(grupo);
                            } catch (const comum::ErroBanco& erro) {
                                MostraErro(QStringLiteral("Listas"), erro.numero(), erro.descricao());
                            }
                        },
                        [this]() -> comum::BancoDados& { return banco(); });
        }
        combo_[1]->Limpa();
        for (const char* c : {"Líquida", "Fluida", "Plástica", "Plástica Seca", "Seca"})
            combo_[1]->Adiciona(QString::fromUtf8(c));

        e.TextoSQL = QStringLiteral("SELECT DISTINCT Deviro.NomeTraco FROM Deviro ORDER BY  NomeTraco");
        combo_[0]->Limpa();
        // Grouping by name lists a mix once, however many variants it has. Rows without a name are
        // left out.
        comum::FonteCursor nomes;
        nomes.tabela = QStringLiteral("Deviro");
        nomes.colunas = QStringLiteral("NomeTraco");
        nomes.onde = QStringLiteral("NomeTraco IS NOT NULL");
        nomes.grupo = QStringLiteral("NomeTraco");
        nomes.ordem = QStringLiteral("NomeTraco");
        rascunho_ = std::make_unique<comum::Cursor>(b, nomes);
        // The names, read again each time the list opens: a mix another PC saved is offered.
        const auto leNomes = [this](comum::Cursor& c) {
            // Reads all names before clearing the box, so a failed reading keeps the list as it
            // was.
            QStringList lidos;
            if (!c.BOF())
                for (c.MoveFirst(); !c.EOF(); c.MoveNext())
                    lidos << c.texto(QStringLiteral("NomeTraco"));
            combo_[0]->Limpa();
            combo_[0]->Preenche(lidos);
        };
        leNomes(*rascunho_);
        combo_[0]->DefineLeitura(
            [this, leNomes, nomes] {
                try {
                    // Opens a cursor of its own from the copied source instead of using rascunho_,
                    // which may have been replaced or released by the time the list opens.
                    comum::Cursor c(banco(), nomes);
                    leNomes(c);
                } catch (const comum::ErroBanco& erro) {
                    MostraErro(QStringLiteral("Listas"), erro.numero(), erro.descricao());
                }
            },
            [this]() -> comum::BancoDados& { return banco(); });

        Modo(QStringLiteral("Visualizar"));
        pasta_->setCurrentIndex(0);
        // Puts the cursor on the first mix before MostraNumero() shows the position. With an empty
        // table there is nothing to move to.
        if (e.TotalRegistros > 0 && !dadoTraco_->BOF()) dadoTraco_->MoveFirst();
        MostraNumero();
    } catch (const comum::ErroBanco& erro) {
        // Error 94 gets a sound and a message about the data file; every other database error goes
        // to the general error box. Both end the load.
        if (erro.numero() == 94) {
            comum::TocaSom(1);
            comum::MsgBox(QStringLiteral("Existe erro no banco de dados.\rSolicite ajuda do Adm.Sistema."),
                          comum::vb::OKOnly, QStringLiteral("Erro no Arquivo de Dados"));
        } else {
            MostraErro(QStringLiteral("Erro ao Abrir Programa"));
        }
        return false;
    } catch (const std::exception&) {
        MostraErro(QStringLiteral("Erro ao Abrir Programa"));
        return false;
    }
    try {
        // Runs after the database part succeeded, so a failed load creates no dialogs.
        CarregaFormularios();
    } catch (const std::exception&) {
        MostraErro(QStringLiteral("Erro ao Abrir Programa"));
        return false;
    }
    return true;
}

// ---- Activation, keys, mouse, resize, closing -----------------------------------------------

void Traco::changeEvent(QEvent* evento) {
    comum::JanelaPrincipal::changeEvent(evento);
    // The event arrives both when the window gains and when it loses activation, so the second
    // test keeps only the gain. The third ignores activations that come before the program has
    // finished loading.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow() && comum::programa().PrincipalCarregado)
        Ativando();
}

void Traco::showEvent(QShowEvent* evento) {
    comum::JanelaPrincipal::showEvent(evento);
    // Centres the tabs again once the window is shown with its real size.
    posicionaPasta();
}

void Traco::Ativando() {
    // Override cursors are stacked and each restore removes one, so the loop runs until none is
    // left and no wait cursor survives.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    Estado& e = estado();
    // While the sheet is open, RotinaSomenteEste() holds a bookmark and restores the position
    // itself; moving here would interfere with that.
    if (e.FolhaAberta) return;
    // Only the view mode repositions: moving while a mix is entered or edited would drop the edit
    // and let the save write over another row.
    if (comum::programa().Editando()) return;
    if (e.TotalRegistros != 0) {
        e.RegistroAtual = 1;
        Movimento_Click(5);
        Movimento_Click(0);
    }
    e.EstadoTela = QStringLiteral("Normal");
}

void Traco::posicionaPasta() {
    // Centres the tab control in the background. If the background is smaller, the offsets turn
    // negative and the control is cut equally on both sides.
    const int l = (central_->width() - pasta_->width()) / 2;
    const int t = (central_->height() - pasta_->height()) / 2;
    pasta_->move(l, t);
    // The buttons are repositioned after the tab control has moved. They do not exist yet if the
    // first resize comes during construction.
    if (movimento_) movimento_->Reposiciona();
}

void Traco::resizeEvent(QResizeEvent* evento) {
    comum::JanelaPrincipal::resizeEvent(evento);
    // Resize events can arrive before montaPasta() has created the control.
    if (pasta_) posicionaPasta();
}

// Gravando(1) drops the edit, while Gravando(0) saves it, as podeFechar() also relies on. Outside
// the edit state this does nothing.
void Traco::cancelaEdicao() {
    if (estado().EstadoTela == QLatin1String("Edicao")) Gravando(1);
}

void Traco::teclaEsc() {
    // During an edit Esc must not offer to leave the program, so only the normal state goes on.
    // The question has No as its default button, so a stray Enter keeps the window open.
    if (estado().EstadoTela != QLatin1String("Normal")) return;
    estado().Resposta = comum::MsgBox(QStringLiteral("Quer sair do programa?"),
                                      comum::vb::YesNo | comum::vb::DefaultButton2 | comum::vb::Question,
                                      QStringLiteral("Finalizando"));
    if (estado().Resposta == comum::vb::Yes) close();
}

bool Traco::eventFilter(QObject* objeto, QEvent* evento) {
    // Null when the watched object is not a widget; both tests below check for that.
    auto* w = qobject_cast<QWidget*>(objeto);
    // the filter also sees events while the window is built and torn down, without its background
    const bool nossa = w && (w == this || (central_ && (w == central_ || central_->isAncestorOf(w))));
    // Returning true stops the event, so a field's own context menu does not appear in addition to
    // this one. With no focused control the window itself is passed.
    if (nossa && evento->type() == QEvent::ContextMenu) {
        // The background gives the active control; a frame, label or picture gives itself.
        QWidget* controle = (w == this || w == central_) ? QApplication::focusWidget() : w;
        MenuBotao(controle ? controle : this);
        return true;
    }
    // Only widgets without a help text of their own are handled here; the others keep Qt's usual
    // balloon. The help mode is left first, because the event is consumed and the topic opens
    // instead.
    if (w && w->window() == this && evento->type() == QEvent::WhatsThis && w->whatsThis().isEmpty()) {
        QWhatsThis::leaveWhatsThisMode();
        ajudaTopico(ContextoAjuda(w));
        return true;
    }
    return comum::JanelaPrincipal::eventFilter(objeto, evento);
}

bool Traco::podeFechar() {
    // Closing during an entry or edit asks first; Yes saves and closes only when the save went
    // through, No drops the edit.
    if (!comum::programa().Editando()) return true;
    estado().Resposta = comum::MsgBox(QStringLiteral("Grava antes de Encerrar?"),
                                      comum::vb::YesNo | comum::vb::Question | comum::vb::DefaultButton1,
                                      QStringLiteral("Gravar Registro"));
    if (estado().Resposta == comum::vb::Yes) {
        // A save can be refused, and then the program is still in edit mode. Testing Editando()
        // again is how this method learns whether it may close; returning false keeps the window
        // and the typed data.
        Gravando(0);
        if (!comum::programa().Editando()) return true;
        Estado::NumeroModulo() = 0; // the switch waits for another close
        return false;
    }
    // The flag is up only while the edit is being dropped, so that code running inside Gravando(1)
    // can tell a closing window from an ordinary cancel.
    estado().Descartando = true;
    Gravando(1);
    estado().Descartando = false;
    return true;
}

// Releases the four cursors; from here on their accessors throw. The dialogs are only hidden, not
// deleted, and each may be null if it was never made.
void Traco::fechando() {
    estado().Descartando = true;
    dadoTraco_.reset();
    dadoProduto_.reset();
    dadoUnidade_.reset();
    rascunho_.reset();
    for (QWidget* d : std::initializer_list<QWidget*>{formMass_, formCons_, mago_})
        if (d) d->hide();
    estado().Descartando = false;
}

// ---- The sheet of the current mix ---------------------------------------------------------------

void Traco::RotinaSomenteEste() {
    // Shows the sheet of the current mix and then returns to the same record, with FolhaAberta
    // raised for the whole stretch.
    Estado& e = estado();
    if (e.TotalRegistros < 1) {
        comum::MsgBox(QStringLiteral("Não existe nenhum traço cadastrado."), comum::vb::OKOnly | comum::vb::Information,
                      QStringLiteral("Nenhum traço cadastrado"));
        return;
    }
    comum::Cursor& d = DadoTraco();
    // Any earlier mark is dropped first. Without a current row no mark is taken, and the restore
    // below is skipped.
    e.MarcaRegistro.reset();
    if (!d.BOF() && !d.EOF()) e.MarcaRegistro = d.Bookmark();
    e.FolhaAberta = true;
    // One preview for the run: Esc only hides it, so the next showing finds it loaded.
    QPointer<ImpTraco> imp = findChild<ImpTraco*>(QStringLiteral("ImpTraco"), Qt::FindDirectChildrenOnly);
    // Created with this window as parent so that the search above can find it next time; that
    // search looks only at direct children with the object name "ImpTraco".
    if (!imp) imp = new ImpTraco(this);
    imp->exec();
    // Delivers the events left over from closing the preview, including the activation of this
    // window, while FolhaAberta is still true. Ativando() then returns early instead of jumping to
    // another record.
    QApplication::processEvents();
    try {
        // Goes back to the record that was current before the preview. A database error here is
        // ignored, and the window shows whatever position the cursor has.
        if (e.MarcaRegistro) d.setBookmark(*e.MarcaRegistro);
    } catch (const comum::ErroBanco&) {
    }
    MostraNumero();
    // Lowered last; from now on an activation may reposition the cursor again.
    e.FolhaAberta = false;
}

// Lets code without a pointer to the window call the method of the same name. It does nothing when
// no window exists.
void EstadoDeviro() {
    if (Traco* t = Traco::principal()) t->EstadoDeviro();
}

} // namespace tracos
