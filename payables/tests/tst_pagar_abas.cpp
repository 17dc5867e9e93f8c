// The rules of the items and deliveries tabs: the pickers' cascade and its messages, the unit typed
// in, the checks of an item, the chart rows an item needs (once, also under a crash and from two PCs),
// and the deliveries: what is missing, the delivery orders of a sale, "Entregar tudo".
#include "core/BancoDados.h"
#include "core/Entregas.h"
#include "core/Itens.h"
#include "core/PlanoContas.h"
#include "testing/DoisEscritores.h"
#include "testing/Fixture.h"
#include "testing/Queda.h"
#include <QDate>
#include <QSqlQuery>
#include <QtTest>

using comum::BancoDados;
using comum::Moeda;
using comum::teste::DoisEscritores;
using comum::teste::Execucao;
using namespace pagar;

namespace {

// On the blank database (input lines Agregados, Cimentos (Cimento 25 ... ARI, unit "saco"),
// Ferragens, Mãos-de-Obra, Aditivos para Concreto without products): a product line Lajes with two
// products, and under "Despesas Administrativas" / "Material Escritório" the accounts Papelaria
// (Caneta, Resma) and Toner d'Água (Cartucho).
void Fixture(BancoDados& b) {
    b.executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo) VALUES (20, 'Lajes', 0)");
    // Unit 99 is given to Viga on purpose of the lookup: mudouNivel expects an empty unit name for
    // it.
    b.executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha, Unidade) VALUES "
              "(101, 'Laje H8', 20, 8), (102, 'Viga', 20, 99)");
    // The dereferences assume the blank database already holds this sector and group. At level 1
    // the last argument is the kind of document, 2 for purchases and 1 for sales; further down it
    // is the parent's code.
    const qint64 setor = *contas::AchaConta(b, 1, "Despesas Administrativas", 2);
    const qint64 grupo = *contas::AchaConta(b, 2, "Material Escritório", setor);
    const qint64 papelaria = contas::AchaOuCriaConta(b, 3, "Papelaria", grupo);
    const qint64 toner = contas::AchaOuCriaConta(b, 3, "Toner d'Água", grupo);
    // Resma is created before Caneta, yet listaNivel expects Caneta first, so the list order
    // cannot come from the order of insertion.
    contas::AchaOuCriaConta(b, 4, "Resma", papelaria);
    contas::AchaOuCriaConta(b, 4, "Caneta", papelaria);
    contas::AchaOuCriaConta(b, 4, "Cartucho", toner);
}

// Gives 0 when no product has the name, the same value an account item carries before its chart
// rows exist.
qint64 CodigoProduto(BancoDados& b, const QString& nome) {
    return b.valor("SELECT CodigoProduto FROM Produtos WHERE NomeProduto = ?", {nome}).toLongLong();
}

int Conta(BancoDados& b, const QString& sql, const QVariantList& p = {}) {
    return b.valor(sql, p).toInt();
}

// Builds a list line from a path of up to four names; value() yields an empty text for a level the
// path lacks. The document code 7 is the one Entrega uses too, so lines from both helpers belong
// together.
LinhaItem Item(const QStringList& caminho, double qde, bool produto, qint64 codigo) {
    LinhaItem l;
    l.Nivel1 = caminho.value(0);
    l.Nivel2 = caminho.value(1);
    l.Nivel3 = caminho.value(2);
    l.NomeItem = caminho.value(3);
    l.NomeUnidade = "unid";
    l.Quantidade = qde;
    l.Produto = produto;
    l.CodigoItem = codigo;
    l.CodigoDocumento = 7;
    return l;
}

// Dates are kept as dd-mm-yyyy text. The flag ehProduto matters as much as the code, because a
// catalogue product and an account item can share a number.
LinhaEntrega Entrega(qint64 produto, bool ehProduto, double qde, const QString& data = "01-03-2009",
                     const QString& numero = {}) {
    LinhaEntrega e;
    e.CodigoDocumento = 7;
    e.CodigoProduto = produto;
    e.Produto = ehProduto;
    e.QdeEntregue = qde;
    e.DataEntrega = data;
    e.NumeroDocto = numero;
    return e;
}

// The two kinds of path: the first ends in a product of the catalogue, the second in an item of
// the chart of accounts. Many rules below differ only by this.
const QStringList CimentoCompra = {"Despesas Fornecedores", "Fornecedores Insumos", "Cimentos", "Cimento 32"};
const QStringList PapelCompra = {"Despesas Administrativas", "Material Escritório", "Papelaria", "Resma"};

// The defaults form a consistent item, 3 × 2,5 = 7,5, typed with a decimal comma. A test row then
// spoils just the field it is about.
CamposItem Campos(const QStringList& caminho, const QString& unid = "saco", const QString& qde = "3",
                  const QString& preco = "2,5", const QString& valor = "7,5") {
    CamposItem c;
    c.Nivel1 = caminho.value(0);
    c.Nivel2 = caminho.value(1);
    c.Nivel3 = caminho.value(2);
    c.Nivel4 = caminho.value(3);
    c.Unidade = unid;
    c.Quantidade = qde;
    c.PrecoUnit = preco;
    c.Valor = valor;
    return c;
}

// "produto:quantidade:data:numero" of each delivery, for comparing lists in one line.
QStringList Resumo(const QList<LinhaEntrega>& entregas) {
    // Quantities pass through arg(double), which writes six significant digits, so a tiny binary
    // remainder in a quantity does not make two lists differ.
    QStringList r;
    for (const LinhaEntrega& e : entregas)
        r << QStringLiteral("%1:%2:%3:%4").arg(e.CodigoProduto).arg(e.QdeEntregue).arg(e.DataEntrega, e.NumeroDocto);
    return r;
}

} // namespace

// Qt Test needs these types registered before they can serve as columns in addColumn and QFETCH;
// the list of deliveries relies on the element type being declared.
Q_DECLARE_METATYPE(CamposItem)
Q_DECLARE_METATYPE(LinhaEntrega)

class TstPagarAbas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // One database serves most of the tests, and what a test writes stays for the next. Order
    // matters: contasDoItem adds Clipes under Papelaria, so listaNivel, which expects only Caneta
    // and Resma there, has to run before it.
    void initTestCase() {
        banco_ = dados_.abre();
        Fixture(*banco_);
    }

    // The list each picker gets from the names above it: the chart under the document's root, or
    // the lines and products of the kind the fixed group names.
    void listaNivel_data() {
        // nivel is the picker to fill, counted from 0 at the top, and acima holds the names chosen
        // in the pickers above it, so its length equals nivel.
        QTest::addColumn<bool>("venda");
        QTest::addColumn<int>("nivel");
        QTest::addColumn<QStringList>("acima");
        QTest::addColumn<QStringList>("esperado");
        const QString df = "Despesas Fornecedores", rc = "Receitas Clientes";
        QTest::newRow("compra: grupos") << false << 1 << QStringList{df}
                                        << QStringList{"Fornecedores Insumos", "Fornecedores Produtos", "Outras"};
        QTest::newRow("compra: linhas de insumo")
            << false << 2 << QStringList{df, "Fornecedores Insumos"}
            << QStringList{"Aditivos para Concreto", "Agregados", "Cimentos", "Ferragens", "Mãos-de-Obra"};
        // Only Lajes appears, because the fixture stored it with Insumo 0; the input lines of the
        // previous row must stay out.
        QTest::newRow("compra: linhas de produto")
            << false << 2 << QStringList{df, "Fornecedores Produtos"} << QStringList{"Lajes"};
        QTest::newRow("compra: produtos da linha")
            << false << 3 << QStringList{df, "Fornecedores Insumos", "Cimentos"}
            << QStringList{"Cimento 25", "Cimento 32", "Cimento 40", "Cimento ARI"};
        // Cimentos exists, but as an input line. Under the product group it must give an empty
        // list instead of the cements.
        QTest::newRow("linha de outro tipo")
            << false << 3 << QStringList{df, "Fornecedores Produtos", "Cimentos"} << QStringList{};
        QTest::newRow("compra: contas do grupo")
            << false << 2 << QStringList{"Despesas Administrativas", "Material Escritório"}
            << QStringList{"Papelaria", "Toner d'Água"};
        QTest::newRow("compra: itens da conta")
            << false << 3 << QStringList{"Despesas Administrativas", "Material Escritório", "Papelaria"}
            << QStringList{"Caneta", "Resma"};
        // The quote inside the name must reach the query as data; pasted into the SQL text, it
        // would end the string early.
        QTest::newRow("apóstrofo") << false << 3
                                   << QStringList{"Despesas Administrativas", "Material Escritório", "Toner d'Água"}
                                   << QStringList{"Cartucho"};
        QTest::newRow("venda: grupos") << true << 1 << QStringList{rc}
                                       << QStringList{"Diversos", "Rezove de Serviços", "Rezove Insumos",
                                                      "Rezove Produtos"};
        // The sector exists, but among the expenses. The kind of document takes part in the
        // search, so a sale finds nothing under it.
        QTest::newRow("venda: setor de despesa não é seu") << true << 1 << QStringList{df} << QStringList{};
        QTest::newRow("nome desconhecido")
            << false << 2 << QStringList{"Despesas Administrativas", "Nada"} << QStringList{};
    }
    void listaNivel() {
        QFETCH(bool, venda);
        QFETCH(int, nivel);
        QFETCH(QStringList, acima);
        QFETCH(QStringList, esperado);
        // The comparison includes the order, so the expected lists are also a statement of how
        // names are sorted.
        QCOMPARE(ListaNivel(*banco_, venda, nivel, acima), esperado);
    }

    // A picker's change during an item edit: the three messages, the unit of a product, the sale's
    // product groups refused.
    void mudouNivel_data() {
        // caixa is the picker that changed and textos the names from the first picker up to that
        // one, so picker 3 comes with four names. lista is what the next picker receives, and it
        // counts only when mudaLista is true.
        QTest::addColumn<bool>("venda");
        QTest::addColumn<int>("caixa");
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<bool>("mudaLista");
        QTest::addColumn<QStringList>("lista");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("volta");
        QTest::addColumn<QString>("unidade"); // "-": none
        const QString df = "Despesas Fornecedores", fi = "Fornecedores Insumos";
        // The refusal leaves the next picker's list alone: mudaLista is false although there is a
        // message.
        QTest::newRow("venda: grupo de produtos")
            << true << 1 << QStringList{"Receitas Clientes", "Rezove Produtos"} << false << QStringList{}
            << "Para efetuar uma venda, utilize o módulo Orçamentos e Pedidos"
            << ""
            << "-";
        QTest::newRow("venda: grupo de insumos")
            << true << 1 << QStringList{"Receitas Clientes", "Rezove Insumos"} << false << QStringList{}
            << "Para efetuar uma venda, utilize o módulo Orçamentos e Pedidos"
            << ""
            << "-";
        // The matching group in a purchase is accepted and fills the next picker, which shows that
        // the refusal depends on the document kind.
        QTest::newRow("compra: grupo de produtos")
            << false << 1 << QStringList{df, "Fornecedores Produtos"} << true << QStringList{"Lajes"} << ""
            << ""
            << "-";
        // A line that exists without products and a line that does not exist at all, in the next
        // row, give the same answer: the message, and a list replaced by an empty one.
        QTest::newRow("linha sem produtos") << false << 2 << QStringList{df, fi, "Aditivos para Concreto"} << true
                                            << QStringList{} << "Não existem Produtos ou Linha de produto errada!"
                                            << ""
                                            << "-";
        QTest::newRow("linha inexistente") << false << 2 << QStringList{df, fi, "Tijolos"} << true << QStringList{}
                                           << "Não existem Produtos ou Linha de produto errada!"
                                           << ""
                                           << "-";
        // Volta is the text the picker goes back to, here Cimento 25, the first product that
        // listaNivel reports for the line.
        QTest::newRow("produto inexistente") << false << 3 << QStringList{df, fi, "Cimentos", "Cimento 99"} << false
                                             << QStringList{} << "O produto que está tentando digitar não existe!"
                                             << "Cimento 25"
                                             << "-";
        QTest::newRow("produto com unidade")
            << false << 3 << QStringList{df, fi, "Cimentos", "Cimento 32"} << false << QStringList{} << ""
            << ""
            << "saco";
        // Viga points to unit 99, which names no unit. The result still carries a unit, but an
        // empty one, so a previous unit's name is replaced and not kept.
        QTest::newRow("produto de unidade perdida")
            << false << 3 << QStringList{df, "Fornecedores Produtos", "Lajes", "Viga"} << false << QStringList{} << ""
            << ""
            << "";
        // An item of the chart has no unit of its own, so none is returned, unlike the empty one
        // of the row above.
        QTest::newRow("item de conta só copia") << false << 3 << PapelCompra << false << QStringList{} << ""
                                                << ""
                                                << "-";
    }
    void mudouNivel() {
        QFETCH(bool, venda);
        QFETCH(int, caixa);
        QFETCH(QStringList, textos);
        QFETCH(bool, mudaLista);
        QFETCH(QStringList, lista);
        QFETCH(QString, mensagem);
        QFETCH(QString, volta);
        QFETCH(QString, unidade);
        const Escolha e = MudouNivel(*banco_, venda, caixa, textos);
        QCOMPARE(e.MudaLista, mudaLista);
        QCOMPARE(e.Lista, lista);
        QCOMPARE(e.Mensagem, mensagem);
        // Title and message come together: either both are filled or both are empty.
        QCOMPARE(e.Titulo.isEmpty(), mensagem.isEmpty());
        QCOMPARE(e.Volta, volta);
        // The mark "-" stands for an optional without a value. An empty text could not serve, as
        // it is a real result for Viga.
        QCOMPARE(e.Unidade.has_value(), unidade != "-");
        if (e.Unidade) QCOMPARE(*e.Unidade, unidade);
    }

    // The unit typed in: looked up trimmed, added trimmed once, too wide refused with nothing written.
    void registraUnidade_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("nova");
        QTest::addColumn<bool>("recusada");
        QTest::newRow("existente com espaço") << "kg "
                                              << "kg" << false << false;
        // The search ignores case, so no second unit is added, but Nome keeps the letters as
        // typed.
        QTest::newRow("outra caixa de letra") << "KG"
                                              << "KG" << false << false;
        QTest::newRow("nova, aparada") << "  caixa  "
                                       << "caixa" << true << false;
        QTest::newRow("apóstrofo") << "pé d'água"
                                   << "pé d'água" << true << false;
        // Used as a LIKE pattern, "m%" would match any unit starting with m and be taken as known.
        // It must be compared literally and therefore be new.
        QTest::newRow("padrão não é padrão") << "m%"
                                             << "m%" << true << false;
        // The pair of rows fixes the limit: 15 characters are stored, while 16 bring a message and
        // no row.
        QTest::newRow("quinze cabem") << QString(15, 'x') << QString(15, 'x') << true << false;
        QTest::newRow("dezesseis não") << QString(16, 'y') << QString(16, 'y') << false << true;
        // Blank input is neither an error nor a unit: no message, an empty name, code 0 and no new
        // row.
        QTest::newRow("só espaços") << "   "
                                    << "" << false << false;
    }
    void registraUnidade() {
        QFETCH(QString, digitado);
        QFETCH(QString, nome);
        QFETCH(bool, nova);
        QFETCH(bool, recusada);
        // Counts relative to the state before the call, because units added by earlier rows remain
        // in the shared database.
        const int antes = Conta(*banco_, "SELECT COUNT(*) FROM Unidades");
        const UnidadeRegistrada r = RegistraUnidade(*banco_, digitado);
        QCOMPARE(r.Nome, nome);
        QCOMPARE(r.Nova, nova);
        QCOMPARE(!r.Mensagem.isEmpty(), recusada);
        QCOMPARE(Conta(*banco_, "SELECT COUNT(*) FROM Unidades"), antes + (nova ? 1 : 0));
        if (!nome.isEmpty() && !recusada) {
            QVERIFY(r.Codigo > 0);
            // The stored name may differ in case from the one typed, as with kg and KG, so the
            // comparison ignores case.
            QCOMPARE(banco_->valor("SELECT NomeUnidade FROM Unidades WHERE CodigoUnidade = ?", {r.Codigo})
                         .toString()
                         .compare(nome, Qt::CaseInsensitive),
                     0);
            // Typed again: found, nothing added.
            const UnidadeRegistrada outra = RegistraUnidade(*banco_, digitado + " ");
            // The trailing space must lead to the same code. A lookup on the untrimmed text would
            // miss the unit and add it again.
            QCOMPARE(outra.Codigo, r.Codigo);
            QVERIFY(!outra.Nova);
        } else {
            // Reached by both blank and refused input; code 0 tells the caller that there is no
            // unit to use.
            QCOMPARE(r.Codigo, qint64(0));
        }
    }

    // "Gravar Item": the refusals in their order and the record of an accepted item.
    void verificaItem_data() {
        // campo is the index of the field at fault: 0 to 3 for the path names, 4 for the unit, 5
        // for the unit price and 7 for the quantity. It is -1 when the refusal concerns the item
        // as a whole.
        QTest::addColumn<bool>("venda");
        QTest::addColumn<bool>("incluindo");
        QTest::addColumn<bool>("listadoRemovido"); // the listed cement item was deleted
        QTest::addColumn<CamposItem>("campos");
        QTest::addColumn<int>("campo"); // -2: accepted
        QTest::addColumn<QString>("titulo");
        const QString falta = "Gravar ou Cancelar";
        QTest::newRow("já na lista") << false << true << false << Campos(CimentoCompra) << -1
                                     << "Item já existente na Lista";
        // An item being altered is already in the list itself, so searching for duplicates would
        // refuse every change to it.
        QTest::newRow("alterando não procura") << false << false << false << Campos(CimentoCompra) << -2 << "";
        // Removed lines keep their place in the list, so the duplicate search has to skip them, or
        // a deleted item could not be entered again.
        QTest::newRow("o removido não conta") << false << true << true << Campos(CimentoCompra) << -2 << "";
        QTest::newRow("sem custo unitário")
            << false << true << false << Campos(PapelCompra, "unid", "1", " ") << 5 << falta;
        QStringList semConta = PapelCompra;
        semConta[2] = "  ";
        QTest::newRow("conta em branco") << false << true << false << Campos(semConta) << 2 << falta;
        QStringList semSetor = PapelCompra;
        semSetor[0] = "";
        // Two fields are blank, and the sector, index 0, is reported before the unit, index 4. The
        // row fixes the order of the checks.
        QTest::newRow("setor e unidade em branco") << false << true << false << Campos(semSetor, "") << 0 << falta;
        // Quantity may be blank while the unit price may not; the record then holds quantity 0.
        QTest::newRow("quantidade em branco aceita")
            << false << true << false << Campos(PapelCompra, "unid", "") << -2 << "";
        QStringList longo = PapelCompra;
        longo[2] = QString(33, 'c');
        QTest::newRow("nome de 33") << false << true << false << Campos(longo) << 2 << "Nome muito longo";
        QStringList semProduto = CimentoCompra;
        semProduto[3] = "Cimento 99";
        QTest::newRow("produto inexistente")
            << false << true << false << Campos(semProduto) << 3 << "Não existe este produto";
        // Laje H8 is a real product, but not of an input line, so the name alone is not enough to
        // accept it.
        QStringList lajeComoInsumo = {"Despesas Fornecedores", "Fornecedores Insumos", "Lajes", "Laje H8"};
        QTest::newRow("produto de outro tipo")
            << false << true << false << Campos(lajeComoInsumo) << 3 << "Não existe este produto";
        // Refused at the group, field 1, even though Viga exists in the catalogue.
        QTest::newRow("venda de produto")
            << true << true << false << Campos({"Receitas Clientes", "Rezove Produtos", "Lajes", "Viga"}) << 1
            << "Venda de Produto ou Insumo";
        QTest::newRow("quantidade inválida")
            << false << true << false << Campos(PapelCompra, "unid", "1,2,3") << 7 << "Valor inválido";
        QTest::newRow("unidade larga") << false << true << false << Campos(PapelCompra, QString(16, 'u')) << 4
                                       << "Unidade muito longa";
    }
    void verificaItem() {
        QFETCH(bool, venda);
        QFETCH(bool, incluindo);
        QFETCH(bool, listadoRemovido);
        QFETCH(CamposItem, campos);
        QFETCH(int, campo);
        QFETCH(QString, titulo);
        LinhasItem itens;
        // The account item comes first so that the cement's index differs from the first position,
        // and Existente must really point to the cement.
        itens.Adiciona(Item({"Despesas Administrativas", "Material Escritório", "Papelaria", "Caneta"}, 1, false, 0));
        const int cimento = itens.Adiciona(Item(CimentoCompra, 1, true, CodigoProduto(*banco_, "Cimento 32")));
        if (listadoRemovido) itens.Remove(cimento);
        // The document code 57 differs from the 7 in the listed items, so the check on
        // CodigoDocumento shows that it comes from this argument.
        const ResultadoItem r = VerificaItem(*banco_, venda, campos, itens, incluindo, 57);
        QCOMPARE(r.Titulo, titulo);
        if (campo != -2) {
            QVERIFY(!r.Ok);
            QCOMPARE(r.Campo, campo);
            // Existente gives the index of the line already listed, and 0 for every other refusal.
            QCOMPARE(r.Existente, titulo == "Item já existente na Lista" ? cimento : 0);
            return;
        }
        QVERIFY(r.Ok);
        const bool produto = campos.Nivel2 == "Fornecedores Insumos";
        QCOMPARE(r.Item.Produto, produto);
        // An account item is accepted with code 0; its real code is filled in later by
        // CriaContasDoItem.
        QCOMPARE(r.Item.CodigoItem, produto ? CodigoProduto(*banco_, "Cimento 32") : qint64(0));
        QCOMPARE(r.Item.CodigoDocumento, qint64(57));
        QCOMPARE(r.Item.Quantidade, campos.Quantidade.isEmpty() ? 0.0 : 3.0);
        QCOMPARE(r.Item.PrecoUnit, 2.5);
        // Expected for the row with blank quantity too, so the amount is the one typed and is not
        // recalculated here as 0 × 2,5.
        QCOMPARE(r.Item.Valor, Moeda::deCentavos(750));
        QCOMPARE(r.Item.NomeItem, campos.Nivel4);
    }

    // The amount follows quantity × price; the key filter keeps a number with one comma.
    void valorETeclas() {
        QCOMPARE(ValorDoItem("3", "2,5"), std::optional<Moeda>(Moeda::deCentavos(750)));
        // In binary, 0.1 × 3 comes out slightly above 0.3; the result must still be exactly 30
        // cents.
        QCOMPARE(ValorDoItem("0,1", "3"), std::optional<Moeda>(Moeda::deCentavos(30)));
        // An empty factor or a lone comma gives no amount at all, which is different from an
        // amount of zero.
        QVERIFY(!ValorDoItem("", "2"));
        QVERIFY(!ValorDoItem("3", ","));
        QString texto;
        // Each key is judged against the text accepted so far. The first point turns into a comma,
        // giving "1,"; after the 5, the second comma and point are dropped, as are the letter and
        // the minus sign; the 9 completes "1,59".
        for (QChar c : QStringLiteral("1.5,.a-9"))
            if (const std::optional<QChar> aceita = FiltraTecla(c, texto)) texto += *aceita;
        QCOMPARE(texto, QStringLiteral("1,59"));
        // Backspace (8) and Enter (13) must pass the filter, whatever the text holds, or the box
        // could not be corrected or left.
        QCOMPARE(FiltraTecla(QChar(8), "1,5"), std::optional<QChar>(QChar(8)));
        QCOMPARE(FiltraTecla(QChar(13), ""), std::optional<QChar>(QChar(13)));
    }

    // The chart rows of an item's path, made at item save: found by name under their parent, added
    // once, never under a name the column cannot hold.
    void contasDoItem_data() {
        QTest::addColumn<bool>("venda");
        QTest::addColumn<QStringList>("caminho");
        QTest::addColumn<bool>("produto");
        // One flag for each of the four levels, true where the call has to create the row.
        QTest::addColumn<QList<bool>>("novas");
        QTest::newRow("caminho todo novo") << false << QStringList{"Obras Novas", "Formas", "Madeira", "Tábua d'Pinho"}
                                           << false << QList<bool>{true, true, true, true};
        QTest::newRow("conta nova em grupo existente")
            << false << QStringList{"Despesas Administrativas", "Material Escritório", "Papelaria", "Clipes"} << false
            << QList<bool>{false, false, false, true};
        // The sector and group of a sale are found among the revenues, and only the account and
        // the item below them are created.
        QTest::newRow("venda: conta de receita")
            << true << QStringList{"Receitas Clientes", "Diversos", "Aluguel", "Galpão"} << false
            << QList<bool>{false, false, true, true};
        // For a catalogue item this call deals with levels 1 and 2 only. Its account and item rows
        // are the work of CriaContasDoProduto.
        QTest::newRow("produto: só níveis 1 e 2")
            << false << CimentoCompra << true << QList<bool>{false, false, false, false};
    }
    void contasDoItem() {
        QFETCH(bool, venda);
        QFETCH(QStringList, caminho);
        QFETCH(bool, produto);
        QFETCH(QList<bool>, novas);
        // The counts before the call let each level be checked for exactly one more row or none,
        // independently of the rows that earlier cases left behind.
        int antes[4];
        for (int n = 1; n <= 4; ++n)
            antes[n - 1] = Conta(*banco_, QStringLiteral("SELECT COUNT(*) FROM NivelCategoria%1").arg(n));
        // 555 is an arbitrary product code, there to show that the call leaves the code of a
        // catalogue item untouched.
        LinhaItem item = Item(caminho, 1, produto, produto ? 555 : 0);
        // Takes the item by reference and writes the code of the level-4 row into it, besides
        // returning what was created.
        const ContasDoItem c = CriaContasDoItem(*banco_, venda, item);
        for (int n = 1; n <= 4; ++n) {
            QCOMPARE(c.Nova[n - 1], novas[n - 1]);
            QCOMPARE(Conta(*banco_, QStringLiteral("SELECT COUNT(*) FROM NivelCategoria%1").arg(n)),
                     antes[n - 1] + (novas[n - 1] ? 1 : 0));
        }
        const qint64 setor = *contas::AchaConta(*banco_, 1, caminho[0], venda ? 1 : 2);
        const qint64 grupo = *contas::AchaConta(*banco_, 2, caminho[1], setor);
        // The chosen account is the level-2 group, for account items and catalogue items alike.
        QCOMPARE(c.ContaEscolhida, grupo);
        if (produto) {
            QCOMPARE(item.CodigoItem, qint64(555));
            QCOMPARE(grupo, qint64(16));
        } else {
            const qint64 conta = *contas::AchaConta(*banco_, 3, caminho[2], grupo);
            QCOMPARE(item.CodigoItem, *contas::AchaConta(*banco_, 4, caminho[3], conta));
            // CodigoProduto 0 marks a level-4 row that stands for an account item and not for a
            // product.
            QCOMPARE(Conta(*banco_, "SELECT COUNT(*) FROM NivelCategoria4 WHERE Codigo = ? AND CodigoProduto = 0",
                           {item.CodigoItem}),
                     1);
        }
        // Saved again: found, nothing more.
        LinhaItem outra = Item(caminho, 1, produto, produto ? 555 : 0);
        const ContasDoItem denovo = CriaContasDoItem(*banco_, venda, outra);
        QCOMPARE(outra.CodigoItem, item.CodigoItem);
        QCOMPARE(denovo.ContaEscolhida, c.ContaEscolhida);
        for (int n = 1; n <= 4; ++n) {
            QVERIFY(!denovo.Nova[n - 1]);
            // The expected count still holds only the additions of the first call.
            QCOMPARE(Conta(*banco_, QStringLiteral("SELECT COUNT(*) FROM NivelCategoria%1").arg(n)),
                     antes[n - 1] + (novas[n - 1] ? 1 : 0));
        }
    }

    void contasDoItemNomeLongoNadaGrava() {
        const int antes = Conta(*banco_, "SELECT (SELECT COUNT(*) FROM NivelCategoria1) + (SELECT COUNT(*) FROM "
                                         "NivelCategoria2) + (SELECT COUNT(*) FROM NivelCategoria3)");
        // Only the last name is too long, and the three above it are valid and new. Creating level
        // by level and stopping at the fourth would leave three rows behind, so the names must be
        // checked before anything is written.
        LinhaItem item = Item({"Setor Curto", "Grupo Curto", "Conta Curta", QString(33, 'i')}, 1, false, 0);
        const ContasDoItem c = CriaContasDoItem(*banco_, false, item);
        QCOMPARE(c.ContaEscolhida, qint64(0));
        QCOMPARE(Conta(*banco_, "SELECT (SELECT COUNT(*) FROM NivelCategoria1) + (SELECT COUNT(*) FROM "
                                "NivelCategoria2) + (SELECT COUNT(*) FROM NivelCategoria3)"),
                 antes);
    }

    // A catalogue item's level-3 account and level-4 item under the fixed group codes, made once.
    void contasDoProduto_data() {
        // grupo is the fixed level-2 code: 16 and 17 for inputs and products bought, 1 and 2 for
        // products and inputs sold.
        QTest::addColumn<QStringList>("caminho");
        QTest::addColumn<int>("grupo");
        QTest::newRow("insumo comprado") << CimentoCompra << 16;
        QTest::newRow("produto comprado")
            << QStringList{"Despesas Fornecedores", "Fornecedores Produtos", "Lajes", "Viga"} << 17;
        QTest::newRow("produto vendido") << QStringList{"Receitas Clientes", "Rezove Produtos", "Lajes", "Viga"} << 1;
        QTest::newRow("insumo vendido") << QStringList{"Receitas Clientes", "Rezove Insumos", "Cimentos", "Cimento 32"}
                                        << 2;
    }
    void contasDoProduto() {
        QFETCH(QStringList, caminho);
        QFETCH(int, grupo);
        // No document kind is passed to the call below, so the group has to follow from the names
        // in the path.
        const LinhaItem item = Item(caminho, 1, true, 4242);
        // Called twice so that the counts of 1 below show both that the rows were made and that
        // they were not repeated.
        for (int vez = 0; vez < 2; ++vez)
            CriaContasDoProduto(*banco_, item);
        QCOMPARE(Conta(*banco_, "SELECT COUNT(*) FROM NivelCategoria3 WHERE CodigoCategoria2 = ? AND Nome = ?",
                       {grupo, caminho[2]}),
                 1);
        // The join ties the item to the account under the right group. A row with the same name
        // elsewhere in the chart would not count.
        QCOMPARE(Conta(*banco_,
                       "SELECT COUNT(*) FROM NivelCategoria4 n4 JOIN NivelCategoria3 n3 ON n3.Codigo = "
                       "n4.CodigoCategoria3 WHERE n3.CodigoCategoria2 = ? AND n3.Nome = ? AND n4.Nome = ? AND "
                       "n4.CodigoProduto = 4242",
                       {grupo, caminho[2], caminho[3]}),
                 1);
    }

    // Keeping an item with its delivered state: 1 adds what is missing, dated today without a
    // number; 0 takes back every delivery of the item (and only its own).
    void ajustaEntregas_data() {
        // estado is the delivered state: 0 nothing, 1 everything, 2 part. The item's quantity is
        // 10 in every case.
        QTest::addColumn<int>("estado");
        QTest::addColumn<QList<double>>("entregues");
        QTest::addColumn<QStringList>("esperado"); // the live deliveries of the item afterwards
        // 10 ordered less 4 delivered leaves 6, which becomes one new delivery on the date passed
        // to the call, 15-08-2009.
        QTest::newRow("tudo: falta 6") << 1 << QList<double>{4} << QStringList{"1:4:01-03-2009:", "1:6:15-08-2009:"};
        QTest::newRow("tudo: nada falta")
            << 1 << QList<double>{4, 6} << QStringList{"1:4:01-03-2009:", "1:6:01-03-2009:"};
        // 12 delivered of 10 gives -2 missing; no correcting delivery with a negative quantity is
        // added.
        QTest::newRow("tudo: passou") << 1 << QList<double>{12} << QStringList{"1:12:01-03-2009:"};
        QTest::newRow("tudo: soma arredondada")
            << 1 << QList<double>{3.3, 6.7} << QStringList{"1:3.3:01-03-2009:", "1:6.7:01-03-2009:"};
        QTest::newRow("nada: remove") << 0 << QList<double>{4, 6} << QStringList{};
        // State 2 does not say how much was delivered, so the list stays as it is.
        QTest::newRow("parte: nada muda") << 2 << QList<double>{4} << QStringList{"1:4:01-03-2009:"};
    }
    void ajustaEntregas() {
        QFETCH(int, estado);
        QFETCH(QList<double>, entregues);
        QFETCH(QStringList, esperado);
        LinhasEntrega entregas;
        for (double q : entregues)
            entregas.Adiciona(Entrega(1, true, q));
        // This line and the next belong to other items, one differing only in the product flag and
        // one only in the code. Both must survive, which accounts for the + 2 in the count below.
        entregas.Adiciona(Entrega(1, false, 5)); // an account item of the same code
        entregas.Adiciona(Entrega(2, true, 5));
        LinhaItem item = Item(CimentoCompra, 10, true, 1);
        item.Entregue = estado;
        const int nova = AjustaEntregas(entregas, item, QDate(2009, 8, 15));
        QCOMPARE(Resumo(EntregasDoItem(entregas, item)), esperado);
        QCOMPARE(entregas.Vivas().size(), esperado.size() + 2);
        // The call returns the index of the delivery it added, or 0 when it added none.
        if (nova) {
            QCOMPARE(entregas[nova].Indice, nova);
            QCOMPARE(entregas[nova].CodigoDocumento, qint64(7));
        }
    }

    // The list of an item's deliveries: by date then number, with the missing quantity after each,
    // and the item's state.
    void faltaAcumulada_data() {
        QTest::addColumn<QList<LinhaEntrega>>("entregas");
        QTest::addColumn<QStringList>("ordem");
        QTest::addColumn<QList<double>>("falta");
        QTest::addColumn<int>("estado");
        // The entries arrive out of order. Compared as text, "01-03" would come before "15-02", so
        // the sort must use the real dates: 10 - 6 = 4 missing after February, then 4 - 4 = 0.
        QTest::newRow("4 e 6 de 10") << QList<LinhaEntrega>{Entrega(1, true, 4, "01-03-2009"),
                                                            Entrega(1, true, 6, "15-02-2009")}
                                     << QStringList{"1:6:15-02-2009:", "1:4:01-03-2009:"} << QList<double>{4, 0} << 1;
        QTest::newRow("só 4") << QList<LinhaEntrega>{Entrega(1, true, 4)} << QStringList{"1:4:01-03-2009:"}
                              << QList<double>{6} << 2;
        QTest::newRow("nenhuma") << QList<LinhaEntrega>{} << QStringList{} << QList<double>{} << 0;
        // The missing quantity may go below zero, 10 - 4 - 7 = -1, and the item still counts as
        // fully delivered.
        QTest::newRow("4 e 7: passou") << QList<LinhaEntrega>{Entrega(1, true, 4, "01-03-2009"),
                                                              Entrega(1, true, 7, "02-03-2009")}
                                       << QStringList{"1:4:01-03-2009:", "1:7:02-03-2009:"} << QList<double>{6, -1}
                                       << 1;
        // On equal dates, number A comes before B although it was added later: 10 - 3 = 7, then 7
        // - 2 = 5.
        QTest::newRow("mesma data: pelo número")
            << QList<LinhaEntrega>{Entrega(1, true, 2, "01-03-2009", "B"), Entrega(1, true, 3, "01-03-2009", "A")}
            << QStringList{"1:3:01-03-2009:A", "1:2:01-03-2009:B"} << QList<double>{7, 5} << 2;
        // Fractions have to end at exactly 0 missing and state 1; a remainder left by rounding
        // would keep the item in state 2.
        QTest::newRow("3,3 e 6,7") << QList<LinhaEntrega>{Entrega(1, true, 3.3), Entrega(1, true, 6.7, "02-03-2009")}
                                   << QStringList{"1:3.3:01-03-2009:", "1:6.7:02-03-2009:"} << QList<double>{6.7, 0}
                                   << 1;
        // Of the three, only the delivery with the same code and the same product flag counts, so
        // 10 - 1 = 9 stay missing.
        QTest::newRow("de outro item não conta")
            << QList<LinhaEntrega>{Entrega(1, false, 4), Entrega(3, true, 4), Entrega(1, true, 1)}
            << QStringList{"1:1:01-03-2009:"} << QList<double>{9} << 2;
    }
    void faltaAcumulada() {
        QFETCH(QList<LinhaEntrega>, entregas);
        QFETCH(QStringList, ordem);
        QFETCH(QList<double>, falta);
        QFETCH(int, estado);
        LinhasEntrega linhas;
        for (const LinhaEntrega& e : entregas)
            linhas.Adiciona(e);
        // A removed delivery is never listed nor counted.
        linhas.Remove(linhas.Adiciona(Entrega(1, true, 50)));
        const LinhaItem item = Item(CimentoCompra, 10, true, 1);
        const QList<LinhaEntrega> doItem = EntregasDoItem(linhas, item);
        QCOMPARE(Resumo(doItem), ordem);
        QCOMPARE(FaltaAcumulada(item.Quantidade, doItem), falta);
        // Must agree with the last figure of the running list. With no deliveries that list is
        // empty and the whole quantity, 10, is missing.
        QCOMPARE(FaltaEntregar(linhas, item), falta.isEmpty() ? 10.0 : falta.last());
        QCOMPARE(EstadoDoItem(QdeEntregueDoItem(linhas, item), item.Quantidade), estado);
    }

    // "Gravar Entrega": a sale's catalogue item only under a delivery order; a date that is no
    // date, a quantity 0 and a number wider than its column refused.
    void verificaEntrega_data() {
        QTest::addColumn<bool>("venda");
        QTest::addColumn<bool>("produto");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("qde");
        // The index of the field at fault: 0 the date, 1 the number, 2 the quantity.
        QTest::addColumn<int>("campo"); // -1 accepted
        QTest::addColumn<QString>("dataGravada");
        // A purchase accepts any number that fits, quotes included, and the date typed without
        // zeros is stored as 01-02-2009.
        QTest::newRow("compra: qualquer número") << false << true << "1-2-2009"
                                                 << "nf 12'3"
                                                 << "2,5" << -1 << "01-02-2009";
        // The text has the shape of a date, but February has no day 31, so the calendar has to be
        // consulted as well.
        QTest::newRow("compra: não é data") << false << true << "31-02-2009"
                                            << "1"
                                            << "2" << 0 << "";
        QTest::newRow("compra: data vazia") << false << true << ""
                                            << "1"
                                            << "2" << 0 << "";
        QTest::newRow("compra: quantidade 0") << false << true << "01-02-2009"
                                              << "1"
                                              << "0" << 2 << "";
        QTest::newRow("compra: quantidade vazia") << false << true << "01-02-2009"
                                                  << "1"
                                                  << "" << 2 << "";
        // In a purchase, field 1 can be refused only for its width; there are no orders to compare
        // it with.
        QTest::newRow("compra: número de 13") << false << true << "01-02-2009" << QString(13, '9') << "1" << 1 << "";
        QTest::newRow("venda: fora das ordens") << true << true << "01-02-2009"
                                                << "E000009"
                                                << "1" << 1 << "";
        QTest::newRow("venda: na ordem") << true << true << "01-02-2009"
                                         << "E000001"
                                         << "3" << -1 << "01-02-2009";
        // An account item has no delivery orders, so even in a sale its number is free.
        QTest::newRow("venda: item de conta sem ordem") << true << false << "01-02-2009"
                                                        << "X1"
                                                        << "1" << -1 << "01-02-2009";
    }
    void verificaEntrega() {
        QFETCH(bool, venda);
        QFETCH(bool, produto);
        QFETCH(QString, data);
        QFETCH(QString, numero);
        QFETCH(QString, qde);
        QFETCH(int, campo);
        QFETCH(QString, dataGravada);
        const LinhaItem item = Item(CimentoCompra, 10, produto, 101);
        // The available orders are passed in as a list, so this check needs no database.
        const ResultadoEntrega r = VerificaEntrega(venda, item, {"E000001", "E000006"}, data, numero, qde);
        QCOMPARE(r.Campo, campo);
        QCOMPARE(r.Ok, campo == -1);
        // Limited to sales, because the refusal of a 13-character number in a purchase has another
        // reason.
        if (campo == 1 && venda)
            QCOMPARE(r.Mensagem, QStringLiteral("Só pode entregar produtos que estão na ordem de entrega"));
        if (campo == 0 || campo == 2) QCOMPARE(r.Titulo, QStringLiteral("Gravar ou Cancelar"));
        if (r.Ok) {
            QCOMPARE(r.Entrega.DataEntrega, dataGravada);
            QCOMPARE(r.Entrega.NumeroDocto, numero);
            QCOMPARE(r.Entrega.CodigoProduto, qint64(101));
            QCOMPARE(r.Entrega.Produto, produto);
            QCOMPARE(r.Entrega.CodigoDocumento, qint64(7));
            QVERIFY(r.Entrega.Ativo);
        }
    }

    // A sale's delivery orders: the open ones of this sale and product, the ones it confirmed, less
    // those another delivery holds; the order's quantity.
    void ordensDaVenda() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        // E000001 and E000006 are open for sale 1 and product 101; NULL in Entregue counts as not
        // delivered. The other four each miss one condition: already delivered, another product,
        // another sale, or not a catalogue product.
        b->executa("INSERT INTO VendaEntregas (Codigo, CodigoProduto, Produto, NumeroDocto, QdeEntregue, Entregue) "
                   "VALUES (1, 101, -1, 'E000001', 3, 0), (1, 101, -1, 'E000002', 2, -1), "
                   "(1, 102, -1, 'E000003', 1, 0), (2, 101, -1, 'E000004', 1, 0), (1, 101, 0, 'E000005', 1, 0), "
                   "(1, 101, -1, 'E000006', 5, NULL)");
        QCOMPARE(OrdensAbertas(*b, 1, 101), (QStringList{"E000001", "E000006"}));
        QCOMPARE(OrdensAbertas(*b, 2, 102), QStringList{});

        Documento doc;
        doc.Venda = true;
        doc.Cab.Codigo = 1;
        const LinhaItem item = Item({"Receitas Clientes", "Rezove Produtos", "Lajes", "Laje H8"}, 10, true, 101);
        doc.ItensAtuais.Adiciona(item);
        // The same delivery is both in the list as read and in the current one: the sale had
        // confirmed E000002, and a live delivery still holds it.
        doc.EntregasLidas.Adiciona(Entrega(101, true, 2, "01-03-2009", "E000002"));
        doc.EntregasAtuais.Adiciona(Entrega(101, true, 2, "01-03-2009", "E000002"));
        QCOMPARE(OrdensDisponiveis(*b, doc, item), (QStringList{"E000001", "E000006"}));
        // The last argument is the index of the delivery being edited. The order it holds itself
        // is offered as well, or its own number would be refused on saving; it comes after the
        // open ones.
        QCOMPARE(OrdensDisponiveis(*b, doc, item, 1), (QStringList{"E000001", "E000006", "E000002"}));
        // The database still marks E000002 as delivered. It becomes available again because it is
        // in the list as read and no live delivery holds it any more.
        doc.EntregasAtuais.Remove(1); // taken back: the order is free again
        // A delivery not yet saved already takes its order out of the list, so E000001 cannot be
        // used twice in one edit.
        const int nova = doc.EntregasAtuais.Adiciona(Entrega(101, true, 3, "02-03-2009", "E000001"));
        QCOMPARE(OrdensDisponiveis(*b, doc, item), (QStringList{"E000006", "E000002"}));
        QCOMPARE(OrdensDisponiveis(*b, doc, item, nova), (QStringList{"E000001", "E000006", "E000002"}));

        QCOMPARE(QdeNaOrdem(*b, 1, 101, "E000006"), std::optional<double>(5));
        QVERIFY(!QdeNaOrdem(*b, 1, 101, "E000004")); // another sale's order
        // A number containing a quote must simply find nothing, and not break the query.
        QVERIFY(!QdeNaOrdem(*b, 1, 101, "E0'1"));
    }

    // "Entregar tudo": one delivery of what each item misses; in a sale a catalogue item only
    // against an order available to it, with the order's quantity, else it keeps its state.
    void entregarTudo_data() {
        QTest::addColumn<bool>("venda");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QStringList>("novas");
        QTest::addColumn<QList<int>>("estados"); // of the four items afterwards
        QTest::addColumn<bool>("recusa");
        // Items: 101 of 10 with 4 delivered, 102 of 5 with 5, account item 900 of 2 with none,
        // 103 of 10 with 3,3 + 6,7.
        QTest::newRow("compra") << false << "123" << QStringList{"101:6:10-03-2009:123", "900:2:10-03-2009:123"}
                                << QList<int>{1, 1, 1, 1} << false;
        // The new delivery takes the order's quantity, 3, and not the missing 6. With 4 + 3 = 7 of
        // 10 the item stays at state 2, while account item 900 needs no order.
        QTest::newRow("venda com ordem aberta")
            << true << "E000001" << QStringList{"101:3:10-03-2009:E000001", "900:2:10-03-2009:E000001"}
            << QList<int>{2, 1, 1, 1} << false;
        // 999 is no order of the sale, so product 101 gets nothing and keeps state 2. The refusal
        // does not stop the rest: item 900 is still delivered, and the message is returned as
        // well.
        QTest::newRow("venda sem ordem") << true << "999" << QStringList{"900:2:10-03-2009:999"}
                                         << QList<int>{2, 1, 1, 1} << true;
    }
    void entregarTudo() {
        QFETCH(bool, venda);
        QFETCH(QString, numero);
        QFETCH(QStringList, novas);
        QFETCH(QList<int>, estados);
        QFETCH(bool, recusa);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        b->executa("INSERT INTO VendaEntregas (Codigo, CodigoProduto, Produto, NumeroDocto, QdeEntregue, Entregue) "
                   "VALUES (7, 101, -1, 'E000001', 3, 0)");
        Documento doc;
        doc.Venda = venda;
        doc.Cab.Codigo = 7;
        const QStringList caminho =
            venda ? QStringList{"Receitas Clientes", "Rezove Produtos", "Lajes", "Laje H8"} : CimentoCompra;
        // The state of each item is written by hand to match its deliveries, as EntregarTudo
        // starts from a document already in order.
        const struct {
            qint64 codigo;
            double qde;
            bool produto;
            QList<double> entregues;
            int estado;
        } itens[] = {
            {101, 10, true, {4}, 2}, {102, 5, true, {5}, 1}, {900, 2, false, {}, 0}, {103, 10, true, {3.3, 6.7}, 1}};
        for (const auto& i : itens) {
            LinhaItem l = Item(caminho, i.qde, i.produto, i.codigo);
            for (double q : i.entregues)
                doc.EntregasAtuais.Adiciona(Entrega(i.codigo, i.produto, q, "01-03-2009", "E000000"));
            l.Entregue = i.estado;
            l.Indice = doc.ItensAtuais.Adiciona(l);
        }
        // UBound is the last index in use, so a new delivery must lie above it; existing ones may
        // not be reused or renumbered.
        const int antes = doc.EntregasAtuais.UBound();
        const EntregaGeral r = EntregarTudo(*b, doc, "10-3-2009", numero);
        QList<LinhaEntrega> feitas;
        for (int i : r.Novas) {
            QVERIFY(i > antes);
            QCOMPARE(doc.EntregasAtuais[i].Indice, i);
            feitas << doc.EntregasAtuais[i];
        }
        QCOMPARE(Resumo(feitas), novas);
        QList<int> depois;
        // The lines are numbered from 1 up to and including UBound.
        for (int i = 1; i <= doc.ItensAtuais.UBound(); ++i)
            depois << doc.ItensAtuais[i].Entregue;
        QCOMPARE(depois, estados);
        QCOMPARE(!r.Mensagem.isEmpty(), recusa);
        if (recusa) QCOMPARE(r.Mensagem, QStringLiteral("Só pode entregar produtos que estão na ordem de entrega"));
    }

    // The writes made outside the document save, killed at every step: before or after, never half.
    void queda_data() {
        QTest::addColumn<int>("comando");
        QTest::newRow("unidade") << 0;
        QTest::newRow("contas do item") << 1;
    }
    void queda() {
        QFETCH(int, comando);
        // The first function would prepare extra data, and none is needed; the second is the write
        // to be interrupted. The list names the tables those writes may touch, so that a partial
        // change in one of them is noticed.
        const auto r = comum::teste::VerificaQueda(
            [](BancoDados&) {},
            [comando](BancoDados& b) {
                if (comando == 0) {
                    RegistraUnidade(b, " fardo ");
                } else {
                    // A path with four new names is the longest case, with one row to insert at
                    // each level.
                    LinhaItem item = Item({"Obras Novas", "Formas", "Madeira", "Tábua"}, 1, false, 0);
                    CriaContasDoItem(b, false, item);
                }
            },
            {"Unidades", "NivelCategoria1", "NivelCategoria2", "NivelCategoria3", "NivelCategoria4"});
        QVERIFY2(r.ok, qPrintable(r.texto));
    }

    // Two PCs keeping items of the same new path and typing the same new unit: each made once.
    void doisEscritores() {
        // The command run by both processes. It looks up and inserts without any delay of its own,
        // so the functions themselves must prevent both from inserting after neither found the
        // name.
        DoisEscritores escritores([](BancoDados& b, const Execucao& e) {
            // Both writers take the same names on their n-th run, so each name is raced.
            const QString n = QString::number(e.vez);
            RegistraUnidade(b, "u" + n);
            LinhaItem item = Item({"Setor " + n, "Grupo " + n, "Conta " + n, "Item " + n}, 1, false, 0);
            CriaContasDoItem(b, false, item);
        });
        comum::teste::PastaDadosTeste dados;
        const QString falha =
            escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<Execucao>& execucoes) {
                int feitas = 0;
                for (const Execucao& e : execucoes) {
                    if (!e.ok) continue;
                    ++feitas;
                    const QString n = QString::number(e.vez);
                    const QStringList nomes = {"u" + n, "Setor " + n, "Grupo " + n, "Conta " + n, "Item " + n};
                    const QString sql[] = {"SELECT COUNT(*) FROM Unidades WHERE NomeUnidade = ?",
                                           "SELECT COUNT(*) FROM NivelCategoria1 WHERE Nome = ?",
                                           "SELECT COUNT(*) FROM NivelCategoria2 WHERE Nome = ?",
                                           "SELECT COUNT(*) FROM NivelCategoria3 WHERE Nome = ?",
                                           "SELECT COUNT(*) FROM NivelCategoria4 WHERE Nome = ?"};
                    for (int i = 0; i < 5; ++i) {
                        const int c = b.valor(sql[i], {nomes[i]}).toInt();
                        // 0 would be a lost row and 2 a name created by both processes. Each
                        // finished run is checked, so a name used by both is examined twice.
                        if (c != 1) return QStringLiteral("%1: %2 linhas").arg(nomes[i]).arg(c);
                    }
                }
                // With fewer than two finished runs there was no competition to test.
                return feitas < 2 ? QStringLiteral("só %1 execuções").arg(feitas) : QString();
            });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

private:
    // Declared before banco_ so that it is destroyed after it: members go in reverse order, and
    // the connection has to close before its data folder goes.
    comum::teste::PastaDadosTeste dados_;
    std::unique_ptr<BancoDados> banco_;
};

// Like any Q_OBJECT class defined in a source, this one needs its .moc included after the
// definition, as the next line does.
QTEST_GUILESS_MAIN(TstPagarAbas)
#include "tst_pagar_abas.moc"
