/*
 * Keeps the chosen rows that have a quantity in the inherited linhas_, then issues the order from
 * them while the report starts, so the number exists before it is shown.
 */
#include "RelOrdemEntrega.h"
#include "core/Servicos.h"
#include "core/VB.h"

namespace vendas {

RelOrdemEntrega::RelOrdemEntrega(comum::BancoDados& banco, const QString& caminhoLogo, qint64 CodigoVenda,
                                 const QString& NomeCliente, const QList<LinhaEntregar>& linhas, AoEmitirOrdem aoEmitir)
    : FormularioEntrega(caminhoLogo), banco_(banco),
      codigoVenda_(CodigoVenda), nomeCliente_(NomeCliente), aoEmitir_(std::move(aoEmitir)) {
    // Only the rows with a quantity are printed; the issue writes only those too.
    for (const LinhaEntregar& l : linhas)
        if (!l.Entregar.trimmed().isEmpty()) linhas_ << l;
}

void RelOrdemEntrega::ReportStart() {
    FormularioEntrega::ReportStart();
    MostraCliente(nomeCliente_);
    MostraDataOrdem(comum::Hoje());
    MostraVenda(LeCabecalhoVenda(banco_, codigoVenda_));
    // A filled Numero marks the order as issued: a second run skips both the issue and the
    // callback and shows the same number.
    if (emitida_.Numero.isEmpty()) {
        emitida_ = EmitindoOrdemEntrega(banco_, codigoVenda_, linhas_);
        if (aoEmitir_) aoEmitir_(emitida_);
    }
    MostraNumeroOrdem(emitida_.Numero);
}

} // namespace vendas
