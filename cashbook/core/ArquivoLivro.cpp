#include "ArquivoLivro.h"
#include "core/ArquivoMorto.h"
#include "core/BancoDados.h"
#include "core/Transacao.h"
#include "core/VB.h"
#include <QList>
#include <QPair>
#include <QSqlQuery>
#include <QVariant>

namespace caixa {

namespace {

// The month's rows up to the cut-off. A range on Data rather than YEAR()/MONTH(), so the index on
// Data serves it; the upper bound is the day after, so a date that carries a time still counts.
const QString CondicaoMes = QStringLiteral("Data >= ? AND Data < ?");

// SaldoCaixa is a DOUBLE: it is brought to ten-thousandths, the month's receipts minus payments
// are added as ten-thousandths summed by the database, and only the exact total becomes a double
// again, so carrying month after month never drifts a cent. Receipts and payments alike,
// whatever view the window shows; an entry of no kind counts for neither, as in the day balances.
const QString CarregaSaldo = QStringLiteral(
    "UPDATE DadosEmpresa SET SaldoCaixa = (CAST(ROUND(COALESCE(SaldoCaixa, 0) * 10000) AS INTEGER) + "
    "(SELECT COALESCE(SUM(CASE WHEN Entrada <> 0 THEN v WHEN Entrada = 0 THEN -v ELSE 0 END), 0) "
    "FROM (SELECT Entrada, CAST(ROUND(COALESCE(Valor, 0) * 10000) AS INTEGER) AS v FROM Ordalim "
    "WHERE Data >= ? AND Data < ?))) / 10000.0");

const QString GravaDataArquivo = QStringLiteral("UPDATE DadosEmpresa SET DataArquivoCaixa = ?");

// The months holding an entry up to the cut-off, ascending.
QList<QPair<int, int>> MesesAte(comum::BancoDados& banco, const QDate& depoisDoCorte) {
    QList<QPair<int, int>> meses;
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT DISTINCT YEAR(Data) AS a, MONTH(Data) AS m FROM Ordalim "
                                                "WHERE Data < ? ORDER BY a, m"),
                                 {comum::DataParaBanco(depoisDoCorte)});
    while (q.next()) {
        const int ano = q.value(0).toInt(), mes = q.value(1).toInt();
        // A text that is no date has no month to go to: it stays in the book.
        if (ano >= 1 && ano <= 9999 && mes >= 1 && mes <= 12) meses.append({ano, mes});
    }
    return meses;
}

comum::Moeda SaldoGravado(comum::BancoDados& banco) {
    const QVariant v = banco.valor(QStringLiteral("SELECT SaldoCaixa FROM DadosEmpresa LIMIT 1"));
    return v.isNull() ? comum::Moeda() : comum::Moeda::deDouble(v.toDouble());
}

void Falhou(ResultadoArquivo& r, const comum::ErroBanco& e) {
    r.Completo = false;
    r.Erro = e.numero();
    r.Descricao = e.descricao();
}

} // namespace

QDate MaiorData(comum::BancoDados& banco) {
    return comum::DataDoBanco(banco.valor(QStringLiteral("SELECT MAX(Data) AS MaiorData FROM Ordalim")));
}

ResultadoArquivo GravarArqMorto(comum::BancoDados& banco, const QString& pastaMorto, const QDate& corte) {
    ResultadoArquivo r;
    if (!corte.isValid()) {
        r.Completo = false;
        r.Erro = 3421;
        r.Descricao = QStringLiteral("A data limite não é correta");
        return r;
    }
    const QDate depois = corte.addDays(1);
    try {
        {
            // Every entry, moved or not: the moved ones carry the mark into the archive.
            comum::Transacao t(banco);
            banco.executa(QStringLiteral("UPDATE Ordalim SET Marca = -1"));
            t.confirma();
        }
        const QList<QPair<int, int>> meses = MesesAte(banco, depois);
        if (meses.isEmpty()) {
            comum::Transacao t(banco);
            banco.executa(GravaDataArquivo, {comum::DataParaBanco(corte)});
            t.confirma();
        }
        for (int i = 0; i < meses.size(); ++i) {
            const auto [ano, mes] = meses[i];
            const QDate inicio(ano, mes, 1);
            const QDate fim = qMin(inicio.addMonths(1), depois);
            const QVariantList faixa = {comum::DataParaBanco(inicio), comum::DataParaBanco(fim)};
            const bool ultimo = i == meses.size() - 1;
            const QString arquivo = comum::CriaArquivoMorto(pastaMorto, ano, mes);
            r.Movidos += comum::MoveParaArquivoMorto(banco, arquivo, QStringLiteral("Ordalim"), CondicaoMes, faixa,
                                                     [&](comum::BancoDados& b) {
                                                         b.executa(CarregaSaldo, faixa);
                                                         if (ultimo)
                                                             b.executa(GravaDataArquivo,
                                                                       {comum::DataParaBanco(corte)});
                                                     });
            r.Arquivos << arquivo;
        }
    } catch (const comum::ErroBanco& e) {
        Falhou(r, e);
    }
    try {
        r.SaldoCaixa = SaldoGravado(banco);
    } catch (const comum::ErroBanco& e) {
        if (r.Completo) Falhou(r, e);
    }
    return r;
}

} // namespace caixa
