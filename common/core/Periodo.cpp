#include "Periodo.h"
#include <QRegularExpression>

namespace comum {

namespace {

// A date from parts with month and day roll-over: month 0 is December of the year before,
// day 0 the last day of the month before.
QDate DataDePartes(int ano, int mes, int dia) {
    const int meses = ano * 12 + (mes - 1);
    const int anoReal = meses >= 0 ? meses / 12 : (meses - 11) / 12;
    const int mesReal = meses - anoReal * 12 + 1;
    return QDate(anoReal, mesReal, 1).addDays(dia - 1);
}

} // namespace

int DiaDaSemana(const QDate& data, int inicioSemana) {
    const int domingoUm = data.dayOfWeek() % 7 + 1; // Qt counts Monday = 1 ... Sunday = 7
    return (domingoUm - inicioSemana + 7) % 7 + 1;
}

std::optional<Periodo> CalculaPeriodo(int opcao, bool retroativo, int inicioSemana, const QDate& referencia) {
    if (!referencia.isValid()) return std::nullopt;
    const int Y = referencia.year();
    const int M = referencia.month();
    const int D = referencia.day();
    switch (opcao) {
    case Diario:
        return Periodo{referencia, referencia};
    case Semanal:
        if (retroativo)
            return Periodo{DataDePartes(Y, M, D - 6), referencia};
        else {
            const int w = DiaDaSemana(referencia, inicioSemana);
            return Periodo{DataDePartes(Y, M, D - w + 1), DataDePartes(Y, M, D + 7 - w)};
        }
    case Quinzenal:
        if (retroativo) return Periodo{DataDePartes(Y, M, D - 14), referencia};
        if (D < 16) return Periodo{DataDePartes(Y, M, 1), DataDePartes(Y, M, 15)};
        return Periodo{DataDePartes(Y, M, 16), DataDePartes(Y, M + 1, 0)};
    case Mensal:
        if (retroativo) return Periodo{DataDePartes(Y, M - 1, D), referencia};
        return Periodo{DataDePartes(Y, M, 1), DataDePartes(Y, M + 1, 0)};
    case Semestral:
        if (retroativo) return Periodo{DataDePartes(Y, M - 6, D), referencia};
        if (M < 7) return Periodo{DataDePartes(Y, 1, 1), DataDePartes(Y, 6, 30)};
        return Periodo{DataDePartes(Y, 7, 1), DataDePartes(Y, 12, 31)};
    default:
        return std::nullopt;
    }
}

QString TextoPeriodo(const QDate& data) {
    return data.isValid() ? data.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

QDate LeDataPeriodo(const QString& texto) {
    static const QRegularExpression forma(QStringLiteral(R"(^\s*(\d{1,2})[-/.](\d{1,2})[-/.](\d{4}|\d{2})\s*$)"));
    const auto m = forma.match(texto);
    if (!m.hasMatch()) return {};
    int ano = m.captured(3).toInt();
    if (m.captured(3).size() == 2) ano += ano < 30 ? 2000 : 1900;    // the original's two-digit window
    return QDate(ano, m.captured(2).toInt(), m.captured(1).toInt()); // invalid when out of range
}

} // namespace comum
