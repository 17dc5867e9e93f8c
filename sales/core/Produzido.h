#pragma once
// The produced flags of a sale item and of a fabrication order: one answer for the sales save and
// the production program. Both read only what the orders planned (VendaFabricar.QdeFabricar) and
// what every production report made of it (VendaVedididu), so the same rows give the same flags
// whatever order the reports or the saves came in. A remainder is judged at six decimal places;
// making more than planned leaves nothing missing. Both run in the caller's transaction and throw
// comum::ErroBanco.
#include <QString>
#include <QtGlobal>

namespace comum {
class BancoDados;
}

namespace vendas {

// A sale item is produced when some order of its sale plans to make its product and none of those
// orders still owes any of it. Written on the sale's first item row of that product; returns it.
bool MarcandoItemProduzido(comum::BancoDados& banco, qint64 Codigo, qint64 CodigoProduto);

// An order, of a sale or stand-alone, is produced when each product it planned to make
// (QdeFabricar > 0) has been made: what is taken from free stock or never fabricated (a resold
// input) does not hold it open. Written on VendaOrdemFabrica; returns it.
bool MarcandoOrdemProduzida(comum::BancoDados& banco, qint64 NumOrdem, const QString& NumeroDocto);

} // namespace vendas
