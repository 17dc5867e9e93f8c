#pragma once
// The launcher's start after the single-instance test: data folder, stored theme, archive flag,
// the window, the printer warning.
#include "Menu.h"
#include <memory>

namespace menu {

// Null when the launcher must end (no Caminho.dad).
std::unique_ptr<Menu> IniciaMenu();

} // namespace menu
