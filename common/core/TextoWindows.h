#pragma once
// The suite's text files: Windows-1252 with CR LF line ends.
#include <QString>
#include <QStringList>

namespace comum {

// Lines of a Windows-1252 text (CR LF, LF or CR ends); ok=false when it cannot be read.
QStringList LeLinhasWindows(const QString& arquivo, bool* ok = nullptr);
// First line, up to CR or LF; empty when missing or empty.
QString LePrimeiraLinhaWindows(const QString& arquivo, bool* ok = nullptr);
// Writes (or appends) lines, each ended by CR LF; characters outside Windows-1252 become '?'.
bool GravaLinhasWindows(const QString& arquivo, const QStringList& linhas, bool acrescenta = false);
QByteArray ParaWindows1252(const QString& texto);
QString DeWindows1252(const QByteArray& bytes);

} // namespace comum
