// Deleting an account of the chart: the refusals in their order (tie, lock naming the account,
// children, an item used by the lines of its category, a Grupo used by the cash book or the bank, a
// Setor named by purchase or sale lines, a Grupo or Conta marked in a report definition),
// exactly one row deleted, and the neighbour made current in the list's order.
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/ExclusaoContas.h"
#include "core/ListasContas.h"
#include "testing/Fixture.h"
#include <QtTest>

using comum::BancoDados;

namespace {

// Rows of every level and of the tables that name accounts, for "nothing else changed".
QString Foto(BancoDados& b) {
    QStringList s;
    for (int nivel = 0; nivel <= 4; ++nivel) {
        QSqlQuery q =
            b.consulta(QStringLiteral("SELECT Codigo, Nome FROM NivelCategoria%1 ORDER BY Codigo").arg(nivel));
        while (q.next())
            s << QStringLiteral("%1:%2:%3").arg(nivel).arg(q.value(0).toString(), q.value(1).toString());
    }
    s << b.valor("SELECT COUNT(*) FROM RelatorioItens").toString();
    return s.join(QLatin1Char('|'));
}

// Fixture codes: Setor 50 empty; Grupos 100 (with Contas) and 101 (empty) under "Despesas
// Comerciais"; Contas 200 (items 300 free and 301 tied) and 201 (empty) under 100; receipts Conta
// 202 under "Diversos" of "Receitas Clientes" with item 302; item 303 under a Conta that is gone.
void Prepara(BancoDados& b) {
    const qint64 comerciais =
        b.valor("SELECT Codigo FROM NivelCategoria1 WHERE Nome = 'Despesas Comerciais'").toLongLong();
    const qint64 clientes = b.valor("SELECT Codigo FROM NivelCategoria1 WHERE Nome = 'Receitas Clientes'").toLongLong();
    const qint64 diversos =
        b.valor("SELECT Codigo FROM NivelCategoria2 WHERE Nome = 'Diversos' AND CodigoCategoria1 = ?", {clientes})
            .toLongLong();
    b.executa("INSERT INTO NivelCategoria1 (Codigo, CodigoCategoria0, Nome) VALUES (50, 2, 'Setor Vazio')");
    b.executa("INSERT INTO NivelCategoria2 (Codigo, CodigoCategoria1, Nome) VALUES (100, ?, 'Grupo Cheio'), "
              "(101, ?, 'Grupo Vazio')",
              {comerciais, comerciais});
    b.executa("INSERT INTO NivelCategoria3 (Codigo, CodigoCategoria2, Nome) VALUES (200, 100, 'Conta Cheia'), "
              "(201, 100, 'Conta Vazia'), (202, ?, 'Conta Receita')",
              {diversos});
    b.executa("INSERT INTO NivelCategoria4 (Codigo, CodigoCategoria3, Nome, CodigoProduto) VALUES "
              "(300, 200, 'Item Despesa', 0), (301, 200, 'Item Vinculado', 7), (302, 202, 'Item Receita', NULL), "
              "(303, 999, 'Item Órfão', 0)");
    // A report definition with rows of other levels bearing the codes of the empty Grupo and Conta.
    b.executa("INSERT INTO RelatorioItens (CodigoRelatorio, Nivel, CodigoConta, Imagem) VALUES (1, 'N3', 101, 3), "
              "(1, 'N4', 201, 3)");
}

// The level-3 list the window browses.
comum::Cursor ListaContas(BancoDados& b) {
    return comum::Cursor(b, contas::FonteListaNivel(3));
}

} // namespace

class TstExclusaoContas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void exclusao_data() {
        QTest::addColumn<int>("nivel");
        QTest::addColumn<qint64>("codigo");
        QTest::addColumn<QString>("extra"); // a statement run on the fixture first
        QTest::addColumn<QString>("texto"); // empty: deleted
        QTest::addColumn<QString>("titulo");

        const QString usoItem =
            QString::fromUtf8("Este item não pode ser excluido!\rExistem lançamentos com este item.");
        const QString usoGrupo =
            QString::fromUtf8("Este grupo não pode ser excluido!\rExistem lançamentos com este grupo.");
        const QString venda = "INSERT INTO VendaProdutos (Codigo, Produto, CodigoProduto) VALUES (1, 0, %1)";
        const QString compra = "INSERT INTO CompraProdutos (Codigo, Produto, CodigoProduto) VALUES (1, -1, %1)";

        QTest::newRow("Setor travado") << 1 << qint64(1) << ""
                                       << QString::fromUtf8("Não se pode excluir o setor: Receitas Clientes")
                                       << QString::fromUtf8("Setor não pode ser excluído");
        QTest::newRow("Grupo travado") << 2 << qint64(1) << ""
                                       << QString::fromUtf8("Não se pode excluir o grupo: Rezove Produtos")
                                       << QString::fromUtf8("Grupo não pode ser excluído");
        QTest::newRow("Setor com Grupos")
            << 1 << qint64(7) << ""
            << QString::fromUtf8("Este setor não pode ser excluido!\rExistem grupos neste setor.")
            << "Não pode excluir Setor";
        QTest::newRow("Setor vazio") << 1 << qint64(50) << ""
                                     << ""
                                     << "";
        QTest::newRow("Grupo com Contas")
            << 2 << qint64(100) << ""
            << QString::fromUtf8("Este grupo não pode ser excluido!\rExistem contas neste grupo.")
            << QString::fromUtf8("Não pode excluir Grupo");
        QTest::newRow("Grupo vazio") << 2 << qint64(101) << ""
                                     << ""
                                     << "";
        QTest::newRow("Grupo no livro caixa")
            << 2 << qint64(101) << "INSERT INTO Ordalim (Categoria, Valor) VALUES (101, 10)" << usoGrupo
            << QString::fromUtf8("Não pode excluir Grupo");
        QTest::newRow("Grupo no controle bancário")
            << 2 << qint64(101) << "INSERT INTO BancosControle (CodigoBanco, CodigoConta, Valor) VALUES (1, 101, 10)"
            << usoGrupo << QString::fromUtf8("Não pode excluir Grupo");
        QTest::newRow("Grupo travado no livro caixa: a trava primeiro")
            << 2 << qint64(1) << "INSERT INTO Ordalim (Categoria, Valor) VALUES (1, 10)"
            << QString::fromUtf8("Não se pode excluir o grupo: Rezove Produtos")
            << QString::fromUtf8("Grupo não pode ser excluído");
        // The tie of its only items plays no role: the children refuse it.
        QTest::newRow("Conta com itens") << 3 << qint64(200) << ""
                                         << QString::fromUtf8(
                                                "Esta conta não pode ser excluida!\rExistem itens nesta conta.")
                                         << QString::fromUtf8("Não pode excluir Conta");
        const QString relatorio = "INSERT INTO RelatorioItens (CodigoRelatorio, Nivel, CodigoConta, Imagem) "
                                  "VALUES (2, '%1', %2, 2)";
        QTest::newRow("Conta vazia num relatório")
            << 3 << qint64(201) << relatorio.arg("N3").arg(201)
            << QString::fromUtf8("Esta conta não pode ser excluida!\rExistem relatórios com esta conta.")
            << QString::fromUtf8("Não pode excluir Conta");
        QTest::newRow("Grupo vazio num relatório")
            << 2 << qint64(101) << relatorio.arg("N2").arg(101)
            << QString::fromUtf8("Este grupo não pode ser excluido!\rExistem relatórios com este grupo.")
            << QString::fromUtf8("Não pode excluir Grupo");
        // The level is part of a report row's identity: the same code at another level is another node.
        QTest::newRow("Conta com o código de um item do relatório") << 3 << qint64(201) << ""
                                                                    << ""
                                                                    << "";
        const QString linha = "INSERT INTO %1 (Codigo, Produto, CodigoProduto, CodigoSetor) VALUES (1, %2, 1, 50)";
        QTest::newRow("Setor numa compra")
            << 1 << qint64(50) << linha.arg("CompraProdutos").arg(0)
            << QString::fromUtf8("Este setor não pode ser excluido!\rExistem compras com este setor.")
            << "Não pode excluir Setor";
        QTest::newRow("Setor numa venda")
            << 1 << qint64(50) << linha.arg("VendaProdutos").arg(0)
            << QString::fromUtf8("Este setor não pode ser excluido!\rExistem vendas com este setor.")
            << "Não pode excluir Setor";
        // A product line's CodigoSetor is a product line (Linhas), not a Setor.
        QTest::newRow("linha de produto com o mesmo código")
            << 1 << qint64(50) << linha.arg("VendaProdutos").arg(-1) << ""
            << "";
        QTest::newRow("item vinculado") << 4 << qint64(301) << ""
                                        << QString::fromUtf8("Não se pode excluir produto ou insumo")
                                        << QString::fromUtf8("Não pode excluir");
        QTest::newRow("item de despesa numa compra")
            << 4 << qint64(300) << compra.arg(300) << usoItem << QString::fromUtf8("Não pode excluir Item");
        QTest::newRow("item de despesa só numa venda") << 4 << qint64(300) << venda.arg(300) << ""
                                                       << "";
        QTest::newRow("item de receita numa venda")
            << 4 << qint64(302) << venda.arg(302) << usoItem << QString::fromUtf8("Não pode excluir Item");
        QTest::newRow("item de receita só numa compra") << 4 << qint64(302) << compra.arg(302) << ""
                                                        << "";
        // A broken chain has no Categoria: the purchase lines are the ones consulted.
        QTest::newRow("item órfão numa compra")
            << 4 << qint64(303) << compra.arg(303) << usoItem << QString::fromUtf8("Não pode excluir Item");
        QTest::newRow("item órfão só numa venda") << 4 << qint64(303) << venda.arg(303) << ""
                                                  << "";
        QTest::newRow("item livre") << 4 << qint64(300) << ""
                                    << ""
                                    << "";
    }
    void exclusao() {
        QFETCH(int, nivel);
        QFETCH(qint64, codigo);
        QFETCH(QString, extra);
        QFETCH(QString, texto);
        QFETCH(QString, titulo);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Prepara(*b);
        if (!extra.isEmpty()) b->executa(extra);
        const QString tabela = QStringLiteral("NivelCategoria%1").arg(nivel);
        QVERIFY(!b->valor(QStringLiteral("SELECT Codigo FROM %1 WHERE Codigo = ?").arg(tabela), {codigo}).isNull());
        const QString antes = Foto(*b);

        const contas::ResultadoExclusao r = contas::ExcluiConta(*b, nivel, codigo);
        QCOMPARE(b->nivelTransacao(), 0);
        if (texto.isEmpty()) {
            QVERIFY(r.Excluido);
            QVERIFY(r.Recarregar);
            QVERIFY(!r.Mensagem);
            // Exactly that row is gone.
            QString depois = antes;
            const QString nome =
                antes.section(QStringLiteral("|%1:%2:").arg(nivel).arg(codigo), 1).section(QLatin1Char('|'), 0, 0);
            depois.remove(QStringLiteral("|%1:%2:%3").arg(nivel).arg(codigo).arg(nome));
            QCOMPARE(Foto(*b), depois);
        } else {
            QVERIFY(!r.Excluido);
            QVERIFY(!r.Recarregar);
            QVERIFY(r.Mensagem);
            QCOMPARE(r.Mensagem->Texto, texto);
            QCOMPARE(r.Mensagem->Titulo, titulo);
            QCOMPARE(r.Mensagem->Estilo, int(comum::vb::Information));
            QCOMPARE(Foto(*b), antes);
        }
    }

    void antesDaPergunta() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Prepara(*b);
        // The tie comes before the question; an empty list is refused by the same command.
        auto r = contas::RecusaAntesDaPergunta(*b, 4, 4, qint64(301));
        QVERIFY(r);
        QCOMPARE(r->Texto, QString::fromUtf8("Não se pode excluir produto ou insumo"));
        QVERIFY(!contas::RecusaAntesDaPergunta(*b, 4, 4, qint64(300)));
        QVERIFY(!contas::RecusaAntesDaPergunta(*b, 4, 4, qint64(302))); // CodigoProduto empty: not tied
        for (int nivel : {1, 4}) {
            r = contas::RecusaAntesDaPergunta(*b, nivel, 0, std::nullopt);
            QVERIFY(r);
            QCOMPARE(r->Texto, QString::fromUtf8("Não tem nenhum registro"));
            QCOMPARE(r->Titulo, QStringLiteral("Excluir"));
        }
        const contas::Aviso p = contas::PerguntaExclusao(3);
        QCOMPARE(p.Texto, QStringLiteral("Deseja excluir esta Conta?"));
        QCOMPARE(p.Titulo, QString::fromUtf8("Exclusão"));
        QCOMPARE(p.Estilo, comum::vb::YesNo | comum::vb::Question | comum::vb::DefaultButton2);
    }

    // A row gone meanwhile (another user): the notice, a rebuild, and no other row deleted.
    void jaExcluido() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Prepara(*b);
        const QString antes = Foto(*b);
        for (int nivel = 1; nivel <= 4; ++nivel) {
            const auto r = contas::ExcluiConta(*b, nivel, 9999);
            QVERIFY(!r.Excluido);
            QVERIFY(r.Recarregar);
            QVERIFY(r.Mensagem);
            QCOMPARE(r.Mensagem->Texto, QStringLiteral("Não encontrei registro"));
            QVERIFY(r.Mensagem->Titulo.isEmpty());
            QCOMPARE(r.Mensagem->Estilo, int(comum::vb::OKOnly));
        }
        QCOMPARE(Foto(*b), antes);
    }

    // The neighbour in the list's order, found again in the rebuilt list.
    void vizinho_data() {
        QTest::addColumn<int>("linhas");
        QTest::addColumn<int>("posicao"); // 0-based, the row deleted
        QTest::addColumn<int>("depois");  // 0-based position of the neighbour after the rebuild; -1 list empty

        QTest::newRow("terceira de cinco: a seguinte") << 5 << 2 << 2;
        QTest::newRow("primeira: a segunda") << 5 << 0 << 0;
        QTest::newRow("última: a anterior, agora a última") << 5 << 4 << 3;
        QTest::newRow("a única") << 1 << 0 << -1;
    }
    void vizinho() {
        QFETCH(int, linhas);
        QFETCH(int, posicao);
        QFETCH(int, depois);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        b->executa("INSERT INTO NivelCategoria2 (Codigo, CodigoCategoria1, Nome) VALUES (100, 7, 'G')");
        // Inserted out of name order, with two equal names, so chart order differs from code order.
        const QStringList nomes = {"E", "B", "D", "B", "A"};
        for (int i = 0; i < linhas; ++i)
            b->executa("INSERT INTO NivelCategoria3 (CodigoCategoria2, Nome) VALUES (100, ?)", {nomes.at(i)});
        comum::Cursor lista = ListaContas(*b);
        QCOMPARE(lista.RecordCount(), linhas);
        lista.setAbsolutePosition(posicao);
        const qint64 alvo = lista.inteiro("NivelCategoria3.Codigo");
        std::optional<qint64> esperado;
        if (depois >= 0) {
            comum::Cursor copia = lista.Clone();
            copia.setAbsolutePosition(posicao + 1 < linhas ? posicao + 1 : posicao - 1);
            esperado = copia.inteiro("NivelCategoria3.Codigo");
        }

        const contas::Exclusao e = contas::Excluindo(*b, lista, 3);
        QVERIFY(e.Resultado.Excluido);
        QCOMPARE(e.Vizinho, esperado);
        QVERIFY(b->valor("SELECT Codigo FROM NivelCategoria3 WHERE Codigo = ?", {alvo}).isNull());
        QCOMPARE(b->valor("SELECT COUNT(*) FROM NivelCategoria3").toInt(), linhas - 1);

        // The window rebuilds the same list and makes the neighbour current: "Registro 3/4" and so on.
        const int registro = contas::ReconstroiLista(lista, 3, e.Vizinho.value_or(0));
        QCOMPARE(lista.RecordCount(), linhas - 1);
        if (depois < 0) {
            QCOMPARE(registro, 0);
            QCOMPARE(contas::AvisoUltimoRegistro().Texto, QString::fromUtf8("Excluindo o último Registro"));
            return;
        }
        QCOMPARE(registro, depois + 1);
        QCOMPARE(lista.inteiro("NivelCategoria3.Codigo"), *e.Vizinho);
    }

    // A refusal leaves the list on the row the user tried to delete.
    void recusaMantemPosicao() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Prepara(*b);
        comum::Cursor lista = ListaContas(*b);
        QVERIFY(lista.FindFirst([](const comum::Cursor& c) { return c.inteiro("NivelCategoria3.Codigo") == 200; }));
        const int posicao = lista.AbsolutePosition();
        const contas::Exclusao e = contas::Excluindo(*b, lista, 3);
        QVERIFY(!e.Resultado.Excluido);
        QVERIFY(e.Resultado.Mensagem);
        QCOMPARE(lista.AbsolutePosition(), posicao);
        QCOMPARE(lista.inteiro("NivelCategoria3.Codigo"), 200);
    }
};

QTEST_GUILESS_MAIN(TstExclusaoContas)
#include "tst_exclusao_contas.moc"
