#include "ProcuraProdutos.h"
#include "mixes/core/TracoEmUso.h"

namespace produtos {

comum::DefinicaoProcura DefinicaoProcuraProdutos() {
    using comum::CampoBusca;
    comum::DefinicaoProcura d;
    d.tabela = QStringLiteral("Produtos");
    d.codigo = QStringLiteral("CodigoProduto");

    comum::CampoProcura linha =
        CampoBusca(QStringLiteral("Linha"), QStringLiteral("CodigoLinha"), QStringLiteral("Linhas"));
    linha.codigoBusca = QStringLiteral("CodigoLinha");
    linha.nomeBusca = QStringLiteral("NomeLinha");
    comum::CampoProcura unidade =
        CampoBusca(QStringLiteral("Unidade"), QStringLiteral("Unidade"), QStringLiteral("Unidades"));
    unidade.codigoBusca = QStringLiteral("CodigoUnidade");
    unidade.nomeBusca = QStringLiteral("NomeUnidade");
    // Only the variant in use of each mix carries the name the products are known by.
    comum::CampoProcura traco = CampoBusca(QStringLiteral("Traço"), QStringLiteral("CodigoTraco"),
                                           QStringLiteral("Deviro"), QLatin1String(tracos::CondicaoEmUso));
    traco.codigoBusca = QStringLiteral("CodigoTraco");
    traco.nomeBusca = QStringLiteral("NomeTraco");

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
    comum::LayoutProcura& l = d.layout;
    l.largura = 6912;
    l.quadro = {180, 120, 6432, 1212};
    l.selecao = {120, 240, 6192, 912};
    l.titulos[0] = {780, 1440, 1272, 192};
    l.titulos[1] = {3240, 1440, 1272, 192};
    l.titulos[2] = {5040, 1440, 1272, 192};
    l.centrados = true;
    l.chave = {180, 1680, 372, 288};
    l.campo = {660, 1680, 1512, 288};
    l.texto = {2280, 1740, 852, 192};
    l.criterio = {3240, 1680, 1512, 288};
    l.conteudo = {4860, 1680, 1752, 288};
    l.passo = 360;
    l.mais[0] = {660, 0, 732, 312};
    l.mais[1] = {1440, 0, 732, 312};
    l.procura[0] = {5400, 0, 1212, 372};
    l.procura[1] = {4080, 0, 1212, 372};
    l.procura[2] = {2760, 0, 1212, 372};
    l.abaixoMais = 360;
    l.abaixoBotoes = 960;
    l.alturaAbaixoBotoes = 950;
    l.aMaisNaCarga = 200;
    return d;
}

} // namespace produtos
