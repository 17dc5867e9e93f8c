// The payment terms window on a loaded products window: the row shown at each showing, the day
// boxes' filter and clean-up, the save with its refusals, the update button after an edit, a
// failed write keeping the edits, the archive state and the sounds.
#include "core/Pagamento.h"
#include "tst_produtela_janela.h"
#include "ui/CampoNumero.h"
#include "ui/FormPgto.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace produtos;
using teste::JanelaProdutos;

namespace {

// Reads the four day boxes of one term as text. A box number is the term times ten plus its place,
// so term 3 reads 31, 32, 33 and 34. Empty boxes come back as empty strings, which keeps the list
// at four entries and lets a test see gaps and order.
QStringList Dias(FormPgto& f, int termo) {
    QStringList d;
    for (int k = 1; k <= 4; ++k)
        d << f.Dias(termo * 10 + k)->text();
    return d;
}

// Replaces a box's content through real key events, so the box's own filter and the window's edit
// tracking run as they do for a user. Selecting everything first makes the first key overwrite the
// old days. Empty text needs the Delete key, because keyClicks with an empty string sends nothing
// and the old days would stay.
void Digita(FormPgto& f, int elemento, const QString& texto) {
    QLineEdit* caixa = f.Dias(elemento);
    caixa->selectAll();
    if (texto.isEmpty())
        QTest::keyClick(caixa, Qt::Key_Delete);
    else
        QTest::keyClicks(caixa, texto);
}

// The day box losing the focus, as when the user moves on.
void SaiDe(FormPgto& f, int elemento) {
    // The event is sent straight to the box, so its focus-out handling runs even when the test
    // window is not active and the box never really held the focus.
    QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(f.Dias(elemento), &saida);
}

// Reads one column of the stored payment terms. The column name is pasted into the SQL because an
// identifier cannot be bound as a value, so pass literals here. There is no WHERE clause: the
// tests treat the table as a single row, as their UPDATE statements do too.
QVariant Coluna(comum::BancoDados& b, const QString& coluna) {
    return b.valor(QStringLiteral("SELECT %1 FROM FormaPagamento").arg(coluna));
}

} // namespace

// A function ending in _data supplies the rows for the slot of the same name. Every test builds
// its own JanelaProdutos, and declares it before the FormPgto that holds on to its window, so the
// form is destroyed first.
class TstFormPgto : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every caption shows its whole text inside its frame, clear of the box beside it.
    void legendasInteiras() {
        JanelaProdutos j;
        FormPgto f(*j.janela);
        f.show();
        QList<QWidget*> legendas;
        for (QLabel* l : f.findChildren<QLabel*>())
            legendas << l;
        for (QCheckBox* c : f.findChildren<QCheckBox*>())
            legendas << c;
        for (QWidget* w : legendas) {
            const QString nome = w->objectName();
            // A widget narrower than its size hint would cut its caption short. The object name is
            // passed along so that a failure says which caption it was.
            QVERIFY2(w->width() >= w->sizeHint().width(), qPrintable(nome));
            // QRect's right() is the last pixel column inside the rectangle, x + width - 1. In a
            // parent 200 wide, a right edge of 199 still fits and 200 does not.
            QVERIFY2(w->x() >= 0 && w->geometry().right() < w->parentWidget()->width(), qPrintable(nome));
        }
        QVERIFY(f.findChild<QLabel*>("Label9")->geometry().right() < f.TaxaDoJuro()->x());
    }

    // Each showing shows the row as stored, dropping what a cancelled showing typed.
    void lendo() {
        JanelaProdutos j;
        FormPgto f(*j.janela);
        f.show();
        QCOMPARE(f.windowTitle(), QString("Formas de Pagamento"));
        // The test data starts with a rate of 4, the first entry box ticked, no days in term 1, 30
        // in term 2 and 30, 60, 90 in term 3. Other tests below rely on the same values.
        QCOMPARE(f.TaxaDoJuro()->text(), QString("4"));
        QVERIFY(f.Entrada(1)->isChecked() && !f.Entrada(2)->isChecked() && !f.Entrada(3)->isChecked());
        QCOMPARE(Dias(f, 1), QStringList({"", "", "", ""}));
        QCOMPARE(Dias(f, 2), QStringList({"30", "", "", ""}));
        QCOMPARE(Dias(f, 3), QStringList({"30", "60", "90", ""}));
        QVERIFY(!f.Alterado());

        // One typed edit and one clicked edit, in different kinds of control. Both must be gone at
        // the next showing.
        Digita(f, 21, "45");
        f.Entrada(3)->click();
        QVERIFY(f.Alterado());
        // Button 1 is Cancelar and button 0 is Gravar throughout these tests.
        f.BotaoPagto(1)->click();
        QVERIFY(!f.isVisible());
        QCOMPARE(Coluna(j.banco, "Dias21").toString(), QString("30"));

        // The row is changed behind the hidden window. If showing it again reused the values read
        // the first time, the rate would still be 4 and not 2,5.
        j.banco.executa("UPDATE FormaPagamento SET TaxaJuro = '2,5', Dias11 = '15', Entrada01 = 0");
        f.show();
        QCOMPARE(f.TaxaDoJuro()->text(), QString("2,5"));
        QCOMPARE(Dias(f, 1).first(), QString("15"));
        QCOMPARE(Dias(f, 2).first(), QString("30"));
        QVERIFY(!f.Entrada(1)->isChecked() && !f.Entrada(3)->isChecked());
        // Filling the boxes from the row also changes their text, and that must not count as an
        // edit.
        QVERIFY(!f.Alterado());
    }

    // Digits only, typed or pasted; a paste keeps its digits, and one that would not fit is refused
    // leaving the box as it was.
    void filtroDosDias_data() {
        // "antes" is put in the box directly, "digitado" arrives key by key and "colado" in one
        // piece. An empty "digitado" or "colado" skips that step.
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("colado");
        QTest::addColumn<QString>("depois");
        QTest::newRow("letters and signs typed") << ""
                                                 << "3a-0 ,x"
                                                 << ""
                                                 << "30";
        QTest::newRow("a fifth digit typed") << ""
                                             << "12345"
                                             << ""
                                             << "1234";
        QTest::newRow("letters pasted") << ""
                                        << ""
                                        << "6 dias e 0"
                                        << "60";
        QTest::newRow("pasted after digits") << "1"
                                             << ""
                                             << "2x0"
                                             << "120";
        // The paste holds the digits 345, and 12 followed by 345 makes five digits. The whole
        // paste is dropped; it is not cut down to 1234.
        QTest::newRow("pasted past four digits") << "12"
                                                 << ""
                                                 << "3a45"
                                                 << "12";
    }
    void filtroDosDias() {
        QFETCH(QString, antes);
        QFETCH(QString, digitado);
        QFETCH(QString, colado);
        QFETCH(QString, depois);
        JanelaProdutos j;
        FormPgto f(*j.janela);
        f.show();
        QLineEdit* caixa = f.Dias(12);
        caixa->setText(antes);
        // Puts the cursor after the text without selecting it, so what follows is added to the
        // digits already there and does not replace them.
        caixa->end(false);
        if (!digitado.isEmpty()) QTest::keyClicks(caixa, digitado);
        // insert() hands over the whole text at the cursor in one go, as a paste does, so the
        // filter sees it as one piece and not as single keys.
        if (!colado.isEmpty()) caixa->insert(colado);
        QCOMPARE(caixa->text(), depois);
    }

    // Leaving a day box cleans the days of its term only.
    void verificaDiasAoSair_data() {
        QTest::addColumn<QStringList>("dias");
        QTest::addColumn<QStringList>("esperado");
        // The clean-up sorts, drops repeats and closes gaps: 60, 30, 60 becomes 30, 60 with two
        // empty boxes after it.
        QTest::newRow("repeat and disorder") << QStringList{"60", "30", "60", ""} << QStringList{"30", "60", "", ""};
        QTest::newRow("a zero") << QStringList{"0", "30", "", ""} << QStringList{"30", "", "", ""};
        // Days are compared as numbers and written back without leading zeros, so 030 and 30 are
        // the same day and one 30 remains.
        QTest::newRow("030 and 30") << QStringList{"030", "30", "", ""} << QStringList{"30", "", "", ""};
        QTest::newRow("first box empty") << QStringList{"", "30", "", ""} << QStringList{"30", "", "", ""};
    }
    void verificaDiasAoSair() {
        QFETCH(QStringList, dias);
        QFETCH(QStringList, esperado);
        JanelaProdutos j;
        FormPgto f(*j.janela);
        f.show();
        for (int k = 0; k < 4; ++k)
            f.Dias(31 + k)->setText(dias.at(k));
        // The days are all in place before any box is left, and the one left is the second. All
        // four boxes of term 3 must still be put in order, not just box 32.
        SaiDe(f, 32);
        QCOMPARE(Dias(f, 3), esperado);
        // Term 2 keeps its stored 30, which shows that the clean-up stayed within the term that
        // was left.
        QCOMPARE(Dias(f, 2), QStringList({"30", "", "", ""}));
        QVERIFY(f.Alterado());
    }

    // Moving through days that are already clean is no edit.
    void sairSemMudarNaoAltera() {
        JanelaProdutos j;
        // -1 is the stored mark for prices up to date and 0 the mark for stale ones. Starting from
        // -1 makes a wrongly written 0 visible.
        j.banco.executa("UPDATE FormaPagamento SET Atualizado = -1");
        FormPgto f(*j.janela);
        f.show();
        // One box each from terms 1 and 2 and all of term 3, so the list covers an empty term, a
        // term with one day and a term with three days and an empty last box.
        for (int e : {11, 21, 31, 32, 33, 34})
            SaiDe(f, e);
        QVERIFY(!f.Alterado());
        // Saving without an edit still succeeds. What it must not do is touch the stale mark, in
        // the row or in the window.
        QVERIFY(f.Gravando());
        QCOMPARE(Coluna(j.banco, "Atualizado").toInt(), -1);
        QVERIFY(j.janela->PrecosAtualizados);
    }

    // Gravar writes the row and closes; an edit also marks the prices stale and turns the button red.
    void gravando_data() {
        QTest::addColumn<QString>("taxa"); // typed into the rate box; "-" leaves it untouched
        // "-" has the same meaning here as for the rate: the box is left alone and the stored 30
        // is expected.
        QTest::addColumn<QString>("dia21");
        QTest::addColumn<QString>("taxaGravada");
        QTest::addColumn<QString>("caixaDepois");
        QTest::addColumn<bool>("alterado");
        QTest::newRow("no edit") << "-"
                                 << "-"
                                 << "4"
                                 << "4" << false;
        // An emptied rate is saved as 0, and the box itself shows that 0 afterwards.
        QTest::newRow("rate emptied") << ""
                                      << "-"
                                      << "0"
                                      << "0" << true;
        QTest::newRow("half a per cent") << "0,5"
                                         << "-"
                                         << "0,5"
                                         << "0,5" << true;
        QTest::newRow("full stop typed as comma") << "1.25"
                                                  << "-"
                                                  << "1,25"
                                                  << "1,25" << true;
        // The limit of -100 is itself refused, so -99,5 lies just inside the accepted range.
        QTest::newRow("negative rate above -100") << "-99,5"
                                                  << "-"
                                                  << "-99,5"
                                                  << "-99,5" << true;
        QTest::newRow("a day edited") << "-"
                                      << "45"
                                      << "4"
                                      << "4" << true;
    }
    void gravando() {
        QFETCH(QString, taxa);
        QFETCH(QString, dia21);
        QFETCH(QString, taxaGravada);
        QFETCH(QString, caixaDepois);
        QFETCH(bool, alterado);
        JanelaProdutos j;
        // The flag and the button are first brought to the up-to-date state. The tooltip compared
        // at the end then shows what the save did and not a leftover from loading.
        j.janela->PrecosAtualizados = true;
        j.janela->AtualizaBotao();
        j.banco.executa("UPDATE FormaPagamento SET Atualizado = -1");
        FormPgto f(*j.janela);
        f.show();
        if (taxa != "-") {
            f.TaxaDoJuro()->selectAll();
            // The separate Delete covers the row with an empty rate, where the keyClicks below
            // sends nothing.
            QTest::keyClick(f.TaxaDoJuro(), Qt::Key_Delete);
            QTest::keyClicks(f.TaxaDoJuro(), taxa);
        }
        if (dia21 != "-") Digita(f, 21, dia21);
        f.BotaoPagto(0)->click();
        QVERIFY(j.mensagens().isEmpty());
        QVERIFY(!f.isVisible());
        QCOMPARE(f.TaxaDoJuro()->text(), caixaDepois);
        QCOMPARE(Coluna(j.banco, "TaxaJuro").toString(), taxaGravada);
        QCOMPARE(Coluna(j.banco, "Dias21").toString(), dia21 == "-" ? QString("30") : dia21);
        // An edited row goes from -1 to 0, an unedited one keeps -1. The window's flag and the
        // button's tooltip, checked next, must agree with it.
        QCOMPARE(Coluna(j.banco, "Atualizado").toInt(), alterado ? 0 : -1);
        QCOMPARE(j.janela->PrecosAtualizados, !alterado);
        QCOMPARE(j.menu().Acao("ID_Atualizar")->toolTip(),
                 alterado ? QString("Atualizar Preços") : QString("Preços Atualizados"));
    }

    // A refused rate: a message, the focus on the rate, the window open, nothing written.
    void taxaRecusada_data() {
        QTest::addColumn<QString>("taxa");
        QTest::addColumn<bool>("colada");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("-100") << "-100" << false << "A taxa de juro tem que ser maior que -100%.";
        QTest::newRow("-250,5") << "-250,5" << false << "A taxa de juro tem que ser maior que -100%.";
        QTest::newRow("seven characters pasted")
            << "1234567" << true << "A taxa de juro pode ter no máximo 6 caracteres.";
    }
    void taxaRecusada() {
        QFETCH(QString, taxa);
        QFETCH(bool, colada);
        QFETCH(QString, mensagem);
        JanelaProdutos j;
        j.janela->PrecosAtualizados = true;
        j.banco.executa("UPDATE FormaPagamento SET Atualizado = -1");
        FormPgto f(*j.janela);
        f.show();
        // A valid day is edited as well, so the checks below can show that a refused rate holds
        // back the whole row and not just the rate.
        Digita(f, 11, "10");
        f.TaxaDoJuro()->selectAll();
        if (colada)
            f.TaxaDoJuro()->insert(taxa);
        else
            QTest::keyClicks(f.TaxaDoJuro(), taxa);
        // The rate must reach the box unaltered, all seven pasted characters included. The refusal
        // that follows is then the save's own and not the box's filter.
        QCOMPARE(f.TaxaDoJuro()->text(), taxa);
        // The focus is parked on a day box, so finding it on the rate after the click proves that
        // the refusal moved it.
        f.Dias(12)->setFocus();
        f.BotaoPagto(0)->click();
        QCOMPARE(j.mensagens(), QStringList{mensagem});
        QCOMPARE(j.falsos.mensagens.ultima().titulo, QString("Taxa de Juro"));
        QVERIFY(f.isVisible());
        QCOMPARE(f.focusWidget(), f.TaxaDoJuro());
        QCOMPARE(f.TaxaDoJuro()->text(), taxa);
        QCOMPARE(Dias(f, 1).first(), QString("10"));
        QCOMPARE(Coluna(j.banco, "TaxaJuro").toString(), QString("4"));
        QCOMPARE(Coluna(j.banco, "Dias11").toString(), QString(""));
        QCOMPARE(Coluna(j.banco, "Atualizado").toInt(), -1);
        QVERIFY(j.janela->PrecosAtualizados);
    }

    // Another PC holding the database past the wait: "Erro em Rede", nothing written, the window
    // still open with the edits, the button as it was; a second Gravar once free goes through.
    void gravacaoFalhaMantemEdicoes() {
        JanelaProdutos j;
        j.janela->PrecosAtualizados = true;
        j.banco.executa("UPDATE FormaPagamento SET Atualizado = -1");
        FormPgto f(*j.janela);
        f.show();
        f.TaxaDoJuro()->selectAll();
        QTest::keyClicks(f.TaxaDoJuro(), "3");
        Digita(f, 22, "60");
        // Shortens the wait for a locked database, so the blocked save gives up quickly.
        j.banco.defineTempoEspera(50);
        auto outro = j.dados.abre();
        // In SQLite, BEGIN IMMEDIATE takes the write lock at once, without waiting for a first
        // write. Until the ROLLBACK below, the other connection keeps every write of this one out.
        outro->executa("BEGIN IMMEDIATE");
        f.BotaoPagto(0)->click();
        QCOMPARE(j.falsos.mensagens.mostradas.size(), 1);
        QVERIFY(j.mensagens().first().startsWith("Erro Número: 3260\r"));
        QCOMPARE(j.falsos.mensagens.ultima().titulo, QString("Erro em Rede"));
        QCOMPARE(j.falsos.mensagens.ultima().icone(), int(comum::vb::Information));
        QVERIFY(f.isVisible());
        QCOMPARE(f.TaxaDoJuro()->text(), QString("3"));
        QCOMPARE(Dias(f, 2), QStringList({"30", "60", "", ""}));
        QVERIFY(j.janela->PrecosAtualizados);
        outro->executa("ROLLBACK");
        QCOMPARE(Coluna(j.banco, "TaxaJuro").toString(), QString("4"));
        // Nothing is typed again before this click. The 3 and the 60 that get stored can come only
        // from the edits kept through the failure.
        f.BotaoPagto(0)->click();
        QVERIFY(!f.isVisible());
        QCOMPARE(Coluna(j.banco, "TaxaJuro").toString(), QString("3"));
        QCOMPARE(Coluna(j.banco, "Dias22").toString(), QString("60"));
        QCOMPARE(Coluna(j.banco, "Atualizado").toInt(), 0);
        QVERIFY(!j.janela->PrecosAtualizados);
    }

    // With archived months loaded nothing can be saved; Cancelar still closes.
    void arquivoMorto() {
        JanelaProdutos j;
        j.janela->MortosCarregados = true;
        FormPgto f(*j.janela);
        f.show();
        QVERIFY(!f.BotaoPagto(0)->isEnabled());
        QVERIFY(f.BotaoPagto(1)->isEnabled());
        Digita(f, 11, "20");
        // Calls the save directly, because a click on a disabled button does nothing. The save has
        // to refuse by itself and not depend on the button's state.
        QVERIFY(!f.Gravando());
        QCOMPARE(Coluna(j.banco, "Dias11").toString(), QString(""));
        f.BotaoPagto(1)->click();
        QVERIFY(!f.isVisible());
    }

    // A click plays 7; moving onto another button plays 6, the first move onto Gravar nothing.
    void sons() {
        JanelaProdutos j;
        FormPgto f(*j.janela);
        f.show();
        // Compares file names alone, since the folder of the sounds is of no interest here.
        const auto tocados = [&j] {
            QStringList nomes;
            for (const QString& s : j.falsos.sons.tocados)
                nomes << QFileInfo(s).fileName();
            return nomes;
        };
        const auto entra = [&f](int i) {
            QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
            QApplication::sendEvent(f.BotaoPagto(i), &e);
        };
        // Sounds played while the window opened are forgotten, so the counting starts with the
        // first move.
        j.falsos.sons.tocados.clear();
        entra(0);
        QCOMPARE(tocados(), QStringList());
        entra(2);
        // The second move onto the same button adds no sound. The three moves onto 2, 2 and 1
        // therefore give two sounds.
        entra(2);
        entra(1);
        QCOMPARE(tocados(), QStringList({"mousemov.wav", "mousemov.wav"}));
        f.BotaoPagto(2)->click();
        QVERIFY(f.isVisible());
        f.BotaoPagto(1)->click();
        // Skips the two move sounds already checked and leaves one click sound for each of the two
        // buttons pressed.
        QCOMPARE(tocados().mid(2), QStringList({"mousecli.wav", "mousecli.wav"}));
    }
};

// Creates a QApplication, which widgets need. The moc include after it is required because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TstFormPgto)
#include "tst_formpgto.moc"
