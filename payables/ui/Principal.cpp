// The payables window's controls, its load, layout, activation, keys, free-area mouse and closing.
#include "Principal.h"
#include "core/BancoDados.h"
#include "core/ContaBancaria.h"
#include "core/Cursor.h"
#include "core/Erros.h"
#include "core/Logomarca.h"
#include "core/Partes.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include "sales/core/ItensVenda.h"
#include "ui/Abas.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/BotoesMovimento.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoMascara.h"
#include "ui/CampoNumero.h"
#include "ui/Imagens.h"
#include "ui/NovoForne.h"
#include "ui/PainelEntregas.h"
#include "ui/PainelItens.h"
#include "ui/PainelPagtos.h"
#include "ui/TeclaEnter.h"
#include "ui/Tela.h"
#include "ui/Twips.h"
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

namespace pagar {

namespace {

// Twips, like the header's coordinates; EmPixels converts them. The total's field starts at 6880
// and is 1700 wide, so it ends at 8580, and a width of 8800 leaves 220 at the right. A wider
// header row needs this raised too.
constexpr int LarguraPasta = 8800;
constexpr int AlturaPasta = 4900;
// The instalments' panel takes the first tab under the header's two rows.
constexpr int TopoPagtos = 1260;

const QString Titulo = QStringLiteral("Contas a Pagar e Receber");

using comum::Campo;
using comum::Rotulo;

// The load's error table: damaged data (a Null where a name must be) ends the program; a missing
// row is passed over; anything else is reported and the load goes on.
class PassosCarga {
public:
    // Runs one load step. Once a step has found damage, later ones are skipped, so carrega can
    // give a single message at the end. Only ErroBanco is handled here; another exception leaves
    // carrega.
    void operator()(const std::function<void()>& passo) {
        if (danificado) return;
        try {
            passo();
        } catch (const comum::ErroBanco& e) {
            // Damage is only noted here, not shown. 3021 is dropped silently: the step stops where
            // it threw, what it had not yet assigned keeps its earlier value, and the following
            // steps still run.
            if (e.numero() == 94 || e.numero() == 3049)
                danificado = true;
            else if (e.numero() != 3021)
                comum::MostraErro(QStringLiteral("Erro ao Abrir Programa"), e.descricao(), e.numero());
        }
    }
    bool danificado = false;
};

} // namespace

// The order of building matters: tela_ exists before the panels that take it, fundo_ before the
// tabs and pictures that are its children, and posicionaBloco comes last because it moves the
// pictures without testing them for null.
Principal::Principal(QWidget* parent) : comum::JanelaPrincipal(parent) {
    setObjectName(QStringLiteral("Principal"));
    setWindowTitle(Titulo);
    // The database must be open before the window is made; the next line binds Tela to it by
    // dereferencing the pointer.
    if (!comum::programa().banco) throw std::logic_error("Principal: no open database");
    tela_ = std::make_unique<Tela>(*comum::programa().banco);
    tela_->MenuBotao = [this](QWidget* w) { MenuBotao(w); };
    tela_->MostraStatus = [](const QString& texto) { comum::MostraStatus(texto); };
    // This and the total's function read their field when called, not now: data_ and vrTotal_ are
    // null until montaPasta has run, so neither may be called before that.
    tela_->DataDocumento = [this] { return data_->Texto(); };
    tela_->ValorTotal = [this] { return vrTotal_->ValorMoeda(); };

    fundo_ = CriaFundo();
    fundo_->setMouseTracking(true);
    fundo_->installEventFilter(this);
    montaComandos();
    montaPasta();
    montaImagens();
    montaMovimento();
    ligaCampos();
    montaAjuda();
    ligaProcura();
    comum::DefineClassesSelecao({comum::ClasseCampo::TextBox, comum::ClasseCampo::TDBNumber,
                                 comum::ClasseCampo::AeEntryBox, comum::ClasseCampo::TDBMask});
    comum::SelecaoAoFocar::instala(this);
    comum::TeclaEnter::instala(this);
    posicionaBloco();
}

// This body runs while the members are still whole. They are destroyed next, and the child widgets
// only after them, by the QWidget base; a child's signal reaching a slot at that point would use
// dead members.
Principal::~Principal() {
    // The fields go after the window stopped being one: a focus they lose then must not reach it.
    for (QObject* filho : findChildren<QObject*>())
        filho->disconnect(this);
}

comum::BancoDados& Principal::banco() const {
    return tela_->banco;
}

// Indices 1 and 2 give null, because montaCabecalho keeps the number and date fields in numero_
// and data_. An index outside 0 to 5 throws std::out_of_range.
comum::CaixaEntrada* Principal::Texto(int i) const {
    return texto_.at(static_cast<size_t>(i));
}

// Null while the button bar does not exist, so callers test it: posicionaBloco falls back on a
// default height and Ativando tries another control.
QPushButton* Principal::Movimento(int i) const {
    return botoes_ ? botoes_->Movimento(i) : nullptr;
}

QPushButton* Principal::MoveFiltro(int i) const {
    return botoes_ ? botoes_->MoveFiltro(i) : nullptr;
}

// ---- Controls -----------------------------------------------------------------------------------

void Principal::montaPasta() {
    pasta_ = new comum::Abas(fundo_);
    pasta_->setObjectName(QStringLiteral("Pasta"));
    pasta_->resize(comum::EmPixels(LarguraPasta), comum::EmPixels(AlturaPasta));
    // Without tracking, Qt sends mouse moves only while a button is held, and eventFilter would
    // not see the pointer leave a highlighted picture. The tab bar and each page are widgets of
    // their own, so each needs the tracking and the filter.
    pasta_->setMouseTracking(true);
    pasta_->installEventFilter(this);
    pasta_->tabBar()->setMouseTracking(true);
    pasta_->tabBar()->installEventFilter(this);
    const QStringList abas = {QStringLiteral("&Fornecedor e Forma de Pagamento"),
                              QStringLiteral("&Materiais ou Serviços Adquiridos"),
                              QStringLiteral("E&ntrega - Produtos e Serviços")};
    for (int i = 0; i < abas.size(); ++i) {
        auto* aba = new QWidget;
        aba->setObjectName(QStringLiteral("Aba%1").arg(i));
        aba->setMouseTracking(true);
        aba->installEventFilter(this);
        pasta_->addTab(aba, abas[i]);
    }
    montaCabecalho(pasta_->widget(0));

    pagtos_ = new PainelPagtos(*tela_, pasta_->widget(0));
    pagtos_->setObjectName(QStringLiteral("PainelPagtos"));
    itens_ = new PainelItens(*tela_, pasta_->widget(1));
    itens_->setObjectName(QStringLiteral("PainelItens"));
    entregas_ = new PainelEntregas(*tela_, pasta_->widget(2));
    entregas_->setObjectName(QStringLiteral("PainelEntregas"));
    // The instalments fill the first tab under the header; the other two panels their whole tab.
    const QList<QWidget*> paineis = {pagtos_, itens_, entregas_};
    for (int i = 0; i < 3; ++i) {
        auto* l = new QVBoxLayout(pasta_->widget(i));
        // The layout holds only the panel. The header's fields are placed by hand on the same
        // page, and this top margin is what keeps the instalments from covering them.
        l->setContentsMargins(0, i == 0 ? comum::EmPixels(TopoPagtos) : 0, 0, 0);
        l->addWidget(paineis[i]);
    }
    // The two tabs follow each other: the item picked in one is the item shown in the other.
    LigaPaineis(*itens_, *entregas_);
}

void Principal::montaCabecalho(QWidget* a) {
    // Two rows: the party, number, date and total; then the buyer or seller, requisition and notes.
    muda_[0] = Rotulo(a, QStringLiteral("Muda0"), QStringLiteral("Fornecedor"), 120, 90, 3600);
    muda_[1] = Rotulo(a, QStringLiteral("Muda1"), QStringLiteral("N.F. ou Docum."), 3840, 90, 1500);
    rotulos_ << Rotulo(a, QStringLiteral("Label1_0"), QStringLiteral("Data Emissão"), 5460, 90, 1300)
             << Rotulo(a, QStringLiteral("Label1_1"), QStringLiteral("Valor Total"), 6880, 90, 1700);
    muda_[2] = Rotulo(a, QStringLiteral("Muda2"), QStringLiteral("Comprador"), 120, 690, 3600);
    muda_[3] = Rotulo(a, QStringLiteral("Muda3"), QStringLiteral("Nº  Requisição"), 3840, 690, 1500);
    // The notes end where the total above them ends: 5460 + 3120 = 6880 + 1700 = 8580.
    rotulos_ << Rotulo(a, QStringLiteral("Label1_2"), QStringLiteral("Observações"), 5460, 690, 3120);

    texto_[0] = Campo<comum::CaixaEntrada>(a, QStringLiteral("TextoF0"), 120, 300, 3600);
    numero_ = Campo<comum::CampoMascara>(a, QStringLiteral("TextoF1"), 3840, 300, 1500);
    numero_->DefineMaximo(13);
    numero_->setAlignment(Qt::AlignRight);
    data_ = Campo<comum::CampoData>(a, QStringLiteral("TextoF2"), 5460, 300, 1300);
    data_->DefineMaximo(10);
    vrTotal_ = Campo<comum::CampoNumero>(a, QStringLiteral("VrTotal"), 6880, 300, 1700);
    vrTotal_->DefineFormato(QStringLiteral("###,###,##0.00;-###,###,##0.00;0,00;"));
    texto_[4] = Campo<comum::CaixaEntrada>(a, QStringLiteral("TextoF4"), 120, 900, 3600);
    texto_[5] = Campo<comum::CaixaEntrada>(a, QStringLiteral("TextoF5"), 3840, 900, 1500);
    texto_[5]->DefineMaximo(13);
    texto_[5]->editor()->setAlignment(Qt::AlignRight);
    texto_[3] = Campo<comum::CaixaEntrada>(a, QStringLiteral("TextoF3"), 5460, 900, 3120);
    for (int i : {0, 4})
        texto_[static_cast<size_t>(i)]->DefineMaximo(42);
    // The slots follow the TextoF numbers, not the order of creation: number at 1, date at 2,
    // notes at 3. TextoF(i) depends on this order.
    textoF_ = {texto_[0], numero_, data_, texto_[3], texto_[4], texto_[5]};

    // The position in these lists is the person kind used throughout: 0 customer, 1 supplier, 2
    // seller, 3 buyer. partes_, preenchePartes and EncontraPessoa share it, so reordering one
    // means reordering them all.
    const char* nomes[4] = {"ComboCliente", "ComboForne", "ComboVendedor", "ComboComprador"};
    const char* dicas[4] = {"Nome do Cliente", "Nome do Fornecedor", "Nome do Vendedor", "Nome do Comprador"};
    for (int k = 0; k < 4; ++k) {
        // Kinds 0 and 1 lie exactly over texto_[0] (top 300), kinds 2 and 3 over texto_[4] (top
        // 900). They start hidden, since of the controls sharing a place only one should be seen.
        auto* c = Campo<comum::CaixaEntrada>(a, QString::fromLatin1(nomes[k]), 120, k < 2 ? 300 : 900, 3600);
        c->DefineEstilo(comum::CaixaEntrada::Lista);
        c->DefineOrdenada(true);
        c->DefineMaximo(42);
        c->setToolTip(QString::fromUtf8(dicas[k]));
        c->hide();
        partes_[static_cast<size_t>(k)] = c;
        // Read when it opens: a person registered in the people program is offered without a restart.
        c->DefineLeitura(
            [this, k] {
                // The error is caught here because this runs when the box opens, outside the
                // load's PassosCarga; whatever its number, it is shown and the window stays in
                // use.
                try {
                    preenchePartes(k);
                } catch (const comum::ErroBanco& e) {
                    comum::MostraErro(QStringLiteral("Listas"), e.descricao(), e.numero());
                }
            },
            [this]() -> comum::BancoDados& { return banco(); });
    }
    numero_->setToolTip(QStringLiteral("Número do documento"));
    data_->setToolTip(QStringLiteral("Data de emissão do documento"));
    vrTotal_->setToolTip(QStringLiteral("Valor total do documento"));
    texto_[3]->setToolTip(QStringLiteral("Observações"));
    texto_[5]->setToolTip(QStringLiteral("Número da requisição"));
    // The captions offer the pop-up menu for themselves (its "O que é isto?" names them).
    for (QLabel* l : muda_)
        l->installEventFilter(this);
    for (QLabel* l : std::as_const(rotulos_))
        l->installEventFilter(this);
}

void Principal::montaImagens() {
    // Each view has two pictures, one in imagem_ and one in imagim_, both starting hidden.
    // posicionaBloco puts all eight in the same place, so showing one means hiding the others.
    for (int i = 0; i < 4; ++i) {
        imagem_[static_cast<size_t>(i)] = new ImagemVisao(false, i, fundo_);
        imagim_[static_cast<size_t>(i)] = new ImagemVisao(true, i, fundo_);
        for (ImagemVisao* im : {imagem_[static_cast<size_t>(i)], imagim_[static_cast<size_t>(i)]}) {
            im->hide();
            // The pointer is captured by value; a reference to the loop variable would dangle once
            // the loop ends.
            connect(im, &ImagemVisao::passou, this, [this, im] { imagemPassou(im); });
            connect(im, &ImagemVisao::apertou, this, [this, im](Qt::MouseButton b) { imagemApertada(im, b); });
            connect(im, &ImagemVisao::soltou, this, [this, im](Qt::MouseButton b) {
                if (b == Qt::RightButton) MenuBotao(im);
            });
        }
    }
}

// ---- Load ---------------------------------------------------------------------------------------

void Principal::preenchePartes(int tipo) {
    // A person without a name is damaged data: the load cannot offer it.
    const QStringList nomes = NomesDasPartes(banco(), tipo);
    // The names were read before the box is emptied, so a failed read leaves the previous list in
    // place.
    comum::CaixaEntrada* c = partes_[static_cast<size_t>(tipo)];
    c->Limpa();
    c->Preenche(nomes);
    // The quick entry is made on first use; once it exists, its list is refreshed along with this
    // one.
    if (novoForne_) novoForne_->PreencheNomes(tipo, nomes);
}

// Fills the window from the database and gives false when the data is damaged. Each read is a step
// of its own, so an ordinary error in one list leaves the others to be filled.
bool Principal::carrega() {
    comum::Programa& p = comum::programa();
    carregando_ = true;
    PassosCarga passo;
    passo([&] { CaminhoLogo = comum::CaminhoLogo(p.pastaDados); });
    menu_->Habilita(QStringLiteral("ID_Modulo4"), false);
    passo([&] {
        // The company cursor is kept in programa(), not in the window. If opening or positioning
        // it fails, MortoCarregado keeps the value it had and the title stays plain.
        p.empresa = std::make_unique<comum::Cursor>(comum::Cursor::Tabela(banco(), QStringLiteral("DadosEmpresa")));
        p.empresa->MoveFirst();
        tela_->MortoCarregado = p.empresa->logico(QStringLiteral("Morto"));
    });
    if (tela_->MortoCarregado) setWindowTitle(Titulo + QStringLiteral("   [Arq. Mortos Carregados]"));
    defineEdicao(false, false);
    // No picture is highlighted yet: the first pointer over one highlights it.
    BotaoAceso = false;
    // Zero means that no document is remembered for the view yet.
    CodigoPorVisao.fill(0);
    for (int i = 0; i < 4; ++i) {
        imagem_[static_cast<size_t>(i)]->hide();
        imagim_[static_cast<size_t>(i)]->hide();
    }
    imagem_[0]->show();
    menu_->MostraBarra(QStringLiteral("Barra1"), true);
    menu_->MostraBarra(QStringLiteral("Barra2"), false);
    Status()->defineTexto(4, QStringLiteral("Usuário: ") + p.NomeUsuario);
    passo([&] { itens_->DefineUnidades(vendas::NomesDeUnidades(banco())); });
    for (int tipo = 0; tipo < 4; ++tipo)
        passo([&] { preenchePartes(tipo); });
    passo([&] { pagtos_->DefineContas(comum::DescricoesDasContas(banco())); });
    // Lowered before the damage test, so both ways out of the load leave it false.
    carregando_ = false;
    if (passo.danificado) {
        comum::TocaSom(1);
        comum::MsgBox(QStringLiteral("Existe erro no banco de dados.\rSolicite ajuda do Adm.Sistema."),
                      comum::vb::OKOnly, QStringLiteral("Erro no Arquivo de Dados"));
        return false;
    }
    comum::MostraStatus({});
    pasta_->DefineAtual(0);
    HabilitaModo(QStringLiteral("Visualizar"));
    menu_->DefineEstado(QStringLiteral("ID_ContasPagar"), true);
    return true;
}

// ---- Layout and activation ----------------------------------------------------------------------

void Principal::posicionaBloco() {
    // A resize may arrive before the controls exist.
    if (!pasta_ || !fundo_) return;
    const int altoBotoes = Movimento(0) ? Movimento(0)->height() : comum::EmPixels(288);
    // Centred, but never left of the edge: an area 1000 pixels wide with tabs of 600 gives 200,
    // and one narrower than the tabs gives 0.
    const int esquerda = std::max(0, (fundo_->width() - pasta_->width()) / 2);
    // The pictures stand above the tabs; a short window keeps them in sight rather than centring.
    const int topo = std::max(comum::EmPixels(600), (fundo_->height() - pasta_->height() - altoBotoes) / 2);
    pasta_->move(esquerda, topo);
    // The first picture's width places all eight, so they share one left edge and switching views
    // does not shift the picture.
    for (int i = 0; i < 4; ++i)
        for (ImagemVisao* im : {imagem_[static_cast<size_t>(i)], imagim_[static_cast<size_t>(i)]})
            im->move(pasta_->x() + pasta_->width() - imagem_[0]->width(), pasta_->y() - comum::EmPixels(550));
    if (botoes_) {
        if (botoes_->MovimentoVisivel())
            botoes_->AjustandoBarras(pasta_, true);
        else if (botoes_->FiltroVisivel())
            botoes_->MoveFiltroVer(pasta_, true);
        else
            botoes_->Posiciona(pasta_);
    }
}

void Principal::resizeEvent(QResizeEvent* evento) {
    comum::JanelaPrincipal::resizeEvent(evento);
    posicionaBloco();
}

void Principal::Ativando() {
    // Qt keeps override cursors on a stack, so one restore would uncover only the one below; the
    // loop empties it.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    // During an edit the focus stays in the field being typed.
    if (tela_->Editando()) return;
    // isHidden rather than isVisible: it tells whether the control itself was hidden, even if its
    // window is not on screen yet.
    auto usavel = [](QWidget* w) { return w && !w->isHidden() && w->isEnabled(); };
    if (usavel(Movimento(4)))
        Movimento(4)->setFocus();
    else if (usavel(Movimento(1)))
        Movimento(1)->setFocus();
    else if (!texto_[0]->isHidden())
        texto_[0]->setFocus();
}

void Principal::changeEvent(QEvent* evento) {
    comum::JanelaPrincipal::changeEvent(evento);
    // Qt sends this event when activation is lost as well as gained; the second test keeps only
    // the gain.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow()) Ativando();
}

// ---- Free-area mouse ----------------------------------------------------------------------------

bool Principal::eventFilter(QObject* objeto, QEvent* evento) {
    if (auto* rotulo = qobject_cast<QLabel*>(objeto);
        rotulo && evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(evento)->button() == Qt::RightButton &&
        (rotulos_.contains(rotulo) || std::find(muda_.begin(), muda_.end(), rotulo) != muda_.end())) {
        MenuBotao(rotulo);
        return true;
    }
    // The filter is on fundo_ before pasta_ is made, hence the null tests. For an object that is
    // not a widget the cast gives null and indexOf gives -1, so it does not count as free area.
    const bool livre = objeto == fundo_ || objeto == pasta_ || (pasta_ && objeto == pasta_->tabBar()) ||
                       (pasta_ && pasta_->indexOf(qobject_cast<QWidget*>(objeto)) >= 0);
    if (livre) {
        // The move is not consumed: it only puts the highlight out and goes on to the base class.
        if (evento->type() == QEvent::MouseMove && BotaoAceso) LimpaBotao();
        if (evento->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(evento)->button() == Qt::RightButton) {
            // The pop-up's "O que é isto?" names the part clicked, not the field that has the focus.
            MenuBotao(static_cast<QWidget*>(objeto));
            // Consumed, or the release could pass on to the parent widget, which is filtered too,
            // and open the menu a second time.
            return true;
        }
    }
    return comum::JanelaPrincipal::eventFilter(objeto, evento);
}

// ---- Keys and closing ---------------------------------------------------------------------------

void Principal::teclaEsc() {
    // Browsing: Esc closes at once.
    QApplication::processEvents();
    close();
}

void Principal::cancelaEdicao() {
    Gravando(1);
}

// A refusal from SaiEditando returns before the flags are touched, so the edit goes on as it was.
bool Principal::podeFechar() {
    // A document being entered lives only in memory: closing would drop it without a word.
    if (!SaiEditando()) return false;
    tela_->EstaInserindo = false;
    tela_->EstaAlterando = false;
    return true;
}

void Principal::fechando() {
    Registro.clear();
}

// The edit state is held twice, in Tela for this window and its panels and in programa() for the
// shared code. Setting both here keeps them equal; both arguments false means browsing.
void Principal::defineEdicao(bool inserindo, bool alterando) {
    tela_->EstaInserindo = inserindo;
    tela_->EstaAlterando = alterando;
    comum::programa().EstaInserindo = inserindo;
    comum::programa().EstaAlterando = alterando;
}

} // namespace pagar
