#pragma once
// The cash book's search (dialog ProcLivro): the entries of Ordalim in the list's view, by
// "Data", "Valor", "Categoria" and "Histórico", the marks in Ordalim.Marca.
//
//   comum::DefinicaoProcura def = caixa::DefinicaoProcuraLivro(Visao::Entradas); // or "ID_Entradas"
//   comum::PreparaProcura(banco, def);
//   int TotalFiltro = comum::MontandoFiltro(banco, def, criterios);
#include "LivroCaixa.h"
#include "core/Procura.h"
#include <QString>

namespace caixa {

// The fields in the order the dialog lists them.
enum CampoLivro { CampoData, CampoValor, CampoCategoria, CampoHistorico };

// The view's restriction: "ID_Entradas" only receipts, "ID_Saidas" only payments, any other key
// every entry. The count after OK covers every entry marked, whatever the view.
//
// "Valor" reads its value as a pt-BR amount ("1.234,56") and compares it exactly with the stored
// amount; "Categoria" is met when the entry's account (level 2) or its group (level 1) meets the
// criterion, so a group's name finds the entries of all its accounts. An account whose group is
// gone is still found by its own name. The dialog's field and operator boxes start empty.
comum::DefinicaoProcura DefinicaoProcuraLivro(Visao visao);
comum::DefinicaoProcura DefinicaoProcuraLivro(const QString& visao);

} // namespace caixa
