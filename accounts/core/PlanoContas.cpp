/*
 * Reads and extends the five-level account tree, turning a level number into the table and parent
 * column its SQL needs. Lookups by name and parent code go through AchaConta, which
 * AchaOuCriaConta also calls before inserting. The functions that return lists share ColunasNivel
 * for the column order and LeContas for reading it back, so those two must change together. Names
 * and codes travel as bound values; just table and column names are put into the SQL text.
 */
#include "PlanoContas.h"
#include "core/BancoDados.h"
#include "core/VB.h"
#include <QSqlQuery>

namespace contas {

QString TabelaNivel(int nivel) {
    return QStringLiteral("NivelCategoria%1").arg(nivel);
}

QString ColunaPai(int nivel) {
    return nivel > 0 ? QStringLiteral("CodigoCategoria%1").arg(nivel - 1) : QString();
}

namespace {

// TabelaNivel and ColunaPai build a name for whatever number they get, so the functions taking a
// level from outside test it here before any SQL is formed.
bool NivelValido(int nivel) {
    return nivel >= 0 && nivel < NiveisConta;
}

// Codigo, parent, Nome and the level's own flag columns, in this order, for LeContas.
QString ColunasNivel(int nivel) {
    // Level 0 has no parent column, so a literal 0 fills its place and Nome stays at index 2.
    // Level 3 gives "Codigo, CodigoCategoria2, Nome".
    QString c = QStringLiteral("Codigo, %1, Nome").arg(nivel > 0 ? ColunaPai(nivel) : QStringLiteral("0"));
    if (nivel == 1 || nivel == 2) c += QStringLiteral(", Travado");
    if (nivel == 4) c += QStringLiteral(", CodigoProduto");
    return c;
}

QList<ContaNivel> LeContas(comum::BancoDados& banco, int nivel, const QString& sql, const QVariantList& parametros) {
    QList<ContaNivel> r;
    QSqlQuery q = banco.consulta(sql, parametros);
    while (q.next()) {
        ContaNivel c;
        c.Codigo = q.value(0).toLongLong();
        c.Pai = q.value(1).toLongLong();
        c.Nome = q.value(2).toString();
        // Travado and CodigoProduto belong to different levels, so both can sit at index 3. A null
        // CodigoProduto converts to 0, which reads as untied.
        if (nivel == 1 || nivel == 2) c.Travado = comum::LogicoDoBanco(q.value(3));
        if (nivel == 4) c.CodigoProduto = q.value(3).toLongLong();
        r << c;
    }
    return r;
}

} // namespace

// When several rows share the name under one parent, the lowest Codigo wins, so repeated calls
// settle on the same row.
std::optional<qint64> AchaConta(comum::BancoDados& banco, int nivel, const QString& nome, qint64 pai) {
    if (!NivelValido(nivel)) return std::nullopt;
    // Nome carries the case-insensitive collation, so '=' matches "outros" with "Outros"; a bound
    // value is never read as a pattern.
    const QVariant codigo =
        nivel == 0
            ? banco.valor(QStringLiteral("SELECT Codigo FROM NivelCategoria0 WHERE Nome = ? ORDER BY Codigo "
                                         "LIMIT 1"),
                          {nome})
            : banco.valor(QStringLiteral("SELECT Codigo FROM %1 WHERE %2 = ? AND Nome = ? ORDER BY Codigo LIMIT 1")
                              .arg(TabelaNivel(nivel), ColunaPai(nivel)),
                          {pai, nome});
    if (codigo.isNull()) return std::nullopt;
    return codigo.toLongLong();
}

qint64 AchaOuCriaConta(comum::BancoDados& banco, int nivel, const QString& nome, qint64 pai,
                       std::optional<qint64> CodigoProduto) {
    if (!NivelValido(nivel)) return 0;
    // A row that already exists is returned as it is: the CodigoProduto passed in is not written
    // to it.
    if (const std::optional<qint64> achado = AchaConta(banco, nivel, nome, pai)) return *achado;
    if (nivel == 0)
        banco.executa(QStringLiteral("INSERT INTO NivelCategoria0 (Nome) VALUES (?)"), {nome});
    else if (nivel == 4)
        banco.executa(QStringLiteral("INSERT INTO NivelCategoria4 (CodigoCategoria3, Nome, CodigoProduto, Marca) "
                                     "VALUES (?, ?, ?, 0)"),
                      {pai, nome, CodigoProduto ? QVariant(*CodigoProduto) : QVariant()});
    else
        banco.executa(
            QStringLiteral("INSERT INTO %1 (%2, Nome) VALUES (?, ?)").arg(TabelaNivel(nivel), ColunaPai(nivel)),
            {pai, nome});
    // Must directly follow the insert, since another insert in between would change the code
    // returned.
    return banco.ultimoCodigo();
}

QList<ContaNivel> SetoresDaFamilia(comum::BancoDados& banco, qint64 categoria0) {
    // Ordered by Codigo, unlike FilhosDe, which sorts by name.
    return LeContas(banco, 1,
                    QStringLiteral("SELECT %1 FROM NivelCategoria1 WHERE CodigoCategoria0 = ? ORDER BY Codigo")
                        .arg(ColunasNivel(1)),
                    {categoria0});
}

QList<ContaNivel> FilhosDe(comum::BancoDados& banco, int nivel, qint64 pai) {
    if (!NivelValido(nivel)) return {};
    if (nivel == 0)
        return LeContas(
            banco, 0, QStringLiteral("SELECT %1 FROM NivelCategoria0 ORDER BY Nome, Codigo").arg(ColunasNivel(0)), {});
    return LeContas(banco, nivel,
                    QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY Nome, Codigo")
                        .arg(ColunasNivel(nivel), TabelaNivel(nivel), ColunaPai(nivel)),
                    {pai});
}

std::optional<NomesGrupo> NomesDoGrupo(comum::BancoDados& banco, qint64 CodigoGrupo) {
    // With an inner join, a Grupo whose Setor is gone would give no row and look deleted itself.
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT G.Nome, S.Nome FROM NivelCategoria2 G "
                                                "LEFT JOIN NivelCategoria1 S ON S.Codigo = G.CodigoCategoria1 "
                                                "WHERE G.Codigo = ?"),
                                 {CodigoGrupo});
    if (!q.next()) return std::nullopt;
    return NomesGrupo{q.value(0).toString(), q.value(1).toString()};
}

} // namespace contas
