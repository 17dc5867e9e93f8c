#pragma once
// The windows the sales screen opens (product stock, the orders of a sale, the stand-alone
// fabrication order, the document editor, the printed form). Each opens modally over the sales
// window and reads what it needs from it. Tests put a recorder in their place.
#include <QString>

namespace vendas {

class VendForm;

class Janelas {
public:
    virtual ~Janelas() = default;

    virtual void EstoqProd(VendForm& janela);
    // The fabrication (TipoOrdem 1) or delivery (2) orders of the order shown.
    virtual void SelecOrdem(VendForm& janela);
    virtual void OFAvulsa(VendForm& janela);
    // An empty document when EditorLivre, else the document of the record shown; clears EditorLivre.
    virtual void Editor(VendForm& janela);
    virtual void ImpPedido(VendForm& janela);

    // The message of a window that is not available yet.
    static void Indisponivel(const QString& janela);
};

} // namespace vendas
