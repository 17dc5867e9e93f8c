// The name boxes of the products window as a clerk uses them: each opens its list by the arrow, F4
// or Alt+Down and completes a name as it is typed; the component's kind is one of its two words;
// the mix and unit lists show what the tables hold when they open, rows another program added
// since the window loaded included.
#include "tst_catalogo.h"
#include "ui/CampoNumero.h"
#include <QAbstractItemModel>
#include <QApplication>
#include <QToolButton>

using teste::Cat;
using teste::JanelaProdutos;

namespace {

comum::CaixaEntrada* Caixa(produtos::Produtela& w, const QString& nome) {
    return w.findChild<comum::CaixaEntrada*>(nome);
}

} // namespace

class TstCatalogoEscolhas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void abreALista_data() {
        QTest::addColumn<bool>("linhas");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("como");
        for (const char* como : {"arrow", "F4", "Alt+Down"}) {
            for (const char* caixa : {"ComboL", "ComboP", "ComboU"})
                QTest::addRow("%s %s", caixa, como) << false << "ID_Incluir" << caixa << como;
            for (const char* caixa : {"ComboC1", "ComboC2"})
                QTest::addRow("%s %s", caixa, como) << false << "ID_Alterar" << caixa << como;
            QTest::addRow("ComboLin %s", como) << true << "ID_Alterar"
                                               << "ComboLin" << como;
        }
    }
    void abreALista() {
        QFETCH(bool, linhas);
        QFETCH(QString, estado);
        QFETCH(QString, caixa);
        QFETCH(QString, como);
        JanelaProdutos j([](comum::BancoDados& b) {
            const qint64 blocos = teste::Linha(b, "Blocos", false, {"Bloco 10", "Bloco 20"});
            b.executa("UPDATE Produtos SET Composto = -1 WHERE CodigoLinha = ?", {blocos});
        });
        produtos::Produtela& w = *j.janela;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        if (linhas) {
            teste::ModoLinhas(j);
            // A line of products: its name may change.
            QVERIFY(w.Dados(1).FindFirst("NomeLinha = ?", {QStringLiteral("Blocos")}));
            w.PosicaoModo[1] = w.Dados(1).AbsolutePosition() + 1;
            w.MostrandoLinha();
        } else {
            teste::ModoProdutos(j);
            QVERIFY(w.Dados(0).FindFirst("NomeProduto = ?", {QStringLiteral("Bloco 10")}));
            w.MostrandoRegistro();
        }
        QVERIFY(j.clica(estado));
        comum::CaixaEntrada* c = Caixa(w, caixa);
        QVERIFY(c);
        if (caixa == u"ComboL") {
            w.ComboT()->DefineTexto("Insumo");
        } else if (caixa.startsWith(u"ComboC")) {
            w.Pasta()->setCurrentIndex(1);
            Cat(j).BotaoComp_Click(0);
            w.ComboC(0)->DefineSelecionado(2); // Produto
            Cat(j).ComboC_Escolheu(0);
            if (caixa == u"ComboC2") {
                w.ComboC(1)->DefineSelecionado(w.ComboC(1)->Procura("Blocos"));
                Cat(j).ComboC_Escolheu(1);
            }
        }
        QVERIFY2(c->isVisible() && c->isEnabled(), qPrintable(caixa));
        QCOMPARE(c->estilo(), comum::CaixaEntrada::Lista);
        QVERIFY2(c->Quantidade() > 0, qPrintable(caixa));
        auto* seta = c->findChild<QToolButton*>();
        QVERIFY(seta && seta->isVisible());
        c->setFocus();
        if (como == u"arrow")
            QTest::mouseClick(seta, Qt::LeftButton);
        else if (como == u"F4")
            QTest::keyClick(c->editor(), Qt::Key_F4);
        else
            QTest::keyClick(c->editor(), Qt::Key_Down, Qt::AltModifier);
        QVERIFY2(c->ListaAberta(), qPrintable(caixa));
        c->FechaLista();
    }

    // A name typed is completed from the list, in the list's own spelling; the line so completed
    // is the stored one, so leaving the box opens no new-line dialog.
    void completaONome_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("fica");
        QTest::newRow("line") << "Agr"
                              << "ComboL"
                              << "Agregados";
        QTest::newRow("line in another case") << "agr"
                                              << "ComboL"
                                              << "Agregados";
        QTest::newRow("no such line") << "Agx"
                                      << "ComboL"
                                      << "Agx";
        QTest::newRow("unit") << "sa"
                              << "ComboU"
                              << "saco";
    }
    void completaONome() {
        QFETCH(QString, digitado);
        QFETCH(QString, caixa);
        QFETCH(QString, fica);
        JanelaProdutos j;
        produtos::Produtela& w = *j.janela;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        teste::ModoProdutos(j);
        QVERIFY(j.clica("ID_Incluir"));
        QTest::keyClicks(w.ComboT()->editor(), "I");
        QCOMPARE(w.ComboT()->Texto(), QStringLiteral("Insumo"));
        comum::CaixaEntrada* c = Caixa(w, caixa);
        c->setFocus();
        c->DefineTexto({});
        QTest::keyClicks(c->editor(), digitado);
        QCOMPARE(c->Texto(), fica);
        // The completion is selected: Backspace takes it away, the letters typed stay.
        if (fica != digitado) {
            QCOMPARE(c->editor()->selectedText(), fica.mid(digitado.size()));
            QTest::keyClick(c->editor(), Qt::Key_Backspace);
            QCOMPARE(c->Texto(), fica.left(digitado.size()));
            QTest::keyClicks(c->editor(), fica.mid(digitado.size(), 1));
            QCOMPARE(c->Texto(), fica);
        }
        if (caixa == u"ComboL" && fica == u"Agregados") {
            auto dialogo = teste::FechaModal();
            QTest::keyClick(c->editor(), Qt::Key_Tab);
            QCOMPARE(*dialogo, QString()); // no "Criando Nova Linha de Produto"
            QVERIFY(comum::programa().EstaInserindo);
        }
    }

    // The component's kind is picked: a letter chooses the word, any other key leaves the box as
    // it was, so the composition never meets a kind it cannot look up.
    void tipoDoComponente_data() {
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("tipo");
        QTest::newRow("I") << "I"
                           << "Insumo";
        QTest::newRow("p") << "p"
                           << "Produto";
        QTest::newRow("x") << "x"
                           << "";
    }
    void tipoDoComponente() {
        QFETCH(QString, teclas);
        QFETCH(QString, tipo);
        JanelaProdutos j;
        produtos::Produtela& w = *j.janela;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        teste::NovoProduto(j, "Produto", "Blocos", "Painel");
        w.Composto()->click();
        w.Pasta()->setCurrentIndex(1);
        Cat(j).BotaoComp_Click(0);
        comum::CaixaEntrada* t = w.ComboC(0);
        QVERIFY(!t->PermiteDigitar());
        t->setFocus();
        QTest::keyClicks(t->editor(), teclas);
        QCOMPARE(t->Texto(), tipo);
        // A kind picked fills the line list with its lines.
        if (tipo == u"Insumo") QVERIFY(w.ComboC(1)->Procura("Agregados") > 0);
    }

    // A component typed rather than picked: the typed line lists its products when it is left, and
    // the name, completed or typed whole, shows its unit at once.
    void componenteDigitado() {
        JanelaProdutos j([](comum::BancoDados& b) { teste::Linha(b, "Blocos", false, {"Bloco 10"}); });
        produtos::Produtela& w = *j.janela;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QString unidade = j.banco.valor("SELECT NomeUnidade FROM Unidades WHERE CodigoUnidade = 1").toString();
        teste::NovoProduto(j, "Produto", "Blocos", "Painel");
        w.Composto()->click();
        w.Pasta()->setCurrentIndex(1);
        Cat(j).BotaoComp_Click(0);
        w.ComboC(0)->setFocus();
        QTest::keyClicks(w.ComboC(0)->editor(), "P");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.ComboC(1)->editor());
        QTest::keyClicks(w.ComboC(1)->editor(), "Blo");
        QCOMPARE(w.ComboC(1)->Texto(), QStringLiteral("Blocos"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.ComboC(2)->editor());
        QVERIFY(w.ComboC(2)->Procura("Bloco 10") > 0);
        QVERIFY(w.NomeUnid()->Texto().isEmpty());
        QTest::keyClicks(w.ComboC(2)->editor(), "bloco");
        QCOMPARE(w.ComboC(2)->Texto(), QStringLiteral("Bloco 10"));
        QCOMPARE(w.NomeUnid()->Texto(), unidade);
        QTest::keyClick(w.ComboC(2)->editor(), Qt::Key_Backspace);
        QVERIFY(w.NomeUnid()->Texto().isEmpty());
        QTest::keyClicks(w.ComboC(2)->editor(), " 10");
        QCOMPARE(w.NomeUnid()->Texto(), unidade);
        w.Qde()->DefineTexto("2");
        Cat(j).BotaoComp_Click(0);
        QCOMPARE(w.Lista()->ListCount(), 1);
        QCOMPARE(w.Lista()->ColList(2, 0), unidade);
    }

    // The composition list's columns and its quantities: a row read from the table and a row just
    // entered show through the one mask.
    void listaDaComposicao() {
        JanelaProdutos j([](comum::BancoDados& b) {
            teste::Linha(b, "Blocos", false, {"Bloco 10", "Painel"});
            teste::Composicao(b, teste::CodigoProduto(b, "Painel"), {{teste::CodigoProduto(b, "Bloco 10"), 2}});
        });
        produtos::Produtela& w = *j.janela;
        teste::ModoProdutos(j);
        QVERIFY(w.Dados(0).FindFirst("NomeProduto = ?", {QStringLiteral("Painel")}));
        w.MostrandoRegistro();
        QAbstractItemModel* m = w.Lista()->model();
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Produto ou Insumo"));
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Qde."));
        QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Unidade"));
        QCOMPARE(w.Lista()->ListCount(), 1);
        QCOMPARE(m->index(0, 1).data().toString(), QStringLiteral("2,0000"));
        QVERIFY(j.clica("ID_Alterar"));
        teste::Componente(j, "Insumo", "Agregados", "Areia Fina", "1,5");
        QCOMPARE(w.Lista()->ListCount(), 2);
        QCOMPARE(m->index(1, 1).data().toString(), QStringLiteral("1,5000"));
    }

    // A price entered shows its cents and thousands; left untouched it keeps every decimal it had.
    void precoFocado() {
        JanelaProdutos j([](comum::BancoDados& b) {
            teste::Linha(b, "Blocos", false, {"Bloco 10"});
            b.executa("UPDATE Produtos SET PrecoCustoSemPerda = ? WHERE NomeProduto = 'Bloco 10'", {16180258});
        });
        produtos::Produtela& w = *j.janela;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        teste::ModoProdutos(j);
        QVERIFY(w.Dados(0).FindFirst("NomeProduto = ?", {QStringLiteral("Bloco 10")}));
        w.MostrandoRegistro();
        QVERIFY(j.clica("ID_Alterar"));
        w.Pasta()->setCurrentIndex(2);
        comum::CampoNumero* custo = w.TextoC(0);
        QCOMPARE(custo->Texto(), QStringLiteral("1.618,03"));
        custo->setFocus();
        QVERIFY(custo->hasFocus());
        QCOMPARE(custo->Texto(), QStringLiteral("1.618,03"));
        QTest::keyClick(custo, Qt::Key_Tab);
        QCOMPARE(custo->Valor(), 1618.0258);
        // Typed over: the value typed.
        custo->setFocus();
        custo->selectAll();
        QTest::keyClicks(custo, "2.500,5");
        QTest::keyClick(custo, Qt::Key_Tab);
        QCOMPARE(custo->Valor(), 2500.5);
        QCOMPARE(custo->Texto(), QStringLiteral("2.500,50"));
    }

    // Rows written by another program after the window loaded are in the lists when they open.
    void listaLidaAoAbrir() {
        JanelaProdutos j([](comum::BancoDados& b) { teste::Linha(b, "Blocos", false, {"Bloco 10"}); });
        produtos::Produtela& w = *j.janela;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        j.banco.executa("INSERT INTO Deviro (NomeTraco, Plantao) VALUES ('Traço Novo', -1)");
        j.banco.executa("INSERT INTO Unidades (NomeUnidade) VALUES ('placa')");
        QVERIFY(j.clica("ID_Incluir"));
        QCOMPARE(w.Comb(5)->Procura("Traço Novo"), 0);
        w.Comb(5)->setEnabled(true);
        w.Comb(5)->AbreLista();
        QVERIFY(w.Comb(5)->Procura("Traço Novo") > 0);
        w.Comb(5)->FechaLista();
        w.ComboU()->setFocus();
        QVERIFY(w.ComboU()->Procura("placa") > 0);
        // The sorted list keeps the units in their order.
        QStringList unidades;
        for (int i = 1; i <= w.ComboU()->Quantidade(); ++i)
            unidades << w.ComboU()->Item(i);
        QStringList ordenadas = unidades;
        std::sort(ordenadas.begin(), ordenadas.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        QCOMPARE(unidades, ordenadas);
    }

    // A line or a product another program adds while a product is inserted is offered by the
    // product's "Linha" and name lists and the component's "Linha do Componente" and name lists
    // when they open, the kind unchanged; the lines of the other kind stay out.
    void linhasLidasAoAbrir() {
        JanelaProdutos j([](comum::BancoDados& b) { teste::Linha(b, "Blocos", false, {"Bloco 10"}); });
        produtos::Produtela& w = *j.janela;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        teste::NovoProduto(j, "Produto", "Blocos", "Painel");
        w.Composto()->click();
        Cat(j).BotaoComp_Click(0);
        w.ComboC(0)->DefineTexto(QStringLiteral("Insumo"));
        auto outro = j.dados.abre();
        teste::Linha(*outro, "Pisos", false, {"Piso 1"});
        teste::Linha(*outro, "Cimentos", true, {"CP II"});
        outro->executa("INSERT INTO Produtos (CodigoLinha, NomeProduto, Unidade, Composto, Atualizado) "
                       "SELECT CodigoLinha, 'Bloco 20', 1, 0, -1 FROM Linhas WHERE NomeLinha = 'Blocos'");
        struct Caso {
            comum::CaixaEntrada* caixa;
            const char* oferecido;
            const char* fora;
        };
        const Caso casos[] = {
            {w.ComboL(), "Pisos", "Cimentos"}, {w.ComboP(), "Bloco 20", "Piso 1"}, {w.ComboC(1), "Cimentos", "Pisos"}};
        for (const Caso& k : casos) {
            k.caixa->setEnabled(true);
            k.caixa->AbreLista();
            QVERIFY2(k.caixa->Procura(QString::fromUtf8(k.oferecido)) > 0, k.oferecido);
            QVERIFY2(k.caixa->Procura(QString::fromUtf8(k.fora)) == 0, k.fora);
            k.caixa->FechaLista();
        }
        // The product's line and name as they were.
        QCOMPARE(w.ComboL()->Texto(), QStringLiteral("Blocos"));
        QCOMPARE(w.ComboP()->Texto(), QStringLiteral("Painel"));
        w.ComboC(1)->DefineTexto(QStringLiteral("Cimentos"));
        outro->executa("INSERT INTO Produtos (CodigoLinha, NomeProduto, Unidade, Composto, Atualizado) "
                       "SELECT CodigoLinha, 'CP V', 1, 0, -1 FROM Linhas WHERE NomeLinha = 'Cimentos'");
        w.ComboC(2)->setEnabled(true);
        w.ComboC(2)->AbreLista();
        QVERIFY(w.ComboC(2)->Procura(QStringLiteral("CP V")) > 0);
        w.ComboC(2)->FechaLista();
    }
};

QTEST_MAIN(TstCatalogoEscolhas)
#include "tst_catalogo_escolhas.moc"
