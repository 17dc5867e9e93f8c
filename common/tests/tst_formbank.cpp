// The new bank account dialog as the user meets it: the preparation for the typed account, the
// look-ups between bank number and name, the agency and account fields that follow the check box,
// the refusals that keep the dialog open and write nothing, the account registered and handed back,
// and Cancelar.
#include "core/BancoDados.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "ui/CaixaEntrada.h"
#include "ui/FormBank.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace comum;
using comum::teste::InstalaFalsos;
using comum::teste::PastaDadosTeste;

namespace {

// Seeds the baseline the tests count against: three banks and one account. The account's agency,
// number and description matter too, because two rows of recusando_data repeat them to provoke a
// duplicate.
void Bancos(BancoDados& b) {
    b.executa("INSERT INTO BancosExistentes (NumeroBanco, NomeBanco) VALUES (1, 'Banco do Brasil'), (341, 'Itaú'), "
              "(237, 'Bradesco')");
    b.executa("INSERT INTO BancosContas (NomeBanco, NumeroBanco, Descricao, Agencia, Conta, Aberta) "
              "VALUES ('Banco do Brasil', 1, 'BB Movimento', '0123-4', '5678-9', -1)");
}

// Still 1 after a refusal or a cancel, 2 after a registration.
int Contas(BancoDados& b) {
    return b.valor("SELECT count(*) FROM BancosContas").toInt();
}

// The dialog over a fixture with three known banks and one account.
struct Cena {
    // Members are destroyed in reverse order, so the dialog goes before the database it was built
    // over, and the fakes go last. Keep dialogo below banco.
    InstalaFalsos falsos;
    PastaDadosTeste dados;
    std::unique_ptr<BancoDados> banco;
    std::unique_ptr<FormBank> dialogo;
    Cena() {
        banco = dados.abre();
        // The rows go in before the dialog is built, so they are there whether it reads them on
        // construction or later in Prepara.
        Bancos(*banco);
        dialogo = std::make_unique<FormBank>(*banco);
    }
    // Prepared for the text and shown, as Pergunta does before its modal loop.
    void abre(const QString& texto) {
        dialogo->Prepara(texto);
        dialogo->show();
        // A failing QVERIFY returns from abre only: the test is marked as failed, but its body
        // carries on after the call.
        QVERIFY(QTest::qWaitForWindowExposed(dialogo.get()));
    }
    // Types as a user would: selecting everything first makes the new text replace the old one.
    // Keys arrive one by one, so a number such as 237 passes through 2 and 23 on its way. An empty
    // text would send no key at all, hence the Delete.
    void digita(int campo, const QString& texto) {
        QLineEdit* e = dialogo->TextoL(campo)->editor();
        e->setFocus();
        e->selectAll();
        if (texto.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete);
        else
            QTest::keyClicks(e, texto);
    }
    QString texto(int campo) const { return dialogo->TextoL(campo)->Texto(); }
};

} // namespace

// Each test builds its own Cena, so no test sees rows or dialog state left by another. The slots
// ending in _data supply the rows that the slot of the same name fetches.
class TstFormBank : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void preparando() {
        Cena c;
        c.abre("Itaú");
        QCOMPARE(c.texto(1), QString("Itaú"));
        QCOMPARE(c.texto(2), QString("Itaú"));
        QCOMPARE(c.texto(0), QString("341"));
        // The bank must be the selected entry of the list, not merely text standing in the field.
        QCOMPARE(c.dialogo->TextoL(1)->Procura("Itaú"), c.dialogo->TextoL(1)->Selecionado());
        QVERIFY(!c.dialogo->ContaAberta()->isChecked());
        QVERIFY(!c.dialogo->TextoL(3)->isEnabled());
        QVERIFY(!c.dialogo->TextoL(4)->isEnabled());
        QCOMPARE(QApplication::focusWidget(), c.dialogo->ContaAberta());

        // The next showing starts over: a text no bank has stands in name and description only.
        c.digita(3, "x");
        // The same dialog object is shown again, so Prepara has to clear the 341 left by the first
        // showing; "Caixa Obra" matches no bank and cannot replace it.
        c.dialogo->Cancela();
        c.abre("Caixa Obra");
        QCOMPARE(c.texto(0), QString());
        QCOMPARE(c.texto(1), QString("Caixa Obra"));
        QCOMPARE(c.texto(2), QString("Caixa Obra"));
    }

    void procurando() {
        Cena c;
        c.abre("");
        c.digita(2, "Minha descricao");
        c.digita(0, "237");
        QCOMPARE(c.texto(1), QString("Bradesco"));
        // Typing the number does not touch the description.
        QCOMPARE(c.texto(2), QString("Minha descricao"));
        // No bank has 999, so the name found for 237 is cleared. The look-up from name to number
        // behaves differently: an unknown name keeps the number.
        c.digita(0, "999");
        QCOMPARE(c.texto(1), QString());
        // Letters never enter the number field.
        c.digita(0, "3a4b1");
        QCOMPARE(c.texto(0), QString("341"));
        QCOMPARE(c.texto(1), QString("Itaú"));

        // Picking a name fills its number and overwrites the description.
        c.digita(2, "Outra");
        QCOMPARE(c.texto(2), QString("Outra"));
        CaixaEntrada* nome = c.dialogo->TextoL(1);
        nome->editor()->setFocus();
        nome->AbreLista();
        nome->DefineSelecionado(0);
        c.digita(1, "Banco do Brasil");
        QCOMPARE(c.texto(0), QString("1"));
        QCOMPARE(c.texto(2), QString("Banco do Brasil"));
        // An unknown name leaves the number and still copies into the description.
        c.digita(1, "Banco Novo");
        QCOMPARE(c.texto(0), QString("1"));
        QCOMPARE(c.texto(2), QString("Banco Novo"));
    }

    void contaAberta() {
        Cena c;
        c.abre("Itaú");
        QCheckBox* caixa = c.dialogo->ContaAberta();
        // Enter moves on to the bank number without ticking the box.
        QTest::keyClick(caixa, Qt::Key_Return);
        // Lets the event loop run for a while, so a tick that came late, through a timer, would
        // still be caught by the next check.
        QTest::qWait(200);
        QVERIFY(!caixa->isChecked());
        QCOMPARE(QApplication::focusWidget(), c.dialogo->TextoL(0)->editor());
        caixa->setChecked(true);
        QVERIFY(c.dialogo->TextoL(3)->isEnabled());
        c.digita(3, "0001");
        c.digita(4, "123-4");
        // Unchecking empties and disables both fields, yet the dialog must keep the two texts
        // aside, since checking the box again has to restore them.
        caixa->setChecked(false);
        QCOMPARE(c.texto(3), QString());
        QCOMPARE(c.texto(4), QString());
        QVERIFY(!c.dialogo->TextoL(4)->isEnabled());
        // Checked again: the texts come back.
        caixa->setChecked(true);
        QCOMPARE(c.texto(3), QString("0001"));
        QCOMPARE(c.texto(4), QString("123-4"));
    }

    // Each row breaks one rule and fills the rest acceptably, so the message can only come from
    // that rule. Number 555 belongs to no seeded bank. The foco column is the index of the field
    // that must receive the focus; -1 skips that check.
    void recusando_data() {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<bool>("aberta");
        QTest::addColumn<QString>("agencia");
        QTest::addColumn<QString>("conta");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<int>("foco");
        const QString preencher = QStringLiteral("Preencher campo");
        QTest::newRow("sem número") << ""
                                    << "Banco Novo"
                                    << "Conta" << false << ""
                                    << ""
                                    << "Preencher o número do banco" << preencher << 0;
        // All digits, so the field takes it, but it exceeds 2147483647, the largest 32-bit signed
        // integer, and is refused on confirming.
        QTest::newRow("número que não cabe") << "99999999999"
                                             << "Banco Novo"
                                             << "Conta" << false << ""
                                             << ""
                                             << "O número do banco deve ser um número inteiro de 0 a 2147483647."
                                             << "Número do banco" << 0;
        // A name made of spaces counts as empty; the description row below does the same with a
        // single space.
        QTest::newRow("sem nome") << "555"
                                  << "  "
                                  << "Conta" << false << ""
                                  << ""
                                  << "Preencher o nome do banco" << preencher << 1;
        QTest::newRow("sem descrição") << "555"
                                       << "Banco Novo"
                                       << " " << false << ""
                                       << ""
                                       << "Preencher a descrição da conta" << preencher << 2;
        // Agency and account are demanded only while the box is checked. The rows with false leave
        // both empty and are refused for another reason.
        QTest::newRow("sem agência") << "555"
                                     << "Banco Novo"
                                     << "Conta" << true << ""
                                     << "1"
                                     << "Preencher o número da agência" << preencher << 3;
        QTest::newRow("sem conta") << "555"
                                   << "Banco Novo"
                                   << "Conta" << true << "1"
                                   << ""
                                   << "Preencher o número da conta" << preencher << 4;
        // Bank, agency and account repeat the seeded account while the description is new, so the
        // refusal cannot come from the description. The name differs from the stored one in case
        // only and still counts as the same bank.
        QTest::newRow("conta já cadastrada") << "1"
                                             << "banco do brasil"
                                             << "BB 2" << true << "0123-4"
                                             << "5678-9"
                                             << "Banco, Agência e Conta já cadastrado"
                                             << "Banco e conta já cadastrado" << -1;
        // Matches the seeded "BB Movimento" once outer spaces and case are ignored. The bank is
        // another one, so a description must be unique across banks, not just within one.
        QTest::newRow("descrição já usada") << "341"
                                            << "Itaú"
                                            << " bb movimento " << false << ""
                                            << ""
                                            << "Já existe uma conta com esta descrição."
                                            << "Conta já cadastrada" << 2;
    }
    void recusando() {
        QFETCH(QString, numero);
        QFETCH(QString, nome);
        QFETCH(QString, descricao);
        QFETCH(bool, aberta);
        QFETCH(QString, agencia);
        QFETCH(QString, conta);
        QFETCH(QString, mensagem);
        QFETCH(QString, titulo);
        QFETCH(int, foco);
        Cena c;
        c.abre("");
        // Comes before the texts because the box governs fields 3 and 4: unchecking it empties
        // them.
        c.dialogo->ContaAberta()->setChecked(aberta);
        // In the order a user fills them: the number's look-up rewrites the name, the name the description.
        c.dialogo->TextoL(0)->DefineTexto(numero);
        c.dialogo->TextoL(1)->DefineTexto(nome);
        c.dialogo->TextoL(2)->DefineTexto(descricao);
        c.dialogo->TextoL(3)->DefineTexto(agencia);
        c.dialogo->TextoL(4)->DefineTexto(conta);
        QTest::mouseClick(c.dialogo->BotaoLinha(0), Qt::LeftButton);
        // Exactly one message: the first rule broken ends the confirmation.
        QCOMPARE(c.falsos.mensagens.mostradas.size(), 1);
        QCOMPARE(c.falsos.mensagens.ultima().texto, mensagem);
        QCOMPARE(c.falsos.mensagens.ultima().titulo, titulo);
        QCOMPARE(c.falsos.mensagens.ultima().icone(), int(vb::Information));
        QVERIFY(c.dialogo->isVisible());
        if (foco >= 0) QCOMPARE(QApplication::focusWidget(), c.dialogo->TextoL(foco)->editor());
        // Everything stays as typed and nothing is written.
        QCOMPARE(c.texto(2), descricao);
        QCOMPARE(Contas(*c.banco), 1);
        QCOMPARE(c.banco->valor("SELECT count(*) FROM BancosExistentes").toInt(), 3);
    }

    void gravando_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<bool>("bancoNovo");
        QTest::newRow("banco conhecido") << "Bradesco"
                                         << "237" << false;
        // The double quote and the apostrophe would break a statement that pasted the name into
        // its SQL text.
        QTest::newRow("banco novo") << "Banco \"5\" D'Oeste"
                                    << "777" << true;
    }
    void gravando() {
        QFETCH(QString, nome);
        QFETCH(QString, numero);
        QFETCH(bool, bancoNovo);
        Cena c;
        // The order of entry matters. With the new bank, typing 777 finds nothing and clears the
        // prepared name, so the name is typed again; that copies it into the description, which
        // therefore has to be typed last.
        c.abre(nome);
        c.digita(0, numero);
        QCOMPARE(c.texto(1), bancoNovo ? QString() : nome);
        c.digita(1, nome);
        c.digita(2, "  " + nome + " Obra  ");
        c.dialogo->ContaAberta()->setChecked(true);
        c.digita(3, "0001");
        c.digita(4, "77-1");
        // Taken before confirming, because registering a new bank must add one entry to the list
        // of names and a known bank none.
        const int nomes = c.dialogo->TextoL(1)->Quantidade();
        QTest::mouseClick(c.dialogo->BotaoLinha(0), Qt::LeftButton);
        QVERIFY(c.falsos.mensagens.mostradas.isEmpty());
        QVERIFY(!c.dialogo->isVisible());
        QCOMPARE(c.dialogo->result(), int(QDialog::Accepted));
        // The outer spaces typed above are gone both from the text handed back and from the stored
        // description, which the next query looks up by its exact trimmed value.
        QCOMPARE(c.dialogo->DescricaoBanco(), nome + " Obra");
        QCOMPARE(Contas(*c.banco), 2);
        QCOMPARE(c.banco->valor("SELECT Conta FROM BancosContas WHERE Descricao = ?", {nome + " Obra"}).toString(),
                 QString("77-1"));
        QCOMPARE(c.banco->valor("SELECT count(*) FROM BancosExistentes").toInt(), bancoNovo ? 4 : 3);
        QCOMPARE(c.dialogo->TextoL(1)->Quantidade(), bancoNovo ? nomes + 1 : nomes);
        if (bancoNovo) {
            // The new bank must be usable without rebuilding the dialog: its name entry carries
            // the number as data, and the number is in the other list as well.
            const int i = c.dialogo->TextoL(1)->Procura(nome);
            QVERIFY(i > 0);
            QCOMPARE(c.dialogo->TextoL(1)->Dado(i), numero.toLongLong());
            QVERIFY(c.dialogo->TextoL(0)->Procura(numero) > 0);
        }
    }

    void cancelando() {
        Cena c;
        c.abre("Itaú");
        // Changes something first, so that cancelling has an entry to discard.
        c.digita(2, "Itau Obra");
        QTest::mouseClick(c.dialogo->BotaoLinha(1), Qt::LeftButton);
        QVERIFY(!c.dialogo->isVisible());
        QCOMPARE(c.dialogo->DescricaoBanco(), QString());
        QCOMPARE(Contas(*c.banco), 1);
        // Esc leaves the same way.
        c.abre("Itaú");
        QTest::keyClick(c.dialogo.get(), Qt::Key_Escape);
        QVERIFY(!c.dialogo->isVisible());
        QCOMPARE(c.dialogo->DescricaoBanco(), QString());
    }

    // A text the database refuses (longer than its column) is reported; the dialog stays open.
    void recusadoPeloBanco() {
        Cena c;
        c.dados.usaNoPrograma();
        c.abre("");
        c.dialogo->TextoL(0)->DefineTexto("555");
        // Eighty letters pass the dialog's own checks, so the refusal comes only when the row is
        // written. The description is set after the name, which would otherwise overwrite it.
        c.dialogo->TextoL(1)->DefineTexto(QString(80, 'B'));
        c.dialogo->TextoL(2)->DefineTexto("Conta longa");
        QTest::mouseClick(c.dialogo->BotaoLinha(0), Qt::LeftButton);
        QCOMPARE(c.falsos.mensagens.mostradas.size(), 1);
        QVERIFY(c.dialogo->isVisible());
        QCOMPARE(Contas(*c.banco), 1);
        QCOMPARE(c.texto(2), QString("Conta longa"));
    }

    // Pergunta waits in its modal loop and hands the registered description back.
    void perguntando() {
        Cena c;
        // Queued before the call because Pergunta blocks: the timer fires once its modal loop
        // runs. The lambda must close the dialog, or the test would wait there forever.
        QTimer::singleShot(0, c.dialogo.get(), [&c] {
            c.dialogo->TextoL(0)->DefineTexto("341");
            c.dialogo->TextoL(2)->DefineTexto("Itaú Cobrança ");
            c.dialogo->Confirma();
        });
        QCOMPARE(c.dialogo->Pergunta("Itaú"), QString("Itaú Cobrança"));
        QTimer::singleShot(0, c.dialogo.get(), [&c] { c.dialogo->Cancela(); });
        // Empty even though the first call registered an account: an earlier result must not leak
        // into a cancelled one.
        QCOMPARE(c.dialogo->Pergunta("Outro"), QString());
    }

    // Every caption and field fits the dialog's fixed size.
    void nadaCortado() {
        Cena c;
        c.abre("Banco do Brasil");
        // The constants hold fifteen units per pixel, hence the division.
        QCOMPARE(c.dialogo->size(), QSize(FormBank::Largura / 15, FormBank::Altura / 15));
        const QRect dentro = c.dialogo->rect();
        for (QWidget* w : c.dialogo->findChildren<QWidget*>()) {
            if (!w->isVisible() || w->parentWidget() == nullptr) continue;
            // Fields may be nested inside other widgets, so each position is mapped to the
            // dialog's coordinates before comparing.
            const QRect r(w->mapTo(c.dialogo.get(), QPoint(0, 0)), w->size());
            QVERIFY2(dentro.contains(r), qPrintable(w->metaObject()->className()));
            if (auto* l = qobject_cast<QLabel*>(w))
                QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(l->text()));
            // Buttons without text have no caption to cut and are skipped.
            if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty())
                QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->text()));
        }
        // Set FORMBANK_PNG to a file path to save a picture of the dialog for viewing; unset,
        // nothing is written.
        const QString png = qEnvironmentVariable("FORMBANK_PNG");
        if (!png.isEmpty()) c.dialogo->grab().save(png);
    }
};

// Supplies main with the QApplication that widgets need. The moc include below is required because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TstFormBank)
#include "tst_formbank.moc"
