// Tab as the clerk uses it: in browse, insert and alter every stop of the window is a box one
// sees and can type in, never one hidden, disabled or under another box.
#include "JanelaTeste.h"
#include "testing/Tabulacao.h"

class TstParadas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void paradasVisiveis() {
        teste::Janela j([](comum::BancoDados& b) { teste::Pessoas(b, 0, {"Ana"}); });
        const QStringList ruins = comum::teste::ParadasDosEstados(*j.janela, *j.janela->Menu());
        QVERIFY2(ruins.isEmpty(), qPrintable(ruins.join('\n')));
    }
};

QTEST_MAIN(TstParadas)
#include "tst_paradas.moc"
