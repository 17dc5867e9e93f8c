#pragma once
// A finished report or printed page set: pages of positioned items plus the bookmark tree.
// Made once; showing, zooming, finding and printing only replay it.
//
// Units: every position and size is in twips (1440 per inch, 56.7 per millimetre), measured from
// the top-left corner of the paper. Pages are numbered from 0 in this interface.
#include "Fonte.h"
#include <QColor>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>

class QPainter;
class QPagedPaintDevice;

namespace comum {

struct TextosMontados;

constexpr double TwipsPorPolegada = 1440.0;
constexpr double TwipsPorMm = 1440.0 / 25.4;
constexpr double TwipsPorPonto = 20.0;
// A4 in twips (210 x 297 mm).
constexpr double LarguraA4 = 11906.0;
constexpr double AlturaA4 = 16838.0;

// Printer orientation with the numbers the report designs use (1 portrait, 2 landscape).
enum class Orientacao { Retrato = 1, Paisagem = 2 };

enum class Alinhamento { Esquerda, Direita, Centro, Justificado };
enum class AlinhamentoVertical { Topo, Meio, Base };
enum class AjusteFigura { Estica, Proporcional, Recorta };
enum class TipoItem { Texto, Linha, Retangulo, Elipse, Arco, Figura };

struct Caneta {
    QColor cor = Qt::black;
    double largura = 15; // twips; 15 is one screen pixel at 100 %
    Qt::PenStyle estilo = Qt::SolidLine;
};

// One positioned thing on a page. Only the fields of its kind are read.
struct Item {
    TipoItem tipo = TipoItem::Texto;
    QRectF caixa; // text: its box (the text is clipped to it); shapes, pictures: their bounds
    QLineF linha; // Linha only

    // Texto
    QString texto;
    Fonte fonte;
    QColor corTexto = Qt::black;
    Alinhamento alinhamento = Alinhamento::Esquerda;
    AlinhamentoVertical vertical = AlinhamentoVertical::Topo;
    bool quebraLinhas = false;

    // Texto background and shape fill; invalid means transparent.
    QColor fundo;
    // Linha, and the frame of Retangulo, Elipse and Arco (moldura false: no frame).
    Caneta caneta;
    bool moldura = true;
    double raio = 0; // Retangulo: corner rounding in twips

    // Arco: within the ellipse of `caixa`, degrees counter-clockwise from three o'clock. A filled
    // arc is a pie slice.
    double anguloInicial = 0;
    double anguloVarrido = 360;

    // Figura
    QImage figura;
    AjusteFigura ajuste = AjusteFigura::Proporcional;
};

struct Pagina {
    QList<Item> itens;
};

// A bookmark as the design gave it: "Cliente\Pedido 12" is "Pedido 12" under "Cliente".
struct Marcador {
    QString texto;
    int pagina = 0;
    double y = 0; // twips from the top of the page
};

// The table of contents built from the bookmarks.
struct NoIndice {
    QString titulo;
    int pagina = 0;
    double y = 0;
    QList<NoIndice> filhos;
};

// Where a find stopped: a text item of a page. pagina -1 means not found (or "from the start").
struct Achado {
    int pagina = -1;
    int item = -1;
    QRectF caixa;
    bool encontrado() const { return pagina >= 0; }
};

// How the pages of a print ended: all drawn, stopped by the user, or the device refused a page.
enum class FimDaImpressao { Inteira, Parada, Falhou };

// Begins a painter on the device and lets pinta draw the pages. A printer writing a file writes
// it beside the file asked for and puts it in place only once whole, so a stopped or failed print
// leaves no half-written file and keeps the one there; a stopped print drops the printer's job.
// True when the pages went out whole, or the print was stopped; false when the device could not
// be painted on or the file could not be written whole (nothing is left of it then).
bool ImprimeInteiro(QPagedPaintDevice& dispositivo, const std::function<FimDaImpressao(QPainter&)>& pinta);

class Documento {
public:
    Documento();

    // Oriented paper size in twips; A4 portrait unless told.
    QSizeF tamanho() const { return tamanho_; }
    void defineTamanho(const QSizeF& twips) { tamanho_ = twips; }
    Orientacao orientacao() const;
    // Swaps width and height when the orientation changes.
    void defineOrientacao(Orientacao o);
    // The page layout to give a printer or a PDF writer (no margins: the items carry their own).
    QPageLayout layoutDaPagina() const;

    // The window title the preview shows (the report's caption).
    QString titulo() const { return titulo_; }
    void defineTitulo(const QString& t) { titulo_ = t; }

    int paginas() const { return int(paginas_.size()); }
    // Appends an empty page and returns its index.
    int novaPagina();
    const Pagina& pagina(int indice) const { return paginas_.at(indice); }
    void adiciona(int pagina, const Item& item);
    void adiciona(int pagina, Item&& item);
    // Changes a text already placed (page numbers "de M" filled in once the count is known).
    void trocaTexto(int pagina, int item, const QString& texto);
    void removeUltimasPaginas(int quantas);

    // The page's non-empty texts in reading order: top to bottom, then left to right for items
    // whose tops are within a few twips of each other.
    QStringList textos(int pagina) const;
    // Replays a page so that its paper fills `destino` (device coordinates of the painter).
    void desenha(QPainter& pintor, int pagina, const QRectF& destino) const;
    // Prints pages primeira..ultima (ultima -1: to the end) on a printer or PDF writer, one
    // device page each, the whole range `copias` times over (for a device that makes no copies
    // itself). progresso is called before each page with its index; returning false stops the
    // print: a printer's job is aborted and a file being written is removed. A printer writing a
    // file writes it aside and puts it in place only once whole. False when the device could not
    // be painted on or the file could not be written whole (nothing is left of it then).
    bool imprime(QPagedPaintDevice& dispositivo, int primeira = 0, int ultima = -1,
                 const std::function<bool(int)>& progresso = {}, int copias = 1) const;

    void adicionaMarcador(const QString& texto, int pagina, double y);
    const QList<Marcador>& marcadores() const { return marcadores_; }
    QList<NoIndice> indice() const;

    // Next text item after `aPartirDe` (page order, then item order) holding `texto`, letter case
    // ignored. Searches from the first page when aPartirDe is not a found place; does not wrap.
    Achado localiza(const QString& texto, const Achado& aPartirDe = {}) const;

private:
    // The same, with the texts already laid out kept between pages.
    void desenha(QPainter& pintor, int pagina, const QRectF& destino, TextosMontados& textos) const;

    QSizeF tamanho_;
    QString titulo_;
    QList<Pagina> paginas_;
    QList<Marcador> marcadores_;
};

} // namespace comum
