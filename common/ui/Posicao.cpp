/*
 * Turns a window's placement into eight stored integers and back, and fits rectangles onto a
 * screen. LerPosicao reads the integers into a PosicaoJanela and hands it to AplicaPosicao;
 * GravarPosicao gets the same struct from PosicaoDaJanela and writes it out. The geometry
 * functions work on a window's inside and outside, which differ by the frame's margins: these are
 * added before comparing with the screen and taken off again before the result is used.
 */
#include "Posicao.h"
#include "core/Servicos.h"
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace comum {

namespace {
const QString SecaoPosicao = QStringLiteral("Posicao");

// Ties a settings key to the member it fills, so that reading and writing walk the same table.
struct Chave {
    const char* nome;
    int PosicaoJanela::*campo;
};
// in the order they are written
const Chave Chaves[] = {{"showCmd", &PosicaoJanela::showCmd}, {"flags", &PosicaoJanela::flags},
                        {"MinX", &PosicaoJanela::MinX},       {"MinY", &PosicaoJanela::MinY},
                        {"Left", &PosicaoJanela::Left},       {"Top", &PosicaoJanela::Top},
                        {"Right", &PosicaoJanela::Right},     {"Bottom", &PosicaoJanela::Bottom}};

QMargins MolduraDe(const QWidget* w) {
    if (!w || !w->isWindow() || !w->isVisible()) return {};
    const QRect fora = w->frameGeometry(), dentro = w->geometry();
    // right() and bottom() name the last pixel inside, but both rectangles count that way, so the
    // differences are true widths.
    return {dentro.left() - fora.left(), dentro.top() - fora.top(), fora.right() - dentro.right(),
            fora.bottom() - dentro.bottom()};
}

bool Vazia(const QMargins& m) {
    return m.left() <= 0 && m.top() <= 0 && m.right() <= 0 && m.bottom() <= 0;
}
} // namespace

QMargins MolduraDaJanela(const QWidget* janela) {
    const QMargins propria = MolduraDe(janela);
    if (!Vazia(propria)) return propria;
    // Windows of one program get the same decoration: a framed one tells the frame to come.
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        // Dialogs, tools and popups have another window type and may be framed differently, so
        // they are no model.
        if (w == janela || w->windowType() != Qt::Window) continue;
        const QMargins m = MolduraDe(w);
        if (!Vazia(m)) return m;
    }
    return {};
}

QMargins MolduraProvavel(const QWidget* janela) {
    const QMargins m = MolduraDaJanela(janela);
    if (!Vazia(m) || !janela) return m;
    const int borda = janela->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, janela);
    const int titulo = janela->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, janela);
    // The top carries the title bar and a border: border 4 and title 30 give margins 4, 34, 4, 4.
    return {borda, titulo + borda, borda, borda};
}

QRect AreaDaTela(const QRect& fora) {
    QScreen* melhor = nullptr;
    // Starting at 0 with a strict comparison leaves out screens that do not touch the rectangle;
    // on a tie the earlier screen stays.
    qint64 maior = 0;
    for (QScreen* tela : QGuiApplication::screens()) {
        const QRect comum = tela->geometry().intersected(fora);
        const qint64 a = qint64(comum.width()) * comum.height();
        if (a > maior) {
            maior = a;
            melhor = tela;
        }
    }
    if (!melhor) melhor = QGuiApplication::primaryScreen();
    return melhor ? melhor->availableGeometry() : QRect();
}

QRect InternoNaArea(const QRect& area, const QMargins& moldura) {
    return area.marginsRemoved(moldura);
}

QRect InternoDentro(const QRect& interno, const QMargins& moldura, const QRect& area, const QSize& minimo) {
    if (!area.isValid()) return interno;
    QRect fora = interno.marginsAdded(moldura);
    if (area.contains(fora)) return interno;
    const QSize cabe = area.marginsRemoved(moldura).size();
    // The minimum is applied last and wins over the fit. In a 1000x800 area with margins 8, 30, 8,
    // 8 there is room for 984x762: an inside of 1200x700 becomes 984x700, but with a minimum width
    // of 1100 it stays 1100 wide.
    QSize tamanho = interno.size().boundedTo(cabe).expandedTo(minimo.isValid() ? minimo : QSize(1, 1));
    fora.setSize(tamanho.grownBy(moldura));
    // Right and bottom first, so a window larger than the area keeps its title bar in reach.
    if (fora.right() > area.right()) fora.moveRight(area.right());
    if (fora.bottom() > area.bottom()) fora.moveBottom(area.bottom());
    if (fora.left() < area.left()) fora.moveLeft(area.left());
    if (fora.top() < area.top()) fora.moveTop(area.top());
    return fora.marginsRemoved(moldura);
}

void MantemNaTela(QWidget* janela) {
    if (!janela) return;
    const QMargins moldura = MolduraDaJanela(janela);
    // pos() of a window is its outside corner while size() is its inside, so the margins are added
    // to the corner only.
    const QRect interno(janela->pos() + QPoint(moldura.left(), moldura.top()), janela->size());
    // Passing the window's own size as the minimum rules out shrinking, so only the position can
    // change.
    const QRect dentro = InternoDentro(interno, moldura, AreaDaTela(interno.marginsAdded(moldura)), janela->size());
    // move() places the outside of a window.
    if (dentro != interno) janela->move(dentro.topLeft() - QPoint(moldura.left(), moldura.top()));
}

PosicaoJanela LePosicaoGravada(const QString& aplicacao, bool* ok) {
    PosicaoJanela p;
    bool tudoOk = true;
    Configuracoes* cfg = servicos().configuracoes;
    for (const Chave& c : Chaves) {
        if (!cfg) break;
        const QVariant v = cfg->le(aplicacao, SecaoPosicao, QString::fromLatin1(c.nome));
        // A missing key keeps the struct's default and is no error; text such as "12px" keeps it
        // too, but turns the result to not ok.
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
    // A placement from a larger or detached screen comes back whole onto the screen it lies on most.
    const QRect gravado(p.Left, p.Top, qMax(1, p.Right - p.Left), qMax(1, p.Bottom - p.Top));
    const QMargins moldura = MolduraDaJanela(janela);
    const QRect normal =
        InternoDentro(gravado, moldura, AreaDaTela(gravado.marginsAdded(moldura)), janela->minimumSize());
    // The state is cleared before the geometry is set and applied after it, so the rectangle
    // becomes the one the window returns to from maximised or minimised.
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
    // Not r.right(), which is one less: x 100 and width 800 store 900, and AplicaPosicao gets 800
    // back from 900 - 100.
    p.Right = r.x() + r.width();
    p.Bottom = r.y() + r.height();
    return p;
}

bool LerPosicao(QWidget* janela, const QString& aplicacao) {
    bool ok = true;
    const PosicaoJanela p = LePosicaoGravada(aplicacao, &ok);
    if (!ok) return false;
    AplicaPosicao(janela, p);
    // A missing "Right" key arrives as the struct's default of 100, hence this test.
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
