// The foundation's writing commands under the crash harness: the period picker's write-back of the
// company's preferences and the search's marks on the searched table, wherever the run dies.
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Procura.h"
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

namespace {

// Customers and a supplier, some of them marked by an earlier search when `marcados`.
void Pessoas(BancoDados& b, bool marcados) {
    b.executa("INSERT INTO Cidades (Codigo, Nome, Estado, Marca) VALUES (1, 'Curitiba', 'PR', 0), "
              "(2, 'Londrina', 'PR', 0)");
    const int m = marcados ? -1 : 0;
    b.executa("INSERT INTO Clientes (Codigo, Tipo, Nome, CidadeCom, Marca) VALUES (1, 0, 'Silva', 1, ?), "
              "(2, 0, 'Silvana', 2, 0), (3, 0, 'Souza', 1, ?), (4, 1, 'Silva Fornecedor', 1, ?)",
              {m, m, m});
    for (int i = 5; i <= 60; ++i)
        b.executa("INSERT INTO Clientes (Codigo, Tipo, Nome, CidadeCom, Marca) VALUES (?, 0, ?, 2, ?)",
                  {i, QStringLiteral("Cliente %1").arg(i), i % 2 ? m : 0});
}

DefinicaoProcura Definicao() {
    DefinicaoProcura d;
    d.tabela = "Clientes";
    d.condicao = "Tipo = ?";
    d.parametros = {0};
    d.campos = {CampoDireto("Nome", "Nome"), CampoBusca("Cidade", "CidadeCom", "Cidades")};
    return d;
}

} // namespace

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

    // The dialog's opening clears an earlier search's marks; its OK marks what the criteria find.
    void marcasDaProcura_data() {
        QTest::addColumn<bool>("abertura");
        QTest::newRow("abertura limpa as marcas") << true;
        QTest::newRow("OK marca o que achou") << false;
    }
    void marcasDaProcura() {
        QFETCH(bool, abertura);
        const auto r = VerificaQueda([abertura](BancoDados& b) { Pessoas(b, abertura); },
                                     [abertura](BancoDados& b) {
                                         // Opening a fixture without marks writes nothing to the file.
                                         PreparaProcura(b, Definicao());
                                         if (abertura) return;
                                         QList<CriterioProcura> criterios(2);
                                         criterios[0].valor = "silva";
                                         criterios[1] = {1, Operador::IgualA, "Londrina", true};
                                         QCOMPARE(MontandoFiltro(b, Definicao(), criterios), 58);
                                     },
                                     {"Clientes"});
        QVERIFY2(r.ok, qPrintable(r.texto));
    }
};

QTEST_MAIN(TstQuedaComum)
#include "tst_queda_comum.moc"
