#pragma once
// "Ordem de Fabricação": issues a new fabrication order of a sale from the confirmed choice and is
// its printed form. Running it is issuing it: once the paper question is answered, the run takes
// the next "F" number and writes the order, its lines and the free stock it takes, in one
// transaction (EmitindoOrdemFabricacao); then it prints one line per choice row. A failure leaves
// nothing written, goes to the error reporter and prints nothing.
#include "MolduraOrdem.h"
#include "core/EmissaoOrdem.h"
#include <QList>
#include <QString>

namespace comum {
class BancoDados;
}

namespace vendas {

class RelOrdemFabrica : public MolduraOrdem {
public:
    // linhas: every row of the confirmed choice (SelecFabricar::Escolha()); aoEmitir runs once the
    // order is stored.
    RelOrdemFabrica(comum::BancoDados& banco, const QString& caminhoLogo, qint64 CodigoVenda,
                    const QString& NomeCliente, const QList<LinhaFabricar>& linhas, AoEmitirOrdem aoEmitir = {});

    // The order this run issued; Numero empty before the run or when it failed.
    const OrdemEmitida& emitida() const { return emitida_; }

protected:
    void ReportStart() override;
    void FetchData(bool& eof) override;
    void Format(comum::Secao& secao) override;

private:
    comum::BancoDados& banco_;
    qint64 codigoVenda_;
    QString nomeCliente_;
    QList<LinhaFabricar> linhas_;
    AoEmitirOrdem aoEmitir_;
    OrdemEmitida emitida_;
    QList<QString> pesos_; // per line: the product's current weight, "0.00", or empty
    int atual_ = -1;
};

} // namespace vendas
