// The composition entry of a composite product: the refusals that keep the entry open, the
// deleted entries that keep their place, the save writing the live rows, and the cycle refusal.
#include "tst_catalogo.h"
#include "ui/CampoNumero.h"

using teste::Cat;
using teste::CodigoProduto;
using teste::Componente;
using teste::JanelaProdutos;

namespace {

// Seeds a non-input line with two stored products. Tests pass it to JanelaProdutos as the setup
// callback, so "Blocos" can be picked both as the line of the new product and as the line of a
// component.
void Blocos(comum::BancoDados& b) {
    teste::Linha(b, QStringLiteral("Blocos"), false, {QStringLiteral("Bloco 10"), QStringLiteral("Bloco 20")});
}

} // namespace

// The test functions each build their own JanelaProdutos, so no list, entry or message carries
// over between them. They drive the entry through the button handlers: button 0 opens or stores an
// entry, button 1 alters the selected row or leaves an open entry, button 2 deletes.
class TstCatalogoComposicao : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Quantities are typed and compared with a decimal comma ("2,5", "0,1235"), so the default
    // locale is set here, before the first window is built.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    // Each refusal shows its message and leaves the entry open with what was typed; nothing
    // reaches the list or ComposicaoAtual.
    void recusas_data() {
        // The first four columns are typed into the entry, the last two are the message expected.
        // An empty titulo means that the title is not checked.
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("qde");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("texto");
        // The quantity is a single space, not an empty text: blanks alone must count as a missing
        // field.
        QTest::newRow("falta quantidade")
            << "Insumo"
            << "Agregados"
            << "Areia Fina"
            << " "
            << "Gravar ou Cancelar"
            << "Falta completar os dados aqui.\rÉ necessário preenchimento ou \rCancelar a operação.";
        // Pedra 1 is the component recusas() stores beforehand with quantity 2. The different
        // quantity here does not make it another item, since the component alone decides.
        QTest::newRow("duplicado") << "Insumo"
                                   << "Agregados"
                                   << "Pedra 1"
                                   << "3"
                                   << "Item já existente"
                                   << "Já existe este item na lista.";
        // The apostrophe would end a quoted SQL literal early if the name were pasted into the
        // statement. The row expects the plain "not found" message, not a database error.
        QTest::newRow("nao encontrado") << "Insumo"
                                        << "Agregados"
                                        << "Areia D'Ouro"
                                        << "1"
                                        << ""
                                        << "Produto Componente não encontrado";
        // Line and name both exist, but the line holds inputs. The lookup must honour the kind as
        // well, or Areia Fina would be accepted as a product.
        QTest::newRow("linha de outro tipo") << "Produto"
                                             << "Agregados"
                                             << "Areia Fina"
                                             << "1"
                                             << ""
                                             << "Produto Componente não encontrado";
        QTest::newRow("zero") << "Insumo"
                              << "Agregados"
                              << "Areia Fina"
                              << "0"
                              << "Quantidade inválida"
                              << "A quantidade do componente deve ser maior que zero.";
        // 0,00004 is above zero as typed but becomes 0,0000 at the four decimals kept, so the
        // check has to look at the rounded value. A stored zero would look like a deleted entry,
        // which is marked by quantity 0.
        QTest::newRow("arredonda a zero") << "Insumo"
                                          << "Agregados"
                                          << "Areia Fina"
                                          << "0,00004"
                                          << "Quantidade inválida"
                                          << "A quantidade do componente deve ser maior que zero.";
    }
    void recusas() {
        QFETCH(QString, tipo);
        QFETCH(QString, linha);
        QFETCH(QString, nome);
        QFETCH(QString, qde);
        QFETCH(QString, titulo);
        QFETCH(QString, texto);
        JanelaProdutos j(Blocos);
        QVERIFY(j.carregou);
        teste::NovoProduto(j, "Produto", "Blocos", "Painel");
        produtos::Produtela& w = *j.janela;
        w.Composto()->click();
        QVERIFY(w.Composto()->isChecked());
        // One valid component goes in first. It gives the duplicate row something to collide with,
        // and makes the later counts show that the refused entry added nothing and removed
        // nothing.
        Componente(j, "Insumo", "Agregados", "Pedra 1", "2");
        QVERIFY2(w.Lista()->ListCount() == 1, qPrintable(j.mensagens().join(" | ")));
        // Drops whatever was shown during the setup, so the size of 1 checked below counts the
        // refusal's message alone.
        j.falsos.mensagens.mostradas.clear();

        Componente(j, tipo, linha, nome, qde);
        QCOMPARE(j.falsos.mensagens.mostradas.size(), 1);
        QCOMPARE(j.falsos.mensagens.ultima().texto, texto);
        if (!titulo.isEmpty()) QCOMPARE(j.falsos.mensagens.ultima().titulo, titulo);
        QCOMPARE(w.BotaoComp(0)->text(), QStringLiteral("Gravar"));
        QCOMPARE(w.ComboC(2)->Texto(), nome);
        QCOMPARE(w.Qde()->Texto(), qde);
        QCOMPARE(w.Lista()->ListCount(), 1);
        // One more than the list's rows: entries are numbered from 1 and slot 0 holds no
        // component, so a single component gives size 2.
        QCOMPARE(int(w.ComposicaoAtual.size()), 2);
    }

    // A row: name, quantity with four decimals, unit, code and its entry; the kind and line of the
    // last insertion open the next one.
    void insereEQuatroCasas() {
        JanelaProdutos j(Blocos);
        teste::NovoProduto(j, "Produto", "Blocos", "Painel");
        produtos::Produtela& w = *j.janela;
        w.Composto()->click();
        Cat(j).BotaoComp_Click(0);
        QVERIFY(w.ComboC(0)->Texto().isEmpty()); // the first insertion starts empty
        // Picks fill the line's products and the component's unit.
        w.ComboC(0)->DefineTexto("Insumo");
        // The test calls the pick handler itself after setting the text. The order matters: the
        // kind fills the line list, the line fills the names, and the name brings the unit.
        Cat(j).ComboC_Escolheu(0);
        // Procura gives the position in the list counted from 1, and 0 when the text is absent.
        // Blocos must be absent because it is not a line of inputs.
        QVERIFY(w.ComboC(1)->Procura("Agregados") > 0);
        QCOMPARE(w.ComboC(1)->Procura("Blocos"), 0);
        w.ComboC(1)->DefineTexto("Agregados");
        Cat(j).ComboC_Escolheu(1);
        QVERIFY(w.ComboC(2)->Procura("Areia Fina") > 0);
        w.ComboC(2)->DefineTexto("Areia Fina");
        Cat(j).ComboC_Escolheu(2);
        QCOMPARE(w.NomeUnid()->Texto(), QStringLiteral("m3"));
        w.Qde()->DefineTexto("2,5");
        Cat(j).BotaoComp_Click(0);
        const qint64 areia = CodigoProduto(j.banco, "Areia Fina");
        // The list row joins its columns with tabs. The final 1 is the entry's index in
        // ComposicaoAtual, which links the row to its entry once rows and entries no longer line
        // up.
        QCOMPARE(w.Lista()->List(0), QStringLiteral("Areia Fina\t2,5000\tm3\t%1\t1").arg(areia));
        QCOMPARE(w.BotaoComp(0)->text(), QStringLiteral("Inserir"));
        const produtos::ItemComposicao e = w.ComposicaoAtual.at(1);
        QCOMPARE(e.ProdComponente, areia);
        QCOMPARE(e.Quantidade, 2.5);
        QCOMPARE(e.IndiceItem, 1);
        Cat(j).BotaoComp_Click(0);
        QCOMPARE(w.ComboC(0)->Texto(), QStringLiteral("Insumo"));
        QCOMPARE(w.ComboC(1)->Texto(), QStringLiteral("Agregados"));
        QVERIFY(w.ComboC(2)->Texto().isEmpty());
        w.ComboC(2)->DefineTexto("Pedrisco");
        // A fifth decimal is typed to force rounding: 0,12345 becomes 0,1235. Both the list and
        // the entry must hold the rounded value, so that what is shown is what is kept.
        w.Qde()->DefineTexto("0,12345");
        Cat(j).BotaoComp_Click(0);
        QCOMPARE(w.Lista()->ColList(1, 1), QStringLiteral("0,1235"));
        QCOMPARE(w.ComposicaoAtual.at(2).Quantidade, 0.1235);
    }

    // Delete the second of three, alter the third: the second entry stays with quantity 0 and
    // the save writes the two live rows in their order.
    void excluiAlteraGrava() {
        JanelaProdutos j(Blocos);
        teste::NovoProduto(j, "Produto", "Blocos", "Painel");
        produtos::Produtela& w = *j.janela;
        w.Composto()->click();
        Componente(j, "Insumo", "Agregados", "Areia Fina", "1");
        Componente(j, "Insumo", "Agregados", "Pedra 1", "2");
        Componente(j, "Produto", "Blocos", "Bloco 10", "3");
        QCOMPARE(w.Lista()->ListCount(), 3);

        w.Lista()->DefineListIndex(1);
        // The answer is queued before the click because the deletion asks its question inside the
        // handler and takes the reply from this queue.
        j.falsos.mensagens.respostas << comum::vb::Yes;
        Cat(j).BotaoComp_Click(2);
        QCOMPARE(j.falsos.mensagens.ultima().texto, QStringLiteral("Deseja excluir o insumo Pedra 1?"));
        QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Exclusão"));
        QCOMPARE(w.Lista()->ListCount(), 2);
        QCOMPARE(w.ComboC(2)->Texto(), QStringLiteral("Areia Fina")); // the first row shown

        // The third entry is now row 1; the entry column still names entry 3.
        Componente(j, "Produto", "Blocos", "Bloco 20", "4", 1);
        // ColList takes the column first and the row second: column 4 of row 1. Using the row
        // number as the index would have overwritten entry 2, the deleted one.
        QCOMPARE(w.Lista()->ColList(4, 1), QStringLiteral("3"));
        const qint64 areia = CodigoProduto(j.banco, "Areia Fina");
        const qint64 pedra = CodigoProduto(j.banco, "Pedra 1");
        const qint64 bloco20 = CodigoProduto(j.banco, "Bloco 20");
        // Slot 0 plus three entries. The deletion did not shrink the vector, so the indexes held
        // by the remaining rows stay valid.
        QCOMPARE(w.ComposicaoAtual.size(), size_t(4));
        QCOMPARE(w.ComposicaoAtual[1].ProdComponente, areia);
        QCOMPARE(w.ComposicaoAtual[1].Quantidade, 1.0);
        QCOMPARE(w.ComposicaoAtual[2].ProdComponente, pedra);
        QCOMPARE(w.ComposicaoAtual[2].Quantidade, 0.0);
        QCOMPARE(w.ComposicaoAtual[3].ProdComponente, bloco20);
        QCOMPARE(w.ComposicaoAtual[3].Quantidade, 4.0);

        // Altering a row to its own component is no duplicate; to another row's it is.
        Componente(j, "Produto", "Blocos", "Bloco 20", "5", 1);
        QCOMPARE(w.BotaoComp(0)->text(), QStringLiteral("Inserir"));
        // Areia Fina is entry 1, live in another row, so this alteration is refused and the entry
        // stays open on row 1.
        Componente(j, "Insumo", "Agregados", "Areia Fina", "5", 1);
        QCOMPARE(j.falsos.mensagens.ultima().texto, QStringLiteral("Já existe este item na lista."));
        QVERIFY(w.Lista()->Selected(1)); // the row being altered keeps the selection
        // Leaves the refused entry without storing it. The save below therefore finds Bloco 20
        // with the 5 accepted before, not Areia Fina twice.
        Cat(j).BotaoComp_Click(1);

        j.clica("ID_Gravar");
        QVERIFY2(!comum::programa().EstaInserindo, qPrintable(j.mensagens().join(" | ")));
        const qint64 painel = CodigoProduto(j.banco, "Painel");
        // Pedra 1 is missing because its entry has quantity 0. Linhas reads by rowid, so the
        // comparison also proves the order of writing: entry 1, then entry 3.
        QCOMPARE(teste::Linhas(j.banco, painel),
                 QStringList({QStringLiteral("%1 1").arg(areia), QStringLiteral("%1 5").arg(bloco20)}));
    }

    // A component that contains the product being altered, directly or two levels down, or the
    // product itself, is refused with the entry left open.
    void ciclos_data() {
        QTest::addColumn<QString>("componente");
        QTest::addColumn<QString>("texto");
        // The product being altered is Bloco 10, and Bloco 20 is stored with it as a component, so
        // one level of lookup finds the cycle.
        QTest::newRow("direto") << "Bloco 20"
                                << "O componente Bloco 20 contém este produto em sua composição.";
        // Painel holds only Bloco 20, which in turn holds Bloco 10. A check of direct components
        // alone would let this one through.
        QTest::newRow("dois niveis") << "Painel"
                                     << "O componente Painel contém este produto em sua composição.";
        QTest::newRow("ele mesmo") << "Bloco 10"
                                   << "Um produto não pode ser componente de si mesmo!";
        // Viga has no composition and so cannot lead back to Bloco 10. The empty text tells
        // ciclos() to expect acceptance.
        QTest::newRow("sem ciclo") << "Viga"
                                   << "";
    }
    void ciclos() {
        QFETCH(QString, componente);
        QFETCH(QString, texto);
        JanelaProdutos j([](comum::BancoDados& b) {
            teste::Linha(b, "Blocos", false, {"Bloco 10", "Bloco 20", "Painel", "Viga"});
            const auto c = [&b](const char* n) { return CodigoProduto(b, QString::fromUtf8(n)); };
            // Bloco 10 starts with one component of its own, so the list has 1 row after a refusal
            // and 2 after an acceptance.
            teste::Composicao(b, c("Bloco 10"), {{c("Areia Fina"), 1}});
            teste::Composicao(b, c("Bloco 20"), {{c("Bloco 10"), 2}});
            teste::Composicao(b, c("Painel"), {{c("Bloco 20"), 3}});
        });
        produtos::Produtela& w = *j.janela;
        teste::ModoProdutos(j);
        const qint64 bloco10 = CodigoProduto(j.banco, "Bloco 10");
        // The recordset is moved to Bloco 10 and the record shown before ID_Alterar, because the
        // alteration works on the product on screen. Without this the cycle check would concern
        // another product.
        QVERIFY(w.Dados(0).FindFirst(QStringLiteral("CodigoProduto = ?"), {bloco10}));
        w.MostrandoRegistro();
        QVERIFY(j.clica("ID_Alterar"));
        QVERIFY(comum::programa().EstaAlterando);
        QCOMPARE(w.ProdutoAtual, bloco10);
        QVERIFY(w.BotaoComp(0)->isEnabled());
        // The product on screen is never offered as its own component.
        Cat(j).BotaoComp_Click(0);
        w.ComboC(0)->DefineTexto("Produto");
        w.ComboC(1)->DefineTexto("Blocos");
        Cat(j).ComboC_Escolheu(1);
        QCOMPARE(w.ComboC(2)->Procura("Bloco 10"), 0);
        QVERIFY(w.ComboC(2)->Procura("Bloco 20") > 0);
        // Closes the entry opened for the list checks. Left open, the first click in Componente
        // would mean "Gravar" and not "Inserir".
        Cat(j).BotaoComp_Click(1);
        j.falsos.mensagens.mostradas.clear();

        // Componente sets the name as text without picking it from the list, so even Bloco 10,
        // which the list does not offer, reaches the check made on storing.
        Componente(j, "Produto", "Blocos", componente, "1");
        if (texto.isEmpty()) {
            QVERIFY2(j.falsos.mensagens.mostradas.isEmpty(), qPrintable(j.mensagens().join(" | ")));
            QCOMPARE(w.Lista()->ListCount(), 2);
            return;
        }
        QCOMPARE(j.falsos.mensagens.mostradas.size(), 1);
        QCOMPARE(j.falsos.mensagens.ultima().texto, texto);
        QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Composição circular"));
        QCOMPARE(w.BotaoComp(0)->text(), QStringLiteral("Gravar"));
        QCOMPARE(w.Lista()->ListCount(), 1);
    }

    // The cost and weight follow every change of the composition.
    void custoSegueAComposicao() {
        JanelaProdutos j([](comum::BancoDados& b) {
            Blocos(b);
            // Money is stored in ten-thousandths, so 35000 is 3.50. The composite's cost is built
            // from the component's cost with loss, the column set here.
            b.executa("UPDATE Produtos SET PrecoCustoComPerda = 35000, Peso = 1.5 WHERE NomeProduto = 'Areia Fina'");
        });
        teste::NovoProduto(j, "Produto", "Blocos", "Painel");
        produtos::Produtela& w = *j.janela;
        w.Composto()->click();
        // A loss of 10 per cent. Two units at 3.50 give a cost of 7.00, and with the loss 7.00 x
        // 1.10 = 7.70; the weight is 2 x 1.5 = 3.
        w.TextoC(1)->DefineValor(10.0);
        Componente(j, "Insumo", "Agregados", "Areia Fina", "2");
        QCOMPARE(w.TextoC(0)->Valor(), 7.0);
        QCOMPARE(w.TextoC(2)->Valor(), 7.7);
        QCOMPARE(w.Text(7)->Texto(), QStringLiteral("3,0000"));
        // Alters row 0 in place: 4 x 3.50 = 14.00. A total that only added the new quantity to the
        // old one would show 21.00.
        Componente(j, "Insumo", "Agregados", "Areia Fina", "4", 0);
        QCOMPARE(w.TextoC(0)->Valor(), 14.0);
        j.falsos.mensagens.respostas << comum::vb::Yes;
        Cat(j).BotaoComp_Click(2);
        QCOMPARE(w.TextoC(0)->Valor(), 0.0);
        QVERIFY(w.ComboC(2)->Texto().isEmpty()); // the only component gone: the entry emptied
    }

    // Quantity keys: a point is a comma, one comma only, no sign; Enter is the next field's.
    void teclasDaQuantidade() {
        JanelaProdutos j(Blocos);
        teste::NovoProduto(j, "Produto", "Blocos", "Painel");
        produtos::Produtela& w = *j.janela;
        w.Composto()->click();
        Cat(j).BotaoComp_Click(0);
        // The keys go to the inner editor so that the filter sees them one by one: the minus is
        // dropped, the point becomes the comma, the second comma and the x are dropped, leaving
        // 2,51.
        QTest::keyClicks(w.Qde()->editor(), "-2.5,1x");
        QCOMPARE(w.Qde()->Texto(), QStringLiteral("2,51"));
    }
};

// Supplies main() with the application object the widgets need. The moc output is included after
// it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TstCatalogoComposicao)
#include "tst_catalogo_composicao.moc"
