// The cash book's two reports.
#include "Livro.h"

namespace caixa {

void Livro::ImprimeRelatorio(int) {}

} // namespace caixa
