/*
 * Ties an instalment to the bank account it names: the description is resolved to an account row,
 * and the last cheque number on that row yields the next one to offer. When a purchase instalment
 * is stored, the account is looked up again inside a transaction and its counter raised there, so
 * no earlier ContaDoPagto is relied on.
 */
#include "Pagtos.h"
#include "core/BancoDados.h"
#include "core/SaldosBanco.h"
#include "core/Transacao.h"
#include <QSqlQuery>
#include <QVariant>

namespace pagar {

namespace {
constexpr int TamanhoCheque = 12; // CompraPagamentos.NumeroCheque, BancosContas.NumUltimoCheque
}

ContaDoPagto AchaContaDoPagto(comum::BancoDados& banco, const QString& descricao) {
    ContaDoPagto c;
    const QString texto = descricao.trimmed();
    if (texto.isEmpty()) return c;
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT CodigoBanco, NumUltimoCheque FROM BancosContas "
                                                "WHERE trim(Descricao) = ? COLLATE PTBR ORDER BY CodigoBanco LIMIT 1"),
                                 {texto});
    if (!q.next()) return c;
    c.achada = true;
    c.CodigoBanco = q.value(0).toLongLong();
    c.NumUltimoCheque = q.value(1).toString();
    return c;
}

QString ChequeSeguinte(const ContaDoPagto& conta) {
    if (!conta.achada || conta.NumUltimoCheque.trimmed().isEmpty()) return {};
    const QString proximo = banco::ProximoChequeDe(conta.NumUltimoCheque);
    // A counter of twelve nines would go on to thirteen digits, so nothing is offered.
    return proximo.size() > TamanhoCheque ? QString() : proximo;
}

UltimoCheque GravandoUltimoCheque(comum::BancoDados& banco, bool venda, const QString& descricao,
                                  const QString& cheque) {
    if (venda || descricao.trimmed().isEmpty() || cheque.trimmed().isEmpty()) return UltimoCheque::NadaAGravar;
    comum::Transacao t(banco);
    const ContaDoPagto conta = AchaContaDoPagto(banco, descricao);
    if (!conta.achada) return UltimoCheque::ContaNaoAchada;
    const bool elevado = banco::ElevaNumUltimoCheque(banco, conta.CodigoBanco, cheque);
    // Confirmed even when the counter stayed as it was; elevado only picks the answer.
    t.confirma();
    return elevado ? UltimoCheque::Elevado : UltimoCheque::Mantido;
}

} // namespace pagar
