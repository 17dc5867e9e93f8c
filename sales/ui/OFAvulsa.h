#pragma once
// The stand-alone fabrication orders window, modal over the sales window.

namespace vendas {

class VendForm;

void MostraOFAvulsa(VendForm& janela);

} // namespace vendas
