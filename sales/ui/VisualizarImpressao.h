#pragma once
// "Visualizar a Impressão": the document editor's print preview. One page or two side by side,
// zoom levels 0 (the page fits), 1 (three quarters of the real size) and 2 (the real size),
// paging, clicks on the pictures, scroll bars, printing a range in copies. Every picture is drawn
// by the one page renderer; the area's rendering scale is given back on close.
#include "reports/PaginasTexto.h"
#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;
class QScrollBar;
class QWidget;
class QFrame;
class QTextDocument;

namespace vendas {

class VistaPaginas;

// The print's progress box of every viewer ("Imprimindo ..."), over `janela`, for a document's print.
ProgressoDaImpressao ProgressoNaJanela(QWidget* janela, const QString& titulo);

class VisualizarImpressao : public QDialog {
    Q_OBJECT
public:
    // `nomeDocumento` names the print job and the PDF it may make (the document's own name); none
    // gives the window's caption.
    VisualizarImpressao(VistaPaginas& area, QWidget* parent = nullptr, const QString& nomeDocumento = {});
    ~VisualizarImpressao() override;

    // Opens the preview of the area's document modally; returns when it closes.
    static void ShowPreview(VistaPaginas& area, QWidget* parent = nullptr, const QString& nomeDocumento = {});
    QString nomeImpressao() const { return nomeDocumento_.isEmpty() ? windowTitle() : nomeDocumento_; }

    int paginaAtual() const { return paginaAtual_; }
    int nivelZoom() const { return zoom_; }
    bool duasPaginas() const { return duasPaginas_; }
    // Whole twips read when the preview opened.
    int larguraPagina() const { return larguraPagina_; }
    int alturaPagina() const { return alturaPagina_; }
    // The rendering scale in percent the last page picture was drawn at.
    int escala() const { return escala_; }

    void MudaZoom(int nivel);
    void AtualizaBotoes();
    // A left click on picture 1 or 2 at a point of that picture (Shift: comZoomMenor).
    void clicaPagina(int figura, const QPoint& ponto, bool comShift);

    // btnPrint: the print dialog then the pages; the printed pages in order (for the tests).
    void imprime();
    QList<int> ultimaImpressao() const { return impressas_; }

    QWidget* figura(int n) const; // picPage1 or picPage2
    QScrollBar* barraVertical() const { return scrollV_; }
    QScrollBar* barraHorizontal() const { return scrollH_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void montaJanela();
    void dispoe();
    void RedesenhaPaginas();
    bool AjustaEscala();
    void desenhaFigura(int n);
    void mudaPaginas();
    void anda(int passo);
    void rolou();

    VistaPaginas& area_;
    QTextDocument* documento_;
    int larguraPagina_ = 0;
    int alturaPagina_ = 0;
    int paginaAtual_ = 1;
    bool duasPaginas_ = false;
    int zoom_ = 0;
    int escalaSalva_ = 100;
    int escala_ = 100;
    QList<int> impressas_;
    QString nomeDocumento_;

    QFrame* frame1_ = nullptr;
    QPushButton* btnZoomOut_ = nullptr;
    QPushButton* btnZoomIn_ = nullptr;
    QPushButton* btnPages_ = nullptr;
    QPushButton* btnPrevious_ = nullptr;
    QPushButton* btnNext_ = nullptr;
    QPushButton* btnPrint_ = nullptr;
    QPushButton* btnClose_ = nullptr;
    QLabel* lblPage_ = nullptr;
    QWidget* picMain_ = nullptr;
    QWidget* picPage1_ = nullptr;
    QWidget* picPage2_ = nullptr;
    QScrollBar* scrollV_ = nullptr;
    QScrollBar* scrollH_ = nullptr;
};

} // namespace vendas
