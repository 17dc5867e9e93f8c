#include "Posicao.h"
#include "core/Servicos.h"
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace comum {

namespace {
const QString SecaoPosicao = QStringLiteral("Posicao");

struct Chave {
    const char* nome;
    int PosicaoJanela::*campo;
};
// in the order they are written
const Chave Chaves[] = {{"showCmd", &PosicaoJanela::showCmd}, {"flags", &PosicaoJanela::flags},
                        {"MinX", &PosicaoJanela::MinX},       {"MinY", &PosicaoJanela::MinY},
                        {"Left", &PosicaoJanela::Left},       {"Top", &PosicaoJanela::Top},
                        {"Right", &PosicaoJanela::Right},     {"Bottom", &PosicaoJanela::Bottom}};

QRect NaTela(const QRect& r) {
    // A placement from a screen that is no longer attached comes back onto the primary one.
    for (QScreen* tela : QGuiApplication::screens())
        if (tela->availableGeometry().intersects(r)) return r;
    QScreen* tela = QGuiApplication::primaryScreen();
    if (!tela) return r;
    QRect dentro = r;
    dentro.moveTopLeft(tela->availableGeometry().topLeft());
    return dentro;
}
} // namespace

PosicaoJanela LePosicaoGravada(const QString& aplicacao, bool* ok) {
    PosicaoJanela p;
    bool tudoOk = true;
    Configuracoes* cfg = servicos().configuracoes;
    for (const Chave& c : Chaves) {
        if (!cfg) break;
        const QVariant v = cfg->le(aplicacao, SecaoPosicao, QString::fromLatin1(c.nome));
        if (!v.isValid() || v.isNull()) continue;
        bool numero = false;
        const int valor = v.toString().trimmed().toInt(&numero, 10);
        if (numero)
            p.*c.campo = valor;
        else
            tudoOk = false;
    }
    if (ok) *ok = tudoOk;
    return p;
}

void AplicaPosicao(QWidget* janela, const PosicaoJanela& p) {
    const QRect normal = NaTela(QRect(p.Left, p.Top, qMax(1, p.Right - p.Left), qMax(1, p.Bottom - p.Top)));
    janela->setWindowState(Qt::WindowNoState);
    janela->setGeometry(normal);
    Qt::WindowStates estado = Qt::WindowNoState;
    switch (p.showCmd) {
    case 2: // minimised
    case 6:
    case 7:
        estado = Qt::WindowMinimized;
        if (p.flags & 2) estado |= Qt::WindowMaximized;
        break;
    case 3:
        estado = Qt::WindowMaximized;
        break;
    default:
        break;
    }
    janela->setWindowState(estado);
}

PosicaoJanela PosicaoDaJanela(const QWidget* janela) {
    PosicaoJanela p;
    const Qt::WindowStates estado = janela->windowState();
    p.showCmd = (estado & Qt::WindowMinimized) ? 2 : (estado & Qt::WindowMaximized) ? 3 : 1;
    p.flags = ((estado & Qt::WindowMinimized) && (estado & Qt::WindowMaximized)) ? 2 : 0;
    p.MinX = -1;
    p.MinY = -1;
    const QRect r = janela->normalGeometry().isValid() ? janela->normalGeometry() : janela->geometry();
    p.Left = r.x();
    p.Top = r.y();
    p.Right = r.x() + r.width();
    p.Bottom = r.y() + r.height();
    return p;
}

bool LerPosicao(QWidget* janela, const QString& aplicacao) {
    bool ok = true;
    const PosicaoJanela p = LePosicaoGravada(aplicacao, &ok);
    if (!ok) return false;
    AplicaPosicao(janela, p);
    return p.Right != 100;
}

void GravarPosicao(QWidget* janela, const QString& aplicacao) {
    if (!janela || !janela->isVisible() || !servicos().configuracoes) return;
    const PosicaoJanela p = PosicaoDaJanela(janela);
    for (const Chave& c : Chaves)
        servicos().configuracoes->grava(aplicacao, SecaoPosicao, QString::fromLatin1(c.nome),
                                        QString::number(p.*c.campo));
}

} // namespace comum
