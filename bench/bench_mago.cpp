// Mix wizard benchmark on a busy factory's database: the wizard's opening (reset, defaults, the
// distinct list of stored mix names) and "&Concluir" from the masses page up to the result page
// shown (both dosage steps, the bag-weight lookup over every product, the proportions and the sheet).
//   bench_mago [database file]   (a copy of the kept generated database when not given)
#include "core/BancoDados.h"
#include "core/Estado.h"
#include "core/Programa.h"
#include "core/Trabalho.h"
#include "gerador/Gerador.h"
#include "gerador/Medida.h"
#include "testing/Falsos.h"
#include "ui/Mago.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

using bench::Mediana;
using bench::Mostra;
using bench::Ms;

int main(int argc, char** argv) {
    bench::AmbienteBench ambiente(argc, argv); // every question answered by its default button
    try {
        ambiente.abre(QStringLiteral("Deviro"));
        comum::Programa& prog = comum::programa();
        comum::BancoDados& b = *prog.banco;
        std::printf("  products: %d rows, mix variants: %d rows, mix names: %d\n",
                    b.valor("SELECT COUNT(*) FROM Produtos").toInt(), b.valor("SELECT COUNT(*) FROM Deviro").toInt(),
                    b.valor("SELECT COUNT(DISTINCT NomeTraco) FROM Deviro").toInt());

        tracos::Mago mago(nullptr);
        constexpr int kVezes = 20;
        std::vector<double> aberturas;
        for (int i = 0; i < kVezes; ++i) {
            mago.hide();
            QElapsedTimer r;
            r.start();
            mago.show();
            QCoreApplication::processEvents();
            aberturas.push_back(Ms(r));
        }
        Mostra({.nome = "wizard opening with the mix names (median)", .valor = Mediana(aberturas), .alvo = 150});
        std::printf("  names listed: %d\n", mago.NomeTraco()->count());

        mago.NomeTraco()->setEditText(QStringLiteral("Bench"));
        for (int i = 0; i < 4; ++i)
            mago.BotaoAssiste(1)->click();
        std::vector<double> conclusoes;
        for (int i = 0; i < kVezes; ++i) {
            QElapsedTimer r;
            r.start();
            mago.BotaoAssiste(2)->click();
            QCoreApplication::processEvents();
            conclusoes.push_back(Ms(r));
            if (mago.PaginaAtual != 5) throw comum::ErroBanco(3000, "the result page was not reached");
            mago.BotaoAssiste(0)->click(); // back to the masses page
        }
        Mostra(
            {.nome = "wizard \"Concluir\" up to the result page (median)", .valor = Mediana(conclusoes), .alvo = 300});
        std::printf("  cement %.1f kg/m3 in %.3f batches\n", tracos::estado().trabalho().Cimento,
                    tracos::estado().trabalho().DeviroPorMetro);
    } catch (const comum::ErroBanco& e) {
        std::fprintf(stderr, "database error %d: %s\n", e.numero(), qPrintable(e.descricao()));
        return 1;
    }
    return 0;
}
