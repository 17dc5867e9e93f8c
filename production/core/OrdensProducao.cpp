/*
 * Reads which fabrication orders are still open, which products they owe and how much, using
 * SELECTs alone. An order number is brought to its stored form before it is compared, and
 * PreenchendoOF puts the dash back for the list. What is owed comes from Restante, fed with
 * planned quantities from VendaFabricar and recorded ones from VendaVedididu. ItensEmAlteracao is
 * the state a caller keeps between calls: for a line it holds, the quantities of its own report
 * are left out, and a null pointer counts every stored report.
 */
#include "OrdensProducao.h"
#include "core/BancoDados.h"
#include "core/Numeracao.h"
#include "core/VB.h"
#include <QHash>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>

namespace producao {

// Sums of fractions (0,1 + 4,1 + 0,8) are not exact in binary: what an order owes is judged at six
// decimal places, as the sales side does, so an order made in full never owes a crumb and stays open.
double Restante(double fabricar, double produzido) {
    // Adding 0.0 turns a negative zero into a plain one: 5 ordered and 5.0000001 made gives about
    // -0.1 before rounding, which rounds to -0.0 and could be shown with a minus sign.
    return std::round((fabricar - produzido) * 1e6) / 1e6 + 0.0;
}

namespace {

// Insertion and lookup both build the key here, so "faa-0012" and "FAA0012" meet as the same
// order.
QString Chave(const QString& NumeroDocto) {
    return NumeroOrdemArmazenado(NumeroDocto).toUpper();
}

// Produced so far of each product on the order: every stored report, and every report but
// `relatorio` (for the lines under alteration).
struct Produzido {
    double todos = 0;
    double outros = 0;
};

QHash<qint64, Produzido> ProduzidoNaOrdem(comum::BancoDados& banco, const QString& numero, qint64 relatorio) {
    QHash<qint64, Produzido> r;
    QSqlQuery q =
        banco.consulta(QStringLiteral("SELECT CodigoProduto, SUM(QdeVedididu), "
                                      "SUM(CASE WHEN NumRelatorio = ? THEN 0 ELSE QdeVedididu END) FROM VendaVedididu "
                                      "WHERE NumeroDocto = ? GROUP BY CodigoProduto"),
                       {relatorio, numero});
    while (q.next())
        r.insert(q.value(0).toLongLong(), {q.value(1).toDouble(), q.value(2).toDouble()});
    return r;
}

} // namespace

// A stored number passes through unchanged, so either form may be given. A text shorter than seven
// characters overlaps itself: "FAA1" becomes "FAAFAA1".
QString NumeroOrdemArmazenado(const QString& texto) {
    const QString t = texto.trimmed();
    return t.left(3) + t.right(4);
}

QString NumeroOrdemMostrado(const QString& armazenado) {
    return armazenado.left(3) + QLatin1Char('-') + armazenado.right(4);
}

void ItensEmAlteracao::AlterandoItem(qint64 RelatorioAtual, const QString& NumeroDocto, qint64 CodigoProduto) {
    // The set belongs to one report at a time; entries kept from the previous one would leave out
    // the quantities of the wrong report.
    if (RelatorioAtual != relatorio_) Limpa();
    relatorio_ = RelatorioAtual;
    itens_.insert({Chave(NumeroDocto), CodigoProduto});
}

void ItensEmAlteracao::Limpa() {
    relatorio_ = 0;
    itens_.clear();
}

bool ItensEmAlteracao::alterado(const QString& NumeroDocto, qint64 CodigoProduto) const {
    return itens_.contains({Chave(NumeroDocto), CodigoProduto});
}

QStringList ItensEmAlteracao::ordens() const {
    QSet<QString> ordens;
    // Two products altered on one order give its number once.
    for (const auto& item : itens_)
        ordens.insert(item.first);
    return QStringList(ordens.begin(), ordens.end());
}

std::optional<OrdemFabricacao> AchaOrdem(comum::BancoDados& banco, const QString& NumeroDocto) {
    QSqlQuery q =
        banco.consulta(QStringLiteral("SELECT NumOrdem, Codigo, NumeroDocto, Produzido FROM VendaOrdemFabrica "
                                      "WHERE NumeroDocto = ? ORDER BY NumOrdem LIMIT 1"),
                       {NumeroOrdemArmazenado(NumeroDocto)});
    if (!q.next()) return std::nullopt;
    return OrdemFabricacao{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString(),
                           comum::LogicoDoBanco(q.value(3))};
}

QStringList PreenchendoOF(comum::BancoDados& banco, const ItensEmAlteracao* alteracao) {
    // The orders under alteration join the open ones through one placeholder each.
    const QStringList reabertas = alteracao ? alteracao->ordens() : QStringList();
    QString sql = QStringLiteral("SELECT NumeroDocto FROM VendaOrdemFabrica WHERE IFNULL(Produzido, 0) = 0");
    QVariantList parametros;
    if (!reabertas.isEmpty()) {
        QStringList marcas;
        for (const QString& numero : reabertas) {
            marcas << QStringLiteral("?");
            parametros << numero;
        }
        // Two reopened orders add " OR NumeroDocto IN (?,?)". An order both open and reopened is
        // still one row, so it is listed once.
        sql += QStringLiteral(" OR NumeroDocto IN (") + marcas.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    sql += QStringLiteral(" ORDER BY NumeroDocto");
    QStringList r;
    QSqlQuery q = banco.consulta(sql, parametros);
    while (q.next())
        r << NumeroOrdemMostrado(q.value(0).toString());
    return r;
}

QList<ProdutoDaOrdem> PreenchendoProd(comum::BancoDados& banco, const QString& NumeroDocto,
                                      const ItensEmAlteracao* alteracao) {
    QList<ProdutoDaOrdem> r;
    const auto ordem = AchaOrdem(banco, NumeroDocto);
    if (!ordem) return r;
    const qint64 relatorio = alteracao ? alteracao->relatorio() : 0;
    const QHash<qint64, Produzido> produzido = ProduzidoNaOrdem(banco, ordem->NumeroDocto, relatorio);
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT f.CodigoProduto, f.QdeFabricar, p.NomeProduto, "
                                                "p.CodigoProduto IS NOT NULL FROM VendaFabricar f "
                                                "LEFT JOIN Produtos p ON p.CodigoProduto = f.CodigoProduto "
                                                "WHERE f.NumOrdem = ? ORDER BY f.rowid"),
                                 {ordem->NumOrdem});
    while (q.next()) {
        const qint64 codigo = q.value(0).toLongLong();
        // A product no report has recorded is missing from the hash, and value() then gives zeros.
        const Produzido p = produzido.value(codigo);
        const bool alterado = alteracao && alteracao->alterado(ordem->NumeroDocto, codigo);
        // With 10 ordered and 10 made in report 7, the product is not offered; once that line is
        // under alteration, outros is 0, 10 are owed again and it returns to the picker.
        if (Restante(q.value(1).toDouble(), alterado ? p.outros : p.todos) > 0 && q.value(3).toBool())
            r.append({q.value(2).toString(), codigo});
    }
    return r;
}

double FaltaNaOrdem(comum::BancoDados& banco, qint64 CodigoProduto, const QString& NumeroDocto,
                    const ItensEmAlteracao* alteracao) {
    const QString numero = NumeroOrdemArmazenado(NumeroDocto);
    QString sql =
        QStringLiteral("SELECT SUM(QdeVedididu) FROM VendaVedididu WHERE NumeroDocto = ? AND CodigoProduto = ?");
    QVariantList parametros{numero, CodigoProduto};
    // With 10 ordered, 4 made in report 7 and 3 in report 9, 3 are owed, or 7 while the line of
    // report 7 is under alteration.
    if (alteracao && alteracao->alterado(numero, CodigoProduto)) {
        sql += QStringLiteral(" AND NumRelatorio <> ?");
        parametros << alteracao->relatorio();
    }
    // SUM over no rows is NULL, read here as 0.
    const double produzido = banco.valor(sql, parametros).toDouble();
    const double fabricar =
        banco
            .valor(QStringLiteral("SELECT SUM(QdeFabricar) FROM VendaFabricar WHERE CodigoProduto = ? AND NumOrdem = "
                                  "(SELECT NumOrdem FROM VendaOrdemFabrica WHERE NumeroDocto = ? "
                                  "ORDER BY NumOrdem LIMIT 1)"),
                   {CodigoProduto, numero})
            .toDouble();
    return Restante(fabricar, produzido);
}

ClienteDaOrdem EncontraCliente(comum::BancoDados& banco, qint64 CodigoVenda) {
    if (CodigoVenda == 0)
        return {QStringLiteral("Reposição de Estoques"), comum::NumeroFormatado(QStringLiteral("PAA0000"))};
    ClienteDaOrdem r;
    QSqlQuery q =
        banco.consulta(QStringLiteral("SELECT v.NumeroDocumento, c.Nome FROM Venda v "
                                      "LEFT JOIN Clientes c ON c.Codigo = v.CodigoCliente WHERE v.Codigo = ?"),
                       {CodigoVenda});
    if (!q.next()) return r;
    const QString numero = q.value(0).toString();
    if (!numero.isEmpty()) r.Pedido = comum::NumeroFormatado(numero);
    r.Cliente = q.value(1).toString();
    return r;
}

QString UnidadeDoProduto(comum::BancoDados& banco, qint64 CodigoProduto) {
    return banco
        .valor(QStringLiteral("SELECT u.NomeUnidade FROM Produtos p JOIN Unidades u ON u.CodigoUnidade = p.Unidade "
                              "WHERE p.CodigoProduto = ?"),
               {CodigoProduto})
        .toString();
}

} // namespace producao
