/*
 * Runs the start-up steps in order; a failure to read the data folder returns null before any
 * window exists.
 */
#include "InicioMenu.h"
#include "core/Partida.h"
#include "core/Temas.h"

namespace menu {

std::unique_ptr<Menu> IniciaMenu() {
    if (!LeCaminhoDados()) return nullptr;
    const int tema = LeTemaGuardado();
    const bool morto = LeArquivoMorto();
    auto janela = std::make_unique<Menu>(tema, morto);
    AvisaSemImpressora();
    return janela;
}

} // namespace menu
