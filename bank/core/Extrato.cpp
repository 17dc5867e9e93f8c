#include "bank/core/Extrato.h"
#include "bank/core/ListasBanco.h"
#include "bank/core/Operacao.h"
#include "core/BancoDados.h"
#include "core/VB.h"
#include <QSqlQuery>

namespace banco {

namespace {

const QString Asteriscos = QStringLiteral("*********");
const QString Hifens = QStringLiteral("----------");

QString Texto50(const QVariant& v) {
    return v.toString().trimmed().left(50);
}

comum::Moeda Absoluto(comum::Moeda m) {
    return m < comum::Moeda() ? -m : m;
}

QString Marca(comum::Moeda m) {
    return m < comum::Moeda() ? QStringLiteral("D") : QStringLiteral("C");
}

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
const QString ChegouAoBanco =
    QStringLiteral("WHERE CodigoBanco = ? AND ((Operacao = 0 AND Conciliado <> 0) OR Operacao > 0) ");
const QString Pendentes =
    OndeChequesAbertos() + QStringLiteral("AND Cancelado = 0 AND Operacao = 0 AND Conciliado = 0 ");

LinhaExtrato LinhaDe(const QSqlQuery& q, int secao) {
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

Extrato MontaExtrato(comum::BancoDados& banco, qint64 codigoBanco, const QString& dataDoExtrato, const QDate& hoje) {
    Extrato e;
    comum::Moeda saldoBanco, saldoAtual;
    {
        QSqlQuery q = banco.consulta(
            QStringLiteral("SELECT SaldoBanco, SaldoAtual FROM BancosContas WHERE CodigoBanco = ?"), {codigoBanco});
        if (q.next()) {
            saldoBanco = Quantia(q.value(0));
            saldoAtual = Quantia(q.value(1));
        }
    }

    QDate inicio = hoje, fim = hoje;
    {
        QSqlQuery q = banco.consulta(
            QStringLiteral("SELECT MIN(CASE WHEN ISDATE(DataPagamento) THEN DataPagamento END), "
                           "MAX(CASE WHEN ISDATE(DataPagamento) THEN DataPagamento END) FROM BancosControle ") +
                ChegouAoBanco,
            {codigoBanco});
        if (q.next()) {
            const QDate menor = comum::DataDoBanco(q.value(0));
            const QDate maior = comum::DataDoBanco(q.value(1));
            if (menor.isValid()) inicio = menor;
            if (maior.isValid()) fim = maior;
        }
    }
    const QDate conciliacao = comum::IsDate(dataDoExtrato) ? comum::CDate(dataDoExtrato) : QDate();
    if (conciliacao.isValid() && conciliacao < fim) fim = conciliacao;
    e.DataInicialExtrato = comum::Format(inicio, QStringLiteral("dd-mm-yyyy"));
    e.DataFinalExtrato = comum::Format(fim, QStringLiteral("dd-mm-yyyy"));
    const QString dataInicial = comum::Format(inicio, QStringLiteral("dd-mm-yy"));
    const QString dataFinal = comum::Format(fim, QStringLiteral("dd-mm-yy"));

    // Section 1: the balance is walked back over the listed movements to the opening one.
    e.linhas.append(Resumo(1, dataInicial, QStringLiteral("Saldo Inicial"), {}, {}));
    comum::Moeda saldo = saldoBanco;
    {
        QSqlQuery q = banco.consulta(QStringLiteral("SELECT NumCheque, DataEmissao, DataPagamento, Favorecido, "
                                                    "Historico, Valor, Operacao, "
                                                    "COALESCE(Conciliado, 0) <> 0 AND COALESCE(Cancelado, 0) = 0 "
                                                    "FROM BancosControle ") +
                                         ChegouAoBanco + QStringLiteral("ORDER BY DataEmissao, NumCheque, Codigo"),
                                     {codigoBanco});
        while (q.next()) {
            LinhaExtrato l = LinhaDe(q, 1);
            // SaldoBanco holds the reconciled movements that stand: an unreconciled or a cancelled
            // one is listed but was never in it, so undoing it would shift the opening balance.
            if (q.value(7).toInt() != 0) {
                if (l.DC == u"D")
                    saldo += l.Valor;
                else
                    saldo -= l.Valor;
            }
            e.linhas.append(l);
        }
    }
    e.linhas[0].Valor = Absoluto(saldo);
    e.linhas[0].DC = Marca(saldo);
    e.linhas.append(Resumo(1, dataFinal, QStringLiteral("Saldo Final"), Absoluto(saldoBanco), Marca(saldoBanco)));

    ChequesPendentes(banco, codigoBanco, true, dataFinal, e.linhas);
    ChequesPendentes(banco, codigoBanco, false, dataFinal, e.linhas);

    e.linhas.append(Resumo(4, dataFinal, QStringLiteral("SALDO NO BANCO"), Absoluto(saldoBanco), Marca(saldoBanco)));
    e.linhas.append(Resumo(4, dataFinal, QStringLiteral("SALDO NO CHEQUE"), Absoluto(saldoAtual), Marca(saldoAtual)));
    return e;
}

} // namespace banco
