// The company data and currency dialogs: what "OK" stores (masks untouched or half filled, fields
// at full length, names past 18 characters), that only the dialog's own columns are written (a
// counter another PC advanced meanwhile survives, also between two processes), that a failed
// write keeps the dialog open with what was typed, and that the saves survive a crash.
#include "core/BancoDados.h"
#include "core/Empresa.h"
#include "core/Transacao.h"
#include "testing/DoisEscritores.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "testing/Queda.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoMascara.h"
#include "ui/DadosEmpresa.h"
#include "ui/Valores.h"
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace comum;
using namespace comum::teste;
using namespace produtos;

namespace {

// The column name goes into the statement as text, since SQL cannot bind an identifier, so pass
// literals only. There is no WHERE because the table is meant to hold a single row. toString turns
// NULL into an empty string, so this helper cannot tell the two apart.
QString Coluna(BancoDados& b, const QString& coluna) {
    // The column names come from the test's own list.
    return b.valor(QStringLiteral("SELECT %1 FROM DadosEmpresa").arg(coluna)).toString();
}

// Sends key events instead of setting the text, so masks and length limits act on each character
// as they would for a user. A line edit has its old text selected first, so the first key replaces
// it; on another kind of widget nothing is selected and the keys act on its current content.
void Digita(QWidget* campo, const QString& texto) {
    campo->setFocus();
    if (auto* l = qobject_cast<QLineEdit*>(campo)) l->selectAll();
    QTest::keyClicks(campo, texto);
}

// Another PC advancing a document counter: read and raised inside one transaction.
void AvancaPedido(BancoDados& b) {
    Transacao t(b);
    const QString atual = b.valor(QStringLiteral("SELECT UltimoPedido FROM DadosEmpresa")).toString();
    // mid(3) drops the three-letter prefix, and an empty counter converts to 0. So the first
    // advance gives 1, and "PAA0041" gives 42.
    const int n = atual.mid(3).toInt() + 1;
    // The 4 is a minimum width: 1 is written as "PAA0001", while 10000 would keep its five digits,
    // which mid(3) still reads whole.
    b.executa(QStringLiteral("UPDATE DadosEmpresa SET UltimoPedido = ?"),
              {QStringLiteral("PAA%1").arg(n, 4, 10, QLatin1Char('0'))});
    t.confirma();
}

} // namespace

// The dialogs get no database argument, so a slot that opens one calls usaNoPrograma before
// constructing it. The message fakes and the data folder are declared ahead of the dialog and so
// outlive it at the end of the slot. No state passes from one slot or data row to the next.
class TstEmpresa : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void okSemDigitarGuardaAsFormasVazias() {
        InstalaFalsos falsos;
        PastaDadosTeste dados;
        BancoDados& b = dados.usaNoPrograma();
        DadosEmpresa d(nullptr);
        d.show();
        // Read before the click, this shows that the form was filled from the stored row, so the
        // same name found after "OK" has made the round trip.
        QCOMPARE(d.Texto(0)->Texto(), QStringLiteral("Empresa Exemplo"));
        d.Comando(0)->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // An untouched mask is stored in its blank form, underscores and punctuation included, not
        // as an empty string.
        QCOMPARE(Coluna(b, "CEP"), QStringLiteral("__.___-___"));
        QCOMPARE(Coluna(b, "CGC"), QStringLiteral("__.___.___/____-__"));
        QCOMPARE(Coluna(b, "Telefone"), QStringLiteral("(0__) __ ____-____"));
        QCOMPARE(Coluna(b, "Fax"), QStringLiteral("(0__) __ ____-____"));
        QCOMPARE(Coluna(b, "Nome"), QStringLiteral("Empresa Exemplo"));
        QCOMPARE(Coluna(b, "Fantasia"), QStringLiteral("Exemplo"));
        // Asks the value itself for NULL, because Coluna would return an empty string both for
        // NULL and for stored empty text.
        QVERIFY(!b.valor("SELECT Estado FROM DadosEmpresa").isNull());
        QVERIFY(falsos.mensagens.mostradas.isEmpty());
    }

    void campoDigitado_data() {
        // campo is the object name that findChild looks up, and coluna is the table column the
        // same field is saved to. A new row must keep the two in step.
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("gravado");
        // One character past the limit of 60, so the last one must be dropped.
        const QString x61 = QString(61, QLatin1Char('x'));
        QTest::newRow("razão social cortada em 60") << "Texto0" << x61 << "Nome" << x61.left(60);
        QTest::newRow("depto. financeiro com 42")
            << "Texto10" << QString(43, 'f') << "DeptoFinanceiro" << QString(42, 'f');
        // Typed digits skip the mask's punctuation: 1234 shows as "12.34_-___", and the column
        // gets that text with its gaps, not the bare digits.
        QTest::newRow("CEP pela metade, como mostrado") << "Cep"
                                                        << "1234"
                                                        << "CEP"
                                                        << "12.34_-___";
        QTest::newRow("CNPJ completo") << "TextoM0"
                                       << "12345678000190"
                                       << "CGC"
                                       << "12.345.678/0001-90";
        // The zero after the parenthesis belongs to the mask, so the typed 14 fills the two places
        // behind it and gives "(014)".
        QTest::newRow("telefone com DDD só") << "TextoM2"
                                             << "14"
                                             << "Telefone"
                                             << "(014) __ ____-____";
        QTest::newRow("inscrição estadual sem máscara, até 20")
            << "TextoM1" << QString(25, '7') << "IE" << QString(20, '7');
        // The apostrophe would end a string literal if the text were pasted into the SQL, so this
        // row also shows that the value reaches the table unchanged.
        QTest::newRow("acentos e apóstrofo") << "Texto2"
                                             << "Rua D'Ávila, 10"
                                             << "Endereco"
                                             << "Rua D'Ávila, 10";
    }
    void campoDigitado() {
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        QFETCH(QString, coluna);
        QFETCH(QString, gravado);
        InstalaFalsos falsos;
        PastaDadosTeste dados;
        BancoDados& b = dados.usaNoPrograma();
        DadosEmpresa d(nullptr);
        d.show();
        // Focus and key events depend on a window that is really on screen, so the typing waits
        // for it.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        auto* w = d.findChild<QWidget*>(campo);
        // A misspelt object name in the data table stops here instead of dereferencing a null
        // pointer below.
        QVERIFY(w);
        auto* caixa = qobject_cast<CaixaEntrada*>(w);
        // A CaixaEntrada takes its keys through its inner editor; other fields receive them
        // directly.
        Digita(caixa ? caixa->editor() : w, digitado);
        d.Comando(0)->click();
        QCOMPARE(Coluna(b, coluna), gravado);
    }

    // Enter moves on as Tab does, through the fields in column order; from the last field it
    // reaches "OK" without saving.
    void enterPercorreOsCampos_data() {
        QTest::addColumn<bool>("moeda");
        QTest::addColumn<QStringList>("ordem");
        // The list holds the starting field and ends with the "OK" button, so its 17 names stand
        // for 16 presses of Enter. A field added to the dialog must be inserted at its place in
        // the focus order.
        QTest::newRow("dados da empresa")
            << false << QStringList{"Texto0", "Texto1",  "Texto2",  "Texto3",  "Cep",     "Texto4",
                                    "Texto5", "TextoM0", "TextoM1", "TextoM2", "TextoM3", "Texto6",
                                    "Texto7", "Texto8",  "Texto9",  "Texto10", "Comando0"};
        QTest::newRow("dados da moeda") << true << QStringList{"Moeda0", "Moeda1", "Moeda2", "Moeda3", "Comando0"};
    }
    void enterPercorreOsCampos() {
        QFETCH(bool, moeda);
        QFETCH(QStringList, ordem);
        InstalaFalsos falsos;
        PastaDadosTeste dados;
        BancoDados& b = dados.usaNoPrograma();
        // Both branches are cast to QDialog because the conditional operator needs one common
        // type. The unique_ptr then deletes the dialog, which has no parent to do so.
        std::unique_ptr<QDialog> d(moeda ? static_cast<QDialog*>(new Valores(nullptr))
                                         : static_cast<QDialog*>(new DadosEmpresa(nullptr)));
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        d->findChild<QWidget*>(ordem.first())->setFocus();
        // Climbs from the focused widget to the nearest one with an object name. It stops at the
        // dialog and returns an empty string, which matches no expected name and so fails the
        // comparison.
        const auto dono = [&d] {
            // The named control that holds the focus (a list box focuses its inner editor).
            for (QWidget* w = QApplication::focusWidget(); w && w != d.get(); w = w->parentWidget())
                if (!w->objectName().isEmpty()) return w->objectName();
            return QString();
        };
        QStringList percorridos{dono()};
        for (int i = 1; i < ordem.size(); ++i) {
            // The key goes to whatever holds the focus now, not to the field the list expects, so
            // one wrong step shows up in the names that follow.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            percorridos << dono();
        }
        QCOMPARE(percorridos, ordem);
        QVERIFY(d->isVisible());
        // An "OK" would have closed the dialog and, for the company data, replaced the empty CEP
        // with the blank mask. For the currency, a save without edits would store the same "Real",
        // so there the visible dialog is the telling check.
        QCOMPARE(Coluna(b, moeda ? "MoedaSingular" : "CEP"), moeda ? QStringLiteral("Real") : QString());
    }

    void estadoSoDaLista() {
        InstalaFalsos falsos;
        PastaDadosTeste dados;
        dados.usaNoPrograma();
        DadosEmpresa d(nullptr);
        CaixaEntrada* estado = d.Texto(5);
        QCOMPARE(estado->Quantidade(), 27);
        QStringList itens;
        // Item counts from 1, so the loop runs from 1 through 27 inclusive.
        for (int i = 1; i <= 27; ++i)
            itens << estado->Item(i);
        QStringList ordenados = itens;
        ordenados.sort();
        QCOMPARE(itens, ordenados);
        QCOMPARE(itens.first(), QStringLiteral("AC"));
        QCOMPARE(itens.last(), QStringLiteral("TO"));
        QVERIFY(itens.contains("DF"));
        QVERIFY(!estado->PermiteDigitar());
    }

    // The counters and the currency names another PC changed after the dialog opened survive.
    void soAsSuasColunas() {
        InstalaFalsos falsos;
        PastaDadosTeste dados;
        BancoDados& b = dados.usaNoPrograma();
        // The dialog must be built before the other connection writes. It then holds the old row,
        // and a save that wrote every column back would undo the changes made below.
        DadosEmpresa d(nullptr);
        d.show();
        auto outro = dados.abre();
        AvancaPedido(*outro);
        outro->executa("UPDATE DadosEmpresa SET MoedaSingular = 'Dólar', SaldoCaixa = 12.5, Morto = -1");
        d.Texto(0)->DefineTexto(QStringLiteral("Pré-Moldados Lins Ltda"));
        d.Comando(0)->click();
        QCOMPARE(Coluna(b, "Nome"), QStringLiteral("Pré-Moldados Lins Ltda"));
        // The counter was empty and was advanced once, so "PAA0001" shows that the save neither
        // cleared nor repeated it.
        QCOMPARE(Coluna(b, "UltimoPedido"), QStringLiteral("PAA0001"));
        QCOMPARE(Coluna(b, "MoedaSingular"), QStringLiteral("Dólar"));
        QCOMPARE(b.valor("SELECT SaldoCaixa FROM DadosEmpresa").toDouble(), 12.5);
        QCOMPARE(b.valor("SELECT Morto FROM DadosEmpresa").toInt(), -1);

        // The same check the other way round: the currency dialog is open while the company name
        // and the quote counter change under it.
        Valores v(nullptr);
        v.show();
        outro->executa("UPDATE DadosEmpresa SET Nome = 'Outro PC', UltimoOrcamento = 'OAA0009'");
        v.Moeda(0)->DefineTexto(QStringLiteral("Euro"));
        v.Comando(0)->click();
        QCOMPARE(Coluna(b, "MoedaSingular"), QStringLiteral("Euro"));
        QCOMPARE(Coluna(b, "Nome"), QStringLiteral("Outro PC"));
        QCOMPARE(Coluna(b, "UltimoOrcamento"), QStringLiteral("OAA0009"));
        QCOMPARE(Coluna(b, "MoedaPlural"), QStringLiteral("Reais"));
    }

    void cancelarNaoGrava() {
        InstalaFalsos falsos;
        PastaDadosTeste dados;
        BancoDados& b = dados.usaNoPrograma();
        DadosEmpresa d(nullptr);
        d.show();
        d.Texto(0)->DefineTexto(QStringLiteral("Não gravar"));
        d.Comando(1)->click();
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(Coluna(b, "Nome"), QStringLiteral("Empresa Exemplo"));
        // Still empty rather than "__.___-___", so cancelling did not write the blank masks
        // either.
        QCOMPARE(Coluna(b, "CEP"), QString());
    }

    // Another PC holds the write lock past the busy timeout: the network message, the dialog stays
    // with what was typed, and a second "OK" once the lock is gone saves it.
    void falhaMantemODialogo_data() {
        QTest::addColumn<bool>("moeda");
        QTest::newRow("dados da empresa") << false;
        QTest::newRow("dados da moeda") << true;
    }
    void falhaMantemODialogo() {
        QFETCH(bool, moeda);
        InstalaFalsos falsos;
        PastaDadosTeste dados;
        BancoDados& b = dados.usaNoPrograma();
        // Shortens the wait for a lock, so that the refused save fails quickly.
        b.defineTempoEspera(100);
        std::unique_ptr<QDialog> d;
        QPushButton* ok = nullptr;
        if (moeda) {
            auto* v = new Valores(nullptr);
            d.reset(v);
            // The text is set before the lock is taken, and is compared again both after the
            // failure and after the successful save.
            v->Moeda(3)->DefineTexto(QStringLiteral("Cêntimos"));
            ok = v->Comando(0);
        } else {
            auto* e = new DadosEmpresa(nullptr);
            d.reset(e);
            e->Texto(6)->DefineTexto(QStringLiteral("vendas@lins.com.br"));
            ok = e->Comando(0);
        }
        d->show();
        auto outro = dados.abre();
        // In SQLite this takes the write lock at once, without changing a row, so the save from
        // the dialog is the one that has to wait and fail.
        outro->executa("BEGIN IMMEDIATE");
        ok->click();
        QVERIFY(d->isVisible());
        QCOMPARE(falsos.mensagens.mostradas.size(), 1);
        QCOMPARE(falsos.mensagens.ultima().titulo, QStringLiteral("Erro em Rede"));
        QCOMPARE(falsos.mensagens.ultima().icone(), int(vb::Information));
        // The "\r" after the number pins the whole of it: a longer number starting with 3260 would
        // not match.
        QVERIFY(falsos.mensagens.ultima().texto.startsWith(QStringLiteral("Erro Número: 3260\r")));
        QCOMPARE(moeda ? qobject_cast<Valores*>(d.get())->Moeda(3)->Texto()
                       : qobject_cast<DadosEmpresa*>(d.get())->Texto(6)->Texto(),
                 moeda ? QStringLiteral("Cêntimos") : QStringLiteral("vendas@lins.com.br"));
        outro->executa("ROLLBACK");
        // The same dialog is used again without retyping, so this passes only if the failure left
        // the button working and the text in place.
        ok->click();
        QVERIFY(!d->isVisible());
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QCOMPARE(Coluna(b, moeda ? "DecimalPlural" : "Email"),
                 moeda ? QStringLiteral("Cêntimos") : QStringLiteral("vendas@lins.com.br"));
    }

    void nomesDaMoeda_data() {
        QTest::addColumn<int>("caixa");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("gravado");
        // The limit counts blanks: "Real " is 5 characters, "Brasileiro " brings it to 16, and
        // "Fo" makes 18.
        QTest::newRow("além de 18 fica em 18") << 0 << "Real Brasileiro Forte"
                                               << "Real Brasileiro Fo";
        QTest::newRow("vazio grava vazio") << 1 << ""
                                           << "";
        QTest::newRow("como digitado, com brancos") << 2 << " centavo "
                                                    << " centavo ";
    }
    void nomesDaMoeda() {
        QFETCH(int, caixa);
        QFETCH(QString, digitado);
        QFETCH(QString, gravado);
        InstalaFalsos falsos;
        PastaDadosTeste dados;
        BancoDados& b = dados.usaNoPrograma();
        Valores v(nullptr);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        QCOMPARE(v.Moeda(0)->Texto(), QStringLiteral("Real"));
        QLineEdit* editor = v.Moeda(caixa)->editor();
        editor->setFocus();
        editor->selectAll();
        // keyClicks with an empty string sends no key and would leave the selected name in place,
        // so the empty case presses Delete to clear it.
        if (digitado.isEmpty())
            QTest::keyClick(editor, Qt::Key_Delete);
        else
            QTest::keyClicks(editor, digitado);
        v.Comando(0)->click();
        // caixa indexes both the dialog's boxes and the list LeMoeda returns, so this also checks
        // that the two share one order.
        QCOMPARE(LeMoeda(b)[caixa], gravado);
        QCOMPARE(b.valor("SELECT COUNT(*) FROM DadosEmpresa").toInt(), 1);
    }

    void gravacoesSobQueda_data() {
        QTest::addColumn<bool>("moeda");
        QTest::newRow("identidade") << false;
        QTest::newRow("moeda") << true;
    }
    void gravacoesSobQueda() {
        QFETCH(bool, moeda);
        // The first function prepares the row with a counter value, and the second does the write
        // under test. The table named last is the one that both kinds of write change.
        const auto r =
            VerificaQueda([](BancoDados& b) { b.executa("UPDATE DadosEmpresa SET UltimoPedido = 'PAA0042'"); },
                          [moeda](BancoDados& b) {
                              if (moeda) {
                                  GravaMoeda(b, {"Peso", "Pesos", "Centavo", "Centavos"});
                              } else {
                                  IdentidadeEmpresa v;
                                  // Each field is filled to exactly its length in TamanhosEmpresa,
                                  // so the write carries the longest row the form allows.
                                  for (std::size_t i = 0; i < v.size(); ++i)
                                      v[i] = QString(TamanhosEmpresa[i], QLatin1Char('z'));
                                  GravaIdentidade(b, v);
                              }
                          },
                          {"DadosEmpresa"});
        QVERIFY2(r.ok, qPrintable(r.texto));
    }

    // One PC saves the company data over and over while another advances the order counter: every
    // number the second PC took is still counted, and the identity is one whole save.
    void contadorDeOutroPcSobrevive() {
        DoisEscritores escritores([](BancoDados& b, const Execucao& e) {
            if (e.escritor == 1) return AvancaPedido(b);
            // The whole identity is read and written back with two entries changed. The counter is
            // not part of it, which is why writer 1 can advance it between the read and the save.
            IdentidadeEmpresa v = LeIdentidade(b);
            // The same tag goes into the name and the e-mail, so a row put together from two saves
            // can be recognised by a name that does not match its e-mail.
            v[0] = QStringLiteral("Empresa ") + e.etiqueta;
            v[11] = e.etiqueta;
            GravaIdentidade(b, v);
        });
        PastaDadosTeste dados;
        const QString falha =
            escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<Execucao>& execucoes) {
                int avancos = 0;
                QList<Execucao> gravacoes;
                for (const Execucao& e : execucoes) {
                    // Only advances that succeeded are counted. Saves are collected whether or not
                    // they succeeded, and PodeSerAUltima gets the full list.
                    if (e.escritor == 1 && e.ok) ++avancos;
                    if (e.escritor == 0) gravacoes << e;
                }
                const QString pedido = b.valor("SELECT UltimoPedido FROM DadosEmpresa").toString();
                // With seven successful advances the counter must read "PAA0007". A lower number
                // would mean that an advance was overwritten.
                if (pedido.mid(3).toInt() != avancos)
                    return QStringLiteral("o contador está em %1 depois de %2 avanços").arg(pedido).arg(avancos);
                const QString email = b.valor("SELECT Email FROM DadosEmpresa").toString();
                if (b.valor("SELECT Nome FROM DadosEmpresa").toString() != QStringLiteral("Empresa ") + email)
                    return QStringLiteral("a linha mistura gravações");
                if (!email.isEmpty() && !PodeSerAUltima(gravacoes, email))
                    return QStringLiteral("a empresa guarda %1, que não foi a última gravação").arg(email);
                if (b.valor("SELECT COUNT(*) FROM DadosEmpresa").toInt() != 1)
                    return QStringLiteral("outra linha criada");
                return QString();
            });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    // A company record that cannot be read leaves only "Cancelar": an "OK" would wipe it.
    void leituraFalhaNaoDeixaGravar() {
        InstalaFalsos falsos;
        PastaDadosTeste dados;
        BancoDados& b = dados.usaNoPrograma();
        b.defineTempoEspera(100);
        auto outro = dados.abre();
        outro->executa("BEGIN EXCLUSIVE");
        // Sets the name to itself, so the transaction makes a write while leaving the data as it
        // was.
        outro->executa("UPDATE DadosEmpresa SET Nome = Nome");
        // The record is read in the constructor: the lock is released on the next line, and the
        // dialog is never shown.
        DadosEmpresa d(nullptr);
        outro->executa("ROLLBACK");
        QCOMPARE(falsos.mensagens.mostradas.size(), 1);
        QCOMPARE(falsos.mensagens.ultima().titulo, QStringLiteral("Erro em Rede"));
        // Checked after the lock is gone, so the button has to stay disabled because of the failed
        // read, not because of a lock still held.
        QVERIFY(!d.Comando(0)->isEnabled());
        QVERIFY(d.Comando(1)->isEnabled());
    }
};

// The dialogs are widgets and need the QApplication that this macro creates when the test is built
// with Qt Widgets.
QTEST_MAIN(TstEmpresa)
#include "tst_empresa.moc"
