/*
 * Turns field values into report text and keeps the running totals behind the summary controls.
 * Each registered control has its own accumulator: acumula feeds them from the current row, the
 * reset methods restart those of group or page scope, and valor reads a result without changing
 * it. A reset must come before the first row of the new group or page is accumulated, and a total
 * must be read before the reset that clears it. Report-scope accumulators are touched by neither
 * reset.
 */
#include "Resumos.h"
#include "core/VB.h"
#include <QDate>
#include <QDateTime>

namespace comum {

namespace {

// One d, y, h or n in either case is enough to make a date pattern. A pattern without them counts
// only if it has a lower-case "mm" and no 0 or # placeholder.
bool PadraoDeData(const QString& f) {
    for (QChar c : f) {
        const char16_t u = c.toLower().unicode();
        if (u == u'd' || u == u'y' || u == u'h' || u == u'n') return true;
    }
    return f.contains(QLatin1String("mm")) && !f.contains(u'0') && !f.contains(u'#');
}

bool PadraoDeNumero(const QString& f) {
    return f.contains(u'0') || f.contains(u'#');
}

bool EhMoeda(const QVariant& v) {
    return v.metaType() == QMetaType::fromType<Moeda>();
}

bool EhNumero(const QVariant& v) {
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// The value as the key of a distinct count: numbers by value, texts without letter case.
QString ChaveDistinta(const QVariant& v) {
    // The prefix keeps the number 5 ("n5") apart from the text "5" ("t5"), while money 5 and
    // integer 5 share one key. Seventeen significant digits keep different doubles from merging.
    if (EhMoeda(v)) return QStringLiteral("n") + QString::number(v.value<Moeda>().paraDouble(), 'g', 17);
    if (EhNumero(v)) return QStringLiteral("n") + QString::number(v.toDouble(), 'g', 17);
    return QStringLiteral("t") + v.toString().toCaseFolded();
}

} // namespace

// The type of the value decides first; only values of none of the tested types reach the text
// path, where the pattern decides how the text is read.
QString FormataValor(const QVariant& valor, const QString& formato) {
    if (!valor.isValid() || valor.isNull()) return {};
    if (EhMoeda(valor)) {
        const Moeda m = valor.value<Moeda>();
        return formato.isEmpty() ? Format(m, QStringLiteral("##,##0.00")) : Format(m, formato);
    }
    if (valor.metaType().id() == QMetaType::QDate) {
        const QDate d = valor.toDate();
        return Format(d, formato.isEmpty() ? QStringLiteral("dd/mm/yyyy") : formato);
    }
    if (valor.metaType().id() == QMetaType::QDateTime) {
        const QDateTime d = valor.toDateTime();
        return Format(d, formato.isEmpty() ? QStringLiteral("dd/mm/yyyy") : formato);
    }
    if (valor.metaType().id() == QMetaType::Bool)
        return valor.toBool() ? QStringLiteral("Verdadeiro") : QStringLiteral("Falso");
    if (EhNumero(valor)) {
        const double d = valor.toDouble();
        return formato.isEmpty() ? TextoBR(d) : Format(d, formato);
    }
    const QString texto = valor.toString();
    if (formato.isEmpty()) return texto;
    // Text that parses neither as date and time nor as a date falls through to the tests below
    // instead of coming out blank.
    if (PadraoDeData(formato)) {
        const QDateTime dh = DataHoraDoBanco(texto);
        if (dh.isValid()) return Format(dh, formato);
        const QDate d = DataDoBanco(texto);
        if (d.isValid()) return Format(d, formato);
    }
    if (PadraoDeNumero(formato)) {
        bool ok = false;
        const double d = texto.toDouble(&ok);
        if (ok) return Format(d, formato);
    }
    return Format(texto, formato);
}

// Keeps the bare pointer, which also identifies the accumulator later, so the control must outlive
// this object.
void Resumos::adiciona(Controle* controle, int nivel) {
    Acumulador a;
    a.controle = controle;
    a.nivel = nivel;
    acumuladores_.push_back(a);
}

// The soMoeda flag returns to true, so one plain number in a finished group does not cost the next
// group its exact money result.
void Resumos::zera(Acumulador& a) {
    a.quantos = 0;
    a.soma = 0;
    a.somaMoeda = Moeda();
    a.soMoeda = true;
    a.minimo = a.maximo = 0;
    a.minimoMoeda = a.maximoMoeda = Moeda();
    a.vistos.clear();
}

// Inner groups restart with the outer one: with levels 0, 1 and 2, a call with 1 clears 1 and 2
// and leaves 0 running.
void Resumos::zeraGruposDesde(int nivel) {
    for (Acumulador& a : acumuladores_)
        if (a.controle->alcance == AlcanceResumo::Grupo && a.nivel >= nivel) zera(a);
}

void Resumos::zeraPagina() {
    for (Acumulador& a : acumuladores_)
        if (a.controle->alcance == AlcanceResumo::Pagina) zera(a);
}

void Resumos::acumula(const QHash<QString, QVariant>& campos) {
    for (Acumulador& a : acumuladores_) {
        const QString& nome = a.controle->campo;
        // Without a data field a count counts rows; the other functions have nothing to work on.
        if (nome.isEmpty()) {
            if (a.controle->resumo == Resumo::Contagem) ++a.quantos;
            continue;
        }
        // The row's fields are keyed by lower-case name.
        const QVariant v = campos.value(nome.toLower());
        if (!v.isValid() || v.isNull()) continue;
        if (a.controle->resumo == Resumo::Contagem) {
            ++a.quantos;
            continue;
        }
        if (a.controle->resumo == Resumo::ContagemDistinta) {
            if (v.metaType().id() == QMetaType::QString && v.toString().isEmpty()) continue;
            a.vistos.insert(ChaveDistinta(v));
            // Taken from the set's size, so a repeated value leaves the count as it was.
            a.quantos = a.vistos.size();
            continue;
        }
        const bool moeda = EhMoeda(v);
        bool ok = true;
        double d = 0;
        Moeda m;
        if (moeda) {
            m = v.value<Moeda>();
            d = m.paraDouble();
        } else {
            // Text is tried in pt-BR form first, then with a decimal point. Unreadable text is
            // skipped before anything is updated, so it does not weigh on an average either.
            d = EhNumero(v) ? v.toDouble() : NumeroBR(v.toString(), &ok);
            if (!ok) {
                d = v.toString().toDouble(&ok);
                if (!ok) continue;
            }
        }
        // One value that is not money turns this off until the next reset. After money 10.00 and a
        // plain 2.5, somaMoeda lacks the 2.5 but soma holds 12.5, and valor then uses the double.
        a.soMoeda = a.soMoeda && moeda;
        // The first value sets both extremes; otherwise the initial 0 would stand as the minimum
        // of 5 and 8.
        if (a.quantos == 0 || d < a.minimo) {
            a.minimo = d;
            a.minimoMoeda = m;
        }
        if (a.quantos == 0 || d > a.maximo) {
            a.maximo = d;
            a.maximoMoeda = m;
        }
        ++a.quantos;
        a.soma += d;
        a.somaMoeda += m;
    }
}

bool Resumos::contem(const Controle* controle) const {
    for (const Acumulador& a : acumuladores_)
        if (a.controle == controle) return true;
    return false;
}

QVariant Resumos::valor(const Controle* controle) const {
    for (const Acumulador& a : acumuladores_) {
        if (a.controle != controle) continue;
        const Resumo r = controle->resumo;
        if (r == Resumo::Contagem || r == Resumo::ContagemDistinta) return QVariant::fromValue<qlonglong>(a.quantos);
        // Counts have already returned, 0 included. With no values a sum is 0.0 while average,
        // minimum and maximum are a null QVariant, which also avoids dividing by zero.
        if (a.quantos == 0) return r == Resumo::Soma ? QVariant(0.0) : QVariant();
        // Money stays exact while every summed value was money.
        switch (r) {
        case Resumo::Soma:
            return a.soMoeda ? QVariant::fromValue(a.somaMoeda) : QVariant(a.soma);
        case Resumo::Media:
            return a.soMoeda ? QVariant::fromValue(a.somaMoeda.divididoPor(double(a.quantos)))
                             : QVariant(a.soma / double(a.quantos));
        case Resumo::Minimo:
            return a.soMoeda ? QVariant::fromValue(a.minimoMoeda) : QVariant(a.minimo);
        case Resumo::Maximo:
            return a.soMoeda ? QVariant::fromValue(a.maximoMoeda) : QVariant(a.maximo);
        default:
            return {};
        }
    }
    return {};
}

} // namespace comum
