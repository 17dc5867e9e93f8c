// Marks belong to the connection: while this process browses its filter's marked products, two
// other PCs search and run the report tree over and over, marking other products; this process
// still browses exactly its own, and the shared products table is never rewritten.
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Marcas.h"
#include "core/Procura.h"
#include "core/ProcuraProdutos.h"
#include "core/Transacao.h"
#include "testing/DoisEscritores.h"
#include "testing/Fixture.h"
#include <QtTest>
#include <stdexcept>

using namespace comum;

namespace {

enum Campo { Linha, Produto };

// Twelve products: Bloco 0..5 and Laje 0..5, none marked in the shared column.
void Catalogo(BancoDados& b) {
    Transacao t(b);
    b.executa("INSERT INTO Linhas (NomeLinha, Insumo, LucroRef, Imposto, Perda, Atualizado) "
              "VALUES ('Pré-moldados', 0, 0, 0, 0, -1)");
    const qint64 linha = b.ultimoCodigo();
    for (const char* nome : {"Bloco", "Laje"})
        for (int i = 0; i < 6; ++i)
            b.executa("INSERT INTO Produtos (CodigoLinha, NomeProduto, Unidade, Composto, Atualizado, Marca) "
                      "VALUES (?, ?, 1, 0, -1, 0)",
                      {linha, QStringLiteral("%1 %2").arg(QLatin1String(nome)).arg(i)});
    t.confirma();
}

QList<qint64> Codigos(BancoDados& b, const QString& padrao) {
    QList<qint64> c;
    QSqlQuery q =
        b.consulta("SELECT CodigoProduto FROM Produtos WHERE NomeProduto LIKE ? ORDER BY CodigoProduto", {padrao});
    while (q.next())
        c << q.value(0).toLongLong();
    return c;
}

// The filter's browse as the products window walks it: first marked row, then each next one.
QList<qint64> Navega(BancoDados& b) {
    Cursor c(b, [] {
        FonteCursor f;
        f.tabela = "Produtos";
        f.ordem = "NomeProduto";
        return f;
    }());
    const QString marcado = CondicaoMarcado("Produtos.CodigoProduto");
    QList<qint64> vistos;
    if (!c.FindFirst(marcado)) return vistos;
    do
        vistos << c.inteiro("CodigoProduto");
    while (c.FindNext(marcado));
    std::sort(vistos.begin(), vistos.end());
    return vistos;
}

} // namespace

class TstDoisEscritoresMarcas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void filtroDeUmNaoMudaComOsOutros() {
        // Writer 0 searches the slabs, writer 1 runs the report tree on Bloco 4 and Laje 5.
        teste::DoisEscritores escritores([](BancoDados& b, const teste::Execucao& e) {
            if (e.escritor == 0) {
                const DefinicaoProcura def = produtos::DefinicaoProcuraProdutos();
                PreparaProcura(b, def);
                if (MontandoFiltro(b, def, {{Produto, Operador::Contenha, "laje", false}}) != 6)
                    throw std::runtime_error("contagem de outra conexão");
            } else {
                QList<qint64> escolha = Codigos(b, "Bloco 4");
                escolha << Codigos(b, "Laje 5");
                produtos::MarcaProdutos(b, escolha);
                if (produtos::ContaMarcados(b) != 2) throw std::runtime_error("marcas de outra conexão");
            }
        });
        teste::PastaDadosTeste dados;
        auto banco = dados.abre();
        Catalogo(*banco);
        const QString antes =
            banco->valor("SELECT group_concat(CodigoProduto || ':' || Marca) FROM Produtos").toString();

        // This PC is in filter mode on the blocks 1 and 2.
        const DefinicaoProcura def = produtos::DefinicaoProcuraProdutos();
        PreparaProcura(*banco, def);
        QCOMPARE(MontandoFiltro(
                     *banco, def,
                     {{Produto, Operador::IgualA, "bloco 1", false}, {Produto, Operador::IgualA, "bloco 2", true}}),
                 2);
        QList<qint64> meus = Codigos(*banco, "Bloco 1");
        meus << Codigos(*banco, "Bloco 2");
        QCOMPARE(Navega(*banco), meus);

        const QString falha =
            escritores.roda(dados.arquivoBanco(), [&](BancoDados& b, const QList<teste::Execucao>& e) {
                int feitas[2] = {0, 0};
                for (const teste::Execucao& x : e)
                    if (x.ok) ++feitas[x.escritor];
                if (feitas[0] == 0 || feitas[1] == 0) return QStringLiteral("um dos escritores não rodou");
                const QString depois =
                    b.valor("SELECT group_concat(CodigoProduto || ':' || Marca) FROM Produtos").toString();
                return depois == antes ? QString() : QStringLiteral("a tabela compartilhada mudou: ") + depois;
            });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
        QCOMPARE(Navega(*banco), meus);
        QCOMPARE(produtos::ContaMarcados(*banco), 2);
    }
};

QTEST_GUILESS_MAIN(TstDoisEscritoresMarcas)
#include "tst_dois_escritores_marcas.moc"
