// The rows of the stock windows on small fixtures: the products of finished lines under their
// headings, and the order items that reserve a product with the running total still to deliver
// (exact, shown whole with halves to even), the expected delivery date and the items left out.
#include "core/BancoDados.h"
#include "core/EstoqueProdutos.h"
#include "testing/Fixture.h"
#include <QtTest>

using comum::BancoDados;
using comum::teste::PastaDadosTeste;
using vendas::LinhaEstoque;
using vendas::LinhaReservada;

namespace {

constexpr qint64 Poste = 201, Laje = 202;

qint64 Linha(BancoDados& b, const QString& nome, bool insumo) {
    b.executa("INSERT INTO Linhas (NomeLinha, Insumo) VALUES (?, ?)", {nome, insumo});
    return b.valor("SELECT MAX(CodigoLinha) FROM Linhas").toLongLong();
}

void Produto(BancoDados& b, qint64 codigo, const QVariant& nome, qint64 linha, qint64 unidade, const QVariant& fisico,
             const QVariant& reservado, const QVariant& disponivel) {
    b.executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha, Unidade, Fisico, Reservado, Disponivel) "
              "VALUES (?, ?, ?, ?, ?, ?, ?)",
              {codigo, nome, linha, unidade, fisico, reservado, disponivel});
}

qint64 Cliente(BancoDados& b, const QString& nome, int tipo = 0) {
    b.executa("INSERT INTO Clientes (Tipo, Nome) VALUES (?, ?)", {tipo, nome});
    return b.valor("SELECT MAX(Codigo) FROM Clientes").toLongLong();
}

qint64 Venda(BancoDados& b, qint64 cliente, bool pedido, const QDate& data, const QVariant& tempo) {
    b.executa("INSERT INTO Venda (CodigoCliente, Venda, DataDocumento, TempoEntrega) VALUES (?, ?, ?, ?)",
              {cliente, pedido, data, tempo});
    return b.valor("SELECT MAX(Codigo) FROM Venda").toLongLong();
}

void Item(BancoDados& b, qint64 venda, qint64 produto, double comprado, double entregue, bool ehProduto = true) {
    b.executa("INSERT INTO VendaProdutos (Codigo, Produto, CodigoProduto, QdeComprada, QdeEntregue) "
              "VALUES (?, ?, ?, ?, ?)",
              {venda, ehProduto, produto, comprado, entregue});
}

QString Texto(const LinhaEstoque& l) {
    if (l.Titulo) return QStringLiteral("[%1]").arg(l.Nome);
    return QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(l.Nome, l.Unidade)
        .arg(l.Fisico)
        .arg(l.Reservado)
        .arg(l.Disponivel)
        .arg(l.CodigoProduto);
}

// One order item of the running-total cases: ordered and delivered.
struct Qde {
    double comprado, entregue;
};

} // namespace

Q_DECLARE_METATYPE(QList<Qde>)

class TstEstoqueProdutos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The blank database has input lines only: no row at all.
    void semProdutoAcabado() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        QVERIFY(vendas::LinhasEstoque(*b).isEmpty());
    }

    // Lines and products by name, whatever order they were made in; inputs, unnamed products and a
    // line without products stay out; empty stock is 0; a missing unit is an empty name.
    void linhasAgrupadas() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        const qint64 postes = Linha(*b, "Postes", false);
        const qint64 lajes = Linha(*b, "Lajes", false);
        Linha(*b, "Vazia", false);
        const qint64 insumos = Linha(*b, "Arames", true);
        Produto(*b, 301, "Poste 9 m", postes, 1, 12, 2, 10);
        Produto(*b, 302, "Poste 7 m", postes, 1, QVariant(), QVariant(), QVariant());
        Produto(*b, 303, "Laje treliçada", lajes, 9, 1.5, 0, 1.5);
        Produto(*b, 304, "Laje d'água", lajes, 999, -3, 1, -4);
        Produto(*b, 305, QVariant(), lajes, 1, 5, 5, 5);
        Produto(*b, 306, "Arame recozido", insumos, 6, 100, 0, 100);
        QStringList linhas;
        for (const LinhaEstoque& l : vendas::LinhasEstoque(*b))
            linhas << Texto(l);
        QCOMPARE(linhas, QStringList({"[Lajes]", "Laje d'água||-3|1|-4|304", "Laje treliçada|m3|1.5|0|1.5|303",
                                      "[Postes]", "Poste 7 m|unid|0|0|0|302", "Poste 9 m|unid|12|2|10|301"}));
    }

    void totais_data() {
        QTest::addColumn<QList<Qde>>("itens");
        QTest::addColumn<QList<double>>("reservados");
        QTest::newRow("two orders of 10, 4 delivered on the first")
            << QList<Qde>{{10, 4}, {10, 0}} << QList<double>{6, 16};
        QTest::newRow("a fully delivered item leaves the total")
            << QList<Qde>{{5, 0}, {3, 3}, {2, 0}} << QList<double>{5, 5, 7};
        // The total keeps its decimals: half a piece is neither hidden nor invented.
        QTest::newRow("2.5 stays 2.5 and 3.5 stays 3.5") << QList<Qde>{{2.5, 0}, {1, 0}} << QList<double>{2.5, 3.5};
        QTest::newRow("halves add up") << QList<Qde>{{0.5, 0}, {0.5, 0}, {0.5, 0}, {0.5, 0}, {0.5, 0}}
                                       << QList<double>{0.5, 1, 1.5, 2, 2.5};
        // Added as doubles, 25 times 0.1 is 2.5000000000000013; in millionths it is exact.
        QList<Qde> decimos;
        QList<double> esperados;
        for (int i = 1; i <= 25; ++i) {
            decimos << Qde{0.1, 0};
            esperados << i / 10.0;
        }
        QTest::newRow("tenths add up exactly") << decimos << esperados;
        QTest::newRow("delivered beyond ordered lowers the total")
            << QList<Qde>{{3, 0}, {1, 2.5}} << QList<double>{3, 1.5};
    }
    void totais() {
        QFETCH(QList<Qde>, itens);
        QFETCH(QList<double>, reservados);
        PastaDadosTeste dados;
        auto b = dados.abre();
        const qint64 ana = Cliente(*b, "Ana Souza");
        for (const Qde& q : itens)
            Item(*b, Venda(*b, ana, true, QDate(2009, 3, 1), 10), Poste, q.comprado, q.entregue);
        const QList<LinhaReservada> linhas = vendas::ListaReservados(*b, Poste);
        QCOMPARE(linhas.size(), reservados.size());
        for (int i = 0; i < linhas.size(); ++i) {
            QCOMPARE(linhas[i].Comprado, itens[i].comprado);
            QCOMPARE(linhas[i].Entregue, itens[i].entregue);
            QVERIFY2(linhas[i].Reservado == reservados[i],
                     qPrintable(QStringLiteral("line %1: %2").arg(i + 1).arg(linhas[i].Reservado)));
        }
    }

    // Which items are listed, in sale order, with their customer and expected delivery.
    void itensListados() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        const qint64 ana = Cliente(*b, "Ana Souza");
        const qint64 longo = Cliente(*b, QString(42, QLatin1Char('X')));
        const qint64 vendedor = Cliente(*b, "Vera Vendas", 2);
        const qint64 jan = Venda(*b, ana, true, QDate(2009, 1, 28), 5);
        const qint64 dez = Venda(*b, longo, true, QDate(2009, 12, 30), 5);
        const qint64 semPrazo = Venda(*b, ana, true, QDate(2009, 3, 10), QVariant());
        const qint64 semData = Venda(*b, ana, true, QDate(), 7);
        const qint64 orcamento = Venda(*b, ana, false, QDate(2009, 2, 1), 5);
        const qint64 deVendedor = Venda(*b, vendedor, true, QDate(2009, 2, 1), 5);
        const qint64 semCliente = Venda(*b, 9999, true, QDate(2009, 2, 1), 5);
        // Written out of sale order: the list keeps the sales' order.
        Item(*b, dez, Poste, 2, 0);
        Item(*b, jan, Poste, 10, 4);
        Item(*b, jan, Laje, 50, 0);          // another product
        Item(*b, jan, Poste, 7, 0, false);   // an input with the same code
        Item(*b, orcamento, Poste, 100, 0);  // a quote reserves nothing
        Item(*b, deVendedor, Poste, 100, 0); // not a customer
        Item(*b, semCliente, Poste, 100, 0); // customer gone
        Item(*b, 9998, Poste, 100, 0);       // sale gone
        Item(*b, semPrazo, Poste, 1, 0);
        Item(*b, semData, Poste, 1, 0);
        QStringList linhas;
        for (const LinhaReservada& l : vendas::ListaReservados(*b, Poste)) {
            QCOMPARE(l.Cliente.size(), 42);
            QCOMPARE(l.Entrega.size(), 10);
            linhas << QStringLiteral("%1|%2|%3|%4|%5")
                          .arg(l.Cliente.trimmed(), l.Entrega)
                          .arg(l.Comprado)
                          .arg(l.Entregue)
                          .arg(l.Reservado);
        }
        QCOMPARE(linhas,
                 QStringList({"Ana Souza|02-02-2009|10|4|6", QString(42, QLatin1Char('X')) + "|04-01-2010|2|0|8",
                              "Ana Souza|10-03-2009|1|0|9", "Ana Souza|          |1|0|10"}));
        QVERIFY(vendas::ListaReservados(*b, 999).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstEstoqueProdutos)
#include "tst_estoque_produtos.moc"
