#pragma once
// The proportion texts of a dosed mix and the price of one cubic metre of it.
#include <QString>
#include <array>
#include <optional>

namespace comum {
class BancoDados;
}

namespace tracos {

struct Trabalho;

// PropMassa, PropVolume and RelAgregCimento with "0.00" terms; a text whose condition fails (no
// cement) keeps its value.
void MontandoProporcoes(Trabalho& t);

// What the pricing reads of the editor.
struct CamposPreco {
    QString Cimento, Pedra1, Pedra2, Aditivo1, Aditivo2; // product names
    std::array<QString, 7> Massas;                       // six masses and the moisture percent
    QString Perdas;                                      // losses percent; empty reads 0
};

// Cost of one cubic metre with losses; sets PrecoCustoSemPerda (and the masses and moisture read).
// None when the pricing fails: a priced cement without weight, a priced sand or gravel whose unit
// has no factor. Products are found by exact name, the name bound as a value.
std::optional<double> CalculandoPrecos(comum::BancoDados& banco, Trabalho& t, const CamposPreco& campos);

} // namespace tracos
