/*
 * Reprints a stored fabrication order. ReportStart loads the sale's header through codigoVenda_
 * and the order's lines through numOrdem_ into linhas_, as texts ready to print; FetchData moves
 * atual_ along that list and Format copies the current entry into the detail controls. The lines
 * are not queried again while they print.
 */
#include "RelOFexistente.h"
#include "core/BancoDados.h"
#include "core/VB.h"
#include <QSqlQuery>

namespace vendas {

RelOFexistente::RelOFexistente(comum::BancoDados& banco, const QString& caminhoLogo, qint64 CodigoVenda,
                               const QString& NomeCliente, const QString& NumeroOrdem, qint64 NumOrdem,
                               const QDate& DataEmissao)
    : MolduraOrdem(Tipo::Fabricacao, caminhoLogo, QStringLiteral("Ordem de Fabricação"), 555), banco_(banco),
      codigoVenda_(CodigoVenda), nomeCliente_(NomeCliente), numeroOrdem_(NumeroOrdem), numOrdem_(NumOrdem),
      dataEmissao_(DataEmissao) {}

void RelOFexistente::ReportStart() {
    MolduraOrdem::ReportStart();
    // Starts before the first line because FetchData increments before it compares; a rerun also
    // begins at index 0 again.
    atual_ = -1;
    MostraCliente(nomeCliente_);
    MostraVenda(LeCabecalhoVenda(banco_, codigoVenda_));
    MostraNumeroOrdem(numeroOrdem_);
    MostraDataOrdem(dataEmissao_);
    // Stored quantities with the names, units and weights the products have now; a product no
    // longer in the product list prints without them.
    QSqlQuery q = banco_.consulta(
        QStringLiteral("SELECT f.QdeFabricar, f.QdeReservar, l.CodigoLinha IS NOT NULL, p.NomeProduto, u.NomeUnidade, "
                       "p.Peso FROM VendaFabricar f "
                       "LEFT JOIN Produtos p ON p.CodigoProduto = f.CodigoProduto "
                       "LEFT JOIN Linhas l ON l.CodigoLinha = p.CodigoLinha "
                       "LEFT JOIN Unidades u ON u.CodigoUnidade = p.Unidade "
                       "WHERE f.NumOrdem = ? ORDER BY f.rowid"),
        {numOrdem_});
    // Without this a second run would append the same lines after those of the first.
    linhas_.clear();
    while (q.next()) {
        Linha l;
        l.Fabricar = comum::TextoBR(q.value(0).toDouble());
        l.Reservar = comum::TextoBR(q.value(1).toDouble());
        // True when both the product and its line were found: a product whose line is gone also
        // prints just its quantities.
        if (q.value(2).toBool()) {
            l.Produto = q.value(3).toString();
            l.Unidade = q.value(4).toString();
            // The weight of one unit, not multiplied by the quantity.
            l.Peso = TextoPeso(q.value(5));
        }
        linhas_ << l;
    }
}

void RelOFexistente::FetchData(bool& eof) {
    ++atual_;
    // With three lines, indexes 0, 1 and 2 print and 3 ends the data; an empty list still gets one
    // pass, at index 0.
    eof = atual_ >= qMax(1, int(linhas_.size()));
}

void RelOFexistente::Format(comum::Secao& secao) {
    if (secao.nome() != QLatin1String("Detail")) return;
    secao.visivel = atual_ < linhas_.size();
    if (!secao.visivel) return;
    const Linha& l = linhas_.at(atual_);
    controle(QStringLiteral("QdeEntregar")).texto = l.Fabricar;
    controle(QStringLiteral("QdeReservar")).texto = l.Reservar;
    controle(QStringLiteral("CampoUnid")).texto = l.Unidade;
    controle(QStringLiteral("CampoPeso")).texto = l.Peso;
    controle(QStringLiteral("CampoProduto")).texto = l.Produto;
}

} // namespace vendas
