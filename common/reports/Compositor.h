#pragma once
// The page composer of the printed forms (order and quote form, cheques, mix sheet): pages drawn
// operation by operation into a Documento, the way the forms were drawn on the printer.
//
// Positions and sizes are twips (1440 per inch) from the top-left corner of the paper; mm() and
// Medida() turn millimetres and measure texts ("30.5mm", "1in", "2cm", "10pt", "1440") into twips.
// Font, colours, pen, fill, alignment and indents stay in force until changed.
//
//   Compositor c;
//   c.iniciaDocumento();
//   c.defineFonte({"Arial", 12, true});
//   c.defineAlinhamento(Alinhamento::Centro, AlinhamentoVertical::Base);
//   c.textoNaCaixa("ORÇAMENTO", {Compositor::mm(85), Compositor::mm(17), Compositor::mm(115), Compositor::mm(5)});
//   c.defineY(Compositor::mm(115));
//   c.tabela("<3000|^1000|>1500", "Produto|Unid.|Qde.", {"Laje|m2|12,00", "Bloco|un|300"});
//   Documento d = c.finalizaDocumento();
#include "Documento.h"
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace comum {

class Compositor {
public:
    Compositor();

    static double mm(double milimetros) { return milimetros * TwipsPorMm; }
    // "30.5mm", "3,5cm", "1in", "10pt" or plain twips; 0 for a text that is no measure.
    static double Medida(const QString& texto);

    // A new document of one empty page; the previous one is discarded.
    void iniciaDocumento();
    // Draws the header and footer on every page and hands the document over.
    Documento finalizaDocumento();
    const Documento& documento() const { return doc_; }
    void novaPagina();
    int pagina() const { return pagina_; } // from 0
    int paginas() const { return doc_.paginas(); }

    void defineOrientacao(Orientacao o);
    Orientacao orientacao() const { return doc_.orientacao(); }
    void defineTamanhoPapel(const QSizeF& retratoEmTwips);
    double larguraPagina() const { return doc_.tamanho().width(); }
    double alturaPagina() const { return doc_.tamanho().height(); }
    double margemEsquerda = 1440;
    double margemDireita = 1440;
    double margemSuperior = 1440;
    double margemInferior = 1440;
    double recuoEsquerdo = 0; // indents of paragraphs and tables, inside the margins
    double recuoDireito = 0;

    const Fonte& fonte() const { return fonte_; }
    void defineFonte(const Fonte& f) { fonte_ = f; }
    void defineNomeFonte(const QString& nome) { fonte_.nome = nome; }
    void defineTamanhoFonte(double pontos) { fonte_.tamanho = pontos; }
    void defineNegrito(bool b) { fonte_.negrito = b; }
    void defineItalico(bool b) { fonte_.italico = b; }
    void defineCorTexto(const QColor& c) { corTexto_ = c; }
    QColor corTexto() const { return corTexto_; }
    // Pen of lines and frames: colour, width in twips (0 is the thinnest line), style.
    void defineCorCaneta(const QColor& c) { caneta_.cor = c; }
    void defineLarguraCaneta(double twips) { caneta_.largura = twips > 0 ? twips : 15; }
    void defineEstiloCaneta(Qt::PenStyle estilo) { caneta_.estilo = estilo; }
    const Caneta& caneta() const { return caneta_; }
    // Fill of rectangles, ellipses and arcs (an arc filled is a pie slice).
    void defineCorPreenchimento(const QColor& c) { corPreenchimento_ = c; }
    void definePreenchimento(bool ligado) { preenche_ = ligado; }
    void defineAlinhamento(Alinhamento h, AlinhamentoVertical v = AlinhamentoVertical::Topo) {
        alinhamento_ = h;
        vertical_ = v;
    }
    Alinhamento alinhamento() const { return alinhamento_; }

    // The current text position (the top of the next line of text).
    double x() const { return x_; }
    double y() const { return y_; }
    void defineX(double x) { x_ = x; }
    void defineY(double y) { y_ = y; }

    // Text at the current position as one paragraph: wrapped between the current x and the right
    // margin less the indent, aligned, flowing onto new pages at the bottom margin. CR or LF
    // start a new line. Afterwards x is back at the left margin plus indent and y below the text.
    void paragrafo(const QString& texto);
    // Text inside a box, wrapped to its width, placed by the alignment both ways, cut at its edges.
    // A box of no height grows to hold the text. Afterwards y is at the bottom of the box.
    void textoNaCaixa(const QString& texto, const QRectF& caixa);
    double larguraTexto(const QString& texto) const;
    double alturaTexto(const QString& texto, double largura) const;

    void linha(double x1, double y1, double x2, double y2);
    void retangulo(double x1, double y1, double x2, double y2, double arredondamento = 0);
    void elipse(double x1, double y1, double x2, double y2);
    // Angles in radians, counter-clockwise from three o'clock.
    void arco(double cx, double cy, double raio, double inicio, double fim);
    void figura(const QImage& imagem, const QRectF& caixa, AjusteFigura ajuste = AjusteFigura::Proporcional);
    // False, and nothing drawn, when the file is missing or is no picture.
    bool figura(const QString& arquivo, const QRectF& caixa, AjusteFigura ajuste = AjusteFigura::Proporcional);

    // "left|centre|right", drawn in the top and bottom margins of every page at the end.
    void defineCabecalho(const QString& texto) { cabecalho_ = texto; }
    void defineRodape(const QString& texto) { rodape_ = texto; }
    void defineFonteCabecalho(const Fonte& f) { fonteCabecalho_ = f; }

    // Tables. formato: one column per "|": an optional alignment ("<" left, "^" centre, ">" right,
    // "=" justified) and a width (a measure as Medida reads it), e.g. "<1440|^2000|>1000"; a
    // trailing ";" and the marks "+", "~", "!" are accepted and ignored. cabecalho and corpo: cells
    // separated by "|", rows by ";"; CR in a cell breaks its line. The table is placed by the
    // alignment (left: at the left margin plus indent; right: against the right margin; centre),
    // starts at y, and breaks between rows onto new pages, each starting with the header again.
    void tabela(const QString& formato, const QString& cabecalho, const QStringList& corpo,
                const QColor& corCabecalho = {}, const QColor& corCorpo = {});
    // The same built up row by row: iniciaTabela, any number of adicionaTabela, finalizaTabela
    // (which draws it). Without iniciaTabela, adicionaTabela draws at once; with continua it adds
    // its rows under the last table drawn, without a header.
    void iniciaTabela();
    void adicionaTabela(const QString& formato, const QString& cabecalho, const QString& corpo,
                        const QColor& corCabecalho = {}, const QColor& corCorpo = {}, bool continua = false);
    void finalizaTabela();
    // Height of one row of the table (twips), as it would be drawn with the current font.
    double alturaLinhaTabela(const QString& formato, const QString& linha) const;

private:
    struct Coluna {
        double largura = 0;
        Alinhamento alinhamento = Alinhamento::Esquerda;
    };
    struct LinhaTabela {
        QStringList celulas;
        QColor fundo;
        bool cabecalho = false;
    };
    struct Tabela {
        QList<Coluna> colunas;
        QStringList cabecalho;
        QColor corCabecalho;
        QList<LinhaTabela> linhas;
        Alinhamento alinhamento = Alinhamento::Esquerda;
        double x = 0; // left edge once drawn
    };
    static QList<Coluna> Colunas(const QString& formato);
    static QList<QStringList> Linhas(const QString& texto);
    Item textoBase() const;
    Item formaBase(TipoItem tipo) const;
    void adiciona(Item&& it);
    double limite() const { return alturaPagina() - margemInferior; }
    QStringList quebra(const QString& texto, double largura) const;
    double alturaLinha(const Tabela& t, const QStringList& celulas) const;
    void desenhaLinha(const Tabela& t, const LinhaTabela& l, double altura);
    void desenhaTabela(Tabela& t, bool comCabecalho);
    void desenhaCabecalhoERodape();

    Documento doc_;
    int pagina_ = 0;
    double x_ = 0;
    double y_ = 0;
    Fonte fonte_;
    QColor corTexto_ = Qt::black;
    Caneta caneta_;
    QColor corPreenchimento_ = Qt::white;
    bool preenche_ = false;
    Alinhamento alinhamento_ = Alinhamento::Esquerda;
    AlinhamentoVertical vertical_ = AlinhamentoVertical::Topo;
    QString cabecalho_, rodape_;
    Fonte fonteCabecalho_;
    bool acumulando_ = false;
    Tabela pendente_;
    Tabela ultima_;
};

} // namespace comum
