// The input-cost and BDI sheet on a loaded products window: rows under their line rows, the
// captions and locks of each mode, the two column formulas, bad input refused with a message,
// the save of edited rows only, the close question, a failed save keeping the sheet open, the
// archive state and the right-click hint.
#include "core/Moeda.h"
#include "tst_produtela_janela.h"
#include "ui/BarraStatus.h"
#include "ui/Grade.h"
#include "ui/TaxaLucro.h"
#include "ui/Twips.h"
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QToolButton>

using produtos::TaxaLucro;
using teste::JanelaProdutos;

namespace {

void DuasLinhas(comum::BancoDados& b) {
    // Cimentos is created before Agregados and Bloco 19 before Bloco 14, so creation order cannot
    // pass for the sorted order that linhasDaTabela expects.
    teste::Linha(b, "Cimentos", false, {"Tubo 60"});
    teste::Linha(b, "Agregados", false, {"Bloco 19", "Bloco 14"});
    // Costs are stored as whole ten-thousandths: 1234567 is 123,4567 and shows as 123,46.
    // Disponivel is not set here; the 30,00 expected later is the physical 50 less the reserved
    // 20.
    b.executa("UPDATE Produtos SET PrecoCustoSemPerda = 1234567, Perda = 10, Lucro = 20, Fisico = 50, Reservado = 20, "
              "Minimo = 2 WHERE NomeProduto = 'Bloco 14'");
}

// Types into a cell as the user would (pasting the text), then Enter. False when the cell takes
// no editing.
bool Digita(comum::Grade& g, int col, int row, const QString& texto) {
    g.setCurrentCell(row - 1, col - 1);
    g.edit(g.model()->index(row - 1, col - 1));
    // edit() on an index returns nothing, so the editor is looked for among the viewport's
    // children. Closed editors can linger there until Qt deletes them, which is why only a visible
    // one counts.
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : g.viewport()->findChildren<QLineEdit*>())
        if (e->isVisible()) editor = e;
    if (!editor) return false;
    // setText replaces the whole content and is not held back by a validator, so even letters
    // reach the check made when Enter commits the cell.
    editor->setText(texto);
    QTest::keyClick(editor, Qt::Key_Return);
    // True means only that an editor opened; a value refused after Enter also gives true.
    return true;
}

struct Planilha {
    // Declared before the sheet so that it is destroyed after it: members go in reverse order, and
    // the sheet works on this window and its database.
    JanelaProdutos j;
    std::unique_ptr<TaxaLucro> t;
    explicit Planilha(const QString& modo, const std::function<void(comum::BancoDados&)>& prepara = DuasLinhas,
                      bool mortos = false)
        : j(prepara) {
        // Mode and archive flag are set before the sheet is built, since its title, locks and save
        // button follow them and the constructor is given nothing but the window.
        j.janela->TipoPlanilha = modo;
        j.janela->MortosCarregados = mortos;
        t = std::make_unique<TaxaLucro>(*j.janela);
        t->show();
        QCoreApplication::processEvents();
    }
    comum::Grade& g() const { return *t->Tabela(); }
    // Row numbers are looked up by name because the sheet sorts its rows; a result above 0 means
    // the product was found.
    int linha(const QString& nome) const { return g().Procura(TaxaLucro::ColNome, nome); }
};

} // namespace

// Tests that need a sheet open one of their own through Planilha. Fakes take the place of message
// boxes and sounds: answers are queued in mensagens.respostas before the action that asks, and the
// texts shown collect in mostradas, which is cleared just before an action whose messages are
// counted.
class TstTaxaLucro : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Two product lines: five rows, each line row before its products, by line then product name.
    void linhasDaTabela() {
        Planilha p("Produtos");
        comum::Grade& g = p.g();
        QCOMPARE(p.t->windowTitle(), QStringLiteral("Tabela de BDI's e Estoques"));
        QCOMPARE(p.t->Linhas(), 5);
        QCOMPARE(g.MaxRows(), 5);
        QStringList nomes;
        for (int r = 1; r <= 5; ++r)
            nomes << g.GetText(1, r);
        QCOMPARE(nomes, (QStringList{"Agregados", "Bloco 14", "Bloco 19", "Cimentos", "Tubo 60"}));
        QCOMPARE(g.GetText(1, 0), QStringLiteral("Nome do Produto"));
        QCOMPARE(g.GetText(10, 0), QStringLiteral("Estoque Disponível"));
        QVERIFY(g.ColunaOculta(11));
        QVERIFY(g.verticalHeader()->isHidden());
        // Line rows: locked across, nothing but the name, no formula results.
        for (int c = 1; c <= 10; ++c)
            QVERIFY(g.Travada(c, 4));
        // Row 4 is Cimentos. A formula run on a line row would show 0,00 here instead of a blank.
        QCOMPARE(g.GetText(5, 4), QString());
        QCOMPARE(g.GetText(10, 1), QString());
        // A product row: stored values with two decimals, the formulas over them, empty as 0,00.
        QCOMPARE(g.GetText(3, 2), QStringLiteral("123,46"));
        // 123,4567 with 10 % loss is 135,80237, shown as 135,80. Worked from the shown 123,46 it
        // would round to 135,81, so the formula on loading has to use the stored four decimals.
        QCOMPARE(g.GetText(5, 2), QStringLiteral("135,80"));
        QCOMPARE(g.GetText(10, 2), QStringLiteral("30,00"));
        QCOMPARE(g.GetText(3, 3), QStringLiteral("0,00"));
        QCOMPARE(g.GetText(9, 3), QStringLiteral("0,00"));
        QCOMPARE(g.GetText(2, 2), QStringLiteral("unid"));
        // The sheet opens on the cost column of the first product, below the line row, in this
        // mode too, where that column is locked.
        QCOMPARE(g.ColunaAtual(), 3);
        QCOMPARE(g.LinhaAtual(), 2);
        QVERIFY(!p.t->TabelaAlterada);
        QCOMPARE(p.t->Status()->texto(4), QStringLiteral("Usuário: ") + p.j.janela->NomeUsuario);
    }

    void travasPorModo_data() {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("editavel");
        // Ten columns in two modes make twenty cases. Only the cost, column 3, differs between the
        // modes.
        for (const QString& modo : {QStringLiteral("Insumos"), QStringLiteral("Produtos")}) {
            const auto linha = [&](const QString& nome, int col, bool editavel) {
                QTest::newRow(qPrintable(modo + ": " + nome)) << modo << col << editavel;
            };
            linha("nome", 1, false);
            linha("unidade", 2, false);
            linha("custo", 3, modo == "Insumos");
            for (int c : {4, 6, 7, 8, 9})
                linha(QString::number(c), c, true);
            linha("custo com perda", 5, false);
            linha("disponível", 10, false);
        }
    }
    void travasPorModo() {
        QFETCH(QString, modo);
        QFETCH(int, col);
        QFETCH(bool, editavel);
        Planilha p(modo, [](comum::BancoDados& b) {
            DuasLinhas(b);
            // Agregados becomes an input line, so each mode can be tried on a product of its own
            // kind: Bloco 14 for Insumos, Tubo 60 for Produtos.
            b.executa("UPDATE Linhas SET Insumo = -1 WHERE NomeLinha = 'Agregados'");
        });
        const int row = p.linha(modo == "Insumos" ? "Bloco 14" : "Tubo 60");
        QVERIFY(row > 0);
        QCOMPARE(p.t->windowTitle(), modo == "Insumos" ? QStringLiteral("Custo de Insumos e Aditivos")
                                                       : QStringLiteral("Tabela de BDI's e Estoques"));
        if (modo == "Produtos") QCOMPARE(p.g().GetText(1, 0), QStringLiteral("Nome do Produto"));
        const QString antes = p.g().GetText(col, row);
        // The result is ignored because a locked cell opens no editor. The text comparison below
        // tells the two cases apart, which needs a locked cell that does not already show 7,00.
        Digita(p.g(), col, row, "7");
        QCOMPARE(p.g().GetText(col, row) == QStringLiteral("7,00"), editavel);
        // A value typed over an equal one is not an edit, so the flag is expected only where the
        // cell really changed.
        QCOMPARE(p.t->TabelaAlterada, editavel && antes != QStringLiteral("7,00"));
    }

    // Cost and loss give the cost with loss, physical and reserved the available stock, at once;
    // the cost with loss takes no typing, so the save stores what cost and loss give.
    void formulas() {
        Planilha p("Insumos", [](comum::BancoDados& b) { teste::Linha(b, "Areias", true, {"Areia Lavada"}); });
        comum::Grade& g = p.g();
        const int r = p.linha("Areia Lavada");
        QVERIFY(Digita(g, 3, r, "100"));
        QVERIFY(Digita(g, 4, r, "10"));
        QCOMPARE(g.GetText(5, r), QStringLiteral("110,00"));
        QVERIFY(Digita(g, 8, r, "50"));
        QVERIFY(Digita(g, 9, r, "20"));
        QCOMPARE(g.GetText(10, r), QStringLiteral("30,00"));
        QVERIFY(!Digita(g, 10, r, "5"));
        QVERIFY(!Digita(g, 5, r, "200"));
        QVERIFY(Digita(g, 6, r, "1"));
        QCOMPARE(g.GetText(5, r), QStringLiteral("110,00")); // the BDI is no term of it
        // Edits are gathered by row: the five cells typed so far for one product give a single
        // entry, and the computed cost with loss is in it beside the typed values.
        auto e = p.t->Edicoes();
        QCOMPARE(e.size(), size_t(1));
        QCOMPARE(*e[0].PrecoCustoComPerda, 110.0);
        QVERIFY(Digita(g, 4, r, "20"));
        QCOMPARE(g.GetText(5, r), QStringLiteral("120,00"));
        // Three decimals typed: the cell keeps the two it shows, and the formula uses them.
        QVERIFY(Digita(g, 3, r, "10,005"));
        // 10,005 is rounded up to 10,01 when committed, and the number behind the cell is the
        // rounded one too: 10,01 × 1,20 = 12,012, shown as 12,01.
        QCOMPARE(g.GetText(3, r), QStringLiteral("10,01"));
        QCOMPARE(*g.GetFloat(3, r), 10.01);
        QCOMPARE(g.GetText(5, r), QStringLiteral("12,01"));
    }

    void entradaRuim_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QString>("mensagem"); // empty: none
        const QString limite = "O valor deve estar entre -999999999,99 e 999999999,99.";
        QTest::newRow("letras coladas") << 8 << "abc"
                                        << "50,00"
                                        << "O valor digitado não é um número.";
        QTest::newRow("acima do limite") << 8 << "1000000000"
                                         << "50,00" << limite;
        QTest::newRow("no limite") << 8 << "999999999,99"
                                   << "999999999,99"
                                   << "";
        // A refused entry puts the old value back, here the 20,00 reserved that DuasLinhas stored.
        QTest::newRow("abaixo do limite") << 9 << "-1000000000"
                                          << "20,00" << limite;
        QTest::newRow("estoque negativo") << 9 << "-5"
                                          << "-5,00"
                                          << "";
        QTest::newRow("taxa negativa") << 4 << "-1"
                                       << "-1,00"
                                       << "";
        QTest::newRow("taxa acima do limite") << 6 << "10000"
                                              << "20,00"
                                              << "O valor deve estar entre -9999,00 e 9999,00.";
        QTest::newRow("vazia vale zero") << 8 << ""
                                         << "0,00"
                                         << "";
    }
    void entradaRuim() {
        QFETCH(int, col);
        QFETCH(QString, digitado);
        QFETCH(QString, mostrado);
        QFETCH(QString, mensagem);
        Planilha p("Produtos");
        const int r = p.linha("Bloco 14");
        p.j.falsos.mensagens.mostradas.clear();
        QVERIFY(Digita(p.g(), col, r, digitado));
        // The thousands points are taken out of both sides, so the data can give 999999999,99
        // without minding how the cell groups its digits. The copy is needed because remove()
        // changes the string in place.
        QCOMPARE(p.g().GetText(col, r).remove('.'), QString(mostrado).remove('.'));
        QCOMPARE(p.j.falsos.mensagens.mostradas.isEmpty(), mensagem.isEmpty());
        if (!mensagem.isEmpty()) {
            QCOMPARE(p.j.falsos.mensagens.ultima().texto, mensagem);
            QVERIFY(!p.t->TabelaAlterada);
        }
    }

    // Keys as the user types them: the first cost cell opens in edit and typing replaces its value;
    // a key on another cell replaces that one; Esc inside a cell gives its value back and leaves
    // the sheet open.
    void digitarSubstituiOValor() {
        Planilha p("Insumos", [](comum::BancoDados& b) {
            teste::Linha(b, "Areias", true, {"Areia Lavada"});
            b.executa("UPDATE Produtos SET PrecoCustoSemPerda = 12000000, Perda = 3");
        });
        comum::Grade& g = p.g();
        QVERIFY(QTest::qWaitForWindowExposed(p.t.get()));
        const auto aberto = [&g] {
            for (QLineEdit* e : g.viewport()->findChildren<QLineEdit*>())
                if (e->isVisible()) return true;
            return false;
        };
        // Retried while events run, because the editor of the first cell may open only some time
        // after the window is shown.
        QTRY_VERIFY(aberto());
        const int r = g.LinhaAtual();
        QCOMPARE(g.GetText(3, r), QStringLiteral("1.200,00"));
        // The target is looked up again for each character: the first key may go to the grid and
        // open an editor, which then takes the focus and must get the rest.
        const auto teclas = [&](const QString& texto) {
            for (QChar c : texto) {
                QWidget* alvo = QApplication::focusWidget() ? QApplication::focusWidget() : &g;
                QTest::keyClick(alvo, c.toLatin1());
            }
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &g, Qt::Key_Return);
        };
        // The cell is open on 1.200,00. If its text were not selected, the typed 120 would be
        // joined to it instead of replacing it.
        teclas("120");
        QCOMPARE(g.GetText(3, r), QStringLiteral("120,00"));
        // 120 × 1,03 = 123,60, with the loss of 3 set up above; a loss of 5 then gives 126,00.
        QCOMPARE(g.GetText(5, r), QStringLiteral("123,60"));
        g.DefineCelulaAtual(4, r);
        g.setFocus();
        teclas("5");
        QCOMPARE(g.GetText(4, r), QStringLiteral("5,00"));
        QCOMPARE(g.GetText(5, r), QStringLiteral("126,00"));
        g.DefineCelulaAtual(3, r);
        g.setFocus();
        QTest::keyClick(&g, Qt::Key_9);
        QVERIFY(aberto());
        // Esc is sent to the focused editor. Sent to the sheet itself it would close it, as
        // perguntaAoFechar shows.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(p.t->isVisible());
        QCOMPARE(g.GetText(3, r), QStringLiteral("120,00"));
        // The 9 given up with Esc has left no trace: the single edited row holds 120 and 120 ×
        // 1,05 = 126.
        const auto e = p.t->Edicoes();
        QCOMPARE(e.size(), size_t(1));
        QCOMPARE(*e[0].PrecoCustoSemPerda, 120.0);
        QCOMPARE(*e[0].PrecoCustoComPerda, 126.0);
    }

    // Button 0 writes the edited row only, clears the program's price flag and closes.
    void gravarEFechar() {
        Planilha p("Produtos");
        // Set to true first, so that the false read after the click is the work of the save.
        p.j.janela->PrecosAtualizados = true;
        const int r = p.linha("Bloco 19");
        QVERIFY(Digita(p.g(), 6, r, "30"));
        QVERIFY(p.t->TabelaAlterada);
        p.t->BotaoGravar(0)->click();
        QVERIFY(!p.t->isVisible());
        QCOMPARE(p.t->result(), int(QDialog::Accepted));
        QVERIFY(!p.j.janela->PrecosAtualizados);
        QCOMPARE(p.j.banco.valor("SELECT Lucro FROM Produtos WHERE NomeProduto = 'Bloco 19'").toDouble(), 30.0);
        // The untouched row keeps its four decimals and its date.
        QCOMPARE(p.j.banco.valor("SELECT PrecoCustoSemPerda FROM Produtos WHERE NomeProduto = 'Bloco 14'").toLongLong(),
                 1234567);
        // The setup never gives this row a date, so a NULL here means the save did not stamp it.
        // Saving the shown 123,46 would likewise have turned the cost into 1234600.
        QVERIFY(p.j.banco.valor("SELECT DataPrecoCusto FROM Produtos WHERE NomeProduto = 'Bloco 14'").isNull());
        QVERIFY(p.j.falsos.sons.tocados.join(' ').contains("mousecli.wav"));
    }

    void perguntaAoFechar_data() {
        QTest::addColumn<bool>("edita");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("pergunta");
        QTest::addColumn<double>("lucro");
        // A Yes is queued here too: it stays unused, and if the question did come up the count of
        // messages would show it.
        QTest::newRow("sem edição nada pergunta") << false << int(comum::vb::Yes) << false << 0.0;
        QTest::newRow("Não fecha sem gravar") << true << int(comum::vb::No) << true << 0.0;
        QTest::newRow("Sim grava e fecha") << true << int(comum::vb::Yes) << true << 45.0;
    }
    void perguntaAoFechar() {
        QFETCH(bool, edita);
        QFETCH(int, resposta);
        QFETCH(bool, pergunta);
        QFETCH(double, lucro);
        Planilha p("Produtos");
        if (edita) QVERIFY(Digita(p.g(), 6, p.linha("Bloco 19"), "45"));
        p.j.falsos.mensagens.mostradas.clear();
        p.j.falsos.mensagens.respostas.enqueue(resposta);
        QTest::keyClick(p.t.get(), Qt::Key_Escape);
        QVERIFY(!p.t->isVisible());
        QCOMPARE(p.j.falsos.mensagens.mostradas.size(), pergunta ? 1 : 0);
        if (pergunta) {
            QCOMPARE(p.j.falsos.mensagens.ultima().texto, QStringLiteral("Quer gravar os dados alterados na tabela?"));
            QCOMPARE(p.j.falsos.mensagens.ultima().titulo, QStringLiteral("Gravar dados da Tabela"));
        }
        // Lucro of Bloco 19 is NULL until something is saved; IFNULL turns that into the 0.0 of
        // the data rows.
        QCOMPARE(p.j.banco.valor("SELECT IFNULL(Lucro, 0) FROM Produtos WHERE NomeProduto = 'Bloco 19'").toDouble(),
                 lucro);
    }

    // Another PC changed a cell this sheet changed too: that cell is not written and the message
    // names it; the other edits are saved, and the sheet stays open on the rows as stored now.
    void celulaAlteradaEmOutroPC() {
        Planilha p("Produtos");
        p.j.janela->PrecosAtualizados = true;
        const int r14 = p.linha("Bloco 14"), r19 = p.linha("Bloco 19");
        QVERIFY(Digita(p.g(), TaxaLucro::ColFisico, r14, "60"));
        QVERIFY(Digita(p.g(), TaxaLucro::ColLucro, r19, "30"));
        // Written straight to the database behind the open sheet, which loaded 50 for this cell.
        // The save must notice that the stored value is no longer that 50 before it writes the
        // typed 60.
        p.j.banco.executa("UPDATE Produtos SET Fisico = 70, Disponivel = 50 WHERE NomeProduto = 'Bloco 14'");
        p.j.falsos.mensagens.mostradas.clear();
        p.t->BotaoGravar(0)->click();
        QVERIFY(p.t->isVisible());
        QCOMPARE(p.j.falsos.mensagens.mostradas.size(), 1);
        QCOMPARE(p.j.falsos.mensagens.ultima().titulo, QStringLiteral("Gravar dados da Tabela"));
        const QString texto = p.j.falsos.mensagens.ultima().texto;
        QVERIFY2(texto.startsWith("Estes valores foram alterados em outro computador"), qPrintable(texto));
        QVERIFY2(texto.contains("Bloco 14: Estoque Físico"), qPrintable(texto));
        QVERIFY(!texto.contains("Bloco 19"));
        // The other PC's 70 stays and the typed 60 is dropped, while the 30 on another row goes
        // through in the same save.
        QCOMPARE(p.j.banco.valor("SELECT Fisico FROM Produtos WHERE NomeProduto = 'Bloco 14'").toDouble(), 70.0);
        QCOMPARE(p.j.banco.valor("SELECT Lucro FROM Produtos WHERE NomeProduto = 'Bloco 19'").toDouble(), 30.0);
        QVERIFY(!p.j.janela->PrecosAtualizados);
        // Read again: the other PC's stock on screen, nothing pending.
        QCOMPARE(p.g().GetText(TaxaLucro::ColFisico, p.linha("Bloco 14")), QStringLiteral("70,00"));
        // 70 less the 20 reserved is 50,00. The row is looked up by name again because the table
        // was refilled.
        QCOMPARE(p.g().GetText(TaxaLucro::ColDisponivel, p.linha("Bloco 14")), QStringLiteral("50,00"));
        QVERIFY(!p.t->TabelaAlterada);
        // Typed again over the other PC's value, it saves and the sheet closes.
        QVERIFY(Digita(p.g(), TaxaLucro::ColFisico, p.linha("Bloco 14"), "65"));
        p.t->BotaoGravar(0)->click();
        QVERIFY(!p.t->isVisible());
        QCOMPARE(p.j.banco.valor("SELECT Fisico FROM Produtos WHERE NomeProduto = 'Bloco 14'").toDouble(), 65.0);
    }

    // A refused write: "Erro em Rede", the sheet stays open with the edit, and a later save works.
    void gravacaoFalhaMantemAsEdicoes() {
        Planilha p("Produtos");
        const int r = p.linha("Bloco 19");
        QVERIFY(Digita(p.g(), 6, r, "45"));
        // The trigger makes SQLite abort every UPDATE on Produtos, so saving fails while reading
        // goes on working.
        p.j.banco.executa("CREATE TRIGGER nega BEFORE UPDATE ON Produtos BEGIN SELECT RAISE(ABORT, 'no'); END");
        p.t->BotaoGravar(0)->click();
        QVERIFY(p.t->isVisible());
        QCOMPARE(p.j.falsos.mensagens.ultima().titulo, QStringLiteral("Erro em Rede"));
        QVERIFY(p.j.falsos.mensagens.ultima().texto.startsWith("Erro Número: "));
        QVERIFY(p.t->TabelaAlterada);
        QCOMPARE(p.g().GetText(6, r), QStringLiteral("45,00"));
        // The close question's Yes failing too keeps it open.
        p.j.falsos.mensagens.respostas.enqueue(comum::vb::Yes);
        // reject() asks, gets the queued Yes, tries the save and fails again. Closing at this
        // point would lose the typed 45.
        p.t->reject();
        QVERIFY(p.t->isVisible());
        p.j.banco.executa("DROP TRIGGER nega");
        // Nothing is typed again: the edit kept through both failures is what gets saved.
        p.t->BotaoGravar(0)->click();
        QVERIFY(!p.t->isVisible());
        QCOMPARE(p.j.banco.valor("SELECT Lucro FROM Produtos WHERE NomeProduto = 'Bloco 19'").toDouble(), 45.0);
    }

    // Archived months: no save button, no question, nothing written.
    void arquivoMorto() {
        Planilha p("Produtos", DuasLinhas, true);
        QVERIFY(!p.t->BotaoGravar(0)->isEnabled());
        // Cells can still be typed in; it is the saving that is off, so the edit is dropped on
        // closing.
        QVERIFY(Digita(p.g(), 6, p.linha("Bloco 19"), "45"));
        p.j.falsos.mensagens.mostradas.clear();
        p.t->reject();
        QVERIFY(!p.t->isVisible());
        QVERIFY(p.j.falsos.mensagens.mostradas.isEmpty());
        QVERIFY(p.j.banco.valor("SELECT Lucro FROM Produtos WHERE NomeProduto = 'Bloco 19'").isNull());
    }

    // Printing asks first; answering No leaves the edits and the changed state alone.
    void imprimirPerguntaENaoGrava() {
        Planilha p("Produtos");
        QVERIFY(Digita(p.g(), 6, p.linha("Bloco 19"), "45"));
        p.j.falsos.mensagens.respostas.enqueue(comum::vb::No);
        p.t->BotaoGravar(2)->click();
        QCOMPARE(p.j.falsos.mensagens.ultima().texto, QStringLiteral("Quer imprimir a tabela?"));
        QCOMPARE(p.j.falsos.mensagens.ultima().titulo, QStringLiteral("Impressão da Tabela"));
        QVERIFY(p.t->isVisible());
        QVERIFY(p.t->TabelaAlterada);
    }

    void cliqueDireito() {
        Planilha p("Produtos", [](comum::BancoDados& b) {
            DuasLinhas(b);
            // Line rows show only a name, so telling them from products by an empty unit cell
            // would mistake this product for a line.
            b.executa("UPDATE Produtos SET Unidade = NULL WHERE NomeProduto = 'Tubo 60'");
        });
        comum::Grade& g = p.g();
        const auto clica = [&](int col, int row) {
            QTest::mouseClick(g.viewport(), Qt::RightButton, {},
                              g.visualRect(g.model()->index(row - 1, col - 1)).center());
            return p.t->Status()->texto(1);
        };
        QCOMPARE(clica(1, 1), QStringLiteral("Linha: Agregados"));
        QCOMPARE(clica(4, 2), QStringLiteral("Produto: Bloco 14"));
        QCOMPARE(clica(1, p.linha("Tubo 60")), QStringLiteral("Produto: Tubo 60")); // no unit, still a product
    }

    void unidadeDaLargura_data() {
        QTest::addColumn<int>("largura");
        QTest::addColumn<int>("unidade");
        // The four cases fit (width - 400) / 10 with halves going to the even number: 10405 gives
        // 1000,5 and so 1000, 10415 gives 1001,5 and so 1002. At 300 the quotient would be -10 and
        // the result is held at 0.
        QTest::newRow("10400") << 10400 << 1000;
        QTest::newRow("meio para o par abaixo") << 10405 << 1000;
        QTest::newRow("meio para o par acima") << 10415 << 1002;
        QTest::newRow("estreita") << 300 << 0;
    }
    void unidadeDaLargura() {
        QFETCH(int, largura);
        QFETCH(int, unidade);
        QCOMPARE(TaxaLucro::UnidadeDaLargura(largura), unidade);
    }

    // The columns follow the window's width: 2.5, 0.5, 1 ... units.
    void larguraDasColunas() {
        Planilha p("Produtos");
        // 10475 twips are no whole number of pixels and the window may settle on another width, so
        // the expected unit is worked out from the width it really has.
        p.t->resize(comum::EmPixels(10400 + 15 * 5), 400);
        QCoreApplication::processEvents();
        QCOMPARE(p.t->UnidadeLargura, TaxaLucro::UnidadeDaLargura(p.t->width() * comum::TwipsPorPixel));
        const int u = p.t->UnidadeLargura;
        // The width is cut to whole twips before the change to pixels, and u / 2 below drops a
        // half in the same way. Another order of rounding could move a column by a pixel.
        QCOMPARE(p.g().columnWidth(0), comum::EmPixels(int(2.5 * u)));
        QCOMPARE(p.g().columnWidth(1), comum::EmPixels(u / 2));
        QCOMPARE(p.g().columnWidth(9), comum::EmPixels(u));
    }
};

QTEST_MAIN(TstTaxaLucro)
#include "tst_taxa_lucro.moc"
