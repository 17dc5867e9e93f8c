/*
 * Keeps the texts of each person kind in one constant table, which the other functions reach
 * through Tipo.
 */
#include "Tipos.h"
#include <array>

namespace pessoas {

const DadosTipo& Tipo(int tipo) {
    // The position in the array is the lookup index, so the rows must stay in kind order.
    static const std::array<DadosTipo, TiposDePessoa> tipos{{
        {0, QStringLiteral("ID_Cliente"), QStringLiteral("Clientes")},
        {1, QStringLiteral("ID_Fornecedor"), QStringLiteral("Fornecedores")},
        {2, QStringLiteral("ID_Vendedor"), QStringLiteral("Vendedores")},
        {3, QStringLiteral("ID_Comprador"), QStringLiteral("Compradores")},
    }};
    // The range test precedes the cast, which would turn -1 into a huge index.
    return tipos[size_t(tipo >= 0 && tipo < TiposDePessoa ? tipo : 0)];
}

int ProximoTipo(int tipo) {
    return (tipo + 1) % TiposDePessoa;
}

QString DicaImagem(int tipo) {
    return QStringLiteral("Se clicar este botão você mudará para ") + Tipo(ProximoTipo(tipo)).titulo();
}

} // namespace pessoas
