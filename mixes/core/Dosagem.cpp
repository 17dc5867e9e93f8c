/*
 * Doses a new mix from the answers given, in steps that share one Trabalho record.
 * CalculandoDosagem finds the water, the cement and three sand percentages to choose from;
 * PesoSacoCimento and ConfereCimento find the bag weight and tell whether the mix can go on;
 * CalculandoQuantidades then turns the chosen percentage into quantities per batch and per cubic
 * metre. The order is binding, because the last step starts from the water and cement the first
 * one left in the record.
 */
#include "core/Dosagem.h"
#include "core/BancoDados.h"
#include "core/Trabalho.h"
#include "core/VB.h"
#include <cmath>
#include <limits>

namespace tracos {

namespace {

// Number of standard deviations added to the wanted strength; the next two are the constants of
// the Abrams curve that gives the water-cement ratio.
constexpr double FatorDesvio = 1.65;
constexpr double AbramsA = 114.3;
constexpr double AbramsB = 11.8;
constexpr double EspeAgregados = 2.65;
constexpr double VolumeMetro = 1000.0;

// A statement that fails leaves its target as it was.
void Atribui(double& alvo, double valor) {
    if (std::isfinite(valor)) alvo = valor;
}

// Whole as the runtime's integer conversion: half to even; a value out of the 16-bit range fails.
void AtribuiInteiro(int& alvo, double valor) {
    if (!std::isfinite(valor)) return;
    const double r = std::nearbyint(valor);
    // Tested after rounding, so 32767.4 is still accepted while 32768 leaves the target unchanged.
    if (r < std::numeric_limits<qint16>::min() || r > std::numeric_limits<qint16>::max()) return;
    alvo = int(r);
}

// The class text is a value, not a pattern: its pattern characters match only themselves.
QString PadraoContendo(const QString& texto) {
    QString p = QStringLiteral("*");
    for (const QChar c : texto) {
        // Brackets make each of these characters literal: "CP*" becomes "*CP[*]*".
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[')
            p += u'[' + QString(c) + u']';
        else
            p += c;
    }
    return p + u'*';
}

} // namespace

// The first marked use wins, and no mark at all gives 0, the same as the first use.
int UsoEscolhido(const std::array<bool, 4>& usos) {
    for (int i = 0; i < 4; ++i)
        if (usos[size_t(i)]) return i;
    return 0;
}

QString TextoFaixa(double valor) {
    // Fifteen digits hide binary noise such as 35.600000000000001. A tiny value that would print
    // with an exponent is written with two decimals, and a value not below zero gets a space in
    // place of the sign.
    QString texto = QString::number(valor, 'g', 15);
    if (texto.contains(u'e')) texto = QString::number(valor, 'f', 2);
    return valor >= 0 ? u' ' + texto : texto;
}

FaixaAreia CalculandoDosagem(Trabalho& t, const RespostasMago& r, const Consistencias& limites) {
    t.NomeTraco = r.NomeTraco;
    AtribuiInteiro(t.Resistencia, comum::Val(r.Resistencia));
    t.Classe = r.ClasseCimento.trimmed();
    t.ComRedutor = r.Plastificante;
    AtribuiInteiro(t.Abatimento, comum::Val(r.Abatimento));
    t.UmidadeAreia = comum::Val(r.Umidade) / 100;
    // A text that is no known gravel class gives a negative index, and the former maximum size
    // stays.
    const int pedra = ClassePedra(r.AgregadoGraudo.trimmed());
    if (pedra >= 0) t.DimensaoMaxima = DimensaoMaximaClasse(pedra);
    t.NomeComponente[3] = r.AgregadoGraudo;
    if (r.OpcaoForma >= 0 && r.OpcaoForma <= 2) {
        t.DesvioPadrao = DesvioPadraoOpcao(r.OpcaoForma);
        t.Dosagem = r.OpcaoForma;
    }
    t.ResistenciaCaracteristica = t.Resistencia;
    // A strength of 20 with a deviation of 4 is dosed for 1.65 * 4 + 20 = 26.6.
    t.ResistenciaDosagem = FatorDesvio * t.DesvioPadrao + t.ResistenciaCaracteristica;
    if (r.OpcaoTextura >= 0 && r.OpcaoTextura <= 2) t.FatorTextura = FatorTexturaOpcao(r.OpcaoTextura);
    // Slump, gravel size and texture must already be in the record, the only thing ConsumoAgua is
    // given. The reduction comes afterwards: 10% turns 200 into 180.
    Atribui(t.Agua, ConsumoAgua(t));
    if (t.ComRedutor) {
        t.FatorReducao = comum::Val(r.Reducao) / 100;
        Atribui(t.Agua, t.Agua * (1 - t.FatorReducao));
    } else {
        t.FatorReducao = 0;
    }
    const double kc = FatorClasse(t.Classe);
    t.NomeComponente[0] = QStringLiteral("Cimento ") + t.Classe;
    // ln of a class none of the four (kc 0) fails, and so does a dosage strength of 0.
    const double quociente = (AbramsA * kc) / t.ResistenciaDosagem;
    // With a factor of 1 and a dosage strength of 20 the quotient is 5.715 and the ratio about
    // 0.71. A quotient below 1 gives a negative ratio, hence a negative cement content, which
    // ConfereCimento reports.
    if (quociente > 0) Atribui(t.RelAguaCimento, std::log(quociente) / std::log(AbramsB));
    if (t.RelAguaCimento != 0) Atribui(t.Cimento, t.Agua / t.RelAguaCimento);

    FaixaAreia faixa;
    faixa.Uso = UsoEscolhido(r.Usos);
    t.Destino = faixa.Uso;
    double p = PercentualAreia(t, t.Cimento, r.Usos);
    p = std::round(p * 10) / 10; // one decimal, half away from zero
    // One point below, the value itself and one point above: 35.6 offers 34.6, 35.6 and 36.6.
    for (int i = 0; i < 3; ++i)
        faixa.Entradas[size_t(i)] = TextoFaixa(p + (i - 1));
    NomeConsistencia(t, r.Abatimento, limites);
    return faixa;
}

// Of several products whose name contains the class, the lowest code decides. No match gives 0,
// which ConfereCimento turns into a message.
double PesoSacoCimento(comum::BancoDados& banco, const QString& classe) {
    const QVariant peso = banco.valor(
        QStringLiteral("SELECT Peso FROM Produtos WHERE COMO(NomeProduto, ?) ORDER BY CodigoProduto LIMIT 1"),
        {PadraoContendo(classe.trimmed())});
    return peso.isNull() ? 0.0 : peso.toDouble();
}

// An empty result means the mix can go on. The negated comparisons also catch not-a-number, which
// a plain "<= 0" would let through.
FaltaCimento ConfereCimento(const Trabalho& t, double pesoSaco) {
    FaltaCimento f;
    if (!(pesoSaco > 0) || !std::isfinite(pesoSaco)) {
        f.Titulo = QStringLiteral("Falta o Cimento");
        f.Mensagem = QStringLiteral("Não encontrei o peso do saco do cimento da classe %1.").arg(t.Classe);
    } else if (!(t.Cimento > 0) || !std::isfinite(t.Cimento)) {
        // A negative content comes from a strength the class cannot reach: no mix to dose.
        f.Titulo = QStringLiteral("Falta o Cimento");
        f.Mensagem = QStringLiteral("O consumo de cimento calculado não é positivo.\r"
                                    "Confira a resistência desejada e a classe do cimento.");
    }
    return f;
}

void CalculandoQuantidades(Trabalho& t, const RespostasMago& r, double pesoSaco) {
    t.EspeAgregados = EspeAgregados;
    // Bags per cubic metre: 350 of cement in bags of 50 give 7. The batch is thus one bag, and n
    // must be taken before Cimento is calculated again below.
    const double n = t.Cimento / pesoSaco;
    t.EspeCim = NumeroDigitado(r.Massas[0]);
    t.AparCim = NumeroDigitado(r.Massas[1]);
    t.EspeMiu = NumeroDigitado(r.Massas[2]);
    t.AparMiu = NumeroDigitado(r.Massas[3]);
    t.EspeGra = NumeroDigitado(r.Massas[4]);
    t.AparGra = NumeroDigitado(r.Massas[5]);
    t.UmidadeAreia = NumeroDigitado(r.Umidade) / 100;
    // What cement and water leave of the 1000 litres is aggregate: 310 of cement at 3.1 takes 100,
    // water 200, and the other 700 litres weigh 1855 at 2.65.
    t.AgregadoTotal = ((VolumeMetro - t.Cimento / t.EspeCim) - t.Agua) * t.EspeAgregados;

    double s = 0;
    for (int i = 0; i < 4; ++i) {
        if (r.Usos[size_t(i)]) {
            // Follows the first marked use, as UsoEscolhido does; with none marked the percentage
            // is 0 and everything becomes gravel.
            s = comum::Val(r.FaixaEscolhida[size_t(i)]);
            break;
        }
    }
    t.Areia = t.AgregadoTotal * s / 100;
    t.Graudo = t.AgregadoTotal - t.Areia;
    // The split was made at the common density; this keeps each volume and gives it the material's
    // own mass. Gravel had to be taken from the total before this line changes the sand.
    t.Areia = (t.Areia * t.EspeMiu) / t.EspeAgregados;
    t.Graudo = (t.Graudo * t.EspeGra) / t.EspeAgregados;
    t.Areia = (t.UmidadeAreia + 1) * t.Areia;

    t.TracoCimento = t.Cimento / n;
    t.TracoAreia = t.Areia / n;
    // All the sand counts as coarse and all the gravel as the first one; the fine sand and the
    // second gravel keep what the record already held.
    t.TracoAreiaGrossa = t.TracoAreia;
    t.TracoGraudo = t.Graudo / n;
    t.TracoGraudoQde1 = t.TracoGraudo;
    t.TracoMaodeObra = t.MaodeObra / n;

    t.VolumeCimento = (1 / t.EspeCim) * t.TracoCimento;
    t.VolumeAreia = ((1 / t.EspeMiu) * t.TracoAreia) * (1 - t.UmidadeAreia);
    t.VolumeGraudo = (1 / t.EspeGra) * t.TracoGraudo;
    t.VolumeTraco = (t.VolumeAreia + t.VolumeCimento) + t.VolumeGraudo;
    // Batches per cubic metre: 800 litres of solids and batches of 100 make 8. The fallback of 1
    // keeps a zero volume out of the divisions.
    t.DeviroPorMetro = t.VolumeTraco <= 0 ? 1.0 : (VolumeMetro - t.Agua) / t.VolumeTraco;

    t.Cimento = t.DeviroPorMetro * t.TracoCimento;
    t.AreiaFina = t.TracoAreiaFina * t.DeviroPorMetro;
    t.AreiaGrossa = t.DeviroPorMetro * t.TracoAreia;
    t.Graudo1 = t.DeviroPorMetro * t.TracoGraudo;
    t.Graudo2 = t.TracoGraudoQde2 * t.DeviroPorMetro;
    t.Areia = t.AreiaFina + t.AreiaGrossa;
    t.Graudo = t.Graudo2 + t.Graudo1;

    t.TracoAgua = t.Agua / t.DeviroPorMetro;
    // Water carried by damp sand is taken off: 700 of sand at 0.05 brings 33.25, so 200 falls to
    // 166.75.
    t.AguaAdic = t.Agua - ((1 - t.UmidadeAreia) * t.Areia) * t.UmidadeAreia;
    t.TracoAguaAdic = t.AguaAdic / t.DeviroPorMetro;

    // From here on, litres are mass divided by the apparent density, first per batch and then per
    // cubic metre.
    t.TracoCimentoLitros = t.TracoCimento / t.AparCim;
    t.TracoAreiaFinaLitros = t.TracoAreiaFina / t.AparMiu;
    t.TracoAreiaGrossaLitros = t.TracoAreia / t.AparMiu;
    t.TracoGraudo1Litros = t.TracoGraudo / t.AparGra;
    t.TracoGraudo2Litros = t.TracoGraudoQde2 / t.AparGra;

    t.CimentoLitros = t.Cimento / t.AparCim;
    t.AreiaFinaLitros = t.AreiaFina / t.AparMiu;
    t.AreiaGrossaLitros = t.AreiaGrossa / t.AparMiu;
    t.Graudo1Litros = t.Graudo1 / t.AparGra;
    t.Graudo2Litros = t.Graudo2 / t.AparGra;
    t.AreiaLitros = t.AreiaGrossaLitros + t.AreiaFinaLitros;
    t.GraudoLitros = t.Graudo2Litros + t.Graudo1Litros;
}

} // namespace tracos
