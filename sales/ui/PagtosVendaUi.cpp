/*
 * Connects the payment fields, buttons and grid of the sales window to a general line editor,
 * which calls back here to load, check, store and remove a line. Each payment lives twice, as a
 * record in VetorPagto and as a grid row, and the index carried in the row ties the two together,
 * whatever the sort order. When the document's total or date changes, the unpaid lines are rebuilt
 * from the payment terms. If payments stand in the way the lines stay as they are, are marked out
 * of date, and the user is told once per edit, after leaving the field being typed in.
 */
#include "PagtosVendaUi.h"
#include "RegistroVenda.h"
#include "RezoveBasUi.h"
#include "VendForm.h"
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "core/LancamentoPagamento.h"
#include "core/LinhasEditaveis.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include "ui/Abas.h"
#include "ui/BarraStatus.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoMascara.h"
#include "ui/CampoNumero.h"
#include "ui/EditorLinhas.h"
#include "ui/FormBank.h"
#include "ui/ListaLinhas.h"
#include "ui/ProcuraNaLista.h"
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace vendas {

namespace {

constexpr int AbaPagamento = 1;
constexpr int AbaDatas = 3;
constexpr int TamanhoDuplicata = 13; // VendaPagamentos.NumeroDup
constexpr int TamanhoCheque = 12;    // VendaPagamentos.NumeroCheque

// A date cell as the lines store it: "dd-mm-yyyy" when it reads as a date, else "".
QString DataDaCelula(const QString& celula) {
    const QDate d = comum::CDate(celula.trimmed());
    return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

// Accepts the main Enter key (Key_Return) and the keypad one (Key_Enter). The type is tested first
// because the cast is valid only for a key event.
bool EhEnter(const QEvent* evento) {
    if (evento->type() != QEvent::KeyPress) return false;
    const int tecla = static_cast<const QKeyEvent*>(evento)->key();
    return tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
}

} // namespace

// The order of construction matters: campos_ receives editor_, and ligaCampos connects to a signal
// of editor_, so the editor has to exist before both.
PagtosVendaUi::PagtosVendaUi(RegistroVenda& registro, VendForm& janela) : registro_(registro), janela_(janela) {
    VendForm& j = janela_;
    comum::EditorLinhas::Acoes a;
    a.habilita = [this](bool aberta) { habilitaCampos(aberta); };
    a.limpa = [this] { registro_.LimpaPagto(); };
    a.mostra = [this](int linha) { registro_.MostrarPagto(linha); };
    a.preparaNovo = [this] { janela_.NovoLancamento = true; };
    a.carrega = [this](int linha) { carrega(linha); };
    a.foco = [this] { janela_.TextoV(0)->setFocus(); };
    a.verifica = [this] { return static_cast<comum::EditorLinhas::Verificacao>(verifica()); };
    a.grava = [this](int indice, int linha) {
        // Storing a line by hand counts as the user adjusting the schedule, so the out-of-date
        // mark is dropped. Removing a line does the same.
        desatualizadas_ = false;
        return grava(indice, linha);
    };
    a.proximoIndice = [this] { return registro_.VetorPagto.ProximoIndice(); };
    a.remove = [this](int indice) {
        desatualizadas_ = false;
        registro_.VetorPagto.Remove(indice);
    };
    a.totaliza = [this] { SomandoPagtos(); };
    a.reordena = [this] { registro_.ReordenarLista(); };
    a.editando = [] { return comum::programa().Editando(); };
    editor_ = new comum::EditorLinhas(j.Lista(), j.BotaoLista(0), j.BotaoLista(1), j.BotaoLista(2),
                                      comum::LegendasLancto(), std::move(a), this);

    // These are functions, not values, so the total, the date and the buffer are read at the
    // moment a proposal needs them.
    comum::CamposPagamento::Fontes f;
    f.dataDocumento = [this] { return janela_.TextoC(0)->Texto(); };
    f.valorDocumento = [this] { return janela_.Custo(4)->ValorMoeda(); };
    f.vencimentoDoBuffer = [this] { return registro_.LanctoAtual.DataVencto; };
    f.abreDialogoBanco = [this](const QString& banco) { return abreDialogoBanco(banco); };
    campos_ =
        new comum::CamposPagamento({j.TextoV(0), j.TextoV(1), j.TextoV(2), j.ComboBanco(), j.TextoV(3), j.VrPagto()},
                                   editor_, std::move(f), {}, this);
    ligaCampos();
}

// Defined here, where FormBank is a complete type. The header only declares it, and the unique_ptr
// could not delete it from there.
PagtosVendaUi::~PagtosVendaUi() = default;

void PagtosVendaUi::ligaCampos() {
    VendForm& j = janela_;
    // What the duplicate and cheque columns hold: a longer text would only fail at the save.
    j.TextoV(2)->DefineMaximo(TamanhoDuplicata);
    j.TextoV(3)->DefineMaximo(TamanhoCheque);
    // Keeps the window's LinhaPagto in step with the row chosen in the grid.
    connect(editor_, &comum::EditorLinhas::linhaEscolhida, this, [this](int linha) { janela_.LinhaPagto = linha; });
    const auto enter = [this](comum::CaixaEntrada* c) {
        connect(c, &comum::CaixaEntrada::teclaPressionada, this, [](int& codigo) { EnterCampo(codigo); });
    };
    for (int i = 0; i < 4; ++i)
        enter(j.TextoV(i));
    enter(j.ComboBanco());
    // The contact phone is the last field of the first tab: Enter goes on to the payment terms.
    connect(j.TextoData(), &comum::CampoMascara::teclaPressionada, this, [this](int& codigo) {
        // Code 13 is Enter. Setting it to 0 marks the key as used, the same convention the button
        // branch of eventFilter tests.
        if (codigo != 13) return;
        codigo = 0;
        janela_.Pasta()->DefineAtual(AbaPagamento);
    });
    for (int i = 0; i < 3; ++i)
        j.BotaoLista(i)->installEventFilter(this);
}

// Serves two kinds of object: the field being watched for the held-back notice, and the three
// payment buttons. Other objects go straight to the base class.
bool PagtosVendaUi::eventFilter(QObject* objeto, QEvent* evento) {
    VendForm& j = janela_;
    if (objeto == campoDigitado_ && evento->type() == QEvent::FocusOut) {
        // The window losing the focus (a message box, another program, a menu) is no leaving.
        const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
        // The notice runs from a zero timer, after the focus change has finished, so no box opens
        // in the middle of it. If the notice is dropped before the timer fires, AvisaPagasPendente
        // finds no field and does nothing.
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason && razao != Qt::MenuBarFocusReason)
            QTimer::singleShot(0, this, [this] { AvisaPagasPendente(); });
        return false;
    }
    const bool botao = objeto == j.BotaoLista(0) || objeto == j.BotaoLista(1) || objeto == j.BotaoLista(2);
    if (!botao) return QObject::eventFilter(objeto, evento);
    // A button can get the focus while another tab is in front; its own page is then brought
    // forward.
    if (evento->type() == QEvent::FocusIn && j.Pasta()->Atual() != AbaDatas) {
        j.Pasta()->DefineAtual(AbaDatas);
    } else if (EhEnter(evento)) {
        // EnterEspaco gets the key as a code and may turn it to 0. In that case the event stops
        // here, otherwise the button still receives it.
        int codigo = 13;
        EnterEspaco(codigo);
        if (codigo == 0) return true;
    }
    return QObject::eventFilter(objeto, evento);
}

void PagtosVendaUi::Clique(int indice) {
    editor_->Clique(indice);
}

bool PagtosVendaUi::Aberto() const {
    return editor_->Aberta();
}

int PagtosVendaUi::PodeGravarPagto() const {
    return campos_->PodeGravarPagto();
}

// Reads the columns as 0 due date, 1 payment date, 2 duplicate, 3 bank, 4 cheque and 5 value, the
// order in which grava builds a row. A row outside the grid leaves LanctoAtual unchanged.
void PagtosVendaUi::ExtraiPagto(int linha) {
    comum::ListaLinhas* l = janela_.Lista();
    if (linha < 0 || linha >= l->ListCount()) return;
    RegPagto& r = registro_.LanctoAtual;
    r.DataVencto = DataDaCelula(l->ColList(0, linha));
    r.DataPagto = DataDaCelula(l->ColList(1, linha));
    r.NumeroDup = l->ColList(2, linha);
    r.NumeroCheque = l->ColList(4, linha);
    r.ContaBanco = l->ColList(3, linha);
    r.ValorPagto = comum::MoedaBR(l->ColList(5, linha).trimmed());
    // The index comes from the row itself, not from its position, because sorting moves rows while
    // VetorPagto keeps its indexes.
    r.Sequencia = comum::IndiceDaLinha(l->List(linha));
}

void PagtosVendaUi::SomandoPagtos() {
    // The sum is taken from the grid rows, so it has to run after the grid has been changed.
    janela_.Custo(5)->DefineValor(comum::SomaColuna(editor_->Linhas(), 5));
}

void PagtosVendaUi::NovaEdicao() {
    avisouPagas_ = false;
    desatualizadas_ = false;
    esqueceCampoDigitado();
}

void PagtosVendaUi::esqueceCampoDigitado() {
    // The pointer is a QPointer and turns null if the field is destroyed, hence the test before
    // removing the filter.
    if (campoDigitado_) campoDigitado_->removeEventFilter(this);
    campoDigitado_ = nullptr;
}

void PagtosVendaUi::AvisaPagasPendente() {
    if (!campoDigitado_) return;
    // Forgotten before the box opens, so the focus changes the box causes are no longer taken for
    // the user leaving the field.
    esqueceCampoDigitado();
    avisaPagas();
}

void PagtosVendaUi::avisaPagas() {
    // Set before the box, so a recalculation arriving while it is open does not open a second one.
    avisouPagas_ = true;
    comum::MsgBox(QStringLiteral("Este documento tem parcelas pagas.\r"
                                 "As parcelas não foram recalculadas; ajuste-as manualmente."),
                  comum::vb::OKOnly | comum::vb::Information, QStringLiteral("Parcelas pagas"));
}

void PagtosVendaUi::Habilita(bool habilita) {
    editor_->Habilita(habilita);
    if (!habilita) janela_.Lista()->DefineSomenteLeitura(false);
}

// Called by the editor whenever a line opens or closes. Closing also ends the new-line state, in
// the editor and in the window.
void PagtosVendaUi::habilitaCampos(bool aberta) {
    VendForm& j = janela_;
    for (int i = 0; i < 4; ++i)
        j.TextoV(i)->setEnabled(aberta);
    j.VrPagto()->setEnabled(aberta);
    j.ComboBanco()->setEnabled(aberta);
    const auto estilo = aberta ? comum::CaixaEntrada::Data : comum::CaixaEntrada::Simples;
    j.TextoV(0)->DefineEstilo(estilo);
    j.TextoV(1)->DefineEstilo(estilo);
    j.VrPagto()->setStyleSheet(aberta ? QStringLiteral("background: palette(base);")
                                      : QStringLiteral("background: palette(button);"));
    if (!aberta) {
        if (editor_) editor_->DefineNovo(false); // null while the editor's constructor closes it
        j.NovoLancamento = false;
    }
}

// Goes through LanctoAtual, so the buffer and the entry fields hold the same line. NovoLancamento
// is cleared because the line already exists.
void PagtosVendaUi::carrega(int linha) {
    VendForm& j = janela_;
    j.NovoLancamento = false;
    ExtraiPagto(linha);
    const RegPagto& r = registro_.LanctoAtual;
    j.TextoV(0)->DefineTexto(r.DataVencto);
    j.TextoV(1)->DefineTexto(r.DataPagto);
    j.TextoV(2)->DefineTexto(r.NumeroDup);
    j.VrPagto()->DefineValor(r.ValorPagto);
    j.ComboBanco()->DefineTexto(r.ContaBanco);
    j.TextoV(3)->DefineTexto(r.NumeroCheque);
}

int PagtosVendaUi::verifica() {
    VendForm& j = janela_;
    // A date that is no date would be stored as typed and lost at the save.
    if (!comum::DatasValidas({qobject_cast<comum::CampoData*>(j.TextoV(0)), qobject_cast<comum::CampoData*>(j.TextoV(1))}))
        return comum::EditorLinhas::FicaAberta;
    // PodeGravarPagto gives the first blank field and PagtoIncompleto decides whether that blank
    // prevents storing. If it does, code 0 puts the focus on the due date and the others on the
    // value.
    const int codigo = PodeGravarPagto();
    if (comum::PagtoIncompleto(codigo)) {
        if (j.Pasta()->Atual() != AbaDatas) j.Pasta()->DefineAtual(AbaDatas);
        comum::MsgBox(comum::TextoFaltaCompletar(), comum::vb::OKOnly | comum::vb::Information,
                      QStringLiteral("Gravar ou Cancelar"));
        if (codigo == 0)
            j.TextoV(0)->setFocus();
        else
            j.VrPagto()->setFocus();
        return comum::EditorLinhas::FicaAberta;
    }
    return comum::EditorLinhas::Grava;
}

// Stores the record in VetorPagto at indice and returns the matching grid row with the same index.
// The cell order must stay the one ExtraiPagto reads, with the bank in column 3 before the cheque
// in column 4.
QString PagtosVendaUi::grava(int indice, int) {
    VendForm& j = janela_;
    RegPagto r;
    r.DataVencto = comum::DataDaLinha(j.TextoV(0)->Texto());
    r.DataPagto = comum::DataDaLinha(j.TextoV(1)->Texto());
    r.NumeroDup = comum::Celula(j.TextoV(2)->Texto());
    r.ContaBanco = comum::Celula(j.ComboBanco()->Texto());
    r.NumeroCheque = comum::Celula(j.TextoV(3)->Texto());
    r.ValorPagto = j.VrPagto()->ValorMoeda();
    r.Sequencia = indice;
    registro_.VetorPagto.Define(indice, r);
    return comum::MontaLinha({r.DataVencto, r.DataPagto, r.NumeroDup, r.ContaBanco, r.NumeroCheque,
                              comum::Format(r.ValorPagto, QStringLiteral("##,##0.00"))},
                             indice);
}

// Looks for the account in the database first and asks through the dialog only when nothing comes
// back. A description obtained either way is added to the combo if missing; an empty one changes
// nothing there.
QString PagtosVendaUi::abreDialogoBanco(const QString& banco) {
    comum::CaixaEntrada* lista = janela_.ComboBanco();
    // An account registered on another PC since the list was filled is taken as it is stored.
    QString guardada;
    try {
        guardada = comum::ContaBancariaGuardada(janela_.banco(), banco);
    } catch (const comum::ErroBanco& e) {
        // After a database error guardada is still empty, so the dialog is opened as for an
        // unknown account.
        comum::MostraErro(QStringLiteral("Verificando Banco"), e.descricao(), e.numero());
    }
    QString descricao = guardada;
    if (descricao.isEmpty()) {
        if (!dialogoBanco_) {
            dialogoBanco_ = std::make_unique<comum::FormBank>(janela_.banco(), &janela_);
            dialogoBanco_->DefineBarraStatus(janela_.Status());
        }
        descricao = dialogoBanco_->Pergunta(banco);
        // The focus goes back to a field of this window, which the dialog's leaving may not activate.
        janela_.activateWindow();
    }
    if (!descricao.isEmpty() && comum::ProcuraNaLista(*lista, descricao) < 1) lista->Adiciona(descricao);
    return descricao;
}

// Rebuilds the unpaid instalments in three stages: collect the present lines from the grid, let
// the free function compute the schedule, then replace vector and grid together. Before the last
// stage nothing is changed except the out-of-date mark and the notice, so an early return leaves
// the lines as they were.
void PagtosVendaUi::CalculoPagto() {
    VendForm& j = janela_;
    // The lines could not follow the total: the save checks them, and the user is told once per edit.
    // Each key typed in the freight, the discount or the date rebuilds: the notice waits for the
    // complete value (the field left, or the save), as a box now would take the keys that follow.
    const auto naoSeguem = [this, &j] {
        // Set before the early return, so Desatualizadas() is true even when the notice was
        // already shown or is being held back.
        desatualizadas_ = true;
        if (avisouPagas_ || campoDigitado_) return;
        QWidget* foco = QApplication::focusWidget();
        // Only these three fields delay the notice. With the focus anywhere else it is shown at
        // once.
        if (foco && (foco == j.Frete() || foco == j.Custo(3) || foco == j.TextoC(0)->editor())) {
            campoDigitado_ = foco;
            foco->installEventFilter(this);
            return;
        }
        avisaPagas();
    };
    // A payment typed in the open line is not yet a line: nothing can be rebuilt around it.
    if (editor_->Aberta() && TemDataPagto(j.TextoV(1)->Texto())) return naoSeguem();
    QList<LinhaAtual> atuais;
    for (const QString& linha : editor_->Linhas())
        atuais << LinhaAtual{comum::IndiceDaLinha(linha), comum::CelulaDaLinha(linha, 1),
                             comum::MoedaBR(comum::CelulaDaLinha(linha, 5).trimmed())};

    // The vendas:: prefix is needed: inside this class the plain name means the member function,
    // which hides the free one that computes the schedule.
    const Cronograma c =
        vendas::CalculoPagto(j.DataDocumento()->Data(), j.Custo(4)->ValorMoeda(), registro_.Parcelas, atuais);
    if (c.resultado == Recalculo::ParcelasPagas) return naoSeguem();
    // With any other result the lines and the out-of-date mark stay as they are.
    if (c.resultado != Recalculo::Recalculado) return;
    desatualizadas_ = false;

    // Every unpaid line is replaced, the open one too: it has no payment (checked above).
    editor_->CancelaAberta();
    LinhasPagto novas;
    novas[0] = registro_.VetorPagto[0];
    for (const LinhaAtual& a : atuais)
        if (TemDataPagto(a.DataPagto) && registro_.VetorPagto.Existe(a.Sequencia))
            novas.Define(a.Sequencia, registro_.VetorPagto[a.Sequencia]);
    // A rebuilt instalment has only a due date, a value and its index, so details typed on an
    // earlier unpaid line are not kept.
    for (const Parcela& p : c.parcelas) {
        RegPagto r;
        r.DataVencto = p.TextoVencto();
        r.ValorPagto = p.ValorPagto;
        r.Sequencia = p.Sequencia;
        novas.Define(p.Sequencia, r);
    }
    // The grid is emptied and filled again from novas, so that rows and records carry the same
    // indexes.
    comum::ListaLinhas* l = j.Lista();
    l->LimpaSelecao();
    l->Limpa();
    for (int i : novas.Vivas())
        l->InsertRow(LinhaGradePagto(novas[i]));
    // The vector is replaced before the sorting, the sum and the display, which must work on the
    // new lines.
    registro_.VetorPagto = novas;
    registro_.ReordenarLista();
    SomandoPagtos();
    if (l->ListCount() > 0) {
        l->DefineListIndex(0);
        registro_.MostrarPagto(0);
    }
}

// The record's HabilitaPagto and CalculoPagto only pass the call on to its payment editor, so
// pagtos_ has to exist before either is used.
void RegistroVenda::HabilitaPagto(bool habilita) {
    pagtos_->Habilita(habilita);
}

void RegistroVenda::CalculoPagto() {
    pagtos_->CalculoPagto();
}

} // namespace vendas
