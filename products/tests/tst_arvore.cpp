// The composition walk: order and quantities level by level, repeated and missing components,
// the cycle and size guards (nothing handed to the caller's action), containment and the
// dependency order. Every walk runs twice: reading the database per level and on a graph read once.
#include "core/ArvoreComposicao.h"
#include "core/BancoDados.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include <QHash>
#include <QtTest>

using namespace produtos;

namespace {

// A catalog written in letters: produtos "A* B X" declares A composite (trailing *) and B, X plain;
// composicoes "A:2B,4X;B:3C" are the Composicao rows in stored order. A letter never declared is a
// missing product. Product names are "Produto <letter>".
class Catalogo {
public:
    Catalogo(const QString& produtos, const QString& composicoes) : banco(dados.abre()) {
        for (const QString& p : produtos.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QChar l = p.at(0);
            banco->executa("INSERT INTO Produtos (NomeProduto, Composto) VALUES (?, ?)",
                           {QStringLiteral("Produto ") + l, p.endsWith(QLatin1Char('*'))});
            Registra(l, banco->ultimoCodigo());
        }
        for (const QString& c : composicoes.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const qint64 pai = codigo(c.at(0));
            for (const QString& k : c.mid(2).split(QLatin1Char(','))) {
                const QChar l = k.back();
                banco->executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (?, ?, ?)",
                               {pai, codigo(l), k.chopped(1).toDouble()});
            }
        }
    }

    qint64 codigo(QChar l) {
        if (!codigos_.contains(l)) Registra(l, 9000 + l.unicode()); // missing from Produtos
        return codigos_.value(l);
    }

    // "A:5 B:10 Z?:2": letter, "?" when not found, quantity.
    QString Texto(const Expansao& e) const {
        QStringList r;
        for (const EntradaExpansao& x : e)
            r << QString(letras_.value(x.CodigoProduto)) + (x.Encontrado ? "" : "?") + ":" +
                     QString::number(x.Quantidade);
        return r.join(' ');
    }
    static QString Niveis(const Expansao& e) {
        QStringList r;
        for (const EntradaExpansao& x : e)
            r << QString::number(x.Nivel);
        return r.join(' ');
    }
    // Each entry's parent entry is one level up and names it in Composicao.
    bool PaisCoerentes(const Expansao& e) {
        for (size_t i = 1; i < e.size(); ++i) {
            const EntradaExpansao& x = e[i];
            if (x.Pai < 0 || size_t(x.Pai) >= i || e[size_t(x.Pai)].Nivel != x.Nivel - 1) return false;
            if (banco
                    ->valor("SELECT COUNT(*) FROM Composicao WHERE CodigoProduto = ? AND ProdComponente = ?",
                            {e[size_t(x.Pai)].CodigoProduto, x.CodigoProduto})
                    .toInt() == 0)
                return false;
        }
        return e.empty() || e[0].Pai == -1;
    }

    comum::teste::PastaDadosTeste dados;
    std::unique_ptr<comum::BancoDados> banco;

private:
    void Registra(QChar l, qint64 c) {
        codigos_.insert(l, c);
        letras_.insert(c, l);
    }
    QHash<QChar, qint64> codigos_;
    QHash<qint64, QChar> letras_;
};

// The per-level walk and the graph's walk; "-" when neither refused, else the refusal's text.
struct Resultado {
    Expansao banco, grafo;
    QString erroBanco = "-", erroGrafo = "-";
    int acoes = 0; // calls of the caller's action over both walks
};

Resultado Caminha(Catalogo& c, QChar topo, double qde) {
    Resultado r;
    const qint64 codigo = c.codigo(topo);
    try {
        ExpandeComposicao(*c.banco, codigo, qde, [&](const EntradaExpansao& e) {
            r.banco.push_back(e);
            ++r.acoes;
        });
    } catch (const ErroComposicao& e) {
        r.erroBanco = e.texto();
    }
    try {
        GrafoComposicao(*c.banco).Expande(codigo, qde, [&](const EntradaExpansao& e) {
            r.grafo.push_back(e);
            ++r.acoes;
        });
    } catch (const ErroComposicao& e) {
        r.erroGrafo = e.texto();
    }
    return r;
}

} // namespace

class TstArvore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void expansao_data() {
        QTest::addColumn<QString>("produtos");
        QTest::addColumn<QString>("composicoes");
        QTest::addColumn<double>("quantidade");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<QString>("niveis");
        // A of 2 composite B and 4 plain X, B of 3 C: reserving 5 of A
        QTest::newRow("reservation example") << "A* B* X C"
                                             << "A:2B,4X;B:3C" << 5.0 << "A:5 B:10 X:20 C:30"
                                             << "0 1 1 2";
        // P of 2 input A and 3 composite B, B of 4 C: producing 10 of P
        QTest::newRow("consumption example") << "P* A B* C"
                                             << "P:2A,3B;B:4C" << 10.0 << "P:10 A:20 B:30 C:120"
                                             << "0 1 1 2";
        // A of composite B (2) and plain C (3), B of plain D (5): delivering 1 of A
        QTest::newRow("delivery example") << "A* B* C D"
                                          << "A:2B,3C;B:5D" << 1.0 << "A:1 B:2 C:3 D:10"
                                          << "0 1 1 2";
        // level by level: B's child comes after every child of A, though B is first
        QTest::newRow("breadth first, stored order") << "A* B* C* X Y Z"
                                                     << "A:1C,1B,1X;C:2Y;B:3Z" << 1.0 << "A:1 C:1 B:1 X:1 Y:2 Z:3"
                                                     << "0 1 1 1 2 2";
        QTest::newRow("component twice under one parent") << "A* X"
                                                          << "A:2X,3X" << 1.0 << "A:1 X:2 X:3"
                                                          << "0 1 1";
        // D under both B and C is no cycle: it is nobody's ancestor twice
        QTest::newRow("shared composite under two parents")
            << "A* B* C* D* X"
            << "A:1B,2C;B:1D;C:1D;D:5X" << 2.0 << "A:2 B:2 C:4 D:2 D:4 X:10 X:20"
            << "0 1 1 2 2 3 3";
        QTest::newRow("missing component: listed, not expanded") << "A* X"
                                                                 << "A:2Z,1X;Z:4X" << 3.0 << "A:3 Z?:6 X:3"
                                                                 << "0 1 1";
        QTest::newRow("missing product at the top") << "X"
                                                    << "" << 1.0 << "Z?:1"
                                                    << "0";
        QTest::newRow("plain product keeps stored rows unwalked") << "A X"
                                                                  << "A:2X" << 1.0 << "A:1"
                                                                  << "0";
        QTest::newRow("composite without rows") << "A*"
                                                << "" << 4.0 << "A:4"
                                                << "0";
        QTest::newRow("quantity 0 still lists the tree") << "A* B* X"
                                                         << "A:2B;B:3X" << 0.0 << "A:0 B:0 X:0"
                                                         << "0 1 2";
        QTest::newRow("fractional quantities multiply") << "A* B* X"
                                                        << "A:0.5B;B:0.25X" << 8.0 << "A:8 B:4 X:1"
                                                        << "0 1 2";
    }
    void expansao() {
        QFETCH(QString, produtos);
        QFETCH(QString, composicoes);
        QFETCH(double, quantidade);
        QFETCH(QString, esperado);
        QFETCH(QString, niveis);
        Catalogo c(produtos, composicoes);
        const QChar topo = esperado.at(0);
        const Resultado r = Caminha(c, topo, quantidade);
        QCOMPARE(r.erroBanco, QString("-"));
        QCOMPARE(r.erroGrafo, QString("-"));
        QCOMPARE(c.Texto(r.banco), esperado);
        QCOMPARE(Catalogo::Niveis(r.banco), niveis);
        QVERIFY(c.PaisCoerentes(r.banco));
        QVERIFY(r.grafo == r.banco);
        QVERIFY(ExpandeComposicao(*c.banco, c.codigo(topo), quantidade) == r.banco);
    }

    // What the callers' mix and stock steps read comes with each entry.
    void entradaTrazDadosDoProduto() {
        Catalogo c("", "");
        auto& b = *c.banco;
        b.executa("INSERT INTO Linhas (NomeLinha, Insumo) VALUES ('Postes', 0), ('Areias', -1)");
        const qint64 linhaProdutos = b.valor("SELECT CodigoLinha FROM Linhas WHERE NomeLinha = 'Postes'").toLongLong();
        const qint64 linhaInsumos = b.valor("SELECT CodigoLinha FROM Linhas WHERE NomeLinha = 'Areias'").toLongLong();
        b.executa("INSERT INTO Produtos (NomeProduto, CodigoLinha, Composto, CodigoTraco, Volume) "
                  "VALUES ('Poste d''Água', ?, -1, 7, 250.5)",
                  {linhaProdutos});
        const qint64 poste = b.ultimoCodigo();
        b.executa("INSERT INTO Produtos (NomeProduto, CodigoLinha, Composto, CodigoTraco, Volume) "
                  "VALUES ('Areia lavada', ?, 0, 3, 9)",
                  {linhaInsumos});
        const qint64 areia = b.ultimoCodigo();
        b.executa("INSERT INTO Produtos (NomeProduto, CodigoLinha, Composto) VALUES ('Sem linha', 999, 0)");
        const qint64 semLinha = b.ultimoCodigo();
        b.executa("INSERT INTO Composicao VALUES (?, ?, 2), (?, ?, 1)", {poste, areia, poste, semLinha});
        for (const Expansao& e : {ExpandeComposicao(b, poste, 1), GrafoComposicao(b).Expande(poste, 1)}) {
            QCOMPARE(e.size(), size_t(3));
            QCOMPARE(e[0].NomeProduto, QString("Poste d'Água"));
            QVERIFY(e[0].Composto && !e[0].Insumo);
            QCOMPARE(e[0].CodigoTraco, qint64(7));
            QCOMPARE(e[0].Volume, 250.5);
            QVERIFY(e[1].Encontrado && !e[1].Composto && e[1].Insumo);
            QCOMPARE(e[1].CodigoTraco, qint64(3)); // carried as stored; only composites use it
            QVERIFY(e[2].Encontrado && !e[2].Insumo);
        }
    }

    void ciclos_data() {
        QTest::addColumn<QString>("produtos");
        QTest::addColumn<QString>("composicoes");
        QTest::addColumn<QChar>("topo");
        QTest::addColumn<QString>("erro");
        QTest::newRow("one product") << "A* X"
                                     << "A:1X,2A" << QChar('A')
                                     << "Composição circular: o produto Produto A contém a si mesmo.";
        QTest::newRow("two products") << "A* B*"
                                      << "A:1B;B:1A" << QChar('A')
                                      << "Composição circular: o produto Produto A contém a si mesmo.";
        QTest::newRow("three products") << "A* B* C*"
                                        << "A:1B;B:1C;C:1A" << QChar('B')
                                        << "Composição circular: o produto Produto B contém a si mesmo.";
        // the top is sound, a product below it holds itself: the walk still stops
        QTest::newRow("cycle below the top")
            << "T* A* B* X"
            << "T:1X,1A;A:1B;B:1A" << QChar('T') << "Composição circular: o produto Produto A contém a si mesmo.";
        // a stored row back to A through a plain product is never walked
        QTest::newRow("through a plain product: no cycle") << "A* B"
                                                           << "A:1B;B:1A" << QChar('A') << "-";
    }
    void ciclos() {
        QFETCH(QString, produtos);
        QFETCH(QString, composicoes);
        QFETCH(QChar, topo);
        QFETCH(QString, erro);
        Catalogo c(produtos, composicoes);
        const Resultado r = Caminha(c, topo, 1);
        QCOMPARE(r.erroBanco, erro);
        QCOMPARE(r.erroGrafo, erro);
        if (erro != "-") QCOMPARE(r.acoes, 0); // refused before the caller changed anything
    }

    void refusaMostradaAoUsuario() {
        Catalogo c("A* B*", "A:1B;B:1A");
        comum::teste::InstalaFalsos falsos;
        try {
            ExpandeComposicao(*c.banco, c.codigo('B'), 1);
            QFAIL("the cycle was not refused");
        } catch (const ErroComposicao& e) {
            QCOMPARE(e.motivo(), ErroComposicao::Motivo::Circular);
            QCOMPARE(e.produto(), c.codigo('B'));
            MostraErroComposicao(e);
        }
        QCOMPARE(falsos.mensagens.mostradas.size(), 1);
        QCOMPARE(falsos.mensagens.ultima().texto,
                 QString("Composição circular: o produto Produto B contém a si mesmo."));
        QCOMPARE(falsos.mensagens.ultima().titulo, QString("Composição circular"));
        QCOMPARE(falsos.mensagens.ultima().icone(), int(comum::vb::Exclamation));
    }

    // A deep acyclic chain walks to its end; the tree's size guard stops a tree that doubles at
    // every level before it fills the memory.
    void arvoreProfundaELimite() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        constexpr int kProfundidade = 60;
        std::vector<qint64> cadeia;
        for (int i = 0; i <= kProfundidade; ++i) {
            b->executa("INSERT INTO Produtos (NomeProduto, Composto) VALUES (?, ?)",
                       {QString("Nível %1").arg(i), i < kProfundidade});
            cadeia.push_back(b->ultimoCodigo());
        }
        for (int i = 0; i < kProfundidade; ++i)
            b->executa("INSERT INTO Composicao VALUES (?, ?, 2)", {cadeia[size_t(i)], cadeia[size_t(i + 1)]});
        const Expansao e = ExpandeComposicao(*b, cadeia[0], 1);
        QCOMPARE(e.size(), size_t(kProfundidade + 1));
        QCOMPARE(e.back().Nivel, kProfundidade);
        QCOMPARE(e.back().Quantidade, std::ldexp(1.0, kProfundidade));
        QVERIFY(ContemProduto(*b, cadeia[0], cadeia.back()));
        QVERIFY(!ContemProduto(*b, cadeia.back(), cadeia[0]));
        QCOMPARE(GrafoComposicao(*b).Ordem().Ordem.size(), size_t(kProfundidade));

        // Each of 18 products holds the next one twice: 2^18 leaves, past the limit.
        b->executa("DELETE FROM Composicao");
        for (int i = 0; i < 18; ++i)
            b->executa("INSERT INTO Composicao VALUES (?, ?, 1), (?, ?, 1)",
                       {cadeia[size_t(i)], cadeia[size_t(i + 1)], cadeia[size_t(i)], cadeia[size_t(i + 1)]});
        int acoes = 0;
        auto conta = [&](const EntradaExpansao&) { ++acoes; };
        for (int fonte = 0; fonte < 2; ++fonte) {
            try {
                if (fonte == 0)
                    ExpandeComposicao(*b, cadeia[0], 1, conta);
                else
                    GrafoComposicao(*b).Expande(cadeia[0], 1, conta);
                QFAIL("the size guard did not stop the walk");
            } catch (const ErroComposicao& e) {
                QCOMPARE(e.motivo(), ErroComposicao::Motivo::GrandeDemais);
                QCOMPARE(e.produto(), cadeia[0]);
                QCOMPARE(
                    e.texto(),
                    QString("Composição muito grande: o produto Nível 0 passa de 200.000 itens em sua composição."));
            }
        }
        QCOMPARE(acoes, 0);
        // 16 levels below the top (2^17 - 1 entries) stay within it
        QCOMPARE(ExpandeComposicao(*b, cadeia[2], 1).size(), size_t((1 << 17) - 1));
    }

    void contemProduto_data() {
        QTest::addColumn<QString>("produtos");
        QTest::addColumn<QString>("composicoes");
        QTest::addColumn<QChar>("composto");
        QTest::addColumn<QChar>("procurado");
        QTest::addColumn<bool>("esperado");
        QTest::newRow("direct") << "A* B"
                                << "A:1B" << QChar('A') << QChar('B') << true;
        QTest::newRow("three levels down") << "A* B* C* D"
                                           << "A:1B;B:1C;C:1D" << QChar('A') << QChar('D') << true;
        QTest::newRow("not the other way") << "A* B* C* D"
                                           << "A:1B;B:1C;C:1D" << QChar('D') << QChar('A') << false;
        QTest::newRow("a sibling branch") << "A* B* C* X Y"
                                          << "A:1B,1C;B:1X;C:1Y" << QChar('B') << QChar('Y') << false;
        QTest::newRow("itself, sound catalog") << "A* X"
                                               << "A:1X" << QChar('A') << QChar('A') << false;
        QTest::newRow("itself through a stored cycle") << "A* B*"
                                                       << "A:1B;B:1A" << QChar('A') << QChar('A') << true;
        // the product being edited may still be stored as plain: it is found all the same
        QTest::newRow("sought product stored plain") << "A* B* P"
                                                     << "A:1B;B:1P" << QChar('A') << QChar('P') << true;
        QTest::newRow("rows of a plain product not walked") << "A* B C"
                                                            << "A:1B;B:1C" << QChar('A') << QChar('C') << false;
        QTest::newRow("plain product contains nothing") << "A B"
                                                        << "A:1B" << QChar('A') << QChar('B') << false;
        QTest::newRow("a cycle elsewhere ends the search") << "A* B* C* Z"
                                                           << "A:1B;B:1C;C:1B" << QChar('A') << QChar('Z') << false;
        QTest::newRow("missing product") << "A*"
                                         << "" << QChar('Q') << QChar('A') << false;
    }
    void contemProduto() {
        QFETCH(QString, produtos);
        QFETCH(QString, composicoes);
        QFETCH(QChar, composto);
        QFETCH(QChar, procurado);
        QFETCH(bool, esperado);
        Catalogo c(produtos, composicoes);
        QCOMPARE(ContemProduto(*c.banco, c.codigo(composto), c.codigo(procurado)), esperado);
        QCOMPARE(GrafoComposicao(*c.banco).Contem(c.codigo(composto), c.codigo(procurado)), esperado);
    }

    void componenteCircular() {
        // P is being edited; C already holds P two levels down; X is free
        Catalogo c("P* C* M* X", "C:1M;M:1P;P:1X");
        auto& b = *c.banco;
        QCOMPARE(ComponenteCircular(b, c.codigo('P'), c.codigo('P')), Circularidade::ProprioProduto);
        QCOMPARE(ComponenteCircular(b, c.codigo('P'), c.codigo('C')), Circularidade::ContemProduto);
        QCOMPARE(ComponenteCircular(b, c.codigo('P'), c.codigo('X')), Circularidade::Nenhuma);
        QCOMPARE(ComponenteCircular(b, c.codigo('C'), c.codigo('P')), Circularidade::Nenhuma);
        QCOMPARE(ComponenteCircular(b, 0, c.codigo('C')), Circularidade::Nenhuma); // not saved yet
        QCOMPARE(TextoComponenteCircular(Circularidade::ContemProduto, "Laje d'Água"),
                 QString("O componente Laje d'Água contém este produto em sua composição."));
        QCOMPARE(TextoComponenteCircular(Circularidade::ProprioProduto, "P"),
                 QString("Um produto não pode ser componente de si mesmo!"));
        QVERIFY(TextoComponenteCircular(Circularidade::Nenhuma, "P").isEmpty());
        QCOMPARE(TituloComposicaoCircular(), QString("Composição circular"));
    }

    void ordemDependencia() {
        // Chain T > M > B (B the deepest), a cycle C <-> D under U, S holding itself, plain X.
        Catalogo c("U* T* M* B* C* D* S* X", "T:1M,1X;M:1B;B:2X;U:1C,1T;C:1D;D:1C;S:1S,1X");
        const OrdemComposicao o = OrdemDependencia(*c.banco);
        QVERIFY(GrafoComposicao(*c.banco).Ordem().Ordem == o.Ordem);
        auto posicao = [&](QChar l) {
            auto it = std::find(o.Ordem.begin(), o.Ordem.end(), c.codigo(l));
            return it == o.Ordem.end() ? -1 : int(it - o.Ordem.begin());
        };
        QCOMPARE(int(o.Ordem.size()), 4); // B, M, T, U; X is plain
        QVERIFY(posicao('B') >= 0 && posicao('B') < posicao('M'));
        QVERIFY(posicao('M') < posicao('T'));
        QVERIFY(posicao('T') < posicao('U')); // U above the cycle still comes, after its sound component
        QCOMPARE(posicao('C'), -1);
        QCOMPARE(posicao('S'), -1);
        QCOMPARE(int(o.Ciclos.size()), 2);
        QList<QStringList> grupos;
        for (const auto& g : o.Ciclos) {
            QStringList nomes;
            for (const ProdutoEmCiclo& p : g)
                nomes << p.NomeProduto;
            grupos << nomes;
        }
        QVERIFY2(grupos.contains(QStringList{"Produto C", "Produto D"}), qPrintable(grupos.first().join(',')));
        QVERIFY(grupos.contains(QStringList{"Produto S"}));
    }
};

QTEST_GUILESS_MAIN(TstArvore)
#include "tst_arvore.moc"
