/*
 * Prints each marked product with its components, one detail row per component, grouped by product
 * line. The constructor lays out the bands. ReportStart then reads all the data and flattens it
 * into linhas_, whose entries point into produtos_. FetchData moves atual_ through that list, and
 * Format, BeforePrint and AfterPrint read the row it stands on, so the two lists must not change
 * while the report runs. inicioPagina_ links PageStart to the first detail row of a page, which
 * names its product again when the page breaks inside one.
 */
#include "Compsele.h"
#include "core/ArvoreComposicao.h"
#include "core/BancoDados.h"
#include "core/VB.h"
#include <QHash>

namespace produtos {

namespace {

const QColor Azul(0, 0, 192);

} // namespace

Compsele::Compsele(comum::BancoDados& banco, const QString& caminhoLogo)
    : RelatorioProduto(banco, caminhoLogo, QStringLiteral("Produtos e sua Composição"),
                       QStringLiteral("Produtos e sua Composição"), QStringLiteral("Relatório de Linha de Produtos")) {
    controle(QStringLiteral("Pagina")).caixa.setWidth(1418);

    // The group breaks on the line's code, not on its name, so two lines of one name keep separate
    // headings and totals. ReportStart compares the same code when it counts products, and the two
    // must keep breaking on the same key.
    comum::Secao& linha = adicionaGrupo(QStringLiteral("GrupoLinhaH"), QStringLiteral("CodigoLinha"), 336,
                                        QStringLiteral("GrupoLinhaF"), 252);
    linha.repeteEmCadaPagina = true;
    linha.mantemComDetalhe = true;
    comum::Controle& nomeLinha =
        linha.campo(QStringLiteral("LinhaNome"), {0, 0, 4368, 336}, QStringLiteral("NomeLinha"));
    nomeLinha.fonte.tamanho = 12;
    nomeLinha.fundo = QColor(192, 255, 255);
    nomeLinha.quebraLinhas = false;
    comum::Secao& rodapeLinha = rodapeDoGrupo(QStringLiteral("GrupoLinhaH"));
    comum::Controle& rotulo =
        rodapeLinha.rotulo(QStringLiteral("Label7"), {0, 0, 2940, 252}, QStringLiteral("Número de Produtos na Linha:"));
    rotulo.fonte.tamanho = 10.5;
    rotulo.quebraLinhas = false;
    // Bound to a field that FetchData fills from a count made in ReportStart. Counting detail rows
    // would give the number of components instead of products.
    comum::Controle& total =
        rodapeLinha.campo(QStringLiteral("TotalProdutos"), {2940, 0, 1344, 252}, QStringLiteral("TotalProdutos"));
    total.fonte.tamanho = 10.5;
    total.quebraLinhas = false;

    comum::Secao& filete = adicionaGrupo(QStringLiteral("GrupoFileteH"), {}, 252, QStringLiteral("GrupoFileteF"), 156);
    filete.repeteEmCadaPagina = true;
    filete.mantemComDetalhe = true;
    rodapeDoGrupo(QStringLiteral("GrupoFileteH")).linha(QStringLiteral("Line1"), 0, 84, 9744, 84);
    // The headings below join edge to edge: 0 + 2520 = 2520, + 1008 = 3528, and so on up to 8484 +
    // 1260 = 9744, the right end of Line1. Widening one means moving those after it.
    const auto titulo = [&](const char* nome, double esquerda, double largura, const char* texto,
                            comum::Alinhamento alinhamento) {
        TituloColuna(filete, nome, esquerda, largura, texto, alinhamento);
    };
    titulo("Label2", 0, 2520, "Nome do Produto", comum::Alinhamento::Centro);
    titulo("Label3", 2520, 1008, "Unidade", comum::Alinhamento::Centro);
    titulo("Label5", 3528, 1092, "Volume", comum::Alinhamento::Direita);
    titulo("Label6", 4620, 3024, "Prod. Componente", comum::Alinhamento::Centro);
    titulo("Label4", 7644, 840, "Unidade", comum::Alinhamento::Esquerda);
    titulo("Label11", 8484, 1260, "Quantidade  ", comum::Alinhamento::Direita);

    comum::Secao& det = detalhe();
    det.altura = 252;
    // The detail controls are plain labels, not bound fields, because their text depends on the
    // row's place within the product; Format writes them. Blue marks the three columns that
    // describe the component.
    const auto coluna = [&](const char* nome, double esquerda, double largura, double tamanho,
                            comum::Alinhamento alinhamento, bool componente) -> comum::Controle& {
        comum::Controle& c = det.rotulo(QString::fromLatin1(nome), {esquerda, 0, largura, 252});
        c.fonte.tamanho = tamanho;
        c.alinhamento = alinhamento;
        if (componente) c.cor = Azul;
        return c;
    };
    // Names and units may wrap and make the row taller, while the two number columns stay on one
    // line so that a figure is not split.
    coluna("Produto", 0, 2520, 10.5, comum::Alinhamento::Esquerda, false).podeCrescer = true;
    coluna("UnidadeP", 2520, 1008, 10.5, comum::Alinhamento::Centro, false).podeCrescer = true;
    coluna("Volume", 3528, 1092, 10.5, comum::Alinhamento::Direita, false).quebraLinhas = false;
    coluna("Componente", 4788, 2856, 10.5, comum::Alinhamento::Esquerda, true).podeCrescer = true;
    coluna("Unidade", 7644, 924, 9, comum::Alinhamento::Centro, true).podeCrescer = true;
    coluna("Quantidade", 8568, 1176, 10.5, comum::Alinhamento::Direita, true).quebraLinhas = false;
}

// Goes through the query for many products with a list of one. A product without components has no
// key in the result, and value() then gives an empty list.
QList<Compsele::ItemComposicao> Compsele::Componentes(comum::BancoDados& banco, qint64 codigoProduto) {
    return ComponentesDe(banco, {codigoProduto}).value(codigoProduto);
}

// The codes travel as one JSON array in a single bound parameter, which json_each expands, so the
// statement text is the same for any number of products. A code without composition rows gets no
// entry in the result.
QHash<qint64, QList<Compsele::ItemComposicao>> Compsele::ComponentesDe(comum::BancoDados& banco,
                                                                       const std::vector<qint64>& codigos) {
    QHash<qint64, QList<ItemComposicao>> r;
    // The LEFT JOINs keep a composition row whose component or unit is no longer found; its name
    // then reads as blank. Ordering by rowid within each product keeps the stored order.
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT Composicao.CodigoProduto, Composicao.Quantidade, Produtos.NomeProduto, "
                       "Unidades.NomeUnidade "
                       "FROM Composicao LEFT JOIN Produtos ON Produtos.CodigoProduto = Composicao.ProdComponente "
                       "LEFT JOIN Unidades ON Unidades.CodigoUnidade = Produtos.Unidade "
                       "WHERE Composicao.CodigoProduto IN (SELECT value FROM json_each(?)) "
                       "ORDER BY Composicao.CodigoProduto, Composicao.rowid"),
        {ListaJson(codigos)});
    while (q.next()) {
        ItemComposicao c;
        c.Quantidade = NumeroDoBanco(q.value(1), QStringLiteral("Quantidade"));
        c.Nome = q.value(2).toString();
        c.Unidade = q.value(3).toString();
        // operator[] creates the list at the product's first row, and later rows append to it in
        // query order.
        r[q.value(0).toLongLong()] << c;
    }
    return r;
}

// Loads the whole report up front. The lists and the position are reset first, so running the
// report again does not add to the earlier rows.
void Compsele::ReportStart() {
    RelatorioProduto::ReportStart();
    produtos_.clear();
    linhas_.clear();
    atual_ = -1;
    inicioPagina_ = false;
    adicionaCampo(QStringLiteral("CodigoLinha"));
    adicionaCampo(QStringLiteral("NomeLinha"));
    adicionaCampo(QStringLiteral("TotalProdutos"));

    QHash<qint64, QString> unidades;
    QSqlQuery u = banco().consulta(QStringLiteral("SELECT CodigoUnidade, NomeUnidade FROM Unidades"));
    while (u.next())
        unidades.insert(u.value(0).toLongLong(), u.value(1).toString());

    int inicioDaLinha = 0; // first product of the current line group
    const QList<ProdutoMarcado> marcados = LeMarcados(banco());
    std::vector<qint64> codigos;
    for (const ProdutoMarcado& p : marcados)
        codigos.push_back(p.CodigoProduto);
    // One read for all the products, instead of a query for each inside the loop.
    const QHash<qint64, QList<ItemComposicao>> componentes = ComponentesDe(banco(), codigos);
    for (const ProdutoMarcado& p : marcados) {
        Produto produto;
        produto.dados = p;
        // A Null unit would convert to code 0 and be looked up as such, so it is skipped and the
        // unit stays blank. A code missing from Unidades also gives a blank.
        if (!p.Unidade.isNull()) produto.unidade = unidades.value(p.Unidade.toLongLong());
        // A Null volume counts as 0, while text that is no number throws here, before a single row
        // has been handed out.
        produto.volume = comum::TextoBR(NumeroDoBanco(p.Volume, QStringLiteral("Volume")));
        produto.itens = componentes.value(p.CodigoProduto);
        const int indice = int(produtos_.size());
        // Comparing with the previous product is enough because LeMarcados sorts by line, which
        // keeps the products of one line together.
        if (indice > 0 && produtos_.at(indice - 1).dados.CodigoLinha != p.CodigoLinha) inicioDaLinha = indice;
        // Appended before the loop below, which also writes to this product. For a line of three
        // products the counts go 1, then 2 2, then 3 3 3, so each ends up holding the full total.
        produtos_ << produto;
        // The line's count is what its group prints, so it is known once the group ends.
        for (int i = inicioDaLinha; i <= indice; ++i)
            produtos_[i].produtosDaLinha = indice - inicioDaLinha + 1;
        // A product without components still needs a row to be printed on. If product 0 has two
        // components and product 1 has none, linhas_ becomes {0,0}, {0,1}, {1,-1}.
        if (produto.itens.isEmpty()) linhas_ << Linha{indice, -1};
        for (int i = 0; i < produto.itens.size(); ++i)
            linhas_ << Linha{indice, i};
    }
}

// atual_ starts at -1, so the first call lands on row 0, and an empty list ends the report at
// once. At the end atual_ stays on the last row, which keeps it a valid index for bands printed
// afterwards.
void Compsele::FetchData(bool& eof) {
    if (atual_ + 1 >= linhas_.size()) {
        eof = true;
        return;
    }
    ++atual_;
    const Produto& p = produtos_.at(linhas_.at(atual_).produto);
    defineCampo(QStringLiteral("CodigoLinha"), p.dados.CodigoLinha);
    defineCampo(QStringLiteral("NomeLinha"), p.dados.NomeLinha);
    defineCampo(QStringLiteral("TotalProdutos"), p.produtosDaLinha);
    eof = false;
}

void Compsele::PageStart() {
    inicioPagina_ = true;
}

void Compsele::Format(comum::Secao& secao) {
    RelatorioProduto::Format(secao);
    if (secao.tipo() != comum::TipoSecao::Detalhe || atual_ < 0 || atual_ >= linhas_.size()) return;
    const Linha& l = linhas_.at(atual_);
    const Produto& p = produtos_.at(l.produto);
    // True for the first component (0) and for the row of a product without components (-1); later
    // rows leave the product columns blank.
    const bool primeira = l.item <= 0;
    // BeforePrint may have shrunk the font and fixed the height of these two controls for a
    // continuation row. The same controls serve every row, so both are restored here.
    for (const char* nome : {"Produto", "UnidadeP"}) {
        comum::Controle& c = controle(QString::fromLatin1(nome));
        c.fonte.tamanho = 10.5;
        c.caixa.setHeight(252);
    }
    controle(QStringLiteral("Produto")).texto = primeira ? p.dados.NomeProduto : QString();
    controle(QStringLiteral("UnidadeP")).texto = primeira ? p.unidade : QString();
    controle(QStringLiteral("Volume")).texto = primeira ? p.volume : QString();
    comum::Controle& componente = controle(QStringLiteral("Componente"));
    comum::Controle& unidade = controle(QStringLiteral("Unidade"));
    comum::Controle& quantidade = controle(QStringLiteral("Quantidade"));
    // The controls still hold the previous row's component, so they must be emptied.
    if (l.item < 0) {
        componente.texto.clear();
        unidade.texto.clear();
        quantidade.texto.clear();
        return;
    }
    const ItemComposicao& r = p.itens.at(l.item);
    componente.texto = r.Nome;
    unidade.texto = r.Unidade;
    quantidade.texto = comum::TextoBR(r.Quantidade);
}

// Runs after Format and replaces the blanks it left when the row turns out to be the first on its
// page and belongs to a product begun earlier.
void Compsele::BeforePrint(comum::Secao& secao) {
    if (secao.tipo() != comum::TipoSecao::Detalhe || !inicioPagina_ || atual_ < 0) return;
    const Linha& l = linhas_.at(atual_);
    // A product's first row already carries its name from Format.
    if (l.item <= 0) return;
    // A page that starts inside a product names the product its rows continue.
    const Produto& p = produtos_.at(l.produto);
    comum::Controle& produto = controle(QStringLiteral("Produto"));
    produto.texto = QStringLiteral("cont... ") + p.dados.NomeProduto.trimmed();
    CabeNaAltura(produto, detalhe().altura);
    comum::Controle& unidade = controle(QStringLiteral("UnidadeP"));
    unidade.texto = p.unidade;
    CabeNaAltura(unidade, detalhe().altura);
    controle(QStringLiteral("Volume")).texto = p.volume;
}

void Compsele::AfterPrint(comum::Secao& secao) {
    if (atual_ < 0 || atual_ >= linhas_.size()) return;
    const ProdutoMarcado& p = produtos_.at(linhas_.at(atual_).produto).dados;
    if (secao.nome() == QLatin1String("GrupoLinhaH")) {
        marcaLinha(p.NomeLinha);
    } else if (secao.tipo() == comum::TipoSecao::Detalhe) {
        marcaProduto(p.NomeLinha, p.NomeProduto);
        // Cleared only after a detail row has printed, so the headings at the top of the page do
        // not use up the flag.
        inicioPagina_ = false;
    }
}

} // namespace produtos
