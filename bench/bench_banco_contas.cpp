// The bank program on a busy factory's database (five accounts of 20,000 movements each, a few
// hundred open cheques per account, some post-dated): the accounts list as the accounts window
// loads it, the register's normal view of one account, the two cheque views, the re-sorts, a
// movement saved with its balances, 200 cheques reconciled and the archive of the register.
// Each is measured twice: database side (the core's calls alone, for information) and through the
// real windows, offscreen, as the user works them, which carry the targets.
//   bench_banco_contas [database file]   (a copy of the kept generated database when not given)
#include "bank/core/ArquivoBanco.h"
#include "bank/core/ConciliacaoBanco.h"
#include "bank/core/ContasBanco.h"
#include "bank/core/EmpresaBanco.h"
#include "bank/core/ListasBanco.h"
#include "bank/core/MovimentoBanco.h"
#include "bank/core/SaldosBanco.h"
#include "bank/ui/Conciliacao.h"
#include "bank/ui/Controle.h"
#include "bank/ui/Transacao.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include "gerador/Gerador.h"
#include "gerador/Medida.h"
#include "schema/Esquema.h"
#include "testing/Falsos.h"
#include "testing/Modais.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoNumero.h"
#include "ui/ListaLinhas.h"
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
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

// ---- The windows ---------------------------------------------------------------------------------

// A tool clicked as the user reaches it; false when it is hidden or off.
bool Clica(comum::BarraComandos& menu, const char* id) {
    const QString i = QString::fromUtf8(id);
    if (!menu.Disponivel(i)) return false;
    menu.Acao(i)->trigger();
    return true;
}

void ClicaOuFalha(comum::BarraComandos& menu, const char* id) {
    if (!Clica(menu, id)) Falha(QStringLiteral("the tool %1 is not there to click").arg(QLatin1String(id)));
}

// A user's click on a row of the register's list, scrolled into view first.
void ClicaLinha(comum::ListaLinhas& lista, int linha) {
    const QModelIndex i = lista.model()->index(linha, 0);
    lista.scrollTo(i);
    QTest::mouseClick(lista.viewport(), Qt::LeftButton, {}, lista.visualRect(i).center());
}

// The messages the fakes answered so far: a window figure is only worth something when nothing
// went wrong on the way.
comum::teste::MensagensFalsas& Mensagens() {
    auto* m = dynamic_cast<comum::teste::MensagensFalsas*>(comum::servicos().mensagens);
    if (!m) Falha(QStringLiteral("the messages are not the fakes"));
    return *m;
}

void SemMensagem(qsizetype antes, const QString& onde) {
    const comum::teste::MensagensFalsas& m = Mensagens();
    if (m.mostradas.size() != antes) Falha(QStringLiteral("%1 said: %2").arg(onde, m.mostradas.last().texto));
}

// The accounts window and the register, as the user works them, on the busiest account: each load
// and step measured from the call to the window painted (the events handled afterwards).
void MedeJanelas(comum::BancoDados& banco, qint64 conta, int totalNormal) {
    comum::teste::MensagensFalsas& mensagens = Mensagens();
    // The load asks nothing: the archive is not due today (the archive has its own figure below).
    banco.executa("UPDATE DadosEmpresa SET DataArquivoBanco = ?", {comum::Hoje()});
    {
        const banco::EmpresaBanco e = banco::LeEmpresaBanco(banco);
        if (banco::VerificaArquivo(e.Frequencia, e.DataArquivoBanco, e.ArquivoMortoCarregado, comum::Hoje()).Perguntar)
            banco.executa("UPDATE DadosEmpresa SET Frequencia = 1");
    }

    // The accounts window: built, loaded, shown and activated on its first account.
    std::unique_ptr<banco::Controle> controle;
    const qsizetype antes = mensagens.mostradas.size();
    Mostra({.nome = "accounts window loaded (constructor, load, shown with its first account; median of 5)",
            .valor = Mede(5,
                          [&] {
                              controle.reset();
                              controle = std::make_unique<banco::Controle>();
                              if (!controle->Carrega()) Falha(QStringLiteral("the accounts window did not load"));
                              controle->show();
                              controle->Ativando();
                              QApplication::processEvents();
                          }),
            .alvo = 500});
    SemMensagem(antes, QStringLiteral("the accounts window's load"));
    std::printf("  accounts window: %s, %s\n", qPrintable(controle->Status()->texto(3)),
                qPrintable(controle->TextoL(2)->Texto()));

    // The register of the busiest account, opened from the accounts window as "&Abrir atual" does
    // it (exec's steps before its own loop).
    banco::estadoBanco().CodigoBancoAtual = conta;
    std::unique_ptr<banco::Transacao> t;
    std::vector<double> carga;
    Mostra({.nome = "register of an account with 20,000 movements opened on the normal view (constructor, load, "
                    "list filled, shown and activated; median of 5)",
            .valor = Mede(5,
                          [&] {
                              t.reset();
                              QElapsedTimer c;
                              c.start();
                              t = std::make_unique<banco::Transacao>(controle.get());
                              if (!t->Carrega()) Falha(QStringLiteral("the register did not load"));
                              carga.push_back(Ms(c));
                              t->setWindowModality(Qt::ApplicationModal);
                              t->show();
                              t->Ativando();
                              QApplication::processEvents();
                          }),
            .alvo = 1000});
    Mostra({.nome = "of which constructor and load, list filled (median of 5)", .valor = Mediana(carga)});
    SemMensagem(antes, QStringLiteral("the register's load"));
    comum::BarraComandos& menu = *t->Menu();
    comum::ListaLinhas& lista = *t->Lista();
    // The normal view lists its first rows; the rest is read when something goes past them.
    const int linhasNormal = lista.rowCount();
    std::printf("  register: %d of %d rows listed first, %s, %s\n", linhasNormal, totalNormal,
                qPrintable(t->ValorSaldo(1)->text()), qPrintable(t->ValorSaldo(0)->text()));
    if (linhasNormal < std::min(t->PrimeirosDaLista, totalNormal) || t->Linhas.size() != linhasNormal ||
        t->ListaInteira != (linhasNormal == totalNormal))
        Falha(QStringLiteral("the register lists %1 rows").arg(linhasNormal));

    // The three views in turn, three rounds: each change from the view before it.
    {
        struct Passo {
            const char* id;
            const char* nome;
        };
        const Passo passos[] = {{"ID_ChequesEmitidos", "issued-cheques view, from the normal view"},
                                {"ID_ChequesPredatados", "post-dated-cheques view, from the issued-cheques view"},
                                {"ID_Movimentonormal", "normal view (20,000 rows), from the post-dated-cheques view"}};
        std::vector<double> tempos[3];
        QString legendas[3];
        int linhas[3] = {};
        for (int rodada = 0; rodada < 3; ++rodada)
            for (int i = 0; i < 3; ++i) {
                QElapsedTimer c;
                c.start();
                ClicaOuFalha(menu, passos[i].id);
                QApplication::processEvents();
                tempos[i].push_back(Ms(c));
                legendas[i] = t->SaldoCheques()->text();
                linhas[i] = lista.rowCount();
            }
        SemMensagem(antes, QStringLiteral("the views"));
        for (int i = 0; i < 3; ++i)
            Mostra({.nome = QStringLiteral("%1 (median of 3)").arg(QLatin1String(passos[i].nome)),
                    .valor = Mediana(tempos[i]),
                    .alvo = 300});
        std::printf("  issued: %d rows, %s; post-dated: %d rows, %s; normal: %d rows\n", linhas[0],
                    qPrintable(legendas[0]), linhas[1], qPrintable(legendas[1]), linhas[2]);
        if (linhas[0] == 0 || linhas[1] == 0 || linhas[2] != linhasNormal)
            Falha(QStringLiteral("the views listed %1, %2 and %3 rows").arg(linhas[0]).arg(linhas[1]).arg(linhas[2]));
    }

    // Ctrl+End in the list on the normal view's first rows: the last row, with the rest read. Each round
    // from the normal view opened again on its first rows.
    {
        std::vector<double> tempos;
        for (int rodada = 0; rodada < 3; ++rodada) {
            ClicaOuFalha(menu, "ID_ChequesEmitidos");
            ClicaOuFalha(menu, "ID_Movimentonormal");
            QApplication::processEvents();
            // Back from a cheque view the list has no current row: the user clicks the first.
            ClicaLinha(lista, 0);
            QApplication::processEvents();
            QElapsedTimer c;
            c.start();
            QTest::keyClick(&lista, Qt::Key_End, Qt::ControlModifier);
            QApplication::processEvents();
            tempos.push_back(Ms(c));
            if (lista.rowCount() != totalNormal || lista.ListIndex() != totalNormal - 1)
                Falha(QStringLiteral("Ctrl+End left the list with %1 rows on row %2")
                          .arg(lista.rowCount())
                          .arg(lista.ListIndex()));
        }
        SemMensagem(antes, QStringLiteral("Ctrl+End in the list"));
        Mostra({.nome = "Ctrl+End in the list: move to the last row of the normal view from its first rows, the rest "
                        "read (median of 3)",
                .valor = Mediana(tempos),
                .alvo = 300});
    }

    // The nine sorts of the normal view, three rounds through the menu: each sort from the one
    // before it (the first reads the rest of the view).
    {
        const char* const ids[] = {"ID_TipodeOperacao", "ID_Numero",      "ID_DatadeEmissao",
                                   "ID_Favorecido",     "ID_BomparaData", "ID_ValorLancto.",
                                   "ID_Historico",      "ID_Conciliacao", "ID_Normal"};
        std::vector<double> tempos[9];
        for (int rodada = 0; rodada < 3; ++rodada)
            for (int i = 0; i < 9; ++i) {
                QElapsedTimer c;
                c.start();
                ClicaOuFalha(menu, ids[i]);
                QApplication::processEvents();
                tempos[i].push_back(Ms(c));
                if (lista.rowCount() != totalNormal || t->Linhas.size() != totalNormal)
                    Falha(QStringLiteral("the sort %1 lost rows").arg(QLatin1String(ids[i])));
            }
        double pior = 0;
        for (int i = 0; i < 9; ++i) {
            const double ms = Mediana(tempos[i]);
            std::printf("    %s: %.1f ms\n", ids[i], ms);
            pior = std::max(pior, ms);
        }
        Mostra({.nome = "register re-sorted through the menu, 20,000 rows, slowest of the nine orders (median of 3 "
                        "each)",
                .valor = pior,
                .alvo = 300});
    }

    // Ten cheques typed in the register and saved, each deleted there right after, which leaves the
    // balances as they were.
    {
        const QStringList setores = banco::SetoresDaFamilia(banco, banco::Familia::Despesas);
        const QStringList categorias = setores.isEmpty()
                                           ? QStringList()
                                           : banco::CategoriasDoSetor(banco, banco::Familia::Despesas, setores.first());
        if (categorias.isEmpty()) Falha(QStringLiteral("no expense category to save a cheque under"));
        const banco::SaldosConta saldos = banco::LeSaldos(banco, conta);
        std::vector<double> novos, gravados, excluidos;
        for (int i = 0; i < 10; ++i) {
            const qsizetype mostradas = mensagens.mostradas.size();
            const int linhas = lista.rowCount();
            QElapsedTimer c;
            c.start();
            ClicaOuFalha(menu, "ID_Novo");
            QApplication::processEvents();
            novos.push_back(Ms(c));
            t->TextoC(1)->DefineTexto(comum::Hoje().toString(QStringLiteral("dd-MM-yyyy")));
            t->TextoC(2)->DefineTexto(QStringLiteral("Cimento Nacional Ltda"));
            t->TextoC(4)->DefineTexto(setores.first());
            t->TextoC(5)->DefineTexto(categorias.first());
            t->TextoC(6)->DefineTexto(QStringLiteral("Pagamento a fornecedor"));
            t->VrCheque()->DefineValor(comum::Moeda::deDouble(1234.56 + i));
            c.restart();
            ClicaOuFalha(menu, "ID_Gravar");
            QApplication::processEvents();
            gravados.push_back(Ms(c));
            SemMensagem(mostradas, QStringLiteral("the cheque's save"));
            const qint64 codigo = t->CodigoAtual;
            if (comum::programa().Editando() || lista.rowCount() != linhas + 1 || codigo == 0)
                Falha(QStringLiteral("the typed cheque was not saved"));

            // The cheque just saved is the row shown; the question answered Yes.
            mensagens.respostas.enqueue(comum::vb::Yes);
            c.restart();
            ClicaOuFalha(menu, "ID_Excluir");
            QApplication::processEvents();
            excluidos.push_back(Ms(c));
            const bool ficou = std::any_of(t->Linhas.cbegin(), t->Linhas.cend(),
                                           [codigo](const banco::LinhaBanco& l) { return l.Codigo == codigo; });
            if (ficou || lista.rowCount() != linhas || mensagens.mostradas.size() != mostradas + 1)
                Falha(QStringLiteral("the saved cheque was not deleted: %1").arg(mensagens.mostradas.last().texto));
        }
        const banco::SaldosConta depois = banco::LeSaldos(banco, conta);
        if (depois.SaldoAtual != saldos.SaldoAtual || depois.SaldoBanco != saldos.SaldoBanco)
            Falha(QStringLiteral("the balances did not come back after the saved cheques were deleted"));
        Mostra({.nome = "new cheque started in the register: \"Novo\" (median of 10)", .valor = Mediana(novos)});
        Mostra({.nome = "new cheque saved from the register with its balances, row and captions (median of 10)",
                .valor = Mediana(gravados),
                .alvo = 100});
        Mostra({.nome = "cheque deleted from the register, question answered (median of 10)",
                .valor = Mediana(excluidos)});
    }

    // 200 open cheques reconciled in the register: the tool down and the date dialog answered, the
    // 200 rows clicked, the tool up. Then the same 200 clicked again and undone, which leaves their
    // marks as generated.
    {
        const qsizetype mostradas = mensagens.mostradas.size();
        QList<int> abertos;
        for (int i = 0; i < t->Linhas.size() && abertos.size() < 200; ++i)
            if (t->Linhas.at(i).Tipo == banco::Operacao::Cheque && !t->Linhas.at(i).Conciliado) abertos << i;
        if (abertos.size() < 200) Falha(QStringLiteral("only %1 open cheques to reconcile").arg(abertos.size()));
        const comum::Moeda saldoBanco = banco::LeSaldos(banco, conta).SaldoBanco;
        const QString data = comum::Hoje().toString(QStringLiteral("dd-MM-yyyy"));
        // A debit made current first: starting keeps the current row selected only when it is a cheque.
        int debito = -1;
        for (int i = 0; i < t->Linhas.size() && debito < 0; ++i)
            if (t->Linhas.at(i).Tipo == banco::Operacao::Debito) debito = i;
        if (debito < 0) Falha(QStringLiteral("no debit in the register"));
        std::vector<double> conciliar, desfazer;
        for (int i = 0; i < 3; ++i)
            for (bool mostrado : {false, true}) {
                ClicaLinha(lista, debito);
                comum::teste::QuandoModal([data](QWidget* w) {
                    if (auto* d = qobject_cast<banco::Conciliacao*>(w)) {
                        d->Texto()->DefineTexto(data);
                        d->Botao(0)->click();
                    }
                });
                QElapsedTimer c;
                c.start();
                ClicaOuFalha(menu, "ID_Conciliar");
                if (!t->ModoSelecao) Falha(QStringLiteral("reconciliation mode did not start"));
                for (int linha : abertos)
                    ClicaLinha(lista, linha);
                const QString contagem = t->SaldoCheques()->text();
                ClicaOuFalha(menu, "ID_Conciliar");
                QApplication::processEvents();
                (mostrado ? desfazer : conciliar).push_back(Ms(c));
                if (contagem != QStringLiteral("200 lanctos. selecionados"))
                    Falha(QStringLiteral("the selection says \"%1\"").arg(contagem));
                for (int linha : abertos)
                    if (t->Linhas.at(linha).Conciliado == mostrado)
                        Falha(QStringLiteral("row %1 was not toggled").arg(linha));
            }
        if (mensagens.mostradas.size() != mostradas)
            Falha(QStringLiteral("the reconciliation said: %1").arg(mensagens.mostradas.last().texto));
        if (banco::LeSaldos(banco, conta).SaldoBanco != saldoBanco)
            Falha(QStringLiteral("SaldoBanco did not come back after the reconciliation was undone"));
        Mostra({.nome = "200 open cheques reconciled in the register: date dialog, 200 rows clicked, saved (median "
                        "of 3)",
                .valor = Mediana(conciliar),
                .alvo = 1000});
        Mostra({.nome = "the same 200 cheques undone in the register (median of 3)", .valor = Mediana(desfazer)});
    }
    t->close();
    t.reset();
    controle->close();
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
                        "5)",
                .valor = Mede(5, [&] { CarregaContas(banco); })});

        // The register of the busiest account on the normal view, then the two cheque views.
        banco::Listagem gerais;
        Mostra({.nome = "register of an account with 20,000 movements, normal view rows and text, database side "
                        "(median of 5)",
                .valor = Mede(5, [&] { gerais = AbreRegistro(banco, conta); })});
        std::printf("  rows: %d\n", int(gerais.Linhas.size()));
        if (gerais.Linhas.size() < 10000)
            Falha(QStringLiteral("the normal view lists %1 rows").arg(gerais.Linhas.size()));
        for (const auto& [nome, visao] :
             {std::pair{"issued", banco::Visao::Emitidos}, std::pair{"post-dated", banco::Visao::Predatados}}) {
            banco::Listagem l;
            Mostra({.nome = QStringLiteral("%1-cheques view, database side (median of 5)").arg(QLatin1String(nome)),
                    .valor = Mede(5, [&] { l = banco::Listando(banco, conta, visao); })});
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
            Mostra({.nome = "register re-sorted, 20,000 rows, slowest of the nine orders, database side (median "
                            "of 3 each)",
                    .valor = pior});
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
                if (r.Faltando != banco::CampoMovimento::Nenhum || r.Conferencia != comum::Conferencia::Igual || !linha)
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
                // Read as Alterar reads it: the save checks the movement against it.
                m.Impressao = banco::LeMovimento(banco, m.Codigo)->Impressao;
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
                            "(median of 10)",
                    .valor = Mediana(novos)});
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
            Mostra({.nome = "200 selected open cheques reconciled with the projection, database side (median of 3)",
                    .valor = Mediana(conciliar)});
            Mostra({.nome = "the same 200 cheques undone, database side (median of 3)", .valor = Mediana(desfazer)});
        }

        MedeJanelas(banco, conta, int(gerais.Linhas.size()));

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
