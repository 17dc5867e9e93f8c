/*
 * Turns the names picked in the two category boxes into chart codes and back. A family's code
 * serves as the parent of its level-1 rows, and a level-1 code as the parent of level-2 rows, so
 * each search by name needs its parent settled first. The look-ups only read; NiveisGravando alone
 * adds rows, group before category.
 */
#include "CategoriasBanco.h"
#include "accounts/core/PlanoContas.h"
#include "core/BancoDados.h"
#include <optional>

namespace banco {

namespace {

qint64 CodigoFamilia(Familia familia) {
    return static_cast<qint64>(familia);
}

QStringList Nomes(const QList<contas::ContaNivel>& linhas) {
    QStringList nomes;
    nomes.reserve(linhas.size());
    for (const contas::ContaNivel& c : linhas)
        nomes << c.Nome;
    return nomes;
}

} // namespace

QStringList SetoresDaFamilia(comum::BancoDados& banco, Familia familia) {
    return Nomes(contas::SetoresDaFamilia(banco, CodigoFamilia(familia)));
}

QStringList CategoriasDoSetor(comum::BancoDados& banco, Familia familia, const QString& Setor) {
    // An unknown group gives an empty list here, never a new row.
    const std::optional<qint64> setor = contas::AchaConta(banco, 1, Setor, CodigoFamilia(familia));
    return setor ? Nomes(contas::FilhosDe(banco, 2, *setor)) : QStringList();
}

NomesCategoria NiveisEncontrando(comum::BancoDados& banco, qint64 CodigoConta) {
    const std::optional<contas::NomesGrupo> nomes = contas::NomesDoGrupo(banco, CodigoConta);
    if (!nomes) return {};
    return {nomes->Setor, nomes->Grupo};
}

bool PrecisaInserirSetor(comum::BancoDados& banco, Familia familia, const QString& Setor) {
    return !contas::AchaConta(banco, 1, Setor, CodigoFamilia(familia)).has_value();
}

QString TextoInserirSetor() {
    return QStringLiteral("Vou precisar inserir um Setor");
}

CategoriaGravada NiveisGravando(comum::BancoDados& banco, Familia familia, const QString& Setor,
                                const QString& Categoria) {
    CategoriaGravada r;
    std::optional<qint64> setor = contas::AchaConta(banco, 1, Setor, CodigoFamilia(familia));
    // Recorded before the create call, because afterwards the code is set whether the row was
    // found or added.
    r.SetorCriado = !setor;
    if (!setor) setor = contas::AchaOuCriaConta(banco, 1, Setor, CodigoFamilia(familia));
    // Searched under the group just found or made, so the same category name in another group does
    // not match.
    std::optional<qint64> conta = contas::AchaConta(banco, 2, Categoria, *setor);
    r.CategoriaCriada = !conta;
    if (!conta) conta = contas::AchaOuCriaConta(banco, 2, Categoria, *setor);
    r.CodigoConta = *conta;
    return r;
}

} // namespace banco
