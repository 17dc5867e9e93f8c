#pragma once
// The costs-and-prices windows the products window opens: the price update, the input-cost and
// BDI sheets, the payment terms, the stock cost sheet and the report tree. Their windows come
// later; until then Disponivel() is false, their tools stay disabled and a call says so.
// A subclass that provides the windows overrides every function (tests install fakes the same
// way through Produtela::DefineCustos).
#include <QStringList>

namespace produtos {

class Produtela;

class Custos {
public:
    explicit Custos(Produtela& janela) : janela_(janela) {}
    virtual ~Custos() = default;
    Custos(const Custos&) = delete;
    Custos& operator=(const Custos&) = delete;

    virtual bool Disponivel() const { return false; }

    // The tools that open these windows, disabled while they are unavailable.
    static QStringList Ferramentas();

    virtual void Atualizando(); // ID_Atualizar: global price update
    virtual void TaxaLucro();   // the sheet named by TipoPlanilha ("Insumos" or "Produtos")
    virtual void FormPgto();    // the payment terms
    virtual void TaxaEstoque(); // the stock cost sheet
    virtual void ArvForma();    // the report tree for TipoRelatorio

protected:
    Produtela& janela() const { return janela_; }

private:
    void indisponivel() const;
    Produtela& janela_;
};

} // namespace produtos
