/*
 * Draws a list of amounts as a pie with outside labels, a colour-keyed table beside it and
 * subtitle lines, on screen and in print. The constructor builds the widgets first, then settles
 * the kind of value and the entries, and CriarTorta fills the series, paints and labels the slices
 * and fills the table. The entries and the series share one index, so slice i, row i and entry i
 * always belong together. Label layout writes the pie's size and each label's visibility into the
 * series, and the drawing only reads them, so layout has to run again after a change of text or
 * area.
 */
#include "GraficoTorta.h"
#include "core/Servicos.h"
#include <QCheckBox>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace comum {

// Indexed by slice position together with Hachuras; PintaFatias stops at the literal 12, so the
// two tables and that limit have to change together.
const QColor GraficoTorta::Cores[12] = {QColor(0, 0, 198),     QColor(0, 198, 0),   QColor(198, 198, 0),
                                        QColor(198, 0, 0),     QColor(198, 0, 198), QColor(0, 198, 198),
                                        QColor(192, 192, 192), QColor(148, 0, 0),   QColor(0, 148, 0),
                                        QColor(148, 148, 0),   QColor(0, 148, 148), QColor(122, 122, 122)};
// Arguments for EstiloHachura. The six codes come twice, so slices 0 and 6 share a pattern and
// differ by colour alone.
const int GraficoTorta::Hachuras[12] = {3, 4, 1, 2, 0, 5, 3, 4, 1, 2, 0, 5};

namespace {

// These texts also work as keys: LinhasSubtitulo compares them letter by letter, so a changed
// wording changes which subtitle lines a caller's own TipoValor finds.
const QString ValorOrcado = QStringLiteral("Valor Total Orçado");
const QString ValorPerdido = QStringLiteral("Valor Total Perdido");
const QString PrecoUnitario = QStringLiteral("Preço Unitário");
const QString ValorVendido = QStringLiteral("Valor Total Vendido");
const QString ValorEficiencia = QStringLiteral("Valor da Eficiência");

// A slice smaller than this share of the pie draws no label.
constexpr double MenorFatiaRotulada = 0.005;
// The length of a label's arm, as a part of the radius.
constexpr double Braco = 0.15;

// The colours of the slices past the window's twelve, in turn.
const QColor CoresProprias[] = {QColor(0x20, 0x9f, 0xdf), QColor(0x99, 0xca, 0x53), QColor(0xf6, 0xa6, 0x25),
                                QColor(0x6d, 0x5f, 0xd5), QColor(0xbf, 0x59, 0x3e)};

// Unit vector from the centre through the middle of the slice. Screen y grows downwards, hence the
// minus on the cosine: a slice from 0 over 180 degrees has its middle at 90 and gives (1, 0),
// straight right.
QPointF Direcao(const FatiaTorta& f) {
    const double angulo = qDegreesToRadians(f.inicio() + f.arco() / 2);
    return {std::sin(angulo), -std::cos(angulo)};
}

} // namespace

// The series keeps ownership. Each slice has its own allocation, so these pointers stay good while
// the vector grows and end with the series.
QList<FatiaTorta*> SerieTorta::fatias() const {
    QList<FatiaTorta*> r;
    r.reserve(qsizetype(fatias_.size()));
    for (const auto& f : fatias_)
        r.append(f.get());
    return r;
}

void SerieTorta::adiciona(const QString& rotulo, double valor) {
    auto f = std::make_unique<FatiaTorta>(rotulo, valor);
    // The size is read before the slice is added, so it is the new slice's index: index 12 takes
    // colour 12 % 5 = 2.
    const QColor cor = CoresProprias[fatias_.size() % std::size(CoresProprias)];
    f->definePincel(cor);
    f->defineBorda(cor.darker(120));
    fatias_.push_back(std::move(f));
}

// Run it after the last adiciona, as a slice added later keeps an arc of 0. Negative values count
// as zero: 30, -10 and 10 sum to 40, giving shares 0.75, 0 and 0.25, arcs 270, 0 and 90, and
// starts 0, 270 and 270.
void SerieTorta::calcula() {
    double soma = 0;
    for (const auto& f : fatias_)
        soma += std::max(0.0, f->valor_);
    double inicio = 0;
    for (const auto& f : fatias_) {
        f->fracao_ = soma > 0 ? std::max(0.0, f->valor_) / soma : 0;
        f->inicio_ = inicio;
        f->arco_ = f->fracao_ * 360;
        inicio += f->arco_;
    }
}

// Holds the series by reference, so the series has to live as long as anything can still paint
// this widget.
DesenhoTorta::DesenhoTorta(SerieTorta& serie, QWidget* pai) : QWidget(pai), serie_(serie) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setMinimumSize(200, 150);
}

QRectF DesenhoTorta::area() const {
    return QRectF(rect()).adjusted(12, 12, -12, -12);
}

// The signal goes out once the widget has its new size, so the connected ArrumaRotulos measures
// the new area before the repaint that follows.
void DesenhoTorta::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    Q_EMIT areaMudou();
}

void DesenhoTorta::paintEvent(QPaintEvent*) {
    QPainter p(this);
    desenha(p);
}

// Works in two passes, all slices and then all labels, so that no slice covers a label's text or
// arm. When stopped it returns false with the slices painted so far left on the painter and no
// labels.
bool DesenhoTorta::desenha(QPainter& p, const std::function<bool()>& segue) const {
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = this->area();
    const double lado = std::min(area.width(), area.height());
    // tamanho is the diameter's share of the smaller side: 400 pixels at 0.7 give a radius of 140.
    const double raio = lado * serie_.tamanho() / 2;
    // Nothing to draw counts as finished, not as stopped. Leaving here also keeps a zero radius
    // out of the division below.
    if (raio <= 0) return true;
    const QPointF centro = area.center();
    // A slice thinner than a couple of pixels at the rim is painted as a plain wedge without its
    // border: a pie of one slice per quote has tens of thousands of them.
    const double finaGraus = 2.0 / raio * 180 / M_PI;
    for (int i = 0; i < serie_.quantas(); ++i) {
        // The first question comes at index 3999, so a pie with fewer than 4000 slices never calls
        // segue. The test stands before the skip of empty slices so that they count too.
        if (segue && i % 4000 == 3999 && !segue()) return false;
        const FatiaTorta& f = serie_.fatia(i);
        // Without this skip an amount of zero or less would still be painted as a bare wedge.
        if (f.arco() <= 0) continue;
        const QPointF afastado = f.afastada() ? Direcao(f) * (f.afastamento() * raio) : QPointF();
        const QPointF c = centro + afastado;
        p.setBrush(f.pincel());
        // At a radius of 140 the limit is 2 / 140 radians, about 0.82 degrees.
        if (f.arco() < finaGraus) {
            const double a = qDegreesToRadians(f.inicio());
            const double b = qDegreesToRadians(f.inicio() + f.arco());
            const QPointF cunha[3] = {c, c + QPointF(std::sin(a), -std::cos(a)) * raio,
                                      c + QPointF(std::sin(b), -std::cos(b)) * raio};
            p.setPen(Qt::NoPen);
            // Smoothed edges of neighbouring wedges would let the background show through as fine
            // seams; it is switched back on for the wider slices and the labels.
            p.setRenderHint(QPainter::Antialiasing, false);
            p.drawConvexPolygon(cunha, 3);
            p.setRenderHint(QPainter::Antialiasing, true);
            continue;
        }
        const QRectF caixa(c - QPointF(raio, raio), QSizeF(2 * raio, 2 * raio));
        p.setPen(QPen(f.borda(), 1));
        // Qt counts angles counter-clockwise from three o'clock, in sixteenths of a degree.
        const int inicio = qRound((90 - f.inicio() - f.arco()) * 16);
        // The pie is drawn from the slice's end back to its start: a slice from 0 over 90 degrees
        // gives start (90 - 0 - 90) * 16 = 0 and span 1440, three o'clock up to twelve. At a very
        // large radius a thin slice can get here with a span that rounds to 0, so it is kept at
        // one sixteenth at least.
        const int arco = std::max(1, qRound(f.arco() * 16));
        // A single slice with the whole pie is drawn as an ellipse, because drawPie would add a
        // border line from the centre to the rim.
        if (f.arco() >= 360)
            p.drawEllipse(caixa);
        else
            p.drawPie(caixa, inicio, arco);
    }
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < serie_.quantas(); ++i) {
        const FatiaTorta& f = serie_.fatia(i);
        if (!f.rotuloVisivel() || f.rotulo().isEmpty()) continue;
        const QPointF direcao = Direcao(f);
        const double afastado = f.afastada() ? f.afastamento() * raio : 0;
        // The arm starts at the rim and moves out with a pulled-out slice, so it stays attached to
        // it. ArrumaRotulos computes the same tip to test for room; the two formulas must stay
        // equal.
        const QPointF borda = centro + direcao * (raio + afastado);
        const QPointF ponta = centro + direcao * (raio * (1 + Braco) + afastado);
        const QFontMetricsF medida(f.fonte());
        const double largura = medida.horizontalAdvance(f.rotulo());
        // The second line runs away from the pie for exactly the width of the text, so it
        // underlines the label.
        const QPointF fim(direcao.x() >= 0 ? ponta.x() + largura : ponta.x() - largura, ponta.y());
        p.setPen(QPen(f.borda(), 1));
        p.drawLine(borda, ponta);
        p.drawLine(ponta, fim);
        p.setPen(Qt::black);
        p.setFont(f.fonte());
        // drawText takes the left end of the baseline, which is the smaller x on either side of
        // the pie. Lifting it by the descent plus 2 keeps letters such as "g" off the line.
        p.drawText(QPointF(std::min(ponta.x(), fim.x()), ponta.y() - medida.descent() - 2), f.rotulo());
    }
    return true;
}

// Titles have to match exactly; one that is not listed counts as ValorOrcado.
QString GraficoTorta::TipoValorDe(const QString& titulo) {
    if (titulo == QStringLiteral("Orçamentos por Linhas de Produtos")) return ValorOrcado;
    if (titulo == QStringLiteral("Orçamentos Perdidos para Concorrentes")) return ValorPerdido;
    if (titulo == QStringLiteral("Rezove por Linha de Produtos")) return PrecoUnitario;
    if (titulo == QStringLiteral("Rezove por Vendedor")) return ValorVendido;
    if (titulo == QStringLiteral("Eficiência nas Rezove")) return ValorEficiencia;
    return ValorOrcado;
}

// Written as exclusions, so a title that is not listed draws from the quotes. This agrees with
// TipoValorDe, which gives such a title ValorOrcado.
bool GraficoTorta::PorOrcamento(const QString& titulo) {
    return titulo != QStringLiteral("Orçamentos por Linhas de Produtos") &&
           titulo != QStringLiteral("Rezove por Linha de Produtos") &&
           titulo != QStringLiteral("Rezove por Vendedor") && titulo != QStringLiteral("Eficiência nas Rezove");
}

// Each string is one line, with "||" between its left and right parts. ValorOrcado gives a single
// line without period or print time; the other known kinds give two.
QStringList GraficoTorta::LinhasSubtitulo(const QString& tipoValor, Moeda total, const QString& inicio,
                                          const QString& fim, const QDateTime& momento) {
    const QString soma = QStringLiteral("||Soma dos Valores no Gráfico: ") + ValorGrafico(total);
    const QString periodo = DataGrafico(inicio) + QStringLiteral(" à ") + DataGrafico(fim) +
                            QStringLiteral("||Impresso em: ") + MomentoGrafico(momento);
    const QString unitario = QStringLiteral("Valores: Soma de Unitário x Qde. Vendida");
    if (tipoValor == PrecoUnitario || tipoValor == ValorVendido)
        return {unitario + soma, QStringLiteral("Período de ") + periodo};
    if (tipoValor == ValorOrcado) return {unitario + soma};
    if (tipoValor == ValorPerdido)
        return {QStringLiteral("Valor Orçamentos Perdidos: Soma de Unitário x Qde. Vendida") + soma,
                QStringLiteral("Período de ") + periodo};
    if (tipoValor == ValorEficiencia)
        return {QStringLiteral("Valores: Soma dos Valores de Venda dos Orçamentos") + soma,
                QStringLiteral("Orçamentos entre as datas de ") + periodo};
    return {};
}

GraficoTorta::GraficoTorta(const DadosTorta& dados, QWidget* parent) : JanelaGrafico(parent) {
    setObjectName(QStringLiteral("GraficoTorta"));
    connect(criaBotao(0, QStringLiteral("Im&primir"), QStringLiteral("Imprimir")), &QPushButton::clicked, this,
            [this] { BotaoClick(0); });
    connect(criaBotao(4, QStringLiteral("&Voltar"), QStringLiteral("Retornar ao Programa")), &QPushButton::clicked,
            this, [this] { BotaoClick(4); });
    const QString legendas[3] = {QStringLiteral("Gráfico com hachura"), QStringLiteral("Anotações"),
                                 QStringLiteral("Valores")};
    for (int i = 0; i < 3; ++i)
        connect(criaHachura(i, legendas[i]), &QCheckBox::clicked, this, [this, i] { HachuraClick(i); });

    desenho_ = new DesenhoTorta(torta_, area());
    desenho_->setObjectName(QStringLiteral("Torta"));
    corpo()->addWidget(desenho_, 1);
    // Besides RotulaFatias this is what runs the label layout, so resizing the window refits the
    // pie and decides again which labels show.
    connect(desenho_, &DesenhoTorta::areaMudou, this, [this] { ArrumaRotulos(); });

    anotacoes_ = new QTableWidget(0, 2, area());
    anotacoes_->setObjectName(QStringLiteral("Anotacoes"));
    anotacoes_->horizontalHeader()->hide();
    anotacoes_->verticalHeader()->hide();
    anotacoes_->setShowGrid(false);
    anotacoes_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    anotacoes_->setSelectionMode(QAbstractItemView::NoSelection);
    anotacoes_->setFocusPolicy(Qt::NoFocus);
    anotacoes_->setFont(QFont(QStringLiteral("Arial"), 8));
    anotacoes_->setFrameShape(QFrame::NoFrame);
    anotacoes_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    anotacoes_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    corpo()->addWidget(anotacoes_, 0);

    // Which rows make the slices follows the title, unless the caller named its own kind of value.
    tipoValor_ = dados.TipoValor.isEmpty() ? TipoValorDe(dados.TituloGrafico) : dados.TipoValor;
    // When the caller names the kind, the title is not consulted: a filled Orcamentos wins over
    // ItensGrafico.
    const bool porOrcamento =
        dados.TipoValor.isEmpty() ? PorOrcamento(dados.TituloGrafico) : !dados.Orcamentos.isEmpty();
    QList<ItemGrafico> fatias;
    if (porOrcamento)
        for (const OrcamentoGrafico& o : dados.Orcamentos)
            fatias.append({o.Nome, o.ValorTotal});
    else
        fatias = dados.ItensGrafico;
    // Needs tipoValor_ set and both the drawing and the table created, since it uses all three.
    CriarTorta(fatias, dados);

    setWindowTitle(dados.TituloGrafico);
    // The annotation table starts on.
    Hachura(1)->setChecked(true);
    // setChecked does not emit clicked, so HachuraClick does not run and the table has to be shown
    // here.
    MostraAnotacoes(true);
}

// Expects an empty torta_: slices are appended, while fatias_ is replaced, and a second run would
// break the index they share. The order inside matters too, as noted at the steps.
void GraficoTorta::CriarTorta(const QList<ItemGrafico>& fatias, const DadosTorta& dados) {
    fatias_ = fatias;
    // The total adds negative amounts as they are, so it can differ from what the pie is sized on:
    // 100 and -20 total 80, while the pie is made of 100 alone.
    total_ = Moeda();
    for (const ItemGrafico& f : fatias_)
        total_ += f.Quantia;

    defineTitulo(dados.TituloGrafico);
    // Reads total_, so it has to come after the sum. Subtitles given by the caller replace the
    // computed ones entirely.
    defineSubtitulos(dados.Subtitulos.isEmpty()
                         ? LinhasSubtitulo(tipoValor_, total_, dados.InicioPeriodo, dados.FimPeriodo, Agora())
                         : dados.Subtitulos);

    torta_.defineNome(QStringLiteral("Peças de Concreto"));
    const QFont fonte(QStringLiteral("Arial"), 8);
    for (const ItemGrafico& f : fatias_) {
        // A pie cannot show an amount below zero: such an entry keeps its row in the table and
        // its share of the total, but its slice has no size.
        const double valor = std::max(0.0, double(float(f.Quantia.paraDouble())));
        // The value has passed through float, about seven significant digits. That touches only
        // the slice's size and its rank among the labels; written amounts come from Quantia.
        torta_.adiciona(f.Legenda, valor);
        torta_.fatia(torta_.quantas() - 1).defineFonte(fonte);
    }
    // Shares and angles have to exist before RotulaFatias, whose layout reads them.
    torta_.calcula();
    // The slices keep their own colours; the first twelve then take ours.
    if (torta_.quantas() > 0) {
        torta_.fatia(0).defineAfastada(true);
        // The radius formula in ArrumaRotulos reserves this same 0.12; a larger distance here
        // needs a larger reserve there.
        torta_.fatia(0).defineAfastamento(0.12);
    }
    // Comes before the table is filled, because the samples below copy each slice's brush colour.
    PintaFatias();
    RotulaFatias();

    anotacoes_->setRowCount(int(fatias_.size()));
    // One sample per colour: a pie of one slice per quote has tens of thousands of rows.
    QHash<QRgb, QPixmap> amostras;
    for (int i = 0; i < fatias_.size(); ++i) {
        auto* nome = new QTableWidgetItem(fatias_[i].Legenda + QLatin1Char(' '));
        nome->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        const QColor cor = torta_.fatia(i).pincel().color();
        // Twelve fixed colours and five repeating ones mean at most seventeen samples, however
        // many rows there are.
        auto amostra = amostras.find(cor.rgba());
        if (amostra == amostras.end()) {
            amostra = amostras.insert(cor.rgba(), QPixmap(10, 10));
            amostra->fill(cor);
        }
        nome->setData(Qt::DecorationRole, *amostra);
        auto* valor = new QTableWidgetItem(ValorGrafico(fatias_[i].Quantia));
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The table takes ownership of both items.
        anotacoes_->setItem(i, 0, nome);
        anotacoes_->setItem(i, 1, valor);
    }
    anotacoes_->resizeColumnsToContents();
    // Every row is one line of the same font beside a sample: the first row's height serves all
    // of them, without measuring tens of thousands of rows.
    if (anotacoes_->rowCount() > 0) {
        anotacoes_->resizeRowToContents(0);
        anotacoes_->verticalHeader()->setDefaultSectionSize(anotacoes_->rowHeight(0));
    }
}

// Slices from the thirteenth on keep their plain brush even when hatching is on. The brush colour
// is the same hatched or plain, so the table's samples stay right without a refill.
void GraficoTorta::PintaFatias() {
    for (int i = 0; i < torta_.quantas() && i < 12; ++i) {
        FatiaTorta& f = torta_.fatia(i);
        f.definePincel(hachurado_ ? QBrush(Cores[i], EstiloHachura(Hachuras[i])) : QBrush(Cores[i]));
        f.defineBorda(Cores[i]);
    }
    desenho_->update();
}

// With values on, a label reads legend, ": " and amount, or just the amount when the legend is
// empty. With values off, an empty legend leaves the slice without a label. New texts have new
// widths, so the layout runs again before the repaint.
void GraficoTorta::RotulaFatias() {
    for (int i = 0; i < torta_.quantas(); ++i) {
        const QString legenda = fatias_[i].Legenda;
        torta_.fatia(i).defineRotulo(valores_ ? (legenda.isEmpty() ? QString() : legenda + QStringLiteral(": ")) +
                                                    ValorGrafico(fatias_[i].Quantia)
                                              : legenda);
    }
    ArrumaRotulos();
    desenho_->update();
}

void GraficoTorta::ArrumaRotulos() {
    // Labels stand outside the pie; the pie shrinks so the widest label fits beside it, and a label
    // that would fall on a bigger slice's label or off the chart is left out (the table keeps them all).
    const QRectF area = desenho_->area();
    const auto fatias = torta_.fatias();
    QList<int> ordem;
    double maisLargo = 0;
    for (int i = 0; i < fatias.size(); ++i) {
        // The limit of 0.005 is an arc of 1.8 degrees. The flag is cleared here because these
        // slices never reach the placing loop.
        if (fatias[i]->rotulo().isEmpty() || fatias[i]->fracao() < MenorFatiaRotulada) {
            fatias[i]->defineRotuloVisivel(false);
            continue;
        }
        ordem << i;
        maisLargo = std::max(maisLargo, QFontMetricsF(fatias[i]->fonte()).horizontalAdvance(fatias[i]->rotulo()));
    }
    // Too small to lay out: the pie keeps its last size and the candidates are all marked visible
    // untested. The next resize decides again.
    if (area.width() < 50 || area.height() < 50) {
        for (int i : ordem)
            fatias[i]->defineRotuloVisivel(true);
        return;
    }
    const double lado = std::min(area.width(), area.height());
    const double braco = Braco;
    // Half the width has to hold radius, arm, pull-out, widest label and 8 pixels. For 600 x 400
    // and a label of 180: (300 - 180 - 8) / 1.27 is about 88, within the limits of 80 and 144. A
    // label of 100 gives about 151, cut to 144. At the lower limit a label may still not fit, and
    // the test below drops it.
    const double raio = std::clamp((area.width() / 2 - maisLargo - 8) / (1 + braco + 0.12), lado * 0.2, lado * 0.36);
    // desenha turns this back into the radius: 144 gives 2 * 144 / 400 = 0.72.
    torta_.defineTamanho(2 * raio / lado);
    // Larger slices choose their place first; equal values keep the order of the entries.
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) { return fatias[a]->valor() > fatias[b]->valor(); });
    QList<QRectF> postos;
    for (int i : ordem) {
        FatiaTorta* f = fatias[i];
        const double angulo = qDegreesToRadians(f->inicio() + f->arco() / 2);
        const QPointF direcao(std::sin(angulo), -std::cos(angulo));
        const double afastado = f->afastada() ? f->afastamento() * raio : 0;
        const QPointF ponta = area.center() + direcao * (raio * (1 + braco) + afastado);
        const QFontMetricsF medida(f->fonte());
        const double largura = medida.horizontalAdvance(f->rotulo());
        // The text's box sits above the arm's line, to the right or left of the tip as in desenha,
        // and is then widened a little so that neighbouring labels keep a gap.
        QRectF caixa(direcao.x() >= 0 ? ponta.x() : ponta.x() - largura, ponta.y() - medida.height() - 2, largura,
                     medida.height());
        caixa.adjust(-3, -2, 3, 2);
        // The 4 pixels of tolerance stay inside the 12-pixel margin that area() leaves.
        bool cabe = area.adjusted(-4, -4, 4, 4).contains(caixa);
        for (const QRectF& outro : postos)
            if (cabe && outro.intersects(caixa)) cabe = false;
        f->defineRotuloVisivel(cabe);
        // Only labels that are shown hold a place, so a dropped one does not block smaller slices.
        if (cabe) postos << caixa;
    }
}

// Returns true for the two parts painted here, even if continuaDesenho stopped the pie midway, and
// false for any other widget. The painter keeps the translation and clip set here.
bool GraficoTorta::desenhaParte(QPainter& p, QWidget* parte) {
    if (parte == desenho_) {
        p.translate(desenho_->mapTo(area(), QPoint()));
        desenho_->desenha(p, [this] { return continuaDesenho(); });
        return true;
    }
    if (parte != anotacoes_) return false;
    // The rows the table shows, as its own delegate paints them; no scroll bar.
    QWidget* porta = anotacoes_->viewport();
    p.translate(porta->mapTo(area(), QPoint()));
    p.setClipRect(porta->rect(), Qt::IntersectClip);
    // rowAt gives -1 where there is no row, which becomes row 0 here.
    const int primeira = std::max(0, anotacoes_->rowAt(0));
    int ultima = anotacoes_->rowAt(porta->height() - 1);
    // -1 means the rows end above the bottom edge, so the last row closes the range. An empty
    // table gives -1 again and the loop does not run.
    if (ultima < 0) ultima = anotacoes_->rowCount() - 1;
    QStyleOptionViewItem opcao;
    opcao.initFrom(porta);
    // Focus and mouse-over belong to the screen at this moment and would otherwise mark the cells.
    opcao.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    opcao.font = anotacoes_->font();
    opcao.fontMetrics = QFontMetrics(opcao.font);
    const int icone = anotacoes_->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, anotacoes_);
    opcao.decorationSize = anotacoes_->iconSize().isValid() ? anotacoes_->iconSize() : QSize(icone, icone);
    opcao.decorationPosition = QStyleOptionViewItem::Left;
    opcao.decorationAlignment = Qt::AlignCenter;
    opcao.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    opcao.textElideMode = anotacoes_->textElideMode();
    opcao.widget = anotacoes_;
    for (int linha = primeira; linha <= ultima; ++linha)
        for (int coluna = 0; coluna < anotacoes_->columnCount(); ++coluna) {
            const QModelIndex indice = anotacoes_->model()->index(linha, coluna);
            // visualRect is in viewport coordinates and follows the scroll position, which is why
            // the painter was moved to the viewport and not to the table's corner.
            opcao.rect = anotacoes_->visualRect(indice);
            anotacoes_->itemDelegate()->paint(&p, opcao, indice);
        }
    return true;
}

bool GraficoTorta::AnotacoesVisiveis() const {
    // isHidden tells whether the table itself was hidden; isVisible would also be false while the
    // window is not yet shown.
    return !anotacoes_->isHidden();
}

void GraficoTorta::MostraAnotacoes(bool sim) {
    anotacoes_->setVisible(sim);
}

// The indices are those given to criaBotao in the constructor, 0 to print and 4 to close.
void GraficoTorta::BotaoClick(int indice) {
    switch (indice) {
    case 0:
        ImprimeGrafico();
        break;
    case 4:
        close();
        break;
    default:
        break;
    }
}

void GraficoTorta::HachuraClick(int indice) {
    switch (indice) {
    case 0:
        hachurado_ = Hachura(0)->isChecked();
        PintaFatias();
        // Hatching hides the table while "Anotações" keeps its tick.
        if (hachurado_) MostraAnotacoes(false);
        break;
    case 1:
        // Turning hatching off does not bring the table back. After hatching the box is still
        // ticked, so the first click unticks it and the second shows the table.
        MostraAnotacoes(Hachura(1)->isChecked());
        break;
    case 2:
        // Flipped on each click, not read from the box. RotulaFatias then rebuilds every label
        // from the entries, so nothing of the old text remains.
        valores_ = !valores_;
        RotulaFatias();
        break;
    default:
        break;
    }
}

} // namespace comum
