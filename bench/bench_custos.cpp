// Costs and prices benchmark on a busy factory's database (3,000 products with nested compositions,
// 200 mixes with their variants, the named inputs priced in "m3", bags, "ton" and hours): the global
// price update, the opening of the input-cost/BDI sheet in both modes and of the stock cost sheet,
// a save of 50 edited rows of the sheet, the report tree filled, and the cost composition and the
// price table of every product as whole documents.
//   bench_custos [database file]   (a copy of the kept generated database when not given)
#include "core/AtualizandoPrecos.h"
#include "core/BancoDados.h"
#include "core/GravandoTabela.h"
#include "core/Procura.h"
#include "core/Programa.h"
#include "gerador/Gerador.h"
#include "gerador/Medida.h"
#include "reports/CompCusto.h"
#include "reports/rtabprec.h"
#include "testing/Falsos.h"
#include "ui/ArvForma.h"
#include "ui/Produtela.h"
#include "ui/TaxaEstoque.h"
#include "ui/TaxaLucro.h"
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

using bench::Mede;
using bench::Mediana;
using bench::Mostra;
using bench::Ms;

int main(int argc, char** argv) {
    bench::AmbienteBench ambiente(argc, argv); // every question answered by its default button
    try {
        // the update, the save and the marks write: the kept database is never used in place
        ambiente.abre(QStringLiteral("Produtos"));
        comum::Programa& p = comum::programa();
        comum::BancoDados& banco = *p.banco;
        std::printf("  products: %d rows, compositions: %d rows, mix variants: %d rows, with stock: %d\n",
                    banco.valor("SELECT COUNT(*) FROM Produtos").toInt(),
                    banco.valor("SELECT COUNT(*) FROM Composicao").toInt(),
                    banco.valor("SELECT COUNT(*) FROM Deviro").toInt(),
                    banco.valor("SELECT COUNT(*) FROM Produtos WHERE Disponivel <> 0").toInt());
        banco.executa("UPDATE DadosEmpresa SET Nome = 'Bancada'");

        constexpr int kVezes = 3;
        produtos::ResultadoAtualizacao r;
        Mostra({.nome = "global price update, every product and mix (median of 3)",
                .valor = Mede(kVezes, [&] { r = produtos::AtualizaTodosPrecos(banco); }),
                .alvo = 2000});
        std::printf("  repriced: %d, not repriced: %d\n", r.atualizados, int(r.naoAtualizados.size()));

        produtos::Produtela janela;
        janela.Carrega();
        janela.Ativando();

        for (const char* modo : {"Insumos", "Produtos"}) {
            janela.TipoPlanilha = QString::fromLatin1(modo);
            Mostra({.nome = QStringLiteral("input-cost/BDI sheet opened, %1 (median of 3)").arg(janela.TipoPlanilha),
                    .valor = Mede(kVezes, [&] { produtos::TaxaLucro folha(janela); }),
                    .alvo = 500});
        }
        Mostra({.nome = "stock cost sheet opened (median of 3)",
                .valor = Mede(kVezes, [&] { produtos::TaxaEstoque folha(janela); }),
                .alvo = 500});

        // 50 product rows with their cost, BDI and stock edited, as the sheet hands them over.
        const std::vector<produtos::ProdutoTabela> linhas = produtos::LeTabela(banco, false);
        int rodada = 0;
        Mostra({.nome = "sheet save of 50 edited rows (median of 5)",
                .valor = Mede(5,
                              [&] {
                                  std::vector<produtos::EdicaoTabela> edicoes;
                                  ++rodada;
                                  for (size_t i = 0; i < linhas.size() && edicoes.size() < 50; i += 7) {
                                      produtos::EdicaoTabela e;
                                      e.CodigoProduto = linhas[i].CodigoProduto;
                                      e.PrecoCustoSemPerda = linhas[i].PrecoCustoSemPerda + rodada;
                                      e.Lucro = 35.0 + rodada;
                                      e.Fisico = linhas[i].Fisico + rodada;
                                      edicoes.push_back(e);
                                  }
                                  produtos::GravandoTabela(banco, edicoes, false);
                              }),
                .alvo = 300});

        janela.TipoRelatorio = QStringLiteral("TabelaVenda");
        Mostra({.nome = "report tree filled (median of 3)",
                .valor = Mede(kVezes, [&] { produtos::ArvForma arvore(janela); }),
                .alvo = 300});

        // Every product marked, as the tree leaves them when the user chooses all.
        comum::CriaProcuraPrivada(banco);
        banco.executa("INSERT INTO temp.Procura (Codigo, Marca) SELECT CodigoProduto, -1 FROM Produtos");
        int paginas = 0;
        Mostra({.nome = "cost composition of every product, whole document",
                .valor = Mede(1,
                              [&] {
                                  produtos::CompCusto rel(banco, QString());
                                  paginas = rel.gera().paginas();
                              }),
                .alvo = 3000});
        std::printf("  cost composition: %d pages\n", paginas);
        Mostra({.nome = "price table of every product, whole document",
                .valor = Mede(1,
                              [&] {
                                  produtos::rtabprec rel(banco, QString());
                                  paginas = rel.gera().paginas();
                              }),
                .alvo = 3000});
        std::printf("  price table: %d pages\n", paginas);
    } catch (const comum::ErroBanco& e) {
        std::fprintf(stderr, "bench_custos: %s\n", e.what());
        return 1;
    }
    return 0;
}
