// The account record of the accounts window: the account shown, insert, alter, save, cancel,
// delete, the picks in the number and name lists and the open-account box.
#include "Controle.h"
#include "bank/core/ContasBanco.h"
#include "bank/core/EmpresaBanco.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Erros.h"
#include "core/ImpressaoDocumento.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/BotoesMovimento.h"
#include "ui/CaixaEntrada.h"
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QStringList>
#include <algorithm>

namespace banco {

// Shows the account at the cursor's row and runs its insert, alteration, save, cancel and delete.
// InserindoConta or AlterandoConta sets the program-wide edit flags, and Gravando ends the edit by
// clearing them, so a method that tests Editando() depends on being called inside that span.
// CodigoSalvo, NomeSalvo, ImpressaoMostrada and tag_ carry what was known at the start of the edit
// through to its end. Whenever the code itself writes the controls it holds ajustando_ true, which
// keeps the pick and box handlers from treating those writes as the user's. After a write or a
// re-read the flow ends in NumerandoRegistro.
void Controle::ligaCampos() {
    // toggled also fires when code calls setChecked, unlike clicked, which is why
    // ContaAberta_Click has to test ajustando_.
    connect(contaAberta_, &QCheckBox::toggled, this, &Controle::ContaAberta_Click);
    for (int i : {0, 1})
        connect(textoL_[size_t(i)], &comum::CaixaEntrada::escolheu, this, [this, i](int) { TextoL_Escolhido(i); });
    // The number box takes digits only.
    connect(textoL_[0], &comum::CaixaEntrada::teclaPressionada, this, [](int& codigo) {
        // Codes below 32 pass through, so Backspace (8) and Enter (13) keep working; a letter such
        // as "A" (65) becomes 0.
        if (codigo >= 32 && (codigo < '0' || codigo > '9')) codigo = 0;
    });
}

// Leaves ajustando_ false on return whatever it was before. A caller with writes of its own to
// guard must raise the flag again after this call, as LimpandoCampos does. The open-account box is
// not written here, although campos carries its state.
void Controle::poeCampos(const comum::ContaBancaria& campos) {
    ajustando_ = true;
    textoL_[0]->DefineTexto(campos.numeroBanco);
    textoL_[1]->DefineTexto(campos.nomeBanco);
    textoL_[2]->DefineTexto(campos.descricao);
    textoL_[3]->DefineTexto(campos.agencia);
    textoL_[4]->DefineTexto(campos.conta);
    ajustando_ = false;
}

// ---- Showing ------------------------------------------------------------------------------------

void Controle::MostraConta() {
    // Nothing may be touched while a cancel is under way, neither the fields nor CodigoBancoAtual.
    if (Restaurando) return;
    // Clearing comes first, so a row without an account or a failed read leaves empty fields and
    // not the previous account's texts.
    LimpandoCampos();
    std::optional<ContaMostrada> conta;
    const qint64 codigo = CodigoDaLinha();
    if (codigo > 0) {
        try {
            conta = banco::MostraConta(banco(), codigo);
        } catch (const comum::ErroBanco& e) {
            comum::MostraErro(QStringLiteral("MostraConta"), e.descricao(), e.numero());
        }
    }
    EstadoBanco& estado = estadoBanco();
    // Kept for Gravando, which hands it to GravandoConta to tell whether the stored account
    // changed after it was shown. With no account it is emptied, so an old fingerprint cannot
    // stand for another row.
    ImpressaoMostrada = conta ? conta->impressao : QByteArray();
    if (conta) {
        // An account whose number the bank list lacks is shown from its own columns and stays current.
        estado.CodigoBancoAtual = conta->CodigoBanco;
        // With the flag up ContaAberta_Click does nothing, so agency and account are enabled by
        // hand just below. The flag is lowered before poeCampos because that method handles it
        // itself.
        ajustando_ = true;
        contaAberta_->setChecked(conta->campos.aberta);
        ajustando_ = false;
        for (int i : {3, 4})
            textoL_[size_t(i)]->setEnabled(conta->campos.aberta);
        poeCampos(conta->campos);
    } else {
        // Zero is what AbrirConta, AlterandoConta and ExcluindoConta read as no account shown;
        // leaving the old code here would let them act on an account that is no longer on screen.
        estado.CodigoBancoAtual = 0;
    }
    menu_->Habilita(QStringLiteral("ID_AbrirConta"), contaAberta_->isChecked());
}

void Controle::LimpandoCampos() {
    poeCampos({});
    ajustando_ = true;
    contaAberta_->setChecked(false);
    ajustando_ = false;
}

// ---- Insert and alter ---------------------------------------------------------------------------

void Controle::InserindoConta() {
    comum::Programa& p = comum::programa();
    if (ArquivoMortoCarregado) return;
    // Where a cancel returns to. Zero, for an empty list, makes Gravando skip the repositioning.
    CodigoSalvo = TotalRegistros >= 1 ? CodigoDaLinha() : 0;
    Restaurando = false;
    LimpandoCampos();
    // Without this, ticking the box during the insert would bring in the agency and account set
    // aside by an earlier edit.
    tag_ = {};
    // The counter shows the place the new account would take: with 12 accounts it reads "Registro
    // 13/13". TotalRegistros itself stays at 12 until the save succeeds.
    Status()->defineTexto(3, QStringLiteral("Registro %1/%1").arg(TotalRegistros + 1));
    comum::MostraStatus(QStringLiteral("Inserindo novo registro"));
    MostrandoMovimento(false);
    HabilitaModo(QStringLiteral("Inserir"));
    p.EstaInserindo = true;
    p.EstaAlterando = false;
    contaAberta_->setChecked(false);
    // Called directly because the box is already clear and setChecked(false) then emits no signal.
    // It must follow EstaInserindo = true, since the handler returns at once outside an edit.
    ContaAberta_Click(false);
    contaAberta_->setFocus();
}

void Controle::AlterandoConta() {
    comum::Programa& p = comum::programa();
    if (ArquivoMortoCarregado) return;
    const qint64 codigo = CodigoDaLinha();
    // Nothing to alter: no account, or the one in the list was deleted by another PC.
    if (TotalRegistros < 1 || codigo == 0 || estadoBanco().CodigoBancoAtual != codigo) {
        comum::MsgBox(TextoSemRegistro(), comum::vb::Information, QStringLiteral("Alterar"));
        return;
    }
    // The edit starts from the account as stored now, not as it was shown.
    MostraConta();
    // MostraConta sets the current code to 0 when it gets no account, so this comparison catches
    // one that vanished between the list being read and the edit starting. No edit flag is set
    // yet, so returning leaves no edit open.
    if (estadoBanco().CodigoBancoAtual != codigo) {
        comum::AvisaDocumentoExcluido(QStringLiteral("registro"));
        RelendoContas(codigo);
        return;
    }
    NomeSalvo = textoL_[1]->Texto();
    CodigoSalvo = codigo;
    tag_ = {};
    // Agency and account are copied before the box can be touched. For an account that is not open
    // the two fields are disabled, and ContaAberta_Click would not collect their texts itself.
    for (int i : {3, 4})
        tag_[size_t(i)] = textoL_[size_t(i)]->Texto();
    comum::MostraStatus(QStringLiteral("Alterando Registro"));
    MostrandoMovimento(false);
    HabilitaModo(QStringLiteral("Alterar"));
    p.EstaInserindo = false;
    p.EstaAlterando = true;
    textoL_[0]->editor()->setFocus();
}

// ---- Save and cancel ----------------------------------------------------------------------------

void Controle::Gravando(int BotaoIndice) {
    comum::Programa& p = comum::programa();
    comum::TocaSom(7);
    if (!p.Editando()) return;
    qint64 atual = 0;
    if (BotaoIndice == 0) {
        const comum::ContaBancaria campos = Campos();
        GravacaoConta r;
        try {
            // Code 0 asks for a new account; an alteration names the one it started on, not the
            // cursor's present row. The fingerprint goes along so that a change made meanwhile by
            // someone else is reported and not overwritten.
            r = GravandoConta(banco(), p.EstaInserindo ? 0 : CodigoSalvo, campos, NomeSalvo, comum::Hoje(),
                              ImpressaoMostrada);
        } catch (const comum::ErroBanco& e) {
            // Nothing was written (one transaction); the edit stays open as typed.
            comum::MostraErro(QStringLiteral("Gravando"), e.descricao(), e.numero());
            return;
        }
        if (r.situacao == SituacaoGravacao::Incompleta) {
            comum::MsgBox(r.mensagem, comum::vb::Information, r.titulo);
            // A campo outside 0 to 4 points at no field and leaves the focus alone. The edit stays
            // open in either case, for the user to complete the data.
            if (r.campo >= 0 && r.campo < 5) textoL_[size_t(r.campo)]->editor()->setFocus();
            return;
        }
        if (r.situacao == SituacaoGravacao::Alterada || r.situacao == SituacaoGravacao::Excluida) {
            // Nothing written: the edit ends on the list and the account as stored now.
            comum::AvisaConferencia(r.situacao == SituacaoGravacao::Excluida ? comum::Conferencia::Excluido
                                                                             : comum::Conferencia::Alterado,
                                    QStringLiteral("registro"));
            // The cancel branch does the clean-up. The edit flags must still be set at this point,
            // because the nested call returns early when Editando() is false.
            Gravando(1);
            return;
        }
        if (r.situacao == SituacaoGravacao::Repetida) {
            comum::MsgBox(r.mensagem, comum::vb::Information, r.titulo);
            Gravando(1);
            return;
        }
        if (r.mudouNome) comum::MsgBox(TextoMudouNome(), comum::vb::OKOnly, comum::programa().identidade.titulo);
        if (r.bancoNovo) {
            qint32 numero = 0;
            comum::LeNumeroBanco(campos.numeroBanco, numero);
            QStringList numeros{QString::number(numero)};
            // Items count from 1 here. The new number is put together with those already listed
            // and the whole set goes to poeNumeros, which keeps numeric order.
            for (int i = 1; i <= textoL_[0]->Quantidade(); ++i)
                numeros << textoL_[0]->Item(i);
            poeNumeros(numeros);
            ajustando_ = true;
            textoL_[1]->Adiciona(campos.nomeBanco, numero);
            ajustando_ = false;
            try {
                bancos_ = comum::LeBancosExistentes(banco());
            } catch (const comum::ErroBanco&) {
                // The account is already saved, so a failed re-read is not reported; the new bank
                // is added by hand and the picks can still find it.
                bancos_.append({numero, campos.nomeBanco});
            }
        }
        TotalRegistros = r.total;
        atual = r.codigo;
    } else {
        Restaurando = true;
        // Undoes the "Registro 1/1" that InserindoConta wrote over an empty list.
        if (p.EstaInserindo && TotalRegistros == 0) {
            RegistroAtual = 0;
            Status()->defineTexto(3, QStringLiteral("Registro 0/0"));
        }
        Restaurando = false;
        // Re-read: a save refused because another PC deleted the account leaves it out of the list.
        if (CodigoSalvo > 0 && contas_) posicionaEm(CodigoSalvo);
    }
    p.EstaInserindo = false;
    p.EstaAlterando = false;
    HabilitaModo(QStringLiteral("Visualizar"));
    MostrandoMovimento(true);
    if (BotaoIndice == 0) {
        // Only a save needs this, as a cancel has already repositioned the cursor. An error here
        // concerns the list alone: the account is stored and the window still goes back to
        // viewing.
        try {
            OrdenarBanco(atual);
        } catch (const comum::ErroBanco& e) {
            comum::MostraErro(QStringLiteral("Gravando"), e.descricao(), e.numero());
        }
    }
    NumerandoRegistro();
    Restaurando = false;
    Layout();
}

// Lets ErroBanco through to the caller. When the account is gone the old position is kept within
// the new list: standing on 5 with 4 left gives 4, and 0 gives 1. TotalRegistros must be refreshed
// before that, and an empty list is kept away from clamp, whose upper bound may not lie below the
// lower one. AbsolutePosition counts from 0, RegistroAtual from 1.
void Controle::posicionaEm(qint64 codigo) {
    contas_->Requery();
    TotalRegistros = TotalDeRegistros();
    if (contas_->FindFirst(QStringLiteral("CodigoBanco = ?"), {codigo}))
        RegistroAtual = contas_->AbsolutePosition() + 1;
    else if (TotalRegistros > 0)
        vaiParaPosicao(std::clamp(RegistroAtual, 1, TotalRegistros));
    else
        RegistroAtual = 0;
}

void Controle::RelendoContas(qint64 codigo) {
    if (!contas_) return;
    try {
        posicionaEm(codigo);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Relendo"), e.descricao(), e.numero());
    }
    if (TotalRegistros < 1) LimpandoCampos();
    NumerandoRegistro();
}

// ---- Delete -------------------------------------------------------------------------------------

void Controle::ExcluindoConta() {
    if (ArquivoMortoCarregado) return;
    const qint64 codigo = CodigoDaLinha();
    // Nothing to delete: no account, or the one in the list was deleted by another PC.
    if (TotalRegistros < 1 || codigo == 0 || estadoBanco().CodigoBancoAtual != codigo) {
        comum::MsgBox(TextoSemRegistro(), comum::vb::Information, TituloExcluirConta());
        return;
    }
    if (comum::MsgBox(PerguntaExcluirConta(), comum::vb::YesNo | comum::vb::Question, TituloExcluirConta()) !=
        comum::vb::Yes)
        return;
    try {
        // A false answer does not forbid the deletion, it asks for a second confirmation, with No
        // as the default button. Both questions come before anything is written.
        if (!PodeExcluirBanco(banco(), codigo) &&
            comum::MsgBox(PerguntaChequesEmitidos(), comum::vb::YesNo | comum::vb::DefaultButton2 | comum::vb::Question,
                          TituloChequesEmitidos()) != comum::vb::Yes)
            return;
        const ExclusaoConta r = banco::ExcluindoConta(banco(), codigo, CaminhoMorto);
        // A message means the deletion stopped there; the list and the position stay as they were.
        if (!r.mensagem.isEmpty()) {
            comum::MsgBox(r.mensagem, comum::vb::Information, TituloExcluirConta());
            return;
        }
        // The cursor has to be read again before vaiParaPosicao, since r.posicao refers to the
        // list without the deleted account.
        if (contas_) contas_->Requery();
        TotalRegistros = r.total;
        // Gone already (another PC): said so, and the list shown without it.
        if (!r.excluida) comum::MsgBox(TextoSemRegistro(), comum::vb::Information, TituloExcluirConta());
        if (r.total < 1) {
            RegistroAtual = 0;
            comum::MsgBox(TextoUltimoExcluido(), comum::vb::OKOnly, TituloUltimoExcluido());
            LimpandoCampos();
        } else {
            // The position is read back from the list: the next account took the deleted one's place.
            vaiParaPosicao(r.posicao);
        }
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Excluindo Registro"), e.descricao(), e.numero());
    }
    NumerandoRegistro();
}

// ---- Picks and the open-account box -------------------------------------------------------------

void Controle::TextoL_Escolhido(int Index) {
    if (ajustando_ || !comum::programa().Editando() || (Index != 0 && Index != 1)) return;
    // The lookup receives all the current fields, but just number, name and description are
    // written back, so agency and account stay as typed.
    const comum::ContaBancaria campos = EscolhendoBanco(bancos_, Index, Campos());
    ajustando_ = true;
    for (int i : {0, 1, 2})
        textoL_[size_t(i)]->DefineTexto(i == 0 ? campos.numeroBanco : i == 1 ? campos.nomeBanco : campos.descricao);
    ajustando_ = false;
}

// Example: with agency "1234", clearing the box stores "1234" in tag_ and empties and disables the
// field; ticking it writes "1234" back. The isEnabled test protects the stored text: a second call
// with the box clear would otherwise replace it with the empty one.
void Controle::ContaAberta_Click(bool marcada) {
    if (ajustando_ || !comum::programa().Editando()) return;
    for (int i : {3, 4}) {
        comum::CaixaEntrada* c = textoL_[size_t(i)];
        if (marcada) {
            c->setEnabled(true);
            c->DefineTexto(tag_[size_t(i)]);
        } else {
            // Set aside, so ticking the box again in this edit gives the texts back.
            if (c->isEnabled()) tag_[size_t(i)] = c->Texto();
            c->DefineTexto(QString());
            c->setEnabled(false);
        }
    }
}

// ---- The navigation row -------------------------------------------------------------------------

void Controle::MostrandoMovimento(bool Jeito) {
    if (botoes_) botoes_->AjustandoBarras(pasta_, Jeito);
}

void Controle::PosicionandoMovimento(QWidget* Referencia, bool Jeito) {
    MostrandoMovimento(Jeito);
    if (botoes_ && Referencia) botoes_->AjustandoBarras(Referencia, Jeito);
}

} // namespace banco
