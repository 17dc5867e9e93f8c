// The seven price fields kept in one chain while they are edited, and the cost of the product on
// screen from its composition and its concrete share.
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "core/Precos.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoNumero.h"
#include "ui/Catalogo.h"
#include "ui/ListaLinhas.h"
#include "ui/Produtela.h"
#include <QApplication>
#include <algorithm>
#include <cmath>

namespace produtos {

namespace {

ValoresPreco ValoresDaTela(const Produtela& janela) {
    ValoresPreco v{};
    for (int i = 0; i < 7; ++i)
        v[size_t(i)] = janela.TextoC(i)->Valor();
    return v;
}

// Equal but for the rounding of the chain's divisions.
bool MesmoValor(double a, double b) {
    return std::abs(a - b) <= 1e-9 * std::max({1.0, std::abs(a), std::abs(b)});
}

} // namespace

// Writes one field as the program does; false when the field refuses the value.
bool Catalogo::defineTextoC(int indice, double valor) {
    comum::CampoNumero* campo = janela_.TextoC(indice);
    if (campo->EhNumero() && campo->Valor() == valor) return true;
    return campo->DefineValor(valor);
}

// A value set by the program (line rates, the cost): the chain runs from it as for a change.
void Catalogo::mudaPreco(int indice, double valor) {
    recalculando_ = true;
    const bool ok = defineTextoC(indice, valor);
    recalculando_ = false;
    if (!ok) {
        recusaFaixa();
        return;
    }
    TextoC_Mudou(indice);
}

void Catalogo::recusaFaixa() {
    AvisaValorMuitoAlto();
    ValoresAntigos();
}

void Catalogo::TextoC_Mudou(int) {
    if (janela_.RestaurandoPrecos || recalculando_) return;
    const Recalculo r = RecalculaPrecos(ValoresDaTela(janela_), CampoPrecoFocado, janela_.PrecosAnteriores);
    janela_.PrecosAnteriores = r.anteriores;
    if (r.extrapolou) {
        recusaFaixa();
        return;
    }
    // The chain's own assignments are changes too; running again would give the same values.
    // The field being typed keeps the user's text when the chain gives its value back: rewriting
    // it with the last bits of the division (143 as 142,99999999999997) would spoil the typing.
    recalculando_ = true;
    bool ok = true;
    for (int i = 0; i < 7; ++i) {
        const double valor = r.valores[size_t(i)];
        if (i == CampoPrecoFocado && MesmoValor(janela_.TextoC(i)->Valor(), valor)) continue;
        ok = defineTextoC(i, valor) && ok;
    }
    recalculando_ = false;
    if (!ok) recusaFaixa();
}

void Catalogo::ValoresAntigos() {
    janela_.RestaurandoPrecos = true;
    const ValoresPreco v = CadeiaPrecos(janela_.PrecosAnteriores);
    for (int i = 0; i < 7; ++i)
        defineTextoC(i, v[size_t(i)]);
    janela_.RestaurandoPrecos = false;
}

void Catalogo::CentroDeCustos() {
    std::vector<ComponenteCusto> componentes;
    comum::ListaLinhas* lista = janela_.Lista();
    for (int i = 0; i < lista->ListCount(); ++i) {
        ComponenteCusto c;
        c.quantidade = comum::NumeroBR(lista->ColList(1, i).trimmed());
        c.codigo = lista->ColList(3, i).trimmed().toLongLong();
        componentes.push_back(c);
    }
    const QString volumeTexto = janela_.Text(4)->Texto().trimmed();
    const double volume = volumeTexto.isEmpty() ? 0.0 : comum::NumeroBR(volumeTexto);
    CustoProduto custo;
    try {
        custo = produtos::CentroDeCustos(janela_.banco(), janela_.Comb(5)->Texto(), volume, componentes,
                                         ValoresDaTela(janela_));
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Centro de Custos"), e.descricao(), e.numero());
        return;
    }
    QApplication::processEvents();
    recalculando_ = true;
    bool ok = true;
    for (int i : {0, 2, 4, 6})
        ok = defineTextoC(i, custo.precos[size_t(i)]) && ok;
    recalculando_ = false;
    if (!ok) {
        recusaFaixa();
    } else if (DentroDosLimites(ValoresDaTela(janela_))) {
        janela_.PrecosAnteriores = ValoresDaTela(janela_);
    }
    janela_.Text(7)->DefineTexto(comum::Format(custo.peso, QStringLiteral("0.0000")));
}

} // namespace produtos
