#pragma once
// The viewer of the preview window: a Documento shown one page or several at a time, zoomed,
// paged with a history of the pages shown, searched, with its table of contents, and printed
// through the system print dialog. The document is only replayed, never made again; one still
// being made shows its first pages while the rest is made.
#include "reports/Documento.h"
#include <QDialog>
#include <QElapsedTimer>
#include <QPrinter>
#include <QWidget>
#include <array>
#include <functional>
#include <limits>
#include <memory>

class QAction;
class QComboBox;
class QIntValidator;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSplitter;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace comum {

class FolhasDoVisor;
class LocalizaTexto;
class AcompanhaMotor;

class VisorRelatorio : public QWidget {
    Q_OBJECT
public:
    enum class ModoZoom { Percentual, LarguraPagina, PaginaToda };
    // The viewer's own texts, set by number.
    enum Texto { TextoIndice = 0, TextoLarguraPagina = 1, TextoPaginaToda = 2 };

    explicit VisorRelatorio(QWidget* pai = nullptr);
    ~VisorRelatorio() override;

    // Makes more pages of a document still being made: until `paginas` pages are finished or `ms`
    // milliseconds went by (0: no limit); true once the document is whole.
    using Continuacao = std::function<bool(int paginas, int ms)>;

    // nullptr clears the viewer. With a continuation the document is still being made (its last
    // page still open): the viewer shows the pages made and makes the rest a slice at a time
    // from the event loop; a page asked for that is not made yet is waited for.
    void defineDocumento(std::shared_ptr<const Documento> documento, Continuacao continua = {});
    // The whole document: one still being made is finished first (what is shown stays the same).
    const Documento* documento() const;
    // The document as made so far, without waiting.
    const Documento* documentoParcial() const { return documento_.get(); }
    // Pages that can be shown now; all of them once the document is whole.
    int paginasProntas() const;
    bool completo() const { return !continua_; }
    // Waits until the page (from 0) is made, or the document is whole; a long wait shows a box
    // whose "Cancelar" gives up waiting (the pages go on being made as the user reads). False when
    // the page is not made: cancelled, or past the end.
    bool garante(int pagina);
    // garante's page for the whole document.
    static constexpr int Inteiro = std::numeric_limits<int>::max() - 1;

    // The toolbar's tools, in order; the zoom box and the page number box are tools too.
    QList<QAction*> ferramentas() const;
    QToolBar* barraFerramentas() const { return barra_; }
    void defineTexto(int numero, const QString& texto);
    QString texto(int numero) const;
    // The zoom menu of a print-preview control, "whole page|page width|two pages|thumbnail": the
    // fitting entries of the zoom box take the first two, the box gains the other two, and all
    // four are the viewer's context menu.
    void defineMenuZoom(const QString& entradas);
    QStringList menuZoom() const;

    // When on, the table of contents opens by itself for a document with bookmarks.
    bool abreIndice() const { return abreIndice_; }
    void defineAbreIndice(bool abre) { abreIndice_ = abre; }
    bool indiceVisivel() const;

    // Zoom in per cent; in the fitting modes the per cent that fits.
    int zoom() const;
    ModoZoom modoZoom() const { return modo_; }
    void defineZoom(int percentual);
    void defineModoZoom(ModoZoom modo);
    void aumenta();
    void diminui();

    bool variasPaginas() const { return varias_; }
    void defineVariasPaginas(bool varias);
    // Pages from 0. vaiPara keeps the page left in the history.
    int paginaAtual() const { return pagina_; }
    void vaiPara(int pagina, double y = -1);
    void proxima();
    void anterior();
    bool podeVoltar() const { return !atras_.isEmpty(); }
    bool podeAvancar() const { return !frente_.isEmpty(); }
    void volta();
    void avanca();

    // Finds the next place of the text after the last one found; false and a message when none.
    bool localizaProxima(const QString& texto);
    const Achado& achado() const { return achado_; }
    void mostraLocalizar();
    LocalizaTexto* dialogoLocalizar() const { return localizar_; }

    // The printer the print dialog starts from; it keeps the user's choices while the preview is open.
    QPrinter& impressora() { return impressora_; }
    // The system print dialog, then the pages chosen.
    void imprime();
    // Asked once the print dialog was accepted and before any page goes out: false prints nothing.
    // A report whose pages depend on being printed (a receipt's number) may make its document again here.
    void defineAntesDeImprimir(std::function<bool()> antes) { antesDeImprimir_ = std::move(antes); }
    // Prints the range the printer holds (all, from-to, current page). False when it failed.
    bool imprimeEm(QPrinter& impressora);

Q_SIGNALS:
    // A page (from 1) going to the printer.
    void paginaImpressa(int pagina);
    // The page shown (from 0) changed: by a command, a find, the contents or the page box.
    void paginaMudou(int pagina);
    // A zoom chosen from the zoom menu, by its context menu or its box.
    void zoomDoMenu();

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    void montaFerramentas();
    void mostraIndice(bool mostra);
    void preencheIndice();
    void adicionaNos(QTreeWidgetItem* pai, const QList<NoIndice>& nos);
    void mudaPara(int pagina, double y);
    void fazFatia();
    void primeiraPaginaPintada();
    void atualizaFerramentas();
    void atualiza();
    void atualizaZoomNaCaixa();
    void escolheZoomDoMenu(int entrada);
    double escala() const;
    int ultimaPagina() const;

    std::shared_ptr<const Documento> documento_;
    QToolBar* barra_ = nullptr;
    QSplitter* divisor_ = nullptr;
    QTreeWidget* arvore_ = nullptr;
    QScrollArea* area_ = nullptr;
    FolhasDoVisor* folhas_ = nullptr;
    QComboBox* caixaZoom_ = nullptr;
    QLineEdit* numeroPagina_ = nullptr;
    QLabel* totalPaginas_ = nullptr; // "de N" once the count is known
    QIntValidator* validaPagina_ = nullptr;
    LocalizaTexto* localizar_ = nullptr;
    QPrinter impressora_;
    std::function<bool()> antesDeImprimir_;
    Continuacao continua_;
    QTimer* fatias_ = nullptr;
    bool emFatia_ = false;
    bool esperaPintura_ = false; // the first page not painted yet: no slice runs

    QAction* indice_ = nullptr;
    QAction* imprimir_ = nullptr;
    QAction* copiar_ = nullptr;
    QAction* localiza_ = nullptr;
    QAction* vistaUnica_ = nullptr;
    QAction* variasPag_ = nullptr;
    QAction* diminuir_ = nullptr;
    QAction* aumentar_ = nullptr;
    QAction* anterior_ = nullptr;
    QAction* proxima_ = nullptr;
    QAction* numero_ = nullptr;
    QAction* voltar_ = nullptr;
    QAction* avancar_ = nullptr;
    QAction* zoomAcao_ = nullptr;

    std::array<QString, 3> textos_;
    QList<QAction*> menuZoom_;
    bool abreIndice_ = true;
    bool indicePreenchido_ = false;
    int zoom_ = 100;
    ModoZoom modo_ = ModoZoom::Percentual;
    bool varias_ = false;
    int pagina_ = 0;
    QList<int> atras_;
    QList<int> frente_;
    Achado achado_;
    QString textoAchado_;

    friend class FolhasDoVisor;
};

// The box a print shows while its pages go out: the document, the printer, the page going out of
// how many, and "Cancelar", which stops the print before its next page.
class ProgressoImpressao : public QDialog {
    Q_OBJECT
public:
    ProgressoImpressao(QWidget* pai, const QString& documento, const QPrinter& impressora, int paginas);
    // Before each page: false once the user cancelled, else the box names the page going out.
    bool continua();
    bool cancelado() const { return cancelado_; }
    QString textoPagina() const;
    QString textoDestino() const;

protected:
    // Esc cancels as "Cancelar" does; the box stays until the print ends.
    void reject() override { cancelado_ = true; }

private:
    QLabel* destino_ = nullptr;
    QLabel* pagina_ = nullptr;
    int paginas_;
    int feitas_ = 0;
    bool cancelado_ = false;
    QElapsedTimer relogio_; // since the box last repainted
};

// The box a long wait for pages still being made shows: the document, the page being made, and
// "Cancelar", which gives up the wait.
class ProgressoPreparo : public QDialog {
    Q_OBJECT
public:
    ProgressoPreparo(QWidget* pai, const QString& documento);
    // Repaints with the pages made so far; false once the user cancelled.
    bool continua(int prontas);

protected:
    void reject() override { cancelado_ = true; }

private:
    QLabel* pagina_ = nullptr;
    bool cancelado_ = false;
};

// The box a long job on the window's thread shows: what is being done and "Cancelar". It comes up
// only once the job has run for espera() ms; continua(), called at the job's loop points, repaints
// it and hears the click every few tens of milliseconds. While it lives, the engine's statements on
// connections opened on this thread call continua too, and a cancel interrupts them.
class ProgressoTarefa : public QDialog {
    Q_OBJECT
public:
    ProgressoTarefa(QWidget* pai, const QString& titulo, const QString& texto);
    ~ProgressoTarefa() override;
    // False once the user cancelled (and from then on).
    bool continua();
    void defineTexto(const QString& texto);
    // Past a step that cannot be undone: no more Cancelar.
    void semCancelar();
    bool cancelado() const { return cancelado_; }
    // How often the box was repainted on screen.
    int repinturas() const { return repinturas_; }
    // The job's time before the box shows (tests set 0).
    static int& espera();

protected:
    void reject() override {
        if (podeCancelar_) cancelado_ = true;
    }

private:
    QLabel* texto_ = nullptr;
    bool cancelado_ = false;
    bool podeCancelar_ = true;
    int repinturas_ = 0;
    bool setaSobreEspera_ = false; // an arrow put over the job's wait cursor while the box shows
    QElapsedTimer desde_;   // since the job began
    QElapsedTimer relogio_; // since the box last repainted
    std::unique_ptr<AcompanhaMotor> motor_;
};

// The find dialog of the viewer: not modal, so the user reads the page found and goes on.
class LocalizaTexto : public QDialog {
    Q_OBJECT
public:
    explicit LocalizaTexto(VisorRelatorio* visor);
    QLineEdit* campo() const { return campo_; }
    void procura();

private:
    VisorRelatorio* visor_;
    QLineEdit* campo_;
};

} // namespace comum
