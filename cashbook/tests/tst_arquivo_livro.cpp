// The cash book's monthly archive: the month files (January and October names, a file appended
// to), a cut-off inside a month and before the first entry, the carried balance exact to the cent
// month after month, a later month that fails leaving the earlier ones moved and counted, the marks,
// the transfer under the crash harness and two PCs archiving at once; the cut-off dialog and the
// window repositioned after a transfer.
#include "cashbook/core/ArquivoLivro.h"
#include "cashbook/core/LivroCaixa.h"
#include "cashbook/ui/PeriodoLivro.h"
#include "core/ArquivoMorto.h"
#include "core/BancoDados.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include "testing/DoisEscritores.h"
#include "testing/Fixture.h"
#include "testing/Queda.h"
#include "tst_janela_livro.h"
#include "ui/CaixaEntrada.h"
#include "ui/ListaLinhas.h"
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QtTest>

using namespace caixa;
using comum::BancoDados;
using comum::Moeda;
using comum::teste::PastaDadosTeste;

namespace {

QString PastaMorto(const PastaDadosTeste& d) {
    return d.pasta() + QStringLiteral("Dados/Arquivo Morto/");
}

QString PastaMortoDe(BancoDados& b) {
    return QFileInfo(b.arquivo()).absolutePath() + QStringLiteral("/Arquivo Morto/");
}

void Lanca(BancoDados& b, const QString& data, bool entrada, double valor, const QString& historico) {
    b.executa("INSERT INTO Ordalim (Categoria, Historico, Divisao, Entrada, Valor, Data, Marca) "
              "VALUES (?, ?, 0, ?, ?, ?, 0)",
              {entrada ? 1 : 20, historico, entrada, valor, data});
}

// Histories of a table, in the order of their codes.
QStringList Historicos(BancoDados& b) {
    QStringList r;
    QSqlQuery q = b.consulta("SELECT Historico FROM Ordalim ORDER BY Codigo");
    while (q.next())
        r << q.value(0).toString();
    return r;
}

QStringList HistoricosDoArquivo(const QString& arquivo) {
    if (!QFileInfo::exists(arquivo)) return {QStringLiteral("(sem arquivo)")};
    auto b = BancoDados::abre(arquivo);
    return Historicos(*b);
}

Moeda SaldoCaixa(BancoDados& b) {
    return Moeda::deDouble(b.valor("SELECT SaldoCaixa FROM DadosEmpresa").toDouble());
}

QDate DataArquivoCaixa(BancoDados& b) {
    return comum::DataDoBanco(b.valor("SELECT DataArquivoCaixa FROM DadosEmpresa"));
}

int Desmarcados(BancoDados& b) {
    return b.valor("SELECT COUNT(*) FROM Ordalim WHERE Marca = 0 OR Marca IS NULL").toInt();
}

QStringList Arquivos(const PastaDadosTeste& d) {
    return QDir(PastaMorto(d)).entryList({"*morto.mdb"}, QDir::Files, QDir::Name);
}

// The fixture's histories in order of their codes.
const QStringList Marco = {"Venda balcão", "Café", "Cimento", "Juros", "Selos", "Envelopes", "Parcela pedido 77"};

} // namespace

class TstArquivoLivro : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The March fixture (opening 1.000,00) cut at each day: what moves, what stays and the carried
    // balance, which must equal the book's own balance at the end of the cut-off day.
    void corteNoMes_data() {
        QTest::addColumn<QDate>("corte");
        QTest::addColumn<int>("movidos");
        QTest::addColumn<qint64>("saldo"); // ten-thousandths
        QTest::newRow("antes do primeiro lançamento") << QDate(2009, 3, 1) << 0 << qint64(10000000);
        QTest::newRow("primeiro dia") << QDate(2009, 3, 2) << 2 << qint64(10996000);
        QTest::newRow("no meio do mês, 10,125 incluído") << QDate(2009, 3, 5) << 4 << qint64(-1248350);
        QTest::newRow("entre dois dias, 0,10 + 0,20") << QDate(2009, 3, 10) << 6 << qint64(-1251350);
        QTest::newRow("o livro inteiro") << QDate(2009, 3, 12) << 7 << qint64(-751350);
        QTest::newRow("depois do último") << QDate(2009, 12, 31) << 7 << qint64(-751350);
    }
    void corteNoMes() {
        QFETCH(QDate, corte);
        QFETCH(int, movidos);
        QFETCH(qint64, saldo);
        PastaDadosTeste d;
        auto b = d.abre();
        teste::LivroMarco(*b);
        const Moeda esperado = SaldoAnterior(*b, Visao::Todos, Moeda::deInteiro(1000), corte);
        QCOMPARE(esperado, Moeda::deDezMilesimos(saldo));

        const ResultadoArquivo r = GravarArqMorto(*b, PastaMorto(d), corte);
        QVERIFY2(r.Completo, qPrintable(r.Descricao));
        QCOMPARE(r.Movidos, movidos);
        QCOMPARE(r.SaldoCaixa, esperado);
        QCOMPARE(SaldoCaixa(*b), esperado);
        QCOMPARE(DataArquivoCaixa(*b), corte);
        QCOMPARE(Historicos(*b), Marco.mid(movidos));
        QCOMPARE(Desmarcados(*b), 0);
        if (movidos == 0) {
            // Nothing listed, nothing made.
            QCOMPARE(r.Arquivos, QStringList());
            QCOMPARE(Arquivos(d), QStringList());
        } else {
            QCOMPARE(r.Arquivos, QStringList{PastaMorto(d) + "200903morto.mdb"});
            QCOMPARE(HistoricosDoArquivo(r.Arquivos[0]), Marco.mid(0, movidos));
            // The moved rows whole: the posted sale's code, every decimal, the mark.
            auto a = BancoDados::abre(r.Arquivos[0]);
            QCOMPARE(a->valor("SELECT COUNT(*) FROM Ordalim WHERE Marca = -1").toInt(), movidos);
            if (movidos == 7) {
                QCOMPARE(a->valor("SELECT CodVendaCompra FROM Ordalim WHERE Codigo = 7").toInt(), 77);
                QCOMPARE(a->valor("SELECT Valor FROM Ordalim WHERE Codigo = 4").toDouble(), 10.125);
            }
        }
        QCOMPARE(LeSaldoInicial(*b), esperado);
    }

    // January and October, and a month file the maintenance program already filled: its rows
    // stay and ours are appended. Months go in ascending order, not in the order of the rows.
    void arquivosDoMes() {
        PastaDadosTeste d;
        auto b = d.abre();
        b->executa("UPDATE DadosEmpresa SET SaldoCaixa = 0");
        Lanca(*b, "2009-10-31", true, 7.5, "Outubro");
        Lanca(*b, "2009-01-02", false, 2.25, "Janeiro");
        Lanca(*b, "2010-01-05", true, 1, "Depois");
        const QString janeiro = PastaMorto(d) + "200901morto.mdb";
        QVERIFY(QFile::copy(d.arquivoModelo(), janeiro));
        {
            auto a = BancoDados::abre(janeiro);
            Lanca(*a, "2009-01-01", true, 3, "Já arquivado");
        }

        const ResultadoArquivo r = GravarArqMorto(*b, PastaMorto(d), QDate(2009, 12, 31));
        QVERIFY2(r.Completo, qPrintable(r.Descricao));
        QCOMPARE(r.Arquivos, (QStringList{janeiro, PastaMorto(d) + "200910morto.mdb"}));
        QCOMPARE(Arquivos(d), (QStringList{"200901morto.mdb", "200910morto.mdb"}));
        QCOMPARE(HistoricosDoArquivo(janeiro), (QStringList{"Já arquivado", "Janeiro"}));
        QCOMPARE(HistoricosDoArquivo(r.Arquivos[1]), QStringList{"Outubro"});
        QCOMPARE(Historicos(*b), QStringList{"Depois"});
        QCOMPARE(SaldoCaixa(*b), Moeda::deDezMilesimos(52500));
        // A later transfer appends again to the same files.
        Lanca(*b, "2009-10-01", false, 0.5, "Outubro de novo");
        QVERIFY(GravarArqMorto(*b, PastaMorto(d), QDate(2009, 12, 31)).Completo);
        QCOMPARE(HistoricosDoArquivo(r.Arquivos[1]), (QStringList{"Outubro", "Outubro de novo"}));
        QCOMPARE(SaldoCaixa(*b), Moeda::deDezMilesimos(47500));
    }

    // Thirty months of a 0,10 receipt each: the stored DOUBLE is exactly 3.0, not the drift that
    // adding 0.1 thirty times gives; and 10,125 minus a cent keeps its last place.
    void saldoExato() {
        PastaDadosTeste d;
        auto b = d.abre();
        b->executa("UPDATE DadosEmpresa SET SaldoCaixa = 0");
        QDate dia(2007, 1, 15);
        for (int i = 0; i < 30; ++i, dia = dia.addMonths(1))
            Lanca(*b, dia.toString(Qt::ISODate), true, 0.1, QStringLiteral("Mês %1").arg(i));
        const ResultadoArquivo r = GravarArqMorto(*b, PastaMorto(d), dia);
        QVERIFY2(r.Completo, qPrintable(r.Descricao));
        QCOMPARE(r.Arquivos.size(), 30);
        // Bit for bit: QCOMPARE on doubles would forgive the drift.
        QVERIFY(b->valor("SELECT SaldoCaixa FROM DadosEmpresa").toDouble() == 3.0);

        Lanca(*b, "2010-01-04", true, 10.125, "Juros");
        Lanca(*b, "2010-01-04", false, 0.01, "Tarifa");
        QVERIFY(GravarArqMorto(*b, PastaMorto(d), QDate(2010, 1, 4)).Completo);
        QCOMPARE(SaldoCaixa(*b), Moeda::deDezMilesimos(131150));
        QVERIFY(b->valor("SELECT SaldoCaixa FROM DadosEmpresa").toDouble() == 13.115);
    }

    // April's file cannot take the rows: March stays moved and counted, April and May stay in the
    // book, DataArquivoCaixa keeps the last cut-off that completed, every entry is marked.
    void falhaNumMesPosterior_data() {
        QTest::addColumn<int>("caso");
        QTest::addColumn<int>("erro");
        QTest::newRow("arquivo de abril não é banco") << 0 << 3049;
        QTest::newRow("arquivo de abril sem a tabela") << 1 << 3078;
        QTest::newRow("sem o modelo para abril") << 2 << 3024;
    }
    void falhaNumMesPosterior() {
        QFETCH(int, caso);
        QFETCH(int, erro);
        PastaDadosTeste d;
        auto b = d.abre();
        b->executa("UPDATE DadosEmpresa SET SaldoCaixa = 100, DataArquivoCaixa = '2009-02-28'");
        Lanca(*b, "2009-03-10", true, 0.1, "Março 1");
        Lanca(*b, "2009-03-20", false, 0.2, "Março 2");
        Lanca(*b, "2009-04-10", true, 50, "Abril");
        Lanca(*b, "2009-05-10", true, 60, "Maio");
        const QString abril = PastaMorto(d) + "200904morto.mdb";
        if (caso == 0) {
            QFile f(abril);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, 'z'));
        }
        if (caso == 1) {
            auto a = BancoDados::abre(abril, true);
            a->executa("CREATE TABLE Outra (X INTEGER)");
        }
        if (caso == 2) {
            QVERIFY(QFile::copy(d.arquivoModelo(), PastaMorto(d) + "200903morto.mdb"));
            QVERIFY(QFile::rename(d.arquivoModelo(), d.pasta() + "Modelo.guardado"));
        }

        const ResultadoArquivo r = GravarArqMorto(*b, PastaMorto(d), QDate(2009, 5, 31));
        QVERIFY(!r.Completo);
        QCOMPARE(r.Erro, erro);
        QVERIFY(!r.Descricao.isEmpty());
        QCOMPARE(r.Movidos, 2);
        QCOMPARE(r.Arquivos, QStringList{PastaMorto(d) + "200903morto.mdb"});
        QCOMPARE(HistoricosDoArquivo(r.Arquivos[0]), (QStringList{"Março 1", "Março 2"}));
        QCOMPARE(Historicos(*b), (QStringList{"Abril", "Maio"}));
        QCOMPARE(r.SaldoCaixa, Moeda::deDezMilesimos(999000));
        QCOMPARE(SaldoCaixa(*b), Moeda::deDezMilesimos(999000));
        QCOMPARE(DataArquivoCaixa(*b), QDate(2009, 2, 28));
        QCOMPARE(Desmarcados(*b), 0);
        QVERIFY(!QFileInfo::exists(PastaMorto(d) + "200905morto.mdb"));
        // Mended and run again, the rest moves and the balance is the whole book's.
        if (caso == 2) QVERIFY(QFile::rename(d.pasta() + "Modelo.guardado", d.arquivoModelo()));
        else QVERIFY(QFile::remove(abril));
        const ResultadoArquivo r2 = GravarArqMorto(*b, PastaMorto(d), QDate(2009, 5, 31));
        QVERIFY2(r2.Completo, qPrintable(r2.Descricao));
        QCOMPARE(Historicos(*b), QStringList());
        QCOMPARE(SaldoCaixa(*b), Moeda::deDezMilesimos(2099000));
        QCOMPARE(DataArquivoCaixa(*b), QDate(2009, 5, 31));
        QCOMPARE(HistoricosDoArquivo(abril), QStringList{"Abril"});
    }

    // Wherever the program dies, the book, the carried balance and the cut-off date are all
    // before or all after the month's move (the entries are marked already, so the marking
    // transaction changes nothing the comparison sees) ...
    void queda_livro() {
        comum::teste::CasoQueda caso;
        caso.prepara = [](PastaDadosTeste& d) {
            auto b = d.abre();
            teste::LivroMarco(*b);
            b->executa("UPDATE Ordalim SET Marca = -1");
        };
        caso.comando = [](PastaDadosTeste& d) {
            auto b = d.abre();
            const ResultadoArquivo r = GravarArqMorto(*b, PastaMorto(d), QDate(2009, 3, 5));
            if (!r.Completo) throw comum::ErroBanco(r.Erro, r.Descricao);
        };
        caso.tabelas = {"Ordalim", "DadosEmpresa"};
        const auto r = comum::teste::VerificaQueda(caso);
        QVERIFY2(r.ok, qPrintable(r.texto));
    }
    // ... and the month file that already holds rows has them before or after, never half.
    void queda_arquivoDoMes() {
        comum::teste::CasoQueda caso;
        caso.prepara = [](PastaDadosTeste& d) {
            auto b = d.abre();
            teste::LivroMarco(*b);
            b->executa("UPDATE Ordalim SET Marca = -1");
            GravarArqMorto(*b, PastaMorto(d), QDate(2009, 3, 2));
        };
        caso.comando = [](PastaDadosTeste& d) {
            auto b = d.abre();
            const ResultadoArquivo r = GravarArqMorto(*b, PastaMorto(d), QDate(2009, 3, 9));
            if (!r.Completo) throw comum::ErroBanco(r.Erro, r.Descricao);
        };
        caso.arquivo = "Dados/Arquivo Morto/200903morto.mdb";
        caso.tabelas = {"Ordalim"};
        const auto r = comum::teste::VerificaQueda(caso);
        QVERIFY2(r.ok, qPrintable(r.texto));
    }

    // Two PCs each adding entries and archiving up to the same cut-off, against each other: every
    // entry ends in the book or in one month file, once; the entries of a transfer that reported
    // success are gone from the book; SaldoCaixa is the opening plus exactly what was archived.
    void doisArquivando() {
        comum::teste::DoisEscritores escritores([](BancoDados& b, const comum::teste::Execucao& e) {
            const QDate dia(2009, 1 + e.vez % 3, 10 + e.escritor);
            Lancamento l;
            l.Categoria = 1;
            l.Data = dia;
            l.Historico = e.etiqueta + "r";
            l.Valor = Moeda::deDezMilesimos(1000); // 0,10
            GravandoLancamento(b, l);
            l.Entrada = false;
            l.Historico = e.etiqueta + "p";
            l.Valor = Moeda::deDezMilesimos(2000); // 0,20
            GravandoLancamento(b, l);
            const ResultadoArquivo r = GravarArqMorto(b, PastaMortoDe(b), QDate(2009, 3, 31));
            if (!r.Completo) throw comum::ErroBanco(r.Erro, r.Descricao);
        });
        PastaDadosTeste d;
        {
            auto b = d.abre();
            teste::LivroMarco(*b);
        }
        const QString falha = escritores.roda(d.arquivoBanco(), [&d](BancoDados& b, const auto& execucoes) {
            QMap<QString, int> vistos;
            QSet<QString> noLivro;
            for (const QString& h : Historicos(b)) {
                ++vistos[h];
                noLivro.insert(h);
            }
            Moeda arquivado;
            for (const QString& nome : Arquivos(d)) {
                auto a = BancoDados::abre(PastaMorto(d) + nome);
                QSqlQuery q = a->consulta("SELECT Historico, Entrada, Valor FROM Ordalim");
                while (q.next()) {
                    ++vistos[q.value(0).toString()];
                    const Moeda v = Moeda::deDouble(q.value(2).toDouble());
                    arquivado += q.value(1).toInt() != 0 ? v : -v;
                }
            }
            for (auto it = vistos.cbegin(); it != vistos.cend(); ++it)
                if (it.value() != 1) return QStringLiteral("'%1' está %2 vezes").arg(it.key()).arg(it.value());
            for (const QString& h : Marco)
                if (!vistos.contains(h)) return QStringLiteral("'%1' sumiu").arg(h);
            int ok = 0;
            for (const auto& e : execucoes) {
                if (!e.ok) continue;
                ++ok;
                for (const QString& s : {QStringLiteral("r"), QStringLiteral("p")}) {
                    if (!vistos.contains(e.etiqueta + s)) return QStringLiteral("'%1' sumiu").arg(e.etiqueta + s);
                    if (noLivro.contains(e.etiqueta + s))
                        return QStringLiteral("'%1' ficou no livro depois do arquivamento").arg(e.etiqueta + s);
                }
            }
            if (ok == 0) return QStringLiteral("nenhum arquivamento terminou");
            const Moeda saldo = SaldoCaixa(b);
            if (saldo != Moeda::deInteiro(1000) + arquivado)
                return QStringLiteral("SaldoCaixa %1, arquivado %2")
                    .arg(saldo.paraDouble())
                    .arg(arquivado.paraDouble());
            return QString();
        });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    // The cut-off dialog: the latest entry's date offered; another date taken; a date that is
    // not one refused with the dialog left open; "Cancelar" gives nothing.
    void dialogo_data() {
        QTest::addColumn<QString>("digitado"); // empty: the default left as it is
        QTest::addColumn<bool>("cancela");
        QTest::addColumn<bool>("confirmado");
        QTest::addColumn<QDate>("corte");
        QTest::newRow("padrão: o último lançamento") << QString() << false << true << QDate(2009, 3, 12);
        QTest::newRow("outra data") << "05-03-2009" << false << true << QDate(2009, 3, 5);
        QTest::newRow("data inexistente") << "31-02-2009" << true << false << QDate();
        QTest::newRow("texto") << "ontem" << true << false << QDate();
        QTest::newRow("vazia") << " " << true << false << QDate();
        QTest::newRow("cancelar") << QString() << true << false << QDate();
    }
    void dialogo() {
        QFETCH(QString, digitado);
        QFETCH(bool, cancela);
        QFETCH(bool, confirmado);
        QFETCH(QDate, corte);
        comum::teste::InstalaFalsos falsos;
        PastaDadosTeste d;
        auto b = d.abre();
        teste::LivroMarco(*b);
        const bool invalida = !digitado.isEmpty() && !comum::CDate(digitado.trimmed()).isValid();
        QStringList vistos;
        bool ficouAberto = false;
        comum::teste::QuandoModal([&](QWidget* w) {
            auto* p = qobject_cast<PeriodoLivro*>(w);
            QVERIFY(p);
            vistos << p->windowTitle() << p->Flamula()->title() << p->DataL()->Texto() << p->Botao(0)->text()
                   << p->Botao(1)->text();
            QCOMPARE(p->size(), QSize(4260 / 15, (3855 - 405) / 15));
            p->grab().save(QStringLiteral("/tmp/A-periodo-livro.png"));
            if (!digitado.isEmpty()) p->DataL()->DefineTexto(digitado);
            if (invalida) {
                p->Botao(0)->click();
                ficouAberto = p->isVisible();
            }
            p->Botao(cancela ? 1 : 0)->click();
        });
        QDate dado;
        QCOMPARE(PeriodoLivro::Pergunta(*b, nullptr, dado), confirmado);
        QCOMPARE(dado, corte);
        QCOMPARE(vistos, (QStringList{"Data Limite de Arquivamento", "Arquivar até o dia (inclusive) :", "12-03-2009",
                                      "OK", "Cancelar"}));
        if (invalida) {
            QVERIFY(ficouAberto);
            // A text that is no date gets the common date message; an empty box asks for the date.
            if (digitado.trimmed().isEmpty()) {
                QCOMPARE(falsos.mensagens.textos(), QStringList{"A data limite não é correta"});
                QCOMPARE(falsos.mensagens.ultima().titulo, "Data Incorreta");
            } else {
                QCOMPARE(falsos.mensagens.textos(),
                         QStringList{"\"" + digitado + "\" não é uma data válida. Digite a data no formato dd-mm-aaaa."});
                QCOMPARE(falsos.mensagens.ultima().titulo, "Data inválida");
            }
        } else {
            QCOMPARE(falsos.mensagens.textos(), QStringList());
        }
        // The dialog only asks: nothing is written.
        QCOMPARE(Historicos(*b), Marco);
        QCOMPARE(SaldoCaixa(*b), Moeda::deInteiro(1000));
    }

    void dialogo_livroVazio() {
        comum::teste::InstalaFalsos falsos;
        PastaDadosTeste d;
        auto b = d.abre();
        bool mostrou = false, passou = false;
        comum::teste::QuandoModal([&](QWidget* w) {
            passou = true;
            mostrou = w != nullptr;
            if (w) w->close();
        });
        QDate dado;
        QVERIFY(!PeriodoLivro::Pergunta(*b, nullptr, dado));
        QTRY_VERIFY(passou);
        QVERIFY(!mostrou);
        QVERIFY(!dado.isValid());
        QCOMPARE(falsos.mensagens.textos(), QStringList{"Não existe nenhum lançamento"});
        QCOMPARE(falsos.mensagens.ultima().titulo, "Arquivo Morto");
        QCOMPARE(falsos.mensagens.ultima().icone(), int(comum::vb::Information));
    }

    // The window through ID_ArquivoMorto: after a cut-off in the middle it stands on the latest
    // remaining day of its view, drawn, its row's running balance starting from the carried one;
    // after the whole book it is empty, counters at 0, "Saldo " and the carried balance; a failing
    // month is reported and the window shows what is left. The receipts view archives both kinds.
    void janela_data() {
        QTest::addColumn<QString>("corte");
        QTest::addColumn<QString>("visao");
        QTest::addColumn<bool>("falha");
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<QString>("contador");
        QTest::addColumn<QString>("saldo");
        QTest::addColumn<qint64>("saldoInicial");
        QTest::addColumn<int>("linhas");
        QTest::newRow("meio do livro") << "05-03-2009" << "ID_Todos" << false << QDate(2009, 3, 12) << "Diário 2/2"
                                       << "Saldo até esta linha -75,14" << qint64(-1248350) << 1;
        QTest::newRow("só entradas à vista") << "05-03-2009" << "ID_Entradas" << false << QDate(2009, 3, 12)
                                             << "Diário 1/1" << "Saldo até esta linha -74,84" << qint64(-1248350) << 1;
        QTest::newRow("livro inteiro") << "12-03-2009" << "ID_Todos" << false << QDate(2009, 3, 12) << "Diário 0/0"
                                       << "Saldo -75,14" << qint64(-751350) << 0;
        QTest::newRow("falha no mês") << "12-03-2009" << "ID_Todos" << true << QDate(2009, 3, 12) << "Diário 4/4"
                                      << "Saldo até esta linha -75,14" << qint64(10000000) << 1;
    }
    void janela() {
        QFETCH(QString, corte);
        QFETCH(QString, visao);
        QFETCH(bool, falha);
        QFETCH(QDate, dia);
        QFETCH(QString, contador);
        QFETCH(QString, saldo);
        QFETCH(qint64, saldoInicial);
        QFETCH(int, linhas);
        teste::JanelaLivro j(teste::LivroMarco);
        QVERIFY(j.carregou);
        if (visao != "ID_Todos") QVERIFY(j.clica(qPrintable(visao)));
        if (falha) {
            QFile f(j.dados.pasta() + "Dados/Arquivo Morto/200903morto.mdb");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, 'z'));
        }
        caixa::Livro& l = *j.janela;
        teste::QuandoModal([corte](QWidget* w) {
            auto* p = qobject_cast<PeriodoLivro*>(w);
            QVERIFY(p);
            p->DataL()->DefineTexto(corte);
            p->Botao(0)->click();
        });
        QVERIFY(j.clica("ID_ArquivoMorto"));
        QCOMPARE(l.DiaAtual, dia);
        QCOMPARE(j.status(3), contador);
        QCOMPARE(l.ValorSaldo(0)->text(), saldo);
        QCOMPARE(l.SaldoInicial, Moeda::deDezMilesimos(saldoInicial));
        QCOMPARE(l.Lista()->ListCount(), linhas);
        QCOMPARE(j.mensagens().size(), falha ? 1 : 0);
        if (falha) QCOMPARE(j.falsos.mensagens.ultima().titulo, "Tratamento de Erros");
        l.grab().save(QStringLiteral("/tmp/A-livro-%1.png").arg(QTest::currentDataTag()).replace(' ', '_'));
    }
};

QTEST_MAIN(TstArquivoLivro)
#include "tst_arquivo_livro.moc"
