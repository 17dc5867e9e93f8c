#pragma once
// The sales program's shared procedures that work on widgets: the status text of a form, the
// text selection on entry with this program's setting, Enter as a move to the next field or a
// press of the focused button while a quote or order is edited, and filling the window's boxes
// from the look-ups of core/RezoveBas.h.
#include <QString>

class QWidget;

namespace comum {
class CaixaEntrada;
}

namespace vendas {

class VendForm;

// Panel 1 of the form's status bar; an empty text shows "Barra de Informações - Pressione <F1> para
// ajuda". A form without a status bar is left alone.
void MostraStatusForm(QWidget* form, const QString& texto);

// This program's setting of the common SelecionaTexto: text boxes, entry boxes, masked and number
// boxes, only while a quote or order is being inserted or altered. Called once at start-up; the
// window then installs comum::SelecaoAoFocar, or calls comum::SelecionaTexto from a focus handler.
void DefineSelecaoRezove();

// Key-press hooks (comum::CaixaEntrada::teclaPressionada and the like). Only while inserting or
// altering: Enter (13) becomes 0 and the focus moves on as Tab would (EnterCampo) or the focused
// button is pressed (EnterEspaco). Any other key, or any key outside editing, passes unchanged.
void EnterCampo(int& KeyAscii);
void EnterEspaco(int& KeyAscii);

// The delivery address of the header from the customer's second address (core EnderecoDoCliente):
// TextoC(4), TextoC(5), ComboEst, TextoData and, when the customer's city is registered,
// ComboCidade. An empty name or an unknown customer changes nothing; a failure goes to MostraErro
// ("Dados Cliente").
void PreenchendoEndereco(VendForm& janela, const QString& Nome);

// Appends the product-line (Insumos false) or input-line names to the box, in name order; the
// caller empties it first.
void PreenchendoLinhas(comum::CaixaEntrada& linhas, bool Insumos);
// Appends the line's product names to the box, then empties its text.
void PreenchendoProdutos(comum::CaixaEntrada& produtos, qint64 CodigoLinha);
// The window's line box Combo(1) and product box Combo(2).
void PreenchendoLinhas(VendForm& janela, bool Insumos);
void PreenchendoProdutos(VendForm& janela, qint64 CodigoLinha);

} // namespace vendas
