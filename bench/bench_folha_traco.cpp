// Mix sheet and mix reports on a busy factory's database (200 mix names, one to five variants each):
// the sheet of one stored mix from its load to its page on screen, the whole document of the report
// of every variant and of the variants in use, and the first page of a report in its preview.
//   bench_folha_traco [database file]   (a copy of the kept generated database when not given)
// FOLHA_TRACO_PDF=<folder> also writes both reports there as PDF files, to look at.
#include "core/BancoDados.h"
#include "core/CarregandoTraco.h"
#include "core/Cursor.h"
#include "core/Estado.h"
#include "core/Programa.h"
#include "core/Trabalho.h"
#include "gerador/Gerador.h"
#include "gerador/Medida.h"
#include "reports/FolhaTraco.h"
#include "reports/RelTracos.h"
#include "ui/Visualiza.h"
#include "ui/VisualizaVisor.h"
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <vector>

using bench::Mediana;
using bench::Mostra;
using bench::Ms;

namespace {

// The preview at 100 % with its first page painted.
double PrimeiraPagina(std::shared_ptr<const comum::Documento> documento) {
    QElapsedTimer t;
    t.start();
    comum::Visualiza janela;
    janela.resize(1024, 700);
    janela.Visual()->defineDocumento(std::move(documento));
    janela.Visual()->defineZoom(100);
    janela.show();
    janela.grab();
    return Ms(t);
}

} // namespace

int main(int argc, char** argv) {
    bench::AmbienteBench ambiente(argc, argv); // every question answered by its default button
    try {
        ambiente.abre(QStringLiteral("Deviro"));
        comum::Programa& p = comum::programa();
        p.identidade.titulo = QStringLiteral("Traços de Concreto");
        comum::BancoDados& b = *p.banco;
        std::printf("  mix variants: %d rows, names: %d, in use: %d\n", b.valor("SELECT COUNT(*) FROM Deviro").toInt(),
                    b.valor("SELECT COUNT(DISTINCT NomeTraco) FROM Deviro").toInt(),
                    b.valor("SELECT COUNT(*) FROM Deviro WHERE Plantao <> 0").toInt());

        // A company logo, as an installation has one.
        QTemporaryDir pasta;
        const QString logo = pasta.filePath(QStringLiteral("logo.png"));
        QImage figura(386, 92, QImage::Format_RGB32);
        figura.fill(QColor(40, 90, 160));
        figura.save(logo);
        tracos::estado().CaminhoLogo = logo;

        // The sheet of a stored mix: the row loaded and recomputed, the page drawn, shown at 100 %.
        constexpr int kVezes = 7;
        {
            comum::Cursor rs =
                comum::Cursor::Tabela(b, QStringLiteral("Deviro"), QStringLiteral("NomeTraco, TracoVariante"));
            rs.setAbsolutePosition(rs.RecordCount() / 2);
            tracos::estado().FolhaAberta = true;
            std::vector<double> folha;
            int paginas = 0;
            for (int i = 0; i < kVezes; ++i) {
                QElapsedTimer t;
                t.start();
                tracos::Trabalho trabalho;
                tracos::CarregandoTraco(rs, trabalho);
                const tracos::RegistroTraco registro = tracos::LendoRegistroTraco(tracos::ColunasDoCursor(rs));
                tracos::ConfigurandoFolha();
                std::shared_ptr<const comum::Documento> documento =
                    tracos::ImprimindoTraco(QStringLiteral("Traços de Concreto "), trabalho, registro);
                if (!documento) {
                    std::fprintf(stderr, "the sheet was not drawn\n");
                    return 1;
                }
                paginas = documento->paginas();
                comum::VisorRelatorio visor;
                visor.resize(1024, 700);
                visor.defineDocumento(documento);
                visor.defineZoom(100);
                visor.show();
                visor.grab();
                folha.push_back(Ms(t));
            }
            tracos::estado().FolhaAberta = false;
            std::printf("  sheet of %s: %d page(s)\n", qPrintable(rs.texto(QStringLiteral("NomeTraco"))), paginas);
            Mostra({.nome = "sheet of one stored mix, load to page on screen (median)",
                    .valor = Mediana(folha),
                    .alvo = 300});
        }

        const auto documento = [&](int numero, std::shared_ptr<const comum::Documento>& ultimo) {
            std::vector<double> tempos;
            for (int i = 0; i < 3; ++i) {
                QElapsedTimer t;
                t.start();
                std::unique_ptr<comum::Relatorio> r = tracos::RelatoriosTracos(b, logo)(numero);
                ultimo = std::make_shared<const comum::Documento>(r->gera());
                tempos.push_back(Ms(t));
                r->fecha();
                if (r->falhou()) {
                    std::fprintf(stderr, "report %d failed: %s\n", numero, qPrintable(r->erro()));
                    return -1.0;
                }
            }
            std::printf("  report %d: %d pages, %lld contents entries\n", numero, ultimo->paginas(),
                        static_cast<long long>(ultimo->marcadores().size()));
            return Mediana(tempos);
        };
        std::shared_ptr<const comum::Documento> todos, emUso;
        const double msTodos = documento(1, todos);
        const double msEmUso = documento(2, emUso);
        if (msTodos < 0 || msEmUso < 0) return 1;
        const QString pastaPdf = qEnvironmentVariable("FOLHA_TRACO_PDF");
        if (!pastaPdf.isEmpty())
            for (const auto& [nome, doc] : {std::pair{"rtracos.pdf", todos}, std::pair{"tracouso.pdf", emUso}}) {
                QPdfWriter pdf(QDir(pastaPdf).filePath(QString::fromLatin1(nome)));
                pdf.setPageLayout(doc->layoutDaPagina());
                doc->imprime(pdf);
            }
        Mostra({.nome = "report of every mix variant (rtracos), whole document (median of 3)",
                .valor = msTodos,
                .alvo = 1500});
        Mostra({.nome = "report of the variants in use (tracouso), whole document (median of 3)",
                .valor = msEmUso,
                .alvo = 1000});

        std::vector<double> primeira;
        for (int i = 0; i < 5; ++i)
            primeira.push_back(PrimeiraPagina(todos));
        Mostra({.nome = "first page of the mix report in its preview (median of 5)",
                .valor = Mediana(primeira),
                .alvo = 300});
    } catch (const comum::ErroBanco& e) {
        std::fprintf(stderr, "bench_folha_traco: %s\n", qPrintable(e.descricao()));
        return 1;
    }
    return 0;
}
