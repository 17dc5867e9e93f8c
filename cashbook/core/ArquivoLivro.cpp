#include "ArquivoLivro.h"

namespace caixa {

QDate MaiorData(comum::BancoDados&) {
    return {};
}

ResultadoArquivo GravarArqMorto(comum::BancoDados&, const QString&, const QDate&) {
    return {};
}

} // namespace caixa
