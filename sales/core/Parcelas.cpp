#include "Parcelas.h"
#include "core/DataUtil.h"
#include "core/VB.h"
#include <cmath>

namespace vendas {

using comum::Moeda;

namespace {

// Far beyond any condition's days; keeps the day count inside what a date can add.
constexpr double MaximoDias = 3650000;

bool AnoGravavel(const QDate& d) {
    return d.isValid() && d.year() >= 100 && d.year() <= 9999;
}

// The due date of one line; invalid when it cannot be written.
QDate Vencimento(const QDate& dataDocumento, const QString& descricao) {
    if (descricao == NoPedido) return dataDocumento;
    // The label's leading number, as the day of the month increased by it: plain calendar days.
    const double dias = std::nearbyint(comum::Val(descricao));
    if (!(std::fabs(dias) <= MaximoDias)) return QDate();
    return comum::DiaUtil(dataDocumento.addDays(static_cast<qint64>(dias)));
}

} // namespace

std::optional<QList<ParcelaCondicao>> ListaParcelas(const CondicaoPagamento& condicao, std::optional<double> fatorK) {
    if (!fatorK || !std::isfinite(*fatorK)) return std::nullopt;
    QList<ParcelaCondicao> linhas;
    if (condicao.Entrada) linhas.append({NoPedido, condicao.Percentuais[0] / 100});
    for (int j = 0; j < 4; ++j)
        if (condicao.Dias[j] > 0)
            linhas.append(
                {QString::number(condicao.Dias[j]) + QStringLiteral(" dias"), condicao.Percentuais[j + 1] / 100});
    if (linhas.isEmpty()) return std::nullopt;
    return linhas;
}

QString Parcela::TextoVencto() const {
    return comum::Format(DataVencto, QStringLiteral("dd-mm-yyyy"));
}

Moeda ValorMostrado(Moeda total) {
    return total.arredondadoCentavos();
}

bool TemDataPagto(const QString& DataPagto) {
    return !DataPagto.trimmed().isEmpty();
}

Cronograma CalculoPagto(const QDate& dataDocumento, Moeda valor, const QList<ParcelaCondicao>& linhas,
                        const QList<LinhaAtual>& atuais) {
    Cronograma c;
    if (valor.zero()) {
        c.resultado = Recalculo::ValorZero;
        return c;
    }
    if (linhas.isEmpty()) {
        c.resultado = Recalculo::SemParcelas;
        return c;
    }
    if (!AnoGravavel(dataDocumento)) {
        c.resultado = Recalculo::DataInvalida;
        return c;
    }
    QList<QDate> vencimentos;
    vencimentos.reserve(linhas.size());
    for (const ParcelaCondicao& l : linhas) {
        const QDate d = Vencimento(dataDocumento, l.Descricao);
        if (!AnoGravavel(d)) {
            c.resultado = Recalculo::DataInvalida;
            return c;
        }
        vencimentos.append(d);
    }

    const int n = static_cast<int>(linhas.size());
    // The condition's lines still free, and what is left for them.
    QList<bool> livre(n, true);
    Moeda resta = ValorMostrado(valor);
    bool temPaga = false;
    for (const LinhaAtual& a : atuais) {
        if (!TemDataPagto(a.DataPagto)) continue;
        temPaga = true;
        resta -= a.ValorPagto;
        if (a.Sequencia >= 1 && a.Sequencia <= n) livre[a.Sequencia - 1] = false;
    }
    QList<int> livres;
    double fracoes = 0;
    for (int i = 0; i < n; ++i)
        if (livre[i]) {
            livres.append(i);
            fracoes += linhas[i].Fracao;
        }
    if (temPaga && (resta < Moeda() || (!resta.zero() && livres.isEmpty()))) {
        c.resultado = Recalculo::ParcelasPagas;
        return c;
    }
    if (temPaga && resta.zero()) return c;

    // Around paid lines the free ones share what is left by their own shares (evenly when those
    // are all zero); with none paid, the shares are of the whole value, as the condition gives.
    const int k = static_cast<int>(livres.size());
    Moeda dados; // given to the lines before the last
    c.parcelas.reserve(k);
    for (int j = 0; j < k; ++j) {
        const int i = livres[j];
        const double parte = !temPaga ? linhas[i].Fracao : fracoes > 0 ? linhas[i].Fracao / fracoes : 1.0 / k;
        const bool ultima = (k > 1 || temPaga) && j == k - 1;
        const Moeda v = (ultima ? resta - dados : resta.vezes(parte)).arredondadoCentavos();
        dados += v;
        c.parcelas.append({vencimentos[i], v, i + 1});
    }
    return c;
}

Cronograma CalculoPagto(const QDate& dataDocumento, Moeda valor, const CondicaoPagamento& condicao,
                        std::optional<double> fatorK, const QList<LinhaAtual>& atuais) {
    const std::optional<QList<ParcelaCondicao>> linhas = ListaParcelas(condicao, fatorK);
    if (!linhas) {
        Cronograma c;
        c.resultado = Recalculo::SemParcelas;
        return c;
    }
    return CalculoPagto(dataDocumento, valor, *linhas, atuais);
}

Moeda DiferencaParcelas(const QList<Moeda>& valores, Moeda total) {
    Moeda soma;
    for (const Moeda& v : valores)
        soma += v;
    return ValorMostrado(total) - soma;
}

std::optional<Moeda> ParcelasNaoConferem(const QList<Moeda>& valores, Moeda total) {
    if (valores.isEmpty()) return std::nullopt;
    const Moeda falta = DiferencaParcelas(valores, total);
    if (falta.zero()) return std::nullopt;
    return falta;
}

QString TextoPagtosNaoSomam(Moeda soma, Moeda total) {
    const Moeda falta = DiferencaParcelas({soma}, total);
    const auto f = [](Moeda v) { return comum::Format(v, QStringLiteral("##,##0.00")); };
    return QStringLiteral("A soma das parcelas (%1) não confere com o total do documento (%2): %3 %4.\r"
                          "Ajuste as parcelas antes de gravar.")
        .arg(f(soma), f(ValorMostrado(total)), falta < Moeda() ? QStringLiteral("sobram") : QStringLiteral("faltam"),
             f(falta < Moeda() ? -falta : falta));
}

bool Quitado(const QList<LinhaPaga>& linhas, Moeda total) {
    if (linhas.isEmpty()) return false;
    Moeda pago;
    for (const LinhaPaga& l : linhas) {
        if (!comum::IsDate(l.DataPagto)) return false;
        pago += l.ValorPagto;
    }
    return pago >= ValorMostrado(total);
}

int Entregue(double QdeEntregue, double QdeComprada) {
    // Quantities typed with few decimals come back from sums of doubles a hair off.
    const auto seis = [](double x) { return std::round(x * 1e6); };
    const double entregue = seis(QdeEntregue);
    const double comprada = seis(QdeComprada);
    if (entregue >= comprada) return TudoEntregue;
    if (entregue <= 0) return NadaEntregue;
    return ParteEntregue;
}

} // namespace vendas
