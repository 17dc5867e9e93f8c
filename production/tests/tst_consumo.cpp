// The consumption explosion and its report: what a quantity of each kind of product consumes (two
// levels, an input-line composite, an input reached twice, a mix with its loss under each unit of
// sand, a material without a factor or with a zero divisor, a mix without a variant in use, missing
// products and lines), a cycle that leaves Consumo as it was, the period's whole days, each
// connection's own Consumo, and the report's rows, line groups, totals and note.
#include "core/BancoDados.h"
#include "core/Consumo.h"
#include "core/Moeda.h"
#include "products/core/ArvoreComposicao.h"
#include "reports/RelConsumo.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlQuery>
#include <QtTest>

using comum::BancoDados;

namespace {

// Of the blank database: Areia Fina (Agregados, m3, 1200 kg), Cimento 25 (Cimentos, saco, 50 kg),
// Mão-de-Obra (Mãos-de-Obra, HH). Lines 1 to 5 are input lines; 6 is a product line, 7 an input line.
constexpr qint64 AreiaFina = 1, Cimento = 7, MaoDeObra = 15;
// A, C and E inputs; B = 4 C; P = 2 A + 3 B + 1 E; T an input-line composite = 2 A; D = 1 A + 1 T;
// M carries 100 l of mix 9 per unit; N is plain but names mix 9; G holds a product that is gone;
// X and Y contain each other.
constexpr qint64 A = 101, B = 102, C = 103, P = 104, T = 105, D = 106, M = 107, N = 108, X = 109, Y = 110, G = 111,
                 E = 112, Sumido = 999;

struct Base {
    comum::teste::InstalaFalsos falsos;
    comum::teste::PastaDadosTeste dados;
    std::unique_ptr<BancoDados> b = dados.abre();

    Base() {
        b->executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo) VALUES (6, 'Pré-moldados', 0), "
                   "(7, 'Telas', -1)");
        b->executa("UPDATE Produtos SET PrecoCustoComPerda = 200000 WHERE CodigoProduto = ?", {Cimento});
        produto(A, "Arame A", 3, 6, false, 0, 0, 1.0, 20000);
        produto(C, "Estribo C", 3, 1, false, 0, 0, 2.0, 15000);
        produto(E, "Areia Lavada", 1, 9, false, 0, 0, 1000.0, 100000);
        produto(B, "Viga B", 6, 1, true);
        produto(P, "Painel P", 6, 1, true);
        produto(T, "Tela T", 7, 1, true);
        produto(D, "Duplo D", 6, 1, true);
        produto(M, "Laje M", 6, 1, true, 9, 100);
        produto(N, "Bloco N", 6, 1, false, 9, 100);
        produto(X, "Ciclo X", 6, 1, true);
        produto(Y, "Ciclo Y", 6, 1, true);
        produto(G, "Grade G", 6, 1, true);
        for (const auto& [pai, filho, qde] : {std::tuple{B, C, 4.0},
                                              {P, A, 2.0},
                                              {P, B, 3.0},
                                              {P, E, 1.0},
                                              {T, A, 2.0},
                                              {D, A, 1.0},
                                              {D, T, 1.0},
                                              {X, Y, 1.0},
                                              {Y, X, 1.0},
                                              {G, A, 1.0},
                                              {G, Sumido, 1.0}})
            b->executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (?, ?, ?)",
                       {pai, filho, qde});
        // A variant not in use comes first with a loss of its own: only the one in use counts.
        b->executa("INSERT INTO Deviro (Codigo, CodigoTraco, NomeTraco, Plantao, Volumetrico, Perda, Cimento, "
                   "TracoCimentoCod) VALUES (19, 9, 'Velho', 0, 0, 50, 900, 7)");
        b->executa("INSERT INTO Deviro (Codigo, CodigoTraco, NomeTraco, Plantao, Volumetrico, Perda, Cimento, "
                   "AreiaFina, AparMiu, MaodeObra, TracoCimentoCod) VALUES (20, 9, 'Fck 25', -1, 0, 5, 350, 600, "
                   "1.5, 0, 7)");
    }
    void produto(qint64 codigo, const char* nome, qint64 linha, qint64 unidade, bool composto, qint64 traco = 0,
                 double volume = 0, const QVariant& peso = {}, const QVariant& custo = {}) {
        b->executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha, Unidade, Composto, CodigoTraco, "
                   "Volume, Peso, PrecoCustoComPerda) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {codigo, QString::fromUtf8(nome), linha, unidade, composto, traco, volume, peso, custo});
    }
    // A production report of that day with one line per (product, quantity).
    void relatorio(const QString& data, const QList<QPair<qint64, double>>& linhas) {
        b->executa("INSERT INTO VendaOrdemProd (NumeroDocto, DataEmissao) VALUES ('MAA0001', ?)", {data});
        const qint64 num = b->ultimoCodigo();
        for (const auto& [produto, qde] : linhas)
            b->executa("INSERT INTO VendaVedididu (NumRelatorio, CodigoProduto, NumeroDocto, QdeVedididu) "
                       "VALUES (?, ?, 'FAA0001', ?)",
                       {num, produto, qde});
    }
};

// Consumo of a connection summed per input, "code=quantity" by code.
QStringList Somado(BancoDados& b) {
    QStringList r;
    QSqlQuery q = b.consulta("SELECT CodigoProduto, SUM(Quantidade) FROM temp.Consumo GROUP BY CodigoProduto "
                             "ORDER BY CodigoProduto");
    while (q.next())
        r << QStringLiteral("%1=%2").arg(q.value(0).toLongLong()).arg(QString::number(q.value(1).toDouble(), 'f', 6));
    return r;
}

QStringList Esperado(const QList<QPair<qint64, double>>& linhas) {
    QStringList r;
    for (const auto& [codigo, qde] : linhas)
        r << QStringLiteral("%1=%2").arg(codigo).arg(QString::number(qde, 'f', 6));
    return r;
}

int Linhas(BancoDados& b) {
    return b.valor("SELECT COUNT(*) FROM temp.Consumo").toInt();
}

QStringList Textos(const vendas::AvisosReserva& avisos) {
    QStringList r;
    for (const auto& a : avisos)
        r << a.texto;
    return r;
}

// The texts after `rotulo` on the page, up to the next `quantos`.
QStringList Depois(const QStringList& textos, const QString& rotulo, int quantos) {
    const int i = textos.indexOf(rotulo);
    return i < 0 ? QStringList() : textos.mid(i + 1, quantos);
}

} // namespace

using Quantidades = QList<QPair<qint64, double>>;

class TstConsumo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void explosao_data() {
        QTest::addColumn<qint64>("produto");
        QTest::addColumn<double>("quantidade");
        QTest::addColumn<QStringList>("antes"); // changes to the fixture
        QTest::addColumn<Quantidades>("esperado");
        QTest::addColumn<int>("linhas");         // rows appended to Consumo
        QTest::addColumn<QStringList>("avisos"); // texts the warnings contain, in order

        const Quantidades traco{{AreiaFina, 0.42}, {Cimento, 7.35}, {MaoDeObra, 0}};
        QTest::newRow("dois níveis: só os insumos, nunca os compostos de linha de produto")
            << P << 10.0 << QStringList{} << Quantidades{{A, 20}, {C, 120}, {E, 10}} << 3 << QStringList{};
        QTest::newRow("composto de linha de insumo: ele e seus componentes")
            << T << 5.0 << QStringList{} << Quantidades{{A, 10}, {T, 5}} << 2 << QStringList{};
        QTest::newRow("um insumo por dois caminhos soma as duas linhas")
            << D << 1.0 << QStringList{} << Quantidades{{A, 3}, {T, 1}} << 3 << QStringList{};
        // V = 10 × 100 / 1000 = 1 m3: cement 350 / 50 × 1.05; sand 600 / 1.5 = 400 l, 0.4 m3 × 1.05.
        QTest::newRow("traço com perda, areia em m3") << M << 10.0 << QStringList{} << traco << 3 << QStringList{};
        QTest::newRow("areia em litro") << M << 10.0
                                        << QStringList{"UPDATE Produtos SET Unidade = 3 WHERE CodigoProduto = 1"}
                                        << Quantidades{{AreiaFina, 420}, {Cimento, 7.35}, {MaoDeObra, 0}} << 3
                                        << QStringList{};
        QTest::newRow("areia em ton") << M << 10.0
                                      << QStringList{"UPDATE Produtos SET Unidade = 2 WHERE CodigoProduto = 1"}
                                      << Quantidades{{AreiaFina, 0.63}, {Cimento, 7.35}, {MaoDeObra, 0}} << 3
                                      << QStringList{};
        QTest::newRow("areia sem fator: nada dela, aviso com produto e unidade")
            << M << 10.0 << QStringList{"UPDATE Produtos SET Unidade = 5 WHERE CodigoProduto = 1"}
            << Quantidades{{Cimento, 7.35}, {MaoDeObra, 0}} << 2
            << QStringList{"O material \"Areia Fina\" do traço \"Fck 25\" não foi somado: a unidade \"saco\" não "
                           "tem fator de conversão para litros."};
        QTest::newRow("massa aparente zero não divide")
            << M << 10.0 << QStringList{"UPDATE Deviro SET AparMiu = 0 WHERE Codigo = 20"}
            << Quantidades{{Cimento, 7.35}, {MaoDeObra, 0}} << 2 << QStringList{"\"Areia Fina\""};
        QTest::newRow("cimento sem peso não divide")
            << M << 10.0 << QStringList{"UPDATE Produtos SET Peso = 0 WHERE CodigoProduto = 7"}
            << Quantidades{{AreiaFina, 0.42}, {MaoDeObra, 0}} << 2 << QStringList{"\"Cimento 25\""};
        QTest::newRow("perda vazia conta zero")
            << M << 10.0 << QStringList{"UPDATE Deviro SET Perda = NULL WHERE Codigo = 20"}
            << Quantidades{{AreiaFina, 0.4}, {Cimento, 7}, {MaoDeObra, 0}} << 3 << QStringList{};
        QTest::newRow("traço sem variante em uso") << M << 10.0 << QStringList{"UPDATE Deviro SET Plantao = 0"}
                                                   << Quantidades{} << 0 << QStringList{"Traço não encontrado!"};
        QTest::newRow("não composto com traço não soma materiais")
            << N << 10.0 << QStringList{} << Quantidades{} << 0 << QStringList{};
        QTest::newRow("componente apagado: aviso e o resto segue")
            << G << 2.0 << QStringList{} << Quantidades{{A, 2}} << 1 << QStringList{"Produto não encontrado"};
        QTest::newRow("produto apagado") << Sumido << 1.0 << QStringList{} << Quantidades{} << 0
                                         << QStringList{"Produto não encontrado"};
        // Read current: a product whose line is gone is walked as a product line.
        QTest::newRow("linha apagada conta como linha de produto")
            << T << 5.0 << QStringList{"DELETE FROM Linhas WHERE CodigoLinha = 7"} << Quantidades{{A, 10}} << 1
            << QStringList{};
    }
    void explosao() {
        QFETCH(qint64, produto);
        QFETCH(double, quantidade);
        QFETCH(QStringList, antes);
        QFETCH(Quantidades, esperado);
        QFETCH(int, linhas);
        QFETCH(QStringList, avisos);
        Base t;
        for (const QString& sql : antes)
            t.b->executa(sql);
        const vendas::AvisosReserva mostrar = producao::Reservando(*t.b, produto, quantidade);
        QCOMPARE(Somado(*t.b), Esperado(esperado));
        QCOMPARE(Linhas(*t.b), linhas);
        const QStringList textos = Textos(mostrar);
        QCOMPARE(textos.size(), avisos.size());
        for (int i = 0; i < avisos.size(); ++i)
            QVERIFY2(textos.at(i).contains(avisos.at(i)), qPrintable(textos.at(i)));
        QVERIFY(t.falsos.mensagens.mostradas.isEmpty()); // returned, never shown midway

        // The same product produced in a period: the period's run reads the composition graph and
        // each mix once, and must come to the same rows and warnings. A product gone is never
        // produced in a period (the report lists only products that exist).
        if (produto == Sumido) return;
        t.relatorio("2009-08-10", {{produto, quantidade}});
        const vendas::AvisosReserva doPeriodo = producao::FazendoContas(*t.b, QDate(2009, 8, 1), QDate(2009, 8, 31));
        QCOMPARE(Somado(*t.b), Esperado(esperado));
        QCOMPARE(Linhas(*t.b), linhas);
        QCOMPARE(Textos(doPeriodo), textos);
    }

    // Two products of one mix in a period, and a change of the mix between two runs: each volume is
    // worked out on its own, and a run reads the mix as it is when the run starts.
    void umTracoEmDoisProdutos() {
        Base t;
        const qint64 M2 = 120;
        t.produto(M2, "Laje M2", 6, 1, true, 9, 300);
        t.relatorio("2009-08-10", {{M, 10}, {M2, 2}});
        // V = 1 + 0.6 m3: cement 1.6 × 7 × 1.05, sand 1.6 × 0.4 × 1.05.
        QVERIFY(producao::FazendoContas(*t.b, QDate(2009, 8, 1), QDate(2009, 8, 31)).isEmpty());
        QCOMPARE(Somado(*t.b), Esperado({{AreiaFina, 0.672}, {Cimento, 11.76}, {MaoDeObra, 0}}));
        QCOMPARE(Linhas(*t.b), 6);
        t.b->executa("UPDATE Deviro SET Perda = 0, Cimento = 500 WHERE Codigo = 20");
        QVERIFY(producao::FazendoContas(*t.b, QDate(2009, 8, 1), QDate(2009, 8, 31)).isEmpty());
        QCOMPARE(Somado(*t.b), Esperado({{AreiaFina, 0.64}, {Cimento, 16}, {MaoDeObra, 0}}));
    }

    // The period's products, each once with its quantity summed over the reports of whole days from
    // start to end; a second run replaces the first run's rows; a cycle refuses the run whole.
    void periodoEConsumoRefeito() {
        Base t;
        t.relatorio("2009-08-01", {{T, 5}});
        t.relatorio("2009-08-15", {{T, 10}, {N, 3}});
        t.relatorio("2009-08-31 14:00:00", {{T, 15}});
        t.relatorio("2009-07-31 23:59:59", {{T, 1000}});
        t.relatorio("2009-09-01", {{T, 1000}});
        t.relatorio("2009-09-10", {{M, 10}});
        const auto produtos = producao::ProdutosProduzidos(*t.b, QDate(2009, 8, 1), QDate(2009, 8, 31));
        QCOMPARE(produtos, (QList<producao::ProdutoProduzido>{{N, "Bloco N", 3}, {T, "Tela T", 30}}));

        QVERIFY(producao::FazendoContas(*t.b, QDate(2009, 8, 1), QDate(2009, 8, 31)).isEmpty());
        QCOMPARE(Somado(*t.b), Esperado({{A, 60}, {T, 30}}));
        QCOMPARE(Linhas(*t.b), 2); // exploded once, not once per report

        producao::FazendoContas(*t.b, QDate(2009, 9, 2), QDate(2009, 9, 30));
        QCOMPARE(Somado(*t.b), Esperado({{AreiaFina, 0.42}, {Cimento, 7.35}, {MaoDeObra, 0}}));

        // A period ending before it starts lists nothing.
        producao::FazendoContas(*t.b, QDate(2009, 9, 30), QDate(2009, 9, 2));
        QCOMPARE(Linhas(*t.b), 0);

        producao::FazendoContas(*t.b, QDate(2009, 9, 2), QDate(2009, 9, 30));
        t.relatorio("2009-09-11", {{X, 1}});
        try {
            producao::FazendoContas(*t.b, QDate(2009, 9, 2), QDate(2009, 9, 30));
            QFAIL("a cycle must refuse the run");
        } catch (const produtos::ErroComposicao& e) {
            QCOMPARE(e.motivo(), produtos::ErroComposicao::Motivo::Circular);
        }
        QCOMPARE(Somado(*t.b), Esperado({{AreiaFina, 0.42}, {Cimento, 7.35}, {MaoDeObra, 0}}));
        QCOMPARE(t.b->nivelTransacao(), 0);
    }

    // Two PCs: each connection fills and reads its own Consumo; the shared table stays untouched.
    void cadaConexaoComSeuConsumo() {
        Base t;
        t.relatorio("2009-08-10", {{P, 1}});
        t.relatorio("2009-09-10", {{T, 1}});
        auto outra = t.dados.abre();
        producao::FazendoContas(*t.b, QDate(2009, 8, 1), QDate(2009, 8, 31));
        producao::FazendoContas(*outra, QDate(2009, 9, 1), QDate(2009, 9, 30));
        QCOMPARE(Somado(*t.b), Esperado({{A, 2}, {C, 12}, {E, 1}}));
        QCOMPARE(Somado(*outra), Esperado({{A, 2}, {T, 1}}));
        QCOMPARE(producao::LeConsumo(*outra).size(), 2);
        QCOMPARE(t.b->valor("SELECT COUNT(*) FROM main.Consumo").toInt(), 0);
    }

    // Summed rows as the report prints them; a product, line or unit gone leaves its fields empty.
    void leConsumo() {
        Base t;
        producao::Reservando(*t.b, P, 10);
        producao::Reservando(*t.b, A, 5); // an input produced itself adds its own row
        t.b->executa("INSERT INTO temp.Consumo VALUES (?, 4)", {Sumido});
        t.b->executa("UPDATE Produtos SET Unidade = 4242, Peso = NULL WHERE CodigoProduto = ?", {C});
        t.b->executa("UPDATE Produtos SET CodigoLinha = 4242 WHERE CodigoProduto = ?", {E});
        const QList<producao::InsumoConsumido> r = producao::LeConsumo(*t.b);
        QCOMPARE(r.size(), 4);
        // Nothing found: every field empty, sorted first with the line that is gone.
        QCOMPARE(r.at(0), (producao::InsumoConsumido{Sumido, {}, {}, {}, {}, {}, {}}));
        QCOMPARE(r.at(1).NomeProduto, "Areia Lavada");
        QCOMPARE(r.at(1).NomeLinha, "");
        QCOMPARE(r.at(1).Unidade, "m3");
        QCOMPARE(r.at(2).NomeLinha, "FERRAGENS");
        QCOMPARE(r.at(2).NomeProduto, "Arame A");
        QCOMPARE(r.at(2).Quantidade.toDouble(), 25.0);
        QCOMPARE(r.at(2).Peso.toDouble(), 0.025);
        QCOMPARE(r.at(2).PrecoCusto.value<comum::Moeda>(), comum::Moeda::deInteiro(50));
        QCOMPARE(r.at(3).NomeProduto, "Estribo C");
        QCOMPARE(r.at(3).Unidade, "");
        QVERIFY(r.at(3).Peso.isNull());
        QCOMPARE(r.at(3).PrecoCusto.value<comum::Moeda>(), comum::Moeda::deInteiro(180));
    }

    // The document: one heading and one total per line, by line name then input name (code order
    // would bring AGREGADOS back after FERRAGENS), weights, costs, grand total and note.
    void documento() {
        Base t;
        t.relatorio("2009-08-01", {{P, 5}});
        t.relatorio("2009-08-31 14:00:00", {{P, 5}});
        t.relatorio("2009-08-15", {{M, 10}});
        t.relatorio("2009-07-31", {{P, 100}});
        t.relatorio("2009-09-01", {{M, 100}});
        QTemporaryDir tmp;
        const QString logo = tmp.path() + "/logo.png";
        QImage figura(400, 120, QImage::Format_RGB32);
        figura.fill(QColor(40, 90, 160));
        QVERIFY(figura.save(logo));
        producao::RelConsumo r(*t.b, logo, QDate(2009, 8, 1), QDate(2009, 8, 31));
        const comum::Documento d = r.gera();
        r.fecha();
        QVERIFY2(!r.falhou(), qPrintable(r.erro()));
        QCOMPARE(r.Caption, "Relatório de Consumo de Insumos");
        QCOMPARE(d.paginas(), 1);
        const QStringList textos = d.textos(0);
        for (const char* s : {"Consumo de Insumos", "Impresso: segunda-feira, 31 de agosto de 2009",
                              "Período: De 01-08-2009 a 31-08-2009", "Página 1", "Nome do Insumo", "Unid.", "Qde.",
                              "Peso (ton)", "Preço Custo", "* Preço de Custo sem perdas nos produtos"})
            QVERIFY2(textos.contains(QString::fromUtf8(s)), s);

        QStringList grupos;
        for (const QString& s : textos)
            if (QStringList{"AGREGADOS", "CIMENTOS", "FERRAGENS", "MÃOS-DE-OBRA"}.contains(s)) grupos << s;
        QCOMPARE(grupos, (QStringList{"AGREGADOS", "CIMENTOS", "FERRAGENS", "MÃOS-DE-OBRA"}));
        QCOMPARE(textos.count("Total da Linha"), 4);
        QCOMPARE(textos.count("Nome do Insumo"), 4);

        QCOMPARE(Depois(textos, "Areia Fina", 4), (QStringList{"m3", "0,42", "0,50", "Areia Lavada"}));
        QCOMPARE(Depois(textos, "Areia Lavada", 5), (QStringList{"m3", "10,00", "10,00", "100,00", "Total da Linha"}));
        QCOMPARE(Depois(textos, "Cimento 25", 4), (QStringList{"saco", "7,35", "0,37", "147,00"}));
        QCOMPARE(Depois(textos, "Arame A", 4), (QStringList{"kg", "20,00", "0,02", "40,00"}));
        QCOMPARE(Depois(textos, "Estribo C", 5), (QStringList{"unid", "120,00", "0,24", "180,00", "Total da Linha"}));
        QCOMPARE(Depois(textos, "Estribo C", 8).mid(5), (QStringList{"140,00", "0,26", "220,00"}));
        QCOMPARE(Depois(textos, "Mão-de-Obra", 2), (QStringList{"HH", "0,00"}));
        QCOMPARE(Depois(textos, "Total de Todas Linhas", 3), (QStringList{"157,77", "11,13", "467,00"}));
        QVERIFY(t.falsos.mensagens.mostradas.isEmpty());

        // Printed once to PDF, as the preview prints it.
        const QString pasta = qEnvironmentVariable("CONSUMO_PDF", tmp.path());
        {
            QPdfWriter pdf(pasta + "/consumo.pdf");
            QVERIFY(d.imprime(pdf));
        }
        QFile f(pasta + "/consumo.pdf");
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.read(5).startsWith("%PDF"));
    }

    // Warnings shown after the run, each text once; a cycle shows the catalog's message and lists nothing.
    void avisosECiclo() {
        Base t;
        t.b->executa("UPDATE Produtos SET Unidade = 5 WHERE CodigoProduto = 1");
        t.produto(113, "Laje M2", 6, 1, true, 9, 50); // the same mix: its warning is not repeated
        t.relatorio("2009-08-10", {{M, 10}, {G, 1}});
        t.relatorio("2009-08-11", {{M, 10}, {113, 4}});
        {
            producao::RelConsumo r(*t.b, {}, QDate(2009, 8, 1), QDate(2009, 8, 31));
            const comum::Documento d = r.gera();
            r.fecha();
            QVERIFY(!r.falhou() && !r.recusado());
            const QStringList mostradas = t.falsos.mensagens.textos();
            QCOMPARE(mostradas.size(), 2);
            QVERIFY(mostradas.at(1).contains("\"Areia Fina\"") && mostradas.at(1).contains("\"saco\""));
            QCOMPARE(mostradas.at(0), "Produto não encontrado");
            QVERIFY(d.textos(0).contains("Total de Todas Linhas"));
        }
        t.falsos.mensagens.mostradas.clear();
        t.relatorio("2009-08-12", {{X, 1}});
        producao::RelConsumo r(*t.b, {}, QDate(2009, 8, 1), QDate(2009, 8, 31));
        const comum::Documento d = r.gera();
        r.fecha();
        QVERIFY(!r.falhou());
        QVERIFY(r.recusado());
        QCOMPARE(t.falsos.mensagens.textos(), QStringList{"Composição circular: o produto Ciclo X contém a si mesmo."});
        const QStringList textos = d.textos(0);
        QVERIFY(!textos.contains("Total de Todas Linhas"));
        QVERIFY(!textos.contains("Cimento 25"));
    }
};

QTEST_MAIN(TstConsumo)
#include "tst_consumo.moc"
