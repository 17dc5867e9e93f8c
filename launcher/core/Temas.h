#pragma once
// The four background themes and the per-user choice of one.
#include <QString>

namespace menu {

constexpr int TotalTemas = 4;

// "Padrao_Prateado.bmp" ... for 0 to 3; empty outside.
QString NomeTema(int numero);
// Where the theme's picture is looked for (Imagens\ of the installation).
QString ArquivoTema(int numero);
// The stored choice; missing, non-numeric or out-of-range values give theme 0.
int LeTemaGuardado();
bool GuardaTema(int numero);

} // namespace menu
