#pragma once
// The chart of accounts as the other programs reach it: five levels in NivelCategoria0 (Categoria:
// 1 "Receitas", 2 "Despesas") to NivelCategoria4 (Item), each row under its parent by the column
// CodigoCategoria<level - 1>. Names repeat under different parents ("Outros", "Seguros"), so a row
// is always found by its name under its parent's code, never by its name alone. The database
// compares the names without regard to letter case.
#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace comum {
class BancoDados;
}

namespace contas {

constexpr int NiveisConta = 5;
QString TabelaNivel(int nivel); // "NivelCategoria<nivel>"
QString ColunaPai(int nivel);   // "CodigoCategoria<nivel - 1>"; empty for level 0

struct ContaNivel {
    qint64 Codigo = 0;
    qint64 Pai = 0; // 0 at level 0
    QString Nome;
    bool Travado = false;     // levels 1 and 2
    qint64 CodigoProduto = 0; // level 4: tied to a product or input when not 0
};

// The first row of the level with that name under pai (by code). The name is matched as typed
// (blanks count, letter case not); quotes and pattern characters are plain text. Level 0 has no
// parent: pai is ignored there.
std::optional<qint64> AchaConta(comum::BancoDados& banco, int nivel, const QString& nome, qint64 pai);
// AchaConta, or a new row added under pai (level 4 tied to CodigoProduto when given, else left
// empty, which counts as untied). Runs inside the caller's transaction and opens none.
qint64 AchaOuCriaConta(comum::BancoDados& banco, int nivel, const QString& nome, qint64 pai,
                       std::optional<qint64> CodigoProduto = std::nullopt);
// The level-1 rows (Setores) of a family (CodigoCategoria0 1 or 2), in table order.
QList<ContaNivel> SetoresDaFamilia(comum::BancoDados& banco, qint64 categoria0);
// The rows of level nivel under pai, by name then code (level 0: every Categoria).
QList<ContaNivel> FilhosDe(comum::BancoDados& banco, int nivel, qint64 pai);

// The name of a level-2 row (Grupo) and of its level-1 parent (Setor); nullopt when the row is gone
// (a parent that is gone leaves Setor empty).
struct NomesGrupo {
    QString Grupo;
    QString Setor;
};
std::optional<NomesGrupo> NomesDoGrupo(comum::BancoDados& banco, qint64 CodigoGrupo);

} // namespace contas
