// The accounts window's controls, its load, activation, layout, navigation, counter and closing.
#include "Controle.h"
#include "bank/core/ArquivoBanco.h"
#include "bank/core/ContasBanco.h"
#include "bank/core/EmpresaBanco.h"
#include "core/BancoDados.h"
#include "core/Caminhos.h"
#include "core/Cursor.h"
#include "core/Erros.h"
#include "core/Logomarca.h"
#include "core/PastasPrograma.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/BotoesMovimento.h"
#include "ui/CaixaEntrada.h"
#include "ui/TeclaEnter.h"
#include "ui/Twips.h"
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QStringList>
#include <QToolBar>
#include <QWhatsThis>
#include <algorithm>
#include <functional>

namespace banco {

namespace {

// Builds the bank accounts window and moves through the accounts one at a time. The constructor
// makes the widgets without reading any account; carrega then opens the cursor contas_, fills the
// lists and counts the rows, and has to run before there is anything to navigate. TotalRegistros
// and the 1-based RegistroAtual are shared by the loading, moving and counting code: a move
// changes the cursor and RegistroAtual, then NumerandoRegistro redraws the counter, the buttons
// and the fields. Layout keeps the panel centred, and fechando lets the cursor go.
constexpr int AlturaBotao = 288; // twips

} // namespace

// centralWidget() has to exist before montaPasta, which parents the panel and the movement buttons
// to it. No account is read here; that waits for carrega.
Controle::Controle(QWidget* parent) : comum::JanelaPrincipal(parent) {
    setObjectName(QStringLiteral("Controle"));
    setWindowTitle(QStringLiteral("Controle Bancário"));
    CriaFundo();
    // The bank program selects a box's whole text on entry in every state.
    comum::DefineSelecaoEmTodoEstado(true);
    comum::DefineClassesSelecao({comum::ClasseCampo::AeEntryBox});
    comum::SelecaoAoFocar::instala(this);
    montaComandos();
    montaPasta();
    ligaCampos();
    comum::TeclaEnter::instala(this);
    // A pointer resting on the background puts the default hint back.
    centralWidget()->setMouseTracking(true);
    // Mouse tracking makes the moves arrive with no button pressed; eventFilter below picks them
    // up from this widget.
    centralWidget()->installEventFilter(this);
}

// Qt deletes the children after this body, when the members of Controle are already gone. A signal
// sent by a dying child would then reach a half-destroyed window, so the connections from all
// descendants to it are cut first.
Controle::~Controle() {
    for (QObject* o : findChildren<QObject*>())
        QObject::disconnect(o, nullptr, this, nullptr);
}

// Looked up at each call and dereferenced untested, so the program's database has to be set before
// carrega or any reading method runs.
comum::BancoDados& Controle::banco() const {
    return *comum::programa().banco;
}

// Null until montaPasta has created the buttons, which is why Ativando tests the result.
QPushButton* Controle::Movimento(int i) const {
    return botoes_ ? botoes_->Movimento(i) : nullptr;
}

bool Controle::NavegacaoVisivel() const {
    return botoes_ && botoes_->MovimentoVisivel();
}

// Takes what the widgets hold now, typed or not yet saved, not the cursor's row. The indexes
// follow the order of lugares in montaPasta, so reordering that table would mix up the fields
// here. The account's code is not filled in.
comum::ContaBancaria Controle::Campos() const {
    comum::ContaBancaria c;
    c.numeroBanco = textoL_[0]->Texto();
    c.nomeBanco = textoL_[1]->Texto();
    c.descricao = textoL_[2]->Texto();
    c.agencia = textoL_[3]->Texto();
    c.conta = textoL_[4]->Texto();
    c.aberta = contaAberta_->isChecked();
    return c;
}

// ---- Controls -----------------------------------------------------------------------------------

void Controle::montaPasta() {
    pasta_ = new QFrame(centralWidget());
    pasta_->setObjectName(QStringLiteral("Pasta"));
    pasta_->setFrameShape(QFrame::StyledPanel);
    pasta_->setFrameShadow(QFrame::Raised);
    pasta_->resize(comum::EmPixels(LarguraPasta), comum::EmPixels(AlturaPasta));

    rotulo_ = new QGroupBox(pasta_);
    rotulo_->setObjectName(QStringLiteral("Rotulo"));
    // Margins in twips: 120 at left and right make the 240, 90 above and 120 below make the 210.
    rotulo_->setGeometry(comum::EmPixels(120, 90, LarguraPasta - 240, AlturaPasta - 210));
    QGroupBox* r = rotulo_;

    contaAberta_ = new QCheckBox(QStringLiteral("A indústria tem conta neste banco"), r);
    contaAberta_->setObjectName(QStringLiteral("ContaAberta"));
    contaAberta_->setGeometry(comum::EmPixels(180, 420, 3060, 300));

    // Number right of the box; name and description full width; agency and account side by side.
    struct Lugar {
        const char* legenda;
        int esquerda, topo, largura, maximo;
    };
    // The group is LarguraPasta - 240 wide; 180 more on each side leaves this width. The right
    // edge of the fields is therefore largura + 180, from which the number box and the account box
    // take their width or left side.
    const int largura = LarguraPasta - 240 - 360;
    const Lugar lugares[5] = {{"Núm. Banco", 3390, 210, largura + 180 - 3390, 10},
                              {"Nome do Banco", 180, 930, largura, LimiteNome},
                              {"Descrição da Conta", 180, 1650, largura, LimiteDescricao},
                              {"Agência", 180, 2370, 2100, LimiteAgencia},
                              {"Número da Conta", largura + 180 - 2100, 2370, 2100, LimiteConta}};
    for (int i = 0; i < 5; ++i) {
        const Lugar& l = lugares[i];
        legenda_[size_t(i)] = comum::Rotulo(r, QString::fromUtf8(l.legenda), l.esquerda, l.topo, l.largura);
        legenda_[size_t(i)]->setObjectName(QStringLiteral("Legenda%1").arg(i));
        auto* c = new comum::CaixaEntrada(r);
        c->setObjectName(QStringLiteral("TextoL%1").arg(i));
        // Each box sits 210 under its caption. For the number that is 210 + 210 = 420, the same
        // top and height as the check box beside it.
        c->setGeometry(comum::EmPixels(l.esquerda, l.topo + 210, l.largura, 300));
        c->DefineMaximo(l.maximo);
        legenda_[size_t(i)]->setBuddy(c->editor());
        textoL_[size_t(i)] = c;
    }
    // Number and name are lists, filled by leListas.
    textoL_[0]->DefineEstilo(comum::CaixaEntrada::Lista);
    textoL_[1]->DefineEstilo(comum::CaixaEntrada::Lista);
    for (int i : {3, 4}) {
        textoL_[size_t(i)]->editor()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Disabled on their own account, not just through the group: Qt leaves an explicitly
        // disabled child off when its parent is enabled again, so these two need their own
        // setEnabled(true).
        textoL_[size_t(i)]->setEnabled(false);
    }
    // Tab order: the box, then the fields top to bottom.
    QWidget* anterior = contaAberta_;
    for (comum::CaixaEntrada* c : textoL_) {
        // setTabOrder links just two widgets, so anterior carries the last one forward and the
        // calls must run in field order to form one chain.
        setTabOrder(anterior, c->editor());
        anterior = c->editor();
    }
    rotulo_->setEnabled(false);

    // The hints are in the order of the indexes in Movimento_Click: 0 first, 1 previous, 2 next, 3
    // last. The buttons belong to the central widget, not the panel, so Layout has to leave height
    // for them.
    botoes_ = comum::BotoesMovimento::QuatroBotoes(
        centralWidget(), {QStringLiteral("primeiro registro"), QStringLiteral("registro anterior"),
                          QStringLiteral("próximo registro"), QStringLiteral("último registro")});
    botoes_->defineAltura(comum::EmPixels(AlturaBotao));
    botoes_->defineHabilitacao({.focaComPoucos = true});
    connect(botoes_, &comum::BotoesMovimento::movimentoClicado, this, &Controle::Movimento_Click);
}

// ---- Load ---------------------------------------------------------------------------------------

bool Controle::carrega() {
    comum::Programa& p = comum::programa();
    EstadoBanco& estado = estadoBanco();
    // The steps that work on the database go through PassoCarga one by one; whether the load held
    // is asked once, by CargaIntacta, after the last of them.
    const auto passo = [this](const std::function<void()>& f) { PassoCarga(f); };

    // estado is a reference, so this clears the shared state of an earlier load. It has to precede
    // the lines that fill the logo path and the company.
    estado = EstadoBanco{};
    estado.CaminhoLogo = comum::CaminhoLogo(p.pastaDados);
    pasta_->resize(comum::EmPixels(LarguraPasta), comum::EmPixels(AlturaPasta));
    menu_->Habilita(QStringLiteral("ID_Modulo3"), false);
    // Set before verificaArquivo, which hands it to GravarArqMorto.
    CaminhoMorto = comum::PastaComBarra(comum::NosDados(QStringLiteral("Dados\\Arquivo Morto")));

    // Comes first because the window title and verificaArquivo both use the company's archive
    // data.
    passo([&] { estado.empresa = LeEmpresaBanco(banco()); });
    ArquivoMortoCarregado = estado.empresa.ArquivoMortoCarregado;
    setWindowTitle(QStringLiteral("Controle Bancário") +
                   (ArquivoMortoCarregado ? QStringLiteral("   [Arq. Mortos Carregados]") : QString()));
    // The archive goes before anything below reads the accounts.
    passo([&] { verificaArquivo(); });

    Restaurando = false;
    CodigoSalvo = 0;
    NomeSalvo.clear();
    Status()->defineTexto(4, QStringLiteral("Usuário: ") + p.NomeUsuario);

    TotalRegistros = 0;
    RegistroAtual = 0;
    // Opened before the count, since TotalDeRegistros requeries this cursor.
    passo([&] { contas_ = std::make_unique<comum::Cursor>(banco(), FonteContas()); });
    passo([&] { leListas(); });
    passo([&] {
        TotalRegistros = TotalDeRegistros();
        RegistroAtual = 1;
    });
    passo([&] {
        if (TotalRegistros > 0) {
            contas_->MoveFirst();
            NumerandoRegistro();
        }
    });
    // A failed load leaves contas_ null, which CodigoDaLinha, vaiParaPosicao and Movimento_Click
    // take as having no list.
    if (!CargaIntacta()) {
        contas_.reset();
        return false;
    }
    comum::MostraStatus({});
    PosicionandoMovimento(pasta_, true);
    HabilitaModo(QStringLiteral("Visualizar"));
    defineMinimo();
    Layout();
    return true;
}

// Called at the end of carrega and again from showEvent, because text widths measured before the
// window is shown may not be final.
void Controle::defineMinimo() {
    // Height: the panel with its buttons between the bands and the status bar.
    centralWidget()->setMinimumSize(comum::EmPixels(LarguraPasta), comum::EmPixels(AlturaPasta + AlturaBotao));
    // Width: the bands' tools, and the longest hint whole in panel 1 beside the other panels.
    QStringList dicas{comum::BarraStatus::TextoPadrao(), QStringLiteral("Inserindo novo registro"),
                      QStringLiteral("Alterando Registro"), QStringLiteral("Dados sobre o programa")};
    for (const QString& id : menu_->Ids())
        dicas << menu_->TextoStatus(id);
    QWidget* painel = Status()->findChild<QLabel*>(QStringLiteral("Painel1"));
    if (!painel) painel = Status();
    // The font the style gives the panel when the window is first shown.
    painel->ensurePolished();
    const QFontMetrics medida(painel->font());
    int dica = 0;
    for (const QString& d : dicas)
        dica = std::max(dica, medida.horizontalAdvance(d));
    // The other panels, the spacing between them and the size grip.
    int largura = Status()->minimumSizeHint().width() - painel->minimumWidth() + dica + 16;
    for (const char* barra : {"Barra1", "Barra2"})
        if (const QWidget* b = menu_->Barra(QString::fromUtf8(barra)))
            largura = std::max(largura, b->sizeHint().width());
    // With a status bar hint of 500 pixels, a panel minimum of 100 and a longest hint of 320, the
    // bar needs 500 - 100 + 320 + 16 = 736; a band asking for 800 would win.
    setMinimumWidth(largura);
}

void Controle::leListas() {
    // Read before the boxes are touched, so a read that throws leaves their contents and
    // ajustando_ as they were.
    const ListasConta listas = LeListasConta(banco());
    ajustando_ = true;
    textoL_[1]->Limpa();
    textoL_[0]->Limpa();
    textoL_[1]->Preenche(listas.nomes, listas.numerosDosNomes);
    // Lowered before poeNumeros, which raises and lowers the flag itself; it does not nest.
    ajustando_ = false;
    poeNumeros(listas.numeros);
    bancos_ = comum::LeBancosExistentes(banco());
}

// Sorts its own copy. A text that is no number converts to 0 and goes before the positive ones,
// equal values keeping their order: 104, abc, 33 becomes abc, 33, 104.
void Controle::poeNumeros(QStringList numeros) {
    // Bank numbers read as numbers (1, 33, 104, 237), not as texts (1, 104, 237, 33).
    std::stable_sort(numeros.begin(), numeros.end(),
                     [](const QString& a, const QString& b) { return a.toLongLong() < b.toLongLong(); });
    ajustando_ = true;
    textoL_[0]->Limpa();
    textoL_[0]->Preenche(numeros);
    ajustando_ = false;
}

void Controle::verificaArquivo() {
    const EmpresaBanco& e = estadoBanco().empresa;
    const PerguntaArquivo q = VerificaArquivo(e.Frequencia, e.DataArquivoBanco, e.ArquivoMortoCarregado, comum::Hoje());
    if (!q.Perguntar) return;
    // Override cursors stack, so one restore could uncover another wait cursor under the question.
    // The loop empties the stack.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    if (comum::MsgBox(q.Texto, q.Estilo, q.Titulo) != comum::vb::Yes) return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const ResultadoArquivoBanco r = GravarArqMorto(banco(), CaminhoMorto, comum::Hoje());
    QGuiApplication::restoreOverrideCursor();
    // Reported as any failure of the load, which goes on; the months moved before it stay moved and
    // the question comes back at the next start.
    if (!r.Completo) comum::MostraErro(QStringLiteral("Erro ao Abrir Programa"), r.Descricao, r.Erro);
}

// ---- Activation, layout -------------------------------------------------------------------------

void Controle::Ativando() {
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    // An account being typed stays as typed: a dialog closing over it does not show the list's row.
    if (!comum::programa().Editando()) {
        NumerandoRegistro();
        QPushButton* ultimo = Movimento(3);
        QPushButton* anterior = Movimento(1);
        if (ultimo && ultimo->isEnabled()) {
            // An enabled but hidden last button takes no focus, and the previous button is not
            // tried either.
            if (ultimo->isVisible()) ultimo->setFocus();
        } else if (anterior && anterior->isEnabled() && anterior->isVisible()) {
            anterior->setFocus();
        }
    }
    Layout();
}

void Controle::changeEvent(QEvent* evento) {
    comum::JanelaPrincipal::changeEvent(evento);
    // Qt sends ActivationChange on losing activation too, hence isActiveWindow().
    // PrincipalCarregado holds this back until the program's main window counts as loaded.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow() && comum::programa().PrincipalCarregado)
        Ativando();
}

void Controle::Layout() {
    QWidget* centro = centralWidget();
    // A resize can arrive before montaPasta has made the panel.
    if (!pasta_ || !centro) return;
    const int w = comum::EmPixels(LarguraPasta), h = comum::EmPixels(AlturaPasta);
    // Panel and buttons are centred as one block: 500 pixels of height, a panel of 400 and buttons
    // of 20 put the top at 40. In a smaller area the position stops at 0, keeping the top left
    // corner in view.
    const int hb = NavegacaoVisivel() ? comum::EmPixels(AlturaBotao) : 0;
    // The central widget is the area between the bands and the status bar.
    pasta_->move(std::max(0, (centro->width() - w) / 2), std::max(0, (centro->height() - h - hb) / 2));
    if (botoes_) botoes_->Reposiciona();
}

void Controle::showEvent(QShowEvent* evento) {
    comum::JanelaPrincipal::showEvent(evento);
    // The status bar's panels and the style's fonts are only settled once shown.
    if (menu_ && !evento->spontaneous()) defineMinimo();
}

void Controle::resizeEvent(QResizeEvent* evento) {
    comum::JanelaPrincipal::resizeEvent(evento);
    Layout();
}

bool Controle::eventFilter(QObject* objeto, QEvent* evento) {
    // The event is still passed on, so watching the pointer takes nothing from the widget.
    if (evento->type() == QEvent::MouseMove && objeto == centralWidget()) comum::MostraStatus({});
    return comum::JanelaPrincipal::eventFilter(objeto, evento);
}

// ---- The list and the counter -------------------------------------------------------------------

qint64 Controle::CodigoDaLinha() const {
    // 0 means no account: no cursor, a position off either end, or a row that can't be read.
    if (!contas_ || contas_->BOF() || contas_->EOF()) return 0;
    try {
        return contas_->inteiro(QStringLiteral("CodigoBanco"));
    } catch (const comum::ErroBanco&) {
        return 0; // deleted by another PC since the list was read
    }
}

int Controle::TotalDeRegistros() {
    int total = 0;
    try {
        // The list is reread together with the count so that both reflect the same accounts. An
        // error is shown and the total stays 0 unless the count had succeeded.
        if (contas_) contas_->Requery();
        // The banco:: prefix picks the free function; the bare name would find this method, which
        // takes no argument.
        total = banco::TotalDeRegistros(banco());
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Total de Registros"), e.descricao(), e.numero());
    }
    return total;
}

// Takes a 1-based position, while the cursor counts from 0: 12 in a list of 9 becomes 9, cursor
// position 8. Nothing is redrawn, so the caller follows with NumerandoRegistro.
void Controle::vaiParaPosicao(int posicao) {
    if (!contas_ || posicao < 1) return;
    const int n = contas_->RecordCount();
    if (n < 1) return;
    posicao = std::min(posicao, n);
    contas_->setAbsolutePosition(posicao - 1);
    RegistroAtual = posicao;
}

void Controle::OrdenarBanco(qint64 CodigoBanco) {
    if (!contas_) contas_ = std::make_unique<comum::Cursor>(banco(), FonteContas());
    contas_->Requery();
    // After the requery the account is found by its code, since its place may have changed. If it
    // is gone, RegistroAtual keeps its old value.
    if (contas_->FindFirst(QStringLiteral("CodigoBanco = ?"), {CodigoBanco}))
        RegistroAtual = contas_->AbsolutePosition() + 1;
}

void Controle::Movimento_Click(int indice) {
    comum::TocaSom(7);
    // Moving the cursor during an edit would part the typed fields from their row, so the click is
    // dropped after its sound.
    if (TotalRegistros <= 0 || !contas_ || comum::programa().Editando()) return;
    try {
        switch (indice) {
        case 0:
            contas_->MoveFirst();
            RegistroAtual = 1;
            break;
        case 1:
            // On the first row it stays there instead of running off to BOF. From cursor position
            // 4, record 5, it goes to 3 and shows 4. Case 2 mirrors this at the end. RegistroAtual
            // is set after the move, so a move that throws keeps the old number.
            if (contas_->BOF() || contas_->AbsolutePosition() <= 0)
                contas_->MoveFirst();
            else
                contas_->MovePrevious();
            RegistroAtual = contas_->AbsolutePosition() + 1;
            break;
        case 2:
            if (contas_->EOF() || contas_->AbsolutePosition() >= contas_->RecordCount() - 1)
                contas_->MoveLast();
            else
                contas_->MoveNext();
            RegistroAtual = contas_->AbsolutePosition() + 1;
            break;
        case 3:
            contas_->MoveLast();
            RegistroAtual = TotalRegistros;
            break;
        default:
            return;
        }
    } catch (const comum::ErroBanco&) {
        // A move that fails leaves the account shown where it was.
    }
    NumerandoRegistro();
}

// The counter is left blank while inserting. The clamp affects the text alone: RegistroAtual 7 of
// 5 reads 5/5. Its bounds hold because a total under 1 took the 0/0 branch. With the navigation
// hidden the status text is not touched, but the account is still shown.
void Controle::NumerandoRegistro() {
    const comum::Programa& p = comum::programa();
    QString contador;
    if (!p.EstaInserindo) {
        if (TotalRegistros < 1)
            contador = QStringLiteral("0/0");
        else
            contador = QStringLiteral("%1/%2").arg(std::clamp(RegistroAtual, 1, TotalRegistros)).arg(TotalRegistros);
    }
    const bool visivel = NavegacaoVisivel();
    if (visivel) Status()->defineTexto(3, QStringLiteral("Registro ") + contador);
    if (visivel)
        botoes_->HabilitaPorPosicao(RegistroAtual, TotalRegistros);
    else if (TotalRegistros < 2)
        for (int i = 0; i < 4; ++i)
            Movimento(i)->setEnabled(false);
    MostraConta();
}

// ---- Closing ------------------------------------------------------------------------------------

void Controle::cancelaEdicao() {
    Gravando(1);
}

bool Controle::podeFechar() {
    // An account being typed is not dropped without a word.
    return SaiEditando();
}

void Controle::fechando() {
    QWhatsThis::leaveWhatsThisMode();
    // The cursor was built on banco(), so it is released at closing rather than left for the
    // destructor.
    contas_.reset();
}

} // namespace banco
