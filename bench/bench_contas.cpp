// The chart of accounts on a busy factory's database (about 5,000 items, 3,000 of them tied to the
// products under the "Rezove" and "Fornecedores" groups): the lists and their moves, the
// three-criterion search, the item-view printout, the report tree and the receipts-and-expenses
// report of a definition covering every item over one year.
//   bench_contas [database file]   (a copy of the kept generated database when not given)
#include "accounts/core/DefinicoesRelatorio.h"
#include "accounts/core/ListasContas.h"
#include "accounts/core/ProcuraContas.h"
#include "accounts/reports/RelContas.h"
#include "accounts/reports/RelPersonal.h"
#include "accounts/ui/Contas.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Procura.h"
#include "core/Programa.h"
#include "gerador/Gerador.h"
#include "gerador/Medida.h"
#include "gerador/Previa.h"
#include "ui/BarraComandos.h"
#include <QAction>
#include <QDate>
#include <QElapsedTimer>
#include <cstdio>
#include <memory>
#include <tuple>
#include <vector>

using bench::Mede;
using bench::Mediana;
using bench::Mostra;
using bench::Ms;

namespace {

// The median time of `vezes` moves of one button on the list, from where it stands.
double MedeMovimentos(comum::Cursor& lista, int nivel, int botao, int vezes) {
    std::vector<double> tempos;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer t;
        t.start();
        contas::MovendoLista(lista, nivel, botao);
        tempos.push_back(Ms(t));
    }
    return Mediana(tempos);
}

} // namespace

int main(int argc, char** argv) {
    bench::AmbienteBench ambiente(argc, argv); // every question answered by its default button
    try {
        ambiente.abre(QStringLiteral("Contas"));
        comum::BancoDados& banco = *comum::programa().banco;
        std::printf("  chart: %d Setores, %d Grupos, %d Contas, %d items (%d tied to products), %d report "
                    "definitions\n",
                    banco.valor("SELECT COUNT(*) FROM NivelCategoria1").toInt(),
                    banco.valor("SELECT COUNT(*) FROM NivelCategoria2").toInt(),
                    banco.valor("SELECT COUNT(*) FROM NivelCategoria3").toInt(),
                    banco.valor("SELECT COUNT(*) FROM NivelCategoria4").toInt(),
                    banco.valor("SELECT COUNT(*) FROM NivelCategoria4 WHERE CodigoProduto <> 0").toInt(),
                    banco.valor("SELECT COUNT(*) FROM Relatorios").toInt());

        // The item list rebuilt on an item in its middle (a save or the window's load), its moves,
        // and the switch to the Conta view.
        {
            const qint64 meio = banco
                                    .valor("SELECT Codigo FROM NivelCategoria4 ORDER BY Codigo LIMIT 1 OFFSET "
                                           "(SELECT COUNT(*) / 2 FROM NivelCategoria4)")
                                    .toLongLong();
            comum::Cursor itens(banco, contas::FonteListaNivel(4));
            int posicao = 0;
            Mostra({.nome = "item list rebuilt and positioned on an item (median of 5)",
                    .valor = Mede(5, [&] { posicao = contas::ReconstroiLista(itens, 4, meio); }),
                    .alvo = 500});
            std::printf("  position: %d of %d\n", posicao, itens.RecordCount());
            Mostra({.nome = "item list, next row (median of 200)",
                    .valor = MedeMovimentos(itens, 4, contas::MoveProximo, 200),
                    .alvo = 10});
            Mostra({.nome = "item list, previous row (median of 200)",
                    .valor = MedeMovimentos(itens, 4, contas::MoveAnterior, 200),
                    .alvo = 10});
            Mostra({.nome = "item list, next parent (median of 50)",
                    .valor = MedeMovimentos(itens, 4, contas::MoveProximoPai, 50),
                    .alvo = 20});
            Mostra({.nome = "item list, previous parent (median of 50)",
                    .valor = MedeMovimentos(itens, 4, contas::MovePaiAnterior, 50),
                    .alvo = 20});
            Mostra({.nome = "switch to the Conta view: its list built and positioned (median of 5)",
                    .valor = Mede(5,
                                  [&] {
                                      comum::Cursor contasLista(banco, contas::FonteListaNivel(3));
                                      contas::ReconstroiLista(contasLista, 3, 0);
                                  }),
                    .alvo = 200});
        }

        // The window as the user meets it: loaded with its first item, a move and a parent move from
        // the middle of the item list, and the switch to the Conta view through its tool.
        {
            std::vector<double> cargas;
            std::unique_ptr<contas::Contas> janela;
            for (int i = 0; i < 3; ++i) {
                janela.reset();
                QElapsedTimer t;
                t.start();
                janela = std::make_unique<contas::Contas>();
                if (!janela->Carrega()) throw comum::ErroBanco(3000, QStringLiteral("the window did not load"));
                janela->Ativando();
                cargas.push_back(Ms(t));
            }
            Mostra(
                {.nome = "chart window loaded, first item shown (median of 3)", .valor = Mediana(cargas), .alvo = 500});
            comum::Cursor* c = janela->Dados(0);
            const int total = janela->TotalRegistros[0];
            std::printf("  items in the window: %d\n", total);
            if (!c || total < 100) throw comum::ErroBanco(3000, QStringLiteral("the window holds no items"));
            const auto meio = [&] {
                c->setAbsolutePosition(total / 2);
                janela->RegistroAtual[0] = c->AbsolutePosition() + 1;
                janela->ContandoRegistros();
            };
            for (const auto& [nome, ida, volta, alvo] :
                 {std::tuple{"window, next/previous item (median of 40)", 4, 1, 10.0},
                  std::tuple{"window, next/previous parent (median of 40)", 3, 2, 20.0}}) {
                meio();
                std::vector<double> passos;
                for (int i = 0; i < 20; ++i)
                    for (int k : {ida, volta}) {
                        QElapsedTimer t;
                        t.start();
                        janela->Movimento_Click(k);
                        passos.push_back(Ms(t));
                    }
                Mostra({.nome = QString::fromLatin1(nome), .valor = Mediana(passos), .alvo = alvo});
            }
            std::printf("  shown: %d of %d\n", janela->RegistroAtual[0], total);
            std::vector<double> trocas;
            for (int i = 0; i < 5; ++i) {
                QElapsedTimer t;
                t.start();
                janela->Menu()->Acao(QStringLiteral("ID_Conta"))->trigger();
                trocas.push_back(Ms(t));
                janela->Menu()->Acao(QStringLiteral("ID_Item"))->trigger();
            }
            Mostra({.nome = "window, switch to the Conta view (median of 5)", .valor = Mediana(trocas), .alvo = 200});
            std::printf("  Contas listed: %d\n", janela->TotalRegistros[1]);
            janela.reset();
        }

        // The search: the dialog's opening (marks cleared, one candidate per item) and OK with three
        // criteria, one of them on any of the five names.
        {
            using comum::Operador;
            const comum::DefinicaoProcura def = contas::DefinicaoProcuraContas();
            const QList<comum::CriterioProcura> linhas{
                {contas::CampoCategoria, Operador::Contenha, QStringLiteral("Receitas"), false},
                {contas::CampoQualquerCampo, Operador::Contenha, QStringLiteral("Poste"), false},
                {contas::CampoItem, Operador::NaoContenha, QStringLiteral("armado"), true},
            };
            int achados = 0;
            Mostra({.nome = "three-criterion search, \"Qualquer campo\" among them, dialog opening included "
                            "(median of 5)",
                    .valor = Mede(5,
                                  [&] {
                                      comum::PreparaProcura(banco, def);
                                      achados = comum::MontandoFiltro(banco, def, linhas);
                                  }),
                    .alvo = 300});
            std::printf("  items found: %d\n", achados);
        }

        // The chart printed from the item view, the whole document laid out.
        {
            int paginas = 0;
            Mostra({.nome = "chart printout of the item view, whole document (median of 3)",
                    .valor = Mede(3,
                                  [&] {
                                      contas::RelContas r(banco, 4, QString());
                                      paginas = r.gera().paginas();
                                      r.fecha();
                                  }),
                    .alvo = 3000});
            std::printf("  pages: %d\n", paginas);
        }
        // The report view: the tree of the whole chart with a definition's marks, and the report of
        // the definition that covers every item, over the last year of the data.
        {
            const qint64 todas = banco
                                     .valor("SELECT CodigoRelatorio FROM Relatorios WHERE NomeRelatorio = ?",
                                            {QString::fromUtf8(bench::RelatorioTodasContas)})
                                     .toLongLong();
            contas::ArvoreRelatorio arvore;
            Mostra({.nome = "report tree refilled with a definition's marks (median of 3)",
                    .valor = Mede(3,
                                  [&] {
                                      arvore = contas::ColocaConta(banco);
                                      contas::ContasLer(banco, arvore, todas);
                                  }),
                    .alvo = 500});
            QList<contas::ContaEscolhida> escolhidas;
            contas::PercorreArvore(arvore, contas::ArvoreRelatorio::Raiz, escolhidas);
            std::printf("  tree nodes: %d, chosen: %d\n", arvore.total(), int(escolhidas.size()));
            int paginas = 0;
            Mostra({.nome = "receipts and expenses of every item over one year, whole document (median of 3)",
                    .valor = Mede(3,
                                  [&] {
                                      contas::RelPersonal r(banco, escolhidas,
                                                            QString::fromUtf8(bench::RelatorioTodasContas),
                                                            QDate(2008, 9, 1), QDate(2009, 8, 31), QString());
                                      paginas = r.gera().paginas();
                                      r.fecha();
                                  }),
                    .alvo = 3000});
            std::printf("  pages: %d\n", paginas);
            // The same report over the whole history, and the chart printout, in the preview.
            bench::MostraPrevia(QStringLiteral("receipts and expenses of every item, whole history"),
                                bench::MedePrevia([&] {
                                    return std::make_unique<contas::RelPersonal>(
                                        banco, escolhidas, QString::fromUtf8(bench::RelatorioTodasContas),
                                        QDate(2000, 1, 1), QDate(2026, 12, 31), QString());
                                }),
                                300);
            bench::MostraPrevia(QStringLiteral("chart printout of the item view"),
                                bench::MedePrevia([&] { return std::make_unique<contas::RelContas>(banco, 4, QString()); }),
                                300);
        }
    } catch (const comum::ErroBanco& e) {
        std::fprintf(stderr, "bench_contas: %s\n", e.what());
        return 1;
    }
    return 0;
}
