#include "Verificacao.h"

namespace comum {

void MarcaVerificacaoCompleta(const QString& caminhoBanco) {
    Q_UNUSED(caminhoBanco);
}

} // namespace comum
