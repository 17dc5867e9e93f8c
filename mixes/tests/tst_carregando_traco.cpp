// The load of a stored mix for printing: a table of rows (mass and volume, no quantities, the Dmax
// rule, admixtures with and without product or unit, titles, bad and empty columns) each loaded
// over the record of another mix, so nothing of that one may show through; and the load against
// the editor's recalculation on the same mix and water; and the preview window that loads the
// editor's current row each time it is shown.
#include "core/CarregandoTraco.h"
#include "core/Cursor.h"
#include "core/Estado.h"
#include "core/ReCalculo.h"
#include "core/Trabalho.h"
#include "core/VB.h"
#include "testing/Fixture.h"
#include "tst_traco_janela.h"
#include "ui/ImpTraco.h"
#include "ui/VisualizaVisor.h"
#include <QTest>
#include <cmath>
#include <functional>
#include <limits>

using namespace tracos;

namespace {

// Products and units of the fixture, by code.
enum : int {
    // The codes run on from 9001 without gaps, Pedrisco 9002 up to AditivoApostrofo 9011, so a new
    // product goes before SemProduto. 9999 is left out of the products inserted by initTestCase,
    // which makes it a code that points at nothing.
    Cimento32 = 9001,
    Pedrisco,
    Pedra0,
    Pedra1,
    Pedra2,
    Pedra1Minuscula,
    AditivoLitro,
    AditivoSemUnidade,
    CimentoCurto,
    Pedra2ComBrancos,
    AditivoApostrofo,
    SemProduto = 9999
};

// The worked mass mix of the editor's tests: 50 kg cement, 60 + 40 sand, 150 of "Pedra 1",
// moisture 6 %, water 200 l/m3. The per-m3 columns hold nonsense the load must not read.
QVariantMap linhaBase() {
    // Callers change a copy of this map by column name. VolumeBase and NBase repeat its densities,
    // quantities, moisture and water as plain numbers, so a change here must be made there too,
    // and in mesmoQueARecalculacao, which relies on the same densities.
    return {{"NomeTraco", "Traço A"},
            {"TracoVariante", 3},
            {"ReducaoAgua", "0"},
            {"Destino", 1},
            {"Dosagem", 0},
            {"Volumetrico", 0},
            {"Textura", 1},
            {"Fator", "80"},
            {"Umidade", 6},
            {"EspeCim", 3.10},
            {"AparCim", 1.43},
            {"EspeMiu", 2.61},
            {"AparMiu", 1.20},
            {"EspeGra", 2.72},
            {"AparGra", 1.38},
            {"TracoCimento", 50},
            {"TracoAreiaFina", 60},
            {"TracoAreiaGrossa", 40},
            {"TracoGraudoQde1", 150},
            {"TracoGraudoQde2", 0},
            {"TracoCimentoCod", Cimento32},
            {"TracoGraudoCod1", Pedra1},
            {"Agua", 200},
            {"MaodeObra", 3},
            {"PesoTraco", 320.5},
            {"Peso", 2396.75},
            {"Resistencia", 24},
            {"Cimento", 999},
            {"AreiaFina", 999},
            {"TracoMaodeObra", 77},
            {"Plantao", -1},
            {"DataDuvavoza", "2009-08-01"},
            {"DataCotacao", "2009-08-15 10:30:00"},
            {"Perda", 5},
            {"PrecoCustoSemPerda", 1234500}};
}

// Batches per m3 of the base row: 800 l of solids over the solid volume of one batch.
const double VolumeBase = 50 / 3.10 + 100 * 0.94 / 2.61 + 150 / 2.72;
// 800 is 1000 l less the 200 l of water. Sand enters dry: 100 kg at 6 % moisture counts as 94 kg.
// The batch is then 16.13 + 36.02 + 55.15 = 107.29 l of solids, which gives about 7.456 batches
// per m3 and some 372.8 kg of cement.
const double NBase = 800 / VolumeBase;

// A mix of another kind loaded before each case: by volume, flaky gravel, no moisture control,
// a reducer, an admixture, strength 40.
QVariantMap linhaAnterior() {
    // Apart from the cement code, each column this row shares with the base row holds a different
    // value, so a field the second load forgets to set shows up as a wrong number. Both admixtures
    // are filled because the base row has none.
    return {{"NomeTraco", "Anterior"},
            {"TracoVariante", 7},
            {"ReducaoAgua", "12"},
            {"Destino", 3},
            {"Dosagem", 2},
            {"Volumetrico", 2},
            {"Textura", 2},
            {"Fator", "120"},
            {"Umidade", 4},
            {"EspeCim", 3.0},
            {"AparCim", 1.5},
            {"EspeMiu", 2.6},
            {"AparMiu", 1.4},
            {"EspeGra", 2.7},
            {"AparGra", 1.5},
            {"TracoCimento", 30},
            {"TracoAreiaFina", 40},
            {"TracoAreiaGrossa", 20},
            {"TracoGraudoQde1", 60},
            {"TracoGraudoQde2", 20},
            {"TracoCimentoCod", Cimento32},
            {"TracoGraudoCod1", Pedrisco},
            {"TracoGraudoCod2", Pedra2},
            {"TracoAditivoCod1", AditivoLitro},
            {"TracoAditivoQde1", 0.7},
            {"TracoAditivoCod2", AditivoLitro},
            {"TracoAditivoQde2", 0.2},
            {"Agua", 170},
            {"MaodeObra", 9},
            {"PesoTraco", 111},
            {"Peso", 2222},
            {"Resistencia", 40}};
}

// In an expectation this means "must not be a number". It needs the special case in igual(), since
// NaN compares unequal even to itself.
const double NaN = std::numeric_limits<double>::quiet_NaN();

// A working value by name, for the expectation tables.
QVariant campo(const Trabalho& t, const QString& nome) {
    using Leitor = std::function<QVariant(const Trabalho&)>;
// The member's own name becomes the lookup key, so key and field can't drift apart, and a renamed
// member stops the build instead of failing at run time.
#define CAMPO(m) std::pair<QString, Leitor>(QStringLiteral(#m), [](const Trabalho& t) { return QVariant(t.m); })
    // Built on the first call and kept for the later ones, as campo() runs once for each expected
    // value of each row.
    static const QHash<QString, Leitor> campos = [] {
        QHash<QString, Leitor> h = {CAMPO(FatorReducao),
                                    CAMPO(DesvioPadrao),
                                    CAMPO(FatorTextura),
                                    CAMPO(DimensaoMaxima),
                                    CAMPO(UmidadeAreia),
                                    CAMPO(EspeCim),
                                    CAMPO(EspeAgregados),
                                    CAMPO(VolumeCimento),
                                    CAMPO(VolumeTraco),
                                    CAMPO(DeviroPorMetro),
                                    CAMPO(TracoCimento),
                                    CAMPO(TracoCimentoLitros),
                                    CAMPO(TracoAreiaFina),
                                    CAMPO(TracoAreiaLitros),
                                    CAMPO(TracoGraudo),
                                    CAMPO(TracoGraudoQde1),
                                    CAMPO(TracoGraudoLitros),
                                    CAMPO(TracoAditivoQde1),
                                    CAMPO(TracoAditivoQde2),
                                    CAMPO(TracoAgua),
                                    CAMPO(TracoAguaAdic),
                                    CAMPO(TracoMaodeObra),
                                    CAMPO(Cimento),
                                    CAMPO(CimentoLitros),
                                    CAMPO(Areia),
                                    CAMPO(AreiaFina),
                                    CAMPO(Graudo),
                                    CAMPO(GraudoLitros),
                                    CAMPO(AditivoQde1),
                                    CAMPO(AditivoQde2),
                                    CAMPO(AguaAdic),
                                    CAMPO(Agua),
                                    CAMPO(MaodeObra),
                                    CAMPO(RelAguaCimento),
                                    CAMPO(NomeTraco),
                                    CAMPO(Classe),
                                    CAMPO(Destino),
                                    CAMPO(Abatimento),
                                    CAMPO(ComRedutor),
                                    CAMPO(Resistencia),
                                    CAMPO(PropMassa),
                                    CAMPO(PropVolume),
                                    CAMPO(RelAgregCimento),
                                    CAMPO(PesoTraco),
                                    CAMPO(Peso),
                                    CAMPO(TracoDoAssistente)};
        // Array entries get a numbered key. By the expectations below, Nome0 is the cement, Nome3
        // and Nome4 the two stones, Nome5 and Nome6 the two admixtures; Unidade0 and Unidade1
        // belong to those last two.
        for (int i = 0; i < 7; ++i)
            h.insert(QStringLiteral("Nome%1").arg(i),
                     [i](const Trabalho& t) { return QVariant(t.NomeComponente[size_t(i)]); });
        for (int i = 0; i < 2; ++i)
            h.insert(QStringLiteral("Unidade%1").arg(i),
                     [i](const Trabalho& t) { return QVariant(t.UnidadeAditivo[size_t(i)]); });
        return h;
    }();
#undef CAMPO
    // An unknown name yields an empty function and so an invalid QVariant, which carga() reports
    // as a failure. A misspelt expectation therefore can't pass unnoticed.
    const auto f = campos.value(nome);
    return f ? f(t) : QVariant();
}

// The type of the expected value picks the rule: a double is compared with a tolerance, anything
// else exactly. Write 0.0 and not 0 when the field is a real.
bool igual(const QVariant& obtido, const QVariant& esperado) {
    if (esperado.typeId() == QMetaType::Double) {
        const double o = obtido.toDouble(), e = esperado.toDouble();
        // Must come before the tolerance test, where a NaN makes the comparison false. For the
        // same reason a NaN result against a finite expectation fails on the next line.
        if (std::isnan(e)) return std::isnan(o);
        // Relative above 1 and absolute below it: 372.8 may be off by about 3.7e-7, while an
        // expected 0.0 still allows 1e-9.
        return std::abs(o - e) <= 1e-9 * std::max(1.0, std::abs(e));
    }
    return obtido == esperado;
}

using Campos = QVariantMap;

} // namespace

// The slots share one database, and the mixes they insert stay in it. Tests stay apart because
// each reads its row back by the code insere() returned.
class TstCarregandoTraco : public QObject {
    Q_OBJECT
    comum::teste::PastaDadosTeste dados;
    // Declared after `dados`, which opens it, so it is destroyed first.
    std::unique_ptr<comum::BancoDados> banco;

    // Names, marks and values are gathered in one pass over the map, which keeps the three lists
    // aligned. A column set to QVariant() is still named in the statement with an empty value,
    // unlike one missing from the map. The returned code is what cursor() looks up.
    qint64 insere(const QVariantMap& linha) {
        QStringList nomes, marcas;
        QVariantList valores;
        for (auto it = linha.begin(); it != linha.end(); ++it) {
            nomes << it.key();
            marcas << "?";
            valores << it.value();
        }
        banco->executa("INSERT INTO Deviro (" + nomes.join(", ") + ") VALUES (" + marcas.join(", ") + ")", valores);
        return banco->ultimoCodigo();
    }
    comum::Cursor cursor(qint64 codigo) {
        comum::FonteCursor f;
        f.tabela = "Deviro";
        f.onde = "Codigo = ?";
        f.parametros = {codigo};
        comum::Cursor c(*banco, f);
        // A code without a row leaves the cursor at EOF instead of moving it; semLinhaAtual
        // depends on getting such a cursor back.
        if (!c.EOF()) c.MoveFirst();
        return c;
    }
    // Both loads go into the same record, which is the point: loading into a fresh Trabalho would
    // hide a field that CarregandoTraco fails to reset.
    Trabalho carregaSobreAnterior(const QVariantMap& linha) {
        Trabalho t;
        auto anterior = cursor(insere(linhaAnterior()));
        CarregandoTraco(anterior, t);
        auto rs = cursor(insere(linha));
        CarregandoTraco(rs, t);
        return t;
    }

private slots:
    // Qt Test runs this once, before the first test, so the products and the unit exist when any
    // mix is loaded.
    void initTestCase() {
        banco = dados.abre();
        banco->executa("INSERT INTO Unidades (CodigoUnidade, NomeUnidade) VALUES (901, 'litro')");
        // Several names are chosen to probe the load: a lower-case "pedra 1", a "Pedra 2" with
        // trailing blanks, a cement with nothing after the word, an apostrophe, and an admixture
        // whose unit is null.
        const QList<std::tuple<int, QString, QVariant>> produtos = {
            {Cimento32, "Cimento 32", 902},     {Pedrisco, "Pedrisco", 902},
            {Pedra0, "Pedra 0", 902},           {Pedra1, "Pedra 1", 902},
            {Pedra2, "Pedra 2", 902},           {Pedra1Minuscula, "pedra 1", 902},
            {AditivoLitro, "Aditivo L", 901},   {AditivoSemUnidade, "Aditivo S", QVariant()},
            {CimentoCurto, "Cimento", 902},     {Pedra2ComBrancos, "Pedra 2   ", 902},
            {AditivoApostrofo, "Adit'ivo", 901}};
        for (const auto& [codigo, nome, unidade] : produtos)
            banco->executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, Unidade) VALUES (?, ?, ?)",
                           {codigo, nome, unidade});
    }

    // Each row changes the base row by `muda` and is loaded over the other mix; `espera` lists the
    // working values it must give (reals to 1e-9, NaN as "not a number").
    void carga_data() {
        // Column names and types here must match the QFETCH lines of carga(), or the fetch fails
        // at run time.
        QTest::addColumn<Campos>("muda");
        QTest::addColumn<Campos>("espera");

        const double n = NBase;
        // The base row unchanged. 100 kg sand and 150 kg stone over 50 kg cement give 1:2,00:3,00,
        // and 200 l over 372.8 kg adds 0,54. Sand brings 0.94 x 745.6 x 0.06 = 42.05 l of water,
        // so 157.95 l remain to be added. The class keeps the blank before "32".
        QTest::newRow("massa") << Campos{}
                               << Campos{{"NomeTraco", "Traço A - 03"},
                                         {"Classe", " 32"},
                                         {"Nome0", "Cimento 32"},
                                         {"Nome3", "Pedra 1"},
                                         {"Nome4", ""},
                                         {"Nome5", ""},
                                         {"Nome6", ""},
                                         {"Unidade0", ""},
                                         {"TracoAditivoQde1", 0.0},
                                         {"AditivoQde2", 0.0},
                                         {"FatorReducao", 0.0},
                                         {"ComRedutor", false},
                                         {"Destino", 1},
                                         {"DesvioPadrao", 4.0},
                                         {"FatorTextura", 1.0},
                                         {"DimensaoMaxima", 19.0},
                                         {"Abatimento", 80},
                                         {"UmidadeAreia", 0.06},
                                         {"EspeAgregados", 2.65},
                                         {"VolumeCimento", 50 / 3.10},
                                         {"TracoCimentoLitros", 50 / 1.43},
                                         {"VolumeTraco", VolumeBase},
                                         {"DeviroPorMetro", n},
                                         {"Cimento", 50 * n},
                                         {"AreiaFina", 60 * n},
                                         {"Areia", 100 * n},
                                         {"Graudo", 150 * n},
                                         {"CimentoLitros", 50 * n / 1.43},
                                         {"GraudoLitros", 150 * n / 1.38},
                                         {"Agua", 200.0},
                                         {"AguaAdic", 200 - 0.94 * 100 * n * 0.06},
                                         {"TracoAgua", 200 / n},
                                         {"MaodeObra", 3.0},
                                         {"TracoMaodeObra", 3 / n},
                                         {"RelAguaCimento", 0.0},
                                         {"PropMassa", "1:2,00:3,00:" + comum::Format(200 / (50 * n), "0.00")},
                                         {"RelAgregCimento", "1:5,00"},
                                         {"PesoTraco", "320,5"},
                                         {"Peso", "2396,75"},
                                         {"Resistencia", 24},
                                         {"TracoDoAssistente", false}};

        // 36 l cement, 50 + 30 l sand, 80 l "Pedra 1" and 30 l "Pedra 2"; water 180.
        const double solidos = 1.43 / 3.10 * 36 + 1.20 / 2.61 * 80 * 0.94 + 1.38 / 2.72 * 110;
        // Litres become solid volume through apparent over specific density: 16.61 for cement,
        // 34.57 for sand after the 0.94, 55.81 for stone, 106.99 in all. With 180 l of water, 820
        // l are left for solids, or about 7.664 batches.
        const double nv = 820 / solidos;
        // The stored figures are now litres and the kilograms follow from the apparent density: 36
        // l of cement weigh 51.48 kg and 110 l of stone 151.8 kg. With two stones in use the
        // larger sets the maximum size, 25 here.
        QTest::newRow("volume com controle")
            << Campos{{"Volumetrico", 1},
                      {"Dosagem", 1},
                      {"TracoCimento", 36},
                      {"TracoAreiaFina", 50},
                      {"TracoAreiaGrossa", 30},
                      {"TracoGraudoQde1", 80},
                      {"TracoGraudoQde2", 30},
                      {"TracoGraudoCod2", Pedra2},
                      {"Agua", 180}}
            << Campos{{"TracoCimentoLitros", 36.0}, {"TracoCimento", 36 * 1.43}, {"TracoAreiaLitros", 80.0},
                      {"TracoGraudoLitros", 110.0}, {"TracoGraudo", 110 * 1.38}, {"DeviroPorMetro", nv},
                      {"CimentoLitros", 36 * nv},   {"Cimento", 36 * nv * 1.43}, {"TracoAgua", 180 / nv},
                      {"DimensaoMaxima", 25.0},     {"DesvioPadrao", 5.5}};
        // Form 2 reads the quantities as litres just as form 1 does: 50 l of cement become 71.5
        // kg. Dosage 2 gives a deviation of 7.0, against 4.0 for 0 and 5.5 for 1.
        QTest::newRow("volume sem controle")
            << Campos{{"Volumetrico", 2}, {"Dosagem", 2}}
            << Campos{{"TracoCimentoLitros", 50.0}, {"TracoCimento", 50 * 1.43}, {"DesvioPadrao", 7.0}};

        // With known densities and no solids the factor falls back to 1 instead of dividing by
        // zero, so the batch water equals the 200 l per m3. A stone without quantity sets no
        // maximum size, and proportions over zero cement stay blank.
        QTest::newRow("quantidades zero")
            << Campos{{"TracoCimento", 0}, {"TracoAreiaFina", 0}, {"TracoAreiaGrossa", 0}, {"TracoGraudoQde1", 0}}
            << Campos{{"VolumeTraco", 0.0}, {"DeviroPorMetro", 1.0}, {"Cimento", 0.0},  {"TracoAgua", 200.0},
                      {"AguaAdic", 200.0},  {"DimensaoMaxima", 0.0}, {"PropMassa", ""}, {"PropVolume", ""}};

        // The second stone decides although there are only 20 kg of it: the quantity matters only
        // in being above zero.
        QTest::newRow("dmax pedrisco e pedra 1")
            << Campos{{"TracoGraudoCod1", Pedrisco}, {"TracoGraudoCod2", Pedra1}, {"TracoGraudoQde2", 20}}
            << Campos{{"DimensaoMaxima", 19.0}, {"Nome4", "Pedra 1"}};
        QTest::newRow("dmax pedra 0 sozinha") << Campos{{"TracoGraudoCod1", Pedra0}} << Campos{{"DimensaoMaxima", 9.5}};
        // The size rule compares names with case, so "pedra 1" gives no size, yet the name itself
        // is loaded as stored.
        QTest::newRow("dmax nome em minúsculas")
            << Campos{{"TracoGraudoCod1", Pedra1Minuscula}} << Campos{{"DimensaoMaxima", 0.0}, {"Nome3", "pedra 1"}};
        // Trailing blanks don't count in the size rule: "Pedra 2   " still gives 25.
        QTest::newRow("dmax nome com brancos")
            << Campos{{"TracoGraudoCod1", Pedra2ComBrancos}} << Campos{{"DimensaoMaxima", 25.0}};
        // A second stone that is named but has quantity 0 must not raise the 9.5 of "Pedra 0" to
        // 25.
        QTest::newRow("dmax segunda pedra sem quantidade")
            << Campos{{"TracoGraudoCod1", Pedra0}, {"TracoGraudoCod2", Pedra2}, {"TracoGraudoQde2", 0}}
            << Campos{{"DimensaoMaxima", 9.5}};
        QTest::newRow("dmax pedra sem produto")
            << Campos{{"TracoGraudoCod1", SemProduto}} << Campos{{"DimensaoMaxima", 0.0}, {"Nome3", ""}};

        // An admixture whose code finds no product loses its quantity as well, so no figure is
        // printed beside an empty name.
        QTest::newRow("aditivo sem produto")
            << Campos{{"TracoAditivoCod1", SemProduto}, {"TracoAditivoQde1", 0.5}}
            << Campos{{"Nome5", ""}, {"Unidade0", ""}, {"TracoAditivoQde1", 0.0}, {"AditivoQde1", 0.0}};
        // A missing unit, unlike a missing product, keeps the quantity: 0.3 per batch becomes
        // about 2.24 per m3, with an empty unit text.
        QTest::newRow("aditivo sem unidade")
            << Campos{{"TracoAditivoCod2", AditivoSemUnidade}, {"TracoAditivoQde2", 0.3}}
            << Campos{{"Nome6", "Aditivo S"}, {"Unidade1", ""}, {"TracoAditivoQde2", 0.3}, {"AditivoQde2", 0.3 * n}};
        // The apostrophe must come through the product lookup unharmed. The second admixture has
        // to end up empty, though the mix loaded before had one there.
        QTest::newRow("aditivo com unidade")
            << Campos{{"TracoAditivoCod1", AditivoApostrofo}, {"TracoAditivoQde1", 0.5}}
            << Campos{{"Nome5", "Adit'ivo"},    {"Unidade0", "litro"}, {"TracoAditivoQde1", 0.5},
                      {"AditivoQde1", 0.5 * n}, {"Nome6", ""},         {"Unidade1", ""}};
        // A quantity alone isn't enough: without a code the 0.5 is dropped.
        QTest::newRow("aditivo sem código")
            << Campos{{"TracoAditivoQde1", 0.5}} << Campos{{"Nome5", ""}, {"TracoAditivoQde1", 0.0}};

        QTest::newRow("título com brancos")
            << Campos{{"NomeTraco", "  Traço B   "}, {"TracoVariante", 12}} << Campos{{"NomeTraco", "Traço B - 12"}};
        // Only the last two digits of the variant reach the title, so variants 23 and 123 print
        // alike.
        QTest::newRow("título variante de três dígitos")
            << Campos{{"TracoVariante", 123}} << Campos{{"NomeTraco", "Traço A - 23"}};
        // Empty name and variant still give the separator and "00"; semLinhaAtual expects this
        // same title.
        QTest::newRow("título vazio") << Campos{{"NomeTraco", QVariant()}, {"TracoVariante", QVariant()}}
                                      << Campos{{"NomeTraco", " - 00"}};
        // The class is what follows the word "Cimento", so a name that ends there has none.
        QTest::newRow("classe de nome curto")
            << Campos{{"TracoCimentoCod", CimentoCurto}} << Campos{{"Classe", ""}, {"Nome0", "Cimento"}};
        // Cement without a product loses its name and class but, unlike an admixture, keeps its
        // quantity, because the volume of the batch depends on it.
        QTest::newRow("sem cimento") << Campos{{"TracoCimentoCod", QVariant()}}
                                     << Campos{{"Classe", ""}, {"Nome0", ""}, {"Cimento", 50 * n}};

        // The water stays at 200: the stored figure is taken as it is, and the 15 % is kept only
        // as a factor and a flag, not applied again.
        QTest::newRow("redução 15") << Campos{{"ReducaoAgua", "15"}}
                                    << Campos{{"FatorReducao", 0.15}, {"ComRedutor", true}, {"Agua", 200.0}};
        // The number is read up to the percent sign and with a decimal point, giving 7.5 / 100.
        QTest::newRow("redução com ponto")
            << Campos{{"ReducaoAgua", "7.5%"}} << Campos{{"FatorReducao", 0.075}, {"ComRedutor", true}};
        QTest::newRow("redução vazia") << Campos{{"ReducaoAgua", ""}}
                                       << Campos{{"FatorReducao", 0.0}, {"ComRedutor", false}};
        // Text that isn't a number counts as no reduction and raises no error; the flag follows
        // the factor.
        QTest::newRow("redução não numérica")
            << Campos{{"ReducaoAgua", "abc"}} << Campos{{"FatorReducao", 0.0}, {"ComRedutor", false}};

        // Halves go to the even neighbour. 24.5 gives 24 here and 25.5 gives 26 in the next row;
        // the pair is needed, since cutting would pass the first alone and rounding up the second
        // alone.
        QTest::newRow("resistência metade desce ao par")
            << Campos{{"Resistencia", 24.5}} << Campos{{"Resistencia", 24}};
        QTest::newRow("resistência metade sobe ao par") << Campos{{"Resistencia", 25.5}} << Campos{{"Resistencia", 26}};
        // 40000 is above 32767, the limit of a 16-bit integer, and becomes 0 rather than being
        // clipped or wrapped.
        QTest::newRow("resistência fora do inteiro") << Campos{{"Resistencia", 40000}} << Campos{{"Resistencia", 0}};
        QTest::newRow("abatimento decimal") << Campos{{"Fator", "72,5"}} << Campos{{"Abatimento", 72}};

        // Empty and bad columns: the value stays empty, never the other mix's.
        QTest::newRow("colunas vazias e não numéricas")
            << Campos{{"Fator", "abc"},        {"Umidade", ""},
                      {"Destino", QVariant()}, {"Agua", QVariant()},
                      {"MaodeObra", "x"},      {"PesoTraco", QVariant()},
                      {"Peso", "abc"},         {"Resistencia", QVariant()}}
            << Campos{{"Abatimento", 0},  {"UmidadeAreia", 0.0},
                      {"Destino", 0},     {"Agua", 0.0},
                      {"MaodeObra", 0.0}, {"TracoMaodeObra", 0.0},
                      {"PesoTraco", ""},  {"Peso", ""},
                      {"Resistencia", 0}, {"DeviroPorMetro", 1000 / (50 / 3.10 + 100 / 2.61 + 150 / 2.72)}};
        // Codes outside the texture and dosage lists give 0.0, while the use code is kept as
        // stored, 7.
        QTest::newRow("opções fora da lista") << Campos{{"Textura", 5}, {"Dosagem", 9}, {"Destino", 7}}
                                              << Campos{{"FatorTextura", 0.0}, {"DesvioPadrao", 0.0}, {"Destino", 7}};
        // Form 3 is neither mass nor volume, so no quantity is taken and the factor falls back to
        // 1. Names still load, and the maximum size is still 19 because the stone rule looks at
        // the stored 150, not at the working quantity.
        QTest::newRow("volumétrico 3") << Campos{{"Volumetrico", 3}}
                                       << Campos{{"TracoCimento", 0.0},    {"TracoCimentoLitros", 0.0},
                                                 {"Cimento", 0.0},         {"DeviroPorMetro", 1.0},
                                                 {"DimensaoMaxima", 19.0}, {"Nome0", "Cimento 32"}};
        // An empty form must not be read as 0, which would mean a mix by mass with its 50 kg of
        // cement.
        QTest::newRow("volumétrico vazio")
            << Campos{{"Volumetrico", QVariant()}} << Campos{{"TracoCimento", 0.0}, {"Cimento", 0.0}};
        // A batch whose solid volume cannot be known has no figure per m3: empty, not the batch's.
        QTest::newRow("massa específica vazia")
            << Campos{{"EspeCim", QVariant()}} << Campos{{"TracoCimento", 50.0},  {"TracoCimentoLitros", 50 / 1.43},
                                                         {"DeviroPorMetro", NaN}, {"Cimento", NaN},
                                                         {"CimentoLitros", NaN},  {"TracoAgua", NaN},
                                                         {"TracoMaodeObra", NaN}, {"AditivoQde1", NaN},
                                                         {"PropMassa", ""},       {"PropVolume", ""},
                                                         {"RelAgregCimento", ""}, {"Agua", 200.0},
                                                         {"PesoTraco", "320,5"}};
        // The batch weight needs only the apparent density, so 150 l still give 207 kg. The solid
        // volume needs the specific one, and with 0 there everything per m3 is unknown.
        QTest::newRow("massa específica zero no volume")
            << Campos{{"Volumetrico", 1}, {"EspeGra", 0}}
            << Campos{{"TracoGraudoQde1", 150 * 1.38}, {"DeviroPorMetro", NaN}, {"Graudo", NaN}};
    }
    void carga() {
        QFETCH(Campos, muda);
        QFETCH(Campos, espera);
        QVariantMap linha = linhaBase();
        for (auto it = muda.begin(); it != muda.end(); ++it)
            linha[it.key()] = it.value();
        // The expectations are checked on a record that already held the other mix, so each of
        // them also tests that the old value is gone.
        const Trabalho t = carregaSobreAnterior(linha);
        for (auto it = espera.begin(); it != espera.end(); ++it) {
            const QVariant obtido = campo(t, it.key());
            QVERIFY2(obtido.isValid(), qPrintable("no such value " + it.key()));
            QVERIFY2(igual(obtido, it.value()),
                     qPrintable(it.key() + ": " + obtido.toString() + " instead of " + it.value().toString()));
        }
        // Whatever the row, nothing of the other mix shows and nothing prints as a runtime text.
        for (const QString& texto : {t.PropMassa, t.PropVolume, t.RelAgregCimento, t.Peso, t.PesoTraco})
            QVERIFY(!texto.contains("nan", Qt::CaseInsensitive) && !texto.contains("inf", Qt::CaseInsensitive));
        // "litro" may appear only with the row's own "Adit'ivo"; with another name it is left over
        // from the earlier mix. A new row that puts AditivoLitro in the first place would fail
        // here.
        QVERIFY(t.UnidadeAditivo[0] != "litro" || t.NomeComponente[5] == "Adit'ivo");
        // 40, 120 and 1.05 are the strength, slump and texture factor of the earlier mix. New rows
        // must not use them as legitimate results.
        QVERIFY(t.Resistencia != 40 && t.Abatimento != 120 && t.FatorTextura != 1.05);
    }

    // A cursor with no current row loads a cleared record: no figure of the mix before it, and no
    // densities, so nothing per m3 (empty on paper).
    void semLinhaAtual() {
        Trabalho t;
        auto anterior = cursor(insere(linhaAnterior()));
        CarregandoTraco(anterior, t);
        // Makes sure the record really held a mix; otherwise the checks after the second load
        // would prove nothing.
        QVERIFY(t.Cimento > 0);
        auto vazio = cursor(-1);
        QVERIFY(vazio.EOF());
        CarregandoTraco(vazio, t);
        QCOMPARE(t.NomeTraco, QString(" - 00"));
        QCOMPARE(t.TracoCimento, 0.0);
        // Batch quantities are 0.0 but the figure per m3 is NaN: with the densities missing too,
        // the volume is unknown, not zero. Compare "quantidades zero", where the densities are
        // known and the result is 0.
        QVERIFY(std::isnan(t.Cimento));
        QCOMPARE(t.PropMassa, QString());
        // An empty dosage isn't dosage 0, which would give 4.0.
        QCOMPARE(t.DesvioPadrao, 0.0);
        QCOMPARE(t.NomeComponente[5], QString());
        QCOMPARE(t.Resistencia, 0);
    }

    // A report's own query through the column reader; it lacks columns it did not select. The
    // printout's columns outside the working values come through LendoRegistroTraco.
    void leitorDeColunasDeRelatorio() {
        const QVariantMap base = linhaBase();
        // Columns the map lacks, such as the admixture codes, come back as an invalid QVariant,
        // which stands for a column the query did not select. The lambda holds `base` by
        // reference, so the map must outlive it.
        const ColunasDeviro linha = [&](const QString& c) { return base.value(c); };
        Trabalho t;
        CarregandoTraco(*banco, linha, t);
        QCOMPARE(t.NomeTraco, QString("Traço A - 03"));
        QVERIFY(std::abs(t.DeviroPorMetro - NBase) < 1e-9);
        // Each name in the load's column list must exist in the table, in any case of letters, or
        // a query built from the list would fail.
        for (const QString& c : ColunasCarga())
            QVERIFY2(banco->colunas("Deviro").contains(c, Qt::CaseInsensitive), qPrintable(c));

        auto rs = cursor(insere(base));
        // Read from a real cursor this time: the -1 of Plantao gives true, and the quotation date
        // drops its 10:30.
        const RegistroTraco r = LendoRegistroTraco(ColunasDoCursor(rs));
        QVERIFY(r.Plantao);
        QCOMPARE(r.DataDuvavoza, QDate(2009, 8, 1));
        QCOMPARE(r.DataCotacao, QDate(2009, 8, 15));
        QCOMPARE(r.Perda, std::optional<double>(5));
        // Prices are stored with four implied decimals: 1234500 stands for 123.45, that is 12345
        // cents.
        QCOMPARE(r.PrecoCustoSemPerda, std::optional(comum::Moeda::deCentavos(12345)));
        // The base row has no such column, and a missing price is no value rather than zero.
        QVERIFY(!r.PrecoCustoComPerda);

        // Null, blank and non-numeric values must each read as absent, not as zero or an error.
        // The price set as a Moeda covers a reader that already returns money instead of the
        // stored integer.
        QVariantMap ruim = base;
        ruim["Plantao"] = QVariant();
        ruim["DataDuvavoza"] = "";
        ruim["Perda"] = "abc";
        ruim["PrecoCustoSemPerda"] = "";
        ruim["PrecoCustoComPerda"] = QVariant::fromValue(comum::Moeda::deCentavos(990));
        const RegistroTraco v = LendoRegistroTraco([&](const QString& c) { return ruim.value(c); });
        QVERIFY(!v.Plantao);
        QVERIFY(!v.DataDuvavoza.isValid());
        QVERIFY(!v.Perda);
        QVERIFY(!v.PrecoCustoSemPerda);
        QCOMPARE(v.PrecoCustoComPerda, std::optional(comum::Moeda::deCentavos(990)));
    }

    // The editor's recalculation and the load of the row it would store give the same mix per m3,
    // by mass and by volume, for the same water.
    void mesmoQueARecalculacao_data() {
        QTest::addColumn<int>("forma");
        QTest::newRow("massa") << 0;
        QTest::newRow("volume") << 1;
    }
    void mesmoQueARecalculacao() {
        QFETCH(int, forma);
        const bool porMassa = forma == 0;
        // Kilograms for the mass case, litres for the volume one, in grid order: cement, fine
        // sand, coarse sand, first stone, second stone.
        const std::array<double, 5> porTraco =
            porMassa ? std::array<double, 5>{50, 60, 40, 150, 30} : std::array<double, 5>{36, 50, 30, 80, 30};
        // The recalculation is given each figure twice, as a working value in `e` and as grid text
        // in `c`, and the two must agree. Moisture is the fraction 0.06 in the first and the
        // percentage "6" in the second.
        Trabalho e;
        e.EspeCim = 3.10, e.AparCim = 1.43, e.EspeMiu = 2.61, e.AparMiu = 1.20, e.EspeGra = 2.72, e.AparGra = 1.38;
        e.UmidadeAreia = 0.06;
        e.ComRedutor = true;
        e.MaodeObra = 4;
        e.TracoAditivoQde1 = 0.4;
        for (int i = 0; i < 5; ++i)
            ValorTraco(e, i, porMassa) = porTraco[size_t(i)];
        CamposTraco c;
        c.EmInclusao = true;
        c.OpcaoForma = forma;
        c.OpcaoTextura = 1;
        for (int i = 0; i < 5; ++i)
            c.TextoT[size_t(i)] = TextoGrade(porTraco[size_t(i)]);
        c.Cimento = "Cimento 32";
        c.Pedra1 = "Pedra 1";
        c.Pedra2 = "Pedra 2";
        c.Abatimento = "80";
        c.Reducao = "10";
        c.Classe = "32";
        c.Massas = {"3,10", "1,43", "2,61", "1,20", "2,72", "1,38", "6"};
        QVERIFY(ReCalculo(*banco, e, c).Calculou);
        // Guards the comparison below: two empty mixes, both with a factor of 1, would agree
        // without showing anything.
        QVERIFY(e.Agua > 0 && e.DeviroPorMetro > 1);

        QVariantMap linha = linhaBase();
        // The order must match `porTraco` and the row numbers of ValorTraco, as one index serves
        // all three.
        const char* colunas[] = {"TracoCimento", "TracoAreiaFina", "TracoAreiaGrossa", "TracoGraudoQde1",
                                 "TracoGraudoQde2"};
        for (int i = 0; i < 5; ++i)
            linha[colunas[i]] = porTraco[size_t(i)];
        linha["Volumetrico"] = forma;
        linha["Dosagem"] = forma;
        linha["ReducaoAgua"] = "10";
        linha["TracoGraudoCod2"] = Pedra2;
        // The code is needed for the load to keep the 0.4, since a quantity without a product is
        // dropped.
        linha["TracoAditivoCod1"] = AditivoLitro;
        linha["TracoAditivoQde1"] = 0.4;
        // The load takes water as stored while the editor works it out, so the result is handed
        // over. With other water the volume left for solids would differ, and with it each figure
        // per m3.
        linha["Agua"] = e.Agua;
        linha["MaodeObra"] = e.MaodeObra;
        Trabalho t = carregaSobreAnterior(linha);

        const auto perto = [](double a, double b) { return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(b)); };
        // All ten rows are compared in kilograms and in litres, so the side each form derives is
        // checked as well as the side it was given.
        for (bool massa : {true, false})
            for (int i = 0; i < 10; ++i) {
                QVERIFY2(perto(ValorMetro(t, i, massa), ValorMetro(e, i, massa)),
                         qPrintable(QString("per m3 row %1 %2").arg(i).arg(massa ? "kg" : "l")));
                QVERIFY2(perto(ValorTraco(t, i, massa), ValorTraco(e, i, massa)),
                         qPrintable(QString("per batch row %1 %2").arg(i).arg(massa ? "kg" : "l")));
            }
        QVERIFY(perto(t.DeviroPorMetro, e.DeviroPorMetro));
        QVERIFY(perto(t.VolumeTraco, e.VolumeTraco));
        QCOMPARE(t.DimensaoMaxima, e.DimensaoMaxima);
        QCOMPARE(t.FatorReducao, e.FatorReducao);
        QCOMPARE(t.PropMassa, e.PropMassa);
        QCOMPARE(t.PropVolume, e.PropVolume);
        QCOMPARE(t.RelAgregCimento, e.RelAgregCimento);
    }

    // The preview lies over the editor (its corner and inner size) and draws the editor's current
    // row into a record of its own: the program's working values stay the editor's. Resized, the
    // sheet fills it below the panel; too small, the sheet stays put. Shown again without a usable
    // printer: an empty page under the window's own caption, not the mix shown before.
    void janelaSobreOEditor() {
        // The callback fills the database with the mix "Laje", variant 1, whose title the preview
        // must show.
        teste::JanelaTraco j([](comum::BancoDados& b) { teste::Mistura(b, QStringLiteral("Laje"), 1, true); });
        QVERIFY(j.carregou);
        j.janela->move(40, 30);
        j.janela->resize(700, 500);
        // A marker text: if the preview loaded into the shared record, this name would be replaced
        // by the mix's title.
        estado().trabalho().NomeTraco = QStringLiteral("do editor");
        // estado() is shared by the whole program, so the flag is set before the preview is
        // created and cleared at the end of the test.
        estado().FolhaAberta = true;
        ImpTraco imp(j.janela.get());
        QCOMPARE(imp.pos(), QPoint(40, 30));
        QCOMPARE(imp.size(), QSize(700, 500));

        imp.show();
        QCOMPARE(imp.windowTitle(), QStringLiteral("Traços de Concreto  [Laje - 01]"));
        QVERIFY(imp.Folha()->documento());
        QCOMPARE(estado().trabalho().NomeTraco, QStringLiteral("do editor"));

        imp.resize(600, 400); // twips: 9000 x 6000, panel 420, margins 60
        // At 15 twips per pixel the margin is 4 and the panel 28 pixels. The sheet starts at 28 +
        // 4 = 32, is 600 - 8 = 592 wide and 400 - 32 - 4 = 364 high.
        QCOMPARE(imp.Folha()->geometry(), QRect(4, 32, 592, 364));
        // Two margins of 4 use up the whole width of 8, so there is no room for a sheet and the
        // previous geometry must remain.
        imp.resize(8, 40);
        QCOMPARE(imp.Folha()->geometry(), QRect(4, 32, 592, 364));

        // Hidden first so that the next show() is a new one and loads again; showing a window
        // already visible would do nothing.
        imp.hide();
        // A default QSizeF is an invalid size, which makes the fake printer one without a usable
        // page.
        j.falsos.impressoras.pagina = QSizeF();
        imp.show();
        QVERIFY(!imp.Folha()->documento());
        // The caption loses the bracketed mix title but keeps its trailing blank, so the
        // comparison includes it.
        QCOMPARE(imp.windowTitle(), QStringLiteral("Traços de Concreto "));
        QCOMPARE(imp.ZoomAtual, 100);
        estado().FolhaAberta = false;
    }
};

// Supplies main() and runs the private slots. The .moc include after it is required because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TstCarregandoTraco)
#include "tst_carregando_traco.moc"
