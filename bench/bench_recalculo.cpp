// Mix recalculation benchmark on a busy factory's database: one recalculation of a dosed mix with
// its eight price lookups, as it runs on every keystroke in the mix editor.
//   bench_recalculo [database file]   (a copy of the kept generated database when not given; generated
//                                      there when given and missing)
#include "core/BancoDados.h"
#include "core/ReCalculo.h"
#include "core/Trabalho.h"
#include "gerador/Gerador.h"
#include "gerador/Medida.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

using bench::Mediana;
using bench::Mostra;
using bench::Ms;

// Prepares a database file, describes one mix twice, as typed texts in c and as parsed numbers in
// t, then times ReCalculo over both and prints the median. A database error goes to stderr and
// ends the run with exit code 1.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Deleted with its contents when main returns; banco is declared inside the try block, so it
    // is destroyed before the folder goes.
    QTemporaryDir pasta;
    QDir(pasta.path()).mkpath(QStringLiteral("Dados"));
    const bool dado = argc > 1;
    const QString arquivo =
        dado ? QString::fromLocal8Bit(argv[1]) : pasta.filePath(QStringLiteral("Dados/Empresa.mdb"));
    try {
        // Only the default path gets a copy; a file named on the command line is opened in place.
        if (!dado) bench::CopiaBancoMovimentado(arquivo);
        if (!QFileInfo::exists(arquivo)) {
            QElapsedTimer t;
            t.start();
            bench::GeraBancoMovimentado(arquivo);
            Mostra({.nome = "generate the busy factory's database", .valor = Ms(t)});
        }
        auto banco = comum::BancoDados::abre(arquivo);
        std::printf("  products: %d rows, mix variants: %d rows\n",
                    banco->valor("SELECT COUNT(*) FROM Produtos").toInt(),
                    banco->valor("SELECT COUNT(*) FROM Deviro").toInt());

        tracos::CamposTraco c;
        c.EmAlteracao = true;
        c.OpcaoForma = 0;
        c.OpcaoTextura = 1;
        // Typed texts with a decimal comma, matching the numbers in t below: entries 0 to 3 are
        // its 50, 60, 40 and 150, and entry 5 its 0.5.
        c.TextoT = {"50,0", "60,0", "40,0", "150,0", "", "0,5", "", "", "", ""};
        c.Cimento = QStringLiteral("Cimento 32");
        c.Pedra1 = QStringLiteral("Pedra 1");
        // The name comes from the database, lowest product code first, so it belongs to an
        // existing product.
        c.Aditivo1 =
            banco->valor("SELECT NomeProduto FROM Produtos WHERE CodigoLinha = 5 ORDER BY CodigoProduto").toString();
        c.Abatimento = QStringLiteral("80");
        c.Reducao = QStringLiteral("8");
        c.Classe = QStringLiteral("32");
        c.Massas = {QStringLiteral("3,10"), QStringLiteral("1,43"), QStringLiteral("2,61"), QStringLiteral("1,20"),
                    QStringLiteral("2,72"), QStringLiteral("1,38"), QStringLiteral("6")};
        c.Perdas = QStringLiteral("5");

        tracos::Trabalho t;
        t.EspeCim = 3.10;
        t.AparCim = 1.43;
        t.EspeMiu = 2.61;
        t.AparMiu = 1.20;
        t.EspeGra = 2.72;
        t.AparGra = 1.38;
        // The fraction for the "6" typed as the last of c.Massas: 6 / 100 = 0.06.
        t.UmidadeAreia = 0.06;
        t.ComRedutor = true;
        t.TracoCimento = 50;
        t.TracoAreiaFina = 60;
        t.TracoAreiaGrossa = 40;
        t.TracoGraudoQde1 = 150;
        t.TracoAditivoQde1 = 0.5;
        t.MaodeObra = 1.2;

        constexpr int kVezes = 50;
        std::vector<double> vezes;
        // Outlives the loop so the last result can be printed; round 49 has 49 % 7 = 0, so that
        // result is for 50 of cement.
        tracos::TelaTraco tela;
        for (int i = 0; i < kVezes; ++i) {
            // Runs 50 to 56 and starts again at i = 7, so consecutive rounds never repeat the same
            // input.
            t.TracoCimento = 50 + i % 7; // as the user types the cement per batch
            t.LinhaEditada = 0;
            QElapsedTimer r;
            // Started after the inputs are set, so only the recalculation is measured.
            r.start();
            tela = tracos::ReCalculo(*banco, t, c);
            vezes.push_back(Ms(r));
        }
        Mostra({.nome = "mix recalculation with its price lookups (median)", .valor = Mediana(vezes), .alvo = 10});
        // Custo2 may hold no value, so it is tested before being dereferenced.
        std::printf("  cost per m3: %s, strength %s MPa\n",
                    tela.Custo2 ? qPrintable(QString::number(*tela.Custo2, 'f', 2)) : "none",
                    qPrintable(tela.TextoI[5]));
    } catch (const comum::ErroBanco& e) {
        std::fprintf(stderr, "database error %d: %s\n", e.numero(), qPrintable(e.descricao()));
        return 1;
    }
    return 0;
}
