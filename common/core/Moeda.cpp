/*
 * Converts doubles, decimal digits and database values to the 64-bit count of ten-thousandths, and
 * scales amounts by a factor. A double is first reduced to its 15 significant digits, so the
 * arithmetic works on the decimal a person would read and not on its binary tail. Products and
 * nearly all quotients are then computed in 128-bit integers, rounded once with ties to even, and
 * clamped by satura on the way back to 64 bits.
 */
#include "Moeda.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace comum {

namespace {

using i128 = __int128;

const i128 kMaxMoeda = INT64_MAX;

i128 potencia10(int n) {
    i128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// n / d rounded to the nearest, ties to even (d > 0).
i128 divideParEven(i128 n, i128 d) {
    // Integer division truncates toward zero, so the sign is set aside and rounding is the same on
    // both sides. 25 / 10 is a tie with q = 2, even, and stays 2; 35 / 10 becomes 4.
    const bool neg = n < 0;
    if (neg) n = -n;
    i128 q = n / d;
    const i128 r = n % d;
    if (2 * r > d || (2 * r == d && (q % 2) != 0)) ++q;
    return neg ? -q : q;
}

// The clamped range is symmetric and leaves INT64_MIN out, so the negative of a clamped value also
// fits.
Moeda satura(i128 v) {
    if (v > kMaxMoeda) return Moeda::maximo();
    if (v < -kMaxMoeda) return Moeda::minimo();
    return Moeda::deDezMilesimos(static_cast<std::int64_t>(v));
}

// Digits (at most 15 of them after DecimalDeDouble) as an integer.
i128 inteiroDosDigitos(const QByteArray& digitos, bool* estourou) {
    i128 v = 0;
    *estourou = false;
    for (char c : digitos) {
        if (v > (kMaxMoeda * 1000)) { // far beyond any money value; stop before i128 overflows
            *estourou = true;
            return v;
        }
        v = v * 10 + (c - '0');
    }
    return v;
}

} // namespace

Decimal DecimalDeDouble(double d) {
    Decimal r;
    if (!std::isfinite(d) || d == 0.0) {
        r.digitos = "0";
        return r;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", d); // d.dddddddddddddde±xx: 15 significant digits
    const char* p = buf;
    if (*p == '-') {
        r.negativo = true;
        ++p;
    }
    QByteArray digitos;
    // Keeping digits alone also drops the decimal separator, whichever one the C locale prints.
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digitos.append(*p);
    int exp10 = (*p == 'e') ? std::atoi(p + 1) : 0;
    // The point follows the first digit, so the exponent falls by the count of digits after it.
    // For 12.5 that is 1 - 14 = -13; dropping twelve zeros below leaves "125" and -1.
    r.expoente = exp10 - (static_cast<int>(digitos.size()) - 1);
    while (digitos.size() > 1 && digitos.endsWith('0')) {
        digitos.chop(1);
        ++r.expoente;
    }
    r.digitos = digitos;
    return r;
}

Moeda Moeda::deDecimal(const Decimal& d) {
    QByteArray digitos = d.digitos;
    int expoente = d.expoente;
    // Leading zeros must go first: the length of digitos serves below as the size of the number.
    while (digitos.size() > 1 && digitos.startsWith('0'))
        digitos.remove(0, 1);
    if (digitos.isEmpty() || digitos == "0") return Moeda();
    const int desloca = expoente + 4; // position of the ten-thousandths
    i128 v;
    if (desloca >= 0) {
        // More than 21 digits means at least 10^21, past INT64_MAX (about 9.2 * 10^18); leaving
        // here also keeps the product below within i128.
        if (digitos.size() + desloca > 21) return d.negativo ? minimo() : maximo();
        bool estourou = false;
        v = inteiroDosDigitos(digitos, &estourou) * potencia10(desloca);
    } else {
        const int corta = -desloca;
        // An equal length goes on, since it can still round up: 0.00006 is "6" with corta 1 and
        // gives 1, while 0.00005 is a tie with 0 and gives 0.
        if (corta > digitos.size()) {
            return Moeda(); // below half a ten-thousandth
        }
        const QByteArray mantidos = digitos.left(digitos.size() - corta);
        const QByteArray cortados = digitos.right(corta);
        if (mantidos.size() > 21) return d.negativo ? minimo() : maximo();
        bool estourou = false;
        v = mantidos.isEmpty() ? 0 : inteiroDosDigitos(mantidos, &estourou);
        const char primeiro = cortados.at(0);
        bool restoZero = true;
        for (int i = 1; i < cortados.size(); ++i)
            if (cortados.at(i) != '0') restoZero = false;
        // 1.00005 keeps 10000, even, and stays; 1.00015 keeps 10001 and becomes 10002.
        if (primeiro > '5' || (primeiro == '5' && (!restoZero || (v % 2) != 0))) ++v;
    }
    return satura(d.negativo ? -v : v);
}

Moeda Moeda::deDouble(double d) {
    if (std::isnan(d)) return Moeda();
    if (std::isinf(d)) return d > 0 ? maximo() : minimo();
    // Most amounts are a double nearest some value of at most four places and fifteen digits:
    // that value is what the fifteen-digit decimal of d gives, so it is taken without printing d.
    if (std::fabs(d) < 1e11) {
        const double r = std::nearbyint(d * 10000.0);
        if (r / 10000.0 == d) return deDezMilesimos(static_cast<std::int64_t>(r));
    }
    return deDecimal(DecimalDeDouble(d));
}

Moeda Moeda::doBanco(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return Moeda();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // A REAL in a CURRENCY column still counts ten-thousandths.
        return satura(static_cast<i128>(std::llround(v.toDouble())));
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString t = v.toString().trimmed();
        if (t.isEmpty()) return Moeda();
        bool ok = false;
        const qlonglong n = t.toLongLong(&ok);
        // Text that is no whole number is read as a double and rounded: "12345.6" gives 12346
        // ten-thousandths.
        return ok ? deDezMilesimos(n) : satura(static_cast<i128>(std::llround(t.toDouble())));
    }
    default:
        return deDezMilesimos(v.toLongLong());
    }
}

Moeda Moeda::arredondadoCentavos() const {
    // 12.3450 is 123450: resto 50, base 123400, result 123500. The negative amount mirrors it to
    // -123500.
    const std::int64_t resto = v_ % 100; // same sign as v_
    std::int64_t base = v_ - resto;
    if (resto >= 50)
        base += 100;
    else if (resto <= -50)
        base -= 100;
    return deDezMilesimos(base);
}

Moeda Moeda::vezes(double fator) const {
    if (std::isnan(fator) || v_ == 0) return Moeda();
    if (std::isinf(fator)) return ((fator > 0) == (v_ > 0)) ? maximo() : minimo();
    const Decimal f = DecimalDeDouble(fator);
    bool estourou = false;
    const i128 m = inteiroDosDigitos(f.digitos, &estourou);
    i128 p = static_cast<i128>(v_) * m; // |v_| < 2^63, m < 10^15: fits
    if (f.negativo) p = -p;
    if (f.expoente >= 0) {
        for (int i = 0; i < f.expoente; ++i) {
            // Stops once the value is out of range, so a huge exponent cannot overflow i128;
            // satura then clamps it.
            if (p > kMaxMoeda || p < -kMaxMoeda) break;
            p *= 10;
        }
        return satura(p);
    }
    // 10^39 does not fit i128, and p is below 10^34, so the result would round to zero anyway.
    if (-f.expoente > 38) return Moeda();
    return satura(divideParEven(p, potencia10(-f.expoente)));
}

Moeda Moeda::divididoPor(double divisor) const {
    // A zero divisor gives zero: the callers test for it and show their own message.
    if (std::isnan(divisor) || divisor == 0.0 || v_ == 0) return Moeda();
    if (std::isinf(divisor)) return Moeda();
    const Decimal f = DecimalDeDouble(divisor);
    bool estourou = false;
    i128 m = inteiroDosDigitos(f.digitos, &estourou);
    if (f.negativo) m = -m;
    i128 n = v_;
    // divideParEven needs a positive divisor, so the sign moves to the dividend.
    if (m < 0) {
        m = -m;
        n = -n;
    }
    if (f.expoente > 0) {
        // A divisor of 10^23 or more is far over twice any amount, so the quotient rounds to zero.
        if (f.expoente > 22) return Moeda();
        return satura(divideParEven(n, m * potencia10(f.expoente)));
    }
    const int k = -f.expoente;
    // v_ times 10^19 still fits i128. 10.00 / 0.4: m = 4, k = 1, 1000000 / 4 = 250000, which is
    // 25.00.
    if (k <= 19) return satura(divideParEven(n * potencia10(k), m));
    // Tiny divisors: the quotient is far out of range unless the amount is tiny too.
    const long double q = static_cast<long double>(v_) / static_cast<long double>(divisor);
    if (q > static_cast<long double>(INT64_MAX)) return maximo();
    if (q < -static_cast<long double>(INT64_MAX)) return minimo();
    // q counts ten-thousandths while deDouble takes whole units, hence the division.
    return deDouble(static_cast<double>(q) / 10000.0);
}

char* toString(const Moeda& m) {
    const std::int64_t v = m.dezMilesimos();
    // Negating as unsigned gives the right magnitude even for INT64_MIN, where -v would overflow.
    const std::uint64_t mag = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    const QByteArray t = QByteArray(v < 0 ? "-" : "") + QByteArray::number(static_cast<qulonglong>(mag / 10000)) + ',' +
                         QByteArray::number(static_cast<qulonglong>(mag % 10000)).rightJustified(4, '0');
    // qstrdup allocates with new[], so the caller releases the text with delete[].
    return qstrdup(t.constData());
}

} // namespace comum
