/*
 * Runs the line-by-line editing of a record's grid and feeds the payment fields beside it.
 * EditorLinhas keeps its open or closed state in the button captions: Clique reads the caption and
 * picks the step, and Habilita swaps the captions. The steps call the window's Acoes for content
 * and move only rows themselves. A line is opened by novaLinha or alteraLinha, which lock the
 * grid, and closed by gravaLinha or cancelaLinha, which unlock it. CamposPagamento hangs on the
 * same editor, asking it for Novo(), Aberta() and Linhas() before it proposes values or checks the
 * bank.
 */
#include "EditorLinhas.h"
#include "CaixaEntrada.h"
#include "CampoNumero.h"
#include "ListaLinhas.h"
#include "ProcuraNaLista.h"
#include "core/LinhasEditaveis.h"
#include "core/Servicos.h"
#include <QCoreApplication>
#include <QFocusEvent>
#include <QPushButton>

namespace comum {

// Within one set novo must differ from gravar, and alterar from cancelar, because these texts are
// compared to find the editor's state.
LegendasEditor LegendasItem() {
    return {QStringLiteral("Novo Item"),
            QStringLiteral("Alterar Item"),
            QStringLiteral("Excluir Item"),
            QStringLiteral("Gravar Item"),
            QStringLiteral("Cancelar"),
            QStringLiteral("Inserir lançamento"),
            QStringLiteral("Alterar lançamento selecionado"),
            QStringLiteral("Excluir lançamento(s) selecionado(s)")};
}

LegendasEditor LegendasLancto() {
    return {QStringLiteral("Novo Lancto"),
            QStringLiteral("Alterar Lancto"),
            QStringLiteral("Excluir Lancto"),
            QStringLiteral("Gravar Lancto"),
            QStringLiteral("Cancelar"),
            QStringLiteral("Inserir lançamento"),
            QStringLiteral("Alterar lançamento selecionado"),
            QStringLiteral("Excluir lancamento(s) selecionado(s)")};
}

namespace {
// Calling an empty std::function throws std::bad_function_call, so this test is what lets a window
// leave an action unset.
template <class F, class... A> void chama(const F& f, A&&... a) {
    if (f) f(std::forward<A>(a)...);
}
} // namespace

// The closing Habilita(false) already calls the window's habilita action, so the entry fields it
// touches must exist before the editor is built.
EditorLinhas::EditorLinhas(ListaLinhas* lista, QPushButton* botao0, QPushButton* botao1, QPushButton* botao2,
                           const LegendasEditor& legendas, Acoes acoes, QObject* parent)
    : QObject(parent), lista_(lista), botoes_{botao0, botao1, botao2}, legendas_(legendas), acoes_(std::move(acoes)) {
    botoes_[0]->setToolTip(legendas_.dicaNovo);
    botoes_[1]->setToolTip(legendas_.dicaAlterar);
    botoes_[2]->setToolTip(legendas_.dicaExcluir);
    // Set once here, since Habilita only hides or shows this button and never changes its caption.
    botoes_[2]->setText(legendas_.excluir);
    for (int i = 0; i < 3; ++i)
        connect(botoes_[i], &QPushButton::clicked, this, [this, i] { Clique(i); });
    connect(lista_, &ListaLinhas::escolheu, this, &EditorLinhas::escolheu);
    connect(lista_, &ListaLinhas::duploClique, this, &EditorLinhas::duploClique);
    Habilita(false);
}

QString EditorLinhas::legenda(int indice) const {
    return botoes_[indice]->text();
}

// There is no separate flag: changing button 0's text from outside would change the state.
bool EditorLinhas::Aberta() const {
    return legenda(0) == legendas_.gravar;
}

// Touches neither the grid lock nor novo_; the calling step sets those itself.
void EditorLinhas::Habilita(bool aberta) {
    botoes_[0]->setText(aberta ? legendas_.gravar : legendas_.novo);
    botoes_[1]->setText(aberta ? legendas_.cancelar : legendas_.alterar);
    botoes_[2]->setVisible(!aberta);
    chama(acoes_.habilita, aberta);
}

QStringList EditorLinhas::Linhas() const {
    QStringList r;
    r.reserve(lista_->ListCount());
    for (int i = 0; i < lista_->ListCount(); ++i)
        r << lista_->List(i);
    return r;
}

int EditorLinhas::PrimeiraSelecionada() const {
    for (int i = 0; i < lista_->ListCount(); ++i)
        if (lista_->Selected(i)) return i;
    return -1;
}

// The caption is read once, before any step can change it. Clique(1), for example, alters a row at
// rest but cancels while a line is open. An index outside 0..2 matches no branch.
void EditorLinhas::Clique(int indice) {
    const QString l = indice >= 0 && indice < 3 ? legenda(indice) : QString();
    if (indice == 0 && l == legendas_.novo)
        novaLinha();
    else if (indice == 0 && l == legendas_.gravar)
        gravaLinha();
    else if (indice == 1 && l == legendas_.alterar)
        alteraLinha();
    else if (indice == 1 && l == legendas_.cancelar)
        cancelaLinha();
    else if (indice == 2 && l == legendas_.excluir && !Aberta())
        excluiLinha();
}

void EditorLinhas::CancelaAberta() {
    if (Aberta()) Clique(1);
}

void EditorLinhas::novaLinha() {
    // Taken before LimpaSelecao, or cancelaLinha would have no row to go back to.
    linhaSelecionada_ = PrimeiraSelecionada();
    novo_ = true;
    lista_->LimpaSelecao();
    Habilita(true);
    chama(acoes_.limpa);
    chama(acoes_.preparaNovo);
    lista_->DefineSomenteLeitura(true);
    chama(acoes_.foco);
}

void EditorLinhas::alteraLinha() {
    // Reset first, so leaving early on an empty or unselected grid keeps no row from an earlier
    // opening.
    linhaSelecionada_ = -1;
    if (lista_->ListCount() == 0) return;
    linhaSelecionada_ = PrimeiraSelecionada();
    if (linhaSelecionada_ < 0) return;
    Habilita(true);
    novo_ = false;
    chama(acoes_.carrega, linhaSelecionada_);
    lista_->DefineSomenteLeitura(true);
    chama(acoes_.foco);
}

void EditorLinhas::gravaLinha() {
    // Without a verifica action the line is accepted as it stands.
    const Verificacao v = acoes_.verifica ? acoes_.verifica() : Grava;
    if (v == FicaAberta) return;
    if (v == Cancela) {
        QCoreApplication::processEvents();
        Clique(1);
        return;
    }
    int indice = -1;
    int linha = -1;
    if (novo_) {
        // With no proximoIndice the -1 fails the index test below, so the new line is not written.
        indice = acoes_.proximoIndice ? acoes_.proximoIndice() : -1;
    } else {
        // The grid is locked while the line is open, so its selected row is the one being altered.
        linha = PrimeiraSelecionada();
        if (linha < 0) return; // nothing to write back to: the line stays open for Cancelar
        lista_->DefineListIndex(linha);
        // The index comes from the row's own text, not its position, because sorting moves rows
        // while their elements keep their index.
        indice = IndiceDaLinha(lista_->List(linha));
    }
    if (indice < 1 || !acoes_.grava) return; // an index that is no line: nothing written, the line stays open
    const QString texto = acoes_.grava(indice, linha);
    if (linha < 0)
        linha = lista_->InsertRow(texto);
    else
        lista_->DefineList(linha, texto);
    // Must run before reordena, after which linha may point at another row.
    chama(acoes_.escreveu, linha);
    Habilita(false);
    novo_ = false;
    chama(acoes_.totaliza);
    lista_->DefineSomenteLeitura(false);
    chama(acoes_.reordena);
    // Sorting may have moved the row, so it is found again by its text. The index in the last cell
    // tells apart two lines with otherwise equal contents.
    for (int i = 0; i < lista_->ListCount(); ++i)
        if (lista_->List(i) == texto) {
            lista_->DefineListIndex(i);
            break;
        }
}

void EditorLinhas::cancelaLinha() {
    if (lista_->ListCount() > 0) {
        // The remembered row counts only if it still exists: with 3 rows, 2 stays 2, while -1 or 5
        // becomes 0.
        const int linha = linhaSelecionada_ >= 0 && linhaSelecionada_ < lista_->ListCount() ? linhaSelecionada_ : 0;
        chama(acoes_.mostra, linha);
    } else {
        chama(acoes_.limpa);
    }
    chama(acoes_.cancelou);
    lista_->DefineSomenteLeitura(false);
    // Closed last, so Aberta() still holds during mostra and cancelou, and a selection signal they
    // raise stops at the test in escolheu.
    Habilita(false);
}

void EditorLinhas::excluiLinha() {
    if (lista_->ListCount() == 0) return;
    const int linha = PrimeiraSelecionada();
    if (linha < 0) return;
    lista_->DefineListIndex(linha);
    const int indice = IndiceDaLinha(lista_->List(linha));
    if (indice < 1) return; // a row without its line's index cannot be removed safely
    // A refusal here ends the removal before the user is asked anything.
    if (acoes_.podeExcluir && !acoes_.podeExcluir(linha)) return;
    const QString nome = acoes_.nomeExclusao ? acoes_.nomeExclusao(linha) : lista_->ColList(0, linha);
    const QString texto = QStringLiteral("Deseja excluir o lançamento de ") + nome + u'?';
    if (MsgBox(texto, vb::YesNo | vb::Question | vb::DefaultButton1, QStringLiteral("Exclusão")) != vb::Yes) return;
    // remove gets the element's index while RemoveRow gets the grid position; the two need not be
    // equal.
    chama(acoes_.remove, indice);
    lista_->RemoveRow(linha);
    chama(acoes_.totaliza);
    if (lista_->ListCount() > 0) {
        lista_->LimpaSelecao();
        chama(acoes_.mostra, 0);
    } else {
        chama(acoes_.limpa);
        chama(acoes_.esvaziou);
    }
}

// The signal goes out even while a line is open, but the row is then not shown, as that would
// overwrite what is being typed.
void EditorLinhas::escolheu(int linha) {
    Q_EMIT linhaEscolhida(linha);
    if (Aberta()) return;
    QCoreApplication::processEvents();
    chama(acoes_.mostra, linha);
}

void EditorLinhas::duploClique() {
    // A double click counts only at rest; with a line open, button 1 reads cancelar and Clique(1)
    // would drop the entry.
    if (legenda(1) != legendas_.alterar) return;
    if (acoes_.editando && !acoes_.editando()) return;
    Clique(1);
}

// ---- payment-line entry fields

CamposPagamento::CamposPagamento(const Campos& campos, EditorLinhas* editor, Fontes fontes, ColunasLancamento colunas,
                                 QObject* parent)
    : QObject(parent), campos_(campos), editor_(editor), fontes_(std::move(fontes)), colunas_(colunas) {
    // Installed after the fields' own filters, so it runs before them and their signals.
    campos_.vencimento->editor()->installEventFilter(this);
    campos_.banco->editor()->installEventFilter(this);
    // The number field takes the filter itself, while the boxes take it on their inner editor.
    campos_.valor->installEventFilter(this);
    // The focus coming back when a message box closes would propose again over what was typed,
    // open the bank dialog while the user is in another program, or warn about the value over
    // and over.
    connect(campos_.vencimento, &CaixaEntrada::ganhouFoco, this, [this] {
        if (movimento_ && editor_->Novo()) Propoe();
    });
    connect(campos_.pagamento, &CaixaEntrada::abrindoLista, this, &CamposPagamento::PresetPagamento);
    connect(campos_.banco, &CaixaEntrada::perdeuFoco, this, [this] {
        if (movimento_) VerificaBanco();
    });
    connect(campos_.valor, &CampoNumero::ganhouFoco, this, [this] {
        if (movimento_) AvisoValor();
    });
}

// Only records the reason and passes the event on. Tab or a mouse click sets movimento_ to true; a
// window switch, pop-up or menu sets it to false until the next focus change.
bool CamposPagamento::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) {
        const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
        movimento_ = razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason &&
                     razao != Qt::MenuBarFocusReason;
    }
    return QObject::eventFilter(objeto, evento);
}

CamposLancamento CamposPagamento::Textos() const {
    // An empty number field may show a text of its own ("0"); it is still blank.
    const QString valor = campos_.valor->EstaVazio() ? QString() : campos_.valor->Texto();
    // Filled by position with six strings, so a swapped pair would still compile.
    return {campos_.vencimento->Texto(), campos_.pagamento->Texto(), campos_.duplicata->Texto(),
            campos_.banco->Texto(),      campos_.cheque->Texto(),    valor};
}

int CamposPagamento::PodeGravarPagto() const {
    // The comum:: prefix is needed: the member of the same name hides the free function.
    return comum::PodeGravarPagto(Textos());
}

void CamposPagamento::Propoe() {
    const PropostaLancamento p =
        PropoeLancamento(editor_->Linhas(), colunas_, fontes_.dataDocumento ? fontes_.dataDocumento() : QString(),
                         fontes_.valorDocumento ? fontes_.valorDocumento() : Moeda(), Textos(), Hoje(), memoria_);
    campos_.vencimento->DefineTexto(p.vencimento);
    // The bank goes in before the cheque is looked at, since setting it may make the window fill
    // the cheque field.
    if (!p.banco.isEmpty()) campos_.banco->DefineTexto(p.banco);
    // If the proposal moved UltimoCheque from 100 to 101 but the field already holds 250, 250
    // stays and the counter returns to 100.
    if (!p.cheque.isEmpty()) {
        // A window that offers the account's own next cheque when the bank is set has filled the
        // field already: that number stands, and the running one is not used up.
        if (campos_.cheque->Texto().trimmed().isEmpty())
            campos_.cheque->DefineTexto(p.cheque);
        else
            --memoria_.UltimoCheque;
    }
    // temValor tells no proposal apart from a proposed amount of zero.
    if (p.temValor) campos_.valor->DefineValor(p.valor);
}

void CamposPagamento::AvisoValor() {
    if (PrecisaAvisoValor(campos_.valor->Texto(), campos_.valor->ValorMoeda())) AvisaValor();
}

void CamposPagamento::PresetPagamento() {
    if (!campos_.pagamento->Texto().trimmed().isEmpty()) return;
    const QString vencimento = fontes_.vencimentoDoBuffer ? fontes_.vencimentoDoBuffer() : QString();
    campos_.pagamento->DefineTexto(PresetDataPagto(campos_.pagamento->Texto(), vencimento));
}

void CamposPagamento::VerificaBanco() {
    // Only a line being entered asks: the field also loses the focus when a cancel or an abandoned
    // record closes the line, and no dialog belongs there.
    if (!editor_->Aberta() || !campos_.banco->isEnabled()) return;
    // Accounts are stored trimmed, so a stray blank around a listed account is no new bank.
    const QString texto = campos_.banco->Texto().trimmed();
    if (texto.isEmpty()) return;
    if (ProcuraNaLista(*campos_.banco, texto) >= 1) return;
    // With no dialog action the description is empty, which is handled like a cancelled dialog.
    const QString descricao = fontes_.abreDialogoBanco ? fontes_.abreDialogoBanco(texto) : QString();
    campos_.banco->DefineTexto(descricao);
    // The field is blank by now, so leaving it again returns early and does not reopen the dialog.
    if (descricao.isEmpty()) {
        if (campos_.banco->isEnabled()) campos_.banco->setFocus();
    } else if (campos_.cheque->isEnabled()) {
        campos_.cheque->setFocus();
    }
}

} // namespace comum
