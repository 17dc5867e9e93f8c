// The maintenance program's own start-up check (missing, damaged, foreign files), the compaction
// (every row kept, leftovers, foreign files, failures after the copy, refusal while another
// program has the database, crashes at every step) and the repair dialog.
#include "core/BancoDados.h"
#include "core/Manutencao.h"
#include "core/Programa.h"
#include "core/TesteBanco.h"
#include "core/UsoBanco.h"
#include "core/VerificaBanco.h"
#include "core/Verificacao.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "testing/OutroPrograma.h"
#include "testing/Queda.h"
#include "ui/ManuRepa.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using namespace comum;
using comum::teste::PastaDadosTeste;

namespace {

// The answers are plain ints because the test tables and the fake message queue both carry them as
// ints.
const int Sim = vb::Yes;
const int Nao = vb::No;

// These titles are compared whole and in order with what the fake message box recorded, so a title
// reworded in the program has to be reworded here too.
const QString TituloInexistente = "Banco de Dados Inexistente";
const QString TituloCriar = "Criar um novo Banco de Dados";
const QString TituloCriado = "Banco de Dados criado";
const QString TituloNaoEncontrado = "Arquivo não encontrado";
const QString TituloCorrompido = "Arquivo corrompido ou com defeitos";
const QString TituloImproprio = "Arquivo não existe ou impróprio";
const QString TituloNaoReconhecido = "Banco de Dados não reconhecido";
const QString TituloEmUso = "Banco de Dados em Uso";
const QString TituloRecuperado = "Banco de Dados Recuperado";
const QString TituloDefeito = "Cópia da Compactação com Defeito";

// An absent or unopenable file reads as an empty array, the same as an empty file. Two snapshots
// of an absent file therefore compare equal, which is why existence is checked separately where it
// matters.
QByteArray Conteudo(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// WriteOnly truncates, so the bytes replace the whole former content. A short write counts as
// failure.
bool Grava(const QString& arquivo, const QByteArray& bytes) {
    QFile f(arquivo);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Every table (the counters' table included) with its row count and a checksum of its rows.
QMap<QString, QPair<qint64, QByteArray>> Retrato(const QString& arquivo) {
    // A map sorted by table name, so two portraits compare equal even if the tables are listed in
    // another order in the two files.
    QMap<QString, QPair<qint64, QByteArray>> r;
    auto banco = BancoDados::abre(arquivo);
    QStringList tabelas;
    {
        // The names are gathered first and the braces end this query, so it is no longer open
        // while the tables themselves are read.
        QSqlQuery q = banco->consulta("SELECT name FROM sqlite_master WHERE type = 'table'");
        while (q.next())
            tabelas << q.value(0).toString();
    }
    for (const QString& t : tabelas) {
        QCryptographicHash soma(QCryptographicHash::Sha1);
        qint64 linhas = 0;
        // A fixed row order keeps the checksum independent of how the file is laid out. A table
        // made WITHOUT ROWID would make this query fail. The rowid itself enters the sum only
        // where a column is an alias of it, as Codigo is in Notas.
        QSqlQuery q = banco->consulta(QString("SELECT * FROM \"%1\" ORDER BY rowid").arg(t));
        while (q.next()) {
            ++linhas;
            // Each value ends with 0x1F and each row with 0x1E, so "ab","c" and "a","bc" give
            // different sums. Values go through toString, so a NULL and an empty text count as the
            // same.
            for (int i = 0; i < q.record().count(); ++i)
                soma.addData(q.value(i).toString().toUtf8() + '\x1f');
            soma.addData("\x1e");
        }
        r.insert(t, {linhas, soma.result()});
    }
    return r;
}

// Rows in a few tables, half of a big one deleted: the compaction has free pages to give back.
void Preenche(BancoDados& banco, int notas) {
    // AUTOINCREMENT makes SQLite keep its sqlite_sequence table, which gives the portrait a
    // counter to compare. Clientes is not created here: the database passed in must already have
    // it.
    banco.executa("CREATE TABLE Notas (Codigo INTEGER PRIMARY KEY AUTOINCREMENT, Texto TEXT, Valor REAL)");
    // One transaction for all the inserts; otherwise SQLite would commit each row on its own, up
    // to 3000 times.
    banco.executa("BEGIN");
    // For i = 27 the row gets Codigo 28, 150 times the letter "b" and Valor 33.75.
    for (int i = 0; i < notas; ++i)
        banco.executa("INSERT INTO Notas (Texto, Valor) VALUES (?, ?)", {QString(150, QChar(u'a' + i % 26)), i * 1.25});
    banco.executa("INSERT INTO Clientes (Nome, Tipo) VALUES (?, ?)", {"Ana Lúcia", 0});
    banco.executa("INSERT INTO Clientes (Nome, Tipo) VALUES (?, ?)", {"Concreto Sul", 1});
    banco.executa("COMMIT");
    // Codigo starts at 1, so the odd codes stay: 3000 notes leave 1500, 400 leave 200. The tests
    // count on exactly half remaining.
    banco.executa("DELETE FROM Notas WHERE Codigo % 2 = 0");
}

// Overwrites one page of the file with garbage; pagina 0 is the first page past the header.
bool Danifica(const QString& arquivo, double posicao) {
    // The page size is asked of the database itself, and the braces drop that connection before
    // the file is written behind SQLite's back.
    qint64 tamanho = 0;
    {
        auto banco = BancoDados::abre(arquivo);
        tamanho = banco->valor("PRAGMA page_size").toLongLong();
    }
    QFile f(arquivo);
    // ReadWrite keeps the existing content; WriteOnly alone would empty the file instead of
    // damaging one page.
    if (!f.open(QIODevice::ReadWrite)) return false;
    const qint64 paginas = f.size() / tamanho;
    // Position 0 starts at byte 100, leaving SQLite's file header whole and spoiling the rest of
    // the first page, where the schema begins. Otherwise the position is a fraction of the file:
    // 0.9 of 100 pages of 4096 bytes starts at 90 * 4096 = 368640 and covers one full page. It
    // must stay below 1, since 1 would append a page instead of damaging one.
    const qint64 inicio = posicao <= 0 ? 100 : qint64(paginas * posicao) * tamanho;
    f.seek(inicio);
    return f.write(QByteArray(int(tamanho - (posicao <= 0 ? 100 : 0)), '\xA5')) > 0;
}

QStringList Titulos(const teste::MensagensFalsas& m) {
    QStringList r;
    for (const auto& x : m.mostradas)
        r << x.titulo;
    return r;
}

// The files of Dados/ apart from the lock file every use makes.
QStringList ArquivosDados(const PastaDadosTeste& dados) {
    // Sorted by name, so the expected lists must be written in that order, with Empresa.mdb before
    // Empresa.new.
    QStringList r = QDir(dados.pasta() + "Dados").entryList(QDir::Files, QDir::Name);
    r.removeAll("Empresa.uso");
    return r;
}

// WindowText is the palette role a QLabel paints its text with, so this is how the dialog's red
// and black are read back.
QColor CorDoTexto(const QLabel* l) {
    return l->palette().color(QPalette::WindowText);
}

} // namespace

// The table-driven tests share one shape: install the fakes, build a data folder, bring the
// database into the state named by the row, take a snapshot of the bytes, start the other program
// if the row wants one, then make the call and compare messages, files and content. Fixture and
// fakes are local to each row, but the program's and the maintenance's global state is not, so
// UsaPasta sets it and cleanup resets it. The crash test hands the same kind of preparation and
// command to the crash checker instead.
class TstManutBanco : public QObject {
    Q_OBJECT

    // The fixture's folder as the program sees it, with no connection of its own left open.
    static void UsaPasta(PastaDadosTeste& dados) {
        // The program's connection is dropped after the folder is set, since an open one would
        // keep the database in use while the test replaces, damages or deletes the file.
        dados.usaNoPrograma();
        programa().banco.reset();
        manut::manutencao().CaminhoBanco = dados.arquivoBanco();
        QDir().mkpath(dados.pasta() + "Sons");
        // Four bytes are enough: the dialog test compares only the path the fake player recorded.
        Grava(dados.pasta() + "Sons/somtype.wav", "RIFF");
    }

private Q_SLOTS:
    void cleanup() {
        // Qt Test runs this after each row, also after a failed comparison has left the test
        // function early. The use taken by the start-up test is therefore given back here and not
        // at that test's end.
        LiberaUsoBanco();
        manut::manutencao() = {};
        // The start-up check leaves the current directory inside the row's Dados folder, and that
        // fixture is already gone by now.
        QDir::setCurrent(QDir::tempPath());
    }

    // The start-up check as the common start-up calls it: with the run's shared use held.
    void inicio_data() {
        // The test looks at caso by prefix, by substring and by ending, so the wording is part of
        // the logic: "reparavel, pedido, em uso" damages a page, asks for the full check and opens
        // the other program.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QList<int>>("respostas");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QStringList>("titulos");
        QTest::addColumn<QList<int>>("estilos");
        QTest::addColumn<bool>("mesmoArquivo"); // the file at the start is there as it was
        // The styles are compared whole, default button included: the first question defaults to
        // the second button, No, and the second question to Yes. Pressing Enter at the first one
        // thus creates nothing.
        const int pergunta1 = vb::YesNo | vb::Exclamation | vb::DefaultButton2;
        const int pergunta2 = vb::YesNo | vb::Question | vb::DefaultButton1;
        const int critico = vb::OKOnly | vb::Critical;
        // A No to the first question means the second is not asked, so its title is absent from
        // the list. The last column holds here because the file reads as empty both before and
        // after.
        QTest::newRow("ausente: Não") << "ausente" << QList<int>{Nao} << 3024
                                      << QStringList{TituloInexistente, TituloNaoEncontrado}
                                      << QList<int>{pergunta1, critico} << true;
        QTest::newRow("ausente: Sim e Não") << "ausente" << QList<int>{Sim, Nao} << 3024
                                            << QStringList{TituloInexistente, TituloCriar, TituloNaoEncontrado}
                                            << QList<int>{pergunta1, pergunta2, critico} << true;
        QTest::newRow("ausente: Sim e Sim") << "ausente" << QList<int>{Sim, Sim} << 0
                                            << QStringList{TituloInexistente, TituloCriar, TituloCriado}
                                            << QList<int>{pergunta1, pergunta2, vb::OKOnly | vb::Information} << false;
        // every page is read at the start only when asked: by damage met before, or after a run
        // that never ended; otherwise the repair dialog finds it
        QTest::newRow("danificado e reparado, verificação pedida")
            << "reparavel, pedido" << QList<int>{} << 0 << QStringList{} << QList<int>{} << false;
        QTest::newRow("danificado e reparado depois de uma execução interrompida")
            << "reparavel, interrompido" << QList<int>{} << 0 << QStringList{} << QList<int>{} << false;
        QTest::newRow("página danificada sem pedido: a partida não a lê")
            << "reparavel" << QList<int>{} << 0 << QStringList{} << QList<int>{} << true;
        // Only the first page is spoiled and the file header stays, so this is expected to be
        // reported as damage, while a file of garbage is reported as not being a database.
        QTest::newRow("danificado para sempre") << "perdido" << QList<int>{} << 3049 << QStringList{TituloCorrompido}
                                                << QList<int>{critico} << true;
        // The repair is refused because of the other program, so two messages come, the refusal
        // and then the damage, and the file must keep its bytes.
        QTest::newRow("danificado com outro programa aberto")
            << "reparavel, pedido, em uso" << QList<int>{} << 3049 << QStringList{TituloEmUso, TituloCorrompido}
            << QList<int>{vb::OKOnly | vb::Information, critico} << true;
        QTest::newRow("não é banco de dados") << "lixo" << QList<int>{} << 3343 << QStringList{TituloImproprio}
                                              << QList<int>{critico} << true;
        QTest::newRow("banco de outro programa") << "alheio" << QList<int>{} << 3343 << QStringList{TituloImproprio}
                                                 << QList<int>{critico} << true;
        // a compaction stopped between its steps: its copy is the office's data, never a blank file
        QTest::newRow("ausente com a cópia da compactação")
            << "cópia completa" << QList<int>{} << 0 << QStringList{TituloRecuperado}
            << QList<int>{vb::OKOnly | vb::Information} << false;
        // False in the last column only skips the byte comparison of Empresa.mdb, which stays
        // absent; the copy is compared at the end of the test instead.
        QTest::newRow("ausente com a cópia danificada: guardada, e Não")
            << "cópia danificada" << QList<int>{Nao} << 3024
            << QStringList{TituloDefeito, TituloInexistente, TituloNaoEncontrado}
            << QList<int>{critico, pergunta1, critico} << false;
    }
    void inicio() {
        QFETCH(QString, caso);
        QFETCH(QList<int>, respostas);
        QFETCH(int, codigo);
        QFETCH(QStringList, titulos);
        QFETCH(QList<int>, estilos);
        QFETCH(bool, mesmoArquivo);
        // The fakes go in before anything that could show a message, and the answers are queued in
        // the order the questions are expected.
        teste::InstalaFalsos falsos;
        for (int r : respostas)
            falsos.mensagens.respostas.enqueue(r);
        PastaDadosTeste dados;
        UsaPasta(dados);
        const QString arquivo = dados.arquivoBanco();
        // Emptied after UsaPasta filled it, so finding the path there later proves that the
        // start-up check set it.
        manut::manutencao().CaminhoBanco.clear();
        const int notas = 3000;
        if (caso == "ausente") {
            QVERIFY(QFile::remove(arquivo));
            // The model goes too, so that the test can see both files created on Yes and neither
            // on No.
            QVERIFY(QFile::remove(dados.arquivoModelo()));
        } else if (caso.startsWith("reparavel") || caso == "perdido") {
            Preenche(*dados.abre(), notas);
            // The fraction 0.9 has to land on a page holding rows of Notas, because the repair is
            // later expected to have lost some of them. Changing the number of notes or the tables
            // can move that page.
            QVERIFY(Danifica(arquivo, caso == "perdido" ? 0 : 0.9));
        } else if (caso == "lixo") {
            QVERIFY(Grava(arquivo, QByteArray(8192, 'x')));
        } else if (caso == "alheio") {
            // A sound SQLite file, but without the program's tables. It is expected to end with
            // the same code and title as garbage.
            QVERIFY(QFile::remove(arquivo));
            BancoDados::abre(arquivo, true)->executa("CREATE TABLE Fotos (Nome TEXT)");
        }
        if (caso.contains("pedido")) MarcaVerificacaoCompleta(arquivo);
        if (caso.endsWith("interrompido")) {
            // a run of this installation whose process is gone (pid 1 is never ours)
            MarcaBancoEmUso(arquivo);
            // The mark just written carries this process's number, so it is rewritten to look like
            // one from another run: " 4312 " becomes " 1 ". The spaces on both sides keep the
            // number from matching inside a longer one.
            for (QVariant& v : falsos.configuracoes.valores) {
                QStringList usos = v.toStringList();
                for (QString& u : usos)
                    u.replace(QStringLiteral(" %1 ").arg(QCoreApplication::applicationPid()), QStringLiteral(" 1 "));
                // The list is a copy, so it has to be stored back. Each setting is written back as
                // a string list, whatever it held before.
                v = usos;
            }
        }
        const QString copia = dados.pasta() + "Dados/Empresa.new";
        if (caso.startsWith("cópia")) {
            {
                auto banco = dados.abre();
                // This row marks the data: Empresa.mdb is deleted afterwards, so the name can turn
                // up again only by way of the copy, not from a blank database.
                banco->executa("INSERT INTO Clientes (Nome, Tipo) VALUES ('Ana Lúcia', 0)");
                // VACUUM INTO refuses a target that already has content, so the copy must not
                // exist at this point.
                banco->executa("VACUUM INTO ?", {copia});
            }
            QVERIFY(QFile::remove(arquivo));
            if (caso == "cópia danificada") {
                QFile f(copia);
                QVERIFY(f.open(QIODevice::ReadWrite));
                // The damage is at the end, leaving the header and first page as they were; it
                // shows only to a check that reads further into the file.
                f.seek(f.size() - 4096);
                f.write(QByteArray(4096, '\xA5'));
            }
        }
        const QByteArray antesDaCopia = Conteudo(copia);
        const QByteArray antes = Conteudo(arquivo);
        // Declared at function level so the other program keeps the file open until the checks are
        // over. It starts only after both snapshots are taken.
        std::unique_ptr<teste::OutroPrograma> outro;
        if (caso.endsWith("em uso")) outro = std::make_unique<teste::OutroPrograma>(arquivo);

        // The use is shared, so it is obtained even in the row where another program has the file
        // open.
        QCOMPARE(TomaUsoBanco(arquivo), ResultadoUso::Obtido);
        QCOMPARE(manut::AbrindoBanco(), codigo);
        QCOMPARE(Titulos(falsos.mensagens), titulos);
        QList<int> mostrados;
        for (const auto& m : falsos.mensagens.mostradas)
            mostrados << m.estilo;
        QCOMPARE(mostrados, estilos);
        QCOMPARE(programa().CaminhoBanco, arquivo);
        QCOMPARE(manut::manutencao().CaminhoBanco, arquivo);
        // Canonical paths, because the temporary folder may be reached through a symbolic link and
        // the plain texts would then differ.
        QCOMPARE(QDir::current().canonicalPath(), QDir(dados.pasta() + "Dados").canonicalPath());
        // the run's shared use is held as it was
        QVERIFY(TemUsoBanco());
        if (mesmoArquivo) QCOMPARE(Conteudo(arquivo), antes);

        if (caso == "ausente") {
            QCOMPARE(QFile::exists(arquivo), codigo == 0);
            QCOMPARE(QFile::exists(dados.arquivoModelo()), codigo == 0);
            if (codigo == 0) QVERIFY(BancoDados::abre(arquivo)->existeTabela("DadosEmpresa"));
        }
        if (caso == "reparavel, pedido" || caso == "reparavel, interrompido") {
            // repaired once through the common repair: the damaged file kept beside it
            QVERIFY(QFile::exists(dados.pasta() + "Dados/Empresa danificado.mdb"));
            auto banco = BancoDados::abre(arquivo);
            QVERIFY(banco->integro());
            // Of 3000 notes 1500 were left before the damage. The repair must bring back some but
            // fewer than 1500: none would mean nothing was saved, and all 1500 that the damaged
            // page held no notes.
            const int salvas = banco->valor("SELECT count(*) FROM Notas").toInt();
            QVERIFY2(salvas > 0 && salvas < notas / 2, qPrintable(QString::number(salvas)));
        }
        // Garbage is neither renamed nor copied, and no error log is written for it.
        if (caso == "lixo") QCOMPARE(ArquivosDados(dados), QStringList{"Empresa.mdb"});
        if (caso == "cópia completa") {
            // Empresa.new is gone because it took the place of Empresa.mdb, and the recovery left
            // an entry file, Erros.txt.
            QCOMPARE(ArquivosDados(dados), (QStringList{"Empresa.mdb", "Erros.txt"}));
            QCOMPARE(BancoDados::abre(arquivo)->valor("SELECT count(*) FROM Clientes WHERE Nome = 'Ana Lúcia'").toInt(),
                     1);
        }
        if (caso == "cópia danificada") {
            // kept whole under its dated name, and no blank database was made beside it
            const QString guardada = "Empresa 2009-08-31 14-05-00.new";
            // The kept name is a literal with a time in it, so this comparison depends on the test
            // running with a fixed clock.
            QCOMPARE(ArquivosDados(dados), (QStringList{guardada, "Erros.txt"}));
            QCOMPARE(Conteudo(dados.pasta() + "Dados/" + guardada), antesDaCopia);
        }
    }

    void compactacao_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("compactado");
        QTest::addColumn<QStringList>("titulos");
        QTest::addColumn<bool>("sobraFica"); // a leftover Empresa.new is there, as it was
        QTest::newRow("todas as linhas mantidas") << "bom" << true << QStringList{} << false;
        QTest::newRow("sobra de Empresa.new apagada") << "sobra" << true << QStringList{} << false;
        // With no Empresa.mdb, Empresa.new may be the only copy of the data. The compaction must
        // then fail without a message and leave it alone.
        QTest::newRow("sobra mantida sem Empresa.mdb") << "só sobra" << false << QStringList{} << true;
        // The file is refused before the leftover is touched, so both stay as they were.
        QTest::newRow("arquivo que não é banco") << "lixo" << false << QStringList{TituloNaoReconhecido} << true;
        // Here the file can be copied but the copy is not accepted. The original bytes stay and no
        // Empresa.new may remain.
        QTest::newRow("cópia recusada na verificação") << "alheio" << false << QStringList{TituloNaoReconhecido}
                                                       << false;
        QTest::newRow("outro programa com o banco aberto") << "em uso" << false << QStringList{TituloEmUso} << false;
    }
    void compactacao() {
        QFETCH(QString, caso);
        QFETCH(bool, compactado);
        QFETCH(QStringList, titulos);
        QFETCH(bool, sobraFica);
        teste::InstalaFalsos falsos;
        PastaDadosTeste dados;
        UsaPasta(dados);
        const QString arquivo = dados.arquivoBanco();
        const QString sobra = dados.pasta() + "Dados/Empresa.new";
        Preenche(*dados.abre(), 400);
        if (caso == "sobra" || caso == "lixo") QVERIFY(Grava(sobra, "restos de uma compactação anterior"));
        // A rename, so the leftover is a whole database with the notes in it and not the scrap
        // text of the other rows.
        if (caso == "só sobra") QVERIFY(QFile::rename(arquivo, sobra));
        if (caso == "lixo") QVERIFY(Grava(arquivo, QByteArray(8192, 'x')));
        if (caso == "alheio") {
            QVERIFY(QFile::remove(arquivo));
            auto b = BancoDados::abre(arquivo, true);
            b->executa("CREATE TABLE Fotos (Nome TEXT)");
            b->executa("INSERT INTO Fotos (Nome) VALUES ('obra.jpg')");
        }
        // Each digit is 4 (read) plus 2 (write), for owner, user, group and others. A newly
        // created file would not normally get this mode, so finding it after the compaction shows
        // it was carried over. In the row without Empresa.mdb the call has nothing to act on.
        QFile::setPermissions(arquivo, QFile::Permissions(0x6666)); // shared: rw for everyone
        const QByteArray antes = Conteudo(arquivo);
        const QByteArray sobraAntes = Conteudo(sobra);
        // The portrait opens the file as a database, so it is taken only in the two rows expected
        // to compact. The decltype gives the other rows an empty map of the same type, which is
        // not compared.
        const auto retratoAntes = caso == "bom" || caso == "sobra" ? Retrato(arquivo) : decltype(Retrato(arquivo)){};
        std::unique_ptr<teste::OutroPrograma> outro;
        if (caso == "em uso") outro = std::make_unique<teste::OutroPrograma>(arquivo);

        // Called without taking the shared use first, unlike the start-up test.
        QCOMPARE(manut::CompactandoBanco(arquivo), compactado);
        QCOMPARE(Titulos(falsos.mensagens), titulos);
        // Refusals are shown as information, not as critical errors.
        if (!titulos.isEmpty()) QCOMPARE(falsos.mensagens.ultima().icone(), int(vb::Information));
        if (caso == "lixo")
            QCOMPARE(falsos.mensagens.ultima().texto, QString("Arquivo não é reconhecido como banco de dados"));
        QCOMPARE(QFile::exists(sobra), sobraFica);
        if (sobraFica) QCOMPARE(Conteudo(sobra), sobraAntes);
        if (compactado) {
            QCOMPARE(Retrato(arquivo), retratoAntes);
            // Half the notes were deleted, so a file rewritten without the unused space has to be
            // smaller. Equal rows alone would also hold if nothing had been done.
            QVERIFY(Conteudo(arquivo).size() < antes.size());
            QVERIFY(BancoDados::abre(arquivo)->integro());
            // the installation's access to the file is kept
            QCOMPARE(QFileInfo(arquivo).permissions(), QFile::Permissions(0x6666));
        } else if (caso == "só sobra") {
            QVERIFY(!QFile::exists(arquivo));
        } else {
            QCOMPARE(Conteudo(arquivo), antes);
        }
        // nothing of ours is left behind
        QStringList esperados{"Empresa.mdb"};
        if (caso == "só sobra") esperados = {"Empresa.new"};
        // No Erros.txt is expected in any row, so a compaction that starts writing a log will fail
        // here.
        if (sobraFica && caso == "lixo") esperados << "Empresa.new";
        QCOMPARE(ArquivosDados(dados), esperados);
    }

    // Wherever the program dies the database is the one before or the compacted one, never lost.
    // The rows are the same in both, so the file is compared byte for byte.
    void compactacaoSobQueda() {
        teste::CasoQueda caso;
        // Selects the plain file comparison described above instead of one that looks at the rows.
        caso.arquivoSimples = true;
        caso.prepara = [](PastaDadosTeste& d) { Preenche(*d.abre(), 60); };
        caso.comando = [](PastaDadosTeste& d) {
            // Qt's check macros only return from the function they stand in, so a refused
            // compaction ends the process at once and cannot pass for a finished command.
            if (!manut::CompactandoBanco(d.arquivoBanco())) std::abort();
        };
        const auto r = teste::VerificaQueda(caso);
        QVERIFY2(r.ok, qPrintable(r.texto));
    }

    void dialogo_data() {
        // The two result columns are equal in each row: no row covers a repair that succeeds
        // followed by a compaction that fails, or the reverse.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QList<int>>("respostas");
        QTest::addColumn<bool>("reparado");
        QTest::addColumn<bool>("compactado");
        QTest::addColumn<QStringList>("titulos");
        QTest::newRow("banco bom") << "bom" << QList<int>{} << true << true << QStringList{};
        QTest::newRow("banco danificado") << "danificado" << QList<int>{} << true << true << QStringList{};
        QTest::newRow("ausente, criado em branco")
            << "ausente" << QList<int>{Sim, Sim} << true << true
            << QStringList{TituloInexistente, TituloCriar, TituloCriado};
        // Only the question appears. The start-up check adds a "not found" message after the same
        // No; the dialog shows the failure in its own rows instead.
        QTest::newRow("ausente, Não") << "ausente" << QList<int>{Nao} << false << false
                                      << QStringList{TituloInexistente};
        QTest::newRow("recusado: outro programa aberto") << "em uso" << QList<int>{} << false << false
                                                         << QStringList{TituloEmUso};
    }
    void dialogo() {
        QFETCH(QString, caso);
        QFETCH(QList<int>, respostas);
        QFETCH(bool, reparado);
        QFETCH(bool, compactado);
        QFETCH(QStringList, titulos);
        teste::InstalaFalsos falsos;
        for (int r : respostas)
            falsos.mensagens.respostas.enqueue(r);
        PastaDadosTeste dados;
        UsaPasta(dados);
        const QString arquivo = dados.arquivoBanco();
        // The damaged row needs the large table so that the fraction 0.9 falls among its pages;
        // the others only need something to compact.
        Preenche(*dados.abre(), caso == "danificado" ? 3000 : 100);
        if (caso == "danificado") QVERIFY(Danifica(arquivo, 0.9));
        // Only the database is removed; the model file stays, unlike in the start-up test.
        if (caso == "ausente") QVERIFY(QFile::remove(arquivo));
        const QByteArray antes = Conteudo(arquivo);
        std::unique_ptr<teste::OutroPrograma> outro;
        if (caso == "em uso") outro = std::make_unique<teste::OutroPrograma>(arquivo);

        manut::ManuRepa dialogo;
        // Disabled by hand, so that finding it enabled at the end proves the dialog did it after
        // the work.
        dialogo.BotaoArquivo()->setEnabled(false);
        QCOMPARE(dialogo.windowTitle(), QString("Reparar e Compactar Banco de Dados"));
        // Labels 0 and 2 announce the two steps, 1 and 3 take their results. The empty results
        // checked before show() prove that constructing the dialog starts no work.
        QCOMPARE(dialogo.Conserta(0)->text(), QString("Reparando erros, se houverem..."));
        QCOMPARE(dialogo.Conserta(2)->text(), QString("Compactando arquivo, aguarde ..."));
        QVERIFY(dialogo.Conserta(1)->text().isEmpty() && dialogo.Conserta(3)->text().isEmpty());
        dialogo.show();
        // The work runs from the event loop once the dialog is shown, so the test keeps processing
        // events until it reports being done or the wait times out.
        QTRY_VERIFY(dialogo.Executado());
        QCOMPARE(Titulos(falsos.mensagens), titulos);
        // Refused because another program has the file open: the refusal, then both rows failed.
        {
            QCOMPARE(dialogo.Conserta(1)->text(),
                     reparado ? QString("Restaurado com sucesso!") : QString("Houve erros na restauração."));
            QCOMPARE(dialogo.Conserta(3)->text(),
                     compactado ? QString("Compactado com sucesso!") : QString("Houve erros na compactação."));
            QCOMPARE(CorDoTexto(dialogo.Conserta(1)), reparado ? QColor(Qt::black) : QColor(Qt::red));
            QCOMPARE(CorDoTexto(dialogo.Conserta(3)), compactado ? QColor(Qt::black) : QColor(Qt::red));
            const QPixmap& certo = dialogo.IconCerto();
            const QPixmap& errado = dialogo.IconErrado();
            // QPixmap has no equality operator, so the icons are compared as images, pixel by
            // pixel.
            QCOMPARE(dialogo.Icones(1)->pixmap().toImage(), (reparado ? certo : errado).toImage());
            QCOMPARE(dialogo.Icones(3)->pixmap().toImage(), (compactado ? certo : errado).toImage());
        }
        // The sound is played exactly once in each row, on failure as well as on success.
        QCOMPARE(falsos.sons.tocados, QStringList{dados.pasta() + "Sons/somtype.wav"});
        if (caso == "em uso") QCOMPARE(Conteudo(arquivo), antes);
        // the repair ran inside the dialog's own exclusive use
        QCOMPARE(QFile::exists(dados.pasta() + "Dados/Empresa danificado.mdb"), caso == "danificado");
        if (caso == "ausente") QCOMPARE(QFile::exists(arquivo), reparado);
        if (compactado) QVERIFY(BancoDados::abre(arquivo)->integro());

        // only the button ends it, once the work is done
        QVERIFY(dialogo.BotaoArquivo()->isEnabled());
        QTest::mouseClick(dialogo.BotaoArquivo(), Qt::LeftButton);
        QVERIFY(!dialogo.isVisible());
        // The dialog ends as accepted even when the repair failed, so a caller cannot tell the
        // outcome from the result code.
        QCOMPARE(dialogo.result(), int(QDialog::Accepted));
    }
};

// The dialog is a widget, so the tests need the application object this macro creates. The moc
// file is included after it because the Q_OBJECT class is declared in a source file and not in a
// header.
QTEST_MAIN(TstManutBanco)
#include "tst_manut_banco.moc"
