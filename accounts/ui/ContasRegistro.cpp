#include "Contas.h"

namespace contas {

void Contas::ligaCampos() {}
void Contas::MostrandoRegistro() {}
void Contas::PreencherCombo(int) {}
void Contas::PreencherTexto(int) {}
void Contas::Inserindo() {}
void Contas::Alterando() {}
bool Contas::PodeGravar() {
    return false;
}
void Contas::Gravando(int) {}
void Contas::Excluindo() {}

} // namespace contas
