// The unit factors the whole suite prices with: litres in one unit of sale by the unit's name and
// the material's apparent mass, the same from a unit code, and the per-kg price of a piece.
#include "core/FatoresUnidade.h"
#include "testing/Fixture.h"
#include <QTest>

using namespace tracos;

// Checks the conversion factors on their own, first from a unit name and then from a unit code
// looked up in the database, and last the price of one kilogram. The functions return an optional
// value, and the tables write -1 for "no result", which no real factor or price can be.
class TstFatores : public QObject {
    Q_OBJECT
private slots:
    void porNome_data() {
        QTest::addColumn<QString>("nome");
        // A QVariant column lets a row pass a number, a null and an empty string, which the
        // function has to tell apart from a usable mass.
        QTest::addColumn<QVariant>("aparente");
        QTest::addColumn<double>("fator"); // -1: no factor
        QTest::newRow("litro") << "litro" << QVariant(1.5) << 1.0;
        QTest::newRow("l") << "l" << QVariant(1.5) << 1.0;
        // At 1.5 kg to the litre, 1 kg fills 1 / 1.5 = 0.667 litre, and a ton a thousand times
        // that.
        QTest::newRow("kg") << "kg" << QVariant(1.5) << 1 / 1.5;
        QTest::newRow("m3") << "m3" << QVariant(1.5) << 1000.0;
        QTest::newRow("ton") << "ton" << QVariant(1.5) << 1000 / 1.5;
        // Litre and cubic metre are volumes already, so they give a factor with the mass missing
        // or zero.
        QTest::newRow("litro sem massa") << "litro" << QVariant() << 1.0;
        QTest::newRow("m3 com massa zero") << "m3" << QVariant(0.0) << 1000.0;
        // Mass units divide by the apparent mass, so zero, null and empty all give no factor.
        QTest::newRow("kg massa zero") << "kg" << QVariant(0.0) << -1.0;
        QTest::newRow("ton massa nula") << "ton" << QVariant() << -1.0;
        QTest::newRow("kg massa vazia") << "kg" << QVariant(QString()) << -1.0;
        // The name is matched exactly: another case or a trailing blank makes it unknown.
        QTest::newRow("Kg maiuscula") << "Kg" << QVariant(1.5) << -1.0;
        QTest::newRow("M3 maiuscula") << "M3" << QVariant(1.5) << -1.0;
        QTest::newRow("Litro maiuscula") << "Litro" << QVariant(1.5) << -1.0;
        QTest::newRow("com brancos") << "m3 " << QVariant(1.5) << -1.0;
        QTest::newRow("unid") << "unid" << QVariant(1.5) << -1.0;
        QTest::newRow("saco") << "saco" << QVariant(1.5) << -1.0;
        QTest::newRow("vazio") << "" << QVariant(1.5) << -1.0;
    }
    void porNome() {
        QFETCH(QString, nome);
        QFETCH(QVariant, aparente);
        QFETCH(double, fator);
        const auto f = LitrosPorUnidade(nome, aparente);
        if (fator < 0) {
            QVERIFY(!f);
        } else {
            // The factor is read only after this check, since an empty optional must not be
            // dereferenced.
            QVERIFY(f);
            QCOMPARE(*f, fator);
        }
    }

    void porCodigo() {
        comum::teste::PastaDadosTeste dados;
        auto banco = dados.abre();
        // Codes are looked up by name, so the test does not depend on how the Unidades table
        // numbers its rows.
        auto codigo = [&](const char* nome) {
            return banco->valor("SELECT CodigoUnidade FROM Unidades WHERE NomeUnidade = ?", {QString(nome)});
        };
        QCOMPARE(LitrosPorUnidade(*banco, codigo("m3"), 1.2).value_or(-1), 1000.0);
        // 1000 kg at 1.25 kg to the litre is 800 litres.
        QCOMPARE(LitrosPorUnidade(*banco, codigo("ton"), 1.25).value_or(-1), 800.0);
        QVERIFY(!LitrosPorUnidade(*banco, codigo("saco"), 1.2));
        // One above the highest code is sure to have no row.
        const qint64 semLinha = banco->valor("SELECT MAX(CodigoUnidade) + 1 FROM Unidades").toLongLong();
        QVERIFY(!LitrosPorUnidade(*banco, semLinha, 1.2));
        QVERIFY(!LitrosPorUnidade(*banco, QVariant(), 1.2));
    }

    void precoPorKg_data() {
        QTest::addColumn<QVariant>("peso");
        QTest::addColumn<double>("esperado"); // -1: none
        // The price is fixed at 25 in the test, so a 50 kg sack gives 0.5 per kg.
        QTest::newRow("saco de 50") << QVariant(50.0) << 0.5;
        QTest::newRow("peso zero") << QVariant(0.0) << -1.0;
        QTest::newRow("peso nulo") << QVariant() << -1.0;
    }
    void precoPorKg() {
        QFETCH(QVariant, peso);
        QFETCH(double, esperado);
        const auto p = PrecoPorKg(25.0, peso);
        QCOMPARE(p.value_or(-1), esperado);
    }
};

QTEST_GUILESS_MAIN(TstFatores)
#include "tst_fatores.moc"
