#pragma once
// The costs-and-prices windows the products window opens: the price update, the input-cost and
// BDI sheets, the payment terms, the stock cost sheet and the report tree. The window calls them
// through this class so tests can install fakes with Produtela::DefineCustos.
#include <QStringList>

namespace produtos {

class Produtela;

class Custos {
public:
    explicit Custos(Produtela& janela) : janela_(janela) {}
    virtual ~Custos() = default;
    Custos(const Custos&) = delete;
    Custos& operator=(const Custos&) = delete;

    // The tools that open these windows.
    static QStringList Ferramentas();

    virtual void Atualizando(); // ID_Atualizar: global price update
    virtual void TaxaLucro();   // the sheet named by TipoPlanilha ("Insumos" or "Produtos")
    virtual void FormPgto();    // the payment terms
    virtual void TaxaEstoque(); // the stock cost sheet
    virtual void ArvForma();    // the report tree for TipoRelatorio

protected:
    Produtela& janela() const { return janela_; }

private:
    Produtela& janela_;
};

} // namespace produtos
