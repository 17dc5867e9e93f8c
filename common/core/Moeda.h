#pragma once
// Exact money: a 64-bit count of ten-thousandths, as a stored CURRENCY column holds it.
#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <cstdint>

namespace comum {

// A decimal value as digits and a power of ten: value = digitos * 10^expoente, digits without sign.
struct Decimal {
    bool negativo = false;
    QByteArray digitos; // "0" for zero
    int expoente = 0;
};
// A double as the rules read it: its 15 significant decimal digits.
Decimal DecimalDeDouble(double d);

class Moeda {
public:
    constexpr Moeda() = default;
    static constexpr Moeda deDezMilesimos(std::int64_t v) {
        Moeda m;
        m.v_ = v;
        return m;
    }
    static constexpr Moeda deCentavos(std::int64_t c) { return deDezMilesimos(c * 100); }
    static constexpr Moeda deInteiro(std::int64_t r) { return deDezMilesimos(r * 10000); }
    // CCur: rounds to four places, ties to even.
    static Moeda deDouble(double d);
    // A stored CURRENCY value (INTEGER of ten-thousandths); NULL or empty gives zero.
    static Moeda doBanco(const QVariant& v);
    // A decimal value rounded to four places, ties to even; beyond the type's range it saturates.
    static Moeda deDecimal(const Decimal& d);
    static constexpr Moeda maximo() { return deDezMilesimos(INT64_MAX); }
    static constexpr Moeda minimo() { return deDezMilesimos(-INT64_MAX); }

    constexpr std::int64_t dezMilesimos() const { return v_; }
    double paraDouble() const { return static_cast<double>(v_) / 10000.0; }
    // To cents, half away from zero, as the formats round.
    Moeda arredondadoCentavos() const;
    QVariant paraBanco() const { return QVariant::fromValue<qlonglong>(v_); }

    constexpr Moeda operator+(Moeda o) const { return deDezMilesimos(v_ + o.v_); }
    constexpr Moeda operator-(Moeda o) const { return deDezMilesimos(v_ - o.v_); }
    constexpr Moeda operator-() const { return deDezMilesimos(-v_); }
    Moeda& operator+=(Moeda o) {
        v_ += o.v_;
        return *this;
    }
    Moeda& operator-=(Moeda o) {
        v_ -= o.v_;
        return *this;
    }
    constexpr Moeda operator*(std::int64_t n) const { return deDezMilesimos(v_ * n); }
    // Product and quotient by a factor, result rounded as CCur does.
    Moeda vezes(double fator) const;
    Moeda divididoPor(double divisor) const;
    constexpr auto operator<=>(const Moeda&) const = default;
    constexpr bool zero() const { return v_ == 0; }

private:
    std::int64_t v_ = 0;
};

// Text of a value for test failures ("-12,3400"); QTest finds it by argument lookup. Caller frees it.
char* toString(const Moeda& m);

} // namespace comum

Q_DECLARE_METATYPE(comum::Moeda)
