#pragma once
// The bank movement kind (BancosControle.Operacao) and what it decides: the category family and the
// movement's sign on the account's balances. The payables program posts its payments as cheques.
#include <QString>

namespace banco {

enum class Operacao { Cheque = 0, Debito = 1, Deposito = 2, Credito = 3 };

// NivelCategoria0.Codigo of the chart: receipt groups and expense groups.
enum class Familia { Receitas = 1, Despesas = 2 };

constexpr bool OperacaoValida(int valor) {
    return valor >= 0 && valor <= 3;
}

// A stored value outside 0-3 reads as a cheque, the kind the payables program writes.
constexpr Operacao OperacaoDe(int valor) {
    return OperacaoValida(valor) ? static_cast<Operacao>(valor) : Operacao::Cheque;
}

// Deposits and credits are receipts; cheques and debits are expenses.
constexpr Familia FamiliaDe(Operacao op) {
    return (op == Operacao::Deposito || op == Operacao::Credito) ? Familia::Receitas : Familia::Despesas;
}

// +1 when the movement adds to the balances, -1 when it takes from them.
constexpr int SinalDe(Operacao op) {
    return FamiliaDe(op) == Familia::Receitas ? 1 : -1;
}
constexpr int SinalDe(Familia f) {
    return f == Familia::Receitas ? 1 : -1;
}

// Only a cheque leaves its marks editable; the other kinds are reconciled the moment they are typed.
constexpr bool MarcasLivres(Operacao op) {
    return op == Operacao::Cheque;
}

// "Cheque", "Débito", "Depósito", "Crédito": the option and grid caption.
inline QString LegendaOperacao(Operacao op) {
    switch (op) {
    case Operacao::Cheque:
        return QStringLiteral("Cheque");
    case Operacao::Debito:
        return QStringLiteral("Débito");
    case Operacao::Deposito:
        return QStringLiteral("Depósito");
    case Operacao::Credito:
        return QStringLiteral("Crédito");
    }
    return QStringLiteral("Cheque");
}

// The kind of a grid caption; -1 for any other text.
inline int OperacaoDaLegenda(const QString& legenda) {
    for (int i = 0; i <= 3; ++i)
        if (legenda == LegendaOperacao(static_cast<Operacao>(i))) return i;
    return -1;
}

} // namespace banco
