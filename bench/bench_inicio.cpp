// Start-up benchmark: what a user waits for. Each of the eleven programs that use the common
// start-up, installed in a temporary folder, is started on a real X display with a window manager
// (Xvfb and openbox, set up here) and timed from the process's start to its main window shown,
// activated and done with its activation work (Deviro moves to its last and first record then),
// on the run's database (the busy one, or the ten-years one with SUITE_BENCH_DEZ_ANOS=1) and on a
// blank one. Without Xvfb or openbox a line says so and the starts are timed on the offscreen
// platform instead, which has no window manager.
//   bench_inicio [bin folder]   (the build's bin folder when not given)
#include "core/BancoDados.h"
#include "gerador/Gerador.h"
#include "gerador/Medida.h"
#include "gerador/Programas.h"
#include "schema/Esquema.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

namespace {

constexpr int kVezes = 7;
// per start: a slow start is still measured; one that never shows its window is not waited on longer
constexpr int kEsperaMs = 60000;

// The run's and the blank starts of one program: one warm-up of each, then the two alternately, so
// a spell of load elsewhere on the machine falls on both. False when a start failed.
bool Mede(const QString& raiz, const QString& executavel, const QProcessEnvironment& ambiente, double alvo,
          double alvoRazao) {
    bench::InstalacaoPrograma movimentada, branca;
    const QString nomePrograma = QFileInfo(executavel).fileName();
    try {
        movimentada = bench::InstalaPrograma(raiz + QStringLiteral("/movimentada-") + nomePrograma, executavel);
        bench::CopiaBancoMovimentado(movimentada.banco);
        bench::ArquivouHoje(movimentada.banco);
        branca = bench::InstalaPrograma(raiz + QStringLiteral("/branca-") + nomePrograma, executavel);
        esquema::CriaBancoEmBranco(branca.banco, QString());
        bench::ArquivouHoje(branca.banco);
    } catch (const comum::ErroBanco& e) {
        std::fprintf(stderr, "bench_inicio: error %d: %s\n", e.numero(), qPrintable(e.descricao()));
        return false;
    }
    std::vector<double> tempoMovimentada, tempoBranca;
    for (int i = -1; i < kVezes; ++i) {
        const auto m = bench::IniciaAteAJanela(movimentada, ambiente, bench::NomeDaRodada(), kEsperaMs);
        if (!m) return false;
        const auto b = bench::IniciaAteAJanela(branca, ambiente, "blank", kEsperaMs);
        if (!b) return false;
        if (i < 0) continue;
        tempoMovimentada.push_back(*m);
        tempoBranca.push_back(*b);
    }
    const double medMovimentada = bench::Mediana(tempoMovimentada);
    const double medBranca = bench::Mediana(tempoBranca);
    // the same names on both runs' databases, so bench/run can set the ten-years figure beside the busy one
    bench::Mostra({.nome = QStringLiteral("%1 from start to main window, the run's database (median of %2)")
                               .arg(nomePrograma)
                               .arg(kVezes),
                   .valor = medMovimentada,
                   .alvo = alvo});
    bench::Mostra({.nome = QStringLiteral("%1 from start to main window, blank database (median of %2)")
                               .arg(nomePrograma)
                               .arg(kVezes),
                   .valor = medBranca,
                   .alvo = 300});
    bench::Mostra({.nome = QStringLiteral("%1 start-up, the run's database / blank").arg(nomePrograma),
                   .valor = medMovimentada / medBranca,
                   .unidade = QStringLiteral("x"),
                   .alvo = alvoRazao});
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString bin =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    QTemporaryDir raiz;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    bench::TelaX tela;
    if (tela.ok()) {
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        ambiente.insert(QStringLiteral("DISPLAY"), tela.display());
        std::printf("  on the X display %s with openbox\n", qPrintable(tela.display()));
    } else {
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        std::printf("  no X display for the start-up figures: %s; the starts are timed on the offscreen "
                    "platform instead, without a window manager (not what a user waits for)\n",
                    qPrintable(tela.motivo()));
    }
    ambiente.insert(QStringLiteral("SUITE_AVISA_JANELA"), QStringLiteral("1"));
    // the window placement and the other per-user settings it saves stay out of the user's own
    ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), raiz.filePath(QStringLiteral("config")));
    ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), raiz.path());
    std::printf("  database: the %s one\n", bench::NomeDaRodada());
    // Every program's start to its main window under 500 ms; three keep their tighter 300 ms and
    // their start's growth with the data (the ratio to the blank database). Those that open on a
    // list read from a whole table (sales, payables) show the ratio for information. The
    // maintenance program checks every page of the file at each start.
    struct Alvo {
        const char* programa;
        double alvo, razao;
    };
    int falhas = 0;
    for (const auto& [programa, alvo, razao] :
         {Alvo{"Duvavoza", 300, 1.5}, Alvo{"Produtos", 300, 1.5}, Alvo{"Deviro", 300, 1.5}, Alvo{"Rezove", 500, 0},
          Alvo{"Tesmira", 500, 0}, Alvo{"Contas", 500, 0}, Alvo{"Ordalim", 500, 0}, Alvo{"Quiroza", 500, 0},
          Alvo{"Vedididu", 500, 0}, Alvo{"Duzerarivuza", 500, 0}, Alvo{"Dadirurizi", 500, 0}}) {
        const QString executavel = bin + QLatin1Char('/') + QLatin1String(programa);
        if (!QFileInfo(executavel).isExecutable()) {
            std::fprintf(stderr, "bench_inicio: no %s executable at %s (build the %s target)\n", programa,
                         qPrintable(executavel), programa);
            return 2;
        }
        // a program that fails leaves the others' figures to be taken
        if (!Mede(raiz.path(), executavel, ambiente, alvo, razao)) ++falhas;
    }
    std::printf("  the run's database: %.1f MB\n",
                double(QFileInfo(raiz.filePath(QStringLiteral("movimentada-Duvavoza/Dados/Empresa.mdb"))).size()) /
                    1048576.0);
    return falhas ? 2 : 0;
}
