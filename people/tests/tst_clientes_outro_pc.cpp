// The people window after another PC deleted the person it shows: activated again and again, it
// shows no error box and logs nothing.
#include "JanelaTeste.h"
#include "testing/JanelaTeste.h"
#include <QtTest>

class TstClientesOutroPC : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reativacao_data() {
        QTest::addColumn<QString>("outroPC");
        QTest::newRow("the person shown") << "DELETE FROM Clientes WHERE Nome = 'Ana Souza'";
        QTest::newRow("everyone") << "DELETE FROM Clientes";
    }
    void reativacao() {
        QFETCH(QString, outroPC);
        teste::Janela j([](comum::BancoDados& b) { teste::Pessoas(b, 0, {"Ana Souza", "Bruno Lima"}); });
        comum::programa().PrincipalCarregado = true;
        // The window reacts to its activation only while it is the active one.
        j.janela->show();
        j.janela->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(j.janela.get()));
        const QString falha = comum::teste::ReativaApos(*j.janela, j.dados, j.falsos, outroPC);
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

QTEST_MAIN(TstClientesOutroPC)
#include "tst_clientes_outro_pc.moc"
