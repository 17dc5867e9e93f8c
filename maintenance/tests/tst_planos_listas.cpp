// The plans of every list the programs browse, on a small database of the factory built here: for
// each statement a list's cursor runs (its count, its windows from either end, every key, a find, a
// position's counts), the list's own table is the outer loop and no table is walked once per row of
// another. An index added later that a planner could prefer for the outer loop fails here.
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "gerador/Gerador.h"
#include "gerador/Listas.h"
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using comum::BancoDados;

namespace {

struct Passo {
    int id, pai;
    QString detalhe;
};

QList<Passo> Plano(BancoDados& b, const comum::Cursor::Sentenca& s) {
    QList<Passo> r;
    QSqlQuery q = b.consulta(QStringLiteral("EXPLAIN QUERY PLAN ") + s.sql, s.parametros);
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toInt(), q.value(3).toString()});
    return r;
}

// The table a loop step reads ("SCAN Venda USING ...", "SEARCH Clientes USING ..."); empty for
// other steps.
QString TabelaDoLaco(const QString& detalhe) {
    static const QRegularExpression laco(QStringLiteral("^(?:SCAN|SEARCH) (\\w+)"));
    const QRegularExpressionMatch m = laco.match(detalhe);
    return m.hasMatch() && m.captured(1) != QLatin1String("CONSTANT") ? m.captured(1) : QString();
}

// What is wrong with a statement's plan for a list over `tabela`; empty when nothing.
QString FaltaNoPlano(const QList<Passo>& plano, const QString& tabela) {
    // The statement's own loops: the top level, and the branches of a MULTI-INDEX OR there.
    QSet<int> ou, correlatos;
    QStringList lacos;
    for (const Passo& p : plano) {
        const bool noTopo = p.pai == 0 || ou.contains(p.pai);
        if (p.detalhe.startsWith(QLatin1String("CORRELATED")) || correlatos.contains(p.pai)) correlatos.insert(p.id);
        if (p.detalhe == QLatin1String("MULTI-INDEX OR") && p.pai == 0) ou.insert(p.id);
        if (p.detalhe.startsWith(QLatin1String("INDEX ")) && ou.contains(p.pai)) ou.insert(p.id);
        const QString t = TabelaDoLaco(p.detalhe);
        if (t.isEmpty()) continue;
        // A walk of a whole table inside another loop, or in a subquery run for each row.
        if (p.detalhe.startsWith(QLatin1String("SCAN ")) &&
            ((noTopo && !lacos.isEmpty() && !lacos.contains(t)) || correlatos.contains(p.pai)))
            return QStringLiteral("%1 read whole for each row of %2").arg(t, lacos.join(QStringLiteral(", ")));
        if (noTopo && !lacos.contains(t)) lacos << t;
    }
    if (lacos.isEmpty()) return QStringLiteral("no loop");
    if (lacos.first().compare(tabela, Qt::CaseInsensitive) != 0)
        return QStringLiteral("outer loop on %1, not on %2").arg(lacos.first(), tabela);
    return {};
}

QString TextoDoPlano(const QList<Passo>& plano) {
    QStringList r;
    for (const Passo& p : plano)
        r << QStringLiteral("%1<%2 %3").arg(p.id).arg(p.pai).arg(p.detalhe);
    return r.join(QStringLiteral("\n    "));
}

} // namespace

class TstPlanosListas : public QObject {
    Q_OBJECT
    QTemporaryDir pasta_;
    std::unique_ptr<BancoDados> banco_;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(pasta_.isValid());
        // A factory of a few hundred documents: every list has rows, and a middle one.
        bench::ContagemGerada n;
        n.clientes = 400;
        n.produtos = 80;
        n.tracos = 12;
        n.vendas = 600;
        n.compras = 150;
        n.caixa = 300;
        n.movimentos = 200;
        n.ordensFabrica = 200;
        n.linhasEntrega = 200;
        n.ordensAvulsas = 5;
        n.relatoriosProducao = 100;
        n.itensAvulsos = 20;
        n.ferramentas = 120;
        n.funcionariosAlmox = 12;
        n.emprestimos = 200;
        n.emprestimosAbertos = 30;
        n.anos = 1;
        const QString arquivo = pasta_.filePath(QStringLiteral("Empresa.mdb"));
        bench::GeraBancoMovimentado(arquivo, n);
        banco_ = BancoDados::abre(arquivo);
        QVERIFY(banco_);
    }

    // Every program's browsed lists, each statement of its cursor standing on a row in the middle:
    // with the schema's indexes, and with indexes a later change might add on the lookups' kind,
    // name and order columns (those a planner free to choose would drive the loops from).
    void planosDasListas_data() {
        QTest::addColumn<QStringList>("indices");
        QTest::newRow("schema") << QStringList();
        QTest::newRow("later indexes") << QStringList{"CREATE INDEX tst_cli_nome ON Clientes (Tipo, Nome)",
                                                      "CREATE INDEX tst_cli_so_nome ON Clientes (Nome)",
                                                      "CREATE INDEX tst_linhas ON Linhas (Insumo, NomeLinha)",
                                                      "CREATE INDEX tst_bens ON AlmoBens (Nome, CodigoPatrimonio)",
                                                      "CREATE INDEX tst_func ON AlmoFunc (Nome)",
                                                      "CREATE INDEX tst_nivel0 ON NivelCategoria0 (Nome)",
                                                      "CREATE INDEX tst_nivel1 ON NivelCategoria1 (Nome)",
                                                      "CREATE INDEX tst_nivel2 ON NivelCategoria2 (Nome)",
                                                      "CREATE INDEX tst_nivel3 ON NivelCategoria3 (Nome)"};
    }
    void planosDasListas() {
        QFETCH(QStringList, indices);
        for (const QString& i : indices)
            banco_->executa(i);
        const auto tira = qScopeGuard([&] {
            for (const QString& i : indices)
                banco_->executa(QStringLiteral("DROP INDEX ") + i.section(QLatin1Char(' '), 2, 2));
        });
        const auto programas = bench::ListasDosProgramas();
        QStringList faltas;
        int vistas = 0;
        for (const auto& [programa, listas] : programas) {
            QVERIFY2(!listas.isEmpty(), qPrintable(programa));
            for (const comum::ListaNomeada& l : listas) {
                comum::Cursor c(*banco_, l.fonte);
                const int total = c.RecordCount();
                QVERIFY2(total >= 3, qPrintable(programa + QStringLiteral(", ") + l.nome));
                c.setAbsolutePosition(total / 2);
                const std::vector<comum::Cursor::Sentenca> sentencas = c.Sentencas();
                // The count, both windows, every key, the find, the order's values and a position.
                QVERIFY2(sentencas.size() >= 7, qPrintable(programa + QStringLiteral(", ") + l.nome));
                for (const comum::Cursor::Sentenca& s : sentencas) {
                    const QList<Passo> plano = Plano(*banco_, s);
                    const QString falta = FaltaNoPlano(plano, l.fonte.tabela);
                    ++vistas;
                    if (!falta.isEmpty())
                        faltas << QStringLiteral("%1, %2, %3: %4\n  %5\n    %6")
                                      .arg(programa, l.nome, s.nome, falta, s.sql, TextoDoPlano(plano));
                }
            }
        }
        QVERIFY(vistas > 0);
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
    }

    // The check itself: an outer loop on a lookup, and a lookup read whole per row, are caught; a
    // plan that drives the list's own table and finds each lookup by key passes.
    void oChequeVeOsPlanosRuins_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("bom");
        QTest::newRow("pinned") << "SELECT COUNT(*) FROM Venda CROSS JOIN Clientes ON Venda.CodigoCliente = "
                                   "Clientes.Codigo WHERE Clientes.Tipo = 0 AND Venda.DataDocumento < '2009-01-01'"
                                << true;
        QTest::newRow("lookup outside")
            << "SELECT COUNT(*) FROM Clientes CROSS JOIN Venda ON Venda.CodigoCliente = Clientes.Codigo "
               "WHERE Clientes.Tipo = 0 AND Venda.DataDocumento < '2009-01-01'"
            << false;
        QTest::newRow("read whole per row")
            << "SELECT COUNT(*) FROM Venda CROSS JOIN Cidades ON +Cidades.Nome = Venda.Endereco" << false;
    }
    void oChequeVeOsPlanosRuins() {
        QFETCH(QString, sql);
        QFETCH(bool, bom);
        banco_->executa(QStringLiteral("PRAGMA automatic_index = OFF"));
        const QString falta = FaltaNoPlano(Plano(*banco_, {QString(), sql, {}}), QStringLiteral("Venda"));
        banco_->executa(QStringLiteral("PRAGMA automatic_index = ON"));
        QCOMPARE(falta.isEmpty(), bom);
    }
};

QTEST_GUILESS_MAIN(TstPlanosListas)
#include "tst_planos_listas.moc"
