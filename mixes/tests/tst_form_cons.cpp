// The consistency limits dialog: the order checks with their focus, the "Seca" label, the buttons,
// Esc and Enter, the archive state and the save of the row.
#include "core/BancoDados.h"
#include "core/Estado.h"
#include "core/Massas.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "testing/Queda.h"
#include "ui/FormCons.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace comum;
using namespace comum::teste;
using namespace tracos;

namespace {

// Rows are joined by newlines, so a missing row gives an empty text and an extra one breaks the
// exact comparisons made below. A Null column and an empty one both come out as nothing between
// the bars.
QString Linha(BancoDados& b) {
    QSqlQuery q = b.consulta("SELECT Abate1, Abate2, Abate3, Abate4 FROM Consistencias");
    QStringList l;
    while (q.next())
        l << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()}
                 .join('|');
    return l.join('\n');
}

} // namespace

// The dialog tests open a real dialog with abre, work its widgets by index and read the table
// straight through Linha, so what is shown and what is stored are checked apart. Entries 0 to 3
// stand for Abate1 to Abate4; button 0 saves, 1 cancels, 2 puts back the defaults and 3 asks for
// help.
class TstFormCons : public QObject {
    Q_OBJECT

    std::unique_ptr<InstalaFalsos> falsos;
    std::unique_ptr<PastaDadosTeste> dados;
    BancoDados* banco = nullptr;

    std::unique_ptr<FormCons> abre() {
        auto f = std::make_unique<FormCons>(nullptr);
        f->show();
        f->activateWindow();
        // QVERIFY leaves its function with a bare return, which a function returning a unique_ptr
        // cannot have, so it sits in a void lambda. A failed wait is recorded but abre still goes
        // on and returns the dialog. The wait matters because the focus checks need an active
        // window.
        [&] { QVERIFY(QTest::qWaitForWindowActive(f.get())); }();
        return f;
    }
    static void preenche(FormCons& f, const QStringList& limites) {
        for (int i = 0; i < 4; ++i)
            f.Entrada(i)->setText(limites[i]);
    }

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void init() {
        falsos = std::make_unique<InstalaFalsos>();
        dados = std::make_unique<PastaDadosTeste>();
        banco = &dados->usaNoPrograma();
        // arquivoMorto turns MortoCarregado on and never back off, so the tests after it rely on
        // this reset.
        estado().Reinicia();
    }
    void cleanup() {
        dados.reset();
        falsos.reset();
    }

    void carregaALinha() {
        auto f = abre();
        QCOMPARE(f->Entrada(0)->text(), QString("150"));
        QCOMPARE(f->Entrada(3)->text(), QString("20"));
        QCOMPARE(f->RotuloSeca()->text(), QString("20"));
        QCOMPARE(f->Limites(), (Consistencias{"150", "90", "50", "20"}));
        QCOMPARE(f->focusWidget(), f->Entrada(0));
    }

    void ordem_data() {
        // Each limit must be strictly below the one before, and a refusal puts the focus on the
        // upper entry of the first pair that fails, so a refused row has a foco from 0 to 2.
        QTest::addColumn<QStringList>("limites");
        QTest::addColumn<int>("foco"); // -1: saved
        QTest::newRow("em ordem") << QStringList{"160", "100", "60", "10"} << -1;
        QTest::newRow("segundo acima do primeiro") << QStringList{"150", "160", "50", "20"} << 0;
        QTest::newRow("segundo igual ao primeiro") << QStringList{"90", "90", "50", "20"} << 0;
        QTest::newRow("terceiro igual ao segundo") << QStringList{"150", "90", "90", "20"} << 1;
        QTest::newRow("quarto igual ao terceiro") << QStringList{"150", "90", "50", "50"} << 2;
        // Both 90 against 95 and 95 against 99 fail; the first pair wins, so the focus goes to
        // entry 1.
        QTest::newRow("dois pares fora: vale o primeiro") << QStringList{"150", "90", "95", "99"} << 1;
        QTest::newRow("número seguido de letra lê o número") << QStringList{"150", "12a", "11", "2"} << -1;
        QTest::newRow("12a lido como 12 fica abaixo de 13") << QStringList{"150", "90", "12a", "13"} << 2;
        QTest::newRow("quarto vazio lê 0") << QStringList{"150", "90", "50", ""} << -1;
        QTest::newRow("texto sem número lê 0") << QStringList{"150", "90", "x", "20"} << 2;
        // Both limits read as 50 and so count as equal; read with their decimals they would be in
        // order.
        QTest::newRow("vírgula lê só a parte inteira") << QStringList{"150", "90", "50,9", "50,1"} << 2;
    }
    void ordem() {
        QFETCH(QStringList, limites);
        QFETCH(int, foco);
        auto f = abre();
        preenche(*f, limites);
        // abre leaves the focus on entry 0, so without this a row expecting 0 could pass with no
        // focus moved by the dialog.
        f->Botao(3)->setFocus();
        QTest::mouseClick(f->Botao(0), Qt::LeftButton);
        QVERIFY(falsos->mensagens.mostradas.isEmpty());
        if (foco < 0) {
            QVERIFY(!f->isVisible());
            // The texts are stored as typed, not as the numbers read from them: "12a" stays "12a".
            QCOMPARE(Linha(*banco), limites.join('|'));
            QCOMPARE(f->Limites()[3], limites[3]);
        } else {
            QVERIFY(f->isVisible());
            QCOMPARE(f->focusWidget(), f->Entrada(foco));
            QCOMPARE(Linha(*banco), QString("150|90|50|20"));
            for (int i = 0; i < 4; ++i)
                QCOMPARE(f->Entrada(i)->text(), limites[i]);
        }
    }

    void secaSegueAEntrada() {
        auto f = abre();
        f->Entrada(3)->setFocus();
        f->Entrada(3)->clear();
        QTest::keyClick(f->Entrada(3), '1');
        QCOMPARE(f->RotuloSeca()->text(), QString("1"));
        QTest::keyClick(f->Entrada(3), '5');
        QCOMPARE(f->RotuloSeca()->text(), QString("15"));
    }

    void cincoCaracteres() {
        auto f = abre();
        f->Entrada(1)->setFocus();
        f->Entrada(1)->clear();
        QTest::keyClicks(f->Entrada(1), "1234567");
        QCOMPARE(f->Entrada(1)->text(), QString("12345"));
        // a pasted text is cut to the column's width too, or the save would fail
        f->Entrada(1)->clear();
        f->Entrada(1)->insert("9876543");
        QCOMPARE(f->Entrada(1)->text(), QString("98765"));
        // no decimal-separator handling here
        f->Entrada(2)->setFocus();
        f->Entrada(2)->clear();
        QTest::keyClicks(f->Entrada(2), "1.5,5");
        QCOMPARE(f->Entrada(2)->text(), QString("1.5,5"));
    }

    void padraoECancelar() {
        // The stored row differs from the defaults in limits 1 and 4, so the checks can tell a
        // restored default (150, 20) from a reloaded row (200, 10).
        banco->executa("UPDATE Consistencias SET Abate1 = '200', Abate4 = '10'");
        auto f = abre();
        QTest::mouseClick(f->Botao(2), Qt::LeftButton);
        QVERIFY(falsos->mensagens.mostradas.isEmpty()); // without asking
        QCOMPARE(f->Entrada(0)->text(), QString("150"));
        QCOMPARE(f->RotuloSeca()->text(), QString("20"));
        QVERIFY(f->isVisible());
        QTest::mouseClick(f->Botao(1), Qt::LeftButton);
        QVERIFY(!f->isVisible());
        QCOMPARE(f->Entrada(0)->text(), QString("200"));
        QCOMPARE(f->Entrada(3)->text(), QString("10"));
        QCOMPARE(Linha(*banco), QString("200|90|50|10"));
    }

    // A Null limit reads as an empty text, 0; so it can be mended and saved.
    void limiteNulo() {
        banco->executa("UPDATE Consistencias SET Abate4 = NULL");
        auto f = abre();
        QCOMPARE(f->Entrada(3)->text(), QString());
        QCOMPARE(f->Limites()[3], QString());
        QTest::mouseClick(f->Botao(0), Qt::LeftButton);
        QVERIFY(!f->isVisible());
        // Linha cannot tell Null from an empty text, so this only proves that Abate4 has no text.
        QCOMPARE(Linha(*banco), QString("150|90|50|"));
    }

    void ajuda() {
        auto f = abre();
        QTest::mouseClick(f->Botao(3), Qt::LeftButton);
        QCOMPARE(falsos->ajuda.abertas.size(), 1);
        QCOMPARE(falsos->ajuda.abertas.first().second, 2000);
        QVERIFY(f->isVisible());
    }

    // Esc cancels only when it reaches the dialog itself, with no control focused.
    void esc() {
        auto f = abre();
        f->Entrada(1)->setText("80");
        QTest::keyClick(f->Entrada(1), Qt::Key_Escape);
        QVERIFY(f->isVisible());
        QCOMPARE(f->Entrada(1)->text(), QString("80"));
        // These two calls take the focus off the entry, so the next Esc goes to the dialog with no
        // control holding it.
        f->setFocus();
        f->Entrada(1)->clearFocus();
        QTest::keyClick(f.get(), Qt::Key_Escape);
        QVERIFY(!f->isVisible());
        QCOMPARE(f->Entrada(1)->text(), QString("90"));
    }

    void enter() {
        auto f = abre();
        const auto enter = [&](QWidget* w) {
            w->setFocus();
            QTest::keyClick(w, Qt::Key_Return);
            return f->focusWidget();
        };
        QCOMPARE(enter(f->Entrada(0)), f->Entrada(1));
        QCOMPARE(enter(f->Entrada(2)), f->Entrada(3));
        QCOMPARE(enter(f->Entrada(3)), f->Botao(0));
        f->Entrada(3)->setText("5");
        enter(f->Botao(0));
        QTRY_VERIFY(!f->isVisible());
        QCOMPARE(Linha(*banco), QString("150|90|50|5"));
    }

    void arquivoMorto() {
        estado().MortoCarregado = true;
        auto f = abre();
        QVERIFY(!f->Botao(0)->isEnabled());
        QVERIFY(!f->Botao(2)->isEnabled());
        QVERIFY(f->Botao(1)->isEnabled());
        QVERIFY(f->Botao(3)->isEnabled());
        QTest::mouseClick(f->Botao(1), Qt::LeftButton);
        QVERIFY(!f->isVisible());
        QVERIFY(!f->Botao(0)->isEnabled());
    }

    void falhaAoGravar() {
        auto f = abre();
        f->Entrada(0)->setText("170");
        // Made after the dialog has opened, the trigger makes SQLite abort the UPDATE of the save.
        // 170 passes the order check, so the save does get as far as the database.
        banco->executa("CREATE TRIGGER nega BEFORE UPDATE ON Consistencias BEGIN SELECT RAISE(ABORT, 'x'); END");
        QTest::mouseClick(f->Botao(0), Qt::LeftButton);
        QVERIFY(f->isVisible());
        QCOMPARE(f->Entrada(0)->text(), QString("170"));
        QCOMPARE(falsos->mensagens.ultima().titulo, QString("Tratamento de Erros"));
        QCOMPARE(Linha(*banco), QString("150|90|50|20"));
    }

    // A table without its row gets one on the first save.
    void semLinha() {
        banco->executa("DELETE FROM Consistencias");
        auto f = abre();
        QCOMPARE(f->Entrada(0)->text(), QString());
        // The blank entries would all read 0 and fail the order check, since equal limits are
        // refused; the defaults make the row valid.
        QTest::mouseClick(f->Botao(2), Qt::LeftButton);
        QTest::mouseClick(f->Botao(0), Qt::LeftButton);
        QCOMPARE(Linha(*banco), QString("150|90|50|20"));
    }

    void gravandoSobQueda() {
        const auto r = VerificaQueda([](BancoDados&) {},
                                     [](BancoDados& b) {
                                         // The save is called directly, with no dialog. All four
                                         // values differ from the starting 150, 90, 50 and 20, so
                                         // an old row and a new one differ in every column.
                                         GravandoConsistencias(b, {"160", "100", "60", "10"});
                                     },
                                     {"Consistencias"});
        QVERIFY2(r.ok, qPrintable(r.texto));
    }
};

// The widgets need the QApplication that QTEST_MAIN creates. The .moc include must stay, as the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstFormCons)
#include "tst_form_cons.moc"
