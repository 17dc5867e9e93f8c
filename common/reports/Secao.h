#pragma once
// The bands of a report design and the controls on them. Positions are twips from the band's
// top-left corner (the band starts at the left margin). A design builds them in its constructor
// and changes them from its event functions, by name.
#include "Documento.h"
#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace comum {

enum class TipoControle {
    Rotulo,       // label: a fixed or code-set text
    Campo,        // field: bound to a data field, or set from code; a summary when `resumo` is set
    Figura,       // picture
    Linha,        // line from (x1, y1) to (x2, y2)
    Caixa,        // box: fill, frame, rounding
    Marca,        // tick box, ticked or not
    NumeroPagina, // page number of the page it lands on
    TotalPaginas, // page count, known once the whole report is laid out
};

// ContagemDistinta: the number of distinct values of the field (texts compared without letter case,
// as the database compares them; empty values not counted), such as the lines of a report grouped
// by line.
enum class Resumo { Nenhum, Soma, Contagem, Media, Minimo, Maximo, ContagemDistinta };
// Grupo: reset at each header of `grupoDoResumo` (the innermost group when empty); Pagina: reset
// at each page; Relatorio: never reset, so a page footer shows the running total so far.
enum class AlcanceResumo { Grupo, Pagina, Relatorio };

class Controle {
public:
    Controle(TipoControle tipo, const QString& nome) : tipo_(tipo), nome_(nome) {}

    TipoControle tipo() const { return tipo_; }
    const QString& nome() const { return nome_; }

    QRectF caixa;  // Linha: from caixa.topLeft() to caixa.bottomRight(), not normalised
    QString texto; // caption, or the text of a field set from code
    // Data field of a Campo, and the value a summary sums. A Campo without one shows the row's
    // field of its own name, when the row has one.
    QString campo;
    QString formato;        // Format pattern of the suite ("##,##0.00", "dd-mm-yyyy", "&&&-&&&&" ...)
    Fonte fonte;            // Arial 10 unless told
    QColor cor = Qt::black; // text colour
    QColor fundo;           // invalid: transparent
    Alinhamento alinhamento = Alinhamento::Esquerda;
    AlinhamentoVertical vertical = AlinhamentoVertical::Topo;
    bool quebraLinhas = true; // long texts wrap inside the box (and are cut at its bottom)
    bool visivel = true;
    bool podeCrescer = false; // the box grows downwards to show every line
    Caneta caneta;
    bool moldura = true; // Caixa: frame drawn
    double raio = 0;     // Caixa: corner rounding
    QImage figura;
    AjusteFigura ajuste = AjusteFigura::Estica;
    bool marcado = false; // Marca
    Resumo resumo = Resumo::Nenhum;
    AlcanceResumo alcance = AlcanceResumo::Grupo;
    QString grupoDoResumo;

    // Loads a picture file; a missing or unreadable file leaves the picture empty (false).
    bool carregaFigura(const QString& arquivo);

private:
    TipoControle tipo_;
    QString nome_;
};

// A report's usual label or field: one line (no wrapping) of `pontos` points.
Controle& Texto(Controle& c, double pontos, bool negrito = false, Alinhamento alinhamento = Alinhamento::Esquerda);
Controle& Texto(Controle& c, double pontos, Alinhamento alinhamento, bool negrito = false);
// A one-line text that must show whole (an amount): drawn at `pontos`, or at the largest size down
// to `minimo` at which it fits its box with a blank to spare (so it never touches the column beside
// it) when it is wider, on the base line it has at `pontos`. Call it once the text is set.
Controle& Inteiro(Controle& c, double pontos, double minimo = 6);

enum class TipoSecao {
    CabecalhoRelatorio,
    CabecalhoPagina,
    CabecalhoGrupo,
    Detalhe,
    RodapeGrupo,
    RodapePagina,
    RodapeRelatorio
};

enum class QuebraPagina { Nenhuma, Antes, Depois, AntesEDepois };

class Secao {
public:
    Secao(TipoSecao tipo, const QString& nome, double altura) : altura(altura), tipo_(tipo), nome_(nome) {}
    Secao(const Secao&) = delete;
    Secao& operator=(const Secao&) = delete;

    TipoSecao tipo() const { return tipo_; }
    const QString& nome() const { return nome_; }

    double altura;
    bool visivel = true;
    bool podeCrescer = true;   // grows to hold its grown controls
    bool podeEncolher = false; // shrinks to the bottom of its lowest visible control
    QuebraPagina novaPagina = QuebraPagina::Nenhuma;
    QColor fundo;

    // Group headers: the field whose change starts a new group; without one the group's value is
    // what the design puts in `valorGrupo` (a group that never changes encloses the whole report).
    QString campoGrupo;
    QVariant valorGrupo;
    bool repeteEmCadaPagina = false; // printed again under the page header when a group runs on
    // A repeated header runs Format and BeforePrint again (never AfterPrint), so it shows what the
    // design reads at the new page's start instead of the text first printed.
    bool reformataAoRepetir = false;
    bool mantemComDetalhe = false; // never left alone at the bottom of a page

    // Detail: columns side by side, filled across then down.
    int colunas = 1;
    double espacoColunas = 0;

    Controle& rotulo(const QString& nome, const QRectF& caixa, const QString& texto = {});
    Controle& campo(const QString& nome, const QRectF& caixa, const QString& campoDados = {},
                    const QString& formato = {});
    Controle& resumo(const QString& nome, const QRectF& caixa, const QString& campoDados, Resumo funcao,
                     AlcanceResumo alcance = AlcanceResumo::Grupo, const QString& formato = {});
    Controle& figura(const QString& nome, const QRectF& caixa);
    Controle& linha(const QString& nome, double x1, double y1, double x2, double y2);
    Controle& caixa(const QString& nome, const QRectF& caixa, const QColor& fundo = {});
    Controle& marca(const QString& nome, const QRectF& caixa);
    Controle& numeroPagina(const QString& nome, const QRectF& caixa, const QString& formato = {});
    Controle& totalPaginas(const QString& nome, const QRectF& caixa, const QString& formato = {});

    // nullptr when the band has no control of that name (letter case ignored).
    Controle* controle(const QString& nome) const;
    const std::vector<std::unique_ptr<Controle>>& controles() const { return controles_; }

private:
    Controle& adiciona(TipoControle tipo, const QString& nome, const QRectF& caixa);
    TipoSecao tipo_;
    QString nome_;
    std::vector<std::unique_ptr<Controle>> controles_;
};

} // namespace comum
