/*
 * Builds the status bar's label panels and keeps them in creation order, so panel n is entry n - 1
 * of the list and the hint, made by the constructor, stays panel 1. Callers give widths in twips,
 * and the labels work in pixels. The free functions at the end reach one registered bar, so code
 * without a pointer to it can still write the hint.
 */
#include "BarraStatus.h"
#include "Twips.h"
#include "core/Programa.h"
#include <QLabel>
#include <QPointer>

namespace comum {

namespace {
// Becomes null by itself when the bar is destroyed, after which MostraStatus does nothing.
QPointer<BarraStatus> principal;
} // namespace

BarraStatus::BarraStatus(QWidget* parent) : QStatusBar(parent) {
    setSizeGripEnabled(true);
    auto* dica = new QLabel(TextoPadrao(), this);
    dica->setObjectName(QStringLiteral("Painel1"));
    dica->setMinimumWidth(1);
    addWidget(dica, 1);
    paineis_ << dica;
}

int BarraStatus::adicionaPainel(int larguraMinima, Qt::Alignment alinhamento, const QString& texto, bool mola) {
    auto* painel = new QLabel(texto, this);
    painel->setObjectName(QStringLiteral("Painel%1").arg(paineis_.size() + 1));
    painel->setAlignment(alinhamento | Qt::AlignVCenter);
    painel->setMinimumWidth(qMax(1, larguraMinima / TwipsPorPixel));
    painel->setFrameShape(QFrame::StyledPanel);
    // A fixed hint has equal minimum and maximum widths, so the spring then gets stretch 1 and
    // takes the spare room; otherwise it gets 0 and the hint keeps stretching.
    if (mola)
        addWidget(painel, paineis_.first()->minimumWidth() == paineis_.first()->maximumWidth() ? 1 : 0);
    else
        addPermanentWidget(painel);
    paineis_ << painel;
    return static_cast<int>(paineis_.size());
}

void BarraStatus::adicionaPaineisPadrao() {
    adicionaPainel(TwipsPorPixel, Qt::AlignLeft, {}, true);
    adicionaPainel(2000, Qt::AlignHCenter);
    adicionaPainel(2500, Qt::AlignLeft, QStringLiteral("Usuário: ") + programa().NomeUsuario);
}

int BarraStatus::LarguraDica() const {
    const QLabel* dica = paineis_.first();
    return dica->isVisible() ? dica->width() * TwipsPorPixel : 0;
}

void BarraStatus::DefineLarguraDica(int twips) {
    if (twips <= 0) return;
    QLabel* dica = paineis_.first();
    dica->setFixedWidth(EmPixels(twips));
    // The hint no longer stretches.
    removeWidget(dica);
    insertWidget(0, dica, 0);
    // removeWidget hides the label as it takes it out, so it has to be shown again.
    dica->show();
}

void BarraStatus::defineTexto(int painel, const QString& texto) {
    if (painel == 1) ++escritasDica_;
    if (painel >= 1 && painel <= paineis_.size()) paineis_[painel - 1]->setText(texto);
}

QString BarraStatus::texto(int painel) const {
    return painel >= 1 && painel <= paineis_.size() ? paineis_[painel - 1]->text() : QString();
}

void MostraStatus(const QString& texto) {
    if (principal) principal->defineTexto(1, texto.isEmpty() ? BarraStatus::TextoPadrao() : texto);
}

void DefineBarraStatus(BarraStatus* barra) {
    principal = barra;
}

BarraStatus* BarraStatusPrincipal() {
    return principal;
}

} // namespace comum
