#include "PlanoContas.h"
#include "core/BancoDados.h"

namespace contas {

QString TabelaNivel(int nivel) {
    return QStringLiteral("NivelCategoria%1").arg(nivel);
}

QString ColunaPai(int nivel) {
    return nivel > 0 ? QStringLiteral("CodigoCategoria%1").arg(nivel - 1) : QString();
}

std::optional<qint64> AchaConta(comum::BancoDados&, int, const QString&, qint64) {
    return std::nullopt;
}

qint64 AchaOuCriaConta(comum::BancoDados&, int, const QString&, qint64, std::optional<qint64>) {
    return 0;
}

QList<ContaNivel> SetoresDaFamilia(comum::BancoDados&, qint64) {
    return {};
}

QList<ContaNivel> FilhosDe(comum::BancoDados&, int, qint64) {
    return {};
}

std::optional<NomesGrupo> NomesDoGrupo(comum::BancoDados&, qint64) {
    return std::nullopt;
}

} // namespace contas
