// Mix window benchmark on a busy factory's database (200 mix names, one to five variants each,
// products naming them): the window loaded and showing its first mix, a move with its display, a
// jump to the in-use variant of the next name, a new variant saved (numbering, in-use flags,
// reorder) and the deletion of an in-use variant that hands its flag over.
//   bench_deviro [database file]   (a copy of the kept generated database when not given; generated
//                                   there when given and missing)
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Estado.h"
#include "core/Programa.h"
#include "gerador/Gerador.h"
#include "gerador/Medida.h"
#include "gerador/Previa.h"
#include "mixes/reports/RelTracos.h"
#include "testing/Falsos.h"
#include "ui/CaixaEntrada.h"
#include "ui/Traco.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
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
        // the saves and deletions write: the kept database is never used in place
        ambiente.abre(QStringLiteral("Deviro"));
        comum::Programa& p = comum::programa();
        p.identidade.titulo = QStringLiteral("Traços de Concreto");
        comum::BancoDados& b = *p.banco;
        std::printf("  mix variants: %d rows, names: %d, products naming a mix: %d\n",
                    b.valor("SELECT COUNT(*) FROM Deviro").toInt(),
                    b.valor("SELECT COUNT(DISTINCT NomeTraco) FROM Deviro").toInt(),
                    b.valor("SELECT COUNT(*) FROM Produtos WHERE CodigoTraco > 0").toInt());

        constexpr int kVezes = 5;
        std::vector<double> abrir;
        std::unique_ptr<tracos::Traco> janela;
        for (int i = 0; i < kVezes; ++i) {
            janela.reset();
            tracos::estado().Reinicia();
            QElapsedTimer t;
            t.start();
            janela = std::make_unique<tracos::Traco>();
            if (!janela->Carrega()) {
                std::fprintf(stderr, "the mix window did not load\n");
                return 1;
            }
            janela->Ativando(); // the first activation shows the first mix
            abrir.push_back(Ms(t));
        }
        tracos::Traco& w = *janela;
        tracos::Estado& e = tracos::estado();
        Mostra({.nome = "Deviro window loaded, first mix shown (median)", .valor = Mediana(abrir), .alvo = 500});
        std::printf("  first mix: %s, %s\n", qPrintable(w.TextoC(0)->Texto()),
                    qPrintable(QStringLiteral("Registro %1/%2").arg(e.RegistroAtual).arg(e.TotalRegistros)));

        std::vector<double> proximo, anterior;
        w.Movimento_Click(0);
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
        Mostra({.nome = "move to the next mix with its display (median of 50)", .valor = Mediana(proximo), .alvo = 10});
        Mostra({.nome = "move to the previous mix with its display (median of 50)",
                .valor = Mediana(anterior),
                .alvo = 10});

        std::vector<double> saltos;
        w.Movimento_Click(0);
        for (int i = 0; i < 50; ++i) {
            QElapsedTimer t;
            t.start();
            w.Movimento_Click(3);
            saltos.push_back(Ms(t));
        }
        Mostra({.nome = "jump to the in-use variant of the next name (median of 50)",
                .valor = Mediana(saltos),
                .alvo = 20});

        // A mix that products use and that has other variants: each round saves a new in-use
        // variant of it (the flag leaves the former one) and deletes it again (the flag goes back).
        const QString nome = b.valor("SELECT d.NomeTraco FROM Deviro d WHERE d.Plantao <> 0 "
                                     "AND EXISTS (SELECT 1 FROM Produtos p WHERE p.CodigoTraco = d.CodigoTraco) "
                                     "AND (SELECT COUNT(*) FROM Deviro o WHERE o.CodigoTraco = d.CodigoTraco) > 2 "
                                     "ORDER BY d.NomeTraco LIMIT 1")
                                 .toString();
        std::vector<double> gravar, excluir;
        for (int i = 0; i < kVezes * 2; ++i) {
            w.InserindoTraco();
            w.Combo(0)->DefineTexto(nome);
            w.TextoC(0)->DefineTexto(nome);
            QElapsedTimer t;
            t.start();
            w.Gravando(0);
            gravar.push_back(Ms(t));
            if (p.Editando() || w.DadoTraco().texto(QStringLiteral("NomeTraco")) != nome) {
                std::fprintf(stderr, "the new variant was not saved\n");
                return 1;
            }
            t.restart();
            w.ExcluindoTraco(); // the question is answered Yes
            excluir.push_back(Ms(t));
        }
        Mostra({.nome = "save a new in-use variant, list reordered (median)", .valor = Mediana(gravar), .alvo = 150});
        Mostra(
            {.nome = "delete the in-use variant, flag handed over (median)", .valor = Mediana(excluir), .alvo = 150});
        std::printf("  mix: %s, variants now %d, in use: variant %d\n", qPrintable(nome),
                    b.valor("SELECT COUNT(*) FROM Deviro WHERE NomeTraco = ?", {nome}).toInt(),
                    b.valor("SELECT TracoVariante FROM Deviro WHERE NomeTraco = ? AND Plantao <> 0", {nome}).toInt());
        janela.reset();

        // The two mix reports, every mix and the mixes in use, as the menu opens them.
        for (const auto& [numero, nomeRel] : {std::pair{1, "every mix"}, std::pair{2, "mixes in use"}})
            bench::MostraPrevia(
                QStringLiteral("mix report, %1, in the preview").arg(QLatin1String(nomeRel)),
                bench::MedePrevia([&, numero = numero] { return tracos::RelatoriosTracos(b, QString())(numero); }),
                300);
    } catch (const comum::ErroBanco& e) {
        std::fprintf(stderr, "database error %d: %s\n", e.numero(), qPrintable(e.descricao()));
        return 1;
    }
    return 0;
}
