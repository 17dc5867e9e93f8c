// The update check end to end against a real FTP server on 127.0.0.1, and what the launcher
// does with its result.
#include "ServidorFtp.h"
#include "core/Comum.h"
#include "core/Internet.h"
#include "core/Programa.h"
#include "testing/Falsos.h"
#include "ui/Atualiza.h"
#include "ui/Menu.h"
#include <QApplication>
#include <QCheckBox>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <sys/stat.h>

using namespace menu;
using menu::teste::EntradaVersao;
using menu::teste::ServidorFtp;

namespace {

// A port nothing listens on: taken from the system and released at once.
int PortaFechada() {
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    const int porta = s.serverPort();
    s.close();
    return porta;
}

// The running version with its revision raised past nine, so the published one has more digits.
QString VersaoMaisNova() {
    // With 4.0.3 in use this gives 4.0.12. Compared as text, "12" sorts before "3", so a check
    // that did not compare numbers would miss the update. Needs a version of three parts.
    const QStringList p = VersaoEmUso().split('.');
    return QStringLiteral("%1.%2.%3").arg(p[0], p[1]).arg(p[2].toInt() + 9);
}

} // namespace

// One server lives for the whole run, while folders and published files are renewed for each test.
// Some tests call VerificaAtualizacao directly with the values of Servidor(); the others press the
// button of a Menu, which takes its server from the settings file written by GravaConfig.
class TesteAtualizacao : public QObject {
    Q_OBJECT

    std::unique_ptr<ServidorFtp> servidor_;
    // The downloaded copy and the error log land below dados_; the settings file is read from
    // programa_. Keeping them apart shows a mix-up of the two folders as a missing file.
    std::unique_ptr<QTemporaryDir> dados_, programa_;

    // The defaults log in successfully; a test passes another user or password to make the login
    // fail.
    ServidorAtualizacao Servidor(const QString& usuario = QStringLiteral("varnel"),
                                 const QString& senha = ServidorFtp::Senha) const {
        ServidorAtualizacao s;
        s.host = QStringLiteral("127.0.0.1");
        s.porta = servidor_->porta();
        s.usuario = usuario;
        s.senha = senha;
        return s;
    }
    QString PastaDados() const { return dados_->path() + '/'; }
    QString CopiaLocal() const { return dados_->filePath(QStringLiteral("Updates/Atualizacao.txt")); }

    // Points the launcher at the test server's current port, which differs between runs. The mode
    // is set to owner-only afterwards, since a settings file that others can read is refused, as
    // senhaNuncaAparece checks.
    void GravaConfig(const QString& senha) {
        const QString arquivo = programa_->filePath(QStringLiteral("Atualizacao.ini"));
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(QStringLiteral("[Servidor]\r\nHost=127.0.0.1\r\nPorta=%1\r\nUsuario=varnel\r\nSenha=%2\r\n")
                    .arg(servidor_->porta())
                    .arg(senha)
                    .toUtf8());
        f.close();
        ::chmod(QFile::encodeName(arquivo).constData(), 0600);
    }

private Q_SLOTS:
    // A skip raised here skips all tests of the class, so a machine without Python or pyftpdlib
    // reports a skip and its reason instead of a row of failures.
    void initTestCase() {
        servidor_ = std::make_unique<ServidorFtp>();
        if (!servidor_->pronto()) QSKIP(qPrintable(QStringLiteral("sem servidor FTP: ") + servidor_->erro()));
    }

    void cleanupTestCase() { servidor_.reset(); }

    // Runs before each test function and each data row, so a copy downloaded by one row cannot
    // satisfy the next. Updates has to be made here because the check does not create it; Dados is
    // where the error log goes.
    void init() {
        dados_ = std::make_unique<QTemporaryDir>();
        programa_ = std::make_unique<QTemporaryDir>();
        QDir(dados_->path()).mkpath(QStringLiteral("Updates"));
        QDir(dados_->path()).mkpath(QStringLiteral("Dados"));
        comum::programa().pastaDados = PastaDados();
        comum::programa().pastaPrograma = programa_->path() + '/';
        // The two homes hold different versions, so the version read back tells which file came
        // down: 4.0.10 from the update folder, 3.0.0 from the login folder.
        servidor_->publica(EntradaVersao("4.0.10"));
        servidor_->publicaNaCasaDoVazio(EntradaVersao("3.0.0"));
    }

    // The columns erro and versao are independent: a row may expect a failure and still a version,
    // as the one for the user without an update folder does.
    void verificacao_data() {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<bool>("comUpdates");
        QTest::addColumn<bool>("portaFechada");
        QTest::addColumn<bool>("erro");
        QTest::addColumn<QString>("versao");
        QTest::newRow("downloaded") << "varnel" << ServidorFtp::Senha << true << false << false << "4.0.10";
        QTest::newRow("failed login") << "varnel"
                                      << "errada" << true << false << true << "";
        QTest::newRow("unknown user") << "ninguem" << ServidorFtp::Senha << true << false << true << "";
        QTest::newRow("no Updates folder here") << "varnel" << ServidorFtp::Senha << false << false << true << "";
        // The folder change fails; the file of the login folder still comes down, and the check
        // reports the failure all the same.
        QTest::newRow("no update folder on the server")
            << "vazio" << ServidorFtp::Senha << true << false << true << "3.0.0";
        QTest::newRow("nothing listening") << "varnel" << ServidorFtp::Senha << true << true << true << "";
    }

    void verificacao() {
        QFETCH(QString, usuario);
        QFETCH(QString, senha);
        QFETCH(bool, comUpdates);
        QFETCH(bool, portaFechada);
        // rmdir succeeds because init() has just made the folder and nothing has been downloaded
        // into it yet.
        if (!comUpdates) QDir(dados_->path()).rmdir(QStringLiteral("Updates"));
        ServidorAtualizacao s = Servidor(usuario, senha);
        // Replaces the port of the running server, so the connection itself is refused and the
        // login is never reached.
        if (portaFechada) s.porta = PortaFechada();

        const ResultadoVerificacao r = VerificaAtualizacao(s, PastaDados());
        QTEST(r.erroConexao, "erro");
        QTEST(r.nova.versao, "versao");
        QFETCH(QString, versao);
        // A local copy must exist exactly where a version is expected. For the missing server
        // folder that means a file on disk although erroConexao is true; for a failed login it
        // means no file at all.
        QCOMPARE(QFile::exists(CopiaLocal()), !versao.isEmpty());
        // The check must fail without creating the missing folder on its own.
        if (!comUpdates) QVERIFY(!QDir(dados_->filePath(QStringLiteral("Updates"))).exists());
    }

    // Date, comment and importance keep the CR LF that ends their line in the file, while the
    // version is compared without one in the other tests. The details text relies on those line
    // ends when it joins the fields.
    void copiaBaixadaEmTexto() {
        const ResultadoVerificacao r = VerificaAtualizacao(Servidor(), PastaDados());
        QVERIFY(!r.erroConexao);
        QCOMPARE(r.nova.data, QString("05-09-2009\r\n"));
        QCOMPARE(r.nova.comentario, QString("Corrige o caixa.\r\n"));
        QCOMPARE(r.nova.importancia, QString("Alta\r\n"));
    }

    // The 5 MiB of filler (5,242,880 bytes) follow a complete, valid entry. A check that kept the
    // first part of the transfer would find 4.0.10 and pass, so the failure expected here can only
    // come from the size.
    void arquivoEnormeRecusado() {
        // Far too large for a version file: the transfer is cut, nothing is written, the check fails.
        servidor_->publica(EntradaVersao("4.0.10") + QByteArray(5 * 1024 * 1024, 'x'));
        const ResultadoVerificacao r = VerificaAtualizacao(Servidor(), PastaDados());
        QVERIFY(r.erroConexao);
        QVERIFY(!QFile::exists(CopiaLocal()));
    }

    // Three checks in one data folder, in this order. The first leaves a copy with 4.0.10; the
    // second cannot log in to fetch 4.0.11 and so reads that copy; the third logs in and replaces
    // it. A filled version therefore proves nothing by itself: callers must look at erroConexao
    // first.
    void falhaDepoisDeUmSucessoLeACopiaAntiga() {
        QVERIFY(!VerificaAtualizacao(Servidor(), PastaDados()).erroConexao);
        servidor_->publica(EntradaVersao("4.0.11"));
        const ResultadoVerificacao falha = VerificaAtualizacao(Servidor("varnel", "errada"), PastaDados());
        QVERIFY(falha.erroConexao);
        QCOMPARE(falha.nova.versao, QString("4.0.10")); // the earlier copy, untouched
        const ResultadoVerificacao denovo = VerificaAtualizacao(Servidor(), PastaDados());
        QVERIFY(!denovo.erroConexao); // each check starts with the flag cleared
        QCOMPARE(denovo.nova.versao, QString("4.0.11"));
    }

    // Rows that end in a message and not in an offer. Equal, suffixed and older versions give the
    // information box; a failed login and a file without a version share the connection error,
    // with another style and title.
    void botaoAtualizacao_data() {
        QTest::addColumn<QString>("publicada");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("estilo");
        QTest::addColumn<QString>("titulo");
        const QString ok = ServidorFtp::Senha;
        QTest::newRow("same version") << VersaoEmUso() << ok << "Você está utilizando a versão mais recente do Lumetra."
                                      << int(comum::vb::Information) << "Lumetra";
        // A suffix downloads like any version: the numbers decide, not a connection error.
        QTest::newRow("beta of the version in use")
            << VersaoEmUso() + " beta" << ok << "Você está utilizando a versão mais recente do Lumetra."
            << int(comum::vb::Information) << "Lumetra";
        QTest::newRow("older version") << "1.0.0" << ok << "Você está utilizando a versão mais recente do Lumetra."
                                       << int(comum::vb::Information) << "Lumetra";
        // The server holds a newer version here, yet the failed login must lead to the error box
        // and not to the offer dialog.
        QTest::newRow("failed login") << VersaoMaisNova() << "errada"
                                      << "Houve erro na conexão" << int(comum::vb::OKOnly) << "Sistema Lumetra";
        // The file downloads without trouble but its version line is empty, and that is reported
        // like a failed connection.
        QTest::newRow("no version in the file")
            << "" << ok << "Houve erro na conexão" << int(comum::vb::OKOnly) << "Sistema Lumetra";
    }

    // The version file, the settings and the fakes must all be in place before the click, because
    // the check runs inside ClicaBotao. When it returns the message has been recorded, so the
    // counts can be compared at once.
    void botaoAtualizacao() {
        QFETCH(QString, publicada);
        QFETCH(QString, senha);
        comum::teste::InstalaFalsos falsos;
        servidor_->publica(EntradaVersao(publicada.toUtf8()));
        GravaConfig(senha);
        Menu menu;
        QSignalSpy fechou(&menu, &Menu::fechado);
        menu.ClicaBotao(BotaoAtualizacao);
        QCOMPARE(falsos.mensagens.mostradas.size(), 1);
        QTEST(falsos.mensagens.ultima().texto, "mensagem");
        QTEST(falsos.mensagens.ultima().estilo, "estilo");
        QTEST(falsos.mensagens.ultima().titulo, "titulo");
        // No row leads to an accepted update, so the window must stay open and fechado must not be
        // emitted.
        QVERIFY(!menu.atualizacaoAceita());
        QCOMPARE(fechou.count(), 0);
        QCOMPARE(falsos.sons.tocados.size(), 0); // no sound files installed here
    }

    // Command 0 accepts and 1 declines. The column marcado is the state given to the check box,
    // and confiavel decides whether the updater file may be written by others.
    void novaVersaoOferecida_data() {
        QTest::addColumn<int>("comando");
        QTest::addColumn<bool>("marcado");
        QTest::addColumn<bool>("confiavel");
        QTest::newRow("Atualizar, trusted updater") << 0 << true << true;
        QTest::newRow("Atualizar, updater others may change") << 0 << false << false;
        QTest::newRow("Agora não") << 1 << false << true;
    }

    void novaVersaoOferecida() {
        QFETCH(int, comando);
        QFETCH(bool, marcado);
        QFETCH(bool, confiavel);
        comum::teste::InstalaFalsos falsos;
        servidor_->publica(EntradaVersao(VersaoMaisNova().toUtf8()));
        GravaConfig(ServidorFtp::Senha);
        // A shell script under the updater's name, in the data folder. With mode 0755 only its
        // owner may write to it and it is started; with 0777 the update is still accepted, but
        // nothing is started and a message says so.
        const QString atualizador = dados_->filePath(QStringLiteral("Atualizacao.DLL"));
        QFile f(atualizador);
        f.open(QIODevice::WriteOnly);
        f.write("#!/bin/sh\n");
        f.close();
        ::chmod(QFile::encodeName(atualizador).constData(), confiavel ? 0755 : 0777);
        ::chmod(QFile::encodeName(dados_->path()).constData(), 0755);

        Menu menu;
        QSignalSpy fechou(&menu, &Menu::fechado);
        QString detalhes;
        // The check runs the event loop once before the dialog opens: wait for the dialog itself.
        QTimer vigia;
        // ClicaBotao does not return while the modal dialog is open, so the answer has to come
        // from inside the dialog's own event loop. The timer looks every 10 ms and does nothing
        // until the active modal widget is an Atualiza.
        connect(&vigia, &QTimer::timeout, this, [&] {
            auto* d = qobject_cast<Atualiza*>(QApplication::activeModalWidget());
            if (!d) return;
            // Stopped before the click so that the timer cannot answer twice. The text is taken
            // while the dialog is open, and the box is set before the click because its state is
            // saved with the answer.
            vigia.stop();
            detalhes = d->texto();
            d->checar()->setChecked(marcado);
            d->ClicaComando(comando);
        });
        vigia.start(10);
        menu.ClicaBotao(BotaoAtualizacao);
        // Ends the polling also when no dialog appeared; detalhes is then empty and the
        // comparisons below fail.
        vigia.stop();

        const QString esperado = QStringLiteral("A versão em uso é %1 e a nova versão disponível é %2\r\n"
                                                "A data da nova versão é de 05-09-2009\r\n\r\n"
                                                "Comentário sobre nova versão:\r\n\r\nCorrige o caixa.\r\n\r\n"
                                                "Grau de Importância: Alta\r\n")
                                     .arg(VersaoEmUso(), VersaoMaisNova());
        NovaVersao nova;
        nova.versao = VersaoMaisNova();
        nova.data = QStringLiteral("05-09-2009\r\n");
        nova.comentario = QStringLiteral("Corrige o caixa.\r\n");
        nova.importancia = QStringLiteral("Alta\r\n");
        // TextoDetalhes is checked on its own with CR LF line ends, then the text the dialog
        // showed is compared with the same string reduced to LF, the form in which texto() returns
        // it.
        QCOMPARE(Atualiza::TextoDetalhes(VersaoEmUso(), nova), esperado);
        QCOMPARE(detalhes, QString(esperado).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        QVERIFY(detalhes.startsWith(QStringLiteral("A versão em uso é %1 e a nova versão disponível é %2")
                                        .arg(VersaoEmUso(), VersaoMaisNova())));
        QVERIFY(detalhes.contains(QStringLiteral("Grau de Importância: Alta")));
        // The check box is stored as "1" or "0" whatever the answer: the declined row expects "0"
        // to be written too.
        QCOMPARE(falsos.configuracoes.valores.value("Sistema Lumetra/Usuario/Atualizacao").toString(),
                 marcado ? QString("1") : QString("0"));
        const bool aceitou = comando == 0;
        QCOMPARE(menu.atualizacaoAceita(), aceitou);
        QCOMPARE(fechou.count(), aceitou ? 1 : 0);
        // Accepting and starting are separate results. Accepted with a file others may change
        // gives atualizacaoAceita() true, one fechado, no program started and one message.
        const bool iniciou = aceitou && confiavel;
        QCOMPARE(falsos.programas.iniciados.size(), iniciou ? 1 : 0);
        // QFileInfo compares the files meant, so a path to the updater spelled in another way
        // still matches.
        if (iniciou) QCOMPARE(QFileInfo(falsos.programas.iniciados[0].first), QFileInfo(atualizador));
        if (aceitou && !confiavel) {
            QCOMPARE(falsos.mensagens.mostradas.size(), 1);
            QVERIFY(falsos.mensagens.ultima().texto.contains(QStringLiteral("não foi executado")));
        } else {
            QCOMPARE(falsos.mensagens.mostradas.size(), 0);
        }
    }

    void senhaNuncaAparece() {
        // A settings file others can read is refused before any connection, and the message
        // names the file, never its contents.
        comum::teste::InstalaFalsos falsos;
        GravaConfig(ServidorFtp::Senha);
        ::chmod(QFile::encodeName(programa_->filePath(QStringLiteral("Atualizacao.ini"))).constData(), 0644);
        Menu menu;
        menu.ClicaBotao(BotaoAtualizacao);
        QCOMPARE(falsos.mensagens.mostradas.size(), 1);
        const QString texto = falsos.mensagens.ultima().texto;
        QVERIFY(texto.contains(QStringLiteral("Atualizacao.ini")));
        QVERIFY(!texto.contains(ServidorFtp::Senha));
        // No local copy: the refusal came before any transfer, although the password in the file
        // was the right one.
        QVERIFY(!QFile::exists(CopiaLocal()));
        // Forces an entry into the log, so the search that follows reads a real file and does not
        // pass or fail on a missing one.
        MostraErro(QStringLiteral("x"), 1, QStringLiteral("y"));
        QFile log(dados_->filePath(QStringLiteral("Dados/Erros.txt")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(!log.readAll().contains(ServidorFtp::Senha.toLatin1()));
    }
};

QTEST_MAIN(TesteAtualizacao)
#include "tst_atualizacao.moc"
