#pragma once
// The main window's status bar: panel 1 the hint text, then the panels a window adds
// (the usual ones: a spring, the record position and the user).
#include <QList>
#include <QStatusBar>

class QLabel;

namespace comum {

class BarraStatus : public QStatusBar {
    Q_OBJECT
public:
    static QString TextoPadrao() { return QStringLiteral("Barra de Informações - Pressione <F1> para ajuda"); }

    explicit BarraStatus(QWidget* parent = nullptr);
    // Adds a panel after the others; widths in twips. Returns its number (panel 1 is the hint).
    int adicionaPainel(int larguraMinima, Qt::Alignment alinhamento = Qt::AlignLeft, const QString& texto = {},
                       bool mola = false);
    // Spring, record position (centred, 2000) and "Usuário: " (2500), as the record windows have.
    void adicionaPaineisPadrao();
    void defineTexto(int painel, const QString& texto);
    QString texto(int painel) const;
    int paineis() const { return static_cast<int>(paineis_.size()); }
    // Panel 1's width in twips as the bar is laid out now; 0 while the bar is not shown.
    int LarguraDica() const;
    // Fixes panel 1 at that width (twips; 0 or less leaves it stretching). Call it before adding
    // the panels: a spring added after a fixed hint takes the spare width in its place.
    void DefineLarguraDica(int twips);
    // Counts the writes to panel 1, so a hint can tell whether someone wrote after it.
    quint64 escritasDica() const { return escritasDica_; }

private:
    QList<QLabel*> paineis_;
    quint64 escritasDica_ = 0;
};

// Panel 1 of the main window's status bar; an empty text puts the default hint back.
void MostraStatus(const QString& texto);
// The bar MostraStatus writes to (the main window's, set by the main window itself).
void DefineBarraStatus(BarraStatus* barra);
BarraStatus* BarraStatusPrincipal();

} // namespace comum
