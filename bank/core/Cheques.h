#pragma once
// The cheque module of the bank program: the nine cheque fields, the one layout the layout editor
// and the cheque print window work on (loaded from and saved to the current account's T0...L8),
// the amount in words with the company's currency names, and the rules that turn the words into
// the cheque's two filled lines. The balance updates of the same module live in SaldosBanco.h.
#include "SaldosBanco.h"
#include "core/ContaBancaria.h"
#include "core/Extenso.h"
#include <QChar>
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace comum {
class BancoDados;
}

namespace banco {

constexpr int CamposCheque = 9;

// "Valor Numérico", "Extenso - Primeira Linha", ... "Lembrete p/ Pré-datado", in field order.
const QStringList& NomesCamposCheque();
// The field of that exact name, -1 when none.
int CampoDoNome(const QString& nome);

// The program-wide layout (all 0 until the first load).
comum::LayoutCheque& MedidasCheque();
// Sets that layout to the default comum::Padrao(); nothing is stored.
void MedidasPadrao(comum::LayoutCheque& layout);

// The 27 layout columns of the account, read T0, E0, L0, T1 ... L8 into the layout; a column
// without a value reads 0 and a value past 16 bits is held to the nearest 16-bit bound. Throws
// comum::ErroBanco 3021 when the account is not there.
void LerMedidas(comum::BancoDados& banco, qint64 CodigoBanco, comum::LayoutCheque& layout);
inline void LerMedidas(comum::BancoDados& banco, qint64 CodigoBanco) {
    LerMedidas(banco, CodigoBanco, MedidasCheque());
}
// The layout written to the account in one bound UPDATE of the 27 columns, inside the caller's
// transaction when there is one (the guard nests). Throws comum::ErroBanco 3167 when the account
// was deleted meanwhile, so nothing is written.
void GravarMedidas(comum::BancoDados& banco, qint64 CodigoBanco, const comum::LayoutCheque& layout);
inline void GravarMedidas(comum::BancoDados& banco, qint64 CodigoBanco) {
    GravarMedidas(banco, CodigoBanco, MedidasCheque());
}

// The company's currency names for the words: those the print window read at its load, else read
// from the company record now (empty names when it has no row). nullopt forgets them, so the next
// use reads the company record again.
void DefineNomesMoeda(const std::optional<comum::NomesMoeda>& nomes);
const comum::NomesMoeda& NomesMoedaCheque(comum::BancoDados& banco);
// The program-wide amount in words (the last one passed through PassaExtenso).
QString& ExtensoCheque();
// The words of a pt-BR amount text ("167123,34") with the company's names; empty for no amount.
QString PassaExtenso(comum::BancoDados& banco, const QString& Valor);
QString TrocaMoedas(comum::BancoDados& banco, const QString& texto);

// A fill character as it takes effect: the first character of the trimmed text, a blank when empty.
QChar CaractereComplemento(const QString& texto);

// EstiloExtenso: "Minúsculas" lower case, "Maiúsculas" upper case, each trimmed; "Normal" trimmed;
// any other style leaves the text as it is.
QString AplicaEstilo(const QString& texto, const QString& estilo);

// The same day of the next month, rolling over past its end (31-01 gives 03-03, 02-03 in a leap year).
QDate UmMesDepois(const QDate& data);
// "Janeiro" ... "Dezembro".
QString MesComMaiuscula(const QDate& data);

// The amount in figures without the currency symbol: what follows the symbol's blank ("R$ 1.234,56"
// gives "1.234,56"); a minus sign before the symbol stays.
QString SemSimboloMoeda(const QString& texto);

// The two lines of the amount in words. Widths in millimetres, as `largura` measures a text.
struct LinhasExtenso {
    QString linha1;
    QString linha2;
};
// Words wider than line 1 break at the last blank that lets line 1 (ending in " -") fit, else at
// the first blank; the rest goes to line 2, which is then filled. Words that fit are filled on line
// 1 and line 2 holds fill characters only. Filling appends a blank, then the two fill characters in
// turn until the line is wider than its width; it stops too when a character adds no width (so a
// fill of no width cannot loop).
LinhasExtenso SeparaExtenso(const QString& palavras, double largura1, double largura2, QChar complemento1,
                            QChar complemento2, const std::function<double(const QString&)>& largura);

} // namespace banco
