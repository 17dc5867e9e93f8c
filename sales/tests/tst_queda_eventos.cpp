// The conversions and the deletion under the crash harness, on an order carrying every kind of
// event: wherever the program dies, the document, its events, the cash book, the stock and the
// counters are as before the command or as after it. And two PCs turning quotes into orders at
// once: every order gets its own number, and the stock adds up.
#include "core/BancoDados.h"
#include "core/EventosVenda.h"
#include "core/Reserva.h"
#include "core/Transacao.h"
#include "testing/DoisEscritores.h"
#include "testing/Fixture.h"
#include "testing/Queda.h"
#include <QSet>
#include <QtTest>
#include <cmath>
#include <stdexcept>

using comum::BancoDados;
using namespace vendas;

namespace {

// Builds one small sales database by SQL and runs the conversion and deletion commands on it in
// two ways. In the crash test, Fixture fills the database, Comando reads the document's
// fingerprint and events back from it and passes them to the command, and VerificaQueda gets the
// tables in this list to look at. The concurrency test uses the same Fixture but writes its own
// quotes, then checks numbers, counter and reservation with plain queries. Itens repeats in memory
// the lines that Fixture stores, so the two must change together.
const QStringList Tabelas = {"Venda",         "VendaProdutos", "VendaPagamentos", "VendaEntregas", "VendaOrdemFabrica",
                             "VendaFabricar", "VendaVedididu", "VendaOrdemProd",  "Ordalim",       "Produtos",
                             "DadosEmpresa"};

// Painel A (101) = 2 Viga B (102, composed of 3 Estribo C) + 4 Estribo C (103); Laje (105) combined,
// made of 2 Estribo C. Quote 1 (a paid line) and order 2 with items of 3 Bloco (104) and 2 Painel A:
// a paid line with its cash-book entry, 1 Bloco delivered, 1 Painel A produced in report 1 (shared
// with order 3), 1 Laje produced, a fabrication-order line that took 2 Bloco from unowned stock.
void Fixture(BancoDados& b) {
    b.executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo) VALUES (6, 'Pré-moldados', 0)");
    b.executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha, Composto, Combinado, Fisico, Reservado, "
              "Disponivel, SemDono) VALUES (101, 'Painel A', 6, -1, 0, 10, 0, 10, 10), "
              "(102, 'Viga B', 6, -1, 0, 20, 0, 20, 20), (103, 'Estribo C', 6, 0, 0, 100, 0, 100, 0), "
              "(104, 'Bloco', 6, 0, 0, 50, 0, 50, 0), (105, 'Laje', 6, -1, -1, 5, 0, 5, 5)");
    b.executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES "
              "(101, 102, 2), (101, 103, 4), (102, 103, 3), (105, 103, 2)");
    b.executa("INSERT INTO Clientes (Codigo, Tipo, Nome) VALUES (1, 0, 'Ana')");
    // The order counter starts at PAA0041, ahead of the highest order stored below, PAA0040, so
    // the counter and the documents can be told apart.
    b.executa("UPDATE DadosEmpresa SET UltimoPedido = 'PAA0041', UltimoOrcamento = 'OAA0100'");
    // Quote 1 has seven blanks as its origin, the width of a document number, so it has no earlier
    // order number to return to; order 2 does carry a quote number, OAA0099. Flags are stored as
    // -1 for true and 0 for false.
    b.executa("INSERT INTO Venda (Codigo, NumeroDocumento, NumeroDocOrigem, CodigoCliente, Venda, Perdido) VALUES "
              "(1, 'OAA0005', '       ', 1, 0, -1), (2, 'PAA0040', 'OAA0099', 1, -1, 0), "
              "(3, 'PAA0030', 'OAA0050', 1, -1, 0)");
    // Documents 1 and 2 get identical items, payment and cash-book entry, so either can be handed
    // to a command with the same Itens. Order 3 gets none of these and exists only for its share
    // in report 1.
    for (int c : {1, 2}) {
        b.executa("INSERT INTO VendaProdutos (Codigo, Produto, CodigoProduto, QdeComprada, QdeEntregue, QdeProduzida, "
                  "Produzido, Entregue) VALUES (?, -1, 104, 3, 0, 0, 0, 0), (?, -1, 101, 2, 0, 0, 0, 0), "
                  "(?, -1, 105, 1, 0, 0, 0, 0)",
                  {c, c, c});
        b.executa("INSERT INTO VendaPagamentos (Codigo, DataVencto, DataPagto, ValorPagto, Pagou) VALUES "
                  "(?, '2009-03-10', '2009-03-10', 1500000, -1)",
                  {c});
        b.executa("INSERT INTO Ordalim (CodVendaCompra, Entrada, Valor, Data) VALUES (?, -1, 150, '2009-03-10')", {c});
    }
    // This stands outside the loop above, so the quantities 3, 2 and 1 are reserved once, for
    // order 2; quote 1 holds the same items without a reservation.
    for (qint64 p : {104, 101, 105})
        ReservandoEstoque(b, p, p == 104 ? 3 : p == 101 ? 2 : 1, false);
    // The delivered Bloco leaves the physical stock and the reservation together, so Fisico minus
    // Reservado does not change and Disponivel needs no update.
    b.executa("UPDATE Produtos SET Fisico = Fisico - 1, Reservado = Reservado - 1 WHERE CodigoProduto = 104");
    b.executa("UPDATE VendaProdutos SET QdeEntregue = 1, Entregue = 2 WHERE Codigo = 2 AND CodigoProduto = 104");
    // One statement covers both products: Painel A ends with 1 of 2 produced, Laje with 1 of 1.
    b.executa("UPDATE VendaProdutos SET QdeProduzida = 1, Produzido = -1 WHERE Codigo = 2 AND CodigoProduto IN (101, "
              "105)");
    b.executa("INSERT INTO VendaEntregas (Codigo, CodigoProduto, Produto, NumeroDocto, QdeEntregue, Entregue) VALUES "
              "(2, 104, -1, 'EAA0001', 1, -1)");
    b.executa("INSERT INTO VendaOrdemFabrica (NumOrdem, Codigo, NumeroDocto) VALUES (1, 2, 'FAA0001'), "
              "(2, 3, 'FAA0002')");
    b.executa("INSERT INTO VendaFabricar (NumOrdem, CodigoProduto, QdeFabricar, QdeReservar) VALUES (1, 104, 3, 2)");
    b.executa("INSERT INTO VendaOrdemProd (NumRelatorio, NumeroDocto) VALUES (1, 'MAA0001'), (2, 'MAA0002')");
    // Report 1 has a row for FAA0001 of order 2 and another for FAA0002 of order 3, while report 2
    // belongs to order 2 alone. A command on order 2 therefore meets both a shared report and one
    // of its own.
    b.executa("INSERT INTO VendaVedididu (NumRelatorio, CodigoProduto, NumeroDocto, QdeVedididu) VALUES "
              "(1, 101, 'FAA0001', 1), (1, 101, 'FAA0002', 1), (2, 105, 'FAA0001', 1)");
}

// Gives the items as a window would hold them, by product and line name instead of by code. Names
// and quantities match the VendaProdutos rows of documents 1 and 2: Bloco 3, Painel A 2, Laje 1.
LinhasProd Itens() {
    LinhasProd l;
    for (const auto& [nome, qde] : {std::pair{"Bloco", 3.0}, std::pair{"Painel A", 2.0}, std::pair{"Laje", 1.0}}) {
        RegProd r;
        r.TipoItem = TipoProduto;
        r.NomeProduto = QString::fromUtf8(nome);
        r.NomeLinha = QStringLiteral("Pré-moldados");
        r.QdeComprada = qde;
        l.Adiciona(r);
    }
    return l;
}

// The command as the window runs it: the document as shown, the events as agreed to.
void Comando(BancoDados& b, int comando) {
    // Command 0 works on quote 1; the other two work on order 2, the one with events.
    const qint64 c = comando == 0 ? 1 : 2;
    // The fingerprint and the events are read just before the command, with no write in between,
    // so the command should find the document unchanged.
    const QByteArray impressao = ImpressaoDocumento(b, c);
    const EventosPedido eventos = VerificandoEventos(b, c);
    ResultadoEvento r;
    if (comando == 0)
        r = TransformandoOrcPed(b, c, impressao, Itens());
    else if (comando == 1)
        r = TransformandoPedOrc(b, c, impressao, eventos, Itens());
    else
        r = ExcluindoDocumento(b, c, true, impressao, eventos, Itens());
    // A command that reports the document as changed has not done its work; throwing keeps that
    // refusal from passing for a completed run.
    if (r.alterado) throw std::runtime_error("documento alterado");
}

} // namespace

class TstQuedaEventos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before comando and calls comando once per row; the numbers are the codes
    // that Comando branches on.
    void comando_data() {
        QTest::addColumn<int>("comando");
        QTest::newRow("orçamento em pedido, número novo") << 0;
        QTest::newRow("pedido com eventos em orçamento") << 1;
        QTest::newRow("exclusão de pedido com eventos") << 2;
    }
    void comando() {
        QFETCH(int, comando);
        const auto r = comum::teste::VerificaQueda(
            Fixture, [comando](BancoDados& b) { Comando(b, comando); }, Tabelas);
        QVERIFY2(r.ok, qPrintable(r.texto));
    }

    // Each run enters a quote of 1 Bloco and turns it into an order, as two PCs would at once.
    void doisPcsConvertendo() {
        comum::teste::DoisEscritores escritores([](BancoDados& b, const comum::teste::Execucao& e) {
            // One transaction spans the quote, its item and the conversion, and confirma comes
            // last, so a throw on the way leaves before anything is confirmed.
            comum::Transacao t(b);
            // Every run enters the same quote number, so the label in Historico is what identifies
            // its rows; the final check finds them by LIKE 'e%'. Fixture leaves Historico unset,
            // which keeps its own orders out of that query.
            b.executa("INSERT INTO Venda (NumeroDocumento, NumeroDocOrigem, CodigoCliente, Venda, Historico) "
                      "VALUES ('OAA0001', '       ', 1, 0, ?)",
                      {e.etiqueta});
            // Taken before the item is inserted, because that insert could replace the last
            // generated code; the item row and the conversion both need the key of this Venda row.
            const qint64 c = b.ultimoCodigo();
            b.executa("INSERT INTO VendaProdutos (Codigo, Produto, CodigoProduto, QdeComprada) VALUES (?, -1, 104, 1)",
                      {c});
            LinhasProd itens;
            RegProd r;
            r.TipoItem = TipoProduto;
            r.NomeProduto = QStringLiteral("Bloco");
            r.NomeLinha = QStringLiteral("Pré-moldados");
            r.QdeComprada = 1;
            itens.Adiciona(r);
            if (TransformandoOrcPed(b, c, ImpressaoDocumento(b, c), itens).alterado)
                throw std::runtime_error("documento alterado");
            t.confirma();
        });
        comum::teste::PastaDadosTeste dados;
        {
            // The inner block ends this handle before the writers start on the same file.
            auto b = dados.abre();
            Fixture(*b);
        }
        // Measured instead of assumed to be zero, since Fixture already leaves Bloco reserved for
        // order 2.
        const double reservadoAntes = [&] {
            auto b = dados.abre();
            return b->valor("SELECT Reservado FROM Produtos WHERE CodigoProduto = 104").toDouble();
        }();
        const QString falha = escritores.roda(
            dados.arquivoBanco(), [reservadoAntes](BancoDados& b, const QList<comum::teste::Execucao>& execucoes) {
                int ok = 0;
                for (const auto& e : execucoes)
                    ok += e.ok ? 1 : 0;
                // Failed runs are tolerated, but not all of them. Without this exit, zero
                // conversions would reach the counter check with an empty last number and be
                // reported as a wrong counter.
                if (ok == 0) return QStringLiteral("nenhuma conversão gravou");
                // Venda <> 0 keeps only quotes that became orders. The numbers have a fixed width,
                // so text order is number order and the last row read is the highest.
                QSqlQuery q = b.consulta("SELECT NumeroDocumento FROM Venda WHERE Historico LIKE 'e%' AND Venda <> 0 "
                                         "ORDER BY NumeroDocumento");
                QSet<QString> numeros;
                QString ultimo;
                while (q.next()) {
                    ultimo = q.value(0).toString();
                    if (numeros.contains(ultimo)) return QStringLiteral("número repetido: ") + ultimo;
                    numeros.insert(ultimo);
                }
                // Fewer orders than successful runs means a conversion was lost; more means a run
                // reported as failed still left its order behind.
                if (numeros.size() != ok)
                    return QStringLiteral("%1 pedidos para %2 conversões").arg(numeros.size()).arg(ok);
                // The counter must stop exactly at the highest number in use, so a number lost by
                // a later failed run would show here too.
                const QString contador = b.valor("SELECT UltimoPedido FROM DadosEmpresa").toString();
                if (contador != ultimo) return QStringLiteral("contador %1, último pedido %2").arg(contador, ultimo);
                const double reservado = b.valor("SELECT Reservado FROM Produtos WHERE CodigoProduto = 104").toDouble();
                // Each successful run reserves 1 Bloco: from 2 reserved, 10 conversions must give
                // 12. The tolerance is there because the values are doubles.
                if (std::abs(reservado - (reservadoAntes + ok)) > 1e-9)
                    return QStringLiteral("reservado %1 para %2 conversões").arg(reservado).arg(ok);
                return QString();
            });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

// Supplies main with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TstQuedaEventos)
#include "tst_queda_eventos.moc"
