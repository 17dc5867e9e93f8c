#include "Tabelas.h"
#include <QRegularExpression>
#include <initializer_list>
#include <utility>

namespace esquema {

namespace {

// TEXT without a width holds up to 255 characters.
constexpr int LarguraTextoPadrao = 255;

Coluna col(const char* nome, const char* tipoOriginal) {
    static const QRegularExpression texto(QStringLiteral("^TEXT\\((\\d+)\\)$"));
    const QString t = QString::fromLatin1(tipoOriginal);
    Coluna c;
    c.nome = QString::fromLatin1(nome);
    if (t == "COUNTER") {
        c.tipo = Tipo::Contador;
    } else if (t == "LONG") {
        c.tipo = Tipo::Longo;
    } else if (t == "INTEGER") {
        c.tipo = Tipo::Inteiro;
    } else if (t == "DOUBLE") {
        c.tipo = Tipo::Duplo;
    } else if (t == "CURRENCY") {
        c.tipo = Tipo::Moeda;
    } else if (t == "DATETIME") {
        c.tipo = Tipo::DataHora;
    } else if (t == "BIT") {
        c.tipo = Tipo::Logico;
    } else if (t == "TEXT") {
        c.tipo = Tipo::Texto;
        c.largura = LarguraTextoPadrao;
    } else if (t == "LONGTEXT") {
        c.tipo = Tipo::TextoLongo;
    } else if (const auto m = texto.match(t); m.hasMatch()) {
        c.tipo = Tipo::Texto;
        c.largura = m.captured(1).toInt();
    } else {
        qFatal("esquema: unknown column type %s", tipoOriginal);
    }
    return c;
}

using Colunas = std::initializer_list<std::pair<const char*, const char*>>;

Tabela tab(const char* nome, Colunas colunas, bool modelo = false) {
    Tabela t;
    t.nome = QString::fromLatin1(nome);
    t.modelo = modelo;
    for (const auto& [n, tipo] : colunas)
        t.colunas.append(col(n, tipo));
    return t;
}

constexpr bool Modelo = true;

// The instalment and item tables of purchases and sales share their columns.
const Colunas Pagamentos = {{"Codigo", "LONG"},         {"DataVencto", "DATETIME"}, {"DataPagto", "DATETIME"},
                            {"NumeroDup", "TEXT(13)"},  {"CodigoBanco", "LONG"},    {"NumeroCheque", "TEXT(12)"},
                            {"ValorPagto", "CURRENCY"}, {"ValorMora", "CURRENCY"},  {"Pagou", "BIT"}};

const Colunas ItensProdutos = {{"Codigo", "LONG"},         {"Produto", "BIT"},        {"CodigoProduto", "LONG"},
                               {"CodigoSetor", "LONG"},    {"CodigoUnidade", "LONG"}, {"PrecoUnit", "DOUBLE"},
                               {"PrecoCusto", "DOUBLE"},   {"QdeComprada", "DOUBLE"}, {"QdeEntregue", "DOUBLE"},
                               {"QdeProduzida", "DOUBLE"}, {"Produzido", "BIT"},      {"Entregue", "INTEGER"}};

Tabela bancosContas() {
    Tabela t = tab("BancosContas", {{"CodigoBanco", "COUNTER"},
                                    {"NomeBanco", "TEXT(75)"},
                                    {"Descricao", "TEXT(100)"},
                                    {"NumeroBanco", "LONG"},
                                    {"Agencia", "TEXT(20)"},
                                    {"Conta", "TEXT(20)"},
                                    {"NumUltimoCheque", "TEXT(12)"},
                                    {"DataExtrato", "DATETIME"},
                                    {"DataConciliacao", "DATETIME"},
                                    {"SaldoAnterior", "DOUBLE"},
                                    {"ValorCredito", "DOUBLE"},
                                    {"ValorDebito", "DOUBLE"},
                                    {"SaldoAtual", "DOUBLE"},
                                    {"SaldoBanco", "DOUBLE"}});
    // Cheque layout: top, left edge and width of each of the nine printed fields, interleaved.
    for (int campo = 0; campo <= 8; ++campo) {
        for (const char* medida : {"T", "E", "L"}) {
            Coluna c;
            c.nome = QString::fromLatin1(medida) + QString::number(campo);
            c.tipo = Tipo::Inteiro;
            t.colunas.append(c);
        }
    }
    t.colunas.append(col("Aberta", "BIT"));
    return t;
}

QList<Tabela> defineTabelas() {
    QList<Tabela> t;
    t << tab("Procura", {{"Codigo", "LONG"},
                         {"NumRelatorio", "LONG"},
                         {"Marca1", "BIT"},
                         {"Marca2", "BIT"},
                         {"Marca3", "BIT"},
                         {"Marca4", "BIT"},
                         {"Marca5", "BIT"},
                         {"Marca", "BIT"}});
    {
        Tabela consulta = tab("Consulta", Pagamentos);
        consulta.colunas.append(col("Credito", "BIT"));
        t << consulta;
    }
    t << tab("Consumo", {{"CodigoProduto", "LONG"}, {"Quantidade", "DOUBLE"}});
    t << tab("ArquivoMorto", {{"Mes", "INTEGER"}, {"Ano", "INTEGER"}});
    t << tab("DadosEmpresa", {{"Nome", "TEXT(60)"},
                              {"Fantasia", "TEXT(32)"},
                              {"DeptoRezove", "TEXT(42)"},
                              {"DeptoCompras", "TEXT(42)"},
                              {"DeptoFinanceiro", "TEXT(42)"},
                              {"Endereco", "TEXT(42)"},
                              {"Bairro", "TEXT(32)"},
                              {"CEP", "TEXT(10)"},
                              {"Cidade", "TEXT(32)"},
                              {"Estado", "TEXT(2)"},
                              {"Telefone", "TEXT(18)"},
                              {"Fax", "TEXT(18)"},
                              {"CGC", "TEXT(20)"},
                              {"IE", "TEXT(20)"},
                              {"Email", "TEXT(42)"},
                              {"URL", "TEXT(42)"},
                              {"Morto", "BIT"},
                              {"UltimoPedido", "TEXT(7)"},
                              {"UltimoOrcamento", "TEXT(7)"},
                              {"UltimoReciboClientes", "TEXT(7)"},
                              {"UltimoReciboTerceiros", "TEXT(7)"},
                              {"UltimaOrdemEntrega", "TEXT(7)"},
                              {"UltimaOrdemFabricacao", "TEXT(7)"},
                              {"UltimoRelVedididu", "TEXT(7)"},
                              {"MoedaSingular", "TEXT(18)"},
                              {"MoedaPlural", "TEXT(18)"},
                              {"DecimalSingular", "TEXT(18)"},
                              {"DecimalPlural", "TEXT(18)"},
                              {"Frequencia", "INTEGER"},
                              {"DataArquivoBanco", "DATETIME"},
                              {"SaldoCaixa", "DOUBLE"},
                              {"DataArquivoCaixa", "DATETIME"},
                              {"InicioSemana", "INTEGER"},
                              {"Retroativo", "BIT"}});
    t << tab("CorrecaoMonetaria", {{"FatorCorrecao", "DOUBLE"}, {"DataCorretiva", "DATETIME"}});
    t << tab("Unidades", {{"CodigoUnidade", "COUNTER"}, {"NomeUnidade", "TEXT(15)"}});
    t << tab("Composicao", {{"CodigoProduto", "LONG"}, {"ProdComponente", "LONG"}, {"Quantidade", "DOUBLE"}});
    t << tab("Linhas", {{"CodigoLinha", "COUNTER"},
                        {"NomeLinha", "TEXT(32)"},
                        {"Insumo", "BIT"},
                        {"LucroRef", "DOUBLE"},
                        {"Imposto", "DOUBLE"},
                        {"Perda", "DOUBLE"},
                        {"DataCriacao", "DATETIME"},
                        {"Atualizado", "BIT"},
                        {"Marca", "BIT"}});
    t << tab("Produtos", {{"CodigoProduto", "COUNTER"},
                          {"CodigoLinha", "LONG"},
                          {"NomeProduto", "TEXT(32)"},
                          {"Unidade", "LONG"},
                          {"Composto", "BIT"},
                          {"Combinado", "BIT"},
                          {"Essencial", "BIT"},
                          {"Volume", "DOUBLE"},
                          {"Peso", "DOUBLE"},
                          {"CodigoTraco", "LONG"},
                          {"Perda", "DOUBLE"},
                          {"Fisico", "DOUBLE"},
                          {"Reservado", "DOUBLE"},
                          {"Disponivel", "DOUBLE"},
                          {"SemDono", "DOUBLE"},
                          {"Minimo", "DOUBLE"},
                          {"PrecoCustoSemPerda", "CURRENCY"},
                          {"PrecoCustoComPerda", "CURRENCY"},
                          {"PrecoRezovEemImposto", "CURRENCY"},
                          {"PrecoVendaComImposto", "CURRENCY"},
                          {"Lucro", "DOUBLE"},
                          {"Imposto", "DOUBLE"},
                          {"PercFaturamento", "DOUBLE"},
                          {"Rentabilidade", "DOUBLE"},
                          {"DataDuvavoza", "DATETIME"},
                          {"DataPrecoCusto", "DATETIME"},
                          {"DataPrecoVenda", "DATETIME"},
                          {"Atualizado", "BIT"},
                          {"Marca", "BIT"}});
    t << tab("Deviro", {{"Codigo", "COUNTER"},
                        {"NomeTraco", "TEXT(32)"},
                        {"CodigoTraco", "LONG"},
                        {"TracoVariante", "INTEGER"},
                        {"Perda", "DOUBLE"},
                        {"Classe", "TEXT(6)"},
                        {"Dosagem", "INTEGER"},
                        {"Textura", "INTEGER"},
                        {"Destino", "INTEGER"},
                        {"EspeCim", "DOUBLE"},
                        {"EspeMiu", "DOUBLE"},
                        {"EspeGra", "DOUBLE"},
                        {"AparCim", "DOUBLE"},
                        {"AparMiu", "DOUBLE"},
                        {"AparGra", "DOUBLE"},
                        {"Umidade", "INTEGER"},
                        {"Fator", "TEXT(4)"},
                        {"Plantao", "BIT"},
                        {"Volumetrico", "INTEGER"},
                        {"ReducaoAgua", "TEXT(4)"},
                        {"DataDuvavoza", "DATETIME"},
                        {"DataCotacao", "DATETIME"},
                        {"TracoMaodeObra", "DOUBLE"},
                        {"TracoCimentoCod", "LONG"},
                        {"TracoCimento", "DOUBLE"},
                        {"TracoAreiaFina", "DOUBLE"},
                        {"TracoAreiaGrossa", "DOUBLE"},
                        {"TracoGraudoCod1", "LONG"},
                        {"TracoGraudoCod2", "LONG"},
                        {"TracoGraudoQde1", "DOUBLE"},
                        {"TracoGraudoQde2", "DOUBLE"},
                        {"TracoAditivoCod1", "LONG"},
                        {"TracoAditivoQde1", "DOUBLE"},
                        {"TracoAditivoCod2", "LONG"},
                        {"TracoAditivoQde2", "DOUBLE"},
                        {"TracoAguaAdic", "DOUBLE"},
                        {"TracoAgua", "DOUBLE"},
                        {"MaodeObra", "DOUBLE"},
                        {"Cimento", "DOUBLE"},
                        {"AreiaFina", "DOUBLE"},
                        {"AreiaGrossa", "DOUBLE"},
                        {"Graudo1", "DOUBLE"},
                        {"Graudo2", "DOUBLE"},
                        {"AditivoQde1", "DOUBLE"},
                        {"AditivoQde2", "DOUBLE"},
                        {"AguaAdic", "DOUBLE"},
                        {"Agua", "DOUBLE"},
                        {"Resistencia", "DOUBLE"},
                        {"PropMassa", "TEXT(20)"},
                        {"PropVolume", "TEXT(20)"},
                        {"RelAgregCimento", "TEXT(10)"},
                        {"PesoTraco", "DOUBLE"},
                        {"Peso", "DOUBLE"},
                        {"PrecoCustoSemPerda", "CURRENCY"},
                        {"PrecoCustoComPerda", "CURRENCY"},
                        {"Atualizado", "BIT"},
                        {"Marca", "BIT"}});
    t << tab("Massas", {{"MassaCimentoEsp", "TEXT(8)"},
                        {"MassaCimentoApa", "TEXT(8)"},
                        {"MassaMiudoEsp", "TEXT(8)"},
                        {"MassaMiudoApa", "TEXT(8)"},
                        {"MassaGraudoEsp", "TEXT(8)"},
                        {"MassaGraudoApa", "TEXT(8)"},
                        {"UmidadeMiudo", "TEXT(8)"},
                        {"TipoDosagem", "INTEGER"},
                        {"UsoConcreto", "INTEGER"},
                        {"FormaDaBrita", "INTEGER"},
                        {"Perda", "DOUBLE"},
                        {"Classe", "TEXT(6)"},
                        {"MaodeObra", "DOUBLE"}});
    t << tab("Consistencias",
             {{"Abate1", "TEXT(5)"}, {"Abate2", "TEXT(5)"}, {"Abate3", "TEXT(5)"}, {"Abate4", "TEXT(5)"}});
    t << tab("FormaPagamento", {{"TaxaJuro", "TEXT(6)"},
                                {"Entrada01", "BIT"},
                                {"Dias11", "TEXT(6)"},
                                {"Dias12", "TEXT(6)"},
                                {"Dias13", "TEXT(6)"},
                                {"Dias14", "TEXT(6)"},
                                {"Entrada02", "BIT"},
                                {"Dias21", "TEXT(6)"},
                                {"Dias22", "TEXT(6)"},
                                {"Dias23", "TEXT(6)"},
                                {"Dias24", "TEXT(6)"},
                                {"Entrada03", "BIT"},
                                {"Dias31", "TEXT(6)"},
                                {"Dias32", "TEXT(6)"},
                                {"Dias33", "TEXT(6)"},
                                {"Dias34", "TEXT(6)"},
                                {"Atualizado", "BIT"}});
    t << tab("Clientes", {{"Codigo", "COUNTER"},      {"Tipo", "INTEGER"},       {"Nome", "TEXT(42)"},
                          {"Atividade", "LONG"},      {"PessoaFisica", "BIT"},   {"Restricao", "BIT"},
                          {"Fone", "TEXT(18)"},       {"Fax", "TEXT(18)"},       {"CGC", "TEXT(20)"},
                          {"IE", "TEXT(20)"},         {"Email", "TEXT(42)"},     {"URL", "TEXT(42)"},
                          {"EndCom", "TEXT(42)"},     {"BairroCom", "TEXT(32)"}, {"CepCom", "TEXT(10)"},
                          {"CidadeCom", "LONG"},      {"EstadoCom", "TEXT(2)"},  {"ContatoCom", "TEXT(32)"},
                          {"MemoCom", "TEXT"},        {"EndRes", "TEXT(42)"},    {"BairroRes", "TEXT(32)"},
                          {"CepRes", "TEXT(10)"},     {"CidadeRes", "LONG"},     {"EstadoRes", "TEXT(2)"},
                          {"ContatoRes", "TEXT(32)"}, {"MemoRes", "TEXT"},       {"AtrasoMedio", "INTEGER"},
                          {"Ativo", "BIT"},           {"Marca", "BIT"}});
    t << tab("Atividades", {{"Codigo", "COUNTER"}, {"Tipo", "INTEGER"}, {"Nome", "TEXT(32)"}, {"Marca", "BIT"}});
    t << tab("Cidades", {{"Codigo", "COUNTER"}, {"Nome", "TEXT(42)"}, {"Estado", "TEXT(2)"}, {"Marca", "BIT"}});
    t << tab("Usuarios", {{"Apelido", "TEXT(6)"},
                          {"Nome", "TEXT(42)"},
                          {"Funcao", "TEXT(20)"},
                          {"Area", "TEXT(20)"},
                          {"Ativo", "BIT"},
                          {"Supervisor", "TEXT(42)"},
                          {"Acesso1", "INTEGER"},
                          {"Acesso2", "INTEGER"},
                          {"Acesso3", "INTEGER"},
                          {"Acesso4", "INTEGER"},
                          {"Acesso5", "INTEGER"},
                          {"Acesso6", "INTEGER"},
                          {"Acesso7", "INTEGER"},
                          {"Senha", "TEXT(32)"}});
    t << tab("NivelCategoria0", {{"Codigo", "COUNTER"}, {"Nome", "TEXT(32)"}});
    t << tab("NivelCategoria1",
             {{"Codigo", "COUNTER"}, {"CodigoCategoria0", "LONG"}, {"Nome", "TEXT(32)"}, {"Travado", "BIT"}});
    t << tab("NivelCategoria2",
             {{"Codigo", "COUNTER"}, {"CodigoCategoria1", "LONG"}, {"Nome", "TEXT(32)"}, {"Travado", "BIT"}});
    t << tab("NivelCategoria3", {{"Codigo", "COUNTER"}, {"CodigoCategoria2", "LONG"}, {"Nome", "TEXT(32)"}});
    t << tab("NivelCategoria4", {{"Codigo", "COUNTER"},
                                 {"CodigoCategoria3", "LONG"},
                                 {"Nome", "TEXT(32)"},
                                 {"CodigoProduto", "LONG"},
                                 {"Marca", "BIT"}});
    t << tab("Relatorios", {{"CodigoRelatorio", "COUNTER"}, {"NomeRelatorio", "TEXT(50)"}});
    t << tab("RelatorioItens",
             {{"CodigoRelatorio", "LONG"}, {"Nivel", "TEXT(2)"}, {"CodigoConta", "LONG"}, {"Imagem", "INTEGER"}});

    // Movements.
    t << tab("Compra",
             {{"Codigo", "COUNTER"},
              {"NumeroDocumento", "TEXT(13)"},
              {"DataDocumento", "DATETIME"},
              {"CodigoFornecedor", "LONG"},
              {"ValorTotal", "CURRENCY"},
              {"Historico", "TEXT"},
              {"CodigoComprador", "LONG"},
              {"NumeroRequisicao", "TEXT(13)"},
              {"Entregue", "BIT"},
              {"Quitado", "BIT"},
              {"Perdido", "BIT"},
              {"Marca", "BIT"}},
             Modelo);
    t << tab("CompraPagamentos", Pagamentos, Modelo);
    t << tab("CompraProdutos", ItensProdutos, Modelo);
    t << tab("CompraEntregas",
             {{"Codigo", "LONG"},
              {"CodigoProduto", "LONG"},
              {"Produto", "BIT"},
              {"NumeroDocto", "TEXT(12)"},
              {"DataEntrega", "DATETIME"},
              {"DataEmissao", "DATETIME"},
              {"QdeEntregue", "DOUBLE"},
              {"Entregue", "BIT"}},
             Modelo);
    t << tab("Venda",
             {{"Codigo", "COUNTER"},
              {"NumeroDocumento", "TEXT(7)"},
              {"NumeroDocOrigem", "TEXT(7)"},
              {"DataDocumento", "DATETIME"},
              {"CodigoCliente", "LONG"},
              {"Historico", "LONGTEXT"},
              {"Venda", "BIT"},
              {"Endereco", "TEXT(42)"},
              {"Bairro", "TEXT(32)"},
              {"Cidade", "LONG"},
              {"Estado", "TEXT(2)"},
              {"TempoEntrega", "INTEGER"},
              {"LocalEntrega", "INTEGER"},
              {"DataValidade", "DATETIME"},
              {"CodigoVendedor", "LONG"},
              {"Encarregado", "TEXT(32)"},
              {"FoneContato", "TEXT(18)"},
              {"ValorTotal", "CURRENCY"},
              {"TaxaJuro", "DOUBLE"},
              {"Entrada", "BIT"},
              {"Parcela1", "INTEGER"},
              {"Parcela2", "INTEGER"},
              {"Parcela3", "INTEGER"},
              {"Parcela4", "INTEGER"},
              {"TaxaParcela1", "DOUBLE"},
              {"TaxaParcela2", "DOUBLE"},
              {"TaxaParcela3", "DOUBLE"},
              {"TaxaParcela4", "DOUBLE"},
              {"TaxaParcela5", "DOUBLE"},
              {"Desconto", "CURRENCY"},
              {"Acrescimo", "CURRENCY"},
              {"Frete", "CURRENCY"},
              {"Fator", "DOUBLE"},
              {"Entregue", "BIT"},
              {"Quitado", "BIT"},
              {"Perdido", "BIT"},
              {"Marca", "BIT"}},
             Modelo);
    t << tab("VendaPagamentos", Pagamentos, Modelo);
    t << tab("VendaProdutos", ItensProdutos, Modelo);
    t << tab("VendaOrdemFabrica",
             {{"NumOrdem", "COUNTER"},
              {"Codigo", "LONG"},
              {"NumeroDocto", "TEXT(7)"},
              {"DataEmissao", "DATETIME"},
              {"Produzido", "BIT"}},
             Modelo);
    t << tab("VendaFabricar",
             {{"NumOrdem", "LONG"},
              {"CodigoProduto", "LONG"},
              {"QdeFabricar", "DOUBLE"},
              {"QdeReservar", "DOUBLE"},
              {"QdeFalta", "DOUBLE"}},
             Modelo);
    t << tab("VendaOrdemProd",
             {{"NumRelatorio", "COUNTER"},
              {"NumeroDocto", "TEXT(7)"},
              {"DataEmissao", "DATETIME"},
              {"HomemConcreto", "DOUBLE"},
              {"HomemFerragem", "DOUBLE"},
              {"ConsumoCimento", "DOUBLE"},
              {"ConsumoFerragem", "DOUBLE"},
              {"Marca", "BIT"}},
             Modelo);
    t << tab("VendaVedididu",
             {{"NumRelatorio", "LONG"},
              {"CodigoProduto", "LONG"},
              {"NumeroDocto", "TEXT(7)"},
              {"QdeVedididu", "DOUBLE"},
              {"QdeFaltante", "DOUBLE"}},
             Modelo);
    t << tab("VendaEntregas",
             {{"Codigo", "LONG"},
              {"CodigoProduto", "LONG"},
              {"Produto", "BIT"},
              {"NumeroDocto", "TEXT(7)"},
              {"DataEntrega", "DATETIME"},
              {"DataEmissao", "DATETIME"},
              {"QdeEntregue", "DOUBLE"},
              {"Entregue", "BIT"}},
             Modelo);
    t << bancosContas();
    t << tab("BancosExistentes", {{"NumeroBanco", "LONG"}, {"NomeBanco", "TEXT(75)"}});
    t << tab("BancosControle",
             {{"Codigo", "COUNTER"},
              {"CodigoBanco", "LONG"},
              {"CodigoConta", "LONG"},
              {"CodigoCompra", "LONG"},
              {"NumCheque", "TEXT(12)"},
              {"Historico", "TEXT(100)"},
              {"Valor", "DOUBLE"},
              {"Operacao", "INTEGER"},
              {"Favorecido", "TEXT(50)"},
              {"Nominal", "BIT"},
              {"Cruzado", "BIT"},
              {"DataEmissao", "DATETIME"},
              {"DataPagamento", "DATETIME"},
              {"Cancelado", "BIT"},
              {"Conciliado", "BIT"},
              {"Marca", "BIT"}},
             Modelo);
    t << tab("Ordalim",
             {{"Codigo", "COUNTER"},
              {"CodVendaCompra", "LONG"},
              {"Categoria", "LONG"},
              {"Historico", "TEXT(100)"},
              {"Divisao", "BIT"},
              {"Entrada", "BIT"},
              {"Valor", "DOUBLE"},
              {"Data", "DATETIME"},
              {"Marca", "BIT"}},
             Modelo);
    t << tab(
        "LivroComponentes",
        {{"Codigo", "LONG"}, {"Categoria", "LONG"}, {"Historico", "TEXT(100)"}, {"Valor", "DOUBLE"}, {"Marca", "BIT"}},
        Modelo);
    t << tab("AlmoBens", {{"Codigo", "COUNTER"},
                          {"Nome", "TEXT(50)"},
                          {"CodigoPatrimonio", "TEXT(12)"},
                          {"DataCompra", "DATETIME"},
                          {"Estado", "INTEGER"},
                          {"Anotacoes", "TEXT"},
                          {"Usuario", "LONG"},
                          {"Marca", "BIT"}});
    t << tab("AlmoFunc", {{"Codigo", "COUNTER"}, {"Nome", "TEXT(50)"}, {"Marca", "BIT"}});
    t << tab("AlmoEntr", {{"Codigo", "COUNTER"},
                          {"CodigoBens", "LONG"},
                          {"CodigoFunc", "LONG"},
                          {"DataEmprestimo", "DATETIME"},
                          {"DataRetorno", "DATETIME"},
                          {"Funcionando", "BIT"},
                          {"Marca", "BIT"}});
    return t;
}

QString nomeSql(const QString& nome) {
    return QLatin1Char('"') + nome + QLatin1Char('"');
}

} // namespace

QString Coluna::tipoOriginal() const {
    switch (tipo) {
    case Tipo::Contador:
        return QStringLiteral("COUNTER");
    case Tipo::Longo:
        return QStringLiteral("LONG");
    case Tipo::Inteiro:
        return QStringLiteral("INTEGER");
    case Tipo::Duplo:
        return QStringLiteral("DOUBLE");
    case Tipo::Moeda:
        return QStringLiteral("CURRENCY");
    case Tipo::DataHora:
        return QStringLiteral("DATETIME");
    case Tipo::Logico:
        return QStringLiteral("BIT");
    case Tipo::Texto:
        return largura == LarguraTextoPadrao ? QStringLiteral("TEXT") : QStringLiteral("TEXT(%1)").arg(largura);
    case Tipo::TextoLongo:
        return QStringLiteral("LONGTEXT");
    }
    return {};
}

QString Coluna::definicao(bool noModelo) const {
    const QString n = nomeSql(nome);
    switch (tipo) {
    case Tipo::Contador:
        // AUTOINCREMENT: a deleted code is never handed out again, so archived children keep
        // pointing at their own parents. In a month file the code is the moved row's own, kept as
        // it was, and a key of its own there too: no row can be archived twice. Month files made
        // from an older model, without it, read the same.
        return n + (noModelo ? QStringLiteral(" INTEGER PRIMARY KEY")
                             : QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT"));
    case Tipo::Longo:
    case Tipo::Inteiro:
    case Tipo::Moeda:
        return n + QStringLiteral(" INTEGER");
    case Tipo::Duplo:
        return n + QStringLiteral(" REAL");
    case Tipo::DataHora:
        return n + QStringLiteral(" TEXT");
    case Tipo::Logico:
        // A yes/no never holds Null: an insert that leaves it out, or writes Null, stores false.
        return n + QStringLiteral(" INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 0");
    case Tipo::Texto:
        return n + QStringLiteral(" TEXT COLLATE PTBR CHECK(length(%1) <= %2)").arg(n).arg(largura);
    case Tipo::TextoLongo:
        return n + QStringLiteral(" TEXT COLLATE PTBR");
    }
    return n;
}

const Coluna* Tabela::coluna(const QString& nomeColuna) const {
    for (const Coluna& c : colunas)
        if (c.nome.compare(nomeColuna, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

QString Tabela::criacao(bool noModelo) const {
    QStringList defs;
    for (const Coluna& c : colunas)
        defs << c.definicao(noModelo);
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(nomeSql(nome), defs.join(QStringLiteral(", ")));
}

QString Tabela::criacaoIndice(const Indice& indice) const {
    QStringList colunas;
    for (const QString& c : indice.colunas)
        colunas << nomeSql(c);
    QString sql = QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                      .arg(nomeSql(indice.nome), nomeSql(nome), colunas.join(QStringLiteral(", ")));
    if (!indice.condicao.isEmpty()) sql += QStringLiteral(" WHERE ") + indice.condicao;
    return sql;
}

QStringList Tabela::criacaoIndices() const {
    QStringList r;
    for (const Indice& i : indices)
        r << criacaoIndice(i);
    return r;
}

namespace {

QList<Tabela> comIndices(QList<Tabela> tabelas) {
    const QList<QPair<QString, QStringList>> indices = {
        {"VendaPagamentos", {"Codigo"}},
        // a document's items; it also carries each item's line and amount, so the sales charts sum
        // a period's items from the index alone
        {"VendaProdutos", {"Codigo", "CodigoProduto", "CodigoSetor", "PrecoUnit", "QdeComprada"}},
        {"VendaEntregas", {"Codigo", "CodigoProduto"}},
        {"VendaOrdemFabrica", {"Codigo"}},
        {"Ordalim", {"CodVendaCompra"}},
        {"Composicao", {"CodigoProduto", "ProdComponente"}},
        {"VendaFabricar", {"NumOrdem", "CodigoProduto"}},
        {"VendaVedididu", {"NumeroDocto", "CodigoProduto", "QdeVedididu"}},
        // production: a report's lines, and an order found by its number (what it still owes); the
        // quantity too, so a period's sums reach the lines through its reports from the index alone
        {"VendaVedididu", {"NumRelatorio", "CodigoProduto", "QdeVedididu"}},
        {"VendaOrdemFabrica", {"NumeroDocto"}},
        // cash book: a day's entries, the steps between days and the day counter; the balances sum
        // every entry before a day from the index alone
        {"Ordalim", {"Data", "Entrada", "Valor"}},
        // payables: a purchase's lines, read on every move, and its bank movements
        {"CompraPagamentos", {"Codigo"}},
        {"CompraProdutos", {"Codigo", "CodigoProduto"}},
        {"CompraEntregas", {"Codigo", "CodigoProduto"}},
        {"BancosControle", {"CodigoCompra"}},
        // the payables views list every order or purchase of a state in date, name and number order:
        // from the index alone, without reading the wide document rows
        {"Venda", {"DataDocumento", "CodigoCliente", "Venda", "Quitado", "Entregue", "NumeroDocumento"}},
        {"Compra", {"DataDocumento", "CodigoFornecedor", "Quitado", "Entregue", "NumeroDocumento"}},
        // the sales efficiency chart sums the totals of orders, open and lost quotes from the index
        // alone, and the quote pies list the quotes of a kind with their customer from it; led by
        // the lost mark, which the lists of documents never ask alone, so their plans keep the
        // index of dates
        {"Venda", {"Perdido", "Venda", "ValorTotal", "DataDocumento", "CodigoCliente", "DataValidade"}},
        // the sales lists join each document to its customer to ask only the customer's kind: the
        // kind and the code from the index alone, not from the wide customer rows
        {"Clientes", {"Tipo"}},
        // a product's documents: the delete checks and the stock walks find them without reading
        // every document; the documents' own indexes above carry the product too, so that a
        // document's line of a product is found by both (the planner has no statistics to choose).
        // The lines' kind, sector and amounts ride along, so the period reports sum a part of the
        // products from the index alone, not from lines spread over the whole table.
        {"VendaProdutos", {"CodigoProduto", "Codigo", "Produto", "CodigoSetor", "PrecoUnit", "QdeComprada", "PrecoCusto"}},
        {"CompraProdutos",
         {"CodigoProduto", "Codigo", "Produto", "CodigoSetor", "PrecoUnit", "QdeComprada", "PrecoCusto"}},
        {"VendaEntregas", {"CodigoProduto"}},
        {"CompraEntregas", {"CodigoProduto"}},
        {"VendaFabricar", {"CodigoProduto"}},
        // a product's production lines with their report and quantity: a long period's sums, a
        // product at a time, from the index alone
        {"VendaVedididu", {"CodigoProduto", "NumRelatorio", "QdeVedididu"}},
        {"Composicao", {"ProdComponente"}},
        // a mix's variants, looked up by its code for every costed product
        {"Deviro", {"CodigoTraco"}},
        // the period reports and chart of production, and the payables' period queries
        {"VendaOrdemProd", {"DataEmissao"}},
        {"VendaPagamentos", {"DataVencto"}},
        {"CompraPagamentos", {"DataVencto"}},
        // an account's register in its display order
        {"BancosControle", {"CodigoBanco", "DataEmissao", "NumCheque"}},
        // an account's open cheques (the two cheque views) among a long register of reconciled ones
        {"BancosControle", {"Conciliado", "CodigoBanco", "Operacao"}},
        // a sale found by its number (the finds of the sales windows)
        {"Venda", {"NumeroDocumento"}},
    };
    for (Tabela& t : tabelas)
        for (const auto& [tabela, colunas] : indices)
            if (t.nome == tabela)
                t.indices << Tabela::Indice{QStringLiteral("ix_%1_%2").arg(tabela, colunas.first()), colunas, {}};
    // The open instalments of a period by due date, for the payables' open reports and queries:
    // without it the first part read walks past every paid instalment of the period. The condition
    // is the one those statements write, so the planner knows the index holds every row they want.
    // It carries the document's code, so the open instalments of years of quotes are passed over
    // from the index and the document, without reading each instalment too.
    const QList<QPair<QString, QStringList>> abertas = {
        {"VendaPagamentos", {"DataVencto", "Codigo"}},
        {"CompraPagamentos", {"DataVencto", "Codigo"}},
    };
    for (Tabela& t : tabelas)
        for (const auto& [tabela, colunas] : abertas)
            if (t.nome == tabela)
                t.indices << Tabela::Indice{QStringLiteral("ix_%1_Abertas").arg(tabela), colunas,
                                            QStringLiteral("ISDATE(DataPagto) = 0")};
    // The payables views without stepping over years of settled documents: the open ones in the
    // views' order with every column their lists read (so the planner takes them whole, not the
    // date index), and the settled ones by party for their counts. The conditions are the views'
    // own, written the same way, so the planner knows they are whole.
    const struct {
        const char* tabela;
        const char* nome;
        QStringList colunas;
        const char* condicao;
    } visoes[] = {
        {"Venda", "Abertos", {"DataDocumento", "CodigoCliente", "Venda", "Quitado", "Entregue", "NumeroDocumento"},
         "COALESCE(Venda, 0) <> 0 AND (COALESCE(Quitado, 0) = 0 OR COALESCE(Entregue, 0) = 0)"},
        {"Compra", "Abertos", {"DataDocumento", "CodigoFornecedor", "Quitado", "Entregue", "NumeroDocumento"},
         "(COALESCE(Quitado, 0) = 0 OR COALESCE(Entregue, 0) = 0)"},
        {"Venda", "Recebidas", {"CodigoCliente"},
         "COALESCE(Venda, 0) <> 0 AND COALESCE(Quitado, 0) <> 0 AND COALESCE(Entregue, 0) <> 0"},
        {"Compra", "Pagas", {"CodigoFornecedor"}, "COALESCE(Quitado, 0) <> 0 AND COALESCE(Entregue, 0) <> 0"},
    };
    for (Tabela& t : tabelas)
        for (const auto& v : visoes)
            if (t.nome == QLatin1String(v.tabela))
                t.indices << Tabela::Indice{QStringLiteral("ix_%1_%2").arg(t.nome, QLatin1String(v.nome)), v.colunas,
                                            QString::fromLatin1(v.condicao)};
    return tabelas;
}

} // namespace

const QList<Tabela>& Tabelas() {
    static const QList<Tabela> tabelas = comIndices(defineTabelas());
    return tabelas;
}

QList<Tabela> TabelasModelo() {
    QList<Tabela> modelo;
    for (const Tabela& t : Tabelas())
        if (t.modelo) modelo << t;
    return modelo;
}

const Tabela* AchaTabela(const QString& nome) {
    for (const Tabela& t : Tabelas())
        if (t.nome.compare(nome, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

} // namespace esquema
