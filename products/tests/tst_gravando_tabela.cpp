// The sheet's save: the edited cells back to Produtos with their sale prices through the price
// chain, the stock with Disponivel and SemDono from what is stored, untouched rows and cells left
// alone, and the day's cost index of the input basket in one CorrecaoMonetaria row.
#include "core/BancoDados.h"
#include "core/GravandoTabela.h"
#include "core/Moeda.h"
#include "core/VB.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include <QtTest>

using comum::BancoDados;
using comum::Moeda;
using namespace produtos;

namespace {

// Monta writes this code as a literal in its INSERT, and several UPDATE statements below repeat
// 900, so a change here has to be made in those strings too.
constexpr qint64 Produto = 900;

// A product line "Blocos" with product 900 and an empty input line "Zinco".
void Monta(BancoDados& b) {
    // Insumo decides which mode lists a line: 0 puts Blocos in the products sheet, -1 puts Zinco
    // in the inputs sheet.
    b.executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo) VALUES (80, 'Blocos', 0), (81, 'Zinco', -1)");
    // Currency columns take whole ten-thousandths, so 123456 is 12.3456 and 171255 is 163100 with
    // 5% tax. Cost, loss, BDI and minimum carry more decimals than the two the sheet shows, so a
    // save that wrote back displayed values would change them and be noticed. Disponivel starts
    // consistent with the stock: 50 - 20 = 30.
    b.executa("INSERT INTO Produtos (CodigoProduto, CodigoLinha, NomeProduto, Unidade, PrecoCustoSemPerda, Perda, "
              "PrecoCustoComPerda, Lucro, Imposto, PrecoRezovEemImposto, PrecoVendaComImposto, Minimo, Fisico, "
              "Reservado, Disponivel, SemDono, DataPrecoCusto, DataPrecoVenda, Atualizado) VALUES "
              "(900, 80, 'Bloco 14', 1, 123456, 10.125, 135956, 20.3333, 5, 163100, 171255, 3.3333, 50, 20, 30, 30, "
              "'2009-01-02', '2009-01-03', -1)");
}

// One stored product row, as the assertions compare it. Prices are Moeda, so they are compared at
// four decimals, while percentages and quantities stay double.
struct Linha {
    Moeda semPerda, comPerda, venda, vendaImposto;
    double perda = 0, lucro = 0, minimo = 0, fisico = 0, reservado = 0, disponivel = 0, semDono = 0;
    QDate dataCusto, dataVenda;
    bool atualizado = false;
};

// Reads the row back from the database instead of trusting what the save returned. The value
// indexes below follow the column order of this SELECT, so a new column goes at the end or all
// later indexes shift.
Linha Le(BancoDados& b, qint64 codigo = Produto) {
    QSqlQuery q = b.consulta("SELECT PrecoCustoSemPerda, PrecoCustoComPerda, PrecoRezovEemImposto, "
                             "PrecoVendaComImposto, Perda, Lucro, Minimo, Fisico, Reservado, Disponivel, SemDono, "
                             "DataPrecoCusto, DataPrecoVenda, Atualizado FROM Produtos WHERE CodigoProduto = ?",
                             {codigo});
    Linha l;
    // A code that is not in the table gives a Linha of defaults: zeros, invalid dates and
    // atualizado false. A test that expects zeros therefore cannot tell an empty row from an
    // absent one.
    if (!q.next()) return l;
    l.semPerda = Moeda::doBanco(q.value(0));
    l.comPerda = Moeda::doBanco(q.value(1));
    l.venda = Moeda::doBanco(q.value(2));
    l.vendaImposto = Moeda::doBanco(q.value(3));
    l.perda = q.value(4).toDouble();
    l.lucro = q.value(5).toDouble();
    l.minimo = q.value(6).toDouble();
    l.fisico = q.value(7).toDouble();
    l.reservado = q.value(8).toDouble();
    l.disponivel = q.value(9).toDouble();
    l.semDono = q.value(10).toDouble();
    // A NULL date arrives as an invalid QDate; soOQueFoiEditado relies on that to see that no cost
    // date was written.
    l.dataCusto = comum::DataDoBanco(q.value(11));
    l.dataVenda = comum::DataDoBanco(q.value(12));
    l.atualizado = comum::LogicoDoBanco(q.value(13));
    return l;
}

// Expected prices pass through the same four-decimal type as the stored ones, so the comparisons
// are not upset by binary fractions.
Moeda M(double v) {
    return Moeda::deDouble(v);
}

// The basket of the worked example, on the blank database's inputs.
void Cesta(BancoDados& b) {
    // Unit codes belong to the blank database, so they are looked up by name rather than written
    // as numbers.
    const auto unidade = [&](const char* nome) {
        return b.valor("SELECT CodigoUnidade FROM Unidades WHERE NomeUnidade = ?", {QString::fromUtf8(nome)});
    };
    // The check for exactly one changed row makes a missing or repeated input name fail the test
    // here, not later as a puzzling index. QCOMPARE returns only from this lambda, so the
    // remaining prices are still set after a failure.
    const auto preco = [&](const char* produto, double valor, const QVariant& unid, const QVariant& peso) {
        QCOMPARE(b.executa("UPDATE Produtos SET PrecoCustoComPerda = ?, Unidade = ?, Peso = ? WHERE NomeProduto = ?",
                           {M(valor).paraBanco(), unid, peso, QString::fromUtf8(produto)}),
                 1);
    };
    // What each input adds to the index: sand 0.8 m3 x 60 = 48; stone 0.8 m3 x 1.38 x 55 = 60.72;
    // cement 300 kg / 50 x 20 = 120; iron 100 / 12 x 9 = 75; labour 20 h x 5 = 100. Together they
    // make 403.72, and the tests below subtract or replace these parts.
    preco("Areia Grossa", 60, unidade("m3"), QVariant());
    preco("Pedra 1", 55, unidade("ton"), QVariant());
    preco("Cimento 32", 20, unidade("saco"), 50);
    preco("Ferro CA60 5 mm", 9, unidade("kg"), 12);
    preco("Mão-de-Obra", 5, unidade("HH"), QVariant());
    // The masses are text with a decimal comma, as the Massas table keeps them, so the index has
    // to convert them before calculating.
    b.executa("UPDATE Massas SET MassaGraudoApa = '1,38', MassaMiudoApa = '1,20'");
}

// Ordered by date, so the tests can address the days by position, oldest first.
QList<QPair<QDate, double>> Indices(BancoDados& b) {
    QList<QPair<QDate, double>> r;
    QSqlQuery q = b.consulta("SELECT DataCorretiva, FatorCorrecao FROM CorrecaoMonetaria ORDER BY DataCorretiva");
    while (q.next())
        r.append({comum::DataDoBanco(q.value(0)), q.value(1).toDouble()});
    return r;
}

} // namespace

// Each slot, and each data row of a slot, installs its own fakes and opens its own data folder, so
// no test depends on what another saved. The fake clock starts on 31-08-2009, which is why that
// date is expected wherever a save stamps today.
class TstGravandoTabela : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The worked example: cost 100, loss 10 (110 shown), BDI 20 and the product's tax.
    void precosDaLinha_data() {
        // An invalid QVariant is bound as NULL, which is how the row with no tax reaches the
        // database.
        QTest::addColumn<QVariant>("imposto");
        QTest::addColumn<double>("comPerda");
        QTest::addColumn<QVariant>("lucro"); // invalid: the cell not edited
        QTest::addColumn<double>("venda");
        QTest::addColumn<double>("vendaImposto");
        // The chain in numbers: 110 x 1.20 = 132 for the sale price, then 132 x 1.05 = 138.60 with
        // tax.
        QTest::newRow("imposto 5") << QVariant(5.0) << 110.0 << QVariant(20.0) << 132.0 << 138.6;
        QTest::newRow("imposto vazio passa o preço") << QVariant() << 110.0 << QVariant(20.0) << 132.0 << 132.0;
        QTest::newRow("imposto zero passa o preço") << QVariant(0.0) << 110.0 << QVariant(20.0) << 132.0 << 132.0;
        // An edit to 0 differs from no edit: here the BDI is written as 0 and the sale price
        // equals the cost with loss, 110, then 110 x 1.05 = 115.50.
        QTest::newRow("BDI vazio vale 0") << QVariant(5.0) << 110.0 << QVariant(0.0) << 110.0 << 115.5;
        // The tax applies to the sale price as stored (1.00004 -> 1,0000), not to the unrounded one.
        QTest::newRow("quatro casas a cada passo") << QVariant(9999.0) << 1.0 << QVariant(0.004) << 1.0 << 100.99;
        // Only the cost with loss edited: the stored BDI stays and the sale prices follow it.
        QTest::newRow("BDI guardado") << QVariant(5.0) << 110.0 << QVariant() << 132.3666 << 138.9849;
    }
    // The stored-BDI row gives 110 x 1.203333 = 132.3666 and then x 1.05 = 138.9849. In the
    // four-decimal row, 1.00004 is stored as 1.0000 and 9999% on it gives 100.99; taxing the
    // unrounded price would give 100.9940 and fail.
    void precosDaLinha() {
        QFETCH(QVariant, imposto);
        QFETCH(double, comPerda);
        QFETCH(QVariant, lucro);
        QFETCH(double, venda);
        QFETCH(double, vendaImposto);
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Monta(*b);
        // The tax is no cell of the edit, so it has to be in the product row before the save,
        // which reads it from there.
        b->executa("UPDATE Produtos SET Imposto = ? WHERE CodigoProduto = 900", {imposto});
        EdicaoTabela e;
        e.CodigoProduto = Produto;
        e.PrecoCustoSemPerda = 100;
        e.Perda = 10;
        // The cost with loss is handed over as the sheet calculated it and is stored as such: the
        // row with 1.0 keeps 1.0, although 100 with 10% loss would make 110.
        e.PrecoCustoComPerda = comPerda;
        // Lucro left unset means the cell was not edited, and the save then takes the stored
        // 20.3333 for the price chain.
        if (lucro.isValid()) e.Lucro = lucro.toDouble();
        const GravacaoTabela g = GravandoTabela(*b, {e}, false);
        QCOMPARE(g.gravados, 1);
        // The last argument was false, the products mode, so the result carries no index.
        QVERIFY(!g.indice);
        const Linha l = Le(*b);
        QCOMPARE(l.semPerda, M(100));
        QCOMPARE(l.perda, 10.0);
        QCOMPARE(l.comPerda, M(comPerda));
        QCOMPARE(l.lucro, lucro.isValid() ? lucro.toDouble() : 20.3333);
        QCOMPARE(l.venda, M(venda));
        QCOMPARE(l.vendaImposto, M(vendaImposto));
        // Editing a cost stamps the cost date with the fake clock's day, over the 02-01-2009 that
        // Monta stored.
        QCOMPARE(l.dataCusto, QDate(2009, 8, 31));
        QCOMPARE(l.dataVenda, QDate(2009, 1, 3)); // the sale date is the update's
        QVERIFY(!l.atualizado);                   // the prices wait for the update
        // Untouched stock cells stay as stored.
        QCOMPARE(l.minimo, 3.3333);
        QCOMPARE(l.fisico, 50.0);
        QCOMPARE(l.disponivel, 30.0);
    }

    // The two input columns are invalid where the cell was not typed. The expected physical and
    // reserved values then show what was taken from the database instead.
    void estoque_data() {
        QTest::addColumn<QVariant>("fisico");
        QTest::addColumn<QVariant>("reservado");
        QTest::addColumn<double>("fisicoGravado");
        QTest::addColumn<double>("reservadoGravado");
        QTest::addColumn<double>("disponivel");
        QTest::addColumn<double>("semDono");
        QTest::addColumn<bool>("composto");
        QTest::newRow("50 e 20") << QVariant(50.0) << QVariant(20.0) << 50.0 << 20.0 << 30.0 << 30.0 << true;
        // More reserved than in stock: Disponivel goes negative, 10 - 20 = -10, while SemDono
        // stops at 0.
        QTest::newRow("reservado acima") << QVariant(10.0) << QVariant(20.0) << 10.0 << 20.0 << -10.0 << 0.0 << true;
        // Another PC reserved 5 more after the sheet opened: only the physical stock was typed.
        QTest::newRow("só o físico, reserva de outro PC")
            << QVariant(60.0) << QVariant() << 60.0 << 25.0 << 35.0 << 35.0 << true;
        // The counterpart of the row above: the physical 50 comes from the database, and a
        // reservation typed as 0 is a real edit, so 50 - 0 = 50 is available.
        QTest::newRow("só o reservado") << QVariant() << QVariant(0.0) << 50.0 << 0.0 << 50.0 << 50.0 << true;
        // Free stock is a composite product's only.
        QTest::newRow("produto simples: nada livre")
            << QVariant(50.0) << QVariant(20.0) << 50.0 << 20.0 << 30.0 << 0.0 << false;
    }
    void estoque() {
        QFETCH(QVariant, fisico);
        QFETCH(QVariant, reservado);
        QFETCH(double, fisicoGravado);
        QFETCH(double, reservadoGravado);
        QFETCH(double, disponivel);
        QFETCH(double, semDono);
        QFETCH(bool, composto);
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Monta(*b);
        // Raises the reservation to 25, as another PC would after the sheet opened. With only the
        // physical 60 typed, the save must reach 60 - 25 = 35; the 20 from Monta would give 40.
        b->executa("UPDATE Produtos SET Reservado = 25, Disponivel = 25, SemDono = 25, Composto = ? "
                   "WHERE CodigoProduto = 900",
                   {composto});
        EdicaoTabela e;
        e.CodigoProduto = Produto;
        // Only valid cells are set in the edit, since a 0 in an unset cell would be saved as a
        // typed zero.
        if (fisico.isValid()) e.Fisico = fisico.toDouble();
        if (reservado.isValid()) e.Reservado = reservado.toDouble();
        QCOMPARE(GravandoTabela(*b, {e}, false).gravados, 1);
        const Linha l = Le(*b);
        QCOMPARE(l.fisico, fisicoGravado);
        QCOMPARE(l.reservado, reservadoGravado);
        QCOMPARE(l.disponivel, disponivel);
        QCOMPARE(l.semDono, semDono);
        // Stock alone leaves the prices, their dates and the update mark alone.
        QCOMPARE(l.semPerda, Moeda::deDezMilesimos(123456));
        // The stored sale price with tax, compared in raw ten-thousandths, shows that the price
        // chain did not run for a stock edit.
        QCOMPARE(l.vendaImposto, Moeda::deDezMilesimos(171255));
        QCOMPARE(l.dataCusto, QDate(2009, 1, 2));
        QVERIFY(l.atualizado);
    }

    // A row nobody edited is not written: its four-decimal values, dates and mark stay; a row
    // another PC deleted is skipped; and the minimum alone writes only the minimum.
    void soOQueFoiEditado() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Monta(*b);
        // This product has a cost but no cost date, so the check further down that its date is
        // still invalid proves that saving the minimum does not stamp one.
        b->executa("INSERT INTO Produtos (CodigoProduto, CodigoLinha, NomeProduto, Minimo, PrecoCustoSemPerda, "
                   "Atualizado) VALUES (902, 80, 'Bloco 19', 1, 123456, -1)");
        // Only the code is filled in, so every cell counts as unedited and the row must not be
        // written or counted.
        EdicaoTabela intocada;
        intocada.CodigoProduto = Produto;
        EdicaoTabela minimo;
        minimo.CodigoProduto = 902;
        minimo.Minimo = 7.5;
        EdicaoTabela sumido;
        sumido.CodigoProduto = 4711;
        sumido.Fisico = 3;
        const GravacaoTabela g = GravandoTabela(*b, {intocada, minimo, sumido}, false);
        // Three rows go in and one is counted: the untouched row and the deleted one do not add to
        // gravados, and the deleted code comes back in excluidos.
        QCOMPARE(g.gravados, 1);
        QCOMPARE(g.excluidos, QList<qint64>{4711});
        const Linha l = Le(*b);
        QCOMPARE(l.semPerda, Moeda::deDezMilesimos(123456));
        QCOMPARE(l.perda, 10.125);
        QCOMPARE(l.lucro, 20.3333);
        QCOMPARE(l.minimo, 3.3333);
        QCOMPARE(l.dataCusto, QDate(2009, 1, 2));
        QVERIFY(l.atualizado);
        const Linha m = Le(*b, 902);
        QCOMPARE(m.minimo, 7.5);
        QCOMPARE(m.semPerda, Moeda::deDezMilesimos(123456));
        QVERIFY(m.atualizado);
        QVERIFY(!m.dataCusto.isValid());
        // The edit of a deleted product must not bring it back as a new row.
        QCOMPARE(b->valor("SELECT COUNT(*) FROM Produtos WHERE CodigoProduto = 4711").toInt(), 0);
    }

    // The sheet read product 900 (cost 12,35, loss 10,125, BDI 20,33, stock 50 and 20); another PC
    // then changed a cell, and this sheet saves its own edits. A cell changed meanwhile is not
    // written and is named; every other edit is; a cost with loss follows the cost and loss stored.
    void celulasAlteradasEmOutroPC_data() {
        QTest::addColumn<QString>("outro");   // the other PC's statement
        QTest::addColumn<QString>("edicao");  // this sheet's cells: c cost, p loss, b BDI, f physical
        QTest::addColumn<QString>("aviso");   // the row named, empty: none
        // The numbers are joined by colons in this fixed order, the same one the test uses to
        // build its string from the stored row.
        QTest::addColumn<QString>("gravado"); // cost:loss:cost with loss:BDI:physical:reserved:available
        // The typed 60 is dropped because the stored 50 became 70 meanwhile. Physical and
        // available stay as the other PC left them, 70 and 70 - 20 = 50.
        QTest::newRow("same cell: physical stock") << "UPDATE Produtos SET Fisico = 70, Disponivel = 50"
                                                   << "f"
                                                   << "Bloco 14: Estoque Físico"
                                                   << "12.3456:10.125:13.5956:20.3333:70:20:50";
        // The changed cell is not one edited here, so both survive: BDI 30 from there, physical 60
        // from here, available 60 - 20 = 40, and no warning.
        QTest::newRow("another cell: both kept") << "UPDATE Produtos SET Lucro = 30"
                                                 << "f"
                                                 << ""
                                                 << "12.3456:10.125:13.5956:30:60:20:40";
        // The conflict is decided cell by cell: the BDI keeps the other PC's 30 while the stock 60
        // is still saved. The cost with loss stays 13.5956, although the cost is now 20, because
        // neither cost nor loss was edited here.
        QTest::newRow("same row, cost and BDI changed there, BDI and stock here")
            << "UPDATE Produtos SET PrecoCustoSemPerda = 200000, Lucro = 30"
            << "bf"
            << "Bloco 14: BDI"
            << "20:10.125:13.5956:30:60:20:40";
        // The loss typed here over a cost typed there: the cost with loss from both, as the sheet shows it.
        QTest::newRow("loss here, cost there") << "UPDATE Produtos SET PrecoCustoSemPerda = 200000"
                                               << "p"
                                               << ""
                                               << "20:5:21:20.3333:50:20:30";
        // The typed cost is refused and the typed loss accepted, so the cost with loss is worked
        // out from the stored 20: 20 x 1.05 = 21, not the 105 the sheet showed.
        QTest::newRow("cost and loss here, cost there") << "UPDATE Produtos SET PrecoCustoSemPerda = 200000"
                                                        << "cp"
                                                        << "Bloco 14: Custo Sem Perda"
                                                        << "20:5:21:20.3333:50:20:30";
        // Without a change elsewhere all four cells are written: 100 x 1.05 = 105 for the cost
        // with loss and 60 - 20 = 40 available.
        QTest::newRow("nothing changed there") << QString() << "cpbf"
                                               << ""
                                               << "100:5:105:25:60:20:40";
    }
    void celulasAlteradasEmOutroPC() {
        QFETCH(QString, outro);
        QFETCH(QString, edicao);
        QFETCH(QString, aviso);
        QFETCH(QString, gravado);
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Monta(*b);
        // Must be read before the other PC's statement runs, because this snapshot is what the
        // save compares with the database to find cells changed meanwhile.
        const std::vector<ProdutoTabela> lidos = LeTabela(*b, false);
        QCOMPARE(lidos.size(), size_t(1));
        // A second opening of the same data folder plays the other PC, so the change arrives
        // through a separate database object.
        if (!outro.isEmpty()) dados.abre()->executa(outro + " WHERE CodigoProduto = 900");
        EdicaoTabela e;
        e.CodigoProduto = Produto;
        // Keeps the row as the sheet first read it. Each edited cell is compared with its value
        // here, not with the value typed.
        e.lido = lidos.front();
        if (edicao.contains('c')) e.PrecoCustoSemPerda = 100;
        if (edicao.contains('p')) e.Perda = 5;
        // An edit of cost or loss always brings a new cost with loss. The 12.35 is the stored
        // 12.3456 as displayed, so this value may be out of date, and the save recalculates it
        // when the stored cost differs.
        if (edicao.contains('c') || edicao.contains('p'))
            e.PrecoCustoComPerda = (edicao.contains('c') ? 100 : 12.35) * 1.05; // as the sheet showed it
        if (edicao.contains('b')) e.Lucro = 25;
        if (edicao.contains('f')) e.Fisico = 60;
        const GravacaoTabela g = GravandoTabela(*b, {e}, false);
        QCOMPARE(g.alterados, aviso.isEmpty() ? QStringList() : QStringList{aviso});
        const Linha l = Le(*b);
        // QString::number keeps six significant digits and drops trailing zeros, so 13.5956 comes
        // out whole and 20.0000 becomes 20, as the expected strings are written.
        const QStringList v{QString::number(l.semPerda.paraDouble()),
                            QString::number(l.perda),
                            QString::number(l.comPerda.paraDouble()),
                            QString::number(l.lucro),
                            QString::number(l.fisico),
                            QString::number(l.reservado),
                            QString::number(l.disponivel)};
        QCOMPARE(v.join(':'), gravado);
        if (!aviso.isEmpty()) {
            // The names in alterados have to reach the user's message, so the operator knows which
            // cells to look at again.
            const QString texto = AvisoAlterados(g.alterados);
            QVERIFY(texto.startsWith("Estes valores foram alterados em outro computador"));
            QVERIFY(texto.contains(aviso));
        }
    }

    // Prices past what a currency column holds refuse the whole save: the row before it too.
    void precoAlemDoLimiteNadaGrava() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Monta(*b);
        b->executa("INSERT INTO Produtos (CodigoProduto, CodigoLinha, NomeProduto, Imposto) VALUES "
                   "(903, 80, 'Viga', 999999)");
        // A valid edit placed before the refused one: if the save wrote row by row without
        // undoing, the physical stock would be 1 at the end.
        EdicaoTabela antes;
        antes.CodigoProduto = Produto;
        antes.Fisico = 1;
        EdicaoTabela grande;
        grande.CodigoProduto = 903;
        // The sale price, about 1.01e11, would still fit. The tax of 999999% multiplies it by
        // 10000.99 to about 1.01e15, past the 9.22e14 that 64 bits of ten-thousandths can hold.
        grande.PrecoCustoComPerda = 999999999.99;
        grande.Lucro = 9999;
        // Runs in the inputs mode on purpose, so that the refusal is also seen to keep the day's
        // index from being written.
        const GravacaoTabela g = GravandoTabela(*b, {antes, grande}, true);
        QVERIFY(g.recusa.contains("Viga"));
        QCOMPARE(g.gravados, 0);
        QCOMPARE(Le(*b).fisico, 50.0);
        QCOMPARE(b->valor("SELECT COUNT(*) FROM CorrecaoMonetaria").toInt(), 0);
    }

    // Lines of the mode only, products with a name, by line name then product name, empty values 0.
    void linhasDoModo() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Monta(*b);
        // 'blocos' and 'Blocos' differ only in case. They must sort as equal names, so that the
        // product name decides and Bloco 09 comes before Bloco 14.
        b->executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo) VALUES (82, 'blocos', 0), (83, 'Aduelas', 0)");
        // Each row covers one case: 910 has a unit code without a unit, 911 has none, 912 has no
        // name and must be left out, and 913 belongs to an input line. A missing unit gives an
        // empty unit name but does not drop the product.
        b->executa("INSERT INTO Produtos (CodigoProduto, CodigoLinha, NomeProduto, Unidade) VALUES "
                   "(910, 82, 'Bloco 09', 999), (911, 83, 'Aduela', NULL), (912, 83, NULL, 1), (913, 81, 'Zn', 1)");
        const auto linhas = LeTabela(*b, false);
        QStringList nomes;
        for (const auto& p : linhas)
            nomes << p.NomeLinha + "/" + p.NomeProduto + "/" + p.NomeUnidade;
        QCOMPARE(nomes, (QStringList{"Aduelas/Aduela/", "blocos/Bloco 09/", "Blocos/Bloco 14/unid"}));
        // The sheet receives the full four decimals; rounding to two is for display only, and the
        // comparison with the stored cell needs the exact value.
        QCOMPARE(linhas[2].PrecoCustoSemPerda, 12.3456);
        QCOMPARE(linhas[2].Disponivel, 30.0);
        QCOMPARE(linhas[0].PrecoCustoSemPerda, 0.0);
        QCOMPARE(linhas[0].Fisico, 0.0);
        const auto insumos = LeTabela(*b, true);
        // The blank database brings inputs of its own, so this list is only searched for 913 and
        // not compared as a whole.
        QVERIFY(
            std::any_of(insumos.begin(), insumos.end(), [](const ProdutoTabela& p) { return p.CodigoProduto == 913; }));
        QVERIFY(std::none_of(insumos.begin(), insumos.end(),
                             [](const ProdutoTabela& p) { return p.CodigoProduto == 900; }));
    }

    // The index of the worked example, with one item taken away or left without factor each time.
    void indice_data() {
        // Each statement alters one input of the basket, so the expected factor is the full 403.72
        // with that input's part removed or replaced.
        QTest::addColumn<QString>("mudanca");
        QTest::addColumn<double>("fator");
        QTest::newRow("exemplo") << "" << 403.72;
        QTest::newRow("sem Pedra 1") << "DELETE FROM Produtos WHERE NomeProduto = 'Pedra 1'" << 403.72 - 60.72;
        QTest::newRow("areia sem custo") << "UPDATE Produtos SET PrecoCustoComPerda = NULL WHERE NomeProduto = "
                                            "'Areia Grossa'"
                                         << 403.72 - 48;
        // The same 0.8 m3 counted in litres is 800, so at 60 a litre the sand costs 48000 instead
        // of 48.
        QTest::newRow("areia em litro") << "UPDATE Produtos SET Unidade = (SELECT CodigoUnidade FROM Unidades WHERE "
                                           "NomeUnidade = 'litro') WHERE NomeProduto = 'Areia Grossa'"
                                        << 403.72 - 48 + 48000;
        // By weight, 800 litres x 1.2 / 1000 = 0.96 ton, and 0.96 x 60 = 57.60 takes the place of
        // the 48.
        QTest::newRow("areia em ton com massa 1,20")
            << "UPDATE Produtos SET Unidade = (SELECT CodigoUnidade FROM Unidades WHERE NomeUnidade = 'ton') "
               "WHERE NomeProduto = 'Areia Grossa'"
            << 403.72 - 48 + 800 * 60 * 1.2 / 1000;
        QTest::newRow("areia em unidade sem fator")
            << "UPDATE Produtos SET Unidade = (SELECT CodigoUnidade FROM Unidades WHERE NomeUnidade = 'unid') "
               "WHERE NomeProduto = 'Areia Grossa'"
            << 403.72 - 48;
        QTest::newRow("pedra sem unidade")
            << "UPDATE Produtos SET Unidade = NULL WHERE NomeProduto = 'Pedra 1'" << 403.72 - 60.72;
        QTest::newRow("pedra em ton, massa vazia") << "UPDATE Massas SET MassaGraudoApa = ''" << 403.72 - 60.72;
        // The price of a bag is divided by its weight, so a weight of 0 has to drop the cement's
        // 120 instead of dividing by zero.
        QTest::newRow("cimento de peso 0")
            << "UPDATE Produtos SET Peso = 0 WHERE NomeProduto = 'Cimento 32'" << 403.72 - 120;
        QTest::newRow("ferro sem peso") << "UPDATE Produtos SET Peso = NULL WHERE NomeProduto = 'Ferro CA60 5 mm'"
                                        << 403.72 - 75;
        // The first product of the name in code order counts.
        QTest::newRow("homônimo depois")
            << "INSERT INTO Produtos (CodigoLinha, NomeProduto, PrecoCustoComPerda) VALUES (4, 'Mão-de-Obra', 990000)"
            << 403.72;
    }
    // The last data row adds a second labour product at 99.00 with a higher code. Had it been
    // used, labour would add 20 x 99 = 1980 instead of 100.
    void indice() {
        QFETCH(QString, mudanca);
        QFETCH(double, fator);
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Cesta(*b);
        if (!mudanca.isEmpty()) b->executa(mudanca);
        // With no edits at all, the inputs mode still calculates and stores the index.
        const GravacaoTabela g = GravandoTabela(*b, {}, true);
        QVERIFY(g.indice);
        // The factor is a sum of doubles, so it is compared within a tolerance. On failure the
        // message prints ten decimals, enough to see which part is off.
        QVERIFY2(qAbs(*g.indice - fator) < 1e-9, qPrintable(QString::number(*g.indice, 'f', 10)));
        const auto linhas = Indices(*b);
        QCOMPARE(linhas.size(), 1);
        QCOMPARE(linhas[0].first, QDate(2009, 8, 31));
        QVERIFY(qAbs(linhas[0].second - fator) < 1e-9);
    }

    // The day's first save adds the row; later saves rewrite it; other days stay; the products
    // mode writes no index.
    void umaLinhaPorDia() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Cesta(*b);
        // A row of the day before, which every save below has to leave as it is.
        b->executa("INSERT INTO CorrecaoMonetaria (FatorCorrecao, DataCorretiva) VALUES (111, '2009-08-30')");
        GravandoTabela(*b, {}, false);
        QCOMPARE(Indices(*b).size(), 1);
        GravandoTabela(*b, {}, true);
        b->executa("UPDATE Produtos SET PrecoCustoComPerda = ? WHERE NomeProduto = 'Mão-de-Obra'", {M(6).paraBanco()});
        // One hour later is still the same day, so the next save must find the row by date alone
        // and rewrite it.
        falsos.relogio.momento = falsos.relogio.momento.addSecs(3600);
        GravandoTabela(*b, {}, true);
        auto linhas = Indices(*b);
        QCOMPARE(linhas.size(), 2);
        QCOMPARE(linhas[0], (QPair<QDate, double>{QDate(2009, 8, 30), 111.0}));
        QCOMPARE(linhas[1].first, QDate(2009, 8, 31));
        // Labour went from 5 to 6, and 20 h x 1 adds 20 to the 403.72.
        QVERIFY(qAbs(linhas[1].second - 423.72) < 1e-9);
        falsos.relogio.momento = QDateTime(QDate(2009, 9, 1), QTime(8, 0));
        GravandoTabela(*b, {}, true);
        QCOMPARE(Indices(*b).size(), 3);
    }

    // The index reads the costs just saved, in the same run.
    void indiceComOsCustosGravados() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Cesta(*b);
        EdicaoTabela e;
        // The code was given by the blank database, so it is looked up by name.
        e.CodigoProduto = b->valor("SELECT CodigoProduto FROM Produtos WHERE NomeProduto = 'Mão-de-Obra'").toLongLong();
        e.PrecoCustoSemPerda = 7;
        e.Perda = 0;
        e.PrecoCustoComPerda = 7;
        const GravacaoTabela g = GravandoTabela(*b, {e}, true);
        // Labour at 7 adds 20 x 2 = 40 to 403.72. An index calculated before the edits were stored
        // would still give 403.72.
        QVERIFY(qAbs(*g.indice - 443.72) < 1e-9);
    }

    // A database refusal leaves everything as it was and throws.
    void recusaDoBancoNadaGrava() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Monta(*b);
        Cesta(*b);
        // The trigger makes the index insert fail. The costs are saved before the index is
        // calculated, so the product row has already been changed by then and only a rollback can
        // restore it.
        b->executa("CREATE TRIGGER nega BEFORE INSERT ON CorrecaoMonetaria BEGIN SELECT RAISE(ABORT, 'no'); END");
        EdicaoTabela e;
        e.CodigoProduto = Produto;
        e.Fisico = 1;
        e.Lucro = 1;
        e.PrecoCustoComPerda = 1;
        // NumeroDoErro runs the save and gives the error number it threw; 0 would mean that the
        // failure was swallowed.
        QVERIFY(comum::teste::NumeroDoErro([&] { GravandoTabela(*b, {e}, true); }) != 0);
        const Linha l = Le(*b);
        QCOMPARE(l.fisico, 50.0);
        QCOMPARE(l.lucro, 20.3333);
        // The edit includes prices, which would clear the mark, so a mark still set shows that the
        // price part was undone as well as the stock.
        QVERIFY(l.atualizado);
    }
};

// Nothing here needs a window, so the test runs on a QCoreApplication. The moc include below is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TstGravandoTabela)
#include "tst_gravando_tabela.moc"
