#pragma once
// The report launcher: each program hands its numbered list of designs to ImprimeRelatorio.
#include <functional>
#include <memory>

namespace comum {

class Relatorio;

// A new design for a number of the program's list; nullptr for a number outside it.
using ListaRelatorios = std::function<std::unique_ptr<Relatorio>(int Numero)>;

// Makes a new design and a new preview window for it, shows the window modally and returns when
// the user closes it; window and design are released then. A number outside the list shows nothing.
void ImprimeRelatorio(int Numero, const ListaRelatorios& lista);

} // namespace comum
