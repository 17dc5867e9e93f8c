#pragma once
// The deliveries (third tab): the item picker ListaItem(0), the list ListaEntrega, its entry fields,
// the three delivery buttons and "Entregar tudo" with its date dialog.
#include "core/Entregas.h"
#include <QWidget>

class QLabel;
class QPushButton;

namespace comum {
class CaixaEntrada;
class CampoData;
class EditorLinhas;
class ListaLinhas;
} // namespace comum

namespace pagar {

struct Tela;
class PainelItens;

class PainelEntregas : public QWidget {
    Q_OBJECT
public:
    PainelEntregas(Tela& tela, QWidget* pai = nullptr);

    void Mostra(); // the picker from tela.doc's items; the deliveries of the picked item
    void Limpa();
    void Habilita(bool editando);
    void MudaTipo();
    bool LinhaAberta() const; // "Gravar Entrega"
    void FechaLinha();

    // The click on BotaoEntr(indice), by its caption.
    void Clique(int indice);
    // The click on "Entregar tudo".
    void EntregarTudo();
    // Picks the item `indice` (ItensAtuais) in the picker and lists its deliveries.
    void EscolheItem(int indice);
    // The item picked (its index in ItensAtuais), 0 none.
    int ItemAtual() const;
    // Locks or frees the item list of the other tab with the delivery's own lists.
    void DefineListaProd(comum::ListaLinhas* lista) { listaProd_ = lista; }

    comum::ListaLinhas* ListaItem() const { return listaItem_; }
    comum::ListaLinhas* ListaEntrega() const { return listaEntrega_; }
    comum::CampoData* DataEntr() const { return dataEntr_; }
    comum::CaixaEntrada* DocumEntr() const { return documEntr_; }
    comum::CaixaEntrada* QdEntregue() const { return qdEntregue_; }
    comum::CaixaEntrada* QdFalta() const { return qdFalta_; }
    QPushButton* BotaoEntr(int i) const { return botaoEntr_[i]; }
    QPushButton* BotaoEntregar() const { return botaoEntregar_; }

Q_SIGNALS:
    // An item's delivered state changed (its picture on the item list follows).
    void estadoMudou();
    // The user picked the item `indice` (ItensAtuais) in the picker.
    void itemEscolhido(int indice);

private:
    void montaTela();
    void ligaCampos();
    void habilitaCampos(bool aberta);
    void mostrarListaEntrega();
    void mostrarEntrega(int linha);
    void limpaEntrega();
    void preparaNovo();
    void carrega(int linha);
    int verifica();
    QString grava(int indice, int linha);
    void excluiEntrega();
    void atualizaEstado();
    void preparaCampos();
    void mudouDocumento();
    void travaListas(bool travadas);
    const LinhaItem* item() const;

    Tela& tela_;
    comum::ListaLinhas* listaItem_ = nullptr;
    comum::ListaLinhas* listaEntrega_ = nullptr;
    comum::ListaLinhas* listaProd_ = nullptr;
    comum::CampoData* dataEntr_ = nullptr;
    comum::CaixaEntrada* documEntr_ = nullptr;
    comum::CaixaEntrada* qdEntregue_ = nullptr;
    comum::CaixaEntrada* qdFalta_ = nullptr;
    QPushButton* botaoEntr_[3] = {};
    QPushButton* botaoEntregar_ = nullptr;
    comum::EditorLinhas* editor_ = nullptr;

    bool editando_ = false; // the document is inserted or altered
    int itemEscolhido_ = 0; // the item picked, kept across rebuilds
    int entregaAtual_ = -1; // EntregaAtual
    int gravada_ = 0;       // the delivery written last, selected after the rebuild
    bool desiste_ = false;  // a new delivery with no order to take is given up
    QStringList ordens_;    // the delivery orders the open delivery may take (sale)
    LinhaEntrega verificada_;
};

// The two tabs kept in step: an item picked on one is picked on the other, items changed refill the
// picker, deliveries changed redraw the item pictures, and each locks the other's list while a
// delivery is open. The window calls it once after building both.
void LigaPaineis(PainelItens& itens, PainelEntregas& entregas);

} // namespace pagar
