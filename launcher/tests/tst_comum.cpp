// The launcher's own error log, help and sounds.
#include "core/Comum.h"
#include "core/Programa.h"
#include "core/TextoWindows.h"
#include "testing/Falsos.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace menu;

// Runs the launcher's helper functions against fakes that record messages, help calls and sounds
// and supply the time. Data and program folders are two separate temporary folders, so an expected
// path also proves which of the two was searched.
class TesteComum : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dados_, programa_;

    QString Log() const { return dados_->filePath(QStringLiteral("Dados/Erros.txt")); }

private Q_SLOTS:
    // The folders live in a program-wide object, so they are set again before each test;
    // registroInacessivel, for one, leaves pastaDados pointing at a folder that does not exist.
    void init() {
        dados_ = std::make_unique<QTemporaryDir>();
        programa_ = std::make_unique<QTemporaryDir>();
        QDir(dados_->path()).mkpath(QStringLiteral("Dados"));
        comum::programa().pastaDados = dados_->path() + '/';
        comum::programa().pastaPrograma = programa_->path() + '/';
    }

    // Two errors written to one log: the heading appears once, at the top, and the second entry is
    // appended after the first. The clock is set by hand, so 14:07:40 must come out as 14:07, with
    // the seconds dropped and the month in words.
    void registroDeErros() {
        comum::teste::InstalaFalsos falsos;
        falsos.relogio.momento = QDateTime(QDate(2009, 9, 5), QTime(14, 7, 40));
        MostraErro(QStringLiteral("Erro ao chamar programa"), 53, QStringLiteral("Arquivo não encontrado"));
        falsos.relogio.momento = QDateTime(QDate(2010, 1, 12), QTime(8, 30));
        MostraErro(QStringLiteral("Erro ao chamar programa"), -2147, QString());

        const QString v = VersaoEmUso();
        // The placeholder %1 occurs in both entries and a single arg() fills both. The user line
        // stays empty, and so does the description of the second error, but their labels are still
        // written.
        const QByteArray esperado =
            (QStringLiteral("***** NAO APAGUE AS LINHAS ABAIXO *****\r\n\r\n"
                            "05/setembro/2009  14:07\r\nUsuário: \r\nPrograma: Sistema Lumetra\r\n"
                            "Rotina: Erro ao chamar programa\r\nVersão %1\r\nErro número: 53\r\n"
                            "Descrição: Arquivo não encontrado\r\n\r\n"
                            "12/janeiro/2010  08:30\r\nUsuário: \r\nPrograma: Sistema Lumetra\r\n"
                            "Rotina: Erro ao chamar programa\r\nVersão %1\r\nErro número: -2147\r\n"
                            "Descrição: \r\n\r\n")
                 .arg(v))
                .toUtf8();
        QFile f(Log());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), esperado);

        QCOMPARE(falsos.mensagens.mostradas.size(), 2);
        // The box carries the same facts as the log entry, but its lines are parted by a bare CR
        // where the log has CR LF.
        const auto& m = falsos.mensagens.mostradas[0];
        QCOMPARE(m.texto, QStringLiteral("Erro no Programa Sistema Lumetra. Informe as seguintes\r"
                                         "informações do erro ao desenvolvedor :\r\r"
                                         "Rotina em que houve o erro: Erro ao chamar programa\rVersão %1\r"
                                         "Erro número: 53\rDescrição: Arquivo não encontrado")
                              .arg(v));
        QCOMPARE(m.titulo, QString("Tratamento de Erros"));
        QCOMPARE(m.estilo, int(comum::vb::Critical | comum::vb::OKOnly));
        QVERIFY(falsos.sons.tocados.isEmpty()); // no error sound in the launcher
    }

    void registroInacessivel() {
        // The box is shown even when the log cannot be written.
        comum::teste::InstalaFalsos falsos;
        // The path lies inside the temporary folder, so it surely does not exist. The last check
        // makes sure that writing the log does not create the missing folders.
        comum::programa().pastaDados = dados_->path() + QStringLiteral("/nao/existe/");
        MostraErro(QStringLiteral("Erro ao chamar programa"), 5, QStringLiteral("x"));
        QCOMPARE(falsos.mensagens.mostradas.size(), 1);
        QVERIFY(!QFile::exists(dados_->filePath(QStringLiteral("nao/existe/Dados/Erros.txt"))));
    }

    void versao() {
        // Plain decimal parts, without the about box's leading zeros.
        const QStringList partes = VersaoEmUso().split('.');
        QCOMPARE(partes.size(), 3);
        // Turning a part into a number and back must give the same text: "07" would return as "7"
        // and a part with letters as "0", so both would fail.
        for (const QString& p : partes)
            QCOMPARE(QString::number(p.toInt()), p);
    }

    // The context number selects the help file and, in some cases, the page. 30000 and 30001 sit
    // on the two sides of the border between the launcher's own file and the shared one; 11111
    // selects the tutorial but is not passed on, so page 0 is opened.
    void ajuda_data() {
        QTest::addColumn<int>("contexto");
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<int>("aberto");
        QTest::newRow("0: own file, default page") << 0 << "Ajuda/Menu.chm" << 0;
        QTest::newRow("11111: the tutorial at its default page") << 11111 << "Ajuda/PassoaPasso.chm" << 0;
        QTest::newRow("30000: own file") << 30000 << "Ajuda/Menu.chm" << 30000;
        QTest::newRow("30001: shared file") << 30001 << "Ajuda/Sobre o Sistema.chm" << 30001;
        QTest::newRow("30020: about box help") << 30020 << "Ajuda/Sobre o Sistema.chm" << 30020;
    }

    // Neither temporary folder holds an Ajuda folder here, so the expected path is the one in the
    // program folder: that is the result when nothing is found in either place.
    void ajuda() {
        QFETCH(int, contexto);
        QFETCH(QString, arquivo);
        comum::teste::InstalaFalsos falsos;
        Ajuda(contexto);
        QCOMPARE(falsos.ajuda.abertas.size(), 1);
        QCOMPARE(falsos.ajuda.abertas[0].first, programa_->filePath(arquivo));
        QTEST(falsos.ajuda.abertas[0].second, "aberto");
    }

    void ajudaNaPastaDeDados() {
        // The installer lays Ajuda out beside the data: found there when the program folder has none.
        comum::teste::InstalaFalsos falsos;
        // Only a folder Ajuda/Menu is made, no Menu.chm, and that is enough for the data folder to
        // be chosen. The path handed to the help service still names Menu.chm.
        QDir(dados_->path()).mkpath(QStringLiteral("Ajuda/Menu"));
        Ajuda(0);
        QCOMPARE(falsos.ajuda.abertas[0].first, dados_->filePath(QStringLiteral("Ajuda/Menu.chm")));
    }

    void sons() {
        comum::teste::InstalaFalsos falsos;
        // Without a file the request must not reach the sound service at all, so the fake records
        // nothing.
        TocaSom(SomPassa); // no file yet: silence
        QVERIFY(falsos.sons.tocados.isEmpty());
        QDir(programa_->path()).mkpath(QStringLiteral("Sons"));
        // The content is a stub, since the fake only notes the path. somerro.wav is installed as
        // well, although no call below is expected to play it.
        for (const char* nome : {"mousemov.wav", "mousecli.wav", "somerro.wav"}) {
            QFile f(programa_->filePath(QStringLiteral("Sons/") + QLatin1String(nome)));
            f.open(QIODevice::WriteOnly);
            f.write("RIFF");
        }
        TocaSom(SomPassa);
        TocaSom(SomClique);
        TocaSom(0);
        TocaSom(6); // the common numbering means nothing here
        // Four calls, two sounds: 0 and 6 leave no trace, and the two others are recorded in the
        // order of the calls.
        QCOMPARE(falsos.sons.tocados, QStringList({programa_->filePath(QStringLiteral("Sons/mousemov.wav")),
                                                   programa_->filePath(QStringLiteral("Sons/mousecli.wav"))}));
    }
};

QTEST_MAIN(TesteComum)
#include "tst_comum.moc"
