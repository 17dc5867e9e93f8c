// Masked and number fields: what they store, what they show, and the notifications the windows'
// recalculations hang on.
#include "testing/Falsos.h"
#include "ui/CampoData.h"
#include "ui/CampoMascara.h"
#include "ui/CampoNumero.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

using namespace comum;

namespace {
// In these masks 9 and & are places to fill. The parentheses, spaces, dashes and the leading 0 are
// fixed text, so this mask has 2 + 2 + 4 + 4 = 12 places in 18 characters.
const QString Fone = QStringLiteral("(0&&) 99 9999-9999");
const QString Cpf = QStringLiteral("999.999.999-99");
const QString Cnpj = QStringLiteral("99.999.999/9999-99");
const QString Cep = QStringLiteral("99.999-999");

// Focus changes delivered directly, so no window has to become active.
void entra(QWidget& w) {
    // sendEvent runs the handlers before it returns, so the event can live on the stack. The
    // application's focus widget does not change, so tests that need real focus show a window
    // instead.
    QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&w, &e);
}
void sai(QWidget& w) {
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&w, &e);
}
} // namespace

// Qt Test runs each private slot as a test, once per row when a slot of the same name ending in
// _data exists. A new slot needs no registration, and the fields are created inside each test, so
// no field state passes from one to the next.
class TesteCampos : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- masked field ----

    void mascaraGuardaLiterais_data() {
        // Each row must stream its values in the order of these columns, with the same types that
        // QFETCH asks for. "texto" is the field's text with mask and markers, "bruto" what remains
        // without either.
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<QString>("marcador");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("bruto");
        QTest::newRow("fone vazio") << Fone << "_"
                                    << ""
                                    << "(0__) __ ____-____"
                                    << "";
        // The laid-out form of an empty field must read back as empty. The 0 in it belongs to the
        // mask, so it must not be taken for a typed digit.
        QTest::newRow("fone forma vazia guardada") << Fone << "_"
                                                   << "(0__) __ ____-____"
                                                   << "(0__) __ ____-____"
                                                   << "";
        // Digits fill the places from the left: 11, 98, 7654, 321. Eleven digits for twelve places
        // leave one marker at the end.
        QTest::newRow("fone so digitos") << Fone << "_"
                                         << "11987654321"
                                         << "(011) 98 7654-321_"
                                         << "11987654321";
        // The fixed 0 of "(041)" is left out of the raw text, which starts at 41 and has twelve
        // digits. Code that stores or compares raw text must not expect the 0.
        QTest::newRow("fone guardado") << Fone << "_"
                                       << "(041) 32 2233-4455"
                                       << "(041) 32 2233-4455"
                                       << "413222334455";
        QTest::newRow("cpf") << Cpf << "_"
                             << "12345678901"
                             << "123.456.789-01"
                             << "12345678901";
        QTest::newRow("cnpj guardado") << Cnpj << "_"
                                       << "12.345.678/0001-95"
                                       << "12.345.678/0001-95"
                                       << "12345678000195";
        // Unfilled places keep their marker in the text and add nothing to the raw text, so a
        // half-filled number gives just "12345".
        QTest::newRow("cnpj pela metade") << Cnpj << "_"
                                          << "12.345.___/____-__"
                                          << "12.345.___/____-__"
                                          << "12345";
        QTest::newRow("cep") << Cep << "_"
                             << "80010000"
                             << "80.010-000"
                             << "80010000";
        // Letters in digit positions do not fit: shown as written, not squeezed into the mask.
        QTest::newRow("letra em posicao de digito") << Cep << "_"
                                                    << "8a0b010000"
                                                    << "8a0b010000"
                                                    << "8a0b010000";
        // Here the marker is a blank, and the & places take letters while the # places take
        // digits. The entry has no dash; the mask puts it in.
        QTest::newRow("documento com brancos") << "&&&-####"
                                               << " "
                                               << "PAA0001"
                                               << "PAA-0001"
                                               << "PAA0001";
        // With a blank as marker, an empty field is seven blanks around a dash. It must still
        // count as empty, so testing the shown text for emptiness would not do.
        QTest::newRow("documento vazio") << "&&&-####"
                                         << " "
                                         << ""
                                         << "   -    "
                                         << "";
        // M is fixed text here, as the 0 is in the telephone mask, and A is a place for a letter.
        // "AB" goes in after the M, and the raw text leaves the M out.
        QTest::newRow("relatorio com M fixo") << "MAA-####"
                                              << "_"
                                              << "AB0042"
                                              << "MAB-0042"
                                              << "AB0042";
    }
    void mascaraGuardaLiterais() {
        QFETCH(QString, mascara);
        QFETCH(QString, marcador);
        QFETCH(QString, entrada);
        QFETCH(QString, texto);
        QFETCH(QString, bruto);
        CampoMascara m(mascara);
        // The marker is set before the text because the empty places are drawn with it. at(0)
        // needs a non-empty string, so each row must give a marker.
        m.DefineMarcador(marcador.at(0));
        m.DefineTexto(entrada);
        QCOMPARE(m.Texto(), texto);
        QCOMPARE(m.TextoBruto(), bruto);
        // Emptiness follows the raw text. Texto() is not empty for a masked field even when
        // nothing was entered, because it holds the mask's fixed characters.
        QCOMPARE(m.EstaVazio(), bruto.isEmpty());
    }

    // A stored telephone is shown as stored: one that fits the mask shows in it, any other keeps its
    // characters where they are (laid out on the mask "(81) 9233-2791" would read "(0(8) 19 2332-791_").
    void foneGuardado_data() {
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<bool>("fora");
        QTest::newRow("laid out on the mask") << "(081) 92 3327-2791"
                                              << "(081) 92 3327-2791" << false;
        QTest::newRow("too few digits, on the mask") << "(081) 92 33__-____"
                                                     << "(081) 92 33__-____" << false;
        // Eight digits without punctuation are not an older layout: they fill the places from the
        // left as 81, 92, 3327 and leave the last four open.
        QTest::newRow("bare digits") << "81923327"
                                     << "(081) 92 3327-____" << false;
        QTest::newRow("older layout") << "(81) 9233-2791"
                                      << "(81) 9233-2791" << true;
        QTest::newRow("too few digits, older layout") << "(81) 92"
                                                      << "(81) 92" << true;
        // Without the fixed 0 this has thirteen digits for twelve places. It is shown as stored,
        // so the last digit is not silently lost.
        QTest::newRow("too many digits") << "(081) 92 3327-27915"
                                         << "(081) 92 3327-27915" << true;
        QTest::newRow("too many bare digits") << "0819233279155"
                                              << "0819233279155" << true;
        QTest::newRow("letters in digit positions") << "(081) ab 3327-2791"
                                                    << "(081) ab 3327-2791" << true;
        QTest::newRow("a word") << "ligar depois"
                                << "ligar depois" << true;
        QTest::newRow("empty") << ""
                               << "(0__) __ ____-____" << false;
    }
    void foneGuardado() {
        QFETCH(QString, guardado);
        QFETCH(QString, mostrado);
        QFETCH(bool, fora);
        CampoMascara m(Fone);
        // The spy is attached before the first write so that this write is counted.
        QSignalSpy mudou(&m, &CampoMascara::mudou);
        m.DefineTexto(guardado);
        QCOMPARE(m.Texto(), mostrado);
        // displayText() is what a line edit paints. Comparing it as well catches a field that
        // stores one text and shows another.
        QCOMPARE(m.displayText(), mostrado);
        QCOMPARE(m.ForaDaMascara(), fora);
        QCOMPARE(m.EstaVazio(), guardado.isEmpty());
        // Writing an empty text to an empty field changes nothing and sends no signal. Any other
        // row sends exactly one, also when the field has to drop its mask to show the value.
        QCOMPARE(mudou.count(), guardado.isEmpty() ? 0 : 1);
        // The next stored value that fits shows in the mask again, and typing follows it.
        m.DefineTexto(QString());
        QCOMPARE(m.Texto(), m.TextoVazio());
        QVERIFY(!m.ForaDaMascara());
        // Position 0 is the fixed "(". Typing from there must skip "(0" and put 8 and 1 in the
        // first two open places.
        m.setCursorPosition(0);
        QTest::keyClicks(&m, QStringLiteral("81"));
        QCOMPARE(m.Texto(), QStringLiteral("(081) __ ____-____"));
    }

    // A value shown as stored is edited as plain text; emptied and left, the field takes its mask.
    void foneGuardadoEditado() {
        // This test moves the real focus, which needs an active window. The fields are children of
        // the window and are deleted with it.
        QWidget janela;
        auto* m = new CampoMascara(Fone, &janela);
        auto* outro = new QLineEdit(&janela);
        janela.show();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        m->DefineTexto(QStringLiteral("(81) 9233-2791"));
        m->setFocus();
        // The cursor goes to the end with nothing selected, so the typed keys append. A selection
        // would be replaced by the first key.
        m->end(false);
        QTest::keyClicks(m, QStringLiteral(" r.2"));
        // The stored text has 14 characters and " r.2" adds 4, which makes 18, exactly the length
        // of the mask. The next keys therefore find no room.
        QCOMPARE(m->Texto(), QStringLiteral("(81) 9233-2791 r.2"));
        // No longer than the mask's own layout, which is what the column holds.
        QTest::keyClicks(m, QStringLiteral("345"));
        QCOMPARE(m->Texto(), QStringLiteral("(81) 9233-2791 r.2"));
        QCOMPARE(m->Texto().size(), Fone.size());
        m->selectAll();
        QTest::keyClick(m, Qt::Key_Delete);
        // Leaving the emptied field is the step that brings the mask back, so a second widget is
        // there to take the focus.
        outro->setFocus();
        QVERIFY(!m->ForaDaMascara());
        QCOMPARE(m->Texto(), m->TextoVazio());
    }

    void mascaraDigitada() {
        CampoMascara m(Fone);
        m.setCursorPosition(0);
        // Typed keys must give the same layout as the same digits set by DefineTexto in the "fone
        // so digitos" row.
        QTest::keyClicks(&m, QStringLiteral("11987654321"));
        QCOMPARE(m.Texto(), QStringLiteral("(011) 98 7654-321_"));
        m.DefineTexto(QString());
        QCOMPARE(m.Texto(), m.TextoVazio());
    }

    void mascaraAvisaEscritaDoPrograma() {
        CampoMascara m(Cep);
        QSignalSpy mudou(&m, &CampoMascara::mudou);
        m.DefineTexto(QStringLiteral("80.010-000"));
        QCOMPARE(mudou.count(), 1);
        // The signal carries the text as shown, with the mask's punctuation. A receiver that wants
        // digits has to take the raw text.
        QCOMPARE(mudou.at(0).at(0).toString(), QStringLiteral("80.010-000"));
        m.DefineTexto(QStringLiteral("80010000")); // the same text: nothing changed
        QCOMPARE(mudou.count(), 1);
        m.DefineTexto(QString());
        QCOMPARE(mudou.count(), 2);
        // Clearing is a change too, and its signal carries the empty mask with its markers, not an
        // empty string.
        QCOMPARE(mudou.last().at(0).toString(), QStringLiteral("__.___-___"));
    }

    void trocaDeMascaraMantemDigitos() {
        CampoMascara m(Cpf);
        m.DefineTexto(QStringLiteral("123.456.789-01"));
        // Attached after the first write, so the count below is of the mask change alone.
        QSignalSpy mudou(&m, &CampoMascara::mudou);
        m.DefineMascara(Cnpj);
        // The eleven raw digits are laid out again on the new mask as 12, 345, 678, 901. Three
        // places stay open and no digit is lost.
        QCOMPARE(m.Texto(), QStringLiteral("12.345.678/901_-__"));
        QCOMPARE(mudou.count(), 1);
        m.DefineMascara(Cpf);
        // The markers of the wider mask do not come back as characters, so going there and back
        // restores the same text.
        QCOMPARE(m.Texto(), QStringLiteral("123.456.789-01"));
        m.DefineMascara(QString());
        // An empty mask leaves the raw digits, without the punctuation that the last mask had
        // added.
        QCOMPARE(m.Texto(), QStringLiteral("12345678901"));
    }

    void mascaraSomenteLeitura() {
        CampoMascara m(Cep);
        m.DefineTexto(QStringLiteral("80010000"));
        m.setReadOnly(true);
        m.setCursorPosition(0);
        // Keys typed in a read-only field must change nothing, not even the digit at the cursor.
        QTest::keyClicks(&m, QStringLiteral("99"));
        QCOMPARE(m.Texto(), QStringLiteral("80.010-000"));
    }

    void mascaraTeclaEngolida() {
        CampoMascara m(Cep);
        // The handler gets the key code by reference and can change it before the field uses it;
        // setting it to 0 drops the key. This relies on a direct connection, since the field reads
        // the code back after the signal returns.
        connect(&m, &CampoMascara::teclaPressionada, [](int& codigo) {
            if (codigo == '5') codigo = 0;
        });
        m.setCursorPosition(0);
        QTest::keyClicks(&m, QStringLiteral("8501"));
        // The dropped 5 uses up no place: 8, 0 and 1 stand side by side as if it had not been
        // pressed.
        QCOMPARE(m.Texto(), QStringLiteral("80.1__-___"));
    }

    void semMascaraLimitaDigitacao() {
        CampoMascara m;
        m.DefineMaximo(20);
        // Of 25 keys the first 20 are kept and the rest are refused. The limit cuts off the excess
        // and leaves what was already typed.
        QTest::keyClicks(&m, QString(25, QLatin1Char('9')));
        QCOMPARE(m.Texto(), QString(20, QLatin1Char('9')));
    }

    // ---- date field ----

    void dataIdaEVolta() {
        CampoData d;
        QSignalSpy mudou(&d, &CaixaEntrada::mudou);
        QVERIFY(d.EstaVazia());
        QVERIFY(!d.Data().isValid());
        d.DefineData(QDate(2009, 8, 31));
        QCOMPARE(d.Texto(), QStringLiteral("31-08-2009"));
        QCOMPARE(d.Data(), QDate(2009, 8, 31));
        QCOMPARE(mudou.count(), 1);
        // An invalid QDate is how a program empties the box. Empty counts as valid, so an optional
        // date needs no special case, but code that requires one must check EstaVazia() itself.
        d.DefineData(QDate());
        QVERIFY(d.EstaVazia());
        QVERIFY(d.EhValida());
        QCOMPARE(mudou.count(), 2);
    }

    // A text as an office types it, read as a date (or none) by the field's rule.
    void dataDoTexto_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QDate>("data");
        const QDate d(2026, 12, 29);
        QTest::newRow("dashes") << "29-12-2026" << d;
        QTest::newRow("slashes") << "29/12/2026" << d;
        QTest::newRow("eight digits") << "29122026" << d;
        // Six digits are read as day, month and two-digit year: 29, 12, 26.
        QTest::newRow("six digits, two-digit year") << "291226" << d;
        QTest::newRow("two-digit year with dashes") << "29-12-26" << d;
        // The year 99 goes to 1999 while 26 and 10 in the other rows go to the 2000s, so a
        // two-digit year has a split point somewhere between 26 and 99.
        QTest::newRow("two-digit year of the 1900s") << "010199" << QDate(1999, 1, 1);
        QTest::newRow("one-digit day and month") << "5-1-10" << QDate(2010, 1, 5);
        QTest::newRow("blanks around") << " 29122026 " << d;
        QTest::newRow("29 February of a leap year") << "29022028" << QDate(2028, 2, 29);
        QTest::newRow("29 February of a common year") << "29022026" << QDate();
        QTest::newRow("29 February of a common year, dashes") << "29-02-2026" << QDate();
        QTest::newRow("month 13") << "29132026" << QDate();
        QTest::newRow("letters") << "29-dez-2026" << QDate();
        QTest::newRow("letters among digits") << "29a22026" << QDate();
        // Digits without separators are a date when there are six or eight of them. Any other
        // count could be divided in several ways and gives none.
        QTest::newRow("seven digits") << "2912202" << QDate();
        QTest::newRow("four digits") << "2912" << QDate();
        QTest::newRow("extra separator inside") << "29--12-2026" << QDate();
        QTest::newRow("extra separator at the end") << "29-12-2026-" << QDate();
        // Both separators must be the same character, though either dashes or slashes will do.
        QTest::newRow("mixed separators") << "29/12-2026" << QDate();
        QTest::newRow("three-digit year") << "29-12-202" << QDate();
        QTest::newRow("year first") << "2026-12-29" << QDate();
        QTest::newRow("points") << "29.12.2026" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }
    void dataDoTexto() {
        QFETCH(QString, texto);
        QFETCH(QDate, data);
        QCOMPARE(CampoData::DataDigitada(texto), data);
        // The field reads the same, before the focus moves, and in full.
        CampoData f;
        f.DefineTexto(texto);
        QCOMPARE(f.Data(), data);
        // A text that is a date reads in full as dd-MM-yyyy at once, while one that is not comes
        // back unchanged, so nothing the user wrote is lost.
        QCOMPARE(f.Texto(), data.isValid() ? data.toString("dd-MM-yyyy") : texto);
    }

    // Typed and left: a date is written out in full; no date opens no message, stays as typed and
    // is marked until the user changes it into a date.
    void dataDigitada_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("aoSair");
        QTest::addColumn<bool>("marcada");
        QTest::newRow("completa") << "31-08-2009"
                                  << "31-08-2009" << false;
        QTest::newRow("barras viram tracos") << "05/01/2010"
                                             << "05-01-2010" << false;
        QTest::newRow("curta completada") << "5-1-10"
                                          << "05-01-2010" << false;
        QTest::newRow("oito digitos") << "29122026"
                                      << "29-12-2026" << false;
        QTest::newRow("seis digitos") << "291226"
                                      << "29-12-2026" << false;
        // Letters are refused key by key, so what remains is 05-01-2010, a good date, and the box
        // is not marked.
        QTest::newRow("letras recusadas") << "0a5-0b1-2010"
                                          << "05-01-2010" << false;
        QTest::newRow("vazia e aceita") << ""
                                        << "" << false;
        QTest::newRow("dia que nao existe") << "31-02-2010"
                                            << "31-02-2010" << true;
        QTest::newRow("29 de fevereiro de ano comum") << "29022026"
                                                      << "29022026" << true;
        QTest::newRow("separador a mais") << "29--12-26"
                                          << "29--12-26" << true;
        // The box takes ten characters, the length of dd-mm-yyyy. The eleventh key is refused, and
        // the text left is a valid date.
        QTest::newRow("longa demais") << "01-01-20101"
                                      << "01-01-2010" << false;
    }
    void dataDigitada() {
        QFETCH(QString, digitado);
        QFETCH(QString, aoSair);
        QFETCH(bool, marcada);
        teste::InstalaFalsos falsos;
        CampoData d;
        // The keys and the focus event go to the inner editor, since that is the widget that
        // handles typing in this box.
        QTest::keyClicks(d.editor(), digitado);
        sai(*d.editor());
        QCOMPARE(d.editor()->text(), aoSair); // a wrong date is kept for the user to correct
        QVERIFY(falsos.mensagens.mostradas.isEmpty());
        QCOMPARE(d.Marcada(), marcada);
        QCOMPARE(d.EhValida(), !marcada);
        // The mark shows as a text colour that differs from the box's own. Without a mark the two
        // colours must be equal again.
        QCOMPARE(d.editor()->palette().color(QPalette::Text) != d.palette().color(QPalette::Text), marcada);
        if (!marcada) return;
        // The check where the program has none: the message at use, once; then corrected.
        QVERIFY(!d.Confere());
        // The message quotes the text as the user left it, not a corrected form, so that the
        // mistake can be found.
        QCOMPARE(falsos.mensagens.textos(),
                 QStringList{"\"" + aoSair + "\" não é uma data válida. Digite a data no formato dd-mm-aaaa."});
        QCOMPARE(falsos.mensagens.ultima().titulo, QStringLiteral("Data inválida"));
        // Writing a text that is a date removes the mark at once, with no focus change needed.
        d.DefineTexto("28022026");
        QVERIFY(!d.Marcada());
        QVERIFY(d.Confere());
        // The count is still one: confirming the corrected date adds no message.
        QCOMPARE(falsos.mensagens.mostradas.size(), 1);
    }

    // The date rule of a save over a window: boxes the clerk cannot type in (hidden, disabled,
    // read-only) are left alone, an empty box passes, and the first box holding no date gets the
    // message and the focus, its tab page turned to.
    void datasValidas() {
        teste::InstalaFalsos falsos;
        QWidget janela;
        auto* pasta = new QTabWidget(&janela);
        auto* pagina0 = new QWidget;
        auto* pagina1 = new QWidget;
        pasta->addTab(pagina0, QStringLiteral("Um"));
        pasta->addTab(pagina1, QStringLiteral("Dois"));
        auto* vazia = new CampoData(pagina0);
        auto* escondida = new CampoData(pagina0);
        auto* desligada = new CampoData(pagina0);
        auto* travada = new CampoData(pagina0);
        auto* outraPagina = new CampoData(pagina1);
        escondida->hide();
        desligada->setEnabled(false);
        travada->DefineTravada(true);
        // "3102" has four digits and is no date. The check below can pass only if it skips each of
        // these three boxes.
        for (CampoData* c : {escondida, desligada, travada})
            c->DefineTexto(QStringLiteral("3102"));
        janela.show();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        QVERIFY(vazia->EstaVazia());
        QVERIFY(DatasValidas(janela));
        QVERIFY(falsos.mensagens.mostradas.isEmpty());

        // This box lies on the page that is not in front, so it is not visible, yet it must be
        // checked. The rule has to tell a box hidden on purpose from one behind another tab.
        outraPagina->DefineTexto(QStringLiteral("25/13/2026"));
        QVERIFY(!DatasValidas(janela));
        QCOMPARE(falsos.mensagens.textos(),
                 QStringList{"\"25/13/2026\" não é uma data válida. Digite a data no formato dd-mm-aaaa."});
        QCOMPARE(falsos.mensagens.ultima().titulo, QStringLiteral("Data inválida"));
        // The page has to be turned before the focus is given, because a widget on a hidden page
        // cannot hold it.
        QCOMPARE(pasta->currentWidget(), pagina1);
        QCOMPARE(QApplication::focusWidget(), outraPagina->editor());
        QCOMPARE(outraPagina->editor()->text(), QStringLiteral("25/13/2026")); // kept for the correction

        outraPagina->DefineTexto(QStringLiteral("25-12-2026"));
        QVERIFY(DatasValidas(janela));
        // The same rule can be applied to a list of boxes instead of a whole window; the empty one
        // passes here too.
        QVERIFY(DatasValidas({vazia, outraPagina}));
    }

    void dataPeloCalendario() {
        CampoData d;
        // This signal comes when the list opens, so a window can prepare before the user picks a
        // date.
        QSignalSpy abrindo(&d, &CaixaEntrada::abrindoLista);
        QSignalSpy mudou(&d, &CaixaEntrada::mudou);
        d.AbreLista();
        QCOMPARE(abrindo.count(), 1);
        auto* calendario = d.findChild<QCalendarWidget*>();
        QVERIFY(calendario && calendario->isVisible());
        // Sending the calendar's own signal stands in for a mouse click on a day, without
        // depending on where the day is drawn.
        Q_EMIT calendario->clicked(QDate(2010, 1, 5));
        QVERIFY(!d.ListaAberta());
        QCOMPARE(d.Texto(), QStringLiteral("05-01-2010"));
        // The choice must arrive as one change. A second signal would make a window recalculate
        // twice.
        QCOMPARE(mudou.count(), 1);
    }

    // ---- number field ----

    void numeroVazioNaoENumero() {
        CampoNumero n;
        QVERIFY(n.EstaVazio());
        QVERIFY(!n.EhNumero());
        // An empty field also gives 0 as its value, so code that must tell "nothing entered" from
        // a real zero has to ask EhNumero().
        QCOMPARE(n.Valor(), 0.0);
        QCOMPARE(n.ValorMoeda(), Moeda());
        n.DefineValor(0.0);
        QVERIFY(n.EhNumero());
        n.Limpa();
        QVERIFY(!n.EhNumero());
    }

    void numeroMostraComFormato_data() {
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("entrada"); // empty for an empty field
        QTest::addColumn<QString>("mostrado");
        // Formats are written with a comma for thousands and a point for decimals, whatever is
        // shown: "##,##0.00" turns 1234,5 into "1.234,50".
        QTest::newRow("agrupa milhar") << "##,##0.00"
                                       << "1234,5"
                                       << "1.234,50";
        QTest::newRow("negativo") << "##,##0.00"
                                  << "-0,5"
                                  << "-0,50";
        // Semicolons divide the format into sections. This value uses the first and is rounded for
        // display, from ,891 to ,89.
        QTest::newRow("milhoes") << "###,###,##0.00;;;0"
                                 << "1234567,891"
                                 << "1.234.567,89";
        QTest::newRow("vazio mostra quarta secao") << "###,###,##0.00;;;0"
                                                   << ""
                                                   << "0";
        // The third section is present but empty, so zero falls back to the first and shows
        // "0,00". The fourth applies to an empty field, which shows "0".
        QTest::newRow("zero toma a primeira secao") << "###,###,##0.00;;;0"
                                                    << "0,00"
                                                    << "0,00";
        QTest::newRow("quase zero nao e zero") << "###,###,##0.00;;;0"
                                               << "0,004"
                                               << "0,00";
        QTest::newRow("zero sem quarta secao") << "##,##0.00"
                                               << "0"
                                               << "0,00";
        QTest::newRow("vazio sem quarta secao") << "##,##0.00"
                                                << ""
                                                << "";
        // A # place shows a digit only where there is one, so 2,5 gets no padding zeros. For a
        // whole number the comma goes as well.
        QTest::newRow("quantidade") << "#######.########;"
                                    << "2,5"
                                    << "2,5";
        QTest::newRow("quantidade zero") << "#######.########;"
                                         << "0"
                                         << "0";
        QTest::newRow("quantidade inteira sem vírgula") << "#######.########;"
                                                        << "5"
                                                        << "5";
        QTest::newRow("inteiro") << "####0"
                                 << "42"
                                 << "42";
        // Without a format the number is shown in its shortest form, so the zero typed at the end
        // is not kept.
        QTest::newRow("sem formato") << ""
                                     << "3,10"
                                     << "3,1";
    }
    void numeroMostraComFormato() {
        QFETCH(QString, formato);
        QFETCH(QString, entrada);
        QFETCH(QString, mostrado);
        CampoNumero n;
        n.DefineFormato(formato);
        // An empty text is accepted as well: it empties the field and is not refused as a
        // non-number.
        QVERIFY(n.DefineTexto(entrada));
        QCOMPARE(n.Texto(), mostrado);
        entra(n);
        // While edited the value shows plain, without grouping.
        QCOMPARE(n.Texto().contains(QLatin1Char('.')), false);
        sai(n);
        QCOMPARE(n.Texto(), mostrado);
    }

    // A box the clerk cannot type in reads as shown with the focus in it too, and one locked or
    // unlocked under the focus follows at once (the focus left in a total as a save locks the edit).
    void numeroSomenteLeituraComFoco() {
        CampoNumero n;
        n.DefineFormato(QStringLiteral("###,###,##0.00;;;0"));
        n.setReadOnly(true);
        entra(n);
        QVERIFY(n.DefineValor(Moeda::deCentavos(17098881)));
        QCOMPARE(n.Texto(), QStringLiteral("170.988,81"));
        // Unlocking under the focus switches to the plain edit form without a new focus event, and
        // locking again brings the grouping back. The value stays at 170988,81 throughout.
        n.setReadOnly(false);
        QCOMPARE(n.Texto(), QStringLiteral("170988,81"));
        n.setReadOnly(true);
        QCOMPARE(n.Texto(), QStringLiteral("170.988,81"));
        sai(n);
        QCOMPARE(n.Texto(), QStringLiteral("170.988,81"));
        QCOMPARE(n.ValorMoeda(), Moeda::deCentavos(17098881));
    }

    void numeroAvisaEscritaDoPrograma() {
        CampoNumero n;
        QSignalSpy mudou(&n, &CampoNumero::mudou);
        QVERIFY(n.DefineValor(2.5));
        QCOMPARE(mudou.count(), 1);
        // 250 cents and 2.5 are the same value, so changing the type used to write it sends
        // nothing.
        QVERIFY(n.DefineValor(Moeda::deCentavos(250)));
        QCOMPARE(mudou.count(), 1); // the same value
        QVERIFY(n.DefineTexto(QStringLiteral("3")));
        QCOMPARE(mudou.count(), 2);
        n.Limpa();
        QCOMPARE(mudou.count(), 3);
        // Showing and leaving the edit form changes no value.
        n.DefineValor(7.0);
        // The count is taken after the write, so any signal that entering or leaving sends shows
        // up as a difference.
        const int antes = mudou.count();
        entra(n);
        sai(n);
        QCOMPARE(mudou.count(), antes);
    }

    void numeroDigitado_data() {
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("valor");
        QTest::newRow("ponto vira virgula") << "" << "12.5"
                                            << "12,5" << 12.5;
        QTest::newRow("segunda virgula recusada") << "" << "1,2,3"
                                                  << "1,23" << 1.23;
        QTest::newRow("letras recusadas") << "" << "1a2b"
                                          << "12" << 12.0;
        QTest::newRow("sinal so no inicio") << "" << "-5-"
                                            << "-5" << -5.0;
        // A lone minus sign is a legal start of an entry but not yet a number: the text stays, the
        // value reads 0 and EhNumero() is false.
        QTest::newRow("so o sinal") << "" << "-"
                                    << "-" << 0.0;
        // A format that groups thousands lets the amount be typed as it reads.
        QTest::newRow("milhar digitado") << "###,###,##0.00;;;0" << "1.234,56"
                                         << "1.234,56" << 1234.56;
        QTest::newRow("milhoes digitados") << "##,##0.00" << "1.234.567,89"
                                           << "1.234.567,89" << 1234567.89;
        // The format groups thousands, but one digit after the point cannot be a group of three,
        // so the point becomes the decimal comma.
        QTest::newRow("ponto decimal com milhar") << "##,##0.00" << "105.5"
                                                  << "105,5" << 105.5;
        QTest::newRow("virgula repetida com milhar") << "##,##0.00" << "1,5,"
                                                     << "1,5" << 1.5;
        // This format has no grouping, so the point becomes the decimal comma and the later comma
        // is refused: 1,234 followed by 5. The value keeps four decimals although the format shows
        // two.
        QTest::newRow("sem milhar no formato") << "0.00" << "1.234,5"
                                               << "1,2345" << 1.2345;
    }
    void numeroDigitado() {
        QFETCH(QString, formato);
        QFETCH(QString, digitado);
        QFETCH(QString, texto);
        QFETCH(double, valor);
        CampoNumero n;
        n.DefineFormato(formato);
        // Entering first puts the field in its edit form, and the spy comes after so that it
        // counts the effect of the keys alone.
        entra(n);
        QSignalSpy mudou(&n, &CampoNumero::mudou);
        QTest::keyClicks(&n, digitado);
        QCOMPARE(n.Texto(), texto);
        QCOMPARE(n.Valor(), valor);
        QCOMPARE(n.EhNumero(), texto != QStringLiteral("-"));
        if (n.EhNumero()) QVERIFY(mudou.count() >= 1); // the value follows each keystroke
    }

    void numeroInteiroRecusaVirgula() {
        CampoNumero n;
        n.DefineFormato(QStringLiteral("####0"));
        // A format without decimals refuses the comma but keeps taking digits, so "1,5" becomes
        // 15.
        QTest::keyClicks(&n, QStringLiteral("1,5"));
        QCOMPARE(n.Valor(), 15.0);
    }

    void numeroSemNegativoComMinimoZero() {
        CampoNumero n;
        n.DefineLimites(0.0, std::nullopt);
        // With a minimum of 0 no negative value is allowed, so the minus key itself is refused and
        // the 3 is taken alone.
        QTest::keyClicks(&n, QStringLiteral("-3"));
        QCOMPARE(n.Valor(), 3.0);
    }

    void numeroTeclaDoGancho() {
        CampoNumero n;
        connect(&n, &CampoNumero::teclaPressionada, [](int& codigo) {
            if (codigo == '7') codigo = 0;
        });
        QTest::keyClicks(&n, QStringLiteral("1727"));
        QCOMPARE(n.Texto(), QStringLiteral("12"));
    }

    void numeroForaDoLimitePeloPrograma() {
        CampoNumero n;
        n.DefineLimites(0.0, 999999999.99);
        QVERIFY(n.DefineValor(10.0));
        QSignalSpy mudou(&n, &CampoNumero::mudou);
        // A write from the program outside the limits returns false, leaves the old value and
        // sends no signal. It is up to the caller to look at the result.
        QVERIFY(!n.DefineValor(1e10));
        QVERIFY(!n.DefineValor(Moeda::deInteiro(-1)));
        // The points are read as thousands, giving 1000000000, just 0,01 over the maximum.
        QVERIFY(!n.DefineTexto(QStringLiteral("1.000.000.000")));
        QVERIFY(!n.DefineTexto(QStringLiteral("abc")));
        QCOMPARE(n.Valor(), 10.0);
        QCOMPARE(mudou.count(), 0);
    }

    void numeroForaDoLimiteDigitado_data() {
        QTest::addColumn<bool>("comEnter");
        QTest::addColumn<double>("minimo");
        QTest::addColumn<double>("maximo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("ao sair") << false << 1.0 << 999.0 << "O valor deve estar entre 1 e 999.";
        QTest::newRow("com enter") << true << 1.0 << 999.0 << "O valor deve estar entre 1 e 999.";
        // The column holds a double, which cannot say "no limit", so NaN stands for that and is
        // turned into nullopt before use.
        QTest::newRow("so maximo") << false << qQNaN() << 999.0 << "O valor não pode ser maior que 999.";
    }
    void numeroForaDoLimiteDigitado() {
        QFETCH(bool, comEnter);
        QFETCH(double, minimo);
        QFETCH(double, maximo);
        QFETCH(QString, mensagem);
        teste::InstalaFalsos falsos;
        CampoNumero n;
        n.DefineFormato(QStringLiteral("####0"));
        n.DefineLimites(qIsNaN(minimo) ? std::nullopt : std::optional<double>(minimo), maximo);
        n.DefineValor(5.0);
        entra(n);
        // The current 5 is selected so that the keys replace it. Without this, 1000 would be added
        // to the existing text.
        n.selectAll();
        QTest::keyClicks(&n, QStringLiteral("1000"));
        if (comEnter)
            QTest::keyClick(&n, Qt::Key_Return);
        else
            sai(n);
        QCOMPARE(falsos.mensagens.mostradas.size(), 1);
        QCOMPARE(falsos.mensagens.ultima().texto, mensagem);
        QCOMPARE(falsos.mensagens.ultima().icone(), int(vb::Exclamation));
        QCOMPARE(n.Valor(), 5.0); // the value before the refused entry
        // After Enter the focus is still in the field, so it is left here to compare the text as
        // shown at rest, which must be the restored 5.
        sai(n);
        QCOMPARE(n.Texto(), QStringLiteral("5"));
    }

    void numeroDentroDoLimiteNaoAvisa() {
        teste::InstalaFalsos falsos;
        CampoNumero n;
        n.DefineLimites(1.0, 999.0);
        entra(n);
        // 999 equals the maximum and is accepted, so the limits are inclusive.
        QTest::keyClicks(&n, QStringLiteral("999"));
        sai(n);
        QCOMPARE(falsos.mensagens.mostradas.size(), 0);
        QCOMPARE(n.Valor(), 999.0);
    }

    void numeroEmMoedaExato() {
        CampoNumero n;
        QVERIFY(n.DefineTexto(QStringLiteral("0,1")));
        // Moeda counts in ten-thousandths: 0,1 is 1000 of them. The comparison is exact, which a
        // binary double holding 0.1 could not promise.
        QCOMPARE(n.ValorMoeda(), Moeda::deDezMilesimos(1000));
        QVERIFY(n.DefineValor(Moeda::deDezMilesimos(12345678)));
        QCOMPARE(n.ValorMoeda(), Moeda::deDezMilesimos(12345678));
        QCOMPARE(n.Valor(), 1234.5678);
    }
};

// QTEST_MAIN creates the application object that widgets need and runs the class. The .moc include
// after it is required because a Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TesteCampos)
#include "tst_controles_campos.moc"
