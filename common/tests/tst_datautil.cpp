// The due-date rule: weekdays kept, a Saturday and a Sunday moved to the Monday after, across the
// ends of months, of February and of the year; no date gives no text.
#include "core/DataUtil.h"

#include <QtTest>

using namespace comum;

namespace {
QDate D(const char* texto) {
    return QDate::fromString(QString::fromLatin1(texto), QStringLiteral("dd-MM-yyyy"));
}
} // namespace

class TstDataUtil : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dataUtil_data();
    void dataUtil();
    void semData();
};

void TstDataUtil::dataUtil_data() {
    QTest::addColumn<QDate>("data");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("segunda fica") << D("31-08-2009") << "31-08-2009";
    QTest::newRow("sexta fica") << D("04-09-2009") << "04-09-2009";
    QTest::newRow("sábado vai a segunda") << D("05-09-2009") << "07-09-2009";
    QTest::newRow("domingo vai a segunda") << D("29-11-2009") << "30-11-2009";
    QTest::newRow("sábado no fim do mês") << D("31-10-2009") << "02-11-2009";
    QTest::newRow("sábado 28 de fevereiro bissexto") << D("28-02-2004") << "01-03-2004";
    QTest::newRow("domingo 29 de fevereiro") << D("29-02-2004") << "01-03-2004";
    QTest::newRow("sábado 31 de dezembro") << D("31-12-2011") << "02-01-2012";
    QTest::newRow("domingo 31 de dezembro") << D("31-12-2017") << "01-01-2018";
    QTest::newRow("sábado no último ano") << D("25-12-9999") << "27-12-9999";
}

void TstDataUtil::dataUtil() {
    QFETCH(QDate, data);
    QFETCH(QString, esperado);
    QCOMPARE(DataUtil(data), esperado);
    QCOMPARE(DiaUtil(data), D(esperado.toLatin1().constData()));
}

void TstDataUtil::semData() {
    QCOMPARE(DataUtil(QDate()), QString());
    QVERIFY(!DiaUtil(QDate()).isValid());
    // A year the payment lines cannot hold writes nothing rather than a five-digit year.
    QCOMPARE(DataUtil(QDate(10000, 1, 3)), QString());
}

QTEST_GUILESS_MAIN(TstDataUtil)
#include "tst_datautil.moc"
