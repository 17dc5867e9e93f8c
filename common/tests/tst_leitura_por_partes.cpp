// Rows read a part at a time: the same rows in the same order as one read of the whole, across
// parts that split a run of equal keys, with null keys; and no read lock held between two parts.
#include "core/BancoDados.h"
#include "core/Transacao.h"
#include "core/LeituraPorPartes.h"
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtTest>

using comum::BancoDados;
using comum::LeituraPorPartes;

class TstLeituraPorPartes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mesmasLinhasNaMesmaOrdem_data();
    void mesmasLinhasNaMesmaOrdem();
    void nenhumaTravaEntreAsPartes();
};

namespace {

// Keys with long runs of equal values, nulls among them, and codes out of key order.
void Preenche(BancoDados& b) {
    b.executa("CREATE TABLE T (Codigo INTEGER PRIMARY KEY, Data TEXT, Nome TEXT)");
    b.executa("CREATE INDEX ix_T_Data ON T (Data)");
    comum::Transacao t(b);
    for (int i = 1; i <= 257; ++i) {
        const int codigo = (i * 37) % 1000 + 1;
        const QVariant data = i % 11 == 0 ? QVariant() : QVariant(QString("2009-08-%1").arg(i % 5 + 10));
        const QVariant nome = i % 7 == 0 ? QVariant() : QVariant(QString("n%1").arg(i % 13));
        b.executa("INSERT INTO T (Codigo, Data, Nome) VALUES (?, ?, ?)", {codigo, data, nome});
    }
    t.confirma();
}

QStringList Todas(BancoDados& b, const QString& filtro, bool tres) {
    QStringList r;
    QSqlQuery q = b.consulta("SELECT Codigo FROM T WHERE " + filtro + " ORDER BY Data, " +
                             (tres ? "Nome, " : "") + "Codigo");
    while (q.next())
        r << q.value(0).toString();
    return r;
}

} // namespace

void TstLeituraPorPartes::mesmasLinhasNaMesmaOrdem_data() {
    QTest::addColumn<QString>("filtro");
    QTest::addColumn<int>("parte");
    QTest::addColumn<bool>("tres");
    QTest::newRow("tudo, partes de 1") << "1" << 1 << false;
    QTest::newRow("tudo, partes de 7") << "1" << 7 << false;
    QTest::newRow("tudo, partes menores que uma data") << "1" << 20 << false;
    QTest::newRow("tudo, uma parte exata") << "1" << 257 << false;
    QTest::newRow("tudo, uma parte maior") << "1" << 400 << false;
    QTest::newRow("sem datas nulas") << "Data IS NOT NULL AND Nome <> 'n3'" << 13 << false;
    QTest::newRow("só nulas") << "Data IS NULL" << 4 << false;
    QTest::newRow("nada") << "Data = '1999-01-01'" << 5 << false;
    QTest::newRow("três chaves, nomes nulos, partes de 1") << "1" << 1 << true;
    QTest::newRow("três chaves, partes de 6") << "1" << 6 << true;
}

void TstLeituraPorPartes::mesmasLinhasNaMesmaOrdem() {
    QFETCH(QString, filtro);
    QFETCH(int, parte);
    QFETCH(bool, tres);
    QTemporaryDir pasta;
    auto b = BancoDados::abre(pasta.filePath("t.db"), true);
    Preenche(*b);
    QList<LeituraPorPartes::Chave> chaves{{"Data", 0}, {"Codigo", 2}};
    if (tres) chaves.insert(1, {"Nome", 1});
    LeituraPorPartes l(*b, "SELECT Data, Nome, Codigo FROM T WHERE %1(" + filtro + ")", {}, chaves, parte);
    QStringList lidas;
    while (l.proxima())
        lidas << l.valor(2).toString();
    QVERIFY(!l.proxima());
    QCOMPARE(lidas, Todas(*b, filtro, tres));
}

void TstLeituraPorPartes::nenhumaTravaEntreAsPartes() {
    // Another PC saves between two parts without waiting, and the rows it saves after the place
    // reached are read.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("t.db");
    auto b = BancoDados::abre(arquivo, true);
    Preenche(*b);
    auto outro = BancoDados::abre(arquivo);
    outro->defineTempoEspera(0);
    LeituraPorPartes l(*b, "SELECT Data, Nome, Codigo FROM T WHERE %1(1 = 1)", {}, {{"Data", 0}, {"Codigo", 2}}, 10);
    QVERIFY(l.proxima());
    outro->executa("INSERT INTO T (Codigo, Data, Nome) VALUES (5000, '2009-12-31', 'depois')");
    QStringList nomes;
    while (l.proxima())
        nomes << l.valor(1).toString();
    QCOMPARE(nomes.last(), QString("depois"));
    QCOMPARE(nomes.size(), 257);
}

QTEST_GUILESS_MAIN(TstLeituraPorPartes)
#include "tst_leitura_por_partes.moc"
