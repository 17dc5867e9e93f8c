#pragma once
#include <QIcon>

namespace comum {

// A printer for the print commands: the desktop theme's own when it has one; otherwise drawn here,
// since the style offers none (its nearest is a floppy disk, which reads as "save").
QIcon IconeImpressora();

} // namespace comum
