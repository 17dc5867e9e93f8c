// The new-line dialog: what it hands back on OK and on every way of leaving it, the name rule of
// its OK, the rate keys and the date, and the numeric key rule shared with the record fields.
#include "core/BancoDados.h"
#include "core/GravandoLinha.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "ui/CampoData.h"
#include "ui/Catalogo.h"
#include "ui/NovaLinha.h"
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

using produtos::NovaLinha;

class TstNovaLinha : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void teclaNumerica_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("resultado");
        QTest::newRow("digito passa") << "12" << int('7') << int('7');
        QTest::newRow("ponto vira virgula") << "12" << int('.') << int(',');
        QTest::newRow("segunda virgula cai") << "1,2" << int(',') << 0;
        QTest::newRow("ponto depois da virgula cai") << "1,2" << int('.') << 0;
        QTest::newRow("sinal cai") << "" << int('-') << 0;
        QTest::newRow("letra cai") << "1" << int('a') << 0;
        QTest::newRow("backspace passa") << "1,2" << 8 << 8;
        QTest::newRow("enter passa") << "1" << 13 << 13;
    }
    void teclaNumerica() {
        QFETCH(QString, texto);
        QFETCH(int, tecla);
        QFETCH(int, resultado);
        produtos::TeclaNumerica(tecla, texto);
        QCOMPARE(tecla, resultado);
    }

    // Typed keys reach the rate boxes through the same rule; the name box takes any key.
    void teclasDasTaxas() {
        comum::teste::InstalaFalsos falsos;
        NovaLinha d;
        d.Prepara(QStringLiteral("Produto"), QStringLiteral("Blocos"));
        QTest::keyClicks(d.TextoL(1), "-1.5,3a");
        QCOMPARE(d.TextoL(1)->text(), QStringLiteral("1,53"));
        QTest::keyClicks(d.TextoL(0), ".x");
        QCOMPARE(d.TextoL(0)->text(), QStringLiteral("Blocos.x"));
    }

    void prepara_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<bool>("insumo");
        QTest::newRow("insumo") << "Insumo"
                                << "Criando Nova Linha de Insumo" << true;
        QTest::newRow("produto") << "Produto"
                                 << "Criando Nova Linha de Produto" << false;
        QTest::newRow("vazio faz linha de produtos") << ""
                                                     << "Criando Nova Linha de Produto" << false;
    }
    void prepara() {
        QFETCH(QString, tipo);
        QFETCH(QString, titulo);
        QFETCH(bool, insumo);
        comum::teste::InstalaFalsos falsos;
        NovaLinha d;
        d.TextoL(2)->setText(QStringLiteral("9"));
        d.DataDuvavoza()->DefineTexto(QStringLiteral("01-01-2001"));
        d.Prepara(tipo, QStringLiteral(" Lajes "));
        QCOMPARE(d.windowTitle(), titulo);
        QCOMPARE(d.Resultado().Insumo, insumo);
        QCOMPARE(d.TextoL(0)->text(), QStringLiteral(" Lajes "));
        // Each activation starts over: rates, date and answer.
        QVERIFY(d.TextoL(2)->text().isEmpty());
        QVERIFY(d.DataDuvavoza()->Texto().isEmpty());
        QVERIFY(d.Resultado().Aceita);
    }

    // Placed at the lower right of a products window that reaches past the screen's edge, the
    // dialog stands whole on the screen, its OK row in reach.
    void inteiraNaTela() {
        comum::teste::InstalaFalsos falsos;
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget principal;
        principal.setGeometry(area.left(), area.top(), area.width() + 400, area.height() + 300);
        NovaLinha d;
        d.Prepara(QStringLiteral("Insumo"), QStringLiteral("Telhas"), &principal, 300);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QVERIFY(area.contains(QRect(d.pos(), d.size())));
        QVERIFY(area.contains(d.BotaoLinha(0)->mapToGlobal(d.BotaoLinha(0)->rect().bottomRight())));
    }

    // OK: the trimmed name, the rates (0 when not a number) and the date; with an invalid date the
    // dialog stays open, its focus on the date.
    void okEDataInvalida() {
        comum::teste::InstalaFalsos falsos;
        NovaLinha d;
        d.Prepara(QStringLiteral("Insumo"), QStringLiteral("  Telhas "));
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.TextoL(1)->setText(QStringLiteral("12,5"));
        d.TextoL(2)->setText(QStringLiteral(","));
        d.TextoL(3)->clear();
        d.DataDuvavoza()->DefineTexto(QStringLiteral("31-02-2009"));
        d.BotaoLinha_Click(0);
        QVERIFY(d.isVisible());
        // The field opened no message while edited; OK, where the date is used, tells it once.
        QCOMPARE(falsos.mensagens.textos(),
                 QStringList{"\"31-02-2009\" não é uma data válida. Digite a data no formato dd-mm-aaaa."});
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(QApplication::focusWidget(), d.DataDuvavoza()->editor());
        QCOMPARE(d.Resultado().NomeLinha, QStringLiteral("Telhas"));
        QCOMPARE(d.Resultado().LucroRef, 12.5);
        QCOMPARE(d.Resultado().Imposto, 0.0);
        QCOMPARE(d.Resultado().Perda, 0.0);

        d.DataDuvavoza()->DefineTexto(QStringLiteral("150809"));
        d.BotaoLinha_Click(0);
        QVERIFY(!d.isVisible());
        QCOMPARE(falsos.mensagens.mostradas.size(), 1);
        QVERIFY(d.Resultado().Aceita);
        QCOMPARE(d.Resultado().DataCriacao, QDate(2009, 8, 15));
        QVERIFY(d.Resultado().Insumo);
    }

    // Every way out other than OK hands back a refusal: Cancelar, the close box, Esc.
    void saidas_data() {
        QTest::addColumn<int>("como");
        QTest::newRow("Cancelar") << 0;
        QTest::newRow("caixa de fechar") << 1;
        QTest::newRow("Esc") << 2;
    }
    void saidas() {
        QFETCH(int, como);
        comum::teste::InstalaFalsos falsos;
        NovaLinha d;
        QTimer::singleShot(0, &d, [&d, como] {
            d.TextoL(1)->setText(QStringLiteral("10"));
            d.DataDuvavoza()->DefineTexto(QStringLiteral("15-08-2009"));
            if (como == 0)
                d.BotaoLinha(1)->click();
            else if (como == 1)
                d.close();
            else
                QTest::keyClick(&d, Qt::Key_Escape);
        });
        const produtos::ResultadoNovaLinha r = d.Abre(QStringLiteral("Produto"), QStringLiteral("Lajes"), nullptr, 0);
        QVERIFY(!r.Aceita);
        QVERIFY(!d.isVisible());
    }

    // The name rule of the catalog: a blank name and the name of a line of the same kind are
    // refused with the focus on the name; the other kind's line of that name does not count.
    void nomes_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("em branco") << "Produto"
                                   << "   "
                                   << "Falta Nome da Linha";
        QTest::newRow("existente") << "Insumo"
                                   << "cimentos"
                                   << "Linha de Produtos Existente";
        QTest::newRow("existente de outro tipo") << "Produto"
                                                 << "Cimentos"
                                                 << "";
        QTest::newRow("nova com apostrofo") << "Produto"
                                            << "Pré-moldados D'Água"
                                            << "";
    }
    void nomes() {
        QFETCH(QString, tipo);
        QFETCH(QString, nome);
        QFETCH(QString, titulo);
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto banco = dados.abre();
        NovaLinha d;
        d.DefineConfereNome(
            [&banco](const QString& n, bool insumo) { return produtos::PodeCriarLinha(*banco, n, insumo); });
        d.Prepara(tipo, nome);
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.DataDuvavoza()->DefineTexto(QStringLiteral("15-08-2009"));
        d.BotaoLinha_Click(0);
        if (titulo.isEmpty()) {
            QVERIFY(falsos.mensagens.mostradas.isEmpty());
            QVERIFY(!d.isVisible());
            QVERIFY(d.Resultado().Aceita);
            QCOMPARE(d.Resultado().NomeLinha, nome.trimmed());
        } else {
            QCOMPARE(falsos.mensagens.mostradas.size(), 1);
            QCOMPARE(falsos.mensagens.ultima().titulo, titulo);
            QVERIFY(d.isVisible());
            QCOMPARE(QApplication::focusWidget(), d.TextoL(0));
        }
    }

    // Entering an empty date box gives today's date.
    void dataDeHoje() {
        comum::teste::InstalaFalsos falsos;
        NovaLinha d;
        d.Prepara(QStringLiteral("Produto"), QStringLiteral("Lajes"));
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.DataDuvavoza()->setFocus();
        QApplication::processEvents();
        QCOMPARE(d.DataDuvavoza()->Texto(), QStringLiteral("31-08-2009"));
    }
};

QTEST_MAIN(TstNovaLinha)
#include "tst_nova_linha.moc"
