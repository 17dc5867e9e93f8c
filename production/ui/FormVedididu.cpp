#include "FormVedididu.h"
#include "ProcVedididu.h"
#include "core/Cursor.h"
#include "core/Programa.h"
#include "ui/BotoesMovimento.h"
#include <QPushButton>

namespace producao {

FormVedididu::FormVedididu(QWidget* parent) : comum::JanelaPrincipal(parent) {
    setObjectName(QStringLiteral("FormVedididu"));
    setWindowTitle(QStringLiteral("Relatórios de Produção"));
    montaComandos();
    montaPasta();
    montaMovimento();
    ligaItens();
}

FormVedididu::~FormVedididu() = default;

comum::BancoDados& FormVedididu::banco() const {
    return *comum::programa().banco;
}

void FormVedididu::montaPasta() {}
void FormVedididu::ReabreDadosOrdem() {}
QPushButton* FormVedididu::Movimento(int i) const {
    return botoes_ ? botoes_->Movimento(i) : nullptr;
}
QPushButton* FormVedididu::MoveFiltro(int i) const {
    return botoes_ ? botoes_->MoveFiltro(i) : nullptr;
}
bool FormVedididu::NavegacaoVisivel() const {
    return botoes_ && botoes_->MovimentoVisivel();
}
bool FormVedididu::FiltroVisivel() const {
    return botoes_ && botoes_->FiltroVisivel();
}
ProcVedididu* FormVedididu::Procura() {
    if (!procura_) procura_ = new ProcVedididu(this);
    return procura_;
}
void FormVedididu::Ativando() {}
int FormVedididu::TotalDeRegistros() {
    return 0;
}
void FormVedididu::MovimentoVisivel(bool) {}
void FormVedididu::Layout() {}
bool FormVedididu::carrega() {
    return true;
}
void FormVedididu::cancelaEdicao() {}
bool FormVedididu::podeFechar() {
    return true;
}
void FormVedididu::fechando() {}
void FormVedididu::resizeEvent(QResizeEvent* evento) {
    comum::JanelaPrincipal::resizeEvent(evento);
}
void FormVedididu::changeEvent(QEvent* evento) {
    comum::JanelaPrincipal::changeEvent(evento);
}
void FormVedididu::contextMenuEvent(QContextMenuEvent*) {}
bool FormVedididu::eventFilter(QObject* objeto, QEvent* evento) {
    return comum::JanelaPrincipal::eventFilter(objeto, evento);
}

} // namespace producao
