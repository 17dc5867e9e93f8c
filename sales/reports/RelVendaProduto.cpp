#include "RelVendaProduto.h"
#include "core/BancoDados.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include <QSqlQuery>
#include <algorithm>
#include <optional>
#include <utility>

namespace vendas {

namespace {

// The columns of the detail and of both totals, left to right, in twips.
struct Coluna {
    const char* campo;
    const char* titulo;
    double x;
    double largura;
    const char* formato;     // detail
    const char* formatoSoma; // line and grand totals; none for the name and the unit
};
const Coluna Colunas[] = {
    {"NomeProduto", " Nome do Produto", 0, 3600, "", nullptr},
    {"Unidade", "Unidade", 3600, 1200, "", nullptr},
    {"Quantidade", "Quantidade", 4800, 1600, "###,##0.00", "#,##0.00"},
    {"Peso", "Peso (ton)", 6400, 1600, "#,##0.00", "#,##0.00"},
    {"Volume", "Vol.Concreto", 8000, 1600, "###,##0.000", "#,##0.000"},
    {"Venda", "Total Venda", 9600, 1700, "###,##0.00", "#,##0.00"},
    {"Custo", "Total Custo", 11300, 1650, "###,##0.00", "#,##0.00"},
    {"Lucro", "Diferença", 12950, 1650, "###,##0.00", "#,##0.00"},
};
constexpr double Largura = 14600;
// Milliseconds a row may spend filling the private table of the period's orders.
constexpr int PassoDosPedidos = 40;

// A stored number: Null reads as missing, and so does a text that is no number.
std::optional<double> Numero(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) return std::nullopt;
    return d;
}

// A backslash splits a contents entry into levels; a name keeps its own level.
QString NivelDoIndice(const QString& nome) {
    QString n = nome.trimmed();
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return n;
}

comum::Alinhamento AlinhamentoDe(const Coluna& c) {
    return c.formatoSoma ? comum::Alinhamento::Direita : comum::Alinhamento::Esquerda;
}

// The six sums of a total band, on one row at y.
void Somas(comum::Secao& secao, const QString& prefixo, double y, comum::AlcanceResumo alcance) {
    for (const Coluna& c : Colunas) {
        if (!c.formatoSoma) continue;
        comum::Controle& soma =
            secao.resumo(prefixo + QString::fromLatin1(c.campo), {c.x, y, c.largura, 252}, QString::fromLatin1(c.campo),
                         comum::Resumo::Soma, alcance, QString::fromLatin1(c.formatoSoma));
        Texto(soma, 9, comum::Alinhamento::Direita).fonte.negrito = true;
    }
}

} // namespace

RelVendaProduto::RelVendaProduto(comum::BancoDados& banco, const QString& caminhoLogo, const QDate& inicio,
                                 const QDate& fim, int produtosPorParte)
    : banco_(banco), caminhoLogo_(caminhoLogo), inicio_(inicio), fim_(fim),
      produtosPorParte_(qMax(1, produtosPorParte)) {
    Caption = QStringLiteral("Relatório de Rezove por Produto");

    comum::Secao& cab = cabecalhoPagina();
    cab.altura = 1260;
    cab.figura(QStringLiteral("Logomarca"), {0, 0, 3864, 924}).ajuste = comum::AjusteFigura::Proporcional;
    cab.caixa(QStringLiteral("Shape1"), {4800, 0, 5600, 588}, QColor(255, 255, 192));
    comum::Controle& titulo =
        Texto(cab.rotulo(QStringLiteral("Titulo"), {4800, 0, 5600, 588}, Caption), 12, comum::Alinhamento::Centro);
    titulo.fonte.negrito = true;
    titulo.vertical = comum::AlinhamentoVertical::Meio;
    Texto(cab.rotulo(QStringLiteral("DiaDaImpressao"), {4800, 640, 5600, 252}), 9, comum::Alinhamento::Centro);
    Texto(cab.rotulo(QStringLiteral("RotuloPeriodo"), {4800, 900, 5600, 252}), 9, comum::Alinhamento::Centro);

    comum::Secao& linha = adicionaGrupo(QStringLiteral("GrupoLinhaH"), QStringLiteral("NomeLinha"), 380,
                                        QStringLiteral("GrupoLinhaF"), 0);
    linha.repeteEmCadaPagina = true;
    linha.mantemComDetalhe = true;
    comum::Controle& nomeLinha =
        Texto(linha.campo(QStringLiteral("NomeLinha"), {0, 40, 9000, 320}, QStringLiteral("NomeLinha")), 12,
              comum::Alinhamento::Esquerda);
    nomeLinha.fonte.negrito = true;

    comum::Secao& filete = adicionaGrupo(QStringLiteral("GrupoFileteH"), {}, 300, QStringLiteral("GrupoFileteF"), 0);
    filete.repeteEmCadaPagina = true;
    filete.mantemComDetalhe = true;
    filete.fundo = QColor(0, 0, 128);
    for (const Coluna& c : Colunas) {
        comum::Controle& t = Texto(filete.rotulo(QStringLiteral("Titulo") + QString::fromLatin1(c.campo),
                                                 {c.x, 24, c.largura - 40, 252}, QString::fromUtf8(c.titulo)),
                                   9, c.formatoSoma ? comum::Alinhamento::Direita : comum::Alinhamento::Esquerda);
        t.fonte.negrito = true;
        t.cor = Qt::white;
    }
    adicionaGrupo(QStringLiteral("GrupoMedioH"), {}, 0, QStringLiteral("GrupoMedioF"), 420);

    comum::Secao& det = detalhe();
    det.altura = 270;
    for (const Coluna& c : Colunas)
        Texto(det.campo(QString::fromLatin1(c.campo), {c.x, 0, c.largura, 252}, QString::fromLatin1(c.campo),
                        QString::fromLatin1(c.formato)),
              9, AlinhamentoDe(c));

    comum::Secao& fimLinha = rodapeDoGrupo(QStringLiteral("GrupoMedioH"));
    fimLinha.linha(QStringLiteral("Line1"), 0, 40, Largura, 40);
    Texto(fimLinha.rotulo(QStringLiteral("RotuloLinha"), {0, 90, 3600, 252}, QStringLiteral("Total da Linha")), 9,
          comum::Alinhamento::Esquerda)
        .fonte.negrito = true;
    Somas(fimLinha, QStringLiteral("SomaLinha"), 90, comum::AlcanceResumo::Grupo);
    fimLinha.linha(QStringLiteral("Line2"), 0, 380, Largura, 380);

    comum::Secao& total = rodapeRelatorio();
    total.altura = 420;
    total.linha(QStringLiteral("Line3"), 0, 60, Largura, 60);
    Texto(total.rotulo(QStringLiteral("RotuloTotal"), {0, 120, 3600, 252}, QStringLiteral("Total de Todas as Linhas")),
          9, comum::Alinhamento::Esquerda)
        .fonte.negrito = true;
    Somas(total, QStringLiteral("SomaTotal"), 120, comum::AlcanceResumo::Relatorio);

    comum::Secao& rodape = rodapePagina();
    rodape.altura = 400;
    Texto(rodape.rotulo(QStringLiteral("Pagina"), {Largura - 2400, 60, 2400, 283}), 9, comum::Alinhamento::Direita);
}

QList<ProdutoVendido> RelVendaProduto::LeProdutos(comum::BancoDados& banco, const QDate& inicio, const QDate& fim) {
    return Le(banco, inicio, fim, nullptr);
}

QList<ProdutoVendido> RelVendaProduto::Le(comum::BancoDados& banco, const QDate& inicio, const QDate& fim,
                                          const QList<qint64>* codigos, const QString& pedidos) {
    QVariantList parametros;
    QStringList condicoes;
    QString pedidosDoPeriodo = QStringLiteral("Venda");
    if (!pedidos.isEmpty()) {
        pedidosDoPeriodo = pedidos;
    } else {
        condicoes << QStringLiteral("Venda.Venda <> 0") << QStringLiteral("Venda.DataDocumento >= ?")
                  << QStringLiteral("Venda.DataDocumento < ?");
        parametros << comum::DataParaBanco(inicio) << comum::DataParaBanco(fim.addDays(1));
    }
    if (codigos) {
        QStringList marcas;
        for (qint64 c : *codigos) {
            parametros << c;
            marcas << QStringLiteral("?");
        }
        condicoes << QStringLiteral("VendaProdutos.CodigoProduto IN (%1)").arg(marcas.join(QLatin1Char(',')));
    }
    // One pass over the period's order items, summed per product; only items marked as products
    // count, though a product of the period appears even when none of its items does.
    QSqlQuery q = banco.consulta(
        QStringLiteral(
            "SELECT Linhas.NomeLinha, Produtos.NomeProduto, Unidades.NomeUnidade, Produtos.Volume, Produtos.Peso, "
            "s.Venda, s.Quantidade, s.Custo "
            "FROM (SELECT VendaProdutos.CodigoProduto AS CodigoProduto, "
            "SUM(CASE WHEN VendaProdutos.Produto <> 0 THEN VendaProdutos.PrecoUnit * VendaProdutos.QdeComprada END) "
            "AS Venda, "
            "SUM(CASE WHEN VendaProdutos.Produto <> 0 THEN VendaProdutos.QdeComprada END) AS Quantidade, "
            "SUM(CASE WHEN VendaProdutos.Produto <> 0 THEN VendaProdutos.PrecoCusto * VendaProdutos.QdeComprada END) "
            "AS Custo "
            "FROM VendaProdutos INNER JOIN %1 AS Venda ON Venda.Codigo = VendaProdutos.Codigo%2 "
            "GROUP BY VendaProdutos.CodigoProduto) AS s "
            "INNER JOIN Produtos ON Produtos.CodigoProduto = s.CodigoProduto "
            "LEFT JOIN Linhas ON Linhas.CodigoLinha = Produtos.CodigoLinha "
            "LEFT JOIN Unidades ON Unidades.CodigoUnidade = Produtos.Unidade "
            "ORDER BY Linhas.NomeLinha, Produtos.NomeProduto, Produtos.CodigoProduto")
            .arg(pedidosDoPeriodo,
                 condicoes.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "))),
        parametros);
    QList<ProdutoVendido> r;
    while (q.next()) {
        ProdutoVendido p;
        p.NomeLinha = q.value(0).toString();
        p.NomeProduto = q.value(1).toString();
        p.Unidade = q.value(2).toString();
        const std::optional<double> volume = Numero(q.value(3));
        const std::optional<double> peso = Numero(q.value(4));
        const std::optional<double> venda = Numero(q.value(5));
        const std::optional<double> quantidade = Numero(q.value(6));
        const std::optional<double> custo = Numero(q.value(7));
        const double qde = quantidade.value_or(0);
        p.Quantidade = qde;
        // A product without a volume carries no concrete; one whose volume cannot be read shows none.
        if (volume || q.value(3).isNull()) p.Volume = volume.value_or(0) / 1000.0 * qde;
        if (peso) p.Peso = *peso * qde / 1000.0;
        const comum::Moeda valorVenda = comum::Moeda::deDouble(venda.value_or(0));
        const comum::Moeda valorCusto = comum::Moeda::deDouble(custo.value_or(0));
        p.Venda = QVariant::fromValue(valorVenda);
        p.Custo = QVariant::fromValue(valorCusto);
        p.Lucro = QVariant::fromValue(valorVenda - valorCusto);
        r << p;
    }
    return r;
}

QString RelVendaProduto::TextoPeriodo(const QDate& inicio, const QDate& fim) {
    return QStringLiteral("Período: De ") + comum::Format(inicio, QStringLiteral("dd-mm-yyyy")) +
           QStringLiteral(" a ") + comum::Format(fim, QStringLiteral("dd-mm-yyyy"));
}

void RelVendaProduto::DataInitialize() {
    for (const char* nome :
         {"NomeLinha", "NomeProduto", "Unidade", "Quantidade", "Peso", "Volume", "Venda", "Custo", "Lucro"})
        adicionaCampo(QString::fromLatin1(nome));
}

void RelVendaProduto::ReportStart() {
    comum::ConfiguracaoPagina& p = pagina();
    p.papel = QSizeF(comum::LarguraA4, comum::AlturaA4);
    p.orientacao = comum::Orientacao::Paisagem;
    p.margemSuperior = 650;
    p.margemInferior = 650;
    p.margemEsquerda = 1440;
    p.margemDireita = 0;
    p.larguraImpressao = Largura;
    // A missing logo file prints the header without a picture.
    if (!caminhoLogo_.isEmpty()) controle(QStringLiteral("Logomarca")).carregaFigura(caminhoLogo_);
    produtos_.clear();
    codigos_.clear();
    proximoCodigo_ = 0;
    ApagaPedidos();
    // A part reads every sale of its products, whatever the period: a period of at most a third of
    // the documents is read whole at once, sooner than by parts. Told by the documents outside it,
    // counted up to two thirds of them, so that a long period costs next to no count.
    const qint64 documentos = banco_.valor(QStringLiteral("SELECT COUNT(*) FROM Venda")).toLongLong();
    const qint64 foraDoPeriodo =
        banco_
            .valor(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM Venda WHERE DataDocumento < ? "
                                  "OR DataDocumento >= ? OR DataDocumento IS NULL LIMIT ?)"),
                   {comum::DataParaBanco(inicio_), comum::DataParaBanco(fim_.addDays(1)), (2 * documentos + 2) / 3})
            .toLongLong();
    if (3 * foraDoPeriodo >= 2 * documentos) {
        produtos_ = LeProdutos(banco_, inicio_, fim_);
    } else {
        QSqlQuery q = banco_.consulta(QStringLiteral(
            "SELECT Produtos.CodigoProduto FROM Produtos LEFT JOIN Linhas ON Linhas.CodigoLinha = Produtos.CodigoLinha "
            "ORDER BY Linhas.NomeLinha, Produtos.NomeProduto, Produtos.CodigoProduto"));
        while (q.next())
            codigos_ << q.value(0).toLongLong();
    }
    atual_ = -1;
    linhaDoGrupo_.clear();
}

void RelVendaProduto::FetchData(bool& eof) {
    // Once the first page is made, the rows of the first part fill the private table a few months
    // at a time, so the next part finds it made and no step of the preview blocks for long.
    if (proximoCodigo_ < codigos_.size() && paginaAtual() > 1) Pedidos().avanca(PassoDosPedidos);
    ++atual_;
    while (atual_ >= produtos_.size() && proximoCodigo_ < codigos_.size()) {
        // The parts after the first page look their sales up in the private table of the
        // period's orders.
        const QString pedidos = proximoCodigo_ > 0 ? Pedidos().tabela() : QString();
        // The parts after the first, read while the clerk reads, are a third as long: each read
        // holds the window for a third of the time.
        const int tamanho = proximoCodigo_ == 0 ? produtosPorParte_ : std::max(1, produtosPorParte_ / 3);
        const QList<qint64> parte = codigos_.mid(proximoCodigo_, tamanho);
        proximoCodigo_ += parte.size();
        produtos_ = Le(banco_, inicio_, fim_, &parte, pedidos);
        atual_ = 0;
    }
    if (atual_ >= produtos_.size()) {
        eof = true;
        return;
    }
    const ProdutoVendido& p = produtos_.at(atual_);
    defineCampo(QStringLiteral("NomeLinha"), p.NomeLinha.toUpper());
    defineCampo(QStringLiteral("NomeProduto"), p.NomeProduto);
    defineCampo(QStringLiteral("Unidade"), p.Unidade);
    defineCampo(QStringLiteral("Quantidade"), p.Quantidade);
    defineCampo(QStringLiteral("Peso"), p.Peso);
    defineCampo(QStringLiteral("Volume"), p.Volume);
    defineCampo(QStringLiteral("Venda"), p.Venda);
    defineCampo(QStringLiteral("Custo"), p.Custo);
    defineCampo(QStringLiteral("Lucro"), p.Lucro);
}

void RelVendaProduto::Format(comum::Secao& secao) {
    if (secao.tipo() == comum::TipoSecao::CabecalhoPagina) {
        controle(QStringLiteral("DiaDaImpressao")).texto =
            QStringLiteral("Impresso: ") + comum::Format(comum::Hoje(), QStringLiteral("Long Date"));
        controle(QStringLiteral("RotuloPeriodo")).texto = TextoPeriodo(inicio_, fim_);
    } else if (secao.tipo() == comum::TipoSecao::RodapePagina) {
        controle(QStringLiteral("Pagina")).texto = QStringLiteral("Página ") + QString::number(paginaAtual());
    }
}

void RelVendaProduto::ReportEnd() {
    ApagaPedidos();
}

comum::DocumentosDoPeriodo& RelVendaProduto::Pedidos() {
    // Only orders, not quotes.
    if (!pedidos_)
        pedidos_ = std::make_unique<comum::DocumentosDoPeriodo>(banco_, QStringLiteral("RelVendaProduto"),
                                                                QStringLiteral("Venda"), QStringLiteral("Venda <> 0"),
                                                                inicio_, fim_);
    return *pedidos_;
}

void RelVendaProduto::ApagaPedidos() {
    pedidos_.reset();
}

void RelVendaProduto::AfterPrint(comum::Secao& secao) {
    if (atual_ < 0 || atual_ >= produtos_.size()) return;
    const ProdutoVendido& p = produtos_.at(atual_);
    // Lines whose names differ only in letter case print as one group; their products go under
    // the entry of that group, named as its first product's line is stored.
    if (secao.nome() == QLatin1String("GrupoLinhaH")) {
        linhaDoGrupo_ = NivelDoIndice(p.NomeLinha);
        if (!linhaDoGrupo_.isEmpty()) adicionaMarcador(linhaDoGrupo_);
    } else if (secao.tipo() == comum::TipoSecao::Detalhe) {
        // A product whose line is gone is listed on its own, not under a nameless entry.
        const QString produto = NivelDoIndice(p.NomeProduto);
        adicionaMarcador(linhaDoGrupo_.isEmpty() ? produto : linhaDoGrupo_ + QLatin1Char('\\') + produto);
    }
}

} // namespace vendas
