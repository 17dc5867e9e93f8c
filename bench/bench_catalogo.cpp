// Product catalog benchmark on a busy factory's database (3,000 products with nested compositions,
// 200 mixes): altering a composite of a 300-product line, its save with 20 components, the grouped
// list of all products, the cycle test of a component, the expansion of every product, the delete
// checks of a product, the delete of a line of 300 products and a rate update over 500 products.
//   bench_catalogo [database file]   (a copy of the kept generated database when not given)
#include "core/ArvoreComposicao.h"
#include "core/BancoDados.h"
#include "core/ExcluindoProduto.h"
#include "core/GravandoProduto.h"
#include "core/ImpressaoDocumento.h"
#include "core/Precos.h"
#include "core/Programa.h"
#include "core/Transacao.h"
#include "gerador/ConexaoCrua.h"
#include "gerador/Gerador.h"
#include "gerador/Medida.h"
#include "testing/Falsos.h"
#include "ui/Catalogo.h"
#include "ui/Produtela.h"
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

using bench::Mediana;
using bench::Mostra;
using bench::Ms;

namespace {

qint64 LinhaDeProdutos(comum::BancoDados& b, const char* nome) {
    return b.valor("SELECT CodigoLinha FROM Linhas WHERE NomeLinha = ? AND Insumo = 0", {QString::fromUtf8(nome)})
        .toLongLong();
}

// The composite of the line whose expansion is the largest (the deepest tree).
qint64 MaisProfundo(comum::BancoDados& b, const produtos::GrafoComposicao& g, qint64 linha) {
    qint64 melhor = 0;
    size_t tamanho = 0;
    QSqlQuery q = b.consulta("SELECT CodigoProduto FROM Produtos WHERE CodigoLinha = ? AND Composto <> 0", {linha});
    while (q.next()) {
        const qint64 c = q.value(0).toLongLong();
        const size_t n = g.Expande(c, 1).size();
        if (n > tamanho) {
            tamanho = n;
            melhor = c;
        }
    }
    return melhor;
}

// The product as the window would hand it to the save, with the given components.
produtos::ProdutoTela Tela(comum::BancoDados& b, qint64 codigo, const std::vector<qint64>& componentes) {
    produtos::ProdutoTela p;
    QSqlQuery q = b.consulta("SELECT p.NomeProduto, l.NomeLinha, u.NomeUnidade, p.Volume, p.Peso, p.Minimo, p.Fisico, "
                             "p.Perda, p.Lucro, p.Imposto, p.CodigoTraco FROM Produtos p "
                             "LEFT JOIN Linhas l ON l.CodigoLinha = p.CodigoLinha "
                             "LEFT JOIN Unidades u ON u.CodigoUnidade = p.Unidade WHERE p.CodigoProduto = ?",
                             {codigo});
    q.next();
    p.codigo = codigo;
    p.nome = q.value(0).toString();
    p.linha = q.value(1).toString();
    p.tipo = QStringLiteral("Produto");
    p.unidade = q.value(2).toString();
    p.composto = p.compostoAntigo = true;
    p.volume = q.value(3).toDouble();
    p.peso = q.value(4).toDouble();
    p.minimo = q.value(5).toDouble();
    p.estoque = q.value(6).toDouble();
    p.precos = {100, q.value(7).toDouble(), 103, q.value(8).toDouble(), 144.2, q.value(9).toDouble(), 170.16};
    p.traco = b.valor("SELECT NomeTraco FROM Deviro WHERE CodigoTraco = ? AND Plantao <> 0", {q.value(10)}).toString();
    q.finish();
    p.dataPrecos = p.dataCadastro = QDate(2009, 8, 31);
    p.composicao.resize(1);
    for (qint64 c : componentes)
        p.composicao.push_back({codigo, c, 1.5, false, int(p.composicao.size())});
    QSqlQuery o = b.consulta("SELECT c.ProdComponente, c.Quantidade, p.Composto FROM Composicao c "
                             "LEFT JOIN Produtos p ON p.CodigoProduto = c.ProdComponente "
                             "WHERE c.CodigoProduto = ? ORDER BY c.rowid",
                             {codigo});
    p.original.resize(1);
    while (o.next())
        p.original.push_back({codigo, o.value(0).toLongLong(), o.value(1).toDouble(), o.value(2).toLongLong() != 0,
                              int(p.original.size())});
    o.finish();
    p.impressao = comum::ImpressaoDocumento(b, produtos::FormaProduto(), codigo);
    return p;
}

} // namespace

int main(int argc, char** argv) {
    bench::AmbienteBench ambiente(argc, argv); // every question answered by its default button
    try {
        // the saves and deletes below write: the kept database is never used in place
        ambiente.abre(QStringLiteral("Produtos"));
        comum::Programa& prog = comum::programa();
        comum::BancoDados& b = *prog.banco;
        std::printf("  products: %d rows, compositions: %d rows, mixes: %d rows\n",
                    b.valor("SELECT COUNT(*) FROM Produtos").toInt(),
                    b.valor("SELECT COUNT(*) FROM Composicao").toInt(), b.valor("SELECT COUNT(*) FROM Deviro").toInt());
        const qint64 postes = LinhaDeProdutos(b, bench::LinhaPostes);
        const qint64 lajes = LinhaDeProdutos(b, bench::LinhaLajes);
        const qint64 avulsa = LinhaDeProdutos(b, bench::LinhaAvulsa);
        if (!postes || !lajes || !avulsa) throw comum::ErroBanco(3000, "the generated lines are missing");

        // Every product's expansion, the graph read once (as a report over every product reads it).
        std::vector<qint64> todos;
        {
            QSqlQuery q = b.consulta("SELECT CodigoProduto FROM Produtos ORDER BY CodigoProduto");
            while (q.next())
                todos.push_back(q.value(0).toLongLong());
        }
        constexpr int kVezes = 5;
        std::vector<double> expansoes;
        size_t entradas = 0;
        for (int i = 0; i < kVezes; ++i) {
            QElapsedTimer t;
            t.start();
            produtos::GrafoComposicao g(b);
            entradas = 0;
            for (qint64 c : todos)
                entradas += g.Expande(c, 1).size();
            expansoes.push_back(Ms(t));
        }
        std::printf("  %zu expansions, %zu entries in all\n", todos.size(), entradas);
        Mostra({.nome = "expansion of every product", .valor = Mediana(expansoes), .alvo = 1000});

        const produtos::GrafoComposicao grafo(b);
        const qint64 fundo = MaisProfundo(b, grafo, postes);
        const produtos::Expansao arvore = grafo.Expande(fundo, 1);
        std::printf("  deepest composite of the 300-product line: %zu entries, %d levels\n", arvore.size(),
                    arvore.back().Nivel + 1);

        // One expansion read level by level from the database, as a sale's reservation does.
        std::vector<double> umaExpansao;
        for (int i = 0; i < 10; ++i) {
            QElapsedTimer t;
            t.start();
            produtos::ExpandeComposicao(b, fundo, 1);
            umaExpansao.push_back(Ms(t));
        }
        Mostra({.nome = "expansion of the deepest composite, one query per level", .valor = Mediana(umaExpansao)});

        // The cycle test of a component: the deepest composite offered as a component of one of its
        // own leaves' neighbours, so the whole tree is searched without a hit.
        const qint64 editado = b.valor("SELECT CodigoProduto FROM Produtos WHERE CodigoLinha = ? "
                                       "AND Composto <> 0 ORDER BY CodigoProduto DESC LIMIT 1",
                                       {avulsa})
                                   .toLongLong();
        std::vector<double> ciclo;
        bench::ConexaoCrua crua(ambiente.arquivo());
        std::vector<double> cicloCru;
        for (int i = 0; i < 20; ++i) {
            QElapsedTimer t;
            t.start();
            const auto r = produtos::ComponenteCircular(b, editado, fundo);
            ciclo.push_back(Ms(t));
            if (r != produtos::Circularidade::Nenhuma) throw comum::ErroBanco(3000, "unexpected cycle");
            t.restart();
            crua.passa("WITH RECURSIVE a(c) AS (SELECT ? UNION SELECT k.ProdComponente FROM Composicao k "
                       "JOIN a ON k.CodigoProduto = a.c) SELECT COUNT(*) FROM a WHERE c = ?",
                       {fundo, editado});
            cicloCru.push_back(Ms(t));
        }
        Mostra({.nome = "cycle test of a component", .valor = Mediana(ciclo), .alvo = 5, .base = Mediana(cicloCru)});

        // The delete checks of a product that every rule lets through (each rule runs).
        std::vector<double> checagens;
        for (int i = 0; i < 10; ++i) {
            QElapsedTimer t;
            t.start();
            const produtos::Recusa r = produtos::RecusaExclusaoProduto(b, editado, QStringLiteral("Produto"));
            checagens.push_back(Ms(t));
            if (r.recusado()) std::printf("  note: the delete checks refused: %s\n", qPrintable(r.texto));
        }
        Mostra({.nome = "delete checks of a product", .valor = Mediana(checagens), .alvo = 50});

        // The save of a composite of the 300-product line with 20 components (two sets in turn, so
        // each save really changes the composition).
        std::vector<qint64> insumos;
        {
            QSqlQuery q = b.consulta("SELECT p.CodigoProduto FROM Produtos p JOIN Linhas l ON l.CodigoLinha = "
                                     "p.CodigoLinha WHERE l.Insumo <> 0 AND p.Composto = 0 ORDER BY p.CodigoProduto "
                                     "LIMIT 40 OFFSET 100");
            while (q.next())
                insumos.push_back(q.value(0).toLongLong());
        }
        std::vector<double> gravar;
        for (int i = 0; i < kVezes; ++i) {
            const std::vector<qint64> vinte(insumos.begin() + (i % 2) * 20, insumos.begin() + (i % 2) * 20 + 20);
            const produtos::ProdutoTela p = Tela(b, fundo, vinte);
            QElapsedTimer t;
            t.start();
            const produtos::GravacaoProduto g = produtos::GravaProduto(b, p, false, false);
            gravar.push_back(Ms(t));
            if (g.situacao != produtos::Situacao::Gravado)
                std::printf("  note: the save did not complete: %s\n", qPrintable(g.texto));
        }
        Mostra({.nome = "save a composite with 20 components", .valor = Mediana(gravar), .alvo = 150});

        // A rate update over the 500 products of a line, committed.
        std::vector<double> taxa;
        for (int i = 0; i < kVezes; ++i) {
            QElapsedTimer t;
            t.start();
            comum::Transacao tr(b);
            produtos::Atualiza_Lucro(b, lajes, 40.0 + i);
            tr.confirma();
            taxa.push_back(Ms(t));
        }
        std::printf("  rate update over %d products\n",
                    b.valor("SELECT COUNT(*) FROM Produtos WHERE CodigoLinha = ?", {lajes}).toInt());
        Mostra({.nome = "rate update over 500 products", .valor = Mediana(taxa), .alvo = 100});

        // The window: alter a composite of the 300-product line, and the grouped list of all products.
        {
            produtos::Produtela janela;
            if (!janela.Carrega()) throw comum::ErroBanco(3000, "the products window did not load");
            janela.Ativando();
            std::vector<double> alterar, lista;
            for (int i = 0; i < kVezes; ++i) {
                janela.ProdutoAtual = fundo;
                janela.OrdenarProdutos();
                janela.MostrandoRegistro();
                QElapsedTimer t;
                t.start();
                janela.catalogo()->Alterando();
                alterar.push_back(Ms(t));
                t.restart();
                janela.catalogo()->ListandoProdutos();
                lista.push_back(Ms(t));
                janela.catalogo()->VerificandoRegistro(1); // cancel
            }
            Mostra({.nome = "alter a composite of a 300-product line", .valor = Mediana(alterar), .alvo = 100});
            Mostra({.nome = "grouped list of all products", .valor = Mediana(lista), .alvo = 200});
        }

        // The delete of the line of 300 products nothing else names (once: it is gone after).
        {
            const int n = b.valor("SELECT COUNT(*) FROM Produtos WHERE CodigoLinha = ?", {avulsa}).toInt();
            QElapsedTimer t;
            t.start();
            const produtos::Recusa r = produtos::ExcluiLinha(b, avulsa, QString::fromUtf8(bench::LinhaAvulsa));
            const double ms = Ms(t);
            if (r.recusado()) std::printf("  note: the line delete was refused: %s\n", qPrintable(r.texto));
            std::printf("  line delete of %d products\n", n);
            Mostra({.nome = "delete a line of 300 products", .valor = ms, .alvo = 500});
        }
    } catch (const comum::ErroBanco& e) {
        std::fprintf(stderr, "bench_catalogo: %s\n", e.what());
        return 1;
    } catch (const produtos::ErroComposicao& e) {
        std::fprintf(stderr, "bench_catalogo: %s\n", e.what());
        return 1;
    }
    return 0;
}
