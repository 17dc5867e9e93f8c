// Saving a product or input: the stock columns new against edited, the composition (untouched,
// reordered, zero rows, dropped with Yes and No, composite components giving Combinado), the mix
// among in-use variants, the unit found, trimmed or added only on Yes, the line by name and kind,
// and the refusals that must leave the database exactly as it was.
#include "core/BancoDados.h"
#include "core/GravandoProduto.h"
#include "core/ImpressaoDocumento.h"
#include "core/Moeda.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include <QSqlRecord>
#include <QtTest>

using namespace produtos;
using comum::BancoDados;

namespace {

// Two lines named "Lajes", one of each kind; a composite slab 500 of two steel inputs with a mix,
// 4 units reserved and a stored Combinado; a composite panel 501 and a plain beam 502.
void Catalogo(BancoDados& b) {
    // The name "Lajes" is shared by 20 (product) and 21 (input, Insumo -1), so a lookup by name
    // alone cannot tell them apart. "Blocos " is stored with a trailing blank on purpose:
    // linhaPorNomeETipo types it without one.
    b.executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo, Marca) VALUES (20, 'Lajes', 0, 0), "
              "(21, 'Lajes', -1, 0), (22, 'Blocos ', 0, 0)");
    // Slab 500 holds 8 physical units with 4 reserved, hence 4 available and 4 free. Its Combinado
    // is -1 although its inputs 11 and 12 are not composite, so a save that works the mark out
    // again gives 0 and one that leaves it alone gives -1. Code 502 is the highest here, and the
    // estoque test expects new products above it.
    b.executa("INSERT INTO Produtos (CodigoProduto, CodigoLinha, NomeProduto, Unidade, Composto, Combinado, "
              "Essencial, Volume, Peso, CodigoTraco, Fisico, Reservado, Disponivel, SemDono, Atualizado) VALUES "
              "(500, 20, 'Laje P', 1, -1, -1, 0, 50, 120, 9, 8, 4, 4, 4, -1), "
              "(501, 20, 'Painel', 1, -1, 0, 0, 0, 30, 0, 0, 0, 0, 0, -1), "
              "(502, 20, 'Viga', 1, 0, 0, 0, 0, 40, 0, 5, 1, 4, 4, -1)");
    // The order of these rows matters, because RowsDe reads them back by rowid and compares text
    // that depends on it. Components 11, 12 and 13 come from the test data, not from this
    // function.
    b.executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (500, 11, 2), (500, 12, 3), "
              "(501, 13, 1)");
    // Plantao -1 marks the variant in use. "Traço 25" has one variant of each sort under the same
    // code 9, "Traço 30" has none in use and so yields no code, and "Traço 40" yields 12.
    b.executa("INSERT INTO Deviro (NomeTraco, CodigoTraco, TracoVariante, Plantao) VALUES ('Traço 25', 9, 0, 0), "
              "('Traço 25', 9, 1, -1), ('Traço 30', 10, 0, 0), ('Traço 40', 12, 0, -1)");
}

// "11:2,12:3" as the window holds it: element 0 unused, each entry its own index.
Composicao Linhas(qint64 produto, const QString& texto) {
    // Starts with one default entry so that real entries begin at index 1.
    Composicao c(1);
    for (const QString& it : texto.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList p = it.split(QLatin1Char(':'));
        // c.size() is read before the entry is appended, so it equals the position the entry will
        // take: for "11:2,12:3" component 11 gets index 1 and component 12 gets index 2. The
        // composite mark is set for 501 alone, the one composite component these tests use.
        c.push_back({produto, p[0].toLongLong(), p[1].toDouble(), p[0] == QLatin1String("501"), int(c.size())});
    }
    return c;
}

// Gives the stored rows in the same notation that Linhas reads, so expected values can be written
// once. Whole quantities lose their decimals (2.0 becomes "2", while 1.5 stays "1.5"), and a
// product without rows gives an empty string.
QString RowsDe(BancoDados& b, qint64 produto) {
    QStringList l;
    QSqlQuery q = b.consulta("SELECT ProdComponente, Quantidade FROM Composicao WHERE CodigoProduto = ? ORDER BY rowid",
                             {produto});
    while (q.next())
        l << q.value(0).toString() + QLatin1Char(':') + QString::number(q.value(1).toDouble());
    return l.join(QLatin1Char(','));
}

// The slab as the screen shows it when its alteration begins.
ProdutoTela Laje() {
    // The fingerprint (impressao) is left unset here. A test must take it from the database
    // itself, after preparing the stored record and before simulating a change by someone else,
    // because the save compares it with what is stored.
    ProdutoTela p;
    p.codigo = 500;
    p.nome = "Laje P";
    p.linha = "Lajes";
    p.tipo = "Produto";
    p.unidade = "unid";
    // Both flags start equal; a test that clears composto alone leaves compostoAntigo saying that
    // the product was composite, which is the situation where the save has to ask.
    p.composto = p.compostoAntigo = true;
    p.volume = 50;
    p.peso = 120;
    p.estoque = 8;
    p.traco = "Traço 25";
    // Prices and percentages alternate, each price built on the one before: 100 plus 10% is 110,
    // plus 20% is 132, plus 5% is 138.6. Index 3 is read back as Lucro and index 6 as
    // PrecoVendaComImposto.
    p.precos = {100, 10, 110, 20, 132, 5, 138.6};
    // composicao is what the grid holds and original what it held at the start. Tests replace the
    // first and leave the second, which lets an edited grid differ from the one first shown.
    p.composicao = p.original = Linhas(500, "11:2,12:3");
    return p;
}

// Sets no product code, which is what makes the save insert. The tests take a fingerprint only
// when the code is not 0, so a new product goes in without one.
ProdutoTela Nova() {
    ProdutoTela p;
    p.nome = "Laje Nova";
    p.linha = "Lajes";
    p.tipo = "Produto";
    p.unidade = "unid";
    p.estoque = 12;
    return p;
}

QVariant Coluna(BancoDados& b, qint64 codigo, const QString& coluna) {
    // The column name has to be put into the SQL text because a placeholder can bind a value but
    // not an identifier; the code is bound as usual.
    return b.valor(QStringLiteral("SELECT %1 FROM Produtos WHERE CodigoProduto = ?").arg(coluna), {codigo});
}

// Everything a save may touch, to prove a refusal wrote nothing.
QString Retrato(BancoDados& b) {
    // The explicit ORDER BY of each query keeps the text comparable between two calls. Units are
    // included because a save may add one before it reaches a later refusal.
    QStringList l;
    for (const char* sql : {"SELECT * FROM Produtos ORDER BY CodigoProduto", "SELECT * FROM Composicao ORDER BY rowid",
                            "SELECT * FROM Unidades ORDER BY CodigoUnidade"}) {
        QSqlQuery q = b.consulta(QString::fromLatin1(sql));
        while (q.next()) {
            QStringList r;
            for (int i = 0; i < q.record().count(); ++i)
                r << q.value(i).toString();
            l << r.join(QLatin1Char('|'));
        }
    }
    return l.join(QLatin1Char('\n'));
}

} // namespace

// Qt Test runs each private slot as a test and calls the slot with the same name plus _data first
// to obtain its rows. Every test installs the fakes and opens its own data folder filled by
// Catalogo, so rows do not depend on one another. Answers to questions must be queued in
// falsos.mensagens.respostas before the save; the messages shown are read from the same object
// afterwards.
class TstGravandoProduto : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every column of Produtos changed by another command while the product is open: a column the
    // screen writes (in the fingerprint) refuses the alteration, writing nothing; any other (stock,
    // reservations, rates of reports, marks) lets it through and keeps the other command's value,
    // or the value the save works out from the stored row. The walk finds the columns itself.
    void colunasDeOutrosComandos() {
        comum::teste::InstalaFalsos falsos;
        QStringList colunas;
        {
            comum::teste::PastaDadosTeste dados;
            // LIMIT 0 returns no rows, but the record still carries the column names. A column
            // added to Produtos later therefore joins the walk without a change here.
            const QSqlRecord r = dados.abre()->consulta("SELECT * FROM Produtos LIMIT 0").record();
            for (int i = 0; i < r.count(); ++i)
                colunas << r.fieldName(i);
        }
        // Guards against an empty or wrong column list, with which the loop below would pass
        // without testing anything.
        QVERIFY(colunas.contains("Fisico"));
        const QStringList daTela = FormaProduto().colunas;
        for (const QString& coluna : colunas) {
            // Changing the key would move the record away from 500, and the save would then meet a
            // missing product instead of a changed one.
            if (coluna == QLatin1String("CodigoProduto")) continue;
            comum::teste::PastaDadosTeste dados;
            auto b = dados.abre();
            Catalogo(*b);
            ProdutoTela p = Laje();
            p.estoque = 1000; // a stale stock box: never written
            // Taken before the UPDATE below, since a fingerprint taken after it would already
            // include the other command's value and no conflict could be found.
            p.impressao = comum::ImpressaoDocumento(*b, FormaProduto(), 500);
            // A further abre() plays the other command. The value 77 differs from what Catalogo
            // stores in product 500, so it is recognisable afterwards.
            dados.abre()->executa(QStringLiteral("UPDATE Produtos SET %1 = 77 WHERE CodigoProduto = 500").arg(coluna));
            // Taken after the other command's change, so a refusal must keep that change as well
            // as write nothing of its own.
            const QString antes = Retrato(*b);
            const GravacaoProduto g = GravaProduto(*b, p, false, false);
            if (daTela.contains(coluna)) {
                QVERIFY2(g.situacao == Situacao::Alterado, qPrintable(coluna));
                QVERIFY2(Retrato(*b) == antes, qPrintable(coluna));
                continue;
            }
            QVERIFY2(g.situacao == Situacao::Gravado, qPrintable(coluna));
            // Read after the save, so the expected results follow from the stored quantities. When
            // the other command put 77 in Disponivel, Fisico is still 8 and Reservado 4, and the
            // save must replace 77 with 4; SemDono also goes back to 4. When it put 77 in Fisico,
            // that 77 itself must survive, not the stale 1000 of the screen.
            const double fisico = Coluna(*b, 500, "Fisico").toDouble(),
                         reservado = Coluna(*b, 500, "Reservado").toDouble();
            if (coluna == QLatin1String("Disponivel"))
                QCOMPARE(Coluna(*b, 500, coluna).toDouble(), fisico - reservado);
            else if (coluna == QLatin1String("SemDono"))
                QCOMPARE(Coluna(*b, 500, coluna).toDouble(), std::max(fisico - reservado, 0.0));
            else if (coluna == QLatin1String("Atualizado"))
                QCOMPARE(Coluna(*b, 500, coluna).toInt(), 0); // every save leaves the prices to update
            else
                QVERIFY2(Coluna(*b, 500, coluna).toInt() == 77, qPrintable(coluna));
        }
    }

    // An empty date box stores no date: an edited product whose registration date is empty keeps
    // none, and empty price dates stay empty on a new and on an edited product; a new product is
    // registered today.
    void datasVazias() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Catalogo(*b);
        // Runs before the fingerprint is taken in the loop, so the empty dates count as what the
        // screen was shown and not as a change by somebody else.
        b->executa("UPDATE Produtos SET DataDuvavoza = NULL, DataPrecoCusto = NULL, DataPrecoVenda = NULL "
                   "WHERE CodigoProduto = 500");
        for (const bool novo : {true, false}) {
            ProdutoTela p = novo ? Nova() : Laje();
            p.dataCadastro = QDate();
            p.dataPrecos = QDate();
            if (p.codigo != 0) p.impressao = comum::ImpressaoDocumento(*b, FormaProduto(), p.codigo);
            const GravacaoProduto g = GravandoProduto(*b, p);
            QCOMPARE(g.situacao, Situacao::Gravado);
            // The expected date is the fixed day that counts as today under the installed fakes,
            // so the result does not depend on when the test runs. The box itself was empty in
            // both passes.
            if (novo)
                QCOMPARE(Coluna(*b, g.codigo, "DataDuvavoza").toString(), "2009-08-31");
            else
                QVERIFY(Coluna(*b, g.codigo, "DataDuvavoza").isNull());
            QVERIFY(Coluna(*b, g.codigo, "DataPrecoCusto").isNull());
            QVERIFY(Coluna(*b, g.codigo, "DataPrecoVenda").isNull());
        }
    }

    void estoque_data() {
        QTest::addColumn<bool>("novo");
        QTest::addColumn<double>("estoque");
        QTest::addColumn<bool>("simples");     // new: saved plain; edited: stored plain before the save
        QTest::addColumn<double>("reservado"); // stored before an edit
        QTest::addColumn<QString>("esperado"); // Fisico:Reservado:Disponivel:SemDono
        // Free stock is a composite product's only. The stock box is locked while altering: an edit
        // keeps the stored physical stock (8), whatever a stale box holds, and works the available
        // and free stock out from it and the stored reserved quantity.
        QTest::newRow("new plain: initial stock, none free") << true << 12.0 << true << 4.0 << "12:0:12:0";
        QTest::newRow("edited: stored stock kept, available the rest") << false << 10.0 << false << 4.0 << "8:4:4:4";
        // The physical stock is 8 and 9 are reserved, so the available stock is allowed to go to
        // -1, while the free stock stops at 0.
        QTest::newRow("edited, reserved above the stock: no free stock") << false << 3.0 << false << 9.0 << "8:9:-1:0";
        // The stored record is plain but the screen saves it as composite. Free stock comes out as
        // 4 and not 0, so it must follow the flag being saved and not the one found in the row.
        QTest::newRow("stored plain, saved composite: the saved flag rules")
            << false << 10.0 << true << 4.0 << "8:4:4:4";
        QTest::newRow("new with empty stock") << true << 0.0 << true << 4.0 << "0:0:0:0";
    }
    void estoque() {
        QFETCH(bool, novo);
        QFETCH(double, estoque);
        QFETCH(bool, simples);
        QFETCH(double, reservado);
        QFETCH(QString, esperado);
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Catalogo(*b);
        // On rows for a new product this alters slab 500 only; the expected Reservado of 0 shows
        // that nothing of it passes to the new record.
        b->executa("UPDATE Produtos SET Reservado = ? WHERE CodigoProduto = 500", {reservado});
        ProdutoTela p = novo ? Nova() : Laje();
        p.estoque = estoque;
        if (simples && novo) p.composto = false;
        // Has to come before the fingerprint is taken further down, so that the plain flag belongs
        // to the state the screen is taken to have seen.
        if (simples && !novo) b->executa("UPDATE Produtos SET Composto = 0 WHERE CodigoProduto = 500");
        p.dataCadastro = QDate(2001, 2, 3);
        p.dataPrecos = QDate();
        p.precos = {100, 10, 110, 20, 132, 5, 138.6};
        if (p.codigo != 0) p.impressao = comum::ImpressaoDocumento(*b, FormaProduto(), p.codigo);
        const GravacaoProduto g = GravandoProduto(*b, p);
        QCOMPARE(g.situacao, Situacao::Gravado);
        QVERIFY(novo ? g.codigo > 502 : g.codigo == 500);
        QStringList lido;
        for (const char* c : {"Fisico", "Reservado", "Disponivel", "SemDono"})
            lido << QString::number(Coluna(*b, g.codigo, c).toDouble());
        QCOMPARE(lido.join(QLatin1Char(':')), esperado);
        // A new product is always registered today; an edited one takes the box's date.
        QCOMPARE(Coluna(*b, g.codigo, "DataDuvavoza").toString(), novo ? "2009-08-31" : "2001-02-03");
        // An empty price-date box stores no date.
        QVERIFY(Coluna(*b, g.codigo, "DataPrecoCusto").isNull());
        QVERIFY(Coluna(*b, g.codigo, "DataPrecoVenda").isNull());
        // Compared as exact money and not as a double: 1386000 ten-thousandths is 138.6, the last
        // entry of precos.
        QCOMPARE(comum::Moeda::doBanco(Coluna(*b, g.codigo, "PrecoVendaComImposto")),
                 comum::Moeda::deDezMilesimos(1386000));
        QCOMPARE(Coluna(*b, g.codigo, "Lucro").toDouble(), 20.0);
        QCOMPARE(Coluna(*b, g.codigo, "Atualizado").toInt(), 0);
        QCOMPARE(Coluna(*b, g.codigo, "CodigoLinha").toInt(), 20);
        if (novo) QCOMPARE(Coluna(*b, g.codigo, "Essencial").toInt(), 0);
        QVERIFY(falsos.mensagens.mostradas.isEmpty());
    }

    void composicao_data() {
        QTest::addColumn<bool>("composto");
        QTest::addColumn<QString>("linhas");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<Situacao>("situacao");
        QTest::addColumn<QString>("gravadas");
        QTest::addColumn<int>("combinado");
        QTest::addColumn<int>("traco");
        // No component in the grid is composite, yet Combinado stays -1: with an unchanged
        // composition the mark is left as stored, not worked out again.
        QTest::newRow("untouched: rows and stored Combinado kept")
            << true << "11:2,12:3" << 0 << Situacao::Gravado << "11:2,12:3" << -1 << 9;
        // The same components and quantities in another order count as different, so the rows are
        // rewritten in the new order and Combinado is worked out again, giving 0.
        QTest::newRow("reordered grid is a change")
            << true << "12:3,11:2" << 0 << Situacao::Gravado << "12:3,11:2" << 0 << 9;
        QTest::newRow("a deleted entry (quantity 0) is not written")
            << true << "11:2,12:0" << 0 << Situacao::Gravado << "11:2" << 0 << 9;
        // The product stays composite and keeps mix 9 even though it ends with no component rows.
        QTest::newRow("only zero rows: none stored") << true << "11:0,12:0" << 0 << Situacao::Gravado << "" << 0 << 9;
        // Combinado comes from the composite mark of component 501; the plain input 11 beside it
        // does not prevent it.
        QTest::newRow("a composite component sets Combinado")
            << true << "11:2,501:1" << 0 << Situacao::Gravado << "11:2,501:1" << -1 << 9;
        QTest::newRow("composite flag cleared, Yes: composition and mix dropped")
            << false << "11:2,12:3" << int(comum::vb::Yes) << Situacao::Gravado << "" << 0 << 0;
        QTest::newRow("composite flag cleared, No: the alteration is cancelled")
            << false << "11:2,12:3" << int(comum::vb::No) << Situacao::Cancelado << "11:2,12:3" << -1 << 9;
    }
    void composicao() {
        QFETCH(bool, composto);
        QFETCH(QString, linhas);
        QFETCH(int, resposta);
        QFETCH(Situacao, situacao);
        QFETCH(QString, gravadas);
        QFETCH(int, combinado);
        QFETCH(int, traco);
        comum::teste::InstalaFalsos falsos;
        // A resposta of 0 means that no question is expected, so nothing is queued.
        if (resposta) falsos.mensagens.respostas << resposta;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Catalogo(*b);
        const QString antes = Retrato(*b);
        ProdutoTela p = Laje();
        p.composto = composto;
        p.composicao = Linhas(500, linhas);
        // The new name shows whether the product row was written, even where the composition is
        // expected to stay as it was.
        p.nome = "Laje P2";
        if (p.codigo != 0) p.impressao = comum::ImpressaoDocumento(*b, FormaProduto(), p.codigo);
        const GravacaoProduto g = GravandoProduto(*b, p);
        QCOMPARE(g.situacao, situacao);
        QCOMPARE(RowsDe(*b, 500), gravadas);
        QCOMPARE(Coluna(*b, 500, "Combinado").toInt(), combinado);
        QCOMPARE(Coluna(*b, 500, "CodigoTraco").toInt(), traco);
        if (!composto) {
            // The list must hold this one text, so asking twice would also fail. With
            // DefaultButton2 the preselected answer is No, the one that keeps the composition.
            QCOMPARE(falsos.mensagens.textos(),
                     QStringList{"Este produto é composto!\rQuer mesmo apagar a composição?"});
            QCOMPARE(falsos.mensagens.ultima().titulo, QStringLiteral("Cuidado"));
            QCOMPARE(falsos.mensagens.ultima().estilo, comum::vb::YesNo | comum::vb::DefaultButton2);
        } else {
            QVERIFY(falsos.mensagens.mostradas.isEmpty());
        }
        // Answering No cancels the whole alteration and not just the removal of the rows: the
        // changed name must not be stored either.
        if (situacao == Situacao::Cancelado) {
            QCOMPARE(Retrato(*b), antes);
        } else {
            // composicaoApagada tells the caller that the rows are gone. Dropping the composition
            // also clears the volume (50 becomes 0) along with the mix.
            QCOMPARE(g.composicaoApagada, !composto);
            QCOMPARE(Coluna(*b, 500, "Volume").toDouble(), composto ? 50.0 : 0.0);
            QCOMPARE(Coluna(*b, 500, "Composto").toInt(), composto ? -1 : 0);
            QCOMPARE(Coluna(*b, 500, "NomeProduto").toString(), QStringLiteral("Laje P2"));
        }
    }

    // A new composite's rows take the code the save gives it; a plain product made composite gets
    // its rows; the mix is taken only from the variant in use.
    void composicaoNova_data() {
        QTest::addColumn<qint64>("codigo");
        QTest::addColumn<QString>("traco");
        QTest::addColumn<QVariant>("codigoTraco");
        QTest::newRow("new composite, mix in use") << qint64(0) << "Traço 40" << QVariant(12);
        // A null QVariant stands for a column left NULL, which is distinct from the 0 expected in
        // the next row.
        QTest::newRow("new composite, mix not in use: none") << qint64(0) << "Traço 30" << QVariant();
        // Product 502 has 0 stored as its mix. Since "Traço 30" has no variant in use, the save
        // finds no code and must leave that 0 instead of writing NULL.
        QTest::newRow("plain product made composite, mix not in use: kept") << qint64(502) << "Traço 30" << QVariant(0);
    }
    void composicaoNova() {
        QFETCH(qint64, codigo);
        QFETCH(QString, traco);
        QFETCH(QVariant, codigoTraco);
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Catalogo(*b);
        ProdutoTela p = Nova();
        p.codigo = codigo;
        p.composto = true;
        p.volume = 75;
        p.traco = traco;
        // The entries carry product 0, as they do before a new product has a code. The save must
        // store them under the final code, and the count for code 0 below proves that none kept
        // the provisional one.
        p.composicao = Linhas(0, "11:1.5,501:2");
        if (p.codigo != 0) p.impressao = comum::ImpressaoDocumento(*b, FormaProduto(), p.codigo);
        const GravacaoProduto g = GravandoProduto(*b, p);
        QCOMPARE(g.situacao, Situacao::Gravado);
        QVERIFY(g.codigo != 0);
        QCOMPARE(RowsDe(*b, g.codigo), QStringLiteral("11:1.5,501:2"));
        QCOMPARE(b->valor("SELECT COUNT(*) FROM Composicao WHERE CodigoProduto = 0").toInt(), 0);
        QCOMPARE(Coluna(*b, g.codigo, "Combinado").toInt(), -1);
        QCOMPARE(Coluna(*b, g.codigo, "Volume").toDouble(), 75.0);
        const QVariant lido = Coluna(*b, g.codigo, "CodigoTraco");
        // toInt() turns NULL into 0, so comparing numbers alone could not tell "no mix" from a
        // stored 0; nullness is therefore compared separately.
        QCOMPARE(lido.isNull(), codigoTraco.isNull());
        QCOMPARE(lido.toInt(), codigoTraco.toInt());
    }

    void unidade_data() {
        QTest::addColumn<QString>("unidade");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("gravado");
        QTest::addColumn<QString>("guardada"); // the unit name the product points at
        QTest::addColumn<int>("unidades");     // rows of Unidades afterwards
        // Catalogo adds no units, so 13 is the number in the test data. It stays 13 when a unit is
        // found or refused and becomes 14 when one is added.
        QTest::newRow("found") << "kg" << 0 << true << "kg" << 13;
        QTest::newRow("blanks trimmed before the lookup") << " kg " << 0 << true << "kg" << 13;
        QTest::newRow("other letter case finds it") << "KG" << 0 << true << "kg" << 13;
        // The blank after the name must be gone both from the new unit and from the name reported
        // back.
        QTest::newRow("new unit, Yes: added trimmed") << "fardo " << int(comum::vb::Yes) << true << "fardo" << 14;
        QTest::newRow("new unit, No: nothing saved") << "fardo" << int(comum::vb::No) << false << "" << 13;
        QTest::newRow("empty: none") << "" << 0 << true << "" << 13;
    }
    void unidade() {
        QFETCH(QString, unidade);
        QFETCH(int, resposta);
        QFETCH(bool, gravado);
        QFETCH(QString, guardada);
        QFETCH(int, unidades);
        comum::teste::InstalaFalsos falsos;
        if (resposta) falsos.mensagens.respostas << resposta;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Catalogo(*b);
        ProdutoTela p = Nova();
        p.unidade = unidade;
        if (p.codigo != 0) p.impressao = comum::ImpressaoDocumento(*b, FormaProduto(), p.codigo);
        const GravacaoProduto g = GravandoProduto(*b, p);
        QCOMPARE(g.situacao == Situacao::Gravado, gravado);
        // A message is expected exactly when an answer was queued, so finding a unit, or leaving
        // the box empty, must not ask anything.
        QCOMPARE(falsos.mensagens.mostradas.size(), resposta ? 1 : 0);
        if (resposta) QCOMPARE(falsos.mensagens.ultima().titulo, QStringLiteral("Cadastrar nova unidade"));
        QCOMPARE(b->valor("SELECT COUNT(*) FROM Unidades").toInt(), unidades);
        QCOMPARE(b->valor("SELECT COUNT(*) FROM Produtos WHERE NomeProduto = 'Laje Nova'").toInt(), gravado ? 1 : 0);
        if (!gravado) {
            // After a No the focus goes to the unit box, where the user can type another name.
            QCOMPARE(g.foco, CampoProduto::Unidade);
            return;
        }
        // unidadeNova is filled only when the save added a unit; a unit found in the table leaves
        // it empty even if it was typed differently.
        QCOMPARE(g.unidadeNova, resposta ? guardada : QString());
        // Follows the code stored in the product back to the unit's name, so a wrong code fails
        // here even when the counts are right. With no unit the lookup finds nothing and gives an
        // empty string.
        QCOMPARE(b->valor("SELECT NomeUnidade FROM Unidades WHERE CodigoUnidade = ?", {Coluna(*b, g.codigo, "Unidade")})
                     .toString(),
                 guardada);
    }

    void linhaPorNomeETipo_data() {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("codigoLinha");
        // A codigoLinha of 0 in these rows means that the save must be refused. For "Lajes" the
        // kind decides: Produto leads to 20 and Insumo to 21.
        QTest::newRow("product line of a shared name") << "Lajes"
                                                       << "Produto" << 20;
        QTest::newRow("input line of a shared name") << " Lajes"
                                                     << "Insumo" << 21;
        // The name exists, but as an input line, so for a product it must be refused in the same
        // way as an unknown name.
        QTest::newRow("input line name as a product") << "Agregados"
                                                      << "Produto" << 0;
        QTest::newRow("other case and blanks around the typed name") << "lajes "
                                                                     << "Produto" << 20;
        QTest::newRow("blank stored after an older name") << "Blocos"
                                                          << "Produto" << 22;
        QTest::newRow("no such line") << "Tubos"
                                      << "Produto" << 0;
    }
    void linhaPorNomeETipo() {
        QFETCH(QString, linha);
        QFETCH(QString, tipo);
        QFETCH(int, codigoLinha);
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Catalogo(*b);
        const QString antes = Retrato(*b);
        ProdutoTela p = Nova();
        p.linha = linha;
        p.tipo = tipo;
        if (p.codigo != 0) p.impressao = comum::ImpressaoDocumento(*b, FormaProduto(), p.codigo);
        const GravacaoProduto g = GravandoProduto(*b, p);
        if (codigoLinha) {
            QCOMPARE(g.situacao, Situacao::Gravado);
            QCOMPARE(Coluna(*b, g.codigo, "CodigoLinha").toInt(), codigoLinha);
            return;
        }
        QCOMPARE(g.situacao, Situacao::Recusado);
        QCOMPARE(g.foco, CampoProduto::Linha);
        QCOMPARE(falsos.mensagens.textos(), QStringList{"Nao encontrei este código"});
        QCOMPARE(falsos.mensagens.ultima().estilo, int(comum::vb::OKOnly));
        QCOMPARE(Retrato(*b), antes);
    }

    // Each refusal shows its message, keeps the record in edit and leaves the database untouched.
    void recusas_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<Situacao>("situacao");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("titulo");
        // An empty texto demands that no message at all appears. Since the common setup also has
        // an unknown unit, this shows that the blank name is refused before the question about the
        // unit.
        QTest::newRow("blank name: nothing, no message") << "nome em branco" << Situacao::Recusado << ""
                                                         << "";
        QTest::newRow("name past 32 characters")
            << "nome longo" << Situacao::Recusado << "O nome pode ter no máximo 32 caracteres."
            << "Nome muito longo";
        // CURRENCY is a 64-bit count of ten-thousandths and ends near 922 trillion, so the 1e15
        // used for this case does not fit.
        QTest::newRow("price past the CURRENCY limit")
            << "preço" << Situacao::Recusado << "Um campo extrapolou o valor máximo permitido."
            << "Valor do Campo muito alto";
        QTest::newRow("component deleted meanwhile")
            << "componente sumiu" << Situacao::Recusado << "Produto Componente não encontrado"
            << "";
        QTest::newRow("component containing the product")
            << "circular" << Situacao::Recusado << "O componente Painel contém este produto em sua composição."
            << "Composição circular";
        QTest::newRow("the product as its own component")
            << "ele mesmo" << Situacao::Recusado << "Um produto não pode ser componente de si mesmo!"
            << "Composição circular";
        QTest::newRow("record deleted on another PC")
            << "excluído" << Situacao::Excluido
            << "Este registro foi excluído em outro computador.\rAs alterações não foram gravadas."
            << "Registro excluído";
        QTest::newRow("cost saved on another PC since it was shown")
            << "custo" << Situacao::Alterado
            << "Este registro foi alterado em outro computador ou programa.\rAs alterações não foram gravadas."
            << "Registro alterado";
        QTest::newRow("composition changed on another PC since it was shown")
            << "composição" << Situacao::Alterado
            << "Este registro foi alterado em outro computador ou programa.\rAs alterações não foram gravadas."
            << "Registro alterado";
        // The expected text is only the beginning of the message, which is why the test compares
        // with startsWith.
        QTest::newRow("a write failing halfway: Erro em Rede, nothing kept")
            << "falha" << Situacao::Recusado << "Erro Número: 3317\r"
            << "Erro em Rede";
    }
    void recusas() {
        QFETCH(QString, caso);
        QFETCH(Situacao, situacao);
        QFETCH(QString, texto);
        QFETCH(QString, titulo);
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Catalogo(*b);
        ProdutoTela p = Laje();
        p.unidade = "fardo"; // a unit to add: a refusal must not leave it behind
        falsos.mensagens.respostas << comum::vb::Yes;
        // The reordered grid forces the composition to be rewritten, with component 12 going in
        // before 11. The failure case relies on this order.
        p.composicao = Linhas(500, "12:3,11:2");
        if (caso == "nome em branco") p.nome = "   ";
        if (caso == "nome longo") p.nome = QString(33, QLatin1Char('x'));
        if (caso == "preço") p.precos[6] = 1e15;
        if (caso == "componente sumiu") b->executa("DELETE FROM Produtos WHERE CodigoProduto = 12");
        if (caso == "circular") {
            // Closes a circle: panel 501 now contains slab 500, and the grid below tries to put
            // 501 into 500.
            b->executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (501, 500, 1)");
            p.composicao = Linhas(500, "11:2,501:1");
        }
        if (caso == "ele mesmo") p.composicao = Linhas(500, "11:2,500:1");
        if (caso == "excluído") p.codigo = 777;
        // The trigger lets component 12 in and fails on 11, so the save breaks after it has begun
        // writing. RAISE(ABORT) undoes just the failing statement in SQLite; the earlier writes
        // disappear only if the save rolls back its transaction.
        if (caso == "falha")
            b->executa("CREATE TRIGGER falha AFTER INSERT ON Composicao WHEN NEW.ProdComponente = 11 "
                       "BEGIN SELECT RAISE(ABORT, 'constraint failed'); END");
        if (caso == "custo" || caso == "composição") {
            // For these two cases the fingerprint comes before the change, which makes the change
            // look like another PC's. The composition case shows that the fingerprint also covers
            // the rows of Composicao and not just the product's own columns.
            p.impressao = comum::ImpressaoDocumento(*b, FormaProduto(), p.codigo);
            b->executa(caso == "custo" ? "UPDATE Produtos SET PrecoCustoSemPerda = 10000 WHERE CodigoProduto = 500"
                                       : "UPDATE Composicao SET Quantidade = 7 WHERE CodigoProduto = 500");
        }
        // Taken after the case has been prepared, so the comparison at the end concerns what the
        // save did and not the setup.
        const QString antes = Retrato(*b);
        // The remaining cases take the fingerprint after their setup, so they reach their own
        // refusal instead of being reported as altered. The isEmpty() check keeps the earlier
        // fingerprint of the two cases above.
        if (p.codigo != 0 && p.impressao.isEmpty())
            p.impressao = comum::ImpressaoDocumento(*b, FormaProduto(), p.codigo);
        const GravacaoProduto g = GravandoProduto(*b, p);
        QCOMPARE(g.situacao, situacao);
        const QStringList textos = falsos.mensagens.textos();
        // Searches the whole list because the question about adding "fardo" may have been shown
        // before the refusal. The title is then checked on the last message, so the refusal must
        // come last.
        const bool mostrado = std::any_of(textos.begin(), textos.end(),
                                          [&](const QString& t) { return !texto.isEmpty() && t.startsWith(texto); });
        QVERIFY2(texto.isEmpty() ? textos.isEmpty() : mostrado, qPrintable(textos.join(" / ")));
        if (!texto.isEmpty()) QCOMPARE(falsos.mensagens.ultima().titulo, titulo);
        QCOMPARE(Retrato(*b), antes);
        // A refusal must also leave no transaction open, or later writes on the same connection
        // would join it.
        QCOMPARE(b->nivelTransacao(), 0);
    }
};

// Runs without a graphical application; the messages are caught by the fakes. The moc file is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TstGravandoProduto)
#include "tst_gravando_produto.moc"
