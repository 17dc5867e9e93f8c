#include "ContasProducao.h"
#include "MovimentoEstoque.h"
#include "core/BancoDados.h"
#include "core/VB.h"
#include "products/core/ArvoreComposicao.h"
#include <QSqlQuery>
#include <QVariant>
#include <cmath>

namespace producao {

namespace {

ValorConta Calculado(double valor, const QString& formato) {
    return {true, valor, comum::Format(valor, formato)};
}

// A field's value as the tab shows it: the ratios divide the shown figures.
double Mostrado(const ValorConta& campo) {
    return comum::NumeroBR(campo.Texto);
}

// Recorded against predicted, in percent. The sign is taken from the shown figure, so a recorded
// consumption equal to the prediction reads 0,00 in blue whatever the last bits of the sum.
DesvioConta Desvio(double registrado, double previsto) {
    DesvioConta d;
    if (registrado == 0 || previsto == 0) return d;
    const double desvio = (registrado / previsto - 1) * 100;
    static_cast<ValorConta&>(d) = Calculado(std::abs(desvio), QStringLiteral("##,##0.00"));
    d.Maior = comum::NumeroBR(comum::Format(desvio, QStringLiteral("##,##0.00"))) > 0;
    return d;
}

ValorConta Razao(double a, double b) {
    if (a == 0 || b == 0) return {};
    return Calculado(a / b, QStringLiteral("##,##0.00"));
}

} // namespace

ContasRelatorio FazendoContas(comum::BancoDados& banco, const QList<ItemProduzido>& itens,
                              const ConsumoRegistrado& registrado) {
    SomaConsumo soma(banco);
    for (const ItemProduzido& item : itens)
        if (item.Quantidade != 0) soma.SomandoConsumo(item.CodigoProduto, item.Quantidade);

    ContasRelatorio c;
    c.CimentoPrevisto = Calculado(soma.SomaCimento, QStringLiteral("##,##0.0"));
    c.AcoPrevisto = Calculado(soma.SomaFerragem, QStringLiteral("##,##0.0"));
    c.ConcretoPrevisto = Calculado(soma.SomaVolume, QStringLiteral("##,##0.000"));
    c.DesvioCimento = Desvio(registrado.ConsumoCimento, soma.SomaCimento);
    c.DesvioAco = Desvio(registrado.ConsumoFerragem, soma.SomaFerragem);
    const double aco = Mostrado(c.AcoPrevisto);
    const double concreto = Mostrado(c.ConcretoPrevisto);
    c.ConcretoPorHomem = Razao(concreto, registrado.HomemConcreto);
    c.ArmaduraPorHomem = Razao(aco, registrado.HomemFerragem);
    c.ConcretoArmadoPorHomem = Razao(concreto, registrado.HomemConcreto + registrado.HomemFerragem);
    c.Avisos = soma.Avisos;
    return c;
}

} // namespace producao
