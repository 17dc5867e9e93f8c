// The receipts and expenses report on a small chart: product items against account items, orders
// against quotes, both ends of the period with a time stored, the account footers (only for two or
// more items with a sum), the summary, and a definition that chooses nothing.
#include "core/BancoDados.h"
#include "core/DefinicoesRelatorio.h"
#include "reports/RelPersonal.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include <QtTest>

using namespace contas;
using comum::BancoDados;

namespace {

// Receitas > Receitas Clientes > Rezove Produtos > Postes > Poste 7m, Poste 9m, Poste sem produto
//                              > Diversos > Serviços > Montagem, Projeto
//          > Receitas Diversas > Outros > Zerada > Crédito, Estorno
// Despesas > Despesas Fornecedores > Fornecedores Produtos > Lajes > Laje H8
//                                  > Outras > Frete > Frete FOB
void Plano(BancoDados& b) {
    for (int n = 1; n <= 4; ++n)
        b.executa(QStringLiteral("DELETE FROM NivelCategoria%1").arg(n));
    b.executa("INSERT INTO NivelCategoria1 (Codigo, CodigoCategoria0, Nome, Travado) VALUES "
              "(1, 1, 'Receitas Clientes', -1), (6, 2, 'Despesas Fornecedores', -1), (3, 1, 'Receitas Diversas', 0)");
    b.executa("INSERT INTO NivelCategoria2 (Codigo, CodigoCategoria1, Nome) VALUES "
              "(1, 1, 'Rezove Produtos'), (2, 1, 'Diversos'), (17, 6, 'Fornecedores Produtos'), (18, 6, 'Outras'), "
              "(5, 3, 'Outros')");
    b.executa("INSERT INTO NivelCategoria3 (Codigo, CodigoCategoria2, Nome) VALUES "
              "(1, 1, 'Postes'), (2, 2, 'Serviços'), (3, 18, 'Frete'), (4, 17, 'Lajes'), (5, 5, 'Zerada')");
    b.executa("INSERT INTO NivelCategoria4 (Codigo, CodigoCategoria3, Nome, CodigoProduto) VALUES "
              "(1, 1, 'Poste 7m', 10), (2, 1, 'Poste 9m', 11), (3, 1, 'Poste sem produto', 0), (4, 2, 'Montagem', 0), "
              "(5, 2, 'Projeto', 0), (6, 3, 'Frete FOB', 0), (7, 4, 'Laje H8', 12), (8, 5, 'Crédito', 0), "
              "(9, 5, 'Estorno', 0)");
    b.executa("DELETE FROM Produtos");
    b.executa("DELETE FROM Linhas");
    b.executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo) VALUES (1, 'Postes', 0), (2, 'Lajes', 0)");
    b.executa("INSERT INTO Produtos (CodigoProduto, CodigoLinha, NomeProduto) VALUES "
              "(10, 1, 'Poste 7m'), (11, 1, 'Poste 9m'), (12, 2, 'Laje H8')");
}

struct Linha {
    bool produto;
    qint64 codigo, setor;
    double preco, qde;
};

void Documento(BancoDados& b, bool venda, bool pedido, const QString& data, const QList<Linha>& linhas) {
    if (venda)
        b.executa("INSERT INTO Venda (DataDocumento, Venda) VALUES (?, ?)", {data, pedido ? -1 : 0});
    else
        b.executa("INSERT INTO Compra (DataDocumento) VALUES (?)", {data});
    const qint64 codigo = b.ultimoCodigo();
    for (const Linha& l : linhas)
        b.executa(QStringLiteral("INSERT INTO %1 (Codigo, Produto, CodigoProduto, CodigoSetor, PrecoUnit, QdeComprada) "
                                 "VALUES (?, ?, ?, ?, ?, ?)")
                      .arg(venda ? "VendaProdutos" : "CompraProdutos"),
                  {codigo, l.produto ? -1 : 0, l.codigo, l.setor, l.preco, l.qde});
}

void Movimento(BancoDados& b) {
    // The first and the last day of August, each with a time.
    Documento(b, true, true, "2009-08-01 08:30:00",
              {{true, 10, 1, 100, 2},
               {true, 11, 1, 50, 1},
               {false, 4, 1, 30, 1},
               {true, 10, 2, 1000, 1}, // the product under another line
               {true, 4, 1, 500, 1},   // the account item's code as a product
               {false, 10, 1, 700, 1}, // the product's code as an account item
               {false, 8, 3, 10, 1},
               {false, 9, 3, -10, 1}});
    Documento(b, true, true, "2009-08-31 23:59:00", {{true, 10, 1, 100, 1}, {false, 5, 1, 20.5, 2}});
    Documento(b, true, false, "2009-08-15", {{true, 10, 1, 100, 5}, {false, 4, 1, 30, 9}}); // a quote
    Documento(b, true, true, "2009-07-31 23:00:00", {{true, 10, 1, 100, 7}});
    Documento(b, true, true, "2009-09-01", {{true, 10, 1, 100, 7}});
    Documento(b, false, true, "2009-08-10", {{true, 12, 2, 10, 4}, {false, 6, 6, 15, 1}, {false, 12, 2, 99, 1}});
    Documento(b, false, true, "2009-09-02", {{true, 12, 2, 10, 40}});
}

// 300 products of the Postes line under the Postes account, and as many account items under Serviços
// and Frete: the chart's entries and the order and purchase lines that sell and buy each once.
struct Itens {
    QList<Linha> vendas, compras;
};
Itens MuitosItens(BancoDados& b) {
    Itens r;
    for (int i = 0; i < 300; ++i) {
        const qint64 produto = 100 + i, item = 1000 + i, frete = 2000 + i;
        const QString nome = QStringLiteral("Poste %1").arg(i, 3, 10, QLatin1Char('0'));
        b.executa("INSERT INTO Produtos (CodigoProduto, CodigoLinha, NomeProduto) VALUES (?, 1, ?)", {produto, nome});
        b.executa("INSERT INTO NivelCategoria4 (Codigo, CodigoCategoria3, Nome, CodigoProduto) VALUES "
                  "(?, 1, ?, ?), (?, 2, ?, 0), (?, 3, ?, 0)",
                  {item + 5000, nome, produto, item, QStringLiteral("Serviço %1").arg(i), frete,
                   QStringLiteral("Frete %1").arg(i)});
        r.vendas << Linha{true, produto, 1, 1.0 + i, 2} << Linha{false, item, 1, 0.5, 1.0 + i};
        r.compras << Linha{false, frete, 6, 3, 1};
    }
    return r;
}

double Soma(const QList<Linha>& linhas) {
    double r = 0;
    for (const Linha& l : linhas)
        r += l.preco * l.qde;
    return r;
}

QList<ContaEscolhida> Tudo(BancoDados& b) {
    ArvoreRelatorio a = ColocaConta(b);
    a.AlternandoMarca(ArvoreRelatorio::Raiz);
    QList<ContaEscolhida> r;
    PercorreArvore(a, ArvoreRelatorio::Raiz, r);
    return r;
}

// The texts after `rotulo` on the page, up to the next `quantos`.
QStringList Depois(const QStringList& textos, const QString& rotulo, int quantos) {
    const int i = textos.indexOf(rotulo);
    return i < 0 ? QStringList() : textos.mid(i + 1, quantos);
}

QStringList Textos(RelPersonal& r) {
    const comum::Documento d = r.gera();
    r.fecha();
    if (r.falhou()) qWarning() << r.erro();
    QStringList x;
    for (int p = 0; p < d.paginas(); ++p)
        x << d.textos(p);
    return x;
}

} // namespace

class TstRelPersonal : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void figuras() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Plano(*b);
        Movimento(*b);
        RelPersonal r(*b, Tudo(*b), "Mensal", QDate(2009, 8, 1), QDate(2009, 8, 31), {});
        const QStringList x = Textos(r);
        QVERIFY(!r.falhou());
        QCOMPARE(r.Caption, QStringLiteral("Relatório : Mensal"));
        QCOMPARE(x.mid(0, 3), (QStringList{"Mensal", "Impresso: segunda-feira, 31 de agosto de 2009",
                                           "Período: De 01-08-2009 a 31-08-2009"}));
        // Headings down to the first item, then the items with quantity and amount.
        QCOMPARE(Depois(x, "Período: De 01-08-2009 a 31-08-2009", 4),
                 (QStringList{"Receitas", "Receitas Clientes", "Rezove Produtos", "Postes"}));
        QCOMPARE(Depois(x, "Poste 7m", 2), (QStringList{"3,00", "300,00"}));
        QCOMPARE(Depois(x, "Poste 9m", 2), (QStringList{"1,00", "50,00"}));
        // No product of that name in the line: nothing shown for it.
        QCOMPARE(Depois(x, "Poste sem produto", 2), (QStringList{"Soma da Conta Postes", "350,00"}));
        QCOMPARE(Depois(x, "Montagem", 2), (QStringList{"1,00", "30,00"}));
        QCOMPARE(Depois(x, "Projeto", 4), (QStringList{"2,00", "41,00", "Soma da Conta Serviços", "71,00"}));
        QCOMPARE(Depois(x, "Crédito", 2), (QStringList{"1,00", "10,00"}));
        // An account whose items add up to zero closes without a sum.
        QCOMPARE(Depois(x, "Estorno", 3), (QStringList{"1,00", "-10,00", "Despesas"}));
        QCOMPARE(Depois(x, "Laje H8", 3), (QStringList{"4,00", "40,00", "Outras"}));
        QCOMPARE(Depois(x, "Frete FOB", 3), (QStringList{"1,00", "15,00", "Resumo do Relatório"}));
        QCOMPARE(x.filter("Soma da Conta").size(), 2);
        QCOMPARE(Depois(x, "Resumo do Relatório", 6),
                 (QStringList{"Receitas", "421,00", "Despesas", "55,00", "Saldo", "366,00"}));
        QCOMPARE(x.last(), QStringLiteral("Página 1"));
    }

    void periodoEPartes() {
        // Only the sales of the last day, and only the items chosen: a branch partly chosen prints
        // its headings and the items of its own.
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Plano(*b);
        Movimento(*b);
        ArvoreRelatorio a = ColocaConta(*b);
        a.AlternandoMarca(a.acha("1N4"));
        a.AlternandoMarca(a.acha("5N4"));
        QList<ContaEscolhida> escolhidas;
        PercorreArvore(a, ArvoreRelatorio::Raiz, escolhidas);
        RelPersonal r(*b, escolhidas, "Último dia", QDate(2009, 8, 31), QDate(2009, 8, 31), {});
        const QStringList x = Textos(r);
        QVERIFY(!r.falhou());
        QVERIFY(x.contains("Período: De 31-08-2009 a 31-08-2009"));
        QCOMPARE(Depois(x, "Poste 7m", 3), (QStringList{"1,00", "100,00", "Diversos"}));
        QCOMPARE(Depois(x, "Projeto", 2), (QStringList{"2,00", "41,00"}));
        QVERIFY(!x.contains("Poste 9m") && !x.contains("Montagem") && !x.contains("Despesas Fornecedores"));
        QCOMPARE(x.filter("Soma da Conta").size(), 0);
        QCOMPARE(Depois(x, "Resumo do Relatório", 6),
                 (QStringList{"Receitas", "141,00", "Despesas", "0,00", "Saldo", "141,00"}));
    }

    // Two Contas of one name under one Grupo (an alter can make them) and an apostrophe: each
    // Conta keeps its own heading, its own items' figures and its own sum.
    void contasIrmasDeMesmoNome() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Plano(*b);
        b->executa("INSERT INTO NivelCategoria3 (Codigo, CodigoCategoria2, Nome) VALUES (6, 2, 'Serviços')");
        b->executa("INSERT INTO NivelCategoria4 (Codigo, CodigoCategoria3, Nome, CodigoProduto) VALUES "
                   "(20, 6, 'Montagem d''Água', 0), (21, 6, 'Projeto', 0)");
        Documento(*b, true, true, "2009-08-05",
                  {{false, 4, 1, 30, 1}, {false, 5, 1, 10, 1}, {false, 20, 1, 0.1, 3}, {false, 21, 1, 0.2, 1}});
        ArvoreRelatorio a = ColocaConta(*b);
        a.AlternandoMarca(a.acha("2N2"));
        QList<ContaEscolhida> escolhidas;
        PercorreArvore(a, ArvoreRelatorio::Raiz, escolhidas);
        RelPersonal r(*b, escolhidas, "Irmãs", QDate(2009, 8, 1), QDate(2009, 8, 31), {});
        const QStringList x = Textos(r);
        QVERIFY(!r.falhou());
        QCOMPARE(x.count("Serviços"), 2);
        QCOMPARE(Depois(x, "Montagem d'Água", 2), (QStringList{"3,00", "0,30"}));
        QCOMPARE(x.filter("Soma da Conta Serviços").size(), 2);
        const int primeira = x.indexOf("Soma da Conta Serviços");
        QCOMPARE(x.value(primeira + 1), QStringLiteral("40,00"));
        QCOMPARE(x.value(x.indexOf("Soma da Conta Serviços", primeira + 1) + 1), QStringLiteral("0,50"));
        QCOMPARE(Depois(x, "Resumo do Relatório", 6),
                 (QStringList{"Receitas", "40,50", "Despesas", "0,00", "Saldo", "40,50"}));
    }

    // A chart of more items than one part holds, each sold or bought in the period: the pages made
    // a part at a time, with parts ending anywhere in an account, are the pages of one whole read.
    void partesComoLeituraInteira() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Plano(*b);
        Movimento(*b);
        const Itens itens = MuitosItens(*b);
        const double receitas = 421 + Soma(itens.vendas), despesas = 55 + Soma(itens.compras);
        // On the period's first day and in its last minute; left out by every part, the last hour
        // before the period and its next day.
        Documento(*b, true, true, "2009-08-01", itens.vendas);
        Documento(*b, false, true, "2009-08-31 23:59:00", itens.compras);
        Documento(*b, true, true, "2009-07-31 23:00:00", itens.vendas);
        Documento(*b, false, true, "2009-09-01", itens.compras);
        const QList<ContaEscolhida> tudo = Tudo(*b);
        QVERIFY(tudo.size() > 900);

        RelPersonal inteira(*b, tudo, "Partes", QDate(2009, 8, 1), QDate(2009, 8, 31), {}, 100000);
        const QStringList esperado = Textos(inteira);
        QVERIFY(!inteira.falhou());
        const auto dinheiro = [](double v) { return QLocale().toString(v, 'f', 2); };
        QCOMPARE(Depois(esperado, "Resumo do Relatório", 6),
                 (QStringList{"Receitas", dinheiro(receitas), "Despesas", dinheiro(despesas), "Saldo",
                              dinheiro(receitas - despesas)}));
        QCOMPARE(Depois(esperado, "Poste 299", 2), (QStringList{"2,00", "600,00"}));
        QCOMPARE(Depois(esperado, "Frete 299", 2), (QStringList{"1,00", "3,00"}));
        for (int parte : {1, 7, 60, 400}) {
            RelPersonal r(*b, tudo, "Partes", QDate(2009, 8, 1), QDate(2009, 8, 31), {}, parte);
            QCOMPARE(Textos(r), esperado);
        }
    }

    // Two previews open at once, each made a page at a time in turn and a part of one item at a
    // time: each keeps its own period's documents to the last page.
    void duasPreviasAoMesmoTempo() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Plano(*b);
        Movimento(*b);
        const Itens itens = MuitosItens(*b);
        Documento(*b, true, true, "2009-08-20", itens.vendas);
        Documento(*b, false, true, "2009-08-21", itens.compras);
        Documento(*b, true, true, "2009-09-20", itens.vendas.mid(0, 100));
        Documento(*b, false, true, "2009-09-21", itens.compras.mid(200));
        const QList<ContaEscolhida> tudo = Tudo(*b);
        const QDate periodos[][2] = {{QDate(2009, 8, 1), QDate(2009, 8, 31)}, {QDate(2009, 9, 1), QDate(2009, 9, 30)}};
        std::unique_ptr<RelPersonal> r[2];
        std::shared_ptr<const comum::Documento> d[2];
        for (int k = 0; k < 2; ++k) {
            r[k] = std::make_unique<RelPersonal>(*b, tudo, "Duas", periodos[k][0], periodos[k][1], QString(), 1);
            d[k] = r[k]->comeca();
        }
        bool fim[2] = {};
        for (int paginas = 2; !fim[0] || !fim[1]; ++paginas)
            for (int k = 0; k < 2; ++k)
                if (!fim[k]) fim[k] = r[k]->continua(paginas, 0);
        QStringList x[2];
        for (int k = 0; k < 2; ++k) {
            r[k]->fecha();
            QVERIFY(!r[k]->falhou());
            QVERIFY(d[k]->paginas() > 2);
            for (int p = 0; p < d[k]->paginas(); ++p)
                x[k] << d[k]->textos(p);
            RelPersonal sozinho(*b, tudo, "Duas", periodos[k][0], periodos[k][1], QString());
            QCOMPARE(x[k], Textos(sozinho));
        }
        QCOMPARE(Depois(x[1], "Poste 049", 2), (QStringList{"2,00", "100,00"}));
        QVERIFY(x[0] != x[1]);
    }

    void nadaEscolhido() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Plano(*b);
        Movimento(*b);
        RelPersonal r(*b, {}, "Vazio", QDate(2009, 8, 1), QDate(2009, 8, 31), {});
        const QStringList x = Textos(r);
        QVERIFY(!r.falhou());
        QVERIFY(!x.contains("Receitas Clientes"));
        QCOMPARE(Depois(x, "Resumo do Relatório", 6),
                 (QStringList{"Receitas", "0,00", "Despesas", "0,00", "Saldo", "0,00"}));
    }
};

QTEST_MAIN(TstRelPersonal)
#include "tst_rel_personal.moc"
