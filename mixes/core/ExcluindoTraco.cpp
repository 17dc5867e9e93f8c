/*
 * Deletes a mix row while keeping the in-use flag on some variant of a mix that products use.
 * ExcluiTraco checks and writes inside one transaction and reports the outcome in its result;
 * ExcluindoTracoConfirmado calls it and shows the message afterwards, when the transaction is
 * over. The hand-over works inside a transaction its caller opened, so a refusal there can still
 * be undone. The small counting and lookup queries serve these checks and the rest of the program.
 */
#include "ExcluindoTraco.h"
#include "core/BancoDados.h"
#include "core/Servicos.h"
#include "core/Transacao.h"
#include "core/VB.h"

namespace tracos {

qint64 TracoUsando(comum::BancoDados& banco, qint64 codTraco) {
    return banco.valor(QStringLiteral("SELECT COUNT(*) AS Prod FROM Produtos WHERE CodigoTraco = ?"), {codTraco})
        .toLongLong();
}

qint64 ContandoCodigoTraco(comum::BancoDados& banco, qint64 codTraco) {
    return banco.valor(QStringLiteral("SELECT COUNT(*) AS Prod FROM Deviro WHERE CodigoTraco = ?"), {codTraco})
        .toLongLong();
}

qint64 AchandoCodigoTraco(comum::BancoDados& banco, const QString& nome) {
    return banco
        .valor(QStringLiteral("SELECT IFNULL(CodigoTraco, 0) FROM Deviro WHERE NomeTraco = ? "
                              "ORDER BY TracoVariante, Codigo LIMIT 1"),
               {nome})
        .toLongLong();
}

// DISTINCT folds the variants of a mix into one entry, and rows without a name are left out.
QStringList NomesDosTracos(comum::BancoDados& banco) {
    QStringList nomes;
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT DISTINCT NomeTraco FROM Deviro WHERE NomeTraco IS NOT NULL ORDER BY NomeTraco"));
    while (q.next())
        nomes << q.value(0).toString();
    return nomes;
}

qint64 ContandoTracosEmUso(comum::BancoDados& banco) {
    return banco.valor(QStringLiteral("SELECT COUNT(*) FROM Deviro WHERE Plantao <> 0")).toLongLong();
}

bool LendoMortoCarregado(comum::BancoDados& banco) {
    return comum::LogicoDoBanco(banco.valor(QStringLiteral("SELECT Morto FROM DadosEmpresa LIMIT 1")));
}

TrocaPlantao TrocandoPlantaoDaVariante(comum::BancoDados& banco, const QString& nome, qint64 variante) {
    comum::Transacao tr(banco);
    // Looked up inside the same transaction as the hand-over, so both see the same rows. With no
    // match the code is 0, which excludes no row of that name from the search.
    const qint64 codigo =
        banco
            .valor(QStringLiteral("SELECT Codigo FROM Deviro WHERE NomeTraco = ? AND TracoVariante = ? LIMIT 1"),
                   {nome, variante})
            .toLongLong();
    const TrocaPlantao r = TrocandoPlantao(banco, nome, codigo);
    tr.confirma();
    return r;
}

TrocaPlantao TrocandoPlantao(comum::BancoDados& banco, const QString& nome, qint64 codigo) {
    TrocaPlantao r;
    r.houve = true;
    // Cleared for the whole name before one row is flagged, so two variants of a name are not left
    // in use together.
    LimpandoPlantoes(banco, nome);
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT Codigo, NomeTraco, IFNULL(TracoVariante, 0) FROM Deviro "
                                                "WHERE NomeTraco = ? AND Codigo <> ? "
                                                "ORDER BY TracoVariante, Codigo LIMIT 1"),
                                 {nome, codigo});
    // Starts as the row giving up the flag, so finding no other variant sets the flag back on it.
    // With variants 0, 1 and 2, giving up 0 picks 1, and giving up 2 picks 0.
    qint64 novo = codigo;
    if (q.next()) {
        novo = q.value(0).toLongLong();
        r.trocou = true;
        r.nome = q.value(1).toString();
        r.variante = q.value(2).toInt();
    }
    q.finish();
    // Refused: the row keeps the flag, so the mix stays in use.
    banco.executa(QStringLiteral("UPDATE Deviro SET Plantao = -1 WHERE Codigo = ?"), {novo});
    return r;
}

ExclusaoTraco ExcluiTraco(comum::BancoDados& banco, qint64 codigo) {
    ExclusaoTraco x;
    try {
        // Leaving this block without confirma undoes the writes, so the early returns below need
        // no clean-up of their own.
        comum::Transacao t(banco);
        QSqlQuery q = banco.consulta(QStringLiteral("SELECT IFNULL(NomeTraco, ''), IFNULL(CodigoTraco, 0), "
                                                    "IFNULL(Plantao, 0) FROM Deviro WHERE Codigo = ?"),
                                     {codigo});
        if (!q.next()) {
            x.situacao = SituacaoExclusao::NaoExiste;
            // Counted even though nothing was deleted, so the caller can correct its total after
            // another PC's deletion.
            x.total = banco.valor(QStringLiteral("SELECT COUNT(*) FROM Deviro")).toLongLong();
            return x;
        }
        x.nome = q.value(0).toString();
        const qint64 codigoTraco = q.value(1).toLongLong();
        const bool emUso = q.value(2).toLongLong() != 0;
        q.finish();

        if (TracoUsando(banco, codigoTraco) > 0) {
            // The count includes the row being deleted: 1 means it is the last of its mix number,
            // 2 means one row would remain for the products.
            if (ContandoCodigoTraco(banco, codigoTraco) <= 1) {
                // The last row of a mix that products use: they would point at no mix.
                x.troca.houve = true;
                x.situacao = SituacaoExclusao::Recusado;
                return x;
            }
            // A variant that is not in use has no flag to pass on and is deleted directly.
            if (emUso) {
                x.troca = TrocandoPlantao(banco, x.nome, codigo);
                // The check above counts rows by mix number, but the hand-over searches by name,
                // so it can still find no other variant.
                if (!x.troca.trocou) {
                    x.situacao = SituacaoExclusao::Recusado;
                    return x; // rolled back: the flags stay as they were
                }
            }
        }
        banco.executa(QStringLiteral("DELETE FROM Deviro WHERE Codigo = ?"), {codigo});
        // Counted after the delete and before the commit: 0 means the deleted row was the last of
        // its name.
        x.nomeRemovido =
            banco.valor(QStringLiteral("SELECT COUNT(*) FROM Deviro WHERE NomeTraco = ?"), {x.nome}).toLongLong() == 0;
        x.total = banco.valor(QStringLiteral("SELECT COUNT(*) FROM Deviro")).toLongLong();
        t.confirma();
        // Set only after the commit, so a failure before this point is not reported as a deletion.
        x.situacao = SituacaoExclusao::Excluido;
    } catch (const comum::ErroBanco& e) {
        // A fresh result, whose default situation is Falhou, replaces the half-filled one, so no
        // hand-over that was rolled back gets reported.
        ExclusaoTraco f;
        f.texto = QStringLiteral("O traço não foi excluído.\r%1 (erro %2)").arg(e.descricao()).arg(e.numero());
        f.titulo = QStringLiteral("Erro ao Excluir");
        return f;
    }
    return x;
}

ExclusaoTraco ExcluindoTracoConfirmado(comum::BancoDados& banco, qint64 codigo) {
    ExclusaoTraco x = ExcluiTraco(banco, codigo);
    switch (x.situacao) {
    case SituacaoExclusao::Falhou:
        comum::MsgBox(x.texto, comum::vb::OKOnly | comum::vb::Exclamation, x.titulo);
        break;
    case SituacaoExclusao::NaoExiste:
        comum::MsgBox(QStringLiteral("Este traço foi excluído por outro usuário."),
                      comum::vb::OKOnly | comum::vb::Information, QStringLiteral("Traço Excluído"));
        break;
    default:
        // Reached for both a deletion and a refusal; it shows nothing when no hand-over was tried,
        // so a plain deletion ends silently.
        MostraTrocaPlantao(x.troca, QStringLiteral("Excluir"));
        break;
    }
    return x;
}

} // namespace tracos
