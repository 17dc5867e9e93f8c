// Every chart of every program over the whole history (01-01-2000 to 31-12-2026, the quote charts
// over every quote): the chart made (its data gathered, the window built, shown and painted) and
// the chart printed ("Imprimir" clicked, the print dialog pointed at a PDF file, until the click
// returns). Beside each print: the pages written, the repaints of the window's own chart while it
// printed (none is wanted) and, when the print showed a progress box, the longest time the box
// went without a repaint. The time of the data alone is printed beside the chart made.
//   bench_graficos [database file]   (a copy of the kept generated database when not given)
//   SUITE_BENCH_GRAFICOS=text: only the charts whose name holds the text
#include "core/BancoDados.h"
#include "core/GraficosRezove.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "gerador/Gerador.h"
#include "gerador/Medida.h"
#include "payables/core/Consultas.h"
#include "payables/ui/GrafBarra.h"
#include "production/core/VolumesPorDia.h"
#include "production/ui/GraficoVedididu.h"
#include "testing/Falsos.h"
#include "testing/ImpressaoJanela.h"
#include "ui/GraficoBarra.h"
#include "ui/GraficoTorta.h"
#include <QAbstractScrollArea>
#include <QApplication>
#include <QChartView>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using bench::Mediana;
using bench::Mostra;
using bench::Ms;

namespace {

// Only the charts that take a period receive these two dates. The quote pies and the efficiency
// pie are given today's date instead, and the pie of quoted value per product line is given no
// date.
const QDate Inicio(2000, 1, 1);
const QDate Fim(2026, 12, 31);

// Paints seen while a print runs: of the window's own chart views, and of the progress box.
class Pinturas : public QObject {
public:
    // The filter sits on the application and not on the window, because the progress box is a
    // separate top-level window that may not exist yet when the print starts. The object's
    // lifetime is the span being counted: create it just before the print and let it go out of
    // scope right after.
    explicit Pinturas(QWidget* janela) : janela_(janela) { qApp->installEventFilter(this); }
    ~Pinturas() override { qApp->removeEventFilter(this); }
    int doGrafico = 0;
    std::vector<double> caixa; // ms since the start: the box shown, each of its repaints, the box hidden
    // Must be started before the first event to be recorded, since the entries in caixa are read
    // from it.
    QElapsedTimer relogio;

protected:
    // Sorts each event by the top-level window of the widget receiving it: the box is recognised
    // by its object name, the chart's window by its pointer. A paint of any widget inside the box
    // counts as a repaint, but Show and Hide are taken only from the box itself, otherwise its
    // child widgets would add entries of their own.
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w) return false;
        const bool daCaixa = w->window()->objectName() == QLatin1String("ProgressoImpressao");
        if (daCaixa && (e->type() == QEvent::Paint || (w->isWindow() && (e->type() == QEvent::Show ||
                                                                          e->type() == QEvent::Hide))))
            caixa.push_back(Ms(relogio));
        else if (e->type() == QEvent::Paint && w->window() == janela_) {
            // a chart view paints its viewport
            for (QWidget* p = w; p; p = p->parentWidget())
                if (qobject_cast<QChartView*>(p) || p->objectName() == QLatin1String("Torta")) {
                    // The climb through the parents stops at the first match, so one paint event
                    // adds one at most, even when both a view and an ancestor of it would match.
                    ++doGrafico;
                    break;
                }
        }
        // Returning false lets the event go on to its widget. Returning true would swallow the
        // paints being measured.
        return false;
    }

private:
    // Not owned; the window has to outlive this object.
    QWidget* janela_;
};

using Janela = std::function<std::unique_ptr<comum::JanelaGrafico>()>;
// Two stages, so that the data can be timed apart from the window: faz runs the queries, and the
// function it returns holds its own copy of the data, because it is called after faz has ended.
struct Grafico {
    const char* nome;
    std::function<Janela()> faz; // the data gathered; what it returns builds the window
};

// Fills just one of the two lists, quotes or legend items, as porOrcamento says; the other stays
// as DadosTorta creates it.
comum::DadosTorta Torta(const QString& titulo, const vendas::DadosGrafico& d, bool porOrcamento) {
    comum::DadosTorta t;
    t.TituloGrafico = titulo;
    if (porOrcamento)
        for (const vendas::OrcamentoGrafico& o : d.Orcamentos)
            t.Orcamentos.append({o.Nome, o.ValorTotal});
    else
        for (const vendas::ItemGrafico& i : d.ItensGrafico)
            t.ItensGrafico.append({i.Legenda, i.Quantia});
    t.InicioPeriodo = d.InicioPeriodo;
    t.FimPeriodo = d.FimPeriodo;
    return t;
}

} // namespace

int main(int argc, char** argv) {
    bench::AmbienteBench ambiente(argc, argv);
    try {
        ambiente.abre(QStringLiteral("Rezove"));
        comum::BancoDados& banco = *comum::programa().banco;
        // The run needs the test dialog, as a real one would wait for a person. Its absence is
        // thrown as a database error so that the handler at the end reports it and the program
        // returns 1.
        auto* dialogo = dynamic_cast<comum::teste::DialogoImpressaoFalso*>(comum::servicos().impressao);
        if (!dialogo) throw comum::ErroBanco(3000, QStringLiteral("no print dialog to point at a file"));
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("grafico.pdf"));
        dialogo->aceita = true;
        dialogo->prepara = [&](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(arquivo);
        };
        const QDate hoje = comum::Hoje();

        // Nothing is queried when the table below is built: the query waits until faz is called,
        // inside the timed part. The title is kept as a bare pointer, which holds because the
        // callers pass string literals.
        const auto quotes = [&](const char* titulo, int tipo) {
            return [&banco, hoje, titulo, tipo]() -> Janela {
                const vendas::DadosGrafico d = vendas::GrafOrcamentoValor(banco, tipo, hoje);
                return [d, titulo] {
                    return std::make_unique<comum::GraficoTorta>(Torta(QString::fromUtf8(titulo), d, true));
                };
            };
        };
        // Takes data already gathered. The query is the argument of the call, made within each
        // chart's faz, so its time still counts as data.
        const auto torta = [](const char* titulo, const vendas::DadosGrafico& d) -> Janela {
            return [d, titulo] { return std::make_unique<comum::GraficoTorta>(Torta(QString::fromUtf8(titulo), d, false)); };
        };
        const std::vector<Grafico> graficos = {
            {"production: concrete per production day",
             [&]() -> Janela {
                 const producao::DadosVedididu d = producao::VolumesPorDia(banco, Inicio, Fim);
                 return [d] { return std::make_unique<producao::GraficoVedididu>(d, Inicio, Fim); };
             }},
            {"payables: receivables and payables by due date",
             [&]() -> Janela {
                 pagar::MontandoConsulta(banco, Inicio, Fim);
                 const auto d = pagar::SomarContas(banco, Inicio, Fim);
                 return [d] { return std::make_unique<pagar::GrafBarra>(d, Inicio, Fim); };
             }},
            {"sales: sales per day",
             [&]() -> Janela {
                 const vendas::DadosGrafico d = vendas::GrafRezovePeriodo(banco, Inicio, Fim);
                 // The copy into the bar chart's own structure happens here, so it counts towards
                 // making the window and not towards the data.
                 return [d] {
                     comum::DadosBarra b;
                     b.TituloGrafico = QStringLiteral("Rezove em um Período de Tempo");
                     b.RotuloY = QStringLiteral("Valor das Rezove");
                     b.RotuloX = QStringLiteral("Data das Rezove");
                     b.TextoValor = QStringLiteral("Valor: Total das Rezove no dia");
                     b.TextoSoma = QStringLiteral("Soma das Rezove no Período ");
                     for (const vendas::ItemGrafico& i : d.ItensGrafico)
                         b.ItensGrafico.append({i.Legenda, i.Quantia});
                     b.TotalGrafico = d.TotalGrafico;
                     b.InicioPeriodo = d.InicioPeriodo;
                     b.FimPeriodo = d.FimPeriodo;
                     return std::make_unique<comum::GraficoBarra>(b);
                 };
             }},
            {"sales: all quotes pie", quotes("Todos Orçamentos (válidos, inválidos e perdidos)", vendas::TodosOrcamentos)},
            {"sales: valid quotes pie", quotes("Orçamentos dentro do Prazo de Validade", vendas::OrcamentosValidos)},
            {"sales: expired quotes pie", quotes("Orçamentos com Validade vencida", vendas::OrcamentosVencidos)},
            {"sales: lost quotes pie", quotes("Orçamentos Perdidos para Concorrentes", vendas::OrcamentosPerdidos)},
            {"sales: quoted value per product line pie",
             [&] { return torta("Orçamentos por Linhas de Produtos", vendas::GrafOrcamentoProduto(banco)); }},
            {"sales: sales per seller pie",
             [&] { return torta("Rezove por Vendedor", vendas::GrafRezoveVendedor(banco, Inicio, Fim)); }},
            {"sales: sales per product line pie",
             [&] { return torta("Rezove por Linha de Produtos", vendas::GrafRezoveProduto(banco, Inicio, Fim)); }},
            {"sales: efficiency pie",
             [&] { return torta("Eficiência nas Rezove", vendas::GrafEficienciaRezove(banco, hoje)); }},
        };

        // The match is case-sensitive and on any part of the name: "production" keeps one chart,
        // "pie" keeps the eight pies. When the variable is not set, every name matches.
        const QString so = qEnvironmentVariable("SUITE_BENCH_GRAFICOS");
        for (const Grafico& g : graficos) {
            const QString nome = QString::fromUtf8(g.nome);
            if (!nome.contains(so)) continue;
            std::unique_ptr<comum::JanelaGrafico> janela;
            std::vector<double> feitos, dados;
            for (int i = 0; i < 3; ++i) {
                // The former window is destroyed and its pending events are handled before the
                // clock starts, so they do not weigh on the next round. The window of the third
                // round is kept for the print.
                janela.reset();
                QApplication::processEvents();
                QElapsedTimer t;
                t.start();
                const Janela constroi = g.faz();
                // The clock is not restarted, so this time is part of the full one: 300 ms of data
                // and 500 ms of window give 300 here and 800 in feitos.
                dados.push_back(Ms(t));
                janela = constroi();
                janela->resize(1024, 720);
                janela->show();
                // Forces the window to be drawn at once, so the painting falls within the time
                // whether or not the platform has asked for it yet.
                janela->grab();
                QApplication::processEvents();
                feitos.push_back(Ms(t));
            }
            Mostra({.nome = nome + QStringLiteral(", whole history: chart made, shown and painted (median of 3)"),
                    .valor = Mediana(feitos),
                    .alvo = 2000});
            std::printf("  of which the data gathered: %.1f ms (median of 3)\n", Mediana(dados));

            // Without this, a print that wrote nothing would be credited with the pages of the
            // previous chart.
            QFile::remove(arquivo);
            double impressa = 0;
            int doGrafico = 0;
            std::vector<double> caixa;
            {
                Pinturas pinturas(janela.get());
                pinturas.relogio.start();
                QElapsedTimer t;
                t.start();
                // The click runs its handler before returning, so the time read next covers the
                // whole print. Events still queued are handled after that reading: their paints
                // are counted, their time is not.
                janela->Botao(0)->click();
                impressa = Ms(t);
                QApplication::processEvents();
                doGrafico = pinturas.doGrafico;
                // Copied out because the counter ends with this block.
                caixa = pinturas.caixa;
            }
            Mostra({.nome = nome + QStringLiteral(", whole history: chart printed to a PDF file"),
                    .valor = impressa,
                    .alvo = 2000});
            QFile pdf(arquivo);
            const int paginas = pdf.open(QIODevice::ReadOnly) ? comum::teste::PaginasDoPdf(pdf.readAll()) : 0;
            std::printf("  pages: %d, repaints of the window's chart while it printed: %d\n", paginas, doGrafico);
            // A gap needs two entries. With entries at 100, 350, 400 and 1500 ms the gaps are 250,
            // 50 and 1100, and 1100 is shown.
            if (caixa.size() >= 2) {
                double maior = 0;
                for (size_t i = 1; i < caixa.size(); ++i)
                    maior = std::max(maior, caixa[i] - caixa[i - 1]);
                Mostra({.nome = nome + QStringLiteral(", whole history: longest time the print's progress box "
                                                      "went without a repaint"),
                        .valor = maior,
                        .alvo = 1000}); // a job of over a second shows a box that keeps repainting
            } else {
                std::printf("  no progress box while it printed\n");
            }
            janela.reset();
            QApplication::processEvents();
        }
    } catch (const comum::ErroBanco& e) {
        // An error ends the whole run here, and the charts not yet reached are not measured.
        std::fprintf(stderr, "bench_graficos: %s\n", qPrintable(e.descricao()));
        return 1;
    }
    return 0;
}
