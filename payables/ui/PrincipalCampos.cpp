// The header fields: today's date, upper-case numbers, the duplicate check, the four party boxes,
// the checks before a save, and the clearing of fields and lists.
#include "Principal.h"
#include "core/BancoDados.h"
#include "core/Documento.h"
#include "core/Erros.h"
#include "core/LinhasEditaveis.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include "core/Visoes.h"
#include "people/core/Pessoa.h"
#include "ui/Abas.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoMascara.h"
#include "ui/CampoNumero.h"
#include "ui/PainelEntregas.h"
#include "ui/PainelItens.h"
#include "ui/PainelPagtos.h"
#include "ui/ProcuraNaLista.h"
#include "ui/Tela.h"
#include <QLineEdit>
#include <functional>

namespace pagar {

// Needs the date, number, text and party boxes already built, because each is used here at once.
// Call it a single time: a second call would connect the handlers again and run them twice for
// each signal.
void Principal::ligaCampos() {
    connect(data_, &comum::CampoData::ganhouFoco, this, &Principal::entrouNaData);
    connect(numero_, &comum::CampoMascara::perdeuFoco, this, &Principal::saiuDoNumero);
    // Document and requisition numbers are kept in capitals.
    connect(numero_, &comum::CampoMascara::mudou, this, [this](const QString& texto) {
        // This test also ends the loop: if setting the text fires mudou again, the second pass
        // finds capitals only and returns. Typing "nf12a" gives "NF12A" once.
        if (texto == texto.toUpper()) return;
        // The whole text is replaced, so the cursor is put back by hand; otherwise a letter
        // corrected in the middle could throw the user to another position.
        const int cursor = numero_->cursorPosition();
        numero_->DefineTexto(texto.toUpper());
        numero_->setCursorPosition(cursor);
    });
    connect(texto_[5], &comum::CaixaEntrada::mudou, this, [this](const QString& texto) {
        if (texto == texto.toUpper()) return;
        const int cursor = texto_[5]->editor()->cursorPosition();
        texto_[5]->DefineTexto(texto.toUpper());
        texto_[5]->editor()->setCursorPosition(cursor);
    });
    for (int tipo = 0; tipo < 4; ++tipo) {
        comum::CaixaEntrada* c = partes_[static_cast<size_t>(tipo)];
        // The index is captured by value, so each box reports its own kind to saiuDaParte: 0
        // customer, 1 supplier, 2 seller, 3 buyer.
        connect(c, &comum::CaixaEntrada::perdeuFoco, this, [this, tipo] { saiuDaParte(tipo); });
        if (tipo < 2)
            connect(c, &comum::CaixaEntrada::soltouMouse, this, [this, c](Qt::MouseButton b) {
                if (b == Qt::RightButton) MenuBotao(c);
            });
    }
}

void Principal::entrouNaData() {
    // A date already present is kept; only a blank one is filled, and only while a record is being
    // edited, so browsing changes nothing.
    if (tela_->Editando() && data_->Texto().trimmed().isEmpty())
        data_->DefineTexto(comum::Format(comum::Hoje(), QStringLiteral("dd-mm-yyyy")));
}

// In sales mode the hyphens go before the cut, so they don't use up any of the seven places:
// "12-345678-9" becomes "123456789" and then "1234567". Outside it the text is returned as typed.
// The duplicate check and VerificaDados both read the number through here, so they judge the same
// value.
QString Principal::NumeroComoGravado() const {
    const QString texto = numero_->Texto();
    if (!tela_->ModoVenda) return texto;
    return QString(texto).remove(QLatin1Char('-')).trimmed().left(7);
}

// A new document whose party already has a document of that number is most likely typed twice.
void Principal::saiuDoNumero() {
    const Tela& t = *tela_;
    // Only a document being inserted is checked. The search below gets just the side, the name and
    // the number, so a document being altered could match itself.
    if (!t.EstaInserindo || (t.TipoConta != ContasReceber && t.TipoConta != ContasPagar)) return;
    const bool venda = t.TipoConta == ContasReceber;
    const QString numero = NumeroComoGravado();
    const QString nome = Parte(venda ? 0 : 1)->Texto();
    if (numero.trimmed().isEmpty() || nome.trimmed().isEmpty()) return;
    bool lancado = false;
    try {
        lancado = DocumentoJaLancado(banco(), venda, nome, numero);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Documento já Lançado"), e.descricao(), e.numero());
        // A failed search says nothing about duplicates, so the error is shown and the user may go
        // on.
        return;
    }
    if (!lancado) return;
    comum::MsgBox(venda ? QStringLiteral("Comprador e número de documento já lançados")
                        : QStringLiteral("Fornecedor e número de documento já lançados"),
                  comum::vb::Information, QStringLiteral("Operação já Lançada"));
    // The typed number stays in the field. This is a warning to look again, and leaving the field
    // repeats the search.
    numero_->setFocus();
}

// A name typed in a party box must be one of its list: the save stores the person's code.
void Principal::saiuDaParte(int tipo) {
    comum::CaixaEntrada* c = Parte(tipo);
    // InserePessoa, further down, can take the focus away and bring this handler back in;
    // saindoDaParte_ stops that second entry. A box hidden in the current view is not checked.
    if (saindoDaParte_ || !tela_->Editando() || c->isHidden()) return;
    const QString texto = c->Texto();
    if (texto.trimmed().isEmpty()) return;
    if (comum::ProcuraNaLista(*c, texto) >= 1) return;
    // The list's own spelling of a name typed in other capitals or with blanks around it.
    for (int i = 1; i <= c->Quantidade(); ++i)
        if (c->Item(i).compare(texto.trimmed(), Qt::CaseInsensitive) == 0) {
            // For example " abc " typed against a listed "ABC" is replaced by "ABC", so the exact
            // search above finds it next time.
            c->DefineTexto(c->Item(i));
            return;
        }
    // A name not registered yet: the quick entry registers it, or the box keeps the focus.
    saindoDaParte_ = true;
    QString gravado;
    const bool confirmado = InserePessoa(tipo, texto, gravado);
    saindoDaParte_ = false;
    if (!confirmado) {
        // The first tab comes forward before the focus is set, since the user may have left the
        // box by opening another tab.
        pasta_->DefineAtual(0);
        c->setFocus();
        return;
    }
    c->DefineTexto(gravado);
    // After a registration the user is led on: customer and supplier to the number, buyer to
    // texto_[5]. For a seller the focus is left where it is.
    if (tipo <= 1) {
        numero_->setFocus();
    } else if (tipo == 3) {
        pasta_->DefineAtual(0);
        texto_[5]->setFocus();
    }
}

// A database error is shown here and turned into 0, so callers need no handler of their own but
// must not take 0 for a person's code.
qint64 Principal::EncontraPessoa(int tipo, const QString& nome) {
    try {
        return pessoas::CodigoPeloNome(banco(), tipo, nome);
    } catch (const comum::ErroBanco& e) {
        static const char* const rotulos[4] = {"Encontrar Cliente", "Encontrar Fornecedor", "Encontrar Vendedor",
                                               "Encontrar Comprador"};
        // The range is tested before the array is read; a kind outside 0 to 3 gets the general
        // title.
        comum::MostraErro(tipo >= 0 && tipo < 4 ? QString::fromUtf8(rotulos[tipo]) : QStringLiteral("Encontrar Pessoa"),
                          e.descricao(), e.numero());
        return 0;
    }
}

// Stops at the first problem, shows one message and returns false, leaving the user at the place
// to correct. CliqueFerramenta calls Gravando(0) only when this returns true.
bool Principal::VerificaDados() {
    if (!comum::DatasValidas(*this)) return false;
    const Tela& t = *tela_;
    const int abaAnterior = pasta_->Atual();
    pasta_->DefineAtual(0);
    // The focus is set after the message is closed. Returning false from here lets each check
    // refuse in a single statement.
    const auto recusa = [](const QString& texto, const QString& titulo, QWidget* foco) {
        comum::MsgBox(texto, comum::vb::Information, titulo);
        if (foco) foco->setFocus();
        return false;
    };
    if (!t.ModoVenda && ComboForne()->Texto().trimmed().isEmpty())
        return recusa(QStringLiteral("O nome do fornecedor está em branco.\rEste campo não pode ficar em branco.\r"),
                      QStringLiteral("Nome em Branco"), ComboForne());
    // Tests the number as it will be stored: in sales mode "---" loses its hyphens and counts as
    // blank, although the field shows something.
    if (NumeroComoGravado().trimmed().isEmpty())
        return recusa(QStringLiteral("Número do documento em branco.\rÉ necessário preenche-lo.\r"),
                      QStringLiteral("Número documento em branco"), numero_);
    if (!comum::IsDate(data_->Texto().trimmed()))
        return recusa(QStringLiteral("Data do documento não válida.\r"), QStringLiteral("Data inválida"), data_);
    if (!vrTotal_->EhNumero())
        return recusa(QStringLiteral("O valor do documento está incorreto.\r"), QStringLiteral("Valor incorreto"),
                      texto_[3]);
    if (t.ModoVenda && ComboVendedor()->Texto().trimmed().isEmpty())
        return recusa(QStringLiteral("O nome do vendedor está em branco.\rEste campo não pode ficar em branco.\r"),
                      QStringLiteral("Nome do Vendedor em branco"), ComboVendedor());
    if (!t.ModoVenda && ComboComprador()->Texto().trimmed().isEmpty())
        return recusa(QStringLiteral("O nome do comprador está em branco.\rEste campo não pode ficar em branco.\r"),
                      QStringLiteral("Nome do Comprador em branco"), ComboComprador());

    // A row still open in a tab must be saved or cancelled first; only the first one is named.
    const auto linhaAberta = [&](int aba, int codigo, const std::function<void(int)>& foca) {
        // The tab is opened first so that the field can take the focus. A code of 0 or more names
        // the field still missing; a negative one means the row is complete but neither saved nor
        // cancelled.
        pasta_->DefineAtual(aba);
        if (codigo >= 0) {
            comum::MsgBox(comum::TextoFaltaCompletar(), comum::vb::Information, QStringLiteral("Gravar ou Cancelar"));
            foca(codigo);
        } else {
            comum::MsgBox(QStringLiteral("Teclar Gravar ou Cancelar!"), comum::vb::Information,
                          QStringLiteral("Gravar ou Cancelar?"));
        }
        return false;
    };
    if (pagtos_->LinhaAberta())
        return linhaAberta(0, pagtos_->PodeGravarLancto(), [this](int codigo) { pagtos_->FocaCampo(codigo); });
    if (itens_->LinhaAberta())
        return linhaAberta(1, itens_->PodeGravarProd(), [this](int codigo) {
            // The positions must follow the codes PodeGravarProd returns: 4 is ComboC, 5 CustoU
            // and 6 Custo. A higher code moves no focus, but the save is still refused.
            QWidget* campos[7] = {itens_->Combo(0), itens_->Combo(1), itens_->Combo(2), itens_->Combo(3),
                                  itens_->ComboC(), itens_->CustoU(), itens_->Custo()};
            if (codigo <= 6) campos[codigo]->setFocus();
        });
    if (entregas_->LinhaAberta()) {
        // The delivery row names its missing field by its own checks: the date, then the quantity.
        const bool semData = !comum::IsDate(entregas_->DataEntr()->Texto().trimmed());
        const bool semQde = entregas_->QdEntregue()->Texto().trimmed().isEmpty();
        // With both fields missing the date wins and the code is 0; with only the quantity missing
        // it is 2; with both filled it is -1, which asks to save or cancel.
        return linhaAberta(2,
                           semData  ? 0
                           : semQde ? 2
                                    : -1,
                           [this](int codigo) {
                               if (codigo == 0) entregas_->DataEntr()->setFocus();
                               if (codigo == 2) entregas_->QdEntregue()->setFocus();
                           });
    }

    // Reached only when everything passed: the user returns to the tab that was open before the
    // checks.
    if (pasta_->Atual() != abaAnterior) pasta_->DefineAtual(abaAnterior);
    return true;
}

void Principal::VerificaSequelas() {
    pagtos_->FechaLinha();
    itens_->FechaLinha();
    entregas_->FechaLinha();
}

void Principal::LimpandoCampos() {
    for (comum::CaixaEntrada* c : partes_)
        c->DefineTexto(QString());
    // texto_ may have empty slots, hence the test for null.
    for (comum::CaixaEntrada* c : texto_)
        if (c) c->DefineTexto(QString());
    numero_->DefineTexto(QString());
    // The date is left blank, not set to today; entrouNaData fills it when the field gets the
    // focus during editing.
    data_->DefineTexto(QString());
    vrTotal_->Limpa();
}

void Principal::LimpandoListas() {
    pagtos_->Limpa();
    itens_->Limpa();
    entregas_->Limpa();
}

} // namespace pagar
