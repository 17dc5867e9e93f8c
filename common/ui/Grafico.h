#pragma once
// What the two chart windows share: the entries a caller hands them, the titles drawn above the
// chart (a main title and subtitle lines with a text at the left and one at the right), the top
// panel with its buttons and check boxes, and printing through the system print dialog.
#include "core/Moeda.h"
#include <QColor>
#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QCheckBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPainter;
class QPushButton;
class QVBoxLayout;

namespace comum {

// One chart entry: a label (a line's or a seller's name, a day written "dd/mm/yyyy") and its amount.
struct ItemGrafico {
    QString Legenda;
    Moeda Quantia;
};

// The hatch patterns as the chart windows number them (the Windows GDI hatch styles): 0 horizontal,
// 1 vertical, 2 forward diagonal, 3 backward diagonal, 4 cross, 5 diagonal cross; anything else none.
Qt::BrushStyle EstiloHachura(int hachura);

// A period text ("dd-mm-yyyy" or "dd/mm/yyyy") written "dd/mm/yyyy"; an empty text when it is no date.
QString DataGrafico(const QString& textoPeriodo);
// The moment a chart was built, as its "Impresso em: " shows it: "dd/mm/yyyy  hh:mm".
QString MomentoGrafico(const QDateTime& momento);
// An amount as the charts show it: "##,##0.00".
QString ValorGrafico(Moeda valor);

// The common frame of a chart window: the top panel (`Painel`) holding the buttons and check boxes,
// and below it the chart area: the main title, the subtitle lines and the chart itself. The area is
// what the window prints.
//
// A print draws the area's parts anew, as vectors, without painting the window: the titles, each
// chart view's scene and whatever a window draws itself (desenhaParte). The page is drawn aside
// first, part by part, under the progress box, and sent to the printer only when whole, so
// "Cancelar" leaves nothing printed.
class JanelaGrafico : public QDialog {
    Q_OBJECT
public:
    explicit JanelaGrafico(QWidget* parent = nullptr);

    QString Titulo() const;
    // Each subtitle line as "left||right", in order.
    QStringList Subtitulos() const { return subtitulos_; }
    QPushButton* Botao(int indice) const;
    QCheckBox* Hachura(int indice) const;

    // Asks the print service for a printer and prints the chart area on one page, scaled to fit;
    // false when the dialog or the print was cancelled or the printing failed (the failure is said).
    bool ImprimeGrafico();
    // The area as the print draws it, in the area's own coordinates, one part at a time; `segue`
    // is asked between parts and stops the drawing when it answers false (then false).
    bool DesenhaArea(QPainter& pintor, const std::function<bool()>& segue = {});

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    // Draws `parte`, a widget of the area, in the area's coordinates for the print; false leaves it
    // to the frame. A window whose parts paint themselves (the pie, its table) draws them here.
    virtual bool desenhaParte(QPainter& pintor, QWidget* parte);
    // Between the steps of a long part: lets the print's box repaint and take a click; false once
    // the drawing is stopped (the part then ends at once).
    bool continuaDesenho();
    QPushButton* criaBotao(int indice, const QString& legenda, const QString& dica);
    // After the buttons, or at place `posicao` of the panel's row when given (made last).
    QCheckBox* criaHachura(int indice, const QString& legenda, int posicao = -1);
    void defineTitulo(const QString& titulo);
    void defineSubtitulos(const QStringList& linhas);
    // The chart (and whatever sits beside it) below the titles.
    QHBoxLayout* corpo() const { return corpo_; }
    QWidget* area() const { return area_; }

private:
    void posiciona();

    QFrame* painel_ = nullptr;
    QHBoxLayout* botoes_ = nullptr;
    QWidget* area_ = nullptr;
    QLabel* titulo_ = nullptr;
    QVBoxLayout* linhas_ = nullptr;
    QHBoxLayout* corpo_ = nullptr;
    QStringList subtitulos_;
    QList<QPushButton*> botao_;
    QList<QCheckBox*> hachura_;
    QList<QObject*> semAtivacao_; // scenes and viewports that ignore the window's activation
    const std::function<bool()>* segue_ = nullptr; // of the drawing under way
    bool parado_ = false;
};

} // namespace comum
