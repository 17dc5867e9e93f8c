#pragma once
// The two running balances on each bank account (SaldoAtual, the book balance; SaldoBanco, the
// reconciled one) and the account's cheque counter NumUltimoCheque. The payables program moves the
// same columns when it posts a payment, so every move here is made on the stored value inside the
// caller's transaction, never written back from a copy read earlier.
#include "core/Moeda.h"
#include <QString>
#include <QtGlobal>

namespace comum {
class BancoDados;
}

namespace banco {

// "Saldo Atual " / "Saldo Conciliado " and the balance as "##,###.00" (",00" for zero).
QString LegendaSaldoAtual(comum::Moeda saldo);
QString LegendaSaldoBanco(comum::Moeda saldo);

struct SaldosConta {
    comum::Moeda SaldoAtual; // a balance without a value reads 0
    comum::Moeda SaldoBanco;
};
// The stored balances of the account; throws comum::ErroBanco 3021 when the account is gone.
SaldosConta LeSaldos(comum::BancoDados& banco, qint64 CodigoBanco);
// Both captions of the stored balances, for the register's activation: a read, nothing stored.
struct LegendasSaldo {
    QString Atual;
    QString Banco;
};
LegendasSaldo LegendasDaConta(comum::BancoDados& banco, qint64 CodigoBanco);

// Adds Valor (signed) to the stored balance, inside the caller's transaction (its own guard nests),
// an empty balance counting 0, and returns the new balance. Throws comum::ErroBanco 3167 when the
// account was deleted meanwhile.
comum::Moeda MoveSaldoAtual(comum::BancoDados& banco, qint64 CodigoBanco, comum::Moeda Valor);
comum::Moeda MoveSaldoBanco(comum::BancoDados& banco, qint64 CodigoBanco, comum::Moeda Valor);

// Adds Valor to the stored balance (Soma true) or subtracts it (Soma false), stores the result and
// returns the caption to show. Valor 0 with Soma true stores the balance unchanged (an empty one
// becomes 0). Runs inside the caller's transaction (opening its own guard, which nests). Throws
// comum::ErroBanco 3167 when the account was deleted meanwhile, so the caller's save fails whole.
QString AtualizaSaldoAtual(comum::BancoDados& banco, qint64 CodigoBanco, comum::Moeda Valor, bool Soma);
QString AtualizaSaldoBanco(comum::BancoDados& banco, qint64 CodigoBanco, comum::Moeda Valor, bool Soma);

// The number a cheque number text stands for: its leading digits after blanks, 0 when it has none
// (so "", "abc" and "-5" read 0, "012" reads 12).
qint64 NumeroDoCheque(const QString& texto);
// The number proposed for the next cheque after that counter: its reading plus one, as wide as a
// counter with leading zeros ("012" proposes "013", "9" proposes "10", an empty or non-numeric
// counter "1").
QString ProximoChequeDe(const QString& NumUltimoCheque);
// ProximoChequeDe of the account's stored counter ("1" when the account is gone).
QString ProximoCheque(comum::BancoDados& banco, qint64 CodigoBanco);

// Raises the account's NumUltimoCheque to the number of this cheque when it reads higher than the
// stored one, stored as its digits were typed ("000101" keeps its zeros); a lower or equal number,
// such as an old cheque altered, leaves it alone. True when it was raised. Runs inside the caller's
// transaction; the payables program calls it for the cheques it posts.
bool ElevaNumUltimoCheque(comum::BancoDados& banco, qint64 CodigoBanco, const QString& NumCheque);

// The number a cheque of the account is saved under, found inside the save's transaction: NumCheque
// itself when no other cheque of the account reads as that number; else the first free number above
// both it and the account's counter, as wide as NumCheque when that was typed with leading zeros.
// Movement Codigo and, when Compra is not 0, the cheques of that purchase are not "other" cheques.
// A NumCheque that reads 0 is returned as it is. Throws comum::ErroBanco.
QString ChequeLivre(comum::BancoDados& banco, qint64 CodigoBanco, const QString& NumCheque, qint64 Codigo = 0,
                    qint64 Compra = 0);

// The cheques this connection saved (kept in a table of the connection's own, written inside the
// save's transaction), so a renumbering can say whether the number went to this PC's own cheque.
void AnotaChequeDaConexao(comum::BancoDados& banco, qint64 CodigoMovimento);
// True when a cheque that reads as NumCheque, other than those ChequeLivre passes over, was saved on
// this connection.
bool ChequeDaConexao(comum::BancoDados& banco, qint64 CodigoBanco, const QString& NumCheque, qint64 Codigo = 0,
                     qint64 Compra = 0);

} // namespace banco
