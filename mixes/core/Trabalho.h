#pragma once
// The working values of the mix being dosed: one record for the whole run, shared by the editor,
// the wizard and the printed sheet (the program's state owns the instance), and the small formulas
// every dosing path uses. Volumes in litres, masses in kilograms, strengths in MPa.
#include <QString>
#include <array>

namespace tracos {

struct Trabalho {
    // State of the calculation.
    bool Calculando = false; // a recalculation or a copy is writing the editor's fields
    int LinhaEditada = 100;  // per-batch row 0..9 just typed, 11..20 a per-m3 row, 100 none

    // The wizard's result flag and what the sheet prints of it.
    bool TracoDoAssistente = false;
    std::array<QString, 7> NomeComponente; // grid rows 0..6
    std::array<QString, 2> UnidadeAditivo;

    // Characteristics.
    QString NomeTraco;
    int Resistencia = 0;
    double ResistenciaCaracteristica = 0;
    double ResistenciaDosagem = 0;
    double DesvioPadrao = 0;
    QString Classe;
    int Dosagem = 0; // 0 mass, 1 volume with moisture control, 2 volume without
    int Destino = 0; // 0 ordinary, 1 thin pieces, 2 fair-faced, 3 pumped
    double FatorTextura = 0;
    double DimensaoMaxima = 0;
    int Abatimento = 0;
    QString Consistencia;
    bool ComRedutor = false;
    double FatorReducao = 0;
    double UmidadeAreia = 0; // fraction
    double EspeCim = 0;
    double AparCim = 0;
    double EspeMiu = 0;
    double AparMiu = 0;
    double EspeGra = 0;
    double AparGra = 0;
    double EspeAgregados = 0;

    // Absolute volumes of one batch and batches per cubic metre.
    double VolumeCimento = 0;
    double VolumeAreia = 0;
    double VolumeGraudo = 0;
    double VolumeTraco = 0;
    double DeviroPorMetro = 0;

    // Per batch.
    double TracoCimento = 0, TracoCimentoLitros = 0;
    double TracoAreiaFina = 0, TracoAreiaFinaLitros = 0;
    double TracoAreiaGrossa = 0, TracoAreiaGrossaLitros = 0;
    double TracoGraudoQde1 = 0, TracoGraudo1Litros = 0;
    double TracoGraudoQde2 = 0, TracoGraudo2Litros = 0;
    double TracoAreia = 0, TracoAreiaLitros = 0;
    double TracoGraudo = 0, TracoGraudoLitros = 0;
    double TracoAditivoQde1 = 0;
    double TracoAditivoQde2 = 0;
    double TracoAguaAdic = 0;
    double TracoAgua = 0;
    double TracoMaodeObra = 0;

    // Per cubic metre.
    double Cimento = 0, CimentoLitros = 0;
    double AreiaFina = 0, AreiaFinaLitros = 0;
    double AreiaGrossa = 0, AreiaGrossaLitros = 0;
    double Graudo1 = 0, Graudo1Litros = 0;
    double Graudo2 = 0, Graudo2Litros = 0;
    double Areia = 0, AreiaLitros = 0;
    double Graudo = 0, GraudoLitros = 0;
    double AditivoQde1 = 0;
    double AditivoQde2 = 0;
    double AguaAdic = 0;
    double Agua = 0;
    double MaodeObra = 0;

    // Results.
    double RelAguaCimento = 0;
    QString PropMassa;
    QString PropVolume;
    QString RelAgregCimento;
    QString PesoTraco;
    QString Peso;
    double PrecoCustoSemPerda = 0;
    double AgregadoTotal = 0;
};

// The value of grid row 0..9 per batch / per cubic metre: rows 0..4 in kilograms when porMassa,
// in litres otherwise; rows 5..9 the admixtures, water to add, water and labour.
double& ValorTraco(Trabalho& t, int linha, bool porMassa);
double& ValorMetro(Trabalho& t, int linha, bool porMassa);

// Dosage tables. Coarse aggregate class of a product name (exact compare): 0 "Pedrisco" .. 3
// "Pedra 2", -1 for any other name.
int ClassePedra(const QString& nomeProduto);
double DimensaoMaximaClasse(int classe); // 4.8, 9.5, 19, 25; 0 for -1
// Dmax of the two gravels: a gravel counts when its per-batch quantity is above 0 and its name,
// trimmed, is one of the four classes; the larger class decides; 0 when neither counts.
double DimensaoMaximaPedras(const QString& nome1, double quantidade1, const QString& nome2, double quantidade2);
double FatorTexturaOpcao(int opcao);       // 0.9, 1.0, 1.05; 0 for no option
double DesvioPadraoOpcao(int opcao);       // 4.0, 5.5, 7.0; 0 for no option
double FatorClasse(const QString& classe); // kc: "25" 0.8, "32" 1, "40" and "ARI" 1.25, else 0

// Water demand in l/m3 from DimensaoMaxima, FatorTextura and Abatimento; 0 when Dmax <= 0.
// A negative slump gives NaN (the caller abandons the step).
double ConsumoAgua(const Trabalho& t);

// Sand share in percent of the aggregate at cement content `cimento` (kg/m3). The first use option
// set (0..3) is stored in Destino and added to every point; with none set Destino is kept.
double PercentualAreia(Trabalho& t, const double& cimento, const std::array<bool, 4>& usos);

// Sets Consistencia from the slump as typed and the four limits of `Consistencias` (Abate1..4, as
// stored; an empty limit reads 0). A slump equal to a limit belongs to the drier class.
void NomeConsistencia(Trabalho& t, const QString& abatimento, const std::array<QString, 4>& limites);

// Presumed characteristic strength, 0 when not positive. `opcaoMedida` is the editor's measurement
// option set (0..2; any other value: none, DesvioPadrao kept); `classe` the cement-class text.
// Writes DesvioPadrao and ResistenciaDosagem.
double ResistenciaPresumida(Trabalho& t, int opcaoMedida, const QString& classe);

// A typed number with a decimal comma made readable: blank becomes "0", the first comma a point.
// The argument is changed the same way. Read the result with comum::Val.
QString TrocaVirgula(QString& texto);
// comum::Val(TrocaVirgula(texto)) on a copy: how the program reads a typed number.
double NumeroDigitado(const QString& texto);

// Clears the derived values: proportion and weight texts, every quantity per batch and per m3,
// ComRedutor. Characteristics, volumes, DeviroPorMetro, RelAguaCimento and PrecoCustoSemPerda stay.
// The editor empties its own grids, cost, header and information fields.
void ZerandoVariaveis(Trabalho& t);

} // namespace tracos
