/*
 * Shows and edits the payments of the document in tela_.doc.PagtosAtuais as rows of a list, with
 * one set of entry fields below it. The EditorLinhas built in ligaEditor drives the work through
 * callbacks: a row is loaded into the fields, checked by verifica, stored by grava and followed up
 * by escreveu. PagtoExtraido_ holds the payment last read, and PagtoAtual_ the row last chosen.
 * The account and cheque fields work together: choosing an account looks up its next cheque
 * number. The widgets must exist before the editor is wired, because the editor and the field
 * helper take pointers to them.
 */
#include "PainelPagtos.h"
#include "Tela.h"
#include "core/BancoDados.h"
#include "core/ContaBancaria.h"
#include "core/Erros.h"
#include "core/LancamentoPagamento.h"
#include "core/LinhasEditaveis.h"
#include "core/Pagtos.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include "ui/BarraStatus.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoNumero.h"
#include "ui/EditorLinhas.h"
#include "ui/FormBank.h"
#include "ui/ListaLinhas.h"
#include "ui/ProcuraNaLista.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pagar {

namespace {

constexpr int TamanhoDuplicata = 13; // CompraPagamentos.NumeroDup
constexpr int TamanhoCheque = 12;    // CompraPagamentos.NumeroCheque
constexpr int TamanhoBanco = 42;
const QString FormatoValor = QStringLiteral("###,###,##0.00;;;0");

} // namespace

// The order matters: ligaEditor hands the list, the buttons and the fields to the editor, so
// montaTela has to create them first.
PainelPagtos::PainelPagtos(Tela& tela, QWidget* pai) : QWidget(pai), tela_(tela) {
    montaTela();
    ligaEditor();
}

// Defined here, where FormBank is a complete type: destroying the dialog held by dialogoBanco_
// needs its full definition.
PainelPagtos::~PainelPagtos() = default;

// Gives the four boxes one numbering over two arrays: 0 and 1 are the date fields, 2 and 3 the
// text fields. TextoV(3), for example, is TextoTexto_[1]. The index is not checked, so callers
// must stay within 0 to 3.
comum::CaixaEntrada* PainelPagtos::TextoV(int indice) const {
    return indice < 2 ? static_cast<comum::CaixaEntrada*>(TextoData_[indice]) : TextoTexto_[indice - 2];
}

void PainelPagtos::montaTela() {
    auto* geral = new QVBoxLayout(this);
    geral->setContentsMargins(0, 0, 0, 0);
    auto* moldura = new QGroupBox(QStringLiteral("Forma de Pagamento"), this);
    moldura->setObjectName(QStringLiteral("FormaPagamento"));
    geral->addWidget(moldura);
    auto* caixa = new QVBoxLayout(moldura);

    Lista_ = new comum::ListaLinhas(moldura);
    Lista_->setObjectName(QStringLiteral("Lista"));
    // The column positions are a contract: MostrarPagto and ExtraiPagto read columns 0 to 5 by
    // number, and ReordenarLista sorts on 0 and 1. Moving a column means changing those methods
    // and the row text from LinhaDoPagto as well.
    Lista_->DefineColunas({
        {QStringLiteral("Vencimento"), 76},
        {QStringLiteral("Pagamento"), 76},
        {QStringLiteral("Duplicata"), 82},
        {QStringLiteral("Banco"), 140},
        {QStringLiteral("Cheque"), 70},
        {QStringLiteral("Valor"), 82, Qt::AlignRight, QStringLiteral("##,##0.00")},
        {QString(), 0, Qt::AlignLeft, {}, true},
    });
    Lista_->setMinimumHeight(60);
    caixa->addWidget(Lista_, 1);

    auto* grade = new QGridLayout;
    const QStringList rotulos = {QStringLiteral("vencimento"), QStringLiteral("pagamento"),
                                 QStringLiteral(" duplicata"), QStringLiteral("cheque do banco"),
                                 QStringLiteral(" cheque"),    QStringLiteral("valor pagto.")};
    for (int i = 0; i < 2; ++i) {
        TextoData_[i] = new comum::CampoData(moldura);
        TextoData_[i]->setObjectName(QStringLiteral("TextoV%1").arg(i));
        TextoData_[i]->setToolTip(QStringLiteral("Vencimento do lançamento"));
        TextoData_[i]->DefineMaximo(10);
        // A whole date and the calendar's button, whatever room the window gives the tab.
        TextoData_[i]->setMinimumWidth(TextoData_[i]->fontMetrics().horizontalAdvance(QStringLiteral("00-00-0000")) +
                                       36);
    }
    for (int i = 0; i < 2; ++i) {
        TextoTexto_[i] = new comum::CaixaEntrada(moldura);
        // The offset of 2 continues the object names of the date fields, so they match the index
        // that TextoV takes.
        TextoTexto_[i]->setObjectName(QStringLiteral("TextoV%1").arg(i + 2));
    }
    TextoV(2)->setToolTip(QStringLiteral("Número da duplicata, se houver"));
    TextoV(2)->DefineMaximo(TamanhoDuplicata);
    TextoV(2)->editor()->setAlignment(Qt::AlignCenter);
    TextoV(3)->setToolTip(QStringLiteral("Número do cheque, caso seja utilizado"));
    TextoV(3)->DefineMaximo(TamanhoCheque);
    TextoV(3)->editor()->setAlignment(Qt::AlignRight);
    ComboBanco_ = new comum::CaixaEntrada(moldura);
    ComboBanco_->setObjectName(QStringLiteral("ComboBanco"));
    ComboBanco_->setToolTip(QStringLiteral("Nome do Banco, caso seja utilizado"));
    ComboBanco_->DefineEstilo(comum::CaixaEntrada::Lista);
    ComboBanco_->DefineOrdenada(true);
    ComboBanco_->DefineMaximo(TamanhoBanco);
    // Read when it opens: an account opened in the bank program is offered without a restart.
    ComboBanco_->DefineLeitura(
        [this] {
            // The account list is read before DefineContas is entered, so a failed read shows the
            // error and leaves the accounts already in the box untouched.
            try {
                DefineContas(comum::DescricoesDasContas(tela_.banco));
            } catch (const comum::ErroBanco& e) {
                comum::MostraErro(QStringLiteral("Duvavoza de Bancos"), e.descricao(), e.numero());
            }
        },
        [this]() -> comum::BancoDados& { return tela_.banco; });
    VrPagto_ = new comum::CampoNumero(moldura);
    VrPagto_->setObjectName(QStringLiteral("VrPagto"));
    VrPagto_->DefineFormato(FormatoValor);
    VrPagto_->setAlignment(Qt::AlignRight);

    // The fields in the order the user fills them, each under its caption, in two lines so the
    // tab's width holds them: dates, duplicate and account; then cheque, value and the buttons.
    QWidget* campos[6] = {TextoV(0), TextoV(1), TextoV(2), ComboBanco_, TextoV(3), VrPagto_};
    // These are the caption rows; each field goes one row below its caption. The cheque (i = 4)
    // has its caption at row 2, column 0 and its box at row 3, column 0, clear of the date field
    // in row 1.
    const int linha[6] = {0, 0, 0, 0, 2, 2};
    const int coluna[6] = {0, 1, 2, 3, 0, 1};
    for (int i = 0; i < 6; ++i) {
        auto* rotulo = new QLabel(rotulos[i], moldura);
        rotulo->setBuddy(campos[i]);
        grade->addWidget(rotulo, linha[i], coluna[i]);
        grade->addWidget(campos[i], linha[i] + 1, coluna[i]);
    }
    auto* botoes = new QHBoxLayout;
    const QStringList legendas = {QStringLiteral("Novo Lancto"), QStringLiteral("Alterar Lancto"),
                                  QStringLiteral("Excluir Lancto")};
    for (int i = 0; i < 3; ++i) {
        BotaoLista_[i] = new QPushButton(legendas[i], moldura);
        BotaoLista_[i]->setObjectName(QStringLiteral("BotaoLista%1").arg(i));
        // In a dialog, an auto-default button can be pressed by Enter while a field has the focus;
        // Enter is meant to move through the fields here.
        BotaoLista_[i]->setAutoDefault(false);
        botoes->addWidget(BotaoLista_[i]);
    }
    botoes->addStretch();
    // Row 3 is also the row of the cheque and value boxes, which take columns 0 and 1; the buttons
    // span the two columns left free.
    grade->addLayout(botoes, 3, 2, 1, 2);
    grade->setColumnStretch(2, 2);
    grade->setColumnStretch(3, 3);
    // The cheque and value fields share the date columns, which need no more than a date.
    TextoV(3)->setMaximumWidth(TextoData_[0]->minimumWidth());
    VrPagto_->setMaximumWidth(TextoData_[0]->minimumWidth());
    caixa->addLayout(grade);
    // Tab (and Enter) goes through the fields in that order, then the buttons.
    QWidget* ordem[9] = {TextoV(0)->editor(),   TextoV(1)->editor(), TextoV(2)->editor(),
                         ComboBanco_->editor(), TextoV(3)->editor(), VrPagto_,
                         BotaoLista_[0],        BotaoLista_[1],      BotaoLista_[2]};
    // Each call links one neighbouring pair, so nine widgets need eight calls. The boxes are
    // linked by their inner editor, the widget that takes the typing.
    for (int i = 0; i + 1 < 9; ++i)
        setTabOrder(ordem[i], ordem[i + 1]);
}

void PainelPagtos::ligaEditor() {
    comum::EditorLinhas::Acoes a;
    a.habilita = [this](bool aberta) { habilitaCampos(aberta); };
    a.limpa = [this] { LimpaPagto(); };
    a.mostra = [this](int linha) { MostrarPagto(linha); };
    a.carrega = [this](int linha) { carrega(linha); };
    a.foco = [this] { TextoV(0)->setFocus(); };
    // verifica returns a plain int, and its values must stay those of EditorLinhas::Verificacao
    // for this cast to hold.
    a.verifica = [this] { return static_cast<comum::EditorLinhas::Verificacao>(verifica()); };
    a.grava = [this](int indice, int) { return grava(indice); };
    a.escreveu = [this](int linha) { escreveu(linha); };
    a.proximoIndice = [this] { return tela_.doc.PagtosAtuais.ProximoIndice(); };
    a.remove = [this](int indice) { tela_.doc.PagtosAtuais.Remove(indice); };
    a.reordena = [this] { ReordenarLista(); };
    a.editando = [this] { return tela_.Editando(); };
    // The constructor already calls habilitaCampos through these callbacks, at a moment when
    // editor_ is still null. Whatever a callback uses during construction must therefore exist or
    // be tested first.
    editor_ = new comum::EditorLinhas(Lista_, BotaoLista_[0], BotaoLista_[1], BotaoLista_[2], comum::LegendasLancto(),
                                      std::move(a), this);

    comum::CamposPagamento::Fontes f;
    // The window's hooks are tested at each call, not at wiring time, so they may be set after
    // this panel is built. Until then the date is empty and the total is a default Moeda.
    f.dataDocumento = [this] { return tela_.DataDocumento ? tela_.DataDocumento() : QString(); };
    f.valorDocumento = [this] { return tela_.ValorTotal ? tela_.ValorTotal() : comum::Moeda(); };
    // The due date comes from the payment last read: the last one in PagtosAtuais after Mostra, or
    // the row that carrega loaded since.
    f.vencimentoDoBuffer = [this] { return PagtoExtraido_.DataVencto; };
    f.abreDialogoBanco = [this](const QString& texto) { return abreDialogoBanco(texto); };
    comum::ColunasLancamento colunas;
    colunas.chequePelosDigitosIniciais = true;
    campos_ = new comum::CamposPagamento({TextoV(0), TextoV(1), TextoV(2), ComboBanco_, TextoV(3), VrPagto_}, editor_,
                                         std::move(f), colunas, this);

    connect(editor_, &comum::EditorLinhas::linhaEscolhida, this, [this](int linha) { PagtoAtual_ = linha; });
    connect(TextoV(2), &comum::CaixaEntrada::teclaPressionada, this, [](int& codigo) {
        // The code is passed by reference, so the typed letter itself changes: 97 (a) becomes 65
        // (A). Codes below 32 are control keys such as Backspace and pass unchanged.
        if (codigo >= 32) codigo = QChar(codigo).toUpper().unicode();
    });
    connect(TextoV(3), &comum::CaixaEntrada::ganhouFoco, this, [this] { propoeChequeDaConta(); });
    connect(ComboBanco_, &comum::CaixaEntrada::mudou, this, [this] { contaMudou(); });

    // The right button opens the toolbar's menu over the field, list or button.
    const auto menu = [this](QWidget* w) {
        if (tela_.MenuBotao) tela_.MenuBotao(w);
    };
    for (int i = 0; i < 4; ++i)
        connect(TextoV(i), &comum::CaixaEntrada::soltouMouse, this, [menu, this, i](Qt::MouseButton b) {
            if (b == Qt::RightButton) menu(TextoV(i));
        });
    connect(Lista_, &comum::ListaLinhas::soltouMouse, this,
            [menu, this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint&) {
                if (b == Qt::RightButton) menu(Lista_);
            });
    for (QPushButton* b : BotaoLista_) {
        // With this policy a right click emits the signal connected below instead of going to the
        // button's own context menu handling.
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(b, &QWidget::customContextMenuRequested, this, [menu, b](const QPoint&) { menu(b); });
    }
    // The panel starts closed; this must come after editor_ is set, since closing the fields also
    // resets the editor's new-line state.
    Habilita(false);
}

// ---- what the window calls

void PainelPagtos::Mostra() {
    const LinhasPagto& p = tela_.doc.PagtosAtuais;
    Lista_->LimpaSelecao();
    Lista_->Limpa();
    // PagtosAtuais counts from 1, and UBound is its last valid index, so an empty document inserts
    // nothing.
    for (int i = 1; i <= p.UBound(); ++i)
        Lista_->InsertRow(LinhaDoPagto(p[i]));
    // Taken from the document before sorting, so this is the payment with the highest index, not
    // the one with the latest date. An empty document resets the buffer.
    PagtoExtraido_ = p.UBound() > 0 ? p[p.UBound()] : LinhaPagto{};
    ReordenarLista();
    if (Lista_->ListCount() == 0)
        LimpaPagto();
    else
        MostrarPagto(PagtoAtual_ < Lista_->ListCount() ? PagtoAtual_ : 0);
}

// Empties the widgets only; the payments in tela_.doc stay as they are.
void PainelPagtos::Limpa() {
    LimpaPagto();
    Lista_->LimpaSelecao();
    Lista_->Limpa();
}

// Turning editing on frees only the three buttons. The fields stay closed until the editor opens a
// line and calls habilitaCampos(true); turning editing off closes them at once.
void PainelPagtos::Habilita(bool editando) {
    for (QPushButton* b : BotaoLista_)
        b->setEnabled(editando);
    if (!editando) habilitaCampos(false);
}

bool PainelPagtos::LinhaAberta() const {
    return editor_->Aberta();
}

int PainelPagtos::PodeGravarLancto() const {
    return comum::PodeGravarLancto(campos_->Textos(), VrPagto_->EhNumero());
}

void PainelPagtos::FechaLinha() {
    // The save refuses while a line is open, so only the cancel finds one here: what was typed
    // into it is dropped, the rows stay as they are.
    if (editor_->Aberta()) editor_->Habilita(false);
    // Runs whether or not a line was open, so the list can be used again after each call.
    Lista_->DefineSomenteLeitura(false);
}

void PainelPagtos::DefineContas(const QStringList& descricoes) {
    ComboBanco_->Limpa();
    ComboBanco_->Preenche(descricoes);
}

// The codes follow their own order, not that of TextoV or the screen: 2 is the value, 3 the cheque
// and 4 the account. Other codes leave the focus where it is.
void PainelPagtos::FocaCampo(int codigo) {
    QWidget* campos[5] = {TextoV(0), TextoV(1), VrPagto_, TextoV(3), ComboBanco_};
    if (codigo >= 0 && codigo < 5) campos[codigo]->setFocus();
}

void PainelPagtos::Clique(int indice) {
    editor_->Clique(indice);
}

// Fills the fields from the list's cells, not from the document, and leaves PagtoExtraido_ alone.
// A row outside the list is ignored.
void PainelPagtos::MostrarPagto(int linha) {
    if (linha < 0 || linha >= Lista_->ListCount()) return;
    TextoV(0)->DefineTexto(Lista_->ColList(0, linha));
    TextoV(1)->DefineTexto(Lista_->ColList(1, linha));
    TextoV(2)->DefineTexto(Lista_->ColList(2, linha));
    ComboBanco_->DefineTexto(Lista_->ColList(3, linha));
    TextoV(3)->DefineTexto(Lista_->ColList(4, linha));
    VrPagto_->DefineTexto(Lista_->ColList(5, linha));
    Lista_->DefineListIndex(linha);
}

void PainelPagtos::LimpaPagto() {
    for (int i = 0; i < 4; ++i)
        TextoV(i)->DefineTexto(QString());
    VrPagto_->Limpa();
    ComboBanco_->DefineTexto(QString());
}

// ---- the line editor's steps

void PainelPagtos::habilitaCampos(bool aberta) {
    for (int i = 0; i < 4; ++i)
        TextoV(i)->setEnabled(aberta);
    VrPagto_->setEnabled(aberta);
    ComboBanco_->setEnabled(aberta);
    // The date boxes take the Data style only while a line is open and are plain boxes otherwise.
    const auto estilo = aberta ? comum::CaixaEntrada::Data : comum::CaixaEntrada::Simples;
    TextoData_[0]->DefineEstilo(estilo);
    TextoData_[1]->DefineEstilo(estilo);
    VrPagto_->setStyleSheet(aberta ? QStringLiteral("background: palette(base);")
                                   : QStringLiteral("background: palette(button);"));
    if (!aberta && editor_) editor_->DefineNovo(false); // null while the editor's constructor closes it
}

// Reads a row back into PagtoExtraido_, including the payment's index, which is taken from the
// whole row text and not from a visible cell. A row outside the list leaves the buffer unchanged.
void PainelPagtos::ExtraiPagto(int linha) {
    if (linha < 0 || linha >= Lista_->ListCount()) return;
    LinhaPagto& r = PagtoExtraido_;
    r.DataVencto = comum::DataDaLinha(Lista_->ColList(0, linha));
    r.DataPagto = comum::DataDaLinha(Lista_->ColList(1, linha));
    r.NumeroDup = Lista_->ColList(2, linha);
    r.Banco = Lista_->ColList(3, linha);
    r.NumeroCheque = Lista_->ColList(4, linha);
    r.ValorPagto = comum::MoedaBR(Lista_->ColList(5, linha).trimmed());
    r.Indice = comum::IndiceDaLinha(Lista_->List(linha));
}

// Unlike MostrarPagto, this goes through PagtoExtraido_, so the due date offered to the field
// helper belongs to the line being altered.
void PainelPagtos::carrega(int linha) {
    ExtraiPagto(linha);
    const LinhaPagto& r = PagtoExtraido_;
    TextoV(0)->DefineTexto(r.DataVencto);
    TextoV(1)->DefineTexto(r.DataPagto);
    TextoV(2)->DefineTexto(r.NumeroDup);
    VrPagto_->DefineValor(r.ValorPagto);
    // The bank before its cheque: naming the account offers the account's next cheque, and the
    // line's own cheque then takes its place.
    ComboBanco_->DefineTexto(r.Banco);
    TextoV(3)->DefineTexto(r.NumeroCheque);
}

int PainelPagtos::verifica() {
    // A date that is no date could not be stored: it would be lost at the document's save.
    if (!comum::DatasValidas({TextoData_[0], TextoData_[1]})) return comum::EditorLinhas::FicaAberta;
    const int codigo = campos_->PodeGravarPagto();
    // Only the codes that PagtoIncompleto accepts hold the line open. Code 0 sends the focus to
    // the due date, any other such code to the value.
    if (comum::PagtoIncompleto(codigo)) {
        comum::MsgBox(comum::TextoFaltaCompletar(), comum::vb::OKOnly | comum::vb::Information,
                      QStringLiteral("Gravar ou Cancelar"));
        if (codigo == 0)
            TextoV(0)->setFocus();
        else
            VrPagto_->setFocus();
        return comum::EditorLinhas::FicaAberta;
    }
    return comum::EditorLinhas::Grava;
}

// Stores the fields under the given index and returns the row text for the list. The record
// carries the same index, because escreveu and ExtraiPagto find it again through that text.
QString PainelPagtos::grava(int indice) {
    LinhaPagto r;
    r.DataVencto = comum::DataDaLinha(TextoV(0)->Texto());
    r.DataPagto = comum::DataDaLinha(TextoV(1)->Texto());
    r.NumeroDup = comum::Celula(TextoV(2)->Texto());
    r.ValorPagto = VrPagto_->ValorMoeda();
    r.NumeroCheque = comum::Celula(TextoV(3)->Texto());
    r.Banco = comum::Celula(ComboBanco_->Texto());
    r.Indice = indice;
    tela_.doc.PagtosAtuais.Define(indice, r);
    return LinhaDoPagto(r);
}

void PainelPagtos::escreveu(int linha) {
    const int indice = comum::IndiceDaLinha(Lista_->List(linha));
    // The row's index must still name a payment before the lookup below; otherwise there is no
    // cheque to record.
    if (!tela_.doc.PagtosAtuais.Existe(indice)) return;
    const LinhaPagto& r = tela_.doc.PagtosAtuais[indice];
    // The account's last cheque is written now, not at the document's save, and stays when the
    // document is cancelled.
    try {
        GravandoUltimoCheque(tela_.banco, tela_.ModoVenda, r.Banco, r.NumeroCheque);
    } catch (const comum::ErroBanco& e) {
        // A failure here is only reported: the payment is already in PagtosAtuais and its row
        // stays in the list.
        comum::MostraErro(QStringLiteral("Último Cheque"), e.descricao(), e.numero());
    }
}

void PainelPagtos::ReordenarLista() {
    // Sorts by due date, then by payment date among equal due dates. The cells are compared as
    // dates: 20-12-2024 is earlier than 10-01-2025, although as text it would come after it.
    Lista_->Ordena({{0, comum::ListaLinhas::Data}, {1, comum::ListaLinhas::Data}});
}

// ---- the account and its cheques

void PainelPagtos::propoeChequeDaConta() {
    if (tela_.ModoVenda || !editor_->Aberta()) return;
    if (!TextoV(3)->Texto().trimmed().isEmpty() || ComboBanco_->Texto().trimmed().isEmpty()) return;
    QString proximo;
    try {
        proximo = ChequeSeguinte(AchaContaDoPagto(tela_.banco, ComboBanco_->Texto()));
    } catch (const comum::ErroBanco&) {
        return; // a proposal that cannot be read is not made
    }
    if (proximo.isEmpty()) return;
    TextoV(3)->DefineTexto(proximo);
    // The field helper's memory is given the proposed number too, so it matches what the box now
    // shows.
    campos_->Memoria().UltimoCheque = comum::NumeroChequeInicial(proximo);
}

void PainelPagtos::contaMudou() {
    // The account box also changes when MostrarPagto merely displays a row; without an open line,
    // that must not replace the cheque shown.
    if (!tela_.Editando() || !editor_->Aberta()) return;
    QString proximo;
    try {
        proximo = ChequeSeguinte(AchaContaDoPagto(tela_.banco, ComboBanco_->Texto()));
    } catch (const comum::ErroBanco&) {
        return;
    }
    // A cheque already in the box is replaced, since it belonged to the previous account. If no
    // next number is found, the box keeps its content.
    if (!proximo.isEmpty()) TextoV(3)->DefineTexto(proximo);
}

// Returns the description of the account to use, or an empty text when none was obtained. Stored
// accounts are tried first; the dialog opens only if that finds nothing or the read fails.
QString PainelPagtos::abreDialogoBanco(const QString& texto) {
    // An account registered on another PC since the list was filled is taken as it is stored.
    QString descricao;
    try {
        descricao = comum::ContaBancariaGuardada(tela_.banco, texto);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Verificando Banco"), e.descricao(), e.numero());
    }
    if (descricao.isEmpty()) {
        // The dialog is built on first need and then reused. If building it fails, dialogoBanco_
        // stays null and the next call tries again.
        if (!dialogoBanco_) {
            try {
                dialogoBanco_ = std::make_unique<comum::FormBank>(tela_.banco, window());
            } catch (const comum::ErroBanco& e) {
                comum::MostraErro(QStringLiteral("Duvavoza de Bancos"), e.descricao(), e.numero());
                return {};
            }
            dialogoBanco_->DefineBarraStatus(window()->findChild<comum::BarraStatus*>());
        }
        descricao = dialogoBanco_->Pergunta(texto);
        // The focus comes back to this window, which the dialog's leaving may not activate.
        window()->activateWindow();
    }
    // A search result below 1 means the description is not in the list yet; testing first avoids
    // adding the same account twice.
    if (!descricao.isEmpty() && comum::ProcuraNaLista(*ComboBanco_, descricao) < 1) ComboBanco_->Adiciona(descricao);
    return descricao;
}

} // namespace pagar
