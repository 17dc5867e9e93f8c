// The payables search: the candidates of each view, the ten field procedures on a fixture of
// sales and purchases in every state (group, account and item through products and account
// items, due dates by paid state), the and/or combination, the count limited to the view, and
// the dialog itself (caption, rows kept and swapped between modes, keys, refusals, results).
#include "core/BancoDados.h"
#include "core/ProcuraTesmira.h"
#include "core/Visoes.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "ui/Procurar.h"
#include "ui/ProcurarFiltro.h"
#include "ui/Twips.h"
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QtTest>
#include <functional>

using comum::BancoDados;
using comum::CriterioProcura;
using comum::Operador;
using pagar::ContasPagar;
using pagar::ContasPagas;
using pagar::ContasReceber;
using pagar::ContasRecebidas;

namespace {

// People: customers 1-2 (one with an apostrophe), supplier 3-4, seller 5, buyer 6, and a customer
// 7 whose name equals a supplier's. Sales 101-106 (106 a quote), purchases 201-205 (205 without
// a supplier). The chart: group "Materiais" > account "Cimento" > item "Saco CP-II" (product 50)
// and account item "Frete Cimento" (own code 60); group "Serviços" > "Mão de Obra" > item
// "Montagem" (own code 50: the product's code, to be kept apart from it).
void Fixture(BancoDados& b) {
    b.executa("INSERT INTO Clientes (Codigo, Tipo, Nome) VALUES (1, 0, 'Construtora Alfa'), "
              "(2, 0, 'Pedreira D''Ávila'), (3, 1, 'Cimentos Beta'), (4, 1, 'Areal Gama'), (5, 2, 'Vitor Vendas'), "
              "(6, 3, 'Carla Compras'), (7, 0, 'Areal Gama')");
    // Sales: code, number, date, customer, seller, total, increase, freight, discount, order, paid, delivered
    b.executa("INSERT INTO Venda (Codigo, NumeroDocumento, DataDocumento, CodigoCliente, CodigoVendedor, ValorTotal, "
              "Acrescimo, Frete, Desconto, Venda, Quitado, Entregue, Marca) VALUES "
              "(101, 'PAA0001', '2009-08-10', 1, 5, 1000000, 0, 50000, 0, -1, 0, 0, 0), "
              "(102, 'PAA0002', '2009-08-20', 2, 5, 2000000, 100000, NULL, 50000, -1, 0, -1, 0), "
              "(103, 'PAA0003', '2009-08-20', 1, NULL, 500000, 0, 0, 0, -1, -1, -1, 0), "
              "(104, 'PAA0004', '2009-09-01', 7, 5, 125000, 0, 0, 0, -1, 0, 0, 0), "
              "(105, 'PAB0010', '2009-09-02', 2, NULL, 300000, 0, 0, 0, -1, -1, 0, 0), "
              "(106, 'OAA0001', '2009-08-10', 1, 5, 1000000, 0, 0, 0, 0, 0, 0, 0)");
    b.executa("INSERT INTO Compra (Codigo, NumeroDocumento, DataDocumento, CodigoFornecedor, CodigoComprador, "
              "ValorTotal, NumeroRequisicao, Quitado, Entregue, Marca) VALUES "
              "(201, 'NF 1234', '2009-08-05', 3, 6, 1234500, 'R-77', 0, 0, 0), "
              "(202, 'NF 88', '2009-08-15', 4, NULL, 99900, 'R-78', 0, -1, 0), "
              "(203, 'NF 1234-B', '2009-08-15', 3, 6, 500000, NULL, -1, -1, 0), "
              "(204, 'DUP 5', '2009-08-31', 4, 6, 1234500, 'R-77', 0, 0, 0), "
              "(205, 'NF 9', '2009-08-31', 0, 6, 1234500, 'R-77', 0, 0, 0)");
    b.executa("INSERT INTO VendaPagamentos (Codigo, DataVencto, ValorPagto, Pagou) VALUES "
              "(101, '2009-09-10', 500000, 0), (101, '2009-10-10', 550000, 0), (102, '2009-09-10', 2050000, -1), "
              "(103, '2009-09-10', 500000, -1), (104, '2009-10-10', 125000, NULL), (106, '2009-09-10', 1000000, 0)");
    b.executa("INSERT INTO CompraPagamentos (Codigo, DataVencto, ValorPagto, Pagou) VALUES "
              "(201, '2009-09-05', 1234500, 0), (202, '2009-09-05', 99900, -1), (203, '2009-09-05', 500000, -1), "
              "(204, '2009-09-30', 1234500, 0)");
    b.executa("INSERT INTO NivelCategoria0 (Codigo, Nome) VALUES (900, 'Raiz Teste')");
    b.executa("INSERT INTO NivelCategoria1 (Codigo, CodigoCategoria0, Nome) VALUES (910, 900, 'Custos Teste')");
    b.executa("INSERT INTO NivelCategoria2 (Codigo, CodigoCategoria1, Nome) VALUES (920, 910, 'Materiais'), "
              "(921, 910, 'Serviços')");
    b.executa("INSERT INTO NivelCategoria3 (Codigo, CodigoCategoria2, Nome) VALUES (930, 920, 'Cimento'), "
              "(931, 921, 'Mão de Obra')");
    b.executa("INSERT INTO NivelCategoria4 (Codigo, CodigoCategoria3, Nome, CodigoProduto) VALUES "
              "(940, 930, 'Saco CP-II', 50), (60, 930, 'Frete Cimento', 0), (50, 931, 'Montagem', NULL)");
    // Items: 101 the product 50 twice; 102 the account item "Montagem" (own code 50, not a product);
    // 104 the account item 60; 106 (a quote) the product 50. Purchases: 201 product 50, 202
    // account item 50 ("Montagem"), 204 account item 60.
    b.executa("INSERT INTO VendaProdutos (Codigo, Produto, CodigoProduto) VALUES (101, -1, 50), (101, -1, 50), "
              "(102, 0, 50), (104, 0, 60), (106, -1, 50)");
    b.executa("INSERT INTO CompraProdutos (Codigo, Produto, CodigoProduto) VALUES (201, -1, 50), (202, 0, 50), "
              "(204, 0, 60)");
}

// A row of the search as the dialog would read it: its caption (a field of the mode, or one kept
// from the other mode), operator (none for an empty box), value and link.
struct Linha {
    QString campo;
    int operador = int(Operador::Contenha); // -1: none picked
    QString valor;
    bool ou = false;
};

int IndiceDe(const comum::DefinicaoProcura& def, const QString& legenda) {
    for (int k = 0; k < def.campos.size(); ++k)
        if (def.campos[k].legenda == legenda) return k;
    for (int k = 0; k < def.campos.size(); ++k)
        if (def.campos[k].outrasLegendas.contains(legenda)) return k;
    return -1;
}

QList<CriterioProcura> Criterios(const comum::DefinicaoProcura& def, const QList<Linha>& linhas) {
    QList<CriterioProcura> c;
    for (const Linha& l : linhas)
        c << CriterioProcura{IndiceDe(def, l.campo),
                             l.operador < 0 ? std::nullopt : std::optional<Operador>(Operador(l.operador)), l.valor,
                             l.ou};
    return c;
}

// Runs the search over the view and returns the found count and the marked codes.
int Procura(BancoDados& b, int visao, const QList<Linha>& linhas, QList<qint64>* marcados = nullptr) {
    const comum::DefinicaoProcura def = pagar::DefinicaoProcuraTesmira(visao);
    comum::PreparaProcura(b, def);
    const int n = comum::MontandoFiltro(b, def, Criterios(def, linhas));
    if (marcados) *marcados = pagar::CodigosMarcados(b, visao);
    return n;
}

// Works the dialog from inside its modal loop.
void Quando(const std::function<void(comum::ProcurarFiltro*)>& f) {
    QTimer::singleShot(0, [f] {
        if (auto* d = qobject_cast<comum::ProcurarFiltro*>(QApplication::activeModalWidget())) return f(d);
        Quando(f);
    });
}

// The field lists of purchase and sale mode, in the dialog's order.
const QStringList ListaCompra{"Fornecedor", "N.F. ou Docto.", "Data Emissão",   "Valor Total", "Comprador",
                              "Requisição", "Vencimento",     "Grupo de Conta", "Conta",       "Item/Produto"};
const QStringList ListaVenda{"Cliente",    "Pedido",         "Data Emissão", "Valor Total", "Vendedor",
                             "Vencimento", "Grupo de Conta", "Conta",        "Item/Produto"};

QStringList Itens(const QComboBox* c) {
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

constexpr int C = int(Operador::Contenha);
constexpr int NC = int(Operador::NaoContenha);
constexpr int MAIOR = int(Operador::MaiorQue);
constexpr int MENOR = int(Operador::MenorQue);
constexpr int IGUAL = int(Operador::IgualA);

} // namespace

Q_DECLARE_METATYPE(QList<Linha>)

class TstPagarProcura : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    // The candidates of each view are exactly the documents the view shows: a search can never
    // mark a document filter mode cannot reach.
    void candidatosDaVisao() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        for (int visao : {ContasReceber, ContasRecebidas, ContasPagar, ContasPagas}) {
            const QString tabela = pagar::VisaoDeVenda(visao) ? "Venda" : "Compra";
            QSet<qint64> candidatos;
            QSqlQuery q =
                b->consulta(QStringLiteral("SELECT Codigo FROM %1 WHERE %2").arg(tabela, pagar::DeclaraSQL(visao)));
            while (q.next())
                candidatos << q.value(0).toLongLong();
            const QList<qint64> visiveis = pagar::CodigosDaVisao(*b, visao);
            QCOMPARE(candidatos, QSet<qint64>(visiveis.begin(), visiveis.end()));
            QVERIFY2(!candidatos.isEmpty(), qPrintable(tabela));
        }
        QVERIFY(pagar::DeclaraSQL(0).isEmpty());
        QVERIFY(pagar::DefinicaoProcuraTesmira(0).campos.isEmpty());
        QCOMPARE(pagar::CamposProcuraTesmira(false), ListaCompra);
        QCOMPARE(pagar::CamposProcuraTesmira(true), ListaVenda);
    }

    void tiraVirgula_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("virgula") << "12,50"
                                 << "12.50";
        QTest::newRow("brancos, ponto e virgula") << "  1.234,56 "
                                                  << "1.234.56";
        QTest::newRow("vazio") << "   "
                               << "";
    }
    void tiraVirgula() {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(pagar::TiraVirgula(texto), esperado);
    }

    // Each field procedure, the operators and the links on the fixture; the expected codes are
    // the marked documents of the view, in the view's order, and the count is theirs.
    void marcacao_data() {
        QTest::addColumn<int>("visao");
        QTest::addColumn<QList<Linha>>("linhas");
        QTest::addColumn<QList<qint64>>("esperados");
        using L = QList<Linha>;
        using E = QList<qint64>;
        // People: the kind of the mode, as typed, apostrophes and letter case alike.
        QTest::newRow("cliente contenha") << 1 << L{{"Cliente", C, "alfa"}} << E{101};
        QTest::newRow("cliente com apostrofo") << 1 << L{{"Cliente", C, "D'Ávila"}} << E{102, 105};
        QTest::newRow("cliente nao contenha") << 1 << L{{"Cliente", NC, "alfa"}} << E{102, 104, 105};
        QTest::newRow("fornecedor, nunca o cliente de mesmo nome")
            << 3 << L{{"Fornecedor", IGUAL, "Areal Gama"}} << E{202, 204};
        QTest::newRow("cliente, nunca o fornecedor de mesmo nome")
            << 1 << L{{"Cliente", IGUAL, "areal gama"}} << E{104};
        QTest::newRow("vendedor") << 1 << L{{"Vendedor", C, "Vitor"}} << E{101, 102, 104};
        QTest::newRow("comprador guardado em modo venda busca vendedores")
            << 1 << L{{"Comprador", C, "Vitor"}} << E{101, 102, 104};
        QTest::newRow("comprador") << 3 << L{{"Comprador", C, "Carla"}} << E{201, 204};
        // Numbers: a sale's typed with its dash as the header shows it; a purchase's as stored.
        QTest::newRow("pedido com traco") << 1 << L{{"Pedido", IGUAL, "PAA-0004"}} << E{104};
        QTest::newRow("pedido contenha") << 1 << L{{"Pedido", C, "PAB"}} << E{105};
        QTest::newRow("requisicao em modo venda busca o pedido")
            << 1 << L{{"Requisição", C, "PAA-000"}} << E{101, 102, 104};
        QTest::newRow("nota") << 3 << L{{"N.F. ou Docto.", C, "1234"}} << E{201};
        QTest::newRow("requisicao") << 3 << L{{"Requisição", IGUAL, "R-77"}} << E{201, 204};
        // Dates by day, typed day first.
        QTest::newRow("emissao igual") << 1 << L{{"Data Emissão", IGUAL, "20-08-2009"}} << E{102};
        QTest::newRow("emissao contenha") << 3 << L{{"Data Emissão", C, "15/08/2009"}} << E{202};
        QTest::newRow("emissao menor") << 1 << L{{"Data Emissão", MENOR, "01-09-2009"}} << E{101, 102};
        // Values: a sale's with freight and increase added and the discount taken.
        QTest::newRow("valor venda com frete") << 1 << L{{"Valor Total", IGUAL, "105"}} << E{101};
        QTest::newRow("valor venda acrescimo desconto e frete nulo") << 1 << L{{"Valor Total", IGUAL, "205"}} << E{102};
        QTest::newRow("valor maior") << 1 << L{{"Valor Total", MAIOR, "30"}} << E{101, 102};
        QTest::newRow("valor compra centavos") << 3 << L{{"Valor Total", IGUAL, "123,45"}} << E{201, 204};
        QTest::newRow("valor contenha") << 3 << L{{"Valor Total", C, "9,99"}} << E{202};
        // Due dates: instalments of the view's paid state only (a null flag is unpaid).
        QTest::newRow("vencimento a receber") << 1 << L{{"Vencimento", IGUAL, "10-09-2009"}} << E{101};
        QTest::newRow("vencimento recebidas") << 2 << L{{"Vencimento", IGUAL, "10-09-2009"}} << E{103};
        QTest::newRow("vencimento pago nulo conta aberto")
            << 1 << L{{"Vencimento", IGUAL, "10-10-2009"}} << E{101, 104};
        QTest::newRow("vencimento a pagar") << 3 << L{{"Vencimento", IGUAL, "05-09-2009"}} << E{201};
        QTest::newRow("vencimento pagas") << 4 << L{{"Vencimento", IGUAL, "05-09-2009"}} << E{203};
        // The chart: a product's items by product, an account item's by its own code; never a
        // product for an account item of the same code, in both modes; a quote never counts.
        QTest::newRow("grupo venda") << 1 << L{{"Grupo de Conta", C, "Materiais"}} << E{101, 104};
        QTest::newRow("grupo servicos venda") << 1 << L{{"Grupo de Conta", IGUAL, "Serviços"}} << E{102};
        QTest::newRow("conta venda") << 1 << L{{"Conta", IGUAL, "Cimento"}} << E{101, 104};
        QTest::newRow("conta compra") << 3 << L{{"Conta", IGUAL, "Cimento"}} << E{201, 204};
        QTest::newRow("conta mao de obra compra") << 3 << L{{"Conta", C, "obra"}} << E{202};
        QTest::newRow("item produto") << 1 << L{{"Item/Produto", C, "saco"}} << E{101};
        QTest::newRow("item da conta") << 3 << L{{"Item/Produto", IGUAL, "Montagem"}} << E{202};
        QTest::newRow("item nao contenha") << 3 << L{{"Item/Produto", NC, "Saco"}} << E{202, 204};
        // Combination: AND before OR; empty rows take no part; an empty operator is the one before.
        QTest::newRow("ou e e o") << 1
                                  << L{{"Cliente", C, "Pedreira"},
                                       {"Vendedor", C, "Vitor", true},
                                       {"Valor Total", IGUAL, "12,50"}}
                                  << E{102, 104, 105};
        QTest::newRow("e o") << 1 << L{{"Cliente", C, "Alfa"}, {"Grupo de Conta", C, "Materiais"}} << E{101};
        QTest::newRow("linha 0 vazia") << 1
                                       << L{{"Cliente", C, ""},
                                            {"Cliente", C, "Alfa", true},
                                            {"Cliente", C, "Pedreira", true}}
                                       << E{101, 102, 105};
        QTest::newRow("linha do meio vazia")
            << 3 << L{{"Fornecedor", C, "Beta"}, {"Comprador", C, "", true}, {"Fornecedor", C, "Gama", true}}
            << E{201, 202, 204};
        QTest::newRow("operador vazio toma o anterior")
            << 3 << L{{"Fornecedor", NC, "Beta"}, {"Comprador", -1, "Zé"}} << E{204};
        QTest::newRow("primeiro operador vazio contenha") << 3 << L{{"Fornecedor", -1, "Beta"}} << E{201};
        QTest::newRow("campo fora da lista nada marca") << 3 << L{{"Inexistente", C, "x"}} << E{};
        QTest::newRow("data ilegivel nada marca")
            << 3 << L{{"Fornecedor", C, "Beta"}, {"Data Emissão", C, "31-02", true}} << E{201};
    }
    void marcacao() {
        QFETCH(int, visao);
        QFETCH(QList<Linha>, linhas);
        QFETCH(QList<qint64>, esperados);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        QList<qint64> marcados;
        const int n = Procura(*b, visao, linhas, &marcados);
        QCOMPARE(marcados, esperados);
        QCOMPARE(n, esperados.size());
        // The searched table's marks are the view's documents found, nothing else.
        const QString tabela = pagar::VisaoDeVenda(visao) ? "Venda" : "Compra";
        QCOMPARE(
            b->valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ").arg(tabela) + comum::CondicaoMarcado("Codigo"))
                .toInt(),
            n);
        QCOMPARE(b->valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Marca <> 0").arg(tabela)).toInt(), 0);
    }

    // A second search starts from nothing: the opening clears the earlier marks, also those of
    // the other table left by a search of the other mode.
    void novaProcuraLimpa() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        QCOMPARE(Procura(*b, ContasReceber, {{"Cliente", C, "Alfa"}}), 1);
        QCOMPARE(Procura(*b, ContasReceber, {{"Cliente", C, "Pedreira"}}), 2);
        QCOMPARE(
            b->valor("SELECT COUNT(*) FROM Venda WHERE Codigo = 101 AND " + comum::CondicaoMarcado("Codigo")).toInt(),
            0);
        QCOMPARE(Procura(*b, ContasReceber, {{"Cliente", C, ""}}), 0);
        QVERIFY(pagar::CodigosMarcados(*b, ContasReceber).isEmpty());
        // Another PC's search marks its own connection; this one browses its own marks only.
        QCOMPARE(Procura(*b, ContasReceber, {{"Cliente", C, "Alfa"}}), 1);
        auto outro = dados.abre();
        QCOMPARE(Procura(*outro, ContasReceber, {{"Cliente", C, "Pedreira"}}), 2);
        QCOMPARE(pagar::CodigosMarcados(*b, ContasReceber), QList<qint64>{101});
        QCOMPARE(pagar::CodigosMarcados(*outro, ContasReceber), (QList<qint64>{102, 105}));
    }

    // ---- The dialog ----

    // First showing: the caption, one row on "Fornecedor" and "contenha", the other rows empty,
    // the layout of one row, the mode's list; then the rows kept, "Cliente" swapped in sale mode
    // and a kept "Comprador" still searching the sellers; Cancelar gives -1 with no mark left.
    void dialogo() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        BancoDados& b = dados.usaNoPrograma();
        Fixture(b);
        QWidget janela;
        comum::ProcurarFiltro& d = pagar::DialogoProcurarEntr(&janela);
        QCOMPARE(&pagar::DialogoProcurarEntr(&janela), &d);

        int alturaCarga = 0;
        Quando([&](comum::ProcurarFiltro* f) {
            QCOMPARE(f->windowTitle(), QStringLiteral("Critérios do Filtro dos Registros - Entradas"));
            QCOMPARE(f->LinhasVisiveis(), 1);
            QVERIFY(!f->BotaoMais(1)->isEnabled());
            QCOMPARE(f->Campo(0)->currentText(), QStringLiteral("Fornecedor"));
            QCOMPARE(f->Criterio(0)->currentText(), QStringLiteral("contenha"));
            QCOMPARE(Itens(f->Campo(0)), ListaCompra);
            QCOMPARE(f->Chave(0)->text(), QStringLiteral("o"));
            QCOMPARE(f->findChild<QLabel*>("Label1_0")->text(), QStringLiteral("dos registros,"));
            QCOMPARE(f->Campo(1)->currentIndex(), -1);
            QCOMPARE(f->Criterio(1)->currentIndex(), -1);
            // buttons 1160 twips below row 0
            QCOMPARE(f->BotaoProcura(0)->y(), (1680 + 1160) / comum::TwipsPorPixel);
            alturaCarga = f->height();
            // Rows 1 and 2: "Comprador" on a content, row 2 an "ou" link, then hidden again.
            f->BotaoMais(0)->click();
            f->BotaoMais(0)->click();
            f->Campo(1)->setCurrentIndex(4);
            f->Conteudo(1)->setText("Vitor");
            QTest::mouseClick(f->Chave(1), Qt::LeftButton);
            f->Conteudo(0)->setText("zzz");
            f->Campo(2)->setCurrentIndex(0);
            f->Conteudo(2)->setText("Alfa");
            f->BotaoMais(1)->click();
            f->BotaoProcura(1)->click();
        });
        QCOMPARE(pagar::ProcurarEntr(&janela, b, ContasPagar), -1);
        QCOMPARE(b.valor("SELECT COUNT(*) FROM Compra WHERE " + comum::CondicaoMarcado("Codigo")).toInt(), 0);

        // Sale mode: row 0 turns into "Cliente", row 1 keeps "Comprador", which searches the
        // sellers; the hidden row 2 waits with its content.
        Quando([&](comum::ProcurarFiltro* f) {
            QCOMPARE(f->LinhasVisiveis(), 2);
            QVERIFY(f->height() < alturaCarga);
            QCOMPARE(f->Campo(0)->currentText(), QStringLiteral("Cliente"));
            QCOMPARE(f->Campo(1)->currentText(), QStringLiteral("Comprador"));
            QCOMPARE(f->Conteudo(1)->text(), QStringLiteral("Vitor"));
            QCOMPARE(f->Chave(1)->text(), QStringLiteral("ou"));
            QCOMPARE(Itens(f->Campo(0)), ListaVenda);
            f->Conteudo(0)->setText("Pedreira");
            f->BotaoProcura(2)->click();
        });
        QCOMPARE(pagar::ProcurarEntr(&janela, b, ContasReceber), 4);
        QCOMPARE(pagar::CodigosMarcados(b, ContasReceber), (QList<qint64>{101, 102, 104, 105}));

        // Back in purchase mode "Cliente" is "Fornecedor" again; a "Comprador" picked from the
        // list leaves the kept caption behind.
        Quando([&](comum::ProcurarFiltro* f) {
            QCOMPARE(f->Campo(0)->currentText(), QStringLiteral("Fornecedor"));
            QCOMPARE(f->Campo(1)->currentText(), QStringLiteral("Comprador"));
            QCOMPARE(Itens(f->Campo(1)), ListaCompra);
            f->Conteudo(0)->clear();
            f->Conteudo(1)->clear();
            // the hidden row comes back as it was left, its field swapped with the mode
            f->BotaoMais(0)->click();
            QCOMPARE(f->Campo(2)->currentText(), QStringLiteral("Fornecedor"));
            QCOMPARE(f->Conteudo(2)->text(), QStringLiteral("Alfa"));
            f->Conteudo(2)->clear();
            f->BotaoProcura(2)->click();
        });
        QCOMPARE(pagar::ProcurarEntr(&janela, b, ContasPagar), 0);
        // No view, no dialog.
        QCOMPARE(pagar::ProcurarEntr(&janela, b, 0), -1);
    }

    // The Tab order; "Valor Total" takes digits and one comma (a point gives it); another field
    // empties the content; Enter moves on, also from a button, and never presses it; a date that is not one is
    // refused with its row and the dialog stays open; "Aj&uda" opens the search page.
    void teclasERecusas() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        BancoDados& b = dados.usaNoPrograma();
        Fixture(b);
        QWidget janela;
        Quando([&](comum::ProcurarFiltro* f) {
            // The designed Tab order over three rows, Enter as Tab: row 0 whole, the operators and
            // contents below, the buttons, the field boxes of the rows below last.
            f->BotaoMais(0)->click();
            f->BotaoMais(0)->click();
            const QList<QWidget*> ordem{f->Criterio(0),     f->Conteudo(0),     f->Criterio(1),     f->Conteudo(1),
                                        f->Criterio(2),     f->Conteudo(2),     f->BotaoMais(0),    f->BotaoMais(1),
                                        f->BotaoProcura(2), f->BotaoProcura(1), f->BotaoProcura(0), f->Campo(1),
                                        f->Campo(2),        f->Campo(0)};
            f->Campo(0)->setFocus();
            QString caminho;
            for (QWidget* esperado : ordem) {
                QTest::keyClick(f->focusWidget(), caminho.size() % 2 ? Qt::Key_Tab : Qt::Key_Return);
                caminho += f->focusWidget() == esperado ? QStringLiteral("+") : QStringLiteral("x");
            }
            QCOMPARE(caminho, QString(ordem.size(), QLatin1Char('+')));
            // Enter on "Me&nos" and "Cancelar" pressed neither, not even a moment later
            QTest::qWait(200);
            QVERIFY(f->isVisible());
            QCOMPARE(f->LinhasVisiveis(), 3);
            f->BotaoMais(1)->click();
            f->BotaoMais(1)->click();

            f->Campo(0)->setCurrentIndex(3); // "Valor Total"
            f->Conteudo(0)->setFocus();
            QTest::keyClicks(f->Conteudo(0), "12.5a,0-");
            QCOMPARE(f->Conteudo(0)->text(), QStringLiteral("12,50"));
            // picking a field empties the content
            f->Campo(0)->setCurrentIndex(2);
            Q_EMIT f->Campo(0)->activated(2);
            QCOMPARE(f->Conteudo(0)->text(), QString());

            f->BotaoProcura(2)->setFocus();
            QTest::keyClick(f->BotaoProcura(2), Qt::Key_Return);
            QVERIFY(f->isVisible());
            QVERIFY(!f->BotaoProcura(2)->hasFocus());

            f->BotaoProcura(0)->click();
            QCOMPARE(falsos.ajuda.abertas.size(), 1);
            QCOMPARE(falsos.ajuda.abertas.first().second, 25000);

            f->Conteudo(0)->setText("31-02-2009"); // "Data Emissão"
            f->BotaoProcura(2)->click();
            QVERIFY(f->isVisible());
            QCOMPARE(falsos.mensagens.ultima().texto, QStringLiteral("O conteúdo da linha 1 não é uma data válida."));
            f->Conteudo(0)->setText("15-08-2009");
            f->BotaoProcura(2)->click();
        });
        QCOMPARE(pagar::ProcurarEntr(&janela, b, ContasPagar), 1);
        QCOMPARE(pagar::CodigosMarcados(b, ContasPagar), QList<qint64>{202});
    }

    // The sounds: no hover sound for "Aj&uda" first, then one per change of button; a link click
    // sounds and toggles on rows 1 to 4, row 0's link neither; every button click sounds.
    void sons() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        BancoDados& b = dados.usaNoPrograma();
        QDir().mkpath(dados.pasta() + "Sons");
        for (const char* som : {"mousemov.wav", "mousecli.wav"}) {
            QFile f(dados.pasta() + "Sons/" + som);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QString Hover = dados.pasta() + "Sons/mousemov.wav";
        const QString Clique = dados.pasta() + "Sons/mousecli.wav";
        QWidget janela;
        QStringList tocados;
        Quando([&](comum::ProcurarFiltro* f) {
            const auto entra = [](QWidget* w) {
                QEvent e(QEvent::Enter);
                QApplication::sendEvent(w, &e);
            };
            entra(f->BotaoProcura(0));
            tocados << QString::number(falsos.sons.tocados.size());
            entra(f->BotaoProcura(1));
            entra(f->BotaoProcura(1));
            entra(f->BotaoProcura(0));
            QTest::mouseClick(f->Chave(0), Qt::LeftButton);
            tocados << f->Chave(0)->text();
            f->BotaoMais(0)->click();
            QTest::mouseClick(f->Chave(1), Qt::LeftButton);
            tocados << f->Chave(1)->text();
            QTest::mouseClick(f->Chave(1), Qt::LeftButton);
            tocados << f->Chave(1)->text();
            f->BotaoProcura(1)->click();
        });
        QCOMPARE(pagar::ProcurarEntr(&janela, b, ContasPagar), -1);
        QCOMPARE(tocados, (QStringList{"0", "o", "ou", "e o"}));
        QCOMPARE(falsos.sons.tocados, (QStringList{Hover, Hover, Clique, Clique, Clique}));
    }

    // The dialog as a user sees it.
    void aparencia() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        BancoDados& b = dados.usaNoPrograma();
        Fixture(b);
        QWidget janela;
        Quando([&](comum::ProcurarFiltro* f) {
            // the longest captions of both boxes
            f->BotaoMais(0)->click();
            f->Campo(0)->setCurrentIndex(1);
            f->Criterio(0)->setCurrentIndex(3);
            f->Campo(1)->setCurrentIndex(7);
            f->Criterio(1)->setCurrentIndex(1);
            f->Conteudo(0)->setText("Beta");
            f->Conteudo(1)->setText("Materiais");
            if (!qEnvironmentVariableIsEmpty("PROCURA_PNG")) f->grab().save(qEnvironmentVariable("PROCURA_PNG"));
            f->BotaoProcura(1)->click();
        });
        QCOMPARE(pagar::ProcurarEntr(&janela, b, ContasPagar), -1);
    }
};

QTEST_MAIN(TstPagarProcura)
#include "tst_pagar_procura.moc"
