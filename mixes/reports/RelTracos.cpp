/*
 * Prints the list of mixes, either the variants in use or the whole table, as one fixed block per
 * row grouped by mix name. The constructor lays out named controls once; ReportStart then supplies
 * the rows, and Format fills those same controls again for each section. Layout and filling meet
 * only through the control names, so a name changed in one must change in the other. Texts of
 * varying length go through poe, which restores a control's designed size before fitting the new
 * text. The contents entries are added around printing, and RelatoriosTracos chooses between the
 * two reports by number.
 */
#include "RelTracos.h"
#include "core/BancoDados.h"
#include "core/CarregandoTraco.h"
#include "core/Estado.h"
#include "core/ReCalculo.h"
#include "core/VB.h"
#include "reports/Fonte.h"
#include "reports/OrientacaoPapel.h"
#include <QColor>
#include <algorithm>
#include <cmath>

namespace tracos {

namespace {

const QColor Amarelo(255, 255, 192);
const QColor Verde(192, 255, 192);
const QColor Ciano(192, 255, 255);
const QColor Magenta(255, 192, 255);

// Right ends of the block's free room: its rule, and the left column beside the densities and the
// price with losses; a little air before a neighbour.
constexpr double FimDaRegua = 9828;
// Left edge of the right-hand column of the component table. Less Afastamento, a characteristic
// line may grow to 5004.
constexpr double FimDaColunaEsquerda = 5064;
constexpr double Afastamento = 60;

// The names of the component rows that have no product of their own.
const char* const NomesFixos[10] = {nullptr, "Areia Fina", "Areia Grossa", nullptr,          nullptr,
                                    nullptr, nullptr,      "Mão-de-Obra",  "Água Adicional", "Água Total"};

// Control names of the ten lines under the table. The order is shared with the heights in
// MontaBloco and the texts in PreencheBloco, which are matched by index.
const char* const Caracteristicas[10] = {"Forca",   "Tamanho",    "Molhado",   "Abatimento", "TipoAgreg",
                                         "Medicao", "TipoEstrut", "PesoMetro", "Perda",      "PrecoMetro"};

// The coefficients are compared with a small tolerance, so a value that differs from 1.05 by
// rounding alone still finds its text.
bool Igual(double a, double b) {
    return std::fabs(a - b) < 1e-9;
}

// A number joined into a sentence as the runtime writes it; nothing for a value that is no number.
QString Geral(double valor) {
    return std::isfinite(valor) ? TextoDouble(valor) : QString();
}

QString Numero(double valor, const char* formato) {
    return std::isfinite(valor) ? comum::Format(valor, QString::fromLatin1(formato)) : QString();
}

QString Data(const QDate& d) {
    return d.isValid() ? comum::Format(d, QStringLiteral("dd-mm-yyyy")) : QString();
}

QString Preco(const std::optional<comum::Moeda>& preco) {
    return preco ? comum::Format(*preco, QStringLiteral("0.00")) : QString();
}

// A backslash in a name would open a level of the contents of its own.
QString NivelDoIndice(const QString& nome) {
    // The backslash is kept free for BeforePrint, which uses it to part the mix name from the
    // variant: a name "A\B" is entered as "A/B".
    QString n = nome.trimmed();
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return n;
}

} // namespace

// Strengths up to 10 print "xx" instead of a number; 11 is the first to be shown.
QString TextoForca(int resistencia) {
    if (resistencia < 11) return QStringLiteral("Resistência Característica de Cálculo xx MPa.");
    return QStringLiteral("Resistência Característica de Cálculo ") + QString::number(resistencia) +
           QStringLiteral(" MPa.");
}

QString TextoTipoAgregado(double coeficienteForma) {
    if (Igual(coeficienteForma, 0.9)) return QStringLiteral("Agregado Graúdo bem arredondado");
    if (Igual(coeficienteForma, 1.0)) return QStringLiteral("Agregado Graúdo Britado Cúbico");
    if (Igual(coeficienteForma, 1.05)) return QStringLiteral("Agregado Graúdo Britado Lamelar");
    return {};
}

QString TextoMedicao(double desvioPadrao) {
    if (Igual(desvioPadrao, 4.0)) return QStringLiteral("Medição em Massa, com controle rigoroso de umidade");
    if (Igual(desvioPadrao, 5.5)) return QStringLiteral("Medição em Volume, com controle rigoroso de umidade");
    if (Igual(desvioPadrao, 7.0)) return QStringLiteral("Medição em Volume, sem controle rigoroso de umidade");
    return {};
}

QString TextoTipoEstrutura(int destino) {
    switch (destino) {
    case 0:
        return QStringLiteral("Concreto para estruturas correntes");
    case 1:
        return QStringLiteral("Concreto para peças delgadas");
    case 2:
        return QStringLiteral("Concreto aparente");
    case 3:
        return QStringLiteral("Para uso de concreto bombeado");
    default:
        return {};
    }
}

// The rows fall into three groups with different rules for a missing amount: 0 to 4 are materials,
// 5 and 6 admixtures, 7 to 9 labour and water.
QString CelulaComponente(int linha, double valor, bool porVolume, const QString& unidadeAditivo) {
    if (linha <= 4) {
        // Zero, negative and non-finite amounts leave the whole cell blank, without its unit.
        if (!std::isfinite(valor) || !(valor > 0)) return {};
        return comum::Format(valor, QStringLiteral("0.0")) +
               (porVolume ? QStringLiteral(" litros") : QStringLiteral(" kg"));
    }
    if (linha <= 6) {
        // For an admixture the unit stays even when there is no amount; the blank between the two
        // is joined to the number, so a lone unit has no leading space.
        const QString quantidade = std::isfinite(valor) && valor > 0 ? Numero(valor, "0.0") + u' ' : QString();
        return quantidade + unidadeAditivo;
    }
    // Labour and water print a zero like any other number; a non-finite value alone empties the
    // cell. The mode does not matter here: hh for row 7, litros for rows 8 and 9.
    if (!std::isfinite(valor)) return {};
    if (linha == 7) return Numero(valor, "0.00") + QStringLiteral(" hh");
    return Numero(valor, "0.0") + QStringLiteral(" litros");
}

// Two characters, padded with zeros on the left: 3 becomes "03", a null becomes "00", and of "112"
// the last two, "12", remain. The equal width keeps the entries of one mix aligned.
QString VarianteDoIndice(const QVariant& variante) {
    const QString digitos = variante.isNull() ? QString() : variante.toString().remove(u' ');
    return (QStringLiteral("00") + digitos).right(2);
}

// Only the layout is made here. No row is read until ReportStart, and the page set-up is left to
// the derived classes, which do it at different moments.
RelTracos::RelTracos(comum::BancoDados& banco, const QString& caminhoLogo, bool emUso)
    : banco_(banco), caminhoLogo_(caminhoLogo), emUso_(emUso) {
    Caption = emUso ? QStringLiteral("Deviro de Concreto - Em Uso") : QStringLiteral("Deviro de Concreto - Todos");
    MontaCabecalho();
    MontaBloco();
}

// Builds the page header, the group header with the mix name and the page footer. The date, the
// group's name and the page number are put in by Format.
void RelTracos::MontaCabecalho() {
    comum::Secao& cab = cabecalhoPagina();
    cab.altura = 1200;
    cab.figura(QStringLiteral("LogoMarca"), emUso_ ? QRectF(0, 0, 3864, 924) : QRectF(0, 0, 2895, 930)).ajuste =
        comum::AjusteFigura::Proporcional;
    comum::Controle& titulo = Texto(cab.rotulo(QStringLiteral("Label28"), {4368, 0, 5376, 588},
                                               emUso_ ? QStringLiteral("Traços de Concreto - Em Uso")
                                                      : QStringLiteral("Traços de Concreto - Todos")),
                                    12, true, comum::Alinhamento::Centro);
    titulo.vertical = comum::AlinhamentoVertical::Meio;
    titulo.fundo = Amarelo;
    Texto(cab.rotulo(QStringLiteral("DiaDaImpressao"), {4368, 588, 5376, 252}), 9, false, comum::Alinhamento::Centro);

    // The group changes with NomeTraco, which works because both queries in ReportStart sort by
    // that column first; unsorted rows would open the same group several times.
    comum::Secao& grupo =
        adicionaGrupo(QStringLiteral("ghNameChar"), QStringLiteral("NomeTraco"), 348, QStringLiteral("gfNameChar"), 0);
    // A name at the foot of a page would head a block printed on the next one.
    grupo.mantemComDetalhe = true;
    Texto(grupo.rotulo(QStringLiteral("lblNameChar"), {0, 0, 4368, 336}), 10.5, true).fundo = Ciano;

    comum::Secao& rodape = rodapePagina();
    rodape.altura = 588;
    Texto(rodape.rotulo(QStringLiteral("Pagina"), {8484, 0, 1260, 252}), 9, false, comum::Alinhamento::Direita);
}

// Lays out one block for one variant. Positions are in twips, and the two reports differ by small
// offsets and by swapped title and shade colours.
void RelTracos::MontaBloco() {
    const QColor titulos = emUso_ ? Amarelo : Verde;
    const QColor sombra = emUso_ ? Verde : Amarelo;
    const auto centro = comum::Alinhamento::Centro;
    comum::Secao& d = detalhe();
    d.altura = emUso_ ? 6270 : 6330;

    Texto(d.rotulo(QStringLiteral("NomeDoTraco"), {0, 0, 4368, 252}), 10.5, true);
    Texto(d.rotulo(QStringLiteral("RotuloDuvavoza"), {emUso_ ? 5544.0 : 5292.0, 0, emUso_ ? 756.0 : 840.0, 252},
                   QStringLiteral("Duvavoza:")),
          7.5);
    Texto(d.rotulo(QStringLiteral("DataDuvavoza"), {emUso_ ? 6300.0 : 6132.0, 0, 1344, 252}), 7.5);
    Texto(
        d.rotulo(QStringLiteral("RotuloCotacao"), {emUso_ ? 7812.0 : 7644.0, 0, 1008, 252}, QStringLiteral("Cotação:")),
        7.5);
    Texto(d.rotulo(QStringLiteral("DataCotacao"), emUso_ ? QRectF(8787, 0, 1418, 283) : QRectF(8652, 0, 1344, 252)),
          7.5);
    Texto(d.rotulo(QStringLiteral("Uso"), {4704, 252, 1428, 252}), 7.5, false, centro);
    Texto(d.rotulo(QStringLiteral("Dosa"), {0, 420, emUso_ ? 4830.0 : 4980.0, 255}), 10.5, true);
    Texto(d.rotulo(QStringLiteral("PorTraco"), {0, 756, 1428, 252}, QStringLiteral("Por Traço")), 10.5);
    Texto(d.rotulo(QStringLiteral("PorMetro"), {5064, 756, 4032, 252}, QStringLiteral("Por Metro Cúbico de Concreto")),
          10.5);

    // The component table: per batch on the left, per cubic metre on the right.
    const double xs[4] = {0, 1848, 5064, 6912};
    const double larguras[4] = {1848, 1512, 1848, 1512};
    const char* const cabecalhos[4] = {"Componente", "Quantidade", "Componente", "Quantidade"};
    for (int c = 0; c < 4; ++c)
        Texto(d.rotulo(QStringLiteral("Titulo%1").arg(c), {xs[c], 1008, larguras[c], 252},
                       QString::fromUtf8(cabecalhos[c])),
              7.5, true, centro)
            .fundo = titulos;
    const char* const prefixos[4] = {"rot", "Q", "rotu", "qu"};
    // Forty cells, named by column prefix and row: row 3 has "rot3", "Q3", "rotu3" and "qu3". The
    // last row starts at 1260 + 252 * 9 = 3528 and ends at 3780, above the characteristic lines at
    // 3960.
    for (int linha = 0; linha < 10; ++linha)
        for (int c = 0; c < 4; ++c) {
            comum::Controle& celula = Texto(d.rotulo(QString::fromLatin1(prefixos[c]) + QString::number(linha),
                                                     {xs[c], 1260.0 + 252 * linha, larguras[c], 252}),
                                            7.5, false, centro);
            if (linha % 2 == 1) celula.fundo = sombra;
            // Fixed names are written once, in the two name columns. The rows with a null entry
            // (0, 3, 4, 5 and 6) get their names from the mix in PreencheBloco.
            if (NomesFixos[linha] && (c == 0 || c == 2)) celula.texto = QString::fromUtf8(NomesFixos[linha]);
        }

    // The characteristic lines: "Perda" and "PrecoMetro" sit a little lower in the in-use report.
    const double topos[10] = {
        3960, 4128, 4296, 4464, 4632, 4800, 4968, 5136, emUso_ ? 5304.0 : 5310.0, emUso_ ? 5475.0 : 5460.0};
    // The boxes are 168 high and nearly touch (3960 + 168 = 4128), so a further line needs new
    // heights and not just another name.
    for (int i = 0; i < 10; ++i)
        Texto(d.rotulo(QString::fromLatin1(Caracteristicas[i]), {0, topos[i], 4368, 168}), 7.5);

    // The densities.
    const double xm[3] = {5064, 6408, 7416};
    const double lm[3] = {1344, 1008, 1008};
    const QString cabecalhosMassa[3] = {QStringLiteral("Componente\nkg/l"), QStringLiteral("Massa Específica"),
                                        QStringLiteral("Massa Aparente")};
    for (int c = 0; c < 3; ++c) {
        comum::Controle& titulo =
            Texto(d.rotulo(QStringLiteral("TituloMassa%1").arg(c), {xm[c], 3960, lm[c], 420}, cabecalhosMassa[c]), 7.5,
                  true, centro);
        titulo.quebraLinhas = true;
        titulo.vertical = comum::AlinhamentoVertical::Meio;
        titulo.fundo = titulos;
    }
    const QString materiais[3] = {QStringLiteral("Cimento"), QStringLiteral("Agreg. Miúdo"),
                                  QStringLiteral("Agreg. Graúdo")};
    const double ym[3] = {4380, 4632, 4884};
    // A three by three grid named by row and column. Column 0 holds the material and is final;
    // "Massa01" to "Massa22" in columns 1 and 2 wait for the densities.
    for (int l = 0; l < 3; ++l)
        for (int c = 0; c < 3; ++c) {
            comum::Controle& celula = Texto(d.rotulo(QStringLiteral("Massa%1%2").arg(l).arg(c),
                                                     {xm[c], ym[l], lm[c], 252}, c == 0 ? materiais[l] : QString()),
                                            7.5, false, centro);
            if (l == 1) celula.fundo = sombra;
        }

    Texto(d.rotulo(QStringLiteral("Relaci"), {5064, 5220, 4200, 252}), 9, true);
    if (emUso_) {
        Texto(d.rotulo(QStringLiteral("ProporMas"), {0, 5661, 5124, 252}), 9, true);
        Texto(d.rotulo(QStringLiteral("PrecoMetroCom"), {5070, 5730, 4365, 210}), 10);
        Texto(d.rotulo(QStringLiteral("ProporVol"), {0, 5913, 5124, 252}), 9, true);
        d.linha(QStringLiteral("Regua"), 0, 6189, 9828, 6189);
    } else {
        Texto(d.rotulo(QStringLiteral("ProporMas"), {15, 5670, 5130, 255}), 9, true);
        Texto(d.rotulo(QStringLiteral("PrecoMetroCom"), {5070, 5685, 4365, 225}), 10);
        Texto(d.rotulo(QStringLiteral("ProporVol"), {15, 5928, 5124, 252}), 9, true);
        d.linha(QStringLiteral("Regua"), 0, 6234, 9828, 6234);
    }
    // Centred texts sit in the middle of their box both ways, as the status and the table cells.
    for (const auto& c : d.controles())
        if (c->alinhamento == centro) c->vertical = comum::AlinhamentoVertical::Meio;
}

// Needs the LogoMarca control, so it may run only after MontaCabecalho. The constructor of rtracos
// calls it, while tracouso waits until its ReportStart.
void RelTracos::ConfiguraPagina() {
    perguntaOrientacao();
    comum::ConfiguracaoPagina& p = pagina();
    p.papel = QSizeF(comum::LarguraA4, comum::AlturaA4);
    // 650 on both sides keeps the widest line of a block (10205 twips) on the paper.
    p.margemEsquerda = 650;
    p.margemDireita = 650;
    p.margemSuperior = 1440;
    p.margemInferior = 0;
    // The 1300 is the sum of the two side margins and must follow them. A sheet about 11906 twips
    // wide leaves some 10606, enough for the 10205 of the widest line.
    p.larguraImpressao = comum::LarguraA4 - 1300;
    // A missing logo leaves its box empty.
    if (!caminhoLogo_.isEmpty()) controle(QStringLiteral("LogoMarca")).carregaFigura(caminhoLogo_);
}

void RelTracos::ReportStart() {
    // Sorting by name keeps the variants of one name together for the group header, and
    // TracoVariante orders them inside it. The filter on Plantao is the one difference between the
    // two queries.
    const QString sql = emUso_ ? QStringLiteral("SELECT * FROM Deviro WHERE Plantao <> 0 ORDER BY NomeTraco, "
                                                "TracoVariante;")
                               : QStringLiteral("SELECT * FROM Deviro ORDER BY NomeTraco, TracoVariante;");
    estado().TextoSQL = sql;
    defineFonteSql(banco_, sql);
}

// Fills the controls of a section from the current row before it is laid out. The same controls
// serve each row, so a text left unset here would keep the value of the row before.
void RelTracos::Format(comum::Secao& secao) {
    switch (secao.tipo()) {
    case comum::TipoSecao::CabecalhoPagina:
        controle(QStringLiteral("DiaDaImpressao")).texto =
            QStringLiteral("Impresso: ") + comum::Format(comum::Hoje(), QStringLiteral("Long Date"));
        break;
    case comum::TipoSecao::RodapePagina:
        controle(QStringLiteral("Pagina")).texto = QStringLiteral("Página ") + QString::number(paginaAtual());
        break;
    case comum::TipoSecao::CabecalhoGrupo:
        poe(QStringLiteral("lblNameChar"), campo(QStringLiteral("NomeTraco")).toString() + QStringLiteral(" - Variante"),
            FimDaRegua);
        break;
    case comum::TipoSecao::Detalhe:
        PreencheBloco();
        break;
    default:
        break;
    }
}

// The contents entries wait until the band's page is known.
void RelTracos::BeforePrint(comum::Secao& secao) {
    if (secao.tipo() != comum::TipoSecao::Detalhe) return;
    // In the in-use report a block is entered under the mix name alone. In the full report it
    // becomes a second level, such as "Name\03", below the entry that AfterPrint makes for the
    // group header.
    const QString nome = NivelDoIndice(campo(QStringLiteral("NomeTraco")).toString());
    if (emUso_)
        adicionaMarcador(nome);
    else
        adicionaMarcador(nome + u'\\' + VarianteDoIndice(campo(QStringLiteral("TracoVariante"))));
}

void RelTracos::AfterPrint(comum::Secao& secao) {
    // Supplies the upper level for the full report. The in-use report skips it because its blocks
    // already enter the plain name, which would then appear twice.
    if (!emUso_ && secao.tipo() == comum::TipoSecao::CabecalhoGrupo)
        adicionaMarcador(NivelDoIndice(campo(QStringLiteral("NomeTraco")).toString()));
}

// A name of 32 wide letters would lose its end (the variant of a title) at the box's edge: the box
// grows over the free room up to `direita` (0: its own edge), and beyond that the font shrinks.
void RelTracos::poe(const QString& nome, const QString& texto, double direita) {
    // The designed width and font size are saved the first time a control comes by, before
    // anything alters them. Later calls start again from that record; otherwise one long name
    // would leave the box wide and the letters small for the following rows.
    comum::Controle& c = controle(nome);
    auto it = medidas_.constFind(&c);
    if (it == medidas_.constEnd()) it = medidas_.insert(&c, {c.caixa.width(), c.fonte.tamanho});
    c.texto = texto;
    c.caixa.setWidth(it->largura);
    c.fonte.tamanho = it->pontos;
    // The room is counted from the control's left edge: the mix name at 0 with a right end of 5484
    // may use 5484 twips, against a designed width of 4368.
    const double limite = direita > 0 ? direita - c.caixa.left() : it->largura;
    // Added to both the estimate and the measured width. The estimate takes 21 twips per point and
    // letter: 20 letters at 7.5 points give 3150 + 20 = 3170, which fits a box of 4368 unmeasured.
    constexpr double Folga = 20;
    // No letter is much wider than its point size, so a short text needs no measuring.
    if (texto.size() * c.fonte.tamanho * 21 + Folga <= std::min(limite, it->largura)) return;
    // Most lines repeat from block to block: each is measured once at its designed size.
    QHash<QString, double>& medidos = larguras_[&c];
    auto medido = medidos.constFind(texto);
    if (medido == medidos.constEnd()) medido = medidos.insert(texto, comum::LarguraTexto(c.fonte, texto) + Folga);
    double precisa = *medido;
    if (precisa <= std::min(limite, it->largura)) return;
    // The box grows no further than needed or allowed, and does not fall below its designed width.
    // With a limit of 5484, a text of 5000 gets 5000 and one of 6000 gets 5484.
    c.caixa.setWidth(std::max(it->largura, std::min(precisa, limite)));
    // Reached with effect only when the widest box is still too narrow. The size drops by half
    // points and stops at 4; these widths are measured afresh and not stored, as the table holds
    // those of the designed size.
    while (precisa > limite && c.fonte.tamanho > 4) {
        c.fonte.tamanho -= 0.5;
        precisa = comum::LarguraTexto(c.fonte, texto) + Folga;
    }
}

void RelTracos::PreencheBloco() {
    // Gives the two loaders access to the current row by column name, so the working values in t_
    // and the record r come from the same variant.
    const ColunasDeviro linha = [this](const QString& coluna) { return campo(coluna); };
    CarregandoTraco(banco_, linha, t_);
    const RegistroTraco r = LendoRegistroTraco(linha);
    const QVariant volumetrico = campo(QStringLiteral("Volumetrico"));
    // A null counts as 0. Modes 1 and 2 show volumes; any other value shows the block by mass.
    const int modo = volumetrico.isNull() ? 0 : volumetrico.toInt();
    const bool porVolume = modo == 1 || modo == 2;
    // Stops 60 twips before the label to its right: at 5484 in the in-use report and 5232 in the
    // full one.
    poe(QStringLiteral("NomeDoTraco"), t_.NomeTraco, (emUso_ ? 5544 : 5292) - Afastamento);
    poe(QStringLiteral("DataDuvavoza"), Data(r.DataDuvavoza));
    poe(QStringLiteral("DataCotacao"), Data(r.DataCotacao));
    comum::Controle& uso = controle(QStringLiteral("Uso"));
    uso.texto = r.Plantao ? QStringLiteral("Traço em Uso") : QStringLiteral("Traço Inativo");
    uso.fundo = r.Plantao ? Ciano : Magenta;
    poe(QStringLiteral("Dosa"), porVolume ? QStringLiteral("Dosagem em Proporções em Volume")
                                          : QStringLiteral("Dosagem em Proporções em Massa"));

    for (int i = 0; i < 10; ++i) {
        // Rows 7..9 of the block are labour, water to add and total water: grid rows 9, 7 and 8.
        const int grade = i < 7 ? i : (i == 7 ? 9 : i - 1);
        // Rows 5 and 6 map to units 0 and 1; the other rows pass an empty unit, which
        // CelulaComponente does not use for them.
        const QString unidade = i == 5 || i == 6 ? t_.UnidadeAditivo[i - 5] : QString();
        const QString n = QString::number(i);
        if (!NomesFixos[i]) {
            poe(QStringLiteral("rot") + n, t_.NomeComponente[i]);
            poe(QStringLiteral("rotu") + n, t_.NomeComponente[i]);
        }
        // The value functions receive the opposite flag to CelulaComponente: !porVolume there,
        // porVolume here. Mixing them up would print one kind of amount with the other kind's
        // unit.
        poe(QStringLiteral("Q") + n, CelulaComponente(i, ValorTraco(t_, grade, !porVolume), porVolume, unidade));
        poe(QStringLiteral("qu") + n, CelulaComponente(i, ValorMetro(t_, grade, !porVolume), porVolume, unidade));
    }

    // Rows follow the material names set in MontaBloco. The column goes in as c + 1 because column
    // 0 of that grid holds the name.
    const double densidades[3][2] = {{t_.EspeCim, t_.AparCim}, {t_.EspeMiu, t_.AparMiu}, {t_.EspeGra, t_.AparGra}};
    for (int l = 0; l < 3; ++l)
        for (int c = 0; c < 2; ++c)
            poe(QStringLiteral("Massa%1%2").arg(l).arg(c + 1), Numero(densidades[l][c], "0.00"));

    // Ten texts in the order of Caracteristicas. Moisture is held as a fraction, so 0.05 is shown
    // as 5%; a missing loss or price leaves its label with no number.
    const QString textos[10] = {
        TextoForca(t_.Resistencia),
        QStringLiteral("Diâmetro Máximo do Agregado Graúdo ") + Geral(t_.DimensaoMaxima) + QStringLiteral(" mm."),
        QStringLiteral("Umidade do Agregado Miúdo ") + Geral(t_.UmidadeAreia * 100) + u'%',
        QStringLiteral("Abatimento do Concreto (Slump) ") + QString::number(t_.Abatimento) + QStringLiteral(" mm."),
        TextoTipoAgregado(t_.FatorTextura),
        TextoMedicao(t_.DesvioPadrao),
        TextoTipoEstrutura(t_.Destino),
        QStringLiteral("Peso do metro cúbico = ") + t_.Peso + QStringLiteral(" kg/m3"),
        QStringLiteral("Porcentagem de perdas e sobras = ") + (r.Perda ? Geral(*r.Perda) : QString()) +
            QStringLiteral(" %"),
        QStringLiteral("Preço do m3 sem perdas = ") + Preco(r.PrecoCustoSemPerda),
    };
    for (int i = 0; i < 10; ++i)
        poe(QString::fromLatin1(Caracteristicas[i]), textos[i], FimDaColunaEsquerda - Afastamento);

    poe(QStringLiteral("Relaci"), QStringLiteral("Relação agregado/cimento ") + t_.RelAgregCimento, FimDaRegua);
    // The proportion lines end where the price with losses begins.
    poe(QStringLiteral("ProporMas"), QStringLiteral("Traço em proporções em massa  ") + t_.PropMassa,
        5070 - Afastamento);
    // Starts at 5070 and may run to the end of the rule, so the box can grow from 4365 to 4758
    // twips.
    poe(QStringLiteral("PrecoMetroCom"), QStringLiteral("Preço do m3 com perdas = ") + Preco(r.PrecoCustoComPerda),
        FimDaRegua);
    // The right end of 5010 falls short of the designed box, which reaches 5124 or more. A long
    // proportion therefore does not widen the box but goes straight to a smaller font.
    poe(QStringLiteral("ProporVol"), QStringLiteral("Traço em proporções em volume ") + t_.PropVolume,
        5070 - Afastamento);
}

// The page is set up as soon as the report is created; the base constructor has by then built the
// controls that this needs.
rtracos::rtracos(comum::BancoDados& banco, const QString& caminhoLogo) : RelTracos(banco, caminhoLogo, false) {
    ConfiguraPagina();
}

tracouso::tracouso(comum::BancoDados& banco, const QString& caminhoLogo) : RelTracos(banco, caminhoLogo, true) {}

// The page set-up is put off until the report starts, and comes before the base class opens the
// rows.
void tracouso::ReportStart() {
    ConfiguraPagina();
    RelTracos::ReportStart();
}

std::function<std::unique_ptr<comum::Relatorio>(int)> RelatoriosTracos(comum::BancoDados& banco,
                                                                       const QString& caminhoLogo) {
    // The returned function outlives this call, so it keeps a pointer to the database and its own
    // copy of the logo path. The database must therefore exist for as long as the function is
    // used.
    comum::BancoDados* b = &banco;
    return [b, caminhoLogo](int Numero) -> std::unique_ptr<comum::Relatorio> {
        // Number 1 is the full list and 2 the variants in use. Other numbers give a null pointer,
        // which the caller has to expect.
        switch (Numero) {
        case 1:
            return std::make_unique<rtracos>(*b, caminhoLogo);
        case 2:
            return std::make_unique<tracouso>(*b, caminhoLogo);
        default:
            return nullptr;
        }
    };
}

} // namespace tracos
