/*
 * Draws one mix as a sheet of three bands: dosage by mass, dosage by volume and the given
 * characteristics. ConfigurandoFolha has to run first, because ImprimindoTraco takes paper size,
 * margin and printer state from the record that Configuracao() shares. The bands are drawn from
 * top to bottom on one Compositor, whose position, font, colour and alignment carry over from call
 * to call, so a helper depends on what the one before it left set. Text that stands side by side
 * is made by moving the vertical position back before the right-hand part is drawn.
 */
#include "FolhaTraco.h"
#include "core/Estado.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include "core/Trabalho.h"
#include "core/VB.h"
#include "reports/Compositor.h"
#include "reports/Fonte.h"
#include <QSizeF>
#include <cmath>

namespace tracos {

namespace {

using comum::Compositor;
namespace vb = comum::vb;

const QColor Azul(0, 0, 255);
const QColor AmareloClaro(255, 255, 192);
const QColor Branco(255, 255, 255);
const QColor VerdeClaro(192, 255, 192);

// Band tops and the offsets below them.
constexpr double Faixa1 = 1500;
// These tops are minimums: ImprimindoTraco takes the larger of the top and the position reached so
// far, so a long band pushes the next one down.
constexpr double Faixa2 = 6500;
constexpr double Faixa3 = 12000;
constexpr double Titulo = 150;
constexpr double Subtitulo = 450;
constexpr double Tabelas = 750;
// Least distance from a band's top to its calculation text: 5000 in band 1 (1500 + 3500), which
// leaves 1500 twips before band 2 at 6500.
constexpr double Calculo = 3500;
constexpr double Nota = 2100;

// Two columns, parted by a bar and closed by a semicolon. The header and the rows built in
// DesenhaQuantidades must keep the same two-cell shape.
const QString FormatoTabela = QStringLiteral("^2500|^2000;");
const QString CabecalhoTabela = QStringLiteral("Componente|Quantidade;");

// The runtime's text of a number, or nothing for a value that is no finite number.
QString Numero(double valor) {
    return std::isfinite(valor) ? comum::TextoBR(valor) : QString();
}

QString Formatado(double valor, const QString& padrao) {
    return std::isfinite(valor) ? comum::Format(valor, padrao) : QString();
}

// An invalid date gives an empty text, so the page header keeps its wording and just lacks the
// date.
QString Data(const QDate& data) {
    return data.isValid() ? comum::Format(data, QStringLiteral("dd-mm-yyyy")) : QString();
}

// One material row, holding both the amount per batch and the amount per cubic metre, so that the
// left and right tables come from the same list and stay in step.
struct LinhaQuantidade {
    QString nome;
    double porTraco;
    double porMetro;
    QString unidade;
    bool vazioQuandoZero;
    // The default lets most rows be listed with five values; labour overrides it to get two
    // decimals.
    QString padrao = QStringLiteral("####.0");
};

// A zero leaves the cell blank, unit included, when the row asks for that; otherwise the zero
// prints with its unit. Cement, labour and water print their zeros, while sands, coarse aggregates
// and admixtures do not.
QString Celula(double quantidade, const LinhaQuantidade& l) {
    if (!std::isfinite(quantidade) || (l.vazioQuandoZero && quantidade == 0)) return QString();
    return comum::Format(quantidade, l.padrao) + l.unidade;
}

// A table as the print control built it: the header once, then the rows shaded white, light
// green, none, light green ...
void DesenhaTabela(Compositor& c, const QString& formato, const QString& cabecalho, const QStringList& linhas) {
    for (int k = 1; k <= linhas.size(); ++k) {
        const QColor corpo = k == 1 ? Branco : (k % 2 == 0 ? VerdeClaro : QColor());
        // Each row is a table call of its own, which is what lets the shade change from row to
        // row. The last argument is false for k = 1 alone, the call that brings the header.
        c.adicionaTabela(formato, cabecalho, linhas[k - 1], AmareloClaro, corpo, k > 1);
    }
}

// Returns the bottom of the tables.
double DesenhaQuantidades(Compositor& c, double topo, const QList<LinhaQuantidade>& linhas) {
    QStringList porTraco, porMetro;
    for (const LinhaQuantidade& l : linhas) {
        porTraco << l.nome + u'|' + Celula(l.porTraco, l) + u';';
        porMetro << l.nome + u'|' + Celula(l.porMetro, l) + u';';
    }
    c.defineAlinhamento(comum::Alinhamento::Esquerda);
    c.defineY(topo + Tabelas);
    DesenhaTabela(c, FormatoTabela, CabecalhoTabela, porTraco);
    // The left table has moved the position down; going back to the same height puts the right
    // table beside it instead of below.
    c.defineY(topo + Tabelas);
    c.defineAlinhamento(comum::Alinhamento::Direita);
    DesenhaTabela(c, FormatoTabela, CabecalhoTabela, porMetro);
    // Both tables have the same rows and names, so the position after the right one serves as the
    // bottom of the pair.
    return c.y();
}

// Rule, blue heading, the two sub-headings and the two tables of a dosage band; then the place of
// its calculation text: its own offset, or below the tables when their padded rows reach past it.
double DesenhaDosagem(Compositor& c, double topo, const QString& titulo, const Trabalho& t,
                      const QList<LinhaQuantidade>& linhas) {
    c.linha(c.margemEsquerda, topo, c.larguraPagina() - c.margemDireita, topo);
    c.defineAlinhamento(comum::Alinhamento::Esquerda);
    c.defineX(c.margemEsquerda);
    c.defineY(topo + Titulo);
    c.defineTamanhoFonte(13);
    // The sheet title leaves bold switched on, and band 1 is the first to draw after it, so bold
    // is cleared here.
    c.defineNegrito(false);
    c.defineCorTexto(Azul);
    c.paragrafo(titulo + (t.ComRedutor ? QStringLiteral(" - Utilizando SuperPlastificante") : QString()));
    c.defineCorTexto(Qt::black);
    c.defineTamanhoFonte(12);
    c.defineY(topo + Subtitulo);
    c.paragrafo(QStringLiteral("Por Traço"));
    // paragrafo moves down after writing, so the height is set again to bring the right
    // sub-heading onto the line of the left one.
    c.defineY(topo + Subtitulo);
    c.defineAlinhamento(comum::Alinhamento::Direita);
    c.paragrafo(QStringLiteral("Por Metro Cúbico de Concreto"));
    c.defineTamanhoFonte(10);
    // With the top at 1500 the text starts at 5000; if the tables end at 5300 it starts there
    // instead. The caller has to apply the returned height with defineY.
    return qMax(topo + Calculo, DesenhaQuantidades(c, topo, linhas));
}

// The two admixtures print alike in both bands, with their own units.
QList<LinhaQuantidade> LinhasAditivos(const Trabalho& t) {
    // Components 5 and 6 pair with units 0 and 1. The blank before the unit is joined here because
    // Celula appends the unit directly to the number.
    return {
        {t.NomeComponente[5], t.TracoAditivoQde1, t.AditivoQde1, u' ' + t.UnidadeAditivo[0], true},
        {t.NomeComponente[6], t.TracoAditivoQde2, t.AditivoQde2, u' ' + t.UnidadeAditivo[1], true},
    };
}

// Band 1, in kilograms. Its list has ten rows, one more than the volume band, because labour is
// shown here and not there.
void DesenhaMassa(Compositor& c, double topo, const Trabalho& t) {
    const QString kg = QStringLiteral(" kg");
    const QString litros = QStringLiteral(" litros");
    QList<LinhaQuantidade> linhas = {
        {t.NomeComponente[0], t.TracoCimento, t.Cimento, kg, false},
        {QStringLiteral("Areia Fina"), t.TracoAreiaFina, t.AreiaFina, kg, true},
        {QStringLiteral("Areia Grossa"), t.TracoAreiaGrossa, t.AreiaGrossa, kg, true},
        {t.NomeComponente[3], t.TracoGraudoQde1, t.Graudo1, kg, true},
        {t.NomeComponente[4], t.TracoGraudoQde2, t.Graudo2, kg, true},
    };
    linhas << LinhasAditivos(t);
    // Labour is given in hh with two decimals, and a zero is still printed.
    linhas << LinhaQuantidade{
        QStringLiteral("Mão-de-Obra"), t.TracoMaodeObra, t.MaodeObra, QStringLiteral(" hh"), false,
        QStringLiteral("####.00")};
    linhas << LinhaQuantidade{QStringLiteral("Água Adicional"), t.TracoAguaAdic, t.AguaAdic, litros, false};
    linhas << LinhaQuantidade{QStringLiteral("Água Total"), t.TracoAgua, t.Agua, litros, false};
    c.defineY(DesenhaDosagem(c, topo, QStringLiteral("Dosagem em Proporções em Massa"), t, linhas));
    c.defineX(c.margemEsquerda);
    c.defineAlinhamento(comum::Alinhamento::Esquerda);
    c.defineNegrito(true);
    c.paragrafo(QStringLiteral("Cálculo das Proporções em Massa"));
    c.defineNegrito(false);
    c.paragrafo(QStringLiteral("São as quantidades por metro cúbico sem correção de umidade e calculam-se as "
                               "proporções relacionando-as com a massa do cimento:"));
    c.paragrafo(QString());
    c.defineNegrito(true);
    // The proportion and the aggregate/cement ratio share a line: the height is kept here,
    // restored before the right text, and the lower of the two ends is taken afterwards. Without
    // that last step a left text of two lines could be overprinted by what follows.
    const double y = c.y();
    c.paragrafo(QStringLiteral("Traço em proporções em massa ") + t.PropMassa);
    const double fim = c.y();
    c.defineNegrito(false);
    c.defineY(y);
    c.defineAlinhamento(comum::Alinhamento::Direita);
    c.paragrafo(QStringLiteral("Relação agregado/cimento  ") + t.RelAgregCimento);
    c.defineY(qMax(fim, c.y()));
}

// Band 2, in litres. The admixtures and the two water rows use the same fields as band 1; cement,
// sands and coarse aggregates come from the separate litre fields.
void DesenhaVolume(Compositor& c, double topo, const Trabalho& t) {
    const QString litros = QStringLiteral(" litros");
    QList<LinhaQuantidade> linhas = {
        {t.NomeComponente[0], t.TracoCimentoLitros, t.CimentoLitros, litros, false},
        {QStringLiteral("Areia Fina"), t.TracoAreiaFinaLitros, t.AreiaFinaLitros, litros, true},
        {QStringLiteral("Areia Grossa"), t.TracoAreiaGrossaLitros, t.AreiaGrossaLitros, litros, true},
        {t.NomeComponente[3], t.TracoGraudo1Litros, t.Graudo1Litros, litros, true},
        {t.NomeComponente[4], t.TracoGraudo2Litros, t.Graudo2Litros, litros, true},
    };
    linhas << LinhasAditivos(t);
    linhas << LinhaQuantidade{QStringLiteral("Água Adicional"), t.TracoAguaAdic, t.AguaAdic, litros, false};
    linhas << LinhaQuantidade{QStringLiteral("Água Total"), t.TracoAgua, t.Agua, litros, false};
    c.defineY(DesenhaDosagem(c, topo, QStringLiteral("Dosagem em Proporções em Volume"), t, linhas));
    c.defineX(c.margemEsquerda);
    c.defineAlinhamento(comum::Alinhamento::Esquerda);
    c.defineNegrito(true);
    c.paragrafo(QStringLiteral("Cálculo das Proporções em Volume de Material Solto"));
    c.defineNegrito(false);
    c.paragrafo(QStringLiteral("Como este traço se destina para execução, o cálculo é feito a partir das "
                               "quantidades depois de corrigidas pela umidade dos agregados."));
    c.paragrafo(QString());
    c.defineNegrito(true);
    c.paragrafo(QStringLiteral("Traço em proporções em volume  ") + t.PropVolume);
    c.defineNegrito(false);
    // A non-empty result has exactly four parts, so indexes 1 to 3 are valid below. For
    // "1:2,1:3,4:0,5" the sentence reads 2,1 volumes of sand, 3,4 of stone and 0,5 of water; part
    // 0 is not used, since the wording itself says 1 volume of cement.
    const QStringList p = PartesProporcao(t.PropVolume);
    if (p.isEmpty()) return;
    c.paragrafo(QString());
    c.paragrafo(QStringLiteral("Que pode ser lido: 1 volume (1 litro) de cimento, ") + p[1] +
                QStringLiteral(" volumes (") + p[1] + QStringLiteral(" litros) de areia, ") + p[2] +
                QStringLiteral(" volumes (") + p[2] + QStringLiteral(" litros) de pedra e ") + p[3] +
                QStringLiteral(" volumes (") + p[3] + QStringLiteral(" litros) de água."));
}

// The characteristic lines. A shape, measurement or use outside its list gives an empty line.
QStringList Caracteristicas(const Trabalho& t) {
    // Whatever branch is taken, eight entries are added, empty ones included.
    // AlturaCaracteristicas measures the band by this count, so a new line here changes the
    // page-break test as well.
    QStringList l;
    // A strength of 10 or less prints "xx" in place of the number; 11 is the first whole value
    // that is shown.
    if (t.Resistencia <= 10)
        l << QStringLiteral("Resistência Característica de Cálculo xx MPa.");
    else
        l << QStringLiteral("Resistência Característica de Cálculo ") + Numero(t.Resistencia) + QStringLiteral(" MPa.");
    l << QStringLiteral("Diâmetro Máximo do Agregado Graúdo ") + Numero(t.DimensaoMaxima) + QStringLiteral(" mm.");
    // Moisture is held as a fraction: 0.05 prints as 5%.
    l << QStringLiteral("Umidade do agregado miúdo ") + Numero(t.UmidadeAreia * 100) + u'%';
    l << QStringLiteral("Abatimento do Concreto (Slump) ") + Numero(t.Abatimento) + QStringLiteral(" mm.");
    l << QStringLiteral("Classe do Cimento a ser usado ") + t.Classe;
    if (t.FatorTextura == 0.9)
        l << QStringLiteral("Agregado Graúdo bem arredondado");
    else if (t.FatorTextura == 1.0)
        l << QStringLiteral("Agregado Graúdo Britado Cúbico");
    else if (t.FatorTextura == 1.05)
        l << QStringLiteral("Agregado Graúdo Britado Lamelar");
    else
        l << QString();
    if (t.DesvioPadrao == 4.0)
        l << QStringLiteral("Medição em Massa, com controle rigoroso de umidade");
    else if (t.DesvioPadrao == 5.5)
        l << QStringLiteral("Medição em Volume, com controle rigoroso de umidade");
    else if (t.DesvioPadrao == 7.0)
        l << QStringLiteral("Medição em Volume, sem controle rigoroso de umidade");
    else
        l << QString();
    switch (t.Destino) {
    case 0:
        l << QStringLiteral("Concreto para estruturas correntes");
        break;
    case 1:
        l << QStringLiteral("Concreto para peças delgadas");
        break;
    case 2:
        l << QStringLiteral("Concreto aparente");
        break;
    case 3:
        l << QStringLiteral("Para uso de concreto bombeado");
        break;
    default:
        l << QString();
        break;
    }
    return l;
}

// From band 3's top to the end of its lowest text: the lines beside the density table, or the note.
double AlturaCaracteristicas(const Trabalho& t, bool armazenado) {
    // Must be the font the lines are really drawn in: the name is set in ImprimindoTraco before
    // the bands, the size 10 in DesenhaCaracteristicas. If either changes there, the measured
    // height is wrong here.
    const double linha = comum::AlturaLinha(comum::Fonte{QStringLiteral("Arial"), 10});
    // The 4 stands for the weight, price and loss lines that DesenhaCaracteristicas adds for a
    // stored mix, giving 12 lines instead of 8.
    const double linhas = double(Caracteristicas(t).size() + (armazenado ? 4 : 0));
    // The 3 is the number of lines in the note. With 12 lines on the left, they reach lower than
    // the note once a line is taller than about 183 twips (450 + 12h against 2100 + 3h).
    return qMax(Subtitulo + linhas * linha, Nota + 3 * linha);
}

QString Preco(const std::optional<comum::Moeda>& preco) {
    return preco ? comum::Format(*preco, QStringLiteral("0.00")) : QString();
}

// Band 3 is drawn in three passes from the same top: density table on the right, characteristic
// lines on the left, then the note on the right under the table. Each pass sets its own height and
// alignment, since the one before has changed both.
void DesenhaCaracteristicas(Compositor& c, double topo, const Trabalho& t, bool armazenado,
                            const RegistroTraco& r) {
    c.linha(c.margemEsquerda, topo, c.larguraPagina() - c.margemDireita, topo);
    c.defineAlinhamento(comum::Alinhamento::Esquerda);
    c.defineX(c.margemEsquerda);
    c.defineY(topo + Titulo);
    c.defineTamanhoFonte(13);
    c.defineCorTexto(Azul);
    c.paragrafo(QStringLiteral("Características Dadas"));
    c.defineCorTexto(Qt::black);

    c.defineY(topo + Subtitulo);
    c.defineAlinhamento(comum::Alinhamento::Direita);
    c.defineTamanhoFonte(10);
    const QString densidade = QStringLiteral("0.00");
    DesenhaTabela(
        c, QStringLiteral("^1500|^1500|^1500;"),
        QStringLiteral("Componente em kg/l|Massa") + QChar(13) + QStringLiteral("Especifíca|Massa Aparente;"),
        {QStringLiteral("Cimento|") + Formatado(t.EspeCim, densidade) + u'|' + Formatado(t.AparCim, densidade) + u';',
         QStringLiteral("Agr. Miúdo|") + Formatado(t.EspeMiu, densidade) + u'|' + Formatado(t.AparMiu, densidade) +
             u';',
         QStringLiteral("Agr. Graúdo|") + Formatado(t.EspeGra, densidade) + u'|' + Formatado(t.AparGra, densidade) +
             u';'});

    // Back to the height of the density table, now on the left side.
    c.defineY(topo + Subtitulo);
    c.defineAlinhamento(comum::Alinhamento::Esquerda);
    c.defineX(c.margemEsquerda);
    for (const QString& linha : Caracteristicas(t))
        c.paragrafo(linha);
    if (armazenado) {
        c.paragrafo(QStringLiteral("Peso do metro cúbico   = ") + t.Peso + QStringLiteral(" kg/m3"));
        c.paragrafo(QStringLiteral("Preço do m3 Sem Perdas = ") + Preco(r.PrecoCustoSemPerda));
        // Without a stored loss the number is left out but the label and the percent sign still
        // print.
        c.paragrafo(QStringLiteral("Porcentagem de Perdas  = ") + (r.Perda ? Numero(*r.Perda) : QString()) + u'%');
        c.paragrafo(QStringLiteral("Preço do m3 Com Perdas = ") + Preco(r.PrecoCustoComPerda));
    }

    // Measured from the band's top and not from the end of the left-hand lines, which may by now
    // be lower than this.
    c.defineY(topo + Nota);
    c.defineAlinhamento(comum::Alinhamento::Direita);
    c.defineNegrito(true);
    c.paragrafo(QStringLiteral("Nota:   As massas aparentes e a umidade dos a-"));
    c.paragrafo(QStringLiteral("gregados são muitos variáveis. Recomenda-se "));
    c.paragrafo(QStringLiteral("verificação frequente destas grandezas."));
    c.defineNegrito(false);
}

} // namespace

// One record for the whole program, created at the first call with its default values. Page height
// and width are 0 in it until ConfigurandoFolha has run.
ConfiguracaoFolha& Configuracao() {
    static ConfiguracaoFolha c;
    return c;
}

void ConfigurandoFolha() {
    ConfiguracaoFolha& f = Configuracao();
    const comum::Impressoras& impressora = *comum::servicos().impressoras;
    // Starts from the orientation test alone; the page size below may still raise the state to 2.
    f.EstadoImpressora = impressora.mantemRetrato() ? 0 : 1;
    f.Margem = 500;
    f.Zoom = 70;
    const QSizeF pagina = impressora.tamanhoPagina();
    f.AlturaPagina = pagina.height() > 0 ? int(pagina.height()) : 0;
    f.LarguraPagina = pagina.width() > 0 ? int(pagina.width()) : 0;
    // A missing page size outranks the orientation problem. Because the state is replaced before
    // the messages, a printer with both conditions shows the second message and not two in a row.
    if (f.AlturaPagina == 0 || f.LarguraPagina == 0) f.EstadoImpressora = 2;
    if (f.EstadoImpressora == 1) {
        comum::TocaSom(1);
        comum::MsgBox(QStringLiteral("A impressora não permite impressão horizontal."), vb::OKOnly,
                      QStringLiteral("Impressora Normal"));
    } else if (f.EstadoImpressora == 2) {
        comum::TocaSom(1);
        comum::MsgBox(QStringLiteral("Tem que instalar uma impressora!") + QChar(13) +
                          QStringLiteral("Para utilizar todo recurso do Programa."),
                      vb::OKOnly, QStringLiteral("Instalar Impressora"));
    }
}

QStringList PartesProporcao(const QString& texto) {
    // Cut from the trimmed text, so that blanks around it never shorten the last part.
    const QString t = texto.trimmed();
    // Each search begins just after the colon before it, and a failed one passes -1 on, so p3 < 0
    // covers every case of too few colons. In "1:2:3:4" the colons are found at 1, 3 and 5.
    const qsizetype p1 = t.indexOf(u':');
    const qsizetype p2 = p1 >= 0 ? t.indexOf(u':', p1 + 1) : -1;
    const qsizetype p3 = p2 >= 0 ? t.indexOf(u':', p2 + 1) : -1;
    if (p3 < 0) return {};
    // The lengths leave out the colons on both sides: with p1 = 1 and p2 = 3 the second part is
    // mid(2, 1). With more than three colons the surplus stays in the last part.
    return {t.left(p1).trimmed(), t.mid(p1 + 1, p2 - p1 - 1).trimmed(), t.mid(p2 + 1, p3 - p2 - 1).trimmed(),
            t.mid(p3 + 1).trimmed()};
}

std::shared_ptr<comum::Documento> ImprimindoTraco(const QString& legenda, const Trabalho& t,
                                                  const RegistroTraco& registro) {
    const ConfiguracaoFolha& f = Configuracao();
    if (f.EstadoImpressora == 2) return nullptr;
    // Read once and handed on, so that the page header, the height test and the extra lines of
    // band 3 agree on whether the mix is stored.
    const bool armazenado = estado().FolhaAberta;

    Compositor c;
    c.iniciaDocumento();
    c.defineOrientacao(comum::Orientacao::Retrato);
    c.defineTamanhoPapel(QSizeF(f.LarguraPagina, f.AlturaPagina));
    c.margemEsquerda = c.margemDireita = c.margemSuperior = c.margemInferior = f.Margem;
    const QString logo = estado().CaminhoLogo;
    // A missing logo or one that is no picture leaves its box empty.
    if (!logo.isEmpty())
        c.figura(logo, QRectF(Compositor::mm(10), Compositor::mm(8), Compositor::mm(34), Compositor::mm(18)));

    c.defineCorCaneta(Qt::black);
    c.defineFonteCabecalho({QStringLiteral("Times"), 10, false, true});
    if (armazenado) {
        c.defineCabecalho(QStringLiteral("||") +
                          (registro.Plantao ? QStringLiteral("Traço em Uso - ") : QStringLiteral("Traço Inativo - ")) +
                          QStringLiteral("Criado em ") + Data(registro.DataDuvavoza) +
                          QStringLiteral(" - Preços de Cotação de ") + Data(registro.DataCotacao));
    } else {
        c.defineCabecalho(QStringLiteral("||Traço Experimental Gerado em ") + Data(comum::Hoje()));
    }
    c.defineRodape(QStringLiteral("||Traços de Concreto"));

    // Trimmed once and used twice: as the second title line on the page and between the brackets
    // of the document's title.
    const QString titulo = t.NomeTraco.trimmed();
    c.defineFonte({QStringLiteral("Times"), 16, true, true});
    c.defineCorTexto(Qt::black);
    c.defineAlinhamento(comum::Alinhamento::Esquerda);
    c.defineX(4500);
    c.defineY(500);
    c.paragrafo(QStringLiteral("Traço de Concreto"));
    c.defineX(4500);
    c.paragrafo(titulo);
    // The name and the slant change here for the rest of the sheet; the bands themselves set just
    // size, weight and colour.
    c.defineNomeFonte(QStringLiteral("Arial"));
    c.defineItalico(false);

    // Each band at its own top, or lower when what stands above reaches past it (a title or
    // material names long enough to take two lines), so that no band prints over another.
    DesenhaMassa(c, qMax(Faixa1, c.y()), t);
    DesenhaVolume(c, qMax(Faixa2, c.y()), t);
    // Band 3 is not split: when it no longer fits below, it goes whole to a page of its own.
    double topo = qMax(Faixa3, c.y());
    // The test uses the top after any push from band 2. On A4, about 16838 twips high, a margin of
    // 500 puts the limit at 16338, so a band at 12000 has 4338 twips of room.
    if (topo + AlturaCaracteristicas(t, armazenado) > c.alturaPagina() - c.margemInferior) {
        c.novaPagina();
        topo = c.margemSuperior;
    }
    DesenhaCaracteristicas(c, topo, t, armazenado, registro);

    // The pages are closed first and the title is set on the finished document, which the caller
    // then shares through the pointer.
    auto documento = std::make_shared<comum::Documento>(c.finalizaDocumento());
    documento->defineTitulo(legenda + QStringLiteral(" [") + titulo + u']');
    return documento;
}

} // namespace tracos
