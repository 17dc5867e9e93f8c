#include "Contas.h"

namespace contas {

void Contas::montaComandos() {}
void Contas::HabilitaModo(const QString&) {}
void Contas::MovimentoVisivel(bool) {}
void Contas::ChecaProduto(bool) {}
void Contas::HabilitaMenus(bool) {}
void Contas::Saindo() {}
void Contas::MenuBotao(QWidget*) {}
QString Contas::PopupDoMenu() const {
    return {};
}
void Contas::CliqueFerramenta(const QString&) {}
void Contas::escolheModulo(int) {}

} // namespace contas
