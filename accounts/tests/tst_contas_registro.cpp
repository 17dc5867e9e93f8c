// The record area of the chart window: an account shown in the pickers or boxes, the cascade of a
// choice while editing (with the default chart's repeated names), insert and alter with their
// save or cancel, and delete with its refusals and the neighbour made current. The rows each
// command writes are the core's (tested there, under the crash and two-writer harnesses); here the
// window's part: what it hands over, what it shows and where the list ends up.
#include "core/Cursor.h"
#include "core/ListasContas.h"
#include "tst_janela_contas.h"
#include "ui/CaixaEntrada.h"
#include <QLineEdit>
#include <algorithm>

using comum::BancoDados;
namespace vb = comum::vb;

namespace {

// Contas 300 "Carro" under "Seguros" of "Despesas de Veículos", 301 "Vida" under "Seguros" of
// "Despesas de Pessoal", 302 "Aplicação" under "Outros" of "Receitas Financeiras"; items 400 to
// 403, 402 tied to a product. The item list in chart order: 401, 402, 400, 403. `extra`: further
// statements, separated by ';'.
std::function<void(BancoDados&)> Dados(const QString& extra = {}) {
    // The function returned captures `extra` by value, so it stays usable after this call has
    // ended and its parameter is gone. It does nothing until it is called with a database.
    return [extra](BancoDados& b) {
        // Setores are looked up by name because their codes come from the default chart. The
        // literals carry accents, so they go through fromUtf8 before they are bound.
        const auto setor = [&b](const char* nome) {
            return b.valor("SELECT Codigo FROM NivelCategoria1 WHERE Nome = ?", {QString::fromUtf8(nome)});
        };
        // A Grupo name alone is not enough: "Seguros" and "Outros" each occur under more than one
        // Setor, so the parent's code is part of the search.
        const auto grupo = [&b](const char* nome, const QVariant& pai) {
            return b.valor("SELECT Codigo FROM NivelCategoria2 WHERE Nome = ? AND CodigoCategoria1 = ?",
                           {QString::fromUtf8(nome), pai});
        };
        const QVariant seguroVeiculos = grupo("Seguros", setor("Despesas de Veículos"));
        const QVariant seguroPessoal = grupo("Seguros", setor("Despesas de Pessoal"));
        const QVariant outrosFinanceiras = grupo("Outros", setor("Receitas Financeiras"));
        // The three parents bind in order: 300 to the vehicles' Seguros, 301 to the staff's
        // Seguros, 302 to Outros. Swapping them would move accounts between Setores and change the
        // list positions the cases expect.
        b.executa("INSERT INTO NivelCategoria3 (Codigo, CodigoCategoria2, Nome) VALUES (300, ?, 'Carro'), "
                  "(301, ?, 'Vida'), (302, ?, 'Aplicação')",
                  {seguroVeiculos, seguroPessoal, outrosFinanceiras});
        // CodigoProduto decides whether an item may be touched: 0 (400, 401) and NULL (403) both
        // count as free, while the 7 of item 402 makes the window refuse to alter or delete it.
        b.executa("INSERT INTO NivelCategoria4 (Codigo, CodigoCategoria3, Nome, CodigoProduto) VALUES "
                  "(400, 300, 'Apólice Frota', 0), (401, 301, 'Apólice Vida', 0), (402, 301, 'Bloco', 7), "
                  "(403, 302, 'Rendimento', NULL)");
        // Conta 304 "Barco" (no items) is the sibling of "Carro" that some cases add.
        QString sql = extra;
        // A case cannot know the code of the vehicles' Seguros when its row is written, so it puts
        // the marker in its SQL and the code is filled in here. The work is done on a copy, since
        // the captured `extra` is const inside the lambda.
        sql.replace(QStringLiteral("<seguroVeiculos>"), seguroVeiculos.toString());
        // The split is at each ';' with no regard for quotes or trigger bodies, so a statement
        // that has one inside cannot be passed as `extra`. An empty `extra` gives no parts and
        // runs nothing.
        for (const QString& s : sql.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            b.executa(s);
    };
}

// Usable only through Dados, which replaces the marker; run directly it is not valid SQL. "Barco"
// sorts before "Carro" under the same Grupo, so the Conta list becomes 301, 304, 300, 302.
const QString Barco = QStringLiteral("INSERT INTO NivelCategoria3 (Codigo, CodigoCategoria2, Nome) "
                                     "VALUES (304, <seguroVeiculos>, 'Barco')");

// List 0 is the item view and is tied to level 4. NivelAtual is read only for the other list,
// where the same view serves several levels.
int Nivel(const contas::Contas& w) {
    return w.ListaEmUso == 0 ? 4 : w.NivelAtual;
}

// The field of level i in the view shown: a picker in the item view, a text box in the level view.
// The tests go through this so that one body can serve both views.
comum::CaixaEntrada* Campo(const contas::Contas& w, int i) {
    return w.ListaEmUso == 0 ? w.Combo(i) : w.Texto(i);
}

// Reads the five levels of whichever view is shown at the moment of the call, so two results can
// be compared only if the view did not change in between.
QStringList Textos(const contas::Contas& w) {
    QStringList t;
    for (int i = 0; i <= 4; ++i)
        t << Campo(w, i)->Texto();
    return t;
}

// The entries are numbered from 1 to Quantidade() inclusive, hence the loop bounds. Position 0 is
// free to mean "not found" in Procura.
QStringList Entradas(const comum::CaixaEntrada* c) {
    QStringList l;
    for (int i = 1; i <= c->Quantidade(); ++i)
        l << c->Item(i);
    return l;
}

// The code of the current row of the list in use; 0 when the list is empty.
qint64 CodigoAtual(const contas::Contas& w) {
    // No cursor, no rows, or a cursor before the first or after the last row all give 0, so
    // CodigoDaLinha is only asked about a real row.
    const comum::Cursor* d = w.DadosEmUso();
    if (!d || d->RecordCount() == 0 || d->BOF() || d->EOF()) return 0;
    return contas::CodigoDaLinha(*d, Nivel(w));
}

// A code given by a statement ("SELECT 400", or a name looked up); 0 for an empty statement.
qint64 Codigo(BancoDados& b, const QString& sql) {
    // The 0 for an empty statement is what Prepara takes as "leave the current row alone".
    return sql.isEmpty() ? 0 : b.valor(sql).toLongLong();
}

// The view shown (empty: the item view) and its current row set, as a move would leave it.
bool Prepara(teste::JanelaContas& j, const QString& visao, qint64 codigo) {
    // The view has to be switched first, because both the cursor in use and the level searched
    // depend on ListaEmUso. A false result means the setup itself failed, and the callers check it
    // with QVERIFY.
    contas::Contas& w = *j.janela;
    if (!visao.isEmpty() && !j.clica(visao)) return false;
    if (codigo == 0) return true;
    // The search moves the cursor and returns the row's position counted from 1, or 0 if the code
    // is not in the list.
    const int p = contas::PosicionaNoCodigo(*w.DadosEmUso(), Nivel(w), codigo);
    if (p == 0) return false;
    // The window keeps its own record number for each list beside the cursor. Both must name the
    // same row before the count is refreshed, or the status would speak of another record.
    w.RegistroAtual[size_t(w.ListaEmUso)] = p;
    w.ContandoRegistros();
    return true;
}

// A user's choice of an entry in a picker's list.
bool Escolhe(comum::CaixaEntrada* c, const QString& nome) {
    // An entry missing from the list makes this return false. In the cascade test that also proves
    // each step, because a name can be chosen only if the choice above it loaded the right list.
    const int pos = c->Procura(nome);
    if (pos == 0) return false;
    // The selection is set before the signal goes out, so whoever handles `escolheu` already finds
    // the new entry in the picker.
    c->DefineSelecionado(pos);
    Q_EMIT c->escolheu(pos);
    return true;
}

// Rows in all four level tables together, so one number shows whether a save also created parents:
// an item under a new Setor, Grupo and Conta adds 4. The Categorias are not counted.
int Linhas(BancoDados& b) {
    int n = 0;
    for (int nivel = 1; nivel <= 4; ++nivel)
        n += b.valor(QStringLiteral("SELECT COUNT(*) FROM NivelCategoria%1").arg(nivel)).toInt();
    return n;
}

// These search by name alone, so they suit only names that occur once in their table; "Seguros"
// would match two Grupos. The name is pasted between quotes, so it must not contain an apostrophe.
const QString SetorPor = QStringLiteral("SELECT Codigo FROM NivelCategoria1 WHERE Nome = '%1'");
const QString GrupoPor = QStringLiteral("SELECT Codigo FROM NivelCategoria2 WHERE Nome = '%1'");

} // namespace

// Each `_data` slot supplies the rows for the test of the same name, and QFETCH finds the columns
// by the names given there. Each test builds its own JanelaContas, while the editing flags are
// read from the one shared comum::programa().
class TstContasRegistro : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void exibicao_data() {
        QTest::addColumn<QString>("visao");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("alvo");
        QTest::addColumn<QStringList>("esperado");
        // A mark put in every field before the record is shown. An expected "x" means the window
        // did not write that field, an empty string that it cleared it.
        const QString x = QStringLiteral("x");
        QTest::newRow("item") << ""
                              << ""
                              << "SELECT 400"
                              << QStringList{"Despesas", QString::fromUtf8("Despesas de Veículos"), "Seguros", "Carro",
                                             QString::fromUtf8("Apólice Frota")};
        // Its CodigoProduto is NULL where item 400 has 0; the names must be shown in the same way
        // for both.
        QTest::newRow("item sem produto")
            << ""
            << ""
            << "SELECT 403"
            << QStringList{"Receitas", "Receitas Financeiras", "Outros", QString::fromUtf8("Aplicação"), "Rendimento"};
        // A Conta that is gone leaves the whole chain above it unread.
        QTest::newRow("item órfão") << ""
                                    << "INSERT INTO NivelCategoria4 (Codigo, CodigoCategoria3, Nome, CodigoProduto) "
                                       "VALUES (404, 999, 'Perdido', 0)"
                                    << "SELECT 404" << QStringList{"", "", "", "", ""};
        // The level view never fills the Item box.
        QTest::newRow("Setor") << "ID_Setor"
                               << "" << SetorPor.arg(QString::fromUtf8("Despesas de Veículos"))
                               << QStringList{"Despesas", QString::fromUtf8("Despesas de Veículos"), "", "", x};
        // Below the level shown, the Conta box is emptied, so a name left from an earlier record
        // cannot be taken for part of this one.
        QTest::newRow("Grupo") << "ID_Grupo"
                               << "" << GrupoPor.arg("Rezove Produtos")
                               << QStringList{"Receitas", "Receitas Clientes", "Rezove Produtos", "", x};
        QTest::newRow("Conta") << "ID_Conta"
                               << ""
                               << "SELECT 300"
                               << QStringList{"Despesas", QString::fromUtf8("Despesas de Veículos"), "Seguros", "Carro",
                                              x};
        // With no row to show, all five fields keep what they had. The empty target also skips the
        // positioning, which would fail on an empty list.
        QTest::newRow("lista vazia") << ""
                                     << "DELETE FROM NivelCategoria4"
                                     << "" << QStringList{x, x, x, x, x};
    }
    void exibicao() {
        QFETCH(QString, visao);
        QFETCH(QString, extra);
        QFETCH(QString, alvo);
        QFETCH(QStringList, esperado);
        teste::JanelaContas j(Dados(extra));
        QVERIFY(j.carregou);
        // Code 0 only switches the view. It has to come before the fields are marked, since the
        // view decides which fields Campo returns.
        QVERIFY(Prepara(j, visao, 0));
        contas::Contas& w = *j.janela;
        for (int i = 0; i <= 4; ++i)
            Campo(w, i)->DefineTexto(QStringLiteral("x"));
        // The cursor is moved directly and not through Prepara, which would also call
        // ContandoRegistros. That leaves MostrandoRegistro as the one call that can replace the
        // marks.
        if (!alvo.isEmpty()) QVERIFY(contas::PosicionaNoCodigo(*w.DadosEmUso(), Nivel(w), Codigo(j.banco, alvo)) > 0);
        w.MostrandoRegistro();
        QCOMPARE(Textos(w), esperado);
    }

    // The names in `escolhas` are chosen from level 0 down, and `lista` is what the next picker
    // must then offer: three choices are followed by a look at Combo(3).
    void cascata_data() {
        QTest::addColumn<QStringList>("escolhas"); // chosen in Combo(0), Combo(1) ...
        QTest::addColumn<QStringList>("lista");    // then the list of the picker below
        QTest::addColumn<QString>("mensagem");
        const QString veiculos = QString::fromUtf8("Despesas de Veículos");
        QTest::newRow("Categoria") << QStringList{"Receitas"}
                                   << QStringList{QString::fromUtf8("Operações Financeiras"), "Receitas Clientes",
                                                  "Receitas Diversas", "Receitas Financeiras", "Receitas Patrimoniais"}
                                   << "";
        // Names repeated under other parents: each list is the one under the parent shown.
        QTest::newRow("Seguros dos veículos")
            << QStringList{"Despesas", veiculos, "Seguros"} << QStringList{"Carro"} << "";
        QTest::newRow("Seguros do pessoal")
            << QStringList{"Despesas", "Despesas de Pessoal", "Seguros"} << QStringList{"Vida"} << "";
        QTest::newRow("Outros com Conta") << QStringList{"Receitas", "Receitas Financeiras", "Outros"}
                                          << QStringList{QString::fromUtf8("Aplicação")} << "";
        // Here "Outros" belongs to a Setor whose group has no Conta. A search by name alone would
        // wrongly offer "Aplicação", which hangs under the "Outros" of Receitas Financeiras.
        QTest::newRow("Outros sem Conta")
            << QStringList{"Receitas", QString::fromUtf8("Operações Financeiras"), "Outros"} << QStringList{} << "";
        QTest::newRow("Conta") << QStringList{"Despesas", "Despesas de Pessoal", "Seguros", "Vida"}
                               << QStringList{QString::fromUtf8("Apólice Vida"), "Bloco"} << "";
        // The supplier groups list the lines, and a line its products.
        QTest::newRow("Fornecedores Insumos")
            << QStringList{"Despesas", "Despesas Fornecedores", "Fornecedores Insumos"}
            << QStringList{"Aditivos para Concreto", "Agregados", "Cimentos", "Ferragens",
                           QString::fromUtf8("Mãos-de-Obra")}
            << "";
        // With the line chosen as the fourth entry, the Item picker offers the products of that
        // line instead of the items of a Conta.
        QTest::newRow("linha de insumos")
            << QStringList{"Despesas", "Despesas Fornecedores", "Fornecedores Insumos", "Cimentos"}
            << QStringList{"Cimento 25", "Cimento 32", "Cimento 40", "Cimento ARI"} << "";
        // A line without products gives a message as well as an empty list, unlike an ordinary
        // Grupo or Conta, where an empty list is silent.
        QTest::newRow("linha sem produtos")
            << QStringList{"Despesas", "Despesas Fornecedores", "Fornecedores Insumos", "Aditivos para Concreto"}
            << QStringList{} << QString::fromUtf8("Não existem Produtos ou Linha de produto errada!");
        // The group itself has no lines to offer, and this too stays silent: only a line chosen
        // without products brings the message.
        QTest::newRow("Fornecedores Produtos")
            << QStringList{"Despesas", "Despesas Fornecedores", "Fornecedores Produtos"} << QStringList{} << "";
        // The same group name under another Setor is an ordinary Grupo.
        QTest::newRow("Rezove Produtos") << QStringList{"Receitas", "Receitas Clientes", "Rezove Produtos"}
                                         << QStringList{} << "";
    }
    void cascata() {
        QFETCH(QStringList, escolhas);
        QFETCH(QStringList, lista);
        QFETCH(QString, mensagem);
        teste::JanelaContas j(Dados());
        QVERIFY(j.carregou);
        contas::Contas& w = *j.janela;
        // Choices cascade only during an edit, so the test opens an insertion before it picks
        // anything.
        w.Inserindo();
        QVERIFY(comum::programa().EstaInserindo);
        for (int k = 0; k < escolhas.size(); ++k)
            QVERIFY2(Escolhe(w.Combo(k), escolhas[k]), qPrintable(escolhas[k]));
        // The number of choices is also the index of the first picker not chosen. No row has more
        // than four choices, so this stays within Combo(4).
        const int abaixo = int(escolhas.size());
        QStringList obtida = Entradas(w.Combo(abaixo));
        // Both sides are sorted, so the test checks which entries are there and not the order in
        // which the picker shows them.
        std::sort(obtida.begin(), obtida.end());
        std::sort(lista.begin(), lista.end());
        QCOMPARE(obtida, lista);
        // Every picker below the choice lost its text, and the ones further down their lists.
        for (int k = abaixo; k <= 4; ++k)
            QCOMPARE(w.Combo(k)->Texto(), QString());
        // After three choices this checks Combo(4); after four there is nothing further down and
        // the loop does not run. The picker just below is left out because the choice has filled
        // it.
        for (int k = abaixo + 1; k <= 4; ++k)
            QCOMPARE(w.Combo(k)->Quantidade(), 0);
        QCOMPARE(j.mensagens(), mensagem.isEmpty() ? QStringList{} : QStringList{mensagem});
    }

    // The cascade must not run outside an edit, where it would replace the names of the record
    // being shown, nor from the lowest picker, which has no level under it.
    void escolhaSemEdicao() {
        // While browsing, or in the Item picker, a choice changes nothing.
        teste::JanelaContas j(Dados());
        QVERIFY(j.carregou);
        contas::Contas& w = *j.janela;
        const QStringList antes = Textos(w);
        w.Combo(1)->Adiciona(QStringLiteral("Receitas Clientes"));
        QVERIFY(Escolhe(w.Combo(0), QStringLiteral("Receitas")));
        QCOMPARE(w.Combo(1)->Texto(), antes[1]);
        QCOMPARE(w.Combo(2)->Texto(), antes[2]);
        // The choice above left "Receitas" in the first picker, so the record is shown again
        // before the insertion starts from its names.
        w.MostrandoRegistro();
        w.Inserindo();
        w.Combo(4)->Adiciona(QStringLiteral("Outro"));
        // Counted after Inserindo, because opening the edit may itself load the pickers; only the
        // effect of the choice is to be measured.
        const int entradas = w.Combo(3)->Quantidade();
        QVERIFY(Escolhe(w.Combo(4), QStringLiteral("Outro")));
        QCOMPARE(w.Combo(3)->Quantidade(), entradas);
        // The Conta is still the one of the record shown before: an insertion keeps the parents on
        // screen and empties only the field of its own level.
        QCOMPARE(w.Combo(3)->Texto(), antes[3]);
        QVERIFY(j.mensagens().isEmpty());
    }

    // `registro` is the position after the save in chart order, not the order of insertion, so it
    // proves that the list was read again and placed on the right row.
    void insercao_data() {
        QTest::addColumn<QString>("visao");
        QTest::addColumn<QStringList>("textos"); // typed into the fields of the view, level 0 down
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("mostrado"); // the current row once the edit ended
        QTest::addColumn<QString>("registro");
        QTest::addColumn<int>("novas"); // rows added to the chart
        const QString veiculos = QString::fromUtf8("Despesas de Veículos");
        const QString frota = QString::fromUtf8("Apólice Frota");
        // Two rows are new, the Conta and its item. In chart order the two items of "Vida" and the
        // one of "Carro" come first, so this one is 4 of 5, ahead of "Rendimento".
        QTest::newRow("Conta nova sob Grupo existente")
            << "" << QStringList{"Despesas", veiculos, "Seguros", "Moto", QString::fromUtf8("Apólice Moto")} << ""
            << "" << QStringList{"Despesas", veiculos, "Seguros", "Moto", QString::fromUtf8("Apólice Moto")}
            << "Registro 4/5" << 2;
        // One new row on each of the four levels. "Despesas Novas" sorts after the other Setores
        // of Despesas that have items, and Receitas follows, hence 4 of 5.
        QTest::newRow("Setor, Grupo e Conta novos")
            << "" << QStringList{"Despesas", "Despesas Novas", "Grupo Novo", "Conta Nova", "Item Novo"} << ""
            << "" << QStringList{"Despesas", "Despesas Novas", "Grupo Novo", "Conta Nova", "Item Novo"}
            << "Registro 4/5" << 4;
        // A duplicate in another letter case ends the edit on the existing item.
        QTest::newRow("item existente") << "" << QStringList{"Despesas", veiculos, "Seguros", "Carro", "apólice FROTA"}
                                        << QString::fromUtf8("Este item já existe.") << "Item existente"
                                        << QStringList{"Despesas", veiculos, "Seguros", "Carro", frota}
                                        << "Registro 3/4" << 0;
        // A name has to be unique only within its Conta. Under "Vida" the new item sorts ahead of
        // "Apólice Vida" and becomes the first of five.
        QTest::newRow("mesmo nome sob outra Conta")
            << "" << QStringList{"Despesas", "Despesas de Pessoal", "Seguros", "Vida", frota} << ""
            << "" << QStringList{"Despesas", "Despesas de Pessoal", "Seguros", "Vida", frota} << "Registro 1/5" << 1;
        // The apostrophe and the pattern characters must be stored and found again as plain text.
        // If they acted as SQL or as wildcards, the save or the search for the new row would go
        // wrong.
        QTest::newRow("apóstrofo e curingas") << ""
                                              << QStringList{"Receitas", "Receitas Financeiras", "Outros",
                                                             QString::fromUtf8("Aplicação"), "D'Ávila [#*?]"}
                                              << ""
                                              << ""
                                              << QStringList{"Receitas", "Receitas Financeiras", "Outros",
                                                             QString::fromUtf8("Aplicação"), "D'Ávila [#*?]"}
                                              << "Registro 4/5" << 1;
        // The match ignores letter case. Nothing is added; the list moves to the existing Setor,
        // and the box shows its stored spelling instead of the capitals typed.
        QTest::newRow("Setor existente") << "ID_Setor" << QStringList{"Despesas", "DESPESAS DE PESSOAL"}
                                         << QString::fromUtf8("Este registro já existe no plano de contas.")
                                         << QString::fromUtf8("Registro já existente")
                                         << QStringList{"Despesas", "Despesas de Pessoal", "", "", ""}
                                         << "Registro 3/15" << 0;
        // The same name is free under the other Categoria, so the 15 Setores become 16. It is the
        // 11th because the ten of Despesas come first and it sorts ahead of the others of
        // Receitas.
        QTest::newRow("Setor com o nome de um da outra Categoria")
            << "ID_Setor" << QStringList{"Receitas", "Despesas de Pessoal"} << ""
            << "" << QStringList{"Receitas", "Despesas de Pessoal", "", "", ""} << "Registro 11/16" << 1;
        // "Barco" falls between "Vida" and "Carro", the order being 301, the new one, 300, 302: 2
        // of 4. The empty fifth name is only a placeholder that the test replaces.
        QTest::newRow("Conta nova") << "ID_Conta" << QStringList{"Despesas", veiculos, "Seguros", "Barco"} << ""
                                    << "" << QStringList{"Despesas", veiculos, "Seguros", "Barco", ""} << "Registro 2/4"
                                    << 1;
    }
    void insercao() {
        QFETCH(QString, visao);
        QFETCH(QStringList, textos);
        QFETCH(QString, mensagem);
        QFETCH(QString, titulo);
        QFETCH(QStringList, mostrado);
        QFETCH(QString, registro);
        QFETCH(int, novas);
        teste::JanelaContas j(Dados());
        QVERIFY(j.carregou);
        QVERIFY(Prepara(j, visao, 0));
        contas::Contas& w = *j.janela;
        const int antes = Linhas(j.banco);
        // Taken before the insertion opens, since the status then counts the record being typed as
        // one more: with 4 items it reads "Registro 5/5".
        const int total = w.TotalRegistros[size_t(w.ListaEmUso)];
        w.Inserindo();
        QVERIFY(comum::programa().EstaInserindo);
        QCOMPARE(j.status(3), QStringLiteral("Registro %1/%1").arg(total + 1));
        QCOMPARE(Campo(w, Nivel(w))->Texto(), QString());
        // The names are written straight into the fields, without Escolhe and its signal, as if
        // typed. That is how a parent that is in no list yet can be given.
        for (int i = 0; i < textos.size(); ++i)
            Campo(w, i)->DefineTexto(textos[i]);
        QVERIFY(w.PodeGravar());
        // The argument picks the outcome: 0 saves and 1, used in the cancel test, gives up the
        // edit. PodeGravar is asked first, because it is the check that turns blank names away.
        w.Gravando(0);
        QVERIFY(!comum::programa().EstaInserindo);
        QCOMPARE(j.mensagens(), mensagem.isEmpty() ? QStringList{} : QStringList{mensagem});
        if (!titulo.isEmpty()) QCOMPARE(j.falsos.mensagens.ultima().titulo, titulo);
        QCOMPARE(Linhas(j.banco), antes + novas);
        // The level view does not fill the Item box, so its present text is copied into the
        // expected list and the comparison covers levels 0 to 3 only.
        if (w.ListaEmUso == 1) mostrado[4] = Textos(w)[4];
        QCOMPARE(Textos(w), mostrado);
        QCOMPARE(j.status(3), registro);
        // An item made in this window is tied to no product. A NULL would also read as 0 here, so
        // the test tells only free from tied.
        if (w.ListaEmUso == 0)
            QCOMPARE(
                j.banco.valor("SELECT CodigoProduto FROM NivelCategoria4 WHERE Codigo = ?", {CodigoAtual(w)}).toInt(),
                0);
    }

    void recusas_data() {
        QTest::addColumn<QString>("visao");
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<QString>("falha");    // run just before the save
        QTest::addColumn<QString>("mensagem"); // its beginning; empty: PodeGravar refuses
        // A Setor gone meanwhile: refused with its level's message, the edit stays open.
        QTest::newRow("Setor sumido") << "ID_Grupo" << QStringList{"Despesas", "Sumido", "Grupo X"} << ""
                                      << QString::fromUtf8("Depto. não encontrado");
        // A name made only of spaces counts as blank, so PodeGravar refuses it and the save is not
        // reached.
        QTest::newRow("nome em branco") << "ID_Conta" << QStringList{"Despesas", "Despesas de Pessoal", "Seguros", "  "}
                                        << ""
                                        << "";
        QTest::newRow("item em branco") << "" << QStringList{"Despesas", "Despesas de Pessoal", "Seguros", "Vida", " "}
                                        << ""
                                        << "";
        // The database refuses the item: the error is reported, the Conta created on the way is
        // gone with it, and the edit stays open.
        QTest::newRow("falha ao gravar")
            << "" << QStringList{"Despesas", "Despesas de Pessoal", "Seguros", "Moto", "Novo"}
            << "CREATE TRIGGER falha BEFORE INSERT ON NivelCategoria4 BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"
            << "Erro no Programa";
    }
    void recusas() {
        QFETCH(QString, visao);
        QFETCH(QStringList, textos);
        QFETCH(QString, falha);
        QFETCH(QString, mensagem);
        teste::JanelaContas j(Dados());
        QVERIFY(j.carregou);
        QVERIFY(Prepara(j, visao, 0));
        contas::Contas& w = *j.janela;
        // Counted before the edit, so that a parent created during a failed save would show up as
        // a difference at the end.
        const int antes = Linhas(j.banco);
        w.Inserindo();
        for (int i = 0; i < textos.size(); ++i)
            Campo(w, i)->DefineTexto(textos[i]);
        // The trigger is added only now because its body contains a ';', which Dados would split
        // at, and because the window must first open and start its edit normally.
        if (!falha.isEmpty()) j.banco.executa(falha);
        if (mensagem.isEmpty()) {
            QVERIFY(!w.PodeGravar());
        } else {
            QVERIFY(w.PodeGravar());
            w.Gravando(0);
            QCOMPARE(j.mensagens().size(), 1);
            // Only the beginning is compared, since the rest of an error report can carry details
            // such as the database's own text.
            QVERIFY2(j.mensagens()[0].startsWith(mensagem), qPrintable(j.mensagens()[0]));
        }
        QVERIFY(comum::programa().EstaInserindo);
        // A refusal must not cost the user what was typed. Only the levels the case filled are
        // compared, as it says nothing about the ones below.
        QCOMPARE(Textos(w).mid(0, int(textos.size())), textos);
        // In the trigger case the Conta "Moto" is created before its item fails. An equal count
        // shows that both went back together.
        QCOMPARE(Linhas(j.banco), antes);
    }

    // A filled `mensagem` means the alteration is refused before it opens, and `nome` is then
    // unused; an empty one means `nome` must be saved.
    void alteracao_data() {
        QTest::addColumn<QString>("visao");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("alvo");
        QTest::addColumn<QString>("nome"); // typed into the level's field and saved
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("item") << ""
                              << ""
                              << "SELECT 400"
                              << "Frota Nova"
                              << ""
                              << "";
        // A sibling's name: the list stays on the altered row, not on the sibling.
        QTest::newRow("Conta com o nome da irmã") << "ID_Conta" << Barco << "SELECT 300"
                                                  << "Barco"
                                                  << ""
                                                  << "";
        QTest::newRow("item vinculado") << ""
                                        << ""
                                        << "SELECT 402"
                                        << "" << QString::fromUtf8("Não se pode alterar produto ou insumo")
                                        << QString::fromUtf8("Não pode alterar");
        QTest::newRow("Grupo travado") << "ID_Grupo"
                                       << "" << GrupoPor.arg("Rezove Produtos") << ""
                                       << QString::fromUtf8("Não se pode alterar o grupo: Rezove Produtos")
                                       << QString::fromUtf8("Grupo não pode ser alterado");
        QTest::newRow("Setor travado") << "ID_Setor"
                                       << "" << SetorPor.arg("Despesas Fornecedores") << ""
                                       << QString::fromUtf8("Não se pode alterar o setor: Despesas Fornecedores")
                                       << QString::fromUtf8("Setor não pode ser alterado");
        // The empty target gives code 0, so Prepara leaves the list as it is and Alterando meets
        // it with no current row.
        QTest::newRow("lista vazia") << ""
                                     << "DELETE FROM NivelCategoria4"
                                     << ""
                                     << "" << QString::fromUtf8("Não tem nenhum registro") << "Alterar";
    }
    void alteracao() {
        QFETCH(QString, visao);
        QFETCH(QString, extra);
        QFETCH(QString, alvo);
        QFETCH(QString, nome);
        QFETCH(QString, mensagem);
        QFETCH(QString, titulo);
        teste::JanelaContas j(Dados(extra));
        QVERIFY(j.carregou);
        // Looked up after the window is built, because the rows of Dados and `extra` do not exist
        // before that.
        const qint64 codigo = Codigo(j.banco, alvo);
        QVERIFY(Prepara(j, visao, codigo));
        contas::Contas& w = *j.janela;
        const QStringList antes = Textos(w);
        const QString registro = j.status(3);
        w.Alterando();
        // The refused cases end here: one information message, no edit open, and both the names
        // and the record number as they were before the command.
        if (!mensagem.isEmpty()) {
            QVERIFY(!comum::programa().EstaAlterando);
            QCOMPARE(j.mensagens(), QStringList{mensagem});
            QCOMPARE(j.falsos.mensagens.ultima().titulo, titulo);
            QCOMPARE(j.falsos.mensagens.ultima().icone(), int(vb::Information));
            QCOMPARE(Textos(w), antes);
            QCOMPARE(j.status(3), registro);
            return;
        }
        QVERIFY(comum::programa().EstaAlterando);
        QCOMPARE(j.status(1), QStringLiteral("Alterando Registro"));
        // The parents on screen stay chosen: the pickers' lists are those under them.
        if (w.ListaEmUso == 0) QVERIFY(w.Combo(4)->Procura(antes[4]) > 0);
        Campo(w, Nivel(w))->DefineTexto(nome);
        QVERIFY(w.PodeGravar());
        w.Gravando(0);
        // Joined into one string so that a failure prints the text of the unexpected message and
        // not just a difference in list size.
        QCOMPARE(j.mensagens().join('|'), QString());
        QVERIFY(!comum::programa().EstaAlterando);
        // Compared by code because names may repeat: once 300 is renamed "Barco" it shares its
        // name with 304, and a list placed by name could stop on the wrong one.
        QCOMPARE(CodigoAtual(w), codigo);
        QCOMPARE(Campo(w, Nivel(w))->Texto(), nome);
        QCOMPARE(
            j.banco.valor(QStringLiteral("SELECT Nome FROM NivelCategoria%1 WHERE Codigo = ?").arg(Nivel(w)), {codigo})
                .toString(),
            nome);
    }

    void cancelamento_data() {
        QTest::addColumn<bool>("inserir");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("registroEdicao");
        QTest::addColumn<QStringList>("mostrado");
        QTest::addColumn<QString>("registro");
        // Item 401, the first in chart order and so the record current when the window opens.
        // Cancelling either kind of edit has to bring it back.
        const QStringList vida{"Despesas", "Despesas de Pessoal", "Seguros", "Vida", QString::fromUtf8("Apólice Vida")};
        QTest::newRow("inserção") << true << ""
                                  << "Registro 5/5" << vida << "Registro 1/4";
        QTest::newRow("alteração") << false << ""
                                   << "Registro 1/4" << vida << "Registro 1/4";
        // Nothing to show again: the names typed go.
        QTest::newRow("inserção na lista vazia") << true << "DELETE FROM NivelCategoria4"
                                                 << "Registro 1/1" << QStringList{"", "", "", "", ""} << "Registro 0/0";
    }
    void cancelamento() {
        QFETCH(bool, inserir);
        QFETCH(QString, extra);
        QFETCH(QString, registroEdicao);
        QFETCH(QStringList, mostrado);
        QFETCH(QString, registro);
        teste::JanelaContas j(Dados(extra));
        QVERIFY(j.carregou);
        contas::Contas& w = *j.janela;
        const int antes = Linhas(j.banco);
        if (inserir)
            w.Inserindo();
        else
            w.Alterando();
        // An insertion counts the record being typed, 5/5 with four items and 1/1 with none, while
        // an alteration keeps the number of the record it changes.
        QCOMPARE(j.status(3), registroEdicao);
        QCOMPARE(j.status(1),
                 inserir ? QStringLiteral("Inserindo novo registro") : QStringLiteral("Alterando Registro"));
        // Names at the top, in the middle and at the bottom are changed, so a cancel that restored
        // only the Item field would be caught.
        w.Combo(0)->DefineTexto(QStringLiteral("Receitas"));
        w.Combo(3)->DefineTexto(QStringLiteral("Digitada"));
        w.Combo(4)->DefineTexto(QStringLiteral("Digitado"));
        w.Gravando(1);
        QVERIFY(!comum::programa().EstaInserindo);
        QVERIFY(!comum::programa().EstaAlterando);
        QCOMPARE(Textos(w), mostrado);
        QCOMPARE(j.status(3), registro);
        QCOMPARE(Linhas(j.banco), antes);
        QVERIFY(j.mensagens().isEmpty());
    }

    // `mensagens` lists everything shown, in order, and so also fixes whether a refusal comes
    // before or after the question to the user.
    void exclusao_data() {
        QTest::addColumn<QString>("visao");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("alvo");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<qint64>("depois"); // the current row afterwards, 0 none
        QTest::addColumn<QString>("registro");
        QTest::addColumn<bool>("excluido");
        const QString item = QStringLiteral("Deseja excluir este Item?");
        // The order is 401, 402, 400, 403. With the third gone, 403 moves up into its place and
        // becomes current as 3 of 3.
        QTest::newRow("item do meio: o seguinte")
            << ""
            << ""
            << "SELECT 400" << int(vb::Yes) << QStringList{item} << qint64(403) << "Registro 3/3" << true;
        // Nothing follows the last item, so the one before it becomes current: 400, now 3 of 3.
        QTest::newRow("último item: o anterior")
            << ""
            << ""
            << "SELECT 403" << int(vb::Yes) << QStringList{item} << qint64(400) << "Registro 3/3" << true;
        QTest::newRow("resposta não") << ""
                                      << ""
                                      << "SELECT 400" << int(vb::No) << QStringList{item} << qint64(400)
                                      << "Registro 3/4" << false;
        // A tied item is refused without the question being asked, so the answer queued for this
        // case is not used.
        QTest::newRow("item vinculado") << ""
                                        << ""
                                        << "SELECT 402" << int(vb::Yes)
                                        << QStringList{QString::fromUtf8("Não se pode excluir produto ou insumo")}
                                        << qint64(402) << "Registro 2/4" << false;
        // The row in VendaProdutos that refers to 403 holds the item. This is found only after the
        // user has said yes, so both messages appear and 403 stays current.
        QTest::newRow("item vendido") << ""
                                      << "INSERT INTO VendaProdutos (Codigo, Produto, CodigoProduto) VALUES (1, 0, 403)"
                                      << "SELECT 403" << int(vb::Yes)
                                      << QStringList{item,
                                                     QString::fromUtf8("Este item não pode ser excluido!\rExistem "
                                                                       "lançamentos com este item.")}
                                      << qint64(403) << "Registro 4/4" << false;
        // Once the only item is deleted a second message tells of it, no row is current and the
        // status falls to 0/0.
        QTest::newRow("único item") << ""
                                    << "DELETE FROM NivelCategoria4 WHERE Codigo <> 400"
                                    << "SELECT 400" << int(vb::Yes)
                                    << QStringList{item, QString::fromUtf8("Excluindo o último Registro")} << qint64(0)
                                    << "Registro 0/0" << true;
        // The Contas stand as 301, 304, 300, 302. Deleting 304 brings 300 into second place, now
        // of three.
        QTest::newRow("Conta vazia: a seguinte")
            << "ID_Conta" << Barco << "SELECT 304" << int(vb::Yes) << QStringList{"Deseja excluir esta Conta?"}
            << qint64(300) << "Registro 2/3" << true;
        QTest::newRow("Conta com itens") << "ID_Conta"
                                         << ""
                                         << "SELECT 300" << int(vb::Yes)
                                         << QStringList{"Deseja excluir esta Conta?",
                                                        "Esta conta não pode ser excluida!\rExistem itens nesta conta."}
                                         << qint64(300) << "Registro 2/3" << false;
        // The code comes from the default chart and is not known here, so -1 asks the test to
        // compare with the row it tried to delete.
        QTest::newRow("Setor com grupos")
            << "ID_Setor"
            << "" << SetorPor.arg("Despesas Comerciais") << int(vb::Yes)
            << QStringList{"Deseja excluir este Setor?",
                           "Este setor não pode ser excluido!\rExistem grupos neste setor."}
            << qint64(-1) << "Registro 2/15" << false;
        // For a locked Grupo the question comes first and the refusal after it, unlike a tied
        // item. The empty `registro` means the number must be the one seen before the command.
        QTest::newRow("Grupo travado") << "ID_Grupo"
                                       << "" << GrupoPor.arg("Rezove Produtos") << int(vb::Yes)
                                       << QStringList{"Deseja excluir este Grupo?",
                                                      QString::fromUtf8("Não se pode excluir o grupo: Rezove Produtos")}
                                       << qint64(-1) << "" << false;
    }
    void exclusao() {
        QFETCH(QString, visao);
        QFETCH(QString, extra);
        QFETCH(QString, alvo);
        QFETCH(int, resposta);
        QFETCH(QStringList, mensagens);
        QFETCH(qint64, depois);
        QFETCH(QString, registro);
        QFETCH(bool, excluido);
        teste::JanelaContas j(Dados(extra));
        QVERIFY(j.carregou);
        const qint64 codigo = Codigo(j.banco, alvo);
        QVERIFY(Prepara(j, visao, codigo));
        contas::Contas& w = *j.janela;
        const QString registroAntes = j.status(3);
        // The answer has to be waiting before the command runs, as the message box is a fake that
        // replies from this queue while Excluindo is still working.
        j.falsos.mensagens.respostas.enqueue(resposta);
        w.Excluindo();
        QCOMPARE(j.mensagens(), mensagens);
        const QString tabela = QStringLiteral("NivelCategoria%1").arg(Nivel(w));
        // The database is asked directly, so a row that only vanished from the list, or only
        // stayed in it, does not pass.
        QCOMPARE(
            j.banco.valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Codigo = ?").arg(tabela), {codigo}).toInt(),
            excluido ? 0 : 1);
        // -1: a refusal leaves the row the user tried to delete current.
        QCOMPARE(CodigoAtual(w), depois == -1 ? codigo : depois);
        QCOMPARE(j.status(3), registro.isEmpty() ? registroAntes : registro);
        // With no record left the fields must be emptied, or the deleted item's names would still
        // look like a current record.
        if (depois == 0) QCOMPARE(Textos(w), (QStringList{"", "", "", "", ""}));
    }

    // Enter in a picker must move the focus on without altering the name typed there. This needs a
    // window really on screen and active, as focus does not work in a hidden one.
    void enterPassaAdiante() {
        teste::JanelaContas j(Dados());
        QVERIFY(j.carregou);
        contas::Contas& w = *j.janela;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.activateWindow();
        w.Inserindo();
        w.Combo(3)->setFocus();
        // The focus may rest on a widget inside the picker, so the test asks whether the picker
        // contains the focused widget. It keeps trying for a while because activation arrives
        // through the event loop.
        QTRY_VERIFY(w.Combo(3)->isAncestorOf(QApplication::focusWidget()));
        w.Combo(3)->DefineTexto(QStringLiteral("Vida"));
        // The key goes to whichever widget has the focus, as a real key press would, and not to
        // the picker that contains it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(w.Combo(3)->Texto(), QStringLiteral("Vida"));
        QVERIFY(!w.Combo(3)->isAncestorOf(QApplication::focusWidget()));
    }
};

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstContasRegistro)
#include "tst_contas_registro.moc"
