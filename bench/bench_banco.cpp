// Database layer benchmark: generating a busy factory's database, opening a cursor over the sales
// joined to their customers and going to its last row (beside the same query stepped through the
// raw SQLite API), and a find by condition across it.
//   bench_banco [database file]   (generated afresh when not given or missing; a fresh generation
//                                  is kept for the other benchmarks of the run)
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "gerador/ConexaoCrua.h"
#include "gerador/Gerador.h"
#include "gerador/Medida.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

using bench::Mostra;

namespace {

comum::FonteCursor vendasPorDataENome() {
    comum::FonteCursor f;
    f.tabela = "Venda";
    f.colunas = "Venda.Codigo, Venda.NumeroDocumento, Venda.DataDocumento, Venda.ValorTotal, Clientes.Nome";
    f.de = "Venda INNER JOIN Clientes ON Clientes.Codigo = Venda.CodigoCliente";
    f.ordem = "Venda.DataDocumento, Clientes.Nome";
    return f;
}

// What the cursor's open and MoveLast run, without our layers: the row keys in order stepped to
// the last, then that row read.
QString UltimoNomeCru(bench::ConexaoCrua& crua, const comum::FonteCursor& f) {
    const QVariant chave = crua.passa(QStringLiteral("SELECT Venda.rowid FROM %1 ORDER BY %2").arg(f.de, f.ordem));
    return crua.passa(QStringLiteral("SELECT %1 FROM %2 WHERE Venda.rowid = ?").arg(f.colunas, f.de), {chave}, 4)
        .toString();
}

// The plain way to the last row: every row with its columns sorted and stepped, the last one kept.
QString UltimoNomeNumaConsulta(bench::ConexaoCrua& crua, const comum::FonteCursor& f) {
    return crua.passa(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(f.colunas, f.de, f.ordem), {}, 4).toString();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir pasta;
    const bool dado = argc > 1;
    const QString arquivo = dado ? QString::fromLocal8Bit(argv[1]) : pasta.filePath("Empresa.mdb");
    try {
        if (!QFileInfo::exists(arquivo)) {
            QElapsedTimer t;
            t.start();
            bench::GeraBancoMovimentado(arquivo);
            // the generator is no program step: its bound grows with the movements it writes, and it
            // prices, reserves and moves stock through the programs' own cores as their saves do
            constexpr double alvoMovimentado = 45000;
            if (bench::RodadaDezAnos())
                Mostra({.nome = "generate the ten-years database", .valor = bench::Ms(t), .alvo = 4 * alvoMovimentado});
            else
                Mostra({.nome = "generate the busy factory's database", .valor = bench::Ms(t), .alvo = alvoMovimentado});
            std::printf("  file size: %.1f MB\n", double(QFileInfo(arquivo).size()) / 1048576.0);
            if (!dado) bench::GuardaBancoMovimentado(arquivo);
        }
        auto banco = comum::BancoDados::abre(arquivo);
        std::printf("  sales: %d rows\n", banco->valor("SELECT count(*) FROM Venda").toInt());
        bench::ConexaoCrua crua(arquivo);

        constexpr int kVezes = 7;
        std::vector<double> abrir, abrirCpu, cru, cruCpu, numaConsulta, busca, buscaCpu, buscaPredicado, buscaDeNovo;
        QString ultimo, ultimoCru, ultimoNumaConsulta;
        for (int i = 0; i < kVezes; ++i) {
            // The raw query first on odd runs and second on even ones, so neither always meets the
            // other's leftovers in the operating system's caches.
            auto medeCru = [&] {
                QElapsedTimer t;
                t.start();
                const double cpu = bench::CpuMs();
                ultimoCru = UltimoNomeCru(crua, vendasPorDataENome());
                cru.push_back(bench::Ms(t));
                cruCpu.push_back(bench::CpuMs() - cpu);
                t.restart();
                ultimoNumaConsulta = UltimoNomeNumaConsulta(crua, vendasPorDataENome());
                numaConsulta.push_back(bench::Ms(t));
            };
            if (i % 2) medeCru();
            QElapsedTimer t;
            t.start();
            double cpu = bench::CpuMs();
            comum::Cursor c(*banco, vendasPorDataENome());
            c.MoveLast();
            ultimo = c.texto("Clientes.Nome");
            abrir.push_back(bench::Ms(t));
            abrirCpu.push_back(bench::CpuMs() - cpu);
            if (i % 2 == 0) medeCru();

            // A customer near the end of the order: the find walks nearly the whole list.
            c.MoveFirst();
            const QString numero = QStringLiteral("%1").arg(99000 + i * 100, 7, 10, QLatin1Char('0'));
            t.restart();
            cpu = bench::CpuMs();
            const bool achou = c.FindNext("Venda.NumeroDocumento = ?", {numero});
            busca.push_back(bench::Ms(t));
            buscaCpu.push_back(bench::CpuMs() - cpu);
            if (!achou) std::printf("  find missed %s\n", qPrintable(numero));

            // The same condition again from there (a loop of FindNext reuses the matching keys).
            t.restart();
            c.FindNext("Venda.NumeroDocumento = ?", {numero});
            buscaDeNovo.push_back(bench::Ms(t));

            c.MoveFirst();
            t.restart();
            c.FindNext([&](const comum::Cursor& r) { return r.texto("NumeroDocumento") == numero; });
            buscaPredicado.push_back(bench::Ms(t));
        }
        std::printf("  last row's customer: %s (raw: %s; raw in one query: %s)\n", qPrintable(ultimo),
                    qPrintable(ultimoCru), qPrintable(ultimoNumaConsulta));
        using bench::Mediana;
        Mostra({.nome = "open Venda x Clientes by date and name, MoveLast (first)",
                .valor = abrir.front(),
                .alvo = 150,
                .base = cru.front()});
        Mostra({.nome = "open Venda x Clientes by date and name, MoveLast (median)",
                .valor = Mediana(abrir),
                .alvo = 150,
                .base = Mediana(cru)});
        Mostra({.nome = "open Venda x Clientes, MoveLast, CPU time of the thread (median)",
                .valor = Mediana(abrirCpu),
                .alvo = 150,
                .base = Mediana(cruCpu)});
        Mostra({.nome = "the last row through the raw API in one query of every row and column (median)",
                .valor = Mediana(numaConsulta)});
        Mostra({.nome = "FindNext by an SQL condition across it (median)", .valor = Mediana(busca), .alvo = 20});
        Mostra({.nome = "FindNext by an SQL condition, CPU time of the thread (median)",
                .valor = Mediana(buscaCpu),
                .alvo = 20});
        Mostra({.nome = "FindNext by an SQL condition repeated from its match (median)",
                .valor = Mediana(buscaDeNovo),
                .alvo = 20});
        Mostra(
            {.nome = "FindNext by a C++ predicate across it (median)", .valor = Mediana(buscaPredicado), .alvo = 1000});
    } catch (const comum::ErroBanco& e) {
        std::fprintf(stderr, "bench_banco: error %d: %s\n", e.numero(), qPrintable(e.descricao()));
        return 1;
    }
    return 0;
}
