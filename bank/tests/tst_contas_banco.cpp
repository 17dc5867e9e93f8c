// The bank accounts of the accounts window: the record's checks and their messages, the list order
// and the positions read back after a save or a delete, the account whose bank number the bank list
// lacks, a new account's starting values and cheque layout, the duplicate refusal, the bank list
// appended once per number, the rename notice, the delete rule on cheque numbers, the list picks,
// the company record read at load, and every write under the crash harness.
#include "bank/core/ContasBanco.h"
#include "bank/core/EmpresaBanco.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "testing/Fixture.h"
#include "testing/Queda.h"
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using namespace banco;
using comum::ContaBancaria;
using comum::teste::PastaDadosTeste;

// QTest::addColumn and QFETCH carry a ContaBancaria through QVariant, which needs the type
// registered. The macro has to stand outside any namespace and ahead of the first use of the type
// in a data table.
Q_DECLARE_METATYPE(comum::ContaBancaria)

namespace {

// A fixed day handed to GravandoConta as today, so contaNova can compare the stored dates with the
// literal 2009-09-14 whatever day the test runs.
const QDate Hoje(2009, 9, 14);

// The fingerprint the accounts window keeps of the account it shows.
QByteArray Impressao(comum::BancoDados& b, qint64 codigo) {
    // A code without a row, such as 0 for a new account or 99, gives an empty fingerprint. Callers
    // can therefore pass Impressao(*b, codigo) for new and altered accounts alike.
    const std::optional<ContaMostrada> m = MostraConta(b, codigo);
    return m ? m->impressao : QByteArray();
}

// Bank list: 341 twice (the first added wins), 104 missing. Accounts in list order: 2 and 4 at
// "Banco do Brasil" (4 with Aberta empty, so after the open one), 5 at a bank whose number the list
// lacks, then 3 and 1 at "Itaú" (1 without an account, so last). Movements: a cheque "0012" on 3,
// "0" and "abc" on 2, none numbered on 1.
void Contas(comum::BancoDados& b) {
    // The order of these rows matters: Lista reads them back by rowid, and escolhendo expects 341
    // to give "Itaú", the earlier of its two entries.
    b.executa("INSERT INTO BancosExistentes (NumeroBanco, NomeBanco) VALUES (1, 'Banco do Brasil'), (341, 'Itaú'), "
              "(237, 'Bradesco'), (341, 'Itaú Unibanco')");
    // Aberta holds -1 for ticked, 0 for cleared and NULL for never filled, and the tests rely on
    // all three. Account 3 spells its bank "itaú" in lower case so that order, display and
    // comparison meet a name that differs from the list only by case.
    b.executa(
        "INSERT INTO BancosContas (CodigoBanco, NomeBanco, NumeroBanco, Descricao, Agencia, Conta, Aberta) VALUES "
        "(1, 'Itaú', 341, 'Itaú Cobrança', '', '', 0), "
        "(2, 'Banco do Brasil', 1, 'BB Movimento', '0123-4', '5678-9', -1), "
        "(3, 'itaú', 341, 'Itaú Aplicação', '0001', '9999-1', -1), "
        "(4, 'Banco do Brasil', 1, 'BB Antiga', NULL, NULL, NULL), "
        "(5, 'Caixa D''Água', 104, 'Caixa Obras', '12', '34', -1)");
    // Four movements in all: two on account 2, one on 3, one on 1 and none on 5. The counts
    // expected in excluindo and exclusaoRecusada come from this split, so a row added here changes
    // them.
    b.executa("INSERT INTO BancosControle (CodigoBanco, NumCheque, Valor, Operacao) VALUES "
              "(3, '0012', 10, 0), (2, '0', 5, 0), (2, 'abc', 5, 0), (1, NULL, 7, 2)");
}

// Builds the fields as the window would hold them, all text but the box. The defaults describe an
// account with the box cleared and no agency or account number.
ContaBancaria Campos(const QString& numero, const QString& nome, const QString& descricao, bool aberta = false,
                     const QString& agencia = {}, const QString& conta = {}) {
    ContaBancaria c;
    c.numeroBanco = numero;
    c.nomeBanco = nome;
    c.descricao = descricao;
    c.aberta = aberta;
    c.agencia = agencia;
    c.conta = conta;
    return c;
}

// Walks FonteContas() itself instead of a query written here, so a change to the order of that
// source shows up in the tests.
QList<qint64> Ordem(comum::BancoDados& b) {
    QList<qint64> codigos;
    comum::Cursor c(b, FonteContas());
    for (; !c.EOF(); c.MoveNext())
        codigos << c.inteiro("CodigoBanco");
    return codigos;
}

// The columns an account's save writes, joined, NULL shown as such.
QString Linha(comum::BancoDados& b, qint64 codigo) {
    // The column order fixes the text the tests compare, and mostraConta cuts its first three
    // parts out by position. Account 4 as inserted reads "1|Banco do Brasil|BB
    // Antiga|NULL|NULL|NULL", which keeps NULL apart from an empty text.
    QSqlQuery q = b.consulta("SELECT NumeroBanco, NomeBanco, Descricao, Agencia, Conta, Aberta FROM BancosContas "
                             "WHERE CodigoBanco = ?",
                             {codigo});
    // A missing row becomes a text of its own, so a before and after comparison also works for a
    // deleted account and would notice the row coming back.
    if (!q.next()) return QStringLiteral("(nenhuma)");
    QStringList c;
    for (int i = 0; i < 6; ++i)
        c << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
    return c.join(QLatin1Char('|'));
}

// The table name is joined into the SQL because a name cannot be a bound value. Callers pass
// literals only.
int Linhas(comum::BancoDados& b, const QString& tabela) {
    return b.valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt();
}

// Reads by rowid, not by number or name, so an entry appended by a save is expected at the end of
// the text.
QString Lista(comum::BancoDados& b) {
    QStringList l;
    QSqlQuery q = b.consulta("SELECT NumeroBanco, NomeBanco FROM BancosExistentes ORDER BY rowid");
    while (q.next())
        l << q.value(0).toString() + QLatin1Char(':') + q.value(1).toString();
    return l.join(QLatin1Char('|'));
}

} // namespace

// A slot ending in _data supplies the rows for the slot of the same name. Tests that need a
// database open one from a PastaDadosTeste local to the slot and fill it again, so the expected
// counts start afresh from five accounts, four bank list entries and four movements.
class TstContasBanco : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void campoEmBranco_data() {
        QTest::addColumn<ContaBancaria>("campos");
        // The index of the first field refused: 0 number, 1 bank name, 2 description, 3 agency, 4
        // account, and -1 when nothing is missing. The same index goes to TextoCampoEmBranco,
        // which gives an empty text for -1.
        QTest::addColumn<int>("campo");
        QTest::addColumn<QString>("mensagem");
        const QString numero = QStringLiteral("Preencher o número do banco");
        QTest::newRow("complete, no account held") << Campos("341", "Itaú", "Itaú") << -1 << QString();
        // Blanks around the number and leading zeros are accepted: " 001 " counts as a filled
        // number.
        QTest::newRow("complete with agency and account")
            << Campos(" 001 ", "BB", "BB", true, "1", "2") << -1 << QString();
        // The agency is a single blank and the account is empty, yet the record is complete,
        // because both are required only while aberta is true.
        QTest::newRow("agency and account not asked with the box cleared")
            << Campos("1", "BB", "BB", false, " ", "") << -1 << QString();
        QTest::newRow("number empty") << Campos("", "Itaú", "Itaú") << 0 << numero;
        QTest::newRow("number with a letter") << Campos("12a", "Itaú", "Itaú") << 0 << numero;
        QTest::newRow("number with decimals") << Campos("1,5", "Itaú", "Itaú") << 0 << numero;
        QTest::newRow("number negative") << Campos("-1", "Itaú", "Itaú") << 0 << numero;
        // 2147483648 is one more than the largest signed 32-bit integer, 2147483647, so it is
        // refused with the same message as a number that is not one.
        QTest::newRow("number past the column") << Campos("2147483648", "Itaú", "Itaú") << 0 << numero;
        QTest::newRow("name of blanks") << Campos("341", "   ", "Itaú") << 1
                                        << QStringLiteral("Preencher o nome do banco");
        QTest::newRow("description of blanks")
            << Campos("341", "Itaú", " ") << 2 << QStringLiteral("Preencher a descrição da conta");
        QTest::newRow("agency blank with the box ticked")
            << Campos("341", "Itaú", "Itaú", true, " ", "1") << 3 << QStringLiteral("Preencher o numero da agência");
        QTest::newRow("account blank with the box ticked")
            << Campos("341", "Itaú", "Itaú", true, "1", "") << 4 << QStringLiteral("Preencher o número da conta");
    }
    void campoEmBranco() {
        QFETCH(ContaBancaria, campos);
        QFETCH(int, campo);
        QFETCH(QString, mensagem);
        QCOMPARE(CampoEmBranco(campos), campo);
        QCOMPARE(TextoCampoEmBranco(campo), mensagem);
        // Complete records stop here. The rest expects every save to be refused, and successful
        // saves are covered by the later tests.
        if (campo < 0) return;
        // A refused save writes nothing, new or altered, and says which field gets the focus.
        PastaDadosTeste dados;
        auto b = dados.abre();
        Contas(*b);
        // Code 0 asks for a new account and 2 for an alteration. For 2 the fingerprint is current,
        // so the refusal can come only from the fields and not from a change by another PC.
        for (qint64 codigo : {0, 2}) {
            const GravacaoConta r = GravandoConta(*b, codigo, campos, "Banco do Brasil", Hoje, Impressao(*b, codigo));
            QCOMPARE(r.situacao, SituacaoGravacao::Incompleta);
            QCOMPARE(r.campo, campo);
            QCOMPARE(r.mensagem, mensagem);
            QCOMPARE(r.titulo, QStringLiteral("Preencher campo"));
        }
        // Five accounts, the old content of account 2 and four bank list entries together show
        // that neither the insert nor the update left anything behind.
        QCOMPARE(Linhas(*b, "BancosContas"), 5);
        QCOMPARE(Linha(*b, 2), QStringLiteral("1|Banco do Brasil|BB Movimento|0123-4|5678-9|-1"));
        QCOMPARE(Linhas(*b, "BancosExistentes"), 4);
    }

    void ordemEPosicoes() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        // With no accounts both calls give 0. Positions count from 1, so 0 is free to mean that
        // the code is not in the list, as for 99 below.
        QCOMPARE(TotalDeRegistros(*b), 0);
        QCOMPARE(PosicaoDaConta(*b, 1), 0);
        Contas(*b);
        // Letter case is ignored when ordering by name: a case-sensitive order would put "Itaú" of
        // account 1 ahead of "itaú" of account 3. Within one name the ticked account comes first,
        // so 2 stands before 4 and 3 before 1.
        QCOMPARE(Ordem(*b), (QList<qint64>{2, 4, 5, 3, 1}));
        QCOMPARE(TotalDeRegistros(*b), 5);
        QCOMPARE(PosicaoDaConta(*b, 2), 1);
        QCOMPARE(PosicaoDaConta(*b, 3), 4);
        QCOMPARE(PosicaoDaConta(*b, 1), 5);
        QCOMPARE(PosicaoDaConta(*b, 99), 0);
    }

    void listas() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        Contas(*b);
        const ListasConta l = LeListasConta(*b);
        // The account names in list order first (a name may come twice), then the bank list by name.
        QCOMPARE(l.nomes, (QStringList{"Banco do Brasil", "Banco do Brasil", "Caixa D'Água", "itaú", "Itaú",
                                       "Banco do Brasil", "Bradesco", "Itaú", "Itaú Unibanco"}));
        // Runs parallel to nomes. The five account names carry 0 and the four bank list names
        // carry their bank number, so the two lists must keep the same length and order.
        QCOMPARE(l.numerosDosNomes, (QList<qint64>{0, 0, 0, 0, 0, 1, 237, 341, 341}));
        // The repeated 341 stays in the list of numbers: entries are not merged.
        QCOMPARE(l.numeros, (QStringList{"1", "237", "341", "341"}));
    }

    void mostraConta_data() {
        QTest::addColumn<qint64>("codigo");
        QTest::addColumn<bool>("existe");
        QTest::addColumn<ContaBancaria>("campos");
        QTest::addColumn<bool>("naLista");
        // The account stores "itaú" and the list has "Itaú" for 341. What is shown must be the
        // account's spelling, otherwise merely opening and saving the account would rewrite its
        // name.
        QTest::newRow("the account's own name, not the bank list's")
            << 3ll << true << Campos("341", "itaú", "Itaú Aplicação", true, "0001", "9999-1") << true;
        // NULL agency and account arrive as empty texts and a NULL box as cleared, so the window
        // needs no third state.
        QTest::newRow("empty agency, account and box")
            << 4ll << true << Campos("1", "Banco do Brasil", "BB Antiga", false, "", "") << true;
        QTest::newRow("bank number the list lacks: its own columns")
            << 5ll << true << Campos("104", "Caixa D'Água", "Caixa Obras", true, "12", "34") << false;
        QTest::newRow("deleted by another PC") << 99ll << false << ContaBancaria() << false;
    }
    void mostraConta() {
        QFETCH(qint64, codigo);
        QFETCH(bool, existe);
        QFETCH(ContaBancaria, campos);
        QFETCH(bool, naLista);
        PastaDadosTeste dados;
        auto b = dados.abre();
        Contas(*b);
        const std::optional<ContaMostrada> m = MostraConta(*b, codigo);
        QCOMPARE(m.has_value(), existe);
        // For the account that no longer exists an empty result is the whole expectation, and m
        // must not be dereferenced after it.
        if (!m) return;
        QCOMPARE(m->CodigoBanco, codigo);
        QCOMPARE(m->campos.numeroBanco, campos.numeroBanco);
        QCOMPARE(m->campos.nomeBanco, campos.nomeBanco);
        QCOMPARE(m->campos.descricao, campos.descricao);
        QCOMPARE(m->campos.agencia, campos.agencia);
        QCOMPARE(m->campos.conta, campos.conta);
        QCOMPARE(m->campos.aberta, campos.aberta);
        QCOMPARE(m->naLista, naLista);
        // An alteration saving the fields as shown keeps the stored row, its name included.
        const QString antes = Linha(*b, codigo).section(QLatin1Char('|'), 0, 2);
        // The fields just shown go back unaltered, with the shown name as the saved name and the
        // fingerprint from the same read, so neither a refusal nor a rename may result.
        const GravacaoConta r = GravandoConta(*b, codigo, m->campos, m->campos.nomeBanco, Hoje, m->impressao);
        QCOMPARE(r.situacao, SituacaoGravacao::Gravada);
        QVERIFY(!r.mudouNome);
        // Only number, name and description are compared. The other three columns may change form
        // on a save: the NULLs of account 4 become two empty texts and a 0, as alterando expects.
        QCOMPARE(Linha(*b, codigo).section(QLatin1Char('|'), 0, 2), antes);
    }

    void contaNova() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        Contas(*b);
        const GravacaoConta r =
            GravandoConta(*b, 0, Campos("1", "Banco do Brasil", "BB Poupança", true, "0123-4", "777-0"), {}, Hoje);
        QCOMPARE(r.situacao, SituacaoGravacao::Gravada);
        // The fixture's highest code is 5, so the new account is expected to get 6.
        QCOMPARE(r.codigo, 6ll);
        QVERIFY(!r.bancoNovo);
        QVERIFY(!r.mudouNome);
        // Reselected by its code: the second "Banco do Brasil", not the first of that name.
        QCOMPARE(r.posicao, 2);
        QCOMPARE(r.total, 6);
        // Account 6 is ticked, so it lands between the ticked 2 and account 4 with its empty box,
        // which gives the position 2 checked above.
        QCOMPARE(Ordem(*b), (QList<qint64>{2, 6, 4, 5, 3, 1}));
        QSqlQuery q = b->consulta("SELECT * FROM BancosContas WHERE CodigoBanco = 6");
        QVERIFY(q.next());
        const QSqlRecord linha = q.record();
        // Reads a column of the new row by name, so the checks do not depend on the column order
        // of SELECT *.
        const auto v = [&](const char* coluna) { return linha.value(QString::fromLatin1(coluna)); };
        QCOMPARE(v("NumUltimoCheque").toString(), QStringLiteral("0"));
        QCOMPARE(v("DataExtrato").toString(), QStringLiteral("2009-09-14"));
        QCOMPARE(v("DataConciliacao").toString(), QStringLiteral("2009-09-14"));
        // The NULL test is needed as well as the comparison, since a NULL value also converts to
        // 0. The third argument names the failing column in the report.
        for (const char* coluna : {"SaldoAnterior", "ValorCredito", "ValorDebito", "SaldoAtual"}) {
            QVERIFY2(!v(coluna).isNull() && v(coluna).toDouble() == 0, coluna);
        }
        // Unlike the four balances above, this one must stay NULL in a new account and not start
        // at 0.
        QVERIFY(v("SaldoBanco").isNull());
        QCOMPARE(v("Aberta").toInt(), -1);
        // The three literals pin the default measures themselves. The loop then only has to show
        // that they reach the columns T0 to T8, E0 to E8 and L0 to L8, each index in its own
        // column.
        const comum::LayoutCheque l = MedidasPadrao();
        QCOMPARE(l.Topo[8], 70);
        QCOMPARE(l.Esquerda[0], 131);
        QCOMPARE(l.Largura[1], 140);
        for (int i = 0; i <= 8; ++i) {
            QCOMPARE(linha.value(QStringLiteral("T%1").arg(i)).toInt(), l.Topo[i]);
            QCOMPARE(linha.value(QStringLiteral("E%1").arg(i)).toInt(), l.Esquerda[i]);
            QCOMPARE(linha.value(QStringLiteral("L%1").arg(i)).toInt(), l.Largura[i]);
        }
    }

    void listaDeBancos_data() {
        QTest::addColumn<qint64>("codigo"); // 0 new, else altered
        QTest::addColumn<ContaBancaria>("campos");
        QTest::addColumn<bool>("bancoNovo");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("mostrado"); // the name field afterwards
        const QString antes = "1:Banco do Brasil|341:Itaú|237:Bradesco|341:Itaú Unibanco";
        // The number is stored as an integer, so "0756" appears in the list as 756. The apostrophe
        // in the name must arrive as typed.
        QTest::newRow("new number appended with the typed name")
            << 0ll << Campos("0756", "Sicoob D'Oeste", "Sicoob") << true << antes + "|756:Sicoob D'Oeste"
            << "Sicoob D'Oeste";
        // 237 is already listed as "Bradesco". The different name goes only to the account,
        // because the list is looked up by number and an existing entry is not renamed.
        QTest::newRow("known number, another name: list kept, typed name stored")
            << 0ll << Campos("237", "Bradesco S/A", "Bradesco Folha") << false << antes << "Bradesco S/A";
        QTest::newRow("alteration to a new number appends it")
            << 1ll << Campos("655", "Votorantim", "Votorantim") << true << antes + "|655:Votorantim"
            << "Votorantim";
        // Account 5 is saved with the values it already has. Its number 104 is still missing from
        // the list, so even this save appends it.
        QTest::newRow("alteration to the number the list lacked")
            << 5ll << Campos("104", "Caixa D'Água", "Caixa Obras", true, "12", "34") << true
            << antes + "|104:Caixa D'Água"
            << "Caixa D'Água";
    }
    void listaDeBancos() {
        QFETCH(qint64, codigo);
        QFETCH(ContaBancaria, campos);
        QFETCH(bool, bancoNovo);
        QFETCH(QString, lista);
        QFETCH(QString, mostrado);
        PastaDadosTeste dados;
        auto b = dados.abre();
        Contas(*b);
        // The typed name is also passed as the saved name, which keeps the rename rule out of this
        // test.
        const GravacaoConta r = GravandoConta(*b, codigo, campos, campos.nomeBanco, Hoje, Impressao(*b, codigo));
        QCOMPARE(r.situacao, SituacaoGravacao::Gravada);
        QCOMPARE(r.bancoNovo, bancoNovo);
        QCOMPARE(Lista(*b), lista);
        QCOMPARE(MostraConta(*b, r.codigo)->campos.nomeBanco, mostrado);
        // Whether the number was appended or known before, after the save it must be found in the
        // list, also for account 5, which started without an entry.
        QVERIFY(MostraConta(*b, r.codigo)->naLista);
        QVERIFY(Linha(*b, r.codigo).contains(campos.nomeBanco));
        // The same number saved again appends nothing more.
        const GravacaoConta outra = GravandoConta(*b, 0, Campos(campos.numeroBanco, "Outro", "Outra conta"), {}, Hoje);
        // The second account uses the same number under the name "Outro". With the list unchanged
        // afterwards, it is the number and not the name that decides whether an entry is added,
        // and "0756" must be recognised as the 756 already there.
        QCOMPARE(outra.situacao, SituacaoGravacao::Gravada);
        QVERIFY(!outra.bancoNovo);
        QCOMPARE(Lista(*b), lista);
    }

    void repetida_data() {
        QTest::addColumn<ContaBancaria>("campos");
        QTest::addColumn<bool>("repetida");
        QTest::newRow("same four values")
            << Campos("1", "Banco do Brasil", "BB Movimento", true, "0123-4", "5678-9") << true;
        // Bank number 2 differs from the stored 1, and the record is still a duplicate. Only bank
        // name, description, agency and account take part in the comparison.
        QTest::newRow("letter case ignored, number not compared")
            << Campos("2", "BANCO DO BRASIL", "bb movimento", true, "0123-4", "5678-9") << true;
        // Account 4 holds NULL in both columns while the fields are empty texts. A plain SQL
        // equality would not match the two, so this row guards the treatment of NULL as empty.
        QTest::newRow("empty agency and account match empty columns")
            << Campos("1", "Banco do Brasil", "BB Antiga") << true;
        QTest::newRow("apostrophe compared as a value")
            << Campos("104", "Caixa D'Água", "Caixa Obras", true, "12", "34") << true;
        QTest::newRow("another description")
            << Campos("1", "Banco do Brasil", "BB Folha", true, "0123-4", "5678-9") << false;
        QTest::newRow("another account") << Campos("1", "Banco do Brasil", "BB Movimento", true, "0123-4", "5678-0")
                                         << false;
        QTest::newRow("whole value: a trailing blank differs")
            << Campos("1", "Banco do Brasil", "BB Movimento ", true, "0123-4", "5678-9") << false;
    }
    void repetida() {
        QFETCH(ContaBancaria, campos);
        QFETCH(bool, repetida);
        PastaDadosTeste dados;
        auto b = dados.abre();
        Contas(*b);
        const GravacaoConta r = GravandoConta(*b, 0, campos, {}, Hoje);
        QCOMPARE(r.situacao, repetida ? SituacaoGravacao::Repetida : SituacaoGravacao::Gravada);
        QCOMPARE(Linhas(*b, "BancosContas"), repetida ? 5 : 6);
        if (!repetida) return;
        QCOMPARE(r.mensagem, QStringLiteral("Banco, Agência e Conta já cadastrado"));
        QCOMPARE(r.titulo, QStringLiteral("Banco e conta já cadastrado"));
        // The row with number 2 gives this check its weight: 2 is not in the bank list, so an
        // entry added before the duplicate was noticed would make five.
        QCOMPARE(Linhas(*b, "BancosExistentes"), 4);
        // A refusal must not leave its transaction open, or later writes on this connection would
        // fall inside it.
        QCOMPARE(b->nivelTransacao(), 0);
        // The same values reached by an alteration are accepted.
        const GravacaoConta alterada = GravandoConta(*b, 3, campos, "Itaú", Hoje, Impressao(*b, 3));
        // Account 3 now holds the same values as another account. The duplicate check applies only
        // to new accounts, and the count stays at five because no row was added.
        QCOMPARE(alterada.situacao, SituacaoGravacao::Gravada);
        QCOMPARE(Linhas(*b, "BancosContas"), 5);
    }

    void alterando_data() {
        QTest::addColumn<qint64>("codigo");
        // The bank name the window holds as last saved. The rename notice comes from comparing it
        // with the name typed.
        QTest::addColumn<QString>("nomeSalvo");
        QTest::addColumn<ContaBancaria>("campos");
        QTest::addColumn<bool>("mudouNome");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<int>("posicao");
        // Account 1 goes from position 5 to 4: with the box ticked it now comes ahead of account
        // 3, which has the same bank name.
        QTest::newRow("box ticked: agency and account stored; the account moves before its twin")
            << 1ll << "Itaú" << Campos("341", "Itaú", "Itaú Cobrança", true, "0002", "55-5") << false
            << "341|Itaú|Itaú Cobrança|0002|55-5|-1" << 4;
        // The fields still carry "0123-4" and "5678-9", but with the box cleared both columns are
        // stored as empty texts. A box of 0 comes before the NULL of account 4, so the position
        // stays 1.
        QTest::newRow("box cleared: agency and account emptied, still before the empty box")
            << 2ll << "Banco do Brasil" << Campos("1", "Banco do Brasil", "BB Movimento", false, "0123-4", "5678-9")
            << false << "1|Banco do Brasil|BB Movimento|||0" << 1;
        QTest::newRow("blanks around the saved name are no rename")
            << 4ll << " Banco do Brasil " << Campos("1", "Banco do Brasil", "BB Antiga") << false
            << "1|Banco do Brasil|BB Antiga|||0" << 2;
        // "Aplicações" sorts before "Banco", so the account moves from position 4 to 1 and has to
        // be found again by its code.
        QTest::newRow("renamed: the notice, and reselected under its new name")
            << 3ll << "Itaú" << Campos("341", "Aplicações D'Itaú", "Itaú Aplicação", true, "0001", "9999-1") << true
            << "341|Aplicações D'Itaú|Itaú Aplicação|0001|9999-1|-1" << 1;
    }
    void alterando() {
        QFETCH(qint64, codigo);
        QFETCH(QString, nomeSalvo);
        QFETCH(ContaBancaria, campos);
        QFETCH(bool, mudouNome);
        QFETCH(QString, linha);
        QFETCH(int, posicao);
        PastaDadosTeste dados;
        auto b = dados.abre();
        Contas(*b);
        const GravacaoConta r = GravandoConta(*b, codigo, campos, nomeSalvo, Hoje, Impressao(*b, codigo));
        QCOMPARE(r.situacao, SituacaoGravacao::Gravada);
        QCOMPARE(r.codigo, codigo);
        QCOMPARE(r.mudouNome, mudouNome);
        QCOMPARE(Linha(*b, codigo), linha);
        QCOMPARE(r.posicao, posicao);
        // The position in the result must match a fresh lookup, so the window can select the row
        // without reading the list again.
        QCOMPARE(r.posicao, PosicaoDaConta(*b, codigo));
        QCOMPARE(r.total, 5);
        QVERIFY(!r.bancoNovo);
        QCOMPARE(TextoMudouNome(), QStringLiteral("Alteração com mudança de nome do Banco"));
    }

    void recusas_data() {
        QTest::addColumn<qint64>("codigo");
        QTest::addColumn<ContaBancaria>("campos");
        QTest::addColumn<int>("erro");
        // 76 characters are one too many for the bank name. Number 756 is not in the bank list, so
        // the save also has a list entry to take back when the account fails.
        QTest::newRow("new account, name past its column")
            << 0ll << Campos("756", QString(76, QLatin1Char('x')), "Sicoob") << 3163;
        // The agency is 21 characters long and the box is ticked. With the box cleared it would be
        // stored empty and the length would not matter.
        QTest::newRow("altered, agency past its column")
            << 2ll << Campos("756", "Sicoob", "Sicoob", true, QString(21, QLatin1Char('1')), "2") << 3163;
    }
    // Another PC's change since the account was shown: its name refuses the save, a balance does
    // not, a delete is told apart; nothing of this screen is written over the other PC's row.
    void conferida_data() {
        QTest::addColumn<QString>("outroPC");
        // Carried as int because the enum is not registered as a metatype here. The test casts the
        // result back for its comparison.
        QTest::addColumn<int>("situacao");
        // The statement changes Descricao, one of the columns the fingerprint has to cover for the
        // save to be refused.
        QTest::newRow("name changed") << "UPDATE BancosContas SET Descricao = 'Outra' WHERE CodigoBanco = 2"
                                      << int(SituacaoGravacao::Alterada);
        // Movements update SaldoAtual and NumUltimoCheque while an account is open on another PC.
        // They must stay out of the fingerprint, or ordinary work elsewhere would block every
        // save.
        QTest::newRow("balance moved by a movement")
            << "UPDATE BancosContas SET SaldoAtual = 77, NumUltimoCheque = '900' WHERE CodigoBanco = 2"
            << int(SituacaoGravacao::Gravada);
        QTest::newRow("deleted") << "DELETE FROM BancosContas WHERE CodigoBanco = 2" << int(SituacaoGravacao::Excluida);
    }
    void conferida() {
        QFETCH(QString, outroPC);
        QFETCH(int, situacao);
        PastaDadosTeste dados;
        auto b = dados.abre();
        Contas(*b);
        // Taken before the other PC's statement runs. Read afterwards, it would match the changed
        // row and the test would prove nothing.
        const QByteArray lida = Impressao(*b, 2);
        QVERIFY(!lida.isEmpty());
        b->executa(outroPC);
        // Read after the other PC's change, so a refused save is compared with that PC's version.
        // For the deleted account both reads give "(nenhuma)", which shows that the save did not
        // insert it again.
        const QString antes = Linha(*b, 2);
        const GravacaoConta r = GravandoConta(*b, 2, Campos("1", "Banco do Brasil", "Minha", true, "1", "2"),
                                              "Banco do Brasil", Hoje, lida);
        QCOMPARE(int(r.situacao), situacao);
        if (r.situacao != SituacaoGravacao::Gravada)
            QCOMPARE(Linha(*b, 2), antes);
        else
            QCOMPARE(Linha(*b, 2), QStringLiteral("1|Banco do Brasil|Minha|1|2|-1"));
        QCOMPARE(b->nivelTransacao(), 0);
    }
    void recusas() {
        QFETCH(qint64, codigo);
        QFETCH(ContaBancaria, campos);
        QFETCH(int, erro);
        PastaDadosTeste dados;
        auto b = dados.abre();
        Contas(*b);
        // Nothing half-saved: the bank list entry for 756 goes back with the account.
        QCOMPARE(comum::teste::NumeroDoErro(
                     [&] { GravandoConta(*b, codigo, campos, "Sicoob", Hoje, Impressao(*b, codigo)); }),
                 erro);
        // Still four entries, so 756 is not left in the list when the account itself could not be
        // written.
        QCOMPARE(Linhas(*b, "BancosExistentes"), 4);
        QCOMPARE(Linhas(*b, "BancosContas"), 5);
        QCOMPARE(Linha(*b, 2), QStringLiteral("1|Banco do Brasil|BB Movimento|0123-4|5678-9|-1"));
        QCOMPARE(b->nivelTransacao(), 0);
    }

    void podeExcluirBanco_data() {
        QTest::addColumn<qint64>("codigo");
        QTest::addColumn<bool>("pode");
        // What counts is the numeric reading of NumCheque: "0012" reads 12 and calls for the
        // question, while "0", "abc" and NULL do not.
        QTest::newRow("cheque number with leading zeros") << 3ll << false;
        QTest::newRow("numbers reading 0 do not count") << 2ll << true;
        QTest::newRow("a movement without number") << 1ll << true;
        QTest::newRow("no movement") << 5ll << true;
    }
    void podeExcluirBanco() {
        QFETCH(qint64, codigo);
        QFETCH(bool, pode);
        PastaDadosTeste dados;
        auto b = dados.abre();
        Contas(*b);
        QCOMPARE(PodeExcluirBanco(*b, codigo), pode);
        // The question is only a warning to the user. ExcluindoConta does not repeat the cheque
        // check: excluindo deletes account 3, which has cheque "0012", without a message.
        QCOMPARE(
            PerguntaChequesEmitidos(),
            QStringLiteral("Já houve emissão de cheques deste banco antes.\rDeseja mesmo assim excluir este banco?"));
    }

    void excluindo_data() {
        QTest::addColumn<qint64>("codigo");
        QTest::addColumn<bool>("sozinha"); // the other accounts deleted first
        QTest::addColumn<bool>("excluida");
        QTest::addColumn<qint64>("atual");
        QTest::addColumn<int>("posicao");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("movimentos"); // left in BancosControle
        // The list 2, 4, 5, 3, 1 becomes 4, 5, 3, 1, so 4 takes position 1. Of the four movements
        // the two of account 2 go and two remain.
        QTest::newRow("first: the next takes position 1, its movements go")
            << 2ll << false << true << 4ll << 1 << 4 << 2;
        QTest::newRow("middle: the next takes its position") << 5ll << false << true << 3ll << 3 << 4 << 4;
        // Nothing follows account 1, so the selection falls back to the new last row, account 3 at
        // position 4.
        QTest::newRow("last: the new last") << 1ll << false << true << 3ll << 4 << 4 << 3;
        // A missing account is not an error: nothing is deleted, there is no message, and the
        // selection goes to the first account, 2 at position 1.
        QTest::newRow("already deleted by another PC") << 99ll << false << false << 2ll << 1 << 5 << 4;
        // With no account left, the current code, the position and the total are all 0. Three
        // movements remain because the setup removes the other accounts by plain SQL and leaves
        // their movements in place.
        QTest::newRow("the only account") << 3ll << true << true << 0ll << 0 << 0 << 3;
    }
    void excluindo() {
        QFETCH(qint64, codigo);
        QFETCH(bool, sozinha);
        QFETCH(bool, excluida);
        QFETCH(qint64, atual);
        QFETCH(int, posicao);
        QFETCH(int, total);
        QFETCH(int, movimentos);
        PastaDadosTeste dados;
        auto b = dados.abre();
        Contas(*b);
        if (sozinha) b->executa("DELETE FROM BancosContas WHERE CodigoBanco <> ?", {codigo});
        // A month file holding another account's movement does not stand in the way.
        const QString morto = QFileInfo(dados.arquivoModelo()).path() + "/";
        // A month file has the same tables as the model, so a copy of the model under the month
        // file's name is enough. Account 77 is not in the fixture, so its movement belongs to none
        // of the accounts deleted here.
        QVERIFY(QFile::copy(dados.arquivoModelo(), morto + "200903morto.mdb"));
        {
            // The inner block releases the month file's connection before ExcluindoConta searches
            // the folder.
            auto a = comum::BancoDados::abre(morto + "200903morto.mdb");
            a->executa("INSERT INTO BancosControle (CodigoBanco, Valor, Operacao, Conciliado) VALUES (77, 1, 2, -1)");
        }
        const ExclusaoConta r = ExcluindoConta(*b, codigo, morto);
        QVERIFY(r.mensagem.isEmpty());
        QCOMPARE(r.excluida, excluida);
        QCOMPARE(r.atual, atual);
        QCOMPARE(r.posicao, posicao);
        QCOMPARE(r.total, total);
        QCOMPARE(TotalDeRegistros(*b), total);
        // Code 0 means that no account is left, so there is no position to look up.
        if (atual) QCOMPARE(PosicaoDaConta(*b, atual), posicao);
        // The account's movements go with it, the others' stay.
        QCOMPARE(Linhas(*b, "BancosControle"), movimentos);
        // The result counts the movements deleted, while the column of the data table counts those
        // left. The two add up to the fixture's four.
        QCOMPARE(r.movimentos, 4 - movimentos);
        QCOMPARE(b->valor("SELECT COUNT(*) FROM BancosControle WHERE CodigoBanco = ?", {codigo}).toInt(), 0);
        QCOMPARE(Linhas(*b, "BancosExistentes"), 4);
    }

    // Deleting would orphan archived movements: refused with a message, nothing deleted.
    void exclusaoRecusada_data() {
        QTest::addColumn<QString>("arquivo"); // the month file holding a movement of account 2; empty: none
        QTest::addColumn<bool>("carregados"); // DadosEmpresa.Morto
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("reconciled movement in a month file")
            << "200903morto.mdb" << false << TextoContaNoArquivoMorto();
        // Month files must be found whatever the letter case of their names, or this one would be
        // overlooked and its movement orphaned.
        QTest::newRow("the file's name in capitals") << "200904MORTO.MDB" << false << TextoContaNoArquivoMorto();
        // No month file is created here. The Morto flag in DadosEmpresa is enough to refuse the
        // deletion, with a message of its own.
        QTest::newRow("archive months loaded") << "" << true << TextoArquivoMortoCarregado();
    }
    void exclusaoRecusada() {
        QFETCH(QString, arquivo);
        QFETCH(bool, carregados);
        QFETCH(QString, mensagem);
        PastaDadosTeste dados;
        auto b = dados.abre();
        Contas(*b);
        const QString morto = QFileInfo(dados.arquivoModelo()).path() + "/";
        if (!arquivo.isEmpty()) {
            QVERIFY(QFile::copy(dados.arquivoModelo(), morto + arquivo));
            auto a = comum::BancoDados::abre(morto + arquivo);
            // The movement is on account 2, the one about to be deleted. In excluindo a movement
            // of account 77 in such a file stops nothing.
            a->executa("INSERT INTO BancosControle (CodigoBanco, Valor, Operacao, Conciliado) VALUES (2, 1, 2, -1)");
        }
        if (carregados) b->executa("UPDATE DadosEmpresa SET Morto = -1");
        const ExclusaoConta r = ExcluindoConta(*b, 2, morto);
        QCOMPARE(r.mensagem, mensagem);
        QVERIFY(!r.excluida);
        // After a refusal the selection stays on the same account, 2 at position 1.
        QCOMPARE(r.atual, 2ll);
        QCOMPARE(r.posicao, 1);
        QCOMPARE(Linhas(*b, "BancosContas"), 5);
        QCOMPARE(Linhas(*b, "BancosControle"), 4);
        QCOMPARE(b->nivelTransacao(), 0);
    }

    void escolhendo_data() {
        QTest::addColumn<int>("campo");
        QTest::addColumn<ContaBancaria>("antes");
        QTest::addColumn<ContaBancaria>("depois");
        // 341 is listed twice and the earlier "Itaú" must win over "Itaú Unibanco". The pick
        // replaces name and description only, and agency and box stay as typed.
        QTest::newRow("number found: name and description from the list")
            << 0 << Campos("341", "x", "y", true, "1", "2") << Campos("341", "Itaú", "Itaú", true, "1", "2");
        QTest::newRow("number the list lacks: both emptied") << 0 << Campos("104", "x", "y") << Campos("104", "", "");
        // The search finds "Bradesco" and takes its 237, but the name stays as typed in lower case
        // and is copied that way to the description.
        QTest::newRow("name found, letter case ignored: its number, the name as description")
            << 1 << Campos("1", "bradesco", "y") << Campos("237", "bradesco", "bradesco");
        QTest::newRow("name not found: number kept, description still copied")
            << 1 << Campos("1", "Banco D'Oeste", "y") << Campos("1", "Banco D'Oeste", "Banco D'Oeste");
        QTest::newRow("other fields change nothing") << 2 << Campos("1", "x", "y") << Campos("1", "x", "y");
    }
    void escolhendo() {
        QFETCH(int, campo);
        QFETCH(ContaBancaria, antes);
        QFETCH(ContaBancaria, depois);
        PastaDadosTeste dados;
        auto b = dados.abre();
        Contas(*b);
        // The function works on the list and the fields it is given and returns a changed copy, so
        // a pick is stored only by a later save.
        const ContaBancaria c = EscolhendoBanco(comum::LeBancosExistentes(*b), campo, antes);
        QCOMPARE(c.numeroBanco, depois.numeroBanco);
        QCOMPARE(c.nomeBanco, depois.nomeBanco);
        QCOMPARE(c.descricao, depois.descricao);
        QCOMPARE(c.agencia, depois.agencia);
        QCOMPARE(c.aberta, depois.aberta);
    }

    void empresa_data() {
        QTest::addColumn<QString>("atribuicao");
        // The number of the error LeEmpresaBanco is expected to throw, with 0 for none. Rows with
        // an error leave the remaining columns unused.
        QTest::addColumn<int>("erro");
        QTest::addColumn<QString>("cidade");
        QTest::addColumn<int>("frequencia");
        QTest::addColumn<bool>("morto");
        QTest::newRow("values read, city trimmed")
            << "Cidade = '  Itu ', Frequencia = 2, DataArquivoBanco = '2009-08-01', Morto = -1" << 0 << "Itu" << 2
            << true;
        // A NULL Morto reads as false, while a NULL city, frequency or archive date in the rows
        // below is an error.
        QTest::newRow("empty Morto reads false")
            << "Cidade = 'Itu', Frequencia = 0, DataArquivoBanco = '2009-08-01', Morto = NULL" << 0 << "Itu" << 0
            << false;
        QTest::newRow("no city: damaged data") << "Cidade = NULL" << 94 << "" << 0 << false;
        QTest::newRow("no frequency: damaged data") << "Frequencia = NULL" << 94 << "" << 0 << false;
        QTest::newRow("no archive date: damaged data") << "DataArquivoBanco = NULL" << 94 << "" << 0 << false;
        QTest::newRow("no company row: the load goes on") << "" << 3021 << "" << 0 << false;
    }
    void empresa() {
        QFETCH(QString, atribuicao);
        QFETCH(int, erro);
        QFETCH(QString, cidade);
        QFETCH(int, frequencia);
        QFETCH(bool, morto);
        PastaDadosTeste dados;
        auto b = dados.abre();
        // An empty assignment stands for the case without a company row: the row is deleted, since
        // there is nothing to update.
        if (atribuicao.isEmpty())
            b->executa("DELETE FROM DadosEmpresa");
        else
            b->executa("UPDATE DadosEmpresa SET " + atribuicao);
        EmpresaBanco e;
        QCOMPARE(comum::teste::NumeroDoErro([&] { e = LeEmpresaBanco(*b); }), erro);
        // After an error e was never assigned, so its fields say nothing about the database.
        if (erro) return;
        QCOMPARE(e.CidadeEmpresa, cidade);
        QCOMPARE(e.Frequencia, frequencia);
        QCOMPARE(e.DataArquivoBanco, QDate(2009, 8, 1));
        QCOMPARE(e.ArquivoMortoCarregado, morto);
    }

    void queda_data() {
        QTest::addColumn<int>("caso");
        QTest::newRow("new account at a new bank") << 0;
        QTest::newRow("account altered to a new bank") << 1;
        QTest::newRow("account deleted") << 2;
    }
    void queda() {
        QFETCH(int, caso);
        // The harness gets the function that fills the database, the operation to interrupt and
        // the tables to watch. A table that an operation starts writing to has to be added to this
        // list.
        const auto r = comum::teste::VerificaQueda(
            Contas,
            [caso](comum::BancoDados& b) {
                if (caso == 2) {
                    // The deletion removes the account and its two movements, so BancosContas and
                    // BancosControle must change together.
                    ExcluindoConta(b, 2, QString());
                    return;
                }
                // 756 is not in the bank list, so both saves write to two tables, BancosExistentes
                // and BancosContas. That leaves a half-done state for the harness to find if the
                // two writes are not bound together.
                const ContaBancaria c = Campos("756", "Sicoob", "Sicoob Obras", true, "3", "4");
                // A refused save would write nothing and the check would pass without testing
                // anything, so any result other than Gravada aborts the run.
                if (GravandoConta(b, caso == 0 ? 0 : 2, c, "Banco do Brasil", Hoje, Impressao(b, 2)).situacao !=
                    SituacaoGravacao::Gravada)
                    qFatal("conta não gravada");
            },
            {"BancosContas", "BancosExistentes", "BancosControle"});
        QVERIFY2(r.ok, qPrintable(r.texto));
    }
};

// Runs the tests on a QCoreApplication, without a display. The moc include that follows is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TstContasBanco)
#include "tst_contas_banco.moc"
