#pragma once
// Fonts of reports and printed pages, and text measured in twips. Arial, Times New Roman and
// Courier New resolve to the metric-compatible Liberation families, so a page breaks at the same
// line on every machine.
#include <QFont>
#include <QSizeF>
#include <QString>

namespace comum {

struct Fonte {
    QString nome = QStringLiteral("Arial");
    double tamanho = 10; // points
    bool negrito = false;
    bool italico = false;
    bool sublinhado = false;
    bool riscado = false;

    bool operator==(const Fonte&) const = default;
};

// The Qt font for a design font, with its size in points (for measuring at 1440 dpi).
QFont FonteQt(const Fonte& fonte);
// The same font sized so that it is `tamanho * 20` units high where one unit is one twip; used
// to paint on a painter whose coordinates are twips, whatever the device.
QFont FonteEmTwips(const Fonte& fonte);
// The installed family a design name resolves to.
QString FamiliaReal(const QString& nome);

// Measures in twips (1440 per inch).
double LarguraTexto(const Fonte& fonte, const QString& texto);
double AlturaLinha(const Fonte& fonte);
// From the top of a line to its base line.
double Ascendente(const Fonte& fonte);
// Height of a text wrapped at `largura` (twips); one line when the text is empty.
double AlturaTexto(const Fonte& fonte, const QString& texto, double largura);

} // namespace comum
