// The road of one sale through the programs' own commands, on one database: quote, order with its
// reservation, fabrication order, two production reports, delivery order, the deliveries and both
// instalments received in payables with a receipt, a purchase paid by cheque, the cash book and
// the bank balances, a zip backup, the archive transfer of the month and its load back. After each
// step the rows that step leaves are checked, and every stock figure against a fresh computation
// from the rows. A fault in any program's part of the road breaks a later step's condition.
#include "bank/core/SaldosBanco.h"
#include "cashbook/core/LivroCaixa.h"
#include "core/ArquivoMorto.h"
#include "core/BancoDados.h"
#include "core/Transacao.h"
#include "core/VB.h"
#include "maintenance/core/Backup.h"
#include "maintenance/core/Carga.h"
#include "maintenance/core/Transferencia.h"
#include "payables/core/Documento.h"
#include "payables/core/Gravacao.h"
#include "payables/core/Recibos.h"
#include "production/core/RelatorioProducao.h"
#include "sales/core/DocumentoVenda.h"
#include "sales/core/EmissaoOrdem.h"
#include "sales/core/EscolhaOrdem.h"
#include "sales/core/EventosVenda.h"
#include "sales/core/GravandoVenda.h"
#include "sales/core/Parcelas.h"
#include "sales/core/Reserva.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QtTest>
#include <cmath>

using comum::BancoDados;
using comum::Moeda;

namespace {

// Slab 501 (composite: 2 mesh 503 and 40 litres of mix 9 a unit; 5 on hand, free), cement 502 (bags of 50 kg, an
// input, resold and the mix's cement), mesh 503 (an input). Mix 9 in use: 300 kg of cement a m3.
constexpr qint64 Laje = 501, Cimento = 502, Tela = 503;
constexpr qint64 Cliente = 601, Vendedor = 602, Fornecedor = 603, Comprador = 604, ContaBanco = 1;
const QDate Limite(2009, 8, 31);

void Cadastros(BancoDados& b) {
    comum::Transacao t(b);
    b.executa("INSERT INTO Clientes (Codigo, Nome, Tipo) VALUES (601, 'Construtora Alfa', 0), "
              "(602, 'Vera Vendas', 2), (603, 'Cimenteira Sul', 1), (604, 'Beto Compras', 3)");
    b.executa("INSERT INTO Cidades (Nome, Estado) VALUES ('São Paulo', 'SP')");
    b.executa("INSERT INTO BancosContas (CodigoBanco, NomeBanco, Descricao, SaldoAtual, SaldoBanco, NumUltimoCheque) "
              "VALUES (1, 'Itaú', 'Conta Movimento', 1000, 1000, '100')");
    b.executa(
        "INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo) VALUES (60, 'Lajes', 0), (61, 'Cimentos Revenda', -1), "
        "(62, 'Telas', -1)");
    b.executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha, Unidade, Composto, CodigoTraco, Volume, "
              "Peso, Fisico, Reservado, Disponivel, SemDono) VALUES "
              "(501, 'Laje H12', 60, 1, -1, 9, 40, 120, 5, 0, 5, 5), "
              "(502, 'Cimento CP2', 61, 1, 0, 0, 0, 50, 100, 0, 100, 0), "
              "(503, 'Tela Q92', 62, 1, 0, 0, 0, 2, 100, 0, 100, 0)");
    b.executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (501, 503, 2)");
    b.executa("INSERT INTO Deviro (Codigo, CodigoTraco, NomeTraco, Plantao, Volumetrico, Cimento, MaodeObra, "
              "TracoCimentoCod) VALUES (1, 9, 'Fck 25', -1, 0, 300, 0, 502)");
    t.confirma();
}

QString NomeUnidade(BancoDados& b) {
    return b.valor("SELECT NomeUnidade FROM Unidades WHERE CodigoUnidade = 1").toString();
}

vendas::RegProd Item(const QString& tipo, const QString& linha, const QString& produto, const QString& unidade,
                     double qde, Moeda preco, double imposto) {
    vendas::RegProd p;
    p.TipoItem = tipo;
    p.NomeLinha = linha;
    p.NomeProduto = produto;
    p.NomeUnidade = unidade;
    p.QdeComprada = qde;
    p.PrecoUnit = preco;
    p.Imposto = imposto;
    // The item value as the entry computes it: quantity × price × (1 + tax), not rounded.
    p.ValorItem = preco.vezes(qde * (1 + imposto / 100));
    return p;
}

struct Estoque {
    double fisico = 0, reservado = 0, disponivel = 0, semDono = 0;
    bool composto = false;
};

Estoque Le(BancoDados& b, qint64 produto) {
    QSqlQuery q =
        b.consulta("SELECT Fisico, Reservado, Disponivel, SemDono, Composto <> 0 FROM Produtos WHERE CodigoProduto = ?",
                   {produto});
    Estoque e;
    if (q.next())
        e = {q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble(),
             q.value(4).toInt() != 0};
    return e;
}

bool Igual(double a, double b) {
    return std::abs(a - b) < 1e-9;
}

// Empty when the product holds Fisico and Reservado as expected and its Disponivel and SemDono are
// what a fresh computation from them gives.
QString Confere(BancoDados& b, qint64 produto, double fisico, double reservado, const char* passo) {
    const Estoque e = Le(b, produto);
    const double livre = vendas::SemDonoPelaRegra(e.composto, fisico - reservado);
    if (Igual(e.fisico, fisico) && Igual(e.reservado, reservado) && Igual(e.disponivel, fisico - reservado) &&
        Igual(e.semDono, livre))
        return {};
    return QStringLiteral("%1, produto %2: %3/%4/%5/%6, esperados %7/%8/%9/%10")
        .arg(QLatin1String(passo))
        .arg(produto)
        .arg(e.fisico)
        .arg(e.reservado)
        .arg(e.disponivel)
        .arg(e.semDono)
        .arg(fisico)
        .arg(reservado)
        .arg(fisico - reservado)
        .arg(livre);
}

#define CONFERE(produto, fisico, reservado, passo)                                                                     \
    do {                                                                                                               \
        const QString f_ = Confere(b, produto, fisico, reservado, passo);                                              \
        QVERIFY2(f_.isEmpty(), qPrintable(f_));                                                                        \
    } while (false)

QString Flags(BancoDados& b, qint64 venda) {
    QSqlQuery q = b.consulta("SELECT Venda, Quitado, Entregue FROM Venda WHERE Codigo = ?", {venda});
    if (!q.next()) return QStringLiteral("(sem venda)");
    return QStringLiteral("%1 %2 %3").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toInt());
}

int Valor(BancoDados& b, const QString& sql, const QVariantList& p = {}) {
    return b.valor(sql, p).toInt();
}

producao::RelatorioProducao Relatorio(BancoDados& b, const QString& numero, const QDate& data, double qde, double falta,
                                      qint64 venda) {
    producao::RelatorioProducao r;
    r.NumeroDocto = numero;
    r.DataEmissao = data;
    r.Guardados = producao::ItensRelatorio(1);
    r.Itens = producao::ItensRelatorio(1);
    producao::ItemRelatorio it;
    it.NumeroOrdem = QStringLiteral("FAA-0001");
    it.NomeProduto = QStringLiteral("Laje H12");
    it.QdeProduzida = qde;
    it.QdeFalta = falta;
    it.CodigoProduto = Laje;
    it.CodigoVenda = venda;
    it.NumOrdem = b.valor("SELECT NumOrdem FROM VendaOrdemFabrica WHERE NumeroDocto = 'FAA0001'").toLongLong();
    it.Posicao = 1;
    r.Itens.append(it);
    return r;
}

} // namespace

class TstPercursoVenda : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void percurso();
};

void TstPercursoVenda::percurso() {
    comum::teste::InstalaFalsos falsos; // today is 31-08-2009
    comum::teste::PastaDadosTeste dados;
    auto banco = dados.abre();
    BancoDados& b = *banco;
    Cadastros(b);
    const QString unidade = NomeUnidade(b);

    // 1. The quote: 10 slabs priced with 10 % tax (their value keeps sub-cent digits) and 20 bags of
    // cement resold, on 30 and 60 days with interest; the instalments built from the shown total.
    vendas::DocumentoEditado d;
    d.Novo = true;
    d.Pedido = false;
    d.DataDocumento = QDate(2009, 8, 3);
    d.NomeCliente = QStringLiteral("Construtora Alfa");
    d.Endereco = QStringLiteral("Rua das Flores, 10");
    d.NomeCidade = QStringLiteral("São Paulo");
    d.Estado = QStringLiteral("SP");
    d.DataValidade = QDate(2009, 9, 3);
    d.NomeVendedor = QStringLiteral("Vera Vendas");
    d.Prods.Adiciona(Item(vendas::TipoProduto, "Lajes", "Laje H12", unidade, 10, Moeda::deDezMilesimos(1234567), 10));
    d.Prods.Adiciona(Item(vendas::TipoInsumo, "Cimentos Revenda", "Cimento CP2", unidade, 20, Moeda::deInteiro(30), 0));
    for (int i = 1; i <= d.Prods.UBound(); ++i)
        d.Prods[i].Sequencia = i;
    d.ValorTotal = d.Prods.Soma();
    QCOMPARE(d.ValorTotal, Moeda::deDezMilesimos(19580237)); // 1.358,0237 + 600,00
    d.Fator = 1.0148;
    d.TaxaJuro = 1.5;
    d.Parcela = {30, 60, 0, 0};
    d.TaxaParcela = {0, 50, 50, 0, 0};
    d.Acrescimo = d.ValorTotal.vezes(d.Fator - 1).arredondadoCentavos();
    QCOMPARE(d.Acrescimo, Moeda::deCentavos(2898));
    const vendas::Cronograma c = vendas::CalculoPagto(
        d.DataDocumento, d.TotalDocumento(), vendas::CondicaoPagamento{false, d.Parcela, d.TaxaParcela}, d.Fator);
    QCOMPARE(c.resultado, vendas::Recalculo::Recalculado);
    for (const vendas::Parcela& p : c.parcelas) {
        vendas::RegPagto l;
        l.DataVencto = p.TextoVencto();
        l.ValorPagto = p.ValorPagto;
        l.Sequencia = p.Sequencia;
        d.Pagtos.Define(p.Sequencia, l);
    }
    QCOMPARE(d.Pagtos.Soma(), Moeda::deCentavos(198700)); // the total shown, 1.987,00
    const vendas::ResultadoGravacao orc = vendas::GravandoVenda(b, d);
    QCOMPARE(orc.situacao, vendas::SituacaoGravacao::Gravado);
    const qint64 venda = orc.Codigo;
    QCOMPARE(Flags(b, venda), QStringLiteral("0 0 0"));
    CONFERE(Laje, 5, 0, "orçamento");
    CONFERE(Cimento, 100, 0, "orçamento");

    // 2. The quote becomes an order: the slabs, their mesh and their mix's cement reserved, and
    // the resold cement.
    const vendas::ResultadoEvento pedido =
        vendas::TransformandoOrcPed(b, venda, vendas::ImpressaoDocumento(b, venda), d.Prods);
    QVERIFY(!pedido.alterado);
    QVERIFY(pedido.avisos.isEmpty());
    QCOMPARE(pedido.numero, QStringLiteral("PAA0001"));
    QCOMPARE(Flags(b, venda), QStringLiteral("-1 0 0"));
    // 10 slabs of 40 l: 0,4 m3 × 300 kg / 50 kg = 2,4 bags.
    CONFERE(Laje, 5, 10, "pedido");
    CONFERE(Tela, 100, 20, "pedido");
    CONFERE(Cimento, 100, 22.4, "pedido");

    // 3. The fabrication order: all 10 slabs to make. The resold cement is offered too (every item
    // is stored as a product) and left at 0: nothing of it is planned.
    const QList<vendas::ProdutoAFabricar> aFabricar = vendas::ProdutosAFabricar(b, venda);
    QCOMPARE(aFabricar.size(), 2);
    QList<vendas::LinhaFabricar> escolha;
    for (const vendas::ProdutoAFabricar& p : aFabricar) {
        const bool laje = p.CodigoProduto == Laje;
        QCOMPARE(p.Restante, laje ? 10.0 : 20.0);
        // The free stock offered is the rule's: the order's reservation already owns the 5 slabs.
        QVERIFY(p.SemDono);
        QCOMPARE(*p.SemDono, 0.0);
        escolha.append(
            {p.CodigoProduto, p.NomeProduto, p.NomeUnidade, comum::TextoBR(p.Restante), "0", laje ? "10" : "0"});
    }
    const vendas::OrdemEmitida fab = vendas::EmitindoOrdemFabricacao(b, venda, escolha);
    QCOMPARE(fab.Numero, QStringLiteral("FAA0001"));
    CONFERE(Laje, 5, 10, "ordem de fabricação");
    QCOMPARE(Valor(b, "SELECT Produzido FROM VendaOrdemFabrica WHERE NumOrdem = ?", {fab.NumOrdem}), 0);

    // 4. Two production reports make it whole: 6, then 4. The order closes, though its sale also
    // holds the resold cement nobody fabricates.
    QCOMPARE(producao::GravandoRelatorio(b, Relatorio(b, "MAA0001", QDate(2009, 8, 20), 6, 4, venda)).resultado,
             producao::GravacaoRelatorio::Gravado);
    CONFERE(Laje, 11, 10, "primeiro relatório");
    CONFERE(Tela, 88, 8, "primeiro relatório");
    CONFERE(Cimento, 98.56, 20.96, "primeiro relatório");
    QCOMPARE(Valor(b, "SELECT Produzido FROM VendaOrdemFabrica WHERE NumOrdem = ?", {fab.NumOrdem}), 0);
    QCOMPARE(producao::GravandoRelatorio(b, Relatorio(b, "MAA0002", QDate(2009, 8, 25), 4, 0, venda)).resultado,
             producao::GravacaoRelatorio::Gravado);
    CONFERE(Laje, 15, 10, "segundo relatório");
    CONFERE(Tela, 80, 0, "segundo relatório");
    CONFERE(Cimento, 97.6, 20, "segundo relatório");
    QCOMPARE(Valor(b, "SELECT Produzido FROM VendaOrdemFabrica WHERE NumOrdem = ?", {fab.NumOrdem}), -1);
    QCOMPARE(Valor(b, "SELECT Produzido FROM VendaProdutos WHERE Codigo = ? AND CodigoProduto = ?", {venda, Laje}), -1);

    // 5. The delivery order of everything; no stock moves.
    QList<vendas::LinhaEntregar> aEntregar;
    for (const vendas::ItemAEntregar& i : vendas::ItensAEntregar(b, venda))
        aEntregar.append({i.CodigoProduto, i.NomeProduto, i.NomeUnidade, comum::TextoBR(i.Restante), 0});
    QCOMPARE(aEntregar.size(), 2);
    QCOMPARE(vendas::EmitindoOrdemEntrega(b, venda, aEntregar).Numero, QStringLiteral("EAA0001"));
    CONFERE(Laje, 15, 10, "ordem de entrega");

    // 6. Payables: both instalments received and both deliveries confirmed. The sale settles on the
    // total shown and is delivered; the stock leaves.
    pagar::Documento r = pagar::LeDocumento(b, true, venda);
    QVERIFY(r.Encontrado);
    r.Cab.ValorTotal = pagar::TotalMostrado(r.Cab);
    QCOMPARE(r.PagtosAtuais.Vivas().size(), 2);
    for (int i : r.PagtosAtuais.Vivas())
        r.PagtosAtuais[i].DataPagto = QStringLiteral("31-08-2009");
    for (const auto& [produto, qde] : {std::pair{Laje, 10.0}, std::pair{Cimento, 20.0}}) {
        pagar::LinhaEntrega e;
        e.CodigoProduto = produto;
        e.Produto = true;
        e.NumeroDocto = QStringLiteral("EAA0001");
        e.QdeEntregue = qde;
        e.DataEntrega = QStringLiteral("31-08-2009");
        e.Indice = r.EntregasAtuais.ProximoIndice();
        r.EntregasAtuais.Adiciona(e);
    }
    pagar::Gravando(b, r, 0);
    QCOMPARE(Flags(b, venda), QStringLiteral("-1 -1 -1"));
    CONFERE(Laje, 5, 0, "entregas");
    CONFERE(Tela, 80, 0, "entregas");
    CONFERE(Cimento, 77.6, 0, "entregas");
    QCOMPARE(Valor(b, "SELECT COUNT(*) FROM Ordalim WHERE CodVendaCompra = ? AND Entrada <> 0", {venda}), 2);
    QCOMPARE(b.valor("SELECT SUM(Valor) FROM Ordalim WHERE CodVendaCompra = ? AND Entrada <> 0", {venda}).toDouble(),
             1987.0);
    // The receipt of the first instalment takes the next receipt number.
    QString ultimo = pagar::UltimoRecibo(b, true);
    QString numero = pagar::ProximoRecibo(ultimo, true);
    QVERIFY(!numero.isEmpty());
    QVERIFY(!pagar::ReservandoRecibo(b, true, ultimo, numero));
    QCOMPARE(pagar::UltimoRecibo(b, true), numero);

    // 7. A purchase of 20 bags paid by cheque 101 of the account, delivered.
    pagar::Documento compra;
    compra.Venda = false;
    compra.Encontrado = true;
    compra.Cab.NumeroDocumento = QStringLiteral("NF-100");
    compra.Cab.DataDocumento = QDate(2009, 8, 10);
    compra.Cab.CodigoParte = Fornecedor;
    compra.Cab.CodigoResponsavel = Comprador;
    compra.Cab.NomeParte = QStringLiteral("Cimenteira Sul");
    compra.Cab.Historico = QStringLiteral("Cimento");
    compra.Cab.ValorTotal = Moeda::deInteiro(500);
    pagar::LinhaPagto cheque;
    cheque.DataVencto = cheque.DataPagto = QStringLiteral("31-08-2009");
    cheque.ValorPagto = Moeda::deInteiro(500);
    cheque.Banco = QStringLiteral("Conta Movimento");
    cheque.NumeroCheque = QStringLiteral("101");
    cheque.Indice = 1;
    compra.PagtosAtuais.Adiciona(cheque);
    pagar::LinhaItem item;
    item.Nivel1 = QStringLiteral("Despesas Fornecedores");
    item.Nivel2 = QStringLiteral("Fornecedores Insumos");
    item.Nivel3 = QStringLiteral("Cimentos Revenda");
    item.NomeItem = QStringLiteral("Cimento CP2");
    item.NomeUnidade = unidade;
    item.Produto = true;
    item.CodigoItem = Cimento;
    item.Quantidade = 20;
    item.PrecoUnit = 25;
    item.Valor = Moeda::deInteiro(500);
    item.Indice = 1;
    compra.ItensAtuais.Adiciona(item);
    pagar::LinhaEntrega chegou;
    chegou.CodigoProduto = Cimento;
    chegou.Produto = true;
    chegou.NumeroDocto = QStringLiteral("NF-100");
    chegou.QdeEntregue = 20;
    chegou.DataEntrega = QStringLiteral("31-08-2009");
    chegou.Indice = 1;
    compra.EntregasAtuais.Adiciona(chegou);
    const qint64 codigoCompra = pagar::Gravando(b, compra, 0).Codigo;
    QVERIFY(codigoCompra > 0);
    QCOMPARE(Valor(b, "SELECT Quitado FROM Compra WHERE Codigo = ?", {codigoCompra}), -1);
    QCOMPARE(Valor(b, "SELECT Entregue FROM Compra WHERE Codigo = ?", {codigoCompra}), -1);
    CONFERE(Cimento, 97.6, 0, "compra");

    // 8. The bank: the cheque written, the counter raised, the balance down by it.
    QCOMPARE(Valor(b, "SELECT COUNT(*) FROM BancosControle WHERE CodigoBanco = ? AND NumCheque = '101'", {ContaBanco}),
             1);
    QCOMPARE(b.valor("SELECT NumUltimoCheque FROM BancosContas WHERE CodigoBanco = ?", {ContaBanco}).toString(),
             QStringLiteral("101"));
    QCOMPARE(banco::LeSaldos(b, ContaBanco).SaldoAtual, Moeda::deInteiro(500));

    // 9. The cash book of the day: the two instalments in, the purchase out.
    const Moeda inicial = caixa::LeSaldoInicial(b);
    const caixa::SaldosDia dia = caixa::Saldos(b, caixa::Visao::Todos, inicial, QDate(2009, 8, 31));
    const Moeda saidas = Moeda::deDouble(
        b.valor("SELECT COALESCE(SUM(Valor), 0) FROM Ordalim WHERE Entrada = 0 AND Data LIKE '2009-08-31%'")
            .toDouble());
    QCOMPARE(saidas, Moeda::deInteiro(500));
    QCOMPARE(dia.Final - dia.Inicio, Moeda::deCentavos(198700) - saidas);
    QCOMPARE(dia.Inicio, inicial);

    // 10. A zip backup of the whole database.
    const QString zip = dados.pasta() + QStringLiteral("copia.zip");
    const manut::ResultadoZip z = manut::GravaBackup(dados.arquivoBanco(), zip, {});
    QCOMPARE(z.codigo, 0);
    QVERIFY(QFileInfo(zip).size() > 0);

    // 11. The archive transfer of August: the sale with its rows, its fabrication order and both
    // reports, and the purchase, into the month file; nothing of them left behind.
    banco.reset();
    const QString pastaMorto = dados.pasta() + QStringLiteral("Dados/Arquivo Morto/");
    {
        auto a = dados.abre();
        QVERIFY(manut::VendasRetidas(*a, Limite).isEmpty());
        QCOMPARE(manut::ContaTransferiveis(*a, Limite), 2);
    }
    const manut::ResultadoTransferencia t = manut::Transfere(dados.arquivoBanco(), pastaMorto, Limite);
    QVERIFY2(t.ok(), t.ok() ? "" : qPrintable(t.erro->descricao()));
    QCOMPARE(t.mesesFeitos, QStringList{"200908"});
    const QString mes = comum::CaminhoArquivoMorto(pastaMorto, 2009, 8);
    const QStringList tabelas{
        "Venda",          "VendaPagamentos", "VendaProdutos", "VendaEntregas", "VendaOrdemFabrica",
        "VendaFabricar",  "VendaOrdemProd",  "VendaVedididu", "Compra",        "CompraPagamentos",
        "CompraProdutos", "CompraEntregas"};
    QMap<QString, int> noMes;
    {
        auto a = dados.abre();
        auto m = BancoDados::abre(mes);
        for (const QString& tab : tabelas) {
            QCOMPARE(Valor(*a, QStringLiteral("SELECT COUNT(*) FROM %1").arg(tab)), 0);
            noMes[tab] = Valor(*m, QStringLiteral("SELECT COUNT(*) FROM %1").arg(tab));
            QVERIFY2(noMes[tab] > 0, qPrintable(tab));
        }
        QCOMPARE(noMes["VendaVedididu"], 2);
    }

    // 12. The month loaded back brings every row back, flags as they were.
    manut::RenovaOriginal(dados.arquivoBanco());
    QCOMPARE(manut::CarregaMeses(dados.arquivoBanco(), {mes}, true).situacao, manut::ResultadoCarga::Carregado);
    {
        auto a = dados.abre();
        for (const QString& tab : tabelas)
            QCOMPARE(Valor(*a, QStringLiteral("SELECT COUNT(*) FROM %1").arg(tab)), noMes[tab]);
        QCOMPARE(Flags(*a, venda), QStringLiteral("-1 -1 -1"));
        QCOMPARE(Valor(*a, "SELECT Produzido FROM VendaOrdemFabrica WHERE NumOrdem = ?", {fab.NumOrdem}), -1);
    }

    // At the end every stock figure is what the rows give: nothing reserved by an order left open,
    // on hand what came in less what went out.
    auto f = dados.abre();
    BancoDados& fim = *f;
    for (const auto& [produto, fisico] : {std::pair{Laje, 5.0}, std::pair{Tela, 80.0}, std::pair{Cimento, 97.6}}) {
        const QString falha = Confere(fim, produto, fisico, 0, "fim");
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
}

QTEST_GUILESS_MAIN(TstPercursoVenda)
#include "tst_percurso_venda.moc"
