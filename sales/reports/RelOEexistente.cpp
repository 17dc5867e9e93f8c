#include "RelOEexistente.h"
#include "core/BancoDados.h"
#include "core/VB.h"
#include <QSqlQuery>

namespace vendas {

RelOEexistente::RelOEexistente(comum::BancoDados& banco, const QString& caminhoLogo, qint64 CodigoVenda,
                               const QString& NomeCliente, const QString& NumeroOrdem)
    : FormularioEntrega(caminhoLogo), banco_(banco), codigoVenda_(CodigoVenda), nomeCliente_(NomeCliente),
      numeroOrdem_(NumeroOrdem) {}

void RelOEexistente::ReportStart() {
    FormularioEntrega::ReportStart();
    MostraCliente(nomeCliente_);
    MostraVenda(LeCabecalhoVenda(banco_, codigoVenda_));
    MostraNumeroOrdem(numeroOrdem_);
    // Every row of the order, delivered or not, with the products as they are now. Only this
    // sale's rows: the orders list and the delete know the number within the sale, and a number
    // another sale also holds must not print that sale's goods under this customer.
    QSqlQuery q = banco_.consulta(
        QStringLiteral("SELECT e.QdeEntregue, e.DataEmissao, l.CodigoLinha IS NOT NULL, p.NomeProduto, u.NomeUnidade, "
                       "p.Peso FROM VendaEntregas e "
                       "LEFT JOIN Produtos p ON p.CodigoProduto = e.CodigoProduto "
                       "LEFT JOIN Linhas l ON l.CodigoLinha = p.CodigoLinha "
                       "LEFT JOIN Unidades u ON u.CodigoUnidade = p.Unidade "
                       "WHERE e.NumeroDocto = ? AND e.Codigo = ? ORDER BY e.rowid"),
        {numeroOrdem_, codigoVenda_});
    linhas_.clear();
    QDate emissao;
    while (q.next()) {
        const double quantidade = q.value(0).toDouble();
        if (linhas_.isEmpty()) emissao = comum::DataDoBanco(q.value(1));
        LinhaEntregar l; // Peso: the quantity times the current unit weight
        l.Entregar = comum::TextoBR(quantidade);
        if (q.value(2).toBool()) {
            l.Produto = q.value(3).toString();
            l.Unidade = q.value(4).toString();
            l.Peso = quantidade * q.value(5).toDouble();
        }
        linhas_ << l;
    }
    MostraDataOrdem(emissao);
}

} // namespace vendas
