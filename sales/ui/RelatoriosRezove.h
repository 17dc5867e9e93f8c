#pragma once
// The sales program's report launcher: its designs by number, shown in the common preview.
#include "core/EmissaoOrdem.h"
#include "ui/ImprimeRelatorio.h"
#include <QDate>
#include <QString>
#include <functional>

namespace comum {
class BancoDados;
}

namespace vendas {

class VendForm;

// What report 5 prints: the stand-alone order on show in its window.
using FonteOFestoque = std::function<OrdemAvulsaImpressa()>;

// The program's designs, on the open database with the company logo: 6 RelVendaProduto for the
// period last confirmed in the period picker; nullptr for any other number, or for 6 when that
// period is no pair of dates.
comum::ListaRelatorios RelatoriosRezove(comum::BancoDados& banco, const QString& caminhoLogo);

// The whole list for the sale shown in the sales window (janela.CodigoAtual):
//   1 RelOrdemFabrica: issues a fabrication order from SelecFabricar's choice; its NumOrdem becomes
//     janela.NumOrdemEscolhida once it is stored
//   2 RelOFexistente: janela.NumeroOrdem with the lines of janela.NumOrdemEscolhida, dated as the
//     selected row of the orders dialog lists it
//   3 RelOrdemEntrega: issues a delivery order from SelecEntregas' choice
//   4 RelOEexistente: janela.NumeroOrdem
//   5 RelOFestoque: the order `avulsa` gives (nullptr without it)
//   6 as above
comum::ListaRelatorios RelatoriosRezove(VendForm& janela, const FonteOFestoque& avulsa = {});

// The customer name the order forms print: the customer box while it shows, else its read-only twin.
QString NomeClienteDaVenda(const VendForm& janela);

// A new instance of design Numero in a new preview window shown modally; both are released when
// the preview closes. A design that cannot be made is reported, never raised.
void ImprimeRelatorio(VendForm& janela, int Numero, const FonteOFestoque& avulsa = {});
// The same with another list of designs (tests).
void ImprimeRelatorio(int Numero, const comum::ListaRelatorios& lista);

} // namespace vendas
