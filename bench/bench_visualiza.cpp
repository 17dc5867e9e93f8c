// Preview benchmark: a report of 20,000 detail blocks is generated once, then the time until its
// first page is on the screen in a new preview window is measured (median of a few runs).
//   bench_visualiza [blocks]
#include "gerador/Medida.h"
#include "reports/Relatorio.h"
#include "ui/Visualiza.h"
#include "ui/VisualizaVisor.h"
#include <QApplication>
#include <cstdio>
#include <vector>

namespace {

// Callbacks pull the rows: DataInitialize declares the field names that the controls in the
// constructor refer to, FetchData fills them for one row per call, and AfterPrint adds bookmarks
// from the same counter. The names must match in all three places.
class RelBlocos : public comum::Relatorio {
public:
    explicit RelBlocos(int blocos) : blocos_(blocos) {
        Caption = "Blocos";
        cabecalhoPagina().altura = 600;
        cabecalhoPagina().rotulo("Titulo", {0, 0, 10000, 400}, "Relação de blocos");
        detalhe().campo("Codigo", {0, 0, 1500, 280}, "Codigo");
        detalhe().campo("Nome", {1600, 0, 5000, 280}, "Nome");
        detalhe().campo("Valor", {7000, 0, 2000, 280}, "Valor", "##,##0.00");
        rodapePagina().altura = 400;
        rodapePagina().numeroPagina("Np", {8816, 0, 400, 280});
        rodapePagina().totalPaginas("Pc", {9500, 0, 400, 280});
    }

protected:
    void DataInitialize() override {
        adicionaCampo("Codigo");
        adicionaCampo("Nome");
        adicionaCampo("Valor");
    }
    // The end is tested before the counter moves. With 3 blocks, three calls give rows 1, 2 and 3,
    // and the fourth sets eof and leaves the fields alone.
    void FetchData(bool& eof) override {
        eof = lidos_ >= blocos_;
        if (eof) return;
        ++lidos_;
        defineCampo("Codigo", lidos_);
        defineCampo("Nome", QStringLiteral("Bloco de concreto número %1").arg(lidos_));
        defineCampo("Valor", lidos_ * 1.25);
    }
    void AfterPrint(comum::Secao& s) override {
        // Marks rows 1, 51, 101 and so on, 400 of them for 20,000 blocks. Row 951 falls in Lote 1,
        // row 1001 in Lote 2 (1001 / 1000 + 1).
        if (s.nome() == QLatin1String("Detail") && lidos_ % 50 == 1)
            adicionaMarcador(QStringLiteral("Lote %1\\Bloco %2").arg(lidos_ / 1000 + 1).arg(lidos_));
    }

private:
    int blocos_;
    // Not reset anywhere, so one object yields its rows only once.
    int lidos_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, which picks its platform when constructed; a value already
    // set wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Text that is not a number becomes 0 in atoi, then 1 here.
    const int blocos = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20000;

    QElapsedTimer t;
    t.start();
    RelBlocos rel(blocos);
    auto documento = std::make_shared<const comum::Documento>(rel.gera());
    std::printf("  %d blocks, %d pages, %lld bookmarks; generated in %.1f ms (not part of the target)\n", blocos,
                documento->paginas(), static_cast<long long>(documento->marcadores().size()), bench::Ms(t));

    std::vector<double> tempos;
    for (int i = 0; i < 5; ++i) {
        // Restarted before the window exists, so its construction counts; its destruction comes
        // after the time is stored and does not.
        t.restart();
        comum::Visualiza janela;
        janela.resize(1024, 700);
        janela.Visual()->defineDocumento(documento);
        janela.Visual()->defineZoom(100);
        janela.show();
        janela.grab(); // the first page painted
        tempos.push_back(bench::Ms(t));
    }
    bench::Mostra({.nome = "first page of the preview (median of 5)", .valor = bench::Mediana(tempos), .alvo = 300});
    return 0;
}
