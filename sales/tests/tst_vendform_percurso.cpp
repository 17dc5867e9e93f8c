// The sales window driven by command IDs only, as a user would: start on the quotes, switch to
// the orders, a search, a chart and the sales-by-product report, then back to the quotes.
#include "tst_vendform_janela.h"
#include "ui/CampoData.h"
#include "ui/DataPeriodo.h"
#include <QLineEdit>
#include <QPushButton>

using teste::JanelaVendas;

class TstVendFormPercurso : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { comum::DataPeriodo::descarta(); }
    void percurso();
};

namespace {

// Every modal window that opens is recorded by class and then closed (a period picker accepted).
struct Modais {
    QStringList classes;
    void proxima(bool aceitaPeriodo) {
        teste::QuandoModal([this, aceitaPeriodo](QWidget* w) {
            if (!w) return;
            classes << QString::fromLatin1(w->metaObject()->className());
            auto* periodo = qobject_cast<comum::DataPeriodo*>(w);
            if (periodo && aceitaPeriodo) {
                proxima(false); // what the accepted period opens next
                periodo->findChild<comum::CampoData*>(QStringLiteral("Datas0"))
                    ->DefineTexto(QStringLiteral("01-01-2009"));
                periodo->findChild<comum::CampoData*>(QStringLiteral("Datas1"))
                    ->DefineTexto(QStringLiteral("31-12-2009"));
                periodo->findChild<QPushButton*>(QStringLiteral("Botao1"))->click();
            } else if (auto* d = qobject_cast<QDialog*>(w)) {
                d->reject();
            } else {
                w->close();
            }
        });
    }
};

} // namespace

void TstVendFormPercurso::percurso() {
    JanelaVendas j;
    QVERIFY(j.carregou);
    QCOMPARE(j.status(3), QStringLiteral("Registro 1/3"));
    QVERIFY(j.clica("ID_Pedidos"));
    QCOMPARE(j.status(3), QStringLiteral("Registro 1/2"));

    Modais m;
    m.proxima(false); // the search dialog, cancelled: nothing changes
    QVERIFY(j.clica("ID_Filtrar"));
    QCOMPARE(m.classes.size(), 1);
    QVERIFY(j.mensagens().isEmpty());
    QCOMPARE(j.status(3), QStringLiteral("Registro 1/2"));

    m.proxima(false); // the efficiency chart asks no period
    QVERIFY(j.clica("ID_EficienciaRezove"));
    QCOMPARE(m.classes.size(), 2);
    QVERIFY(j.mensagens().isEmpty());

    m.proxima(true); // the period, then the report's preview
    QVERIFY(j.clica("ID_RezoveporProduto"));
    QVERIFY2(m.classes.size() == 4, qPrintable(m.classes.join(",") + " / " + j.mensagens().join(",")));
    QCOMPARE(m.classes[2], QStringLiteral("comum::DataPeriodo"));

    QVERIFY(j.clica("ID_Orcamentos"));
    QCOMPARE(j.janela->ModoPedido, false);
    QCOMPARE(j.status(3), QStringLiteral("Registro 1/3"));
}

QTEST_MAIN(TstVendFormPercurso)
#include "tst_vendform_percurso.moc"
