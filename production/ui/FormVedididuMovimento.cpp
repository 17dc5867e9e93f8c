#include "FormVedididu.h"

namespace producao {

void FormVedididu::montaMovimento() {}
void FormVedididu::NumerandoRegistro() {}
void FormVedididu::ResultadoFiltro() {}
void FormVedididu::PosicionandoMovimento(QWidget*, bool) {}
void FormVedididu::MoveFiltroVer(QWidget*, bool) {}
void FormVedididu::Movimento_Click(int) {}
void FormVedididu::MoveFiltro_Click(int) {}
void FormVedididu::SaiDoFiltro() {}

} // namespace producao
