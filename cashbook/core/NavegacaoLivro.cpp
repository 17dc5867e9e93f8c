#include "NavegacaoLivro.h"

namespace caixa {

QDate PassoDia(comum::BancoDados&, Visao, int, const QDate&, const QDate&) {
    return {};
}

QDate PassoMarcado(comum::BancoDados&, Visao, int, const QDate&) {
    return {};
}

} // namespace caixa
