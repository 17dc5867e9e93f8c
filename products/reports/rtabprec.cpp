#include "rtabprec.h"
#include "core/BancoDados.h"
#include "core/Moeda.h"
#include "core/Pagamento.h"
#include "core/VB.h"
#include <cmath>

namespace produtos {

namespace {

// The letter of each digit 0..9, for the markup and the rate alike: PERNAMBUCO read as 1234567890.
const QString Alfabeto = QStringLiteral("OPERNAMBUC");

const QColor Ciano(192, 255, 255);
const QColor Amarelo(255, 255, 192);
const QColor Verde(192, 255, 192);

const char* const Rotulos[3] = {"Rotulo1", "Rotulo2", "Rotulo3"};
const char* const Formas[3] = {"Forma1", "Forma2", "Forma3"};

} // namespace

QString CodigoLetras(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        if (c >= u'0' && c <= u'9')
            r += Alfabeto.at(c.unicode() - u'0');
        else if (c == u'.' || c == u',')
            r += u',';
        else
            r += c;
    }
    return r;
}

QString CodigoLucro(double lucro) {
    // std::nearbyint rounds half to even under the default rounding mode; adding 0 turns the -0 of
    // a small negative markup into 0, so -0.4 codes as "000", not "0-0".
    const QString inteiro = QString::number(std::nearbyint(lucro) + 0.0, 'f', 0);
    return CodigoLetras((QStringLiteral("000") + inteiro).right(3));
}

QString RotuloTermo(bool entrada, const std::array<int, 4>& dias) {
    QString rotulo = entrada ? QStringLiteral("Ped") : QString();
    for (int dia : dias) {
        if (dia <= 0) continue;
        if (!rotulo.isEmpty()) rotulo += u'/';
        rotulo += QString::number(dia);
    }
    if (rotulo.isEmpty()) return {};
    return rotulo == QLatin1String("Ped") ? QStringLiteral("No Pedido") : rotulo + QStringLiteral(" dias");
}

double TaxaDaTabela(const QString& taxaJuro, bool* ok) {
    return comum::NumeroBR(taxaJuro.trimmed(), ok);
}

TermosTabela TermosDaTabela(const FormaPagamento& forma) {
    bool ok = false;
    const double taxa = TaxaDaTabela(forma.TaxaJuro, &ok);
    if (!ok)
        throw comum::ErroBanco(13, QStringLiteral("Tipo incompatível: a taxa de juros das Formas de Pagamento (\"%1\") "
                                                  "não é um número.")
                                       .arg(forma.TaxaJuro));
    TermosTabela t;
    for (int termo = 0; termo < 3; ++termo) {
        std::array<int, 4> dias{};
        for (int k = 0; k < 4; ++k)
            dias[k] = DiaDe(forma.Dias[termo][k]);
        const bool entrada = forma.Entrada[termo];
        const std::optional<double> coeficiente =
            CoeficientePagamento(entrada, taxa, dias[0], dias[1], dias[2], dias[3]);
        TermoTabela& slot = t.termos[termo];
        if (!coeficiente || !(*coeficiente > 0)) continue;
        slot.coeficiente = *coeficiente;
        slot.rotulo = RotuloTermo(entrada, dias);
        if (!slot.rotulo.isEmpty()) ++t.mostrados;
    }
    // Gaps closed in this order, so the shown terms come first and keep their order.
    auto& s = t.termos;
    if (s[0].rotulo.isEmpty()) {
        s[0] = s[1];
        s[1] = s[2];
    }
    if (s[0].rotulo.isEmpty()) s[0] = s[2];
    if (s[1].rotulo.isEmpty()) s[1] = s[2];
    return t;
}

std::array<int, 3> ColunasDosTermos(int mostrados) {
    switch (mostrados) {
    case 1:
        return {-1, 0, -1};
    case 2:
        return {0, -1, 1};
    case 3:
        return {0, 1, 2};
    default:
        return {-1, -1, -1};
    }
}

QString NotaImposto(double imposto) {
    if (!(imposto > 0)) return {};
    return QStringLiteral("Incluir ") + comum::TextoBR(imposto) + QStringLiteral("% sobre os produtos desta linha");
}

QString PrecoDoTermo(const std::optional<comum::Moeda>& preco, double coeficiente) {
    if (!preco) return {};
    return comum::Format(preco->paraDouble() * coeficiente, QStringLiteral("##,##0.00"));
}

rtabprec::rtabprec(comum::BancoDados& banco, const QString& caminhoLogo)
    : RelatorioProduto(banco, caminhoLogo, QStringLiteral("Tabela de Preços"), QStringLiteral("Tabela de Venda"),
                       QStringLiteral("Tabela de Preços de Venda")) {
    comum::Secao& cab = cabecalhoPagina();
    cab.altura = 924;
    comum::Controle& titulo = controle(QStringLiteral("Label8"));
    titulo.caixa = {4455, 0, 5370, 585};
    titulo.fundo = Ciano;
    // The coded rate sits at the right end of the date line; the date keeps clear of it.
    controle(QStringLiteral("DiaDaImpressao")).caixa = {4368, 588, 4940, 252};
    Texto(cab.rotulo(QStringLiteral("Juros"), {9315, 630, 510, 255}), 7, comum::Alinhamento::Direita, true);

    comum::Secao& linha = adicionaGrupo(QStringLiteral("GrupoLinhaH"), QStringLiteral("NomeLinha"), 420,
                                        QStringLiteral("GrupoLinhaF"), 0);
    linha.repeteEmCadaPagina = true;
    linha.mantemComDetalhe = true;
    // A long line name wraps rather than being cut at the tax note.
    comum::Controle& nome =
        Texto(linha.campo(QStringLiteral("Linha"), {0, 84, 4368, 336}, QStringLiteral("NomeLinha")), 12);
    nome.fundo = Amarelo;
    nome.quebraLinhas = true;
    nome.podeCrescer = true;
    linha.linha(QStringLiteral("Line2"), 0, 84, 9744, 84);
    Texto(linha.rotulo(QStringLiteral("Imposto"), {4710, 165, 4875, 240}), 9);

    comum::Secao& filete = adicionaGrupo(QStringLiteral("GrupoFileteH"), {}, 252, QStringLiteral("GrupoFileteF"), 0);
    filete.repeteEmCadaPagina = true;
    filete.mantemComDetalhe = true;
    // Repeated on a new page, the column headings take that page's terms, as its prices do.
    filete.reformataAoRepetir = true;
    Texto(filete.rotulo(QStringLiteral("Label2"), {0, 0, 3945, 255}, QStringLiteral("Nome do Produto")), 9,
          comum::Alinhamento::Centro)
        .fundo = Verde;
    Texto(filete.rotulo(QStringLiteral("Label3"), {3870, 0, 918, 255}, QStringLiteral("Peso (kg)")), 9,
          comum::Alinhamento::Direita)
        .fundo = Verde;
    for (int i = 0; i < 3; ++i)
        Texto(filete.rotulo(QString::fromLatin1(Rotulos[i]), {4788.0 + 1680 * i, 0, 1680, 252}), 9,
              comum::Alinhamento::Direita)
            .fundo = Verde;

    comum::Secao& det = detalhe();
    det.altura = 285;
    // A long name wraps onto a second line rather than running under the markup code.
    comum::Controle& produto =
        Texto(det.campo(QStringLiteral("NomeProduto"), {0, 0, 3420, 252}, QStringLiteral("NomeProduto")), 10.5);
    produto.quebraLinhas = true;
    produto.podeCrescer = true;
    Texto(det.rotulo(QStringLiteral("BDI"), {3435, 0, 570, 255}), 6, comum::Alinhamento::Direita, true);
    Texto(det.campo(QStringLiteral("Peso"), {4005, 0, 765, 255}, QStringLiteral("Peso"), QStringLiteral("0")), 10,
          comum::Alinhamento::Direita);
    for (int i = 0; i < 3; ++i)
        Texto(det.rotulo(QString::fromLatin1(Formas[i]), {4785.0 + 1680 * i, 0, 1680, 255}), 10.5,
              comum::Alinhamento::Direita);

    rodapePagina().altura = 400;
    rodapePagina().linha(QStringLiteral("Line3"), 0, 0, 9744, 0);
    controle(QStringLiteral("Pagina")).caixa = {9000, 0, 1275, 283};
}

void rtabprec::ReportStart() {
    RelatorioProduto::ReportStart();
    defineFonteSql(banco(), SqlMarcados());
}

void rtabprec::TaxaDeJuro() {
    controle(QStringLiteral("Juros")).texto = CodigoLetras(taxaTexto_);
}

void rtabprec::PageStart() {
    // Every page reads the terms afresh, as they stand when the page is laid out.
    const FormaPagamento forma = LeFormaPagamento(banco());
    taxaTexto_ = forma.TaxaJuro;
    TaxaDeJuro();
    termos_ = {};
    termos_ = TermosDaTabela(forma);
}

void rtabprec::Format(comum::Secao& secao) {
    RelatorioProduto::Format(secao);
    const QString& nome = secao.nome();
    if (nome == QLatin1String("GrupoLinhaH")) {
        controle(QStringLiteral("Imposto")).texto =
            NotaImposto(NumeroDoBanco(campo(QStringLiteral("Imposto")), QStringLiteral("Imposto")));
    } else if (nome == QLatin1String("Detail")) {
        controle(QStringLiteral("BDI")).texto =
            CodigoLucro(NumeroDoBanco(campo(QStringLiteral("Lucro")), QStringLiteral("Lucro")));
    }
}

// Labels and prices wait until the band's page is known: a row formatted at the foot of one page and
// moved to the next takes the terms read at that page's start.
void rtabprec::BeforePrint(comum::Secao& secao) {
    const QString& nome = secao.nome();
    const std::array<int, 3> colunas = ColunasDosTermos(termos_.mostrados);
    if (nome == QLatin1String("GrupoFileteH")) {
        for (int i = 0; i < 3; ++i)
            controle(QString::fromLatin1(Rotulos[i])).texto =
                colunas[i] < 0 ? QString() : termos_.termos[colunas[i]].rotulo;
    } else if (nome == QLatin1String("Detail")) {
        const QVariant armazenado = campo(QStringLiteral("PrecoRezovEemImposto"));
        std::optional<comum::Moeda> preco;
        if (!armazenado.isNull() && !armazenado.toString().trimmed().isEmpty())
            preco = MoedaDoBanco(armazenado, QStringLiteral("PrecoRezovEemImposto"));
        for (int i = 0; i < 3; ++i) {
            comum::Controle& c = controle(QString::fromLatin1(Formas[i]));
            c.texto = colunas[i] < 0 ? QString() : PrecoDoTermo(preco, termos_.termos[colunas[i]].coeficiente);
            comum::Inteiro(c, 10.5); // a price wider than its column is drawn smaller, never cut
        }
    }
}

void rtabprec::AfterPrint(comum::Secao& secao) {
    if (secao.nome() == QLatin1String("GrupoLinhaH"))
        marcaLinha(campo(QStringLiteral("NomeLinha")).toString());
    else if (secao.nome() == QLatin1String("Detail"))
        marcaProduto(campo(QStringLiteral("NomeLinha")).toString(), campo(QStringLiteral("NomeProduto")).toString());
}

} // namespace produtos
