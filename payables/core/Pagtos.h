#pragma once
// The instalment tab's dealings with the bank accounts: the account an instalment names, the next
// cheque number it is offered, and the account's last cheque recorded when a purchase's
// instalment is stored (at once, not at the document's save).
#include <QString>

namespace comum {
class BancoDados;
}

namespace pagar {

// The account an instalment names by its description.
struct ContaDoPagto {
    bool achada = false;
    qint64 CodigoBanco = 0;
    QString NumUltimoCheque;
};
// The first account whose Descricao equals the text (trimmed, letter case aside). Throws
// comum::ErroBanco.
ContaDoPagto AchaContaDoPagto(comum::BancoDados& banco, const QString& descricao);

// The cheque number offered after the account's last one: its leading digits plus one, written
// without leading zeros ("012" gives "13"). Nothing ("") for an account not found, an empty counter,
// or a number too long for the cheque column.
QString ChequeSeguinte(const ContaDoPagto& conta);

enum class UltimoCheque {
    NadaAGravar,    // a sale, or no account or no cheque on the line
    ContaNaoAchada, // no account has that description
    Mantido,        // the account already holds this number or a higher one
    Elevado,        // NumUltimoCheque now holds this cheque's number
};
// The last cheque of the account a stored purchase instalment names: raised to the cheque's
// number only when that is higher, so an old cheque typed again never sets the counter back.
// One transaction of its own. Throws comum::ErroBanco (nothing written then).
UltimoCheque GravandoUltimoCheque(comum::BancoDados& banco, bool venda, const QString& descricao,
                                  const QString& cheque);

} // namespace pagar
