#include "Contas.h"

namespace contas {

void Contas::montaMovimento() {}
void Contas::OrdenarContas() {}
int Contas::TotalDeRegistros() {
    return 0;
}
int Contas::Encontrar(comum::CaixaEntrada*, const QString&) const {
    return 0;
}
void Contas::LimpandoCampos() {}
void Contas::ContandoRegistros() {}
void Contas::Refrescando() {}
void Contas::ArrumandoBotoes(QWidget*, bool) {}
void Contas::MoveFiltroVer(QWidget*, bool) {}
void Contas::Movimento_Click(int) {}
void Contas::MoveFiltro_Click(int) {}
void Contas::SaiDoFiltro() {}
void Contas::ResultadoFiltro() {}
void Contas::TrocaVisao(const QString&) {}
void Contas::MostrandoItens() {}
void Contas::MostrandoLinhas() {}

} // namespace contas
