// The stock a document's deliveries move (plain and composite products, purchase and sale, given
// back and applied) and the delete of a purchase with its cascade, its refusal when the bank has
// moved on, under the crash harness and against another PC changing the same stock.
#include "core/BancoDados.h"
#include "core/Estoque.h"
#include "core/Exclusao.h"
#include "core/Moeda.h"
#include "core/Transacao.h"
#include "products/core/ArvoreComposicao.h"
#include "sales/core/Reserva.h"
#include "testing/DoisEscritores.h"
#include "testing/Fixture.h"
#include "testing/Queda.h"
#include <QMap>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <cmath>

using comum::BancoDados;
using comum::Moeda;
using pagar::ResultadoExclusao;
using pagar::TotalEntregue;

namespace {

// A (101) is made of 2 composite B (102) and 3 plain C (103); B of 5 plain D (104); P (105) is plain;
// E (106) names a product that no longer exists (198) and 1 B. Every one starts at Fisico 100, Reservado 20.
void Catalogo(BancoDados& b) {
    // Composto is stored as -1 for a composite and 0 for a plain product. Each row begins in
    // balance: Disponivel is 100 - 20 = 80, and SemDono is 80 on the composites and 0 on the plain
    // ones. ConfereEstoque relies on that start, so a product added here has to keep to it.
    b.executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, Composto, Fisico, Reservado, Disponivel, SemDono) "
              "VALUES (101, 'Poste A', -1, 100, 20, 80, 80), (102, 'Cruzeta B', -1, 100, 20, 80, 80), "
              "(103, 'Ferro C', 0, 100, 20, 80, 0), (104, 'Cimento D', 0, 100, 20, 80, 0), "
              "(105, 'Areia P', 0, 100, 20, 80, 0), (106, 'Laje E', -1, 100, 20, 80, 80)");
    // 198 is left without a row in Produtos on purpose: it is the component the warning rows of
    // estoque_data need. B sits inside both A and E, so moving either of them also moves B.
    b.executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES "
              "(101, 102, 2), (101, 103, 3), (102, 104, 5), (106, 198, 1), (106, 102, 1)");
}

// "5:10 1:3" -> {(5, 10), (1, 3)}
QList<TotalEntregue> Totais(const QString& texto) {
    // Empty text gives an empty list, which is how the data rows say that a pass has nothing to
    // give back or to apply.
    QList<TotalEntregue> t;
    for (const QString& par : texto.split(' ', Qt::SkipEmptyParts))
        t.append({par.section(':', 0, 0).toLongLong(), par.section(':', 1, 1).toDouble()});
    return t;
}

// One row of Produtos as the checks need it. The zero defaults matter: QMap::value returns them
// for a missing product, so a row that vanished compares as zero stock and not as unchanged.
struct Estoque {
    double Fisico = 0, Reservado = 0, Disponivel = 0, SemDono = 0;
    // Not a quantity, but needed to work out SemDono, whose rule depends on whether the product is
    // composite.
    bool Composto = false;
};

// Takes the whole product table in one read, keyed by CodigoProduto, so that a copy from before an
// operation can be set against one from after it.
QMap<qint64, Estoque> LeEstoque(BancoDados& b) {
    QMap<qint64, Estoque> m;
    QSqlQuery q =
        b.consulta("SELECT CodigoProduto, Fisico, Reservado, Disponivel, SemDono, Composto <> 0 FROM Produtos");
    // Column 5 is the SQL comparison Composto <> 0, which yields 0 or 1, so the stored -1 never
    // has to be interpreted here.
    while (q.next())
        m[q.value(0).toLongLong()] = {q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble(),
                                      q.value(4).toDouble(), q.value(5).toInt() != 0};
    return m;
}

// Each product's stock against its start moved by "codigo:fisico/reservado ..."; the others as they
// started. Disponivel must be Fisico - Reservado on every row written, and SemDono follow it by the
// stock engine's rule (the catalogue starts by the rule, so a row written with no net change keeps it).
QString ConfereEstoque(BancoDados& b, const QMap<qint64, Estoque>& antes, const QString& deltas) {
    // Parsed expectations by product. "101:-1/-1 102:-2/-2" becomes {101: (-1, -1), 102: (-2,
    // -2)}; the text after the colon is cut again at the slash.
    QMap<qint64, QPair<double, double>> d;
    for (const QString& s : deltas.split(' ', Qt::SkipEmptyParts))
        d[s.section(':', 0, 0).toLongLong()] = {s.section(':', 1).section('/', 0, 0).toDouble(),
                                                s.section(':', 1).section('/', 1, 1).toDouble()};
    const QMap<qint64, Estoque> depois = LeEstoque(b);
    // The walk follows the starting products, so one that is missing from deltas is still checked,
    // against a movement of zero.
    for (auto i = antes.cbegin(); i != antes.cend(); ++i) {
        const Estoque& a = i.value();
        const Estoque& n = depois.value(i.key());
        const auto [df, dr] = d.value(i.key());
        // Being listed is not the same as being left out, even with 0/0: a listed product has
        // Disponivel and SemDono worked out again from the stock just read, while one left out
        // must still have its starting values. For "101:-1/-1" Fisico goes to 99 and Reservado to
        // 19, so Disponivel is expected to stay at 80.
        const double disponivel = d.contains(i.key()) ? n.Fisico - n.Reservado : a.Disponivel;
        const double semDono = d.contains(i.key()) ? vendas::SemDonoPelaRegra(a.Composto, disponivel) : a.SemDono;
        // Quantities are doubles, hence the small tolerance instead of equality. The first product
        // that differs ends the check, with the values found and then the expected ones in the
        // message.
        if (std::abs(n.Fisico - (a.Fisico + df)) > 1e-9 || std::abs(n.Reservado - (a.Reservado + dr)) > 1e-9 ||
            std::abs(n.Disponivel - disponivel) > 1e-9 || std::abs(n.SemDono - semDono) > 1e-9)
            return QStringLiteral("produto %1: Fisico %2 Reservado %3 Disponivel %4 SemDono %5; esperado %6 %7 %8 %9")
                .arg(i.key())
                .arg(n.Fisico)
                .arg(n.Reservado)
                .arg(n.Disponivel)
                .arg(n.SemDono)
                .arg(a.Fisico + df)
                .arg(a.Reservado + dr)
                .arg(disponivel)
                .arg(semDono);
    }
    // An empty string means that all products matched; callers test isEmpty() and print the text
    // otherwise.
    return {};
}

// Accounts 1 (1.000,00) and 2 (500,00). Purchase 10: instalments of 100 and 50 on account 1 and 30
// on account 2 with their three cheques, two money-out cash-book rows and a sale's money-in row of
// the same number; items: P twice (delivered 10, one total), A delivered 1, and an account item whose
// code is P's; deliveries of P and A. Purchase 11 has rows of its own that must stay.
void Compras(BancoDados& b) {
    // Deliveries are only recorded below, not applied: Produtos keeps the catalogue's 100 and 20.
    // Tests of the delete therefore expect stock to fall below that start.
    Catalogo(b);
    b.executa("INSERT INTO BancosContas (CodigoBanco, Descricao, SaldoAtual, SaldoBanco) VALUES "
              "(1, 'Itaú Movimento', 1000, 1000), (2, 'Bradesco', 500, 500)");
    b.executa("INSERT INTO Compra (Codigo, NumeroDocumento, CodigoFornecedor, ValorTotal) VALUES "
              "(10, 'NF 1', 1, 1800000), (11, 'NF 2', 1, 100000)");
    // ValorPagto is kept in ten-thousandths, so 1000000 is 100,00, while the matching
    // BancosControle row below holds a plain 100. The two have to be changed together.
    b.executa("INSERT INTO CompraPagamentos (Codigo, CodigoBanco, NumeroCheque, ValorPagto) VALUES "
              "(10, 1, '000101', 1000000), (10, 1, '000102', 500000), (10, 2, '7', 300000), (11, 1, '000103', 100000)");
    // Operacao 0 is money that left the account, so removing the row adds its Valor back.
    // Conciliado and Cancelado at 0 are what lets the delete go ahead; bancoMudou_data flips them
    // one by one.
    b.executa("INSERT INTO BancosControle (CodigoBanco, CodigoCompra, NumCheque, Valor, Operacao, Conciliado, "
              "Cancelado) VALUES (1, 10, '000101', 100, 0, 0, 0), (1, 10, '000102', 50, 0, 0, 0), "
              "(2, 10, '7', 30, 0, 0, 0), (1, 11, '000103', 10, 0, 0, 0)");
    // Entrada tells the two kinds of row apart: 0 is money out and -1 is money in. The 75 shares
    // number 10 with the purchase but belongs to a sale, so a delete by number alone would take it
    // too.
    b.executa("INSERT INTO Ordalim (CodVendaCompra, Entrada, Valor) VALUES (10, 0, 100), (10, 0, 50), (10, -1, 75), "
              "(11, 0, 10)");
    // Produto is -1 for a product and 0 for an account item. QdeEntregue repeats the product's
    // whole delivered total on each of its lines, so P's two lines mean 10 delivered, not 20, and
    // the 3 on the account item must not count towards product 105.
    b.executa("INSERT INTO CompraProdutos (Codigo, Produto, CodigoProduto, QdeComprada, QdeEntregue, Entregue) VALUES "
              "(10, -1, 105, 10, 10, 1), (10, -1, 105, 4, 10, 1), (10, -1, 101, 2, 1, 2), (10, 0, 105, 1, 3, 1), "
              "(11, -1, 105, 1, 1, 1)");
    b.executa("INSERT INTO CompraEntregas (Codigo, CodigoProduto, Produto, NumeroDocto, QdeEntregue, Entregue) VALUES "
              "(10, 105, -1, 'R1', 10, -1), (10, 101, -1, 'R2', 1, -1), (11, 105, -1, 'R3', 1, -1)");
}

int Conta(BancoDados& b, const QString& sql) {
    return b.valor(sql).toInt();
}

// Goes through Moeda so that balances are compared as money and not as raw doubles.
Moeda Saldo(BancoDados& b, int conta) {
    return Moeda::deDouble(b.valor("SELECT SaldoAtual FROM BancosContas WHERE CodigoBanco = ?", {conta}).toDouble());
}

// Every row of the tables a delete touches, for "nothing changed".
QStringList Retrato(BancoDados& b) {
    // Each row becomes one line such as "Compra|10|...", with the table name first, so that
    // callers can filter by table. Ordering by rowid keeps two readings of unchanged data
    // identical.
    QStringList linhas;
    for (const char* t : {"Compra", "CompraPagamentos", "CompraProdutos", "CompraEntregas", "Ordalim", "BancosControle",
                          "BancosContas", "Produtos"}) {
        QSqlQuery q = b.consulta(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(t)));
        while (q.next()) {
            QStringList c{QLatin1String(t)};
            for (int i = 0; i < q.record().count(); ++i)
                c << q.value(i).toString();
            linhas << c.join('|');
        }
    }
    return linhas;
}

// The same eight tables that Retrato reads, here for the crash harness. A table newly touched by
// the delete has to be added to both lists.
const QStringList TabelasExclusao{"Compra",  "CompraPagamentos", "CompraProdutos", "CompraEntregas",
                                  "Ordalim", "BancosControle",   "BancosContas",   "Produtos"};

} // namespace

// QtTest runs the private slots in order and feeds each one from the slot of the same name ending
// in _data, when there is one. The tests build their own database in a fresh PastaDadosTeste, so
// none depends on what an earlier one left.
class TstPagarExclusao : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // lidos is what gets given back and atuais what gets applied, each as a delivered total per
    // product. The expected delta is the difference between them, added to stock for a purchase
    // and taken off for a sale.
    void estoque_data() {
        QTest::addColumn<bool>("venda");
        QTest::addColumn<bool>("soArvore"); // MovimentandoEstoque alone (lidos: its product; atuais: Flag)
        QTest::addColumn<QString>("lidos");
        QTest::addColumn<QString>("atuais");
        QTest::addColumn<QString>("deltas");
        QTest::addColumn<int>("avisos");

        QTest::newRow("compra simples entregue 10: Fisico sobe e Disponivel acompanha") << false << false << ""
                                                                                        << "105:10"
                                                                                        << "105:10/0" << 0;
        // Giving back 10 takes Fisico down by 10 and applying 7 puts 7 back, a net of -3. A
        // purchase leaves Reservado alone.
        QTest::newRow("compra simples de 10 para 7") << false << false << "105:10"
                                                     << "105:7"
                                                     << "105:-3/0" << 0;
        // A sale's delivery lowers both figures by 4, to 96 and 16, so Disponivel stays at 80: the
        // goods had already been set aside.
        QTest::newRow("venda simples de 0 para 4: Fisico e Reservado descem") << true << false << ""
                                                                              << "105:4"
                                                                              << "105:-4/-4" << 0;
        // One A carries 2 B with it. C inside A and D inside B are plain components, and these
        // stay where they are even though their parents move.
        QTest::newRow("venda composta A entregue 1: A e B movem, C e D não") << true << false << ""
                                                                             << "101:1"
                                                                             << "101:-1/-1 102:-2/-2" << 0;
        QTest::newRow("venda composta A devolvida") << true << false << "101:1"
                                                    << ""
                                                    << "101:1/1 102:2/2" << 0;
        // The component quantity multiplies down the tree: 6 A times 2 B each gives 12.
        QTest::newRow("compra composta A entregue 6") << false << false << ""
                                                      << "101:6"
                                                      << "101:6/0 102:12/0" << 0;
        QTest::newRow("compra composta A devolvida 6") << false << false << "101:6"
                                                       << ""
                                                       << "101:-6/0 102:-12/0" << 0;
        // The products are listed with 0/0 instead of being left out, so that the rule for
        // Disponivel and SemDono is checked on them after both passes.
        QTest::newRow("nada mudou: as passagens se anulam") << true << false << "101:3 105:5"
                                                            << "101:3 105:5"
                                                            << "101:0/0 102:0/0 105:0/0" << 0;
        // 199 has no row in Produtos. The unknown code costs one warning and does not stop P,
        // which comes after it in the list.
        QTest::newRow("produto sumido: avisa e os outros movem") << false << false << ""
                                                                 << "199:4 105:2"
                                                                 << "105:2/0" << 1;
        // Here the product exists and one of its components, 198, does not. The walk warns once
        // and carries on to B.
        QTest::newRow("componente sumido: avisa, E e B movem") << false << false << ""
                                                               << "106:1"
                                                               << "106:1/0 102:1/0" << 1;
        // On its own MovimentandoEstoque handles composites only: a plain product neither moves
        // nor raises a warning.
        QTest::newRow("MovimentandoEstoque com produto simples não move") << false << true << "105:3"
                                                                          << ""
                                                                          << "" << 0;
        // The word "aplica" has no meaning of its own; any text in atuais makes the flag true, and
        // empty text makes it false.
        QTest::newRow("MovimentandoEstoque venda aplicando") << true << true << "101:1"
                                                             << "aplica"
                                                             << "101:-1/-1 102:-2/-2" << 0;
        QTest::newRow("MovimentandoEstoque compra devolvendo") << false << true << "101:2"
                                                               << ""
                                                               << "101:-2/0 102:-4/0" << 0;
    }
    void estoque() {
        QFETCH(bool, venda);
        QFETCH(bool, soArvore);
        QFETCH(QString, lidos);
        QFETCH(QString, atuais);
        QFETCH(QString, deltas);
        QFETCH(int, avisos);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Catalogo(*b);
        const auto antes = LeEstoque(*b);
        QStringList ditos;
        {
            comum::Transacao t(*b); // the caller's transaction, as the save's
            if (soArvore) {
                // first() needs at least one entry, so each row with soArvore set must name its
                // product in lidos.
                const TotalEntregue e = Totais(lidos).first();
                ditos = pagar::MovimentandoEstoque(*b, venda, e.CodigoProduto, e.QdeEntregue, !atuais.isEmpty());
            } else {
                ditos = pagar::PassesDeEstoque(*b, venda, Totais(lidos), Totais(atuais));
            }
            t.confirma();
        }
        // The warnings are compared as a whole list: exactly as many copies of this text as the
        // row asks for, and an empty list when it asks for none.
        QCOMPARE(ditos, QStringList(avisos, QStringLiteral("Produto não encontrado")));
        const QString falha = ConfereEstoque(*b, antes, deltas);
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    // A composition that contains itself is refused by the walk before any product of either pass
    // moved, and a delete that meets it deletes nothing.
    void ciclo() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Compras(*b);
        // Closes the loop A (101) -> B (102) -> D (104) -> A.
        b->executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (104, 101, 1)");
        // D was plain in the catalogue and now has a component, so its flag has to agree with the
        // new composition row.
        b->executa("UPDATE Produtos SET Composto = -1 WHERE CodigoProduto = 104");
        const QStringList antes = Retrato(*b);
        bool recusado = false;
        try {
            comum::Transacao t(*b);
            // P is in both passes and comes before A, the product that leads into the loop. The
            // exception leaves the block before confirma(), so the transaction ends unconfirmed.
            pagar::PassesDeEstoque(*b, false, Totais("105:10"), Totais("105:3 101:1"));
            t.confirma();
        } catch (const produtos::ErroComposicao&) {
            recusado = true;
        }
        QVERIFY(recusado);
        QCOMPARE(Retrato(*b), antes);
        // Purchase 10 delivered one A, so giving its stock back walks into the loop. No
        // transaction is opened here, so the unchanged tables depend on ExcluindoCompra alone.
        QVERIFY_THROWS_EXCEPTION(produtos::ErroComposicao, pagar::ExcluindoCompra(*b, 10));
        QCOMPARE(Retrato(*b), antes);
    }

    void cascata() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Compras(*b);
        // Taken before the delete, while P is still at 100. Giving back the delivered 10 leaves
        // 90; counting both of P's lines would leave 80, and the account item would take off 3
        // more.
        const auto estoque = LeEstoque(*b);
        // Keeps the lines of the tables whose name starts with Compra and whose first column is
        // 11, that is, purchase 11's own rows.
        const QStringList compra11 = Retrato(*b).filter(QRegularExpression("^(Compra\\w*)\\|11\\|"));

        // The cheques on account 1 took 100 + 50 and the one on account 2 took 30, so the balances
        // should go from 1000 to 1150 and from 500 to 530.
        const ResultadoExclusao r = pagar::ExcluindoCompra(*b, 10);
        QCOMPARE(r.situacao, ResultadoExclusao::Excluida);
        QVERIFY(r.avisos.isEmpty());
        for (const char* t : {"Compra", "CompraPagamentos", "CompraProdutos", "CompraEntregas"})
            QCOMPARE(Conta(*b, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Codigo = 10").arg(QLatin1String(t))), 0);
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM BancosControle WHERE CodigoCompra = 10"), 0);
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM Ordalim WHERE CodVendaCompra = 10 AND Entrada = 0"), 0);
        // The sale's money-in row with the same number has to survive.
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM Ordalim WHERE CodVendaCompra = 10 AND Entrada = -1"), 1);
        // Each cheque's amount back to its own account.
        QCOMPARE(Saldo(*b, 1), Moeda::deInteiro(1150));
        QCOMPARE(Saldo(*b, 2), Moeda::deInteiro(530));
        // P's delivered total given back once, though listed twice; the account item moves nothing.
        const QString falha = ConfereEstoque(*b, estoque, "105:-10/0 101:-1/0 102:-2/0");
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
        // The other purchase is untouched.
        QCOMPARE(Retrato(*b).filter(QRegularExpression("^(Compra\\w*)\\|11\\|")), compra11);
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM BancosControle WHERE CodigoCompra = 11"), 1);
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM Ordalim WHERE CodVendaCompra = 11"), 1);
        // Gone already (another PC): nothing to do.
        QCOMPARE(pagar::ExcluindoCompra(*b, 10).situacao, ResultadoExclusao::NaoEncontrada);
    }

    // Variations on purchase 10: when the bank has moved on nothing at all is deleted; otherwise the
    // purchase goes and each account gets back what its removed movements had taken.
    void bancoMudou_data() {
        // sql may hold several statements separated by semicolons; the test runs them one at a
        // time. The balances are whole amounts, and a saldo2 of 0 means that account 2 no longer
        // exists.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("situacao");
        QTest::addColumn<int>("saldo1");
        QTest::addColumn<int>("saldo2");

        // Held as int because the situacao column is an int. Rows that expect a refusal carry the
        // starting balances, which the comparison of all tables already covers.
        const int recusa = ResultadoExclusao::ChequesCompensados, ok = ResultadoExclusao::Excluida;
        QTest::newRow("um cheque conciliado")
            << "UPDATE BancosControle SET Conciliado = -1 WHERE NumCheque = '7'" << recusa << 1000 << 500;
        QTest::newRow("um cheque cancelado")
            << "UPDATE BancosControle SET Cancelado = -1 WHERE NumCheque = '000102'" << recusa << 1000 << 500;
        // Three instalments name an account but only two movements are left, so one cheque has
        // gone out of the register and the purchase can't be undone from here.
        QTest::newRow("um cheque já arquivado (2 de 3 no registro)")
            << "DELETE FROM BancosControle WHERE NumCheque = '000101'" << recusa << 1000 << 500;
        // No movements at all is still a refusal while the instalments name an account; compare
        // the next row, where the instalments are gone too.
        QTest::newRow("todos arquivados")
            << "DELETE FROM BancosControle WHERE CodigoCompra = 10" << recusa << 1000 << 500;
        QTest::newRow("sem parcelas e sem cheques")
            << "DELETE FROM CompraPagamentos WHERE Codigo = 10; DELETE FROM BancosControle WHERE CodigoCompra = 10"
            << ok << 1000 << 500;
        // An instalment with CodigoBanco 0 expects no cheque, so three instalments and no
        // movements agree.
        QTest::newRow("parcelas sem conta, sem cheques")
            << "UPDATE CompraPagamentos SET CodigoBanco = 0 WHERE Codigo = 10; "
               "DELETE FROM BancosControle WHERE CodigoCompra = 10"
            << ok << 1000 << 500;
        // Two instalments with an account against two movements: they match, and only account 1
        // gets money back, 1000 + 150.
        QTest::newRow("uma parcela sem conta ao lado das outras")
            << "UPDATE CompraPagamentos SET CodigoBanco = 0 WHERE NumeroCheque = '7'; "
               "DELETE FROM BancosControle WHERE NumCheque = '7'"
            << ok << 1150 << 500;
        QTest::newRow("conta apagada depois: o cheque sai, saldo de ninguém")
            << "DELETE FROM BancosContas WHERE CodigoBanco = 2" << ok << 1150 << 0;
        // Operacao 3 is a credit, so removing it takes the 5 off again: 500 + 30 - 5 = 525. It
        // also leaves four movements for three instalments, and having more than expected is no
        // reason to refuse.
        QTest::newRow("crédito ligado à compra é devolvido com o sinal dele")
            << "INSERT INTO BancosControle (CodigoBanco, CodigoCompra, Valor, Operacao, Conciliado, Cancelado) "
               "VALUES (2, 10, 5, 3, 0, 0)"
            << ok << 1150 << 525;
    }
    void bancoMudou() {
        QFETCH(QString, sql);
        QFETCH(int, situacao);
        QFETCH(int, saldo1);
        QFETCH(int, saldo2);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Compras(*b);
        // The split is a plain cut at each semicolon, so the statements above must not have one
        // inside a quoted value.
        for (const QString& s : sql.split(';', Qt::SkipEmptyParts))
            b->executa(s);
        // Taken after the variation, so a refusal is measured against the altered data and not
        // against what Compras wrote.
        const QStringList antes = Retrato(*b);

        const ResultadoExclusao r = pagar::ExcluindoCompra(*b, 10);
        QCOMPARE(int(r.situacao), situacao);
        if (situacao == ResultadoExclusao::ChequesCompensados) {
            QCOMPARE(Retrato(*b), antes);
            return;
        }
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM Compra WHERE Codigo = 10"), 0);
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM BancosControle WHERE CodigoCompra = 10"), 0);
        QCOMPARE(Saldo(*b, 1), Moeda::deInteiro(saldo1));
        // Skipped when the row removed account 2, since there is no balance left to read.
        if (saldo2) QCOMPARE(Saldo(*b, 2), Moeda::deInteiro(saldo2));
    }

    void textos() {
        // Pins the wording to the letter, including the bare carriage returns between the lines.
        QCOMPARE(pagar::TextoChequesCompensados(), QStringLiteral("Algum lançamento já foi compensado no banco.\r"
                                                                  "Não é possível excluir, por aqui, o mesmo.\r"
                                                                  "Tente resolver de outra forma no controle "
                                                                  "bancário."));
        QCOMPARE(pagar::TituloChequesCompensados(), QStringLiteral("Cheques compensados"));
    }

    void queda() {
        // The setup and the delete are handed over as separate steps, so that only the delete is
        // the operation under test, and TabelasExclusao names the tables concerned.
        const auto r = comum::teste::VerificaQueda(
            [](BancoDados& b) { Compras(b); }, [](BancoDados& b) { pagar::ExcluindoCompra(b, 10); }, TabelasExclusao);
        QVERIFY2(r.ok, qPrintable(r.texto));
    }

    // One PC deletes purchases that delivered P and A while another moves P's and B's stock: every
    // delete and every change is counted exactly once in the stock and the balance.
    void doisEscritores() {
        // Writer 0 deletes a different purchase on each turn, numbered from 1000. The other writer
        // adds 1 to P's Fisico and 0.5 to its Reservado, and 1 to B's Fisico.
        comum::teste::DoisEscritores escritores([](BancoDados& b, const comum::teste::Execucao& e) {
            if (e.escritor == 0) {
                pagar::ExcluindoCompra(b, 1000 + e.vez);
                return;
            }
            comum::Transacao t(b);
            vendas::MudandoEstoque(b, 105, 1, 0.5);
            vendas::MudandoEstoque(b, 102, 1, 0);
            // Written in the same transaction as the stock changes, so finding the row with this
            // label later proves that the turn's changes were committed with it.
            b.executa("INSERT INTO Ordalim (CodVendaCompra, Historico, Entrada) VALUES (0, ?, -1)", {e.etiqueta});
            t.confirma();
        });
        // Inside this slot the name hides the Compras function; the setup here calls Catalogo and
        // builds its own purchases.
        constexpr int Compras = 3000;
        comum::teste::PastaDadosTeste dados;
        {
            // The inner block ends before the writers start, so the setup's own handle is out of
            // the way by then.
            auto b = dados.abre();
            Catalogo(*b);
            b->executa("INSERT INTO BancosContas (CodigoBanco, Descricao, SaldoAtual) VALUES (1, 'Caixa', 0)");
            // Counts from 1000 to 3999, which is 3000 purchases; each insert below puts this text
            // in front of its SELECT.
            const QString n = QStringLiteral("WITH RECURSIVE n(c) AS (SELECT 1000 UNION ALL SELECT c + 1 FROM n "
                                             "WHERE c < %1) ")
                                  .arg(1000 + Compras - 1);
            b->executa(n + "INSERT INTO Compra (Codigo) SELECT c FROM n");
            b->executa(n + "INSERT INTO CompraPagamentos (Codigo, CodigoBanco, ValorPagto) SELECT c, 1, 10000 FROM n");
            // Each purchase has a single movement of 1 and the account starts at 0, so the final
            // balance equals the number of purchases deleted.
            b->executa(n + "INSERT INTO BancosControle (CodigoBanco, CodigoCompra, Valor, Operacao, Conciliado, "
                           "Cancelado) SELECT 1, c, 1, 0, 0, 0 FROM n");
            // Each purchase delivered 1 P and 1 A, so one delete takes 1 from P, 1 from A and 2
            // from B.
            b->executa(n + "INSERT INTO CompraProdutos (Codigo, Produto, CodigoProduto, QdeEntregue) "
                           "SELECT c, -1, 105, 1 FROM n UNION ALL SELECT c, -1, 101, 1 FROM n");
        }
        const QString falha =
            escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<comum::teste::Execucao>& execucoes) {
                int excluidas = 0, mudancas = 0;
                for (const auto& e : execucoes) {
                    if (e.escritor == 0) {
                        // Turns from 3000 on have no purchase to delete, so they say nothing about
                        // the result.
                        if (e.vez >= Compras) continue;
                        const int resta =
                            b.valor("SELECT COUNT(*) FROM Compra WHERE Codigo = ?", {1000 + e.vez}).toInt();
                        // A turn that reported success must have removed its purchase and one that
                        // failed must have left it. Either way the totals below count what the
                        // database shows.
                        if (resta != (e.ok ? 0 : 1))
                            return QStringLiteral("%1: compra %2 (ok = %3)").arg(e.etiqueta).arg(resta).arg(e.ok);
                        excluidas += 1 - resta;
                    } else {
                        const int n = b.valor("SELECT COUNT(*) FROM Ordalim WHERE Historico = ?", {e.etiqueta}).toInt();
                        if (n != (e.ok ? 1 : 0))
                            return QStringLiteral("%1: %2 mudanças (ok = %3)").arg(e.etiqueta).arg(n).arg(e.ok);
                        mudancas += n;
                    }
                }
                // If either writer achieved nothing, the two never competed and matching sums
                // would prove little, so the test fails.
                if (excluidas == 0 || mudancas == 0)
                    return QStringLiteral("%1 exclusões e %2 mudanças").arg(excluidas).arg(mudancas);
                // With 10 deletes and 4 changes, P's Fisico is 100 - 10 + 4 = 94, its Reservado 20
                // + 2 = 22 and its Disponivel 72. B's Fisico is 100 - 20 + 4 = 84 and its
                // Disponivel 64. A lost or doubled update would show up in one of these sums.
                const struct {
                    const char* sql;
                    double esperado;
                } somas[] = {
                    {"SELECT Fisico FROM Produtos WHERE CodigoProduto = 105", 100.0 - excluidas + mudancas},
                    {"SELECT Reservado FROM Produtos WHERE CodigoProduto = 105", 20 + 0.5 * mudancas},
                    {"SELECT Disponivel FROM Produtos WHERE CodigoProduto = 105", 80.0 - excluidas + 0.5 * mudancas},
                    {"SELECT Fisico FROM Produtos WHERE CodigoProduto = 101", 100.0 - excluidas},
                    {"SELECT Fisico FROM Produtos WHERE CodigoProduto = 102", 100.0 - 2 * excluidas + mudancas},
                    {"SELECT Disponivel FROM Produtos WHERE CodigoProduto = 102", 80.0 - 2 * excluidas + mudancas},
                    {"SELECT SaldoAtual FROM BancosContas WHERE CodigoBanco = 1", double(excluidas)},
                    {"SELECT COUNT(*) FROM BancosControle", double(Compras - excluidas)},
                    {"SELECT COUNT(*) FROM CompraProdutos", 2.0 * (Compras - excluidas)},
                };
                for (const auto& s : somas) {
                    const double v = b.valor(QString::fromLatin1(s.sql)).toDouble();
                    if (std::abs(v - s.esperado) > 1e-6)
                        return QStringLiteral("%1: %2, esperado %3").arg(QLatin1String(s.sql)).arg(v).arg(s.esperado);
                }
                // Spelled out as QString() because the lambda's return type is deduced and has to
                // agree with the other returns.
                return QString();
            });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

// The test class is declared in this source file, so the moc output has to be included here, after
// the class.
QTEST_MAIN(TstPagarExclusao)
#include "tst_pagar_exclusao.moc"
