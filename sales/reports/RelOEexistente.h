#pragma once
// "Ordem de Entrega" again: a delivery order of a sale printed from its stored rows (delivered
// or not), with the products' current names, units and weights. Takes no number and writes nothing.
#include "MolduraOrdem.h"
#include <QList>
#include <QString>

namespace comum {
class BancoDados;
}

namespace vendas {

class RelOEexistente : public FormularioEntrega {
public:
    // NumeroOrdem: the order's NumeroDocto (janela.NumeroOrdem); the issue date printed is the
    // stored one of its first row.
    RelOEexistente(comum::BancoDados& banco, const QString& caminhoLogo, qint64 CodigoVenda, const QString& NomeCliente,
                   const QString& NumeroOrdem);

protected:
    void ReportStart() override;

private:
    comum::BancoDados& banco_;
    qint64 codigoVenda_;
    QString nomeCliente_, numeroOrdem_;
};

} // namespace vendas
