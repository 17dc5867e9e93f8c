// Saving an account of the chart: the item save that creates the missing Setor, Grupo and Conta
// under the parents chosen above them, the level save, the duplicate and blank refusals, the
// parents gone meanwhile, the alter that keeps its own row current, the alter refusals, and the
// product lines offered for the supplier groups.
#include "core/BancoDados.h"
#include "core/GravacaoContas.h"
#include "testing/Fixture.h"
#include <QtTest>

using comum::BancoDados;
using contas::ContaNaTela;
using contas::FimGravacao;

namespace {

// The save as the window makes it: an alteration carries the fingerprint Alterar read.
contas::ResultadoGravacao Grava(comum::BancoDados& b, contas::ContaNaTela t) {
    // A CodigoAlterado of 0 is an insertion and needs no fingerprint. When LeParaAlterar finds no
    // row, Impressao stays as the caller left it. Since t is a copy, the caller's own ContaNaTela
    // is not changed.
    if (t.CodigoAlterado != 0)
        if (const auto lida = contas::LeParaAlterar(b, t.Nivel, t.CodigoAlterado)) t.Impressao = lida->Impressao;
    return contas::Gravando(b, t);
}

// The code of the row of a level named so under pai (level 0: pai ignored); 0 when there is none
// or more than one.
qint64 Codigo(BancoDados& b, int nivel, const QString& nome, qint64 pai = 0) {
    // The level is part of the table name and of the parent column, so both are built into the
    // text, while the name and the parent code are bound as values. Level 3 gives "SELECT Codigo
    // FROM NivelCategoria3 WHERE Nome = ? AND CodigoCategoria2 = ?".
    const QString tabela = QStringLiteral("NivelCategoria%1").arg(nivel);
    QSqlQuery q = nivel == 0
                      ? b.consulta(QStringLiteral("SELECT Codigo FROM %1 WHERE Nome = ?").arg(tabela), {nome})
                      : b.consulta(QStringLiteral("SELECT Codigo FROM %1 WHERE Nome = ? AND CodigoCategoria%2 = ?")
                                       .arg(tabela)
                                       .arg(nivel - 1),
                                   {nome, pai});
    qint64 codigo = 0;
    int n = 0;
    // Counting the rows as well as reading them makes a duplicate visible: two rows of one name
    // under one parent give n = 2 and so a result of 0, which fails the callers' checks just as a
    // missing row does.
    while (q.next()) {
        codigo = q.value(0).toLongLong();
        ++n;
    }
    return n == 1 ? codigo : 0;
}

// Rows of levels 1 to 4, "n1/n2/n3/n4", and every level-4 row as "code name parent product".
QString Foto(BancoDados& b) {
    // The counts go in front of the rows, so the photo starts with something like "12/40/2/1" and
    // a row gained or lost shows at the very start of a failed comparison.
    QStringList partes;
    for (int nivel = 1; nivel <= 4; ++nivel)
        partes << b.valor(QStringLiteral("SELECT COUNT(*) FROM NivelCategoria%1").arg(nivel)).toString();
    QString s = partes.join(QLatin1Char('/'));
    for (int nivel = 1; nivel <= 4; ++nivel) {
        // Ordering by Codigo gives two photos of the same data the same text, which the tests rely
        // on when they compare them as plain strings.
        QSqlQuery q =
            b.consulta(QStringLiteral("SELECT Codigo, Nome, CodigoCategoria%1 FROM NivelCategoria%2 ORDER BY Codigo")
                           .arg(nivel - 1)
                           .arg(nivel));
        // Each row is appended as "|code:name:parent". The three values go through a single arg
        // call, so a percent sign inside a stored name is not taken for a placeholder.
        while (q.next())
            s += QStringLiteral("|%1:%2:%3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    }
    return s;
}

int Contagem(BancoDados& b, int nivel) {
    return b.valor(QStringLiteral("SELECT COUNT(*) FROM NivelCategoria%1").arg(nivel)).toInt();
}

// One Conta "Cimentos" under "Fornecedores Insumos" with the item "Cimento CP-II", and one Conta
// "Aços" under the Grupo "Outras" of "Despesas Fornecedores".
struct Base {
    // Codes of rows at different levels: fornecedores is a Setor (level 1), insumos and outras are
    // Grupos (level 2), cimentos and acos are Contas (level 3) and cimento is an item (level 4).
    qint64 fornecedores, insumos, outras, cimentos, cimento, acos;
};

// Adds its rows on top of the default chart and must run before a test takes its photo or its
// counts, otherwise these inserts would look like the work of the save under test.
Base Prepara(BancoDados& b) {
    Base x{};
    // The last argument is the code of the Categoria in the default chart: 2 is "Despesas" and 1
    // is "Receitas".
    x.fornecedores = Codigo(b, 1, QStringLiteral("Despesas Fornecedores"), 2);
    x.insumos = Codigo(b, 2, QStringLiteral("Fornecedores Insumos"), x.fornecedores);
    // "Outras" is also a Grupo of other Setores, such as "Despesas de Veículos", so the name alone
    // would match several rows and Codigo would return 0; the parent singles it out.
    x.outras = Codigo(b, 2, QStringLiteral("Outras"), x.fornecedores);
    b.executa("INSERT INTO NivelCategoria3 (CodigoCategoria2, Nome) VALUES (?, 'Cimentos')", {x.insumos});
    // The new code has to be read before the next INSERT, because ultimoCodigo then speaks of the
    // later row.
    x.cimentos = b.ultimoCodigo();
    // A CodigoProduto of 0 means the item is not tied to a product, which leaves it open to being
    // altered in the tests below.
    b.executa("INSERT INTO NivelCategoria4 (CodigoCategoria3, Nome, CodigoProduto) VALUES (?, 'Cimento CP-II', 0)",
              {x.cimentos});
    x.cimento = b.ultimoCodigo();
    b.executa(QString::fromUtf8("INSERT INTO NivelCategoria3 (CodigoCategoria2, Nome) VALUES (?, 'Aços')"), {x.outras});
    x.acos = b.ultimoCodigo();
    return x;
}

// nomes holds the chain from the Categoria down to the row itself, so level 2 takes three names
// and level 4 takes five. With alterado left at 0 the save is an insertion. Impressao is not set
// here: Grava reads it, or the test sets it by hand.
ContaNaTela Tela(int nivel, const QStringList& nomes, qint64 alterado = 0) {
    ContaNaTela t;
    t.Nivel = nivel;
    t.Nomes = nomes;
    t.CodigoAlterado = alterado;
    return t;
}

} // namespace

// Each test opens a data folder of its own and calls Prepara where it needs the extra accounts, so
// the tests may write freely and run in any order. A slot ending in _data supplies the rows for
// the slot of the same name, which runs once per row and fetches the columns by name.
class TstGravacaoContas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Item view inserts: which levels gain a row, and where the item lands.
    void insereItem_data() {
        QTest::addColumn<QStringList>("nomes");
        QTest::addColumn<QString>("novos");       // rows added per level 1/2/3/4
        QTest::addColumn<QStringList>("caminho"); // the stored chain, checked level by level under its parent

        // Quotes, brackets, wildcards and parameter marks in the names would break or widen a
        // query that pasted them into its text. The save must store them as plain characters and
        // find them again by equality.
        const QStringList especial = {"Despesas", "Setor D'Água \"x\"", "Grupo [a]*", "Conta ?#%_", "Item 'um'"};
        // "1/1/1/1" is one new row at each of levels 1 to 4. The Categoria "Despesas" already
        // exists and is not part of the count.
        QTest::newRow("Setor, Grupo e Conta novos, nomes com aspas e curingas") << especial << "1/1/1/1" << especial;
        QTest::newRow("Conta nova sob Grupo existente")
            << QStringList{"Despesas", "Despesas Comerciais", "Propaganda", "Conta Nova", "Folhetos"} << "0/0/1/1"
            << QStringList{"Despesas", "Despesas Comerciais", "Propaganda", "Conta Nova", "Folhetos"};
        // "Outros" repeats under several Setores: the Conta goes under the one of the chosen Setor.
        QTest::newRow("Grupo de nome repetido, o do Setor escolhido")
            << QStringList{"Receitas", QString::fromUtf8("Operações Financeiras"), "Outros", "Juros", "Juros Mora"}
            << "0/0/1/1"
            << QStringList{"Receitas", QString::fromUtf8("Operações Financeiras"), "Outros", "Juros", "Juros Mora"};
        // "Cimento CP-II" is already stored under "Cimentos". An item counts as a duplicate within
        // its own Conta, so the same name under "Aços" is accepted and adds one item and no
        // parent.
        QTest::newRow("mesmo nome de item em outra Conta")
            << QStringList{"Despesas", "Despesas Fornecedores", "Outras", QString::fromUtf8("Aços"), "Cimento CP-II"}
            << "0/0/0/1"
            << QStringList{"Despesas", "Despesas Fornecedores", "Outras", QString::fromUtf8("Aços"), "Cimento CP-II"};
        // The expected chain keeps the blanks around " Cal ": the blank test refuses names made of
        // blanks alone, but the save does not trim the ones it accepts.
        QTest::newRow("brancos nas pontas guardados como digitados")
            << QStringList{"Despesas", "Despesas Fornecedores", "Fornecedores Insumos", "Cimentos", " Cal "}
            << "0/0/0/1"
            << QStringList{"Despesas", "Despesas Fornecedores", "Fornecedores Insumos", "Cimentos", " Cal "};
    }
    void insereItem() {
        QFETCH(QStringList, nomes);
        QFETCH(QString, novos);
        QFETCH(QStringList, caminho);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Prepara(*b);
        // Indexed by level, 1 to 4; element 0 is left unset and is not read.
        int antes[5];
        for (int n = 1; n <= 4; ++n)
            antes[n] = Contagem(*b, n);

        // No altered code is given, so this takes the insertion path of the save.
        const auto r = Grava(*b, Tela(4, nomes));
        QCOMPARE(int(r.Fim), int(FimGravacao::Gravado));
        QVERIFY(r.Confirmado());
        QVERIFY(r.Mensagem.Texto.isEmpty());
        QStringList ganhos;
        // The gains are joined in level order to match the novos column: an existing Conta with a
        // new item gives "0/0/0/1".
        for (int n = 1; n <= 4; ++n)
            ganhos << QString::number(Contagem(*b, n) - antes[n]);
        QCOMPARE(ganhos.join('/'), novos);
        qint64 pai = 0;
        // Each code found becomes the parent for the next lookup, starting at level 0 where the
        // parent is ignored. A name stored under the wrong parent, or stored twice, gives 0 and
        // stops the test with the level and name in the message.
        for (int n = 0; n <= 4; ++n) {
            pai = Codigo(*b, n, caminho.at(n), pai);
            QVERIFY2(pai,
                     qPrintable(QStringLiteral("nível %1 '%2' não está sob o anterior").arg(n).arg(caminho.at(n))));
        }
        // After the loop pai holds the code of level 4, so the save must report the item itself
        // and not one of the parents it created on the way.
        QCOMPARE(r.CodigoAchado, pai);
        // toLongLong turns NULL into 0 as well, so this comparison alone would accept a missing
        // value; the isNull check that follows proves that a real 0 was stored.
        QCOMPARE(b->valor("SELECT CodigoProduto FROM NivelCategoria4 WHERE Codigo = ?", {pai}).toLongLong(), 0);
        QVERIFY(!b->valor("SELECT CodigoProduto FROM NivelCategoria4 WHERE Codigo = ?", {pai}).isNull());
    }

    // Refusals and duplicates of both views: message, caption, the row to position on, nothing written.
    void recusas_data() {
        QTest::addColumn<int>("nivel");
        QTest::addColumn<QStringList>("nomes");
        QTest::addColumn<int>("fim");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("existente"); // the row positioned on: chain of names (empty: none)

        const int dup = int(FimGravacao::JaExiste), rec = int(FimGravacao::Recusado);
        const QString branco = QString::fromUtf8("Não pode ter campo em branco"), titBranco = "Existe campo em branco";
        const QStringList cimento = {"Despesas", "Despesas Fornecedores", "Fornecedores Insumos", "Cimentos",
                                     "Cimento CP-II"};
        // Both the Conta and the item are typed in another letter case. "CIMENTOS" has to resolve
        // to the existing "Cimentos", otherwise a new Conta would be created and the item would
        // not be seen as a duplicate.
        QTest::newRow("item repetido em outra caixa de letras")
            << 4
            << QStringList{"Despesas", "Despesas Fornecedores", "Fornecedores Insumos", "CIMENTOS", "cimento cp-ii"}
            << dup << QString::fromUtf8("Este item já existe.") << "Item existente" << cimento;
        QTest::newRow("Setor repetido sob a mesma Categoria")
            << 1 << QStringList{"Despesas", "DESPESAS comerciais"} << dup
            << QString::fromUtf8("Este registro já existe no plano de contas.")
            << QString::fromUtf8("Registro já existente") << QStringList{"Despesas", "Despesas Comerciais"};
        // "Outros" exists under more than one Setor, so the position reported must be the one
        // under "Receitas Patrimoniais", the Setor on the screen.
        QTest::newRow("Grupo 'Outros' repetido: o do Setor mostrado")
            << 2 << QStringList{"Receitas", "Receitas Patrimoniais", "outros"} << dup
            << QString::fromUtf8("Este registro já existe no plano de contas.")
            << QString::fromUtf8("Registro já existente") << QStringList{"Receitas", "Receitas Patrimoniais", "Outros"};
        QTest::newRow("Conta repetida") << 3
                                        << QStringList{"Despesas", "Despesas Fornecedores", "Outras",
                                                       QString::fromUtf8("aços")}
                                        << dup << QString::fromUtf8("Este registro já existe no plano de contas.")
                                        << QString::fromUtf8("Registro já existente")
                                        << QStringList{"Despesas", "Despesas Fornecedores", "Outras",
                                                       QString::fromUtf8("Aços")};
        QTest::newRow("nível: nome em branco")
            << 2 << QStringList{"Receitas", "Receitas Diversas", "   "} << rec << branco << titBranco << QStringList{};
        // A blank at any level of the chain refuses the whole item, even when the item's own name
        // is filled in.
        QTest::newRow("item: Setor só de brancos")
            << 4 << QStringList{"Despesas", "  ", "G", "C", "I"} << rec << branco << titBranco << QStringList{};
        QTest::newRow("item: Item vazio")
            << 4 << QStringList{"Despesas", "S", "G", "C", ""} << rec << branco << titBranco << QStringList{};
        // The item save creates a missing Setor, Grupo or Conta, but not a Categoria: an unknown
        // name at level 0 is refused before anything is written.
        QTest::newRow("item: Categoria que não existe, nada criado")
            << 4 << QStringList{"Outras Receitas", "S", "G", "C", "I"} << rec
            << QString::fromUtf8("Categoria não encontrada") << QString::fromUtf8("Categoria não encontrada")
            << QStringList{};
        QTest::newRow("Setor sob Categoria que não existe")
            << 1 << QStringList{"Custos", "Setor X"} << rec << QString::fromUtf8("Categoria não encontrada")
            << QString::fromUtf8("Categoria não encontrada") << QStringList{};
        // The level save adds just the row of its own level. A missing parent, which the item save
        // would create, is a refusal here, and the message names the first level that was not
        // found.
        QTest::newRow("Grupo sob Setor que não existe") << 2 << QStringList{"Despesas", "Setor Apagado", "Grupo X"}
                                                        << rec << QString::fromUtf8("Depto. não encontrado")
                                                        << QString::fromUtf8("Depto. não encontrado") << QStringList{};
        // The Setor exists, but under the other Categoria.
        QTest::newRow("Conta sob Grupo de outro Setor")
            << 3 << QStringList{"Despesas", "Receitas Clientes", "Rezove Produtos", "Conta X"} << rec
            << QString::fromUtf8("Depto. não encontrado") << QString::fromUtf8("Depto. não encontrado")
            << QStringList{};
        QTest::newRow("Conta sob Grupo que não existe")
            << 3 << QStringList{"Despesas", "Despesas Fornecedores", "Grupo Apagado", "Conta X"} << rec
            << "Grupo não encontrado"
            << "Grupo não encontrado" << QStringList{};
    }
    void recusas() {
        QFETCH(int, nivel);
        QFETCH(QStringList, nomes);
        QFETCH(int, fim);
        QFETCH(QString, texto);
        QFETCH(QString, titulo);
        QFETCH(QStringList, existente);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Prepara(*b);
        // Taken after Prepara, so the comparison below shows what the save alone changed.
        // Duplicates and refusals alike must leave it equal.
        const QString antes = Foto(*b);

        const ContaNaTela tela = Tela(nivel, nomes);
        const auto r = Grava(*b, tela);
        QCOMPARE(int(r.Fim), fim);
        QCOMPARE(r.Mensagem.Texto, texto);
        QCOMPARE(r.Mensagem.Titulo, titulo);
        QCOMPARE(r.Mensagem.Estilo, int(comum::vb::Information));
        QCOMPARE(Foto(*b), antes);
        // A duplicate ends the edit on the existing row; a refusal keeps the edit open.
        QCOMPARE(r.Confirmado(), fim == int(FimGravacao::JaExiste));
        // Rows that expect no position leave the chain empty, and CodigoAchado is then not
        // checked.
        if (!existente.isEmpty()) {
            qint64 pai = 0;
            // Walks the stored names down from the Categoria, as insereItem does, to get the code
            // of the existing row. The chain holds the stored spelling, which may differ in letter
            // case from what was typed.
            for (int n = 0; n < existente.size(); ++n)
                pai = Codigo(*b, n, existente.at(n), pai);
            QVERIFY(pai);
            QCOMPARE(r.CodigoAchado, pai);
        }
        // The blank test alone, as the save command makes it before the save.
        QCOMPARE(contas::PodeGravar(tela).has_value(), texto == QString::fromUtf8("Não pode ter campo em branco"));
    }

    // A failure after the parents were created leaves none of them: one transaction.
    void falhaNaoDeixaPais() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        const Base x = Prepara(*b);
        const QString antes = Foto(*b);
        // 33 characters: the item's column refuses it after Setor, Grupo and Conta were added.
        const QString longo(33, QLatin1Char('x'));
        // The failure comes out of the save as an error and not as a ResultadoGravacao. Checking
        // its number makes sure the save stopped at the expected point and not for some other
        // reason.
        QCOMPARE(comum::teste::NumeroDoErro([&] {
                     Grava(*b, Tela(4, {"Despesas", "Setor Novo", "Grupo Novo", "Conta Nova", longo}));
                 }),
                 3163);
        QCOMPARE(Foto(*b), antes);
        // No transaction may stay open after the error, or the DELETE and the second save below
        // would run inside it.
        QCOMPARE(b->nivelTransacao(), 0);
        // An alter of an item another user deleted meanwhile: reported, nothing created.
        const QByteArray lida = contas::LeParaAlterar(*b, 4, x.cimento)->Impressao;
        // The fingerprint was read before this line on purpose: once the row is gone there is
        // nothing left to read it from.
        b->executa("DELETE FROM NivelCategoria4 WHERE Codigo = ?", {x.cimento});
        const QString semItem = Foto(*b);
        {
            // Gravando is called directly here because Grava would read the row again, find none,
            // and send the save off without the fingerprint that the window still holds from
            // before the deletion.
            contas::ContaNaTela t = Tela(4, {"Despesas", "Setor Novo", "Grupo Novo", "Conta Nova", "Cal"}, x.cimento);
            t.Impressao = lida;
            const auto r = contas::Gravando(*b, t);
            // A missing row is a conflict, with Excluido telling why, and not a refusal. The new
            // Setor, Grupo and Conta typed along with it must not be created either.
            QCOMPARE(int(r.Fim), int(FimGravacao::Conflito));
            QCOMPARE(r.Conferencia, comum::Conferencia::Excluido);
        }
        QCOMPARE(Foto(*b), semItem);
    }

    void alteraNivel() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        const Base x = Prepara(*b);
        const qint64 financeiras = Codigo(*b, 1, "Receitas Financeiras", 1);
        const qint64 resgates = Codigo(*b, 2, "Resgates", financeiras);
        const qint64 outros = Codigo(*b, 2, "Outros", financeiras);
        // The sibling has the lower code, so a search by name in code order would meet it first.
        // That makes the check on CodigoAchado below able to tell the altered row from its
        // namesake.
        QVERIFY(resgates && outros && resgates < outros);
        const QString antes = Foto(*b);

        // Renamed to its sibling's name: stored, and the list is positioned on this row, not the sibling.
        auto r = Grava(*b, Tela(2, {"Receitas", "Receitas Financeiras", "Resgates"}, outros));
        QCOMPARE(int(r.Fim), int(FimGravacao::Gravado));
        QCOMPARE(r.CodigoAchado, outros);
        QString esperado = antes;
        // The expected photo is the old one with a single row renamed. Code and parent are part of
        // the searched text, so the other Grupos called "Outros" stay as they are, and the counts
        // at the front must not move.
        esperado.replace(QStringLiteral("|%1:Outros:%2|").arg(outros).arg(financeiras),
                         QStringLiteral("|%1:Resgates:%2|").arg(outros).arg(financeiras));
        QCOMPARE(Foto(*b), esperado);

        // A locked Grupo or Setor keeps its name: the other programs find it by that name.
        const qint64 rezove = Codigo(*b, 2, "Rezove Produtos", 1);
        // The message quotes the stored name, "Rezove Produtos", and not the "Vendas" that was
        // typed.
        r = Grava(*b, Tela(2, {"Receitas", "Receitas Clientes", "Vendas"}, rezove));
        QCOMPARE(int(r.Fim), int(FimGravacao::Recusado));
        QCOMPARE(r.Mensagem.Texto, QString::fromUtf8("Não se pode alterar o grupo: Rezove Produtos"));
        QCOMPARE(r.Mensagem.Titulo, QString::fromUtf8("Grupo não pode ser alterado"));
        r = Grava(*b, Tela(1, {"Despesas", "Fornecedores"}, Codigo(*b, 1, "Despesas Fornecedores", 2)));
        QCOMPARE(r.Mensagem.Texto, QString::fromUtf8("Não se pode alterar o setor: Despesas Fornecedores"));
        QCOMPARE(r.Mensagem.Titulo, QString::fromUtf8("Setor não pode ser alterado"));
        QCOMPARE(Foto(*b), esperado);

        // A Conta (no lock of its own) renamed with an apostrophe, then moved under another Grupo
        // to its new sibling's name: stored each time, positioned on its own row.
        r = Grava(*b, Tela(3, {"Despesas", "Despesas Fornecedores", "Outras", "Aços D'Ávila"}, x.acos));
        QCOMPARE(int(r.Fim), int(FimGravacao::Gravado));
        QCOMPARE(r.CodigoAchado, x.acos);
        // Looking the new name up under the same Grupo proves the rename, the unchanged parent and
        // the unchanged code in one step.
        QCOMPARE(Codigo(*b, 3, QString::fromUtf8("Aços D'Ávila"), x.outras), x.acos);
        r = Grava(*b, Tela(3, {"Despesas", "Despesas Fornecedores", "Fornecedores Insumos", "CIMENTOS"}, x.acos));
        QCOMPARE(int(r.Fim), int(FimGravacao::Gravado));
        QCOMPARE(r.CodigoAchado, x.acos);
        // The comparison in the query ignores letter case, so it counts both "Cimentos" and the
        // moved "CIMENTOS". An alteration, unlike an insertion, may end up with the name of a
        // sibling.
        QCOMPARE(b->valor("SELECT COUNT(*) FROM NivelCategoria3 WHERE CodigoCategoria2 = ? AND Nome = 'Cimentos'",
                          {x.insumos})
                     .toInt(),
                 2);
        // Still the two Contas of Prepara: neither the rename nor the move added a row.
        QCOMPARE(Contagem(*b, 3), 2);
    }

    void alteraItem() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        const Base x = Prepara(*b);
        // A second item in the same Conta, with a NULL product, serves as a witness that the
        // alteration touches no row but its own. It becomes the altered item further down.
        b->executa("INSERT INTO NivelCategoria4 (CodigoCategoria3, Nome, CodigoProduto) VALUES (?, 'Outro', NULL)",
                   {x.cimentos});
        const qint64 outro = b->ultimoCodigo();
        // Moved under a Conta typed new: the Conta is created, the item keeps its code, no other item changes.
        const auto r = Grava(
            *b, Tela(4, {"Despesas", "Despesas Fornecedores", "Fornecedores Insumos", "Cimentos Especiais", "Cimento"},
                     x.cimento));
        QCOMPARE(int(r.Fim), int(FimGravacao::Gravado));
        QCOMPARE(r.CodigoAchado, x.cimento);
        const qint64 nova = Codigo(*b, 3, "Cimentos Especiais", x.insumos);
        QVERIFY(nova);
        QSqlQuery q = b->consulta("SELECT Nome, CodigoCategoria3, CodigoProduto FROM NivelCategoria4 WHERE Codigo = ?",
                                  {x.cimento});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Cimento"));
        // The item now hangs from the Conta created by this save, while its product stays at the 0
        // that Prepara stored.
        QCOMPARE(q.value(1).toLongLong(), nova);
        QCOMPARE(q.value(2).toLongLong(), 0);
        QCOMPARE(b->valor("SELECT Nome FROM NivelCategoria4 WHERE Codigo = ?", {outro}).toString(),
                 QStringLiteral("Outro"));
        // Two items before and two after: the move updated the row in place instead of inserting a
        // copy.
        QCOMPARE(Contagem(*b, 4), 2);

        // Tied to a product meanwhile: refused, nothing written.
        b->executa("UPDATE NivelCategoria4 SET CodigoProduto = 5 WHERE Codigo = ?", {outro});
        const QString antes = Foto(*b);
        // Grava reads the fingerprint after the UPDATE above, so it matches the row, and the
        // refusal comes from the product link rather than from a conflict.
        const auto t = Grava(*b, Tela(4, {"Despesas", "Setor Novo", "Grupo Novo", "Conta Nova", "Outro 2"}, outro));
        QCOMPARE(int(t.Fim), int(FimGravacao::Recusado));
        QCOMPARE(t.Mensagem.Texto, QString::fromUtf8("Não se pode alterar produto ou insumo"));
        QCOMPARE(Foto(*b), antes);
    }

    // Alterando's refusals in their order.
    void recusaAlteracao_data() {
        QTest::addColumn<int>("nivel");
        // The number of rows in the list on screen, handed to RecusaAlteracao as it is. The test
        // does not take it from the database, so 3, 15 and 40 simply stand for a list that is not
        // empty.
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("conta"); // "setor:<name>", "grupo:<name>", "item:<produto>" or "" for none
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("titulo");

        const QString vazio = QString::fromUtf8("Não tem nenhum registro");
        QTest::newRow("item vinculado") << 4 << 3 << "item:5"
                                        << QString::fromUtf8("Não se pode alterar produto ou insumo")
                                        << QString::fromUtf8("Não pode alterar");
        // An empty texto means that no refusal is expected. A product of 0 and, in the next row, a
        // NULL product both leave the item free to be altered; the 5 above does not.
        QTest::newRow("item com produto 0") << 4 << 3 << "item:0"
                                            << ""
                                            << "";
        QTest::newRow("item com produto vazio") << 4 << 3 << "item:"
                                                << ""
                                                << "";
        // With a total of 0 there is no current row to pass, so the refusal has to come before the
        // row is looked at.
        QTest::newRow("lista de itens vazia") << 4 << 0 << "" << vazio << "Alterar";
        QTest::newRow("lista de Contas vazia") << 3 << 0 << "" << vazio << "Alterar";
        QTest::newRow("Setor travado") << 1 << 15 << "setor:Receitas Clientes"
                                       << QString::fromUtf8("Não se pode alterar o setor: Receitas Clientes")
                                       << QString::fromUtf8("Setor não pode ser alterado");
        QTest::newRow("Grupo travado") << 2 << 40 << "grupo:Fornecedores Produtos"
                                       << QString::fromUtf8("Não se pode alterar o grupo: Fornecedores Produtos")
                                       << QString::fromUtf8("Grupo não pode ser alterado");
        QTest::newRow("Setor livre") << 1 << 15 << "setor:Despesas Diversas"
                                     << ""
                                     << "";
        QTest::newRow("Grupo livre") << 2 << 40 << "grupo:Outras"
                                     << ""
                                     << "";
    }
    void recusaAlteracao() {
        QFETCH(int, nivel);
        QFETCH(int, total);
        QFETCH(QString, conta);
        QFETCH(QString, texto);
        QFETCH(QString, titulo);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        const Base x = Prepara(*b);
        std::optional<qint64> atual;
        // The text is split at the first colon. "item:" gives the type "item" with an empty value,
        // while "" gives an empty type, which matches no branch and leaves atual without a value.
        const QString tipo = conta.section(':', 0, 0), valor = conta.section(':', 1);
        if (tipo == "item") {
            // An empty value is bound as a null QVariant and so stored as NULL, which keeps that
            // case apart from the 0 of "item:0".
            b->executa("UPDATE NivelCategoria4 SET CodigoProduto = ? WHERE Codigo = ?",
                       {valor.isEmpty() ? QVariant() : QVariant(valor.toInt()), x.cimento});
            atual = x.cimento;
        } else if (tipo == "setor") {
            // Looked up by name alone, without a parent, because the Setores in the table belong
            // to both Categorias.
            atual = b->valor("SELECT Codigo FROM NivelCategoria1 WHERE Nome = ?", {valor}).toLongLong();
        } else if (tipo == "grupo") {
            // The Grupos in the table are all taken from the Setor "Despesas Fornecedores";
            // "Outras" would be ambiguous without it.
            atual = Codigo(*b, 2, valor, x.fornecedores);
        }
        const QString antes = Foto(*b);
        const auto r = contas::RecusaAlteracao(*b, nivel, total, atual);
        QCOMPARE(r.has_value(), !texto.isEmpty());
        if (r) {
            QCOMPARE(r->Texto, texto);
            QCOMPARE(r->Titulo, titulo);
            QCOMPARE(r->Estilo, int(comum::vb::Information));
        }
        // Asking whether a row may be altered is a pure question: it must leave the accounts as
        // they were, whatever the answer.
        QCOMPARE(Foto(*b), antes);
    }

    void linhasEProdutos() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        // The doubled apostrophe is SQL for a single one, so the stored name is "Lajes D'Água".
        // The line with the empty name is there to be left out of the lists, and "Vazia" is a line
        // that gets no products.
        b->executa("INSERT INTO Linhas (NomeLinha, Insumo) VALUES ('Lajes D''Água', 0), ('Blocos', 0), ('', 0), "
                   "('Vazia', 0)");
        const qint64 lajes = b->valor("SELECT CodigoLinha FROM Linhas WHERE NomeLinha = 'Lajes D''Água'").toLongLong();
        // Inserted as H12 and then B8, the reverse of the expected order, so the list cannot come
        // out sorted by accident. The third product has a blank name and must not appear.
        b->executa("INSERT INTO Produtos (NomeProduto, CodigoLinha) VALUES ('Laje H12', ?), ('Laje B8', ?), ('', ?)",
                   {lajes, lajes, lajes});

        // Product lines only, by name, no blank names; input lines only for the inputs group.
        QCOMPARE(contas::TodasAsLinhas(*b, false), (QStringList{"Blocos", QString::fromUtf8("Lajes D'Água"), "Vazia"}));
        const QStringList insumos = contas::TodasAsLinhas(*b, true);
        // "Cimentos" is an input line already present in the blank database; this test inserts
        // product lines alone.
        QVERIFY(insumos.contains("Cimentos"));
        QVERIFY(!insumos.contains("Blocos"));

        // The line matched as a value, letter case aside; the products by name, blanks left out.
        auto p = contas::PreencherProdutos(*b, false, QString::fromUtf8("lajes d'água"));
        QVERIFY(p.Preenche);
        QVERIFY(!p.Mensagem);
        QCOMPARE(p.Nomes, (QStringList{"Laje B8", "Laje H12"}));
        // A line without products, a product line asked as inputs, a name that is no line.
        for (const auto& [insumo, nome] :
             {std::pair{false, QStringLiteral("Vazia")}, std::pair{true, QString::fromUtf8("Lajes D'Água")},
              std::pair{false, QStringLiteral("Laje*")}}) {
            // "Laje*" must be taken literally: as a pattern it would match "Lajes D'Água" and
            // bring its products. In all three cases Preenche is true with an empty list, so the
            // picker is still refilled, with nothing, and the message explains why.
            p = contas::PreencherProdutos(*b, insumo, nome);
            QVERIFY(p.Preenche);
            QVERIFY2(p.Mensagem, qPrintable(nome));
            QCOMPARE(p.Mensagem->Texto, QString::fromUtf8("Não existem Produtos ou Linha de produto errada!"));
            QCOMPARE(p.Mensagem->Titulo, QString::fromUtf8("Não existem produtos nesta linha"));
            QVERIFY(p.Nomes.isEmpty());
        }
        // A blank Conta picker: nothing to fill, no message.
        p = contas::PreencherProdutos(*b, false, "   ");
        QVERIFY(!p.Preenche);
        QVERIFY(!p.Mensagem);
    }
};

// The save and the lists are tested without a window, so the program runs on a plain core
// application and needs no display.
QTEST_GUILESS_MAIN(TstGravacaoContas)
#include "tst_gravacao_contas.moc"
