#pragma once
// The defaults of a new mix (the one row of `Massas`) and the slump limits of the consistency
// classes (the one row of `Consistencias`), as the two defaults dialogs show and save them.
#include <QString>
#include <array>
#include <optional>

namespace comum {
class BancoDados;
}

namespace tracos {

// The nine entries of the defaults dialog in their order: six masses, sand moisture, labour,
// losses. The first seven columns are texts kept as typed; labour and losses are numbers.
inline constexpr std::array<const char*, 9> ColunasMassas{"MassaCimentoEsp", "MassaCimentoApa", "MassaMiudoEsp",
                                                          "MassaMiudoApa",   "MassaGraudoEsp",  "MassaGraudoApa",
                                                          "UmidadeMiudo",    "MaodeObra",       "Perda"};
inline constexpr int TamanhoEntradaMassas = 6;
// What "&Padrão" writes into the nine entries (the masses with a point, as stored mixes hold them).
inline constexpr std::array<const char*, 9> PadraoMassas{"3.10", "1.43", "2.61", "1.20", "2.72",
                                                         "1.38", "6",    "20",   "5"};
inline constexpr int PadraoTipoDosagem = 2;
inline constexpr int PadraoFormaDaBrita = 1;
// The cement classes offered, in order.
inline constexpr std::array<const char*, 4> ClassesCimento{"25", "32", "40", "ARI"};

struct Massas {
    // Entries 0 to 8 as texts: the numbers of labour and losses shown in pt-BR ("20", "2,5");
    // a Null column reads as an empty text.
    std::array<QString, 9> Entradas;
    int TipoDosagem = 0; // -1 when Null
    int FormaDaBrita = 0;
    int UsoConcreto = 0;
    QString Classe;
};

// The number a labour or losses entry holds (pt-BR: "2,5", "20", "-1"); none for an empty text
// or one that is no number.
std::optional<double> NumeroDaEntrada(const QString& texto);

// The first row; no row at all reads as empty texts and -1 indices. Throw comum::ErroBanco.
Massas LendoMassas(comum::BancoDados& banco);

// Which entry cannot be saved: 7 or 8 when labour or losses is no number, otherwise -1.
int EntradaInvalidaMassas(const Massas& valores);

// The texts of entries 0 to 6 fit their columns; a pasted text may not.
inline constexpr int TamanhoColunaMassas = 8;
// The first of entries 0 to 6 whose text is longer than its column, otherwise -1.
int EntradaLongaMassas(const Massas& valores);

// Writes the whole row in one transaction (a new row when the table has none). An index of -1
// leaves its column as it is. Labour and losses must pass EntradaInvalidaMassas first.
// Throw comum::ErroBanco (e.g. 3163 for a text longer than its column) and write nothing.
void GravandoMassas(comum::BancoDados& banco, const Massas& valores);

// `Abate1` to `Abate4`; a Null limit reads as an empty text.
using Consistencias = std::array<QString, 4>;
inline constexpr int TamanhoEntradaConsistencias = 5;
inline constexpr std::array<const char*, 4> PadraoConsistencias{"150", "90", "50", "20"};

Consistencias LendoConsistencias(comum::BancoDados& banco);

// The limits must strictly decrease, each read as the leading number of its text (empty: 0).
// Returns the upper entry of the first pair out of order (0, 1 or 2), or -1 when they are in order.
int LimiteForaDeOrdem(const Consistencias& limites);

// Writes the four limits in one transaction (a new row when the table has none).
// Throw comum::ErroBanco and write nothing.
void GravandoConsistencias(comum::BancoDados& banco, const Consistencias& limites);

} // namespace tracos
