/*
 * Reports what was produced in a period, one row per product, grouped by line with totals. The
 * constructor builds the bands from one column table and declares the fields that FetchData fills.
 * ReportStart either reads all rows at once or lists only the product codes, and FetchData then
 * calls Le for one part of those codes whenever the rows in hand run out. Both queries sort alike,
 * which keeps the groups whole across parts.
 */
#include "RelVedididu.h"
#include "core/BancoDados.h"
#include "core/Consumo.h"
#include "core/Moeda.h"
#include "core/Transacao.h"
#include "core/VB.h"
#include <QSqlQuery>

namespace producao {

namespace {

using Coluna = ColunaProducao;
// Headings, detail fields and sums all take their places from this table. Each x is the previous x
// plus its width, as in 4770 + 990 = 5760, up to the right edge at 9915. An empty format marks a
// text column; the others are numeric and aligned right. The first name must match a field set in
// FetchData.
const Coluna Colunas[] = {
    {"NomeProduto", "Nome do Produto", 0, 3780, ""}, {"Unidade", "Unidade", 3780, 990, ""},
    {"Quantidade", "Qde", 4770, 990, "0"},           {"Peso", "Peso (ton)", 5760, 1200, "#,##0.00"},
    {"Volume", "Volume", 6960, 1155, "#,##0.00"},    {"PrecoUnit", "Preço Custo", 8115, 1800, "#,##0.00"},
};

// The four sums of a total band, under their columns.
void Somas(comum::Secao& s, const QString& sufixo, comum::AlcanceResumo alcance) {
    SomasDasColunas(s, Colunas, sufixo, 30, alcance);
}

} // namespace

// A negative part size is taken as 0, which reads the period whole.
RelVedididu::RelVedididu(comum::BancoDados& banco, const QString& caminhoLogo, const QDate& inicio, const QDate& fim,
                         int produtosPorParte)
    : MolduraProducao(caminhoLogo), banco_(banco), inicio_(inicio), fim_(fim),
      produtosPorParte_(qMax(0, produtosPorParte)) {
    Caption = QStringLiteral("Relatório de Produção");

    comum::Secao& ph = cabecalhoPagina();
    ph.altura = 1140;
    ph.figura(QStringLiteral("Logomarca"), {0, 0, 3255, 990}).ajuste = comum::AjusteFigura::Proporcional;
    ph.caixa(QStringLiteral("Shape1"), {4530, 0, 5385, 570});
    Texto(ph, QStringLiteral("Label1"), {4530, 135, 5385, 330}, QStringLiteral("Produtos Produzidos"), 12, true,
          comum::Alinhamento::Centro);
    Texto(ph, QStringLiteral("DiaDaImpressao"), {4530, 600, 5385, AlturaTexto}, {});
    Texto(ph, QStringLiteral("RotuloPeriodo"), {4530, 855, 5385, AlturaTexto}, {});

    // The group breaks when the line name changes, so it relies on rows sorted by that name. Two
    // lines with the same name share one group.
    comum::Secao& linha =
        adicionaGrupo(QStringLiteral("Grupo00Sup"), QStringLiteral("NomeLinha"), 330, QStringLiteral("Grupo00Inf"), 0);
    comum::Controle& nomeLinha =
        linha.campo(QStringLiteral("NomeLinha"), {0, 45, 9915, 270}, QStringLiteral("NomeLinha"));
    nomeLinha.fonte.tamanho = 10;
    nomeLinha.fonte.negrito = true;
    nomeLinha.quebraLinhas = false;

    // This inner group has no field of its own. It carries the column headings above the rows and,
    // in its footer, the total of the line.
    comum::Secao& titulos = adicionaGrupo(QStringLiteral("Grupo01Sup"), {}, 285, QStringLiteral("Grupo01Inf"), 400);
    titulos.fundo = QColor(0xE0, 0xE0, 0xE0);
    titulos.repeteEmCadaPagina = true;
    // Keeps the headings from being left alone at the foot of a page.
    titulos.mantemComDetalhe = true;
    for (const Coluna& c : Colunas) {
        // True when the format text has a first character, that is, for a numeric column.
        const bool numero = *c.formato;
        Texto(titulos, QStringLiteral("Titulo") + QString::fromLatin1(c.campo), {c.x, 15, c.largura, AlturaTexto},
              QString::fromUtf8(c.titulo), 9, true,
              numero ? comum::Alinhamento::Direita : comum::Alinhamento::Esquerda);
    }

    comum::Secao& det = detalhe();
    det.altura = 270;
    for (const Coluna& c : Colunas) {
        comum::Controle& f = det.campo(QString::fromLatin1(c.campo), {c.x, 0, c.largura, AlturaTexto},
                                       QString::fromLatin1(c.campo), QString::fromLatin1(c.formato));
        f.fonte.tamanho = 9;
        f.quebraLinhas = false;
        if (*c.formato) f.alinhamento = comum::Alinhamento::Direita;
    }

    // The total sits in the inner group's footer; the footer of the NomeLinha group has height 0.
    comum::Secao& totalLinha = rodapeDoGrupo(QStringLiteral("Grupo01Sup"));
    totalLinha.linha(QStringLiteral("Line1"), 0, 15, 9915, 15);
    Texto(totalLinha, QStringLiteral("Label2"), {0, 30, 3700, AlturaTexto}, QStringLiteral("Total da Linha"), 9, true);
    Somas(totalLinha, QStringLiteral("Linha"), comum::AlcanceResumo::Grupo);
    totalLinha.linha(QStringLiteral("Line2"), 0, 330, 9915, 330);

    comum::Secao& pf = rodapePagina();
    pf.altura = 400;
    pf.linha(QStringLiteral("Line3"), 0, 60, 9915, 60);
    Texto(pf, QStringLiteral("Pagina"), {7415, 100, 2500, AlturaTexto}, {}, 9, false, comum::Alinhamento::Direita);

    comum::Secao& rf = rodapeRelatorio();
    rf.altura = 800;
    Texto(rf, QStringLiteral("Label3"), {0, 120, 3700, AlturaTexto}, QStringLiteral("Total de Todas as Linhas"), 9,
          true);
    Somas(rf, QStringLiteral("Total"), comum::AlcanceResumo::Relatorio);
    // Somas places its controls at 30, while the label of this band is at 120, so the sums are
    // moved down to its level. Their names are the column's field name plus the suffix given to
    // Somas.
    for (auto* c : {rf.controle(QStringLiteral("QuantidadeTotal")), rf.controle(QStringLiteral("PesoTotal")),
                    rf.controle(QStringLiteral("VolumeTotal")), rf.controle(QStringLiteral("PrecoUnitTotal"))})
        c->caixa.moveTop(120);
    rf.linha(QStringLiteral("Line4"), 0, 420, 9915, 420);
    Texto(rf, QStringLiteral("Label4"), {0, 480, 9915, AlturaTexto},
          QStringLiteral("* Preço de Custo sem perdas nos produtos"), 8);

    // Every name that FetchData sets is declared here, including NomeLinha, which is not in the
    // column table.
    for (const char* nome : {"NomeLinha", "NomeProduto", "Unidade", "Quantidade", "Peso", "Volume", "PrecoUnit"})
        adicionaCampo(QString::fromLatin1(nome));
}

// A null codigos means every product of the period. Given codes narrow the sum itself, so a part
// does not add up the rest of the period.
QList<ProdutoDoRelatorio> RelVedididu::Le(const QList<qint64>* codigos) const {
    // A product whose line is gone is left out; a missing unit leaves the unit empty.
    comum::LeituraUnica leitura(banco_);
    const SomaProduzida soma = SomaDoPeriodo(banco_, inicio_, fim_, codigos);
    // The summed rows drive the joins, so a product with nothing produced does not appear. The
    // order must stay the same as in the code list of ReportStart, or parts would come out of
    // sequence and split a line's group. The product code at the end settles equal names the same
    // way in both queries.
    QSqlQuery q = banco_.consulta(
        QStringLiteral("SELECT Linhas.NomeLinha, Produtos.NomeProduto, Unidades.NomeUnidade, s.Quantidade, "
                       "Produtos.Peso, Produtos.Volume, Produtos.PrecoCustoSemPerda FROM (%1) AS s "
                       "INNER JOIN Produtos ON Produtos.CodigoProduto = s.CodigoProduto "
                       "INNER JOIN Linhas ON Linhas.CodigoLinha = Produtos.CodigoLinha "
                       "LEFT JOIN Unidades ON Unidades.CodigoUnidade = Produtos.Unidade "
                       "ORDER BY Linhas.NomeLinha, Produtos.NomeProduto, Produtos.CodigoProduto")
            .arg(soma.sql),
        soma.parametros);
    QList<ProdutoDoRelatorio> r;
    while (q.next()) {
        ProdutoDoRelatorio p;
        p.NomeLinha = q.value(0).toString();
        p.NomeProduto = q.value(1).toString();
        p.Unidade = q.value(2).toString();
        p.Quantidade = q.value(3).isNull() ? 0 : q.value(3).toDouble();
        // A product without weight, volume or cost leaves that column empty.
        if (!q.value(4).isNull()) p.Peso = p.Quantidade * q.value(4).toDouble() / 1000;
        // The stored volume is per unit in litres: 10 units of 100 make 1 cubic metre. The weight
        // above goes from kilograms to tonnes likewise, so 120 units of 2 give 0.24.
        if (!q.value(5).isNull()) p.Volume = p.Quantidade * q.value(5).toDouble() / 1000;
        // The field holds the cost of the row's whole quantity, not of one unit, so the totals can
        // add it up directly.
        if (!q.value(6).isNull())
            p.PrecoUnit = QVariant::fromValue(comum::Moeda::doBanco(q.value(6)).vezes(p.Quantidade));
        r << p;
    }
    return r;
}

void RelVedididu::ReportStart() {
    PerguntaPapel();
    PreparaPagina();
    // Clears what an earlier run left, so the report can be run again from its first row.
    produtos_.clear();
    codigos_.clear();
    proximoCodigo_ = 0;
    atual_ = -1;
    // One row per product produced in the period, its quantity summed over the period's reports.
    // The first page of a long period needs only its own products' sums: they are read a part at
    // a time, in the report's order. A short period is read at once, sooner than by parts.
    if (produtosPorParte_ == 0 || !PeriodoLongo(banco_, inicio_, fim_)) {
        // With codigos_ left empty, the loop in FetchData has nothing to load and the rows end
        // with this list.
        produtos_ = Le(nullptr);
        return;
    }
    // Lists every product that has a line, produced or not; the sums are left to Le, part by part.
    QSqlQuery q = banco_.consulta(
        QStringLiteral("SELECT Produtos.CodigoProduto FROM Produtos "
                       "INNER JOIN Linhas ON Linhas.CodigoLinha = Produtos.CodigoLinha "
                       "ORDER BY Linhas.NomeLinha, Produtos.NomeProduto, Produtos.CodigoProduto"));
    while (q.next())
        codigos_ << q.value(0).toLongLong();
}

void RelVedididu::FetchData(bool& eof) {
    ++atual_;
    // A loop, not a single test, because a part whose products were not produced comes back empty
    // and the next must be tried. With 150 codes and parts of 60, the reads take 60, 60 and 30,
    // since mid stops at the end of the list. Each part replaces the one before.
    while (atual_ >= produtos_.size() && proximoCodigo_ < codigos_.size()) {
        const QList<qint64> parte = codigos_.mid(proximoCodigo_, produtosPorParte_);
        proximoCodigo_ += parte.size();
        produtos_ = Le(&parte);
        atual_ = 0;
    }
    // Reached when the rows and the codes are both used up, on the first call if the period has no
    // products.
    if (atual_ >= produtos_.size()) {
        eof = true;
        return;
    }
    eof = false;
    const ProdutoDoRelatorio& p = produtos_.at(atual_);
    // Upper case is applied only here, after the sorting, and the group compares this changed
    // text.
    defineCampo(QStringLiteral("NomeLinha"), p.NomeLinha.toUpper());
    defineCampo(QStringLiteral("NomeProduto"), p.NomeProduto);
    defineCampo(QStringLiteral("Unidade"), p.Unidade);
    defineCampo(QStringLiteral("Quantidade"), p.Quantidade);
    // A null weight, volume or cost is passed on as null, not as zero, which leaves its column
    // blank.
    defineCampo(QStringLiteral("Peso"), p.Peso);
    defineCampo(QStringLiteral("Volume"), p.Volume);
    defineCampo(QStringLiteral("PrecoUnit"), p.PrecoUnit);
}

void RelVedididu::Format(comum::Secao& secao) {
    if (secao.tipo() == comum::TipoSecao::CabecalhoPagina) {
        controle(QStringLiteral("DiaDaImpressao")).texto = TextoImpresso();
        // The namespace is needed: inside this class, plain Format would find the method and not
        // the date function.
        controle(QStringLiteral("RotuloPeriodo")).texto =
            QStringLiteral("Período: De ") + comum::Format(inicio_, QStringLiteral("dd-mm-yyyy")) +
            QStringLiteral(" a ") + comum::Format(fim_, QStringLiteral("dd-mm-yyyy"));
    } else if (secao.tipo() == comum::TipoSecao::RodapePagina) {
        controle(QStringLiteral("Pagina")).texto = QStringLiteral("Página ") + QString::number(paginaAtual());
    }
}

} // namespace producao
