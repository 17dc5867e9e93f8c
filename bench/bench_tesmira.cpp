// The payables program on a busy factory's database (100,000 sales, 50,000 purchases, with their
// instalments, items and deliveries): a move to the next document read whole, the date moves, the
// filter mode entered and a filtered move in the window, the switch to the received receivables
// with the first shown (also after a save, nothing remembered), and a purchase of 3 instalments on
// bank accounts, 3 items and 3 deliveries saved, saved again unchanged and deleted.
//   bench_tesmira [database file]   (a copy of the kept generated database when not given)
#include "core/BancoDados.h"
#include "core/Procura.h"
#include "core/Programa.h"
#include "gerador/Gerador.h"
#include "gerador/Medida.h"
#include "payables/core/Documento.h"
#include "payables/core/Exclusao.h"
#include "payables/core/Gravacao.h"
#include "payables/core/Visoes.h"
#include "payables/ui/Principal.h"
#include "products/core/ArvoreComposicao.h"
#include "ui/BarraComandos.h"
#include <QDate>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSqlQuery>
#include <cstdio>
#include <memory>
#include <vector>

using bench::Mede;
using bench::Mediana;
using bench::Mostra;
using bench::Ms;

namespace {

// A new purchase as the window would hand it to the save: three inputs of the catalog with their
// chart path, three instalments on two bank accounts, each item delivered whole.
pagar::Documento NovaCompra(comum::BancoDados& banco, int n) {
    pagar::Documento d = pagar::NovoDocumento(false);
    d.Cab.NumeroDocumento = QStringLiteral("NF B%1").arg(n);
    d.Cab.DataDocumento = QDate(2009, 8, 31);
    QSqlQuery pessoa = banco.consulta("SELECT Codigo, Nome FROM Clientes WHERE Tipo = 1 ORDER BY Codigo LIMIT 1");
    if (pessoa.next()) {
        d.Cab.CodigoParte = pessoa.value(0).toLongLong();
        d.Cab.NomeParte = pessoa.value(1).toString();
    }
    d.Cab.CodigoResponsavel =
        banco.valor("SELECT Codigo FROM Clientes WHERE Tipo = 3 ORDER BY Codigo LIMIT 1").toLongLong();
    d.Cab.Historico = QStringLiteral("Compra de insumos (bench)");

    QSqlQuery q = banco.consulta("SELECT p.CodigoProduto, p.NomeProduto, l.NomeLinha, u.NomeUnidade FROM Produtos p "
                                 "INNER JOIN Linhas l ON l.CodigoLinha = p.CodigoLinha "
                                 "LEFT JOIN Unidades u ON u.CodigoUnidade = p.Unidade "
                                 "WHERE l.Insumo <> 0 ORDER BY p.CodigoProduto LIMIT 3");
    comum::Moeda total;
    while (q.next()) {
        pagar::LinhaItem it;
        it.Produto = true;
        it.CodigoItem = q.value(0).toLongLong();
        it.NomeItem = q.value(1).toString();
        it.Nivel1 = QStringLiteral("Despesas Fornecedores");
        it.Nivel2 = QStringLiteral("Fornecedores Insumos");
        it.Nivel3 = q.value(2).toString();
        it.NomeUnidade = q.value(3).toString();
        it.Quantidade = 20;
        it.PrecoUnit = 12.5;
        it.Valor = comum::Moeda::deInteiro(250);
        it.Entregue = 1;
        it.Indice = d.ItensAtuais.ProximoIndice();
        d.ItensAtuais.Adiciona(it);
        total += it.Valor;

        pagar::LinhaEntrega e;
        e.CodigoProduto = it.CodigoItem;
        e.Produto = true;
        e.DataEntrega = QStringLiteral("31-08-2009");
        e.NumeroDocto = QStringLiteral("R%1").arg(n);
        e.QdeEntregue = 20;
        e.Indice = d.EntregasAtuais.ProximoIndice();
        d.EntregasAtuais.Adiciona(e);
        d.EntreguesAtuais.append({it.CodigoItem, 20});
    }
    d.Cab.ValorTotal = total;

    QStringList contas;
    QSqlQuery c = banco.consulta("SELECT Descricao FROM BancosContas ORDER BY CodigoBanco LIMIT 2");
    while (c.next())
        contas << c.value(0).toString();
    for (int i = 0; i < 3; ++i) {
        pagar::LinhaPagto p;
        p.DataVencto = QDate(2009, 9, 30).addMonths(i).toString(QStringLiteral("dd-MM-yyyy"));
        if (i == 0) p.DataPagto = p.DataVencto;
        p.NumeroDup = QStringLiteral("NF B%1-%2").arg(n).arg(i + 1);
        p.ValorPagto = i < 2 ? comum::Moeda::deInteiro(250) : total - comum::Moeda::deInteiro(500);
        p.NumeroCheque = QStringLiteral("%1").arg(900000 + 3 * n + i);
        p.Banco = contas.value(i % 2);
        p.Indice = i + 1;
        d.PagtosAtuais.Adiciona(p);
    }
    return d;
}

} // namespace

int main(int argc, char** argv) {
    bench::AmbienteBench ambiente(argc, argv);
    try {
        ambiente.abre(QStringLiteral("Tesmira"));
        comum::BancoDados& banco = *comum::programa().banco;
        std::printf("  sales: %d, purchases: %d, purchase deliveries: %d, sale delivery rows: %d\n",
                    banco.valor("SELECT COUNT(*) FROM Venda").toInt(),
                    banco.valor("SELECT COUNT(*) FROM Compra").toInt(),
                    banco.valor("SELECT COUNT(*) FROM CompraEntregas").toInt(),
                    banco.valor("SELECT COUNT(*) FROM VendaEntregas").toInt());

        // The window as the user meets it: loaded on the open payables with the first one shown, the
        // next document brought to every field and list, and the switch to the received receivables.
        // (bench_inicio times the whole program start the same way.)
        {
            std::unique_ptr<pagar::Principal> janela;
            std::vector<double> abrir;
            for (int i = 0; i < 5; ++i) {
                janela.reset();
                QElapsedTimer t;
                t.start();
                janela = std::make_unique<pagar::Principal>();
                janela->Carrega();
                abrir.push_back(Ms(t));
            }
            Mostra({.nome = "window loaded, first open payable shown (median of 5)",
                    .valor = Mediana(abrir),
                    .alvo = 500});
            std::vector<double> proximo;
            for (int i = 0; i < 40; ++i) {
                QElapsedTimer t;
                t.start();
                janela->Movimento(4)->click();
                proximo.push_back(Ms(t));
            }
            Mostra({.nome = "window: move to the next open payable (median of 40)",
                    .valor = Mediana(proximo),
                    .alvo = 10});
            // "próxima data" from the first open payable on, then "data anterior" back.
            janela->Movimento(0)->click();
            std::vector<double> datas;
            for (int i = 0; i < 80; ++i) {
                QElapsedTimer t;
                t.start();
                janela->Movimento_Click(i < 40 ? 3 : 2);
                datas.push_back(Ms(t));
            }
            std::printf("  open payables: %d, after the date moves on %d\n", janela->TotalRegistros,
                        janela->RegistroAtual);
            Mostra({.nome = "window: date move, next or previous date shown (median of 80)",
                    .valor = Mediana(datas),
                    .alvo = 20});
            // Filter mode over every seventh open payable, as a search would have marked them.
            janela->Procurando = [&banco] {
                comum::CriaProcuraPrivada(banco);
                banco.executa("DELETE FROM temp.Procura");
                banco.executa("INSERT INTO temp.Procura (Codigo, Marca) SELECT Codigo, "
                              "CASE WHEN Codigo % 7 = 0 THEN -1 ELSE 0 END FROM Compra");
                return int(banco.valor("SELECT COUNT(*) FROM temp.Procura WHERE Marca <> 0").toInt());
            };
            {
                QElapsedTimer t;
                t.start();
                janela->ResultadoFiltro();
                Mostra({.nome = "window: filter mode entered on the first marked (marks made)",
                        .valor = Ms(t),
                        .alvo = 500});
            }
            std::vector<double> filtrados;
            for (int i = 0; i < 40; ++i) {
                QElapsedTimer t;
                t.start();
                janela->MoveFiltro_Click(3);
                filtrados.push_back(Ms(t));
            }
            std::printf("  marked open payables: %d, position %d\n", janela->Encontrados, janela->PosicaoFiltro);
            Mostra({.nome = "window: filtered move to the next marked (median of 40)",
                    .valor = Mediana(filtrados),
                    .alvo = 20});
            janela->MoveFiltro_Click(2);
            std::vector<double> troca;
            for (int i = 0; i < 5; ++i) {
                janela->Menu()->DefineEstado(QStringLiteral("ID_ContasPagar"), true);
                QElapsedTimer t;
                t.start();
                janela->Menu()->DefineEstado(QStringLiteral("ID_ContasRecebidas"), true);
                troca.push_back(Ms(t));
            }
            std::printf("  received receivables in the window: %d\n", janela->TotalRegistros);
            Mostra({.nome = "window: switch to the received receivables, first shown (median of 5)",
                    .valor = Mediana(troca),
                    .alvo = 300});
            // The same switch when the view's count is not remembered: a document was saved since
            // (the connection forgets what it counted on any write).
            std::vector<double> trocaAposGravar;
            for (int i = 0; i < 5; ++i) {
                janela->Menu()->DefineEstado(QStringLiteral("ID_ContasPagar"), true);
                banco.executa("UPDATE Venda SET Historico = Historico WHERE Codigo = (SELECT MIN(Codigo) FROM Venda)");
                QElapsedTimer t;
                t.start();
                janela->Menu()->DefineEstado(QStringLiteral("ID_ContasRecebidas"), true);
                trocaAposGravar.push_back(Ms(t));
            }
            Mostra({.nome = "window: switch to the received receivables after a save, first shown (median of 5)",
                    .valor = Mediana(trocaAposGravar),
                    .alvo = 300});
        }

        // The next document of the open payables and of the open receivables, each read whole
        // (header, instalments, items with their chart paths, deliveries), as a move shows it.
        for (const int visao : {int(pagar::ContasPagar), int(pagar::ContasReceber)}) {
            const QList<qint64> codigos = pagar::CodigosDaVisao(banco, visao);
            std::vector<double> passos;
            int linhas = 0;
            for (int i = 0; i < 40 && i < codigos.size(); ++i) {
                QElapsedTimer t;
                t.start();
                const pagar::Documento d = pagar::LeDocumento(banco, pagar::VisaoDeVenda(visao), codigos[i]);
                passos.push_back(Ms(t));
                linhas += d.PagtosAtuais.UBound() + d.ItensAtuais.UBound() + d.EntregasAtuais.UBound();
            }
            std::printf("  view %d: %lld documents, %d lines read in %zu moves\n", visao,
                        static_cast<long long>(codigos.size()), linhas, passos.size());
            Mostra({.nome = visao == pagar::ContasPagar ? "next open payable read whole (median of 40)"
                                                        : "next open receivable read whole (median of 40)",
                    .valor = Mediana(passos),
                    .alvo = 10});
        }

        // The switch to the received receivables: the view's documents in order, the first read whole.
        int recebidas = 0;
        Mostra({.nome = "received receivables listed and the first shown (median of 5)",
                .valor = Mede(5,
                              [&] {
                                  const QList<qint64> c = pagar::CodigosDaVisao(banco, pagar::ContasRecebidas);
                                  recebidas = int(c.size());
                                  if (!c.isEmpty()) pagar::LeDocumento(banco, true, c.first());
                              }),
                .alvo = 300});
        std::printf("  received receivables: %d\n", recebidas);

        // A new purchase saved whole: header, 3 instalments with cash book, cheques and balances,
        // 3 items with their chart rows, 3 deliveries, the item recount, the flags and the stock.
        std::vector<qint64> novas;
        int n = 0;
        Mostra({.nome = "new purchase of 3 instalments, 3 items, 3 deliveries saved (median of 5)",
                .valor = Mede(5, [&] { novas.push_back(pagar::Gravando(banco, NovaCompra(banco, ++n), 0).Codigo); }),
                .alvo = 100});

        // The same purchases shown and saved again without a change.
        size_t k = 0;
        std::vector<double> tempos;
        for (; k < novas.size(); ++k) {
            pagar::Documento d = pagar::LeDocumento(banco, false, novas[k]);
            d.Cab.ValorTotal = pagar::TotalMostrado(d.Cab);
            QElapsedTimer t;
            t.start();
            pagar::Gravando(banco, d, 0);
            tempos.push_back(Ms(t));
        }
        Mostra({.nome = "the purchase saved again unchanged (median of 5)", .valor = Mediana(tempos), .alvo = 30});

        // And deleted, with its cheques, balances and stock given back.
        k = 0;
        int excluidas = 0;
        Mostra({.nome = "the purchase deleted (median of 5)",
                .valor = Mede(5,
                              [&] {
                                  if (pagar::ExcluindoCompra(banco, novas[k++]).situacao ==
                                      pagar::ResultadoExclusao::Excluida)
                                      ++excluidas;
                              }),
                .alvo = 100});
        std::printf("  purchases deleted: %d of %zu\n", excluidas, novas.size());
    } catch (const comum::ErroBanco& e) {
        std::fprintf(stderr, "bench_tesmira: %s\n", e.what());
        return 1;
    } catch (const produtos::ErroComposicao& e) {
        std::fprintf(stderr, "bench_tesmira: %s\n", e.what());
        return 1;
    }
    return 0;
}
