// The stand-alone fabrication order record: what a save writes and reserves (new, altered with and
// without item changes, a removed line, an item without product), items followed by their code when
// the product is renamed, deletion, the refusals after production or another PC's delete, a failure
// part-way that leaves nothing, the items read back with current names and not-found texts, and
// the minimum-stock proposal from the current stock.
#include "core/BancoDados.h"
#include "core/OrdemAvulsa.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include "products/core/ArvoreComposicao.h"
#include "testing/Fixture.h"
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using comum::BancoDados;
using comum::teste::PastaDadosTeste;
using namespace vendas;

namespace {

// Line 10 "Pré-Moldados" (products), line 3 "Ferragens" (inputs, blank database). Laje (101, unid)
// is plain; Poste (102, unid) is made of 2 Estribo (103, kg, an input). Unit 1 is "unid", 6 "kg".
constexpr qint64 Laje = 101, Poste = 102, Estribo = 103;

void Fixture(BancoDados& b) {
    b.executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo) VALUES (10, 'Pré-Moldados', 0)");
    // All three start with 100 in stock, nothing reserved and Minimo 0, so every Reservado read
    // later comes from the orders a test saves, and none of them is below its minimum.
    b.executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha, Unidade, Composto, Fisico, Reservado, "
              "Disponivel, SemDono, Minimo) VALUES "
              "(101, 'Laje', 10, 1, 0, 100, 0, 100, 0, 0), (102, 'Poste', 10, 1, -1, 100, 0, 100, 100, 0), "
              "(103, 'Estribo', 3, 6, 0, 100, 0, 100, 0, 0)");
    b.executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (102, 103, 2)");
}

// An item as the window holds it once chosen: current names, and its code.
ItemAvulso Item(BancoDados& b, qint64 codigo, double quantidade) {
    // Code and quantity are set before the lookup, so they survive when no row is found. With code
    // 0 the names stay empty and the caller has to fill them in.
    ItemAvulso i;
    i.CodigoProduto = codigo;
    i.Quantidade = quantidade;
    // The joins are inner joins: a product whose line or unit row is missing gives no row at all,
    // and the item then keeps its code but has no names or kind.
    QSqlQuery q = b.consulta("SELECT p.NomeProduto, l.NomeLinha, u.NomeUnidade, l.Insumo FROM Produtos p "
                             "JOIN Linhas l ON l.CodigoLinha = p.CodigoLinha "
                             "JOIN Unidades u ON u.CodigoUnidade = p.Unidade WHERE p.CodigoProduto = ?",
                             {codigo});
    if (q.next()) {
        i.NomeProduto = q.value(0).toString();
        i.NomeLinha = q.value(1).toString();
        i.NomeUnidade = q.value(2).toString();
        i.Tipo = comum::LogicoDoBanco(q.value(3)) ? "Insumo" : "Produto";
    }
    return i;
}

// Index 0 is a default item that only fills the place, and real items start at 1. The list {Laje
// 10, Poste 5} gives size 3, with Posicao 1 and 2 equal to the indexes.
ItensAvulsos Itens(BancoDados& b, const QList<QPair<qint64, double>>& lista) {
    ItensAvulsos itens(1);
    for (const auto& [codigo, qde] : lista) {
        itens << Item(b, codigo, qde);
        // The item is already appended here, so size() - 1 is its own index: the first one makes
        // the size 2 and gets Posicao 1.
        itens.last().Posicao = static_cast<int>(itens.size() - 1);
    }
    return itens;
}

double Reservado(BancoDados& b, qint64 codigo) {
    return b.valor("SELECT Reservado FROM Produtos WHERE CodigoProduto = ?", {codigo}).toDouble();
}

QString Contador(BancoDados& b) {
    return b.valor("SELECT UltimaOrdemFabricacao FROM DadosEmpresa").toString();
}

// The item rows of an order: "code qty falta", code and falta "-" when Null, in storage order.
QStringList Linhas(BancoDados& b, qint64 NumOrdem) {
    QStringList r;
    // Ordering by rowid shows the order in which the rows were inserted, so the expected lists
    // also check that items are written in window order.
    QSqlQuery q = b.consulta("SELECT CodigoProduto, QdeFabricar, QdeReservar, QdeFalta FROM VendaFabricar "
                             "WHERE NumOrdem = ? ORDER BY rowid",
                             {NumOrdem});
    while (q.next()) {
        // The Null test has to come first: toString() on a Null gives an empty text, which would
        // not show the difference between a falta left empty and a value. A first save of 10 Laje
        // reads "101 10 0 10", an altered one "101 10 0 -".
        auto texto = [&](int c) { return q.value(c).isNull() ? QStringLiteral("-") : q.value(c).toString(); };
        r << texto(0) + ' ' + texto(1) + ' ' + texto(2) + ' ' + texto(3);
    }
    return r;
}

// Everything a command of this record may touch, for "nothing changed".
QStringList Estado(BancoDados& b) {
    // The result is a flat list of texts, one per row with its fields joined by '|', taken before
    // and after a command and compared whole. Each query has a fixed order, so equal contents
    // always give equal lists.
    QStringList r;
    const char* consultas[] = {
        "SELECT UltimaOrdemFabricacao FROM DadosEmpresa",
        "SELECT NumOrdem, Codigo, NumeroDocto, DataEmissao, Produzido FROM VendaOrdemFabrica ORDER BY NumOrdem",
        "SELECT NumOrdem, CodigoProduto, QdeFabricar, QdeReservar, QdeFalta FROM VendaFabricar ORDER BY rowid",
        "SELECT CodigoProduto, NomeProduto, Fisico, Reservado, Disponivel, SemDono FROM Produtos ORDER BY 1"};
    for (const char* sql : consultas) {
        QSqlQuery q = b.consulta(sql);
        while (q.next()) {
            QStringList campos;
            for (int c = 0; c < q.record().count(); ++c)
                campos << q.value(c).toString();
            r << campos.join('|');
        }
    }
    return r;
}

// The tests that check the header date or a refusal pass another date in the second save, so a
// header that was or was not rewritten can be told from this one.
const QDate Emissao(2009, 8, 31);

// A saved order [Laje 10, Poste 5], as a first save of the window leaves it.
qint64 OrdemGravada(BancoDados& b) {
    // Number 0 asks for a new order, and a stored copy holding only the place at index 0 means
    // nothing was saved before. Afterwards Laje has 10 reserved, Poste 5 and Estribo 10, through
    // the composition of Poste. Each call creates another order and takes the next document
    // number.
    const GravacaoAvulsa g = GravandoOrdemAvulsa(b, 0, Emissao, Itens(b, {{Laje, 10}, {Poste, 5}}), ItensAvulsos(1));
    return g.NumOrdem;
}

// One row of the save test: what is saved and what the database must hold afterwards.
struct CasoGravacao {
    const char* nome;
    bool alterada;                      // the order [Laje 10, Poste 5] is saved first and altered
    QList<QPair<qint64, double>> itens; // as the second save holds them (0: an item without product)
    QStringList linhas;                 // VendaFabricar afterwards
    // Estribo is reserved both as an item of its own and as a component of Poste, so its figure
    // can change when only the Poste line does.
    double laje, poste, estribo;        // Reservado afterwards
};

// QdeFalta tells the two ways of saving apart: a first save writes the whole quantity there, while
// an alteration that changes items writes the rows again with it Null. An unchanged alteration
// keeps the old rows, hence "101 10 0 10" in the second case. When Poste 5 is replaced by Estribo
// 5, the 10 Estribo held through Poste are released and 5 are reserved directly, which leaves 5.
const QList<CasoGravacao> kGravacoes = {
    {"nova: cabeçalho, linhas com a falta e reservas",
     false,
     {{Laje, 10}, {Poste, 5}},
     {"101 10 0 10", "102 5 0 5"},
     10,
     5,
     10},
    {"alterada sem mudar os itens: só o cabeçalho",
     true,
     {{Laje, 10}, {Poste, 5}},
     {"101 10 0 10", "102 5 0 5"},
     10,
     5,
     10},
    {"10 passa a 12: libera 10 e 5, reserva 12 e 5, falta vazia",
     true,
     {{Laje, 12}, {Poste, 5}},
     {"101 12 0 -", "102 5 0 -"},
     12,
     5,
     10},
    {"linha removida (quantidade 0): nem gravada nem reservada",
     true,
     {{Laje, 10}, {Poste, 0}},
     {"101 10 0 -"},
     10,
     0,
     0},
    {"linha trocada de produto", true, {{Laje, 10}, {Estribo, 5}}, {"101 10 0 -", "103 5 0 -"}, 10, 0, 5},
    {"item sem produto: sem código e sem reserva", false, {{Laje, 4}, {0, 7}}, {"101 4 0 4", "- 7 0 7"}, 4, 0, 0},
};

} // namespace

// Each slot with a matching _data slot runs once per row of it. Every test opens its own data
// folder, so document numbers start afresh and no test depends on another having run.
class TstOrdemAvulsa : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void gravacao_data() {
        QTest::addColumn<int>("caso");
        // The row carries only the index into kGravacoes, so the struct itself does not have to be
        // known to the Qt meta-type system.
        for (int i = 0; i < kGravacoes.size(); ++i)
            QTest::newRow(kGravacoes[i].nome) << i;
    }
    void gravacao() {
        QFETCH(int, caso);
        const CasoGravacao& c = kGravacoes[caso];
        // The folder is declared before the connection, so on leaving the test the connection is
        // destroyed first and the folder after it. The same order is kept in all the tests.
        PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        qint64 numOrdem = 0;
        // For a new order the stored copy stays at this single place, index 0. For an altered one
        // it is replaced by what is read back from the database.
        ItensAvulsos guardados(1);
        if (c.alterada) {
            numOrdem = OrdemGravada(*b);
            AvisosReserva avisos;
            guardados = LeItensAvulsos(*b, numOrdem, avisos);
            QVERIFY(avisos.isEmpty());
        }
        // The window's copy starts from the stored one, so only what the case changes differs.
        ItensAvulsos itens = guardados;
        // The case lists count from 0 and the window items from 1, hence i + 1 throughout.
        for (int i = 0; i < c.itens.size(); ++i) {
            ItemAvulso novo = Item(*b, c.itens[i].first, c.itens[i].second);
            // Item() found no product for code 0, so the names are typed in by hand. The row must
            // still be saved, with a Null code and no reservation.
            if (c.itens[i].first == 0) {
                novo.NomeProduto = "Peça X";
                novo.NomeLinha = "Avulsos";
            }
            novo.Posicao = i + 1;
            // For an altered order the list already has size 3, so both items are replaced in
            // place. For a new one it starts at 1 and every item is appended.
            if (i + 1 < itens.size()) {
                // While the product is the same, the stored item is taken and only its quantity is
                // set. Otherwise a field that Item() fills differently could count as a change,
                // and the case without item changes would no longer test that.
                if (novo.CodigoProduto == itens[i + 1].CodigoProduto) novo = itens[i + 1];
                novo.Quantidade = c.itens[i].second;
                itens[i + 1] = novo;
            } else {
                itens << novo;
            }
        }

        // The date differs from the one OrdemGravada used, so in the altered cases the header
        // check below proves that the header was written again even when the items were not.
        const GravacaoAvulsa g = GravandoOrdemAvulsa(*b, numOrdem, QDate(2009, 9, 2), itens, guardados);
        QCOMPARE(g.resultado, GravacaoAvulsa::Gravada);
        QVERIFY(g.avisos.isEmpty());
        // The same number is expected for new and altered orders: an alteration keeps the number
        // of the first save and does not move the counter, which is checked just below.
        QCOMPARE(g.NumeroDocto, QString("FAA0001"));
        if (c.alterada) QCOMPARE(g.NumOrdem, numOrdem);
        QCOMPARE(Contador(*b), QString("FAA0001"));
        // There is no WHERE on purpose: together with the final check that no second row follows,
        // it proves that an alteration updates the header and does not add another.
        QSqlQuery q =
            b->consulta("SELECT NumOrdem, Codigo, NumeroDocto, DataEmissao, Produzido FROM VendaOrdemFabrica");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toLongLong(), g.NumOrdem);
        // Codigo 0 is what marks the order as stand-alone; the list of open orders leaves out a
        // header with another value there.
        QCOMPARE(q.value(1).toInt(), 0);
        QCOMPARE(q.value(2).toString(), QString("FAA0001"));
        QCOMPARE(comum::DataDoBanco(q.value(3)), QDate(2009, 9, 2));
        QCOMPARE(q.value(4).toInt(), 0);
        QVERIFY(!q.next());
        QCOMPARE(Linhas(*b, g.NumOrdem), c.linhas);
        QCOMPARE(Reservado(*b, Laje), c.laje);
        QCOMPARE(Reservado(*b, Poste), c.poste);
        QCOMPARE(Reservado(*b, Estribo), c.estribo);
    }

    void numerosSeguidos() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        // The counter is put at the end of the digits: after FAB9999 the digits go back to 0000
        // and the letter before them moves on, giving FAC0000 and then FAC0001.
        b->executa("UPDATE DadosEmpresa SET UltimaOrdemFabricacao = 'FAB9999'");
        const auto primeira = GravandoOrdemAvulsa(*b, 0, Emissao, Itens(*b, {{Laje, 1}}), ItensAvulsos(1));
        const auto segunda = GravandoOrdemAvulsa(*b, 0, Emissao, Itens(*b, {{Laje, 1}}), ItensAvulsos(1));
        QCOMPARE(primeira.NumeroDocto, QString("FAC0000"));
        QCOMPARE(segunda.NumeroDocto, QString("FAC0001"));
        QVERIFY(primeira.NumOrdem != segunda.NumOrdem);
        // The counter holds the last number given out, not the next one to give.
        QCOMPARE(Contador(*b), QString("FAC0001"));
    }

    // The reservation follows the code the item was shown with, not its names: found by name, a
    // renamed product would keep its old reservation for ever and its new row would have no product.
    void produtoRenomeado() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        const qint64 numOrdem = OrdemGravada(*b);
        AvisosReserva avisos;
        const ItensAvulsos guardados = LeItensAvulsos(*b, numOrdem, avisos);
        // The rename comes after the items were read, so both the window's items and the stored
        // copy still carry the old name and line, as they would in a window left open. The
        // product's code is the only thing that still matches.
        b->executa("UPDATE Produtos SET NomeProduto = 'Laje Treliçada', CodigoLinha = 3 WHERE CodigoProduto = 101");
        ItensAvulsos itens = guardados;
        itens[1].Quantidade = 12;
        const GravacaoAvulsa g = GravandoOrdemAvulsa(*b, numOrdem, Emissao, itens, guardados);
        QVERIFY(g.avisos.isEmpty());
        QCOMPARE(Linhas(*b, numOrdem), QStringList({"101 12 0 -", "102 5 0 -"}));
        // The 10 of the first save are released and 12 reserved, all on code 101. Had the release
        // missed the product, 22 would be left here.
        QCOMPARE(Reservado(*b, Laje), 12.0);
        QCOMPARE(Reservado(*b, Poste), 5.0);
    }

    // What is released is what the rows hold now: another PC's alteration since this window showed
    // the order is released too, not left reserved for ever.
    void alteradaPorOutroPC() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        const qint64 numOrdem = OrdemGravada(*b);
        AvisosReserva avisos;
        const ItensAvulsos guardados = LeItensAvulsos(*b, numOrdem, avisos);
        // Both windows start from the same stored copy with Laje 10. The first saves 20, and the
        // second is then still holding a copy that says 10.
        ItensAvulsos outro = guardados;
        outro[1].Quantidade = 20;
        GravandoOrdemAvulsa(*b, numOrdem, Emissao, outro, guardados);
        QCOMPARE(Reservado(*b, Laje), 20.0);

        ItensAvulsos itens = guardados;
        itens[1].Quantidade = 12;
        // The stored copy passed here is out of date. Releasing the 10 it shows would leave 20 -
        // 10 + 12 = 22 Laje reserved, while releasing the 20 in the row gives 12.
        GravandoOrdemAvulsa(*b, numOrdem, Emissao, itens, guardados);
        QCOMPARE(Linhas(*b, numOrdem), QStringList({"101 12 0 -", "102 5 0 -"}));
        QCOMPARE(Reservado(*b, Laje), 12.0);
        QCOMPARE(Reservado(*b, Poste), 5.0);
        // Poste stays at 5 in both saves, so its components must be released and reserved in equal
        // amounts each time: 5 x 2 = 10.
        QCOMPARE(Reservado(*b, Estribo), 10.0);
    }

    void exclusao() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        const qint64 numOrdem = OrdemGravada(*b);
        // The second order has the same items, so before the deletion Laje has 20 reserved, Poste
        // 10 and Estribo 20. Exactly half must be left afterwards.
        const qint64 outra = OrdemGravada(*b);
        // A row whose product is gone reserved nothing: deleting it releases nothing and says nothing.
        b->executa(
            "INSERT INTO VendaFabricar (NumOrdem, CodigoProduto, QdeFabricar, QdeReservar) VALUES (?, 999, 3, 0)",
            {numOrdem});
        const GravacaoAvulsa g = ExcluindoOrdemAvulsa(*b, numOrdem);
        QCOMPARE(g.resultado, GravacaoAvulsa::Gravada);
        QVERIFY(g.avisos.isEmpty());
        // The result still gives the number of the order, although its header no longer exists at
        // this point.
        QCOMPARE(g.NumeroDocto, QString("FAA0001"));
        QCOMPARE(b->valor("SELECT COUNT(*) FROM VendaOrdemFabrica WHERE NumOrdem = ?", {numOrdem}).toInt(), 0);
        QVERIFY(Linhas(*b, numOrdem).isEmpty());
        // The other order keeps its rows and its reservation.
        QCOMPARE(Linhas(*b, outra).size(), 2);
        QCOMPARE(Reservado(*b, Laje), 10.0);
        QCOMPARE(Reservado(*b, Poste), 5.0);
        QCOMPARE(Reservado(*b, Estribo), 10.0);
        // Deleting does not hand a number back: the counter stays at the last one given, so the
        // next order would not reuse FAA0001.
        QCOMPARE(Contador(*b), QString("FAA0002"));
    }

    // Refused commands change nothing: production recorded (a VendaVedididu row or the order marked
    // produced), or the order deleted by another PC meanwhile.
    void recusas_data() {
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<bool>("exclusao");
        QTest::addColumn<int>("resultado");
        // Two commands by three situations give six rows. Recorded production and the produced
        // mark lead to the same answer, an order that is gone to another one.
        for (bool excluir : {false, true}) {
            const char* cmd = excluir ? "exclusão" : "alteração";
            QTest::addRow("%s com produção registrada", cmd) << "producao" << excluir << int(GravacaoAvulsa::Produzida);
            QTest::addRow("%s de ordem marcada produzida", cmd)
                << "produzido" << excluir << int(GravacaoAvulsa::Produzida);
            QTest::addRow("%s de ordem excluída por outro PC", cmd)
                << "excluida" << excluir << int(GravacaoAvulsa::NaoEncontrada);
        }
    }
    void recusas() {
        QFETCH(QString, situacao);
        QFETCH(bool, exclusao);
        QFETCH(int, resultado);
        PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        const qint64 numOrdem = OrdemGravada(*b);
        AvisosReserva avisos;
        const ItensAvulsos guardados = LeItensAvulsos(*b, numOrdem, avisos);
        if (situacao == "producao") {
            // Checked before and after the insert, so that the refusal below is known to come from
            // this row and not from something already in the database.
            QVERIFY(!TemProducao(*b, "FAA0001"));
            // Another case of letters: the schema compares texts without case.
            b->executa("INSERT INTO VendaVedididu (NumRelatorio, CodigoProduto, NumeroDocto, QdeVedididu) "
                       "VALUES (1, 101, 'faa0001', 2)");
            QVERIFY(TemProducao(*b, "FAA0001"));
        } else if (situacao == "produzido") {
            // No WHERE is needed because the test has saved a single order. The mark is -1, the
            // true value these columns use.
            b->executa("UPDATE VendaOrdemFabrica SET Produzido = -1");
        } else {
            // The same connection plays the part of the other PC: the items in hand were read
            // before this deletion, and the save that follows must not bring the order back.
            ExcluindoOrdemAvulsa(*b, numOrdem);
        }
        // Taken after the situation was set up, so the comparison covers only what the refused
        // command itself does.
        const QStringList antes = Estado(*b);
        ItensAvulsos itens = guardados;
        // The changed quantity, and the new date below, make sure a save that was not refused
        // would show in the header, the rows and the reservations.
        itens[1].Quantidade = 12;
        const GravacaoAvulsa g = exclusao ? ExcluindoOrdemAvulsa(*b, numOrdem)
                                          : GravandoOrdemAvulsa(*b, numOrdem, QDate(2010, 1, 1), itens, guardados);
        QCOMPARE(int(g.resultado), resultado);
        QCOMPARE(Estado(*b), antes);
    }

    // A failure after the number, the header and the first item were written leaves none of them.
    void falhaNoMeio_data() {
        QTest::addColumn<bool>("alterada");
        QTest::addColumn<bool>("ciclo");
        QTest::newRow("nova, composição circular no segundo item") << false << true;
        QTest::newRow("nova, erro do banco no segundo item") << false << false;
        QTest::newRow("alterada, composição circular no segundo item") << true << true;
        QTest::newRow("alterada, erro do banco no segundo item") << true << false;
    }
    void falhaNoMeio() {
        QFETCH(bool, alterada);
        QFETCH(bool, ciclo);
        PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        qint64 numOrdem = 0;
        ItensAvulsos guardados(1);
        // The order has to be saved before the failure is prepared, because with the circular
        // composition in place saving a Poste would fail here already.
        if (alterada) {
            numOrdem = OrdemGravada(*b);
            AvisosReserva avisos;
            guardados = LeItensAvulsos(*b, numOrdem, avisos);
        }
        if (ciclo) {
            // Estribo becomes a composite product made of Poste, which is itself made of Estribo:
            // 102, 103, 102 and so on. Laje is outside the circle and goes through.
            b->executa("UPDATE Produtos SET Composto = -1 WHERE CodigoProduto = 103");
            b->executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (103, 102, 1)");
        } else {
            // The trigger looks at the quantity, so the Laje row with 3 is inserted and the Poste
            // row with 7 aborts.
            b->executa("CREATE TRIGGER falha BEFORE INSERT ON VendaFabricar WHEN NEW.QdeFabricar = 7 "
                       "BEGIN SELECT RAISE(ABORT, 'falha de teste'); END");
        }
        const QStringList antes = Estado(*b);
        ItensAvulsos itens = Itens(*b, {{Laje, 3}, {Poste, 7}});
        bool falhou = false;
        try {
            // With an existing order the old rows and reservations are also replaced in this call,
            // so undoing it means bringing those back and not just dropping the new ones.
            GravandoOrdemAvulsa(*b, numOrdem, Emissao, itens, guardados);
        } catch (const produtos::ErroComposicao&) {
            // Each handler accepts only the failure its case prepared. The wrong kind of error, or
            // none at all, leaves falhou false and fails the test.
            falhou = ciclo;
        } catch (const comum::ErroBanco&) {
            falhou = !ciclo;
        }
        QVERIFY(falhou);
        // The transaction must be closed as well as undone; a level left open would take the next
        // command of the same connection into it.
        QCOMPARE(b->nivelTransacao(), 0);
        QCOMPARE(Estado(*b), antes);
    }

    // Each stored row after a Laje row (unit "unid"), so a lookup that borrowed the previous
    // product's values would show them.
    void leitura_data() {
        QTest::addColumn<QVariant>("produto"); // the row's CodigoProduto
        QTest::addColumn<QString>("preparo");
        QTest::addColumn<QStringList>("esperado"); // kind, product, line, unit, code
        QTest::addColumn<QString>("mensagem");
        // What an item looks like when its product cannot be found: no kind, a text in each name
        // and code 0, so the stored 999 is not carried into the item.
        const QStringList perdido{"", "Produto não encontrado", "Linha não encontrada", "Unidade não encontrada", "0"};
        QTest::newRow("produto de linha de produtos")
            << QVariant(102) << "" << QStringList{"Produto", "Poste", "Pré-Moldados", "unid", "102"} << "";
        QTest::newRow("insumo") << QVariant(103) << "" << QStringList{"Insumo", "Estribo", "Ferragens", "kg", "103"}
                                << "";
        QTest::newRow("produto excluído: não encontrado, sem a unidade de outro")
            << QVariant(999) << "" << perdido << "Produto não encontrado";
        QTest::newRow("linha sem produto") << QVariant() << "" << perdido << "Produto não encontrado";
        // The kind is taken from the line, so without the line it is empty too. Here the line name
        // is left empty and a notice is given, unlike a lost product, where the text goes into the
        // field.
        QTest::newRow("linha do produto excluída")
            << QVariant(103) << "DELETE FROM Linhas WHERE CodigoLinha = 3"
            << QStringList{"", "Estribo", "", "kg", "103"} << "Linha não encontrada";
        // A missing unit is shown in the field only, with no notice.
        QTest::newRow("unidade excluída")
            << QVariant(103) << "DELETE FROM Unidades WHERE CodigoUnidade = 6"
            << QStringList{"Insumo", "Estribo", "Ferragens", "Unidade não encontrada", "103"} << "";
        QTest::newRow("nome atual, não o da gravação")
            << QVariant(103) << "UPDATE Produtos SET NomeProduto = 'Estribo ''N'' 5' WHERE CodigoProduto = 103"
            << QStringList{"Insumo", "Estribo 'N' 5", "Ferragens", "kg", "103"} << "";
    }
    void leitura() {
        QFETCH(QVariant, produto);
        QFETCH(QString, preparo);
        QFETCH(QStringList, esperado);
        QFETCH(QString, mensagem);
        PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        // The rows are inserted directly instead of being saved as an order, which allows a
        // product code that does not exist or a Null one.
        b->executa(
            "INSERT INTO VendaOrdemFabrica (NumOrdem, Codigo, NumeroDocto, Produzido) VALUES (5, 0, 'FAA0001', 0)");
        b->executa("INSERT INTO VendaFabricar (NumOrdem, CodigoProduto, QdeFabricar, QdeReservar) VALUES "
                   "(5, 101, 4, 0), (5, ?, 2.5, 0)",
                   {produto});
        // Runs after the rows were written, so the read meets a product, line or unit that changed
        // since.
        if (!preparo.isEmpty()) b->executa(preparo);
        AvisosReserva avisos;
        const ItensAvulsos itens = LeItensAvulsos(*b, 5, avisos);
        // The place at index 0 plus the two rows.
        QCOMPARE(itens.size(), 3);
        QCOMPARE(itens[1].NomeProduto, QString("Laje"));
        QCOMPARE(itens[1].NomeUnidade, QString("unid"));
        const ItemAvulso& i = itens[2];
        QCOMPARE(QStringList({i.Tipo, i.NomeProduto, i.NomeLinha, i.NomeUnidade, QString::number(i.CodigoProduto)}),
                 esperado);
        QCOMPARE(i.Quantidade, 2.5);
        QCOMPARE(i.Posicao, 2);
        if (mensagem.isEmpty()) {
            QVERIFY(avisos.isEmpty());
        } else {
            // A lost product gives one notice only, although its line and unit could not be found
            // either.
            QCOMPARE(avisos.size(), 1);
            QCOMPARE(avisos[0].texto, mensagem);
            QCOMPARE(avisos[0].estilo, int(comum::vb::OKOnly));
            QVERIFY(avisos[0].titulo.isEmpty()); // the program's title
        }
    }

    void produtoDaLinha_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<qint64>("linha");
        QTest::addColumn<qint64>("codigo"); // 0: not found
        QTest::addColumn<QString>("unidade");
        QTest::newRow("nome e linha") << "Poste" << qint64(10) << Poste << "unid";
        // The stored name is Tubo 'D' 60: blanks at the ends and the case of letters do not
        // matter, and quotes are part of the name. Its unit 77 does not exist, which gives an
        // empty unit here and not the text that reading an order puts there.
        QTest::newRow("com aspas e brancos, outra caixa") << "  tubo 'd' 60 " << qint64(10) << qint64(201) << "";
        QTest::newRow("nome de outra linha") << "Estribo" << qint64(10) << qint64(0) << "";
        // The quotes are compared as part of the name, so the condition written after them has no
        // effect and no product matches.
        QTest::newRow("inexistente") << "Poste' OR '1'='1" << qint64(10) << qint64(0) << "";
    }
    void produtoDaLinha() {
        QFETCH(QString, nome);
        QFETCH(qint64, linha);
        QFETCH(qint64, codigo);
        QFETCH(QString, unidade);
        PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        // Its unit is gone.
        b->executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha, Unidade) "
                   "VALUES (201, 'Tubo ''D'' 60', 10, 77)");
        const auto p = ProdutoDaLinhaAvulso(*b, nome, linha);
        QCOMPARE(p.has_value(), codigo != 0);
        // The cases that expect no product end here, before the empty result would be read.
        if (!p) return;
        QCOMPARE(p->CodigoProduto, codigo);
        QCOMPARE(p->NomeUnidade, unidade);
    }

    void ordensAbertas() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        // Order 4 is left out because its Codigo is not 0 and order 5 because it is marked
        // produced. Order 7 is inserted before 3, so the sorting is tested too.
        b->executa("INSERT INTO VendaOrdemFabrica (NumOrdem, Codigo, NumeroDocto, DataEmissao, Produzido) VALUES "
                   "(7, 0, 'FAA0007', '2009-08-03', 0), (3, 0, 'FAA0003', '2009-08-01', 0), "
                   "(4, 12, 'FAA0004', '2009-08-01', 0), (5, 0, 'FAA0005', '2009-08-02', -1), "
                   "(9, 0, NULL, NULL, 0)");
        QStringList r;
        for (const OrdemAvulsa& o : OrdensAvulsasAbertas(*b))
            r << QString("%1 %2 %3").arg(o.NumOrdem).arg(o.NumeroDocto, o.DataEmissao.toString("dd-MM-yyyy"));
        // The Null number and the Null date both come out as empty text, which leaves "9" and the
        // two separating blanks. The order stays in the list all the same.
        QCOMPARE(r, QStringList({"3 FAA0003 01-08-2009", "7 FAA0007 03-08-2009", "9  "}));
    }

    void itensMudaram_data() {
        QTest::addColumn<QString>("mudanca");
        QTest::addColumn<bool>("mudou");
        QTest::newRow("iguais") << "" << false;
        // The kind alone is not a change.
        QTest::newRow("só o tipo") << "tipo" << false;
        QTest::newRow("quantidade") << "quantidade" << true;
        QTest::newRow("unidade") << "unidade" << true;
        QTest::newRow("linha") << "linha" << true;
        QTest::newRow("produto") << "produto" << true;
        QTest::newRow("código do produto") << "codigo" << true;
        QTest::newRow("um item a mais") << "mais" << true;
    }
    void itensMudaram() {
        QFETCH(QString, mudanca);
        QFETCH(bool, mudou);
        PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        const ItensAvulsos guardados = Itens(*b, {{Laje, 10}, {Poste, 5}});
        ItensAvulsos itens = guardados;
        // itens is a copy, so changing this item leaves guardados as it was.
        ItemAvulso& i = itens[2];
        if (mudanca == "tipo") i.Tipo = "Insumo";
        // Even a difference of 0.0000001 counts: the quantities are not rounded before they are
        // compared.
        if (mudanca == "quantidade") i.Quantidade = 5.0000001;
        if (mudanca == "unidade") i.NomeUnidade = "kg";
        if (mudanca == "linha") i.NomeLinha = "Ferragens";
        if (mudanca == "produto") i.NomeProduto = "Poste Duplo";
        if (mudanca == "codigo") i.CodigoProduto = Estribo;
        // This stays last because appending can move the items in memory, after which the
        // reference i could no longer be used.
        if (mudanca == "mais") itens << ItemAvulso{};
        QCOMPARE(ItensMudaram(itens, guardados), mudou);
    }

    // One product per case, in a product line unless said otherwise.
    void proposta_data() {
        QTest::addColumn<QVariant>("minimo");
        QTest::addColumn<QVariant>("disponivel");
        QTest::addColumn<bool>("insumo");
        QTest::addColumn<int>("unidade");
        QTest::addColumn<double>("quantidade"); // 0: not proposed
        QTest::addColumn<QString>("nomeUnidade");
        QTest::newRow("abaixo do mínimo: 100 - 30") << QVariant(100) << QVariant(30) << false << 1 << 70.0 << "unid";
        // Only stock strictly below the minimum is proposed.
        QTest::newRow("igual ao mínimo") << QVariant(100) << QVariant(100) << false << 1 << 0.0 << "";
        QTest::newRow("disponível negativo: 10 - (-5)") << QVariant(10) << QVariant(-5) << false << 1 << 15.0 << "unid";
        QTest::newRow("fração") << QVariant(2.5) << QVariant(0.25) << false << 6 << 2.25 << "kg";
        QTest::newRow("linha de insumos nunca") << QVariant(100) << QVariant(30) << true << 1 << 0.0 << "";
        // A Null minimum or a Null available stock proposes nothing; neither is taken as 0. With 0
        // for the available stock, the next case would propose 100.
        QTest::newRow("mínimo vazio") << QVariant() << QVariant(30) << false << 1 << 0.0 << "";
        QTest::newRow("disponível vazio") << QVariant(100) << QVariant() << false << 1 << 0.0 << "";
        // A missing unit does not drop the product from the proposal.
        QTest::newRow("unidade inexistente")
            << QVariant(100) << QVariant(30) << false << 77 << 70.0 << "Unidade não encontrada";
    }
    void proposta() {
        QFETCH(QVariant, minimo);
        QFETCH(QVariant, disponivel);
        QFETCH(bool, insumo);
        QFETCH(int, unidade);
        QFETCH(double, quantidade);
        QFETCH(QString, nomeUnidade);
        PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        // The products of Fixture have Minimo 0 and 100 available, so they are never proposed and
        // item 1 can only be this one.
        b->executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha, Unidade, Minimo, Disponivel) "
                   "VALUES (200, 'Bloco', ?, ?, ?, ?)",
                   {insumo ? 3 : 10, unidade, minimo, disponivel});
        const ItensAvulsos itens = PropostaEstoqueMinimo(*b);
        // Size 1 is the place at index 0 alone, that is, an empty proposal.
        QCOMPARE(itens.size(), quantidade == 0 ? 1 : 2);
        if (quantidade == 0) return;
        const ItemAvulso& i = itens[1];
        QCOMPARE(i.Tipo, QString("Produto"));
        QCOMPARE(i.NomeProduto, QString("Bloco"));
        QCOMPARE(i.NomeLinha, QString("Pré-Moldados"));
        QCOMPARE(i.NomeUnidade, nomeUnidade);
        QCOMPARE(i.Quantidade, quantidade);
        QCOMPARE(i.CodigoProduto, qint64(200));
        QCOMPARE(i.Posicao, 1);
    }

    // By line name then product name, whatever order the rows were made in; from the stock as it
    // is now (a reservation made since counts); saved with its empty stored copy, every line is
    // written and reserved.
    void propostaOrdemEGravacao() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        b->executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo) VALUES (11, 'Artefatos', 0)");
        b->executa(
            "INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha, Unidade, Minimo, Fisico, Reservado, "
            "Disponivel) VALUES (201, 'Tubo ''A'' 60', 11, 1, 5, 0, 0, 0), (202, 'Meio-fio', 11, 1, 3, 1, 0, 1), "
            "(203, 'Viga', 10, 1, 2, 0, 0, 0)");
        b->executa("UPDATE Produtos SET Minimo = 50 WHERE CodigoProduto = 101");
        QCOMPARE(PropostaEstoqueMinimo(*b).size(), 4); // Laje at 100 is not yet below 50
        // Reserving 60 Laje takes the available stock from 100 to 40, now below 50, so the next
        // proposal must include it with 50 - 40 = 10. This order also takes number FAA0001.
        GravandoOrdemAvulsa(*b, 0, Emissao, Itens(*b, {{Laje, 60}}), ItensAvulsos(1));

        const ItensAvulsos itens = PropostaEstoqueMinimo(*b);
        QStringList r;
        for (qsizetype k = 1; k < itens.size(); ++k)
            r << QString("%1 %2 %3 %4")
                     .arg(itens[k].Posicao)
                     .arg(itens[k].NomeLinha, itens[k].NomeProduto)
                     .arg(itens[k].Quantidade);
        QCOMPARE(r, QStringList({"1 Artefatos Meio-fio 2", "2 Artefatos Tubo 'A' 60 5", "3 Pré-Moldados Laje 10",
                                 "4 Pré-Moldados Viga 2"}));

        // The stored copy has as many places as the proposal, but all of them are default items.
        // Equal sizes alone must not make the save treat the lines as unchanged.
        const GravacaoAvulsa g = GravandoOrdemAvulsa(*b, 0, Emissao, itens, ItensAvulsos(itens.size()));
        QCOMPARE(g.NumeroDocto, QString("FAA0002"));
        QCOMPARE(Linhas(*b, g.NumOrdem), QStringList({"202 2 0 2", "201 5 0 5", "101 10 0 10", "203 2 0 2"}));
        QCOMPARE(Reservado(*b, 201), 5.0);
        // The 60 of the earlier order plus the 10 proposed.
        QCOMPARE(Reservado(*b, Laje), 70.0);
    }
};

// Provides main() with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TstOrdemAvulsa)
#include "tst_ordem_avulsa.moc"
