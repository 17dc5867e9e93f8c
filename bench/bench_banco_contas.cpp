// The bank program on a busy factory's database (five accounts of 20,000 movements each, a few
// hundred open cheques per account, some post-dated): the accounts list as the accounts window
// loads it, the register's normal view of one account, the two cheque views, the re-sorts, a
// movement saved with its balances, 200 cheques reconciled and the archive of the register.
// The windows do not exist yet: these database-side figures carry the targets the windows will
// have, and hand them over to the windows' own figures once those are measured.
//   bench_banco_contas [database file]   (a copy of the kept generated database when not given)
#include "bank/core/ArquivoBanco.h"
#include "bank/core/ConciliacaoBanco.h"
#include "bank/core/ContasBanco.h"
#include "bank/core/EmpresaBanco.h"
#include "bank/core/ListasBanco.h"
#include "bank/core/MovimentoBanco.h"
#include "bank/core/SaldosBanco.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Programa.h"
#include "gerador/Gerador.h"
#include "gerador/Medida.h"
#include "schema/Esquema.h"
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using bench::Mede;
using bench::Mediana;
using bench::Mostra;
using bench::Ms;

namespace {

[[noreturn]] void Falha(const QString& texto) {
    throw comum::ErroBanco(3000, texto);
}

// What the accounts window reads at load: the company record and the archive check, the two
// drop-down lists, the account list in its order with its count, and the first account shown.
void CarregaContas(comum::BancoDados& banco) {
    const banco::EmpresaBanco empresa = banco::LeEmpresaBanco(banco);
    banco::VerificaArquivo(empresa.Frequencia, empresa.DataArquivoBanco, empresa.ArquivoMortoCarregado,
                           QDate::currentDate());
    const banco::ListasConta listas = banco::LeListasConta(banco);
    comum::Cursor contas(banco, banco::FonteContas());
    const int total = banco::TotalDeRegistros(banco);
    if (contas.RecordCount() != total || total == 0 || listas.nomes.isEmpty())
        Falha(QStringLiteral("the account list holds %1 rows, its count says %2").arg(contas.RecordCount()).arg(total));
    contas.MoveFirst();
    const qint64 primeira = contas.inteiro(QStringLiteral("CodigoBanco"));
    if (!banco::MostraConta(banco, primeira)) Falha(QStringLiteral("the first account is not shown"));
    banco::PosicaoDaConta(banco, primeira);
}

// The register as it opens on the normal view: its rows and the reconciled balance it shows.
banco::Listagem AbreRegistro(comum::BancoDados& banco, qint64 conta) {
    banco::Listagem l = banco::ChequesGerais(banco, conta);
    banco::LegendasDaConta(banco, conta);
    return l;
}

} // namespace

int main(int argc, char** argv) {
    bench::AmbienteBench ambiente(argc, argv); // every question answered by its default button
    try {
        ambiente.abre(QStringLiteral("Quiroza"));
        comum::BancoDados& banco = *comum::programa().banco;
        // The busiest account: the generated database spreads the movements evenly.
        const qint64 conta = banco
                                 .valor("SELECT CodigoBanco FROM BancosControle GROUP BY CodigoBanco "
                                        "ORDER BY COUNT(*) DESC, CodigoBanco LIMIT 1")
                                 .toLongLong();
        std::printf("  register: %d accounts, %d movements; account %lld: %d movements, %d open cheques "
                    "(%d post-dated)\n",
                    banco.valor("SELECT COUNT(*) FROM BancosContas").toInt(),
                    banco.valor("SELECT COUNT(*) FROM BancosControle").toInt(), conta,
                    banco.valor("SELECT COUNT(*) FROM BancosControle WHERE CodigoBanco = ?", {conta}).toInt(),
                    banco
                        .valor("SELECT COUNT(*) FROM BancosControle WHERE CodigoBanco = ? AND Operacao = 0 "
                               "AND Conciliado = 0 AND Cancelado = 0",
                               {conta})
                        .toInt(),
                    banco
                        .valor("SELECT COUNT(*) FROM BancosControle WHERE CodigoBanco = ? AND Operacao = 0 "
                               "AND Conciliado = 0 AND Cancelado = 0 AND DataPagamento IS NOT NULL",
                               {conta})
                        .toInt());

        // The generator leaves each account's running totals agreeing with its movements; a database
        // given on the command line may not.
        std::printf("  balances agree with the movements on %d of the accounts\n",
                    banco
                        .valor("SELECT COUNT(*) FROM BancosContas AS c WHERE "
                               "ROUND(c.SaldoAtual, 2) = (SELECT ROUND(TOTAL(CASE WHEN m.Operacao >= 2 THEN m.Valor "
                               "ELSE -m.Valor END), 2) FROM BancosControle AS m WHERE m.CodigoBanco = c.CodigoBanco "
                               "AND m.Cancelado = 0) AND "
                               "ROUND(c.SaldoBanco, 2) = (SELECT ROUND(TOTAL(CASE WHEN m.Operacao >= 2 THEN m.Valor "
                               "ELSE -m.Valor END), 2) FROM BancosControle AS m WHERE m.CodigoBanco = c.CodigoBanco "
                               "AND m.Cancelado = 0 AND m.Conciliado <> 0)")
                        .toInt());

        // The archive works on a copy taken before anything here writes.
        QTemporaryDir pastaArquivo;
        const QString copia = pastaArquivo.filePath(QStringLiteral("Empresa.mdb"));
        if (!QFile::copy(ambiente.arquivo(), copia)) Falha(QStringLiteral("could not copy %1").arg(ambiente.arquivo()));

        // The accounts window's load, database side.
        Mostra({.nome = "accounts list and first account as the accounts window loads them, database side (median of "
                        "5; the window's target)",
                .valor = Mede(5, [&] { CarregaContas(banco); }),
                .alvo = 500});

        // The register of the busiest account on the normal view, then the two cheque views.
        banco::Listagem gerais;
        Mostra({.nome = "register of an account with 20,000 movements, normal view rows and text, database side "
                        "(median of 5; the window's target)",
                .valor = Mede(5, [&] { gerais = AbreRegistro(banco, conta); }),
                .alvo = 1000});
        std::printf("  rows: %d\n", int(gerais.Linhas.size()));
        if (gerais.Linhas.size() < 10000)
            Falha(QStringLiteral("the normal view lists %1 rows").arg(gerais.Linhas.size()));
        for (const auto& [nome, visao] :
             {std::pair{"issued", banco::Visao::Emitidos}, std::pair{"post-dated", banco::Visao::Predatados}}) {
            banco::Listagem l;
            Mostra({.nome = QStringLiteral("%1-cheques view, database side (median of 5; the window's target)")
                                .arg(QLatin1String(nome)),
                    .valor = Mede(5, [&] { l = banco::Listando(banco, conta, visao); }),
                    .alvo = 300});
            std::printf("  %s\n", qPrintable(l.Legenda));
            if (l.Linhas.isEmpty()) Falha(QStringLiteral("the %1-cheques view is empty").arg(QLatin1String(nome)));
        }

        // The nine sort orders on the normal view's rows; the slowest carries the target.
        {
            const char* const chaves[] = {"Normal",      "DatadeEmissao", "TipodeOperacao", "Numero",     "Favorecido",
                                          "BomparaData", "ValorLancto",   "Historico",      "Conciliacao"};
            double pior = 0;
            for (const char* chave : chaves) {
                const std::optional<banco::Ordem> ordem = banco::OrdemDaChave(QLatin1String(chave));
                if (!ordem) Falha(QStringLiteral("no sort order for %1").arg(QLatin1String(chave)));
                QList<int> ordemNova;
                const double ms = Mede(3, [&] { ordemNova = banco::Reordenando(gerais.Linhas, *ordem); });
                if (ordemNova.size() != gerais.Linhas.size()) Falha(QStringLiteral("the sort lost rows"));
                std::printf("    %s: %.1f ms\n", chave, ms);
                pior = std::max(pior, ms);
            }
            Mostra({.nome = "register re-sorted, 20,000 rows, slowest of the nine orders (median of 3 each; the "
                            "window's target)",
                    .valor = pior,
                    .alvo = 300});
        }

        // Ten cheques typed on the busiest account and saved with their balances and counter, each row
        // read back for the list as the window does; then altered and deleted, which leaves the
        // balances as they were.
        {
            const QStringList setores = banco::SetoresDaFamilia(banco, banco::Familia::Despesas);
            const QStringList categorias =
                setores.isEmpty() ? QStringList()
                                  : banco::CategoriasDoSetor(banco, banco::Familia::Despesas, setores.first());
            if (categorias.isEmpty()) Falha(QStringLiteral("no expense category to save a cheque under"));
            const banco::NomesCategoria nomes{setores.first(), categorias.first()};
            const banco::SaldosConta antes = banco::LeSaldos(banco, conta);
            std::vector<double> novos, alterados, excluidos;
            std::vector<banco::Movimento> gravados;
            auto grava = [&](const banco::Movimento& m) {
                const banco::ResultadoGravacao r = banco::GravandoMovimento(banco, m, nomes);
                const std::optional<banco::LinhaBanco> linha = banco::LeLinha(banco, conta, r.Codigo);
                if (r.Faltando != banco::CampoMovimento::Nenhum || !linha)
                    Falha(QStringLiteral("the cheque was not saved (box %1)").arg(int(r.Faltando)));
                banco::TextoDaLinha(*linha);
                return r.Codigo;
            };
            for (int i = 0; i < 10; ++i) {
                banco::Movimento m;
                m.CodigoBanco = conta;
                m.Tipo = banco::Operacao::Cheque;
                m.NumCheque = banco::ProximoCheque(banco, conta);
                m.Favorecido = QStringLiteral("Cimento Nacional Ltda");
                m.Historico = QStringLiteral("Pagamento a fornecedor");
                m.Valor = comum::Moeda::deDouble(1234.56 + i);
                m.Nominal = true;
                m.DataEmissao = QDate::currentDate();
                QElapsedTimer t;
                t.start();
                m.Codigo = grava(m);
                novos.push_back(Ms(t));
                gravados.push_back(m);
            }
            for (banco::Movimento& m : gravados) {
                m.Valor = m.Valor + comum::Moeda::deDouble(10);
                m.Historico += QStringLiteral(" (revisto)");
                QElapsedTimer t;
                t.start();
                grava(m);
                alterados.push_back(Ms(t));
            }
            for (const banco::Movimento& m : gravados) {
                QElapsedTimer t;
                t.start();
                if (!banco::ExcluindoMovimento(banco, m.Codigo, conta).Excluido)
                    Falha(QStringLiteral("the saved cheque %1 was not deleted").arg(m.Codigo));
                excluidos.push_back(Ms(t));
            }
            const banco::SaldosConta depois = banco::LeSaldos(banco, conta);
            if (depois.SaldoAtual != antes.SaldoAtual || depois.SaldoBanco != antes.SaldoBanco)
                Falha(QStringLiteral("the balances did not come back after the saved cheques were deleted"));
            Mostra({.nome = "new cheque saved with its balances and counter, its row read back, database side "
                            "(median of 10; the window's target)",
                    .valor = Mediana(novos),
                    .alvo = 100});
            Mostra({.nome = "cheque altered with its balances, its row read back, database side (median of 10)",
                    .valor = Mediana(alterados)});
            Mostra({.nome = "cheque deleted with its balances taken back, database side (median of 10)",
                    .valor = Mediana(excluidos)});
        }

        // 200 open cheques of the normal view selected and reconciled; then the same 200 undone,
        // which leaves the register as generated.
        {
            QList<banco::LinhaBanco> linhas;
            for (const banco::LinhaBanco& l : gerais.Linhas)
                if (l.Tipo == banco::Operacao::Cheque && !l.Conciliado && linhas.size() < 200) linhas << l;
            if (linhas.size() < 200) Falha(QStringLiteral("only %1 open cheques to reconcile").arg(linhas.size()));
            const comum::Moeda antes = banco::LeSaldos(banco, conta).SaldoBanco;
            std::vector<double> conciliar, desfazer;
            for (int i = 0; i < 3; ++i)
                for (bool mostrado : {false, true}) {
                    QList<banco::Selecionada> selecao;
                    for (banco::LinhaBanco& l : linhas) {
                        l.Conciliado = mostrado;
                        selecao << banco::Selecionada{l.Codigo, mostrado};
                    }
                    QElapsedTimer t;
                    t.start();
                    banco::FazendoContas(banco, conta, linhas);
                    const banco::ResultadoConciliacao r =
                        banco::Conciliando(banco, conta, selecao, QDate::currentDate());
                    for (const banco::Conciliada& c : r.Linhas)
                        banco::TextoDaLinha(c.Linha); // the rows' texts rewritten
                    (mostrado ? desfazer : conciliar).push_back(Ms(t));
                    const bool todas = std::all_of(r.Linhas.cbegin(), r.Linhas.cend(),
                                                   [](const banco::Conciliada& c) { return c.Mudou; });
                    if (!r.Gravado || r.Linhas.size() != 200 || !todas)
                        Falha(QStringLiteral("the reconciliation did not toggle the 200 cheques: %1").arg(r.Erro));
                }
            if (banco::LeSaldos(banco, conta).SaldoBanco != antes)
                Falha(QStringLiteral("SaldoBanco did not come back after the reconciliation was undone"));
            Mostra({.nome = "200 selected open cheques reconciled with the projection, database side (median of 3; "
                            "the window's target)",
                    .valor = Mediana(conciliar),
                    .alvo = 1000});
            Mostra({.nome = "the same 200 cheques undone, database side (median of 3)", .valor = Mediana(desfazer)});
        }

        // The generated register's reconciled movements moved into their month files, on the copy.
        {
            const QString pastaMorto = pastaArquivo.filePath(QStringLiteral("Arquivo Morto")) + QLatin1Char('/');
            QDir().mkpath(pastaMorto);
            esquema::CriaArquivoModelo(pastaMorto + QStringLiteral("Modelo.mdb"));
            auto copiaBanco = comum::BancoDados::abre(copia);
            QElapsedTimer t;
            t.start();
            const banco::ResultadoArquivoBanco r = banco::GravarArqMorto(*copiaBanco, pastaMorto, QDate::currentDate());
            const double ms = Ms(t);
            if (r.Movidos == 0 || !r.Completo)
                Falha(QStringLiteral("the archive moved %1 movements, stopped by %2 %3")
                          .arg(r.Movidos)
                          .arg(r.Erro)
                          .arg(r.Descricao));
            Mostra({.nome = "the register's reconciled movements archived into their month files",
                    .valor = ms,
                    .alvo = 10000});
            std::printf("  moved: %d movements into %d files, %d left in the register\n", r.Movidos,
                        int(r.Arquivos.size()), copiaBanco->valor("SELECT COUNT(*) FROM BancosControle").toInt());
        }
    } catch (const comum::ErroBanco& e) {
        std::fprintf(stderr, "bench_banco_contas: %s\n", e.what());
        return 1;
    }
    return 0;
}
