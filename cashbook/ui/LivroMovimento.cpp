// The cash book's day and filter rows, the day counter, the views, the search result and the
// filtered browse.
#include "Livro.h"

namespace caixa {

void Livro::montaMovimento() {}
void Livro::NumerandoDiario() {}
void Livro::PosicionandoMovimento(QWidget*, bool) {}
void Livro::MoveFiltroVer(QWidget*, bool) {}
void Livro::Movimento_Click(int) {}
void Livro::MoveFiltro_Click(int) {}
void Livro::SaiDoFiltro() {}
void Livro::ResultadoFiltro() {}
void Livro::Clicando(int) {}

} // namespace caixa
