#pragma once
// Numbered receipts of one instalment: the receipt data carried from the dialog to the report, the
// receipt text, the payer's and the supplier's identification, the company lines and the receipt
// number, which is reserved only when the receipt goes to a printer.
#include "core/Moeda.h"
#include <QString>
#include <QStringList>

namespace comum {
class BancoDados;
struct NomesMoeda;
} // namespace comum

namespace pagar {

// What the confirmed dialog hands to the report.
struct DadosRecibo {
    QString DataPagto;  // as typed, "dd-mm-yyyy"
    QString ValorPagto; // the amount field's text
    QString NumCheque;  // empty when no bank is given
    QString Banco;
    QString TextoRecibo;
    QString NumeroRecibo; // seven characters, set by the report
};

// The amount in words of the receipts: the suite's one amount in words, the currency words replaced
// by the company's names (Troca) or removed.
QString ValorExtenso(const QString& Valor, bool Troca, const comum::NomesMoeda& nomes);

// The next receipt number after Ultimo, with the kind letter of the mode: "R" selling, "D" buying.
QString ProximoRecibo(const QString& Ultimo, bool ModoVenda);

// "CPF 123... e RG nº 45, " for a natural person, "CNPJ ... e Inscr. Est. nº ..., " otherwise; a CGC
// equal to its kind's empty mask or an empty IE counts as absent. Empty when neither is present.
QString IdentificacaoRecibo(bool PessoaFisica, const QString& CGC, const QString& IE);

// The payer of the receipt text: name and identification part.
struct PagadorRecibo {
    QString Nome;
    QString Identificacao;
};

// Selling: the customer of code CodigoCliente (Tipo 0) must exist (false otherwise); its numbers come
// from the first customer named NomeMostrado, or from the row found by code when that name is not a
// customer's. Buying: the company row, as a legal person.
bool PagadorCliente(comum::BancoDados& banco, qint64 CodigoCliente, const QString& NomeMostrado,
                    PagadorRecibo& pagador);
PagadorRecibo PagadorEmpresa(comum::BancoDados& banco);

// What settles the payment: the integral sentence for one instalment, "parcela 3/5" otherwise.
QString FraseCorrespondencia(bool ModoVenda, int TotalParcelas, int Posicao, const QString& NumeroDocumento);

// The whole receipt text (Mudanca).
QString TextoDoRecibo(bool ModoVenda, const PagadorRecibo& pagador, const QString& ValorTexto, const QString& Duplicata,
                      const QString& Frase, const QString& Historico, const comum::NomesMoeda& nomes);

// The company's lines as the receipts print them, empty masks left out.
struct EmpresaRecibo {
    QString Nome, Endereco, Bairro, Cep, Cidade, Estado, Telefone, Fax, IE, CGC;
    QString LinhaCnpj() const;
    QString LinhaEndereco() const;
    QString LinhaCidade() const;
    QString LinhaTelefone() const;
};
EmpresaRecibo LeEmpresaRecibo(comum::BancoDados& banco);

// The supplier under a payment receipt's signature: the first supplier named Nome, else the one of
// CodigoReserva; empty when neither exists.
struct FornecedorRecibo {
    QString Nome;
    QString Dados; // "CPF ... e RG nº ..." without a closing ", "
};
FornecedorRecibo LeFornecedorRecibo(comum::BancoDados& banco, const QString& Nome, qint64 CodigoReserva);

// "São Paulo, 31 de agosto de 2009": the city and the long date from its first comma; a text that is
// no date is printed as typed after the city.
QString LinhaCidadeData(const QString& Cidade, const QString& Data);

// The counter of the series: UltimoReciboClientes (selling) or UltimoReciboTerceiros.
QString UltimoRecibo(comum::BancoDados& banco, bool ModoVenda);

// Stores the receipt number when the receipt goes to a printer, in one transaction. When the counter
// still holds UltimoLido, Numero is stored as it is and false is returned. When another PC took that
// number meanwhile, the next free one is computed, stored and put in Numero and UltimoLido, and true
// is returned: the receipt must be made again before it is printed.
bool ReservandoRecibo(comum::BancoDados& banco, bool ModoVenda, QString& UltimoLido, QString& Numero);

} // namespace pagar
