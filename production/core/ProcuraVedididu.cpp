#include "ProcuraVedididu.h"

namespace producao {

comum::DefinicaoProcura DefinicaoProcuraVedididu() {
    using Ligacao = comum::CampoProcura::Ligacao;
    comum::DefinicaoProcura d;
    d.tabela = QStringLiteral("VendaOrdemProd");
    d.codigo = QStringLiteral("NumRelatorio");
    d.colunaProcura = QStringLiteral("NumRelatorio");
    d.titulo = QStringLiteral("Critérios do Filtro de Procura - Produção");
    d.topicoAjuda = 25000;

    // From a fabrication order to the reports holding a line of it; a sale reaches its orders by
    // its code, so a stand-alone order (code 0) is never reached from a sale or a customer.
    const Ligacao linhas{QStringLiteral("VendaVedididu"), QStringLiteral("NumRelatorio"),
                         QStringLiteral("NumeroDocto")};
    const Ligacao ordens{QStringLiteral("VendaOrdemFabrica"), QStringLiteral("NumeroDocto"), QStringLiteral("Codigo")};
    const Ligacao vendas{QStringLiteral("Venda"), QStringLiteral("Codigo"), QStringLiteral("CodigoCliente")};

    comum::CampoProcura relatorio = comum::CampoDireto(QStringLiteral("Núm. Relatório"), QStringLiteral("NumeroDocto"));
    relatorio.ajustaValor = comum::SemPrimeiroTraco;

    comum::CampoProcura ordem = comum::CampoBusca(QStringLiteral("Ordem Fabric."), QStringLiteral("NumRelatorio"),
                                                  QStringLiteral("VendaVedididu"));
    ordem.codigoBusca = QStringLiteral("NumRelatorio");
    ordem.nomeBusca = QStringLiteral("NumeroDocto");
    ordem.ajustaValor = comum::SemPrimeiroTraco;

    comum::CampoProcura pedido = comum::CampoEncadeado(
        QStringLiteral("Núm. Pedido"), QStringLiteral("NumRelatorio"), {ordens, linhas}, QStringLiteral("Venda"),
        QStringLiteral("Codigo"), QStringLiteral("NumeroDocumento"), QStringLiteral("Venda <> 0"));
    pedido.ajustaValor = comum::SemPrimeiroTraco;

    d.campos = {
        relatorio,
        comum::CampoProcuraData(QStringLiteral("Data Produção"), QStringLiteral("DataEmissao")),
        ordem,
        comum::CampoLigado(QStringLiteral("Produto"), QStringLiteral("NumRelatorio"), QStringLiteral("VendaVedididu"),
                           QStringLiteral("NumRelatorio"), QStringLiteral("CodigoProduto"), QStringLiteral("Produtos"),
                           QStringLiteral("CodigoProduto"), QStringLiteral("NomeProduto")),
        // Quotes and orders alike lead from a customer to the orders made for them.
        comum::CampoEncadeado(QStringLiteral("Cliente"), QStringLiteral("NumRelatorio"), {vendas, ordens, linhas},
                              QStringLiteral("Clientes"), QStringLiteral("Codigo"), QStringLiteral("Nome"),
                              QStringLiteral("Tipo = ?"), {0}),
        pedido,
    };
    return d;
}

} // namespace producao
