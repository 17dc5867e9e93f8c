#include "RelNaoProd.h"
#include "core/BancoDados.h"
#include "core/Numeracao.h"
#include "core/OrdensProducao.h"
#include "core/VB.h"
#include <QSqlQuery>

namespace producao {

RelNaoProd::RelNaoProd(comum::BancoDados& banco, const QString& caminhoLogo)
    : MolduraProducao(caminhoLogo), banco_(banco) {
    Caption = QStringLiteral("Ordens de Fabr. não concluidas");

    comum::Secao& ph = cabecalhoPagina();
    ph.altura = 1140;
    ph.figura(QStringLiteral("Logomarca"), {0, 0, 3402, 1134}).ajuste = comum::AjusteFigura::Proporcional;
    ph.caixa(QStringLiteral("Shape1"), {4530, 0, 5385, 570});
    Texto(ph, QStringLiteral("Label1"), {4530, 135, 5385, 330}, QStringLiteral("Ordens de Fabricação não produzidas"),
          12, true, comum::Alinhamento::Centro);
    Texto(ph, QStringLiteral("DiaDaImpressao"), {4530, 660, 5385, AlturaTexto}, {}, 9, false,
          comum::Alinhamento::Centro);

    // One heading per order, the column headings under it.
    comum::Secao& ordem = adicionaGrupo(QStringLiteral("GrupoLinhaH"), QStringLiteral("NumeroDocto"), 465,
                                        QStringLiteral("GrupoLinhaF"), 0);
    ordem.mantemComDetalhe = true;
    ordem.linha(QStringLiteral("Line1"), 0, 60, 9915, 60);
    Texto(ordem, QStringLiteral("NOFabr"), {0, 150, 1110, AlturaTexto}, {}, 10, true);
    Texto(ordem, QStringLiteral("Emitida"), {1125, 150, 2025, AlturaTexto});
    Texto(ordem, QStringLiteral("NPedido"), {3150, 150, 1110, AlturaTexto});
    Texto(ordem, QStringLiteral("NomeCliente"), {4275, 150, 5640, AlturaTexto}, {}, 9, true);

    comum::Secao& titulos = adicionaGrupo(QStringLiteral("GrupoFileteH"), {}, 285, QStringLiteral("GrupoFileteF"), 0);
    titulos.mantemComDetalhe = true;
    titulos.repeteEmCadaPagina = true;
    titulos.linha(QStringLiteral("Line2"), 0, 0, 9915, 0);
    Texto(titulos, QStringLiteral("Label2"), {0, 15, 3915, AlturaTexto}, QStringLiteral("Nome do Produto"), 9, true);
    Texto(titulos, QStringLiteral("Label3"), {3870, 15, 1130, AlturaTexto}, QStringLiteral("Peso(kg)"), 9, true,
          comum::Alinhamento::Direita);
    Texto(titulos, QStringLiteral("Label4"), {5220, 15, 2000, AlturaTexto}, QStringLiteral("Unidade"), 9, true);
    Texto(titulos, QStringLiteral("Label5"), {7440, 15, 2475, AlturaTexto}, QStringLiteral("Falta Produzir  "), 9, true,
          comum::Alinhamento::Direita);
    titulos.linha(QStringLiteral("Line3"), 0, 280, 9915, 280);

    comum::Secao& det = detalhe();
    det.altura = 270;
    Texto(det, QStringLiteral("NomeProduto"), {0, 0, 3915, AlturaTexto});
    Texto(det, QStringLiteral("Peso"), {3915, 0, 1085, AlturaTexto}, {}, 9, false, comum::Alinhamento::Direita);
    Texto(det, QStringLiteral("UnidadeProd"), {5250, 0, 2000, AlturaTexto});
    Texto(det, QStringLiteral("FaltaProduzir"), {7455, 0, 2400, AlturaTexto}, {}, 9, false,
          comum::Alinhamento::Direita);

    comum::Secao& pe = rodapePagina();
    pe.altura = 525;
    Texto(pe, QStringLiteral("NumPagina"), {7909, 150, 860, AlturaTexto}, QStringLiteral("Página"), 9, false,
          comum::Alinhamento::Direita);
    pe.numeroPagina(QStringLiteral("Np"), {8816, 150, 453, AlturaTexto}).alinhamento = comum::Alinhamento::Centro;
    Texto(pe, QStringLiteral("Label6"), {9269, 150, 250, AlturaTexto}, QStringLiteral("de"));
    pe.totalPaginas(QStringLiteral("Pc"), {9519, 150, 402, AlturaTexto});
    for (const char* nome : {"Np", "Pc"}) {
        comum::Controle& c = controle(QString::fromLatin1(nome));
        c.fonte.tamanho = 9;
        c.quebraLinhas = false;
    }

    adicionaCampo(QStringLiteral("NumeroDocto"));
}

QList<RelNaoProd::Linha> RelNaoProd::LinhasNaoProduzidas(comum::BancoDados& banco) {
    // The product with its line, as the catalogue lists it: a product whose line is gone prints
    // empty. The sale and customer as they are now; a lookup that finds nothing leaves its field empty.
    // What each line still owes is what FaltaNaOrdem answers: the quantity to make on the first
    // order of that number less every report's production of the product under that number, both
    // summed here once per order and product rather than asked again for every line.
    QSqlQuery q = banco.consulta(
        QStringLiteral(
            "WITH abertas AS (SELECT DISTINCT NumeroDocto FROM VendaOrdemFabrica WHERE Produzido = ?), "
            "primeiras AS (SELECT NumeroDocto, MIN(NumOrdem) AS NumOrdem FROM VendaOrdemFabrica "
            "WHERE NumeroDocto IN (SELECT NumeroDocto FROM abertas) GROUP BY NumeroDocto), "
            "fabricar AS (SELECT x.NumeroDocto, y.CodigoProduto, SUM(y.QdeFabricar) AS Qde FROM primeiras x "
            "INNER JOIN VendaFabricar y ON y.NumOrdem = x.NumOrdem GROUP BY x.NumeroDocto, y.CodigoProduto), "
            "produzido AS (SELECT NumeroDocto, CodigoProduto, SUM(QdeVedididu) AS Qde FROM VendaVedididu "
            "WHERE NumeroDocto IN (SELECT NumeroDocto FROM abertas) GROUP BY NumeroDocto, CodigoProduto) "
            "SELECT o.NumeroDocto, o.DataEmissao, o.Codigo, Venda.Codigo, Venda.NumeroDocumento, Clientes.Nome, "
            "f.CodigoProduto, p.NomeProduto, p.Peso, Unidades.NomeUnidade, "
            "COALESCE(fab.Qde, 0), COALESCE(prod.Qde, 0) "
            "FROM VendaOrdemFabrica o INNER JOIN VendaFabricar f ON f.NumOrdem = o.NumOrdem "
            "LEFT JOIN Venda ON Venda.Codigo = o.Codigo "
            "LEFT JOIN Clientes ON Clientes.Codigo = Venda.CodigoCliente "
            "LEFT JOIN Produtos p ON p.CodigoProduto = f.CodigoProduto "
            "AND EXISTS (SELECT 1 FROM Linhas WHERE Linhas.CodigoLinha = p.CodigoLinha) "
            "LEFT JOIN Unidades ON Unidades.CodigoUnidade = p.Unidade "
            "LEFT JOIN fabricar fab ON fab.NumeroDocto = o.NumeroDocto AND fab.CodigoProduto = f.CodigoProduto "
            "LEFT JOIN produzido prod ON prod.NumeroDocto = o.NumeroDocto AND prod.CodigoProduto = f.CodigoProduto "
            "WHERE o.Produzido = ? ORDER BY o.NumeroDocto, o.DataEmissao, o.NumOrdem, f.rowid"),
        {comum::LogicoParaBanco(false), comum::LogicoParaBanco(false)});
    QList<Linha> linhas;
    while (q.next()) {
        const QString ordem = q.value(0).toString();
        const double falta = Restante(q.value(10).toDouble(), q.value(11).toDouble());
        if (falta <= 0) continue;
        Linha l;
        l.NumeroDocto = ordem;
        l.DataEmissao = comum::DataDoBanco(q.value(1));
        const qint64 venda = q.value(2).toLongLong();
        const bool achouVenda = venda != 0 && !q.value(3).isNull();
        l.Pedido = achouVenda ? q.value(4).toString() : QStringLiteral("PAA0000");
        l.Cliente = venda == 0 ? QStringLiteral("Reposição do Estoque") : q.value(5).toString();
        l.NomeProduto = q.value(7).toString();
        l.Peso = q.value(8);
        l.Unidade = q.value(9).toString();
        l.Falta = falta;
        linhas.append(l);
    }
    return linhas;
}

void RelNaoProd::Initialize() {
    PerguntaPapel();
}

void RelNaoProd::ReportStart() {
    PreparaPagina(10000);
    linhas_ = LinhasNaoProduzidas(banco_);
    atual_ = -1;
}

void RelNaoProd::FetchData(bool& eof) {
    ++atual_;
    eof = atual_ >= linhas_.size();
    if (!eof) defineCampo(QStringLiteral("NumeroDocto"), linhas_.at(atual_).NumeroDocto);
}

void RelNaoProd::Format(comum::Secao& secao) {
    if (secao.tipo() == comum::TipoSecao::CabecalhoPagina) {
        controle(QStringLiteral("DiaDaImpressao")).texto = TextoImpresso();
        return;
    }
    if (atual_ < 0 || atual_ >= linhas_.size()) return;
    const Linha& l = linhas_.at(atual_);
    if (secao.nome() == QLatin1String("GrupoLinhaH")) {
        controle(QStringLiteral("NOFabr")).texto = comum::NumeroFormatado(l.NumeroDocto);
        controle(QStringLiteral("Emitida")).texto =
            QStringLiteral("Emitida:") +
            (l.DataEmissao.isValid() ? comum::Format(l.DataEmissao, QStringLiteral("dd/mm/yyyy")) : QString());
        controle(QStringLiteral("NPedido")).texto = comum::NumeroFormatado(l.Pedido);
        controle(QStringLiteral("NomeCliente")).texto = l.Cliente;
    } else if (secao.tipo() == comum::TipoSecao::Detalhe) {
        controle(QStringLiteral("NomeProduto")).texto = l.NomeProduto;
        controle(QStringLiteral("Peso")).texto =
            l.Peso.isNull() ? QString() : comum::Format(l.Peso.toDouble(), QStringLiteral("##,##0.0"));
        controle(QStringLiteral("UnidadeProd")).texto = l.Unidade;
        controle(QStringLiteral("FaltaProduzir")).texto = comum::TextoBR(l.Falta);
    }
}

void RelNaoProd::AfterPrint(comum::Secao& secao) {
    if (atual_ < 0 || atual_ >= linhas_.size()) return;
    const Linha& l = linhas_.at(atual_);
    if (secao.nome() == QLatin1String("GrupoLinhaH"))
        adicionaMarcador(l.NumeroDocto);
    else if (secao.tipo() == comum::TipoSecao::Detalhe)
        adicionaMarcador(l.NumeroDocto + QStringLiteral("\\") + l.NomeProduto);
}

} // namespace producao
