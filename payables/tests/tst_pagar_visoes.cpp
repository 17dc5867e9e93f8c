// The payables window's views, moves and commands: the per-view set-up and the no-view state, the
// document remembered per view, the date moves over runs of equal dates and at both ends, the
// search result and filter mode, the keys of both rows, the command refusals, the period commands
// and the pop-up menus.
#include "core/BancoDados.h"
#include "core/Procura.h"
#include "core/Programa.h"
#include "core/Visoes.h"
#include "payables/ui/ImprimeRelatorio.h"
#include "reports/Relatorio.h"
#include "testing/Fixture.h"
#include "testing/JanelaTeste.h"
#include "testing/Modais.h"
#include "ui/Abas.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/BotoesMovimento.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoMascara.h"
#include "ui/CampoNumero.h"
#include "ui/DataPeriodo.h"
#include "ui/EditorLinhas.h"
#include "ui/Imagens.h"
#include "ui/ListaLinhas.h"
#include "ui/NovoForne.h"
#include "ui/PainelEntregas.h"
#include "ui/PainelItens.h"
#include "ui/PainelPagtos.h"
#include "ui/Principal.h"
#include "ui/ProcurarFiltro.h"
#include "ui/Tela.h"
#include "ui/Twips.h"
#include "ui/Visualiza.h"
#include "ui/VisualizaVisor.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

using comum::BancoDados;
using pagar::ImagemVisao;
using pagar::Principal;

namespace {

// Returns the new person's code as the highest in Clientes, which holds because codes grow with
// each insert and nothing else writes to the test's database in between. The tests give `tipo` as
// 0 for a customer, 1 for a supplier, 2 for a seller and 3 for a buyer; the views join on that
// kind, so a wrong one keeps the person's documents out of them.
qint64 Pessoa(BancoDados& b, int tipo, const QString& nome) {
    b.executa(QStringLiteral("INSERT INTO Clientes (Tipo, Nome) VALUES (?, ?)"), {tipo, nome});
    return b.valor(QStringLiteral("SELECT MAX(Codigo) FROM Clientes")).toLongLong();
}

// A purchase of supplier `forne` dated `data` (ISO), numbered `numero`; open unless both flags.
qint64 Compra(BancoDados& b, qint64 forne, qint64 comprador, const QString& numero, const QString& data,
              bool quitada = false) {
    // Both flags are written together because a document counts as settled only when Quitado and
    // Entregue are both non-zero; with one of them at 0 it still belongs to the open view. True is
    // stored as -1. The supplier and buyer codes go in unchecked, so 0 makes a purchase that
    // points at nobody.
    b.executa(QStringLiteral("INSERT INTO Compra (NumeroDocumento, DataDocumento, CodigoFornecedor, CodigoComprador, "
                             "ValorTotal, Quitado, Entregue) VALUES (?, ?, ?, ?, 1000000, ?, ?)"),
              {numero, data, forne, comprador, quitada ? -1 : 0, quitada ? -1 : 0});
    // The highest code is the purchase just inserted, so the caller can hang instalments on it at
    // once.
    return b.valor(QStringLiteral("SELECT MAX(Codigo) FROM Compra")).toLongLong();
}

// Makes an open sale. The Venda column at -1 is what puts it in the receivables, since a row with
// 0 there is a quote and stays out of both sale views. A `vendedor` of 0 gives a sale without a
// seller, which the refusal tests use.
qint64 Venda(BancoDados& b, qint64 cliente, qint64 vendedor, const QString& numero, const QString& data) {
    b.executa(QStringLiteral("INSERT INTO Venda (NumeroDocumento, DataDocumento, CodigoCliente, CodigoVendedor, Venda, "
                             "ValorTotal, Quitado, Entregue) VALUES (?, ?, ?, ?, -1, 1000000, 0, 0)"),
              {numero, data, cliente, vendedor});
    return b.valor(QStringLiteral("SELECT MAX(Codigo) FROM Venda")).toLongLong();
}

// Each instalment gets the same number and amount, so tests can tell those of one purchase apart
// only by due date or by their row in the list. `vencto` is an ISO date, while the windows show
// and take dates as dd-mm-yyyy.
void Parcela(BancoDados& b, qint64 compra, const QString& vencto) {
    b.executa(QStringLiteral("INSERT INTO CompraPagamentos (Codigo, DataVencto, NumeroDup, ValorPagto, ValorMora) "
                             "VALUES (?, ?, '1', 500000, 0)"),
              {compra, vencto});
}

// Open purchases NF1..NF7 on 1, 2, 2, 2, 3, 5, 5 August 2009: runs of equal dates in the middle and
// at the end; a settled one and a purchase of a person-less supplier code beside them.
void Datas(BancoDados& b) {
    // The insertion order matters: NF1 is the first purchase stored, and relatorioPeriodo hangs
    // its instalment on purchase code 1, while graficoSemContas takes the lowest code. Anything
    // inserted into Compra ahead of the loop would move both to another document.
    const qint64 f = Pessoa(b, 1, QStringLiteral("Fornecedor A"));
    const qint64 c = Pessoa(b, 3, QStringLiteral("Comprador B"));
    // Entry i is the day of NF(i+1), in rising order, so a document's number is also its position
    // in the open payables: NF5 falls on the 3rd and is record 5. Documents of one day share the
    // supplier and are then ordered by number. movimentoDatas works out its expected counter from
    // this.
    const int dias[] = {1, 2, 2, 2, 3, 5, 5};
    // The day is padded to two digits, 3 giving "2009-08-03", because the dates are stored as ISO
    // text and only sort by date when the digits line up.
    for (int i = 0; i < 7; ++i)
        Compra(b, f, c, QStringLiteral("NF%1").arg(i + 1),
               QStringLiteral("2009-08-%1").arg(dias[i], 2, 10, QLatin1Char('0')));
    // Both extra purchases carry the date of the NF2 to NF4 run, so letting either one into the
    // open view would change the total of 7 that most counters here expect. The first is kept out
    // by its two flags, the second because supplier code 0 joins to no person.
    Compra(b, f, c, QStringLiteral("PG1"), QStringLiteral("2009-08-02"), true);
    Compra(b, 0, c, QStringLiteral("SEM"), QStringLiteral("2009-08-02"));
}

// A payables window over its own test database, which `prepara` fills before the window's first
// view is read: tests find "Registro 1/7" right after construction. The window comes up on the
// open payables, so tests of another view have to switch first. Passing another function in place
// of Datas gives the window other documents.
struct Janela : comum::teste::JanelaTeste<Principal> {
    explicit Janela(const Prepara& prepara = Datas) : JanelaTeste("Tesmira", "Ajuda\\Tesmira.chm", prepara, true) {}
    Principal& j() const { return *janela; }
    QString numero() const { return j().Numero()->Texto(); }
    // Gives one digit per button, in index order, 1 for enabled. The browsing row has six: first,
    // previous, previous date, next date, next, last. The filter row has five: first, previous,
    // leave, next, last. On the first of several documents the browsing row therefore reads
    // "000111", the three backward moves being off.
    QString bits(bool filtro) const {
        QString s;
        for (int i = 0; i < (filtro ? 5 : 6); ++i)
            s += (filtro ? j().MoveFiltro(i) : j().Movimento(i))->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }
    // The search marks these document numbers in this connection's Procura and says it found `achados`.
    void marca(const QStringList& numeros, int achados) {
        // Replaces the window's search hook, so the filter command gets its answer without opening
        // a dialog. The numbers and the count are captured by value because the hook runs later,
        // inside the command, and may run more than once. `achados` is returned as given and need
        // not match the numbers marked: -1 stands for a cancelled dialog, and a count above what
        // the view holds tests the recount.
        j().Procurando = [this, numeros, achados] {
            // Has to come first, since the statements after it write to temp.Procura. A temp table
            // belongs to one connection, so the marks must be made through the window's own
            // `banco`.
            comum::CriaProcuraPrivada(banco);
            banco.executa(QStringLiteral("DELETE FROM temp.Procura"));
            // Marks are kept in two places, temp.Procura and Compra.Marca, and both are emptied
            // first so that a second filter command in the same test does not inherit the marks of
            // the one before.
            banco.executa(QStringLiteral("UPDATE Compra SET Marca = 0"));
            for (const QString& n : numeros) {
                // The code is looked up from the number, so a number no purchase has inserts
                // nothing. Settled and supplier-less purchases are marked too, as this statement
                // knows nothing of views; leaving them out is the window's work.
                banco.executa(QStringLiteral("INSERT INTO temp.Procura (Codigo, Marca) SELECT Codigo, -1 FROM Compra "
                                             "WHERE NumeroDocumento = ?"),
                              {n});
                banco.executa(QStringLiteral("UPDATE Compra SET Marca = -1 WHERE NumeroDocumento = ?"), {n});
            }
            return achados;
        };
    }
    // Focuses the button before pressing, as it would be for a user at the keyboard. QTest
    // delivers the key to the widget it is given, which is why movimentoDatas can also send one
    // straight to a disabled button, where setting the focus would have no effect.
    void tecla(QWidget* botao, Qt::Key k) const {
        botao->setFocus();
        QTest::keyClick(botao, k);
    }
};

// The pointer moving over a control (offscreen there is no real pointer to move).
void passa(QWidget* w) {
    // The point (20, 10) lies inside a 133 x 25 picture as well as inside a tab page, the two
    // kinds of widget this is used on. No button is held, so it is a plain hover. sendEvent
    // returns after the event has been handled, which lets callers check the result on the next
    // line.
    QMouseEvent movimento(QEvent::MouseMove, QPointF(20, 10), w->mapToGlobal(QPointF(20, 10)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &movimento);
}

// Reads a space-separated list of ISO dates, with "-" giving a null date for an undated document.
// List order is view order, so the first entry is position 1 in the functions under test: "-
// 2009-08-01" is an undated document followed by a dated one.
QList<QDate> Dias(const QString& lista) {
    QList<QDate> d;
    for (const QString& s : lista.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        d << (s == QLatin1String("-") ? QDate() : QDate::fromString(s, Qt::ISODate));
    return d;
}

} // namespace

// QtTest runs each private slot as a test and feeds it the rows of the slot named like it plus
// "_data". The tests build their own window or database, so they can run alone or in any order;
// what they share is the program-wide state behind comum::programa() and DataPeriodo. The images
// some of them save under /tmp are for looking at, and no check reads them.
class TestePagarVisoes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this after every test and after every data row. The state of DataPeriodo
    // outlives a single window, so it is discarded here to keep one test's period picker from
    // reaching the next.
    void cleanup() { comum::DataPeriodo::descarta(); }

    // `de` is the starting position, counted from 1, and the last two columns are where "previous
    // date" and "next date" should land from there.
    void datas_data() {
        QTest::addColumn<QString>("datas");
        QTest::addColumn<int>("de");
        QTest::addColumn<int>("anterior");
        QTest::addColumn<int>("proxima");
        // One date, a run of three equal dates, one later date. Starting at 2, 3 or 4 must give
        // the same answers, 1 and 5, because the move goes by date and not by the place within the
        // run.
        const QString corrida = QStringLiteral("2009-08-01 2009-08-02 2009-08-02 2009-08-02 2009-08-03");
        QTest::newRow("meio de uma corrida") << corrida << 3 << 1 << 5;
        QTest::newRow("primeiro da corrida") << corrida << 2 << 1 << 5;
        QTest::newRow("último da corrida") << corrida << 4 << 1 << 5;
        // From position 2 no earlier date exists, so the move falls back to position 1, although
        // that document has the same date as the starting one. Forward, the 6th is at position 3.
        QTest::newRow("data mais antiga: o primeiro")
            << QStringLiteral("2009-08-05 2009-08-05 2009-08-06") << 2 << 1 << 3;
        // The mirror case: from 2 nothing is later than the 5th, so the move ends on 4, the last
        // document, and not on the next one.
        QTest::newRow("data mais nova: o último")
            << QStringLiteral("2009-08-01 2009-08-05 2009-08-05 2009-08-05") << 2 << 1 << 4;
        // With runs on both sides the two landing rules can be told apart. From 4, back goes to 2,
        // the last of the 1st, and not to 1; forward goes to 5, the first of the 3rd, and not to
        // 6.
        QTest::newRow("último da data anterior, primeiro da seguinte")
            << QStringLiteral("2009-08-01 2009-08-01 2009-08-02 2009-08-02 2009-08-03 2009-08-03") << 4 << 2 << 5;
        // "mm/dd/yy" would read 2030 as 1930, before 1999.
        QTest::newRow("depois de 2029") << QStringLiteral("1999-12-31 2030-01-01 2031-06-01") << 2 << 1 << 3;
        // An undated document has no date to compare with, so both moves go to the ends of the
        // list: 1 and 3.
        QTest::newRow("sem data: extremos") << QStringLiteral("- 2009-08-01 2009-08-02") << 1 << 1 << 3;
        // The undated document at 2 is stepped over and not taken for an earlier date, so going
        // back from 3 lands on 1. Nothing is later than the 2nd, so going forward stays on 3, the
        // last.
        QTest::newRow("documento sem data no caminho") << QStringLiteral("2009-08-01 - 2009-08-02") << 3 << 1 << 3;
        // With a single document both fallbacks are that same document, so neither move leaves
        // position 1.
        QTest::newRow("um só") << QStringLiteral("2009-08-01") << 1 << 1 << 1;
    }
    // "data anterior" lands on the last document of the nearest earlier date, "próxima data" on the
    // first of the nearest later one; with none that way, the first or the last document.
    void datas() {
        QFETCH(QString, datas);
        QFETCH(int, de);
        QFETCH(int, anterior);
        QFETCH(int, proxima);
        // Both moves are plain functions over the list of dates and a position, so these edge
        // cases are checked without a window or a database.
        const QList<QDate> d = Dias(datas);
        QCOMPARE(pagar::PosicaoDataAnterior(d, de), anterior);
        QCOMPARE(pagar::PosicaoProximaData(d, de), proxima);
    }

    // `indice` is the button of the filter row: 0 first, 1 previous, 3 next, 4 last. Button 2
    // leaves filter mode and moves nowhere, so it has no row. `atual` and `fica` are positions in
    // the whole view, not places among the marked ones.
    void filtroPosicoes_data() {
        QTest::addColumn<QList<int>>("marcadas");
        QTest::addColumn<int>("indice");
        QTest::addColumn<int>("atual");
        QTest::addColumn<int>("fica");
        // Marked positions in rising order with a gap. Next from 2 has to give 5, jumping over the
        // unmarked 3 and 4, and previous from 6 gives 5. At either end the move returns the
        // position it started from.
        const QList<int> m = {2, 5, 6};
        QTest::newRow("primeiro") << m << 0 << 6 << 2;
        QTest::newRow("anterior") << m << 1 << 6 << 5;
        QTest::newRow("anterior no primeiro fica") << m << 1 << 2 << 2;
        QTest::newRow("próximo") << m << 3 << 2 << 5;
        QTest::newRow("próximo no último fica") << m << 3 << 6 << 6;
        QTest::newRow("último") << m << 4 << 2 << 6;
        // With nothing marked there is nowhere to go, and the current position comes back
        // unchanged.
        QTest::newRow("nada marcado") << QList<int>{} << 3 << 4 << 4;
    }
    void filtroPosicoes() {
        QFETCH(QList<int>, marcadas);
        QFETCH(int, indice);
        QFETCH(int, atual);
        QFETCH(int, fica);
        QCOMPARE(pagar::PosicaoNoFiltro(marcadas, indice, atual), fica);
    }

    // Only documents of the view count, in the view's order.
    void posicoesMarcadas() {
        // The view holds code 40 at position 1 and code 13 at position 3. The marks come as 13,
        // 40, 99, but the result follows the view, {1, 3}, and 99 drops out because the view does
        // not hold it. The rising order is what PosicaoNoFiltro is given in the test above.
        QCOMPARE(pagar::PosicoesMarcadas({40, 7, 13, 9}, {13, 40, 99}), (QList<int>{1, 3}));
        QCOMPARE(pagar::PosicoesMarcadas({40, 7}, {}), QList<int>{});
    }

    // The view's order as the written query gives it (date, the party's name by the collation, the
    // number, the code), on documents that tie at every step: names equal but for case, names apart
    // only by an accent, no name, no number, no date, a date with a time, a party of another kind or
    // none.
    void ordemComoAConsulta() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        // The first two names differ by case and the next two by case and accent, so the order
        // among them rests on the database's collation; the empty name is a real value, unlike the
        // NULL one added below. The same names are used for customers and suppliers, so both sides
        // meet the same ties.
        const QStringList nomes{"José da Silva", "JOSÉ DA SILVA", "Ana", "ána", "Zé", "", "Bruno"};
        QList<qint64> clientes, fornecedores;
        for (const QString& n : nomes) {
            clientes << Pessoa(*b, 0, n);
            fornecedores << Pessoa(*b, 1, n);
        }
        // Adds one nameless customer and one nameless supplier in a single statement. They take
        // the last two codes in that order, which is why the customer is read as the highest code
        // less one and the supplier as the highest. They still belong in the views: the join asks
        // for the person's kind, not for a name.
        b->executa("INSERT INTO Clientes (Tipo, Nome) VALUES (0, NULL), (1, NULL)");
        clientes << b->valor("SELECT MAX(Codigo) - 1 FROM Clientes").toLongLong();
        fornecedores << b->valor("SELECT MAX(Codigo) FROM Clientes").toLongLong();
        const qint64 vendedor = Pessoa(*b, 2, "Vendedor");
        // The date 2009-08-02 stands here twice on purpose: every party then gets two documents
        // with the same date and number, which only the code can put in order. The value with a
        // time sorts as a text of its own, after the bare date, and the empty one is stored as
        // NULL.
        const QStringList datas{"2009-08-02", "2009-08-01", "2009-08-02 10:30:00", "2009-08-02", "", "2009-07-31"};
        const QStringList numeros{"0000010", "000-009", "0000010", "", "a1", "A1", "0000002"};
        // Counts documents across all three loops: 6 dates x 8 parties x 3 gives 144 sales and 144
        // purchases.
        int k = 0;
        for (const QString& d : datas)
            for (int c = 0; c < clientes.size(); ++c)
                for (int n = 0; n < 3; ++n, ++k) {
                    // An empty text is turned into a null QVariant so that the database gets NULL.
                    // An empty string would be another value and would sort elsewhere.
                    const QVariant data = d.isEmpty() ? QVariant() : d;
                    // Steps of 3 through the seven numbers give a party three different entries
                    // for each date: party 0 takes entries 0, 3 and 6. Party 1 takes 1, 4 and 0,
                    // so the two names equal but for case also share a number on the same date,
                    // and the comparison goes on to the code.
                    const QString texto = numeros[(c + n * 3) % numeros.size()];
                    const QVariant numero = texto.isEmpty() ? QVariant() : texto;
                    // Every fourth document is settled, which leaves 108 open and 36 settled in
                    // each table. A date holds 24 documents, a multiple of 4, so the two passes
                    // over the repeated date settle the same ones, and the documents that tie stay
                    // together in one view.
                    const bool fechado = k % 4 == 0;
                    b->executa(
                        "INSERT INTO Venda (NumeroDocumento, DataDocumento, CodigoCliente, CodigoVendedor, Venda, "
                        "Quitado, Entregue) VALUES (?, ?, ?, ?, -1, ?, ?)",
                        {numero, data, clientes[c], vendedor, fechado ? -1 : 0, fechado ? -1 : 0});
                    b->executa(
                        "INSERT INTO Compra (NumeroDocumento, DataDocumento, CodigoFornecedor, Quitado, Entregue) "
                        "VALUES (?, ?, ?, ?, ?)",
                        {numero, data, fornecedores[c], fechado ? -1 : 0, fechado ? -1 : 0});
                }
        // a quote, a sale of a supplier, documents of no party or of a party gone
        b->executa("INSERT INTO Venda (NumeroDocumento, DataDocumento, CodigoCliente, Venda) VALUES "
                   "('Q', '2009-08-02', ?, 0), ('F', '2009-08-02', ?, -1), ('N', '2009-08-02', NULL, -1), "
                   "('G', '2009-08-02', 99999, -1)",
                   {clientes[0], fornecedores[0]});
        // Neither purchase belongs to a payables view: one points at a customer, whose kind is 0,
        // and the other has no supplier to join to.
        b->executa("INSERT INTO Compra (NumeroDocumento, DataDocumento, CodigoFornecedor) VALUES "
                   "('C', '2009-08-02', ?), ('N', '2009-08-02', NULL)",
                   {clientes[0]});
        // The two states as SQL conditions, open first. Either flag at 0 keeps a document open,
        // and settled takes both. COALESCE counts a NULL flag as 0, so the documents inserted
        // above without flags are open. %1 is the table name, filled in before the text goes into
        // the query.
        const QString estado[2] = {"(COALESCE(%1.Quitado, 0) = 0 OR COALESCE(%1.Entregue, 0) = 0)",
                                   "(COALESCE(%1.Quitado, 0) <> 0 AND COALESCE(%1.Entregue, 0) <> 0)"};
        // Relies on the order of the view numbers: 1 and 2 are the sale views, open then settled,
        // and 3 and 4 the purchase views, open then settled. A view placed elsewhere in that order
        // would break both this loop and the test for a sale.
        for (int visao = pagar::ContasReceber; visao <= pagar::ContasPagas; ++visao) {
            const bool venda = visao <= pagar::ContasRecebidas;
            const QString t = venda ? "Venda" : "Compra";
            // The reference query, written out here independently of LeVisao: it joins to the
            // party, keeps the party's kind, the state and, for sales, the rows that are not
            // quotes, and then sorts on four keys. All five placeholders are filled in one call,
            // so text put in for one of them is not searched again for another.
            const QString sql =
                QStringLiteral("SELECT %1.Codigo FROM %1 INNER JOIN Clientes ON %1.%2 = Clientes.Codigo "
                               "WHERE Clientes.Tipo = %3 AND %4 %5 ORDER BY %1.DataDocumento, Clientes.Nome, "
                               "%1.NumeroDocumento, %1.Codigo")
                    .arg(t, venda ? "CodigoCliente" : "CodigoFornecedor", venda ? "0" : "1",
                         venda ? "COALESCE(Venda.Venda, 0) <> 0 AND" : "",
                         estado[visao == pagar::ContasRecebidas || visao == pagar::ContasPagas].arg(t));
            QList<qint64> escrita;
            QSqlQuery q = b->consulta(sql);
            while (q.next())
                escrita << q.value(0).toLongLong();
            // Read without a limit, LeVisao returns the whole view: the codes in order, one date
            // for each code and the total.
            const pagar::RegistrosDaVisao r = pagar::LeVisao(*b, visao);
            // Keeps the comparisons below from passing on two empty lists. The views hold at least
            // 36 documents here, so 8 is well within reach.
            QVERIFY(escrita.size() >= 8);
            QCOMPARE(r.Codigos, escrita);
            QCOMPARE(r.Datas.size(), r.Codigos.size());
            QCOMPARE(r.Total, escrita.size());
            // The first dates alone: the view's beginning, whole dates, at least as many as asked.
            for (const int ate : {1, 5, 40, 1000}) {
                // A limited read may return more than was asked, since it does not split a date,
                // so it is compared with a prefix as long as what came back. In the open sales,
                // asking for 5 must bring at least the 18 undated documents, and asking for 40
                // must go on to 54 or further. 1000 is more than any view holds and gives the
                // whole list.
                const pagar::RegistrosDaVisao p = pagar::LeVisao(*b, visao, ate);
                QCOMPARE(p.Codigos, escrita.mid(0, p.Codigos.size()));
                QCOMPARE(p.Datas, r.Datas.mid(0, p.Codigos.size()));
                // The total covers the whole view even when only its first dates were read, since
                // the window shows it as the second number of its counter.
                QCOMPARE(p.Total, escrita.size());
                QVERIFY(p.Codigos.size() >= std::min<qsizetype>(ate, escrita.size()));
                // Checks that the cut falls between two dates, by taking the last document
                // returned and the first one left out and asking for two different dates.
                // COUNT(DISTINCT) skips NULL, so an undated document is counted as '-'. When the
                // whole view came back there is no document after the cut and nothing to check.
                if (p.Codigos.size() < escrita.size())
                    QVERIFY(b->valor(QStringLiteral("SELECT COUNT(DISTINCT COALESCE(DataDocumento, '-')) FROM %1 "
                                                    "WHERE Codigo IN (%2, %3)")
                                         .arg(t)
                                         .arg(escrita.at(p.Codigos.size() - 1))
                                         .arg(escrita.at(p.Codigos.size())))
                                .toInt() == 2);
            }
            // A document saved since is counted: the count is never one remembered from before.
            b->executa(QStringLiteral("INSERT INTO %1 (DataDocumento, %2, Quitado, Entregue%3) VALUES "
                                      "('2009-08-09', ?, -1, -1%4)")
                           .arg(t, venda ? "CodigoCliente" : "CodigoFornecedor", venda ? ", Venda" : "",
                                venda ? ", -1" : ""),
                       {venda ? clientes[0] : fornecedores[0]});
            // The document just added is settled, so only the settled views go up by one and an
            // open view keeps its total. The open view's insert does land in the settled view
            // checked next, but that view's reference list is read afresh at the top of the loop.
            const bool quitada = visao == pagar::ContasRecebidas || visao == pagar::ContasPagas;
            QCOMPARE(pagar::LeVisao(*b, visao, 1).Total, escrita.size() + (quitada ? 1 : 0));
            QCOMPARE(pagar::LeVisao(*b, visao).Total, escrita.size() + (quitada ? 1 : 0));
        }
    }

    // The settled views hold years of documents: their count past the first dates is answered by
    // the index of settled documents by party, never by stepping the list of dates.
    void contagemPeloIndiceDosQuitados_data() {
        // Only the settled views have rows here; planosDaVisao goes over all four and checks their
        // lists as well.
        QTest::addColumn<int>("visao");
        QTest::addColumn<QString>("indice");
        QTest::newRow("received receivables") << int(pagar::ContasRecebidas) << "ix_Venda_Recebidas";
        QTest::newRow("paid payables") << int(pagar::ContasPagas) << "ix_Compra_Pagas";
    }

    void contagemPeloIndiceDosQuitados() {
        QFETCH(int, visao);
        QFETCH(QString, indice);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        // The count takes one bound value, the party's kind: 1 for suppliers in the payables and 0
        // for customers in the receivables. EXPLAIN QUERY PLAN runs nothing and describes how
        // SQLite would go about it; the fourth column of each row is the readable text collected
        // below.
        QSqlQuery q = b->consulta("EXPLAIN QUERY PLAN " + pagar::ContagemDaVisao(visao), {visao == pagar::ContasPagas ? 1 : 0});
        QStringList plano;
        while (q.next())
            plano << q.value(3).toString();
        // SQLite puts an opening bracket after the index name when it searches by a key, as in
        // "USING INDEX name (column=?)". Asking for the bracket rejects a scan of the whole index,
        // and also an index whose name merely begins the same way. On failure the whole plan is
        // printed.
        QVERIFY2(plano.join('\n').contains("USING INDEX " + indice + " ("), qPrintable(plano.join('\n')));
    }

    // The views never step over years of documents of the other state: an open view's list walks
    // the index of open documents in its order; a settled view's count past the first dates is
    // answered by the index of settled documents by party, and its list keeps the date index
    // (never the party's index, which would sort the list whole).
    void planosDaVisao_data() {
        // An empty `contagem` means that no plan is checked for the count, as in both open views.
        // `lista` names the index that has to deliver the view in its order.
        QTest::addColumn<int>("visao");
        QTest::addColumn<QString>("contagem");
        QTest::addColumn<QString>("lista");
        QTest::newRow("open receivables") << int(pagar::ContasReceber) << "" << "ix_Venda_Abertos";
        QTest::newRow("received receivables")
            << int(pagar::ContasRecebidas) << "ix_Venda_Recebidas" << "ix_Venda_DataDocumento";
        QTest::newRow("open payables") << int(pagar::ContasPagar) << "" << "ix_Compra_Abertos";
        QTest::newRow("paid payables") << int(pagar::ContasPagas) << "ix_Compra_Pagas" << "ix_Compra_DataDocumento";
    }

    void planosDaVisao() {
        QFETCH(int, visao);
        QFETCH(QString, contagem);
        QFETCH(QString, lista);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        // Returns SQLite's plan for a statement as one text, a step on each line, so a test can
        // look for what must be there and for what must not.
        const auto plano = [&b](const QString& sql, const QVariantList& valores) {
            QSqlQuery q = b->consulta("EXPLAIN QUERY PLAN " + sql, valores);
            QStringList linhas;
            while (q.next())
                linhas << q.value(3).toString();
            return linhas.join('\n');
        };
        // Chooses the party kind to bind for the count: 0 for the two sale views and 1 for the two
        // purchase views.
        const bool venda = visao == pagar::ContasReceber || visao == pagar::ContasRecebidas;
        if (!contagem.isEmpty()) {
            const QString p = plano(pagar::ContagemDaVisao(visao), {venda ? 0 : 1});
            QVERIFY2(p.contains("USING INDEX " + contagem + " ("), qPrintable(p));
        }
        const QString p = plano(pagar::ListaDaVisao(visao), {});
        // A covering index means the list is read from the index alone, without fetching the
        // documents. SQLite reports a sort of its own as "USE TEMP B-TREE", also when it sorts
        // only the last of the keys, so the absence of that text shows that the index already
        // holds the complete order.
        QVERIFY2(p.contains("USING COVERING INDEX " + lista) && !p.contains("TEMP B-TREE"), qPrintable(p));
    }

    // `tipo` is the number of the view, 1 to 4, with 0 for none. `ferramentas` holds one digit per
    // command in the order noted at its column, 1 for available: "10011111" offers customer and
    // seller but neither supplier nor buyer. `digitaNome` tells whether Texto(0) takes typing,
    // which only the settled payables refuse.
    void visoes_data() {
        QTest::addColumn<QString>("ferramenta");
        QTest::addColumn<bool>("marcada");
        QTest::addColumn<int>("tipo");
        // Filtrar, Fornecedor, Comprador, Cliente, Vendedor, RelacaoPagtos, ReciboPagto, RelacaoProdutos
        QTest::addColumn<QString>("ferramentas");
        QTest::addColumn<bool>("digitaNome");
        QTest::newRow("a receber") << QStringLiteral("ID_ContasReceber") << true << 1 << "10011111" << true;
        QTest::newRow("recebidas") << QStringLiteral("ID_ContasRecebidas") << true << 2 << "10011111" << true;
        QTest::newRow("a pagar") << QStringLiteral("ID_ContasPagar") << true << 3 << "11100111" << true;
        QTest::newRow("pagas") << QStringLiteral("ID_ContasPagas") << true << 4 << "11100111" << false;
        // The window comes up with ID_ContasPagar pressed, so releasing that tool is what leaves
        // it with no view.
        QTest::newRow("nenhuma") << QStringLiteral("ID_ContasPagar") << false << 0 << "00000000" << true;
    }
    // Each view's tools; a view tool left unpressed gives the no-view state: no picture, no tabs,
    // no rows, every document command off.
    void visoes() {
        QFETCH(QString, ferramenta);
        QFETCH(bool, marcada);
        QFETCH(int, tipo);
        QFETCH(QString, ferramentas);
        QFETCH(bool, digitaNome);
        Janela t;
        // Sets the tool's state directly and does not click it, because the last row has to
        // release a tool that is already pressed.
        t.menu().DefineEstado(ferramenta, marcada);
        QCOMPARE(t.j().tela().TipoConta, tipo);
        const char* ids[] = {"ID_Filtrar",  "ID_Fornecedor",    "ID_Comprador",   "ID_Cliente",
                             "ID_Vendedor", "ID_RelacaoPagtos", "ID_ReciboPagto", "ID_RelacaoProdutos"};
        QString ligadas;
        for (const char* id : ids)
            ligadas += t.menu().Disponivel(QString::fromUtf8(id)) ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(ligadas, ferramentas);
        QCOMPARE(t.j().Texto(0)->PermiteDigitar(), digitaNome);
        // isHidden() is used and not isVisible() because the window has not been shown yet: until
        // then every child is invisible, while isHidden() tells whether the child itself was
        // hidden.
        QCOMPARE(t.j().Pasta()->isHidden(), tipo == 0);
        QCOMPARE(t.j().Movimento(0)->isHidden(), tipo == 0);
        int imagens = 0;
        // Goes over all eight pictures, normal and highlighted, open and settled. Exactly one may
        // be showing in a view and none without a view, so a picture left behind by the previous
        // view fails here too.
        for (int i = 0; i < 4; ++i)
            imagens += !t.j().Imagem(i)->isHidden() + !t.j().Imagim(i)->isHidden();
        QCOMPARE(imagens, tipo == 0 ? 0 : 1);
        // Without a view the document on display has to go as well: the number field and the
        // counter are empty, not "Registro 0/0" as in a view that merely has no documents.
        if (tipo == 0) {
            for (const char* id : {"ID_Incluir", "ID_Alterar", "ID_Excluir"})
                QVERIFY(!t.menu().Disponivel(QString::fromUtf8(id)));
            QVERIFY(t.numero().isEmpty());
            QVERIFY(t.status(3).isEmpty());
            t.j().show();
            QVERIFY(QTest::qWaitForWindowExposed(&t.j()));
            t.j().grab().save(QStringLiteral("/tmp/pagar_visoes_nenhuma.png"));
        }
        // The item buttons wait for an edit in every view.
        QVERIFY(!t.j().Itens()->BotaoMat(0)->isEnabled());
    }

    // Each view opens on the document last shown in it; a view never visited on its first; a
    // remembered document gone from the view on the first.
    void lembrado() {
        // also with views shown from their first date: the one remembered may lie past it
        for (const int primeiros : {200, 1}) {
            Janela t([](BancoDados& b) {
                Datas(b);
                const qint64 cli = Pessoa(b, 0, QStringLiteral("Cliente C"));
                const qint64 ven = Pessoa(b, 2, QStringLiteral("Vendedor D"));
                Venda(b, cli, ven, QStringLiteral("PAA0001"), QStringLiteral("2009-08-01"));
                Venda(b, cli, ven, QStringLiteral("PAA0002"), QStringLiteral("2009-08-02"));
            });
            // Set after the window has loaded its first view with its own limit, so it takes
            // effect from the next view that is read. With 200 the seven documents fit in one
            // read, and with 1 only the first date does.
            t.j().PrimeirosDaVisao = primeiros;
            // Goes to the last document, the one that a view read only from its first date does
            // not reach.
            t.j().Movimento_Click(5);
            QCOMPARE(t.numero(), QStringLiteral("NF7"));
            QVERIFY(t.clica("ID_ContasReceber"));
            // The sale view has not been visited yet in this window, so it opens on its first
            // document and not on the position held in the payables.
            QCOMPARE(t.status(3), QStringLiteral("Registro 1/2"));
            t.j().Movimento_Click(4);
            // The number is stored without a hyphen, as PAA0002, and the field shows it with one.
            QCOMPARE(t.numero(), QStringLiteral("PAA-0002"));
            QVERIFY(t.clica("ID_ContasPagar"));
            QCOMPARE(t.numero(), QStringLiteral("NF7"));
            // Both the document and its true position come back, 7 of 7, also when the view is
            // first read with just the documents of 1 August.
            QCOMPARE(t.status(3), QStringLiteral("Registro 7/7"));
            // Settled meanwhile on another PC: it left the open payables.
            t.banco.executa(
                QStringLiteral("UPDATE Compra SET Quitado = -1, Entregue = -1 WHERE NumeroDocumento = 'NF7'"));
            // Going to the other view and back makes the payables be read again. The stop also
            // shows that the receivables kept their own remembered document meanwhile.
            QVERIFY(t.clica("ID_ContasReceber"));
            QCOMPARE(t.numero(), QStringLiteral("PAA-0002"));
            QVERIFY(t.clica("ID_ContasPagar"));
            // NF7 is settled now, so the remembered document is not in the open payables any more
            // and the view falls back to its first, with six left.
            QCOMPARE(t.numero(), QStringLiteral("NF1"));
            QCOMPARE(t.status(3), QStringLiteral("Registro 1/6"));
            QVERIFY(t.clica("ID_ContasPagas"));
            // NF7 has joined PG1 in the settled payables, which makes two. This view has not been
            // visited before, so it starts at 1.
            QCOMPARE(t.status(3), QStringLiteral("Registro 1/2"));
        }
    }

    // `tabela` is the table that the view reads and that the test takes away; `rotulo` is the text
    // the message must contain.
    void erroDaVisao_data() {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("ferramenta");
        QTest::addColumn<QString>("rotulo");
        QTest::newRow("a pagar") << "Compra"
                                 << "ID_ContasPagar"
                                 << "Ordenar Contas a Pagar";
        QTest::newRow("pagas") << "Compra"
                               << "ID_ContasPagas"
                               << "Ordenar Contas Pagas";
        QTest::newRow("a receber") << "Venda"
                                   << "ID_ContasReceber"
                                   << "Ordenar Contas a Receber";
        QTest::newRow("recebidas") << "Venda"
                                   << "ID_ContasRecebidas"
                                   << "Ordenar Contas Recebidas";
    }
    // A view whose documents cannot be read says so under its own label, and the counter and the
    // display still follow: an empty view, not the last one's documents.
    void erroDaVisao() {
        QFETCH(QString, tabela);
        QFETCH(QString, ferramenta);
        QFETCH(QString, rotulo);
        Janela t;
        // The window already opens on the open payables, so that row goes to the receivables
        // first; otherwise the click below would act on a tool that is pressed already and would
        // not enter the view.
        if (ferramenta == QLatin1String("ID_ContasPagar")) QVERIFY(t.clica("ID_ContasReceber"));
        // Renaming the table makes the view's query fail when it runs. It is done after the window
        // has loaded, so documents of the former view are on display when the error comes, and the
        // last two checks show that they are cleared.
        t.banco.executa(QStringLiteral("ALTER TABLE %1 RENAME TO %1Sumida").arg(tabela));
        // Empties the list of messages so that the count below covers only the view change.
        t.falsos.mensagens.mostradas.clear();
        QVERIFY(t.clica(ferramenta));
        QCOMPARE(t.falsos.mensagens.mostradas.size(), 1);
        QVERIFY2(t.falsos.mensagens.mostradas[0].texto.contains(rotulo), qPrintable(t.mensagens().join('|')));
        QCOMPARE(t.status(3), QStringLiteral("Registro 0/0"));
        QVERIFY(t.numero().isEmpty());
    }

    // An empty view: "0/0", nothing shown, the view's own enabling kept.
    void visaoVazia() {
        // A supplier without purchases. With nothing to move to, all six moves are off, while
        // adding stays possible; the filter command stays on too and gives its own refusal, which
        // recusas checks.
        Janela t([](BancoDados& b) { Pessoa(b, 1, QStringLiteral("Fornecedor A")); });
        QCOMPARE(t.status(3), QStringLiteral("Registro 0/0"));
        QCOMPARE(t.bits(false), QStringLiteral("000000"));
        QVERIFY(t.menu().Disponivel(QStringLiteral("ID_Incluir")));
        QVERIFY(t.menu().Disponivel(QStringLiteral("ID_Filtrar")));
        QVERIFY(t.numero().isEmpty());
    }

    // Each view's side on the tabs: the item captions and the level-1 categories of Combo(0), the
    // settled payables offering the expenses also after a sale view; archive months loaded take
    // the editing commands away in all four views, the search and the person tools stay.
    void ladoDaVisao_data() {
        // `pessoas` has one digit per person tool in the order noted at its column. The sale views
        // offer customer and seller, "0011", and the purchase views supplier and buyer, "1100".
        QTest::addColumn<QString>("ferramenta");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("qde");
        QTest::addColumn<QString>("categoria");
        QTest::addColumn<QString>("pessoas"); // Fornecedor, Comprador, Cliente, Vendedor
        QTest::newRow("a receber") << "ID_ContasReceber"
                                   << "Quantidade Vendida e Custo"
                                   << "qde. vendida"
                                   << "Receita Teste"
                                   << "0011";
        QTest::newRow("recebidas") << "ID_ContasRecebidas"
                                   << "Quantidade Vendida e Custo"
                                   << "qde. vendida"
                                   << "Receita Teste"
                                   << "0011";
        QTest::newRow("a pagar") << "ID_ContasPagar"
                                 << "Quantidade Comprada e Custo"
                                 << "qde. comprada"
                                 << "Despesa Teste"
                                 << "1100";
        QTest::newRow("pagas") << "ID_ContasPagas"
                               << "Quantidade Comprada e Custo"
                               << "qde. comprada"
                               << "Despesa Teste"
                               << "1100";
    }
    void ladoDaVisao() {
        QFETCH(QString, ferramenta);
        QFETCH(QString, lista);
        QFETCH(QString, qde);
        QFETCH(QString, categoria);
        QFETCH(QString, pessoas);
        // Adds one level-1 category under each parent, 1 for income and 2 for expenses, with names
        // that show which side filled the list. The Morto flag in DadosEmpresa stands for loaded
        // archive months and is set before the window opens.
        Janela t([](BancoDados& b) {
            Datas(b);
            b.executa(
                QStringLiteral("INSERT INTO NivelCategoria1 (CodigoCategoria0, Nome) VALUES (1, 'Receita Teste')"));
            b.executa(
                QStringLiteral("INSERT INTO NivelCategoria1 (CodigoCategoria0, Nome) VALUES (2, 'Despesa Teste')"));
            b.executa(QStringLiteral("UPDATE DadosEmpresa SET Morto = -1"));
        });
        // From the other side first, so the list must be refilled.
        QVERIFY(t.clica(ferramenta.contains(QLatin1String("Pag")) ? "ID_ContasReceber" : "ID_ContasPagar"));
        // The user stays on the tab he was on.
        t.j().Pasta()->DefineAtual(2);
        // The real change under test, made with the third tab in front, so the tab must survive
        // it.
        QVERIFY(t.clica(ferramenta));
        QCOMPARE(t.j().Pasta()->Atual(), 2);
        // A settled purchase keeps its supplier and buyer.
        const bool pagas = ferramenta == QLatin1String("ID_ContasPagas");
        QCOMPARE(t.j().ComboForne()->isEnabled(), !pagas);
        QCOMPARE(t.j().ComboComprador()->isEnabled(), !pagas);
        QCOMPARE(t.j().Itens()->RotuloLista()->text(), lista);
        QCOMPARE(t.j().Itens()->RotuloQde()->text(), qde);
        comum::CaixaEntrada* niveis = t.j().Itens()->Combo(0);
        // The list's entries are counted from 1, so the loop runs up to and including
        // Quantidade().
        QStringList nomes;
        for (int i = 1; i <= niveis->Quantidade(); ++i)
            nomes << niveis->Item(i);
        QVERIFY2(nomes.contains(categoria), qPrintable(nomes.join(QLatin1Char('|'))));
        const QString outra = categoria == QLatin1String("Receita Teste") ? QStringLiteral("Despesa Teste")
                                                                          : QStringLiteral("Receita Teste");
        // The other side's category must be gone: the test came from that side, so finding it
        // would mean that the list was added to and not refilled.
        QVERIFY(!nomes.contains(outra));
        // Refilling leaves no category chosen, so nothing picked on the other side stays in the
        // field.
        QVERIFY(niveis->Texto().isEmpty());
        // These three are off in all four views because of the archive flag alone; visaoVazia
        // shows adding available in the open payables without it.
        for (const char* id : {"ID_Incluir", "ID_Alterar", "ID_Excluir"})
            QVERIFY2(!t.menu().Disponivel(QString::fromUtf8(id)), id);
        QVERIFY(t.menu().Disponivel(QStringLiteral("ID_Filtrar")));
        const char* ids[] = {"ID_Fornecedor", "ID_Comprador", "ID_Cliente", "ID_Vendedor"};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(t.menu().Disponivel(QString::fromUtf8(ids[i])), pessoas[i] == QLatin1Char('1'));
    }

    // `normal` is the index of the view's picture in its normal look, with the highlighted one
    // right after it: 2 and 3 on the payables side, 0 and 1 on the receivables side. `destino` is
    // the view number a click should lead to; it changes side but keeps the state, so open
    // payables (3) go to open receivables (1).
    void imagens_data() {
        QTest::addColumn<QString>("visao");
        QTest::addColumn<bool>("recebidas"); // Imagim, else Imagem
        QTest::addColumn<int>("normal");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("destino");
        QTest::newRow("a pagar") << "ID_ContasPagar" << false << 2
                                 << "Se clicar este botão você mudará para Contas à Receber" << 1;
        QTest::newRow("a receber") << "ID_ContasReceber" << false << 0
                                   << "Se clicar este botão você mudará para Contas à Pagar" << 3;
        QTest::newRow("pagas") << "ID_ContasPagas" << true << 2
                               << "Se clicar este botão você mudará para Contas Recebidas" << 2;
        QTest::newRow("recebidas") << "ID_ContasRecebidas" << true << 0
                                   << "Se clicar este botão você mudará para Contas Pagas" << 4;
    }
    // The picture of each view: hover highlights it with its hint and one sound; the pointer over
    // the tabs puts it back with the default hint; a right click opens no view; a click on the
    // highlighted one swaps to the other side with the same state, whose tool is then pressed.
    // While a document is edited the pictures ignore the pointer.
    void imagens() {
        QFETCH(QString, visao);
        QFETCH(bool, recebidas);
        QFETCH(int, normal);
        QFETCH(QString, status);
        QFETCH(int, destino);
        Janela t([](BancoDados& b) {
            Datas(b);
            const qint64 cli = Pessoa(b, 0, QStringLiteral("Cliente C"));
            Venda(b, cli, 0, QStringLiteral("PAA0001"), QStringLiteral("2009-08-01"));
        });
        t.j().show();
        QVERIFY(QTest::qWaitForWindowExposed(&t.j()));
        if (visao != QLatin1String("ID_ContasPagar")) QVERIFY(t.clica(visao));
        // Picks the row of pictures once for the whole test: Imagim for the settled views and
        // Imagem for the open ones.
        auto figura = [&](int i) { return recebidas ? t.j().Imagim(i) : t.j().Imagem(i); };
        QVERIFY(!figura(normal)->isHidden());
        // Taken before the hover, so the check that follows counts only the sound this hover
        // makes.
        const auto sons = t.sons().size();
        passa(figura(normal));
        QVERIFY(t.j().BotaoAceso);
        QVERIFY(figura(normal)->isHidden());
        QVERIFY(!figura(normal + 1)->isHidden());
        QCOMPARE(t.status(1), status);
        QCOMPARE(t.sons().size(), sons + 1);
        QVERIFY(t.sons().last().endsWith(QStringLiteral("mousemov.wav")));
        // Moving over the page in front stands for the pointer leaving the picture. The normal
        // look and the default hint both have to come back, or the picture would stay lit.
        passa(t.j().Pasta()->widget(t.j().Pasta()->Atual()));
        QVERIFY(!t.j().BotaoAceso);
        QVERIFY(!figura(normal)->isHidden());
        QVERIFY(figura(normal + 1)->isHidden());
        QCOMPARE(t.status(1), QStringLiteral("Barra de Informações - Pressione <F1> para ajuda"));
        // Lights the picture again through its signal, since the move over the tabs has just put
        // it out and the button checks need the highlighted one.
        Q_EMIT figura(normal)->passou();
        comum::teste::QuandoPopup(QString(), std::make_shared<QStringList>());
        // The release of the right button opens the pop-up, which is why its handler was set just
        // before. Press and release are both sent, as neither may change the view or put the
        // picture out.
        Q_EMIT figura(normal + 1)->apertou(Qt::RightButton);
        Q_EMIT figura(normal + 1)->soltou(Qt::RightButton);
        QVERIFY(!figura(normal + 1)->isHidden());
        // The swap happens on the left press, with no release needed. The picture has to be the
        // highlighted one, since imagemNaCarga shows that a press on the normal look does nothing.
        Q_EMIT figura(normal + 1)->apertou(Qt::LeftButton);
        QCOMPARE(t.j().tela().TipoConta, destino);
        QVERIFY(!t.j().BotaoAceso);
        // Indexed by view number, with an empty entry at 0 for no view, so that `destino` leads
        // straight to the tool that must now be pressed.
        const char* ferramentas[] = {"", "ID_ContasReceber", "ID_ContasRecebidas", "ID_ContasPagar", "ID_ContasPagas"};
        QVERIFY(t.menu().Estado(QString::fromUtf8(ferramentas[destino])));
        QVERIFY(!t.menu().Estado(visao));
        // Editing: the pointer over the picture does nothing.
        if (destino == 3 || destino == 1) {
            QVERIFY(t.clica("ID_Incluir"));
            // The picture of the view arrived at, in its normal look. Neither the hover nor the
            // press may have an effect during the edit, as a change of view would take the
            // document being typed off the screen.
            ImagemVisao* agora = destino == 3 ? t.j().Imagem(2) : t.j().Imagem(0);
            Q_EMIT agora->passou();
            QVERIFY(!t.j().BotaoAceso);
            Q_EMIT agora->apertou(Qt::LeftButton);
            QCOMPARE(t.j().tela().TipoConta, destino);
        }
    }

    // A view chosen from the menu while a picture is lit: the new view's picture lights at the
    // next pointer over it.
    void imagemAcesaETrocaPeloMenu() {
        Janela t;
        t.j().show();
        QVERIFY(QTest::qWaitForWindowExposed(&t.j()));
        // Lights picture 3, the highlighted look of the open payables, so that the view changes
        // while it is up.
        passa(t.j().Imagem(2));
        QVERIFY(!t.j().Imagem(3)->isHidden());
        QVERIFY(t.clica("ID_ContasPagas"));
        QVERIFY(!t.j().Imagim(2)->isHidden());
        // The lit picture belongs to the view just left and must be hidden, even though no pointer
        // move came to put it out.
        QVERIFY(t.j().Imagem(3)->isHidden());
        // Hovering over the new view's picture has to light it with its own hint. A highlight
        // still remembered from the former view would make the window take this picture for
        // already lit.
        passa(t.j().Imagim(2));
        QVERIFY(!t.j().Imagim(3)->isHidden());
        QCOMPARE(t.status(1), QStringLiteral("Se clicar este botão você mudará para Contas Recebidas"));
    }

    // The eight pictures: 133 x 25, their lettering whole inside, white when normal and yellow
    // when highlighted, and the pointing hand over them.
    void figurasDasVisoes() {
        Janela t;
        // A sheet with two columns, open views on the left and settled ones on the right, and four
        // rows, with 4 pixels around each picture: 4 + 133 + 4 + 133 + 4 = 278 wide and 4 x 25 + 5
        // x 4 = 120 high.
        QImage folha(133 * 2 + 12, 25 * 4 + 20, QImage::Format_ARGB32);
        // A new QImage starts with undefined pixels, so it is filled before anything is drawn on
        // it.
        folha.fill(Qt::lightGray);
        QPainter g(&folha);
        // First index 0 is for Imagem, the open views, and 1 for Imagim, the settled ones. Each
        // caption stands twice because the normal and the highlighted picture carry the same
        // words.
        const char* letras[2][4] = {{"Contas a Receber", "Contas a Receber", "Contas a Pagar", "Contas a Pagar"},
                                    {"Contas Recebidas", "Contas Recebidas", "Contas Pagas", "Contas Pagas"}};
        for (int lado = 0; lado < 2; ++lado)
            for (int i = 0; i < 4; ++i) {
                ImagemVisao* im = lado ? t.j().Imagim(i) : t.j().Imagem(i);
                QCOMPARE(im->size(), QSize(133, 25));
                QCOMPARE(im->Texto(), QString::fromUtf8(letras[lado][i]));
                // Even indexes are the normal look and must be white; for odd ones the check only
                // demands a colour other than white.
                QCOMPARE(im->CorDaLetra() == QColor(Qt::white), i % 2 == 0);
                QCOMPARE(im->cursor().shape(), Qt::PointingHandCursor);
                // Measures the caption in bold italic at 14 pixels and asks for 8 pixels to spare
                // within the 133, so a longer caption fails here before it shows as cut off.
                QFont f(QStringLiteral("Liberation Sans"));
                f.setBold(true);
                f.setItalic(true);
                f.setPixelSize(14);
                QVERIFY2(QFontMetrics(f).horizontalAdvance(im->Texto()) + 8 <= im->width(), qPrintable(im->Texto()));
                g.drawImage(4 + lado * 137, 4 + i * 29, im->grab().toImage());
            }
        g.end();
        folha.save(QStringLiteral("/tmp/pagar_visoes_figuras.png"));
    }

    // The quick entry keeps its own name lists: made after the load, it takes the window's; a list
    // the window refills later (a new document) reaches it too.
    void listasDaEntradaRapida() {
        Janela t;
        // ID_Fornecedor opens the quick entry as a modal dialog, which would hold up the test, so
        // the handler that closes it is set before the click. It can be handed a null widget,
        // hence the check.
        comum::teste::QuandoModal([](QWidget* w) {
            if (w) w->close();
        });
        QVERIFY(t.clica("ID_Fornecedor"));
        // The quick entry is still there after being closed, and the reference is kept through the
        // rest of the test, so the later comparisons look at the same dialog and not at one filled
        // afresh.
        pagar::NovoForne& d = pagar::NovoForneDe(&t.j(), t.banco);
        auto nomes = [](comum::CaixaEntrada* c) {
            QStringList l;
            for (int i = 1; i <= c->Quantidade(); ++i)
                l << c->Item(i);
            return l;
        };
        // The index of ComboNome is the kind of person, 1 for suppliers and 3 for buyers, as in
        // the Tipo column.
        QCOMPARE(nomes(d.ComboNome(1)), nomes(t.j().ComboForne()));
        QCOMPARE(nomes(d.ComboNome(3)), nomes(t.j().ComboComprador()));
        // Registered on another PC meanwhile.
        Pessoa(t.banco, 1, QStringLiteral("Fornecedor Novo"));
        // Both names are written straight to the database, so the window cannot know of them until
        // it reads its lists again.
        Pessoa(t.banco, 3, QStringLiteral("Comprador Novo"));
        // Starting a new document is what refills the window's name lists. The quick entry is not
        // opened again, so the new names can reach it only through that refill.
        QVERIFY(t.clica("ID_Incluir"));
        QVERIFY(nomes(t.j().ComboForne()).contains(QStringLiteral("Fornecedor Novo")));
        QCOMPARE(nomes(d.ComboNome(1)), nomes(t.j().ComboForne()));
        QVERIFY(nomes(t.j().ComboComprador()).contains(QStringLiteral("Comprador Novo")));
        QCOMPARE(nomes(d.ComboNome(3)), nomes(t.j().ComboComprador()));
    }

    // `numero` is the document reached at the end of the steps and `botoes` the state of the six
    // buttons there, as bits() gives it.
    void movimentoDatas_data() {
        QTest::addColumn<QStringList>("passos"); // b<i>: a click on Movimento(i); k<key>@<i>: a key on it
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("botoes");
        QTest::newRow("próxima data do primeiro")
            << QStringList{QStringLiteral("b3")} << QStringLiteral("NF2") << QStringLiteral("111111");
        // Two steps forward from NF1 reach NF3, in the middle of the three documents of the 2nd;
        // the next date is then the 3rd, NF5, and NF4 is passed over.
        QTest::newRow("próxima data do meio da corrida")
            << QStringList{QStringLiteral("b4"), QStringLiteral("b4"), QStringLiteral("b3")} << QStringLiteral("NF5")
            << QStringLiteral("111111");
        // The last document is NF7, three steps back give NF4, and the date before the 2nd is the
        // 1st, where NF1 stands alone. On the first document the three backward moves are off.
        QTest::newRow("data anterior do meio da corrida")
            << QStringList{QStringLiteral("b5"), QStringLiteral("b1"), QStringLiteral("b1"), QStringLiteral("b1"),
                           QStringLiteral("b2")}
            << QStringLiteral("NF1") << QStringLiteral("000111");
        // From NF7, on the 5th, the nearest earlier date is the 3rd, so the move passes over NF6,
        // which shares the date of the start.
        QTest::newRow("data anterior: último da data anterior")
            << QStringList{QStringLiteral("b5"), QStringLiteral("b2")} << QStringLiteral("NF5")
            << QStringLiteral("111111");
        // NF6 has the newest date already, so "next date" falls back to the last document, NF7,
        // where the three forward moves are off.
        QTest::newRow("próxima data na última: o último")
            << QStringList{QStringLiteral("b5"), QStringLiteral("b1"), QStringLiteral("b3")} << QStringLiteral("NF7")
            << QStringLiteral("111000");
        QTest::newRow("Page Up: próxima data")
            << QStringList{QStringLiteral("kPgUp@4")} << QStringLiteral("NF2") << QStringLiteral("111111");
        QTest::newRow("seta acima: próxima data")
            << QStringList{QStringLiteral("kUp@4")} << QStringLiteral("NF2") << QStringLiteral("111111");
        // End goes to NF7, Page Down to the previous date at NF5, and the down arrow once more to
        // NF4, the last of the three on the 2nd. The two date keys are pressed on the "previous"
        // button, which is enabled on all of these documents.
        QTest::newRow("Page Down e seta abaixo: data anterior")
            << QStringList{QStringLiteral("kEnd@4"), QStringLiteral("kPgDn@1"), QStringLiteral("kDown@1")}
            << QStringLiteral("NF4") << QStringLiteral("111111");
        // The key is pressed on the "next" button, but it stands for "first", which is off on NF1.
        // A key must respect the state of the button it stands for, not of the one that has the
        // focus.
        QTest::newRow("Home com primeiro desligado nada faz")
            << QStringList{QStringLiteral("kHome@4")} << QStringLiteral("NF1") << QStringLiteral("000111");
        // Right twice reaches NF3, left goes back to NF2 and End goes to NF7, all sent to the same
        // button: the key decides the move and the focused button does not.
        QTest::newRow("setas e End") << QStringList{QStringLiteral("kRight@4"), QStringLiteral("kRight@4"),
                                                    QStringLiteral("kLeft@4"), QStringLiteral("kEnd@4")}
                                     << QStringLiteral("NF7") << QStringLiteral("111000");
    }
    void movimentoDatas() {
        QFETCH(QStringList, passos);
        QFETCH(QString, numero);
        QFETCH(QString, botoes);
        // The whole view, and views shown from their first date or two (NF1; NF1 to NF4).
        for (const int primeiros : {200, 1, 3}) {
            Janela t;
            t.j().PrimeirosDaVisao = primeiros;
            // The limit is read when a view is loaded, and the window loaded its first one before
            // the limit was set, so the view is read again. Without this the small limits would
            // not be tried.
            t.j().OrdenarVisao();
            t.j().show();
            // The keys go to focused buttons, and a widget gets the focus only in an active
            // window, so showing it is not enough.
            QVERIFY(QTest::qWaitForWindowActive(&t.j()));
            // The total is 7 even when only NF1 has been read.
            QCOMPARE(t.status(3), QStringLiteral("Registro 1/7"));
            const QMap<QString, Qt::Key> teclas = {
                {QStringLiteral("PgUp"), Qt::Key_PageUp}, {QStringLiteral("PgDn"), Qt::Key_PageDown},
                {QStringLiteral("Up"), Qt::Key_Up},       {QStringLiteral("Down"), Qt::Key_Down},
                {QStringLiteral("Home"), Qt::Key_Home},   {QStringLiteral("End"), Qt::Key_End},
                {QStringLiteral("Left"), Qt::Key_Left},   {QStringLiteral("Right"), Qt::Key_Right}};
            for (const QString& p : passos) {
                if (p.startsWith(QLatin1Char('b'))) {
                    // Calls the window's handler directly, whatever the state of the button. The
                    // digits after the letter are the index, so "b3" is the next date.
                    t.j().Movimento_Click(p.mid(1).toInt());
                } else {
                    const QString nome = p.mid(1).section(QLatin1Char('@'), 0, 0);
                    QPushButton* b = t.j().Movimento(p.section(QLatin1Char('@'), 1).toInt());
                    // The focus may sit elsewhere after a move; the key goes to the button asked.
                    if (b->isEnabled())
                        t.tecla(b, teclas.value(nome));
                    else
                        QTest::keyClick(b, teclas.value(nome));
                }
            }
            QCOMPARE(t.numero(), numero);
            QCOMPARE(t.bits(false), botoes);
            // In Datas the number in the name is the position in the view, so "NF5" must be shown
            // as 5/7. The counter and RegistroAtual are both checked, since with a small limit the
            // document may have been reached before all those ahead of it were read.
            const int posicao = numero.mid(2).toInt();
            QCOMPARE(t.status(3), QStringLiteral("Registro %1/7").arg(posicao));
            QCOMPARE(t.j().RegistroAtual, posicao);
        }
    }

    // A view of one document: the moves sound and change nothing.
    void umSoRegistro() {
        // The purchase has no buyer, which does not matter here: the view asks only for a
        // supplier.
        Janela t([](BancoDados& b) {
            const qint64 f = Pessoa(b, 1, QStringLiteral("Fornecedor A"));
            Compra(b, f, 0, QStringLiteral("NF1"), QStringLiteral("2009-08-01"));
        });
        for (int i = 0; i < 6; ++i) {
            const auto sons = t.sons().size();
            // Calls the handler directly, so the moves whose buttons are off are tried too. Each
            // must give exactly one sound and leave the counter at 1/1.
            t.j().Movimento_Click(i);
            QCOMPARE(t.sons().size(), sons + 1);
            QCOMPARE(t.status(3), QStringLiteral("Registro 1/1"));
        }
    }

    // `resposta` is what the search hook returns: -1 for a cancelled dialog, otherwise its own
    // count. The message goes by the marked documents that are in the view, which can be fewer. In
    // filter mode that number stands in front of the counter, as in "3 Registros 2/7"; the 2 is
    // still the position in the whole view.
    void resultadoFiltro_data() {
        QTest::addColumn<QStringList>("marcados");
        QTest::addColumn<int>("resposta"); // what the dialog answered
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<bool>("filtro");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("contador");
        QTest::newRow("cancelada") << QStringList{QStringLiteral("NF3")} << -1 << QString() << QString() << false
                                   << QStringLiteral("NF1") << QStringLiteral("Registro 1/7");
        QTest::newRow("nenhum") << QStringList{} << 0
                                << QStringLiteral("Não foi encontrado nenhum registro, \rcom as regras de filtro "
                                                  "estabelecidas.")
                                << QStringLiteral("Nenhum registro encontrado") << false << QStringLiteral("NF1")
                                << QStringLiteral("Registro 1/7");
        QTest::newRow("um") << QStringList{QStringLiteral("NF4")} << 1
                            << QStringLiteral("Foi encontrado apenas um registro, \rcom as regras de filtro "
                                              "estabelecidas.")
                            << QStringLiteral("Registro encontrado") << true << QStringLiteral("NF4")
                            << QStringLiteral("1 Registro 4/7");
        // The marks are made out of order to show that filter mode starts at the first one in the
        // view's order, NF2, and not at the first one marked.
        QTest::newRow("vários") << QStringList{QStringLiteral("NF6"), QStringLiteral("NF2"), QStringLiteral("NF5")} << 3
                                << QStringLiteral("Foram encontrados 3 registros,  \rcom as regras de filtro "
                                                  "estabelecidas.")
                                << QStringLiteral("Registros encontrados") << true << QStringLiteral("NF2")
                                << QStringLiteral("3 Registros 2/7");
        // Marked outside the view (settled, person-less): not counted, since they cannot be browsed.
        QTest::newRow("fora da vista não conta")
            << QStringList{QStringLiteral("PG1"), QStringLiteral("SEM"), QStringLiteral("NF7")} << 3
            << QStringLiteral("Foi encontrado apenas um registro, \rcom as regras de filtro estabelecidas.")
            << QStringLiteral("Registro encontrado") << true << QStringLiteral("NF7")
            << QStringLiteral("1 Registro 7/7");
        // The dialog answers 1, but the document it found is settled, so for this view nothing was
        // found, and the window goes on browsing.
        QTest::newRow("só fora da vista")
            << QStringList{QStringLiteral("PG1")} << 1
            << QStringLiteral("Não foi encontrado nenhum registro, \rcom as regras de filtro estabelecidas.")
            << QStringLiteral("Nenhum registro encontrado") << false << QStringLiteral("NF1")
            << QStringLiteral("Registro 1/7");
    }
    // The filter command: the view applied again whatever the answer, the found count told, and
    // filter mode on the first marked document when something was found.
    void resultadoFiltro() {
        QFETCH(QStringList, marcados);
        QFETCH(int, resposta);
        QFETCH(QString, mensagem);
        QFETCH(QString, titulo);
        QFETCH(bool, filtro);
        QFETCH(QString, numero);
        QFETCH(QString, contador);
        for (const int primeiros : {200, 1}) {
            Janela t;
            t.j().PrimeirosDaVisao = primeiros;
            // Reads the view again under the new limit. With a limit of 1, the marked documents
            // lie beyond what has been read, and filter mode still has to find their positions.
            t.j().OrdenarVisao();
            t.marca(marcados, resposta);
            // Added on another PC while the dialog was open: the view is read again.
            const qint64 f = t.banco.valor(QStringLiteral("SELECT Codigo FROM Clientes WHERE Tipo = 1")).toLongLong();
            // Dated after all the others, so it takes position 8 and moves nobody else's. It is
            // added after the view was read and before the command, so only a fresh read can show
            // a total of 8.
            Compra(t.banco, f, 0, QStringLiteral("NF8"), QStringLiteral("2009-08-09"));
            t.falsos.mensagens.mostradas.clear();
            QVERIFY(t.clica("ID_Filtrar"));
            if (mensagem.isEmpty()) {
                QVERIFY(t.falsos.mensagens.mostradas.isEmpty());
            } else {
                QCOMPARE(t.falsos.mensagens.mostradas.size(), 1);
                QCOMPARE(t.falsos.mensagens.mostradas[0].texto, mensagem);
                QCOMPARE(t.falsos.mensagens.mostradas[0].titulo, titulo);
            }
            // The two rows of buttons take turns: in filter mode the five show and the six are
            // hidden, and otherwise the reverse.
            QCOMPARE(t.j().MoveFiltro(0)->isHidden(), !filtro);
            QCOMPARE(t.j().Movimento(0)->isHidden(), filtro);
            QCOMPARE(t.numero(), numero);
            // The data rows were written for seven documents, and NF8 makes them eight. The
            // replacement is made on a copy because replace() changes the string itself, and the
            // loop needs the original a second time.
            QCOMPARE(t.status(3), QString(contador).replace(QStringLiteral("/7"), QStringLiteral("/8")));
            QCOMPARE(t.j().TotalRegistros, 8);
            // A cancelled search leaves -1. Otherwise the count is that of the marked documents in
            // the view, so the row whose dialog answered 3 with two of them outside the view ends
            // up with 1.
            QCOMPARE(t.j().Encontrados, resposta < 0 ? -1 : static_cast<int>(t.j().Marcadas.size()));
            // PosicaoFiltro counts from 1 among the marked documents, unlike the counter, which
            // counts in the whole view.
            if (filtro) QCOMPARE(t.j().PosicaoFiltro, 1);
        }
    }

    // The filter command opens the program's search dialog; cancelled, it says nothing and the
    // window stays browsing the view.
    void dialogoDeProcura() {
        Janela t;
        // Moves to NF2 first. From NF1, a window that went back to the first document after the
        // cancel could not be told from one that stayed.
        t.j().Movimento_Click(4);
        QString titulo;
        // The search hook is left alone here, so the real dialog opens. The handler may write to
        // the local `titulo` by reference because it runs inside the click below, while this
        // function is still active.
        comum::teste::QuandoModal([&titulo](QWidget* w) {
            titulo = w ? w->windowTitle() : QString();
            if (w) w->close();
        });
        t.falsos.mensagens.mostradas.clear();
        QVERIFY(t.clica("ID_Filtrar"));
        QCOMPARE(titulo, QStringLiteral("Critérios do Filtro dos Registros - Entradas"));
        QVERIFY(t.falsos.mensagens.mostradas.isEmpty());
        QCOMPARE(t.j().Encontrados, -1);
        QVERIFY(t.j().MoveFiltro(0)->isHidden());
        QCOMPARE(t.status(3), QStringLiteral("Registro 2/7"));
    }

    // The whole road: a date criterion in the dialog marks the three open payables of that day (the
    // settled and the person-less ones of that day are not in the view) and filter mode shows them.
    void procuraPorData() {
        Janela t;
        // Fills in the first criterion line and starts the search with BotaoProcura(2). Should
        // another dialog come up, the cast gives null and nothing is touched. findText returns -1
        // for a text that is not in the list, which would leave the box without a choice. The date
        // is typed as dd-mm-yyyy, as elsewhere in the windows.
        comum::teste::QuandoModal([](QWidget* w) {
            auto* d = qobject_cast<comum::ProcurarFiltro*>(w);
            if (!d) return;
            d->Campo(0)->setCurrentIndex(d->Campo(0)->findText(QStringLiteral("Data Emissão")));
            d->Criterio(0)->setCurrentIndex(d->Criterio(0)->findText(QStringLiteral("seja igual a")));
            d->Conteudo(0)->setText(QStringLiteral("02-08-2009"));
            d->BotaoProcura(2)->click();
        });
        t.falsos.mensagens.mostradas.clear();
        QVERIFY(t.clica("ID_Filtrar"));
        // value(0) gives an empty message when none was shown, so the comparison fails cleanly
        // instead of reading past the end of the list.
        QCOMPARE(t.falsos.mensagens.mostradas.value(0).titulo, QStringLiteral("Registros encontrados"));
        QCOMPARE(t.j().Encontrados, 3);
        QCOMPARE(t.status(3), QStringLiteral("3 Registros 2/7"));
        // Button 4 goes to the last marked document. The three of 2 August are NF2 to NF4, so this
        // also shows that PG1 and SEM were not taken in.
        t.j().MoveFiltro_Click(4);
        QCOMPARE(t.numero(), QStringLiteral("NF4"));
    }

    // Browsing the marked documents: the buttons and keys, the ends, leaving by button, by F and by
    // any command.
    void filtroMovimentos() {
        Janela t;
        // Marks positions 2, 5 and 6, which leaves a gap for the moves to jump and unmarked
        // documents at both ends of the view.
        t.marca({QStringLiteral("NF2"), QStringLiteral("NF5"), QStringLiteral("NF6")}, 3);
        t.j().show();
        QVERIFY(QTest::qWaitForWindowActive(&t.j()));
        QVERIFY(t.clica("ID_Filtrar"));
        QCOMPARE(t.j().MoveFiltro(2)->text(), QStringLiteral("Sair do Modo &Filtro"));
        t.j().grab().save(QStringLiteral("/tmp/pagar_visoes_filtro.png"));
        // On the first marked document "first" and "previous" are off; the third digit, leaving
        // filter mode, is on at all three places checked here.
        QCOMPARE(t.bits(true), QStringLiteral("00111"));
        t.j().MoveFiltro_Click(1); // previous on the first stays
        QCOMPARE(t.j().PosicaoFiltro, 1);
        QCOMPARE(t.numero(), QStringLiteral("NF2"));
        // The same key means the next marked document in this row, so it goes from NF2 to NF5 and
        // not to NF3.
        t.tecla(t.j().MoveFiltro(3), Qt::Key_Right);
        QCOMPARE(t.numero(), QStringLiteral("NF5"));
        QCOMPARE(t.status(3), QStringLiteral("3 Registros 5/7"));
        QCOMPARE(t.bits(true), QStringLiteral("11111"));
        t.tecla(t.j().MoveFiltro(3), Qt::Key_End);
        QCOMPARE(t.numero(), QStringLiteral("NF6"));
        QCOMPARE(t.j().PosicaoFiltro, 3);
        QCOMPARE(t.bits(true), QStringLiteral("11100"));
        t.j().MoveFiltro_Click(3); // next on the last stays
        QCOMPARE(t.j().PosicaoFiltro, 3);
        QCOMPARE(t.numero(), QStringLiteral("NF6"));
        // Pressed on "previous", which is enabled on the last marked document while "next" is not.
        t.tecla(t.j().MoveFiltro(1), Qt::Key_Home);
        QCOMPARE(t.numero(), QStringLiteral("NF2"));
        // Home does nothing while "primeiro registro" is off.
        QTest::keyClick(t.j().MoveFiltro(3), Qt::Key_Home);
        QCOMPARE(t.j().PosicaoFiltro, 1);
        // Moves away from the first marked document, so that leaving filter mode can be seen to
        // keep the document and not return to the start.
        t.j().MoveFiltro_Click(4);
        // F on any button leaves, the document stays.
        t.tecla(t.j().MoveFiltro(1), Qt::Key_F);
        QVERIFY(t.j().MoveFiltro(0)->isHidden());
        QVERIFY(!t.j().Movimento(0)->isHidden());
        QCOMPARE(t.numero(), QStringLiteral("NF6"));
        // The count in front is gone and the position stays at 6: the counter is the browsing one
        // again.
        QCOMPARE(t.status(3), QStringLiteral("Registro 6/7"));
        // Again, and a command leaves filter mode first, even one that is then refused.
        QVERIFY(t.clica("ID_Filtrar"));
        QVERIFY(!t.j().MoveFiltro(0)->isHidden());
        t.falsos.mensagens.mostradas.clear();
        // This report answers that it is not available yet, so the command does nothing else.
        // Filter mode is left all the same, on NF2, where the second filter command had put the
        // window.
        QVERIFY(t.clica("ID_RelacaoProdutos"));
        QVERIFY(t.j().MoveFiltro(0)->isHidden());
        QVERIFY(!t.j().Movimento(0)->isHidden());
        QCOMPARE(t.status(3), QStringLiteral("Registro 2/7"));
        QCOMPARE(t.falsos.mensagens.mostradas.value(0).titulo, QStringLiteral("Relatório não Disponível"));
    }

    // Under a 6000-twip control the record buttons are 1000 wide side by side; the filter row's
    // leave button takes two slots.
    void posicoesDasFileiras() {
        Janela t;
        auto* sob = new QWidget(t.j().centralWidget());
        sob->setGeometry(comum::EmPixels(300, 450, 6000, 1500));
        t.j().PosicionandoMovimento(sob, true);
        // QRect::bottom() is the last row of pixels inside the rectangle, so the first one below
        // it is one more. That is where the buttons begin.
        const int x0 = sob->x(), topo = sob->geometry().bottom() + 1, largura = comum::EmPixels(6000);
        for (int i = 0; i < 6; ++i) {
            // The product is divided by 6 last, so rounding does not add up from one button to the
            // next: each x is worked out from the full width and not from a rounded button width.
            QCOMPARE(t.j().Movimento(i)->x(), x0 + largura * i / 6);
            QCOMPARE(t.j().Movimento(i)->width(), largura / 6);
            QCOMPARE(t.j().Movimento(i)->y(), topo);
        }
        t.j().MoveFiltroVer(sob, true);
        QVERIFY(t.j().Movimento(0)->isHidden());
        // The slots, in sixths of the width, where the five filter buttons start. The third starts
        // at slot 2 and is two slots wide, so the next one starts at 4 and slot 3 is missing from
        // the list.
        const int lugares[5] = {0, 1, 2, 4, 5};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(t.j().MoveFiltro(i)->x(), x0 + largura * lugares[i] / 6);
            QCOMPARE(t.j().MoveFiltro(i)->width(), i == 2 ? largura / 3 : largura / 6);
        }
    }

    // The keys of the rows: the six, the row of four other windows use, and the filtered five.
    void teclasDasFileiras() {
        // Declared first and therefore destroyed last, after the two rows that were given a
        // pointer to it.
        QWidget pai;
        comum::BotoesMovimento seis(&pai, {});
        std::unique_ptr<comum::BotoesMovimento> quatro(comum::BotoesMovimento::QuatroBotoes(&pai, {}));
        // The three lists below are read column by column against this one, and -1 means that the
        // key does nothing in that row.
        const QList<Qt::Key> teclas = {Qt::Key_Home,   Qt::Key_Left,  Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Up,
                                       Qt::Key_PageUp, Qt::Key_Right, Qt::Key_End,  Qt::Key_F,        Qt::Key_A};
        // In the six-button row, down and Page Down share "previous date" (2), and up and Page Up
        // share "next date" (3). The four-button row has no date moves, so these keys give -1
        // there, and "next" and "last" become 2 and 3. In the filter row F stands for button 2,
        // which leaves.
        const QList<int> esperadoSeis = {0, 1, 2, 2, 3, 3, 4, 5, -1, -1};
        const QList<int> esperadoQuatro = {0, 1, -1, -1, -1, -1, 2, 3, -1, -1};
        const QList<int> esperadoFiltro = {0, 1, -1, -1, -1, -1, 3, 4, 2, -1};
        for (int i = 0; i < teclas.size(); ++i) {
            // The first argument chooses the row, 0 for browsing and 1 for filtered. The
            // four-button kind has no filtered row, so every key gives -1 there, F included.
            QCOMPARE(seis.BotaoDaTecla(0, teclas[i]), esperadoSeis[i]);
            QCOMPARE(quatro->BotaoDaTecla(0, teclas[i]), esperadoQuatro[i]);
            QCOMPARE(seis.BotaoDaTecla(1, teclas[i]), esperadoFiltro[i]);
            QCOMPARE(quatro->BotaoDaTecla(1, teclas[i]), -1);
        }
    }

    // `vazia` decides whether the database holds documents or only the two persons. With
    // documents, the purchase has no buyer and the sale no seller, and neither has instalments,
    // which is what the refused commands run into.
    void recusas_data() {
        QTest::addColumn<QString>("visao");
        QTest::addColumn<bool>("vazia");
        QTest::addColumn<QString>("comando");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("titulo");
        const QString pagar = QStringLiteral("ID_ContasPagar"), receber = QStringLiteral("ID_ContasReceber");
        QTest::newRow("filtrar sem registros")
            << pagar << true << QStringLiteral("ID_Filtrar") << QStringLiteral("Não tem registros para pesquisar")
            << QStringLiteral("Sem Registros");
        QTest::newRow("fornecedor sem registro")
            << pagar << true << QStringLiteral("ID_Fornecedor") << QStringLiteral("Não tem fornecedor neste registro")
            << QStringLiteral("Sem Fornecedor");
        QTest::newRow("compra sem comprador")
            << pagar << false << QStringLiteral("ID_Comprador") << QStringLiteral("Não tem comprador neste registro")
            << QStringLiteral("Sem Comprador");
        QTest::newRow("cliente sem registro")
            << receber << true << QStringLiteral("ID_Cliente") << QStringLiteral("Não tem cliente neste registro")
            << QStringLiteral("Sem Cliente");
        QTest::newRow("pedido sem vendedor")
            << receber << false << QStringLiteral("ID_Vendedor") << QStringLiteral("Não tem vendedor neste registro")
            << QStringLiteral("Sem Vendedor");
        QTest::newRow("relação sem parcelas")
            << pagar << false << QStringLiteral("ID_RelacaoPagtos")
            << QStringLiteral("Não existe nenhuma relação de pagtos.") << QStringLiteral("Nenhuma Relação de Pagtos");
        QTest::newRow("recibo sem parcelas")
            << receber << false << QStringLiteral("ID_ReciboPagto")
            << QStringLiteral("Não existe nenhuma relação de pagtos.") << QStringLiteral("Nenhuma Relação de Pagtos");
        QTest::newRow("produtos") << pagar << false << QStringLiteral("ID_RelacaoProdutos")
                                  << QStringLiteral("Ainda não disponível")
                                  << QStringLiteral("Relatório não Disponível");
    }
    // A refused command says why, once, after the click sound, and leaves view and document.
    void recusas() {
        QFETCH(QString, visao);
        QFETCH(bool, vazia);
        QFETCH(QString, comando);
        QFETCH(QString, mensagem);
        QFETCH(QString, titulo);
        // The persons are made in both cases, so with `vazia` it is the lack of documents and not
        // of people that is refused. `vazia` is captured by value.
        Janela t([vazia](BancoDados& b) {
            const qint64 f = Pessoa(b, 1, QStringLiteral("Fornecedor A"));
            const qint64 c = Pessoa(b, 0, QStringLiteral("Cliente C"));
            if (vazia) return;
            Compra(b, f, 0, QStringLiteral("NF1"), QStringLiteral("2009-08-01"));
            Venda(b, c, 0, QStringLiteral("PAA0001"), QStringLiteral("2009-08-01"));
        });
        // ID_ContasPagar is pressed from the start, so its rows skip the click.
        if (visao != QLatin1String("ID_ContasPagar")) QVERIFY(t.clica(visao));
        const QString antes = t.status(3);
        const int tipo = t.j().tela().TipoConta;
        t.falsos.mensagens.mostradas.clear();
        const auto sons = t.sons().size();
        QVERIFY(t.clica(comando));
        // `sons` is the number of sounds before the click, so it is also the index of the first
        // one made by it. value() gives an empty text if there was none, and the check fails
        // without reading out of range.
        QVERIFY(t.sons().value(sons).endsWith(QStringLiteral("mousecli.wav")));
        QCOMPARE(t.falsos.mensagens.mostradas.size(), 1);
        QCOMPARE(t.falsos.mensagens.mostradas[0].texto, mensagem);
        QCOMPARE(t.falsos.mensagens.mostradas[0].titulo, titulo);
        // The counter and the view are compared with what they were before the click, which shows
        // that a refusal moves nothing.
        QCOMPARE(t.status(3), antes);
        QCOMPARE(t.j().tela().TipoConta, tipo);
    }

    // The receipt needs a chosen instalment; the first chosen becomes the list's current row before
    // the dialog opens, and a dialog left without confirming prints nothing.
    void recibo() {
        // Three instalments a month apart, so there is a row that is neither the first nor the one
        // an untouched list would offer.
        Janela t([](BancoDados& b) {
            const qint64 f = Pessoa(b, 1, QStringLiteral("Fornecedor A"));
            const qint64 c = Compra(b, f, 0, QStringLiteral("NF1"), QStringLiteral("2009-08-01"));
            for (const char* vencto : {"2009-09-01", "2009-10-01", "2009-11-01"})
                Parcela(b, c, QString::fromLatin1(vencto));
        });
        comum::ListaLinhas* lista = t.j().Pagtos()->Lista();
        QCOMPARE(lista->ListCount(), 3);
        // Makes sure no row is selected, whatever the list selects when a document is loaded; only
        // then is the refusal certain.
        lista->LimpaSelecao();
        t.falsos.mensagens.mostradas.clear();
        QVERIFY(t.clica("ID_ReciboPagto"));
        QCOMPARE(t.falsos.mensagens.mostradas.value(0).texto,
                 QStringLiteral("Selecione primeiro uma parcela de pagto."));
        QCOMPARE(t.falsos.mensagens.mostradas.value(0).titulo, QStringLiteral("Nenhum Item Selecionado"));
        // List rows count from 0, so this selects the third instalment. It is only selected, not
        // made current, and the command has to do the rest.
        lista->DefineSelected(2, true);
        int atual = -1;
        QString titulo;
        // The current row is read while the dialog is open, since it must already be set by then.
        // Reading it after the click could not tell whether it was set before or after the dialog.
        comum::teste::QuandoModal([&atual, &titulo, lista](QWidget* w) {
            atual = lista->ListIndex();
            titulo = w ? w->windowTitle() : QString();
            if (w) w->close();
        });
        QVERIFY(t.clica("ID_ReciboPagto"));
        QCOMPARE(atual, 2);
        QCOMPARE(titulo, QStringLiteral("Confirmar dados do Recibo"));
        // Closed without confirming: no preview waited for, no number spent.
        QVERIFY(!QApplication::activeModalWidget());
        // Confirmed: the purchase's receipt in its own preview; closed unprinted, no number spent.
        auto previas = std::make_shared<QStringList>();
        // The preview opens from inside the click on the dialog's button, so the handler for it is
        // set first, within the handler of the dialog. Set later, it would come too late to close
        // the preview.
        comum::teste::QuandoModal([previas](QWidget* w) {
            comum::teste::QuandoModal([previas](QWidget* previa) {
                if (!previa) return;
                *previas << previa->metaObject()->className();
                // Adds the date only if it stands on the first page. No instalment here falls on
                // 10 September 2009, so the list is expected to hold the class name alone, and
                // once.
                if (auto* v = qobject_cast<comum::Visualiza*>(previa))
                    if (v->Visual()->documento()->textos(0).contains(QStringLiteral("10-09-2009")))
                        *previas << QStringLiteral("10-09-2009");
                previa->close();
            });
            // In this dialog Botao0 confirms. In the period picker used by the chart and the
            // reports it is Botao1, and Botao0 cancels.
            w->findChild<QPushButton*>(QStringLiteral("Botao0"))->click();
        });
        QVERIFY(t.clica("ID_ReciboPagto"));
        QCOMPARE(*previas, QStringList{QStringLiteral("comum::Visualiza")});
        // The program-wide confirmation flag has to be down again, or a later dialog could be
        // taken for confirmed.
        QVERIFY(!comum::programa().FoiConfirmado);
        QCOMPARE(t.banco.valor(QStringLiteral("SELECT UltimoReciboTerceiros FROM DadosEmpresa")).toString(),
                 QStringLiteral("DAA0000"));
    }

    // A row chosen in one document is not taken for a row of the next: every move forgets it.
    void linhasEsquecidas() {
        // Both purchases have two instalments, so row 1 exists in each. A choice carried over from
        // one to the other would look valid and point at the wrong instalment.
        Janela t([](BancoDados& b) {
            const qint64 f = Pessoa(b, 1, QStringLiteral("Fornecedor A"));
            for (const char* n : {"NF1", "NF2"}) {
                const qint64 c = Compra(b, f, 0, QString::fromLatin1(n), QStringLiteral("2009-08-01"));
                Parcela(b, c, QStringLiteral("2009-09-01"));
                Parcela(b, c, QStringLiteral("2009-10-01"));
            }
        });
        // Goes forward to NF2 and then back to NF1, so a document that is seen again must not
        // bring its old choice back either.
        for (int botao : {4, 0}) {
            t.j().Pagtos()->Lista()->DefineListIndex(1);
            // Sends the editor's signal by hand after setting the list, so that the panel hears of
            // the choice as it does when a user picks a row. The next line makes sure it did,
            // otherwise the check for 0 after the move would prove nothing.
            Q_EMIT t.j().Pagtos()->editor().linhaEscolhida(1);
            QCOMPARE(t.j().Pagtos()->PagtoAtual(), 1);
            t.j().Movimento_Click(botao);
            QCOMPARE(t.j().Pagtos()->PagtoAtual(), 0);
            QVERIFY(!t.j().Pagtos()->Lista()->LinhasSelecionadas().contains(1));
        }
    }

    // A person tool with a name opens the quick entry on that person, from the first tab.
    void entradaPessoa() {
        Janela t;
        // Starts on the second tab, so that the return to the first one can be seen.
        t.j().Pasta()->DefineAtual(1);
        QString titulo;
        comum::teste::QuandoModal([&titulo](QWidget* w) {
            titulo = w ? w->windowTitle() : QString();
            if (w) w->close();
        });
        QVERIFY(t.clica("ID_Fornecedor"));
        // No message may have come up: NF1 has a supplier, so the refusal that recusas checks for
        // does not apply.
        QVERIFY2(t.falsos.mensagens.mostradas.isEmpty(), qPrintable(t.mensagens().join(QLatin1Char('|'))));
        QCOMPARE(titulo, QStringLiteral("Editar Fornecedor"));
        QCOMPARE(t.j().Pasta()->Atual(), 0);
        QVERIFY(!comum::programa().FoiConfirmado);
        // Closing the quick entry without confirming leaves the document on display as it was.
        QCOMPARE(t.numero(), QStringLiteral("NF1"));
    }

    // The chart over a period without instalments is refused after the period picker, one with an
    // instalment opens; a cancelled picker does nothing more.
    void graficoSemContas() {
        Janela t;
        // Only sets up the handler that will fill in and confirm the next period picker, so it has
        // to be called before the command. The two texts are string literals, which last as long
        // as the program, so keeping the bare pointers until the dialog opens is fine.
        const auto confirma = [](const char* de, const char* ate) {
            comum::teste::QuandoModal([de, ate](QWidget* w) {
                w->findChild<comum::CampoData*>(QStringLiteral("Datas0"))->DefineTexto(QString::fromLatin1(de));
                w->findChild<comum::CampoData*>(QStringLiteral("Datas1"))->DefineTexto(QString::fromLatin1(ate));
                w->findChild<QPushButton*>(QStringLiteral("Botao1"))->click();
            });
        };
        t.falsos.mensagens.mostradas.clear();
        // Botao0 cancels the picker. No message and no confirmation may come of it, which
        // separates this case from the refusal of an empty period.
        comum::teste::QuandoModal([](QWidget* w) { w->findChild<QPushButton*>(QStringLiteral("Botao0"))->click(); });
        QVERIFY(t.clica("ID_ContasTesmira"));
        QVERIFY(t.falsos.mensagens.mostradas.isEmpty());
        QVERIFY(!comum::programa().FoiConfirmado);
        // Datas makes purchases but no instalments, so this period, like any other, is empty so
        // far.
        confirma("01-01-2010", "31-01-2010");
        QVERIFY(t.clica("ID_ContasTesmira"));
        QCOMPARE(t.falsos.mensagens.mostradas.value(0).texto,
                 QStringLiteral("Não existe registro de crédito ou débito neste período."));
        QCOMPARE(t.falsos.mensagens.mostradas.value(0).titulo, QStringLiteral("Nenhum Registro"));
        QVERIFY(!comum::programa().FoiConfirmado);
        // No override cursor may be left after the refusal, or the program would go on showing it
        // over all of its windows.
        QVERIFY(!QApplication::overrideCursor());
        // With an instalment due in the period, the chart opens with its caption.
        Parcela(t.banco, t.banco.valor(QStringLiteral("SELECT MIN(Codigo) FROM Compra")).toLongLong(),
                QStringLiteral("2010-01-15"));
        auto janelas = std::make_shared<QStringList>();
        // The same two steps as for a receipt: the outer handler fills in the picker and, before
        // confirming it, sets the one that notes the chart window's caption and closes it. The
        // instalment of 15 January lies inside the period.
        comum::teste::QuandoModal([janelas](QWidget* w) {
            w->findChild<comum::CampoData*>(QStringLiteral("Datas0"))->DefineTexto(QStringLiteral("01-01-2010"));
            w->findChild<comum::CampoData*>(QStringLiteral("Datas1"))->DefineTexto(QStringLiteral("31-01-2010"));
            comum::teste::QuandoModal([janelas](QWidget* grafico) {
                if (!grafico) return;
                *janelas << grafico->windowTitle();
                grafico->close();
            });
            w->findChild<QPushButton*>(QStringLiteral("Botao1"))->click();
        });
        // The refusal from the empty period is still in the list and would fail the check at the
        // end.
        t.falsos.mensagens.mostradas.clear();
        QVERIFY(t.clica("ID_ContasTesmira"));
        QCOMPARE(*janelas, QStringList{QStringLiteral("Contas à Pagar e Receber")});
        QVERIFY(t.falsos.mensagens.mostradas.isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }

    // A period report: picker and one preview with the report's title, listing the period's
    // instalment read in place (no period table is built for it).
    void relatorioPeriodo() {
        Janela t([](BancoDados& b) {
            Datas(b);
            // Code 1 is NF1, the first purchase Datas inserts. Its due date falls inside the
            // period of 1 to 30 September typed below.
            Parcela(b, 1, QStringLiteral("2009-09-10"));
        });
        auto previas = std::make_shared<QStringList>();
        // The preview's handler notes the class of the window and then, if it is on the first
        // page, the due date in the form the report prints, dd-mm-yyyy.
        comum::teste::QuandoModal([previas](QWidget* w) {
            w->findChild<comum::CampoData*>(QStringLiteral("Datas0"))->DefineTexto(QStringLiteral("01-09-2009"));
            w->findChild<comum::CampoData*>(QStringLiteral("Datas1"))->DefineTexto(QStringLiteral("30-09-2009"));
            comum::teste::QuandoModal([previas](QWidget* previa) {
                if (!previa) return;
                *previas << previa->metaObject()->className();
                if (auto* v = qobject_cast<comum::Visualiza*>(previa))
                    if (v->Visual()->documento()->textos(0).contains(QStringLiteral("10-09-2009")))
                        *previas << QStringLiteral("10-09-2009");
                previa->close();
            });
            w->findChild<QPushButton*>(QStringLiteral("Botao1"))->click();
        });
        QVERIFY(t.clica("ID_rel_contaspagar"));
        // Exactly two entries in this order: one preview, with the instalment on its first page. A
        // second preview would add another class name.
        QCOMPARE(*previas, (QStringList{QStringLiteral("comum::Visualiza"), QStringLiteral("10-09-2009")}));
        QVERIFY(!comum::programa().FoiConfirmado);
    }

    // Report 1 prints the document as the window shows it, an edit not yet saved included; the
    // receipts need the confirmed receipt data, and a number outside the list makes nothing.
    void relatorioDoRegistro() {
        Janela t([](BancoDados& b) {
            const qint64 f = Pessoa(b, 1, QStringLiteral("Fornecedor A"));
            Pessoa(b, 3, QStringLiteral("Comprador B"));
            const qint64 c = Compra(b, f, 0, QStringLiteral("NF1"), QStringLiteral("2009-08-01"));
            Parcela(b, c, QStringLiteral("2009-09-01"));
        });
        // Puts NF1 into editing, so that the value typed next exists only in the window's field
        // while the database still has the old total.
        QVERIFY(t.clica("ID_Alterar"));
        t.j().VrTotal()->DefineTexto(QStringLiteral("123,45"));
        // Makes the report without a preview, and its pages can then be read directly. The caller
        // owns the result, and a null pointer means that there is no report to make, which is why
        // it is checked before use.
        std::unique_ptr<comum::Relatorio> r = pagar::CriaRelatorio(t.j(), 1);
        QVERIFY(r);
        const comum::Documento d = r->gera();
        QVERIFY(d.paginas() >= 1);
        // The text must hold the amount just typed. Had the report read the purchase from the
        // database, it would print the total stored there.
        QVERIFY2(d.textos(0).contains(QStringLiteral("R$ 123,45")), qPrintable(d.textos(0).join(QLatin1Char('|'))));
        QVERIFY(!pagar::CriaRelatorio(t.j(), 3));
        QVERIFY(!pagar::CriaRelatorio(t.j(), 9));
        QVERIFY(!pagar::CriaRelatorio(t.j(), 0));
    }

    // The first pointer over the picture after the load highlights it; leaving over the tabs puts it
    // back; a click on the normal look does nothing.
    void imagemNaCarga() {
        Janela t;
        // The press comes before any hover, so the picture is in its normal look and the view must
        // stay at 3.
        Q_EMIT t.j().Imagem(2)->apertou(Qt::LeftButton);
        QCOMPARE(t.j().tela().TipoConta, 3);
        Q_EMIT t.j().Imagem(2)->passou();
        QVERIFY(!t.j().Imagem(3)->isHidden());
        QVERIFY(t.j().BotaoAceso);
        QCOMPARE(t.status(1), QStringLiteral("Se clicar este botão você mudará para Contas à Receber"));
        // Sent to the tab control itself, where imagens sends it to the page inside; either one
        // has to put the picture out.
        QMouseEvent movimento(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                              Qt::NoModifier);
        QApplication::sendEvent(t.j().Pasta(), &movimento);
        QVERIFY(!t.j().BotaoAceso);
        QVERIFY(!t.j().Imagem(2)->isHidden());
        QVERIFY(t.j().Imagem(3)->isHidden());
        QCOMPARE(t.status(1), QStringLiteral("Barra de Informações - Pressione <F1> para ajuda"));
    }

    // The pictures' and the rows' right button: the browsing pop-up, or the editing one while a
    // document is edited; the view does not change.
    void menuBotao() {
        Janela t;
        t.j().show();
        QVERIFY(QTest::qWaitForWindowExposed(&t.j()));
        // Shared with the pop-up handler, which puts the entries of the menu it meets into the
        // list. The empty text passed along with it means that no entry is chosen.
        auto entradas = std::make_shared<QStringList>();
        comum::teste::QuandoPopup(QString(), entradas);
        // The release alone is enough to open the pop-up.
        Q_EMIT t.j().Imagem(2)->soltou(Qt::RightButton);
        QVERIFY2(entradas->contains(QStringLiteral("&Incluir")), qPrintable(entradas->join(QLatin1Char('|'))));
        QCOMPARE(t.j().tela().TipoConta, 3);
        QVERIFY(t.clica("ID_Incluir"));
        // Emptied so that the entries of the first pop-up cannot answer for the second.
        entradas->clear();
        comum::teste::QuandoPopup(QString(), entradas);
        // Opens the pop-up over the tabs by calling the window directly. During the edit it must
        // offer saving and must not offer to add a document.
        t.j().MenuBotao(t.j().Pasta());
        QVERIFY2(entradas->contains(QStringLiteral("&Gravar")), qPrintable(entradas->join(QLatin1Char('|'))));
        QVERIFY(!entradas->contains(QStringLiteral("&Incluir")));
    }

    // `itens` is the whole menu as one text, with "|" between entries, "-" for a separator and "&"
    // before the access key. An empty `menu` stands for the menu bar itself.
    void menus_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("itens");
        QTest::newRow("barra") << QString() << "&Arquivo|&Editar|&Visualizar|&Relatórios|&Gráficos|&Módulos|Aj&uda";
        QTest::newRow("arquivo") << "ID_Arquivo"
                                 << "&Gravar|&Cancelar|-|&Sair do Programa";
        QTest::newRow("editar") << "ID_Editar"
                                << "&Incluir|&Alterar|&Excluir|-|&Filtrar...";
        QTest::newRow("visualizar") << "ID_Visualizar"
                                    << "Contas à &Pagar|Contas à &Receber|-|Contas P&agas|Contas R&ecebidas|-|"
                                       "Duvavoza do &Fornecedor|Duvavoza do &Comprador|Duvavoza do Clien&te|"
                                       "Duvavoza do &Vendedor";
        QTest::newRow("relatórios") << "ID_Relatórios"
                                    << "&Contas à Pagar e Receber|Contas à &Pagar|Contas à &Receber|-|Contas P&agas|"
                                       "Contas R&ecebidas|-|Relaçã&o de Pagtos do Registro|Reci&bo de Pagto do "
                                       "Registro|-|Relação de Prod&utos do Registro";
        QTest::newRow("gráficos") << "ID_Gráficos"
                                  << "&Contas à Pagar/Receber";
        QTest::newRow("módulos") << "ID_Módulos"
                                 << "Duvavoza de &Pessoas|&Duvavoza de Contas|Contas à Pagar e &Receber|R&elatório de "
                                    "Produção|Duvavoza &de Produtos|&Traços de Concreto|&Orçamentos e Rezove|Controle "
                                    "&Bancário|&Livro Caixa|Controle &Duzerarivuza";
        QTest::newRow("ajuda") << "ID_Ajuda"
                               << "Tópicos da &Ajuda|&Conteúdo e Índice|&O que é isto?|-|Checar nova &versão|Enviar um "
                                  "comentário ...|&Sobre o Programa";
        QTest::newRow("pop-up arquivo") << "ID_ArquivoE"
                                        << "&Gravar|&Cancelar|-|O que é isto?";
        QTest::newRow("pop-up editar") << "ID_EditarE"
                                       << "&Incluir|&Alterar|&Excluir|-|O que é isto?";
    }
    // The menus and pop-ups with their entries in order, access keys included.
    void menus() {
        QFETCH(QString, menu);
        QFETCH(QString, itens);
        Janela t;
        const QList<QAction*> acoes = menu.isEmpty() ? t.j().menuBar()->actions() : t.menu().Menu(menu)->actions();
        QStringList textos;
        for (QAction* a : acoes)
            textos << (a->isSeparator() ? QStringLiteral("-") : a->text());
        // Comparing one joined text checks the number, order, wording and access keys of the
        // entries at once, and a failure shows both menus in full.
        QCOMPARE(textos.join(QLatin1Char('|')), itens);
    }

    // The hover texts of the whole hint table, each with the hover sound; a tool without a hint
    // (a menu title) sounds and leaves the text as it was; the description texts of the tools.
    void dicas() {
        Janela t;
        // The text shown in the status bar while the pointer is over a tool. It is a different
        // text from the tool tip: ID_Gravar gives "Gravar dados do registro" here and "Gravar as
        // alterações" in the list further down.
        const QList<QPair<const char*, const char*>> dicas = {
            {"ID_Incluir", "Incluir novo registro"},
            {"ID_Alterar", "Alterar o registro corrente"},
            {"ID_Excluir", "Excluir o registro corrente"},
            {"ID_AjudadoPrograma", "Fornece ajuda do programa"},
            {"ID_ConteúdoeÍndice", "Ajuda - Conteúdo e Índice"},
            {"ID_Filtrar", "Localizar registro(s)"},
            {"ID_SobreoPrograma", "Fornece dados sobre o programa"},
            {"ID_Gravar", "Gravar dados do registro"},
            {"ID_Cancelar", "Cancelar dados inseridos"},
            {"ID_Sair", "Sair do programa"},
            {"ID_ContasReceber", "Edita todas as contas à Receber"},
            {"ID_ContasRecebidas", "Edita todas as contas Recebidas"},
            {"ID_ContasPagar", "Edita todas as contas à Pagar"},
            {"ID_ContasPagas", "Edita todas as contas Pagas"},
            {"ID_Cliente", "Mostra dados cadastrais do cliente"},
            {"ID_Vendedor", "Mostra dados cadastrais do vendedor"},
            {"ID_Fornecedor", "Mostra dados cadastrais do fornecedor"},
            {"ID_Comprador", "Mostra dados cadastrais do comprador"},
            {"ID_EnviarMail", "Enviar um e-mail relatando qualquer problema"},
            {"ID_Oqueéisto?", "Ajuda de contexto"},
            {"ID_Checarnova", "Procedimentos para checar se existe nova versão"},
            {"ID_RelacaoPagtos", "Exibe/Imprime a relação de pagamentos"},
            {"ID_ReciboPagto", "Exibe/Imprime Recibo(s) de Pagamento(s)"},
            {"ID_RelacaoProdutos", "Exibe/Imprime a relação de produtos"},
            {"ID_rel_contastesmira", "Relação de contas à pagar e receber em um período"},
            {"ID_rel_contaspagar", "Relação de contas à pagar em um período"},
            {"ID_rel_contasreceber", "Relação de contas à receber em um período"},
            {"ID_rel_contaspagas", "Relação de contas pagas em um período"},
            {"ID_rel_contasrecebidas", "Relação de contas recebidas em um período"},
            {"ID_ContasTesmira", "Contas à Pagar e Receber um função de um período de tempo"},
            {"ID_Modulo1", "Encerrar este módulo e iniciar o Duvavoza de Pessoas"},
            {"ID_Modulo2", "Encerrar este módulo e iniciar o Duvavoza de Contas"},
            {"ID_Modulo3", "Encerrar este módulo e iniciar o Controle Bancário"},
            {"ID_Modulo4", "Encerrar este módulo e iniciar o Contas à Pagar e Receber"},
            {"ID_Modulo5", "Encerrar este módulo e iniciar o Relatório de Produção"},
            {"ID_Modulo6", "Encerrar este módulo e iniciar o Duvavoza de Produtos"},
            {"ID_Modulo7", "Encerrar este módulo e iniciar o Traços de Concreto"},
            {"ID_Modulo8", "Encerrar este módulo e iniciar o Orçamento e Rezove"},
            {"ID_Modulo9", "Encerrar este módulo e iniciar o Livro Caixa"},
            {"ID_Modulo10", "Encerrar este módulo e iniciar o Controle do Duzerarivuza"},
        };
        for (const auto& [id, texto] : dicas) {
            const auto sons = t.sons().size();
            // Stands for the pointer entering the tool, with the hint that the menu itself holds
            // for it, so the check covers both the stored text and its way to the status bar.
            Q_EMIT t.menu().entrou(QString::fromUtf8(id), t.menu().TextoStatus(QString::fromUtf8(id)));
            QCOMPARE(t.status(1), QString::fromUtf8(texto));
            QVERIFY(t.sons().value(sons).endsWith(QStringLiteral("mousemov.wav")));
        }
        // Has to follow the loop directly: the status bar still shows the last hint of the table,
        // and a title without a hint must leave exactly that one standing while its sound is still
        // made.
        const auto sons = t.sons().size();
        Q_EMIT t.menu().entrou(QStringLiteral("ID_Relatórios"), t.menu().TextoStatus(QStringLiteral("ID_Relatórios")));
        QCOMPARE(t.status(1), QString::fromUtf8(dicas.last().second));
        QCOMPARE(t.sons().size(), sons + 1);
        // Leaving the tool brings back the default text, even though entering it had not changed
        // anything.
        Q_EMIT t.menu().saiu(QStringLiteral("ID_Relatórios"));
        QCOMPARE(t.status(1), QStringLiteral("Barra de Informações - Pressione <F1> para ajuda"));

        // Tool tips, read from the actions and not from the status bar. Not every tool with a hint
        // is listed: ID_ContasReceber, for one, is only in the table above.
        const QList<QPair<const char*, const char*>> descricoes = {
            {"ID_Gravar", "Gravar as alterações"},
            {"ID_Cancelar", "Cancelar as alterações"},
            {"ID_Sair", "Sair do Programa"},
            {"ID_Incluir", "Incluir um registro"},
            {"ID_Alterar", "Alterar o registro"},
            {"ID_Excluir", "Excluir o registro"},
            {"ID_Filtrar", "Localizar registros"},
            {"ID_Fornecedor", "Mostra dados cadastrais do Fornecedor"},
            {"ID_Comprador", "Mostra dados cadastrais do Comprador"},
            {"ID_Cliente", "Mostra dados cadastrais do cliente"},
            {"ID_Vendedor", "Mostra dados cadastrais do vendedor"},
            {"ID_ContasPagar", "Edita Contas à Pagar"},
            {"ID_ContasPagas", "Contas Pagas no arquivo vivo"},
            {"ID_ContasRecebidas", "Contas Recebidas no arquivo vivo"},
            {"ID_RelacaoPagtos", "Exibe/Imprime a relação de pagamentos"},
            {"ID_ReciboPagto", "Exibe/Imprime recibo de pagamento"},
            {"ID_RelacaoProdutos", "Exibe/Imprime a relação de produtos"},
            {"ID_rel_contastesmira", "Relação de contas à pagar e receber"},
            {"ID_rel_contaspagar", "Relação de contas à pagar"},
            {"ID_rel_contasreceber", "Relação de contas à receber"},
            {"ID_rel_contaspagas", "Relação de contas pagas"},
            {"ID_rel_contasrecebidas", "Relação de contas recebidas"},
            {"ID_ContasTesmira", "Mostra gráfico de contas a pagar e receber em função de um período de tempo"},
            {"ID_Modulo1", "Encerra este módulo e roda o Duvavoza de Pessoas"},
            {"ID_Modulo2", "Encerra este módulo e inicia o Duvavoza de Contas"},
            {"ID_Modulo3", "Encerra este módulo e inicia o Controle Bancário"},
            {"ID_Modulo4", "Encerra este módulo e inicia o Contas à Pagar e Receber"},
            {"ID_Modulo5", "Encerra este módulo e inicia o Relatório de Produção"},
            {"ID_Modulo6", "Encerra este módulo e inicia o Duvavoza de Produtos"},
            {"ID_Modulo7", "Encerra este módulo e inicia o Duvavoza de Traços"},
            {"ID_Modulo8", "Encerra este módulo e inicia Orçamentos e Rezove"},
        };
        for (const auto& [id, texto] : descricoes)
            QCOMPARE(t.menu().Acao(QString::fromUtf8(id))->toolTip(), QString::fromUtf8(texto));
    }

    // Help on the shown tab, or the contents without the tabs.
    void ajuda() {
        Janela t;
        t.j().show();
        QVERIFY(QTest::qWaitForWindowExposed(&t.j()));
        // The topics of the tabs follow on from one another, 3001 for the first, so the third tab
        // gives 3003.
        t.j().Pasta()->DefineAtual(2);
        QVERIFY(t.clica("ID_AjudadoPrograma"));
        // The opened topics pile up in this list, which is not cleared during the test, so each
        // further check looks one place on.
        QCOMPARE(t.falsos.ajuda.abertas.value(0).second, 3003);
        QVERIFY(t.clica("ID_Checarnova"));
        QCOMPARE(t.falsos.ajuda.abertas.value(1).second, 31020);
        // Releasing the view tool hides the tabs, and with no tab to explain, the help command
        // opens topic 0, the contents.
        t.menu().DefineEstado(QStringLiteral("ID_ContasPagar"), false);
        QVERIFY(t.clica("ID_AjudadoPrograma"));
        QCOMPARE(t.falsos.ajuda.abertas.value(2).second, 0);
        QVERIFY(t.clica("ID_ConteúdoeÍndice"));
        QCOMPARE(t.falsos.ajuda.abertas.value(3).second, 0);
        // F1 over any field of a tab gives the topic the help command gives on that tab.
        for (int aba = 0; aba < 3; ++aba) {
            // Takes all the widgets nested in a page, at any depth, and the check after it keeps
            // an empty page from passing unseen. The tabs are still hidden at this point, which
            // does not matter: the topic is looked up from the widget and not from what is on
            // screen.
            const QList<QWidget*> campos = t.j().Pasta()->widget(aba)->findChildren<QWidget*>();
            QVERIFY(!campos.isEmpty());
            for (QWidget* w : campos)
                if (w->window() == &t.j()) // not the drop-down lists, windows of their own
                    QVERIFY2(comum::JanelaPrincipal::ContextoAjuda(w) == 3001 + aba, qPrintable(w->objectName()));
        }
    }

    // The other general commands: what's-this of the control the pop-up was opened on, the
    // support mail, the about box with its status text, a module and a plain exit.
    void comandosGerais() {
        Janela t;
        t.j().show();
        QVERIFY(QTest::qWaitForWindowExposed(&t.j()));
        // With a text given, the pop-up handler chooses that entry. It has to be set before
        // MenuBotao opens the menu.
        comum::teste::QuandoPopup(QStringLiteral("O que é isto?"), std::make_shared<QStringList>());
        t.j().MenuBotao(t.j().Movimento(3));
        // The button belongs to no tab, so it gets the topic of the tab in front, the first.
        QCOMPARE(t.falsos.ajuda.abertas.value(0).second, 3001);
        // A right click on the free area of the items tab: its topic, whatever field has the focus.
        t.j().Pasta()->DefineAtual(1);
        t.j().Texto(3)->setFocus();
        comum::teste::QuandoPopup(QStringLiteral("O que é isto?"), std::make_shared<QStringList>());
        // The point (5, 5) of the page is free of fields, so the page itself gets the click. The
        // topic must be that of the second tab, 3001 + 1.
        QWidget* aba = t.j().Pasta()->widget(1);
        QTest::mouseClick(aba, Qt::RightButton, {}, QPoint(5, 5));
        QCOMPARE(t.falsos.ajuda.abertas.value(1).second, 3002);
        QVERIFY(t.clica("ID_EnviarMail"));
        QCOMPARE(t.falsos.programas.urls.size(), 1);
        QVERIFY(t.falsos.programas.urls[0].startsWith(QStringLiteral("mailto:")));
        QString sobre;
        comum::teste::QuandoModal([&sobre](QWidget* w) {
            sobre = w ? w->windowTitle() : QString();
            if (w) w->close();
        });
        QVERIFY(t.clica("ID_SobreoPrograma"));
        // Only the presence of a caption is checked, to show that the box did open; its wording is
        // left free.
        QVERIFY(!sobre.isEmpty());
        QCOMPARE(t.status(1), QStringLiteral("Dados sobre o programa"));
        // The module chosen is started by the window's unload handling, which then forgets it.
        QVERIFY(t.clica("ID_Modulo6"));
        // Choosing a module closes this window, and exactly one program may be started for it,
        // again only noted by the test.
        QVERIFY(!t.j().isVisible());
        QCOMPARE(t.falsos.programas.iniciados.size(), 1);
        QVERIFY2(t.falsos.programas.iniciados[0].first.contains(QStringLiteral("Produtos"), Qt::CaseInsensitive),
                 qPrintable(t.falsos.programas.iniciados[0].first));
        // The choice is program-wide, so it has to be back at 0. Otherwise the plain exit of the
        // next window would start the module once more.
        QCOMPARE(comum::programa().ModuloEscolhido, 0);
        // A second window, because the first one has closed. It has its own record of started
        // programs, which must stay empty after an exit without a module.
        Janela s;
        s.j().show();
        QVERIFY(QTest::qWaitForWindowExposed(&s.j()));
        QVERIFY(s.clica("ID_Sair"));
        QVERIFY(!s.j().isVisible());
        QVERIFY(s.falsos.programas.iniciados.isEmpty());
    }
};

// Supplies main() with a QApplication and runs the class above. The .moc file is included after it
// because the Q_OBJECT class is defined in this source and not in a header, so the code Qt
// generates for it has to be compiled here.
QTEST_MAIN(TestePagarVisoes)
#include "tst_pagar_visoes.moc"
