// The bank archive: the due rule on a table of frequencies and days, the frequency of the dialog
// Periodo, the transfer (candidates marked, month files made from the model or appended to,
// unreconciled movements and movements without an emission date staying, every account and month
// moved, DataArquivoBanco), a later month that fails, the transfer under the crash harness and two
// PCs archiving at once.
#include "bank/core/ArquivoBanco.h"
#include "core/ArquivoMorto.h"
#include "core/BancoDados.h"
#include "core/Servicos.h"
#include "core/Transacao.h"
#include "core/VB.h"
#include "testing/DoisEscritores.h"
#include "testing/Fixture.h"
#include "testing/Queda.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QSqlQuery>
#include <QtTest>

using comum::BancoDados;
using comum::teste::PastaDadosTeste;

namespace {

const QDate Hoje(2009, 9, 15);

QString PastaMorto(const PastaDadosTeste& d) {
    return d.pasta() + QStringLiteral("Dados/Arquivo Morto/");
}

QString PastaMortoDe(BancoDados& b) {
    return QFileInfo(b.arquivo()).absolutePath() + QStringLiteral("/Arquivo Morto/");
}

// "conta|operação|conciliado|emissão|histórico|marca": an empty account or date is stored as NULL.
void Movimenta(BancoDados& b, const QString& linha) {
    const QStringList c = linha.split(QLatin1Char('|'));
    b.executa("INSERT INTO BancosControle (CodigoBanco, CodigoConta, NumCheque, Historico, Valor, Operacao, "
              "Favorecido, Nominal, Cruzado, DataEmissao, DataPagamento, Cancelado, Conciliado, Marca) "
              "VALUES (?, 7, '850001', ?, 1234.5678, ?, 'Ana d''Ávila', -1, 0, ?, ?, 0, ?, ?)",
              {c[0].isEmpty() ? QVariant() : QVariant(c[0].toInt()), c[4], c[1].toInt(),
               c[3].isEmpty() ? QVariant() : QVariant(c[3]), c[3].isEmpty() ? QVariant() : QVariant(c[3]),
               c[2].toInt() != 0, c.value(5).toInt() != 0});
}

// "histórico:marca" of a table, in the order of the codes.
QStringList Linhas(BancoDados& b) {
    QStringList r;
    QSqlQuery q = b.consulta("SELECT Historico, Marca FROM BancosControle ORDER BY Codigo");
    while (q.next())
        r << q.value(0).toString() + QLatin1Char(':') + QString::number(q.value(1).toInt());
    return r;
}

QStringList Historicos(BancoDados& b) {
    QStringList r;
    QSqlQuery q = b.consulta("SELECT Historico FROM BancosControle ORDER BY Codigo");
    while (q.next())
        r << q.value(0).toString();
    return r;
}

// "200903: a, b" per month file of the folder, by name.
QStringList Arquivos(const PastaDadosTeste& d) {
    QStringList r;
    for (const QString& nome : QDir(PastaMorto(d)).entryList({"*morto.mdb"}, QDir::Files, QDir::Name)) {
        QString conteudo;
        try {
            auto a = BancoDados::abre(PastaMorto(d) + nome);
            conteudo = Historicos(*a).join(QStringLiteral(", "));
        } catch (const comum::ErroBanco& e) {
            conteudo = QStringLiteral("(erro %1)").arg(e.numero());
        }
        r << nome.left(6) + QStringLiteral(": ") + conteudo;
    }
    return r;
}

QDate DataArquivoBanco(BancoDados& b) {
    return comum::DataDoBanco(b.valor("SELECT DataArquivoBanco FROM DadosEmpresa"));
}

// An older row of the March file, as the cash book or the maintenance program leaves it.
void MarcoJaArquivado(const PastaDadosTeste& d) {
    const QString marco = comum::CriaArquivoMorto(PastaMorto(d), 2009, 3);
    auto a = BancoDados::abre(marco);
    a->executa("INSERT INTO BancosControle (Codigo, CodigoBanco, Historico, Operacao, DataEmissao, Conciliado) "
               "VALUES (900000, 1, 'antigo', 0, '2009-03-02', -1)");
}

} // namespace

class TstArquivoBanco : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The due rule: the prompt comes after 2 days for 0, 8 for 1, 16 for 2, at every start for 3
    // unless the last transfer lies ahead; never with archive months loaded, without a date, or
    // with a frequency the dialog cannot give.
    void devePerguntar_data() {
        QTest::addColumn<int>("frequencia");
        QTest::addColumn<int>("diasAtras"); // DataArquivoBanco = today minus this; -1000: no date
        QTest::addColumn<bool>("morto");
        QTest::addColumn<QVariant>("restantes"); // invalid: no due time
        QTest::addColumn<bool>("pergunta");
        QTest::newRow("diário, 1 dia") << 0 << 1 << false << QVariant(0) << false;
        QTest::newRow("diário, 2 dias") << 0 << 2 << false << QVariant(-1) << true;
        QTest::newRow("semanal, 7 dias") << 1 << 7 << false << QVariant(0) << false;
        QTest::newRow("semanal, 8 dias") << 1 << 8 << false << QVariant(-1) << true;
        QTest::newRow("quinzenal, 15 dias") << 2 << 15 << false << QVariant(0) << false;
        QTest::newRow("quinzenal, 16 dias") << 2 << 16 << false << QVariant(-1) << true;
        QTest::newRow("ao iniciar, hoje") << 3 << 0 << false << QVariant(-1) << true;
        QTest::newRow("ao iniciar, data de amanhã") << 3 << -1 << false << QVariant(0) << false;
        QTest::newRow("semanal, um ano e meio") << 1 << 548 << false << QVariant(-541) << true;
        QTest::newRow("arquivos mortos carregados") << 3 << 400 << true << QVariant(-401) << false;
        QTest::newRow("frequência 4") << 4 << 400 << false << QVariant() << false;
        QTest::newRow("frequência -1") << -1 << 400 << false << QVariant() << false;
        QTest::newRow("sem data do último") << 0 << -1000 << false << QVariant() << false;
    }
    void devePerguntar() {
        QFETCH(int, frequencia);
        QFETCH(int, diasAtras);
        QFETCH(bool, morto);
        QFETCH(QVariant, restantes);
        QFETCH(bool, pergunta);
        const QDate ultimo = diasAtras == -1000 ? QDate() : Hoje.addDays(-diasAtras);
        const auto r = banco::DiasRestantes(frequencia, ultimo, Hoje);
        QCOMPARE(r ? QVariant(*r) : QVariant(), restantes);
        const banco::PerguntaArquivo p = banco::VerificaArquivo(frequencia, ultimo, morto, Hoje);
        QCOMPARE(p.Perguntar, pergunta);
        QCOMPARE(p.Titulo, "Transferência para arquivo morto");
        QCOMPARE(p.Texto, "Consultando o período de dias, hoje é dia de passar\r"
                          "para o arquivo morto os lançamentos conciliados.\r"
                          "Deseja realmente limpar os lançamentos até hoje?");
        QCOMPARE(p.Estilo, int(comum::vb::YesNo | comum::vb::Information));
    }

    // The dialog's values: what is stored is read back; a value outside the four options is
    // refused with the stored one kept.
    void frequencia_data() {
        QTest::addColumn<int>("nova");
        QTest::addColumn<bool>("aceita");
        for (int f = 0; f <= 3; ++f)
            QTest::addRow("opção %d", f) << f << true;
        QTest::newRow("4") << 4 << false;
        QTest::newRow("-1") << -1 << false;
    }
    void frequencia() {
        QFETCH(int, nova);
        QFETCH(bool, aceita);
        PastaDadosTeste d;
        auto b = d.abre();
        QCOMPARE(banco::LeFrequencia(*b), std::optional<int>(1)); // the blank database's
        QCOMPARE(banco::GravaFrequencia(*b, nova), aceita);
        QCOMPARE(banco::LeFrequencia(*b), std::optional<int>(aceita ? nova : 1));
        b->executa("UPDATE DadosEmpresa SET Frequencia = NULL");
        QCOMPARE(banco::LeFrequencia(*b), std::optional<int>());
    }

    // Each case a register ("conta|operação|conciliado|emissão|histórico|marca", operation 0 cheque,
    // 1 debit, 2 deposit, 3 credit) archived on 15-09-2009: what stays with its mark, and each
    // month file's rows.
    void transfere_data() {
        QTest::addColumn<QStringList>("registro");
        QTest::addColumn<bool>("marcoExiste"); // the March file already holds "antigo"
        QTest::addColumn<QStringList>("ficam");
        QTest::addColumn<QStringList>("arquivos");
        QTest::addColumn<int>("movidos");
        QTest::newRow("dois meses de uma conta")
            << QStringList{"1|0|1|2009-03-10|ch março", "1|0|1|2009-05-20|ch maio"} << false << QStringList()
            << QStringList{"200903: ch março", "200905: ch maio"} << 2;
        QTest::newRow("cada conta e mês")
            << QStringList{"1|0|1|2009-03-10|c1 março", "2|2|1|2009-03-11|c2 março",
                           "1|3|1|2009-04-01|c1 abril", "2|0|1|2009-03-31 23:30:00|c2 fim de março",
                           "3|1|1|2009-05-05|c3 maio",  "1|0|1|2009-03-12|c1 março 2"}
            << false << QStringList()
            << QStringList{"200903: c1 março, c2 março, c2 fim de março, c1 março 2", "200904: c1 abril",
                           "200905: c3 maio"}
            << 6;
        // A cheque not reconciled is no candidate: no mark, no file. A debit not reconciled is
        // marked and its month gets a file, although nothing of that month moves.
        QTest::newRow("não conciliados ficam")
            << QStringList{"1|0|0|2009-03-10|ch aberto|1", "1|1|0|2009-06-10|déb aberto", "1|0|1|2009-03-20|ch ok",
                           "1|0|0|2009-07-10|ch julho"}
            << false << QStringList{"ch aberto:0", "déb aberto:-1", "ch julho:0"}
            << QStringList{"200903: ch ok", "200906: "} << 1;
        QTest::newRow("sem data de emissão fica") << QStringList{"1|1|1||déb sem data", "1|2|1|2009-04-10|dep"} << false
                                                  << QStringList{"déb sem data:-1"} << QStringList{"200904: dep"} << 1;
        QTest::newRow("data que não é data fica") << QStringList{"1|3|1|31-04-2009|créd torto"} << false
                                                  << QStringList{"créd torto:-1"} << QStringList() << 0;
        QTest::newRow("sem conta fica") << QStringList{"|2|1|2009-04-10|dep sem conta", "1|2|1|2009-04-11|dep"} << false
                                        << QStringList{"dep sem conta:-1"} << QStringList{"200904: dep"} << 1;
        QTest::newRow("arquivo do mês acrescentado") << QStringList{"1|0|1|2009-03-10|ch março"} << true
                                                     << QStringList() << QStringList{"200903: ch março, antigo"} << 1;
        QTest::newRow("janeiro e outubro")
            << QStringList{"1|0|1|2009-10-10|outubro", "1|0|1|2010-01-10|janeiro", "1|0|1|2008-12-31|dezembro"} << false
            << QStringList() << QStringList{"200812: dezembro", "200910: outubro", "201001: janeiro"} << 3;
        QTest::newRow("nenhum candidato")
            << QStringList{"1|0|0|2009-03-10|ch aberto|1"} << false << QStringList{"ch aberto:0"} << QStringList() << 0;
        QTest::newRow("registro vazio") << QStringList() << false << QStringList() << QStringList() << 0;
    }
    void transfere() {
        QFETCH(QStringList, registro);
        QFETCH(bool, marcoExiste);
        QFETCH(QStringList, ficam);
        QFETCH(QStringList, arquivos);
        QFETCH(int, movidos);
        PastaDadosTeste d;
        auto b = d.abre();
        for (const QString& l : registro)
            Movimenta(*b, l);
        if (marcoExiste) MarcoJaArquivado(d);
        // Other programs' temporary files, and a copy another PC is making right now.
        const QStringList alheios = {d.pasta() + "x.tmp", d.pasta() + "Dados/y.tmp",
                                     PastaMorto(d) + ".~200903morto.mdb.outropc.1.tmp"};
        for (const QString& a : alheios) {
            QFile f(a);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }

        const banco::ResultadoArquivoBanco r = banco::GravarArqMorto(*b, PastaMorto(d), Hoje);
        QVERIFY2(r.Completo, qPrintable(r.Descricao));
        QCOMPARE(r.Erro, 0);
        QCOMPARE(r.Movidos, movidos);
        QCOMPARE(Linhas(*b), ficam);
        QCOMPARE(Arquivos(d), arquivos);
        QStringList feitos;
        for (const QString& a : arquivos)
            feitos << PastaMorto(d) + a.left(6) + "morto.mdb";
        QCOMPARE(r.Arquivos, feitos);
        QCOMPARE(DataArquivoBanco(*b), Hoje);
        for (const QString& a : alheios)
            QVERIFY2(QFileInfo::exists(a), qPrintable(a));
        // Moved whole: code, value, texts with an apostrophe, dates and the candidate's mark.
        for (const QString& a : r.Arquivos) {
            auto m = BancoDados::abre(a);
            QSqlQuery q = m->consulta("SELECT COUNT(*) FROM BancosControle WHERE Historico <> 'antigo' AND NOT "
                                      "(Valor = 1234.5678 AND Favorecido = 'Ana d''Ávila' AND Marca = -1 AND "
                                      "DataPagamento = DataEmissao AND CodigoConta = 7 AND Nominal = -1 AND "
                                      "Codigo BETWEEN 1 AND ?)",
                                      {registro.size()});
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 0);
        }
    }

    // The month's rows are found by account: with one account, as many as a statement names, or
    // more, every account's reconciled movement moves into the file of its own month, and one
    // without an account and the cheques not reconciled stay.
    void muitasContas_data() {
        QTest::addColumn<int>("contas");
        QTest::newRow("uma conta") << 1;
        QTest::newRow("500 contas") << 500;
        QTest::newRow("501 contas") << 501;
    }
    void muitasContas() {
        QFETCH(int, contas);
        PastaDadosTeste d;
        auto b = d.abre();
        {
            comum::Transacao t(*b);
            for (int c = 1; c <= contas; ++c) {
                Movimenta(*b, QStringLiteral("%1|2|1|2009-0%2-0%3|dep %1").arg(c).arg(3 + c % 2).arg(1 + c % 9));
                Movimenta(*b, QStringLiteral("%1|0|0|2009-03-10|aberto %1").arg(c));
            }
            Movimenta(*b, "|2|1|2009-03-10|sem conta");
            t.confirma();
        }
        const banco::ResultadoArquivoBanco r = banco::GravarArqMorto(*b, PastaMorto(d), Hoje);
        QVERIFY2(r.Completo, qPrintable(r.Descricao));
        QCOMPARE(r.Movidos, contas);
        QCOMPARE(b->valor("SELECT COUNT(*) FROM BancosControle WHERE Historico LIKE 'dep %'").toInt(), 0);
        QCOMPARE(b->valor("SELECT COUNT(*) FROM BancosControle").toInt(), contas + 1);
        int noArquivo = 0;
        for (const QString& a : r.Arquivos) {
            auto m = BancoDados::abre(a);
            const QString mes = QFileInfo(a).fileName().left(6);
            noArquivo += m->valor("SELECT COUNT(*) FROM BancosControle").toInt();
            QCOMPARE(m->valor("SELECT COUNT(*) FROM BancosControle WHERE Historico NOT LIKE 'dep %' OR "
                              "REPLACE(SUBSTR(DataEmissao, 1, 7), '-', '') <> ?",
                              {mes})
                         .toInt(),
                     0);
        }
        QCOMPARE(noArquivo, contas);
    }

    // A later step fails: what moved before stays moved, what comes after stays in the register,
    // DataArquivoBanco keeps its old date so the prompt comes back; mended and run again, the rest
    // moves. The files are all made before anything moves, so a missing model or folder moves
    // nothing.
    void falha_data() {
        QTest::addColumn<int>("caso");
        QTest::addColumn<int>("erro");
        QTest::addColumn<QStringList>("ficam");
        QTest::newRow("arquivo de abril não é banco") << 0 << 3049 << QStringList{"abril", "maio"};
        QTest::newRow("arquivo de abril sem a tabela") << 1 << 3078 << QStringList{"abril", "maio"};
        QTest::newRow("sem o modelo para abril") << 2 << 3024 << QStringList{"março", "abril", "maio"};
        QTest::newRow("sem a pasta do arquivo morto") << 3 << 3044 << QStringList{"março", "abril", "maio"};
    }
    void falha() {
        QFETCH(int, caso);
        QFETCH(int, erro);
        QFETCH(QStringList, ficam);
        PastaDadosTeste d;
        auto b = d.abre();
        for (const char* l : {"1|0|1|2009-03-10|março", "1|2|1|2009-04-10|abril", "2|0|1|2009-05-10|maio"})
            Movimenta(*b, l);
        const QString abril = PastaMorto(d) + "200904morto.mdb";
        const QString guardado = d.pasta() + "guardado";
        if (caso == 0) {
            QFile f(abril);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, 'z'));
        }
        if (caso == 1) BancoDados::abre(abril, true)->executa("CREATE TABLE Outra (X INTEGER)");
        if (caso == 2) {
            QVERIFY(QFile::copy(d.arquivoModelo(), PastaMorto(d) + "200903morto.mdb"));
            QVERIFY(QFile::rename(d.arquivoModelo(), guardado));
        }
        if (caso == 3) QVERIFY(QDir().rename(PastaMorto(d).chopped(1), guardado));

        const banco::ResultadoArquivoBanco r = banco::GravarArqMorto(*b, PastaMorto(d), Hoje);
        QVERIFY(!r.Completo);
        QCOMPARE(r.Erro, erro);
        QVERIFY(!r.Descricao.isEmpty());
        QCOMPARE(r.Movidos, 3 - ficam.size());
        QCOMPARE(Historicos(*b), ficam);
        QCOMPARE(DataArquivoBanco(*b), QDate(2009, 8, 31));
        if (caso < 2) QCOMPARE(Arquivos(d).first(), "200903: março");

        if (caso == 2) QVERIFY(QFile::rename(guardado, d.arquivoModelo()));
        if (caso == 3) QVERIFY(QDir().rename(guardado, PastaMorto(d).chopped(1)));
        if (caso < 2) QVERIFY(QFile::remove(abril));
        const banco::ResultadoArquivoBanco r2 = banco::GravarArqMorto(*b, PastaMorto(d), Hoje);
        QVERIFY2(r2.Completo, qPrintable(r2.Descricao));
        QCOMPARE(Historicos(*b), QStringList());
        QCOMPARE(Arquivos(d), (QStringList{"200903: março", "200904: abril", "200905: maio"}));
        QCOMPARE(DataArquivoBanco(*b), Hoje);
    }

    // Without a valid today the transfer writes nothing: an empty DataArquivoBanco would stop the
    // next start.
    void semDataDeHoje() {
        PastaDadosTeste d;
        auto b = d.abre();
        Movimenta(*b, "1|0|1|2009-03-10|ch março");
        const banco::ResultadoArquivoBanco r = banco::GravarArqMorto(*b, PastaMorto(d), QDate());
        QVERIFY(!r.Completo);
        QCOMPARE(r.Erro, 3421);
        QCOMPARE(r.Descricao, "A data de hoje não é válida.");
        QCOMPARE(Historicos(*b), QStringList{"ch março"});
        QCOMPARE(DataArquivoBanco(*b), QDate(2009, 8, 31));
        QCOMPARE(Arquivos(d), QStringList());
    }

    // Wherever the program dies, the register and DataArquivoBanco are before or after the move of
    // the account's month (the candidates are marked already, so the marking changes nothing) ...
    void queda_registro() {
        comum::teste::CasoQueda caso;
        caso.prepara = [](PastaDadosTeste& d) {
            auto b = d.abre();
            for (const char* l : {"1|0|1|2009-03-10|ch a|1", "1|2|1|2009-03-11|dep|1", "1|0|0|2009-03-12|ch b"})
                Movimenta(*b, l);
        };
        caso.comando = [](PastaDadosTeste& d) {
            auto b = d.abre();
            const auto r = banco::GravarArqMorto(*b, PastaMorto(d), Hoje);
            if (!r.Completo) throw comum::ErroBanco(r.Erro, r.Descricao);
        };
        caso.tabelas = {"BancosControle", "DadosEmpresa"};
        const auto r = comum::teste::VerificaQueda(caso);
        QVERIFY2(r.ok, qPrintable(r.texto));
    }
    // ... the month file that holds rows already has them before or after, never half ...
    void queda_arquivoDoMes() {
        comum::teste::CasoQueda caso;
        caso.prepara = [](PastaDadosTeste& d) {
            MarcoJaArquivado(d);
            auto b = d.abre();
            for (const char* l : {"1|0|1|2009-03-10|ch a|1", "1|2|1|2009-03-11|dep|1"})
                Movimenta(*b, l);
        };
        caso.comando = [](PastaDadosTeste& d) {
            auto b = d.abre();
            const auto r = banco::GravarArqMorto(*b, PastaMorto(d), Hoje);
            if (!r.Completo) throw comum::ErroBanco(r.Erro, r.Descricao);
        };
        caso.arquivo = "Dados/Arquivo Morto/200903morto.mdb";
        caso.tabelas = {"BancosControle"};
        const auto r = comum::teste::VerificaQueda(caso);
        QVERIFY2(r.ok, qPrintable(r.texto));
    }
    // ... and the frequency is the old or the new one.
    void queda_frequencia() {
        const auto r = comum::teste::VerificaQueda([](BancoDados&) {},
                                                   [](BancoDados& b) {
                                                       if (!banco::GravaFrequencia(b, 3))
                                                           throw comum::ErroBanco(3000, "recusada");
                                                   },
                                                   {"DadosEmpresa"});
        QVERIFY2(r.ok, qPrintable(r.texto));
    }

    // Two PCs each adding reconciled movements of two accounts over three months, and an open
    // cheque, then archiving, against each other: every movement is in the register or in one
    // month file, once, in the file of its own month; the reconciled movements of a transfer that
    // reported success are gone from the register; open cheques never move.
    void doisArquivando() {
        comum::teste::DoisEscritores escritores([](BancoDados& b, const comum::teste::Execucao& e) {
            const QString dia = QStringLiteral("2009-0%1-1%2").arg(3 + e.vez % 3).arg(e.escritor);
            Movimenta(b, QStringLiteral("1|0|1|%1|%2a").arg(dia, e.etiqueta));
            Movimenta(b, QStringLiteral("%1|2|1|%2|%3b").arg(2 + e.escritor).arg(dia, e.etiqueta));
            Movimenta(b, QStringLiteral("1|0|0|%1|%2c").arg(dia, e.etiqueta));
            const auto r = banco::GravarArqMorto(b, PastaMortoDe(b), Hoje);
            if (!r.Completo) throw comum::ErroBanco(r.Erro, r.Descricao);
        });
        PastaDadosTeste d;
        const QString falha = escritores.roda(d.arquivoBanco(), [&d](BancoDados& b, const auto& execucoes) {
            QMap<QString, int> vistos;
            QSet<QString> noRegistro;
            for (const QString& h : Historicos(b)) {
                ++vistos[h];
                noRegistro.insert(h);
            }
            for (const QString& nome : QDir(PastaMorto(d)).entryList({"*morto.mdb"}, QDir::Files)) {
                auto a = BancoDados::abre(PastaMorto(d) + nome);
                QSqlQuery q = a->consulta("SELECT Historico, DataEmissao FROM BancosControle");
                while (q.next()) {
                    const QString h = q.value(0).toString();
                    ++vistos[h];
                    if (h.endsWith('c')) return QStringLiteral("'%1', não conciliado, foi arquivado").arg(h);
                    const QString mes = q.value(1).toString().left(7).remove('-');
                    if (!nome.startsWith(mes)) return QStringLiteral("'%1' foi para %2").arg(h, nome);
                }
            }
            for (auto it = vistos.cbegin(); it != vistos.cend(); ++it)
                if (it.value() != 1) return QStringLiteral("'%1' está %2 vezes").arg(it.key()).arg(it.value());
            int ok = 0;
            for (const auto& e : execucoes) {
                for (const QString& s : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})
                    if (e.ok && !vistos.contains(e.etiqueta + s))
                        return QStringLiteral("'%1' sumiu").arg(e.etiqueta + s);
                if (!e.ok) continue;
                ++ok;
                for (const QString& s : {QStringLiteral("a"), QStringLiteral("b")})
                    if (noRegistro.contains(e.etiqueta + s))
                        return QStringLiteral("'%1' ficou no registro depois do arquivamento").arg(e.etiqueta + s);
            }
            if (ok == 0) return QStringLiteral("nenhum arquivamento terminou");
            return QString();
        });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

QTEST_MAIN(TstArquivoBanco)
#include "tst_arquivo_banco.moc"
