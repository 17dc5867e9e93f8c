#include "Precos.h"
#include "Listas.h"
#include "core/BancoDados.h"
#include "core/Moeda.h"
#include "core/Servicos.h"
#include <cmath>

namespace produtos {

bool EhCampoMoeda(int campo) {
    return campo == 0 || campo == 2 || campo == 4 || campo == 6;
}

bool DentroDoLimite(int campo, double valor) {
    if (!std::isfinite(valor)) return false;
    return std::fabs(valor) <= (EhCampoMoeda(campo) ? LimiteMoeda : LimiteTaxa);
}

bool DentroDosLimites(const ValoresPreco& valores) {
    for (int i = 0; i < 7; ++i)
        if (!DentroDoLimite(i, valores[i])) return false;
    return true;
}

void AvisaValorMuitoAlto() {
    comum::MsgBox(QStringLiteral("Um campo extrapolou o valor máximo permitido.\r"
                                 "Os campos retornarão aos valores anteriores."),
                  comum::vb::OKOnly | comum::vb::Information, QStringLiteral("Valor do Campo muito alto"));
}

ValoresPreco CadeiaPrecos(ValoresPreco c) {
    c[2] = c[0] * (1 + c[1] / 100);
    c[4] = c[2] * (1 + c[3] / 100);
    c[6] = c[4] * (1 + c[5] / 100);
    return c;
}

double ArredondaPreco(double preco) {
    if (!std::isfinite(preco) || std::fabs(preco) > LimiteMoeda) return preco; // refused by the limits
    return comum::Moeda::deDouble(preco).paraDouble();
}

ValoresPreco PrecosDoProduto(double custoSemPerda, double perda, double lucro, double imposto) {
    ValoresPreco c{ArredondaPreco(custoSemPerda), perda, 0, lucro, 0, imposto, 0};
    c[2] = ArredondaPreco(custoSemPerda * (1 + perda / 100));
    c[4] = ArredondaPreco(c[2] * (1 + lucro / 100));
    c[6] = ArredondaPreco(c[4] * (1 + imposto / 100));
    return c;
}

Recalculo RecalculaPrecos(const ValoresPreco& atuais, int campo, const ValoresPreco& anteriores) {
    Recalculo r;
    r.anteriores = anteriores;
    // Back to the saved values with the chain over them; when even that chain overflows (a cost
    // near the limit with a large rate), to the values saved before this change, as they were.
    auto restaura = [&r, &anteriores] {
        r.extrapolou = true;
        r.valores = CadeiaPrecos(r.anteriores);
        if (!DentroDosLimites(r.valores)) {
            r.anteriores = anteriores;
            r.valores = CadeiaPrecos(anteriores);
            if (!DentroDosLimites(r.valores)) r.valores = anteriores;
        }
        return r;
    };
    if (!DentroDosLimites(atuais)) return restaura();
    r.anteriores = atuais;

    ValoresPreco c = atuais;
    // A rate derived from two prices needs a non-zero price under it: with none the rate keeps
    // its value and the forward chain below puts the typed price back in line.
    switch (campo) {
    case 2:
        if (c[0] != 0) c[1] = (c[2] / c[0] - 1) * 100;
        break;
    case 4:
        if (c[2] != 0) c[3] = (c[4] / c[2] - 1) * 100;
        break;
    case 6: {
        const double base = c[2] * (1 + c[5] / 100);
        if (base != 0) c[3] = (c[6] / base - 1) * 100;
        break;
    }
    default:
        break;
    }
    c = CadeiaPrecos(c);
    if (!DentroDosLimites(c)) return restaura();
    r.valores = c;
    return r;
}

TaxasLinha AchaLucro(comum::BancoDados& banco, const QString& nomeLinha, const QString& tipo) {
    TaxasLinha t;
    if (tipo.trimmed().isEmpty()) return t;
    const bool insumo = tipo.trimmed() == QLatin1String("Insumo");
    QSqlQuery q = banco.consulta(
        insumo ? QStringLiteral(
                     "SELECT CodigoLinha, Perda, LucroRef, Imposto FROM Linhas WHERE TRIM(NomeLinha) = ? COLLATE PTBR "
                     "AND IFNULL(Insumo, 0) <> 0 ORDER BY CodigoLinha LIMIT 1")
               : QStringLiteral(
                     "SELECT CodigoLinha, Perda, LucroRef, Imposto FROM Linhas WHERE TRIM(NomeLinha) = ? COLLATE PTBR "
                     "AND IFNULL(Insumo, 0) = 0 ORDER BY CodigoLinha LIMIT 1"),
        {nomeLinha.trimmed()});
    if (!q.next()) {
        t.linhaInexistente = true;
        return t;
    }
    t.codigoLinha = q.value(0).toLongLong();
    t.perda = q.value(1).toDouble();
    t.lucro = q.value(2).toDouble();
    t.imposto = q.value(3).toDouble();
    return t;
}

namespace {

// A CURRENCY value (ten-thousandths) from the real `x`, rounded to a whole number with ties to
// even as the money type rounds; a tie is read with a little room for the binary fraction's noise.
QString Arredonda(const QString& x) {
    const QString t = QStringLiteral("CAST((%1) AS INTEGER)").arg(x);
    const QString f = QStringLiteral("abs((%1) - %2)").arg(x, t);
    const QString sinal = QStringLiteral("(CASE WHEN (%1) < 0 THEN -1 ELSE 1 END)").arg(x);
    return QStringLiteral("(%1 + CASE WHEN abs(%2 - 0.5) < 1e-7 THEN (CASE WHEN %1 % 2 <> 0 THEN %3 ELSE 0 END) "
                          "WHEN %2 > 0.5 THEN %3 ELSE 0 END)")
        .arg(t, f, sinal);
}

QString Passo(const QString& preco, const QString& taxa) {
    return Arredonda(QStringLiteral("%1 * (1 + 0.01 * %2)").arg(preco, taxa));
}

// The statement of a rate push: the products of the line read with the new rate in nested
// selects, each level adding one step of the chain from the rounded value of the level before
// it, as the chain stores them; then one UPDATE ... FROM writes the rate and the prices after it.
// passo: 1 loss, 2 BDI, 3 tax. Bound: the rate, then the line.
QString SqlAtualizaTaxa(int passo) {
    static const char* taxas[] = {"Perda", "Lucro", "Imposto"};
    static const char* precos[] = {"PrecoCustoSemPerda", "PrecoCustoComPerda", "PrecoRezovEemImposto",
                                   "PrecoVendaComImposto"};
    QString base =
        QStringLiteral("SELECT CodigoProduto AS k, CAST(? AS REAL) AS taxa, %1 AS p%2, "
                       "IFNULL(Lucro, 0) AS t2, IFNULL(Imposto, 0) AS t3 FROM Produtos WHERE CodigoLinha = ?")
            .arg(QLatin1String(precos[passo - 1]))
            .arg(passo - 1);
    QString sets = QStringLiteral("%1 = n.taxa").arg(QLatin1String(taxas[passo - 1]));
    for (int i = passo; i <= 3; ++i) {
        const QString taxa = i == passo ? QStringLiteral("taxa") : QStringLiteral("t%1").arg(i);
        base = QStringLiteral("SELECT *, %1 AS p%2 FROM (%3)")
                   .arg(Passo(QStringLiteral("p%1").arg(i - 1), taxa), QString::number(i), base);
        sets += QStringLiteral(", %1 = n.p%2").arg(QLatin1String(precos[i])).arg(i);
    }
    return QStringLiteral("UPDATE Produtos SET %1 FROM (%2) AS n WHERE Produtos.CodigoProduto = n.k").arg(sets, base);
}

} // namespace

void Atualiza_Perda(comum::BancoDados& banco, qint64 codigoLinha, double taxa) {
    static const QString sql = SqlAtualizaTaxa(1);
    banco.executa(sql, {taxa, codigoLinha});
}

void Atualiza_Lucro(comum::BancoDados& banco, qint64 codigoLinha, double taxa) {
    static const QString sql = SqlAtualizaTaxa(2);
    banco.executa(sql, {taxa, codigoLinha});
}

void Atualiza_Imposto(comum::BancoDados& banco, qint64 codigoLinha, double taxa) {
    static const QString sql = SqlAtualizaTaxa(3);
    banco.executa(sql, {taxa, codigoLinha});
}

CustoProduto CentroDeCustos(comum::BancoDados& banco, const QString& nomeTraco, double volume,
                            const std::vector<ComponenteCusto>& componentes, const ValoresPreco& taxas) {
    CustoProduto r;
    const TracoAchado traco = AchaTraco(banco, nomeTraco);
    const double litros = volume > 0 ? volume : 0;
    double custo = litros * traco.CustoTracoUso.paraDouble() / 1000;
    double peso = 0;
    for (const ComponenteCusto& c : componentes) {
        QSqlQuery q = banco.consulta(
            QStringLiteral("SELECT PrecoCustoComPerda, Peso FROM Produtos WHERE CodigoProduto = ?"), {c.codigo});
        if (!q.next()) {
            q.finish();
            ++r.naoAchados;
            comum::MsgBox(QStringLiteral("Nao achou produto"));
            continue;
        }
        custo += comum::Moeda::doBanco(q.value(0)).paraDouble() * c.quantidade;
        peso += q.value(1).toDouble() * c.quantidade;
    }
    r.precos = taxas;
    r.precos[0] = custo;
    r.precos = CadeiaPrecos(r.precos);
    r.peso = peso + litros * traco.Peso / 1000;
    return r;
}

} // namespace produtos
