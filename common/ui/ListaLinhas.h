#pragma once
// Multi-column row list. A row is written and read as one text of tab-separated cells; rows count
// from 0 and -1 means none. Columns may be hidden to carry data (a row's own index, a code) and
// may show their cells through a number format. Sorting moves whole rows, so a row keeps its text.
// The rows live in the list's own model, one text a row: a cell's shown text, alignment and
// format are worked out when it is painted, so a list of many thousand rows fills and empties fast.
#include <QHash>
#include <QPixmap>
#include <QTableView>

namespace comum {

struct ColunaLista {
    ColunaLista(QString titulo_ = {}, int largura_ = 80, Qt::Alignment alinhamento_ = Qt::AlignLeft,
                QString formato_ = {}, bool oculta_ = false, QString nome_ = {})
        : titulo(std::move(titulo_)), largura(largura_), alinhamento(alinhamento_), alinhamentoTitulo(alinhamento_),
          formato(std::move(formato_)), oculta(oculta_), nome(std::move(nome_)) {}

    QString titulo;
    int largura; // pixels
    Qt::Alignment alinhamento;
    Qt::Alignment alinhamentoTitulo; // as the data unless told
    QString formato;                 // e.g. "##,##0.00": a cell holding a pt-BR number is shown through it
    bool oculta;                     // a hidden column carries data, such as the row's own index
    QString nome;
};

// Two-line rows: a block is one visible section of the list with its title; each of its cells
// sits on line 0 or 1 at an offset and width in pixels. Columns keep their numbers.
struct LugarCelula {
    int coluna = 0;
    int linha = 0;
    int x = 0;
    int largura = 0;
};
struct BlocoDuasLinhas {
    QString titulo;
    int largura = 0;
    QList<LugarCelula> lugares;
};

class ModeloLinhas;

class ListaLinhas : public QTableView {
    Q_OBJECT
public:
    enum TipoChave { Texto, Numero, Data };
    struct Chave {
        int coluna = 0;
        TipoChave tipo = Texto;
        bool decrescente = false;
    };

    explicit ListaLinhas(QWidget* parent = nullptr);

    void DefineColunas(const QList<ColunaLista>& colunas);
    const QList<ColunaLista>& Colunas() const { return colunas_; }
    int ColunaDe(const QString& nome) const; // -1 when no column has the name

    int ListCount() const;
    // rowCount as ListCount; columnCount: the columns defined and those a row's cells added.
    int rowCount() const { return ListCount(); }
    int columnCount() const;
    // The row's cells joined by tabs, as written.
    QString List(int linha) const;
    void DefineList(int linha, const QString& texto);
    QString ColList(int coluna, int linha) const;
    void DefineColList(int coluna, int linha, const QString& texto);
    // Inserts before linha, or appends when linha is -1; returns the row it took.
    int InsertRow(const QString& texto, int linha = -1);
    void RemoveRow(int linha);
    void Limpa();
    // Every row replaced by these at once, as Limpa and InsertRow of each, in one reset.
    void DefineLinhas(const QStringList& textos);

    int ListIndex() const;
    // Makes the row current and selected; -1 clears as LimpaSelecao.
    void DefineListIndex(int linha);
    bool Selected(int linha) const;
    void DefineSelected(int linha, bool selecionada);
    // The selected rows in row order, read from the selection's ranges: asking Selected of every
    // row walks every range for each row, which a long list picked row by row cannot afford.
    QList<int> LinhasSelecionadas() const;
    // No row selected or current afterwards.
    void LimpaSelecao();
    void DefineMultipla(bool multipla);
    bool Multipla() const;
    // Rows picked one by one with Space instead of a single selection ("+F8" of the bank register).
    void DefineModoAdicao(bool adicao);
    bool ModoAdicao() const { return modoAdicao_; }

    // The first row whose cell in the column is exactly the text; -1 when none.
    int Procura(int coluna, const QString& texto) const;
    // Stable sort by one or two keys; cells that are no number or date sort first.
    void Ordena(const QList<Chave>& chaves);
    // Rows moved to the order given: row l takes the row that was at ordem[l]. No row is selected
    // or current afterwards. Anything but an order of every row changes nothing.
    void Reordena(const QList<int>& ordem);
    void DefineFigura(int linha, int coluna, const QPixmap& figura);
    // One picture a row in the column, row 0 first, in one go.
    void DefineFiguras(int coluna, const QList<QPixmap>& figuras);

    // Lays each row out on two lines in blocks; columns in no block are hidden.
    void DefineDuasLinhas(const QList<BlocoDuasLinhas>& blocos);

    // Colours of selected rows, kept also while the list has no focus.
    void DefineCoresSelecao(const QColor& fundo, const QColor& texto);
    QColor CorFundoSelecao() const { return palette().color(QPalette::Active, QPalette::Highlight); }
    QColor CorTextoSelecao() const { return palette().color(QPalette::Active, QPalette::HighlightedText); }

    // The font a cell is drawn in: the list's, or a smaller one for a number wider than its cell,
    // which is shown whole rather than cut.
    QFont FonteDaCelula(int linha, int coluna) const;
    // The width a cell's text may take (its column's, or its place's in two-line rows).
    int LarguraTextoCelula(int coluna) const;

    // Locked: the user cannot make another row current or selected.
    void DefineSomenteLeitura(bool travada);
    bool SomenteLeitura() const { return travada_; }

Q_SIGNALS:
    void escolheu(int linha); // a row chosen by the user, by mouse or keyboard
    void duploClique(int linha);
    void teclaPressionada(int& codigo);
    void apertouMouse(Qt::MouseButton botao, Qt::KeyboardModifiers teclas, const QPoint& posicao);
    void soltouMouse(Qt::MouseButton botao, Qt::KeyboardModifiers teclas, const QPoint& posicao);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // Empty and focused, the list has no row to show the cursor on: a dotted frame inside it does.
    void paintEvent(QPaintEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void garanteColunas(int quantidade);
    void escondeNovas(int antes);

    QList<ColunaLista> colunas_;
    ModeloLinhas* modelo_; // reads colunas_
    bool travada_ = false;
    bool modoAdicao_ = false;
    bool duasLinhas_ = false;
    QHash<int, int> larguraTexto_; // two-line rows: the text width of each column's cell
};

} // namespace comum
