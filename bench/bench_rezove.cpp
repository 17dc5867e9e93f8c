// Sales program benchmark on a busy factory's database (20,000 people, 3,000 products, 100,000
// sales of which about 80,000 orders, each with 5 items): the sales window loaded on its first
// quote, the switch to the orders back on the last order shown, record and date moves, a
// five-criterion search over the orders with the filter bar on its first record, the efficiency
// chart's data, one year of sales per day and one year's sales-by-product report as a
// whole document.
//   bench_rezove [database file]   (a copy of the kept generated database when not given)
#include "core/BancoDados.h"
#include "core/GraficosRezove.h"
#include "core/ProcuraRezove.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include "gerador/Gerador.h"
#include "gerador/Medida.h"
#include "gerador/Previa.h"
#include "reports/RelOEexistente.h"
#include "reports/RelOFestoque.h"
#include "reports/RelOFexistente.h"
#include "reports/RelOrdemEntrega.h"
#include "reports/RelOrdemFabrica.h"
#include "reports/RelVendaProduto.h"
#include "testing/Falsos.h"
#include "ui/Abas.h"
#include "ui/BarraComandos.h"
#include "ui/VendForm.h"
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

using bench::Mede;
using bench::Mediana;
using bench::Mostra;
using bench::Ms;

// The steps share one database and, up to the search, one window, and each starts where the one
// before left off: the moves need the orders mode and the position set before the switch, and the
// search takes its values from the order the moves end on. Reordering them changes what is
// measured.
int main(int argc, char** argv) {
    bench::AmbienteBench ambiente(argc, argv); // every question answered by its default button
    try {
        ambiente.abre(QStringLiteral("Rezove"));
        // Taken only after abre, because the program's database pointer is dereferenced here.
        // Every later query and report works on this same database.
        comum::BancoDados& banco = *comum::programa().banco;
        // Venda is both the table and one of its columns; a nonzero value in the column marks an
        // order, and the remaining rows are not counted as orders.
        std::printf("  sales: %d rows, orders: %d, items: %d\n", banco.valor("SELECT COUNT(*) FROM Venda").toInt(),
                    banco.valor("SELECT COUNT(*) FROM Venda WHERE Venda <> 0").toInt(),
                    banco.valor("SELECT COUNT(*) FROM VendaProdutos").toInt());

        // The window: loaded and activated on its first quote, a fresh window each time.
        std::vector<double> cargas;
        // Declared outside the loop so that the third window stays open for the steps that follow.
        std::unique_ptr<vendas::VendForm> janela;
        for (int i = 0; i < 3; ++i) {
            // The previous window is destroyed before the clock starts, so closing it is not timed
            // and two windows never exist together.
            janela.reset();
            QElapsedTimer t;
            t.start();
            janela = std::make_unique<vendas::VendForm>();
            // A failed load leaves by the handler at the end of main, which prints the message and
            // returns 1, so no time is recorded for a window that did not open.
            if (!janela->Carrega()) throw comum::ErroBanco(3000, QStringLiteral("the sales window did not load"));
            janela->Ativando();
            cargas.push_back(Ms(t));
        }
        Mostra({.nome = "sales window loaded, first quote shown (median of 3)", .valor = Mediana(cargas), .alvo = 500});
        std::printf("  quotes: %d\n", janela->TotalRegistros);

        // Quotes to orders, back on the last order shown (a few before the list's end).
        const auto modo = [&](const char* id) { janela->Menu()->Acao(QString::fromLatin1(id))->trigger(); };
        modo("ID_Pedidos");
        // Goes to the end of the list and then three records back, so that the next-record moves
        // further down have records ahead of them. With 80,000 orders this stops on order 79,997.
        janela->Movimento_Click(5);
        for (int i = 0; i < 3; ++i)
            janela->Movimento_Click(1);
        std::vector<double> trocas;
        for (int i = 0; i < 5; ++i) {
            // The switch away to the quotes happens before the clock starts; only the way back to
            // the orders is timed.
            modo("ID_Orcamentos");
            QElapsedTimer t;
            t.start();
            modo("ID_Pedidos");
            trocas.push_back(Ms(t));
        }
        Mostra(
            {.nome = "switch to orders, on the last order shown (median of 5)", .valor = Mediana(trocas), .alvo = 150});
        std::printf("  orders: %d, shown: %d\n", janela->TotalRegistros, janela->RegistroAtual);

        // Moves among the orders: next and previous record, next and previous date.
        for (const auto& [nome, ida, volta, alvo] : {std::tuple{"next/previous record (median of 40)", 4, 1, 10.0},
                                                     std::tuple{"next/previous date (median of 40)", 3, 2, 20.0}}) {
            // A new list for each pair of commands, so record and date moves get separate medians:
            // 20 rounds of two moves give 40 times. In the record case each next is followed by a
            // previous, so the rounds alternate between two neighbouring orders.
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

        // A search over the orders with five criteria, all found from one order's own values, and the
        // filter bar put on its first record.
        const qint64 exemplo = janela->CodigoAtual;
        // Clientes is joined twice because customers and sellers are both kept in it. The inner
        // joins drop an order that lacks a customer, a seller or an item with a known product, and
        // LIMIT 1 takes a single item when there are several.
        QSqlQuery q = banco.consulta("SELECT c.Nome, v2.Nome, Produtos.NomeProduto, Venda.DataDocumento FROM Venda "
                                     "INNER JOIN Clientes c ON c.Codigo = Venda.CodigoCliente "
                                     "INNER JOIN Clientes v2 ON v2.Codigo = Venda.CodigoVendedor "
                                     "INNER JOIN VendaProdutos ON VendaProdutos.Codigo = Venda.Codigo "
                                     "INNER JOIN Produtos ON Produtos.CodigoProduto = VendaProdutos.CodigoProduto "
                                     "WHERE Venda.Codigo = ? LIMIT 1",
                                     {exemplo});
        // With no row there is nothing to search for, so the measurement is left out and the run
        // goes on.
        if (q.next()) {
            // All the values belong to the same order, so that order itself meets the first four
            // criteria, and the fifth when its total is above zero. The date is written with the
            // program's own Format, where mm after dd is the month, unlike the Qt pattern
            // dd-MM-yyyy used further down.
            const QList<comum::CriterioProcura> criterios{
                {vendas::NomeCliente, comum::Operador::Contenha, q.value(0).toString()},
                {vendas::NomeVendedor, comum::Operador::Contenha, q.value(1).toString()},
                {vendas::Produto, comum::Operador::Contenha, q.value(2).toString()},
                {vendas::DataEmissao, comum::Operador::IgualA,
                 comum::Format(comum::DataDoBanco(q.value(3)), QStringLiteral("dd-mm-yyyy"))},
                {vendas::TotalVenda, comum::Operador::MaiorQue, QStringLiteral("0")}};
            // The values have been copied into the criteria, so the statement can be closed;
            // otherwise it would stay open on the database while the search is timed.
            q.finish();
            // Built once, outside the timing; the work repeated in each run starts with
            // PreparaProcura.
            const comum::DefinicaoProcura def = vendas::DefinicaoProcuraRezove(true);
            int achados = 0;
            Mostra({.nome = "five-criterion search over the orders, filter bar on its first record (median of 3)",
                    .valor = Mede(3,
                                  [&] {
                                      // Each run takes the whole path of a user's search: prepare,
                                      // fill the filter, give the window the count, reposition it,
                                      // show the filter bar and go to its first record. The count
                                      // is kept outside the lambda, so the line printed afterwards
                                      // shows the last run's result.
                                      comum::PreparaProcura(banco, def);
                                      achados = comum::MontandoFiltro(banco, def, criterios);
                                      janela->TotalMarcados = achados;
                                      janela->PosicionandoMovimento(janela->Pasta(), false);
                                      janela->MoveFiltroVer(janela->Pasta(), true);
                                      janela->MoveFiltro_Click(0);
                                  }),
                    .alvo = 500});
            std::printf("  found: %d\n", achados);
        }
        // The window is not needed any more: charts and reports below work from the database
        // alone.
        janela.reset();

        // The last year of the generated business.
        const QDate fim = comum::DataDoBanco(banco.valor("SELECT MAX(DataDocumento) FROM Venda"));
        // The added day keeps the span to one year with both ends counted: an end of 2026-12-31
        // goes back to 2025-12-31 and then forward to 2026-01-01.
        const QDate inicio = fim.addYears(-1).addDays(1);
        // The efficiency chart is asked for the program's current day, while the period chart and
        // the yearly report follow the last sale date in the data.
        const QDate hoje = comum::Hoje();

        // Reused by both charts, so the number of entries is printed after each measurement,
        // before the next one overwrites it.
        vendas::DadosGrafico d;
        Mostra({.nome = "efficiency chart's data (median of 5)",
                .valor = Mede(5, [&] { d = vendas::GrafEficienciaRezove(banco, hoje); }),
                .alvo = 200});
        std::printf("  efficiency entries: %d\n", int(d.ItensGrafico.size()));
        Mostra({.nome = "one year of sales per day (median of 3)",
                .valor = Mede(3, [&] { d = vendas::GrafRezovePeriodo(banco, inicio, fim); }),
                .alvo = 500});
        std::printf("  days with sales: %d\n", int(d.ItensGrafico.size()));

        int paginas = 0;
        Mostra({.nome = "one year's sales-by-product report, whole document",
                .valor = Mede(1,
                              [&] {
                                  // Building, generating and closing the report are all inside the
                                  // one timed run. The page count is taken from the document
                                  // before fecha is called.
                                  vendas::RelVendaProduto rel(banco, QString(), inicio, fim);
                                  paginas = rel.gera().paginas();
                                  rel.fecha();
                              }),
                .alvo = 3000});
        std::printf("  sales-by-product report: %d pages\n", paginas);
        bench::MostraPrevia(QStringLiteral("sales-by-product report, whole history"),
                            bench::MedePrevia([&] {
                                // A factory is passed instead of a report, so the object is
                                // created by the measuring code. The fixed dates replace the
                                // one-year span used above; they need widening if the generated
                                // data ever goes outside them.
                                return std::make_unique<vendas::RelVendaProduto>(banco, QString(), QDate(2000, 1, 1),
                                                                                 QDate(2026, 12, 31));
                            }),
                            300);

        // The order forms of the sale with the most items and of the longest stored orders, as the
        // sales window's commands open them (the two issuing forms write their order on this copy).
        {
            // The count decides alone, so when several sales tie for the most items, any one of
            // them may be taken.
            const qint64 venda =
                banco.valor("SELECT Codigo FROM VendaProdutos GROUP BY Codigo ORDER BY COUNT(*) DESC LIMIT 1")
                    .toLongLong();
            // A fixed text, not the name of the sale's real customer; the forms receive it as an
            // argument.
            const QString cliente = QStringLiteral("Cliente da Bancada");
            QList<vendas::LinhaFabricar> fabricar;
            QList<vendas::LinhaEntregar> entregar;
            // The left joins keep an item whose product or unit is not found, with an empty name,
            // so the forms have as many lines as the sale has items. The rowid order keeps the
            // lines in the same sequence from run to run.
            QSqlQuery q = banco.consulta(
                QStringLiteral(
                    "SELECT i.CodigoProduto, p.NomeProduto, u.NomeUnidade FROM VendaProdutos i "
                    "LEFT JOIN Produtos p ON p.CodigoProduto = i.CodigoProduto "
                    "LEFT JOIN Unidades u ON u.CodigoUnidade = p.Unidade WHERE i.Codigo = ? ORDER BY i.rowid"),
                {venda});
            while (q.next()) {
                // The quantities are the same on every line; only the number of lines, the
                // products and the units come from the sale.
                fabricar << vendas::LinhaFabricar{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                                                  QStringLiteral("2"),     QStringLiteral("0"),   QStringLiteral("2")};
                entregar << vendas::LinhaEntregar{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                                                  QStringLiteral("1"), 1.5};
            }
            // The lambda is called at once, so its query is gone before the forms are built. The
            // three values are converted to types of their own first and therefore outlive it;
            // their order must match the names on the left.
            const auto [numOrdem, numeroFabrica, emissao] = [&] {
                QSqlQuery o = banco.consulta(QStringLiteral(
                    "SELECT o.NumOrdem, o.NumeroDocto, o.DataEmissao, o.Codigo FROM VendaOrdemFabrica o WHERE "
                    "o.NumOrdem = "
                    "(SELECT NumOrdem FROM VendaFabricar GROUP BY NumOrdem ORDER BY COUNT(*) DESC LIMIT 1)"));
                o.next();
                return std::tuple{o.value(0).toLongLong(), o.value(1).toString(), comum::DataDoBanco(o.value(2))};
            }();
            // The stored form also needs the sale its order belongs to, which is looked up by the
            // order's number.
            const qint64 vendaFabrica =
                banco.valor("SELECT Codigo FROM VendaOrdemFabrica WHERE NumOrdem = ?", {numOrdem}).toLongLong();
            // A delivery order is picked here as a group of VendaEntregas rows with the same sale
            // and document number, so both values are needed to identify it, and the largest group
            // is the longest order.
            const auto [vendaEntrega, numeroEntrega] = [&] {
                QSqlQuery o = banco.consulta(QStringLiteral("SELECT Codigo, NumeroDocto FROM VendaEntregas GROUP BY "
                                                            "Codigo, NumeroDocto ORDER BY COUNT(*) DESC LIMIT 1"));
                o.next();
                return std::pair{o.value(0).toLongLong(), o.value(1).toString()};
            }();
            // Carries the number, date and lines of the stored fabrication order found above, so
            // both forms print the same products.
            vendas::OrdemAvulsaImpressa avulsa;
            avulsa.NumeroDocumento = numeroFabrica;
            avulsa.DataEmissao = emissao.toString(QStringLiteral("dd-MM-yyyy"));
            QSqlQuery a = banco.consulta(
                QStringLiteral(
                    "SELECT p.NomeProduto, u.NomeUnidade, f.QdeFabricar, l.NomeLinha FROM VendaFabricar f "
                    "LEFT JOIN Produtos p ON p.CodigoProduto = f.CodigoProduto "
                    "LEFT JOIN Linhas l ON l.CodigoLinha = p.CodigoLinha "
                    "LEFT JOIN Unidades u ON u.CodigoUnidade = p.Unidade WHERE f.NumOrdem = ? ORDER BY f.rowid"),
                {numOrdem});
            // Each line is one text of six parts joined by tabs: product, unit, quantity, the word
            // Fabricar, product line and position. Positions count from 0, so a first line for 2
            // pieces ends with 2, Fabricar, its product line and 0. The parts are told apart only
            // by their place, so their order matters.
            int posicao = 0;
            while (a.next())
                avulsa.Linhas << QStringList{a.value(0).toString(),
                                             a.value(1).toString(),
                                             comum::TextoBR(a.value(2).toDouble()),
                                             QStringLiteral("Fabricar"),
                                             a.value(3).toString(),
                                             QString::number(posicao++)}
                                     .join(QLatin1Char('\t'));
            std::printf(
                "  order forms: sale %lld with %d items; fabrication order %s with %d lines; delivery order %s\n",
                venda, int(fabricar.size()), qPrintable(numeroFabrica), int(avulsa.Linhas.size()),
                qPrintable(numeroEntrega));
            const struct {
                const char* nome;
                // Each lambda has a type of its own and returns a different report class;
                // std::function lets them share a table and turns each result into a pointer to
                // the base class. They capture by reference, so the table must not outlive this
                // block.
                std::function<std::unique_ptr<comum::Relatorio>()> cria;
            } ordens[] = {
                {"new fabrication order of the sale with the most items",
                 [&] { return std::make_unique<vendas::RelOrdemFabrica>(banco, QString(), venda, cliente, fabricar); }},
                {"stored fabrication order with the most lines",
                 [&] {
                     // Takes the sale found from the order, not the one with the most items, so
                     // that number, date and sale all belong to the same stored order.
                     return std::make_unique<vendas::RelOFexistente>(banco, QString(), vendaFabrica, cliente,
                                                                     numeroFabrica, numOrdem, emissao);
                 }},
                {"new delivery order of the sale with the most items",
                 [&] { return std::make_unique<vendas::RelOrdemEntrega>(banco, QString(), venda, cliente, entregar); }},
                {"stored delivery order with the most lines",
                 [&] {
                     // Sale and number come from the same group of rows, and the pair selects the
                     // delivery order to show.
                     return std::make_unique<vendas::RelOEexistente>(banco, QString(), vendaEntrega, cliente,
                                                                     numeroEntrega);
                 }},
                {"stand-alone stock order of those lines",
                 [&] { return std::make_unique<vendas::RelOFestoque>(banco, QString(), avulsa); }},
            };
            // Entries run in table order, and each report is created only when its turn comes, so
            // the forms that write an order do not do so before then.
            for (const auto& r : ordens)
                bench::MostraPrevia(QStringLiteral("%1, in the preview").arg(QLatin1String(r.nome)),
                                    bench::MedePrevia(r.cria), 300);
        }
    } catch (const comum::ErroBanco& e) {
        // Figures printed before the error stay on the standard output; the message goes to the
        // error stream, so the two can be separated.
        std::fprintf(stderr, "bench_rezove: %s\n", e.what());
        return 1;
    }
    return 0;
}
