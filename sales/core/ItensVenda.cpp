/*
 * Checks a sale item's quantity against the fabrication and delivery rows stored for its document,
 * works out its value, finds duplicate or blank entries in row texts, and reads lines, products
 * and units from the catalogue. It only reads the database. Both order checks pass their sums
 * through Compara, so their result codes mean the same. A catalogue pick takes two steps:
 * LinhaDoItem turns a line's name and kind into its code, which ProdutoDaLinha then needs to find
 * the product.
 */
#include "ItensVenda.h"
#include "core/BancoDados.h"
#include "core/LinhasEditaveis.h"
#include <QSqlQuery>
#include <cmath>

namespace vendas {

namespace {

// 0 equal, 1 the orders hold more than the quantity, 2 less. Sums of fractions (0,1 + 0,2) are
// not exact in binary, so the difference is judged at six decimal places.
int Compara(double quantidade, const QVariant& naOrdem) {
    // 0.3 against a stored 0.1 + 0.2 differs by about -5.6e-17; scaled by 1e6 and rounded this is
    // zero, so the result is 0. A Null sum, which SUM gives when no row matches, counts as nothing
    // ordered.
    const double d = std::round((quantidade - (naOrdem.isNull() ? 0.0 : naOrdem.toDouble())) * 1e6);
    if (d == 0) return 0;
    // A quantity of 5 against 8 in the orders is negative and gives 1; 8 against 5 gives 2.
    return d < 0 ? 1 : 2;
}

} // namespace

int ConferindoFabricacao(comum::BancoDados& banco, qint64 codigo, qint64 codigoProduto, double quantidade, bool maior) {
    // A document not yet saved (code 0) has no orders; code 0 is where the stand-alone orders are
    // kept, and those belong to no sale.
    if (codigo < 1) return maior ? Compara(quantidade, QVariant()) : 0;
    // What is to be made and what is reserved count together: 4 and 6 match a quantity of 10. The
    // COALESCE on each column matters because Null plus a number is Null, which would drop the
    // whole row from the sum.
    if (maior)
        return Compara(
            quantidade,
            banco.valor(QStringLiteral("SELECT SUM(COALESCE(f.QdeFabricar, 0) + COALESCE(f.QdeReservar, 0)) "
                                       "FROM VendaOrdemFabrica o JOIN VendaFabricar f ON o.NumOrdem = f.NumOrdem "
                                       "WHERE o.Codigo = ? AND f.CodigoProduto = ?"),
                        {codigo, codigoProduto}));
    // Here quantidade plays no part: SELECT 1 yields a value as soon as one row matches, so a Null
    // result means that no order holds the product.
    return banco.valor(
                    QStringLiteral("SELECT 1 FROM VendaOrdemFabrica o JOIN VendaFabricar f ON o.NumOrdem = f.NumOrdem "
                                   "WHERE o.Codigo = ? AND f.CodigoProduto = ? LIMIT 1"),
                    {codigo, codigoProduto})
                   .isNull()
               ? 0
               : 1;
}

// Returns the same codes as ConferindoFabricacao, but needs no join because the delivery rows
// carry the document's code themselves.
int ConferindoEntrega(comum::BancoDados& banco, qint64 codigo, qint64 codigoProduto, double quantidade, bool maior) {
    if (codigo < 1) return maior ? Compara(quantidade, QVariant()) : 0;
    if (maior)
        return Compara(quantidade, banco.valor(QStringLiteral("SELECT SUM(COALESCE(QdeEntregue, 0)) FROM VendaEntregas "
                                                              "WHERE Codigo = ? AND CodigoProduto = ?"),
                                               {codigo, codigoProduto}));
    return banco.valor(QStringLiteral("SELECT 1 FROM VendaEntregas WHERE Codigo = ? AND CodigoProduto = ? LIMIT 1"),
                       {codigo, codigoProduto})
                   .isNull()
               ? 0
               : 1;
}

comum::Moeda ValorDoItem(double quantidade, comum::Moeda preco, double imposto) {
    // Quantity and tax form one factor, so the price is multiplied once: 2 units at 10.00 with 5
    // percent tax give 10.00 x 2.1 = 21.00.
    return preco.vezes(quantidade * (imposto / 100 + 1));
}

int EncontraProduto(const QStringList& linhas, int atual, const QString& tipo, const QString& linha,
                    const QString& produto) {
    // Cells 8, 9 and 0 of a row hold kind, line and product. The match is exact, so a difference
    // in letter case makes another item.
    const auto mesmo = [&](const QString& texto) {
        return comum::CelulaDaLinha(texto, 8) == tipo && comum::CelulaDaLinha(texto, 9) == linha &&
               comum::CelulaDaLinha(texto, 0) == produto;
    };
    // This test comes before the search, so an item altered under its own names is not reported
    // against itself, even if another row holds the same names. The bounds are checked first
    // because atual may be -1.
    if (atual >= 0 && atual < linhas.size() && mesmo(linhas.at(atual))) return -1;
    for (int i = 0; i < linhas.size(); ++i)
        if (mesmo(linhas.at(i))) return i;
    return -1;
}

int PrimeiroEmBranco(const QStringList& textos) {
    for (int i = 0; i < textos.size(); ++i)
        if (textos.at(i).trimmed().isEmpty()) return i;
    return -1;
}

std::optional<qint64> LinhaDoItem(comum::BancoDados& banco, const QString& nomeLinha, bool insumo) {
    // Comparing both sides with 0 reduces them to plain truth values, so a stored -1 matches a
    // bound 1. A line whose Insumo is Null matches neither kind.
    const QVariant v = banco.valor(QStringLiteral("SELECT CodigoLinha FROM Linhas WHERE NomeLinha = ? "
                                                  "AND (Insumo <> 0) = (? <> 0) ORDER BY CodigoLinha LIMIT 1"),
                                   {nomeLinha.trimmed(), insumo});
    if (v.isNull()) return std::nullopt;
    return v.toLongLong();
}

std::optional<ProdutoEscolhido> ProdutoDaLinha(comum::BancoDados& banco, const QString& nomeProduto,
                                               qint64 codigoLinha) {
    // The LEFT JOIN keeps a product whose unit is missing. Among products of the same name in the
    // line, the lowest code wins.
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT u.NomeUnidade, p.PrecoRezovEemImposto, p.Imposto "
                                                "FROM Produtos p LEFT JOIN Unidades u ON u.CodigoUnidade = p.Unidade "
                                                "WHERE p.NomeProduto = ? AND p.CodigoLinha = ? "
                                                "ORDER BY p.CodigoProduto LIMIT 1"),
                                 {nomeProduto.trimmed(), codigoLinha});
    if (!q.next()) return std::nullopt;
    ProdutoEscolhido p;
    p.NomeUnidade = q.value(0).toString();
    if (!q.value(1).isNull()) p.Preco = comum::Moeda::doBanco(q.value(1));
    // The tax is the product's whether it has a price or not: the document read back, its form and
    // its merge all take Imposto, so an item entered with another tax would show two totals.
    p.Imposto = q.value(2).isNull() ? 0.0 : q.value(2).toDouble();
    return p;
}

QStringList NomesDeUnidades(comum::BancoDados& banco) {
    QStringList nomes;
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT NomeUnidade FROM Unidades WHERE NomeUnidade IS NOT NULL ORDER BY NomeUnidade"));
    while (q.next())
        nomes << q.value(0).toString();
    return nomes;
}

} // namespace vendas
