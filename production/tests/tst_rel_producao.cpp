// The documents of the orders not produced and of the products produced in a period: rows and
// their order, headings, lookups that find nothing left empty, formats, totals, the contents
// entries and the page numbers.
#include "core/BancoDados.h"
#include "core/Consumo.h"
#include "reports/RelNaoProd.h"
#include "reports/RelVedididu.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include <QtTest>

namespace {

struct Base {
    comum::teste::InstalaFalsos falsos;
    comum::teste::PastaDadosTeste dados;
    std::unique_ptr<comum::BancoDados> b = dados.abre();

    qint64 insere(const QString& sql, const QVariantList& valores) {
        b->executa(sql, valores);
        return b->ultimoCodigo();
    }
    qint64 unidade(const QString& nome) { return insere("INSERT INTO Unidades (NomeUnidade) VALUES (?)", {nome}); }
    qint64 linha(const QString& nome) { return insere("INSERT INTO Linhas (NomeLinha) VALUES (?)", {nome}); }
    qint64 produto(qint64 linha, const QString& nome, const QVariant& unidade, const QVariant& peso,
                   const QVariant& volume = {}, const QVariant& custo = {}) {
        return insere("INSERT INTO Produtos (CodigoLinha, NomeProduto, Unidade, Peso, Volume, PrecoCustoSemPerda) "
                      "VALUES (?, ?, ?, ?, ?, ?)",
                      {linha, nome, unidade, peso, volume, custo});
    }
    qint64 venda(const QString& numero, qint64 cliente) {
        return insere("INSERT INTO Venda (NumeroDocumento, Venda, CodigoCliente) VALUES (?, -1, ?)", {numero, cliente});
    }
    qint64 ordem(const QString& numero, qint64 venda, const QString& data, bool produzido = false) {
        return insere("INSERT INTO VendaOrdemFabrica (Codigo, NumeroDocto, DataEmissao, Produzido) VALUES (?, ?, ?, ?)",
                      {venda, numero, data, produzido ? -1 : 0});
    }
    void fabricar(qint64 ordem, qint64 produto, double qde) {
        b->executa("INSERT INTO VendaFabricar (NumOrdem, CodigoProduto, QdeFabricar) VALUES (?, ?, ?)",
                   {ordem, produto, qde});
    }
    // A production report of one line.
    void produz(const QString& data, const QString& ordem, qint64 produto, double qde) {
        const qint64 rel = insere("INSERT INTO VendaOrdemProd (NumeroDocto, DataEmissao) VALUES ('000001', ?)", {data});
        b->executa("INSERT INTO VendaVedididu (NumRelatorio, CodigoProduto, NumeroDocto, QdeVedididu) "
                   "VALUES (?, ?, ?, ?)",
                   {rel, produto, ordem, qde});
    }
};

QStringList Marcadores(const comum::Documento& d) {
    QStringList r;
    for (const comum::Marcador& m : d.marcadores())
        r << m.texto;
    return r;
}

// The texts after `rotulo` on the page, up to the next `quantos`.
QStringList Depois(const QStringList& textos, const QString& rotulo, int quantos) {
    const int i = textos.indexOf(rotulo);
    return i < 0 ? QStringList() : textos.mid(i + 1, quantos);
}

QStringList Textos(const comum::Documento& d) {
    QStringList r;
    for (int p = 0; p < d.paginas(); ++p)
        r << d.textos(p);
    return r;
}

template <typename R> comum::Documento Gera(R& r) {
    comum::Documento d = r.gera();
    r.fecha();
    if (r.falhou()) qWarning() << r.erro();
    return d;
}

} // namespace

class TstRelProducao : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void naoProduzidas() {
        Base t;
        const qint64 pc = t.unidade("pç");
        const qint64 postes = t.linha("Postes");
        const qint64 poste = t.produto(postes, "Poste", pc, 1234.56);
        const qint64 laje = t.produto(postes, "Laje", pc, 80.0);
        const qint64 bloco = t.produto(postes, "Bloco", 999, QVariant()); // unit gone, no weight
        const qint64 orfao = t.produto(4242, "Órfão", pc, 1.0);           // line gone
        const qint64 ana = t.insere("INSERT INTO Clientes (Nome, Tipo) VALUES ('Ana', 0)", {});

        // Numbers order the orders, whatever their dates.
        const qint64 f2 = t.ordem("FAA0002", t.venda("PAA0005", ana), "2009-08-20");
        t.fabricar(f2, poste, 10);
        t.fabricar(f2, laje, 5);
        t.fabricar(f2, bloco, 2.5);
        t.produz("2009-08-21", "FAA0002", poste, 4);
        t.produz("2009-08-22", "FAA0002", laje, 5); // fully produced: no row
        t.fabricar(t.ordem("FAA0001", 0, "2009-08-25"), laje, 3);
        const qint64 f3 = t.ordem("FAA0003", t.venda("PAA0007", 777), "2009-08-26"); // customer gone
        t.fabricar(f3, poste, 1);
        t.fabricar(f3, orfao, 2);
        t.fabricar(t.ordem("FAA0004", 555, "2009-08-27"), laje, 1); // sale gone
        const qint64 f5 = t.ordem("FAA0005", 0, "2009-08-28");      // owes nothing: no heading
        t.fabricar(f5, laje, 2);
        t.produz("2009-08-29", "FAA0005", laje, 3);
        t.fabricar(t.ordem("FAA0006", 0, "2009-08-28", true), laje, 9); // produced

        producao::RelNaoProd r(*t.b, {});
        const comum::Documento d = Gera(r);
        QVERIFY(!r.falhou());
        QCOMPARE(d.titulo(), QStringLiteral("Ordens de Fabr. não concluidas"));
        QCOMPARE(d.paginas(), 1);
        const QStringList x = d.textos(0);
        QVERIFY(x.contains("Ordens de Fabricação não produzidas"));
        QVERIFY(x.contains("Impresso: segunda-feira, 31 de agosto de 2009"));
        QCOMPARE(x.count("Nome do Produto"), 4);
        QVERIFY(x.contains("Falta Produzir  "));
        QCOMPARE(Depois(x, "FAA-0001", 3), (QStringList{"Emitida:25/08/2009", "PAA-0000", "Reposição do Estoque"}));
        QCOMPARE(Depois(x, "FAA-0002", 3), (QStringList{"Emitida:20/08/2009", "PAA-0005", "Ana"}));
        QCOMPARE(Depois(x, "FAA-0003", 2), (QStringList{"Emitida:26/08/2009", "PAA-0007"}));
        QCOMPARE(Depois(x, "FAA-0004", 2), (QStringList{"Emitida:27/08/2009", "PAA-0000"}));
        QVERIFY(!x.contains("FAA-0005") && !x.contains("FAA-0006"));
        QVERIFY(x.indexOf("FAA-0001") < x.indexOf("FAA-0002"));
        QCOMPARE(Depois(x, "Poste", 3), (QStringList{"1.234,6", "pç", "6"}));
        QCOMPARE(Depois(x, "Bloco", 2), (QStringList{"2,5", "FAA-0003"})); // no weight, no unit
        QVERIFY(!x.contains("Órfão"));
        const QStringList ordem3 = Depois(x, "PAA-0007", 10);
        QCOMPARE(ordem3.value(0), QStringLiteral("Nome do Produto")); // customer empty
        QCOMPARE(ordem3.mid(4, 6),
                 (QStringList{"Poste", "1.234,6", "pç", "1", "2", "FAA-0004"})); // product gone: only its quantity
        QCOMPARE(x.count("Laje"), 2);                                            // FAA0001 and FAA0004
        QCOMPARE(Marcadores(d), (QStringList{"FAA0001", "FAA0001\\Laje", "FAA0002", "FAA0002\\Poste", "FAA0002\\Bloco",
                                             "FAA0003", "FAA0003\\Poste", "FAA0003\\", "FAA0004", "FAA0004\\Laje"}));
        QCOMPARE(x.mid(x.size() - 4), (QStringList{"Página", "1", "de", "1"}));
    }

    void naoProduzidasVazio() {
        Base t;
        t.ordem("FAA0001", 0, "2009-08-25", true);
        producao::RelNaoProd r(*t.b, {});
        const comum::Documento d = Gera(r);
        QCOMPARE(d.paginas(), 1);
        const QStringList x = d.textos(0);
        QVERIFY(x.contains("Ordens de Fabricação não produzidas"));
        QVERIFY(!x.contains("Nome do Produto"));
        QCOMPARE(x.mid(x.size() - 4), (QStringList{"Página", "1", "de", "1"}));
        QVERIFY(d.marcadores().isEmpty());
    }

    // Many orders: every page numbered "Página n de m", each order's heading on the page of its rows.
    void naoProduzidasPaginas() {
        Base t;
        const qint64 p = t.produto(t.linha("Postes"), "Poste", t.unidade("pç"), 10.0);
        for (int i = 1; i <= 60; ++i)
            t.fabricar(t.ordem(QStringLiteral("FAA%1").arg(i, 4, 10, QLatin1Char('0')), 0, "2009-08-01"), p, i);
        producao::RelNaoProd r(*t.b, {});
        const comum::Documento d = Gera(r);
        QVERIFY(d.paginas() > 2);
        int ordens = 0;
        for (int i = 0; i < d.paginas(); ++i) {
            const QStringList x = d.textos(i);
            QCOMPARE(x.mid(x.size() - 4),
                     (QStringList{"Página", QString::number(i + 1), "de", QString::number(d.paginas())}));
            QVERIFY(x.contains("Nome do Produto"));
            for (const QString& s : x)
                if (s.startsWith("FAA-")) {
                    ++ordens;
                    QCOMPARE(Depois(x, s, 8).value(7), QStringLiteral("Poste"));
                }
        }
        QCOMPARE(ordens, 60);
        QCOMPARE(d.marcadores().size(), 120);
    }

    void produzidos() {
        Base t;
        const qint64 pc = t.unidade("pç");
        const qint64 postes = t.linha("postes"), lajes = t.linha("Lajes");
        // 20 kg and 250 l a unit, 12,50 a unit at cost.
        const qint64 poste = t.produto(postes, "Poste", pc, 20.0, 250.0, 125000);
        const qint64 laje = t.produto(lajes, "Laje", 999, 100.0, 50.0, QVariant()); // unit gone, no cost
        const qint64 orfao = t.produto(4242, "Órfão", pc, 1.0, 1.0, 10000);         // line gone
        t.produz("2009-08-01", "FAA0001", poste, 5);
        t.produz("2009-08-15", "FAA0001", poste, 10);
        t.produz("2009-08-31 14:00:00", "FAA0002", poste, 25);
        t.produz("2009-08-10", "FAA0002", laje, 3);
        t.produz("2009-08-10", "FAA0002", orfao, 7);
        t.produz("2009-07-31", "FAA0001", poste, 100); // a day outside at each end
        t.produz("2009-09-01", "FAA0001", laje, 100);

        producao::RelVedididu r(*t.b, {}, QDate(2009, 8, 1), QDate(2009, 8, 31));
        const comum::Documento d = Gera(r);
        QVERIFY(!r.falhou());
        QCOMPARE(d.titulo(), QStringLiteral("Relatório de Produção"));
        QCOMPARE(d.paginas(), 1);
        const QStringList x = d.textos(0);
        QVERIFY(x.contains("Produtos Produzidos"));
        QVERIFY(x.contains("Impresso: segunda-feira, 31 de agosto de 2009"));
        QVERIFY(x.contains("Período: De 01-08-2009 a 31-08-2009"));
        QVERIFY(x.contains("Página 1"));
        QVERIFY(x.contains("* Preço de Custo sem perdas nos produtos"));
        QCOMPARE(x.count("Preço Custo"), 2);
        // Lines in capitals by name; each product once with the period's sum.
        QVERIFY(x.indexOf("LAJES") >= 0 && x.indexOf("LAJES") < x.indexOf("POSTES"));
        QCOMPARE(Depois(x, "Laje", 3), (QStringList{"3", "0,30", "0,15"}));
        QCOMPARE(Depois(x, "Laje", 4).value(3), QStringLiteral("Total da Linha")); // no unit, no cost
        QCOMPARE(Depois(x, "Poste", 5), (QStringList{"pç", "40", "0,80", "10,00", "500,00"}));
        QCOMPARE(Depois(x, "Poste", 10).mid(5), (QStringList{"Total da Linha", "40", "0,80", "10,00", "500,00"}));
        QVERIFY(!x.contains("Órfão"));
        QCOMPARE(Depois(x, "Total de Todas as Linhas", 4), (QStringList{"43", "1,10", "10,15", "500,00"}));
    }

    void produzidosVazio() {
        Base t;
        const qint64 p = t.produto(t.linha("Postes"), "Poste", t.unidade("pç"), 10.0);
        t.produz("2009-07-31", "FAA0001", p, 5);
        producao::RelVedididu r(*t.b, {}, QDate(2009, 8, 1), QDate(2009, 8, 31));
        const comum::Documento d = Gera(r);
        QVERIFY(!r.falhou());
        QCOMPARE(d.paginas(), 1);
        const QStringList x = d.textos(0);
        QVERIFY(x.contains("Produtos Produzidos"));
        QVERIFY(x.contains("Total de Todas as Linhas"));
        QVERIFY(!x.contains("Poste") && !x.contains("Total da Linha"));
    }

    // A long period is read a few products at a time as the pages are made: the pages equal those
    // of one whole read, and of the read through the period's reports that a short period takes.
    void produzidosPorPartes() {
        Base t;
        const qint64 pc = t.unidade("pç");
        // Two lines whose names differ only in case print as one group; the fourth line is gone.
        const qint64 linhas[] = {t.linha("Postes"), t.linha("postes"), t.linha("Lajes"), 4242};
        QList<qint64> produtos;
        for (int i = 0; i < 260; ++i) {
            // every fifth without weight, volume or cost, listed after one that has them
            const bool semDados = i % 5 == 4;
            produtos << t.produto(linhas[i % 4], QStringLiteral("Produto %1").arg(259 - i, 3, 10, QLatin1Char('0')), pc,
                                  semDados ? QVariant() : QVariant(10.0), semDados ? QVariant() : QVariant(20.0),
                                  semDados ? QVariant() : QVariant(10000 * (i + 1)));
        }
        // Each product in a report of its own and, every third, in two more lines of one report;
        // every seventh made only after the period.
        const qint64 varias = t.insere("INSERT INTO VendaOrdemProd (NumeroDocto, DataEmissao) VALUES ('000002', ?)",
                                       {QStringLiteral("2009-08-20")});
        for (int i = 0; i < produtos.size(); ++i) {
            if (i % 7 == 6) {
                t.produz("2009-09-01", "FAA0001", produtos[i], 50);
                continue;
            }
            t.produz(QStringLiteral("2009-08-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')), "FAA0001", produtos[i],
                     1 + i);
            if (i % 3 == 0)
                for (double qde : {2.0, 3.0})
                    t.b->executa("INSERT INTO VendaVedididu (NumRelatorio, CodigoProduto, NumeroDocto, QdeVedididu) "
                                 "VALUES (?, ?, 'FAA0001', ?)",
                                 {varias, produtos[i], qde});
        }
        const QDate de(2009, 8, 1), ate(2009, 8, 31);
        QVERIFY(producao::PeriodoLongo(*t.b, de, ate));
        producao::RelVedididu inteiro(*t.b, {}, de, ate, 0);
        const comum::Documento d = Gera(inteiro);
        QVERIFY(!inteiro.falhou());
        QVERIFY(d.paginas() > 2);
        const QStringList esperado = Textos(d);
        QCOMPARE(Depois(esperado, "Produto 259", 5), (QStringList{"pç", "6", "0,06", "0,12", "6,00"}));
        // Without weight, volume or cost those columns stay empty.
        QCOMPARE(Depois(esperado, "Produto 254", 5), (QStringList{"pç", "6", "0,06", "0,12", "36,00"}));
        QCOMPARE(Depois(esperado, "Produto 255", 3), (QStringList{"pç", "5", "Produto 258"}));
        QVERIFY(!esperado.contains("Produto 253")); // made after the period
        QVERIFY(!esperado.contains("Produto 256")); // its line is gone
        QCOMPARE(esperado.count("POSTES"), 1);
        QCOMPARE(esperado.count("LAJES"), 1);

        for (int parte : {1, 7, 60}) {
            producao::RelVedididu r(*t.b, {}, de, ate, parte);
            QCOMPARE(Textos(Gera(r)), esperado);
        }
        const QList<producao::ProdutoProduzido> somas = producao::ProdutosProduzidos(*t.b, de, ate);
        QCOMPARE(somas.size(), 260 - 260 / 7);

        // Reports without lines in another year make the same period a short one.
        for (int i = 0; i < 800; ++i)
            t.insere("INSERT INTO VendaOrdemProd (NumeroDocto, DataEmissao) VALUES ('000003', '2010-01-05')", {});
        QVERIFY(!producao::PeriodoLongo(*t.b, de, ate));
        producao::RelVedididu curto(*t.b, {}, de, ate);
        QCOMPARE(Textos(Gera(curto)), esperado);
        QCOMPARE(producao::ProdutosProduzidos(*t.b, de, ate), somas);

        // The whole history holds every report, numbered without a gap: its sums go along the
        // product index, passing over lines of no report (numbered past the last, between two,
        // none); once a report is gone, each line's report is looked up. Each state is compared
        // with the pages read by parts.
        const QDate desde(2000, 1, 1), agora(2026, 12, 31);
        const QList<producao::ProdutoProduzido> tudo = producao::ProdutosProduzidos(*t.b, desde, agora);
        QCOMPARE(tudo.size(), 260);
        const auto linhaSemRelatorio = [&](const QVariant& numero) {
            t.b->executa("INSERT INTO VendaVedididu (NumRelatorio, CodigoProduto, NumeroDocto, QdeVedididu) "
                         "VALUES (?, ?, 'FAA0001', 1000)",
                         {numero, produtos[0]});
        };
        const qint64 ultimo = t.b->valor("SELECT MAX(NumRelatorio) FROM VendaOrdemProd").toLongLong();
        for (int estado = 0; estado < 5; ++estado) {
            if (estado == 1) linhaSemRelatorio(ultimo + 1);
            if (estado == 2) linhaSemRelatorio(varias + 0.5);
            if (estado == 3) linhaSemRelatorio(QVariant());
            if (estado == 4) t.b->executa("DELETE FROM VendaOrdemProd WHERE NumRelatorio = ?", {varias});
            if (estado < 4) QCOMPARE(producao::ProdutosProduzidos(*t.b, desde, agora), tudo);
            producao::RelVedididu inteiro(*t.b, {}, desde, agora, 0), partes(*t.b, {}, desde, agora, 7);
            const QStringList x = Textos(Gera(inteiro));
            QVERIFY(x.contains("Produto 253"));
            QCOMPARE(Depois(x, "Produto 259", 2).value(1), QString(estado < 4 ? "6" : "1"));
            QCOMPARE(Textos(Gera(partes)), x);
        }

        // A long period with no movement: the grand total alone.
        const QDate de2010(2010, 1, 1), ate2010(2010, 12, 31);
        QVERIFY(producao::PeriodoLongo(*t.b, de2010, ate2010));
        producao::RelVedididu vazio(*t.b, {}, de2010, ate2010, 7);
        const comum::Documento v = Gera(vazio);
        QCOMPARE(v.paginas(), 1);
        QVERIFY(v.textos(0).contains("Total de Todas as Linhas"));
        QVERIFY(!v.textos(0).contains("Total da Linha"));
        QVERIFY(producao::ProdutosProduzidos(*t.b, de2010, ate2010).isEmpty());
    }
};

QTEST_MAIN(TstRelProducao)
#include "tst_rel_producao.moc"
