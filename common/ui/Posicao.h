#pragma once
// The main window's placement kept in the per-user settings under the executable's name,
// section "Posicao", with the show state and normal rectangle of the window.
#include <QMargins>
#include <QRect>
#include <QString>

class QWidget;

namespace comum {

struct PosicaoJanela {
    int flags = 0;   // 2: a minimised window goes back to maximised
    int showCmd = 9; // 1 normal, 2 minimised, 3 maximised, 9 restore
    int MinX = 100;
    int MinY = 100;
    int Left = 0; // normal rectangle: right and bottom are exclusive
    int Top = 0;
    int Right = 100;
    int Bottom = 100;
};

// Placement against the screen. The inside of a window (its geometry) is what Qt places; the frame
// the window manager adds around it (title bar, borders) must fit the screen's available area as well.

// The frame around a window's inside: its own once the window manager has framed it; else that of
// another framed window of the program; else none.
QMargins MolduraDaJanela(const QWidget* janela);
// The frame a window is likely to get before it is shown: MolduraDaJanela, or the style's title bar
// and borders when no window has been framed yet.
QMargins MolduraProvavel(const QWidget* janela);
// The available area of the screen a rectangle (outside, with its frame) lies on most; the primary
// screen's when it lies on none.
QRect AreaDaTela(const QRect& fora);
// The inside that, with its frame, fills the area: a main window's first start.
QRect InternoNaArea(const QRect& area, const QMargins& moldura);
// An inside whose outside does not fit the area brought within it: made smaller where it is larger
// (never below `minimo`), then moved in; one that fits is returned as it is.
QRect InternoDentro(const QRect& interno, const QMargins& moldura, const QRect& area, const QSize& minimo = {});
// A window placed against another (a dialog at the main window's lower right) moved, as a whole
// with its frame, onto the screen it lies on most; its size is kept.
void MantemNaTela(QWidget* janela);

// The stored values, defaults for missing keys; ok=false when a stored value is not an integer.
PosicaoJanela LePosicaoGravada(const QString& aplicacao, bool* ok = nullptr);
void AplicaPosicao(QWidget* janela, const PosicaoJanela& posicao);
PosicaoJanela PosicaoDaJanela(const QWidget* janela);

// Applies the stored placement (or the defaults), brought within the screen when it no longer fits
// (a smaller monitor), and returns false when nothing was stored,
// which a stored right edge of exactly 100 also means. A value edited by hand into something
// that is not an integer counts as nothing stored and applies nothing.
bool LerPosicao(QWidget* janela, const QString& aplicacao);
// Stores the placement of a visible window; a hidden window keeps the values of the last close.
void GravarPosicao(QWidget* janela, const QString& aplicacao);

} // namespace comum
