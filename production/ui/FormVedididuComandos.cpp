#include "FormVedididu.h"

namespace producao {

void FormVedididu::montaComandos() {}
void FormVedididu::HabilitaModo(const QString&) {}
void FormVedididu::MenuBotao(QWidget*) {}
QString FormVedididu::PopupDoMenu() const {
    return {};
}
void FormVedididu::CliqueFerramenta(const QString&) {}
void FormVedididu::ImprimeRelatorio(int, int) {}
void FormVedididu::escolheModulo(int) {}

} // namespace producao
