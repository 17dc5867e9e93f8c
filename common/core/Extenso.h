#pragma once
// Amounts of money written out in Portuguese words, for documents, receipts and cheques. The words
// name the currency "Real"/"Reais" and its hundredth "Centavo"/"Centavos"; SubstituindoMoedas then
// puts the company's own currency names in their place, or removes them.
#include <QString>

namespace comum {

class BancoDados;

// The four currency names of the company row (DadosEmpresa), as stored; empty when there is no row.
struct NomesMoeda {
    QString MoedaSingular;
    QString MoedaPlural;
    QString DecimalSingular;
    QString DecimalPlural;
};

NomesMoeda LeNomesMoeda(BancoDados& banco);

// The words of an amount as the callers hold it: pt-BR text with a decimal comma and no grouping
// ("1500", "1234,5", "167123,34"), or the digits of a day count. "Cento e Sessenta e Sete Mil, Cento
// e Vinte e Tres Reais e Trinta e Quatro Centavos". Empty for a text that is no amount.
QString Extenso(const QString& valor);

// Extenso, trimmed, then SubstituindoMoedas.
QString ValorPorExtenso(const QString& valor, bool comMoeda, const NomesMoeda& nomes);

// The first whole-word occurrence of each of "Reais", "Real", "Centavos", "Centavo" (letter case
// included) becomes the company's name (comMoeda) or nothing; an empty name removes its word. Only
// the given words are searched, never a name put in, nor a word inside another. The result is
// trimmed; blanks inside stay.
QString SubstituindoMoedas(const QString& palavras, bool comMoeda, const NomesMoeda& nomes);

} // namespace comum
