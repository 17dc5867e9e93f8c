#pragma once
// Rules of a payment line entered by hand (sales payment lines, payables instalments): which field
// is still missing, what a new line is offered, the warning on a value with nothing left to pay and
// the preset of the payment date.
#include "Moeda.h"
#include <QDate>
#include <QString>
#include <QStringList>

namespace comum {

class BancoDados;

// The texts of the entry fields of one payment line.
struct CamposLancamento {
    QString vencimento;
    QString pagamento;
    QString duplicata;
    QString banco;
    QString cheque;
    QString valor; // the value field's text
};

// PodeGravarPagto: the first blank field (trimmed) in the order due date 0, value 2, payment date 1,
// bank 3, cheque 4; -1 when none is. Only 0 and 2 stop a save (PagtoIncompleto).
int PodeGravarPagto(const CamposLancamento& campos);
inline bool PagtoIncompleto(int codigo) {
    return codigo == 0 || codigo == 2;
}

// PodeGravarLancto: what the document save says of a line still open, by the field to go to:
// 0 due date no date, 1 neither bank, cheque nor payment date, 2 value no number, 3 bank without
// cheque, 4 cheque without bank; -1 when none applies (texts trimmed).
int PodeGravarLancto(const CamposLancamento& campos, bool valorEhNumero);

// A typed date as the lines keep it: "dd-mm-yyyy" when it reads as a date, otherwise the text
// trimmed (an empty text stays empty; a typed text that is no date was refused before).
QString DataDaLinha(const QString& texto);

// Where the payment-line grid keeps what the proposals read.
struct ColunasLancamento {
    int valor = 5;
    int banco = 3;
    int cheque = 4;
    // The last cheque read by its leading digits ("12A" continues from 12, "012" from 12) instead
    // of as digits only (where any letter gives no next number).
    bool chequePelosDigitosIniciais = false;
};

// What the proposals keep from one new line to the next while the window is open.
struct MemoriaLancamento {
    QString UltimoBanco;
    qint32 UltimoCheque = 0;
    Moeda RestoPagto;
};

// What a new line is offered, field by field; an empty text leaves the field as it is.
struct PropostaLancamento {
    QString vencimento; // always given ("dd-mm-yyyy")
    QString banco;      // only into an empty bank field
    QString cheque;     // only into an empty cheque field
    bool temValor = false;
    Moeda valor; // only into an empty value field, when something is left to pay
};

// The due date of a new line: the document date moved k months on (a day past the month's end
// rolls into the next month), off a weekend; today's date off a weekend when the document date is
// no date.
QString VencimentoProposto(const QString& dataDocumento, int linhas, const QDate& hoje);
// The cheque number a text holds: digits only, above 0 and within 32 bits; 0 otherwise.
qint32 NumeroCheque(const QString& texto);
// The number formed by the text's leading digits (blanks before them skipped), within 32 bits;
// 0 when it starts with no digit or the number would not fit.
qint32 NumeroChequeInicial(const QString& texto);

// The proposals for a new line from the grid rows (in the grid's order), the document value and
// the fields as they stand; updates the memory as the window keeps it.
PropostaLancamento PropoeLancamento(const QStringList& linhas, const ColunasLancamento& colunas,
                                    const QString& dataDocumento, Moeda valorDocumento, const CamposLancamento& campos,
                                    const QDate& hoje, MemoriaLancamento& memoria);

// Value warning: a value of 0 or less (an empty field counts as 0) when the value field is entered.
bool PrecisaAvisoValor(const QString& textoValor, Moeda valor);
// Shows "Soma supera Valor Total".
void AvisaValor();
inline constexpr const char* TituloAvisoValor = "Soma supera Valor Total";

// The payment date the drop-down opens on: the due date held in the line buffer when the field is
// empty, else the field's own text.
QString PresetDataPagto(const QString& textoPagamento, const QString& vencimentoDoBuffer);

// The description of a stored bank account equal to the text (trimmed, letter case aside), as
// stored; empty when none. An account registered on another PC since the window filled its list
// is taken from here instead of being offered to the dialog again. Throws ErroBanco.
QString ContaBancariaGuardada(BancoDados& banco, const QString& descricao);

} // namespace comum
