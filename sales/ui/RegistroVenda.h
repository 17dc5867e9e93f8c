#pragma once
// The quote and order record of the sales window: the document on screen with its four line lists,
// the values kept of it, and the commands that start, check, save, abandon, delete, show and convert
// it. The window calls only the virtual commands; tests put a subclass in (VendForm::DefineRegistro).
//
// Split by concern, each file owned by its procedures:
//   RegistroVenda.cpp          construction, the display and its six grid-row procedures, new and alter
//   CondicaoVendaUi.cpp        the payment condition tab: CalculoFatorK, VerificaDias and their fields
//   ItensVendaUi.cpp           the item editor, the item entry fields, Totalizando and the totals chain
//   PagtosVendaUi.cpp          the payment-line editor, its proposals and bank check, the instalments
//   RegistroVendaGrava.cpp     VerificaDados, Gravando, VerificaSequelas, FoiQuitado, FoiEntregue
//   RegistroVendaEventos.cpp   the two conversions and the deletion
#include "core/DocumentoVenda.h"
#include "core/Parcelas.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

namespace vendas {

class VendForm;
class CondicaoVendaUi;
class ItensVendaUi;
class PagtosVendaUi;

class RegistroVenda {
public:
    explicit RegistroVenda(VendForm& janela);
    virtual ~RegistroVenda();
    RegistroVenda(const RegistroVenda&) = delete;
    RegistroVenda& operator=(const RegistroVenda&) = delete;

    // ---- Commands (the window's dispatcher calls them) ----
    virtual void Inserindo();          // ID_Incluir (RegistroVenda.cpp)
    virtual void AlterandoVenda();     // ID_Alterar (RegistroVenda.cpp)
    virtual void ExcluindoRegistro();  // ID_Excluir (RegistroVendaEventos.cpp)
    virtual bool VerificaDados();      // ID_Gravar's check; sets and returns DadosCorretos (RegistroVendaGrava.cpp)
    virtual void Gravando(int acao);   // 0 save, 1 abandon, other: closing steps only (RegistroVendaGrava.cpp)
    virtual void MostrandoRegistro();  // the current row of the list on screen (RegistroVenda.cpp)
    virtual void Transformar_Orc_Ped(); // RegistroVendaEventos.cpp
    virtual void Transformar_Ped_Orc(); // RegistroVendaEventos.cpp

    // ---- Procedures other files and the window call ----
    virtual void HabilitaProd(bool habilita);  // ItensVendaUi.cpp
    virtual void HabilitaPagto(bool habilita); // PagtosVendaUi.cpp
    // 0 the condition changed (equal shares), -1 recompute keeping the shares, 1..5 Parcela(i)
    // edited; returns -1 sum above 100, k the first share of 0 or less when the sum is 100, else 0.
    virtual int CalculoFatorK(int Indice);     // CondicaoVendaUi.cpp
    virtual void CalculoPagto();               // the instalments rebuilt (PagtosVendaUi.cpp)
    virtual bool FoiQuitado() const;           // RegistroVendaGrava.cpp
    virtual bool FoiEntregue() const;          // RegistroVendaGrava.cpp
    // The open payment line's first gap as VerificaDados reads it: 0 due date, 1 neither cheque,
    // bank nor payment date, 2 value, 3 bank without cheque, 4 cheque without bank, -1 none.
    int PodeGravarLancto() const;              // RegistroVendaGrava.cpp
    // An item or payment line still open is cancelled and the entry fields emptied.
    void VerificaSequelas();                   // RegistroVendaGrava.cpp
    // Items of the record shown (the printed form needs at least one), counted when asked.
    virtual int TotalItens() const;            // RegistroVenda.cpp

    // Grid-row procedures shared by the display and the editors (RegistroVenda.cpp).
    void LimpaPagto();
    void MostrarPagto(int linha);
    void ReordenarLista();
    void LimpaProd();
    void MostrarProd(int linha); // 0 stands for the first selected row
    void ReordenarListaProd();
    // The delivery icon of a ListaProd row from its cell 7 (order mode only).
    void IconeEntrega(int linha);

    // ---- The document on screen ----
    LinhasPagto VetorPagto, VetorPagtoAnterior;
    LinhasProd VetorProd, VetorProdAnterior;
    QString NumeroAtual;       // NumeroDocumento shown (a new document's proposal until it is saved)
    QString NumeroOrigem;      // its origin number (seven blanks on a quote that never was an order)
    qint64 CodigoClienteAtual = 0;
    QString NomeCidadeAtual;
    double FatorK = 0;
    bool DadosCorretos = true;
    QString UltimoTipo, UltimaLinha; // kind and line of the last item saved, offered to the next
    RegPagto LanctoAtual;            // payment-line buffer (ExtraiPagto, and the display's last line)
    RegProd ItemExtraido;            // item buffer (ExtraiProd)
    // The condition's lines (NumParcelas, DescrParcela, FracaoParcela), filled by CalculoFatorK.
    QList<ParcelaCondicao> Parcelas;
    // Fingerprint of the stored document as shown (ImpressaoDocumento); the save, the conversions
    // and the deletion write nothing when the stored one differs. Empty for a new document.
    QByteArray ImpressaoMostrada;

    // ---- The tab editors ----
    CondicaoVendaUi& condicao() const { return *condicao_; }
    ItensVendaUi& itens() const { return *itens_; }
    PagtosVendaUi& pagtos() const { return *pagtos_; }

    VendForm& janela() const { return janela_; }

protected:
    // The record tools for the record shown (or for an empty list), then the archive's limits.
    void HabilitaFerramentas(bool temRegistro);

private:
    VendForm& janela_;
    std::unique_ptr<CondicaoVendaUi> condicao_;
    std::unique_ptr<ItensVendaUi> itens_;
    std::unique_ptr<PagtosVendaUi> pagtos_;
};

} // namespace vendas
