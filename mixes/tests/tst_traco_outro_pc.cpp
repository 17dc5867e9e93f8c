// The mix window after another PC deleted the mix it shows: activated again and again, it shows no
// error box and logs nothing.
#include "testing/JanelaTeste.h"
#include "tst_traco_janela.h"
#include <QtTest>

class TstTracoOutroPC : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reativacao_data() {
        QTest::addColumn<QString>("outroPC");
        QTest::newRow("the mix shown") << "DELETE FROM Deviro WHERE NomeTraco = 'Alfa'";
        QTest::newRow("every mix") << "DELETE FROM Deviro";
    }
    void reativacao() {
        QFETCH(QString, outroPC);
        teste::JanelaTraco j([](comum::BancoDados& b) {
            teste::Mistura(b, "Alfa", 0, true, 1);
            teste::Mistura(b, "Beta", 0, true, 2);
        });
        const QString falha = comum::teste::ReativaApos(*j.janela, j.dados, j.falsos, outroPC);
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

QTEST_MAIN(TstTracoOutroPC)
#include "tst_traco_outro_pc.moc"
