#pragma once
// The instalment schedule of a quote or order and the two status rules of a document: settled
// (`Quitado`) and the delivery state of an item (`Entregue`). Plain values in and out, no database
// and no widgets: the sales record calls them from its fields, the payables program from its own.
#include "core/Moeda.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace vendas {

// The payment condition as the payment tab holds it: the down-payment flag, the days of
// instalments 1 to 4 (0 or less: no such instalment) and the five percentages `Parcela(1..5)`
// (down payment first).
struct CondicaoPagamento {
    bool Entrada = false;
    std::array<int, 4> Dias{};
    std::array<double, 5> Percentuais{};
};

// One line of the condition: its label ("No Pedido" or the days followed by " dias") and its share
// of the document value (the percentage / 100).
struct ParcelaCondicao {
    QString Descricao;
    double Fracao = 0;
    bool operator==(const ParcelaCondicao&) const = default;
};

inline const QString NoPedido = QStringLiteral("No Pedido");

// The condition's lines in order: the down payment when there is one, then every instalment whose
// days are 1 or more. Nothing when the factor K is undefined (`fatorK` empty) or the condition has
// no line: the window then keeps its earlier lines, factor, surcharge and instalments.
std::optional<QList<ParcelaCondicao>> ListaParcelas(const CondicaoPagamento& condicao, std::optional<double> fatorK);

// One instalment of the schedule: due date, amount to the cent and its line number (from 1).
struct Parcela {
    QDate DataVencto;
    comum::Moeda ValorPagto;
    int Sequencia = 0;
    // The due date as the payment lines store it, "dd-mm-yyyy".
    QString TextoVencto() const;
    bool operator==(const Parcela&) const = default;
};

// What a rebuild did. Anything but Recalculado leaves the lines, the grid and the payments total
// as they are; ParcelasPagas is the one the user is told about.
enum class Recalculo {
    Recalculado,
    ValorZero,     // the document value is 0
    SemParcelas,   // the condition has no line
    DataInvalida,  // the document date is no date, or a due date falls after 31-12-9999
    ParcelasPagas, // a current line has a payment date: its payment would be lost
};

struct Cronograma {
    Recalculo resultado = Recalculo::Recalculado;
    QList<Parcela> parcelas; // in line order; empty unless Recalculado
};

// The document value as the user sees it and as money changes hands: the total rounded to the cent.
// Items priced with tax or BDI keep sub-cent digits in the total; the schedule is built on this
// value and the settled rule compares against it, so paid instalments can reach it.
comum::Moeda ValorMostrado(comum::Moeda total);

// A line counts as paid for the rebuild when its payment date holds any text other than blanks:
// a half-typed date is kept too.
bool TemDataPagto(const QString& DataPagto);

// A payment line on screen as the rebuild sees it.
struct LinhaAtual {
    int Sequencia = 0; // its line number in the schedule (its index in the editor)
    QString DataPagto;
    comum::Moeda ValorPagto;
};

// The schedule (CalculoPagto): line i is due on the document date for "No Pedido", else the
// leading number of its label in calendar days after it, moved off a weekend (comum::DiaUtil). Its
// amount is the shown value (ValorMostrado) times its share; with two lines or more the last takes
// what the others left, so the amounts add up to the shown value exactly; each is rounded to the
// cent half away from zero.
// `atuais` are the lines on screen. A rebuild never discards a paid line: with paid lines only the
// condition's other lines (those whose line number no paid line holds) are rebuilt, over what is
// left to pay (shown value - paid), by their shares; the result then lists only those lines and
// the caller keeps the paid ones beside them. Nothing is left to pay: no unpaid line. The paid
// lines exceed the value, or something is left with no line free to take it: ParcelasPagas.
Cronograma CalculoPagto(const QDate& dataDocumento, comum::Moeda valor, const QList<ParcelaCondicao>& linhas,
                        const QList<LinhaAtual>& atuais = {});
// The same from the condition itself (ListaParcelas, then the schedule); an undefined K or a
// condition without lines rebuilds nothing (SemParcelas).
Cronograma CalculoPagto(const QDate& dataDocumento, comum::Moeda valor, const CondicaoPagamento& condicao,
                        std::optional<double> fatorK, const QList<LinhaAtual>& atuais = {});

// What the lines lack to reach the shown value (negative: what they exceed it by).
comum::Moeda DiferencaParcelas(const QList<comum::Moeda>& valores, comum::Moeda total);

// The check every save of a schedule makes, in the sales and the payables program alike: the live
// lines' amounts must add up to the shown value of `total` to the cent, whoever wrote them (the
// rebuild or the user) and whatever moved the total since. Gives what they lack (negative: what
// they exceed it by) when they do not; nothing when they do, or when there is no line at all (a
// document without a schedule).
std::optional<comum::Moeda> ParcelasNaoConferem(const QList<comum::Moeda>& valores, comum::Moeda total);

// "A soma das parcelas ..." for a schedule that does not add up: the lines' sum, the total and
// what is missing or over. Its title is "Parcelas não conferem".
QString TextoPagtosNaoSomam(comum::Moeda soma, comum::Moeda total);

// One payment line as the settled rule reads it.
struct LinhaPaga {
    QString DataPagto; // as typed, "dd-mm-yyyy"; blank when not paid
    comum::Moeda ValorPagto;
};

// A document is settled (`Quitado`) when it has at least one payment line, every line holds a
// valid payment date and the amounts paid reach its shown total (sum >= ValorMostrado(total)).
// Pass the lines present (a line removed in the editor is not one). The sales record and the
// payables save both decide it here.
bool Quitado(const QList<LinhaPaga>& linhas, comum::Moeda total);

// The delivery state of an item (`Entregue`): 0 nothing delivered, 2 part, 1 all or more, the two
// quantities compared after rounding to six decimal places. An item of quantity 0 or less has
// nothing left to deliver: 1.
inline constexpr int NadaEntregue = 0;
inline constexpr int TudoEntregue = 1;
inline constexpr int ParteEntregue = 2;
int Entregue(double QdeEntregue, double QdeComprada);

} // namespace vendas
