// The window driven through its commands: a composite with two components from ID_Incluir to
// ID_Gravar, ID_Alterar of it, ID_Excluir of one of its components refused and of itself done;
// the alter of lines; a record deleted by another PC before the alter.
#include "core/Cursor.h"
#include "core/Moeda.h"
#include "tst_catalogo.h"
#include "ui/CampoNumero.h"
#include <QApplication>

using teste::Cat;
using teste::CodigoProduto;
using teste::Componente;
using teste::JanelaProdutos;

namespace {

void VaiPara(JanelaProdutos& j, const QString& nome) {
    QVERIFY(j.janela->Dados(0).FindFirst("CodigoProduto = ?", {CodigoProduto(j.banco, nome)}));
    j.janela->PosicaoModo[0] = j.janela->Dados(0).AbsolutePosition() + 1;
    j.janela->MostrandoRegistro();
}

} // namespace

class TstCatalogoJanela : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void compostoDoIncluirAoExcluir() {
        JanelaProdutos j([](comum::BancoDados& b) { teste::Linha(b, "Blocos", false, {"Bloco 10"}); });
        produtos::Produtela& w = *j.janela;
        const int total = w.TotalPorModo[0];
        teste::NovoProduto(j, "Produto", "Blocos", "Painel");
        QCOMPARE(j.status(3), QStringLiteral("Registro %1/%1").arg(total + 1));
        QCOMPARE(j.status(1), QStringLiteral("Inserindo novo registro"));
        w.Composto()->click();
        QVERIFY(w.Composto()->isChecked());
        Componente(j, "Insumo", "Agregados", "Areia Fina", "2");
        Componente(j, "Produto", "Blocos", "Bloco 10", "1,5");
        QVERIFY(j.clica("ID_Gravar"));
        QVERIFY2(!comum::programa().EstaInserindo, qPrintable(j.mensagens().join(" | ")));

        const qint64 painel = CodigoProduto(j.banco, "Painel");
        const qint64 areia = CodigoProduto(j.banco, "Areia Fina");
        const qint64 bloco = CodigoProduto(j.banco, "Bloco 10");
        QVERIFY(painel > 0);
        QCOMPARE(j.banco.valor("SELECT Composto FROM Produtos WHERE CodigoProduto = ?", {painel}).toInt(), -1);
        QCOMPARE(teste::Linhas(j.banco, painel),
                 QStringList({QStringLiteral("%1 2").arg(areia), QStringLiteral("%1 1.5").arg(bloco)}));
        QCOMPARE(w.TotalPorModo[0], total + 1);
        QCOMPARE(w.Text(1)->Texto(), QStringLiteral("Painel"));
        QCOMPARE(w.Lista()->ListCount(), 2);
        QVERIFY(j.menu().BarraVisivel("Barra1") && !j.menu().BarraVisivel("Barra2"));

        // Alter: the name chooser holds the name, the composition buttons work; a changed quantity
        // is written.
        QVERIFY(j.clica("ID_Alterar"));
        QVERIFY(comum::programa().EstaAlterando);
        QCOMPARE(w.ComboP()->Texto(), QStringLiteral("Painel"));
        QVERIFY(w.BotaoComp(0)->isEnabled());
        Componente(j, "Insumo", "Agregados", "Areia Fina", "3", 0);
        QVERIFY(j.clica("ID_Gravar"));
        QVERIFY2(!comum::programa().EstaAlterando, qPrintable(j.mensagens().join(" | ")));
        QCOMPARE(teste::Linhas(j.banco, painel),
                 QStringList({QStringLiteral("%1 3").arg(areia), QStringLiteral("%1 1.5").arg(bloco)}));

        // The next new product starts from the last one's kind, line and composite flag.
        QVERIFY(j.clica("ID_Incluir"));
        QCOMPARE(w.ComboT()->Texto(), QStringLiteral("Produto"));
        QCOMPARE(w.ComboL()->Texto(), QStringLiteral("Blocos"));
        QVERIFY(w.Composto()->isChecked());
        QVERIFY(w.ComboP()->Texto().isEmpty());
        QVERIFY(j.clica("ID_Cancelar"));
        QCOMPARE(w.Text(1)->Texto(), QStringLiteral("Painel")); // back on the product shown before

        // A component cannot go.
        VaiPara(j, "Bloco 10");
        j.falsos.mensagens.mostradas.clear();
        j.falsos.mensagens.respostas << comum::vb::Yes;
        QVERIFY(j.clica("ID_Excluir"));
        QCOMPARE(j.falsos.mensagens.mostradas.size(), 2);
        QCOMPARE(j.falsos.mensagens.mostradas.first().texto, QStringLiteral("Exclui este Produto?"));
        QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Como Excluir"));
        QCOMPARE(CodigoProduto(j.banco, "Bloco 10"), bloco);

        // The composite goes, with its rows; the product after it is shown.
        VaiPara(j, "Painel");
        j.falsos.mensagens.respostas << comum::vb::Yes;
        QVERIFY(j.clica("ID_Excluir"));
        QCOMPARE(CodigoProduto(j.banco, "Painel"), 0);
        QCOMPARE(j.banco.valor("SELECT COUNT(*) FROM Composicao").toInt(), 0);
        QCOMPARE(w.TotalPorModo[0], total);
        QVERIFY(!w.Text(1)->Texto().isEmpty());
        QVERIFY(w.Text(1)->Texto() != QLatin1String("Painel"));
    }

    // A record deleted on another PC before the alter: the message, and the window stays in view
    // on the requeried list.
    // The kind boxes of products and of lines are pick lists: typed keys choose "Insumo" or
    // "Produto" and never make up a word, so no line of a third kind is offered; the next Incluir
    // starts from the list again.
    void tipoSoDaLista_data() {
        QTest::addColumn<bool>("linhas");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("tipo");
        for (bool linhas : {false, true}) {
            const QString modo = linhas ? QStringLiteral("linhas: ") : QStringLiteral("produtos: ");
            QTest::newRow(qPrintable(modo + "Insumos")) << linhas << "Insumos"
                                                        << "Insumo";
            QTest::newRow(qPrintable(modo + "p")) << linhas << "p"
                                                  << "Produto";
            QTest::newRow(qPrintable(modo + "letra de nenhum")) << linhas << "xyz"
                                                                << "";
            QTest::newRow(qPrintable(modo + "seta abaixo")) << linhas << "<down>"
                                                            << "Insumo";
        }
    }
    void tipoSoDaLista() {
        QFETCH(bool, linhas);
        QFETCH(QString, teclas);
        QFETCH(QString, tipo);
        JanelaProdutos j;
        produtos::Produtela& w = *j.janela;
        const qint64 total = j.banco.valor("SELECT COUNT(*) FROM Linhas").toLongLong();
        for (int vez = 0; vez < 2; ++vez) {
            if (linhas)
                teste::ModoLinhas(j);
            else
                teste::ModoProdutos(j);
            QVERIFY(j.clica(QStringLiteral("ID_Incluir")));
            comum::CaixaEntrada* t = linhas ? w.ComboI() : w.ComboT();
            QCOMPARE(t->estilo(), comum::CaixaEntrada::Lista);
            QVERIFY(!t->PermiteDigitar());
            QCOMPARE(t->Quantidade(), 2);
            QCOMPARE(t->Item(1) + '|' + t->Item(2), QStringLiteral("Insumo|Produto"));
            t->DefineTexto(QString());
            if (teclas == QLatin1String("<down>"))
                QTest::keyClick(t->editor(), Qt::Key_Down);
            else
                QTest::keyClicks(t->editor(), teclas);
            QCOMPARE(t->Texto(), tipo);
            QVERIFY(j.clica(QStringLiteral("ID_Cancelar")));
            // The next Incluir comes later than a pause in typing.
            QTest::qWait(QApplication::keyboardInputInterval() + 20);
        }
        QCOMPARE(j.banco.valor("SELECT COUNT(*) FROM Linhas").toLongLong(), total);
    }

    void excluidoPorOutro() {
        JanelaProdutos j([](comum::BancoDados& b) { teste::Linha(b, "Blocos", false, {"Bloco 10"}); });
        produtos::Produtela& w = *j.janela;
        teste::ModoProdutos(j);
        const int total = w.TotalPorModo[0];
        VaiPara(j, "Bloco 10");
        j.banco.executa("DELETE FROM Produtos WHERE NomeProduto = 'Bloco 10'");
        QVERIFY(j.clica("ID_Alterar"));
        QCOMPARE(j.falsos.mensagens.ultima().texto, QStringLiteral("Este registro foi excluído por outro usuário."));
        QVERIFY(!comum::programa().EstaAlterando);
        QCOMPARE(w.TotalPorModo[0], total - 1);
        QVERIFY(j.menu().BarraVisivel("Barra1"));
    }

    // Another PC saves the product's cost while this one shows it: Alterar shows the stored cost;
    // another PC's save of the losses meanwhile refuses this save, which writes nothing and reads
    // the product and the list again. A product deleted meanwhile: said so, the list without it.
    void gravacaoSobreOutroPC_data() {
        QTest::addColumn<QString>("outroPc");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("menos");
        QTest::newRow("alterado") << "UPDATE Produtos SET Perda = 7 WHERE NomeProduto = 'Bloco 10'"
                                  << "Este registro foi alterado em outro computador ou programa.\r"
                                     "As alterações não foram gravadas."
                                  << 0;
        QTest::newRow("composição alterada") << "UPDATE Composicao SET Quantidade = 9"
                                             << "Este registro foi alterado em outro computador ou programa.\r"
                                                "As alterações não foram gravadas."
                                             << 0;
        QTest::newRow("excluído") << "DELETE FROM Produtos WHERE NomeProduto = 'Bloco 10'"
                                  << "Este registro foi excluído em outro computador.\r"
                                     "As alterações não foram gravadas."
                                  << 1;
    }
    void gravacaoSobreOutroPC() {
        QFETCH(QString, outroPc);
        QFETCH(QString, texto);
        QFETCH(int, menos);
        JanelaProdutos j([](comum::BancoDados& b) {
            teste::Linha(b, "Blocos", false, {"Bloco 10", "Bloco 20", "Bloco 30"});
            b.executa("UPDATE Produtos SET PrecoCustoSemPerda = ?", {comum::Moeda::deDouble(64.84).paraBanco()});
            b.executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (?, ?, 2)",
                      {CodigoProduto(b, "Bloco 10"), CodigoProduto(b, "Bloco 30")});
        });
        produtos::Produtela& w = *j.janela;
        teste::ModoProdutos(j);
        const int total = w.TotalPorModo[0];
        VaiPara(j, "Bloco 10");
        w.MostrandoPosicao();
        QCOMPARE(w.TextoC(0)->Valor(), 64.84);
        j.banco.executa("UPDATE Produtos SET PrecoCustoSemPerda = ? WHERE NomeProduto = 'Bloco 10'",
                        {comum::Moeda::deDouble(100).paraBanco()});
        QVERIFY(j.clica("ID_Alterar"));
        QVERIFY(comum::programa().EstaAlterando);
        QCOMPARE(w.TextoC(0)->Valor(), 100.0); // the stored cost, not the list's copy
        const QString posicao = j.status(3);
        w.Text(8)->DefineTexto("5");
        j.banco.executa(outroPc);
        const int antes = j.falsos.mensagens.mostradas.size();
        QVERIFY(j.clica("ID_Gravar"));
        QCOMPARE(j.falsos.mensagens.mostradas.size(), antes + 1);
        QCOMPARE(j.falsos.mensagens.ultima().texto, texto);
        QVERIFY(!comum::programa().EstaAlterando);
        QVERIFY(j.menu().BarraVisivel("Barra1"));
        QCOMPARE(w.TotalPorModo[0], total - menos);
        QCOMPARE(j.banco.valor("SELECT COUNT(*) FROM Produtos WHERE Minimo = 5").toInt(), 0);
        if (menos == 0) {
            QCOMPARE(j.status(3), posicao);
            QCOMPARE(w.Text(1)->Texto(), QStringLiteral("Bloco 10"));
            QCOMPARE(w.TextoC(0)->Valor(), 100.0);
            QVERIFY(w.Text(8)->Texto() != QStringLiteral("5"));
        } else {
            QVERIFY(w.Text(1)->Texto() != QStringLiteral("Bloco 10"));
        }
    }

    // The lines view: Alterar shows the line as stored now, and a save over another PC's save of
    // the line is refused, nothing written, the line read again.
    void linhaGravadaPorOutroPC() {
        JanelaProdutos j([](comum::BancoDados& b) { teste::Linha(b, "Blocos", false); });
        produtos::Produtela& w = *j.janela;
        teste::ModoLinhas(j);
        const qint64 codigo = j.banco.valor("SELECT CodigoLinha FROM Linhas WHERE NomeLinha = 'Blocos'").toLongLong();
        QVERIFY(w.Dados(1).FindFirst("CodigoLinha = ?", {codigo}));
        w.PosicaoModo[1] = w.Dados(1).AbsolutePosition() + 1;
        w.MostrandoLinha();
        j.banco.executa("UPDATE Linhas SET LucroRef = 30 WHERE CodigoLinha = ?", {codigo});
        QVERIFY(j.clica("ID_Alterar"));
        QCOMPARE(w.TextoL(1)->Texto(), QStringLiteral("30"));
        w.TextoL(3)->DefineTexto("4");
        j.banco.executa("UPDATE Linhas SET Imposto = 12 WHERE CodigoLinha = ?", {codigo});
        j.falsos.mensagens.respostas << comum::vb::No;
        QVERIFY(j.clica("ID_Gravar"));
        QCOMPARE(j.falsos.mensagens.ultima().texto,
                 QStringLiteral("Este registro foi alterado em outro computador ou programa.\r"
                                "As alterações não foram gravadas."));
        QVERIFY(!comum::programa().EstaAlterando);
        QCOMPARE(w.TextoL(2)->Texto(), QStringLiteral("12"));
        QVERIFY(w.TextoL(3)->Texto() != QStringLiteral("4"));
        QCOMPARE(j.banco.valor("SELECT Perda FROM Linhas WHERE CodigoLinha = ?", {codigo}).toDouble(), 0.0);
    }

    // A date box without a valid date takes the focus back, but "Cancelar" still ends the edit.
    void dataInvalida() {
        JanelaProdutos j([](comum::BancoDados& b) { teste::Linha(b, "Blocos", false); });
        produtos::Produtela& w = *j.janela;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        teste::NovoProduto(j, "Produto", "Blocos", "Painel");
        w.Text(6)->setFocus();
        QCOMPARE(w.Text(6)->Texto(), QStringLiteral("31-08-2009")); // today's date into an empty box
        w.Text(6)->DefineTexto("31-02-2009");
        w.Text(8)->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), w.Text(6)->editor());
        // Enter moves on as Tab.
        w.Text(6)->DefineTexto("01-08-2009");
        QTest::keyClick(w.Text(6)->editor(), Qt::Key_Return);
        QTRY_VERIFY(QApplication::focusWidget() != w.Text(6)->editor());
        w.Text(6)->setFocus();
        w.Text(6)->DefineTexto("31-02-2009");
        w.Text(8)->setFocus();
        QVERIFY(j.clica("ID_Cancelar"));
        QVERIFY(!comum::programa().EstaInserindo);
        QApplication::processEvents();
        QVERIFY(QApplication::focusWidget() != w.Text(6)->editor());
    }

    // Altering a line: a fixed input line keeps its name with the focus on its BDI; a line of the
    // user keeps the name chooser.
    // Enter moves on from the composite box without flipping it, and presses a composition button.
    void enterNoCompostoENosBotoes() {
        JanelaProdutos j([](comum::BancoDados& b) { teste::Linha(b, "Blocos", false); });
        teste::NovoProduto(j, "Produto", "Blocos", "Painel");
        produtos::Produtela& w = *j.janela;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.Composto()->setFocus();
        QTRY_VERIFY(w.Composto()->hasFocus());
        QTest::keyClick(w.Composto(), Qt::Key_Space);
        QVERIFY(w.Composto()->isChecked());
        QVERIFY(w.BotaoComp(0)->isEnabled());
        QTest::keyClick(w.Composto(), Qt::Key_Return);
        QVERIFY(w.Composto()->isChecked());
        QVERIFY(!w.Composto()->hasFocus());
        w.Pasta()->setCurrentIndex(1);
        QTest::keyClick(w.BotaoComp(0), Qt::Key_Return);
        QCOMPARE(w.BotaoComp(0)->text(), QStringLiteral("Gravar"));
        QTest::keyClick(w.BotaoComp(1), Qt::Key_Enter);
        QCOMPARE(w.BotaoComp(0)->text(), QStringLiteral("Inserir"));
    }

    // A new line under a stored name, in any letter case: the question whether to change the name,
    // Yes and No; No goes back to the browsing and creates nothing, Yes keeps the entry open.
    void linhaExistenteEmOutraCaixa_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("resposta");
        QTest::newRow("mesma caixa, Não") << "Blocos" << int(comum::vb::No);
        QTest::newRow("minúsculas, Não") << "blocos" << int(comum::vb::No);
        QTest::newRow("maiúsculas e brancos, Sim") << " BLOCOS " << int(comum::vb::Yes);
    }
    void linhaExistenteEmOutraCaixa() {
        QFETCH(QString, nome);
        QFETCH(int, resposta);
        JanelaProdutos j([](comum::BancoDados& b) { teste::Linha(b, "Blocos", false); });
        produtos::Produtela& w = *j.janela;
        teste::ModoLinhas(j);
        const qint64 linhas = j.banco.valor("SELECT COUNT(*) FROM Linhas").toLongLong();
        QVERIFY(j.clica("ID_Incluir"));
        w.ComboI()->DefineTexto("Produto");
        w.ComboLin()->DefineTexto(nome);
        j.falsos.mensagens.mostradas.clear();
        j.falsos.mensagens.respostas << resposta;
        QVERIFY(j.clica("ID_Gravar"));
        QCOMPARE(j.falsos.mensagens.mostradas.size(), 1);
        const auto& m = j.falsos.mensagens.ultima();
        QCOMPARE(m.texto, QStringLiteral("Já existe esta Linha de Produtos!\rQuer alterar a Linha de Produtos?"));
        QCOMPARE(m.titulo, QStringLiteral("Linha de Produtos Existente"));
        QCOMPARE(m.botoes(), int(comum::vb::YesNo));
        QCOMPARE(comum::programa().EstaInserindo, resposta == comum::vb::Yes);
        QCOMPARE(j.banco.valor("SELECT COUNT(*) FROM Linhas").toLongLong(), linhas);
        if (resposta == comum::vb::Yes) QVERIFY(j.clica("ID_Cancelar"));
    }

    void alterandoLinhas_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("nomeFixo");
        QTest::newRow("Ferragens") << "Ferragens" << true;
        QTest::newRow("insumo do usuario") << "Telas" << false;
        QTest::newRow("linha de produtos") << "Blocos" << false;
    }
    void alterandoLinhas() {
        QFETCH(QString, nome);
        QFETCH(bool, nomeFixo);
        JanelaProdutos j([](comum::BancoDados& b) {
            teste::Linha(b, "Blocos", false);
            teste::Linha(b, "Telas", true);
        });
        produtos::Produtela& w = *j.janela;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        teste::ModoLinhas(j);
        QVERIFY(w.Dados(1).FindFirst("NomeLinha = ?", {nome}));
        w.MostrandoLinha();
        QVERIFY(j.clica("ID_Alterar"));
        QVERIFY(comum::programa().EstaAlterando);
        QCOMPARE(w.ComboLin()->isHidden(), nomeFixo);
        QCOMPARE(w.TextoL(0)->Texto(), nome);
        if (nomeFixo) {
            QVERIFY(w.TextoL(0)->Travada());
            QCOMPARE(QApplication::focusWidget(), w.TextoL(1)->editor());
        }
        // The name, changed or not, is saved with the rates.
        w.TextoL(1)->DefineTexto("15");
        j.falsos.mensagens.respostas << comum::vb::No;
        QVERIFY(j.clica("ID_Gravar"));
        QVERIFY2(!comum::programa().EstaAlterando, qPrintable(j.mensagens().join(" | ")));
        QCOMPARE(j.banco.valor("SELECT LucroRef FROM Linhas WHERE NomeLinha = ?", {nome}).toDouble(), 15.0);
    }
};

QTEST_MAIN(TstCatalogoJanela)
#include "tst_catalogo_janela.moc"
