/*
 * Asks for a sheet count in a fixed-size modal dialog built wholly in code. Both buttons, and Esc
 * through reject(), end in BotaoClick, which either closes unconfirmed or checks the number and
 * records it before closing. Pergunta wraps the exchange: it runs one dialog and turns the
 * recorded flag and count into an optional.
 */
#include "ui/QdeFolhaRel.h"
#include "core/Servicos.h"
#include "ui/CampoNumero.h"
#include "ui/Twips.h"
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <cmath>

namespace producao {

QdeFolhaRel::QdeFolhaRel(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("QdeFolhaRel"));
    setWindowTitle(QStringLiteral("Quantidade de folhas de relatório"));
    setModal(true);
    // The places are the design's twips, laid out for an 8-point dialog font.
    QFont fonte = font();
    fonte.setPointSizeF(8);
    setFont(fonte);
    setFixedSize(comum::EmPixels(Largura), comum::EmPixels(Altura));

    auto* texto = new QLabel(
        QStringLiteral("Digite a quantidade de folhas de relatórios de produção numerados que deseja imprimir."), this);
    texto->setObjectName(QStringLiteral("Texto"));
    texto->setWordWrap(true);
    texto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    texto->setGeometry(comum::EmPixels(240, 240, 4290, 780));

    auto* rotulo = new QLabel(QStringLiteral("Quantidade de Folhas"), this);
    rotulo->setObjectName(QStringLiteral("Rotulo"));
    rotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rotulo->setGeometry(comum::EmPixels(240, 1380, 2280, 315));

    qde_ = new comum::CampoNumero(this);
    qde_->setObjectName(QStringLiteral("Qde"));
    qde_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    qde_->DefineFormato(QStringLiteral("####0"));
    // Whole numbers only (no comma in the format); three digits keep it at 999, typed or pasted.
    // Zero, a negative or nothing is answered by "OK" itself.
    qde_->DefineMaximoCaracteres(3);
    qde_->setMaxLength(3);
    // Pressing OK at once on a fresh dialog therefore asks for one sheet.
    qde_->DefineValor(1.0);
    qde_->setGeometry(comum::EmPixels(2640, 1365, 1200, 345));
    rotulo->setBuddy(qde_);

    // Made left to right, so Tab goes Qde, OK, Cancelar.
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("Botao2"));
    ok_->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ok_->setGeometry(comum::EmPixels(600, 2400, 1500, 420));
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, [this] { BotaoClick(2); });
    cancelar_ = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar_->setObjectName(QStringLiteral("Botao1"));
    cancelar_->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    cancelar_->setGeometry(comum::EmPixels(2670, 2400, 1500, 420));
    // An auto-default button becomes the default while it has the focus; with this off, Enter
    // still goes to OK.
    cancelar_->setAutoDefault(false);
    connect(cancelar_, &QPushButton::clicked, this, [this] { BotaoClick(1); });

    qde_->setFocus();
}

// The dialog lives on the stack, so the count is copied out before it is destroyed. An empty
// result means cancelled, never a count of zero.
std::optional<int> QdeFolhaRel::Pergunta(QWidget* parent) {
    QdeFolhaRel dialogo(parent);
    dialogo.exec();
    if (!dialogo.Confirmado()) return std::nullopt;
    return dialogo.QdeFolhas();
}

QPushButton* QdeFolhaRel::Botao(int indice) const {
    return indice == 2 ? ok_ : indice == 1 ? cancelar_ : nullptr;
}

void QdeFolhaRel::reject() {
    // Esc is "Cancelar".
    BotaoClick(1);
}

void QdeFolhaRel::BotaoClick(int indice) {
    if (indice == 1) {
        confirmado_ = false;
        // The base version is called by name: a plain reject() would reach the override above,
        // which calls BotaoClick(1) again without end.
        QDialog::reject();
        return;
    }
    // A value still being typed counts as entered.
    if (qde_->hasFocus()) ok_->setFocus();
    // Text that is not a number counts as 0 and so meets the same refusal as a typed zero.
    const double valor = qde_->EhNumero() ? qde_->Valor() : 0;
    const long folhas = std::lround(valor);
    if (folhas < 1) {
        comum::MsgBox(QStringLiteral("Valor tem que ser maior que zero."), comum::vb::Information,
                      QStringLiteral("Número maior que zero"));
        // The dialog stays open after the message, with the old text selected so that typing
        // replaces it.
        qde_->setFocus();
        qde_->selectAll();
        return;
    }
    // Both fields are set before accept() ends exec(), so Pergunta finds them ready.
    confirmado_ = true;
    folhas_ = int(folhas);
    accept();
}

} // namespace producao
