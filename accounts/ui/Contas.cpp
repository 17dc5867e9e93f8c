// The chart-of-accounts window's controls, its load, activation, keys, the report-list click and
// closing.
#include "Contas.h"
#include "ArvRelat.h"
#include "ArvoreContas.h"
#include "ProContas.h"
#include "core/AjudaSuporte.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/DefinicoesRelatorio.h"
#include "core/Erros.h"
#include "core/Logomarca.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/BotoesMovimento.h"
#include "ui/CaixaEntrada.h"
#include "ui/TeclaEnter.h"
#include "ui/Twips.h"
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWhatsThis>
#include <algorithm>
#include <functional>

namespace contas {

namespace {

// Twips, turned into pixels by comum::EmPixels where they are used. Pasta and Linhas share one
// size. The constructor and carrega both read these values, so a size changed here reaches both.
constexpr int LarguraPasta = 5415;
constexpr int AlturaPasta = 3165;
constexpr int LarguraRelatos = 4395;
constexpr int AlturaRelatos = 4905;
constexpr int AlturaBotao = 288;
constexpr int MaximoNome = 32;

// The index is the level, the same one that combo_, texto_ and NivelAtual use, so the order cannot
// change alone. NivelAtual 3 is "Conta", handled by texto_[3].
const char* const Niveis[5] = {"Categoria", "Setor", "Grupo", "Conta", "Item"};

// Gives the panel a size but no position; largura and altura are in twips.
QFrame* Painel(QWidget* pai, const QString& nome, int largura, int altura) {
    auto* p = new QFrame(pai);
    p->setObjectName(nome);
    p->setFrameShape(QFrame::StyledPanel);
    p->setFrameShadow(QFrame::Raised);
    p->resize(comum::EmPixels(largura), comum::EmPixels(altura));
    return p;
}

// The title panel at the top of a record panel.
QLabel* Titulo(QWidget* pai, const QString& nome, const QString& texto, int largura) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(nome);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    l->setFont(f);
    // A 120-twip margin on both sides: a 5415-wide panel gets a title 5175 wide, from 120 to 5295.
    l->setGeometry(comum::EmPixels(120, 120, largura - 240, 480));
    return l;
}

} // namespace

// The order matters: ligaCampos wires the boxes that montaPaineis creates, so it comes last.
// Resize and filtered events can arrive while this runs, which is why their handlers test pasta_
// first.
Contas::Contas(QWidget* parent) : comum::JanelaPrincipal(parent) {
    setObjectName(QStringLiteral("Contas"));
    setWindowTitle(QStringLiteral("Duvavoza de Contas"));
    CriaFundo();
    // The level boxes, pickers and the editor's name box select their text on focus while editing.
    comum::DefineClassesSelecao({comum::ClasseCampo::AeEntryBox, comum::ClasseCampo::TextBox});
    montaComandos();
    montaPaineis();
    montaMovimento();
    ligaCampos();
}

// Defined here and not in the header, where comum::Cursor is only declared: destroying the
// unique_ptrs of dados_ needs the complete type.
Contas::~Contas() = default;

// Dereferenced without a test, so the program's database must be open before the first call.
comum::BancoDados& Contas::banco() const {
    return *comum::programa().banco;
}

// Destroys the cursor held before, so a pointer taken earlier from Dados(i) dangles afterwards. An
// empty pointer closes the list. The index is not checked; only 0 and 1 exist.
void Contas::DefineDados(int i, std::unique_ptr<comum::Cursor> lista) {
    dados_[static_cast<size_t>(i)] = std::move(lista);
}

// Null until montaMovimento has created the rows, so callers test the result, as Ativando does.
QPushButton* Contas::Movimento(int i) const {
    return botoes_ ? botoes_->Movimento(i) : nullptr;
}
QPushButton* Contas::MoveFiltro(int i) const {
    return botoes_ ? botoes_->MoveFiltro(i) : nullptr;
}
bool Contas::NavegacaoVisivel() const {
    return botoes_ && botoes_->MovimentoVisivel();
}
bool Contas::FiltroVisivel() const {
    return botoes_ && botoes_->FiltroVisivel();
}

// isHidden() looks at the panel's own flag, while isVisible() would be false for all three as long
// as the window itself is not shown. Pasta is the answer when neither of the others is open.
QFrame* Contas::PainelVisivel() const {
    if (relatos_ && !relatos_->isHidden()) return relatos_;
    if (linhas_ && !linhas_->isHidden()) return linhas_;
    return pasta_;
}

// Built at the first call and owned by the window. Code that only wants to hide the dialog, such
// as fechando, tests the member instead, since calling this would create it.
ProContas* Contas::Procura() {
    if (!procura_) procura_ = new ProContas(this);
    return procura_;
}

ArvRelat* Contas::Editor() {
    if (!editor_) editor_ = new ArvRelat(*this);
    return editor_;
}

// ---- Controls ---------------------------------------------------------------------------------

// Label1(0..4) are the captions of Pasta, Label1(5..9) those of Linhas, each by its level.
void Contas::montaPaineis() {
    QWidget* centro = centralWidget();
    // Builds one level row for either panel; base (0 or 5) shifts only the caption's number, so
    // level 3 of Linhas is Label1_8 beside Texto3. Rows are 460 twips apart: the last one, i = 4,
    // starts at 2620 and ends at 2920, inside the panel's 3165.
    const auto linha = [this](QFrame* painel, int i, int base, const QString& nome) {
        auto* l = new QLabel(QString::fromUtf8(Niveis[i]), painel);
        l->setObjectName(QStringLiteral("Label1_%1").arg(base + i));
        l->setGeometry(comum::EmPixels(240, 780 + 460 * i, 1000, 300));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label1_[base + i] = l;
        auto* c = new comum::CaixaEntrada(painel);
        c->setObjectName(nome + QString::number(i));
        c->setGeometry(comum::EmPixels(1320, 780 + 460 * i, 3840, 300));
        c->DefineMaximo(MaximoNome);
        c->DefineOrdenada(true);
        // The Categorias are only chosen, never typed.
        if (i == 0) c->DefinePermiteDigitar(false);
        // A right click reaches the window's handler, which opens the pop-up of the focused control.
        c->editor()->setContextMenuPolicy(Qt::NoContextMenu);
        // Display only until HabilitaModo opens them.
        c->DefineTravada(true);
        l->setBuddy(c->editor());
        return c;
    };

    pasta_ = Painel(centro, QStringLiteral("Pasta"), LarguraPasta, AlturaPasta);
    rotulo_ = Titulo(pasta_, QStringLiteral("Rotulo"), QStringLiteral("Duvavoza do Plano de Contas"), LarguraPasta);
    for (int i = 0; i < 5; ++i) {
        comum::CaixaEntrada* c = linha(pasta_, i, 0, QStringLiteral("Combo"));
        c->DefineEstilo(comum::CaixaEntrada::Lista);
        // The database is looked up at each reading, not captured now. The written return type is
        // needed: without it the lambda would return by value, not by reference. i is captured by
        // copy because the loop variable is gone when the list opens.
        c->DefineLeitura([this, i] { ReleCombo(i); }, [this]() -> comum::BancoDados& { return banco(); });
        combo_[static_cast<size_t>(i)] = c;
    }

    linhas_ = Painel(centro, QStringLiteral("Linhas"), LarguraPasta, AlturaPasta);
    novoRotulo_ =
        Titulo(linhas_, QStringLiteral("NovoRotulo"), QStringLiteral("Duvavoza do Plano de Contas"), LarguraPasta);
    for (int i = 0; i < 5; ++i) {
        comum::CaixaEntrada* t = linha(linhas_, i, 5, QStringLiteral("Texto"));
        // The Categoria box keeps its list button in every mode.
        if (i == 0) t->DefineEstilo(comum::CaixaEntrada::Lista);
        texto_[static_cast<size_t>(i)] = t;
    }
    linhas_->hide();

    relatos_ = Painel(centro, QStringLiteral("Relatos"), LarguraRelatos, AlturaRelatos);
    escolha_ = new QLabel(QStringLiteral("Relatórios Existentes"), relatos_);
    escolha_->setObjectName(QStringLiteral("Escolha"));
    escolha_->setFrameShape(QFrame::Panel);
    escolha_->setFrameShadow(QFrame::Sunken);
    escolha_->setAlignment(Qt::AlignCenter);
    escolha_->setGeometry(comum::EmPixels(120, 120, LarguraRelatos - 240, 300));
    lista_ = new QListWidget(relatos_);
    lista_->setObjectName(QStringLiteral("Lista"));
    lista_->setGeometry(comum::EmPixels(120, 480, LarguraRelatos - 240, 1140));
    botaoVer_ = new QPushButton(QStringLiteral("Mostra relatório"), relatos_);
    botaoVer_->setObjectName(QStringLiteral("BotaoVer"));
    // Centred: (4395 - 1800) / 2 puts the left edge at 1297 twips.
    botaoVer_->setGeometry(comum::EmPixels((LarguraRelatos - 1800) / 2, 1710, 1800, 360));
    arvore_ = new ArvoreContas(relatos_);
    arvore_->setObjectName(QStringLiteral("Arvore"));
    // Takes the height left under the button: 4905 - 2280 = 2625, so it ends at 4785 with a 120
    // margin below.
    arvore_->setGeometry(comum::EmPixels(120, 2160, LarguraRelatos - 240, AlturaRelatos - 2280));
    relatos_->hide();

    // A choice made by a click, the keys or the program raises the click, as the list box did; a
    // click on the entry already chosen too (its row is noted at the press, see eventFilter).
    connect(lista_, &QListWidget::currentRowChanged, this, [this](int linha) {
        // Row -1 means no current entry, which is no choice.
        if (linha >= 0) ListaClicada();
    });
    connect(lista_, &QListWidget::itemClicked, this, [this] {
        // Keeps one click from counting twice. With row 0 current, a press on row 2 changes the
        // row and is handled above; the noted 0 then differs from 2 and nothing runs here. A
        // second click on row 2 notes 2, matches, and runs ListaClicada.
        if (lista_->property("linhaAoApertar").toInt() == lista_->currentRow()) ListaClicada();
    });
    connect(botaoVer_, &QPushButton::clicked, this, [this] {
        comum::TocaSom(7);
        BotaoVer_Click();
    });
}

// ---- Load -------------------------------------------------------------------------------------

bool Contas::carrega() {
    // Company record and flags come first, then the lists, then the check that the load is intact;
    // only after it are the counter, the mode and the layout set up.
    comum::Programa& p = comum::programa();
    // Damaged data ends the run; any other failure is reported and the load goes on.
    const auto passo = [this](const std::function<void()>& f) { PassoCarga(f); };

    const QString logo = comum::CaminhoLogo(p.pastaDados);
    // With no logo found, the path keeps its earlier value.
    if (!logo.isEmpty()) CaminhoLogo = logo;
    // The company record, kept open for the period picker's preferences.
    MortoCarregado = false;
    // Only the first row is read. An empty table or a failed reading leaves MortoCarregado false,
    // as set just before.
    passo([&] {
        p.empresa = std::make_unique<comum::Cursor>(comum::Cursor::Tabela(banco(), QStringLiteral("DadosEmpresa")));
        if (p.empresa->RecordCount() > 0) {
            p.empresa->MoveFirst();
            MortoCarregado = p.empresa->logico(QStringLiteral("Morto"));
        }
    });
    setWindowTitle(QStringLiteral("Duvavoza de Contas") +
                   (MortoCarregado ? QStringLiteral("   [Arq. Mortos Carregados]") : QString()));
    menu_->Habilita(QStringLiteral("ID_Modulo2"), false);
    // ListaEmUso 0 and NivelAtual 4 go together as the item view. They are set before
    // HabilitaModo, which picks combo_ or texto_ by ListaEmUso.
    ListaEmUso = 0;
    NivelAtual = 4;
    UltimoCodigo = {0, 0, 0, 0};
    Confirmado = false;
    TotalEncontrado = 0;
    PosicaoFiltro = 0;

    pasta_->resize(comum::EmPixels(LarguraPasta), comum::EmPixels(AlturaPasta));
    linhas_->resize(pasta_->size());
    linhas_->hide();
    relatos_->resize(comum::EmPixels(LarguraRelatos), comum::EmPixels(AlturaRelatos));
    relatos_->hide();
    pasta_->show();
    if (botoes_) botoes_->defineAltura(comum::EmPixels(AlturaBotao));
    menu_->MostraBarra(QStringLiteral("Barra1"), true);
    menu_->MostraBarra(QStringLiteral("Barra2"), false);
    Status()->defineTexto(4, QStringLiteral("Usuário: ") + p.NomeUsuario);

    passo([&] {
        lista_->clear();
        for (const RelatorioExistente& r : RelatoriosExistentes(banco())) {
            auto* item = new QListWidgetItem(r.NomeRelatorio, lista_);
            // ListaClicada reads this code back to know which report to show.
            item->setData(Qt::UserRole, r.CodigoRelatorio);
        }
    });
    passo([&] { OrdenarContas(); });
    passo([&] { PreencherCombo(0); });
    // The steps do not stop one another, so the result is judged once, after the last reading. The
    // cursors opened so far, the shared company record included, are released before giving up.
    if (!CargaIntacta()) {
        for (auto& d : dados_)
            d.reset();
        p.empresa.reset();
        // The start-up ends the program in order when the load fails.
        return false;
    }
    comum::MostraStatus({});
    // Positions count from 1: a list with rows but no position starts at its first row, while an
    // empty one stays at 0, meaning none.
    if (TotalRegistros[0] > 0 && RegistroAtual[0] < 1) RegistroAtual[0] = 1;
    passo([&] { ContandoRegistros(); });
    HabilitaModo(QStringLiteral("Visualizar"));
    // Pressed without a click: the list was just built for this view.
    if (QAction* item = menu_->Acao(QStringLiteral("ID_Item"))) item->setChecked(true);
    if (MortoCarregado)
        for (const char* id : {"ID_Incluir", "ID_Alterar", "ID_Excluir"})
            menu_->Habilita(QString::fromLatin1(id), false);
    Refrescando();
    return true;
}

// ---- Activation, layout -----------------------------------------------------------------------

void Contas::Ativando() {
    // Override cursors are stacked and each restore removes one, so the loop runs until none is
    // left.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    // An edit keeps what was typed; the counter is only rewritten while browsing.
    if (comum::programa().Editando()) return;
    // Reported here because this runs inside a Qt event handler, which an exception must not
    // leave.
    try {
        ContandoRegistros();
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Ativando"), e.descricao(), e.numero());
    }
    // The focus goes to the next button, or to the previous one when next is hidden or disabled.
    // If neither can take it, the focus stays where it was.
    QPushButton* proximo = Movimento(4);
    QPushButton* anterior = Movimento(1);
    if (proximo && proximo->isVisible() && proximo->isEnabled())
        proximo->setFocus();
    else if (anterior && anterior->isVisible() && anterior->isEnabled())
        anterior->setFocus();
}

void Contas::changeEvent(QEvent* evento) {
    comum::JanelaPrincipal::changeEvent(evento);
    // ActivationChange also arrives when the window loses activation, hence the isActiveWindow()
    // test. Activations before PrincipalCarregado is set are ignored.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow() && comum::programa().PrincipalCarregado)
        Ativando();
}

void Contas::resizeEvent(QResizeEvent* evento) {
    comum::JanelaPrincipal::resizeEvent(evento);
    // A resize can come before montaPaineis has created the panels.
    if (!pasta_) return;
    // A failing layout must not stop a resize.
    try {
        Refrescando();
    } catch (const comum::ErroBanco&) {
    }
}

// ---- The report list --------------------------------------------------------------------------

void Contas::ListaClicada() {
    const int indice = lista_->currentRow();
    if (indice < 0) return;
    const QListWidgetItem* item = lista_->item(indice);
    // The choice is stored before ArvoreFundo runs. An entry with code 0 is still remembered as
    // chosen, but the tree is not touched.
    IndiceRelatorioEscolhido = indice;
    NomeRelatorioEscolhido = item->text();
    CodigoRelatorioEscolhido = item->data(Qt::UserRole).toLongLong();
    if (CodigoRelatorioEscolhido != 0) ArvoreFundo();
}

// ---- Keys, pop-ups, closing -------------------------------------------------------------------

void Contas::cancelaEdicao() {
    // The same call that ID_Cancelar makes, but without its Editando() test.
    Gravando(1);
}

bool Contas::podeFechar() {
    // An account being typed is not dropped without a word.
    return SaiEditando();
}

void Contas::fechando() {
    // What's This mode belongs to the whole application and would outlast the window.
    QWhatsThis::leaveWhatsThisMode();
    // From here Dados(0) and Dados(1) are null. The dialogs below are only hidden, not destroyed.
    for (auto& d : dados_)
        d.reset();
    if (procura_) procura_->hide();
    if (editor_) editor_->hide();
}

void Contas::contextMenuEvent(QContextMenuEvent* evento) {
    QWidget* ativo = QApplication::focusWidget();
    // The pop-up follows the keyboard focus, not the widget under the pointer. A focused control
    // of another window is passed as null.
    MenuBotao(ativo && ativo->window() == this ? ativo : nullptr);
    evento->accept();
}

bool Contas::eventFilter(QObject* objeto, QEvent* evento) {
    auto* w = qobject_cast<QWidget*>(objeto);
    // Leaves out events of the dialogs and any that come before the panels exist.
    if (w && pasta_ && w->window() == this) {
        switch (evento->type()) {
        case QEvent::MouseButtonPress:
            // A filter runs before the list handles the press, so this is still the old row; the
            // itemClicked handler compares it with the row after the click.
            if (objeto == lista_->viewport()) lista_->setProperty("linhaAoApertar", lista_->currentRow());
            break;
        default:
            break;
        }
    }
    return comum::JanelaPrincipal::eventFilter(objeto, evento);
}

} // namespace contas
