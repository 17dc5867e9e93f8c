// The warehouse's views: the start's purge of returned lendings, the record counter and the
// navigation buttons, the values each view shows, the letter moves, the lists the entry boxes
// offer and the archive flag.
#include "core/Almoxarifado.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Programa.h"
#include "testing/Fixture.h"
#include "testing/Queda.h"
#include <QtTest>

using comum::BancoDados;
using namespace almox;

namespace {

// Stores a tool with the same purchase date, state and note each time, the values
// exibeFerramentas() reads back. The holder goes straight into Usuario: 0 puts the tool in the
// warehouse, and a code with no employee behind it, such as 999, sets up a holder that is gone.
qint64 Ferramenta(BancoDados& b, const QString& nome, const QString& patrimonio, qint64 usuario = 0) {
    b.executa("INSERT INTO AlmoBens (Nome, CodigoPatrimonio, DataCompra, Estado, Anotacoes, Usuario, Marca) "
              "VALUES (?, ?, ?, 1, 'nota', ?, 0)",
              {nome, patrimonio, QDate(2008, 2, 29), usuario});
    return b.ultimoCodigo();
}

qint64 Funcionario(BancoDados& b, const QString& nome) {
    b.executa("INSERT INTO AlmoFunc (Nome, Marca) VALUES (?, 0)", {nome});
    return b.ultimoCodigo();
}

// An invalid return date is stored as NULL, which is what makes a lending open. Only AlmoEntr is
// written: the tool's holder in AlmoBens stays as Ferramenta() set it, so a test that needs both
// sides to agree has to pass the employee to both helpers.
qint64 Emprestimo(BancoDados& b, qint64 bens, qint64 func, const QDate& saida, const QDate& volta,
                  const QVariant& funcionando = true) {
    b.executa("INSERT INTO AlmoEntr (CodigoBens, CodigoFunc, DataEmprestimo, DataRetorno, Funcionando, Marca) "
              "VALUES (?, ?, ?, ?, ?, 0)",
              {bens, func, saida, volta.isValid() ? QVariant(volta) : QVariant(), funcionando});
    return b.ultimoCodigo();
}

// Joins each item's text and data, as in "Broca|P1", so that one comparison checks both fields and
// the order of the list.
QStringList Textos(const QList<ItemLista>& itens) {
    QStringList t;
    for (const ItemLista& i : itens)
        t << i.texto + QLatin1Char('|') + i.dado;
    return t;
}

} // namespace

// Each test that needs a database opens its own in a PastaDadosTeste, fills it with the helpers
// above and then drives a view by its number: AbreVisao() opens it, Movimento() presses a button
// and MostraRegistro() reads the current record. These calls meet in estado(), not in an object
// the test holds. The folder object is declared before the database handle, so the handle is
// destroyed first.
class TstAlmoxVisoes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs init() and cleanup() around each data row, and cleanup() also after a failed
    // one. estado() outlives the test functions, so without the reset a position, a current code
    // or MortoCarregado left by one row would reach the next.
    void init() { estado().Reinicia(); }
    void cleanup() { estado().Reinicia(); }

    // Day 60 before the start survives, day 61 goes, open lendings never go; the limit rolls back
    // over months and years (a leap February counts its 29th).
    void purga_data() {
        QTest::addColumn<QDate>("hoje");
        QTest::addColumn<QDate>("limite");
        // Counting back 60 days from 15 March: 15 reach 28 February, 28 more reach 31 January, and
        // the last 17 give 14 January.
        QTest::newRow("março 2009: fevereiro de 28 dias") << QDate(2009, 3, 15) << QDate(2009, 1, 14);
        // The leap February takes 29 of the 60 days, which leaves 16 to count back from 31
        // January: the 15th.
        QTest::newRow("março 2012: fevereiro bissexto") << QDate(2012, 3, 15) << QDate(2012, 1, 15);
        // 10 days reach 31 December, 31 more reach 30 November, and the remaining 19 give 11
        // November of the year before.
        QTest::newRow("virada do ano") << QDate(2010, 1, 10) << QDate(2009, 11, 11);
        // 31 days reach 31 July and the other 29 give 2 July.
        QTest::newRow("mesmo mês anterior") << QDate(2009, 8, 31) << QDate(2009, 7, 2);
    }
    void purga() {
        QFETCH(QDate, hoje);
        QFETCH(QDate, limite);
        QCOMPARE(LimitePurga(hoje), limite);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        const qint64 t = Ferramenta(*b, "Broca", "P1");
        const qint64 f = Funcionario(*b, "Ana");
        // The four lendings surround the limit: returned the day before it, on it, never, and
        // today. Only the first may go, so the comparison with the limit has to be strict. The
        // open one left three years earlier, which shows that the age of the loan itself does not
        // count.
        const qint64 antes = Emprestimo(*b, t, f, limite.addDays(-90), limite.addDays(-1));
        const qint64 noLimite = Emprestimo(*b, t, f, limite.addDays(-90), limite);
        const qint64 aberto = Emprestimo(*b, t, f, limite.addYears(-3), QDate());
        const qint64 hojeVolta = Emprestimo(*b, t, f, hoje, hoje);
        // The result is the number of lendings removed. The checks by code that follow prove it
        // was the right one.
        QCOMPARE(PurgaEmprestimos(*b, hoje), 1);
        QVERIFY(!b->valor("SELECT 1 FROM AlmoEntr WHERE Codigo = ?", {antes}).isValid());
        for (qint64 c : {noLimite, aberto, hojeVolta})
            QVERIFY2(b->valor("SELECT 1 FROM AlmoEntr WHERE Codigo = ?", {c}).isValid(),
                     qPrintable(QString::number(c)));
    }

    // The first function fills the database, the second is the operation put to the test, and
    // AlmoEntr is the table named for the check. With 31 August 2009 as today the limit is 2 July,
    // so the purge has 20 rows to remove and 11 to keep.
    void purgaQueda() {
        const auto r = comum::teste::VerificaQueda(
            [](BancoDados& b) {
                const qint64 t = Ferramenta(b, "Broca", "P1");
                const qint64 f = Funcionario(b, "Ana");
                // Every third lending stays open (10 of 30); the others came back between 3 and 31
                // January. With i at most 29 the day never passes 31; a longer loop would build
                // invalid dates, which Emprestimo() stores as open lendings.
                for (int i = 0; i < 30; ++i)
                    Emprestimo(b, t, f, QDate(2009, 1, 1), i % 3 ? QDate(2009, 1, 2 + i) : QDate());
                // Returned after the limit, so this one has to stay although it is closed.
                Emprestimo(b, t, f, QDate(2009, 8, 1), QDate(2009, 8, 20));
            },
            [](BancoDados& b) { PurgaEmprestimos(b, QDate(2009, 8, 31)); }, {"AlmoEntr"});
        QVERIFY2(r.ok, qPrintable(r.texto));
    }

    // NumerandoRegistro's counter and the position the buttons go by, on an empty view, one record
    // and three, after the moves of each button, including the stops at both ends.
    void contador_data() {
        QTest::addColumn<int>("registros");
        // The buttons are pressed in the order listed: 0 goes to the first record, 1 to the
        // previous, 4 to the next and 5 to the last.
        QTest::addColumn<QList<int>>("botoes");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("posicao"); // what the buttons are enabled by
        QTest::newRow("vazio") << 0 << QList<int>{} << "Registro 0/0" << 0;
        QTest::newRow("vazio, próximo") << 0 << QList<int>{4} << "Registro 0/0" << 0;
        QTest::newRow("um") << 1 << QList<int>{} << "Registro 1/1" << 1;
        QTest::newRow("primeiro") << 3 << QList<int>{} << "Registro 1/3" << 1;
        QTest::newRow("meio") << 3 << QList<int>{4} << "Registro 2/3" << 2;
        QTest::newRow("último") << 3 << QList<int>{5} << "Registro 3/3" << 3;
        QTest::newRow("anterior no primeiro") << 3 << QList<int>{1, 1} << "Registro 1/3" << 1;
        // Four presses on three records: 1 to 2, 2 to 3, and the last two stay at 3 instead of
        // running past the end.
        QTest::newRow("próximo no último") << 3 << QList<int>{4, 4, 4, 4} << "Registro 3/3" << 3;
        QTest::newRow("último e volta") << 3 << QList<int>{5, 1} << "Registro 2/3" << 2;
        QTest::newRow("primeiro de volta") << 3 << QList<int>{5, 0} << "Registro 1/3" << 1;
    }
    void contador() {
        QFETCH(int, registros);
        QFETCH(QList<int>, botoes);
        QFETCH(QString, texto);
        QFETCH(int, posicao);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        for (int i = 0; i < registros; ++i)
            Funcionario(*b, QStringLiteral("Func %1").arg(i));
        QCOMPARE(AbreVisao(*b, Funcionarios), registros);
        // Movimento() tells whether the view has records, not whether the position changed:
        // pressing previous on the first record still returns true, and only the empty view gives
        // false.
        for (int i : botoes)
            QCOMPARE(Movimento(Funcionarios, i), registros > 0);
        QCOMPARE(TextoRegistro(Funcionarios), texto);
        QCOMPARE(estado().PosicaoAtual(Funcionarios), posicao);
        QCOMPARE(estado().NumRegistros(Funcionarios), registros);
        // While inserting, the counter already includes the new record: "Registro 4/4" with three
        // stored, "Registro 1/1" with none.
        QCOMPARE(TextoInsercao(Funcionarios), QStringLiteral("Registro %1/%1").arg(registros + 1));
        const Registro r = MostraRegistro(*b, Funcionarios);
        // Once a record is shown, its code is the view's current one. An empty view shows code 0,
        // which no stored record may have.
        QCOMPARE(estado().CodigoAtual[Funcionarios], r.codigo);
        QCOMPARE(r.codigo == 0, registros == 0);
    }

    // The tools view: "Duzerarivuza" in the warehouse, the holder's name, empty for a holder that is
    // gone; names with quotes and accents as stored; dates "dd-mm-yyyy".
    void exibeFerramentas() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        // The tools are named in alphabetical order, so the first record and two presses of next
        // reach them as inserted: in the warehouse, held by Ana, held by a missing employee.
        const qint64 ana = Funcionario(*b, "Ana D'Ávila");
        Ferramenta(*b, "Alicate \"grande\"", "P'1");
        Ferramenta(*b, "Broca", "P2", ana);
        Ferramenta(*b, "Chave", "P3", 999);
        AbreVisao(*b, Ferramentas);
        Registro r = MostraRegistro(*b, Ferramentas);
        QCOMPARE(r.nome, QStringLiteral("Alicate \"grande\""));
        QCOMPARE(r.patrimonio, QStringLiteral("P'1"));
        QCOMPARE(r.dataCompra, QStringLiteral("29-02-2008"));
        QCOMPARE(r.estado, 1);
        QCOMPARE(r.anotacoes, QStringLiteral("nota"));
        QCOMPARE(r.local, QStringLiteral("Duzerarivuza"));
        Movimento(Ferramentas, 4);
        QCOMPARE(MostraRegistro(*b, Ferramentas).local, QStringLiteral("Ana D'Ávila"));
        Movimento(Ferramentas, 4);
        r = MostraRegistro(*b, Ferramentas);
        QCOMPARE(r.nome, QStringLiteral("Chave"));
        QCOMPARE(r.local, QString());
        // A tool without a purchase date or a holder (NULL) is in the warehouse, with an empty date.
        b->executa("INSERT INTO AlmoBens (Nome, CodigoPatrimonio) VALUES ('Dobradeira', 'P4')");
        // The row was added with the view already open, so the view is opened again. "Dobradeira"
        // sorts after "Chave", which puts it where button 5 lands.
        AbreVisao(*b, Ferramentas);
        Movimento(Ferramentas, 5);
        r = MostraRegistro(*b, Ferramentas);
        QCOMPARE(r.dataCompra, QString());
        QCOMPARE(r.local, QStringLiteral("Duzerarivuza"));
    }

    // The in-use view shows the open lendings of existing tools only, in tool-name order, with the
    // tool and borrower by code: empty return date, a missing borrower empty, an empty Funcionando
    // unchecked.
    void exibeEmUso() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        const qint64 ana = Funcionario(*b, "Ana");
        const qint64 zeca = Funcionario(*b, "Zeca");
        const qint64 serra = Ferramenta(*b, "Serra", "P9", ana);
        const qint64 broca = Ferramenta(*b, "Broca", "P2", 777);
        const qint64 martelo = Ferramenta(*b, "Martelo", "P5");
        const qint64 e1 = Emprestimo(*b, serra, ana, QDate(2009, 1, 5), QDate());
        // Stored after the lending of the saw but expected first, since "Broca" sorts before
        // "Serra": the order comes from the tool's name, not from the lending's code or date. The
        // empty QVariant leaves Funcionando NULL.
        const qint64 e2 = Emprestimo(*b, broca, 777, QDate(2009, 12, 31), QDate(), QVariant());
        Emprestimo(*b, martelo, zeca, QDate(2009, 1, 5), QDate(2009, 2, 1)); // returned
        Emprestimo(*b, 555, zeca, QDate(2009, 1, 5), QDate());               // tool gone
        // Of the four lendings two are left: the hammer's has a return date, and tool 555 does not
        // exist.
        QCOMPARE(AbreVisao(*b, EmUso), 2);
        Registro r = MostraRegistro(*b, EmUso);
        QCOMPARE(r.codigo, e2);
        QCOMPARE(estado().CodigoAtual[EmUso], e2);
        QCOMPARE(r.nome, QStringLiteral("Broca"));
        QCOMPARE(r.patrimonio, QStringLiteral("P2"));
        QCOMPARE(r.funcionario, QString());
        QCOMPARE(r.dataRetirada, QStringLiteral("31-12-2009"));
        QCOMPARE(r.dataEntrega, QString());
        QVERIFY(!r.funcionando);
        Movimento(EmUso, 4);
        r = MostraRegistro(*b, EmUso);
        QCOMPARE(r.codigo, e1);
        QCOMPARE(r.nome, QStringLiteral("Serra"));
        QCOMPARE(r.funcionario, QStringLiteral("Ana"));
        QCOMPARE(r.codigoBens, serra);
        QCOMPARE(r.codigoFunc, ana);
        QVERIFY(r.funcionando);
    }

    // Buttons 2 and 3 move by the initial letter (accents grouped with their letter), staying at
    // the first or last record when there is no other letter that way.
    void letras_data() {
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<int>("botao");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("próxima de A") << "Alicate" << 3 << "Broca";
        // "É" counts as E, and within that letter "Eixo" comes before "Émbolo", so the move
        // forward lands on the first name of the next group.
        QTest::newRow("próxima de B vai ao É") << "Broca" << 3 << "Eixo";
        QTest::newRow("próxima na última letra") << "Furadeira" << 3 << "Furadeira";
        // Going back lands on the last name of the previous letter, not on its first.
        QTest::newRow("anterior de F: último do E") << "Furadeira" << 2 << "Émbolo";
        QTest::newRow("anterior de Broca: último do A") << "Broca" << 2 << "Alicate B";
        // There is no letter before A, so the move ends on the first record, even though that
        // means leaving "Alicate B" for another name with the same initial.
        QTest::newRow("anterior na primeira letra") << "Alicate B" << 2 << "Alicate";
    }
    void letras() {
        QFETCH(QString, inicio);
        QFETCH(int, botao);
        QFETCH(QString, esperado);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        for (const char* n : {"Alicate", "Alicate B", "Broca", "Émbolo", "Eixo", "Furadeira"})
            Ferramenta(*b, QString::fromUtf8(n), "P");
        AbreVisao(*b, Ferramentas);
        // Places the view's own cursor on the starting record without pressing a button, so the
        // move under test is the only one. A misspelt starting name fails here.
        QVERIFY(estado().dados(Ferramentas)->FindFirst("Nome = ?", {inicio}));
        QVERIFY(Movimento(Ferramentas, botao));
        QCOMPARE(MostraRegistro(*b, Ferramentas).nome, esperado);
    }

    // Re-entering a view finds the record current when it was left; a record gone or none yet
    // gives the first one.
    void achaAtual() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Funcionario(*b, "Ana");
        const qint64 bia = Funcionario(*b, "Bia");
        const qint64 caio = Funcionario(*b, "Caio");
        AbreVisao(*b, Funcionarios);
        // No record has been current yet after the reset, so the first one is expected.
        AchaAtual(Funcionarios);
        QCOMPARE(MostraRegistro(*b, Funcionarios).nome, QStringLiteral("Ana"));
        Movimento(Funcionarios, 5);
        QCOMPARE(MostraRegistro(*b, Funcionarios).codigo, caio);
        // OrdenarRegistros() is not told which view to work on; it goes by PastaAtual, which
        // therefore has to be set first. The position must still be Caio's afterwards.
        estado().PastaAtual = Funcionarios;
        OrdenarRegistros(*b);
        QCOMPARE(TextoRegistro(Funcionarios), QStringLiteral("Registro 3/3"));
        // Writing the code directly has the same effect as having left the view on Bia, the second
        // of three.
        estado().CodigoAtual[Funcionarios] = bia;
        AbreVisao(*b, Funcionarios);
        AchaAtual(Funcionarios);
        QCOMPARE(TextoRegistro(Funcionarios), QStringLiteral("Registro 2/3"));
        // Bia's code is still the current one when her row goes, so AchaAtual() looks for a record
        // that no longer exists and has to settle on the first.
        b->executa("DELETE FROM AlmoFunc WHERE Codigo = ?", {bia});
        AbreVisao(*b, Funcionarios);
        AchaAtual(Funcionarios);
        QCOMPARE(MostraRegistro(*b, Funcionarios).nome, QStringLiteral("Ana"));
    }

    // The name lists: every tool with its asset number (same names twice), only the tools in the
    // warehouse for a lending, employees by name.
    void listas() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        // The lower-case "ana" below is stored second and must be listed first. A plain byte
        // comparison would put "Zélia" ahead, as capital letters come before small ones.
        const qint64 ana = Funcionario(*b, "Zélia");
        Funcionario(*b, "ana");
        Ferramenta(*b, "Serra", "P9", ana);
        Ferramenta(*b, "Broca", "P2");
        Ferramenta(*b, "Broca", "P1");
        // The holder is NULL here, not 0, and the tool must still be offered for lending.
        b->executa("INSERT INTO AlmoBens (Nome, CodigoPatrimonio) VALUES ('Alicate', 'P7')");
        QCOMPARE(Textos(ListaFerramentas(*b)), (QStringList{"Alicate|P7", "Broca|P1", "Broca|P2", "Serra|P9"}));
        // "Serra" has no row in AlmoEntr: its holder in AlmoBens is enough to keep it off this
        // list.
        QCOMPARE(Textos(ListaEmprestaveis(*b)), (QStringList{"Alicate|P7", "Broca|P1", "Broca|P2"}));
        QCOMPARE(ListaFuncionarios(*b), (QStringList{"ana", "Zélia"}));
    }

    // The warning depends on which of the two tables is empty. With at least one tool and one
    // employee, text and title are both empty, meaning there is nothing to warn about.
    void avisoCadastro_data() {
        QTest::addColumn<bool>("bens");
        QTest::addColumn<bool>("func");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("nenhum") << false << false << "Tem que cadastrar o patrimônio e os funcionários"
                                << "Cadastrar Patrimônio e Funcionários";
        QTest::newRow("sem ferramentas") << false << true << "Tem que cadastrar o patrimônio"
                                         << "Cadastrar Patrimônio";
        QTest::newRow("sem funcionários") << true << false << "Tem que cadastrar os funcionários"
                                          << "Cadastrar Funcionários";
        QTest::newRow("ambos") << true << true << ""
                               << "";
    }
    void avisoCadastro() {
        QFETCH(bool, bens);
        QFETCH(bool, func);
        QFETCH(QString, texto);
        QFETCH(QString, titulo);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        if (bens) Ferramenta(*b, "Broca", "P1");
        if (func) Funcionario(*b, "Ana");
        const Aviso a = AvisoCadastro(*b);
        QCOMPARE(a.texto, texto);
        QCOMPARE(a.titulo, titulo);
    }

    // The archive flag from the company record: -1 loaded; 0, empty or no row not loaded. While
    // loaded the caption says so in every view and the edit tools stay off.
    void morto_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("morto");
        // True is stored as -1. The UPDATE can only take effect on an existing row, so this case
        // also relies on a new test database having its company record.
        QTest::newRow("carregado") << "UPDATE DadosEmpresa SET Morto = -1" << true;
        QTest::newRow("não carregado") << "UPDATE DadosEmpresa SET Morto = 0" << false;
        QTest::newRow("vazio") << "UPDATE DadosEmpresa SET Morto = NULL" << false;
        QTest::newRow("sem registro") << "DELETE FROM DadosEmpresa" << false;
    }
    void morto() {
        QFETCH(QString, sql);
        QFETCH(bool, morto);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        b->executa(sql);
        QCOMPARE(LeMorto(*b), morto);
        // VerificaMorto() takes no argument and goes by this flag, while TituloJanela() is handed
        // the value. The flag is set by hand because LeMorto() only returns what it read.
        estado().MortoCarregado = morto;
        QCOMPARE(VerificaMorto().size(), morto ? 4 : 0);
        // Indexed by view number, so the order must match the views' values, and a new view below
        // NumVisoes needs its suffix here or the loop reads past the list.
        const QStringList sufixos{" [Duvavoza de Ferramentas]", " [Duvavoza de Usuários]", " [Ferramentas em Uso]"};
        // Starts at -1, the caption with no view open: just the program's title, plus the archive
        // note when loaded. The sign is tested before the list is indexed.
        for (int v = -1; v < NumVisoes; ++v)
            QCOMPARE(TituloJanela(v, morto), QStringLiteral("Controle do Duzerarivuza") +
                                                 (v < 0 ? QString() : sufixos[v]) +
                                                 (morto ? QStringLiteral("   [Arq. Mortos Carregados]") : QString()));
    }
};

// The test class is declared in a .cpp file, so its generated moc code has to be included at the
// end, after the class is known.
QTEST_MAIN(TstAlmoxVisoes)
#include "tst_almox_visoes.moc"
