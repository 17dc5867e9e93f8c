/*
 * Lets the user pick a theme by thumbnail, with the frame shape itself as the selection: the boxed
 * figure is the current pick and comBorda reads it back. Each click calls poeFundo_ at once, so
 * the preview runs before anything is stored. ClicaBotao then stores the pick or restores the
 * starting theme, and done restores it too when no button was used.
 */
#include "Telas.h"
#include "Controles.h"
#include "core/Comum.h"
#include "core/Temas.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace menu {

Telas::Telas(int temaAtual, std::function<void(int)> poeFundo, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint),
      temaAtual_(temaAtual), escolhido_(temaAtual), poeFundo_(std::move(poeFundo)) {
    setWindowTitle(QStringLiteral("Fundos Disponíveis"));
    // 3960 x 2280 twips.
    setFixedSize(264, 152);

    auto* quadro = new QFrame(this);
    quadro->setFrameShape(QFrame::StyledPanel);
    auto* linha = new QHBoxLayout(quadro);
    for (int i = 0; i < TotalTemas; ++i) {
        auto* figura = new AreaSensivel(quadro);
        figura->setPixmap(QPixmap(QStringLiteral(":/menu/imagens/miniatura%1.png").arg(i)));
        figura->setFixedSize(52, 47);
        figura->setLineWidth(1);
        figura->setToolTip(NomeTema(i));
        // A release that arrives with false changes nothing, neither frame nor preview.
        connect(figura, &AreaSensivel::soltou, this, [this, i](bool dentro) {
            if (dentro) ClicaFigura(i);
        });
        figuras_[i] = figura;
        linha->addWidget(figura);
    }
    for (int i = 0; i < TotalTemas; ++i)
        figuras_[i]->setFrameShape(i == temaAtual_ ? QFrame::Box : QFrame::NoFrame);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    ok->setObjectName(QStringLiteral("Botao1"));
    cancelar->setObjectName(QStringLiteral("Botao0"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { ClicaBotao(1); });
    connect(cancelar, &QPushButton::clicked, this, [this] { ClicaBotao(0); });

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(quadro);
    tudo->addLayout(botoes);
}

// Gives -1 when no figure is boxed, as when temaAtual_ matches no index and nothing was clicked.
int Telas::comBorda() const {
    for (int i = 0; i < TotalTemas; ++i)
        if (figuras_[i]->frameShape() == QFrame::Box) return i;
    return -1;
}

void Telas::ClicaFigura(int i) {
    // Clearing every frame first keeps at most one box, which comBorda relies on as it returns the
    // first.
    for (auto* f : figuras_)
        f->setFrameShape(QFrame::NoFrame);
    figuras_[i]->setFrameShape(QFrame::Box);
    TocaSom(SomClique);
    if (poeFundo_) poeFundo_(i);
}

void Telas::ClicaBotao(int botao) {
    // Set before accept() and reject(), since both end in done(), which would otherwise put the
    // old theme back even after OK.
    botaoPressionado_ = true;
    if (botao == 1) {
        const int i = comBorda();
        if (i >= 0) escolhido_ = i;
        GuardaTema(escolhido_);
        accept();
    } else {
        if (poeFundo_) poeFundo_(temaAtual_);
        reject();
    }
}

void Telas::done(int resultado) {
    // The close box and Esc undo the preview as "Cancelar" does.
    if (!botaoPressionado_ && poeFundo_) poeFundo_(temaAtual_);
    QDialog::done(resultado);
}

} // namespace menu
