// The stock report: rows by line with the unit looked up, stocks as stored, each line's product
// count, the distinct line count and the product count at the end, contents entries, and a line
// running over a page break.
#include "core/BancoDados.h"
#include "core/Procura.h"
#include "reports/rproduto.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include <QtTest>

using namespace produtos;

namespace {

// Runs the stock report against a database of its own and compares the printed texts and the
// contents tree with fixed lists. Base is the shared setup: it opens a data folder, takes the mark
// off the products already there, and offers linha and produto to add rows. A product needs the
// code that linha returned, so lines go in first; a marked product is recorded both in its Marca
// column and in temp.Procura. After the rows are in, gera runs and closes the report and returns
// the document, which the tests read page by page.
struct Base {
    // Members are built in this order and destroyed in reverse: the fakes are in place before the
    // folder and database exist, and the database goes away before the folder it was opened from.
    comum::teste::InstalaFalsos falsos;
    comum::teste::PastaDadosTeste dados;
    std::unique_ptr<comum::BancoDados> b = dados.abre();

    Base() { b->executa("UPDATE Produtos SET Marca = 0"); }

    // The code is read straight after the insert, before another insert can replace it. Calling
    // this twice with one name makes two rows with different codes.
    qint64 linha(const QString& nome, bool insumo) {
        b->executa("INSERT INTO Linhas (NomeLinha, Insumo, Marca) VALUES (?, ?, 0)", {nome, insumo});
        return b->ultimoCodigo();
    }
    void produto(qint64 linha, const QString& nome, const QVariant& unidade, const QVariant& fisico,
                 const QVariant& reservado, const QVariant& disponivel, bool marcado = true) {
        b->executa("INSERT INTO Produtos (CodigoLinha, NomeProduto, Unidade, Fisico, Reservado, Disponivel, Marca) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?)",
                   {linha, nome, unidade, fisico, reservado, disponivel, marcado});
        if (marcado) {
            // The code bound below is read only after CriaProcuraPrivada has run, so that call
            // must leave the last inserted code as it was. It runs once per marked product and so
            // has to bear repetition.
            comum::CriaProcuraPrivada(*b);
            b->executa("INSERT INTO temp.Procura (Codigo, Marca) VALUES (?, -1)", {b->ultimoCodigo()});
        }
    }
    // No test here inserts units, so the names asked for, such as "unid", "saco" and "m3", must
    // already be in the database that dados opens.
    qint64 unidade(const QString& nome) {
        return b->valor("SELECT CodigoUnidade FROM Unidades WHERE NomeUnidade = ?", {nome}).toLongLong();
    }
    comum::Documento gera() {
        rproduto r(*b, {});
        comum::Documento d = r.gera();
        r.fecha();
        // A failed run is only logged, not asserted, so the test goes on and stops at its first
        // comparison of the document.
        if (r.falhou()) qWarning() << r.erro();
        return d;
    }
};

// The texts after `rotulo` on the page, up to the next `quantos`.
QStringList Depois(const QStringList& textos, const QString& rotulo, int quantos, int aPartirDe = 0) {
    // A label that is not found gives an empty list, so the caller's comparison fails instead of
    // reading from a wrong place. With "Número Total de Linhas:" and 3, the result is the line
    // count, the next label and the product count.
    const int i = textos.indexOf(rotulo, aPartirDe);
    return i < 0 ? QStringList() : textos.mid(i + 1, quantos);
}

} // namespace

class TstRproduto : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The expected texts are in Brazilian form, such as "12,5" for 12.5, so the locale is set once
    // before the first test runs.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    // Input lines first, lines and products by name; the unit by code, blank without one; the
    // stocks as stored; each line's count; lines and products counted at the end.
    void estoques() {
        Base t;
        // The lines are inserted in the reverse of the expected order, so a report that kept the
        // insertion order would fail.
        const qint64 blocos = t.linha("Blocos d'Água \"Especiais\"", false);
        const qint64 cimentos = t.linha("Cimentos", true);
        const qint64 agregados = t.linha("Agregados", true);
        // The available stock is deliberately not physical less reserved: 12.5 - 2 would be 10.5,
        // yet "-3" is expected. A report that worked the figure out would fail here.
        t.produto(blocos, "Bloco \"14\" d'Ângulo", t.unidade("unid"), 12.5, 2.0, -3.0);
        t.produto(blocos, "Canaleta", QVariant(), 0.125, 0.0, 0.125);
        t.produto(blocos, "Bloco sem marca", t.unidade("unid"), 1.0, 0.0, 1.0, false);
        t.produto(cimentos, "Cimento CP-II", t.unidade("saco"), 100.0, 40.0, 60.0);
        t.produto(agregados, "Areia Média", 9999, 7.0, 0.0, 7.0);         // a unit code with no row
        t.produto(agregados, "Brita 1", t.unidade("m3"), -2.0, 0.0, 5.0); // Disponivel as stored
        const comum::Documento d = t.gera();
        QCOMPARE(d.titulo(), "Estoques de Produtos e Insumos");
        QCOMPARE(d.paginas(), 1);
        const QStringList x = d.textos(0);
        // The printed date is a constant, so the run must not take it from the real clock.
        for (const char* s :
             {"Estoques de Produtos e Insumos", "Impresso: segunda-feira, 31 de agosto de 2009", "Nome do Produto",
              "Unidade", "Est.Físico", "Est.Reservado", "Est.Disponível", "Página 1"})
            QVERIFY2(x.contains(QString::fromUtf8(s)), s);
        QVERIFY(!x.join('|').contains("sem marca"));

        const QString fim = "Número de Produtos na Linha:";
        // An empty unit leaves no text at all, so "Areia Média", whose unit code has no row, is
        // followed directly by its stock "7". The unmarked product is missing from the counts too:
        // 2 + 1 + 2 gives 5, although six were inserted.
        const QStringList esperado{"Agregados",
                                   "Nome do Produto",
                                   "Unidade",
                                   "Est.Físico",
                                   "Est.Reservado",
                                   "Est.Disponível",
                                   "Areia Média",
                                   "7",
                                   "0",
                                   "7",
                                   "Brita 1",
                                   "m3",
                                   "-2",
                                   "0",
                                   "5",
                                   fim,
                                   "2",
                                   "Cimentos",
                                   "Nome do Produto",
                                   "Unidade",
                                   "Est.Físico",
                                   "Est.Reservado",
                                   "Est.Disponível",
                                   "Cimento CP-II",
                                   "saco",
                                   "100",
                                   "40",
                                   "60",
                                   fim,
                                   "1",
                                   "Blocos d'Água \"Especiais\"",
                                   "Nome do Produto",
                                   "Unidade",
                                   "Est.Físico",
                                   "Est.Reservado",
                                   "Est.Disponível",
                                   "Bloco \"14\" d'Ângulo",
                                   "unid",
                                   "12,5",
                                   "2",
                                   "-3",
                                   "Canaleta",
                                   "0,125",
                                   "0",
                                   "0,125",
                                   fim,
                                   "2",
                                   "Número Total de Linhas:",
                                   "3",
                                   "Número Total de Produtos:",
                                   "5"};
        // Comparing one unbroken run of texts from the first line name also proves that nothing
        // extra is printed between the rows.
        const int inicio = x.indexOf("Agregados");
        QCOMPARE(x.mid(inicio, esperado.size()), esperado);

        const QList<comum::NoIndice> indice = d.indice();
        QCOMPARE(indice.size(), 3);
        QCOMPARE(indice[0].titulo, "Agregados");
        QCOMPARE(indice[0].filhos.size(), 2);
        QCOMPARE(indice[0].filhos[1].titulo, "Brita 1");
        QCOMPARE(indice[2].titulo, "Blocos d'Água \"Especiais\"");
        QCOMPARE(indice[2].filhos.size(), 2);
        QCOMPARE(indice[2].filhos[0].titulo, "Bloco \"14\" d'Ângulo");
    }

    // Two lines of the same name print as one group and count once.
    void linhasDeMesmoNome() {
        Base t;
        // Each call to linha makes a new row, so the two "Tubos" have different codes and can only
        // be joined by name.
        t.produto(t.linha("Tubos", false), "Tubo 40", QVariant(), 1.0, 0.0, 1.0);
        t.produto(t.linha("Tubos", false), "Tubo 60", QVariant(), 1.0, 0.0, 1.0);
        t.produto(t.linha("Postes", false), "Poste", QVariant(), 1.0, 0.0, 1.0);
        const QStringList x = t.gera().textos(0);
        QCOMPARE(x.count("Tubos"), 1);
        // "Postes" sorts before "Tubos" and prints the same label with its own count, so the
        // search starts at "Tubos".
        QCOMPARE(Depois(x, "Número de Produtos na Linha:", 1, x.indexOf("Tubos")), QStringList{"2"});
        QCOMPARE(Depois(x, "Número Total de Linhas:", 3), (QStringList{"2", "Número Total de Produtos:", "3"}));
    }

    // A line running over a page break: its heading and the column headings again on the new page,
    // its count over both pages, listed once in the contents.
    void quebraDePagina() {
        Base t;
        const qint64 l = t.linha("Lajes", false);
        // The two-digit padding makes name order equal number order, from "Laje 00" to "Laje 69".
        for (int i = 0; i < 70; ++i)
            t.produto(l, QStringLiteral("Laje %1").arg(i, 2, 10, QLatin1Char('0')), QVariant(), i * 1.5, 0.0, i);
        const comum::Documento d = t.gera();
        QVERIFY(d.paginas() >= 2);
        for (int p = 0; p < d.paginas(); ++p) {
            const QStringList x = d.textos(p);
            QVERIFY2(x.contains("Lajes"), qPrintable(QString::number(p)));
            QVERIFY2(x.contains("Est.Disponível"), qPrintable(QString::number(p)));
            QVERIFY(x.contains(QStringLiteral("Página %1").arg(p + 1)));
        }
        const QStringList ultima = d.textos(d.paginas() - 1);
        // The full 70 on the last page shows that the line's count is not restarted at the page
        // break.
        QCOMPARE(Depois(ultima, "Número de Produtos na Linha:", 1), QStringList{"70"});
        QCOMPARE(Depois(ultima, "Número Total de Linhas:", 3), (QStringList{"1", "Número Total de Produtos:", "70"}));
        const QList<comum::NoIndice> indice = d.indice();
        QCOMPARE(indice.size(), 1);
        QCOMPARE(indice[0].filhos.size(), 70);
    }
};

QTEST_MAIN(TstRproduto)
#include "tst_rproduto.moc"
