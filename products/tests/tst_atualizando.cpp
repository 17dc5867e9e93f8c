// The global price update as one command: plain products through the stored chain, every mix
// variant, composites in dependency order from the in-use variant's cost and their components;
// rows that cannot be priced keep their prices and mark and are named; a database refusal
// mid-run leaves every table as it was.
#include "tst_atualizando.h"
#include "core/AtualizandoPrecos.h"
#include "core/BancoDados.h"
#include "core/Precos.h"
#include "testing/Fixture.h"
#include <QSqlRecord>
#include <QtTest>

using namespace produtos;
using namespace teste;

namespace {

const QDate Hoje(2024, 3, 15);

// The labour at 10.00 an hour: a mix of `horas` an hour per m3 costs 10 × horas.
void PrecoDaMaoDeObra(comum::BancoDados& b) {
    DefineCusto(b, Codigo(b, QStringLiteral("Mão-de-Obra")), 10.0);
}

QString Tabelas(comum::BancoDados& b) {
    QString t;
    for (const char* sql : {"SELECT * FROM Produtos ORDER BY CodigoProduto", "SELECT * FROM Deviro ORDER BY Codigo",
                            "SELECT * FROM Linhas ORDER BY CodigoLinha", "SELECT * FROM FormaPagamento"}) {
        QSqlQuery q = b.consulta(QString::fromLatin1(sql));
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                t += q.value(i).toString() + QLatin1Char('|');
        t += QLatin1Char('\n');
    }
    return t;
}

} // namespace

class TstAtualizando : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void simples_data() {
        QTest::addColumn<QVariant>("custo");
        QTest::addColumn<QVariant>("perda");
        QTest::addColumn<QVariant>("lucro");
        QTest::addColumn<QVariant>("imposto");
        QTest::addColumn<QVariantList>("esperado"); // cost with loss, sale price, sale price with tax
        const QVariant nulo;
        QTest::newRow("the chain") << QVariant(100.0) << QVariant(10) << QVariant(20) << QVariant(5)
                                   << QVariantList{110.0, 132.0, 138.6};
        QTest::newRow("empty BDI") << QVariant(100.0) << QVariant(10) << nulo << QVariant(5)
                                   << QVariantList{110.0, 110.0, 115.5};
        QTest::newRow("empty loss counts 0, prices kept")
            << QVariant(100.0) << nulo << QVariant(20) << nulo << QVariantList{100.0, 120.0, 120.0};
        QTest::newRow("empty cost: every price empty")
            << nulo << QVariant(10) << QVariant(20) << QVariant(5) << QVariantList{nulo, nulo, nulo};
        QTest::newRow("four places at each step")
            << QVariant(3.3333) << QVariant(10) << QVariant(10) << nulo << QVariantList{3.6666, 4.0333, 4.0333};
    }
    void simples() {
        QFETCH(QVariant, custo);
        QFETCH(QVariant, perda);
        QFETCH(QVariant, lucro);
        QFETCH(QVariant, imposto);
        QFETCH(QVariantList, esperado);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        const qint64 p = Produto(*b, "Tijolo", custo, perda, lucro, imposto);
        b->executa("UPDATE Produtos SET PrecoCustoComPerda = 1, PrecoRezovEemImposto = 1, PrecoVendaComImposto = 1 "
                   "WHERE CodigoProduto = ?",
                   {p});
        const ResultadoAtualizacao r = AtualizaTodosPrecos(*b, Hoje);
        QVERIFY2(r.naoAtualizados.isEmpty(), qPrintable(r.naoAtualizados.join('|')));
        QCOMPARE(r.atualizados, b->valor("SELECT COUNT(*) FROM Produtos").toInt());
        QCOMPARE(Preco(*b, p, "PrecoCustoComPerda"), esperado[0]);
        QCOMPARE(Preco(*b, p, "PrecoRezovEemImposto"), esperado[1]);
        QCOMPARE(Preco(*b, p, "PrecoVendaComImposto"), esperado[2]);
        QCOMPARE(Coluna(*b, "Produtos", "CodigoProduto", p, "DataPrecoCusto").toString(), QStringLiteral("2024-03-15"));
        QCOMPARE(Coluna(*b, "Produtos", "CodigoProduto", p, "DataPrecoVenda").toString(), QStringLiteral("2024-03-15"));
        QCOMPARE(Coluna(*b, "Produtos", "CodigoProduto", p, "Atualizado").toInt(), -1);
        // Lines and the payment terms row marked too.
        QCOMPARE(b->valor("SELECT COUNT(*) FROM Linhas WHERE IFNULL(Atualizado, 0) = 0").toInt(), 0);
        QCOMPARE(b->valor("SELECT COUNT(*) FROM FormaPagamento WHERE Atualizado = -1").toInt(),
                 b->valor("SELECT COUNT(*) FROM FormaPagamento").toInt());
    }

    // 250 l of a mix whose in-use variant costs 200.00 a m3 with loss (the labour's new cost times
    // 20 hours), plus 2 × 3.50 and 0.5 × 10.00: 62.00; its rates then run the chain.
    void composto_data() {
        QTest::addColumn<bool>("emUso");
        QTest::addColumn<QVariant>("volume");
        QTest::addColumn<double>("custo");
        QTest::newRow("concrete share and components") << true << QVariant(250.0) << 62.0;
        QTest::newRow("no variant in use: no concrete share") << false << QVariant(250.0) << 12.0;
        QTest::newRow("no concrete") << true << QVariant(0.0) << 12.0;
    }
    void composto() {
        QFETCH(bool, emUso);
        QFETCH(QVariant, volume);
        QFETCH(double, custo);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        PrecoDaMaoDeObra(*b);
        const qint64 variante = Traco(*b, 4, emUso, {{"MaodeObra", 20}});
        Traco(*b, 4, false, {{"MaodeObra", 50}});
        const qint64 a = Produto(*b, "Grampo", 3.5);
        const qint64 c = Produto(*b, "Tela", 10.0);
        const qint64 p = Produto(*b, "Laje", 1.0, 10, 20, 10, true, 4, volume);
        Componente(*b, p, a, 2.0);
        Componente(*b, p, c, 0.5);
        Componente(*b, p, 99999, 3.0); // gone: adds nothing
        const ResultadoAtualizacao r = AtualizaTodosPrecos(*b, Hoje);
        QVERIFY2(r.naoAtualizados.isEmpty(), qPrintable(r.naoAtualizados.join('|')));
        QCOMPARE(CustoTraco(*b, variante, "PrecoCustoComPerda"), QVariant(200.0));
        QCOMPARE(Preco(*b, p, "PrecoCustoSemPerda"), QVariant(custo));
        const ValoresPreco v{custo, 10, custo * 1.1, 20, custo * 1.1 * 1.2, 10, custo * 1.1 * 1.2 * 1.1};
        QVERIFY(std::fabs(Preco(*b, p, "PrecoCustoComPerda").toDouble() - v[2]) < 1e-9);
        QVERIFY(std::fabs(Preco(*b, p, "PrecoVendaComImposto").toDouble() - v[6]) < 1e-9);
        QCOMPARE(Coluna(*b, "Produtos", "CodigoProduto", p, "Atualizado").toInt(), -1);
    }

    // B is made of A, both composite, with the input's cost changed: one run brings A's new cost
    // into B whichever has the lower code.
    void compostosAninhados_data() {
        QTest::addColumn<bool>("componenteAntes");
        QTest::newRow("component with the lower code") << true;
        QTest::newRow("component with the higher code") << false;
    }
    void compostosAninhados() {
        QFETCH(bool, componenteAntes);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        const qint64 insumo = Produto(*b, "Arame", 2.0);
        qint64 a = 0, bb = 0;
        if (componenteAntes) {
            a = Produto(*b, "Armação", 0.0, 0, 0, 0, true);
            bb = Produto(*b, "Poste", 0.0, 0, 0, 0, true);
        } else {
            bb = Produto(*b, "Poste", 0.0, 0, 0, 0, true);
            a = Produto(*b, "Armação", 0.0, 0, 0, 0, true);
        }
        Componente(*b, a, insumo, 3.0);
        Componente(*b, bb, a, 2.0);
        Componente(*b, bb, insumo, 1.0);
        const ResultadoAtualizacao r = AtualizaTodosPrecos(*b, Hoje);
        QVERIFY(r.naoAtualizados.isEmpty());
        QCOMPARE(Preco(*b, a, "PrecoCustoSemPerda"), QVariant(6.0));
        QCOMPARE(Preco(*b, bb, "PrecoCustoSemPerda"), QVariant(14.0));
    }

    // What cannot be priced keeps its prices and mark and is named; what depends on it too; the
    // rest is priced.
    void naoPrecificados() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        PrecoDaMaoDeObra(*b);
        DefineCusto(*b, Codigo(*b, "Cimento 32"), 25.0);
        b->executa("UPDATE Produtos SET Peso = NULL WHERE NomeProduto = 'Cimento 32'");
        const qint64 fck20 = Traco(*b, 1, true,
                                   {{"NomeTraco", "Fck 20"},
                                    {"TracoCimentoCod", Codigo(*b, "Cimento 32")},
                                    {"Cimento", 300},
                                    {"Atualizado", true}});
        Traco(*b, 2, true, {{"MaodeObra", 20}});
        const qint64 semTraco = Produto(*b, "Viga", 1.0, 0, 0, 0, true, 1, 100.0);
        const qint64 semVolume = Produto(*b, "Estaca", 1.0, 0, 0, 0, true, 2, QVariant());
        const qint64 acima = Produto(*b, "Kit", 1.0, 0, 0, 0, true);
        Componente(*b, acima, semVolume, 1.0);
        const qint64 ciclo1 = Produto(*b, "Ciclo A", 1.0, 0, 0, 0, true);
        const qint64 ciclo2 = Produto(*b, "Ciclo B", 1.0, 0, 0, 0, true);
        Componente(*b, ciclo1, ciclo2, 1.0);
        Componente(*b, ciclo2, ciclo1, 1.0);
        const qint64 bom = Produto(*b, "Bloco", 0.0, 0, 0, 0, true, 2, 500.0);
        // No concrete in it: the mix that failed does not hold it back.
        const qint64 semConcreto = Produto(*b, "Tampa", 0.0, 0, 0, 0, true, 1, 0.0);
        // Marked updated before the run: a failure leaves them pending, so a restart shows red.
        for (qint64 p : {semTraco, semVolume, acima, ciclo1, ciclo2})
            b->executa("UPDATE Produtos SET PrecoCustoComPerda = 7, Atualizado = -1 WHERE CodigoProduto = ?", {p});

        const ResultadoAtualizacao r = AtualizaTodosPrecos(*b, Hoje);
        QCOMPARE(
            r.naoAtualizados,
            (QStringList{"Traço Fck 20, variante 0: o cimento Cimento 32 não tem peso", "Ciclo A: composição circular",
                         "Ciclo B: composição circular", "Viga: o traço Fck 20 não pôde ser atualizado",
                         "Estaca: falta o volume de concreto", "Kit: o componente Estaca não pôde ser atualizado"}));
        for (qint64 p : {semTraco, semVolume, acima, ciclo1, ciclo2}) {
            QCOMPARE(Coluna(*b, "Produtos", "CodigoProduto", p, "PrecoCustoComPerda").toLongLong(), 7);
            QCOMPARE(Coluna(*b, "Produtos", "CodigoProduto", p, "Atualizado").toInt(), 0);
            QVERIFY(Coluna(*b, "Produtos", "CodigoProduto", p, "DataPrecoVenda").isNull());
        }
        QCOMPARE(Preco(*b, bom, "PrecoCustoSemPerda"), QVariant(100.0));
        QCOMPARE(Coluna(*b, "Produtos", "CodigoProduto", bom, "Atualizado").toInt(), -1);
        QCOMPARE(Preco(*b, semConcreto, "PrecoCustoSemPerda"), QVariant(0.0));
        QCOMPARE(Coluna(*b, "Produtos", "CodigoProduto", semConcreto, "Atualizado").toInt(), -1);
        QCOMPARE(Coluna(*b, "Deviro", "Codigo", fck20, "Atualizado").toInt(), 0);
        QVERIFY(Coluna(*b, "Deviro", "Codigo", fck20, "DataCotacao").isNull());
        QCOMPARE(r.atualizados, b->valor("SELECT COUNT(*) FROM Produtos").toInt() - 5);
    }

    // A refusal of the database mid-run (here a trigger on the last composite) undoes the whole
    // run: every table as it was.
    void recusaNoMeio() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        PrecoDaMaoDeObra(*b);
        Traco(*b, 1, true, {{"MaodeObra", 2}});
        Produto(*b, "Tijolo", 5.0, 10, 10, 10);
        const qint64 ultimo = Produto(*b, "Laje", 0.0, 0, 0, 0, true, 1, 100.0);
        b->executa("CREATE TRIGGER recusa BEFORE UPDATE ON Produtos WHEN NEW.CodigoProduto = " +
                   QString::number(ultimo) + " BEGIN SELECT RAISE(ABORT, 'recusado'); END");
        const QString antes = Tabelas(*b);
        QVERIFY(comum::teste::NumeroDoErro([&] { AtualizaTodosPrecos(*b, Hoje); }) != 0);
        QCOMPARE(Tabelas(*b), antes);
        QCOMPARE(b->nivelTransacao(), 0);
    }

    // The bar's count: every product once, up to the product count.
    void progresso() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Produto(*b, "Tijolo", 5.0);
        const qint64 p = Produto(*b, "Laje", 0.0, 0, 0, 0, true);
        const qint64 q = Produto(*b, "Ciclo", 0.0, 0, 0, 0, true);
        Componente(*b, q, q, 1.0);
        Q_UNUSED(p);
        QList<int> feitos;
        int totalVisto = -1;
        AtualizaTodosPrecos(*b, Hoje, [&](int f, int t) {
            feitos << f;
            totalVisto = t;
        });
        const int total = b->valor("SELECT COUNT(*) FROM Produtos").toInt();
        QCOMPARE(totalVisto, total);
        QCOMPARE(feitos.size(), total);
        for (int i = 0; i < feitos.size(); ++i)
            QCOMPARE(feitos[i], i + 1);
    }
};

QTEST_GUILESS_MAIN(TstAtualizando)
#include "tst_atualizando.moc"
