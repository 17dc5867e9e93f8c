// Screen states control by control for both modes, and the view-side procedures: the product
// name check, the line display, the composition entry, the clearing, the pop-up choice and the
// layout.
#include "core/Cursor.h"
#include "tst_produtela_janela.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoNumero.h"
#include "ui/ListaLinhas.h"
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

using teste::JanelaProdutos;

namespace {

// One property of a control by its name, as the tables write it.
QString Propriedade(QWidget* raiz, const QString& nome, const QString& prop) {
    // A misspelt control or an unsuitable property gives a text starting with "?", which matches
    // no expected value, so a wrong table entry fails with a readable text instead of passing
    // unnoticed.
    auto* w = raiz->findChild<QWidget*>(nome);
    if (!w) return QStringLiteral("?sem controle");
    auto* caixa = qobject_cast<comum::CaixaEntrada*>(w);
    auto* numero = qobject_cast<comum::CampoNumero*>(w);
    const auto sn = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    // isHidden reads the control's own flag. isVisible would be false for every child as long as
    // the window itself is not shown, and the state tests do not show it.
    if (prop == "visível") return sn(!w->isHidden());
    // isEnabled is the effective value: a control inside a disabled parent reports 0 too.
    if (prop == "habilitado") return sn(w->isEnabled());
    if (prop == "travado" && caixa) return sn(caixa->Travada());
    if (prop == "leitura" && numero) return sn(numero->isReadOnly());
    // A control that is neither an entry box nor a number field reports 0 here, not an error.
    if (prop == "vazio") return sn(caixa ? caixa->Texto().isEmpty() : numero ? numero->text().isEmpty() : false);
    if (prop == "estilo" && caixa)
        return caixa->estilo() == comum::CaixaEntrada::Lista  ? QStringLiteral("lista")
               : caixa->estilo() == comum::CaixaEntrada::Data ? QStringLiteral("data")
                                                              : QStringLiteral("simples");
    if (prop == "texto") {
        if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
        if (auto* b = qobject_cast<QPushButton*>(w)) return b->text();
    }
    return QStringLiteral("?propriedade");
}

// Every field filled, unlocked, shown and enabled: what a state leaves is then its own doing.
void Suja(produtos::Produtela& w) {
    // The "x" matters as much as the flags: a later "vazio 0" proves the state kept the text, and
    // "vazio 1" that it cleared it.
    for (int i = 0; i < 10; ++i) {
        w.Text(i)->DefineTexto("x");
        w.Text(i)->DefineTravada(false);
        w.Text(i)->show();
        w.Text(i)->setEnabled(true);
    }
    for (int i = 0; i < 7; ++i)
        w.TextoC(i)->DefineValor(1.5);
    // The line boxes are just unlocked and keep the text they had.
    for (int i = 0; i < 4; ++i)
        w.TextoL(i)->DefineTravada(false);
}

// The look of everything a state may touch, to compare before and after.
QStringList Retrato(produtos::Produtela& w) {
    // findChildren walks the same tree in the same order each time, so two pictures can be
    // compared entry by entry as long as no named control is created or destroyed between them.
    QStringList r;
    for (QWidget* c : w.findChildren<QWidget*>()) {
        // Unnamed widgets are left out, as a difference in them could not be reported by name.
        if (c->objectName().isEmpty()) continue;
        // An entry is the name, v or o for shown or hidden, h or d for enabled or disabled, then
        // the contents. An unlocked Text0 holding "x" gives "Text0 vh0", its style number and "x".
        QString linha = c->objectName() + (c->isHidden() ? " o" : " v") + (c->isEnabled() ? "h" : "d");
        if (auto* caixa = qobject_cast<comum::CaixaEntrada*>(c))
            linha += QString::number(caixa->Travada()) + QString::number(caixa->estilo()) + caixa->Texto();
        if (auto* n = qobject_cast<comum::CampoNumero*>(c)) linha += QString::number(n->isReadOnly()) + n->text();
        if (auto* l = qobject_cast<QLabel*>(c)) linha += l->text();
        r << linha;
    }
    // A tool's entry is its id followed by a single 0 or 1. estadoOuModoDesconhecido relies on
    // that last character when it cuts the id back out.
    for (const QString& id : w.Menu()->Ids())
        r << id + QString::number(w.Menu()->Habilitada(id));
    return r;
}

} // namespace

// Each test opens its own window and mostly calls one procedure directly, then reads the controls.
// Besides what a test inserts, they count on the default data holding the products Areia Fina and
// Cimento 32 and the lines Agregados and Cimentos; changing those names there breaks tests here.
class TstProdutelaTela : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Set once before any window exists, so that numbers are written and read with a decimal
    // comma, as in the "25,5" and "0,5" expected below.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    // mode × state: each check is "control property value".
    void mudandoTela_data() {
        // modo is 0 for the products panel and 1 for the lines panel; estado goes to MudandoTela
        // as it stands.
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QStringList>("esperado");
        // Viewing locks the boxes but keeps their contents: Text2 still holds the "x" from Suja.
        // Line, name and unit appear in plain boxes, with their lists hidden.
        QTest::newRow("produtos Visualizar")
            << 0 << "Visualizar" << QStringList{"ComboL visível 0",         "ComboU visível 0",
                                                "ComboP visível 0",         "Comb5 visível 0",
                                                "Composto habilitado 0",    "Text0 travado 1",
                                                "Text0 visível 1",          "Text1 visível 1",
                                                "Text1 travado 1",          "Text3 travado 1",
                                                "Text9 travado 1",          "Text2 vazio 0",
                                                "TextoC0 leitura 1",        "TextoC6 leitura 1",
                                                "ComboT estilo simples",    "ComboT travado 1",
                                                "BotaoComp0 habilitado 0",  "BotaoComp2 habilitado 0",
                                                "ComboC0 habilitado 0",     "Qde habilitado 0",
                                                "BotaoComp0 texto Inserir", "RotuloEstoque texto Est.Fisico"};
        // Inserting empties the fields and swaps Text0 and Text1 for the lists ComboL and ComboP.
        // Text9 is open for typing in this state, where its caption reads Est.Inicial; altering
        // locks it again under Est.Fisico.
        QTest::newRow("produtos Inserir")
            << 0 << "Inserir" << QStringList{"ComboL visível 1",     "ComboU visível 1",
                                             "ComboP visível 1",     "Comb5 visível 1",
                                             "Comb5 habilitado 0",   "Composto habilitado 1",
                                             "TextoC0 vazio 1",      "TextoC0 leitura 0",
                                             "TextoC6 vazio 1",      "Text2 vazio 1",
                                             "Text2 travado 0",      "Text9 vazio 1",
                                             "Text9 travado 0",      "Text9 habilitado 1",
                                             "Text0 visível 0",      "Text1 visível 0",
                                             "Text4 visível 1",      "Text4 habilitado 0",
                                             "Text3 estilo data",    "Text6 estilo data",
                                             "Text3 habilitado 1",   "ComboT estilo lista",
                                             "ComboT travado 0",     "ComboC1 habilitado 0",
                                             "BotaoComp2 visível 1", "RotuloEstoque texto Est.Inicial"};
        // Altering keeps the values. The line cannot be changed, so Text0 stays visible and locked
        // while ComboL is hidden; the name can, so ComboP takes the place of Text1.
        QTest::newRow("produtos Alterar")
            << 0 << "Alterar"
            << QStringList{"ComboL visível 0",  "ComboP visível 1",     "ComboU visível 1",
                           "Comb5 visível 1",   "TextoC1 leitura 0",    "Text0 travado 1",
                           "Text0 visível 1",   "Text1 visível 0",      "Text1 travado 0",
                           "Text8 travado 0",   "Text9 travado 1",      "Text2 vazio 0",
                           "Text3 estilo data", "Text3 travado 0",      "ComboT estilo simples",
                           "ComboT travado 1",  "ComboC2 habilitado 0", "RotuloEstoque texto Est.Fisico"};
        // Text2 belongs to the products panel: Suja left it unlocked, and a state of the lines
        // panel must leave it that way.
        QTest::newRow("linhas Visualizar")
            << 1 << "Visualizar"
            << QStringList{"ComboLin visível 0",    "TextoL0 travado 1", "TextoL3 travado 1", "DataDuvavoza travado 1",
                           "ComboI estilo simples", "ComboI travado 1",  "Text2 travado 0",   "ComboL visível 0"};
        // ComboLin is hidden by the test beforehand and inserting does not bring it back, while
        // altering does.
        QTest::newRow("linhas Inserir") << 1 << "Inserir"
                                        << QStringList{"ComboLin visível 0",       "TextoL0 travado 0",
                                                       "TextoL1 travado 0",        "ComboI estilo lista",
                                                       "ComboI travado 0",         "DataDuvavoza travado 0",
                                                       "DataDuvavoza estilo data", "Text2 vazio 0"};
        QTest::newRow("linhas Alterar") << 1 << "Alterar"
                                        << QStringList{"ComboLin visível 1", "TextoL2 travado 0",
                                                       "DataDuvavoza travado 0", "ComboI estilo simples",
                                                       "ComboI travado 1"};
    }
    void mudandoTela() {
        QFETCH(int, modo);
        QFETCH(QString, estado);
        QFETCH(QStringList, esperado);
        JanelaProdutos j;
        produtos::Produtela& w = *j.janela;
        if (modo == 1) QVERIFY(j.clica("ID_DuvavozadeLinhas"));
        // Hidden first, so that "ComboLin visível 1" in the altering row can come from MudandoTela
        // alone.
        w.ComboLin()->hide();
        // Comes after the mode change, which could otherwise reset what is set here.
        Suja(w);
        // An alteration starts from the view state.
        if (estado == "Alterar") w.MudandoTela("Visualizar");
        w.MudandoTela(estado);
        // The name and property are joined with the value read and compared with the whole entry,
        // so a failure prints both texts in full, for example "Text0 travado 0" against "Text0
        // travado 1".
        for (const QString& c : esperado) {
            const QStringList p = c.split(' ');
            QCOMPARE(p[0] + ' ' + p[1] + ' ' + Propriedade(&w, p[0], p[1]), c);
        }
        // The five tools follow the state alone.
        const bool ver = estado == "Visualizar";
        // fromUtf8 is needed for the accent in ID_Relatórios; read as Latin-1 the id would match
        // no tool.
        for (const char* id : {"ID_Editar", "ID_Relatórios", "ID_Visualizar"})
            QCOMPARE(j.menu().Habilitada(QString::fromUtf8(id)), ver);
        QCOMPARE(j.menu().Habilitada("ID_Gravar"), !ver);
        QCOMPARE(j.menu().Habilitada("ID_Cancelar"), !ver);
    }

    // Any other state changes nothing; any other mode only the five tools.
    void estadoOuModoDesconhecido() {
        // The first half passes a state MudandoTela does not know, the second a mode it does not
        // know. The picture taken before the first serves the second as well, because the
        // comparison between them proved that nothing had moved.
        JanelaProdutos j;
        produtos::Produtela& w = *j.janela;
        Suja(w);
        const QStringList antes = Retrato(w);
        w.MudandoTela("Gravar");
        QCOMPARE(Retrato(w), antes);

        w.ModoTela = 2;
        w.MudandoTela("Inserir");
        QStringList mudou;
        const QStringList depois = Retrato(w);
        // Dropping the last character turns a tool's entry into its bare id. A control that
        // changed would add an entry of its own and fail the comparison, so the test covers the
        // whole window and not just the tools.
        for (int i = 0; i < depois.size(); ++i)
            if (depois[i] != antes.value(i)) mudou << depois[i].chopped(1);
        // Sorted so that the result does not depend on the order in which the menu lists its
        // tools.
        mudou.sort();
        QCOMPARE(mudou, QStringList({"ID_Cancelar", "ID_Editar", "ID_Gravar", "ID_Relatórios", "ID_Visualizar"}));
    }

    // "Alterar" follows the product: an essential one keeps Composto off; a composite one keeps
    // its cost read-only and the volume and mix choosers follow the mix field.
    void alterarSegueOProduto_data() {
        QTest::addColumn<bool>("essencial");
        QTest::addColumn<bool>("composto");
        QTest::newRow("simples") << false << false;
        QTest::newRow("essencial") << true << false;
        QTest::newRow("composto") << false << true;
    }
    // Essencial comes from the record, but the composite case is set on the screen: the stored
    // product is left as it is, and ticking Composto and enabling Text(5) is enough for
    // MudandoTela to follow.
    void alterarSegueOProduto() {
        QFETCH(bool, essencial);
        QFETCH(bool, composto);
        JanelaProdutos j([&](comum::BancoDados& b) {
            // True is stored as -1 in these tables, so the flag is written as -1 or 0.
            b.executa("UPDATE Produtos SET Essencial = ? WHERE NomeProduto = 'Areia Fina'", {essencial ? -1 : 0});
        });
        produtos::Produtela& w = *j.janela;
        // Guards the fixture: if another product were shown first, the UPDATE above would mark one
        // the window is not on.
        QCOMPARE(w.Dados(0).texto("NomeProduto"), QStringLiteral("Areia Fina"));
        w.Composto()->setChecked(composto);
        w.Text(5)->setEnabled(composto);
        w.MudandoTela("Alterar");
        QCOMPARE(w.Composto()->isEnabled(), !essencial);
        QCOMPARE(w.TextoC(0)->isReadOnly(), composto);
        QCOMPARE(w.Text(4)->isEnabled(), composto);
        QCOMPARE(w.Comb(5)->isEnabled(), composto);
    }

    // The verdict on the typed product name.
    void conferindoNome_data() {
        // -1 accepts the name, 1 says it is already taken, and with the list hidden the argument
        // comes back unchanged. text1 is what Text(1) must hold afterwards; it stays empty where
        // the name is taken or has not changed.
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("veredito");
        QTest::addColumn<QString>("text1");
        QTest::newRow("novo nome, com brancos") << "Inserir"
                                                << " Bloco 30 " << -1 << " Bloco 30 ";
        QTest::newRow("nome da lista ao inserir") << "Inserir"
                                                  << "Bloco 20" << 1 << "";
        // The trailing blank makes the text differ from the list's "Bloco 20", so it is accepted
        // and copied to Text(1), blank included.
        QTest::newRow("nome novo só por brancos ao alterar") << "Alterar"
                                                             << "Bloco 20 " << -1 << "Bloco 20 ";
        // The name is in the list, but it is the product's own old one, so keeping it is no clash
        // and nothing is copied.
        QTest::newRow("mesmo nome ao alterar") << "Alterar"
                                               << "Bloco 20" << -1 << "";
        QTest::newRow("outro nome da lista ao alterar") << "Alterar"
                                                        << "Bloco 10" << 1 << "";
        QTest::newRow("escolha oculta") << "Oculto"
                                        << "Bloco 10" << 7 << "";
    }
    void conferindoNome() {
        QFETCH(QString, estado);
        QFETCH(QString, digitado);
        QFETCH(int, veredito);
        QFETCH(QString, text1);
        JanelaProdutos j;
        produtos::Produtela& w = *j.janela;
        // The list is replaced by two known names, so the verdicts do not depend on the products
        // in the data.
        w.ComboP()->Limpa();
        w.ComboP()->Adiciona("Bloco 10");
        w.ComboP()->Adiciona("Bloco 20");
        w.ComboP()->setVisible(estado != "Oculto");
        // These flags belong to the program, not to the window; the destructor of JanelaProdutos
        // clears them, so a row cannot leak its state into the next.
        comum::programa().EstaInserindo = estado == "Inserir";
        comum::programa().EstaAlterando = estado == "Alterar";
        // Stored with blanks around it to show that they do not stop "Bloco 20" from counting as
        // the same name.
        w.NomeAntigo = " Bloco 20 ";
        w.Text(1)->DefineTexto({});
        w.ComboP()->DefineTexto(digitado);
        // 7 is neither of the two verdicts, so getting it back shows that the argument passed
        // straight through.
        QCOMPARE(w.ConferindoNome(7), veredito);
        QCOMPARE(w.Text(1)->Texto(), text1);
    }

    // Typing stops at each field's length; a longer value shown from the record stays whole.
    void limitesDeDigitacao_data() {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<int>("limite");
        QTest::newRow("volume") << 0 << "Text4" << 8;
        QTest::newRow("estoque mínimo") << 0 << "Text8" << 8;
        QTest::newRow("unidade") << 0 << "Text2" << 15;
        QTest::newRow("BDI de referência") << 1 << "TextoL1" << 6;
        QTest::newRow("perda de referência") << 1 << "TextoL3" << 6;
        // 20 is the number of keys the test sends, so this row expects all of them to stay.
        QTest::newRow("imposto, sem limite") << 1 << "TextoL2" << 20;
    }
    void limitesDeDigitacao() {
        QFETCH(int, modo);
        QFETCH(QString, campo);
        QFETCH(int, limite);
        JanelaProdutos j;
        produtos::Produtela& w = *j.janela;
        if (modo == 1) QVERIFY(j.clica("ID_DuvavozadeLinhas"));
        w.MudandoTela("Alterar");
        auto* caixa = w.findChild<comum::CaixaEntrada*>(campo);
        QVERIFY(caixa);
        // Altering can leave a box such as Text4 disabled when the product is not composite, and a
        // disabled box takes no keys.
        caixa->setEnabled(true);
        caixa->DefineTexto({});
        // Twenty digits overrun every real limit in the table: with a limit of 8 the box must end
        // at 77777777.
        QTest::keyClicks(caixa->editor(), QString(20, QLatin1Char('7')));
        QCOMPARE(caixa->Texto(), QString(limite, QLatin1Char('7')));
        // 19 characters, longer than the limits of 6, 8 and 15: the limit applies to typing, and
        // text set by the program must not be cut, or a record would be shown with a wrong value.
        const QString mostrado = QStringLiteral("1234567890123456,25");
        caixa->DefineTexto(mostrado);
        QCOMPARE(caixa->Texto(), mostrado);
    }

    // The captions of the lines panel, as designed.
    void rotulosDasLinhas() {
        JanelaProdutos j;
        const QStringList esperados{"Tipo",           "Nome da Linha", "BDI de Ref.",
                                    "Imposto Direto", "Perda de Ref.", "Duvavoza"};
        // Label5 comes first and RotuloLinha0 to RotuloLinha4 follow, so the expected captions
        // must be kept in that same order.
        QStringList rotulos{Propriedade(j.janela.get(), "Label5", "texto")};
        for (int i = 0; i <= 4; ++i)
            rotulos << Propriedade(j.janela.get(), QStringLiteral("RotuloLinha%1").arg(i), "texto");
        QCOMPARE(rotulos, esperados);
    }

    // A line's rates of 0 show empty, as do Null ones; the kind and the date come as stored.
    void mostrandoLinha() {
        // One row holds the three cases: 25.5 is shown as "25,5", while the stored 0 and the NULL
        // both show as an empty box.
        JanelaProdutos j([](comum::BancoDados& b) {
            b.executa("INSERT INTO Linhas (NomeLinha, Insumo, LucroRef, Imposto, Perda, DataCriacao, Atualizado) "
                      "VALUES ('Blocos', 0, 25.5, 0, NULL, '2009-03-05', -1)");
        });
        produtos::Produtela& w = *j.janela;
        // MostrandoLinha shows the record the lines cursor is on, so the search has to come first.
        QVERIFY(w.Dados(1).FindFirst("NomeLinha = ?", {"Blocos"}));
        w.MostrandoLinha();
        QCOMPARE(w.ComboI()->Texto(), QStringLiteral("Produto"));
        QCOMPARE(w.TextoL(0)->Texto(), QStringLiteral("Blocos"));
        QCOMPARE(w.TextoL(1)->Texto(), QStringLiteral("25,5"));
        QCOMPARE(w.TextoL(2)->Texto(), QString());
        QCOMPARE(w.TextoL(3)->Texto(), QString());
        QCOMPARE(w.DataDuvavoza()->Texto(), QStringLiteral("05-03-2009"));
        // Moving on to a line without that rate also shows that the box is cleared: the "25,5" of
        // Blocos must not remain.
        QVERIFY(w.Dados(1).FindFirst("NomeLinha = ?", {"Agregados"}));
        w.MostrandoLinha();
        QCOMPARE(w.ComboI()->Texto(), QStringLiteral("Insumo"));
        QCOMPARE(w.TextoL(1)->Texto(), QString());
    }

    // A row's component in the entry; one whose product is gone keeps the kind and line shown.
    void mostrarComp() {
        JanelaProdutos j;
        produtos::Produtela& w = *j.janela;
        const qint64 cimento = teste::CodigoProduto(j.banco, "Cimento 32");
        w.Lista()->Limpa();
        // A row is tab-separated: name, quantity, unit, product code and one more column. The code
        // is looked up in the data, since it is numbered there and cannot be written as a
        // constant.
        w.Lista()->InsertRow(QStringLiteral("Cimento 32\t0,5\tsaco\t%1\t1").arg(cimento));
        // No product has the code 9999, which stands for a component deleted after the mix was
        // saved.
        w.Lista()->InsertRow("Sumido\t2\tkg\t9999\t2");
        w.MostrarComp(0);
        QCOMPARE(w.ComboC(0)->Texto(), QStringLiteral("Insumo"));
        QCOMPARE(w.ComboC(1)->Texto(), QStringLiteral("Cimentos"));
        QCOMPARE(w.ComboC(2)->Texto(), QStringLiteral("Cimento 32"));
        QCOMPARE(w.Qde()->Texto(), QStringLiteral("0,5"));
        QCOMPARE(w.NomeUnid()->Texto(), QStringLiteral("saco"));
        QCOMPARE(w.Lista()->ListIndex(), 0);
        // The order of the two calls matters: Cimentos, left by row 0, is what must survive here.
        // Name and unit still change, because the row carries them itself.
        w.MostrarComp(1);
        QCOMPARE(w.ComboC(1)->Texto(), QStringLiteral("Cimentos"));
        QCOMPARE(w.ComboC(2)->Texto(), QStringLiteral("Sumido"));
        QCOMPARE(w.NomeUnid()->Texto(), QStringLiteral("kg"));
        QCOMPARE(w.Lista()->ListIndex(), 1);
        // A missing product is no error for the user: the entry is filled without any message.
        QVERIFY(j.mensagens().isEmpty());
    }

    void habilitaComponente() {
        JanelaProdutos j;
        produtos::Produtela& w = *j.janela;
        // On first, then off, so the second pass also proves that everything switched for the
        // entry is put back.
        for (bool liga : {true, false}) {
            w.HabilitaComponente(liga);
            // The casts give the differently typed controls one common type, which the braced list
            // needs.
            for (QWidget* c : {static_cast<QWidget*>(w.ComboC(0)), static_cast<QWidget*>(w.ComboC(2)),
                               static_cast<QWidget*>(w.Qde()), static_cast<QWidget*>(w.NomeUnid())})
                QCOMPARE(c->isEnabled(), liga);
            QCOMPARE(w.BotaoComp(0)->text(), liga ? QStringLiteral("Gravar") : QStringLiteral("Inserir"));
            QCOMPARE(w.BotaoComp(1)->text(), liga ? QStringLiteral("Cancelar") : QStringLiteral("Alterar"));
            QCOMPARE(w.BotaoComp(2)->isHidden(), liga);
            // The list is locked while a component is being typed, so the selected row cannot
            // change under the entry.
            QCOMPARE(w.Lista()->SomenteLeitura(), liga);
        }
    }

    void limpandoCampos() {
        JanelaProdutos j;
        produtos::Produtela& w = *j.janela;
        // Starts from full fields and a visible ComboP, so that each check below needs a real
        // change to pass.
        Suja(w);
        w.ComboP()->show();
        w.Composto()->setChecked(true);
        w.ComboU()->DefineSelecionado(1);
        // The mix list gets an entry and has it selected, so going back to index 0, whose text is
        // empty, is a visible change.
        w.Comb(5)->Adiciona("Traço 20 MPa");
        w.Comb(5)->DefineSelecionado(1);
        w.Qde()->DefineTexto("3");
        w.LimpandoCampos();
        for (int i = 0; i < 10; ++i)
            QVERIFY(w.Text(i)->Texto().isEmpty());
        for (int i = 0; i < 7; ++i)
            QVERIFY(w.TextoC(i)->EstaVazio());
        QVERIFY(w.Qde()->Texto().isEmpty());
        QVERIFY(!w.Composto()->isChecked());
        // Clearing resets the choice and not the contents: index 0 is selected again, and the
        // units remain available.
        QCOMPARE(w.ComboU()->Selecionado(), 0);
        QVERIFY(w.ComboU()->Quantidade() > 0); // the unit list stays
        // the mix of the product shown before is not carried into a new one
        QCOMPARE(w.Comb(5)->Selecionado(), 0);
        QVERIFY(w.Comb(5)->Texto().isEmpty());
        QVERIFY(w.ComboP()->isHidden());
    }

    // The pressed look of the products tool without running it; the search goes with it.
    void checaProduto() {
        JanelaProdutos j;
        produtos::Produtela& w = *j.janela;
        const QStringList antes = j.custos->chamadas;
        // False comes first, as it is the change from the mode the window opens in. Pasta staying
        // visible shows that the tool looks released although the products panel was never left.
        for (bool produto : {false, true}) {
            w.ChecaProduto(produto);
            QCOMPARE(j.menu().Estado("ID_DuvavozadeProdutos"), produto);
            QCOMPARE(j.menu().Habilitada("ID_Filtrar"), produto);
            QVERIFY(!w.Pasta()->isHidden());
        }
    }

    // The pop-up: the edit commands while a browse row is shown, save and cancel otherwise.
    void popupDoMenu() {
        JanelaProdutos j;
        produtos::Produtela& w = *j.janela;
        if (!w.Movimento(0)) QSKIP("the browse rows are not built yet");
        QCOMPARE(w.PopupDoMenu(), QStringLiteral("ID_EditarE"));
        // Switching browsing off is what turns the answer from the edit menu to the file one.
        w.HabilitandoNavegacao(false);
        QCOMPARE(w.PopupDoMenu(), QStringLiteral("ID_ArquivoE"));
    }

    // The right button over a label opens the browsing pop-up; its "O que é isto?" opens the
    // label's topic, and nothing is remembered once the pop-up has closed.
    void botaoDireito() {
        JanelaProdutos j;
        produtos::Produtela& w = *j.janela;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Pasta()->setCurrentIndex(2);
        QMenu* aberto = nullptr;
        // Queued before the click because sendEvent does not return while the pop-up is open; the
        // timer fires inside the pop-up's own loop. Capturing by reference is sound for the same
        // reason: the locals are still alive then.
        QTimer::singleShot(50, [&] {
            aberto = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            j.menu().Acao("ID_Oqueé")->trigger();
            // Closing the pop-up is what lets sendEvent return; without it the test would hang.
            if (aberto) aberto->close();
        });
        QContextMenuEvent clique(QContextMenuEvent::Mouse, QPoint(2, 2), w.Label4(0)->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(w.Label4(0), &clique);
        QCOMPARE(aberto, j.menu().Menu("ID_EditarE"));
        QCOMPARE(j.falsos.ajuda.abertas.size(), 1);
        QCOMPARE(j.falsos.ajuda.abertas.first().second, 3003);
        // The control under the pointer is remembered just for the life of the pop-up, so a later
        // command cannot act on a stale one.
        QCOMPARE(w.ControleMenu(), nullptr);
    }

    // The panel of the mode centred in the window, its browse row right below it.
    void refrescando() {
        JanelaProdutos j;
        produtos::Produtela& w = *j.janela;
        w.resize(1000, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Refrescando();
        QWidget* centro = w.centralWidget();
        // Both sides use the same integer division, so an odd difference in width rounds alike in
        // the window and in the test.
        QCOMPARE(w.Pasta()->x(), (centro->width() - w.Pasta()->width()) / 2);
        if (QPushButton* m = w.Movimento(0)) {
            QCOMPARE(m->y(), w.Pasta()->y() + w.Pasta()->height());
            // Button 3 starts halfway across the panel. Multiplying before dividing matters, as 3
            // / 6 alone is 0 in integers; with a width of 600 the offset is 300.
            QCOMPARE(w.Movimento(3)->x(), w.Pasta()->x() + w.Pasta()->width() * 3 / 6);
        }
        // Refrescando is not called again here: changing the mode has to lay out the lines panel
        // by itself.
        QVERIFY(j.clica("ID_DuvavozadeLinhas"));
        QCOMPARE(w.Linhas()->x(), (centro->width() - w.Linhas()->width()) / 2);
        QVERIFY(w.Linhas()->y() >= 0);
    }
};

// Creates the QApplication the widgets need and runs the private slots, each test once per row of
// its _data method.
QTEST_MAIN(TstProdutelaTela)
#include "tst_produtela_tela.moc"
