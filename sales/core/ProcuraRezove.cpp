#include "ProcuraRezove.h"

namespace vendas {

comum::DefinicaoProcura DefinicaoProcuraRezove(bool modoPedido) {
    using comum::CampoBusca;
    using comum::CampoDireto;
    comum::DefinicaoProcura d;
    d.tabela = QStringLiteral("Venda");
    // The documents the sales list shows: the mode's own, whose customer is a customer. A document
    // the filter bar cannot reach is never found.
    d.condicao = modoPedido ? QStringLiteral("Venda <> 0") : QStringLiteral("Venda = 0");
    d.condicao += QStringLiteral(" AND CodigoCliente IN (SELECT Codigo FROM Clientes WHERE Tipo = 0)");

    comum::CampoProcura numero = CampoDireto(QStringLiteral("Nº Pedido"), QStringLiteral("NumeroDocumento"));
    // The order number as stored: typed as PAA-0012, kept as PAA0012.
    numero.ajustaValor = comum::SemPrimeiroTraco;
    d.campos = {
        numero,
        CampoBusca(QStringLiteral("Nome Cliente"), QStringLiteral("CodigoCliente"), QStringLiteral("Clientes"),
                   QStringLiteral("Tipo = ?"), {0}),
        comum::CampoProcuraData(QStringLiteral("Data Emissão"), QStringLiteral("DataDocumento")),
        CampoBusca(QStringLiteral("Nome Vendedor"), QStringLiteral("CodigoVendedor"), QStringLiteral("Clientes"),
                   QStringLiteral("Tipo = ?"), {2}),
        // A missing surcharge or discount counts as none, as the document shows it.
        comum::CampoProcuraValor(
            QStringLiteral("Total Venda"),
            QStringLiteral("COALESCE(ValorTotal, 0) + COALESCE(Acrescimo, 0) - COALESCE(Desconto, 0)")),
        CampoDireto(QStringLiteral("Descrição"), QStringLiteral("Historico")),
        comum::CampoLigado(QStringLiteral("Produto"), QStringLiteral("Codigo"), QStringLiteral("VendaProdutos"),
                           QStringLiteral("Codigo"), QStringLiteral("CodigoProduto"), QStringLiteral("Produtos"),
                           QStringLiteral("CodigoProduto"), QStringLiteral("NomeProduto")),
    };
    d.topicoAjuda = 25000;
    d.somChave = 6;
    d.botaoSemSom = 0;
    d.layout = comum::LayoutProcuraCentrado();
    return d;
}

} // namespace vendas
