#include "Previa.h"
#include "Medida.h"
#include "reports/Documento.h"
#include "reports/Relatorio.h"
#include "ui/Visualiza.h"
#include "ui/VisualizaVisor.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cstdio>

namespace bench {

namespace {

// The longest gap between two paints of the print progress box (or anything inside it).
class VigiaRepintura : public QObject {
public:
    QElapsedTimer relogio;
    double ultima = -1;
    double maior = 0;
    int pinturas = 0;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Paint && objeto->isWidgetType()) {
            auto* w = static_cast<QWidget*>(objeto);
            if (w->window()->objectName() == QLatin1String("ProgressoImpressao")) {
                const double agora = relogio.nsecsElapsed() / 1e6;
                if (ultima >= 0) maior = std::max(maior, agora - ultima);
                ultima = agora;
                ++pinturas;
            }
        }
        return false;
    }
};

} // namespace

FigurasPrevia MedePrevia(const std::function<std::unique_ptr<comum::Relatorio>()>& comando, bool imprime) {
    FigurasPrevia f;
    QElapsedTimer t;
    t.start();
    auto janela = std::make_unique<comum::Visualiza>();
    janela->resize(1280, 860);
    std::unique_ptr<comum::Relatorio> rel = comando();
    const double antes = Ms(t);
    janela->RunReport(std::move(rel));
    const double comeco = Ms(t);
    janela->show();
    // The first page painted. The viewer makes no later page before its first paint, so the clock
    // stops here: an event-loop pass now would already be making the next pages.
    janela->Visual()->grab();
    f.primeiraPagina = Ms(t);
    std::printf("  before the design runs: %.1f ms; its run started, first page made: %.1f ms\n", antes,
                comeco - antes);
    // The clerk reads the first page while the viewer makes the next ones from the event loop: the
    // longest pass of the loop then is how long the window can take to answer a click or a repaint.
    // Up to a few seconds of it; the rest is made at once.
    const double leitura = Ms(t);
    while (!janela->Visual()->completo() && Ms(t) - leitura < 3000) {
        const double passo = Ms(t);
        QApplication::processEvents(QEventLoop::AllEvents);
        f.maiorPasso = std::max(f.maiorPasso, Ms(t) - passo);
    }
    const comum::Documento* d = janela->Visual()->documento();
    f.documento = Ms(t);
    f.paginas = d ? d->paginas() : 0;
    // A page prints in the same time whatever the database: the ten-years run skips the prints.
    if (imprime && f.paginas > 0 && qEnvironmentVariable("SUITE_BENCH_DEZ_ANOS") != QLatin1String("1")) {
        QTemporaryDir pasta;
        {
            QPrinter impressora(QPrinter::HighResolution);
            impressora.setOutputFormat(QPrinter::PdfFormat);
            impressora.setOutputFileName(QDir(pasta.path()).filePath(QStringLiteral("a.pdf")));
            impressora.setPageLayout(d->layoutDaPagina());
            VigiaRepintura vigia;
            vigia.relogio.start();
            qApp->installEventFilter(&vigia);
            t.restart();
            janela->Visual()->imprimeEm(impressora);
            f.impressaoPorPagina = Ms(t) / f.paginas;
            qApp->removeEventFilter(&vigia);
            f.intervaloRepintura = vigia.pinturas > 1 ? vigia.maior : Ms(t);
        }
        {
            QPdfWriter pdf(QDir(pasta.path()).filePath(QStringLiteral("b.pdf")));
            pdf.setResolution(1200);
            pdf.setPageLayout(d->layoutDaPagina());
            t.restart();
            d->imprime(pdf);
            f.desenhoPorPagina = Ms(t) / f.paginas;
        }
        // SUITE_BENCH_PDF names a folder that keeps each printed file, to compare pages between builds.
        const QString guarda = qEnvironmentVariable("SUITE_BENCH_PDF");
        if (!guarda.isEmpty()) {
            static int impressas = 0;
            QFile::copy(QDir(pasta.path()).filePath(QStringLiteral("a.pdf")),
                        QDir(guarda).filePath(QStringLiteral("previa-%1.pdf").arg(++impressas)));
        }
    }
    t.restart();
    janela.reset();
    std::printf("  %d pages; preview closed in %.1f ms\n", f.paginas, Ms(t));
    return f;
}

void MostraPrevia(const QString& nome, const FigurasPrevia& f, double alvo) {
    Mostra(
        {.nome = nome + QStringLiteral(", command to first page on screen"), .valor = f.primeiraPagina, .alvo = alvo});
    Mostra({.nome = nome + QStringLiteral(", whole document made"), .valor = f.documento});
    if (f.maiorPasso > 0)
        Mostra({.nome = nome + QStringLiteral(", longest event-loop pass while later pages are made"),
                .valor = f.maiorPasso});
    if (f.impressaoPorPagina <= 0) return;
    Mostra({.nome = nome + QStringLiteral(", printed to PDF per page"),
            .valor = f.impressaoPorPagina,
            .alvo = 1.0,
            .base = f.desenhoPorPagina});
    Mostra({.nome = nome + QStringLiteral(", print progress box's longest repaint interval"),
            .valor = f.intervaloRepintura,
            .alvo = 500});
}

} // namespace bench
