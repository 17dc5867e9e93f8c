// Saving tools, employees and lendings: each refusal in its order with nothing written, asset
// numbers and names compared as the database compares text, the lending round (out, back, moved)
// with the tool's holder and the lending list, a failing write leaving every table as it was, and
// a row changed by another PC meanwhile (3197).
#include "core/Almoxarifado.h"
#include "core/BancoDados.h"
#include "core/GravandoAlmox.h"
#include "core/Servicos.h"
#include "testing/Fixture.h"
#include <QSqlRecord>
#include <QtTest>

using namespace almox;
using comum::BancoDados;

namespace {

// Tools: 1 Furadeira (number with quotes) and 3 Serra in the warehouse, 2 Martelo out with Ana
// (lending 1), 4 Furadeira with no number. Employees: 1 Ana Souza, 2 D'Ávila. Marks set, so a
// save that should leave a row's mark alone shows it.
void Fixture(BancoDados& b) {
    // Inside the SQL literals '' stands for one apostrophe, and \" is only the C++ escape, so tool
    // 1 is stored as PAT-'01". Codes 1 to 4 are taken here, which is why a later test can expect
    // code 5 for the next tool.
    b.executa("INSERT INTO AlmoBens (Codigo, Nome, CodigoPatrimonio, DataCompra, Estado, Anotacoes, Usuario, Marca) "
              "VALUES (1, 'Furadeira', 'PAT-''01\"', '2008-03-10', 1, 'Bosch', 0, -1), "
              "(2, 'Martelo', 'M-02', NULL, 0, NULL, 1, -1), (3, 'Serra', 'S-03', NULL, 2, NULL, 0, -1), "
              "(4, 'Furadeira', '', NULL, 0, NULL, 0, -1)");
    b.executa("INSERT INTO AlmoFunc (Codigo, Nome, Marca) VALUES (1, 'Ana Souza', -1), (2, 'D''Ávila', -1)");
    // A lending is open while DataRetorno is NULL. This row has to agree with Usuario = 1 on tool
    // 2 above: the open lending and the tool's holder are two records of the same fact, and the
    // saves under test must keep them in step.
    b.executa("INSERT INTO AlmoEntr (Codigo, CodigoBens, CodigoFunc, DataEmprestimo, DataRetorno, Funcionando, Marca) "
              "VALUES (1, 2, 1, '2009-08-01', NULL, -1, -1)");
}

// Every row of the three tables, to prove a refused or failed save wrote nothing.
QString Tabelas(BancoDados& b) {
    // The result is one string with a line per row, so two snapshots can be compared with a single
    // QCOMPARE. SELECT * takes in columns that no test names, and ORDER BY keeps the text the same
    // whatever order the rows are stored in.
    QString s;
    for (const char* t : {"AlmoBens", "AlmoFunc", "AlmoEntr"}) {
        QSqlQuery q = b.consulta(QStringLiteral("SELECT * FROM %1 ORDER BY Codigo").arg(t));
        while (q.next()) {
            s += t;
            // NULL gets its own word because toString() turns both NULL and an empty text into "",
            // and a save that swapped one for the other would go unseen.
            for (int i = 0; i < q.record().count(); ++i)
                s += QLatin1Char('|') + (q.value(i).isNull() ? QStringLiteral("<nulo>") : q.value(i).toString());
            s += QLatin1Char('\n');
        }
    }
    return s;
}

// Reads one value as text, with p bound to the placeholders. In SQL, joining with || gives NULL as
// soon as one part is NULL, so a joined query that meets a NULL column comes back as "<nulo>" as a
// whole; queries that expect an open lending wrap DataRetorno in IFNULL for that reason.
QString Valor(BancoDados& b, const QString& sql, const QVariantList& p = {}) {
    const QVariant v = b.valor(sql, p);
    return v.isNull() ? QStringLiteral("<nulo>") : v.toString();
}

// campos: tool {nome, patrimonio, dataCompra}; employee {nome, nomeAnterior}; lending {ferramenta,
// patrimonio, funcionario, retirada, entrega}.
Resultado Grava(BancoDados& b, int pasta, qint64 codigo, const QStringList& c) {
    // Fields are read with value(), which gives an empty string past the end of the list, so a
    // data row may stop at the last field it cares about. Each branch takes the original picture
    // just before saving, so a save made through this helper meets no change by another PC in
    // between.
    switch (pasta) {
    case 0: {
        Ferramenta f;
        f.codigo = codigo;
        f.nome = c.value(0);
        f.patrimonio = c.value(1);
        f.dataCompra = c.value(2);
        f.estado = 1;
        f.ondeSeEncontra = QStringLiteral("Duzerarivuza");
        f.original = RetratoDe(b, 0, codigo);
        return GravandoFerramenta(b, f);
    }
    case 1: {
        Funcionario f;
        f.codigo = codigo;
        f.nome = c.value(0);
        f.nomeAnterior = c.value(1);
        f.original = RetratoDe(b, 1, codigo);
        return GravandoFuncionario(b, f);
    }
    // Takes pasta 2, the lendings; the data tables use only 0, 1 and 2.
    default: {
        Emprestimo e;
        e.codigo = codigo;
        e.ferramenta = c.value(0);
        e.patrimonio = c.value(1);
        e.funcionario = c.value(2);
        e.dataRetirada = c.value(3);
        e.dataEntrega = c.value(4);
        e.funcionando = true;
        e.original = RetratoDe(b, 2, codigo);
        return GravandoEmprestimo(b, e);
    }
    }
}

// Expected message styles: a button set combined with an icon by bitwise or, compared whole with
// Resultado::estilo. The button set sits in the low four bits, which is what the 0x0F mask in
// recusas() picks out.
constexpr int SimNaoExclamacao = comum::vb::YesNo | comum::vb::Exclamation;
constexpr int SimNaoInformacao = comum::vb::YesNo | comum::vb::Information;
constexpr int OkInformacao = comum::vb::OKOnly | comum::vb::Information;

} // namespace

// Qt Test runs each private slot as a test, and a slot named X_data supplies the rows that X
// fetches. Every test opens its own PastaDadosTeste and fills it with Fixture, so no test or row
// depends on what an earlier one saved.
class TstAlmoxGravando : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A row gives the record to save and the whole expected answer. Here recusa 0 means that the
    // save must go through, and the title, text, style and focus columns are then ignored; any
    // other value is the number of the refusal expected.
    void recusas_data() {
        QTest::addColumn<int>("pasta");
        QTest::addColumn<qint64>("codigo");
        QTest::addColumn<QStringList>("campos");
        QTest::addColumn<int>("recusa");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("estilo");
        QTest::addColumn<int>("foco");
        const QString ferramentaDigitar = "Nome da ferramenta em branco.\r\rVai digitar o nome da ferramenta?";
        const QString patrimonio = "Este número de patrimonio já existe.\rQuer alterar o número do patrimonio?";
        const QString data = "Data incorreta.\r\rVai corrigir data?";
        // Enum values travel through the table as int, so the enum types need no registration with
        // Qt's metatype system and a failed comparison prints a number.
        const int f0 = int(Campo::Texto0), f1 = int(Campo::Texto1), fF = int(Campo::TextoF);
        // Two faults at once: the name is only blanks and the number belongs to tool 1. Expecting
        // 1 proves that the name is checked before the number.
        QTest::newRow("1 nova ferramenta sem nome, número repetido também")
            << 0 << qint64(0) << QStringList{"   ", "PAT-'01\""} << 1 << "Nome da Ferramenta em Branco"
            << ferramentaDigitar << SimNaoExclamacao << f0;
        QTest::newRow("1 ferramenta alterada com o nome apagado")
            << 0 << qint64(3) << QStringList{"", "S-03"} << 1 << "Nome da Ferramenta em Branco" << ferramentaDigitar
            << SimNaoExclamacao << f0;
        // Dates are typed day first, so this is 31 February. The number X-1 is free, which lets
        // the save get as far as the date check.
        QTest::newRow("11 data de compra impossível")
            << 0 << qint64(0) << QStringList{"Serrote", "X-1", "31-02-2009"} << 11 << "Data incorreta" << data
            << SimNaoExclamacao << int(Campo::Texto2);
        // S-03 belongs to tool 3 and the date is impossible too. Expecting 2 shows that refusal
        // numbers don't follow the order of the checks as far as 11 goes: what counts is which
        // check runs first.
        QTest::newRow("2 antes da 11: número de outra e data impossível")
            << 0 << qint64(0) << QStringList{"Serrote", "S-03", "31-02-2009"} << 2 << "Número de Patrimonio Existente"
            << patrimonio << SimNaoInformacao << f1;
        QTest::newRow("2 número igual em outra caixa, com aspas")
            << 0 << qint64(0) << QStringList{"Serrote", "pat-'01\""} << 2 << "Número de Patrimonio Existente"
            << patrimonio << SimNaoInformacao << f1;
        // Blanks after the number don't make it a different one: "s-03  " still meets the S-03 of
        // tool 3, with the letter case differing as well.
        QTest::newRow("2 número igual com brancos no fim")
            << 0 << qint64(0) << QStringList{"Serrote", "s-03  "} << 2 << "Número de Patrimonio Existente" << patrimonio
            << SimNaoInformacao << f1;
        QTest::newRow("2 ferramenta alterada para o número de outra")
            << 0 << qint64(3) << QStringList{"Serra", "M-02"} << 2 << "Número de Patrimonio Existente" << patrimonio
            << SimNaoInformacao << f1;
        // The duplicate check must leave out the row being saved. Tool 1 already holds this number
        // in capitals, and without that exception no tool could be altered while keeping its own
        // number.
        QTest::newRow("ferramenta alterada fica com seu número em outra caixa")
            << 0 << qint64(1) << QStringList{"Furadeira", "pat-'01\""} << 0 << ""
            << "" << 0 << 0;
        // Both kinds of quote appear in the name and number, so this row fails if the typed text
        // is ever able to end an SQL literal early.
        QTest::newRow("número novo com aspas e apóstrofo")
            << 0 << qint64(0) << QStringList{"Serrote d'Água", "P\"'9", "05-01-2009"} << 0 << ""
            << "" << 0 << 0;
        // An empty number is not compared with others. Tool 4 already has the same name and no
        // number, yet a second such tool is accepted.
        QTest::newRow("sem número, como outra sem número") << 0 << qint64(0) << QStringList{"Furadeira", ""} << 0 << ""
                                                           << "" << 0 << 0;
        QTest::newRow("3 novo funcionário sem nome")
            << 1 << qint64(0) << QStringList{" "} << 3 << "Nome do Funcionário em Branco"
            << "Nome do funcionário em branco.\r\rVai digitar o nome do funcionário?" << SimNaoExclamacao << fF;
        QTest::newRow("3 funcionário alterado com o nome apagado")
            << 1 << qint64(1) << QStringList{"", "Ana Souza"} << 3 << "Nome do Funcionário em Branco"
            << "Nome do funcionário em branco.\r\rVai digitar o nome do funcionário?" << SimNaoExclamacao << fF;
        // The match with D'Ávila must ignore blanks on both sides and also fold á to Á. SQLite's
        // built-in NOCASE folds only the ASCII letters, so a plain NOCASE comparison would let
        // this duplicate in.
        QTest::newRow("4 funcionário já cadastrado, outra caixa e brancos")
            << 1 << qint64(0) << QStringList{" d'ávila "} << 4 << "Funcionário já cadastrado"
            << "Nome do Funcionário já existente" << OkInformacao << fF;
        // The same clash that gives 4 for a new employee gives 5 for an existing one, and with
        // Yes/No buttons in place of OK. The typed name belongs to employee 1 and the record being
        // saved is employee 2.
        QTest::newRow("5 renomeado para o nome de outro")
            << 1 << qint64(2) << QStringList{"ANA SOUZA", "D'Ávila"} << 5 << "Nome Existente"
            << "Não pode ser este nome.\rPois o mesmo já existe.\r\rQuer digitar outro nome?" << SimNaoInformacao << fF;
        // A lending stops at its first failure.
        QTest::newRow("6 empréstimo todo em branco")
            << 2 << qint64(0) << QStringList{"", "", "", "", ""} << 6 << "Nome do Ferramenta em Branco"
            << "Nome da ferramenta em branco.\r\rVai escolher o nome da ferramenta?" << SimNaoExclamacao
            << int(Campo::TextoC0);
        // The out date "xx" is bad as well, so 7 proves that the employee is checked before the
        // date.
        QTest::newRow("7 sem funcionário, data ruim")
            << 2 << qint64(0) << QStringList{"Serra", "S-03", "", "xx", ""} << 7 << "Nome do Funcionário em Branco"
            << "Nome do funcionário em branco.\r\rVai escolher o nome do "
               "funcionário?"
            << SimNaoExclamacao << int(Campo::TextoC2);
        QTest::newRow("8 data de retirada impossível")
            << 2 << qint64(0) << QStringList{"Serra", "S-03", "Ana Souza", "30-02-2009", ""} << 8 << "Data incorreta"
            << data << SimNaoExclamacao << int(Campo::TextoC3);
        // An empty out date is refused, unlike a tool's purchase date or a lending's return date,
        // which may both stay empty.
        QTest::newRow("8 data de retirada vazia")
            << 2 << qint64(0) << QStringList{"Serra", "S-03", "Ana Souza", "", ""} << 8 << "Data incorreta" << data
            << SimNaoExclamacao << int(Campo::TextoC3);
        // The out date is good and the tool is free, so the return date is the only thing left to
        // refuse.
        QTest::newRow("10 data de entrega impossível")
            << 2 << qint64(0) << QStringList{"Serra", "S-03", "Ana Souza", "20-08-2009", "32-08-2009"} << 10
            << "Data incorreta" << data << SimNaoExclamacao << int(Campo::TextoC4);
        // Tool 2 is out with Ana on lending 1, and this new lending asks for it in other letter
        // case and for another employee.
        QTest::newRow("9 ferramenta já emprestada")
            << 2 << qint64(0) << QStringList{"martelo", "m-02", "D'Ávila", "20-08-2009", ""} << 9 << "Patrimônio em Uso"
            << "Esta ferramenta já está emprestada." << OkInformacao << int(Campo::TextoC0);
        // The tool is in use, but by this very lending. The check for refusal 9 must not count it
        // against itself, or an open lending could never be corrected; here only the out date
        // moves by one day.
        QTest::newRow("empréstimo aberto alterado fica com sua ferramenta")
            << 2 << qint64(1) << QStringList{"Martelo", "M-02", "Ana Souza", "02-08-2009", ""} << 0 << ""
            << "" << 0 << 0;
    }
    // A lending naming a tool or an employee that another PC deleted since the lists were read:
    // the other PC's delete, in the common words, nothing written.
    void excluidoNoutroPC_data() {
        QTest::addColumn<qint64>("codigo");
        QTest::addColumn<QStringList>("campos");
        // The fixture has a Serra, but numbered S-99 there is none. The tool must be looked up by
        // name and number together: falling back on the name alone would lend tool 3.
        QTest::newRow("ferramenta, empréstimo novo")
            << qint64(0) << QStringList{"Serra", "S-99", "Ana Souza", "20-08-2009", ""};
        QTest::newRow("funcionário, empréstimo novo")
            << qint64(0) << QStringList{"Serra", "S-03", "Beatriz", "20-08-2009", ""};
        // Lending 1 itself is untouched and its picture is fresh, so the conflict can come only
        // from the missing tool.
        QTest::newRow("ferramenta, empréstimo aberto alterado")
            << qint64(1) << QStringList{"Serra", "S-99", "Ana Souza", "02-08-2009", ""};
    }
    void excluidoNoutroPC() {
        QFETCH(qint64, codigo);
        QFETCH(QStringList, campos);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        const QString antes = Tabelas(*b);
        const Resultado r = Grava(*b, 2, codigo, campos);
        // A conflict is an outcome of its own, not a refusal: the text stays empty, conferencia
        // tells what happened, and fecha() is true, where a refusal keeps the record open.
        QCOMPARE(int(r.desfecho), int(Desfecho::Conflito));
        QCOMPARE(int(r.conferencia), int(comum::Conferencia::Excluido));
        QVERIFY(r.texto.isEmpty());
        QVERIFY(r.fecha());
        QCOMPARE(Tabelas(*b), antes);
    }

    void recusas() {
        QFETCH(int, pasta);
        QFETCH(qint64, codigo);
        QFETCH(QStringList, campos);
        QFETCH(int, recusa);
        QFETCH(QString, titulo);
        QFETCH(QString, texto);
        QFETCH(int, estilo);
        QFETCH(int, foco);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        // The snapshot has to come after Fixture and before the save, so that any difference is
        // the work of the save alone.
        const QString antes = Tabelas(*b);
        const Resultado r = Grava(*b, pasta, codigo, campos);
        // Compared before the branch below, so a wrong refusal number is reported first, also for
        // rows that expect a save.
        QCOMPARE(r.recusa, recusa);
        if (recusa == 0) {
            QCOMPARE(int(r.desfecho), int(Desfecho::Gravado));
            QVERIFY(r.texto.isEmpty());
            QVERIFY(r.fecha());
            // Guards against a save that reports Gravado without writing. Each row with recusa 0
            // is chosen to change something, if only the letter case of the number or a date.
            QVERIFY(Tabelas(*b) != antes);
            return;
        }
        QCOMPARE(int(r.desfecho), int(Desfecho::Recusado));
        QCOMPARE(r.titulo, titulo);
        QCOMPARE(r.texto, texto);
        QCOMPARE(r.estilo, estilo);
        QCOMPARE(int(r.foco), foco);
        // somErro is expected for refusal 2 alone.
        QCOMPARE(r.somErro, recusa == 2);
        QVERIFY(!r.fecha());
        // No cancels a Yes/No refusal; Yes and an OK leave the record pending.
        QCOMPARE(r.cancela(comum::vb::No), (estilo & 0x0F) == comum::vb::YesNo);
        QVERIFY(!r.cancela(comum::vb::Yes));
        // For the name already registered, the result carries the stored spelling, D'Ávila, and
        // not the " d'ávila " that was typed. For the other refusals it stays empty.
        QCOMPARE(r.seleciona, recusa == 4 ? QStringLiteral("D'Ávila") : QString());
        QCOMPARE(Tabelas(*b), antes);
    }

    // What a tool save stores: the texts as typed, the date day first, an empty date as none, the
    // holder back in the warehouse only when the window says so, the mark cleared.
    void ferramentaGravada() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        // codigo and original are left at their defaults, which makes this a new tool; the save
        // then gives it the code after the highest in the fixture, 4 + 1 = 5.
        Ferramenta f;
        f.nome = "Serrote d'Água ";
        f.patrimonio = "P\"'9";
        f.dataCompra = "05-01-2009";
        f.estado = 2;
        f.anotacoes = "Cabo \"novo\"";
        f.ondeSeEncontra = "Duzerarivuza";
        Resultado r = GravandoFerramenta(*b, f);
        QCOMPARE(int(r.desfecho), int(Desfecho::Gravado));
        QVERIFY(r.novo);
        QCOMPARE(r.codigo, qint64(5));
        QCOMPARE(r.listas.size(), 1);
        QCOMPARE(int(r.listas[0].lista), int(Lista::Ferramentas));
        QVERIFY(r.listas[0].inclui);
        // The list entry carries the name with its trailing blank, the same text that goes into
        // the table. Blanks are ignored when comparing, not removed when storing.
        QCOMPARE(r.listas[0].texto, f.nome);
        QCOMPARE(r.listas[0].dado, f.patrimonio);
        QCOMPARE(Valor(*b, "SELECT Nome || '|' || CodigoPatrimonio || '|' || DataCompra || '|' || Estado || '|' || "
                           "Anotacoes || '|' || Usuario || '|' || Marca FROM AlmoBens WHERE Codigo = 5"),
                 "Serrote d'Água |P\"'9|2009-01-05|2|Cabo \"novo\"|0|0");

        // Martelo is out with Ana: a change that doesn't read "Duzerarivuza" keeps its holder.
        f = Ferramenta();
        // The record was reset on the line above, so that nothing from the Serrote, such as its
        // purchase date, is carried into this save.
        f.codigo = 2;
        f.original = RetratoDe(*b, 0, 2);
        f.nome = "Martelo de borracha";
        f.patrimonio = "M-02";
        f.ondeSeEncontra = "Ana Souza";
        r = GravandoFerramenta(*b, f);
        QCOMPARE(int(r.desfecho), int(Desfecho::Gravado));
        QVERIFY(!r.novo);
        // An altered tool asks for the tool list to be read again, while a new one, as seen above,
        // brings a single entry to add.
        QVERIFY(r.refazListaFerramentas);
        QCOMPARE(Valor(*b, "SELECT Nome || '|' || Usuario || '|' || Marca FROM AlmoBens WHERE Codigo = 2"),
                 "Martelo de borracha|1|0");
        // Read by itself because the date is NULL and would have turned the joined text above into
        // "<nulo>".
        QCOMPARE(Valor(*b, "SELECT DataCompra FROM AlmoBens WHERE Codigo = 2"), "<nulo>");
    }

    void funcionarioRenomeado_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("desfecho");
        QTest::addColumn<QString>("guardado");
        // Without its blanks the name equals the old one, so nothing is written. Employee 4 is
        // also a Carlos, so the test for an unchanged name has to win over the duplicate check, or
        // this row would end in refusal 5.
        QTest::newRow("mesmo nome com brancos: nada gravado") << "  Carlos " << int(Desfecho::SemMudanca) << "Carlos";
        // The other Carlos of the old data holds that name in any letter case.
        QTest::newRow("outra caixa: nome do outro Carlos") << "CARLOS" << int(Desfecho::Recusado) << "Carlos";
        // The blank at the end is kept in the table, although the comparisons ignore it.
        QTest::newRow("nome novo, como digitado") << "Carlos d'Ávila " << int(Desfecho::Gravado) << "Carlos d'Ávila ";
    }
    // The rename changes this employee's row only (old data holds two "Carlos"), keeps its mark and
    // leaves the lendings pointing at it by code.
    void funcionarioRenomeado() {
        QFETCH(QString, nome);
        QFETCH(int, desfecho);
        QFETCH(QString, guardado);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        // Two rows with the same name, told apart only by code and mark. Had the rename been
        // written by name, row 4 would change too.
        b->executa("INSERT INTO AlmoFunc (Codigo, Nome, Marca) VALUES (3, 'Carlos', -1), (4, 'Carlos', 0)");
        Funcionario f;
        f.codigo = 3;
        f.original = RetratoDe(*b, 1, 3);
        f.nomeAnterior = "Carlos";
        f.nome = nome;
        const Resultado r = GravandoFuncionario(*b, f);
        QCOMPARE(int(r.desfecho), desfecho);
        QCOMPARE(r.recusa, desfecho == int(Desfecho::Recusado) ? 5 : 0);
        // A refusal leaves codigo at 0. A save with no change still returns the employee's code,
        // 3, and closes like a real one.
        QCOMPARE(r.codigo, desfecho == int(Desfecho::Recusado) ? qint64(0) : qint64(3));
        QCOMPARE(r.fecha(), desfecho != int(Desfecho::Recusado));
        // The mark must still be -1 after the rename, unlike a tool save, which sets it to 0.
        QCOMPARE(Valor(*b, "SELECT Nome || '|' || Marca FROM AlmoFunc WHERE Codigo = 3"), guardado + "|-1");
        QCOMPARE(Valor(*b, "SELECT Nome FROM AlmoFunc WHERE Codigo = 4"), "Carlos");
        if (desfecho == int(Desfecho::Gravado)) {
            // A rename reaches the window as two list changes in a fixed order: the old name out,
            // then the new one in.
            QCOMPARE(r.listas.size(), 2);
            QVERIFY(!r.listas[0].inclui);
            QCOMPARE(r.listas[0].texto, "Carlos");
            QVERIFY(r.listas[1].inclui);
            QCOMPARE(r.listas[1].texto, nome);
        } else {
            QVERIFY(r.listas.isEmpty());
        }
    }

    // Out, refused a second time, back, lent again, then an open lending moved to another tool.
    void rodadaDoEmprestimo() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        // Asks the database again at each call, so every step of the round sees the list as a
        // window opened at that moment would. An entry reads name/number, and a tool with no
        // number ends in the slash.
        auto emprestaveis = [&b] {
            QStringList s;
            for (const ItemLista& i : ListaEmprestaveis(*b))
                s << i.texto + "/" + i.dado;
            return s;
        };
        // The Martelo is missing because it is out with Ana. Entries go by name and then by
        // number, which puts the numberless Furadeira before the other one.
        QCOMPARE(emprestaveis(), (QStringList{"Furadeira/", "Furadeira/PAT-'01\"", "Serra/S-03"}));

        // Out: typed in other letter case, the tool goes to D'Ávila and leaves the lending list.
        Emprestimo e;
        e.ferramenta = "serra";
        e.patrimonio = "s-03";
        e.funcionario = "d'ávila";
        e.dataRetirada = "20-08-2009";
        e.funcionando = false;
        Resultado r = GravandoEmprestimo(*b, e);
        QCOMPARE(int(r.desfecho), int(Desfecho::Gravado));
        QVERIFY(r.novo);
        // Kept because the return further down has to alter this same lending row.
        const qint64 lending = r.codigo;
        QCOMPARE(r.listas.size(), 1);
        QCOMPARE(int(r.listas[0].lista), int(Lista::Emprestaveis));
        QVERIFY(!r.listas[0].inclui);
        QCOMPARE(r.listas[0].texto + "/" + r.listas[0].dado, "Serra/S-03");
        // The tool and employee typed in small letters must have been resolved to codes 3 and 2.
        // Funcionando false is stored as 0; the return below stores true as -1.
        QCOMPARE(
            Valor(*b,
                  "SELECT CodigoBens || '|' || CodigoFunc || '|' || DataEmprestimo || '|' || "
                  "IFNULL(DataRetorno, 'aberto') || '|' || Funcionando || '|' || Marca FROM AlmoEntr WHERE Codigo = ?",
                  {lending}),
            "3|2|2009-08-20|aberto|0|0");
        // The lent tool's row gets its holder and keeps its mark.
        QCOMPARE(Valor(*b, "SELECT Usuario || '|' || Marca FROM AlmoBens WHERE Codigo = 3"), "2|-1");
        QCOMPARE(emprestaveis(), (QStringList{"Furadeira/", "Furadeira/PAT-'01\""}));

        // The same tool again, as a second PC whose list still offered it would try.
        e.funcionario = "Ana Souza";
        r = GravandoEmprestimo(*b, e);
        QCOMPARE(r.recusa, 9);
        // Checks the table as well as the refusal: a second row for tool 3 would mean two open
        // lendings of one tool.
        QCOMPARE(Valor(*b, "SELECT COUNT(*) FROM AlmoEntr WHERE CodigoBens = 3"), "1");

        // Back: the return date is written, the holder is 0, the tool is in the list once.
        Emprestimo volta;
        volta.codigo = lending;
        // The picture must be taken after the first save. It is what the save compares with the
        // row, so a picture older than the row would end in a conflict.
        volta.original = RetratoDe(*b, 2, lending);
        volta.ferramenta = "Serra";
        volta.patrimonio = "S-03";
        volta.funcionario = "D'Ávila";
        volta.dataRetirada = "20-08-2009";
        // Filling in the return date is what turns this alteration into a return: the holder goes
        // to 0 and the tool is added to the lending list again.
        volta.dataEntrega = "25-08-2009";
        volta.funcionando = true;
        r = GravandoEmprestimo(*b, volta);
        QCOMPARE(int(r.desfecho), int(Desfecho::Gravado));
        QVERIFY(!r.novo);
        QCOMPARE(r.codigo, lending);
        QCOMPARE(r.listas.size(), 1);
        QVERIFY(r.listas[0].inclui);
        QCOMPARE(r.listas[0].texto + "/" + r.listas[0].dado, "Serra/S-03");
        QCOMPARE(Valor(*b, "SELECT DataRetorno || '|' || Funcionando FROM AlmoEntr WHERE Codigo = ?", {lending}),
                 "2009-08-25|-1");
        QCOMPARE(Valor(*b, "SELECT Usuario FROM AlmoBens WHERE Codigo = 3"), "0");
        // Exactly one: zero would mean that the tool never came back to the list, two that the
        // closed lending made it appear twice.
        QCOMPARE(emprestaveis().count("Serra/S-03"), 1);

        // Lent again now that it is back.
        e.funcionario = "Ana Souza";
        // e still has no code, so this makes a second lending row for tool 3. It is accepted
        // because the first one now has a return date.
        e.dataRetirada = "26-08-2009";
        r = GravandoEmprestimo(*b, e);
        QCOMPARE(int(r.desfecho), int(Desfecho::Gravado));
        QCOMPARE(Valor(*b, "SELECT Usuario FROM AlmoBens WHERE Codigo = 3"), "1");

        // Ana's open lending of the Martelo moved to the numberless Furadeira: the Martelo comes back.
        Emprestimo muda;
        muda.codigo = 1;
        muda.original = RetratoDe(*b, 2, 1);
        muda.ferramenta = "Furadeira";
        // Two tools are called Furadeira, and the empty number has to select tool 4. A lookup that
        // skipped an empty number could lend tool 1 instead.
        muda.patrimonio = "";
        muda.funcionario = "Ana Souza";
        muda.dataRetirada = "01-08-2009";
        r = GravandoEmprestimo(*b, muda);
        QCOMPARE(int(r.desfecho), int(Desfecho::Gravado));
        // The same lending row now points at tool 4 in place of 2 and stays open; moving a lending
        // doesn't close it or create another.
        QCOMPARE(Valor(*b, "SELECT CodigoBens || '|' || IFNULL(DataRetorno, 'aberto') FROM AlmoEntr WHERE Codigo = 1"),
                 "4|aberto");
        // Each entry is tool:holder. The move sets tool 2 to 0 and tool 4 to 1, while tool 3 stays
        // with Ana from the lending of 26-08-2009.
        QCOMPARE(Valor(*b, "SELECT group_concat(Codigo || ':' || Usuario, ' ') FROM AlmoBens"), "1:0 2:0 3:1 4:1");
        QCOMPARE(emprestaveis(), (QStringList{"Furadeira/PAT-'01\"", "Martelo/M-02"}));
        // The tool that comes back is added first, then the one that leaves is removed.
        QCOMPARE(r.listas.size(), 2);
        QVERIFY(r.listas[0].inclui);
        QCOMPARE(r.listas[0].texto, "Martelo");
        QVERIFY(!r.listas[1].inclui);
        QCOMPARE(r.listas[1].texto + "/" + r.listas[1].dado, "Furadeira/");
    }

    // gatilho is SQL that makes the write fail, or empty when the data itself is enough. numero is
    // the exact error expected; -1 accepts any number other than 0.
    void falhaNaoGravaNada_data() {
        QTest::addColumn<int>("pasta");
        QTest::addColumn<qint64>("codigo");
        QTest::addColumn<QStringList>("campos");
        QTest::addColumn<QString>("gatilho");
        QTest::addColumn<int>("numero");
        // The name is 51 letters long and otherwise valid, so the save passes the refusals and
        // fails at the write.
        QTest::newRow("nome de ferramenta longo demais")
            << 0 << qint64(0) << QStringList{QString(51, 'x'), "Z-1"} << "" << 3163;
        QTest::newRow("número longo demais na alteração")
            << 0 << qint64(3) << QStringList{"Serra", "1234567890123"} << "" << 3163;
        QTest::newRow("nome de funcionário longo demais")
            << 1 << qint64(0) << QStringList{QString(51, 'y')} << "" << 3163;
        // The tool's holder is written first: the lending's failure must undo it.
        QTest::newRow("empréstimo recusado depois do detentor")
            << 2 << qint64(0) << QStringList{"Serra", "S-03", "Ana Souza", "20-08-2009", ""}
            << "CREATE TRIGGER falha BEFORE INSERT ON AlmoEntr BEGIN SELECT RAISE(ABORT, 'recusado'); END" << -1;
        // The return frees the Martelo before it touches the lending. In SQLite, RAISE(ABORT)
        // undoes only the failing statement and leaves the transaction open, so the holder goes
        // back to 1 only if the save rolls the whole transaction back.
        QTest::newRow("devolução recusada depois do detentor")
            << 2 << qint64(1) << QStringList{"Martelo", "M-02", "Ana Souza", "01-08-2009", "20-08-2009"}
            << "CREATE TRIGGER falha BEFORE UPDATE ON AlmoEntr BEGIN SELECT RAISE(ABORT, 'recusado'); END" << -1;
    }
    void falhaNaoGravaNada() {
        QFETCH(int, pasta);
        QFETCH(qint64, codigo);
        QFETCH(QStringList, campos);
        QFETCH(QString, gatilho);
        QFETCH(int, numero);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        // The trigger comes after Fixture, whose own insert into AlmoEntr would otherwise set it
        // off.
        if (!gatilho.isEmpty()) b->executa(gatilho);
        const QString antes = Tabelas(*b);
        const Resultado r = Grava(*b, pasta, codigo, campos);
        QCOMPARE(int(r.desfecho), int(Desfecho::Falhou));
        // After a failure the record stays open, as after a refusal, and no list change may be
        // handed over, since the window would then show something that the table doesn't hold.
        QVERIFY(!r.fecha());
        QVERIFY(r.listas.isEmpty());
        QVERIFY(!r.novo);
        if (numero > 0) QCOMPARE(r.erroNumero, numero);
        QVERIFY(r.erroNumero != 0);
        QCOMPARE(r.titulo, "Erro em Rede");
        QCOMPARE(r.estilo, OkInformacao);
        QCOMPARE(r.texto, "Erro Número: " + QString::number(r.erroNumero) + "\r" + r.erroDescricao);
        QVERIFY(!r.erroDescricao.isEmpty());
        QCOMPARE(Tabelas(*b), antes);
    }

    void alteradoPorOutroPC_data() {
        QTest::addColumn<int>("pasta");
        QTest::addColumn<qint64>("codigo");
        QTest::addColumn<QStringList>("campos");
        QTest::addColumn<QString>("outroPC");
        // The other PC changes only the holder, which is not among the fields typed here. It must
        // still count as a change, or the save would work from a stale holder.
        QTest::newRow("ferramenta emprestada no meio tempo") << 0 << qint64(3) << QStringList{"Serra circular", "S-03"}
                                                             << "UPDATE AlmoBens SET Usuario = 2 WHERE Codigo = 3";
        QTest::newRow("ferramenta excluída")
            << 0 << qint64(3) << QStringList{"Serra circular", "S-03"} << "DELETE FROM AlmoBens WHERE Codigo = 3";
        // The save must notice the new name by the row's picture: the name typed, Davi, clashes
        // with nobody and would pass the other checks.
        QTest::newRow("funcionário renomeado") << 1 << qint64(2) << QStringList{"Davi", "D'Ávila"}
                                               << "UPDATE AlmoFunc SET Nome = 'Dávila' WHERE Codigo = 2";
        QTest::newRow("empréstimo devolvido")
            << 2 << qint64(1) << QStringList{"Martelo", "M-02", "D'Ávila", "01-08-2009", ""}
            << "UPDATE AlmoEntr SET DataRetorno = '2009-08-10' WHERE Codigo = 1";
    }
    // The save compares the row with the one shown when the alteration began: the other PC's
    // values stay, and the window goes back to view mode to show them.
    void alteradoPorOutroPC() {
        QFETCH(int, pasta);
        QFETCH(qint64, codigo);
        QFETCH(QStringList, campos);
        QFETCH(QString, outroPC);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        // The alteration begins on this PC, then the other one writes.
        const Retrato original = RetratoDe(*b, pasta, codigo);
        // Stops a row with a wrong code from passing for the wrong reason: with no row to begin
        // with, the save could report a deletion that never happened.
        QVERIFY(original.existe);
        // A second abre() on the same folder plays the other PC, writing to the same data while b
        // stays open.
        dados.abre()->executa(outroPC);
        // Taken after the other PC's write, unlike the snapshots in the other tests: what must
        // survive is that PC's version, not the fixture's.
        const QString depois = Tabelas(*b);
        Resultado r;
        // The records are built by hand because Grava takes its picture right before saving. It
        // would already contain the other PC's change, and no conflict would be seen.
        if (pasta == 0) {
            Ferramenta f;
            f.codigo = codigo;
            f.nome = campos[0];
            f.patrimonio = campos[1];
            f.ondeSeEncontra = "Duzerarivuza";
            f.original = original;
            r = GravandoFerramenta(*b, f);
        } else if (pasta == 1) {
            Funcionario f;
            f.codigo = codigo;
            f.nome = campos[0];
            f.nomeAnterior = campos[1];
            f.original = original;
            r = GravandoFuncionario(*b, f);
        } else {
            Emprestimo e;
            e.codigo = codigo;
            e.ferramenta = campos[0];
            e.patrimonio = campos[1];
            e.funcionario = campos[2];
            e.dataRetirada = campos[3];
            e.dataEntrega = campos[4];
            e.original = original;
            r = GravandoEmprestimo(*b, e);
        }
        QCOMPARE(int(r.desfecho), int(Desfecho::Conflito));
        // The expected cause follows from the SQL itself: a row that starts with DELETE must be
        // reported as Excluido, an UPDATE as Alterado.
        QCOMPARE(r.conferencia,
                 outroPC.startsWith("DELETE") ? comum::Conferencia::Excluido : comum::Conferencia::Alterado);
        QVERIFY(r.texto.isEmpty());
        QVERIFY(r.fecha());
        QVERIFY(r.listas.isEmpty());
        QCOMPARE(Tabelas(*b), depois);
    }
};

// The guiless main starts a QCoreApplication with no display, which is enough because the saves
// return their messages as data in Resultado. The .moc include below is needed because the
// Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TstAlmoxGravando)
#include "tst_almox_gravando.moc"
