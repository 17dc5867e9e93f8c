// The sales record on a busy factory's database (100,000 sales of 5 items and 3 instalments each):
// the next order shown with its full record, a new order of 5 composed items saved with its numbers,
// stock walk, categories and cash book, an altered order whose items changed, a quote turned into an
// order, an order with events turned back into a quote or deleted, and the instalments rebuilt on a
// change of the total.
//   bench_registro [database file]   (a copy of the kept generated database when not given)
#include "core/BancoDados.h"
#include "core/DocumentoVenda.h"
#include "core/EventosVenda.h"
#include "core/GravandoVenda.h"
#include "core/Parcelas.h"
#include "core/Programa.h"
#include "core/VB.h"
#include "gerador/Gerador.h"
#include "gerador/Medida.h"
#include "testing/Falsos.h"
#include "ui/BarraComandos.h"
#include "ui/CampoNumero.h"
#include "ui/ListaLinhas.h"
#include "ui/RegistroVenda.h"
#include "ui/VendForm.h"
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <vector>

using bench::Mede;
using bench::Mediana;
using bench::Mostra;
using bench::Ms;

namespace {

// A new order of five composed products with three instalments, the first one paid.
vendas::DocumentoEditado NovoPedido(comum::BancoDados& banco, bool pedido) {
    vendas::DocumentoEditado d;
    d.Novo = true;
    d.Pedido = pedido;
    d.DataDocumento = QDate(2026, 12, 1);
    d.NomeCliente = banco.valor("SELECT Nome FROM Clientes WHERE Tipo = 0 ORDER BY Codigo LIMIT 1").toString();
    d.NomeVendedor = banco.valor("SELECT Nome FROM Clientes WHERE Tipo = 2 ORDER BY Codigo LIMIT 1").toString();
    d.NomeCidade = banco.valor("SELECT Nome FROM Cidades ORDER BY Codigo LIMIT 1").toString();
    d.Endereco = QStringLiteral("Rua das Flores, 10");
    d.Estado = QStringLiteral("PE");
    d.TempoEntrega = 20;
    d.LocalEntrega = 1;
    d.Parcela = {30, 60, 90, 0};
    d.TaxaParcela = {0, 100.0 / 3, 100.0 / 3, 100.0 / 3, 0};
    d.Fator = 1;
    QSqlQuery q = banco.consulta("SELECT p.NomeProduto, l.NomeLinha, l.Insumo, u.NomeUnidade FROM Produtos p "
                                 "INNER JOIN Linhas l ON l.CodigoLinha = p.CodigoLinha "
                                 "INNER JOIN Unidades u ON u.CodigoUnidade = p.Unidade "
                                 "WHERE p.Composto <> 0 ORDER BY p.CodigoProduto LIMIT 5");
    comum::Moeda total;
    while (q.next()) {
        vendas::RegProd it;
        it.NomeProduto = q.value(0).toString();
        it.NomeLinha = q.value(1).toString();
        it.TipoItem = q.value(2).toInt() != 0 ? vendas::TipoInsumo : vendas::TipoProduto;
        it.NomeUnidade = q.value(3).toString();
        it.QdeComprada = 4;
        it.QdeTexto = QStringLiteral("4");
        it.PrecoUnit = comum::Moeda::deInteiro(250);
        it.ValorItem = comum::Moeda::deInteiro(1000);
        it.Sequencia = d.Prods.ProximoIndice();
        d.Prods.Adiciona(it);
        total += it.ValorItem;
    }
    d.ValorTotal = total;
    const comum::Moeda parte = comum::Moeda::deCentavos(total.dezMilesimos() / 300);
    for (int i = 0; i < 3; ++i) {
        vendas::RegPagto p;
        p.DataVencto = d.DataDocumento.addDays(30 * (i + 1)).toString(QStringLiteral("dd-MM-yyyy"));
        if (i == 0) p.DataPagto = p.DataVencto;
        p.ValorPagto = i < 2 ? parte : total - parte - parte;
        p.Sequencia = i + 1;
        d.Pagtos.Adiciona(p);
    }
    return d;
}

// The document as the screen would hold it after showing it.
vendas::DocumentoEditado Mostrado(comum::BancoDados& banco, vendas::DocumentoEditado d, qint64 codigo) {
    const vendas::DocumentoLido lido = vendas::LeDocumento(banco, codigo);
    d.Novo = false;
    d.Codigo = codigo;
    d.NumeroDocumento = lido.cabecalho.NumeroDocumento;
    d.NumeroDocOrigem = lido.cabecalho.NumeroDocOrigem;
    d.ImpressaoMostrada = lido.impressao;
    d.Pagtos = d.PagtosAnterior = lido.pagtos;
    d.Prods = d.ProdsAnterior = lido.prods;
    return d;
}

// Events on an order: a fabrication order with a production line and report, a delivery-order line,
// and delivered and produced quantities on its first item.
void ComEventos(comum::BancoDados& banco, qint64 codigo, int n) {
    const QString of = QStringLiteral("F%1").arg(n, 6, 10, QLatin1Char('0'));
    const qint64 produto =
        banco.valor("SELECT CodigoProduto FROM VendaProdutos WHERE Codigo = ? ORDER BY rowid LIMIT 1", {codigo})
            .toLongLong();
    banco.executa("INSERT INTO VendaOrdemFabrica (Codigo, NumeroDocto, DataEmissao, Produzido) VALUES (?, ?, ?, 0)",
                  {codigo, of, QStringLiteral("2026-12-02")});
    const qint64 ordem = banco.valor("SELECT MAX(NumOrdem) FROM VendaOrdemFabrica").toLongLong();
    banco.executa("INSERT INTO VendaFabricar (NumOrdem, CodigoProduto, QdeFabricar, QdeReservar, QdeFalta) "
                  "VALUES (?, ?, 2, 1, 0)",
                  {ordem, produto});
    banco.executa("INSERT INTO VendaOrdemProd (NumeroDocto, DataEmissao) VALUES (?, ?)",
                  {QStringLiteral("M%1").arg(n, 6, 10, QLatin1Char('0')), QStringLiteral("2026-12-03")});
    const qint64 relatorio = banco.valor("SELECT MAX(NumRelatorio) FROM VendaOrdemProd").toLongLong();
    banco.executa("INSERT INTO VendaVedididu (NumRelatorio, CodigoProduto, NumeroDocto, QdeVedididu, QdeFaltante) "
                  "VALUES (?, ?, ?, 2, 0)",
                  {relatorio, produto, of});
    banco.executa("INSERT INTO VendaEntregas (Codigo, CodigoProduto, Produto, NumeroDocto, QdeEntregue, Entregue) "
                  "VALUES (?, ?, -1, ?, 1, -1)",
                  {codigo, produto, QStringLiteral("E%1").arg(n, 6, 10, QLatin1Char('0'))});
    banco.executa("UPDATE VendaProdutos SET QdeEntregue = 1, QdeProduzida = 2, Entregue = 2 WHERE Codigo = ? AND "
                  "CodigoProduto = ?",
                  {codigo, produto});
    banco.executa("UPDATE VendaPagamentos SET Pagou = -1 WHERE Codigo = ?", {codigo});
}

} // namespace

int main(int argc, char** argv) {
    bench::AmbienteBench ambiente(argc, argv); // every question answered by its default button
    try {
        ambiente.abre(QStringLiteral("Rezove"));
        comum::BancoDados& banco = *comum::programa().banco;
        std::printf("  sales: %d, items: %d, instalments: %d\n", banco.valor("SELECT COUNT(*) FROM Venda").toInt(),
                    banco.valor("SELECT COUNT(*) FROM VendaProdutos").toInt(),
                    banco.valor("SELECT COUNT(*) FROM VendaPagamentos").toInt());

        // The window on the orders, a few before the list's end: next and previous order, each
        // shown whole (header, condition, totals, 3 instalments, 5 items with their icons).
        {
            auto janela = std::make_unique<vendas::VendForm>();
            if (!janela->Carrega()) throw comum::ErroBanco(3000, QStringLiteral("the sales window did not load"));
            janela->Ativando();
            janela->Menu()->Acao(QStringLiteral("ID_Pedidos"))->trigger();
            janela->Movimento_Click(5);
            for (int i = 0; i < 3; ++i)
                janela->Movimento_Click(1);
            std::vector<double> passos;
            for (int i = 0; i < 20; ++i)
                for (int k : {4, 1}) {
                    QElapsedTimer t;
                    t.start();
                    janela->Movimento_Click(k);
                    passos.push_back(Ms(t));
                }
            Mostra({.nome = "next/previous order with its full record (median of 40)",
                    .valor = Mediana(passos),
                    .alvo = 30});

            // The instalments rebuilt while the order is edited, as a change of its total does it (on an
            // order with nothing paid: a paid line stops the rebuild).
            banco.executa("UPDATE VendaPagamentos SET DataPagto = NULL, Pagou = 0 WHERE Codigo = ?",
                          {janela->CodigoAtual});
            banco.executa("UPDATE Venda SET TaxaParcela1 = 0, TaxaParcela2 = 40, TaxaParcela3 = 30, TaxaParcela4 = 30, "
                          "TaxaParcela5 = 0 WHERE Codigo = ?",
                          {janela->CodigoAtual});
            janela->Movimento_Click(4);
            janela->Movimento_Click(1);
            janela->registro()->AlterandoVenda();
            int passo = 0;
            Mostra({.nome = "instalments rebuilt on a change of the total (median of 20)",
                    .valor = Mede(20, [&] { janela->Custo(4)->DefineValor(comum::Moeda::deInteiro(3000 + ++passo)); }),
                    .alvo = 5});
            std::printf("  instalments: %d, first: %s\n", janela->Lista()->ListCount(),
                        qPrintable(janela->Lista()->List(0)));
            janela->registro()->Gravando(1);
        }

        // New orders of 5 composed items, 3 instalments, one paid.
        std::vector<qint64> novos;
        Mostra({.nome = "new order of 5 composed items saved (median of 5)",
                .valor = Mede(5,
                              [&] {
                                  const auto r = vendas::GravandoVenda(banco, NovoPedido(banco, true));
                                  novos.push_back(r.Codigo);
                              }),
                .alvo = 150});

        // Those orders altered: every quantity up by one.
        int k = 0;
        Mostra({.nome = "altered order whose items changed saved (median of 5)",
                .valor = Mede(5,
                              [&] {
                                  vendas::DocumentoEditado d = Mostrado(banco, NovoPedido(banco, true), novos[k++]);
                                  for (int i = 1; i <= d.Prods.UBound(); ++i) {
                                      d.Prods[i].QdeComprada += 1;
                                      d.Prods[i].ValorItem += d.Prods[i].PrecoUnit;
                                  }
                                  vendas::GravandoVenda(banco, d);
                              }),
                .alvo = 200});

        // Quotes turned into orders.
        std::vector<qint64> orcamentos;
        for (int i = 0; i < 5; ++i)
            orcamentos.push_back(vendas::GravandoVenda(banco, NovoPedido(banco, false)).Codigo);
        k = 0;
        Mostra({.nome = "quote turned into an order (median of 5)",
                .valor = Mede(5,
                              [&] {
                                  const vendas::DocumentoLido l = vendas::LeDocumento(banco, orcamentos[size_t(k++)]);
                                  vendas::TransformandoOrcPed(banco, l.cabecalho.Codigo, l.impressao, l.prods);
                              }),
                .alvo = 150});

        // Orders with events: back to quotes, and deleted.
        for (size_t i = 0; i < novos.size(); ++i)
            ComEventos(banco, novos[i], int(i) + 1);
        for (size_t i = 0; i < orcamentos.size(); ++i)
            ComEventos(banco, orcamentos[i], int(i) + 101);
        k = 0;
        Mostra({.nome = "order with events turned back into a quote (median of 5)",
                .valor = Mede(5,
                              [&] {
                                  const qint64 c = novos[size_t(k++)];
                                  const vendas::DocumentoLido l = vendas::LeDocumento(banco, c);
                                  vendas::TransformandoPedOrc(banco, c, l.impressao,
                                                              vendas::VerificandoEventos(banco, c), l.prods);
                              }),
                .alvo = 300});
        k = 0;
        Mostra({.nome = "order with events deleted (median of 5)",
                .valor = Mede(5,
                              [&] {
                                  const qint64 c = orcamentos[size_t(k++)];
                                  const vendas::DocumentoLido l = vendas::LeDocumento(banco, c);
                                  vendas::ExcluindoDocumento(banco, c, true, l.impressao,
                                                             vendas::VerificandoEventos(banco, c), l.prods);
                              }),
                .alvo = 300});
    } catch (const comum::ErroBanco& e) {
        std::fprintf(stderr, "bench_registro: %s\n", e.what());
        return 1;
    }
    return 0;
}
