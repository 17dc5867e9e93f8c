// The browse rows' enabling by position, with each window's way of answering few records, and
// where the focus lands.
#include "ui/BotoesMovimento.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A window with a field before the rows and one after them, the first one focused: the focus a
// disabled button gives away moves on to the later field.
struct Janela {
    // The window is a value member, so it lives as long as the Janela, and its destructor deletes
    // the two line edits created with it as parent.
    QWidget pai;
    QLineEdit* antes;
    comum::BotoesMovimento* botoes;
    QLineEdit* depois;

    // The order of creation matters: Qt chains children for focus as they are created, so depois,
    // made last, is where the focus goes when it leaves the rows going forward. The object names
    // are what foco() reports.
    Janela(bool quatro, const comum::BotoesMovimento::Habilitacao& h) {
        pai.resize(600, 300);
        antes = new QLineEdit(&pai);
        antes->setObjectName(QStringLiteral("antes"));
        antes->setGeometry(10, 10, 100, 20);
        botoes = quatro ? comum::BotoesMovimento::QuatroBotoes(&pai, {}) : new comum::BotoesMovimento(&pai, {});
        botoes->defineHabilitacao(h);
        depois = new QLineEdit(&pai);
        depois->setObjectName(QStringLiteral("depois"));
        depois->setGeometry(10, 200, 100, 20);
        botoes->Posiciona(antes);
        pai.show();
        pai.activateWindow();
        // Showing a window is asynchronous, so the focus is given only once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(&pai));
        antes->setFocus();
    }
    // Writes one digit per button, index 0 leftmost, so "000111" means that only the last three of
    // six are on. The filter row has a fixed five buttons, while the other row is asked for its
    // size, as it may have four. A hidden button can still read as enabled, which the hidden row
    // cases rely on.
    QString ligados(bool filtro) const {
        QString s;
        for (int i = 0; i < (filtro ? 5 : botoes->Quantidade()); ++i)
            s += (filtro ? botoes->MoveFiltro(i) : botoes->Movimento(i))->isEnabled() ? QLatin1Char('1')
                                                                                      : QLatin1Char('0');
        return s;
    }
    // Asks the window for its own focus child rather than the application, and gives an empty
    // string when there is none.
    QString foco() const { return pai.focusWidget() ? pai.focusWidget()->objectName() : QString(); }
};

} // namespace

// Qt Test pairs each test with the function of the same name ending in _data and runs it once per
// row.
class TstBotoesMovimento : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Values must be streamed in the order and types of the columns. A plain literal such as
    // "111111" is stored as a QString, so it fits that column.
    void porPosicao_data() {
        QTest::addColumn<bool>("quatro");
        QTest::addColumn<bool>("desligaComPoucos");
        QTest::addColumn<bool>("focaComPoucos");
        QTest::addColumn<int>("posicao");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("ligados");
        QTest::addColumn<QString>("foco");
        QTest::newRow("meio") << false << true << false << 3 << 5 << "111111" << QStringLiteral("antes");
        // At 1 of 5 there is nothing before, so the first three go off and the focus is expected
        // on the first button still on.
        QTest::newRow("primeiro") << false << true << false << 1 << 5 << "000111" << QStringLiteral("Movimento4");
        QTest::newRow("ultimo") << false << true << false << 5 << 5 << "111000" << QStringLiteral("Movimento1");
        // Position 1 of 1 is both first and last, so all six go off. With focaComPoucos false the
        // focus never enters the row and stays in antes.
        QTest::newRow("um registro") << false << true << false << 1 << 1 << "000000" << QStringLiteral("antes");
        QTest::newRow("nenhum") << false << true << false << 0 << 0 << "000000" << QStringLiteral("antes");
        // The focus goes to a button first, then moves on when that button goes off.
        QTest::newRow("foca: um registro") << false << true << true << 1 << 1 << "000000" << QStringLiteral("depois");
        QTest::newRow("foca: nenhum") << false << true << true << 0 << 0 << "000000" << QStringLiteral("depois");
        QTest::newRow("foca: primeiro") << false << true << true << 1 << 5 << "000111" << QStringLiteral("Movimento4");
        // Only the first / last rule: the moves forward stay on with one record.
        QTest::newRow("sem desligar: um registro")
            << false << false << false << 1 << 1 << "000111" << QStringLiteral("Movimento4");
        // Position 0 equals the total but is not 1, so the expected result is that of the last
        // record: backward moves on, forward ones off.
        QTest::newRow("sem desligar: nenhum")
            << false << false << false << 0 << 0 << "111000" << QStringLiteral("Movimento1");
        // The four button row splits in two and two, and its object names differ from the six
        // button row: the focus is expected on Movimento2 here, not Movimento4.
        QTest::newRow("quatro: primeiro") << true << true << true << 1 << 3 << "0011" << QStringLiteral("Movimento2");
        QTest::newRow("quatro: meio") << true << true << true << 2 << 3 << "1111" << QStringLiteral("antes");
        QTest::newRow("quatro: ultimo") << true << true << true << 3 << 3 << "1100" << QStringLiteral("Movimento1");
        QTest::newRow("quatro: um registro") << true << true << true << 1 << 1 << "0000" << QStringLiteral("depois");
        QTest::newRow("quatro padrao: um registro")
            << true << true << false << 1 << 1 << "0000" << QStringLiteral("antes");
    }
    void porPosicao() {
        QFETCH(bool, quatro);
        QFETCH(bool, desligaComPoucos);
        QFETCH(bool, focaComPoucos);
        QFETCH(int, posicao);
        QFETCH(int, total);
        QFETCH(QString, ligados);
        QFETCH(QString, foco);
        Janela j(quatro, {.desligaComPoucos = desligaComPoucos, .focaComPoucos = focaComPoucos});
        j.botoes->AjustandoBarras(j.antes, true);
        // The focus is put back after the layout call, so any move seen below comes from
        // HabilitaPorPosicao alone.
        j.antes->setFocus();
        j.botoes->HabilitaPorPosicao(posicao, total);
        QCOMPARE(j.ligados(false), ligados);
        QCOMPARE(j.foco(), foco);
    }

    // The middle one of the five buttons is on in every row; only the two on each side follow the
    // position. At 1 of 1 both sides go off, leaving "00100".
    void filtroPorPosicao_data() {
        QTest::addColumn<bool>("visivel");
        QTest::addColumn<bool>("umMarcadoSoVisivel");
        QTest::addColumn<int>("posicao");
        QTest::addColumn<int>("achados");
        QTest::addColumn<QString>("ligados");
        QTest::addColumn<QString>("foco");
        QTest::newRow("primeiro") << true << false << 1 << 3 << "00111" << QStringLiteral("MoveFiltro3");
        QTest::newRow("meio") << true << false << 2 << 3 << "11111" << QStringLiteral("antes");
        QTest::newRow("ultimo") << true << false << 3 << 3 << "11100" << QStringLiteral("MoveFiltro1");
        // The focus is expected past the row, in depois, although the middle button is still on.
        QTest::newRow("um marcado") << true << false << 1 << 1 << "00100" << QStringLiteral("depois");
        QTest::newRow("um marcado, fileira escondida")
            << false << false << 1 << 1 << "00100" << QStringLiteral("antes");
        QTest::newRow("so visivel: um marcado") << true << true << 1 << 1 << "00100" << QStringLiteral("depois");
        // With umMarcadoSoVisivel the single match rule is skipped while the row is hidden, so all
        // five stay on; the same numbers without it give "00100".
        QTest::newRow("so visivel: fileira escondida") << false << true << 1 << 1 << "11111" << QStringLiteral("antes");
    }
    void filtroPorPosicao() {
        QFETCH(bool, visivel);
        QFETCH(bool, umMarcadoSoVisivel);
        QFETCH(int, posicao);
        QFETCH(int, achados);
        QFETCH(QString, ligados);
        QFETCH(QString, foco);
        // Only this member is named, so the others keep the defaults of Habilitacao.
        Janela j(false, {.umMarcadoSoVisivel = umMarcadoSoVisivel});
        // Visibility is set before the enabling call, since the expected result depends on it.
        j.botoes->MoveFiltroVer(j.antes, visivel);
        j.antes->setFocus();
        j.botoes->HabilitaFiltroPorPosicao(posicao, achados);
        QCOMPARE(j.ligados(true), ligados);
        QCOMPARE(j.foco(), foco);
    }
};

// Supplies a main with a QApplication, which widgets need. The moc file is included because the
// Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(TstBotoesMovimento)
#include "tst_botoes_movimento.moc"
