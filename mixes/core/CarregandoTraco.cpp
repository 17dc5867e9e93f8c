/*
 * Turns one stored row into a complete working-values record, and separately reads the row's
 * dates, loss and prices. Columns are fetched by name through a function, so the same load serves
 * a cursor or another source of rows. Each value passes through a converter that yields nothing
 * for empty or unreadable data, and such a value leaves the new record's own default in place.
 * Once the inputs are in, the calculations run in a fixed order on that record, which replaces the
 * caller's only at the end.
 */
#include "CarregandoTraco.h"
#include "PrecosTraco.h"
#include "ReCalculo.h"
#include "Trabalho.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/VB.h"
#include <QSqlQuery>
#include <cmath>
#include <limits>

namespace tracos {

namespace {

// A column as a number: numbers as stored, texts in the regional format; nothing for an empty
// column or a text that is no number.
std::optional<double> numero(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return std::nullopt;
    switch (v.typeId()) {
    // Text and byte columns are read in the regional number format, not by QVariant's own
    // conversion, which expects a decimal point.
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString texto = v.toString().trimmed();
        if (texto.isEmpty()) return std::nullopt;
        bool ok = false;
        const double d = comum::NumeroBR(texto, &ok);
        // Infinity and not-a-number are refused as well, so a number that comes out of here can go
        // into the arithmetic.
        if (!ok || !std::isfinite(d)) return std::nullopt;
        return d;
    }
    default: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok || !std::isfinite(d)) return std::nullopt;
        return d;
    }
    }
}

// A whole number, halves to the even neighbour, within the column's integer range.
template <class T> std::optional<T> inteiro(const QVariant& v) {
    const auto d = numero(v);
    if (!d) return std::nullopt;
    // With the default rounding mode 2.5 gives 2 and 3.5 gives 4. For a 16-bit column 40000 gives
    // nothing instead of a wrapped number.
    const double r = std::rint(*d);
    if (r < std::numeric_limits<T>::min() || r > std::numeric_limits<T>::max()) return std::nullopt;
    return static_cast<T>(r);
}

// An option column (0, 1, 2 ...) compared as stored.
bool opcao(const std::optional<double>& v, double valor) {
    // An empty column matches no option, not even 0, and neither does a value between two options
    // such as 1.5.
    return v && *v == valor;
}

// Writes only when there is a value, so an empty column never overwrites a default with zero.
void poe(double& alvo, const std::optional<double>& v) {
    if (v) alvo = *v;
}

// The leading number of the reduction text, read with a decimal point ("7.5%" is 7.5).
double reducao(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return 0;
    // A column stored as a number needs no text reading; one that cannot be read counts as no
    // reduction.
    if (v.typeId() != QMetaType::QString && v.typeId() != QMetaType::QByteArray) return numero(v).value_or(0);
    return comum::Val(v.toString());
}

// A whole number loses its decimals, so 3.0 becomes "3"; a text that is no number is kept as it
// stands.
QString variante(const QVariant& v) {
    if (const auto n = inteiro<qint64>(v)) return QString::number(*n);
    return v.isNull() ? QString() : v.toString();
}

// What a batch per cubic metre decides. Without the three specific masses the batch has no known
// solid volume: these are left not-a-number, so they print empty rather than as the batch's own
// figures; the quantities per batch stand.
constexpr double Trabalho::*porMetro[] = {
    &Trabalho::VolumeCimento,   &Trabalho::VolumeAreia, &Trabalho::VolumeGraudo,      &Trabalho::VolumeTraco,
    &Trabalho::DeviroPorMetro,  &Trabalho::Cimento,     &Trabalho::CimentoLitros,     &Trabalho::AreiaFina,
    &Trabalho::AreiaFinaLitros, &Trabalho::AreiaGrossa, &Trabalho::AreiaGrossaLitros, &Trabalho::Graudo1,
    &Trabalho::Graudo1Litros,   &Trabalho::Graudo2,     &Trabalho::Graudo2Litros,     &Trabalho::Areia,
    &Trabalho::AreiaLitros,     &Trabalho::Graudo,      &Trabalho::GraudoLitros,      &Trabalho::AditivoQde1,
    &Trabalho::AditivoQde2,     &Trabalho::AguaAdic,    &Trabalho::TracoAgua,         &Trabalho::TracoAguaAdic,
    &Trabalho::TracoMaodeObra,
};

// A mass the row lacks is still at zero here, and one zero is enough to make the solid volume
// unknown.
bool bateladaConhecida(const Trabalho& t) {
    return t.EspeCim != 0 && t.EspeMiu != 0 && t.EspeGra != 0;
}

// The unit is kept as the raw code; the loader looks its name up only for the admixtures.
struct Produto {
    QString nome;
    QVariant unidade;
};

// The first product of that code; none when the code is empty or no row has it. A failed read
// counts as not found: the printout goes on without the name.
std::optional<Produto> produto(comum::BancoDados& banco, const QVariant& codigo) {
    // An empty code, or one beyond 32 bits, ends here without a query.
    const auto c = inteiro<qint32>(codigo);
    if (!c) return std::nullopt;
    try {
        QSqlQuery q = banco.consulta(QStringLiteral("SELECT NomeProduto, Unidade FROM Produtos WHERE CodigoProduto = ? "
                                                    "ORDER BY rowid LIMIT 1"),
                                     {*c});
        if (!q.next()) return std::nullopt;
        return Produto{q.value(0).toString(), q.value(1)};
    } catch (const comum::ErroBanco&) {
        return std::nullopt;
    }
}

// A failed read gives an empty name, as with the products, so one bad unit does not stop the load.
QString unidade(comum::BancoDados& banco, const QVariant& codigo) {
    const auto c = inteiro<qint32>(codigo);
    if (!c) return {};
    try {
        return banco
            .valor(QStringLiteral("SELECT NomeUnidade FROM Unidades WHERE CodigoUnidade = ? ORDER BY rowid LIMIT 1"),
                   {*c})
            .toString();
    } catch (const comum::ErroBanco&) {
        return {};
    }
}

} // namespace

ColunasDeviro ColunasDoCursor(const comum::Cursor& rs) {
    return [&rs](const QString& coluna) -> QVariant {
        // The position is tested at each column read, not once when the reader is made, because
        // the cursor can reach its end in between.
        if (rs.BOF() || rs.EOF()) return {};
        try {
            return rs.valor(coluna);
        } catch (const comum::ErroBanco&) {
            return {}; // a column the cursor does not select
        }
    };
}

// All the work is done on a local record that is moved into destino on the last line. An exception
// on the way therefore leaves the caller's record as it was, and no figure of an earlier mix can
// show through.
void CarregandoTraco(comum::BancoDados& banco, const ColunasDeviro& linha, Trabalho& destino) {
    Trabalho t;
    // Despite its name this returns the raw column value; real is the same column passed through
    // numero.
    const auto texto = [&](const char* coluna) { return linha(QLatin1String(coluna)); };
    const auto real = [&](const char* coluna) { return numero(texto(coluna)); };

    // The zeros in front and the cut to two characters give the fixed width: variant 3 becomes
    // "03", 12 stays "12", and an empty one prints as "00".
    t.NomeTraco = texto("NomeTraco").toString().trimmed() + QStringLiteral(" - ") +
                  (QStringLiteral("00") + variante(texto("TracoVariante"))).right(2);

    // Kept as a fraction: "7.5%" becomes 0.075. Whether a reducer is used follows from this
    // figure, not from a column of its own.
    t.FatorReducao = reducao(texto("ReducaoAgua")) / 100;
    t.ComRedutor = t.FatorReducao > 0;
    if (const auto d = inteiro<qint16>(texto("Destino"))) t.Destino = *d;

    // Only 0, 1 and 2 select a deviation; another value leaves the default.
    const auto dosagem = real("Dosagem");
    for (int i = 0; i < 3; ++i)
        if (opcao(dosagem, i)) t.DesvioPadrao = DesvioPadraoOpcao(i);

    // The same five quantity columns hold masses when the option is 0 and litres when it is 1 or
    // 2, so the option decides which fields they fill. It also picks the calculation further down,
    // and the two choices must agree.
    const auto volumetrico = real("Volumetrico");
    const bool porVolume = opcao(volumetrico, 1) || opcao(volumetrico, 2);
    if (opcao(volumetrico, 0)) {
        poe(t.TracoCimento, real("TracoCimento"));
        poe(t.TracoAreiaFina, real("TracoAreiaFina"));
        poe(t.TracoAreiaGrossa, real("TracoAreiaGrossa"));
        poe(t.TracoGraudoQde1, real("TracoGraudoQde1"));
        poe(t.TracoGraudoQde2, real("TracoGraudoQde2"));
    } else if (porVolume) {
        poe(t.TracoCimentoLitros, real("TracoCimento"));
        poe(t.TracoAreiaFinaLitros, real("TracoAreiaFina"));
        poe(t.TracoAreiaGrossaLitros, real("TracoAreiaGrossa"));
        poe(t.TracoGraudo1Litros, real("TracoGraudoQde1"));
        poe(t.TracoGraudo2Litros, real("TracoGraudoQde2"));
    }

    // A fixed figure, not a column of the row; Dosagem.cpp uses the same one for its aggregates.
    t.EspeAgregados = 2.65;
    poe(t.EspeCim, real("EspeCim"));
    poe(t.AparCim, real("AparCim"));
    poe(t.EspeMiu, real("EspeMiu"));
    poe(t.AparMiu, real("AparMiu"));
    poe(t.EspeGra, real("EspeGra"));
    poe(t.AparGra, real("AparGra"));
    // Stored as a percentage, used as a fraction: 5 becomes 0.05.
    if (const auto u = real("Umidade")) t.UmidadeAreia = *u / 100;

    // Materials: grid rows 0 (cement), 3 and 4 (gravels), 5 and 6 (admixtures).
    const struct {
        const char* codigo;
        int linha;
    } materiais[] = {{"TracoCimentoCod", 0},
                     {"TracoGraudoCod1", 3},
                     {"TracoGraudoCod2", 4},
                     {"TracoAditivoCod1", 5},
                     {"TracoAditivoCod2", 6}};
    for (const auto& m : materiais) {
        const auto p = produto(banco, texto(m.codigo));
        // An admixture whose product is not found also stays without unit and quantity, since both
        // are read only after this test.
        if (!p) continue;
        t.NomeComponente[size_t(m.linha)] = p->nome;
        if (m.linha == 5) {
            t.UnidadeAditivo[0] = unidade(banco, p->unidade);
            poe(t.TracoAditivoQde1, real("TracoAditivoQde1"));
        } else if (m.linha == 6) {
            t.UnidadeAditivo[1] = unidade(banco, p->unidade);
            poe(t.TracoAditivoQde2, real("TracoAditivoQde2"));
        }
    }
    const QString& cimento = t.NomeComponente[0];
    // Skips seven characters, so "Cimento CP II" gives " CP II" with its space. The length is only
    // an upper bound, as mid stops at the end of the text; a shorter name gives an empty class.
    t.Classe = cimento.mid(7, cimento.trimmed().size());

    // The gravels count by the quantities of the row, whatever the measurement.
    t.DimensaoMaxima = DimensaoMaximaPedras(t.NomeComponente[3], real("TracoGraudoQde1").value_or(0),
                                            t.NomeComponente[4], real("TracoGraudoQde2").value_or(0));

    // As with the deviation, a value other than 0, 1 or 2 keeps the default factor.
    const auto textura = real("Textura");
    for (int i = 0; i < 3; ++i)
        if (opcao(textura, i)) t.FatorTextura = FatorTexturaOpcao(i);

    if (const auto a = inteiro<qint16>(texto("Fator"))) t.Abatimento = *a;
    poe(t.Agua, real("Agua"));
    poe(t.MaodeObra, real("MaodeObra"));

    // From here on the inputs must be complete, since the calculations take them from the record
    // alone. The branch for one kind of measurement comes first, then the steps common to both.
    if (porVolume)
        CalculandoPorVolume(t);
    else
        CalculandoPorMassa(t);
    CalculandoAmbas(t);
    CalculandoMaoDeObra(t);
    // Blanking has to follow the calculations, which would write over it, and come before the
    // proportions, so that they are built from the blanked values.
    if (!bateladaConhecida(t))
        for (auto m : porMetro)
            t.*m = std::numeric_limits<double>::quiet_NaN();
    MontandoProporcoes(t);

    // These two texts and the strength are taken as stored, after the arithmetic, and are not
    // worked out again.
    if (const auto p = real("PesoTraco")) t.PesoTraco = TextoDouble(*p);
    if (const auto p = real("Peso")) t.Peso = TextoDouble(*p);
    if (const auto r = inteiro<qint16>(texto("Resistencia"))) t.Resistencia = *r;

    destino = std::move(t);
}

// Products and units are looked up in the cursor's own database, and the cursor is not moved.
void CarregandoTraco(const comum::Cursor& rs, Trabalho& destino) {
    CarregandoTraco(rs.banco(), ColunasDoCursor(rs), destino);
}

// Every column read by CarregandoTraco must be listed here. One left out raises no error with a
// cursor, because ColunasDoCursor turns an unknown column into a null and its value would just be
// missing. The dates, loss and prices of LendoRegistroTraco are not in the list, so a query that
// needs them must add them.
const QStringList& ColunasCarga() {
    static const QStringList colunas = {"NomeTraco",
                                        "TracoVariante",
                                        "ReducaoAgua",
                                        "Destino",
                                        "Dosagem",
                                        "Volumetrico",
                                        "Textura",
                                        "Fator",
                                        "Umidade",
                                        "EspeCim",
                                        "AparCim",
                                        "EspeMiu",
                                        "AparMiu",
                                        "EspeGra",
                                        "AparGra",
                                        "TracoCimento",
                                        "TracoAreiaFina",
                                        "TracoAreiaGrossa",
                                        "TracoGraudoQde1",
                                        "TracoGraudoQde2",
                                        "TracoAditivoQde1",
                                        "TracoAditivoQde2",
                                        "TracoCimentoCod",
                                        "TracoGraudoCod1",
                                        "TracoGraudoCod2",
                                        "TracoAditivoCod1",
                                        "TracoAditivoCod2",
                                        "Agua",
                                        "MaodeObra",
                                        "PesoTraco",
                                        "Peso",
                                        "Resistencia"};
    return colunas;
}

// Reads each field from its own column and calculates nothing, so one unreadable column does not
// affect the others.
RegistroTraco LendoRegistroTraco(const ColunasDeviro& linha) {
    RegistroTraco r;
    r.Plantao = comum::LogicoDoBanco(linha(QStringLiteral("Plantao")));
    r.DataDuvavoza = comum::DataDoBanco(linha(QStringLiteral("DataDuvavoza")));
    r.DataCotacao = comum::DataDoBanco(linha(QStringLiteral("DataCotacao")));
    r.Perda = numero(linha(QStringLiteral("Perda")));
    // A currency column holds ten-thousandths; a text that is not a whole number is no price.
    const auto preco = [&](const char* coluna) -> std::optional<comum::Moeda> {
        const QVariant v = linha(QLatin1String(coluna));
        // A value that is already Moeda needs no conversion and must leave before the numeric
        // tests.
        if (v.metaType() == QMetaType::fromType<comum::Moeda>()) return v.value<comum::Moeda>();
        if (!numero(v)) return std::nullopt;
        // A text such as "12,50" passes the regional reading above but is refused here; "125000"
        // is accepted and means 12.50. The local flag hides the inteiro template inside this
        // block.
        if (v.typeId() == QMetaType::QString) {
            bool inteiro = false;
            v.toString().trimmed().toLongLong(&inteiro);
            if (!inteiro) return std::nullopt;
        }
        return comum::Moeda::doBanco(v);
    };
    r.PrecoCustoSemPerda = preco("PrecoCustoSemPerda");
    r.PrecoCustoComPerda = preco("PrecoCustoComPerda");
    return r;
}

} // namespace tracos
