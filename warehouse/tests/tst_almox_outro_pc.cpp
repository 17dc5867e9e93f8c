// The warehouse window after another PC deleted the record it shows, in each view: activated again
// and again, it shows no error box and logs nothing.
#include "tst_janela_almox.h"
#include <QtTest>

class TstAlmoxOutroPC : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reativacao_data() {
        QTest::addColumn<QString>("vista");
        QTest::addColumn<QString>("outroPC");
        QTest::newRow("tools") << "ID_Ferramentas"
                               << "DELETE FROM AlmoBens";
        QTest::newRow("employees") << "ID_Funcionarios"
                                   << "DELETE FROM AlmoFunc";
        QTest::newRow("lendings") << "ID_Uso"
                                  << "DELETE FROM AlmoEntr";
    }
    void reativacao() {
        QFETCH(QString, vista);
        QFETCH(QString, outroPC);
        teste::JanelaAlmox j;
        j.janela->Ativando();
        if (!j.menu().Estado(vista)) QVERIFY(j.clica(vista));
        const QString falha = j.reativaApos(outroPC);
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

QTEST_MAIN(TstAlmoxOutroPC)
#include "tst_almox_outro_pc.moc"
