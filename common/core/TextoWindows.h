#pragma once
// The suite's text files: written in UTF-8 with CR LF line ends, read as UTF-8 when the bytes are
// valid UTF-8 and as Windows-1252 otherwise, so the files of a Windows installation or of an older
// version keep working. The Windows-1252 conversions stay for the formats whose bytes are fixed.
#include <QString>
#include <QStringList>

namespace comum {

// A text as the suite reads it: a leading UTF-8 byte-order mark skipped, then UTF-8 when valid,
// Windows-1252 otherwise.
QString DeTexto(const QByteArray& bytes);
// Lines of a text file (CR LF, LF or CR ends), each read by DeTexto, so a file whose older lines are
// Windows-1252 and newer ones UTF-8 reads whole; ok=false when it cannot be read.
QStringList LeLinhas(const QString& arquivo, bool* ok = nullptr);
// First line, up to CR or LF, read by DeTexto; empty when missing or empty.
QString LePrimeiraLinha(const QString& arquivo, bool* ok = nullptr);
// Rewrites a file in UTF-8, each line ended by CR LF; the file is replaced only once fully written.
bool GravaLinhas(const QString& arquivo, const QStringList& linhas);
// Appends lines, each ended by CR LF, whole or not at all. A missing or empty file is made holding
// cabecalho and the lines, in UTF-8, and appears under its name only once fully written. An existing
// file is continued in the encoding it was started in (Windows-1252 when its start is not UTF-8); a
// write cut short (a full disk) is taken back, so the file ends where it ended.
bool AcrescentaLinhas(const QString& arquivo, const QStringList& linhas, const QStringList& cabecalho = {});

// Writes (or appends) lines in Windows-1252, each ended by CR LF, as a Windows installation has its
// files; characters outside Windows-1252 become '?'.
bool GravaLinhasWindows(const QString& arquivo, const QStringList& linhas, bool acrescenta = false);
QByteArray ParaWindows1252(const QString& texto);
QString DeWindows1252(const QByteArray& bytes);

} // namespace comum
