// The reports view and the report-definition editor on the window: the tree showing a stored
// definition's marks, toggling in the editor by the picture and the space bar and the rows the save
// writes, read back on the window's tree; the editor's refusals, the case-only rename and the
// cancel; the delete question; the commands without a chosen report; "Mostra relatório" with and
// without a period; the chart printout.
#include "core/Procura.h"
#include "core/Servicos.h"
#include "tst_janela_contas.h"
#include "ui/ArvRelat.h"
#include "ui/ArvoreContas.h"
#include "ui/CampoData.h"
#include "ui/DataPeriodo.h"
#include "ui/Visualiza.h"
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSqlQuery>

using comum::BancoDados;
namespace vb = comum::vb;

namespace {

// root
//   Receitas 1N0 > Clientes 1N1 > Rezove Produtos 1N2 > Postes 7N3 > Poste A 7N4, Poste B 8N4
//                               > Diversos 2N2 > Única 8N3 > Só 9N4
//                                              > Vazia 10N3
//   Despesas 2N0 > Fornecedores 2N1
void Plano(BancoDados& b) {
    for (int n = 1; n <= 4; ++n)
        b.executa(QStringLiteral("DELETE FROM NivelCategoria%1").arg(n));
    b.executa("INSERT INTO NivelCategoria1 (Codigo, CodigoCategoria0, Nome, Travado) VALUES "
              "(1, 1, 'Clientes', -1), (2, 2, 'Fornecedores', -1)");
    b.executa("INSERT INTO NivelCategoria2 (Codigo, CodigoCategoria1, Nome) VALUES "
              "(1, 1, 'Rezove Produtos'), (2, 1, 'Diversos')");
    b.executa("INSERT INTO NivelCategoria3 (Codigo, CodigoCategoria2, Nome) VALUES "
              "(7, 1, 'Postes'), (8, 2, 'Única'), (10, 2, 'Vazia')");
    b.executa("INSERT INTO NivelCategoria4 (Codigo, CodigoCategoria3, Nome, Marca, CodigoProduto) VALUES "
              "(7, 7, 'Poste A', -1, 0), (8, 7, 'Poste B', 0, 0), (9, 8, 'Só', -1, 0)");
    b.executa("DELETE FROM RelatorioItens");
    b.executa("DELETE FROM Relatorios");
}

// "Mensal" (1) holds a partial choice and rows out of step with the rule (Poste A "Todos" under a
// Conta marked "Nenhum", an account gone from the chart); "Anual" (2) holds nothing.
void ComRelatorios(BancoDados& b) {
    Plano(b);
    b.executa("INSERT INTO Relatorios (CodigoRelatorio, NomeRelatorio) VALUES (1, 'Mensal'), (2, 'Anual')");
    b.executa("INSERT INTO RelatorioItens (CodigoRelatorio, Nivel, CodigoConta, Imagem) VALUES "
              "(1, 'NI', 0, 2), (1, 'N0', 1, 2), (1, 'N1', 1, 2), (1, 'N2', 2, 3), (1, 'N3', 8, 3), "
              "(1, 'N4', 9, 3), (1, 'N4', 7, 3), (1, 'N4', 999, 3)");
}

// Rows whose parent is missing: a Conta under a missing Grupo (with an item of its own) and an
// item under a missing Conta.
void ComOrfaos(BancoDados& b) {
    ComRelatorios(b);
    b.executa("INSERT INTO NivelCategoria3 (Codigo, CodigoCategoria2, Nome) VALUES (11, 55, 'Órfã')");
    b.executa("INSERT INTO NivelCategoria4 (Codigo, CodigoCategoria3, Nome, Marca, CodigoProduto) VALUES "
              "(12, 99, 'Perdido', 0, 0), (13, 11, 'Sob órfã', 0, 0)");
}

const QStringList Ordem = {"NI", "1N0", "2N0", "1N1", "2N1", "1N2", "2N2", "7N3", "8N3", "10N3", "7N4", "8N4", "9N4"};

QTreeWidgetItem* Item(const contas::ArvoreContas* a, const QString& chave) {
    return a->Item(a->Modelo().acha(chave));
}

// The pictures the items show, in node order: '-' Nenhum, 'A' Alguns, 'T' Todos.
QString Figuras(const contas::ArvoreContas* a) {
    QString s;
    for (const QString& chave : Ordem) {
        const QString f = contas::ArvoreContas::ChaveDe(Item(a, chave));
        s += f == QLatin1String("Todos")    ? 'T'
             : f == QLatin1String("Alguns") ? 'A'
             : f == QLatin1String("Nenhum") ? '-'
                                            : '?';
    }
    return s;
}

QStringList Itens(BancoDados& b, qint64 relatorio) {
    QStringList r;
    QSqlQuery q = b.consulta("SELECT Nivel, CodigoConta, Imagem FROM RelatorioItens WHERE CodigoRelatorio = ? "
                             "ORDER BY Imagem, Nivel, CodigoConta",
                             {relatorio});
    while (q.next())
        r << QStringLiteral("%1 %2 %3").arg(q.value(0).toString()).arg(q.value(1).toLongLong()).arg(q.value(2).toInt());
    return r;
}

QStringList Nomes(BancoDados& b) {
    QStringList r;
    QSqlQuery q = b.consulta("SELECT NomeRelatorio FROM Relatorios ORDER BY CodigoRelatorio");
    while (q.next())
        r << q.value(0).toString();
    return r;
}

QStringList Entradas(const QListWidget* l) {
    QStringList r;
    for (int i = 0; i < l->count(); ++i)
        r << l->item(i)->text();
    return r;
}

QString Escolhida(const QListWidget* l) {
    const QList<QListWidgetItem*> s = l->selectedItems();
    return s.isEmpty() ? QString() : s.first()->text();
}

// A click on a node's picture, or on its text.
void Clica(contas::ArvoreContas* a, const QString& chave, bool naFigura = true) {
    QTreeWidgetItem* item = Item(a, chave);
    a->scrollToItem(item);
    const QRect figura = a->AreaFigura(item);
    const QPoint ponto = naFigura ? figura.center() : QPoint(a->visualItemRect(item).right() - 2, figura.center().y());
    QTest::mouseClick(a->viewport(), Qt::LeftButton, {}, ponto);
}

void Espaco(contas::ArvoreContas* a, const QString& chave) {
    a->setCurrentItem(Item(a, chave));
    QTest::keyClick(a, Qt::Key_Space);
}

// Answers every modal window a command opens: the period picker with a period (cancelled when
// none is given); any other window recorded and closed.
class Modais : public QObject {
public:
    explicit Modais(QString inicio = QStringLiteral("01-01-2009"), QString fim = QStringLiteral("31-12-2009"))
        : inicio_(std::move(inicio)), fim_(std::move(fim)) {
        connect(&relogio_, &QTimer::timeout, this, &Modais::olha);
        relogio_.start(5);
    }
    QStringList abertos; // "Class: title"
    int periodos = 0;

private:
    void olha() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) return;
        if (auto* p = qobject_cast<comum::DataPeriodo*>(w)) {
            ++periodos;
            if (inicio_.isEmpty()) {
                p->findChild<QPushButton*>(QStringLiteral("Botao0"))->click();
                return;
            }
            // A free period, so the picker keeps the dates as typed.
            p->findChild<QRadioButton*>(QStringLiteral("Opcao5"))->click();
            p->findChild<comum::CampoData*>(QStringLiteral("Datas0"))->DefineTexto(inicio_);
            p->findChild<comum::CampoData*>(QStringLiteral("Datas1"))->DefineTexto(fim_);
            p->findChild<QPushButton*>(QStringLiteral("Botao1"))->click();
            return;
        }
        abertos << QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(": ") + w->windowTitle();
        if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
    }
    QString inicio_, fim_;
    QTimer relogio_;
};

// The window in its reports view.
struct Relatos : teste::JanelaContas {
    explicit Relatos(const std::function<void(BancoDados&)>& prepara) : teste::JanelaContas(prepara) {
        comum::DataPeriodo::descarta();
        QVERIFY(carregou);
        QVERIFY(clica("ID_Relatorios"));
        QVERIFY(!janela->Relatos()->isHidden());
    }
    QListWidget* lista() const { return janela->Lista(); }
    contas::ArvoreContas* arvore() const { return janela->Arvore(); }
};

} // namespace

class TstContasRelatorios : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void arvoreMostraMarcas();
    void editorMarcaEGrava_data();
    void editorMarcaEGrava();
    void editorRecusasERenomeio_data();
    void editorRecusasERenomeio();
    void editorCancela();
    void exclui_data();
    void exclui();
    void semEscolha_data();
    void semEscolha();
    void mostraRelatorio_data();
    void mostraRelatorio();
    void planoDeContas();
    void aparencia();
};

// The chosen report's stored marks, as stored (no rule applied), the marked nodes opened; the rows
// whose parent is missing are each reported and left out, the rest of the chart shown.
void TstContasRelatorios::arvoreMostraMarcas() {
    Relatos j(ComOrfaos);
    QCOMPARE(Escolhida(j.lista()), QStringLiteral("Mensal"));
    QCOMPARE(j.janela->CodigoRelatorioEscolhido, 1);
    QCOMPARE(Figuras(j.arvore()), QStringLiteral("AA-A--T-T-T-T"));
    QCOMPARE(j.arvore()->topLevelItemCount(), 1);
    QCOMPARE(j.arvore()->topLevelItem(0)->text(0), QStringLiteral("Despesas e Receitas"));
    for (const char* aberto : {"NI", "1N0", "1N1", "2N2", "8N3"})
        QVERIFY2(Item(j.arvore(), aberto)->isExpanded(), aberto);
    for (const char* fechado : {"2N0", "1N2", "7N3", "2N1"})
        QVERIFY2(!Item(j.arvore(), fechado)->isExpanded(), fechado);
    QCOMPARE(j.arvore()->Modelo().acha("12N4"), -1);

    j.falsos.mensagens.mostradas.clear();
    j.janela->ArvoreFundo();
    const QStringList erros = j.mensagens().filter(QStringLiteral("Colocando dados no TreeView"));
    QCOMPARE(erros.size(), 3); // Órfã, Perdido, and Sob órfã below the left-out Conta
    QCOMPARE(j.arvore()->Modelo().total(), Ordem.size());

    // "Anual" holds nothing: every picture empty.
    j.lista()->setCurrentRow(1);
    QCOMPARE(j.janela->CodigoRelatorioEscolhido, 2);
    QCOMPARE(Figuras(j.arvore()), QStringLiteral("-------------"));
    // The window's tree never toggles.
    Clica(j.arvore(), "7N4");
    QTest::keyClick(j.arvore(), Qt::Key_Space);
    QCOMPARE(Figuras(j.arvore()), QStringLiteral("-------------"));
}

void TstContasRelatorios::editorMarcaEGrava_data() {
    QTest::addColumn<QStringList>(
        "acoes"); // "c:key" click on the picture, "s:key" space bar, "t:key" click on the text
    QTest::addColumn<QString>("figuras");
    QTest::addColumn<QStringList>("linhas");
    QTest::newRow("one of two items: item Todos, ancestors Alguns")
        << QStringList{"c:7N4"} << "AA-A-A-A--T--"
        << QStringList{"N0 1 2", "N1 1 2", "N2 1 2", "N3 7 2", "NI 0 2", "N4 7 3"};
    QTest::newRow("only item by space: its Conta Todos too")
        << QStringList{"s:9N4"} << "AA-A--A-T---T"
        << QStringList{"N0 1 2", "N1 1 2", "N2 2 2", "NI 0 2", "N3 8 3", "N4 9 3"};
    QTest::newRow("root: the whole chart")
        << QStringList{"c:NI"} << "TTTTTTTTTTTTT"
        << QStringList{"N0 1 3", "N0 2 3",  "N1 1 3", "N1 2 3", "N2 1 3", "N2 2 3", "N3 7 3",
                       "N3 8 3", "N3 10 3", "N4 7 3", "N4 8 3", "N4 9 3", "NI 0 3"};
    QTest::newRow("ticked and unticked: nothing stored")
        << QStringList{"c:7N4", "s:7N4"} << "-------------" << QStringList{};
    QTest::newRow("Alguns toggled becomes Todos with its subtree")
        << QStringList{"c:7N4", "c:1N1"} << "AT-T-TTTTTTTT"
        << QStringList{"NI 0 2", "N0 1 3",  "N1 1 3", "N2 1 3", "N2 2 3", "N3 7 3",
                       "N3 8 3", "N3 10 3", "N4 7 3", "N4 8 3", "N4 9 3"};
    QTest::newRow("a click on the text only selects")
        << QStringList{"t:7N4", "t:NI"} << "-------------" << QStringList{};
}

// A new definition: the marks follow the rule as the user toggles, the save writes one row per
// marked node, the entry joins the list chosen, and the window's tree reads the rows back.
void TstContasRelatorios::editorMarcaEGrava() {
    QFETCH(QStringList, acoes);
    QFETCH(QString, figuras);
    QFETCH(QStringList, linhas);
    Relatos j(ComRelatorios);
    // This connection's search marks the fixture's marked items; the shared column is another PC's.
    comum::CriaProcuraPrivada(j.banco);
    j.banco.executa("INSERT INTO temp.Procura (Codigo, Marca) SELECT Codigo, -1 FROM NivelCategoria4 WHERE Marca <> 0");
    const int outros = j.banco.valor("SELECT COUNT(*) FROM NivelCategoria4 WHERE Marca <> 0").toInt();
    QVERIFY(outros > 0);
    QString noEditor, nomeInicial;
    bool oculto = false;
    teste::QuandoModal([&](QWidget* w) {
        auto* ed = qobject_cast<contas::ArvRelat*>(w);
        QVERIFY(ed);
        nomeInicial = ed->NomeDoRelatorio()->text();
        QVERIFY(!ed->NomeDoRelatorio()->isReadOnly());
        for (const QString& a : acoes) {
            const QString chave = a.mid(2);
            if (a.startsWith('s'))
                Espaco(ed->Arv(), chave);
            else
                Clica(ed->Arv(), chave, a.startsWith('c'));
        }
        noEditor = Figuras(ed->Arv());
        ed->NomeDoRelatorio()->setText(QStringLiteral("Trimestral"));
        ed->BotaoEscolha(0)->click();
        oculto = ed->isHidden();
    });
    QVERIFY(j.clica("ID_Incluir"));
    QCOMPARE(nomeInicial, QStringLiteral("Digite o nome do relatório"));
    QCOMPARE(noEditor, figuras);
    QVERIFY(oculto);
    QCOMPARE(j.falsos.mensagens.mostradas.value(0).texto, QStringLiteral("Deseja gravar este relatório?"));
    QCOMPARE(j.falsos.mensagens.mostradas.value(0).titulo, QStringLiteral("Gravar Relatório"));

    const qint64 codigo =
        j.banco.valor("SELECT CodigoRelatorio FROM Relatorios WHERE NomeRelatorio = 'Trimestral'").toLongLong();
    QVERIFY(codigo > 2);
    QCOMPARE(Itens(j.banco, codigo), linhas);
    QCOMPARE(Entradas(j.lista()), (QStringList{"Mensal", "Anual", "Trimestral"}));
    QCOMPARE(Escolhida(j.lista()), QStringLiteral("Trimestral"));
    QCOMPARE(j.lista()->item(2)->data(Qt::UserRole).toLongLong(), codigo);
    QCOMPARE(j.janela->CodigoRelatorioAtual, codigo);
    QCOMPARE(j.janela->CodigoRelatorioEscolhido, codigo);
    QCOMPARE(j.janela->ModoRelatorio, int(contas::Fechado));
    QCOMPARE(Figuras(j.arvore()), figuras);
    // Opening the editor ended the search filter's marks.
    QCOMPARE(j.banco.valor("SELECT COUNT(*) FROM NivelCategoria4 WHERE " + comum::CondicaoMarcado("Codigo")).toInt(),
             0);
    QCOMPARE(j.banco.valor("SELECT COUNT(*) FROM NivelCategoria4 WHERE Marca <> 0").toInt(), outros);
}

void TstContasRelatorios::editorRecusasERenomeio_data() {
    QTest::addColumn<bool>("altera");  // alter "Mensal", else a new report
    QTest::addColumn<QString>("nome"); // typed; empty keeps what the box shows
    QTest::addColumn<QString>("recusa");
    QTest::addColumn<QStringList>("lista");
    QTest::addColumn<QStringList>("nomes");
    const QStringList antes{"Mensal", "Anual"};
    const QString existe = QStringLiteral("Este nome já existe!\rMude o nome do relatório");
    const QString digite = QStringLiteral("Digite o nome deste relatório");
    QTest::newRow("new, prompt untouched") << false << "" << digite << antes << antes;
    QTest::newRow("new, blanks") << false << "   " << digite << antes << antes;
    QTest::newRow("new, existing name in another case") << false << "mENSAL" << existe << antes << antes;
    QTest::newRow("new, 60 typed, 50 kept")
        << false << QString(60, 'x') << "" << QStringList{"Mensal", "Anual", QString(50, 'x')}
        << QStringList{"Mensal", "Anual", QString(50, 'x')};
    QTest::newRow("alter, another report's name") << true << "ANUAL" << existe << antes << antes;
    QTest::newRow("alter, only the case of its own name")
        << true << "MENSAL"
        << "" << QStringList{"Anual", "MENSAL"} << QStringList{"MENSAL", "Anual"};
    QTest::newRow("alter, name unchanged") << true << ""
                                           << "" << antes << antes;
    QTest::newRow("alter, new name") << true << "Semestral"
                                     << "" << QStringList{"Anual", "Semestral"} << QStringList{"Semestral", "Anual"};
}

// The name refusals keep the editor open and store nothing; the accepted names reach the list and
// the entry is chosen again.
void TstContasRelatorios::editorRecusasERenomeio() {
    QFETCH(bool, altera);
    QFETCH(QString, nome);
    QFETCH(QString, recusa);
    QFETCH(QStringList, lista);
    QFETCH(QStringList, nomes);
    Relatos j(ComRelatorios);
    const QStringList itensAntes = Itens(j.banco, 1);
    bool abertoAposRecusa = false;
    QString nomeFinal;
    teste::QuandoModal([&](QWidget* w) {
        auto* ed = qobject_cast<contas::ArvRelat*>(w);
        QVERIFY(ed);
        if (!nome.isEmpty()) ed->NomeDoRelatorio()->setText(nome);
        nomeFinal = ed->NomeDoRelatorio()->text();
        ed->BotaoEscolha(0)->click();
        abertoAposRecusa = ed->isVisible();
        if (abertoAposRecusa) ed->BotaoEscolha(1)->click();
    });
    QVERIFY(j.clica(altera ? "ID_Alterar" : "ID_Incluir"));
    QCOMPARE(abertoAposRecusa, !recusa.isEmpty());
    const QStringList textos = j.mensagens();
    QCOMPARE(textos.value(0), QStringLiteral("Deseja gravar este relatório?"));
    QCOMPARE(textos.value(1), recusa.isEmpty() ? QString() : recusa);
    QCOMPARE(Entradas(j.lista()), lista);
    QCOMPARE(Nomes(j.banco), nomes);
    QCOMPARE(j.janela->ModoRelatorio, int(contas::Fechado));
    QCOMPARE(j.janela->NomeRelatorioAtual, nomeFinal);
    // The altered report keeps its marks, less the row of an account gone from the chart once it
    // is saved again; the chosen entry is the one edited, when it is listed.
    QStringList itens = itensAntes;
    if (altera && recusa.isEmpty()) itens.removeAll(QStringLiteral("N4 999 3"));
    QCOMPARE(Itens(j.banco, 1), itens);
    if (recusa.isEmpty())
        QCOMPARE(Escolhida(j.lista()), nomeFinal);
    else
        QCOMPARE(Escolhida(j.lista()), QStringLiteral("Mensal"));
}

// "Cancelar" stores nothing, leaves the list and the window's tree, and still hands the typed name
// back; Esc does the same.
void TstContasRelatorios::editorCancela() {
    for (const bool esc : {false, true}) {
        Relatos j(ComRelatorios);
        const QString antes = Figuras(j.arvore());
        teste::QuandoModal([&](QWidget* w) {
            auto* ed = qobject_cast<contas::ArvRelat*>(w);
            QVERIFY(ed);
            QCOMPARE(Figuras(ed->Arv()), QStringLiteral("AA-A--T-T-T-T"));
            Clica(ed->Arv(), "NI");
            ed->NomeDoRelatorio()->setText(QStringLiteral("Rascunho"));
            if (esc)
                QTest::keyClick(ed, Qt::Key_Escape);
            else
                ed->BotaoEscolha(1)->click();
        });
        QVERIFY(j.clica("ID_Alterar"));
        QVERIFY(j.mensagens().isEmpty());
        QCOMPARE(j.janela->NomeRelatorioAtual, QStringLiteral("Rascunho"));
        QCOMPARE(j.janela->ModoRelatorio, int(contas::Fechado));
        QCOMPARE(Nomes(j.banco), (QStringList{"Mensal", "Anual"}));
        QCOMPARE(Itens(j.banco, 1).size(), 8);
        QCOMPARE(Entradas(j.lista()), (QStringList{"Mensal", "Anual"}));
        QCOMPARE(Escolhida(j.lista()), QStringLiteral("Mensal"));
        QCOMPARE(Figuras(j.arvore()), antes);
    }
}

void TstContasRelatorios::exclui_data() {
    QTest::addColumn<int>("linha");
    QTest::addColumn<int>("resposta");
    QTest::addColumn<QStringList>("lista");
    QTest::addColumn<QString>("escolhida");
    QTest::newRow("No: nothing changes") << 0 << int(vb::No) << QStringList{"  Mensal ", "Anual"} << "  Mensal ";
    QTest::newRow("Yes: the first entry goes, the next chosen") << 0 << int(vb::Yes) << QStringList{"Anual"} << "Anual";
    QTest::newRow("Yes on the second entry: the first chosen")
        << 1 << int(vb::Yes) << QStringList{"  Mensal "} << "  Mensal ";
}

// The question names the report without its blanks; Yes deletes its rows and its items in one go,
// refills the list in table order and chooses the first entry.
void TstContasRelatorios::exclui() {
    QFETCH(int, linha);
    QFETCH(int, resposta);
    QFETCH(QStringList, lista);
    QFETCH(QString, escolhida);
    Relatos j([](BancoDados& b) {
        ComRelatorios(b);
        b.executa("UPDATE Relatorios SET NomeRelatorio = '  Mensal ' WHERE CodigoRelatorio = 1");
        b.executa("INSERT INTO RelatorioItens (CodigoRelatorio, Nivel, CodigoConta, Imagem) VALUES (2, 'NI', 0, 2)");
    });
    j.lista()->setCurrentRow(linha);
    const qint64 codigo = j.lista()->item(linha)->data(Qt::UserRole).toLongLong();
    j.falsos.mensagens.respostas.enqueue(resposta);
    QVERIFY(j.clica("ID_Excluir"));
    QCOMPARE(j.falsos.mensagens.mostradas.size(), 1);
    const comum::teste::MensagemMostrada& m = j.falsos.mensagens.ultima();
    QCOMPARE(m.texto, linha == 0 ? QStringLiteral("Deseja excluir definivamente o relatório Mensal?")
                                 : QStringLiteral("Deseja excluir definivamente o relatório Anual?"));
    QCOMPARE(m.titulo, QStringLiteral("Excluir relatório"));
    QCOMPARE(m.estilo, int(vb::YesNo | vb::Question | vb::DefaultButton1));
    QCOMPARE(Entradas(j.lista()), lista);
    QCOMPARE(Escolhida(j.lista()), escolhida);
    const bool apagou = resposta == vb::Yes;
    QCOMPARE(j.banco.valor("SELECT COUNT(*) FROM Relatorios WHERE CodigoRelatorio = ?", {codigo}).toInt(),
             apagou ? 0 : 1);
    QCOMPARE(Itens(j.banco, codigo).isEmpty(), apagou);
    QCOMPARE(Itens(j.banco, codigo == 1 ? 2 : 1).isEmpty(), false);
    if (apagou) QCOMPARE(j.janela->CodigoRelatorioEscolhido, j.lista()->item(0)->data(Qt::UserRole).toLongLong());
}

void TstContasRelatorios::semEscolha_data() {
    QTest::addColumn<bool>("vazia"); // no report stored, else the choice cleared
    QTest::newRow("empty list") << true;
    QTest::newRow("no entry chosen") << false;
}

// Altering or deleting asks for a choice first; "Mostra relatório" does nothing at all.
void TstContasRelatorios::semEscolha() {
    QFETCH(bool, vazia);
    Relatos j(vazia ? Plano : ComRelatorios);
    j.lista()->clearSelection();
    Modais modais;
    for (const char* id : {"ID_Alterar", "ID_Excluir"}) {
        j.falsos.mensagens.mostradas.clear();
        QVERIFY(j.clica(id));
        QCOMPARE(j.mensagens(), QStringList{QStringLiteral("Primeiro selecione o relatório na lista")});
        QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Selecionar Relatório"));
        QCOMPARE(j.falsos.mensagens.ultima().icone(), int(vb::Information));
    }
    QCOMPARE(Nomes(j.banco).size(), vazia ? 0 : 2);
    j.falsos.mensagens.mostradas.clear();
    j.janela->BotaoVer()->click();
    QTest::qWait(30);
    QCOMPARE(modais.periodos, 0);
    QCOMPARE(modais.abertos, QStringList{});
    QVERIFY(j.mensagens().isEmpty());
    QVERIFY(j.janela->ContasEscolhidas.isEmpty());
}

void TstContasRelatorios::mostraRelatorio_data() {
    QTest::addColumn<int>("linha");
    QTest::addColumn<bool>("confirma");
    QTest::addColumn<QStringList>("entradas");
    QTest::newRow("Mensal: the walk stops under unmarked nodes")
        << 0 << true << QStringList{"Receitas0N", "Clientes1N", "Diversos2N", "Única3N", "Só4S"};
    QTest::newRow("Anual: nothing marked, the report still opens") << 1 << true << QStringList{};
    QTest::newRow("period cancelled: no report") << 0 << false << QStringList{};
}

// With a period the marked nodes become the selection list and the report opens in the preview
// under the chosen entry's name.
void TstContasRelatorios::mostraRelatorio() {
    QFETCH(int, linha);
    QFETCH(bool, confirma);
    QFETCH(QStringList, entradas);
    Relatos j(ComRelatorios);
    j.lista()->setCurrentRow(linha);
    Modais modais(confirma ? QStringLiteral("01-01-2009") : QString(),
                  confirma ? QStringLiteral("31-12-2009") : QString());
    j.janela->BotaoVer()->click();
    QCOMPARE(modais.periodos, 1);
    QStringList escolhidas;
    for (const contas::ContaEscolhida& e : j.janela->ContasEscolhidas)
        escolhidas << e.Entrada;
    QCOMPARE(escolhidas, entradas);
    QVERIFY(!comum::programa().FoiConfirmado);
    if (!confirma) {
        QCOMPARE(modais.abertos, QStringList{});
        return;
    }
    const QString nome = j.lista()->item(linha)->text();
    QCOMPARE(modais.abertos, QStringList{QStringLiteral("comum::Visualiza: Relatório : ") + nome});
    QCOMPARE(j.janela->NomeRelatorioAtual, nome);
    QCOMPARE(j.janela->DataInicial, QDate(2009, 1, 1));
    QCOMPARE(j.janela->DataFinal, QDate(2009, 12, 31));
}

// The chart printout opens from the reports view too.
void TstContasRelatorios::planoDeContas() {
    Relatos j(ComRelatorios);
    Modais modais;
    QVERIFY(j.clica("ID_PlanoContas"));
    QCOMPARE(modais.abertos, QStringList{QStringLiteral("comum::Visualiza: Plano de Contas")});
    QCOMPARE(modais.periodos, 0);
}

// The reports view and the editor as the user sees them: the pictures drawn, nothing cut off.
void TstContasRelatorios::aparencia() {
    // An item with a name of the full 32 characters, deep in the chart.
    Relatos j([](BancoDados& b) {
        ComRelatorios(b);
        b.executa("INSERT INTO NivelCategoria4 (Codigo, CodigoCategoria3, Nome, Marca, CodigoProduto) VALUES "
                  "(20, 10, 'Poste curvo 30x30 de nove metros', 0, 0)");
    });
    j.janela->show();
    QVERIFY(QTest::qWaitForWindowExposed(j.janela.get()));
    // The long name shows whole: the tree scrolls sideways instead of cutting it.
    j.arvore()->expandAll();
    QApplication::processEvents();
    QVERIFY(j.arvore()->columnWidth(0) > j.arvore()->viewport()->width());
    QVERIFY(j.arvore()->horizontalScrollBar()->maximum() > 0);
    QVERIFY(j.janela->grab().save(QStringLiteral("/tmp/k4_relatos.png")));
    QRect arvore, nome, botao;
    teste::QuandoModal([&](QWidget* w) {
        auto* ed = qobject_cast<contas::ArvRelat*>(w);
        QVERIFY(ed);
        QVERIFY(ed->windowFlags().testFlag(Qt::FramelessWindowHint));
        Clica(ed->Arv(), "8N4");
        ed->grab().save(QStringLiteral("/tmp/k4_editor.png"));
        arvore = ed->Arv()->geometry();
        nome = ed->NomeDoRelatorio()->geometry();
        botao = ed->BotaoEscolha(2)->geometry();
        // Dragged by its picture.
        const QPoint antes = ed->pos();
        QTest::mousePress(ed->Imagem(), Qt::LeftButton, {}, QPoint(5, 5));
        QMouseEvent move(QEvent::MouseMove, QPointF(45, 25), ed->Imagem()->mapToGlobal(QPointF(45, 25)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(ed->Imagem(), &move);
        QTest::mouseRelease(ed->Imagem(), Qt::LeftButton, {}, QPoint(45, 25));
        QCOMPARE(ed->pos(), antes + QPoint(40, 20));
        ed->BotaoEscolha(2)->click(); // the program's help; the editor stays
        QVERIFY(ed->isVisible());
        ed->BotaoEscolha(1)->click();
    });
    QVERIFY(j.clica("ID_Alterar"));
    QCOMPARE(j.falsos.ajuda.abertas.size(), 1);
    QCOMPARE(j.falsos.ajuda.abertas[0].second, 0);
    QVERIFY(!arvore.intersects(botao));
    QVERIFY(!nome.intersects(arvore));
    QVERIFY(j.janela->Arvore()->isVisible());
}

QTEST_MAIN(TstContasRelatorios)
#include "tst_contas_relatorios.moc"
