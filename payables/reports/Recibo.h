#pragma once
// The two receipt designs: ReciboRec, the receipt the company gives a customer (launcher number 2),
// and ReciboPago, the receipt of a payment the company makes, signed by the supplier (3). Each
// prints its form twice on one A4 page with a cut line under the first copy. The number is
// reserved only when the receipt goes to a printer; a receipt only previewed uses none.
#include "core/Recibos.h"
#include "reports/Relatorio.h"

namespace comum {
class BancoDados;
}

namespace pagar {

class Recibo : public comum::Relatorio {
public:
    // The number the receipt shows and would store.
    const QString& NumeroRecibo() const { return dados_.NumeroRecibo; }
    // True once the number was stored.
    bool Reservado() const { return reservado_; }

protected:
    Recibo(comum::BancoDados& banco, const DadosRecibo& dados, bool venda, const QString& caminhoLogo);
    void Initialize() override;
    void ReportStart() override;
    void FetchData(bool& eof) override;
    void Format(comum::Secao& secao) override;
    bool AntesDeImprimir(bool& refazer) override;

    comum::BancoDados& banco_;
    DadosRecibo dados_;
    EmpresaRecibo empresa_;
    QString CidadeData;

private:
    bool venda_;
    QString logo_;
    QString ultimoLido_;
    bool reservado_ = false;
    int copias_ = 0;
};

class ReciboRec : public Recibo {
public:
    ReciboRec(comum::BancoDados& banco, const DadosRecibo& dados, const QString& caminhoLogo);

protected:
    void Format(comum::Secao& secao) override;
};

class ReciboPago : public Recibo {
public:
    // The supplier under the signature: the name shown on the document, else the document's supplier.
    ReciboPago(comum::BancoDados& banco, const DadosRecibo& dados, const QString& caminhoLogo,
               const QString& nomeFornecedor, qint64 codigoFornecedor);

protected:
    void ReportStart() override;
    void Format(comum::Secao& secao) override;

private:
    QString nomeMostrado_;
    qint64 codigoFornecedor_;
    FornecedorRecibo fornecedor_;
};

} // namespace pagar
