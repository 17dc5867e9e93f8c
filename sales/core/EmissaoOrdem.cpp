#include "EmissaoOrdem.h"
#include "Reserva.h"
#include "core/BancoDados.h"
#include "core/Numeracao.h"
#include "core/Servicos.h"
#include "core/Transacao.h"
#include "core/VB.h"
#include <QSqlQuery>

namespace vendas {

namespace {

// What a telephone field holds when nothing was typed into its mask.
const QString FoneVazio = QStringLiteral("(0__) __ ____-____");

// A quantity of the choice grid: empty counts as 0; anything else must be a pt-BR number, or the
// whole order is refused rather than written with a quantity nobody typed.
double Quantidade(const QString& texto, const QString& produto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return 0;
    bool ok = false;
    const double v = comum::NumeroBR(t, &ok);
    if (!ok)
        throw comum::ErroBanco(3421,
                               QStringLiteral("A quantidade \"%1\" do produto %2 não é um número.").arg(t, produto));
    return v;
}

// The product list the forms print from: products with their line, read now, not at start-up.
bool ProdutoNaLista(comum::BancoDados& banco, qint64 CodigoProduto) {
    return banco
        .valor(QStringLiteral("SELECT 1 FROM Produtos INNER JOIN Linhas ON Linhas.CodigoLinha = Produtos.CodigoLinha "
                              "WHERE Produtos.CodigoProduto = ?"),
               {CodigoProduto})
        .isValid();
}

} // namespace

CabecalhoVenda LeCabecalhoVenda(comum::BancoDados& banco, qint64 CodigoVenda) {
    CabecalhoVenda c;
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT Venda.NumeroDocumento, Venda.Endereco, Venda.FoneContato, Venda.Bairro, Cidades.Nome, "
                       "Venda.Encarregado, Venda.LocalEntrega, Venda.DataDocumento, Venda.TempoEntrega "
                       "FROM Venda LEFT JOIN Cidades ON Cidades.Codigo = Venda.Cidade WHERE Venda.Codigo = ?"),
        {CodigoVenda});
    if (!q.next()) return c;
    c.Encontrada = true;
    c.NumeroDocumento = q.value(0).toString();
    c.Endereco = q.value(1).toString();
    const QString fone = q.value(2).toString();
    c.Telefone = fone == FoneVazio ? QString() : fone;
    c.Bairro = q.value(3).toString();
    c.Cidade = q.value(4).toString();
    c.Encarregado = q.value(5).toString();
    if (!q.value(6).isNull()) {
        switch (q.value(6).toInt()) {
        case 0:
            c.LocalEntrega = QStringLiteral("Cliente retira na Fábrica");
            break;
        case 1:
            c.LocalEntrega = QStringLiteral("Na Obra");
            break;
        case 2:
            c.LocalEntrega = QStringLiteral("Na Obra - Montado");
            break;
        default:
            break;
        }
    }
    const QDate data = comum::DataDoBanco(q.value(7));
    // The days are added to the day of the month, carried over month and year ends.
    if (data.isValid()) c.Limite = comum::DateSerial(data.year(), data.month(), data.day() + q.value(8).toInt());
    return c;
}

OrdemEmitida EmitindoOrdemFabricacao(comum::BancoDados& banco, qint64 CodigoVenda, const QList<LinhaFabricar>& linhas) {
    // Quantities are read before anything is written, so a bad one takes no number.
    QList<std::pair<double, double>> quantidades; // to make, from free stock
    for (const LinhaFabricar& l : linhas)
        quantidades.append({Quantidade(l.Fabricar, l.Produto), Quantidade(l.Reservar, l.Produto)});

    comum::Transacao t(banco);
    OrdemEmitida o;
    o.Numero = comum::TomandoNumero(banco, comum::Contador::OrdemFabricacao);
    banco.executa(QStringLiteral("INSERT INTO VendaOrdemFabrica (Codigo, NumeroDocto, DataEmissao, Produzido) "
                                 "VALUES (?, ?, ?, ?)"),
                  {CodigoVenda, o.Numero, comum::DataParaBanco(comum::Hoje()), comum::LogicoParaBanco(false)});
    o.NumOrdem = banco.ultimoCodigo();
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaFabricar& l = linhas.at(i);
        // A product deleted since the choice is printed from the choice's texts, but has no line
        // and no stock to take.
        if (!ProdutoNaLista(banco, l.CodigoProduto)) continue;
        const auto [fabricar, reservar] = quantidades.at(i);
        banco.executa(QStringLiteral("INSERT INTO VendaFabricar (NumOrdem, CodigoProduto, QdeFabricar, QdeReservar, "
                                     "QdeFalta) VALUES (?, ?, ?, ?, ?)"),
                      {o.NumOrdem, l.CodigoProduto, fabricar, reservar, fabricar});
        // What is served from stock is already the order's by its reservation: the free stock
        // only follows the rule, never lowered a second time. Its components and mix materials
        // will never be made into it, so their reservation goes.
        MudandoEstoque(banco, l.CodigoProduto, 0, 0);
        if (reservar != 0) o.Avisos += ServindoDoEstoque(banco, l.CodigoProduto, reservar, true);
    }
    t.confirma();
    return o;
}

OrdemEmitida EmitindoOrdemEntrega(comum::BancoDados& banco, qint64 CodigoVenda, const QList<LinhaEntregar>& linhas) {
    QList<double> quantidades;
    for (const LinhaEntregar& l : linhas)
        quantidades.append(Quantidade(l.Entregar, l.Produto));

    comum::Transacao t(banco);
    OrdemEmitida o;
    o.Numero = comum::TomandoNumero(banco, comum::Contador::OrdemEntrega);
    const QVariant hoje = comum::DataParaBanco(comum::Hoje());
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaEntregar& l = linhas.at(i);
        // Only the items given a quantity go on the order; one deleted since is printed, not written.
        if (l.Entregar.trimmed().isEmpty() || !ProdutoNaLista(banco, l.CodigoProduto)) continue;
        banco.executa(
            QStringLiteral("INSERT INTO VendaEntregas (Codigo, CodigoProduto, Produto, NumeroDocto, "
                           "DataEntrega, DataEmissao, QdeEntregue, Entregue) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {CodigoVenda, l.CodigoProduto, comum::LogicoParaBanco(true), o.Numero, hoje, hoje, quantidades.at(i),
             comum::LogicoParaBanco(false)});
    }
    t.confirma();
    return o;
}

} // namespace vendas
