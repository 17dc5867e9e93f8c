#include "core/ProcuraTesmira.h"
#include "core/BancoDados.h"
#include "core/Documento.h"
#include "core/Visoes.h"
#include <QSet>
#include <QSqlQuery>

namespace pagar {

namespace {

// The documents with an item row whose level-4 chart row's `nome` meets the criterion. A level-4
// row that names a product matches the item rows of that product, any other row the account items
// holding its own code: a product and an account item of equal codes are never taken for each
// other. The chart side gives two lists of codes once; each document of the view then looks at its
// own item rows by their index, so a busy book's items are never joined row by row with the chart.
comum::CampoProcura CampoPlano(const QString& legenda, bool venda, const QString& nome) {
    comum::CampoProcura c;
    c.legenda = legenda;
    const QString documento = venda ? QStringLiteral("Venda") : QStringLiteral("Compra");
    c.selecao = [documento, nome](const comum::CampoProcura::Teste& teste, QVariantList& p) {
        static const QString Plano =
            QStringLiteral("SELECT %1 FROM NivelCategoria4 AS n4 LEFT JOIN NivelCategoria3 AS n3 ON n3.Codigo = "
                           "n4.CodigoCategoria3 LEFT JOIN NivelCategoria2 AS n2 ON n2.Codigo = n3.CodigoCategoria2 "
                           "WHERE COALESCE(n4.CodigoProduto, 0) %2 0 AND ");
        QString s = QStringLiteral("EXISTS (SELECT 1 FROM %1Produtos AS i WHERE i.Codigo = %1.Codigo AND "
                                   "((COALESCE(i.Produto, 0) <> 0 AND i.CodigoProduto IN (")
                        .arg(documento);
        s += Plano.arg(QStringLiteral("n4.CodigoProduto"), QStringLiteral("<>")) + teste(nome, p);
        s += QStringLiteral(")) OR (COALESCE(i.Produto, 0) = 0 AND i.CodigoProduto IN (");
        s += Plano.arg(QStringLiteral("n4.Codigo"), QStringLiteral("=")) + teste(nome, p);
        s += QStringLiteral("))))");
        return s;
    };
    return c;
}

// The ten fields of the search, one per kind of marking; each chooses its
// tables and columns by the mode, so both captions of a pair lead to the same one.

comum::CampoProcura MarcarFornecedor(bool venda) {
    return comum::CampoBusca(venda ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"),
                             venda ? QStringLiteral("CodigoCliente") : QStringLiteral("CodigoFornecedor"),
                             QStringLiteral("Clientes"), QStringLiteral("Tipo = ?"), {venda ? 0 : 1});
}

comum::CampoProcura MarcarComprador(bool venda) {
    comum::CampoProcura c =
        comum::CampoBusca(venda ? QStringLiteral("Vendedor") : QStringLiteral("Comprador"),
                          venda ? QStringLiteral("CodigoVendedor") : QStringLiteral("CodigoComprador"),
                          QStringLiteral("Clientes"), QStringLiteral("Tipo = ?"), {venda ? 2 : 3});
    c.outrasLegendas = {venda ? QStringLiteral("Comprador") : QStringLiteral("Vendedor")};
    return c;
}

comum::CampoProcura MarcarNumeroDocumento(bool venda) {
    comum::CampoProcura c = comum::CampoDireto(venda ? QStringLiteral("Pedido") : QStringLiteral("N.F. ou Docto."),
                                               QStringLiteral("NumeroDocumento"));
    // An order number typed as the header shows it (PAA-0012) is stored without its dash; a sale
    // search's "Requisição" row looks for the order number too.
    if (venda) c.ajustaValor = comum::SemPrimeiroTraco;
    c.outrasLegendas = venda ? QStringList{QStringLiteral("N.F. ou Docto."), QStringLiteral("Requisição")}
                             : QStringList{QStringLiteral("Pedido")};
    return c;
}

comum::CampoProcura MarcarNumeroRequisicao() {
    return comum::CampoDireto(QStringLiteral("Requisição"), QStringLiteral("NumeroRequisicao"));
}

comum::CampoProcura MarcarDataDocumento() {
    return comum::CampoProcuraData(QStringLiteral("Data Emissão"), QStringLiteral("DataDocumento"));
}

comum::CampoProcura MarcarValorTotal(bool venda) {
    // A sale's value is what the customer pays: freight and increase added, discount taken; a
    // missing one counts as none.
    comum::CampoProcura c = comum::CampoProcuraValor(
        QStringLiteral("Valor Total"),
        venda ? QStringLiteral(
                    "COALESCE(ValorTotal, 0) + COALESCE(Acrescimo, 0) + COALESCE(Frete, 0) - COALESCE(Desconto, 0)")
              : QStringLiteral("ValorTotal"));
    c.soVirgula = true;
    return c;
}

comum::CampoProcura MarcarVencimento(int TipoConta) {
    // The instalments of the view's paid state.
    const bool venda = VisaoDeVenda(TipoConta);
    const bool pagas = TipoConta == ContasRecebidas || TipoConta == ContasPagas;
    comum::CampoProcura c =
        comum::CampoBusca(QStringLiteral("Vencimento"), QStringLiteral("Codigo"),
                          venda ? QStringLiteral("VendaPagamentos") : QStringLiteral("CompraPagamentos"),
                          pagas ? QStringLiteral("COALESCE(Pagou, 0) <> 0") : QStringLiteral("COALESCE(Pagou, 0) = 0"));
    c.nomeBusca = QStringLiteral("DataVencto");
    c.tipo = comum::TipoCampo::Data;
    return c;
}

comum::CampoProcura MarcarGrupo(bool venda) {
    return CampoPlano(QStringLiteral("Grupo de Conta"), venda, QStringLiteral("n2.Nome"));
}

comum::CampoProcura MarcarConta(bool venda) {
    return CampoPlano(QStringLiteral("Conta"), venda, QStringLiteral("n3.Nome"));
}

comum::CampoProcura MarcarProduto(bool venda) {
    return CampoPlano(QStringLiteral("Item/Produto"), venda, QStringLiteral("n4.Nome"));
}

} // namespace

QStringList CamposProcuraTesmira(bool venda) {
    QStringList legendas;
    for (const comum::CampoProcura& c : DefinicaoProcuraTesmira(venda ? ContasReceber : ContasPagar).campos)
        legendas << c.legenda;
    return legendas;
}

QString DeclaraSQL(int TipoConta) {
    // A flag stored Null counts as false, as the views read it.
    switch (TipoConta) {
    case ContasReceber:
        return QStringLiteral("COALESCE(Venda, 0) <> 0 AND (COALESCE(Quitado, 0) = 0 OR COALESCE(Entregue, 0) = 0) "
                              "AND CodigoCliente IN (SELECT Codigo FROM Clientes WHERE Tipo = 0)");
    case ContasRecebidas:
        return QStringLiteral("COALESCE(Venda, 0) <> 0 AND COALESCE(Quitado, 0) <> 0 AND COALESCE(Entregue, 0) <> 0 "
                              "AND CodigoCliente IN (SELECT Codigo FROM Clientes WHERE Tipo = 0)");
    case ContasPagar:
        return QStringLiteral("(COALESCE(Quitado, 0) = 0 OR COALESCE(Entregue, 0) = 0) "
                              "AND CodigoFornecedor IN (SELECT Codigo FROM Clientes WHERE Tipo = 1)");
    case ContasPagas:
        return QStringLiteral("COALESCE(Quitado, 0) <> 0 AND COALESCE(Entregue, 0) <> 0 "
                              "AND CodigoFornecedor IN (SELECT Codigo FROM Clientes WHERE Tipo = 1)");
    default:
        return {};
    }
}

QString TiraVirgula(const QString& texto) {
    return texto.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
}

comum::DefinicaoProcura DefinicaoProcuraTesmira(int TipoConta) {
    comum::DefinicaoProcura d;
    d.titulo = QStringLiteral("Critérios do Filtro dos Registros - Entradas");
    d.textoLinha = QStringLiteral("dos registros,");
    d.soPrimeiraEscolhida = true;
    d.legendasPorTexto = true;
    d.operadorDoAnterior = true;
    d.camposPorUltimo = true;
    d.enterSoMove = true;
    d.somChave = 7;
    // The first hover over "Aj&uda" after the load makes no sound.
    d.botaoSemSom = 0;
    d.topicoAjuda = 25000; // the program's search page
    d.layout = comum::LayoutProcuraCentrado();
    // The designed columns, widened so "Grupo de Conta" and "seja menor que" show whole in our
    // font; the content box gives up the width.
    d.layout.campo = {660, 1680, 1650, 288};
    d.layout.texto = {2325, 1740, 1020, 195};
    d.layout.criterio = {3360, 1680, 1700, 288};
    d.layout.conteudo = {5130, 1680, 1482, 288};
    d.layout.titulos[0] = {849, 1440, 1272, 192};
    d.layout.titulos[1] = {3574, 1440, 1272, 192};
    d.layout.titulos[2] = {5235, 1440, 1272, 192};
    d.layout.procura[2] = {2730, 0, 1212, 372};
    if (TipoConta < ContasReceber || TipoConta > ContasPagas) return d;

    const bool venda = VisaoDeVenda(TipoConta);
    d.tabela = venda ? QStringLiteral("Venda") : QStringLiteral("Compra");
    // Every criterion picks among the view's documents only, so the found count is what filter
    // mode can browse.
    d.condicao = DeclaraSQL(TipoConta);
    if (venda)
        d.trocas = {{QStringLiteral("Fornecedor"), QStringLiteral("Cliente")}};
    else
        d.trocas = {{QStringLiteral("Cliente"), QStringLiteral("Fornecedor")}};
    d.campos = {MarcarFornecedor(venda), MarcarNumeroDocumento(venda), MarcarDataDocumento(), MarcarValorTotal(venda),
                MarcarComprador(venda)};
    if (!venda) d.campos << MarcarNumeroRequisicao();
    d.campos << MarcarVencimento(TipoConta) << MarcarGrupo(venda) << MarcarConta(venda) << MarcarProduto(venda);
    return d;
}

QList<qint64> CodigosDaProcura(comum::BancoDados& banco) {
    // This connection's own marks: another PC's search never shows here.
    comum::CriaProcuraPrivada(banco);
    QList<qint64> codigos;
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT Codigo FROM temp.Procura WHERE Marca <> 0"));
    while (q.next())
        codigos.append(q.value(0).toLongLong());
    return codigos;
}

QList<qint64> CodigosMarcados(comum::BancoDados& banco, int TipoConta) {
    const QList<qint64> procurados = CodigosDaProcura(banco);
    const QSet<qint64> marcados(procurados.begin(), procurados.end());
    QList<qint64> codigos;
    if (marcados.isEmpty()) return codigos;
    for (qint64 c : CodigosDaVisao(banco, TipoConta))
        if (marcados.contains(c)) codigos << c;
    return codigos;
}

} // namespace pagar
