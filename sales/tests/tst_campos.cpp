// The header fields while a quote or order is typed: the customer and seller leave checks, the
// city pick, the proposed dates, the delivery term's keys, the tab clicks; LimpandoCampos; the
// list's position bookkeeping; and opening the document of the record shown.
#include "tst_vendform_janela.h"
#include "ui/Abas.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoMascara.h"
#include "ui/CampoNumero.h"
#include "ui/NovoCli.h"
#include "ui/ProcuraNaLista.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using teste::JanelaVendas;

namespace {

// The usual fixture; Ana's second address in São Paulo, Bruno's without a city; a city with no
// state; a plan rate of 2.5.
void Enderecos(comum::BancoDados& b) {
    // The updates further down match people by name, and an UPDATE that matches no row is no error
    // in SQL, so the standard data has to be stored first.
    teste::DadosPadrao(b);
    b.executa(QStringLiteral("UPDATE Clientes SET EndRes = 'Rua das Flores, 10', BairroRes = 'Centro', "
                             "EstadoRes = 'SP', Fone = '(011) 11 1111-1111' WHERE Nome = 'Ana Souza'"));
    b.executa(QStringLiteral("UPDATE Clientes SET CidadeRes = 0 WHERE Nome = 'Bruno Lima'"));
    // Stored with a null state and then set to NULL outright, so the case does not depend on how
    // the helper writes an empty state.
    teste::Cidade(b, QStringLiteral("Vila Sem Estado"), QString());
    b.executa(QStringLiteral("UPDATE Cidades SET Estado = NULL WHERE Nome = 'Vila Sem Estado'"));
    teste::Cidade(b, QStringLiteral("Niterói"), QStringLiteral("RJ"));
    // Whether or not the standard data left a plan row, each row ends with 2.5, the rate
    // limpandoCampos expects to see again as "2,5".
    if (b.valor(QStringLiteral("SELECT COUNT(*) FROM FormaPagamento")).toInt() == 0)
        b.executa(QStringLiteral("INSERT INTO FormaPagamento (TaxaJuro) VALUES (2.5)"));
    else
        b.executa(QStringLiteral("UPDATE FormaPagamento SET TaxaJuro = 2.5"));
}

// The window shown and active, so focus moves can be read; a record in editing.
void Editando(JanelaVendas& j, bool inserindo = true) {
    j.janela->show();
    // QVERIFY returns from this helper alone: if the window never becomes active, Edita is not
    // reached, while the calling test carries on with the failure recorded.
    QVERIFY(QTest::qWaitForWindowActive(j.janela.get()));
    j.gravaRegistro()->Edita(inserindo);
}

// Cancels the quick entry whenever it opens while this lives, and tells what it showed.
class CancelaNovoCli {
public:
    // Goes up at the first quick entry seen and is never lowered, so a test using one object for
    // two steps must check the step that opens nothing first.
    bool aberto = false;
    QString titulo, nome;
    CancelaNovoCli() {
        // The timer fires in whichever event loop is running, a modal box's own included, so the
        // box can be closed while the code that opened it still waits. At 5 ms, the 20 ms waits in
        // the tests leave room for several looks.
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* d = qobject_cast<vendas::NovoCli*>(QApplication::activeModalWidget());
            // With no modal box up, or one of another kind, the cast gives null and the tick does
            // nothing.
            if (!d) return;
            aberto = true;
            // Title and name are copied before the click, as the box may be gone once its button
            // has been pressed.
            titulo = d->windowTitle();
            nome = d->Texto(0)->text();
            d->BotaoLinha(1)->click();
        });
        timer_.start();
    }

private:
    // The connection belongs to this timer, so it ends with the object and the lambda cannot run
    // on a dead "this".
    QTimer timer_;
};

// The record's instalment refresh, counted; the payment lines paid or not as the test says.
class RegistroParcelas : public vendas::RegistroVenda {
public:
    using vendas::RegistroVenda::RegistroVenda;
    bool quitado = false;
    // The override only counts and leaves the base calculation out, so the number tells how often
    // the window asked for a rebuild and the payment boxes stay as they were.
    int calculos = 0;
    bool FoiQuitado() const override { return quitado; }
    void CalculoPagto() override { ++calculos; }
};

} // namespace

class TstCampos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the first test. A default locale reaches only QLocale objects made
    // afterwards, so it has to be set before a window exists; with it, 2.5 reads "2,5".
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    // An empty "cidade" means that neither city nor street is typed before leaving. Names and
    // types of the columns must agree with the QFETCH lines of the test.
    void saidaDoCliente_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("cidade"); // typed before leaving
        QTest::addColumn<QString>("nome");   // in the box afterwards
        QTest::addColumn<QString>("endereco");
        QTest::addColumn<QString>("cidadeDepois");
        QTest::newRow("known customer: address brought") << "Ana Souza"
                                                         << ""
                                                         << "Ana Souza"
                                                         << "Rua das Flores, 10"
                                                         << "São Paulo";
        // The box keeps its blanks while the lookup ignores them: the address still arrives, and
        // NomeDigitado is expected as "Ana Souza".
        QTest::newRow("blanks around a known name") << "  Ana Souza "
                                                    << ""
                                                    << "  Ana Souza "
                                                    << "Rua das Flores, 10"
                                                    << "São Paulo";
        // The stored street is "Rua das Flores, 10", so finding "Rua Nova" afterwards shows that a
        // city already typed stops the whole address from being brought, not just the city.
        QTest::newRow("a city typed keeps the address as typed") << "Ana Souza"
                                                                 << "Campinas"
                                                                 << "Ana Souza"
                                                                 << "Rua Nova"
                                                                 << "Campinas";
        QTest::newRow("letter case of a stored name: the stored name") << "ANA SOUZA"
                                                                       << ""
                                                                       << "Ana Souza"
                                                                       << "Rua das Flores, 10"
                                                                       << "São Paulo";
    }
    void saidaDoCliente() {
        QFETCH(QString, digitado);
        QFETCH(QString, cidade);
        QFETCH(QString, nome);
        QFETCH(QString, endereco);
        QFETCH(QString, cidadeDepois);
        JanelaVendas j(Enderecos);
        Editando(j);
        vendas::VendForm& v = *j.janela;
        CancelaNovoCli novo;
        v.ComboCli()->DefineTexto(digitado);
        if (!cidade.isEmpty()) {
            v.ComboCidade()->DefineTexto(cidade);
            // The street is typed only together with a city; in the other rows it starts empty, so
            // a street found later came from the customer's record.
            v.TextoC(4)->DefineTexto(QStringLiteral("Rua Nova"));
        }
        // The signal is emitted directly, so the check runs here without depending on which
        // control would take the focus next.
        Q_EMIT v.ComboCli()->perdeuFoco();
        QCoreApplication::processEvents();
        QVERIFY(!novo.aberto);
        QCOMPARE(v.ComboCli()->Texto(), nome);
        QCOMPARE(v.TextoC(4)->Texto(), endereco);
        QCOMPARE(v.ComboCidade()->Texto(), cidadeDepois);
        // Only the "ANA SOUZA" row equals its own upper case, and there the stored spelling "Ana
        // Souza" is expected. The other rows expect the typed text trimmed, so "  Ana Souza "
        // gives "Ana Souza".
        QCOMPARE(v.NomeDigitado, digitado.toUpper() == digitado ? nome : digitado.trimmed());
        // Quote mode: on to the lost-quote box.
        QCOMPARE(QApplication::focusWidget(), v.OrcPerdido());
    }

    // A name neither in the list nor stored opens the quick entry with the name trimmed; cancelled,
    // the focus comes back and no address is filled.
    void clienteNovoCancelado() {
        JanelaVendas j(Enderecos);
        Editando(j);
        vendas::VendForm& v = *j.janela;
        CancelaNovoCli novo;
        // The accents, the apostrophe and the double quotes have to get through the lookup and
        // reach the quick entry unchanged; only the outer blanks may go.
        v.ComboCli()->DefineTexto(QStringLiteral(" Zé d'Água \"10\" "));
        Q_EMIT v.ComboCli()->perdeuFoco();
        // Polls with the event loop running, as the quick entry need not have opened by the time
        // the emit returns.
        QTRY_VERIFY(novo.aberto);
        QCOMPARE(novo.titulo, QStringLiteral("Inserir Cliente"));
        QCOMPARE(novo.nome, QStringLiteral("Zé d'Água \"10\""));
        QCOMPARE(v.NomeDigitado, QStringLiteral("Zé d'Água \"10\""));
        // 0 marks a customer for the quick entry; saidaDoVendedor expects 2 for a seller.
        QCOMPARE(v.TipoPessoa, 0);
        QVERIFY(!v.Confirmado);
        QVERIFY(v.TextoC(4)->Texto().isEmpty());
        // Asks the window for its own focus child instead of the application, so the answer holds
        // even if the window is not yet active again after the box closed.
        QTRY_COMPARE(v.focusWidget(), v.ComboCli()->editor());
    }

    // A customer another PC stored after the lists were filled is taken as it is, without the quick
    // entry; it joins the list.
    void clienteGuardadoDepois() {
        JanelaVendas j(Enderecos);
        Editando(j);
        vendas::VendForm& v = *j.janela;
        // Stored only after the window was built, so the customer list does not have her and the
        // name can be found in the database alone.
        teste::Pessoa(j.banco, QStringLiteral("Nina Costa"));
        CancelaNovoCli novo;
        // Differs from the stored name in both case and a trailing blank, so the lookup must allow
        // for the two and then put "Nina Costa" in the box.
        v.ComboCli()->DefineTexto(QStringLiteral("nina costa "));
        Q_EMIT v.ComboCli()->perdeuFoco();
        QCoreApplication::processEvents();
        QVERIFY(!novo.aberto);
        QCOMPARE(v.ComboCli()->Texto(), QStringLiteral("Nina Costa"));
        QCOMPARE(v.TextoC(2)->Texto(), QStringLiteral("Nina Costa"));
        // Position 0 or below counts as not found here.
        QVERIFY(comum::ProcuraNaLista(*v.ComboCli(), QStringLiteral("Nina Costa")) >= 1);
        // A seller of that name is no customer.
        teste::Pessoa(j.banco, QStringLiteral("Otto Vende"), 2);
        // The same watcher serves both halves: it was still down after Nina, so its going up now
        // can only come from Otto.
        v.ComboCli()->DefineTexto(QStringLiteral("Otto Vende"));
        Q_EMIT v.ComboCli()->perdeuFoco();
        QTRY_VERIFY(novo.aberto);
    }

    // Nothing happens outside editing, with an empty box, or while the quick entry is open from a
    // command.
    void saidaSemEfeito_data() {
        // Each row lets a single condition stop the check: the first is not editing, the second
        // has the flag up, the third has only blanks in the box. The name "Desconhecido" would
        // otherwise call for the quick entry.
        QTest::addColumn<bool>("editando");
        QTest::addColumn<bool>("duvavoza");
        QTest::addColumn<QString>("texto");
        QTest::newRow("viewing") << false << false << "Desconhecido";
        QTest::newRow("quick entry open from a command") << true << true << "Desconhecido";
        QTest::newRow("blank") << true << false << "   ";
    }
    void saidaSemEfeito() {
        QFETCH(bool, editando);
        QFETCH(bool, duvavoza);
        QFETCH(QString, texto);
        JanelaVendas j(Enderecos);
        if (editando) Editando(j);
        vendas::VendForm& v = *j.janela;
        v.AbrindoDuvavoza = duvavoza;
        CancelaNovoCli novo;
        // The customer and the seller boxes have to obey the same three conditions, so both are
        // left in turn with the same text.
        for (comum::CaixaEntrada* c : {v.ComboCli(), v.ComboVendedor()}) {
            c->DefineTexto(texto);
            Q_EMIT c->perdeuFoco();
        }
        // Waits instead of checking at once, so that a quick entry opened a little later would
        // still be caught by the 5 ms timer.
        QTest::qWait(20);
        QVERIFY(!novo.aberto);
        v.AbrindoDuvavoza = false;
        QVERIFY(v.TextoC(4)->Texto().isEmpty());
    }

    void saidaDoVendedor_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<bool>("abre");
        QTest::addColumn<QString>("nome"); // NomeDigitado handed over, or the box afterwards
        QTest::newRow("listed") << "Vera Vendas" << false << "Vera Vendas";
        // Unlike the customer's name, which is trimmed, the seller's is handed over as typed: "Rui
        // Novo " keeps its last blank in NomeDigitado.
        QTest::newRow("trailing blank kept for the quick entry") << "Rui Novo " << true << "Rui Novo ";
        QTest::newRow("stored, in another case") << "vera vendas" << false << "Vera Vendas";
    }
    void saidaDoVendedor() {
        QFETCH(QString, digitado);
        QFETCH(bool, abre);
        QFETCH(QString, nome);
        JanelaVendas j(Enderecos);
        Editando(j);
        vendas::VendForm& v = *j.janela;
        CancelaNovoCli novo;
        v.ComboVendedor()->DefineTexto(digitado);
        Q_EMIT v.ComboVendedor()->perdeuFoco();
        if (abre) {
            QTRY_VERIFY(novo.aberto);
            QCOMPARE(novo.titulo, QStringLiteral("Inserir Vendedor"));
            QCOMPARE(v.NomeDigitado, nome);
            QCOMPARE(v.TipoPessoa, 2);
            QTRY_COMPARE(v.focusWidget(), v.ComboVendedor()->editor());
        } else {
            // There is no event to wait for when nothing should open, so a fixed pause gives a
            // late box the time to show itself.
            QTest::qWait(20);
            QVERIFY(!novo.aberto);
            QCOMPARE(v.ComboVendedor()->Texto(), nome);
        }
        // The seller never brings an address.
        QVERIFY(v.TextoC(4)->Texto().isEmpty());
    }

    void cidadeEscolhida_data() {
        QTest::addColumn<QString>("cidade");
        QTest::addColumn<QString>("estado");
        QTest::newRow("registered city brings its state") << "Niterói"
                                                          << "RJ";
        QTest::newRow("letter case and blanks aside") << " niterói"
                                                      << "RJ";
        QTest::newRow("city without a state keeps the state") << "Vila Sem Estado"
                                                              << "MG";
        QTest::newRow("unregistered city keeps the state") << "Atlântida"
                                                           << "MG";
    }
    void cidadeEscolhida() {
        QFETCH(QString, cidade);
        QFETCH(QString, estado);
        JanelaVendas j(Enderecos);
        Editando(j);
        vendas::VendForm& v = *j.janela;
        // MG differs from the RJ of the registered city, so a state that was kept can be told from
        // one that was brought.
        v.ComboEst()->DefineSelecionado(v.ComboEst()->Procura(QStringLiteral("MG")));
        v.ComboCidade()->DefineTexto(cidade);
        // The index is 0 in every row while the expected state varies, so the result has to follow
        // the text in the box and not the position signalled.
        Q_EMIT v.ComboCidade()->escolheu(0);
        QCOMPARE(v.ComboEst()->Texto(), estado);
    }

    // The state typed chooses its entry, in the box and in the list a click opened, and Tab moves on
    // with it, as the people registry's state box takes it.
    void estadoDigitado_data() {
        QTest::addColumn<bool>("clique");
        QTest::newRow("lista fechada") << false;
        QTest::newRow("lista aberta pelo clique") << true;
    }
    void estadoDigitado() {
        QFETCH(bool, clique);
        JanelaVendas j(Enderecos);
        Editando(j);
        vendas::VendForm& v = *j.janela;
        comum::CaixaEntrada* estado = v.ComboEst();
        estado->setFocus();
        if (clique) QTest::mouseClick(estado->editor(), Qt::LeftButton);
        QCOMPARE(estado->ListaAberta(), clique);
        // An open list is a popup and takes the keyboard, so the keys must be sent to it; with the
        // list closed they go to the box's editor.
        QWidget* alvo = clique ? QApplication::activePopupWidget() : estado->editor();
        QVERIFY(alvo);
        // P alone begins several Brazilian states, such as PA, PB and PR, so the second letter has
        // to narrow the choice and not start a new one.
        QTest::keyClicks(alvo, "PE");
        // The popup is asked for again instead of reusing "alvo", so Tab reaches the one that is
        // up after the typing.
        QTest::keyClick(clique ? QApplication::activePopupWidget() : estado->editor(), Qt::Key_Tab);
        QVERIFY(!estado->ListaAberta());
        QCOMPARE(estado->Texto(), QStringLiteral("PE"));
        // The choice must show through TextoC(7) as well as through the combo.
        QCOMPARE(v.TextoC(7)->Texto(), QStringLiteral("PE"));
        QVERIFY(QApplication::focusWidget() != estado->editor());
    }

    // An empty document or validity date entered while editing proposes today; a date typed stays;
    // viewing proposes nothing; the focus coming back as a box closes (another check's, the save's)
    // is no entering, and starts nothing.
    void dataDeHoje_data() {
        QTest::addColumn<bool>("editando");
        QTest::addColumn<QString>("antes");
        QTest::addColumn<int>("razao");
        QTest::addColumn<QString>("depois");
        // 31-08-2009 is the "today" these tests run under, so the expected text does not change
        // with the machine's date.
        QTest::newRow("editing, empty") << true << "" << int(Qt::TabFocusReason) << "31-08-2009";
        QTest::newRow("editing, blanks") << true << "  " << int(Qt::MouseFocusReason) << "31-08-2009";
        QTest::newRow("editing, a date") << true << "01-02-2009" << int(Qt::TabFocusReason) << "01-02-2009";
        QTest::newRow("viewing") << false << "" << int(Qt::TabFocusReason) << "";
        // The same empty box as in the first row, with only the focus reason changed: Tab proposes
        // the date, a window becoming active again does not.
        QTest::newRow("editing, empty, a box closed") << true << "" << int(Qt::ActiveWindowFocusReason) << "";
        QTest::newRow("editing, empty, a menu closed") << true << "" << int(Qt::PopupFocusReason) << "";
    }
    void dataDeHoje() {
        QFETCH(bool, editando);
        QFETCH(QString, antes);
        QFETCH(int, razao);
        QFETCH(QString, depois);
        JanelaVendas j(Enderecos);
        // Editing is started without showing the window, so no real focus change mixes with the
        // events sent below.
        if (editando) j.gravaRegistro()->Edita(true);
        vendas::VendForm& v = *j.janela;
        for (comum::CaixaEntrada* c : {static_cast<comum::CaixaEntrada*>(v.DataDocumento()),
                                       static_cast<comum::CaixaEntrada*>(v.DataValidade())}) {
            c->DefineTexto(antes);
            // Built by hand to carry the exact reason of the row; sendEvent delivers it before
            // returning, so the text can be read on the next line.
            QFocusEvent entra(QEvent::FocusIn, static_cast<Qt::FocusReason>(razao));
            QCoreApplication::sendEvent(c->editor(), &entra);
            QCOMPARE(c->Texto().trimmed(), depois);
        }
        // Entering a date box must not bring up a message, whether the box was empty or filled.
        QVERIFY(j.mensagens().isEmpty());
    }

    // A click on the document date while editing rebuilds the instalments, unless every line is paid.
    void cliqueNaDataRecalcula_data() {
        QTest::addColumn<bool>("editando");
        QTest::addColumn<bool>("quitado");
        QTest::addColumn<int>("calculos");
        QTest::newRow("editing") << true << false << 1;
        QTest::newRow("editing, all paid") << true << true << 0;
        QTest::newRow("viewing") << false << false << 0;
    }
    void cliqueNaDataRecalcula() {
        QFETCH(bool, editando);
        QFETCH(bool, quitado);
        QFETCH(int, calculos);
        JanelaVendas j(Enderecos);
        vendas::VendForm& v = *j.janela;
        auto r = std::make_unique<RegistroParcelas>(v);
        // The plain pointer is taken before the move, since "r" is null afterwards. The window
        // then owns the record, and the pointer is good for as long as it keeps it.
        RegistroParcelas* registro = r.get();
        v.DefineRegistro(std::move(r));
        registro->quitado = quitado;
        if (editando) {
            comum::programa().EstaInserindo = true;
            v.HabilitaModo(QStringLiteral("Inserir"));
        }
        QTest::mouseClick(v.DataDocumento()->editor(), Qt::LeftButton);
        // Exactly one rebuild for a whole click: press and release together must not count as two.
        QCOMPARE(registro->calculos, calculos);
    }

    // The delivery term takes digits; Backspace passes and Enter moves on.
    void prazoSoDigitos() {
        JanelaVendas j(Enderecos);
        Editando(j);
        comum::CaixaEntrada* prazo = j.janela->TextoC(8);
        prazo->editor()->setFocus();
        // Eight keys are sent and three stay. Comma, minus and blank are refused along with the
        // letters, so neither a fraction nor a negative term can be typed.
        QTest::keyClicks(prazo->editor(), QStringLiteral("1a2,-3 x"));
        QCOMPARE(prazo->Texto(), QStringLiteral("123"));
        // Backspace arrives as a key press like the rest, so a filter that let digits alone
        // through would block it; "123" must become "12".
        QTest::keyClick(prazo->editor(), Qt::Key_Backspace);
        QCOMPARE(prazo->Texto(), QStringLiteral("12"));
        QTest::keyClick(prazo->editor(), Qt::Key_Return);
        QVERIFY(QApplication::focusWidget() != prazo->editor());
    }

    // A tab click sounds in every state; while editing the focus goes to the tab's first control.
    void cliqueNaAba_data() {
        QTest::addColumn<bool>("editando");
        QTest::addColumn<int>("aba");
        QTest::addColumn<QString>("foco"); // object name of the control focused, empty: unchanged
        QTest::newRow("tab 0") << true << 0 << "TextoC0";
        // Tab 1 goes to the chosen payment option, not to a fixed control; only in this row is
        // option 3 checked.
        QTest::newRow("tab 1, the option chosen") << true << 1 << "FormaPagto3";
        QTest::newRow("tab 1, no option chosen") << true << 1 << "";
        QTest::newRow("tab 2") << true << 2 << "BotaoProd0";
        QTest::newRow("tab 3") << true << 3 << "BotaoLista0";
        QTest::newRow("viewing") << false << 3 << "";
    }
    void cliqueNaAba() {
        QFETCH(bool, editando);
        QFETCH(int, aba);
        QFETCH(QString, foco);
        JanelaVendas j(Enderecos);
        vendas::VendForm& v = *j.janela;
        v.show();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        if (editando) j.gravaRegistro()->Edita(true);
        for (int k = 1; k <= 4; ++k) {
            // Qt does not let the checked button of an exclusive group be unchecked by
            // setChecked(false), so exclusivity is turned off first; otherwise the row without an
            // option could not be set up.
            v.FormaPagto(k)->setAutoExclusive(false);
            v.FormaPagto(k)->setChecked(QTest::currentDataTag() == QLatin1String("tab 1, the option chosen") && k == 3);
        }
        // Where no option is chosen the focus is left where it was (on that tab already).
        if (QTest::currentDataTag() == QLatin1String("tab 1, no option chosen")) {
            // The page is brought forward before the focus is set, because a control on a hidden
            // page cannot take it.
            v.Pasta()->DefineAtual(1);
            v.TaxaDoJuro()->editor()->setFocus();
        } else {
            // A starting point that is none of the controls named in the rows, so a focus that
            // moved can be told from one that stayed.
            v.TextoC(9)->editor()->setFocus();
        }
        QWidget* antes = QApplication::focusWidget();
        // Sounds made while the window opened and entered editing are dropped, so the count of 1
        // belongs to the tab click.
        j.falsos.sons.tocados.clear();
        // Only the signal is sent, with no mouse press on the tab bar, so what follows is the work
        // of whatever is connected to it.
        Q_EMIT v.Pasta()->tabBarClicked(aba);
        QCOMPARE(j.sons().size(), 1);
        QWidget* agora = QApplication::focusWidget();
        if (foco.isEmpty()) {
            QCOMPARE(agora, antes);
        } else {
            QVERIFY(agora);
            QWidget* w = agora;
            // The focus may rest on an inner editor, while the row names the box around it. The
            // climb ends at that name, or at null when no parent has it, and the check then fails
            // showing who held the focus.
            while (w && w->objectName() != foco)
                w = w->parentWidget();
            QVERIFY2(w, qPrintable(agora->objectName()));
        }
    }

    // Fills a sample from each group of fields and options, clears the form once and reads the
    // sample back. Values are chosen to differ from the cleared state: an untouched box would
    // still show its "x" or its number.
    void limpandoCampos() {
        JanelaVendas j(Enderecos);
        vendas::VendForm& v = *j.janela;
        v.ComboCli()->DefineTexto(QStringLiteral("x"));
        v.TextoC(5)->DefineTexto(QStringLiteral("x"));
        v.Descricao()->setPlainText(QStringLiteral("x"));
        v.OrcPerdido()->setChecked(true);
        // 9 differs from the stored plan rate, so "2,5" afterwards means the rate was put back
        // from the plan and not merely emptied.
        v.TaxaDoJuro()->DefineTexto(QStringLiteral("9"));
        // Option 3 is chosen so that the return to option 1 can be seen.
        v.FormaPagto(3)->setChecked(true);
        v.Entrada(4)->setChecked(true);
        v.Dias(11)->DefineTexto(QStringLiteral("30"));
        // The same 30 goes into boxes 11 and 41: clearing must empty 41 and leave 11 alone.
        v.Dias(41)->DefineTexto(QStringLiteral("30"));
        v.Parcela(2)->DefineTexto(QStringLiteral("50"));
        v.Custo(4)->DefineValor(10.0);
        v.Frete()->DefineValor(1.0);
        v.TextoV(3)->DefineTexto(QStringLiteral("123"));
        v.DataValidade()->DefineTexto(QStringLiteral("01-01-2009"));
        v.TextoData()->DefineTexto(QStringLiteral("(011) 22 3333-4444"));
        v.LimpandoCampos();
        for (comum::CaixaEntrada* c : {v.ComboCli(), v.TextoC(5), v.Dias(41), v.Parcela(2), v.TextoV(3),
                                       static_cast<comum::CaixaEntrada*>(v.DataValidade())})
            QVERIFY2(c->Texto().isEmpty(), qPrintable(c->objectName()));
        QVERIFY(v.Descricao()->toPlainText().isEmpty());
        QVERIFY(!v.OrcPerdido()->isChecked());
        QCOMPARE(v.TaxaDoJuro()->Texto(), QStringLiteral("2,5"));
        QVERIFY(v.FormaPagto(1)->isChecked());
        QVERIFY(!v.Entrada(4)->isChecked());
        // The stored plans' days are not the record's.
        QCOMPARE(v.Dias(11)->Texto(), QStringLiteral("30"));
        QVERIFY(v.Custo(4)->EstaVazio());
        QVERIFY(v.Frete()->EstaVazio());
        QVERIFY(v.TextoData()->EstaVazio());
    }

    // Positions run from 1 to the total, 5 here. Action 1 goes to the first, 2 back one, 3 on one
    // and 4 to the last; at either end a further step stays put, so 5 with "next" is still 5, and
    // 0 leaves the position unchanged.
    void validando_data() {
        QTest::addColumn<int>("antes");
        QTest::addColumn<int>("acao");
        QTest::addColumn<int>("depois");
        QTest::newRow("first") << 3 << 1 << 1;
        QTest::newRow("previous") << 3 << 2 << 2;
        QTest::newRow("previous at 1") << 1 << 2 << 1;
        QTest::newRow("next") << 3 << 3 << 4;
        QTest::newRow("next at the last") << 5 << 3 << 5;
        QTest::newRow("last") << 2 << 4 << 5;
        QTest::newRow("find or bookmark") << 2 << 0 << 2;
    }
    void validando() {
        QFETCH(int, antes);
        QFETCH(int, acao);
        QFETCH(int, depois);
        JanelaVendas j(Enderecos);
        // Total and position are set by hand, so the arithmetic is tested apart from the number of
        // records stored.
        j.janela->TotalRegistros = 5;
        j.janela->RegistroAtual = antes;
        j.janela->Validando(acao);
        QCOMPARE(j.janela->RegistroAtual, depois);
    }

    void abrindoDocumento_data() {
        QTest::addColumn<bool>("pedido");
        QTest::addColumn<bool>("vazia");
        QTest::addColumn<bool>("itens");
        QTest::addColumn<bool>("editavel");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("janelas");
        // With no record at all the message wins over the editor: "editavel" is true here and
        // still no window opens.
        QTest::newRow("no order, even for the editor")
            << true << true << false << true << "Não existe nenhum pedido cadastrado."
            << "Nenhum Pedido cadastrado" << QStringList{};
        QTest::newRow("no quote") << false << true << false << false << "Não existe nenhum orçamento cadastrado."
                                  << "Nenhum Orçamento cadastrado" << QStringList{};
        // No items are stored in this row and the editor opens all the same; the lack of products
        // stops only the printed form, as the last row shows.
        QTest::newRow("editor") << false << false << false << true << ""
                                << "" << QStringList{"Editor:0"};
        QTest::newRow("form with items") << true << false << true << false << ""
                                         << "" << QStringList{"ImpPedido"};
        QTest::newRow("form without items") << false << false << false << false << "Não existe nenhum produto escolhido"
                                            << "Falta produtos" << QStringList{};
    }
    void abrindoDocumento() {
        QFETCH(bool, pedido);
        QFETCH(bool, vazia);
        QFETCH(bool, itens);
        QFETCH(bool, editavel);
        QFETCH(QString, mensagem);
        QFETCH(QString, titulo);
        QFETCH(QStringList, janelas);
        // The standard data goes in first, since both statements work on the sales it stores. The
        // insert adds one product line to each sale, so whichever record is shown has an item.
        JanelaVendas j([vazia, itens](comum::BancoDados& b) {
            teste::DadosPadrao(b);
            if (vazia) b.executa(QStringLiteral("DELETE FROM Venda"));
            if (itens)
                b.executa(QStringLiteral("INSERT INTO VendaProdutos (Codigo, Produto, CodigoProduto, QdeComprada) "
                                         "SELECT Codigo, -1, 1, 2 FROM Venda"));
        });
        // The window starts with quotes; this click moves it to orders, which decides between the
        // two "nothing stored" messages and which form opens.
        if (pedido) QVERIFY(j.clica("ID_Pedidos"));
        // Cleared after the click, so a message shown while switching to orders is not counted as
        // one from AbrindoDocumento.
        j.falsos.mensagens.mostradas.clear();
        j.janela->AbrindoDocumento(editavel);
        // The whole list is compared, so a second message, or one where none is expected, fails
        // too.
        QCOMPARE(j.mensagens(), mensagem.isEmpty() ? QStringList{} : QStringList{mensagem});
        if (!mensagem.isEmpty()) QCOMPARE(j.falsos.mensagens.ultima().titulo, titulo);
        // Checked in each row, so a refused document must also leave the list of opened windows
        // empty.
        QCOMPARE(j.janelas->chamadas, janelas);
    }
};

// Makes the QApplication that widgets need and runs the private slots. The class is declared in a
// .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TstCampos)
#include "tst_campos.moc"
