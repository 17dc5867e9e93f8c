// The payables program's period data, reports and chart on a busy factory's database, over the year
// with the most instalments due: each of the five period builders, the day sums, the paid-payables
// report made whole and shown in the preview, the chart built and shown, and the instalment
// statement of a document shown in the preview.
//   bench_tesmira_relatorios [database file]   (a copy of the kept generated database when not given)
#include "core/BancoDados.h"
#include "core/Programa.h"
#include "core/VB.h"
#include "gerador/Gerador.h"
#include "gerador/Medida.h"
#include "gerador/Previa.h"
#include "payables/core/Consultas.h"
#include "payables/core/Documento.h"
#include "payables/reports/RelContas.h"
#include "payables/reports/Relatorios.h"
#include "payables/ui/GrafBarra.h"
#include "payables/ui/Recibos.h"
#include "reports/Documento.h"
#include "ui/Visualiza.h"
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <cstdio>
#include <memory>
#include <vector>

using bench::Mede;
using bench::Mostra;
using bench::Ms;

int main(int argc, char** argv) {
    bench::AmbienteBench ambiente(argc, argv);
    try {
        ambiente.abre(QStringLiteral("Tesmira"));
        comum::BancoDados& banco = *comum::programa().banco;
        // Paid instalments: the calendar year with the most of them due. Open ones: the twelve months
        // up to the last due date, where the generated factory still has them.
        const QString ano = banco
                                .valor("SELECT substr(DataVencto, 1, 4) AS a FROM CompraPagamentos GROUP BY a "
                                       "ORDER BY COUNT(*) DESC LIMIT 1")
                                .toString();
        const QDate de(ano.toInt(), 1, 1), ate(ano.toInt(), 12, 31);
        const QDate fimAbertas = comum::DataDoBanco(
            banco.valor("SELECT MAX(d) FROM (SELECT MAX(DataVencto) AS d FROM VendaPagamentos UNION ALL "
                        "SELECT MAX(DataVencto) FROM CompraPagamentos)"));
        const QDate inicioAbertas = fimAbertas.addYears(-1).addDays(1);
        std::printf(
            "  year %s: %d purchase and %d sale instalments due; open ones up to %s\n", qPrintable(ano),
            banco.valor("SELECT COUNT(*) FROM CompraPagamentos WHERE substr(DataVencto, 1, 4) = ?", {ano}).toInt(),
            banco.valor("SELECT COUNT(*) FROM VendaPagamentos WHERE substr(DataVencto, 1, 4) = ?", {ano}).toInt(),
            qPrintable(fimAbertas.toString(Qt::ISODate)));

        const struct {
            const char* nome;
            void (*monta)(comum::BancoDados&, const QDate&, const QDate&);
            bool abertas;
        } construtores[] = {
            {"open receivables and payables of a year in Consulta (median of 5)", pagar::MontandoConsulta, true},
            {"open receivables of a year in Consulta (median of 5)", pagar::MontandoConsultaReceber, true},
            {"open payables of a year in Consulta (median of 5)", pagar::MontandoConsultaPagar, true},
            {"received receivables of a year in Consulta (median of 5)", pagar::MontandoConsultaRecebidas, false},
            {"paid payables of a year in Consulta (median of 5)", pagar::MontandoConsultaPagas, false},
        };
        for (const auto& c : construtores) {
            const QDate a = c.abertas ? inicioAbertas : de, b = c.abertas ? fimAbertas : ate;
            Mostra({.nome = c.nome, .valor = Mede(5, [&] { c.monta(banco, a, b); }), .alvo = 300});
            std::printf("  rows: %d\n", banco.valor("SELECT COUNT(*) FROM Consulta").toInt());
        }

        // The paid payables of the year: the report made whole, then made and shown in the preview,
        // which puts its first page on screen once the document is made.
        pagar::MontandoConsultaPagas(banco, de, ate);
        int paginas = 0;
        Mostra({.nome = "a year's paid payables report made whole (median of 3)",
                .valor = Mede(3,
                              [&] {
                                  pagar::RelPagas rel(banco, {}, de, ate);
                                  paginas = rel.gera().paginas();
                              }),
                .alvo = 3000});
        std::printf("  pages: %d\n", paginas);
        {
            // Up to the first page painted; the window and its pages are released outside the timing,
            // as they are when the user closes the preview.
            std::vector<double> tempos;
            for (int i = 0; i < 3; ++i) {
                QElapsedTimer t;
                t.start();
                auto previa = std::make_unique<comum::Visualiza>();
                previa->RunReport(pagar::CriaRelatorioPeriodo(7, banco, de, ate, {}));
                previa->show();
                QApplication::processEvents();
                tempos.push_back(Ms(t));
            }
            Mostra({.nome = "a year's paid payables report, first page on screen in the preview (median of 3)",
                    .valor = bench::Mediana(tempos),
                    .alvo = 300});
        }

        // The chart command after the period picker: the open instalments, the day sums, the window.
        int somas = 0;
        Mostra({.nome = "a year's chart built and shown (median of 3)",
                .valor = Mede(3,
                              [&] {
                                  pagar::MontandoConsulta(banco, inicioAbertas, fimAbertas);
                                  const QList<pagar::SomaDiaria> s =
                                      pagar::SomarContas(banco, inicioAbertas, fimAbertas);
                                  somas = int(s.size());
                                  pagar::GrafBarra janela(s, inicioAbertas, fimAbertas);
                                  janela.show();
                                  QApplication::processEvents();
                              }),
                .alvo = 1000});
        std::printf("  day sums: %d\n", somas);

        // The statement of the sale with the most instalments, from the document as the window holds it.
        const qint64 codigo = banco
                                  .valor("SELECT p.Codigo FROM VendaPagamentos p INNER JOIN Venda v ON "
                                         "v.Codigo = p.Codigo WHERE v.Venda <> 0 GROUP BY p.Codigo "
                                         "ORDER BY COUNT(*) DESC LIMIT 1")
                                  .toLongLong();
        const pagar::Documento doc = pagar::LeDocumento(banco, true, codigo);
        Mostra({.nome = "instalment statement shown in the preview (median of 10)",
                .valor = Mede(10,
                              [&] {
                                  comum::Visualiza previa;
                                  previa.RunReport(pagar::CriaRelPagtos(banco, pagar::DadosDoDocumento(doc), {}));
                                  previa.show();
                                  QApplication::processEvents();
                              }),
                .alvo = 200});

        // The five period reports over the whole history, as the menu command makes them (this
        // build: the design alone, reading its rows in place; before: the period table built first).
        {
            const QDate inicio(2000, 1, 1), fim(2026, 12, 31);
            const struct {
                int numero;
                const char* nome;
            } periodo[] = {
                {4, "open receivables and payables report"}, {5, "open payables report"},
                {6, "open receivables report"},              {7, "paid payables report"},
                {8, "received receivables report"},
            };
            for (const auto& r : periodo)
                bench::MostraPrevia(QString::fromLatin1(r.nome) + QStringLiteral(", whole history"),
                                    bench::MedePrevia([&] {
                                        return pagar::CriaRelatorioPeriodo(r.numero, banco, inicio, fim, {});
                                    }),
                                    300);
        }

        // The statement and the two receipts, from the window's document, as the launcher opens them.
        {
            bench::MostraPrevia(
                QStringLiteral("instalment statement of the sale with the most instalments"),
                bench::MedePrevia([&] { return pagar::CriaRelPagtos(banco, pagar::DadosDoDocumento(doc), {}); }), 300);
            pagar::DadosRecibo r;
            r.DataPagto = QStringLiteral("20-08-2009");
            r.ValorPagto = QStringLiteral("1.234,56");
            r.TextoRecibo = QStringLiteral("Pagamento da parcela");
            for (const bool venda : {true, false}) {
                pagar::OrigemRecibo o;
                o.ModoVenda = venda;
                o.CodigoCliente = banco.valor("SELECT MIN(Codigo) FROM Clientes WHERE Tipo = 0").toLongLong();
                o.CodigoFornecedor = banco.valor("SELECT MIN(Codigo) FROM Clientes WHERE Tipo = 1").toLongLong();
                o.NumeroDocumento = QStringLiteral("0000001");
                o.NomePessoa = QStringLiteral("Construtora Horizonte");
                bench::MostraPrevia(venda ? QStringLiteral("receipt of a sale's instalment")
                                          : QStringLiteral("receipt of a purchase's instalment"),
                                    bench::MedePrevia([&] { return pagar::CriaRecibo(banco, r, o, {}); }), 300);
            }
        }
    } catch (const comum::ErroBanco& e) {
        std::fprintf(stderr, "bench_tesmira_relatorios: %s\n", qPrintable(e.descricao()));
        return 1;
    }
    return 0;
}
