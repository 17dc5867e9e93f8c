// The foundation's writing commands under the crash harness: the period picker's write-back of the
// company's preferences, wherever the run dies. (The search writes only the connection's own
// temporary marks, nothing the file keeps.)
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Programa.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "testing/Queda.h"
#include "ui/DataPeriodo.h"
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace comum;
using namespace comum::teste;

class TstQuedaComum : public QObject {
    Q_OBJECT

    // Messages and sounds of the children go to the fakes they inherit.
    InstalaFalsos falsos;

private Q_SLOTS:
    // OK in the period picker writes the period type and the first weekday to the company record.
    void gravaPreferenciasDoPeriodo() {
        const auto r =
            VerificaQueda([](BancoDados& b) { b.executa("UPDATE DadosEmpresa SET InicioSemana = 1, Retroativo = 0"); },
                          [](BancoDados& b) {
                              programa().empresa = std::make_unique<Cursor>(Cursor::Tabela(b, "DadosEmpresa"));
                              programa().empresa->MoveFirst();
                              DataPeriodo& d = DataPeriodo::instancia();
                              d.show();
                              d.findChild<QRadioButton*>("OpcaoRetrocede0")->click();
                              d.findChild<QComboBox*>("InicioSemana")->setCurrentIndex(6);
                              d.findChild<QPushButton*>("Botao1")->click();
                              QVERIFY(programa().FoiConfirmado);
                              // The record goes before the connection it reads.
                              programa().empresa.reset();
                          },
                          {"DadosEmpresa"});
        QVERIFY2(r.ok, qPrintable(r.texto));
    }
};

QTEST_MAIN(TstQuedaComum)
#include "tst_queda_comum.moc"
