#pragma once
// The main window's placement kept in the per-user settings under the executable's name,
// section "Posicao", with the show state and normal rectangle of the window.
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

// The stored values, defaults for missing keys; ok=false when a stored value is not an integer.
PosicaoJanela LePosicaoGravada(const QString& aplicacao, bool* ok = nullptr);
void AplicaPosicao(QWidget* janela, const PosicaoJanela& posicao);
PosicaoJanela PosicaoDaJanela(const QWidget* janela);

// Applies the stored placement (or the defaults) and returns false when nothing was stored,
// which a stored right edge of exactly 100 also means. A value edited by hand into something
// that is not an integer counts as nothing stored and applies nothing.
bool LerPosicao(QWidget* janela, const QString& aplicacao);
// Stores the placement of a visible window; a hidden window keeps the values of the last close.
void GravarPosicao(QWidget* janela, const QString& aplicacao);

} // namespace comum
