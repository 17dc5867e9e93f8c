#pragma once
// The quote and order record of the sales window: start, check, save, abandon, delete, show and
// convert a document, the item and payment-line editors' enabling and the instalment refresh.
// The window calls only these; the record work replaces this class by its own subclass
// (VendForm::DefineRegistro).
//
// What stands here until then shows the current row's header read-only, keeps CodigoAtual,
// ClienteAtual and the mode's last-shown code, and sets the record tools; the record commands say
// they are not available yet.
#include <QString>

namespace vendas {

class VendForm;

class RegistroVenda {
public:
    explicit RegistroVenda(VendForm& janela);
    virtual ~RegistroVenda();
    RegistroVenda(const RegistroVenda&) = delete;
    RegistroVenda& operator=(const RegistroVenda&) = delete;

    // A new quote or order of the mode (ID_Incluir).
    virtual void Inserindo();
    // The record shown into editing (ID_Alterar).
    virtual void AlterandoVenda();
    // The record shown deleted with its dependent rows (ID_Excluir).
    virtual void ExcluindoRegistro();
    // The record being edited checked; true when it may be saved (DadosCorretos).
    virtual bool VerificaDados();
    // 0 saves the record being edited, 1 abandons it; both end in browsing on the list.
    virtual void Gravando(int acao);
    // The current row of the list on screen, the record tools set for it.
    virtual void MostrandoRegistro();
    virtual void Transformar_Orc_Ped();
    virtual void Transformar_Ped_Orc();

    // The item entry (Combo(0..2), UnidProd, ImpostoDireto, QdeProd, Custo(0)) opened or closed,
    // with the item buttons' captions.
    virtual void HabilitaProd(bool habilita);
    // The payment-line entry (TextoV(0..3), VrPagto, ComboBanco) opened or closed, with the payment
    // buttons' captions.
    virtual void HabilitaPagto(bool habilita);
    // The price factor of the payment condition chosen.
    virtual void CalculoFatorK();
    // The instalment lines of Lista rebuilt from the document date, the condition and the total.
    virtual void CalculoPagto();
    // Every payment line of Lista has its payment date (and there is at least one).
    virtual bool FoiQuitado() const;
    // Items of the record shown (the printed form needs at least one), counted when asked.
    virtual int TotalItens() const;

    // The message of a record command that is not available yet.
    static void Indisponivel();

protected:
    VendForm& janela() const { return janela_; }
    // The record tools for the record shown (or for an empty list), then the archive's limits.
    void HabilitaFerramentas(bool temRegistro);

private:
    VendForm& janela_;
};

} // namespace vendas
