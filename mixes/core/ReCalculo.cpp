/*
 * Takes the per-batch quantities of a mix to quantities per cubic metre, then to ratios, weights,
 * cost, presumed strength and the texts for the editor. ReCalculo drives the whole run over one
 * shared Trabalho, and its steps depend on each other in order: water first, then batches per
 * metre, then everything scaled by them. Nearly every step goes through passo, which commits a
 * copy of the record only when the result is usable, so one failing figure leaves its old value
 * and the run goes on. The arithmetic has two routes, one starting from kilograms and one from
 * litres, and both fill the two sets of fields.
 */
#include "ReCalculo.h"
#include "PrecosTraco.h"
#include "Trabalho.h"
#include "core/VB.h"
#include <cmath>
#include <cstring>
#include <limits>

namespace tracos {

namespace {

// The fields finito inspects after a step. A double added to Trabalho has to be listed here too,
// or a step could leave it infinite or NaN and still be kept.
constexpr double Trabalho::*reais[] = {
    &Trabalho::ResistenciaCaracteristica,
    &Trabalho::ResistenciaDosagem,
    &Trabalho::DesvioPadrao,
    &Trabalho::FatorTextura,
    &Trabalho::DimensaoMaxima,
    &Trabalho::FatorReducao,
    &Trabalho::UmidadeAreia,
    &Trabalho::EspeCim,
    &Trabalho::AparCim,
    &Trabalho::EspeMiu,
    &Trabalho::AparMiu,
    &Trabalho::EspeGra,
    &Trabalho::AparGra,
    &Trabalho::EspeAgregados,
    &Trabalho::VolumeCimento,
    &Trabalho::VolumeAreia,
    &Trabalho::VolumeGraudo,
    &Trabalho::VolumeTraco,
    &Trabalho::DeviroPorMetro,
    &Trabalho::TracoCimento,
    &Trabalho::TracoCimentoLitros,
    &Trabalho::TracoAreiaFina,
    &Trabalho::TracoAreiaFinaLitros,
    &Trabalho::TracoAreiaGrossa,
    &Trabalho::TracoAreiaGrossaLitros,
    &Trabalho::TracoGraudoQde1,
    &Trabalho::TracoGraudo1Litros,
    &Trabalho::TracoGraudoQde2,
    &Trabalho::TracoGraudo2Litros,
    &Trabalho::TracoAreia,
    &Trabalho::TracoAreiaLitros,
    &Trabalho::TracoGraudo,
    &Trabalho::TracoGraudoLitros,
    &Trabalho::TracoAditivoQde1,
    &Trabalho::TracoAditivoQde2,
    &Trabalho::TracoAguaAdic,
    &Trabalho::TracoAgua,
    &Trabalho::TracoMaodeObra,
    &Trabalho::Cimento,
    &Trabalho::CimentoLitros,
    &Trabalho::AreiaFina,
    &Trabalho::AreiaFinaLitros,
    &Trabalho::AreiaGrossa,
    &Trabalho::AreiaGrossaLitros,
    &Trabalho::Graudo1,
    &Trabalho::Graudo1Litros,
    &Trabalho::Graudo2,
    &Trabalho::Graudo2Litros,
    &Trabalho::Areia,
    &Trabalho::AreiaLitros,
    &Trabalho::Graudo,
    &Trabalho::GraudoLitros,
    &Trabalho::AditivoQde1,
    &Trabalho::AditivoQde2,
    &Trabalho::AguaAdic,
    &Trabalho::Agua,
    &Trabalho::MaodeObra,
    &Trabalho::RelAguaCimento,
    &Trabalho::PrecoCustoSemPerda,
    &Trabalho::AgregadoTotal,
};

// Compares the bytes because NaN is unequal to itself under ==; with == a NaN left over from
// before would look like a change and fail each step after it.
bool mesmoValor(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// True when the step made no value infinite or NaN. A value that already was one and that the step
// left alone does not fail it, so one bad figure cannot freeze every later step.
bool finito(const Trabalho& antes, const Trabalho& depois) {
    for (auto r : reais)
        if (!std::isfinite(depois.*r) && !mesmoValor(depois.*r, antes.*r)) return false;
    return true;
}

// Runs one step on a copy and keeps it only when it succeeded with every value finite: a step that
// fails (division by zero, overflow, power of a negative number) is abandoned with its targets as
// they were.
template <class F> bool passo(Trabalho& t, F&& f) {
    // The step must write to the copy it is handed, not to t, or abandoning it would undo nothing.
    Trabalho c = t;
    // A step returning nothing is judged by finito alone. One returning bool can also refuse by
    // itself, which is needed where the result is a text or an int that finito does not look at.
    if constexpr (std::is_void_v<decltype(f(c))>) {
        f(c);
    } else {
        if (!f(c)) return false;
    }
    if (!finito(t, c)) return false;
    t = std::move(c);
    return true;
}

// The range is that of a 16-bit integer, -32768 to 32767. Callers test it before the cast to int,
// since casting a double that does not fit is undefined.
bool cabeEmInteiro(double v) {
    return std::isfinite(v) && v >= std::numeric_limits<qint16>::min() && v <= std::numeric_limits<qint16>::max();
}

double porMetro(const Trabalho& t, double porTraco) {
    return t.DeviroPorMetro * porTraco;
}

// Batches per cubic metre: the litres left beside the water, divided by the absolute volume of one
// batch. With 200 litres of water and a batch of 160 litres, (1000 - 200) / 160 gives 5. An empty
// batch gives 1, which keeps the later divisions by DeviroPorMetro defined.
void batelada(Trabalho& c) {
    c.DeviroPorMetro = c.VolumeTraco <= 0 ? 1 : (1000 - c.Agua) / c.VolumeTraco;
}

// Takes the water carried by the sand off the demand. With Agua 200, Areia 800 kg and moisture
// 0.05 the sand brings 0.95 * 800 * 0.05 = 38, leaving 162 to add. Areia must already hold the
// kilograms per cubic metre of this run.
void aguaAdicional(Trabalho& c) {
    c.AguaAdic = c.Agua - (1 - c.UmidadeAreia) * c.Areia * c.UmidadeAreia;
}

} // namespace

// Expects Agua to be set already, since batelada reads it. The results are joined with &=, which
// does not short-circuit, so a failed step does not stop the ones after it; false means at least
// one was abandoned.
bool CalculandoPorMassa(Trabalho& t) {
    bool ok = passo(t, [](Trabalho& c) {
        c.TracoAreia = c.TracoAreiaFina + c.TracoAreiaGrossa;
        c.TracoGraudo = c.TracoGraudoQde1 + c.TracoGraudoQde2;
    });
    // Mass over specific mass gives litres of solid, with the sand first reduced by its moisture.
    // The four volumes stand or fall together: a zero EspeMiu spoils the step even without sand,
    // because infinity times 0 is NaN.
    ok &= passo(t, [](Trabalho& c) {
        c.VolumeCimento = (1 / c.EspeCim) * c.TracoCimento;
        c.VolumeAreia = (1 / c.EspeMiu) * c.TracoAreia * (1 - c.UmidadeAreia);
        c.VolumeGraudo = (1 / c.EspeGra) * c.TracoGraudo;
        c.VolumeTraco = c.VolumeCimento + c.VolumeAreia + c.VolumeGraudo;
    });
    ok &= passo(t, batelada);
    ok &= passo(t, [](Trabalho& c) {
        c.Cimento = porMetro(c, c.TracoCimento);
        c.AreiaFina = porMetro(c, c.TracoAreiaFina);
        c.AreiaGrossa = porMetro(c, c.TracoAreiaGrossa);
        c.Graudo1 = porMetro(c, c.TracoGraudoQde1);
        c.Graudo2 = porMetro(c, c.TracoGraudoQde2);
        c.Areia = c.AreiaFina + c.AreiaGrossa;
        c.Graudo = c.Graudo1 + c.Graudo2;
    });
    // Fails when DeviroPorMetro is 0, which happens with exactly 1000 litres of water; it is a
    // step of its own so that the quantities above are kept.
    ok &= passo(t, [](Trabalho& c) { c.TracoAgua = c.Agua / c.DeviroPorMetro; });
    ok &= passo(t, [](Trabalho& c) {
        aguaAdicional(c);
        c.TracoAguaAdic = c.AguaAdic / c.DeviroPorMetro;
    });
    // Litres, material by material: a cement without apparent mass must not keep the sands and
    // gravels at the litres of an earlier run, since their prices go by the litre.
    ok &= passo(t, [](Trabalho& c) {
        c.TracoCimentoLitros = c.TracoCimento / c.AparCim;
        c.CimentoLitros = c.Cimento / c.AparCim;
    });
    ok &= passo(t, [](Trabalho& c) {
        c.TracoAreiaFinaLitros = c.TracoAreiaFina / c.AparMiu;
        c.AreiaFinaLitros = c.AreiaFina / c.AparMiu;
    });
    ok &= passo(t, [](Trabalho& c) {
        c.TracoAreiaGrossaLitros = c.TracoAreiaGrossa / c.AparMiu;
        c.AreiaGrossaLitros = c.AreiaGrossa / c.AparMiu;
    });
    ok &= passo(t, [](Trabalho& c) {
        c.TracoGraudo1Litros = c.TracoGraudoQde1 / c.AparGra;
        c.Graudo1Litros = c.Graudo1 / c.AparGra;
    });
    ok &= passo(t, [](Trabalho& c) {
        c.TracoGraudo2Litros = c.TracoGraudoQde2 / c.AparGra;
        c.Graudo2Litros = c.Graudo2 / c.AparGra;
    });
    return ok;
}

// Mirror of CalculandoPorMassa starting from litres. Apparent over specific mass turns loose
// litres into solid litres: with 1.5 and 3, 40 loose litres occupy 20.
bool CalculandoPorVolume(Trabalho& t) {
    bool ok = passo(t, [](Trabalho& c) {
        c.TracoAreiaLitros = c.TracoAreiaFinaLitros + c.TracoAreiaGrossaLitros;
        c.TracoGraudoLitros = c.TracoGraudo1Litros + c.TracoGraudo2Litros;
    });
    ok &= passo(t, [](Trabalho& c) {
        c.VolumeCimento = (c.AparCim / c.EspeCim) * c.TracoCimentoLitros;
        c.VolumeAreia = (c.AparMiu / c.EspeMiu) * c.TracoAreiaLitros * (1 - c.UmidadeAreia);
        c.VolumeGraudo = (c.AparGra / c.EspeGra) * c.TracoGraudoLitros;
        c.VolumeTraco = c.VolumeCimento + c.VolumeAreia + c.VolumeGraudo;
    });
    ok &= passo(t, batelada);
    ok &= passo(t, [](Trabalho& c) {
        c.CimentoLitros = porMetro(c, c.TracoCimentoLitros);
        c.AreiaFinaLitros = porMetro(c, c.TracoAreiaFinaLitros);
        c.AreiaGrossaLitros = porMetro(c, c.TracoAreiaGrossaLitros);
        c.Graudo1Litros = porMetro(c, c.TracoGraudo1Litros);
        c.Graudo2Litros = porMetro(c, c.TracoGraudo2Litros);
    });
    // Kilograms come last from the litres, and must precede the step below, whose aguaAdicional
    // reads Areia in kilograms.
    ok &= passo(t, [](Trabalho& c) {
        c.TracoCimento = c.TracoCimentoLitros * c.AparCim;
        c.TracoAreiaFina = c.TracoAreiaFinaLitros * c.AparMiu;
        c.TracoAreiaGrossa = c.TracoAreiaGrossaLitros * c.AparMiu;
        c.TracoGraudoQde1 = c.TracoGraudo1Litros * c.AparGra;
        c.TracoGraudoQde2 = c.TracoGraudo2Litros * c.AparGra;
        c.Cimento = c.CimentoLitros * c.AparCim;
        c.AreiaFina = c.AreiaFinaLitros * c.AparMiu;
        c.AreiaGrossa = c.AreiaGrossaLitros * c.AparMiu;
        c.Graudo1 = c.Graudo1Litros * c.AparGra;
        c.Graudo2 = c.Graudo2Litros * c.AparGra;
        c.Areia = c.AreiaFina + c.AreiaGrossa;
        c.TracoAreia = c.TracoAreiaFina + c.TracoAreiaGrossa;
        c.Graudo = c.Graudo1 + c.Graudo2;
        c.TracoGraudo = c.TracoGraudoQde1 + c.TracoGraudoQde2;
    });
    // The window's pending events are not processed here: the core knows no window, and the
    // editor's handlers must not re-enter the recalculation anyway.
    ok &= passo(t, [](Trabalho& c) {
        aguaAdicional(c);
        c.TracoAgua = c.Agua / c.DeviroPorMetro;
        c.TracoAguaAdic = c.AguaAdic / c.DeviroPorMetro;
    });
    return ok;
}

// Run after either route, since it reads the litres and the DeviroPorMetro they leave behind.
bool CalculandoAmbas(Trabalho& t) {
    return passo(t, [](Trabalho& c) {
        c.AreiaLitros = c.AreiaFinaLitros + c.AreiaGrossaLitros;
        c.GraudoLitros = c.Graudo1Litros + c.Graudo2Litros;
        c.AditivoQde1 = c.DeviroPorMetro * c.TracoAditivoQde1;
        c.AditivoQde2 = c.DeviroPorMetro * c.TracoAditivoQde2;
    });
}

// Whichever labour figure was not typed follows the other. At 5 batches per metre, 0.5 hours typed
// in row 9 becomes 2.5 per metre; otherwise 10 hours per metre stay fixed and give 2 per batch.
bool CalculandoMaoDeObra(Trabalho& t) {
    return passo(t, [](Trabalho& c) {
        if (c.LinhaEditada == 9)
            c.MaodeObra = c.TracoMaodeObra * c.DeviroPorMetro;
        else
            c.TracoMaodeObra = c.MaodeObra / c.DeviroPorMetro;
    });
}

QString TextoDouble(double valor) {
    // Also catches negative zero, which would otherwise be written with its sign.
    if (valor == 0) return QStringLiteral("0");
    QString texto = QString::number(valor, 'g', 15).toUpper();
    texto.replace(QLatin1Char('.'), QLatin1Char(','));
    return texto;
}

QString TextoGrade(double valor) {
    if (valor == 0 || !std::isfinite(valor)) return {};
    return comum::Format(valor, QStringLiteral("0.0"));
}

TelaTraco ReCalculo(comum::BancoDados& banco, Trabalho& t, const CamposTraco& campos) {
    TelaTraco tela;
    if (!campos.EmInclusao && !campos.EmAlteracao) {
        // Nothing runs, so Calculando stays with whoever set it (a copy into the editor writes its
        // fields under it). The row mark goes: no recalculation takes it, and a mark left from
        // browsing would keep the next edit from rewriting that row.
        t.LinhaEditada = 100;
        return tela;
    }
    t.Calculando = true;
    // Options 1 and 2, and -1 for none, all take the litre route.
    const bool porMassa = campos.OpcaoForma == 0;

    passo(t, [&](Trabalho& c) {
        c.DimensaoMaxima = DimensaoMaximaPedras(campos.Pedra1, comum::Val(campos.TextoT[3]), campos.Pedra2,
                                                comum::Val(campos.TextoT[4]));
    });
    if (campos.OpcaoTextura >= 0 && campos.OpcaoTextura < 3) t.FatorTextura = FatorTexturaOpcao(campos.OpcaoTextura);
    passo(t, [&](Trabalho& c) {
        bool ok = false;
        const double v = std::floor(comum::NumeroBR(campos.Abatimento, &ok));
        if (!ok || !cabeEmInteiro(v)) return false;
        c.Abatimento = static_cast<int>(v);
        return true;
    });
    // Must come before the mass arithmetic, where the water decides the batches per metre. A 10
    // percent reduction turns 200 litres into 180. If the demand is NaN, both Agua and
    // FatorReducao keep their previous values.
    passo(t, [&](Trabalho& c) {
        c.Agua = ConsumoAgua(c);
        if (c.ComRedutor) {
            c.FatorReducao = comum::Val(campos.Reducao) / 100;
            c.Agua = c.Agua * (1 - c.FatorReducao);
        } else {
            c.FatorReducao = 0;
        }
    });
    if (porMassa)
        CalculandoPorMassa(t);
    else
        CalculandoPorVolume(t);
    CalculandoAmbas(t);
    MontandoProporcoes(t);
    // Without cement the division fails and the earlier ratio stays, and the strength further down
    // is then worked out from that one.
    passo(t, [](Trabalho& c) { c.RelAguaCimento = c.Agua / c.Cimento; });
    passo(t, [](Trabalho& c) {
        const double traco = c.TracoCimento + c.TracoAreia + c.TracoGraudo + c.TracoAguaAdic;
        const double metro = c.Cimento + c.Areia + c.Graudo + c.AguaAdic;
        // Checked by hand because the sums end up in texts, which finito does not see.
        if (!std::isfinite(traco) || !std::isfinite(metro)) return false;
        c.PesoTraco = TextoDouble(traco);
        c.Peso = TextoDouble(metro);
        return true;
    });
    CalculandoMaoDeObra(t);

    CamposPreco preco{campos.Cimento,  campos.Pedra1, campos.Pedra2, campos.Aditivo1,
                      campos.Aditivo2, campos.Massas, campos.Perdas};
    // The pricing writes PrecoCustoSemPerda, so Custo0 is read only after it.
    tela.Custo2 = CalculandoPrecos(banco, t, preco);
    tela.Custo0 = t.PrecoCustoSemPerda;

    // ResistenciaPresumida also writes DesvioPadrao and ResistenciaDosagem. It works on the copy,
    // so a strength that does not fit drops those two as well.
    passo(t, [&](Trabalho& c) {
        const double r = std::rint(ResistenciaPresumida(c, campos.OpcaoForma, campos.Classe)); // half to even
        if (!cabeEmInteiro(r)) return false;
        c.Resistencia = static_cast<int>(r);
        return true;
    });

    tela.TextoI = {t.Peso, t.RelAgregCimento, t.PesoTraco, t.PropMassa, t.PropVolume, QString::number(t.Resistencia)};
    for (int linha = 0; linha < 10; ++linha) {
        tela.TextoM[linha] = TextoGrade(ValorMetro(t, linha, porMassa));
        // Only a mark of 0..9 can match here. Marks 11..20 and 100 match no row, so the whole
        // per-batch grid is rewritten.
        tela.EscreveT[linha] = linha != t.LinhaEditada;
        tela.TextoT[linha] = TextoGrade(ValorTraco(t, linha, porMassa));
    }
    tela.Calculou = true;
    // Cleared only now, because the labour step and EscreveT above still read the mark.
    t.LinhaEditada = 100;
    t.Calculando = false;
    return tela;
}

} // namespace tracos
