#pragma once
// The data of the bank program's three reports on the current account: the statement's lines,
// all worked out before its first page (movements that reached the bank between "Saldo Inicial"
// and "Saldo Final", the post-dated and the issued cheques not yet cleared with their sums, the
// two balances), and the queries of the two cheque lists. Reads only; every query is bound to the
// account's code.
#include "core/Moeda.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <memory>

namespace comum {
class BancoDados;
}

namespace banco {

// One printed line of the statement.
struct LinhaExtrato {
    int Secao = 0;      // 1 movements, 2 post-dated, 3 issued, 4 balances
    QString Numero;     // NumCheque; "*********" on summary lines
    QString Emitido;    // "dd-mm-yy", empty without a date
    QString Doc;        // "CHE", "DEB", "DEP", "CRE"; empty on summary lines
    QString Compen;     // "dd-mm-yy", empty without a date
    QString Favorecido; // trimmed, up to 50 characters; the label on summary lines
    QString Historico;  // trimmed, up to 50 characters; "----------" on summary lines
    comum::Moeda Valor; // the amount; the absolute value on summary lines
    QString DC;         // "D" or "C"
    bool operator==(const LinhaExtrato&) const = default;
};

struct Extrato {
    QString DataInicialExtrato; // "dd-mm-yyyy"
    QString DataFinalExtrato;   // "dd-mm-yyyy"
    QList<LinhaExtrato> linhas; // sections in the order 1, 2, 3, 4
};

// The statement of account `codigoBanco`. The dates run from the first to the last payment date
// of the movements that reached the bank (today when there is none); a reconciliation date
// (`dataDoExtrato`, "dd-mm-yyyy" or empty) earlier than the last one ends them there. Throws
// comum::ErroBanco.
Extrato MontaExtrato(comum::BancoDados& banco, qint64 codigoBanco, const QString& dataDoExtrato, const QDate& hoje);

// The same statement a line at a time, as a report's pages need them: the balances (the opening
// one summed by the database) at the start, the movements read a part at a time, the cheque lists
// once the movements are over. Throws comum::ErroBanco.
class LeituraExtrato {
public:
    LeituraExtrato(comum::BancoDados& banco, qint64 codigoBanco, const QString& dataDoExtrato, const QDate& hoje);
    ~LeituraExtrato();
    LeituraExtrato(const LeituraExtrato&) = delete;
    LeituraExtrato& operator=(const LeituraExtrato&) = delete;
    const QString& DataInicialExtrato() const { return inicial_; }
    const QString& DataFinalExtrato() const { return final_; }
    // The next line into `linha`; false after the last.
    bool proxima(LinhaExtrato& linha);

private:
    struct Estado;
    std::unique_ptr<Estado> e_;
    QString inicial_, final_;
};

// "MOVIMENTO BANCÁRIO", "PRÉ-DATADOS NÃO COMPENSADOS", "EMITIDOS NÃO COMPENSADOS",
// "SALDOS - BANCO E CHEQUE"; empty for another number.
QString TituloSecao(int secao);

// The uncleared, uncancelled cheques of the account: post-dated ones (a pay date) by pay date,
// or the others by issue date, then by number as text. Columns: NumCheque, DataEmissao,
// DataPagamento, Favorecido, Historico, Valor.
struct ConsultaCheques {
    QString sql;
    QVariantList parametros;
};
ConsultaCheques ConsultaChequesPendentes(qint64 codigoBanco, bool preDatados);

// A stored date as the reports print it, "dd-mm-yy"; empty without a date.
QString DataCurta(const QVariant& v);
// A stored amount (a double) in money; zero without a value.
comum::Moeda Quantia(const QVariant& v);

// The account's bank name (NomeBanco), "" when the account is gone.
QString NomeDoBanco(comum::BancoDados& banco, qint64 codigoBanco);

} // namespace banco
