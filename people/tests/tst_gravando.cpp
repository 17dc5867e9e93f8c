// Saving a person: the name checks, activities and cities, values with apostrophes, a rename by
// code, and nothing half-written when the database refuses a value.
#include "core/BancoDados.h"
#include "core/ExcluindoPessoa.h"
#include "core/GravandoPessoa.h"
#include "core/ImpressaoDocumento.h"
#include "core/Procura.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include <QtTest>

using namespace pessoas;

namespace {

// Meant for SELECT COUNT(*) queries, which give one row even on an empty table. The values in p go
// to the ? marks of sql in their order.
int Conta(comum::BancoDados& b, const QString& sql, const QVariantList& p = {}) {
    return b.valor(sql, p).toInt();
}

// Sets nothing but the name. A test that alters a stored person sets codigo afterwards; without it
// the save adds a row. The fingerprint stays unset too, so these saves aren't compared with an
// earlier read.
Pessoa Novo(const QString& nome) {
    Pessoa p;
    p.nome = nome;
    return p;
}

} // namespace

// Each test works on its own PastaDadosTeste, so rows can be inserted with fixed codes and exact
// counts expected without regard to the other tests. Most follow one path: insert rows with plain
// SQL, build or read a Pessoa, save it with GravandoPessoa, then query the tables directly instead
// of relying only on what the save returned. Clientes and Cidades start empty here, but Atividades
// may not, so its count is taken before the save and compared as a difference.
class TstGravando : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The codigo column is the code of the person being edited, 0 for one not yet saved. The rows
    // run against two stored persons of kind 0: code 1, Ana Souza, and code 2, D'Avila.
    void verificaNome_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<qint64>("codigo");
        QTest::addColumn<int>("esperado");
        QTest::newRow("blank") << 0 << "   " << qint64(0) << int(EstadoNome::EmBranco);
        QTest::newRow("empty") << 0 << "" << qint64(0) << int(EstadoNome::EmBranco);
        QTest::newRow("same kind") << 0 << "Ana Souza" << qint64(0) << int(EstadoNome::Existente);
        // The name is compared without its outer blanks and without regard to case, so " ana souza
        // " meets the stored Ana Souza.
        QTest::newRow("same kind, other case and blanks")
            << 0 << " ana souza " << qint64(0) << int(EstadoNome::Existente);
        // A name has to be unique only within its kind: Ana Souza is stored under kind 0, so kind
        // 1 may use it.
        QTest::newRow("another kind") << 1 << "Ana Souza" << qint64(0) << int(EstadoNome::Aceito);
        // Code 1 is Ana Souza's own row, which is left out of the search; otherwise saving a
        // person without changing the name would be refused as a duplicate.
        QTest::newRow("the person's own name") << 0 << "Ana Souza" << qint64(1) << int(EstadoNome::Aceito);
        QTest::newRow("apostrophe") << 0 << "D'Avila" << qint64(0) << int(EstadoNome::Existente);
        QTest::newRow("new") << 0 << "Bruno" << qint64(0) << int(EstadoNome::Aceito);
    }
    void verificaNome() {
        QFETCH(int, tipo);
        QFETCH(QString, nome);
        QFETCH(qint64, codigo);
        QFETCH(int, esperado);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        // The doubled apostrophe is SQL's way to write one inside a literal, so the stored name is
        // D'Avila, the same text the test row passes.
        b->executa("INSERT INTO Clientes (Codigo, Tipo, Nome) VALUES (1, 0, 'Ana Souza'), (2, 0, 'D''Avila')");
        QCOMPARE(int(VerificaNome(*b, tipo, nome, codigo)), esperado);
    }

    // One save that has to create an activity and two cities, with an apostrophe in nearly every
    // text, so a value pasted into the SQL instead of bound would break the statement. The new
    // rows are then reached through the codes the person's row holds.
    void novaAtividadeECidade() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        const int atividades = Conta(*b, "SELECT COUNT(*) FROM Atividades");
        Pessoa p = Novo("João D'Ávila");
        // The outer blanks are dropped before storing: the row is read back below as "Olaria
        // d'Água".
        p.atividade = " Olaria d'Água ";
        p.pessoaFisica = true;
        p.com.cidade = "Sant'Ana";
        p.com.estado = "RS";
        p.res.cidade = "Porto Alegre";
        p.res.endereco = "Rua d'Ouro, 5";
        p.cgc = "123.456.789-01";
        // The kind, 2, is passed beside the person, not inside it, and goes to both the person's
        // row and the new activity's row.
        const Gravacao g = GravandoPessoa(*b, 2, p);
        // New cities are reported by name, the one of com before the one of res.
        QCOMPARE(g.cidadesNovas, (QStringList{"Sant'Ana", "Porto Alegre"}));
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM Atividades"), atividades + 1);
        QCOMPARE(b->valor("SELECT Tipo FROM Atividades WHERE Codigo = ?", {g.atividade}).toInt(), 2);
        QCOMPARE(b->valor("SELECT Nome FROM Atividades WHERE Codigo = ?", {g.atividade}).toString(), "Olaria d'Água");
        QSqlQuery q = b->consulta("SELECT Nome, Tipo, Atividade, PessoaFisica, CidadeCom, CidadeRes, EndRes, Marca, "
                                  "CGC FROM Clientes WHERE Codigo = ?",
                                  {g.codigo});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), "João D'Ávila");
        QCOMPARE(q.value(1).toInt(), 2);
        QCOMPARE(q.value(2).toLongLong(), g.atividade);
        // A true flag is stored as -1, not 1, so SQL that tests for = 1 would miss it.
        QCOMPARE(q.value(3).toInt(), -1);
        // The person's row holds the city's code, not its name, so name and state are checked
        // through Cidades.
        QCOMPARE(b->valor("SELECT Estado FROM Cidades WHERE Codigo = ?", {q.value(4)}).toString(), "RS");
        QCOMPARE(b->valor("SELECT Nome FROM Cidades WHERE Codigo = ?", {q.value(5)}).toString(), "Porto Alegre");
        QCOMPARE(q.value(6).toString(), "Rua d'Ouro, 5");
        QCOMPARE(q.value(7).toInt(), 0);
        QCOMPARE(q.value(8).toString(), "123.456.789-01");

        // The same activity again is found, not added; under another kind it is another row.
        QCOMPARE(AtividadeDe(*b, 2, "Olaria d'Água"), g.atividade);
        // This call adds a row for kind 3, so it has to come after the count of new activities
        // above.
        QVERIFY(AtividadeDe(*b, 3, "Olaria d'Água") != g.atividade);
        // Blank text gives code 0, meaning no activity, and not an activity with an empty name.
        QCOMPARE(AtividadeDe(*b, 2, "  "), qint64(0));
    }

    // The city row is shared: an empty state never clears it, a different state replaces it.
    void estadoDaCidade_data() {
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("empty keeps") << ""
                                     << "PR";
        QTest::newRow("blanks keep") << "  "
                                     << "PR";
        QTest::newRow("same") << "PR"
                              << "PR";
        QTest::newRow("different updates") << "SC"
                                           << "SC";
    }
    void estadoDaCidade() {
        QFETCH(QString, estado);
        QFETCH(QString, esperado);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        // The only city in the table, so a count of 1 at the end shows that the save reused it.
        b->executa("INSERT INTO Cidades (Codigo, Nome, Estado) VALUES (7, 'Curitiba', 'PR')");
        Pessoa p = Novo("Ana");
        // Lower case and a trailing blank still find row 7. The stored spelling wins: the name
        // stays "Curitiba" and isn't overwritten with what was typed.
        p.com.cidade = "curitiba ";
        p.com.estado = estado;
        const Gravacao g = GravandoPessoa(*b, 0, p);
        QVERIFY(g.cidadesNovas.isEmpty());
        QCOMPARE(b->valor("SELECT CidadeCom FROM Clientes WHERE Codigo = ?", {g.codigo}).toInt(), 7);
        QCOMPARE(b->valor("SELECT Estado FROM Cidades WHERE Codigo = 7").toString(), esperado);
        QCOMPARE(b->valor("SELECT Nome FROM Cidades WHERE Codigo = 7").toString(), "Curitiba");
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM Cidades"), 1);
    }

    // With no activity or city typed, the three code columns read back as 0 and the save still
    // goes through.
    void vaziosGravamZero() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        const Gravacao g = GravandoPessoa(*b, 0, Novo("Ana"));
        QSqlQuery q = b->consulta("SELECT Atividade, CidadeCom, CidadeRes FROM Clientes WHERE Codigo = ?", {g.codigo});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        QCOMPARE(q.value(1).toInt(), 0);
        QCOMPARE(q.value(2).toInt(), 0);
    }

    // A rename touches the person by its code, not every row that had the old name.
    void alteracaoPorCodigo() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        // Row 2 has the same name under another kind and row 3 a similar name with an apostrophe;
        // an update that went by name could reach them. Row 1 starts with Marca at -1, and the
        // save is expected to bring it to 0.
        b->executa("INSERT INTO Clientes (Codigo, Tipo, Nome, Restricao, Marca) VALUES (1, 0, 'Ana', -1, -1), "
                   "(2, 1, 'Ana', 0, 0), (3, 0, 'Ana''s', 0, 0)");
        Pessoa p = Novo("Ana Maria");
        p.codigo = 1;
        p.restricao = true;
        // An alteration returns the code it was given. The final count of 3 shows it updated the
        // row and added none.
        QCOMPARE(GravandoPessoa(*b, 0, p).codigo, qint64(1));
        QCOMPARE(b->valor("SELECT Nome FROM Clientes WHERE Codigo = 1").toString(), "Ana Maria");
        QCOMPARE(b->valor("SELECT Nome FROM Clientes WHERE Codigo = 2").toString(), "Ana");
        QCOMPARE(b->valor("SELECT Nome FROM Clientes WHERE Codigo = 3").toString(), "Ana's");
        QCOMPARE(b->valor("SELECT Restricao FROM Clientes WHERE Codigo = 1").toInt(), -1);
        QCOMPARE(b->valor("SELECT Marca FROM Clientes WHERE Codigo = 1").toInt(), 0);
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM Clientes"), 3);
    }

    // A saved person loses this connection's search mark; the others' marks and another
    // connection's stay.
    void alteracaoTiraAMarca() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        // A second connection to the same database, standing for another running program.
        auto outro = dados.abre();
        b->executa("INSERT INTO Clientes (Codigo, Tipo, Nome, Marca) VALUES (1, 0, 'Ana', 0), (2, 0, 'Bia', 0)");
        // This connection marks 1 and 2, the other only 1. Saving person 1 here must leave {2} on
        // this one and {1} on the other.
        comum::MarcaSomente(*b, "Clientes", "Codigo", {1, 2});
        comum::MarcaSomente(*outro, "Clientes", "Codigo", {1});
        Pessoa p = Novo("Ana Maria");
        p.codigo = 1;
        GravandoPessoa(*b, 0, p);
        // The same SQL text gives a different answer on each connection, because the marks belong
        // to the connection that set them. Had the save left the mark alone, the first query would
        // give both codes.
        const QString marcados = "SELECT group_concat(Codigo) FROM Clientes WHERE " + comum::CondicaoMarcado("Codigo");
        QCOMPARE(b->valor(marcados).toString(), "2");
        QCOMPARE(outro->valor(marcados).toString(), "1");
    }

    // A value the column refuses leaves nothing behind: no person, no new city, no new activity.
    void nadaPelaMetade() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        const int atividades = Conta(*b, "SELECT COUNT(*) FROM Atividades");
        Pessoa p = Novo("Ana");
        // The activity and the city are both new and acceptable by themselves; only the contact
        // below is refused. Whatever was written for them has to be undone together with the
        // person.
        p.atividade = "Nova atividade";
        p.com.cidade = "Cidade Nova";
        p.res.contato = QString(40, 'x'); // ContatoRes takes 32
        QVERIFY_THROWS_EXCEPTION(comum::ErroBanco, GravandoPessoa(*b, 0, p));
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM Clientes"), 0);
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM Cidades"), 0);
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM Atividades"), atividades);
    }

    // What another PC did to the person between this screen's read and its save: a change of a
    // column the screen shows refuses the save, and so does a delete; a rename of its city, a
    // column other commands keep, or a read without fingerprint (an older quick entry) do not.
    void conferencia_data() {
        // outroPc is the statement run between the read and the save, empty for none. comImpressao
        // tells whether the read keeps its fingerprint, and esperado is the result the save must
        // report.
        QTest::addColumn<QString>("outroPc");
        QTest::addColumn<bool>("comImpressao");
        QTest::addColumn<int>("esperado");
        QTest::newRow("nothing") << "" << true << int(comum::Conferencia::Igual);
        QTest::newRow("e-mail") << "UPDATE Clientes SET Email = 'b@pc' WHERE Codigo = 7" << true
                                << int(comum::Conferencia::Alterado);
        // The person starts without a city in the second address, so setting its code to 1 is a
        // change to the person's own row.
        QTest::newRow("other address's city")
            << "UPDATE Clientes SET CidadeRes = 1 WHERE Codigo = 7" << true << int(comum::Conferencia::Alterado);
        QTest::newRow("deleted") << "DELETE FROM Clientes WHERE Codigo = 7" << true
                                 << int(comum::Conferencia::Excluido);
        // A missing row is noticed without a fingerprint, since there is nothing left to update.
        QTest::newRow("deleted, no fingerprint")
            << "DELETE FROM Clientes WHERE Codigo = 7" << false << int(comum::Conferencia::Excluido);
        // Only the row in Cidades changes; the person still points to code 1, so the save goes
        // through.
        QTest::newRow("city renamed") << "UPDATE Cidades SET Nome = 'Curitiba' WHERE Codigo = 1" << true
                                      << int(comum::Conferencia::Igual);
        QTest::newRow("average delay") << "UPDATE Clientes SET AtrasoMedio = 12, Ativo = -1 WHERE Codigo = 7" << true
                                       << int(comum::Conferencia::Igual);
        QTest::newRow("search mark") << "UPDATE Clientes SET Marca = -1 WHERE Codigo = 7" << true
                                     << int(comum::Conferencia::Igual);
        // With nothing to compare, the change can't be noticed and the save goes through.
        QTest::newRow("e-mail, no fingerprint")
            << "UPDATE Clientes SET Email = 'b@pc' WHERE Codigo = 7" << false << int(comum::Conferencia::Igual);
    }
    void conferencia() {
        QFETCH(QString, outroPc);
        QFETCH(bool, comImpressao);
        QFETCH(int, esperado);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        b->executa("INSERT INTO Cidades (Codigo, Nome, Estado) VALUES (1, 'Curitba', 'PR')");
        b->executa("INSERT INTO Clientes (Codigo, Tipo, Nome, Email, CidadeCom, EstadoCom, Marca) "
                   "VALUES (7, 0, 'Ana', 'a@pc', 1, 'PR', 0)");
        // The read has to come before outroPc runs, so that the fingerprint describes the row as
        // it was before the other PC's change.
        std::optional<Pessoa> lida = LePessoa(*b, 7);
        QVERIFY(lida);
        QCOMPARE(lida->com.cidade, QString("Curitba"));
        if (!comImpressao) lida->impressao.clear();
        if (!outroPc.isEmpty()) b->executa(outroPc);
        // Taken after the other PC's change, so an equal fingerprint later means the refused save
        // wrote nothing over it. For a deleted person it stands for the missing row.
        const QByteArray antes = comum::ImpressaoDocumento(*b, FormaPessoa(), 7);
        const int cidades = Conta(*b, "SELECT COUNT(*) FROM Cidades");
        // The copy keeps the city text as read. In the renamed case that is still "Curitba" while
        // row 1 now says "Curitiba", so a plain search by name would find nothing and add a second
        // city.
        Pessoa p = *lida;
        p.url = "www.a.pc";
        const Gravacao g = GravandoPessoa(*b, 0, p);
        QCOMPARE(int(g.conferencia), esperado);
        if (esperado != int(comum::Conferencia::Igual)) {
            // Nothing written: the other PC's row (or its absence) stays as it left it.
            QCOMPARE(comum::ImpressaoDocumento(*b, FormaPessoa(), 7), antes);
            QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM Cidades"), cidades);
            return;
        }
        QCOMPARE(b->valor("SELECT URL FROM Clientes WHERE Codigo = 7").toString(), QString("www.a.pc"));
        // The city kept: renamed or not, no city of the old name comes back.
        QCOMPARE(b->valor("SELECT CidadeCom FROM Clientes WHERE Codigo = 7").toInt(), 1);
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM Cidades"), 1);
    }

    // Three PCs read one person; the first save wins, the two others are refused, and one read
    // again goes through over it: every save that went through is kept.
    void tresComputadores() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        b->executa("INSERT INTO Clientes (Codigo, Tipo, Nome, Marca) VALUES (7, 0, 'Ana', 0)");
        // All three copies carry the same fingerprint, so the first save to change the row makes
        // the other two out of date.
        Pessoa a = *LePessoa(*b, 7), pb = *LePessoa(*b, 7), c = *LePessoa(*b, 7);
        pb.email = "b@pc";
        QCOMPARE(int(GravandoPessoa(*b, 0, pb).conferencia), int(comum::Conferencia::Igual));
        a.url = "www.a.pc";
        QCOMPARE(int(GravandoPessoa(*b, 0, a).conferencia), int(comum::Conferencia::Alterado));
        c.fone = "3";
        QCOMPARE(int(GravandoPessoa(*b, 0, c).conferencia), int(comum::Conferencia::Alterado));
        // The new read brings both a current fingerprint and the e-mail saved by pb, so saving c
        // again keeps that e-mail instead of blanking it.
        c = *LePessoa(*b, 7);
        c.fone = "3";
        QCOMPARE(int(GravandoPessoa(*b, 0, c).conferencia), int(comum::Conferencia::Igual));
        // IFNULL is needed because joining a NULL with || makes the whole text NULL. The middle
        // part is empty since the save that carried the URL was refused: "b@pc", nothing, "3".
        QCOMPARE(b->valor("SELECT Email || '|' || IFNULL(URL, '') || '|' || Fone FROM Clientes").toString(),
                 QStringLiteral("b@pc||3"));
    }

    // The quick entries read the person with its fingerprint: their save is checked too.
    void pessoaPeloNomeTemImpressao() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        b->executa("INSERT INTO Clientes (Codigo, Tipo, Nome, Marca) VALUES (7, 1, 'Forn', 0)");
        std::optional<Pessoa> p = PessoaPeloNome(*b, 1, "Forn");
        QVERIFY(p);
        QCOMPARE(p->impressao, comum::ImpressaoDocumento(*b, FormaPessoa(), 7));
        // Changes the row after the read, so the fingerprint in p no longer matches. The quick
        // save must report Alterado and leave the phone at 1.
        b->executa("UPDATE Clientes SET Fone = '1' WHERE Codigo = 7");
        QCOMPARE(GravandoPessoaRapida(*b, 1, *p).resultado, GravacaoRapida::Alterado);
        QCOMPARE(b->valor("SELECT Fone FROM Clientes WHERE Codigo = 7").toString(), QString("1"));
    }

    // A person named on a sale or purchase in the role of its kind stays.
    void emUso_data() {
        // Each kind is looked up in one column: 0 in Venda.CodigoCliente, 1 in
        // Compra.CodigoFornecedor, 2 in Venda.CodigoVendedor, 3 in Compra.CodigoComprador. titulo
        // is used only where the delete is refused.
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<bool>("pode");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("customer on a quote")
            << 0 << "INSERT INTO Venda (CodigoCliente, Venda) VALUES (5, 0)" << false << "Não pode excluir cliente";
        // Code 5 stands in the seller's column, but the person is of kind 0, so this reference
        // doesn't hold the delete back.
        QTest::newRow("customer named as seller only")
            << 0 << "INSERT INTO Venda (CodigoVendedor) VALUES (5)" << true << "";
        QTest::newRow("seller") << 2 << "INSERT INTO Venda (CodigoVendedor) VALUES (5)" << false
                                << "Não pode excluir vendedor";
        QTest::newRow("supplier") << 1 << "INSERT INTO Compra (CodigoFornecedor) VALUES (5)" << false
                                  << "Não pode excluir fornecedor";
        QTest::newRow("buyer") << 3 << "INSERT INTO Compra (CodigoComprador) VALUES (5)" << false
                               << "Não pode excluir comprador";
        QTest::newRow("buyer of another person")
            << 3 << "INSERT INTO Compra (CodigoComprador) VALUES (6)" << true << "";
    }
    void emUso() {
        QFETCH(int, tipo);
        QFETCH(QString, referencia);
        QFETCH(bool, pode);
        QFETCH(QString, titulo);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        b->executa("INSERT INTO Clientes (Codigo, Tipo, Nome) VALUES (5, ?, 'Ana')", {tipo});
        b->executa(referencia);
        QCOMPARE(PodeExcluir(*b, tipo, 5), pode);
        // Gives the same answer as PodeExcluir, but deletes when allowed, so it has to come
        // second: the count below is 0 after a delete and 1 after a refusal.
        QCOMPARE(ExcluindoPessoa(*b, tipo, 5), pode);
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM Clientes"), pode ? 0 : 1);
        if (!pode) {
            QCOMPARE(RecusaExclusao(tipo).titulo, titulo);
            // The odd kinds, 1 and 3, are named on purchases and the even ones, 0 and 2, on sales,
            // so the remainder picks the word the message must contain.
            QVERIFY(RecusaExclusao(tipo).texto.contains(tipo % 2 ? "entradas." : "vendas."));
        }
    }
};

// Runs with a QCoreApplication and needs no display; a test here that created a widget would need
// QTEST_MAIN instead.
QTEST_GUILESS_MAIN(TstGravando)
#include "tst_gravando.moc"
