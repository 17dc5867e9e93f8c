// Fabrication orders, delivery orders and stock on a busy factory's database (80,000 orders of 5
// items, 50,000 fabrication orders of sales, 60,000 delivery order rows, 2,000 open stand-alone
// orders, compositions nested up to four levels with concrete of in-use mixes): the stock walk of
// an order's five items reserved and released, the orders dialog, the choice grid, a fabrication
// order issued, the stand-alone order window, the minimum-stock proposal and the stock windows.
//   bench_ordens [database file]   (a copy of the kept generated database when not given)
#include "core/BancoDados.h"
#include "core/EstoqueProdutos.h"
#include "core/OrdemAvulsa.h"
#include "core/OrdensVenda.h"
#include "core/Programa.h"
#include "core/Reserva.h"
#include "core/Transacao.h"
#include "gerador/Gerador.h"
#include "gerador/Medida.h"
#include "products/core/ArvoreComposicao.h"
#include "reports/RelOrdemFabrica.h"
#include "testing/Falsos.h"
#include "ui/BarraComandos.h"
#include "ui/EstoqProd.h"
#include "ui/EstoqRese.h"
#include "ui/Grade.h"
#include "ui/ImpressaoGrade.h"
#include "ui/ListaLinhas.h"
#include "ui/OFAvulsa.h"
#include "ui/SelecEntregas.h"
#include "ui/SelecFabricar.h"
#include "ui/SelecOrdem.h"
#include "ui/VendForm.h"
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <tuple>
#include <vector>

using bench::Mede;
using bench::Mediana;
using bench::Mostra;
using bench::Ms;

namespace {

// Five sold composites whose trees go at least three levels down and carry concrete of a mix in
// use, the deepest and widest first among the first hundred such: the heaviest order the engine
// meets.
std::vector<qint64> ItensPesados(comum::BancoDados& banco, int& entradas, int& tracos) {
    // nivel holds the highest Nivel met in the composite's expansion, entradas the size of that
    // expansion and tracos how many of its entries carry concrete. The first two decide the sort;
    // tracos is only summed for the printed line.
    struct Candidato {
        qint64 codigo;
        int nivel, entradas, tracos;
    };
    std::vector<Candidato> candidatos;
    // The join with Composicao keeps only composites that have at least one component, and
    // DISTINCT folds the one row per component back into one per product. The order by code makes
    // the hundred candidates below the same ones on each run over the same data.
    QSqlQuery q = banco.consulta("SELECT DISTINCT p.CodigoProduto FROM Produtos p INNER JOIN Composicao c ON "
                                 "c.CodigoProduto = p.CodigoProduto WHERE p.Composto <> 0 AND p.CodigoTraco > 0 "
                                 "AND p.CodigoProduto IN (SELECT CodigoProduto FROM VendaProdutos) "
                                 "ORDER BY p.CodigoProduto");
    // The codes are read out and the query finished before the expansions start, because
    // ExpandeComposicao works on the same connection.
    std::vector<qint64> codigos;
    while (q.next())
        codigos.push_back(q.value(0).toLongLong());
    q.finish();
    for (qint64 c : codigos) {
        // Expanded for a quantity of 1: only the shape of the tree matters here, not the amounts.
        const produtos::Expansao e = produtos::ExpandeComposicao(banco, c, 1);
        int nivel = 0, comTraco = 0;
        for (const produtos::EntradaExpansao& x : e) {
            nivel = std::max(nivel, x.Nivel);
            // An entry counts as concrete only when it is itself a composite, has a mix and has a
            // volume other than zero; a composite with a mix but no volume adds to the size of the
            // tree and not to this count.
            if (x.Composto && x.CodigoTraco > 0 && x.Volume != 0) ++comTraco;
        }
        // A tree whose highest Nivel is 0 or 1 is left out, however many entries it has.
        if (nivel >= 2) candidatos.push_back({c, nivel, int(e.size()), comTraco});
        // Bounds the preparation on a large catalog. The hundred are the first by code that
        // qualify, so a heavier composite with a higher code may stay out.
        if (candidatos.size() >= 100) break;
    }
    // Greater-than on the pair sorts downwards, depth first and size second: (3, 12) comes before
    // (3, 9), and both before (2, 40). Being stable, the sort leaves equal pairs in code order, so
    // the same five are picked each time.
    std::stable_sort(candidatos.begin(), candidatos.end(), [](const Candidato& a, const Candidato& b) {
        return std::tie(a.nivel, a.entradas) > std::tie(b.nivel, b.entradas);
    });
    std::vector<qint64> r;
    // The two totals cover only the composites returned, not all the candidates. With fewer than
    // five candidates the result is simply shorter, and main checks its size.
    entradas = tracos = 0;
    for (size_t i = 0; i < candidatos.size() && r.size() < 5; ++i) {
        r.push_back(candidatos[i].codigo);
        entradas += candidatos[i].entradas;
        tracos += candidatos[i].tracos;
    }
    return r;
}

// A new stand-alone order of `n` composites of the product lines, the heavy ones first.
vendas::ItensAvulsos ItensDaOrdem(comum::BancoDados& banco, const std::vector<qint64>& primeiros, int n) {
    // Index 0 is a filler: the real items start at index 1, so that an item's index equals its
    // Posicao. Code that walks or counts such a list has to skip that first entry.
    vendas::ItensAvulsos itens(1);
    // The inner join drops products without a line, and Insumo = 0 drops the lines marked as
    // inputs. The left join keeps a product without a unit, whose NomeUnidade then comes out
    // empty.
    QSqlQuery q = banco.consulta("SELECT p.CodigoProduto, p.NomeProduto, l.NomeLinha, u.NomeUnidade FROM Produtos p "
                                 "INNER JOIN Linhas l ON l.CodigoLinha = p.CodigoLinha "
                                 "LEFT JOIN Unidades u ON u.CodigoUnidade = p.Unidade "
                                 "WHERE p.Composto <> 0 AND l.Insumo = 0 ORDER BY p.CodigoProduto DESC LIMIT 200");
    std::vector<vendas::ItemAvulso> todos;
    while (q.next()) {
        vendas::ItemAvulso it;
        it.Tipo = QStringLiteral("Produto");
        it.CodigoProduto = q.value(0).toLongLong();
        it.NomeProduto = q.value(1).toString();
        it.NomeLinha = q.value(2).toString();
        it.NomeUnidade = q.value(3).toString();
        it.Quantidade = 12;
        // A heavy composite found among these 200 goes to the front at once, the others keep the
        // query's order behind it. The cut to n items further down therefore takes the heavy ones
        // first.
        const bool pesado = std::find(primeiros.begin(), primeiros.end(), it.CodigoProduto) != primeiros.end();
        todos.insert(pesado ? todos.begin() : todos.end(), it);
    }
    q.finish();
    // the heavy ones are not among the last composites: looked up on their own
    for (qint64 c : primeiros) {
        // Skipping the codes already in the list keeps a product from entering the order twice.
        if (std::any_of(todos.begin(), todos.end(), [c](const vendas::ItemAvulso& i) { return i.CodigoProduto == c; }))
            continue;
        QSqlQuery h = banco.consulta("SELECT p.NomeProduto, l.NomeLinha, u.NomeUnidade FROM Produtos p "
                                     "INNER JOIN Linhas l ON l.CodigoLinha = p.CodigoLinha "
                                     "LEFT JOIN Unidades u ON u.CodigoUnidade = p.Unidade WHERE p.CodigoProduto = ?",
                                     {c});
        // The braces fill ItemAvulso by position, so the values must follow the order in which its
        // members are declared. The quantity is the same 12 as above, and Posicao is set only in
        // the loop below. A code with no row in this query is left out.
        if (h.next())
            todos.insert(todos.begin(), {QStringLiteral("Produto"), h.value(0).toString(), h.value(1).toString(),
                                         h.value(2).toString(), 12, c, 0});
    }
    // With n = 20 and enough products the list ends up with 21 entries, the filler and positions 1
    // to 20; with fewer products it is shorter.
    for (int i = 0; i < n && i < int(todos.size()); ++i) {
        vendas::ItemAvulso it = todos[size_t(i)];
        it.Posicao = i + 1;
        itens.append(it);
    }
    return itens;
}

// Steps the sales window back from the last order until `aceita` takes the order shown; at most
// `passos` steps. The Codigo found, 0 when none.
template <typename F> qint64 VoltaAte(vendas::VendForm& janela, int passos, F&& aceita) {
    // The order is tested before the step back, so the one on screen at the call counts too. On
    // success the window stays on the accepted order, and the callers rely on that. After `passos`
    // refusals it has moved one step beyond the last order tested.
    for (int i = 0; i < passos; ++i) {
        if (aceita(janela.CodigoAtual)) return janela.CodigoAtual;
        janela.Movimento_Click(1);
    }
    return 0;
}

} // namespace

// The stages run in a fixed order because they share state: the heavy composites picked first
// return in the stand-alone order, and each search in the sales window starts from where the
// previous stage left it. A missing precondition throws instead of giving a figure for a lighter
// case.
int main(int argc, char** argv) {
    // Declared outside the try block, so it outlives the windows and queries created inside and is
    // still there while the handlers run.
    bench::AmbienteBench ambiente(argc, argv); // every question answered by its default button
    try {
        ambiente.abre(QStringLiteral("Rezove"));
        // The reference is to the program's own connection, which exists only after the database
        // has been opened, and it serves both the windows and the direct queries below.
        comum::BancoDados& banco = *comum::programa().banco;
        std::printf("  fabrication orders: %d (stand-alone open: %d), their rows: %d, delivery rows: %d\n",
                    banco.valor("SELECT COUNT(*) FROM VendaOrdemFabrica").toInt(),
                    banco.valor("SELECT COUNT(*) FROM VendaOrdemFabrica WHERE Codigo = 0 AND Produzido = 0").toInt(),
                    banco.valor("SELECT COUNT(*) FROM VendaFabricar").toInt(),
                    banco.valor("SELECT COUNT(*) FROM VendaEntregas").toInt());

        // The engine: an order's five items reserved and released in one command (an order's save
        // releases and reserves them the same way); CPU time beside the wall clock, for a loaded
        // machine.
        int entradas = 0, tracos = 0;
        // Picked outside the timed rounds, since expanding up to a hundred trees would swamp what
        // is measured.
        const std::vector<qint64> pesados = ItensPesados(banco, entradas, tracos);
        if (pesados.size() < 5)
            throw comum::ErroBanco(3000, QStringLiteral("the catalog has no five composites three levels deep"));
        {
            std::printf("  order of %d items: %d tree entries, %d of them with concrete\n", int(pesados.size()),
                        entradas, tracos);
            std::vector<double> relogio, cpu;
            for (int i = 0; i < 20; ++i) {
                // The clock starts before the transaction and stops after its confirmation, so the
                // cost of the commit is part of the figure.
                QElapsedTimer t;
                t.start();
                const double c0 = bench::CpuMs();
                comum::Transacao tr(banco);
                for (qint64 p : pesados)
                    vendas::ReservandoEstoque(banco, p, 7, false);
                // The second pass undoes the first with the same products and the same quantity of
                // 7, so the twenty rounds do not pile up reservations and each starts from the
                // same stock.
                for (qint64 p : pesados)
                    vendas::ReservandoEstoque(banco, p, 7, true);
                tr.confirma();
                cpu.push_back(bench::CpuMs() - c0);
                relogio.push_back(Ms(t));
            }
            Mostra({.nome = "an order's five items through three levels and their mixes reserved and released, "
                            "one command (median of 20)",
                    .valor = Mediana(relogio),
                    .alvo = 20});
            Mostra({.nome = "the same, CPU time of the thread (median of 20)", .valor = Mediana(cpu), .alvo = 20});
        }

        // The sales window on the orders, on its last one.
        auto janela = std::make_unique<vendas::VendForm>();
        if (!janela->Carrega()) throw comum::ErroBanco(3000, QStringLiteral("the sales window did not load"));
        janela->Ativando();
        // The window is switched to the orders first; the moves that follow, starting with the
        // jump to the last one, then walk orders.
        janela->Menu()->Acao(QStringLiteral("ID_Pedidos"))->trigger();
        janela->Movimento_Click(5); // the last order

        // The orders dialog of an order with fabrication and delivery orders, both kinds.
        const qint64 comOrdens = VoltaAte(*janela, 200, [&](qint64 c) {
            return !vendas::OrdensFabricacaoDaVenda(banco, c).isEmpty() &&
                   !vendas::OrdensEntregaDaVenda(banco, c).isEmpty();
        });
        if (!comOrdens) throw comum::ErroBanco(3000, QStringLiteral("no recent order has both kinds of orders"));
        // Kind 1 is the fabrication orders and kind 2 the delivery orders. TipoOrdem is set on the
        // sales window before the dialog is activated, and the one order found above serves both
        // kinds.
        for (int tipo : {1, 2}) {
            janela->TipoOrdem = tipo;
            std::vector<double> aberturas;
            // Six openings: the first is reported alone because it may carry one-time setup, the
            // other five give the median.
            for (int i = 0; i < 6; ++i) {
                QElapsedTimer t;
                t.start();
                vendas::SelecOrdem& d = vendas::SelecOrdem::Unica(*janela);
                d.Ativando();
                d.show();
                // Handling the pending events inside the timing makes the figure include the
                // painting that show() only queues. The same call after hide() comes once the time
                // has been taken, so the closing does not count.
                QCoreApplication::processEvents();
                aberturas.push_back(Ms(t));
                d.hide();
                QCoreApplication::processEvents();
            }
            Mostra({.nome = tipo == 1 ? QStringLiteral("orders dialog opened, fabrication orders (first)")
                                      : QStringLiteral("orders dialog opened, delivery orders (first)"),
                    .valor = aberturas.front(),
                    .alvo = 100});
            // Takes the first opening out, so that the median covers only the five that follow it.
            aberturas.erase(aberturas.begin());
            Mostra({.nome = tipo == 1 ? QStringLiteral("orders dialog opened again, fabrication orders (median of 5)")
                                      : QStringLiteral("orders dialog opened again, delivery orders (median of 5)"),
                    .valor = Mediana(aberturas),
                    .alvo = 100});
            std::printf("  rows listed: %d\n", vendas::SelecOrdem::Unica(*janela).ListaEscolha()->ListCount());
        }

        // The choice grids filled for orders with nothing on fabrication orders yet.
        std::vector<qint64> livres;
        // The search goes on from the order left by the dialog stage. The predicate collects as it
        // goes and accepts only at the sixth match, so the returned code is not needed: livres
        // holds the result, newest order first.
        VoltaAte(*janela, 400, [&](qint64 c) {
            if (vendas::OrdensFabricacaoDaVenda(banco, c).isEmpty() && vendas::PodeFabricar(banco, c) &&
                vendas::PodeEntregar(banco, c))
                livres.push_back(c);
            return livres.size() >= 6;
        });
        if (livres.size() < 6)
            throw comum::ErroBanco(3000, QStringLiteral("too few recent orders with nothing planned"));
        // Both grids are filled for the order on which the search stopped, the sixth and earliest
        // in livres. Filling does not issue anything, so the five repetitions meet the same order.
        Mostra({.nome = "fabrication choice grid filled (median of 5)",
                .valor = Mede(5, [&] { vendas::SelecFabricar::Unica(*janela).PreenchendoFabricar(); }),
                .alvo = 100});
        Mostra({.nome = "delivery choice grid filled (median of 5)",
                .valor = Mede(5, [&] { vendas::SelecEntregas::Unica(*janela).PreenchendoEntregas(); }),
                .alvo = 100});

        // Fabrication orders issued from the whole choice, each on its own order, the document
        // generated: numbered, stored with its stock taken, every page laid out.
        {
            std::vector<double> emissoes;
            int paginas = 0;
            // The window stands on the earliest order found: the others come after it.
            std::reverse(livres.begin(), livres.end());
            // Each round takes another order, because issuing uses up the state being measured:
            // afterwards the order has a fabrication order and its choice is no longer the whole
            // one. Five of the six are used, and the newest stays untouched.
            for (size_t i = 0; i < livres.size() && i < 5; ++i) {
                // Steps forward to the next order collected; the first round needs no step. The
                // record count ends the loop at the last record should the code not turn up.
                while (janela->CodigoAtual != livres[i] && janela->RegistroAtual < janela->TotalRegistros)
                    janela->Movimento_Click(4);
                vendas::SelecFabricar& escolha = vendas::SelecFabricar::Unica(*janela);
                // Filling the grid, marking its rows and reading the customer's name are done
                // before the clock starts, so the figure holds only the issue and the document.
                escolha.PreenchendoFabricar();
                escolha.MarcandoTodos();
                const QList<vendas::LinhaFabricar> linhas = escolha.Escolha();
                const QString cliente =
                    banco
                        .valor("SELECT c.Nome FROM Venda v INNER JOIN Clientes c ON c.Codigo = v.CodigoCliente "
                               "WHERE v.Codigo = ?",
                               {janela->CodigoAtual})
                        .toString();
                QElapsedTimer t;
                t.start();
                vendas::RelOrdemFabrica rel(banco, janela->CaminhoLogo, janela->CodigoAtual, cliente, linhas);
                // gera() both issues the order and lays out its pages, which is why the number is
                // checked only after it.
                paginas = rel.gera().paginas();
                emissoes.push_back(Ms(t));
                // An empty number means that no order was stored. The benchmark stops there, since
                // the time would be that of a document without its issue.
                if (rel.emitida().Numero.isEmpty())
                    throw comum::ErroBanco(3000, QStringLiteral("the fabrication order was not issued"));
                // Closed after the time was taken and before the next round builds its own report.
                rel.fecha();
            }
            Mostra({.nome = "fabrication order issued from the whole choice, its document generated (median of 5)",
                    .valor = Mediana(emissoes),
                    .alvo = 300});
            std::printf("  last order: %s, %d page(s)\n",
                        qPrintable(banco.valor("SELECT UltimaOrdemFabricacao FROM DadosEmpresa").toString()), paginas);
        }

        // The stand-alone orders window: loaded on its first order, moves, a 20-item order saved.
        {
            std::vector<double> cargas;
            std::unique_ptr<vendas::OFAvulsa> avulsa;
            for (int i = 0; i < 3; ++i) {
                // The previous window is destroyed before the clock starts, so its teardown is not
                // counted and two such windows do not exist at once. The last one loaded stays for
                // the moves below.
                avulsa.reset();
                QElapsedTimer t;
                t.start();
                avulsa = std::make_unique<vendas::OFAvulsa>(*janela);
                avulsa->Carrega();
                cargas.push_back(Ms(t));
            }
            Mostra({.nome = "stand-alone orders window loaded, first order shown (median of 3)",
                    .valor = Mediana(cargas),
                    .alvo = 500});
            std::printf("  open stand-alone orders: %d, items shown: %d\n", avulsa->TotalRegistros,
                        avulsa->ListaProd()->ListCount());
            avulsa->Movimento_Click(3);
            // Moves away from the end of the list, so that the pairs timed below have a neighbour
            // to go to.
            for (int i = 0; i < 3; ++i)
                avulsa->Movimento_Click(1);
            std::vector<double> passos;
            for (int i = 0; i < 20; ++i)
                for (int k : {2, 1}) {
                    QElapsedTimer t;
                    t.start();
                    avulsa->Movimento_Click(k);
                    passos.push_back(Ms(t));
                }
            Mostra({.nome = "stand-alone order: next/previous (median of 40)", .valor = Mediana(passos), .alvo = 10});

            // "&Estoque Mínimo": a new order proposed from the products below their minimum, listed,
            // then cancelled.
            Mostra({.nome = "minimum-stock proposal over the catalog listed in the window (median of 3)",
                    .valor = Mede(3,
                                  [&] {
                                      avulsa->EstoqueMinimo();
                                      // Cancelling belongs to the measured run: it drops the
                                      // proposal, so that the next repetition starts again from a
                                      // window without a pending order.
                                      avulsa->GravandoOrdem(1);
                                  }),
                    .alvo = 300});
            // The window is closed before the orders are saved straight through
            // GravandoOrdemAvulsa, which needs only the connection.
            avulsa.reset();

            const vendas::ItensAvulsos itens = ItensDaOrdem(banco, pesados, 20);
            std::vector<qint64> novas;
            Mostra({.nome = "new stand-alone order of 20 items saved, with its stock reserved (median of 5)",
                    .valor = Mede(5,
                                  [&] {
                                      // Number 0 asks for a new order, and the empty last list
                                      // says there are no earlier items to release. The number
                                      // given to each order is kept for the alteration below.
                                      novas.push_back(
                                          vendas::GravandoOrdemAvulsa(banco, 0, QDate(2009, 9, 1), itens, {}).NumOrdem);
                                  }),
                    .alvo = 200});
            vendas::ItensAvulsos alteradas = itens;
            // Starts at 1 to pass over the filler entry. Each quantity goes from 12 to 13, so the
            // alteration releases 12 and reserves 13 of each item.
            for (int i = 1; i < alteradas.size(); ++i)
                alteradas[i].Quantidade += 1;
            // Each run alters a different one of the orders just saved, because `itens` describes
            // only their first state: altering one twice would release 12 where 13 are reserved.
            // The repeat count must match that of the saving above, or k would run past the end of
            // novas.
            size_t k = 0;
            Mostra(
                {.nome = "stand-alone order of 20 items altered: released and reserved again (median of 5)",
                 .valor = Mede(
                     5, [&] { vendas::GravandoOrdemAvulsa(banco, novas[k++], QDate(2009, 9, 1), alteradas, itens); }),
                 .alvo = 200});
        }

        // The minimum-stock proposal over the whole catalog.
        {
            // Kept outside the lambda so that the last proposal can be counted after the timing.
            vendas::ItensAvulsos proposta;
            Mostra({.nome = "minimum-stock proposal over the catalog, read (median of 5)",
                    .valor = Mede(5, [&] { proposta = vendas::PropostaEstoqueMinimo(banco); }),
                    .alvo = 300});
            // The proposal also carries the filler at index 0, hence the 1 taken off: a list of 31
            // entries means 30 products.
            std::printf("  products below their minimum: %d of %d\n", int(proposta.size()) - 1,
                        banco.valor("SELECT COUNT(*) FROM Produtos").toInt());
        }

        // The stock windows: the grid, the busiest product's reserved list, the printed list.
        {
            std::vector<double> cargas;
            // Lives beyond the loop because the printed document at the end is made from the grid
            // of the last window loaded.
            std::unique_ptr<vendas::EstoqProd> estoque;
            for (int i = 0; i < 3; ++i) {
                estoque.reset();
                QElapsedTimer t;
                t.start();
                estoque = std::make_unique<vendas::EstoqProd>(banco);
                cargas.push_back(Ms(t));
            }
            Mostra({.nome = "stock window loaded with its grid (median of 3)", .valor = Mediana(cargas), .alvo = 500});
            std::printf("  grid rows: %d\n", estoque->Tabela()->MaxRows());

            // The busiest product is the one on the most sale rows, not the one with the largest
            // quantity sold. Its long list makes the heaviest case for the reserved window.
            QSqlQuery q = banco.consulta("SELECT vp.CodigoProduto, p.NomeProduto FROM VendaProdutos vp "
                                         "INNER JOIN Venda v ON v.Codigo = vp.Codigo "
                                         "INNER JOIN Produtos p ON p.CodigoProduto = vp.CodigoProduto "
                                         "WHERE v.Venda <> 0 AND vp.Produto <> 0 "
                                         "GROUP BY vp.CodigoProduto ORDER BY COUNT(*) DESC LIMIT 1");
            q.next();
            const qint64 maisVendido = q.value(0).toLongLong();
            const QString nome = q.value(1).toString();
            q.finish();
            int linhas = 0;
            Mostra({.nome = "the busiest product's reserved list, window loaded (median of 3)",
                    .valor = Mede(3,
                                  [&] {
                                      // Reading the list is timed together with building the
                                      // window. The window is not shown, so no painting enters the
                                      // figure.
                                      const QList<vendas::LinhaReservada> l =
                                          vendas::ListaReservados(banco, maisVendido);
                                      vendas::EstoqRese janelaReservados(l, nome);
                                      linhas = janelaReservados.Tabela()->MaxRows();
                                  }),
                    .alvo = 300});
            std::printf("  reserved lines: %d\n", linhas);

            int paginas = 0;
            Mostra({.nome = "the stock list's printed document (median of 3)",
                    .valor = Mede(3,
                                  [&] {
                                      // Lays the grid out as a document and counts its pages;
                                      // nothing is sent to a printer.
                                      paginas = comum::DocumentoDaGrade(
                                                    *estoque->Tabela(),
                                                    vendas::ImpressaoEstoque(QStringLiteral("Estoque de Produtos"),
                                                                             QStringLiteral("Estoque de Produtos")))
                                                    .paginas();
                                  }),
                    .alvo = 3000});
            std::printf("  pages: %d\n", paginas);
        }
        // On the normal path the sales window goes here, with the connection still open. If an
        // exception leaves the block, the unique_ptr destroys it during unwinding, before the
        // handler prints.
        janela.reset();
    } catch (const comum::ErroBanco& e) {
        // Figures already printed stay valid as output; the exit code 1 tells a calling script
        // that the run did not reach its end.
        std::fprintf(stderr, "bench_ordens: %s\n", e.what());
        return 1;
    } catch (const produtos::ErroComposicao& e) {
        // Expanding a composition can fail with an error type of its own, which gets the same
        // message form and exit code.
        std::fprintf(stderr, "bench_ordens: %s\n", e.what());
        return 1;
    }
    return 0;
}
