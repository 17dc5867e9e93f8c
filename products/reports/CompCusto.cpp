/*
 * Prints what each marked product costs and what that cost is made of. ReportStart reads all the
 * data and flattens it into linhas_, one pair of product index and item index per printed row.
 * FetchData steps atual_ through that list and Format fills the detail controls from the current
 * pair. PageStart, BeforePrint and AfterPrint share inicioPagina_, which lets a product that runs
 * over a page break be named again on the new page. The static methods build the cost rows and
 * need no report object.
 */
#include "CompCusto.h"
#include "core/ArvoreComposicao.h"
#include "core/BancoDados.h"
#include "core/VB.h"
#include "mixes/core/TracoEmUso.h"
#include <QHash>

namespace produtos {

namespace {

const QString RotuloTotal = QStringLiteral("Preço Total");
const QString FormatoPreco = QStringLiteral("##,##0.00");
const QColor Azul(0, 0, 192);

// The printed name of a row: the first 25 characters.
QString Nome25(const QString& nome) {
    // Cut first, then trimmed, so a name cut just after a space ends up shorter than 25.
    return nome.left(25).trimmed();
}

} // namespace

CompCusto::CompCusto(comum::BancoDados& banco, const QString& caminhoLogo)
    : RelatorioProduto(banco, caminhoLogo, QStringLiteral("Composição - Preços de Custo Sem Perda"),
                       QStringLiteral("Composição - Preços de Custo"),
                       QStringLiteral("Produtos e sua Composição de Custo")) {
    comum::Secao& linha = adicionaGrupo(QStringLiteral("GrupoLinhaH"), QStringLiteral("CodigoLinha"), 336,
                                        QStringLiteral("GrupoLinhaF"), 0);
    // The line name is repeated on later pages, so rows carried over still show which line they
    // belong to.
    linha.repeteEmCadaPagina = true;
    linha.mantemComDetalhe = true;
    comum::Controle& nomeLinha =
        linha.campo(QStringLiteral("LinhaNome"), {0, 0, 4368, 336}, QStringLiteral("NomeLinha"));
    nomeLinha.fonte.tamanho = 12;
    nomeLinha.fundo = QColor(192, 255, 255);
    nomeLinha.quebraLinhas = false;

    // This inner group has no field of its own; it carries the column headings below the line
    // name.
    comum::Secao& filete = adicionaGrupo(QStringLiteral("GrupoFileteH"), {}, 252, QStringLiteral("GrupoFileteF"), 0);
    filete.repeteEmCadaPagina = true;
    filete.mantemComDetalhe = true;
    const auto titulo = [&](const char* nome, double esquerda, double largura, const char* texto,
                            comum::Alinhamento alinhamento) {
        TituloColuna(filete, nome, esquerda, largura, texto, alinhamento);
    };
    // Each heading starts where the one before it ends: 0 + 2520 = 2520, then 2520 + 1008 = 3528.
    // Changing one width means moving the headings to its right and the matching detail columns.
    titulo("Label2", 0, 2520, "Nome do Produto", comum::Alinhamento::Centro);
    titulo("Label3", 2520, 1008, "Unidade", comum::Alinhamento::Centro);
    titulo("Label6", 3528, 2940, "Prod. Componente", comum::Alinhamento::Centro);
    titulo("Label4", 6468, 1260, "Preço Unit.", comum::Alinhamento::Direita);
    titulo("Label11", 7728, 840, "Qde. ", comum::Alinhamento::Direita);
    titulo("Label45", 8568, 1260, "Preço", comum::Alinhamento::Direita);

    comum::Secao& det = detalhe();
    det.altura = 285;
    const auto coluna = [&](const char* nome, double esquerda, double largura, comum::Alinhamento alinhamento,
                            bool componente) -> comum::Controle& {
        // Format finds these controls by name, so a renamed column has to be renamed there too.
        comum::Controle& c = det.rotulo(QString::fromLatin1(nome), {esquerda, 0, largura, 252});
        c.fonte.tamanho = 10.5;
        c.alinhamento = alinhamento;
        if (componente) c.cor = Azul;
        return c;
    };
    coluna("Produto", 0, 2520, comum::Alinhamento::Esquerda, false).podeCrescer = true;
    coluna("UnidadeP", 2520, 1008, comum::Alinhamento::Centro, false).podeCrescer = true;
    coluna("Componente", 3612, 2856, comum::Alinhamento::Esquerda, true).podeCrescer = true;
    coluna("Unitario", 6480, 1176, comum::Alinhamento::Direita, true).quebraLinhas = false;
    coluna("Qde", 7656, 924, comum::Alinhamento::Direita, true).quebraLinhas = false;
    coluna("Preco", 8580, 1260, comum::Alinhamento::Direita, true).quebraLinhas = false;
    // Both rules start hidden; Format shows them on a total row only.
    det.linha(QStringLiteral("Line2"), 3624, 6, 9840, 6).visivel = false;
    det.linha(QStringLiteral("Line3"), 3612, 260, 9828, 260).visivel = false;
}

QList<CompCusto::ItemCusto> CompCusto::Componentes(comum::BancoDados& banco, const ProdutoMarcado& produto) {
    // Runs the batch version with a single product, so both give the same rows.
    return ComponentesDe(banco, {produto}).value(produto.CodigoProduto);
}

QHash<qint64, QList<CompCusto::ItemCusto>> CompCusto::ComponentesDe(comum::BancoDados& banco,
                                                                    const QList<ProdutoMarcado>& produtos) {
    std::vector<qint64> codigos;
    for (const ProdutoMarcado& p : produtos)
        codigos.push_back(p.CodigoProduto);
    // A component that no longer exists prints a blank name and costs 0.
    QHash<qint64, QList<ItemCusto>> componentes;
    // The LEFT JOIN keeps a component whose product is gone, and rowid keeps the components in the
    // order they were stored. The codes travel as one JSON array, so a single statement serves the
    // whole list.
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT Composicao.CodigoProduto, Composicao.Quantidade, Produtos.NomeProduto, "
                       "Produtos.PrecoCustoComPerda "
                       "FROM Composicao LEFT JOIN Produtos ON Produtos.CodigoProduto = Composicao.ProdComponente "
                       "WHERE Composicao.CodigoProduto IN (SELECT value FROM json_each(?)) "
                       "ORDER BY Composicao.CodigoProduto, Composicao.rowid"),
        {ListaJson(codigos)});
    while (q.next()) {
        ItemCusto c;
        c.Quantidade = NumeroDoBanco(q.value(1), QStringLiteral("Quantidade"));
        c.Nome = q.value(2).toString();
        c.PrecoUnitario = MoedaDoBanco(q.value(3), QStringLiteral("PrecoCustoComPerda")).paraDouble();
        c.Preco = c.Quantidade * c.PrecoUnitario;
        componentes[q.value(0).toLongLong()] << c;
    }
    QHash<qint64, std::optional<tracos::VarianteEmUso>> variantes; // by mix code
    QHash<qint64, QList<ItemCusto>> r;
    for (const ProdutoMarcado& produto : produtos) {
        QList<ItemCusto> itens;
        const qint64 traco = qint64(NumeroDoBanco(produto.CodigoTraco, QStringLiteral("CodigoTraco")));
        // A product without a mix, with code 0 or less, gets no concrete row.
        if (traco > 0) {
            // An empty result is stored as well, so a mix with no variant in use is looked up only
            // once.
            if (!variantes.contains(traco)) variantes.insert(traco, tracos::TracoEmUso(banco, traco));
            if (const auto& variante = variantes[traco]) {
                ItemCusto c;
                // The prefix takes 11 of the 25 characters, which leaves 14 for the mix name.
                c.Nome = Nome25(QStringLiteral("Concreto - ") + variante->NomeTraco);
                c.Quantidade = NumeroDoBanco(produto.Volume, QStringLiteral("Volume"));
                // A mix at 350.00 per m3 costs 0.35 per litre, so a Volume of 120 gives a Preco of
                // 42.00.
                c.PrecoUnitario = variante->PrecoCustoComPerda.paraDouble() / 1000; // per m3 -> per litre
                c.Preco = c.PrecoUnitario * c.Quantidade;
                itens << c;
            }
        }
        itens << componentes.value(produto.CodigoProduto);
        // A single row would only be repeated by a total, so the total starts at two.
        if (itens.size() >= 2) {
            ItemCusto total;
            total.Nome = RotuloTotal;
            total.Total = true;
            // The sum uses unrounded prices and can differ from the printed ones: two rows of
            // 1.004 print as 1.00 each, while their total prints as 2.01.
            for (const ItemCusto& c : itens)
                total.Preco += c.Preco;
            itens << total;
        }
        r.insert(produto.CodigoProduto, itens);
    }
    return r;
}

void CompCusto::ReportStart() {
    RelatorioProduto::ReportStart();
    // Cleared here so that a second run of the same report object does not add to the rows of the
    // first.
    produtos_.clear();
    linhas_.clear();
    // One before the first row, because FetchData advances before it reads.
    atual_ = -1;
    inicioPagina_ = false;
    adicionaCampo(QStringLiteral("CodigoLinha"));
    adicionaCampo(QStringLiteral("NomeLinha"));

    // The unit names are loaded once, which saves a query per product.
    QHash<qint64, QString> unidades;
    QSqlQuery u = banco().consulta(QStringLiteral("SELECT CodigoUnidade, NomeUnidade FROM Unidades"));
    while (u.next())
        unidades.insert(u.value(0).toLongLong(), u.value(1).toString());

    const QList<ProdutoMarcado> marcados = LeMarcados(banco());
    const QHash<qint64, QList<ItemCusto>> itens = ComponentesDe(banco(), marcados);
    for (const ProdutoMarcado& p : marcados) {
        Produto produto;
        produto.dados = p;
        // A null unit, or a code not found in Unidades, prints as blank.
        if (!p.Unidade.isNull()) produto.unidade = unidades.value(p.Unidade.toLongLong());
        produto.itens = itens.value(p.CodigoProduto);
        const int indice = int(produtos_.size());
        produtos_ << produto;
        if (produto.itens.isEmpty()) {
            // Item -1 stands for the product's own cost, so a product made of nothing still gets a
            // row.
            linhas_ << Linha{indice, -1};
            // Read now, so that a cost that is no number stops the report before it prints.
            MoedaDoBanco(p.PrecoCustoComPerda, QStringLiteral("PrecoCustoComPerda"));
        }
        // With product 0 made of nothing and product 1 of two components, linhas_ holds (0,-1),
        // (1,0), (1,1) and (1,2), the last being the total.
        for (int i = 0; i < produto.itens.size(); ++i)
            linhas_ << Linha{indice, i};
    }
}

void CompCusto::FetchData(bool& eof) {
    // Tested before advancing, so atual_ stays on the last row at the end and an empty list ends
    // at once.
    if (atual_ + 1 >= linhas_.size()) {
        eof = true;
        return;
    }
    ++atual_;
    const ProdutoMarcado& p = produtos_.at(linhas_.at(atual_).produto).dados;
    // The line group is keyed on this field, so its value has to be set for each row.
    defineCampo(QStringLiteral("CodigoLinha"), p.CodigoLinha);
    defineCampo(QStringLiteral("NomeLinha"), p.NomeLinha);
    eof = false;
}

void CompCusto::PageStart() {
    inicioPagina_ = true;
}

void CompCusto::Format(comum::Secao& secao) {
    RelatorioProduto::Format(secao);
    if (secao.tipo() != comum::TipoSecao::Detalhe || atual_ < 0 || atual_ >= linhas_.size()) return;
    const Linha& l = linhas_.at(atual_);
    const Produto& p = produtos_.at(l.produto);
    // Both -1 and 0 are a product's first row; later rows leave the name and unit blank.
    const bool primeira = l.item <= 0;
    // The controls are reused from row to row, and BeforePrint hands these two to CabeNaAltura, so
    // each row starts again from the size and height set in the constructor.
    for (const char* nome : {"Produto", "UnidadeP"}) {
        comum::Controle& c = controle(QString::fromLatin1(nome));
        c.fonte.tamanho = 10.5;
        c.caixa.setHeight(252);
    }
    controle(QStringLiteral("Produto")).texto = primeira ? p.dados.NomeProduto : QString();
    controle(QStringLiteral("UnidadeP")).texto = primeira ? p.unidade : QString();
    comum::Controle& componente = controle(QStringLiteral("Componente"));
    comum::Controle& unitario = controle(QStringLiteral("Unitario"));
    comum::Controle& qde = controle(QStringLiteral("Qde"));
    comum::Controle& preco = controle(QStringLiteral("Preco"));
    // Hidden again each time, or the rules of one product's total would show on the rows after it.
    controle(QStringLiteral("Line2")).visivel = false;
    controle(QStringLiteral("Line3")).visivel = false;
    // The row of a product made of nothing shows just its stored cost with loss, in the price
    // column.
    if (l.item < 0) {
        componente.texto.clear();
        unitario.texto.clear();
        qde.texto.clear();
        preco.texto =
            comum::Format(MoedaDoBanco(p.dados.PrecoCustoComPerda, QStringLiteral("PrecoCustoComPerda")), FormatoPreco);
        comum::Inteiro(preco, 10.5);
        return;
    }
    const ItemCusto& r = p.itens.at(l.item);
    componente.texto = Nome25(r.Nome);
    preco.texto = comum::Format(r.Preco, FormatoPreco);
    // Tested by flag and not by name, since a component could itself be called "Preço Total".
    if (r.Total) {
        controle(QStringLiteral("Line2")).visivel = true;
        controle(QStringLiteral("Line3")).visivel = true;
        unitario.texto.clear();
        qde.texto.clear();
    } else {
        unitario.texto = comum::Format(r.PrecoUnitario, FormatoPreco);
        qde.texto = comum::TextoBR(r.Quantidade);
    }
    // An amount wider than its column is drawn smaller, never cut.
    comum::Inteiro(unitario, 10.5);
    comum::Inteiro(preco, 10.5);
}

void CompCusto::BeforePrint(comum::Secao& secao) {
    // Acts only on the first detail row of a page; the group headers pass through with the flag
    // still set.
    if (secao.tipo() != comum::TipoSecao::Detalhe || !inicioPagina_ || atual_ < 0) return;
    const Linha& l = linhas_.at(atual_);
    // A product's first row already shows its name from Format.
    if (l.item <= 0) return;
    // A page that starts inside a product names the product its rows continue.
    const Produto& p = produtos_.at(l.produto);
    comum::Controle& produto = controle(QStringLiteral("Produto"));
    // Replaces the blank that Format left in the name column of a later row.
    produto.texto = QStringLiteral("cont... ") + p.dados.NomeProduto.trimmed();
    CabeNaAltura(produto, detalhe().altura);
    comum::Controle& unidade = controle(QStringLiteral("UnidadeP"));
    unidade.texto = p.unidade;
    CabeNaAltura(unidade, detalhe().altura);
}

void CompCusto::AfterPrint(comum::Secao& secao) {
    if (atual_ < 0 || atual_ >= linhas_.size()) return;
    const ProdutoMarcado& p = produtos_.at(linhas_.at(atual_).produto).dados;
    if (secao.nome() == QLatin1String("GrupoLinhaH")) {
        marcaLinha(p.NomeLinha);
    } else if (secao.tipo() == comum::TipoSecao::Detalhe) {
        marcaProduto(p.NomeLinha, p.NomeProduto);
        // Cleared by a detail row and not by the headers printed above it, so the flag lasts until
        // BeforePrint has seen the page's first row.
        inicioPagina_ = false;
    }
}

} // namespace produtos
