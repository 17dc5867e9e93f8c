// The products program's report launcher: the design of each number, a number outside the list,
// and the preview it opens, modal, over the main window, releasing the design when it closes.
#include "reports/CompCusto.h"
#include "reports/Compsele.h"
#include "reports/rproduto.h"
#include "reports/rtabprec.h"
#include "tst_produtela_janela.h"
#include "ui/RelatoriosProdutos.h"
#include "ui/Visualiza.h"

namespace {

// A design that says when it is made and released.
struct Design : comum::Relatorio {
    Design(int numero, QList<int>& vivos) : numero_(numero), vivos_(vivos) {
        Caption = QStringLiteral("Relatório %1").arg(numero);
        vivos_ << numero;
    }
    ~Design() override { vivos_.removeAll(numero_); }
    int numero_;
    QList<int>& vivos_;
};

} // namespace

class TstRelatoriosProdutos : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    // 1 CompCusto, 2 Compsele, 3 rproduto, 4 rtabprec; nothing for any other number.
    void numeros_data() {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("classe");
        QTest::newRow("1 cost composition") << 1 << "produtos::CompCusto";
        QTest::newRow("2 composition") << 2 << "produtos::Compsele";
        QTest::newRow("3 stock") << 3 << "produtos::rproduto";
        QTest::newRow("4 price table") << 4 << "produtos::rtabprec";
        QTest::newRow("0 none") << 0 << "";
        QTest::newRow("5 none") << 5 << "";
    }
    void numeros() {
        QFETCH(int, numero);
        QFETCH(QString, classe);
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto banco = dados.abre();
        const std::unique_ptr<comum::Relatorio> rpt = produtos::RelatoriosProdutos(*banco, QString())(numero);
        const QString feito = !rpt                                            ? QString()
                              : dynamic_cast<produtos::CompCusto*>(rpt.get()) ? "produtos::CompCusto"
                              : dynamic_cast<produtos::Compsele*>(rpt.get())  ? "produtos::Compsele"
                              : dynamic_cast<produtos::rproduto*>(rpt.get())  ? "produtos::rproduto"
                              : dynamic_cast<produtos::rtabprec*>(rpt.get())  ? "produtos::rtabprec"
                                                                              : "other";
        QCOMPARE(feito, classe);
    }

    // The launcher of the products window runs the real design of each number in the preview.
    void pelaJanela_data() {
        QTest::addColumn<int>("numero");
        for (int n = 1; n <= 4; ++n)
            QTest::newRow(qPrintable(QString::number(n))) << n;
    }
    void pelaJanela() {
        QFETCH(int, numero);
        teste::JanelaProdutos j([](comum::BancoDados& b) {
            teste::Linha(b, "Blocos", false, {"Bloco 10"});
            b.executa("UPDATE Produtos SET Marca = -1 WHERE NomeProduto = 'Bloco 10'");
        });
        const QString esperado = produtos::RelatoriosProdutos(j.banco, QString())(numero)->Caption;
        QString titulo;
        teste::QuandoModal([&](QWidget* w) {
            titulo = w ? w->windowTitle() : QString();
            if (auto* v = qobject_cast<comum::Visualiza*>(w)) v->reject();
        });
        produtos::ImprimeRelatorio(*j.janela, numero);
        QVERIFY(!esperado.isEmpty());
        QCOMPARE(titulo, esperado);
    }

    // The design runs in a fresh preview shown modally, titled by its caption and placed over the
    // main window; the design is released when the preview closes. A number outside the list
    // opens nothing.
    void preview() {
        teste::JanelaProdutos j;
        j.janela->show();
        j.janela->setGeometry(40, 60, 700, 500);
        QList<int> vivos;
        const comum::ListaRelatorios lista = [&](int n) -> std::unique_ptr<comum::Relatorio> {
            if (n < 1 || n > 4) return nullptr;
            return std::make_unique<Design>(n, vivos);
        };
        QString titulo, classe;
        QRect area;
        QList<int> durante;
        teste::QuandoModal([&](QWidget* w) {
            classe = w ? QString::fromLatin1(w->metaObject()->className()) : QString();
            titulo = w ? w->windowTitle() : QString();
            durante = vivos;
            if (auto* v = qobject_cast<comum::Visualiza*>(w)) {
                v->activateWindow();
                QEvent ativa(QEvent::WindowActivate);
                QCoreApplication::sendEvent(v, &ativa);
                area = v->frameGeometry();
                v->reject();
            }
        });
        produtos::ImprimeRelatorio(3, lista);
        QCOMPARE(classe, QStringLiteral("comum::Visualiza"));
        QCOMPARE(titulo, QStringLiteral("Relatório 3"));
        QCOMPARE(durante, QList<int>{3});
        QVERIFY(vivos.isEmpty());
        QCOMPARE(area.topLeft(), j.janela->frameGeometry().topLeft());
        QCOMPARE(area.size(), j.janela->frameGeometry().size());

        const auto fechou = teste::FechaModal();
        produtos::ImprimeRelatorio(7, lista);
        QCOMPARE(*fechou, QString());
        QVERIFY(vivos.isEmpty());
    }
};

QTEST_MAIN(TstRelatoriosProdutos)
#include "tst_relatorios_produtos.moc"
