// The production window after another PC deleted the report it shows: activated again and again, it
// shows no error box and logs nothing.
#include "tst_form_vedididu.h"
#include <QtTest>

class TstVedididuOutroPC : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reativacao_data() {
        QTest::addColumn<QString>("outroPC");
        QTest::newRow("the report shown") << "DELETE FROM VendaOrdemProd WHERE NumRelatorio = 1";
        QTest::newRow("every report") << "DELETE FROM VendaOrdemProd";
    }
    void reativacao() {
        QFETCH(QString, outroPC);
        teste::JanelaProducao j;
        const QString falha = j.reativaApos(outroPC);
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

QTEST_MAIN(TstVedididuOutroPC)
#include "tst_vedididu_outro_pc.moc"
