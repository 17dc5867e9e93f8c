#include "GraficoBarra.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include <QApplication>
#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDateTimeAxis>
#include <QHBoxLayout>
#include <QLineSeries>
#include <QPushButton>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace comum {

namespace {

constexpr qint64 Dia = 24LL * 60 * 60 * 1000;
const QColor Azul(0, 0, 255);

// A day on the axis is its local noon, so a daylight-saving hour never moves a bar or a tick to
// another date.
qint64 Meio(const QDate& data) {
    return QDateTime(data, QTime(12, 0)).toMSecsSinceEpoch();
}

} // namespace

JanelaBarras::JanelaBarras(QWidget* parent) : JanelaGrafico(parent) {
    connect(criaBotao(0, QStringLiteral("Im&primir"), QStringLiteral("Imprimir")), &QPushButton::clicked, this,
            [this] { BotaoClick(0); });
    connect(criaBotao(1, QStringLiteral("&Desfazer Zoom"), {}), &QPushButton::clicked, this, [this] { BotaoClick(1); });
    connect(criaBotao(4, QStringLiteral("&Voltar"), QStringLiteral("Retornar ao Programa")), &QPushButton::clicked,
            this, [this] { BotaoClick(4); });
    // The check box stands between "Imprimir" and "Desfazer Zoom".
    connect(criaHachura(0, QStringLiteral("Gráfico com hachura"), 1), &QCheckBox::clicked, this,
            [this] { HachuraClick(); });
}

void JanelaBarras::BotaoClick(int indice) {
    switch (indice) {
    case 0:
        ImprimeGrafico();
        break;
    case 1:
        DesfazZoom();
        break;
    case 4:
        close();
        break;
    default:
        break;
    }
}

GraficoBarra::GraficoBarra(const DadosBarra& dados, QWidget* parent) : JanelaBarras(parent) {
    setObjectName(QStringLiteral("GraficoBarra"));

    grafico_ = new QChart;
    grafico_->legend()->hide();
    grafico_->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    grafico_->setLocalizeNumbers(true);
    grafico_->setBackgroundRoundness(0);
    visor_ = new QChartView(grafico_, area());
    visor_->setObjectName(QStringLiteral("Barra"));
    visor_->setRenderHint(QPainter::Antialiasing);
    // The user zooms by dragging across the dates; "Desfazer Zoom" goes back.
    visor_->setRubberBand(QChartView::HorizontalRubberBand);
    corpo()->addWidget(visor_, 1);

    setWindowTitle(dados.TituloGrafico);
    BarraGrafico(dados);
}

void GraficoBarra::BarraGrafico(const DadosBarra& dados) {
    defineTitulo(dados.TituloGrafico);
    const QString total = dados.TextoTotal.isEmpty() ? ValorGrafico(dados.TotalGrafico) : dados.TextoTotal;
    defineSubtitulos({dados.TextoValor + QStringLiteral("||") + dados.TextoSoma + total,
                      QStringLiteral("Período de ") + DataGrafico(dados.InicioPeriodo) + QStringLiteral(" à ") +
                          DataGrafico(dados.FimPeriodo) + QStringLiteral("||Impresso em: ") + MomentoGrafico(Agora())});

    // An entry whose label is no date has no place on the axis and draws no bar.
    QList<QPair<QDate, double>> pontos;
    for (const ItemGrafico& item : dados.ItensGrafico) {
        const QDate dia = CDate(item.Legenda.trimmed());
        if (dia.isValid()) pontos.append({dia, double(float(item.Quantia.paraDouble()))});
    }
    painel_ = new PainelBarras(grafico_, pontos, Azul, dados.RotuloX, dados.RotuloY,
                               CDate(dados.InicioPeriodo.trimmed()), CDate(dados.FimPeriodo.trimmed()));
    painel_->barras()->setName(dados.RotuloY);
}

QList<QPair<QDate, double>> GraficoBarra::Pontos() const {
    return painel_->pontos();
}

PainelBarras::PainelBarras(QChart* grafico, const QList<QPair<QDate, double>>& pontos, const QColor& cor,
                           const QString& rotuloX, const QString& rotuloY, const QDate& inicio, const QDate& fim)
    : QObject(grafico), grafico_(grafico), cor_(cor) {
    const QFont arial(QStringLiteral("Arial"), 8);
    QFont arialTitulo(QStringLiteral("Arial"), 9);
    arialTitulo.setBold(true);

    for (const auto& p : pontos)
        if (p.first.isValid()) pontos_.append(p);
    std::stable_sort(pontos_.begin(), pontos_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    // Every bar is a box around its day's noon; together they make one filled outline over the
    // zero line, so one brush hatches them all.
    auto* topo = new QLineSeries;
    auto* base = new QLineSeries;
    const qint64 meiaLargura = Dia * 4 / 10;
    double menor = 0, maior = 0;
    for (const auto& [dia, valor] : pontos_) {
        const qint64 x = Meio(dia);
        topo->append(x - meiaLargura, 0);
        topo->append(x - meiaLargura, valor);
        topo->append(x + meiaLargura, valor);
        topo->append(x + meiaLargura, 0);
        menor = std::min(menor, valor);
        maior = std::max(maior, valor);
    }

    // The axis runs a day either side of the bars (or over the period when there is none).
    QDate primeiro = pontos_.isEmpty() ? inicio : pontos_.first().first;
    QDate ultimo = pontos_.isEmpty() ? fim : pontos_.last().first;
    if (!primeiro.isValid()) primeiro = ultimo.isValid() ? ultimo : Hoje();
    if (!ultimo.isValid() || ultimo < primeiro) ultimo = primeiro;
    primeiro = primeiro.addDays(-1);
    ultimo = ultimo.addDays(1);
    base->append(Meio(primeiro), 0);
    base->append(Meio(ultimo), 0);

    barras_ = new QAreaSeries(topo, base);
    // The area series does not own its outlines.
    topo->setParent(barras_);
    base->setParent(barras_);
    barras_->setName(rotuloY);
    barras_->setPen(QPen(cor_, 1));
    barras_->setBrush(QBrush(cor_));
    grafico_->addSeries(barras_);

    eixoX_ = new QDateTimeAxis;
    eixoX_->setFormat(QStringLiteral("dd/MM/yyyy"));
    eixoX_->setTitleText(rotuloX);
    eixoX_->setLabelsFont(arial);
    eixoX_->setTitleFont(arialTitulo);
    grafico_->addAxis(eixoX_, Qt::AlignBottom);
    barras_->attachAxis(eixoX_);
    eixoX_->setRange(QDateTime::fromMSecsSinceEpoch(Meio(primeiro)), QDateTime::fromMSecsSinceEpoch(Meio(ultimo)));
    // The chart may announce a change of its plot area while it takes its axes down.
    connect(eixoX_, &QObject::destroyed, this, [this] { eixoX_ = nullptr; });
    AjustaDatas();
    connect(eixoX_, &QDateTimeAxis::rangeChanged, this, [this] { AjustaDatas(); });
    connect(grafico_, &QChart::plotAreaChanged, this, [this] { AjustaDatas(); });

    eixoY_ = new QValueAxis;
    eixoY_->setTitleText(rotuloY);
    eixoY_->setLabelsFont(arial);
    eixoY_->setTitleFont(arialTitulo);
    eixoY_->setLabelFormat(QStringLiteral("%.2f"));
    eixoY_->setRange(menor, maior > menor ? maior : menor + 1);
    eixoY_->applyNiceNumbers();
    grafico_->addAxis(eixoY_, Qt::AlignLeft);
    barras_->attachAxis(eixoY_);
}

void PainelBarras::AjustaDatas() {
    // The date labels stand on whole days, as many as fit side by side: a zoom or a resize moves
    // the ends of the axis to the nearest noons and spaces the ticks by whole days.
    if (ajustando_ || !eixoX_) return;
    ajustando_ = true;
    const QDateTime de = eixoX_->min(), ate = eixoX_->max();
    QDate primeiro = de.date();
    if (de.toMSecsSinceEpoch() < Meio(primeiro)) primeiro = primeiro.addDays(-1);
    QDate ultimo = ate.date();
    if (ate.toMSecsSinceEpoch() > Meio(ultimo)) ultimo = ultimo.addDays(1);
    if (ultimo <= primeiro) ultimo = primeiro.addDays(1);
    const qint64 dias = primeiro.daysTo(ultimo);
    const qint64 maximoMarcas = std::max(2, int(grafico_->plotArea().width()) / 110);
    const qint64 passo = std::max<qint64>(1, (dias + maximoMarcas - 2) / (maximoMarcas - 1));
    const qint64 marcas = (dias + passo - 1) / passo + 1;
    ultimo = primeiro.addDays(passo * (marcas - 1));
    const QDateTime novoDe = QDateTime::fromMSecsSinceEpoch(Meio(primeiro));
    const QDateTime novoAte = QDateTime::fromMSecsSinceEpoch(Meio(ultimo));
    if (novoDe != de || novoAte != ate) eixoX_->setRange(novoDe, novoAte);
    if (eixoX_->tickCount() != marcas) eixoX_->setTickCount(int(marcas));
    ajustando_ = false;
}

void PainelBarras::defineHachura(Qt::BrushStyle estilo) {
    barras_->setBrush(QBrush(cor_, estilo));
}

bool PainelBarras::hachurado() const {
    return barras_->brush().style() != Qt::SolidPattern;
}

bool GraficoBarra::Hachurado() const {
    return painel_->hachurado();
}

bool GraficoBarra::Ampliado() const {
    return grafico_->isZoomed();
}

void GraficoBarra::DesfazZoom() {
    grafico_->zoomReset();
}

void GraficoBarra::HachuraClick() {
    painel_->defineHachura(Hachura(0)->isChecked() ? EstiloHachura(0) : Qt::SolidPattern);
}

} // namespace comum
