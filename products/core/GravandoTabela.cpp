/*
 * Reads the products of one kind of line into sheet rows, then takes the edited cells back and
 * writes them with the prices and stock that depend on them. The save starts from the stored row,
 * not from the sheet: it drops edits that clash with a newer value, fills unedited cells from the
 * database and runs the result through the price chain. For inputs it then works out the basket
 * index from the prices just written. Rows and index share one transaction, so they are committed
 * together at the end.
 */
#include "GravandoTabela.h"
#include "EstoqueLivre.h"
#include "Precos.h"
#include "core/BancoDados.h"
#include "core/Moeda.h"
#include "core/Servicos.h"
#include "core/Transacao.h"
#include "core/VB.h"
#include "mixes/core/FatoresUnidade.h"
#include "mixes/core/Trabalho.h"
#include <QSqlQuery>
#include <algorithm>

namespace produtos {

namespace {

// NULL reads as 0 both when the sheet is loaded and when the save compares, so an empty column
// never looks like a change made elsewhere.
double Duplo(const QVariant& v) {
    return v.isNull() ? 0.0 : v.toDouble();
}

double Dinheiro(const QVariant& v) {
    return comum::Moeda::doBanco(v).paraDouble();
}

// An edited price cell as its CURRENCY column keeps it; an untouched one binds NULL (kept).
QVariant MoedaOuNulo(const std::optional<double>& v) {
    return v ? comum::Moeda::deDouble(*v).paraBanco() : QVariant();
}

// Presence is what counts, not the number: a typed loss of 0 is bound and written, while an empty
// optional becomes NULL and COALESCE keeps the column.
QVariant DuploOuNulo(const std::optional<double>& v) {
    return v ? QVariant(*v) : QVariant();
}

} // namespace

std::vector<ProdutoTabela> LeTabela(comum::BancoDados& banco, bool insumos) {
    std::vector<ProdutoTabela> linhas;
    // The inner join leaves out products whose line does not exist; the left join keeps those
    // without a known unit. A NULL Insumo counts as 0, a product line, and the comparison reduces
    // any other nonzero value to 1 before matching the bound 1 or 0. The code as last sort key
    // keeps equal names in a stable order.
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT Linhas.NomeLinha, Produtos.CodigoProduto, Produtos.NomeProduto, Unidades.NomeUnidade, "
                       "Produtos.PrecoCustoSemPerda, Produtos.Perda, Produtos.PrecoCustoComPerda, Produtos.Lucro, "
                       "Produtos.Minimo, Produtos.Fisico, Produtos.Reservado, Produtos.Disponivel "
                       "FROM Linhas INNER JOIN Produtos ON Linhas.CodigoLinha = Produtos.CodigoLinha "
                       "LEFT JOIN Unidades ON Unidades.CodigoUnidade = Produtos.Unidade "
                       "WHERE (IFNULL(Linhas.Insumo, 0) <> 0) = ? AND Produtos.NomeProduto IS NOT NULL "
                       "ORDER BY Linhas.NomeLinha, Produtos.NomeProduto, Produtos.CodigoProduto"),
        {insumos ? 1 : 0});
    while (q.next()) {
        ProdutoTabela p;
        p.NomeLinha = q.value(0).toString();
        p.CodigoProduto = q.value(1).toLongLong();
        p.NomeProduto = q.value(2).toString();
        p.NomeUnidade = q.value(3).toString();
        p.PrecoCustoSemPerda = Dinheiro(q.value(4));
        p.Perda = Duplo(q.value(5));
        p.PrecoCustoComPerda = Dinheiro(q.value(6));
        p.Lucro = Duplo(q.value(7));
        p.Minimo = Duplo(q.value(8));
        p.Fisico = Duplo(q.value(9));
        p.Reservado = Duplo(q.value(10));
        p.Disponivel = Duplo(q.value(11));
        linhas.push_back(std::move(p));
    }
    return linhas;
}

// With unit prices 0.10, 0.05, 0.50, 6 and 10 the sum is 80 + 40 + 150 + 600 + 200 = 1070.
double PrecosIndice::fator() const {
    double soma = 0;
    for (int i = 0; i < 5; ++i)
        soma += PesosIndice[i] * preco[i];
    return soma;
}

PrecosIndice CalculaIndice(comum::BancoDados& banco) {
    PrecosIndice r;
    QVariant miudo, graudo;
    {
        // With no row in Massas both masses stay null, and the sand and gravel lookups below
        // receive that null.
        QSqlQuery m = banco.consulta(QStringLiteral("SELECT MassaMiudoApa, MassaGraudoApa FROM Massas LIMIT 1"));
        if (m.next()) {
            miudo = tracos::NumeroDigitado(m.value(0).toString());
            graudo = tracos::NumeroDigitado(m.value(1).toString());
        }
    }
    for (int i = 0; i < 5; ++i) {
        // When several products share a basket name, the lowest code supplies the price.
        QSqlQuery q = banco.consulta(QStringLiteral("SELECT Unidade, Peso, PrecoCustoComPerda FROM Produtos "
                                                    "WHERE NomeProduto = ? ORDER BY CodigoProduto LIMIT 1"),
                                     {QString::fromUtf8(ItensIndice[i])});
        // A missing item or a NULL cost leaves price 0 and semFator false; the flag is kept for
        // items that have a cost but cannot be converted.
        if (!q.next() || q.value(2).isNull()) continue;
        const QVariant unidade = q.value(0), peso = q.value(1);
        const double preco = Dinheiro(q.value(2));
        q.finish();
        std::optional<double> unitario;
        if (i <= 1) {
            const auto litros = tracos::LitrosPorUnidade(banco, unidade, i == 0 ? miudo : graudo);
            // A price of 120 for a unit holding 1000 litres gives 0.12 per litre. Zero litres
            // leaves the optional empty, which avoids the division and sets the flag below.
            if (litros && *litros != 0) unitario = preco / *litros;
        } else if (i <= 3) {
            unitario = tracos::PrecoPorKg(preco, peso);
        } else {
            unitario = preco;
        }
        if (unitario)
            r.preco[i] = *unitario;
        else
            r.semFator[i] = true;
    }
    return r;
}

QString AvisoAlterados(const QStringList& alterados) {
    return QStringLiteral("Estes valores foram alterados em outro computador depois que a tabela foi lida "
                          "e não foram gravados:\r\r") +
           alterados.join(QLatin1Char('\r')) +
           QStringLiteral("\r\rOs demais valores foram gravados. A tabela foi lida novamente: "
                          "confira estes valores e altere-os de novo, se for preciso.");
}

GravacaoTabela GravandoTabela(comum::BancoDados& banco, const std::vector<EdicaoTabela>& edicoes, bool insumos) {
    GravacaoTabela g;
    comum::Transacao t(banco);
    // Taken once, so the cost dates and the index row carry the same day even if the save runs
    // past midnight.
    const QVariant hoje = comum::DataParaBanco(comum::Hoje());
    for (const EdicaoTabela& editada : edicoes) {
        if (!editada.precos() && !editada.estoque()) continue;
        // Read inside the transaction: the tax and the stock another PC stored last count.
        QSqlQuery q = banco.consulta(QStringLiteral("SELECT NomeProduto, PrecoCustoComPerda, Lucro, Imposto, Fisico, "
                                                    "Reservado, PrecoCustoSemPerda, Perda, Minimo FROM Produtos "
                                                    "WHERE CodigoProduto = ?"),
                                     {editada.CodigoProduto});
        if (!q.next()) {
            g.excluidos << editada.CodigoProduto;
            continue;
        }
        const QString nome = q.value(0).toString();
        // A cell whose stored value is no longer the one the sheet read was changed on another PC
        // meanwhile: it is not written (that change stays), and the user is told.
        EdicaoTabela e = editada;
        bool custosMudaram = false;
        if (const auto& lido = editada.lido) {
            const double guardadoSemPerda = Dinheiro(q.value(6)), guardadaPerda = Duplo(q.value(7));
            // Tested whether or not these cells were edited, because the cost with loss depends on
            // both. Exact comparison works since LeTabela read the row through the same
            // conversions.
            custosMudaram = guardadoSemPerda != lido->PrecoCustoSemPerda || guardadaPerda != lido->Perda;
            QStringList celulas;
            const auto confere = [&celulas](std::optional<double>& celula, double guardado, double visto,
                                            const char* coluna) {
                // An unedited cell cannot clash. A clashing one is emptied, so the code below
                // treats it as never typed and uses the stored value.
                if (!celula || guardado == visto) return;
                celula.reset();
                celulas << QString::fromUtf8(coluna);
            };
            confere(e.PrecoCustoSemPerda, guardadoSemPerda, lido->PrecoCustoSemPerda, "Custo Sem Perda");
            confere(e.Perda, guardadaPerda, lido->Perda, "Perda %");
            confere(e.Lucro, Duplo(q.value(2)), lido->Lucro, "BDI");
            confere(e.Minimo, Duplo(q.value(8)), lido->Minimo, "Estoque Mínimo");
            confere(e.Fisico, Duplo(q.value(4)), lido->Fisico, "Estoque Físico");
            confere(e.Reservado, Duplo(q.value(5)), lido->Reservado, "Estoque Reservado");
            if (!celulas.isEmpty())
                g.alterados << QStringLiteral("%1: %2").arg(nome.trimmed(), celulas.join(QStringLiteral(", ")));
        }
        if (custosMudaram) {
            // The cost with loss the sheet showed came from a cost or a loss stored no more: it is
            // worked out again from the two as they stand after this save, as the sheet would show it.
            e.PrecoCustoComPerda.reset();
            // If the sheet read cost 100, another PC stored 110 and the user typed a loss of 10,
            // the result is 110 × 1.10 = 121.00. With neither edit left, the stored cost with loss
            // stands.
            if (e.PrecoCustoSemPerda || e.Perda) {
                const double semPerda = e.PrecoCustoSemPerda.value_or(Dinheiro(q.value(6)));
                const double perda = e.Perda.value_or(Duplo(q.value(7)));
                e.PrecoCustoComPerda =
                    comum::NumeroBR(comum::Format(semPerda * (1 + perda / 100), QStringLiteral("0.00")));
            }
        }
        // Clashes may have emptied the row; it is then reported in alterados but not counted as
        // written.
        if (!e.precos() && !e.estoque()) continue;
        const double comPerda = e.PrecoCustoComPerda.value_or(Dinheiro(q.value(1)));
        const double lucro = e.Lucro.value_or(Duplo(q.value(2)));
        const double imposto = Duplo(q.value(3));
        const double fisico = e.Fisico.value_or(Duplo(q.value(4)));
        const double reservado = e.Reservado.value_or(Duplo(q.value(5)));
        q.finish();

        // A row with only stock edits keeps its prices, cost date and Atualizado mark.
        if (e.precos()) {
            // The chain from the cost with loss the sheet shows: a loss of 0 keeps it as it is.
            const ValoresPreco c = PrecosDoProduto(comPerda, 0, lucro, imposto);
            if (!DentroDosLimites(c)) {
                // Counts and lists gathered from earlier rows are cleared too, since their updates
                // are undone with this one.
                g = {};
                g.recusa = QStringLiteral("Os preços de %1 passam do valor máximo permitido.\r"
                                          "Nada foi gravado.")
                               .arg(nome.trimmed());
                return g; // the transaction rolls back
            }
            banco.executa(QStringLiteral("UPDATE Produtos SET PrecoCustoSemPerda = COALESCE(?, PrecoCustoSemPerda), "
                                         "Perda = COALESCE(?, Perda), PrecoCustoComPerda = ?, Lucro = ?, "
                                         "PrecoRezovEemImposto = ?, PrecoVendaComImposto = ?, DataPrecoCusto = ?, "
                                         "Atualizado = 0 WHERE CodigoProduto = ?"),
                          {MoedaOuNulo(e.PrecoCustoSemPerda), DuploOuNulo(e.Perda),
                           comum::Moeda::deDouble(c[2]).paraBanco(), lucro, comum::Moeda::deDouble(c[4]).paraBanco(),
                           comum::Moeda::deDouble(c[6]).paraBanco(), hoje, e.CodigoProduto});
        }
        if (e.Minimo)
            banco.executa(QStringLiteral("UPDATE Produtos SET Minimo = ? WHERE CodigoProduto = ?"),
                          {*e.Minimo, e.CodigoProduto});
        // Editing either cell rewrites both: a typed Fisico of 50 with a stored Reservado of 20
        // gives Disponivel 30. That value is bound twice, the second time for the placeholder
        // inside the SemDono expression, so the order of the bindings matters.
        if (e.Fisico || e.Reservado) {
            const double disponivel = fisico - reservado;
            banco.executa(QStringLiteral("UPDATE Produtos SET Fisico = ?, Reservado = ?, Disponivel = ?, SemDono = ") +
                              SemDonoSql(QStringLiteral("Composto"), QStringLiteral("?")) +
                              QStringLiteral(" WHERE CodigoProduto = ?"),
                          {fisico, reservado, disponivel, disponivel, e.CodigoProduto});
        }
        ++g.gravados;
    }
    if (insumos) {
        // Runs after the loop so that it reads the costs just updated, and even when no row was
        // written.
        const double fator = CalculaIndice(banco).fator();
        // Compared as a date: one row per day, whatever time an older row may carry.
        const int n = banco.executa(QStringLiteral("UPDATE CorrecaoMonetaria SET FatorCorrecao = ?, DataCorretiva = ? "
                                                   "WHERE date(DataCorretiva) = ?"),
                                    {fator, hoje, hoje});
        if (n == 0)
            banco.executa(QStringLiteral("INSERT INTO CorrecaoMonetaria (FatorCorrecao, DataCorretiva) VALUES (?, ?)"),
                          {fator, hoje});
        g.indice = fator;
    }
    t.confirma();
    return g;
}

} // namespace produtos
