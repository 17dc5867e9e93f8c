/*
 * Gathers the named lists of eight program cores into one table, asking each core again on every
 * call and keeping nothing in between.
 */
#include "Listas.h"
#include "accounts/core/ListasContas.h"
#include "bank/core/ContasBanco.h"
#include "mixes/core/ListaTracos.h"
#include "people/core/Pessoa.h"
#include "production/core/ListaProducao.h"
#include "products/core/Listas.h"
#include "sales/core/ListaVendas.h"
#include "warehouse/core/Almoxarifado.h"

namespace bench {

QList<std::pair<QString, QList<comum::ListaNomeada>>> ListasDosProgramas() {
    // The pairs keep this order. A list added inside a core's function appears here by itself,
    // while a further program needs its own line.
    return {
        {QStringLiteral("Duvavoza"), pessoas::ListasPessoas()},
        {QStringLiteral("Produtos"), produtos::ListasProdutos()},
        {QStringLiteral("Deviro"), tracos::ListasTracos()},
        {QStringLiteral("Rezove"), vendas::ListasVendas()},
        {QStringLiteral("Vedididu"), producao::ListasProducao()},
        {QStringLiteral("Contas"), contas::ListasContas()},
        {QStringLiteral("Quiroza"), banco::ListasContas()},
        {QStringLiteral("Duzerarivuza"), almox::ListasAlmox()},
    };
}

} // namespace bench
