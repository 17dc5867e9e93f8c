// The products window's lists and lookups on small fixtures: where the pending-price queries stop,
// the counts per mode, the input kind of a name, line names, the in-use mix, the labour stock
// reset (also under the crash harness), the payment-term days, a product's composition rows and
// the component look-ups by name within a line.
#include "core/BancoDados.h"
#include "core/Listas.h"
#include "mixes/core/TracoEmUso.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "testing/Queda.h"
#include <QtTest>

using namespace produtos;
using comum::BancoDados;

namespace {

// Returns the code the insert generated, so a case never has to guess one. It is read straight
// after the insert, before another insert can replace it. The -1 in Atualizado marks the row as
// not pending.
qint64 Linha(BancoDados& b, const QString& nome, bool insumo) {
    b.executa("INSERT INTO Linhas (NomeLinha, Insumo, Atualizado) VALUES (?, ?, -1)", {nome, insumo});
    return b.ultimoCodigo();
}

// The line's code is stored as given, whether or not such a line exists: cases pass 999 or 777 to
// get a product without a line. The unit is just as free, so 99 or 987654 gives a product whose
// unit has no row.
qint64 Produto(BancoDados& b, qint64 linha, const QString& nome, QVariant unidade = 1) {
    b.executa("INSERT INTO Produtos (CodigoLinha, NomeProduto, Unidade, Composto, Atualizado) VALUES (?, ?, ?, 0, -1)",
              {linha, nome, unidade});
    return b.ultimoCodigo();
}

// The number is chosen by the caller, so several variants can share one, with emUso telling them
// apart. The cost goes in as ten-thousandths (2505000 is 250.50), and the weight is a QVariant so
// that a Null can be stored.
void Traco(BancoDados& b, int numero, const QString& nome, bool emUso, QVariant peso = 2400.0, qint64 custo = 0) {
    b.executa("INSERT INTO Deviro (CodigoTraco, NomeTraco, Plantao, Peso, PrecoCustoComPerda, Atualizado) "
              "VALUES (?, ?, ?, ?, ?, -1)",
              {numero, nome, emUso, peso, custo});
}

// Every pending flag of the blank database cleared, so a case sets only the one it means.
void TudoAtualizado(BancoDados& b) {
    // -1 is the cleared state and 0 the pending one, which precosPendentes later sets in one
    // table.
    b.executa("UPDATE Produtos SET Atualizado = -1");
    b.executa("UPDATE Linhas SET Atualizado = -1");
    b.executa("UPDATE Deviro SET Atualizado = -1");
}

} // namespace

class TstListas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this once before the first case, so code that uses the default locale works
    // with Brazilian conventions whatever the machine's own settings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    // Which table holds a pending row decides; a later table is not even read once one has answered,
    // shown by dropping the tables after the one that should answer.
    void precosPendentes_data() {
        QTest::addColumn<QString>("pendente"); // "", "Produtos", "Deviro", "Linhas"
        // Dropped just before the call, so a query that still read one of them would fail instead
        // of passing unnoticed.
        QTest::addColumn<QStringList>("semTabelas");
        QTest::addColumn<bool>("esperado");
        QTest::newRow("nothing pending") << "" << QStringList{} << false;
        QTest::newRow("a product: mixes and lines not read") << "Produtos" << QStringList{"Deviro", "Linhas"} << true;
        QTest::newRow("a mix: lines not read") << "Deviro" << QStringList{"Linhas"} << true;
        // No table is dropped here: the first two have to be read and found clear before the line
        // can answer.
        QTest::newRow("only a line, read last") << "Linhas" << QStringList{} << true;
    }
    void precosPendentes() {
        QFETCH(QString, pendente);
        QFETCH(QStringList, semTabelas);
        QFETCH(bool, esperado);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        TudoAtualizado(*b);
        // Gives the "Deviro" row something to mark. Traco inserts it with -1, so in the other rows
        // this mix stays clear and cannot be what answers.
        Traco(*b, 1, "T1", true);
        // Relies on the new database holding a product 3. Without it the update would match no row
        // and the case would find nothing pending.
        if (pendente == "Produtos") b->executa("UPDATE Produtos SET Atualizado = 0 WHERE CodigoProduto = 3");
        if (pendente == "Deviro") b->executa("UPDATE Deviro SET Atualizado = 0");
        if (pendente == "Linhas") b->executa("UPDATE Linhas SET Atualizado = 0 WHERE CodigoLinha = 5");
        // Comes after the updates, which need their tables. The name is joined into the statement
        // because SQL cannot bind a table name as a parameter.
        for (const QString& t : semTabelas)
            b->executa("DROP TABLE " + t);
        QCOMPARE(PrecosPendentes(*b), esperado);
    }

    // A product whose line is gone is not in the product list and not counted.
    void contaRegistros() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Produto(*b, 999, "Órfão");
        // Mode 0 counts products and mode 1 lines. The new database brings 15 listed products, and
        // counting the orphan too would give 16.
        QCOMPARE(ContaRegistros(*b, 0), 15);
        QCOMPARE(ContaRegistros(*b, 1), 5);
        // Takes the line away from every product at once, so mode 0 falls to zero along with mode
        // 1 although no product was deleted.
        b->executa("DELETE FROM Linhas");
        QCOMPARE(ContaRegistros(*b, 0), 0);
        QCOMPARE(ContaRegistros(*b, 1), 0);
    }

    // The product list's order: input lines first, then by line name and product name, whatever
    // the order of insertion and the letter case.
    void ordemDaLista() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        // Removes the products a new database brings, so the expected list holds just the four
        // inserted below.
        b->executa("DELETE FROM Produtos");
        const qint64 vigas = Linha(*b, "vigas", false), blocos = Linha(*b, "Blocos", false);
        Produto(*b, vigas, "V2");
        // Inserted ahead of "B1", so a list in insertion order would show the two the wrong way
        // round.
        Produto(*b, blocos, "b9");
        Produto(*b, 2, "Cimento");
        Produto(*b, blocos, "B1");
        comum::Cursor c(*b, FonteProdutos());
        QStringList nomes;
        for (c.MoveFirst(); !c.EOF(); c.MoveNext())
            nomes << c.texto("NomeLinha") + "/" + c.texto("NomeProduto");
        // The extra parentheses around the list keep the macro from taking its commas as argument
        // separators.
        QCOMPARE(nomes, (QStringList{"Cimentos/Cimento", "Blocos/B1", "Blocos/b9", "vigas/V2"}));
        // Ties the list's query to the count of mode 0: if one of them filtered differently, the
        // numbers would part. Both are 4 here.
        QCOMPARE(c.RecordCount(), ContaRegistros(*b, 0));
    }

    // The answer is 1 for cement, 2 for sand and stone, and 0 for the rest. The kind has to be
    // "Insumo", so the same name can give different answers under different kinds.
    void queProduto_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("esperado");
        QTest::newRow("cement") << "Insumo"
                                << "Cimento CP II 32" << 1;
        QTest::newRow("sand, any case") << "Insumo"
                                        << "areia fina" << 2;
        QTest::newRow("stone") << "Insumo"
                               << "Pedra 1" << 2;
        // Shares "Pedr" with the mason two rows down, so a pattern that short could not give 2
        // here and 0 there.
        QTest::newRow("pedrisco") << "Insumo"
                                  << "Pedrisco" << 2;
        QTest::newRow("a mason is no stone") << "Insumo"
                                             << "Pedreiro" << 0;
        QTest::newRow("crushed stone") << "Insumo"
                                       << "Brita 0" << 2;
        QTest::newRow("gravel") << "Insumo"
                                << "cascalho" << 2;
        QTest::newRow("pebbles") << "Insumo"
                                 << "Seixo rolado" << 2;
        QTest::newRow("lime") << "Insumo"
                              << "Cal hidratada" << 0;
        // The name fits both the cement and the sand pattern. The result 1 shows that cement is
        // tested before sand, so swapping the tests would change it to 2.
        QTest::newRow("first pattern wins") << "Insumo"
                                            << "Cimento e areia" << 1;
        // The blanks around the kind are dropped before it is compared. An exact comparison would
        // give 0.
        QTest::newRow("kind with blanks") << " Insumo "
                                          << "Brita 1" << 2;
        // The name alone would give 1. The kind rules it out first.
        QTest::newRow("product lines never") << "Produto"
                                             << "Cimento" << 0;
        QTest::newRow("no kind") << ""
                                 << "Areia" << 0;
    }
    void queProduto() {
        QFETCH(QString, tipo);
        QFETCH(QString, nome);
        QFETCH(int, esperado);
        QCOMPARE(QueProduto(tipo, nome), esperado);
    }

    void utilizaEstaLinha() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Linha(*b, "Postes", false);
        Linha(*b, "D'Água", true);
        // A line the new database already holds, unlike the two inserted above.
        QVERIFY(UtilizaEstaLinha(*b, "Cimentos"));
        QVERIFY(UtilizaEstaLinha(*b, "Postes"));
        QVERIFY(UtilizaEstaLinha(*b, "D'Água")); // compared as a value, the apostrophe included
        // The comparison ignores letter case, though the line was stored as "Postes".
        QVERIFY(UtilizaEstaLinha(*b, "postes"));
        // The beginning of a stored name is not enough, which rules out a search by prefix.
        QVERIFY(!UtilizaEstaLinha(*b, "Poste"));
        QVERIFY(!UtilizaEstaLinha(*b, ""));
    }

    // A component's line: a product without one has line 0, a product gone has none.
    void linhaDoProduto() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        const qint64 postes = Linha(*b, "Postes", false);
        const qint64 poste = Produto(*b, postes, "Poste 7m");
        // Leaves CodigoLinha out of the insert. The look-up must then answer 0, a value, and not
        // the empty optional it keeps for a product that does not exist.
        b->executa("INSERT INTO Produtos (NomeProduto) VALUES ('Solto')");
        const qint64 solto = b->ultimoCodigo();
        QCOMPARE(LinhaDoProduto(*b, poste), std::optional<qint64>(postes));
        QCOMPARE(LinhaDoProduto(*b, solto), std::optional<qint64>(0));
        QCOMPARE(LinhaDoProduto(*b, 987654), std::optional<qint64>());
        // The same product with its line's name: one without a stored line has none.
        QCOMPARE(LinhaNomeadaDoProduto(*b, poste).value().NomeLinha, QStringLiteral("Postes"));
        // The product exists but no line can give it a name, so this look-up is empty where
        // LinhaDoProduto answered 0 for the same code.
        QVERIFY(!LinhaNomeadaDoProduto(*b, solto));
        // A line gone is told apart from a product line (the alter command's "excluído" check).
        const qint64 areias = Linha(*b, "Areias", true);
        QCOMPARE(InsumoDaLinha(*b, areias), std::optional<bool>(true));
        // A stored false is an answer of its own. Testing the optional as if it were the flag
        // would take this product line for an input line, so callers must look at the value
        // inside.
        QCOMPARE(InsumoDaLinha(*b, postes), std::optional<bool>(false));
        QCOMPARE(InsumoDaLinha(*b, 987654), std::optional<bool>());
    }

    // The component entry's look-up by name within the chosen line: the first created of namesakes,
    // never a namesake of another line, and the unit only while its row exists.
    void produtoNaLinha_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("linha");
        // Serves as a key into codigos in the test below. An empty key means that no product
        // should be found.
        QTest::addColumn<QString>("achado"); // the product's name in its own insert, "" none
        QTest::addColumn<bool>("composto");
        QTest::addColumn<QString>("unidade");
        QTest::newRow("by name") << "Viga 3m"
                                 << "Vigas"
                                 << "Viga 3m" << true << "barra";
        // The stored name is "Viga 3m", so the look-up has to ignore letter case.
        QTest::newRow("case as the programs compare") << "VIGA 3M"
                                                      << "Vigas"
                                                      << "Viga 3m" << true << "barra";
        // Two products are called "Laje" in this line, the first with unit placa and the second
        // with barra. The unit therefore shows which one answered, as well as the code.
        QTest::newRow("namesakes: the first created") << "Laje"
                                                      << "Vigas"
                                                      << "Laje 1" << false << "placa";
        // "Pilar" exists, but only in the line "Pilares". A search by name alone would find it and
        // return barra.
        QTest::newRow("a namesake of another line is not it") << "Pilar"
                                                              << "Vigas"
                                                              << "" << false << "";
        // The product is still found. Only the unit comes back empty, because code 987654 has no
        // row in Unidades.
        QTest::newRow("its unit gone") << "Sem unidade"
                                       << "Vigas"
                                       << "Sem unidade" << false << "";
        QTest::newRow("none") << "Nada"
                              << "Pilares"
                              << "" << false << "";
    }
    void produtoNaLinha() {
        QFETCH(QString, nome);
        QFETCH(QString, linha);
        QFETCH(QString, achado);
        QFETCH(bool, composto);
        QFETCH(QString, unidade);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        b->executa("INSERT INTO Unidades (NomeUnidade) VALUES ('barra')");
        const qint64 barra = b->ultimoCodigo();
        b->executa("INSERT INTO Unidades (NomeUnidade) VALUES ('placa')");
        const qint64 placa = b->ultimoCodigo();
        const qint64 vigas = Linha(*b, "Vigas", false);
        const qint64 pilares = Linha(*b, "Pilares", false);
        QHash<QString, qint64> codigos;
        codigos["Viga 3m"] = Produto(*b, vigas, "Viga 3m", barra);
        // Produto stores every product as not composite, so this one is turned into a composite by
        // an update.
        b->executa("UPDATE Produtos SET Composto = -1 WHERE CodigoProduto = ?", {codigos["Viga 3m"]});
        codigos["Laje 1"] = Produto(*b, vigas, "Laje", placa);
        // The code of this later namesake is not kept. If the look-up returned it, the comparison
        // with the code under "Laje 1" would fail.
        Produto(*b, vigas, "Laje", barra);
        Produto(*b, pilares, "Pilar", barra);
        codigos["Sem unidade"] = Produto(*b, vigas, "Sem unidade", 987654);
        // Turns the line's name from the data row into the code generated in this database. Any
        // name other than "Vigas" means "Pilares".
        const qint64 daLinha = linha == "Vigas" ? vigas : pilares;

        const std::optional<ProdutoAchado> p = ProdutoPorNomeNaLinha(*b, nome, daLinha);
        QCOMPARE(p.has_value(), !achado.isEmpty());
        if (p) {
            QCOMPARE(p->CodigoProduto, codigos.value(achado));
            QCOMPARE(p->CodigoLinha, daLinha);
            QCOMPARE(p->Composto, composto);
        }
        // Stands outside the block above, so the unit is also checked when no product is found,
        // where it must be an empty string.
        QCOMPARE(UnidadeDoProdutoNaLinha(*b, nome, daLinha), unidade);
    }

    // The in-use variant, by name and by number: another variant of the same mix never answers.
    void tracoEmUso() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        // Same number as the next mix but not in use. Looking up by number 7 must skip it, and
        // looking it up by its own name must find nothing.
        Traco(*b, 7, "Fck 20", false, 2300.0, 1000000);
        Traco(*b, 7, "Fck 20 b", true, 2350.0, 2505000);
        Traco(*b, 8, "Fck 30", false, 2400.0, 3000000);
        Traco(*b, 9, "Sem Peso", true, QVariant(), 0);

        const TracoAchado achado = AchaTraco(*b, "Fck 20 b");
        QVERIFY(achado.achado);
        QCOMPARE(achado.Peso, 2350.0);
        // 2505000 ten-thousandths are 250.50. Comparing Moeda values avoids any rounding of a
        // floating-point number.
        QCOMPARE(achado.CustoTracoUso, comum::Moeda::deDezMilesimos(2505000));
        // Three ways to find nothing: a variant not in use beside one that is, a mix with no
        // variant in use, and a name not stored. Each gives zero weight and cost, so no value from
        // an unused row slips through.
        for (const char* nome : {"Fck 20", "Fck 30", "Inexistente"}) {
            const TracoAchado nada = AchaTraco(*b, nome);
            QVERIFY2(!nada.achado && nada.Peso == 0 && nada.CustoTracoUso == comum::Moeda(), nome);
        }
        const TracoAchado semPeso = AchaTraco(*b, "Sem Peso");
        // A Null weight reads as 0, the same weight a failed look-up gives. Only this flag tells
        // the two apart.
        QVERIFY(semPeso.achado);
        QCOMPARE(semPeso.Peso, 0.0);

        QCOMPARE(tracos::TracoEmUso(*b, 7).value().NomeTraco, QStringLiteral("Fck 20 b"));
        QVERIFY(!tracos::TracoEmUso(*b, 8)); // no variant in use
        QVERIFY(!tracos::TracoEmUso(*b, 0));
        QVERIFY(!tracos::TracoEmUso(*b, 99));
    }

    // Every product of the labour line loses its four stock quantities; the rest keeps them.
    void zeraEstoqueMaoDeObra() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        const qint64 outro = Produto(*b, 4, "Servente");
        // Has no condition, so all 16 products start with the same quantities and any difference
        // afterwards comes from the reset.
        b->executa("UPDATE Produtos SET Fisico = 5, Disponivel = 4, Reservado = 1, SemDono = 2");
        ZeraEstoqueMaoDeObra(*b);
        QCOMPARE(b->valor("SELECT COUNT(*) FROM Produtos WHERE CodigoLinha = 4 AND Fisico = 0 AND Disponivel = 0 "
                          "AND Reservado = 0 AND SemDono = 0")
                     .toInt(),
                 2);
        QCOMPARE(b->valor("SELECT COUNT(*) FROM Produtos WHERE CodigoProduto = ? AND Fisico = 0", {outro}).toInt(), 1);
        // 15 products of the new database and one added make 16, less the two of the labour line.
        // All four quantities must be as they were set.
        QCOMPARE(b->valor("SELECT COUNT(*) FROM Produtos WHERE CodigoLinha <> 4 AND Fisico = 5 AND Disponivel = 4 "
                          "AND Reservado = 1 AND SemDono = 2")
                     .toInt(),
                 14);
    }
    void zeraSemLinhaDeMaoDeObra() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        // Keeps code 4 and changes only the name. That nothing is reset afterwards shows that the
        // labour line is found by its name and not by its code.
        b->executa("UPDATE Linhas SET NomeLinha = 'Serviços' WHERE CodigoLinha = 4");
        b->executa("UPDATE Produtos SET Fisico = 5");
        ZeraEstoqueMaoDeObra(*b);
        QCOMPARE(b->valor("SELECT COUNT(*) FROM Produtos WHERE Fisico = 5").toInt(), 15);
    }
    void zeraEstoqueQueda() {
        const auto r = comum::teste::VerificaQueda(
            [](BancoDados& b) {
                // With the one already there, three labour products have to change, so a reset
                // that stopped part of the way could be seen in the table.
                Produto(b, 4, "Servente");
                Produto(b, 4, "Pedreiro");
                b.executa("UPDATE Produtos SET Fisico = 5, Disponivel = 4, Reservado = 1, SemDono = 2");
            },
            [](BancoDados& b) { ZeraEstoqueMaoDeObra(b); }, {"Produtos"});
        QVERIFY2(r.ok, qPrintable(r.texto));
    }

    void primeirosDias_data() {
        QTest::addColumn<QVariantList>("dias"); // Dias11, Dias21, Dias31
        QTest::addColumn<QList<int>>("esperado");
        QTest::newRow("plain") << QVariantList{"30", "60", "0"} << QList<int>{30, 60, 0};
        QTest::newRow("Null and empty") << QVariantList{QVariant(), "", "  "} << QList<int>{0, 0, 0};
        // Blanks and tabs are skipped even between digits, so " 1 5" reads as 15 and not as 1.
        QTest::newRow("blanks inside are skipped") << QVariantList{" 1 5", "15 ", "\t7"} << QList<int>{15, 15, 7};
        // A half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4 and 0.5 gives 0. Rounding
        // halves up would give 3, 4 and 1.
        QTest::newRow("halves to even") << QVariantList{"2.5", "3.5", "0.5"} << QList<int>{2, 4, 0};
        // A negative term gives 0 just as text without a number does.
        QTest::newRow("not numbers") << QVariantList{"abc", ".", "-30"} << QList<int>{0, 0, 0};
        // Reading stops at the first character that cannot continue the number. "1,5" gives 1
        // because the comma is no decimal sign here, while "12.7.1" is read as 12.7 and rounded to
        // 13.
        QTest::newRow("a number then anything") << QVariantList{"30d", "1,5", "12.7.1"} << QList<int>{30, 1, 13};
    }
    void primeirosDias() {
        QFETCH(QVariantList, dias);
        QFETCH(QList<int>, esperado);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        // The three values fill the question marks in order, so a data row must list the days as
        // Dias11, Dias21, Dias31.
        b->executa("UPDATE FormaPagamento SET Dias11 = ?, Dias21 = ?, Dias31 = ?", dias);
        const std::array<int, 3> lidos = PrimeirosDias(*b);
        QCOMPARE((QList<int>{lidos[0], lidos[1], lidos[2]}), esperado);
    }
    void primeirosDiasSemLinha() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        QCOMPARE(PrimeirosDias(*b), (std::array<int, 3>{0, 30, 30})); // a new database
        // Without a payment row the result is three zeros, not the 0, 30, 30 of a new database.
        b->executa("DELETE FROM FormaPagamento");
        QCOMPARE(PrimeirosDias(*b), (std::array<int, 3>{0, 0, 0}));
    }

    // Rows in stored order; a component gone from Produtos, or out of the list because its line is
    // gone, keeps code and quantity with empty name and unit; a unit without its row is empty.
    void componentes() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        const qint64 postes = Linha(*b, "Postes", false);
        const qint64 poste = Produto(*b, postes, "Poste 7m");
        // Unit 99 has no row, so this component is found by name but shows an empty unit.
        const qint64 armacao = Produto(*b, postes, "Armação", 99);
        b->executa("UPDATE Produtos SET Composto = -1 WHERE CodigoProduto = ?", {armacao});
        const qint64 semLinha = Produto(*b, 777, "Sem linha");
        // The codes are in neither rising nor falling order, with 1 at the end, so a result sorted
        // by code would not match the positions checked below.
        for (const auto& [componente, quantidade] : std::initializer_list<std::pair<qint64, double>>{
                 {8, 50.5}, {armacao, 1}, {4444, 2}, {semLinha, 3}, {1, 0.25}})
            b->executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (?, ?, ?)",
                       {poste, componente, quantidade});
        // A row of another product, with a component that the pole also uses. It must not become a
        // sixth row in the pole's list.
        b->executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (?, 1, 9)", {armacao});

        const std::vector<LinhaComposicao> l = ComponentesDoProduto(*b, poste);
        QCOMPARE(int(l.size()), 5);
        QCOMPARE(l[0].NomeProduto, QStringLiteral("Cimento 32"));
        QCOMPARE(l[0].NomeUnidade, QStringLiteral("saco"));
        QCOMPARE(l[0].Quantidade, 50.5);
        QVERIFY(l[0].achado && !l[0].Composto);
        QCOMPARE(l[1].NomeProduto, QStringLiteral("Armação"));
        QVERIFY(l[1].Composto);
        QVERIFY(l[1].NomeUnidade.isEmpty());
        // A deleted product and one whose line is gone look alike to the caller: achado is false
        // and both texts are empty. Only the code tells them apart.
        for (int i : {2, 3}) {
            QVERIFY(!l[size_t(i)].achado && !l[size_t(i)].Composto);
            QVERIFY(l[size_t(i)].NomeProduto.isEmpty() && l[size_t(i)].NomeUnidade.isEmpty());
        }
        QCOMPARE(l[2].ProdComponente, qint64(4444));
        QCOMPARE(l[3].Quantidade, 3.0);
        QCOMPARE(l[4].NomeProduto, QStringLiteral("Areia Fina"));
        // Product 1 occurs above as a component but has no composition of its own, so the list is
        // empty.
        QVERIFY(ComponentesDoProduto(*b, 1).empty());
    }
};

// Runs the cases under a QCoreApplication, so no display is needed. A case that created a widget
// would need the other main macro.
QTEST_GUILESS_MAIN(TstListas)
#include "tst_listas.moc"
