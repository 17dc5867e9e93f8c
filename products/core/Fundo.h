#pragma once
// Dados\background.dat: the logo window's background colour from one use to the next. One line:
// the colour as a signed 32-bit number printed as a number is printed to a file (a blank or the
// minus sign before the digits, a blank after them) and CR LF. The value is an RGB colour from 0 to
// 16777215 (red in the lowest byte) or a system-colour code (0x80000000 plus the colour's index).
#include <QByteArray>
#include <QString>
#include <optional>

namespace produtos {

// The system colour the window starts with: the application workspace.
inline constexpr qint32 CorAreaAplicativo = qint32(0x8000000C); // -2147483636

// The file's bytes for a colour: " 255 \r\n", "-2147483636 \r\n".
QByteArray TextoFundo(qint32 cor);
// The colour in a file's first line, blanks around the number ignored; nothing when the line is
// not a whole number that fits 32 bits.
std::optional<qint32> LeTextoFundo(const QByteArray& conteudo);

// The file of a data folder ("Dados\background.dat", found without regard to case).
QString ArquivoFundo(const QString& pastaDados);
// Nothing when the file is missing, unreadable or garbled.
std::optional<qint32> LeFundo(const QString& pastaDados);
// Replaces the file whole (never half-written); false when it cannot be written.
bool GravaFundo(const QString& pastaDados, qint32 cor);

// A system-colour code's index (0 to 24 for the codes the suite knows), or -1 for an RGB value or
// an unknown code.
int IndiceCorSistema(qint32 cor);

} // namespace produtos
