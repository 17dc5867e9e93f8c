// The sales-by-product report's document: products of the period's orders grouped by the
// capitalised line name, their sums, the formats, line and grand totals, quotes and other days left
// out, the unit and weight of a product that lacks them, the page texts and the contents.
#include "core/BancoDados.h"
#include "core/Programa.h"
#include "reports/RelVendaProduto.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "ui/RelatoriosRezove.h"
#include <QtTest>

using comum::Moeda;

namespace {

struct Base {
    comum::teste::InstalaFalsos falsos;
    comum::teste::PastaDadosTeste dados;
    std::unique_ptr<comum::BancoDados> b = dados.abre();
    qint64 cliente = 0;

    Base() {
        b->executa("INSERT INTO Clientes (Nome, Tipo) VALUES ('Ana', 0)");
        cliente = b->ultimoCodigo();
    }
    qint64 insere(const QString& sql, const QVariantList& valores) {
        b->executa(sql, valores);
        return b->ultimoCodigo();
    }
    qint64 unidade(const QString& nome) { return insere("INSERT INTO Unidades (NomeUnidade) VALUES (?)", {nome}); }
    qint64 linha(const QString& nome) { return insere("INSERT INTO Linhas (NomeLinha) VALUES (?)", {nome}); }
    qint64 produto(qint64 linha, const QString& nome, const QVariant& unidade, const QVariant& volume,
                   const QVariant& peso) {
        return insere("INSERT INTO Produtos (CodigoLinha, NomeProduto, Unidade, Volume, Peso) VALUES (?, ?, ?, ?, ?)",
                      {linha, nome, unidade, volume, peso});
    }
    qint64 documento(bool pedido, const QString& data) {
        return insere("INSERT INTO Venda (Venda, DataDocumento, CodigoCliente) VALUES (?, ?, ?)",
                      {pedido ? -1 : 0, data, cliente});
    }
    void item(qint64 documento, qint64 produto, double qde, double preco, double custo, bool eProduto = true) {
        b->executa("INSERT INTO VendaProdutos (Codigo, Produto, CodigoProduto, QdeComprada, PrecoUnit, PrecoCusto) "
                   "VALUES (?, ?, ?, ?, ?, ?)",
                   {documento, eProduto ? -1 : 0, produto, qde, preco, custo});
    }
    comum::Documento gera(const QDate& inicio = QDate(2009, 8, 1), const QDate& fim = QDate(2009, 8, 31),
                          int produtosPorParte = 60) {
        vendas::RelVendaProduto r(*b, {}, inicio, fim, produtosPorParte);
        comum::Documento d = r.gera();
        r.fecha();
        if (r.falhou()) qWarning() << r.erro();
        return d;
    }
};

// The texts after `rotulo` on the page, up to the next `quantos`.
QStringList Depois(const QStringList& textos, const QString& rotulo, int quantos) {
    const int i = textos.indexOf(rotulo);
    return i < 0 ? QStringList() : textos.mid(i + 1, quantos);
}

QStringList Marcadores(const comum::Documento& d) {
    QStringList r;
    for (const comum::Marcador& m : d.marcadores())
        r << m.texto;
    return r;
}

QStringList Textos(const comum::Documento& d) {
    QStringList r;
    for (int p = 0; p < d.paginas(); ++p)
        r << d.textos(p);
    return r;
}

} // namespace

class TstRelVendaProduto : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    // The whole document of a small period: groups, rows, sums and totals, formats, contents.
    void documento() {
        Base t;
        const qint64 pc = t.unidade("pç");
        const qint64 postes = t.linha("Postes"), postesMinusculo = t.linha("postes"), lajes = t.linha("Lajes");
        const qint64 poste10 = t.produto(postes, "Poste 10", pc, 150.0, 400.0);
        const qint64 poste12 = t.produto(postesMinusculo, "Poste 12", 999, QVariant(), QVariant()); // no unit row
        const qint64 laje = t.produto(lajes, "Laje", pc, 50.0, 120.0);
        const qint64 avulso = t.produto(4242, "Avulso", pc, 0.0, QVariant()); // its line is gone

        const qint64 primeiro = t.documento(true, "2009-08-01");
        t.item(primeiro, poste10, 2, 100, 60);
        t.item(primeiro, laje, 10, 20, 25); // costs more than it sells for
        const qint64 ultimo = t.documento(true, "2009-08-31 14:00:00");
        t.item(ultimo, poste10, 3, 110, 60);
        t.item(ultimo, poste12, 1, 50, 20);
        t.item(ultimo, poste12, 5, 1000, 1, false); // not a product item: not summed
        t.item(t.documento(true, "2009-08-15"), avulso, 1, 10, 5);
        // Left out: a quote in the period, orders the day before and the day after.
        t.item(t.documento(false, "2009-08-10"), poste10, 100, 100, 1);
        t.item(t.documento(true, "2009-07-31"), laje, 100, 100, 1);
        t.item(t.documento(true, "2009-09-01"), laje, 100, 100, 1);

        const comum::Documento d = t.gera();
        QCOMPARE(d.orientacao(), comum::Orientacao::Paisagem);
        QCOMPARE(d.paginas(), 1);
        const QStringList textos = d.textos(0);
        QVERIFY(textos.contains("Relatório de Rezove por Produto"));
        QVERIFY(textos.contains("Impresso: segunda-feira, 31 de agosto de 2009"));
        QVERIFY(textos.contains("Período: De 01-08-2009 a 31-08-2009"));
        QVERIFY(textos.contains("Página 1"));
        QVERIFY(textos.contains(" Nome do Produto"));
        QVERIFY(textos.contains("Diferença"));

        // Rows: the product without a line first, then by line and product name.
        QCOMPARE(Depois(textos, "Avulso", 6), (QStringList{"pç", "1,00", "0,000", "10,00", "5,00", "5,00"}));
        QCOMPARE(Depois(textos, "Laje", 7),
                 (QStringList{"pç", "10,00", "1,20", "0,500", "200,00", "250,00", "-50,00"}));
        QCOMPARE(Depois(textos, "Poste 10", 7),
                 (QStringList{"pç", "5,00", "2,00", "0,750", "530,00", "300,00", "230,00"}));
        QCOMPARE(Depois(textos, "Poste 12", 6),
                 (QStringList{"1,00", "0,000", "50,00", "20,00", "30,00", "Total da Linha"}));
        // Group headers in capitals, one for both spellings of the posts line.
        QCOMPARE(textos.count("LAJES"), 1);
        QCOMPARE(textos.count("POSTES"), 1);
        QVERIFY(!textos.contains("Postes") && !textos.contains("postes"));
        QVERIFY(textos.indexOf("Avulso") < textos.indexOf("LAJES"));
        QVERIFY(textos.indexOf("LAJES") < textos.indexOf("Laje"));
        QVERIFY(textos.indexOf("Laje") < textos.indexOf("POSTES"));
        QVERIFY(textos.indexOf("POSTES") < textos.indexOf("Poste 10"));
        QVERIFY(textos.indexOf("Poste 10") < textos.indexOf("Poste 12"));

        // Line totals after each group and the grand total at the end.
        QCOMPARE(textos.count("Total da Linha"), 3);
        const int ultimaLinha = textos.lastIndexOf("Total da Linha");
        QCOMPARE(textos.mid(ultimaLinha + 1, 6), (QStringList{"6,00", "2,00", "0,750", "580,00", "320,00", "260,00"}));
        QCOMPARE(Depois(textos, "Total de Todas as Linhas", 6),
                 (QStringList{"17,00", "3,20", "1,250", "790,00", "575,00", "215,00"}));

        QCOMPARE(Marcadores(d),
                 (QStringList{"Avulso", "Lajes", "Lajes\\Laje", "Postes", "Postes\\Poste 10", "Postes\\Poste 12"}));
        // A product a part: the parts after the first look their orders up apart, and leave out the
        // same quote and days.
        const comum::Documento porProduto = t.gera(QDate(2009, 8, 1), QDate(2009, 8, 31), 1);
        QCOMPARE(porProduto.textos(0), textos);
        QCOMPARE(Marcadores(porProduto), Marcadores(d));
    }

    // A product whose unit is missing and whose volume and weight cannot be read prints them empty,
    // never the values of the product printed before it.
    void camposIlegiveis() {
        Base t;
        const qint64 l = t.linha("Blocos");
        const qint64 bom = t.produto(l, "A Bloco", t.unidade("pç"), 100.0, 100.0);
        const qint64 ruim = t.produto(l, "B Bloco", 999, QVariant(), QVariant());
        t.b->executa("UPDATE Produtos SET Volume = 'muito', Peso = 'pesado' WHERE CodigoProduto = ?", {ruim});
        const qint64 pedido = t.documento(true, "2009-08-20");
        t.item(pedido, bom, 10, 1, 1);
        t.item(pedido, ruim, 2, 3, 1);
        const QStringList textos = t.gera().textos(0);
        QCOMPARE(Depois(textos, "A Bloco", 7), (QStringList{"pç", "10,00", "1,00", "1,000", "10,00", "10,00", "0,00"}));
        QCOMPARE(Depois(textos, "B Bloco", 5), (QStringList{"2,00", "6,00", "2,00", "4,00", "Total da Linha"}));
    }

    // A period without orders: no group and no row, the grand total line empty.
    void semPedidos() {
        Base t;
        const qint64 p = t.produto(t.linha("Postes"), "Poste", QVariant(), 1.0, 1.0);
        t.item(t.documento(false, "2009-08-10"), p, 1, 1, 1);
        const comum::Documento d = t.gera();
        QCOMPARE(d.paginas(), 1);
        const QStringList textos = d.textos(0);
        QVERIFY(!textos.contains("POSTES"));
        QVERIFY(!textos.contains("Poste"));
        QVERIFY(!textos.contains("Total da Linha"));
        QVERIFY(textos.contains("Total de Todas as Linhas"));
        QVERIFY(Marcadores(d).isEmpty());
    }

    // Many products run over pages: each page numbered, the column titles and the line's name
    // repeated at the top, every product in the contents once.
    void variasPaginas() {
        Base t;
        const qint64 l = t.linha("Blocos");
        const qint64 pedido = t.documento(true, "2009-08-20");
        for (int i = 1; i <= 60; ++i)
            t.item(pedido,
                   t.produto(l, QStringLiteral("Bloco %1").arg(i, 2, 10, QLatin1Char('0')), QVariant(), 1.0, 1.0), i, 1,
                   1);
        const comum::Documento d = t.gera();
        QVERIFY(d.paginas() >= 2);
        for (int pg = 0; pg < d.paginas(); ++pg) {
            const QStringList textos = d.textos(pg);
            QVERIFY(textos.contains(QStringLiteral("Página %1").arg(pg + 1)));
            QVERIFY(textos.contains("BLOCOS"));
            QVERIFY(textos.contains(" Nome do Produto"));
        }
        QCOMPARE(Marcadores(d).size(), 61);
        QCOMPARE(Depois(d.textos(d.paginas() - 1), "Total de Todas as Linhas", 1), QStringList{"1.830,00"});
    }

    // Report 6 of the program's list is this report, for the period last confirmed; nothing for
    // another number or for a period that is no pair of dates.
    void listaDoPrograma_data() {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<bool>("feito");
        QTest::newRow("6") << 6 << "01-08-2009" << true;
        QTest::newRow("6 without a period") << 6 << "" << false;
        QTest::newRow("1") << 1 << "01-08-2009" << false;
        QTest::newRow("7") << 7 << "01-08-2009" << false;
    }
    void listaDoPrograma() {
        QFETCH(int, numero);
        QFETCH(QString, inicio);
        QFETCH(bool, feito);
        Base t;
        comum::programa().PeriodoInicial = inicio;
        comum::programa().PeriodoFinal = QStringLiteral("31-08-2009");
        const std::unique_ptr<comum::Relatorio> r = vendas::RelatoriosRezove(*t.b, {})(numero);
        QCOMPARE(dynamic_cast<vendas::RelVendaProduto*>(r.get()) != nullptr, feito);
        if (feito) QCOMPARE(r->Caption, QStringLiteral("Relatório de Rezove por Produto"));
    }

    // More products than one part holds, in lines whose names differ only in letter case, some
    // unsold and one sold only as a non-product item: the pages and contents made a part at a
    // time, parts ending anywhere in a line, are those of one whole read.
    void partesComoLeituraInteira() {
        Base t;
        const qint64 pc = t.unidade("pç");
        const qint64 linhas[] = {t.linha("Postes"), t.linha("postes"), t.linha("Lajes")};
        const qint64 pedido = t.documento(true, "2009-08-10");
        double quantidade = 0;
        for (int i = 0; i < 150; ++i) {
            const qint64 p = t.produto(
                linhas[i % 3], QStringLiteral("Produto %1").arg(149 - i, 3, 10, QLatin1Char('0')), pc, 10.0, 20.0);
            if (i % 10 == 3) continue; // unsold
            const bool comoProduto = i != 5;
            t.item(pedido, p, 1 + i, 2, 1, comoProduto);
            if (comoProduto) quantidade += 1 + i;
        }
        const comum::Documento inteira = t.gera(QDate(2009, 8, 1), QDate(2009, 8, 31), 100000);
        const QStringList esperado = Textos(inteira);
        QVERIFY(inteira.paginas() > 2);
        QCOMPARE(Depois(esperado, "Total de Todas as Linhas", 1), QStringList{QLocale().toString(quantidade, 'f', 2)});
        QVERIFY(esperado.contains("Produto 144")); // sold only as a non-product item
        QVERIFY(!esperado.contains("Produto 146"));
        for (int parte : {1, 7, 60}) {
            const comum::Documento d = t.gera(QDate(2009, 8, 1), QDate(2009, 8, 31), parte);
            QCOMPARE(Textos(d), esperado);
            QCOMPARE(Marcadores(d), Marcadores(inteira));
        }
    }

    // Two previews open at once, each made a page at a time in turn and a part of one product at
    // a time: each keeps its own period's orders to the last page.
    void duasPreviasAoMesmoTempo() {
        Base t;
        const qint64 pc = t.unidade("pç");
        const qint64 linha = t.linha("Postes");
        const qint64 agosto = t.documento(true, "2009-08-10"), setembro = t.documento(true, "2009-09-10");
        for (int i = 0; i < 150; ++i) {
            const qint64 p = t.produto(linha, QStringLiteral("Produto %1").arg(i, 3, 10, QLatin1Char('0')), pc, 10.0, 20.0);
            t.item(agosto, p, 1, 2, 1);
            t.item(setembro, p, 3, 2, 1);
        }
        const QDate periodos[][2] = {{QDate(2009, 8, 1), QDate(2009, 8, 31)}, {QDate(2009, 9, 1), QDate(2009, 9, 30)}};
        std::unique_ptr<vendas::RelVendaProduto> r[2];
        std::shared_ptr<const comum::Documento> d[2];
        for (int k = 0; k < 2; ++k) {
            r[k] = std::make_unique<vendas::RelVendaProduto>(*t.b, QString(), periodos[k][0], periodos[k][1], 1);
            d[k] = r[k]->comeca();
        }
        bool fim[2] = {};
        for (int paginas = 2; !fim[0] || !fim[1]; ++paginas)
            for (int k = 0; k < 2; ++k)
                if (!fim[k]) fim[k] = r[k]->continua(paginas, 0);
        for (int k = 0; k < 2; ++k) {
            r[k]->fecha();
            QVERIFY(!r[k]->falhou());
            QVERIFY(d[k]->paginas() > 2);
            QCOMPARE(Textos(*d[k]), Textos(t.gera(periodos[k][0], periodos[k][1])));
        }
        QCOMPARE(Depois(Textos(*d[1]), "Total de Todas as Linhas", 1), QStringList{QLocale().toString(450.0, 'f', 2)});
    }
};

QTEST_MAIN(TstRelVendaProduto)
#include "tst_relvendaproduto.moc"
