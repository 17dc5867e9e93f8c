// Tool warehouse benchmark on a busy factory's database (5,000 tools, 300 employees, 20,000
// lendings, 1,000 of them open): the main window from its start to the first record shown, with the
// purge of the old returned lendings; a view switch with its lists; a move; a lending saved through
// the window; and the all-tools report made whole.
//   bench_almox [database file]   (a copy of the kept generated database when not given; generated
//                                  there when given and missing)
// With ALMOX_PDF set to a folder, both reports of the last run are also printed there as PDF files.
#include "core/Almoxarifado.h"
#include "core/BancoDados.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include "gerador/ConexaoCrua.h"
#include "gerador/Gerador.h"
#include "gerador/Medida.h"
#include "gerador/Previa.h"
#include "reports/RelAlmox.h"
#include "ui/AlmoxaForm.h"
#include "ui/BarraComandos.h"
#include "ui/CaixaEntrada.h"
#include <QAction>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QPdfWriter>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

using bench::Mediana;
using bench::Mostra;
using bench::Ms;

namespace {

qint64 Conta(comum::BancoDados& b, const char* sql, const QVariantList& valores = {}) {
    return b.valor(QString::fromLatin1(sql), valores).toLongLong();
}

void Clica(almox::AlmoxaForm& janela, const char* id) {
    QAction* a = janela.Menu()->Acao(QString::fromUtf8(id));
    if (!a || !a->isEnabled())
        throw comum::ErroBanco(0, QStringLiteral("ferramenta indisponível: ") + QString::fromUtf8(id));
    a->trigger();
}

} // namespace

int main(int argc, char** argv) {
    bench::AmbienteBench ambiente(argc, argv); // every question answered by its default button
    try {
        // the start purges and the saves write: the kept database is never used in place
        ambiente.abre(QStringLiteral("Duzerarivuza"));
        comum::Programa& p = comum::programa();
        comum::BancoDados& b = *p.banco;
        const QString limite = comum::DataParaBanco(almox::LimitePurga(comum::Hoje())).toString();
        std::printf("  tools: %lld, employees: %lld, lendings: %lld (%lld open, %lld returned before %s)\n",
                    Conta(b, "SELECT COUNT(*) FROM AlmoBens"), Conta(b, "SELECT COUNT(*) FROM AlmoFunc"),
                    Conta(b, "SELECT COUNT(*) FROM AlmoEntr"),
                    Conta(b, "SELECT COUNT(*) FROM AlmoEntr WHERE DataRetorno IS NULL"),
                    Conta(b, "SELECT COUNT(*) FROM AlmoEntr WHERE DataRetorno < ?", {limite}), qPrintable(limite));

        // The first start purges the old lendings; the later ones find none left.
        constexpr int kVezes = 5;
        std::vector<double> abrir;
        std::unique_ptr<almox::AlmoxaForm> janela;
        for (int i = 0; i < kVezes; ++i) {
            janela.reset();
            QElapsedTimer t;
            t.start();
            janela = std::make_unique<almox::AlmoxaForm>();
            if (!janela->Carrega()) throw comum::ErroBanco(0, QStringLiteral("a janela não carregou"));
            abrir.push_back(Ms(t));
            if (i == 0)
                std::printf("  lendings left after the purge: %lld\n", Conta(b, "SELECT COUNT(*) FROM AlmoEntr"));
        }
        Mostra({.nome = "main window started, first record shown: with the purge of the old lendings (first start)",
                .valor = abrir.front(),
                .alvo = 500});
        Mostra({.nome = "main window started, first record shown: nothing left to purge (median)",
                .valor = Mediana({abrir.begin() + 1, abrir.end()}),
                .alvo = 500});

        // View switches: each enters the view, reopens it and rebuilds its lists.
        std::vector<double> ferramentas, funcionarios, uso;
        for (int i = 0; i < kVezes; ++i) {
            for (auto [id, tempos] : {std::pair{"ID_Ferramentas", &ferramentas},
                                      std::pair{"ID_Funcionarios", &funcionarios}, std::pair{"ID_Uso", &uso}}) {
                QElapsedTimer t;
                t.start();
                Clica(*janela, id);
                tempos->push_back(Ms(t));
            }
        }
        Mostra({.nome = "view switch to the tools (5,000 names listed, median)",
                .valor = Mediana(ferramentas),
                .alvo = 200});
        Mostra({.nome = "view switch to the employees (median)", .valor = Mediana(funcionarios), .alvo = 200});
        Mostra({.nome = "view switch to the tools in use (lendable tools and employees listed, median)",
                .valor = Mediana(uso),
                .alvo = 200});

        Clica(*janela, "ID_Ferramentas");
        std::vector<double> proximo;
        for (int i = 0; i < 50; ++i) {
            QElapsedTimer t;
            t.start();
            janela->Movimento(4)->click();
            proximo.push_back(Ms(t));
        }
        Mostra({.nome = "move to the next tool (median of 50)", .valor = Mediana(proximo), .alvo = 10});
        std::vector<double> ultimo;
        for (int i = 0; i < kVezes; ++i) {
            QElapsedTimer t;
            t.start();
            janela->Movimento(5)->click();
            ultimo.push_back(Ms(t));
            janela->Movimento(0)->click();
        }
        Mostra({.nome = "move to the last tool (median)", .valor = Mediana(ultimo), .alvo = 10});

        // Lendings typed in the in-use view and saved: the first tool in the warehouse to the next
        // employee each time. Only the save is timed (checks, holder and lending in one transaction,
        // lists kept in step, the view reopened on the new lending).
        Clica(*janela, "ID_Uso");
        constexpr int kGravacoes = 11;
        std::vector<double> gravar;
        for (int i = 0; i < kGravacoes; ++i) {
            const qint64 antes = Conta(b, "SELECT COUNT(*) FROM AlmoEntr");
            Clica(*janela, "ID_Incluir");
            comum::CaixaEntrada* bem = janela->TextoC(0);
            bem->DefineSelecionado(1);
            janela->TextoC(1)->DefineTexto(janela->DadoItem(bem, 1));
            comum::CaixaEntrada* func = janela->TextoC(2);
            const int k = 1 + (i * 7) % func->Quantidade();
            func->DefineSelecionado(k);
            janela->TextoC(3)->DefineTexto(QStringLiteral("31-08-2009"));
            QElapsedTimer t;
            t.start();
            Clica(*janela, "ID_Gravar");
            gravar.push_back(Ms(t));
            if (Conta(b, "SELECT COUNT(*) FROM AlmoEntr") != antes + 1)
                throw comum::ErroBanco(0, QStringLiteral("o empréstimo não foi gravado"));
        }
        Mostra({.nome = "lending saved through the window (median)", .valor = Mediana(gravar), .alvo = 50});
        janela.reset();
        almox::estado().Reinicia();

        // A company logo, as an installation has one: every page header carries it.
        QTemporaryDir pasta;
        const QString logo = pasta.filePath(QStringLiteral("logo.png"));
        QImage figura(386, 92, QImage::Format_RGB32);
        figura.fill(QColor(40, 90, 160));
        figura.save(logo);

        // The all-tools report, made whole, beside its statement stepped through the raw API.
        std::vector<double> relatorio, emUso, cru;
        std::optional<comum::Documento> docTodos, docUso;
        bench::ConexaoCrua crua(ambiente.arquivo());
        const QString sqlTodos = almox::RelPatrimonioTodos(b, logo).sql();
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer t;
            t.start();
            almox::RelPatrimonioTodos todos(b, logo);
            docTodos = todos.gera();
            todos.fecha();
            relatorio.push_back(Ms(t));
            if (todos.falhou()) throw comum::ErroBanco(0, todos.erro());
            t.restart();
            almox::RelFerramentas ferramentasEmUso(b, logo);
            docUso = ferramentasEmUso.gera();
            ferramentasEmUso.fecha();
            emUso.push_back(Ms(t));
            if (ferramentasEmUso.falhou()) throw comum::ErroBanco(0, ferramentasEmUso.erro());
            t.restart();
            crua.passa(sqlTodos);
            cru.push_back(Ms(t));
        }
        const int paginas = docTodos->paginas(), paginasUso = docUso->paginas();
        const QString pastaPdf = qEnvironmentVariable("ALMOX_PDF");
        if (!pastaPdf.isEmpty())
            for (const auto& [nome, doc] :
                 {std::pair{"ferramentas_uso.pdf", &*docUso}, std::pair{"todos_patrimonios.pdf", &*docTodos}}) {
                QPdfWriter pdf(QDir(pastaPdf).filePath(QString::fromLatin1(nome)));
                pdf.setPageLayout(doc->layoutDaPagina());
                doc->imprime(pdf);
            }
        Mostra({.nome = "all-tools report made whole (median)",
                .valor = Mediana(relatorio),
                .alvo = 2000,
                .base = Mediana(cru)});
        std::printf("  pages: %d\n", paginas);
        Mostra({.nome = "tools-in-use report made whole (median)", .valor = Mediana(emUso)});
        std::printf("  pages: %d\n", paginasUso);
        bench::MostraPrevia(QStringLiteral("all-tools report"),
                            bench::MedePrevia([&] { return std::make_unique<almox::RelPatrimonioTodos>(b, logo); }), 300);
        bench::MostraPrevia(QStringLiteral("tools-in-use report"),
                            bench::MedePrevia([&] { return std::make_unique<almox::RelFerramentas>(b, logo); }), 300);
        p.banco.reset();
    } catch (const comum::ErroBanco& e) {
        std::fprintf(stderr, "bench_almox: error %d: %s\n", e.numero(), qPrintable(e.descricao()));
        return 1;
    }
    return 0;
}
