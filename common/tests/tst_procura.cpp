// The shared search design: operators, look-ups and chains of link tables, dates, amounts,
// expressions, value hooks and the typed number's hyphen, the and/or combination, unreadable
// values, the found count and the private scratch table of each connection.
#include "core/BancoDados.h"
#include "core/Procura.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include <QSet>
#include <QtTest>

using namespace comum;

namespace {

// People of two kinds; names chosen to tell the operators apart.
struct Povo {
    // Members are built in the order they are declared, and the initializer of banco calls dados,
    // so this one must come first. Destruction runs the other way round: the connection goes
    // before the object that opened it.
    teste::PastaDadosTeste dados;
    std::unique_ptr<BancoDados> banco = dados.abre();
    Povo() {
        // No CREATE TABLE comes before these inserts: Cidades, Atividades and Clientes already
        // exist in the database that abre() returns, unlike Lanc or Itens below, which their
        // fixtures create.
        banco->executa(
            "INSERT INTO Cidades (Codigo, Nome, Estado) VALUES (1, 'Curitiba', 'PR'), (2, 'Londrina', 'PR')");
        // Construtora stands under both kinds, as 101 for kind 0 and 102 for kind 1, so a look-up
        // by name has to be limited by Tipo to reach the activity of the right kind.
        banco->executa("INSERT INTO Atividades (Codigo, Tipo, Nome) VALUES (101, 0, 'Construtora'), "
                       "(102, 1, 'Construtora'), (103, 0, 'Loja')");
        pessoa(1, 0, "SILVA", "Ana", "PR", 1, 101);
        pessoa(2, 0, "Silvana", "Beto", "SC", 2, 103);
        pessoa(3, 0, "Silva", "Carla", "PR", 2, 101);
        // City 0 and activity 0 match no row inserted above, so this person is out of reach for
        // the look-up fields. The apostrophe in the name tests that a value is not taken for SQL
        // text.
        pessoa(4, 0, "D'Avila", "Duda", "SP", 0, 0);
        // The star is part of the stored name, so "silva" is not contained in it. Contact and
        // state are NULL, which the empty-field row of operadores_data relies on.
        pessoa(5, 0, "Sil*va", QVariant(), QVariant(), 1, 0);
        // The only person of kind 1. The name, state and city would meet many of the criteria
        // below, so a search of kind 0 that lost its Tipo condition would show this code among its
        // marks.
        pessoa(6, 1, "Silva Fornecedor", "Eva", "PR", 1, 102);
    }
    void pessoa(int codigo, int tipo, const QString& nome, const QVariant& contato, const QVariant& estado, int cidade,
                int atividade) {
        // The values are bound, so the apostrophe in D'Avila needs no escaping. Marca starts at 0,
        // which lets the later tests tell whether anything wrote to the shared column.
        banco->executa("INSERT INTO Clientes (Codigo, Tipo, Nome, ContatoCom, EstadoCom, CidadeCom, Atividade, Marca) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, 0)",
                       {codigo, tipo, nome, contato, estado, cidade, atividade});
    }
    // The kind enters twice: as the condition on the searched rows and as the condition on the
    // Atividades look-up. Both use the same tipo, so def(1) searches suppliers by suppliers'
    // activities.
    DefinicaoProcura def(int tipo = 0) const {
        DefinicaoProcura d;
        d.tabela = "Clientes";
        d.condicao = "Tipo = ?";
        d.parametros = {tipo};
        // The position in this list is the number by which a criterion names its field, so the
        // order must stay that of CampoTeste: Nome is 0, Contato 1, Atividade 2, Cidade 3 and
        // Estado 4.
        d.campos = {CampoDireto("Nome", "Nome"), CampoDireto("Contato", "ContatoCom"),
                    CampoBusca("Atividade", "Atividade", "Atividades", "Tipo = ?", {tipo}),
                    CampoBusca("Cidade", "CidadeCom", "Cidades"), CampoDireto("Estado", "EstadoCom")};
        return d;
    }
    // Reads the marks back through CondicaoMarcado on the fixture's own connection, as a program's
    // query would. A set forgets repeats and order, which is why the tests also compare the count
    // that MontandoFiltro returns.
    QSet<int> marcados() const {
        QSet<int> s;
        QSqlQuery q = banco->consulta("SELECT Codigo FROM Clientes WHERE " + CondicaoMarcado("Codigo"));
        while (q.next())
            s.insert(q.value(0).toInt());
        return s;
    }
};

// Indexes into the campos list of Povo::def(). A field added or moved there has to be added or
// moved here too, or the tests will search another column.
enum CampoTeste { Nome, Contato, Atividade, Cidade, Estado };

// Entries with a date (some with a time), an amount with a fee beside it, and a text, for the
// date and amount fields, an expression column and a value hook.
struct Lancamentos {
    teste::PastaDadosTeste dados;
    std::unique_ptr<BancoDados> banco = dados.abre();
    Lancamentos() {
        banco->executa("CREATE TABLE Lanc (Codigo INTEGER, Data DATETIME, Valor INTEGER, Taxa INTEGER, "
                       "Nota TEXT, Marca INTEGER)");
        // Amounts in ten-thousandths: the entry's total is Valor + Taxa.
        lanc(1, "2009-03-05", 1000000, 50000, "A1");
        // The time is stored after the day, so a plain text comparison with "2009-03-05" would
        // call this entry later than that day. The date tests expect it to count as the same day.
        lanc(2, "2009-03-05 14:30:00", 11000000, 55000, "B-2");
        lanc(3, "2009-03-06", 5000, 0, "C3");
        // Neither a date nor a note: NULL must meet no operator, not even "não contenha". The
        // amount is -22500 ten-thousandths, that is -2,25, for the negative cases.
        lanc(4, QVariant(), -22500, 0, QVariant());
        // The note keeps its hyphen while entry 1 has "A1". After the hook a typed "a-1" becomes
        // "a1", which equals the first and not this one.
        lanc(5, "2009-03-04", 1055000, 0, "A-1");
    }
    void lanc(int codigo, const QVariant& data, qlonglong valor, qlonglong taxa, const QVariant& nota) {
        banco->executa("INSERT INTO Lanc VALUES (?, ?, ?, ?, ?, 0)", {codigo, data, valor, taxa, nota});
    }
    static DefinicaoProcura def() {
        DefinicaoProcura d;
        d.tabela = "Lanc";
        CampoProcura nota = CampoDireto("Nota", "Nota");
        // The hook works on a copy of the typed value and takes out every hyphen. The column's
        // text is left as stored, so a stored hyphen can no longer be matched through this field.
        nota.ajustaValor = [](const QString& v) { return QString(v).remove('-'); };
        // Same order as CampoLanc. The amount field is given an expression in place of a column
        // name: entry 1 is 1000000 + 50000 = 1050000 ten-thousandths, searched as 105.
        d.campos = {CampoProcuraData("Data", "Data"), CampoProcuraValor("Total", "Valor + Taxa"), nota};
        return d;
    }
    QSet<int> marcados() const {
        QSet<int> s;
        QSqlQuery q = banco->consulta("SELECT Codigo FROM Lanc WHERE " + CondicaoMarcado("Codigo"));
        while (q.next())
            s.insert(q.value(0).toInt());
        return s;
    }
};

// Indexes into the campos list of Lancamentos::def(), to be kept in the same order.
enum CampoLanc { Data, Total, Nota };

// The same pieces in two tables: Itens, whose code is its row key, and ItensSemChave, where a code
// could repeat, so that a criterion is a test on the row in one and a set of codes in the other.
// Item 5 is of another kind, out of every search. Cities 1 Curitiba, 2 Londrina; item 4's city 3
// is no city. Shops: Loja (103) in Curitiba, Construtora (101) in Londrina. Parts: 1 aço and
// cimento, 3 aço, 5 aço.
struct Itens {
    teste::PastaDadosTeste dados;
    std::unique_ptr<BancoDados> banco = dados.abre();
    Itens() {
        banco->executa(
            "INSERT INTO Cidades (Codigo, Nome, Estado) VALUES (1, 'Curitiba', 'PR'), (2, 'Londrina', 'PR')");
        banco->executa("INSERT INTO Atividades (Codigo, Tipo, Nome) VALUES (101, 0, 'Construtora'), (103, 0, 'Loja')");
        banco->executa("CREATE TABLE Lojas (Atividade INTEGER, Cidade INTEGER)");
        banco->executa("INSERT INTO Lojas VALUES (103, 1), (101, 2)");
        banco->executa("CREATE TABLE Pecas (Item INTEGER, Nome TEXT)");
        banco->executa("INSERT INTO Pecas VALUES (1, 'aço'), (1, 'cimento'), (3, 'aço'), (5, 'aço')");
        // Each text is a table name with its first column and an open parenthesis; the statement
        // below goes on from there and closes it. The tables thus differ in nothing but PRIMARY
        // KEY on Codigo.
        for (const char* t : {"Itens (Codigo INTEGER PRIMARY KEY", "ItensSemChave (Codigo INTEGER"}) {
            banco->executa(QStringLiteral("CREATE TABLE %1, Tipo INTEGER, Data TEXT, Valor INTEGER, Nota TEXT, "
                                          "Nota2 TEXT, Cidade INTEGER)")
                               .arg(QLatin1String(t)));
        }
        // Valor is in ten-thousandths here too: 1050000 is 105, and item 2's 11055000 is 1105,5.
        item(1, 0, "2009-03-05", 1050000, "laje", "poste", 1);
        item(2, 0, "2009-03-05 14:30:00", 11055000, QVariant(), "viga", 2);
        item(3, 0, "2009-03-06", 5000, "viga", QVariant(), QVariant());
        item(4, 0, QVariant(), -22500, "poste", "laje", 3);
        // Same date, amount and city as item 1, with "laje" in both notes and a part of its own,
        // so it would turn up in many of the expected lists if the condition on Tipo were lost.
        item(5, 1, "2009-03-05", 1050000, "laje", "laje", 1);
        // The amount is NULL, not zero, so the item must stay out of the amount searches, "não
        // contenha" included.
        item(6, 0, "2009-03-04", QVariant(), "Laje grande", "x", 1);
    }
    // Writes the same row to both tables. The tests depend on this: one expected list serves the
    // two, and a difference can only come from how the code column was declared.
    void item(int codigo, int tipo, const QVariant& data, const QVariant& valor, const QVariant& nota,
              const QVariant& nota2, const QVariant& cidade) {
        for (const char* t : {"Itens", "ItensSemChave"})
            banco->executa(QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, ?, ?, ?, ?)").arg(QLatin1String(t)),
                           {codigo, tipo, data, valor, nota, nota2, cidade});
    }
    static DefinicaoProcura def(const QString& tabela) {
        DefinicaoProcura d;
        d.tabela = tabela;
        d.condicao = "Tipo = ?";
        d.parametros = {0};
        CampoProcura pecas;
        pecas.legenda = "Peça";
        // Called with a function that writes the chosen operator's test over a given expression,
        // and with the list p that goes along for its values. Codigo stays unqualified: Pecas has
        // no such column, so inside the subquery it means the searched row's code, whichever of
        // the two tables that is.
        pecas.selecao = [](const CampoProcura::Teste& teste, QVariantList& p) {
            return "EXISTS (SELECT 1 FROM Pecas WHERE Pecas.Item = Codigo AND " + teste("Pecas.Nome", p) + ")";
        };
        // Same order as CampoItem. The numbers in CampoQualquer are positions in this very list: 2
        // is "Nota" and 7 is "Nota 2", so inserting a field before them means changing them as
        // well.
        d.campos = {
            CampoProcuraData("Data", "Data"),
            CampoProcuraValor("Valor", "Valor"),
            CampoDireto("Nota", "Nota"),
            CampoBusca("Cidade", "Cidade", "Cidades"),
            CampoEncadeado("Loja", "Cidade", {{"Lojas", "Cidade", "Atividade"}}, "Atividades", "Codigo", "Nome"),
            CampoQualquer("Notas", {2, 7}),
            pecas,
            CampoDireto("Nota 2", "Nota2")};
        return d;
    }
    // Takes the connection as an argument because marks belong to a connection:
    // segundaProcuraSubstituiAPrimeira reads the same table through two of them and expects
    // different sets.
    QSet<int> marcados(BancoDados& b, const QString& tabela) const {
        QSet<int> s;
        QSqlQuery q = b.consulta("SELECT Codigo FROM " + tabela + " WHERE " + CondicaoMarcado("Codigo"));
        while (q.next())
            s.insert(q.value(0).toInt());
        return s;
    }
};

// Indexes into the campos list of Itens::def(). INota2 is the eighth field, position 7, and is
// used by CampoQualquer there.
enum CampoItem { IData, IValor, INota, ICidade, ILoja, INotas, IPeca, INota2 };

// Reports reached from customers and products through chains of link tables, twice: with the code
// as the row's key and as a code that could repeat, each criterion then its own set of codes. Few
// reports reach "Silva", most reach "a"; lines, orders and sales with NULL or missing links.
struct Relatorios {
    teste::PastaDadosTeste dados;
    std::unique_ptr<BancoDados> banco = dados.abre();
    Relatorios() {
        for (const char* t :
             {"RRels (Codigo INTEGER PRIMARY KEY, Nota TEXT)", "RRelsSemChave (Codigo INTEGER, Nota TEXT)",
              "RLinhas (Rel INTEGER, Ordem INTEGER, Produto INTEGER)",
              "RLinhasSemIndice (Rel INTEGER, Produto INTEGER)", "ROrdens (Codigo INTEGER, Pedido INTEGER)",
              "RPedidos (Codigo INTEGER PRIMARY KEY, Cliente INTEGER, Numero TEXT)",
              "RClientes (Codigo INTEGER PRIMARY KEY, Nome TEXT)", "RProdutos (Codigo INTEGER PRIMARY KEY, Nome TEXT)"})
            banco->executa(QStringLiteral("CREATE TABLE ") + QLatin1String(t));
        // RLinhas and ROrdens get an index on the column that leads back towards the report, while
        // RLinhasSemIndice gets none, so that the same look-up for products can be run both ways.
        banco->executa("CREATE INDEX ix_RLinhas_Rel ON RLinhas (Rel, Produto)");
        banco->executa("CREATE INDEX ix_ROrdens_Codigo ON ROrdens (Codigo)");
        // Customers 1 and 2 are "Silva" and "Silvana", the others "Souza 3" to "Souza 20". So
        // "silva" contained finds two, "silva" equal finds one, and "a" finds all twenty.
        for (int c = 1; c <= 20; ++c)
            banco->executa("INSERT INTO RClientes VALUES (?, ?)", {c, c == 1   ? QStringLiteral("Silva")
                                                                      : c == 2 ? QStringLiteral("Silvana")
                                                                               : QStringLiteral("Souza %1").arg(c)});
        // Order k belongs to customer k % 20 + 1: 20, 40 and 60 go to customer 1, and 1, 21 and 41
        // to customer 2. Order 7 has no customer. Numbers are padded to three digits, so "P0" is
        // in every one and "P02" only in P020 to P029.
        for (int k = 1; k <= 60; ++k)
            banco->executa("INSERT INTO RPedidos VALUES (?, ?, ?)", {k, k == 7 ? QVariant() : QVariant(k % 20 + 1),
                                                                     QStringLiteral("P%1").arg(k, 3, 10, QChar('0'))});
        // Row 5 has a NULL order and row 6 points to 999, which is no order, so a chain breaks at
        // both. The rest give o % 60 + 1: 19 leads to order 20 and 60 wraps round to order 1.
        for (int o = 1; o <= 80; ++o)
            banco->executa("INSERT INTO ROrdens VALUES (?, ?)", {o, o == 5   ? QVariant()
                                                                    : o == 6 ? QVariant(999)
                                                                             : QVariant(o % 60 + 1)});
        // Multiples of 3 are "Poste", the other products "Viga", so each product meets exactly one
        // of the two words used in the searches.
        for (int p = 1; p <= 30; ++p)
            banco->executa("INSERT INTO RProdutos VALUES (?, ?)",
                           {p, (p % 3 == 0 ? QStringLiteral("Poste %1") : QStringLiteral("Viga %1")).arg(p)});
        // Two hundred reports, each written alike to both tables. Every fifth has the note
        // "urgente", which makes 40 of them.
        for (int r = 1; r <= 200; ++r) {
            for (const char* t : {"RRels", "RRelsSemChave"})
                banco->executa(QStringLiteral("INSERT INTO %1 VALUES (?, ?)").arg(QLatin1String(t)),
                               {r, r % 5 == 0 ? "urgente" : "normal"});
            // A report has r % 4 lines, from none to three. Those whose code is a multiple of 4
            // have no line, so no chain reaches them and only the note can select them.
            for (int i = 0; i < r % 4; ++i) {
                // The result runs from 1 to 85 while ROrdens stops at 80, so some lines point to
                // nothing; reports that are multiples of 17 have NULL. Report 7 has three lines,
                // with 50, 63 and 76.
                const QVariant ordem = r % 17 == 0 ? QVariant() : QVariant((r * 7 + i * 13) % 85 + 1);
                const int produto = (r + i * 5) % 31 + 1; // 31 is no product
                banco->executa("INSERT INTO RLinhas VALUES (?, ?, ?)", {r, ordem, produto});
                // The same report and product pairs as in RLinhas, so the field without an index
                // should select the same reports as the one with it.
                banco->executa("INSERT INTO RLinhasSemIndice VALUES (?, ?)", {r, produto});
            }
        }
    }
    static DefinicaoProcura def(const QString& tabela) {
        DefinicaoProcura d;
        d.tabela = tabela;
        // Same order as CampoRelatorio; CampoQualquer names positions 1 and 2, customer and
        // product. A chain lists its links from the look-up table towards the report: RClientes is
        // met by RPedidos.Cliente, RPedidos.Codigo by ROrdens.Pedido, ROrdens.Codigo by
        // RLinhas.Ordem, and RLinhas.Rel is the report's code. The condition on the third chain
        // leaves out order 7, which has no customer.
        d.campos = {
            CampoDireto("Nota", "Nota"),
            CampoEncadeado(
                "Cliente", "Codigo",
                {{"RPedidos", "Codigo", "Cliente"}, {"ROrdens", "Codigo", "Pedido"}, {"RLinhas", "Rel", "Ordem"}},
                "RClientes", "Codigo", "Nome"),
            CampoLigado("Produto", "Codigo", "RLinhas", "Rel", "Produto", "RProdutos", "Codigo", "Nome"),
            CampoEncadeado("Pedido", "Codigo", {{"ROrdens", "Codigo", "Pedido"}, {"RLinhas", "Rel", "Ordem"}},
                           "RPedidos", "Codigo", "Numero", "Cliente IS NOT NULL"),
            CampoQualquer("Qualquer campo", {1, 2}),
            CampoLigado("Produto sem índice", "Codigo", "RLinhasSemIndice", "Rel", "Produto", "RProdutos", "Codigo",
                        "Nome"),
        };
        return d;
    }
    QSet<int> marcados(const QString& tabela) const {
        QSet<int> s;
        QSqlQuery q = banco->consulta("SELECT Codigo FROM " + tabela + " WHERE " + CondicaoMarcado("Codigo"));
        while (q.next())
            s.insert(q.value(0).toInt());
        return s;
    }
};

// Indexes into the campos list of Relatorios::def(), to be kept in the same order.
enum CampoRelatorio { RNota, RCliente, RProduto, RPedido, RQualquer, RProdutoSemIndice };

} // namespace

// Lets a test data column hold a list of criteria. The macro has to stand outside any namespace,
// hence the full name of the type, and before the first use of that type in addColumn or QFETCH.
Q_DECLARE_METATYPE(QList<comum::CriterioProcura>)

class TstProcura : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs this once before the other tests. Code that goes by the default locale then uses
    // the decimal comma and the grouping point whatever the machine's own settings are.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void operadores_data() {
        QTest::addColumn<int>("campo");
        QTest::addColumn<int>("operador");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QList<int>>("esperados");
        // The operator travels through the table as an int, and operadores() turns it back into an
        // Operador, so the enum needs no metatype of its own.
        const auto C = [](Operador o) { return int(o); };
        // Finds SILVA, Silvana and Silva. "Sil*va" has the star in the middle, and the supplier,
        // code 6, is outside the searched kind.
        QTest::newRow("contenha ignores case") << int(Nome) << C(Operador::Contenha) << "silva" << QList<int>{1, 2, 3};
        QTest::newRow("igual ignores case, whole text")
            << int(Nome) << C(Operador::IgualA) << "silva" << QList<int>{1, 3};
        QTest::newRow("nao contenha") << int(Nome) << C(Operador::NaoContenha) << "silva" << QList<int>{4, 5};
        // Compared without regard to case: Carla and Duda come after "beto", Beto is equal and so
        // left out, and person 5 has no contact to compare.
        QTest::newRow("maior que, as text") << int(Contato) << C(Operador::MaiorQue) << "beto" << QList<int>{3, 4};
        QTest::newRow("menor que, as text") << int(Nome) << C(Operador::MenorQue) << "e" << QList<int>{4};
        QTest::newRow("apostrophe is an ordinary character")
            << int(Nome) << C(Operador::IgualA) << "d'avila" << QList<int>{4};
        // The ? stands for any one character, so "s?lva" meets Silva. In "Sil*va" there is no
        // "lva" run after the first two letters, so person 5 stays out.
        QTest::newRow("value's own ? keeps its meaning")
            << int(Nome) << C(Operador::Contenha) << "s?lva" << QList<int>{1, 2, 3};
        QTest::newRow("[*] finds a literal star") << int(Nome) << C(Operador::Contenha) << "l[*]v" << QList<int>{5};
        // The only name with "silva" followed by a space is the supplier's, which is of the other
        // kind. If the value were trimmed, people 1, 2 and 3 would come back.
        QTest::newRow("value kept untrimmed") << int(Nome) << C(Operador::Contenha) << "silva " << QList<int>{};
        // Nobody's contact contains "zzz", yet person 5 is missing from the list: NULL does not
        // count as lacking the text.
        QTest::newRow("empty field matches no operator")
            << int(Contato) << C(Operador::NaoContenha) << "zzz" << QList<int>{1, 2, 3, 4};
        QTest::newRow("city look-up, commercial city")
            << int(Cidade) << C(Operador::IgualA) << "londrina" << QList<int>{2, 3};
        // Activity 101 gives people 1 and 3. Activity 102 has the same name but is of kind 1, as
        // is the only person who uses it.
        QTest::newRow("activity of the kind only")
            << int(Atividade) << C(Operador::Contenha) << "constru" << QList<int>{1, 3};
        QTest::newRow("state") << int(Estado) << C(Operador::IgualA) << "pr" << QList<int>{1, 3};
    }
    void operadores() {
        QFETCH(int, campo);
        QFETCH(int, operador);
        QFETCH(QString, valor);
        QFETCH(QList<int>, esperados);
        Povo p;
        // The opening comes before the search on the same connection, with the same definition.
        // Each data row builds its own Povo, so no marks pass from one row to the next.
        PreparaProcura(*p.banco, p.def());
        const int achados = MontandoFiltro(*p.banco, p.def(), {{campo, Operador(operador), valor, false}});
        QCOMPARE(p.marcados(), QSet<int>(esperados.begin(), esperados.end()));
        // Checked apart from the marks: the returned count must agree with them, one for each
        // marked person since Codigo is not repeated here.
        QCOMPARE(achados, esperados.size());
    }

    // Three criteria A, B, C over names; the links before B and C decide, AND before OR.
    void combinacao_data() {
        QTest::addColumn<bool>("ouB");
        QTest::addColumn<bool>("ouC");
        QTest::addColumn<QString>("condicao");
        QTest::addColumn<QList<int>>("esperados");
        // A: contato "Duda" (4); B: nome contenha "silva" (1, 2, 3); C: estado "PR" (1, 3).
        // Read left to right, "A ou B e o C" would give 1 and 3 only.
        QTest::newRow("A ou B e o C") << true << false << "Marca1 <> 0 OR Marca2 <> 0 AND Marca3 <> 0"
                                      << QList<int>{1, 3, 4};
        // Nobody is both "Duda" and a "silva", so the first pair gives nothing and C alone brings
        // 1 and 3. Grouping "B ou C" first would give an empty result, as 4 is not among those.
        QTest::newRow("A e o B ou C") << false << true << "Marca1 <> 0 AND Marca2 <> 0 OR Marca3 <> 0"
                                      << QList<int>{1, 3};
        QTest::newRow("A ou B ou C") << true << true << "Marca1 <> 0 OR Marca2 <> 0 OR Marca3 <> 0"
                                     << QList<int>{1, 2, 3, 4};
        QTest::newRow("A e o B e o C") << false << false << "Marca1 <> 0 AND Marca2 <> 0 AND Marca3 <> 0"
                                       << QList<int>{};
    }
    void combinacao() {
        QFETCH(bool, ouB);
        QFETCH(bool, ouC);
        QFETCH(QString, condicao);
        QFETCH(QList<int>, esperados);
        // The first link has no criterion before it and leaves no operator in the text. It is
        // false here and true in the search below, with the same result expected from both.
        QCOMPARE(CondicaoCombinada({false, ouB, ouC}), condicao);
        Povo p;
        PreparaProcura(*p.banco, p.def());
        const int achados = MontandoFiltro(*p.banco, p.def(),
                                           {{Contato, Operador::IgualA, "Duda", true},
                                            {Nome, Operador::Contenha, "silva", ouB},
                                            {Estado, Operador::IgualA, "PR", ouC}});
        QCOMPARE(p.marcados(), QSet<int>(esperados.begin(), esperados.end()));
        QCOMPARE(achados, esperados.size());
    }

    // "ou" between A and C where B is blank: criteria are the filled rows, the blank one takes no part.
    void linhasVaziasNaoContam() {
        Povo p;
        PreparaProcura(*p.banco, p.def());
        // The first row holds only spaces and is skipped, so Ana becomes the first criterion and
        // her "ou" joins her to nothing. Beto is then added by his own "ou".
        const int achados = MontandoFiltro(*p.banco, p.def(),
                                           {{Nome, Operador::IgualA, "   ", true},
                                            {Contato, Operador::IgualA, "Ana", true},
                                            {Contato, Operador::IgualA, "Beto", true}});
        QCOMPARE(achados, 2);
        QCOMPARE(p.marcados(), (QSet<int>{1, 2}));
        // With nothing but blank rows there is no criterion at all, and the search finds nobody
        // instead of everybody.
        QCOMPARE(MontandoFiltro(*p.banco, p.def(), {{Nome, Operador::Contenha, " ", false}}), 0);
    }

    // A filled row without a field or without an operator is still a criterion: it keeps its place
    // in the links and no row meets it. A: nome "silva" (1, 3); C: estado "PR" (1, 3).
    void linhasQueNadaMarcam_data() {
        QTest::addColumn<QList<CriterioProcura>>("linhas");
        QTest::addColumn<QList<int>>("esperados");
        const CriterioProcura a{Nome, Operador::IgualA, "silva", false};
        // The two ways of having no field: -1, nothing chosen, and 99, beyond the five fields of
        // the definition. Neither may be used as an index.
        const CriterioProcura semCampo{-1, Operador::Contenha, "x", false};
        const CriterioProcura campoAlem{99, Operador::Contenha, "x", false};
        // Person 1 is both "SILVA" and "Ana". If a default operator such as "igual a" were taken
        // here, the row joined by "e o" would give 1 and not an empty list.
        const CriterioProcura semOperador{Contato, std::nullopt, "Ana", false};
        // Takes its argument by value, so the criterion defined above keeps its "e o" and can be
        // used in both forms.
        const auto ou = [](CriterioProcura c) {
            c.ou = true;
            return c;
        };
        QTest::newRow("A e o no field") << QList<CriterioProcura>{a, semCampo} << QList<int>{};
        QTest::newRow("A e o a field past the list") << QList<CriterioProcura>{a, campoAlem} << QList<int>{};
        QTest::newRow("A ou no field") << QList<CriterioProcura>{a, ou(semCampo)} << QList<int>{1, 3};
        QTest::newRow("A e o no operator") << QList<CriterioProcura>{a, semOperador} << QList<int>{};
        QTest::newRow("A ou no operator") << QList<CriterioProcura>{a, ou(semOperador)} << QList<int>{1, 3};
        // The blank row takes no place, the field-less one does: Marca3 is "Duda", ANDed with
        // nothing, so only A stands.
        QTest::newRow("blank row skipped, field-less row counted")
            << QList<CriterioProcura>{a, CriterioProcura{Nome, Operador::IgualA, " ", true}, ou(semCampo),
                                      CriterioProcura{Contato, Operador::IgualA, "Duda", false}}
            << QList<int>{1, 3};
        QTest::newRow("alone") << QList<CriterioProcura>{semCampo} << QList<int>{};
    }
    void linhasQueNadaMarcam() {
        QFETCH(QList<CriterioProcura>, linhas);
        QFETCH(QList<int>, esperados);
        Povo p;
        PreparaProcura(*p.banco, p.def());
        QCOMPARE(MontandoFiltro(*p.banco, p.def(), linhas), esperados.size());
        QCOMPARE(p.marcados(), QSet<int>(esperados.begin(), esperados.end()));
    }

    // A document of several rows (a production report's lines) is one code: each criterion selects
    // the codes any of its rows meets, so "A e o B" finds a report whose one line meets A and
    // another B, and marks and counts every line of it.
    void criteriosPorCodigoDeDocumento() {
        Povo p;
        p.banco->executa("CREATE TABLE LinhasRelatorio (Relatorio INTEGER, Texto TEXT, Marca INTEGER)");
        p.banco->executa(
            "INSERT INTO LinhasRelatorio VALUES (1, 'laje', 0), (1, 'poste', 0), (2, 'laje', 0), (3, 'poste', 0)");
        DefinicaoProcura d;
        d.tabela = "LinhasRelatorio";
        // The code repeats here, one row for each line, so marks go by report and the returned
        // count goes by line.
        d.codigo = "Relatorio";
        // The scratch table keeps these codes in a column other than the default one.
        // CondicaoMarcado must be given the same name when the marks are read back, as it is
        // below.
        d.colunaProcura = "NumRelatorio";
        d.campos = {CampoDireto("Texto", "Texto")};
        PreparaProcura(*p.banco, d);
        // "laje" selects reports 1 and 2, "poste" 1 and 3. Both hold only for report 1, although
        // none of its lines has both texts, and its two lines make the count 2.
        QCOMPARE(
            MontandoFiltro(*p.banco, d, {{0, Operador::IgualA, "laje", false}, {0, Operador::IgualA, "poste", false}}),
            2);
        QCOMPARE(p.banco
                     ->valor("SELECT group_concat(Relatorio || Texto) FROM LinhasRelatorio WHERE " +
                             CondicaoMarcado("Relatorio", "NumRelatorio"))
                     .toString(),
                 QString("1laje,1poste"));
        // "nada" is in no line, so "ou" leaves reports 1 and 2 from "laje": two lines of the first
        // and one of the second make 3.
        QCOMPARE(
            MontandoFiltro(*p.banco, d, {{0, Operador::IgualA, "laje", false}, {0, Operador::IgualA, "nada", true}}),
            3);
    }

    // The opening clears this connection's marks of every kind of row, and leaves the shared
    // column as another PC or an older program left it.
    void aberturaLimpaMarcasDeTodosOsTipos() {
        Povo p;
        // Marks are set directly, without a search, for people 1 and 2 of kind 0 and person 6 of
        // kind 1.
        MarcaSomente(*p.banco, "Clientes", "Codigo", {1, 2, 6});
        QCOMPARE(p.marcados(), (QSet<int>{1, 2, 6}));
        // Writes to the column of the shared table, as opposed to this connection's marks. The
        // opening must leave it alone, which the comparison with "4" further down confirms.
        p.banco->executa("UPDATE Clientes SET Marca = -1 WHERE Codigo = 4");
        // Opened for kind 1 while two of the marks are of kind 0: clearing only the rows that meet
        // the definition's condition would leave 1 and 2 marked.
        PreparaProcura(*p.banco, p.def(1));
        QVERIFY(p.marcados().isEmpty());
        QCOMPARE(p.banco->valor("SELECT group_concat(Codigo) FROM Clientes WHERE Marca <> 0").toString(), "4");
        QCOMPARE(p.banco->valor("SELECT COUNT(*) FROM temp.Procura").toInt(), 0);
        // A search of suppliers marks suppliers only.
        QCOMPARE(MontandoFiltro(*p.banco, p.def(1), {{Nome, Operador::Contenha, "silva", false}}), 1);
        QCOMPARE(p.marcados(), QSet<int>{6});
    }

    // Two PCs on one database: each connection's Procura is its own and the shared table stays empty.
    void procuraPrivadaPorConexao() {
        Povo p;
        // A second connection to the same database. Both see the same Clientes, but in SQLite each
        // has a temp schema of its own.
        auto outro = p.dados.abre();
        PreparaProcura(*p.banco, p.def());
        MontandoFiltro(*p.banco, p.def(), {{Nome, Operador::IgualA, "silva", false}});
        // Opened after the first connection has searched, so the check for 2 marks below also
        // shows that one connection's opening does not clear another's result.
        PreparaProcura(*outro, p.def(1));
        QCOMPARE(p.banco->valor("SELECT COUNT(*) FROM temp.Procura WHERE Marca <> 0").toInt(), 2);
        QCOMPARE(outro->valor("SELECT COUNT(*) FROM temp.Procura WHERE Marca <> 0").toInt(), 0);
        QCOMPARE(p.banco->valor("SELECT COUNT(*) FROM main.Procura").toInt(), 0);
        QCOMPARE(outro->valor("SELECT COUNT(*) FROM Clientes WHERE Marca <> 0").toInt(), 0);
        // Asks for the column names by schema, in table order, since both schemas have a table
        // called Procura. The private copy must have the same columns as the shared one, so a
        // change to one has to reach the other.
        const QString colunas = "SELECT group_concat(name, ',') FROM pragma_table_info('Procura', ?)";
        QCOMPARE(p.banco->valor(colunas, {"temp"}).toString(), p.banco->valor(colunas, {"main"}).toString());
    }

    // A number field's value: read from its start, digits and one point (or comma); else 0.
    void numeroDoValor_data() {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<double>("numero");
        QTest::newRow("point") << "1.5" << 1.5;
        QTest::newRow("comma") << "2,5" << 2.5;
        QTest::newRow("leading blanks, trailing letters") << "  3x" << 3.0;
        // Reading stops at the second point and keeps what came before, 1.2; it does not refuse
        // the whole value.
        QTest::newRow("second point ends it") << "1.2.3" << 1.2;
        QTest::newRow("starts with the point") << ".25" << 0.25;
        QTest::newRow("lone point") << "." << 0.0;
        QTest::newRow("letters") << "abc" << 0.0;
        // The minus is neither a digit nor a point, so reading ends at once and gives 0, not 4 and
        // not -4.
        QTest::newRow("sign is not read") << "-4" << 0.0;
        QTest::newRow("zero") << "0" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
    }
    void numeroDoValor() {
        QFETCH(QString, valor);
        QFETCH(double, numero);
        QCOMPARE(NumeroDoValor(valor), numero);
    }

    // Totals: 1 105; 2 1105,5; 3 0,5; 4 -2,25; 5 105,5. Dates: 1 and 2 on 5 March 2009 (2 at
    // 14:30), 3 the 6th, 4 none, 5 the 4th.
    void datasEValores_data() {
        QTest::addColumn<int>("campo");
        QTest::addColumn<int>("operador");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QList<int>>("esperados");
        const auto C = [](Operador o) { return int(o); };
        QTest::newRow("date equal, by day whatever the time")
            << int(Data) << C(Operador::IgualA) << "05/03/2009" << QList<int>{1, 2};
        QTest::newRow("date contenha is that day")
            << int(Data) << C(Operador::Contenha) << "5-3-2009" << QList<int>{1, 2};
        // Entries 1 and 2 fall on that day and entry 4 has no date, which leaves 3 and 5. For
        // dates this operator is "another day", not a test on text.
        QTest::newRow("date nao contenha, no date left out")
            << int(Data) << C(Operador::NaoContenha) << "05-03-2009" << QList<int>{3, 5};
        // Entry 2, at 14:30 on the day asked for, must not count as after it; only the next day's
        // entry does.
        QTest::newRow("date after the day, not later that day")
            << int(Data) << C(Operador::MaiorQue) << "05/03/2009" << QList<int>{3};
        QTest::newRow("date before, two-digit year")
            << int(Data) << C(Operador::MenorQue) << " 05-03-09 " << QList<int>{5};
        QTest::newRow("amount equal, expression") << int(Total) << C(Operador::IgualA) << "105" << QList<int>{1};
        // The point groups thousands and the comma starts the decimals, so the value is 11055000
        // ten-thousandths, equal to 11000000 + 55000 of entry 2.
        QTest::newRow("amount equal, grouped") << int(Total) << C(Operador::IgualA) << "1.105,50" << QList<int>{2};
        // Entry 1 is exactly 105 and stays out; 1105,5 and 105,5 are greater.
        QTest::newRow("amount greater") << int(Total) << C(Operador::MaiorQue) << "105" << QList<int>{2, 5};
        // Entry 3 is exactly 0,5 and stays out, which leaves the negative total of entry 4.
        QTest::newRow("amount less, negative total") << int(Total) << C(Operador::MenorQue) << "0,5" << QList<int>{4};
        QTest::newRow("amount contenha, as text")
            << int(Total) << C(Operador::Contenha) << "105" << QList<int>{1, 2, 5};
        // The typed amount is first brought to the same form as the stored one, "5,5", which is
        // found in "1105,5" and "105,5". Searched as typed, "5,50" would meet neither.
        QTest::newRow("amount contenha, trailing zero dropped")
            << int(Total) << C(Operador::Contenha) << "5,50" << QList<int>{2, 5};
        QTest::newRow("amount contenha, decimals") << int(Total) << C(Operador::Contenha) << "2,25" << QList<int>{4};
        QTest::newRow("amount nao contenha") << int(Total) << C(Operador::NaoContenha) << "105" << QList<int>{3, 4};
        QTest::newRow("hook on the value") << int(Nota) << C(Operador::IgualA) << "a-1" << QList<int>{1};
        QTest::newRow("hook changes the value, not the stored text")
            << int(Nota) << C(Operador::Contenha) << "b-2" << QList<int>{};
        // An unreadable value gives a criterion that no row meets, whatever the operator. Taking
        // it as "differs from the day" would bring back every dated entry.
        QTest::newRow("bad date selects nothing")
            << int(Data) << C(Operador::NaoContenha) << "32/01/2009" << QList<int>{};
        QTest::newRow("bad amount selects nothing") << int(Total) << C(Operador::NaoContenha) << "abc" << QList<int>{};
    }
    void datasEValores() {
        QFETCH(int, campo);
        QFETCH(int, operador);
        QFETCH(QString, valor);
        QFETCH(QList<int>, esperados);
        Lancamentos l;
        PreparaProcura(*l.banco, l.def());
        const int achados = MontandoFiltro(*l.banco, l.def(), {{campo, Operador(operador), valor, false}});
        QCOMPARE(l.marcados(), QSet<int>(esperados.begin(), esperados.end()));
        QCOMPARE(achados, esperados.size());
    }

    // The first filled row without an operator, or whose value a date or amount field cannot read,
    // counted from 1 among all the rows. `semOperador` is the row left without one (-1 none).
    void criterioInvalido_data() {
        QTest::addColumn<QList<int>>("campos");
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<int>("semOperador");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("linha");
        const QString criterio = QStringLiteral("O critério da linha %1 não foi escolhido.");
        QTest::newRow("all readable") << QList<int>{Data, Total, Nota} << QStringList{"05/03/2009", "1,5", "x"} << -1
                                      << QString() << -1;
        // The second row has neither text nor operator and still raises no message: a blank row is
        // no criterion, so its operator does not matter.
        QTest::newRow("blank rows are not read")
            << QList<int>{Data, Total} << QStringList{" ", ""} << 1 << QString() << -1;
        // The message counts rows from 1 and the returned index from 0, so the third row gives
        // "linha 3" and 2. The blank second row is skipped but still counted.
        QTest::newRow("bad date in the third row") << QList<int>{Nota, Data, Data} << QStringList{"x", "", "31/02/2009"}
                                                   << -1 << "O conteúdo da linha 3 não é uma data válida." << 2;
        QTest::newRow("bad amount") << QList<int>{Total} << QStringList{","} << -1
                                    << "O conteúdo da linha 1 não é um valor válido." << 0;
        // Two rows are unreadable, the second and the third. The message and the index are those
        // of the first one met.
        QTest::newRow("first bad row told") << QList<int>{Data, Total, Data} << QStringList{"1/1/2009", "1,2x", "?"}
                                            << -1 << "O conteúdo da linha 2 não é um valor válido." << 1;
        QTest::newRow("a text is never refused") << QList<int>{Nota} << QStringList{"1,2,3"} << -1 << QString() << -1;
        QTest::newRow("a text without operator")
            << QList<int>{Nota, Nota} << QStringList{"x", "y"} << 1 << criterio.arg(2) << 1;
        // The row has two faults. The operator is looked at before the value, so the message is
        // about the choice of criterion and not about the date.
        QTest::newRow("no operator told before the bad date")
            << QList<int>{Data} << QStringList{"ontem"} << 0 << criterio.arg(1) << 0;
        QTest::newRow("no field and no operator") << QList<int>{-1} << QStringList{"x"} << 0 << criterio.arg(1) << 0;
        // Without a field there is no type to read the value by, so the row passes here. In the
        // search itself such a row selects nothing, as linhasQueNadaMarcam shows.
        QTest::newRow("no field, an operator: not refused")
            << QList<int>{-1} << QStringList{"x"} << -1 << QString() << -1;
    }
    void criterioInvalido() {
        QFETCH(QList<int>, campos);
        QFETCH(QStringList, valores);
        QFETCH(int, semOperador);
        QFETCH(QString, mensagem);
        QFETCH(int, linha);
        QList<CriterioProcura> linhas;
        for (int i = 0; i < campos.size(); ++i)
            linhas << CriterioProcura{campos[i], i == semOperador ? std::nullopt : std::optional(Operador::IgualA),
                                      valores[i], false};
        // Starts from a value that is neither a row nor the "none" answer, so the comparison with
        // -1 passes only if CriterioInvalido wrote it.
        int achada = -2;
        QCOMPARE(CriterioInvalido(Lancamentos::def(), linhas, &achada), mensagem);
        QCOMPARE(achada, linha);
        QCOMPARE(TituloCriterioInvalido(), QStringLiteral("Critério inválido"));
    }

    void textoValor_data() {
        QTest::addColumn<qlonglong>("dezMilesimos");
        QTest::addColumn<QString>("texto");
        QTest::newRow("whole") << 1050000LL << "105";
        QTest::newRow("zero") << 0LL << "0";
        // 1055000 / 10000 is 105,5: the decimals end at the last digit that is not zero, and a
        // whole amount has no comma. The "contenha" searches on amounts depend on this form.
        QTest::newRow("trailing zeros dropped") << 1055000LL << "105,5";
        QTest::newRow("below one") << 2500LL << "0,25";
        QTest::newRow("negative below one") << -2500LL << "-0,25";
        // The full four decimals remain, and the thousands carry no point, so that a typed run of
        // digits can be found inside the text.
        QTest::newRow("four places, no grouping") << 12345678LL << "1234,5678";
    }
    void textoValor() {
        QFETCH(qlonglong, dezMilesimos);
        QFETCH(QString, texto);
        QCOMPARE(TextoValorProcura(Moeda::deDezMilesimos(dezMilesimos)), texto);
    }

    // Another PC's marks in the searched table never add to this search's count.
    void contagemSoDestaProcura() {
        Povo p;
        auto outro = p.dados.abre();
        PreparaProcura(*p.banco, p.def());
        // Marks the supplier through the shared column. Had the count come from Clientes.Marca
        // without regard to this search, it would be 3 instead of the 2 people named Silva.
        outro->executa("UPDATE Clientes SET Marca = -1 WHERE Codigo = 6");
        QCOMPARE(MontandoFiltro(*p.banco, p.def(), {{Nome, Operador::IgualA, "silva", false}}), 2);
    }

    // A field reached through two link tables: the people whose city holds a shop of the activity,
    // Atividades -> Lojas (activity, city) -> Cidades -> the person's city.
    void cadeiaDeTabelas_data() {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QList<int>>("esperados");
        // Shops: Loja in Curitiba (1); Construtora (101) in Londrina (2) and nowhere else.
        QTest::newRow("through both links") << "loja" << QList<int>{1, 5};
        QTest::newRow("another activity, another city") << "construtora" << QList<int>{2, 3};
        QTest::newRow("an activity without shops reaches nobody") << "zzz" << QList<int>{};
    }
    void cadeiaDeTabelas() {
        QFETCH(QString, valor);
        QFETCH(QList<int>, esperados);
        Povo p;
        p.banco->executa("CREATE TABLE Lojas (Atividade INTEGER, Cidade INTEGER)");
        // The last shop belongs to the activity of the other kind and lies in city 99, which
        // Cidades does not have, so it should lead to nobody.
        p.banco->executa("INSERT INTO Lojas VALUES (103, 1), (101, 2), (102, 99)");
        DefinicaoProcura d = p.def();
        // Replaces the list from Povo, so this field is number 0. "loja" goes to activity 103,
        // then by Lojas to city 1, by Cidades to itself and by CidadeCom to people 1 and 5; person
        // 6 lives there too but is of the other kind.
        d.campos = {CampoEncadeado("Loja", "CidadeCom",
                                   {{"Lojas", "Cidade", "Atividade"}, {"Cidades", "Codigo", "Codigo"}}, "Atividades",
                                   "Codigo", "Nome", "Tipo = ?", {0})};
        PreparaProcura(*p.banco, d);
        const int achados = MontandoFiltro(*p.banco, d, {{0, Operador::Contenha, valor, false}});
        QCOMPARE(p.marcados(), QSet<int>(esperados.begin(), esperados.end()));
        QCOMPARE(achados, esperados.size());
    }

    // Chains of look-ups joined by "e o" and "ou" mark the rows that each criterion's own set of
    // codes gives, whether the later chains of a run are tested on the first one's rows (few rows)
    // or read whole (many), through links with and without indexes.
    void cadeiasCombinadas_data() {
        QTest::addColumn<QList<CriterioProcura>>("criterios");
        // The two helpers differ only in the link that joins the criterion to the one before it:
        // this one gives "e o", the next "ou".
        const auto e = [](int campo, Operador op, const char* valor) {
            return CriterioProcura{campo, op, valor, false};
        };
        const auto ou = [](int campo, Operador op, const char* valor) {
            return CriterioProcura{campo, op, valor, true};
        };
        const Operador C = Operador::Contenha, N = Operador::NaoContenha;
        QTest::newRow("customer and product") << QList{e(RCliente, C, "silva"), e(RProduto, C, "poste")};
        // The "ou" splits the list into two runs: the first four criteria together, or an order
        // "P02" with a product "poste".
        QTest::newRow("three chains and a note, or two more")
            << QList{e(RCliente, C, "silva"), e(RProduto, C, "viga"), e(RNota, C, "urg"),
                     e(RPedido, C, "P0"),     ou(RPedido, C, "P02"),  e(RProduto, C, "poste")};
        // Every customer's name has an "a", so the first criterion keeps each report that reaches
        // any customer, the opposite of the narrow start with "silva".
        QTest::newRow("a wide first chain") << QList{e(RCliente, C, "a"), e(RProduto, C, "poste"), e(RPedido, C, "P0")};
        QTest::newRow("not containing along the chains")
            << QList{e(RCliente, N, "silva"), e(RProduto, N, "poste"), e(RPedido, N, "P01")};
        QTest::newRow("a few, then not containing") << QList{e(RCliente, C, "silva"), e(RProduto, N, "viga")};
        QTest::newRow("equal and greater")
            << QList{e(RCliente, Operador::IgualA, "silva"), e(RProduto, Operador::MaiorQue, "Poste 2")};
        QTest::newRow("any field between chains")
            << QList{e(RCliente, C, "silv"), e(RQualquer, C, "silva"), e(RProduto, C, "1")};
        QTest::newRow("a link without index") << QList{e(RCliente, C, "silva"), e(RProdutoSemIndice, C, "poste")};
        // Reads as the customer "silva" alone, or the other three together. The chain after the
        // "ou" must therefore not be limited to the rows that the first one found.
        QTest::newRow("or before the and")
            << QList{e(RCliente, C, "silva"), ou(RProduto, C, "poste"), e(RPedido, C, "P01"), e(RCliente, C, "souza")};
        // Field 99 is beyond the list, so the first run selects nothing although both its
        // neighbours do. What remains is the note "urg", the 40 reports whose code is a multiple
        // of 5.
        QTest::newRow("a row without a field inside the run")
            << QList{e(RCliente, C, "silva"), e(99, C, "x"), e(RProduto, C, "poste"), ou(RNota, C, "urg")};
        // A run that starts with no rows must still end cleanly and leave the "ou" after it to
        // work: the result is again the urgent reports.
        QTest::newRow("nobody first") << QList{e(RCliente, C, "zzz"), e(RProduto, C, "poste"), ou(RNota, C, "urg")};
    }
    void cadeiasCombinadas() {
        QFETCH(QList<CriterioProcura>, criterios);
        Relatorios r;
        QList<QSet<int>> marcas;
        int achados = 0;
        // No expected list is given: the two tables hold the same reports, and each serves as the
        // check on the other.
        for (const char* t : {"RRels", "RRelsSemChave"}) {
            const DefinicaoProcura d = Relatorios::def(QLatin1String(t));
            PreparaProcura(*r.banco, d);
            achados = MontandoFiltro(*r.banco, d, criterios);
            marcas << r.marcados(QLatin1String(t));
        }
        QCOMPARE(marcas[0], marcas[1]);
        // The count kept is that of the last table searched, so it is compared with that table's
        // marks.
        QCOMPARE(achados, marcas[1].size());
    }

    // Each search gives the same rows whether the code is the row's key or a code that could
    // repeat: every kind of field, NULLs, look-ups that meet nothing, and mixes of "e o" and "ou"
    // with rows that select nothing.
    void itensComESemChave_data() {
        QTest::addColumn<QList<CriterioProcura>>("linhas");
        QTest::addColumn<QList<int>>("esperados");
        using O = Operador;
        const auto c = [](int campo, O op, const QString& valor, bool ou = false) {
            return CriterioProcura{campo, op, valor, ou};
        };
        // Wraps a single criterion in a list, the type of the column, so that the rows with one
        // criterion stay short.
        const auto um = [](const CriterioProcura& x) { return QList<CriterioProcura>{x}; };
        QTest::newRow("date typed with bars") << um(c(IData, O::IgualA, "05/03/2009")) << QList<int>{1, 2};
        QTest::newRow("date typed with dashes") << um(c(IData, O::Contenha, "5-3-2009")) << QList<int>{1, 2};
        QTest::newRow("date after, not later that day") << um(c(IData, O::MaiorQue, "05/03/2009")) << QList<int>{3};
        QTest::newRow("date before") << um(c(IData, O::MenorQue, "05-03-09")) << QList<int>{6};
        QTest::newRow("date nao contenha, no date left out")
            << um(c(IData, O::NaoContenha, "05/03/2009")) << QList<int>{3, 6};
        // The day after the one typed is 1 March, so the four March dates of kind 0 are found and
        // item 4, without a date, is not.
        QTest::newRow("date at a month's end") << um(c(IData, O::MaiorQue, "28/02/2009")) << QList<int>{1, 2, 3, 6};
        QTest::newRow("amount contenha as text") << um(c(IValor, O::Contenha, "105")) << QList<int>{1, 2};
        QTest::newRow("amount contenha decimals") << um(c(IValor, O::Contenha, "5,5")) << QList<int>{2};
        // Items 3 and 4 read "0,5" and "-2,25". Item 6 has no amount and is left out, not taken as
        // zero.
        QTest::newRow("amount nao contenha, no amount left out")
            << um(c(IValor, O::NaoContenha, "105")) << QList<int>{3, 4};
        QTest::newRow("amount greater") << um(c(IValor, O::MaiorQue, "105")) << QList<int>{2};
        QTest::newRow("text nao contenha, NULL left out") << um(c(INota, O::NaoContenha, "laje")) << QList<int>{3, 4};
        QTest::newRow("look-up") << um(c(ICidade, O::IgualA, "curitiba")) << QList<int>{1, 6};
        QTest::newRow("look-up meeting nothing") << um(c(ICidade, O::Contenha, "zzz")) << QList<int>{};
        // Item 3 has no city and item 4 has city 3, which is not in Cidades. The operator is tried
        // on a name that was found, so only Londrina's item 2 is left.
        QTest::newRow("look-up nao contenha, no city and a city gone left out")
            << um(c(ICidade, O::NaoContenha, "curitiba")) << QList<int>{2};
        QTest::newRow("through a link table") << um(c(ILoja, O::Contenha, "loja")) << QList<int>{1, 6};
        QTest::newRow("through a link table, the other") << um(c(ILoja, O::IgualA, "construtora")) << QList<int>{2};
        // Item 4 comes through its second note and items 1 and 6 through the first; one of the two
        // is enough.
        QTest::newRow("alternatives") << um(c(INotas, O::Contenha, "laje")) << QList<int>{1, 4, 6};
        // One filled note without "viga" is enough. Items 2 and 3 have "viga" in one note and NULL
        // in the other, and NULL does not count as lacking it.
        QTest::newRow("alternatives nao contenha, one name lacking it")
            << um(c(INotas, O::NaoContenha, "viga")) << QList<int>{1, 4, 6};
        QTest::newRow("program's own selection") << um(c(IPeca, O::Contenha, "aço")) << QList<int>{1, 3};
        // Item 1 has another part, "cimento", and one part that passes is enough. Item 3 has only
        // "aço", and items 2, 4 and 6 have no parts for the test to run on.
        QTest::newRow("program's own selection, nao contenha") << um(c(IPeca, O::NaoContenha, "aço")) << QList<int>{1};
        // Item 3 by its note, or the date (1 and 2) together with Londrina (2). The blank row is
        // dropped without breaking the "ou" that follows it.
        QTest::newRow("A ou B e o C, blank row between")
            << QList<CriterioProcura>{c(INota, O::IgualA, "viga"), c(INota, O::IgualA, "  ", false),
                                      c(IData, O::IgualA, "05/03/2009", true), c(ICidade, O::IgualA, "londrina")}
            << QList<int>{2, 3};
        // The row without a field cancels its own run, "loja" included, but not the one before the
        // "ou". Ignoring it would wrongly tie "viga" to "loja" and give nothing.
        QTest::newRow("A ou no field e o C")
            << QList<CriterioProcura>{c(INota, O::IgualA, "viga"), c(-1, O::Contenha, "x", true),
                                      c(ILoja, O::Contenha, "loja")}
            << QList<int>{3};
        QTest::newRow("no field ou B") << QList<CriterioProcura>{c(-1, O::Contenha, "x"),
                                                                 c(ICidade, O::IgualA, "curitiba", true)}
                                       << QList<int>{1, 6};
        // Curitiba gives 1 and 6, and only 6 is dated before the 5th.
        QTest::newRow("A e o B") << QList<CriterioProcura>{c(ICidade, O::IgualA, "curitiba"),
                                                           c(IData, O::MenorQue, "05/03/2009")}
                                 << QList<int>{6};
        QTest::newRow("alternatives e o an amount")
            << QList<CriterioProcura>{c(INotas, O::Contenha, "laje"), c(IValor, O::Contenha, "105")} << QList<int>{1};
        QTest::newRow("selection ou amount")
            << QList<CriterioProcura>{c(IPeca, O::Contenha, "aço"), c(IValor, O::MaiorQue, "105", true)}
            << QList<int>{1, 2, 3};
        QTest::newRow("bad date ou a text")
            << QList<CriterioProcura>{c(IData, O::IgualA, "31/02/2009"), c(INota, O::IgualA, "viga", true)}
            << QList<int>{3};
        // The look-up that meets nothing empties the run with Curitiba only; item 3 stands on the
        // other side of the "ou".
        QTest::newRow("A ou B e o nothing")
            << QList<CriterioProcura>{c(INota, O::IgualA, "viga"), c(ICidade, O::IgualA, "curitiba", true),
                                      c(ICidade, O::Contenha, "zzz")}
            << QList<int>{3};
    }
    void itensComESemChave() {
        QFETCH(QList<CriterioProcura>, linhas);
        QFETCH(QList<int>, esperados);
        Itens it;
        // Both tables are searched in one database and on one connection, so the opening for the
        // second also has to do away with the marks of the first.
        for (const QString tabela : {"Itens", "ItensSemChave"}) {
            const DefinicaoProcura d = Itens::def(tabela);
            PreparaProcura(*it.banco, d);
            QCOMPARE(MontandoFiltro(*it.banco, d, linhas), esperados.size());
            QCOMPARE(it.marcados(*it.banco, tabela), QSet<int>(esperados.begin(), esperados.end()));
        }
    }

    // A second OK on the same connection, with or without a new opening, leaves only its own rows
    // marked; another connection's marks stay as its own search left them.
    void segundaProcuraSubstituiAPrimeira() {
        Itens it;
        auto outro = it.dados.abre();
        for (const QString tabela : {"Itens", "ItensSemChave"}) {
            const DefinicaoProcura d = Itens::def(tabela);
            PreparaProcura(*outro, d);
            // The other connection searches first and marks item 4. The last comparison of the
            // loop reads this mark again after all the work done on the first connection.
            QCOMPARE(MontandoFiltro(*outro, d, {{INota, Operador::IgualA, "poste", false}}), 1);
            PreparaProcura(*it.banco, d);
            QCOMPARE(MontandoFiltro(*it.banco, d, {{ICidade, Operador::IgualA, "curitiba", false}}), 2);
            // No opening between this search and the one before: items 1 and 6 from Curitiba must
            // give way to item 3, not be joined by it.
            QCOMPARE(MontandoFiltro(*it.banco, d, {{INota, Operador::IgualA, "viga", false}}), 1);
            QCOMPARE(it.marcados(*it.banco, tabela), QSet<int>{3});
            // Leaves marks that no search made, so the opening just below has something to clear.
            MarcaSomente(*it.banco, tabela, "Codigo", {1, 2});
            PreparaProcura(*it.banco, d);
            QVERIFY(it.marcados(*it.banco, tabela).isEmpty());
            QCOMPARE(MontandoFiltro(*it.banco, d, {{IData, Operador::IgualA, "05/03/2009", false}}), 2);
            QCOMPARE(it.marcados(*it.banco, tabela), (QSet<int>{1, 2}));
            QCOMPARE(it.marcados(*outro, tabela), QSet<int>{4});
        }
    }

    void semPrimeiroTraco_data() {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("typed number") << QString("MAA-0001") << "MAA0001";
        // The spaces go first, then the first hyphen, so a number typed with spaces around it
        // gives the same text as one typed without.
        QTest::newRow("trimmed first") << QString("  PAA-0012 ") << "PAA0012";
        QTest::newRow("only the first hyphen") << QString("M-AA-0001") << "MAA-0001";
        QTest::newRow("no hyphen") << QString("MAA0001") << "MAA0001";
        // What is left after both steps is an empty text, not the hyphen.
        QTest::newRow("a lone hyphen") << QString(" - ") << "";
    }
    void semPrimeiroTraco() {
        QFETCH(QString, valor);
        QFETCH(QString, esperado);
        QCOMPARE(SemPrimeiroTraco(valor), esperado);
    }

    void operadoresNaOrdemDaLista() {
        // Compared as a list and not as a set, so a changed order fails as well as a changed
        // wording.
        QCOMPARE(TextosOperadores(),
                 (QStringList{"contenha", "não contenha", "seja maior que", "seja menor que", "seja igual a"}));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The class with Q_OBJECT is
// declared in this .cpp, which is why the moc output is included after it.
QTEST_GUILESS_MAIN(TstProcura)
#include "tst_procura.moc"
