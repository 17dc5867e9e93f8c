// Mix sheet and mix reports on a busy factory's database (200 mix names, one to five variants each):
// the sheet of one stored mix from the editor's command to its page on screen, the whole document of
// the report of every variant and of the variants in use, and each report from its command to its
// first page on screen.
//   bench_folha_traco [database file]   (a copy of the kept generated database when not given)
// FOLHA_TRACO_PDF=<folder> also writes both reports there as PDF files, to look at.
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Estado.h"
#include "core/Programa.h"
#include "gerador/Gerador.h"
#include "gerador/Medida.h"
#include "reports/RelTracos.h"
#include "testing/Modais.h"
#include "ui/ImpTraco.h"
#include "ui/Traco.h"
#include "ui/Visualiza.h"
#include "ui/VisualizaVisor.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <vector>

using bench::Mediana;
using bench::Mostra;
using bench::Ms;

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

        // The sheet of a stored mix through the editor's command "Somente este traço": the
        // preview built (first time) or shown again, the row loaded, the page drawn and painted.
        constexpr int kVezes = 7;
        {
            tracos::Traco janela;
            if (!janela.Carrega()) {
                std::fprintf(stderr, "the mix window did not load\n");
                return 1;
            }
            janela.Ativando();
            comum::Cursor& rs = janela.DadoTraco();
            rs.setAbsolutePosition(rs.RecordCount() / 2);
            janela.MostraNumero();
            std::vector<double> folha;
            int paginas = 0;
            for (int i = 0; i < kVezes; ++i) {
                QElapsedTimer t;
                t.start();
                comum::teste::QuandoModal([&](QWidget* w) {
                    auto* imp = qobject_cast<tracos::ImpTraco*>(w);
                    if (!imp) return;
                    imp->Folha()->grab();
                    folha.push_back(Ms(t));
                    if (const comum::Documento* d = imp->Folha()->documento()) paginas = d->paginas();
                    imp->hide();
                });
                janela.RotinaSomenteEste();
            }
            if (folha.size() != size_t(kVezes) || paginas != 1) {
                std::fprintf(stderr, "the sheet was not shown\n");
                return 1;
            }
            std::printf("  sheet of %s: %d page(s)\n", qPrintable(rs.texto(QStringLiteral("NomeTraco"))), paginas);
            Mostra({.nome = "sheet of one stored mix, command to page on screen (median)",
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

        // From the command to the report's first page in its preview: the whole run comes first.
        for (int numero : {1, 2}) {
            std::vector<double> primeira;
            for (int i = 0; i < 3; ++i) {
                QElapsedTimer t;
                t.start();
                comum::teste::QuandoModal([&](QWidget* w) {
                    auto* v = qobject_cast<comum::Visualiza*>(w);
                    if (!v) return;
                    v->Visual()->grab();
                    primeira.push_back(Ms(t));
                    v->close();
                });
                tracos::ImprimeRelatorioTracos(numero);
            }
            if (primeira.size() != 3) {
                std::fprintf(stderr, "report %d was not shown\n", numero);
                return 1;
            }
            Mostra({.nome = numero == 1 ? "report of every mix variant, command to first page on screen (median of 3)"
                                        : "report of the variants in use, command to first page on screen (median of 3)",
                    .valor = Mediana(primeira),
                    .alvo = 300});
        }
    } catch (const comum::ErroBanco& e) {
        std::fprintf(stderr, "bench_folha_traco: %s\n", qPrintable(e.descricao()));
        return 1;
    }
    return 0;
}
