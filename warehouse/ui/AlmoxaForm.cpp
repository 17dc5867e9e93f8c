// The window's controls, its load, entering and leaving a view, reopening it, the layout and the close.
#include "AlmoxaForm.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Erros.h"
#include "core/Logomarca.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/BotoesMovimento.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/TeclaEnter.h"
#include "ui/Twips.h"
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QTextCursor>
#include <algorithm>

namespace almox {

namespace {

// The layout figures in this file are twips, turned into pixels by EmPixels. This height is used
// twice, for the row of movement buttons and for the room Refazer keeps under the panel, so both
// must go on reading the same constant.
constexpr int AlturaBotao = 288; // twips
constexpr int AlturaCampo = 300;
constexpr int LimiteNome = 50;
constexpr int LimitePatrimonio = 12;
constexpr int LimiteAnotacoes = 255;

// One entry per view, indexed by the view number: the order of Paineis must follow Ferramentas,
// Funcionarios, EmUso, because montaPastas, carrega and Refazer all use that number to reach the
// matching panel.
struct Painel {
    int largura, altura;
    const char* flamula;
    const char* legenda;
};
// Width and height of each view's panel, its frame and the frame's caption.
constexpr Painel Paineis[NumVisoes] = {{6555, 3975, "Flamula00", "Dados do Patrimônio "},
                                       {4995, 1725, "Flamula01", "Dados Funcionário  "},
                                       {6555, 2985, "Flamula02", "Ferramentas em Uso "}};

// Read from the program at each call instead of being kept in the window. The pointer is
// dereferenced unchecked, so the program's database must be set before anything here runs.
comum::BancoDados& banco() {
    return *comum::programa().banco;
}

// A box the program fills and the user never types into ("Onde se encontra", the lent tool's
// number): locked, out of the Tab order, and grey while the rest of its frame is open for editing,
// so nobody tries to type there.
void SoMostra(comum::CaixaEntrada* c) {
    c->DefineTravada(true);
    c->setFocusPolicy(Qt::NoFocus);
    // The line edit inside the box takes focus on its own, so both the box and its editor have to
    // refuse it; with only the outer one set, Tab or a click would still land in the editor.
    QLineEdit* e = c->editor();
    e->setFocusPolicy(Qt::NoFocus);
    QPalette p = e->palette();
    // Only the Active and Inactive groups change. While the frame is disabled, Qt paints with the
    // Disabled group, so in browse mode this box looks like its neighbours and the grey shows only
    // once the frame is enabled.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
        p.setColor(g, QPalette::Base, p.color(g, QPalette::Window));
    e->setPalette(p);
}

void ErroCarga(const comum::ErroBanco& e) {
    comum::MostraErro(QStringLiteral("Erro ao Abrir Programa"), e.descricao(), e.numero());
}

} // namespace

// Builds the controls; the views' data comes later, in carrega. The panels and the buttons take
// centralWidget() as parent, and ligaCampos comes last, when the fields already exist.
AlmoxaForm::AlmoxaForm(QWidget* parent) : comum::JanelaPrincipal(parent) {
    setObjectName(QStringLiteral("AlmoxaForm"));
    setWindowTitle(TituloJanela(-1, false));
    CriaFundo();
    montaComandos();
    montaPastas();
    montaBotoes();
    ligaCampos();
}

// Qt deletes the child widgets in the base class destructor, after this class's own members are
// gone. A field that emitted a signal at that point would run a slot on destroyed members.
AlmoxaForm::~AlmoxaForm() {
    // The fields' signals must not reach a half-destroyed window.
    for (QObject* o : findChildren<QObject*>())
        QObject::disconnect(o, nullptr, this, nullptr);
}

// The cast holds because montaPastas creates texto_[2] with data set to true. Changing that
// argument there makes this cast invalid without any compile error.
comum::CampoData* AlmoxaForm::DataCompra() const {
    return static_cast<comum::CampoData*>(texto_[2]);
}

// Only boxes 3 and 4 of the in-use view are created as date fields; any other index gives null, so
// callers must test the result.
comum::CampoData* AlmoxaForm::DataC(int i) const {
    return i == 3 || i == 4 ? static_cast<comum::CampoData*>(textoC_[static_cast<size_t>(i)]) : nullptr;
}

QPushButton* AlmoxaForm::Movimento(int i) const {
    return botoes_ ? botoes_->Movimento(i) : nullptr;
}

comum::Cursor* AlmoxaForm::Dados(int v) const {
    return estado().dados(v);
}

// ---- Controls -----------------------------------------------------------------------------------

void AlmoxaForm::montaPastas() {
    QWidget* fundo = centralWidget();
    // Labels are kept under their own number, not in creation order: number 10 is the third one
    // created. The object name carries the same number.
    const auto rotulo = [this](QWidget* pai, int i, const char* texto, int esquerda, int topo, int largura) {
        auto* l = new QLabel(QString::fromUtf8(texto), pai);
        l->setObjectName(QStringLiteral("Label1_%1").arg(i));
        l->setGeometry(comum::EmPixels(esquerda, topo, largura, 210));
        label1_.insert(i, l);
        return l;
    };
    // The data flag decides the real class of the box, and DataCompra and DataC rely on it when
    // they cast back.
    const auto caixa = [](QWidget* pai, const QString& nome, int esquerda, int topo, int largura, bool data) {
        comum::CaixaEntrada* c = data ? new comum::CampoData(pai) : new comum::CaixaEntrada(pai);
        c->setObjectName(nome);
        c->setGeometry(comum::EmPixels(esquerda, topo, largura, AlturaCampo));
        return c;
    };

    for (int v = 0; v < NumVisoes; ++v) {
        const Painel& p = Paineis[v];
        auto* pasta = new QFrame(fundo);
        pasta->setObjectName(QStringLiteral("Pasta%1").arg(v));
        pasta->setFrameShape(QFrame::StyledPanel);
        pasta->setFrameShadow(QFrame::Raised);
        pasta->resize(comum::EmPixels(p.largura), comum::EmPixels(p.altura));
        pasta->hide();
        auto* f = new QGroupBox(QString::fromUtf8(p.legenda), pasta);
        f->setObjectName(QString::fromLatin1(p.flamula));
        // The frame leaves 120 twips on each side, 60 above and 90 below. The tools panel of 6555
        // by 3975 thus gets a frame of 6315 by 3825.
        f->setGeometry(comum::EmPixels(120, 60, p.largura - 240, p.altura - 150));
        // Disabling the group box disables every control in it, so a panel starts read-only and
        // editing has to enable the frame.
        f->setEnabled(false);
        pasta_[size_t(v)] = pasta;
        flamula_[size_t(v)] = f;
    }

    // Tools.
    QGroupBox* f0 = flamula_[0];
    rotulo(f0, 0, "Nome Patrimônio", 330, 420, 4095);
    texto_[0] = caixa(f0, QStringLiteral("Texto0"), 330, 660, 4095, false);
    rotulo(f0, 1, "Nº Patrimônio", 4770, 420, 1185);
    texto_[1] = caixa(f0, QStringLiteral("Texto1"), 4770, 660, 1185, false);
    rotulo(f0, 10, "Onde se encontra", 330, 1050, 5715);
    texto_[3] = caixa(f0, QStringLiteral("Texto3"), 330, 1290, 5715, false);
    rotulo(f0, 2, "Data Compra", 330, 1680, 1515);
    texto_[2] = caixa(f0, QStringLiteral("Texto2"), 330, 1920, 1515, true);
    ssFrame1_ = new QGroupBox(QStringLiteral("Estado atual "), f0);
    ssFrame1_->setObjectName(QStringLiteral("SSFrame1"));
    ssFrame1_->setGeometry(comum::EmPixels(2010, 1680, 4035, 585));
    const char* estados[3] = {"Novo", "Usado", "Quebrado"};
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(estados[i]), ssFrame1_);
        o->setObjectName(QStringLiteral("Opcao%1").arg(i));
        // The three buttons start at 180, 1470 and 2760 twips; the last ends at 3990, just inside
        // the 4035 of its frame.
        o->setGeometry(comum::EmPixels(180 + 1290 * i, 270, 1230, 255));
        opcao_[size_t(i)] = o;
    }
    // Radio buttons under one parent exclude each other, so checking one here means a state is
    // selected from the start.
    opcao_[0]->setChecked(true);
    rotulo(f0, 3, "Anotações", 330, 2490, 5745);
    anotacao_ = new QPlainTextEdit(f0);
    anotacao_->setObjectName(QStringLiteral("Anotacao"));
    anotacao_->setGeometry(comum::EmPixels(330, 2730, 5745, 765));
    // A QPlainTextEdit takes Tab as text by default, which would hold the keyboard user inside the
    // notes.
    comum::TabSaiDaCaixa(anotacao_);
    texto_[0]->DefineMaximo(LimiteNome);
    texto_[0]->DefineOrdenada(true);
    texto_[1]->DefineMaximo(LimitePatrimonio);
    texto_[3]->DefineOrdenada(true);
    SoMostra(texto_[3]);
    // QPlainTextEdit has no maximum length of its own, unlike a line edit, so the limit on the
    // notes is imposed from outside.
    comum::LimitaCaracteres(anotacao_, LimiteAnotacoes);

    // Employees.
    rotulo(flamula_[1], 5, "Nome Funcionário", 330, 420, 4095);
    textoF_ = caixa(flamula_[1], QStringLiteral("TextoF"), 330, 660, 4095, false);
    textoF_->DefineMaximo(LimiteNome);
    textoF_->DefineOrdenada(true);

    // Tools in use.
    QGroupBox* f2 = flamula_[2];
    rotulo(f2, 6, "Nome Patrimônio", 330, 420, 4095);
    textoC_[0] = caixa(f2, QStringLiteral("TextoC0"), 330, 660, 4095, false);
    rotulo(f2, 7, "Nº Patrimônio", 4770, 420, 1185);
    textoC_[1] = caixa(f2, QStringLiteral("TextoC1"), 4770, 660, 1185, false);
    rotulo(f2, 4, "Nome Funcionário", 330, 1080, 5655);
    textoC_[2] = caixa(f2, QStringLiteral("TextoC2"), 330, 1320, 5655, false);
    rotulo(f2, 8, "Data Retirada", 330, 1830, 1515);
    textoC_[3] = caixa(f2, QStringLiteral("TextoC3"), 330, 2070, 1515, true);
    rotulo(f2, 9, "Data Entrega", 2010, 1830, 1515);
    textoC_[4] = caixa(f2, QStringLiteral("TextoC4"), 2010, 2070, 1515, true);
    funciona_ = new QCheckBox(QStringLiteral("Patrimônio Funcionando"), f2);
    funciona_->setObjectName(QStringLiteral("Funciona"));
    funciona_->setGeometry(comum::EmPixels(3780, 2055, 2160, 330));
    for (int i : {0, 2}) {
        textoC_[size_t(i)]->DefineOrdenada(true);
        textoC_[size_t(i)]->DefinePermiteDigitar(false);
    }
    SoMostra(textoC_[1]);

    // Read as they open: a tool or an employee another PC registered, deleted, lent or gave back is
    // offered as stored; an unchanged file is not read again.
    const auto leitura = [this](comum::CaixaEntrada* c, const std::function<void()>& le) {
        c->DefineLeitura(
            [le] {
                // The error is shown here so that it does not travel out through the box that
                // asked for the reading. The query runs before PreencheLista clears anything, so
                // after a failed query the box still has its former items.
                try {
                    le();
                } catch (const comum::ErroBanco& e) {
                    comum::MostraErro(QStringLiteral("Listas"), e.descricao(), e.numero());
                }
            },
            [this]() -> comum::BancoDados& { return banco(); });
    };
    leitura(texto_[0], [this] { PreencheLista(texto_[0], ListaFerramentas(banco())); });
    leitura(textoF_, [this] { PreencheLista(textoF_, ListaFuncionarios(banco())); });
    leitura(textoC_[0], [this] { PreencheLista(textoC_[0], ListaEmprestaveis(banco())); });
    leitura(textoC_[2], [this] { PreencheLista(textoC_[2], ListaFuncionarios(banco())); });
}

void AlmoxaForm::montaBotoes() {
    botoes_ = new comum::BotoesMovimento(centralWidget(),
                                         {QStringLiteral("primeiro registro"), QStringLiteral("registro anterior"),
                                          QStringLiteral("letra anterior"), QStringLiteral("próxima letra"),
                                          QStringLiteral("próximo registro"), QStringLiteral("último registro")});
    botoes_->defineAltura(comum::EmPixels(AlturaBotao));
    connect(botoes_, &comum::BotoesMovimento::movimentoClicado, this, &AlmoxaForm::Movimento_Click);
}

// ---- The name lists -----------------------------------------------------------------------------

void AlmoxaForm::AdicionaItem(comum::CaixaEntrada* lista, const QString& texto, const QString& dado) {
    if (!lista) return;
    if (dado.isEmpty()) return lista->Adiciona(texto);
    // A box item can hold only a number, so the text goes into dadosItens_ and the item keeps its
    // position counted from 1. With five texts stored, the next item gets 6. Zero stays free to
    // mean no data.
    dadosItens_.append(dado);
    lista->Adiciona(texto, dadosItens_.size());
}

void AlmoxaForm::PreencheLista(comum::CaixaEntrada* lista, const QList<ItemLista>& itens) {
    if (!lista) return;
    QStringList textos;
    QList<qint64> dados;
    textos.reserve(itens.size());
    dados.reserve(itens.size());
    for (const ItemLista& i : itens) {
        textos << i.texto;
        if (i.dado.isEmpty()) {
            dados << 0;
        } else {
            // Texts are appended and earlier ones left in place, because items in other boxes
            // still refer to them by position. Removing or reordering entries here would make
            // those items point to the wrong text.
            dadosItens_.append(i.dado);
            dados << dadosItens_.size();
        }
    }
    // Both lists are complete before the box is emptied, and textos and dados run in parallel:
    // each item adds exactly one entry to each, with 0 where there is no data.
    lista->Limpa();
    lista->Preenche(textos, dados);
}

// For lists whose names are enough: these items get no entry in dadosItens_.
void AlmoxaForm::PreencheLista(comum::CaixaEntrada* lista, const QStringList& nomes) {
    if (!lista) return;
    lista->Limpa();
    lista->Preenche(nomes);
}

QString AlmoxaForm::DadoItem(const comum::CaixaEntrada* lista, int posicao) const {
    // Positions in a box count from 1; anything outside the list, including 0 for no selection,
    // gives an empty string.
    if (!lista || posicao < 1 || posicao > lista->Quantidade()) return {};
    // Undoes the numbering of AdicionaItem: 6 reads index 5. An item stored with 0 asks for index
    // -1, for which value() returns an empty string instead of failing.
    return dadosItens_.value(int(lista->Dado(posicao)) - 1);
}

// Returns the position of the first match, counted from 1, or 0 when there is none. Case is
// ignored, so "fu-01" finds "FU-01". An empty dado matches the first item that has no data.
int AlmoxaForm::ProcuraDado(const comum::CaixaEntrada* lista, const QString& dado) const {
    if (!lista) return 0;
    for (int i = 1; i <= lista->Quantidade(); ++i) {
        if (DadoItem(lista, i).compare(dado, Qt::CaseInsensitive) == 0) return i;
    }
    return 0;
}

// ---- Load ---------------------------------------------------------------------------------------

bool AlmoxaForm::carrega() {
    comum::Programa& p = comum::programa();
    Estado& e = estado();
    // The state lives outside the window, so values from an earlier window are dropped before
    // anything is read into it.
    e.Reinicia();
    dadosItens_.clear();
    e.CaminhoLogo = comum::CaminhoLogo(p.pastaDados);

    PassoCarga([&] { e.MortoCarregado = LeMorto(banco()); });
    if (e.MortoCarregado) setWindowTitle(TituloJanela(-1, true));
    Estado::Incluindo() = false;
    Estado::Alterando() = false;
    p.NomeUsuario.clear();

    for (int v = 0; v < NumVisoes; ++v) {
        pasta_[size_t(v)]->resize(comum::EmPixels(Paineis[v].largura), comum::EmPixels(Paineis[v].altura));
        pasta_[size_t(v)]->hide();
    }
    menu_->MostraBarra(QStringLiteral("Barra1"), true);
    menu_->MostraBarra(QStringLiteral("Barra2"), false);
    Status()->defineTexto(4, QStringLiteral("Usuário: ") + p.NomeUsuario);

    // The purge comes before the views are opened, so no cursor is opened over lendings that it is
    // about to remove.
    PassoCarga([&] { PurgaEmprestimos(banco(), comum::Hoje()); });
    for (int v = 0; v < NumVisoes; ++v) {
        PassoCarga([&] {
            AbreVisao(banco(), v);
            // The employee list is not filled in this loop; Clicando fills it on entering that
            // view, and the box also reads it when it opens.
            if (v == Ferramentas) PreencheLista(texto_[0], ListaFerramentas(banco()));
        });
    }
    // The in-use view is on screen and its insert is on: a lending can be typed right away, so its
    // tool and employee lists are there from the start.
    PassoCarga([&] { PreencheListas(EmUso); });

    // Set before the calls below that work on the current view; Refazer, for one, does nothing
    // without a valid view number.
    e.PastaAtual = EmUso;
    pasta_[EmUso]->show();
    menu_->Acao(QStringLiteral("ID_Uso"))->setChecked(true);
    menu_->Habilita(QStringLiteral("ID_Modulo10"), false);
    comum::MostraStatus({});
    HabilitaModo(QStringLiteral("Visualizar"));
    if (e.MortoCarregado) {
        // Placed after HabilitaModo so that, with archive months loaded, the ban on changing
        // records has the last word.
        for (const char* id : {"ID_Incluir", "ID_Alterar", "ID_Excluir"})
            menu_->Habilita(QString::fromLatin1(id), false);
    }
    // The result of all the load steps above is asked once, here. On failure the state is closed
    // and the caller gets false, before any record is looked up or numbered.
    if (!CargaIntacta()) {
        e.Fecha();
        return false;
    }
    PassoCarga([&] { AchaAtual(EmUso); });
    Refazer();
    NumerandoRegistro();
    return true;
}

// ---- Views --------------------------------------------------------------------------------------

void AlmoxaForm::PreencheListas(int v) {
    // Errors are left to the caller: carrega runs this inside PassoCarga and Clicando inside its
    // own try. An unknown view number fills nothing.
    switch (v) {
    case Ferramentas:
        PreencheLista(texto_[0], ListaFerramentas(banco()));
        break;
    case Funcionarios:
        PreencheLista(textoF_, ListaFuncionarios(banco()));
        break;
    case EmUso:
        PreencheLista(textoC_[0], ListaEmprestaveis(banco()));
        PreencheLista(textoC_[2], ListaFuncionarios(banco()));
        break;
    default:
        break;
    }
}

// Jeito 1 enters or reopens the view in PastaAtual and any other value leaves it. To change views,
// the caller leaves while PastaAtual still holds the old view, then sets the new one and enters.
void AlmoxaForm::Clicando(int Jeito) {
    Estado& e = estado();
    const int v = e.PastaAtual;
    QWidget* pasta = v >= 0 && v < NumVisoes ? pasta_[size_t(v)] : nullptr;
    if (Jeito != 1) {
        setWindowTitle(TituloJanela(-1, e.MortoCarregado));
        if (pasta) pasta->hide();
        for (const char* id : {"ID_Editar", "ID_Incluir", "ID_Alterar", "ID_Excluir", "ID_Filtrar"})
            menu_->Habilita(QString::fromLatin1(id), false);
        MostraMovimento(false);
        return;
    }
    if (!pasta) return;
    setWindowTitle(TituloJanela(v, e.MortoCarregado));
    // With archive months loaded these commands are simply not switched on, and they stay off from
    // the load or from leaving the last view.
    if (!e.MortoCarregado) {
        for (const char* id : {"ID_Incluir", "ID_Alterar", "ID_Excluir"})
            menu_->Habilita(QString::fromLatin1(id), true);
    }
    menu_->Habilita(QStringLiteral("ID_Editar"), true);
    menu_->Habilita(QStringLiteral("ID_Filtrar"), true);
    // A view already on screen is only being reopened, so its mode is kept and just its data is
    // refreshed. isHidden looks at the panel's own flag, so the test also works while the main
    // window is not yet shown.
    if (pasta->isHidden()) {
        pasta->show();
        HabilitaModo(QStringLiteral("Visualizar"));
    }
    // Resizing moves only the current panel, so one that was hidden in the meantime has to be
    // placed again on entry.
    Refazer();
    MostraMovimento(true);

    Aviso aviso;
    // The cursor must be open before AchaAtual can place it. A failure at any step skips the rest,
    // including the notice, but the panel stays on screen and the record display is still updated
    // below.
    try {
        AbreVisao(banco(), v);
        PreencheListas(v);
        AchaAtual(v);
        if (v == EmUso) aviso = AvisoCadastro(banco());
    } catch (const comum::ErroBanco& erro) {
        ErroCarga(erro);
    }
    NumerandoRegistro();
    // The view opens all the same: the notice only says what a lending needs first.
    if (!aviso.texto.isEmpty()) comum::MsgBox(aviso.texto, comum::vb::Information, aviso.titulo);
}

void AlmoxaForm::OrdenarRegistros() {
    try {
        // The qualified name is needed: the member function has the same name and would hide the
        // free one that does the work.
        almox::OrdenarRegistros(banco());
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Ordenar Nomes"), e.descricao(), e.numero());
    }
}

void AlmoxaForm::VerificaMorto() {
    // This only switches commands off; turning them on again is up to the code that enters a view
    // or a mode.
    for (const QString& id : almox::VerificaMorto())
        menu_->Habilita(id, false);
}

void AlmoxaForm::Refazer() {
    const int v = estado().PastaAtual;
    if (v < 0 || v >= NumVisoes || !centralWidget()) return;
    QWidget* p = pasta_[size_t(v)];
    // The central area lies between the bands and the status bar already.
    const QSize area = centralWidget()->size();
    const int botao = comum::EmPixels(AlturaBotao);
    // Centres the panel together with the button row beneath it. In an area of 800 by 500, a panel
    // of 400 by 260 with buttons of 20 goes to 200, 110. If the area is smaller than the panel,
    // the position stops at 0, so the top left corner stays visible.
    p->move(std::max(0, (area.width() - p->width()) / 2), std::max(0, (area.height() - p->height() - botao) / 2));
    // The buttons are placed from the panel's position, so this must follow the move.
    if (botoes_) botoes_->Posiciona(p);
}

void AlmoxaForm::resizeEvent(QResizeEvent* evento) {
    comum::JanelaPrincipal::resizeEvent(evento);
    Refazer();
}

// ---- Close --------------------------------------------------------------------------------------

bool AlmoxaForm::podeFechar() {
    return SaiEditando();
}

void AlmoxaForm::fechando() {
    // The dialogs, the about box and a preview go with the main window.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Hidden windows are passed over, and so is any window that contains this one, since
        // closing it would take this form along in the middle of its own close.
        if (w != this && w->isVisible() && !w->isAncestorOf(this)) w->close();
    }
    // Closed last, so the windows closed above still find the state open while they go.
    estado().Fecha();
}

} // namespace almox
