/*
 * Keeps the run's single state object, created at the first estado() call, which owns the working
 * values and forwards the inserting, altering and module flags to comum::programa().
 */
#include "Estado.h"
#include "core/Programa.h"
#include "core/Trabalho.h"

namespace tracos {

Estado::Estado() : trabalho_(std::make_unique<Trabalho>()) {}

// Defined here, where Trabalho is complete, because unique_ptr cannot delete the type the header
// only declares.
Estado::~Estado() = default;

bool& Estado::EmInclusao() {
    return comum::programa().EstaInserindo;
}

bool& Estado::EmAlteracao() {
    return comum::programa().EstaAlterando;
}

int& Estado::NumeroModulo() {
    return comum::programa().ModuloEscolhido;
}

Trabalho& Estado::trabalho() {
    return *trabalho_;
}

void Estado::Reinicia() {
    TotalRegistros = 0;
    RegistroAtual = 0;
    EstadoTela.clear();
    Descartando = false;
    FolhaAberta = false;
    MarcaRegistro.reset();
    Resposta = 0;
    NomeUsuario.clear();
    CaminhoLogo.clear();
    CaminhoBanco.clear();
    TextoSQL.clear();
    DataPrecos = QDate();
    MortoCarregado = false;
    NomeAnterior.clear();
    // The working values are then overwritten in place, so references obtained from trabalho()
    // stay valid.
    EraPlantao = false;
    *trabalho_ = Trabalho{};
}

Estado& estado() {
    static Estado e;
    return e;
}

} // namespace tracos
