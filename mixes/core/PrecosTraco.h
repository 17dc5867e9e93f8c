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

struct CustoMetro {
    double semPerda = 0;
    double comPerda = 0;
};
// The same pricing from the input costs as stored now, for quantities per cubic metre in the
// order cement (kg), fine sand, coarse sand, gravel 1, gravel 2 (litres), additive 1, additive 2
// (their units) and labour (hours), with the loss in percent; campos.Perdas is not read. The save
// runs it inside its transaction, so the cost it writes is the one of the prices stored then.
std::optional<CustoMetro> CustoDoMetro(comum::BancoDados& banco, const CamposPreco& campos,
                                       const std::array<double, 8>& porMetro, double perda);

} // namespace tracos
