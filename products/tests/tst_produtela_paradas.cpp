// Tab as the clerk uses it: in every mode and state of the window each stop is a box one sees and
// can type in, and what is typed after a Tab lands in the box the user looks at.
#include "testing/Tabulacao.h"
#include "tst_catalogo.h"
#include <QApplication>

using teste::JanelaProdutos;

namespace {

void Prepara(comum::BancoDados& b) {
    const qint64 blocos = teste::Linha(b, "Blocos", false, {"Bloco 10"});
    b.executa("UPDATE Produtos SET Composto = -1 WHERE CodigoLinha = ?", {blocos});
}

} // namespace

class TstProdutelaParadas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    // Each register of the window, found from its own tools, in browse, insert and alter, every tab
    // of the products panel.
    void paradasVisiveis() {
        JanelaProdutos j(Prepara);
        const QStringList ruins = comum::teste::ParadasDosEstados(*j.janela, j.menu());
        QVERIFY2(ruins.isEmpty(), qPrintable(ruins.join('\n')));
    }

    // The keys of the lines panel as a clerk types a new line: the kind, Tab, the name, Tab, the
    // rates; nothing goes into a box under the name's list.
    void linhaNovaPeloTeclado_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("esc");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("fica");
        QTest::addColumn<QString>("bdi");
        QTest::newRow("Esc after the kind") << "" << true << "zz"
                                            << "zz"
                                            << "yy";
        QTest::newRow("kind typed") << "Prod" << false << "blocos"
                                    << "blocos"
                                    << "40";
        // A name completed from the kind's lines is the one the line takes.
        QTest::newRow("name completed") << "Ins" << false << "Agr"
                                        << "Agregados"
                                        << "12";
    }
    void linhaNovaPeloTeclado() {
        QFETCH(QString, tipo);
        QFETCH(bool, esc);
        QFETCH(QString, nome);
        QFETCH(QString, fica);
        QFETCH(QString, bdi);
        JanelaProdutos j;
        produtos::Produtela& w = *j.janela;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        teste::ModoLinhas(j);
        QVERIFY(j.clica("ID_Incluir"));
        QCOMPARE(QApplication::focusWidget(), w.ComboI()->editor());
        if (!tipo.isEmpty()) QTest::keyClicks(QApplication::focusWidget(), tipo);
        if (esc) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.ComboLin()->editor());
        QTest::keyClicks(QApplication::focusWidget(), nome);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.TextoL(1)->editor());
        QTest::keyClicks(QApplication::focusWidget(), bdi);
        QCOMPARE(w.ComboLin()->Texto(), fica);
        QCOMPARE(w.TextoL(0)->Texto(), fica);
        QCOMPARE(w.TextoL(1)->Texto(), bdi == u"yy" ? QString() : bdi); // letters are no rate
        if (!tipo.isEmpty())
            QCOMPARE(w.ComboI()->Texto(), tipo.startsWith(u"P") ? QStringLiteral("Produto") : QStringLiteral("Insumo"));
    }
};

QTEST_MAIN(TstProdutelaParadas)
#include "tst_produtela_paradas.moc"
