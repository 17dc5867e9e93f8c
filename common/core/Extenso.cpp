#include "Extenso.h"
#include "BancoDados.h"
#include "VB.h"
#include <QRegularExpression>
#include <QSqlQuery>
#include <array>

namespace comum {

namespace {

// The words are written without accents, as the amount lines of cheques and receipts have always
// been printed ("Tres", "Milhao").
constexpr std::array<const char*, 20> Unidades = {
    "",    "Um",   "Dois", "Tres",  "Quatro",   "Cinco",  "Seis",      "Sete",      "Oito",    "Nove",
    "Dez", "Onze", "Doze", "Treze", "Quatorze", "Quinze", "Dezesseis", "Dezessete", "Dezoito", "Dezenove"};
constexpr std::array<const char*, 10> Dezenas = {"",          "",         "Vinte",   "Trinta",  "Quarenta",
                                                 "Cinquenta", "Sessenta", "Setenta", "Oitenta", "Noventa"};
constexpr std::array<const char*, 10> Centenas = {
    "",           "Cento",      "Duzentos",   "Trezentos",  "Quatrocentos",
    "Quinhentos", "Seiscentos", "Setecentos", "Oitocentos", "Novecentos"};
struct Escala {
    const char* singular;
    const char* plural;
};
// Index 1 is the thousands, which has no "Um" before it and one form.
constexpr std::array<Escala, 5> Escalas = {
    {{"", ""}, {"Mil", "Mil"}, {"Milhao", "Milhoes"}, {"Bilhao", "Bilhoes"}, {"Trilhao", "Trilhoes"}}};

// 1 to 999.
QString Grupo(int n) {
    if (n == 100) return QStringLiteral("Cem");
    QStringList partes;
    const int c = n / 100, resto = n % 100;
    if (c > 0) partes << QString::fromLatin1(Centenas[static_cast<size_t>(c)]);
    if (resto >= 20) {
        partes << QString::fromLatin1(Dezenas[static_cast<size_t>(resto / 10)]);
        if (resto % 10) partes << QString::fromLatin1(Unidades[static_cast<size_t>(resto % 10)]);
    } else if (resto > 0) {
        partes << QString::fromLatin1(Unidades[static_cast<size_t>(resto)]);
    }
    return partes.join(QStringLiteral(" e "));
}

// The words of a whole number above zero: groups of three digits from the largest, joined by ", "
// and by " e " before a last group below one hundred or of whole hundreds ("Mil e Quinhentos",
// "Mil, Cento e Vinte e Tres").
QString Inteiro(qint64 n) {
    std::array<int, 5> grupos{};
    for (size_t i = 0; i < grupos.size(); ++i) {
        grupos[i] = static_cast<int>(n % 1000);
        n /= 1000;
    }
    QStringList partes;
    int ultimo = 0;
    for (int i = static_cast<int>(grupos.size()) - 1; i >= 0; --i) {
        const int g = grupos[static_cast<size_t>(i)];
        if (g == 0) continue;
        QString t;
        if (i == 1)
            t = g == 1 ? QStringLiteral("Mil") : Grupo(g) + QStringLiteral(" Mil");
        else if (i > 1)
            t = Grupo(g) + QLatin1Char(' ') +
                QString::fromLatin1(g == 1 ? Escalas[static_cast<size_t>(i)].singular
                                           : Escalas[static_cast<size_t>(i)].plural);
        else
            t = Grupo(g);
        partes << t;
        ultimo = g;
    }
    if (partes.size() < 2) return partes.value(0);
    const QString fim = partes.takeLast();
    const bool comE = ultimo < 100 || ultimo % 100 == 0;
    return partes.join(QStringLiteral(", ")) + (comE ? QStringLiteral(" e ") : QStringLiteral(", ")) + fim;
}

// "1234,5" -> 1234 and 50 cents, read as the suite reads every pt-BR amount; the cents rounded half
// away from zero, as the money formats round. False for a text that is no amount.
bool LeValor(const QString& texto, qint64& inteiro, int& centavos) {
    bool ok = false;
    const std::int64_t v = MoedaBR(texto, &ok).arredondadoCentavos().dezMilesimos();
    if (!ok) return false;
    const std::int64_t emCentavos = (v < 0 ? -v : v) / 100;
    inteiro = emCentavos / 100;
    centavos = static_cast<int>(emCentavos % 100);
    return true;
}

} // namespace

NomesMoeda LeNomesMoeda(BancoDados& banco) {
    NomesMoeda nomes;
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT MoedaSingular, MoedaPlural, DecimalSingular, DecimalPlural FROM DadosEmpresa"));
    if (q.next()) {
        nomes.MoedaSingular = q.value(0).toString();
        nomes.MoedaPlural = q.value(1).toString();
        nomes.DecimalSingular = q.value(2).toString();
        nomes.DecimalPlural = q.value(3).toString();
    }
    return nomes;
}

QString Extenso(const QString& valor) {
    qint64 inteiro = 0;
    int centavos = 0;
    if (!LeValor(valor, inteiro, centavos)) return {};
    if (inteiro == 0 && centavos == 0) return QStringLiteral("Zero Reais");
    QString t;
    if (inteiro > 0) {
        t = Inteiro(inteiro);
        // "Um Milhao de Reais": whole millions and above take "de" before the currency
        const bool de = inteiro >= 1000000 && inteiro % 1000000 == 0;
        t += de ? QStringLiteral(" de ") : QStringLiteral(" ");
        t += inteiro == 1 ? QStringLiteral("Real") : QStringLiteral("Reais");
    }
    if (centavos > 0) {
        if (!t.isEmpty()) t += QStringLiteral(" e ");
        t += Grupo(centavos) + (centavos == 1 ? QStringLiteral(" Centavo") : QStringLiteral(" Centavos"));
    }
    return t;
}

QString ValorPorExtenso(const QString& valor, bool comMoeda, const NomesMoeda& nomes) {
    return SubstituindoMoedas(Extenso(valor).trimmed(), comMoeda, nomes);
}

QString SubstituindoMoedas(const QString& palavras, bool comMoeda, const NomesMoeda& nomes) {
    // Whole words of the given text only: a name put in is never searched again, so a company's
    // "Centavinho" cannot turn the "Centavo" inside "Centavos" into "Centavinhos".
    static const QRegularExpression moedas(QStringLiteral("\\b(Reais|Real|Centavos|Centavo)\\b"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    const QString palavra[4] = {QStringLiteral("Reais"), QStringLiteral("Real"), QStringLiteral("Centavos"),
                                QStringLiteral("Centavo")};
    const QString nome[4] = {nomes.MoedaPlural, nomes.MoedaSingular, nomes.DecimalPlural, nomes.DecimalSingular};
    bool trocada[4] = {false, false, false, false};
    QString t;
    qsizetype de = 0;
    for (QRegularExpressionMatchIterator i = moedas.globalMatch(palavras); i.hasNext();) {
        const QRegularExpressionMatch m = i.next();
        int k = 0;
        while (palavra[k] != m.capturedView(1))
            ++k;
        if (trocada[k]) continue;
        trocada[k] = true;
        t += QStringView(palavras).mid(de, m.capturedStart() - de);
        if (comMoeda) t += nome[k];
        de = m.capturedEnd();
    }
    t += QStringView(palavras).mid(de);
    return t.trimmed();
}

} // namespace comum
