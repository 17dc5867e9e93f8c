// The road of one sale through the programs' own commands, on one database: the people, the
// catalogue's lines, inputs and composite product, the mix, the global price update; a quote, its order with its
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
#include "mixes/core/GravandoTraco.h"
#include "payables/core/Documento.h"
#include "payables/core/Gravacao.h"
#include "payables/core/Recibos.h"
#include "people/core/GravandoPessoa.h"
#include "people/core/Pessoa.h"
#include "production/core/RelatorioProducao.h"
#include "products/core/AtualizandoPrecos.h"
#include "products/core/GravandoLinha.h"
#include "products/core/GravandoProduto.h"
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
#include <QSqlRecord>
#include <QtTest>
#include <cmath>

using comum::BancoDados;
using comum::Moeda;

namespace {

// Slab (composite: 2 mesh and 40 litres of mix "Fck 25" a unit; 15 on hand, free), cement (bags of
// 50 kg, an input, resold and the mix's cement), mesh (an input). The mix in use: 300 kg of cement a
// m3. Every code is the one its save gives.
qint64 Laje = 0, Cimento = 0, Tela = 0;
qint64 Cliente = 0, Vendedor = 0, Fornecedor = 0, Comprador = 0;
constexpr qint64 ContaBanco = 1;
const QDate Limite(2009, 8, 31);

// The bank account the purchase's cheque is drawn on: a fixture row.
void ContaDoBanco(BancoDados& b) {
    b.executa("INSERT INTO BancosContas (CodigoBanco, NomeBanco, Descricao, SaldoAtual, SaldoBanco, NumUltimoCheque) "
              "VALUES (1, 'Itaú', 'Conta Movimento', 1000, 1000, '100')");
}

QString NomeUnidade(BancoDados& b);

// A row's columns as texts joined by "|".
QString Linha(BancoDados& b, const QString& sql, const QVariantList& p = {}) {
    QSqlQuery q = b.consulta(sql, p);
    if (!q.next()) return QStringLiteral("(nada)");
    QStringList c;
    for (int i = 0; i < q.record().count(); ++i)
        c << q.value(i).toString();
    return c.join(QLatin1Char('|'));
}

qint64 Pessoa(BancoDados& b, int tipo, const QString& nome, const QString& cidade = {}) {
    if (pessoas::VerificaNome(b, tipo, nome) != pessoas::EstadoNome::Aceito) return 0;
    pessoas::Pessoa p;
    p.nome = nome;
    p.com.cidade = cidade;
    p.com.estado = cidade.isEmpty() ? QString() : QStringLiteral("SP");
    return pessoas::GravandoPessoa(b, tipo, p).codigo;
}

qint64 LinhaDoCatalogo(BancoDados& b, const QString& nome, bool insumo, const QString& lucro, const QString& imposto) {
    produtos::LinhaTela l;
    l.nome = nome;
    l.tipo = insumo ? QStringLiteral("Insumo") : QStringLiteral("Produto");
    l.lucroRef = lucro;
    l.imposto = imposto;
    const produtos::GravacaoLinha g = produtos::GravaLinha(b, l, false, false, false);
    return g.situacao == produtos::Situacao::Gravado ? g.codigo : 0;
}

produtos::ProdutoTela Produto(BancoDados& b, const QString& nome, const QString& linha, bool insumo, double peso,
                              double estoque, const produtos::ValoresPreco& precos) {
    produtos::ProdutoTela p;
    p.nome = nome;
    p.linha = linha;
    p.tipo = insumo ? QStringLiteral("Insumo") : QStringLiteral("Produto");
    p.unidade = NomeUnidade(b);
    p.peso = peso;
    p.estoque = estoque;
    p.precos = precos;
    p.composicao = p.original = produtos::Composicao(1);
    return p;
}

qint64 Grava(BancoDados& b, const produtos::ProdutoTela& p) {
    const produtos::GravacaoProduto g = produtos::GravaProduto(b, p, false, false);
    return g.situacao == produtos::Situacao::Gravado ? g.codigo : 0;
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
    ContaDoBanco(b);
    const QString unidade = NomeUnidade(b);

    // a. The people registry: the customer (with a city the save adds), the seller, the supplier
    // and the buyer, each of its own kind.
    Cliente = Pessoa(b, 0, QStringLiteral("Construtora Alfa"), QStringLiteral("São Paulo"));
    Vendedor = Pessoa(b, 2, QStringLiteral("Vera Vendas"));
    Fornecedor = Pessoa(b, 1, QStringLiteral("Cimenteira Sul"));
    Comprador = Pessoa(b, 3, QStringLiteral("Beto Compras"));
    for (qint64 c : {Cliente, Vendedor, Fornecedor, Comprador})
        QVERIFY(c > 0);
    QCOMPARE(Linha(b, "SELECT Tipo, Nome FROM Clientes WHERE Codigo = ?", {Cliente}),
             QStringLiteral("0|Construtora Alfa"));
    QCOMPARE(Linha(b, "SELECT Tipo FROM Clientes WHERE Codigo = ?", {Vendedor}), QStringLiteral("2"));
    QCOMPARE(Linha(b, "SELECT Tipo FROM Clientes WHERE Codigo = ?", {Fornecedor}), QStringLiteral("1"));
    QCOMPARE(Linha(b, "SELECT Tipo FROM Clientes WHERE Codigo = ?", {Comprador}), QStringLiteral("3"));
    QCOMPARE(Linha(b,
                   "SELECT c.Nome, c.Estado FROM Clientes p JOIN Cidades c ON c.Codigo = p.CidadeCom "
                   "WHERE p.Codigo = ?",
                   {Cliente}),
             QStringLiteral("São Paulo|SP"));

    // b. The catalogue's lines: the slabs (BDI 20 %, tax 10 %), the resold cement and the mesh.
    const qint64 lajes = LinhaDoCatalogo(b, "Lajes", false, "20", "10");
    QVERIFY(lajes > 0);
    QVERIFY(LinhaDoCatalogo(b, "Cimentos Revenda", true, "20", "") > 0);
    QVERIFY(LinhaDoCatalogo(b, "Telas", true, "", "") > 0);
    QCOMPARE(Linha(b, "SELECT NomeLinha, Insumo, LucroRef, Imposto FROM Linhas WHERE CodigoLinha = ?", {lajes}),
             QStringLiteral("Lajes|0|20|10"));
    QCOMPARE(Valor(b, "SELECT COUNT(*) FROM Linhas WHERE NomeLinha IN ('Cimentos Revenda', 'Telas') AND Insumo <> 0"),
             2);

    // c. The inputs: cement at 25,00 a bag sold with 20 % BDI, mesh at 10,00; 100 of each on hand.
    Cimento = Grava(b, Produto(b, "Cimento CP2", "Cimentos Revenda", true, 50, 100, {25, 0, 25, 20, 30, 0, 30}));
    Tela = Grava(b, Produto(b, "Tela Q92", "Telas", true, 2, 100, {10, 0, 10, 0, 10, 0, 10}));
    QVERIFY(Cimento > 0 && Tela > 0);
    CONFERE(Cimento, 100, 0, "insumos");
    CONFERE(Tela, 100, 0, "insumos");

    // d. The mix editor: "Fck 25" by mass, 300 kg of the cement a m3, in use.
    tracos::TracoTela mistura;
    mistura.nome = QStringLiteral("Fck 25");
    mistura.forma = 0;
    mistura.dataDuvavoza = mistura.dataCotacao = QStringLiteral("31-08-2009");
    mistura.nomeCimento = QStringLiteral("Cimento CP2");
    mistura.textoCimento = QStringLiteral("1");
    mistura.emMassa[tracos::Cimento] = {1, 300};
    const tracos::GravacaoTraco traco = tracos::GravaTraco(b, mistura);
    QCOMPARE(traco.situacao, tracos::SituacaoTraco::Gravado);
    QVERIFY(traco.plantao);
    QCOMPARE(
        Linha(b, "SELECT Volumetrico, Cimento, TracoCimentoCod, Plantao FROM Deviro WHERE Codigo = ?", {traco.codigo}),
        QStringLiteral("0|300|%1|-1").arg(Cimento));

    // e. The composite slab of 2 mesh and 40 litres of that mix, 15 on hand and free.
    produtos::ProdutoTela laje = Produto(b, "Laje H12", "Lajes", false, 120, 15, {0, 0, 0, 20, 0, 10, 0});
    laje.composto = true;
    laje.volume = 40;
    laje.traco = QStringLiteral("Fck 25");
    laje.composicao.push_back({0, Tela, 2, false, 1});
    Laje = Grava(b, laje);
    QVERIFY(Laje > 0);
    QCOMPARE(Linha(b, "SELECT Composto, CodigoTraco, Volume FROM Produtos WHERE CodigoProduto = ?", {Laje}),
             QStringLiteral("-1|%1|40").arg(traco.codigoTraco));
    QCOMPARE(Linha(b, "SELECT ProdComponente, Quantidade FROM Composicao WHERE CodigoProduto = ?", {Laje}),
             QStringLiteral("%1|2").arg(Tela));
    CONFERE(Laje, 15, 0, "laje");

    // f. The global price update: the mix at 6 bags a m3 (150,00), the slab 2 × 10,00 of mesh and
    // 0,04 m3 of concrete (6,00), then its BDI and tax; the resold cement at 30,00.
    const produtos::ResultadoAtualizacao precos = produtos::AtualizaTodosPrecos(b, QDate(2009, 8, 31));
    QVERIFY2(precos.naoAtualizados.isEmpty(), qPrintable(precos.naoAtualizados.join('\n')));
    QCOMPARE(precos.atualizados, Valor(b, "SELECT COUNT(*) FROM Produtos"));
    QCOMPARE(Linha(b,
                   "SELECT PrecoCustoSemPerda, PrecoRezovEemImposto, PrecoVendaComImposto FROM Produtos "
                   "WHERE CodigoProduto = ?",
                   {Laje}),
             QStringLiteral("260000|312000|343200")); // in ten-thousandths: 26,00, 31,20, 34,32
    QCOMPARE(Linha(b, "SELECT PrecoRezovEemImposto FROM Produtos WHERE CodigoProduto = ?", {Cimento}),
             QStringLiteral("300000"));
    QCOMPARE(Valor(b, "SELECT COUNT(*) FROM Produtos WHERE Atualizado <> 0 AND CodigoProduto IN (?, ?, ?)",
                   {Laje, Cimento, Tela}),
             3);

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
    CONFERE(Laje, 15, 0, "orçamento");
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
    CONFERE(Laje, 15, 10, "pedido");
    CONFERE(Tela, 100, 20, "pedido");
    CONFERE(Cimento, 100, 22.4, "pedido");

    // 3. The fabrication order: 2 slabs from the free stock, 8 to make. The resold cement is offered
    // too (every item is stored as a product) and left at 0: nothing of it is planned.
    const QList<vendas::ProdutoAFabricar> aFabricar = vendas::ProdutosAFabricar(b, venda);
    QCOMPARE(aFabricar.size(), 2);
    QList<vendas::LinhaFabricar> escolha;
    for (const vendas::ProdutoAFabricar& p : aFabricar) {
        const bool laje = p.CodigoProduto == Laje;
        QCOMPARE(p.Restante, laje ? 10.0 : 20.0);
        // The free stock offered is the rule's: 15 on hand, 10 of them the order's already.
        QVERIFY(p.SemDono);
        QCOMPARE(*p.SemDono, laje ? 5.0 : 0.0);
        // The slab through the grid's rule for a quantity typed from free stock: the rest is to make.
        vendas::EscolhaFabricar e;
        e.Restante = p.Restante;
        e.Livre = p.SemDono;
        e.Reservar = 2.0;
        if (laje) e = vendas::MudandoReservar(e);
        escolha.append({p.CodigoProduto, p.NomeProduto, p.NomeUnidade, comum::TextoBR(p.Restante),
                        laje ? comum::TextoBR(*e.Reservar) : "0", laje ? comum::TextoBR(*e.Fabricar) : "0"});
    }
    QCOMPARE(escolha.first().Fabricar, QStringLiteral("8"));
    const vendas::OrdemEmitida fab = vendas::EmitindoOrdemFabricacao(b, venda, escolha);
    QCOMPARE(fab.Numero, QStringLiteral("FAA0001"));
    QVERIFY(fab.Avisos.isEmpty());
    // The 2 slabs from stock are never made: their 4 mesh and 0,48 bag are no longer reserved.
    CONFERE(Laje, 15, 10, "ordem de fabricação");
    CONFERE(Tela, 100, 16, "ordem de fabricação");
    CONFERE(Cimento, 100, 21.92, "ordem de fabricação");
    QCOMPARE(Valor(b, "SELECT Produzido FROM VendaOrdemFabrica WHERE NumOrdem = ?", {fab.NumOrdem}), 0);

    // 4. Two production reports make the 8 whole: 6, then 2. The order closes, though its sale also
    // holds the resold cement nobody fabricates.
    QCOMPARE(producao::GravandoRelatorio(b, Relatorio(b, "MAA0001", QDate(2009, 8, 20), 6, 2, venda)).resultado,
             producao::GravacaoRelatorio::Gravado);
    CONFERE(Laje, 21, 10, "primeiro relatório");
    CONFERE(Tela, 88, 4, "primeiro relatório");
    CONFERE(Cimento, 98.56, 20.48, "primeiro relatório");
    QCOMPARE(Valor(b, "SELECT Produzido FROM VendaOrdemFabrica WHERE NumOrdem = ?", {fab.NumOrdem}), 0);
    QCOMPARE(producao::GravandoRelatorio(b, Relatorio(b, "MAA0002", QDate(2009, 8, 25), 2, 0, venda)).resultado,
             producao::GravacaoRelatorio::Gravado);
    CONFERE(Laje, 23, 10, "segundo relatório");
    CONFERE(Tela, 84, 0, "segundo relatório");
    CONFERE(Cimento, 98.08, 20, "segundo relatório");
    QCOMPARE(Valor(b, "SELECT Produzido FROM VendaOrdemFabrica WHERE NumOrdem = ?", {fab.NumOrdem}), -1);
    QCOMPARE(Valor(b, "SELECT Produzido FROM VendaProdutos WHERE Codigo = ? AND CodigoProduto = ?", {venda, Laje}), -1);

    // 5. The delivery order of everything; no stock moves.
    QList<vendas::LinhaEntregar> aEntregar;
    for (const vendas::ItemAEntregar& i : vendas::ItensAEntregar(b, venda))
        aEntregar.append({i.CodigoProduto, i.NomeProduto, i.NomeUnidade, comum::TextoBR(i.Restante), 0});
    QCOMPARE(aEntregar.size(), 2);
    QCOMPARE(vendas::EmitindoOrdemEntrega(b, venda, aEntregar).Numero, QStringLiteral("EAA0001"));
    CONFERE(Laje, 23, 10, "ordem de entrega");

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
    CONFERE(Laje, 13, 0, "entregas");
    CONFERE(Tela, 84, 0, "entregas");
    CONFERE(Cimento, 78.08, 0, "entregas");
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
    CONFERE(Cimento, 98.08, 0, "compra");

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
    for (const auto& [produto, fisico] : {std::pair{Laje, 13.0}, std::pair{Tela, 84.0}, std::pair{Cimento, 98.08}}) {
        const QString falha = Confere(fim, produto, fisico, 0, "fim");
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
}

QTEST_GUILESS_MAIN(TstPercursoVenda)
#include "tst_percurso_venda.moc"
