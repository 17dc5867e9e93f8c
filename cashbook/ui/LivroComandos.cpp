// The cash book's menus, bands, pop-ups, hints, modes, the dispatcher and the program switch.
#include "Livro.h"

namespace caixa {

void Livro::montaComandos() {}
void Livro::HabilitaModo(const QString&) {}
void Livro::MovimentoVisivel(bool) {}
void Livro::VerificaMorto() {}
void Livro::MenuBotao(QWidget*) {}
QString Livro::PopupDoMenu() const {
    return {};
}
void Livro::CliqueFerramenta(const QString&) {}
void Livro::escolheModulo(int) {}

} // namespace caixa
