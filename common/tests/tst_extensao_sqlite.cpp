// The loadable extension in the real sqlite3 shell: the database opens, checks and sorts as the
// programs do; and a program of an SQLite too old for it gets a message instead of a crash.
#include "core/BancoDados.h"
#include "testing/Fixture.h"
#include <QLibrary>
#include <QProcess>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QtTest>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sqlite3ext.h>

using namespace comum;

namespace {

const QString Extensao = QStringLiteral(SUITE_EXTENSAO_PTBR);

// Names whose order needs the collation: case, accents and the cedilla, a digit first.
const QStringList Nomes = {"Zé",   "álvaro", "ALVES",   "Alvaro",    "Ana",        "Çaique",
                           "Caio", "Élcio",  "eduardo", "10 Irmãos", "Ávila Ltda", "avila ltda"};

struct Saida {
    int codigo = -1;
    QString texto;
    QString erro;
};

Saida Shell(const QStringList& argumentos) {
    QProcess p;
    p.start(QStringLiteral("sqlite3"), argumentos);
    Saida s;
    if (!p.waitForFinished(60000)) {
        p.kill();
        return s;
    }
    s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.texto = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    s.erro = QString::fromUtf8(p.readAllStandardError()).trimmed();
    return s;
}

// A stand-in for an old program's table of routines: only what the extension may read before it
// refuses; any other routine called would crash the test.
int VersaoAntiga() {
    return 3007017;
}
const char* TextoVersaoAntiga() {
    return "3.7.17";
}
char* Formata(const char* formato, ...) {
    va_list a;
    va_start(a, formato);
    char* r = static_cast<char*>(std::malloc(1024));
    std::vsnprintf(r, 1024, formato, a);
    va_end(a);
    return r;
}

} // namespace

class TstExtensaoSqlite : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(!QStandardPaths::findExecutable("sqlite3").isEmpty(), "o sqlite3 não está instalado");
        QVERIFY2(QFileInfo::exists(Extensao), qPrintable(Extensao));
    }

    // The shell with the extension, on a database the programs made, against the programs' own
    // connection: integrity, order, comparison and the functions agree.
    void noShell_data() {
        QTest::addColumn<QString>("sql");
        QTest::newRow("integrity check") << "PRAGMA integrity_check;";
        QTest::newRow("names in the programs' order") << "SELECT Nome FROM Clientes ORDER BY Nome, Codigo;";
        QTest::newRow("equal without case or accent")
            << "SELECT COUNT(*) FROM Clientes WHERE Nome = 'ALVARO' AND Tipo = 0;";
        QTest::newRow("range over an index") << "SELECT Nome FROM Clientes WHERE Nome >= 'c' AND Nome < 'E' "
                                                "ORDER BY Nome, Codigo;";
        QTest::newRow("the search's pattern") << "SELECT Nome FROM Clientes WHERE COMO(Nome, '*avila*') <> 0 "
                                                 "ORDER BY Codigo;";
        QTest::newRow("date functions") << "SELECT ISDATE('29-02-2026'), ISDATE('28-02-2026'), YEAR('2026-12-29');";
    }
    void noShell() {
        QFETCH(QString, sql);
        teste::PastaDadosTeste dados;
        QStringList esperado;
        {
            auto banco = dados.abre();
            for (const QString& n : Nomes)
                banco->executa("INSERT INTO Clientes (Tipo, Nome, Marca) VALUES (0, ?, 0)", {n});
            QSqlQuery q = banco->consulta(sql);
            while (q.next()) {
                QStringList campos;
                for (int i = 0; i < q.record().count(); ++i)
                    campos << q.value(i).toString();
                esperado << campos.join('|');
            }
        }
        const Saida s = Shell({"-batch", "-bail", "-cmd", ".load " + Extensao, dados.arquivoBanco(), sql});
        QVERIFY2(s.codigo == 0, qPrintable(s.erro));
        QCOMPARE(s.texto.split('\n'), esperado);
        if (QTest::currentDataTag() == QLatin1String("integrity check")) QCOMPARE(s.texto, QString("ok"));
        if (QTest::currentDataTag() == QLatin1String("names in the programs' order"))
            QCOMPARE(esperado, (QStringList{"10 Irmãos", "Alvaro", "álvaro", "ALVES", "Ana", "avila ltda", "Ávila Ltda",
                                            "Caio", "Çaique", "eduardo", "Élcio", "Zé"}));
    }

    // Without it the shell cannot even check the file: what the extension is for.
    void semExtensao() {
        teste::PastaDadosTeste dados;
        dados.abre()->executa("INSERT INTO Clientes (Tipo, Nome, Marca) VALUES (0, 'Ana', 0)");
        const Saida s = Shell({"-batch", "-bail", dados.arquivoBanco(), "PRAGMA integrity_check;"});
        QVERIFY(s.codigo != 0 || s.texto != "ok");
        // What it lacks is what the extension brings: the collation, or a function an index needs.
        const QString saida = s.erro + s.texto;
        QVERIFY2(saida.contains("no such collation sequence: PTBR") || saida.contains("unknown function: ISDATE"),
                 qPrintable(saida));
    }

    // Loaded by a program of an older SQLite: a Portuguese message and an error code, nothing called
    // that the old program lacks.
    void sqliteAntigo() {
        QLibrary biblioteca(Extensao);
        QVERIFY2(biblioteca.load(), qPrintable(biblioteca.errorString()));
        using Inicio = int (*)(sqlite3*, char**, const sqlite3_api_routines*);
        auto inicio = reinterpret_cast<Inicio>(biblioteca.resolve("sqlite3_ptbr_init"));
        QVERIFY(inicio);
        sqlite3_api_routines antigo;
        std::memset(&antigo, 0, sizeof antigo);
        antigo.libversion_number = VersaoAntiga;
        antigo.libversion = TextoVersaoAntiga;
        antigo.mprintf = Formata;
        char* erro = nullptr;
        QCOMPARE(inicio(nullptr, &erro, &antigo), SQLITE_ERROR);
        QVERIFY(erro);
        const QString texto = QString::fromUtf8(erro);
        std::free(erro);
        QCOMPARE(texto, QString("A extensão PTBR do Lumetra precisa do SQLite 3.8.3 ou mais novo; este programa usa o "
                                "SQLite 3.7.17."));
    }
};

QTEST_GUILESS_MAIN(TstExtensaoSqlite)
#include "tst_extensao_sqlite.moc"
