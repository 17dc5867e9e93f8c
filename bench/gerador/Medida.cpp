/*
 * Turns clock readings into milliseconds, reduces repeated samples to a median and prints figures
 * as tab-separated lines.
 */
#include "Medida.h"
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace bench {

namespace {

QString Numero(double v) {
    return QString::number(v, 'f', 3);
}

} // namespace

// An alvo of 0 prints "-", but a base of 0 prints "0.000": only a negative base counts as absent.
void Mostra(const Figura& f) {
    // simplified() turns tabs and line ends into blanks, so a name never splits the line's fields
    const QString linha =
        QStringLiteral("figure\t%1\t%2\t%3\t%4\t%5")
            .arg(f.nome.simplified(), Numero(f.valor), f.unidade.simplified(),
                 f.alvo > 0 ? Numero(f.alvo) : QStringLiteral("-"), f.base >= 0 ? Numero(f.base) : QStringLiteral("-"));
    std::printf("%s\n", linha.toUtf8().constData());
    std::fflush(stdout);
}

double Mediana(std::vector<double> valores) {
    if (valores.empty()) return 0;
    std::sort(valores.begin(), valores.end());
    const size_t meio = valores.size() / 2;
    // An even count averages the middle two: 1, 2, 4, 9 gives 3.
    return valores.size() % 2 ? valores[meio] : (valores[meio - 1] + valores[meio]) / 2;
}

double Ms(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

// Counts only the calling thread's processor time, so waits and other threads' work stay out.
double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

} // namespace bench
