#include "DocumentosDoPeriodo.h"
#include "BancoDados.h"
#include "VB.h"
#include <QElapsedTimer>
#include <algorithm>

namespace comum {

DocumentosDoPeriodo::DocumentosDoPeriodo(BancoDados& banco, const QString& prefixo, const QString& documentos,
                                         const QString& condicao, const QDate& inicio, const QDate& fim)
    : banco_(banco), depoisDoFim_(fim.addDays(1)) {
    // Named per report, so that two previews open at once keep their own periods.
    static int serie = 0;
    nome_ = QStringLiteral("%1%2").arg(prefixo).arg(++serie);
    banco_.executa(QStringLiteral("CREATE TEMP TABLE %1 (Codigo INTEGER PRIMARY KEY)").arg(nome_));
    sql_ = QStringLiteral("INSERT INTO temp.%1 SELECT Codigo FROM %2 WHERE %3DataDocumento >= ? AND DataDocumento < ?")
               .arg(nome_, documentos, condicao.isEmpty() ? QString() : condicao + QStringLiteral(" AND "));
    proximo_ = inicio < depoisDoFim_ ? inicio : QDate();
}

DocumentosDoPeriodo::~DocumentosDoPeriodo() {
    try {
        banco_.executa(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(nome_));
    } catch (...) {
        // the connection is gone: so is its temp table
    }
}

bool DocumentosDoPeriodo::avanca(int ms) {
    QElapsedTimer relogio;
    relogio.start();
    while (proximo_.isValid()) {
        // Whole months ahead, to the first day of the next; the ranges meet end to start, so no
        // document is copied twice or missed.
        const QDate mes(proximo_.year(), proximo_.month(), 1);
        const QDate ate = std::min(mes.addMonths(meses_), depoisDoFim_);
        QElapsedTimer passo;
        passo.start();
        banco_.executa(sql_, {DataParaBanco(proximo_), DataParaBanco(ate)});
        proximo_ = ate < depoisDoFim_ ? ate : QDate();
        // Quiet months go in longer steps, so a long history costs few statements.
        if (passo.elapsed() < 5 && meses_ < 12) meses_ *= 2;
        if (ms >= 0 && relogio.elapsed() >= ms) break;
    }
    return completo();
}

QString DocumentosDoPeriodo::tabela() {
    avanca(-1);
    return QStringLiteral("temp.") + nome_;
}

} // namespace comum
