#include "Consumo.h"
#include "core/BancoDados.h"
#include "core/Moeda.h"
#include "core/Servicos.h"
#include "core/SqlComando.h"
#include "core/Transacao.h"
#include "core/VB.h"
#include "mixes/core/TracoEmUso.h"
#include "products/core/ArvoreComposicao.h"
#include <QHash>
#include <QSqlQuery>
#include <QStringList>
#include <optional>

namespace producao {

namespace {

using vendas::AvisoReserva;
using vendas::AvisosReserva;

AvisoReserva ProdutoNaoEncontrado() {
    return {QStringLiteral("Produto não encontrado"), QStringLiteral("Produto não encontrado"),
            comum::vb::OKOnly | comum::vb::Information};
}

// A stored number; Null, or a text that is no number, reads as missing.
std::optional<double> Numero(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) return std::nullopt;
    return d;
}

// One run of the explosion: the insert is prepared once and each mix's variant, materials and loss
// read once, which matters on a year's report with thousands of contributions. A run over a period
// (todaComposicao) reads the whole composition graph once instead of each product's tree level by
// level: over the whole history that is hundreds of products.
class Explosao {
public:
    explicit Explosao(comum::BancoDados& banco, bool todaComposicao = false) : banco_(banco), tracos_(banco) {
        if (todaComposicao) grafo_.emplace(banco);
    }

    AvisosReserva produto(qint64 codigo, double quantidade) {
        // The whole tree is read and checked before the first row is appended.
        const produtos::Expansao arvore = grafo_ ? grafo_->Expande(codigo, quantidade)
                                                 : produtos::ExpandeComposicao(banco_, codigo, quantidade);
        AvisosReserva avisos;
        for (const produtos::EntradaExpansao& e : arvore) {
            if (!e.Encontrado) {
                avisos.append(ProdutoNaoEncontrado());
                continue;
            }
            const double q = e.Quantidade;
            if (e.Composto && e.CodigoTraco > 0 && q * e.Volume != 0)
                avisos += traco(e.CodigoTraco, q * e.Volume / 1000);
            // A product of a line that is gone counts as a product line: no row of its own.
            if (e.Insumo) anota(e.CodigoProduto, q);
        }
        return avisos;
    }

    AvisosReserva traco(qint64 codigoTraco, double volume) {
        const vendas::MateriaisTraco m = tracos_.calcula(codigoTraco, volume, QStringLiteral("somado"));
        if (!m.Encontrado) return m.Avisos;
        const double fator = 1 + perda(codigoTraco) / 100;
        for (const vendas::MaterialTraco& x : m.Materiais)
            anota(x.CodigoProduto, x.Quantidade * fator);
        return m.Avisos;
    }

private:
    // The loss of the same variant MateriaisDoTraco reads: the first in use, in table order.
    double perda(qint64 codigoTraco) {
        const auto achada = perdas_.constFind(codigoTraco);
        if (achada != perdas_.constEnd()) return *achada;
        const double p = Numero(banco_.valor(QStringLiteral("SELECT Perda FROM Deviro WHERE ") +
                                                 QLatin1String(tracos::CondicaoEmUso) +
                                                 QStringLiteral(" AND CodigoTraco = ? ORDER BY Codigo LIMIT 1"),
                                             {codigoTraco}))
                             .value_or(0);
        perdas_.insert(codigoTraco, p);
        return p;
    }

    // Stepped on the connection itself: over the whole history a run appends tens of thousands
    // of rows, and a QSqlQuery's own cost per row was most of the run.
    void anota(qint64 codigo, double quantidade) {
        if (!insere_)
            insere_.emplace(banco_,
                            QStringLiteral("INSERT INTO temp.Consumo (CodigoProduto, Quantidade) VALUES (?, ?)"));
        insere_->ligaInteiro(1, codigo);
        if (sqlite3_bind_double(insere_->stmt(), 2, quantidade) != SQLITE_OK)
            throw comum::BancoDados::erroDaConexao(banco_.nativo());
        insere_->passo();
        insere_->reinicia();
    }

    comum::BancoDados& banco_;
    vendas::MateriaisDosTracos tracos_;
    std::optional<produtos::GrafoComposicao> grafo_;
    std::optional<comum::ComandoSql> insere_;
    QHash<qint64, double> perdas_;
};

} // namespace

void CriaConsumoPrivado(comum::BancoDados& banco) {
    // Same columns as the shared table; the connection's temp schema is searched first.
    banco.executa(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS Consumo (CodigoProduto INTEGER, Quantidade REAL)"));
}

vendas::AvisosReserva Reservando(comum::BancoDados& banco, qint64 CodigoProduto, double Quantidade) {
    CriaConsumoPrivado(banco);
    comum::Transacao guarda(banco);
    Explosao explosao(banco);
    const AvisosReserva avisos = explosao.produto(CodigoProduto, Quantidade);
    guarda.confirma();
    return avisos;
}

vendas::AvisosReserva ReservandoTraco(comum::BancoDados& banco, qint64 CodigoTraco, double Volume) {
    CriaConsumoPrivado(banco);
    comum::Transacao guarda(banco);
    Explosao explosao(banco);
    const AvisosReserva avisos = explosao.traco(CodigoTraco, Volume);
    guarda.confirma();
    return avisos;
}

namespace {

// How many production reports the period holds, and how many there are.
struct Parcela {
    qint64 doPeriodo = 0, todos = 0;
};

Parcela RelatoriosDoPeriodo(comum::BancoDados& banco, const QVariantList& periodo) {
    return {banco
                .valor(QStringLiteral("SELECT COUNT(*) FROM VendaOrdemProd WHERE DataEmissao >= ? AND DataEmissao < ?"),
                       periodo)
                .toLongLong(),
            banco.valor(QStringLiteral("SELECT COUNT(*) FROM VendaOrdemProd")).toLongLong()};
}

QVariantList Periodo(const QDate& inicio, const QDate& fim) {
    return {comum::DataParaBanco(inicio), comum::DataParaBanco(fim.addDays(1))};
}

} // namespace

SomaProduzida SomaDoPeriodo(comum::BancoDados& banco, const QDate& inicio, const QDate& fim,
                            const QList<qint64>* codigos) {
    const QVariantList periodo = Periodo(inicio, fim);
    const QString soma = QStringLiteral("SELECT v.CodigoProduto AS CodigoProduto, SUM(v.QdeVedididu) AS Quantidade "
                                        "FROM VendaVedididu v ");
    const QString junta = QStringLiteral("INNER JOIN VendaOrdemProd o ON o.NumRelatorio = v.NumRelatorio WHERE ");
    const QString noPeriodo = QStringLiteral("o.DataEmissao >= ? AND o.DataEmissao < ? ");
    const QString porProduto = QStringLiteral("GROUP BY v.CodigoProduto");
    if (codigos) {
        QStringList marcas;
        QVariantList parametros;
        for (qint64 c : *codigos) {
            marcas << QStringLiteral("?");
            parametros << c;
        }
        return {soma + junta + QStringLiteral("v.CodigoProduto IN (%1) AND ").arg(marcas.join(QLatin1Char(','))) +
                    noPeriodo + porProduto,
                parametros + periodo};
    }
    const Parcela parcela = RelatoriosDoPeriodo(banco, periodo);
    if (parcela.doPeriodo * 3 <= parcela.todos) return {soma + junta + noPeriodo + porProduto, periodo};
    if (parcela.doPeriodo == parcela.todos) {
        // Every report in the period, numbered without a gap: a line belongs to one exactly when
        // its number is a whole number from the first to the last. Along the product index, in
        // its order, with no sort and no look-up.
        const QVariant primeiro = banco.valor(QStringLiteral("SELECT MIN(NumRelatorio) FROM VendaOrdemProd"));
        const QVariant ultimo = banco.valor(QStringLiteral("SELECT MAX(NumRelatorio) FROM VendaOrdemProd"));
        if (!primeiro.isNull() && ultimo.toLongLong() - primeiro.toLongLong() + 1 == parcela.todos)
            return {soma +
                        QStringLiteral("WHERE +v.NumRelatorio BETWEEN ? AND ? "
                                       "AND typeof(v.NumRelatorio) = 'integer' ") +
                        porProduto,
                    {primeiro, ultimo}};
    }
    // Each line's report looked up among the period's, gathered once; the unary plus keeps the
    // planner from reaching the lines through that list instead.
    return {soma +
                QStringLiteral("WHERE +v.NumRelatorio IN (SELECT NumRelatorio FROM VendaOrdemProd "
                               "WHERE DataEmissao >= ? AND DataEmissao < ?) ") +
                porProduto,
            periodo};
}

bool PeriodoLongo(comum::BancoDados& banco, const QDate& inicio, const QDate& fim) {
    const Parcela parcela = RelatoriosDoPeriodo(banco, Periodo(inicio, fim));
    return parcela.doPeriodo * 3 > parcela.todos;
}

QList<ProdutoProduzido> ProdutosProduzidos(comum::BancoDados& banco, const QDate& inicio, const QDate& fim) {
    comum::LeituraUnica leitura(banco);
    const SomaProduzida soma = SomaDoPeriodo(banco, inicio, fim);
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT Produtos.CodigoProduto, Produtos.NomeProduto, s.Quantidade "
                                                "FROM (%1) AS s "
                                                "INNER JOIN Produtos ON Produtos.CodigoProduto = s.CodigoProduto "
                                                "LEFT JOIN Linhas ON Linhas.CodigoLinha = Produtos.CodigoLinha "
                                                "ORDER BY Linhas.NomeLinha, Produtos.NomeProduto, "
                                                "Produtos.CodigoProduto")
                                     .arg(soma.sql),
                                 soma.parametros);
    QList<ProdutoProduzido> r;
    while (q.next())
        r.append({q.value(0).toLongLong(), q.value(1).toString(), Numero(q.value(2)).value_or(0)});
    return r;
}

vendas::AvisosReserva FazendoContas(comum::BancoDados& banco, const QDate& inicio, const QDate& fim) {
    CriaConsumoPrivado(banco);
    comum::Transacao guarda(banco);
    banco.executa(QStringLiteral("DELETE FROM temp.Consumo"));
    Explosao explosao(banco, true);
    AvisosReserva avisos;
    for (const ProdutoProduzido& p : ProdutosProduzidos(banco, inicio, fim))
        for (const AvisoReserva& a : explosao.produto(p.CodigoProduto, p.Quantidade))
            if (!avisos.contains(a)) avisos.append(a);
    guarda.confirma();
    return avisos;
}

QList<InsumoConsumido> LeConsumo(comum::BancoDados& banco) {
    CriaConsumoPrivado(banco);
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT c.CodigoProduto, Produtos.CodigoProduto, Linhas.NomeLinha, Produtos.NomeProduto, "
                       "Unidades.NomeUnidade, c.Quantidade, Produtos.Peso, Produtos.PrecoCustoComPerda "
                       "FROM (SELECT CodigoProduto, SUM(Quantidade) AS Quantidade FROM temp.Consumo "
                       "GROUP BY CodigoProduto) AS c "
                       "LEFT JOIN Produtos ON Produtos.CodigoProduto = c.CodigoProduto "
                       "LEFT JOIN Linhas ON Linhas.CodigoLinha = Produtos.CodigoLinha "
                       "LEFT JOIN Unidades ON Unidades.CodigoUnidade = Produtos.Unidade "
                       "ORDER BY Linhas.NomeLinha, Produtos.NomeProduto, c.CodigoProduto"));
    QList<InsumoConsumido> r;
    while (q.next()) {
        InsumoConsumido i;
        i.CodigoProduto = q.value(0).toLongLong();
        if (!q.value(1).isNull()) {
            i.NomeLinha = q.value(2).toString().toUpper();
            i.NomeProduto = q.value(3).toString();
            i.Unidade = q.value(4).toString();
            const double qde = Numero(q.value(5)).value_or(0);
            i.Quantidade = qde;
            if (const std::optional<double> peso = Numero(q.value(6))) i.Peso = qde * *peso / 1000;
            if (!q.value(7).isNull()) i.PrecoCusto = QVariant::fromValue(comum::Moeda::doBanco(q.value(7)).vezes(qde));
        }
        r.append(i);
    }
    return r;
}

} // namespace producao
