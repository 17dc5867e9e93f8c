// The sales window after another PC deleted the document it shows: activated again and again, it
// shows no error box and logs nothing.
#include "tst_vendform_janela.h"
#include <QtTest>

class TstVendFormOutroPC : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reativacao_data() {
        QTest::addColumn<QString>("outroPC");
        QTest::newRow("the quote shown") << "DELETE FROM Venda WHERE NumeroDocumento = 'ORC0001'";
        QTest::newRow("every document") << "DELETE FROM Venda";
    }
    void reativacao() {
        QFETCH(QString, outroPC);
        teste::JanelaVendas j;
        const QString falha = j.reativaApos(outroPC);
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

QTEST_MAIN(TstVendFormOutroPC)
#include "tst_vendform_outro_pc.moc"
