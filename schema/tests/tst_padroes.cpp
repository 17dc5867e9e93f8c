// The default rows of a blank database, the codes other programs use as constants, and the
// reading of the bank list file.
#include "core/BancoDados.h"
#include "core/TextoWindows.h"
#include "schema/Esquema.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include <QFile>
#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using comum::BancoDados;
using comum::ErroBanco;
using comum::teste::PastaDadosTeste;

using Linhas = QList<QStringList>;

namespace {

// Rows of a query as lists of texts (NULL as "<null>").
Linhas linhas(BancoDados& b, const QString& sql) {
    // Values pass through QVariant::toString, so numbers are compared as their digits: a stored
    // yes shows as "-1" and a weight of 1200 as "1200". A query without rows gives an empty list,
    // so callers that use first() depend on at least one row.
    Linhas r;
    auto q = b.consulta(sql);
    while (q.next()) {
        QStringList l;
        // The column count comes from the record, which lets SELECT * queries use this helper
        // without knowing the table's width.
        for (int i = 0; i < q.record().count(); ++i)
            l << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
        r << l;
    }
    return r;
}

} // namespace

// Qt Test runs a slot once per row of the slot with the same name plus "_data". The tests build
// their own PastaDadosTeste inside the function, so rows written by one test are not seen by the
// next and the order of the slots does not matter.
class TstPadroes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test. The default locale then has a decimal comma, so the
    // expected values below must hold for code that formats or reads numbers through that locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    // The zeros matter as much as the other counts: they state that these tables start empty. The
    // 70 rows of NivelCategoria2 agree with the per-parent counts in constantes_data, which add up
    // to 70.
    void quantidades_data() {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<int>("quantas");
        const std::pair<const char*, int> lista[] = {
            {"DadosEmpresa", 1},    {"Unidades", 13},       {"Linhas", 5},           {"Produtos", 15},
            {"Massas", 1},          {"Consistencias", 1},   {"FormaPagamento", 1},   {"Usuarios", 1},
            {"Atividades", 7},      {"NivelCategoria0", 2}, {"NivelCategoria1", 15}, {"NivelCategoria2", 70},
            {"NivelCategoria3", 0}, {"NivelCategoria4", 0}, {"BancosExistentes", 0}, {"Clientes", 0},
            {"Venda", 0},           {"Ordalim", 0}};
        for (const auto& [t, n] : lista)
            QTest::newRow(t) << QString(t) << n;
    }

    void quantidades() {
        QFETCH(QString, tabela);
        QFETCH(int, quantas);
        PastaDadosTeste dados;
        // A table name cannot be a bound parameter, so it is put into the text; the names come
        // from the fixed list above. The database returned by abre() is a temporary that lives
        // until the end of this statement, long enough for the value to be read.
        QCOMPARE(dados.abre()->valor(QStringLiteral("SELECT count(*) FROM %1").arg(tabela)).toInt(), quantas);
    }

    // Codes other programs use as constants, with what they point to.
    void constantes_data() {
        // Each row holds a query that must give exactly one record, and that record as texts.
        // Facts about a whole table are folded into one record with group_concat.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("esperado");
        auto r = [](const char* nome, const char* sql, QStringList e) { QTest::newRow(nome) << QString(sql) << e; };
        // The text stops after the equals sign so that the helper below can append the name. The
        // joins are inner joins: a product whose line or unit code points to no row would give no
        // record, and the size check in constantes() would fail.
        const char* produto = "SELECT p.CodigoProduto, l.NomeLinha, u.NomeUnidade, p.Peso, p.Essencial FROM Produtos p "
                              "JOIN Linhas l ON l.CodigoLinha = p.CodigoLinha "
                              "JOIN Unidades u ON u.CodigoUnidade = p.Unidade WHERE p.NomeProduto = ";
        // The product name serves both as the test row's name and as the SQL literal, as in WHERE
        // p.NomeProduto = 'Pedra 1'. It is quoted by hand, so a name with an apostrophe cannot be
        // used here.
        auto p = [&](const char* nome, QStringList e) {
            QTest::newRow(nome) << QString(produto) + "'" + QString(nome) + "'" << e;
        };
        p("Areia Fina", {"1", "Agregados", "m3", "1200", "-1"});
        p("Areia Grossa", {"2", "Agregados", "m3", "1200", "-1"});
        p("Pedrisco", {"3", "Agregados", "m3", "1380", "-1"});
        p("Pedra 0", {"4", "Agregados", "m3", "1380", "-1"});
        p("Pedra 1", {"5", "Agregados", "m3", "1380", "-1"});
        p("Pedra 2", {"6", "Agregados", "m3", "1380", "-1"});
        // The samples skip codes 7, 9, 12 and 14; those products are covered only by the count of
        // 15 in quantidades.
        p("Cimento 32", {"8", "Cimentos", "saco", "50", "-1"});
        p("Cimento ARI", {"10", "Cimentos", "saco", "50", "-1"});
        p("Ferro CA60 3.4 mm", {"11", "Ferragens", "kg", "1", "0"});
        p("Ferro CA60 5 mm", {"13", "Ferragens", "kg", "1", "0"});
        // The weight of labour must be null. The linhas helper writes it as "<null>", so a weight
        // of 0 or an empty text would fail.
        p("Mão-de-Obra", {"15", "Mãos-de-Obra", "HH", "<null>", "-1"});
        // There is no ORDER BY, so the expected text also depends on the rows being visited in
        // code order.
        r("linhas", "SELECT group_concat(CodigoLinha || '=' || NomeLinha, '|') FROM Linhas",
          {"1=Agregados|2=Cimentos|3=Ferragens|4=Mãos-de-Obra|5=Aditivos para Concreto"});
        r("unidades", "SELECT group_concat(NomeUnidade, ' ') FROM Unidades",
          {"unid ton litro HH saco kg metro m2 m3 cm cm2 cm3 pacote"});
        r("nível 0", "SELECT group_concat(Codigo || '=' || Nome, '|') FROM NivelCategoria0", {"1=Receitas|2=Despesas"});
        // Codes 1 and 6 are locked (Travado -1) while code 15 is not, so the samples cover both
        // states of the flag.
        r("nível 1 código 1", "SELECT CodigoCategoria0, Nome, Travado FROM NivelCategoria1 WHERE Codigo = 1",
          {"1", "Receitas Clientes", "-1"});
        r("nível 1 código 6", "SELECT CodigoCategoria0, Nome, Travado FROM NivelCategoria1 WHERE Codigo = 6",
          {"2", "Despesas Fornecedores", "-1"});
        r("nível 1 código 15", "SELECT CodigoCategoria0, Nome, Travado FROM NivelCategoria1 WHERE Codigo = 15",
          {"2", "Despesas Diversas", "0"});
        r("nível 2 código 1", "SELECT CodigoCategoria1, Nome, Travado FROM NivelCategoria2 WHERE Codigo = 1",
          {"1", "Rezove Produtos", "-1"});
        r("nível 2 código 2", "SELECT CodigoCategoria1, Nome, Travado FROM NivelCategoria2 WHERE Codigo = 2",
          {"1", "Rezove Insumos", "-1"});
        r("nível 2 código 16", "SELECT CodigoCategoria1, Nome, Travado FROM NivelCategoria2 WHERE Codigo = 16",
          {"6", "Fornecedores Insumos", "-1"});
        r("nível 2 código 17", "SELECT CodigoCategoria1, Nome, Travado FROM NivelCategoria2 WHERE Codigo = 17",
          {"6", "Fornecedores Produtos", "-1"});
        r("nível 2 código 70", "SELECT CodigoCategoria1, Nome, Travado FROM NivelCategoria2 WHERE Codigo = 70",
          {"15", "Outras", "0"});
        // Lists the codes of the locked rows, so locking one more category or unlocking one of
        // these four changes the text.
        r("nível 2 travados", "SELECT group_concat(Codigo) FROM NivelCategoria2 WHERE Travado <> 0", {"1,2,16,17"});
        // The inner query counts the children per parent in parent order: the first 4 belongs to
        // parent 1 and the last 2 to parent 15. A parent without children would be missing from
        // the list rather than shown as 0, shifting the later numbers.
        r("nível 2 por pai",
          "SELECT group_concat(n, ',') FROM (SELECT count(*) AS n FROM NivelCategoria2 "
          "GROUP BY CodigoCategoria1 ORDER BY CodigoCategoria1)",
          {"4,3,3,3,2,3,4,10,11,3,5,8,6,3,2"});
        r("nível 2 códigos 33 e 43", "SELECT group_concat(Nome, '|') FROM NivelCategoria2 WHERE Codigo IN (33, 43)",
          {"Honorários|Outros"});
        // Joining with || gives NULL when any part is NULL, and group_concat skips NULLs. A null
        // Tipo, Nome or Marca would therefore drop its whole entry from the text and fail the
        // comparison.
        r("atividades", "SELECT group_concat(Tipo || ':' || Nome || ':' || Marca, '|') FROM Atividades",
          {"0:Comercial:0|0:Industrial:0|0:Profissional Liberal:0|0:Agrícola:0|0:Pecuária:0|1:Comercial:0|"
           "1:Industrial:0"});
    }

    void constantes() {
        QFETCH(QString, sql);
        QFETCH(QStringList, esperado);
        PastaDadosTeste dados;
        auto banco = dados.abre();
        const Linhas r = linhas(*banco, sql);
        // The size is checked first because first() needs a non-empty list; a failing QCOMPARE
        // returns from the function before the next line runs.
        QCOMPARE(r.size(), 1);
        QCOMPARE(r.first(), esperado);
    }

    void registroDaEmpresa() {
        PastaDadosTeste dados;
        auto banco = dados.abre();
        const Linhas r = linhas(*banco, "SELECT Nome, Fantasia, CEP, Email, Morto, UltimoPedido, UltimoOrcamento, "
                                        "UltimoReciboClientes, UltimoReciboTerceiros, UltimaOrdemEntrega, "
                                        "UltimaOrdemFabricacao, UltimoRelVedididu, MoedaSingular, MoedaPlural, "
                                        "DecimalSingular, DecimalPlural, Frequencia, DataArquivoBanco, SaldoCaixa, "
                                        "DataArquivoCaixa, InicioSemana, Retroativo FROM DadosEmpresa");
        // The values follow the order of the SELECT list above, not the order of the table's
        // columns, so a column added to the query needs its value at the same place here.
        QCOMPARE(r.first(), QStringList({"Empresa Exemplo",
                                         "Exemplo",
                                         "",
                                         "",
                                         "0",
                                         "PAA0000",
                                         "OAA0000",
                                         "RAA0000",
                                         "DAA0000",
                                         "EAA0000",
                                         "FAA0000",
                                         "MAA0000",
                                         "Real",
                                         "Reais",
                                         "Centavo",
                                         "Centavos",
                                         "1",
                                         "2009-08-31",
                                         "0",
                                         "2009-08-31",
                                         "1",
                                         "0"}));
        // Every column of the company record is set: empty texts, not nulls.
        QStringList nulas;
        // SELECT * takes in columns the query above leaves out, including ones added to the table
        // later.
        auto q = banco->consulta("SELECT * FROM DadosEmpresa");
        QVERIFY(q.next());
        // Collects the names of the null columns instead of stopping at the first one.
        for (int i = 0; i < q.record().count(); ++i)
            if (q.value(i).isNull()) nulas << q.record().fieldName(i);
        QCOMPARE(nulas, QStringList());
    }

    void configuracoes() {
        PastaDadosTeste dados;
        auto banco = dados.abre();
        // SELECT * compares the row in column order, so adding or moving a column in these four
        // tables changes the expected lists. "3,10" is a text with its comma, not a number
        // formatted on reading.
        QCOMPARE(linhas(*banco, "SELECT * FROM Massas").first(),
                 QStringList({"3,10", "1,43", "2,61", "1,20", "2,72", "1,38", "6", "2", "0", "1", "5", "32", "20"}));
        QCOMPARE(linhas(*banco, "SELECT * FROM Consistencias").first(), QStringList({"150", "90", "50", "20"}));
        QCOMPARE(linhas(*banco, "SELECT * FROM FormaPagamento").first(),
                 QStringList({"4", "-1", "", "", "", "", "0", "30", "", "", "", "0", "30", "60", "90", "", "0"}));
        // The empty entries must be empty texts: a null would come back as "<null>" and differ.
        QCOMPARE(linhas(*banco, "SELECT * FROM Usuarios").first(),
                 QStringList({"", "", "", "", "-1", "", "3", "3", "3", "3", "3", "3", "3", ""}));
    }

    // Dates of the default rows are the creation day, with no time of day.
    void datasSemHora() {
        PastaDadosTeste dados;
        auto banco = dados.abre();
        // UNION removes duplicates, so five date columns from three tables shrink to one row only
        // if they hold the same value throughout. One time of day, other date or null would add a
        // second row.
        const char* sql = "SELECT DataCriacao FROM Linhas UNION SELECT DataDuvavoza FROM Produtos "
                          "UNION SELECT DataPrecoCusto FROM Produtos UNION SELECT DataArquivoBanco FROM DadosEmpresa "
                          "UNION SELECT DataArquivoCaixa FROM DadosEmpresa";
        QCOMPARE(linhas(*banco, sql), Linhas({{"2009-08-31"}}));
        // Counts the products that break the rule and expects none. A null Composto or Marca would
        // not be counted, because NULL <> 0 is not true in SQL.
        QVERIFY(banco
                    ->valor("SELECT count(*) FROM Produtos WHERE DataPrecoVenda IS NOT NULL OR "
                            "PrecoCustoSemPerda IS NOT NULL OR Composto <> 0 OR Marca <> 0")
                    .toInt() == 0);
    }

    // Created twice, the blank database holds the same rows.
    void recriacaoIgual() {
        // The fakes come before the direct call to CriaBancoEmBranco, so that both databases are
        // built under the same fake clock. Otherwise the dates in the default rows could differ.
        comum::teste::InstalaFalsos falsos;
        QTemporaryDir dir;
        PastaDadosTeste dados;
        const QString outro = dir.filePath("Empresa.mdb");
        esquema::CriaBancoEmBranco(outro, QString());
        auto a = dados.abre();
        auto b = BancoDados::abre(outro);
        // Walks the schema's own table list, so a new table is compared without a change here.
        // Neither query is ordered, so the rows must also come back in the same sequence.
        for (const auto& t : esquema::Tabelas()) {
            const QString sql = QStringLiteral("SELECT * FROM %1").arg(t.nome);
            QCOMPARE(linhas(*b, sql), linhas(*a, sql));
        }
    }

    void listaDeBancos_data() {
        // The content is raw bytes because line ends and the Windows-1252 encoding are part of
        // what is tested. The expected numbers are texts, since linhas() turns them into text.
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<Linhas>("esperado");
        QTest::newRow("vazio") << QByteArray() << Linhas();
        QTest::newRow("zeros à esquerda")
            << QByteArray("001:Banco do Brasil S.A.\r\n") << Linhas({{"1", "Banco do Brasil S.A."}});
        // The line is split at the first colon only. In these literals a hex escape runs on while
        // hex digits follow: here the colon ends \xFA, but a letter from a to f would be taken
        // into the escape.
        QTest::newRow("segundo dois-pontos e brancos mantidos")
            << QByteArray("341: Ita\xFA: Unibanco \r\n") << Linhas({{"341", " Itaú: Unibanco "}});
        // Without a colon the whole line becomes the name, and the number is still read from its
        // leading digits, 237.
        QTest::newRow("sem dois-pontos") << QByteArray("237 Bradesco") << Linhas({{"237", "237 Bradesco"}});
        QTest::newRow("sem número") << QByteArray("Caixa:CEF\r\n") << Linhas({{"0", "CEF"}});
        // Blanks inside the number are skipped, so " 1 04" reads as 104 and not as 1.
        QTest::newRow("brancos no número") << QByteArray(" 1 04:Caixa\r\n") << Linhas({{"104", "Caixa"}});
        // A blank line is not skipped: it becomes a row with number 0 and an empty name.
        QTest::newRow("linha em branco no meio")
            << QByteArray("1:A\r\n\r\n2:B") << Linhas({{"1", "A"}, {"0", ""}, {"2", "B"}});
        // A line end after the last line starts no further line, so this gives two rows. The next
        // case has a second line end, which closes an empty line and gives a row for it.
        QTest::newRow("fim de linha após a última") << QByteArray("1:A\r\n2:B\r\n") << Linhas({{"1", "A"}, {"2", "B"}});
        QTest::newRow("linha vazia após a última") << QByteArray("1:A\r\n\r\n") << Linhas({{"1", "A"}, {"0", ""}});
        QTest::newRow("só um fim de linha") << QByteArray("\r\n") << Linhas({{"0", ""}});
        QTest::newRow("CR sozinho e LF sozinho")
            << QByteArray("1:A\r2:B\n3:C") << Linhas({{"1", "A"}, {"2", "B"}, {"3", "C"}});
        QTest::newRow("Windows-1252") << QByteArray("409:Unibanco Uni\xE3o\r\n") << Linhas({{"409", "Unibanco União"}});
        // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. The point is read as
        // the decimal mark although the default locale uses a comma.
        QTest::newRow("fração arredonda ao par") << QByteArray("2.5:X\r\n3.5:Y") << Linhas({{"2", "X"}, {"4", "Y"}});
        // This is the exact width of NomeBanco; one character more is refused in
        // listaDeBancosRecusada.
        QTest::newRow("75 caracteres cabem")
            << QByteArray("7:" + QByteArray(75, 'n')) << Linhas({{"7", QString(75, 'n')}});
    }

    void listaDeBancos() {
        QFETCH(QByteArray, conteudo);
        QFETCH(Linhas, esperado);
        PastaDadosTeste dados;
        const QString arquivo = dados.pasta() + "Dados/Bancos.txt";
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        // Closing flushes the buffered bytes to disk, so the import finds the complete content
        // when it opens the file by its path.
        f.close();
        auto banco = dados.abre();
        esquema::ImportaBancos(*banco, arquivo);
        // Ordering by rowid gives the order of insertion, which makes the test check that rows are
        // stored in file order.
        QCOMPARE(linhas(*banco, "SELECT NumeroBanco, NomeBanco FROM BancosExistentes ORDER BY rowid"), esperado);
    }

    void listaDeBancosAusente() {
        PastaDadosTeste dados;
        auto banco = dados.abre();
        // A missing list is not an error: an exception here would fail the test, and the table
        // must stay empty.
        esquema::ImportaBancos(*banco, dados.pasta() + "Dados/Bancos.txt");
        QCOMPARE(banco->valor("SELECT count(*) FROM BancosExistentes").toInt(), 0);
    }

    // A refused line fails the import as a whole: no row of the file stays.
    void listaDeBancosRecusada_data() {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<int>("erro");
        QTest::newRow("nome com 76 caracteres") << QByteArray("1:A\r\n2:" + QByteArray(76, 'x')) << 3163;
        // The largest signed 32-bit value is 2147483647, so this number is too big by one.
        QTest::newRow("número além de um LONG") << QByteArray("1:A\r\n2147483648:B") << 3349;
    }

    void listaDeBancosRecusada() {
        QFETCH(QByteArray, conteudo);
        QFETCH(int, erro);
        PastaDadosTeste dados;
        const QString arquivo = dados.pasta() + "Dados/Bancos.txt";
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        f.close();
        auto banco = dados.abre();
        try {
            esquema::ImportaBancos(*banco, arquivo);
            // Reached only if the import did not throw. QFAIL records the failure and returns, so
            // the count below is checked only after a refusal with the expected number.
            QFAIL("the bank list was accepted");
        } catch (const ErroBanco& e) {
            QCOMPARE(e.numero(), erro);
        }
        QCOMPARE(banco->valor("SELECT count(*) FROM BancosExistentes").toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TstPadroes)
#include "tst_padroes.moc"
