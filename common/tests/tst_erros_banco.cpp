// Engine errors as the user meets them: every SQLite result mapped to the Jet error number the programs show
// and a Portuguese description (the English text kept for the log only), the same on a real
// connection for a read-only, busy, full, deleted, replaced or damaged file, a damage asking for the
// full check once, and a transaction undone by SQLite that never lets the command go on outside it.
#include "core/BancoDados.h"
#include "core/Transacao.h"
#include "testing/FalhasDisco.h"
#include "testing/Fixture.h"
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstdio>
#include <sqlite3.h>

using comum::BancoDados;
using comum::ErroBanco;
using comum::Transacao;
using comum::teste::Imutavel;
using comum::teste::LimiteDeArquivo;

namespace {

// The descriptions are written out here instead of being asked of the library, because QCOMPARE
// checks them to the last character: a changed accent or full stop in the text shown to the user
// fails the tests.
const QString SomenteLeitura = "Não é possível atualizar. O banco de dados ou o objeto é somente leitura.";
const QString Bloqueado = "Não foi possível atualizar: o banco de dados está bloqueado por outro usuário.";
const QString DiscoCheio = "Não há espaço suficiente no disco.";
const QString DiscoOuRede = "Erro de disco ou de rede.";
// Shares number 3043 with DiscoOuRede, so only the description tells a file that was moved or
// deleted from an ordinary disk error; both have to be compared.
const QString Movido = "Erro de disco ou de rede: o arquivo do banco de dados foi apagado, movido ou substituído "
                       "enquanto o programa estava aberto.";
const QString Danificado = "O banco de dados está danificado ou não é um banco de dados.";
const QString Pequeno = "O campo é pequeno demais para aceitar a quantidade de dados que você tentou adicionar.";

// Kept outside the class because the warning handler is a plain function with nowhere to carry an
// object. Each call appends, so a warning given twice shows up as two entries.
QStringList avisados;
void Avisa(const QString& arquivo) {
    avisados << arquivo;
}

} // namespace

// Every test row starts from a new file that init() builds and a handler that records damage
// warnings. The mapping is checked first with made-up codes and no connection, then the same
// numbers and texts are provoked on real files, and finally the state of the transaction after a
// failure is checked. The tests rely on criaBanco() giving 401 rows, with 'antes' as Codigo 1.
class TstErrosBanco : public QObject {
    Q_OBJECT

    QTemporaryDir pasta_;
    // The folder lives as long as the test object, so this path is the same for every test and the
    // files in it have to be removed between them.
    QString arquivo_;
    BancoDados::AvisoDanificado avisoAnterior_ = nullptr;

    // Table T with the row saved before the failure, and enough rows to fill many pages.
    void criaBanco() {
        // The connection ends with this function, so the tests can copy, damage or replace a file
        // that this helper no longer holds open.
        auto b = BancoDados::abre(arquivo_, true);
        b->executa("CREATE TABLE T (Codigo INTEGER PRIMARY KEY AUTOINCREMENT, Nome TEXT CHECK(length(Nome) <= 10), "
                   "Dado)");
        b->executa("INSERT INTO T (Nome) VALUES ('antes')");
        // The recursion yields 1 to 400, and 400 blobs of 300 bytes are 120000 bytes, more than 29
        // pages of 4096. Page 20, which the damage tests overwrite, therefore falls among the rows
        // of T. Nome stays null, which the CHECK accepts.
        b->executa("INSERT INTO T (Dado) SELECT randomblob(300) FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                   "SELECT i + 1 FROM n WHERE i < 400) SELECT i FROM n)");
    }
    int linhas(BancoDados& b) { return b.valor("SELECT count(*) FROM T").toInt(); }
    // Pages count from 1: page 20 starts at byte 19 * 4096 = 77824. The junk may run past one
    // page, which is how the whole file gets overwritten. A failed QVERIFY here leaves only this
    // helper, not the calling test.
    void danificaPagina(qint64 pagina, const QByteArray& lixo) {
        QFile f(arquivo_);
        // ReadWrite keeps the existing contents; opening for writing alone would empty the file
        // first.
        QVERIFY(f.open(QIODevice::ReadWrite));
        f.seek((pagina - 1) * 4096);
        f.write(lixo);
    }

private Q_SLOTS:
    void init() {
        QVERIFY(pasta_.isValid());
        arquivo_ = pasta_.filePath("Empresa.mdb");
        // Removes the copy and any journal as well as the database. With the old file left there
        // CREATE TABLE would fail, and an old journal could be replayed into the new file of the
        // same name.
        for (const QString& f : QDir(pasta_.path()).entryList(QDir::Files))
            QFile::remove(pasta_.filePath(f));
        criaBanco();
        avisados.clear();
        // Installed after the database is built and the list cleared, so only warnings from the
        // test itself are counted. The previous handler is kept for cleanup() to put back, even
        // when the test fails.
        avisoAnterior_ = BancoDados::defineAvisoDanificado(&Avisa);
    }
    void cleanup() { BancoDados::defineAvisoDanificado(avisoAnterior_); }

    void mapeamento_data() {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("mensagem");
        // The errno that goes with the SQLite code. It matters for the I/O errors, where the same
        // code can mean a full disk or a broken one.
        QTest::addColumn<int>("erroSistema");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("descricao");
        const QString leitura = "attempt to write a readonly database";
        QTest::newRow("read-only file") << SQLITE_READONLY << leitura << 0 << 3027 << SomenteLeitura;
        QTest::newRow("read-only, journal cannot roll back")
            << SQLITE_READONLY_ROLLBACK << leitura << 0 << 3027 << SomenteLeitura;
        QTest::newRow("read-only folder") << SQLITE_READONLY_DIRECTORY << leitura << 0 << 3027 << SomenteLeitura;
        // The low byte of this extended code is SQLITE_READONLY and the message is the same as in
        // the rows above, yet the number is 3043 and not 3027. The extended code must be looked at
        // before the basic one.
        QTest::newRow("file deleted or replaced") << SQLITE_READONLY_DBMOVED << leitura << 0 << 3043 << Movido;
        QTest::newRow("busy past the timeout") << SQLITE_BUSY << "database is locked" << 0 << 3260 << Bloqueado;
        // An errno left from an earlier call must not turn a lock into a full disk: with ENOSPC
        // present the answer is still 3260.
        QTest::newRow("busy, stale errno ignored")
            << SQLITE_BUSY << "database is locked" << ENOSPC << 3260 << Bloqueado;
        QTest::newRow("busy recovering a journal")
            << SQLITE_BUSY_RECOVERY << "database is locked" << 0 << 3260 << Bloqueado;
        QTest::newRow("table locked") << SQLITE_LOCKED << "database table is locked" << 0 << 3260 << Bloqueado;
        QTest::newRow("disk full") << SQLITE_FULL << "database or disk is full" << 0 << 3026 << DiscoCheio;
        // For I/O errors errno decides. EFBIG, ENOSPC and EDQUOT give 3026, while EIO on the same
        // SQLITE_IOERR_FSYNC gives 3043.
        QTest::newRow("write past the file size limit")
            << SQLITE_IOERR_WRITE << "disk I/O error" << EFBIG << 3026 << DiscoCheio;
        QTest::newRow("no space left on write")
            << SQLITE_IOERR_WRITE << "disk I/O error" << ENOSPC << 3026 << DiscoCheio;
        QTest::newRow("quota exceeded on fsync")
            << SQLITE_IOERR_FSYNC << "disk I/O error" << EDQUOT << 3026 << DiscoCheio;
        QTest::newRow("read error") << SQLITE_IOERR_READ << "disk I/O error" << EIO << 3043 << DiscoOuRede;
        QTest::newRow("fsync error") << SQLITE_IOERR_FSYNC << "disk I/O error" << EIO << 3043 << DiscoOuRede;
        QTest::newRow("share gone on a lock") << SQLITE_IOERR_LOCK << "disk I/O error" << ENOLCK << 3043 << DiscoOuRede;
        QTest::newRow("journal cannot be created")
            << SQLITE_CANTOPEN << "unable to open database file" << 0 << 3043 << DiscoOuRede;
        QTest::newRow("damaged page") << SQLITE_CORRUPT << "database disk image is malformed" << 0 << 3049
                                      << Danificado;
        QTest::newRow("damaged index") << SQLITE_CORRUPT_INDEX << "database disk image is malformed" << 0 << 3049
                                       << Danificado;
        QTest::newRow("not a database") << SQLITE_NOTADB << "file is not a database" << 0 << 3049 << Danificado;
        // The code is the one a validation rule gives, so the message has to decide: a failed
        // check on length(Nome) is 3163, one on Valor > 0 is 3317.
        QTest::newRow("value too long") << SQLITE_CONSTRAINT_CHECK << "CHECK constraint failed: length(Nome) <= 42" << 0
                                        << 3163 << Pequeno;
        QTest::newRow("string too big") << SQLITE_TOOBIG << "string or blob too big" << 0 << 3163 << Pequeno;
        QTest::newRow("validation rule") << SQLITE_CONSTRAINT_CHECK << "CHECK constraint failed: Valor > 0" << 0 << 3317
                                         << "Um ou mais valores são proibidos pela regra de validação definida para "
                                            "o campo.";
        QTest::newRow("duplicate") << SQLITE_CONSTRAINT_UNIQUE << "UNIQUE constraint failed: T.Chave" << 0 << 3022
                                   << "As alterações não foram feitas porque criariam valores duplicados no índice, "
                                      "na chave primária ou no relacionamento.";
        // A repeated primary key has its own extended code but must read the same as any other
        // duplicate, 3022.
        QTest::newRow("duplicate counter")
            << SQLITE_CONSTRAINT_PRIMARYKEY << "UNIQUE constraint failed: T.Codigo" << 0 << 3022
            << "As alterações não foram feitas porque criariam valores duplicados no "
               "índice, na chave primária ou no relacionamento.";
        QTest::newRow("required value") << SQLITE_CONSTRAINT_NOTNULL << "NOT NULL constraint failed: T.Nome" << 0
                                        << 3314 << "O campo não pode conter um valor nulo.";
        QTest::newRow("related row missing")
            << SQLITE_CONSTRAINT_FOREIGNKEY << "FOREIGN KEY constraint failed" << 0 << 3201
            << "O registro não pode ser adicionado ou alterado porque falta um registro relacionado.";
        QTest::newRow("type mismatch") << SQLITE_MISMATCH << "datatype mismatch" << 0 << 3421
                                       << "Erro de conversão de tipo de dados.";
        QTest::newRow("out of memory") << SQLITE_NOMEM << "out of memory" << 0 << 3035
                                       << "Recursos do sistema excedidos.";
        QTest::newRow("statement refused")
            << SQLITE_ERROR << "no such table: Nada" << 0 << 3001 << "Argumento inválido.";
        // A result with no Jet counterpart falls to 3000, and the number in brackets is the SQLite
        // code itself: SQLITE_INTERRUPT is 9.
        QTest::newRow("interrupted") << SQLITE_INTERRUPT << "interrupted" << 0 << 3000
                                     << "Erro reservado (9); não há mensagem para este erro.";
    }
    void mapeamento() {
        QFETCH(int, codigo);
        QFETCH(QString, mensagem);
        QFETCH(int, erroSistema);
        QFETCH(int, numero);
        QFETCH(QString, descricao);
        const ErroBanco e = BancoDados::erroDe(codigo, mensagem, erroSistema);
        QCOMPARE(e.numero(), numero);
        QCOMPARE(e.descricao(), descricao);
        // The engine's English text and code reach the log through detalhe(), never the box.
        QVERIFY2(e.detalhe().contains(mensagem), qPrintable(e.detalhe()));
        QVERIFY(e.detalhe().contains(QString::number(codigo)));
        // Code that kept only the number and the description must still be able to get the same
        // detail back.
        QCOMPARE(comum::DetalheDoErro(numero, descricao), e.detalhe());
    }

    // The same failures met on a real connection, each leaving what was saved before.
    void naConexao_data() {
        // These keys are compared with string literals in naConexao(), so both places must change
        // together. A key that matches no branch runs the plain insert, which succeeds and fails
        // the row with error number 0.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<int>("avisos");
        QTest::newRow("read-only file") << "somente leitura" << 3027 << SomenteLeitura << 0;
        QTest::newRow("locked by another PC") << "ocupado" << 3260 << Bloqueado << 0;
        QTest::newRow("disk full") << "cheio" << 3026 << DiscoCheio << 0;
        QTest::newRow("file size limit") << "limite" << 3026 << DiscoCheio << 0;
        QTest::newRow("file deleted") << "apagado" << 3043 << Movido << 0;
        QTest::newRow("file replaced") << "substituido" << 3043 << Movido << 0;
        QTest::newRow("damaged page met by a read") << "danificado" << 3049 << Danificado << 1;
        QTest::newRow("file overwritten by another") << "nao e banco" << 3049 << Danificado << 1;
    }
    void naConexao() {
        QFETCH(QString, caso);
        QFETCH(int, numero);
        QFETCH(QString, descricao);
        QFETCH(int, avisos);
        // Taken while the file is still good. The replacement case renames it over the database,
        // so the contents are equal and only the identity of the file differs.
        const QString copia = pasta_.filePath("copia.mdb");
        QVERIFY(QFile::copy(arquivo_, copia));
        std::unique_ptr<Imutavel> imutavel;
        if (caso == "somente leitura") {
            // Made before the connection under test opens, because that connection has to find the
            // file read-only at the open for somenteLeitura() to be true.
            imutavel = std::make_unique<Imutavel>(arquivo_);
            if (!imutavel->ok()) QSKIP("chattr +i is not available here");
        }
        // Counted on a connection of its own, so the one under test has read no page of T yet.
        const int antes = linhas(*BancoDados::abre(arquivo_));
        auto banco = BancoDados::abre(arquivo_);
        QCOMPARE(banco->somenteLeitura(), caso == "somente leitura");
        // The order of these declarations matters: locals are destroyed in reverse, so the other
        // transaction ends before the connection it refers to.
        std::unique_ptr<BancoDados> outro;
        std::unique_ptr<Transacao> outraTransacao;
        std::unique_ptr<LimiteDeArquivo> limite;
        QString sql = "INSERT INTO T (Nome) VALUES ('novo')";
        if (caso == "ocupado") {
            outro = BancoDados::abre(arquivo_);
            // The second connection's open transaction is the lock; the short wait makes the
            // tested connection give up soon.
            outraTransacao = std::make_unique<Transacao>(*outro);
            banco->defineTempoEspera(50);
        } else if (caso == "cheio") {
            // Forbids the file to grow beyond its present pages. The 100000-byte blob needs about
            // 25 more, so SQLite reports a full database without the disk being full.
            banco->executa(QStringLiteral("PRAGMA max_page_count = %1").arg(banco->valor("PRAGMA page_count").toInt()));
            sql = "INSERT INTO T (Dado) VALUES (randomblob(100000))";
        } else if (caso == "limite") {
            limite = std::make_unique<LimiteDeArquivo>(QFileInfo(arquivo_).size());
            sql = "INSERT INTO T (Dado) VALUES (randomblob(100000))";
        } else if (caso == "apagado") {
            // On Unix an open file can be deleted and its descriptor goes on working, so the error
            // depends on SQLite noticing that the path no longer leads to it.
            QVERIFY(QFile::remove(arquivo_));
        } else if (caso == "substituido") {
            // std::rename replaces an existing target, which QFile::rename refuses to do.
            QCOMPARE(std::rename(QFile::encodeName(copia), QFile::encodeName(arquivo_)), 0);
        } else if (caso == "danificado") {
            // The connection is already open, so the damage is met only when the query goes
            // through the rows and reaches page 20.
            danificaPagina(20, QByteArray(4096, '\xA5'));
            sql = "SELECT sum(length(Dado)) FROM T";
        } else if (caso == "nao e banco") {
            danificaPagina(1, QByteArray(QFileInfo(arquivo_).size(), 'x'));
            sql = "SELECT count(*) FROM T";
        }
        // Number 0 means nothing was thrown; no row expects it, so a command that wrongly succeeds
        // fails the test.
        ErroBanco erro(0, QString());
        try {
            // Opening the transaction and confirming it are inside the try too, since a failure
            // may come at either. When something throws, t is destroyed before the catch runs, so
            // the level checked below must be back to 0.
            Transacao t(*banco);
            banco->executa(sql);
            t.confirma();
        } catch (const ErroBanco& e) {
            erro = e;
        }
        // The limit and the other connection's lock have to go before the file is opened again for
        // the checks.
        limite.reset();
        outraTransacao.reset();
        QCOMPARE(erro.numero(), numero);
        QCOMPARE(erro.descricao(), descricao);
        // Builds a list with the path repeated avisos times: empty for 0, one entry for 1. A
        // second warning for the same damage would fail here.
        QCOMPARE(avisados, QStringList(avisos, arquivo_));
        QCOMPARE(banco->nivelTransacao(), 0);
        if (caso == "danificado" || caso == "nao e banco") return;
        // Nothing of the failed command, nothing lost of what was there, no journal left to replay.
        QVERIFY(!QFile::exists(arquivo_ + "-journal"));
        // The failed command must not bring a deleted file back as a new, empty database.
        if (caso == "apagado") {
            QVERIFY(!QFile::exists(arquivo_));
            return;
        }
        imutavel.reset();
        // A new connection reads what is really in the file, not pages the failed one may still
        // hold in memory.
        auto depois = BancoDados::abre(arquivo_);
        QCOMPARE(depois->valor("PRAGMA integrity_check").toString(), QString("ok"));
        QCOMPARE(linhas(*depois), antes);
        QCOMPARE(depois->valor("SELECT Nome FROM T WHERE Codigo = 1").toString(), QString("antes"));
        QCOMPARE(depois->valor("SELECT count(*) FROM T WHERE Nome = 'novo'").toInt(), 0);
    }

    // Code that steps its own statements on the handle (the cursor) gets the same error and warning.
    void erroDaConexaoCrua() {
        auto banco = BancoDados::abre(arquivo_);
        danificaPagina(20, QByteArray(4096, '\xA5'));
        sqlite3_stmt* st = nullptr;
        QCOMPARE(sqlite3_prepare_v2(banco->nativo(), "SELECT sum(length(Dado)) FROM T", -1, &st, nullptr), SQLITE_OK);
        // The sum gives no row until every record has been read, so the step runs into the damaged
        // page first.
        QVERIFY(sqlite3_step(st) != SQLITE_ROW);
        // Taken straight after the step: another call on the connection could replace the error it
        // holds.
        const ErroBanco e = BancoDados::erroDaConexao(banco->nativo());
        sqlite3_finalize(st);
        QCOMPARE(e.numero(), 3049);
        QCOMPARE(e.descricao(), Danificado);
        QCOMPARE(avisados.size(), 1);
        // The path comes from the connection here, so both sides are made canonical; a symbolic
        // link in the temporary folder's path would make equal files look different.
        QCOMPARE(QFileInfo(avisados.first()).canonicalFilePath(), QFileInfo(arquivo_).canonicalFilePath());
    }

    // The start-up repairs a file damaged at the open itself: no request for the full check then.
    void danoAoAbrirNaoPedeVerificacao() {
        // Covers the 100-byte file header and the start of the schema page, so the open itself
        // fails.
        danificaPagina(1, QByteArray(200, 'x'));
        QCOMPARE(comum::teste::NumeroDoErro([&] { BancoDados::abre(arquivo_); }), 3049);
        QVERIFY(avisados.isEmpty());
    }

    // A full disk makes SQLite undo the whole transaction: the command's next statement must fail
    // too, not run and stay on its own.
    void transacaoDesfeitaPeloBanco() {
        auto banco = BancoDados::abre(arquivo_);
        // A small page cache spills the big row to the file in the middle of the statement.
        banco->executa("PRAGMA cache_size = 5");
        const int antes = linhas(*banco);
        int depoisDaFalha = 0;
        try {
            Transacao t(*banco);
            // This insert succeeds, and must still vanish with the rest when SQLite undoes the
            // transaction.
            banco->executa("INSERT INTO T (Nome) VALUES ('primeiro')");
            try {
                // The limit ends with this inner block, before the next statement runs. The later
                // refusal therefore comes from the undone transaction and not from lack of space.
                LimiteDeArquivo limite(QFileInfo(arquivo_).size());
                banco->executa("INSERT INTO T (Dado) VALUES (randomblob(100000))");
            } catch (const ErroBanco& e) {
                QCOMPARE(e.numero(), 3026);
            }
            // With the transaction gone, SQLite would run this insert in autocommit and save it by
            // itself. It must be refused with the number of the first failure, 3026.
            depoisDaFalha = comum::teste::NumeroDoErro([&] { banco->executa("INSERT INTO T (Nome) VALUES ('x')"); });
            // Confirming must throw as well, or the caller would take the lost work for saved; the
            // QFAIL below catches a silent success.
            t.confirma();
            QFAIL("the commit of an undone transaction reported success");
        } catch (const ErroBanco& e) {
            QCOMPARE(e.numero(), 3026);
        }
        QCOMPARE(depoisDaFalha, 3026);
        QCOMPARE(banco->nivelTransacao(), 0);
        // Neither 'primeiro' nor 'x' is there: the count is the one taken before the transaction.
        QCOMPARE(linhas(*banco), antes);
        // The connection works again for the next command.
        Transacao outra(*banco);
        banco->executa("INSERT INTO T (Nome) VALUES ('depois')");
        outra.confirma();
        QCOMPARE(linhas(*banco), antes + 1);
    }
};

QTEST_GUILESS_MAIN(TstErrosBanco)
#include "tst_erros_banco.moc"
