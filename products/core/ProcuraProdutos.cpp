/*
 * Describes the product search as plain data: the table searched, its key column, the filter
 * fields and the dialog's texts and layout. Lookup fields are completed as local variables first
 * and then copied into the field list, so a change made to one after that copy would not reach the
 * dialog. Nothing is read from the database here.
 */
#include "ProcuraProdutos.h"
#include "mixes/core/TracoEmUso.h"

namespace produtos {

comum::DefinicaoProcura DefinicaoProcuraProdutos() {
    using comum::CampoBusca;
    comum::DefinicaoProcura d;
    d.tabela = QStringLiteral("Produtos");
    d.codigo = QStringLiteral("CodigoProduto");

    // A lookup joins a column of Produtos to another table: codigoBusca is the key there and
    // nomeBusca the name that goes with it.
    comum::CampoProcura linha =
        CampoBusca(QStringLiteral("Linha"), QStringLiteral("CodigoLinha"), QStringLiteral("Linhas"));
    linha.codigoBusca = QStringLiteral("CodigoLinha");
    linha.nomeBusca = QStringLiteral("NomeLinha");
    comum::CampoProcura unidade =
        CampoBusca(QStringLiteral("Unidade"), QStringLiteral("Unidade"), QStringLiteral("Unidades"));
    // The key has another name on each side: Produtos.Unidade holds a Unidades.CodigoUnidade.
    unidade.codigoBusca = QStringLiteral("CodigoUnidade");
    unidade.nomeBusca = QStringLiteral("NomeUnidade");
    // Only the variant in use of each mix carries the name the products are known by.
    comum::CampoProcura traco = CampoBusca(QStringLiteral("Traço"), QStringLiteral("CodigoTraco"),
                                           QStringLiteral("Deviro"), QLatin1String(tracos::CondicaoEmUso));
    traco.codigoBusca = QStringLiteral("CodigoTraco");
    traco.nomeBusca = QStringLiteral("NomeTraco");

    // Componente goes through Composicao: its CodigoProduto is the product, its ProdComponente the
    // part, whose name comes from Produtos again.
    d.campos = {
        linha,
        comum::CampoDireto(QStringLiteral("Produto"), QStringLiteral("NomeProduto")),
        unidade,
        comum::CampoSimNao(QStringLiteral("Composto"), QStringLiteral("Composto")),
        comum::CampoNumerico(QStringLiteral("Volume"), QStringLiteral("Volume")),
        traco,
        comum::CampoLigado(QStringLiteral("Componente"), QStringLiteral("CodigoProduto"), QStringLiteral("Composicao"),
                           QStringLiteral("CodigoProduto"), QStringLiteral("ProdComponente"),
                           QStringLiteral("Produtos"), QStringLiteral("CodigoProduto"), QStringLiteral("NomeProduto")),
    };

    d.titulo = QStringLiteral("Critérios do Filtro dos Registros");
    d.textoAjuda = comum::TextoSelecaoProcura();
    d.topicoAjuda = 25000;
    d.botaoSemSom = 0;
    d.layout = comum::LayoutProcuraCentrado();
    return d;
}

} // namespace produtos
