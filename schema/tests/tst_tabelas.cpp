// The table definitions against the database they create: names, order, types, widths, and
// how the columns behave (width limits, counters, yes/no values, names in another case).
#include "core/BancoDados.h"
#include "schema/Esquema.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include <QLocale>
#include <QSqlQuery>
#include <QtTest>

using comum::ErroBanco;
using comum::teste::PastaDadosTeste;

// The first tests look at the definitions alone; the later ones write to a new database and read
// back. Those tests create their own PastaDadosTeste, so they start from the default rows and can
// delete or insert freely.
class TstTabelas : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The default locale has a decimal comma for the whole run, so numbers stored and read below
    // must not depend on a decimal point in that locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void nomesEmOrdemDeCriacao() {
        // The comparison covers names and sequence, so a table that is added, renamed or moved in
        // the schema must change here at the same place. The names must match in case too.
        const QStringList esperadas = {"Procura",         "Consulta",        "Consumo",
                                       "ArquivoMorto",    "DadosEmpresa",    "CorrecaoMonetaria",
                                       "Unidades",        "Composicao",      "Linhas",
                                       "Produtos",        "Deviro",          "Massas",
                                       "Consistencias",   "FormaPagamento",  "Clientes",
                                       "Atividades",      "Cidades",         "Usuarios",
                                       "NivelCategoria0", "NivelCategoria1", "NivelCategoria2",
                                       "NivelCategoria3", "NivelCategoria4", "Relatorios",
                                       "RelatorioItens",  "Compra",          "CompraPagamentos",
                                       "CompraProdutos",  "CompraEntregas",  "Venda",
                                       "VendaPagamentos", "VendaProdutos",   "VendaOrdemFabrica",
                                       "VendaFabricar",   "VendaOrdemProd",  "VendaVedididu",
                                       "VendaEntregas",   "BancosContas",    "BancosExistentes",
                                       "BancosControle",  "Ordalim",         "LivroComponentes",
                                       "AlmoBens",        "AlmoFunc",        "AlmoEntr"};
        QStringList nomes;
        for (const auto& t : esquema::Tabelas())
            nomes << t.nome;
        QCOMPARE(nomes, esperadas);

        // The model holds 15 of the 45 tables, in the same relative order as in the full list.
        const QStringList modelo = {"Compra",         "CompraPagamentos", "CompraProdutos",  "CompraEntregas",
                                    "Venda",          "VendaPagamentos",  "VendaProdutos",   "VendaOrdemFabrica",
                                    "VendaFabricar",  "VendaOrdemProd",   "VendaVedididu",   "VendaEntregas",
                                    "BancosControle", "Ordalim",          "LivroComponentes"};
        QStringList marcadas;
        for (const auto& t : esquema::TabelasModelo())
            marcadas << t.nome;
        QCOMPARE(marcadas, modelo);
    }

    // Per table: its number of columns and a few columns by position (1-based), name and type.
    void colunas_data() {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<int>("quantas");
        QTest::addColumn<QStringList>("amostras"); // "posição nome TIPO"
        // The table name doubles as the test row's name. The 45 rows below cover the same tables
        // as nomesEmOrdemDeCriacao, so a new table needs a row here as well.
        auto linha = [](const char* t, int n, QStringList a) { QTest::newRow(t) << QString(t) << n << a; };
        linha("Procura", 8, {"1 Codigo LONG", "2 NumRelatorio LONG", "8 Marca BIT"});
        linha("Consulta", 10, {"4 NumeroDup TEXT(13)", "7 ValorPagto CURRENCY", "10 Credito BIT"});
        linha("Consumo", 2, {"2 Quantidade DOUBLE"});
        linha("ArquivoMorto", 2, {"1 Mes INTEGER", "2 Ano INTEGER"});
        linha("DadosEmpresa", 34,
              {"1 Nome TEXT(60)", "8 CEP TEXT(10)", "17 Morto BIT", "24 UltimoRelVedididu TEXT(7)",
               "30 DataArquivoBanco DATETIME", "31 SaldoCaixa DOUBLE", "34 Retroativo BIT"});
        linha("CorrecaoMonetaria", 2, {"1 FatorCorrecao DOUBLE", "2 DataCorretiva DATETIME"});
        linha("Unidades", 2, {"1 CodigoUnidade COUNTER", "2 NomeUnidade TEXT(15)"});
        linha("Composicao", 3, {"2 ProdComponente LONG", "3 Quantidade DOUBLE"});
        linha("Linhas", 9, {"1 CodigoLinha COUNTER", "2 NomeLinha TEXT(32)", "7 DataCriacao DATETIME"});
        linha("Produtos", 29,
              {"1 CodigoProduto COUNTER", "3 NomeProduto TEXT(32)", "19 PrecoRezovEemImposto CURRENCY",
               "25 DataDuvavoza DATETIME", "29 Marca BIT"});
        linha("Deviro", 57,
              {"1 Codigo COUNTER", "17 Fator TEXT(4)", "23 TracoMaodeObra DOUBLE", "49 PropMassa TEXT(20)",
               "51 RelAgregCimento TEXT(10)", "55 PrecoCustoComPerda CURRENCY", "57 Marca BIT"});
        linha("Massas", 13, {"1 MassaCimentoEsp TEXT(8)", "8 TipoDosagem INTEGER", "12 Classe TEXT(6)"});
        linha("Consistencias", 4, {"1 Abate1 TEXT(5)", "4 Abate4 TEXT(5)"});
        linha("FormaPagamento", 17,
              {"1 TaxaJuro TEXT(6)", "7 Entrada02 BIT", "16 Dias34 TEXT(6)", "17 Atualizado BIT"});
        linha("Clientes", 29,
              {"1 Codigo COUNTER", "3 Nome TEXT(42)", "15 CepCom TEXT(10)", "19 MemoCom TEXT", "26 MemoRes TEXT",
               "29 Marca BIT"});
        linha("Atividades", 4, {"1 Codigo COUNTER", "3 Nome TEXT(32)"});
        linha("Cidades", 4, {"2 Nome TEXT(42)", "3 Estado TEXT(2)"});
        linha("Usuarios", 14, {"1 Apelido TEXT(6)", "13 Acesso7 INTEGER", "14 Senha TEXT(32)"});
        linha("NivelCategoria0", 2, {"1 Codigo COUNTER", "2 Nome TEXT(32)"});
        linha("NivelCategoria1", 4, {"2 CodigoCategoria0 LONG", "4 Travado BIT"});
        linha("NivelCategoria2", 4, {"2 CodigoCategoria1 LONG", "4 Travado BIT"});
        linha("NivelCategoria3", 3, {"2 CodigoCategoria2 LONG", "3 Nome TEXT(32)"});
        linha("NivelCategoria4", 5, {"4 CodigoProduto LONG", "5 Marca BIT"});
        linha("Relatorios", 2, {"1 CodigoRelatorio COUNTER", "2 NomeRelatorio TEXT(50)"});
        linha("RelatorioItens", 4, {"2 Nivel TEXT(2)", "4 Imagem INTEGER"});
        // Historico is a TEXT without a width, which textoAlemDaLarguraRecusado shows to hold 255
        // characters. The column of the same name in Venda is a LONGTEXT and takes far more.
        linha("Compra", 12, {"1 Codigo COUNTER", "2 NumeroDocumento TEXT(13)", "6 Historico TEXT", "12 Marca BIT"});
        linha("CompraPagamentos", 9, {"1 Codigo LONG", "6 NumeroCheque TEXT(12)", "9 Pagou BIT"});
        // Entregue is an INTEGER here but a BIT in CompraEntregas. The difference shows when the
        // column is left out of an insert: see itensEntregueEhNumeroInteiro.
        linha("CompraProdutos", 12, {"2 Produto BIT", "8 QdeComprada DOUBLE", "12 Entregue INTEGER"});
        linha("CompraEntregas", 8, {"4 NumeroDocto TEXT(12)", "8 Entregue BIT"});
        linha("Venda", 37,
              {"1 Codigo COUNTER", "2 NumeroDocumento TEXT(7)", "6 Historico LONGTEXT", "7 Venda BIT",
               "18 ValorTotal CURRENCY", "29 TaxaParcela5 DOUBLE", "32 Frete CURRENCY", "37 Marca BIT"});
        linha("VendaPagamentos", 9, {"2 DataVencto DATETIME", "8 ValorMora CURRENCY"});
        linha("VendaProdutos", 12, {"3 CodigoProduto LONG", "12 Entregue INTEGER"});
        // NumOrdem is a COUNTER here, numbered by the database, and a plain LONG in VendaFabricar,
        // where the writer supplies it. NumRelatorio is split the same way between VendaOrdemProd
        // and VendaVedididu.
        linha("VendaOrdemFabrica", 5, {"1 NumOrdem COUNTER", "3 NumeroDocto TEXT(7)"});
        linha("VendaFabricar", 5, {"1 NumOrdem LONG", "5 QdeFalta DOUBLE"});
        linha("VendaOrdemProd", 8, {"1 NumRelatorio COUNTER", "4 HomemConcreto DOUBLE", "8 Marca BIT"});
        linha("VendaVedididu", 5, {"1 NumRelatorio LONG", "3 NumeroDocto TEXT(7)"});
        linha("VendaEntregas", 8, {"4 NumeroDocto TEXT(7)", "8 Entregue BIT"});
        // Columns 15 to 41 are sampled at both ends and at the step from 17 to 18, so a column
        // inserted or lost inside that run shifts a sampled position.
        linha("BancosContas", 42,
              {"1 CodigoBanco COUNTER", "2 NomeBanco TEXT(75)", "3 Descricao TEXT(100)", "15 T0 INTEGER",
               "16 E0 INTEGER", "17 L0 INTEGER", "18 T1 INTEGER", "41 L8 INTEGER", "42 Aberta BIT"});
        linha("BancosExistentes", 2, {"1 NumeroBanco LONG", "2 NomeBanco TEXT(75)"});
        linha("BancosControle", 16,
              {"1 Codigo COUNTER", "6 Historico TEXT(100)", "9 Favorecido TEXT(50)", "16 Marca BIT"});
        linha("Ordalim", 9, {"1 Codigo COUNTER", "4 Historico TEXT(100)", "8 Data DATETIME"});
        linha("LivroComponentes", 5, {"1 Codigo LONG", "3 Historico TEXT(100)"});
        linha("AlmoBens", 8, {"3 CodigoPatrimonio TEXT(12)", "6 Anotacoes TEXT", "7 Usuario LONG"});
        linha("AlmoFunc", 3, {"2 Nome TEXT(50)"});
        linha("AlmoEntr", 7, {"4 DataEmprestimo DATETIME", "6 Funcionando BIT"});
    }

    void colunas() {
        QFETCH(QString, tabela);
        QFETCH(int, quantas);
        QFETCH(QStringList, amostras);
        const esquema::Tabela* t = esquema::AchaTabela(tabela);
        // Stops the test when the table is unknown, before the pointer is used.
        QVERIFY(t);
        // The count is checked before the samples because at() needs an index within the list.
        QCOMPARE(t->colunas.size(), quantas);
        for (const QString& a : amostras) {
            const QStringList p = a.split(' ');
            // Sample positions count from 1 and the list from 0: "8 Marca BIT" looks at index 7.
            // The sample is split at blanks into three parts, so neither the name nor the type may
            // contain one.
            const auto& c = t->colunas.at(p[0].toInt() - 1);
            QCOMPARE(c.nome, p[1]);
            QCOMPARE(c.tipoOriginal(), p[2]);
        }
        // Column names are unique within a table, whatever their case.
        QSet<QString> vistos;
        // Names that differ only in case fold into one entry: "CEP" and "Cep" would leave the set
        // one short of the column count. Lookups ignore case, so such a pair could not be told
        // apart.
        for (const auto& c : t->colunas)
            vistos.insert(c.nome.toLower());
        QCOMPARE(vistos.size(), quantas);
    }

    // The database holds exactly the defined columns, in order.
    void bancoSegueAsDefinicoes() {
        // The colunas test checks the definitions without a database; this one ties them to what
        // is really created. Together they mean that a sampled position is also the column's
        // position in the file.
        PastaDadosTeste dados;
        auto banco = dados.abre();
        for (const auto& t : esquema::Tabelas()) {
            QStringList esperadas;
            for (const auto& c : t.colunas)
                esperadas << c.nome;
            QCOMPARE(banco->colunas(t.nome), esperadas);
        }
    }

    void textoAlemDaLarguraRecusado_data() {
        // The width given here is the largest accepted length; the test writes one text of that
        // length and one that is a character longer.
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<int>("largura");
        QTest::newRow("número de pedido TEXT(7)") << "DadosEmpresa"
                                                  << "UltimoPedido" << 7;
        QTest::newRow("entrega de venda TEXT(7)") << "VendaEntregas"
                                                  << "NumeroDocto" << 7;
        QTest::newRow("entrega de compra TEXT(12)") << "CompraEntregas"
                                                    << "NumeroDocto" << 12;
        // A TEXT declared without a width is still limited, at 255 characters.
        QTest::newRow("TEXT sem largura: 255") << "Compra"
                                               << "Historico" << 255;
        QTest::newRow("nome de banco TEXT(75)") << "BancosExistentes"
                                                << "NomeBanco" << 75;
    }

    void textoAlemDaLarguraRecusado() {
        QFETCH(QString, tabela);
        QFETCH(QString, coluna);
        QFETCH(int, largura);
        PastaDadosTeste dados;
        auto banco = dados.abre();
        // The names are put into the text because SQL cannot bind them; the value is bound, so it
        // reaches the database unchanged.
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(tabela, coluna);
        // For width 7 this is six x and one ç: 7 characters but 8 bytes in UTF-8. A limit counted
        // in bytes would wrongly refuse it.
        const QString cabe = QString(largura - 1, u'x') + u'ç'; // counted in characters, not bytes
        banco->executa(sql, {cabe});
        // DadosEmpresa already has its default row, so the insert makes two; the other tables used
        // here had none. The count shows that the text of exactly the full width was stored.
        QCOMPARE(banco->valor(QStringLiteral("SELECT count(*) FROM %1").arg(tabela)).toInt(),
                 tabela == "DadosEmpresa" ? 2 : 1);
        // If the longer text is accepted, QFAIL ends the test. The refusal must carry number 3163,
        // the same one the bank list import gives for a name that is too long.
        try {
            banco->executa(sql, {QString(largura + 1, u'x')});
            QFAIL("an over-long text was stored");
        } catch (const ErroBanco& e) {
            QCOMPARE(e.numero(), 3163);
        }
    }

    void memoSemLimite() {
        PastaDadosTeste dados;
        auto banco = dados.abre();
        // Well beyond the 255 characters of a TEXT without a width, so the column must be free of
        // that limit. The whole text is compared, so a silent cut would be noticed.
        const QString longo(20000, u'a');
        banco->executa("INSERT INTO Venda (Historico) VALUES (?)", {longo});
        QCOMPARE(banco->valor("SELECT Historico FROM Venda").toString(), longo);
    }

    void linhaVaziaEhAceita() {
        PastaDadosTeste dados;
        auto banco = dados.abre();
        // DEFAULT VALUES names no column at all, so a column that insists on a value would make
        // this loop throw for its table.
        for (const auto& t : esquema::Tabelas())
            banco->executa(QStringLiteral("INSERT INTO \"%1\" DEFAULT VALUES").arg(t.nome));
        banco->executa("INSERT INTO Clientes (Nome, EndCom) VALUES ('', '')");
        // The row from the loop has a null Nome, which does not match ''. The count of 1 is
        // therefore the row with the empty text, stored as empty and not turned into null.
        QCOMPARE(banco->valor("SELECT count(*) FROM Clientes WHERE Nome = ''").toInt(), 1);
        // Clientes starts empty, so code 1 belongs to the row made by DEFAULT VALUES. Its Tipo
        // must stay null instead of becoming 0.
        QVERIFY(banco->valor("SELECT Tipo FROM Clientes WHERE Codigo = 1").isNull());
    }

    // A new table numbers from 1; a deleted code is never handed out again; a row written with
    // its own code keeps it.
    void contadores() {
        PastaDadosTeste dados;
        auto banco = dados.abre();
        for (const char* nome : {"Ana", "Bia", "Caio"})
            banco->executa("INSERT INTO Clientes (Nome) VALUES (?)", {QString(nome)});
        QCOMPARE(banco->valor("SELECT group_concat(Codigo) FROM Clientes").toString(), QString("1,2,3"));
        // The highest code is the one deleted, because that is where a counter based on the
        // largest remaining code would go wrong: it would hand out 3 again, while the expected
        // code is 4.
        banco->executa("DELETE FROM Clientes WHERE Codigo = 3");
        banco->executa("INSERT INTO Clientes (Nome) VALUES ('Davi')");
        QCOMPARE(banco->valor("SELECT Codigo FROM Clientes WHERE Nome = 'Davi'").toInt(), 4);
        // A code given explicitly also moves the counter forward: after 57 the next automatic code
        // is 58, although only one row was written before it.
        banco->executa("INSERT INTO Venda (Codigo, NumeroDocumento) VALUES (57, 'PAA0001')");
        QCOMPARE(banco->valor("SELECT Codigo FROM Venda").toInt(), 57);
        banco->executa("INSERT INTO Venda (NumeroDocumento) VALUES ('PAA0002')");
        QCOMPARE(banco->valor("SELECT max(Codigo) FROM Venda").toInt(), 58);
    }

    void logicos_data() {
        QTest::addColumn<QVariant>("gravado");
        QTest::addColumn<int>("lido");
        // A true value is stored as -1, not 1, so queries should test a flag with <> 0 as the
        // checks below do.
        QTest::newRow("true") << QVariant(true) << -1;
        QTest::newRow("false") << QVariant(false) << 0;
        QTest::newRow("null reads false") << QVariant() << 0;
    }

    void logicos() {
        QFETCH(QVariant, gravado);
        QFETCH(int, lido);
        PastaDadosTeste dados;
        auto banco = dados.abre();
        banco->executa("INSERT INTO Cidades (Nome, Marca) VALUES ('Itu', ?)", {gravado});
        // The query has no filter, so it relies on Cidades holding only the row just inserted.
        QCOMPARE(banco->valor("SELECT Marca FROM Cidades").toInt(), lido);
        // Checks the flag inside SQL as well as after reading. For the null case both checks
        // accept a stored 0 or a stored null, since toInt() gives 0 for either.
        QCOMPARE(banco->valor("SELECT count(*) FROM Cidades WHERE Marca <> 0").toInt(), lido ? 1 : 0);
        // Left out of an insert, a yes/no reads false.
        banco->executa("INSERT INTO Cidades (Nome) VALUES ('Ubá')");
        QCOMPARE(banco->valor("SELECT Marca FROM Cidades WHERE Nome = 'Ubá'").toInt(), 0);
        // An update is tested apart from an insert because the value must be converted on both
        // paths: true has to arrive as -1 here too.
        banco->executa("UPDATE Cidades SET Marca = ? WHERE Nome = 'Ubá'", {gravado});
        QCOMPARE(banco->valor("SELECT Marca FROM Cidades WHERE Nome = 'Ubá'").toInt(), lido);
    }

    void nomesEmOutraCaixa_data() {
        // A row gives the table, the column name as a program writes it and the name as the schema
        // defines it. The last row changes the case of the table name as well.
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("escrita");
        QTest::addColumn<QString>("definida");
        QTest::newRow("Cep") << "DadosEmpresa"
                             << "Cep"
                             << "CEP";
        QTest::newRow("email") << "DadosEmpresa"
                               << "email"
                               << "Email";
        QTest::newRow("url") << "Clientes"
                             << "url"
                             << "URL";
        QTest::newRow("RetroAtivo") << "DadosEmpresa"
                                    << "RetroAtivo"
                                    << "Retroativo";
        QTest::newRow("TracoMaoDeObra") << "Deviro"
                                        << "TracoMaoDeObra"
                                        << "TracoMaodeObra";
        QTest::newRow("tabela em minúsculas") << "dadosempresa"
                                              << "cep"
                                              << "CEP";
    }

    void nomesEmOutraCaixa() {
        QFETCH(QString, tabela);
        QFETCH(QString, escrita);
        QFETCH(QString, definida);
        // Makes sure the table is found before the next line dereferences the result. That line
        // also expects the lookup to return the defined spelling, not the one asked for.
        QVERIFY(esquema::AchaTabela(tabela));
        QCOMPARE(esquema::AchaTabela(tabela)->coluna(escrita)->nome, definida);
        PastaDadosTeste dados;
        auto banco = dados.abre();
        // DadosEmpresa comes with a default row; removing it leaves the inserted row as the only
        // one the final query can read.
        banco->executa(QStringLiteral("DELETE FROM %1").arg(tabela));
        // Writes under the spelling from the test row and reads back under the defined one. The
        // value is the integer 1, which also suits the yes/no column Retroativo: it comes back as
        // 1, while a boolean true is stored as -1.
        banco->executa(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(tabela, escrita), {1});
        QCOMPARE(banco->valor(QStringLiteral("SELECT %1 FROM %2").arg(definida, tabela)).toInt(), 1);
    }

    // Instalment rows copy into the scratch table with one insert of all their columns.
    void pagamentosCopiadosParaConsulta() {
        PastaDadosTeste dados;
        auto banco = dados.abre();
        // There is no column list, so the nine values must follow the order of the nine columns of
        // VendaPagamentos. DataPagto is null, which the copy has to accept.
        banco->executa(
            "INSERT INTO VendaPagamentos VALUES (5, '2009-08-31', NULL, '12/1', 1, '000123', 1234500, 0, -1)");
        // SELECT * is matched to the listed names by position, not by name. Adding or reordering
        // columns in VendaPagamentos therefore breaks this copy or puts values in the wrong
        // columns.
        banco->executa("INSERT INTO Consulta (Codigo, DataVencto, DataPagto, NumeroDup, CodigoBanco, NumeroCheque, "
                       "ValorPagto, ValorMora, Pagou) SELECT * FROM VendaPagamentos");
        // Credito is the tenth column of Consulta and has no counterpart in VendaPagamentos, so it
        // is set in a separate step after the copy.
        banco->executa("UPDATE Consulta SET Credito = -1");
        auto q = banco->consulta("SELECT Codigo, NumeroDup, ValorPagto, Pagou, Credito FROM Consulta");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 5);
        QCOMPARE(q.value(1).toString(), QString("12/1"));
        // The amount is read as a whole number and must be exactly the integer that was inserted,
        // with no scaling on the way.
        QCOMPARE(q.value(2).toLongLong(), 1234500);
        QCOMPARE(q.value(3).toInt(), -1);
        QCOMPARE(q.value(4).toInt(), -1);
    }

    void textoComparaSemCaixa() {
        PastaDadosTeste dados;
        auto banco = dados.abre();
        // The stored name is "Areia Fina" and its code is 1, as in the default rows. The plain =
        // operator finds it, so queries need no upper or lower call for this.
        QCOMPARE(banco->valor("SELECT CodigoProduto FROM Produtos WHERE NomeProduto = 'AREIA FINA'").toInt(), 1);
        // The stored name is "Mãos-de-Obra": the M and the O differ in case, while the ã is the
        // same in both spellings.
        QCOMPARE(banco->valor("SELECT CodigoLinha FROM Linhas WHERE NomeLinha = 'mãos-de-obra'").toInt(), 4);
    }

    void itensEntregueEhNumeroInteiro() {
        PastaDadosTeste dados;
        auto banco = dados.abre();
        // One statement writes both rows, and -1 and 0 must come back as the numbers they are.
        banco->executa("INSERT INTO VendaProdutos (Codigo, Entregue) VALUES (1, -1), (2, 0)");
        QCOMPARE(banco->valor("SELECT group_concat(Entregue) FROM VendaProdutos").toString(), QString("-1,0"));
        // Entregue is left out here. A yes/no column left out of an insert reads false, as logicos
        // shows, but this one must stay null.
        banco->executa("INSERT INTO CompraProdutos (Codigo) VALUES (1)");
        QVERIFY(banco->valor("SELECT Entregue FROM CompraProdutos").isNull()); // INTEGER, not a yes/no
    }
};

QTEST_GUILESS_MAIN(TstTabelas)
#include "tst_tabelas.moc"
