// The names the person pickers offer, per kind: in the collation's order, the other kinds left out,
// and a person without a name of the kind asked refused as damaged data.
#include "core/BancoDados.h"
#include "core/Partes.h"
#include "testing/Fixture.h"
#include <QtTest>

using comum::BancoDados;

// Each data row runs against its own data folder filled with the same eight people, and checks
// both the error number and the list that pagar::NomesDasPartes gives for one kind.
class TstPagarPartes : public QObject {
    Q_OBJECT
private slots:
    void nomesPorTipo_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QStringList>("nomes");
        QTest::addColumn<int>("erro");
        QTest::newRow("customers, accents and case as the programs sort")
            << 0 << QStringList{"", "ábaco", "Bruno", "carla", "Élia"} << 0;
        QTest::newRow("suppliers") << 1 << QStringList{"Fornecedor A"} << 0;
        QTest::newRow("a kind with nobody") << 2 << QStringList{} << 0;
        QTest::newRow("a person without a name") << 3 << QStringList{} << 94;
    }
    void nomesPorTipo() {
        QFETCH(int, tipo);
        QFETCH(QStringList, nomes);
        QFETCH(int, erro);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        // Inserted out of order on purpose: plain byte order would give "", Bruno, carla, Élia,
        // ábaco, not the expected list.
        for (const QVariant& nome :
             {QVariant("carla"), QVariant("Élia"), QVariant(""), QVariant("Bruno"), QVariant("ábaco")})
            b->executa("INSERT INTO Clientes (Tipo, Nome) VALUES (0, ?)", {nome});
        b->executa("INSERT INTO Clientes (Tipo, Nome) VALUES (1, 'Fornecedor A')");
        b->executa("INSERT INTO Clientes (Tipo, Nome) VALUES (3, 'Terceiro')");
        // NULL is not the empty name, which kind 0 lists first; this one row fails all of kind 3,
        // "Terceiro" included.
        b->executa("INSERT INTO Clientes (Tipo, Nome) VALUES (3, NULL)");
        QStringList lidos;
        // When the call throws, the assignment never runs, so lidos stays empty as the 94 row
        // expects.
        QCOMPARE(comum::teste::NumeroDoErro([&] { lidos = pagar::NomesDasPartes(*b, tipo); }), erro);
        QCOMPARE(lidos, nomes);
    }
};

QTEST_GUILESS_MAIN(TstPagarPartes)
#include "tst_pagar_partes.moc"
