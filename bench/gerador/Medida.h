#pragma once
// The benchmarks' figures. Every figure is printed as one line in the format that bench/run reads
// and judges:
//   figure<TAB>name<TAB>value<TAB>unit<TAB>target<TAB>baseline
// target is the bound the value must stay under, "-" for a figure shown for information only;
// baseline is the same work done through the raw SQLite API, in the same unit, "-" when there is
// none. Numbers carry a dot and three decimals; tabs and line ends in a name become blanks.
// Other lines a benchmark prints (row counts, pages) are notes that bench/run passes through.
#include <QElapsedTimer>
#include <QString>
#include <vector>

namespace bench {

struct Figura {
    QString nome;
    double valor = 0;
    QString unidade = QStringLiteral("ms");
    double alvo = 0;  // must stay under it; 0: no target
    double base = -1; // the raw SQLite API doing the same work; negative: no baseline
};

// Prints the figure's line and flushes, so a benchmark that dies later keeps what it measured.
void Mostra(const Figura& f);

double Mediana(std::vector<double> valores);
// Wall-clock milliseconds since the timer's start.
double Ms(const QElapsedTimer& t);
// CPU milliseconds of the calling thread: on a loaded machine it moves much less than the wall clock.
double CpuMs();

// Runs `f` `vezes` times and gives the median of the wall-clock times, in milliseconds.
template <typename F> double Mede(int vezes, F&& f) {
    std::vector<double> tempos;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        tempos.push_back(Ms(t));
    }
    return Mediana(tempos);
}

} // namespace bench
