// Production reports on a busy factory's database (40,000 reports of three lines against the
// fabrication orders, compositions nested up to four levels with concrete of in-use mixes): a
// ten-line report saved changed and deleted, the five-criterion search, the period reports, the
// orders not yet produced, the chart's data and the numbered blank sheets; then the window: its
// start on the first report, record moves and month jumps, a ten-line report shown with its
// consumption tab.
//   bench_producao [database file]   (a copy of the kept generated database when not given)
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/ImpressaoDocumento.h"
#include "core/Procura.h"
#include "core/Programa.h"
#include "core/Transacao.h"
#include "gerador/Gerador.h"
#include "gerador/Medida.h"
#include "gerador/Previa.h"
#include "production/core/ContasProducao.h"
#include "production/core/VolumesPorDia.h"
#include "production/core/OrdensProducao.h"
#include "production/core/ProcuraVedididu.h"
#include "production/core/RelatorioProducao.h"
#include "production/reports/RelConsumo.h"
#include "production/reports/RelNaoProd.h"
#include "production/reports/RelOrdVedididu.h"
#include "production/reports/RelVedididu.h"
#include "production/ui/FormVedididu.h"
#include "production/ui/GraficoVedididu.h"
#include "products/core/ArvoreComposicao.h"
#include "testing/Falsos.h"
#include "ui/Abas.h"
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QLocale>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <tuple>
#include <vector>

using bench::Mede;
using bench::Mediana;
using bench::Mostra;
using bench::Ms;

namespace {

// Ten composites of the product lines whose trees go at least three levels down with concrete of a
// mix in use below the top, the deepest and widest first among the first two hundred such.
std::vector<qint64> ProdutosPesados(comum::BancoDados& banco, int& entradas) {
    struct Candidato {
        qint64 codigo;
        int nivel, entradas;
    };
    std::vector<qint64> codigos;
    {
        QSqlQuery q = banco.consulta("SELECT p.CodigoProduto FROM Produtos p "
                                     "INNER JOIN Linhas l ON l.CodigoLinha = p.CodigoLinha "
                                     "WHERE p.Composto <> 0 AND p.CodigoTraco > 0 AND l.Insumo = 0 "
                                     "ORDER BY p.CodigoProduto");
        while (q.next())
            codigos.push_back(q.value(0).toLongLong());
    }
    std::vector<Candidato> candidatos;
    for (qint64 c : codigos) {
        const produtos::Expansao e = produtos::ExpandeComposicao(banco, c, 1);
        int nivel = 0, tracosAbaixo = 0;
        for (const produtos::EntradaExpansao& x : e) {
            nivel = std::max(nivel, x.Nivel);
            if (x.Nivel > 0 && x.Composto && x.CodigoTraco > 0 && x.Volume != 0) ++tracosAbaixo;
        }
        if (nivel >= 2 && tracosAbaixo > 0) candidatos.push_back({c, nivel, int(e.size())});
        if (candidatos.size() >= 200) break;
    }
    std::stable_sort(candidatos.begin(), candidatos.end(), [](const Candidato& a, const Candidato& b) {
        return std::tie(a.nivel, a.entradas) > std::tie(b.nivel, b.entradas);
    });
    std::vector<qint64> r;
    entradas = 0;
    for (size_t i = 0; i < candidatos.size() && r.size() < 10; ++i) {
        r.push_back(candidatos[i].codigo);
        entradas += candidatos[i].entradas;
    }
    return r;
}

// A ten-line report making `qde` of each product of the order.
producao::RelatorioProducao RelatorioDeDez(comum::BancoDados& banco, const QString& ordem, qint64 NumOrdem,
                                           const std::vector<qint64>& produtos, double qde) {
    producao::RelatorioProducao r;
    r.NumeroDocto = QStringLiteral("MZZ9990");
    r.DataEmissao = QDate(2009, 8, 31);
    r.HomemConcreto = 6;
    r.HomemFerragem = 3;
    r.ConsumoCimento = 1800;
    r.ConsumoFerragem = 650;
    r.Itens.append(producao::ItemRelatorio{});
    for (qint64 p : produtos) {
        producao::ItemRelatorio it;
        it.NumeroOrdem = producao::NumeroOrdemMostrado(ordem);
        QSqlQuery q = banco.consulta("SELECT p.NomeProduto, u.NomeUnidade FROM Produtos p "
                                     "LEFT JOIN Unidades u ON u.CodigoUnidade = p.Unidade WHERE p.CodigoProduto = ?",
                                     {p});
        if (q.next()) {
            it.NomeProduto = q.value(0).toString();
            it.NomeUnidade = q.value(1).toString();
        }
        it.QdeProduzida = qde;
        it.QdeFalta = 12 - qde;
        it.CodigoProduto = p;
        it.NumOrdem = NumOrdem;
        it.Posicao = int(r.Itens.size());
        r.Itens.append(it);
    }
    return r;
}

} // namespace

int main(int argc, char** argv) {
    bench::AmbienteBench ambiente(argc, argv); // every question answered by its default button
    try {
        ambiente.abre(QStringLiteral("Vedididu"));
        comum::BancoDados& banco = *comum::programa().banco;
        std::printf("  production reports: %d, their lines: %d, fabrication orders: %d (open: %d)\n",
                    banco.valor("SELECT COUNT(*) FROM VendaOrdemProd").toInt(),
                    banco.valor("SELECT COUNT(*) FROM VendaVedididu").toInt(),
                    banco.valor("SELECT COUNT(*) FROM VendaOrdemFabrica").toInt(),
                    banco.valor("SELECT COUNT(*) FROM VendaOrdemFabrica WHERE Produzido = 0").toInt());
        // the last year of the generated data
        const QDate inicio(2008, 9, 1), fim(2009, 8, 31);

        // A ten-line report on a stand-alone order of ten heavy composites, saved changed (its
        // lines undone and applied again) and deleted; all inside a transaction rolled back at the
        // end, so the kept data stays as generated.
        {
            int entradas = 0;
            const std::vector<qint64> pesados = ProdutosPesados(banco, entradas);
            if (pesados.size() < 10)
                throw comum::ErroBanco(3000, QStringLiteral("the catalog has no ten composites three levels deep"));
            std::printf("  ten-line report: %d tree entries per unit made\n", entradas);
            comum::Transacao fora(banco);
            const QString ordem = QStringLiteral("FZZ9990");
            banco.executa("INSERT INTO VendaOrdemFabrica (Codigo, NumeroDocto, DataEmissao, Produzido) "
                          "VALUES (0, ?, ?, 0)",
                          {ordem, QStringLiteral("2009-08-30")});
            const qint64 NumOrdem = banco.ultimoCodigo();
            for (qint64 p : pesados)
                banco.executa("INSERT INTO VendaFabricar (NumOrdem, CodigoProduto, QdeFabricar, QdeReservar, "
                              "QdeFalta) VALUES (?, ?, 12, 0, 12)",
                              {NumOrdem, p});
            producao::RelatorioProducao cinco = RelatorioDeDez(banco, ordem, NumOrdem, pesados, 5);
            producao::RelatorioProducao seis = RelatorioDeDez(banco, ordem, NumOrdem, pesados, 6);
            const qint64 rel = producao::GravandoRelatorio(banco, cinco).NumRelatorio;
            cinco.NumRelatorio = seis.NumRelatorio = rel;
            cinco.Guardados = seis.Itens;
            seis.Guardados = cinco.Itens;
            std::vector<double> relogio, cpu;
            for (int i = 0; i < 10; ++i) {
                producao::RelatorioProducao r = i % 2 == 0 ? seis : cinco;
                // The screen's fingerprint, as the window reads it with the report (not timed).
                r.Impressao = comum::ImpressaoDocumento(banco, producao::FormaRelatorio(), rel);
                QElapsedTimer t;
                t.start();
                const double c0 = bench::CpuMs();
                if (producao::GravandoRelatorio(banco, r).resultado != producao::GravacaoRelatorio::Gravado)
                    throw comum::ErroBanco(3000, QStringLiteral("the report was not saved"));
                cpu.push_back(bench::CpuMs() - c0);
                relogio.push_back(Ms(t));
            }
            Mostra({.nome = "ten-line report saved changed: lines undone and applied, three levels with mixes "
                            "(median of 10)",
                    .valor = Mediana(relogio),
                    .alvo = 200});
            Mostra({.nome = "the same, CPU time of the thread (median of 10)", .valor = Mediana(cpu), .alvo = 200});

            std::vector<double> exclusoes;
            qint64 atual = rel;
            producao::RelatorioProducao novo = RelatorioDeDez(banco, ordem, NumOrdem, pesados, 5);
            for (int i = 0; i < 10; ++i) {
                if (i > 0) atual = producao::GravandoRelatorio(banco, novo).NumRelatorio;
                QElapsedTimer t;
                t.start();
                if (producao::ExcluindoRelatorio(banco, atual).resultado != producao::GravacaoRelatorio::Excluido)
                    throw comum::ErroBanco(3000, QStringLiteral("the report was not deleted"));
                exclusoes.push_back(Ms(t));
            }
            Mostra({.nome = "ten-line report deleted, every line undone (median of 10)",
                    .valor = Mediana(exclusoes),
                    .alvo = 200});
        } // rolled back

        // The search: five criteria, customer and product among them; typed as a user would (parts
        // of a name and of the numbers), then the same fields with values every report matches.
        {
            const comum::DefinicaoProcura def = producao::DefinicaoProcuraVedididu();
            using comum::Operador;
            auto criterios = [](const QString& ordem, const QString& pedido) {
                return QList<comum::CriterioProcura>{
                    {producao::CampoCliente, Operador::Contenha, QStringLiteral("Silva"), false},
                    {producao::CampoProduto, Operador::Contenha, QStringLiteral("Poste"), false},
                    {producao::CampoDataProducao, Operador::MaiorQue, QStringLiteral("01-01-2008"), false},
                    {producao::CampoOrdemFabric, Operador::Contenha, ordem, true},
                    {producao::CampoNumPedido, Operador::Contenha, pedido, false},
                };
            };
            for (const bool tudo : {false, true}) {
                const QList<comum::CriterioProcura> linhas =
                    tudo ? criterios(QStringLiteral("FA"), QStringLiteral("00"))
                         : criterios(QStringLiteral("FAE"), QStringLiteral("0095"));
                int achados = 0;
                Mostra({.nome = tudo ? QStringLiteral("the same fields, values that every report matches "
                                                      "(median of 5)")
                                     : QStringLiteral("five-criterion search with customer and product (median of 5)"),
                        .valor = Mede(5,
                                      [&] {
                                          comum::PreparaProcura(banco, def);
                                          achados = comum::MontandoFiltro(banco, def, linhas);
                                      }),
                        .alvo = tudo ? 0.0 : 300.0});
                std::printf("  reports found: %d\n", achados);
                // each criterion alone, to tell which one costs
                for (const comum::CriterioProcura& c : linhas) {
                    comum::PreparaProcura(banco, def);
                    QElapsedTimer t;
                    t.start();
                    const int n = comum::MontandoFiltro(banco, def, {c});
                    std::printf("    %s \"%s\" alone: %.1f ms, %d found\n", qPrintable(def.campos.at(c.campo).legenda),
                                qPrintable(c.valor), Ms(t), n);
                }
            }
        }

        // The period reports of a year, whole documents.
        {
            int paginas = 0;
            Mostra({.nome = "inputs consumed in a year, whole document (median of 3)",
                    .valor = Mede(3,
                                  [&] {
                                      producao::RelConsumo r(banco, QString(), inicio, fim);
                                      paginas = r.gera().paginas();
                                      r.fecha();
                                  }),
                    .alvo = 3000});
            std::printf("  pages: %d\n", paginas);
            Mostra({.nome = "products produced in a year, whole document (median of 3)",
                    .valor = Mede(3,
                                  [&] {
                                      producao::RelVedididu r(banco, QString(), inicio, fim);
                                      paginas = r.gera().paginas();
                                      r.fecha();
                                  }),
                    .alvo = 2000});
            std::printf("  pages: %d\n", paginas);
            Mostra({.nome = "fabrication orders not produced, whole document (median of 3)",
                    .valor = Mede(3,
                                  [&] {
                                      producao::RelNaoProd r(banco, QString());
                                      paginas = r.gera().paginas();
                                      r.fecha();
                                  }),
                    .alvo = 3000});
            std::printf("  pages: %d\n", paginas);
        }

        // The chart's data of a year.
        {
            producao::DadosVedididu dados;
            Mostra({.nome = "concrete per production day over a year, the chart's data (median of 3)",
                    .valor = Mede(3, [&] { dados = producao::VolumesPorDia(banco, inicio, fim); }),
                    .alvo = 1000});
            std::printf("  days: %d, total %.1f m3\n", int(dados.DiasVedididu.size()), dados.TotalPeriodo);
        }

        // The period reports over the whole history and the list of orders not produced, in the preview.
        {
            const QDate de(2000, 1, 1), ate(2026, 12, 31);
            bench::MostraPrevia(QStringLiteral("inputs consumed, whole history"),
                                bench::MedePrevia([&] { return std::make_unique<producao::RelConsumo>(banco, QString(), de, ate); }),
                                300);
            bench::MostraPrevia(QStringLiteral("products produced, whole history"),
                                bench::MedePrevia([&] { return std::make_unique<producao::RelVedididu>(banco, QString(), de, ate); }),
                                300);
            bench::MostraPrevia(QStringLiteral("fabrication orders not produced"),
                                bench::MedePrevia([&] { return std::make_unique<producao::RelNaoProd>(banco, QString()); }),
                                300);
        }

        // 100 numbered blank sheets: the numbers drawn and every page laid out.
        {
            int paginas = 0;
            std::vector<double> tempos;
            for (int i = 0; i < 3; ++i) {
                producao::RelOrdVedididu r(banco, QString(), 100);
                QElapsedTimer t;
                t.start();
                paginas = r.gera().paginas();
                tempos.push_back(Ms(t));
                r.fecha(); // nothing printed: the numbers go back
            }
            Mostra({.nome = "100 numbered production sheets, numbers drawn, document laid out (median of 3)",
                    .valor = Mediana(tempos),
                    .alvo = 2000});
            std::printf("  pages: %d\n", paginas);
        }

        // The window over every report. A ten-line report of heavy composites is saved for its
        // display and rolled back at the end with the rest.
        {
            comum::Transacao fora(banco);
            int entradas = 0;
            const std::vector<qint64> pesados = ProdutosPesados(banco, entradas);
            const QString ordem = QStringLiteral("FZZ9991");
            banco.executa("INSERT INTO VendaOrdemFabrica (Codigo, NumeroDocto, DataEmissao, Produzido) "
                          "VALUES (0, ?, ?, 0)",
                          {ordem, QStringLiteral("2009-08-30")});
            const qint64 NumOrdem = banco.ultimoCodigo();
            for (qint64 p : pesados)
                banco.executa("INSERT INTO VendaFabricar (NumOrdem, CodigoProduto, QdeFabricar, QdeReservar, "
                              "QdeFalta) VALUES (?, ?, 12, 0, 12)",
                              {NumOrdem, p});
            const qint64 dez =
                producao::GravandoRelatorio(banco, RelatorioDeDez(banco, ordem, NumOrdem, pesados, 5)).NumRelatorio;

            std::vector<double> cargas;
            std::unique_ptr<producao::FormVedididu> janela;
            for (int i = 0; i < 3; ++i) {
                janela.reset();
                QElapsedTimer t;
                t.start();
                janela = std::make_unique<producao::FormVedididu>();
                if (!janela->Carrega()) throw comum::ErroBanco(3000, QStringLiteral("the window did not load"));
                janela->Ativando();
                cargas.push_back(Ms(t));
            }
            Mostra({.nome = "production window loaded, first report shown (median of 3)",
                    .valor = Mediana(cargas),
                    .alvo = 500});
            std::printf("  reports in the window: %d\n", janela->TotalRegistros);
            comum::Cursor* c = janela->DadosOrdem();
            if (!c || janela->TotalRegistros < 100)
                throw comum::ErroBanco(3000, QStringLiteral("the window holds no reports"));

            // From the middle of the list: next and previous record, next and previous month.
            const auto meio = [&] {
                c->setAbsolutePosition(janela->TotalRegistros / 2);
                janela->RegistroAtual = c->AbsolutePosition() + 1;
                janela->NumerandoRegistro();
            };
            for (const auto& [nome, ida, volta, alvo] :
                 {std::tuple{"next/previous report (median of 40)", 4, 1, 10.0},
                  std::tuple{"next/previous month (median of 40)", 3, 2, 30.0}}) {
                meio();
                std::vector<double> passos;
                for (int i = 0; i < 20; ++i)
                    for (int k : {ida, volta}) {
                        QElapsedTimer t;
                        t.start();
                        janela->Movimento_Click(k);
                        passos.push_back(Ms(t));
                    }
                Mostra({.nome = QString::fromLatin1(nome), .valor = Mediana(passos), .alvo = alvo});
            }
            std::printf("  shown: %d of %d\n", janela->RegistroAtual, janela->TotalRegistros);

            // The ten-line report shown with its consumption tab, a three-line one between.
            std::vector<double> exibicoes;
            for (int i = 0; i < 10; ++i) {
                meio();
                janela->Pasta()->DefineAtual(0);
                if (!c->FindFirst(QStringLiteral("NumRelatorio = ?"), {dez}))
                    throw comum::ErroBanco(3000, QStringLiteral("the ten-line report is not in the window"));
                janela->RegistroAtual = c->AbsolutePosition() + 1;
                QElapsedTimer t;
                t.start();
                janela->MostraRelatorio();
                janela->Pasta()->DefineAtual(1);
                exibicoes.push_back(Ms(t));
            }
            Mostra({.nome = "ten-line report shown with its consumption tab (median of 10)",
                    .valor = Mediana(exibicoes),
                    .alvo = 50});
            std::printf("  lines shown: %d, tab: %d\n", int(janela->Itens.size()) - 1, janela->Pasta()->Atual());
            janela.reset();
        } // rolled back

        // The most numbered blank sheets the command allows, as the menu opens them (the numbers
        // drawn go back at the preview's close).
        bench::MostraPrevia(
            QStringLiteral("999 numbered production-report sheets, in the preview"),
            bench::MedePrevia([&] { return std::make_unique<producao::RelOrdVedididu>(banco, QString(), 999); }), 300);
    } catch (const comum::ErroBanco& e) {
        std::fprintf(stderr, "bench_producao: %s\n", e.what());
        return 1;
    } catch (const produtos::ErroComposicao& e) {
        std::fprintf(stderr, "bench_producao: %s\n", e.what());
        return 1;
    }
    return 0;
}
