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

// The program's designs, on the open database with the company logo: 6 RelVendaProduto for the
// period last confirmed in the period picker; nullptr for any other number, or for 6 when that
// period is no pair of dates.
comum::ListaRelatorios RelatoriosRezove(comum::BancoDados& banco, const QString& caminhoLogo);

// What report 5 prints: the stand-alone order on show in its window.
using FonteOFestoque = std::function<OrdemAvulsaImpressa()>;

// A new instance of design Numero in a new preview window shown modally; both are released when
// the preview closes. A design that cannot be made is reported, never raised.
void ImprimeRelatorio(VendForm& janela, int Numero, const FonteOFestoque& avulsa = {});
// The same with another list of designs (tests).
void ImprimeRelatorio(int Numero, const comum::ListaRelatorios& lista);

} // namespace vendas
