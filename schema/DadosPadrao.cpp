/*
 * Writes the starting rows of a new database: company data, units, product lines, products, mix
 * defaults, payment terms, a user, activities and the account tree. Each row goes through
 * insere(), which turns a list of column and value pairs into one INSERT. No row sets a key of its
 * own: products and accounts refer to other rows by their place in the insert order, counted from
 * 1. The tables must therefore be empty at the start, and reordering a list changes what other
 * rows point to.
 */
#include "DadosPadrao.h"
#include "core/BancoDados.h"
#include <QStringList>
#include <QVariantList>
#include <initializer_list>
#include <utility>

namespace esquema {

namespace {

using Campos = std::initializer_list<std::pair<const char*, QVariant>>;

// One row, naming only the columns it sets; the others stay unset (a yes/no reads false).
void insere(comum::BancoDados& banco, const char* tabela, Campos campos) {
    // The three lists grow in step, so the nth name, mark and value belong together. A row for
    // Unidades becomes INSERT INTO "Unidades" ("NomeUnidade") VALUES (?). At least one column must
    // be given, as empty parentheses are not valid SQL.
    QStringList nomes;
    QStringList marcas;
    QVariantList valores;
    for (const auto& [nome, valor] : campos) {
        nomes << QLatin1Char('"') + QString::fromLatin1(nome) + QLatin1Char('"');
        marcas << QStringLiteral("?");
        valores << valor;
    }
    // Only the table and column names enter the text; the values are bound, so dates, yes/no
    // values and nulls keep their types.
    banco.executa(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                      .arg(QString::fromLatin1(tabela), nomes.join(','), marcas.join(',')),
                  valores);
}

// Made as a literal rather than a default QString, because a null QString would bind as NULL.
const QString Vazio = QStringLiteral("");

// Writes the table's single row. Both file dates get the same day, and SaldoCaixa is written as
// 0.0 so that it is bound as a floating-point number, unlike the whole numbers beside it.
void dadosEmpresa(comum::BancoDados& b, const QDate& hoje) {
    insere(b, "DadosEmpresa",
           {{"Nome", QStringLiteral("Empresa Exemplo")},
            {"Fantasia", QStringLiteral("Exemplo")},
            {"Endereco", Vazio},
            {"Bairro", Vazio},
            {"CEP", Vazio},
            {"Cidade", Vazio},
            {"Estado", Vazio},
            {"Telefone", Vazio},
            {"Fax", Vazio},
            {"CGC", Vazio},
            {"IE", Vazio},
            {"Email", Vazio},
            {"URL", Vazio},
            {"Morto", false},
            {"DeptoRezove", Vazio},
            {"DeptoCompras", Vazio},
            {"DeptoFinanceiro", Vazio},
            {"MoedaSingular", QStringLiteral("Real")},
            {"MoedaPlural", QStringLiteral("Reais")},
            {"DecimalSingular", QStringLiteral("Centavo")},
            {"DecimalPlural", QStringLiteral("Centavos")},
            {"Frequencia", 1},
            {"DataArquivoBanco", hoje},
            {"DataArquivoCaixa", hoje},
            {"SaldoCaixa", 0.0},
            {"UltimoPedido", QStringLiteral("PAA0000")},
            {"UltimoOrcamento", QStringLiteral("OAA0000")},
            {"UltimoReciboClientes", QStringLiteral("RAA0000")},
            {"UltimoReciboTerceiros", QStringLiteral("DAA0000")},
            {"UltimaOrdemEntrega", QStringLiteral("EAA0000")},
            {"UltimaOrdemFabricacao", QStringLiteral("FAA0000")},
            {"UltimoRelVedididu", QStringLiteral("MAA0000")},
            {"InicioSemana", 1},
            {"Retroativo", false}});
}

// The order is a contract with produtos(), which names units by number: HH is 4, saco 5, kg 6 and
// m3 9. A new unit belongs at the end of the list.
void unidades(comum::BancoDados& b) {
    for (const char* nome :
         {"unid", "ton", "litro", "HH", "saco", "kg", "metro", "m2", "m3", "cm", "cm2", "cm3", "pacote"})
        insere(b, "Unidades", {{"NomeUnidade", QString::fromUtf8(nome)}});
}

void linhas(comum::BancoDados& b, const QDate& hoje) {
    for (const char* nome : {"Agregados", "Cimentos", "Ferragens", "Mãos-de-Obra", "Aditivos para Concreto"})
        insere(b, "Linhas",
               {{"NomeLinha", QString::fromUtf8(nome)},
                {"Insumo", true},
                {"LucroRef", 0.0},
                {"Imposto", 0.0},
                {"Perda", 0.0},
                {"DataCriacao", hoje},
                {"Marca", true}});
}

void produtos(comum::BancoDados& b, const QDate& hoje) {
    // `linha` and `unidade` are row numbers in Linhas and Unidades, counted from 1 in the order
    // those functions insert. The compiler cannot check them against the names.
    struct Produto {
        const char* nome;
        int linha;
        int unidade;
        QVariant peso; // null: labour has no weight
        bool essencial;
    };
    const Produto lista[] = {
        {"Areia Fina", 1, 9, 1200.0, true},      {"Areia Grossa", 1, 9, 1200.0, true},
        {"Pedrisco", 1, 9, 1380.0, true},        {"Pedra 0", 1, 9, 1380.0, true},
        {"Pedra 1", 1, 9, 1380.0, true},         {"Pedra 2", 1, 9, 1380.0, true},
        {"Cimento 25", 2, 5, 50.0, true},        {"Cimento 32", 2, 5, 50.0, true},
        {"Cimento 40", 2, 5, 50.0, true},        {"Cimento ARI", 2, 5, 50.0, true},
        {"Ferro CA60 3.4 mm", 3, 6, 1.0, false}, {"Ferro CA60 4.2 mm", 3, 6, 1.0, false},
        {"Ferro CA60 5 mm", 3, 6, 1.0, false},   {"Ferro CA60 8 mm", 3, 6, 1.0, false},
        {"Mão-de-Obra", 4, 4, QVariant(), true},
    };
    // Columns equal for all products are set here rather than in the list: stock and profit
    // figures start at zero and both dates at `hoje`. An empty QVariant in Peso is bound as NULL,
    // not as 0.
    for (const Produto& p : lista)
        insere(b, "Produtos",
               {{"NomeProduto", QString::fromUtf8(p.nome)},
                {"CodigoLinha", p.linha},
                {"Unidade", p.unidade},
                {"Peso", p.peso},
                {"Essencial", p.essencial},
                {"Volume", 0.0},
                {"Perda", 0.0},
                {"Lucro", 0.0},
                {"Minimo", 0.0},
                {"Fisico", 0.0},
                {"Reservado", 0.0},
                {"Disponivel", 0.0},
                {"DataDuvavoza", hoje},
                {"DataPrecoCusto", hoje}});
}

// Most of these figures are stored as text with a decimal comma, exactly as written, and nothing
// here converts them. MaodeObra and Perda are real numbers, so the two kinds must not be mixed
// when a default changes.
void massasConsistencias(comum::BancoDados& b) {
    insere(b, "Massas",
           {{"MassaCimentoEsp", QStringLiteral("3,10")},
            {"MassaCimentoApa", QStringLiteral("1,43")},
            {"MassaMiudoEsp", QStringLiteral("2,61")},
            {"MassaMiudoApa", QStringLiteral("1,20")},
            {"MassaGraudoEsp", QStringLiteral("2,72")},
            {"MassaGraudoApa", QStringLiteral("1,38")},
            {"UmidadeMiudo", QStringLiteral("6")},
            {"TipoDosagem", 2},
            {"UsoConcreto", 0},
            {"FormaDaBrita", 1},
            {"MaodeObra", 20.0},
            {"Perda", 5.0},
            {"Classe", QStringLiteral("32")}});
    // These are texts as well, running from the highest, 150, down to 20.
    insere(b, "Consistencias",
           {{"Abate1", QStringLiteral("150")},
            {"Abate2", QStringLiteral("90")},
            {"Abate3", QStringLiteral("50")},
            {"Abate4", QStringLiteral("20")}});
}

// One row carries three sets of terms. In the Dias columns the first digit is the set and the
// second the place within it: set 1 has no days, set 2 has 30, and set 3 has 30, 60 and 90. Days
// fill from the first place, and the places left over are still written.
void formaPagamento(comum::BancoDados& b) {
    insere(b, "FormaPagamento",
           {{"TaxaJuro", QStringLiteral("4")},
            {"Entrada01", true},
            {"Dias11", Vazio},
            {"Dias12", Vazio},
            {"Dias13", Vazio},
            {"Dias14", Vazio},
            {"Entrada02", false},
            {"Dias21", QStringLiteral("30")},
            {"Dias22", Vazio},
            {"Dias23", Vazio},
            {"Dias24", Vazio},
            {"Entrada03", false},
            {"Dias31", QStringLiteral("30")},
            {"Dias32", QStringLiteral("60")},
            {"Dias33", QStringLiteral("90")},
            {"Dias34", Vazio}});
}

void usuarios(comum::BancoDados& b) {
    // The password column stays empty: nothing of the suite keeps a password.
    insere(b, "Usuarios",
           {{"Apelido", Vazio},
            {"Nome", Vazio},
            {"Funcao", Vazio},
            {"Area", Vazio},
            {"Supervisor", Vazio},
            {"Ativo", true},
            {"Acesso1", 3},
            {"Acesso2", 3},
            {"Acesso3", 3},
            {"Acesso4", 3},
            {"Acesso5", 3},
            {"Acesso6", 3},
            {"Acesso7", 3},
            {"Senha", Vazio}});
}

// Names repeat between the types: Comercial and Industrial exist under both 0 and 1, so only Tipo
// and Nome together tell the rows apart.
void atividades(comum::BancoDados& b) {
    const std::pair<int, const char*> lista[] = {{0, "Comercial"}, {0, "Industrial"}, {0, "Profissional Liberal"},
                                                 {0, "Agrícola"},  {0, "Pecuária"},   {1, "Comercial"},
                                                 {1, "Industrial"}};
    for (const auto& [tipo, nome] : lista)
        insere(b, "Atividades", {{"Tipo", tipo}, {"Nome", QString::fromUtf8(nome)}, {"Marca", false}});
}

// An account name; a leading '!' marks a locked account.
struct Grupo {
    // The parent's row number in the level above, counted from 1 through the whole table and not
    // within a group.
    int pai;
    // Only a view of an array that lives as long as the nivel1 or nivel2 it is written in, so a
    // Grupo must not be kept after contas() returns.
    std::initializer_list<const char*> nomes;
};

// Builds a tree of three levels, one table per level, where the parents are known only by their
// insert order.
void contas(comum::BancoDados& b) {
    // Receitas becomes parent 1 and Despesas parent 2 for the groups below.
    for (const char* nome : {"Receitas", "Despesas"})
        insere(b, "NivelCategoria0", {{"Nome", QString::fromUtf8(nome)}});

    // The first group's five names become rows 1 to 5 and the second's ten become rows 6 to 15.
    // Those are the parents used in nivel2, so a name added in the middle moves the children of
    // every later account.
    const Grupo nivel1[] = {
        {1,
         {"!Receitas Clientes", "Receitas Financeiras", "Operações Financeiras", "Receitas Patrimoniais",
          "Receitas Diversas"}},
        {2,
         {"!Despesas Fornecedores", "Despesas Comerciais", "Despesas Administrativas", "Despesas de Pessoal",
          "Serviços de Terceiros", "Despesas Financeiras", "Impostos e Taxas", "Despesas de Veículos",
          "Despesas Patrimoniais", "Despesas Diversas"}},
    };
    // Parent 6 is the first name of the second group above, Despesas Fornecedores, and 15 is the
    // last, Despesas Diversas. Names such as Outros repeat, so an account is known by its parent
    // as well.
    const Grupo nivel2[] = {
        {1, {"!Rezove Produtos", "!Rezove Insumos", "Rezove de Serviços", "Diversos"}},
        {2, {"Juros de Aplicações", "Resgates", "Outros"}},
        {3, {"Contrato de Mútuo", "Desconto de Títulos", "Outros"}},
        {4, {"Venda de Imobilizado", "Aporte de Capital", "Outros"}},
        {5, {"Reembolsos Diversos", "Outros"}},
        {6, {"!Fornecedores Insumos", "!Fornecedores Produtos", "Outras"}},
        {7, {"Comissões", "Propaganda", "Viagens", "Outras"}},
        {8,
         {"Água e Esgoto", "Luz e Energia", "Telefonia", "Material Escritório", "Material Informática",
          "Material Limpeza", "Manutenção Equipamento", "Manutenção Imobilizado", "Seguros Diversos", "Outras"}},
        {9,
         {"Honorários", "Folha Pagamento", "Adiantamentos", "Saúde", "Refeições", "Vales", "Seguros", "INSS", "FGTS",
          "IRPF", "Outros"}},
        {10, {"Advogados", "Auditorias", "Outros"}},
        {11, {"Juros Empréstimos", "Amortização Principal", "Leasing", "Despesas Bancárias", "Outras"}},
        {12, {"ICMS", "IPI", "PIS", "Confins", "Contribuição Social", "IPTU", "Autos de Infração", "Outras"}},
        {13, {"Combustíveis", "Manutenções", "Seguros", "IPVA", "Multas", "Outras"}},
        {14, {"Compra Imobilizado", "Aporte de Capital", "Outras"}},
        {15, {"Desembolsos Diversos", "Outras"}},
    };
    auto grava = [&b](const char* tabela, const char* colunaPai, const Grupo& g) {
        for (const char* nome : g.nomes) {
            // The mark is cut off before storing: "!Receitas Clientes" is saved as "Receitas
            // Clientes" with Travado true.
            const bool travado = nome[0] == '!';
            const QString texto = QString::fromUtf8(travado ? nome + 1 : nome);
            // Unlocked accounts leave Travado unset, as they always did.
            if (travado)
                insere(b, tabela, {{colunaPai, g.pai}, {"Nome", texto}, {"Travado", true}});
            else
                insere(b, tabela, {{colunaPai, g.pai}, {"Nome", texto}});
        }
    };
    // Groups are written in array order, which gives the rows the numbers nivel2 counts on.
    for (const Grupo& g : nivel1)
        grava("NivelCategoria1", "CodigoCategoria0", g);
    for (const Grupo& g : nivel2)
        grava("NivelCategoria2", "CodigoCategoria1", g);
}

} // namespace

// Units and lines are written before the products that refer to them. There is no transaction
// here, so an exception halfway leaves the earlier rows to the caller; CriaBancoEmBranco() runs
// this inside one, which drops them all. `hoje` is passed in, so all the dates agree even if
// midnight passes.
void GravaDadosPadrao(comum::BancoDados& banco, const QDate& hoje) {
    dadosEmpresa(banco, hoje);
    unidades(banco);
    linhas(banco, hoje);
    produtos(banco, hoje);
    massasConsistencias(banco);
    formaPagamento(banco);
    usuarios(banco);
    atividades(banco);
    contas(banco);
}

} // namespace esquema
