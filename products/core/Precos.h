#pragma once
// The price chain of products and inputs: a line's reference rates, the three line-wide rate
// pushes, the on-screen recomputation of the seven price fields and the cost of a product from
// its concrete share and its components.
#include <QString>
#include <array>
#include <vector>

namespace comum {
class BancoDados;
}

namespace produtos {

// The seven price fields in screen order: cost without loss, loss %, cost with loss, BDI %,
// sale price without tax, tax %, sale price with tax.
using ValoresPreco = std::array<double, 7>;

// Field limits: the money fields hold what a CURRENCY column holds, the rates +-9999.
inline constexpr double LimiteMoeda = 922337203685477.5807;
inline constexpr double LimiteTaxa = 9999.0;
bool EhCampoMoeda(int campo);
bool DentroDoLimite(int campo, double valor);
bool DentroDosLimites(const ValoresPreco& valores);

// "Um campo extrapolou o valor máximo permitido." CR "Os campos retornarão aos valores anteriores."
// (title "Valor do Campo muito alto", information icon), through the message service.
void AvisaValorMuitoAlto();

// The forward chain (cost with loss, sale price, sale price with tax) from the values as they are.
ValoresPreco CadeiaPrecos(ValoresPreco valores);

// The chain as a row stores it, the one rule of the update, the sheets' save and the reports:
// each price rounded to four places as the CURRENCY column keeps it (CCur, ties to
// even), and each step computed from the rounded price before it. The cost with loss is computed
// from the cost as given, so a composite's or a mix's unrounded total keeps its precision there.
// Empty rates are passed as 0 and give no increase (an empty loss too). Fields 1, 3 and 5 hold
// the rates given. Check the result with DentroDosLimites before storing it.
ValoresPreco PrecosDoProduto(double custoSemPerda, double perda, double lucro, double imposto);
// A price rounded to four places, ties to even, as the CURRENCY columns keep it.
double ArredondaPreco(double preco);

struct Recalculo {
    ValoresPreco valores{};    // what the fields show now
    ValoresPreco anteriores{}; // the saved values (PrecosAnteriores) after this run
    bool extrapolou = false;   // a value went past its limit: the caller shows AvisaValorMuitoAlto
};
// The recomputation after a change of a price field. campo: the focused field (0..6, -1 none).
// A rate derived from two prices is skipped when its divisor is zero. When any value ends up past
// its limit, the saved values come back with the forward chain run over them.
Recalculo RecalculaPrecos(const ValoresPreco& atuais, int campo, const ValoresPreco& anteriores);

struct TaxasLinha {
    double perda = 0;
    double lucro = 0; // LucroRef
    double imposto = 0;
    bool linhaInexistente = false; // a kind was given and no line of that name and kind exists
    qint64 codigoLinha = 0;        // the line found, 0 when none
};
// The reference rates of the line of that name (trimmed, letter case ignored) and kind. tipo is
// the kind box's text: blank gives zeros and no verdict; "Insumo" an input line, else a product line.
TaxasLinha AchaLucro(comum::BancoDados& banco, const QString& nomeLinha, const QString& tipo);

// One statement each over every product of the line: the rate, then the prices after it, each
// price rounded to four places (ties to even) before the next step uses it. An empty price stays
// empty. Run inside the caller's transaction when there is one.
void Atualiza_Perda(comum::BancoDados& banco, qint64 codigoLinha, double taxa);
void Atualiza_Lucro(comum::BancoDados& banco, qint64 codigoLinha, double taxa);
void Atualiza_Imposto(comum::BancoDados& banco, qint64 codigoLinha, double taxa);

struct ComponenteCusto {
    qint64 codigo = 0; // the component's CodigoProduto
    double quantidade = 0;
};
struct CustoProduto {
    ValoresPreco precos{}; // the seven fields with the new cost and its chain
    double peso = 0;       // the product's weight in kg
    int naoAchados = 0;    // components that are no longer stored ("Nao achou produto" shown each)
};
// The cost of the product on screen: volume (litres; <= 0 for none) of the in-use variant of the
// mix named nomeTraco at its cost per m3 with loss, plus each component's PrecoCustoComPerda times
// its quantity; the weight likewise. taxas: the fields as shown (only the three rates are read).
// Reads only; a component not found shows "Nao achou produto" and counts as nothing.
CustoProduto CentroDeCustos(comum::BancoDados& banco, const QString& nomeTraco, double volume,
                            const std::vector<ComponenteCusto>& componentes, const ValoresPreco& taxas);

} // namespace produtos
