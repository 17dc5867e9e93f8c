// The line editor: the caption states of the three buttons, the grid locked while a line is open,
// new lines at the next index, alterations written back through the row's index after sorting,
// removal keeping the element at 0; and the payment-line fields wired to it.
#include "core/LinhasEditaveis.h"
#include "core/VB.h"
#include "testing/Falsos.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoNumero.h"
#include "ui/EditorLinhas.h"
#include "ui/ListaLinhas.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace comum;

namespace pagto {
// The element type kept in LinhasEditaveis. The functions below sit in the same namespace so that
// argument-dependent lookup can find them from a template that knows only the type.
struct Reg {
    QString vencimento;
    Moeda valor;
    int sequencia = 0;
};
Moeda ValorDaLinha(const Reg& r) {
    return r.valor;
}
// Only the value is cleared. The due date and the index stay, which is why a removed element can
// still be read with its old date and a zero value in excluiEReinclui.
void ZeraLinha(Reg& r) {
    r.valor = Moeda();
}
} // namespace pagto

namespace {

// A small window as the sales record wires it: due date and value fields, a grid of
// "due date, value, index" rows sorted by due date, the lines and their total.
struct Janela {
    // Must stay the first member: the initializers below pass its address as parent, and it owns
    // and deletes those widgets. The callbacks capture this, so a Janela has to stay where it was
    // built.
    QWidget w;
    ListaLinhas* lista = new ListaLinhas(&w);
    QPushButton* b[3] = {new QPushButton(&w), new QPushButton(&w), new QPushButton(&w)};
    QLineEdit* venc = new QLineEdit(&w);
    QLineEdit* valor = new QLineEdit(&w);
    LinhasEditaveis<pagto::Reg> linhas;
    Moeda total;
    // Read through a callback at the moment it is needed, so a test can switch editing off and on
    // after the editor exists.
    bool editando = true;
    // Records the calls to limpa and mostra in order. Filling the fields through carrega leaves no
    // entry, so the tests can tell the two apart.
    QStringList eventos;
    // Null until the constructor's last statement. The totaliza callback goes through this
    // pointer, so it must not run before then.
    EditorLinhas* editor = nullptr;

    Janela() {
        auto* l = new QVBoxLayout(&w);
        l->addWidget(lista);
        for (auto* x : b)
            l->addWidget(x);
        l->addWidget(venc);
        l->addWidget(valor);
        // The third column holds the element's index, the last field of each row text. It is what
        // links a row to its element once sorting has moved the row.
        lista->DefineColunas({ColunaLista(QStringLiteral("vencimento")), ColunaLista(QStringLiteral("valor")),
                              ColunaLista(QString(), 0, Qt::AlignLeft, {}, true)});
        EditorLinhas::Acoes a;
        a.habilita = [this](bool aberta) {
            venc->setEnabled(aberta);
            valor->setEnabled(aberta);
        };
        a.limpa = [this] {
            eventos << QStringLiteral("limpa");
            venc->clear();
            valor->clear();
        };
        // Besides filling the fields, this selects the row, so fields and selection agree
        // afterwards. The next callback, carrega, fills the fields and leaves the selection alone.
        a.mostra = [this](int linha) {
            eventos << QStringLiteral("mostra %1").arg(linha);
            venc->setText(lista->ColList(0, linha));
            valor->setText(lista->ColList(1, linha));
            lista->DefineListIndex(linha);
        };
        a.carrega = [this](int linha) {
            venc->setText(lista->ColList(0, linha));
            valor->setText(lista->ColList(1, linha));
        };
        // Gives the editor each of its three answers. The text "duplicada" stands in for a
        // duplicate found and cancels the line. Otherwise the fixed "x" entries keep the other
        // checks out of the way, so it is the due date and the value that decide between staying
        // open and saving.
        a.verifica = [this] {
            if (venc->text() == QLatin1String("duplicada")) return EditorLinhas::Cancela;
            return PagtoIncompleto(PodeGravarPagto({venc->text(),
                                                    QStringLiteral("x"),
                                                    {},
                                                    QStringLiteral("x"),
                                                    QStringLiteral("x"),
                                                    valor->text()}))
                       ? EditorLinhas::FicaAberta
                       : EditorLinhas::Grava;
        };
        a.proximoIndice = [this] { return linhas.ProximoIndice(); };
        // The same index goes into the list, into the element and into the returned row text. If
        // they differed, a later alteration or removal would reach the wrong element. The second
        // argument is not needed here.
        a.grava = [this](int indice, int) {
            linhas.Define(indice, {venc->text(), MoedaBR(valor->text()), indice});
            return MontaLinha({venc->text(), valor->text()}, indice);
        };
        a.remove = [this](int indice) { linhas.Remove(indice); };
        // Adds up the value column of the grid rows, not the elements, so a removed line leaves
        // the total together with its row.
        a.totaliza = [this] { total = SomaColuna(editor->Linhas(), 1); };
        // Sorted as dates, since as plain text 31-01-2010 would come after 01-02-2010.
        a.reordena = [this] { lista->Ordena({{0, ListaLinhas::Data}}); };
        a.editando = [this] { return editando; };
        editor = new EditorLinhas(lista, b[0], b[1], b[2], LegendasLancto(), a, &w);
    }

    // One button both opens and saves: the first click opens a new line, the second saves it. The
    // texts go in between because opening empties the fields. Call it with no line open, or the
    // first click would save that one. When the check refuses the line, it is still open on
    // return.
    void novo(const QString& v, const QString& valorTexto) {
        editor->Clique(0);
        venc->setText(v);
        valor->setText(valorTexto);
        editor->Clique(0);
    }
    // Uses isHidden because the window is never shown, and isVisible would be false for every
    // button. A hidden remove button is written as "-".
    QString legendas() const {
        return b[0]->text() + u'|' + b[1]->text() + u'|' + (b[2]->isHidden() ? QStringLiteral("-") : b[2]->text());
    }
};

} // namespace

// Each test builds its own widgets, so nothing carries over between them. Clique takes the
// button's position: 0 is new or save, 1 is alter or cancel, 2 is remove.
class TesteEditorLinhas : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void estadosDasLegendas() {
        Janela j;
        QCOMPARE(j.legendas(), QStringLiteral("Novo Lancto|Alterar Lancto|Excluir Lancto"));
        QCOMPARE(j.b[0]->toolTip(), QStringLiteral("Inserir lançamento"));
        QCOMPARE(j.b[2]->toolTip(), QStringLiteral("Excluir lancamento(s) selecionado(s)"));
        QVERIFY(!j.venc->isEnabled());

        j.editor->Clique(0);
        QCOMPARE(j.legendas(), QStringLiteral("Gravar Lancto|Cancelar|-"));
        QVERIFY(j.editor->Aberta());
        QVERIFY(j.editor->Novo());
        QVERIFY(j.lista->SomenteLeitura());
        QVERIFY(j.venc->isEnabled());
        // The hidden remove button does nothing even when pressed by the program.
        j.editor->Clique(2);
        QVERIFY(j.editor->Aberta());

        j.editor->Clique(1);
        QCOMPARE(j.legendas(), QStringLiteral("Novo Lancto|Alterar Lancto|Excluir Lancto"));
        QVERIFY(!j.lista->SomenteLeitura());
        QVERIFY(!j.venc->isEnabled());
        // Indexes start at 1, so an upper bound of 0 means no element was ever stored: the
        // cancelled line took no index.
        QCOMPARE(j.linhas.UBound(), 0);
        QCOMPARE(j.eventos.last(), QStringLiteral("limpa")); // empty grid: cancelling empties the fields

        const LegendasEditor item = LegendasItem();
        QCOMPARE(item.novo + item.alterar + item.excluir + item.gravar + item.cancelar,
                 QStringLiteral("Novo ItemAlterar ItemExcluir ItemGravar ItemCancelar"));
        QCOMPARE(item.dicaExcluir, QStringLiteral("Excluir lançamento(s) selecionado(s)"));
    }

    // The later date is saved first, so the sort has to move a row: element 2 ends in row 0 and
    // element 1 in row 1.
    void gravaNovasLinhasOrdenadas() {
        Janela j;
        j.novo(QStringLiteral("05-03-2010"), QStringLiteral("300,00"));
        j.novo(QStringLiteral("05-01-2010"), QStringLiteral("1.200,50"));
        QCOMPARE(j.legendas(), QStringLiteral("Novo Lancto|Alterar Lancto|Excluir Lancto"));
        QVERIFY(!j.editor->Novo());
        QVERIFY(!j.lista->SomenteLeitura());
        QCOMPARE(j.editor->Linhas(),
                 QStringList({QStringLiteral("05-01-2010\t1.200,50\t2"), QStringLiteral("05-03-2010\t300,00\t1")}));
        QCOMPARE(j.lista->ListIndex(), 0); // the saved row, found again after sorting
        // 300,00 plus 1.200,50 is 1.500,50, or 150050 cents.
        QCOMPARE(j.total, Moeda::deCentavos(150050));
        QCOMPARE(j.linhas.UBound(), 2);
    }

    void gravacaoRecusadaFicaAberta_data() {
        QTest::addColumn<QString>("venc");
        QTest::addColumn<QString>("valor");
        QTest::newRow("sem vencimento") << ""
                                        << "10,00";
        QTest::newRow("sem valor") << "05-01-2010"
                                   << "  ";
    }
    void gravacaoRecusadaFicaAberta() {
        QFETCH(QString, venc);
        QFETCH(QString, valor);
        Janela j;
        j.novo(venc, valor);
        QVERIFY(j.editor->Aberta());
        QCOMPARE(j.venc->text(), venc); // nothing the user typed is lost
        QCOMPARE(j.lista->ListCount(), 0);
        QCOMPARE(j.linhas.UBound(), 0);
    }

    // A duplicate cancels the open line; the row selected before "Novo" is shown again.
    void verificacaoQueCancela() {
        Janela j;
        j.novo(QStringLiteral("05-01-2010"), QStringLiteral("10,00"));
        j.novo(QStringLiteral("05-02-2010"), QStringLiteral("20,00"));
        j.lista->DefineListIndex(1);
        // Forgets the events of the two saves above, leaving only those of the cancelled line:
        // "limpa" from opening it and "mostra 1" from going back to the selected row.
        j.eventos.clear();
        j.novo(QStringLiteral("duplicada"), QStringLiteral("5,00"));
        QVERIFY(!j.editor->Aberta());
        QCOMPARE(j.eventos, QStringList({QStringLiteral("limpa"), QStringLiteral("mostra 1")}));
        // Still 2: the cancelled line never reached grava, so index 3 was not used.
        QCOMPARE(j.linhas.UBound(), 2);
        QCOMPARE(j.lista->ListCount(), 2);
    }

    // The element is found through the row's index, whatever the row's place after sorting.
    void alteraPeloIndiceDaLinha() {
        Janela j;
        j.novo(QStringLiteral("05-03-2010"), QStringLiteral("300,00"));
        j.novo(QStringLiteral("05-01-2010"), QStringLiteral("100,00"));
        // Sorting put element 2, of 05-01-2010, in row 0. Row and element numbers therefore
        // differ, and using the row number as an index would be noticed.
        j.lista->DefineListIndex(1); // row 1 holds element 1
        j.editor->Clique(1);
        QVERIFY(j.editor->Aberta());
        QVERIFY(!j.editor->Novo());
        QCOMPARE(j.editor->LinhaSelecionada(), 1);
        QCOMPARE(j.venc->text(), QStringLiteral("05-03-2010"));
        // Locked: the user cannot pick another row, so the alteration goes back to its own.
        QTest::mouseClick(j.lista->viewport(), Qt::LeftButton, {},
                          j.lista->visualRect(j.lista->model()->index(0, 0)).center());
        QVERIFY(j.lista->Selected(1));
        j.venc->setText(QStringLiteral("01-01-2010"));
        j.valor->setText(QStringLiteral("350,00"));
        j.editor->Clique(0);
        // An alteration writes over element 1 and adds none, so the upper bound does not grow.
        QCOMPARE(j.linhas.UBound(), 2);
        QCOMPARE(j.linhas[1].vencimento, QStringLiteral("01-01-2010"));
        QCOMPARE(j.linhas[1].valor, Moeda::deInteiro(350));
        QCOMPARE(j.editor->Linhas(),
                 QStringList({QStringLiteral("01-01-2010\t350,00\t1"), QStringLiteral("05-01-2010\t100,00\t2")}));
        // The new date, 01-01-2010, moves the altered row from 1 to 0, and the selection follows
        // it.
        QCOMPARE(j.lista->ListIndex(), 0);
        QCOMPARE(j.total, Moeda::deInteiro(450));
    }

    void alterarSemLinhaNaoAbre() {
        Janela j;
        j.editor->Clique(1); // empty grid
        QVERIFY(!j.editor->Aberta());
        j.novo(QStringLiteral("05-01-2010"), QStringLiteral("10,00"));
        // Saving leaves the new row selected, so the selection has to be cleared to reach the case
        // of a filled grid with no row chosen.
        j.lista->LimpaSelecao();
        j.editor->Clique(1);
        QVERIFY(!j.editor->Aberta());
        QCOMPARE(j.editor->LinhaSelecionada(), -1);
    }

    // Removal and re-adding: the element stays at 0, the new line takes the next index.
    void excluiEReinclui() {
        // Takes the place of the message boxes: answers are queued beforehand and the questions
        // shown are recorded. An answer must be queued before the click, because the question is
        // asked during it.
        teste::InstalaFalsos falsos;
        Janela j;
        j.novo(QStringLiteral("05-01-2010"), QStringLiteral("100,00"));
        j.novo(QStringLiteral("05-02-2010"), QStringLiteral("200,00"));
        j.lista->DefineListIndex(0);

        falsos.mensagens.respostas.enqueue(vb::No);
        j.editor->Clique(2);
        QCOMPARE(falsos.mensagens.ultima().texto, QStringLiteral("Deseja excluir o lançamento de 05-01-2010?"));
        QCOMPARE(falsos.mensagens.ultima().titulo, QStringLiteral("Exclusão"));
        QCOMPARE(falsos.mensagens.ultima().icone(), int(vb::Question));
        QCOMPARE(falsos.mensagens.ultima().botoes(), int(vb::YesNo));
        QCOMPARE(j.lista->ListCount(), 2);
        QCOMPARE(j.linhas[1].valor, Moeda::deInteiro(100));

        falsos.mensagens.respostas.enqueue(vb::Yes);
        j.eventos.clear();
        j.editor->Clique(2);
        QCOMPARE(j.lista->ListCount(), 1);
        // The grid lost a row but the list keeps its size, so the index held by the remaining row
        // is still right.
        QCOMPARE(j.linhas.UBound(), 2);
        QCOMPARE(j.linhas[1].vencimento, QStringLiteral("05-01-2010"));
        QCOMPARE(j.linhas[1].valor, Moeda());
        QCOMPARE(j.total, Moeda::deInteiro(200));
        // The remaining row has moved up to 0 and is shown in the fields.
        QCOMPARE(j.eventos, QStringList({QStringLiteral("mostra 0")}));

        j.novo(QStringLiteral("05-01-2010"), QStringLiteral("100,00"));
        QCOMPARE(j.linhas.UBound(), 3);
        // The new line has the earlier date and sorts into row 0, yet it carries index 3: the
        // index of the removed element is not given out again.
        QCOMPARE(IndiceDaLinha(j.lista->List(0)), 3);
        // The removed element counts as zero: 0 + 200 + 100 = 300.
        QCOMPARE(j.linhas.Soma(), Moeda::deInteiro(300));
        QCOMPARE(j.linhas.Vivas(), QList<int>({2, 3}));

        // Removing the last rows empties the fields.
        for (int i = 0; i < 2; ++i) {
            // Row 0 both times, since the second row moves up once the first is gone.
            j.lista->DefineListIndex(0);
            falsos.mensagens.respostas.enqueue(vb::Yes);
            j.editor->Clique(2);
        }
        QCOMPARE(j.lista->ListCount(), 0);
        QCOMPARE(j.eventos.last(), QStringLiteral("limpa"));
        QCOMPARE(j.total, Moeda());
        QVERIFY(j.linhas.Vivas().isEmpty());
        // Even with the grid empty, numbering goes on after the highest index used, 3.
        QCOMPARE(j.linhas.ProximoIndice(), 4);

        // Nothing selected or nothing there: no question, nothing removed.
        const auto perguntas = falsos.mensagens.mostradas.size();
        j.editor->Clique(2);
        QCOMPARE(falsos.mensagens.mostradas.size(), perguntas);
    }

    void duploCliqueEEscolha() {
        Janela j;
        j.novo(QStringLiteral("05-01-2010"), QStringLiteral("100,00"));
        j.novo(QStringLiteral("05-02-2010"), QStringLiteral("200,00"));
        // Created after the two saves, so only the choices made below are counted.
        QSignalSpy escolhidas(j.editor, &EditorLinhas::linhaEscolhida);

        j.editando = false;
        j.lista->DefineListIndex(1);
        // The signal is emitted directly, without a mouse. With editing off, a double click must
        // not open the row.
        Q_EMIT j.lista->duploClique(1);
        QVERIFY(!j.editor->Aberta());

        j.editando = true;
        Q_EMIT j.lista->duploClique(1);
        QVERIFY(j.editor->Aberta());
        QVERIFY(!j.editor->Novo());

        // While a line is open a chosen row is reported but does not overwrite the fields.
        j.venc->setText(QStringLiteral("digitado"));
        Q_EMIT j.lista->escolheu(0);
        QCOMPARE(escolhidas.size(), 1);
        QCOMPARE(j.venc->text(), QStringLiteral("digitado"));
        j.editor->CancelaAberta();
        QVERIFY(!j.editor->Aberta());
        QCOMPARE(j.venc->text(), QStringLiteral("05-02-2010")); // the row opened is shown again

        Q_EMIT j.lista->escolheu(0);
        QCOMPARE(j.venc->text(), QStringLiteral("05-01-2010"));
        // Two choices, two reports: showing the row again after the cancel did not count as a
        // choice.
        QCOMPARE(escolhidas.size(), 2);
        QCOMPARE(escolhidas.last().at(0).toInt(), 0);
    }

    // The payment-line fields: proposals when the due date is entered on a new line, the value
    // warning, the payment-date preset and the bank check.
    void camposDePagamento() {
        teste::InstalaFalsos falsos;
        falsos.relogio.momento = QDateTime(QDate(2026, 12, 16), QTime(10, 0));
        QWidget w;
        auto* lista = new ListaLinhas(&w);
        QPushButton* b[3] = {new QPushButton(&w), new QPushButton(&w), new QPushButton(&w)};
        // Filled by position, so the order must follow the members of Campos. Swapping two fields
        // of the same type would still compile.
        CamposPagamento::Campos c{new CampoData(&w),    new CampoData(&w),    new CaixaEntrada(&w),
                                  new CaixaEntrada(&w), new CaixaEntrada(&w), new CampoNumero(&w)};
        c.banco->Adiciona(QStringLiteral("Conta Movimento"));
        c.valor->DefineFormato(QStringLiteral("##,##0.00"));
        EditorLinhas::Acoes a;
        // Only limpa is supplied: this test opens a new line and never saves it.
        a.limpa = [&] {
            for (auto* x : {c.vencimento, c.pagamento, c.duplicata, c.banco, c.cheque})
                x->DefineTexto({});
            c.valor->Limpa();
        };
        // The editor lives on the stack, so no parent is passed; a parent would try to delete it.
        // It is declared before the payment fields object, which holds its address, and so
        // outlives it.
        EditorLinhas editor(lista, b[0], b[1], b[2], LegendasLancto(), a);
        // Seven fields split by tabs, with payment date and duplicate number empty. The two
        // values, 500,00 and 300,00, leave 200,00 of the document's 1.000,00.
        lista->InsertRow(QStringLiteral("31-01-2009\t\t\tConta Movimento\t1520\t500,00\t1"));
        lista->InsertRow(QStringLiteral("02-03-2009\t\t\tConta Movimento\t\t300,00\t2"));
        QStringList dialogos;
        QString respostaDialogo;
        CamposPagamento::Fontes f;
        f.dataDocumento = [] { return QStringLiteral("31-12-2008"); };
        f.valorDocumento = [] { return Moeda::deInteiro(1000); };
        f.vencimentoDoBuffer = [] { return QStringLiteral("02-03-2009"); };
        // Stands in for the bank dialog: it records the text it was opened with and returns the
        // current answer. An empty answer means cancelled. The answer is captured by reference, so
        // changing it later affects the next call.
        f.abreDialogoBanco = [&](const QString& t) {
            dialogos << t;
            return respostaDialogo;
        };
        CamposPagamento campos(c, &editor, f);

        // Entering the due date while altering proposes nothing.
        Q_EMIT c.vencimento->ganhouFoco();
        QCOMPARE(c.vencimento->Texto(), QString());

        editor.Clique(0);
        c.vencimento->DefineTexto(QStringLiteral("01-01-2001"));
        Q_EMIT c.vencimento->ganhouFoco();
        // The date already in the field is replaced by the day after 02-03-2009, the due date of
        // the last row.
        QCOMPARE(c.vencimento->Texto(), QStringLiteral("03-03-2009"));
        QCOMPARE(c.banco->Texto(), QStringLiteral("Conta Movimento"));
        QCOMPARE(c.cheque->Texto(), QString()); // the last row has no cheque and none was remembered
        // The proposed value is what is still to be paid: 1000 - 500 - 300 = 200.
        QCOMPARE(c.valor->ValorMoeda(), Moeda::deInteiro(200));
        QCOMPARE(campos.Memoria().RestoPagto, Moeda::deInteiro(200));
        QCOMPARE(campos.PodeGravarPagto(), 1);

        Q_EMIT c.valor->ganhouFoco();
        QVERIFY(falsos.mensagens.mostradas.isEmpty());
        // Entering the field with the proposed value in place gave no warning; entering it empty
        // does.
        c.valor->Limpa();
        Q_EMIT c.valor->ganhouFoco();
        QCOMPARE(falsos.mensagens.ultima().titulo, QStringLiteral("Soma supera Valor Total"));

        Q_EMIT c.pagamento->abrindoLista();
        QCOMPARE(c.pagamento->Texto(), QStringLiteral("02-03-2009"));
        // The preset fills an empty payment date only; a date already there is kept when the list
        // opens again.
        c.pagamento->DefineTexto(QStringLiteral("10-03-2009"));
        Q_EMIT c.pagamento->abrindoLista();
        QCOMPARE(c.pagamento->Texto(), QStringLiteral("10-03-2009"));

        // A listed bank (blanks around it aside) opens no dialog.
        c.banco->DefineTexto(QStringLiteral(" Conta Movimento "));
        Q_EMIT c.banco->perdeuFoco();
        QVERIFY(dialogos.isEmpty());
        // An unknown one does; cancelled, the bank is emptied.
        c.banco->DefineTexto(QStringLiteral("Banco Novo"));
        Q_EMIT c.banco->perdeuFoco();
        QCOMPARE(dialogos, QStringList({QStringLiteral("Banco Novo")}));
        QCOMPARE(c.banco->Texto(), QString());
        // Confirmed, the bank takes the account's description.
        c.banco->DefineTexto(QStringLiteral("Banco Novo"));
        respostaDialogo = QStringLiteral("Banco Novo - CC 123");
        Q_EMIT c.banco->perdeuFoco();
        QCOMPARE(c.banco->Texto(), QStringLiteral("Banco Novo - CC 123"));
        c.banco->DefineTexto(QStringLiteral("  "));
        Q_EMIT c.banco->perdeuFoco();
        // A bank of blanks alone counts as none, so no third dialog opens.
        QCOMPARE(dialogos.size(), 2);
    }
};

// Widgets need a QApplication, which this macro creates; the variant without a GUI would not do
// here.
QTEST_MAIN(TesteEditorLinhas)
#include "tst_editor_linhas.moc"
