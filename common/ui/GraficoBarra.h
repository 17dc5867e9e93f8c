#pragma once
// The bar chart window: amounts per day as bars on a date axis, with zoom by dragging across the
// graph, undo zoom, hatched or plain bars, two subtitle lines and printing. The caller gives every
// text and point, so the sales, production and payables charts share it.
#include "Grafico.h"

#include <QDate>
#include <QObject>
#include <QPair>

class QChart;
class QChartView;
class QAreaSeries;
class QLineSeries;
class QDateTimeAxis;
class QValueAxis;

namespace comum {

// Bars per day on a date axis inside one chart: every bar a box around its day's noon, all of them
// one outline over the zero line held by one area series (so one brush colours or hatches them),
// the date axis kept on whole days through zooms and resizes, and a value axis. The bar charts and
// the stacked panes of a chart build their charts with it. The outline holds the bars in view;
// where there are more of them than the plot has pixel columns, one box per column, as wide as its
// bars and as tall as the tallest. The boxes are painted with the series' pen and brush by an item
// of the chart (the series itself is hidden: its filled outline paints slowly).
class PainelBarras : public QObject {
    Q_OBJECT
public:
    // Points whose date is invalid draw nothing; the rest are drawn in date order. With no point the
    // axis runs over inicio..fim. rotuloX empty leaves the date axis untitled.
    PainelBarras(QChart* grafico, const QList<QPair<QDate, double>>& pontos, const QColor& cor, const QString& rotuloX,
                 const QString& rotuloY, const QDate& inicio, const QDate& fim);

    QChart* grafico() const { return grafico_; }
    QAreaSeries* barras() const { return barras_; }
    QDateTimeAxis* eixoX() const { return eixoX_; }
    QValueAxis* eixoY() const { return eixoY_; }
    QList<QPair<QDate, double>> pontos() const { return pontos_; }
    QColor cor() const { return cor_; }
    // Qt::SolidPattern: plain bars in the pane's colour.
    void defineHachura(Qt::BrushStyle estilo);
    bool hachurado() const;

private:
    class Caixas;
    void AjustaDatas();
    void Desenha();

    QChart* grafico_;
    QColor cor_;
    QAreaSeries* barras_ = nullptr;
    QLineSeries* topo_ = nullptr;
    Caixas* caixas_ = nullptr; // a child of the chart
    QDateTimeAxis* eixoX_ = nullptr;
    QValueAxis* eixoY_ = nullptr;
    QList<QPair<QDate, double>> pontos_;
    bool ajustando_ = false;
};

struct DadosBarra {
    QString TituloGrafico; // caption and main title
    QString RotuloY;       // e.g. "Valor das Rezove"
    QString RotuloX;       // e.g. "Data das Rezove"
    // Subtitle line 1: TextoValor at the left, TextoSoma followed by the total at the right.
    QString TextoValor;
    QString TextoSoma;
    // One entry per day: Legenda the day written "dd/mm/yyyy", Quantia its amount.
    QList<ItemGrafico> ItensGrafico;
    Moeda TotalGrafico;
    // The total as line 1 writes it after TextoSoma; empty gives TotalGrafico as "##,##0.00". A
    // total that is no money (m3 of concrete) comes written by the caller, unit included.
    QString TextoTotal;
    // The period's start and end ("dd-mm-yyyy" or "dd/mm/yyyy") for subtitle line 2.
    QString InicioPeriodo;
    QString FimPeriodo;
};

// The frame of a bar chart window: "Imprimir", the hatch check box beside it, "Desfazer Zoom" and
// "Voltar". The chart inside undoes its zoom and hatches its bars its own way.
class JanelaBarras : public JanelaGrafico {
    Q_OBJECT
public:
    explicit JanelaBarras(QWidget* parent = nullptr);

    virtual void DesfazZoom() = 0;

protected:
    virtual void HachuraClick() = 0;

private:
    void BotaoClick(int indice);
};

class GraficoBarra : public JanelaBarras {
    Q_OBJECT
public:
    explicit GraficoBarra(const DadosBarra& dados, QWidget* parent = nullptr);

    QChart* Barra() const { return grafico_; }
    QChartView* Visor() const { return visor_; }
    // The bars drawn, one per entry whose label is a date, in date order.
    QList<QPair<QDate, double>> Pontos() const;
    bool Hachurado() const;
    bool Ampliado() const;
    void DesfazZoom() override;

protected:
    void HachuraClick() override;

private:
    void BarraGrafico(const DadosBarra& dados);

    QChart* grafico_ = nullptr;
    QChartView* visor_ = nullptr;
    PainelBarras* painel_ = nullptr;
};

} // namespace comum
