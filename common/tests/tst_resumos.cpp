// The distinct count of the report summaries: texts without letter case, numbers by value, empty
// values left out, and its reset with the group or never for the whole report.
#include "core/Moeda.h"
#include "reports/Resumos.h"
#include <QtTest>

using namespace comum;

// Each test registers controls in a fresh Resumos, feeds it rows one at a time through acumula,
// and asks for the result with the address of the control it registered.
class TstResumos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void contagemDistinta_data() {
        QTest::addColumn<QVariantList>("valores");
        QTest::addColumn<qlonglong>("quantos");
        QTest::newRow("nothing") << QVariantList{} << 0LL;
        QTest::newRow("repeats count once") << QVariantList{"Tubos", "Blocos", "Tubos"} << 2LL;
        QTest::newRow("letter case ignored") << QVariantList{"Tubos", "TUBOS", "tubos"} << 1LL;
        QTest::newRow("accents count") << QVariantList{"Agua", "Água"} << 2LL;
        // The quote marks in the second value are part of its text, while the first and third are
        // equal: 2.
        QTest::newRow("quotes and apostrophes") << QVariantList{"d'Água", "\"d'Água\"", "d'Água"} << 2LL;
        QTest::newRow("null and empty left out") << QVariantList{QVariant(), "", "Tubos"} << 1LL;
        // 1, 1.0 and qlonglong(1) are one value in three types, and 2.5 is the second.
        QTest::newRow("numbers by value") << QVariantList{1, 1.0, qlonglong(1), 2.5} << 2LL;
        QTest::newRow("money by value") << QVariantList{QVariant::fromValue(Moeda::deCentavos(150)),
                                                        QVariant::fromValue(Moeda::deCentavos(150)),
                                                        QVariant::fromValue(Moeda::deCentavos(151))}
                                        << 2LL;
    }
    void contagemDistinta() {
        QFETCH(QVariantList, valores);
        QFETCH(qlonglong, quantos);
        Controle c(TipoControle::Campo, "Linhas");
        // The control spells the field with capitals and the row's key is in lower case, so the
        // lookup must bridge the two.
        c.campo = "NomeLinha";
        c.resumo = Resumo::ContagemDistinta;
        Resumos r;
        r.adiciona(&c, 0);
        for (const QVariant& v : valores)
            r.acumula({{"nomelinha", v}});
        QCOMPARE(r.valor(&c).toLongLong(), quantos);
        QCOMPARE(FormataValor(r.valor(&c), {}), QString::number(quantos));
    }

    // A group's distinct count starts again with the group; the report's never does.
    void zera() {
        Controle grupo(TipoControle::Campo, "DoGrupo");
        grupo.campo = "NomeLinha";
        grupo.resumo = Resumo::ContagemDistinta;
        Controle relatorio(TipoControle::Campo, "DoRelatorio");
        relatorio.campo = "NomeLinha";
        relatorio.resumo = Resumo::ContagemDistinta;
        relatorio.alcance = AlcanceResumo::Relatorio;
        Resumos r;
        r.adiciona(&grupo, 0);
        // The second argument places the control: 0 is the group level that zeraGruposDesde(0)
        // clears, -1 the whole report.
        r.adiciona(&relatorio, -1);
        r.acumula({{"nomelinha", "Tubos"}});
        r.acumula({{"nomelinha", "Blocos"}});
        r.zeraGruposDesde(0);
        r.zeraPagina();
        // Both stood at 2 before the resets. The group now knows this value alone and gives 1. The
        // report still remembers it from the first row and stays at 2, where a count that had lost
        // its memory of values would reach 3.
        r.acumula({{"nomelinha", "Tubos"}});
        QCOMPARE(r.valor(&grupo).toLongLong(), 1);
        QCOMPARE(r.valor(&relatorio).toLongLong(), 2);
    }
};

QTEST_MAIN(TstResumos)
#include "tst_resumos.moc"
