/*
 * Holds the common base of the product reports: page bands, page set-up, the reading of marked
 * products, number conversion and contents entries. The constructor creates the header and footer
 * controls first, so a derived constructor can already find them by name. Initialize asks for the
 * paper orientation, ReportStart applies it with the margins and logo, and Format fills in the
 * date and page number. The static readers keep no state of their own and work on the connection
 * or value passed to them.
 */
#include "RelatorioProduto.h"
#include "core/BancoDados.h"
#include "core/Procura.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include "reports/Fonte.h"
#include "reports/OrientacaoPapel.h"

namespace produtos {

namespace {

// A backslash splits a contents entry into levels; a name keeps its own level.
QString NivelDoIndice(const QString& nome) {
    QString n = nome.trimmed();
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return n;
}

// The products this connection marked: another PC's report or search never adds in.
QString Marcado() {
    return comum::CondicaoMarcado(QStringLiteral("Produtos.CodigoProduto"));
}

} // namespace

RelatorioProduto::RelatorioProduto(comum::BancoDados& banco, const QString& caminhoLogo, const QString& titulo,
                                   const QString& caption, const QString& nomeDocumento)
    : banco_(banco), caminhoLogo_(caminhoLogo) {
    Caption = caption;
    NomeDocumento = nomeDocumento;

    comum::Secao& cab = cabecalhoPagina();
    cab.altura = 936;
    cab.figura("Logomarca", {0, 0, 3864, 924}).ajuste = comum::AjusteFigura::Proporcional;
    comum::Controle& rotulo = cab.rotulo("Label8", {4368, 0, 5376, 588}, titulo);
    rotulo.fonte.tamanho = 12;
    rotulo.fonte.negrito = true;
    rotulo.alinhamento = comum::Alinhamento::Centro;
    rotulo.vertical = comum::AlinhamentoVertical::Meio;
    rotulo.fundo = QColor(255, 255, 192);
    // Created without text, like Pagina below; Format writes both when their bands are laid out.
    comum::Controle& dia = cab.rotulo("DiaDaImpressao", {4368, 588, 5376, 252});
    dia.fonte.tamanho = 9;
    dia.alinhamento = comum::Alinhamento::Centro;

    comum::Secao& rodape = rodapePagina();
    rodape.altura = 400;
    comum::Controle& pagina = rodape.rotulo("Pagina", {9000, 0, 1843, 283});
    pagina.fonte.tamanho = 9;
    pagina.quebraLinhas = false;
}

// The order matters to the callers: sorting by line code after line name keeps the products of
// each line together, and the product code settles equal product names, so the sequence is the
// same on every run.
QString RelatorioProduto::SqlMarcados() {
    return QStringLiteral("SELECT Linhas.CodigoLinha, Linhas.NomeLinha, Linhas.Insumo, Produtos.* "
                          "FROM Linhas INNER JOIN Produtos ON Produtos.CodigoLinha = Linhas.CodigoLinha WHERE ") +
           Marcado() +
           QStringLiteral(" ORDER BY Linhas.Insumo, Linhas.NomeLinha, Linhas.CodigoLinha, Produtos.NomeProduto, "
                          "Produtos.CodigoProduto");
}

// The condition and order repeat those of SqlMarcados() and must change together with them. Values
// are read by position, so a column added in the middle of the SELECT shifts the indexes below.
QList<ProdutoMarcado> RelatorioProduto::LeMarcados(comum::BancoDados& banco) {
    QList<ProdutoMarcado> r;
    // Must come before the query, whose condition looks at this connection's own marks.
    comum::CriaProcuraPrivada(banco);
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT Linhas.CodigoLinha, Linhas.NomeLinha, Linhas.Insumo, Produtos.CodigoProduto, "
                       "Produtos.NomeProduto, Produtos.Unidade, Produtos.Volume, Produtos.CodigoTraco, "
                       "Produtos.PrecoCustoComPerda "
                       "FROM Linhas INNER JOIN Produtos ON Produtos.CodigoLinha = Linhas.CodigoLinha WHERE ") +
        Marcado() +
        QStringLiteral(" ORDER BY Linhas.Insumo, Linhas.NomeLinha, Linhas.CodigoLinha, Produtos.NomeProduto, "
                       "Produtos.CodigoProduto"));
    while (q.next()) {
        ProdutoMarcado p;
        p.CodigoLinha = q.value(0).toLongLong();
        p.NomeLinha = q.value(1).toString();
        p.Insumo = comum::LogicoDoBanco(q.value(2));
        p.CodigoProduto = q.value(3).toLongLong();
        p.NomeProduto = q.value(4).toString();
        // These four stay as raw variants, so the caller can still tell Null from 0 and can name
        // the column if the conversion fails.
        p.Unidade = q.value(5);
        p.Volume = q.value(6);
        p.CodigoTraco = q.value(7);
        p.PrecoCustoComPerda = q.value(8);
        r << p;
    }
    return r;
}

QString RelatorioProduto::TextoImpresso(const QDate& dia) {
    return QStringLiteral("Impresso: ") + comum::Format(dia, QStringLiteral("Long Date"));
}

QString RelatorioProduto::TextoPagina(int pagina) {
    return QStringLiteral("Página ") + QString::number(pagina);
}

// Numeric types convert directly; anything else is read as text.
double RelatorioProduto::NumeroDoBanco(const QVariant& valor, const QString& coluna) {
    if (!valor.isValid() || valor.isNull()) return 0;
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return valor.toDouble();
    default:
        break;
    }
    const QString texto = valor.toString().trimmed();
    if (texto.isEmpty()) return 0;
    bool ok = false;
    // The plain reading comes first, so "1.234" is 1.234 and not one thousand two hundred and
    // thirty-four. Text such as "12,5" fails here and goes on to NumeroBR.
    double n = texto.toDouble(&ok); // as the database writes numbers
    if (!ok) n = comum::NumeroBR(texto, &ok);
    if (!ok) throw comum::ErroBanco(13, QStringLiteral("Tipo incompatível: %1 \"%2\"").arg(coluna, texto));
    return n;
}

// Text is only checked here, and the parsed number is dropped: doBanco makes the actual conversion
// from the original value. Unlike NumeroDoBanco, there is no second attempt with NumeroBR, so
// "12,5" stops the report.
comum::Moeda RelatorioProduto::MoedaDoBanco(const QVariant& valor, const QString& coluna) {
    if (valor.isValid() && !valor.isNull() &&
        (valor.typeId() == QMetaType::QString || valor.typeId() == QMetaType::QByteArray)) {
        const QString texto = valor.toString().trimmed();
        // Blank text passes the check without being parsed.
        bool ok = texto.isEmpty();
        if (!ok) texto.toDouble(&ok);
        if (!ok) throw comum::ErroBanco(13, QStringLiteral("Tipo incompatível: %1 \"%2\"").arg(coluna, texto));
    }
    return comum::Moeda::doBanco(valor);
}

comum::Controle& RelatorioProduto::TituloColuna(comum::Secao& secao, const char* nome, double esquerda, double largura,
                                                const char* texto, comum::Alinhamento alinhamento) {
    comum::Controle& c = secao.rotulo(QString::fromLatin1(nome), {esquerda, 0, largura, 252}, QString::fromUtf8(texto));
    c.fonte.tamanho = 9;
    c.fonte.negrito = true;
    c.cor = Qt::white;
    c.fundo = QColor(0, 0, 128);
    c.alinhamento = alinhamento;
    c.vertical = comum::AlinhamentoVertical::Meio;
    c.quebraLinhas = false;
    return c;
}

// Fixes the height, then lowers the font by half a point at a time; from 10.5 that is at most nine
// steps to 6, where it stops even if the text is still too tall. The new size and height stay on
// the control, so a caller that reuses it for other rows has to restore them, as Compsele::Format
// does.
void RelatorioProduto::CabeNaAltura(comum::Controle& controle, double altura) {
    controle.caixa.setHeight(altura);
    while (controle.fonte.tamanho > 6 &&
           comum::AlturaTexto(controle.fonte, controle.texto, controle.caixa.width()) > altura)
        controle.fonte.tamanho -= 0.5;
}

void RelatorioProduto::Initialize() {
    perguntaOrientacao();
}

void RelatorioProduto::ReportStart() {
    comum::ConfiguracaoPagina& p = pagina();
    p.papel = QSizeF(comum::LarguraA4, comum::AlturaA4);
    p.margemEsquerda = 1440;
    p.margemSuperior = 650;
    p.margemDireita = 0;
    p.margemInferior = 650;
    p.larguraImpressao = 10000;
    // Read at this point because the question asked in Initialize has been answered by now.
    p.orientacao = comum::OrientacaoDaImpressora();
    // A missing logo file prints the header without a picture.
    if (!caminhoLogo_.isEmpty()) controle(QStringLiteral("Logomarca")).carregaFigura(caminhoLogo_);
}

// Acts only on the two page bands, so a derived Format can pass it any section.
void RelatorioProduto::Format(comum::Secao& secao) {
    if (secao.tipo() == comum::TipoSecao::CabecalhoPagina)
        controle(QStringLiteral("DiaDaImpressao")).texto = TextoImpresso(comum::Hoje());
    else if (secao.tipo() == comum::TipoSecao::RodapePagina)
        controle(QStringLiteral("Pagina")).texto = TextoPagina(paginaAtual());
}

void RelatorioProduto::marcaLinha(const QString& nomeLinha) {
    adicionaMarcador(NivelDoIndice(nomeLinha));
}

void RelatorioProduto::marcaProduto(const QString& nomeLinha, const QString& nomeProduto) {
    // The only backslash left is the one added here. Line "A\B" with product "C" gives "A/B\C",
    // which is two levels and not three.
    adicionaMarcador(NivelDoIndice(nomeLinha) + QLatin1Char('\\') + NivelDoIndice(nomeProduto));
}

} // namespace produtos
