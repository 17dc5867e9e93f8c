// Two PCs saving new orders at once (two processes on one data folder), both offered the same
// number: each saved order takes its own order and quote numbers from the counters inside its
// transaction, the counters end at the last ones given, and the stock reserved is exactly the sum
// of the orders saved. One PC deleting quotes while the other saves them.
#include "core/BancoDados.h"
#include "core/EventosVenda.h"
#include "core/GravandoVenda.h"
#include "testing/DoisEscritores.h"
#include "testing/ExclusaoConcorrente.h"
#include "testing/Fixture.h"
#include <QSet>
#include <QtTest>
#include <cmath>

using comum::BancoDados;
using comum::Moeda;
using comum::teste::DoisEscritores;
using comum::teste::Execucao;
using namespace vendas;

namespace {

// Laje H8 (101) made of 2 Tela Q92 (103).
void Fixture(BancoDados& b) {
    // In an empty table Ana gets code 1 and Vera code 2, and the quotes inserted by
    // exclusaoDuranteAEdicao rely on those two codes.
    b.executa("INSERT INTO Clientes (Tipo, Nome) VALUES (0, 'Ana Souza'), (2, 'Vera Vendas')");
    b.executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo) VALUES (6, 'Lajes', 0)");
    // Both products start with 1000 in stock and nothing reserved; the sums checked in
    // pedidosNovos count from these figures.
    b.executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha, Composto, Fisico, Reservado, "
              "Disponivel, SemDono) VALUES (101, 'Laje H8', 6, -1, 1000, 0, 1000, 1000), "
              "(103, 'Tela Q92', 6, 0, 1000, 0, 1000, 0)");
    // Each slab takes two of product 103, so an order of 3 slabs reserves 3 of product 101 and 6
    // of product 103.
    b.executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (101, 103, 2)");
}

// A new order of 3 slabs marked with the run's label, proposing the number the screen showed.
DocumentoEditado Pedido(const QString& etiqueta) {
    DocumentoEditado d;
    d.Novo = true;
    d.Pedido = true;
    // Every run proposes these same two numbers on purpose. The save must replace them with the
    // next ones from the counters, or the orders would share a number.
    d.NumeroDocumento = "PAA0001";
    d.NumeroDocOrigem = "OAA0001";
    d.DataDocumento = QDate(2009, 8, 31);
    d.NomeCliente = "Ana Souza";
    d.NomeVendedor = "Vera Vendas";
    // The label is the only thing that links a stored order to the run that saved it; the check
    // below finds the orders by it.
    d.Historico = etiqueta;
    d.NomeCidade = "Campinas";
    RegProd p;
    p.TipoItem = TipoProduto;
    p.NomeLinha = "Lajes";
    p.NomeProduto = "Laje H8";
    p.NomeUnidade = "m2";
    p.QdeComprada = 3;
    p.PrecoUnit = Moeda::deInteiro(40);
    p.ValorItem = Moeda::deInteiro(120);
    p.Sequencia = 1;
    d.Prods.Adiciona(p);
    // The total is summed after the item has been added, and the payment below takes it over, so
    // item, total and payment all come to 3 x 40 = 120.
    d.ValorTotal = d.Prods.Soma();
    RegPagto l;
    l.DataVencto = l.DataPagto = "31-08-2009";
    l.ValorPagto = d.ValorTotal;
    l.Sequencia = 1;
    d.Pagtos.Adiciona(l);
    return d;
}

} // namespace

class TstDoisEscritoresGravando : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pedidosNovos() {
        DoisEscritores escritores([](BancoDados& b, const Execucao& e) { GravandoVenda(b, Pedido(e.etiqueta)); });
        comum::teste::PastaDadosTeste dados;
        {
            // The block closes the preparing connection before the two processes open the file.
            auto b = dados.abre();
            Fixture(*b);
        }
        const QString falha =
            escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<Execucao>& execucoes) {
                int salvos = 0;
                for (const Execucao& e : execucoes) {
                    // A run that reported success must have left exactly one order, and one that
                    // failed none, so a save stored halfway or stored twice is caught under its
                    // own label.
                    const int n = b.valor("SELECT COUNT(*) FROM Venda WHERE Historico = ?", {e.etiqueta}).toInt();
                    if (n != (e.ok ? 1 : 0))
                        return QStringLiteral("%1: %2 documentos gravados (ok = %3)").arg(e.etiqueta).arg(n).arg(e.ok);
                    salvos += n;
                }
                // With fewer than two orders there is nothing to show that numbers are not given
                // twice.
                if (salvos < 2) return QStringLiteral("só %1 pedidos gravados").arg(salvos);
                // Numbers one after another, none given twice, each order with its own quote number.
                QSet<QString> pedidos, orcamentos;
                QSqlQuery q = b.consulta("SELECT NumeroDocumento, NumeroDocOrigem FROM Venda");
                while (q.next()) {
                    pedidos << q.value(0).toString();
                    orcamentos << q.value(1).toString();
                }
                // A set drops duplicates, so its size equals the number of orders only if all the
                // numbers differ: 10 orders with one number given twice would leave 9.
                if (pedidos.size() != salvos || orcamentos.size() != salvos)
                    return QStringLiteral("%1 pedidos com %2 números e %3 números de orçamento")
                        .arg(salvos)
                        .arg(pedidos.size())
                        .arg(orcamentos.size());
                // The numbering starts at 0001, so the last number equals the count of orders: 12
                // saved orders must end at PAA0012 and OAA0012. A failed save that used up a
                // number would push the last one past the count.
                const QString ultimoP = QStringLiteral("PAA%1").arg(salvos, 4, 10, QLatin1Char('0'));
                const QString ultimoO = QStringLiteral("OAA%1").arg(salvos, 4, 10, QLatin1Char('0'));
                if (!pedidos.contains(ultimoP) || !orcamentos.contains(ultimoO))
                    return QStringLiteral("os números não vão de 1 a %1").arg(salvos);
                QSqlQuery e = b.consulta("SELECT UltimoPedido, UltimoOrcamento FROM DadosEmpresa");
                e.next();
                if (e.value(0).toString() != ultimoP || e.value(1).toString() != ultimoO)
                    return QStringLiteral("contadores em %1 e %2, esperados %3 e %4")
                        .arg(e.value(0).toString(), e.value(1).toString(), ultimoP, ultimoO);
                // Stock, cash book and categories exactly once per saved order.
                const struct {
                    const char* sql;
                    double esperado;
                } somas[] = {{"SELECT Reservado FROM Produtos WHERE CodigoProduto = 101", 3.0 * salvos},
                             {"SELECT Reservado FROM Produtos WHERE CodigoProduto = 103", 6.0 * salvos},
                             {"SELECT Disponivel FROM Produtos WHERE CodigoProduto = 103", 1000 - 6.0 * salvos},
                             {"SELECT COUNT(*) FROM Ordalim", double(salvos)},
                             {"SELECT COUNT(*) FROM VendaProdutos", double(salvos)},
                             {"SELECT COUNT(*) FROM Cidades WHERE Nome = 'Campinas'", 1},
                             {"SELECT COUNT(*) FROM NivelCategoria4", 1}};
                for (const auto& s : somas) {
                    const double v = b.valor(QString::fromLatin1(s.sql)).toDouble();
                    // The figures are read as doubles, so they are compared within a small margin.
                    if (std::abs(v - s.esperado) > 1e-6)
                        return QStringLiteral("%1: %2, esperado %3").arg(QLatin1String(s.sql)).arg(v).arg(s.esperado);
                }
                return QString();
            });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    // One PC deletes quotes while the other saves the one it had open: a save of a quote gone says
    // "excluído", never "alterado", and writes nothing.
    void exclusaoDuranteAEdicao() {
        comum::teste::ExclusaoConcorrente c;
        // The lowest code left is the one to work on. On an empty table min() gives Null, which
        // becomes 0.
        c.primeiro = [](BancoDados& b) { return b.valor("SELECT min(Codigo) FROM Venda").toLongLong(); };
        // The fingerprint is taken just before the deletion, so it describes the quote as it
        // stands at that moment.
        c.exclui = [](BancoDados& b, qint64 codigo) {
            ExcluindoDocumento(b, codigo, false, ImpressaoDocumento(b, codigo), {}, {});
        };
        // Opening and saving are two steps: the fingerprint is taken now, and the function
        // returned does the save later, which leaves time for the other side to delete the quote
        // in between. The document is captured by value because it must outlive this call.
        c.edita = [](BancoDados& b, qint64 codigo, const QString& etiqueta) {
            DocumentoEditado d;
            d.Codigo = codigo;
            d.ImpressaoMostrada = ImpressaoDocumento(b, codigo);
            d.NumeroDocumento = b.valor("SELECT NumeroDocumento FROM Venda WHERE Codigo = ?", {codigo}).toString();
            d.DataDocumento = QDate(2009, 8, 31);
            d.NomeCliente = "Ana Souza";
            d.NomeVendedor = "Vera Vendas";
            d.Historico = etiqueta;
            d.NomeCidade = "Campinas";
            return std::function([d](BancoDados& b) {
                // Changed and deleted are kept apart because this test is about which of the two
                // is reported. Any other outcome counts as saved.
                switch (GravandoVenda(b, d).situacao) {
                case SituacaoGravacao::DocumentoAlterado:
                    return comum::teste::Desfecho::Alterado;
                case SituacaoGravacao::DocumentoExcluido:
                    return comum::teste::Desfecho::Excluido;
                default:
                    return comum::teste::Desfecho::Gravado;
                }
            });
        };
        DoisEscritores escritores(comum::teste::ComandoExclusaoConcorrente(c));
        comum::teste::PastaDadosTeste dados;
        {
            auto b = dados.abre();
            Fixture(*b);
            comum::teste::PreparaExclusaoConcorrente(*b);
            // The 400 quotes give the deleting side many rows to remove while the other is still
            // saving. Customer 1 and seller 2 are the people inserted by Fixture, which therefore
            // has to run first.
            for (int i = 1; i <= 400; ++i)
                b->executa("INSERT INTO Venda (NumeroDocumento, Venda, CodigoCliente, CodigoVendedor, DataDocumento, "
                           "Quitado, Entregue, Perdido, Marca) VALUES (?, 0, 1, 2, '2009-08-31', 0, 0, 0, 0)",
                           {QStringLiteral("OAA%1").arg(i, 4, 10, QLatin1Char('0'))});
        }
        const QString falha = escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<Execucao>&) {
            // The query returns a row just when the document with that code is still stored, which
            // is how the check can tell whether it exists.
            return comum::teste::ConfereExclusaoConcorrente(b, "SELECT 1 FROM Venda WHERE Codigo = ?");
        });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

QTEST_GUILESS_MAIN(TstDoisEscritoresGravando)
#include "tst_dois_escritores_gravando.moc"
