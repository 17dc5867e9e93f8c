// The cash book on a busy factory's database (300,000 entries over three years, about 275 a day):
// the day's sums and position, the day steps, an entry saved and its day drawn again, the
// three-criterion search with the first found day, the period report of one month and the monthly
// archive of the first year; then the window: its load on the last day, day and month steps, a save
// and the search through its dialog. The database side of what the window does is shown for
// information, to tell where the window's time goes; the window's figures carry the targets.
//   bench_livro [database file]   (a copy of the kept generated database when not given)
#include "cashbook/core/ArquivoLivro.h"
#include "cashbook/core/LivroCaixa.h"
#include "cashbook/core/NavegacaoLivro.h"
#include "cashbook/core/ProcuraLivro.h"
#include "cashbook/reports/RelCaixa.h"
#include "cashbook/ui/Livro.h"
#include "cashbook/ui/ProcLivro.h"
#include "core/BancoDados.h"
#include "core/Procura.h"
#include "core/Programa.h"
#include "core/VB.h"
#include "gerador/Gerador.h"
#include "gerador/Medida.h"
#include "gerador/Previa.h"
#include "schema/Esquema.h"
#include "testing/Modais.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoNumero.h"
#include "ui/ListaLinhas.h"
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <tuple>
#include <vector>

using bench::Mede;
using bench::Mediana;
using bench::Mostra;
using bench::Ms;
using caixa::Visao;

namespace {

// What the window asks of the database to draw one day: its rows, its balances (the end-of-day
// one among them) and its position among the days.
void DesenhaDia(comum::BancoDados& banco, Visao visao, comum::Moeda saldoInicial, const QDate& dia, qint64 codigo) {
    caixa::PreenchendoDia(banco, visao, dia, codigo);
    caixa::Saldos(banco, visao, saldoInicial, dia);
    caixa::DiasDistintos(banco, visao, dia);
}

// The median of `vezes` steps there and back from `dia`, each step with its day drawn.
double MedePassos(comum::BancoDados& banco, Visao visao, comum::Moeda saldo, QDate dia, int ida, int volta, int vezes,
                  bool& andou) {
    std::vector<double> tempos;
    QDate exibido = dia;
    andou = false;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer t;
        t.start();
        const QDate novo = caixa::PassoDia(banco, visao, i % 2 == 0 ? ida : volta, dia, exibido);
        if (novo.isValid()) DesenhaDia(banco, visao, saldo, novo, 0);
        tempos.push_back(Ms(t));
        if (novo.isValid() && novo != dia) andou = true;
        if (novo.isValid()) dia = exibido = novo;
    }
    return Mediana(tempos);
}

caixa::Lancamento Novo(const QDate& dia, qint64 categoria) {
    caixa::Lancamento l;
    l.Categoria = categoria;
    l.Historico = QStringLiteral("Conferência do caixa");
    l.Entrada = true;
    l.Valor = comum::Moeda::deDouble(123.45);
    l.Data = dia;
    return l;
}

// Ten receipts typed into the window on the last day and saved, each with its day drawn again
// (the list, the balances, the day counter); deleted afterwards.
void SalvaNaJanela(comum::BancoDados& banco, caixa::Livro& janela, const QDate& ultimo) {
    QString grupo, conta;
    {
        QSqlQuery q = banco.consulta("SELECT c1.Nome, c2.Nome FROM NivelCategoria2 AS c2 "
                                     "JOIN NivelCategoria1 AS c1 ON c1.Codigo = c2.CodigoCategoria1 "
                                     "WHERE c1.CodigoCategoria0 = 1 ORDER BY c2.Codigo LIMIT 1");
        if (q.next()) {
            grupo = q.value(0).toString();
            conta = q.value(1).toString();
        }
    }
    const caixa::Dias dias = caixa::DiasDistintos(banco, Visao::Todos, ultimo);
    janela.DiaAtual = ultimo;
    janela.TotalDias = dias.Total;
    janela.PosicaoDia = dias.Posicao;
    janela.NumerandoDiario();
    const int antes = int(janela.DiaLista.Linhas.size());
    std::vector<double> tempos;
    std::vector<qint64> gravados;
    for (int i = 0; i < 10; ++i) {
        janela.Inserindo();
        janela.TipoOperacao(0)->setChecked(true);
        janela.TextoC(0)->DefineTexto(ultimo.toString(QStringLiteral("dd-MM-yyyy")));
        janela.TextoC(1)->DefineTexto(grupo);
        Q_EMIT janela.TextoC(1)->escolheu(0);
        janela.TextoC(2)->DefineTexto(conta);
        Q_EMIT janela.TextoC(2)->escolheu(0);
        janela.TextoC(3)->DefineTexto(QStringLiteral("Conferência do caixa %1").arg(i + 1));
        janela.Valor()->DefineValor(123.45);
        const qint64 codigoAntes = janela.CodigoAtual;
        QElapsedTimer t;
        t.start();
        janela.Gravando(0);
        tempos.push_back(Ms(t));
        if (janela.CodigoAtual == codigoAntes || comum::programa().Editando()) break;
        gravados.push_back(janela.CodigoAtual);
    }
    const int depois = int(janela.DiaLista.Linhas.size());
    if (comum::programa().Editando()) janela.Gravando(1);
    for (qint64 c : gravados)
        caixa::ExcluindoLancamento(banco, c);
    if (gravados.size() != 10 || depois != antes + 10)
        throw comum::ErroBanco(3000,
                               QStringLiteral("the window saved %1 of 10 entries, its day rows went from %2 to %3")
                                   .arg(gravados.size())
                                   .arg(antes)
                                   .arg(depois));
    Mostra({.nome = "window, new entry saved and the day drawn again (median of 10)",
            .valor = Mediana(tempos),
            .alvo = 150});
}

// The search through the window's dialog: three criteria typed, OK, the found message answered,
// the first day holding a marked entry shown; the filter row left afterwards.
void ProcuraNaJanela(caixa::Livro& janela) {
    using comum::Operador;
    struct Linha {
        const char* campo;
        Operador operador;
        const char* valor;
    };
    const Linha linhas[] = {{"Data", Operador::MaiorQue, "01-06-2009"},
                            {"Categoria", Operador::Contenha, "Despesas"},
                            {"Histórico", Operador::Contenha, "fornecedor"}};
    std::vector<double> tempos;
    QDate primeiro;
    for (int i = 0; i < 3; ++i) {
        comum::teste::QuandoModal([&linhas](QWidget* w) {
            auto* d = qobject_cast<caixa::ProcLivro*>(w);
            if (!d) return;
            for (int k = 0; k < 3; ++k) {
                if (k > 0 && d->LinhasVisiveis() <= k) d->BotaoMais(0)->click();
                d->Campo(k)->setCurrentIndex(d->Campo(k)->findText(QString::fromUtf8(linhas[k].campo)));
                d->Criterio(k)->setCurrentIndex(d->Criterio(k)->findText(comum::TextoOperador(linhas[k].operador)));
                d->Conteudo(k)->setText(QString::fromUtf8(linhas[k].valor));
            }
            d->BotaoProcura(2)->click();
        });
        QElapsedTimer t;
        t.start();
        janela.ResultadoFiltro();
        tempos.push_back(Ms(t));
        primeiro = janela.DiaAtual;
        if (i == 0)
            std::printf("  window search: %d found, first day %s\n", janela.TotalFiltro,
                        qPrintable(primeiro.toString(Qt::ISODate)));
        janela.SaiDoFiltro();
        janela.DiaAtual = caixa::UltimoDia(janela.banco(), janela.VisaoAtual());
        janela.PreenchendoDia();
    }
    comum::PreparaProcura(janela.banco(), caixa::DefinicaoProcuraLivro(QStringLiteral("ID_Todos"))); // marks cleared
    if (janela.TotalFiltro <= 0 || !primeiro.isValid())
        throw comum::ErroBanco(3000, QStringLiteral("the window's search found nothing"));
    Mostra({.nome = "window, three-criterion search with the first found day shown (median of 3)",
            .valor = Mediana(tempos),
            .alvo = 1000});
}

} // namespace

int main(int argc, char** argv) {
    bench::AmbienteBench ambiente(argc, argv); // every question answered by its default button
    try {
        ambiente.abre(QStringLiteral("Ordalim"));
        comum::BancoDados& banco = *comum::programa().banco;
        const bool comIndice =
            banco.valor("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = 'ix_Ordalim_Data'")
                .toInt() > 0;
        std::printf("  cash book: %d entries over %d days (%s to %s), index on Data: %s\n",
                    banco.valor("SELECT COUNT(*) FROM Ordalim").toInt(),
                    banco.valor("SELECT COUNT(DISTINCT Data) FROM Ordalim").toInt(),
                    qPrintable(banco.valor("SELECT MIN(Data) FROM Ordalim").toString()),
                    qPrintable(banco.valor("SELECT MAX(Data) FROM Ordalim").toString()), comIndice ? "yes" : "no");

        // The archive works on a copy taken before anything here writes.
        QTemporaryDir pastaArquivo;
        const QString copia = pastaArquivo.filePath(QStringLiteral("Empresa.mdb"));
        if (!QFile::copy(ambiente.arquivo(), copia))
            throw comum::ErroBanco(3043, QStringLiteral("could not copy %1").arg(ambiente.arquivo()));

        const comum::Moeda saldo = caixa::LeSaldoInicial(banco);
        const QDate ultimo = caixa::UltimoDia(banco, Visao::Todos);
        if (!ultimo.isValid()) throw comum::ErroBanco(3000, QStringLiteral("the cash book is empty"));

        // The database side of a day drawn, on the last day and in the receipts view.
        for (const auto& [nome, visao] :
             {std::tuple{"all entries", Visao::Todos}, std::tuple{"receipts only", Visao::Entradas}}) {
            const QDate dia = caixa::UltimoDia(banco, visao);
            caixa::Dias dias;
            Mostra({.nome = QStringLiteral("distinct days and the last day's position, %1 (median of 5)").arg(nome),
                    .valor = Mede(5, [&] { dias = caixa::DiasDistintos(banco, visao, dia); })});
            std::printf("  day %d of %d\n", dias.Posicao, dias.Total);
            caixa::DiaListado lista;
            Mostra({.nome = QStringLiteral("the last day's rows, %1 (median of 5)").arg(nome),
                    .valor = Mede(5, [&] { lista = caixa::PreenchendoDia(banco, visao, dia, 0); })});
            std::printf("  rows: %d\n", int(lista.Linhas.size()));
            Mostra({.nome = QStringLiteral("the last day's opening and closing balances, %1 (median of 5)").arg(nome),
                    .valor = Mede(5, [&] { caixa::Saldos(banco, visao, saldo, dia); })});
        }

        // Day and month steps from the middle of the book, each with its day drawn.
        {
            const QDate meio = caixa::PrimeiroDia(banco, Visao::Todos)
                                   .addDays(caixa::PrimeiroDia(banco, Visao::Todos).daysTo(ultimo) / 2);
            for (const auto& [nome, ida, volta] : {std::tuple{"day step", 4, 1}, std::tuple{"month step", 3, 2}}) {
                bool andou = false;
                const double ms = MedePassos(banco, Visao::Todos, saldo, meio, ida, volta, 40, andou);
                if (!andou) throw comum::ErroBanco(3000, QStringLiteral("the %1 does not move").arg(nome));
                Mostra({.nome = QStringLiteral("%1 with the day drawn, database side (median of 40)").arg(nome),
                        .valor = ms});
            }
        }

        // An entry saved on the last day and the day drawn again; altered; each deleted at the end.
        {
            const qint64 categoria = banco.valor("SELECT MIN(Codigo) FROM NivelCategoria2").toLongLong();
            std::vector<qint64> gravados;
            std::vector<double> novos, alterados;
            for (int i = 0; i < 10; ++i) {
                caixa::Lancamento l = Novo(ultimo, categoria);
                QElapsedTimer t;
                t.start();
                l.Codigo = caixa::GravandoLancamento(banco, l);
                DesenhaDia(banco, Visao::Todos, saldo, ultimo, l.Codigo);
                novos.push_back(Ms(t));
                gravados.push_back(l.Codigo);
                l.Historico += QStringLiteral(" (revisto)");
                // Read as Alterar reads it: the save checks the entry against it.
                l.Impressao = caixa::LeLancamento(banco, l.Codigo)->Impressao;
                t.restart();
                if (caixa::GravandoLancamento(banco, l, false) != l.Codigo)
                    throw comum::ErroBanco(3000, QStringLiteral("the alter was refused"));
                DesenhaDia(banco, Visao::Todos, saldo, ultimo, l.Codigo);
                alterados.push_back(Ms(t));
            }
            // the save alone, to tell the commit from the drawing
            {
                std::vector<qint64> soGravados;
                std::printf("  the save alone: %.1f ms (median of 10)\n", Mede(10, [&] {
                                soGravados.push_back(caixa::GravandoLancamento(banco, Novo(ultimo, categoria)));
                            }));
                std::printf("  the day's balances alone: %.1f ms (median of 10)\n",
                            Mede(10, [&] { caixa::Saldos(banco, Visao::Todos, saldo, ultimo); }));
                for (qint64 c : soGravados)
                    caixa::ExcluindoLancamento(banco, c);
            }
            Mostra({.nome = "new entry saved and its day drawn again, database side (median of 10)",
                    .valor = Mediana(novos)});
            Mostra({.nome = "entry altered and its day drawn again, database side (median of 10)",
                    .valor = Mediana(alterados)});
            for (qint64 c : gravados)
                caixa::ExcluindoLancamento(banco, c);
        }

        // The search: three criteria (a date, a group's name, a word of the history), the marks
        // cleared first as the dialog does, then the first marked day found and drawn.
        {
            using comum::Operador;
            const comum::DefinicaoProcura def = caixa::DefinicaoProcuraLivro(QStringLiteral("ID_Todos"));
            const QList<comum::CriterioProcura> linhas{
                {caixa::CampoData, Operador::MaiorQue, QStringLiteral("01-06-2009"), false},
                {caixa::CampoCategoria, Operador::Contenha, QStringLiteral("Despesas"), false},
                {caixa::CampoHistorico, Operador::Contenha, QStringLiteral("fornecedor"), false},
            };
            int achados = 0;
            QDate primeiro;
            Mostra({.nome = "three-criterion search with the first found day drawn, database side (median of 3)",
                    .valor = Mede(3, [&] {
                        comum::PreparaProcura(banco, def);
                        achados = comum::MontandoFiltro(banco, def, linhas);
                        primeiro = caixa::PassoMarcado(banco, Visao::Todos, 0, ultimo);
                        if (primeiro.isValid()) DesenhaDia(banco, Visao::Todos, saldo, primeiro, 0);
                    })});
            std::printf("  entries found: %d, first day: %s\n", achados,
                        primeiro.isValid() ? qPrintable(primeiro.toString(Qt::ISODate)) : "none");
            for (const comum::CriterioProcura& c : linhas) {
                comum::PreparaProcura(banco, def);
                QElapsedTimer t;
                t.start();
                const int n = comum::MontandoFiltro(banco, def, {c});
                std::printf("    %s \"%s\" alone: %.1f ms, %d found\n", qPrintable(def.campos.at(c.campo).legenda),
                            qPrintable(c.valor), Ms(t), n);
            }
            comum::PreparaProcura(banco, def); // the marks cleared again
        }

        // The period report of the last whole month, the whole document laid out.
        {
            const QDate inicio(ultimo.year(), ultimo.month(), 1);
            const QDate mes = inicio.addMonths(-1);
            int paginas = 0;
            Mostra({.nome = "period report of one month, whole document (median of 3)",
                    .valor = Mede(3,
                                  [&] {
                                      caixa::RelCaixa r(banco, QString(), Visao::Todos, saldo, mes,
                                                        mes.addMonths(1).addDays(-1));
                                      paginas = r.gera().paginas();
                                      r.fecha();
                                  }),
                    .alvo = 3000});
            std::printf("  %s: %d entries, %d pages\n", qPrintable(mes.toString(QStringLiteral("MM/yyyy"))),
                        banco
                            .valor("SELECT COUNT(*) FROM Ordalim WHERE Data >= ? AND Data < ?",
                                   {comum::DataParaBanco(mes), comum::DataParaBanco(mes.addMonths(1))})
                            .toInt(),
                        paginas);
        }

        // The first year of entries moved into twelve month files, on the copy.
        {
            const QString pastaMorto = pastaArquivo.filePath(QStringLiteral("Arquivo Morto")) + QLatin1Char('/');
            QDir().mkpath(pastaMorto);
            esquema::CriaArquivoModelo(pastaMorto + QStringLiteral("Modelo.mdb"));
            auto copiaBanco = comum::BancoDados::abre(copia);
            const QDate primeiro = caixa::PrimeiroDia(*copiaBanco, Visao::Todos);
            const QDate corte = primeiro.addYears(1).addDays(-1);
            caixa::ResultadoArquivo r;
            QElapsedTimer t;
            t.start();
            r = caixa::GravarArqMorto(*copiaBanco, pastaMorto, corte);
            const double ms = Ms(t);
            if (r.Movidos == 0 || !r.Completo)
                throw comum::ErroBanco(3000, QStringLiteral("the archive moved %1 entries, stopped by %2 %3")
                                                 .arg(r.Movidos)
                                                 .arg(r.Erro)
                                                 .arg(r.Descricao));
            Mostra({.nome = "first year of entries archived into its month files", .valor = ms, .alvo = 10000});
            std::printf("  moved: %d entries into %d files\n", r.Movidos, int(r.Arquivos.size()));
        }

        // The window as the user meets it: loaded on the last day, day and month steps from the
        // middle of the book, an entry saved and its day drawn again, the search.
        {
            std::vector<double> cargas;
            std::unique_ptr<caixa::Livro> janela;
            for (int i = 0; i < 3; ++i) {
                janela.reset();
                QElapsedTimer t;
                t.start();
                janela = std::make_unique<caixa::Livro>();
                if (!janela->Carrega()) throw comum::ErroBanco(3000, QStringLiteral("the window did not load"));
                janela->Ativando();
                cargas.push_back(Ms(t));
            }
            if (!janela->Lista() || janela->DiaAtual != ultimo || janela->DiaLista.Linhas.isEmpty())
                throw comum::ErroBanco(3000, QStringLiteral("the window is not on the last day with its rows (day %1)")
                                                 .arg(janela->DiaAtual.toString(Qt::ISODate)));
            Mostra({.nome = "cash-book window loaded on its last day (median of 3)",
                    .valor = Mediana(cargas),
                    .alvo = 500});
            std::printf("  day %d of %d, %d rows\n", janela->PosicaoDia, janela->TotalDias,
                        int(janela->DiaLista.Linhas.size()));
            const QDate primeiro = caixa::PrimeiroDia(banco, Visao::Todos);
            const QDate meio = primeiro.addDays(primeiro.daysTo(ultimo) / 2);
            for (const auto& [nome, ida, volta] : {std::tuple{"window, next/previous day (median of 40)", 4, 1},
                                                   std::tuple{"window, next/previous month (median of 40)", 3, 2}}) {
                const caixa::Dias dias = caixa::DiasDistintos(banco, Visao::Todos, meio);
                janela->DiaAtual = meio;
                janela->TotalDias = dias.Total;
                janela->PosicaoDia = dias.Posicao;
                janela->NumerandoDiario();
                std::vector<double> passos;
                bool andou = false;
                for (int i = 0; i < 20; ++i)
                    for (int k : {ida, volta}) {
                        const QDate antes = janela->DiaAtual;
                        QElapsedTimer t;
                        t.start();
                        janela->Movimento_Click(k);
                        passos.push_back(Ms(t));
                        andou = andou || janela->DiaAtual != antes;
                    }
                if (!andou) throw comum::ErroBanco(3000, QStringLiteral("the window does not step"));
                Mostra({.nome = QString::fromLatin1(nome), .valor = Mediana(passos), .alvo = 100});
            }
            std::printf("  shown: day %d of %d\n", janela->PosicaoDia, janela->TotalDias);
            SalvaNaJanela(banco, *janela, ultimo);
            ProcuraNaJanela(*janela);
            janela.reset();
        }

        // The two reports over the whole history, as the menu commands make them: the period
        // report of every entry, and the filtered one with every entry marked by the search.
        {
            const QDate de(2000, 1, 1), ate(2026, 12, 31);
            const QString logo;
            bench::MostraPrevia(QStringLiteral("cash-book period report, whole history"),
                                bench::MedePrevia([&] {
                                    return std::make_unique<caixa::RelCaixa>(banco, logo, Visao::Todos, saldo, de, ate);
                                }),
                                300);
            const comum::DefinicaoProcura def = caixa::DefinicaoProcuraLivro(QStringLiteral("ID_Todos"));
            comum::PreparaProcura(banco, def);
            const int marcados = comum::MontandoFiltro(
                banco, def, {{caixa::CampoData, comum::Operador::MaiorQue, QStringLiteral("01-01-2000"), false}});
            std::printf("  entries marked: %d\n", marcados);
            bench::MostraPrevia(QStringLiteral("cash-book filtered report, every entry marked"),
                                bench::MedePrevia([&] { return std::make_unique<caixa::RelCaixaMarca>(banco, logo); }),
                                300);
            comum::PreparaProcura(banco, def);
            // The last tenth of the book by date marked: fewer than an eighth, read apart.
            const QDate desde = comum::DataDoBanco(
                banco.valor("SELECT Data FROM Ordalim WHERE Data IS NOT NULL ORDER BY Data LIMIT 1 OFFSET "
                            "(SELECT COUNT(*) * 9 / 10 FROM Ordalim)"));
            const int decimo = comum::MontandoFiltro(
                banco, def,
                {{caixa::CampoData, comum::Operador::MaiorQue, desde.toString(QStringLiteral("dd-MM-yyyy")), false}});
            std::printf("  entries marked: %d\n", decimo);
            bench::MostraPrevia(QStringLiteral("cash-book filtered report, the last tenth marked"),
                                bench::MedePrevia([&] { return std::make_unique<caixa::RelCaixaMarca>(banco, logo); }),
                                300);
            comum::PreparaProcura(banco, def);
            // The last fifth: more than an eighth, after a long stretch of the book without a mark.
            const QDate quinto = comum::DataDoBanco(
                banco.valor("SELECT Data FROM Ordalim WHERE Data IS NOT NULL ORDER BY Data LIMIT 1 OFFSET "
                            "(SELECT COUNT(*) * 4 / 5 FROM Ordalim)"));
            std::printf("  entries marked: %d\n",
                        comum::MontandoFiltro(banco, def,
                                              {{caixa::CampoData, comum::Operador::MaiorQue,
                                                quinto.toString(QStringLiteral("dd-MM-yyyy")), false}}));
            bench::MostraPrevia(QStringLiteral("cash-book filtered report, the last fifth marked"),
                                bench::MedePrevia([&] { return std::make_unique<caixa::RelCaixaMarca>(banco, logo); }),
                                300);
            comum::PreparaProcura(banco, def);
        }
    } catch (const comum::ErroBanco& e) {
        std::fprintf(stderr, "bench_livro: %s\n", e.what());
        return 1;
    }
    return 0;
}
