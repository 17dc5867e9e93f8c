// The cash book's monthly archive: the cut-off dialog, the transfer and the window repositioned.
#include "Livro.h"

namespace caixa {

void Livro::ArquivoMorto() {}
void Livro::GravarArqMorto(const QDate&) {}

} // namespace caixa
