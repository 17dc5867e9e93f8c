/*
 * Builds a frameless splash window the size of its picture, lays the title over it as a
 * transparent label and centres the result on the primary screen. The picture is a compiled-in
 * resource, so the constructor registers it before loading the pixmap.
 */
#include "Entrada.h"
#include "Twips.h"
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

// The pictures live in the foundation's static library, whose resources must be registered by hand.
static void IniciaRecursosBase() {
    // Q_INIT_RESOURCE declares a function and has to expand outside any namespace, which is why
    // this helper sits above comum.
    Q_INIT_RESOURCE(Base);
}

namespace comum {

namespace {}

void CarregaRecursosBase() {
    // The static initialiser runs once; later calls find it done.
    static const bool feito = (IniciaRecursosBase(), true);
    Q_UNUSED(feito);
}

Entrada::Entrada(const QString& titulo, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    CarregaRecursosBase();
    setObjectName(QStringLiteral("Entrada"));
    auto* selo = new QLabel(this);
    selo->setObjectName(QStringLiteral("Selo"));
    const QPixmap figura(QStringLiteral(":/comum/Entrada.png"));
    selo->setPixmap(figura);
    selo->move(0, 0);
    selo->resize(figura.size());
    // Without the picture the window still gets 500 x 350, so the title keeps its room.
    setFixedSize(figura.isNull() ? QSize(500, 350) : figura.size());

    nomeProg_ = new QLabel(titulo, this);
    nomeProg_->setObjectName(QStringLiteral("NomeProg"));
    nomeProg_->setGeometry(3120 / TwipsPorPixel, 810 / TwipsPorPixel, 4185 / TwipsPorPixel, 1035 / TwipsPorPixel);
    nomeProg_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    nomeProg_->setWordWrap(true);
    QFont fonte(QStringLiteral("Verdana"));
    fonte.setPointSizeF(8.25);
    nomeProg_->setFont(fonte);
    QPalette cores = nomeProg_->palette();
    cores.setColor(QPalette::WindowText, QColor(0, 0, 192));
    nomeProg_->setPalette(cores);
    nomeProg_->setAttribute(Qt::WA_TranslucentBackground);

    if (QScreen* tela = QGuiApplication::primaryScreen()) move(tela->availableGeometry().center() - rect().center());
}

} // namespace comum
