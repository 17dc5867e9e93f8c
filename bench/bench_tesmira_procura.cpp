// The payables program's search and quick person entry on a busy factory's database: a
// five-criterion search over the open receivables (customer, value, due date, group, number) with
// the marked documents read in the view's order for filter mode, and a quick entry of a new
// supplier with a new activity and city saved.
//   bench_tesmira_procura [database file]   (a copy of the kept generated database when not given)
#include "core/BancoDados.h"
#include "core/Procura.h"
#include "core/Programa.h"
#include "gerador/Gerador.h"
#include "gerador/Medida.h"
#include "payables/core/Documento.h"
#include "payables/core/ProcuraTesmira.h"
#include "people/core/GravandoPessoa.h"
#include <QDate>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <cstdio>
#include <vector>

using bench::Mediana;
using bench::Mostra;
using bench::Ms;

int main(int argc, char** argv) {
    bench::AmbienteBench ambiente(argc, argv);
    try {
        ambiente.abre(QStringLiteral("Tesmira"));
        comum::BancoDados& banco = *comum::programa().banco;
        const int visao = pagar::ContasReceber;
        const comum::DefinicaoProcura def = pagar::DefinicaoProcuraTesmira(visao);
        std::printf("  sales: %d, sale instalments: %d, sale items: %d, chart items: %d\n",
                    banco.valor("SELECT COUNT(*) FROM Venda").toInt(),
                    banco.valor("SELECT COUNT(*) FROM VendaPagamentos").toInt(),
                    banco.valor("SELECT COUNT(*) FROM VendaProdutos").toInt(),
                    banco.valor("SELECT COUNT(*) FROM NivelCategoria4").toInt());

        // Values taken from the data, so every criterion finds something (the group of a product sold).
        const QString cliente = banco
                                    .valor("SELECT substr(c.Nome, 1, 4) FROM Venda v INNER JOIN Clientes c ON "
                                           "c.Codigo = v.CodigoCliente WHERE c.Tipo = 0 AND v.Venda <> 0 "
                                           "ORDER BY v.Codigo LIMIT 1")
                                    .toString();
        const QString vencimento =
            banco.valor("SELECT DataVencto FROM VendaPagamentos WHERE COALESCE(Pagou, 0) = 0 ORDER BY Codigo LIMIT 1")
                .toDate()
                .toString(QStringLiteral("dd-MM-yyyy"));
        const QString grupo =
            banco
                .valor("SELECT n2.Nome FROM NivelCategoria2 n2 INNER JOIN NivelCategoria3 n3 ON n3.CodigoCategoria2 = "
                       "n2.Codigo INNER JOIN NivelCategoria4 n4 ON n4.CodigoCategoria3 = n3.Codigo "
                       "WHERE n4.CodigoProduto = (SELECT CodigoProduto FROM VendaProdutos WHERE Produto <> 0 "
                       "ORDER BY Codigo LIMIT 1) LIMIT 1")
                .toString();
        const auto campo = [&def](const char* legenda) {
            for (int k = 0; k < def.campos.size(); ++k)
                if (def.campos[k].legenda == QString::fromUtf8(legenda)) return k;
            return -1;
        };
        // customer OR (value AND due date) OR group AND number
        const QList<comum::CriterioProcura> criterios{
            {campo("Cliente"), comum::Operador::Contenha, cliente, false},
            {campo("Valor Total"), comum::Operador::MaiorQue, QStringLiteral("1000"), true},
            {campo("Vencimento"), comum::Operador::IgualA, vencimento, false},
            {campo("Grupo de Conta"), comum::Operador::Contenha, grupo, true},
            {campo("Pedido"), comum::Operador::Contenha, QStringLiteral("12"), false},
        };
        std::printf("  criteria: customer \"%s\", due date %s, group \"%s\"\n", qPrintable(cliente),
                    qPrintable(vencimento), qPrintable(grupo));

        std::vector<double> tempos;
        int encontrados = 0;
        qsizetype filtrados = 0;
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer t;
            t.start();
            comum::PreparaProcura(banco, def);
            encontrados = comum::MontandoFiltro(banco, def, criterios);
            filtrados = pagar::CodigosMarcados(banco, visao).size();
            tempos.push_back(Ms(t));
        }
        std::printf("  found %d open receivables, %lld to browse\n", encontrados, static_cast<long long>(filtrados));
        Mostra({.nome = "five-criterion search over the open receivables, marked ones listed (median of 5)",
                .valor = Mediana(tempos),
                .alvo = 500});

        // Each criterion alone, as notes: where the time goes.
        for (const comum::CriterioProcura& c : criterios) {
            comum::PreparaProcura(banco, def);
            QElapsedTimer t;
            t.start();
            const int n = comum::MontandoFiltro(banco, def, {c});
            std::printf("  %s alone: %d found in %.1f ms\n", qPrintable(def.campos.value(c.campo).legenda), n, Ms(t));
        }
        {
            QElapsedTimer t;
            t.start();
            comum::PreparaProcura(banco, def);
            std::printf("  opening (marks cleared, scratch rows made): %.1f ms\n", Ms(t));
        }

        // A new supplier each time, with an activity and a city the tables do not hold yet.
        std::vector<double> gravacoes;
        for (int i = 0; i < 20; ++i) {
            pessoas::Pessoa p;
            p.nome = QStringLiteral("Fornecedor Rápido %1").arg(i);
            p.atividade = QStringLiteral("Atividade Rápida %1").arg(i);
            p.fone = QStringLiteral("(014) 35 2200-0000");
            p.com.endereco = QStringLiteral("Rua das Flores, %1").arg(i);
            p.com.cidade = QStringLiteral("Cidade Rápida %1").arg(i);
            p.com.estado = QStringLiteral("SP");
            p.res = p.com;
            QElapsedTimer t;
            t.start();
            const pessoas::GravacaoRapida g = pessoas::GravandoPessoaRapida(banco, 1, p);
            gravacoes.push_back(Ms(t));
            if (g.resultado != pessoas::GravacaoRapida::Gravado) {
                std::fprintf(stderr, "quick entry refused %s\n", qPrintable(p.nome));
                return 1;
            }
        }
        Mostra({.nome = "quick entry: a new supplier with a new activity and city saved (median of 20)",
                .valor = Mediana(gravacoes),
                .alvo = 50});
    } catch (const comum::ErroBanco& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.descricao()));
        return 1;
    }
    return 0;
}
