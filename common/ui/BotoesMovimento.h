#pragma once
// The two browse rows that every main window carries under its record panel: six buttons that move
// through the records (first, previous, two jumps, next, last) and five that move through the marked
// records of the last search, with a double-width button in the middle that leaves that mode.
// Laid out under a control: the six in sixths of its width; the five in the same sixths with the
// middle one taking two. Showing one row hides the other. Enter on a focused button presses it,
// the pointer entering a new button of a row plays the hover sound once, a right click asks the
// window for its pop-up menu. The window keeps the moves themselves.
//
// A record window without jumps or search has a row of four (first, previous, next, last), each a
// quarter of the width, and no filtered row (QuatroBotoes).
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <array>

class QPushButton;
class QWidget;

namespace comum {

class BotoesMovimento : public QObject {
    Q_OBJECT
public:
    // The buttons are children of pai; each window gives the tips of its six buttons (its jumps
    // differ: by letter, by line ...).
    BotoesMovimento(QWidget* pai, const std::array<QString, 6>& dicasMovimento);
    // The row of four: "|<", "<", ">", ">|" with the window's tips, no filtered row.
    static BotoesMovimento* QuatroBotoes(QWidget* pai, const std::array<QString, 4>& dicasMovimento);

    // Buttons in the browse row (6 or 4).
    int Quantidade() const { return static_cast<int>(movimento_.size()); }
    // nullptr past the row's end, and for every MoveFiltro of a row of four.
    QPushButton* Movimento(int i) const { return movimento_.value(i); }
    QPushButton* MoveFiltro(int i) const { return i >= 0 && i < 5 ? filtro_.at(static_cast<size_t>(i)) : nullptr; }

    // Lays the browse buttons under controle and shows (jeito true) or hides them. Showing hides the
    // filtered row and puts the focus on the previous button, else on the next one, when enabled.
    void AjustandoBarras(QWidget* controle, bool jeito);
    // Shows or hides the browse buttons where they are; neither place nor enabling changes.
    void HabilitandoNavegacao(bool jeito);
    // Lays the five buttons under controle and shows or hides them. Showing hides the six and puts
    // the focus on the previous button, else on the next one, when enabled. Nothing without that row.
    void MoveFiltroVer(QWidget* controle, bool jeito);
    // Both rows under controle, neither shown, hidden nor focused (a window's own layout).
    void Posiciona(QWidget* controle);
    // Both rows again under the controls they were last laid under (after a resize).
    void Reposiciona();

    // Told by the visibility of each row's first button (not hidden: the window itself may be); no
    // filtered row is never visible.
    bool MovimentoVisivel() const;
    bool FiltroVisivel() const;

    // The browse buttons by the position (from 1) of the record shown among total: none with fewer
    // than two records; on the first, the first half (first, previous and on six the jump back) off
    // and the focus on next; on the last, the second half off and the focus on previous.
    void HabilitaPorPosicao(int posicao, int total);
    // The five by the position among the marked records: all on, then (while the row shows) the
    // first pair off with the focus on next at the first, the last pair off with the focus on
    // previous at the last; with one record marked only the leave button stays.
    void HabilitaFiltroPorPosicao(int posicao, int achados);

    // Where the windows' enabling differs, and so where the focus lands.
    struct Habilitacao {
        // Fewer than two records turn every browse button off; when not, only the first / last
        // rule runs.
        bool desligaComPoucos = true;
        // With fewer than two records the first / last rule runs first, its focus included, and
        // every browse button goes off after it; by default the focus stays where it is.
        bool focaComPoucos = false;
        // One marked record turns the filtered moves off only while the filtered row shows.
        bool umMarcadoSoVisivel = false;
    };
    void defineHabilitacao(const Habilitacao& habilitacao) { habilitacao_ = habilitacao; }

    // The caption of the filtered row's leave button ("&Sair do Modo Filtro" by default).
    void defineLegendaSaida(const QString& legenda);
    // The keys of a focused button of a row (off by default): on the six, Home, Left, Down or
    // Page Down, Up or Page Up, Right and End stand for buttons 0 to 5 (on a row of four Home,
    // Left, Right and End for 0 to 3); on the five, Home, Left, F, Right and End for 0 to 4. A key
    // acts as a click on the button it stands for when that one is enabled; F always leaves.
    void defineTeclas(bool ligadas);
    // The button a key stands for in a row (0 the browse row, 1 the filtered one); -1 none.
    int BotaoDaTecla(int linha, int tecla) const;

    // Height of the buttons in pixels (288 twips by default).
    void defineAltura(int pixels);
    // The hover sound, per row (both on by default).
    void defineSomAoPassar(bool movimento, bool filtro);
    // The button each row counts as last entered before the pointer entered any: -1 (none) by
    // default, so the first button entered sounds; a window that starts at 0 keeps its first button
    // silent until another button of that row has been entered.
    void defineUltimoInicial(int indice);

Q_SIGNALS:
    void movimentoClicado(int indice);
    void filtroClicado(int indice);
    // A right click on a button: the window opens its pop-up menu for that control.
    void menuPedido(QWidget* controle);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    BotoesMovimento(QWidget* pai, const QStringList& legendas, const QStringList& dicas, bool comFiltro);
    void posicionaMovimento(QWidget* controle);
    void posicionaFiltro(QWidget* controle);
    QRect areaSob(QWidget* controle) const;
    void passou(int linha, int indice);

    QWidget* pai_;
    QList<QPushButton*> movimento_;
    std::array<QPushButton*, 5> filtro_{}; // all null for a row of four
    QPointer<QWidget> sobMovimento_, sobFiltro_;
    int altura_;
    std::array<bool, 2> som_{true, true};
    std::array<int, 2> ultimo_{-1, -1}; // the button of each row the pointer last entered
    bool teclas_ = false;
    Habilitacao habilitacao_;
};

} // namespace comum
