// Report definitions: the tree of the chart with its keys and left-out rows, the marking rule on a
// table of toggles, the rows a save writes and their reading back (stale and out-of-rule rows
// included), the name refusals and the case-only rename, the delete, the walk into the selection
// list, and the writes under the crash and two-writer harnesses.
#include "core/BancoDados.h"
#include "core/DefinicoesRelatorio.h"
#include "core/Procura.h"
#include "testing/DoisEscritores.h"
#include "testing/Fixture.h"
#include "testing/Queda.h"
#include <QtTest>

using namespace contas;
using comum::BancoDados;

namespace {

// root
//   Receitas 1N0 > Clientes 1N1 > Rezove Produtos 1N2 > Postes 7N3 > Poste A 7N4, Poste B 8N4
//                               > Diversos 2N2 > Única 8N3 > Só 9N4
//                                              > Vazia 10N3
//   Despesas 2N0 > Fornecedores 2N1
// Code 7 and 8 repeat on levels 3 and 4. An orphan item (under Conta 99) and an orphan Conta with
// an item of its own are left out.
void Plano(BancoDados& b) {
    // Levels 1 to 4 are emptied and refilled, but level 0 is left alone: the tests rely on the
    // categories 1 (Receitas) and 2 (Despesas) that the opened database already holds.
    for (int n = 1; n <= 4; ++n)
        b.executa(QStringLiteral("DELETE FROM NivelCategoria%1").arg(n));
    b.executa("INSERT INTO NivelCategoria1 (Codigo, CodigoCategoria0, Nome, Travado) VALUES "
              "(1, 1, 'Clientes', -1), (2, 2, 'Fornecedores', -1)");
    b.executa("INSERT INTO NivelCategoria2 (Codigo, CodigoCategoria1, Nome) VALUES "
              "(1, 1, 'Rezove Produtos'), (2, 1, 'Diversos')");
    // Conta 11 points to group 55, which is not inserted above, so it can't be hung anywhere in
    // the tree. Code 10 is there to show that codes sort as numbers, after 8, and not as text.
    b.executa("INSERT INTO NivelCategoria3 (Codigo, CodigoCategoria2, Nome) VALUES "
              "(7, 1, 'Postes'), (8, 2, 'Única'), (10, 2, 'Vazia'), (11, 55, 'Órfã')");
    // Item 12 has no parent row at all, while item 13 has one (Conta 11) that is itself left out.
    // Marca is nonzero on 7 and 9 only, which gives the count of 2 that arvore() checks.
    b.executa("INSERT INTO NivelCategoria4 (Codigo, CodigoCategoria3, Nome, Marca) VALUES "
              "(7, 7, 'Poste A', -1), (8, 7, 'Poste B', 0), (9, 8, 'Só', -1), (12, 99, 'Perdido', 0), "
              "(13, 11, 'Sob órfã', 0)");
}

// The node order that the mark strings in this file are indexed by: the root, then level by level,
// by code within a level. A key is the code, "N" and the level, and the root is "NI". Adding a row
// to Plano shifts the positions, so the mark strings must change with it.
const QStringList Ordem = {"NI", "1N0", "2N0", "1N1", "2N1", "1N2", "2N2", "7N3", "8N3", "10N3", "7N4", "8N4", "9N4"};

// The marks in node order: '-' Nenhum, 'A' Alguns, 'T' Todos.
QString Marcas(const ArvoreRelatorio& a) {
    QString s;
    for (int i = 0; i < a.total(); ++i)
        s += a.marca(i) == Marca::Todos ? 'T' : a.marca(i) == Marca::Alguns ? 'A' : '-';
    return s;
}

// Writes the marks straight into the nodes by position, without the marking rule, so a test can
// also build states that toggling would not give. The string may not be longer than the tree;
// nodes past the end of a shorter one keep their mark, and any character other than T or A means
// Nenhum.
void Aplica(ArvoreRelatorio& a, const QString& marcas) {
    for (int i = 0; i < marcas.size(); ++i)
        a.defineMarca(i, marcas[i] == 'T' ? Marca::Todos : marcas[i] == 'A' ? Marca::Alguns : Marca::Nenhum);
}

QStringList Itens(BancoDados& b, qint64 relatorio) {
    QStringList r;
    QSqlQuery q = b.consulta("SELECT Nivel, CodigoConta, Imagem FROM RelatorioItens WHERE CodigoRelatorio = ? "
                             "ORDER BY Imagem, Nivel, CodigoConta",
                             {relatorio});
    while (q.next())
        r << QStringLiteral("%1 %2 %3").arg(q.value(0).toString()).arg(q.value(1).toLongLong()).arg(q.value(2).toInt());
    return r;
}

qint64 Conta(BancoDados& b, const QString& sql, const QVariantList& p = {}) {
    return b.valor(sql, p).toLongLong();
}

// Walks from the root into a fresh list and keeps just the entry texts, in the order of the walk.
QStringList Entradas(const ArvoreRelatorio& a) {
    QList<ContaEscolhida> escolhidas;
    PercorreArvore(a, ArvoreRelatorio::Raiz, escolhidas);
    QStringList r;
    for (const ContaEscolhida& e : escolhidas)
        r << e.Entrada;
    return r;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row and reads its columns with QFETCH, so column names
// and types must agree on both sides. The tests that open a database take a new data folder for
// it, so no rows pass from one test to the next; queda() leaves the opening to its harness.
class TstDefinicoesRelatorio : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void arvore() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Plano(*b);
        const ArvoreRelatorio a = ColocaConta(*b);
        QStringList chaves;
        for (int i = 0; i < a.total(); ++i)
            chaves << a.no(i).Chave;
        QCOMPARE(chaves, Ordem);
        QCOMPARE(a.no(0).Texto, QStringLiteral("Despesas e Receitas"));
        // Same code on two levels: two nodes under their own parents.
        QCOMPARE(a.no(a.acha("7N3")).Texto, QStringLiteral("Postes"));
        // Pai is the index of the parent node, so the parent is read with a second no() call. Item
        // 7 hangs under Conta 7, but item 9 under Conta 8, so a link made by equal codes would
        // fail here.
        QCOMPARE(a.no(a.no(a.acha("7N4")).Pai).Chave, QStringLiteral("7N3"));
        QCOMPARE(a.no(a.no(a.acha("9N4")).Pai).Chave, QStringLiteral("8N3"));
        // The left-out rows come with the level 3 orphan first, then the level 4 ones. "Sob órfã"
        // is listed too, since its Conta exists as a row but has no node.
        QCOMPARE(a.semPai().size(), 3);
        QCOMPARE(a.semPai().at(0).Nome, QStringLiteral("Órfã"));
        QCOMPARE(a.semPai().at(1).Nome, QStringLiteral("Perdido"));
        QCOMPARE(a.semPai().at(2).Nome, QStringLiteral("Sob órfã"));
        // A newly built tree starts with no marks, although Marca is nonzero in the table for
        // Poste A and Só.
        QCOMPARE(Marcas(a), QString(Ordem.size(), '-'));
        // The main window's fill leaves this connection's search marks; the editor's clears them,
        // and leaves the shared column (another PC's) alone.
        comum::CriaProcuraPrivada(*b);
        // Copies items 7 and 9 into the private search table, so the count is 2 until ColocaDados
        // brings it to 0.
        b->executa("INSERT INTO temp.Procura (Codigo, Marca) SELECT Codigo, -1 FROM NivelCategoria4 WHERE Marca <> 0");
        const QString marcados = "SELECT COUNT(*) FROM NivelCategoria4 WHERE " + comum::CondicaoMarcado("Codigo");
        ColocaConta(*b);
        QCOMPARE(Conta(*b, marcados), 2);
        ColocaDados(*b);
        QCOMPARE(Conta(*b, marcados), 0);
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM NivelCategoria4 WHERE Marca <> 0"), 2);

        // An empty chart: the root alone, and nothing to walk.
        for (int n = 0; n <= 4; ++n)
            b->executa(QStringLiteral("DELETE FROM NivelCategoria%1").arg(n));
        ArvoreRelatorio vazia = ColocaConta(*b);
        QCOMPARE(vazia.total(), 1);
        // Toggling a root without children must work, and the walk still gives nothing because the
        // root has no entry of its own.
        vazia.AlternandoMarca(ArvoreRelatorio::Raiz);
        QCOMPARE(Entradas(vazia), QStringList());
    }

    void marcando_data() {
        // inicio holds the marks before the first toggle, toques the keys toggled in turn, and
        // esperado the marks after the last one.
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QStringList>("toques");
        QTest::addColumn<QString>("esperado");
        // Node order: NI 1N0 2N0 1N1 2N1 1N2 2N2 7N3 8N3 10N3 7N4 8N4 9N4
        const QString nada(Ordem.size(), '-');
        QTest::newRow("um de dois itens: pais Alguns até a raiz") << nada << QStringList{"7N4"} << "AA-A-A-A--T--";
        QTest::newRow("item único: conta Todos, o grupo de duas contas Alguns")
            << nada << QStringList{"9N4"} << "AA-A--A-T---T";
        QTest::newRow("os dois itens: conta e grupo Todos") << nada << QStringList{"7N4", "8N4"} << "AA-A-T-T--TT-";
        QTest::newRow("raiz escolhe tudo") << nada << QStringList{"NI"} << QString(Ordem.size(), 'T');
        QTest::newRow("raiz duas vezes limpa tudo") << nada << QStringList{"NI", "NI"} << nada;
        // The first toggle leaves 7N3 at Alguns. Toggling an Alguns node marks it and all below
        // it, which brings in 8N4; it does not clear them.
        QTest::newRow("Alguns vira Todos com a subárvore") << nada << QStringList{"7N4", "7N3"} << "AA-A-T-T--TT-";
        QTest::newRow("desmarcar o único escolhido volta tudo a Nenhum") << nada << QStringList{"9N4", "9N4"} << nada;
        QTest::newRow("desmarcar um item de um setor todo escolhido")
            << nada << QStringList{"1N1", "7N4"} << "AA-A-ATATT-TT";
        QTest::newRow("setor sem filhos: a categoria de um só filho fica Todos")
            << nada << QStringList{"2N1"} << "A-T-T--------";
        // Stored marks out of step with the rule: the toggle recomputes only the path it touches.
        QTest::newRow("marcas fora da regra: o toque corrige o caminho")
            << "---------T-T-" << QStringList{"7N4"} << "AA-A-T-T-TTT-";
    }
    void marcando() {
        QFETCH(QString, inicio);
        QFETCH(QStringList, toques);
        QFETCH(QString, esperado);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Plano(*b);
        ArvoreRelatorio a = ColocaConta(*b);
        // Set directly, so a row may start out of rule. In the last one 10N3 and 8N4 are marked
        // under unmarked parents: toggling 7N4 completes 7N3 and 1N2, but 2N2 stays unmarked above
        // 10N3, as it is not on the path from 7N4 to the root.
        Aplica(a, inicio);
        for (const QString& chave : toques)
            a.AlternandoMarca(a.acha(chave));
        QCOMPARE(Marcas(a), esperado);
    }

    void gravaELe_data() {
        QTest::addColumn<QString>("marcas");
        QTest::addColumn<QStringList>("linhas");
        QTest::newRow("nada marcado: só o relatório") << QString(Ordem.size(), '-') << QStringList();
        QTest::newRow("um item: seis linhas")
            << "AA-A-A-A--T--" << QStringList{"N0 1 2", "N1 1 2", "N2 1 2", "N3 7 2", "NI 0 2", "N4 7 3"};
        QTest::newRow("tudo: uma linha por conta e a raiz")
            << QString(Ordem.size(), 'T')
            << QStringList{"N0 1 3", "N0 2 3",  "N1 1 3", "N1 2 3", "N2 1 3", "N2 2 3", "N3 7 3",
                           "N3 8 3", "N3 10 3", "N4 7 3", "N4 8 3", "N4 9 3", "NI 0 3"};
    }
    void gravaELe() {
        QFETCH(QString, marcas);
        QFETCH(QStringList, linhas);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Plano(*b);
        ArvoreRelatorio a = ColocaDados(*b);
        Aplica(a, marcas);
        // For a new report the previous name is the prompt text and the code is 0; the code it
        // receives comes back in the result. The trailing space in the name is there to show that
        // the save does not trim it.
        const GravacaoRelatorio g = ContasSalvar(*b, a, NovoRelatorio, "Mensal ", TextoDigiteNome(), 0);
        QVERIFY(g.gravado);
        QVERIFY(g.nomeMudou);
        QVERIFY(g.recusa.texto.isEmpty());
        QCOMPARE(b->valor("SELECT NomeRelatorio FROM Relatorios WHERE CodigoRelatorio = ?", {g.CodigoRelatorio}),
                 QVariant("Mensal ")); // stored as typed
        QCOMPARE(Itens(*b, g.CodigoRelatorio), linhas);
        ArvoreRelatorio lida = ColocaConta(*b);
        // All nodes are marked before the reading, so the comparison holds only if ContasLer also
        // clears the nodes that have no stored row. Starting from an unmarked tree would hide a
        // missing reset.
        Aplica(lida, QString(Ordem.size(), 'T'));
        ContasLer(*b, lida, g.CodigoRelatorio);
        QCOMPARE(Marcas(lida), marcas);
        QCOMPARE(RelatoriosExistentes(*b).size(), 1);
    }

    void alteraELeLinhasVelhas() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Plano(*b);
        b->executa("INSERT INTO Relatorios (CodigoRelatorio, NomeRelatorio) VALUES (5, 'Anual'), (6, 'Mensal'), "
                   "(7, 'MENSAL')");
        // Report 5 as stored: a row of a deleted account, a lower-case tag, an image outside 2 and 3,
        // a second row for one node (the first counts), and an item marked under a Nenhum parent.
        b->executa("INSERT INTO RelatorioItens (CodigoRelatorio, Nivel, CodigoConta, Imagem) VALUES "
                   "(5, 'N4', 99, 3), (5, 'n4', 8, 3), (5, 'N3', 10, 1), (5, 'N3', 8, 5), (5, 'N4', 9, 3), "
                   "(5, 'N4', 9, 2), (5, 'N2', 2, 2), (6, 'NI', 0, 2)");
        ArvoreRelatorio a = ColocaDados(*b);
        ContasLer(*b, a, 5);
        // Three rows take effect: 2N2 with image 2, 8N4 through the lower-case tag, and 9N4 with
        // the 3 of its first row. Images 1 and 5 leave 10N3 and 8N3 at Nenhum, code 99 has no
        // node, and without an NI row the root stays unmarked.
        QCOMPARE(Marcas(a), QStringLiteral("------A----TT"));
        // The walk never reaches what hangs under a Nenhum node.
        QCOMPARE(Entradas(a), QStringList());

        // Altered with its name unchanged: no lookup (two other reports differ only in case), the
        // rows replaced, the stale ones gone.
        a.AlternandoMarca(a.acha("2N2"));
        GravacaoRelatorio g = ContasSalvar(*b, a, AlteraRelatorio, "Anual", "Anual", 5);
        QVERIFY(g.gravado);
        QVERIFY(!g.nomeMudou);
        QCOMPARE(g.CodigoRelatorio, 5);
        // The item stored under a Nenhum account is written back as the tree shows it.
        QCOMPARE(Itens(*b, 5),
                 (QStringList{"N0 1 2", "N1 1 2", "NI 0 2", "N2 2 3", "N3 8 3", "N3 10 3", "N4 8 3", "N4 9 3"}));
        // Replacing the rows of report 5 must not touch those of another report.
        QCOMPARE(Itens(*b, 6), QStringList{"NI 0 2"});
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM Relatorios"), 3);

        // Only the letter case of its own name changed: accepted.
        g = ContasSalvar(*b, a, AlteraRelatorio, "ANUAL", "Anual", 5);
        QVERIFY(g.gravado);
        // The change flag compares names with their letter case, while the duplicate lookup
        // ignores case and must not count the report's own row.
        QVERIFY(g.nomeMudou);
        QCOMPARE(b->valor("SELECT NomeRelatorio FROM Relatorios WHERE CodigoRelatorio = 5"), QVariant("ANUAL"));

        // A new name of 50 characters with quotes and pattern characters is stored as typed.
        const QString longo = QStringLiteral("D'Ávila \"x\" [*?#] ") + QString(32, QLatin1Char('z'));
        // The literal has 18 characters and the filling 32, exactly the longest name accepted;
        // recusas_data has the refused case of 51.
        QCOMPARE(longo.size(), 50);
        g = ContasSalvar(*b, a, AlteraRelatorio, longo, "ANUAL", 5);
        QVERIFY(g.gravado);
        QCOMPARE(b->valor("SELECT NomeRelatorio FROM Relatorios WHERE CodigoRelatorio = 5"), QVariant(longo));
        QCOMPARE(RelatoriosExistentes(*b).at(0).NomeRelatorio, longo);
    }

    // The columns from modo to codigo are the arguments of the save, and texto and titulo the
    // expected refusal. The casts to int and qint64 are needed because Qt Test checks a value's
    // type against its column.
    void recusas_data() {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("anterior");
        QTest::addColumn<qint64>("codigo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("titulo");
        const QString digite = "Digite o nome deste relatório", titulo = "Nome do Relatório";
        // The \r is part of the text that is compared, so it can't be swapped for \n here alone.
        const QString existe = "Este nome já existe!\rMude o nome do relatório", jaExiste = "Nome já existente";
        // The prompt left in the name field counts as no name.
        QTest::newRow("novo com o texto de pedido")
            << int(NovoRelatorio) << TextoDigiteNome() << TextoDigiteNome() << qint64(0) << digite << titulo;
        // Blanks alone count as empty, although a name with other characters keeps its blanks when
        // stored.
        QTest::newRow("novo em branco") << int(NovoRelatorio) << "   " << TextoDigiteNome() << qint64(0) << digite
                                        << titulo;
        QTest::newRow("alterado para vazio") << int(AlteraRelatorio) << ""
                                             << "Anual" << qint64(5) << digite << titulo;
        QTest::newRow("51 caracteres") << int(NovoRelatorio) << QString(51, 'x') << TextoDigiteNome() << qint64(0)
                                       << "O nome do relatório pode ter no máximo 50 caracteres." << titulo;
        // "Mensal" is already stored as report 6, and the lookup finds it whatever the letter
        // case.
        QTest::newRow("novo com nome existente em outra caixa")
            << int(NovoRelatorio) << "mENSAL" << TextoDigiteNome() << qint64(0) << existe << jaExiste;
        QTest::newRow("alterado para o nome de outro") << int(AlteraRelatorio) << "mensal"
                                                       << "Anual" << qint64(5) << existe << jaExiste;
        // No report 77 exists. The name is unchanged, so the refusal comes from the missing report
        // and not from the name checks.
        QTest::newRow("alterado depois de excluído em outro PC")
            << int(AlteraRelatorio) << "Anual"
            << "Anual" << qint64(77) << "Este relatório foi excluído por outro usuário."
            << "Relatório excluído";
    }
    void recusas() {
        QFETCH(int, modo);
        QFETCH(QString, nome);
        QFETCH(QString, anterior);
        QFETCH(qint64, codigo);
        QFETCH(QString, texto);
        QFETCH(QString, titulo);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Plano(*b);
        b->executa("INSERT INTO Relatorios (CodigoRelatorio, NomeRelatorio) VALUES (5, 'Anual'), (6, 'Mensal')");
        b->executa("INSERT INTO RelatorioItens (CodigoRelatorio, Nivel, CodigoConta, Imagem) VALUES (5, 'NI', 0, 2)");
        ArvoreRelatorio a = ColocaConta(*b);
        // Marks the whole tree, so a save that got through would write 13 rows and show up in the
        // counts below.
        a.AlternandoMarca(ArvoreRelatorio::Raiz);
        for (int vez = 0; vez < 2; ++vez) { // pressing again without a change is refused again
            const GravacaoRelatorio g = ContasSalvar(*b, a, modo, nome, anterior, codigo);
            QVERIFY(!g.gravado);
            QCOMPARE(g.recusa.texto, texto);
            QCOMPARE(g.recusa.titulo, titulo);
        }
        // A refusal must leave no transaction open on the connection, even after two in a row.
        QCOMPARE(b->nivelTransacao(), 0);
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM Relatorios"), 2);
        QCOMPARE(b->valor("SELECT NomeRelatorio FROM Relatorios WHERE CodigoRelatorio = 5"), QVariant("Anual"));
        QCOMPARE(Itens(*b, 5), QStringList{"NI 0 2"});
        // Counted over all reports, so items written under some new code would be found too.
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM RelatorioItens"), 1);
    }

    void exclui() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        b->executa("INSERT INTO Relatorios (CodigoRelatorio, NomeRelatorio) VALUES (5, 'Anual'), (6, 'Mensal')");
        b->executa("INSERT INTO RelatorioItens (CodigoRelatorio, Nivel, CodigoConta, Imagem) VALUES "
                   "(5, 'NI', 0, 2), (5, 'N0', 1, 3), (6, 'NI', 0, 2)");
        // Returns true when the report was there to delete, and its items go with it. The second
        // call for code 5 further down returns false.
        QVERIFY(ExcluindoRelatorio(*b, 5));
        QCOMPARE(Itens(*b, 5), QStringList());
        QCOMPARE(Itens(*b, 6), QStringList{"NI 0 2"});
        const QList<RelatorioExistente> lista = RelatoriosExistentes(*b);
        QCOMPARE(lista.size(), 1);
        QCOMPARE(lista.at(0).CodigoRelatorio, 6);
        QVERIFY(!ExcluindoRelatorio(*b, 5));
        QVERIFY(ExcluindoRelatorio(*b, 6));
        QVERIFY(RelatoriosExistentes(*b).isEmpty());
    }

    void percorre_data() {
        QTest::addColumn<QString>("marcas");
        QTest::addColumn<QStringList>("entradas");
        QTest::newRow("nada") << QString(Ordem.size(), '-') << QStringList();
        // A marked root adds nothing by itself, and its children are Nenhum, so the walk ends
        // there.
        QTest::newRow("só a raiz") << "T------------" << QStringList();
        QTest::newRow("um item") << "AA-A-A-A--T--"
                                 << QStringList{"Receitas0N", "Clientes1N", "Rezove Produtos2N", "Postes3N",
                                                "Poste A4S"};
        // The walk goes down before it goes on to the next sibling: Só comes straight after its
        // parent Única and before Vazia, unlike the node order, where level 4 follows all of level
        // 3.
        QTest::newRow("grupo inteiro: conta sem itens termina em S")
            << "AA-A--T-TT--T" << QStringList{"Receitas0N", "Clientes1N", "Diversos2N", "Única3N", "Só4S", "Vazia3S"};
        // The letter depends on whether children exist, not on their marks: Postes ends in N
        // although neither of its items is chosen.
        QTest::newRow("conta com filhos sem marca termina em N")
            << "AA-A-A-A-----" << QStringList{"Receitas0N", "Clientes1N", "Rezove Produtos2N", "Postes3N"};
        QTest::newRow("setor sem filhos") << "A-T-T--------" << QStringList{"Despesas0N", "Fornecedores1S"};
    }
    void percorre() {
        QFETCH(QString, marcas);
        QFETCH(QStringList, entradas);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Plano(*b);
        ArvoreRelatorio a = ColocaConta(*b);
        Aplica(a, marcas);
        QCOMPARE(Entradas(a), entradas);
        QList<ContaEscolhida> escolhidas;
        PercorreArvore(a, ArvoreRelatorio::Raiz, escolhidas);
        for (const ContaEscolhida& e : escolhidas) { // the account goes with its entry
            // Rebuilds the node key from the code and level of the choice, for example 7 and 4
            // give "7N4". The index must be above 0, since 0 is the root and the root has no
            // entry.
            const int no = a.acha(QString::number(e.Codigo) + "N" + QString::number(e.Nivel));
            QVERIFY(no > 0);
            // Cuts the level digit and the letter off the entry, which leaves the node's name.
            QCOMPARE(a.no(no).Texto, e.Entrada.chopped(2));
        }
    }

    void queda_data() {
        // caso selects the branch of the switch in queda().
        QTest::addColumn<int>("caso");
        QTest::newRow("novo relatório com itens") << 0;
        QTest::newRow("relatório alterado: nome e itens trocados") << 1;
        QTest::newRow("relatório excluído") << 2;
    }
    void queda() {
        QFETCH(int, caso);
        // The state before the command. Report 6 is a bystander whose rows none of the commands
        // should change.
        const auto prepara = [](BancoDados& b) {
            Plano(b);
            b.executa("INSERT INTO Relatorios (CodigoRelatorio, NomeRelatorio) VALUES (5, 'Anual'), (6, 'Mensal')");
            b.executa("INSERT INTO RelatorioItens (CodigoRelatorio, Nivel, CodigoConta, Imagem) VALUES "
                      "(5, 'NI', 0, 2), (5, 'N0', 1, 2), (5, 'N1', 1, 2), (5, 'N2', 2, 3), (6, 'NI', 0, 3)");
        };
        // Builds its tree from the connection it is given and captures only the case number, so a
        // run carries nothing over from another one.
        const auto comando = [caso](BancoDados& b) {
            ArvoreRelatorio a = ColocaConta(b);
            switch (caso) {
            case 0:
                a.AlternandoMarca(a.acha("1N2"));
                a.AlternandoMarca(a.acha("2N1"));
                // A refused save throws, so that it can't pass for a command that did its work.
                if (!ContasSalvar(b, a, NovoRelatorio, "Trimestral", TextoDigiteNome(), 0).gravado) throw 1;
                break;
            case 1:
                // Report 5 is read with four marks and the toggle of 7N4 adds 7N4, 7N3 and 1N2, so
                // the save replaces four rows by seven along with the name.
                ContasLer(b, a, 5);
                a.AlternandoMarca(a.acha("7N4"));
                if (!ContasSalvar(b, a, AlteraRelatorio, "Anual novo", "Anual", 5).gravado) throw 1;
                break;
            default:
                ExcluindoRelatorio(b, 5);
            }
        };
        // The tables named are the two that the commands write and the chart's item table.
        const auto r =
            comum::teste::VerificaQueda(prepara, comando, {"Relatorios", "RelatorioItens", "NivelCategoria4"});
        QVERIFY2(r.ok, qPrintable(r.texto));
    }

    void doisEscritoresMesmoNome() {
        // Two PCs saving a new report of the same name: the name lookup and the insert are one
        // transaction, so the name is stored once, whatever the interleaving.
        comum::teste::DoisEscritores escritores([](BancoDados& b, const comum::teste::Execucao& e) {
            ArvoreRelatorio a = ColocaConta(b);
            // The writers mark different branches so that their rows can be told apart: 1N2 gives
            // seven (the root, 1N0, 1N1, 1N2, 7N3, 7N4, 8N4) and 2N1 gives three (the root, 2N0,
            // 2N1).
            a.AlternandoMarca(a.acha(e.escritor == 0 ? "1N2" : "2N1"));
            ContasSalvar(b, a, NovoRelatorio, e.escritor == 0 ? "Mensal" : "MENSAL", TextoDigiteNome(), 0);
        });
        comum::teste::PastaDadosTeste dados;
        {
            // The inner block ends the life of this connection's handle before the writers start
            // on the same file.
            auto b = dados.abre();
            Plano(*b);
        }
        const QString falha = escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const auto& execucoes) {
            // Becomes true if at least one writer succeeded; the number of reports expected
            // depends on it.
            bool algum = false;
            for (const comum::teste::Execucao& e : execucoes)
                algum = algum || e.ok;
            // Finds both "Mensal" and "MENSAL", as the name column compares without regard to
            // letter case.
            const qint64 n = Conta(b, "SELECT COUNT(*) FROM Relatorios WHERE NomeRelatorio = 'mensal'");
            // One report if any writer succeeded, none if both failed. Two would mean that both
            // lookups ran before either insert.
            if (n != (algum ? 1 : 0)) return QStringLiteral("%1 relatórios com o mesmo nome").arg(n);
            const qint64 soltos = Conta(b, "SELECT COUNT(*) FROM RelatorioItens WHERE CodigoRelatorio NOT IN "
                                           "(SELECT CodigoRelatorio FROM Relatorios)");
            if (soltos) return QStringLiteral("%1 itens sem relatório").arg(soltos);
            const qint64 itens = Conta(b, "SELECT COUNT(*) FROM RelatorioItens");
            // Just one writer's rows may remain, 7 or 3. A total of 10 would mean that both sets
            // were stored.
            if (algum && itens != 7 && itens != 3) return QStringLiteral("%1 itens gravados").arg(itens);
            return QString();
        });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file; without it the class's
// meta-object code would be missing at link time.
QTEST_GUILESS_MAIN(TstDefinicoesRelatorio)
#include "tst_definicoes_relatorio.moc"
