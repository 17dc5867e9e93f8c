#pragma once
// Bank accounts registered on the spot from a payment line: the known banks (BancosExistentes), the
// checks before a new account is written, the default cheque layout and the save of the account.
// The sales record and the payables instalments share it through the dialog FormBank.
#include <QDate>
#include <QList>
#include <QString>
#include <array>

namespace comum {

class BancoDados;

// Default cheque print layout in millimetres, one entry per printed field (0 to 8).
struct LayoutCheque {
    std::array<int, 9> Topo{};
    std::array<int, 9> Esquerda{};
    std::array<int, 9> Largura{};
};
LayoutCheque Padrao();

// One row of BancosExistentes.
struct BancoConhecido {
    qint64 numero = 0;
    QString nome;
};

// The descriptions of every bank account, open and closed, in the table's order (Null ones left
// out): the accounts a payment line can name. Throws ErroBanco.
QStringList DescricoesDasContas(BancoDados& banco);

// Every known bank ordered by name: the snapshot the dialog's look-ups search.
QList<BancoConhecido> LeBancosExistentes(BancoDados& banco);
// Position of the first bank with this number (the text as typed), -1 when none or not a number.
int ProcuraNumeroBanco(const QList<BancoConhecido>& bancos, const QString& numero);
// Position of the first bank with this name (letter case ignored), -1 when none.
int ProcuraNomeBanco(const QList<BancoConhecido>& bancos, const QString& nome);

// The bank number as typed: digits only (blanks around allowed) and within the 32-bit column.
bool LeNumeroBanco(const QString& texto, qint32& numero);

// What the dialog's fields hold.
struct ContaBancaria {
    QString numeroBanco;
    QString nomeBanco;
    QString descricao;
    bool aberta = false; // the company holds an account at this bank
    QString agencia;
    QString conta;
};

// The first missing field, as the dialog's field index: 0 bank number (blank or not a valid number),
// 1 bank name, 2 description, 3 agency and 4 account (both only for an account the company holds);
// -1 when nothing is missing.
int PodeGravarBanco(const ContaBancaria& conta);
// "Preencher ..." text of a code of PodeGravarBanco.
QString TextoFaltaBanco(int codigo);
// Said instead of the code 0 text when a number was typed that is not a valid bank number.
QString TextoNumeroBancoInvalido();

enum class SituacaoConta {
    Gravada,
    Incompleta,        // PodeGravarBanco found a field missing; nothing written
    ContaRepetida,     // same bank name, agency and account already registered
    DescricaoRepetida, // another account already shown under this description
};

struct ResultadoConta {
    SituacaoConta situacao = SituacaoConta::Incompleta;
    QString descricao;      // the description as stored (trimmed)
    bool bancoNovo = false; // a BancosExistentes row was added
    qint64 codigo = 0;      // CodigoBanco of the new account
};

// A new BancosContas row with an account's starting values: NumUltimoCheque "0", statement and
// reconciliation dates `hoje`, SaldoAnterior, ValorCredito, ValorDebito and SaldoAtual 0, the cheque
// layout Padrao. The texts are written as given, agency and account '' when the company holds no
// account there. SaldoBanco is 0 with saldoBancoZero, else left empty (both read as 0). Runs inside
// the caller's transaction; returns the new CodigoBanco. Every program that adds an account uses it.
qint64 InsereContaBancaria(BancoDados& banco, const ContaBancaria& conta, qint32 numero, const QDate& hoje,
                           bool saldoBancoZero);

// Writes the BancosContas row (zero balances, statement and reconciliation dates `hoje`, cheque
// layout Padrao) and, for a bank name not yet known, its BancosExistentes row: one transaction, the
// duplicate checks inside it so two PCs adding the same account make one row. Texts are stored
// trimmed. Throws ErroBanco when the database refuses (a text too long for its column, a lock).
ResultadoConta GravandoContaBancaria(BancoDados& banco, const ContaBancaria& conta, const QDate& hoje);

} // namespace comum
