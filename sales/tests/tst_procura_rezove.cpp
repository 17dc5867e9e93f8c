// The search over quotes and orders: each field and operator, the candidates of the mode shown,
// the and/or links, blank rows, the order number's "-", the total with surcharge and discount,
// dates by day, quotes and pattern characters, unreadable values, and the dialog's caption, key
// rule and result.
#include "core/BancoDados.h"
#include "core/Procura.h"
#include "core/ProcuraRezove.h"
#include "core/Transacao.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "ui/ProcurarRezove.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QtTest>
#include <functional>

using namespace comum;
using namespace vendas;

namespace {

// Quotes 10 to 14 and orders 20 to 22; 13's customer is a supplier and 14's is gone, so neither
// is ever a candidate. Totals (ValorTotal + Acrescimo - Desconto): 10 105, 11 200, 12 50,5,
// 13 and 14 105, 20 105, 21 900, 22 7. Products: Viga in 10, 11, 13 and 21, Laje in 10 and 20,
// Poste in 21; 12 has no item.
struct Vendas {
    // Declared before banco because members are built in order and banco is opened from it; at the
    // end banco is destroyed first, while its folder still exists.
    teste::PastaDadosTeste dados;
    std::unique_ptr<BancoDados> banco = dados.abre();
    Vendas() { Preenche(*banco); }
    // Writes all the rows inside one Transacao, confirmed after the last insert. Amounts are in
    // ten-thousandths, so 1000000 is 100,00.
    static void Preenche(BancoDados& banco) {
        Transacao t(banco);
        // Tipo separates customers (0), suppliers (1) and sellers (2) in one table. Supplier 5 has
        // "Silva" in the name on purpose, so that a search by name would find quote 13 if Tipo
        // were ignored.
        banco.executa("INSERT INTO Clientes (Codigo, Tipo, Nome, Marca) VALUES (1, 0, 'Construtora D''Ávila', 0), "
                      "(2, 0, 'Silva & Filhos', 0), (3, 2, 'Vendedor Rui', 0), (4, 2, 'Vendedora Ana', 0), "
                      "(5, 1, 'Fornecedor Silva', 0)");
        banco.executa("INSERT INTO Produtos (CodigoProduto, NomeProduto) VALUES (901, 'Viga 12'), "
                      "(902, 'Laje Treliça'), (903, 'Poste 9m')");
        // 100,00 plus 10,00 less 5,00 gives 105,00, a total that differs from the bare value. The
        // double quote in the text tests how search values are quoted.
        venda(banco, 10, "ORC0001", "2009-03-05", 1, 3, "Obra de 3\" polegadas", false, 1000000, 100000, 50000);
        // The date carries a time, and surcharge and discount are NULL. The total must still come
        // to 200 and the date must still match its day.
        venda(banco, 11, "ORC0002", "2009-03-05 14:30:00", 2, 4, "Viga*especial", false, 2000000, {}, {});
        venda(banco, 12, "ORC0003", "2009-03-06", 2, 3, "Muro", false, 505000, 0, 0);
        venda(banco, 13, "ORC0004", "2009-03-07", 5, 3, "Obra", false, 1050000, 0, 0);
        // No customer has code 99, so this quote refers to a row that does not exist.
        venda(banco, 14, "ORC0005", "2009-03-07", 99, 3, "Obra", false, 1050000, 0, 0);
        venda(banco, 20, "PAA0012", "2009-03-05", 1, 4, "Obra", true, 1050000, 0, 0);
        // 1000,00 less 100,00 gives 900,00, the discount case without surcharge.
        venda(banco, 21, "PAA0120", "2009-04-01", 2, 3, "Galpão", true, 10000000, 0, 1000000);
        // This number has a "-" stored in it, unlike the others, so a search that removed every
        // "-" from the typed text could not find it.
        venda(banco, 22, "PB0-12", "2009-04-02", 2, 3, "Poste", true, 70000, 0, 0);
        // Quote 10 and order 21 have two items each, which would show up as double counting if
        // items were counted instead of sales.
        for (const auto& [codigo, produto] :
             {std::pair{10, 901}, {10, 902}, {11, 901}, {13, 901}, {20, 902}, {21, 901}, {21, 903}})
            banco.executa("INSERT INTO VendaProdutos (Codigo, CodigoProduto) VALUES (?, ?)", {codigo, produto});
        t.confirma();
    }
    // The last three parameters are QVariant so that a row can pass an empty one and store NULL.
    // Marca starts at 0, unmarked.
    static void venda(BancoDados& banco, int codigo, const QString& numero, const QString& data, int cliente,
                      int vendedor, const QString& historico, bool pedido, const QVariant& total,
                      const QVariant& acrescimo, const QVariant& desconto) {
        // Quotes and orders share the table; the Venda column tells them apart, with -1 for an
        // order and 0 for a quote.
        banco.executa(
            "INSERT INTO Venda (Codigo, NumeroDocumento, DataDocumento, CodigoCliente, CodigoVendedor, "
            "Historico, Venda, ValorTotal, Acrescimo, Desconto, Marca) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
            {codigo, numero, data, cliente, vendedor, historico, pedido ? -1 : 0, total, acrescimo, desconto});
    }
    // Reads the result of a search back from the table, through the same marked condition the
    // program uses, for both modes at once.
    QSet<int> marcados() const {
        QSet<int> s;
        QSqlQuery q = banco->consulta("SELECT Codigo FROM Venda WHERE " + CondicaoMarcado("Codigo"));
        while (q.next())
            s.insert(q.value(0).toInt());
        return s;
    }
    // Follows the order of a real search: the preparation clears what an earlier one left, then
    // the filter marks the matches and returns how many it found.
    int procura(bool pedido, const QList<CriterioProcura>& linhas) {
        const DefinicaoProcura def = DefinicaoProcuraRezove(pedido);
        PreparaProcura(*banco, def);
        return MontandoFiltro(*banco, def, linhas);
    }
};

// Works the dialog from inside its modal loop.
void Quando(const std::function<void(ProcurarRezove*)>& f) {
    // The timer fires once an event loop runs, which is the dialog's own modal loop. Quando must
    // therefore be called before Executa, which does not return until the dialog closes.
    QTimer::singleShot(0, [f] {
        if (auto* d = qobject_cast<ProcurarRezove*>(QApplication::activeModalWidget())) return f(d);
        // The dialog may not be up yet when the timer fires, so the call queues itself again until
        // it is the active modal window.
        Quando(f);
    });
}

using Q = QList<int>;

} // namespace

// The table-driven tests go straight to the search functions; the last one drives the real dialog.
// They share one database, whose sales stay the same while the marks change with each search.
class TstProcuraRezove : public QObject {
    Q_OBJECT
    // Every search starts by clearing the marks and the scratch rows, so one fixture serves all.
    std::unique_ptr<Vendas> vendas_;

private Q_SLOTS:
    // The Brazilian locale is set as default before anything is parsed, because the tests type
    // totals such as 900,00 with a decimal comma and 1.050,5 with a thousands dot.
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        vendas_ = std::make_unique<Vendas>();
    }
    void cleanupTestCase() { vendas_.reset(); }

    // The order matters as much as the texts: the dialog test passes the field constants as
    // indexes of the combo box.
    void campos() {
        QStringList legendas;
        for (const CampoProcura& c : DefinicaoProcuraRezove(false).campos)
            legendas << c.legenda;
        QCOMPARE(legendas, (QStringList{"Nº Pedido", "Nome Cliente", "Data Emissão", "Nome Vendedor", "Total Venda",
                                        "Descrição", "Produto"}));
    }

    // Each row is a search with one criterion. The expected codes also rely on the mode and on the
    // exclusion of 13 and 14, which match several of these values.
    void criterio_data() {
        QTest::addColumn<bool>("pedido");
        QTest::addColumn<int>("campo");
        QTest::addColumn<int>("operador");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<Q>("esperados");
        // Columns hold operators as int, and the test casts them back, so no metatype is needed
        // for the enum.
        const auto C = [](Operador o) { return int(o); };
        // O searches quotes and P searches orders.
        const bool O = false, P = true;
        // The order number.
        QTest::newRow("number, quotes of customers only")
            << O << int(NumPedido) << C(Operador::Contenha) << "orc" << Q{10, 11, 12};
        // The typed "-" is dropped before comparing, so the text matches the stored ORC0001.
        QTest::newRow("number typed with its -") << O << int(NumPedido) << C(Operador::Contenha) << "ORC-0001" << Q{10};
        QTest::newRow("number, blanks at the ends")
            << O << int(NumPedido) << C(Operador::IgualA) << " orc0002 " << Q{11};
        // P-B0-12 becomes PB0-12, equal to the stored number. Dropping both would give PB012,
        // which no order has.
        QTest::newRow("number, only the first - goes")
            << P << int(NumPedido) << C(Operador::IgualA) << "P-B0-12" << Q{22};
        QTest::newRow("number PAA-0012 as PAA0012")
            << P << int(NumPedido) << C(Operador::Contenha) << "PAA-0012" << Q{20};
        // The ? stands for any one character, so ORC000? covers the endings 1, 2 and 3.
        QTest::newRow("number, ? keeps its meaning")
            << O << int(NumPedido) << C(Operador::Contenha) << "ORC000?" << Q{10, 11, 12};
        // The brackets are a set of characters: 0 followed by 1 or 3 fits ORC0001 and ORC0003 but
        // not ORC0002.
        QTest::newRow("number, [] keeps its meaning")
            << O << int(NumPedido) << C(Operador::Contenha) << "0[13]" << Q{10, 12};
        // The comparison is strict, leaving out ORC0002 itself.
        QTest::newRow("number below") << O << int(NumPedido) << C(Operador::MenorQue) << "ORC0002" << Q{10};
        // Numbers compare as text: PAA0120 and PB0-12 both sort after PAA0012, which is itself
        // left out.
        QTest::newRow("number above") << P << int(NumPedido) << C(Operador::MaiorQue) << "PAA0012" << Q{21, 22};
        QTest::newRow("number nao contenha") << O << int(NumPedido) << C(Operador::NaoContenha) << "1" << Q{11, 12};
        // Customers and sellers by name.
        QTest::newRow("customer with an apostrophe and accents")
            << O << int(NomeCliente) << C(Operador::Contenha) << "d'ávila" << Q{10};
        // The stored name has an accent and mixed case, so the match ignores both; order mode then
        // gives 20 instead of 10.
        QTest::newRow("customer in order mode") << P << int(NomeCliente) << C(Operador::Contenha) << "D'AVILA" << Q{20};
        QTest::newRow("customer equal") << O << int(NomeCliente) << C(Operador::IgualA) << "silva & filhos"
                                        << Q{11, 12};
        // Quote 14 has no customer name to contain "silva", yet it must not slip in through the
        // negation.
        QTest::newRow("customer nao contenha, no supplier nor lost customer")
            << O << int(NomeCliente) << C(Operador::NaoContenha) << "silva" << Q{10};
        // "Silva & Filhos" sorts after "D" and "Construtora D'Ávila" before it.
        QTest::newRow("customer above") << O << int(NomeCliente) << C(Operador::MaiorQue) << "D" << Q{11, 12};
        QTest::newRow("seller equal") << O << int(NomeVendedor) << C(Operador::IgualA) << "vendedora ana" << Q{11};
        QTest::newRow("seller contenha") << P << int(NomeVendedor) << C(Operador::Contenha) << "rui" << Q{21, 22};
        QTest::newRow("seller nao contenha")
            << O << int(NomeVendedor) << C(Operador::NaoContenha) << "ana" << Q{10, 12};
        // "Vendedor Rui" sorts before "Vendedor S", while "Vendedora Ana" has a letter where the
        // other has a space and sorts after it.
        QTest::newRow("seller below") << O << int(NomeVendedor) << C(Operador::MenorQue) << "Vendedor S" << Q{10, 12};
        // Dates by day.
        QTest::newRow("date equal, whatever the time")
            << O << int(DataEmissao) << C(Operador::IgualA) << "05/03/2009" << Q{10, 11};
        // A date has no partial match, so contenha acts as equality. Dashes are accepted as
        // separators too.
        QTest::newRow("date contenha is that day")
            << P << int(DataEmissao) << C(Operador::Contenha) << "05-03-2009" << Q{20};
        // Day and month may be typed without leading zeros. Of the candidates, only 12 is dated
        // another day.
        QTest::newRow("date nao contenha") << O << int(DataEmissao) << C(Operador::NaoContenha) << "5/3/2009" << Q{12};
        // Quote 11 is from 14:30 on that day and must not count as later, so the limit is the end
        // of the day and not its midnight.
        QTest::newRow("date after the day") << O << int(DataEmissao) << C(Operador::MaiorQue) << "05/03/2009" << Q{12};
        QTest::newRow("date before the day")
            << O << int(DataEmissao) << C(Operador::MenorQue) << "06/03/2009" << Q{10, 11};
        // The total with surcharge and discount.
        QTest::newRow("total with surcharge less discount")
            << O << int(TotalVenda) << C(Operador::IgualA) << "105" << Q{10};
        // Quote 10 has 100,00 in ValorTotal but 105 after surcharge and discount, so nothing
        // matches.
        QTest::newRow("total is not the bare value") << O << int(TotalVenda) << C(Operador::IgualA) << "100" << Q{};
        QTest::newRow("total less discount") << P << int(TotalVenda) << C(Operador::IgualA) << "900,00" << Q{21};
        // 105 itself is excluded, which leaves the 200 of quote 11.
        QTest::newRow("total above") << O << int(TotalVenda) << C(Operador::MaiorQue) << "105" << Q{11};
        QTest::newRow("total below") << O << int(TotalVenda) << C(Operador::MenorQue) << "105" << Q{12};
        // The total is compared as the text 50,5, with a decimal comma; neither 105 nor 200
        // contains "0,5".
        QTest::newRow("total contenha, as text") << O << int(TotalVenda) << C(Operador::Contenha) << "0,5" << Q{12};
        // 105 and 50,5 both contain the digit 5, so 200 is the one left.
        QTest::newRow("total nao contenha") << O << int(TotalVenda) << C(Operador::NaoContenha) << "5" << Q{11};
        // The description.
        QTest::newRow("description with a double quote")
            << O << int(Descricao) << C(Operador::Contenha) << "3\" pol" << Q{10};
        // Inside brackets the star loses its wildcard meaning and matches the star stored in quote
        // 11.
        QTest::newRow("description, literal star")
            << O << int(Descricao) << C(Operador::Contenha) << "viga[*]" << Q{11};
        QTest::newRow("description nao contenha")
            << O << int(Descricao) << C(Operador::NaoContenha) << "obra" << Q{11, 12};
        // Products through the items.
        QTest::newRow("product contenha") << O << int(Produto) << C(Operador::Contenha) << "viga" << Q{10, 11};
        // Order 21 also has a Poste; one matching item is enough.
        QTest::newRow("product in order mode") << P << int(Produto) << C(Operador::Contenha) << "viga" << Q{21};
        // Quote 10 qualifies through its Laje although it also has a Viga. Quote 11 has just the
        // Viga, and 12 has no item that could satisfy the test.
        QTest::newRow("product nao contenha: some other item, never no item")
            << O << int(Produto) << C(Operador::NaoContenha) << "viga" << Q{10};
        QTest::newRow("product equal") << P << int(Produto) << C(Operador::IgualA) << "laje treliça" << Q{20};
    }
    // Checks the marks and the returned count separately: a set hides duplicates, so a sale
    // counted twice through its items would show only in the count.
    void criterio() {
        QFETCH(bool, pedido);
        QFETCH(int, campo);
        QFETCH(int, operador);
        QFETCH(QString, valor);
        QFETCH(Q, esperados);
        Vendas& v = *vendas_;
        const int achados = v.procura(pedido, {{campo, Operador(operador), valor, false}});
        QCOMPARE(v.marcados(), QSet<int>(esperados.begin(), esperados.end()));
        QCOMPARE(achados, esperados.size());
    }

    // A: product "viga" (10, 11); B: dated 5 March (10, 11); C: customer "silva" (11, 12). AND binds
    // before OR; read left to right "A ou B e o C" would give 11 only. Blank rows take no part and
    // their links are not read.
    void ligacoes_data() {
        QTest::addColumn<QList<CriterioProcura>>("linhas");
        QTest::addColumn<Q>("esperados");
        // Two spaces count as blank. The link is set to "or" so that reading it by mistake would
        // change the result.
        const CriterioProcura vazia{NumPedido, Operador::Contenha, "  ", true};
        // The argument is the row's link to the row before it: true for "or", false for "and".
        const auto A = [](bool ou) { return CriterioProcura{Produto, Operador::Contenha, "viga", ou}; };
        const auto B = [](bool ou) { return CriterioProcura{DataEmissao, Operador::IgualA, "05/03/2009", ou}; };
        const auto C = [](bool ou) { return CriterioProcura{NomeCliente, Operador::Contenha, "silva", ou}; };
        // (A and B) gives 10 and 11; joined with C's 11 and 12, that makes all three.
        QTest::newRow("A e o B ou C") << QList<CriterioProcura>{A(false), B(false), C(true)} << Q{10, 11, 12};
        // B and C give 11 first; joined with A's 10 and 11, the result keeps 10.
        QTest::newRow("A ou B e o C") << QList<CriterioProcura>{A(false), B(true), C(false)} << Q{10, 11};
        // The first row has nothing before it, so its "or" is ignored and the result is the
        // intersection of A and C.
        QTest::newRow("A e o C") << QList<CriterioProcura>{A(true), C(false)} << Q{11};
        // A is the first row that takes part, so its "or" is ignored as well; C's "and" links it
        // to A across the blank row.
        QTest::newRow("blank rows between, first link unused")
            << QList<CriterioProcura>{vazia, A(true), vazia, C(false), vazia} << Q{11};
        // A search without any criterion finds nothing, not the whole list.
        QTest::newRow("every row blank") << QList<CriterioProcura>{vazia, vazia} << Q{};
    }
    void ligacoes() {
        QFETCH(QList<CriterioProcura>, linhas);
        QFETCH(Q, esperados);
        Vendas& v = *vendas_;
        QCOMPARE(v.procura(false, linhas), esperados.size());
        QCOMPARE(v.marcados(), QSet<int>(esperados.begin(), esperados.end()));
    }

    // Every earlier mark goes when a search opens, of both modes; a search marks its mode's only.
    void marcasDaAberturaEDoModo() {
        Vendas& v = *vendas_;
        // Marks quotes and orders by hand, so that leftovers of the other mode would be visible
        // after the search.
        MarcaSomente(*v.banco, "Venda", "Codigo", {10, 11, 12, 20, 21, 22});
        // All three orders have a 0 in the number. The quotes have one too, yet their marks must
        // be gone afterwards.
        QCOMPARE(v.procura(true, {{NumPedido, Operador::Contenha, "0", false}}), 3);
        QCOMPARE(v.marcados(), (QSet<int>{20, 21, 22}));
    }

    // The expected message is empty where the value can be read.
    void valoresIlegiveis_data() {
        QTest::addColumn<int>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem");
        // The layout is right but February has no day 31, so the date must be checked against the
        // calendar.
        QTest::newRow("no such day") << int(DataEmissao) << "31/02/2009"
                                     << "O conteúdo da linha 2 não é uma data válida.";
        QTest::newRow("half a date") << int(DataEmissao) << "05/03"
                                     << "O conteúdo da linha 2 não é uma data válida.";
        QTest::newRow("letters in a total") << int(TotalVenda) << "abc"
                                            << "O conteúdo da linha 2 não é um valor válido.";
        // A comma is an allowed character in a total, but without a digit there is no number to
        // read.
        QTest::newRow("a lone comma") << int(TotalVenda) << ","
                                      << "O conteúdo da linha 2 não é um valor válido.";
        QTest::newRow("a readable total") << int(TotalVenda) << "1.050,5" << QString();
        // The same text that fails as a date is accepted here, since the field's type decides
        // whether a value has to be parsed.
        QTest::newRow("a number is a text") << int(NumPedido) << "05/03" << QString();
    }
    // The bad value sits in the second row behind a good one, which proves that the message counts
    // rows from 1 and names the right one.
    void valoresIlegiveis() {
        QFETCH(int, campo);
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        const QList<CriterioProcura> linhas{{NomeCliente, Operador::Contenha, "silva", false},
                                            {campo, Operador::IgualA, valor, false}};
        QCOMPARE(CriterioInvalido(DefinicaoProcuraRezove(true), linhas), mensagem);
    }

    // The dialog: caption per mode, one empty row at each opening, the total's key rule, an
    // unreadable date told by its row with the dialog kept open, then OK and Cancelar.
    void dialogo() {
        // The fakes record messages and sounds, so an error message does not wait for a user and
        // both can be checked afterwards.
        teste::InstalaFalsos falsos;
        Vendas& v = *vendas_;
        v.dados.usaNoPrograma();
        QDir(v.dados.pasta()).mkpath("Sons");
        // The files stay empty; what the test looks at is the path of the sound that was
        // requested. The paths are joined without a separator, so pasta() has to end with one.
        for (const char* som : {"Sons/mousemov.wav", "Sons/mousecli.wav"}) {
            QFile f(v.dados.pasta() + som);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QString titulo;
        QStringList mensagens;
        bool abertoAposErro = false;
        // The captured locals are written while Executa is running below and read after it
        // returns, so they outlive the call.
        Quando([&](ProcurarRezove* w) {
            titulo = w->windowTitle();
            QCOMPARE(w->LinhasVisiveis(), 1);
            QCOMPARE(w->Campo(0)->currentText(), QStringLiteral("Nº Pedido"));
            QCOMPARE(w->Criterio(0)->currentText(), QStringLiteral("contenha"));
            // Choosing the total field puts its key rule in force for the content box of the same
            // row.
            w->Campo(0)->setCurrentIndex(TotalVenda);
            w->Conteudo(0)->setFocus();
            // The letter and the minus are refused, the dot becomes the decimal comma, and the
            // later comma is refused because there is one already: 9, 0, comma, 0, 5.
            QTest::keyClicks(w->Conteudo(0), "9a-0.0,5");
            QCOMPARE(w->Conteudo(0)->text(), QStringLiteral("90,05"));
            w->Conteudo(0)->setText("900");
            w->Criterio(0)->setCurrentIndex(int(Operador::IgualA));
            w->BotaoMais(0)->click();
            // Forgets the sounds of the earlier steps, so that the count after the click on the
            // link belongs to that click alone.
            falsos.sons.tocados.clear();
            // The link of the second row starts as "and"; one click turns it to "ou", which the
            // result of the search depends on.
            QTest::mouseClick(w->Chave(1), Qt::LeftButton);
            QCOMPARE(w->Chave(1)->text(), QStringLiteral("ou"));
            QCOMPARE(falsos.sons.tocados.size(), 1);
            QVERIFY(falsos.sons.tocados.first().endsWith("mousemov.wav"));
            w->Campo(1)->setCurrentIndex(DataEmissao);
            w->Criterio(1)->setCurrentIndex(int(Operador::IgualA));
            w->Conteudo(1)->setText("5/3");
            // Button 2 is OK. The half date stops the search, and click() returns after the
            // message has been recorded.
            w->BotaoProcura(2)->click();
            abertoAposErro = w->isVisible();
            // Copied before the second OK, so the list holds what the first attempt alone
            // produced.
            mensagens = falsos.mensagens.textos();
            w->Conteudo(1)->setText("05/03/2009");
            w->BotaoProcura(2)->click();
        });
        // Order 21 matches by its total of 900 and order 20 by its date. With "and" between the
        // rows nothing would match.
        QCOMPARE(ProcurarRezove::Executa(*v.banco, true), 2);
        QCOMPARE(titulo, QStringLiteral("Critérios do Filtro de Procura - Pedidos"));
        QVERIFY(abertoAposErro);
        QCOMPARE(mensagens, QStringList{"O conteúdo da linha 2 não é uma data válida."});
        QCOMPARE(falsos.mensagens.mostradas.first().titulo, QStringLiteral("Critério inválido"));
        QCOMPARE(v.marcados(), (QSet<int>{20, 21}));

        // A new opening starts from one empty row; Cancelar gives -1 and leaves no mark.
        Quando([&](ProcurarRezove* w) {
            titulo = w->windowTitle();
            QCOMPARE(w->LinhasVisiveis(), 1);
            QVERIFY(w->Conteudo(0)->text().isEmpty());
            // Button 1 is Cancelar, which closes the dialog without a search.
            w->BotaoProcura(1)->click();
        });
        QCOMPARE(ProcurarRezove::Executa(*v.banco, false), -1);
        QCOMPARE(titulo, QStringLiteral("Critérios do Filtro de Procura - Orçamentos"));
        // Orders 20 and 21 were still marked from the first search. Opening the dialog cleared
        // them, and cancelling does not bring them back.
        QVERIFY(v.marcados().isEmpty());
    }
};

// Needs the full QApplication, unlike a test without windows, because the dialog is made of
// widgets.
QTEST_MAIN(TstProcuraRezove)
#include "tst_procura_rezove.moc"
