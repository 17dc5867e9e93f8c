#include "NavegacaoLivro.h"
#include "core/BancoDados.h"
#include "core/Procura.h"
#include "core/VB.h"
#include <QVariant>

namespace caixa {

namespace {

// The entries this connection's last search marked: another PC's search never changes them.
const QString Marcado = comum::CondicaoMarcado(QStringLiteral("Codigo"));

QString Onde(Visao visao, const QString& condicao) {
    const QString f = FiltroVisao(visao);
    return f.isEmpty() ? condicao : condicao + QStringLiteral(" AND ") + f;
}

// The nearest day of the view before (or after) the bound, walking the index on Data from it.
QDate DiaAntes(comum::BancoDados& banco, const QString& onde, const QVariantList& parametros) {
    return comum::DataDoBanco(banco.valor(
        QStringLiteral("SELECT Data FROM Ordalim WHERE %1 ORDER BY Data DESC LIMIT 1").arg(onde), parametros));
}
QDate DiaDepois(comum::BancoDados& banco, const QString& onde, const QVariantList& parametros) {
    return comum::DataDoBanco(
        banco.valor(QStringLiteral("SELECT Data FROM Ordalim WHERE %1 ORDER BY Data LIMIT 1").arg(onde), parametros));
}

} // namespace

QDate PassoDia(comum::BancoDados& banco, Visao visao, int botao, const QDate& diaAtual, const QDate& diaExibido) {
    // A step past either end stays on the view's first or last day (none when the view is empty).
    const auto primeiro = [&] { return PrimeiroDia(banco, visao); };
    const auto ultimo = [&] { return UltimoDia(banco, visao); };
    if (botao == 0) return primeiro();
    if (botao == 5) return ultimo();
    if (botao < 0 || botao > 5) return {};
    // A step from no day at all starts at the end it points away from.
    if (!diaAtual.isValid()) return botao <= 2 ? primeiro() : ultimo();
    QDate d;
    switch (botao) {
    case 1:
        d = DiaAntes(banco, Onde(visao, QStringLiteral("Data < ?")), {comum::DataParaBanco(diaAtual)});
        return d.isValid() ? d : primeiro();
    case 2: {
        // The last day of an earlier month: on or before the last day of the month before.
        const QDate limite = QDate(diaAtual.year(), diaAtual.month(), 1).addDays(-1);
        d = DiaAntes(banco, Onde(visao, QStringLiteral("Data <= ?")), {comum::DataParaBanco(limite)});
        return d.isValid() && d != diaExibido ? d : primeiro();
    }
    case 3: {
        const QDate limite = QDate(diaAtual.year(), diaAtual.month(), 1).addMonths(1);
        d = DiaDepois(banco, Onde(visao, QStringLiteral("Data >= ?")), {comum::DataParaBanco(limite)});
        return d.isValid() && d != diaExibido ? d : ultimo();
    }
    default: // 4
        d = DiaDepois(banco, Onde(visao, QStringLiteral("Data > ?")), {comum::DataParaBanco(diaAtual)});
        return d.isValid() ? d : ultimo();
    }
}

QDate PassoMarcado(comum::BancoDados& banco, Visao visao, int botao, const QDate& diaAtual) {
    comum::CriaProcuraPrivada(banco); // no search yet on this connection: nothing is marked
    const QString marcado = Onde(visao, QStringLiteral("Data IS NOT NULL AND ") + Marcado);
    const auto primeiro = [&] { return DiaDepois(banco, marcado, {}); };
    const auto ultimo = [&] { return DiaAntes(banco, marcado, {}); };
    QDate d;
    switch (botao) {
    case 0:
        return primeiro();
    case 1:
        if (diaAtual.isValid())
            d = DiaAntes(banco, QStringLiteral("Data < ? AND ") + marcado, {comum::DataParaBanco(diaAtual)});
        return d.isValid() ? d : primeiro();
    case 3:
        if (diaAtual.isValid())
            d = DiaDepois(banco, QStringLiteral("Data > ? AND ") + marcado, {comum::DataParaBanco(diaAtual)});
        return d.isValid() ? d : ultimo();
    case 4:
        return ultimo();
    default:
        return {};
    }
}

} // namespace caixa
