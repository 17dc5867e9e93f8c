// The life of one document as the office works it on the sales window, each step followed by what
// it left in the database: a new quote typed in full (a new city, two items picked from the
// catalogue, a personal condition at 2 % with its first instalment paid by cheque); the quote
// turned into an order, reserving a composed product and its mesh; the order, part delivered,
// altered (a quantity raised, an item removed, an input added); the order, with a fabrication order
// meanwhile, turned back into a quote with its events reversed; the quote deleted. Then a new
// order abandoned with Esc, and a document changed on another PC between display and save.
#include "tst_vendform_janela.h"
#include "ui/Abas.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoMascara.h"
#include "ui/CampoNumero.h"
#include "ui/ItensVendaUi.h"
#include "ui/ListaLinhas.h"
#include "ui/PagtosVendaUi.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <cmath>

using comum::Moeda;

namespace {

constexpr qint64 Laje = 101, Tela = 103, Bloco = 104, Areia = 105;

// The usual fixture and a catalogue: Laje H8 (line Lajes, 100,00 the m2) made of 2 Tela Q92 each,
// Bloco (line Blocos, 10,00 plus 10 % tax), Areia (input line Areias, 30,00 the kg), and one bank
// account.
void Fixture(comum::BancoDados& b) {
    teste::DadosPadrao(b);
    b.executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo) VALUES (6, 'Lajes', 0), (7, 'Blocos', 0), "
              "(8, 'Areias', -1)");
    const auto produto = [&b](qint64 codigo, const char* nome, int linha, const char* unidade, bool composto,
                              int preco, double imposto, double fisico) {
        b.executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha, Unidade, Composto, "
                  "PrecoRezovEemImposto, Imposto, PrecoCustoComPerda, Fisico, Reservado, Disponivel, SemDono) "
                  "VALUES (?, ?, ?, (SELECT CodigoUnidade FROM Unidades WHERE NomeUnidade = ?), ?, ?, ?, ?, ?, 0, ?, ?)",
                  {codigo, QString::fromUtf8(nome), linha, QString::fromUtf8(unidade), composto ? -1 : 0,
                   QVariant::fromValue(Moeda::deInteiro(preco)), imposto,
                   QVariant::fromValue(Moeda::deInteiro(preco / 2)), fisico, fisico, composto ? fisico : 0.0});
    };
    produto(Laje, "Laje H8", 6, "m2", true, 100, 0, 50);
    produto(Tela, "Tela Q92", 6, "m2", false, 20, 0, 200);
    produto(Bloco, "Bloco", 7, "unid", false, 10, 10, 500);
    produto(Areia, "Areia", 8, "kg", false, 30, 0, 1000);
    b.executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (101, 103, 2)");
    b.executa("INSERT INTO BancosContas (NomeBanco, NumeroBanco, Descricao) VALUES ('Banco do Brasil', 1, "
              "'Conta Movimento')");
}

// Rows of a query, columns joined by '|', Null as "null".
QStringList Linhas(comum::BancoDados& b, const QString& sql, const QVariantList& p = {}) {
    QStringList r;
    QSqlQuery q = b.consulta(sql, p);
    while (q.next()) {
        QStringList c;
        for (int i = 0; i < q.record().count(); ++i)
            c << (q.value(i).isNull() ? QStringLiteral("null") : q.value(i).toString());
        r << c.join('|');
    }
    return r;
}

// Every table a command of the record may touch, for "nothing written".
QStringList Tudo(comum::BancoDados& b) {
    QStringList r;
    for (const char* t : {"Venda", "VendaPagamentos", "VendaProdutos", "VendaEntregas", "VendaOrdemFabrica",
                          "VendaFabricar", "Ordalim", "Cidades", "DadosEmpresa", "NivelCategoria3",
                          "NivelCategoria4", "Produtos"})
        r << QLatin1String(t) + QLatin1Char('\n') +
                 Linhas(b, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(t))).join('\n');
    return r;
}

// K of the condition: 20 % now, 40 % at 30 days, 40 % at 60 days, at 2 % a month.
const double K = 1.0404 / (0.2 * 1.0404 + 0.4 * 1.02 + 0.4);

// The window shown and active on the fixture.
struct Cena {
    teste::JanelaVendas j{Fixture};
    vendas::VendForm& w = *j.janela;

    Cena() {
        w.show();
        if (!QTest::qWaitForWindowActive(&w)) qWarning("the window did not become active");
    }
    ~Cena() {
        comum::programa().EstaInserindo = false;
        comum::programa().EstaAlterando = false;
    }
    vendas::RegistroVenda& r() const { return *w.registro(); }
    comum::BancoDados& b() const { return j.banco; }

    QStringList titulos() const {
        QStringList t;
        for (const auto& m : j.falsos.mensagens.mostradas)
            t << m.titulo;
        return t;
    }
    // A click on a grid row, as the user chooses it.
    static void escolhe(comum::ListaLinhas* l, int linha) {
        const QRect celula = l->visualRect(l->model()->index(linha, 0));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, celula.center());
    }
    int linhaDoItem(const QString& produto) const {
        for (int i = 0; i < w.ListaProd()->ListCount(); ++i)
            if (w.ListaProd()->ColList(0, i) == produto) return i;
        return -1;
    }
    // "Novo Item", kind, line, product and quantity; the price and value the catalogue gave are
    // checked before "Gravar Item".
    void item(const QString& tipo, const QString& linha, const QString& produto, const QString& qde, int preco,
              qint64 valorCentavos) {
        w.Pasta()->DefineAtual(2);
        w.BotaoProd(0)->click();
        QCOMPARE(w.BotaoProd(0)->text(), QStringLiteral("Gravar Item"));
        w.Combo(0)->DefineTexto(tipo);
        w.Combo(1)->DefineTexto(linha);
        w.Combo(2)->DefineTexto(produto);
        w.QdeProd()->DefineTexto(qde);
        QCOMPARE(w.Custo(0)->ValorMoeda(), Moeda::deInteiro(preco));
        QCOMPARE(w.Custo(1)->ValorMoeda(), Moeda::deCentavos(valorCentavos));
        w.BotaoProd(0)->click();
        QVERIFY(!r().itens().Aberto());
        QVERIFY(linhaDoItem(produto) >= 0);
    }
    qint64 codigo(const char* sql) const { return b().valor(QString::fromUtf8(sql)).toLongLong(); }
    // Fisico|Reservado|Disponivel|SemDono of a product.
    QString estoque(qint64 produto) const {
        return Linhas(b(), QStringLiteral("SELECT Fisico, Reservado, Disponivel, SemDono FROM Produtos WHERE "
                                          "CodigoProduto = ?"),
                      {produto})
            .value(0);
    }
    // What the window shows is the stored document again (the tests below rely on a fresh display).
    void mostraDeNovo(const QString& cliente, qint64 codigo) {
        w.OrdenarRezove(cliente, codigo);
        w.NumerandoRegistro();
        QCOMPARE(w.CodigoAtual, codigo);
    }
};

} // namespace

class TstRegistroPercurso : public QObject {
    Q_OBJECT
    // Roads 1 to 5 work on one window and one database, in order.
    std::unique_ptr<Cena> cena_;
    qint64 codigo_ = 0;

private Q_SLOTS:
    void initTestCase() { cena_ = std::make_unique<Cena>(); }
    void cleanupTestCase() { cena_.reset(); }

    void orcamentoNovo();
    void emPedido();
    void pedidoAlterado();
    void voltaAOrcamentoComEventos();
    void exclusao();
    void pedidoCanceladoComEsc();
    void alteradoEmOutroPC_data();
    void alteradoEmOutroPC();
};

// Road 1: a new quote typed in full and saved.
void TstRegistroPercurso::orcamentoNovo() {
    Cena& c = *cena_;
    vendas::VendForm& w = c.w;
    if (w.ModoPedido) QVERIFY(c.j.clica("ID_Orcamentos"));
    const int antes = w.TotalRegistros;
    const QStringList produtosAntes = Linhas(c.b(), "SELECT * FROM Produtos ORDER BY CodigoProduto");
    QVERIFY(c.j.clica("ID_Incluir"));
    QVERIFY(comum::programa().EstaInserindo);
    QCOMPARE(w.NumeroDocumento()->Texto(), QStringLiteral("OAA-0001"));

    // The customer tab.
    w.TextoC(0)->DefineTexto(QStringLiteral("31-08-2009"));
    w.ComboCli()->DefineTexto(QStringLiteral("Ana Souza"));
    w.TextoC(4)->DefineTexto(QStringLiteral("Rua das Flores, 10"));
    w.ComboCidade()->DefineTexto(QStringLiteral("Jundiaí"));
    w.ComboEst()->DefineTexto(QStringLiteral("SP"));

    // Two items: 3 m2 of slab at 100,00 and 20 blocks at 10,00 plus 10 %.
    c.item(QStringLiteral("Produto"), QStringLiteral("Lajes"), QStringLiteral("Laje H8"), QStringLiteral("3"), 100,
           30000);
    c.item(QStringLiteral("Produto"), QStringLiteral("Blocos"), QStringLiteral("Bloco"), QStringLiteral("20"), 10,
           22000);
    QCOMPARE(w.ListaProd()->ListCount(), 2);
    QCOMPARE(w.Custo(2)->ValorMoeda(), Moeda::deInteiro(520));

    // A personal condition: down payment and 30 and 60 days at 2 %, the down payment set to 20 %.
    w.Pasta()->DefineAtual(1);
    w.FormaPagto(4)->click();
    w.TaxaDoJuro()->DefineTexto(QStringLiteral("2"));
    w.Entrada(4)->click();
    QVERIFY(w.Entrada(4)->isChecked());
    w.Dias(41)->editor()->setFocus();
    w.Dias(41)->DefineTexto(QStringLiteral("30"));
    w.Dias(42)->editor()->setFocus();
    w.Dias(42)->DefineTexto(QStringLiteral("60"));
    w.Parcela(1)->editor()->setFocus();
    w.Parcela(1)->DefineTexto(QStringLiteral("20"));
    w.Parcela(2)->editor()->setFocus();
    QStringList parcelas;
    for (int i = 1; i <= 5; ++i)
        parcelas << w.Parcela(i)->Texto();
    QCOMPARE(parcelas, (QStringList{"20", "40", "40", "", ""}));
    QVERIFY2(std::fabs(c.r().FatorK - K) < 1e-9, qPrintable(QString::number(c.r().FatorK, 'g', 12)));
    // The surcharge follows the items, the total the surcharge, the instalments the total.
    QCOMPARE(w.Acrescimo()->ValorMoeda(), Moeda::deCentavos(1245));
    QCOMPARE(w.Custo(4)->ValorMoeda(), Moeda::deCentavos(53245));
    QCOMPARE(c.r().VetorPagto.UBound(), 3);
    QCOMPARE(w.Lista()->ListCount(), 3);
    const QStringList vencimentos{"31-08-2009", "30-09-2009", "30-10-2009"};
    const qint64 valores[] = {10649, 21298, 21298};
    for (int i = 1; i <= 3; ++i) {
        QCOMPARE(c.r().VetorPagto[i].DataVencto, vencimentos[i - 1]);
        QCOMPARE(c.r().VetorPagto[i].ValorPagto, Moeda::deCentavos(valores[i - 1]));
    }
    QCOMPARE(w.Custo(5)->ValorMoeda(), Moeda::deCentavos(53245));

    // The down payment paid by cheque on its due date, through the line editor.
    w.Pasta()->DefineAtual(3);
    Cena::escolhe(w.Lista(), 0);
    w.BotaoLista(1)->click();
    QCOMPARE(w.BotaoLista(0)->text(), QStringLiteral("Gravar Lancto"));
    QCOMPARE(w.TextoV(0)->Texto(), QStringLiteral("31-08-2009"));
    w.TextoV(1)->editor()->setFocus();
    Q_EMIT w.TextoV(1)->abrindoLista();
    QCOMPARE(w.TextoV(1)->Texto(), QStringLiteral("31-08-2009"));
    w.ComboBanco()->editor()->setFocus();
    const int conta = w.ComboBanco()->Procura(QStringLiteral("Conta Movimento"));
    QVERIFY(conta >= 1);
    w.ComboBanco()->DefineSelecionado(conta);
    w.TextoV(3)->editor()->setFocus();
    w.TextoV(3)->DefineTexto(QStringLiteral("850123"));
    w.BotaoLista(0)->click();
    QVERIFY(!c.r().pagtos().Aberto());
    QCOMPARE(c.r().VetorPagto.UBound(), 3);
    QCOMPARE(c.r().VetorPagto[1].DataPagto, QStringLiteral("31-08-2009"));
    QCOMPARE(c.r().VetorPagto[1].ContaBanco, QStringLiteral("Conta Movimento"));
    QCOMPARE(c.r().VetorPagto[1].NumeroCheque, QStringLiteral("850123"));

    w.ComboVendedor()->DefineTexto(QStringLiteral("Vera Vendas"));
    w.DataValidade()->DefineTexto(QStringLiteral("30-09-2009"));
    c.j.falsos.mensagens.mostradas.clear();
    QVERIFY(c.j.clica("ID_Gravar"));
    QVERIFY2(!comum::programa().Editando(), qPrintable(c.titulos().join('|')));
    QCOMPARE(c.titulos(), QStringList());

    // The Venda row, column by column.
    codigo_ = c.codigo("SELECT Codigo FROM Venda WHERE NumeroDocumento = 'OAA0001'");
    QVERIFY(codigo_ > 0);
    const qint64 ana = c.codigo("SELECT Codigo FROM Clientes WHERE Nome = 'Ana Souza'");
    const qint64 vera = c.codigo("SELECT Codigo FROM Clientes WHERE Nome = 'Vera Vendas'");
    const qint64 jundiai = c.codigo("SELECT Codigo FROM Cidades WHERE Nome = 'Jundiaí'");
    QVERIFY(jundiai > 0);
    QCOMPARE(c.b().valor("SELECT COUNT(*) FROM Cidades").toInt(), 3);
    QCOMPARE(Linhas(c.b(),
                    "SELECT Venda, substr(DataDocumento, 1, 10), NumeroDocOrigem, CodigoCliente, Endereco, Cidade, "
                    "Estado, substr(DataValidade, 1, 10), CodigoVendedor, Entrada, Parcela1, Parcela2, Parcela3, "
                    "Parcela4, Entregue, Quitado, Perdido FROM Venda WHERE Codigo = ?",
                    {codigo_}),
             QStringList{QStringLiteral("0|2009-08-31|       |%1|Rua das Flores, 10|%2|SP|2009-09-30|%3|-1|30|60|0|0|0|"
                                        "0|0")
                             .arg(ana)
                             .arg(jundiai)
                             .arg(vera)});
    const auto moeda = [&c, this](const char* coluna) {
        return Moeda::doBanco(c.b().valor(QStringLiteral("SELECT %1 FROM Venda WHERE Codigo = ?").arg(coluna),
                                          {codigo_}));
    };
    QCOMPARE(moeda("ValorTotal"), Moeda::deInteiro(520));
    QCOMPARE(moeda("Acrescimo"), Moeda::deCentavos(1245));
    QCOMPARE(moeda("Desconto"), Moeda());
    const auto numero = [&c, this](const char* coluna) {
        return c.b().valor(QStringLiteral("SELECT %1 FROM Venda WHERE Codigo = ?").arg(coluna), {codigo_}).toDouble();
    };
    QCOMPARE(numero("TaxaJuro"), 2.0);
    QCOMPARE(numero("TaxaParcela1"), 20.0);
    QCOMPARE(numero("TaxaParcela2"), 40.0);
    QCOMPARE(numero("TaxaParcela3"), 40.0);
    QCOMPARE(numero("TaxaParcela4"), 0.0);
    QVERIFY(std::fabs(numero("Fator") - K) < 1e-9);
    // Numbers and counters: a quote takes only the quote counter.
    QCOMPARE(Linhas(c.b(), "SELECT UltimoPedido, UltimoOrcamento FROM DadosEmpresa"),
             QStringList{"PAA0000|OAA0001"});

    // The items, with the product's line, unit and cost; a quote reserves nothing.
    QCOMPARE(Linhas(c.b(),
                    "SELECT CodigoProduto, CodigoSetor, (SELECT NomeUnidade FROM Unidades u WHERE u.CodigoUnidade = "
                    "p.CodigoUnidade), Produto, QdeComprada, PrecoUnit, PrecoCusto, Entregue, Produzido, "
                    "QdeProduzida, QdeEntregue FROM VendaProdutos p WHERE Codigo = ? ORDER BY rowid",
                    {codigo_}),
             (QStringList{"101|6|m2|-1|3|100|50|0|0|0|0", "104|7|unid|-1|20|10|5|0|0|0|0"}));
    QCOMPARE(Linhas(c.b(), "SELECT * FROM Produtos ORDER BY CodigoProduto"), produtosAntes);

    // The three instalments, the first paid with its account and cheque, and its cash-book entry.
    const qint64 banco = c.codigo("SELECT CodigoBanco FROM BancosContas WHERE Descricao = 'Conta Movimento'");
    QCOMPARE(Linhas(c.b(),
                    "SELECT substr(DataVencto, 1, 10), substr(DataPagto, 1, 10), Pagou, ValorPagto, ValorMora, "
                    "NumeroCheque, CodigoBanco FROM VendaPagamentos WHERE Codigo = ? ORDER BY DataVencto",
                    {codigo_}),
             (QStringList{QStringLiteral("2009-08-31|2009-08-31|-1|1064900|0|850123|%1").arg(banco),
                          "2009-09-30|null|0|2129800|0|null|null", "2009-10-30|null|0|2129800|0|null|null"}));
    const qint64 produtos = c.codigo("SELECT Codigo FROM NivelCategoria2 WHERE Nome = 'Rezove Produtos' AND "
                                     "CodigoCategoria1 = 1");
    QCOMPARE(Linhas(c.b(),
                    "SELECT CodVendaCompra, Historico, Divisao, Valor, substr(Data, 1, 10), Entrada, Categoria "
                    "FROM Ordalim"),
             QStringList{QStringLiteral("%1|Ana Souza|0|106.49|2009-08-31|-1|%2").arg(codigo_).arg(produtos)});

    // The account categories of the two lines and the two products.
    QCOMPARE(Linhas(c.b(), "SELECT CodigoCategoria2, Nome FROM NivelCategoria3 ORDER BY Codigo"),
             (QStringList{"1|Lajes", "1|Blocos"}));
    QCOMPARE(Linhas(c.b(),
                    "SELECT n3.Nome, n4.Nome, n4.CodigoProduto FROM NivelCategoria4 n4 JOIN NivelCategoria3 n3 "
                    "ON n3.Codigo = n4.CodigoCategoria3 ORDER BY n4.Codigo"),
             (QStringList{"Lajes|Laje H8|101", "Blocos|Bloco|104"}));

    // The screen browses the saved quote.
    QCOMPARE(w.CodigoAtual, codigo_);
    QCOMPARE(w.TotalRegistros, antes + 1);
    QCOMPARE(w.NumeroDocumento()->Texto(), QStringLiteral("OAA-0001"));
    QVERIFY(w.NavegacaoVisivel());
    QCOMPARE(w.ListaProd()->ListCount(), 2);
    QCOMPARE(w.Lista()->ListCount(), 3);
    QCOMPARE(w.Custo(4)->ValorMoeda(), Moeda::deCentavos(53245));
    w.grab().save(QStringLiteral("/tmp/percurso_orcamento.png"));
}

// Road 2: the quote becomes order PAA0001 and reserves its stock, the slab's mesh included.
void TstRegistroPercurso::emPedido() {
    Cena& c = *cena_;
    QVERIFY(codigo_ > 0);
    QCOMPARE(c.w.CodigoAtual, codigo_);
    const QStringList pagtos =
        Linhas(c.b(), "SELECT rowid, * FROM VendaPagamentos ORDER BY rowid") + Linhas(c.b(), "SELECT * FROM Ordalim");
    c.j.falsos.mensagens.mostradas.clear();
    QVERIFY(c.j.clica("ID_Transf_em_Pedido"));
    QCOMPARE(c.titulos(),
             (QStringList{"Confirma mudança de Orçamento para Pedido?", "Mudança de Data do Pedido"}));
    QVERIFY(c.w.ModoPedido);
    QCOMPARE(c.w.CodigoAtual, codigo_);
    QCOMPARE(c.w.NumeroDocumento()->Texto(), QStringLiteral("PAA-0001"));
    QCOMPARE(Linhas(c.b(), "SELECT Venda, NumeroDocumento, NumeroDocOrigem, Perdido FROM Venda WHERE Codigo = ?",
                    {codigo_}),
             QStringList{"-1|PAA0001|OAA0001|0"});
    QCOMPARE(Linhas(c.b(), "SELECT UltimoPedido, UltimoOrcamento FROM DadosEmpresa"),
             QStringList{"PAA0001|OAA0001"});
    QCOMPARE(c.estoque(Laje), QStringLiteral("50|3|47|47"));
    QCOMPARE(c.estoque(Tela), QStringLiteral("200|6|194|0"));
    QCOMPARE(c.estoque(Bloco), QStringLiteral("500|20|480|0"));
    QCOMPARE(c.estoque(Areia), QStringLiteral("1000|0|1000|0"));
    // Its items, instalments and cash book stay as they were.
    QCOMPARE(Linhas(c.b(), "SELECT rowid, * FROM VendaPagamentos ORDER BY rowid") +
                 Linhas(c.b(), "SELECT * FROM Ordalim"),
             pagtos);
    QCOMPARE(c.b().valor("SELECT COUNT(*) FROM VendaProdutos WHERE Codigo = ?", {codigo_}).toInt(), 2);
}

// Road 3: the order, 2 of its slabs delivered, altered: the slab raised from 3 to 5, the blocks
// removed, 2 kg of sand added.
void TstRegistroPercurso::pedidoAlterado() {
    Cena& c = *cena_;
    vendas::VendForm& w = c.w;
    QVERIFY(w.ModoPedido);
    QCOMPARE(w.CodigoAtual, codigo_);
    // 2 slabs were delivered meanwhile, out of stock and out of the reservation.
    c.b().executa("INSERT INTO VendaEntregas (Codigo, CodigoProduto, NumeroDocto, QdeEntregue, Produto) "
                  "VALUES (?, 101, 'EAA0001', 2, -1)",
                  {codigo_});
    c.b().executa("UPDATE VendaProdutos SET QdeEntregue = 2, Entregue = 2 WHERE Codigo = ? AND CodigoProduto = 101",
                  {codigo_});
    c.b().executa("UPDATE Produtos SET Fisico = Fisico - 2, Reservado = Reservado - 2, Disponivel = 47, "
                  "SemDono = 47 WHERE CodigoProduto = 101");
    c.mostraDeNovo(QStringLiteral("Ana Souza"), codigo_);
    const qint64 linhaLaje =
        c.codigo("SELECT rowid FROM VendaProdutos WHERE CodigoProduto = 101 AND Codigo = (SELECT Codigo FROM "
                 "Venda WHERE NumeroDocumento = 'PAA0001')");
    const QStringList entregas = Linhas(c.b(), "SELECT rowid, * FROM VendaEntregas");
    const QStringList caixa =
        Linhas(c.b(), "SELECT Valor, Data, Historico, Entrada FROM Ordalim WHERE CodVendaCompra = ?", {codigo_});
    c.j.falsos.mensagens.mostradas.clear();
    QVERIFY(c.j.clica("ID_Alterar"));
    QVERIFY(comum::programa().EstaAlterando);
    w.Pasta()->DefineAtual(2);

    Cena::escolhe(w.ListaProd(), c.linhaDoItem(QStringLiteral("Laje H8")));
    w.BotaoProd(1)->click();
    QCOMPARE(w.BotaoProd(0)->text(), QStringLiteral("Gravar Item"));
    QCOMPARE(w.Combo(2)->Texto(), QStringLiteral("Laje H8"));
    w.QdeProd()->DefineTexto(QStringLiteral("5"));
    w.BotaoProd(0)->click();
    QVERIFY(!c.r().itens().Aberto());

    Cena::escolhe(w.ListaProd(), c.linhaDoItem(QStringLiteral("Bloco")));
    w.BotaoProd(2)->click(); // "Deseja excluir o lançamento de Bloco?", Yes by default
    QCOMPARE(c.linhaDoItem(QStringLiteral("Bloco")), -1);

    c.item(QStringLiteral("Insumo"), QStringLiteral("Areias"), QStringLiteral("Areia"), QStringLiteral("2"), 30, 6000);
    QCOMPARE(w.ListaProd()->ListCount(), 2);
    QCOMPARE(w.Custo(2)->ValorMoeda(), Moeda::deInteiro(560));
    // 560,00 x (K - 1) = 13,40. The paid down payment stays; the other lines share what is left of
    // the new total, so the schedule adds up to it.
    QCOMPARE(w.Acrescimo()->ValorMoeda(), Moeda::deCentavos(1340));
    QCOMPARE(c.titulos(), (QStringList{"Exclusão"}));
    QCOMPARE(c.r().VetorPagto[1].DataPagto, QStringLiteral("31-08-2009"));
    QCOMPARE(c.r().VetorPagto.Soma(), w.Custo(4)->ValorMoeda().arredondadoCentavos());

    c.j.falsos.mensagens.mostradas.clear();
    QVERIFY(c.j.clica("ID_Gravar"));
    QVERIFY2(!comum::programa().Editando(), qPrintable(c.titulos().join('|')));
    QCOMPARE(c.titulos(), QStringList());

    // The slab's row updated in place keeping its delivery (2 of 5: in part), the blocks' gone, the
    // sand's new; the numbers stay.
    QCOMPARE(Linhas(c.b(),
                    "SELECT rowid = ?, CodigoProduto, CodigoSetor, QdeComprada, PrecoUnit, Entregue, QdeEntregue, "
                    "QdeProduzida FROM VendaProdutos WHERE Codigo = ? ORDER BY rowid",
                    {linhaLaje, codigo_}),
             (QStringList{"1|101|6|5|100|2|2|0", "0|105|8|2|30|0|0|0"}));
    QCOMPARE(Linhas(c.b(), "SELECT rowid, * FROM VendaEntregas"), entregas);
    QCOMPARE(Linhas(c.b(), "SELECT Venda, NumeroDocumento, NumeroDocOrigem, Quitado, Entregue FROM Venda WHERE "
                           "Codigo = ?",
                    {codigo_}),
             QStringList{"-1|PAA0001|OAA0001|0|0"});
    QCOMPARE(Moeda::doBanco(c.b().valor("SELECT ValorTotal FROM Venda WHERE Codigo = ?", {codigo_})),
             Moeda::deInteiro(560));
    QCOMPARE(Moeda::doBanco(c.b().valor("SELECT Acrescimo FROM Venda WHERE Codigo = ?", {codigo_})),
             Moeda::deCentavos(1340));
    QCOMPARE(Linhas(c.b(), "SELECT UltimoPedido, UltimoOrcamento FROM DadosEmpresa"),
             QStringList{"PAA0001|OAA0001"});
    // Stock: 3 slabs released and 5 reserved, the mesh with them (the 2 delivered no longer held);
    // the blocks freed; the sand taken.
    QCOMPARE(c.estoque(Laje), QStringLiteral("48|3|45|45"));
    QCOMPARE(c.estoque(Tela), QStringLiteral("200|10|190|0"));
    QCOMPARE(c.estoque(Bloco), QStringLiteral("500|0|500|0"));
    QCOMPARE(c.estoque(Areia), QStringLiteral("1000|2|998|0"));
    // The sand's line under the inputs, once; the rest as it was.
    QCOMPARE(Linhas(c.b(), "SELECT CodigoCategoria2, Nome FROM NivelCategoria3 ORDER BY Codigo"),
             (QStringList{"1|Lajes", "1|Blocos", "2|Areias"}));
    QCOMPARE(Linhas(c.b(),
                    "SELECT n3.Nome, n4.Nome, n4.CodigoProduto FROM NivelCategoria4 n4 JOIN NivelCategoria3 n3 "
                    "ON n3.Codigo = n4.CodigoCategoria3 ORDER BY n4.Codigo"),
             (QStringList{"Lajes|Laje H8|101", "Blocos|Bloco|104", "Areias|Areia|105"}));
    // The paid down payment as it was, the two open lines sharing the 466,91 left of 573,40; the
    // cash book holds the paid line's entry alone, as before.
    QCOMPARE(Linhas(c.b(),
                    "SELECT substr(DataVencto, 1, 10), Pagou, ValorPagto FROM VendaPagamentos WHERE Codigo = ? "
                    "ORDER BY DataVencto",
                    {codigo_}),
             (QStringList{"2009-08-31|-1|1064900", "2009-09-30|0|2334600", "2009-10-30|0|2334500"}));
    QCOMPARE(Linhas(c.b(), "SELECT Valor, Data, Historico, Entrada FROM Ordalim WHERE CodVendaCompra = ?", {codigo_}),
             caixa);
    QCOMPARE(caixa.size(), 1);
    QCOMPARE(w.ListaProd()->ListCount(), 2);
    QCOMPARE(w.ListaProd()->ColList(7, c.linhaDoItem(QStringLiteral("Laje H8"))), QStringLiteral("2"));
}

// Road 4: a fabrication order issued meanwhile; the order, with its delivery, goes back to a quote
// after both questions, its events reversed and every reservation given back.
void TstRegistroPercurso::voltaAOrcamentoComEventos() {
    Cena& c = *cena_;
    QVERIFY(c.w.ModoPedido);
    c.b().executa("INSERT INTO VendaOrdemFabrica (Codigo, NumeroDocto) VALUES (?, 'FAA0001')", {codigo_});
    c.b().executa("INSERT INTO VendaFabricar (NumOrdem, CodigoProduto, QdeFabricar, QdeReservar) "
                  "VALUES ((SELECT MAX(NumOrdem) FROM VendaOrdemFabrica), 101, 3, 0)");
    c.mostraDeNovo(QStringLiteral("Ana Souza"), codigo_);
    const QStringList outrosPagtos = Linhas(c.b(), "SELECT * FROM VendaPagamentos WHERE Codigo <> ?", {codigo_});

    c.j.falsos.mensagens.mostradas.clear();
    c.j.falsos.mensagens.respostas << comum::vb::Yes << comum::vb::Yes;
    QVERIFY(c.j.clica("ID_Transf_em_Orcamento"));
    QCOMPARE(c.titulos(), (QStringList{"Confirma mudança de Pedido para Orçamento?",
                                       "Restrições existentes neste Pedido"}));
    QCOMPARE(c.j.falsos.mensagens.mostradas[1].texto,
             QStringLiteral("Eventos verificados neste pedido:\r\r- Cliente efetuou pagamentos.\r"
                            "- Fábrica emitiu Ordem de Fabricação.\r- Já foram entregues produtos ao cliente.\r"
                            "- Fábrica emitiu Ordem de Entrega.\r\rDeseja estornar estes eventos e\r"
                            "transformar o pedido em orçamento?"));

    // Back to its quote number, the order's kept as its origin.
    QVERIFY(!c.w.ModoPedido);
    QCOMPARE(c.w.CodigoAtual, codigo_);
    QCOMPARE(c.w.NumeroDocumento()->Texto(), QStringLiteral("OAA-0001"));
    QCOMPARE(Linhas(c.b(), "SELECT Venda, NumeroDocumento, NumeroDocOrigem, Quitado, Entregue, Perdido FROM Venda "
                           "WHERE Codigo = ?",
                    {codigo_}),
             QStringList{"0|OAA0001|PAA0001|0|0|0"});
    QCOMPARE(Linhas(c.b(), "SELECT UltimoPedido, UltimoOrcamento FROM DadosEmpresa"),
             QStringList{"PAA0001|OAA0001"});
    // The lines stay, none paid, without their cash-book entry.
    QCOMPARE(Linhas(c.b(),
                    "SELECT substr(DataVencto, 1, 10), DataPagto, Pagou, ValorPagto FROM VendaPagamentos WHERE "
                    "Codigo = ? ORDER BY DataVencto",
                    {codigo_}),
             (QStringList{"2009-08-31|null|0|1064900", "2009-09-30|null|0|2334600", "2009-10-30|null|0|2334500"}));
    QCOMPARE(c.b().valor("SELECT COUNT(*) FROM Ordalim WHERE CodVendaCompra = ? AND Entrada <> 0", {codigo_}).toInt(),
             0);
    QCOMPARE(Linhas(c.b(), "SELECT * FROM VendaPagamentos WHERE Codigo <> ?", {codigo_}), outrosPagtos);
    // The items stay without progress; the delivery and the fabrication order are gone.
    QCOMPARE(Linhas(c.b(),
                    "SELECT CodigoProduto, QdeComprada, QdeEntregue, QdeProduzida, Entregue, Produzido FROM "
                    "VendaProdutos WHERE Codigo = ? ORDER BY rowid",
                    {codigo_}),
             (QStringList{"101|5|0|0|0|0", "105|2|0|0|0|0"}));
    QCOMPARE(c.b().valor("SELECT COUNT(*) FROM VendaEntregas").toInt(), 0);
    QCOMPARE(c.b().valor("SELECT COUNT(*) FROM VendaOrdemFabrica").toInt(), 0);
    QCOMPARE(c.b().valor("SELECT COUNT(*) FROM VendaFabricar").toInt(), 0);
    // The delivered slabs back on hand, every reservation released: the stock as it started.
    QCOMPARE(c.estoque(Laje), QStringLiteral("50|0|50|50"));
    QCOMPARE(c.estoque(Tela), QStringLiteral("200|0|200|0"));
    QCOMPARE(c.estoque(Bloco), QStringLiteral("500|0|500|0"));
    QCOMPARE(c.estoque(Areia), QStringLiteral("1000|0|1000|0"));
    QVERIFY(!QApplication::overrideCursor());
}

// Road 5: the quote deleted with its rows; the stock, the cities and the categories stay.
void TstRegistroPercurso::exclusao() {
    Cena& c = *cena_;
    QVERIFY(!c.w.ModoPedido);
    QCOMPARE(c.w.CodigoAtual, codigo_);
    const int antes = c.w.TotalRegistros;
    const QStringList produtos = Linhas(c.b(), "SELECT * FROM Produtos ORDER BY rowid");
    const QStringList fixos = Linhas(c.b(), "SELECT * FROM Cidades") + Linhas(c.b(), "SELECT * FROM NivelCategoria3") +
                              Linhas(c.b(), "SELECT * FROM NivelCategoria4") +
                              Linhas(c.b(), "SELECT * FROM DadosEmpresa");
    c.j.falsos.mensagens.mostradas.clear();
    c.j.falsos.mensagens.respostas << comum::vb::Yes;
    QVERIFY(c.j.clica("ID_Excluir"));
    QCOMPARE(c.titulos(), QStringList{"Excluir"});
    for (const char* t : {"Venda", "VendaProdutos", "VendaPagamentos", "VendaEntregas", "VendaOrdemFabrica"})
        QCOMPARE(c.b().valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Codigo = ?").arg(QLatin1String(t)),
                             {codigo_})
                     .toInt(),
                 0);
    QCOMPARE(c.b().valor("SELECT COUNT(*) FROM Venda").toInt(), 5);
    QCOMPARE(Linhas(c.b(), "SELECT * FROM Produtos ORDER BY rowid"), produtos);
    QCOMPARE(Linhas(c.b(), "SELECT * FROM Cidades") + Linhas(c.b(), "SELECT * FROM NivelCategoria3") +
                 Linhas(c.b(), "SELECT * FROM NivelCategoria4") + Linhas(c.b(), "SELECT * FROM DadosEmpresa"),
             fixos);
    QCOMPARE(c.w.TotalRegistros, antes - 1);
    QVERIFY(c.w.CodigoAtual > 0);
    QVERIFY(c.w.CodigoAtual != codigo_);
    QVERIFY(c.b().valor("SELECT Venda FROM Venda WHERE Codigo = ?", {c.w.CodigoAtual}).toInt() == 0);
    QVERIFY(!QApplication::overrideCursor());
}

// Road 6: a new order typed and abandoned with Esc: nothing written, no number taken.
void TstRegistroPercurso::pedidoCanceladoComEsc() {
    Cena c;
    vendas::VendForm& w = c.w;
    QVERIFY(c.j.clica("ID_Pedidos"));
    const qint64 mostrado = w.CodigoAtual;
    const QStringList antes = Tudo(c.b());
    QVERIFY(c.j.clica("ID_Incluir"));
    QCOMPARE(w.NumeroDocumento()->Texto(), QStringLiteral("PAA-0001"));
    w.TextoC(0)->DefineTexto(QStringLiteral("31-08-2009"));
    w.ComboCli()->DefineTexto(QStringLiteral("Bruno Lima"));
    w.TextoC(4)->DefineTexto(QStringLiteral("Av. Brasil, 500"));
    w.ComboCidade()->DefineTexto(QStringLiteral("Itu"));
    w.ComboEst()->DefineTexto(QStringLiteral("SP"));
    c.item(QStringLiteral("Produto"), QStringLiteral("Lajes"), QStringLiteral("Laje H8"), QStringLiteral("4"), 100,
           40000);
    w.Pasta()->DefineAtual(2);
    w.BotaoProd(0)->click(); // an item left open
    w.QdeProd()->setFocus();
    c.j.falsos.mensagens.mostradas.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(c.titulos(), QStringList{"Cancelar Alterações"});
    QCOMPARE(c.j.falsos.mensagens.ultima().texto, QStringLiteral("Quer cancelar alterações deste registro?"));
    QVERIFY(!comum::programa().Editando());
    QVERIFY(!c.r().itens().Aberto());
    QCOMPARE(Tudo(c.b()), antes);
    QCOMPARE(w.CodigoAtual, mostrado);
    QVERIFY(w.NavegacaoVisivel());
    // The next new order is offered the same numbers.
    QVERIFY(c.j.clica("ID_Incluir"));
    QCOMPARE(w.NumeroDocumento()->Texto(), QStringLiteral("PAA-0001"));
    QCOMPARE(c.r().NumeroOrigem, QStringLiteral("OAA0001"));
    QVERIFY(c.j.clica("ID_Cancelar"));
    QCOMPARE(Tudo(c.b()), antes);
}

// Road 7: another PC changes the order between its display and the save: nothing of this screen is
// written, the user is told, and the stored document is shown.
void TstRegistroPercurso::alteradoEmOutroPC_data() {
    QTest::addColumn<QString>("sql"); // what the other PC writes
    QTest::newRow("the order's row") << "UPDATE Venda SET Historico = 'Entregar de manhã' WHERE Codigo = ?";
    QTest::newRow("an instalment paid") << "UPDATE VendaPagamentos SET DataPagto = '2009-03-10', Pagou = -1 "
                                           "WHERE Codigo = ?";
    QTest::newRow("an item's quantity") << "UPDATE VendaProdutos SET QdeComprada = 7 WHERE Codigo = ?";
}

void TstRegistroPercurso::alteradoEmOutroPC() {
    QFETCH(QString, sql);
    // PED0001 with 3 slabs reserved and one instalment.
    Cena c;
    vendas::VendForm& w = c.w;
    const qint64 pedido = c.codigo("SELECT Codigo FROM Venda WHERE NumeroDocumento = 'PED0001'");
    c.b().executa("UPDATE Venda SET Endereco = 'Rua A, 1', Cidade = 1, Estado = 'SP', ValorTotal = ? WHERE Codigo = ?",
                  {QVariant::fromValue(Moeda::deInteiro(300)), pedido});
    c.b().executa("INSERT INTO VendaProdutos (Codigo, Produto, CodigoProduto, CodigoSetor, CodigoUnidade, PrecoUnit, "
                  "QdeComprada, QdeEntregue, QdeProduzida, Produzido, Entregue) VALUES (?, -1, 101, 6, "
                  "(SELECT CodigoUnidade FROM Unidades WHERE NomeUnidade = 'm2'), 100, 3, 0, 0, 0, 0)",
                  {pedido});
    c.b().executa("INSERT INTO VendaPagamentos (Codigo, DataVencto, Pagou, ValorPagto, ValorMora) "
                  "VALUES (?, '2009-03-01', 0, ?, 0)",
                  {pedido, QVariant::fromValue(Moeda::deInteiro(300))});
    c.b().executa("UPDATE Produtos SET Reservado = 3, Disponivel = 47, SemDono = 47 WHERE CodigoProduto = 101");
    c.b().executa("UPDATE Produtos SET Reservado = 6, Disponivel = 194 WHERE CodigoProduto = 103");
    QVERIFY(c.j.clica("ID_Pedidos"));
    c.mostraDeNovo(QStringLiteral("Bruno Lima"), pedido);
    QCOMPARE(w.ListaProd()->ListCount(), 1);

    // This PC alters it: the slab to 4, a note.
    QVERIFY(c.j.clica("ID_Alterar"));
    w.Descricao()->setPlainText(QStringLiteral("Minha versão"));
    w.ComboVendedor()->DefineTexto(QStringLiteral("Vera Vendas"));
    w.Pasta()->DefineAtual(2);
    Cena::escolhe(w.ListaProd(), 0);
    w.BotaoProd(1)->click();
    w.QdeProd()->DefineTexto(QStringLiteral("4"));
    w.BotaoProd(0)->click();
    QVERIFY(!c.r().itens().Aberto());

    // Meanwhile the other PC, through its own connection.
    {
        auto outro = c.j.dados.abre();
        outro->executa(sql, {pedido});
    }
    const QStringList depoisDoOutro = Tudo(c.b());
    c.j.falsos.mensagens.mostradas.clear();
    QVERIFY(c.j.clica("ID_Gravar"));
    QCOMPARE(c.titulos(), QStringList{"Documento alterado"});
    QCOMPARE(c.j.falsos.mensagens.ultima().texto,
             QStringLiteral("Este documento foi alterado em outro computador ou programa.\r"
                            "As alterações não foram gravadas."));
    QCOMPARE(Tudo(c.b()), depoisDoOutro);
    QVERIFY(!comum::programa().Editando());
    QCOMPARE(w.CodigoAtual, pedido);
    QVERIFY(w.Descricao()->toPlainText() != QStringLiteral("Minha versão"));
    QCOMPARE(w.ListaProd()->ColList(2, 0),
             c.b().valor("SELECT QdeComprada FROM VendaProdutos WHERE Codigo = ?", {pedido}).toString());
}

QTEST_MAIN(TstRegistroPercurso)
#include "tst_registro_percurso.moc"
