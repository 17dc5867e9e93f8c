#pragma once
// Reading the version file the update server publishes: mark lines start with '[', and the
// newest entry occupies the last eight of them.
#include <QString>

namespace menu {

// Number of mark lines minus one; 0 when the file does not exist.
long ContaSecoes(const QString& arquivo);
// Text of block k (the lines before mark line k, after mark line k-1), each line followed by
// CR LF; empty when the file is missing, k is out of range or the block has no lines.
QString LeSecao(const QString& arquivo, long k);

struct NovaVersao {
    QString versao; // first line of its block, trimmed
    QString data;   // whole blocks, with their line ends
    QString comentario;
    QString importancia;
};
NovaVersao LeNovaVersao(const QString& arquivo);

// Dot-separated versions compared part by part as numbers (4.0.10 is newer than 4.0.9); a
// missing or empty part counts as 0, a leading "v" and blanks around the parts are ignored. A
// suffix after the numbers ("4.0.2 beta", "4.0.2rc1") decides only between equal numbers, where
// the release without one is the newest. -1, 0 or 1; ok=false when either is not such a version
// (no number first, or something other than a word after the numbers).
int ComparaVersoes(const QString& a, const QString& b, bool* ok = nullptr);
bool VersaoValida(const QString& versao);

} // namespace menu
