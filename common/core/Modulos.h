#pragma once
// The program switch: numbers 1 to 10 of the module menus start a sibling program by name.
#include <QString>

namespace comum {

// "Duvavoza", "Contas" ... for 1 to 10; empty for any other number.
QString ExecutavelDoModulo(int numero);
// Starts the program of that number from the running executable's folder, without arguments
// and without waiting; the number (the caller passes ModuloEscolhido) and ModuloEscolhido
// become 0 whatever it was. A program that cannot be started is reported.
void IniciaModulo(int& numero);

} // namespace comum
