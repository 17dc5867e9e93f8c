// A bank movement's save and deletion with their effect on the account: the balance table (new,
// altered, deleted; kind and family changed; reconciled or not; value changed), the cheque counter
// that only rises, the save check and the refusals that must leave everything as it was, the
// defaults of each kind, the categories found or added once within the movement's family, the
// balance captions, and every write under the crash harness.
#include "bank/core/CategoriasBanco.h"
#include "bank/core/MovimentoBanco.h"
#include "bank/core/SaldosBanco.h"
#include "core/BancoDados.h"
#include "testing/Fixture.h"
#include "testing/Queda.h"
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using namespace banco;
using comum::Moeda;

namespace {

// A fixed day, so that the dates written and read back don't depend on when the tests run. Mov
// issues its movements on it, and saldos also uses it as the payment date of whatever is not a
// cheque.
const QDate Hoje(2009, 8, 31);

// Account 1: book balance 1.000,00, reconciled 800,00, last cheque "012". Account 2: balances and
// counter empty. Movements of account 1: 1 a reconciled cheque of 100,00 that the payables program
// posted (CodigoCompra 77), 2 an open cheque of 50,00, 3 a deposit of 30,00 (reconciled).
void Contas(comum::BancoDados& b) {
    // The counter is text and its leading zero matters: contador and numeroTomado check that a
    // proposal made from "012" is "013", not "13". Account 2 holds NULL instead of zero so that
    // the tests also cover a balance that has no value yet; legendas uses it for that.
    b.executa("INSERT INTO BancosContas (CodigoBanco, NomeBanco, Descricao, NumeroBanco, NumUltimoCheque, SaldoAtual, "
              "SaldoBanco, Aberta) VALUES (1, 'Banco do Brasil', 'BB Conta Movimento', 1, '012', 1000, 800, -1), "
              "(2, 'Caixa', 'Caixa Poupança', 104, NULL, NULL, NULL, -1)");
    // The codes 1 to 3 are given explicitly so the tests can name a movement, and so that a row
    // the save adds can be told by a code above 3. The cheque numbers 10 and 11 lie below the
    // counter's 12, which leaves 13 as the first free number. Operacao is 0 for a cheque and 2 for
    // a deposit, and the yes/no columns hold -1 for yes.
    b.executa(
        "INSERT INTO BancosControle (Codigo, CodigoBanco, CodigoConta, CodigoCompra, NumCheque, Historico, "
        "Valor, Operacao, Favorecido, Nominal, Cruzado, DataEmissao, DataPagamento, Cancelado, Conciliado, "
        "Marca) VALUES "
        "(1, 1, 1, 77, '10', 'Compra 77', 100, 0, 'Cimentos Vale', -1, -1, '2009-08-01', '2009-08-05', 0, -1, 0), "
        "(2, 1, 1, NULL, '11', 'Pagto', 50, 0, 'Areia Boa', 0, 0, '2009-08-02', NULL, 0, 0, 0), "
        "(3, 1, 1, NULL, '', 'Depósito Bancário', 30, 2, 'Conta Corrente', 0, 0, '2009-08-03', "
        "'2009-08-03', 0, -1, 0)");
}

// An alteration as the register makes it: the fingerprint of the movement as read.
Movimento Lido(comum::BancoDados& b, Movimento m) {
    // Copies just the fingerprint. The other fields stay as the test set them, because they are
    // the new values to be saved. When no such movement is read, as with code 0 for a new one, m
    // goes back as it came.
    if (const std::optional<Movimento> l = LeMovimento(b, m.Codigo)) m.Impressao = l->Impressao;
    return m;
}

// A complete movement of account 1 that passes the save check, from which each test spoils or
// changes what it needs. Code 0 means a new movement, any other code an alteration. It carries no
// fingerprint: an alteration that has to be compared with the stored row must go through Lido
// first. The default number "13" is the one that follows the counter "012".
Movimento Mov(qint64 codigo, Operacao tipo, qint64 centavos, bool conciliado, const QString& numero = "13") {
    Movimento m;
    m.Codigo = codigo;
    m.CodigoBanco = 1;
    m.Tipo = tipo;
    m.NumCheque = numero;
    // The apostrophes here and in the payee would break any SQL that pasted the text between
    // quotes; saldos reads both back unchanged.
    m.Historico = QStringLiteral("Frete d'água");
    m.Favorecido = QStringLiteral("Transportes O'Neil");
    m.Valor = Moeda::deCentavos(centavos);
    m.Conciliado = conciliado;
    m.DataEmissao = Hoje;
    return m;
}

// One pair of group and category names for each family. Groups are looked up within the movement's
// family, so a pair used with the wrong kind would be added there as a new group instead of being
// found.
const NomesCategoria Fornecedores{QStringLiteral("Despesas Fornecedores"), QStringLiteral("Fornecedores Insumos")};
const NomesCategoria Clientes{QStringLiteral("Receitas Clientes"), QStringLiteral("Clientes")};

// Chooses by the family the code under test gives for the kind, so the names follow the new kind
// when an alteration turns, say, a deposit into a debit.
NomesCategoria NomesDe(Operacao tipo) {
    return FamiliaDe(tipo) == Familia::Receitas ? Clientes : Fornecedores;
}

// Everything a refused or failed command must leave as it was.
QString Estado(comum::BancoDados& b) {
    // Puts each row on a line of its own, with the columns joined by a bar, so that two states can
    // be compared as one text and a failure shows what differs. For the movements and the two
    // category tables every column is taken; for the accounts, the counter and the two balances.
    QStringList partes;
    for (const char* sql :
         {"SELECT CodigoBanco, NumUltimoCheque, SaldoAtual, SaldoBanco FROM BancosContas",
          "SELECT * FROM BancosControle", "SELECT * FROM NivelCategoria1", "SELECT * FROM NivelCategoria2"}) {
        QSqlQuery q = b.consulta(sql);
        while (q.next()) {
            // NULL is written out as a word. Without that, a counter or balance turned from NULL
            // into an empty text would look the same as before and the change would go unseen.
            QStringList c;
            for (int i = 0; i < q.record().count(); ++i)
                c << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
            partes << c.join('|');
        }
    }
    return partes.join('\n');
}

} // namespace

// Qt Test runs a function such as saldos once for each row that saldos_data adds, and QFETCH finds
// a column by its name and type, so both must agree between the two functions. Each test that
// needs a database opens a folder of its own and fills it with Contas, so no row depends on what
// an earlier one wrote. A failed QCOMPARE or QVERIFY leaves the function at once, which is why the
// checks that explain a failure best come first.
class TstMovimentoBanco : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Balance table of a save: an alteration takes the stored movement out and puts the new one in.
    void saldos_data() {
        QTest::addColumn<qint64>("codigo"); // 0 new, else the movement altered
        QTest::addColumn<int>("tipo");
        QTest::addColumn<qint64>("centavos");
        QTest::addColumn<bool>("conciliado");
        QTest::addColumn<qint64>("atual"); // change of SaldoAtual, in cents
        QTest::addColumn<qint64>("banco"); // change of SaldoBanco
        // From 1.000,00 and 800,00 the account goes to 950,00 and 750,00. The casts and the LL
        // suffixes are needed: Qt Test stops the run when a value's type is not exactly that of
        // its column, and a plain 5000 would be an int.
        QTest::newRow("novo débito tira dos dois") << qint64(0) << 1 << qint64(5000) << true << -5000LL << -5000LL;
        // An open cheque already counts as spent in SaldoAtual, but SaldoBanco follows reconciled
        // movements alone, so it stays at 800,00 until the cheque is reconciled.
        QTest::newRow("novo cheque aberto só do atual") << qint64(0) << 0 << qint64(5000) << false << -5000LL << 0LL;
        QTest::newRow("novo cheque conciliado") << qint64(0) << 0 << qint64(5000) << true << -5000LL << -5000LL;
        QTest::newRow("novo depósito soma") << qint64(0) << 2 << qint64(3000) << true << 3000LL << 3000LL;
        QTest::newRow("novo crédito de centavos") << qint64(0) << 3 << qint64(1) << true << 1LL << 1LL;
        // The sign is not dropped: a cheque of -20,00 raises the current balance from 1.000,00 to
        // 1.020,00. A negative value is accepted by the save, while zero is refused as missing.
        QTest::newRow("valor negativo move ao contrário") << qint64(0) << 0 << qint64(-2000) << false << 2000LL << 0LL;
        // The stored 100,00 goes back first and the new 120,00 comes out: 1.000 + 100 - 120 = 980
        // and 800 + 100 - 120 = 780. Taking out the new value alone would charge the account
        // twice.
        QTest::newRow("cheque conciliado 100 para 120")
            << qint64(1) << 0 << qint64(12000) << true << -2000LL << -2000LL;
        // Cheque 2 is already out of the current balance, so 50,00 back and 50,00 out leave it
        // alone. The reconciled balance has nothing to give back, as the stored row was open, and
        // loses 50,00.
        QTest::newRow("cheque aberto passa a conciliado") << qint64(2) << 0 << qint64(5000) << true << 0LL << -5000LL;
        // The reverse case: the stored 100,00 returns to the reconciled balance, 800,00 to 900,00,
        // and the open version takes nothing from it.
        QTest::newRow("cheque conciliado passa a aberto") << qint64(1) << 0 << qint64(10000) << false << 0LL << 10000LL;
        // The change is twice the value, since 30,00 that had come in is taken back and another
        // 30,00 goes out: 1.000,00 becomes 940,00 and 800,00 becomes 740,00.
        QTest::newRow("depósito 30 vira débito 30") << qint64(3) << 1 << qint64(3000) << true << -6000LL << -6000LL;
        // The two balances move by different amounts. The current one gets the cheque's 50,00 back
        // and the credit's 50,00 on top, 100,00 in all; the reconciled one gets just the credit,
        // because the stored cheque was open.
        QTest::newRow("cheque aberto vira crédito") << qint64(2) << 3 << qint64(5000) << true << 10000LL << 5000LL;
        QTest::newRow("alterado sem mudança nada move") << qint64(2) << 0 << qint64(5000) << false << 0LL << 0LL;
        QTest::newRow("depósito no maior valor")
            << qint64(0) << 2 << qint64(99999999999999) << true << 99999999999999LL << 99999999999999LL;
    }
    // Saves one movement and compares the outcome from four sides: the account read afresh, the
    // balances and captions the save returned, the raw row, and the movement read back through
    // LeMovimento. A save that wrote one thing and reported another would fail here.
    void saldos() {
        QFETCH(qint64, codigo);
        QFETCH(int, tipo);
        QFETCH(qint64, centavos);
        QFETCH(bool, conciliado);
        QFETCH(qint64, atual);
        QFETCH(qint64, banco);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Contas(*b);
        const Operacao op = OperacaoDe(tipo);
        Movimento m = Lido(*b, Mov(codigo, op, centavos, conciliado));
        // A cheque is saved without a payment date and the other kinds with one, so that both a
        // NULL and a filled date are written and read back below.
        m.DataPagamento = op == Operacao::Cheque ? QDate() : Hoje;
        const ResultadoGravacao r = GravandoMovimento(*b, m, NomesDe(op));
        // Checked before the balances: a save refused for a missing box would otherwise show up as
        // a wrong sum and hide the cause.
        QCOMPARE(r.Faltando, CampoMovimento::Nenhum);

        // The expected figures start from the balances Contas inserts, 1.000,00 and 800,00, and
        // add the row's change. If the fixture's balances change, these two must change with them.
        const SaldosConta s = LeSaldos(*b, 1);
        QCOMPARE(s.SaldoAtual, Moeda::deInteiro(1000) + Moeda::deCentavos(atual));
        QCOMPARE(s.SaldoBanco, Moeda::deInteiro(800) + Moeda::deCentavos(banco));
        QCOMPARE(r.Saldos.SaldoAtual, s.SaldoAtual);
        QCOMPARE(r.LegendaAtual, LegendaSaldoAtual(s.SaldoAtual));
        QCOMPARE(r.LegendaBanco, LegendaSaldoBanco(s.SaldoBanco));

        // The row as written; an altered one keeps the purchase the payables program posted.
        QVERIFY(codigo == 0 ? r.Codigo > 3 : r.Codigo == codigo);
        QSqlQuery q = b->consulta("SELECT Operacao, Valor, Conciliado, CodigoCompra, Cancelado, Marca, CodigoConta, "
                                  "DataPagamento, Favorecido FROM BancosControle WHERE Codigo = ?",
                                  {r.Codigo});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), tipo);
        // Compared as money, not as doubles, so a value such as 0,01, which has no exact binary
        // form, still matches to the cent.
        QCOMPARE(Moeda::deDouble(q.value(1).toDouble()), Moeda::deCentavos(centavos));
        QCOMPARE(q.value(2).toInt(), conciliado ? -1 : 0);
        // Just movement 1 has a purchase code. The save must neither clear it, which would cut the
        // cheque's link with the purchase it paid, nor put one on the others.
        QCOMPARE(q.value(3).isNull(), codigo != 1);
        if (codigo == 1) QCOMPARE(q.value(3).toLongLong(), 77LL);
        QCOMPARE(q.value(4).toInt(), 0);
        QCOMPARE(q.value(5).toInt(), 0);
        // Despite its name, CodigoConta in BancosControle holds the category's code in
        // NivelCategoria2; the bank account is in CodigoBanco.
        QCOMPARE(q.value(6).toLongLong(), r.Categoria.CodigoConta);
        QCOMPARE(q.value(7).isNull(), op == Operacao::Cheque);
        QCOMPARE(q.value(8).toString(), QString("Transportes O'Neil"));
        // Ends the select so that it is no longer active while the reads below run on the same
        // database.
        q.finish();
        const std::optional<Movimento> lido = LeMovimento(*b, r.Codigo);
        // Must come before the fields are read, since using an empty optional is undefined
        // behaviour; on failure the macro returns from the test.
        QVERIFY(lido);
        QCOMPARE(lido->Tipo, op);
        QCOMPARE(lido->Valor, m.Valor);
        QCOMPARE(lido->NumCheque, m.NumCheque);
        QCOMPARE(lido->Historico, m.Historico);
        QCOMPARE(lido->DataEmissao, Hoje);
        QCOMPARE(lido->DataPagamento, m.DataPagamento);
        QCOMPARE(lido->Conciliado, conciliado);
        // An alteration updates its row in place and leaves three movements, while a new one makes
        // four. A save that deleted and inserted again would be caught by the code check above.
        QCOMPARE(b->valor("SELECT COUNT(*) FROM BancosControle").toInt(), codigo == 0 ? 4 : 3);
        // Account 2 is never touched.
        QVERIFY(b->valor("SELECT SaldoAtual FROM BancosContas WHERE CodigoBanco = 2").isNull());
    }

    // A deletion takes the stored movement back; one already gone moves nothing.
    void exclusao_data() {
        // The two lists go in step: excluidos[i] is what the deletion of codigos[i] must report. A
        // movement deleted twice is thus one row with two answers.
        QTest::addColumn<QList<qint64>>("codigos"); // deleted in turn
        QTest::addColumn<QList<bool>>("excluidos");
        QTest::addColumn<qint64>("atual");
        QTest::addColumn<qint64>("banco");
        QTest::newRow("cheque conciliado volta aos dois")
            << QList<qint64>{1} << QList<bool>{true} << 10000LL << 10000LL;
        QTest::newRow("cheque aberto volta ao atual") << QList<qint64>{2} << QList<bool>{true} << 5000LL << 0LL;
        QTest::newRow("depósito conciliado sai dos dois")
            << QList<qint64>{3} << QList<bool>{true} << -3000LL << -3000LL;
        // The second deletion finds no row and must report false. If it moved the balances again,
        // the account would end at 940,00 instead of 970,00.
        QTest::newRow("excluído duas vezes conta uma")
            << QList<qint64>{3, 3} << QList<bool>{true, false} << -3000LL << -3000LL;
        QTest::newRow("já apagado por outro PC") << QList<qint64>{99} << QList<bool>{false} << 0LL << 0LL;
    }
    void exclusao() {
        QFETCH(QList<qint64>, codigos);
        QFETCH(QList<bool>, excluidos);
        QFETCH(qint64, atual);
        QFETCH(qint64, banco);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Contas(*b);
        // Declared outside the loop because the checks below look at the last deletion. Even when
        // that one found nothing, as with code 99, it must still bring the account's balances and
        // captions, so that the window has something true to show.
        ResultadoExclusao r;
        for (int i = 0; i < codigos.size(); ++i) {
            r = ExcluindoMovimento(*b, codigos[i], 1);
            QCOMPARE(r.Excluido, excluidos[i]);
        }
        QCOMPARE(r.Saldos.SaldoAtual, Moeda::deInteiro(1000) + Moeda::deCentavos(atual));
        QCOMPARE(r.Saldos.SaldoBanco, Moeda::deInteiro(800) + Moeda::deCentavos(banco));
        QCOMPARE(LeSaldos(*b, 1).SaldoAtual, r.Saldos.SaldoAtual);
        QCOMPARE(r.LegendaBanco, LegendaSaldoBanco(r.Saldos.SaldoBanco));
        // Deleting a cheque doesn't lower the counter, so its number is not proposed again.
        QCOMPARE(b->valor("SELECT NumUltimoCheque FROM BancosContas WHERE CodigoBanco = 1").toString(), QString("012"));
    }

    // The movement changed or deleted by another PC after the window read it: the save writes
    // nothing, says which, and the balances stay as the other PC left them.
    void movimentoMudadoNoutroPc_data() {
        // The other PC's work is kept as SQL in the row and run between this PC's read and its
        // save. The expected answer is stored as an int, the form in which the test compares it.
        QTest::addColumn<QString>("outroPC");
        QTest::addColumn<int>("conferencia");
        QTest::newRow("raised and reconciled")
            << "UPDATE BancosControle SET Valor = 70, Conciliado = -1 WHERE Codigo = 2"
            << int(comum::Conferencia::Alterado);
        QTest::newRow("deleted") << "DELETE FROM BancosControle WHERE Codigo = 2" << int(comum::Conferencia::Excluido);
    }
    void movimentoMudadoNoutroPc() {
        QFETCH(QString, outroPC);
        QFETCH(int, conferencia);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Contas(*b);
        // This PC reads cheque 2 (50,00 open); another PC then changes it and moves the balances.
        const Movimento lido = Lido(*b, Mov(2, Operacao::Cheque, 6000, false, "11"));
        b->executa(outroPC);
        // The balances that fit the first row: 1.000 + 50 - 70 = 980, and 800 - 70 = 730 now that
        // the cheque is reconciled. For the deleted row their exact value doesn't matter, they
        // just have to stay.
        b->executa("UPDATE BancosContas SET SaldoAtual = 980, SaldoBanco = 730 WHERE CodigoBanco = 1");
        // Taken after the other PC's changes, so that what must survive is its work and not the
        // fixture's first state.
        const QString antes = Estado(*b);
        const ResultadoGravacao r = GravandoMovimento(*b, lido, Fornecedores);
        QCOMPARE(int(r.Conferencia), conferencia);
        QCOMPARE(Estado(*b), antes);
        // The refusal comes after the save has looked at the stored row, so this makes sure it
        // left no transaction open. One left open would swallow the writes that follow.
        QCOMPARE(b->nivelTransacao(), 0);
    }

    // A change of the same movement read afresh is saved, moving the balances by the row as stored.
    void movimentoRelido() {
        // The counterpart of the refusal above: the row changed in the same way, but Lido runs
        // after the change, so the fingerprint matches and the save goes through.
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Contas(*b);
        b->executa("UPDATE BancosControle SET Valor = 70, Conciliado = -1 WHERE Codigo = 2");
        b->executa("UPDATE BancosContas SET SaldoAtual = 980, SaldoBanco = 730 WHERE CodigoBanco = 1");
        GravandoMovimento(*b, Lido(*b, Mov(2, Operacao::Cheque, 6000, false, "11")), Fornecedores);
        // The stored 70,00 goes back and 60,00 goes out: 980 + 70 - 60 = 990. The reconciled
        // balance gets its 70,00 back and loses nothing, since the new version is open: 730 + 70 =
        // 800. Working from the 50,00 first read would give 970 and 730.
        QCOMPARE(LeSaldos(*b, 1).SaldoAtual, Moeda::deInteiro(990));
        QCOMPARE(LeSaldos(*b, 1).SaldoBanco, Moeda::deInteiro(800));
        // The deletion also goes by the row as it now stands, giving back 60,00 to the current
        // balance: 990 + 60 = 1.050. That is the first 1.000,00 plus the 50,00 cheque 2 had taken,
        // as if it had not been written.
        ExcluindoMovimento(*b, 2, 1);
        QCOMPARE(LeSaldos(*b, 1).SaldoAtual, Moeda::deInteiro(1050));
        QCOMPARE(LeSaldos(*b, 1).SaldoBanco, Moeda::deInteiro(800));
    }

    // The counter only rises, read as a number; the next cheque is proposed from it.
    void contador_data() {
        QTest::addColumn<QVariant>("guardado"); // NumUltimoCheque before
        QTest::addColumn<QString>("proposto");  // ProximoCheque before the save
        QTest::addColumn<qint64>("codigo");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("depois"); // NumUltimoCheque after
        QTest::addColumn<bool>("elevado");
        // The counter takes the number as typed, "13", and loses the zero it had. The width is
        // kept in the proposal, not forced on what the user enters.
        QTest::newRow("zeros à esquerda mantidos na proposta") << QVariant("012") << "013" << 0LL << 0 << "13"
                                                               << "13" << true;
        QTest::newRow("zeros digitados ficam") << QVariant("012") << "013" << 0LL << 0 << "000101"
                                               << "000101" << true;
        // The comparison is by number: 5 is below 12. Compared as texts, "5" would come after
        // "012" and the counter would fall back.
        QTest::newRow("cheque antigo não baixa") << QVariant("012") << "013" << 0LL << 0 << "5"
                                                 << "012" << false;
        QTest::newRow("cheque antigo alterado") << QVariant("012") << "013" << 1LL << 0 << "10"
                                                << "012" << false;
        // An equal number is not a rise, so the stored text stays "012" and is not replaced by
        // "12".
        QTest::newRow("mesmo número") << QVariant("012") << "013" << 0LL << 0 << "12"
                                      << "012" << false;
        // An empty counter, or one that doesn't start with a number as in the next row, counts as
        // zero, so the first cheque proposed is 1.
        QTest::newRow("contador vazio") << QVariant() << "1" << 0LL << 0 << "1"
                                        << "1" << true;
        QTest::newRow("contador sem número") << QVariant("abc") << "1" << 0LL << 0 << "0007"
                                             << "0007" << true;
        // Just the leading number counts: " 9x" is read as 9 and proposes 10, and "15-A" raises
        // the counter to 15 with the letters left out.
        QTest::newRow("número com texto depois") << QVariant(" 9x") << "10" << 0LL << 0 << "15-A"
                                                 << "15" << true;
        // The number 99 is well above the counter, but the movement is a deposit, and the counter
        // follows cheques alone.
        QTest::newRow("depósito não mexe") << QVariant("012") << "013" << 0LL << 2 << "99"
                                           << "012" << false;
        QTest::newRow("cheque vira débito não mexe") << QVariant("012") << "013" << 1LL << 1 << ""
                                                     << "012" << false;
        // Twelve digits are beyond a 32-bit integer, so the number has to be handled in 64 bits
        // from reading to storing.
        QTest::newRow("número longo") << QVariant("012") << "013" << 0LL << 0 << "123456789012"
                                      << "123456789012" << true;
    }
    void contador() {
        QFETCH(QVariant, guardado);
        QFETCH(QString, proposto);
        QFETCH(qint64, codigo);
        QFETCH(int, tipo);
        QFETCH(QString, numero);
        QFETCH(QString, depois);
        QFETCH(bool, elevado);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Contas(*b);
        b->executa("UPDATE BancosContas SET NumUltimoCheque = ? WHERE CodigoBanco = 1", {guardado});
        // Read before the save, so it depends on nothing but the counter as guardado left it; a
        // null QVariant is bound as NULL.
        QCOMPARE(ProximoCheque(*b, 1), proposto);
        const Operacao op = OperacaoDe(tipo);
        const ResultadoGravacao r = GravandoMovimento(*b, Mov(codigo, op, 1000, false, numero), NomesDe(op));
        QCOMPARE(r.ChequeElevado, elevado);
        QCOMPARE(b->valor("SELECT NumUltimoCheque FROM BancosContas WHERE CodigoBanco = 1").toString(), depois);
        // The next proposal keeps the width of a counter typed with leading zeros.
        const QString seguinte = QString::number(NumeroDoCheque(depois) + 1);
        QCOMPARE(ProximoCheque(*b, 1), depois.startsWith(u'0') && seguinte.size() < depois.size()
                                           ? seguinte.rightJustified(depois.size(), u'0')
                                           : seguinte);
    }

    // The save check: the first missing box in the window's order, nothing written.
    // A cheque number another cheque of the account already holds (another PC saved it since it was
    // proposed) is not given twice: the save takes the first free number above it and the counter.
    void numeroTomado_data() {
        QTest::addColumn<QString>("outro"); // one more cheque of account 1, saved first ("" none)
        QTest::addColumn<qint64>("codigo");
        QTest::addColumn<qint64>("conta");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("gravado");
        QTest::addColumn<QString>("contador"); // account 1's NumUltimoCheque after
        QTest::newRow("número livre") << "" << 0LL << 1LL << "13"
                                      << "13"
                                      << "13";
        // Cheque 2 holds 11. The search starts above both 11 and the counter's 12, so 13 is given
        // even though the number asked for was lower.
        QTest::newRow("número de outro cheque") << "" << 0LL << 1LL << "11"
                                                << "13"
                                                << "13";
        QTest::newRow("cheque do contas a pagar") << "" << 0LL << 1LL << "10"
                                                  << "13"
                                                  << "13";
        // "011" is the same cheque as the stored "11", since numbers are compared by value. The
        // replacement is filled to the width that was typed, three characters.
        QTest::newRow("com zeros, mesma largura") << "" << 0LL << 1LL << "011"
                                                  << "013"
                                                  << "013";
        // The extra cheque takes 13, so the search must go on past the first candidate and stops
        // at 14.
        QTest::newRow("o seguinte também tomado") << "13" << 0LL << 1LL << "11"
                                                  << "14"
                                                  << "14";
        // Here the number asked for is the higher limit: 40 is taken and the counter has been put
        // back to 12, so the search starts at 41.
        QTest::newRow("contador acima do número") << "40" << 0LL << 1LL << "40"
                                                  << "41"
                                                  << "41";
        // The cheque that holds 11 is the very one being altered. It must not be counted as taken
        // by another, or each alteration would renumber its own cheque. As 11 is below 12, the
        // counter stays.
        QTest::newRow("alterado com seu número") << "" << 2LL << 1LL << "11"
                                                 << "11"
                                                 << "012";
        QTest::newRow("alterado para número tomado") << "" << 2LL << 1LL << "10"
                                                     << "13"
                                                     << "13";
        // Numbers belong to an account: 11 is taken in account 1 but free in account 2. The last
        // column is still account 1's counter, which a cheque of another account must leave alone.
        QTest::newRow("outra conta") << "" << 0LL << 2LL << "11"
                                     << "11"
                                     << "012";
    }
    void numeroTomado() {
        QFETCH(QString, outro);
        QFETCH(qint64, codigo);
        QFETCH(qint64, conta);
        QFETCH(QString, numero);
        QFETCH(QString, gravado);
        QFETCH(QString, contador);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Contas(*b);
        if (!outro.isEmpty()) {
            GravandoMovimento(*b, Mov(0, Operacao::Cheque, 100, false, outro), Fornecedores);
            // Saving the extra cheque raised the counter to its number. Putting it back makes the
            // save find the taken number among the cheques themselves, where a raised counter
            // would have steered it past.
            b->executa("UPDATE BancosContas SET NumUltimoCheque = '012' WHERE CodigoBanco = 1");
        }
        Movimento m = Lido(*b, Mov(codigo, Operacao::Cheque, 1000, false, numero));
        // The account is set after Lido, which just brings the fingerprint of the movement as
        // stored.
        m.CodigoBanco = conta;
        const ResultadoGravacao r = GravandoMovimento(*b, m, Fornecedores);
        QCOMPARE(r.NumCheque, gravado);
        // The window has to learn that the number saved is not the one it showed, so the flag must
        // be set exactly when the two texts differ.
        QCOMPARE(r.NumeroTrocado, gravado != numero);
        QCOMPARE(b->valor("SELECT NumCheque FROM BancosControle WHERE Codigo = ?", {r.Codigo}).toString(), gravado);
        QCOMPARE(b->valor("SELECT NumUltimoCheque FROM BancosContas WHERE CodigoBanco = 1").toString(), contador);
    }

    // Each row spoils one field of a movement that is otherwise complete, so the answer can come
    // from that field alone. The cheque number is tested with kind 0, since other kinds need none:
    // categorias saves a debit with an empty number.
    void faltando_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("campo"); // what is spoiled
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("esperado"); // CampoMovimento
        const int Numero = int(CampoMovimento::Numero);
        QTest::newRow("cheque sem número") << 0 << "numero"
                                           << "" << Numero;
        QTest::newRow("cheque com número não numérico") << 0 << "numero"
                                                        << "abc" << Numero;
        // Zeros alone read as 0, which is no cheque number, just as text without digits and
        // negative numbers are not.
        QTest::newRow("cheque número zero") << 0 << "numero"
                                            << "000" << Numero;
        QTest::newRow("cheque número negativo") << 0 << "numero"
                                                << "-5" << Numero;
        // The valor column is not used for the date and the amount; the test puts an empty QDate
        // or a zero amount in their place.
        QTest::newRow("data inválida") << 1 << "data"
                                       << "" << int(CampoMovimento::DataEmissao);
        // Spaces alone count as blank, here and for the group below, so a box that merely looks
        // filled is still refused.
        QTest::newRow("favorecido em branco") << 2 << "favorecido"
                                              << "   " << int(CampoMovimento::Favorecido);
        QTest::newRow("histórico em branco") << 3 << "historico"
                                             << "" << int(CampoMovimento::Historico);
        QTest::newRow("valor zero") << 0 << "valor"
                                    << "" << int(CampoMovimento::Valor);
        QTest::newRow("grupo em branco") << 1 << "setor"
                                         << " " << int(CampoMovimento::Setor);
        QTest::newRow("categoria em branco") << 2 << "categoria"
                                             << "" << int(CampoMovimento::Categoria);
        // Everything is spoiled at once and the number must be the answer, because the window
        // sends the user to the first box that is missing.
        QTest::newRow("o primeiro na ordem") << 0 << "tudo"
                                             << "" << Numero;
    }
    void faltando() {
        QFETCH(int, tipo);
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(int, esperado);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Contas(*b);
        const Operacao op = OperacaoDe(tipo);
        Movimento m = Mov(0, op, 1000, true, QStringLiteral("20"));
        NomesCategoria nomes = NomesDe(op);
        const bool tudo = campo == "tudo";
        if (tudo || campo == "numero") m.NumCheque = valor;
        if (tudo || campo == "data") m.DataEmissao = QDate();
        if (tudo || campo == "favorecido") m.Favorecido = valor;
        if (tudo || campo == "historico") m.Historico = valor;
        if (tudo || campo == "valor") m.Valor = Moeda();
        if (tudo || campo == "setor") nomes.Setor = valor;
        if (tudo || campo == "categoria") nomes.Categoria = valor;
        const QString antes = Estado(*b);
        // Asked directly first, then through the save, which must make the same check itself and
        // report the same box. A caller that skips CampoFaltando can thus not write an incomplete
        // movement.
        QCOMPARE(int(CampoFaltando(m, nomes)), esperado);
        const ResultadoGravacao r = GravandoMovimento(*b, m, nomes);
        QCOMPARE(int(r.Faltando), esperado);
        QCOMPARE(Estado(*b), antes);
    }

    // What the database refuses fails the whole save: counter, balances, categories and row untouched.
    void recusado_data() {
        // These movements have all their boxes filled and fail later than the save check. The last
        // column is the number of the error raised: 3163 for the texts that are too long and 6 for
        // the amounts that pass their limit.
        QTest::addColumn<qint64>("codigo");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<int>("erro");
        QTest::newRow("histórico de 101") << 0LL << "historico" << 3163;
        QTest::newRow("favorecido de 51") << 0LL << "favorecido" << 3163;
        // Thirteen digits fail where contador saves twelve, which fixes the limit of the number
        // from both sides.
        QTest::newRow("número de 13") << 0LL << "numero" << 3163;
        QTest::newRow("categoria nova de 33") << 0LL << "categoria" << 3163;
        QTest::newRow("valor além do maior") << 0LL << "valor" << 6;
        QTest::newRow("valor negativo além do maior") << 0LL << "negativo" << 6;
        // The movement itself is valid. It is the subtraction of its 45,00 that would take the
        // balance below what the money type holds, so the error arises while the account is being
        // worked out and must still undo the rest.
        QTest::newRow("saldo que passaria do tipo") << 0LL << "saldo" << 6;
    }
    // The register's account deleted by another PC: nothing written, said as such.
    void contaApagada() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Contas(*b);
        // Both a new movement and the alteration of cheque 2 are tried. The second has a stored
        // row that still exists under account 1, and it must not be altered or moved when the
        // target account is gone.
        for (qint64 codigo : {0LL, 2LL}) {
            Movimento m = Lido(*b, Mov(codigo, Operacao::Cheque, 4500, true, QStringLiteral("40")));
            // No account 7 is in the fixture, which is the same to the save as one deleted
            // meanwhile. The answer comes back in the result and not as an error.
            m.CodigoBanco = 7;
            const QString antes = Estado(*b);
            QVERIFY(GravandoMovimento(*b, m, Fornecedores).ContaExcluida);
            QCOMPARE(Estado(*b), antes);
        }
    }
    void recusado() {
        QFETCH(qint64, codigo);
        QFETCH(QString, campo);
        QFETCH(int, erro);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Contas(*b);
        // New group and category names, so a half-done save would leave them behind.
        NomesCategoria nomes{QStringLiteral("Tarifas D'Ávila"), QStringLiteral("Taxa d'água")};
        Movimento m = Mov(codigo, Operacao::Cheque, 4500, true, QStringLiteral("40"));
        if (campo == "historico") m.Historico = QString(101, 'h');
        if (campo == "favorecido") m.Favorecido = QString(51, 'f');
        if (campo == "numero") m.NumCheque = QStringLiteral("1234567890123");
        if (campo == "categoria") nomes.Categoria = QString(33, 'c');
        if (campo == "apagado") b->executa("DELETE FROM BancosControle WHERE Codigo = 2");
        if (campo == "conta") m.CodigoBanco = 7;
        // One cent past the limit on either side, so the bound is tested for both signs and not
        // just for large positive values.
        if (campo == "valor") m.Valor = MaiorValor + Moeda::deCentavos(1);
        if (campo == "negativo") m.Valor = -MaiorValor - Moeda::deCentavos(1);
        // A balance already at the bottom of the money type.
        if (campo == "saldo") b->executa("UPDATE BancosContas SET SaldoAtual = -922337203685477 WHERE CodigoBanco = 1");
        // Taken after the row's own preparation, such as the lowered balance, which is part of
        // what must remain.
        const QString antes = Estado(*b);
        // Here the save must raise an error, unlike a missing box or a deleted account, which it
        // reports in its result. After it, the state must be the same and the transaction closed,
        // so a caller that catches the error can go on using the database.
        QCOMPARE(comum::teste::NumeroDoErro([&] { GravandoMovimento(*b, m, nomes); }), erro);
        QCOMPARE(Estado(*b), antes);
        QCOMPARE(b->nivelTransacao(), 0);
    }

    // The defaults are worked out from the kind, the day and the account's description alone, so
    // this test opens no database.
    void padroes_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("favorecido");
        QTest::addColumn<QString>("setor");
        QTest::addColumn<QString>("categoria");
        QTest::addColumn<QString>("historico");
        QTest::newRow("cheque") << 0 << ""
                                << "Despesas Fornecedores"
                                << "Fornecedores Insumos"
                                << "Pagto";
        // The debit is the one kind whose payee comes from the account; deposit and credit share a
        // fixed payee, group and category and differ in their history text.
        QTest::newRow("débito") << 1 << "BB Conta Movimento"
                                << "Despesas Financeiras"
                                << "Taxas e Serviços"
                                << "Valor debitado em conta";
        QTest::newRow("depósito") << 2 << "Conta Corrente"
                                  << "Receitas Clientes"
                                  << "Clientes"
                                  << "Depósito Bancário";
        QTest::newRow("crédito") << 3 << "Conta Corrente"
                                 << "Receitas Clientes"
                                 << "Clientes"
                                 << "Valor Creditado";
    }
    void padroes() {
        QFETCH(int, tipo);
        QFETCH(QString, favorecido);
        QFETCH(QString, setor);
        QFETCH(QString, categoria);
        QFETCH(QString, historico);
        // The cheque stands apart from the other three kinds: it starts open, without a payment
        // date, and keeps its number, while the others start reconciled, paid on the day and with
        // the number cleared.
        const bool cheque = tipo == 0;
        const PadraoOperacao p = PadraoDaOperacao(OperacaoDe(tipo), Hoje, QStringLiteral("BB Conta Movimento"));
        QCOMPARE(p.Favorecido, favorecido);
        QCOMPARE(p.Setor, setor);
        QCOMPARE(p.Categoria, categoria);
        QCOMPARE(p.Historico, historico);
        QCOMPARE(p.DataEmissao, Hoje);
        QCOMPARE(p.DataPagamento, cheque ? QDate() : Hoje);
        QCOMPARE(p.LimpaNumero, !cheque);
        QCOMPARE(p.Conciliado, !cheque);
        QCOMPARE(p.MarcasLivres, cheque);
        QVERIFY(!p.Nominal && !p.Cruzado);
        // A debit's payee is the account's description, cut to the payee column.
        QCOMPARE(PadraoDaOperacao(Operacao::Debito, Hoje, QString(100, 'd')).Favorecido.size(), TamanhoFavorecido);
    }

    // Categories: found or added once, within the movement's family, names taken as plain text.
    void categorias() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Contas(*b);
        // "Diversos" exists only among the receipt groups, with a category of its own.
        b->executa("INSERT INTO NivelCategoria1 (CodigoCategoria0, Nome) VALUES (1, 'Diversos')");
        // Must be read straight after the insert of the group, before the next insert changes
        // which code is the last.
        const qint64 receita = b->ultimoCodigo();
        b->executa("INSERT INTO NivelCategoria2 (CodigoCategoria1, Nome) VALUES (?, 'Rendas d''Ávila')", {receita});
        // Counted after the receipt group and its category are in, so the totals checked later
        // show just what the saves added.
        const int grupos = b->valor("SELECT COUNT(*) FROM NivelCategoria1").toInt();
        const int contas = b->valor("SELECT COUNT(*) FROM NivelCategoria2").toInt();

        // A debit naming it: the expense family has no such group, so the save adds one there.
        const NomesCategoria nomes{QStringLiteral("Diversos"), QStringLiteral("Rendas d'Ávila")};
        // The same name gives a different answer in each family: it would be new among the
        // expenses and is already there among the receipts. Asking this adds nothing; the group is
        // created by the save.
        QVERIFY(PrecisaInserirSetor(*b, Familia::Despesas, nomes.Setor));
        QVERIFY(!PrecisaInserirSetor(*b, Familia::Receitas, nomes.Setor));
        QCOMPARE(CategoriasDoSetor(*b, Familia::Despesas, nomes.Setor), QStringList());
        QCOMPARE(CategoriasDoSetor(*b, Familia::Receitas, QStringLiteral("diversos")), QStringList{"Rendas d'Ávila"});
        const ResultadoGravacao r1 = GravandoMovimento(*b, Mov(0, Operacao::Debito, 990, true, ""), nomes);
        QVERIFY(r1.Categoria.SetorCriado);
        QVERIFY(r1.Categoria.CategoriaCriada);
        // Goes from the category the movement was given up to its group, to see which family that
        // group was put in.
        QSqlQuery q = b->consulta("SELECT S.CodigoCategoria0, S.Codigo FROM NivelCategoria2 G JOIN NivelCategoria1 S "
                                  "ON S.Codigo = G.CodigoCategoria1 WHERE G.Codigo = ?",
                                  {r1.Categoria.CodigoConta});
        QVERIFY(q.next());
        // Family 2 is the expenses; the receipt group above was inserted under 1. The check after
        // it makes sure the save made a group of its own and didn't hang the category on the
        // receipt one.
        QCOMPARE(q.value(0).toInt(), 2);
        QVERIFY(q.value(1).toLongLong() != receita);
        q.finish();
        QVERIFY(!PrecisaInserirSetor(*b, Familia::Despesas, nomes.Setor));
        QVERIFY(SetoresDaFamilia(*b, Familia::Despesas).contains("Diversos"));
        QCOMPARE(SetoresDaFamilia(*b, Familia::Receitas).count("Diversos"), 1);

        // The same names again, in other letter case: found, nothing added, same code.
        const ResultadoGravacao r2 = GravandoMovimento(*b, Mov(0, Operacao::Cheque, 100, false, "14"),
                                                       {QStringLiteral("DIVERSOS"), QStringLiteral("rendas D'ávila")});
        // The match ignores case for accented letters too: "ávila" must find "Ávila". A comparison
        // that folds just A to Z would add a second category that differs by one letter's case.
        QVERIFY(!r2.Categoria.SetorCriado);
        QVERIFY(!r2.Categoria.CategoriaCriada);
        QCOMPARE(r2.Categoria.CodigoConta, r1.Categoria.CodigoConta);
        // One more group and one more category than before the two saves, so the first added them
        // and the second reused them.
        QCOMPARE(b->valor("SELECT COUNT(*) FROM NivelCategoria1").toInt(), grupos + 1);
        QCOMPARE(b->valor("SELECT COUNT(*) FROM NivelCategoria2").toInt(), contas + 1);

        // An existing group of the family with a category name of another group: added under it.
        const ResultadoGravacao r3 =
            GravandoMovimento(*b, Mov(0, Operacao::Cheque, 100, false, "15"),
                              {QStringLiteral("Despesas Fornecedores"), QStringLiteral("Rendas d'Ávila")});
        QVERIFY(!r3.Categoria.SetorCriado);
        QVERIFY(r3.Categoria.CategoriaCriada);
        // A category is known by its group and its name together, so the same name under two
        // groups has two codes.
        QVERIFY(r3.Categoria.CodigoConta != r1.Categoria.CodigoConta);
        QVERIFY(CategoriasDoSetor(*b, Familia::Despesas, "Despesas Fornecedores").contains("Rendas d'Ávila"));

        // Names of a stored code; a category deleted meanwhile shows both boxes empty.
        const NomesCategoria achados = NiveisEncontrando(*b, r1.Categoria.CodigoConta);
        // The names come back as first saved, not in the capitals of the second save, which found
        // the row without rewriting it.
        QCOMPARE(achados.Setor, QString("Diversos"));
        QCOMPARE(achados.Categoria, QString("Rendas d'Ávila"));
        b->executa("DELETE FROM NivelCategoria2 WHERE Codigo = ?", {r1.Categoria.CodigoConta});
        const NomesCategoria vazios = NiveisEncontrando(*b, r1.Categoria.CodigoConta);
        // The group "Diversos" still exists, but without the category there is no way from the
        // code to it, so both names are empty and not just the second.
        QVERIFY(vazios.Setor.isEmpty() && vazios.Categoria.isEmpty());
    }

    // "##,###.00": thousands grouped, two decimals, no digit before the comma under one.
    void legendas_data() {
        // One starting balance and one amount serve both columns, so each row expects the same
        // figure behind the two captions. With soma the amount is added, without it subtracted.
        QTest::addColumn<QVariant>("guardado");
        QTest::addColumn<qint64>("centavos");
        QTest::addColumn<bool>("soma");
        QTest::addColumn<QString>("atual");
        QTest::addColumn<QString>("banco");
        QTest::newRow("tira 250,50 de 1000") << QVariant(1000.0) << 25050LL << false << "Saldo Atual 749,50"
                                             << "Saldo Conciliado 749,50";
        // A NULL balance counts as zero and becomes a real value; in SQL, NULL plus 100 would have
        // stayed NULL.
        QTest::newRow("saldo vazio mais 100") << QVariant() << 10000LL << true << "Saldo Atual 100,00"
                                              << "Saldo Conciliado 100,00";
        // 0,50 less 0,50. The pattern asks for no digit before the comma, so zero is shown as
        // ",00" and not "0,00".
        QTest::newRow("zero") << QVariant(0.5) << 50LL << false << "Saldo Atual ,00"
                              << "Saldo Conciliado ,00";
        QTest::newRow("menos de um") << QVariant() << 50LL << true << "Saldo Atual ,50"
                                     << "Saldo Conciliado ,50";
        // -1.000,00 less 1.234,50 is -2.234,50: the minus sign goes before the grouped digits.
        QTest::newRow("milhares negativos") << QVariant(-1000.0) << 123450LL << false << "Saldo Atual -2.234,50"
                                            << "Saldo Conciliado -2.234,50";
        QTest::newRow("décimos sem resto") << QVariant(0.1) << 20LL << true << "Saldo Atual ,30"
                                           << "Saldo Conciliado ,30";
        QTest::newRow("só mostra") << QVariant(1234567.891) << 0LL << true << "Saldo Atual 1.234.567,89"
                                   << "Saldo Conciliado 1.234.567,89";
    }
    void legendas() {
        QFETCH(QVariant, guardado);
        QFETCH(qint64, centavos);
        QFETCH(bool, soma);
        QFETCH(QString, atual);
        QFETCH(QString, banco);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Contas(*b);
        b->executa("UPDATE BancosContas SET SaldoAtual = ?, SaldoBanco = ? WHERE CodigoBanco = 2",
                   {guardado, guardado});
        const Moeda v = Moeda::deCentavos(centavos);
        // Each call stores the new balance and returns its caption. LegendasDaConta then reads the
        // stored account without moving it and must give the same texts.
        QCOMPARE(AtualizaSaldoAtual(*b, 2, v, soma), atual);
        QCOMPARE(AtualizaSaldoBanco(*b, 2, v, soma), banco);
        const LegendasSaldo l = LegendasDaConta(*b, 2);
        QCOMPARE(l.Atual, atual);
        QCOMPARE(l.Banco, banco);
        const SaldosConta s = LeSaldos(*b, 2);
        QCOMPARE(s.SaldoAtual, s.SaldoBanco);
        // Stored exactly: 0,1 + 0,2 is 0,3, not 0,30000000000000004.
        QCOMPARE(b->valor("SELECT SaldoAtual FROM BancosContas WHERE CodigoBanco = 2").toDouble(),
                 s.SaldoAtual.paraDouble());
        // No account 9 exists. An update that matches no row is not an error in SQL, so the
        // function has to notice it and raise 3167 itself, or the amount would be lost in silence.
        QCOMPARE(comum::teste::NumeroDoErro([&] { AtualizaSaldoAtual(*b, 9, v, true); }), 3167);
    }

    // Dying anywhere in a save or a deletion leaves account, counter, categories and movement
    // either as before or as after.
    void queda_data() {
        // The case number chooses the command inside the action below. The first writes to all
        // four tables: new names, a new row, both balances, and the counter, which 40 raises from
        // 12.
        QTest::addColumn<int>("caso");
        QTest::newRow("cheque novo com categorias novas") << 0;
        QTest::newRow("depósito vira débito") << 1;
        QTest::newRow("exclusão") << 2;
    }
    void queda() {
        QFETCH(int, caso);
        const auto r = comum::teste::VerificaQueda(
            Contas,
            [caso](comum::BancoDados& b) {
                // Cheque 1 is reconciled, so its deletion changes both balances besides removing
                // the row, and a stop between those writes would leave them at odds.
                if (caso == 2) {
                    ExcluindoMovimento(b, 1, 1);
                    return;
                }
                const NomesCategoria nomes{QStringLiteral("Tarifas D'Ávila"), QStringLiteral("Taxa d'água")};
                // Lido is called inside the action so that the fingerprint comes from the database
                // the harness hands over; one read elsewhere might not match, and the save would
                // refuse and write nothing.
                if (caso == 0)
                    GravandoMovimento(b, Mov(0, Operacao::Cheque, 4500, true, "40"), nomes);
                else
                    GravandoMovimento(b, Lido(b, Mov(3, Operacao::Debito, 3000, true, "")), nomes);
            },
            {"BancosContas", "BancosControle", "NivelCategoria1", "NivelCategoria2"});
        // On failure, prints the harness's own text, which says more than a plain false.
        QVERIFY2(r.ok, qPrintable(r.texto));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The .moc file has to be
// included after it because the Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TstMovimentoBanco)
#include "tst_movimento_banco.moc"
