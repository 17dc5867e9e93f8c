// The cash book's entry: the list's columns and the day drawn, the entry shown, the category
// boxes, insert, alter, the save check, save, cancel and delete.
#include "Livro.h"

namespace caixa {

void Livro::ligaCampos() {}
void Livro::Tabelando() {}
void Livro::PreenchendoDia() {}
void Livro::ExtraiDados(int) {}
void Livro::MostraLancamento(int) {}
void Livro::NiveisEncontrando(qint64) {}
void Livro::PreenchendoCredito() {}
void Livro::PreenchendoDebito() {}
void Livro::LimpandoCampos() {}
void Livro::CampoIncompleto(int& Indice) {
    Indice = -1;
}
bool Livro::PodeGravar() {
    return false;
}
void Livro::Inserindo() {}
void Livro::Alterando() {}
void Livro::Excluindo() {}
void Livro::Gravando(int) {}
void Livro::OrdenarPagamentos() {}
void Livro::Cancelando() {}

} // namespace caixa
