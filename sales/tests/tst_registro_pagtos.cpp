// The payment lines of the sales record on the window: saving, refusing and removing a line, the
// proposals for a new line, the bank check with its dialog, the instalment rebuild and its paid-lines
// refusal, and the keys of the payments and contact-phone fields.
#include "core/DocumentoVenda.h"
#include "tst_vendform_janela.h"
#include "ui/Abas.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoMascara.h"
#include "ui/CampoNumero.h"
#include "ui/EditorLinhas.h"
#include "ui/FormBank.h"
#include "ui/ListaLinhas.h"
#include "ui/PagtosVendaUi.h"
#include "ui/ProcuraNaLista.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using comum::Moeda;
using vendas::RegPagto;

namespace {

// The \r marks are part of the text compared: gravando() checks the message exactly, so rewording
// it or changing a line break fails the test.
const QString FaltaDados = QStringLiteral("Falta completar os dados aqui.\rÉ conveniente preenchê-los, ou\r"
                                          "cancelar a operação.");
const QString AvisoPagas =
    QStringLiteral("Este documento tem parcelas pagas.\rAs parcelas não foram recalculadas; ajuste-as manualmente.");

// Setup run on the window's database. It adds one bank account to the standard data, and the
// account counts in banco() rest on this: 1 here plus 1 inserted there gives 2, or 3 once the
// dialog has saved another.
void ComBanco(comum::BancoDados& b) {
    teste::DadosPadrao(b);
    b.executa(QStringLiteral("INSERT INTO BancosContas (NomeBanco, NumeroBanco, Descricao) VALUES (?, ?, ?)"),
              {QStringLiteral("Banco do Brasil"), 1, QStringLiteral("Conta Movimento")});
}

Moeda Reais(double v) {
    return Moeda::deDouble(v);
}

// The window inserting a document, shown and active, on the payments tab.
struct Cena {
    teste::JanelaVendas j{ComBanco};
    vendas::VendForm& w = *j.janela;

    // The focus tests need an active window, because QApplication::focusWidget() only reports a
    // field of the active one. Tab 3 is the payments tab, and a refused save is later expected to
    // come back to it.
    Cena() {
        j.gravaRegistro()->Edita(true);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.Pasta()->DefineAtual(3);
    }
    // The record, its payments and the grid are looked up through the window on every call, so no
    // reference is kept here that could go stale.
    vendas::RegistroVenda& r() const { return *w.registro(); }
    vendas::PagtosVendaUi& p() const { return r().pagtos(); }
    comum::ListaLinhas& lista() const { return *w.Lista(); }

    // A line as the display loads it: its element and its grid row.
    int linha(const QString& vencimento, double valor, const QString& pagamento = {}, const QString& banco = {},
              const QString& cheque = {}) {
        // Built with index 0 first; the real one is filled in below, once the vector has told
        // which comes next.
        RegPagto reg{vencimento, pagamento, {}, banco, cheque, Reais(valor), 0};
        // The index must be asked for before Adiciona, so that Sequencia equals the element's
        // position in VetorPagto. The grid row carries the same number in its last column, and
        // that is the link between a row and its element.
        reg.Sequencia = r().VetorPagto.ProximoIndice();
        r().VetorPagto.Adiciona(reg);
        // The row is only appended. Sorting and adding up are left to the test, which calls
        // ReordenarLista() or SomandoPagtos() when it depends on them.
        lista().InsertRow(vendas::LinhaGradePagto(reg));
        return reg.Sequencia;
    }
    // Sets the two inputs of the proposals: the document date, from which the due date is counted,
    // and the total, from which the value left to pay is taken.
    void documento(const QString& data, double total) {
        w.TextoC(0)->DefineTexto(data);
        w.Custo(4)->DefineValor(Reais(total));
    }
    // "Novo Lancto", the fields as proposed.
    void novo() { w.BotaoLista(0)->click(); }
    // "Novo Lancto" with the due date and value typed over the proposals.
    void novo(const QString& vencimento, const QString& valor) {
        // The click has to come first, since opening the line fills in the proposals and would
        // overwrite anything typed before it.
        novo();
        w.TextoV(0)->DefineTexto(vencimento);
        w.VrPagto()->DefineTexto(valor);
    }
    // Some fields are built around an inner editor that takes the focus itself, so the search
    // climbs from the focused widget to the first parent with a name. It gives an empty string
    // when nothing has the focus.
    QString foco() const {
        QWidget* f = QApplication::focusWidget();
        for (QWidget* c = f; c; c = c->parentWidget())
            if (!c->objectName().isEmpty()) return c->objectName();
        return {};
    }
    QStringList mensagens() const { return j.mensagens(); }
    QStringList linhas() const { return r().pagtos().editor().Linhas(); }
};

} // namespace

// Each test, and each data row, builds its own Cena, so no lines, messages or accounts carry over.
// Message boxes are faked: they are recorded in j.falsos.mensagens and answered from its queue of
// replies, and with the queue empty a question is taken as agreed to.
class TstRegistroPagtos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        // Pending deferred selections of the last window are done with it.
        QCoreApplication::processEvents();
    }

    // An empty titulo marks a row that must be saved; otherwise it is the title of the refusal,
    // and foco names the field that must receive the focus. abaAntes is the tab showing when the
    // save button is pressed.
    void gravando_data() {
        QTest::addColumn<QString>("vencimento");
        QTest::addColumn<QString>("pagamento");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("abaAntes");
        QTest::addColumn<QString>("titulo"); // empty: saved
        QTest::addColumn<QString>("foco");

        QTest::newRow("due date and value only") << "10-09-2009"
                                                 << ""
                                                 << "250,5" << 3 << ""
                                                 << "";
        // The two-digit year must be stored in full: 05-09-09 becomes 05-09-2009 in the saved
        // element.
        QTest::newRow("paid, short date written out") << "10-09-2009"
                                                      << "05-09-09"
                                                      << "250,5" << 3 << ""
                                                      << "";
        QTest::newRow("no due date") << ""
                                     << ""
                                     << "250,5" << 3 << "Gravar ou Cancelar"
                                     << "TextoV0";
        // Saved while tab 0 is showing, so the refusal must also switch back to tab 3 before the
        // value field can take the focus.
        QTest::newRow("no value, from another tab") << "10-09-2009"
                                                    << ""
                                                    << "" << 0 << "Gravar ou Cancelar"
                                                    << "VrPagto";
        QTest::newRow("due date is no date") << "31-02-2009"
                                             << ""
                                             << "250,5" << 3 << "Data inválida"
                                             << "TextoV0";
        // Day 10 of month 13, without a year. The due date is valid here, so the message must name
        // the payment date and the focus must go to TextoV1.
        QTest::newRow("payment date is no date") << "10-09-2009"
                                                 << "10-13"
                                                 << "250,5" << 3 << "Data inválida"
                                                 << "TextoV1";
    }
    void gravando() {
        QFETCH(QString, vencimento);
        QFETCH(QString, pagamento);
        QFETCH(QString, valor);
        QFETCH(int, abaAntes);
        QFETCH(QString, titulo);
        QFETCH(QString, foco);

        Cena c;
        c.documento(QStringLiteral("31-08-2009"), 1000);
        c.linha(QStringLiteral("31-08-2009"), 300);
        c.linha(QStringLiteral("30-09-2009"), 200);
        c.r().VetorPagto.Remove(2);
        c.lista().RemoveRow(1);
        c.novo(vencimento, valor);
        QCOMPARE(c.w.BotaoLista(0)->text(), QStringLiteral("Gravar Lancto"));
        QVERIFY(!c.w.BotaoLista(2)->isVisible());
        QVERIFY(c.lista().SomenteLeitura());
        c.w.TextoV(1)->DefineTexto(pagamento);
        // Leaves the bank empty, so the bank check has no name to look up and the bank column of
        // the saved row stays blank.
        c.w.ComboBanco()->DefineTexto(QString());
        c.w.Pasta()->DefineAtual(abaAntes);
        // Counted just before the save, so that only messages caused by the click are judged.
        const int antes = c.mensagens().size();
        c.w.BotaoLista(0)->click();

        if (!titulo.isEmpty()) {
            // The value field entered without a value adds its own warning after the refusal.
            QVERIFY(c.mensagens().size() > antes);
            QCOMPARE(c.j.falsos.mensagens.mostradas.at(antes).titulo, titulo);
            if (titulo == QStringLiteral("Gravar ou Cancelar")) QCOMPARE(c.mensagens().at(antes), FaltaDados);
            // The common date message names what was typed.
            if (titulo == QStringLiteral("Data inválida"))
                QCOMPARE(c.mensagens().at(antes),
                         QStringLiteral("\"%1\" não é uma data válida. Digite a data no formato dd-mm-aaaa.")
                             .arg(foco == QStringLiteral("TextoV0") ? vencimento : pagamento));
            // After a refusal the line stays open with the user's entries, and neither the vector
            // (still ending at 2) nor the grid (still one row) has changed.
            QCOMPARE(c.w.Pasta()->Atual(), 3);
            QCOMPARE(c.foco(), foco);
            QVERIFY(c.p().Aberto());
            QCOMPARE(c.r().VetorPagto.UBound(), 2);
            QCOMPARE(c.lista().ListCount(), 1);
            return;
        }
        QCOMPARE(c.mensagens().size(), antes);
        QVERIFY(!c.p().Aberto());
        QVERIFY(!c.lista().SomenteLeitura());
        QVERIFY(!c.w.TextoV(0)->isEnabled());
        // The button that cancels while a line is open goes back to offering the change of the
        // selected line.
        QCOMPARE(c.w.BotaoLista(1)->text(), QStringLiteral("Alterar Lancto"));
        // The next index, even past a removed line; the removed one keeps its element.
        QCOMPARE(c.r().VetorPagto.UBound(), 3);
        const RegPagto& nova = c.r().VetorPagto[3];
        QCOMPARE(nova.DataVencto, QStringLiteral("10-09-2009"));
        QCOMPARE(nova.DataPagto, pagamento.isEmpty() ? QString() : QStringLiteral("05-09-2009"));
        QCOMPARE(nova.ValorPagto, Reais(250.5));
        QCOMPARE(nova.Sequencia, 3);
        // A removed element stays in place with its value set to zero, so the indexes of the lines
        // after it do not shift.
        QCOMPARE(c.r().VetorPagto[2].ValorPagto, Moeda());
        // Sorted by due date, the saved row selected, the total the grid's sum.
        QCOMPARE(c.lista().ListCount(), 2);
        // The columns are due date, payment date, three empty ones here, value and index. The
        // final 3 is the index in VetorPagto, not the row, which is 1.
        QCOMPARE(c.lista().List(1), QStringLiteral("10-09-2009\t%1\t\t\t\t250,50\t3").arg(nova.DataPagto));
        QVERIFY(c.lista().Selected(1));
        QCOMPARE(c.w.Custo(5)->ValorMoeda(), Reais(550.5));
    }

    void alterandoNoMesmoElemento() {
        Cena c;
        c.documento(QStringLiteral("31-08-2009"), 1000);
        c.linha(QStringLiteral("30-10-2009"), 500);
        c.linha(QStringLiteral("30-09-2009"), 500);
        c.r().ReordenarLista();
        // Row 1 after sorting is line 1 (the later due date).
        c.lista().DefineListIndex(1);
        // With no line open this button starts a change; with one open the same button cancels it,
        // as cancelando() does.
        c.w.BotaoLista(1)->click();
        QVERIFY(c.p().Aberto());
        QCOMPARE(c.w.TextoV(0)->Texto(), QStringLiteral("30-10-2009"));
        QCOMPARE(c.w.VrPagto()->ValorMoeda(), Reais(500));
        // LanctoAtual holds the line being changed, as it was loaded when the change began.
        QCOMPARE(c.r().LanctoAtual.DataVencto, QStringLiteral("30-10-2009"));
        // The payment-date drop-down opens on the line's due date.
        Q_EMIT c.w.TextoV(1)->abrindoLista();
        QCOMPARE(c.w.TextoV(1)->Texto(), QStringLiteral("30-10-2009"));
        c.w.ComboBanco()->DefineTexto(QStringLiteral("Conta Movimento"));
        c.w.TextoV(3)->DefineTexto(QStringLiteral("1520"));
        c.w.BotaoLista(0)->click();
        QVERIFY(!c.p().Aberto());
        // The end of the vector stays at 2: the change replaced element 1 and appended nothing.
        QCOMPARE(c.r().VetorPagto.UBound(), 2);
        const RegPagto& l1 = c.r().VetorPagto[1];
        QCOMPARE(l1.DataPagto, QStringLiteral("30-10-2009"));
        QCOMPARE(l1.ContaBanco, QStringLiteral("Conta Movimento"));
        QCOMPARE(l1.NumeroCheque, QStringLiteral("1520"));
        // The neighbour must be untouched; a save that used the row number in place of the index
        // would have written the payment to the wrong line.
        QCOMPARE(c.r().VetorPagto[2].DataPagto, QString());
        QCOMPARE(c.lista().ListCount(), 2);
    }

    void excluindo() {
        Cena c;
        c.documento(QStringLiteral("31-08-2009"), 1000);
        c.linha(QStringLiteral("31-08-2009"), 300);
        c.linha(QStringLiteral("30-09-2009"), 300);
        c.linha(QStringLiteral("30-10-2009"), 400);
        // The rows were put in directly, so the total has to be added up once before it can be
        // compared: 300 + 300 + 400 = 1000.
        c.p().SomandoPagtos();
        QCOMPARE(c.w.Custo(5)->ValorMoeda(), Reais(1000));

        c.lista().DefineListIndex(1);
        c.w.BotaoLista(2)->click();
        QCOMPARE(c.j.falsos.mensagens.ultima().texto, QStringLiteral("Deseja excluir o lançamento de 30-09-2009?"));
        QCOMPARE(c.j.falsos.mensagens.ultima().titulo, QStringLiteral("Exclusão"));
        QCOMPARE(c.r().VetorPagto.UBound(), 3);
        // Only the value is cleared; the element keeps its due date, and the end of the vector
        // stays at 3.
        QCOMPARE(c.r().VetorPagto[2].ValorPagto, Moeda());
        QCOMPARE(c.r().VetorPagto[2].DataVencto, QStringLiteral("30-09-2009"));
        QCOMPARE(c.lista().ListCount(), 2);
        QCOMPARE(c.w.Custo(5)->ValorMoeda(), Reais(700));
        // The first remaining row is shown.
        QCOMPARE(c.w.TextoV(0)->Texto(), QStringLiteral("31-08-2009"));

        // "No" keeps the row.
        c.j.falsos.mensagens.respostas.enqueue(comum::vb::No);
        c.lista().DefineListIndex(0);
        c.w.BotaoLista(2)->click();
        QCOMPARE(c.lista().ListCount(), 2);

        // Row 0 is removed twice because the remaining row moves up after the first removal.
        for (int i = 0; i < 2; ++i) {
            c.lista().DefineListIndex(0);
            c.w.BotaoLista(2)->click();
        }
        QCOMPARE(c.lista().ListCount(), 0);
        QCOMPARE(c.w.Custo(5)->ValorMoeda(), Moeda());
        QCOMPARE(c.w.TextoV(0)->Texto(), QString());
        // Vivas() lists the indexes that have not been removed. It is empty now, although the
        // three elements are still in the vector.
        QCOMPARE(c.r().VetorPagto.Vivas(), QList<int>());
        // A new line after removals never takes an index back.
        c.novo(QStringLiteral("05-11-2009"), QStringLiteral("100"));
        c.w.BotaoLista(0)->click();
        // Indexes 1 to 3 stay used up by the removed lines, so the new line gets 4 even though the
        // grid was empty.
        QCOMPARE(comum::IndiceDaLinha(c.lista().List(0)), 4);
    }

    void cancelando() {
        Cena c;
        c.documento(QStringLiteral("31-08-2009"), 1000);
        c.linha(QStringLiteral("31-08-2009"), 300);
        c.linha(QStringLiteral("30-09-2009"), 300);
        c.lista().DefineListIndex(1);
        c.novo(QStringLiteral("01-12-2009"), QStringLiteral("5"));
        // While the line is open the grid is locked and a row chosen does not overwrite the fields.
        Q_EMIT c.lista().escolheu(0);
        QCOMPARE(c.w.TextoV(0)->Texto(), QStringLiteral("01-12-2009"));
        c.w.BotaoLista(1)->click();
        QVERIFY(!c.p().Aberto());
        QCOMPARE(c.r().VetorPagto.UBound(), 2);
        QCOMPARE(c.lista().ListCount(), 2);
        // The row selected before is shown again.
        QCOMPARE(c.w.TextoV(0)->Texto(), QStringLiteral("30-09-2009"));
        // Set to a value no row has, so the check below proves that choosing a row sets it again
        // once the line is closed.
        c.w.LinhaPagto = -1;
        Q_EMIT c.lista().escolheu(0);
        QCOMPARE(c.w.LinhaPagto, 0);
        QCOMPARE(c.w.TextoV(0)->Texto(), QStringLiteral("31-08-2009"));
    }

    // The due date is the document date moved on one month per line already there, with a day the
    // month lacks running into the next month and a weekend moving to Monday. The value is the
    // total less the lines; with nothing left none is proposed, and entering the value field
    // warns.
    void propostas_data() {
        QTest::addColumn<QString>("data");
        QTest::addColumn<double>("total");
        QTest::addColumn<QList<double>>("valores"); // lines already there, due a month apart
        QTest::addColumn<QString>("vencimento");
        QTest::addColumn<QString>("valor"); // the value proposed, empty for none
        QTest::addColumn<bool>("aviso");

        // February 2009 has 28 days, so the 31st runs 3 days into March: 03-03-2009.
        QTest::newRow("31 January, one line: 31 February rolls over")
            << "31-01-2009" << 1000.0 << QList<double>{500} << "03-03-2009"
            << "500,00" << false;
        QTest::newRow("31 August, one line: 31 September rolls over")
            << "31-08-2009" << 1000.0 << QList<double>{500} << "01-10-2009"
            << "500,00" << false;
        QTest::newRow("31 August, no line") << "31-08-2009" << 1000.0 << QList<double>{} << "31-08-2009"
                                            << "1.000,00" << false;
        // One month after 05-08-2009 is 05-09-2009, a Saturday, so the Monday, 07-09-2009, is
        // proposed.
        QTest::newRow("lands on a Saturday") << "05-08-2009" << 1000.0 << QList<double>{500} << "07-09-2009"
                                             << "500,00" << false;
        // Two lines move the date on two months to 31-10-2009, a Saturday, and so to Monday
        // 02-11-2009. The value is 1000 - 500 - 300 = 200.
        QTest::newRow("value left to pay") << "31-08-2009" << 1000.0 << QList<double>{500, 300} << "02-11-2009"
                                           << "200,00" << false;
        QTest::newRow("nothing left to pay") << "31-08-2009" << 1000.0 << QList<double>{600, 400} << "02-11-2009"
                                             << "" << true;
        // 1000 - 600 - 500 is below zero: no negative value is proposed, and the warning is the
        // same as with exactly nothing left.
        QTest::newRow("more than the total paid") << "31-08-2009" << 1000.0 << QList<double>{600, 500} << "02-11-2009"
                                                  << "" << true;
        // The expected date is a constant, so this row relies on the test's today being fixed and
        // not taken from the machine's clock.
        QTest::newRow("no document date: today") << "" << 1000.0 << QList<double>{500} << "31-08-2009"
                                                 << "500,00" << false;
    }
    void propostas() {
        QFETCH(QString, data);
        QFETCH(double, total);
        QFETCH(QList<double>, valores);
        QFETCH(QString, vencimento);
        QFETCH(QString, valor);
        QFETCH(bool, aviso);

        Cena c;
        c.documento(data, total);
        // The dates given to these lines do not enter into the proposal, which depends on the
        // document date and on how many lines there are: the January row expects March although
        // its line is due in September.
        QDate d(2009, 9, 30);
        for (double v : valores) {
            c.linha(d.toString(QStringLiteral("dd-MM-yyyy")), v);
            d = d.addMonths(1);
        }
        c.novo();
        QCOMPARE(c.foco(), QStringLiteral("TextoV0"));
        QCOMPARE(c.w.TextoV(0)->Texto(), vencimento);
        if (valor.isEmpty())
            QVERIFY(c.w.VrPagto()->EstaVazio()); // it shows "0" then
        else
            QCOMPARE(c.w.VrPagto()->Texto(), valor);
        // A typed due date is proposed again when the field is entered again.
        c.w.TextoV(0)->DefineTexto(QStringLiteral("01-01-2001"));
        // The focus is moved away first, because the proposal is made on entering the field and
        // TextoV0 already has the focus.
        c.w.TextoV(2)->setFocus();
        c.w.TextoV(0)->setFocus();
        QCOMPARE(c.w.TextoV(0)->Texto(), vencimento);

        const int antes = c.mensagens().size();
        // Entering the value field is what raises the warning, so the messages are counted just
        // before.
        c.w.VrPagto()->setFocus();
        QCOMPARE(c.mensagens().size(), antes + (aviso ? 1 : 0));
        if (aviso) {
            QCOMPARE(c.j.falsos.mensagens.ultima().titulo, QStringLiteral("Soma supera Valor Total"));
            QCOMPARE(c.j.falsos.mensagens.ultima().icone(), int(comum::vb::Exclamation));
        }
    }

    // The next cheque number is the last row's plus one. A text that is not a whole number, such
    // as 15A0, cannot be counted on from, so the field stays empty.
    void cheques_data() {
        QTest::addColumn<QString>("cheque");        // of the last row
        QTest::addColumn<QStringList>("propostos"); // for two new lines in a row

        QTest::newRow("number") << "1520" << QStringList{"1521", "1522"};
        QTest::newRow("no number: none proposed") << "15A0" << QStringList{"", ""};
    }
    void cheques() {
        QFETCH(QString, cheque);
        QFETCH(QStringList, propostos);

        Cena c;
        c.documento(QStringLiteral("31-08-2009"), 1000);
        c.linha(QStringLiteral("31-08-2009"), 300, QStringLiteral("31-08-2009"), QStringLiteral("Conta Movimento"),
                cheque);
        // The second round checks that the proposal follows the line just saved: 1520 gives 1521,
        // which once saved gives 1522. The bank is proposed both times, even when the cheque
        // number is not.
        for (const QString& proposto : propostos) {
            c.novo();
            QCOMPARE(c.w.ComboBanco()->Texto(), QStringLiteral("Conta Movimento"));
            QCOMPARE(c.w.TextoV(3)->Texto(), proposto);
            // Proposed the latest due date, the saved line sorts last and gives the next number.
            c.w.VrPagto()->DefineTexto(QStringLiteral("100"));
            c.w.BotaoLista(0)->click();
            QVERIFY(!c.p().Aberto());
        }
    }

    // A typed bank is checked when its field is left: first against the list, then against the
    // registered accounts, and only a name found in neither opens the dialog. An empty foco means
    // the focus is not checked.
    void banco_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("dialogo"); // 0 none, 1 confirmed, 2 cancelled
        QTest::addColumn<QString>("banco");
        QTest::addColumn<QString>("foco");

        QTest::newRow("listed") << "Conta Movimento" << 0 << "Conta Movimento"
                                << "";
        // Typed in lower case with a space at the end, yet it must match the registered account
        // and be replaced by its proper spelling, without a dialog.
        QTest::newRow("registered since the list was filled") << "conta poupança " << 0 << "Conta Poupança"
                                                              << "TextoV3";
        QTest::newRow("new, confirmed") << "Caixa Econômica" << 1 << "Caixa CC 77"
                                        << "TextoV3";
        QTest::newRow("new, cancelled") << "Caixa Econômica" << 2 << ""
                                        << "ComboBanco";
    }
    void banco() {
        QFETCH(QString, digitado);
        QFETCH(int, dialogo);
        QFETCH(QString, banco);
        QFETCH(QString, foco);

        Cena c;
        // Inserted after the window was built, so the account exists in the database but not yet
        // in the bank list.
        c.j.banco.executa(
            QStringLiteral("INSERT INTO BancosContas (NomeBanco, NumeroBanco, Descricao) VALUES (?, ?, ?)"),
            {QStringLiteral("Banco do Brasil"), 1, QStringLiteral("Conta Poupança")});
        c.documento(QStringLiteral("31-08-2009"), 1000);
        c.novo();
        c.w.ComboBanco()->setFocus();
        c.w.ComboBanco()->DefineTexto(digitado);
        bool abriu = false;
        if (dialogo > 0)
            teste::QuandoModal([&](QWidget* m) {
                // The cast gives null for any other modal window, and for none; abriu then stays
                // false and the wait below fails the test.
                auto* d = qobject_cast<comum::FormBank*>(m);
                abriu = d != nullptr;
                if (!d) return;
                // The dialog must open with the name the user typed already filled in.
                QCOMPARE(d->TextoL(1)->Texto(), digitado);
                if (dialogo == 2) return d->BotaoLinha(1)->click();
                // The number first: a number no known bank has empties the name.
                d->TextoL(0)->DefineTexto(QStringLiteral("104"));
                d->TextoL(1)->DefineTexto(digitado);
                // The description, not the bank's name, becomes the text of the bank field,
                // without the spaces around it: "Caixa CC 77".
                d->TextoL(2)->DefineTexto(QStringLiteral(" Caixa CC 77 "));
                d->BotaoLinha(0)->click();
            });
        // Leaving the bank field starts the check. The results are waited for, as the dialog and
        // the move of the focus may come only once events are processed.
        c.w.TextoV(2)->setFocus();
        QTRY_COMPARE(abriu, dialogo > 0);
        QCOMPARE(c.w.ComboBanco()->Texto(), banco);
        if (!foco.isEmpty()) QTRY_COMPARE(c.foco(), foco);
        const int contas = c.j.banco.valor(QStringLiteral("SELECT COUNT(*) FROM BancosContas")).toInt();
        // Only the confirmed dialog adds an account; a cancelled one leaves the two already there.
        QCOMPARE(contas, dialogo == 1 ? 3 : 2);
        if (!banco.isEmpty()) QVERIFY(comum::ProcuraNaLista(*c.w.ComboBanco(), banco) >= 1);
        // The dialog object exists only if it was needed, and is still there after being closed.
        QCOMPARE(c.p().DialogoBanco() != nullptr, dialogo > 0);
        // Cancelling the line with an unknown bank typed asks nothing.
        auto inesperado = std::make_shared<bool>(false);
        teste::QuandoModal([inesperado](QWidget* m) {
            if (!m) return;
            *inesperado = true;
            m->close();
        });
        c.w.ComboBanco()->setFocus();
        c.w.ComboBanco()->DefineTexto(QStringLiteral("Outro Banco"));
        c.w.BotaoLista(1)->click();
        QVERIFY(!c.p().Aberto());
        // Gives a dialog opened late the time to appear before the test concludes that there was
        // none.
        QTest::qWait(20);
        QVERIFY(!*inesperado);
        QCOMPARE(c.j.banco.valor(QStringLiteral("SELECT COUNT(*) FROM BancosContas")).toInt(), contas);
    }

    // In pagtoAberto a null string means that no line is open, while an empty one means a line
    // open with no payment typed. The two must stay distinct, since the test decides with
    // isNull().
    void recalculando_data() {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("pagamento");   // of the second line on screen
        QTest::addColumn<QString>("pagtoAberto"); // typed in a line left open; null: no open line
        QTest::addColumn<bool>("refeito");
        QTest::addColumn<bool>("aviso");

        QTest::newRow("unpaid lines replaced") << "31-08-2009"
                                               << "" << QString() << true << false;
        QTest::newRow("open unpaid line cancelled, lines replaced") << "31-08-2009"
                                                                    << ""
                                                                    << "" << true << false;
        QTest::newRow("paid line kept, the others rebuilt") << "31-08-2009"
                                                            << "10-09-2009" << QString() << true << false;
        // Any text in the payment date counts as a payment, even an incomplete date, so that line
        // is kept like a paid one.
        QTest::newRow("half-typed payment kept, the others rebuilt") << "31-08-2009"
                                                                     << "10-09" << QString() << true << false;
        // The grid has no paid line here; the payment typed in the open line is enough to stop the
        // rebuild and raise the warning.
        QTest::newRow("payment typed in the open line") << "31-08-2009"
                                                        << ""
                                                        << "15-09-2009" << false << true;
        // Without a valid issue date there is nothing to count the due dates from, so the lines
        // stay as they are and no warning is given.
        QTest::newRow("issue date no date") << "31-02-2009"
                                            << "" << QString() << false << false;
    }
    void recalculando() {
        QFETCH(QString, data);
        QFETCH(QString, pagamento);
        QFETCH(QString, pagtoAberto);
        QFETCH(bool, refeito);
        QFETCH(bool, aviso);

        Cena c;
        c.w.TextoC(0)->DefineTexto(data);
        c.linha(QStringLiteral("01-09-2009"), 100);
        c.linha(QStringLiteral("01-10-2009"), 200, pagamento);
        c.linha(QStringLiteral("01-11-2009"), 300);
        c.p().SomandoPagtos();
        if (!pagtoAberto.isNull()) {
            c.lista().DefineListIndex(0);
            c.w.BotaoLista(1)->click();
            c.w.TextoV(1)->DefineTexto(pagtoAberto);
        }
        const QStringList antes = c.linhas();
        const int mensagens = c.mensagens().size();
        // Each entry pairs a payment term with its share of the total. From 31-08-2009 the terms
        // fall due on the day itself, on 30-09 and on 30-10.
        c.r().Parcelas = {
            {vendas::NoPedido, 0.5}, {QStringLiteral("30 dias"), 0.25}, {QStringLiteral("60 dias"), 0.25}};
        // The odd cent shows where the rounding goes: 1000,01 in shares of one half and two
        // quarters becomes 500,01 + 250 + 250, the first line taking the cent so that the sum is
        // exact.
        c.w.Custo(4)->DefineValor(Reais(1000.01));
        c.r().CalculoPagto();

        if (!refeito) {
            QCOMPARE(c.linhas(), antes);
            QCOMPARE(c.p().Desatualizadas(), aviso);
            QCOMPARE(c.r().VetorPagto.UBound(), 3);
            // Still 100 + 200 + 300, although the document total is now 1000,01.
            QCOMPARE(c.w.Custo(5)->ValorMoeda(), Reais(600));
            QCOMPARE(c.mensagens().size(), mensagens + (aviso ? 1 : 0));
            if (aviso) {
                QCOMPARE(c.mensagens().last(), AvisoPagas);
                QCOMPARE(c.j.falsos.mensagens.ultima().titulo, QStringLiteral("Parcelas pagas"));
                // Once per edit: a second change says nothing, a new edit says it again.
                c.r().CalculoPagto();
                QCOMPARE(c.mensagens().size(), mensagens + 1);
                c.p().NovaEdicao();
                c.r().CalculoPagto();
                QCOMPARE(c.mensagens().size(), mensagens + 2);
            }
            return;
        }
        // The rebuild closes the open unpaid line by itself, without asking.
        QVERIFY(!c.p().Aberto());
        QCOMPARE(c.mensagens().size(), mensagens);
        QVERIFY(!c.p().Desatualizadas());
        if (!pagamento.isEmpty()) {
            // Line 2 keeps its 200,00 and payment; lines 1 and 3 share the 800,01 left, 2 to 1.
            QCOMPARE(c.linhas(),
                     QStringList({"31-08-2009\t\t\t\t\t533,34\t1", "01-10-2009\t" + pagamento + "\t\t\t\t200\t2",
                                  "30-10-2009\t\t\t\t\t266,67\t3"}));
            QCOMPARE(c.w.Custo(5)->ValorMoeda(), Reais(1000.01));
            return;
        }
        QCOMPARE(c.linhas(), QStringList({"31-08-2009\t\t\t\t\t500,01\t1", "30-09-2009\t\t\t\t\t250\t2",
                                          "30-10-2009\t\t\t\t\t250\t3"}));
        QCOMPARE(c.r().VetorPagto.UBound(), 3);
        const RegPagto esperado{QStringLiteral("30-09-2009"), {}, {}, {}, {}, Reais(250), 2};
        // Compares the whole element, so payment, bank and cheque must be blank and the index must
        // again be the position, 2.
        QCOMPARE(c.r().VetorPagto[2], esperado);
        QCOMPARE(c.w.Custo(5)->ValorMoeda(), Reais(1000.01));
        QVERIFY(c.lista().Selected(0));
        QCOMPARE(c.w.TextoV(0)->Texto(), QStringLiteral("31-08-2009"));

        // Fewer lines: the elements above them go.
        c.r().Parcelas = {{QStringLiteral("30 dias"), 1.0}};
        c.r().CalculoPagto();
        QCOMPARE(c.r().VetorPagto.UBound(), 1);
        QCOMPARE(c.linhas(), QStringList({"30-09-2009\t\t\t\t\t1000,01\t1"}));
    }

    // The focus leaving with the window and coming back to it (another program, a message box, a
    // pop-up menu) is no move of the user's: nothing proposed over what was typed, no bank dialog,
    // no second value warning (which would follow its own box for ever).
    void focoDaJanela_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<int>("razao");
        QTest::newRow("due date, message box") << "TextoV0" << int(Qt::ActiveWindowFocusReason);
        QTest::newRow("due date, pop-up") << "TextoV0" << int(Qt::PopupFocusReason);
        QTest::newRow("bank, another program") << "ComboBanco" << int(Qt::ActiveWindowFocusReason);
        QTest::newRow("bank, pop-up") << "ComboBanco" << int(Qt::PopupFocusReason);
        QTest::newRow("value, its own warning closed") << "VrPagto" << int(Qt::ActiveWindowFocusReason);
        QTest::newRow("value, pop-up") << "VrPagto" << int(Qt::PopupFocusReason);
    }
    void focoDaJanela() {
        QFETCH(QString, campo);
        QFETCH(int, razao);
        Cena c;
        c.documento(QStringLiteral("31-08-2009"), 1000);
        // This line takes the whole total, so nothing is left to pay and every real entry into the
        // value field warns.
        c.linha(QStringLiteral("31-08-2009"), 1000);
        c.novo();
        auto dialogo = std::make_shared<bool>(false);
        teste::QuandoModal([dialogo](QWidget* m) {
            if (!m) return;
            *dialogo = true;
            m->close();
        });
        // The events below are sent straight to a widget, so it must be the one that really takes
        // the focus: the inner editor for the date and the bank, the field itself for the value.
        QWidget* alvo = campo == QLatin1String("TextoV0")      ? c.w.TextoV(0)->editor()
                        : campo == QLatin1String("ComboBanco") ? c.w.ComboBanco()->editor()
                                                               : static_cast<QWidget*>(c.w.VrPagto());
        // Entered before the texts are set and the messages counted, because this real entry may
        // itself propose a date or raise the value warning.
        alvo->setFocus();
        c.w.TextoV(0)->DefineTexto(QStringLiteral("15-09-2009"));
        c.w.ComboBanco()->DefineTexto(QStringLiteral("Banco Novo"));
        const int mensagens = c.mensagens().size();
        const auto r = static_cast<Qt::FocusReason>(razao);
        // Only the events are sent and the focus itself does not move, so the fields can tell this
        // from a user's move only by the reason the event carries.
        QFocusEvent sai(QEvent::FocusOut, r);
        QCoreApplication::sendEvent(alvo, &sai);
        QFocusEvent volta(QEvent::FocusIn, r);
        QCoreApplication::sendEvent(alvo, &volta);
        QTest::qWait(20);
        QCOMPARE(c.w.TextoV(0)->Texto(), QStringLiteral("15-09-2009"));
        QVERIFY(!*dialogo);
        QVERIFY(!c.p().DialogoBanco());
        QCOMPARE(c.mensagens().size(), mensagens);
        // A move of the user's still does each.
        if (campo == QLatin1String("VrPagto")) {
            // setFocus() gives neither of the two reasons tested above, so it counts as a move by
            // the user. The bank has no branch here because banco() covers leaving it.
            c.w.TextoV(2)->setFocus();
            c.w.VrPagto()->setFocus();
            QCOMPARE(c.mensagens().size(), mensagens + 1);
            QCOMPARE(c.j.falsos.mensagens.ultima().titulo, QStringLiteral("Soma supera Valor Total"));
        } else if (campo == QLatin1String("TextoV0")) {
            c.w.TextoV(2)->setFocus();
            c.w.TextoV(0)->setFocus();
            // One line already there moves 31-08 on one month to 31-09, which runs over to
            // 01-10-2009 and replaces the 15-09 typed.
            QCOMPARE(c.w.TextoV(0)->Texto(), QStringLiteral("01-10-2009"));
        }
        // Cancels the line while an unknown bank is still typed, which banco() shows to open no
        // dialog, so the window is not left with an open line.
        c.w.BotaoLista(1)->click();
    }

    void teclas() {
        Cena c;
        // Enter in the contact phone shows the payment terms.
        c.w.Pasta()->DefineAtual(0);
        c.w.TextoData()->setFocus();
        // Sent to the focused widget rather than to the field, since the key has to arrive where a
        // user's typing would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(c.w.Pasta()->Atual(), 1);
        // Enter presses the focused button.
        c.w.Pasta()->DefineAtual(3);
        c.w.BotaoLista(0)->setFocus();
        QTest::keyClick(c.w.BotaoLista(0), Qt::Key_Return);
        QTRY_VERIFY(c.p().Aberto());
        // Enter moves on from the entry fields, and stays in the value.
        c.w.TextoV(2)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(c.foco() != QStringLiteral("TextoV2"));
        c.w.VrPagto()->setFocus();
        QTest::keyClick(c.w.VrPagto(), Qt::Key_Return);
        QCOMPARE(c.foco(), QStringLiteral("VrPagto"));
        // Duplicate and cheque numbers no longer than their columns.
        for (int i : {2, 3}) {
            c.w.TextoV(i)->setFocus();
            QTest::keyClicks(c.w.TextoV(i)->editor(), QStringLiteral("12345678901234567890"));
        }
        QCOMPARE(c.w.TextoV(2)->Texto(), QStringLiteral("1234567890123"));
        QCOMPARE(c.w.TextoV(3)->Texto(), QStringLiteral("123456789012"));
        // A picture to look at by eye; whether it was saved is not checked, so it has no bearing
        // on the result.
        c.w.grab().save(QStringLiteral("/tmp/tst_registro_pagtos.png"));
    }
};

// Supplies main() with the QApplication the widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstRegistroPagtos)
#include "tst_registro_pagtos.moc"
