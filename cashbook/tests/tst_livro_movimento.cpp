// Moving through the cash book: the day steps asked of the database on a table of views, buttons
// and days (ends, month ends, empty months, a view with no entry on the table's first or last day,
// the month step that would redraw the day drawn), the steps over this PC's marks; in the window
// the day counter and the buttons it enables, a day and a month step in each view, the view switch
// (caption, colour, tools, empty view, archives loaded), the search with its messages, the filtered
// browse and its ways out, and the rows under the panel after a resize.
#include "cashbook/core/NavegacaoLivro.h"
#include "core/BancoDados.h"
#include "testing/Fixture.h"
#include "tst_janela_livro.h"
#include "ui/BotoesMovimento.h"
#include "ui/CampoNumero.h"
#include "ui/ListaLinhas.h"
#include "ui/ProcLivro.h"
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace caixa;

namespace {

QDate D(int ano, int mes, int dia) {
    return QDate(ano, mes, dia);
}

// Days of the steps' table (E receipt, S payment): 30-12-2008 S; 05-01 E; 20-01 S; 31-01 S;
// 10-02 E and S; 02-03 S; 15-03 E; April empty; 01-05 S; 31-05 E. The receipts start after the
// table's first day, the payments end before its last.
void Passos(comum::BancoDados& b) {
    // The codes are fixed by hand because the mark tests pick entries by them: 3, 5, 6 and 10 are
    // marked for this PC, while 1, 7 and 9 are marked in the shared column. Change a day here and
    // the expected days in passoDia_data and passoMarcado_data change with it.
    const struct {
        int codigo;
        const char* data;
        bool entrada;
    } l[] = {{1, "2008-12-30", false}, {2, "2009-01-05", true},  {3, "2009-01-20", false}, {4, "2009-01-31", false},
             {5, "2009-02-10", true},  {6, "2009-02-10", false}, {7, "2009-03-02", false}, {8, "2009-03-15", true},
             {9, "2009-05-01", false}, {10, "2009-05-31", true}};
    // The receipt flag also chooses the category, 1 for a receipt and 20 for a payment. It is
    // bound as a bool here, while the other tables of this test write -1, so a step has to tell
    // receipts from payments without counting on one particular non-zero value.
    for (const auto& x : l)
        b.executa("INSERT INTO Ordalim (Codigo, Categoria, Historico, Divisao, Entrada, Valor, Data, Marca) "
                  "VALUES (?, ?, 'x', 0, ?, 10, ?, 0)",
                  {x.codigo, x.entrada ? 1 : 20, x.entrada, QString::fromLatin1(x.data)});
}

// LivroMarco with a receipt in February and a payment in April: days 20-02, 02-03, 05-03, 09-03,
// 12-03, 03-04 (receipts 20-02, 02-03, 05-03, 12-03; payments 02-03, 05-03, 09-03, 03-04).
void Trimestre(comum::BancoDados& b) {
    // LivroMarco goes in first and the two extra rows take codes 8 and 9 on top of it. The result
    // is six days in all, four in the receipts view and four in the payments view, which are the
    // totals in the counters of passosNaJanela_data.
    teste::LivroMarco(b);
    b.executa("INSERT INTO Ordalim (Codigo, Categoria, Historico, Divisao, Entrada, Valor, Data, Marca) VALUES "
              "(8, 2, 'Aluguel recebido', 0, -1, 20, '2009-02-20', 0), (9, 21, 'Areia', 0, 0, 30, '2009-04-03', 0)");
}

// Two entries on the same day, one of each kind, so that a counter of entries and a counter of
// days would differ: the window must show 1/1, not 1/2 or 2/2.
void UmDia(comum::BancoDados& b) {
    b.executa("INSERT INTO Ordalim (Codigo, Categoria, Historico, Divisao, Entrada, Valor, Data, Marca) VALUES "
              "(1, 1, 'Venda', 0, -1, 10, '2009-03-02', 0), (2, 20, 'Café', 0, 0, 1, '2009-03-02', 0)");
}

// Two receipt days and no payment, which leaves the payments view empty while the book is not. The
// opening balance of 1000 is what visaoVazia later reads as "Saldo 1.000,00".
void SoEntradas(comum::BancoDados& b) {
    b.executa("UPDATE DadosEmpresa SET SaldoCaixa = 1000");
    b.executa("INSERT INTO Ordalim (Codigo, Categoria, Historico, Divisao, Entrada, Valor, Data, Marca) VALUES "
              "(1, 1, 'Venda', 0, -1, 10, '2009-03-02', 0), (2, 1, 'Venda', 0, -1, 5, '2009-03-06', 0)");
}

// Sets the flag the window reads as archives loaded: the caption gains its suffix and the editing
// tools stay off, even in the view of all entries.
void MarcoMorto(comum::BancoDados& b) {
    teste::LivroMarco(b);
    b.executa("UPDATE DadosEmpresa SET Morto = -1");
}

// This connection's marks, as a search leaves them.
void Marca(comum::BancoDados& b, const QList<int>& codigos) {
    // Must run after Ordalim is filled, since the marks table is built by copying its codes. The
    // table is created first, then emptied, so a second call on the same connection starts again
    // from no marks; passoMarcadoSemMarca relies on that when it marks nothing and then marks code
    // 3.
    comum::CriaProcuraPrivada(b);
    b.executa("DELETE FROM temp.Procura");
    b.executa("INSERT INTO temp.Procura (Codigo, Marca) SELECT Codigo, 0 FROM Ordalim");
    // A found entry carries -1 and the others stay at 0. A code that is not in Ordalim matches no
    // row and is passed over without an error.
    for (int c : codigos)
        b.executa("UPDATE temp.Procura SET Marca = -1 WHERE Codigo = ?", {c});
}

// Reads a button row as text, one character per button in index order, 1 for enabled. The day row
// is first, previous, previous month, next month, next, last; the filter row is first, previous,
// way out, next, last. So "111000" is a day row with the forward half off, and "00111" a filter
// row with the backward steps off.
QString Habilitados(const teste::JanelaLivro& j, bool filtro) {
    QString s;
    for (int i = 0; i < (filtro ? 5 : 6); ++i)
        s += (filtro ? j.janela->MoveFiltro(i) : j.janela->Movimento(i))->isEnabled() ? QLatin1Char('1')
                                                                                      : QLatin1Char('0');
    return s;
}

// The user's clicks on the day row (a disabled button takes none).
void Clica(teste::JanelaLivro& j, const QList<int>& botoes, bool filtro = false) {
    // The clicks run in list order, each from the day the one before it reached. As a disabled
    // button swallows its click, a wrong list does not fail here but later, when the day is
    // compared.
    for (int b : botoes)
        (filtro ? j.janela->MoveFiltro(b) : j.janela->Movimento(b))->click();
}

// Works the search dialog once it is up: one row typed through its controls, then OK or Cancelar.
void Procura(const QString& campo, const QString& operador, const QString& conteudo, bool cancela = false,
             QString* titulo = nullptr, QStringList* campos = nullptr) {
    // Only arms the handler, so it has to be called before the command that opens the modal
    // dialog. The texts are captured by copy because the handler runs after this function has
    // returned; titulo and campos are captured as pointers, and what they point to must live until
    // the dialog closes.
    teste::QuandoModal([=](QWidget* w) {
        auto* d = qobject_cast<caixa::ProcLivro*>(w);
        if (!d) {
            // Another window came up instead of the search dialog. It is closed so that the modal
            // loop ends and the test fails on its comparisons instead of waiting forever.
            if (w) w->close();
            return;
        }
        if (titulo) *titulo = d->windowTitle();
        if (campos)
            for (int i = 0; i < d->Campo(0)->count(); ++i)
                *campos << d->Campo(0)->itemText(i);
        // findText gives -1 for a text the list does not have, which leaves the box with no
        // choice. The captions in the test tables must therefore match the dialog's letter by
        // letter, accents included.
        d->Campo(0)->setCurrentIndex(d->Campo(0)->findText(campo));
        d->Criterio(0)->setCurrentIndex(d->Criterio(0)->findText(operador));
        d->Conteudo(0)->setText(conteudo);
        // Buttons of the dialog by index: 0 help, 1 Cancelar, 2 OK.
        d->BotaoProcura(cancela ? 1 : 2)->click();
    });
}

} // namespace

// Two layers of tests. The first ones call PassoDia and PassoMarcado straight on a database and
// check the day returned; the others drive a whole window and check the day, counter, buttons and
// messages together. Each test function builds its own data, once per table row, so no test
// depends on another having run.
class TstLivroMovimento : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // ---- The steps asked of the database ----

    void passoDia_data() {
        // atual is the day the step starts from and exibido the day now drawn in the list. They
        // are the same in most rows; they differ where nothing is drawn or where the month step
        // would land on the day drawn. The view travels as an int and is cast back in passoDia.
        QTest::addColumn<int>("visao");
        QTest::addColumn<int>("botao");
        QTest::addColumn<QDate>("atual");
        QTest::addColumn<QDate>("exibido");
        QTest::addColumn<QDate>("esperado");
        const int T = int(Visao::Todos), E = int(Visao::Entradas), S = int(Visao::Saidas);
        const QDate m15 = D(2009, 3, 15);
        QTest::newRow("todos first") << T << 0 << m15 << m15 << D(2008, 12, 30);
        QTest::newRow("todos last") << T << 5 << m15 << m15 << D(2009, 5, 31);
        QTest::newRow("todos previous") << T << 1 << m15 << m15 << D(2009, 3, 2);
        QTest::newRow("todos previous at the first day stays")
            << T << 1 << D(2008, 12, 30) << D(2008, 12, 30) << D(2008, 12, 30);
        // 10-03 has no entry and nothing is drawn, so the step cannot rely on a position in the
        // list of days: it has to find the nearest day before the date itself, 02-03.
        QTest::newRow("todos previous from a day without entries")
            << T << 1 << D(2009, 3, 10) << QDate() << D(2009, 3, 2);
        QTest::newRow("todos next") << T << 4 << D(2009, 3, 2) << D(2009, 3, 2) << m15;
        QTest::newRow("todos next at the last day stays")
            << T << 4 << D(2009, 5, 31) << D(2009, 5, 31) << D(2009, 5, 31);
        // The month step back goes to the latest day with entries before the current month begins:
        // from 15-03 that is 10-02, not 02-03, which is still in March.
        QTest::newRow("todos previous month: its last day") << T << 2 << m15 << m15 << D(2009, 2, 10);
        // Standing on February's last day does not count as a step within February. The limit is
        // the first of the month, so 10-02 leads to 31-01.
        QTest::newRow("todos previous month: on the month's last day")
            << T << 2 << D(2009, 2, 10) << D(2009, 2, 10) << D(2009, 1, 31);
        QTest::newRow("todos previous month across the year")
            << T << 2 << D(2009, 1, 20) << D(2009, 1, 20) << D(2008, 12, 30);
        // No month lies before December 2008, so the step falls back to the first day of the view,
        // which here is the day it started from.
        QTest::newRow("todos previous month from the earliest month")
            << T << 2 << D(2008, 12, 30) << D(2008, 12, 30) << D(2008, 12, 30);
        QTest::newRow("todos next month: its first day")
            << T << 3 << D(2009, 1, 31) << D(2009, 1, 31) << D(2009, 2, 10);
        QTest::newRow("todos next month across the year")
            << T << 3 << D(2008, 12, 30) << D(2008, 12, 30) << D(2009, 1, 5);
        // April has no entry. The step does not stop at an empty month but takes the first day
        // with entries after March, 01-05.
        QTest::newRow("todos next month over an empty month") << T << 3 << m15 << m15 << D(2009, 5, 1);
        // May is the latest month, yet the step still moves: with no later month it falls back to
        // the last day of the view, from 01-05 to 31-05.
        QTest::newRow("todos next month from the latest month")
            << T << 3 << D(2009, 5, 1) << D(2009, 5, 1) << D(2009, 5, 31);
        // From 02-03 the month step would reach 10-02, but 10-02 is the day already drawn and the
        // click would change nothing on screen. The step then goes to the end it points to,
        // 30-12-2008.
        QTest::newRow("todos previous month onto the day drawn: the first day")
            << T << 2 << D(2009, 3, 2) << D(2009, 2, 10) << D(2008, 12, 30);
        // The same rule forwards: from 15-03 the next month's first day is 01-05, already drawn,
        // so the step goes on to the last day, 31-05.
        QTest::newRow("todos next month onto the day drawn: the last day")
            << T << 3 << m15 << D(2009, 5, 1) << D(2009, 5, 31);
        // The ends belong to the view, not to the table. 30-12-2008 holds only a payment, so the
        // first receipt day is 05-01.
        QTest::newRow("entradas first: not the table's first day") << E << 0 << m15 << m15 << D(2009, 1, 5);
        QTest::newRow("entradas previous at the view's first day")
            << E << 1 << D(2009, 1, 5) << D(2009, 1, 5) << D(2009, 1, 5);
        QTest::newRow("entradas previous skips payment days") << E << 1 << m15 << m15 << D(2009, 2, 10);
        QTest::newRow("entradas previous month") << E << 2 << m15 << m15 << D(2009, 2, 10);
        // December has an entry, but a payment. For the receipts view January is the earliest
        // month, and the step stays on 05-01.
        QTest::newRow("entradas previous month from the view's first month")
            << E << 2 << D(2009, 1, 5) << D(2009, 1, 5) << D(2009, 1, 5);
        // Both the empty April and the payment on 01-05 are passed over, so the first receipt day
        // after March is May's last, 31-05.
        QTest::newRow("entradas next month") << E << 3 << m15 << m15 << D(2009, 5, 31);
        QTest::newRow("entradas next") << E << 4 << D(2009, 2, 10) << D(2009, 2, 10) << m15;
        QTest::newRow("entradas last") << E << 5 << D(2009, 1, 5) << D(2009, 1, 5) << D(2009, 5, 31);
        QTest::newRow("saidas first") << S << 0 << m15 << m15 << D(2008, 12, 30);
        QTest::newRow("saidas last: not the table's last day")
            << S << 5 << D(2009, 3, 2) << D(2009, 3, 2) << D(2009, 5, 1);
        QTest::newRow("saidas next at the view's last day")
            << S << 4 << D(2009, 5, 1) << D(2009, 5, 1) << D(2009, 5, 1);
        QTest::newRow("saidas next month over an empty month")
            << S << 3 << D(2009, 3, 2) << D(2009, 3, 2) << D(2009, 5, 1);
        // The receipt on 31-05 is not in this view. 01-05 is both the only May day and the last
        // day for payments, so the step stays.
        QTest::newRow("saidas next month from the view's last month")
            << S << 3 << D(2009, 5, 1) << D(2009, 5, 1) << D(2009, 5, 1);
        QTest::newRow("saidas previous skips receipt days")
            << S << 1 << D(2009, 3, 2) << D(2009, 3, 2) << D(2009, 2, 10);
    }
    // Checks the step alone, with no window. The function returns the day to go to; drawing it and
    // updating the counter are covered by the window tests further down.
    void passoDia() {
        QFETCH(int, visao);
        QFETCH(int, botao);
        QFETCH(QDate, atual);
        QFETCH(QDate, exibido);
        QFETCH(QDate, esperado);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Passos(*b);
        QCOMPARE(PassoDia(*b, Visao(visao), botao, atual, exibido), esperado);
    }

    // Covers the answer "no day", which is an invalid date and not the starting date. A caller has
    // to test isValid before moving, both for an empty book and for a view that is empty while the
    // book is not.
    void passoDiaSemDia() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        // An empty book: no step lands anywhere.
        for (int botao = 0; botao < 6; ++botao)
            QVERIFY(!PassoDia(*b, Visao::Todos, botao, D(2009, 3, 1), {}).isValid());
        SoEntradas(*b);
        for (int botao = 0; botao < 6; ++botao)
            QVERIFY(!PassoDia(*b, Visao::Saidas, botao, D(2009, 3, 2), {}).isValid());
        // From no day at all the steps start at the end they point away from.
        QCOMPARE(PassoDia(*b, Visao::Todos, 1, {}, {}), D(2009, 3, 2));
        // The book holds 02-03 and 06-03. Without a starting day, previous gives the first of them
        // and next month the last, the same ends these steps fall back to when nothing lies
        // further on.
        QCOMPARE(PassoDia(*b, Visao::Todos, 3, {}, {}), D(2009, 3, 6));
    }

    // The buttons here are those of the filter row, so next is 3 and last is 4, where the day row
    // has 4 and 5. Index 2 is the way out of the filter, not a step, and has no row.
    void passoMarcado_data() {
        QTest::addColumn<int>("visao");
        QTest::addColumn<int>("botao");
        QTest::addColumn<QDate>("atual");
        QTest::addColumn<QDate>("esperado");
        const int T = int(Visao::Todos), E = int(Visao::Entradas), S = int(Visao::Saidas);
        // Marked: 3 (20-01 S), 5 and 6 (10-02 E and S), 10 (31-05 E).
        QTest::newRow("todos first") << T << 0 << D(2009, 3, 2) << D(2009, 1, 20);
        QTest::newRow("todos last") << T << 4 << D(2009, 1, 20) << D(2009, 5, 31);
        QTest::newRow("todos previous at the first stays") << T << 1 << D(2009, 1, 20) << D(2009, 1, 20);
        QTest::newRow("todos next at the last stays") << T << 3 << D(2009, 5, 31) << D(2009, 5, 31);
        QTest::newRow("todos next") << T << 3 << D(2009, 1, 20) << D(2009, 2, 10);
        QTest::newRow("todos previous") << T << 1 << D(2009, 5, 31) << D(2009, 2, 10);
        // 02-03 has an entry, code 7, but it is not in this connection's marks. The step starts
        // from the date and takes the next marked day, 31-05.
        QTest::newRow("todos next from an unmarked day") << T << 3 << D(2009, 3, 2) << D(2009, 5, 31);
        // The earliest mark is on 20-01, but it is a payment. Mark and view must both match, so
        // the first day is 10-02, through code 5.
        QTest::newRow("entradas first") << E << 0 << D(2009, 5, 31) << D(2009, 2, 10);
        QTest::newRow("entradas previous at the first stays") << E << 1 << D(2009, 2, 10) << D(2009, 2, 10);
        // The last mark, code 10, is a receipt. For payments the last marked day is 10-02, through
        // code 6.
        QTest::newRow("saidas last") << S << 4 << D(2009, 1, 20) << D(2009, 2, 10);
        QTest::newRow("saidas next at the last stays") << S << 3 << D(2009, 2, 10) << D(2009, 2, 10);
    }
    void passoMarcado() {
        QFETCH(int, visao);
        QFETCH(int, botao);
        QFETCH(QDate, atual);
        QFETCH(QDate, esperado);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Passos(*b);
        Marca(*b, {3, 5, 6, 10});
        // The shared column is another PC's search: it leads nowhere here.
        b->executa("UPDATE Ordalim SET Marca = -1 WHERE Codigo IN (1, 7, 9)");
        // If the step read the shared column, the first marked day would be 30-12-2008 (code 1)
        // instead of 20-01, and the last payment day 01-05 (code 9) instead of 10-02.
        QCOMPARE(PassoMarcado(*b, Visao(visao), botao, atual), esperado);
    }

    // Three ways to have nothing to visit, each giving an invalid date: no marks table on the
    // connection, a table with no entry marked, and marks that all lie outside the view. The first
    // must not raise an error, since a step can be asked for before any search.
    void passoMarcadoSemMarca() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Passos(*b);
        // No search yet on this connection.
        QVERIFY(!PassoMarcado(*b, Visao::Todos, 0, D(2009, 3, 2)).isValid());
        Marca(*b, {});
        QVERIFY(!PassoMarcado(*b, Visao::Todos, 4, D(2009, 3, 2)).isValid());
        // Only payments marked: the receipts view has nothing to visit.
        Marca(*b, {3});
        // Code 3 is the payment of 20-01, so the mark exists but the receipts view filters it out.
        QVERIFY(!PassoMarcado(*b, Visao::Entradas, 0, D(2009, 3, 2)).isValid());
    }

    // ---- The window: counter and buttons ----

    void contador_data() {
        QTest::addColumn<int>("livro"); // 0 LivroMarco, 1 one day, 2 empty (today: the fake clock's day)
        // Clicks on the day row, by button index, made after the window has loaded on its last
        // day.
        QTest::addColumn<QList<int>>("cliques");
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("botoes");
        QTest::newRow("loaded on the last day") << 0 << QList<int>{} << D(2009, 3, 12) << "Diário 4/4"
                                                << "111000";
        QTest::newRow("first day") << 0 << QList<int>{0} << D(2009, 3, 2) << "Diário 1/4"
                                   << "000111";
        // From 12-03 to the first day, 02-03, then one on to 05-03. The month buttons are enabled
        // too, although the four days are all in March: enabling follows the position among the
        // days, not whether another month exists.
        QTest::newRow("a middle day") << 0 << QList<int>{0, 4} << D(2009, 3, 5) << "Diário 2/4"
                                      << "111111";
        QTest::newRow("back to the last") << 0 << QList<int>{0, 5} << D(2009, 3, 12) << "Diário 4/4"
                                          << "111000";
        // The single day is first and last at once, so both halves of the row are off.
        QTest::newRow("a single day") << 1 << QList<int>{} << D(2009, 3, 2) << "Diário 1/1"
                                      << "000000";
        // With no entry to stand on, the window takes the current day, here the fake clock's
        // 31-08-2009, and counts 0/0.
        QTest::newRow("an empty book") << 2 << QList<int>{} << D(2009, 8, 31) << "Diário 0/0"
                                       << "000000";
    }
    void contador() {
        QFETCH(int, livro);
        QFETCH(QList<int>, cliques);
        QFETCH(QDate, dia);
        QFETCH(QString, status);
        QFETCH(QString, botoes);
        // The three books are the three preparations: LivroMarco, UmDia, and none at all, which
        // leaves the book empty.
        teste::JanelaLivro j(livro == 0   ? teste::JanelaLivro::Prepara(teste::LivroMarco)
                             : livro == 1 ? teste::JanelaLivro::Prepara(UmDia)
                                          : teste::JanelaLivro::Prepara());
        QVERIFY(j.carregou);
        Clica(j, cliques);
        QCOMPARE(j.janela->DiaAtual, dia);
        QCOMPARE(j.status(3), status);
        QCOMPARE(Habilitados(j, false), botoes);
        QVERIFY(j.janela->NavegacaoVisivel());
        QVERIFY(!j.janela->FiltroVisivel());
        // At the first day the focus is on next, at the last on previous.
        if (botoes == QLatin1String("000111")) QCOMPARE(j.janela->focusWidget(), j.janela->Movimento(4));
        if (botoes == QLatin1String("111000")) QCOMPARE(j.janela->focusWidget(), j.janela->Movimento(1));
        // With fewer than two days a click only sounds.
        if (livro != 0) {
            // The handler is called directly because the buttons are disabled and would take no
            // click. The number of sounds is read first, as loading the window may have added
            // some; two calls must add exactly two and leave day and counter alone.
            const int sons = int(j.sons().size());
            j.janela->Movimento_Click(0);
            j.janela->Movimento_Click(5);
            QCOMPARE(int(j.sons().size()), sons + 2);
            QCOMPARE(j.janela->DiaAtual, dia);
            QCOMPARE(j.status(3), status);
        }
    }

    // A day step and a month step in each view, with the day drawn following.
    void passosNaJanela_data() {
        // The window always starts in the view of all entries, on 03-04. linhas is the number of
        // entries listed for the day in the chosen view, not in the whole book.
        QTest::addColumn<QString>("visao");
        QTest::addColumn<QList<int>>("cliques");
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("linhas");
        QTest::newRow("todos: loaded") << "ID_Todos" << QList<int>{} << D(2009, 4, 3) << "Diário 6/6" << 1;
        QTest::newRow("todos: previous day") << "ID_Todos" << QList<int>{1} << D(2009, 3, 12) << "Diário 5/6" << 1;
        // Previous day and previous month land on the same day from here, as 12-03 is both the day
        // before 03-04 and the last one in March.
        QTest::newRow("todos: previous month") << "ID_Todos" << QList<int>{2} << D(2009, 3, 12) << "Diário 5/6" << 1;
        // First to March's last day, 12-03, then to February's last, 20-02, which is the first day
        // of the book.
        QTest::newRow("todos: two months back")
            << "ID_Todos" << QList<int>{2, 2} << D(2009, 2, 20) << "Diário 1/6" << 1;
        QTest::newRow("todos: next month from the first")
            << "ID_Todos" << QList<int>{0, 3} << D(2009, 3, 2) << "Diário 2/6" << 2;
        QTest::newRow("entradas: switched") << "ID_Entradas" << QList<int>{} << D(2009, 3, 12) << "Diário 4/4" << 1;
        QTest::newRow("entradas: previous day") << "ID_Entradas" << QList<int>{1} << D(2009, 3, 5) << "Diário 3/4" << 1;
        QTest::newRow("entradas: previous month")
            << "ID_Entradas" << QList<int>{2} << D(2009, 2, 20) << "Diário 1/4" << 1;
        // Starts on 12-03, the last receipt day, goes back to 20-02 and forward to 02-03. That day
        // has a receipt and a payment, but this view lists only the receipt, hence one row where
        // the view of all entries has two.
        QTest::newRow("entradas: back and next month")
            << "ID_Entradas" << QList<int>{2, 3} << D(2009, 3, 2) << "Diário 2/4" << 1;
        QTest::newRow("saidas: switched") << "ID_Saidas" << QList<int>{} << D(2009, 4, 3) << "Diário 4/4" << 1;
        // From 03-04 back to March's last payment day. 12-03 has only a receipt, so the step lands
        // on 09-03, which lists two payments.
        QTest::newRow("saidas: previous month") << "ID_Saidas" << QList<int>{2} << D(2009, 3, 9) << "Diário 3/4" << 2;
        QTest::newRow("saidas: first, next day")
            << "ID_Saidas" << QList<int>{0, 4} << D(2009, 3, 5) << "Diário 2/4" << 1;
        QTest::newRow("saidas: first, next month")
            << "ID_Saidas" << QList<int>{0, 3} << D(2009, 4, 3) << "Diário 4/4" << 1;
    }
    void passosNaJanela() {
        QFETCH(QString, visao);
        QFETCH(QList<int>, cliques);
        QFETCH(QDate, dia);
        QFETCH(QString, status);
        QFETCH(int, linhas);
        teste::JanelaLivro j(Trimestre);
        QVERIFY(j.carregou);
        if (visao != QLatin1String("ID_Todos")) QVERIFY(j.clica(visao));
        Clica(j, cliques);
        QCOMPARE(j.janela->DiaAtual, dia);
        QCOMPARE(j.status(3), status);
        QCOMPARE(j.janela->Lista()->ListCount(), linhas);
        // DiaAtual is where the window stands and DiaExibido what the list shows. After a finished
        // step they must agree, since the month step compares its target with the day drawn.
        QCOMPARE(j.janela->DiaExibido, dia);
        QVERIFY(j.mensagens().isEmpty());
    }

    // ---- The views ----

    void visoes_data() {
        // branca is whether the list has a white background and edita whether the new, change and
        // delete tools are enabled. They are separate columns because archives break the link
        // between them: the view of all entries is then white but still locked.
        QTest::addColumn<int>("livro"); // 0 LivroMarco, 1 archives loaded
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<bool>("branca");
        QTest::addColumn<bool>("edita");
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("saldo");
        const QString morto = QStringLiteral("   [Arq. Mortos Carregados]");
        QTest::newRow("entradas") << 0 << QStringList{"ID_Entradas"} << "Livro Caixa - Entradas" << false << false
                                  << D(2009, 3, 12) << "Diário 3/3"
                                  << "Saldo até esta linha 1.160,23";
        QTest::newRow("saidas") << 0 << QStringList{"ID_Saidas"} << "Livro Caixa - Saídas" << false << false
                                << D(2009, 3, 9) << "Diário 3/3"
                                << "Saldo até esta linha -235,36";
        QTest::newRow("entradas and back") << 0 << QStringList{"ID_Entradas", "ID_Todos"} << "Livro Caixa" << true
                                           << true << D(2009, 3, 12) << "Diário 4/4"
                                           << "Saldo até esta linha -75,14";
        // The suffix follows the view's own caption. With the archives loaded the balance no
        // longer carries the 1.000,00 seen without them: 160,23 here against 1.160,23 in the first
        // row.
        QTest::newRow("archives: entradas keeps the suffix")
            << 1 << QStringList{"ID_Entradas"} << "Livro Caixa - Entradas" + morto << false << false << D(2009, 3, 12)
            << "Diário 3/3"
            << "Saldo até esta linha 160,23";
        QTest::newRow("archives: back to todos, still locked")
            << 1 << QStringList{"ID_Saidas", "ID_Todos"} << "Livro Caixa" + morto << true << false << D(2009, 3, 12)
            << "Diário 4/4"
            << "Saldo até esta linha -1.075,14";
    }
    void visoes() {
        QFETCH(int, livro);
        QFETCH(QStringList, ids);
        QFETCH(QString, titulo);
        QFETCH(bool, branca);
        QFETCH(bool, edita);
        QFETCH(QDate, dia);
        QFETCH(QString, status);
        QFETCH(QString, saldo);
        teste::JanelaLivro j(livro == 0 ? teste::JanelaLivro::Prepara(teste::LivroMarco)
                                        : teste::JanelaLivro::Prepara(MarcoMorto));
        QVERIFY(j.carregou);
        Clica(j, {0}); // away from the last day first: the switch goes back to the view's last
        // The views are chosen one after the other on the same window, so the rows with two ids
        // also check that the second choice undoes what the first one changed.
        for (const QString& id : ids)
            QVERIFY(j.clica(id));
        QCOMPARE(j.janela->windowTitle(), titulo);
        const QColor fundo = j.janela->Lista()->palette().color(QPalette::Base);
        // A filtered view takes its background from the application's palette, so the expected
        // colour is read from there instead of being written as a fixed value.
        QCOMPARE(fundo, branca ? QColor(255, 255, 255) : QApplication::palette().color(QPalette::Button));
        for (const char* id : {"ID_Novo", "ID_Alterar", "ID_Excluir"})
            QCOMPARE(j.habilitada(id), edita);
        // Searching does not change the book, so it stays available in the rows where the editing
        // tools are off.
        QVERIFY(j.habilitada("ID_Filtrar"));
        QVERIFY(!j.habilitada("ID_Gravar"));
        QVERIFY(!j.habilitada("ID_Cancelar"));
        QCOMPARE(j.janela->DiaAtual, dia);
        QCOMPARE(j.status(3), status);
        // The entry shown is the day's last: the balance up to it is the day's end balance.
        QCOMPARE(j.janela->ValorSaldo(0)->text(), saldo);
        // isVisibleTo asks whether the panel would show once the window does. isVisible would be
        // false for as long as the window itself has not been shown.
        QVERIFY(j.janela->Pasta()->isVisibleTo(j.janela.get()));
        QVERIFY(j.janela->NavegacaoVisivel());
        // The view's last day: forward steps off, the rest on.
        QCOMPARE(Habilitados(j, false), QStringLiteral("111000"));
        QVERIFY(j.mensagens().isEmpty());
    }

    // Switches a window that stands on a real day to a view with no day at all, then back.
    // Counter, totals, balances and buttons must go to their empty state without a message, and
    // must recover when the view has entries again.
    void visaoVazia() {
        teste::JanelaLivro j(SoEntradas);
        QVERIFY(j.carregou);
        QCOMPARE(j.status(3), QStringLiteral("Diário 2/2"));
        QVERIFY(j.clica("ID_Saidas"));
        QCOMPARE(j.janela->windowTitle(), QStringLiteral("Livro Caixa - Saídas"));
        QCOMPARE(j.janela->Lista()->ListCount(), 0);
        QCOMPARE(j.status(3), QStringLiteral("Diário 0/0"));
        // The fields behind the counter are checked as well as its text, since they have to be
        // cleared along with it.
        QCOMPARE(j.janela->TotalDias, 0);
        QCOMPARE(j.janela->PosicaoDia, 0);
        QCOMPARE(j.janela->ValorInicial()->ValorMoeda(), comum::Moeda());
        QCOMPARE(j.janela->ValorFinal()->ValorMoeda(), comum::Moeda());
        // A zero balance takes the format's positive section, as the final balance's caption shows it.
        QCOMPARE(j.janela->ValorInicial()->text(), QStringLiteral("0,00"));
        QCOMPARE(j.janela->ValorFinal()->text(), QStringLiteral("0,00"));
        // The balance of the day it stood on, under the payments view: the opening balance.
        QCOMPARE(j.janela->ValorSaldo(0)->text(), QStringLiteral("Saldo 1.000,00"));
        // Nothing to save or cancel, nowhere to step.
        QVERIFY(!j.habilitada("ID_Gravar"));
        QVERIFY(!j.habilitada("ID_Cancelar"));
        QCOMPARE(Habilitados(j, false), QStringLiteral("000000"));
        // The view is empty but the window keeps a current day. A step called directly, past the
        // disabled buttons, must leave that day as it is.
        const QDate dia = j.janela->DiaAtual;
        j.janela->Movimento_Click(0);
        QCOMPARE(j.janela->DiaAtual, dia);
        QCOMPARE(j.status(3), QStringLiteral("Diário 0/0"));
        // Back to a view with entries.
        j.janela->grab().save(QStringLiteral("/tmp/L2-vazia.png"));
        QVERIFY(j.clica("ID_Todos"));
        QCOMPARE(j.status(3), QStringLiteral("Diário 2/2"));
        QCOMPARE(j.janela->Lista()->ListCount(), 1);
        QVERIFY(j.mensagens().isEmpty());
    }

    // ---- The search and the filtered browse ----

    void busca_data() {
        // dia and status are compared only when the search finds something. For "none" and
        // "cancelled" the window must keep what it had, so busca compares with the values it read
        // beforehand.
        QTest::addColumn<QString>("visao");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("operador");
        QTest::addColumn<QString>("conteudo");
        QTest::addColumn<bool>("cancela");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("tituloMensagem");
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<QString>("status");
        // The status puts the number of entries found before the day counter: one entry, on the
        // second of the book's four days. The counter itself still runs over the days of the view,
        // not over the found ones.
        QTest::newRow("one") << "ID_Todos"
                             << "Histórico"
                             << "contenha"
                             << "cimento" << false
                             << "Foi encontrado apenas um registro, \rcom as regras de filtro estabelecidas."
                             << "Registro encontrado" << D(2009, 3, 5) << "1 Diário 2/4";
        QTest::newRow("several") << "ID_Todos"
                                 << "Valor"
                                 << "seja maior que"
                                 << "50" << false
                                 << "Foram encontrados 2 registros,  \rcom as regras de filtro estabelecidas."
                                 << "Registros encontrados" << D(2009, 3, 2) << "2 Diários 1/4";
        // The search looks only in the view on screen, and the counter runs over its three days.
        // The plural comes from the three entries found, not from the number of days.
        QTest::newRow("several in the payments view") << "ID_Saidas"
                                                      << "Valor"
                                                      << "seja menor que"
                                                      << "1,00" << false
                                                      << "Foram encontrados 3 registros,  \rcom as regras de filtro "
                                                         "estabelecidas."
                                                      << "Registros encontrados" << D(2009, 3, 2) << "3 Diários 1/3";
        QTest::newRow("none") << "ID_Todos"
                              << "Histórico"
                              << "contenha"
                              << "xyz" << false
                              << "Não foi encontrado nenhum registro, \rcom as regras de filtro estabelecidas."
                              << "Nenhum registro encontrado" << D(2009, 3, 12) << "Diário 4/4";
        QTest::newRow("cancelled") << "ID_Todos"
                                   << "Histórico"
                                   << "contenha"
                                   << "cimento" << true << ""
                                   << "" << D(2009, 3, 12) << "Diário 4/4";
    }
    void busca() {
        QFETCH(QString, visao);
        QFETCH(QString, campo);
        QFETCH(QString, operador);
        QFETCH(QString, conteudo);
        QFETCH(bool, cancela);
        QFETCH(QString, mensagem);
        QFETCH(QString, tituloMensagem);
        QFETCH(QDate, dia);
        QFETCH(QString, status);
        teste::JanelaLivro j(teste::LivroMarco);
        QVERIFY(j.carregou);
        if (visao != QLatin1String("ID_Todos")) QVERIFY(j.clica(visao));
        const QDate antes = j.janela->DiaAtual;
        const QString statusAntes = j.status(3);
        QString titulo;
        QStringList campos;
        // The handler must be waiting before the command is given, because the command returns
        // only after the dialog has closed. If the dialog never came up, titulo would stay empty
        // and the caption check would fail.
        Procura(campo, operador, conteudo, cancela, &titulo, &campos);
        QVERIFY(j.clica("ID_Filtrar"));
        QCOMPARE(titulo, QStringLiteral("Critérios do Filtro de Procura - Livro Caixa"));
        QCOMPARE(campos, (QStringList{"Data", "Valor", "Categoria", "Histórico"}));
        // The two success messages begin with "Foi" and "Foram", the one for no result with "Não".
        // The first two letters are thus enough to tell them apart, and a reworded message has to
        // keep that difference.
        const bool achou = !cancela && mensagem.startsWith(QLatin1String("Fo"));
        if (cancela) {
            QVERIFY(j.mensagens().isEmpty());
            // -1 stands for no search result at all. A cancelled dialog must leave it so and show
            // no message.
            QCOMPARE(j.janela->TotalFiltro, -1);
        } else {
            QCOMPARE(j.mensagens(), QStringList{mensagem});
            QCOMPARE(j.falsos.mensagens.ultima().titulo, tituloMensagem);
        }
        // The two button rows exclude each other: the filter row replaces the day row only after a
        // search that found something.
        QCOMPARE(j.janela->FiltroVisivel(), achou);
        QCOMPARE(j.janela->NavegacaoVisivel(), !achou);
        QCOMPARE(j.janela->DiaAtual, achou ? dia : antes);
        QCOMPARE(j.status(3), achou ? status : statusAntes);
        // A single found entry is first and last at once, so only the way out is enabled, "00100".
        // With more of them the forward steps are enabled as well.
        if (achou) {
            QCOMPARE(j.janela->PosicaoFiltro, 1);
            QCOMPARE(j.janela->DiaExibido, dia);
            // At the first found day only the steps forward and the way out.
            QCOMPARE(Habilitados(j, true),
                     j.janela->TotalFiltro == 1 ? QStringLiteral("00100") : QStringLiteral("00111"));
        }
    }

    void filtrado() {
        teste::JanelaLivro j(teste::LivroMarco);
        QVERIFY(j.carregou);
        // Valor < 1,00: 0,50 on 02-03, 0,10 and 0,20 on 09-03: three entries on two days.
        Procura(QStringLiteral("Valor"), QStringLiteral("seja menor que"), QStringLiteral("1,00"));
        QVERIFY(j.clica("ID_Filtrar"));
        // The total counts entries, not days: three entries on two days. The position in the
        // browse runs up to 3 as well, although there are only two days to visit.
        QCOMPARE(j.janela->TotalFiltro, 3);
        QCOMPARE(j.janela->DiaAtual, D(2009, 3, 2));
        // Another PC's search clears the shared marks: this browse goes on over its own.
        j.dados.abre()->executa("UPDATE Ordalim SET Marca = 0");
        // The rows are one walk, each starting where the one above ended, so their order matters.
        // Day and position move apart: the first click reaches 09-03, the last found day, but the
        // position is only 2 of 3, so the forward buttons stay on. The second click finds no later
        // day, yet takes the position to 3 and turns them off.
        const struct {
            int botao;
            QDate dia;
            int posicao;
            const char* status;
            const char* botoes;
        } passos[] = {
            {3, D(2009, 3, 9), 2, "3 Diários 3/4", "11111"}, // the next found day; the position moves by one
            {3, D(2009, 3, 9), 3, "3 Diários 3/4", "11100"}, // no later found day: stays, position at the count
            {1, D(2009, 3, 2), 2, "3 Diários 1/4", "11111"},
            {1, D(2009, 3, 2), 1, "3 Diários 1/4", "00111"}, // never below 1
            {4, D(2009, 3, 9), 3, "3 Diários 3/4", "11100"},
            {0, D(2009, 3, 2), 1, "3 Diários 1/4", "00111"},
        };
        for (const auto& p : passos) {
            // A real click, so the button must have been left enabled by the row before.
            j.janela->MoveFiltro(p.botao)->click();
            QCOMPARE(j.janela->DiaAtual, p.dia);
            QCOMPARE(j.janela->PosicaoFiltro, p.posicao);
            QCOMPARE(j.status(3), QString::fromUtf8(p.status));
            QCOMPARE(Habilitados(j, true), QString::fromLatin1(p.botoes));
            // Every entry of the day is listed, found or not.
            QCOMPARE(j.janela->Lista()->ListCount(), 2);
        }
        // Leaving: the day stays, the day row comes back.
        j.janela->MoveFiltro(3)->click();
        // The step above moved from 02-03 to 09-03, so leaving is tried away from the day the
        // search opened on; button 2 is the way out.
        j.janela->MoveFiltro(2)->click();
        QVERIFY(!j.janela->FiltroVisivel());
        QVERIFY(j.janela->NavegacaoVisivel());
        QCOMPARE(j.janela->DiaAtual, D(2009, 3, 9));
        QCOMPARE(j.status(3), QStringLiteral("Diário 3/4"));
        QCOMPARE(Habilitados(j, false), QStringLiteral("111111"));
        // The one message is the search result. Neither the steps nor leaving the browse may add
        // another.
        QVERIFY(j.mensagens().size() == 1);
    }

    // The book unreadable under a step (another PC's damage, a lost share): each handler reports the
    // failure under its own name and the window goes on, browsing, with what it showed.
    void bancoFalhaNoPasso_data() {
        // acao is one of the words dia, mes and filtro, or else the id of a command to click.
        // rotina is the piece of text the error message must contain; the day and month steps
        // share a handler and so report the same name.
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("rotina");
        QTest::newRow("day step") << "dia"
                                  << "Erro no Movimento_Click";
        QTest::newRow("month step") << "mes"
                                    << "Erro no Movimento_Click";
        QTest::newRow("view switch") << "ID_Saidas"
                                     << "Estado: Entrada e Saida";
        QTest::newRow("filtered browse step") << "filtro"
                                              << "Erro no Move_Click";
    }
    void bancoFalhaNoPasso() {
        QFETCH(QString, acao);
        QFETCH(QString, rotina);
        teste::JanelaLivro j(teste::LivroMarco);
        QVERIFY(j.carregou);
        caixa::Livro& l = *j.janela;
        // The search needs the table, so the filtered browse is entered before the table is taken
        // away.
        if (acao == "filtro") {
            Procura(QStringLiteral("Valor"), QStringLiteral("seja menor que"), QStringLiteral("1,00"));
            QVERIFY(j.clica("ID_Filtrar"));
            QVERIFY(l.FiltroVisivel());
        }
        // Counted only now, because the search has already shown its own message.
        const int antes = j.mensagens().size();
        const int linhas = l.Lista()->ListCount();
        // Renamed through a second connection while the window keeps its own, so the window's next
        // query finds no Ordalim.
        j.dados.abre()->executa("ALTER TABLE Ordalim RENAME TO OrdalimFora");
        if (acao == "dia")
            l.Movimento(1)->click();
        else if (acao == "mes")
            l.Movimento(2)->click();
        else if (acao == "filtro")
            l.MoveFiltro(3)->click();
        else
            QVERIFY(j.clica(acao));
        QVERIFY(j.mensagens().size() > antes);
        QCOMPARE(j.falsos.mensagens.mostradas.last().titulo, QStringLiteral("Tratamento de Erros"));
        QVERIFY(j.falsos.mensagens.mostradas.last().texto.contains(rotina));
        // A handler that fails halfway must not leave the program in editing state, which would
        // change what the user can do next.
        QVERIFY(!comum::programa().Editando());
        QCOMPARE(l.Lista()->ListCount(), linhas);
        // The book back: the next step works.
        j.dados.abre()->executa("ALTER TABLE OrdalimFora RENAME TO Ordalim");
        const int depois = j.mensagens().size();
        // Called directly so that it does not depend on which button row is showing or enabled
        // after the failure.
        l.Movimento_Click(0);
        QCOMPARE(l.DiaAtual, D(2009, 3, 2));
        // The exact number depends on the view the failed action left: 02-03 lists two entries
        // with all of them shown and one with payments only.
        QVERIFY(l.Lista()->ListCount() >= 1);
        QCOMPARE(j.mensagens().size(), depois);
    }

    // Any command, even one that shows nothing, leaves the filtered browse first.
    void comandoSaiDoFiltro() {
        teste::JanelaLivro j(teste::LivroMarco);
        QVERIFY(j.carregou);
        Procura(QStringLiteral("Histórico"), QStringLiteral("contenha"), QStringLiteral("selos"));
        QVERIFY(j.clica("ID_Filtrar"));
        QVERIFY(j.janela->FiltroVisivel());
        QCOMPARE(j.status(3), QStringLiteral("1 Diário 3/4"));
        // The command has nothing to do with the search, which is the point: the way out of the
        // browse is taken for it too. The day found, 09-03, is kept, and the status loses the
        // count of found entries in front.
        QVERIFY(j.clica("ID_EnviarMail"));
        QVERIFY(!j.janela->FiltroVisivel());
        QVERIFY(j.janela->NavegacaoVisivel());
        QCOMPARE(j.janela->DiaAtual, D(2009, 3, 9));
        QCOMPARE(j.status(3), QStringLiteral("Diário 3/4"));
        QCOMPARE(Habilitados(j, false), QStringLiteral("111111"));
    }

    // In the filtered browse the rows follow the panel: five buttons in six slots, the way out double.
    void redimensionaNoFiltro() {
        teste::JanelaLivro j(teste::LivroMarco);
        QVERIFY(j.carregou);
        // Sized and shown first, since the positions and isVisible below mean something only for a
        // window that is on screen.
        j.janela->resize(1000, 700);
        j.janela->show();
        QVERIFY(QTest::qWaitForWindowExposed(j.janela.get()));
        Procura(QStringLiteral("Valor"), QStringLiteral("seja maior que"), QStringLiteral("50"));
        QVERIFY(j.clica("ID_Filtrar"));
        // The size changes while the filter row is up, so the test sees whether that row, and not
        // just the day row, is laid out again. The pending events are processed before anything is
        // measured.
        j.janela->resize(1200, 850);
        QApplication::processEvents();
        QFrame* pasta = j.janela->Pasta();
        const QRect p(pasta->mapTo(j.janela.get(), QPoint(0, 0)), pasta->size());
        const int sexto = p.width() / 6;
        // Slot where each button starts, in sixths of the panel. Slot 3 is missing because the way
        // out starts at 2 and covers both.
        const int sextos[5] = {0, 1, 2, 4, 5};
        for (int i = 0; i < 5; ++i) {
            QPushButton* b = j.janela->MoveFiltro(i);
            QVERIFY(b->isVisible());
            const QPoint topo = b->mapTo(j.janela.get(), QPoint(0, 0));
            // For a QRect bottom is the last row inside it, top + height - 1, so the first row
            // below the panel is bottom + 1.
            QCOMPARE(topo.y(), p.bottom() + 1);
            // Multiplied before dividing, so the rounding does not add up along the row: on a
            // panel 1000 wide the last button starts at 833, where five widths of 166 would give
            // 830.
            QCOMPARE(topo.x(), p.left() + p.width() * sextos[i] / 6);
            QCOMPARE(b->width(), i == 2 ? p.width() / 3 : sexto);
        }
        QCOMPARE(j.janela->MoveFiltro(2)->text(), QStringLiteral("&Sair do Modo Filtro"));
        QCOMPARE(j.janela->MoveFiltro(2)->toolTip(), QStringLiteral("Sair do Modo de Filtro"));
        QVERIFY(!j.janela->Movimento(0)->isVisible());
        j.janela->grab().save(QStringLiteral("/tmp/L2-filtro.png"));
    }

    void dicas() {
        teste::JanelaLivro j(teste::LivroMarco);
        QVERIFY(j.carregou);
        // In index order, this is also the meaning of the six day buttons used by number
        // throughout these tests.
        const char* dicas[6] = {"primeiro registro", "registro anterior", "mês anterior",
                                "próximo mês",       "próximo registro",  "último registro"};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(j.janela->Movimento(i)->toolTip(), QString::fromUtf8(dicas[i]));
    }

    // The dialog's help button opens its topic and leaves it open; Cancelar then counts nothing.
    void ajudaDaProcura() {
        teste::JanelaLivro j(teste::LivroMarco);
        QVERIFY(j.carregou);
        teste::QuandoModal([](QWidget* w) {
            auto* d = qobject_cast<caixa::ProcLivro*>(w);
            if (!d) {
                if (w) w->close();
                return;
            }
            // Help must not close the dialog, so the same handler checks that it is still up and
            // then ends it with Cancelar. Without that last click the modal loop, and with it the
            // command below, would not return.
            d->BotaoProcura(0)->click();
            QVERIFY(d->isVisible());
            d->BotaoProcura(1)->click();
        });
        QVERIFY(j.clica("ID_Filtrar"));
        QVERIFY(!j.falsos.ajuda.abertas.isEmpty());
        // Each recorded opening is a pair whose second part is the topic number; the last one is
        // taken, as that is the click just made.
        QCOMPARE(j.falsos.ajuda.abertas.last().second, 25000);
        QCOMPARE(j.janela->TotalFiltro, -1);
        QVERIFY(j.janela->NavegacaoVisivel());
    }
};

// Supplies main with the QApplication the widgets need. The moc file is included after it because
// a class with Q_OBJECT declared in a .cpp has its generated code compiled in that same file.
QTEST_MAIN(TstLivroMovimento)
#include "tst_livro_movimento.moc"
