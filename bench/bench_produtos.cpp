// Products window benchmark on a busy factory's database (3,000 products with nested compositions,
// 200 mixes): the window loaded and showing its first product with its composition, moves to the
// next, previous and last product, a line jump, lines mode and back, a five-criterion search with
// the first marked product shown, and a filtered move.
//   bench_produtos [database file]   (a copy of the kept generated database when not given; generated
//                                     there when given and missing)
#include "core/BancoDados.h"
#include "core/Procura.h"
#include "core/ProcuraProdutos.h"
#include "core/Programa.h"
#include "gerador/Gerador.h"
#include "gerador/Medida.h"
#include "gerador/Previa.h"
#include "reports/CompCusto.h"
#include "reports/Compsele.h"
#include "reports/rproduto.h"
#include "reports/rtabprec.h"
#include "testing/Falsos.h"
#include "ui/BarraComandos.h"
#include "ui/CaixaEntrada.h"
#include "ui/ListaLinhas.h"
#include "ui/Produtela.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <vector>

using bench::Mediana;
using bench::Mostra;
using bench::Ms;

int main(int argc, char** argv) {
    bench::AmbienteBench ambiente(argc, argv); // every question answered by its default button
    try {
        // the search writes marks: the kept database is never used in place
        ambiente.abre(QStringLiteral("Produtos"));
        comum::Programa& p = comum::programa();
        std::printf("  products: %d rows, compositions: %d rows, mix variants: %d rows\n",
                    p.banco->valor("SELECT COUNT(*) FROM Produtos").toInt(),
                    p.banco->valor("SELECT COUNT(*) FROM Composicao").toInt(),
                    p.banco->valor("SELECT COUNT(*) FROM Deviro").toInt());
        // A blank company name would open the company data at the first activation.
        p.banco->executa("UPDATE DadosEmpresa SET Nome = 'Bancada'");

        constexpr int kVezes = 5;
        std::vector<double> abrir;
        std::unique_ptr<produtos::Produtela> janela;
        for (int i = 0; i < kVezes; ++i) {
            janela.reset();
            QElapsedTimer t;
            t.start();
            janela = std::make_unique<produtos::Produtela>();
            janela->Carrega();
            janela->Ativando(); // the first activation enters products mode on the first product
            abrir.push_back(Ms(t));
        }
        produtos::Produtela& w = *janela;
        Mostra({.nome = "Produtos window loaded, first product shown (median)", .valor = Mediana(abrir), .alvo = 500});
        std::printf("  first product: %s, %d components\n", qPrintable(w.Text(1)->Texto()), w.Lista()->ListCount());

        // Somewhere among the composites, so the moves show compositions.
        w.Movimento_Click(5);
        for (int i = 0; i < 20; ++i)
            w.Movimento_Click(2);
        std::vector<double> proximo, anterior;
        for (int i = 0; i < 50; ++i) {
            QElapsedTimer t;
            t.start();
            w.Movimento_Click(4);
            proximo.push_back(Ms(t));
            t.restart();
            w.Movimento_Click(1);
            anterior.push_back(Ms(t));
            w.Movimento_Click(4);
        }
        Mostra({.nome = "move to the next product (median of 50)", .valor = Mediana(proximo), .alvo = 10});
        Mostra({.nome = "move to the previous product (median of 50)", .valor = Mediana(anterior), .alvo = 10});
        std::vector<double> ultimo, linha;
        for (int i = 0; i < kVezes * 2; ++i) {
            QElapsedTimer t;
            t.start();
            w.Movimento_Click(5);
            ultimo.push_back(Ms(t));
            w.Movimento_Click(0);
            t.restart();
            w.Movimento_Click(3);
            linha.push_back(Ms(t));
        }
        Mostra({.nome = "move to the last product (median)", .valor = Mediana(ultimo), .alvo = 10});
        Mostra({.nome = "jump to the next line (median)", .valor = Mediana(linha), .alvo = 20});

        std::vector<double> paraLinhas, paraProdutos;
        for (int i = 0; i < kVezes; ++i) {
            QElapsedTimer t;
            t.start();
            w.Menu()->DefineEstado(QStringLiteral("ID_DuvavozadeLinhas"), true);
            paraLinhas.push_back(Ms(t));
            t.restart();
            w.Menu()->DefineEstado(QStringLiteral("ID_DuvavozadeProdutos"), true);
            paraProdutos.push_back(Ms(t));
        }
        Mostra({.nome = "switch to lines mode (median)", .valor = Mediana(paraLinhas), .alvo = 50});
        Mostra({.nome = "switch back to products mode (median)", .valor = Mediana(paraProdutos), .alvo = 50});

        // The search's OK with five criteria, then the first marked product shown as Filtrando does.
        using comum::Operador;
        const comum::DefinicaoProcura def = produtos::DefinicaoProcuraProdutos();
        const QList<comum::CriterioProcura> criterios{{0, Operador::Contenha, QStringLiteral("*s*"), false},
                                                      {1, Operador::Contenha, QStringLiteral("*0*"), false},
                                                      {6, Operador::Contenha, QStringLiteral("cimento"), true},
                                                      {5, Operador::Contenha, QStringLiteral("fck 2"), false},
                                                      {4, Operador::MaiorQue, QStringLiteral("100"), false}};
        std::vector<double> busca, filtrado;
        int achados = 0;
        for (int i = 0; i < kVezes; ++i) {
            comum::PreparaProcura(*p.banco, def);
            QElapsedTimer t;
            t.start();
            achados = comum::MontandoFiltro(*p.banco, def, criterios);
            w.Encontrados = achados;
            w.AjustandoBarras(w.Pasta(), false);
            w.MoveFiltroVer(w.Pasta(), true);
            w.MoveFiltro_Click(0);
            busca.push_back(Ms(t));
            t.restart();
            w.MoveFiltro_Click(3);
            filtrado.push_back(Ms(t));
            w.MoveFiltro_Click(2);
        }
        Mostra({.nome = "five-criterion search, first marked product shown (median)",
                .valor = Mediana(busca),
                .alvo = 300});
        std::printf("  marked: %d products\n", achados);
        Mostra({.nome = "filtered move to the next marked product (median)", .valor = Mediana(filtrado), .alvo = 10});
        janela.reset();

        // The four reports over every product, chosen in the report tree, as the menu opens them.
        {
            QList<qint64> todos;
            QSqlQuery q = p.banco->consulta(QStringLiteral("SELECT CodigoProduto FROM Produtos"));
            while (q.next())
                todos << q.value(0).toLongLong();
            comum::MarcaSomente(*p.banco, QStringLiteral("Produtos"), QStringLiteral("CodigoProduto"), todos);
            comum::BancoDados& b = *p.banco;
            const struct {
                const char* nome;
                std::function<std::unique_ptr<comum::Relatorio>()> cria;
            } relatorios[] = {
                {"cost composition", [&] { return std::make_unique<produtos::CompCusto>(b, QString()); }},
                {"composition", [&] { return std::make_unique<produtos::Compsele>(b, QString()); }},
                {"stock", [&] { return std::make_unique<produtos::rproduto>(b, QString()); }},
                {"price table", [&] { return std::make_unique<produtos::rtabprec>(b, QString()); }},
            };
            for (const auto& r : relatorios)
                bench::MostraPrevia(
                    QStringLiteral("%1 report of every product, in the preview").arg(QLatin1String(r.nome)),
                    bench::MedePrevia(r.cria), 300);
        }
    } catch (const comum::ErroBanco& e) {
        std::fprintf(stderr, "database error %d: %s\n", e.numero(), qPrintable(e.descricao()));
        return 1;
    }
    return 0;
}
