// What the launcher trusts: the update settings file and the updater program.
#include "core/Seguranca.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace menu;

namespace {
// The mode is set by chmod after closing, because a newly created file takes its mode from the
// process umask and could miss the exact bits a row asks for. Writing first also lets a 0400 file
// be filled before it turns read-only.
void Grava(const QString& arquivo, const QByteArray& conteudo, mode_t modo) {
    QFile f(arquivo);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(conteudo);
    f.close();
    ::chmod(QFile::encodeName(arquivo).constData(), modo);
}
} // namespace

// QTest runs a test slot once for each row added by the slot of the same name ending in _data.
// Enum results travel as int, which spares registering the enums as metatypes. Modes are octal: in
// 0640 the 4 is the group's read bit, in 0602 the final 2 is the others' write bit.
class TesteSeguranca : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void configuracao_data() {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("estado");
        // One text with the forms the reader must accept: a section header, a comment line, CRLF
        // ends and blanks around one of the equal signs. Those blanks must not reach the value,
        // since configuracao() compares the host exactly.
        const QByteArray completo = "[Servidor]\r\n; servidor de atualizações\r\nHost = ftp.exemplo.com.br\r\n"
                                    "Porta=2121\r\nUsuario=varnel\r\nSenha=ab12cd\r\n";
        QTest::newRow("owner only") << completo << 0600 << int(EstadoConfig::Lida);
        QTest::newRow("owner read-only") << completo << 0400 << int(EstadoConfig::Lida);
        QTest::newRow("group can read") << completo << 0640 << int(EstadoConfig::Exposta);
        QTest::newRow("anyone can read") << completo << 0644 << int(EstadoConfig::Exposta);
        // Write permission without read: looking only at the read bits would let this one pass.
        QTest::newRow("others can write") << completo << 0602 << int(EstadoConfig::Exposta);
        // User and port are missing too, but configuracaoPadrao() shows they have defaults, so the
        // absent password is what makes this incomplete.
        QTest::newRow("no password") << QByteArray("Host=ftp.exemplo.com.br\r\n") << 0600
                                     << int(EstadoConfig::Incompleta);
        // 99999 is above 65535, the highest TCP port. The file is refused instead of falling back
        // to port 21.
        QTest::newRow("bad port") << QByteArray("Host=h\r\nSenha=s\r\nPorta=99999\r\n") << 0600
                                  << int(EstadoConfig::Incompleta);
        QTest::newRow("empty") << QByteArray() << 0600 << int(EstadoConfig::Incompleta);
    }

    void configuracao() {
        QFETCH(QByteArray, conteudo);
        QFETCH(int, modo);
        QTemporaryDir dir;
        const QString arquivo = dir.filePath(QStringLiteral("Atualizacao.ini"));
        Grava(arquivo, conteudo, mode_t(modo));
        const ConfigAtualizacao c = LeConfigAtualizacao(arquivo);
        QTEST(int(c.estado), "estado");
        // The rows that expect Lida all use the same complete text, so fixed values can be
        // compared here.
        if (c.estado == EstadoConfig::Lida) {
            QCOMPARE(c.servidor.host, QString("ftp.exemplo.com.br"));
            QCOMPARE(c.servidor.porta, 2121);
            QCOMPARE(c.servidor.usuario, QString("varnel"));
            QCOMPARE(c.servidor.senha, QString("ab12cd"));
        } else {
            // An exposed file must come back without its password. An incomplete one may still
            // carry what was read, as "bad port" does have a Senha line.
            QVERIFY(c.servidor.senha.isEmpty() || c.estado == EstadoConfig::Incompleta);
            const QString msg = MensagemConfig(c.estado, arquivo);
            QVERIFY(msg.contains(QStringLiteral("Atualizacao.ini")));
            // This check counts in the Exposta rows, whose file really holds ab12cd: the message
            // names the file but must not repeat the password.
            QVERIFY(!msg.contains(QStringLiteral("ab12cd")));
        }
    }

    void configuracaoPadrao() {
        // Without a user line the user is the default one; a missing file is its own case.
        QTemporaryDir dir;
        const QString arquivo = dir.filePath(QStringLiteral("Atualizacao.ini"));
        // Asked before Grava creates the file, so this is absence and not the Incompleta that an
        // empty file gives.
        QCOMPARE(LeConfigAtualizacao(arquivo).estado, EstadoConfig::Ausente);
        // No section header and bare LF ends: neither the header nor CRLF is required.
        Grava(arquivo, "Host=h\nSenha=s\n", 0600);
        const ConfigAtualizacao c = LeConfigAtualizacao(arquivo);
        QCOMPARE(c.estado, EstadoConfig::Lida);
        QCOMPARE(c.servidor.usuario, QString("varnel"));
        QCOMPARE(c.servidor.porta, 21);
    }

    void atualizador_data() {
        QTest::addColumn<int>("modoArquivo");
        QTest::addColumn<int>("modoPasta");
        QTest::addColumn<QString>("forma"); // "arquivo", "link", "pasta", "nada"
        QTest::addColumn<int>("confianca");
        QTest::newRow("trusted") << 0755 << 0755 << "arquivo" << int(Confianca::Confiavel);
        QTest::newRow("owner-only folder") << 0700 << 0700 << "arquivo" << int(Confianca::Confiavel);
        QTest::newRow("group may write it") << 0775 << 0755 << "arquivo" << int(Confianca::GravavelPorOutros);
        QTest::newRow("anyone may write it") << 0757 << 0755 << "arquivo" << int(Confianca::GravavelPorOutros);
        // Whoever can write a folder can normally replace the files in it, so a program with mode
        // 0755 is still refused when its folder is 0777 or 0775.
        QTest::newRow("anyone may write the folder")
            << 0755 << 0777 << "arquivo" << int(Confianca::PastaGravavelPorOutros);
        QTest::newRow("group may write the folder")
            << 0755 << 0775 << "arquivo" << int(Confianca::PastaGravavelPorOutros);
        QTest::newRow("not executable") << 0644 << 0755 << "arquivo" << int(Confianca::NaoExecutavel);
        // The link points to a regular 0755 file, so NaoRegular is only reached if the link itself
        // is examined and not its target.
        QTest::newRow("symbolic link") << 0755 << 0755 << "link" << int(Confianca::NaoRegular);
        QTest::newRow("a folder") << 0755 << 0755 << "pasta" << int(Confianca::NaoRegular);
        QTest::newRow("missing") << 0755 << 0755 << "nada" << int(Confianca::Ausente);
    }

    void atualizador() {
        QFETCH(int, modoArquivo);
        QFETCH(int, modoPasta);
        QFETCH(QString, forma);
        QTemporaryDir dir;
        // A subfolder takes modoPasta, which leaves the temporary folder's own mode alone.
        const QString pasta = dir.filePath(QStringLiteral("dados"));
        QDir().mkpath(pasta);
        const QString arquivo = pasta + QStringLiteral("/Atualizacao.DLL");
        const QString alvo = dir.filePath(QStringLiteral("verdadeiro"));
        // At most one of the three branches runs, and none for "nada". The file mode matters only
        // here: the link's target is fixed at 0755 and a folder in the program's place keeps its
        // default mode.
        if (forma == QLatin1String("arquivo")) Grava(arquivo, "#!/bin/sh\n", mode_t(modoArquivo));
        if (forma == QLatin1String("link")) {
            Grava(alvo, "#!/bin/sh\n", 0755);
            QVERIFY(QFile::link(alvo, arquivo));
        }
        if (forma == QLatin1String("pasta")) QDir().mkpath(arquivo);
        ::chmod(QFile::encodeName(pasta).constData(), mode_t(modoPasta));
        const Confianca c = VerificaAtualizador(arquivo);
        QTEST(int(c), "confianca");
        const QString msg = MensagemAtualizador(c, arquivo);
        // The message is empty exactly when the program is accepted, so a caller can use it as the
        // reason for a refusal. Every other verdict must say the updater was not run.
        QCOMPARE(msg.isEmpty(), c == Confianca::Confiavel);
        if (!msg.isEmpty()) QVERIFY(msg.contains(QStringLiteral("não foi executado")));
        ::chmod(QFile::encodeName(pasta).constData(), 0755);
    }

    void atualizadorDeOutroDono() {
        // chown to another user needs root, so an ordinary run skips this test.
        if (::geteuid() != 0) QSKIP("only root can give a file to another user");
        QTemporaryDir dir;
        const QString arquivo = dir.filePath(QStringLiteral("Atualizacao.DLL"));
        Grava(arquivo, "#!/bin/sh\n", 0755);
        ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
        QVERIFY(::chown(QFile::encodeName(arquivo).constData(), 65534, 65534) == 0);
        QCOMPARE(VerificaAtualizador(arquivo), Confianca::DonoEstranho);
        // The file goes back to root before the folder changes hands; otherwise its foreign owner
        // would still be there to explain the second refusal.
        QVERIFY(::chown(QFile::encodeName(arquivo).constData(), 0, 0) == 0);
        QVERIFY(::chown(QFile::encodeName(dir.path()).constData(), 65534, 65534) == 0);
        // The folder is 0755, yet its owner can write it. A foreign owner therefore counts the
        // same as a folder writable by others.
        QCOMPARE(VerificaAtualizador(arquivo), Confianca::PastaGravavelPorOutros);
        QVERIFY(::chown(QFile::encodeName(dir.path()).constData(), 0, 0) == 0);
    }
};

QTEST_GUILESS_MAIN(TesteSeguranca)
#include "tst_seguranca.moc"
