#pragma once
// The Tab stops a clerk can use: a box that is shown, enabled and seen where it lies. A box a list
// or another box lies over (the plain name box under its chooser), or one its frame cuts off, is
// left out of Tab, so the keys typed after a Tab land in the box the user looks at.
#include <functional>

class QWidget;

namespace comum {

// The widget is shown, enabled and on top at its centre: what lies there is the widget itself or a
// part of it.
bool ParadaVisivel(const QWidget* w);

// The move of Tab (proxima) or Shift+Tab inside `janela` by the window's own order, passing over
// the stops that are not visible as above; `base` is the window's own move
// (QWidget::focusNextPrevChild).
bool MoveParadaVisivel(QWidget* janela, bool proxima, const std::function<bool(bool)>& base);

// From now on Tab and Shift+Tab in every other window of the run (the dialogs, and the child windows
// made as plain main windows, like the bank's movement window) pass over the stops that are not
// visible, as the main-window base's own move does. The start-up installs it.
void InstalaParadasDosDialogos();

} // namespace comum
