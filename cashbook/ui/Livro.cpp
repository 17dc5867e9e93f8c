// The cash book's controls, its load, activation, layout, keys, list events and closing.
#include "Livro.h"
#include "ProcLivro.h"
#include "core/BancoDados.h"
#include "core/Programa.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/BotoesMovimento.h"
#include <QPushButton>

namespace caixa {

Livro::Livro(QWidget* parent) : comum::JanelaPrincipal(parent) {
    setObjectName(QStringLiteral("Livro"));
    setWindowTitle(QStringLiteral("Livro Caixa"));
    CriaFundo();
    montaComandos();
    montaPasta();
    montaMovimento();
    ligaCampos();
}

Livro::~Livro() {
    for (QObject* o : findChildren<QObject*>())
        QObject::disconnect(o, nullptr, this, nullptr);
}

comum::BancoDados& Livro::banco() const {
    return *comum::programa().banco;
}

QPushButton* Livro::Movimento(int i) const {
    return botoes_ ? botoes_->Movimento(i) : nullptr;
}
QPushButton* Livro::MoveFiltro(int i) const {
    return botoes_ ? botoes_->MoveFiltro(i) : nullptr;
}
bool Livro::NavegacaoVisivel() const {
    return botoes_ && botoes_->MovimentoVisivel();
}
bool Livro::FiltroVisivel() const {
    return botoes_ && botoes_->FiltroVisivel();
}
ProcLivro* Livro::Procura() {
    if (!procura_) procura_ = new ProcLivro(this);
    return procura_;
}

void Livro::montaPasta() {}
bool Livro::carrega() {
    return true;
}
void Livro::Ativando() {}
void Livro::Layout() {}
void Livro::Lista_DuploClique() {}
void Livro::Lista_Enter(int&) {}
void Livro::Lista_Escolhida(int) {}
void Livro::MostraSaldoAtual() {}
void Livro::cancelaEdicao() {}
bool Livro::podeFechar() {
    return true;
}
void Livro::fechando() {}
void Livro::resizeEvent(QResizeEvent* evento) {
    comum::JanelaPrincipal::resizeEvent(evento);
}
void Livro::changeEvent(QEvent* evento) {
    comum::JanelaPrincipal::changeEvent(evento);
}
void Livro::contextMenuEvent(QContextMenuEvent* evento) {
    comum::JanelaPrincipal::contextMenuEvent(evento);
}
bool Livro::eventFilter(QObject* objeto, QEvent* evento) {
    return comum::JanelaPrincipal::eventFilter(objeto, evento);
}

} // namespace caixa
