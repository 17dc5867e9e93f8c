#include "Contas.h"
#include "ArvRelat.h"
#include "ArvoreContas.h"
#include "ProContas.h"
#include "core/Cursor.h"
#include "core/Programa.h"
#include "ui/BotoesMovimento.h"
#include <QFrame>
#include <QPushButton>

namespace contas {

Contas::Contas(QWidget* parent) : comum::JanelaPrincipal(parent) {
    setObjectName(QStringLiteral("Contas"));
    setWindowTitle(QStringLiteral("Duvavoza de Contas"));
    montaComandos();
    montaPaineis();
    montaMovimento();
    ligaCampos();
}

Contas::~Contas() = default;

comum::BancoDados& Contas::banco() const {
    return *comum::programa().banco;
}

void Contas::DefineDados(int i, std::unique_ptr<comum::Cursor> lista) {
    dados_[static_cast<size_t>(i)] = std::move(lista);
}

QPushButton* Contas::Movimento(int i) const {
    return botoes_ ? botoes_->Movimento(i) : nullptr;
}
QPushButton* Contas::MoveFiltro(int i) const {
    return botoes_ ? botoes_->MoveFiltro(i) : nullptr;
}
bool Contas::NavegacaoVisivel() const {
    return botoes_ && botoes_->MovimentoVisivel();
}
bool Contas::FiltroVisivel() const {
    return botoes_ && botoes_->FiltroVisivel();
}

QFrame* Contas::PainelVisivel() const {
    if (relatos_ && !relatos_->isHidden()) return relatos_;
    if (linhas_ && !linhas_->isHidden()) return linhas_;
    return pasta_;
}

ProContas* Contas::Procura() {
    if (!procura_) procura_ = new ProContas(this);
    return procura_;
}

ArvRelat* Contas::Editor() {
    if (!editor_) editor_ = new ArvRelat(*this);
    return editor_;
}

void Contas::montaPaineis() {}
void Contas::Ativando() {}
void Contas::ListaClicada() {}
bool Contas::carrega() {
    return true;
}
void Contas::cancelaEdicao() {}
bool Contas::podeFechar() {
    return true;
}
void Contas::fechando() {}
void Contas::resizeEvent(QResizeEvent* evento) {
    comum::JanelaPrincipal::resizeEvent(evento);
}
void Contas::changeEvent(QEvent* evento) {
    comum::JanelaPrincipal::changeEvent(evento);
}
void Contas::contextMenuEvent(QContextMenuEvent*) {}
bool Contas::eventFilter(QObject* objeto, QEvent* evento) {
    return comum::JanelaPrincipal::eventFilter(objeto, evento);
}

} // namespace contas
