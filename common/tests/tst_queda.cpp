// The crash harness itself: a sound command passes at every step, half-written commands are caught
// with their step and table, renames are steps, long commands are sampled, and every kind of bad
// input (nothing written, a damaged fixture, a hang, a failing or changing command) is a failed
// report that says what happened.
#include "core/BancoDados.h"
#include "core/Transacao.h"
#include "testing/Fixture.h"
#include "testing/Queda.h"
#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QtTest>
#include <csignal>
#include <cstdio>
#include <unistd.h>

using namespace comum;
using namespace comum::teste;

namespace {

void InsereCidades(BancoDados& b, int n, const QString& prefixo = QStringLiteral("Cidade")) {
    for (int i = 0; i < n; ++i)
        b.executa("INSERT INTO Cidades (Nome, Estado, Marca) VALUES (?, 'SP', 0)", {prefixo + QString::number(i)});
}

// A small model of a file-making command: a new database built beside the target.
QString ConstroiNovo(const PastaDadosTeste& dados) {
    const QString novo = dados.pasta() + "Dados/.Empresa.mdb.novo";
    auto b = BancoDados::abre(novo, true);
    Transacao t(*b);
    b->executa("CREATE TABLE Marcador (Texto TEXT)");
    b->executa("INSERT INTO Marcador VALUES ('novo')");
    t.confirma();
    return novo;
}

enum Entrada { NadaGravado, SoLeitura, TabelaForaDaLista, Danificado, Pendurado, Sinal, Excecao, Variavel };

} // namespace

class TstQueda : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void comandoSaoPassaEmTodoPasso() {
        const auto r = VerificaQueda([](BancoDados& b) { InsereCidades(b, 3, "Antiga"); },
                                     [](BancoDados& b) {
                                         Transacao t(b);
                                         InsereCidades(b, 20);
                                         b.executa("UPDATE Cidades SET Estado = 'MG' WHERE Nome LIKE 'Antiga%'");
                                         b.executa("INSERT INTO Atividades (Tipo, Nome, Marca) VALUES (0, 'X', 0)");
                                         t.confirma();
                                     },
                                     {"Cidades", "Atividades"});
        QVERIFY2(r.ok, qPrintable(r.texto));
        QVERIFY(r.passos > 3);
        QVERIFY(!r.amostra);
        QCOMPARE(r.testados.size(), r.passos);
        QCOMPARE(r.testados.first(), 1);
        QCOMPARE(r.testados.last(), r.passos);
        QVERIFY(r.texto.contains(QStringLiteral("Todos os %1 passos").arg(r.passos)));
    }

    // Statements committed one by one: a crash between them leaves half of the command.
    void achaMeioComando_data() {
        QTest::addColumn<QStringList>("sql");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("texto");
        QTest::newRow("duas tabelas, a segunda ainda como antes")
            << QStringList{"INSERT INTO Cidades (Nome, Marca) VALUES ('Nova', 0)",
                           "INSERT INTO Atividades (Tipo, Nome, Marca) VALUES (0, 'Nova', 0)"}
            << "Atividades"
            << "meio comando gravado";
        QTest::newRow("uma tabela com metade das linhas")
            << QStringList{"INSERT INTO Cidades (Nome, Marca) VALUES ('Uma', 0)",
                           "INSERT INTO Cidades (Nome, Marca) VALUES ('Outra', 0)"}
            << "Cidades"
            << "não é igual nem à de antes nem à de depois";
    }
    void achaMeioComando() {
        QFETCH(QStringList, sql);
        QFETCH(QString, tabela);
        QFETCH(QString, texto);
        const auto r = VerificaQueda({},
                                     [&sql](BancoDados& b) {
                                         for (const QString& s : sql)
                                             b.executa(s);
                                     },
                                     {"Cidades", "Atividades"});
        QVERIFY(!r.ok);
        QCOMPARE(r.tabela, tabela);
        QVERIFY2(r.texto.contains(texto), qPrintable(r.texto));
        // The first commit is the deletion of the journal: the step after it is the first bad one.
        QVERIFY(r.passoFalho > 1 && r.passoFalho < r.passos);
        QCOMPARE(r.testados.last(), r.passoFalho);
        QVERIFY(r.texto.contains(QStringLiteral("passo %1 de %2").arg(r.passoFalho).arg(r.passos)));
    }

    void amostraDeMilharesDeLinhas() {
        OpcoesQueda opcoes;
        opcoes.maximoPassos = 40;
        const auto r = VerificaQueda(
            {},
            [](BancoDados& b) {
                Transacao t(b);
                // Pages enough to overflow the cache and write before the commit.
                b.executa("PRAGMA cache_size = 10");
                InsereCidades(b, 4000, QString(36, QLatin1Char('x')));
                t.confirma();
            },
            {"Cidades"}, opcoes);
        QVERIFY2(r.ok, qPrintable(r.texto));
        QVERIFY(r.passos > 40);
        QVERIFY(r.amostra);
        QCOMPARE(r.testados.size(), 40);
        for (int i = 1; i <= 10; ++i) {
            QVERIFY(r.testados.contains(i));
            QVERIFY(r.testados.contains(r.passos + 1 - i));
        }
        QVERIFY2(r.texto.contains("amostra de 40 (os 10 primeiros, os 10 últimos e 20 espalhados)"),
                 qPrintable(r.texto));
    }

    // Built beside and renamed over: the target is old or new. Renaming the old file away first
    // leaves a moment with no file at all, which only a harness that stops at renames can see.
    void renomeaEhPasso_data() {
        QTest::addColumn<int>("modo");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("texto");
        QTest::newRow("construído ao lado e renomeado") << 0 << true << "";
        QTest::newRow("antigo afastado antes") << 1 << false << "o arquivo sumiu";
        QTest::newRow("antigo apagado e refeito no lugar") << 2 << false << "";
    }
    void renomeaEhPasso() {
        QFETCH(int, modo);
        QFETCH(bool, ok);
        QFETCH(QString, texto);
        CasoQueda caso;
        caso.prepara = [](PastaDadosTeste& d) { InsereCidades(*d.abre(), 1, "Antiga"); };
        caso.comando = [modo](PastaDadosTeste& d) {
            const QString alvo = d.arquivoBanco();
            if (modo == 2) {
                QFile::remove(alvo);
                auto b = BancoDados::abre(alvo, true);
                b->executa("CREATE TABLE Marcador (Texto TEXT)");
                b->executa("INSERT INTO Marcador VALUES ('novo')");
                return;
            }
            const QString novo = ConstroiNovo(d);
            if (modo == 1) std::rename(QFile::encodeName(alvo), QFile::encodeName(alvo + ".velho"));
            std::rename(QFile::encodeName(novo), QFile::encodeName(alvo));
        };
        const auto r = VerificaQueda(caso);
        QCOMPARE(r.ok, ok);
        QVERIFY2(r.texto.contains(texto), qPrintable(r.texto));
        if (ok) {
            // What a crash left beside the target is reported, never taken for the target.
            QVERIFY(r.sobras.contains("Dados/.Empresa.mdb.novo"));
            QVERIFY(r.texto.contains("arquivos deixados pelas quedas"));
        } else {
            QVERIFY(r.passoFalho > 0);
        }
    }

    // Bad input: the harness says what happened and never passes.
    void entradaRuim_data() {
        QTest::addColumn<int>("entrada");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("noPasso");
        QTest::newRow("comando que não grava") << int(NadaGravado) << "não gravou nada" << false;
        QTest::newRow("comando que só lê") << int(SoLeitura) << "não gravou nada" << false;
        QTest::newRow("tabela mudada fora da lista") << int(TabelaForaDaLista) << "ficaram como antes" << false;
        QTest::newRow("banco preparado danificado") << int(Danificado) << "O banco preparado está danificado" << false;
        QTest::newRow("filho que não termina") << int(Pendurado) << "não terminou em 300 ms" << false;
        QTest::newRow("filho morto por um sinal") << int(Sinal) << "terminou de forma inesperada: sinal 9" << false;
        QTest::newRow("comando que falha") << int(Excecao) << "O comando falhou na execução limpa: 3022" << false;
        QTest::newRow("gravações que mudam")
            << int(Variavel) << "as gravações mudam de uma execução para outra" << true;
    }
    void entradaRuim() {
        QFETCH(int, entrada);
        QFETCH(QString, texto);
        QFETCH(bool, noPasso);
        // Counts the runs across the children, which share nothing else.
        QTemporaryFile execucoes;
        QVERIFY(execucoes.open());
        const QString contador = execucoes.fileName();

        std::function<void(BancoDados&)> prepara, comando;
        OpcoesQueda opcoes;
        switch (entrada) {
        case NadaGravado:
            comando = [](BancoDados& b) {
                Transacao t(b);
                t.confirma();
            };
            break;
        case SoLeitura:
            comando = [](BancoDados& b) { b.valor("SELECT count(*) FROM Clientes"); };
            break;
        case TabelaForaDaLista:
            comando = [](BancoDados& b) { b.executa("INSERT INTO Atividades (Tipo, Nome, Marca) VALUES (0, 'X', 0)"); };
            break;
        case Danificado:
            prepara = [](BancoDados& b) {
                {
                    Transacao t(b);
                    InsereCidades(b, 2000);
                    t.confirma();
                }
                b.fecha();
                // Zeros over a page in the middle of the table.
                QFile f(b.arquivo());
                QVERIFY(f.open(QIODevice::ReadWrite));
                f.seek(f.size() - 3 * 4096);
                f.write(QByteArray(4096, '\0'));
            };
            comando = [](BancoDados& b) { InsereCidades(b, 1); };
            break;
        case Pendurado:
            opcoes.limiteMs = 300;
            comando = [](BancoDados&) {
                for (;;)
                    ::pause();
            };
            break;
        case Sinal:
            comando = [](BancoDados&) { ::raise(SIGKILL); };
            break;
        case Excecao:
            comando = [](BancoDados& b) { b.executa("INSERT INTO Cidades (Codigo, Nome) VALUES (1, 'A'), (1, 'B')"); };
            break;
        case Variavel:
            // Three commits on the first run, one on every later one.
            comando = [contador](BancoDados& b) {
                QFile f(contador);
                f.open(QIODevice::Append);
                const bool primeira = f.size() == 0;
                f.write("x");
                f.close();
                InsereCidades(b, primeira ? 3 : 1);
            };
            break;
        }
        const auto r = VerificaQueda(prepara, comando, {"Cidades"}, opcoes);
        QVERIFY(!r.ok);
        QVERIFY2(r.texto.contains(texto), qPrintable(r.texto));
        QCOMPARE(r.passoFalho > 0, noPasso);
    }
};

QTEST_MAIN(TstQueda)
#include "tst_queda.moc"
