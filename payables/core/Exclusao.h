#pragma once
// The delete of a purchase with everything that hangs on it: its instalments, items, deliveries,
// money-out cash-book rows and bank movements (each movement's amount given back to its own
// account), and the stock its delivered products had brought in. Checked first, then done in one
// transaction: either all of it or nothing.
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace comum {
class BancoDados;
}

namespace pagar {

struct ResultadoExclusao {
    enum Situacao {
        Excluida,           // the purchase and all its rows are gone
        ChequesCompensados, // the bank has moved on: nothing was deleted
        NaoEncontrada       // no purchase of that code (deleted on another PC): nothing to do
    } situacao = NaoEncontrada;
    QStringList avisos; // "Produto não encontrado" met while giving the stock back (after the commit)
};

// Deletes purchase `codigo`, reading its stored instalments, movements and delivered totals inside
// its own transaction. Refused with ChequesCompensados when fewer cheque movements of the purchase
// are in the register than its stored instalments on an existing account with an amount, or when
// one of its movements is reconciled or cancelled. Throws comum::ErroBanco and
// produtos::ErroComposicao (a circular composition among the delivered products), nothing deleted.
ResultadoExclusao ExcluindoCompra(comum::BancoDados& banco, qint64 codigo);

// "Algum lançamento já foi compensado no banco." / "Não é possível excluir, por aqui, o mesmo." /
// "Tente resolver de outra forma no controle bancário.", joined by carriage returns, and its title
// "Cheques compensados" (exclamation icon, OK).
QString TextoChequesCompensados();
QString TituloChequesCompensados();

} // namespace pagar
