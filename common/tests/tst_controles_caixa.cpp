// Entry box with a drop-down list, and the list search the windows use on it.
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "ui/CaixaEntrada.h"
#include "ui/ProcuraNaLista.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>
#include <QVBoxLayout>

using namespace comum;

// Exercises CaixaEntrada as both user and program would: keys and clicks go to its editor or its
// open list, while the Define... calls write from code. Most tests fill a box, connect a spy to
// mudou, escolheu or abrindoLista, act, and compare the text, the selected position and the
// signals. Positions count from 1 and 0 stands for no entry, whereas the inner QListWidget counts
// rows from 0. Later tests cover picking by typed prefix, completion, and lists that are read
// again through a reader function.
class TesteCaixa : public QObject {
    Q_OBJECT

    static void preenche(CaixaEntrada& c) {
        // The data values 10, 20 and 30 differ from the positions 1, 2 and 3, so mixing up the two
        // would show.
        c.Adiciona(QStringLiteral("Curitiba"), 10);
        c.Adiciona(QStringLiteral("São Paulo"), 20);
        c.Adiciona(QStringLiteral("Santos"), 30);
    }

private Q_SLOTS:
    // The number in "como" selects the case of the switch below; each row reaches the box by a
    // different route and must end in the same kind of notice.
    void mudancaEmCadaEscrita_data() {
        QTest::addColumn<int>("como");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("programa escreve") << 0 << "Santos";
        QTest::newRow("usuario digita") << 1 << "Sa";
        QTest::newRow("programa seleciona entrada") << 2 << "São Paulo";
        QTest::newRow("usuario escolhe na lista") << 3 << "Curitiba";
        QTest::newRow("seta para baixo na lista") << 4 << "Curitiba";
    }
    void mudancaEmCadaEscrita() {
        QFETCH(int, como);
        QFETCH(QString, esperado);
        CaixaEntrada c;
        c.DefineEstilo(CaixaEntrada::Lista);
        preenche(c);
        // Connected after the filling, so that only the action under test is recorded.
        QSignalSpy mudou(&c, &CaixaEntrada::mudou);
        QSignalSpy escolheu(&c, &CaixaEntrada::escolheu);
        switch (como) {
        case 0:
            c.DefineTexto(QStringLiteral("Santos"));
            break;
        case 1:
            // Two entries begin with "S" and "Santos" with "Sa", yet the text stays as typed:
            // completion is off unless DefineCompleta() turns it on.
            QTest::keyClicks(c.editor(), QStringLiteral("Sa"));
            break;
        case 2:
            c.DefineSelecionado(2);
            break;
        case 3: {
            c.AbreLista();
            auto* lista = c.findChild<QListWidget*>();
            QVERIFY(lista && lista->isVisible());
            const QRect r = lista->visualItemRect(lista->item(0));
            // Item views take mouse events on their viewport, and visualItemRect() is in viewport
            // coordinates.
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, r.center());
            QVERIFY(!c.ListaAberta());
            QCOMPARE(escolheu.count(), 1);
            // Row 0 of the list widget is reported as position 1.
            QCOMPARE(escolheu.at(0).at(0).toInt(), 1);
            break;
        }
        case 4:
            // With nothing selected, Down on the closed list picks the first entry and counts as a
            // choice by the user.
            QTest::keyClick(c.editor(), Qt::Key_Down);
            QCOMPARE(escolheu.count(), 1);
            break;
        }
        // Typing may give a notice per key, so only a minimum is asked; what matters is that the
        // last one carries the final text.
        QVERIFY(mudou.count() >= 1);
        QCOMPARE(mudou.last().at(0).toString(), esperado);
        QCOMPARE(c.Texto(), esperado);
    }

    void teclaTrocadaOuEngolida_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("x engolido") << "axb"
                                    << "ab";
        QTest::newRow("ponto vira virgula") << "2.5"
                                            << "2,5";
        QTest::newRow("sem troca") << "abc"
                                   << "abc";
    }
    // teclaPressionada passes the key code by reference, and the box uses what the handler leaves
    // in it: 0 drops the key, another code replaces it.
    void teclaTrocadaOuEngolida() {
        QFETCH(QString, digitado);
        QFETCH(QString, esperado);
        CaixaEntrada c;
        QList<int> vistos;
        connect(&c, &CaixaEntrada::teclaPressionada, [&](int& codigo) {
            vistos << codigo;
            if (codigo == 'x') codigo = 0;
            if (codigo == '.') codigo = ',';
        });
        QTest::keyClicks(c.editor(), digitado);
        QCOMPARE(c.Texto(), esperado);
        // A dropped key is still announced, once: "axb" gives three codes although only two
        // letters arrive.
        QCOMPARE(vistos.size(), digitado.size());
    }

    // Return reaches the handler as code 13, and clearing it keeps the editor from emitting
    // returnPressed.
    void enterPassaComCodigo13() {
        CaixaEntrada c;
        int visto = -1;
        connect(&c, &CaixaEntrada::teclaPressionada, [&](int& codigo) {
            visto = codigo;
            codigo = 0;
        });
        QSignalSpy enter(c.editor(), &QLineEdit::returnPressed);
        QTest::keyClick(c.editor(), Qt::Key_Return);
        QCOMPARE(visto, 13);
        QCOMPARE(enter.count(), 0); // swallowed
    }

    void posicoesContamDeUm() {
        CaixaEntrada c;
        // Holds for an empty box too, so 0 can be tested without asking for the quantity first.
        QCOMPARE(c.Selecionado(), 0);
        preenche(c);
        QCOMPARE(c.Quantidade(), 3);
        QCOMPARE(c.Item(1), QStringLiteral("Curitiba"));
        QCOMPARE(c.Dado(3), 30);
        // Position 0 is no entry; reading it gives an empty text rather than an error.
        QCOMPARE(c.Item(0), QString());
        c.DefineSelecionado(2);
        QCOMPARE(c.Selecionado(), 2);
        QCOMPARE(c.DadoSelecionado(), 20);
        c.DefineSelecionado(0);
        QCOMPARE(c.Selecionado(), 0);
        QCOMPARE(c.Texto(), QStringLiteral("São Paulo")); // selecting none keeps the text
        QCOMPARE(c.DadoSelecionado(), 0);
    }

    // A selection lasts only while the text is that of the entry: "Santos" shortened to "Santo"
    // leaves none selected, and the data goes back to 0.
    void textoDiferenteDesfazSelecao() {
        CaixaEntrada c;
        preenche(c);
        c.DefineSelecionado(3);
        // The program's text shows its start; the keyboard's focus puts the caret back at its end.
        QCOMPARE(c.editor()->cursorPosition(), 0);
        // Sent straight to the editor, so the test needs no active window. Without the caret move,
        // Backspace at position 0 would delete nothing and the selection would stay.
        QFocusEvent foco(QEvent::FocusIn, Qt::OtherFocusReason);
        QApplication::sendEvent(c.editor(), &foco);
        QCOMPARE(c.editor()->cursorPosition(), c.Texto().size());
        QTest::keyClick(c.editor(), Qt::Key_Backspace);
        QCOMPARE(c.Selecionado(), 0);
        QCOMPARE(c.DadoSelecionado(), 0);
    }

    void remocaoAcompanhaSelecao() {
        CaixaEntrada c;
        preenche(c);
        c.DefineSelecionado(3);
        // Removing an entry above the selected one shifts it: "Santos" goes from position 3 to 2
        // and stays selected.
        c.Remove(1);
        QCOMPARE(c.Selecionado(), 2);
        QCOMPARE(c.Item(2), QStringLiteral("Santos"));
        // This removes the selected entry itself, so the selection becomes 0 and only "São Paulo"
        // is left.
        c.Remove(2);
        QCOMPARE(c.Selecionado(), 0);
        c.Remove(7); // out of range: nothing
        QCOMPARE(c.Quantidade(), 1);
    }

    // Limpa() empties entries and selection but leaves the text alone and sends no mudou, which
    // lets a list be refilled under a text already shown.
    void limparListaMantemTexto() {
        CaixaEntrada c;
        preenche(c);
        c.DefineSelecionado(1);
        QSignalSpy mudou(&c, &CaixaEntrada::mudou);
        c.Limpa();
        QCOMPARE(c.Quantidade(), 0);
        QCOMPARE(c.Selecionado(), 0);
        QCOMPARE(c.Texto(), QStringLiteral("Curitiba"));
        QCOMPARE(mudou.count(), 0);
    }

    // Only an identical text matches: accents, letter case, trailing spaces and partial words all
    // make a difference, and 0 means not found.
    void procuraExata_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("posicao");
        QTest::newRow("primeira") << "Curitiba" << 1;
        QTest::newRow("com acento") << "São Paulo" << 2;
        QTest::newRow("sem acento nao e a mesma") << "Sao Paulo" << 0;
        QTest::newRow("outra caixa") << "santos" << 0;
        QTest::newRow("parte do texto") << "Sant" << 0;
        QTest::newRow("com espaco") << "Santos " << 0;
        QTest::newRow("ausente") << "Recife" << 0;
        QTest::newRow("vazio") << "" << 0;
    }
    void procuraExata() {
        QFETCH(QString, texto);
        QFETCH(int, posicao);
        CaixaEntrada c;
        preenche(c);
        QCOMPARE(c.Procura(texto), posicao);
        // Both searches have to agree on every row, as windows may use either one.
        QCOMPARE(ProcuraNaLista(c, texto), posicao);
    }

    void procuraNaListaVaziaDaZero() {
        CaixaEntrada c;
        QCOMPARE(ProcuraNaLista(c, QString()), 0);
        QCOMPARE(ProcuraNaLista(c, QStringLiteral("x")), 0);
        c.Adiciona(QString());
        // An empty text is no special case: it finds an entry that is itself empty, here at
        // position 1, and nothing otherwise.
        QCOMPARE(ProcuraNaLista(c, QString()), 1);
    }

    // Equal texts are kept as separate entries, so the position found is that of the first, with
    // data 1 and not 3.
    void primeiraOcorrenciaVence() {
        CaixaEntrada c;
        c.Adiciona(QStringLiteral("A"), 1);
        c.Adiciona(QStringLiteral("B"), 2);
        c.Adiciona(QStringLiteral("A"), 3);
        QCOMPARE(ProcuraNaLista(c, QStringLiteral("A")), 1);
    }

    // Plain code point order would put "Água Boa" last, since "Á" comes after the ASCII letters;
    // Portuguese order puts it first. Each entry takes its place as it is added.
    void listaOrdenadaEmPortugues() {
        CaixaEntrada c;
        c.DefineOrdenada(true);
        for (const char* nome : {"Belo Horizonte", "Água Boa", "curitiba", "Campinas"})
            c.Adiciona(QString::fromUtf8(nome));
        QCOMPARE(c.Item(1), QStringLiteral("Água Boa"));
        QCOMPARE(c.Item(2), QStringLiteral("Belo Horizonte"));
        QCOMPARE(c.Item(3), QStringLiteral("Campinas"));
        QCOMPARE(c.Item(4), QStringLiteral("curitiba"));
    }

    void maximoLimitaSoADigitacao() {
        CaixaEntrada c;
        // QLineEdit's own maxLength also cuts text set by the program, so the limit here has to
        // concern typing alone: eight keys leave five letters, while a written text of 42 stays
        // whole.
        c.DefineMaximo(5);
        QTest::keyClicks(c.editor(), QStringLiteral("abcdefgh"));
        QCOMPARE(c.Texto(), QStringLiteral("abcde"));
        // A stored value longer than the box takes is shown whole, never cut.
        const QString longo(42, QLatin1Char('r'));
        c.DefineTexto(longo);
        QCOMPARE(c.Texto(), longo);
    }

    // Locking stops the user, not the program. Down would pick "Curitiba" on an unlocked box, so
    // the unchanged "Santos" shows that the key was ignored.
    void travadaNaoDigitaNemAbre() {
        CaixaEntrada c;
        c.DefineEstilo(CaixaEntrada::Lista);
        preenche(c);
        c.DefineTexto(QStringLiteral("Santos"));
        c.DefineTravada(true);
        QSignalSpy abrindo(&c, &CaixaEntrada::abrindoLista);
        QTest::keyClicks(c.editor(), QStringLiteral("xy"));
        QTest::keyClick(c.editor(), Qt::Key_Down);
        c.AbreLista();
        QCOMPARE(c.Texto(), QStringLiteral("Santos"));
        // The opening is refused before it is announced, so handlers that prepare the list are not
        // called for a locked box.
        QCOMPARE(abrindo.count(), 0);
        QVERIFY(!c.ListaAberta());
        c.DefineTexto(QStringLiteral("Curitiba")); // the program still writes
        QCOMPARE(c.Texto(), QStringLiteral("Curitiba"));
    }

    void listaSoDeEscolha() {
        CaixaEntrada c;
        c.DefineEstilo(CaixaEntrada::Lista);
        c.DefinePermiteDigitar(false);
        preenche(c);
        // No entry starts with any of these letters, so the keys neither write nor pick and the
        // box stays empty.
        QTest::keyClicks(c.editor(), QStringLiteral("Rio"));
        QCOMPARE(c.Texto(), QString());
        QTest::keyClick(c.editor(), Qt::Key_Down);
        QCOMPARE(c.Texto(), QStringLiteral("Curitiba"));
        QCOMPARE(c.Selecionado(), 1);
    }

    // Home and End go to the first and the last entry: in the open list of any box, and in a
    // pick-only box whose list is closed, which chooses it (a box that takes typing keeps them
    // for its text).
    void inicioEFim_data() {
        QTest::addColumn<bool>("soEscolha");
        QTest::addColumn<bool>("aberta");
        QTest::addColumn<bool>("porF4"); // opened by F4 with no entry chosen
        QTest::newRow("lista aberta") << false << true << false;
        QTest::newRow("lista so de escolha aberta") << true << true << false;
        QTest::newRow("lista aberta por F4, nada escolhido") << false << true << true;
        QTest::newRow("lista so de escolha aberta por F4, nada escolhido") << true << true << true;
        QTest::newRow("lista so de escolha fechada") << true << false << false;
        QTest::newRow("lista que se digita, fechada") << false << false << false;
    }
    // The closed cases return no popup to look at, so the open ones are dealt with first and leave
    // early.
    void inicioEFim() {
        QFETCH(bool, soEscolha);
        QFETCH(bool, aberta);
        QFETCH(bool, porF4);
        QWidget janela;
        // Child of the window, which deletes it. A shown window is needed for the popup and for
        // the focus.
        auto* c = new CaixaEntrada(&janela);
        c->DefineEstilo(CaixaEntrada::Lista);
        c->DefinePermiteDigitar(!soEscolha);
        preenche(*c);
        // Starting in the middle makes both Home and End a visible move. With F4 nothing is
        // chosen, and the keys must work from there too.
        if (!porF4) c->DefineSelecionado(2);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        const QString segunda = c->Item(2), ultima = c->Item(c->Quantidade()), primeira = c->Item(1);
        if (aberta) {
            if (porF4) {
                c->editor()->setFocus();
                QTest::keyClick(c->editor(), Qt::Key_F4);
            } else {
                c->AbreLista();
            }
            QVERIFY(c->ListaAberta());
            // The popup is the list widget itself, so keys can be sent to it directly and its row
            // read from 0.
            auto* lista = qobject_cast<QListWidget*>(QApplication::activePopupWidget());
            QVERIFY(lista);
            QTest::keyClick(lista, Qt::Key_End);
            QCOMPARE(lista->currentRow(), c->Quantidade() - 1);
            QTest::keyClick(lista, Qt::Key_Home);
            QCOMPARE(lista->currentRow(), 0);
            QTest::keyClick(lista, Qt::Key_End);
            // Return takes the row moved to and closes the list; moving alone is not checked
            // against the text.
            QTest::keyClick(lista, Qt::Key_Return);
            QVERIFY(!c->ListaAberta());
            QCOMPARE(c->Texto(), ultima);
            return;
        }
        QTest::keyClick(c->editor(), Qt::Key_End);
        // In a box that takes typing, End moves only the caret, so the text stays "São Paulo"; a
        // pick-only box goes to "Santos".
        QCOMPARE(c->Texto(), soEscolha ? ultima : segunda);
        QTest::keyClick(c->editor(), Qt::Key_Home);
        QCOMPARE(c->Texto(), soEscolha ? primeira : segunda);
        if (!soEscolha) QCOMPARE(c->editor()->cursorPosition(), 0);
    }

    // A pick-only list takes typed keys as a list box does: the entry starting with them.
    void digitarEscolheNaLista_data() {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<bool>("pausa"); // a pause after each key longer than the input interval
        QTest::addColumn<QString>("esperado");
        // "M" goes to MA, the first match, and "G" narrows the prefix to "MG".
        QTest::newRow("sigla inteira") << "SP"
                                       << "MG" << false << "MG";
        QTest::newRow("minusculas") << ""
                                    << "rs" << false << "RS";
        QTest::newRow("prefixo ainda serve a entrada mostrada") << ""
                                                                << "PR" << false << "PR";
        // Repeating one letter steps through the entries with that initial: SC, SE, SP.
        QTest::newRow("mesma letra anda pelas entradas") << ""
                                                         << "SSS" << false << "SP";
        // The search wraps: from TO, the last entry, "A" goes on to AC at the top.
        QTest::newRow("letra volta ao inicio da lista") << "TO"
                                                        << "A" << false << "AC";
        // Each key starts a new prefix here, so "M" finds MA and then "G" alone finds GO rather
        // than MG.
        QTest::newRow("pausa recomeca a busca") << ""
                                                << "MG" << true << "GO";
        QTest::newRow("nenhuma entrada mantem a mostrada") << "SP"
                                                           << "X" << false << "SP";
        // "M" finds MA; no entry begins with "MX", so MA remains.
        QTest::newRow("prefixo sem entrada mantem a achada") << ""
                                                             << "MX" << false << "MA";
    }
    void digitarEscolheNaLista() {
        QFETCH(QString, antes);
        QFETCH(QString, teclas);
        QFETCH(bool, pausa);
        QFETCH(QString, esperado);
        CaixaEntrada c;
        c.DefineEstilo(CaixaEntrada::Lista);
        c.DefinePermiteDigitar(false);
        for (const char* uf : {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                               "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"})
            c.Adiciona(QString::fromLatin1(uf));
        // An empty "antes" is not in the list, so Procura() gives 0 and nothing is selected.
        c.DefineSelecionado(c.Procura(antes));
        QSignalSpy escolheu(&c, &CaixaEntrada::escolheu);
        const int intervalo = QApplication::keyboardInputInterval();
        // An interval of 0 makes every gap between keys count as a pause, and one of an hour makes
        // none count, so the result does not depend on the speed of the machine.
        QApplication::setKeyboardInputInterval(pausa ? 0 : 3600 * 1000);
        for (const QChar tecla : teclas)
            QTest::keyClick(c.editor(), tecla.toLatin1());
        // The interval belongs to the whole application. It is put back before the comparisons,
        // because a failing QCOMPARE leaves the function at once.
        QApplication::setKeyboardInputInterval(intervalo);
        QCOMPARE(c.Texto(), esperado);
        QCOMPARE(c.Item(c.Selecionado()), esperado);
        // A choice is told only when another entry was reached; the row that types "X" on SP
        // expects silence.
        QCOMPARE(escolheu.isEmpty(), esperado == antes);
    }

    // An entry written with a dash is found typed with or without it, among thousands; the open
    // list takes the keys as the closed box does, and Tab leaves it with the entry it shows.
    void escolheODigitado_data() {
        QTest::addColumn<bool>("aberta");
        QTest::addColumn<bool>("digitavel");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("esperado");
        // Leaving out the dash, "FAF" reaches FAF-0000, "2" goes on to FAF-2000, and the final "1"
        // to FAF-2001.
        QTest::newRow("sem o traco") << false << false << "FAF2001"
                                     << "FAF-2001";
        QTest::newRow("com o traco") << false << false << "faf-2001"
                                     << "FAF-2001";
        QTest::newRow("lista aberta, sem o traco") << true << false << "FAF2001"
                                                   << "FAF-2001";
        QTest::newRow("lista aberta, sigla") << true << false << "PE"
                                             << "PE";
        // The numbers end at 2499, so nothing matches "FAF9" and the box stays on FAF-0000, found
        // by the first three letters.
        QTest::newRow("lista aberta, numero que nao ha mantem o achado") << true << false << "FAF9"
                                                                         << "FAF-0000";
        QTest::newRow("lista aberta de caixa digitavel escreve na caixa") << true << true << "FAF-20"
                                                                          << "FAF-20";
    }
    // Keys go to whichever widget would have them, the popup or the editor, and Tab must in both
    // cases keep the entry, close the list and pass the focus on.
    void escolheODigitado() {
        QFETCH(bool, aberta);
        QFETCH(bool, digitavel);
        QFETCH(QString, teclas);
        QFETCH(QString, esperado);
        QWidget janela;
        auto* c = new CaixaEntrada(&janela);
        // Second in the layout and created after the box, it is the widget Tab has to reach.
        auto* seguinte = new QLineEdit(&janela);
        auto* layout = new QVBoxLayout(&janela);
        layout->addWidget(c);
        layout->addWidget(seguinte);
        c->DefineEstilo(CaixaEntrada::Lista);
        c->DefinePermiteDigitar(digitavel);
        c->DefineOrdenada(true);
        QStringList ordens;
        for (const char* letras : {"FAA", "FAF", "PE"})
            for (int n = 0; n < 2500; ++n)
                ordens << QStringLiteral("%1-%2").arg(QLatin1String(letras)).arg(n, 4, 10, QLatin1Char('0'));
        // Together with the loops this makes 7501 entries. The bare "PE" sorts before PE-0000,
        // which is why typing "PE" stops on it.
        ordens << QStringLiteral("PE");
        c->Preenche(ordens);
        janela.show();
        // Without an active window setFocus() has no immediate effect, and the focus check at the
        // end would fail.
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        c->setFocus();
        QSignalSpy escolheu(c, &CaixaEntrada::escolheu);
        if (aberta) {
            c->AbreLista();
            QVERIFY(c->ListaAberta());
        }
        const int intervalo = QApplication::keyboardInputInterval();
        QApplication::setKeyboardInputInterval(3600 * 1000);
        QWidget* alvo = aberta ? QApplication::activePopupWidget() : c->editor();
        QVERIFY(alvo);
        for (const QChar tecla : teclas)
            QTest::keyClick(alvo, tecla.toLatin1());
        QApplication::setKeyboardInputInterval(intervalo);
        // Asked for again instead of reusing "alvo", so that Tab goes to the popup open at this
        // moment.
        QTest::keyClick(aberta ? QApplication::activePopupWidget() : c->editor(), Qt::Key_Tab);
        QVERIFY(!c->ListaAberta());
        QCOMPARE(c->Texto(), esperado);
        // In the box that takes typing, "FAF-20" is only text: no entry is selected, and Item(0)
        // is empty.
        QCOMPARE(c->Item(c->Selecionado()), digitavel ? QString() : esperado);
        QCOMPARE(escolheu.isEmpty(), digitavel);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(seguinte));
    }

    // Opening a date box announces itself first, as a list does, and the calendar counts as an
    // open list.
    void dataAbreCalendarioEAvisaAntes() {
        teste::InstalaFalsos falsos;
        CaixaEntrada c;
        c.DefineEstilo(CaixaEntrada::Data);
        c.DefineTexto(QStringLiteral("31-08-2009"));
        QSignalSpy abrindo(&c, &CaixaEntrada::abrindoLista);
        c.AbreLista();
        QCOMPARE(abrindo.count(), 1);
        QVERIFY(c.ListaAberta());
        // The text is read as day, month and year.
        QCOMPARE(c.ValorData(), QDate(2009, 8, 31));
        c.FechaLista();
        c.DefineEstilo(CaixaEntrada::Simples);
        c.AbreLista();
        QCOMPARE(abrindo.count(), 1); // no drop-down part in a plain box
    }

    // A name typed is completed from the list in the entry's own spelling, the rest selected; a
    // key that deletes, a name no entry begins and a box that does not complete leave the text as typed.
    void completaOTexto_data() {
        // The columns are: completion on or off, the keys typed, the whole text afterwards, and
        // the part of it left selected.
        QTest::addColumn<bool>("completa");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("selecao");
        QTest::newRow("prefix") << true << "Ag"
                                << "Agregados"
                                << "regados";
        QTest::newRow("other case") << true << "cim"
                                    << "Cimentos"
                                    << "entos";
        QTest::newRow("typed on") << true << "Agre"
                                  << "Agregados"
                                  << "gados";
        QTest::newRow("no entry") << true << "Agx"
                                  << "Agx"
                                  << "";
        QTest::newRow("whole name") << true << "Cimentos"
                                    << "Cimentos"
                                    << "";
        QTest::newRow("off") << false << "Ag"
                             << "Ag"
                             << "";
    }
    // Since the added part is selected, the next key typed replaces it: "Ag" shows "Agregados"
    // with "regados" selected, and "r" carries on from "Ag".
    void completaOTexto() {
        QFETCH(bool, completa);
        QFETCH(QString, teclas);
        QFETCH(QString, texto);
        QFETCH(QString, selecao);
        CaixaEntrada c;
        c.DefineEstilo(CaixaEntrada::Lista);
        c.DefineCompleta(completa);
        c.Preenche({QStringLiteral("Agregados"), QStringLiteral("Cimentos")});
        QSignalSpy mudou(&c, &CaixaEntrada::mudou);
        QTest::keyClicks(c.editor(), teclas);
        QCOMPARE(c.Texto(), texto);
        // The last change told is the text shown, completion included.
        QCOMPARE(mudou.last().at(0).toString(), texto);
        QCOMPARE(c.editor()->selectedText(), selecao);
        QTest::keyClick(c.editor(), Qt::Key_Backspace);
        // Backspace drops the completion; the letters typed stay, in the entry's spelling.
        QCOMPARE(c.Texto(), selecao.isEmpty() ? texto.chopped(1) : texto.left(teclas.size()));
    }

    // A name the program wrote is shortened by Backspace like any other: no completion comes back.
    void apagaONomeEscrito() {
        CaixaEntrada c;
        c.DefineEstilo(CaixaEntrada::Lista);
        c.DefineCompleta(true);
        // After the Backspace, "Agregados Fino" still begins the second name, so a completion run
        // on deletion would put the "s" straight back.
        c.Preenche({QStringLiteral("Agregados"), QStringLiteral("Agregados Finos")});
        c.show();
        c.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&c));
        c.setFocus();
        c.DefineTexto(QStringLiteral("Agregados Finos"));
        // Text written by the program may leave the caret at its start, where Backspace would have
        // nothing to delete.
        c.editor()->end(false);
        QTest::keyClick(c.editor(), Qt::Key_Backspace);
        QCOMPARE(c.Texto(), QStringLiteral("Agregados Fino"));
        QTest::keyClick(c.editor(), Qt::Key_S);
        QCOMPARE(c.Texto(), QStringLiteral("Agregados Finos"));
    }

    // A list with a reader is read each time it opens and each time the box takes the focus; the
    // entry picked keeps its place, the text is never changed.
    void listaLidaAoAbrir() {
        QStringList tabela{QStringLiteral("Banco A"), QStringLiteral("Banco C")};
        CaixaEntrada c;
        c.DefineEstilo(CaixaEntrada::Lista);
        c.DefineOrdenada(true);
        int leituras = 0;
        // The reader has to empty the list and fill it itself; the box finds the selected entry
        // again afterwards.
        c.DefineLeitura([&] {
            ++leituras;
            c.Limpa();
            c.Preenche(tabela);
        });
        // First reading, in which "Banco C" is at position 2.
        c.LeLista();
        c.DefineSelecionado(2);
        QCOMPARE(c.Texto(), QStringLiteral("Banco C"));
        tabela.append(QStringLiteral("Banco B"));
        c.AbreLista();
        QCOMPARE(leituras, 2);
        QCOMPARE(c.Quantidade(), 3);
        QCOMPARE(c.Item(2), QStringLiteral("Banco B"));
        // "Banco B" now sorts in front of it, so the same entry is found at position 3: the
        // selection follows the text, not the number.
        QCOMPARE(c.Selecionado(), 3);
        QCOMPARE(c.Texto(), QStringLiteral("Banco C"));
        c.FechaLista();
        tabela.removeAll(QStringLiteral("Banco C"));
        QSignalSpy mudou(&c, &CaixaEntrada::mudou);
        c.show();
        // Focus arrives only in an active window and through the event loop, hence the
        // processEvents() below; the focus alone brings about the third reading.
        c.activateWindow();
        c.setFocus();
        QApplication::processEvents();
        QCOMPARE(leituras, 3);
        QCOMPARE(c.Quantidade(), 2);
        // The entry is gone from the list, so none is selected, but the text stays and no mudou is
        // sent.
        QCOMPARE(c.Selecionado(), 0);
        QCOMPARE(c.Texto(), QStringLiteral("Banco C"));
        QCOMPARE(mudou.count(), 0);
    }

    // Read from its database, the list is read again only when something was written since: by
    // another connection (another program or PC) or by this one.
    void listaRelidaSoQuandoMudou() {
        teste::PastaDadosTeste dados;
        auto banco = dados.abre();
        // A second connection to the same data, playing the part of another program that writes to
        // it.
        auto outro = dados.abre();
        CaixaEntrada c;
        c.DefineEstilo(CaixaEntrada::Lista);
        int leituras = 0;
        // The second function names the database the list comes from. With it the box can skip a
        // reading when nothing was written; without it, as in listaLidaAoAbrir(), each opening
        // reads.
        c.DefineLeitura(
            [&] {
                ++leituras;
                c.Limpa();
                QSqlQuery q = banco->consulta(QStringLiteral("SELECT NomeUnidade FROM Unidades ORDER BY NomeUnidade"));
                while (q.next())
                    c.Adiciona(q.value(0).toString());
            },
            [&]() -> BancoDados& { return *banco; });
        c.AbreLista();
        c.FechaLista();
        QCOMPARE(leituras, 1);
        QCOMPARE(c.Leituras(), 1);
        const int antes = c.Quantidade();
        // Neither opening again nor LeLista() reads, since nothing was written since the first
        // time.
        c.AbreLista();
        c.FechaLista();
        c.LeLista();
        QCOMPARE(leituras, 1);
        outro->executa(QStringLiteral("INSERT INTO Unidades (NomeUnidade) VALUES (?)"), {QStringLiteral("zz peça")});
        // The row inserted through the other connection is noticed at the next opening, which
        // reads once more and shows one entry more.
        c.AbreLista();
        c.FechaLista();
        QCOMPARE(leituras, 2);
        QCOMPARE(c.Quantidade(), antes + 1);
        QVERIFY(c.Procura(QStringLiteral("zz peça")) > 0);
        // Writing through the box's own connection must be noticed just the same.
        banco->executa(QStringLiteral("DELETE FROM Unidades WHERE NomeUnidade = ?"), {QStringLiteral("zz peça")});
        c.LeLista();
        QCOMPARE(leituras, 3);
        QCOMPARE(c.Quantidade(), antes);
        // Asked to, it reads whatever the file says.
        c.EsqueceLeitura();
        c.LeLista();
        QCOMPARE(leituras, 4);
    }

    // The dot groups thousands and the comma starts the decimals, so "1.234,5" is 1234.5. A text
    // that is no number gives 0.0, which only EhNumero() tells apart from a real zero.
    void valorNumerico() {
        CaixaEntrada c;
        c.DefineTexto(QStringLiteral("1.234,5"));
        QVERIFY(c.EhNumero());
        QCOMPARE(c.Valor(), 1234.5);
        c.DefineTexto(QStringLiteral("abc"));
        QVERIFY(!c.EhNumero());
        QCOMPARE(c.Valor(), 0.0);
    }
};

QTEST_MAIN(TesteCaixa)
#include "tst_controles_caixa.moc"
