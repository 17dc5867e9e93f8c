// The private table of a period's documents filled a few months at a time holds exactly the codes one
// query over the whole period gives: across month and year ends, with times stored with the date,
// null dates, months with no document and a period shorter than a month.
#include "core/BancoDados.h"
#include "core/DocumentosDoPeriodo.h"
#include "core/Transacao.h"
#include <QTemporaryDir>
#include <QtTest>

using comum::BancoDados;
using comum::DocumentosDoPeriodo;

class TstDocumentosDoPeriodo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void comoUmaConsulta_data();
    void comoUmaConsulta();
    void duasTabelasAoMesmoTempo();
};

namespace {

// Orders (Venda <> 0) and quotes on every first and last day of the months of 2008 to 2010 but
// the empty months of 2009, at midnight and in the day's last minute, and a few without a date.
void Preenche(BancoDados& b) {
    b.executa("CREATE TABLE Venda (Codigo INTEGER PRIMARY KEY, Venda INTEGER, DataDocumento TEXT)");
    b.executa("CREATE INDEX ix_Venda_DataDocumento ON Venda (DataDocumento, Venda)");
    comum::Transacao t(b);
    int codigo = 0;
    for (QDate mes(2008, 1, 1); mes.year() <= 2010; mes = mes.addMonths(1)) {
        if (mes.year() == 2009 && mes.month() >= 3 && mes.month() <= 7) continue;
        for (const QDate& dia : {mes, mes.addDays(14), mes.addMonths(1).addDays(-1)})
            for (const char* hora : {"", " 23:59:00"}) {
                ++codigo;
                // Codes out of date order, as documents typed late get them.
                b.executa("INSERT INTO Venda VALUES (?, ?, ?)", {(codigo * 37) % 1009 + 1, codigo % 3 == 0 ? 0 : -1,
                                                                 dia.toString("yyyy-MM-dd") + hora});
            }
    }
    for (int i = 0; i < 3; ++i)
        b.executa("INSERT INTO Venda VALUES (?, -1, NULL)", {2000 + i});
    t.confirma();
}

QList<qint64> Codigos(BancoDados& b, const QString& sql, const QVariantList& parametros = {}) {
    QList<qint64> r;
    QSqlQuery q = b.consulta(sql, parametros);
    while (q.next())
        r << q.value(0).toLongLong();
    return r;
}

} // namespace

void TstDocumentosDoPeriodo::comoUmaConsulta_data() {
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<QDate>("fim");
    QTest::addColumn<bool>("soPedidos");
    QTest::newRow("todo o histórico") << QDate(2000, 1, 1) << QDate(2026, 12, 31) << true;
    QTest::newRow("todo o histórico, orçamentos também") << QDate(2000, 1, 1) << QDate(2026, 12, 31) << false;
    QTest::newRow("do meio de um mês ao meio de outro ano") << QDate(2008, 11, 15) << QDate(2010, 2, 14) << true;
    QTest::newRow("meses vazios no meio") << QDate(2009, 2, 28) << QDate(2009, 8, 1) << true;
    QTest::newRow("um dia, o último do mês") << QDate(2008, 2, 29) << QDate(2008, 2, 29) << true;
    QTest::newRow("dentro de um mês") << QDate(2010, 6, 2) << QDate(2010, 6, 29) << true;
    QTest::newRow("só meses vazios") << QDate(2009, 3, 1) << QDate(2009, 7, 31) << true;
    QTest::newRow("fim antes do início") << QDate(2010, 6, 2) << QDate(2010, 6, 1) << true;
}

void TstDocumentosDoPeriodo::comoUmaConsulta() {
    QFETCH(QDate, inicio);
    QFETCH(QDate, fim);
    QFETCH(bool, soPedidos);
    QTemporaryDir pasta;
    auto b = BancoDados::abre(pasta.filePath("t.db"), true);
    Preenche(*b);
    const QList<qint64> esperado =
        Codigos(*b,
                QString("SELECT Codigo FROM Venda WHERE %1DataDocumento >= ? AND DataDocumento < ? ORDER BY Codigo")
                    .arg(soPedidos ? "Venda <> 0 AND " : ""),
                {inicio.toString("yyyy-MM-dd"), fim.addDays(1).toString("yyyy-MM-dd")});
    const QString condicao = soPedidos ? "Venda <> 0" : "";
    // A step at a time (a month, then longer), some steps first and the rest at once, and all at once.
    for (int passos : {1000, 3, 0}) {
        DocumentosDoPeriodo d(*b, "Teste", "Venda", condicao, inicio, fim);
        for (int i = 0; i < passos && !d.completo(); ++i)
            d.avanca(0);
        const QString tabela = d.tabela();
        QVERIFY(d.completo());
        QCOMPARE(Codigos(*b, "SELECT Codigo FROM " + tabela + " ORDER BY Codigo"), esperado);
    }
    // Each table is dropped with its owner.
    QCOMPARE(b->valor("SELECT COUNT(*) FROM sqlite_temp_master WHERE type = 'table'").toInt(), 0);
}

// Two reports open at once fill their own tables, in turns.
void TstDocumentosDoPeriodo::duasTabelasAoMesmoTempo() {
    QTemporaryDir pasta;
    auto b = BancoDados::abre(pasta.filePath("t.db"), true);
    Preenche(*b);
    DocumentosDoPeriodo um(*b, "Teste", "Venda", "Venda <> 0", QDate(2008, 1, 1), QDate(2008, 12, 31));
    DocumentosDoPeriodo outro(*b, "Teste", "Venda", "Venda <> 0", QDate(2010, 1, 1), QDate(2010, 12, 31));
    while (!um.completo() || !outro.completo()) {
        um.avanca(0);
        outro.avanca(0);
    }
    const QString sql = "SELECT Codigo FROM Venda WHERE Venda <> 0 AND DataDocumento LIKE ? ORDER BY Codigo";
    QCOMPARE(Codigos(*b, "SELECT Codigo FROM " + um.tabela() + " ORDER BY Codigo"), Codigos(*b, sql, {"2008%"}));
    QCOMPARE(Codigos(*b, "SELECT Codigo FROM " + outro.tabela() + " ORDER BY Codigo"), Codigos(*b, sql, {"2010%"}));
}

QTEST_GUILESS_MAIN(TstDocumentosDoPeriodo)
#include "tst_documentos_do_periodo.moc"
