#pragma once
// The chart of receivables, payables and balance by due date: three panes stacked one above the
// other ("Contas à Receber" blue, "Contas à Pagar" red, "Saldo" green), the totals and the period
// in the two title lines, rubber-band zoom with "&Desfazer Zoom", hatched bars and printing, in
// the common chart window's frame.
#include "core/Consultas.h"
#include "core/Moeda.h"
#include "ui/GraficoBarra.h"
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

class QChart;
class QChartView;

namespace comum {
class BancoDados;
} // namespace comum

namespace pagar {

// The caption the main window gives the chart.
QString TituloGraficoTesmira(); // "Contas à Pagar e Receber"

// What the chart is handed: the points of the three series and the two title lines.
struct SeriesTesmira {
    QList<QPair<QDate, double>> Receber; // one point per receivable day
    QList<QPair<QDate, double>> Pagar;   // one point per payable day
    QList<QPair<QDate, double>> Saldo;   // the balance at the end of each day with a sum
    comum::Moeda TotalReceber, TotalPagar, TotalSaldo;
    // "Contas à Receber = ...|Contas à Pagar = ...|Saldo = ..." and
    // "Período de dd/mm/yyyy à dd/mm/yyyy||Impresso em: dd/mm/yyyy  hh:mm".
    QString Linha0, Linha1;
};

// The series of the day sums (in date order, as SomarContas leaves them) for the period.
SeriesTesmira CalcTesmira(const QList<SomaDiaria>& somas, const QDate& de, const QDate& ate, const QDateTime& agora);

class GrafBarra : public comum::JanelaBarras {
    Q_OBJECT
public:
    GrafBarra(const QList<SomaDiaria>& somas, const QDate& de, const QDate& ate, QWidget* parent = nullptr);
    ~GrafBarra() override;

    const SeriesTesmira& Series() const { return series_; }
    // Pane 0 receivables, 1 payables, 2 balance.
    QChart* Painel(int k) const;
    comum::PainelBarras* Barras(int k) const;
    bool Hachurado() const;
    bool Ampliado() const;
    void DesfazZoom() override;

protected:
    void showEvent(QShowEvent* e) override;
    void HachuraClick() override;

private:
    void AlinhaPaineis();

    SeriesTesmira series_;
    QList<comum::PainelBarras*> paineis_;
    QList<QChartView*> visores_;
    double esquerda_ = 0;    // the panes' plot areas' left edge
    QDateTime inicio_, fim_; // the date axis before any zoom
    bool sincronizando_ = false;
};

// Shows the chart of these sums modally and returns when it closes.
void MostraGrafBarra(QWidget* pai, const QList<SomaDiaria>& somas, const QDate& de, const QDate& ate);

// The chart command's work after the period picker: MontandoConsulta, SomarContas, and the chart
// shown modally. False, with nothing shown, when the period has no day sum: the caller then says
// "Não existe registro de crédito ou débito neste período.". Throws comum::ErroBanco.
bool MostraGrafBarra(QWidget* pai, comum::BancoDados& banco, const QDate& de, const QDate& ate);

} // namespace pagar
