#pragma once
// The register's rows: the three views of an account's movements (each read in one query with the
// account bound), the thirteen-field row text, the cheque views' count and total, and the nine sort
// orders with their two keys. Rows carry their values as well as their text, so the window never
// parses a cell back to learn a code, a flag or an amount.
#include "bank/core/Operacao.h"
#include "core/Moeda.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace comum {
class BancoDados;
}

namespace banco {

// Column numbers of the row text, in the two-line layout's reading order.
namespace coluna {
constexpr int Tipo = 0, Numero = 1, Emissao = 2, Favorecido = 3, Pagamento = 4, Conciliado = 5, Valor = 6,
              Historico = 7, FlagConciliado = 8, Nominal = 9, Cruzado = 10, CodigoConta = 11, Codigo = 12;
constexpr int Quantidade = 13;
} // namespace coluna

// One movement as the list shows it. Empty columns read as empty texts, invalid dates and zeros.
struct LinhaBanco {
    Operacao Tipo = Operacao::Cheque;
    QString NumCheque;
    QDate DataEmissao;
    QString Favorecido;
    QDate DataPagamento; // invalid when the movement has none
    comum::Moeda Valor;
    QString Historico; // trimmed
    bool Conciliado = false;
    bool Nominal = false;
    bool Cruzado = false;
    qint64 CodigoConta = 0;
    qint64 Codigo = 0;
};
} // namespace banco
// Moved by its bytes when a list of them grows: a long register holds eighty thousand.
Q_DECLARE_TYPEINFO(banco::LinhaBanco, Q_RELOCATABLE_TYPE);
namespace banco {

// The text of a boolean field (8, 9, 10): "Verdadeiro" or "Falso".
QString TextoLogico(bool valor);
// The thirteen fields joined by tabs; field 5 is empty (the cell shows the Sim/Nao picture) and field
// 6 the value as a plain pt-BR number ("1234,5"), which the column's "###,##0.00" shows.
QString TextoDaLinha(const LinhaBanco& linha);

// The views: ChequesGerais (every movement not cancelled), ChequesEmitidos (open cheques without a
// pay date), ChequesPredatados (open cheques with one).
enum class Visao { Gerais, Emitidos, Predatados };

struct Listagem {
    QList<LinhaBanco> Linhas; // in the query's order
    QList<QString> Textos;    // TextoDaLinha of each row, same order
    int Quantidade = 0;       // rows listed
    comum::Moeda Total;       // sum of their values
    QString Legenda;          // SaldoCheques caption of a cheque view; empty for the normal view
    bool Inteira = true;      // every row of the view is listed (false: only its first rows)
};

// The WHERE of an account's unreconciled cheques (more conditions may follow it, with AND): both its
// parameters are the account.
QString OndeChequesAbertos();

// The view's rows of the account. Ordered by DataEmissao (DataPagamento for the post-dated view) and
// then NumCheque compared as text, as the list shows them before any sort.
// With `primeiros` above 0 only the first rows are read: at least that many, and then every row of
// the last date reached, so a sort led by that date puts them first as it would in the whole view.
// Quantidade, Total and Legenda then count the rows listed, and Inteira says whether more follow.
Listagem Listando(comum::BancoDados& banco, qint64 codigoBanco, Visao visao, int primeiros = 0);
inline Listagem ChequesGerais(comum::BancoDados& banco, qint64 codigoBanco) {
    return Listando(banco, codigoBanco, Visao::Gerais);
}
inline Listagem ChequesEmitidos(comum::BancoDados& banco, qint64 codigoBanco) {
    return Listando(banco, codigoBanco, Visao::Emitidos);
}
inline Listagem ChequesPredatados(comum::BancoDados& banco, qint64 codigoBanco) {
    return Listando(banco, codigoBanco, Visao::Predatados);
}
// One movement of the account as a row (the row a save or a reconciliation rebuilds); nullopt when
// it is gone or belongs to another account.
std::optional<LinhaBanco> LeLinha(comum::BancoDados& banco, qint64 codigoBanco, qint64 codigo);

// "n Cheques Emitidos - Total  T" / "n Cheques Pré-datatos - Total  T", T as "###,##0.00"; empty for
// the normal view.
QString SaldoCheques(Visao visao, int quantidade, comum::Moeda total);

// Sorting (ReordenarLista): the rows already listed, by two typed keys. An empty date sorts before
// the others; ties keep the list's order.
enum class TipoChave { Texto, Numero, Data };
struct ChaveOrdem {
    int coluna = 0;
    TipoChave tipo = TipoChave::Texto;
    bool decrescente = false;
};
struct Ordem {
    ChaveOrdem primaria;
    ChaveOrdem secundaria;
};
// The keys of a sort tool's key ("Normal", "DatadeEmissao", "TipodeOperacao", "Numero", "Favorecido",
// "BomparaData", "ValorLancto", "Historico", "Conciliacao"); nullopt for any other, which keeps the
// keys already set. The number column always compares numbers as numbers (NumeroDoCheque of
// SaldosBanco.h: "011" is 11, a text without digits 0).
std::optional<Ordem> OrdemDaChave(const QString& chave);
// <0, 0 or >0: a before, tied with, or after b under the order.
int ComparaLinhas(const LinhaBanco& a, const LinhaBanco& b, const Ordem& ordem);
// The rows' new order as indexes into `linhas` (stable). Keys are worked out once per row, so twenty
// thousand rows sort in a few tens of milliseconds.
QList<int> Reordenando(const QList<LinhaBanco>& linhas, const Ordem& ordem);

} // namespace banco
