#include "CondicaoVenda.h"
#include "products/core/Pagamento.h"
#include <cmath>

namespace vendas {

namespace {

// Far below anything typed, far above what adding five doubles loses.
constexpr double Tolerancia = 1e-9;

double ValorDe(const Percentual& p) {
    return p.value_or(0.0);
}

double Soma(const std::array<Percentual, 5>& p) {
    double s = 0;
    for (const Percentual& x : p)
        s += ValorDe(x);
    return s;
}

} // namespace

bool SomaCem(double soma) {
    return std::fabs(soma - 100.0) <= Tolerancia;
}

CondicaoCalculada CalculoFatorK(const CondicaoDigitada& digitada, int Indice) {
    CondicaoCalculada c;
    auto& p = c.Parcelas; // p[i - 1] is Parcela(i)
    p = digitada.Parcelas;
    const auto& dias = digitada.Dias;

    // The shares that belong to a payment: the down payment's when there is one, instalment j's
    // when its days are 1 or more.
    int n = 0;
    c.Habilitada[0] = digitada.Entrada;
    for (int j = 0; j < 4; ++j)
        c.Habilitada[static_cast<size_t>(j + 1)] = dias[static_cast<size_t>(j)] >= 1;
    for (int i = 0; i < 5; ++i) {
        if (c.Habilitada[static_cast<size_t>(i)])
            ++n;
        else
            p[static_cast<size_t>(i)].reset();
    }
    c.NumParcelas = n;

    // The chain: from the down payment (or instalment 1) up to the share of the last instalment
    // before the first day missing; a gap leaves the later instalments out of it.
    const int primeira = digitada.Entrada ? 1 : 2;
    int ultima = 5;
    for (int j = 0; j < 4; ++j)
        if (dias[static_cast<size_t>(j)] < 1) {
            ultima = j + 1;
            break;
        }
    c.Primeira = primeira;
    c.Ultima = ultima;

    const auto valor = [&p](int i) { return ValorDe(p[static_cast<size_t>(i - 1)]); };
    const auto preenche = [&p](int de, int ate, double v) {
        for (int i = de; i <= ate; ++i)
            p[static_cast<size_t>(i - 1)] = v;
    };
    const double somaAntes = Soma(p);
    if (Indice == 0) {
        if (n > 0)
            for (int i = 1; i <= 5; ++i)
                if (c.Habilitada[static_cast<size_t>(i - 1)]) p[static_cast<size_t>(i - 1)] = 100.0 / n;
    } else if (Indice >= primeira && Indice <= ultima - 1) {
        if (!SomaCem(somaAntes)) {
            double s = 0;
            for (int i = primeira; i <= Indice; ++i)
                s += valor(i);
            if (s <= 100.0 && ultima - Indice > 0) preenche(Indice + 1, ultima, (100.0 - s) / (ultima - Indice));
        }
    } else if (Indice == ultima) {
        if (!SomaCem(somaAntes)) {
            const double s = valor(ultima);
            if (s <= 100.0 && ultima - primeira > 0) preenche(primeira, ultima - 1, (100.0 - s) / (ultima - primeira));
        }
    }

    const double soma = Soma(p);
    if (soma > 100.0 && !SomaCem(soma)) {
        c.Resultado = SomaAcimaDe100;
    } else if (SomaCem(soma)) {
        for (int i = primeira; i <= ultima; ++i)
            if (valor(i) <= 0) {
                c.Resultado = i;
                break;
            }
    }

    c.Condicao.Entrada = digitada.Entrada;
    c.Condicao.Dias = dias;
    std::array<double, 5> fracoes{};
    for (int i = 0; i < 5; ++i) {
        c.Condicao.Percentuais[static_cast<size_t>(i)] = ValorDe(p[static_cast<size_t>(i)]);
        fracoes[static_cast<size_t>(i)] = ValorDe(p[static_cast<size_t>(i)]) / 100.0;
    }
    c.FatorK = produtos::FatorPagamento(digitada.Taxa / 100.0 + 1.0, dias, fracoes);
    if (n > 0) c.Linhas = ListaParcelas(c.Condicao, c.FatorK);
    return c;
}

comum::Moeda AcrescimoDe(double FatorK, comum::Moeda somaItens) {
    return somaItens.vezes(FatorK - 1.0).arredondadoCentavos();
}

} // namespace vendas
