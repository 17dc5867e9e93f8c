// The composition report: composition rows in stored order with the component's unit, a product
// without components on one row, the volume on a product's first row only, "cont... " on a page
// that starts inside a product, and each line's footer counting the products printed in it.
#include "reports/Compsele.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "tst_relatorio_produto.h"
#include <QtTest>

using namespace produtos;

namespace {

// The texts between the first column headings and the page number.
QStringList Corpo(const comum::Documento& d) {
    QStringList t = d.textos(0);
    const qsizetype i = t.indexOf("Quantidade  ");
    return t.mid(i + 1, t.size() - i - 2);
}

} // namespace

class TstCompsele : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void linhasEContagens() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        teste::BaseRelatorio base(*b);
        const qint64 insumos = base.linha("Insumos", true);
        const qint64 blocos = base.linha("Blocos \"B\"");
        const qint64 kg = base.unidade("kg");
        const qint64 areia = base.produto(insumos, "Areia D'Ouro", base.unidade("m3"), {}, {}, {}, false);
        const qint64 aco = base.produto(insumos, "Aço", kg, 2.5);
        const qint64 bloco = base.produto(blocos, "Bloco 14", base.unidade("un"), 12.5);
        base.componente(bloco, aco, 0.5);
        base.componente(bloco, areia, 2);
        base.componente(bloco, 9999, 3);       // a component that no longer exists
        base.produto(blocos, "Bloco 09", 777); // a unit code without a row
        Compsele r(*b, {});
        const comum::Documento d = r.gera();
        r.fecha();
        QVERIFY(!r.falhou());
        QCOMPARE(d.titulo(), "Produtos e sua Composição");
        // Aço: no components, its volume; Insumos counts 1 (Areia is not marked).
        // Bloco 09 comes before Bloco 14: blank unit, volume "0", no components.
        QCOMPARE(Corpo(d), QStringList({"Aço",
                                        "kg",
                                        "2,5",
                                        "Número de Produtos na Linha:",
                                        "1",
                                        "Blocos \"B\"",
                                        "Nome do Produto",
                                        "Unidade",
                                        "Volume",
                                        "Prod. Componente",
                                        "Unidade",
                                        "Quantidade  ",
                                        "Bloco 09",
                                        "0",
                                        "Bloco 14",
                                        "un",
                                        "12,5",
                                        "Aço",
                                        "kg",
                                        "0,5",
                                        "Areia D'Ouro",
                                        "m3",
                                        "2",
                                        "3",
                                        "Número de Produtos na Linha:",
                                        "2"}));
        // One rule under each line's rows.
        QCOMPARE(teste::Riscos(d, 0), 2);
        QCOMPARE(teste::Marcadores(d),
                 QStringList({"Insumos", "Insumos\\Aço", "Blocos \"B\"", "Blocos \"B\"\\Bloco 09",
                              "Blocos \"B\"\\Bloco 14", "Blocos \"B\"\\Bloco 14", "Blocos \"B\"\\Bloco 14"}));
    }

    // Two lines of the same name whose product names interleave: each line prints once, with its
    // own products, and its footer counts them.
    void linhasHomonimas() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        teste::BaseRelatorio base(*b);
        const qint64 a = base.linha("Tubos");
        const qint64 c = base.linha("Tubos");
        base.produto(a, "Tubo 1");
        base.produto(c, "Tubo 2");
        base.produto(a, "Tubo 3");
        Compsele r(*b, {});
        const QStringList t = teste::TodosTextos(r.gera());
        QStringList contagens;
        for (qsizetype i = 0; i < t.size(); ++i)
            if (t[i] == "Número de Produtos na Linha:") contagens << t[i + 1];
        QCOMPARE(contagens, QStringList({"2", "1"}));
        QCOMPARE(t.count("Tubos"), 2);
        QVERIFY(t.indexOf("Tubo 3") < t.indexOf("Tubo 2"));
    }

    void quebraDePagina() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        teste::BaseRelatorio base(*b);
        const qint64 areia = base.produto(base.linha("Insumos", true), "Areia", {}, {}, {}, {}, false);
        const qint64 p = base.produto(base.linha("Lajes"), "Laje H12", base.unidade("m2"), 12.5);
        for (int i = 0; i < 70; ++i)
            base.componente(p, areia, i + 1);
        Compsele r(*b, {});
        const comum::Documento d = r.gera();
        QCOMPARE(d.paginas(), 2);
        const QStringList p1 = d.textos(0);
        const QStringList p2 = d.textos(1);
        QCOMPARE(p1.count("12,5"), 1);
        QVERIFY(!p1.contains("Número de Produtos na Linha:"));
        const qsizetype i = p2.indexOf("Quantidade  ");
        QCOMPARE(p2.at(2), "Lajes");
        QCOMPARE(p2.mid(i + 1, 4), QStringList({"cont... Laje H12", "m2", "12,5", "Areia"}));
        QCOMPARE(p2.count("cont... Laje H12"), 1);
        QCOMPARE(p2.count("12,5"), 1);
        QCOMPARE(p2.at(p2.size() - 3), "Número de Produtos na Linha:");
        QCOMPARE(p2.at(p2.size() - 2), "1");
    }

    void numeroInvalido() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        teste::BaseRelatorio base(*b);
        base.produto(base.linha("Lajes"), "Laje", {}, "quarenta");
        int numero = 0;
        comum::Relatorio::defineTratadorDeErro([&](const QString&, const QString&, int n) { numero = n; });
        Compsele r(*b, {});
        r.gera();
        comum::Relatorio::defineTratadorDeErro({});
        QVERIFY(r.falhou());
        QCOMPARE(numero, 13);
    }
};

QTEST_MAIN(TstCompsele)
#include "tst_compsele.moc"
