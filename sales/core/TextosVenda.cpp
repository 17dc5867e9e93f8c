/*
 * Shapes the sale's texts without keeping any state; a date given as text is checked, converted
 * and passed to the QDate overload, which formats it and has TiraDiaDaSemana cut the weekday.
 */
#include "core/TextosVenda.h"
#include "core/VB.h"

namespace vendas {

QString TabulandoLinhas(const QString& descricao) {
    QString t = descricao;
    // All line endings become LF so that one split serves: "a", an empty line and "b" give TAB a
    // CR LF TAB b.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QString r;
    const QStringList linhas = t.split(QLatin1Char('\n'));
    for (const QString& linha : linhas) {
        if (!linha.isEmpty()) r += QLatin1Char('\t') + linha + QStringLiteral("\r\n");
    }
    // Loops because tabs and line ends can alternate at the end, as when the last line holds only
    // a tab.
    for (;;) {
        if (r.endsWith(QLatin1Char('\t')))
            r.chop(1);
        else if (r.endsWith(QStringLiteral("\r\n")))
            r.chop(2);
        else
            break;
    }
    return r;
}

QString TiraDiaDaSemana(const QString& data) {
    const QString t = data.trimmed();
    const qsizetype virgula = t.indexOf(QLatin1Char(','));
    // Without a comma there is no weekday to take off.
    if (virgula < 0) return t;
    // Skips the comma and the blank after it; a comma at the very end gives an empty text.
    return t.mid(virgula + 2);
}

QString DataPorExtenso(const QString& data) {
    const QString t = data.trimmed();
    if (!comum::IsDate(t)) return {};
    return DataPorExtenso(comum::CDate(t));
}

QString DataPorExtenso(const QDate& data) {
    if (!data.isValid()) return {};
    return TiraDiaDaSemana(comum::Format(data, QStringLiteral("Long Date")));
}

QString TextoLocalEntrega(int opcao) {
    switch (opcao) {
    case 0:
        return QStringLiteral("Material a ser retirado na fábrica.");
    case 1:
        return QStringLiteral("Material entregue na Obra.");
    case 2:
        return QStringLiteral("Material entregue na Obra, montado.");
    default:
        return {};
    }
}

} // namespace vendas
