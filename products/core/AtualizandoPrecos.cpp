/*
 * Recomputes the prices of all products inside one transaction. Simple products go first from
 * their stored cost, then CustoM3 deals with the mixes, and then the composites follow in
 * dependency order, each adding up its concrete and its components. Costs travel between the steps
 * in custo_, failures in falhos_ and tracosFalhos_, so a product that rests on a failed part is
 * refused in turn. Such a failure does not stop the run: the product is named in the result and
 * the rest go on.
 */
#include "AtualizandoPrecos.h"
#include "ArvoreComposicao.h"
#include "CustoTraco.h"
#include "Precos.h"
#include "core/BancoDados.h"
#include "core/Moeda.h"
#include "core/Transacao.h"
#include "mixes/core/TracoEmUso.h"
#include <QSqlQuery>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace produtos {

namespace {

// `semPerda` and `volume` stay QVariant because empty and 0 differ here: an empty cost empties the
// price chain, and an empty volume fails a product whose mix has a variant in use.
struct Produto {
    qint64 codigo = 0;
    QString nome;
    bool composto = false;
    QVariant semPerda; // PrecoCustoSemPerda as stored
    double perda = 0, lucro = 0, imposto = 0;
    qint64 traco = 0;
    QVariant volume;
};

struct Componente {
    qint64 codigo = 0;
    double quantidade = 0;
};

QVariant Banco(double preco) {
    return comum::Moeda::deDouble(preco).paraBanco();
}

// Everything one run works on, and what it learns as it goes.
class Atualizacao {
public:
    Atualizacao(comum::BancoDados& banco, const QDate& hoje, const std::function<void(int, int)>& progresso)
        : banco_(banco), hoje_(hoje), progresso_(progresso) {}

    // The order is fixed by what compostos() reads: the costs left by simples() and the failed
    // variants reported by CustoM3.
    ResultadoAtualizacao roda() {
        leProdutos();
        for (const Produto& p : produtos_)
            if (!p.composto) simples(p);
        const ResultadoCustoM3 m3 = CustoM3(banco_, hoje_);
        tracosFalhos_.insert(m3.naoPrecificados.begin(), m3.naoPrecificados.end());
        r_.naoAtualizados << m3.motivos;
        compostos();
        // Lines carry no prices of their own: the run brings them up to date as it stands.
        banco_.executa(QStringLiteral("UPDATE Linhas SET Atualizado = -1 WHERE IFNULL(Atualizado, 0) = 0"));
        banco_.executa(QStringLiteral("UPDATE FormaPagamento SET Atualizado = -1"));
        // Brings the progress to the full count if fewer steps were reported. With no products
        // nothing is reported, as 0 is not below 0.
        if (progresso_ && feitos_ < total_) progresso_(total_, total_);
        return r_;
    }

private:
    void leProdutos() {
        QSqlQuery q = banco_.consulta(
            QStringLiteral("SELECT CodigoProduto, NomeProduto, Composto, PrecoCustoSemPerda, Perda, Lucro, Imposto, "
                           "CodigoTraco, Volume, PrecoCustoComPerda FROM Produtos ORDER BY CodigoProduto"));
        while (q.next()) {
            Produto p;
            p.codigo = q.value(0).toLongLong();
            p.nome = q.value(1).toString().trimmed();
            p.composto = q.value(2).toLongLong() != 0;
            p.semPerda = q.value(3);
            // Empty rates count 0: an empty loss too, so a row never loses its prices to it.
            p.perda = q.value(4).toDouble();
            p.lucro = q.value(5).toDouble();
            p.imposto = q.value(6).toDouble();
            p.traco = q.value(7).toLongLong();
            p.volume = q.value(8);
            // Seeds the map with the last stored cost, which simples() and grava() replace as they
            // go. An empty cost gets no entry.
            if (!q.value(9).isNull()) custo_[p.codigo] = comum::Moeda::doBanco(q.value(9)).paraDouble();
            // Taken before the push_back, so the current size is the position this product is
            // about to get.
            indice_[p.codigo] = produtos_.size();
            produtos_.push_back(std::move(p));
        }
        total_ = static_cast<int>(produtos_.size());
    }

    void avanca() {
        ++feitos_;
        if (progresso_) progresso_(feitos_, total_);
    }

    // The row keeps its prices and is left pending, so the button stays red after a restart too.
    void falha(const Produto& p, const QString& motivo) {
        // Remembered so that composto() later refuses the products made of this one.
        falhos_.insert(p.codigo);
        banco_.executa(QStringLiteral("UPDATE Produtos SET Atualizado = 0 WHERE CodigoProduto = ?"), {p.codigo});
        r_.naoAtualizados << QStringLiteral("%1: %2").arg(p.nome, motivo);
    }

    // Writes the chain; false (and the row named) when a price falls outside what the column holds.
    bool grava(const Produto& p, const ValoresPreco& v, bool comCusto) {
        // Checked before any write, so a refused product keeps its whole old chain rather than
        // part of a new one.
        if (!DentroDosLimites(v)) {
            falha(p, QStringLiteral("preço fora do limite"));
            return false;
        }
        // A composite's cost before loss was just worked out, so it is stored too. For a simple
        // product that cost was the input and is left untouched.
        if (comCusto)
            banco_.executa(QStringLiteral("UPDATE Produtos SET PrecoCustoSemPerda = ?, PrecoCustoComPerda = ?, "
                                          "PrecoRezovEemImposto = ?, PrecoVendaComImposto = ?, DataPrecoCusto = ?, "
                                          "DataPrecoVenda = ?, Atualizado = -1 WHERE CodigoProduto = ?"),
                           {Banco(v[0]), Banco(v[2]), Banco(v[4]), Banco(v[6]), hoje_, hoje_, p.codigo});
        else
            banco_.executa(QStringLiteral("UPDATE Produtos SET PrecoCustoComPerda = ?, PrecoRezovEemImposto = ?, "
                                          "PrecoVendaComImposto = ?, DataPrecoCusto = ?, DataPrecoVenda = ?, "
                                          "Atualizado = -1 WHERE CodigoProduto = ?"),
                           {Banco(v[2]), Banco(v[4]), Banco(v[6]), hoje_, hoje_, p.codigo});
        // Composites add up this cost with loss, not the sale price, so it has to be current
        // before any product above this one is reached.
        custo_[p.codigo] = v[2];
        ++r_.atualizados;
        return true;
    }

    void simples(const Produto& p) {
        if (p.semPerda.isNull()) {
            // An empty cost stays empty down the chain.
            banco_.executa(QStringLiteral("UPDATE Produtos SET PrecoCustoComPerda = NULL, PrecoRezovEemImposto = NULL, "
                                          "PrecoVendaComImposto = NULL, DataPrecoCusto = ?, DataPrecoVenda = ?, "
                                          "Atualizado = -1 WHERE CodigoProduto = ?"),
                           {hoje_, hoje_, p.codigo});
            // Drops the seeded value; otherwise composites would go on adding a cost this product
            // no longer has.
            custo_.erase(p.codigo);
            ++r_.atualizados;
        } else {
            grava(p, PrecosDoProduto(comum::Moeda::doBanco(p.semPerda).paraDouble(), p.perda, p.lucro, p.imposto),
                  false);
        }
        avanca();
    }

    // The empty answer is cached as well, so a mix with no variant in use is looked up only once.
    // Only composto() calls this, after CustoM3 has run, so nothing from before that step is
    // cached.
    std::optional<tracos::VarianteEmUso> emUso(qint64 traco) {
        auto it = emUso_.find(traco);
        if (it == emUso_.end()) it = emUso_.emplace(traco, tracos::TracoEmUso(banco_, traco)).first;
        return it->second;
    }

    QString nomeDe(qint64 codigo) const {
        auto it = indice_.find(codigo);
        return it == indice_.end() ? QString::number(codigo) : produtos_[it->second].nome;
    }

    void compostos() {
        std::unordered_map<qint64, std::vector<Componente>> composicao;
        {
            QSqlQuery q = banco_.consulta(
                QStringLiteral("SELECT CodigoProduto, ProdComponente, Quantidade FROM Composicao ORDER BY rowid"));
            while (q.next())
                composicao[q.value(0).toLongLong()].push_back({q.value(1).toLongLong(), q.value(2).toDouble()});
        }
        const OrdemComposicao ordem = OrdemDependencia(banco_);
        // Cycles go first, so that their members are already in falhos_ when a product above one
        // comes up in Ordem and must be refused.
        for (const auto& ciclo : ordem.Ciclos)
            for (const ProdutoEmCiclo& c : ciclo) {
                Produto p;
                p.codigo = c.CodigoProduto;
                p.nome = c.NomeProduto.trimmed();
                falha(p, QStringLiteral("composição circular"));
                avanca();
            }
        for (qint64 codigo : ordem.Ordem) {
            auto it = indice_.find(codigo);
            if (it == indice_.end()) continue;
            // A composite without rows gets an empty list here and is priced from its concrete
            // alone, or from 0.
            composto(produtos_[it->second], composicao[codigo]);
            avanca();
        }
    }

    void composto(const Produto& p, const std::vector<Componente>& componentes) {
        double total = 0;
        if (p.traco > 0) {
            // A mix with no variant in use adds nothing, and the product is still priced from its
            // components.
            if (const auto v = emUso(p.traco)) {
                if (p.volume.isNull()) return falha(p, QStringLiteral("falta o volume de concreto"));
                const double litros = p.volume.toDouble();
                // No concrete in it: the variant's cost, fresh or not, does not count.
                if (litros != 0 && tracosFalhos_.count(v->Codigo))
                    return falha(p, QStringLiteral("o traço %1 não pôde ser atualizado").arg(v->NomeTraco.trimmed()));
                // The variant's cost is for 1000 litres: at 300, a product with 50 litres takes
                // 300 × 50 / 1000 = 15.
                total = v->PrecoCustoComPerda.paraDouble() * litros / 1000;
            }
        }
        for (const Componente& c : componentes) {
            // A component that could not be priced would carry a stale cost into this one.
            if (falhos_.count(c.codigo))
                return falha(p, QStringLiteral("o componente %1 não pôde ser atualizado").arg(nomeDe(c.codigo)));
            // Components come earlier in Ordem, so this is the cost from the current run. Two
            // units at 15 and one at 4 add 34; a component with no known cost adds nothing.
            if (auto k = custo_.find(c.codigo); k != custo_.end()) total += k->second * c.quantidade;
        }
        grava(p, PrecosDoProduto(total, p.perda, p.lucro, p.imposto), true);
    }

    comum::BancoDados& banco_;
    QDate hoje_;
    // A reference, not a copy: the caller's function must outlive this object.
    const std::function<void(int, int)>& progresso_;
    std::vector<Produto> produtos_;
    std::unordered_map<qint64, size_t> indice_;
    std::unordered_map<qint64, double> custo_; // PrecoCustoComPerda as it stands in this run
    std::unordered_set<qint64> falhos_;        // products not priced in this run
    std::unordered_set<qint64> tracosFalhos_;  // Deviro.Codigo of the variants not priced
    std::unordered_map<qint64, std::optional<tracos::VarianteEmUso>> emUso_;
    int total_ = 0, feitos_ = 0;
    ResultadoAtualizacao r_;
};

} // namespace

// The date is read once, so a run that passes midnight still stamps one date on every row.
ResultadoAtualizacao AtualizaTodosPrecos(comum::BancoDados& banco, const std::function<void(int, int)>& progresso) {
    return AtualizaTodosPrecos(banco, QDate::currentDate(), progresso);
}

ResultadoAtualizacao AtualizaTodosPrecos(comum::BancoDados& banco, const QDate& hoje,
                                         const std::function<void(int, int)>& progresso) {
    comum::Transacao transacao(banco);
    ResultadoAtualizacao r = Atualizacao(banco, hoje, progresso).roda();
    // Reached only when the run throws nothing. Products that failed do not throw, so their
    // pending marks are committed together with the new prices.
    transacao.confirma();
    return r;
}

} // namespace produtos
