#include "OrdemAvulsa.h"

namespace vendas {

QList<OrdemAvulsa> OrdensAvulsasAbertas(comum::BancoDados&) {
    return {};
}

ItensAvulsos LeItensAvulsos(comum::BancoDados&, qint64, AvisosReserva&) {
    return ItensAvulsos(1);
}

bool TemProducao(comum::BancoDados&, const QString&) {
    return false;
}

bool ItensMudaram(const ItensAvulsos& itens, const ItensAvulsos& guardados) {
    return itens != guardados;
}

GravacaoAvulsa GravandoOrdemAvulsa(comum::BancoDados&, qint64, const QDate&, const ItensAvulsos&,
                                   const ItensAvulsos&) {
    return {};
}

GravacaoAvulsa ExcluindoOrdemAvulsa(comum::BancoDados&, qint64) {
    return {};
}

ItensAvulsos PropostaEstoqueMinimo(comum::BancoDados&) {
    return ItensAvulsos(1);
}

} // namespace vendas
