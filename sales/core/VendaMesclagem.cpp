/*
 * Reads the delivery time as a Brazilian number, or through Val when that fails.
 */
#include "core/VendaMesclagem.h"
#include "core/VB.h"

namespace vendas {

double VendaMesclagem::DiasEntrega() const {
    bool ok = false;
    const double v = comum::NumeroBR(TempoEntrega.trimmed(), &ok);
    return ok ? v : comum::Val(TempoEntrega);
}

} // namespace vendas
