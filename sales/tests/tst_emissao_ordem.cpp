// Issuing the orders of a sale: the number taken inside the transaction (F and E counters, series
// roll-over, hand-edited counters), the fabrication header and one line per offered row with the
// free stock it takes, the reservation released on what it serves from stock, the open delivery rows, products deleted
// since the choice, the sale block the forms print, and a failure part-way that leaves nothing. Then the crash harness
// and two PCs issuing at once.
#include "core/BancoDados.h"
#include "core/EmissaoOrdem.h"
#include "core/EventosVenda.h"
#include "core/OrdensVenda.h"
#include "core/Reserva.h"
#include "core/Transacao.h"
#include "testing/DoisEscritores.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "testing/Queda.h"
#include <QSet>
#include <QSqlRecord>
#include <QtTest>
#include <cmath>

using comum::BancoDados;
using comum::teste::PastaDadosTeste;
using vendas::LinhaEntregar;
using vendas::LinhaFabricar;

namespace {

constexpr qint64 Venda = 1;
// Precast products of line 6 (a product line): V weighs 12.5 kg and has 3 free, P weighs 0 and
// has 10 free, L has no weight and none free (free stock by the rule: composite, Fisico on hand,
// nothing reserved). S sits in line 7, deleted later by some tests.
constexpr qint64 V = 101, P = 102, L = 103, S = 104;

void Fixture(BancoDados& b) {
    b.executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo) VALUES (6, 'Pré-moldados', 0), (7, 'Postes', 0)");
    b.executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha, Unidade, Peso, Composto, Fisico, "
              "Reservado, Disponivel, SemDono) VALUES "
              "(101, 'Viga V1', 6, 1, 12.5, -1, 3, 0, 3, 3), (102, 'Pilar P2', 6, 1, 0, -1, 10, 0, 10, 10), "
              "(103, 'Laje L3', 6, 9, NULL, -1, 0, 0, 0, 0), (104, 'Poste S4', 7, 1, 80, -1, 6, 0, 6, 6)");
    b.executa("INSERT INTO Cidades (Codigo, Nome, Estado) VALUES (5, 'São Paulo', 'SP')");
    b.executa("INSERT INTO Venda (Codigo, NumeroDocumento, Venda, Endereco, Bairro, Cidade, FoneContato, Encarregado, "
              "LocalEntrega, DataDocumento, TempoEntrega) VALUES (1, 'PAA0007', -1, 'Rua das Flores, 10', 'Centro', 5, "
              "'(011) 55 1234-5678', 'José', 1, '2009-01-25', 10)");
}

// Viga made of 2 mesh (105, an input) and 40 litres of mix 9 (300 kg of cement 106, bags of 50 kg,
// a m3), so a unit holds 2 mesh and 0,24 bag; both inputs have 50 reserved.
constexpr qint64 Tela = 105, Cimento = 106;
void ComComponentes(BancoDados& b) {
    b.executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo) VALUES (8, 'Telas', -1), (9, 'Cimentos', -1)");
    b.executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha, Unidade, Peso, Composto, Fisico, "
              "Reservado, Disponivel, SemDono) VALUES (105, 'Tela Q92', 8, 1, 2, 0, 100, 50, 50, 0), "
              "(106, 'Cimento CP2', 9, 1, 50, 0, 100, 50, 50, 0)");
    b.executa("UPDATE Produtos SET CodigoTraco = 9, Volume = 40 WHERE CodigoProduto = 101");
    b.executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (101, 105, 2)");
    b.executa("INSERT INTO Deviro (Codigo, CodigoTraco, NomeTraco, Plantao, Volumetrico, Cimento, MaodeObra, "
              "TracoCimentoCod) VALUES (1, 9, 'Fck 25', -1, 0, 300, 0, 106)");
}

void FixtureComComponentes(BancoDados& b) {
    Fixture(b);
    ComComponentes(b);
}

double Reservado(BancoDados& b, qint64 produto) {
    return b.valor("SELECT Reservado FROM Produtos WHERE CodigoProduto = ?", {produto}).toDouble();
}

LinhaFabricar Fabricar(qint64 codigo, const QString& fabricar, const QString& reservar) {
    LinhaFabricar l;
    l.CodigoProduto = codigo;
    l.Produto = QStringLiteral("Produto %1").arg(codigo);
    l.Unidade = QStringLiteral("unid");
    l.Restante = QStringLiteral("10");
    l.Fabricar = fabricar;
    l.Reservar = reservar;
    return l;
}

LinhaEntregar Entregar(qint64 codigo, const QString& quantidade) {
    LinhaEntregar l;
    l.CodigoProduto = codigo;
    l.Produto = QStringLiteral("Produto %1").arg(codigo);
    l.Entregar = quantidade;
    return l;
}

// Rows of a query as texts, one per row, columns joined by spaces.
QStringList Linhas(BancoDados& b, const QString& sql, const QVariantList& parametros = {}) {
    QStringList r;
    QSqlQuery q = b.consulta(sql, parametros);
    while (q.next()) {
        QStringList colunas;
        for (int i = 0; i < q.record().count(); ++i)
            colunas << q.value(i).toString();
        r << colunas.join(QLatin1Char(' '));
    }
    return r;
}

QStringList Estoque(BancoDados& b) {
    return Linhas(b, "SELECT CodigoProduto, Fisico, Reservado, Disponivel, SemDono FROM Produtos ORDER BY 1");
}

QStringList Contadores(BancoDados& b) {
    return Linhas(b, "SELECT UltimaOrdemFabricacao, UltimaOrdemEntrega FROM DadosEmpresa");
}

const QStringList TabelasDaEmissao = {"DadosEmpresa", "VendaOrdemFabrica", "VendaFabricar", "VendaEntregas",
                                      "Produtos"};

} // namespace

class TstEmissaoOrdem : public QObject {
    Q_OBJECT
    // Also in the processes of the harnesses: the fixed clock gives today's date, 31-08-2009.
    comum::teste::InstalaFalsos falsos_;

private Q_SLOTS:
    void numeroDaOrdem_data() {
        QTest::addColumn<bool>("fabricacao");
        QTest::addColumn<QString>("anterior");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("F: FAA0012 dá FAA0013") << true << "FAA0012"
                                               << "FAA0013";
        QTest::newRow("F: a série vira, FAZ9999 dá FBA0000") << true << "FAZ9999"
                                                             << "FBA0000";
        QTest::newRow("F: contador editado à mão, FAB12x4 dá FAB0013") << true << "FAB12x4"
                                                                       << "FAB0013";
        QTest::newRow("E: EAA9999 dá EAB0000") << false << "EAA9999"
                                               << "EAB0000";
        QTest::newRow("E: contador vazio dá E0001") << false << ""
                                                    << "E0001";
    }
    void numeroDaOrdem() {
        QFETCH(bool, fabricacao);
        QFETCH(QString, anterior);
        QFETCH(QString, esperado);
        PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        b->executa(fabricacao ? "UPDATE DadosEmpresa SET UltimaOrdemFabricacao = ?"
                              : "UPDATE DadosEmpresa SET UltimaOrdemEntrega = ?",
                   {anterior});
        const vendas::OrdemEmitida o = fabricacao ? vendas::EmitindoOrdemFabricacao(*b, Venda, {Fabricar(V, "1", "")})
                                                  : vendas::EmitindoOrdemEntrega(*b, Venda, {Entregar(V, "1")});
        QCOMPARE(o.Numero, esperado);
        QCOMPARE(b->valor(fabricacao ? "SELECT UltimaOrdemFabricacao FROM DadosEmpresa"
                                     : "SELECT UltimaOrdemEntrega FROM DadosEmpresa")
                     .toString(),
                 esperado);
        QCOMPARE(
            b->valor(fabricacao ? "SELECT NumeroDocto FROM VendaOrdemFabrica" : "SELECT NumeroDocto FROM VendaEntregas")
                .toString(),
            esperado);
    }

    // Every offered row becomes a line, also the untouched ones (zeros); QdeFalta starts as
    // QdeFabricar. What is served from stock is the sale's by its reservation already: the free
    // stock is not lowered a second time, by this order or the next.
    void linhasDaOrdemDeFabricacao() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        const vendas::OrdemEmitida o = vendas::EmitindoOrdemFabricacao(
            *b, Venda, {Fabricar(V, "5", "2"), Fabricar(P, "", " "), Fabricar(L, "2,5", "")});
        QCOMPARE(o.Numero, QStringLiteral("FAA0001"));
        QCOMPARE(Linhas(*b, "SELECT NumOrdem, Codigo, NumeroDocto, DataEmissao, Produzido FROM VendaOrdemFabrica"),
                 QStringList{QStringLiteral("%1 1 FAA0001 2009-08-31 0").arg(o.NumOrdem)});
        QCOMPARE(Linhas(*b,
                        "SELECT CodigoProduto, QdeFabricar, QdeReservar, QdeFalta FROM VendaFabricar "
                        "WHERE NumOrdem = ? ORDER BY rowid",
                        {o.NumOrdem}),
                 (QStringList{"101 5 2 5", "102 0 0 0", "103 2.5 0 2.5"}));
        QCOMPARE(Linhas(*b, "SELECT CodigoProduto, SemDono FROM Produtos WHERE CodigoProduto > 100 ORDER BY 1"),
                 (QStringList{"101 3", "102 10", "103 0", "104 6"}));

        // The next order of the same sale gets its own header and number; a stored free stock
        // apart from the rule is set right by the order's rows.
        b->executa("UPDATE Produtos SET SemDono = 1 WHERE CodigoProduto = 101");
        const vendas::OrdemEmitida o2 = vendas::EmitindoOrdemFabricacao(*b, Venda, {Fabricar(V, "0", "3")});
        QCOMPARE(o2.Numero, QStringLiteral("FAA0002"));
        QVERIFY(o2.NumOrdem != o.NumOrdem);
        QCOMPARE(b->valor("SELECT SemDono FROM Produtos WHERE CodigoProduto = 101").toDouble(), 3.0);
    }

    // What an order serves from stock is never made: the reservation its sale holds on that part's
    // mesh and cement goes at the issue, comes back when the order is deleted or the sale's events
    // are undone, and the sale's release then leaves nothing reserved.
    void servidoDoEstoque() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        ComComponentes(*b);
        b->executa("UPDATE Produtos SET Reservado = 0, Disponivel = Fisico WHERE CodigoProduto IN (105, 106)");
        QVERIFY(vendas::ReservandoEstoque(*b, V, 10, false).isEmpty()); // the sale's order
        const auto reservas = [&b] {
            return QStringLiteral("%1 %2 %3")
                .arg(Reservado(*b, V))
                .arg(Reservado(*b, Tela))
                .arg(Reservado(*b, Cimento));
        };
        QCOMPARE(reservas(), QStringLiteral("10 20 2.4"));

        vendas::OrdemEmitida o = vendas::EmitindoOrdemFabricacao(*b, Venda, {Fabricar(V, "7", "3")});
        QVERIFY(o.Avisos.isEmpty());
        // The 3 slabs stay the sale's; their 6 mesh and 0,72 bag come free.
        QCOMPARE(reservas(), QStringLiteral("10 14 1.68"));
        QCOMPARE(Linhas(*b, "SELECT CodigoProduto, Disponivel, SemDono FROM Produtos WHERE CodigoProduto > 104"),
                 (QStringList{"105 86 0", "106 98.32 0"}));

        const vendas::ExclusaoOrdem x = vendas::ExcluindoOrdemFabr(*b, Venda, o.Numero);
        QCOMPARE(x.resultado, vendas::ExclusaoOrdem::Excluida);
        QVERIFY(x.avisos.isEmpty());
        QCOMPARE(reservas(), QStringLiteral("10 20 2.4"));

        // Issued again, then the sale deleted: its events undone, then its items released.
        o = vendas::EmitindoOrdemFabricacao(*b, Venda, {Fabricar(V, "8", "2")});
        QCOMPARE(reservas(), QStringLiteral("10 16 1.92"));
        QVERIFY(vendas::ExcluindoSequelas(*b, Venda).isEmpty());
        QCOMPARE(reservas(), QStringLiteral("10 20 2.4"));
        vendas::ReservandoEstoque(*b, V, 10, true);
        QCOMPARE(Linhas(*b, "SELECT CodigoProduto, Reservado, Disponivel FROM Produtos WHERE CodigoProduto IN "
                            "(101, 105, 106) ORDER BY 1"),
                 (QStringList{"101 0 3", "105 0 100", "106 0 100"}));
    }

    // One open row per item given a quantity, dated today; no stock moves.
    void linhasDaOrdemDeEntrega() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        const QStringList antes = Estoque(*b);
        const vendas::OrdemEmitida o = vendas::EmitindoOrdemEntrega(
            *b, Venda, {Entregar(V, "10"), Entregar(P, ""), Entregar(L, "4,5"), Entregar(S, " ")});
        QCOMPARE(o.Numero, QStringLiteral("EAA0001"));
        QCOMPARE(o.NumOrdem, 0);
        QCOMPARE(Linhas(*b, "SELECT Codigo, CodigoProduto, Produto, NumeroDocto, DataEntrega, DataEmissao, "
                            "QdeEntregue, Entregue FROM VendaEntregas ORDER BY rowid"),
                 (QStringList{"1 101 -1 EAA0001 2009-08-31 2009-08-31 10 0",
                              "1 103 -1 EAA0001 2009-08-31 2009-08-31 4.5 0"}));
        QCOMPARE(Estoque(*b), antes);
        QCOMPARE(b->valor("SELECT COUNT(*) FROM VendaOrdemFabrica").toInt(), 0);
    }

    // A product deleted after the choice was filled, or whose line was deleted, is printed from the
    // choice but gets no row and no stock change; the rest of the order is written.
    void produtoExcluidoDepoisDaEscolha() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        b->executa("DELETE FROM Produtos WHERE CodigoProduto = 102");
        b->executa("DELETE FROM Linhas WHERE CodigoLinha = 7");
        const QStringList antes = Estoque(*b);
        const vendas::OrdemEmitida f = vendas::EmitindoOrdemFabricacao(
            *b, Venda, {Fabricar(P, "3", "1"), Fabricar(V, "1", "1"), Fabricar(S, "0", "2")});
        QCOMPARE(Linhas(*b, "SELECT CodigoProduto, QdeReservar FROM VendaFabricar WHERE NumOrdem = ?", {f.NumOrdem}),
                 QStringList{"101 1"});
        QCOMPARE(Estoque(*b), antes);

        vendas::EmitindoOrdemEntrega(*b, Venda, {Entregar(P, "3"), Entregar(S, "1"), Entregar(L, "2")});
        QCOMPARE(Linhas(*b, "SELECT CodigoProduto FROM VendaEntregas"), QStringList{"103"});
    }

    void blocoDaVenda_data() {
        QTest::addColumn<QString>("mudanca"); // applied to the fixture's sale
        QTest::addColumn<QString>("telefone");
        QTest::addColumn<QString>("entrega");
        QTest::addColumn<QDate>("limite");
        QTest::addColumn<QString>("cidade");
        QTest::newRow("prazo vira o mês: 25-01-2009 + 10 = 04-02-2009")
            << ""
            << "(011) 55 1234-5678"
            << "Na Obra" << QDate(2009, 2, 4) << "São Paulo";
        QTest::newRow("máscara vazia do telefone, retira na fábrica, vira o ano")
            << "FoneContato = '(0__) __ ____-____', LocalEntrega = 0, DataDocumento = '2009-12-28', TempoEntrega = 5"
            << ""
            << "Cliente retira na Fábrica" << QDate(2010, 1, 2) << "São Paulo";
        QTest::newRow("montado, prazo vazio conta 0 dias") << "LocalEntrega = 2, TempoEntrega = NULL"
                                                           << "(011) 55 1234-5678"
                                                           << "Na Obra - Montado" << QDate(2009, 1, 25) << "São Paulo";
        QTest::newRow("local desconhecido e sem data: nem entrega nem prazo")
            << "LocalEntrega = 3, DataDocumento = NULL"
            << "(011) 55 1234-5678"
            << "" << QDate() << "São Paulo";
        QTest::newRow("local vazio, cidade excluída") << "LocalEntrega = NULL, Cidade = 99"
                                                      << "(011) 55 1234-5678"
                                                      << "" << QDate(2009, 2, 4) << "";
    }
    void blocoDaVenda() {
        QFETCH(QString, mudanca);
        QFETCH(QString, telefone);
        QFETCH(QString, entrega);
        QFETCH(QDate, limite);
        QFETCH(QString, cidade);
        PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        if (!mudanca.isEmpty()) b->executa("UPDATE Venda SET " + mudanca);
        const vendas::CabecalhoVenda c = vendas::LeCabecalhoVenda(*b, Venda);
        QVERIFY(c.Encontrada);
        QCOMPARE(c.NumeroDocumento, QStringLiteral("PAA0007"));
        QCOMPARE(c.Endereco, QStringLiteral("Rua das Flores, 10"));
        QCOMPARE(c.Bairro, QStringLiteral("Centro"));
        QCOMPARE(c.Encarregado, QStringLiteral("José"));
        QCOMPARE(c.Telefone, telefone);
        QCOMPARE(c.LocalEntrega, entrega);
        QCOMPARE(c.Limite, limite);
        QCOMPARE(c.Cidade, cidade);
    }

    // A sale deleted meanwhile gives an empty block, never another sale's values.
    void vendaExcluida() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        (void)vendas::LeCabecalhoVenda(*b, Venda);
        b->executa("DELETE FROM Venda");
        const vendas::CabecalhoVenda c = vendas::LeCabecalhoVenda(*b, Venda);
        QVERIFY(!c.Encontrada);
        QVERIFY(c.NumeroDocumento.isEmpty() && c.Endereco.isEmpty() && c.Cidade.isEmpty() && c.LocalEntrega.isEmpty());
        QVERIFY(!c.Limite.isValid());
    }

    // Whatever fails part-way (a line, a stock change, a quantity that is no number) leaves no
    // number taken, no header, no line and no stock change.
    void falhaNoMeioNaoDeixaNada_data() {
        QTest::addColumn<bool>("fabricacao");
        QTest::addColumn<QString>("gatilho");
        QTest::addColumn<QString>("reservar");
        QTest::newRow("fabricação: a segunda linha falha")
            << true << "BEFORE INSERT ON VendaFabricar WHEN NEW.CodigoProduto = 102"
            << "1";
        QTest::newRow("fabricação: o estoque da segunda linha falha")
            << true << "BEFORE UPDATE ON Produtos WHEN NEW.CodigoProduto = 102"
            << "1";
        QTest::newRow("fabricação: quantidade que não é número") << true << ""
                                                                 << "dois";
        QTest::newRow("entrega: a segunda linha falha")
            << false << "BEFORE INSERT ON VendaEntregas WHEN NEW.CodigoProduto = 102"
            << "";
    }
    void falhaNoMeioNaoDeixaNada() {
        QFETCH(bool, fabricacao);
        QFETCH(QString, gatilho);
        QFETCH(QString, reservar);
        PastaDadosTeste dados;
        auto b = dados.abre();
        FixtureComComponentes(*b);
        if (!gatilho.isEmpty())
            b->executa("CREATE TRIGGER falha " + gatilho + " BEGIN SELECT RAISE(ABORT, 'disco com defeito'); END");
        const QStringList estoque = Estoque(*b), contadores = Contadores(*b);
        const int numero = comum::teste::NumeroDoErro([&] {
            if (fabricacao)
                vendas::EmitindoOrdemFabricacao(*b, Venda, {Fabricar(V, "1", "1"), Fabricar(P, "1", reservar)});
            else
                vendas::EmitindoOrdemEntrega(*b, Venda, {Entregar(V, "1"), Entregar(P, "2")});
        });
        QVERIFY(numero != 0);
        if (gatilho.isEmpty()) QCOMPARE(numero, 3421);
        QCOMPARE(b->nivelTransacao(), 0);
        QCOMPARE(Contadores(*b), contadores);
        QCOMPARE(Estoque(*b), estoque);
        for (const char* tabela : {"VendaOrdemFabrica", "VendaFabricar", "VendaEntregas"})
            QCOMPARE(b->valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toInt(), 0);
    }

    void queda_data() {
        QTest::addColumn<bool>("fabricacao");
        QTest::newRow("ordem de fabricação") << true;
        QTest::newRow("ordem de entrega") << false;
    }
    void queda() {
        QFETCH(bool, fabricacao);
        const auto r = comum::teste::VerificaQueda(
            FixtureComComponentes,
            [fabricacao](BancoDados& b) {
                if (fabricacao)
                    vendas::EmitindoOrdemFabricacao(b, Venda,
                                                    {Fabricar(V, "5", "2"), Fabricar(P, "", ""), Fabricar(L, "1", "")});
                else
                    vendas::EmitindoOrdemEntrega(b, Venda, {Entregar(V, "3"), Entregar(L, "1")});
            },
            TabelasDaEmissao);
        QVERIFY2(r.ok, qPrintable(r.texto));
    }

    // Two PCs issuing orders at once, fabrication and delivery in turn: every order that succeeded
    // is there whole under a number of its own, the counters hold the last numbers, and the free
    // stock still follows the rule from the stock on hand.
    void doisPcsEmitindo() {
        comum::teste::DoisEscritores escritores([](BancoDados& b, const comum::teste::Execucao& e) {
            // The sale key tells the runs apart.
            const qint64 venda = 1000 * (e.escritor + 1) + e.vez;
            if (e.vez % 2 == 0)
                vendas::EmitindoOrdemFabricacao(b, venda, {Fabricar(V, "1", "1"), Fabricar(P, "2", "")});
            else
                vendas::EmitindoOrdemEntrega(b, venda, {Entregar(V, "1"), Entregar(L, "2")});
        });
        PastaDadosTeste dados;
        {
            auto b = dados.abre();
            FixtureComComponentes(*b);
            b->executa(
                "UPDATE Produtos SET Fisico = 1000, Disponivel = 1000, SemDono = 1000 WHERE CodigoProduto = 101");
            b->executa("UPDATE Produtos SET Reservado = 100000, Disponivel = -99900 WHERE CodigoProduto = 105");
        }
        const QString falha =
            escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<comum::teste::Execucao>& execucoes) {
                int fabricacoes = 0, entregas = 0;
                for (const auto& e : execucoes) {
                    const qint64 venda = 1000 * (e.escritor + 1) + e.vez;
                    const bool fabricacao = e.vez % 2 == 0;
                    const int linhas =
                        fabricacao ? b.valor("SELECT COUNT(*) FROM VendaFabricar f INNER JOIN VendaOrdemFabrica o ON "
                                             "o.NumOrdem = f.NumOrdem WHERE o.Codigo = ?",
                                             {venda})
                                         .toInt()
                                   : b.valor("SELECT COUNT(*) FROM VendaEntregas WHERE Codigo = ?", {venda}).toInt();
                    if (linhas != (e.ok ? 2 : 0))
                        return QStringLiteral("%1: %2 linhas gravadas").arg(e.etiqueta).arg(linhas);
                    if (e.ok) ++(fabricacao ? fabricacoes : entregas);
                }
                if (!fabricacoes || !entregas) return QStringLiteral("um dos tipos de ordem nunca foi emitido");
                const auto confere = [&b](const QString& numeros, const QString& contador, int esperadas) -> QString {
                    const QStringList lista = Linhas(b, numeros);
                    if (lista.size() != esperadas || QSet<QString>(lista.begin(), lista.end()).size() != esperadas)
                        return QStringLiteral("%1 números distintos para %2 ordens").arg(lista.size()).arg(esperadas);
                    const QString ultimo = b.valor(contador).toString();
                    if (ultimo != lista.last())
                        return QStringLiteral("contador %1, última ordem %2").arg(ultimo, lista.last());
                    return {};
                };
                QString r = confere("SELECT NumeroDocto FROM VendaOrdemFabrica ORDER BY 1",
                                    "SELECT UltimaOrdemFabricacao FROM DadosEmpresa", fabricacoes);
                if (r.isEmpty())
                    r = confere("SELECT DISTINCT NumeroDocto FROM VendaEntregas ORDER BY 1",
                                "SELECT UltimaOrdemEntrega FROM DadosEmpresa", entregas);
                if (!r.isEmpty()) return r;
                const double semDono = b.valor("SELECT SemDono FROM Produtos WHERE CodigoProduto = 101").toDouble();
                if (std::abs(semDono - 1000) > 1e-9)
                    return QStringLiteral("livre %1 depois de %2 ordens de fabricação").arg(semDono).arg(fabricacoes);
                // Each order released the 2 mesh of the slab it served from stock, none lost.
                const double tela = Reservado(b, Tela);
                if (std::abs(tela - (100000 - 2 * fabricacoes)) > 1e-9)
                    return QStringLiteral("tela reservada %1 depois de %2 ordens").arg(tela).arg(fabricacoes);
                return QString();
            });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

QTEST_GUILESS_MAIN(TstEmissaoOrdem)
#include "tst_emissao_ordem.moc"
