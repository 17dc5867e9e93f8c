// Creating the blank database and the archive model from the maintenance program: the questions
// and messages, and what is left on disk after success, refusal and failure.
#include "core/BancoDados.h"
#include "core/Programa.h"
#include "schema/Esquema.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QtTest>

using namespace comum;
using comum::teste::InstalaFalsos;
using comum::teste::PastaDadosTeste;

namespace {

// The fakes record a message's text and the tests compare it whole, so a change of accent,
// punctuation or the bare \r line break here or in the schema code fails them. Both questions and
// results name 'Empresa.mdb' in this spelling even when the file on disk is written in another
// letter case.
const QString Pergunta = QStringLiteral("Existe um Arquivo 'Empresa.mdb'!\rApaga arquivo existente?");
const QString Sucesso = QStringLiteral("Banco de Dados 'Empresa.mdb' criado com sucesso!");
const QString FalhaBanco = QStringLiteral("Não foi possível criar banco de dados 'Empresa.mdb'.");
const QString FalhaModelo = QStringLiteral("Não foi possível criar banco de dados 'Modelo.mdb'.");

// A data folder used as both program and data folder, with the fakes answering.
struct Cenario {
    // Declared before the fakes, so it is destroyed after them: the folder outlasts the fakes in
    // every scenario.
    PastaDadosTeste dados;
    InstalaFalsos falsos;
    Cenario() {
        // usaNoPrograma leaves the program holding an open connection, so the reset has to come
        // after it. A scenario thus starts with no program connection, and a test that needs one
        // calls usaNoPrograma again.
        dados.usaNoPrograma();
        programa().banco.reset();
        // An empty file is enough: the tests look only at which path was asked to be played.
        // Failure here aborts the whole run through qFatal, since nothing after it would mean
        // much.
        QFile som(dados.pasta() + "Sons/somerro.wav");
        if (!som.open(QIODevice::WriteOnly)) qFatal("cannot write the error sound");
    }
    // Has no final slash, so callers add their own; pasta() already ends in one.
    QString dadosDir() const { return dados.pasta() + "Dados"; }
    // Hidden files are listed too, so a temporary file left under a dot name would show up and
    // fail the comparison. Folders are left out, which is why 'Arquivo Morto' does not appear in
    // the expected lists.
    QStringList arquivosEmDados() const { return QDir(dadosDir()).entryList(QDir::Files | QDir::Hidden); }
    // Puts a recognisable row in the database that stands before the build. Finding it afterwards
    // means the old file was kept; its absence means a new one took its place.
    void marcaBancoAtual() const { dados.abre()->executa("INSERT INTO Cidades (Nome) VALUES ('Marcador')"); }
    // Takes the path instead of assuming the usual one, because the replaced file may carry
    // another letter case.
    bool temMarcador(const QString& arquivo) const {
        return BancoDados::abre(arquivo)->valor("SELECT count(*) FROM Cidades WHERE Nome = 'Marcador'").toInt() == 1;
    }
    // A failed QVERIFY here returns only from this helper; the calling test is marked as failed
    // but goes on. The file is flushed and closed when f leaves scope, before the build reads it.
    void escreveBancos(const QByteArray& conteudo) const {
        QFile f(dadosDir() + "/Bancos.txt");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
};

// SQLite adds sqlite_sequence by itself once a table has an AUTOINCREMENT column, so it is left
// out to make the count match the schema's own tables.
int contaTabelas(BancoDados& b) {
    return b.valor("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence'").toInt();
}

} // namespace

// Most tests build a Cenario of their own, change the folder, queue the answers, run the build and
// then check messages, sounds and the files left behind, so they do not depend on one another's
// order. The CriandoXxx functions report through messages, while CriaBancoEmBranco throws; the
// last tests work on the database alone, covering index repair and the codes of archived rows.
class TstCriacao : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests, so text formatted through the default locale does not vary with
    // the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void criaQuandoFaltaOArquivo() {
        Cenario c;
        // The fixture's folder comes with a database, which must go for the build to take the path
        // without a question.
        QVERIFY(QFile::remove(c.dados.arquivoBanco()));
        // Two code:name lines give two rows in BancosExistentes; the line end after the last one
        // must not yield a third.
        c.escreveBancos("001:Banco do Brasil\r\n237:Bradesco\r\n");
        esquema::CriandoBancoEmBranco(c.dados.pasta());

        // One message in all shows that no question was asked, as there was nothing to erase.
        QCOMPARE(c.falsos.mensagens.mostradas.size(), 1);
        const auto& m = c.falsos.mensagens.ultima();
        QCOMPARE(m.texto, Sucesso);
        QCOMPARE(m.titulo, QString("Banco de Dados criado"));
        QCOMPARE(m.estilo, vb::OKOnly + vb::Information);
        QVERIFY(c.falsos.sons.tocados.isEmpty());

        auto banco = c.dados.abre();
        QCOMPARE(contaTabelas(*banco), 45);
        QCOMPARE(banco->valor("SELECT count(*) FROM BancosExistentes").toInt(), 2);
        // These rows do not come from Bancos.txt: the build fills this table itself.
        QCOMPARE(banco->valor("SELECT count(*) FROM NivelCategoria2").toInt(), 70);
        // Nothing of the build is left beside the database.
        QCOMPARE(c.arquivosEmDados(), QStringList({"Bancos.txt", "Empresa.mdb"}));
    }

    void arquivoExistente_data() {
        QTest::addColumn<int>("resposta");
        QTest::newRow("Não: nada muda") << int(vb::No);
        QTest::newRow("Sim: substituído") << int(vb::Yes);
    }

    void arquivoExistente() {
        QFETCH(int, resposta);
        Cenario c;
        c.marcaBancoAtual();
        // The bytes are taken after the marker is written, so they are the state a refusal must
        // preserve. The handle is closed before the build, since an open file cannot be replaced
        // on some platforms.
        QFile antes(c.dados.arquivoBanco());
        QVERIFY(antes.open(QIODevice::ReadOnly));
        const QByteArray bytes = antes.readAll();
        antes.close();

        // Must be queued before the call, because the fake hands it out while the build is waiting
        // for its answer.
        c.falsos.mensagens.respostas.enqueue(resposta);
        esquema::CriandoBancoEmBranco(c.dados.pasta());

        // The question is the first message in both rows; only the Yes row adds a second one with
        // the result.
        const auto& pergunta = c.falsos.mensagens.mostradas.first();
        QCOMPARE(pergunta.texto, Pergunta);
        QCOMPARE(pergunta.titulo, QString("Apaga Arquivo"));
        QCOMPARE(pergunta.estilo, vb::YesNo + vb::Question + vb::DefaultButton1);
        QVERIFY(c.falsos.sons.tocados.isEmpty());
        if (resposta == vb::No) {
            QCOMPARE(c.falsos.mensagens.mostradas.size(), 1);
            QFile depois(c.dados.arquivoBanco());
            QVERIFY(depois.open(QIODevice::ReadOnly));
            QCOMPARE(depois.readAll(), bytes);
        } else {
            QCOMPARE(c.falsos.mensagens.textos(), QStringList({Pergunta, Sucesso}));
            QVERIFY(!c.temMarcador(c.dados.arquivoBanco()));
            QCOMPARE(contaTabelas(*c.dados.abre()), 45);
        }
        // There is no Bancos.txt here, so the Yes row also shows that the build succeeds without
        // the list.
        QCOMPARE(c.arquivosEmDados(), QStringList({"Empresa.mdb"}));
    }

    // The file is found whatever its letter case, and replaced under its own name.
    void arquivoEmOutraCaixa() {
        Cenario c;
        c.marcaBancoAtual();
        const QString minusculo = c.dadosDir() + "/empresa.mdb";
        QVERIFY(QFile::rename(c.dados.arquivoBanco(), minusculo));
        c.falsos.mensagens.respostas.enqueue(vb::Yes);
        esquema::CriandoBancoEmBranco(c.dados.pasta());
        QCOMPARE(c.falsos.mensagens.textos(), QStringList({Pergunta, Sucesso}));
        // A build that wrote to the fixed spelling would leave two files, or one called
        // Empresa.mdb, on a case-sensitive file system.
        QCOMPARE(c.arquivosEmDados(), QStringList({"empresa.mdb"}));
        QVERIFY(!c.temMarcador(minusculo));
    }

    void semPastaDados() {
        Cenario c;
        // The database goes with the folder, so no question comes before the failure.
        QVERIFY(QDir(c.dadosDir()).removeRecursively());
        esquema::CriandoBancoEmBranco(c.dados.pasta());
        QCOMPARE(c.falsos.sons.tocados, QStringList({c.dados.pasta() + "Sons/somerro.wav"}));
        QCOMPARE(c.falsos.mensagens.mostradas.size(), 1);
        const auto& m = c.falsos.mensagens.ultima();
        QCOMPARE(m.texto, FalhaBanco);
        QCOMPARE(m.titulo, QString("Operação mal sucedida"));
        // Failure uses the same style as success; the title, the text and the sound tell them
        // apart.
        QCOMPARE(m.estilo, vb::OKOnly + vb::Information);
        // The build reports the missing folder and does not create it.
        QVERIFY(!QDir(c.dadosDir()).exists());
    }

    // A step failing half-way (here a bank name longer than its column) leaves the old file as
    // it was, or no file at all, and nothing beside it.
    void falhaNoMeio_data() {
        QTest::addColumn<bool>("haviaArquivo");
        QTest::newRow("arquivo antigo mantido") << true;
        QTest::newRow("nenhum arquivo criado") << false;
    }

    void falhaNoMeio() {
        QFETCH(bool, haviaArquivo);
        Cenario c;
        if (haviaArquivo)
            c.marcaBancoAtual();
        else
            QVERIFY(QFile::remove(c.dados.arquivoBanco()));
        // The first line is valid and the second has a 76-character name, so the failure comes
        // after work has begun, not at the outset.
        c.escreveBancos("1:Banco Um\r\n2:" + QByteArray(76, 'x') + "\r\n");
        // Used only in the row with an old file; in the other no question is asked and the answer
        // stays in the queue.
        c.falsos.mensagens.respostas.enqueue(vb::Yes);
        esquema::CriandoBancoEmBranco(c.dados.pasta());

        // The last message is checked, since the row with an old file shows the question first and
        // the other does not.
        QCOMPARE(c.falsos.mensagens.ultima().texto, FalhaBanco);
        QCOMPARE(c.falsos.sons.tocados.size(), 1);
        if (haviaArquivo) {
            QVERIFY(c.temMarcador(c.dados.arquivoBanco()));
            QCOMPARE(c.arquivosEmDados(), QStringList({"Bancos.txt", "Empresa.mdb"}));
        } else {
            QCOMPARE(c.arquivosEmDados(), QStringList({"Bancos.txt"}));
        }
    }

    // A file marked read-only is kept: the programs never delete what the office protected.
    void arquivoSomenteLeitura() {
        Cenario c;
        c.marcaBancoAtual();
        const QString arquivo = c.dados.arquivoBanco();
        QVERIFY(QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        c.falsos.mensagens.respostas.enqueue(vb::Yes);
        esquema::CriandoBancoEmBranco(c.dados.pasta());
        // The question still comes first, and answering Yes does not override the protection.
        QCOMPARE(c.falsos.mensagens.textos(), QStringList({Pergunta, FalhaBanco}));
        QCOMPARE(c.falsos.sons.tocados.size(), 1);
        // Write permission is given back before the database is opened again to look for the
        // marker.
        QVERIFY(QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QVERIFY(c.temMarcador(arquivo));
        QCOMPARE(c.arquivosEmDados(), QStringList({"Empresa.mdb"}));
    }

    // The program's connection to the replaced file is closed, as it would write to the old one.
    void fechaConexaoDoPrograma() {
        Cenario c;
        c.dados.usaNoPrograma();
        // Without this check the final one would pass even if there had never been a connection to
        // close.
        QVERIFY(programa().banco);
        c.falsos.mensagens.respostas.enqueue(vb::Yes);
        esquema::CriandoBancoEmBranco(c.dados.pasta());
        QCOMPARE(c.falsos.mensagens.ultima().texto, Sucesso);
        QVERIFY(!programa().banco);
    }

    void criaBancoSemPastaLancaErro() {
        QTemporaryDir dir;
        const QString arquivo = dir.filePath("Falta/Empresa.mdb");
        // Called directly, the lower-level function shows no message: the caller gets an
        // ErroBanco, which is what the installer catches.
        QVERIFY_THROWS_EXCEPTION(ErroBanco, esquema::CriaBancoEmBranco(arquivo, QString()));
        QVERIFY(!QFile::exists(arquivo));
    }

    void modeloCriadoSemMensagem_data() {
        QTest::addColumn<bool>("haviaModelo");
        QTest::newRow("sem modelo") << false;
        QTest::newRow("modelo antigo substituído sem pergunta") << true;
    }

    void modeloCriadoSemMensagem() {
        QFETCH(bool, haviaModelo);
        Cenario c;
        if (haviaModelo)
            BancoDados::abre(c.dados.arquivoModelo())->executa("INSERT INTO Venda (Codigo) VALUES (9)");
        else
            QVERIFY(QFile::remove(c.dados.arquivoModelo()));
        esquema::CriandoArquivoModelo(c.dados.pasta());
        QVERIFY(c.falsos.mensagens.mostradas.isEmpty());
        QVERIFY(c.falsos.sons.tocados.isEmpty());

        auto modelo = BancoDados::abre(c.dados.arquivoModelo());
        QCOMPARE(contaTabelas(*modelo), 15);
        auto vivo = c.dados.abre();
        for (const auto& t : esquema::TabelasModelo()) {
            // Zero rows in every table also proves that the old model's sale with code 9 is gone.
            QCOMPARE(modelo->valor(QStringLiteral("SELECT count(*) FROM %1").arg(t.nome)).toInt(), 0);
            // Archiving copies rows with SELECT *, which pairs columns by position, so a
            // difference between the two databases would put values in the wrong columns or make
            // the copy fail.
            QCOMPARE(modelo->colunas(t.nome), vivo->colunas(t.nome));
        }
        QCOMPARE(QDir(c.dadosDir() + "/Arquivo Morto").entryList(QDir::Files | QDir::Hidden),
                 QStringList({"Modelo.mdb"}));
    }

    void modeloSemPasta() {
        Cenario c;
        QVERIFY(QDir(c.dadosDir() + "/Arquivo Morto").removeRecursively());
        esquema::CriandoArquivoModelo(c.dados.pasta());
        QCOMPARE(c.falsos.sons.tocados, QStringList({c.dados.pasta() + "Sons/somerro.wav"}));
        QCOMPARE(c.falsos.mensagens.mostradas.size(), 1);
        QCOMPARE(c.falsos.mensagens.ultima().texto, FalhaModelo);
        QCOMPARE(c.falsos.mensagens.ultima().titulo, QString("Operação mal sucedida"));
        QCOMPARE(c.falsos.mensagens.ultima().estilo, vb::OKOnly + vb::Information);
        // As with the live database, the missing folder is not created.
        QVERIFY(!QDir(c.dadosDir() + "/Arquivo Morto").exists());
    }

    // A database of an earlier version gets the missing indexes once, with its rows untouched.
    void indicesQueFaltam() {
        PastaDadosTeste dados;
        auto banco = dados.abre();
        const QString contaIndices =
            QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name LIKE 'ix_%'");
        const int todos = banco->valor(contaIndices).toInt();
        // Guards the later comparisons with this count, which would prove little if the fixture
        // had no indexes.
        QVERIFY(todos >= 6);
        // A freshly made database already has its indexes, so nothing is created and the result is
        // 0.
        QCOMPARE(esquema::CriaIndicesQueFaltam(*banco), 0);
        banco->executa("INSERT INTO VendaProdutos (Codigo, QdeComprada) VALUES (3, 2)");
        banco->executa("DROP INDEX ix_VendaProdutos_Codigo");
        banco->executa("DROP INDEX ix_Ordalim_CodVendaCompra");
        // The result is the number of indexes made: two were dropped, so 2, and the next call
        // gives 0.
        QCOMPARE(esquema::CriaIndicesQueFaltam(*banco), 2);
        QCOMPARE(banco->valor(contaIndices).toInt(), todos);
        QCOMPARE(banco->valor("SELECT QdeComprada FROM VendaProdutos WHERE Codigo = 3").toDouble(), 2.0);
        QCOMPARE(esquema::CriaIndicesQueFaltam(*banco), 0);

        // The cash book's day index of an earlier version, on Data alone, is made again under its
        // name on the columns the balances read; an index of another name is left alone.
        const QString colunas = "SELECT group_concat(name, ',') FROM (SELECT name FROM "
                                "pragma_index_info('ix_Ordalim_Data') ORDER BY seqno)";
        // The order matters as well as the names: Data finds the rows, and Entrada and Valor let a
        // sum be read from the index alone.
        QCOMPARE(banco->valor(colunas).toString(), QString("Data,Entrada,Valor"));
        banco->executa("DROP INDEX ix_Ordalim_Data");
        banco->executa("CREATE INDEX ix_Ordalim_Data ON Ordalim (Data)");
        banco->executa("CREATE INDEX meu_indice ON Ordalim (Historico)");
        // The name is already there, so a check by name alone would return 0; the columns have to
        // be compared too.
        QCOMPARE(esquema::CriaIndicesQueFaltam(*banco), 1);
        QCOMPARE(banco->valor(colunas).toString(), QString("Data,Entrada,Valor"));
        QCOMPARE(banco->valor("SELECT count(*) FROM sqlite_master WHERE name = 'meu_indice'").toInt(), 1);
        QCOMPARE(esquema::CriaIndicesQueFaltam(*banco), 0);

        // The open instalments' index holds only the unpaid rows; one of its name over every row is
        // made again as it should be, and then holds a paid instalment no longer.
        const QString parcial = "SELECT partial FROM pragma_index_list('VendaPagamentos') WHERE name = "
                                "'ix_VendaPagamentos_Abertas'";
        // SQLite reports 1 in this column for an index that has a WHERE condition.
        QCOMPARE(banco->valor(parcial).toInt(), 1);
        banco->executa("DROP INDEX ix_VendaPagamentos_Abertas");
        banco->executa("CREATE INDEX ix_VendaPagamentos_Abertas ON VendaPagamentos (DataVencto)");
        QCOMPARE(esquema::CriaIndicesQueFaltam(*banco), 1);
        QCOMPARE(banco->valor(parcial).toInt(), 1);
        // The first instalment was paid the day before it fell due; the second has no payment date
        // and is still open.
        banco->executa("INSERT INTO VendaPagamentos (Codigo, DataVencto, DataPagto) VALUES "
                       "(4, '2020-01-10', '2020-01-09'), (4, '2020-02-10', NULL)");
        // INDEXED BY makes the query fail if the index cannot serve it, and SQLite uses a partial
        // index only when the query's own WHERE implies the index's condition, hence the ISDATE
        // term. Both due dates are after 2000-01-01, but only the unpaid row counts, giving 1.
        QCOMPARE(banco->valor("SELECT count(*) FROM VendaPagamentos INDEXED BY ix_VendaPagamentos_Abertas "
                              "WHERE DataVencto > '2000-01-01' AND ISDATE(DataPagto) = 0")
                     .toInt(),
                 1);
        QCOMPARE(esquema::CriaIndicesQueFaltam(*banco), 0);
    }

    // Archived rows keep their codes both ways, and the live counter never hands a code out twice.
    void arquivamentoMantemCodigos() {
        PastaDadosTeste dados;
        auto banco = dados.abre();
        // An explicit code is accepted in the counter column and also moves the counter forward to
        // 57.
        banco->executa("INSERT INTO Venda (Codigo, NumeroDocumento) VALUES (57, 'PAA0057')");
        banco->executa("INSERT INTO VendaPagamentos (Codigo, ValorPagto) VALUES (57, 10000)");
        banco->anexa(dados.arquivoModelo(), "arq");
        // Codigo is a plain whole number in the model, so 57 is copied as it stands and not
        // numbered afresh.
        banco->executa("INSERT INTO arq.Venda SELECT * FROM Venda");
        banco->executa("INSERT INTO arq.VendaPagamentos SELECT * FROM VendaPagamentos");
        banco->executa("DELETE FROM Venda");
        banco->executa("DELETE FROM VendaPagamentos");
        QCOMPARE(banco->valor("SELECT Codigo FROM arq.Venda").toInt(), 57);
        // The way back: the live counter column takes the archived 57 instead of assigning a new
        // code.
        banco->executa("INSERT INTO Venda SELECT * FROM arq.Venda");
        QCOMPARE(banco->valor("SELECT Codigo FROM Venda").toInt(), 57);
        // With the table empty, a code worked out from the rows present would start over at 1.
        banco->executa("DELETE FROM Venda");
        banco->executa("INSERT INTO Venda (NumeroDocumento) VALUES ('PAA0058')");
        // The counter remembers 57 as the highest code used, so the next is 58 though no row is
        // left.
        QCOMPARE(banco->valor("SELECT Codigo FROM Venda").toInt(), 58);
        banco->desanexa("arq");
    }
};

// Runs without a GUI application, so no real dialog could appear; the fakes answer in its place.
QTEST_GUILESS_MAIN(TstCriacao)
#include "tst_criacao.moc"
