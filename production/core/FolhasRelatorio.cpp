/*
 * Draws a run of report numbers from the counter kept in the first DadosEmpresa row and can undo
 * that draw. TomandoFolhas keeps the counter's earlier value beside the numbers drawn, and
 * DevolvendoFolhas needs that same block to decide whether the counter may go back.
 * ProximoRelVedididu only computes a successor and stores nothing.
 */
#include "FolhasRelatorio.h"
#include "core/BancoDados.h"
#include "core/Numeracao.h"
#include "core/Transacao.h"
#include <QSqlQuery>
#include <stdexcept>

namespace producao {

QString ProximoRelVedididu(const QString& Anterior) {
    return comum::ProximoNumero(Anterior, comum::LetraDoContador(comum::Contador::RelVedididu));
}

BlocoFolhas TomandoFolhas(comum::BancoDados& banco, int Quantidade) {
    if (Quantidade < 1 || Quantidade > MaximoFolhas)
        throw std::invalid_argument("quantidade de folhas fora de 1 a 999");
    BlocoFolhas bloco;
    comum::Transacao t(banco);
    bloco.Inicial =
        banco.valor(QStringLiteral("SELECT UltimoRelVedididu FROM DadosEmpresa ORDER BY rowid LIMIT 1")).toString();
    for (int i = 0; i < Quantidade; ++i)
        bloco.Numeros.append(comum::TomandoNumero(banco, comum::Contador::RelVedididu));
    t.confirma();
    return bloco;
}

bool DevolvendoFolhas(comum::BancoDados& banco, const BlocoFolhas& bloco) {
    if (bloco.Numeros.isEmpty()) return false;
    comum::Transacao t(banco);
    QSqlQuery q =
        banco.consulta(QStringLiteral("SELECT rowid, UltimoRelVedididu FROM DadosEmpresa ORDER BY rowid LIMIT 1"));
    // A counter that differs from the block's last number has moved on, and restoring Inicial then
    // would hand out numbers already drawn.
    if (!q.next() || q.value(1).toString() != bloco.Numeros.constLast()) return false;
    const qint64 linha = q.value(0).toLongLong();
    q.finish();
    banco.executa(QStringLiteral("UPDATE DadosEmpresa SET UltimoRelVedididu = ? WHERE rowid = ?"),
                  {bloco.Inicial, linha});
    t.confirma();
    return true;
}

} // namespace producao
