// The numbers behind the sales charts, on a small fixture: which quotes each quote chart lists and
// in what order, the quoted value per line with each item's own tax, the period charts with both
// ends of the period, zero and negative sums, the efficiency entries and the period texts.
#include "core/GraficosRezove.h"
#include "core/Transacao.h"
#include "core/VB.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include <QSqlQuery>
#include <QtTest>

using comum::Moeda;
using vendas::DadosGrafico;

namespace {

const QDate Hoje(2009, 8, 31);

// The smallest rows the charts read.
struct Vendas {
    explicit Vendas(comum::BancoDados& b) : banco(b) {}
    comum::BancoDados& banco;

    qint64 pessoa(const QString& nome, int tipo) {
        banco.executa("INSERT INTO Clientes (Nome, Tipo) VALUES (?, ?)", {nome, tipo});
        return banco.ultimoCodigo();
    }
    qint64 linha(const QString& nome) {
        banco.executa("INSERT INTO Linhas (NomeLinha) VALUES (?)", {nome});
        return banco.ultimoCodigo();
    }
    qint64 produto(qint64 linha, const QString& nome, const QVariant& imposto) {
        banco.executa("INSERT INTO Produtos (CodigoLinha, NomeProduto, Imposto) VALUES (?, ?, ?)",
                      {linha, nome, imposto});
        return banco.ultimoCodigo();
    }
    // A document: order or quote, its date (ISO, a time allowed), validity, total and people.
    qint64 documento(bool pedido, const QString& data, qint64 cliente, Moeda total = {}, qint64 vendedor = 0,
                     const QString& validade = {}, bool perdido = false) {
        banco.executa("INSERT INTO Venda (Venda, DataDocumento, CodigoCliente, ValorTotal, CodigoVendedor, "
                      "DataValidade, Perdido) VALUES (?, ?, ?, ?, ?, ?, ?)",
                      {comum::LogicoParaBanco(pedido), data, cliente, total.paraBanco(), vendedor,
                       validade.isEmpty() ? QVariant() : QVariant(validade), comum::LogicoParaBanco(perdido)});
        return banco.ultimoCodigo();
    }
    void item(qint64 documento, qint64 produto, qint64 linha, double preco, double qde) {
        banco.executa("INSERT INTO VendaProdutos (Codigo, Produto, CodigoProduto, CodigoSetor, PrecoUnit, "
                      "QdeComprada) VALUES (?, -1, ?, ?, ?, ?)",
                      {documento, produto, linha, preco, qde});
    }
};

using Entradas = QList<QPair<QString, Moeda>>;

Entradas EntradasDe(const DadosGrafico& d) {
    Entradas r;
    for (const vendas::ItemGrafico& i : d.ItensGrafico)
        r.append({i.Legenda, i.Quantia});
    return r;
}

Moeda R(double reais) {
    return Moeda::deDouble(reais);
}

} // namespace

Q_DECLARE_METATYPE(Entradas)

class TstGraficos : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each kind of quote chart: only quotes of customers, the validity by day (valid until today is
    // valid), lost quotes whatever their validity, smallest total first with ties by date. The
    // period is that of every quote, not only of the listed ones.
    void orcamentosPorValor_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QStringList>("nomes");
        QTest::newRow("all") << int(vendas::TodosOrcamentos)
                             << QStringList{"Hoje", "Vencido", "Perdido vencido", "Perdido", "Futuro", "Com hora"};
        QTest::newRow("valid") << int(vendas::OrcamentosValidos) << QStringList{"Hoje", "Futuro", "Com hora"};
        QTest::newRow("expired") << int(vendas::OrcamentosVencidos) << QStringList{"Vencido"};
        QTest::newRow("lost") << int(vendas::OrcamentosPerdidos) << QStringList{"Perdido vencido", "Perdido"};
    }
    void orcamentosPorValor() {
        QFETCH(int, tipo);
        QFETCH(QStringList, nomes);
        comum::teste::PastaDadosTeste dados;
        auto banco = dados.abre();
        Vendas v(*banco);
        const auto quote = [&](const QString& nome, const QString& data, double total, const QString& validade,
                               bool perdido = false) {
            v.documento(false, data, v.pessoa(nome, 0), R(total), 0, validade, perdido);
        };
        quote("Futuro", "2009-08-10", 300, "2009-09-15");
        quote("Hoje", "2009-08-12", 100, "2009-08-31");
        quote("Vencido", "2009-08-01", 200, "2009-08-30");
        quote("Com hora", "2009-08-20", 900, "2009-08-31 10:00:00");
        quote("Perdido vencido", "2009-07-05", 300, "2009-08-01", true);
        quote("Perdido", "2009-08-02", 300, "2009-12-31", true);
        // Not listed: an order, a quote whose customer is a seller, a quote whose customer is gone.
        v.documento(true, "2009-06-01", v.pessoa("Pedido", 0), R(50), 0, "2009-12-31");
        v.documento(false, "2009-06-02", v.pessoa("Vendedora", 2), R(50), 0, "2009-12-31");
        v.documento(false, "2009-09-03", 9999, R(50), 0, "2009-12-31");

        const DadosGrafico d = vendas::GrafOrcamentoValor(*banco, tipo, Hoje);
        QStringList vistos;
        Moeda total;
        for (const vendas::OrcamentoGrafico& o : d.Orcamentos) {
            vistos << o.Nome;
            total += o.ValorTotal;
        }
        QCOMPARE(vistos, nomes);
        QCOMPARE(d.TotalGrafico, total);
        QCOMPARE(d.InicioPeriodo, QStringLiteral("02/06/2009"));
        QCOMPARE(d.FimPeriodo, QStringLiteral("03/09/2009"));
    }

    // With no quote stored the quote charts list nothing and both period ends are today's date.
    void semOrcamento() {
        comum::teste::PastaDadosTeste dados;
        auto banco = dados.abre();
        Vendas v(*banco);
        v.documento(true, "2009-05-01", v.pessoa("Ana", 0), R(10));
        for (int tipo : {0, 1, -1, -2}) {
            const DadosGrafico d = vendas::GrafOrcamentoValor(*banco, tipo, Hoje);
            QVERIFY(d.Orcamentos.isEmpty());
            QCOMPARE(d.InicioPeriodo, QStringLiteral("31/08/2009"));
            QCOMPARE(d.FimPeriodo, QStringLiteral("31/08/2009"));
        }
        QVERIFY(vendas::GrafOrcamentoProduto(*banco).ItensGrafico.isEmpty());
        const DadosGrafico e = vendas::GrafEficienciaRezove(*banco, Hoje);
        QCOMPARE(EntradasDe(e), (Entradas{{"Rezove", R(10)}}));
        QCOMPARE(e.InicioPeriodo, QStringLiteral("31/08/2009"));
        QCOMPARE(e.FimPeriodo, QStringLiteral("31/08/2009"));
    }

    // The quoted value per line weighs each item by its own product's tax, not by the line's first
    // product's; an item whose product is gone counts untaxed; a line without products has an
    // empty label; a line summing to 0 has no entry, a negative one has; orders never count.
    void orcamentosPorLinha() {
        comum::teste::PastaDadosTeste dados;
        auto banco = dados.abre();
        Vendas v(*banco);
        const qint64 postes = v.linha("Postes"), lajes = v.linha("Lajes"), vazia = v.linha("Sem produtos");
        const qint64 zero = v.linha("Zerada"), negativa = v.linha("Devolução");
        const qint64 a = v.produto(postes, "Poste A", 10.0), b = v.produto(postes, "Poste B", 20.0);
        const qint64 laje = v.produto(lajes, "Laje", QVariant()); // no tax stored
        const qint64 z = v.produto(zero, "Z", 5.0), n = v.produto(negativa, "N", 0.0);
        const qint64 ana = v.pessoa("Ana", 0);
        const qint64 q1 = v.documento(false, "2009-08-01", ana);
        const qint64 q2 = v.documento(false, "2009-08-02", ana, {}, 0, "2009-01-01", true); // lost, expired
        v.item(q1, a, postes, 100, 2);                                                      // 220
        v.item(q2, b, postes, 50, 1);                                                       // 60
        v.item(q1, 7777, postes, 10, 1);                                                    // product gone: 10
        v.item(q1, laje, lajes, 33.5, 2);
        v.item(q1, 7777, vazia, 40, 1);
        v.item(q1, z, zero, 10, 1);
        v.item(q2, z, zero, -10, 1);
        v.item(q1, n, negativa, -15, 1);
        const qint64 pedido = v.documento(true, "2009-08-03", ana);
        v.item(pedido, a, postes, 1000, 1);

        const DadosGrafico d = vendas::GrafOrcamentoProduto(*banco);
        QCOMPARE(EntradasDe(d), (Entradas{{"Postes", R(290)}, {"Lajes", R(67)}, {"", R(40)}, {"Devolução", R(-15)}}));
        QCOMPARE(d.TotalGrafico, R(382));
    }

    // The three period charts: documents on the first and last day count (also with a time),
    // the days around the period and quotes do not; a seller that is not one has an empty label;
    // a zero sum gives no entry, a negative one does; the day chart's total is its entries' sum.
    void porPeriodo_data() {
        QTest::addColumn<QString>("grafico");
        QTest::addColumn<Entradas>("entradas");
        QTest::newRow("per seller") << "vendedor"
                                    << Entradas{{"Bia", R(105)}, {"Caio", R(-20)}, {"", R(7)}, {"", R(3)}};
        QTest::newRow("per line") << "linha" << Entradas{{"Postes", R(112)}, {"Lajes", R(-17)}};
        QTest::newRow("per day") << "dia"
                                 << Entradas{{"01/08/2009", R(100)}, {"15/08/2009", R(-20)}, {"31/08/2009", R(15)}};
    }
    void porPeriodo() {
        QFETCH(QString, grafico);
        QFETCH(Entradas, entradas);
        comum::teste::PastaDadosTeste dados;
        auto banco = dados.abre();
        Vendas v(*banco);
        const qint64 postes = v.linha("Postes"), lajes = v.linha("Lajes"), zerada = v.linha("Zerada");
        const qint64 p = v.produto(postes, "Poste", 50.0), l = v.produto(lajes, "Laje", 50.0);
        const qint64 z = v.produto(zerada, "Z", 0.0);
        const qint64 ana = v.pessoa("Ana", 0), bia = v.pessoa("Bia", 2), caio = v.pessoa("Caio", 2);
        const qint64 dora = v.pessoa("Dora", 2), eva = v.pessoa("Eva", 0);
        const auto pedido = [&](const QString& data, qint64 vendedor, qint64 produto, qint64 linha, double valor) {
            v.item(v.documento(true, data, ana, {}, vendedor), produto, linha, valor, 1);
        };
        pedido("2009-08-01", bia, p, postes, 100);        // first day
        pedido("2009-08-31 14:05:00", bia, p, postes, 5); // last day, with a time
        pedido("2009-08-15", caio, l, lajes, -20);        // negative
        pedido("2009-08-31", 9999, l, lajes, 3);          // seller gone
        pedido("2009-08-31", eva, p, postes, 7);          // a customer, not a seller
        pedido("2009-08-15", dora, z, zerada, 10);        // these two cancel out
        pedido("2009-08-15", dora, z, zerada, -10);
        pedido("2009-07-31", bia, p, postes, 1000);                                // the day before
        pedido("2009-09-01", bia, p, postes, 1000);                                // the day after
        v.item(v.documento(false, "2009-08-10", ana, {}, bia), p, postes, 500, 1); // a quote

        const QDate inicio(2009, 8, 1), fim(2009, 8, 31);
        const DadosGrafico d = grafico == "vendedor" ? vendas::GrafRezoveVendedor(*banco, inicio, fim)
                               : grafico == "linha"  ? vendas::GrafRezoveProduto(*banco, inicio, fim)
                                                     : vendas::GrafRezovePeriodo(*banco, inicio, fim);
        QCOMPARE(EntradasDe(d), entradas);
        Moeda total;
        for (const auto& e : entradas)
            total += e.second;
        QCOMPARE(d.TotalGrafico, total);
        QCOMPARE(d.InicioPeriodo, QStringLiteral("01/08/2009"));
        QCOMPARE(d.FimPeriodo, QStringLiteral("31/08/2009"));
    }

    // The period charts, read in date order (days), order by order (sellers) and with a sum per
    // line side by side (lines), give the entries of the grouping of every item they replaced: on
    // orders spread over two months with empty days, times of day, several sellers and lines,
    // fractional prices and quotes in between, over the whole span, a part of it, one day and a
    // period with no order; then again with items of a line gone and of no line.
    void periodoComoAgrupado() {
        comum::teste::PastaDadosTeste dados;
        auto banco = dados.abre();
        Vendas v(*banco);
        const qint64 linhas[] = {v.linha("Postes"), v.linha("Lajes"), v.linha("Blocos")};
        v.linha("Sem itens");
        const qint64 ana = v.pessoa("Ana", 0);
        const qint64 vendedores[] = {v.pessoa("Bia", 2), v.pessoa("Caio", 2), 0, v.pessoa("Davi", 2)};
        QList<qint64> produtos;
        for (qint64 l : linhas)
            produtos << v.produto(l, "P", 10.0);
        QList<qint64> pedidos;
        comum::Transacao emUmaVez(*banco);
        for (int i = 0; i < 240; ++i) {
            const int dia = (i * 7) % 61;
            if (dia % 5 == 3) continue; // days without orders
            const QDate data = QDate(2009, 7, 1).addDays(dia);
            QString texto = data.toString(Qt::ISODate);
            if (i % 4 == 1) texto += QStringLiteral(" %1:15:00").arg(8 + i % 10, 2, 10, QLatin1Char('0'));
            const qint64 doc = v.documento(i % 9 != 0, texto, ana, {}, vendedores[i % 4]);
            if (i % 9 != 0) pedidos << doc;
            if (i % 11 == 5) continue; // an order without items
            for (int k = 0; k < 1 + (i + i / 9) % 3; ++k) {
                const int j = (i + k) % 3;
                v.item(doc, produtos[j], linhas[j], 0.01 * (i * 37 % 1000) + 0.3333, 1 + (i + k) % 4 * 0.5);
            }
        }
        emUmaVez.confirma();
        const auto agrupado = [&](const QString& por, const QString& nome, const QDate& inicio, const QDate& fim) {
            Entradas r;
            QSqlQuery q = banco->consulta(
                "SELECT " + nome + ", g.Soma FROM (SELECT " + por +
                    " AS Codigo, SUM(VendaProdutos.PrecoUnit * VendaProdutos.QdeComprada) AS Soma "
                    "FROM VendaProdutos INNER JOIN Venda ON VendaProdutos.Codigo = Venda.Codigo WHERE Venda.Venda <> 0 "
                    "AND Venda.DataDocumento >= ? AND Venda.DataDocumento < ? GROUP BY " +
                    por + ") AS g ORDER BY g.Codigo",
                {comum::DataParaBanco(inicio), comum::DataParaBanco(fim.addDays(1))});
            while (q.next()) {
                const Moeda valor = Moeda::deDouble(q.value(1).toDouble());
                if (!valor.zero()) r.append({q.value(0).toString(), valor});
            }
            return r;
        };
        const QString dia = "strftime('%d/%m/%Y', g.Codigo)";
        const QString vendedor = "(SELECT Nome FROM Clientes WHERE Clientes.Codigo = g.Codigo AND "
                                 "Clientes.Tipo = 2 ORDER BY Clientes.Codigo LIMIT 1)";
        const QString linha = "(SELECT Linhas.NomeLinha FROM Produtos INNER JOIN Linhas ON Linhas.CodigoLinha = "
                              "Produtos.CodigoLinha WHERE Produtos.CodigoLinha = g.Codigo ORDER BY Linhas.Insumo, "
                              "Linhas.NomeLinha, Produtos.NomeProduto, Produtos.CodigoProduto LIMIT 1)";
        const QList<QPair<QDate, QDate>> periodos = {{{2009, 6, 1}, {2009, 9, 30}}, {{2009, 7, 10}, {2009, 8, 12}},
                                                     {{2009, 7, 2}, {2009, 7, 2}}, {{2009, 7, 4}, {2009, 7, 4}},
                                                     {{2010, 1, 1}, {2010, 12, 31}}};
        const auto confere = [&] {
            for (const auto& [inicio, fim] : periodos) {
                const struct {
                    DadosGrafico feito;
                    Entradas esperadas;
                } graficos[] = {
                    {vendas::GrafRezovePeriodo(*banco, inicio, fim),
                     agrupado("substr(Venda.DataDocumento, 1, 10)", dia, inicio, fim)},
                    {vendas::GrafRezoveVendedor(*banco, inicio, fim),
                     agrupado("Venda.CodigoVendedor", vendedor, inicio, fim)},
                    {vendas::GrafRezoveProduto(*banco, inicio, fim),
                     agrupado("VendaProdutos.CodigoSetor", linha, inicio, fim)},
                };
                for (const auto& g : graficos) {
                    QCOMPARE(EntradasDe(g.feito), g.esperadas);
                    Moeda total;
                    for (const auto& e : g.esperadas)
                        total += e.second;
                    QCOMPARE(g.feito.TotalGrafico, total);
                }
            }
            // The quoted value per line, each item with its product's tax, over every quote.
            Entradas orcado;
            QSqlQuery q = banco->consulta(
                "SELECT " + linha + ", g.Soma FROM (SELECT VendaProdutos.CodigoSetor AS Codigo, "
                "SUM(VendaProdutos.PrecoUnit * VendaProdutos.QdeComprada * (1 + IFNULL(Produtos.Imposto, 0) / "
                "100.0)) AS Soma FROM VendaProdutos INNER JOIN Venda ON VendaProdutos.Codigo = Venda.Codigo "
                "LEFT JOIN Produtos ON Produtos.CodigoProduto = VendaProdutos.CodigoProduto WHERE Venda.Venda = 0 "
                "GROUP BY VendaProdutos.CodigoSetor) AS g ORDER BY g.Codigo");
            while (q.next()) {
                const Moeda valor = Moeda::deDouble(q.value(1).toDouble());
                if (!valor.zero()) orcado.append({q.value(0).toString(), valor});
            }
            QCOMPARE(EntradasDe(vendas::GrafOrcamentoProduto(*banco)), orcado);
            QVERIFY(orcado.size() >= 3);
        };
        confere();
        QVERIFY(agrupado("substr(Venda.DataDocumento, 1, 10)", dia, {2009, 7, 1}, {2009, 8, 31}).size() > 40);
        QCOMPARE(agrupado("Venda.CodigoVendedor", vendedor, {2009, 7, 1}, {2009, 8, 31}).size(), 4);
        QVERIFY(agrupado("Venda.CodigoVendedor", vendedor, {2009, 7, 4}, {2009, 7, 4}).isEmpty());
        // A line taken out of the table and an item of no line.
        v.item(pedidos[3], produtos[0], 999, 12.5, 2);
        v.item(v.documento(false, "2009-07-20", ana), produtos[2], 999, 3.5, 2);
        v.item(pedidos[4], produtos[1], 0, 1.25, 3);
        banco->executa("UPDATE VendaProdutos SET CodigoSetor = NULL WHERE CodigoSetor = 0");
        confere();
    }

    // A period without orders gives no entry.
    void periodoSemPedidos() {
        comum::teste::PastaDadosTeste dados;
        auto banco = dados.abre();
        Vendas v(*banco);
        const qint64 l = v.linha("Postes");
        v.item(v.documento(true, "2009-07-31", v.pessoa("Ana", 0)), v.produto(l, "Poste", 0.0), l, 10, 1);
        const QDate inicio(2009, 8, 1), fim(2009, 8, 31);
        QVERIFY(vendas::GrafRezoveVendedor(*banco, inicio, fim).ItensGrafico.isEmpty());
        QVERIFY(vendas::GrafRezoveProduto(*banco, inicio, fim).ItensGrafico.isEmpty());
        QVERIFY(vendas::GrafRezovePeriodo(*banco, inicio, fim).ItensGrafico.isEmpty());
    }

    // Efficiency: orders, open quotes (valid and expired) and lost quotes, each only above 0; nothing
    // to chart when every total sums to 0 or no kind is above 0. The period is every quote's.
    void eficiencia_data() {
        QTest::addColumn<QList<int>>("documentos"); // per row: 1 order, 0 quote, -1 lost quote; then the total
        QTest::addColumn<bool>("confirmado");
        QTest::addColumn<Entradas>("entradas");
        QTest::newRow("empty table") << QList<int>{} << false << Entradas{};
        QTest::newRow("every total 0") << QList<int>{1, 0, 0, 0} << false << Entradas{};
        QTest::newRow("orders only") << QList<int>{1, 40, 1, 60} << true << Entradas{{"Rezove", R(100)}};
        QTest::newRow("all three") << QList<int>{1, 40, 0, 30, 0, 5, -1, 25} << true
                                   << Entradas{{"Rezove", R(40)}, {"Orçamentos", R(35)}, {"Rezove Perdidas", R(25)}};
        QTest::newRow("a kind at 0 or below is left out")
            << QList<int>{1, 40, 0, -10, -1, 0} << true << Entradas{{"Rezove", R(40)}};
        QTest::newRow("only negative totals") << QList<int>{1, -40, 0, -5} << false << Entradas{};
    }
    void eficiencia() {
        QFETCH(QList<int>, documentos);
        QFETCH(bool, confirmado);
        QFETCH(Entradas, entradas);
        comum::teste::PastaDadosTeste dados;
        auto banco = dados.abre();
        Vendas v(*banco);
        const qint64 ana = v.pessoa("Ana", 0);
        for (int i = 0; i + 1 < documentos.size(); i += 2)
            v.documento(documentos[i] == 1, QStringLiteral("2009-08-%1").arg(10 + i, 2, 10, QLatin1Char('0')), ana,
                        Moeda::deInteiro(documentos[i + 1]), 0, {}, documentos[i] == -1);
        const DadosGrafico d = vendas::GrafEficienciaRezove(*banco, Hoje);
        QCOMPARE(d.Confirmado, confirmado);
        QCOMPARE(EntradasDe(d), entradas);
    }

    // The efficiency period runs from the first to the last quote, orders not included.
    void periodoDaEficiencia() {
        comum::teste::PastaDadosTeste dados;
        auto banco = dados.abre();
        Vendas v(*banco);
        const qint64 ana = v.pessoa("Ana", 0);
        v.documento(true, "2009-01-01", ana, R(10));
        v.documento(false, "2009-03-04 09:00:00", ana, R(10));
        v.documento(false, "2009-05-06", ana, R(10), 0, {}, true);
        v.documento(true, "2009-12-01", ana, R(10));
        const DadosGrafico d = vendas::GrafEficienciaRezove(*banco, Hoje);
        QCOMPARE(d.InicioPeriodo, QStringLiteral("04/03/2009"));
        QCOMPARE(d.FimPeriodo, QStringLiteral("06/05/2009"));
    }
};

QTEST_MAIN(TstGraficos)
#include "tst_graficos.moc"
