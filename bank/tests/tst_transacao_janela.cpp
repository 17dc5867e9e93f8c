// The bank register window: caption and archive marker, the list's rows and pictures, the views
// with their captions, the nine sorts, reconciliation mode (selection rule, counts, projection, the
// date dialog, stored SaldoBanco, a movement gone meanwhile), activation during an edit, the close
// question, Enter and double click, and every command ID driven once.
#include "bank/core/CategoriasBanco.h"
#include "bank/core/EmpresaBanco.h"
#include "bank/core/ListasBanco.h"
#include "bank/ui/Conciliacao.h"
#include "bank/ui/Transacao.h"
#include "core/BancoDados.h"
#include "core/Programa.h"
#include "testing/JanelaTeste.h"
#include "testing/Modais.h"
#include "testing/Queda.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoNumero.h"
#include "ui/ListaLinhas.h"
#include "ui/Visualiza.h"
#include "ui/VisualizaVisor.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QToolBar>
#include <QWhatsThis>
#include <QtTest>

using namespace banco;
using comum::teste::QuandoModal;

namespace {

// Account 1 "Movimento" (SaldoAtual 500, SaldoBanco 1.000), account 2 another, account 3 empty:
//  1 cheque "10"  05-03 Ana       open            100,00
//  2 cheque "9"   05-03 bruno     post-dated 10-04 250,00
//  3 cheque "011" 01-03 Carlos    reconciled 20-03 1.000,00
//  4 debit  "5"   02-03 Banco     reconciled        30,50
//  5 deposit ""   03-03 (none)    reconciled     1.234,56
//  6 credit cancelled (never listed)
//  7 cheque "100" 06-03 Zé        open               0,10
//  8 cheque of account 2
void Registro(comum::BancoDados& b) {
    // Account 3 has a NULL SaldoBanco beside a SaldoAtual of 0, so the opening test can check that
    // a missing balance and a zero one both read ",00".
    b.executa("INSERT INTO BancosContas (CodigoBanco, NomeBanco, Descricao, NumeroBanco, SaldoAtual, SaldoBanco) "
              "VALUES (1, 'Banco do Brasil', 'Movimento', 1, 500, 1000), (2, 'Itaú', 'Outra', 341, 0, 0), "
              "(3, 'Bradesco', 'Sem lançamentos', 237, 0, NULL)");
    // Flags are stored as -1 for true and 0 for false. Cheques 1 and 2 share one issue date with
    // numbers "10" and "9", so a sort by number as text and a sort by number as a value give
    // opposite orders. Codes 6 and 8 appear in no expected list: 6 is cancelled and 8 belongs to
    // account 2. Changing a date, number or amount here changes the expected strings of nearly
    // every test below.
    b.executa("INSERT INTO BancosControle (Codigo, CodigoBanco, CodigoConta, NumCheque, Historico, Valor, Operacao, "
              "Favorecido, Nominal, Cruzado, DataEmissao, DataPagamento, Cancelado, Conciliado, Marca) VALUES "
              "(1, 1, 20, '10', 'Aluguel', 100, 0, 'Ana', -1, 0, '2009-03-05', NULL, 0, 0, 0), "
              "(2, 1, 21, '9', 'Cimento', 250, 0, 'bruno', 0, -1, '2009-03-05', '2009-04-10', 0, 0, 0), "
              "(3, 1, 22, '011', 'Areia', 1000, 0, 'Carlos', 0, 0, '2009-03-01', '2009-03-20', 0, -1, 0), "
              "(4, 1, 23, '5', 'Tarifa', 30.5, 1, 'Banco', 0, 0, '2009-03-02', NULL, 0, -1, 0), "
              "(5, 1, 1, '', 'Depósito', 1234.56, 2, '', 0, 0, '2009-03-03', NULL, 0, -1, 0), "
              "(6, 1, 2, '7', 'Estorno', 40, 3, '', 0, 0, '2009-03-04', NULL, -1, -1, 0), "
              "(7, 1, 20, '100', 'Selos', 0.1, 0, 'Zé', 0, 0, '2009-03-06', NULL, 0, 0, 0), "
              "(8, 2, 20, '1', 'Outra conta', 70, 0, 'Ana', 0, 0, '2009-03-05', NULL, 0, 0, 0)");
}

// Registro and 45 cheques more on account 1, three a day from 07-03 (every other one reconciled),
// their numbers out of order within a day ("12" before "6" as text, after it as a number).
void RegistroLongo(comum::BancoDados& b) {
    // The base rows go in first, and the long rows are all dated after them, so the six listed
    // movements of account 1 stay at the top of the register in Normal order.
    Registro(b);
    // The recursion yields i = 0 to 44, so codes run from 100 to 144. Integer division i / 3 puts
    // three rows on each day, from 07-03 to 21-03. The numbers of the first day are 0, 7 and 1 (i
    // = 0, 1, 2), so code 102 sorts before code 101 there. Odd values of i are reconciled, which
    // mixes both pictures through the list.
    b.executa("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 44) "
              "INSERT INTO BancosControle (Codigo, CodigoBanco, CodigoConta, NumCheque, Historico, Valor, Operacao, "
              "Favorecido, Nominal, Cruzado, DataEmissao, DataPagamento, Cancelado, Conciliado, Marca) "
              "SELECT 100 + i, 1, 20, CAST((i * 7) % 13 AS TEXT), 'Compra ' || i, 10 + i, 0, 'Fornecedor ' || i, 0, "
              "0, DATE('2009-03-07', '+' || (i / 3) || ' days'), NULL, 0, CASE WHEN i % 2 THEN -1 ELSE 0 END, 0 "
              "FROM n");
}

// The fixture that each test builds for itself: a window on a fresh register, opened on one
// account and already activated. `morto` opens it with the archive marker set, `prepara` fills the
// database, and `primeiros` is how many rows the normal view asks for at first. The default of 200
// is far above the six rows of Registro, and 0 makes the window read the view whole at once.
struct JanelaTransacao : comum::teste::JanelaTeste<Transacao> {
    explicit JanelaTransacao(qint64 conta = 1, bool morto = false, const QString& descricao = {},
                             const Prepara& prepara = Registro, int primeiros = 200)
        : JanelaTeste(QStringLiteral("Quiroza"), QStringLiteral("Ajuda\\Quiroza.chm"), prepara, false,
                      [=](Transacao& t) {
                          // The bank state is global, so it is replaced before the account and
                          // archive flag are set. Without this a value such as DataDoExtrato from
                          // an earlier window would reach this one.
                          estadoBanco() = EstadoBanco{};
                          estadoBanco().CodigoBancoAtual = conta;
                          estadoBanco().empresa.ArquivoMortoCarregado = morto;
                          t.DescricaoConta = descricao;
                          t.PrimeirosDaLista = primeiros;
                      }) {
        // The tests need the captions, balances and rows in place as soon as the fixture exists,
        // so the activation is run here by hand. Tests that call Ativando again are therefore
        // checking a second activation.
        janela->Ativando();
    }
    Transacao& t() const { return *janela; }
    comum::ListaLinhas& lista() const { return *janela->Lista(); }
    // The movement codes in list order.
    QString codigos() const {
        // Reads the window's own Linhas and not the list widget, so a test that compares only this
        // string says nothing about what the list shows. The tests that care compare the widget's
        // texts and pictures row by row as well.
        QStringList r;
        for (const LinhaBanco& l : janela->Linhas)
            r << QString::number(l.Codigo);
        return r.join(QLatin1Char(','));
    }
    // Returns -1 when the code is not listed, which the deletion step relies on to prove that a
    // row is gone. The index is valid only until the next sort, view change or insertion.
    int linhaDe(qint64 codigo) const {
        for (int i = 0; i < janela->Linhas.size(); ++i)
            if (janela->Linhas.at(i).Codigo == codigo) return i;
        return -1;
    }
    // A user's click on a row of the list (selection toggled as the list's mode does it).
    void clicaLinha(qint64 codigo) const {
        // QVERIFY inside a helper returns from the helper only. If the code is not listed the
        // failure is recorded, but the calling test goes on to its next statement.
        const int l = linhaDe(codigo);
        QVERIFY(l >= 0);
        // The click is a real mouse event at the centre of the row's first column, in viewport
        // coordinates. The row has to be inside the visible part of the list for the click to land
        // on it.
        const QRect r = lista().visualRect(lista().model()->index(l, 0));
        QTest::mouseClick(lista().viewport(), Qt::LeftButton, {}, r.center());
    }
    // Joins both reconciliation fields as stored, so one comparison covers them: "-1|2009-08-31"
    // is reconciled on that date, "0|NULL" is open with no date. A movement that no longer exists
    // gives "(nenhum)" and so cannot be mistaken for an open one.
    QString estado(qint64 codigo) const {
        QSqlQuery q = banco.consulta("SELECT Conciliado, DataPagamento FROM BancosControle WHERE Codigo = ?", {codigo});
        if (!q.next()) return QStringLiteral("(nenhum)");
        return q.value(0).toString() + QLatin1Char('|') +
               (q.value(1).isNull() ? QStringLiteral("NULL") : q.value(1).toDate().toString(Qt::ISODate));
    }
    // Returns the stored balance of account 1 unformatted, "900" and not "900,00". A NULL balance
    // and a missing account both come back as an empty string.
    QString saldoBanco() const {
        QSqlQuery q = banco.consulta("SELECT SaldoBanco FROM BancosContas WHERE CodigoBanco = 1");
        return q.next() ? q.value(0).toString() : QString();
    }
};

// The dialog answered: `textos` typed one after the other, each followed by OK.
void RespondeData(const QStringList& textos, QStringList* propostas = nullptr) {
    // This has to be called before the command that opens the dialog, because the click does not
    // return until the modal dialog closes. The texts are captured by copy, but `propostas` is a
    // bare pointer, so the caller's list must live until the dialog has been answered.
    QuandoModal([=](QWidget* w) {
        auto* d = qobject_cast<Conciliacao*>(w);
        if (!d) return;
        for (const QString& texto : textos) {
            // The box is read before it is overwritten. The first entry is thus the date the
            // dialog proposes, and each later one is the text left behind by a refused answer.
            if (propostas) *propostas << d->Texto()->Texto();
            d->Texto()->DefineTexto(texto);
            d->Botao(0)->click();
        }
        // A dialog still open after the last text would block the test for good. It is given a
        // valid date to end it, and the "(aberto)" entry makes a comparison of `propostas` fail.
        if (d->isVisible()) {
            if (propostas) *propostas << QStringLiteral("(aberto)") + d->Texto()->Texto();
            d->Texto()->DefineTexto(QStringLiteral("31-08-2009"));
            d->Botao(0)->click();
        }
    });
}

} // namespace

// Each slot builds its own JanelaTransacao, so no test depends on what another one wrote.
// Functions ending in _data supply the rows for the slot of the same name.
class TstTransacaoJanela : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this after each data row too, not just after each function, so the global state
    // is also reset between rows and after a failed check.
    void cleanup() { estadoBanco() = EstadoBanco{}; }

    void abertura_data() {
        QTest::addColumn<qint64>("conta");
        QTest::addColumn<bool>("morto");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("codigos");
        QTest::addColumn<QString>("atual");
        QTest::addColumn<QString>("conciliado");
        // The list runs by issue date and then by number as a value: 3 (01-03), 4 (02-03), 5
        // (03-03), then 2 and 1 on 05-03 because 9 comes before 10, then 7 (06-03).
        QTest::newRow("conta com lançamentos") << qint64(1) << false << "Movimento"
                                               << "3,4,5,2,1,7"
                                               << "Saldo Atual 500,00"
                                               << "Saldo Conciliado 1.000,00";
        QTest::newRow("arquivos mortos carregados") << qint64(1) << true << "Movimento   [Arq. Mortos Carregados]"
                                                    << "3,4,5,2,1,7"
                                                    << "Saldo Atual 500,00"
                                                    << "Saldo Conciliado 1.000,00";
        // The zero SaldoAtual and the NULL SaldoBanco give the same ",00": the format writes no
        // digit before the comma when the whole part is zero.
        QTest::newRow("conta sem lançamentos, saldo vazio") << qint64(3) << false << "Sem lançamentos"
                                                            << ""
                                                            << "Saldo Atual ,00"
                                                            << "Saldo Conciliado ,00";
    }
    void abertura() {
        QFETCH(qint64, conta);
        QFETCH(bool, morto);
        QFETCH(QString, titulo);
        QFETCH(QString, codigos);
        QFETCH(QString, atual);
        QFETCH(QString, conciliado);
        JanelaTransacao j(conta, morto);
        QVERIFY(j.carregou);
        QCOMPARE(j.t().windowTitle(), titulo);
        // Activation again (a dialog closed): the marker is not doubled.
        j.t().Ativando();
        // The second activation rebuilds the caption. Were the marker appended to the current
        // title, the archive row would end with "[Arq. Mortos Carregados]" twice.
        QCOMPARE(j.t().windowTitle(), titulo);
        QCOMPARE(j.codigos(), codigos);
        QCOMPARE(j.t().ValorSaldo(1)->text(), atual);
        QCOMPARE(j.t().ValorSaldo(0)->text(), conciliado);
        QVERIFY(!j.t().ValorSaldo(0)->isHidden());
        QVERIFY(j.t().SaldoCheques()->isHidden());
        QVERIFY(!j.t().FrameCheque()->isEnabled());
        QVERIFY(j.menu().BarraVisivel(QStringLiteral("Barra1")));
        QVERIFY(!j.menu().BarraVisivel(QStringLiteral("Barra2")));
        QVERIFY(j.menu().Estado(QStringLiteral("ID_Normal")));
        QVERIFY(j.menu().Estado(QStringLiteral("ID_Movimentonormal")));
        // With the archive loaded, every command that would change or issue movements is off. With
        // it unloaded they are all on, so one loop covers both data rows.
        for (const char* id : {"ID_Novo", "ID_Alterar", "ID_Excluir", "ID_Conciliar", "ID_Opcao", "ID_EmissaoCheques"})
            QVERIFY2(j.habilitada(id) == !morto, id);
        // Switching to a cheque view and back keeps the archive lock.
        QVERIFY(j.clica("ID_ChequesEmitidos"));
        // Cheque views turn the editing commands off and the normal view turns them on again. That
        // second step has to respect the archive flag, or a round trip through a view would unlock
        // an archived register.
        QVERIFY(j.clica("ID_Movimentonormal"));
        for (const char* id : {"ID_Novo", "ID_Alterar", "ID_Excluir", "ID_Conciliar"})
            QVERIFY2(j.habilitada(id) == !morto, id);
        // An account with no movements has no first row to show: the entry boxes stay empty, the
        // type falls back to option 0 and no cheque can be printed. The test ends here because the
        // checks below read row values.
        if (codigos.isEmpty()) {
            QVERIFY(!j.habilitada("ID_Imprimircheque"));
            for (int i = 0; i < 7; ++i)
                QVERIFY(j.t().TextoC(i)->Texto().isEmpty());
            QVERIFY(j.t().TipoOperacao(0)->isChecked());
            return;
        }
        // The first row is shown in the entry frame.
        QCOMPARE(j.t().TextoC(0)->Texto(), QStringLiteral("011"));
        QCOMPARE(j.t().TextoC(2)->Texto(), QStringLiteral("Carlos"));
        // Row texts as the core builds them, and the reconciled picture.
        for (int i = 0; i < j.t().Linhas.size(); ++i) {
            // Row i of Linhas and row i of the list must describe the same movement, since the
            // window's handlers use one index for both.
            const LinhaBanco& l = j.t().Linhas.at(i);
            QCOMPARE(j.lista().List(i), TextoDaLinha(l));
            // The picture sits in the Conciliado column as decoration data. Pixmaps have no
            // comparison by content, so both sides are turned into images first.
            const QPixmap p = j.lista().model()->index(i, coluna::Conciliado).data(Qt::DecorationRole).value<QPixmap>();
            QCOMPARE(p.toImage(), (l.Conciliado ? j.t().Sim() : j.t().Nao()).toImage());
        }
        QCOMPARE(j.lista().List(j.linhaDe(4)),
                 QStringLiteral("Débito\t5\t02-03-2009\tBanco\t\t\t30,5\tTarifa\tVerdadeiro\tFalso\tFalso\t23\t4"));
        // The stored row text keeps the value as "30,5" while the cell displays "30,50". The list
        // formats this column when it shows it, so List() and the model's display text are not
        // interchangeable for amounts.
        QCOMPARE(j.lista().model()->index(j.linhaDe(4), coluna::Valor).data().toString(), QStringLiteral("30,50"));
        QCOMPARE(j.lista().model()->index(j.linhaDe(5), coluna::Valor).data().toString(), QStringLiteral("1.234,56"));
    }

    void visoes_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("codigos");
        QTest::addColumn<QString>("legenda");
        // Only open cheques with no payment date count as issued here: 1 and 7, 100,00 + 0,10 =
        // 100,10. Cheque 2 is left out by its post-date, and cheque 3 because it is reconciled.
        QTest::newRow("cheques emitidos") << "ID_ChequesEmitidos"
                                          << "1,7"
                                          << "2 Cheques Emitidos - Total  100,10";
        // Cheque 2 is the only open cheque of the account with a payment date. Cheque 3 also has a
        // date, but it is reconciled.
        QTest::newRow("pré-datados") << "ID_ChequesPredatados"
                                     << "2"
                                     << "1 Cheques Pré-datatos - Total  250,00";
    }
    void visoes() {
        QFETCH(QString, id);
        QFETCH(QString, codigos);
        QFETCH(QString, legenda);
        JanelaTransacao j;
        QVERIFY(j.clica(id.toUtf8().constData()));
        QCOMPARE(j.codigos(), codigos);
        QCOMPARE(j.t().SaldoCheques()->text(), legenda);
        QVERIFY(!j.t().SaldoCheques()->isHidden());
        QVERIFY(j.t().ValorSaldo(0)->isHidden() && j.t().ValorSaldo(1)->isHidden());
        // Cheque views share the selection mode flag with reconciliation. That flag is what turns
        // a row click into a selection and keeps double click and Enter from opening an edit.
        QVERIFY(j.t().ModoSelecao);
        for (const char* t : {"ID_Novo", "ID_Alterar", "ID_Excluir", "ID_Conciliar"})
            QVERIFY2(!j.habilitada(t), t);
        // A row click shows the row and counts the selection instead of editing; Enter starts no edit.
        j.clicaLinha(j.t().Linhas.last().Codigo);
        QCOMPARE(j.t().TextoC(2)->Texto(), j.t().Linhas.last().Favorecido);
        // The caption that held the view's count and total is reused for the selection count, so
        // the total is gone from the screen once a row is picked.
        QCOMPARE(j.t().SaldoCheques()->text(), QStringLiteral("Um lancto. selecionado"));
        // Called directly on the window, past the list and the disabled menu commands, so it is
        // the handler itself that must refuse to edit.
        j.t().Lista_DuploClique();
        QVERIFY(!comum::programa().Editando());
        QVERIFY(!j.t().FrameCheque()->isEnabled());
        // A second click on the ticked view returns to the normal view with the balances.
        QVERIFY(j.clica(id.toUtf8().constData()));
        // The view commands work like a group of options. Clicking the ticked one does not untick
        // it into no view at all, but goes back to the normal view.
        QVERIFY(j.menu().Estado(QStringLiteral("ID_Movimentonormal")));
        // A view lists in its query's order (number as text within a day).
        QCOMPARE(j.codigos(), QStringLiteral("3,4,5,1,2,7"));
        // The balances and the cheque caption swap places: exactly one of the two is shown,
        // depending on the view.
        QVERIFY(!j.t().ValorSaldo(0)->isHidden() && j.t().SaldoCheques()->isHidden());
        QVERIFY(!j.t().ModoSelecao);
        QVERIFY(j.habilitada("ID_Novo"));
        // Back in the normal view the row shown is the list's current row, so the keys move from it.
        QCOMPARE(j.lista().ListIndex(), 0);
        QCOMPARE(j.t().TextoC(2)->Texto(), j.t().Linhas.first().Favorecido);
        // Ctrl+End moves from the list's own current row, so this shows that the keyboard and the
        // row in the entry frame start from the same place.
        QTest::keyClick(&j.lista(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(j.lista().ListIndex(), j.t().Linhas.size() - 1);
        // A click on the ticked normal view keeps it ticked.
        QVERIFY(j.clica("ID_Movimentonormal"));
        QVERIFY(j.menu().Estado(QStringLiteral("ID_Movimentonormal")));
    }

    // The normal view opens on its first rows; whatever goes past them finds the whole view, as a
    // register that read it whole at once shows it after the same steps: rows, texts, pictures, the
    // row shown and the current row.
    void primeirasLinhas_data() {
        // Each row names a step that needs rows beyond the first ones read. The test runs that
        // step once in a window that opened on a few rows and once in one that read everything,
        // and compares what they show.
        QTest::addColumn<QString>("passo");
        QTest::newRow("ordem") << "ordem";
        QTest::newRow("Ctrl+End na lista") << "End";
        QTest::newRow("seta abaixo na última") << "seta";
        QTest::newRow("rolagem até o fim") << "rolagem";
        QTest::newRow("conciliação") << "conciliacao";
        QTest::newRow("novo lançamento gravado") << "novo";
        QTest::newRow("excluída a última das primeiras") << "excluir";
        QTest::newRow("outro PC grava antes e depois delas") << "outroPC";
    }
    void primeirasLinhas() {
        QFETCH(QString, passo);
        // Code 500 is dated 02-03 and falls among the first rows already read, while 501 on 20-03
        // falls well past them. A window that only appended the missing tail would miss 500.
        const QString outroPC =
            QStringLiteral("INSERT INTO BancosControle (Codigo, CodigoBanco, CodigoConta, NumCheque, Historico, Valor, "
                           "Operacao, Favorecido, DataEmissao, Cancelado, Conciliado) VALUES "
                           "(500, 1, 20, '1', 'Antes', 5, 0, 'Outro PC', '2009-03-02', 0, 0), "
                           "(501, 1, 20, '2', 'Depois', 6, 0, 'Outro PC', '2009-03-20', 0, 0)");
        // What the register shows after the step, window by window (one program connection at a time).
        struct Visto {
            // Everything compared between both windows is copied here by value, because the first
            // window is destroyed before the second is built.
            QStringList textos;
            QList<QImage> figuras;
            qint64 mostrado = 0;
            int linhaAtual = -1, listIndex = -1;
            QStringList mensagens;
        };
        // The code of the last row read first. It is set while the partial window is open and used
        // again in the whole one, so the arrow and deletion steps act on the same movement in
        // both.
        qint64 borda = 0;
        // The same step is run in either window. The checks inside return from this lambda only,
        // which is why the caller asks for currentTestFailed after the first run.
        auto faz = [&](JanelaTransacao& j, Visto& v) {
            // The row picked as the keyboard picks it: no scroll, which would read the rest.
            auto escolhe = [&j](qint64 codigo) {
                // Moving the list's current row and telling the window about it are two separate
                // steps. Both are needed for the entry frame and CodigoAtual to follow.
                j.lista().DefineListIndex(j.linhaDe(codigo));
                j.t().Lista_Clique(j.linhaDe(codigo));
            };
            if (passo == QLatin1String("ordem")) {
                QVERIFY(j.clica("ID_Favorecido"));
            } else if (passo == QLatin1String("End")) {
                QTest::keyClick(&j.lista(), Qt::Key_End, Qt::ControlModifier);
                // The row count is read after the key, so the current row has to be the last of
                // the whole view and not the last of the rows first read.
                QCOMPARE(j.lista().ListIndex(), j.lista().rowCount() - 1);
            } else if (passo == QLatin1String("seta")) {
                // Starts on the last row read so far, where Down has nowhere to go until the rest
                // of the view is in the list.
                escolhe(borda);
                QTest::keyClick(&j.lista(), Qt::Key_Down);
            } else if (passo == QLatin1String("rolagem")) {
                // The maximum is that of the short list, so the bar only reaches the end of the
                // rows already read. The remaining rows may arrive through posted events, hence
                // the event rounds and a second one if the list is still partial.
                QScrollBar* barra = j.lista().verticalScrollBar();
                barra->setValue(barra->maximum());
                QCoreApplication::processEvents();
                if (!j.t().ListaInteira) QCoreApplication::processEvents();
            } else if (passo == QLatin1String("conciliacao")) {
                escolhe(1);
                // The dialog's answer is prepared before the click, since ID_Conciliar opens a
                // modal dialog.
                RespondeData({QStringLiteral("31-08-2009")});
                QVERIFY(j.clica("ID_Conciliar"));
                QVERIFY(j.t().ModoSelecao);
            } else if (passo == QLatin1String("novo")) {
                // Sector and category are taken from the database and not written out, so the new
                // movement has a pair that belongs together whatever the seeded names are.
                const QStringList setores = SetoresDaFamilia(j.banco, Familia::Despesas);
                QVERIFY(!setores.isEmpty());
                QVERIFY(j.clica("ID_Novo"));
                j.t().TextoC(2)->DefineTexto(QStringLiteral("Cimento Nacional"));
                j.t().TextoC(4)->DefineTexto(setores.first());
                j.t().TextoC(5)->DefineTexto(CategoriasDoSetor(j.banco, Familia::Despesas, setores.first()).first());
                j.t().TextoC(6)->DefineTexto(QStringLiteral("Cimento"));
                // 12345 centavos is 123,45. The amount is needed because a zero value counts as a
                // missing field.
                j.t().VrCheque()->DefineValor(comum::Moeda::deCentavos(12345));
                QVERIFY(j.clica("ID_Gravar"));
                QVERIFY(!comum::programa().Editando());
                // Appended after every row of the view, and shown.
                QCOMPARE(j.t().Linhas.last().Favorecido, QStringLiteral("Cimento Nacional"));
                // The frame shows the new movement, which requires the rest of the view to be read
                // before the append. Otherwise the new row would sit directly after the first
                // rows.
                QCOMPARE(j.t().CodigoAtual, j.t().Linhas.last().Codigo);
            } else if (passo == QLatin1String("excluir")) {
                escolhe(borda);
                // The Yes has to be queued before the command runs, because the deletion asks its
                // question during the click.
                j.falsos.mensagens.respostas.enqueue(comum::vb::Yes);
                QVERIFY(j.clica("ID_Excluir"));
                QCOMPARE(j.linhaDe(borda), -1);
                // The deletion alone does not need the remaining rows. Ctrl+End then forces the
                // reading, which has to join the rest without losing or repeating a row now that
                // the boundary row is gone.
                QTest::keyClick(&j.lista(), Qt::Key_End, Qt::ControlModifier);
            } else if (passo == QLatin1String("outroPC")) {
                // Only the partial window writes here, through a second connection and after its
                // first rows were read. The whole window got the same two rows in its preparation,
                // and running this again would insert codes 500 and 501 twice.
                if (j.t().PrimeirosDaLista != 0) j.dados.abre()->executa(outroPC);
                QTest::keyClick(&j.lista(), Qt::Key_End, Qt::ControlModifier);
            }
            // Whatever the step, the partial window must have finished reading by now. Without
            // this check the comparison could fail with no hint that rows were still missing.
            QVERIFY(j.t().ListaInteira);
            QCOMPARE(j.lista().rowCount(), int(j.t().Linhas.size()));
            for (int i = 0; i < j.lista().rowCount(); ++i) {
                v.textos << j.lista().List(i);
                v.figuras << j.lista()
                                 .model()
                                 ->index(i, coluna::Conciliado)
                                 .data(Qt::DecorationRole)
                                 .value<QPixmap>()
                                 .toImage();
            }
            // The movement shown, the window's current row and the list's current row are recorded
            // separately because they are kept in different places and can drift apart.
            v.mostrado = j.t().CodigoAtual;
            v.linhaAtual = j.t().LinhaAtual;
            v.listIndex = j.lista().ListIndex();
            v.mensagens = j.mensagens();
        };

        Visto parcial, inteira;
        QString primeiras;
        {
            JanelaTransacao j(1, false, {}, RegistroLongo, 7);
            // 7 rows asked: the six up to 06-03 and the whole of 07-03.
            QCOMPARE(j.t().Linhas.size(), 9);
            // The limit of 7 falls inside the day 07-03, and the day is completed instead of cut.
            // A cut day could lack a movement whose number sorts before those already shown.
            QCOMPARE(j.lista().rowCount(), 9);
            QVERIFY(!j.t().ListaInteira);
            primeiras = j.codigos();
            // In Normal order the nine rows end with 100, 102, 101 (numbers 0, 1, 7), so the
            // boundary is code 101 and not the highest code read.
            borda = j.t().Linhas.last().Codigo;
            faz(j, parcial);
        }
        // The checks in `faz` only left the lambda. Going on would compare against a half-filled
        // `parcial` and bury the real failure under others.
        if (QTest::currentTestFailed()) return;
        {
            // Read whole at once, on a file as the other PC left it.
            const bool depois = passo == QLatin1String("outroPC");
            // The last argument, 0, asks for the whole view at once. For "outroPC" the two extra
            // movements are already in the file, which is the state the partial window has to
            // reach by itself.
            JanelaTransacao j(
                1, false, {},
                [&](comum::BancoDados& b) {
                    RegistroLongo(b);
                    if (depois) b.executa(outroPC);
                },
                0);
            QVERIFY(j.t().ListaInteira);
            // The first rows came in the load's Normal sort, as the whole view's first rows.
            if (!depois) QCOMPARE(j.codigos().section(QLatin1Char(','), 0, 8), primeiras);
            // `borda` still holds the code from the first window. It names the same movement
            // because both registers were filled by the same statements.
            faz(j, inteira);
        }
        QCOMPARE(parcial.textos, inteira.textos);
        QVERIFY(parcial.figuras == inteira.figuras);
        QCOMPARE(parcial.mostrado, inteira.mostrado);
        QCOMPARE(parcial.linhaAtual, inteira.linhaAtual);
        QCOMPARE(parcial.listIndex, inteira.listIndex);
        QCOMPARE(parcial.mensagens, inteira.mensagens);
    }

    // The test sorts by Histórico first, so ties start from 1,3,2,5,7,4. Tipo de Operação then
    // shows its second key: cheque 3 moves ahead of 1 because its date is earlier, while 1 and 2,
    // equal in type and date, keep the order Histórico left them in.
    void ordens_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("codigos");
        // Numbers: "9" < "10" < "011"(11) < "100"; "" and the deposit's none read 0.
        QTest::newRow("Normal") << "ID_Normal"
                                << "3,4,5,2,1,7";
        // Ties keep the order left by the sort before (Histórico: Aluguel before Cimento).
        QTest::newRow("Tipo de Operação") << "ID_TipodeOperacao"
                                          << "3,1,2,7,4,5";
        // The values are none = 0, 5, 9, 10, 11 and 100. As text, "011" would come before "10" and
        // "100" before "5".
        QTest::newRow("Número") << "ID_Numero"
                                << "5,4,2,1,3,7";
        // Codes 1 and 2 share 05-03 and arrive from Histórico as 1, 2. The expected 2, 1 shows
        // that equal dates are settled by number, 9 before 10.
        QTest::newRow("Data de Emissão") << "ID_DatadeEmissao"
                                         << "3,4,5,2,1,7";
        // Case is ignored: "bruno" sorts between "Banco" and "Carlos". The empty name comes first.
        QTest::newRow("Favorecido") << "ID_Favorecido"
                                    << "5,1,4,2,3,7";
        // Rows without a payment date come first, ordered by number (0, 5, 10, 100). Then come
        // 20-03 and 10-04.
        QTest::newRow("Pré-datado") << "ID_BomparaData"
                                    << "5,4,1,7,3,2";
        // Amounts compare as numbers: 0,10, 30,50, 100, 250, 1.000, 1.234,56.
        QTest::newRow("Valor Lancto.") << "ID_ValorLancto."
                                       << "7,4,1,2,3,5";
        // The test clicks this sort twice in a row, so the row also shows that a repeated click
        // keeps the ascending order and does not reverse it.
        QTest::newRow("Histórico") << "ID_Historico"
                                   << "1,3,2,5,7,4";
        // Reconciled rows come before open ones, each group by number: 0, 5, 11 and then 9, 10,
        // 100.
        QTest::newRow("Conciliação") << "ID_Conciliacao"
                                     << "5,4,3,2,1,7";
    }
    void ordens() {
        QFETCH(QString, id);
        QFETCH(QString, codigos);
        JanelaTransacao j;
        // From another order first, so "Normal" really sorts.
        QVERIFY(j.clica("ID_Historico"));
        QVERIFY(j.clica(id.toUtf8().constData()));
        QCOMPARE(j.codigos(), codigos);
        QVERIFY(j.menu().Estado(id));
        // Text, picture and values move together.
        for (int i = 0; i < j.t().Linhas.size(); ++i) {
            // Linhas, the list texts and the pictures are held apart. A sort that moved only some
            // of them would show one movement and act on another.
            QCOMPARE(j.lista().List(i), TextoDaLinha(j.t().Linhas.at(i)));
            const QPixmap p = j.lista().model()->index(i, coluna::Conciliado).data(Qt::DecorationRole).value<QPixmap>();
            QCOMPARE(p.toImage(), (j.t().Linhas.at(i).Conciliado ? j.t().Sim() : j.t().Nao()).toImage());
        }
    }

    // Reconciliation: the rows picked, the counts and projection, the dialog, what is stored.
    void conciliacao_data() {
        QTest::addColumn<QString>("cliques");     // codes clicked, in order
        QTest::addColumn<QString>("contagem");    // SaldoCheques after the clicks
        QTest::addColumn<QString>("projecao");    // ValorSaldo(0) after the clicks
        QTest::addColumn<QString>("saldoBanco");  // stored afterwards
        QTest::addColumn<QStringList>("estados"); // codes 1, 2, 3 afterwards
        // An open cheque that is picked leaves the bank balance: 1.000 - 100 = 900. Its payment
        // date becomes the statement date typed in the dialog.
        QTest::newRow("um cheque aberto conciliado")
            << "1"
            << "Um lancto. selecionado"
            << "Saldo Conciliado 900,00"
            << "900" << QStringList{"-1|2009-08-31", "0|2009-04-10", "-1|2009-03-20"};
        // Picking a reconciled cheque undoes it: 1.000 - 100 + 1.000 = 1.900. Cheque 3 also loses
        // its payment date, so it goes back to NULL and not to its earlier 20-03.
        QTest::newRow("aberto e conciliado trocam") << "1,3"
                                                    << "2 lanctos. selecionados"
                                                    << "Saldo Conciliado 1.900,00"
                                                    << "1900" << QStringList{"-1|2009-08-31", "0|2009-04-10", "0|NULL"};
        // Clicks on the debit and the deposit leave no selection, so only cheque 2 counts: 1.000 -
        // 250 = 750. Its post-date of 10-04 is replaced by the statement date.
        QTest::newRow("débito e depósito não ficam selecionados")
            << "4,5,2"
            << "Um lancto. selecionado"
            << "Saldo Conciliado 750,00"
            << "750" << QStringList{"0|NULL", "-1|2009-08-31", "-1|2009-03-20"};
        // Each click toggles. Codes 2 and 7 are picked and dropped, leaving only cheque 1, and the
        // projection has to return to 900 exactly after the additions and subtractions.
        QTest::newRow("três e volta a um") << "1,2,7,2,7"
                                           << "Um lancto. selecionado"
                                           << "Saldo Conciliado 900,00"
                                           << "900" << QStringList{"-1|2009-08-31", "0|2009-04-10", "-1|2009-03-20"};
        // Finishing with nothing picked is allowed: the count is empty, and both the balance and
        // the cheques stay as they were.
        QTest::newRow("nada selecionado") << ""
                                          << ""
                                          << "Saldo Conciliado 1.000,00"
                                          << "1000" << QStringList{"0|NULL", "0|2009-04-10", "-1|2009-03-20"};
    }
    void conciliacao() {
        QFETCH(QString, cliques);
        QFETCH(QString, contagem);
        QFETCH(QString, projecao);
        QFETCH(QString, saldoBanco);
        QFETCH(QStringList, estados);
        JanelaTransacao j;
        // The current row is the debit: starting leaves nothing selected.
        j.clicaLinha(4);
        QStringList propostas;
        // The first two answers are refused and the third is accepted, all in one opening of the
        // dialog.
        RespondeData({QStringLiteral("31-02-2009"), QString(), QStringLiteral("31-08-2009")}, &propostas);
        QVERIFY(j.clica("ID_Conciliar"));
        // Invalid and empty dates keep the dialog open, each said, the text typed kept in the box.
        QCOMPARE(propostas, (QStringList{"31-08-2009", "31-02-2009", ""}));
        QCOMPARE(j.mensagens(),
                 (QStringList{QStringLiteral("\"31-02-2009\" não é uma data válida. Digite a data no formato dd-mm-aaaa."),
                              Conciliacao::TextoDataInvalida()}));
        QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Conciliação de Lançamentos"));
        // Drops the two date messages already checked, so they are not mixed with anything shown
        // later in this test.
        j.falsos.mensagens.mostradas.clear();
        // The accepted date is kept as text in the global state, and it is the one the picked
        // cheques receive when reconciliation ends.
        QCOMPARE(estadoBanco().DataDoExtrato, QStringLiteral("31-08-2009"));
        QVERIFY(j.t().ModoSelecao);
        QVERIFY(!j.t().SaldoCheques()->isHidden());
        QVERIFY(!j.lista().Selected(j.linhaDe(4)));
        // Editing and printing commands are off while rows are being picked, and so is the change
        // of view below, so the list being reconciled is not altered from these commands.
        for (const char* t : {"ID_Novo", "ID_Alterar", "ID_Excluir", "ID_Imprimircheque"})
            QVERIFY2(!j.habilitada(t), t);
        QVERIFY(!j.menu().Disponivel(QStringLiteral("ID_ChequesEmitidos")));
        // Empty parts are skipped, so the "nada selecionado" row makes no click at all.
        for (const QString& c : cliques.split(QLatin1Char(','), Qt::SkipEmptyParts))
            j.clicaLinha(c.toLongLong());
        QCOMPARE(j.t().SaldoCheques()->text(), contagem);
        QCOMPARE(j.t().ValorSaldo(0)->text(), projecao);
        // F1 while the tool is down: topic 300.
        QTest::keyClick(&j.t(), Qt::Key_F1);
        QCOMPARE(j.falsos.ajuda.abertas.last().second, 300);

        // The command is a toggle: the first click opened the dialog and started the selection,
        // this second one writes the result. Until here nothing was stored.
        QVERIFY(j.clica("ID_Conciliar"));
        QCOMPARE(j.saldoBanco(), saldoBanco);
        // The projection shown before finishing and the caption afterwards must agree, so the
        // figure the user accepted is the one that was stored.
        QCOMPARE(j.t().ValorSaldo(0)->text(), projecao);
        QCOMPARE((QStringList{j.estado(1), j.estado(2), j.estado(3)}), estados);
        // The rows show what is stored now, picture included.
        for (int i = 0; i < j.t().Linhas.size(); ++i) {
            // The expected text comes from a fresh read of the database, not from Linhas, so a row
            // changed only in memory or only on disk is caught. The result can be dereferenced
            // because this test removes no movement.
            const auto guardada = LeLinha(j.banco, 1, j.t().Linhas.at(i).Codigo);
            QCOMPARE(j.lista().List(i), TextoDaLinha(*guardada));
            const QPixmap p = j.lista().model()->index(i, coluna::Conciliado).data(Qt::DecorationRole).value<QPixmap>();
            QCOMPARE(p.toImage(), (guardada->Conciliado ? j.t().Sim() : j.t().Nao()).toImage());
        }
        QVERIFY(!j.t().ModoSelecao);
        QVERIFY(j.t().SaldoCheques()->isHidden());
        // The list goes back to single selection. Left in multiple mode, a click would go on
        // picking rows in the normal view.
        QVERIFY(!j.lista().Multipla());
        QVERIFY(j.habilitada("ID_Novo"));
        QVERIFY(j.menu().Disponivel(QStringLiteral("ID_ChequesEmitidos")));
        // The last row is shown.
        QCOMPARE(j.t().CodigoAtual, j.t().Linhas.last().Codigo);
        // The help topic follows the mode: 300 while reconciling, 200 again once it has ended.
        QTest::keyClick(&j.t(), Qt::Key_F1);
        QCOMPARE(j.falsos.ajuda.abertas.last().second, 200);
    }

    void conciliacaoRegistroSumido() {
        JanelaTransacao j;
        j.clicaLinha(1);
        RespondeData({QStringLiteral("31-08-2009")});
        // The current row is an open cheque, so it starts already selected. The conciliacao test
        // shows the contrast: with the debit as current row, nothing is.
        QVERIFY(j.clica("ID_Conciliar"));
        QVERIFY(j.lista().Selected(j.linhaDe(1)));
        j.clicaLinha(7);
        // Another PC deletes cheque 7 meanwhile.
        j.banco.executa("DELETE FROM BancosControle WHERE Codigo = 7");
        // The missing movement is reported, and the finish goes on with the others. The balance
        // becomes 1.000 - 100 = 900 without the 0,10 of cheque 7, so it matches the cheques
        // actually marked.
        QVERIFY(j.clica("ID_Conciliar"));
        QCOMPARE(j.mensagens(), QStringList{QStringLiteral("registro não encontrado")});
        // Only the cheque found moved the balance.
        QCOMPARE(j.saldoBanco(), QStringLiteral("900"));
        QCOMPARE(j.estado(1), QStringLiteral("-1|2009-08-31"));
    }

    void conciliacaoListaVazia() {
        JanelaTransacao j(3);
        // No dialog answer is prepared, because with no rows the command gives up before asking
        // for a date. The checks below confirm that the tool is released and that editing is still
        // available.
        QVERIFY(j.clica("ID_Conciliar"));
        QVERIFY(!j.menu().Estado(QStringLiteral("ID_Conciliar")));
        QVERIFY(!j.t().ModoSelecao);
        QVERIFY(j.habilitada("ID_Novo"));
    }

    // Closing during reconciliation writes nothing.
    void fecharConciliando() {
        JanelaTransacao j;
        j.clicaLinha(1);
        RespondeData({QStringLiteral("31-08-2009")});
        QVERIFY(j.clica("ID_Conciliar"));
        QVERIFY(j.lista().Selected(j.linhaDe(1)));
        // Closing takes neither the finishing step nor a question: the cheque picked stays open
        // and SaldoBanco keeps its 1.000.
        QVERIFY(j.t().close());
        QCOMPARE(j.saldoBanco(), QStringLiteral("1000"));
        QCOMPARE(j.estado(1), QStringLiteral("0|NULL"));
    }

    // A dialog closed during an edit reruns the activation: the typed movement stays, the balances
    // are rewritten from the database.
    void ativacaoDuranteEdicao() {
        JanelaTransacao j;
        QVERIFY(j.clica("ID_Novo"));
        QVERIFY(comum::programa().EstaInserindo);
        j.t().TextoC(2)->DefineTexto(QStringLiteral("Digitado"));
        // Changes the balance behind the window's back, so the caption checked at the end can only
        // be right if Ativando read the database again.
        j.banco.executa("UPDATE BancosContas SET SaldoAtual = 123.45 WHERE CodigoBanco = 1");
        // Activation normally loads the rows and shows the first one. During an insertion it has
        // to skip that part, or the text typed by the user would be overwritten.
        j.t().Ativando();
        QCOMPARE(j.t().TextoC(2)->Texto(), QStringLiteral("Digitado"));
        QVERIFY(j.t().FrameCheque()->isEnabled());
        QVERIFY(j.menu().BarraVisivel(QStringLiteral("Barra2")));
        QVERIFY(comum::programa().EstaInserindo);
        QCOMPARE(j.t().ValorSaldo(1)->text(), QStringLiteral("Saldo Atual 123,45"));
    }

    // A `resposta` of 0 means that no answer is queued, since the browsing case must close without
    // a question.
    void fechar_data() {
        QTest::addColumn<bool>("editando");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("fecha");
        QTest::newRow("navegando: sem pergunta") << false << 0 << true;
        QTest::newRow("editando, Não: fica") << true << int(comum::vb::No) << false;
        QTest::newRow("editando, Sim: fecha") << true << int(comum::vb::Yes) << true;
    }
    void fechar() {
        QFETCH(bool, editando);
        QFETCH(int, resposta);
        QFETCH(bool, fecha);
        JanelaTransacao j;
        // Starting a new movement is enough to count as an edit, even with nothing typed.
        if (editando) QVERIFY(j.clica("ID_Novo"));
        if (resposta) j.falsos.mensagens.respostas.enqueue(resposta);
        QCOMPARE(j.t().close(), fecha);
        if (!editando) {
            QVERIFY(j.mensagens().isEmpty());
            return;
        }
        const auto& m = j.falsos.mensagens.ultima();
        QCOMPARE(m.texto, QStringLiteral("O lançamento em edição não foi gravado. Deseja fechar assim mesmo?"));
        QCOMPARE(m.titulo, QStringLiteral("Fechar controle"));
        QCOMPARE(m.botoes(), int(comum::vb::YesNo));
        // The second button of a Yes/No question is No, so pressing Enter by reflex keeps the
        // window open and the movement unsaved but intact.
        QVERIFY(m.estilo & comum::vb::DefaultButton2);
        // A refused close leaves the edit running, while an accepted one must also clear the
        // global edit state, which outlives the window.
        QCOMPARE(comum::programa().Editando(), !fecha);
        if (!fecha) QVERIFY(j.t().FrameCheque()->isEnabled());
    }

    // Enter and double click alternate between altering the row and cancelling.
    void enterAlterna() {
        JanelaTransacao j;
        j.clicaLinha(1);
        // The edit state decides what both gestures do: they start altering when browsing and
        // cancel when editing. The test mixes them to show that each undoes what the other began.
        j.t().Lista_DuploClique();
        QVERIFY(comum::programa().EstaAlterando);
        QVERIFY(j.t().FrameCheque()->isEnabled());
        // The key code goes in by reference. The handler sets it to 0 to tell the caller that
        // Enter has been consumed.
        int enter = 13;
        j.t().Lista_Enter(enter);
        QCOMPARE(enter, 0);
        QVERIFY(!comum::programa().Editando());
        QVERIFY(!j.t().FrameCheque()->isEnabled());
        enter = 13;
        j.t().Lista_Enter(enter);
        QVERIFY(comum::programa().EstaAlterando);
        j.t().Lista_DuploClique();
        QVERIFY(!comum::programa().Editando());
    }

    void habilitaCheque() {
        JanelaTransacao j;
        for (bool h : {true, false}) {
            // One call switches the whole window between browsing and entry: the frame, the
            // toolbars, the commands and the styles of the boxes. Barra1 and Barra2 are exclusive,
            // and turning the mode on and then off shows that each change is undone.
            j.t().HabilitaCheque(h);
            QCOMPARE(j.t().FrameCheque()->isEnabled(), h);
            QCOMPARE(j.menu().BarraVisivel(QStringLiteral("Barra2")), h);
            QCOMPARE(j.menu().BarraVisivel(QStringLiteral("Barra1")), !h);
            QCOMPARE(j.habilitada("ID_Gravar"), h);
            for (const char* id : {"ID_Novo", "ID_Conciliar", "ID_Ordenarpor", "ID_Extrato", "ID_ChequesPredatados"})
                QVERIFY2(j.habilitada(id) == !h, id);
            // The boxes are plain text while browsing, and take their date and list behaviour only
            // during an edit.
            QCOMPARE(j.t().TextoC(1)->estilo(), h ? comum::CaixaEntrada::Data : comum::CaixaEntrada::Simples);
            QCOMPARE(j.t().TextoC(6)->estilo(), h ? comum::CaixaEntrada::Lista : comum::CaixaEntrada::Simples);
        }
    }

    void campoFaltando_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QStringList>("caixas"); // TextoC 0..6
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("campo");
        // A complete set of boxes, each case spoiling one of them. Box 3 is empty even here, so it
        // is not a required field.
        const QStringList cheio{"12", "05-03-2009", "Ana", "", "Despesas", "Aluguel", "Aluguel"};
        QTest::newRow("completo") << 0 << cheio << "10,00" << -1;
        QStringList c = cheio;
        c[0] = "abc";
        QTest::newRow("cheque sem número") << 0 << c << "10,00" << 0;
        // The same unusable number passes for a debit: only type 0, the cheque, has to have a
        // number.
        QTest::newRow("débito sem número") << 1 << c << "10,00" << -1;
        c = cheio;
        c[1] = "31-02-2009";
        QTest::newRow("data inválida") << 0 << c << "10,00" << 1;
        c = cheio;
        c[2] = "  ";
        QTest::newRow("favorecido em branco") << 0 << c << "10,00" << 2;
        c = cheio;
        c[6] = "";
        QTest::newRow("histórico em branco") << 0 << c << "10,00" << 6;
        // The amount is not one of the TextoC boxes, so its absence is reported with an index of
        // its own, 9.
        QTest::newRow("valor zero") << 0 << cheio << "" << 9;
        c = cheio;
        c[5] = "";
        QTest::newRow("categoria vazia") << 0 << c << "10,00" << 5;
    }
    void campoFaltando() {
        QFETCH(int, tipo);
        QFETCH(QStringList, caixas);
        QFETCH(QString, valor);
        QFETCH(int, campo);
        JanelaTransacao j;
        j.t().TipoOperacao(tipo)->setChecked(true);
        for (int i = 0; i < 7; ++i)
            j.t().TextoC(i)->DefineTexto(caixas.at(i));
        j.t().VrCheque()->DefineTexto(valor);
        // Starts at a value that no case expects. A -1 afterwards therefore proves that
        // CampoFaltando wrote "nothing missing", and not that it left the argument alone.
        int c = -2;
        j.t().CampoFaltando(c);
        QCOMPARE(c, campo);
    }

    // Every command ID once, in menu order, each answering its dialog; the window stays sound.
    void todosOsComandos() {
        JanelaTransacao j;
        QStringList executados;
        connect(&j.t(), &Transacao::comandoExecutado, &j.t(), [&](const QString& id) { executados << id; });
        const QStringList ids = j.menu().Ids();
        QVERIFY(ids.contains(QStringLiteral("ID_Filtrar")));
        QStringList titulos; // of the modal windows the commands opened
        for (const QString& id : ids) {
            // ID_Sair would close the window in the middle of the loop and is clicked at the end.
            // IDs without an action and those that only open a submenu have nothing to trigger.
            if (id == QLatin1String("ID_Sair") || !j.menu().Acao(id) || j.menu().Menu(id)) continue;
            QuandoModal(
                [&titulos](QWidget* w) {
                    // The reconciliation dialog is accepted, so that the mode really starts. Any
                    // other window is noted by title and closed, since leaving it open would hold
                    // the loop.
                    if (auto* d = qobject_cast<Conciliacao*>(w))
                        d->Confirma();
                    else if (w) {
                        titulos << w->windowTitle();
                        w->close();
                    }
                },
                3);
            // Availability is read before the trigger because the command can change it. A
            // disabled command is not expected to emit comandoExecutado.
            const bool podia = j.menu().Disponivel(id);
            if (podia) j.menu().Acao(id)->trigger();
            // The help mode captures the next click, so it has to be left before another command
            // is tried.
            if (QWhatsThis::inWhatsThisMode()) QWhatsThis::leaveWhatsThisMode();
            QTest::qWait(5);
            if (podia) QVERIFY2(executados.contains(id), qPrintable(id));
            // An edit or a reconciliation left running would disable many of the commands still to
            // come, and the loop would pass over them without testing them.
            if (comum::programa().Editando()) QVERIFY(j.clica("ID_Cancelar"));
            if (j.menu().Estado(QStringLiteral("ID_Conciliar"))) QVERIFY(j.clica("ID_Conciliar"));
        }
        // The three report tools open their previews; Imprimir and Filtrar say nothing.
        for (const char* t : {"Cheques Emitidos não compensados", "Cheques Pré-datados", "Controle Bancário"})
            QVERIFY2(titulos.contains(QString::fromUtf8(t)), t);
        // The count is taken here because the loop above may have shown messages. Only these two
        // direct calls must add none.
        const int antes = static_cast<int>(j.mensagens().size());
        j.t().CliqueFerramenta(QStringLiteral("ID_Imprimir"));
        j.t().CliqueFerramenta(QStringLiteral("ID_Filtrar"));
        QCOMPARE(j.mensagens().size(), antes);
        QVERIFY(j.clica("ID_Sair"));
        QVERIFY(!j.t().isVisible());
    }

    // The placement the preview copies, in twips, after a resize: the inner scale starts at 0, 0, so
    // each report preview opened from the register shows its viewer whole, toolbar included.
    void medidas() {
        JanelaTransacao j;
        j.t().show();
        QVERIFY(QTest::qWaitForWindowExposed(&j.t()));
        j.t().resize(700, 520);
        QTest::qWait(5);
        // A reference to the global array, not a copy, so the checks after the move below read the
        // updated values.
        const auto& m = comum::programa().MedidasPrincipal;
        // Pixels are turned into twips at 15 to one, so an inner width of 700 is stored as 10500.
        // Entries 0 to 3 are the outer top, left, height and width; 6 and 7 are the inner height
        // and width.
        QCOMPARE(m[3], j.t().frameGeometry().width() * 15);
        QCOMPARE(m[2], j.t().frameGeometry().height() * 15);
        QCOMPARE(m[4], 0);
        QCOMPARE(m[5], 0);
        QCOMPARE(m[6], j.t().height() * 15);
        QCOMPARE(m[7], j.t().width() * 15);
        // The window keeps a copy for the previews, and it has to follow each resize together with
        // the global array.
        QCOMPARE(j.t().MedidasVisualiza, m);
        // A move stores the new place too.
        j.t().move(40, 30);
        QTRY_COMPARE(m[1], j.t().frameGeometry().left() * 15);
        QCOMPARE(m[0], j.t().frameGeometry().top() * 15);
        for (const char* id : {"ID_Extrato", "ID_RelChequesEmitidos", "ID_RelPredatados"}) {
            QRect visor, barra, janela;
            bool barraVisivel = false;
            // The geometry is copied out while the preview exists, because it is closed at the end
            // of the callback and checked only after the command returns.
            QuandoModal([&](QWidget* w) {
                if (auto* v = qobject_cast<comum::Visualiza*>(w)) {
                    // Activating the preview and processing events lets it finish its layout.
                    // Measured earlier, the viewer could still have its initial size.
                    QApplication::setActiveWindow(v);
                    QCoreApplication::processEvents();
                    janela = v->rect();
                    visor = v->Visual()->geometry();
                    if (auto* b = v->Visual()->findChild<QToolBar*>()) {
                        barraVisivel = b->isVisibleTo(v);
                        // The toolbar lies inside the viewer, so its position is mapped to the
                        // preview's coordinates before being compared with the preview's
                        // rectangle.
                        barra = QRect(b->mapTo(v, QPoint(0, 0)), b->size());
                    }
                }
                // Whatever modal window appears is closed, even one that is not a preview. The
                // command would not return otherwise.
                if (w) w->close();
            });
            j.t().CliqueFerramenta(QString::fromLatin1(id));
            // Stays empty if no preview appeared, which would otherwise leave nothing real to
            // compare below.
            QVERIFY2(!janela.isEmpty(), id);
            QVERIFY2(janela.contains(visor), id);
            QVERIFY2(barraVisivel && janela.contains(barra), id);
        }
    }

    // The right button: the browsing pop-up, or the edit one while a movement is entered.
    void popups() {
        JanelaTransacao j;
        auto entradas = std::make_shared<QStringList>();
        comum::teste::QuandoPopup(QString(), entradas);
        j.t().MenuBotao(j.t().Lista());
        QCOMPARE(*entradas, (QStringList{"&Novo Lancto", "&Alterar Lancto", "&Excluir Lancto", "-",
                                         "Conciliar &Lanctos", "-", "O que é isto?"}));
        // Nothing was picked from the menu, so no control may be left waiting as the target of "O
        // que é isto?".
        QVERIFY(!j.t().AlvoOqueE);
        QVERIFY(j.clica("ID_Novo"));
        entradas->clear();
        // "O que é isto?" picked: help on the frame's topic.
        comum::teste::QuandoPopup(QStringLiteral("O que é isto?"), entradas);
        // The same call gives another menu because an edit is now running. Picking the help entry
        // answers for the control passed in, here the entry frame.
        j.t().MenuBotao(j.t().FrameCheque());
        QCOMPARE(*entradas, (QStringList{"&Gravar Lancto", "&Cancelar", "-", "O que é isto?"}));
        QCOMPARE(j.falsos.ajuda.abertas.last().second, 200);
    }

    // What the user reads: a cheque view's count and total have room for thousands of cheques and a
    // total of millions; a row made current (a new last row among many) shows both of its lines.
    void legiveis() {
        JanelaTransacao j;
        j.t().show();
        QVERIFY(QTest::qWaitForWindowExposed(&j.t()));
        // Barra1's eight items show whole, none in the band's overflow.
        QVERIFY(j.menu().Barra(QStringLiteral("Barra1"))->sizeHint().width() <= j.t().width());
        const QRect entre = j.t().SaldoCheques()->geometry();
        QVERIFY(j.clica("ID_ChequesEmitidos"));
        const QLabel* legenda = j.t().SaldoCheques();
        // Builds the caption with the same function the window uses, at 99.999 cheques and a total
        // just under a thousand million, and measures it in the label's own font.
        const QString maior = SaldoCheques(Visao::Emitidos, 99999, comum::Moeda::deDouble(999999999.99));
        QVERIFY2(legenda->fontMetrics().horizontalAdvance(maior) <= legenda->contentsRect().width(), qPrintable(maior));
        QVERIFY(j.clica("ID_Movimentonormal"));
        // The label is moved or widened for the cheque views, so its geometry has to come back
        // exactly for the selection count shown during reconciliation.
        QCOMPARE(j.t().SaldoCheques()->geometry(), entre);

        // A copy and not a reference, since PoeLinha adds to Linhas and may move its elements. An
        // index of -1 appends, so the six rows become 36.
        LinhaBanco nova = j.t().Linhas.first();
        for (int i = 0; i < 30; ++i)
            j.t().PoeLinha(-1, nova);
        const int ultima = static_cast<int>(j.t().Linhas.size()) - 1;
        // Making the row current must also scroll it into view. The viewport has to contain the
        // row's whole rectangle, both lines of it.
        j.lista().DefineListIndex(ultima);
        const QRect linha = j.lista().visualRect(j.lista().model()->index(ultima, 0));
        QVERIFY(j.lista().viewport()->rect().contains(linha));
    }

    // "O que é isto?" and then a click on a control: the control's help topic.
    void oQueEIsto() {
        JanelaTransacao j;
        j.t().show();
        QVERIFY(QTest::qWaitForWindowExposed(&j.t()));
        QVERIFY(j.clica("ID_Oqueéisto?"));
        QVERIFY(QWhatsThis::inWhatsThisMode());
        // In help mode the click is taken as a question about the control below it, and the mode
        // ends by itself after that one click.
        QTest::mouseClick(j.lista().viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(!QWhatsThis::inWhatsThisMode());
        QVERIFY(!j.falsos.ajuda.abertas.isEmpty());
        QCOMPARE(j.falsos.ajuda.abertas.last().second, 200);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstTransacaoJanela)
#include "tst_transacao_janela.moc"
