#include "OrdensVenda.h"
#include "Reserva.h"
#include "core/BancoDados.h"
#include "core/Servicos.h"
#include "core/Transacao.h"
#include <QSqlQuery>
#include <QVariant>

namespace vendas {

namespace {

const QString CR = QStringLiteral("\r");

// Sums of fractions (0,1 + 0,2) are not exact in binary: a remainder below this is nothing left.
constexpr double Folga = 0.0000005;

QDate Data(const QVariant& v) {
    if (v.isNull()) return {};
    const QString texto = v.toString();
    return QDate::fromString(texto.left(10), Qt::ISODate);
}

AvisoReserva Aviso(const QString& texto, const QString& titulo, int estilo) {
    return AvisoReserva{texto, titulo, estilo};
}

// The product's current name; null when the product is gone.
QVariant NomeDoProduto(comum::BancoDados& banco, const QVariant& codigo) {
    QSqlQuery q =
        banco.consulta(QStringLiteral("SELECT NomeProduto FROM Produtos WHERE CodigoProduto = ? LIMIT 1"), {codigo});
    if (!q.next()) return {};
    return q.value(0).isNull() ? QVariant(QString()) : q.value(0);
}

} // namespace

QList<OrdemDaVenda> OrdensFabricacaoDaVenda(comum::BancoDados& banco, qint64 CodigoVenda) {
    QList<OrdemDaVenda> ordens;
    if (CodigoVenda < 1) return ordens; // Codigo 0 holds the stand-alone orders
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT NumeroDocto, DataEmissao, NumOrdem FROM VendaOrdemFabrica "
                                                "WHERE Codigo = ? ORDER BY NumeroDocto, NumOrdem"),
                                 {CodigoVenda});
    while (q.next())
        ordens << OrdemDaVenda{q.value(0).toString(), Data(q.value(1)), q.value(2).toLongLong()};
    return ordens;
}

QList<OrdemDaVenda> OrdensEntregaDaVenda(comum::BancoDados& banco, qint64 CodigoVenda) {
    QList<OrdemDaVenda> ordens;
    if (CodigoVenda < 1) return ordens;
    // The first stored row of each number gives its date.
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT e.NumeroDocto, e.DataEmissao FROM VendaEntregas e "
                                                "WHERE e.Codigo = ? AND e.rowid = (SELECT MIN(p.rowid) "
                                                "FROM VendaEntregas p WHERE p.Codigo = e.Codigo "
                                                "AND p.NumeroDocto IS e.NumeroDocto) ORDER BY e.NumeroDocto"),
                                 {CodigoVenda});
    while (q.next())
        ordens << OrdemDaVenda{q.value(0).toString(), Data(q.value(1)), 0};
    return ordens;
}

bool PodeFabricar(comum::BancoDados& banco, qint64 CodigoVenda) {
    if (CodigoVenda < 1) return false;
    // An empty quantity of a line counts 0, as the fabrication choice counts it: "Nova Ordem" is
    // offered exactly when that choice has a product left to plan (or an input is open).
    return !banco
                .valor(QStringLiteral(
                           "SELECT 1 FROM VendaProdutos i WHERE i.Codigo = ? AND i.QdeComprada - COALESCE("
                           "(SELECT SUM(COALESCE(f.QdeFabricar, 0) + COALESCE(f.QdeReservar, 0)) FROM VendaFabricar f "
                           "JOIN VendaOrdemFabrica o ON f.NumOrdem = o.NumOrdem "
                           "WHERE f.CodigoProduto = i.CodigoProduto AND o.Codigo = i.Codigo), 0) > ? "
                           "LIMIT 1"),
                       {CodigoVenda, Folga})
                .isNull();
}

bool PodeEntregar(comum::BancoDados& banco, qint64 CodigoVenda) {
    if (CodigoVenda < 1) return false;
    return !banco
                .valor(QStringLiteral("SELECT 1 FROM VendaProdutos i WHERE i.Codigo = ? AND i.Produto <> 0 "
                                      "AND i.QdeComprada - COALESCE((SELECT SUM(e.QdeEntregue) FROM VendaEntregas e "
                                      "WHERE e.Codigo = i.Codigo AND e.CodigoProduto = i.CodigoProduto), 0) > ? "
                                      "LIMIT 1"),
                       {CodigoVenda, Folga})
                .isNull();
}

qint64 NumOrdemDaVenda(comum::BancoDados& banco, qint64 CodigoVenda, const QString& NumeroDocto) {
    if (CodigoVenda < 1) return 0;
    return banco
        .valor(QStringLiteral("SELECT NumOrdem FROM VendaOrdemFabrica WHERE Codigo = ? AND NumeroDocto = ? "
                              "ORDER BY NumOrdem LIMIT 1"),
               {CodigoVenda, NumeroDocto})
        .toLongLong();
}

ExclusaoOrdem ExcluindoOrdemFabr(comum::BancoDados& banco, qint64 CodigoVenda, const QString& Numero) {
    ExclusaoOrdem r;
    // The checks and the writes see one state: another PC cannot record production in between.
    comum::Transacao t(banco);
    r.NumOrdem = NumOrdemDaVenda(banco, CodigoVenda, Numero);
    if (r.NumOrdem == 0) return r;

    struct Linha {
        QVariant produto, reservar;
    };
    QList<Linha> linhas;
    {
        QSqlQuery q = banco.consulta(QStringLiteral("SELECT CodigoProduto, QdeReservar FROM VendaFabricar "
                                                    "WHERE NumOrdem = ? ORDER BY rowid"),
                                     {r.NumOrdem});
        while (q.next())
            linhas << Linha{q.value(0), q.value(1)};
    }
    for (const Linha& l : linhas) {
        const bool produzido = !banco
                                    .valor(QStringLiteral("SELECT 1 FROM VendaVedididu WHERE NumeroDocto = ? "
                                                          "AND CodigoProduto = ? LIMIT 1"),
                                           {Numero, l.produto})
                                    .isNull();
        if (!produzido) continue;
        r.resultado = ExclusaoOrdem::Recusada;
        const QVariant nome = NomeDoProduto(banco, l.produto);
        if (nome.isNull())
            r.avisos << Aviso(QStringLiteral("Produto não encontrado"), QString(), comum::vb::OKOnly);
        else
            r.avisos << Aviso(QStringLiteral("O produto ") + nome.toString() +
                                  QStringLiteral(" está sendo produzido,") + CR +
                                  QStringLiteral("ou já foi produzido. Não pode excluir esta ordem!"),
                              QStringLiteral("Produtos produzidos nesta Ordem de Fabricação"), comum::vb::Information);
        return r;
    }

    // The order took nothing out of the free stock (its sale's reservation owns what it served
    // from stock), so nothing comes back; the rows only follow the rule. The reservation it
    // released on what it served from stock is the sale's again.
    for (const Linha& l : linhas)
        if (!l.reservar.isNull() && l.reservar.toDouble() != 0) {
            MudandoEstoque(banco, l.produto.toLongLong(), 0, 0);
            r.avisos << ServindoDoEstoque(banco, l.produto.toLongLong(), l.reservar.toDouble(), false);
        }
    banco.executa(QStringLiteral("DELETE FROM VendaFabricar WHERE NumOrdem = ?"), {r.NumOrdem});
    banco.executa(QStringLiteral("DELETE FROM VendaOrdemFabrica WHERE NumOrdem = ?"), {r.NumOrdem});
    t.confirma();
    r.resultado = ExclusaoOrdem::Excluida;
    return r;
}

ExclusaoOrdem ExcluindoOrdemEntr(comum::BancoDados& banco, qint64 CodigoVenda, const QString& Numero) {
    ExclusaoOrdem r;
    if (CodigoVenda < 1) return r;
    comum::Transacao t(banco);
    QVariantList produtos;
    {
        QSqlQuery q = banco.consulta(QStringLiteral("SELECT CodigoProduto FROM VendaEntregas WHERE Codigo = ? "
                                                    "AND NumeroDocto = ? ORDER BY rowid"),
                                     {CodigoVenda, Numero});
        while (q.next())
            produtos << q.value(0);
    }
    if (produtos.isEmpty()) return r;

    for (const QVariant& produto : produtos) {
        // The sale's first item of that product, a product item before an input one: the delivery
        // choice offers inputs too, and an order it issued must stay deletable.
        QSqlQuery q = banco.consulta(QStringLiteral("SELECT QdeEntregue FROM VendaProdutos WHERE Codigo = ? "
                                                    "AND CodigoProduto = ? ORDER BY Produto = 0, rowid LIMIT 1"),
                                     {CodigoVenda, produto});
        if (!q.next()) {
            r.resultado = ExclusaoOrdem::Recusada;
            r.avisos << Aviso(QStringLiteral("não encontrei o produto"), QString(), comum::vb::OKOnly);
            return r;
        }
        if (q.value(0).toDouble() > 0) {
            q.finish();
            r.resultado = ExclusaoOrdem::Recusada;
            r.avisos << Aviso(QStringLiteral("O produto ") + NomeDoProduto(banco, produto).toString() + CR +
                                  QStringLiteral("tem entrega já realizada") + CR +
                                  QStringLiteral("Primeiro estorne a entrega"),
                              QStringLiteral("Entregas já realizadas desta ordem"), comum::vb::Information);
            return r;
        }
    }
    banco.executa(QStringLiteral("DELETE FROM VendaEntregas WHERE Codigo = ? AND NumeroDocto = ?"),
                  {CodigoVenda, Numero});
    t.confirma();
    r.resultado = ExclusaoOrdem::Excluida;
    return r;
}

} // namespace vendas
