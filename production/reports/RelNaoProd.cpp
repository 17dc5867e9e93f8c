/*
 * Lists the orders not marked as produced with what they still owe, reading the rows in parts
 * while the pages are made. LeituraNaoProduzidas builds the query and ProximaLinha takes from it
 * the next row with something missing; the report and LinhasNaoProduzidas both use this pair, so
 * they select rows alike. FetchData keeps the current row in atual_, from which Format and
 * AfterPrint take their texts. ReportStart has to run before FetchData, since it opens the
 * reading.
 */
#include "RelNaoProd.h"
#include "core/BancoDados.h"
#include "core/LeituraPorPartes.h"
#include "core/Numeracao.h"
#include "core/OrdensProducao.h"
#include "core/VB.h"
#include <QSqlQuery>

namespace producao {

// Labels created here without a text are filled by Format, so their names must match the ones it
// looks up.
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
    // The box ends at 3915 + 1085 = 5000, as its heading does (3870 + 1130), so the right-aligned
    // weights line up with the title.
    Texto(det, QStringLiteral("Peso"), {3915, 0, 1085, AlturaTexto}, {}, 9, false, comum::Alinhamento::Direita);
    Texto(det, QStringLiteral("UnidadeProd"), {5250, 0, 2000, AlturaTexto});
    Texto(det, QStringLiteral("FaltaProduzir"), {7455, 0, 2400, AlturaTexto}, {}, 9, false,
          comum::Alinhamento::Direita);

    comum::Secao& pe = rodapePagina();
    pe.altura = 525;
    Texto(pe, QStringLiteral("NumPagina"), {7909, 150, 860, AlturaTexto}, QStringLiteral("Página"), 9, false,
          comum::Alinhamento::Direita);
    // "Página n de m" is made of neighbouring controls: the number ends at 8816 + 453 = 9269,
    // where "de" starts, and "de" ends at 9519, where the page total starts. Changing one width
    // means moving the next control.
    pe.numeroPagina(QStringLiteral("Np"), {8816, 150, 453, AlturaTexto}).alinhamento = comum::Alinhamento::Centro;
    Texto(pe, QStringLiteral("Label6"), {9269, 150, 250, AlturaTexto}, QStringLiteral("de"));
    pe.totalPaginas(QStringLiteral("Pc"), {9519, 150, 402, AlturaTexto});
    // These two controls are not created through Texto, so their size and wrapping are set here to
    // match the labels beside them.
    for (const char* nome : {"Np", "Pc"}) {
        comum::Controle& c = controle(QString::fromLatin1(nome));
        c.fonte.tamanho = 9;
        c.quebraLinhas = false;
    }

    // The order number is the only declared field because the grouping needs it; the other values
    // reach the page as plain label texts.
    adicionaCampo(QStringLiteral("NumeroDocto"));
}

namespace {

// The product with its line, as the catalogue lists it: a product whose line is gone prints empty.
// The sale and customer as they are now; a lookup that finds nothing leaves its field empty. What
// each line still owes is what FaltaNaOrdem answers: the quantity to make on the first order of
// that number less every report's production of the product under that number, asked per line
// from the indexes so that a part of the read costs only its own rows.
comum::LeituraPorPartes LeituraNaoProduzidas(comum::BancoDados& banco) {
    // Each ordering key is paired with its position in the SELECT list (0, 1, 12, 13), and
    // ProximaLinha reads columns by position too, so inserting a column means renumbering both.
    // NumOrdem and rowid settle ties between rows with the same number and date, which gives the
    // parts a definite order to continue in. SUM over no rows is NULL, hence the COALESCE to 0.
    // The LEFT JOINs keep an owed line even when its sale, customer, product or unit is gone.
    return comum::LeituraPorPartes(
        banco,
        QStringLiteral(
            "SELECT o.NumeroDocto, o.DataEmissao, o.Codigo, Venda.Codigo, Venda.NumeroDocumento, Clientes.Nome, "
            "f.CodigoProduto, p.NomeProduto, p.Peso, Unidades.NomeUnidade, "
            "COALESCE((SELECT SUM(y.QdeFabricar) FROM VendaFabricar y WHERE y.NumOrdem = "
            "(SELECT MIN(x.NumOrdem) FROM VendaOrdemFabrica x WHERE x.NumeroDocto = o.NumeroDocto) "
            "AND y.CodigoProduto = f.CodigoProduto), 0), "
            "COALESCE((SELECT SUM(v.QdeVedididu) FROM VendaVedididu v WHERE v.NumeroDocto = o.NumeroDocto "
            "AND v.CodigoProduto = f.CodigoProduto), 0), o.NumOrdem, f.rowid "
            "FROM VendaOrdemFabrica o INNER JOIN VendaFabricar f ON f.NumOrdem = o.NumOrdem "
            "LEFT JOIN Venda ON Venda.Codigo = o.Codigo "
            "LEFT JOIN Clientes ON Clientes.Codigo = Venda.CodigoCliente "
            "LEFT JOIN Produtos p ON p.CodigoProduto = f.CodigoProduto "
            "AND EXISTS (SELECT 1 FROM Linhas WHERE Linhas.CodigoLinha = p.CodigoLinha) "
            "LEFT JOIN Unidades ON Unidades.CodigoUnidade = p.Unidade "
            "WHERE %1o.Produzido = ?"),
        {comum::LogicoParaBanco(false)},
        {{QStringLiteral("o.NumeroDocto"), 0},
         {QStringLiteral("o.DataEmissao"), 1},
         {QStringLiteral("o.NumOrdem"), 12},
         {QStringLiteral("f.rowid"), 13}});
}

// The next line that still owes something; false at the end.
bool ProximaLinha(comum::LeituraPorPartes& l, RelNaoProd::Linha& linha) {
    while (l.proxima()) {
        // Column 10 is the quantity to make and column 11 the quantity reported. With 100 to make
        // and 60 reported, 40 is missing and the row is kept; with 100 reported nothing is missing
        // and the loop goes on to the next row.
        const double falta = Restante(l.valor(10).toDouble(), l.valor(11).toDouble());
        if (falta <= 0) continue;
        // Callers reuse one Linha, so it is cleared first; a field added to the struct but not
        // filled here then shows its default, not the previous row's value.
        linha = {};
        linha.NumeroDocto = l.valor(0).toString();
        linha.DataEmissao = comum::DataDoBanco(l.valor(1));
        const qint64 venda = l.valor(2).toLongLong();
        // Column 2 is the order's own sale code and column 3 the code found by the join. Code 0 or
        // NULL means a stock order: "PAA0000" and "Reposição do Estoque". A code such as 57 whose
        // sale is gone also prints "PAA0000", but with an empty customer.
        const bool achouVenda = venda != 0 && !l.valor(3).isNull();
        linha.Pedido = achouVenda ? l.valor(4).toString() : QStringLiteral("PAA0000");
        linha.Cliente = venda == 0 ? QStringLiteral("Reposição do Estoque") : l.valor(5).toString();
        linha.NomeProduto = l.valor(7).toString();
        linha.Peso = l.valor(8);
        linha.Unidade = l.valor(9).toString();
        linha.Falta = falta;
        return true;
    }
    return false;
}

} // namespace

QList<RelNaoProd::Linha> RelNaoProd::LinhasNaoProduzidas(comum::BancoDados& banco) {
    // This opens a reading of its own, so calling it does not move the position of a report being
    // printed.
    comum::LeituraPorPartes leitura = LeituraNaoProduzidas(banco);
    QList<Linha> linhas;
    Linha l;
    while (ProximaLinha(leitura, l))
        linhas.append(l);
    return linhas;
}

void RelNaoProd::Initialize() {
    // The answer has to be in place before PreparaPagina, which leaves the page orientation unset
    // so that the printer's applies.
    PerguntaPapel();
}

void RelNaoProd::ReportStart() {
    // The width has to cover the rightmost control, the page total, which ends at 9519 + 402 =
    // 9921.
    PreparaPagina(10000);
    // Read a part at a time as the pages are made: the first page needs only the first orders.
    leitura_.emplace(LeituraNaoProduzidas(banco_));
    temLinha_ = false;
}

void RelNaoProd::FetchData(bool& eof) {
    // Without an open reading the report simply ends. At the end of the rows atual_ still holds
    // the last one, and temLinha_ is what stops Format and AfterPrint from using it.
    temLinha_ = leitura_ && ProximaLinha(*leitura_, atual_);
    eof = !temLinha_;
    if (!eof) defineCampo(QStringLiteral("NumeroDocto"), atual_.NumeroDocto);
}

void RelNaoProd::Format(comum::Secao& secao) {
    if (secao.tipo() == comum::TipoSecao::CabecalhoPagina) {
        controle(QStringLiteral("DiaDaImpressao")).texto = TextoImpresso();
        return;
    }
    // The test comes after the page header, so the printing date appears even when there is no row
    // to list.
    if (!temLinha_) return;
    const Linha& l = atual_;
    // The heading is recognised by name because the column titles are a group heading as well.
    if (secao.nome() == QLatin1String("GrupoLinhaH")) {
        controle(QStringLiteral("NOFabr")).texto = comum::NumeroFormatado(l.NumeroDocto);
        // An order without a valid date prints "Emitida:" alone.
        controle(QStringLiteral("Emitida")).texto =
            QStringLiteral("Emitida:") +
            (l.DataEmissao.isValid() ? comum::Format(l.DataEmissao, QStringLiteral("dd/mm/yyyy")) : QString());
        controle(QStringLiteral("NPedido")).texto = comum::NumeroFormatado(l.Pedido);
        controle(QStringLiteral("NomeCliente")).texto = l.Cliente;
    } else if (secao.tipo() == comum::TipoSecao::Detalhe) {
        controle(QStringLiteral("NomeProduto")).texto = l.NomeProduto;
        // A missing weight prints blank, while a stored 0 is still formatted as a number.
        controle(QStringLiteral("Peso")).texto =
            l.Peso.isNull() ? QString() : comum::Format(l.Peso.toDouble(), QStringLiteral("##,##0.0"));
        controle(QStringLiteral("UnidadeProd")).texto = l.Unidade;
        controle(QStringLiteral("FaltaProduzir")).texto = comum::TextoBR(l.Falta);
    }
}

void RelNaoProd::AfterPrint(comum::Secao& secao) {
    if (!temLinha_) return;
    const Linha& l = atual_;
    // The order's marker is its stored number, and a product's marker is that same number, a
    // backslash and the product name. Both must use the same form of the number, so the formatted
    // one shown on the page is not used here.
    if (secao.nome() == QLatin1String("GrupoLinhaH"))
        adicionaMarcador(l.NumeroDocto);
    else if (secao.tipo() == comum::TipoSecao::Detalhe)
        adicionaMarcador(l.NumeroDocto + QStringLiteral("\\") + l.NomeProduto);
}

} // namespace producao
