/*
 * Deletes the record a view stands on and leaves the view on a sensible neighbour. The path is
 * fixed: note the current and following codes, check and delete inside one transaction, confirm,
 * then reopen the view and reposition it. Refusals leave before the confirmation and before the
 * reopen, so the cursor stays where it was. The outcome travels back in an Exclusao carrying the
 * message to show.
 */
#include "ExcluindoAlmox.h"
#include "Almoxarifado.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Transacao.h"
#include <QSqlQuery>
#include <algorithm>

namespace almox {

namespace {

// One matching row is enough, so the query stops at the first and a valid value means yes. The
// column name is put into the text because SQL cannot bind a name; callers pass a fixed literal,
// while the code is bound.
bool TemEmprestimoAberto(comum::BancoDados& banco, const QString& coluna, qint64 codigo) {
    return banco
        .valor(QStringLiteral("SELECT 1 FROM AlmoEntr WHERE %1 = ? AND DataRetorno IS NULL LIMIT 1").arg(coluna),
               {codigo})
        .isValid();
}

Exclusao Recusa(FimExclusao fim, const QString& texto, const QString& titulo) {
    Exclusao e;
    e.fim = fim;
    e.texto = texto;
    e.titulo = titulo;
    e.icone = true;
    return e;
}

} // namespace

Exclusao SemRegistro(const QString& comando) {
    return Recusa(FimExclusao::SemRegistro, QStringLiteral("Não tem nenhum registro"), comando);
}

Exclusao ExcluindoRegistro(comum::BancoDados& banco, int visao) {
    Estado& est = estado();
    comum::Cursor* c = est.dados(visao);
    if (!c || c->RecordCount() < 1 || c->BOF() || c->EOF()) return SemRegistro(QStringLiteral("Excluir"));

    // Code and position are read now because the reopen further down destroys this cursor.
    const qint64 codigo = c->inteiro(QStringLiteral("Codigo"));
    const int posicao = c->AbsolutePosition();
    // The record that takes the deleted one's place, found again by its code after the reopen.
    qint64 seguinte = 0;
    {
        // The clone is moved instead of the view's own cursor, so a refusal leaves the screen's
        // record current. The block ends the clone before the transaction begins. On the last row
        // the clone reaches the end and seguinte stays 0.
        comum::Cursor proximo = c->Clone();
        proximo.MoveNext();
        if (!proximo.EOF()) seguinte = proximo.inteiro(QStringLiteral("Codigo"));
    }

    Exclusao r;
    r.fim = FimExclusao::Excluido;
    {
        comum::Transacao t(banco);
        switch (visao) {
        case Ferramentas:
            // Asked inside the transaction that deletes, so that the answer and the delete belong
            // to one unit of work.
            if (TemEmprestimoAberto(banco, QStringLiteral("CodigoBens"), codigo))
                return Recusa(FimExclusao::EmUso, QStringLiteral("Não pode excluir patrimônio em uso"),
                              QStringLiteral("Patrimônio em Uso"));
            banco.executa(QStringLiteral("DELETE FROM AlmoBens WHERE Codigo = ?"), {codigo});
            break;
        case Funcionarios:
            if (TemEmprestimoAberto(banco, QStringLiteral("CodigoFunc"), codigo))
                return Recusa(FimExclusao::ComPatrimonio, QStringLiteral("Não pode excluir funcionário com patrimônio"),
                              QStringLiteral("Funcionário com Patrimônio"));
            banco.executa(QStringLiteral("DELETE FROM AlmoFunc WHERE Codigo = ?"), {codigo});
            break;
        default: {
            // An open lending deleted gives its tool back, unless another open lending still holds it.
            QSqlQuery q = banco.consulta(
                QStringLiteral("SELECT CodigoBens, DataRetorno FROM AlmoEntr WHERE Codigo = ?"), {codigo});
            const bool existe = q.next();
            const qint64 bens = existe ? q.value(0).toLongLong() : 0;
            const bool aberto = existe && q.value(1).isNull();
            // Both values are copied out by now; finishing the query releases its read before the
            // same table is written.
            q.finish();
            // The lending is still stored at this point, so the subquery has to leave out its own
            // code. If lendings 7 and 9 are both open on tool 3, deleting 7 updates no row, the
            // tool keeps its holder and ferramentaDevolvida stays false.
            if (aberto && bens > 0)
                r.ferramentaDevolvida =
                    banco.executa(QStringLiteral("UPDATE AlmoBens SET Usuario = 0 WHERE Codigo = ? AND NOT EXISTS "
                                                 "(SELECT 1 FROM AlmoEntr WHERE CodigoBens = ? AND DataRetorno IS NULL "
                                                 "AND Codigo <> ?)"),
                                  {bens, bens, codigo}) > 0;
            banco.executa(QStringLiteral("DELETE FROM AlmoEntr WHERE Codigo = ?"), {codigo});
            break;
        }
        }
        t.confirma();
    }

    const int n = AbreVisao(banco, visao);
    // AbreVisao replaced the cursor, so the earlier pointer is dead and must be fetched again.
    c = est.dados(visao);
    if (n < 1) {
        est.CodigoAtual[size_t(visao)] = 0;
        r.fim = FimExclusao::Ultimo;
        r.texto = QStringLiteral("Excluindo o último Registro");
        r.titulo = QStringLiteral("Excluindo Nome");
        return r;
    }
    // The following record is looked up by code. Without one, the old zero-based position is
    // limited to the new last row: deleting the fifth of 5 rows gives min(4, 3) = 3, the new
    // fourth row.
    if (seguinte == 0 || !c->FindFirst(FonteVisao(visao).tabela + QStringLiteral(".Codigo = ?"), {seguinte}))
        c->setAbsolutePosition(std::min(posicao, n - 1));
    // Kept in step with the cursor, so that a later AchaAtual goes to this record and not to the
    // deleted one.
    est.CodigoAtual[size_t(visao)] = c->inteiro(QStringLiteral("Codigo"));
    return r;
}

} // namespace almox
