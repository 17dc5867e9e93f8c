#include "ui/NovoForne.h"
#include "ui/CaixaEntrada.h"

namespace pagar {

NovoForne::NovoForne(comum::BancoDados& banco, QWidget* janela) : QDialog(janela), banco_(banco), janela_(janela) {
    setObjectName(QStringLiteral("NovoForne"));
}

NovoForne::~NovoForne() = default;

void NovoForne::DefineListaPrincipal(int tipo, comum::CaixaEntrada* lista) {
    if (tipo >= 0 && tipo < 4) listaPrincipal_[static_cast<size_t>(tipo)] = lista;
}

void NovoForne::PreencheNomes(int, const QStringList&) {}

bool NovoForne::Inserindo(int tipo, const QString& nomeDigitado) {
    tipo_ = tipo;
    nomeDigitado_ = nomeDigitado;
    confirmado_ = false;
    return false;
}

bool NovoForne::Editando(int tipo, const QString& nome) {
    tipo_ = tipo;
    nomeEditar_ = nome;
    confirmado_ = false;
    nomeEditar_.clear();
    return false;
}

bool NovoForne::Ativando() {
    return false;
}

void NovoForne::BotaoLinha_Click(int) {
    confirmado_ = false;
    nomeEditar_.clear();
    hide();
}

void NovoForne::reject() {
    BotaoLinha_Click(1);
}

bool NovoForne::eventFilter(QObject* objeto, QEvent* evento) {
    return QDialog::eventFilter(objeto, evento);
}

NovoForne& NovoForneDe(QWidget* janela, comum::BancoDados& banco) {
    if (auto* d = janela->findChild<NovoForne*>(QString(), Qt::FindDirectChildrenOnly)) return *d;
    return *new NovoForne(banco, janela);
}

} // namespace pagar
