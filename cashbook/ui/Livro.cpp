// The cash book's controls, its load, activation, layout, keys, list events and closing.
#include "Livro.h"
#include "ProcLivro.h"
#include "core/BancoDados.h"
#include "core/Caminhos.h"
#include "core/Cursor.h"
#include "core/Logomarca.h"
#include "core/PastasPrograma.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/BotoesMovimento.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoNumero.h"
#include "ui/DataPeriodo.h"
#include "ui/ListaLinhas.h"
#include "ui/TeclaEnter.h"
#include "ui/Twips.h"
#include <QApplication>
#include <QContextMenuEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QWhatsThis>
#include <algorithm>
#include <functional>

namespace caixa {

namespace {

// The design sizes, in twips: the list is 9705 wide, the panel keeps a margin around it; the bold
// balance takes a line of its own under the day's balances, so a nine-digit amount fits.
constexpr int LarguraPasta = 9945;
constexpr int AlturaPasta = 5550;
constexpr int LarguraLista = 9705;
constexpr int AlturaBotao = 288;

using comum::Rotulo;
template <typename T, typename... Args> T* Caixa(Args&&... args) {
    return comum::Campo<T>(std::forward<Args>(args)...);
}

} // namespace

Livro::Livro(QWidget* parent) : comum::JanelaPrincipal(parent) {
    setObjectName(QStringLiteral("Livro"));
    setWindowTitle(QStringLiteral("Livro Caixa"));
    CriaFundo();
    // The boxes select their whole text on entry only while an entry is inserted or altered.
    comum::DefineSelecaoEmTodoEstado(false);
    comum::DefineClassesSelecao({comum::ClasseCampo::AeEntryBox, comum::ClasseCampo::TDBNumber});
    montaComandos();
    montaPasta();
    montaMovimento();
    ligaCampos();
}

Livro::~Livro() {
    // Destroying the controls still moves the focus out of a box: no handler of this window may
    // run on a window already half gone.
    for (QObject* o : findChildren<QObject*>())
        QObject::disconnect(o, nullptr, this, nullptr);
}

comum::BancoDados& Livro::banco() const {
    return *comum::programa().banco;
}

QPushButton* Livro::Movimento(int i) const {
    return botoes_ ? botoes_->Movimento(i) : nullptr;
}
QPushButton* Livro::MoveFiltro(int i) const {
    return botoes_ ? botoes_->MoveFiltro(i) : nullptr;
}
bool Livro::NavegacaoVisivel() const {
    return botoes_ && botoes_->MovimentoVisivel();
}
bool Livro::FiltroVisivel() const {
    return botoes_ && botoes_->FiltroVisivel();
}
ProcLivro* Livro::Procura() {
    if (!procura_) procura_ = new ProcLivro(this);
    return procura_;
}

// ---- Controls -----------------------------------------------------------------------------------

// Label1: 0 "Categoria", 1 "Valor Lançamento", 2 "Data", 3 "Histórico", 4 and 5 the day's balances.
void Livro::montaPasta() {
    pasta_ = new QFrame(centralWidget());
    pasta_->setObjectName(QStringLiteral("Pasta"));
    pasta_->setFrameShape(QFrame::StyledPanel);
    pasta_->setFrameShadow(QFrame::Raised);
    pasta_->resize(comum::EmPixels(LarguraPasta), comum::EmPixels(AlturaPasta));

    lista_ = new comum::ListaLinhas(pasta_);
    lista_->setObjectName(QStringLiteral("Lista"));
    lista_->setGeometry(comum::EmPixels(120, 120, LarguraLista, 2880));

    frameLivro_ = new QGroupBox(QStringLiteral("Dados do Lançamento"), pasta_);
    frameLivro_->setObjectName(QStringLiteral("FrameLivro"));
    frameLivro_->setGeometry(comum::EmPixels(120, 3090, LarguraLista, 1530));
    QGroupBox* f = frameLivro_;

    const QStringList tipos = {QStringLiteral("Entrada"), QStringLiteral("Saída")};
    for (int i = 0; i < 2; ++i) {
        auto* t = new QRadioButton(tipos[i], f);
        t->setObjectName(QStringLiteral("TipoOperacao%1").arg(i));
        t->setGeometry(comum::EmPixels(240, 450 + 390 * i, 1140, 300));
        tipo_[static_cast<size_t>(i)] = t;
    }
    tipo_[0]->setChecked(true);

    label1_[2] = Rotulo(f, QStringLiteral("Data"), 1500, 270, 1500);
    textoC_[0] = Caixa<comum::CampoData>(f, QStringLiteral("TextoC0"), 1500, 480, 1500);

    label1_[0] = Rotulo(f, QStringLiteral("Categoria"), 3120, 270, 3000);
    textoC_[1] = Caixa<comum::CaixaEntrada>(f, QStringLiteral("TextoC1"), 3120, 480, 3060);
    textoC_[2] = Caixa<comum::CaixaEntrada>(f, QStringLiteral("TextoC2"), 6300, 480, 3285);
    for (int i = 1; i <= 2; ++i) {
        comum::CaixaEntrada* c = textoC_[static_cast<size_t>(i)];
        c->DefineEstilo(comum::CaixaEntrada::Lista);
        c->DefinePermiteDigitar(false);
    }

    label1_[3] = Rotulo(f, QStringLiteral("Histórico"), 1500, 870, 1500);
    textoC_[3] = Caixa<comum::CaixaEntrada>(f, QStringLiteral("TextoC3"), 1500, 1080, 5940);
    textoC_[3]->DefineMaximo(TamanhoHistorico);

    label1_[1] = Rotulo(f, QStringLiteral("Valor Lançamento"), 7560, 870, 2025);
    valor_ = Caixa<comum::CampoNumero>(f, QStringLiteral("Valor"), 7560, 1080, 2025);
    valor_->DefineFormato(QStringLiteral("###,###,##0.00;;;0"));
    valor_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    for (int i = 0; i < 4; ++i) {
        label1_[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        // A right click reaches the window's handler, which opens the pop-up for the frame.
        textoC_[static_cast<size_t>(i)]->editor()->setContextMenuPolicy(Qt::NoContextMenu);
    }
    valor_->setContextMenuPolicy(Qt::NoContextMenu);
    label1_[2]->setBuddy(textoC_[0]->editor());
    label1_[0]->setBuddy(textoC_[1]->editor());
    label1_[3]->setBuddy(textoC_[3]->editor());
    label1_[1]->setBuddy(valor_);

    // The day's balances sit outside the frame: they stay readable while it is disabled.
    label1_[4] =
        Rotulo(pasta_, QStringLiteral("Saldo Início do dia"), 120, 4785, 1560, Qt::AlignRight | Qt::AlignVCenter);
    valorInicial_ = Caixa<comum::CampoNumero>(pasta_, QStringLiteral("ValorInicial"), 1740, 4740, 1620);
    label1_[5] =
        Rotulo(pasta_, QStringLiteral("Saldo Final do dia"), 3480, 4785, 1500, Qt::AlignRight | Qt::AlignVCenter);
    valorFinal_ = Caixa<comum::CampoNumero>(pasta_, QStringLiteral("ValorFinal"), 5040, 4740, 1620);
    for (int i = 4; i <= 5; ++i)
        label1_[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
    for (comum::CampoNumero* v : {valorInicial_, valorFinal_}) {
        v->DefineFormato(QStringLiteral("###,###,##0.00;;;0"));
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        v->setReadOnly(true);
        v->setFocusPolicy(Qt::NoFocus);
        v->setContextMenuPolicy(Qt::NoContextMenu);
    }

    auto* saldo = new QLabel(QStringLiteral("Saldo Atual"), pasta_);
    saldo->setObjectName(QStringLiteral("ValorSaldo0"));
    saldo->setGeometry(comum::EmPixels(120, 5070, LarguraLista, 360));
    saldo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont negrito = saldo->font();
    negrito.setBold(true);
    negrito.setPointSize(negrito.pointSize() + 2);
    saldo->setFont(negrito);
    valorSaldo_[0] = saldo;

    connect(lista_, &comum::ListaLinhas::escolheu, this, &Livro::Lista_Escolhida);
    connect(lista_, &comum::ListaLinhas::duploClique, this, [this](int) { Lista_DuploClique(); });
    connect(lista_, &comum::ListaLinhas::teclaPressionada, this, &Livro::Lista_Enter);
    // The frame is only for an entry being inserted or altered.
    frameLivro_->setEnabled(false);
}

// ---- Load ---------------------------------------------------------------------------------------

bool Livro::carrega() {
    comum::Programa& p = comum::programa();
    const auto passo = [this](const std::function<void()>& f) { PassoCarga(f); };

    const QString logo = comum::CaminhoLogo(p.pastaDados);
    if (!logo.isEmpty()) CaminhoLogo = logo;
    CaminhoModelo = comum::NosDados(QStringLiteral("Dados\\Arquivo Morto\\Modelo.mdb"));
    CaminhoDados = comum::PastaComBarra(comum::NosDados(QStringLiteral("Dados")));
    CaminhoMorto = comum::PastaComBarra(comum::NosDados(QStringLiteral("Dados\\Arquivo Morto")));
    menu_->Habilita(QStringLiteral("ID_Modulo9"), false);

    Visao = QStringLiteral("ID_Todos");
    MortoCarregado = false;
    SaldoInicial = {};
    // The company record, kept open for the period picker's preferences.
    passo([&] {
        p.empresa = std::make_unique<comum::Cursor>(comum::Cursor::Tabela(banco(), QStringLiteral("DadosEmpresa")));
        if (p.empresa->RecordCount() > 0) {
            p.empresa->MoveFirst();
            MortoCarregado = p.empresa->logico(QStringLiteral("Morto"));
        }
    });
    passo([&] { SaldoInicial = LeSaldoInicial(banco()); });
    setWindowTitle(QStringLiteral("Livro Caixa") +
                   (MortoCarregado ? QStringLiteral("   [Arq. Mortos Carregados]") : QString()));

    pasta_->resize(comum::EmPixels(LarguraPasta), comum::EmPixels(AlturaPasta));
    pasta_->show();
    if (botoes_) botoes_->defineAltura(comum::EmPixels(AlturaBotao));
    Status()->defineTexto(4, QStringLiteral("Usuário: ") + p.NomeUsuario);

    EstaCancelando = false;
    EntradaPadrao = true;
    LinhaClicada = -1;
    TotalFiltro = -1;
    PosicaoFiltro = 0;
    DiaExibido = {};
    passo([&] { Tabelando(); });
    HabilitaModo(QStringLiteral("Visualizar"));

    // The last day of the book and its last entry; today on an empty book.
    DiaAtual = comum::Hoje();
    TotalDias = 0;
    PosicaoDia = 0;
    CodigoAtual = 0;
    passo([&] { VaiParaUltimo(); });
    // The day list writes ValorSaldo(0): the running balance of the entry it shows (the day's last,
    // so the day's end balance), or "Saldo " and the balance at the end of today on an empty book.
    passo([&] { NumerandoDiario(); });
    if (!CargaIntacta()) {
        p.empresa.reset();
        // The start-up ends the program in order when the load fails.
        return false;
    }
    comum::MostraStatus({});
    Layout();
    return true;
}

// ---- Activation, layout -------------------------------------------------------------------------

void Livro::Ativando() {
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void Livro::changeEvent(QEvent* evento) {
    comum::JanelaPrincipal::changeEvent(evento);
    if (evento->type() == QEvent::ActivationChange && isActiveWindow() && comum::programa().PrincipalCarregado)
        Ativando();
}

void Livro::Layout() {
    QWidget* centro = centralWidget();
    if (!pasta_ || !centro) return;
    const int w = comum::EmPixels(LarguraPasta), h = comum::EmPixels(AlturaPasta), hb = comum::EmPixels(AlturaBotao);
    // Centred in the area between the bands and the status bar (the central widget is that area),
    // the button row under it counted.
    pasta_->setGeometry(std::max(0, (centro->width() - w) / 2), std::max(0, (centro->height() - h - hb) / 2), w, h);
    if (botoes_) {
        botoes_->defineAltura(hb);
        // Both rows follow the panel; which one shows is left as it is.
        botoes_->Posiciona(pasta_);
    }
}

void Livro::resizeEvent(QResizeEvent* evento) {
    comum::JanelaPrincipal::resizeEvent(evento);
    Layout();
}

// ---- The list -----------------------------------------------------------------------------------

void Livro::Lista_DuploClique() {
    const comum::Programa& p = comum::programa();
    if (MortoCarregado || p.Editando() || Visao != QLatin1String("ID_Todos")) return;
    if (lista_->ListCount() < 1 || lista_->ListIndex() < 0 || !lista_->Selected(lista_->ListIndex())) return;
    Alterando();
}

void Livro::Lista_Enter(int& codigo) {
    if (codigo != 13 || MortoCarregado || !comum::programa().Editando()) return;
    // Swallowed: the entry being typed stays as it is (Gravar and Cancelar are the tools' own).
    codigo = 0;
}

void Livro::Lista_Escolhida(int linha) {
    LinhaClicada = linha;
    if (comum::programa().Editando()) return;
    QApplication::processEvents();
    // The events just run may have started an edit or redrawn the day.
    if (comum::programa().Editando() || linha < 0 || linha >= lista_->ListCount()) return;
    LimpandoCampos();
    MostraLancamento(linha);
}

void Livro::MostraSaldoAtual(std::optional<comum::Moeda> saldo) {
    QLabel* rotulo = ValorSaldo(0);
    if (!rotulo) return;
    if (!saldo) saldo = SaldoAnterior(banco(), VisaoAtual(), SaldoInicial, DiaAtual);
    rotulo->setText(QStringLiteral("Saldo ") + comum::Format(*saldo, QStringLiteral("##,##0.00")));
}

// ---- Keys, pop-ups, closing ---------------------------------------------------------------------

void Livro::cancelaEdicao() {
    Gravando(1);
}

bool Livro::podeFechar() {
    // An entry being typed is not dropped without a word.
    return SaiEditando();
}

void Livro::fechando() {
    QWhatsThis::leaveWhatsThisMode();
    if (procura_) procura_->hide();
    comum::DataPeriodo::descarta();
}

// The pop-up of the control under the pointer: the focused control over the background, the
// frame over the entry boxes, the list over the list.
void Livro::contextMenuEvent(QContextMenuEvent* evento) {
    QWidget* ativo = QApplication::focusWidget();
    MenuBotao(ativo && ativo->window() == this ? ativo : nullptr);
    evento->accept();
}

bool Livro::eventFilter(QObject* objeto, QEvent* evento) {
    auto* w = qobject_cast<QWidget*>(objeto);
    // The right button only opens the pop-up: the row highlighted stays the entry shown, so a
    // delete from the pop-up takes the entry the boxes show.
    if ((evento->type() == QEvent::MouseButtonPress || evento->type() == QEvent::MouseButtonDblClick) && lista_ &&
        objeto == lista_->viewport() && static_cast<QMouseEvent*>(evento)->button() == Qt::RightButton)
        return true;
    if (evento->type() == QEvent::ContextMenu && w && pasta_ && w->window() == this) {
        for (QWidget* c = w; c && c != this; c = c->parentWidget()) {
            if (qobject_cast<QPushButton*>(c)) break; // the button rows ask for their own
            if (c == lista_ || c == frameLivro_) {
                MenuBotao(c);
                return true;
            }
        }
    }
    return comum::JanelaPrincipal::eventFilter(objeto, evento);
}

} // namespace caixa
