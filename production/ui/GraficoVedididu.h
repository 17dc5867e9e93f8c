#pragma once
// The chart of the concrete made per production day over a period: the common bar chart window
// with the production settings (m3 per day, the period's total, blue bars).
#include "core/ContasProducao.h"
#include "ui/GraficoBarra.h"
#include <QDate>
#include <QString>

class QWidget;

namespace comum {
class BancoDados;
}

namespace producao {

// The chart title the main window sets before showing the chart.
QString TituloVedididu();

// The window's settings for the days computed over inicio..fim: titles, axis labels, one entry per
// day ("dd/mm/yyyy" and its m3) and the total written "##,##0.0" followed by " m3".
comum::DadosBarra BarraVedididu(const DadosVedididu& dados, const QDate& inicio, const QDate& fim);

class GraficoVedididu : public comum::GraficoBarra {
    Q_OBJECT
public:
    GraficoVedididu(const DadosVedididu& dados, const QDate& inicio, const QDate& fim, QWidget* parent = nullptr);
};

// The command "ID_VedididuPeriodo" once its period was confirmed: the hourglass while the days are
// read, then "Não houve nenhuma produção neste período." when no day has concrete, else the chart,
// modal. Warnings met on the way ("Traço não encontrado!", a circular composition) are shown after
// the reading; a database failure goes to MostraErro. True when the chart was shown. The caller
// clears the confirmed flag.
bool VedididuPeriodo(comum::BancoDados& banco, const QDate& inicio, const QDate& fim, QWidget* parent = nullptr);

} // namespace producao
