#pragma once
// The payables window's search dialog ProcurarEntr: the common search dialog with the payables
// definition (core/ProcuraTesmira.h), made on first use and kept for the run, so the rows, links
// and contents of one search are there at the next.
//
//   int Encontrados = pagar::ProcurarEntr(janela, banco, TipoConta);
//   // -1 cancelled (or no view), 0 nothing found, else the marked documents of the view;
//   // then pagar::CodigosMarcados(banco, TipoConta) gives them in the view's order.
#include <QString>

class QWidget;

namespace comum {
class BancoDados;
class ProcurarFiltro;
} // namespace comum

namespace pagar {

// The one dialog of the window `janela`, made hidden on first use.
comum::ProcurarFiltro& DialogoProcurarEntr(QWidget* janela);

// Shows the dialog modally over the view TipoConta and returns Encontrados after the marking.
int ProcurarEntr(QWidget* janela, comum::BancoDados& banco, int TipoConta);

} // namespace pagar
