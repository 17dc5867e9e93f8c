// The catalog's writing commands under the crash harness: a product saved new or altered with its
// composition and a new unit, a line saved with a rename and the three rate pushes, a line created
// from the dialog, a product deleted and a line deleted with its products. Wherever the run dies
// the catalog is as before or as after.
#include "core/BancoDados.h"
#include "core/ExcluindoProduto.h"
#include "core/Fundo.h"
#include "core/GravandoLinha.h"
#include "core/GravandoProduto.h"
#include "core/ImpressaoDocumento.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "testing/Queda.h"
#include <QtTest>

using namespace comum;
using namespace comum::teste;
using namespace produtos;

namespace {

// Seeds a small catalog, runs one writing command on it and leaves the verdict to the crash
// harness. Catalogo stores rows under fixed codes, and Produto and Linhas build the screen data
// that refers to them. Each database test hands VerificaQueda the seed, the command and this list
// of tables, and its command also checks its own outcome, since a refused one would leave nothing
// to compare. The background colour test describes a file in a CasoQueda instead.
const QStringList Tocadas{"Produtos", "Composicao", "Unidades", "Linhas"};

// The codes are fixed because the tests name them. The composition of 701, two of 700 and one of
// 11, has to stay equal to the original list in Produto.
void Catalogo(BancoDados& b) {
    b.executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo, LucroRef, Imposto, Perda) VALUES "
              "(40, 'Blocos', 0, 20, 10, 5), (41, 'Muros', 0, 0, 0, 0)");
    b.executa("INSERT INTO Produtos (CodigoProduto, CodigoLinha, NomeProduto, Composto, PrecoCustoSemPerda, Perda, "
              "Lucro, Imposto, Reservado) VALUES (700, 40, 'Bloco A', 0, 10000, 0, 0, 0, 0), "
              "(701, 40, 'Bloco B', -1, 20000, 0, 0, 0, 2), (702, 40, 'Bloco C', 0, 30000, 0, 0, 0, 0), "
              "(710, 41, 'Muro', -1, 0, 0, 0, 0, 0)");
    b.executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (701, 700, 2), "
              "(701, 11, 1), (710, 12, 3)");
}

// Element 0 is a blank placeholder, so items start at 1. The size is read before the push: {700,
// 2} gets position 1 and {11, 1} gets position 2.
Composicao Linhas(qint64 produto, std::initializer_list<std::pair<qint64, double>> itens) {
    Composicao c(1);
    for (const auto& [k, q] : itens)
        c.push_back({produto, k, q, false, int(c.size())});
    return c;
}

ProdutoTela Produto(qint64 codigo) {
    ProdutoTela p;
    p.codigo = codigo;
    p.nome = codigo ? "Bloco B2" : "Bloco D";
    p.linha = "Blocos";
    p.tipo = "Produto";
    p.unidade = "fardo";
    p.composto = true;
    p.compostoAntigo = codigo != 0;
    p.estoque = 9;
    // Each price follows from the one before: 10 plus 5% is 10.5, plus 20% is 12.6, plus 10% is
    // 13.86.
    p.precos = {10, 5, 10.5, 20, 12.6, 10, 13.86};
    p.original = Linhas(codigo, {{700, 2}, {11, 1}});
    // Against the original, 11 is gone, 702 and 13 are new, 12 comes with quantity 0 and 700 moves
    // from position 1 to 2.
    p.composicao = Linhas(codigo, {{702, 1.5}, {700, 2}, {12, 0}, {13, 4}});
    return p;
}

} // namespace

class TstQuedaProdutos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void gravandoProduto_data() {
        QTest::addColumn<qint64>("codigo");
        QTest::newRow("new composite with a new unit") << qint64(0);
        QTest::newRow("altered composite, composition changed") << qint64(701);
    }
    void gravandoProduto() {
        QFETCH(qint64, codigo);
        const ProdutoTela p = Produto(codigo);
        const auto r = VerificaQueda(
            Catalogo,
            [&p](BancoDados& b) {
                InstalaFalsos falsos;
                ProdutoTela lido = p;
                // Taken before the save and from the database this call received. Code 0 has no
                // stored row to take it from.
                if (lido.codigo != 0) lido.impressao = comum::ImpressaoDocumento(b, FormaProduto(), lido.codigo);
                // A failed comparison marks the test as failed but returns only from this lambda.
                QCOMPARE(GravaProduto(b, lido, false, true).situacao, Situacao::Gravado);
            },
            Tocadas);
        QVERIFY2(r.ok, qPrintable(r.texto));
    }

    void gravandoLinha() {
        LinhaTela l;
        l.codigo = 40;
        l.nome = "Blocos de Concreto";
        l.nomeAnterior = "Blocos";
        l.tipo = "Produto";
        l.lucroRef = "25";
        l.imposto = "12";
        l.perda = "3";
        const auto r = VerificaQueda(
            Catalogo,
            [&l](BancoDados& b) {
                InstalaFalsos falsos;
                LinhaTela lida = l;
                lida.impressao = comum::ImpressaoDocumento(b, FormaLinha(), lida.codigo);
                QCOMPARE(GravaLinha(b, lida, true, true, true).situacao, Situacao::Gravado);
            },
            Tocadas);
        QVERIFY2(r.ok, qPrintable(r.texto));
    }

    void criandoLinha() {
        const auto r = VerificaQueda(
            Catalogo,
            [](BancoDados& b) {
                InstalaFalsos falsos;
                QVERIFY(CriaLinha(b, {"Canaletas", false, 20, 5, 2, QDate(2009, 1, 2)}) != 0);
            },
            Tocadas);
        QVERIFY2(r.ok, qPrintable(r.texto));
    }

    void excluindoProduto() {
        // In the seed 701 has two composition rows of its own and is a component of no other
        // product.
        const auto r = VerificaQueda(
            Catalogo, [](BancoDados& b) { QVERIFY(!ExcluiProduto(b, 701, "Produto").recusado()); }, Tocadas);
        QVERIFY2(r.ok, qPrintable(r.texto));
    }

    void excluindoLinha() {
        const auto r = VerificaQueda(
            Catalogo, [](BancoDados& b) { QVERIFY(!ExcluiLinha(b, 40, "Blocos").recusado()); }, Tocadas);
        QVERIFY2(r.ok, qPrintable(r.texto));
    }

    // The logo window's background colour: the old file or the new one, never a cut line.
    void gravandoFundo() {
        CasoQueda caso;
        caso.arquivo = "Dados/background.dat";
        caso.arquivoSimples = true;
        caso.prepara = [](PastaDadosTeste& dados) { QVERIFY(GravaFundo(dados.pasta(), CorAreaAplicativo)); };
        caso.comando = [](PastaDadosTeste& dados) { GravaFundo(dados.pasta(), 0x00FF8040); };
        const auto r = VerificaQueda(caso);
        QVERIFY2(r.ok, qPrintable(r.texto));
        // Without a single step the ok above would say nothing about an interrupted write.
        QVERIFY(r.passos > 0);
    }
};

QTEST_GUILESS_MAIN(TstQuedaProdutos)
#include "tst_queda_produtos.moc"
