// Database layer benchmark: generating a busy factory's database, opening a cursor over the sales
// joined to their customers and going to its last row, and a find by condition across it.
//   bench_banco [database file]   (generated in a temporary folder when not given or missing)
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "gerador/Gerador.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

void linha(const char* oque, double ms, double alvo) {
    std::printf("%-58s %10.1f ms   (target < %.0f ms)%s\n", oque, ms, alvo, ms < alvo ? "" : "  MISSED");
}

// CPU time of this thread: on a busy machine it moves much less than the wall clock.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

comum::FonteCursor vendasPorDataENome() {
    comum::FonteCursor f;
    f.tabela = "Venda";
    f.colunas = "Venda.Codigo, Venda.NumeroDocumento, Venda.DataDocumento, Venda.ValorTotal, Clientes.Nome";
    f.de = "Venda INNER JOIN Clientes ON Clientes.Codigo = Venda.CodigoCliente";
    f.ordem = "Venda.DataDocumento, Clientes.Nome";
    return f;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir pasta;
    QString arquivo = argc > 1 ? QString::fromLocal8Bit(argv[1]) : pasta.filePath("Empresa.mdb");
    try {
        if (!QFileInfo::exists(arquivo)) {
            QElapsedTimer t;
            t.start();
            bench::GeraBancoMovimentado(arquivo);
            linha("generate the busy factory's database", double(t.nsecsElapsed()) / 1e6, 30000);
            std::printf("%-58s %10.1f MB\n", "  file size", double(QFileInfo(arquivo).size()) / 1048576.0);
        }
        auto banco = comum::BancoDados::abre(arquivo);
        std::printf("%-58s %10d rows\n", "  sales", banco->valor("SELECT count(*) FROM Venda").toInt());

        constexpr int kVezes = 7;
        std::vector<double> abrir, abrirCpu, busca, buscaCpu, buscaPredicado, buscaDeNovo;
        QString ultimo;
        for (int i = 0; i < kVezes; ++i) {
            QElapsedTimer t;
            t.start();
            double cpu = cpuMs();
            comum::Cursor c(*banco, vendasPorDataENome());
            c.MoveLast();
            ultimo = c.texto("Clientes.Nome");
            abrir.push_back(double(t.nsecsElapsed()) / 1e6);
            abrirCpu.push_back(cpuMs() - cpu);

            // A customer near the end of the order: the find walks nearly the whole list.
            c.MoveFirst();
            const QString numero = QStringLiteral("%1").arg(99000 + i * 100, 7, 10, QLatin1Char('0'));
            t.restart();
            cpu = cpuMs();
            const bool achou = c.FindNext("Venda.NumeroDocumento = ?", {numero});
            busca.push_back(double(t.nsecsElapsed()) / 1e6);
            buscaCpu.push_back(cpuMs() - cpu);
            if (!achou) std::printf("  find missed %s\n", qPrintable(numero));

            // The same condition again from there (a loop of FindNext reuses the matching keys).
            t.restart();
            c.FindNext("Venda.NumeroDocumento = ?", {numero});
            buscaDeNovo.push_back(double(t.nsecsElapsed()) / 1e6);

            c.MoveFirst();
            t.restart();
            c.FindNext([&](const comum::Cursor& r) { return r.texto("NumeroDocumento") == numero; });
            buscaPredicado.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        std::printf("  last row's customer: %s\n", qPrintable(ultimo));
        linha("open Venda x Clientes by date and name, MoveLast (first)", abrir.front(), 150);
        linha("open Venda x Clientes by date and name, MoveLast (median)", mediana(abrir), 150);
        linha("  the same, CPU time of the thread (median)", mediana(abrirCpu), 150);
        linha("FindNext by an SQL condition across it (median)", mediana(busca), 20);
        linha("  the same, CPU time of the thread (median)", mediana(buscaCpu), 20);
        linha("  the same FindNext repeated (median)", mediana(buscaDeNovo), 20);
        linha("  FindNext by a C++ predicate across it (median)", mediana(buscaPredicado), 1000);
    } catch (const comum::ErroBanco& e) {
        std::fprintf(stderr, "bench_banco: error %d: %s\n", e.numero(), qPrintable(e.descricao()));
        return 1;
    }
    return 0;
}
