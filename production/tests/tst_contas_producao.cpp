// The "Consumo e Produtividade" figures of a report (predicted cement, steel and concrete, the
// deviations in red or blue, the ratios per man on the shown figures, fields with nothing to show
// left empty) and the concrete made per day over a period with the period's total.
#include "core/BancoDados.h"
#include "core/ContasProducao.h"
#include "core/VolumesPorDia.h"
#include "testing/Fixture.h"
#include <QtTest>

using comum::BancoDados;
using namespace producao;

Q_DECLARE_METATYPE(QList<producao::ItemProduzido>)
Q_DECLARE_METATYPE(producao::ConsumoRegistrado)

namespace {

// Lines 2 "Cimentos" and 3 "Ferragens" come with the blank database. Laje (101) is composite:
// 500 litres of mix 1 per unit and 12 m of Aço (202, 0,395 kg/m): 0,5 m3, 150 kg of cement and
// 4,74 kg of steel a unit. Bloco (102) carries mix 2, which has no variant in use. Poste (104)
// is plain; Barra (203) is steel of 2 kg a unit on its own.
constexpr qint64 Laje = 101, Bloco = 102, Poste = 104, Barra = 203;

void Fixture(BancoDados& b) {
    b.executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo) VALUES (10, 'Pré-Moldados', 0)");
    b.executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha, Unidade, Composto, Volume, Peso, "
              "CodigoTraco) VALUES (101, 'Laje', 10, 1, -1, 500, 0, 1), (102, 'Bloco', 10, 1, -1, 200, 0, 2), "
              "(104, 'Poste', 10, 1, 0, 0, 50, 0), (201, 'Cimento', 2, 6, 0, 0, 1, 0), "
              "(202, 'Aço CA-50', 3, 6, 0, 0, 0.395, 0), (203, 'Barra', 3, 6, 0, 0, 2, 0)");
    b.executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (101, 202, 12)");
    b.executa("INSERT INTO Deviro (NomeTraco, CodigoTraco, Plantao, Volumetrico, Cimento, AparCim, TracoCimentoCod) "
              "VALUES ('Traço 1', 1, -1, 0, 300, 1.4, 201), ('Traço 2', 2, 0, 0, 300, 1.4, 201)");
}

ConsumoRegistrado Registrado(double homemConcreto, double homemFerragem, double cimento, double ferragem) {
    return {homemConcreto, homemFerragem, cimento, ferragem};
}

// Fields 4 to 11 as the tab shows them; a deviation followed by "r" (red) or "a" (blue).
QStringList Campos(const ContasRelatorio& c) {
    auto desvio = [](const DesvioConta& d) { return d.Calculado ? d.Texto + (d.Maior ? " r" : " a") : QString(); };
    auto campo = [](const ValorConta& v) { return v.Calculado ? v.Texto : QString(); };
    return {campo(c.CimentoPrevisto),  campo(c.AcoPrevisto),      campo(c.ConcretoPrevisto),
            campo(c.ConcretoPorHomem), campo(c.ArmaduraPorHomem), campo(c.ConcretoArmadoPorHomem),
            desvio(c.DesvioCimento),   desvio(c.DesvioAco)};
}

} // namespace

class TstContasProducao : public QObject {
    Q_OBJECT

    comum::teste::PastaDadosTeste dados_;
    std::unique_ptr<BancoDados> banco_;

private slots:
    void initTestCase() {
        banco_ = dados_.abre();
        Fixture(*banco_);
    }

    void FazendoContas_data() {
        QTest::addColumn<QList<ItemProduzido>>("itens");
        QTest::addColumn<ConsumoRegistrado>("registrado");
        QTest::addColumn<QStringList>("campos");
        QTest::addColumn<int>("avisos");
        using I = QList<ItemProduzido>;
        // The steel ratio divides the shown 9,5, not 9,48.
        QTest::newRow("recorded as predicted: 0,00 in blue")
            << I{{Laje, 2}} << Registrado(2, 1, 300, 9.48)
            << QStringList{"300,0", "9,5", "1,000", "0,50", "9,50", "0,33", "0,00 a", "0,00 a"} << 0;
        QTest::newRow("above by less than the shown 0,00: blue")
            << I{{Laje, 2}} << Registrado(2, 1, 300.01, 9.4804)
            << QStringList{"300,0", "9,5", "1,000", "0,50", "9,50", "0,33", "0,00 a", "0,00 a"} << 0;
        QTest::newRow("10 % above in red, 10 % below in blue")
            << I{{Laje, 2}} << Registrado(4, 2, 330, 9.48 * 0.9)
            << QStringList{"300,0", "9,5", "1,000", "0,25", "4,75", "0,17", "10,00 r", "10,00 a"} << 0;
        QTest::newRow("a zero leaves its fields empty")
            << I{{Laje, 2}} << Registrado(0, 2, 0, 12)
            << QStringList{"300,0", "9,5", "1,000", "", "4,75", "0,50", "", "26,58 r"} << 0;
        QTest::newRow("no lines: predictions at zero, no deviation")
            << I{} << Registrado(2, 1, 300, 10) << QStringList{"0,0", "0,0", "0,000", "", "", "", "", ""} << 0;
        QTest::newRow("deleted line, plain steel, plain product, mix not in use")
            << I{{Laje, 2}, {Barra, 0}, {Barra, 3}, {Poste, 4}, {Bloco, 1}} << Registrado(1, 1, 0, 0)
            << QStringList{"300,0", "15,5", "1,000", "1,00", "15,50", "0,50", "", ""} << 1;
        QTest::newRow("thousands grouped")
            << I{{Laje, 24}} << Registrado(3, 0, 3000, 0)
            << QStringList{"3.600,0", "113,8", "12,000", "4,00", "", "4,00", "16,67 a", ""} << 0;
    }
    void FazendoContas() {
        QFETCH(QList<ItemProduzido>, itens);
        QFETCH(ConsumoRegistrado, registrado);
        QFETCH(QStringList, campos);
        QFETCH(int, avisos);
        const ContasRelatorio c = producao::FazendoContas(*banco_, itens, registrado);
        QCOMPARE(Campos(c), campos);
        QCOMPARE(c.Avisos.size(), avisos);
        if (avisos) QCOMPARE(c.Avisos.first().texto, QString("Traço não encontrado!"));
    }

    void volumesPorDia_data() {
        // Reports by day: 4/3 Laje 2; 5/3 two reports of Laje 1, one at 14:30; 8/3 Poste 5 (no
        // concrete); 10/3 and 11/3 Bloco 1 (mix not in use); 12/3 at 23:59 Laje 4 and Barra 1;
        // 13/3 Laje 2.
        auto b = dados_.abre();
        b->executa("INSERT INTO VendaOrdemProd (NumRelatorio, NumeroDocto, DataEmissao) VALUES "
                   "(1, 'MAA0001', '2009-03-04'), (2, 'MAA0002', '2009-03-05'), (3, 'MAA0003', '2009-03-05 14:30:00'), "
                   "(4, 'MAA0004', '2009-03-08'), (5, 'MAA0005', '2009-03-10'), (6, 'MAA0006', '2009-03-11'), "
                   "(7, 'MAA0007', '2009-03-12 23:59:00'), (8, 'MAA0008', '2009-03-13')");
        b->executa("INSERT INTO VendaVedididu (NumRelatorio, NumeroDocto, CodigoProduto, QdeVedididu) VALUES "
                   "(1, 'FAA0001', 101, 2), (2, 'FAA0001', 101, 1), (3, 'FAA0002', 101, 1), (4, 'FAA0001', 104, 5), "
                   "(5, 'FAA0001', 102, 1), (6, 'FAA0001', 102, 1), (7, 'FAA0002', 101, 4), (7, 'FAA0002', 203, 1), "
                   "(8, 'FAA0001', 101, 2)");

        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<QDate>("fim");
        QTest::addColumn<QStringList>("dias");
        QTest::addColumn<double>("total");
        QTest::addColumn<int>("avisos");
        QTest::newRow("5 to 12 March: both ends, summed day, days without concrete left out")
            << QDate(2009, 3, 5) << QDate(2009, 3, 12) << QStringList{"05/03/2009 1", "12/03/2009 2"} << 3.0 << 1;
        QTest::newRow("one day") << QDate(2009, 3, 13) << QDate(2009, 3, 13) << QStringList{"13/03/2009 1"} << 1.0 << 0;
        QTest::newRow("the whole month") << QDate(2009, 3, 1) << QDate(2009, 3, 31)
                                         << QStringList{"04/03/2009 1", "05/03/2009 1", "12/03/2009 2", "13/03/2009 1"}
                                         << 5.0 << 1;
        QTest::newRow("only days without concrete")
            << QDate(2009, 3, 8) << QDate(2009, 3, 11) << QStringList{} << 0.0 << 1;
        QTest::newRow("no production") << QDate(2009, 4, 1) << QDate(2009, 4, 30) << QStringList{} << 0.0 << 0;
        QTest::newRow("ending before it starts")
            << QDate(2009, 3, 12) << QDate(2009, 3, 5) << QStringList{} << 0.0 << 0;
    }
    void volumesPorDia() {
        QFETCH(QDate, inicio);
        QFETCH(QDate, fim);
        QFETCH(QStringList, dias);
        QFETCH(double, total);
        QFETCH(int, avisos);
        const DadosVedididu d = producao::VolumesPorDia(*banco_, inicio, fim);
        QStringList r;
        for (const DiaVedididu& dia : d.DiasVedididu) {
            r << dia.Dia + ' ' + QString::number(dia.Volume);
            QCOMPARE(dia.Data.toString("dd/MM/yyyy"), dia.Dia);
        }
        QCOMPARE(r, dias);
        QCOMPARE(d.TotalPeriodo, total);
        QCOMPARE(d.Avisos.size(), avisos);
    }
};

QTEST_GUILESS_MAIN(TstContasProducao)
#include "tst_contas_producao.moc"
