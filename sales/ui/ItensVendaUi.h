#pragma once
// The item editor of the sales record (tab 2): the three item buttons, the kind, line and
// product picks from the catalogue, the item value, the document total and the items total.
#include "core/Parcelas.h"
#include "ui/EditorLinhas.h"
#include <QObject>

namespace vendas {

class RegistroVenda;
class VendForm;

class ItensVendaUi : public QObject {
    Q_OBJECT
public:
    ItensVendaUi(RegistroVenda& registro, VendForm& janela);
    ~ItensVendaUi() override;

    // The click on BotaoProd(indice), by its caption.
    void Clique(int indice);
    // An item is open in the editor (BotaoProd(0) reads "Gravar Item").
    bool Aberto() const;
    // The first blank item field (0 kind .. 5 unit price), -1 when complete. A number field is
    // blank when it holds no value; 0 is a value.
    int PodeGravarProd() const;
    // A ListaProd row into ItemExtraido.
    void ExtraiProd(int linha);
    // Custo(2) := the items total; the surcharge follows unless FatorK is 0.
    void Totalizando();

    // The duplicate check of "Gravar Item" on the grid: -1 none (or the open item's own row), else
    // the row holding the kind, line and product, which is then unlocked, current and selected.
    int EncontraProduto(const QString& tipo, const QString& linha, const QString& produto);
    // The two item states (RegistroVenda::HabilitaProd): captions, the third button, the entry
    // fields and their backgrounds.
    void Habilita(bool aberto);
    // The line code of the last line picked in Combo(1) (0 before any).
    qint64 LinhaEscolhida() const { return codigoLinha_; }
    comum::EditorLinhas& editor() const { return *editor_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void ligaCampos();
    void habilitaCampos(bool aberto);
    void escolheTipo();
    void escolheLinha();
    void escolheProduto();
    void calculaValorItem();
    void calculaTotal();
    comum::EditorLinhas::Verificacao verifica();
    bool conferePedido(const QString& produto, const QString& linha, bool maior);
    QString grava(int indice, int linha);
    void carrega(int linha);
    void vaiParaAba(int aba);

    RegistroVenda& registro_;
    VendForm& janela_;
    comum::EditorLinhas* editor_ = nullptr;
    qint64 codigoLinha_ = 0;
    bool totalizando_ = false; // Totalizando writes Custo(2) and Acrescimo, then the total once
};

} // namespace vendas
