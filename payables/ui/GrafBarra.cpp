/*
 * Draws daily sums as three stacked bar panes, for receivables, payables and the running balance,
 * over one shared date range. The MostraGrafBarra that takes a database fetches the sums and
 * passes them to the other, which runs the window. CalcTesmira does the arithmetic; the
 * constructor then builds the panes and links them, so that resizing realigns their plot areas and
 * a changed date range is copied across. The order receivable, payable, balance is shared by
 * SeriesGrafico, the point lists and paineis_, and must stay the same in all of them.
 */
#include "GrafBarra.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include "ui/GraficoBarra.h"
#include <QApplication>
#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDateTimeAxis>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

namespace pagar {

namespace {

struct Serie {
    // UTF-8 bytes, hence the fromUtf8 wherever it is used.
    const char* rotulo;
    QColor cor;
    int hachura; // the Windows hatch style of the hatched look
};
const Serie SeriesGrafico[3] = {{"Contas à Receber", QColor(0, 0, 255), 3},
                                {"Contas à Pagar", QColor(255, 0, 0), 2},
                                {"Saldo", QColor(0, 255, 0), 5}};

constexpr int Margem = 4; // pixels around each pane's chart

double Ponto(const comum::Moeda& valor) {
    // Rounds the bar height to single precision, about seven digits: 16777217 is drawn as
    // 16777216. The totals in the subtitle are summed as Moeda and do not pass through here.
    return double(float(valor.paraDouble()));
}

// A day's noon, where its bar stands on the axis.
QDateTime Meio(const QDate& dia) {
    return QDateTime(dia, QTime(12, 0));
}

} // namespace

QString TituloGraficoTesmira() {
    return QStringLiteral("Contas à Pagar e Receber");
}

// Walks the rows once in the order given, so rows of the same day must be adjacent and the days
// ascending; otherwise a day gets a second balance bar. Example: day 1 credit 100, day 1 debit 30,
// day 2 debit 50 give balance bars 70 and 20, with totals 100, 80 and 20. The balance counts only
// these rows and brings in nothing from before the period.
SeriesTesmira CalcTesmira(const QList<SomaDiaria>& somas, const QDate& de, const QDate& ate, const QDateTime& agora) {
    SeriesTesmira s;
    comum::Moeda saldo;
    for (const SomaDiaria& d : somas) {
        if (d.Credito) {
            s.TotalReceber += d.Valor;
            saldo += d.Valor;
            s.Receber.append({d.Data, Ponto(d.Valor)});
        } else {
            s.TotalPagar += d.Valor;
            saldo -= d.Valor;
            s.Pagar.append({d.Data, Ponto(d.Valor)});
        }
        // One balance bar per day: the balance once the day's both sides are counted.
        if (!s.Saldo.isEmpty() && s.Saldo.last().first == d.Data)
            s.Saldo.last().second = Ponto(saldo);
        else
            s.Saldo.append({d.Data, Ponto(saldo)});
    }
    s.TotalSaldo = saldo;
    s.Linha0 = QStringLiteral("Contas à Receber = ") + comum::ValorGrafico(s.TotalReceber) +
               QStringLiteral("|Contas à Pagar = ") + comum::ValorGrafico(s.TotalPagar) + QStringLiteral("|Saldo = ") +
               comum::ValorGrafico(s.TotalSaldo);
    s.Linha1 = QStringLiteral("Período de ") + comum::Format(de, QStringLiteral("dd/mm/yyyy")) + QStringLiteral(" à ") +
               comum::Format(ate, QStringLiteral("dd/mm/yyyy")) + QStringLiteral("||Impresso em: ") +
               comum::MomentoGrafico(agora);
    return s;
}

GrafBarra::GrafBarra(const QList<SomaDiaria>& somas, const QDate& de, const QDate& ate, QWidget* parent)
    : comum::JanelaBarras(parent) {
    setObjectName(QStringLiteral("GrafBarra"));

    series_ = CalcTesmira(somas, de, ate, comum::Agora());
    const QString titulo = TituloGraficoTesmira();
    setWindowTitle(titulo);
    defineTitulo(titulo);
    defineSubtitulos({series_.Linha0, series_.Linha1});

    // Three panes of one height each, one above the other, on one date axis.
    auto* coluna = new QVBoxLayout;
    coluna->setSpacing(0);
    corpo()->addLayout(coluna, 1);
    // These point into series_, which must therefore be filled before this line.
    const QList<QPair<QDate, double>>* pontos[3] = {&series_.Receber, &series_.Pagar, &series_.Saldo};
    // An invalid date means no point has been seen yet. The whole of each list is scanned, so the
    // range does not depend on the order of the points.
    QDate primeiro, ultimo;
    for (const auto* p : pontos)
        for (const auto& [dia, valor] : *p) {
            if (!primeiro.isValid() || dia < primeiro) primeiro = dia;
            if (!ultimo.isValid() || dia > ultimo) ultimo = dia;
        }
    // With no points at all, the axis falls back to the requested period.
    if (!primeiro.isValid()) {
        primeiro = de;
        ultimo = ate;
    }
    // One spare day on each side keeps the outer bars off the edges: points from 10 to 12 March
    // give an axis from noon on the 9th to noon on the 13th.
    inicio_ = Meio(primeiro.addDays(-1));
    fim_ = Meio(ultimo.addDays(1));
    for (int k = 0; k < 3; ++k) {
        auto* grafico = new QChart;
        grafico->legend()->hide();
        grafico->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
        grafico->setLocalizeNumbers(true);
        grafico->setBackgroundRoundness(0);
        grafico->setMargins(QMargins(Margem, 2, Margem, 2));
        // The view takes ownership of the chart.
        auto* visor = new QChartView(grafico, area());
        visor->setObjectName(QStringLiteral("Barra%1").arg(k));
        visor->setRenderHint(QPainter::Antialiasing);
        // Dragging zooms the dates only; the value axis keeps its scale.
        visor->setRubberBand(QChartView::HorizontalRubberBand);
        coluna->addWidget(visor, 1);
        visores_ << visor;
        // Only the lowest pane names the date axis.
        auto* painel = new comum::PainelBarras(grafico, *pontos[k], SeriesGrafico[k].cor,
                                               k == 2 ? QStringLiteral("Data de Vencimento") : QString(),
                                               QString::fromUtf8(SeriesGrafico[k].rotulo), primeiro, ultimo);
        painel->barras()->setName(QString::fromUtf8(SeriesGrafico[k].rotulo));
        painel->eixoX()->setRange(inicio_, fim_);
        paineis_ << painel;
    }
    // Connected once all three panes exist, because AlinhaPaineis measures every pane to find the
    // common left margin.
    for (comum::PainelBarras* p : paineis_)
        connect(p->grafico(), &QGraphicsWidget::geometryChanged, this, [this] { AlinhaPaineis(); });
    // A zoom in one pane shows the same days in the other two.
    for (comum::PainelBarras* p : paineis_)
        connect(p->eixoX(), &QDateTimeAxis::rangeChanged, this, [this, p](const QDateTime& a, const QDateTime& b) {
            // Setting the range of the other panes emits their rangeChanged too; the flag makes
            // those nested calls return instead of copying the range back again.
            if (sincronizando_) return;
            sincronizando_ = true;
            for (comum::PainelBarras* outro : paineis_)
                if (outro != p) outro->eixoX()->setRange(a, b);
            sincronizando_ = false;
        });
}

GrafBarra::~GrafBarra() = default;

QChart* GrafBarra::Painel(int k) const {
    return k >= 0 && k < paineis_.size() ? paineis_.at(k)->grafico() : nullptr;
}

comum::PainelBarras* GrafBarra::Barras(int k) const {
    return k >= 0 && k < paineis_.size() ? paineis_.at(k) : nullptr;
}

bool GrafBarra::Hachurado() const {
    return std::all_of(paineis_.begin(), paineis_.end(), [](comum::PainelBarras* p) { return p->hachurado(); });
}

// One zoomed pane is enough: the others received its range through setRange, not through a zoom of
// their own chart.
bool GrafBarra::Ampliado() const {
    return std::any_of(paineis_.begin(), paineis_.end(),
                       [](comum::PainelBarras* p) { return p->grafico()->isZoomed(); });
}

// All zooms are reset first, since a reset can change a range that the link then copies to the
// other panes. The second loop has the last word and puts every axis back to the full range.
void GrafBarra::DesfazZoom() {
    for (comum::PainelBarras* p : paineis_)
        p->grafico()->zoomReset();
    for (comum::PainelBarras* p : paineis_)
        p->eixoX()->setRange(inicio_, fim_);
}

void GrafBarra::AlinhaPaineis() {
    // One plot width for the three panes, from the widest value labels of any of them, so a day
    // stands at one place in all three and the date axes agree.
    if (esquerda_ == 0) {
        // Measured on the first call only, while esquerda_ is still 0; later calls reuse the
        // margin even if the value axes change.
        const QFontMetricsF rotulos(QFont(QStringLiteral("Arial"), 8));
        QFont negrito(QStringLiteral("Arial"), 9);
        negrito.setBold(true);
        const QFontMetricsF titulo(negrito);
        const QLocale br(QLocale::Portuguese, QLocale::Brazil);
        double largura = 0;
        // The minimum is measured as well, because a negative balance with its minus sign can be
        // the wider label.
        for (comum::PainelBarras* p : paineis_)
            for (double v : {p->eixoY()->min(), p->eixoY()->max()})
                largura = std::max(largura, rotulos.horizontalAdvance(br.toString(v, 'f', 2)));
        // Widest label, one line of bold title and 24 pixels of spacing: 60 + 15 + 24 gives a
        // margin of 99.
        esquerda_ = largura + titulo.height() + 24;
    }
    for (int k = 0; k < paineis_.size(); ++k) {
        QChart* c = paineis_.at(k)->grafico();
        const QSizeF t = c->size();
        // Above: room for the top value label, which the chart hides when it would stand out of
        // the pane. Below: the date labels, and on the lowest pane the axis title too.
        constexpr double acima = 30;
        const double abaixo = k == paineis_.size() - 1 ? 52 : 30;
        // For a pane of 800 by 200 with a margin of 99, the plot is 661 wide and 140 high, or 118
        // high in the lowest pane.
        const QRectF area(esquerda_, acima, t.width() - esquerda_ - 40, t.height() - acima - abaixo);
        // Panes still too small to hold a plot are skipped, and an area already in place is not
        // set again, as this runs on every geometry change.
        if (area.width() > 10 && area.height() > 10 && c->plotArea() != area) c->setPlotArea(area);
    }
}

// Override cursors stack, so a single restore could leave an outer one showing; the loop empties
// the stack, including levels set by other callers.
void GrafBarra::showEvent(QShowEvent* e) {
    comum::JanelaBarras::showEvent(e);
    // The chart command shows the hourglass while it sums; the chart on screen puts it back.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

// One check box drives all three panes, each with its own hatch; unchecked, they return to solid
// fill.
void GrafBarra::HachuraClick() {
    const bool hachura = Hachura(0)->isChecked();
    for (int k = 0; k < paineis_.size(); ++k)
        paineis_.at(k)->defineHachura(hachura ? comum::EstiloHachura(SeriesGrafico[k].hachura) : Qt::SolidPattern);
}

void MostraGrafBarra(QWidget* pai, const QList<SomaDiaria>& somas, const QDate& de, const QDate& ate) {
    GrafBarra janela(somas, de, ate, pai);
    janela.exec();
}

// Returns false without opening a window when the period has no sums; otherwise returns true once
// the window has been closed.
bool MostraGrafBarra(QWidget* pai, comum::BancoDados& banco, const QDate& de, const QDate& ate) {
    QList<SomaDiaria> somas;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The destructor restores the cursor even if a query throws, and the enclosing block ends
        // before the window opens.
        struct Cursor {
            ~Cursor() { QApplication::restoreOverrideCursor(); }
        } normal;
        MontandoConsulta(banco, de, ate);
        somas = SomarContas(banco, de, ate);
    }
    if (somas.isEmpty()) return false;
    MostraGrafBarra(pai, somas, de, ate);
    return true;
}

} // namespace pagar
