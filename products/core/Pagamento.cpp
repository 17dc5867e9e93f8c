/*
 * Turns payment terms into price factors and keeps them in one FormaPagamento row. Texts from the
 * row become numbers through TaxaDe and DiaDe, CoeficienteDoTermo passes them to
 * CoeficientePagamento, and that sets equal shares for FatorPagamento, which does the arithmetic.
 * Reading and writing share the column order of Colunas, so a change there must be matched in
 * both.
 */
#include "Pagamento.h"
#include "Listas.h"
#include "core/BancoDados.h"
#include "core/Transacao.h"
#include "core/VB.h"
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace produtos {

namespace {

// The columns in the order of FormaPagamento's members; never typed text.
QStringList Colunas() {
    // Gives 16 names: the rate at 0, then five per term, so Entrada01 is at 1 and Entrada02 at 6.
    QStringList c{QStringLiteral("TaxaJuro")};
    for (int t = 1; t <= 3; ++t) {
        c << QStringLiteral("Entrada0%1").arg(t);
        for (int k = 1; k <= 4; ++k)
            c << QStringLiteral("Dias%1%2").arg(t).arg(k);
    }
    return c;
}

QString NaoNulo(const QString& texto) {
    // Stored empty, as the blank database has it, never Null.
    return texto.isNull() ? QString(QLatin1String("")) : texto;
}

} // namespace

// Each share grows from its own day to the last one, and K is the full growth divided by that
// weighted sum. With taxa 1.1, days 30 and 60 and halves, a is 1.21, s is 0.5 * 1.1 + 0.5 = 1.05,
// and K is about 1.1524.
std::optional<double> FatorPagamento(double taxa, const std::array<int, 4>& dias,
                                     const std::array<double, 5>& fracoes) {
    // A growth factor of 0 or less has no 30th root: no factor, whatever the days.
    if (!(taxa > 0) || !std::isfinite(taxa)) return std::nullopt;
    // The daily growth factor, taking a month as 30 days.
    const double q = std::pow(taxa, 1.0 / 30.0);
    if (dias[0] < 1) return 1.0;
    int ultimo = dias[0];
    // A zero ends the run: days 30, 0, 90, 0 leave ultimo at 30.
    for (std::size_t k = 1; k < 4 && dias[k] > 0; ++k)
        ultimo = dias[k];
    const double a = std::pow(q, double(ultimo));
    // The sum in the order the factor has always been added; a share of weight 0 adds nothing, so a
    // power out of range on an unused day cannot turn the sum into nan.
    const auto parte = [&](std::size_t i, int expoente) {
        return fracoes[i] == 0 ? 0.0 : fracoes[i] * std::pow(q, double(expoente));
    };
    double s = parte(1, ultimo - dias[0]);
    s = parte(0, ultimo) + s;
    for (std::size_t k = 2; k <= 4; ++k)
        s = s + parte(k, ultimo - dias[k - 1]);
    const double k = a / s;
    // A zero sum is caught after the division, which for doubles yields inf or nan rather than
    // stopping the program.
    if (s == 0 || !std::isfinite(s) || !std::isfinite(k)) return std::nullopt;
    return k;
}

// Days 30, 60, 0, 90 count as two shares; with a down payment that makes three parts of 1/3 each,
// and the 90 is ignored.
std::optional<double> CoeficientePagamento(bool entrada, double taxa, int d1, int d2, int d3, int d4) {
    const std::array<int, 4> dias{d1, d2, d3, d4};
    int parcelas = 0;
    while (parcelas < 4 && dias[std::size_t(parcelas)] > 0)
        ++parcelas;
    const int partes = parcelas + (entrada ? 1 : 0);
    // With no parts the weight stays 0 instead of dividing by zero; FatorPagamento then returns 1
    // for a usable rate, as the first day is below 1.
    const double peso = partes > 0 ? 1.0 / partes : 0.0;
    std::array<double, 5> fracoes{};
    fracoes[0] = entrada ? peso : 0.0;
    for (int k = 0; k < parcelas; ++k)
        fracoes[std::size_t(k + 1)] = peso;
    return FatorPagamento(1 + taxa / 100, dias, fracoes);
}

// The texts "60", "", "030", "30" become "30", "60", "", "". Each text adds at most one number, so
// the result never outgrows the input.
QStringList VerificaDias(const QStringList& dias) {
    std::vector<int> numeros;
    for (const QString& d : dias) {
        const int n = DiaDe(d);
        if (n > 0 && std::find(numeros.begin(), numeros.end(), n) == numeros.end()) numeros.push_back(n);
    }
    std::sort(numeros.begin(), numeros.end());
    QStringList resultado;
    for (const int n : numeros)
        resultado << QString::number(n);
    while (resultado.size() < dias.size())
        resultado << QString(QLatin1String(""));
    return resultado;
}

int DiaDe(const QString& dia) {
    return DiaDoTexto(dia.isNull() ? QVariant() : QVariant(dia));
}

FormaPagamento LeFormaPagamento(comum::BancoDados& banco) {
    FormaPagamento f;
    const QStringList colunas = Colunas();
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT %1, Atualizado FROM FormaPagamento ORDER BY rowid LIMIT 1").arg(colunas.join(", ")));
    if (!q.next()) return f;
    const auto texto = [&q](int i) { return q.value(i).isNull() ? QString() : q.value(i).toString(); };
    f.TaxaJuro = texto(0);
    for (int t = 0; t < 3; ++t) {
        // For the second term base is 6, its flag, and its days are at 7 to 10.
        const int base = 1 + t * 5;
        f.Entrada[std::size_t(t)] = q.value(base).toInt() != 0;
        for (int k = 0; k < 4; ++k)
            f.Dias[std::size_t(t)][std::size_t(k)] = texto(base + 1 + k);
    }
    // Atualizado is selected after the listed columns, so their count is its index.
    f.Atualizado = q.value(colunas.size()).toInt() != 0;
    return f;
}

double TaxaDe(const FormaPagamento& forma) {
    QString t = forma.TaxaJuro;
    // The comma is replaced because the number is read with a point: "2,5" becomes 2.5.
    if (const int virgula = t.indexOf(QLatin1Char(',')); virgula >= 0) t[virgula] = QLatin1Char('.');
    return comum::Val(t);
}

std::optional<double> CoeficienteDoTermo(const FormaPagamento& forma, int termo) {
    if (termo < 1 || termo > 3) return std::nullopt;
    const auto& d = forma.Dias[std::size_t(termo - 1)];
    return CoeficientePagamento(forma.Entrada[std::size_t(termo - 1)], TaxaDe(forma), DiaDe(d[0]), DiaDe(d[1]),
                                DiaDe(d[2]), DiaDe(d[3]));
}

QString TextoTaxa(double valor) {
    return valor == 0 ? QStringLiteral("0") : comum::TextoBR(valor);
}

QString ConfereTaxa(const QString& digitado, double valor) {
    if (digitado.trimmed().size() > TamanhoTaxaJuro || TextoTaxa(valor).size() > TamanhoTaxaJuro)
        return QStringLiteral("A taxa de juro pode ter no máximo %1 caracteres.").arg(TamanhoTaxaJuro);
    // At -100 the growth factor 1 + taxa / 100 is 0, for which FatorPagamento has no result.
    if (valor <= -100) return QStringLiteral("A taxa de juro tem que ser maior que -100%.");
    return {};
}

void GravaFormaPagamento(comum::BancoDados& banco, const FormaPagamento& forma, bool alterado) {
    const QStringList colunas = Colunas();
    // Values are added in the order of Colunas, since the placeholders are matched by position.
    QVariantList valores{NaoNulo(forma.TaxaJuro)};
    for (std::size_t t = 0; t < 3; ++t) {
        valores << forma.Entrada[t];
        for (std::size_t k = 0; k < 4; ++k)
            valores << NaoNulo(forma.Dias[t][k]);
    }
    QStringList atribuicoes;
    for (const QString& c : colunas)
        atribuicoes << c + QStringLiteral(" = ?");
    // Written as a literal, so the same bound values serve both the UPDATE and the INSERT.
    if (alterado) atribuicoes << QStringLiteral("Atualizado = 0");
    comum::Transacao t(banco);
    // The lowest rowid is the row LeFormaPagamento reads. In an empty table MIN gives Null, no row
    // matches, and the count of 0 leads to the INSERT.
    const int linhas = banco.executa(QStringLiteral("UPDATE FormaPagamento SET %1 WHERE rowid = "
                                                    "(SELECT MIN(rowid) FROM FormaPagamento)")
                                         .arg(atribuicoes.join(", ")),
                                     valores);
    if (linhas == 0) {
        // A new row has never been priced.
        const QStringList marcas(colunas.size(), QStringLiteral("?"));
        banco.executa(QStringLiteral("INSERT INTO FormaPagamento (%1, Atualizado) VALUES (%2, 0)")
                          .arg(colunas.join(", "), marcas.join(", ")),
                      valores);
    }
    t.confirma();
}

} // namespace produtos
