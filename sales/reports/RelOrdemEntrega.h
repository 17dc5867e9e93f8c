#pragma once
// "Ordem de Entrega": issues a new delivery order of a sale from the confirmed choice and is its
// printed form, with the total weight and the receipt block the customer signs. Once the paper
// question is answered, the run takes the next "E" number and writes one open delivery row per
// chosen item, in one transaction (EmitindoOrdemEntrega); no stock moves. A failure leaves
// nothing written, goes to the error reporter and prints nothing.
#include "MolduraOrdem.h"
#include "core/EmissaoOrdem.h"
#include <QList>
#include <QString>

namespace comum {
class BancoDados;
}

namespace vendas {

class RelOrdemEntrega : public FormularioEntrega {
public:
    // linhas: every item row of the confirmed choice (SelecEntregas::Escolha()), those without a
    // quantity included (neither written nor printed); aoEmitir runs once the order is stored.
    RelOrdemEntrega(comum::BancoDados& banco, const QString& caminhoLogo, qint64 CodigoVenda,
                    const QString& NomeCliente, const QList<LinhaEntregar>& linhas, AoEmitirOrdem aoEmitir = {});

    const OrdemEmitida& emitida() const { return emitida_; }

protected:
    void ReportStart() override;

private:
    comum::BancoDados& banco_;
    qint64 codigoVenda_;
    QString nomeCliente_;
    AoEmitirOrdem aoEmitir_;
    OrdemEmitida emitida_;
};

} // namespace vendas
