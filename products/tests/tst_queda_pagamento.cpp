// The payment terms save under the crash harness: wherever the run dies, the row is the one before
// or the one after, never a mix, and a table without its row gets it whole or not at all.
#include "core/BancoDados.h"
#include "core/Pagamento.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "testing/Queda.h"
#include <QtTest>

using namespace comum;
using namespace comum::teste;
using namespace produtos;

namespace {

FormaPagamento Nova() {
    FormaPagamento f;
    f.TaxaJuro = "2,5";
    f.Entrada = {false, true, true};
    f.Dias[0] = {"28", "56", "", ""};
    f.Dias[1] = {"30", "60", "90", "120"};
    f.Dias[2] = {"", "", "", ""};
    return f;
}

} // namespace

class TstQuedaPagamento : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void gravando_data() {
        QTest::addColumn<bool>("semLinha");
        QTest::addColumn<bool>("alterado");
        QTest::newRow("row rewritten after an edit") << false << true;
        QTest::newRow("row rewritten, no edit") << false << false;
        QTest::newRow("first row of an empty table") << true << true;
    }
    void gravando() {
        QFETCH(bool, semLinha);
        QFETCH(bool, alterado);
        const auto r = VerificaQueda(
            [semLinha](BancoDados& b) {
                b.executa("UPDATE FormaPagamento SET Atualizado = -1");
                if (semLinha) b.executa("DELETE FROM FormaPagamento");
            },
            [alterado](BancoDados& b) {
                InstalaFalsos falsos;
                GravaFormaPagamento(b, Nova(), alterado);
            },
            {"FormaPagamento"});
        QVERIFY2(r.ok, qPrintable(r.texto));
        QVERIFY(r.passos > 0);
    }
};

QTEST_GUILESS_MAIN(TstQuedaPagamento)
#include "tst_queda_pagamento.moc"
