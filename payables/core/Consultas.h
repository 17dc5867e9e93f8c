#pragma once
// The period queries behind the payables program's period reports and its chart: the scratch
// table Consulta refilled with the instalments due in a period (open or paid, of orders with a
// customer and of purchases with a supplier), and the day sums of the chart.
//
// Consulta lives per connection: a TEMP table of the same name and columns shadows the shared one,
// so two PCs running reports at once never print each other's rows.
//
//   pagar::MontandoConsulta(banco, de, ate);          // before report 4 or the chart
//   QList<pagar::SomaDiaria> somas = pagar::SomarContas(banco, de, ate);
#include "core/Moeda.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

namespace comum {
class BancoDados;
}

namespace pagar {

// Creates the connection's private Consulta when it is missing.
void CriaConsultaPrivada(comum::BancoDados& banco);

// Each replaces the whole content of Consulta with the instalments due from `de` to `ate`, both
// days included (the due date selects, also for paid instalments); an instalment is paid when it
// has a payment date. One transaction each; throws comum::ErroBanco.
//   MontandoConsulta:          open sale instalments (Credito true) and open purchase ones (false)
//   MontandoConsultaReceber:   open sale instalments, Credito true
//   MontandoConsultaPagar:     open purchase instalments, Credito false
//   MontandoConsultaRecebidas: paid sale instalments, Credito true
//   MontandoConsultaPagas:     paid purchase instalments, Credito false
// Sale rows come only from orders (Venda.Venda true) with a customer, purchase rows only from
// purchases with a supplier.
void MontandoConsulta(comum::BancoDados& banco, const QDate& de, const QDate& ate);
void MontandoConsultaReceber(comum::BancoDados& banco, const QDate& de, const QDate& ate);
void MontandoConsultaPagar(comum::BancoDados& banco, const QDate& de, const QDate& ate);
void MontandoConsultaRecebidas(comum::BancoDados& banco, const QDate& de, const QDate& ate);
void MontandoConsultaPagas(comum::BancoDados& banco, const QDate& de, const QDate& ate);

// The builder that precedes period report `numero` (4 RelTesmira, 5 RelPagar, 6 RelReceber,
// 7 RelPagas, 8 RelRecebidas); false, and Consulta untouched, for any other number.
bool MontandoConsultaDoRelatorio(int numero, comum::BancoDados& banco, const QDate& de, const QDate& ate);

// One side and state of a period's instalments as a builder copies them into Consulta, for a
// report that reads them in place: `origem` joins the instalment "p" to its document "d",
// `condicao` selects (its two values the period's bounds), `pessoa` is the document's person code.
struct ParteConsulta {
    bool credito = false;
    QString origem;
    QString condicao;
    QString pessoa;
    QVariantList parametros;
};
// The parts period report `numero` (4 to 8) lists, in the order its builder copies them, as the
// file `banco` reads them; empty for another number.
QList<ParteConsulta> PartesDoRelatorio(comum::BancoDados& banco, int numero, const QDate& de, const QDate& ate);

// One day's sum of one side: ValorPagto + ValorMora of that due date's rows (a null fee counts 0).
struct SomaDiaria {
    QDate Data;
    comum::Moeda Valor;
    bool Credito = false; // true: receivables; false: payables
    bool operator==(const SomaDiaria&) const = default;
};

// The day sums of Consulta's rows due from `de` to `ate`: one entry per day and side whose sum is
// not zero, in date order (OrdenaContas). Reads only; throws comum::ErroBanco.
QList<SomaDiaria> SomarContas(comum::BancoDados& banco, const QDate& de, const QDate& ate);

// Sorts by date, ascending; entries of one date keep their order (the receivable before the
// payable, as SomarContas appends them).
void OrdenaContas(QList<SomaDiaria>& somas);

} // namespace pagar
