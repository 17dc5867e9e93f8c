// The report tree: which lines and products it lists for each report, the default choices, the
// click rules, the marks it clears and writes, the messages for nothing to choose or nothing
// chosen, and the report number it hands to the launcher.
#include "core/Procura.h"
#include "reports/Relatorio.h"
#include "tst_produtela_janela.h"
#include "ui/ArvForma.h"
#include "ui/Visualiza.h"
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

using produtos::ArvForma;

namespace {

// The blank database's five input lines and fifteen inputs, plus two product lines and an empty one.
void Fabrica(comum::BancoDados& b) {
    // "Bloco 20" is created before "Bloco 10" on purpose: the tree must list them by name, while
    // Marcados lists them by code. Had they been created in name order, the two orders would look
    // the same and a mix-up would pass.
    teste::Linha(b, QStringLiteral("Blocos"), false, {QStringLiteral("Bloco 20"), QStringLiteral("Bloco 10")});
    teste::Linha(b, QStringLiteral("Lajes"), false, {QStringLiteral("Laje 1")});
    // A line without products is still listed and chosen by default, but it can never add a mark;
    // the nothing-marked tests depend on that.
    teste::Linha(b, QStringLiteral("Vazia"), false);
}

// Finds a node by its exact text under the root: the line itself when produto is empty, else a
// product of that line. ocorrencia picks among namesakes, counted from 0 within the line. Returns
// nullptr when nothing matches; the root must exist.
QTreeWidgetItem* No(ArvForma& arv, const QString& linha, const QString& produto = {}, int ocorrencia = 0) {
    QTreeWidgetItem* raiz = arv.Arv()->topLevelItem(0);
    for (int i = 0; i < raiz->childCount(); ++i) {
        QTreeWidgetItem* l = raiz->child(i);
        if (l->text(0) != linha) continue;
        if (produto.isEmpty()) return l;
        // The count goes down only on a matching name, because && skips the right side otherwise.
        // With ocorrencia 1, the first match compares 1 with 0 and leaves 0, and the second match
        // compares 0 with 0 and is returned.
        for (int j = 0; j < l->childCount(); ++j)
            if (l->child(j)->text(0) == produto && ocorrencia-- == 0) return l->child(j);
    }
    return nullptr;
}

// The line names in the order the tree shows them, so a comparison checks the sorting as well as
// the content. A tree without a root gives an empty list.
QStringList Linhas(ArvForma& arv) {
    QStringList nomes;
    QTreeWidgetItem* raiz = arv.Arv()->topLevelItem(0);
    for (int i = 0; raiz && i < raiz->childCount(); ++i)
        nomes << raiz->child(i)->text(0);
    return nomes;
}

// Every node as "text=picture", lines before their products, for before/after comparisons.
QStringList Figuras(ArvForma& arv) {
    QStringList s;
    QTreeWidgetItem* raiz = arv.Arv()->topLevelItem(0);
    s << raiz->text(0) + QLatin1Char('=') + QString::number(ArvForma::FiguraDe(raiz));
    for (int i = 0; i < raiz->childCount(); ++i) {
        QTreeWidgetItem* l = raiz->child(i);
        s << l->text(0) + QLatin1Char('=') + QString::number(ArvForma::FiguraDe(l));
        for (int j = 0; j < l->childCount(); ++j)
            s << l->child(j)->text(0) + QLatin1Char('=') + QString::number(ArvForma::FiguraDe(l->child(j)));
    }
    return s;
}

// The marked products as "name#code", in code order; the code keeps namesakes apart. The private
// table is asked for first so that the query can run even when no test step has touched it. Marks
// already there must survive that call, as marcaRecusada reads back one it inserted itself.
QStringList Marcados(comum::BancoDados& b) {
    QStringList nomes;
    comum::CriaProcuraPrivada(b);
    QSqlQuery q = b.consulta("SELECT NomeProduto || '#' || CodigoProduto FROM Produtos WHERE " +
                             comum::CondicaoMarcado("CodigoProduto") + " ORDER BY CodigoProduto");
    while (q.next())
        nomes << q.value(0).toString();
    return nomes;
}

// The text Marcados gives for one product. The code is looked up by name, so use it only for names
// that occur once; homonimos builds its text from the codes instead.
QString Marcado(comum::BancoDados& b, const QString& nome) {
    return nome + QLatin1Char('#') + QString::number(teste::CodigoProduto(b, nome));
}

// A tree whose confirmation records the report number instead of opening a preview.
struct Arvore {
    // Declared before arv, and so destroyed after it: the tree is built on this window and must
    // not outlive it.
    teste::JanelaProdutos j;
    std::unique_ptr<ArvForma> arv;
    QList<int> relatorios;

    explicit Arvore(const QString& tipo, const std::function<void(comum::BancoDados&)>& prepara = Fabrica)
        : j(prepara) {
        // The kind has to be set before the tree is built, since title, picture, lines and default
        // choices are already in place when the constructor returns.
        j.janela->TipoRelatorio = tipo;
        arv = std::make_unique<ArvForma>(*j.janela);
        // The lambda keeps this, so an Arvore has to stay where it was built. Returning nullptr
        // means there is no report to open, so a confirmation ends without a modal preview that
        // would block the test.
        arv->DefineRelatorios([this](int n) -> std::unique_ptr<comum::Relatorio> {
            relatorios << n;
            return nullptr;
        });
    }
    // Clicks a node through the handler, without the mouse or a visible window. QVERIFY2 leaves
    // only this helper when the node is not found: the failure is recorded and the calling test
    // goes on to its next statement.
    void clica(const QString& linha, const QString& produto = {}, int ocorrencia = 0) {
        QTreeWidgetItem* no = No(*arv, linha, produto, ocorrencia);
        QVERIFY2(no, qPrintable(linha + QLatin1Char('/') + produto));
        arv->Arv_NodeClick(no);
    }
    // Every node not chosen.
    void nadaEscolhido() {
        QTreeWidgetItem* raiz = arv->Arv()->topLevelItem(0);
        // Only chosen lines are clicked, because a click toggles: on an input line, not chosen by
        // default, it would choose every product. Clicking a chosen line clears its products with
        // it, so the products need no clicks of their own.
        for (int i = 0; i < raiz->childCount(); ++i)
            if (ArvForma::FiguraDe(raiz->child(i)) == ArvForma::Escolhido) arv->Arv_NodeClick(raiz->child(i));
    }
};

} // namespace

// Qt Test runs each slot once, or once per row when a slot of the same name ending in _data
// supplies rows. Each test builds its own window and database fixture, so marks, messages and
// choices do not carry over from one test or row to the next.
class TstArvForma : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests and fixes the default locale, so that results do not depend on
    // the settings of the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    // Title, picture and lines of each report; the price table never lists codes 1 and 2.
    void tipos_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("titulo");
        // Index of the one picture, out of four, that the window shows for this kind.
        QTest::addColumn<int>("imagem");
        QTest::addColumn<QStringList>("linhas");
        const QStringList todas = {"Aditivos para Concreto", "Blocos", "Cimentos",    "Ferragens", "Lajes",
                                   "Mãos-de-Obra",           "Vazia",  "Zé Agregados"};
        QStringList venda = todas;
        venda.removeAll("Cimentos");
        venda.removeAll("Zé Agregados");
        QTest::newRow("price table: codes 1 and 2 left out, whatever their names")
            << "TabelaVenda"
            << "Tabela de Preço - Escolha as Linhas e Produtos" << 0 << venda;
        QTest::newRow("composition") << "Composicao"
                                     << "Composição - Escolha as Linhas e Produtos" << 1 << todas;
        QTest::newRow("stock") << "Estoque"
                               << "Estoques - Escolha as Linhas e Produtos" << 2 << todas;
        QTest::newRow("cost") << "TabelaCusto"
                              << "Custos - Escolha as Linhas e Produtos" << 3 << todas;
    }
    void tipos() {
        QFETCH(QString, tipo);
        QFETCH(QString, titulo);
        QFETCH(int, imagem);
        QFETCH(QStringList, linhas);
        Arvore a(tipo, [](comum::BancoDados& b) {
            Fabrica(b);
            b.executa(QStringLiteral("UPDATE Linhas SET NomeLinha = 'Zé Agregados' WHERE CodigoLinha = 1"));
        });
        QCOMPARE(a.arv->Escolha()->text(), titulo);
        // The title stays on the one line of its strip.
        QVERIFY(a.arv->Escolha()->fontMetrics().horizontalAdvance(titulo) <= a.arv->Escolha()->contentsRect().width());
        // isHidden() is asked instead of isVisible() because the window is never shown here:
        // isVisible() would be false for all four pictures, while isHidden() tells which ones were
        // hidden explicitly.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(!a.arv->Imagem(i)->isHidden(), i == imagem);
        QTreeWidgetItem* raiz = a.arv->Arv()->topLevelItem(0);
        QCOMPARE(a.arv->Arv()->topLevelItemCount(), 1);
        QCOMPARE(raiz->text(0), QStringLiteral("Linhas de Produtos"));
        QVERIFY(raiz->isExpanded());
        QCOMPARE(ArvForma::FiguraDe(raiz), int(ArvForma::RaizAberta));
        QCOMPARE(Linhas(*a.arv), linhas);
        // Products by name under their line, tagged; a line without products has no children.
        QTreeWidgetItem* blocos = No(*a.arv, "Blocos");
        QCOMPARE(ArvForma::TagDe(blocos), QStringLiteral("Linhas"));
        QCOMPARE(blocos->childCount(), 2);
        QCOMPARE(blocos->child(0)->text(0), QStringLiteral("Bloco 10"));
        QCOMPARE(ArvForma::TagDe(blocos->child(0)), QStringLiteral("Produtos"));
        QCOMPARE(ArvForma::CodigoDe(blocos->child(0)), teste::CodigoProduto(a.j.banco, "Bloco 10"));
        QCOMPARE(No(*a.arv, "Vazia")->childCount(), 0);
        QCOMPARE(No(*a.arv, "Ferragens")->childCount(), 4);
        // Collapsing and expanding the root changes its picture only.
        raiz->setExpanded(false);
        QCOMPARE(ArvForma::FiguraDe(raiz), int(ArvForma::RaizFechada));
        raiz->setExpanded(true);
        QCOMPARE(ArvForma::FiguraDe(raiz), int(ArvForma::RaizAberta));
    }

    // Nothing to list: the message, no tree, and exec() returns without showing a window.
    void semLinhas_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("apaga");
        QTest::newRow("no line at all") << "Composicao"
                                        << "DELETE FROM Linhas";
        QTest::newRow("price table with only codes 1 and 2") << "TabelaVenda"
                                                             << "DELETE FROM Linhas WHERE CodigoLinha > 2";
    }
    void semLinhas() {
        QFETCH(QString, tipo);
        QFETCH(QString, apaga);
        // Fabrica is not called, so only the blank database's own lines are there to delete.
        Arvore a(tipo, [apaga](comum::BancoDados& b) {
            b.executa(QStringLiteral("DELETE FROM Produtos"));
            b.executa(apaga);
        });
        // The message is expected before exec() is called: building the tree already finds that
        // there is nothing to list and tells the user.
        QVERIFY(a.arv->SemLinhas());
        QCOMPARE(a.j.falsos.mensagens.ultima().texto, QStringLiteral("Não existe nenhum produto"));
        QCOMPARE(a.j.falsos.mensagens.ultima().titulo, QStringLiteral("Nenhum produto"));
        QCOMPARE(a.j.falsos.mensagens.ultima().icone(), int(comum::vb::Information));
        // Has to be set up before exec(), which would block the test if a window did come up. The
        // text it returns stays empty when none does.
        const auto fechou = teste::FechaModal();
        QCOMPARE(a.arv->exec(), int(QDialog::Rejected));
        QCOMPARE(*fechou, QString()); // no modal window came up
        QVERIFY(a.relatorios.isEmpty());
    }

    // Opening clears the marks a search filter left; the defaults, confirmed as they are, mark
    // every product of the lines not named as input lines and open the report of the kind.
    void padrao_data() {
        QTest::addColumn<QString>("tipo");
        // The number the tree hands to the report factory on confirmation; it follows from the
        // kind alone, not from what is chosen.
        QTest::addColumn<int>("numero");
        QTest::newRow("cost composition") << "TabelaCusto" << 1;
        QTest::newRow("composition") << "Composicao" << 2;
        QTest::newRow("stock") << "Estoque" << 3;
        QTest::newRow("price table") << "TabelaVenda" << 4;
    }
    void padrao() {
        QFETCH(QString, tipo);
        QFETCH(int, numero);
        // This runs before the tree is built, so every product is already marked when it opens.
        // Without these old marks, the check that opening clears them would prove nothing.
        Arvore a(tipo, [](comum::BancoDados& b) {
            Fabrica(b);
            comum::CriaProcuraPrivada(b);
            b.executa("INSERT INTO temp.Procura (Codigo, Marca) SELECT CodigoProduto, -1 FROM Produtos");
        });
        QVERIFY(Marcados(a.j.banco).isEmpty());
        for (const char* insumo : {"Aditivos para Concreto", "Ferragens", "Mãos-de-Obra"}) {
            QTreeWidgetItem* l = No(*a.arv, QString::fromUtf8(insumo));
            QCOMPARE(ArvForma::FiguraDe(l), int(ArvForma::NaoEscolhido));
            for (int i = 0; i < l->childCount(); ++i)
                QCOMPARE(ArvForma::FiguraDe(l->child(i)), int(ArvForma::NaoEscolhido));
        }
        // Chosen although it has no products; the three marks expected below show that it adds
        // none.
        QCOMPARE(ArvForma::FiguraDe(No(*a.arv, "Vazia")), int(ArvForma::Escolhido));
        QCOMPARE(ArvForma::FiguraDe(No(*a.arv, "Blocos", "Bloco 20")), int(ArvForma::Escolhido));
        a.arv->BotaoEscolha_Click(0);
        // Code order, hence "Bloco 20" first, as Fabrica created it first. No product of an input
        // line may appear.
        QCOMPARE(Marcados(a.j.banco), QStringList({Marcado(a.j.banco, "Bloco 20"), Marcado(a.j.banco, "Bloco 10"),
                                                   Marcado(a.j.banco, "Laje 1")}));
        QCOMPARE(a.relatorios, QList<int>{numero});
        QVERIFY(a.j.falsos.mensagens.mostradas.isEmpty());
        QCOMPARE(a.arv->result(), int(QDialog::Accepted));
    }

    // The click rules, each from the default choices; the pictures of the nodes named after it.
    void cliques_data() {
        QTest::addColumn<QStringList>("cliques"); // "line" or "line/product"
        // "text=picture" as Figuras writes it; for lines and products, 1 is not chosen and 2 is
        // chosen. Only the nodes that matter to the row are named.
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("a chosen line un-chooses all its products")
            << QStringList{"Blocos"} << QStringList{"Blocos=1", "Bloco 10=1", "Bloco 20=1", "Lajes=2"};
        // "Mãos-de-Obra" is another input line and must keep its 1: a click reaches no further
        // than its own line.
        QTest::newRow("an input line chooses all its products")
            << QStringList{"Ferragens"}
            << QStringList{"Ferragens=2", "Ferro CA60 3.4 mm=2", "Ferro CA60 8 mm=2", "Mãos-de-Obra=1"};
        // The line turns to 2 because one product is chosen, but its other products stay at 1,
        // unlike a click on the line itself.
        QTest::newRow("choosing a product of an un-chosen line chooses the line")
            << QStringList{"Ferragens/Ferro CA60 5 mm"}
            << QStringList{"Ferragens=2", "Ferro CA60 5 mm=2", "Ferro CA60 8 mm=1"};
        QTest::newRow("un-choosing one of two keeps the line chosen")
            << QStringList{"Blocos/Bloco 10"} << QStringList{"Blocos=2", "Bloco 10=1", "Bloco 20=2"};
        QTest::newRow("un-choosing the last chosen product un-chooses the line")
            << QStringList{"Blocos/Bloco 10", "Blocos/Bloco 20"} << QStringList{"Blocos=1", "Bloco 10=1", "Bloco 20=1"};
        // The first click un-chooses the product and, as it was the last one chosen, the line too;
        // the second chooses both again. The row therefore ends where it began, at 2 and 2.
        QTest::newRow("the only product of a line")
            << QStringList{"Lajes/Laje 1", "Lajes/Laje 1"} << QStringList{"Lajes=2", "Laje 1=2"};
        QTest::newRow("a line without products toggles alone")
            << QStringList{"Vazia"} << QStringList{"Vazia=1", "Blocos=2"};
    }
    void cliques() {
        QFETCH(QStringList, cliques);
        QFETCH(QStringList, esperado);
        Arvore a("Composicao");
        // section('/', 1) is everything after the first slash, and empty without one.
        // "Blocos/Bloco 10" clicks the product "Bloco 10" under "Blocos"; "Vazia" gives an empty
        // product, so clica clicks the line.
        for (const QString& c : cliques)
            a.clica(c.section('/', 0, 0), c.section('/', 1));
        const QStringList figuras = Figuras(*a.arv);
        for (const QString& e : esperado)
            QVERIFY2(figuras.contains(e), qPrintable(e + " in " + figuras.join(", ")));
    }

    // The root and a click outside any node change nothing; a real mouse click works a node.
    void raizNaoMuda() {
        Arvore a("Composicao");
        const QStringList antes = Figuras(*a.arv);
        a.arv->Arv_NodeClick(a.arv->Arv()->topLevelItem(0));
        a.arv->Arv_NodeClick(nullptr);
        QCOMPARE(Figuras(*a.arv), antes);
        // The real click needs a shown window with a laid-out tree. The product is then scrolled
        // into view, because an item out of view has no usable rectangle to click in.
        a.arv->show();
        QTreeWidget* arv = a.arv->Arv();
        QTreeWidgetItem* bloco = No(*a.arv, "Blocos", "Bloco 10");
        arv->scrollToItem(bloco);
        QTest::mouseClick(arv->viewport(), Qt::LeftButton, {}, arv->visualItemRect(bloco).center());
        QCOMPARE(ArvForma::FiguraDe(bloco), int(ArvForma::NaoEscolhido));
    }

    // Namesakes, in the same line and in another: the node chosen marks its own product only.
    void homonimos_data() {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<int>("ocorrencia");
        QTest::addColumn<int>("indice"); // which of the three "Bloco 10" (by code) gets marked
        QTest::newRow("first of two in the line") << "Blocos" << 0 << 0;
        QTest::newRow("second of two in the line") << "Blocos" << 1 << 1;
        // The occurrence is counted within the line, so it is 0 here, while the index is 2: this
        // product was created after the two in "Blocos" and has the highest code.
        QTest::newRow("same name in another line") << "Canaletas" << 0 << 2;
    }
    void homonimos() {
        QFETCH(QString, linha);
        QFETCH(int, ocorrencia);
        QFETCH(int, indice);
        Arvore a("Estoque", [](comum::BancoDados& b) {
            teste::Linha(b, "Blocos", false, {"Bloco 10", "Bloco 10"});
            teste::Linha(b, "Canaletas", false, {"Bloco 10"});
        });
        // Both lines start chosen, so without this all three namesakes would be marked and the row
        // could not tell them apart.
        a.nadaEscolhido();
        a.clica(linha, "Bloco 10", ocorrencia);
        a.arv->BotaoEscolha_Click(0);
        QList<qint64> codigos;
        QSqlQuery q = a.j.banco.consulta("SELECT CodigoProduto FROM Produtos WHERE NomeProduto = 'Bloco 10' "
                                         "ORDER BY CodigoProduto");
        while (q.next())
            codigos << q.value(0).toLongLong();
        // Guards the indexing below: indice goes up to 2 and needs all three codes.
        QCOMPARE(codigos.size(), 3);
        QCOMPARE(Marcados(a.j.banco), QStringList{"Bloco 10#" + QString::number(codigos[indice])});
        QCOMPARE(a.relatorios, QList<int>{3});
    }

    // Nothing marked (nothing chosen, only a line without products, or only a product another PC
    // deleted meanwhile): the kind's message, no report.
    void nadaMarcado_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("escolhe"); // line clicked after un-choosing everything
        QTest::addColumn<QString>("apaga");   // run before confirming
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("composition, nothing chosen") << "Composicao"
                                                     << ""
                                                     << ""
                                                     << "Tabela de Composição sem nenhum Produto!"
                                                     << "Composição - Não existe Produto";
        QTest::newRow("price table, only the empty line") << "TabelaVenda"
                                                          << "Vazia"
                                                          << ""
                                                          << "Tabela de Preço sem nenhum Produto!"
                                                          << "Não existe Produto";
        QTest::newRow("stock, only the empty line") << "Estoque"
                                                    << "Vazia"
                                                    << ""
                                                    << "Tabela de Estoques sem nenhum Produto ou Insumo!"
                                                    << "Estoques - Não existe Produto ou Insumo";
        QTest::newRow("cost, nothing chosen") << "TabelaCusto"
                                              << ""
                                              << ""
                                              << "Tabela de Composição sem nenhum Produto ou Insumo!"
                                              << "Tabela de Composição - Não existe Produto ou Insumo";
        // The node stays in the tree after the product has gone from the database. Confirming must
        // therefore judge by the products really marked, not by the choices on screen.
        QTest::newRow("stock, the only product chosen deleted meanwhile")
            << "Estoque"
            << "Lajes"
            << "DELETE FROM Produtos WHERE NomeProduto = 'Laje 1'"
            << "Tabela de Estoques sem nenhum Produto ou Insumo!"
            << "Estoques - Não existe Produto ou Insumo";
    }
    void nadaMarcado() {
        QFETCH(QString, tipo);
        QFETCH(QString, escolhe);
        QFETCH(QString, apaga);
        QFETCH(QString, texto);
        QFETCH(QString, titulo);
        Arvore a(tipo);
        a.nadaEscolhido();
        // After nadaEscolhido the line is not chosen, so this click chooses it again together with
        // all its products.
        if (!escolhe.isEmpty()) a.clica(escolhe);
        if (!apaga.isEmpty()) a.j.banco.executa(apaga);
        a.arv->BotaoEscolha_Click(0);
        QVERIFY(a.relatorios.isEmpty());
        QVERIFY(Marcados(a.j.banco).isEmpty());
        QCOMPARE(a.j.falsos.mensagens.mostradas.size(), 1);
        QCOMPARE(a.j.falsos.mensagens.ultima().texto, texto);
        QCOMPARE(a.j.falsos.mensagens.ultima().titulo, titulo);
        QCOMPARE(a.j.falsos.mensagens.ultima().icone(), int(comum::vb::Information));
        // Having nothing to report still closes the window as accepted, unlike a refused mark,
        // which keeps it open.
        QCOMPARE(a.arv->result(), int(QDialog::Accepted));
    }

    // Names with quotes, apostrophes and pattern characters are marked like any other.
    void nomesEspeciais() {
        Arvore a("Composicao", [](comum::BancoDados& b) {
            // These names hold characters that end an SQL text or act as wildcards in LIKE and
            // GLOB. Both products must be marked, so a choice matched through SQL text built from
            // names would show up here.
            teste::Linha(b, "Tubos d'água \"*\"", false, {"Tubo 1/2\" [%_]", "Tubo d'x*?"});
        });
        a.nadaEscolhido();
        a.clica("Tubos d'água \"*\"");
        a.arv->BotaoEscolha_Click(0);
        QCOMPARE(Marcados(a.j.banco).size(), 2);
        QCOMPARE(a.relatorios, QList<int>{2});
    }

    // Cancelar marks nothing and opens nothing; Ajuda only plays the click sound.
    void cancelarEAjuda() {
        Arvore a("Composicao");
        // Button 0 confirms, 1 cancels and 2 is help. Help is pressed first with the window
        // hidden, to check the sound, and again once it is shown, to check that it does not close
        // it.
        a.arv->BotaoEscolha_Click(2);
        QVERIFY(a.j.falsos.sons.tocados.last().endsWith("mousecli.wav"));
        QVERIFY(a.j.falsos.mensagens.mostradas.isEmpty());
        a.arv->show();
        a.arv->BotaoEscolha_Click(2);
        QVERIFY(a.arv->isVisible());
        // Uses the button's own click() and not the handler, so the connection between the two is
        // tested as well.
        a.arv->BotaoEscolha(1)->click();
        QVERIFY(!a.arv->isVisible());
        QCOMPARE(a.arv->result(), int(QDialog::Rejected));
        QVERIFY(Marcados(a.j.banco).isEmpty());
        QVERIFY(a.relatorios.isEmpty());
    }

    // A refused mark: "Erro em Rede", nothing written (a mark set meanwhile stays, the chosen
    // ones are not set), no report, and the window stays with the choices for another try.
    void marcaRecusada() {
        Arvore a("Composicao");
        const qint64 laje = teste::CodigoProduto(a.j.banco, "Laje 1");
        comum::CriaProcuraPrivada(a.j.banco);
        // Inserted after the tree was built, because opening it clears the marks. "Cimento 32" is
        // not among the default choices, so a successful confirmation has to remove this mark.
        a.j.banco.executa("INSERT INTO temp.Procura (Codigo, Marca) VALUES (?, -1)",
                          {teste::CodigoProduto(a.j.banco, "Cimento 32")});
        // Refuses only "Laje 1", so marking fails while the two "Blocos" products are acceptable.
        // ABORT undoes just the refused statement; anything written before it has to be undone by
        // the tree's own transaction. The code is put into the text with arg() because SQLite
        // allows no bound parameters inside a trigger.
        a.j.banco.executa(QStringLiteral("CREATE TEMP TRIGGER falha BEFORE INSERT ON Procura "
                                         "WHEN NEW.Codigo = %1 BEGIN SELECT RAISE(ABORT, 'recusado'); END")
                              .arg(laje));
        a.arv->show();
        const QStringList antes = Figuras(*a.arv);
        a.arv->BotaoEscolha_Click(0);
        QVERIFY(a.j.falsos.mensagens.ultima().texto.startsWith("Erro Número: "));
        QVERIFY(a.j.falsos.mensagens.ultima().texto.contains('\r'));
        QCOMPARE(a.j.falsos.mensagens.ultima().titulo, QStringLiteral("Erro em Rede"));
        QCOMPARE(a.j.falsos.mensagens.ultima().icone(), int(comum::vb::Information));
        // The earlier mark is still there and no chosen product is marked, so both the clearing of
        // old marks and the writing of new ones were undone.
        QCOMPARE(Marcados(a.j.banco), QStringList{Marcado(a.j.banco, "Cimento 32")});
        QVERIFY(a.relatorios.isEmpty());
        QVERIFY(a.arv->isVisible());
        QCOMPARE(Figuras(*a.arv), antes);
        // No transaction may stay open after the failure, or the next try would start inside it.
        QCOMPARE(a.j.banco.nivelTransacao(), 0);
        // The next try, once the database accepts, marks exactly the choices.
        a.j.banco.executa("DROP TRIGGER falha");
        a.arv->BotaoEscolha_Click(0);
        // The three default products, "Bloco 20", "Bloco 10" and "Laje 1", confirmed from the same
        // window without choosing again.
        QCOMPARE(Marcados(a.j.banco).size(), 3);
        QVERIFY(!Marcados(a.j.banco).contains(Marcado(a.j.banco, "Cimento 32")));
        QCOMPARE(a.relatorios, QList<int>{2});
    }

    // Confirming opens the design in the preview, modally, while the tree waits; both close after.
    void abrePreview() {
        // Arvore is not used here because its factory returns no report, and this test needs one
        // that really opens.
        teste::JanelaProdutos j(Fabrica);
        j.janela->TipoRelatorio = QStringLiteral("Estoque");
        ArvForma arv(*j.janela);
        // A report that records its own lifetime in a flag of the test, so the test can still ask
        // whether it was destroyed once the object is gone.
        struct Design : comum::Relatorio {
            explicit Design(bool& vivo) : vivo_(vivo) {
                Caption = QStringLiteral("Estoques de teste");
                vivo_ = true;
            }
            ~Design() override { vivo_ = false; }
            bool& vivo_;
        };
        bool vivo = false;
        QString titulo;
        arv.DefineRelatorios([&](int n) -> std::unique_ptr<comum::Relatorio> {
            // Only number 3, the stock report, gets a design. With any other number no preview
            // opens and the title check fails.
            return n == 3 ? std::make_unique<Design>(vivo) : nullptr;
        });
        // Must be set up before the confirmation, which does not return while the preview is open.
        // It notes the title and then closes the preview so that the test can go on.
        teste::QuandoModal([&](QWidget* w) {
            titulo = w ? w->windowTitle() : QString();
            if (auto* v = qobject_cast<comum::Visualiza*>(w)) v->reject();
        });
        arv.BotaoEscolha_Click(0);
        QCOMPARE(titulo, QStringLiteral("Estoques de teste"));
        // Means something only together with the title above: the title proves that the report was
        // shown, this that it was destroyed by the time the confirmation returned.
        QVERIFY(!vivo);
    }

    // The window's size and place: centred across, 65 % of the free height above it.
    void posicao() {
        // Across: (15360 - 4932) / 2 = 5214. Down: the free height is 11520 - 4536 = 6984, and 65
        // % of it is 4539.6; the expected 9079 / 2 is an integer division and gives 4539.
        QCOMPARE(ArvForma::Posicao(15360, 11520), QPoint((15360 - 4932) / 2, 9079 / 2));
        teste::JanelaProdutos j(Fabrica);
        j.janela->TipoRelatorio = QStringLiteral("Estoque");
        ArvForma arv(*j.janela);
        // The design measures are fifteenths of a pixel and are cut, not rounded: 4932 / 15 gives
        // 328 and 4536 / 15 gives 302.
        QCOMPARE(arv.size(), QSize(4932 / 15, 4536 / 15));
        QCOMPARE(arv.PainelEscolha()->size(), arv.size());
        QCOMPARE(arv.BotaoEscolha(0)->toolTip(), QStringLiteral("Confirma escolha e segue"));
        QCOMPARE(arv.BotaoEscolha(1)->text(), QStringLiteral("Cancelar"));
        QCOMPARE(arv.BotaoEscolha(2)->text(), QStringLiteral("Aj&uda"));
    }
};

// Supplies main() with the application object that widgets need. The .moc include has to follow
// the class, because Q_OBJECT is used in a source file and not in a header.
QTEST_MAIN(TstArvForma)
#include "tst_arvforma.moc"
