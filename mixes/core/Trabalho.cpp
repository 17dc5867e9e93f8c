/*
 * Holds the tables and formulas that dosing rests on, together with access to the working
 * quantities by grid row. The lookups are pure functions that answer 0 or -1 for an unknown
 * choice, and the formulas build on them: gravel names give a class, the class a maximum size, and
 * the size the water demand. The functions taking a non-const Trabalho also store intermediate
 * results in it, so calling them changes the shared record.
 */
#include "Trabalho.h"
#include "core/VB.h"
#include <cmath>

namespace tracos {

// Returns a reference into t, so callers can assign through it as ZerandoVariaveis does. Rows from
// 5 on ignore porMassa, and a row outside 0..8 lands on labour, so a mark such as 100 must not be
// passed in.
double& ValorTraco(Trabalho& t, int linha, bool porMassa) {
    switch (linha) {
    case 0:
        return porMassa ? t.TracoCimento : t.TracoCimentoLitros;
    case 1:
        return porMassa ? t.TracoAreiaFina : t.TracoAreiaFinaLitros;
    case 2:
        return porMassa ? t.TracoAreiaGrossa : t.TracoAreiaGrossaLitros;
    case 3:
        return porMassa ? t.TracoGraudoQde1 : t.TracoGraudo1Litros;
    case 4:
        return porMassa ? t.TracoGraudoQde2 : t.TracoGraudo2Litros;
    case 5:
        return t.TracoAditivoQde1;
    case 6:
        return t.TracoAditivoQde2;
    case 7:
        return t.TracoAguaAdic;
    case 8:
        return t.TracoAgua;
    default:
        return t.TracoMaodeObra;
    }
}

double& ValorMetro(Trabalho& t, int linha, bool porMassa) {
    switch (linha) {
    case 0:
        return porMassa ? t.Cimento : t.CimentoLitros;
    case 1:
        return porMassa ? t.AreiaFina : t.AreiaFinaLitros;
    case 2:
        return porMassa ? t.AreiaGrossa : t.AreiaGrossaLitros;
    case 3:
        return porMassa ? t.Graudo1 : t.Graudo1Litros;
    case 4:
        return porMassa ? t.Graudo2 : t.Graudo2Litros;
    case 5:
        return t.AditivoQde1;
    case 6:
        return t.AditivoQde2;
    case 7:
        return t.AguaAdic;
    case 8:
        return t.Agua;
    default:
        return t.MaodeObra;
    }
}

// The names stand in order of growing size, and DimensaoMaximaPedras relies on that when it takes
// the larger index. The index also selects the entry in DimensaoMaximaClasse.
int ClassePedra(const QString& nomeProduto) {
    static const char* const nomes[] = {"Pedrisco", "Pedra 0", "Pedra 1", "Pedra 2"};
    for (int i = 0; i < 4; ++i)
        if (nomeProduto == QLatin1String(nomes[i])) return i;
    return -1;
}

double DimensaoMaximaClasse(int classe) {
    static const double dmax[] = {4.8, 9.5, 19, 25};
    return classe >= 0 && classe < 4 ? dmax[classe] : 0;
}

// A gravel that does not count becomes -1 and loses to any real class. "Pedra 1" with 10 and
// "Pedra 2" with 0 give classes 2 and -1, hence 19.
double DimensaoMaximaPedras(const QString& nome1, double quantidade1, const QString& nome2, double quantidade2) {
    const int c1 = quantidade1 > 0 ? ClassePedra(nome1.trimmed()) : -1;
    const int c2 = quantidade2 > 0 ? ClassePedra(nome2.trimmed()) : -1;
    return DimensaoMaximaClasse(std::max(c1, c2));
}

double FatorTexturaOpcao(int opcao) {
    static const double k[] = {0.9, 1.0, 1.05};
    return opcao >= 0 && opcao < 3 ? k[opcao] : 0;
}

double DesvioPadraoOpcao(int opcao) {
    static const double sd[] = {4.0, 5.5, 7.0};
    return opcao >= 0 && opcao < 3 ? sd[opcao] : 0;
}

double FatorClasse(const QString& classe) {
    const QString c = classe.trimmed();
    if (c == QLatin1String("25")) return 0.8;
    if (c == QLatin1String("32")) return 1.0;
    if (c == QLatin1String("40") || c == QLatin1String("ARI")) return 1.25;
    return 0;
}

double ConsumoAgua(const Trabalho& t) {
    // Without a size the power below would be zero and the division meaningless. For slump 100,
    // texture 1.0 and size 19 the formula gives about 203 litres.
    if (t.DimensaoMaxima <= 0) return 0;
    // Kept in this order of evaluation, so the results agree to the last digit with stored mixes.
    return (std::pow(static_cast<double>(t.Abatimento), 0.1) * (t.FatorTextura * 218)) /
           std::pow(t.DimensaoMaxima, 0.18);
}

double PercentualAreia(Trabalho& t, const double& cimento, const std::array<bool, 4>& usos) {
    static const double X[6] = {250, 300, 350, 400, 450, 500};
    // Not static, unlike X, because the use option shifts these points for the current call only.
    double Y[6] = {39, 38, 37, 36, 35, 34};
    for (int u = 0; u < 4; ++u) {
        if (!usos[u]) continue;
        t.Destino = u;
        for (double& y : Y)
            y += u;
        break;
    }
    const double x = cimento;
    double soma = 0;
    for (int i = 0; i < 6; ++i) {
        double l = 1;
        // Lagrange interpolation: l ends as 1 at its own point and 0 at the other five. The points
        // lie on a line falling 1 per 50 kg, so 375 gives 36.5, and 38.5 when the use option is 2.
        // Contents outside 250..500 follow the same line.
        for (int j = 0; j < 6; ++j)
            if (j != i) l = ((x - X[j]) * l) / (X[i] - X[j]);
        soma += Y[i] * l;
    }
    return soma;
}

// The first limit the slump exceeds decides, so the limits are expected in falling order. With
// 200, 150, 100 and 50, a slump of 150 passes only the third and is "Plástica".
void NomeConsistencia(Trabalho& t, const QString& abatimento, const std::array<QString, 4>& limites) {
    static const char* const nomes[] = {"Líquida", "Fluida", "Plástica", "Plástica Seca"};
    const double s = comum::Val(abatimento);
    for (int i = 0; i < 4; ++i) {
        if (s > comum::Val(limites[i])) {
            t.Consistencia = QString::fromUtf8(nomes[i]);
            return;
        }
    }
    t.Consistencia = QStringLiteral("Seca");
}

// Reads RelAguaCimento, which must be current. Class "32", ratio 0.5 and option 0 give 114.3 /
// 3.435 = 33.3, less 4.0 * 1.65 = 6.6, so about 26.7. An unknown class has factor 0 and ends at 0.
double ResistenciaPresumida(Trabalho& t, int opcaoMedida, const QString& classe) {
    if (opcaoMedida >= 0 && opcaoMedida < 3) t.DesvioPadrao = DesvioPadraoOpcao(opcaoMedida);
    const double kc = FatorClasse(classe);
    t.ResistenciaDosagem = (kc * 114.3) / std::pow(11.8, t.RelAguaCimento);
    const double p = t.ResistenciaDosagem - t.DesvioPadrao * 1.65;
    return p > 0 ? p : 0;
}

QString TrocaVirgula(QString& texto) {
    if (texto.trimmed().isEmpty()) texto = QStringLiteral("0");
    const qsizetype virgula = texto.indexOf(QLatin1Char(','));
    if (virgula >= 0) texto[virgula] = QLatin1Char('.');
    return texto;
}

double NumeroDigitado(const QString& texto) {
    QString copia = texto;
    return comum::Val(TrocaVirgula(copia));
}

void ZerandoVariaveis(Trabalho& t) {
    t.PropMassa.clear();
    t.PropVolume.clear();
    t.RelAgregCimento.clear();
    t.PesoTraco.clear();
    t.Peso.clear();
    // Both values of porMassa are needed to reach the kilogram and the litre fields; rows 5..9 are
    // merely zeroed twice.
    for (bool porMassa : {true, false})
        for (int linha = 0; linha < 10; ++linha) {
            ValorTraco(t, linha, porMassa) = 0;
            ValorMetro(t, linha, porMassa) = 0;
        }
    // These sums have no grid row, so the loop does not reach them.
    t.TracoAreia = t.TracoAreiaLitros = t.TracoGraudo = t.TracoGraudoLitros = 0;
    t.Areia = t.AreiaLitros = t.Graudo = t.GraudoLitros = 0;
    t.ComRedutor = false;
}

} // namespace tracos
