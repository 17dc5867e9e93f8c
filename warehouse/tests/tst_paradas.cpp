// Tab as the clerk uses it: in browse, insert and alter every stop of the window is a box one
// sees and can type in, never one hidden, disabled or under another box.
#include "testing/Tabulacao.h"
#include "tst_janela_almox.h"

class TstParadas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void paradasVisiveis() {
        teste::JanelaAlmox j;
        const QStringList ruins = comum::teste::ParadasDosEstados(*j.janela, *j.janela->Menu());
        QVERIFY2(ruins.isEmpty(), qPrintable(ruins.join('\n')));
    }
};

QTEST_MAIN(TstParadas)
#include "tst_paradas.moc"
