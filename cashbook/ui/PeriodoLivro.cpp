#include "PeriodoLivro.h"

namespace caixa {

PeriodoLivro::PeriodoLivro(comum::BancoDados&, QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("PeriodoLivro"));
    setWindowTitle(QStringLiteral("Data Limite de Arquivamento"));
}

bool PeriodoLivro::Pergunta(comum::BancoDados&, QWidget*, QDate&) {
    return false;
}

} // namespace caixa
