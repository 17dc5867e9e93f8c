/*
 * Turns an account's stored movements and balances into the printed lines of a statement. The
 * LeituraExtrato constructor reads the balances, works out the dates and the opening balance,
 * queues the opening line and sets up the read of the movements. After that, proxima hands out
 * queued lines first, then the movements, and when those end it queues the closing balance, the
 * pending cheques and the two balances. MontaExtrato drains the same reader into a list, so both
 * ways give the same lines.
 */
#include "bank/core/Extrato.h"
#include "bank/core/ListasBanco.h"
#include "bank/core/Operacao.h"
#include "core/BancoDados.h"
#include "core/LeituraPorPartes.h"
#include "core/VB.h"
#include <QSqlQuery>
#include <optional>

namespace banco {

namespace {

const QString Asteriscos = QStringLiteral("*********");
const QString Hifens = QStringLiteral("----------");

// Trims before cutting, so leading blanks don't use up the 50 characters.
QString Texto50(const QVariant& v) {
    return v.toString().trimmed().left(50);
}

comum::Moeda Absoluto(comum::Moeda m) {
    return m < comum::Moeda() ? -m : m;
}

// Zero counts as credit. Printed with Absoluto, a balance of -150 becomes 150 with "D".
QString Marca(comum::Moeda m) {
    return m < comum::Moeda() ? QStringLiteral("D") : QStringLiteral("C");
}

// Cheque leaves the switch for the last return, which also answers for a value outside the
// enumeration.
const char* CodigoDe(Operacao op) {
    switch (op) {
    case Operacao::Debito:
        return "DEB";
    case Operacao::Deposito:
        return "DEP";
    case Operacao::Credito:
        return "CRE";
    case Operacao::Cheque:
        break;
    }
    return "CHE";
}

const QString Colunas = QStringLiteral("SELECT NumCheque, DataEmissao, DataPagamento, Favorecido, Historico, Valor, "
                                       "Operacao FROM BancosControle ");
// Takes one bound value, the account. A cheque (Operacao 0) enters only once reconciled; the other
// operations enter reconciled or not. A null Conciliado makes the comparison null, so that cheque
// stays out.
const QString ChegouAoBanco =
    QStringLiteral("WHERE CodigoBanco = ? AND ((Operacao = 0 AND Conciliado <> 0) OR Operacao > 0) ");
// Takes the account twice, for the two placeholders OndeChequesAbertos brings. It is built during
// static initialization, so that function must not come to depend on a global of its own file,
// which may be initialized later.
const QString Pendentes =
    OndeChequesAbertos() + QStringLiteral("AND Cancelado = 0 AND Operacao = 0 AND Conciliado = 0 ");

// A part read's row as a query's.
struct ValoresDaParte {
    // Only borrowed: the part reader must outlive this wrapper.
    const comum::LeituraPorPartes& leitura;
    QVariant value(int coluna) const { return leitura.valor(coluna); }
};

// A movement's line from its columns (NumCheque, DataEmissao, DataPagamento, Favorecido,
// Historico, Valor, Operacao), as a query or a part read gives them.
template <typename Fonte> LinhaExtrato LinhaDe(const Fonte& q, int secao) {
    const Operacao op = OperacaoDe(q.value(6).toInt());
    LinhaExtrato l;
    l.Secao = secao;
    l.Numero = q.value(0).toString();
    l.Emitido = DataCurta(q.value(1));
    l.Compen = DataCurta(q.value(2));
    l.Favorecido = Texto50(q.value(3));
    l.Historico = Texto50(q.value(4));
    l.Valor = Quantia(q.value(5));
    l.Doc = QString::fromLatin1(CodigoDe(op));
    l.DC = SinalDe(op) < 0 ? QStringLiteral("D") : QStringLiteral("C");
    return l;
}

LinhaExtrato Resumo(int secao, const QString& data, const QString& rotulo, comum::Moeda valor, const QString& dc) {
    LinhaExtrato l;
    l.Secao = secao;
    l.Numero = Asteriscos;
    l.Emitido = data;
    l.Compen = data;
    l.Favorecido = rotulo;
    l.Historico = Hifens;
    l.Valor = valor;
    l.DC = dc;
    return l;
}

void ChequesPendentes(comum::BancoDados& banco, qint64 codigoBanco, bool preDatados, const QString& dataFinal,
                      QList<LinhaExtrato>& linhas) {
    const ConsultaCheques c = ConsultaChequesPendentes(codigoBanco, preDatados);
    QSqlQuery q = banco.consulta(c.sql, c.parametros);
    const int secao = preDatados ? 2 : 3;
    comum::Moeda soma;
    while (q.next()) {
        LinhaExtrato l = LinhaDe(q, secao);
        soma += l.Valor;
        linhas.append(l);
    }
    // An empty list, or one adding up to zero, gets no sum line.
    if (soma > comum::Moeda())
        linhas.append(Resumo(secao, dataFinal,
                             preDatados ? QStringLiteral("Soma Pré-Datados") : QStringLiteral("Soma Emitidos"), soma,
                             QStringLiteral("D")));
}

} // namespace

QString DataCurta(const QVariant& v) {
    const QDate d = comum::DataDoBanco(v);
    return d.isValid() ? comum::Format(d, QStringLiteral("dd-mm-yy")) : QString();
}

// Stored amounts are doubles; the reports' arithmetic runs in money.
comum::Moeda Quantia(const QVariant& v) {
    return v.isNull() ? comum::Moeda() : comum::Moeda::deDouble(v.toDouble());
}

QString TituloSecao(int secao) {
    switch (secao) {
    case 1:
        return QStringLiteral("MOVIMENTO BANCÁRIO");
    case 2:
        return QStringLiteral("PRÉ-DATADOS NÃO COMPENSADOS");
    case 3:
        return QStringLiteral("EMITIDOS NÃO COMPENSADOS");
    case 4:
        return QStringLiteral("SALDOS - BANCO E CHEQUE");
    default:
        return {};
    }
}

// Dates are stored as text: one that is no date (an empty text) is no pay date, as in the
// register's lists, and never the statement's first or last day.
ConsultaCheques ConsultaChequesPendentes(qint64 codigoBanco, bool preDatados) {
    // COALESCE turns a null from ISDATE into 0, so each pending cheque falls in exactly one of the
    // two lists; a plain NOT would give null and drop it from both. Codigo settles ties, which
    // keeps the order the same from run to run.
    return {Colunas + Pendentes +
                (preDatados ? QStringLiteral(
                                  "AND COALESCE(ISDATE(DataPagamento), 0) ORDER BY DataPagamento, NumCheque, Codigo")
                            : QStringLiteral("AND NOT COALESCE(ISDATE(DataPagamento), 0) "
                                             "ORDER BY DataEmissao, NumCheque, Codigo")),
            {codigoBanco, codigoBanco}};
}

QString NomeDoBanco(comum::BancoDados& banco, qint64 codigoBanco) {
    return banco.valor(QStringLiteral("SELECT NomeBanco FROM BancosContas WHERE CodigoBanco = ?"), {codigoBanco})
        .toString();
}

struct LeituraExtrato::Estado {
    // A reference, so the database must outlive the reader.
    comum::BancoDados& banco;
    qint64 codigoBanco;
    QString dataFinal;
    comum::Moeda saldoBanco, saldoAtual;
    // Empty until the constructor has the dates, and again once the movements are over.
    std::optional<comum::LeituraPorPartes> movimentos;
    QList<LinhaExtrato> fila; // lines ready, before the movements or after them
    int etapa = 0;            // 0 movements, 1 the rest queued, 2 over
};

LeituraExtrato::LeituraExtrato(comum::BancoDados& banco, qint64 codigoBanco, const QString& dataDoExtrato,
                               const QDate& hoje)
    : e_(std::make_unique<Estado>(Estado{banco, codigoBanco, {}, {}, {}, {}, {}, 0})) {
    {
        QSqlQuery q = banco.consulta(
            QStringLiteral("SELECT SaldoBanco, SaldoAtual FROM BancosContas WHERE CodigoBanco = ?"), {codigoBanco});
        if (q.next()) {
            e_->saldoBanco = Quantia(q.value(0));
            e_->saldoAtual = Quantia(q.value(1));
        }
    }

    // The dates, and the reconciled movements that stand summed with their signs: SaldoBanco
    // holds them, so the opening balance is SaldoBanco with them undone. An unreconciled or a
    // cancelled one is listed but was never in it.
    QDate inicio = hoje, fim = hoje;
    comum::Moeda saldo = e_->saldoBanco;
    {
        // A CASE without ELSE gives null for a text that is no date, and MIN and MAX skip nulls.
        // TOTAL gives 0 rather than null when nothing matches. The signs undo each movement: with
        // SaldoBanco 1000, a reconciled cheque of 200 and a reconciled Operacao 2 of 500, the
        // total is 200 - 500 = -300 and the opening balance 700.
        QSqlQuery q = banco.consulta(
            QStringLiteral("SELECT MIN(CASE WHEN ISDATE(DataPagamento) THEN DataPagamento END), "
                           "MAX(CASE WHEN ISDATE(DataPagamento) THEN DataPagamento END), "
                           "TOTAL(CASE WHEN COALESCE(Conciliado, 0) <> 0 AND COALESCE(Cancelado, 0) = 0 THEN "
                           "(CASE WHEN Operacao IN (2, 3) THEN -1 ELSE 1 END) * COALESCE(Valor, 0) END) "
                           "FROM BancosControle ") +
                ChegouAoBanco,
            {codigoBanco});
        if (q.next()) {
            const QDate menor = comum::DataDoBanco(q.value(0));
            const QDate maior = comum::DataDoBanco(q.value(1));
            if (menor.isValid()) inicio = menor;
            if (maior.isValid()) fim = maior;
            saldo += comum::Moeda::deDouble(q.value(2).toDouble());
        }
    }
    const QDate conciliacao = comum::IsDate(dataDoExtrato) ? comum::CDate(dataDoExtrato) : QDate();
    // The chosen date can only make the end earlier: with the last payment on the 31st, the 20th
    // becomes the end. It changes the dates shown, not which movements are read.
    if (conciliacao.isValid() && conciliacao < fim) fim = conciliacao;
    inicial_ = comum::Format(inicio, QStringLiteral("dd-mm-yyyy"));
    final_ = comum::Format(fim, QStringLiteral("dd-mm-yyyy"));
    e_->dataFinal = comum::Format(fim, QStringLiteral("dd-mm-yy"));

    // Section 1: the opening balance, then the movements.
    e_->fila.append(Resumo(1, comum::Format(inicio, QStringLiteral("dd-mm-yy")), QStringLiteral("Saldo Inicial"),
                           Absoluto(saldo), Marca(saldo)));
    // ChegouAoBanco loses its leading "WHERE " because the text before it already has one, with %1
    // left for the part reader. Each key pairs a column with its position in this SELECT, so a
    // change to the column list must be matched there. Codigo sits at position 7 for the keys;
    // LinhaDe doesn't read it.
    e_->movimentos.emplace(banco,
                           QStringLiteral("SELECT NumCheque, DataEmissao, DataPagamento, Favorecido, Historico, "
                                          "Valor, Operacao, Codigo FROM BancosControle WHERE %1") +
                               ChegouAoBanco.mid(QStringLiteral("WHERE ").size()),
                           QVariantList{codigoBanco},
                           QList<comum::LeituraPorPartes::Chave>{{QStringLiteral("DataEmissao"), 1},
                                                                 {QStringLiteral("NumCheque"), 0},
                                                                 {QStringLiteral("Codigo"), 7}},
                           2000);
}

// Defaulted here, where Estado is complete; in the header unique_ptr couldn't delete it.
LeituraExtrato::~LeituraExtrato() = default;

bool LeituraExtrato::proxima(LinhaExtrato& linha) {
    Estado& e = *e_;
    for (;;) {
        // The queue goes first, so the opening line comes out before the first movement is read.
        if (!e.fila.isEmpty()) {
            linha = e.fila.takeFirst();
            return true;
        }
        if (e.etapa == 0) {
            if (e.movimentos->proxima()) {
                linha = LinhaDe(ValoresDaParte{*e.movimentos}, 1);
                return true;
            }
            e.movimentos.reset();
            e.fila.append(Resumo(1, e.dataFinal, QStringLiteral("Saldo Final"), Absoluto(e.saldoBanco),
                                 Marca(e.saldoBanco)));
            // Post-dated before issued keeps sections 2 and 3 in order. Both are read whole into
            // the queue.
            ChequesPendentes(e.banco, e.codigoBanco, true, e.dataFinal, e.fila);
            ChequesPendentes(e.banco, e.codigoBanco, false, e.dataFinal, e.fila);
            e.fila.append(Resumo(4, e.dataFinal, QStringLiteral("SALDO NO BANCO"), Absoluto(e.saldoBanco),
                                 Marca(e.saldoBanco)));
            e.fila.append(Resumo(4, e.dataFinal, QStringLiteral("SALDO NO CHEQUE"), Absoluto(e.saldoAtual),
                                 Marca(e.saldoAtual)));
            // Must be set before the loop goes round: movimentos is empty by now, and stage 0
            // would read through it. From here calls drain the queue and then keep returning
            // false.
            e.etapa = 1;
            continue;
        }
        return false;
    }
}

Extrato MontaExtrato(comum::BancoDados& banco, qint64 codigoBanco, const QString& dataDoExtrato, const QDate& hoje) {
    LeituraExtrato leitura(banco, codigoBanco, dataDoExtrato, hoje);
    Extrato e;
    e.DataInicialExtrato = leitura.DataInicialExtrato();
    e.DataFinalExtrato = leitura.DataFinalExtrato();
    LinhaExtrato l;
    while (leitura.proxima(l))
        e.linhas.append(l);
    return e;
}

} // namespace banco
