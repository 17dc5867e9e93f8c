#pragma once
// The payment condition of a quote or order without its widgets (CalculoFatorK): which of the
// five shares belong to a payment, how the shares are completed around the one just typed, what
// their check finds, the factor K and the condition's lines. The tab reads its fields into a
// CondicaoDigitada, calls the rule and writes the result back.
#include "core/Moeda.h"
#include "core/Parcelas.h"
#include <QList>
#include <array>
#include <optional>

namespace vendas {

// A share box: empty when blank (it counts 0 in every sum, but stays blank unless completed).
using Percentual = std::optional<double>;

// The tab as the rule reads it.
struct CondicaoDigitada {
    double Taxa = 0;                    // TaxaDoJuro, percent a month (no number: 0)
    bool Entrada = false;               // the chosen plan has a down payment (none chosen: false)
    std::array<int, 4> Dias{};          // days of instalments 1 to 4 of the chosen plan (none chosen: 0)
    std::array<Percentual, 5> Parcelas; // Parcela(1) down payment, Parcela(2..5) instalments 1 to 4
};

// CalculoFatorK's result codes besides a share's number.
inline constexpr int SomaAcimaDe100 = -1;
inline constexpr int PercentuaisCertos = 0;

struct CondicaoCalculada {
    std::array<Percentual, 5> Parcelas; // after the completion; a share without a payment is blank
    std::array<bool, 5> Habilitada{};   // the share belongs to a payment
    // SomaAcimaDe100; k (1 to 5) the first share from Primeira to Ultima of 0 or less when the sum is
    // 100; else 0 (a sum below 100 is not reported).
    int Resultado = PercentuaisCertos;
    int Primeira = 1, Ultima = 1; // the chain of shares the completion works on (1-based)
    int NumParcelas = 0;          // payments present
    // Empty when undefined (no growth factor, or every present share 0): the window keeps its
    // earlier factor, surcharge and instalments.
    std::optional<double> FatorK;
    // The condition's lines; empty when K is undefined (the window keeps its earlier ones) or there
    // is no payment (NumParcelas 0: the window has none left to rebuild from).
    std::optional<QList<ParcelaCondicao>> Linhas;
    // The plan with the shares as numbers (blank 0), as the lines and the save take it.
    CondicaoPagamento Condicao;
};

// `Indice` 0: the condition changed, every present share becomes 100 / n. -1: nothing completed.
// 1 to 5: Parcela(Indice) was typed and the others of the chain are completed around it; a
// completion that would make a share negative is not made (the sum is then above 100). A sum
// within a billionth of a percent of 100 counts as 100, so thirds written back never tip it over.
CondicaoCalculada CalculoFatorK(const CondicaoDigitada& digitada, int Indice);

// Whether five shares (blank 0) add up to 100 as the check reads them.
bool SomaCem(double soma);

// The surcharge (FatorK - 1) x the items total, in cents (half away from zero), so that a total
// made with it is whole cents and the instalments can pay it off exactly.
comum::Moeda AcrescimoDe(double FatorK, comum::Moeda somaItens);

} // namespace vendas
