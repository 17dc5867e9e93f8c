// Lines a record edits: removal keeps the element at amount 0, a new line takes the index after
// the highest, sums skip removed lines; row texts carry the index in their last cell.
#include "core/LinhasEditaveis.h"

#include <QTest>

using namespace comum;

namespace item {
struct Reg {
    QString nome;
    double qde = 0;
    Moeda valor;
    bool operator==(const Reg&) const = default;
};
Moeda ValorDaLinha(const Reg& r) {
    return r.valor;
}
void ZeraLinha(Reg& r) {
    r.qde = 0;
    r.valor = Moeda();
}
} // namespace item

namespace {
item::Reg reg(const char* nome, double qde, std::int64_t centavos) {
    return {QString::fromUtf8(nome), qde, Moeda::deCentavos(centavos)};
}
} // namespace

class TesteLinhasEditaveis : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listaVaziaGuardaElementoZero() {
        LinhasEditaveis<item::Reg> l;
        QCOMPARE(l.UBound(), 0);
        QCOMPARE(l.ProximoIndice(), 1);
        QCOMPARE(l.Elementos().size(), 1);
        QVERIFY(!l.Existe(0));
        QCOMPARE(l.Soma(), Moeda());
        QVERIFY(l.Vivas().isEmpty());
        QVERIFY(!l.Remove(0));
        QVERIFY(!l.Remove(1));
    }

    // Remove a line and add the same one again: the removed element stays at 0 with its name,
    // the new one takes the next index, and neither the sum nor the lines to save count it twice.
    void removerEReincluir() {
        LinhasEditaveis<item::Reg> l;
        QCOMPARE(l.Adiciona(reg("Tubo 30", 2, 10000)), 1);
        QCOMPARE(l.Adiciona(reg("Laje", 1, 25050)), 2);
        QCOMPARE(l.Soma(), Moeda::deCentavos(35050));

        QVERIFY(l.Remove(1));
        QCOMPARE(l.UBound(), 2);
        QCOMPARE(l[1].nome, QStringLiteral("Tubo 30"));
        QCOMPARE(l[1].qde, 0.0);
        QCOMPARE(l[1].valor, Moeda());
        QCOMPARE(l.Soma(), Moeda::deCentavos(25050));
        QCOMPARE(l.Vivas(), QList<int>({2}));

        QCOMPARE(l.ProximoIndice(), 3);
        QCOMPARE(l.Adiciona(reg("Tubo 30", 3, 15000)), 3);
        QCOMPARE(l.Soma(), Moeda::deCentavos(40050));
        QCOMPARE(l.Vivas(), QList<int>({2, 3}));

        // Removing the highest line does not hand its index out again.
        QVERIFY(l.Remove(3));
        QCOMPARE(l.ProximoIndice(), 4);
    }

    void defineCresceAteOIndice() {
        LinhasEditaveis<item::Reg> l;
        QVERIFY(!l.Define(0, reg("x", 1, 100)));
        QVERIFY(l.Define(3, reg("c", 1, 300)));
        QCOMPARE(l.UBound(), 3);
        QCOMPARE(l[1], item::Reg{});
        QCOMPARE(l.Soma(), Moeda::deCentavos(300));
        QCOMPARE(l.Vivas(), QList<int>({3}));
        QVERIFY(l.Define(1, reg("a", 1, 100)));
        QCOMPARE(l.UBound(), 3);
        QCOMPARE(l.ProximoIndice(), 4);

        LinhasEditaveis<item::Reg> copia = l;
        QVERIFY(copia == l);
        copia.Remove(1);
        QVERIFY(!(copia == l));
        l.Limpa();
        QCOMPARE(l.UBound(), 0);
    }

    void indiceDaLinha_data() {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<int>("indice");
        QTest::newRow("ultima celula") << "05-01-2010\t\t\tConta\t\t1.500,00\t7" << 7;
        QTest::newRow("so o indice") << "12" << 12;
        QTest::newRow("vazia") << "a\tb\t" << -1;
        QTest::newRow("zero nao e linha") << "a\t0" << -1;
        QTest::newRow("negativo") << "a\t-2" << -1;
        QTest::newRow("texto") << "a\tx1" << -1;
        QTest::newRow("decimal") << "a\t1,5" << -1;
    }
    void indiceDaLinha() {
        QFETCH(QString, linha);
        QFETCH(int, indice);
        QCOMPARE(IndiceDaLinha(linha), indice);
    }

    void celulasEMontagem() {
        const QString linha = MontaLinha({QStringLiteral("Tubo"), QString(), QStringLiteral("2")}, 4);
        QCOMPARE(linha, QStringLiteral("Tubo\t\t2\t4"));
        QCOMPARE(CelulaDaLinha(linha, 0), QStringLiteral("Tubo"));
        QCOMPARE(CelulaDaLinha(linha, 1), QString());
        QCOMPARE(CelulaDaLinha(linha, 3), QStringLiteral("4"));
        QCOMPARE(CelulaDaLinha(linha, 9), QString());
        QCOMPARE(CelulaDaLinha(linha, -1), QString());
        QCOMPARE(IndiceDaLinha(linha), 4);
    }

    // Saved rows show "##,##0.00", loaded ones the plain conversion; both are summed exactly.
    void somaColuna() {
        const QStringList linhas = {
            QStringLiteral("a\t1.234,50\t1"), QStringLiteral("b\t1234,5\t2"), QStringLiteral("c\t0,01\t3"),
            QStringLiteral("d\t\t4"),         QStringLiteral("e\tabc\t5"),    QStringLiteral("curta"),
        };
        QCOMPARE(SomaColuna(linhas, 1), Moeda::deCentavos(246901));
        QCOMPARE(SomaColuna({}, 1), Moeda());
    }
};

QTEST_APPLESS_MAIN(TesteLinhasEditaveis)
#include "tst_linhas_editaveis.moc"
