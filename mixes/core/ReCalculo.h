#pragma once
// The recalculation of the mix on screen: from what the user typed for one batch to the whole mix,
// and the texts the editor writes back into its fields (with Calculando set while it writes).
#include <QString>
#include <array>
#include <optional>

namespace comum {
class BancoDados;
}

namespace tracos {

struct Trabalho;

// What the recalculation reads of the editor.
struct CamposTraco {
    bool EmInclusao = false;
    bool EmAlteracao = false;
    int OpcaoForma = 0;             // measurement option set, 0..2; -1 none
    int OpcaoTextura = 1;           // shape option set, 0..2; -1 none
    std::array<QString, 10> TextoT; // per-batch grid as shown (rows 3 and 4 decide Dmax)
    QString Cimento;                // Combo(2)
    QString Pedra1, Pedra2;         // Combo(3), Combo(4)
    QString Aditivo1, Aditivo2;     // Combo(5), Combo(6)
    QString Abatimento;             // Combo(7), mm
    QString Reducao;                // Combo(8), percent
    QString Classe;                 // ClasseCimento
    std::array<QString, 7> Massas;  // Texto(0..6): the six masses and the moisture percent
    QString Perdas;                 // Custo(1), percent
};

// What the editor shows after it.
struct TelaTraco {
    bool Calculou = false;           // false: not inserting nor altering, nothing to write
    std::array<QString, 10> TextoM;  // per-m3 grid, every row
    std::array<QString, 10> TextoT;  // per-batch grid
    std::array<bool, 10> EscreveT{}; // false for the row the user is typing in
    std::array<QString, 6> TextoI;   // information fields
    double Custo0 = 0;               // cost of a cubic metre without losses
    std::optional<double> Custo2;    // with losses; empty when the pricing failed
};

// Steps 1 to 20 of the recalculation. A step whose result is not a finite number (a zero mass,
// no cement, a negative slump) is abandoned with its targets as they were and the next one runs;
// Calculando and LinhaEditada are always back to false and 100 at the end. While neither
// inserting nor altering nothing runs: Calculando is left as it was, LinhaEditada becomes 100.
TelaTraco ReCalculo(comum::BancoDados& banco, Trabalho& t, const CamposTraco& campos);

// The mass arithmetic on the working values alone, shared with the wizard and the stored-mix
// loader. Each returns false, with the working values untouched, when a result is not finite.
bool CalculandoPorMassa(Trabalho& t);  // per-batch kilograms given
bool CalculandoPorVolume(Trabalho& t); // per-batch litres given
bool CalculandoAmbas(Trabalho& t);     // litre sums and admixtures per m3
bool CalculandoMaoDeObra(Trabalho& t); // labour, from the batch when LinhaEditada is 9

// A double as the runtime writes it: up to 15 significant digits, decimal comma ("320,995").
QString TextoDouble(double valor);
// A grid value: "0.0" with a decimal comma, 0 as an empty field.
QString TextoGrade(double valor);

} // namespace tracos
