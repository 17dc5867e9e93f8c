#include "FormVedididu.h"

namespace producao {

void FormVedididu::ligaItens() {}
void FormVedididu::HabilitaProd(bool) {}
void FormVedididu::MostrarProd(int) {}
void FormVedididu::ExtraiProd(int) {}
int FormVedididu::PodeGravarProd() const {
    return -1;
}
void FormVedididu::LimpaProd() {}
void FormVedididu::AlterandoItem() {}
void FormVedididu::EnterCampo(int) {}

} // namespace producao
