#include "Exclusao.h"
#include "Estoque.h"
#include "bank/core/Operacao.h"
#include "bank/core/SaldosBanco.h"
#include "core/BancoDados.h"
#include "core/Moeda.h"
#include "core/Transacao.h"
#include <QMap>
#include <QSet>
#include <QSqlQuery>
#include <QVariant>

namespace pagar {

namespace {

// What the bank register holds of the purchase, and what removing it gives back to each account.
struct MovimentosDaCompra {
    int cheques = 0;
    bool compensado = false; // one of them reconciled or cancelled: the bank has moved on
    QMap<qint64, comum::Moeda> devolver;
};

MovimentosDaCompra LeMovimentos(comum::BancoDados& banco, qint64 codigo) {
    MovimentosDaCompra m;
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT CodigoBanco, Valor, Operacao, Conciliado, Cancelado "
                                                "FROM BancosControle WHERE CodigoCompra = ?"),
                                 {codigo});
    while (q.next()) {
        const banco::Operacao op = banco::OperacaoDe(q.value(2).isNull() ? 0 : q.value(2).toInt());
        if (op == banco::Operacao::Cheque) ++m.cheques;
        if (q.value(3).toInt() != 0 || q.value(4).toInt() != 0) m.compensado = true;
        // The movement took its amount from the balance by its kind's sign; removing it undoes that.
        const comum::Moeda valor = comum::Moeda::deDouble(q.value(1).toDouble());
        m.devolver[q.value(0).toLongLong()] += banco::SinalDe(op) > 0 ? -valor : valor;
    }
    return m;
}

// Stored instalments that the save posted as cheques: an amount on an account that exists.
int PagtosComConta(comum::BancoDados& banco, qint64 codigo) {
    return banco
        .valor(QStringLiteral("SELECT COUNT(*) FROM CompraPagamentos P WHERE P.Codigo = ? "
                              "AND COALESCE(P.ValorPagto, 0) <> 0 AND COALESCE(P.CodigoBanco, 0) <> 0 "
                              "AND EXISTS (SELECT 1 FROM BancosContas B WHERE B.CodigoBanco = P.CodigoBanco)"),
               {codigo})
        .toInt();
}

// One delivered total per catalogue product, from its first item row, as the display loads them.
QList<TotalEntregue> EntreguesGravados(comum::BancoDados& banco, qint64 codigo) {
    QList<TotalEntregue> totais;
    QSet<qint64> vistos;
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT CodigoProduto, QdeEntregue FROM CompraProdutos "
                                                "WHERE Codigo = ? AND COALESCE(Produto, 0) <> 0 ORDER BY rowid"),
                                 {codigo});
    while (q.next()) {
        const qint64 produto = q.value(0).toLongLong();
        if (vistos.contains(produto)) continue;
        vistos.insert(produto);
        totais.append({produto, q.value(1).toDouble()});
    }
    return totais;
}

} // namespace

ResultadoExclusao ExcluindoCompra(comum::BancoDados& banco, qint64 codigo) {
    ResultadoExclusao r;
    comum::Transacao t(banco);
    if (banco.valor(QStringLiteral("SELECT COUNT(*) FROM Compra WHERE Codigo = ?"), {codigo}).toInt() == 0) {
        r.situacao = ResultadoExclusao::NaoEncontrada;
        return r;
    }
    const MovimentosDaCompra movimentos = LeMovimentos(banco, codigo);
    if (movimentos.compensado || movimentos.cheques < PagtosComConta(banco, codigo)) {
        r.situacao = ResultadoExclusao::ChequesCompensados;
        return r;
    }
    const QList<TotalEntregue> entregues = EntreguesGravados(banco, codigo);

    for (const char* tabela : {"Compra", "CompraPagamentos", "CompraProdutos", "CompraEntregas"})
        banco.executa(QStringLiteral("DELETE FROM %1 WHERE Codigo = ?").arg(QLatin1String(tabela)), {codigo});
    // A sale's money-in rows may carry the same number: only the purchase's money out goes.
    banco.executa(QStringLiteral("DELETE FROM Ordalim WHERE CodVendaCompra = ? AND COALESCE(Entrada, 0) = 0"),
                  {codigo});
    banco.executa(QStringLiteral("DELETE FROM BancosControle WHERE CodigoCompra = ?"), {codigo});
    for (auto i = movimentos.devolver.cbegin(); i != movimentos.devolver.cend(); ++i) {
        const bool existe =
            banco.valor(QStringLiteral("SELECT COUNT(*) FROM BancosContas WHERE CodigoBanco = ?"), {i.key()}).toInt() >
            0;
        if (existe && !i.value().zero()) banco::MoveSaldoAtual(banco, i.key(), i.value());
    }
    r.avisos = PassesDeEstoque(banco, false, entregues, {});
    t.confirma();
    r.situacao = ResultadoExclusao::Excluida;
    return r;
}

QString TextoChequesCompensados() {
    return QStringLiteral("Algum lançamento já foi compensado no banco.\r"
                          "Não é possível excluir, por aqui, o mesmo.\r"
                          "Tente resolver de outra forma no controle bancário.");
}

QString TituloChequesCompensados() {
    return QStringLiteral("Cheques compensados");
}

} // namespace pagar
