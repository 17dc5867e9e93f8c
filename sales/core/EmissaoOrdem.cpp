#include "EmissaoOrdem.h"
#include "core/BancoDados.h"

namespace vendas {

CabecalhoVenda LeCabecalhoVenda(comum::BancoDados&, qint64) {
    return {};
}

OrdemEmitida EmitindoOrdemFabricacao(comum::BancoDados&, qint64, const QList<LinhaFabricar>&) {
    throw comum::ErroBanco(0, QStringLiteral("Emissão de ordem ainda não disponível"));
}

OrdemEmitida EmitindoOrdemEntrega(comum::BancoDados&, qint64, const QList<LinhaEntregar>&) {
    throw comum::ErroBanco(0, QStringLiteral("Emissão de ordem ainda não disponível"));
}

} // namespace vendas
