/*
 * Holds the process's single table of service pointers, all null until instalaServicos copies one
 * in.
 */
#include "Servicos.h"

namespace comum {

namespace {
Servicos instalados;
}

Servicos& servicos() { return instalados; }
void instalaServicos(const Servicos& s) { instalados = s; }

} // namespace comum
