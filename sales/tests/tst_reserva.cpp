// The stock reservation engine on a small tree with a concrete mix: what each row holds after a
// reservation, a release that undoes it, a quantity of 0, the physical-and-reserved move of the
// composite products, missing products, a stored cycle that changes nothing, and the mix materials'
// conversions with the units that have no factor or would divide by zero. Then the order in which
// a table of trees changes its rows, the row change that production and payables call, and the
// mix materials' list that reservation and production share.
#include "core/BancoDados.h"
#include "core/Reserva.h"
#include "core/Servicos.h"
#include "core/Transacao.h"
#include "products/core/ArvoreComposicao.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include <QRegularExpression>
#include <QtTest>

using comum::BancoDados;
using comum::teste::PastaDadosTeste;
using vendas::AvisosReserva;

namespace {

// Products of the blank database used as mix materials: Areia Fina and Areia Grossa (m3), Pedra 1
// and Pedra 2 (m3), Cimento 25 (saco, 50 kg), Mão-de-Obra (HH).
constexpr qint64 AreiaFina = 1, AreiaGrossa = 2, Pedra1 = 5, Pedra2 = 6, Cimento = 7, MaoDeObra = 15;
// The tree: A made of 2 B, 4 X and 1 C, with 400 l of concrete of mix 7 in each unit; B made of 3 C.
// X is plain but names the mix, B is composite without one: neither reserves materials.
constexpr qint64 A = 101, B = 102, X = 103, C = 104, Aditivo = 105;

// Stores one product in the state the tests start from: Reservado 0, so Disponivel equals Fisico,
// and Unidade 3, which the mix tests below treat as litres. A composite product starts with
// SemDono 99, a value the stock rule would not give for these quantities, so a test can tell a row
// the engine rewrote from one it left alone.
void Produto(BancoDados& b, qint64 codigo, const char* nome, bool composto, qint64 traco, double volume,
             double fisico) {
    // The eight bound values must keep the order of the eight question marks. The quantity is
    // bound twice, once for Fisico and once for Disponivel.
    b.executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha, Unidade, Composto, CodigoTraco, Volume, "
              "Fisico, Reservado, Disponivel, SemDono) VALUES (?, ?, 1, 3, ?, ?, ?, ?, 0, ?, ?)",
              {codigo, QString::fromUtf8(nome), composto, traco, volume, fisico, fisico, composto ? 99 : 0});
}

// Needs the blank database's own products, which serve as mix materials, and adds the tree, its
// composition and two variants of mix 7. The quantities differ from product to product, so the
// expected numbers show which path of the tree moved each row.
void Arvore(BancoDados& b) {
    // Puts the products already in the database at 50 in stock and nothing reserved, which the
    // expected values for the materials count from. It runs before the tree's products are stored,
    // so their own quantities stay.
    b.executa("UPDATE Produtos SET Fisico = 50, Reservado = 0, Disponivel = 50, SemDono = 0");
    Produto(b, A, "Painel A", true, 7, 400, 3);
    Produto(b, B, "Viga B", true, 0, 100, 20);
    Produto(b, X, "Tela X", false, 7, 100, 10);
    Produto(b, C, "Estribo C", false, 0, 0, 100);
    Produto(b, Aditivo, "Aditivo", false, 0, 0, 50);
    // The first element spells out the tuple type, and the plain brace lists after it convert to
    // that type. C hangs under both A and B, so one unit of A needs 1 + 2 × 3 = 7 of C.
    for (const auto& [pai, filho, qtd] : {std::tuple{A, B, 2.0}, {A, X, 4.0}, {A, C, 1.0}, {B, C, 3.0}})
        b.executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (?, ?, ?)",
                  {pai, filho, qtd});
    // A variant not in use comes first: only the one in use may count.
    b.executa("INSERT INTO Deviro (Codigo, CodigoTraco, NomeTraco, Plantao, Volumetrico, Cimento, MaodeObra, "
              "TracoCimentoCod) VALUES (1, 7, 'Velho', 0, 0, 900, 9, 7)");
    // The variant in use is the one with Plantao -1. Coarse sand and the second coarse aggregate
    // have quantity 0, and the second additive has quantity 5 but product code 0; these three give
    // neither a material nor a warning. The sands have no product code here, since they are found
    // by product name.
    b.executa("INSERT INTO Deviro (Codigo, CodigoTraco, NomeTraco, Plantao, Volumetrico, Cimento, AreiaFina, "
              "AreiaGrossa, Graudo1, Graudo2, AparCim, AparMiu, AparGra, TracoCimentoCod, TracoGraudoCod1, "
              "TracoGraudoCod2, TracoAditivoCod1, AditivoQde1, TracoAditivoCod2, AditivoQde2, MaodeObra) "
              "VALUES (2, 7, 'Fck 20', -1, 0, 350, 400, 0, 800, 0, 1.4, 1.5, 1.6, 7, 5, 6, 105, 3, 0, 5, 2)");
}

struct Estoque {
    double fisico = 0, reservado = 0, disponivel = 0, semDono = 0;
};

// Reads one product's four stock columns. A Null column reads as 0 and a missing product gives
// four zeros, so a test that must tell Null from 0 has to read the columns itself, as
// mudandoEstoque does.
Estoque Le(BancoDados& b, qint64 codigo) {
    QSqlQuery q =
        b.consulta("SELECT Fisico, Reservado, Disponivel, SemDono FROM Produtos WHERE CodigoProduto = ?", {codigo});
    if (!q.next()) return {};
    return {q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble()};
}

// Every stock column of every product, for "nothing changed".
QStringList Tudo(BancoDados& b) {
    // Builds one line per product, sorted by code so that two snapshots compare line by line. The
    // values are kept as text, so a Null gives an empty field and differs from 0. Each line starts
    // with the code and a colon, which the filter in mudandoEstoque relies on.
    QStringList r;
    QSqlQuery q = b.consulta("SELECT CodigoProduto, Fisico, Reservado, Disponivel, SemDono FROM Produtos "
                             "ORDER BY CodigoProduto");
    while (q.next())
        r << QStringLiteral("%1: %2 %3 %4 %5")
                 .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                      q.value(4).toString());
    return r;
}

// Drops the title and the style, so a whole list of warnings can be compared with a list of texts
// in one step; an empty list means there was no warning.
QStringList Textos(const AvisosReserva& avisos) {
    QStringList r;
    for (const auto& a : avisos)
        r << a.texto;
    return r;
}

// Every row change from now on, in order, as "code:ΔFisico:ΔReservado" (a row saved unchanged
// gives "code:0:0"), kept by a trigger of this connection.
void RegistraMudancas(BancoDados& b) {
    // Call it once the test's own setup is done, because an UPDATE on Produtos after this point is
    // logged too. The rising key n keeps the order of the changes, which Tudo cannot show: it sees
    // only the final values.
    b.executa("CREATE TEMP TABLE Mudancas (n INTEGER PRIMARY KEY, texto TEXT)");
    b.executa("CREATE TEMP TRIGGER RegistraMudanca AFTER UPDATE ON main.Produtos BEGIN "
              "INSERT INTO Mudancas (texto) VALUES (new.CodigoProduto || ':' || "
              "(COALESCE(new.Fisico, 0) - COALESCE(old.Fisico, 0)) || ':' || "
              "(COALESCE(new.Reservado, 0) - COALESCE(old.Reservado, 0))); END");
}

// "12.0" and "-3.0" as "12" and "-3".
QStringList Mudancas(BancoDados& b) {
    QStringList r;
    QSqlQuery q = b.consulta("SELECT texto FROM Mudancas ORDER BY n");
    while (q.next()) {
        QStringList partes = q.value(0).toString().split(QLatin1Char(':'));
        // SQLite writes a REAL as "12.0" and an INTEGER as "12" when it joins them to text.
        // Passing each part through a double gives both the same form, so the expected lists need
        // not know how a value was stored.
        for (QString& p : partes)
            p = QString::number(p.toDouble());
        r << partes.join(QLatin1Char(':'));
    }
    return r;
}

// Products of the tree table: A, B composite; X, C plain; M composite with 100 l of mix 8 per
// unit; P plain naming mix 8. Mix 8 measures by an unknown kind, so only its labour moves: 10
// per m3, 1 per unit of M.
constexpr qint64 TA = 201, TB = 202, TX = 203, TC = 204, TM = 205, TP = 206;

void ProdutosDaTabela(BancoDados& b) {
    b.executa("UPDATE Produtos SET Fisico = 50, Reservado = 0, Disponivel = 50, SemDono = 0");
    Produto(b, TA, "Painel A", true, 0, 0, 10);
    Produto(b, TB, "Viga B", true, 0, 0, 10);
    Produto(b, TX, "Tela X", false, 0, 0, 10);
    Produto(b, TC, "Estribo C", false, 0, 0, 10);
    Produto(b, TM, "Laje M", true, 8, 100, 10);
    Produto(b, TP, "Bloco P", false, 8, 100, 10);
    // The mix has 300 of cement and a cement product, but Volumetrico 3 leaves cement out. In the
    // log of changes it therefore shows up only as product 15, the labour.
    b.executa("INSERT INTO Deviro (Codigo, CodigoTraco, NomeTraco, Plantao, Volumetrico, Cimento, MaodeObra, "
              "TracoCimentoCod) VALUES (8, 8, 'Magro', -1, 3, 300, 10, 7)");
}

// This is a macro and not a function because a failed QCOMPARE returns from the function it stands
// in: here that ends the test itself, and the failure is reported at the caller's line. The
// argument is evaluated once. QCOMPARE's tolerance for doubles is relative, so an expected 0 must
// be met exactly.
#define COMPARA_ESTOQUE(real, f, r, d, s)                                                                              \
    do {                                                                                                               \
        const Estoque e_ = (real);                                                                                     \
        QCOMPARE(e_.fisico, double(f));                                                                                \
        QCOMPARE(e_.reservado, double(r));                                                                             \
        QCOMPARE(e_.disponivel, double(d));                                                                            \
        QCOMPARE(e_.semDono, double(s));                                                                               \
    } while (0)

} // namespace

// Qt Test runs the private slots as tests, and a slot with a _data partner runs once per row of
// it. Each run opens a database of its own and fills it again, so the tests share no rows and do
// not depend on their order. The connection is declared after the test data object and is
// therefore destroyed before it.
class TstReserva : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Reserving 5 of A: V = 400 × 5 / 1000 = 2 m3 of concrete of the mix in use.
    void reservando_data() {
        QTest::addColumn<qint64>("produto");
        QTest::addColumn<double>("fisico");
        QTest::addColumn<double>("reservado");
        QTest::addColumn<double>("disponivel");
        QTest::addColumn<double>("semDono");
        // 3 in stock less 5 reserved leaves -2. A composite product's SemDono follows Disponivel
        // but stops at 0, so the stored 99 becomes 0.
        QTest::newRow("A composto, mais que o físico: disponível negativo e sem dono 0")
            << A << 3.0 << 5.0 << -2.0 << 0.0;
        // 5 of A need 5 × 2 = 10 of B, and 20 - 10 leaves 10 for both Disponivel and SemDono.
        QTest::newRow("B composto: sem dono é o disponível") << B << 20.0 << 10.0 << 10.0 << 10.0;
        // 5 × 4 = 20 of X. If the mix named by this plain product counted, 20 × 100 / 1000 = 2 m3
        // more would double the materials expected below.
        QTest::newRow("X simples com traço: sem materiais, sem dono 0") << X << 10.0 << 20.0 << -10.0 << 0.0;
        // C gets 5 × 1 directly from A and 10 × 3 through B, 35 in all. Both changes must add to
        // the same row; if the second one started from the value first read, one of them would be
        // lost.
        QTest::newRow("C sob dois pais: mudado duas vezes") << C << 100.0 << 35.0 << 65.0 << 0.0;
        // Materials follow the one rule too: plain products, so SemDono 0.
        QTest::newRow("cimento: 350 kg × 2 / 50 kg") << Cimento << 50.0 << 14.0 << 36.0 << 0.0;
        // 400 kg at 1.5 kg/l are 266.67 l per m3, and 2 m3 need 533.33 l, which is 0.5333 m3. The
        // value is computed because it has no exact short decimal.
        const double areia = 400.0 / 1.5 * 2 / 1000;
        QTest::newRow("areia fina em m3 por massa") << AreiaFina << 50.0 << areia << 50 - areia << 0.0;
        QTest::newRow("areia grossa 0 no traço: intocada") << AreiaGrossa << 50.0 << 0.0 << 50.0 << 0.0;
        QTest::newRow("pedra 1: 800 / 1,6 × 2 / 1000") << Pedra1 << 50.0 << 1.0 << 49.0 << 0.0;
        QTest::newRow("pedra 2 com quantidade 0: intocada") << Pedra2 << 50.0 << 0.0 << 50.0 << 0.0;
        QTest::newRow("aditivo 1 sem conversão") << Aditivo << 50.0 << 6.0 << 44.0 << 0.0;
        QTest::newRow("mão de obra") << MaoDeObra << 50.0 << 4.0 << 46.0 << 0.0;
    }
    // Runs the whole reservation again for each row and checks one product of it, so a failure
    // points at a single product of the tree.
    void reservando() {
        QFETCH(qint64, produto);
        QFETCH(double, fisico);
        QFETCH(double, reservado);
        QFETCH(double, disponivel);
        QFETCH(double, semDono);
        PastaDadosTeste dados;
        auto b = dados.abre();
        Arvore(*b);
        comum::Transacao t(*b);
        // No warning is expected at all, although X names a mix that is not used and some mix
        // quantities are 0: those cases are skipped in silence.
        QVERIFY(vendas::ReservandoEstoque(*b, A, 5, false).isEmpty());
        t.confirma();
        COMPARA_ESTOQUE(Le(*b, produto), fisico, reservado, disponivel, semDono);
    }

    // A release of the same quantity with the same tree puts Reservado and Disponivel back; SemDono
    // follows the rule, whatever it held before (99 on A and B).
    void liberandoDesfaz() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        Arvore(*b);
        comum::Transacao t(*b);
        vendas::ReservandoEstoque(*b, A, 5, false);
        // The last argument turns the reservation into a release. The amounts taken off are
        // computed in the same way as those added, so even the sand's 0.5333 comes back to exactly
        // 0, as the comparison below demands.
        vendas::ReservandoEstoque(*b, A, 5, true);
        t.confirma();
        COMPARA_ESTOQUE(Le(*b, A), 3, 0, 3, 3);
        COMPARA_ESTOQUE(Le(*b, B), 20, 0, 20, 20);
        COMPARA_ESTOQUE(Le(*b, X), 10, 0, 10, 0);
        COMPARA_ESTOQUE(Le(*b, C), 100, 0, 100, 0);
        for (qint64 m : {Cimento, AreiaFina, Pedra1, MaoDeObra})
            COMPARA_ESTOQUE(Le(*b, m), 50, 0, 50, 0);
        COMPARA_ESTOQUE(Le(*b, Aditivo), 50, 0, 50, 0);
    }

    // A quantity of 0 still rewrites Disponivel and SemDono down the tree; no concrete, no material.
    void quantidadeZero() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        Arvore(*b);
        // 123 is a marker that the stock rule would not give. B and C, reached by walking the
        // tree, must lose it; cement and labour must keep it, because 0 units make 0 m3 and no
        // material row is written.
        b->executa("UPDATE Produtos SET Disponivel = 123 WHERE CodigoProduto IN (102, 104, 7, 15)");
        vendas::ReservandoEstoque(*b, A, 0, false);
        COMPARA_ESTOQUE(Le(*b, B), 20, 0, 20, 20);
        COMPARA_ESTOQUE(Le(*b, C), 100, 0, 100, 0);
        COMPARA_ESTOQUE(Le(*b, Cimento), 50, 0, 123, 0);
        COMPARA_ESTOQUE(Le(*b, MaoDeObra), 50, 0, 123, 0);
    }

    // Null stock columns (a row the catalog never filled) count as 0 instead of blanking the row.
    void estoqueNulo() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        Arvore(*b);
        b->executa("UPDATE Produtos SET Fisico = NULL, Reservado = NULL, Disponivel = NULL WHERE CodigoProduto = 102");
        // One A needs 2 of B, so Reservado goes from Null to 2 and Disponivel becomes 0 - 2. In
        // SQL, Null plus a number is Null, so the columns must be read as 0 before they are added
        // to. Le reads Null as 0, so this check does not tell whether Fisico is still Null.
        vendas::ReservandoEstoque(*b, A, 1, false);
        COMPARA_ESTOQUE(Le(*b, B), 0, 2, -2, 0);
        // This call moves Fisico and Reservado together: B gets 2 more of each on top of the 2
        // already reserved, giving 2 and 4, and Disponivel stays at -2.
        vendas::ReservandoComposicao(*b, A, 1, false);
        COMPARA_ESTOQUE(Le(*b, B), 2, 4, -2, 0);
    }

    // The delivered part of a deleted order comes back to the composite products only, Fisico and
    // Reservado together.
    void reservandoComposicao() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        Arvore(*b);
        const QStringList antes = Tudo(*b);
        // 2 of A add 2 to A and 2 × 2 = 4 to B, in both columns, so Disponivel keeps its value. X,
        // C and the materials must not move, though the same tree is walked.
        QVERIFY(vendas::ReservandoComposicao(*b, A, 2, false).isEmpty());
        COMPARA_ESTOQUE(Le(*b, A), 5, 2, 3, 3);
        COMPARA_ESTOQUE(Le(*b, B), 24, 4, 20, 20);
        COMPARA_ESTOQUE(Le(*b, X), 10, 0, 10, 0);
        COMPARA_ESTOQUE(Le(*b, C), 100, 0, 100, 0);
        COMPARA_ESTOQUE(Le(*b, Cimento), 50, 0, 50, 0);
        vendas::ReservandoComposicao(*b, A, 2, true);
        COMPARA_ESTOQUE(Le(*b, A), 3, 0, 3, 3);
        COMPARA_ESTOQUE(Le(*b, B), 20, 0, 20, 20);
        // SemDono was rewritten by the rule to 3 and 20, and undoing the move does not bring back
        // the stored 99. Setting it by hand lets the full snapshot check that no other column of
        // any product differs.
        b->executa("UPDATE Produtos SET SemDono = 99 WHERE CodigoProduto IN (101, 102)");
        QCOMPARE(Tudo(*b), antes);
    }

    void produtoNaoEncontrado_data() {
        QTest::addColumn<bool>("composicao");
        QTest::addColumn<qint64>("produto");
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<double>("reservadoA");
        // An expected reservation of 0 for A also tells the test to check that no product row
        // changed at all.
        QTest::newRow("reserva: produto inexistente") << false << qint64(999) << QString() << 0.0;
        QTest::newRow("reserva: componente inexistente, o resto segue")
            << false << A << "INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (101, 998, 1)"
            << 5.0;
        // Product 998 hangs under B here, so the missing component is met on the second level of
        // the walk. In the reservation row above it is a direct component of A.
        QTest::newRow("composição: componente inexistente, o resto segue")
            << true << A << "INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (102, 998, 1)"
            << 5.0;
    }
    void produtoNaoEncontrado() {
        QFETCH(bool, composicao);
        QFETCH(qint64, produto);
        QFETCH(QString, ajuste);
        QFETCH(double, reservadoA);
        // Installed before the calls under test, so that a message box opened too early would be
        // recorded and fail the check below.
        comum::teste::InstalaFalsos falsos;
        PastaDadosTeste dados;
        auto b = dados.abre();
        Arvore(*b);
        if (!ajuste.isEmpty()) b->executa(ajuste);
        const QStringList antes = Tudo(*b);
        AvisosReserva avisos;
        {
            // The block ends the transaction before the messages are checked and shown, the same
            // order a caller has to keep: collect the warnings, commit, then show them.
            comum::Transacao t(*b);
            avisos = composicao ? vendas::ReservandoComposicao(*b, produto, 5, false)
                                : vendas::ReservandoEstoque(*b, produto, 5, false);
            t.confirma();
        }
        // Collected, not shown: no box may wait inside the transaction.
        QVERIFY(falsos.mensagens.mostradas.isEmpty());
        // A mismatch returns from the test here, so the lines that read avisos[0] are reached only
        // when the list holds exactly one warning.
        QCOMPARE(Textos(avisos), QStringList{"Produto não encontrado"});
        QCOMPARE(avisos[0].titulo, QStringLiteral("Produto não encontrado"));
        QCOMPARE(avisos[0].estilo, int(comum::vb::Information));
        QCOMPARE(Le(*b, A).reservado, reservadoA);
        if (reservadoA == 0) QCOMPARE(Tudo(*b), antes);
        // Only this call shows the boxes, one for the single warning collected above.
        vendas::MostraAvisosReserva(avisos);
        QCOMPARE(falsos.mensagens.textos(), QStringList{"Produto não encontrado"});
    }

    // B made of A: the walk is refused before any row of the call changes; what the command did
    // before in its transaction stays, for the command to roll back or not.
    void ciclo_data() {
        QTest::addColumn<bool>("composicao");
        QTest::newRow("reserva") << false;
        QTest::newRow("composição") << true;
    }
    void ciclo() {
        QFETCH(bool, composicao);
        PastaDadosTeste dados;
        auto b = dados.abre();
        Arvore(*b);
        // B now contains A, while A already contains B, which closes the loop from A through B
        // back to A.
        b->executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (102, 101, 1)");
        comum::Transacao t(*b);
        // Stands for work the command did earlier in the same transaction. The snapshot is taken
        // after it, so the later comparison shows both that this work is still there and that the
        // refused call wrote nothing.
        vendas::ReservandoEstoque(*b, X, 1, false);
        const QStringList antes = Tudo(*b);
        try {
            composicao ? vendas::ReservandoComposicao(*b, A, 5, false) : vendas::ReservandoEstoque(*b, A, 5, false);
            // QFAIL returns from the test and does not throw, so the catch below sees only what
            // the engine throws.
            QFAIL("o ciclo não foi recusado");
        } catch (const produtos::ErroComposicao& e) {
            QCOMPARE(e.motivo(), produtos::ErroComposicao::Motivo::Circular);
            QCOMPARE(e.titulo(), QStringLiteral("Composição circular"));
        }
        QCOMPARE(Tudo(*b), antes);
        // The refused call must leave the caller's transaction open and at the same depth. The
        // commit that follows then keeps the 1 of X reserved before.
        QCOMPARE(b->nivelTransacao(), 1);
        t.confirma();
        QCOMPARE(Le(*b, X).reservado, 1.0);
    }

    // ReservandoMateriaisTraco alone, V = 0.6 m3 of mix 7 (a mix by mass: cement 350 kg, fine sand
    // 400 kg at 1.5 kg/l, coarse aggregate 1 800 kg at 1.6 kg/l, additive 3, labour 2 per m3).
    void materiais_data() {
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<qint64>("material");
        // This is the expected change of Reservado, not its final value, so it is negative for a
        // release and 0 for a material that is skipped. The labour column gives the expected total
        // for labour in the same run.
        QTest::addColumn<double>("esperado");
        QTest::addColumn<double>("maoDeObra");
        QTest::addColumn<QString>("aviso"); // start of the one warning's text; empty: none
        QTest::addColumn<QString>("titulo");
        const QString semAviso;
        // 350 kg × 0.6 m3 = 210 kg, and bags of 50 kg make that 4.2. Labour is 2 × 0.6 = 1.2.
        QTest::newRow("cimento: 350 × 0,6 / 50") << "" << false << Cimento << 4.2 << 1.2 << semAviso << "";
        // 400 kg / 1.5 kg/l × 0.6 = 160 l, or 0.16 m3. The next two rows change only the unit of
        // the product: in tons it is the mass, 400 × 0.6 / 1000 = 0.24, without the density, and
        // in litres it is the 160 itself.
        QTest::newRow("areia em m3") << "" << false << AreiaFina << 0.16 << 1.2 << semAviso << "";
        QTest::newRow("areia em ton") << "UPDATE Produtos SET Unidade = 2 WHERE CodigoProduto = 1" << false << AreiaFina
                                      << 0.24 << 1.2 << semAviso << "";
        QTest::newRow("areia em litro") << "UPDATE Produtos SET Unidade = 3 WHERE CodigoProduto = 1" << false
                                        << AreiaFina << 160.0 << 1.2 << semAviso << "";
        QTest::newRow("pedra 1 em m3") << "" << false << Pedra1 << 0.3 << 1.2 << semAviso << "";
        QTest::newRow("aditivo sem conversão") << "" << false << Aditivo << 1.8 << 1.2 << semAviso << "";
        QTest::newRow("liberando") << "" << true << AreiaFina << -0.16 << -1.2 << semAviso << "";
        // In a mix by volume the 400 are litres already, so 400 × 0.6 / 1000 = 0.24 m3 and 1.5
        // kg/l does not enter. It equals the ton row above only because both divide the same 400
        // by 1000.
        QTest::newRow("por volume: areia já em litros") << "UPDATE Deviro SET Volumetrico = 1 WHERE Codigo = 2" << false
                                                        << AreiaFina << 0.24 << 1.2 << semAviso << "";
        // With kind 2 the 350 of cement are litres: 350 × 1.4 kg/l = 490 kg per m3, × 0.6 = 294
        // kg, or 5.88 bags.
        QTest::newRow("por volume: cimento pela massa aparente")
            << "UPDATE Deviro SET Volumetrico = 2 WHERE Codigo = 2" << false << Cimento << 350 * 1.4 * 0.6 / 50 << 1.2
            << semAviso << "";
        // With a kind of measure other than the known ones, cement is left out without a warning,
        // while additive and labour still move, since neither needs a conversion.
        QTest::newRow("medida 3: sem cimento")
            << "UPDATE Deviro SET Volumetrico = 3 WHERE Codigo = 2" << false << Cimento << 0.0 << 1.2 << semAviso << "";
        QTest::newRow("medida 3: aditivo segue")
            << "UPDATE Deviro SET Volumetrico = 3 WHERE Codigo = 2" << false << Aditivo << 1.8 << 1.2 << semAviso << "";
        QTest::newRow("cimento sem código") << "UPDATE Deviro SET TracoCimentoCod = 0 WHERE Codigo = 2" << false
                                            << Cimento << 0.0 << 1.2 << semAviso << "";
        QTest::newRow("mão de obra 0") << "UPDATE Deviro SET MaodeObra = 0 WHERE Codigo = 2" << false << Cimento << 4.2
                                       << 0.0 << semAviso << "";
        // After the rename no product is called Areia Grossa, so the 300 kg find no row to move
        // and no warning is given. Product 2 is read to show that the sand is looked up by name
        // and not by code.
        QTest::newRow("areia grossa inexistente: em silêncio")
            << "UPDATE Deviro SET AreiaGrossa = 300 WHERE Codigo = 2; "
               "UPDATE Produtos SET NomeProduto = 'Areia Lavada' WHERE CodigoProduto = 2"
            << false << AreiaGrossa << 0.0 << 1.2 << semAviso << "";
        // The name matches whatever its case: 300 / 1.5 × 0.6 / 1000 = 0.12 m3.
        QTest::newRow("areia grossa pelo nome, sem distinguir maiúsculas")
            << "UPDATE Deviro SET AreiaGrossa = 300 WHERE Codigo = 2; "
               "UPDATE Produtos SET NomeProduto = 'AREIA GROSSA' WHERE CodigoProduto = 2"
            << false << AreiaGrossa << 0.12 << 1.2 << semAviso << "";
        // Unit names are compared with case, unlike the product names above, so M3 has no factor.
        // The material is skipped with a warning, and labour still moves.
        QTest::newRow("unidade M3 não é m3")
            << "INSERT INTO Unidades (CodigoUnidade, NomeUnidade) VALUES (50, 'M3'); "
               "UPDATE Produtos SET Unidade = 50 WHERE CodigoProduto = 1"
            << false << AreiaFina << 0.0 << 1.2
            << "O material \"Areia Fina\" do traço \"Fck 20\" não foi reservado: a unidade \"M3\" não tem fator"
            << "Material não reservado";
        // In a release the text and the title say "liberado" instead of "reservado", and the other
        // materials are still released, as the -1.2 of labour shows.
        QTest::newRow("unidade sem fator, liberando")
            << "UPDATE Produtos SET Unidade = 5 WHERE CodigoProduto = 5" << true << Pedra1 << 0.0 << -1.2
            << "O material \"Pedra 1\" do traço \"Fck 20\" não foi liberado"
            << "Material não liberado";
        QTest::newRow("unidade inexistente")
            << "UPDATE Produtos SET Unidade = 999 WHERE CodigoProduto = 1" << false << AreiaFina << 0.0 << 1.2
            << "O material \"Areia Fina\" do traço \"Fck 20\" não foi reservado: a "
               "unidade não foi encontrada"
            << "Unidade não encontrada";
        // Turning kilograms into litres divides by the density, and a density of 0 would make the
        // quantity infinite. The material is skipped with a warning instead.
        QTest::newRow("massa aparente 0 num traço por massa")
            << "UPDATE Deviro SET AparMiu = 0 WHERE Codigo = 2" << false << AreiaFina << 0.0 << 1.2
            << "O material \"Areia Fina\" do traço \"Fck 20\" não foi reservado: falta a massa unitária aparente do "
               "agregado miúdo"
            << "Material não reservado";
        // Here the density is needed the other way round: the 800 are litres, and a product kept
        // in tons needs their mass. A Null density counts as missing, like 0.
        QTest::newRow("ton sem massa aparente num traço por volume")
            << "UPDATE Deviro SET Volumetrico = 1, AparGra = NULL WHERE Codigo = 2; "
               "UPDATE Produtos SET Unidade = 2 WHERE CodigoProduto = 5"
            << false << Pedra1 << 0.0 << 1.2
            << "O material \"Pedra 1\" do traço \"Fck 20\" não foi reservado: falta a massa unitária aparente do "
               "agregado graúdo"
            << "Material não reservado";
        // The bags of cement are the mass divided by the product's weight, so a weight of 0 has to
        // be caught before the division.
        QTest::newRow("cimento sem peso")
            << "UPDATE Produtos SET Peso = 0 WHERE CodigoProduto = 7" << false << Cimento << 0.0 << 1.2
            << "O material \"Cimento 25\" do traço \"Fck 20\" não foi reservado: o "
               "produto não tem peso"
            << "Material não reservado";
        // Without a variant in use there is no recipe at all, so labour stays at 0 as well, unlike
        // in the rows above where only one material is skipped.
        QTest::newRow("nenhuma variante em uso")
            << "UPDATE Deviro SET Plantao = 0" << false << MaoDeObra << 0.0 << 0.0 << "Traço não encontrado!"
            << "Traço não encontrado";
    }
    void materiais() {
        QFETCH(QString, ajuste);
        QFETCH(bool, flag);
        QFETCH(qint64, material);
        QFETCH(double, esperado);
        QFETCH(double, maoDeObra);
        QFETCH(QString, aviso);
        QFETCH(QString, titulo);
        PastaDadosTeste dados;
        auto b = dados.abre();
        Arvore(*b);
        // The setup texts hold up to two statements parted by a semicolon, run one at a time. A
        // new row must therefore not use a semicolon inside a quoted value.
        for (const QString& sql : ajuste.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            b->executa(sql.trimmed());
        const Estoque antes = Le(*b, material);
        const AvisosReserva avisos = vendas::ReservandoMateriaisTraco(*b, 7, 0.6, flag);
        const Estoque depois = Le(*b, material);
        // An expected 0 must be met exactly, so a skipped material may not move even by a rounding
        // error.
        QCOMPARE(depois.reservado - antes.reservado, esperado);
        QCOMPARE(depois.disponivel, depois.fisico - depois.reservado);
        QCOMPARE(depois.semDono, antes.semDono);
        // Labour is checked in every row, because it shows that skipping one material does not
        // stop those that come after it.
        QCOMPARE(Le(*b, MaoDeObra).reservado, maoDeObra);
        if (aviso.isEmpty()) {
            QCOMPARE(Textos(avisos), QStringList());
        } else {
            QCOMPARE(avisos.size(), 1);
            // Only the start of the text is compared, so the end of the wording is free to change.
            // A failure prints the whole text.
            QVERIFY2(avisos[0].texto.startsWith(aviso), qPrintable(avisos[0].texto));
            QCOMPARE(avisos[0].titulo, titulo);
        }
    }

    // The order of the row changes over a table of trees: the mix materials before their product, a
    // product before its components, level by level, every occurrence of a component on its own.
    void ordemDasMudancas_data() {
        // "parent>component*quantity", blank-separated; "-": no composition, and mix 8 loses its
        // variant in use.
        QTest::addColumn<QString>("composicao");
        QTest::addColumn<int>("operacao"); // 0 ReservandoEstoque, 1 its release, 2 ReservandoComposicao
        QTest::addColumn<qint64>("produto");
        QTest::addColumn<double>("quantidade");
        QTest::addColumn<QStringList>("mudancas");
        QTest::addColumn<QStringList>("avisos");
        const QString exemplo = "201>202*2 201>203*4 202>204*3";
        // Level 1 holds B and X and level 2 holds C, so X is written before C although C belongs
        // to B, the first component. Going depth first would give 204 before 203.
        QTest::newRow("A de 2 B e 4 X, B de 3 C: +5 A, +10 B, +20 X, +30 C")
            << exemplo << 0 << TA << 5.0 << QStringList{"201:0:5", "202:0:10", "203:0:20", "204:0:30"} << QStringList();
        QTest::newRow("a mesma árvore liberada")
            << exemplo << 1 << TA << 5.0 << QStringList{"201:0:-5", "202:0:-10", "203:0:-20", "204:0:-30"}
            << QStringList();
        QTest::newRow("a mesma árvore de volta ao físico: só os compostos")
            << exemplo << 2 << TA << 5.0 << QStringList{"201:5:5", "202:10:10"} << QStringList();
        QTest::newRow("produto simples sozinho")
            << exemplo << 0 << TX << 3.0 << QStringList{"203:0:3"} << QStringList();
        // Were the mix counted, 4 × 100 l = 0.4 m3 would add a change of 4 of labour, product 15.
        QTest::newRow("simples com traço: sem materiais")
            << "" << 0 << TP << 4.0 << QStringList{"206:0:4"} << QStringList();
        // Rows written back unchanged still reach the log as 0:0, so this shows that all three are
        // saved. Product 15 is absent, because 0 units of M make no concrete.
        QTest::newRow("quantidade 0: toda linha gravada, sem traço")
            << "201>205*2 205>204*1" << 0 << TA << 0.0 << QStringList{"201:0:0", "205:0:0", "204:0:0"} << QStringList();
        // 2 × 100 / 1000 = 0.2 m3 of mix 8, at 10 of labour per m3, give 2 for product 15. It is
        // written before M itself.
        QTest::newRow("traço no topo: materiais antes do produto")
            << "" << 0 << TM << 2.0 << QStringList{"15:0:2", "205:0:2"} << QStringList();
        // 3 of A need 6 of M, hence 0.6 m3 and 6 of labour. The labour comes right before M and
        // after A, so materials are handled with their own product and not gathered for the whole
        // tree.
        QTest::newRow("traço no segundo nível: materiais entre o pai e o produto")
            << "201>205*2 201>203*1 205>204*1" << 0 << TA << 3.0
            << QStringList{"201:0:3", "15:0:6", "205:0:6", "203:0:3", "204:0:6"} << QStringList();
        // The two lines of 2 and 3 must not be merged into one change of 5.
        QTest::newRow("componente duas vezes no mesmo pai: duas mudanças")
            << "201>204*2 201>204*3" << 0 << TA << 1.0 << QStringList{"201:0:1", "204:0:2", "204:0:3"} << QStringList();
        // C is met on the first level with 1 and again under B with 1 × 2. Each meeting has its
        // own place in the order.
        QTest::newRow("componente sob dois pais, em níveis diferentes")
            << "201>202*1 201>204*1 202>204*2" << 0 << TA << 1.0
            << QStringList{"201:0:1", "202:0:1", "204:0:1", "204:0:2"} << QStringList();
        QTest::newRow("componente inexistente: aviso, o resto segue")
            << "201>999*1 201>203*2" << 0 << TA << 1.0 << QStringList{"201:0:1", "203:0:2"}
            << QStringList{"Produto não encontrado"};
        QTest::newRow("composição com componente inexistente")
            << "201>999*1 201>202*2" << 2 << TA << 1.0 << QStringList{"201:1:1", "202:2:2"}
            << QStringList{"Produto não encontrado"};
        QTest::newRow("traço sem variante em uso: aviso, o produto segue")
            << "-" << 0 << TM << 1.0 << QStringList{"205:0:1"} << QStringList{"Traço não encontrado!"};
    }
    void ordemDasMudancas() {
        QFETCH(QString, composicao);
        QFETCH(int, operacao);
        QFETCH(qint64, produto);
        QFETCH(double, quantidade);
        QFETCH(QStringList, mudancas);
        QFETCH(QStringList, avisos);
        PastaDadosTeste dados;
        auto b = dados.abre();
        ProdutosDaTabela(*b);
        // An empty text and "-" are not the same: both store no composition, but only "-" takes
        // the mix out of use.
        if (composicao == QLatin1String("-"))
            b->executa("UPDATE Deviro SET Plantao = 0");
        else
            for (const QString& c : composicao.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                // "201>202*2" splits into parent 201 and "202*2", and that into component 202 and
                // quantity 2.
                const QStringList pf = c.split(QLatin1Char('>'));
                const QStringList cq = pf[1].split(QLatin1Char('*'));
                b->executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (?, ?, ?)",
                           {pf[0].toLongLong(), cq[0].toLongLong(), cq[1].toDouble()});
            }
        // Starts the log after the setup, whose own UPDATE of Produtos would otherwise open the
        // list.
        RegistraMudancas(*b);
        comum::Transacao t(*b);
        const AvisosReserva r = operacao == 2 ? vendas::ReservandoComposicao(*b, produto, quantidade, false)
                                              : vendas::ReservandoEstoque(*b, produto, quantidade, operacao == 1);
        t.confirma();
        QCOMPARE(Mudancas(*b), mudancas);
        QCOMPARE(Textos(r), avisos);
    }

    // The cycle's refusal names the product met again, in the catalog's words.
    void cicloNomeado() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        ProdutosDaTabela(*b);
        // The loop runs from 205 to 202 and back, below the root 201. The refusal must therefore
        // name Laje M, the product met twice, and not Painel A, where the walk began.
        b->executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES "
                   "(201, 205, 1), (205, 202, 1), (202, 205, 2)");
        RegistraMudancas(*b);
        try {
            vendas::ReservandoEstoque(*b, TA, 1, false);
            QFAIL("o ciclo não foi recusado");
        } catch (const produtos::ErroComposicao& e) {
            QCOMPARE(e.texto(), QStringLiteral("Composição circular: o produto Laje M contém a si mesmo."));
        }
        // An empty log proves more than equal values would: not even an unchanged row was written
        // before the refusal.
        QCOMPARE(Mudancas(*b), QStringList());
    }

    // The row change production and payables call for their own steps.
    void mudandoEstoque_data() {
        QTest::addColumn<qint64>("produto");
        QTest::addColumn<QString>("antes"); // Fisico, Reservado, Disponivel, SemDono ("" for Null)
        QTest::addColumn<double>("deltaFisico");
        QTest::addColumn<double>("deltaReservado");
        QTest::addColumn<QString>("depois");
        // 10 + 3 = 13 and 4 - 1 = 3, so Disponivel is 13 - 3 = 10. The stored 0 and 99 play no
        // part, since Disponivel and SemDono are worked out again from the new values.
        QTest::newRow("composto, disponível positivo: sem dono é o disponível")
            << TA << "10 4 0 99" << 3.0 << -1.0 << "13 3 10 10";
        QTest::newRow("composto, disponível negativo: sem dono 0") << TA << "10 4 0 99" << -8.0 << 0.0 << "2 4 -2 0";
        QTest::newRow("simples: sem dono 0") << TX << "10 4 0 99" << 0.0 << 2.0 << "10 6 4 0";
        // A stored value apart from the rule (a fabrication order's old subtraction) is set right.
        QTest::newRow("sem movimento, só a regra") << TA << "10 4 6 1" << 0.0 << 0.0 << "10 4 6 6";
        // Three blanks split into four empty fields, so all four columns start as Null and the
        // changes count from 0.
        QTest::newRow("nulos contam 0") << TA << "   " << 5.0 << 2.0 << "5 2 3 3";
        // The leading blank makes Fisico Null. With no movement it must stay Null and not become
        // 0, while Disponivel still counts it as 0: 0 - 2 = -2.
        QTest::newRow("físico nulo sem movimento fica nulo") << TX << " 1 0 7" << 0.0 << 1.0 << " 2 -2 0";
    }
    void mudandoEstoque() {
        QFETCH(qint64, produto);
        QFETCH(QString, antes);
        QFETCH(double, deltaFisico);
        QFETCH(double, deltaReservado);
        QFETCH(QString, depois);
        PastaDadosTeste dados;
        auto b = dados.abre();
        ProdutosDaTabela(*b);
        // This split must keep its empty parts, unlike the others in the file: an empty field
        // stands for Null, and dropping it would shift the later values into the wrong columns.
        const QStringList a = antes.split(QLatin1Char(' '));
        QVariantList v;
        for (const QString& x : a)
            v << (x.isEmpty() ? QVariant() : QVariant(x.toDouble()));
        v << produto;
        b->executa("UPDATE Produtos SET Fisico = ?, Reservado = ?, Disponivel = ?, SemDono = ? WHERE CodigoProduto = ?",
                   v);
        // Keeps the lines of Tudo that do not start with this product's code. The colon in the
        // pattern makes the whole code match, so 201 does not also drop a longer code that begins
        // with 201.
        const QStringList outros = Tudo(*b).filter(QRegularExpression(QStringLiteral("^(?!%1:)").arg(produto)));
        QVERIFY(vendas::MudandoEstoque(*b, produto, deltaFisico, deltaReservado));
        QSqlQuery q = b->consulta("SELECT Fisico, Reservado, Disponivel, SemDono FROM Produtos WHERE CodigoProduto = ?",
                                  {produto});
        QVERIFY(q.next());
        QStringList lido;
        // Reads the four columns with Null as an empty text, the form used in the data rows. Le
        // cannot serve here, because it reads Null as 0.
        for (int i = 0; i < 4; ++i)
            lido << (q.value(i).isNull() ? QString() : QString::number(q.value(i).toDouble()));
        q.finish();
        QCOMPARE(lido.join(QLatin1Char(' ')), depois);
        QCOMPARE(Tudo(*b).filter(QRegularExpression(QStringLiteral("^(?!%1:)").arg(produto))), outros);
        // The result tells whether the product exists: false for a missing code, and no exception.
        QVERIFY(!vendas::MudandoEstoque(*b, 999, 1, 1));
    }

    // The list production applies with its own row change: the same materials and quantities the
    // reservation moves, read without writing, the warnings worded by the caller.
    void materiaisDoTraco() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        Arvore(*b);
        const QStringList antes = Tudo(*b);
        // The last argument is the word the warnings use for what did not happen to a material.
        // Reservation says "reservado" or "liberado"; this caller says "baixado".
        vendas::MateriaisTraco m = vendas::MateriaisDoTraco(*b, 7, 0.6, QStringLiteral("baixado"));
        QVERIFY(m.Encontrado);
        QCOMPARE(Textos(m.Avisos), QStringList());
        QStringList lista;
        for (const vendas::MaterialTraco& x : m.Materiais)
            lista << QStringLiteral("%1 %2 %3").arg(x.CodigoProduto).arg(x.NomeProduto).arg(x.Quantidade);
        // The order is part of the check: cement, sand, coarse aggregate, additive, labour.
        // Materials with quantity 0 or without a product code are not in the list.
        QCOMPARE(lista, (QStringList{"7 Cimento 25 4.2", "1 Areia Fina 0.16", "5 Pedra 1 0.3", "105 Aditivo 1.8",
                                     "15 Mão-de-Obra 1.2"}));
        QCOMPARE(Tudo(*b), antes);

        // The reservation moves exactly that list.
        vendas::ReservandoMateriaisTraco(*b, 7, 0.6, false);
        // Each material started with Reservado 0, so after one reservation the column must equal
        // the listed quantity.
        for (const vendas::MaterialTraco& x : m.Materiais)
            QCOMPARE(Le(*b, x.CodigoProduto).reservado, x.Quantidade);

        b->executa("UPDATE Produtos SET Peso = 0 WHERE CodigoProduto = 7");
        m = vendas::MateriaisDoTraco(*b, 7, 0.6, QStringLiteral("baixado"));
        // Cement, now without a weight, leaves the list and becomes a warning, so fine sand moves
        // up to the first place.
        QCOMPARE(m.Materiais.size(), 4);
        QCOMPARE(m.Materiais[0].NomeProduto, QStringLiteral("Areia Fina"));
        QCOMPARE(Textos(m.Avisos),
                 QStringList{"O material \"Cimento 25\" do traço \"Fck 20\" não foi baixado: o produto não tem peso."});
        QCOMPARE(m.Avisos[0].titulo, QStringLiteral("Material não baixado"));

        b->executa("UPDATE Deviro SET Plantao = 0");
        m = vendas::MateriaisDoTraco(*b, 7, 0.6, QStringLiteral("baixado"));
        // Encontrado is what tells a caller that the mix has no variant in use; an empty list
        // alone could also come from a mix whose materials were all skipped.
        QVERIFY(!m.Encontrado);
        QVERIFY(m.Materiais.isEmpty());
        QCOMPARE(Textos(m.Avisos), QStringList{"Traço não encontrado!"});
    }

    // A warning met on a mix inside the walk reaches the walk's caller; the product is reserved.
    void avisoDoTracoNaArvore() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        Arvore(*b);
        // A Null weight is handled like a weight of 0. The walk still goes on: cement stays at 0,
        // while A gets its 5 and labour its 2 × 2 m3 = 4.
        b->executa("UPDATE Produtos SET Peso = NULL WHERE CodigoProduto = 7");
        const AvisosReserva avisos = vendas::ReservandoEstoque(*b, A, 5, false);
        QCOMPARE(avisos.size(), 1);
        QVERIFY(avisos[0].texto.contains(QStringLiteral("Cimento 25")));
        QCOMPARE(Le(*b, Cimento).reservado, 0.0);
        QCOMPARE(Le(*b, A).reservado, 5.0);
        QCOMPARE(Le(*b, MaoDeObra).reservado, 4.0);
    }
};

// Runs the tests on a QCoreApplication, without a GUI. The moc file is included after it because
// the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstReserva)
#include "tst_reserva.moc"
