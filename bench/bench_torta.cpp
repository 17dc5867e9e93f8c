// The largest pie of a busy factory's database: the sales program's "all quotes" chart, one slice
// per quote. Its data gathered, then the window opened (built, shown and painted) and closed
// (closed and released), each timed apart.
//   bench_torta [database file]   (a copy of the kept generated database when not given)
#include "core/BancoDados.h"
#include "core/GraficosRezove.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "gerador/Gerador.h"
#include "gerador/Medida.h"
#include "ui/GraficoTorta.h"
#include <QApplication>
#include <cstdio>
#include <memory>
#include <vector>

using bench::Mediana;
using bench::Mostra;
using bench::Ms;

int main(int argc, char** argv) {
    bench::AmbienteBench ambiente(argc, argv);
    try {
        ambiente.abre(QStringLiteral("Rezove"));
        comum::BancoDados& banco = *comum::programa().banco;
        vendas::DadosGrafico d;
        Mostra({.nome = "all quotes pie, its data gathered (median of 3)",
                .valor = bench::Mede(
                    3, [&] { d = vendas::GrafOrcamentoValor(banco, vendas::TodosOrcamentos, comum::Hoje()); }),
                .alvo = 2000});
        comum::DadosTorta torta;
        torta.TituloGrafico = QStringLiteral("Todos Orçamentos (válidos, inválidos e perdidos)");
        for (const vendas::OrcamentoGrafico& o : d.Orcamentos)
            torta.Orcamentos.append({o.Nome, o.ValorTotal});
        torta.InicioPeriodo = d.InicioPeriodo;
        torta.FimPeriodo = d.FimPeriodo;
        std::printf("  slices: %lld\n", static_cast<long long>(torta.Orcamentos.size()));

        std::vector<double> abrir, fechar;
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer t;
            t.start();
            auto janela = std::make_unique<comum::GraficoTorta>(torta);
            janela->resize(1280, 860);
            janela->show();
            janela->grab();
            QApplication::processEvents();
            abrir.push_back(Ms(t));
            t.restart();
            janela->close();
            janela.reset();
            QApplication::processEvents();
            fechar.push_back(Ms(t));
        }
        Mostra(
            {.nome = "all quotes pie opened, built and painted (median of 3)", .valor = Mediana(abrir), .alvo = 2000});
        Mostra({.nome = "all quotes pie closed and released (median of 3)", .valor = Mediana(fechar), .alvo = 2000});
    } catch (const comum::ErroBanco& e) {
        std::fprintf(stderr, "bench_torta: %s\n", qPrintable(e.descricao()));
        return 1;
    }
    return 0;
}
