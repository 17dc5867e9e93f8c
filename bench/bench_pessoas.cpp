// People registry benchmark on a busy factory's database (20,000 people): the main window loaded
// and showing its first customer, moves to the next and the last person, a five-criterion search,
// and the people list report.
//   bench_pessoas [database file]   (generated in a temporary folder when not given or missing)
#include "core/BancoDados.h"
#include "core/Procura.h"
#include "core/ProcuraPessoas.h"
#include "core/Programa.h"
#include "gerador/Gerador.h"
#include "reports/RelClientes.h"
#include "testing/Falsos.h"
#include "ui/Clientes.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void linha(const char* oque, double ms, double alvo) {
    if (alvo > 0)
        std::printf("%-58s %10.1f ms   (target < %.0f ms)%s\n", oque, ms, alvo, ms < alvo ? "" : "  MISSED");
    else
        std::printf("%-58s %10.1f ms\n", oque, ms);
}

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double ms(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    comum::teste::InstalaFalsos falsos; // every question answered by its default button
    QTemporaryDir pasta;
    QDir(pasta.path()).mkpath(QStringLiteral("Dados"));
    QString arquivo = argc > 1 ? QString::fromLocal8Bit(argv[1]) : pasta.filePath(QStringLiteral("Dados/Empresa.mdb"));
    try {
        if (!QFileInfo::exists(arquivo)) {
            QElapsedTimer t;
            t.start();
            bench::GeraBancoMovimentado(arquivo);
            linha("generate the busy factory's database", ms(t), 0);
        }
        comum::Programa& p = comum::programa();
        p.identidade.executavel = QStringLiteral("Duvavoza");
        p.pastaDados = pasta.path() + QLatin1Char('/');
        p.banco = comum::BancoDados::abre(arquivo);
        std::printf("%-58s %10d rows\n", "  people", p.banco->valor("SELECT COUNT(*) FROM Clientes").toInt());
        std::printf("%-58s %10d rows\n", "  customers",
                    p.banco->valor("SELECT COUNT(*) FROM Clientes WHERE Tipo = 0").toInt());

        constexpr int kVezes = 5;
        std::vector<double> abrir;
        std::unique_ptr<pessoas::Clientes> janela;
        for (int i = 0; i < kVezes; ++i) {
            janela.reset();
            QElapsedTimer t;
            t.start();
            janela = std::make_unique<pessoas::Clientes>();
            janela->Carrega();
            abrir.push_back(ms(t));
        }
        linha("main window loaded, first customer shown (median)", mediana(abrir), 500);
        std::printf("%-58s %10s\n", "  first customer", qPrintable(janela->Texto(0)->text()));

        std::vector<double> proximo;
        for (int i = 0; i < 50; ++i) {
            QElapsedTimer t;
            t.start();
            janela->Movimento(4)->click();
            proximo.push_back(ms(t));
        }
        linha("move to the next person (median of 50)", mediana(proximo), 10);
        std::vector<double> ultimo, primeiro, letra;
        for (int i = 0; i < kVezes; ++i) {
            QElapsedTimer t;
            t.start();
            janela->Movimento(5)->click();
            ultimo.push_back(ms(t));
            t.restart();
            janela->Movimento(0)->click();
            primeiro.push_back(ms(t));
            t.restart();
            janela->Movimento(3)->click();
            letra.push_back(ms(t));
        }
        linha("move to the last person (median)", mediana(ultimo), 10);
        linha("move to the first person (median)", mediana(primeiro), 10);
        linha("move to the next initial letter (median)", mediana(letra), 0);

        // The start of an insertion refills the name list with every customer's name.
        {
            QElapsedTimer t;
            t.start();
            janela->InserindoCliente();
            linha("start of an insertion (name list of the kind refilled)", ms(t), 0);
            janela->Gravando(1);
        }

        // The search dialog's opening (marks cleared, Procura rebuilt) and its OK with five criteria.
        using comum::Operador;
        const comum::DefinicaoProcura def = pessoas::DefinicaoProcuraPessoas(0);
        const QList<comum::CriterioProcura> criterios{{0, Operador::Contenha, QStringLiteral("silva"), false},
                                                      {6, Operador::IgualA, QStringLiteral("recife"), false},
                                                      {7, Operador::IgualA, QStringLiteral("PE"), true},
                                                      {4, Operador::Contenha, QStringLiteral("3*9"), false},
                                                      {2, Operador::NaoContenha, QStringLiteral("/0001-"), true}};
        // A broad one that marks most customers, and a narrow one.
        const QList<comum::CriterioProcura> estreitos{{0, Operador::Contenha, QStringLiteral("silva"), false},
                                                      {6, Operador::IgualA, QStringLiteral("recife"), false},
                                                      {3, Operador::Contenha, QStringLiteral("a"), true},
                                                      {4, Operador::Contenha, QStringLiteral("3*9"), false},
                                                      {1, Operador::IgualA, QStringLiteral("maria"), false}};
        for (const auto& [nome, lista] : {std::pair{"five-criterion search, broad (median)", criterios},
                                          std::pair{"five-criterion search, narrow (median)", estreitos}}) {
            std::vector<double> prepara, busca;
            int achados = 0;
            for (int i = 0; i < kVezes; ++i) {
                QElapsedTimer t;
                t.start();
                comum::PreparaProcura(*p.banco, def);
                prepara.push_back(ms(t));
                t.restart();
                achados = comum::MontandoFiltro(*p.banco, def, lista);
                busca.push_back(ms(t));
            }
            linha("  search dialog opening: marks cleared, Procura rebuilt", mediana(prepara), 0);
            linha(nome, mediana(busca), 300);
            std::printf("%-58s %10d rows\n", "  marked", achados);
        }
        comum::PreparaProcura(*p.banco, def);
        comum::MontandoFiltro(*p.banco, def, criterios);

        QElapsedTimer t;
        t.start();
        janela->MoveFiltro_Click(0);
        linha("filter mode: first marked person (finds the marks)", ms(t), 0);
        std::vector<double> filtro;
        for (int i = 0; i < 50; ++i) {
            t.restart();
            janela->MoveFiltro_Click(3);
            filtro.push_back(ms(t));
        }
        linha("filter mode: next marked person (median of 50)", mediana(filtro), 10);

        t.restart();
        {
            pessoas::RelClientes rel(*p.banco, 0, true, {});
            const comum::Documento d = rel.gera();
            linha("list report of the marked customers, made whole", ms(t), 0);
            std::printf("%-58s %10d pages\n", "  pages", d.paginas());
            rel.fecha();
        }
        t.restart();
        {
            pessoas::RelClientes rel(*p.banco, 0, false, {});
            const comum::Documento d = rel.gera();
            linha("list report of every customer, made whole (first page on)", ms(t), 0);
            std::printf("%-58s %10d pages\n", "  pages", d.paginas());
            rel.fecha();
        }
        janela.reset();
        p.banco.reset();
    } catch (const comum::ErroBanco& e) {
        std::printf("database failure %d: %s\n", e.numero(), qPrintable(e.descricao()));
        return 1;
    }
    return 0;
}
