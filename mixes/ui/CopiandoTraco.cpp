// The wizard's mix taken over by the editor: a new, unsaved mix in insertion mode filled from the
// working values and the wizard's fields, then recalculated. Nothing is stored until the save.
#include "core/Estado.h"
#include "core/ReCalculo.h"
#include "core/Servicos.h"
#include "core/Trabalho.h"
#include "core/VB.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/Mago.h"
#include "ui/Traco.h"
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>

namespace tracos {

namespace {

// Fills the editor from the shared Trabalho values in a fixed order: header combos and dates,
// component names, the two ten-row grids, then the fields and options copied from the wizard, if
// there is one. Calculando and EmInclusao bracket all the writing and are restored just before the
// single ReCalculo at the end, so it runs on the complete mix. EscreveData hands a date field the
// date itself and any other field the ready text.
void EscreveData(comum::CaixaEntrada* campo, const QDate& data, const QString& texto) {
    if (auto* d = qobject_cast<comum::CampoData*>(campo))
        d->DefineData(data);
    else
        campo->DefineTexto(texto);
}

// The gravel product of the wizard's maximum size; none for any other size.
QString PedraDaDimensao(double dimensao) {
    // The match is exact: 4.8 has no exact binary form, so a size computed to almost 4.8 would get
    // no product.
    if (dimensao == 4.8) return QStringLiteral("Pedrisco");
    if (dimensao == 9.5) return QStringLiteral("Pedra 0");
    if (dimensao == 19) return QStringLiteral("Pedra 1");
    if (dimensao == 25) return QStringLiteral("Pedra 2");
    return {};
}

} // namespace

void Traco::CopiandoTraco() {
    Trabalho& t = estado().trabalho();
    const Mago* m = mago();
    // Set before processEvents, so handlers of the events still pending already see it.
    t.Calculando = true;
    QCoreApplication::processEvents();
    InserindoTraco();
    // While not inserting, the recalculations the mass fields ask for below do nothing.
    Estado::EmInclusao() = false;

    if (t.ComRedutor && m) {
        // The combo holds a percentage: "12" becomes a factor of 0.12.
        t.FatorReducao = comum::Val(m->PlastificanteCombo()->currentText()) / 100;
    } else {
        // Without a wizard the flag is cleared too, so flag and factor agree.
        t.ComRedutor = false;
        t.FatorReducao = 0;
    }

    Combo(0)->DefineTexto(t.NomeTraco);
    Combo(1)->DefineTexto(t.Consistencia);
    // Pads to three digits: 80 gives "0080", cut to "080".
    Combo(7)->DefineTexto((QStringLiteral("00") + QString::number(t.Abatimento)).right(3));
    const QDate hoje = comum::Hoje();
    EscreveData(TextoC(3), hoje, hoje.toString(QStringLiteral("dd-MM-yyyy")));
    const QDate cotacao = estado().DataPrecos;
    EscreveData(TextoC(4), cotacao,
                QLocale(QLocale::Portuguese, QLocale::Brazil).toString(cotacao, QLocale::ShortFormat));
    // Back to a two-digit percentage: 0.07 * 100 is slightly above 7 in binary, fifteen digits
    // print it as "7", and the padding makes "07".
    Combo(8)->DefineTexto((QStringLiteral("00") + QString::number(t.FatorReducao * 100, 'g', 15)).right(2));
    if (t.Dosagem >= 0 && t.Dosagem < 3) OpcaoForma(t.Dosagem)->setChecked(true);
    const QString cimento = QStringLiteral("Cimento ") + t.Classe.trimmed();
    Combo(2)->DefineTexto(cimento);
    CompT(0)->setText(Combo(2)->Texto());
    CompM(0)->setText(Combo(2)->Texto());
    const QString pedra = PedraDaDimensao(t.DimensaoMaxima);
    Combo(3)->DefineTexto(pedra);
    CompT(3)->setText(pedra);
    CompM(3)->setText(pedra);
    Combo(4)->DefineTexto(QString());

    const bool porMassa = t.Dosagem == 0;
    // The position is the grid row: 0 cement, 2 sand, 3 gravel, 7 to 9 added water, water and
    // labour, which have no separate litre value. The other rows get zero.
    const double porTraco[10] = {porMassa ? t.TracoCimento : t.TracoCimentoLitros,
                                 0,
                                 porMassa ? t.TracoAreiaGrossa : t.TracoAreiaGrossaLitros,
                                 porMassa ? t.TracoGraudoQde1 : t.TracoGraudo1Litros,
                                 0,
                                 0,
                                 0,
                                 t.TracoAguaAdic,
                                 t.TracoAgua,
                                 t.TracoMaodeObra};
    // Must keep the row order of porTraco, as one index serves both grids.
    const double porMetro[10] = {porMassa ? t.Cimento : t.CimentoLitros,
                                 0,
                                 porMassa ? t.AreiaGrossa : t.AreiaGrossaLitros,
                                 porMassa ? t.Graudo1 : t.Graudo1Litros,
                                 0,
                                 0,
                                 0,
                                 t.AguaAdic,
                                 t.Agua,
                                 t.MaodeObra};
    for (int i = 0; i < 10; ++i) {
        TextoT(i)->DefineTexto(TextoGrade(porTraco[i]));
        TextoM(i)->DefineTexto(TextoGrade(porMetro[i]));
    }

    TextoC(0)->DefineTexto(Combo(0)->Texto());
    if (m) {
        for (int i = 0; i < 6; ++i)
            Texto(i)->DefineTexto(m->Texto(i)->text());
        Texto(6)->DefineTexto(m->UmidadeAreia()->currentText());
        for (int i = 0; i < 3; ++i) {
            // Replaces the choice made from Dosagem above.
            OpcaoForma(i)->setChecked(m->OpcaoForma(i)->isChecked());
            OpcaoTextura(i)->setChecked(m->OpcaoTextura(i)->isChecked());
        }
        for (int i = 0; i < 4; ++i)
            TipoConcreto(i)->setChecked(m->TipoConcreto(i)->isChecked());
    }
    // The grid values were chosen by Dosagem, so the captions fit them only while the wizard's
    // first option agrees with Dosagem being 0.
    const bool emKg = m ? m->OpcaoForma(0)->isChecked() : porMassa;
    const QString unidade = emKg ? QStringLiteral("Kg") : QStringLiteral("Litros");
    for (int i = 0; i <= 4; ++i) {
        UnidT(i)->setText(unidade);
        UnidM(i)->setText(unidade);
    }

    // EmInclusao is shared state, so a return added anywhere above would leave it false.
    Estado::EmInclusao() = true;
    t.Calculando = false;
    ReCalculo();
}

} // namespace tracos
