// The about box: its version text, its size, and its two areas.
#include "core/Programa.h"
#include "testing/Falsos.h"
#include "ui/Sobre.h"
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

using namespace comum;

// QtTest runs the private slots in the order they are declared, with initTestCase first. dir_
// belongs to the test object, so the folder and the sound file made there outlast each box built
// by the later slots.
class TstSobre : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private Q_SLOTS:
    void initTestCase() {
        // programa() holds state shared by the whole process, and the boxes below are built
        // without arguments, so the identity and the folder must be in place before the first
        // Sobre.
        programa().identidade = {"Livro Caixa", "Ordalim", "Ajuda\\Contas.chm", "Módulo Livro Caixa"};
        // The trailing slash matters: the paths expected further down are this text followed by
        // Ajuda/ or Sons/.
        programa().pastaPrograma = dir_.path() + "/";
        QDir().mkpath(dir_.path() + "/Sons");
        // Opening for writing is enough to create the file. It stays empty because the tests
        // compare recorded paths and counts, not sound data.
        QFile som(dir_.path() + "/Sons/mousecli.wav");
        QVERIFY(som.open(QIODevice::WriteOnly));
    }

    void textoVersao_data() {
        QTest::addColumn<int>("maior");
        QTest::addColumn<int>("menor");
        QTest::addColumn<int>("revisao");
        QTest::addColumn<QString>("texto");
        // Putting 00 before the revision and keeping the last four characters gives these texts: 1
        // becomes 001, 12 becomes 0012, and 123 becomes 00123, cut to 0123.
        QTest::newRow("4.0.1") << 4 << 0 << 1 << "4.00.001";
        QTest::newRow("revisão 12") << 4 << 1 << 12 << "4.01.0012";
        QTest::newRow("revisão 123") << 4 << 10 << 123 << "4.10.0123";
        QTest::newRow("revisão 1234") << 4 << 0 << 1234 << "4.00.1234";
        // The minor number keeps its last two digits, so 123 shows as 23, while the major number
        // is not padded.
        QTest::newRow("menor 123") << 1 << 123 << 0 << "1.23.000";
    }
    void textoVersao() {
        QFETCH(int, maior);
        QFETCH(int, menor);
        QFETCH(int, revisao);
        QFETCH(QString, texto);
        QCOMPARE(Sobre::TextoVersao(maior, menor, revisao), texto);
    }

    void janela() {
        Sobre sobre;
        QCOMPARE(sobre.size(), QSize(500, 350));
        QCOMPARE(sobre.windowTitle(), QString("Sobre o Módulo de Livro Caixa"));
        // Children are found by object name. Renaming a label in the box makes findChild return
        // null, and this line would crash instead of failing.
        QCOMPARE(sobre.findChild<QLabel*>("VerVersao")->text(), QString("4.00.001"));
        QCOMPARE(sobre.findChild<QLabel*>("VerDescricao")->text(), QString("Livro Caixa"));
        QVERIFY(sobre.windowFlags() & Qt::FramelessWindowHint);
    }

    void areaDeAjuda() {
        // Declared before the box, the fakes are also destroyed after it.
        teste::InstalaFalsos falsos;
        Sobre sobre;
        sobre.show();
        QWidget* ajuda = sobre.findChild<QWidget*>("Botao0");
        QCOMPARE(ajuda->geometry(), QRect(78, 282, 117, 25));
        QTest::mouseClick(ajuda, Qt::LeftButton);
        QCOMPARE(falsos.ajuda.abertas.size(), 1);
        QCOMPARE(falsos.ajuda.abertas[0].second, 30020);
        // The help comes from the program folder and is not the Contas.chm named in identidade.
        QCOMPARE(falsos.ajuda.abertas[0].first, dir_.path() + "/Ajuda/Sobre o Sistema.chm");
        QCOMPARE(falsos.sons.tocados, QStringList{dir_.path() + "/Sons/mousecli.wav"});
        QVERIFY(sobre.isVisible()); // the help leaves the box open
    }

    void pressionarSemSoltarTocaMasNaoAge() {
        teste::InstalaFalsos falsos;
        Sobre sobre;
        sobre.show();
        QWidget* fechar = sobre.findChild<QWidget*>("Botao1");
        QTest::mousePress(fechar, Qt::LeftButton);
        QTest::mouseRelease(fechar, Qt::LeftButton, {}, QPoint(-50, -50)); // released elsewhere
        // The sound belongs to the press and the action to a release inside the area, so this
        // aborted click still counts one sound.
        QCOMPARE(falsos.sons.tocados.size(), 1);
        QVERIFY(sobre.isVisible());
        QTest::mouseClick(fechar, Qt::LeftButton);
        QVERIFY(!sobre.isVisible());
        QCOMPARE(sobre.result(), int(QDialog::Accepted));
    }

    void arrastaPelaFiguraEPelosRotulos_data() {
        QTest::addColumn<QString>("onde"); // a label's name, or empty for the bare picture
        QTest::addColumn<Qt::MouseButton>("botao");
        QTest::newRow("figura, botão esquerdo") << QString() << Qt::LeftButton;
        QTest::newRow("figura, botão direito") << QString() << Qt::RightButton;
        QTest::newRow("versão, botão esquerdo") << "VerVersao" << Qt::LeftButton;
        QTest::newRow("produto, botão do meio") << "VerNomeProduto" << Qt::MiddleButton;
    }
    void arrastaPelaFiguraEPelosRotulos() {
        QFETCH(QString, onde);
        QFETCH(Qt::MouseButton, botao);
        teste::InstalaFalsos falsos;
        Sobre sobre;
        sobre.move(100, 100);
        sobre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sobre));
        QWidget* alvo = onde.isEmpty() ? static_cast<QWidget*>(&sobre) : sobre.findChild<QLabel*>(onde);
        QVERIFY(alvo);
        // The bare point lies left of Botao0, which starts at x 78.
        const QPoint ponto = onde.isEmpty() ? QPoint(20, 200) : alvo->rect().center();
        const QPoint antes = sobre.pos();
        QTest::mousePress(alvo, botao, {}, ponto);
        QTest::mouseMove(alvo, ponto + QPoint(30, 20));
        QTest::mouseRelease(alvo, botao, {}, ponto + QPoint(30, 20));
        // The window system may apply a move late, so the position is polled rather than read
        // once.
        QTRY_COMPARE(sobre.pos(), antes + QPoint(30, 20));
        QVERIFY(sobre.isVisible());
        QVERIFY(falsos.sons.tocados.isEmpty()); // only the button areas click
    }

    void outrasVariantesDoSomEDaAjuda() {
        teste::InstalaFalsos falsos;
        // The lambdas hold references to these counters, which therefore have to outlive the box.
        int sons = 0, ajudas = 0;
        Sobre sobre;
        sobre.defineSomClique([&sons] { ++sons; });
        sobre.defineAjuda([&ajudas] { ++ajudas; });
        sobre.show();
        QTest::mouseClick(sobre.findChild<QWidget*>("Botao0"), Qt::LeftButton);
        QCOMPARE(sons, 1);
        QCOMPARE(ajudas, 1);
        // A replaced help action takes the place of the default one, so the fake sees no call.
        QVERIFY(falsos.ajuda.abertas.isEmpty());
    }
};

QTEST_MAIN(TstSobre)
#include "tst_sobre.moc"
