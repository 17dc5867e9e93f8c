#include "GraficoBarra.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include <QApplication>
#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDateTimeAxis>
#include <QGraphicsItem>
#include <QPainter>
#include <QHBoxLayout>
#include <QLineSeries>
#include <QPushButton>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace comum {

namespace {

constexpr qint64 Dia = 24LL * 60 * 60 * 1000;
// Half a bar's width: a bar covers eight tenths of its day.
constexpr qint64 MeiaLargura = Dia * 4 / 10;
const QColor Azul(0, 0, 255);

// A day on the axis is its local noon, so a daylight-saving hour never moves a bar or a tick to
// another date.
qint64 Meio(const QDate& data) {
    return QDateTime(data, QTime(12, 0)).toMSecsSinceEpoch();
}

} // namespace

// The bars painted as boxes, one per four corners of the area series' outline, with the series'
// pen and brush, over a line along zero as the outline draws it. The series itself is not painted:
// the raster engine fills an outline of a thousand bars in about a second (it grows faster than
// the bars), boxes in a few milliseconds, and a repaint or a print of years of days is then at once.
class PainelBarras::Caixas : public QGraphicsItem {
public:
    explicit Caixas(PainelBarras& painel) : QGraphicsItem(painel.grafico_), painel_(painel) {
        // Above the grid and the axes, as the chart puts its series.
        setZValue(5);
    }
    void muda() {
        prepareGeometryChange();
        update();
    }
    QRectF boundingRect() const override { return painel_.grafico_->plotArea(); }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
        QChart* grafico = painel_.grafico_;
        QAreaSeries* barras = painel_.barras_;
        if (!painel_.eixoX_ || !painel_.eixoY_) return;
        // The axes are linear: two values placed give every place.
        const double x0 = double(painel_.eixoX_->min().toMSecsSinceEpoch());
        const double x1 = double(painel_.eixoX_->max().toMSecsSinceEpoch());
        const double y0 = painel_.eixoY_->min(), y1 = painel_.eixoY_->max();
        if (x1 <= x0 || y1 <= y0) return;
        const QPointF a = grafico->mapToPosition(QPointF(x0, y0), barras);
        const QPointF b = grafico->mapToPosition(QPointF(x1, y1), barras);
        const double ex = (b.x() - a.x()) / (x1 - x0), ey = (b.y() - a.y()) / (y1 - y0);
        const auto lugar = [&](const QPointF& v) { return QPointF(a.x() + (v.x() - x0) * ex, a.y() + (v.y() - y0) * ey); };

        const QList<QPointF> contorno = barras->upperSeries()->points();
        QList<QRectF> caixas;
        caixas.reserve(contorno.size() / 4);
        for (qsizetype i = 0; i + 3 < contorno.size(); i += 4)
            caixas << QRectF(lugar(contorno[i + 1]), lugar(contorno[i + 3])).normalized();
        p->save();
        p->setClipRect(grafico->plotArea(), Qt::IntersectClip);
        p->setPen(barras->pen());
        const QList<QPointF> base = barras->lowerSeries()->points();
        if (base.size() == 2) p->drawLine(lugar(base[0]), lugar(base[1]));
        p->setBrush(barras->brush());
        p->drawRects(caixas.constData(), int(caixas.size()));
        p->restore();
    }

private:
    PainelBarras& painel_;
};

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
    // zero line, so one brush hatches them all. The outline holds the bars in view (Desenha).
    topo_ = new QLineSeries;
    auto* base = new QLineSeries;
    double menor = 0, maior = 0;
    for (const auto& [dia, valor] : pontos_) {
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

    barras_ = new QAreaSeries(topo_, base);
    // The area series does not own its outlines.
    topo_->setParent(barras_);
    base->setParent(barras_);
    barras_->setName(rotuloY);
    barras_->setPen(QPen(cor_, 1));
    barras_->setBrush(QBrush(cor_));
    grafico_->addSeries(barras_);
    // The boxes paint what the series holds.
    barras_->setVisible(false);
    caixas_ = new Caixas(*this);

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
    connect(eixoY_, &QObject::destroyed, this, [this] { eixoY_ = nullptr; });
    connect(eixoY_, &QValueAxis::rangeChanged, this, [this] { caixas_->muda(); });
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
    Desenha();
}

void PainelBarras::Desenha() {
    // The bars that reach into the dates in view. Where there are more of them than the plot has
    // pixel columns, the bars of one column are drawn as one, as wide as they are together and as
    // tall as the tallest (and as deep as the deepest): what the screen or the page shows is the
    // same, and a chart of every day of years paints at once.
    if (!eixoX_) return;
    const qint64 de = eixoX_->min().toMSecsSinceEpoch();
    const qint64 ate = eixoX_->max().toMSecsSinceEpoch();
    const auto comeco = std::lower_bound(pontos_.cbegin(), pontos_.cend(), de, [](const auto& p, qint64 x) {
        return Meio(p.first) + MeiaLargura < x;
    });
    const auto fim = std::upper_bound(comeco, pontos_.cend(), ate, [](qint64 x, const auto& p) {
        return x < Meio(p.first) - MeiaLargura;
    });
    // Before the chart is laid out there are no columns yet: every bar is drawn.
    const double largura = grafico_->plotArea().width();
    const qint64 colunas = std::max<qint64>(1, qint64(std::ceil(largura)));
    const bool juntas = largura >= 1 && fim - comeco > colunas;
    const double porColuna = double(std::max<qint64>(1, ate - de)) / double(colunas);

    QList<QPointF> contorno;
    contorno.reserve(qsizetype(4 * std::min<qint64>(fim - comeco, 2 * colunas)));
    const auto caixa = [&contorno](double esquerda, double direita, double altura) {
        contorno << QPointF(esquerda, 0) << QPointF(esquerda, altura) << QPointF(direita, altura)
                 << QPointF(direita, 0);
    };
    qint64 coluna = 0;
    double esquerda = 0, direita = 0, alto = 0, fundo = 0;
    bool aberta = false;
    const auto fecha = [&] {
        if (!aberta) return;
        if (alto > 0 || fundo == 0) caixa(esquerda, direita, alto);
        if (fundo < 0) caixa(esquerda, direita, fundo);
    };
    for (auto p = comeco; p != fim; ++p) {
        const double x = double(Meio(p->first));
        const double valor = p->second;
        if (!juntas) {
            caixa(x - MeiaLargura, x + MeiaLargura, valor);
            continue;
        }
        const qint64 c = qint64(std::floor((x - double(de)) / porColuna));
        if (!aberta || c != coluna) {
            fecha();
            aberta = true;
            coluna = c;
            esquerda = x - MeiaLargura;
            alto = fundo = 0;
        }
        direita = x + MeiaLargura;
        alto = std::max(alto, valor);
        fundo = std::min(fundo, valor);
    }
    fecha();
    if (contorno != topo_->points()) topo_->replace(contorno);
    caixas_->muda();
}

void PainelBarras::defineHachura(Qt::BrushStyle estilo) {
    barras_->setBrush(QBrush(cor_, estilo));
    caixas_->update();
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
