/*
 * Prints the stock of the marked products, grouped by line, with counts per line and for the whole
 * report. It is driven by a query: ReportStart hands the SQL to the report engine, most detail
 * controls are bound to its columns, and the counts are summary controls. The unit name is the
 * exception, since the query yields only a code; ReportStart loads the names into unidades_ and
 * Format looks them up for each row.
 */
#include "rproduto.h"
#include "core/BancoDados.h"
#include "reports/Resumos.h"
#include <QSqlQuery>

namespace produtos {

namespace {

const QColor Ciano(192, 255, 255);
const QColor Marinho(0, 0, 128);

} // namespace

rproduto::rproduto(comum::BancoDados& banco, const QString& caminhoLogo)
    : RelatorioProduto(banco, caminhoLogo, QStringLiteral("Estoques de Produtos e Insumos"),
                       QStringLiteral("Estoques de Produtos e Insumos"),
                       QStringLiteral("Relatório de Estoques de Produtos e Insumos")) {
    cabecalhoPagina().altura = 924;
    controle(QStringLiteral("Pagina")).caixa.setWidth(1410);

    comum::Secao& linha = adicionaGrupo(QStringLiteral("GrupoLinhaH"), QStringLiteral("NomeLinha"), 336,
                                        QStringLiteral("GrupoLinhaF"), 216);
    linha.repeteEmCadaPagina = true;
    linha.mantemComDetalhe = true;
    // A long line name wraps rather than being cut.
    comum::Controle& nomeLinha =
        Texto(linha.campo(QStringLiteral("Linha"), {0, 0, 4368, 336}, QStringLiteral("NomeLinha")), 12);
    nomeLinha.fundo = Ciano;
    nomeLinha.quebraLinhas = true;
    nomeLinha.podeCrescer = true;

    comum::Secao& filete = adicionaGrupo(QStringLiteral("GrupoFileteH"), {}, 252, QStringLiteral("GrupoFileteF"), 156);
    filete.repeteEmCadaPagina = true;
    filete.mantemComDetalhe = true;
    // The whole band is navy, so the white captions need no background of their own and the gaps
    // between them are coloured too, such as the one from 4368 to 4872 before the physical stock.
    filete.fundo = Marinho;
    const auto titulo = [&](const char* nome, double x, double largura, const char* texto) {
        comum::Controle& c =
            Texto(filete.rotulo(QString::fromLatin1(nome), {x, 0, largura, 252}, QString::fromUtf8(texto)), 9,
                  comum::Alinhamento::Centro);
        c.fonte.negrito = true;
        c.cor = Qt::white;
    };
    // The unit heading starts where the name column ends, so the two captions never meet.
    titulo("Label2", 0, 3024, "Nome do Produto");
    titulo("Label3", 3024, 1344, "Unidade");
    titulo("Label5", 4872, 1596, "Est.Físico");
    titulo("Label6", 6468, 1596, "Est.Reservado");
    titulo("Label4", 8148, 1764, "Est.Disponível");
    rodapeDoGrupo(QStringLiteral("GrupoFileteH")).linha(QStringLiteral("Line1"), 0, 84, 9744, 84);

    comum::Secao& det = detalhe();
    det.altura = 285;
    // A long name wraps onto a second line rather than running under the unit.
    comum::Controle& nome =
        Texto(det.campo(QStringLiteral("NomeProduto"), {0, 0, 3100, 252}, QStringLiteral("NomeProduto")), 10.5);
    nome.quebraLinhas = true;
    nome.podeCrescer = true;
    // A label rather than a bound field, because the row holds only the unit's code; Format puts
    // the name here.
    Texto(det.rotulo(QStringLiteral("Unidad"), {3120, 0, 1410, 285}), 11.5, comum::Alinhamento::Centro);
    // The three stock figures are bound to columns that reach the query through Produtos.*. The
    // available stock is printed as stored and is not worked out here from the other two.
    Texto(det.campo(QStringLiteral("Fisico"), {4452, 0, 1596, 252}, QStringLiteral("Fisico")), 10.5,
          comum::Alinhamento::Direita);
    Texto(det.campo(QStringLiteral("Reservado"), {6300, 0, 1596, 252}, QStringLiteral("Reservado")), 10.5,
          comum::Alinhamento::Direita);
    Texto(det.campo(QStringLiteral("Disponivel"), {8148, 0, 1596, 252}, QStringLiteral("Disponivel")), 10.5,
          comum::Alinhamento::Direita);

    comum::Secao& fimLinha = rodapeDoGrupo(QStringLiteral("GrupoLinhaH"));
    Texto(fimLinha.rotulo(QStringLiteral("Label7"), {0, 0, 2940, 240}, QStringLiteral("Número de Produtos na Linha:")),
          10.5);
    // A plain count is enough because each detail row is one product. Compsele has to count for
    // itself, as its rows are components.
    Texto(fimLinha.resumo(QStringLiteral("Field1"), {2940, 0, 1092, 240}, QStringLiteral("NomeProduto"),
                          comum::Resumo::Contagem, comum::AlcanceResumo::Grupo),
          10.5);

    comum::Secao& fim = rodapeRelatorio();
    fim.altura = 576;
    fim.fundo = Ciano;
    Texto(fim.rotulo(QStringLiteral("Label9"), {0, 0, 3108, 252}, QStringLiteral("Número Total de Linhas:")), 10.5);
    // The line name comes with every product row, so only distinct names are counted: three
    // products in line A and two in line B give 2 here and 5 in Field3.
    Texto(fim.resumo(QStringLiteral("Field2"), {3192, 0, 1092, 252}, QStringLiteral("NomeLinha"),
                     comum::Resumo::ContagemDistinta, comum::AlcanceResumo::Relatorio),
          10.5, comum::Alinhamento::Direita);
    Texto(fim.rotulo(QStringLiteral("Label10"), {0, 252, 3108, 252}, QStringLiteral("Número Total de Produtos:")),
          10.5);
    Texto(fim.resumo(QStringLiteral("Field3"), {3192, 252, 1092, 252}, QStringLiteral("NomeProduto"),
                     comum::Resumo::Contagem, comum::AlcanceResumo::Relatorio),
          10.5, comum::Alinhamento::Direita);
}

// Calls the base first for the page set-up and logo, then empties the unit map so that a new run
// does not keep names from the previous one.
void rproduto::ReportStart() {
    RelatorioProduto::ReportStart();
    unidades_.clear();
    QSqlQuery q = banco().consulta(QStringLiteral("SELECT CodigoUnidade, NomeUnidade FROM Unidades"));
    while (q.next())
        unidades_.insert(q.value(0).toLongLong(), q.value(1).toString());
    // Set last, so the unit names are already loaded when Format receives the first row.
    defineFonteSql(banco(), SqlMarcados());
}

// The base call fills in the date and page number; only the detail band needs more work here.
void rproduto::Format(comum::Secao& secao) {
    RelatorioProduto::Format(secao);
    if (secao.nome() == QLatin1String("Detail")) {
        const QVariant unidade = campo(QStringLiteral("Unidade"));
        bool ok = false;
        // Both tests are needed: ok turns false for a value that is no whole number, while a Null
        // that carries a numeric type can convert to 0 with ok still true.
        const qint64 codigo = unidade.toLongLong(&ok);
        // No unit, or a code with no row in Unidades: a blank unit.
        controle(QStringLiteral("Unidad")).texto = ok && !unidade.isNull() ? unidades_.value(codigo) : QString();
    }
}

// Adds the contents entries from the current row's fields: the line after its heading, and the
// product under that line after its detail row. Both calls pass the line name from the same field,
// so the product's upper level matches the line's entry.
void rproduto::AfterPrint(comum::Secao& secao) {
    if (secao.nome() == QLatin1String("GrupoLinhaH"))
        marcaLinha(campo(QStringLiteral("NomeLinha")).toString());
    else if (secao.nome() == QLatin1String("Detail"))
        marcaProduto(campo(QStringLiteral("NomeLinha")).toString(), campo(QStringLiteral("NomeProduto")).toString());
}

} // namespace produtos
