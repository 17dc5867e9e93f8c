// The production window's controls, its load, activation, layout, keys and closing.
#include "FormVedididu.h"
#include "ProcVedididu.h"
#include "core/AjudaSuporte.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Erros.h"
#include "core/ListaProducao.h"
#include "core/Logomarca.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include "ui/Abas.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/BotoesMovimento.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoMascara.h"
#include "ui/CampoNumero.h"
#include "ui/ListaLinhas.h"
#include "ui/TeclaEnter.h"
#include "ui/Twips.h"
#include <QApplication>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QWhatsThis>
#include <algorithm>
#include <functional>

namespace producao {

namespace {

// These measures are in the units EmPixels converts, like the coordinates below. The line list
// ends at 120 + 8580 = 8700 and the lowest frame at 1300 + 3380 = 4680, so both fit in 8925 by
// 5235, with the rest of the height left for the tab bar.
constexpr int LarguraPasta = 8925;
constexpr int AlturaPasta = 5235;
constexpr int AlturaBotao = 288;

using comum::Moldura;
template <typename T, typename... Args> T* Caixa(Args&&... args) {
    return comum::Campo<T>(std::forward<Args>(args)...);
}

// The object name is more than a label for tests: ControleDoMenu recognises a caption by its
// "Label1_" prefix, so changing the pattern here would take the captions out of the right-click
// menu.
QLabel* Rotulo(QWidget* pai, int indice, const QString& texto, int esquerda, int topo, int largura,
               Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter) {
    return comum::Rotulo(pai, QStringLiteral("Label1_%1").arg(indice), texto, esquerda, topo, largura, alinhamento);
}

// The control of the window a right click on w belongs to; null for a button (its own row or
// handler answers) and for what lies outside the tabs.
QWidget* ControleDoMenu(const FormVedididu& f, QWidget* w) {
    // The event arrives at the innermost widget, so the climb goes up through the parents until
    // one of them is known. The nearest match wins: a field inside SSFrame2 is returned before the
    // frame, and a frame before Pasta.
    for (; w && w != &f; w = w->parentWidget()) {
        // Buttons lie inside the tabs, so without this stop the climb would go on from a button
        // and end at its frame or at Pasta.
        if (qobject_cast<QPushButton*>(w)) return nullptr;
        if (w == f.Pasta()->tabBar()) return f.Pasta();
        bool campo = w == f.NumeroRel() || w == f.DataVedididu() || w == f.UnidProd() || w == f.QdeProd() ||
                     w == f.QdeFalta() || w == f.ListaProd() || w == f.SSFrame2() || w == f.Pasta() ||
                     w->objectName().startsWith(QLatin1String("SSFrame1_")) ||
                     w->objectName().startsWith(QLatin1String("Label1_"));
        // Consumo has indices 0 to 11 but Combo and Campo are asked only for 0 and 1; the i < 2
        // test must stay ahead of those two calls.
        for (int i = 0; i < 12 && !campo; ++i)
            campo = w == f.Consumo(i) || (i < 2 && (w == f.Combo(i) || w == f.Campo(i)));
        if (campo) return w;
    }
    return nullptr;
}

} // namespace

FormVedididu::FormVedididu(QWidget* parent) : comum::JanelaPrincipal(parent) {
    setObjectName(QStringLiteral("FormVedididu"));
    setWindowTitle(QStringLiteral("Relatórios de Produção"));
    CriaFundo();
    // A field's whole text is selected on entry while a report is inserted or altered.
    comum::DefineSelecaoEmTodoEstado(false);
    comum::DefineClassesSelecao({comum::ClasseCampo::TextBox, comum::ClasseCampo::AeEntryBox,
                                 comum::ClasseCampo::TDBMask, comum::ClasseCampo::TDBNumber});
    montaComandos();
    montaPasta();
    montaMovimento();
    ligaItens();
}

FormVedididu::~FormVedididu() {
    // Closing and destroying the controls still moves the focus out of a field: neither the line
    // entry's event filter nor any handler of this window (the number check, the duplicate check)
    // may run on a window already half gone.
    delete estadoItens_;
    // findChildren goes down through every level, so the editors within the boxes are covered too.
    // The null signal and slot match everything, but only connections that end in this window are
    // cut. This has to happen in the destructor's body, while the children still exist; QWidget
    // destroys them afterwards.
    for (QObject* o : findChildren<QObject*>())
        QObject::disconnect(o, nullptr, this, nullptr);
}

// The database is looked up at each call and not kept by the window. It is dereferenced untested,
// so the program's banco must be set before anything here reads data.
comum::BancoDados& FormVedididu::banco() const {
    return *comum::programa().banco;
}

// ---- Controls -----------------------------------------------------------------------------------

void FormVedididu::montaPasta() {
    pasta_ = new comum::Abas(centralWidget());
    pasta_->setObjectName(QStringLiteral("Pasta"));
    pasta_->resize(comum::EmPixels(LarguraPasta), comum::EmPixels(AlturaPasta));
    for (const QString& titulo : {QStringLiteral("Relatório da Produção"), QStringLiteral("Consumo e Produtividade")}) {
        // count() is read before addTab, so it is the index the new tab will get: the first is
        // named Aba0 with topic 1001, the second Aba1 with topic 1002. Moving addTab up would
        // shift both.
        auto* aba = new QWidget;
        aba->setObjectName(QStringLiteral("Aba%1").arg(pasta_->count()));
        // F1 and what's-this over a field without a topic of its own open its tab's topic.
        DefineContextoAjuda(aba, 1001 + pasta_->count());
        pasta_->addTab(aba, titulo);
    }
    DefineContextoAjuda(pasta_->tabBar(), 1001);
    // One counter runs through both tabs, so a caption's number depends on the order of the calls.
    // Tab 0 takes 0 to 8 and tab 1 takes 9 to 33, which means label1_ needs room for 34. A caption
    // added in the middle renumbers the object names and slots of all that follow.
    int n = 0; // Label1 indices, in the order the captions are laid
    const auto rotulo = [&](QWidget* pai, const QString& texto, int x, int y, int largura,
                            Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter) {
        QLabel* l = Rotulo(pai, n, texto, x, y, largura, alinhamento);
        label1_[n++] = l;
        return l;
    };

    // Tab 0: the report's number and date, its lines and the entry of one line.
    QWidget* a = pasta_->widget(0);
    rotulo(a, QStringLiteral("Número do Relatório de Produção"), 120, 120, 2900);
    numeroRel_ = Caixa<comum::CampoMascara>(a, QStringLiteral("NumeroRel"), 120, 330, 1300,
                                            QStringLiteral("Número do Relatório de Produção"));
    // The hyphen is for display: the stored number has none, so MAA0001 appears as MAA-0001, which
    // is what NumeroRelatorioMostrado gives.
    numeroRel_->DefineMascara(QStringLiteral("MAA-####"));
    rotulo(a, QStringLiteral("Data de Produção"), 3200, 120, 1600);
    dataVedididu_ =
        Caixa<comum::CampoData>(a, QStringLiteral("DataVedididu"), 3200, 330, 1500, QStringLiteral("Data de Produção"));

    listaProd_ = new comum::ListaLinhas(a);
    listaProd_->setObjectName(QStringLiteral("ListaProd"));
    listaProd_->setGeometry(comum::EmPixels(120, 780, 8580, 2000));
    // The nine columns follow the tab-separated fields of LinhaDoItem, in its order. The four
    // untitled ones match the product code, sale code, order number and position; the line
    // "FAA-0004, Viga, unid, 2, 0" goes on with 102, 0, 4, 2. A column moved or inserted here must
    // be moved there as well.
    listaProd_->DefineColunas({
        {QStringLiteral("Ordem"), 75},
        {QStringLiteral("Produto"), 245},
        {QStringLiteral("Unidade"), 75},
        {QStringLiteral("Qde. Produzida"), 85, Qt::AlignRight},
        {QStringLiteral("Qde. Falta"), 70, Qt::AlignRight},
        {QString(), 0, Qt::AlignLeft, {}, true},
        {QString(), 0, Qt::AlignLeft, {}, true},
        {QString(), 0, Qt::AlignLeft, {}, true},
        {QString(), 0, Qt::AlignLeft, {}, true},
    });
    // The rows are shown on the button face while they are only read.
    listaProd_->setStyleSheet(QStringLiteral("QTableView { background: palette(button); }"));

    rotulo(a, QStringLiteral("ordem fabric."), 120, 2900, 1200);
    combo_[0] =
        Caixa<comum::CaixaEntrada>(a, QStringLiteral("Combo0"), 120, 3110, 1200, QStringLiteral("Produto ou Serviço"));
    // Eight characters hold an order number as shown, hyphen included, such as FAA-0001.
    combo_[0]->DefineMaximo(8);
    rotulo(a, QStringLiteral("produto ou serviço"), 1400, 2900, 3300);
    combo_[1] =
        Caixa<comum::CaixaEntrada>(a, QStringLiteral("Combo1"), 1400, 3110, 3300, QStringLiteral("Produto ou Serviço"));
    combo_[1]->DefineMaximo(40);
    // Read when it opens: an order issued by the sales program is offered without a restart.
    combo_[0]->DefineLeitura(
        [this] {
            try {
                LeOrdens();
            } catch (const comum::ErroBanco& e) {
                // The failure is reported here and the exception goes no further, so a read that
                // fails while the list opens does not throw into the control's own code.
                comum::MostraErro(QStringLiteral("PreenchendoOF"), e.descricao(), e.numero());
            }
        },
        [this]() -> comum::BancoDados& { return banco(); });
    for (comum::CaixaEntrada* c : combo_) {
        c->DefineEstilo(comum::CaixaEntrada::Lista);
        c->DefinePermiteDigitar(false);
        c->DefineOrdenada(true);
    }
    rotulo(a, QStringLiteral("unidade"), 4800, 2900, 1000);
    unidProd_ = Caixa<comum::CaixaEntrada>(a, QStringLiteral("UnidProd"), 4800, 3110, 1000,
                                           QStringLiteral("Unidade utilizada"));
    unidProd_->DefineMaximo(50);
    unidProd_->DefinePermiteDigitar(false);
    rotulo(a, QStringLiteral("qde. produzida"), 5900, 2900, 1350);
    qdeProd_ = Caixa<comum::CampoNumero>(a, QStringLiteral("QdeProd"), 5900, 3110, 1350,
                                         QStringLiteral("Quantidade do Produto/Serviço"));
    rotulo(a, QStringLiteral("qde. que falta"), 7350, 2900, 1350);
    qdeFalta_ = Caixa<comum::CampoNumero>(a, QStringLiteral("QdeFalta"), 7350, 3110, 1350,
                                          QStringLiteral("Quantidade que falta ser produzido"));
    for (comum::CampoNumero* q : {qdeProd_, qdeFalta_})
        q->DefineFormato(QStringLiteral("##########.#####;"));

    rotulo(a, QStringLiteral("cliente:"), 120, 3590, 700);
    campo_[0] = Caixa<comum::CaixaEntrada>(a, QStringLiteral("Campo0"), 820, 3545, 4600);
    rotulo(a, QStringLiteral("pedido:"), 5600, 3590, 700);
    campo_[1] = Caixa<comum::CaixaEntrada>(a, QStringLiteral("Campo1"), 6300, 3545, 1300);
    // Filled from the chosen order only.
    for (comum::CaixaEntrada* c : campo_)
        c->DefineTravada(true);

    const QStringList botoes = {QStringLiteral("Novo Item"), QStringLiteral("Alterar Item"),
                                QStringLiteral("Excluir Item")};
    const QStringList dicas = {QStringLiteral("Inserir lançamento"), QStringLiteral("Alterar lançamento selecionado"),
                               QStringLiteral("Excluir lançamento(s) selecionado(s)")};
    // The captions, tips and botaoProd_ share the index i. The buttons start at 4000, 5580 and
    // 7160, 80 apart, and the last ends at 8660, just inside the right edge of the list above.
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(botoes[i], a);
        b->setObjectName(QStringLiteral("BotaoProd%1").arg(i));
        b->setGeometry(comum::EmPixels(4000 + 1580 * i, 4080, 1500, 345));
        b->setToolTip(dicas[i]);
        botaoProd_[static_cast<size_t>(i)] = b;
    }

    // Tab 1: the men and inputs typed from the sheet, and what the lines predict.
    a = pasta_->widget(1);
    ssFrame1_[0] =
        Moldura(a, QStringLiteral("SSFrame1_0"), QStringLiteral("Número de Homens na Produção "), 120, 120, 4200, 1050);
    ssFrame1_[1] =
        Moldura(a, QStringLiteral("SSFrame1_1"), QStringLiteral("Consumo de Insumos"), 4500, 120, 4200, 1050);
    // Every box of this tab is made here, so that consumo_ and the object name carry the same
    // index: 0 to 3 are typed, 4 to 11 are the locked results. The box is returned so the caller
    // can set its limit or lock it.
    const auto consumo = [this](QWidget* pai, int i, int x, int y, int largura) {
        auto* c = Caixa<comum::CaixaEntrada>(pai, QStringLiteral("Consumo%1").arg(i), x, y, largura);
        c->editor()->setAlignment(Qt::AlignRight);
        consumo_[static_cast<size_t>(i)] = c;
        return c;
    };
    const QStringList tipos = {QStringLiteral("Concreto"), QStringLiteral("Armadura"), QStringLiteral("Cimento"),
                               QStringLiteral("Aço")};
    // i / 2 picks the frame and i % 2 the column within it: Aço, i = 3, goes to the inputs frame
    // at x = 200 + 2000 = 2200, counted from that frame. The first two are numbers of men and so
    // get no "kg" beside them.
    for (int i = 0; i < 4; ++i) {
        QGroupBox* g = ssFrame1_[i / 2];
        const int x = 200 + (i % 2) * 2000;
        rotulo(g, tipos[i], x, 330, 1200);
        consumo(g, i, x, 570, 1200)->DefineMaximo(10);
        if (i >= 2) rotulo(g, QStringLiteral("kg"), x + 1260, 615, 500);
    }
    consumo_[0]->setToolTip(QStringLiteral("Homens trabalhando no concreto"));
    consumo_[1]->setToolTip(QStringLiteral("Homens trabalhando na armadura"));
    consumo_[2]->setToolTip(QStringLiteral("Cimento consumido (kg)"));
    consumo_[3]->setToolTip(QStringLiteral("Aço consumido (kg)"));

    ssFrame2_ = Moldura(a, QStringLiteral("SSFrame2"), QStringLiteral("Concreto - consumo previsto e relação"), 120,
                        1300, 8580, 3380);
    // One row for each result: index in consumo_, caption, unit, position and caption width. The
    // texts are plain char literals with accents, hence the fromUtf8 calls below.
    struct Calculado {
        int indice;
        const char* rotulo;
        const char* unidade;
        int x, y, larguraRotulo;
    };
    const Calculado calculados[] = {
        {4, "Consumo previsto de cimento", "kg", 200, 360, 3000},
        {5, "Consumo previsto de aço", "kg", 200, 760, 3000},
        {6, "Consumo previsto de concreto", "m3", 200, 1160, 3000},
        {7, "Relação Vol. de concreto/homem", "m3/homem - dia", 200, 1760, 3000},
        {8, "Relação Peso Armadura/homem", "kg/homem - dia", 200, 2160, 3000},
        {9, "Rel. Vol. de concreto armado/homem", "m3/homem - dia", 200, 2560, 3000},
        {10, "Desvio", "%", 5400, 360, 800},
        {11, "Desvio", "%", 5400, 760, 800},
    };
    for (const Calculado& c : calculados) {
        rotulo(ssFrame2_, QString::fromUtf8(c.rotulo), c.x, c.y + 45, c.larguraRotulo);
        // The box starts 50 after the caption's width, so x and larguraRotulo together place it:
        // row 4 gives 200 + 3000 + 50 = 3250, and row 10 gives 5400 + 800 + 50 = 6250.
        const int campo = c.x + c.larguraRotulo + 50;
        consumo(ssFrame2_, c.indice, campo, c.y, 1300)->DefineTravada(true);
        const QString unidade = QString::fromUtf8(c.unidade);
        // Short units get a narrow caption because the Desvio column shares the first two rows.
        // "kg" starts at 3250 + 1360 = 4610 and ends at 5010; at a width of 1300 it would reach
        // 5910 and cover the Desvio caption at 5400.
        rotulo(ssFrame2_, unidade, campo + 1360, c.y + 45, unidade.size() > 2 ? 1300 : 400);
    }
    // Fields the user never types into take the focus from a click only: Tab goes from one field
    // to type to the next.
    for (comum::CaixaEntrada* c : {unidProd_, campo_[0], campo_[1], consumo_[4], consumo_[5], consumo_[6], consumo_[7],
                                   consumo_[8], consumo_[9], consumo_[10], consumo_[11]})
        c->editor()->setFocusPolicy(Qt::ClickFocus);
    consumo_[10]->setToolTip(QStringLiteral("Desvio do consumo de cimento"));
    consumo_[11]->setToolTip(QStringLiteral("Desvio do consumo de aço"));
    rotulo(ssFrame2_, QStringLiteral("Desvio do consumo em relação ao cons. previsto"), 200, 3000, 3900);
    QLabel* maior = rotulo(ssFrame2_, QStringLiteral("Vermelho - Cons. Maior"), 4300, 3000, 2000);
    maior->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    QLabel* menor = rotulo(ssFrame2_, QStringLiteral("Azul - Consumo Menor"), 6400, 3000, 2000);
    menor->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
}

// This and the next three answer null or false until the button row exists, so callers test the
// pointer, as Ativando does, before using it.
QPushButton* FormVedididu::Movimento(int i) const {
    return botoes_ ? botoes_->Movimento(i) : nullptr;
}
QPushButton* FormVedididu::MoveFiltro(int i) const {
    return botoes_ ? botoes_->MoveFiltro(i) : nullptr;
}
bool FormVedididu::NavegacaoVisivel() const {
    return botoes_ && botoes_->MovimentoVisivel();
}
bool FormVedididu::FiltroVisivel() const {
    return botoes_ && botoes_->FiltroVisivel();
}
ProcVedididu* FormVedididu::Procura() {
    // The search window is created at its first use and belongs to this window, which destroys it.
    // fechando tests procura_ directly, so that closing does not create one merely to hide it.
    if (!procura_) procura_ = new ProcVedididu(this);
    return procura_;
}

// ---- Load -------------------------------------------------------------------------------------

void FormVedididu::ReabreDadosOrdem() {
    // The new cursor is opened before the old one is released: if opening throws, dadosOrdem_
    // still holds what it had. MoveFirst is left out when there are no reports.
    dadosOrdem_ = std::make_unique<comum::Cursor>(banco(), producao::FonteRelatorios());
    if (dadosOrdem_->RecordCount() > 0) dadosOrdem_->MoveFirst();
}

// Counts afresh by running the query again, or by opening the browse if it is closed. A database
// error is shown and gives 0, so a caller cannot tell it from an empty table; TotalRegistros
// itself is not changed here.
int FormVedididu::TotalDeRegistros() {
    try {
        if (!dadosOrdem_)
            ReabreDadosOrdem();
        else
            dadosOrdem_->Requery();
        return dadosOrdem_->RecordCount();
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Total de Registros"), e.descricao(), e.numero());
        return 0;
    }
}

bool FormVedididu::carrega() {
    comum::Programa& p = comum::programa();
    // The steps that read data go through PassoCarga, and CargaIntacta is asked once after the
    // last of them, before the window's mode and counters are set.
    const auto passo = [this](const std::function<void()>& f) { PassoCarga(f); };

    const QString logo = comum::CaminhoLogo(p.pastaDados);
    if (!logo.isEmpty()) CaminhoLogo = logo;
    menu_->Habilita(QStringLiteral("ID_Modulo5"), false);
    // Cleared before the company record is read, so an empty DadosEmpresa leaves it false.
    MortoCarregado = false;
    // The company record, kept open for the sheets' numbering and the period picker.
    passo([&] {
        p.empresa = std::make_unique<comum::Cursor>(comum::Cursor::Tabela(banco(), QStringLiteral("DadosEmpresa")));
        if (p.empresa->RecordCount() > 0) {
            p.empresa->MoveFirst();
            MortoCarregado = p.empresa->logico(QStringLiteral("Morto"));
        }
    });
    if (MortoCarregado) setWindowTitle(windowTitle() + QStringLiteral("   [Arq. Mortos Carregados]"));
    Confirmado = false;
    QdeAtiva = false;

    pasta_->resize(comum::EmPixels(LarguraPasta), comum::EmPixels(AlturaPasta));
    if (botoes_) botoes_->defineAltura(comum::EmPixels(AlturaBotao));
    menu_->MostraBarra(QStringLiteral("Barra1"), true);
    menu_->MostraBarra(QStringLiteral("Barra2"), false);
    Status()->defineTexto(4, QStringLiteral("Usuário: ") + p.NomeUsuario);

    passo([&] { ReabreDadosOrdem(); });
    passo([&] {
        combo_[0]->Limpa();
        combo_[0]->Preenche(PreenchendoOF(banco()));
    });
    // A load that did not go through gives up both cursors, including the program-wide empresa,
    // and returns false before any mode is set.
    if (!CargaIntacta()) {
        dadosOrdem_.reset();
        p.empresa.reset();
        return false;
    }
    // The browse was opened just above: counting it needs no second run of its query.
    TotalRegistros = dadosOrdem_ ? dadosOrdem_->RecordCount() : 0;
    // Positions count from 1; 0 means there is no report to stand on.
    RegistroAtual = TotalRegistros < 1 ? 0 : 1;
    comum::MostraStatus({});
    HabilitaModo(QStringLiteral("Visualizar"));
    HabilitaProd(false);
    pasta_->DefineAtual(0);
    // With MortoCarregado set, reports may be looked at but not included, altered or deleted. This
    // comes after HabilitaModo so that its setting of these commands does not prevail.
    if (MortoCarregado)
        for (const char* id : {"ID_Incluir", "ID_Alterar", "ID_Excluir"})
            menu_->Habilita(QString::fromLatin1(id), false);
    Layout();
    return true;
}

// ---- Activation, layout -----------------------------------------------------------------------

void FormVedididu::Ativando() {
    // Qt keeps override cursors on a stack and each restore removes just one, so the loop runs
    // until none is left.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    // Only the ordinary browse is refreshed: an edit keeps what was typed, the filtered browse
    // its place among the marked reports.
    QPushButton* proximo = Movimento(4);
    QPushButton* anterior = Movimento(1);
    // isHidden tells whether the button itself was hidden, not whether it can be seen at this
    // moment. A button that is shown but disabled gets no focus, yet the record is still refreshed
    // below; only when both are hidden or absent does the method leave early.
    if (proximo && !proximo->isHidden()) {
        if (proximo->isEnabled()) proximo->setFocus();
    } else if (anterior && !anterior->isHidden()) {
        if (anterior->isEnabled()) anterior->setFocus();
    } else {
        return;
    }
    // This runs at every activation, so it also meets a report, or all of them, deleted by another
    // PC in the meantime; the reativacao test expects no error box then.
    NumerandoRegistro();
}

void FormVedididu::changeEvent(QEvent* evento) {
    comum::JanelaPrincipal::changeEvent(evento);
    // Qt sends ActivationChange on losing activation as well as on gaining it, hence
    // isActiveWindow. PrincipalCarregado keeps activations that come before the load is done from
    // reaching Ativando.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow() && comum::programa().PrincipalCarregado)
        Ativando();
}

// Passing true also puts the filter row away, while false leaves that row as it is. Ativando
// relies on the result: with the navigation buttons hidden it refreshes nothing.
void FormVedididu::MovimentoVisivel(bool Jeito) {
    if (!botoes_) return;
    botoes_->HabilitandoNavegacao(Jeito);
    if (Jeito) botoes_->MoveFiltroVer(pasta_, false);
    Layout();
}

void FormVedididu::Layout() {
    // A resize can arrive before the tabs are built, so there may be nothing to place yet.
    if (!pasta_ || !centralWidget()) return;
    QWidget* centro = centralWidget();
    // The height of the button row is taken off along with that of the tabs, so the pair is
    // centred together. In a centre 700 wide, tabs of 600 start at 50; in one of 500 the sum gives
    // -50, which is raised to 0 so that the left edge stays in view.
    const int w = comum::EmPixels(LarguraPasta), h = comum::EmPixels(AlturaPasta), hb = comum::EmPixels(AlturaBotao);
    // Centred in the area between the bands and the status bar (the central widget is that area).
    pasta_->setGeometry(std::max(0, (centro->width() - w) / 2), std::max(0, (centro->height() - h - hb) / 2), w, h);
    if (botoes_) {
        botoes_->defineAltura(hb);
        botoes_->Posiciona(pasta_);
    }
}

void FormVedididu::resizeEvent(QResizeEvent* evento) {
    comum::JanelaPrincipal::resizeEvent(evento);
    Layout();
}

// ---- Keys, pop-ups, closing -------------------------------------------------------------------

void FormVedididu::cancelaEdicao() {
    Gravando(1);
}

bool FormVedididu::podeFechar() {
    // A report being typed is not dropped without a word.
    return SaiEditando();
}

void FormVedididu::fechando() {
    // The cursor is released at closing and not left to the destructor. What's This mode belongs
    // to the whole application and would otherwise outlast the window.
    dadosOrdem_.reset();
    if (procura_) procura_->hide();
    QWhatsThis::leaveWhatsThisMode();
}

void FormVedididu::contextMenuEvent(QContextMenuEvent* evento) {
    QWidget* ativo = QApplication::focusWidget();
    // Here the focused control counts, not the one under the mouse: clicks on a known control were
    // already answered in eventFilter. Focus in another window, or none, passes null.
    MenuBotao(ativo && ativo->window() == this ? ativo : nullptr);
    evento->accept();
}

bool FormVedididu::eventFilter(QObject* objeto, QEvent* evento) {
    auto* w = qobject_cast<QWidget*>(objeto);
    // Events can come before the tabs exist, and the window() test leaves those of other top-level
    // windows, such as message boxes, to the base class.
    if (w && pasta_ && w->window() == this) {
        switch (evento->type()) {
        case QEvent::MouseButtonPress:
            if (objeto == pasta_->tabBar()) comum::TocaSom(7);
            break;
        case QEvent::KeyPress: {
            // F1 opens the topic of the focused control; with no control focused it does nothing.
            const auto* tecla = static_cast<QKeyEvent*>(evento);
            const QWidget* foco = QApplication::focusWidget();
            // Only a plain F1 is swallowed. With a modifier, or with the focus on a control of
            // this window, the key goes on to the base class's filter.
            if (tecla->key() == Qt::Key_F1 && tecla->modifiers() == Qt::NoModifier && (!foco || foco->window() != this))
                return true;
            break;
        }
        case QEvent::ContextMenu:
            // The window's pop-up for the control clicked, in place of an editor's own menu.
            if (QWidget* controle = ControleDoMenu(*this, w)) {
                MenuBotao(controle);
                // Returning true ends the event, so contextMenuEvent does not open a second menu
                // for the same click.
                return true;
            }
            break;
        default:
            break;
        }
    }
    return comum::JanelaPrincipal::eventFilter(objeto, evento);
}

} // namespace producao
