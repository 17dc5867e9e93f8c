// Bank accounts registered from a payment line: which field is missing, the number and name
// look-ups, the row written with its default cheque layout, the new bank, and the refusals of an
// account or a description already registered, which write nothing.
#include "core/BancoDados.h"
#include "core/ContaBancaria.h"
#include "testing/Fixture.h"
#include <QSqlRecord>
#include <QtTest>

using namespace comum;
using comum::teste::PastaDadosTeste;

Q_DECLARE_METATYPE(comum::ContaBancaria)

namespace {

// A fixed day handed to the save, so the dates it writes do not depend on the clock.
const QDate Hoje(2009, 8, 31);

// Two known banks and one account at the first.
void Bancos(BancoDados& b) {
    // Three banks and, below, one account are the starting counts that the later row checks build
    // on.
    b.executa("INSERT INTO BancosExistentes (NumeroBanco, NomeBanco) VALUES (1, 'Banco do Brasil'), (341, 'Itaú'), "
              "(237, 'Bradesco')");
    // Yes/no columns hold -1 for yes and 0 for no.
    b.executa("INSERT INTO BancosContas (NomeBanco, NumeroBanco, Descricao, Agencia, Conta, Aberta) "
              "VALUES ('Banco do Brasil', 1, 'BB Movimento', '0123-4', '5678-9', -1)");
}

// The defaults describe an account not held by the company itself, for which agency and number may
// stay empty.
ContaBancaria Conta(const QString& numero, const QString& nome, const QString& descricao, bool aberta = false,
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

int Linhas(BancoDados& b, const char* tabela) {
    // A table name cannot be a bound parameter, so it is joined into the SQL; callers pass
    // literals only.
    return b.valor(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(tabela)).toInt();
}

} // namespace

class TstContaBancaria : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void faltando_data() {
        QTest::addColumn<ContaBancaria>("conta");
        // The code is the position of the first field that is missing or invalid: 0 number, 1
        // name, 2 description, 3 agency, 4 account. -1 means the account can be saved.
        QTest::addColumn<int>("codigo");
        QTest::newRow("completa sem conta na indústria") << Conta("341", "Itaú", "Itaú") << -1;
        // Blanks around the number and leading zeros are accepted, so " 001 " is bank 1.
        QTest::newRow("completa com agência e conta") << Conta(" 001 ", "BB", "BB", true, "1", "2") << -1;
        // The largest signed 32-bit value. The row with 2147483648, one more, must be refused.
        QTest::newRow("maior número que cabe") << Conta("2147483647", "X", "X") << -1;
        QTest::newRow("número vazio") << Conta("  ", "Itaú", "Itaú") << 0;
        QTest::newRow("número com letra") << Conta("34a", "Itaú", "Itaú") << 0;
        QTest::newRow("número com vírgula") << Conta("1,0", "Itaú", "Itaú") << 0;
        QTest::newRow("número negativo") << Conta("-1", "Itaú", "Itaú") << 0;
        QTest::newRow("número que não cabe") << Conta("2147483648", "Itaú", "Itaú") << 0;
        // Too long even for a 64-bit integer; it has to count as invalid instead of wrapping round
        // to some other bank.
        QTest::newRow("número de 42 dígitos") << Conta(QString(42, '9'), "Itaú", "Itaú") << 0;
        QTest::newRow("nome em branco") << Conta("341", "   ", "Itaú") << 1;
        QTest::newRow("descrição em branco") << Conta("341", "Itaú", " ") << 2;
        // Agency and account are required only when `aberta` is set, which the last row confirms
        // from the other side.
        QTest::newRow("agência em branco") << Conta("341", "Itaú", "Itaú", true, " ", "1") << 3;
        QTest::newRow("conta em branco") << Conta("341", "Itaú", "Itaú", true, "1", "") << 4;
        QTest::newRow("sem conta na indústria, agência não pedida") << Conta("341", "Itaú", "Itaú", false) << -1;
    }
    void faltando() {
        QFETCH(ContaBancaria, conta);
        QFETCH(int, codigo);
        QCOMPARE(PodeGravarBanco(conta), codigo);
        // Complete accounts stop here, as their saving is tested in gravando. Incomplete ones go
        // on to show that the save makes the same check itself and does not rely on its caller.
        if (codigo >= 0) {
            // Nothing is written for an incomplete account.
            PastaDadosTeste dados;
            auto b = dados.abre();
            QCOMPARE(GravandoContaBancaria(*b, conta, Hoje).situacao, SituacaoConta::Incompleta);
            QCOMPARE(Linhas(*b, "BancosContas"), 0);
        }
    }

    void procurando() {
        // Number 341 appears twice on purpose: look-ups return an index, and the first match wins.
        const QList<BancoConhecido> bancos{{1, "Banco do Brasil"}, {341, "Itaú"}, {341, "Itaú Unibanco"}};
        QCOMPARE(ProcuraNumeroBanco(bancos, "341"), 1);
        // Numbers are compared by value, so "001" finds bank 1.
        QCOMPARE(ProcuraNumeroBanco(bancos, "001"), 0);
        QCOMPARE(ProcuraNumeroBanco(bancos, "999"), -1);
        QCOMPARE(ProcuraNumeroBanco(bancos, ""), -1);
        // Exceeds 64 bits, and is answered with -1 like any unknown number.
        QCOMPARE(ProcuraNumeroBanco(bancos, "99999999999999999999"), -1);
        // Letter case is ignored for accented letters as well, but the whole name must match, so
        // "Ita" finds nothing.
        QCOMPARE(ProcuraNomeBanco(bancos, "ITAÚ"), 1);
        QCOMPARE(ProcuraNomeBanco(bancos, "Ita"), -1);
    }

    void lendoBancos() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        Bancos(*b);
        const QList<BancoConhecido> bancos = LeBancosExistentes(*b);
        QCOMPARE(bancos.size(), 3);
        QCOMPARE(bancos[0].nome, QString("Banco do Brasil"));
        // Bradesco was inserted last and is read second, so the list does not follow the order of
        // insertion.
        QCOMPARE(bancos[1].nome, QString("Bradesco"));
        QCOMPARE(bancos[1].numero, 237);
    }

    void gravando_data() {
        QTest::addColumn<ContaBancaria>("conta");
        QTest::addColumn<bool>("bancoNovo");
        // The name differs from the stored one only in case, so no second Itaú may be registered.
        QTest::newRow("banco conhecido com outra caixa, sem conta")
            << Conta("341", "ITAÚ", "  Itaú Cobrança  ") << false;
        // The description holds both kinds of quotation mark, which must reach the table
        // unchanged.
        QTest::newRow("banco novo com conta da indústria")
            << Conta("077", " Banco Inter ", "Inter \"D'Oeste\"", true, " 0001 ", " 12345-6 ") << true;
        // Bank and agency equal those of the account Bancos inserted. Only the account number
        // differs, and that is enough to make it a new account.
        QTest::newRow("mesmo banco, outra agência")
            << Conta("1", "Banco do Brasil", "BB Poupança", true, "0123-4", "9999-0") << false;
    }
    void gravando() {
        QFETCH(ContaBancaria, conta);
        QFETCH(bool, bancoNovo);
        PastaDadosTeste dados;
        auto b = dados.abre();
        Bancos(*b);
        const ResultadoConta r = GravandoContaBancaria(*b, conta, Hoje);
        QCOMPARE(r.situacao, SituacaoConta::Gravada);
        QCOMPARE(r.descricao, conta.descricao.trimmed());
        QCOMPARE(r.bancoNovo, bancoNovo);
        QCOMPARE(Linhas(*b, "BancosContas"), 2);
        QCOMPARE(Linhas(*b, "BancosExistentes"), bancoNovo ? 4 : 3);

        // Reading back by the returned code also proves that r.codigo identifies the new row.
        QSqlQuery q = b->consulta("SELECT * FROM BancosContas WHERE CodigoBanco = ?", {r.codigo});
        QVERIFY(q.next());
        const auto v = [&](const char* coluna) { return q.record().value(QString::fromLatin1(coluna)); };
        QCOMPARE(v("NomeBanco").toString(), conta.nomeBanco.trimmed());
        QCOMPARE(v("NumeroBanco").toLongLong(), conta.numeroBanco.toLongLong());
        QCOMPARE(v("Descricao").toString(), conta.descricao.trimmed());
        QCOMPARE(v("Aberta").toInt(), conta.aberta ? -1 : 0);
        // An empty agency is stored as empty text, not as null. The text comparison below could
        // not tell them apart, because a null converts to an empty string.
        QVERIFY(!v("Agencia").isNull());
        QCOMPARE(v("Agencia").toString(), conta.agencia.trimmed());
        QCOMPARE(v("Conta").toString(), conta.conta.trimmed());
        QCOMPARE(v("NumUltimoCheque").toString(), QString("0"));
        QCOMPARE(v("DataExtrato").toString(), QString("2009-08-31"));
        QCOMPARE(v("DataConciliacao").toString(), QString("2009-08-31"));
        for (const char* zero : {"SaldoBanco", "SaldoAtual", "SaldoAnterior", "ValorCredito", "ValorDebito"}) {
            // A null would also convert to 0.0, so it is ruled out before the value is compared.
            QVERIFY2(!v(zero).isNull(), zero);
            QCOMPARE(v(zero).toDouble(), 0.0);
        }
        // The default cheque layout, field by field.
        const int topo[9] = {9, 17, 23, 29, 36, 36, 36, 36, 70};
        const int esquerda[9] = {131, 30, 6, 11, 91, 119, 129, 161, 130};
        const int largura[9] = {40, 140, 164, 142, 26, 6, 30, 10, 20};
        for (int i = 0; i <= 8; ++i) {
            QCOMPARE(q.record().value(QStringLiteral("T%1").arg(i)).toInt(), topo[i]);
            QCOMPARE(q.record().value(QStringLiteral("E%1").arg(i)).toInt(), esquerda[i]);
            QCOMPARE(q.record().value(QStringLiteral("L%1").arg(i)).toInt(), largura[i]);
        }
        // The new bank is found under its trimmed name, and "077" has been stored as the number
        // 77.
        if (bancoNovo)
            QCOMPARE(b->valor("SELECT NumeroBanco FROM BancosExistentes WHERE NomeBanco = ?", {"Banco Inter"}).toInt(),
                     77);
    }

    void recusando_data() {
        QTest::addColumn<ContaBancaria>("primeira");
        QTest::addColumn<ContaBancaria>("segunda");
        QTest::addColumn<SituacaoConta>("situacao");
        // The descriptions differ, so the refusal can come only from bank, agency and account,
        // compared without regard to blanks at the ends.
        QTest::newRow("mesmo banco, agência e conta (caixa e brancos diferentes)")
            << Conta("1", "Banco do Brasil", "BB A", true, "0123-4", "777")
            << Conta("1", " banco do brasil", "BB B", true, "0123-4 ", " 777") << SituacaoConta::ContaRepetida;
        // Two empty agencies and accounts count as equal, so a bank can have just one account
        // without them.
        QTest::newRow("mesmo banco sem agência nem conta")
            << Conta("341", "Itaú", "Itaú 1") << Conta("341", "Itaú", "Itaú 2") << SituacaoConta::ContaRepetida;
        // The banks differ, leaving the description as the only clash; case and surrounding blanks
        // do not make it a different one.
        QTest::newRow("descrição já usada por outra conta")
            << Conta("341", "Itaú", "Conta Principal") << Conta("237", "Bradesco", " conta principal ")
            << SituacaoConta::DescricaoRepetida;
        // Bank 999 is not registered yet, which gives the final count of banks below something to
        // catch.
        QTest::newRow("descrição com aspas já usada")
            << Conta("341", "Itaú", "Itaú 5\" D'Ávila") << Conta("999", "Banco Novo", "Itaú 5\" D'Ávila")
            << SituacaoConta::DescricaoRepetida;
    }
    void recusando() {
        QFETCH(ContaBancaria, primeira);
        QFETCH(ContaBancaria, segunda);
        QFETCH(SituacaoConta, situacao);
        PastaDadosTeste dados;
        auto b = dados.abre();
        Bancos(*b);
        // The first account must be accepted. With the one from Bancos that makes two, the count
        // that has to remain after the refusal.
        QCOMPARE(GravandoContaBancaria(*b, primeira, Hoje).situacao, SituacaoConta::Gravada);
        QCOMPARE(GravandoContaBancaria(*b, segunda, Hoje).situacao, situacao);
        QCOMPARE(Linhas(*b, "BancosContas"), 2);
        // A refused account at a new bank does not register the bank either.
        QCOMPARE(Linhas(*b, "BancosExistentes"), 3);
    }

    // A description from old data kept with blanks around it still counts as used.
    void descricaoAntigaComBrancos() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        // Inserted directly, because the save itself trims descriptions and could not produce such
        // a row.
        b->executa("INSERT INTO BancosContas (NomeBanco, Descricao) VALUES ('Caixa', ' Caixa Obra ')");
        QCOMPARE(GravandoContaBancaria(*b, Conta("104", "Caixa Econômica", "Caixa Obra"), Hoje).situacao,
                 SituacaoConta::DescricaoRepetida);
    }

    // A text longer than its column is refused by the database: neither table keeps anything.
    void textoLongoDemais() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        Bancos(*b);
        // The account number has 21 characters, more than its column takes, and bank 555 is new,
        // so the failed save involves both tables.
        const ContaBancaria longa = Conta("555", "Banco Novo", "Conta", true, "1", QString(21, '9'));
        // The error reaches the caller as an exception carrying the number 3163 rather than as a
        // SituacaoConta.
        QCOMPARE(comum::teste::NumeroDoErro([&] { GravandoContaBancaria(*b, longa, Hoje); }), 3163);
        QCOMPARE(Linhas(*b, "BancosContas"), 1);
        QCOMPARE(Linhas(*b, "BancosExistentes"), 3);
        // The failure must also close the transaction; one left open would take in whatever is
        // written next on this connection.
        QCOMPARE(b->nivelTransacao(), 0);
    }
};

QTEST_GUILESS_MAIN(TstContaBancaria)
#include "tst_conta_bancaria.moc"
