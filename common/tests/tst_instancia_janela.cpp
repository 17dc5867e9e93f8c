// The window of a program started from another one (the launcher, the program switch) comes up
// above that one, active, as does the running copy a later copy hands over to.
#include "ui/InstanciaUnica.h"
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

class TesteInstanciaJanela : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void primeiraJanelaVemParaFrente() {
        QTemporaryDir pasta;
        comum::InstanciaUnica instancia(QStringLiteral("Quiroza"), pasta.path());
        QVERIFY(!instancia.estaRodando());
        QWidget outro; // the launcher, holding the focus
        outro.setWindowTitle(QStringLiteral("Sistema Lumetra"));
        outro.show();
        outro.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&outro));
        QWidget principal;
        principal.setWindowTitle(QStringLiteral("Controle Bancário"));
        instancia.defineJanela(&principal);
        principal.show();
        QTRY_VERIFY(principal.isActiveWindow());
        QCOMPARE(principal.windowTitle(), QStringLiteral("Controle Bancário"));
        QCOMPARE(principal.windowHandle()->title(), QStringLiteral("Controle Bancário"));

        // Later the launcher takes the focus again and a second copy starts: the first comes back.
        outro.activateWindow();
        QTRY_VERIFY(outro.isActiveWindow());
        comum::InstanciaUnica segunda(QStringLiteral("Quiroza"), pasta.path());
        QVERIFY(segunda.estaRodando());
        QTRY_VERIFY(principal.isActiveWindow());
    }

    // A window its placement shows minimised stays so until the user or a later copy restores it.
    void janelaMinimizadaFicaMinimizada() {
        QTemporaryDir pasta;
        comum::InstanciaUnica instancia(QStringLiteral("Ordalim"), pasta.path());
        QVERIFY(!instancia.estaRodando());
        QWidget principal;
        instancia.defineJanela(&principal);
        principal.setWindowState(Qt::WindowMinimized);
        principal.show();
        QTest::qWait(300);
        QVERIFY(principal.isMinimized());
    }
};

QTEST_MAIN(TesteInstanciaJanela)
#include "tst_instancia_janela.moc"
