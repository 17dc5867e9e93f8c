// The stock cost sheet: which products are listed and in what order, each row's value in credit
// or debit, the running balance per line, the three totals, the hints of a right click, the width
// unit, the print question and the printed page, and that the sheet writes nothing.
#include "core/Moeda.h"
#include "reports/OrientacaoPapel.h"
#include "tst_produtela_janela.h"
#include "ui/BarraStatus.h"
#include "ui/Grade.h"
#include "ui/ImpressaoGrade.h"
#include "ui/TaxaEstoque.h"
#include "ui/Twips.h"
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

using namespace teste;

namespace {

// Stock and cost (money text as typed, "" for empty) of one product.
void Estoque(comum::BancoDados& b, const QString& nome, const QVariant& disponivel, const QString& custo) {
    b.executa(QStringLiteral("UPDATE Produtos SET Disponivel = ?, PrecoCustoSemPerda = ? WHERE NomeProduto = ?"),
              {disponivel, custo.isEmpty() ? QVariant() : comum::Moeda::deDouble(custo.toDouble()).paraBanco(), nome});
}

// The grid as text: one row a line, cells joined by "|" (trailing empty cells dropped).
QStringList Linhas(const comum::Grade& g) {
    // Starts at row 1, since row 0 of the grid holds the captions, and reads columns 1 to 7: name,
    // unit, cost, quantity, credit, debit, balance.
    QStringList r;
    for (int row = 1; row <= g.MaxRows(); ++row) {
        QStringList cells;
        for (int col = 1; col <= 7; ++col)
            cells << g.GetText(col, row);
        // Only the tail is cut, so a line row becomes just its name and a blank row an empty
        // string, while an empty debit in mid row stays visible as two bars: 25,00||25,00.
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        r << cells.join(u'|');
    }
    return r;
}

} // namespace

class TstTaxaEstoque : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this after each test run, even one that stopped at a failed check. The printer
    // output set in imprimirPerguntaAntes holds references to local variables, so it must not
    // outlive that test.
    void cleanup() { comum::DefineSaidaImpressora({}); }

    // The example of a line with stock 10 and -4 at 2,50 each, as a product line and as an input line.
    void creditoDebitoESaldo_data() {
        QTest::addColumn<bool>("insumo");
        QTest::addColumn<QString>("insumos");
        QTest::addColumn<QString>("produtos");
        QTest::newRow("product line") << false << "0,00"
                                      << "15,00";
        QTest::newRow("input line") << true << "15,00"
                                    << "0,00";
    }
    void creditoDebitoESaldo() {
        QFETCH(bool, insumo);
        QFETCH(QString, insumos);
        QFETCH(QString, produtos);
        JanelaProdutos t([&](comum::BancoDados& b) {
            Linha(b, QStringLiteral("Blocos"), insumo, {QStringLiteral("Bloco A"), QStringLiteral("Bloco B")});
            Estoque(b, QStringLiteral("Bloco A"), 10.0, QStringLiteral("2.5"));
            Estoque(b, QStringLiteral("Bloco B"), -4.0, QStringLiteral("2.5"));
        });
        produtos::TaxaEstoque s(*t.janela);
        QCOMPARE(s.windowTitle(), QStringLiteral("Custos dos Estoques"));
        // 10 × 2,50 = 25,00 goes to the credit column and starts the balance; -4 × 2,50 = -10,00
        // goes to the debit column with its sign, and 25,00 - 10,00 leaves 15,00.
        QCOMPARE(Linhas(*s.Tabela()), (QStringList{
                                          "Blocos",
                                          "Bloco A|unid|2,50|10,00|25,00||25,00",
                                          "Bloco B|unid|2,50|-4,00||-10,00|15,00",
                                          "",
                                          "Estoque de Insumos||||||" + insumos,
                                          "Estoque de Produtos||||||" + produtos,
                                          "",
                                          "Resultado (Soma de todas Linhas)||||||15,00",
                                      }));
    }

    // Debit and balance read with the thousands point, as the credit does, the totals too.
    void milharesNoDebitoENoSaldo() {
        JanelaProdutos t([&](comum::BancoDados& b) {
            Linha(b, QStringLiteral("Blocos"), false, {QStringLiteral("Bloco A"), QStringLiteral("Bloco B")});
            Estoque(b, QStringLiteral("Bloco A"), 100.0, QStringLiteral("485"));
            Estoque(b, QStringLiteral("Bloco B"), -20.0, QStringLiteral("485"));
        });
        produtos::TaxaEstoque s(*t.janela);
        // 100 × 485 = 48.500,00 in credit, -20 × 485 = -9.700,00 in debit, balance 38.800,00.
        // Amounts below a thousand would read the same with or without grouping and prove nothing
        // here.
        QCOMPARE(Linhas(*s.Tabela()), (QStringList{
                                          "Blocos",
                                          "Bloco A|unid|485,00|100,00|48.500,00||48.500,00",
                                          "Bloco B|unid|485,00|-20,00||-9.700,00|38.800,00",
                                          "",
                                          "Estoque de Insumos||||||0,00",
                                          "Estoque de Produtos||||||38.800,00",
                                          "",
                                          "Resultado (Soma de todas Linhas)||||||38.800,00",
                                      }));
    }

    // Inputs before products whatever the names (every value grouped by thousands, the quantity
    // in the grid's plain format); products without stock, name or cost; a line
    // with nothing listed; two lines of one name; the balance restarting at each line.
    void quaisLinhasEEmQueOrdem() {
        JanelaProdutos t([&](comum::BancoDados& b) {
            // The names run against the order under test: sorted by name alone, Acabamentos would
            // come before Zeólitos, and Zinco is created before Tinta though Tinta is listed
            // first.
            Linha(b, QStringLiteral("Acabamentos"), false, {QStringLiteral("Zinco"), QStringLiteral("Tinta")});
            Linha(b, QStringLiteral("Zeólitos"), true, {QStringLiteral("Pó"), QStringLiteral("Grão")});
            Linha(b, QStringLiteral("Vazia"), false, {QStringLiteral("Nada"), QStringLiteral("Nulo")});
            // Second line with the name Acabamentos. The sheet shows one heading for both, sorts
            // their products together and runs one balance through them.
            Linha(b, QStringLiteral("Acabamentos"), false, {QStringLiteral("Verniz")});
            Linha(b, QStringLiteral("Postes"), false, {QStringLiteral("Poste 7 m")});
            Estoque(b, QStringLiteral("Zinco"), 2.0, QStringLiteral("1000"));
            Estoque(b, QStringLiteral("Tinta"), 3.0, QString()); // empty cost: shown and counted 0
            Estoque(b, QStringLiteral("Verniz"), 1.0, QStringLiteral("10"));
            Estoque(b, QStringLiteral("Pó"), 0.5, QStringLiteral("4"));
            Estoque(b, QStringLiteral("Grão"), 0.0, QStringLiteral("4")); // no stock: left out
            Estoque(b, QStringLiteral("Nada"), QVariant(), QStringLiteral("4"));
            // This zero is replaced below by a stock of 5, so that the missing name alone keeps
            // the product out of the rows and the totals.
            Estoque(b, QStringLiteral("Nulo"), 0.0, QStringLiteral("4"));
            Estoque(b, QStringLiteral("Poste 7 m"), 1.0, QStringLiteral("300"));
            // With this unit code the unit cell comes out empty, yet the product is still listed
            // and counted.
            b.executa(QStringLiteral("UPDATE Produtos SET Unidade = 999 WHERE NomeProduto = 'Poste 7 m'"));
            // A product without a name is never listed.
            b.executa(QStringLiteral("UPDATE Produtos SET NomeProduto = NULL, Disponivel = 5, "
                                     "PrecoCustoSemPerda = 10000 WHERE NomeProduto = 'Nulo'"));
        });
        produtos::TaxaEstoque s(*t.janela);
        // Vazia gets no heading, as none of its products is listed. In Acabamentos the balance
        // goes 0,00, 10,00, 2.010,00; Postes begins again at 300,00. The products total adds the
        // last balances, 2.010,00 + 300,00 = 2.310,00, and the result adds the 2,00 of inputs.
        QCOMPARE(Linhas(*s.Tabela()), (QStringList{
                                          "Zeólitos",
                                          "Pó|unid|4,00|0,50|2,00||2,00",
                                          "Acabamentos",
                                          "Tinta|unid|0,00|3,00|0,00||0,00",
                                          "Verniz|unid|10,00|1,00|10,00||10,00",
                                          "Zinco|unid|1.000,00|2,00|2.000,00||2.010,00",
                                          "Postes",
                                          "Poste 7 m||300,00|1,00|300,00||300,00",
                                          "",
                                          "Estoque de Insumos||||||2,00",
                                          "Estoque de Produtos||||||2.310,00",
                                          "",
                                          "Resultado (Soma de todas Linhas)||||||2.312,00",
                                      }));
    }

    // An input line and a product line of one name stay two lines, each with its own balance.
    void mesmoNomeEmTiposDiferentes() {
        JanelaProdutos t([&](comum::BancoDados& b) {
            Linha(b, QStringLiteral("Telas"), true, {QStringLiteral("Tela Q61")});
            // The names differ only in case, so a sheet that joined lines by name without regard
            // to case or kind would merge these two.
            Linha(b, QStringLiteral("TELAS"), false, {QStringLiteral("Tela Pronta")});
            Estoque(b, QStringLiteral("Tela Q61"), 2.0, QStringLiteral("5"));
            Estoque(b, QStringLiteral("Tela Pronta"), 1.0, QStringLiteral("7"));
        });
        produtos::TaxaEstoque s(*t.janela);
        const QStringList l = Linhas(*s.Tabela());
        QCOMPARE(l.mid(0, 4), (QStringList{"Telas", "Tela Q61|unid|5,00|2,00|10,00||10,00", "TELAS",
                                           "Tela Pronta|unid|7,00|1,00|7,00||7,00"}));
        // Four rows for the two lines and their products, then the five closing rows: blank, two
        // totals, blank, result.
        QCOMPARE(s.Tabela()->MaxRows(), 9);
    }

    void semEstoqueSoOsTotais() {
        JanelaProdutos t;
        produtos::TaxaEstoque s(*t.janela);
        QCOMPARE(Linhas(*s.Tabela()), (QStringList{"", "Estoque de Insumos||||||0,00", "Estoque de Produtos||||||0,00",
                                                   "", "Resultado (Soma de todas Linhas)||||||0,00"}));
    }

    void somenteLeituraENadaGravado() {
        JanelaProdutos t([&](comum::BancoDados& b) {
            Linha(b, QStringLiteral("Blocos"), false, {QStringLiteral("Bloco A")});
            Estoque(b, QStringLiteral("Bloco A"), 10.0, QStringLiteral("2.5"));
        });
        // total_changes() is SQLite's count of rows inserted, updated or deleted through the
        // connection since it was opened. It is read after the setup's own writes, so a difference
        // in the second reading would come from building the sheet.
        const QVariant antes = t.banco.valor(QStringLiteral("SELECT total_changes()"));
        produtos::TaxaEstoque s(*t.janela);
        for (int col = 1; col <= 7; ++col)
            QVERIFY(s.Tabela()->Travada(col, 2));
        QCOMPARE(s.Tabela()->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(s.Tabela()->verticalHeader()->isHidden());
        QCOMPARE(t.banco.valor(QStringLiteral("SELECT total_changes()")), antes);
        // The unit fills the inner width less the scroll bar's 350 twips.
        s.show();
        s.resize(800, 600);
        // 800 pixels at 15 twips are 12000; less 350 leaves 11650, and 11650 / 11 = 1059,09 rounds
        // to 1059. The divisor is written 11.0 to keep the fraction for qRound; whole-number
        // division would cut it before rounding.
        QCOMPARE(s.UnidadeLargura(), qRound((800 * 15 - 350) / 11.0));
        QCOMPARE(s.Tabela()->columnWidth(0), comum::EmPixels(3 * s.UnidadeLargura()));
        // Qt counts columns from 0, so this is the grid's column 3, at one and a half units.
        // Whole-number arithmetic cuts the half twip: 1059 * 3 / 2 = 1588.
        QCOMPARE(s.Tabela()->columnWidth(2), comum::EmPixels(s.UnidadeLargura() * 3 / 2));
    }

    // The hint panel as wide as the main window's.
    void dicaDaLarguraDaPrincipal() {
        JanelaProdutos t;
        t.janela->resize(1000, 700);
        t.janela->show();
        QVERIFY(QTest::qWaitForWindowExposed(t.janela.get()));
        const int largura = t.janela->Status()->LarguraDica();
        // Two bars not yet laid out could agree on zero, so the main window's width is checked
        // before the comparison.
        QVERIFY(largura > 0);
        produtos::TaxaEstoque s(*t.janela);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        QCOMPARE(s.Status()->LarguraDica(), largura);
        // Covering the main window, its panels fit the bar, none pushed out.
        const auto* usuario = s.Status()->findChild<QLabel*>(QStringLiteral("Painel4"));
        QVERIFY(usuario && usuario->geometry().right() < s.Status()->width());
    }

    void cliqueDireitoDizOQueE_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("line row") << 1 << "Linha: Blocos";
        QTest::newRow("product row") << 2 << "Produto: Bloco A";
        // Rows that are not products get the prefix Linha with whatever the first cell holds, so
        // the blank row gives the prefix alone and a total row its caption.
        QTest::newRow("empty row") << 3 << "Linha: ";
        QTest::newRow("total row") << 4 << "Linha: Estoque de Insumos";
    }
    void cliqueDireitoDizOQueE() {
        QFETCH(int, row);
        QFETCH(QString, aviso);
        JanelaProdutos t([&](comum::BancoDados& b) {
            Linha(b, QStringLiteral("Blocos"), false, {QStringLiteral("Bloco A")});
            Estoque(b, QStringLiteral("Bloco A"), 10.0, QStringLiteral("2.5"));
        });
        produtos::TaxaEstoque s(*t.janela);
        s.show();
        QCOMPARE(s.Status()->texto(1), comum::BarraStatus::TextoPadrao());
        QCOMPARE(s.Status()->texto(4), QStringLiteral("Usuário: ") + t.janela->NomeUsuario);
        comum::Grade& g = *s.Tabela();
        // The model counts from 0 and the grid from 1, hence row - 1. The click lands in the third
        // column, the cost, so the hint has to take the name from the row and not from the clicked
        // cell.
        const QRect celula = g.visualRect(g.model()->index(row - 1, 2));
        QTest::mouseClick(g.viewport(), Qt::RightButton, {}, celula.center());
        QCOMPARE(s.Status()->texto(1), aviso);
    }

    void imprimirPerguntaAntes_data() {
        QTest::addColumn<int>("resposta");
        QTest::newRow("No prints nothing") << int(comum::vb::No);
        QTest::newRow("Yes prints the sheet") << int(comum::vb::Yes);
    }
    void imprimirPerguntaAntes() {
        QFETCH(int, resposta);
        JanelaProdutos t([&](comum::BancoDados& b) {
            Linha(b, QStringLiteral("Blocos"), false, {QStringLiteral("Bloco A")});
            Estoque(b, QStringLiteral("Bloco A"), 10.0, QStringLiteral("2.5"));
        });
        // A known orientation is set before printing so that the check further down can tell
        // whether the printer is left as it was.
        comum::DefineOrientacaoDaImpressora(comum::Orientacao::Retrato);
        QList<comum::Documento> impressos;
        comum::DefineSaidaImpressora([&](const comum::Documento& d, const comum::ImpressaoGrade&) {
            impressos << d;
            return true;
        });
        produtos::TaxaEstoque s(*t.janela);
        // The answer has to be queued before the click, because the question comes up and is
        // answered inside click().
        t.falsos.mensagens.respostas.enqueue(resposta);
        // Emptied so that the first sound in the list is the one of this click; value(0) gives an
        // empty string if none was played, which fails the check without reading past the list.
        t.falsos.sons.tocados.clear();
        s.BotaoImprimir()->click();
        QVERIFY(t.falsos.sons.tocados.value(0).endsWith(QStringLiteral("mousecli.wav")));
        const auto& m = t.falsos.mensagens.ultima();
        QCOMPARE(m.texto, QStringLiteral("Quer imprimir Custo dos Estoques?"));
        QCOMPARE(m.titulo, QStringLiteral("Impressão da Tabela"));
        QCOMPARE(m.botoes(), int(comum::vb::YesNo));
        QCOMPARE(m.icone(), int(comum::vb::Question));
        QCOMPARE(impressos.size(), resposta == comum::vb::Yes ? 1 : 0);
        QCOMPARE(comum::OrientacaoDaImpressora(), comum::Orientacao::Retrato);
        // After No there is no document to look into, and impressos[0] would be out of range.
        if (impressos.isEmpty()) return;
        const QStringList textos = impressos[0].textos(0);
        QCOMPARE(textos.value(0), QStringLiteral("Custo dos Estoques de Produtos e Insumos"));
        QVERIFY(textos.contains(QStringLiteral("Bloco A")));
        QVERIFY(textos.contains(QStringLiteral("Resultado (Soma de todas Linhas)")));
        QCOMPARE(textos.last(), QStringLiteral("Página 1"));
    }
};

// Q_OBJECT in a .cpp file needs the moc output included in the same file, after the class; without
// it the program does not link.
QTEST_MAIN(TstTaxaEstoque)
#include "tst_taxa_estoque.moc"
