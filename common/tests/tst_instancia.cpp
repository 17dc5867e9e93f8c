// The single-instance key: one running copy per user, installation, display and executable.
#include "ui/InstanciaUnica.h"
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace comum;

// Checks that InstanciaUnica gives two starts the same socket name just when they should share one
// running copy. initTestCase lays out the folders and the link under raiz_, which later slots
// reach through Pasta or raiz_.filePath. Each _data slot fills the rows for the slot of the same
// name, which runs once per row and calls the static functions. The last slot opens real instances
// and follows a request from a second start to the copy already running.
class TesteInstancia : public QObject {
    Q_OBJECT

    QTemporaryDir raiz_;

    // A folder under the test's one ("link-A" is a link to "A"); empty stays empty.
    QString Pasta(const QString& nome) const { return nome.isEmpty() ? QString() : raiz_.filePath(nome); }

private Q_SLOTS:
    // Qt Test runs this once before the other slots, and a failure here keeps them from running,
    // so they can take the folders and the link for granted.
    void initTestCase() {
        QVERIFY(raiz_.isValid());
        QVERIFY(QDir(raiz_.path()).mkpath(QStringLiteral("A/Programas")));
        QVERIFY(QDir(raiz_.path()).mkpath(QStringLiteral("B/Programas")));
        // On a file system that ignores case this would be the folder made above, and the row on
        // folders that differ only in case would have nothing to tell apart.
        QVERIFY(QDir(raiz_.path()).mkpath(QStringLiteral("A/programas"))); // Linux tells them apart
        QVERIFY(QFile::link(raiz_.filePath(QStringLiteral("A")), raiz_.filePath(QStringLiteral("link-A"))));
    }

    // A row holds two starts and whether their names must match. The second start differs from the
    // first in at most one item, so a failing row points to the item at fault.
    void chave_data() {
        QTest::addColumn<QString>("executavel1");
        QTest::addColumn<QString>("pasta1");
        QTest::addColumn<QString>("tela1");
        QTest::addColumn<QString>("executavel2");
        QTest::addColumn<QString>("pasta2");
        QTest::addColumn<QString>("tela2");
        QTest::addColumn<bool>("mesma");
        QTest::newRow("same installation and display") << "Duvavoza"
                                                       << "A/Programas"
                                                       << ":0"
                                                       << "Duvavoza"
                                                       << "A/Programas"
                                                       << ":0" << true;
        // Both paths end in Programas: the name must depend on more than the last folder.
        QTest::newRow("another installation") << "Duvavoza"
                                              << "A/Programas"
                                              << ":0"
                                              << "Duvavoza"
                                              << "B/Programas"
                                              << ":0" << false;
        QTest::newRow("another display") << "Duvavoza"
                                         << "A/Programas"
                                         << ":0"
                                         << "Duvavoza"
                                         << "A/Programas"
                                         << ":1" << false;
        QTest::newRow("another program") << "Duvavoza"
                                         << "A/Programas"
                                         << ":0"
                                         << "Menu"
                                         << "A/Programas"
                                         << ":0" << false;
        // Case is ignored for the executable but counts for the folder, as the last row shows.
        QTest::newRow("executable's name in another case") << "Duvavoza"
                                                           << "A/Programas"
                                                           << ":0"
                                                           << "DUVAVOZA"
                                                           << "A/Programas"
                                                           << ":0" << true;
        QTest::newRow("folder with its final separator") << "Menu"
                                                         << "A/Programas"
                                                         << ":0"
                                                         << "Menu"
                                                         << "A/Programas/"
                                                         << ":0" << true;
        // Cleaning the text of the path is not enough here: the link has to be resolved on disk.
        QTest::newRow("folder through a link") << "Menu"
                                               << "A/Programas"
                                               << ":0"
                                               << "Menu"
                                               << "link-A/Programas"
                                               << ":0" << true;
        QTest::newRow("folder written with dot-dot") << "Menu"
                                                     << "A/Programas"
                                                     << ":0"
                                                     << "Menu"
                                                     << "B/../A/Programas"
                                                     << ":0" << true;
        QTest::newRow("folders that differ only in case") << "Menu"
                                                          << "A/Programas"
                                                          << ":0"
                                                          << "Menu"
                                                          << "A/programas"
                                                          << ":0" << false;
    }

    void chave() {
        QFETCH(QString, executavel1);
        QFETCH(QString, pasta1);
        QFETCH(QString, tela1);
        QFETCH(QString, executavel2);
        QFETCH(QString, pasta2);
        QFETCH(QString, tela2);
        const QString a = InstanciaUnica::NomeSocket(executavel1, Pasta(pasta1), tela1);
        const QString b = InstanciaUnica::NomeSocket(executavel2, Pasta(pasta2), tela2);
        QTEST(a == b, "mesma");
    }

    void nomeValido_data() {
        QTest::addColumn<QString>("executavel");
        QTest::addColumn<QString>("pasta");
        QTest::newRow("ordinary") << "Duvavoza" << raiz_.filePath(QStringLiteral("A/Programas"));
        // 1 + 60 x 11 + 9 gives a path of 670 characters on Linux, far above what a socket's path
        // can hold, so the folder cannot appear in the name as written.
        QTest::newRow("long folder") << "Duzerarivuza"
                                     << QDir::rootPath() + QStringLiteral("instalacao/").repeated(60) + "Programas";
        QTest::newRow("blanks, accents and separators")
            << "Traços de Concreto/../x" << QStringLiteral("/opt/Lumetra Concreto Ltda/Programas Ação");
        QTest::newRow("long executable name") << QStringLiteral("Programa").repeated(20) << "/opt/Programas";
        // The pattern's {0,16} lets the middle part be empty, so lumetra-- followed by 32 hex
        // digits passes.
        QTest::newRow("empty") << ""
                               << "";
    }

    void nomeValido() {
        // A local socket is a file in the temporary folder: its name must be short and plain.
        QFETCH(QString, executavel);
        QFETCH(QString, pasta);
        const QString nome = InstanciaUnica::NomeSocket(executavel, pasta, QStringLiteral(":0"));
        // The longest name this admits has 8 + 16 + 1 + 32 = 57 characters, which leaves room for
        // the temporary folder in the roughly one hundred bytes of a Unix socket path.
        QVERIFY2(QRegularExpression(QStringLiteral("^lumetra-[a-z0-9]{0,16}-[0-9a-f]{32}$")).match(nome).hasMatch(),
                 qPrintable(nome));
        // Listening shows that the system takes the name. The server closes at the end of the
        // slot, before the next row.
        QLocalServer servidor;
        QVERIFY2(servidor.listen(nome), qPrintable(servidor.errorString()));
    }

    void telaAtual_data() {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("tela");
        QTest::newRow("display 0") << ":0"
                                   << ":0";
        // The screen after the dot is dropped, so :0 and :0.0 lead to the same key.
        QTest::newRow("screen 0 of display 0") << ":0.0"
                                               << ":0";
        QTest::newRow("unix socket written out") << "unix:0.0"
                                                 << ":0";
        QTest::newRow("display 1") << ":1"
                                   << ":1";
        // Only the screen goes; the host stays, or a forwarded display would be taken for a local
        // display 10.
        QTest::newRow("forwarded display") << "localhost:10.0"
                                           << "localhost:10";
        QTest::newRow("no display") << ""
                                    << "";
    }

    void telaAtual() {
        // Without a window system of its own (no QGuiApplication here) the X display is read.
        QFETCH(QString, display);
        const QByteArray antes = qgetenv("DISPLAY");
        qputenv("DISPLAY", display.toLocal8Bit());
        const QString tela = InstanciaUnica::TelaAtual();
        // Restored before the comparison, because a failing QTEST leaves the slot at once.
        qputenv("DISPLAY", antes);
        QTEST(tela, "tela");
    }

    void copiaDeOutraInstalacaoNaoEhEntregue() {
        // Duvavoza runs from installation A; a start from installation B is a program of its own,
        // and only a second start from A is handed to the running copy.
        InstanciaUnica emA(QStringLiteral("tst-instancia"), Pasta(QStringLiteral("A/Programas")));
        QVERIFY(!emA.estaRodando());
        // The spy must listen before the second start from A, or its request could go uncounted.
        QSignalSpy pedido(&emA, &InstanciaUnica::ativacaoPedida);
        InstanciaUnica emB(QStringLiteral("tst-instancia"), Pasta(QStringLiteral("B/Programas")));
        QVERIFY(!emB.estaRodando());
        QVERIFY(emA.nome() != emB.nome());
        // Link and final separator together still lead to A's name, so this start finds emA, which
        // must still be alive.
        InstanciaUnica outraEmA(QStringLiteral("tst-instancia"), Pasta(QStringLiteral("link-A/Programas/")));
        QVERIFY(outraEmA.estaRodando());
        // wait() runs the event loop, which local sockets need to deliver the request, for up to
        // five seconds.
        QVERIFY(pedido.wait());
        QCOMPARE(pedido.size(), 1);
    }
};

// A QCoreApplication gives the sockets their event loop without a window system, and telaAtual
// depends on there being no QGuiApplication.
QTEST_GUILESS_MAIN(TesteInstancia)
#include "tst_instancia.moc"
