// The bank program's three reports on a busy factory's database (five accounts of 20,000
// movements each): the statement of the busiest account, its list built and its whole document
// made, and each of the two lists of uncleared cheques made whole, as the preview makes them.
//   bench_quiroza_relatorios [database file]   (a copy of the kept generated database when not given)
#include "bank/core/Extrato.h"
#include "bank/reports/RelBanco.h"
#include "bank/ui/RelatoriosBanco.h"
#include "core/BancoDados.h"
#include "core/Programa.h"
#include "gerador/Gerador.h"
#include "gerador/Medida.h"
#include "gerador/Previa.h"
#include "reports/Relatorio.h"
#include <QDate>
#include <cstdio>

using bench::Mede;
using bench::Mostra;

int main(int argc, char** argv) {
    bench::AmbienteBench ambiente(argc, argv);
    try {
        ambiente.abre(QStringLiteral("Quiroza"));
        comum::BancoDados& banco = *comum::programa().banco;
        const qint64 conta = banco
                                 .valor("SELECT CodigoBanco FROM BancosControle GROUP BY CodigoBanco "
                                        "ORDER BY COUNT(*) DESC, CodigoBanco LIMIT 1")
                                 .toLongLong();
        banco::ContaRelatorio c{conta, banco::NomeDoBanco(banco, conta), QString(), QString()};
        std::printf("  account %lld: %d movements\n", conta,
                    banco.valor("SELECT COUNT(*) FROM BancosControle WHERE CodigoBanco = ?", {conta}).toInt());

        int linhas = 0;
        Mostra({.nome = "statement list of the busiest account built (median of 5)",
                .valor = Mede(5,
                              [&] {
                                  linhas = int(
                                      banco::MontaExtrato(banco, conta, QString(), QDate::currentDate()).linhas.size());
                              }),
                .alvo = 3000});
        std::printf("  statement: %d lines\n", linhas);

        const struct {
            int numero;
            const char* nome;
            double alvo;
        } relatorios[] = {
            {3, "statement of the busiest account, list built and whole document made (median of 3)", 3000},
            {1, "issued cheques not cleared, whole document made (median of 3)", 2000},
            {2, "post-dated cheques not cleared, whole document made (median of 3)", 2000},
        };
        for (const auto& r : relatorios) {
            int paginas = 0;
            QString erro;
            const double ms = Mede(3, [&] {
                std::unique_ptr<comum::Relatorio> rel = banco::RelatorioBanco(banco, c, r.numero);
                const comum::Documento d = rel->gera();
                paginas = d.paginas();
                erro = rel->erro();
            });
            if (!erro.isEmpty()) throw comum::ErroBanco(3000, erro);
            Mostra({.nome = QString::fromUtf8(r.nome), .valor = ms, .alvo = r.alvo});
            std::printf("  report %d: %d pages\n", r.numero, paginas);
        }

        // The three reports in the preview, as the menu commands run them: the statement of the
        // whole history of the busiest account and the two cheque lists.
        for (const auto& [numero, nome] : {std::pair{3, "statement of the busiest account"},
                                           std::pair{1, "issued cheques not cleared"},
                                           std::pair{2, "post-dated cheques not cleared"}})
            bench::MostraPrevia(QString::fromLatin1(nome) + QStringLiteral(", in the preview"),
                                bench::MedePrevia([&] { return banco::RelatorioBanco(banco, c, numero); }), 300);
    } catch (const comum::ErroBanco& e) {
        std::fprintf(stderr, "bench_quiroza_relatorios: %s\n", e.what());
        return 1;
    }
    return 0;
}
