/*
 * Moves the two balance columns of BancosContas and raises its cheque counter, reading the stored
 * row, computing on it and writing it back under one comum::Transacao. The Atualiza functions give
 * the value its sign and go through the column wrappers to MoveSaldo, whose result becomes the
 * caption. Cheque numbers are kept as text but compared as numbers, and the helpers put the typed
 * zeros back when a new number is built. A temporary table of the connection lists the movements
 * it saved, and ChequeDaConexao limits to them the same search that ChequeLivre makes over the
 * whole account.
 */
#include "SaldosBanco.h"
#include "core/BancoDados.h"
#include "core/Transacao.h"
#include "core/VB.h"
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <limits>

namespace banco {

using comum::Moeda;

namespace {

// Another PC deleted the account: the save that moves it must fail whole.
comum::ErroBanco ContaExcluida() {
    return comum::ErroBanco(3167, QStringLiteral("O registro foi excluído."));
}

// SaldoAtual and SaldoBanco are DOUBLE columns: read as the runtime's CCur, moved on Moeda.
Moeda SaldoDoBanco(const QVariant& v) {
    // A NULL column counts as zero, so a first move starts from 0 and leaves a number in the
    // column.
    return v.isNull() ? Moeda() : Moeda::deDouble(v.toDouble());
}

// The balance column moved by Valor; the caller's transaction keeps the read and the write together.
Moeda MoveSaldo(comum::BancoDados& banco, qint64 CodigoBanco, const QString& coluna, Moeda Valor) {
    comum::Transacao t(banco);
    // A placeholder can bind a value but not a column name, so the name goes in through arg; the
    // two wrappers below pass only fixed literals.
    QSqlQuery q =
        banco.consulta(QStringLiteral("SELECT %1 FROM BancosContas WHERE CodigoBanco = ?").arg(coluna), {CodigoBanco});
    if (!q.next()) throw ContaExcluida();
    // The check below takes Valor off the limit instead of testing the sum, because the sum is
    // what could overflow: a move of 10 is refused when atual is above maximo - 10. The sign tests
    // keep that subtraction itself in range.
    const Moeda atual = SaldoDoBanco(q.value(0));
    // A sum past the money type would wrap round into a wrong balance: the move fails whole.
    if ((Valor > Moeda() && atual > Moeda::maximo() - Valor) || (Valor < Moeda() && atual < Moeda::minimo() - Valor))
        throw comum::ErroBanco(6, QStringLiteral("Estouro"));
    const Moeda novo = atual + Valor;
    // Ends the SELECT, still standing on its row, before the same row is updated.
    q.finish();
    banco.executa(QStringLiteral("UPDATE BancosContas SET %1 = ? WHERE CodigoBanco = ?").arg(coluna),
                  {novo.paraDouble(), CodigoBanco});
    t.confirma();
    return novo;
}

} // namespace

QString LegendaSaldoAtual(Moeda saldo) {
    return QStringLiteral("Saldo Atual ") + comum::Format(saldo, QStringLiteral("##,###.00"));
}

QString LegendaSaldoBanco(Moeda saldo) {
    return QStringLiteral("Saldo Conciliado ") + comum::Format(saldo, QStringLiteral("##,###.00"));
}

SaldosConta LeSaldos(comum::BancoDados& banco, qint64 CodigoBanco) {
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT SaldoAtual, SaldoBanco FROM BancosContas WHERE CodigoBanco = ?"), {CodigoBanco});
    // A missing row is an error, not two zeros, which would look like an account with empty
    // balances.
    if (!q.next()) throw comum::ErroBanco(3021, QStringLiteral("Nenhum registro atual."));
    return {SaldoDoBanco(q.value(0)), SaldoDoBanco(q.value(1))};
}

LegendasSaldo LegendasDaConta(comum::BancoDados& banco, qint64 CodigoBanco) {
    // Both balances come from one SELECT, so the two captions show the same state of the row.
    const SaldosConta s = LeSaldos(banco, CodigoBanco);
    return {LegendaSaldoAtual(s.SaldoAtual), LegendaSaldoBanco(s.SaldoBanco)};
}

Moeda MoveSaldoAtual(comum::BancoDados& banco, qint64 CodigoBanco, Moeda Valor) {
    return MoveSaldo(banco, CodigoBanco, QStringLiteral("SaldoAtual"), Valor);
}

Moeda MoveSaldoBanco(comum::BancoDados& banco, qint64 CodigoBanco, Moeda Valor) {
    return MoveSaldo(banco, CodigoBanco, QStringLiteral("SaldoBanco"), Valor);
}

QString AtualizaSaldoAtual(comum::BancoDados& banco, qint64 CodigoBanco, Moeda Valor, bool Soma) {
    // Subtracting is a move by the negated value, so it passes the same overflow check: 50 with
    // Soma false moves the balance by -50.
    return LegendaSaldoAtual(MoveSaldoAtual(banco, CodigoBanco, Soma ? Valor : -Valor));
}

QString AtualizaSaldoBanco(comum::BancoDados& banco, qint64 CodigoBanco, Moeda Valor, bool Soma) {
    return LegendaSaldoBanco(MoveSaldoBanco(banco, CodigoBanco, Soma ? Valor : -Valor));
}

qint64 NumeroDoCheque(const QString& texto) {
    int i = 0;
    while (i < texto.size() && texto.at(i).isSpace())
        ++i;
    qint64 n = 0;
    for (; i < texto.size() && texto.at(i) >= u'0' && texto.at(i) <= u'9'; ++i) {
        // A run of digits longer than any column could hold stops growing rather than overflow.
        if (n > (std::numeric_limits<qint64>::max() - 9) / 10) break;
        // The guard leaves room for one more 9, so n ends at 9223372036854775799 at most and the
        // callers can still add 1 to it. A longer run of digits reads as its leading part.
        n = n * 10 + (texto.at(i).unicode() - u'0');
    }
    return n;
}

namespace {

// The cheque number's digits as typed, blanks before them and anything after them left out.
QString DigitosDoCheque(const QString& texto) {
    const QString t = texto.trimmed();
    qsizetype n = 0;
    while (n < t.size() && t.at(n) >= u'0' && t.at(n) <= u'9')
        ++n;
    return t.left(n);
}

// n written as wide as a number typed with its leading zeros ("000101", as the cheque book prints it).
QString NaLarguraDe(qint64 n, const QString& digitos) {
    // Only pads, never cuts: 102 after "000101" gives "000102", 100 after "099" gives "100", and
    // 10 after "9" stays "10".
    QString texto = QString::number(n);
    if (digitos.startsWith(QLatin1Char('0')) && texto.size() < digitos.size())
        texto = texto.rightJustified(digitos.size(), QLatin1Char('0'));
    return texto;
}

} // namespace

QString ProximoChequeDe(const QString& NumUltimoCheque) {
    return NaLarguraDe(NumeroDoCheque(NumUltimoCheque) + 1, DigitosDoCheque(NumUltimoCheque));
}

QString ProximoCheque(comum::BancoDados& banco, qint64 CodigoBanco) {
    // Only a proposal: the counter is not advanced here, so the same number is offered again until
    // ElevaNumUltimoCheque raises it.
    return ProximoChequeDe(
        banco.valor(QStringLiteral("SELECT NumUltimoCheque FROM BancosContas WHERE CodigoBanco = ?"), {CodigoBanco})
            .toString());
}

bool ElevaNumUltimoCheque(comum::BancoDados& banco, qint64 CodigoBanco, const QString& NumCheque) {
    const qint64 numero = NumeroDoCheque(NumCheque);
    if (numero <= 0) return false;
    comum::Transacao t(banco);
    QSqlQuery q =
        banco.consulta(QStringLiteral("SELECT NumUltimoCheque FROM BancosContas WHERE CodigoBanco = ?"), {CodigoBanco});
    if (!q.next()) throw ContaExcluida();
    // Compared as numbers, since as text "000101" would sort below "99" and the counter would not
    // rise.
    const bool eleva = numero > NumeroDoCheque(q.value(0).toString());
    q.finish();
    if (eleva)
        banco.executa(QStringLiteral("UPDATE BancosContas SET NumUltimoCheque = ? WHERE CodigoBanco = ?"),
                      {DigitosDoCheque(NumCheque), CodigoBanco});
    // Reached with or without the UPDATE: a lower number is a normal outcome, not a failed save.
    t.confirma();
    return eleva;
}

namespace {

// Called before writing and before reading, so a search made before any cheque was noted finds an
// empty table instead of failing. A temporary table is private to its connection and goes when
// that closes.
void CriaChequesDaConexao(comum::BancoDados& banco) {
    banco.executa(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS ChequesDaConexao (Codigo INTEGER PRIMARY KEY)"));
}

} // namespace

void AnotaChequeDaConexao(comum::BancoDados& banco, qint64 CodigoMovimento) {
    CriaChequesDaConexao(banco);
    // OR IGNORE lets a movement that is saved again be noted again without a key error.
    banco.executa(QStringLiteral("INSERT OR IGNORE INTO temp.ChequesDaConexao (Codigo) VALUES (?)"), {CodigoMovimento});
}

bool ChequeDaConexao(comum::BancoDados& banco, qint64 CodigoBanco, const QString& NumCheque, qint64 Codigo,
                     qint64 Compra) {
    const qint64 numero = NumeroDoCheque(NumCheque);
    if (numero <= 0) return false;
    CriaChequesDaConexao(banco);
    // The coalesce makes a NULL Operacao count as a cheque; a bare NULL would fail the NOT IN and
    // drop the row. The CAST reads a stored "000101" as 101, as NumeroDoCheque does. Compra is
    // bound twice: 0 switches its exclusion off.
    return banco
        .valor(QStringLiteral("SELECT 1 FROM BancosControle WHERE CodigoBanco = ? "
                              "AND coalesce(Operacao, 0) NOT IN (1, 2, 3) "
                              "AND CAST(ltrim(NumCheque) AS INTEGER) = ? AND Codigo <> ? "
                              "AND (? = 0 OR coalesce(CodigoCompra, 0) <> ?) "
                              "AND Codigo IN (SELECT Codigo FROM temp.ChequesDaConexao) LIMIT 1"),
               {CodigoBanco, numero, Codigo, Compra, Compra})
        .isValid();
}

QString ChequeLivre(comum::BancoDados& banco, qint64 CodigoBanco, const QString& NumCheque, qint64 Codigo,
                    qint64 Compra) {
    const qint64 numero = NumeroDoCheque(NumCheque);
    if (numero <= 0) return NumCheque;
    // Every kind but the three others is a cheque (the payables program's rows among them).
    const auto Tomado = [&](qint64 n) {
        return banco
            .valor(QStringLiteral("SELECT 1 FROM BancosControle WHERE CodigoBanco = ? "
                                  "AND coalesce(Operacao, 0) NOT IN (1, 2, 3) "
                                  "AND CAST(ltrim(NumCheque) AS INTEGER) = ? AND Codigo <> ? "
                                  "AND (? = 0 OR coalesce(CodigoCompra, 0) <> ?) LIMIT 1"),
                   {CodigoBanco, n, Codigo, Compra, Compra})
            .isValid();
    };
    if (!Tomado(numero)) return NumCheque;
    const QVariant contador =
        banco.valor(QStringLiteral("SELECT NumUltimoCheque FROM BancosContas WHERE CodigoBanco = ?"), {CodigoBanco});
    // Starts above both numbers: 101 wanted with the counter at 105 starts at 106, 200 wanted
    // starts at 201. Cheques may already be saved above the counter, so each candidate is still
    // tested.
    qint64 livre = std::max(numero, NumeroDoCheque(contador.toString())) + 1;
    while (Tomado(livre))
        ++livre;
    return NaLarguraDe(livre, DigitosDoCheque(NumCheque));
}

} // namespace banco
