#pragma once
// The preview window: one per report shown. It makes the report's document once, its first page
// at once and the rest while it shows it, in the viewer over the whole window, and covers the main
// window's place each time it is activated.
#include <QDialog>
#include <QRectF>
#include <memory>

namespace comum {

class Relatorio;
class VisorRelatorio;

// The viewer's tools in Portuguese: each tool found by the caption the viewer delivers gets the
// caption users read, its tooltip and its state; every tool shows its caption under its picture,
// or its picture alone where the viewer is too narrow for the captions.
void TraduzFerramentas(VisorRelatorio* visor, Qt::ToolButtonStyle estilo = Qt::ToolButtonTextUnderIcon);

class Visualiza : public QDialog {
    Q_OBJECT
public:
    explicit Visualiza(QWidget* pai = nullptr);
    ~Visualiza() override;

    // Attaches the design (the window keeps it until it closes), makes the first page of its
    // document (the viewer makes the rest while it shows it), sets the zoom to 100 % and takes the
    // design's Caption as the title. A design that fails part-way shows the pages it made; the
    // failure goes to the error reporter. Closing the window stops a document still being made.
    void RunReport(std::unique_ptr<Relatorio> rpt);
    Relatorio* relatorio() const { return rpt_.get(); }

    VisorRelatorio* Visual() const { return visual_; }
    // The window's inner scale (ScaleLeft, ScaleTop, ScaleWidth, ScaleHeight), in which the viewer
    // is placed; twips of the client area until the main window's measures are copied.
    QRectF escala() const;

protected:
    bool event(QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void done(int resultado) override;

private:
    void Carrega();
    void CobrePrincipal();
    void PosicionaVisual();
    void LiberaRelatorio();

    VisorRelatorio* visual_ = nullptr;
    std::unique_ptr<Relatorio> rpt_;
    QRectF escala_; // empty: twips of the client area
};

} // namespace comum
