// Zip backups and their restore: the one entry a backup holds and its consistency while another
// connection writes, a failed backup keeping the archive there was, and a restore that puts back the
// bare Empresa.mdb alone, after checking it, leaving the database byte for byte as it was on any
// hostile or foreign archive, refused while another program holds the database, and whole under a
// crash. Then the panels and messages of the window's routines.
#include "core/Backup.h"
#include "core/BancoDados.h"
#include "core/CopiaBanco.h"
#include "core/Manutencao.h"
#include "core/Transacao.h"
#include "core/UsoBanco.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "testing/OutroPrograma.h"
#include "testing/Queda.h"
#include "ui/RotinaBackup.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <zip.h>

using namespace comum;
using namespace comum::teste;
using namespace manut;

namespace {

// One entry for CriaZip to write. With ligacao set the entry is marked as a symbolic link and
// conteudo is its target. In recupera() an empty nome on the first entry means that no zip is
// built at all.
struct Entrada {
    QString nome;
    QByteArray conteudo;
    bool ligacao = false;
};
using Entradas = QList<Entrada>;

// A file that is missing or cannot be opened gives the same empty array as an empty file.
// Comparisons of before and after therefore also hold for a database that was absent both times.
QByteArray Le(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// Stops the whole run on failure, because a fixture written in part would make the later checks
// meaningless, and a QVERIFY in a helper would merely return from the helper.
void Escreve(const QString& arquivo, const QByteArray& bytes) {
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(arquivo));
}

void CriaZip(const QString& arquivo, const Entradas& entradas) {
    if (entradas.isEmpty()) {
        // libzip writes no archive without entries: the end record alone is an empty zip.
        Escreve(arquivo, QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
        return;
    }
    int erro = 0;
    zip_t* za = zip_open(QFile::encodeName(arquivo).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    if (!za) qFatal("zip_open %d", erro);
    for (const Entrada& e : entradas) {
        // libzip reads the buffer at zip_close, long after this turn of the loop, and the final 1
        // passed to zip_source_buffer makes it release the memory with free(). Hence a malloc copy
        // rather than the QByteArray's own data. At least one byte is asked for, because malloc(0)
        // may return null.
        auto* copia = static_cast<char*>(malloc(size_t(qMax<qsizetype>(e.conteudo.size(), 1))));
        memcpy(copia, e.conteudo.constData(), size_t(e.conteudo.size()));
        zip_source_t* fonte = zip_source_buffer(za, copia, zip_uint64_t(e.conteudo.size()), 1);
        // No overwrite flag is given, so adding an identical name twice ends in the qFatal below.
        // "Empresa.mdb" and "EMPRESA.MDB" differ in case and can both be added, which the "duas
        // vezes" row needs.
        const zip_int64_t i = zip_file_add(za, e.nome.toUtf8().constData(), fonte, ZIP_FL_ENC_UTF_8);
        if (i < 0) qFatal("zip_file_add %s", qPrintable(e.nome));
        // For Unix entries the file mode sits in the upper 16 bits of the attributes: S_IFLNK |
        // 0777 is 0xA1FF, stored as 0xA1FF0000. Without it the entry would be an ordinary file
        // holding the target's path as text.
        if (e.ligacao)
            zip_file_set_external_attributes(za, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX,
                                             zip_uint32_t(S_IFLNK | 0777) << 16);
    }
    if (zip_close(za) != 0) qFatal("zip_close");
}

// Reads the archive into a map from name to unpacked content. An archive that does not open gives
// an empty map, and entries with the same name would collapse into the last one, so the keys show
// distinct names in sorted order.
QMap<QString, QByteArray> LeZip(const QString& arquivo) {
    QMap<QString, QByteArray> r;
    int erro = 0;
    zip_t* za = zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY, &erro);
    if (!za) return r;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(za, zip_uint64_t(i), 0, &st);
        QByteArray dados(qsizetype(st.size), '\0');
        zip_file_t* f = zip_fopen_index(za, zip_uint64_t(i), 0);
        zip_fread(f, dados.data(), st.size);
        zip_fclose(f);
        r.insert(QString::fromUtf8(st.name), dados);
    }
    zip_discard(za);
    return r;
}

// Every file under pasta, relative to it, the lock file that every program makes left out.
QStringList ArquivosEm(const QString& pasta) {
    // Hidden files are listed as well, since a working file left behind may have a name beginning
    // with a dot. The result is sorted because the iterator promises no order and the tests
    // compare whole lists.
    QStringList r;
    QDirIterator it(pasta, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString a = QDir(pasta).relativeFilePath(it.next());
        if (!a.endsWith(QLatin1String("Empresa.uso"))) r << a;
    }
    r.sort();
    return r;
}

// A database of the system with `marcas` customers named "Marca n".
QByteArray BancoComMarcas(int marcas) {
    // The names run from "Marca 0" to "Marca n-1". The inner block closes the connection before
    // the file is read as bytes, so that no open connection still holds it.
    PastaDadosTeste origem;
    {
        auto b = origem.abre();
        for (int i = 0; i < marcas; ++i)
            b->executa("INSERT INTO Clientes (Nome, Tipo) VALUES (?, 0)", {QStringLiteral("Marca %1").arg(i)});
    }
    return Le(origem.arquivoBanco());
}

// A valid SQLite file without the table DadosEmpresa. It separates the refusal of a foreign
// database, ErroOutroBanco, from that of a file which is no database, ErroNaoEBanco.
QByteArray SqliteSemDadosEmpresa() {
    QTemporaryDir d;
    {
        auto b = BancoDados::abre(d.filePath("x.mdb"), true);
        b->executa("CREATE TABLE Outra (Nome TEXT)");
        b->executa("INSERT INTO Outra VALUES ('x')");
    }
    return Le(d.filePath("x.mdb"));
}

// A sound header and schema page with everything after the second page overwritten.
QByteArray Danificado(QByteArray banco) {
    // Keeping the first 4096 bytes lets the file still pass for SQLite, so it is refused as
    // ErroDanificado and not as ErroNaoEBanco. The filler changes with the position: 0xA5 at 4096,
    // 0xA4 at 4097, 0xA7 at 4098.
    for (qsizetype i = 4096; i < banco.size(); ++i)
        banco[i] = char(0xA5 ^ (i & 0xFF));
    return banco;
}

// The count tells the restored database from the one it replaced: the fixture's blank database has
// no such customers, while the archives hold a number known to the test.
qint64 Marcas(const QString& arquivo) {
    auto b = BancoDados::abre(arquivo);
    return b->valor("SELECT COUNT(*) FROM Clientes WHERE Nome LIKE 'Marca %'").toLongLong();
}

// GravaBackup with every percentage it reports kept in passos.
ResultadoZip GravaContandoPassos(const QString& banco, const QString& zip, QList<int>& passos) {
    // Returning true lets the backup go on; the "parado" case of backupFalho returns false to stop
    // it. passos is filled during the call, so it is complete when the result comes back.
    return GravaBackup(banco, zip, [&](int p) {
        passos << p;
        return true;
    });
}

// What the system's unzip finds wrong in the archive's test ("" when sound, or without unzip).
QString FalhaDoUnzip(const QString& zip) {
    const QString unzip = QStandardPaths::findExecutable("unzip");
    if (unzip.isEmpty()) return {};
    QProcess p;
    // "-t" checks the entries against their checksums without extracting anything, and "q" keeps
    // the output short, so what is printed on failure fits in a test message.
    p.start(unzip, {"-tq", zip});
    if (!p.waitForFinished(60000)) return QStringLiteral("unzip did not end");
    return p.exitCode() == 0 ? QString() : QString::fromLocal8Bit(p.readAllStandardOutput());
}

// Writes past limite bytes fail as on a full disk while it lives.
class DiscoCheio {
public:
    // The signal is ignored before the limit falls, because by default SIGXFSZ ends the process;
    // ignored, the write fails with an error instead. Just the soft limit is lowered, so the
    // destructor can raise it again without privileges. The limit holds for every file the process
    // writes, so an object of this class should live no longer than the call under test.
    explicit DiscoCheio(rlim_t limite) {
        anterior_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &original_);
        rlimit r = original_;
        r.rlim_cur = limite;
        setrlimit(RLIMIT_FSIZE, &r);
    }
    // Undone in reverse: the limit is lifted before the signal gets its old handling back, so no
    // write can meet the limit with the fatal default in force.
    ~DiscoCheio() {
        setrlimit(RLIMIT_FSIZE, &original_);
        std::signal(SIGXFSZ, anterior_);
    }

private:
    rlimit original_{};
    void (*anterior_)(int) = nullptr;
};

} // namespace

// Lets a test column carry the entry list, for addColumn and QFETCH in recupera().
Q_DECLARE_METATYPE(Entradas)

class TstManutBackup : public QObject {
    Q_OBJECT

    InstalaFalsos falsos;

private Q_SLOTS:
    // The exclusive use of the database belongs to the process, so a test that ends while holding
    // it, even through a failed check, would affect the next one.
    void cleanup() { LiberaUsoBanco(); }

    // The archive holds one entry, Empresa.mdb, a sound copy of one committed state: a write
    // transaction still open on another connection is not in it; one whose pages already reached the
    // file (a small cache spills them) is waited for, never copied half-way.
    void backup_data() {
        QTest::addColumn<int>("escrita");
        QTest::newRow("sem escrita") << 0;
        QTest::newRow("transação aberta em outra conexão") << 1;
        QTest::newRow("transação com páginas já no arquivo") << 2;
    }
    void backup() {
        QFETCH(int, escrita);
        PastaDadosTeste dados;
        // Enough rows to outgrow the eight-page cache of the second writer, so that its changes
        // must spill into the file before the commit.
        constexpr int Linhas = 3000;
        {
            auto b = dados.abre();
            Transacao t(*b);
            for (int i = 0; i < Linhas; ++i)
                b->executa("INSERT INTO Clientes (Nome, Tipo) VALUES (?, 0)", {QStringLiteral("Marca %1").arg(i)});
            t.confirma();
        }
        QMap<QString, qint64> antes;
        {
            auto b = dados.abre();
            antes = ContaLinhas(*b);
        }
        // Opened for all three rows, but it writes only when escrita is 1; otherwise it is an idle
        // second connection during the backup.
        auto escritor = dados.abre();
        std::atomic<bool> pronto = false;
        std::thread outro;
        if (escrita == 1) {
            // IMMEDIATE takes the write lock at once. The 40 rows stay uncommitted until after the
            // backup, so a copy that included them would count 3040 customers instead of 3000.
            escritor->executa("BEGIN IMMEDIATE");
            for (int i = 1; i <= 40; ++i)
                escritor->executa("INSERT INTO Clientes (Nome, Tipo) VALUES (?, 0)",
                                  {QStringLiteral("Marca %1").arg(i)});
        } else if (escrita == 2) {
            // Every row rewritten in one transaction: with a tiny cache, changed pages reach the file
            // before the commit; a copy of the file then would hold some rows changed and some not.
            outro = std::thread([&] {
                // The thread opens a connection of its own because a Qt SQL connection may be used
                // only in the thread that created it.
                auto b = BancoDados::abre(dados.arquivoBanco());
                b->executa("PRAGMA cache_size = 8");
                b->executa("BEGIN IMMEDIATE");
                b->executa("UPDATE Clientes SET Nome = 'Novo ' || Nome");
                b->executa("INSERT INTO Clientes (Nome, Tipo) VALUES ('Fim', 0)");
                // Raised after the changes and before the commit, so the backup starts while the
                // transaction is open. The 400 ms pause that follows keeps it open while the
                // backup is trying to read.
                pronto = true;
                QThread::msleep(400);
                b->executa("COMMIT");
            });
            while (!pronto)
                QThread::msleep(5);
        }
        QTemporaryDir destino;
        const QString zip = destino.filePath("empresa.zip");
        QList<int> passos;
        const ResultadoZip r = GravaContandoPassos(dados.arquivoBanco(), zip, passos);
        if (escrita == 1) escritor->executa("COMMIT");
        // Joined before the first check: a failed QCOMPARE returns from the function, and
        // destroying a thread that is still joinable ends the process. The commit above likewise
        // comes before the checks.
        if (outro.joinable()) outro.join();
        QCOMPARE(r.codigo, 0);
        QVERIFY(!passos.isEmpty());
        QCOMPARE(passos.first(), 0);
        QCOMPARE(passos.last(), 100);
        QVERIFY(std::is_sorted(passos.begin(), passos.end()));
        // The archive must be alone in its folder, so a working file the backup left beside it
        // would show here.
        QCOMPARE(ArquivosEm(destino.path()), QStringList{"empresa.zip"});

        const auto entradas = LeZip(zip);
        QCOMPARE(entradas.keys(), QStringList{"Empresa.mdb"});
        Escreve(destino.filePath("extraido.mdb"), entradas.first());
        // VerificaBancoDoSistema reports a bad database by raising an error; NumeroDoErro turns
        // that into a number, 0 meaning that none was raised.
        QCOMPARE(NumeroDoErro([&] { VerificaBancoDoSistema(destino.filePath("extraido.mdb")); }), 0);
        auto copia = BancoDados::abre(destino.filePath("extraido.mdb"));
        // Sums up the copy as total, renamed and final rows, SQLite comparisons counting as 0 or
        // 1. Before the second writer's commit it reads "3000 0 0"; after it "3001 3000 1", since
        // 'Fim' is inserted after the update and keeps its name.
        const QString estado =
            copia
                ->valor("SELECT COUNT(*) || ' ' || SUM(Nome LIKE 'Novo %') || ' ' || SUM(Nome = 'Fim') "
                        "FROM Clientes")
                .toString();
        QMap<QString, qint64> depois = antes;
        depois["Clientes"] += 1;
        const QString estadoAntes = QStringLiteral("%1 0 0").arg(Linhas);
        const QString estadoDepois = QStringLiteral("%1 %2 1").arg(Linhas + 1).arg(Linhas);
        // With escrita 2 both states are right, depending on whether the backup read before or
        // after the commit. A mixture such as "3000 1200 0" matches neither and fails. The other
        // rows accept just the state before.
        QVERIFY2(estado == estadoAntes || (escrita == 2 && estado == estadoDepois), qPrintable(estado));
        QCOMPARE(ContaLinhas(*copia), estado == estadoAntes ? antes : depois);

        // A plain deflated zip that the system's unzip reads, and that the restore puts back whole.
        int erro = 0;
        zip_t* za = zip_open(QFile::encodeName(zip).constData(), ZIP_RDONLY, &erro);
        QVERIFY(za);
        zip_stat_t st;
        QCOMPARE(zip_stat_index(za, 0, 0, &st), 0);
        // The structure keeps its numbers after the archive is closed, but its name pointer
        // belongs to the archive and must not be used from here on.
        zip_discard(za);
        QCOMPARE(st.comp_method, zip_uint16_t(ZIP_CM_DEFLATE));
        // Thousands of nearly equal rows shrink well, so a copy that hardly got smaller would mean
        // that the compression is not doing its work.
        QVERIFY(st.comp_size < st.size / 2);
        const QString unzip = FalhaDoUnzip(zip);
        QVERIFY2(unzip.isEmpty(), qPrintable(unzip));
        const QString restaurado = destino.filePath("restaurado/Empresa.mdb");
        // The folder is made but holds no database, so this restore creates the file instead of
        // replacing one. The result must equal the archive's entry byte for byte.
        QVERIFY(QDir().mkpath(destino.filePath("restaurado")));
        QCOMPARE(RecuperaBackup(zip, restaurado).codigo, 0);
        QCOMPARE(Le(restaurado), entradas.first());
    }

    // A database of many blocks, deflated a round of blocks at a time: the archive is one sound
    // deflate stream that unzip reads and the restore puts back with every row as it was.
    void backupGrande() {
        PastaDadosTeste dados;
        {
            auto b = dados.abre();
            b->executa("CREATE TABLE Grande (x BLOB)");
            // Row i joins 400 random bytes, i % 1200 zero bytes and i in eight digits: 409 bytes
            // for i = 1, 1607 for i = 1199, 408 for i = 1200. The random part resists compression,
            // the zeros yield to it, and the number makes rows differ. Together they come to about
            // 45 million bytes.
            b->executa("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 45000) "
                       "INSERT INTO Grande SELECT randomblob(400) || zeroblob(i % 1200) || printf('%08d', i) FROM n");
        }
        // 40 << 20 is 41,943,040 bytes. The check keeps the test honest if the rows above are
        // changed: a smaller file might no longer take several rounds.
        QVERIFY(QFileInfo(dados.arquivoBanco()).size() > (40 << 20));
        QTemporaryDir destino;
        const QString zip = destino.filePath("empresa.zip");
        QList<int> passos;
        const ResultadoZip r = GravaContandoPassos(dados.arquivoBanco(), zip, passos);
        QCOMPARE(r.codigo, 0);
        QVERIFY(std::is_sorted(passos.begin(), passos.end()));
        // More than the first and last percentages must arrive, so progress is reported while the
        // blocks are being worked through.
        QVERIFY(passos.size() > 3);
        QCOMPARE(ArquivosEm(destino.path()), QStringList{"empresa.zip"});
        const QString unzip = FalhaDoUnzip(zip);
        QVERIFY2(unzip.isEmpty(), qPrintable(unzip));
        const QString restaurado = destino.filePath("restaurado.mdb");
        QCOMPARE(RecuperaBackup(zip, restaurado).codigo, 0);
        auto original = BancoDados::abre(dados.arquivoBanco());
        auto copia = BancoDados::abre(restaurado);
        QCOMPARE(ContaLinhas(*copia), ContaLinhas(*original));
        QSqlQuery a = original->consulta("SELECT x FROM Grande ORDER BY rowid");
        QSqlQuery b = copia->consulta("SELECT x FROM Grande ORDER BY rowid");
        int linhas = 0;
        while (a.next()) {
            QVERIFY(b.next());
            // Fails with the zero-based number of the first row that differs, 0 standing for the
            // first rowid, in place of printing two long binary values.
            if (a.value(0).toByteArray() != b.value(0).toByteArray()) QFAIL(qPrintable(QString::number(linhas)));
            ++linhas;
        }
        // The loop follows the original's rows, so extra rows in the copy would go unnoticed
        // without this; the count below rules out both tables being cut short alike.
        QVERIFY(!b.next());
        QCOMPARE(linhas, 45000);
    }

    // A backup that fails leaves the archive there was, byte for byte, and no file of its own.
    void backupFalho_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<int>("codigo");
        QTest::newRow("disco cheio") << "cheio" << int(ErroGravacao);
        QTest::newRow("pasta inexistente") << "pasta" << int(ErroGravacao);
        QTest::newRow("sem Empresa.mdb") << "sembanco" << int(ErroBancoOrigem);
        QTest::newRow("Empresa.mdb que não é banco") << "texto" << int(ErroBancoOrigem);
        QTest::newRow("sobre o próprio banco") << "proprio" << int(ErroGravacao);
        QTest::newRow("interrompido") << "parado" << int(ZIP_ER_CANCELLED);
    }
    void backupFalho() {
        QFETCH(QString, caso);
        QFETCH(int, codigo);
        PastaDadosTeste dados;
        QTemporaryDir destino;
        QString zip = destino.filePath("empresa.zip");
        // Not a zip on purpose: the backup has to leave these bytes alone, whatever they are, so
        // any recognisable content will do.
        const QByteArray anterior = "arquivo anterior";
        Escreve(zip, anterior);
        // Only the target moves. The file written above stays in destino, and the checks below
        // still look at that one.
        if (caso == "pasta") zip = destino.filePath("nao/existe/empresa.zip");
        if (caso == "sembanco") QVERIFY(QFile::remove(dados.arquivoBanco()));
        if (caso == "texto") Escreve(dados.arquivoBanco(), "isto não é um banco de dados");
        // Source and target are the same file here, so going ahead would replace the database with
        // its own archive; the comparison with banco below shows that it is intact.
        if (caso == "proprio") zip = dados.arquivoBanco();
        // Taken after the case has altered the database, so the comparison is with what the backup
        // actually met: empty bytes for "sembanco", the plain text for "texto".
        const QByteArray banco = Le(dados.arquivoBanco());
        const QStringList arquivosDados = ArquivosEm(dados.pasta());

        ResultadoZip r;
        if (caso == "cheio") {
            // Files cannot grow beyond 8192 bytes within this block. It ends before the checks, so
            // they run with the normal limit back.
            DiscoCheio cheio(8192);
            r = GravaBackup(dados.arquivoBanco(), zip);
        } else {
            // For "parado" the report of 0 is answered with true and the first one of 1 or more
            // with false, so the stop comes once the work is under way. The other cases let it run
            // on.
            r = GravaBackup(dados.arquivoBanco(), zip, [&](int p) { return caso != "parado" || p < 1; });
        }
        QCOMPARE(r.codigo, codigo);
        QCOMPARE(r.parado, caso == "parado");
        QVERIFY(!r.descricao.isEmpty());
        QCOMPARE(Le(destino.filePath("empresa.zip")), anterior);
        QCOMPARE(ArquivosEm(destino.path()), QStringList{"empresa.zip"});
        QCOMPARE(Le(dados.arquivoBanco()), banco);
        QCOMPARE(ArquivosEm(dados.pasta()), arquivosDados);
    }

    // Only the bare Empresa.mdb is taken, and only once it proves a sound database of the system;
    // any other entry is never written anywhere, and on every refusal the database stays as it was.
    void recupera_data() {
        QTest::addColumn<Entradas>("entradas");
        QTest::addColumn<int>("codigo");
        // Built once and shared by the rows. Its three marked customers are what recupera() counts
        // to see that the archive's database, and not the old one, is in place.
        const QByteArray bom = BancoComMarcas(3);
        QTest::newRow("backup bom") << Entradas{{"Empresa.mdb", bom}} << 0;
        QTest::newRow("nome em minúsculas") << Entradas{{"empresa.MDB", bom}} << 0;
        // Entries with other names are passed over, even "Dados/Empresa.mdb", as long as one bare
        // Empresa.mdb is present. The same kind of name standing alone is refused, as the "numa
        // pasta" row shows.
        QTest::newRow("entradas a mais") << Entradas{{"Leia.txt", "x"},
                                                     {"../fora.txt", "x"},
                                                     {"/tmp/fora-absoluto.txt", "x"},
                                                     {"Arquivo Morto/Modelo.mdb", "x"},
                                                     {"Empresa.mdb", bom},
                                                     {"Dados/Empresa.mdb", "x"}}
                                         << 0;
        // The last part of the name decides the code: "../x" does not name the database at all, so
        // it counts as missing, while "../Empresa.mdb" does name it but with a path, which makes
        // the name invalid.
        QTest::newRow("../x sozinho") << Entradas{{"../x", "x"}} << int(ErroSemEmpresa);
        QTest::newRow("../Empresa.mdb") << Entradas{{"../Empresa.mdb", bom}} << int(ErroNomeInvalido);
        QTest::newRow("caminho absoluto") << Entradas{{"/abs/Empresa.mdb", bom}} << int(ErroNomeInvalido);
        QTest::newRow("numa pasta") << Entradas{{"sub/Empresa.mdb", bom}} << int(ErroNomeInvalido);
        QTest::newRow("com unidade") << Entradas{{"C:\\Empresa.mdb", bom}} << int(ErroNomeInvalido);
        QTest::newRow("ligação") << Entradas{{"Empresa.mdb", "/etc/passwd", true}} << int(ErroNomeInvalido);
        // The name is matched without regard to case, so these two entries both qualify and the
        // restore refuses to choose between them.
        QTest::newRow("duas vezes") << Entradas{{"Empresa.mdb", bom}, {"EMPRESA.MDB", bom}} << int(ErroNomeInvalido);
        QTest::newRow("não é SQLite") << Entradas{{"Empresa.mdb", "Standard Jet DB"}} << int(ErroNaoEBanco);
        QTest::newRow("SQLite sem DadosEmpresa")
            << Entradas{{"Empresa.mdb", SqliteSemDadosEmpresa()}} << int(ErroOutroBanco);
        QTest::newRow("danificado") << Entradas{{"Empresa.mdb", Danificado(bom)}} << int(ErroDanificado);
        QTest::newRow("sem Empresa.mdb") << Entradas{{"Outro.mdb", bom}} << int(ErroSemEmpresa);
        QTest::newRow("zip vazio") << Entradas{} << int(ErroSemEmpresa);
        // An empty name makes recupera() write the content as a plain file; with empty content
        // too, as in the next row, no file is made and libzip's own code for a missing file is
        // expected.
        QTest::newRow("não é zip") << Entradas{{{}, "isto não é um zip"}} << int(ZIP_ER_NOZIP);
        QTest::newRow("zip inexistente") << Entradas{{{}, {}}} << int(ZIP_ER_NOENT);
    }
    void recupera() {
        QFETCH(Entradas, entradas);
        QFETCH(int, codigo);
        QTemporaryDir raiz; // the data folder inside, so a "../" would land in raiz
        QVERIFY(QDir(raiz.path()).mkpath("pasta/Dados"));
        PastaDadosTeste dados;
        const QString banco = raiz.filePath("pasta/Dados/Empresa.mdb");
        QVERIFY(QFile::copy(dados.arquivoBanco(), banco));
        const QString zip = raiz.filePath("backup.zip");
        // An entry without a name stands for a plain file of that content in place of the zip (none when empty).
        if (entradas.isEmpty() || !entradas.first().nome.isEmpty())
            CriaZip(zip, entradas);
        else if (!entradas.first().conteudo.isEmpty())
            Escreve(zip, entradas.first().conteudo);
        // Both snapshots are taken once the zip exists, so backup.zip is in the list and any
        // additional file under raiz, inside or outside the data folder, makes the later
        // comparison fail.
        const QByteArray antes = Le(banco);
        const QStringList arquivos = ArquivosEm(raiz.path());

        const ResultadoZip r = RecuperaBackup(zip, banco);
        QCOMPARE(r.codigo, codigo);
        // The description is empty exactly when the code is 0, so a refusal must come with a text
        // to show.
        QCOMPARE(r.descricao.isEmpty(), codigo == 0);
        QVERIFY(!r.emUso && !r.parado);
        QCOMPARE(ArquivosEm(raiz.path()), arquivos);
        QVERIFY(!QFile::exists("/tmp/fora-absoluto.txt"));
        if (codigo == 0) {
            QCOMPARE(Marcas(banco), 3);
            VerificaBancoDoSistema(banco);
        } else {
            QCOMPARE(Le(banco), antes);
        }
    }

    // A restore onto a missing database puts it back; onto a full disk it changes nothing.
    void recuperaSemBancoEDiscoCheio() {
        PastaDadosTeste dados;
        QTemporaryDir d;
        const QString zip = d.filePath("backup.zip");
        CriaZip(zip, {{"Empresa.mdb", BancoComMarcas(2)}});
        const QByteArray antes = Le(dados.arquivoBanco());
        const QStringList arquivos = ArquivosEm(dados.pasta());
        {
            // The zip is written before this block because the limit would stop that as well.
            // Inside it the restore cannot write a whole database, and the old one has to survive.
            DiscoCheio cheio(8192);
            QCOMPARE(RecuperaBackup(zip, dados.arquivoBanco()).codigo, int(ErroGravacao));
        }
        QCOMPARE(Le(dados.arquivoBanco()), antes);
        QCOMPARE(ArquivosEm(dados.pasta()), arquivos);

        // With the file gone there is nothing to replace; the two marked customers show that the
        // restore created the database from the archive.
        QVERIFY(QFile::remove(dados.arquivoBanco()));
        QCOMPARE(RecuperaBackup(zip, dados.arquivoBanco()).codigo, 0);
        QCOMPARE(Marcas(dados.arquivoBanco()), 2);
    }

    // Another program using the database: nothing read, nothing changed, and the caller told so.
    void recuperaEmUso() {
        PastaDadosTeste dados;
        QTemporaryDir d;
        const QString zip = d.filePath("backup.zip");
        CriaZip(zip, {{"Empresa.mdb", BancoComMarcas(1)}});
        const QByteArray antes = Le(dados.arquivoBanco());
        OutroPrograma outro(dados.arquivoBanco());
        // Confirms that the other program really holds the database; otherwise the refusal tested
        // below would have no cause.
        QVERIFY(outro.ativo());
        const ResultadoZip r = RecuperaBackup(zip, dados.arquivoBanco());
        QVERIFY(r.emUso);
        QCOMPARE(r.codigo, int(ErroEmUso));
        QCOMPARE(Le(dados.arquivoBanco()), antes);
        outro.encerra();
        // The same call with the same archive succeeds once the other program has ended, so the
        // refusal came from the use and not from the zip.
        QCOMPARE(RecuperaBackup(zip, dados.arquivoBanco()).codigo, 0);
    }

    // Wherever the restore dies, the database is the old one or the restored one, never a mix.
    void recuperaQueda() {
        CasoQueda caso;
        // The archive is built in the preparation, so the command whose interruption is examined
        // consists of the restore alone.
        caso.prepara = [](PastaDadosTeste& dados) {
            CriaZip(dados.pasta() + "backup.zip", {{"Empresa.mdb", BancoComMarcas(4)}});
        };
        caso.comando = [](PastaDadosTeste& dados) {
            const ResultadoZip r = RecuperaBackup(dados.pasta() + "backup.zip", dados.arquivoBanco());
            // A restore that returns an error would leave the old database and look like a good
            // outcome, so it stops the run instead.
            if (r.codigo != 0) qFatal("restore failed: %s", qPrintable(r.descricao));
        };
        const auto r = VerificaQueda(caso);
        QVERIFY2(r.ok, qPrintable(r.texto));
        // An interrupted restore may leave its working copy behind. It is recognised by the prefix
        // of the last path part; a leftover with another name fails the test.
        for (const QString& sobra : r.sobras)
            QVERIFY2(sobra.section('/', -1).startsWith(".~Empresa.mdb."), qPrintable(sobra));
    }

    void textos_data() {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("texto");
        // A number that is not negative gets a blank where the sign would stand, so 101 becomes "
        // 101" while -5 stays "-5". The message texts rely on this width.
        QTest::newRow("zero") << 0 << " 0";
        QTest::newRow("libzip") << int(ZIP_ER_NOZIP) << " 19";
        QTest::newRow("nossa") << int(ErroSemEmpresa) << " 101";
        QTest::newRow("negativo") << -5 << "-5";
    }
    void textos() {
        QFETCH(int, codigo);
        QFETCH(QString, texto);
        QCOMPARE(TextoCodigo(codigo), texto);
        // 9999 stands for a code without a description of its own. A code that gets the same text
        // as 9999 has been forgotten in DescricaoErroZip.
        for (int c :
             {int(ZIP_ER_NOZIP), int(ZIP_ER_CRC), int(ErroSemEmpresa), int(ErroNaoEBanco), int(ErroOutroBanco),
              int(ErroDanificado), int(ErroEmUso), int(ErroNomeInvalido), int(ErroBancoOrigem), int(ErroGravacao)})
            QVERIFY2(DescricaoErroZip(c) != DescricaoErroZip(9999), qPrintable(QString::number(c)));
    }

    // The window's routines: the file dialogs, the panel's captions, and the message each ending shows.
    void janela_data() {
        // titulo and texto are empty in the rows where the routine ends without a message;
        // janela() returns before comparing them there.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("gravar") << "gravar"
                                << "Compactar Arquivo"
                                << "Compactação realizada com sucesso!";
        QTest::newRow("gravar sem banco") << "gravarSemBanco"
                                          << "Banco de Dados não encontrado"
                                          << "O Arquivo Empresa.mdb não foi encontrado.";
        QTest::newRow("gravar cancelado no painel") << "cancelarPainel"
                                                    << ""
                                                    << "";
        QTest::newRow("gravar cancelado no diálogo") << "cancelarDialogo"
                                                     << ""
                                                     << "";
        QTest::newRow("recuperar") << "recuperar"
                                   << "Descompactar arquivo"
                                   << "Descompactação realizada com sucesso!";
        // The two blanks before 101 are intended: one belongs to the sentence and the other comes
        // from TextoCodigo.
        QTest::newRow("recuperar zip sem banco")
            << "recuperarSemEmpresa"
            << "Descompactação mal sucedida"
            << "Houve erro na Descompactação. Erro nº  101 ocorreu.\rDescrição: " + DescricaoErroZip(ErroSemEmpresa);
        QTest::newRow("recuperar em uso") << "recuperarEmUso"
                                          << "Banco de Dados em Uso"
                                          << "O banco de dados está sendo usado por outro programa.\rFeche os "
                                             "programas do sistema em todos os\rcomputadores e tente novamente.";
    }
    // "Recuperar Backup" opens in the folder of the file last chosen in either dialog (a backup
    // made, or a restore asked for); the home folder before the first, or when that folder is gone.
    void recuperarAbreNaPastaDoUltimoBackup() {
        InstalaFalsos f;
        PastaDadosTeste dados;
        manutencao().CaminhoBanco = dados.arquivoBanco();
        QTemporaryDir d;
        QVERIFY(QDir(d.path()).mkpath("copias"));
        const QString pasta = d.filePath("copias");
        QWidget janela;
        janela.setFixedSize(599, 441);
        RotinaBackup rotina(&janela);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        // With no choice queued the dialog behaves as cancelled, so this call just records where
        // it opened. pastas gains one element per dialog: 0 is this one, 1 the backup, 2 the
        // restore after it, 3 and 4 the pair around "outra", 5 the last.
        rotina.RotinaRecuperar();
        f.arquivos.escolhas.enqueue(QDir(pasta).filePath("copia.zip"));
        rotina.RotinaGravarBackup();
        QTest::mouseClick(rotina.PainelBackup()->findChild<QPushButton*>("BotaoProcesso0"), Qt::LeftButton);
        QCOMPARE(f.mensagens.textos(), QStringList{"Compactação realizada com sucesso!"});
        rotina.RotinaRecuperar();
        // Index 1 is skipped because it belongs to the backup's save dialog, whose starting place
        // janela() checks.
        QCOMPARE(f.arquivos.pastas.value(0), QDir::homePath());
        QCOMPARE(f.arquivos.pastas.value(2), pasta);
        // A restore's choice in another folder, its panel left with "Cancelar": the next open is there.
        QVERIFY(QDir(d.path()).mkpath("outra"));
        const QString outra = d.filePath("outra");
        f.arquivos.escolhas.enqueue(QDir(outra).filePath("velha.zip"));
        rotina.RotinaRecuperar();
        // BotaoProcesso1 is "Cancelar", so nothing is restored, yet the folder counts as last used
        // because the file was chosen in the dialog.
        QTest::mouseClick(rotina.PainelBackup()->findChild<QPushButton*>("BotaoProcesso1"), Qt::LeftButton);
        rotina.RotinaRecuperar();
        QCOMPARE(f.arquivos.pastas.value(3), pasta);
        QCOMPARE(f.arquivos.pastas.value(4), outra);
        // A folder gone meanwhile: the home folder again.
        QVERIFY(QDir(pasta).removeRecursively());
        // Both folders are removed, so neither the last one nor the one before it can be offered.
        QVERIFY(QDir(outra).removeRecursively());
        rotina.RotinaRecuperar();
        QCOMPARE(f.arquivos.pastas.value(5), QDir::homePath());
    }

    void janela() {
        QFETCH(QString, caso);
        QFETCH(QString, titulo);
        QFETCH(QString, texto);
        InstalaFalsos f;
        PastaDadosTeste dados;
        manutencao().CaminhoBanco = dados.arquivoBanco();
        QTemporaryDir d;
        QWidget janela;
        janela.setFixedSize(599, 441);
        RotinaBackup rotina(&janela);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QVERIFY(!rotina.PainelBackup()->isVisible() && !rotina.PainelProgressao()->isVisible());
        // Centred in the 599 by 441 window: (599 - 397) / 2 = 101 and (441 - 269) / 2 = 86. The
        // progress panel has a place of its own that does not follow this sum, so a change to the
        // window's size calls for a look at both.
        QCOMPARE(rotina.PainelBackup()->geometry(), QRect(101, 86, 397, 269));
        QCOMPARE(rotina.PainelProgressao()->geometry(), QRect(82, 104, 353, 129));

        // The case names steer the test: those beginning with "gravar" or "cancelar" take the
        // backup path, the rest the restore path. A new case has to follow this naming.
        const bool gravar = caso.startsWith("gravar") || caso.startsWith("cancelar");
        const QByteArray antes = Le(dados.arquivoBanco());
        QString zip = d.filePath("copia.zip");
        if (gravar) {
            if (caso == "gravarSemBanco") QVERIFY(QFile::remove(dados.arquivoBanco()));
            // zip already ends in ".zip" while the choice does not, so the later checks on zip
            // also show that the routine adds the extension.
            if (caso != "cancelarDialogo") f.arquivos.escolhas.enqueue(d.filePath("copia")); // typed without ".zip"
            rotina.RotinaGravarBackup();
            QCOMPARE(f.arquivos.pedidos, QStringList{"Gravar cópia de segurança (backup)"});
            // The save dialog is offered a full file name, not just a folder: empresa.zip in the
            // home folder.
            QCOMPARE(f.arquivos.pastas, QStringList{QDir(QDir::homePath()).filePath("empresa.zip")});
        } else {
            CriaZip(zip, caso == "recuperarSemEmpresa" ? Entradas{{"Leia.txt", "x"}}
                                                       : Entradas{{"Empresa.mdb", BancoComMarcas(1)}});
            f.arquivos.escolhas.enqueue(zip);
            rotina.RotinaRecuperar();
            QCOMPARE(f.arquivos.pedidos, QStringList{"Recuperar cópia de segurança (backup)"});
        }
        QCOMPARE(f.arquivos.filtros, QStringList{"Arquivos zip (*.zip)"});
        // A cancelled dialog must end the routine before the panel appears, so the panel checks
        // below do not apply.
        if (caso == "cancelarDialogo") {
            QVERIFY(!rotina.PainelBackup()->isVisible());
            QVERIFY(f.mensagens.mostradas.isEmpty());
            return;
        }

        QWidget* painel = rotina.PainelBackup();
        QVERIFY(painel->isVisible());
        const auto rotulo = [painel](const char* nome) { return painel->findChild<QLabel*>(nome); };
        QCOMPARE(rotulo("RotuloProcesso")->text(),
                 gravar ? QString("Fazer Backup - Informações") : QString("Recuperar Backup - Informações"));
        const QString origem = gravar ? dados.arquivoBanco() : zip, destino = gravar ? zip : dados.arquivoBanco();
        QCOMPARE(rotulo("RotuloOrigem")->toolTip(), QDir::toNativeSeparators(origem));
        QCOMPARE(rotulo("RotuloDestino")->toolTip(), QDir::toNativeSeparators(destino));
        // The label's text may contain zero-width spaces, which let a long path wrap; they are
        // taken out before comparing. The tooltip holds the path without them.
        QCOMPARE(rotulo("RotuloOrigem")->text().remove(QChar(0x200B)), QDir::toNativeSeparators(origem));
        QCOMPARE(painel->findChild<QGroupBox*>("QuadroOrigem")->title(), QString(" Origem dos Dados "));
        QCOMPARE(painel->findChild<QGroupBox*>("QuadroDestino")->title(), QString(" Destino dos Dados "));
        QCOMPARE(rotulo("Figura")->pixmap().toImage(),
                 (gravar ? RotinaBackup::FiguraGrava() : RotinaBackup::FiguraLe()).toImage());
        auto* ok = painel->findChild<QPushButton*>("BotaoProcesso0");
        auto* cancelar = painel->findChild<QPushButton*>("BotaoProcesso1");
        QCOMPARE(ok->text(), QString("&OK"));
        QCOMPARE(cancelar->text(), QString("&Cancelar"));
        QCOMPARE(QApplication::focusWidget(), ok);

        std::unique_ptr<OutroPrograma> outro;
        // The other program starts after the panel is open, so the use has to be noticed when OK
        // is clicked. The pointer is declared outside the condition to keep it running until the
        // test ends.
        if (caso == "recuperarEmUso") outro = std::make_unique<OutroPrograma>(dados.arquivoBanco());
        QTest::mouseClick(caso == "cancelarPainel" ? cancelar : ok, Qt::LeftButton);
        // The click returns when the routine is through, so the panels must be hidden and the wait
        // cursor gone by now, however the case ended.
        QVERIFY(!painel->isVisible());
        QVERIFY(!rotina.PainelProgressao()->isVisible());
        QVERIFY(!QApplication::overrideCursor());
        if (caso == "cancelarPainel") {
            QVERIFY(f.mensagens.mostradas.isEmpty());
            QVERIFY(!QFile::exists(zip));
            return;
        }
        QCOMPARE(f.mensagens.mostradas.size(), 1);
        QCOMPARE(f.mensagens.ultima().titulo, titulo);
        QCOMPARE(f.mensagens.ultima().texto, texto);
        const auto msgProgressao = rotina.PainelProgressao()->findChild<QLabel*>("MsgProgressao");
        // The panel is hidden but keeps its last caption, which shows that the progress display
        // was set up for the right direction even when the routine failed.
        QCOMPARE(msgProgressao->text(),
                 gravar ? QString("Barra de Progresso - Gravação") : QString("Barra de Progresso - Recuperação"));
        if (caso == "gravar") {
            QCOMPARE(f.mensagens.ultima().icone(), int(vb::Information));
            QCOMPARE(rotina.PainelProgressao()->findChild<QProgressBar*>("BarraProgressao")->value(), 100);
            QCOMPARE(LeZip(zip).keys(), QStringList{"Empresa.mdb"});
        }
        if (caso == "gravarSemBanco") QVERIFY(!QFile::exists(zip));
        if (caso == "recuperar") QCOMPARE(Marcas(dados.arquivoBanco()), 1);
        // The restores that fail: a database in use is told as information, an unusable archive as
        // a warning. In both, the database must still equal the bytes read before the dialog.
        if (caso.startsWith("recuperar") && caso != "recuperar") {
            QCOMPARE(f.mensagens.ultima().icone(),
                     caso == "recuperarEmUso" ? int(vb::Information) : int(vb::Exclamation));
            QCOMPARE(Le(dados.arquivoBanco()), antes);
        }
    }
};

QTEST_MAIN(TstManutBackup)
#include "tst_manut_backup.moc"
