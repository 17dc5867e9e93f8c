// The chart's search: every field and operator on the five level names, "Qualquer campo" (met by
// any name, "não contenha" by any name lacking the value), AND before OR, values with quotes and
// pattern characters reaching the database bound, blank values, orphans, and the marks it leaves.
#include "core/BancoDados.h"
#include "core/Procura.h"
#include "core/ProcuraContas.h"
#include "testing/Fixture.h"
#include <QtTest>
#include <algorithm>

using comum::CriterioProcura;
using comum::Operador;
using namespace contas;

namespace {

// A small chart of its own (the default rows removed):
//   Receitas > Clientes > Balcão  > Peças    > Tubo, Viga [especial], Poste 10, Poste 9
//   Despesas > Pessoal  > Folha   > Salários > Salário d'Ana, Férias 50%
//   Despesas > Veículos > Seguros > Frota    > Seguro carro
// plus the item Avulso whose Conta is gone and the item Perdido whose Grupo is gone.
struct Plano {
    // Declared before b because members are built in this order: b's initializer calls
    // dados.abre(). They are destroyed in reverse, so the database object goes before the folder
    // object it was opened from.
    comum::teste::PastaDadosTeste dados;
    std::unique_ptr<comum::BancoDados> b = dados.abre();

    // Adds one row and returns its code. Level 0 has no parent column, so pai is ignored there; at
    // the other levels pai is stored without being looked up, which is how the constructor makes
    // its orphans. Level 4 also fills CodigoProduto and Marca with 0.
    qint64 insere(int nivel, qint64 pai, const QString& nome) {
        if (nivel == 0)
            b->executa("INSERT INTO NivelCategoria0 (Nome) VALUES (?)", {nome});
        else if (nivel == 4)
            b->executa("INSERT INTO NivelCategoria4 (CodigoCategoria3, Nome, CodigoProduto, Marca) VALUES (?, ?, 0, 0)",
                       {pai, nome});
        else
            b->executa(QStringLiteral("INSERT INTO NivelCategoria%1 (CodigoCategoria%2, Nome) VALUES (?, ?)")
                           .arg(nivel)
                           .arg(nivel - 1),
                       {pai, nome});
        // Read straight after the insert, before another one can replace it; the nested call in
        // the constructor depends on this to get the code of its Conta.
        return b->ultimoCodigo();
    }
    // Walks the names from level 0 down, reusing a row already found under the current parent and
    // creating it otherwise, and returns the last code. The second Receitas item, for example,
    // finds Receitas, Clientes, Balcão and Peças and adds only "Viga [especial]".
    qint64 caminho(const QStringList& nomes) {
        qint64 pai = 0;
        for (int k = 0; k < nomes.size(); ++k) {
            // Below level 0 the parent is part of the lookup, so one name under two parents stays
            // two rows.
            const QVariant achado =
                k == 0 ? b->valor("SELECT Codigo FROM NivelCategoria0 WHERE Nome = ?", {nomes[k]})
                       : b->valor(QStringLiteral("SELECT Codigo FROM NivelCategoria%1 WHERE Nome = ? AND "
                                                 "CodigoCategoria%2 = ?")
                                      .arg(k)
                                      .arg(k - 1),
                                  {nomes[k], pai});
            // A null value means no such row yet. The item level inserts even when the name was
            // found, so a repeated path would give a second item.
            pai = achado.isNull() || k == 4 ? insere(k, pai, nomes[k]) : achado.toLongLong();
        }
        return pai;
    }

    Plano() {
        // Default rows left in place would be reused by caminho and would add items to the
        // results, so all five levels are emptied before the first path is built.
        for (int k = 0; k < 5; ++k)
            b->executa(QStringLiteral("DELETE FROM NivelCategoria%1").arg(k));
        for (const char* item : {"Tubo", "Viga [especial]", "Poste 10", "Poste 9"})
            caminho({"Receitas", "Clientes", "Balcão", "Peças", item});
        for (const char* item : {"Salário d'Ana", "Férias 50%"})
            caminho({"Despesas", "Pessoal", "Folha", "Salários", item});
        caminho({"Despesas", "Veículos", "Seguros", "Frota", "Seguro carro"});
        // No Conta has the code 9999, so this item has no name above its own. Perdido, next, still
        // has its Conta name, "Sem grupo", but nothing higher. With them the chart has 4 + 2 + 1 +
        // 2 = 9 items.
        insere(4, 9999, "Avulso");
        insere(4, insere(3, 9999, "Sem grupo"), "Perdido");
    }

    QStringList marcados() {
        QStringList r;
        QSqlQuery q = b->consulta("SELECT Nome FROM NivelCategoria4 WHERE " + comum::CondicaoMarcado("Codigo"));
        while (q.next())
            r << q.value(0).toString();
        // QString's < compares character codes, not the language's alphabet. Expected lists go
        // through the same sort in Ordenados, because QCOMPARE on lists also checks the order.
        std::sort(r.begin(), r.end());
        return r;
    }
};

QStringList Ordenados(QStringList l) {
    std::sort(l.begin(), l.end());
    return l;
}

// ou links a row to the one before it: true for "or", false for "and". On the first row there is
// nothing to link to.
CriterioProcura C(int campo, Operador op, const QString& valor, bool ou = false) {
    return CriterioProcura{campo, op, valor, ou};
}

} // namespace

// Lets the list travel through addColumn and QFETCH inside a QVariant. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(QList<comum::CriterioProcura>)

class TstProcuraContas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this once before the other slots, so the default locale is the same on every
    // machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    // Each row gives the criteria and the items they must mark; the items may be listed in any
    // order, since criterios sorts them.
    void criterios_data() {
        QTest::addColumn<QList<CriterioProcura>>("linhas");
        QTest::addColumn<QStringList>("achados");
        const QStringList receitas{"Poste 10", "Poste 9", "Tubo", "Viga [especial]"};
        const QStringList pessoal{"Férias 50%", "Salário d'Ana"};

        QTest::newRow("Categoria contenha, any letter case")
            << QList<CriterioProcura>{C(CampoCategoria, Operador::Contenha, "RECEIT")} << receitas;
        QTest::newRow("Setor seja igual a")
            << QList<CriterioProcura>{C(CampoSetor, Operador::IgualA, "pessoal")} << pessoal;
        // Avulso and Perdido reach no Grupo, and a missing name does not count as one lacking
        // "Balcão".
        QTest::newRow("Grupo não contenha leaves out items without a Grupo")
            << QList<CriterioProcura>{C(CampoGrupo, Operador::NaoContenha, "Balcão")}
            << QStringList{"Férias 50%", "Salário d'Ana", "Seguro carro"};
        QTest::newRow("Conta found, orphan Conta too")
            << QList<CriterioProcura>{C(CampoConta, Operador::Contenha, "grupo")} << QStringList{"Perdido"};
        // By character, "Poste 10" < "Poste 5" < "Poste 9", since '1' < '5' < '9'. This row and
        // the next split the nine items 5 and 4.
        QTest::newRow("Item seja maior que compares text: 10 before 9")
            << QList<CriterioProcura>{C(CampoItem, Operador::MaiorQue, "Poste 5")}
            << QStringList{"Poste 9", "Salário d'Ana", "Seguro carro", "Tubo", "Viga [especial]"};
        QTest::newRow("Item seja menor que") << QList<CriterioProcura>{C(CampoItem, Operador::MenorQue, "Poste 5")}
                                             << QStringList{"Avulso", "Férias 50%", "Perdido", "Poste 10"};
        QTest::newRow("item without a Conta is found by its own name")
            << QList<CriterioProcura>{C(CampoItem, Operador::IgualA, "avulso")} << QStringList{"Avulso"};

        // Both the Grupo "Seguros" and the item "Seguro carro" hold the value, yet the item counts
        // once.
        QTest::newRow("Qualquer campo contenha: any of the five names")
            << QList<CriterioProcura>{C(CampoQualquerCampo, Operador::Contenha, "segur")}
            << QStringList{"Seguro carro"};
        QTest::newRow("Qualquer campo contenha on a Categoria name")
            << QList<CriterioProcura>{C(CampoQualquerCampo, Operador::Contenha, "despesas")}
            << pessoal + QStringList{"Seguro carro"};
        // "não contenha" on any name: one name lacking the value is enough (the Categoria lacks
        // nearly anything); a missing name meets nothing, so the orphan Avulso, whose only name is
        // its own, is the one item left out.
        QTest::newRow("Qualquer campo não contenha: one name lacking it is enough")
            << QList<CriterioProcura>{C(CampoQualquerCampo, Operador::NaoContenha, "Despesas")}
            << Ordenados(receitas + pessoal + QStringList{"Avulso", "Perdido", "Seguro carro"});
        QTest::newRow("Qualquer campo não contenha: a missing name meets nothing")
            << QList<CriterioProcura>{C(CampoQualquerCampo, Operador::NaoContenha, "avulso")}
            << Ordenados(receitas + pessoal + QStringList{"Perdido", "Seguro carro"});
        QTest::newRow("Qualquer campo seja igual a a Grupo")
            << QList<CriterioProcura>{C(CampoQualquerCampo, Operador::IgualA, "folha")} << pessoal;

        // (A and B) or C, and A or (B and C).
        QTest::newRow("A e o B ou C") << QList<CriterioProcura>{C(CampoCategoria, Operador::Contenha, "Receitas"),
                                                                C(CampoItem, Operador::Contenha, "Poste"),
                                                                C(CampoSetor, Operador::Contenha, "Veículos", true)}
                                      << QStringList{"Poste 10", "Poste 9", "Seguro carro"};
        // Read as Tubo or (Despesas and Férias). Taken left to right, (Tubo or Despesas) and
        // Férias would lose Tubo.
        QTest::newRow("A ou B e o C") << QList<CriterioProcura>{C(CampoItem, Operador::Contenha, "Tubo"),
                                                                C(CampoCategoria, Operador::Contenha, "Despesas", true),
                                                                C(CampoItem, Operador::Contenha, "Férias")}
                                      << QStringList{"Férias 50%", "Tubo"};
        // If the blank row counted as met by everything, the "or" after it would bring in all nine
        // items; dropped, it leaves Despesas and Seguro.
        QTest::newRow("blank first row takes no part, nor its link")
            << QList<CriterioProcura>{C(CampoItem, Operador::Contenha, "   "),
                                      C(CampoCategoria, Operador::Contenha, "Despesas", true),
                                      C(CampoItem, Operador::Contenha, "Seguro")}
            << QStringList{"Seguro carro"};

        QTest::newRow("apostrophe compared as a character")
            << QList<CriterioProcura>{C(CampoItem, Operador::Contenha, "d'Ana")} << QStringList{"Salário d'Ana"};
        QTest::newRow("quote and statement text stay a value")
            << QList<CriterioProcura>{C(CampoQualquerCampo, Operador::Contenha, "'; DELETE FROM NivelCategoria4; --")}
            << QStringList{};
        QTest::newRow("percent is no pattern")
            << QList<CriterioProcura>{C(CampoItem, Operador::Contenha, "50%")} << QStringList{"Férias 50%"};
        QTest::newRow("lone bracket is a character")
            << QList<CriterioProcura>{C(CampoItem, Operador::Contenha, "[")} << QStringList{"Viga [especial]"};
        QTest::newRow("# keeps its pattern meaning: a digit")
            << QList<CriterioProcura>{C(CampoItem, Operador::Contenha, "#")}
            << QStringList{"Férias 50%", "Poste 10", "Poste 9"};
        // Only a value made up entirely of blanks is dropped; the leading blank here is kept, so
        // "Tubo" is not equal to it.
        QTest::newRow("value with blanks around is compared with them")
            << QList<CriterioProcura>{C(CampoItem, Operador::IgualA, " Tubo")} << QStringList{};
    }
    void criterios() {
        QFETCH(QList<CriterioProcura>, linhas);
        QFETCH(QStringList, achados);
        // A new database for each data row, so marks never carry over from one search to the next.
        Plano p;
        const comum::DefinicaoProcura def = DefinicaoProcuraContas();
        comum::PreparaProcura(*p.b, def);
        const int total = comum::MontandoFiltro(*p.b, def, linhas);
        QCOMPARE(p.marcados(), Ordenados(achados));
        // The returned total must agree with the marks actually left in the database, not just
        // with the expected list.
        QCOMPARE(total, int(achados.size()));
        // The search may only mark: all nine items must still be there, also after the value that
        // contains a DELETE statement.
        QCOMPARE(p.b->valor("SELECT COUNT(*) FROM NivelCategoria4").toInt(), 9);
    }

    // The fields as the dialog lists them, and a search of blanks only: nothing asked, nothing
    // marked, the marks of the search before cleared when the dialog opens.
    void camposEVazio() {
        Plano p;
        const comum::DefinicaoProcura def = DefinicaoProcuraContas();
        QStringList legendas;
        for (const comum::CampoProcura& c : def.campos)
            legendas << c.legenda;
        QCOMPARE(legendas, (QStringList{"Qualquer campo", "Categoria", "Setor", "Grupo", "Conta", "Item"}));

        comum::PreparaProcura(*p.b, def);
        // Marks Poste 10 and Poste 9 first, so that the empty result after the next PreparaProcura
        // shows marks being cleared.
        QCOMPARE(comum::MontandoFiltro(*p.b, def, {C(CampoItem, Operador::Contenha, "Poste")}), 2);
        comum::PreparaProcura(*p.b, def);
        QVERIFY(p.marcados().isEmpty());
        // With no criterion left the answer is 0, not the whole chart of nine.
        QCOMPARE(comum::MontandoFiltro(*p.b, def,
                                       {C(CampoItem, Operador::Contenha, "  "), C(CampoSetor, Operador::IgualA, "")}),
                 0);
        QVERIFY(p.marcados().isEmpty());
    }
};

// Runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TstProcuraContas)
#include "tst_procura_contas.moc"
