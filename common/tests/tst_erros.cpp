// The error reporter: the log block byte for byte, the header of a new log, the box and the sound,
// and a log that cannot be written.
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "core/Programa.h"
#include "core/TextoWindows.h"
#include "testing/FalhasDisco.h"
#include "testing/Falsos.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace comum;

class TstErros : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QByteArray conteudo() {
        QFile f(dir_.path() + "/Dados/Erros.txt");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private Q_SLOTS:
    void init() {
        QVERIFY(dir_.isValid());
        QDir(dir_.path()).removeRecursively();
        QVERIFY(QDir().mkpath(dir_.path() + "/Dados"));
        QVERIFY(QDir().mkpath(dir_.path() + "/Programa/Sons"));
        QFile som(dir_.path() + "/Programa/Sons/somerro.wav");
        QVERIFY(som.open(QIODevice::WriteOnly));
        som.close();
        programa().pastaDados = dir_.path() + "/";
        programa().pastaPrograma = dir_.path() + "/Programa/";
        programa().identidade.titulo = "Duvavoza Clientes";
        programa().NomeUsuario.clear();
    }

    void blocoDoLog() {
        teste::InstalaFalsos falsos;
        falsos.relogio.momento = QDateTime(QDate(2009, 3, 5), QTime(9, 7, 30));
        MostraErro("Inserindo", "Não há registro corrente", 3021);
        falsos.relogio.momento = QDateTime(QDate(2009, 12, 31), QTime(23, 59));
        MostraErro("Ordenar Nomes", "", -2147217900);

        // UTF-8, CR LF, header only once, month by name, the blank before a positive number
        QByteArray esperado;
        esperado += "***** NAO APAGUE AS LINHAS ABAIXO *****\r\n\r\n";
        esperado += "05-mar\xC3\xA7o-2009  09:07\r\n";
        esperado += "Usu\xC3\xA1rio: \r\n";
        esperado += "Programa: Duvavoza Clientes\r\n";
        esperado += "Rotina: Inserindo\r\n";
        esperado += "Vers\xC3\xA3o 4.0.1\r\n";
        esperado += "Erro n\xC3\xBAmero:  3021\r\n";
        esperado += "Descri\xC3\xA7\xC3\xA3o: N\xC3\xA3o h\xC3\xA1 registro corrente\r\n";
        esperado += "\r\n";
        esperado += "31-dezembro-2009  23:59\r\n";
        esperado += "Usu\xC3\xA1rio: \r\n";
        esperado += "Programa: Duvavoza Clientes\r\n";
        esperado += "Rotina: Ordenar Nomes\r\n";
        esperado += "Vers\xC3\xA3o 4.0.1\r\n";
        esperado += "Erro n\xC3\xBAmero: -2147217900\r\n";
        esperado += "Descri\xC3\xA7\xC3\xA3o: \r\n";
        esperado += "\r\n";
        QCOMPARE(conteudo(), esperado);
    }

    void caixaESom() {
        teste::InstalaFalsos falsos;
        MostraErro("Erro ao Abrir Programa", "Tipo incompatível", 13);
        QCOMPARE(falsos.mensagens.mostradas.size(), 1);
        const auto& m = falsos.mensagens.ultima();
        QCOMPARE(m.titulo, QString("Tratamento de Erros"));
        QCOMPARE(m.icone(), int(vb::Critical));
        QCOMPARE(m.botoes(), int(vb::OKOnly));
        QCOMPARE(m.texto, QString("Erro no Programa Duvavoza Clientes\r"
                                  "Anote os dados abaixo e informe ao desenvolvedor :\r"
                                  "\r"
                                  "Rotina em que houve o erro: Erro ao Abrir Programa\r"
                                  "Versão 4.0.1\r"
                                  "Erro número: 13\r"
                                  "Descrição: Tipo incompatível"));
        QCOMPARE(falsos.sons.tocados, QStringList{dir_.path() + "/Programa/Sons/somerro.wav"});
    }

    // An engine error: the box shows the Portuguese description only; the log adds SQLite's own
    // text after it. Another error of the same number with its own description gets no such text.
    void erroDoBancoNoLog() {
        teste::InstalaFalsos falsos;
        const ErroBanco e = BancoDados::erroDe(8, "attempt to write a readonly database");
        MostraErro("Gravando", e.descricao(), e.numero());
        MostraErro("Gravando", "Outra descrição", 3027);
        const QString portugues = "Não é possível atualizar. O banco de dados ou o objeto é somente leitura.";
        QVERIFY(falsos.mensagens.ultima().texto.endsWith("Descrição: Outra descrição"));
        QVERIFY(falsos.mensagens.mostradas.first().texto.endsWith("Erro número: 3027\rDescrição: " + portugues));
        const QString log = DeTexto(conteudo());
        QVERIFY2(log.contains("Erro número:  3027\r\nDescrição: " + portugues +
                              " [SQLite 8: attempt to write a readonly database]\r\n\r\n"),
                 qPrintable(log));
        QVERIFY(log.contains("Descrição: Outra descrição\r\n\r\n"));
    }

    void logInacessivelNaoImpedeACaixa() {
        teste::InstalaFalsos falsos;
        programa().pastaDados = dir_.path() + "/NaoExiste/";
        MostraErro("Gravando", "Disco cheio", 61);
        QCOMPARE(falsos.mensagens.mostradas.size(), 1);
        QCOMPARE(falsos.sons.tocados.size(), 1);
        QVERIFY(!QFile::exists(dir_.path() + "/NaoExiste/Dados/Erros.txt"));
    }

    void pastaDeDadosVaziaUsaOPastaAtual() {
        teste::InstalaFalsos falsos;
        programa().pastaDados.clear(); // an empty Caminho.dad
        const QString antes = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir_.path()));
        MostraErro("Rotina", "x", 5);
        QDir::setCurrent(antes);
        QFile f(dir_.path() + "/Dados/Erros.txt");
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().startsWith("***** NAO APAGUE AS LINHAS ABAIXO *****\r\n"));
    }

    void logExistenteNaoRecebeCabecalho() {
        teste::InstalaFalsos falsos;
        QFile f(dir_.path() + "/Dados/erros.txt"); // any letter case names the same log
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("anterior\r\n");
        f.close();
        MostraErro("Rotina", "x", 5);
        QFile lido(dir_.path() + "/Dados/erros.txt");
        QVERIFY(lido.open(QIODevice::ReadOnly));
        const QByteArray texto = lido.readAll();
        QVERIFY(texto.startsWith("anterior\r\n31-agosto-2009  14:05\r\n"));
        QVERIFY(!texto.contains("NAO APAGUE"));
    }

    // A log begun in Windows-1252 (by a Windows installation or an older version) goes on in it, so
    // one file never mixes two encodings; a path with letters Windows-1252 lacks keeps them in UTF-8.
    void logContinuaNaSuaCodificacao_data() {
        QTest::addColumn<QByteArray>("anterior");
        QTest::addColumn<bool>("emWindows1252");
        QTest::newRow("começado em Windows-1252") << QByteArray("***** NAO APAGUE AS LINHAS ABAIXO *****\r\n\r\n"
                                                                "05-mar\xE7o-2009  09:07\r\nUsu\xE1rio: \r\n")
                                                  << true;
        QTest::newRow("começado em UTF-8") << QByteArray("***** NAO APAGUE AS LINHAS ABAIXO *****\r\n\r\n"
                                                         "05-mar\xC3\xA7o-2009  09:07\r\nUsu\xC3\xA1rio: \r\n")
                                           << false;
    }
    void logContinuaNaSuaCodificacao() {
        QFETCH(QByteArray, anterior);
        QFETCH(bool, emWindows1252);
        teste::InstalaFalsos falsos;
        QFile f(dir_.path() + "/Dados/Erros.txt");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(anterior);
        f.close();
        const QString descricao = "Não foi possível ler /srv/Łódź/Orçamentos/1.txm";
        MostraErro("Abrindo", descricao, 75);
        const QByteArray texto = conteudo();
        QVERIFY(texto.startsWith(anterior));
        const QByteArray novo = texto.mid(anterior.size());
        // in Windows-1252 the letters it lacks become "?"
        QCOMPARE(novo.contains(ParaWindows1252("Descrição: Não foi possível ler /srv/?ód?/Orçamentos/1.txm\r\n")),
                 emWindows1252);
        QCOMPARE(novo.contains(("Descrição: " + descricao + "\r\n").toUtf8()), !emWindows1252);
        // read back whole either way
        QVERIFY(LeLinhas(dir_.path() + "/Dados/Erros.txt").contains("Usuário: "));
    }

    // A disk that fills at the first error leaves no log without its header: the log is not made,
    // and the next error, with room again, writes the header and its block. A block cut short on an
    // existing log is taken back.
    void discoCheioNaoDeixaLogSemCabecalho_data() {
        QTest::addColumn<QByteArray>("anterior"); // the log before; empty: none, "-": an empty file
        QTest::addColumn<qint64>("limite");       // how far a file may grow while the disk is full
        QTest::newRow("log novo, nada cabe") << QByteArray() << qint64(0);
        QTest::newRow("log novo, só parte do cabeçalho") << QByteArray() << qint64(20);
        QTest::newRow("log novo, cabeçalho e parte do bloco") << QByteArray() << qint64(90);
        QTest::newRow("log vazio deixado antes") << QByteArray("-") << qint64(0);
        QTest::newRow("log existente, parte do bloco") << QByteArray("anterior\r\n") << qint64(40);
    }
    void discoCheioNaoDeixaLogSemCabecalho() {
        QFETCH(QByteArray, anterior);
        QFETCH(qint64, limite);
        teste::InstalaFalsos falsos;
        const QString log = dir_.path() + "/Dados/Erros.txt";
        if (!anterior.isEmpty()) {
            QFile f(log);
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (anterior != "-") f.write(anterior);
        }
        const QByteArray antes = conteudo();
        const bool existia = QFile::exists(log);
        {
            teste::LimiteDeArquivo discoCheio(limite);
            MostraErro("Gravando", "Disco cheio", 3026);
        }
        QCOMPARE(falsos.mensagens.mostradas.size(), 1); // the box still shows
        QCOMPARE(QFile::exists(log), existia);
        QCOMPARE(conteudo(), antes);
        QCOMPARE(QDir(dir_.path() + "/Dados").entryList(QDir::Files),
                 existia ? QStringList{"Erros.txt"} : QStringList{});

        MostraErro("Gravando", "Outro erro", 5);
        const QByteArray depois = conteudo();
        const QByteArray cabecalho = "***** NAO APAGUE AS LINHAS ABAIXO *****\r\n\r\n31-agosto-2009  14:05\r\n";
        if (anterior.isEmpty() || anterior == "-")
            QVERIFY2(depois.startsWith(cabecalho), depois.constData());
        else
            QVERIFY(depois.startsWith(anterior + "31-agosto-2009  14:05\r\n"));
        QVERIFY(depois.endsWith("Descri\xC3\xA7\xC3\xA3o: Outro erro\r\n\r\n"));
        QCOMPARE(depois.count("Rotina: "), 1);
    }
};

QTEST_GUILESS_MAIN(TstErros)
#include "tst_erros.moc"
