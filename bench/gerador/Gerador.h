#pragma once
// A busy factory's database for the benchmarks: the blank database of the schema code filled
// with years of people, products, mixes, sales, purchases, cash-book entries and bank movements.
#include <QString>
#include <memory>

namespace bench {

struct ContagemGerada {
    int clientes = 20000;
    int produtos = 3000;            // a fifth inputs, the rest composites (see below)
    int tracos = 200;               // mix names, each with one to five variants, the last in use
    int vendas = 100000;            // each with 5 items and 3 instalments
    int compras = 50000;            // each with 3 items and 2 instalments
    int caixa = 300000;             // Ordalim entries
    int movimentos = 100000;        // BancosControle rows, spread evenly over five accounts (see below)
    int ordensFabrica = 50000;      // fabrication orders of orders, one VendaFabricar row per item
    int linhasEntrega = 60000;      // VendaEntregas rows, in delivery orders of one to five items
    int ordensAvulsas = 2000;       // open stand-alone fabrication orders, one to twenty items each
    int relatoriosProducao = 40000; // production reports of three lines each (see below)
    int itensAvulsos = 2000;        // chart items tied to no product (see below)
    int ferramentas = 5000;         // warehouse tools (see below)
    int funcionariosAlmox = 300;    // employees who borrow them
    int emprestimos = 20000;        // lendings, emprestimosAbertos of them open
    int emprestimosAbertos = 1000;
    int anos = 3;                   // the business's years, up to the reference day 2009-08-31
};

// The ten-years database: four times the busy one's movements (sales with their items and
// instalments, fabrication and delivery orders, production reports, purchases, cash-book and bank
// entries) over ten years; registries, catalog, open stand-alone orders and the warehouse as they are.
ContagemGerada ContagemDezAnos();
// SUITE_BENCH_DEZ_ANOS=1: this run's benchmarks work on the ten-years database.
bool RodadaDezAnos();
// The counts of this run's database: ContagemDezAnos() on a ten-years run, else the busy ones.
ContagemGerada ContagemDaRodada();
// "busy" or "ten-years", for the benchmarks' notes.
const char* NomeDaRodada();

// Every row is one the programs could have written, so that any document can be saved again:
// - prices and costs as the products program's global price update leaves them (run over the
//   generated catalog and mixes on the reference day); the mixes' cement class "25", "32", "40" or
//   "ARI", that of their cement;
// - quotes and orders as the sales save writes them: each item at its product's price without tax
//   with the product's tax, the total the items' values (vendas::ValorDoItem), the freight on top,
//   the instalments the schedule (vendas::CalculoPagto) of three thirds at 30, 60 and 90 days; only
//   orders are paid, settled (vendas::Quitado), produced and delivered; a part delivery always leaves
//   another item of the order undelivered;
// - purchases whose two instalments add up to the whole-cent total of their items at cost;
// - people of one kind never share a name (a repeat takes a number, "José Silva Lima 2");
// - bank movements under a category of their kind's family, each with a payee (the account for a
//   debit, "Conta Corrente" for a deposit or credit);
// - the stock of the open orders through the stock engine (see GeraBancoMovimentado);
// - mixes saved by the mix editor's save after its recalculation of the drawn inputs, so their
//   dosage, weights, proportions, strength and costs are what an edit with nothing typed writes.
// Left as they were: the cash book is drawn on its own (its count kept), so the paid instalments have
// no cash-book entries of their own.
//
// The catalog: the five input lines of a new database and three more, twelve product lines. Every
// composite has two to four inputs; many are also made of other composites, nested up to four
// levels, never in a cycle. About 70 % carry concrete of an in-use mix (CodigoTraco, Volume).
// Product lines that the catalog benchmarks look up by name (sizes with the default counts):
inline constexpr const char* LinhaPostes = "Postes";        // 300 composites, sold, nested up to four levels
inline constexpr const char* LinhaLajes = "Lajes";          // 500 composites, sold
inline constexpr const char* LinhaAvulsa = "Peças Avulsas"; // 300 composites nothing else names: free to delete
// The fabrication and delivery orders: numbered "F" and "E" in date order from "FAA0001" and
// "EAA0001", the company counters left on the last; those of sales older than 90 days produced and
// delivered, the rest open. Stand-alone orders (Codigo 0) are all open, dated over the last year,
// and name products of the product lines, their lines reserved as their save reserves them.
// Deliveries: items carry the delivered quantity and state (0 nothing, 1 all, 2 part) of their
// confirmed delivery rows, one total per product of a document. Purchases older than 60 days arrived
// whole (a fifth of the items in two loads); of the newer ones a third is still to come, a third came
// in part (CompraEntregas). Of the recent orders' delivery orders some are confirmed, a few for part of
// an item; the items of orders older than 90 days count as delivered whole, with delivery rows only
// for those their delivery orders name.
// The production reports: numbered "M" in date order from "MAA0001" (UltimoRelVedididu left on the
// last), three lines each, one per order and product. About nine lines in ten make the whole of an
// order's product on the newest produced orders; the rest make part of an open order's product
// (the sale item's QdeProduzida grown by it), so those orders and items stay open.
// The chart of accounts: under "Rezove Produtos" one Conta per product line with one item tied to
// each of its products, under "Fornecedores Insumos" the same for the input lines; under the other
// Grupos Contas and items tied to nothing (names repeating under different parents). Report
// definitions: "Todas as Contas" (every node "Todos"), "Vendas de Produtos" (the "Rezove Produtos"
// branch) and "Despesas de Pessoal" (that Setor).
inline constexpr const char* RelatorioTodasContas = "Todas as Contas";
// The warehouse: tools of forty kinds (names repeat, asset numbers "PT-000001" ... do not), each
// open lending on a tool of its own that names the borrower in Usuario, out since up to three weeks
// before the reference day; the returned ones back to back per tool from three weeks before it, a few
// thousand older than the 60 days the warehouse's start keeps.
// The bank register: a quarter of the movements are cheques. Debits, deposits and credits older
// than a month are reconciled; cheques older than two months are, but for one in a hundred never
// cashed; three in ten open cheques carry a pay date (post-dated). Each account's SaldoAtual,
// SaldoBanco and NumUltimoCheque agree with its movements.

// Builds the file at `arquivo` (replacing it) in one transaction; the same data on every run. The
// open orders (the sales orders of the last 90 days and the stand-alone orders) hold their stock as
// their commands left it: reserved by the save, part served from stock by a fabrication order,
// production lines and confirmed deliveries applied.
// Throws comum::ErroBanco.
void GeraBancoMovimentado(const QString& arquivo, const ContagemGerada& contagem = ContagemDaRodada());

// The run's database (the busy one, or the ten-years one on a ten-years run: every benchmark that
// copies it gets the switch) kept in the benchmarks' folder (dados/), so the benchmarks of one run
// generate it once. Generated when missing or when its tables are not those of the schema code;
// returns its path. It stays as generated: a benchmark that writes works on a copy.
// Throws comum::ErroBanco.
QString BancoMovimentadoGuardado();
// Keeps a database just generated with the run's counts (ContagemDaRodada) in place of the run's
// kept one (bench_banco times a fresh generation on every run and hands it on).
void GuardaBancoMovimentado(const QString& arquivo);
// A copy of the run's kept database at `destino`, replacing any file there: the one switch between
// the busy and the ten-years database. Throws comum::ErroBanco.
void CopiaBancoMovimentado(const QString& destino);
// The run database of a benchmark that plays the program `executavel`: a copy of the kept database
// at `arquivo`, or, when `dado`, the file the command line named (generated there when missing,
// the generation timed); opened as comum::programa().banco with `pastaDados` as the data folder.
// Throws comum::ErroBanco.
void AbreBancoDoPrograma(const QString& arquivo, bool dado, const QString& pastaDados, const QString& executavel);

// What a benchmark of a program's windows stands on: a headless application in pt-BR, every
// question answered by its default button, and a data folder of its own. Built first in main.
class AmbienteBench {
public:
    AmbienteBench(int& argc, char** argv);
    ~AmbienteBench();
    AmbienteBench(const AmbienteBench&) = delete;
    AmbienteBench& operator=(const AmbienteBench&) = delete;

    // The run database (argv[1] when given, else a copy in the own data folder), opened for the
    // program `executavel` as AbreBancoDoPrograma does. Throws comum::ErroBanco.
    void abre(const QString& executavel);
    const QString& arquivo() const { return arquivo_; }

private:
    struct Partes;
    std::unique_ptr<Partes> partes_;
    bool dado_;
    QString arquivo_;
};

} // namespace bench
