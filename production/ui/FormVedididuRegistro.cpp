#include "FormVedididu.h"

namespace producao {

void FormVedididu::MostraRelatorio() {}
void FormVedididu::LimpandoCampos() {}
void FormVedididu::InserindoRelatorio() {}
void FormVedididu::AlterandoRelatorio() {}
void FormVedididu::VerificaNumeroRel() {}
void FormVedididu::ExcluindoRelatorio() {}
void FormVedididu::VerificaDados() {}
void FormVedididu::Gravando(int) {}
void FormVedididu::VaiNaFicha(qint64) {}
void FormVedididu::MostraContas() {}

} // namespace producao
