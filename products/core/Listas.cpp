/*
 * Supplies the product window with its record sources, SQL lookups and counts over products,
 * lines, units and mixes. The source builders only fill in a cursor description and read nothing,
 * while the lookups run their query at once on the BancoDados they are given and copy the rows
 * into plain structs. No state is kept between calls, so a result shows the tables as they stood
 * when it was read. ProdutoGuardado is the base of LinhaDoProduto, DiaDoTexto serves PrimeirosDias
 * and the payment terms, and AchaTraco feeds the cost calculation.
 */
#include "Listas.h"
#include "core/BancoDados.h"
#include "core/Transacao.h"
#include "core/VB.h"
#include "mixes/core/TracoEmUso.h"
#include <cmath>

namespace produtos {

comum::FonteCursor FonteProdutos() {
    comum::FonteCursor f;
    f.tabela = QStringLiteral("Produtos");
    f.colunas = QStringLiteral("Linhas.CodigoLinha, Linhas.NomeLinha, Linhas.Insumo, Produtos.*");
    // The product is the row and its line a lookup: the product comes first, the outer loop.
    f.de = QStringLiteral("Produtos INNER JOIN Linhas ON Linhas.CodigoLinha = Produtos.CodigoLinha");
    f.ordem = QStringLiteral("Linhas.Insumo, Linhas.NomeLinha, Produtos.NomeProduto");
    return f;
}

comum::FonteCursor FonteLinhas() {
    comum::FonteCursor f;
    f.tabela = QStringLiteral("Linhas");
    f.ordem = QStringLiteral("Insumo, NomeLinha");
    return f;
}

QList<comum::ListaNomeada> ListasProdutos() {
    return {{QStringLiteral("Produtos"), FonteProdutos()}, {QStringLiteral("Linhas"), FonteLinhas()}};
}

comum::FonteCursor FonteTracosEmUso() {
    comum::FonteCursor f;
    f.colunas = QStringLiteral("Deviro.NomeTraco");
    f.de = QStringLiteral("Deviro");
    // The condition comes from the mix module, so this list follows that module's definition of a
    // variant in use instead of repeating it.
    f.onde = QString::fromLatin1(tracos::CondicaoEmUso);
    f.ordem = QStringLiteral("NomeTraco");
    return f;
}

comum::FonteCursor FonteUnidades() {
    comum::FonteCursor f;
    f.tabela = QStringLiteral("Unidades");
    f.ordem = QStringLiteral("NomeUnidade");
    return f;
}

// The inner join drops products without a line, so mode 0 counts the same rows FonteProdutos
// lists. A mode other than 0 counts the lines.
int ContaRegistros(comum::BancoDados& banco, int modo) {
    const QString sql = modo == 0 ? QStringLiteral("SELECT COUNT(*) FROM Linhas INNER JOIN Produtos "
                                                   "ON Linhas.CodigoLinha = Produtos.CodigoLinha")
                                  : QStringLiteral("SELECT COUNT(*) FROM Linhas");
    return banco.valor(sql).toInt();
}

// A row whose Atualizado is Null is not counted as pending, since Null = 0 is not true in SQL.
bool PrecosPendentes(comum::BancoDados& banco) {
    // In this order, stopping at the first table with a pending row.
    for (const char* sql : {"SELECT COUNT(*) AS Items FROM Produtos WHERE Atualizado = 0",
                            "SELECT COUNT(*) AS Items FROM Deviro WHERE Atualizado = 0",
                            "SELECT COUNT(*) AS Items FROM Linhas WHERE Atualizado = 0"}) {
        if (banco.valor(QString::fromLatin1(sql)).toLongLong() > 0) return true;
    }
    return false;
}

void ZeraEstoqueMaoDeObra(comum::BancoDados& banco) {
    // One statement: another PC's concurrent edit of one of these rows can no longer leave it half set.
    comum::Transacao t(banco);
    // With no labour line the subselect yields Null, and a comparison with Null matches no
    // product. Among lines of the same name only the one with the lowest code is reset.
    banco.executa(QStringLiteral("UPDATE Produtos SET Fisico = 0, Disponivel = 0, Reservado = 0, SemDono = 0 "
                                 "WHERE CodigoLinha = (SELECT CodigoLinha FROM Linhas WHERE NomeLinha = ? "
                                 "ORDER BY CodigoLinha LIMIT 1)"),
                  {QString::fromUtf8(LinhaMaoDeObra)});
    t.confirma();
}

// The sign is not accepted, so the result is never negative. "28.5 dias" gives 28, "29.5" gives
// 30, "30,5" stops at the comma and gives 30, and "-5" stops at once and gives 0.
int DiaDoTexto(const QVariant& dias) {
    if (dias.isNull()) return 0;
    // Blanks are skipped; digits with an optional decimal part after a point; anything else ends it.
    QString numero;
    bool ponto = false;
    for (const QChar c : dias.toString()) {
        // Skipping applies inside the number too: "1 5" is read as 15.
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) continue;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            numero += c;
        } else if (c == QLatin1Char('.') && !ponto) {
            // Only the first point belongs to the number, so "1.2.3" is read as 1.2.
            ponto = true;
            numero += c;
        } else {
            break;
        }
    }
    bool ok = false;
    const double v = numero.toDouble(&ok);
    if (!ok) return 0;
    const double arredondado = std::nearbyint(v); // the default mode rounds half to even
    // The upper bound is tested before the cast, because converting a double beyond the range of
    // int is undefined behaviour.
    return arredondado > 2147483647.0 ? 2147483647 : int(arredondado);
}

std::array<int, 3> PrimeirosDias(comum::BancoDados& banco) {
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT Dias11, Dias21, Dias31 FROM FormaPagamento LIMIT 1"));
    // The braces set the three days to 0, which is what an empty table returns.
    std::array<int, 3> dias{};
    if (!q.next()) return dias;
    for (int i = 0; i < 3; ++i)
        dias[size_t(i)] = DiaDoTexto(q.value(i));
    return dias;
}

// The tests are substring matches on the upper-cased name and the first hit decides: a name
// holding both CIMENTO and AREIA is 1. The type is compared with its case, so "insumo" gives 0.
int QueProduto(const QString& tipo, const QString& nomeProduto) {
    if (tipo.trimmed() != QLatin1String("Insumo")) return 0;
    const QString nome = nomeProduto.trimmed().toUpper();
    const auto tem = [&](const char* parte) { return nome.contains(QLatin1String(parte)); };
    if (tem("CIMENTO")) return 1;
    if (tem("AREI")) return 2;
    // PEDREIRO contains PEDR but is no stone, so it is held back here; such a name can still be
    // classified by the words tested next.
    if (tem("PEDR") && !tem("PEDREIRO")) return 2;
    if (tem("BRITA") || tem("CASCALH") || tem("SEIXO")) return 2;
    return 0;
}

// The name is compared without trimming, unlike in LinhaPorNome, so blanks around it count.
bool UtilizaEstaLinha(comum::BancoDados& banco, const QString& nomeLinha) {
    return banco.valor(QStringLiteral("SELECT 1 FROM Linhas WHERE NomeLinha = ? LIMIT 1"), {nomeLinha}).isValid();
}

std::optional<qint64> LinhaDoProduto(comum::BancoDados& banco, qint64 codigoProduto) {
    // A stored product whose line is Null comes back as 0, which differs from the empty result of
    // a product that is not stored.
    if (const std::optional<ProdutoAchado> p = ProdutoGuardado(banco, codigoProduto)) return p->CodigoLinha;
    return std::nullopt;
}

// The achado flag separates an in-use mix with weight 0 from no mix at all; the numbers alone
// would look alike.
TracoAchado AchaTraco(comum::BancoDados& banco, const QString& nomeTraco) {
    TracoAchado r;
    if (const auto v = tracos::TracoEmUsoPorNome(banco, nomeTraco)) {
        r.Peso = v->Peso;
        r.CustoTracoUso = v->PrecoCustoComPerda;
        r.achado = true;
    }
    return r;
}

// The parentheses join products to lines first, so a product whose line is gone yields Null in all
// P columns, while the outer LEFT JOIN still keeps the composition row.
std::vector<LinhaComposicao> ComponentesDoProduto(comum::BancoDados& banco, qint64 codigoProduto) {
    // A component counts as found only while it is in the product list (it has a line); its unit
    // only while the unit row exists. Rows come in the order they were stored.
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT C.ProdComponente, C.Quantidade, P.CodigoProduto, P.NomeProduto, P.Composto, "
                       "U.NomeUnidade FROM Composicao C "
                       "LEFT JOIN (Produtos P INNER JOIN Linhas L ON L.CodigoLinha = P.CodigoLinha) "
                       "ON P.CodigoProduto = C.ProdComponente "
                       "LEFT JOIN Unidades U ON U.CodigoUnidade = P.Unidade "
                       "WHERE C.CodigoProduto = ? ORDER BY C.rowid"),
        {codigoProduto});
    std::vector<LinhaComposicao> linhas;
    while (q.next()) {
        LinhaComposicao l;
        l.ProdComponente = q.value(0).toLongLong();
        l.Quantidade = q.value(1).toDouble();
        // The test is on the product's key, not its name, so a found product with a Null name
        // still counts as found.
        l.achado = !q.value(2).isNull();
        if (l.achado) {
            l.NomeProduto = q.value(3).toString();
            l.Composto = q.value(4).toLongLong() != 0;
            l.NomeUnidade = q.value(5).toString();
        }
        linhas.push_back(std::move(l));
    }
    return linhas;
}

// IFNULL makes a line with a Null flag a product line here, whereas NomesDasLinhas leaves it out
// of both kinds. AchaLucro selects with the same conditions and order, so both settle on the same
// line; keep them alike.
qint64 LinhaPorNome(comum::BancoDados& banco, const QString& nome, bool insumo) {
    return banco
        .valor(insumo ? QStringLiteral("SELECT CodigoLinha FROM Linhas WHERE TRIM(NomeLinha) = ? COLLATE PTBR AND "
                                       "IFNULL(Insumo, 0) <> 0 ORDER BY CodigoLinha LIMIT 1")
                      : QStringLiteral("SELECT CodigoLinha FROM Linhas WHERE TRIM(NomeLinha) = ? COLLATE PTBR AND "
                                       "IFNULL(Insumo, 0) = 0 ORDER BY CodigoLinha LIMIT 1"),
               {nome.trimmed()})
        .toLongLong();
}

std::optional<ProdutoAchado> ProdutoGuardado(comum::BancoDados& banco, qint64 codigoProduto) {
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT CodigoLinha, Composto FROM Produtos WHERE CodigoProduto = ?"),
                                 {codigoProduto});
    if (!q.next()) return std::nullopt;
    return ProdutoAchado{codigoProduto, q.value(0).toLongLong(), comum::LogicoDoBanco(q.value(1))};
}

// A product whose line is Null is not matched by passing 0, although ProdutoGuardado reports its
// line as 0. The name is compared untrimmed.
std::optional<ProdutoAchado> ProdutoPorNomeNaLinha(comum::BancoDados& banco, const QString& nome, qint64 linha) {
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT CodigoProduto, Composto FROM Produtos "
                                                "WHERE NomeProduto = ? AND CodigoLinha = ? "
                                                "ORDER BY CodigoProduto LIMIT 1"),
                                 {nome, linha});
    if (!q.next()) return std::nullopt;
    return ProdutoAchado{q.value(0).toLongLong(), linha, comum::LogicoDoBanco(q.value(1))};
}

// Test for presence before reading the flag: a std::optional<bool> used directly as a condition is
// true even when it holds false.
std::optional<bool> InsumoDaLinha(comum::BancoDados& banco, qint64 codigoLinha) {
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT Insumo FROM Linhas WHERE CodigoLinha = ?"), {codigoLinha});
    if (!q.next()) return std::nullopt;
    return comum::LogicoDoBanco(q.value(0));
}

// The join needs the line row itself, so a product pointing at a deleted line gives nothing here,
// while LinhaDoProduto still returns its code.
std::optional<LinhaNomeada> LinhaNomeadaDoProduto(comum::BancoDados& banco, qint64 codigoProduto) {
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT L.CodigoLinha, L.NomeLinha FROM Produtos P JOIN Linhas L ON L.CodigoLinha = "
                       "P.CodigoLinha WHERE P.CodigoProduto = ?"),
        {codigoProduto});
    if (!q.next()) return std::nullopt;
    return LinhaNomeada{q.value(0).toLongLong(), q.value(1).toString()};
}

QString UnidadeDoProdutoNaLinha(comum::BancoDados& banco, const QString& nome, qint64 linha) {
    return banco
        .valor(QStringLiteral("SELECT U.NomeUnidade FROM Produtos P JOIN Unidades U ON U.CodigoUnidade = P.Unidade "
                              "WHERE P.NomeProduto = ? AND P.CodigoLinha = ? ORDER BY P.CodigoProduto LIMIT 1"),
               {nome, linha})
        .toString();
}

std::vector<ProdutoDaLinha> ProdutosNomeadosDaLinha(comum::BancoDados& banco, qint64 codigoLinha) {
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT CodigoProduto, NomeProduto FROM Produtos WHERE CodigoLinha = ?"), {codigoLinha});
    std::vector<ProdutoDaLinha> produtos;
    while (q.next()) {
        // Only Null names are skipped; an empty text is kept as a name.
        if (q.value(1).isNull()) continue;
        produtos.push_back({q.value(0).toLongLong(), q.value(1).toString()});
    }
    return produtos;
}

// The code as last sort key gives namesakes a fixed order, and rows of the same kind and line name
// follow one another, which suits grouping in a single pass.
std::vector<ProdutoComLinha> ProdutosComLinhas(comum::BancoDados& banco) {
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT P.NomeProduto, L.NomeLinha, L.Insumo FROM Produtos P "
                                                "JOIN Linhas L ON P.CodigoLinha = L.CodigoLinha "
                                                "ORDER BY L.Insumo, L.NomeLinha, P.NomeProduto, P.CodigoProduto"));
    std::vector<ProdutoComLinha> produtos;
    while (q.next())
        produtos.push_back({q.value(0).toString(), q.value(1).toString(), comum::LogicoDoBanco(q.value(2))});
    return produtos;
}

QStringList NomesDasLinhas(comum::BancoDados& banco, bool insumo) {
    // The inner comparison turns a stored -1 or 1 into 1, so the bound 1 matches either way of
    // storing true; comparing Insumo with 1 directly would miss -1.
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT NomeLinha FROM Linhas WHERE (Insumo <> 0) = ? ORDER BY NomeLinha"), {insumo ? 1 : 0});
    QStringList nomes;
    while (q.next())
        nomes << q.value(0).toString();
    return nomes;
}

// Lines with a Null flag are included, unlike in NomesDasLinhas, and SQLite sorts them ahead of -1
// and 0.
std::vector<LinhaDoTipo> LinhasPorTipo(comum::BancoDados& banco) {
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT NomeLinha, Insumo FROM Linhas ORDER BY Insumo, NomeLinha"));
    std::vector<LinhaDoTipo> linhas;
    while (q.next())
        linhas.push_back({q.value(0).toString(), comum::LogicoDoBanco(q.value(1))});
    return linhas;
}

} // namespace produtos
