#pragma once
// Spreadsheet grid addressed as the windows address it: columns and rows from 1, (col, row) in
// that order, row 0 the column titles and column 0 the row titles. Cells are text, numbers shown
// in pt-BR with their column's decimals, or check boxes holding "0", "1" or "2" (partly chosen).
// The program's writes raise no notification; the user's edits and clicks do. A number cell the
// user leaves with text that is no number is refused with a message and keeps its value.
#include <QHash>
#include <QSet>
#include <QTableWidget>
#include <functional>
#include <optional>

namespace comum {

class Grade : public QTableWidget {
    Q_OBJECT
public:
    enum TipoCelula { Texto, Numero, Caixa };
    struct Coluna {
        Coluna(TipoCelula tipo_ = Texto, int casas_ = 2, bool agrupa_ = false, std::optional<double> minimo_ = {},
               std::optional<double> maximo_ = {})
            : tipo(tipo_), casas(casas_), agrupa(agrupa_), minimo(minimo_), maximo(maximo_) {}
        TipoCelula tipo;
        int casas;   // decimals of a number column
        bool agrupa; // thousands grouped with "."
        std::optional<double> minimo, maximo;
    };

    explicit Grade(QWidget* parent = nullptr);
    using QTableWidget::edit; // edit(index): the program opens a cell's edit

    int MaxRows() const { return rowCount(); }
    void DefineMaxRows(int linhas) { setRowCount(qMax(0, linhas)); }
    int MaxCols() const { return columnCount(); }
    void DefineMaxCols(int colunas) { setColumnCount(qMax(0, colunas)); }

    void DefineColuna(int col, const Coluna& coluna);
    Coluna ColunaDefinida(int col) const { return colunas_.value(col); }
    // One cell of another kind than its column (a total row's plain text in a check-box column).
    void DefineTipoCelula(int col, int row, TipoCelula tipo);
    TipoCelula Tipo(int col, int row) const;

    // A number cell takes pt-BR text ("1.234,5"); an empty text empties it. A check box takes
    // "0", "1" or "2". Column and row titles at row 0 and column 0.
    void SetText(int col, int row, const QString& texto);
    QString GetText(int col, int row) const;
    // Number cells: an empty cell has no value.
    void SetFloat(int col, int row, double valor);
    std::optional<double> GetFloat(int col, int row) const;
    void Limpa(); // every cell's content; types, locks and widths stay

    void TravaColuna(int col, bool travada);
    void TravaCelula(int col, int row, bool travada);
    bool Travada(int col, int row) const;
    void OcultaColuna(int col, bool oculta) { setColumnHidden(col - 1, oculta); }
    bool ColunaOculta(int col) const { return isColumnHidden(col - 1); }
    void DefineLargura(int col, int pixels) { setColumnWidth(col - 1, pixels); }
    void DefineCor(int col, int row, const QColor& fundo, const QColor& texto = {});

    // A column computed from its row, recomputed whenever a cell of the row changes.
    void DefineFormula(int col, std::function<std::optional<double>(int row)> formula);
    // A computed column the user may type into: a typed value stays until a cell of one of the
    // columns `dependencias` changes in that row (or the user empties it); then the formula is back.
    void DefineFormulaDigitavel(int col, std::function<std::optional<double>(int row)> formula,
                                const QList<int>& dependencias);
    // True while the cell holds a value typed over its formula.
    bool Digitada(int col, int row) const;

    // Alignment of a column's cells (a cell's own alignment, set through the item, wins).
    void DefineAlinhamento(int col, Qt::Alignment alinhamento);
    // Locked cells drawn in these colours (an invalid colour: the cell's own).
    void DefineCoresTravadas(const QColor& fundo, const QColor& texto);
    void DefineCorLinhas(const QColor& cor);

    // The first row whose cell in the column is exactly the text; -1 when none.
    int Procura(int col, const QString& texto) const;
    // Ends an edit open in a cell, keeping what was typed (as Enter would, without moving on).
    void ConfirmaEdicao();
    int ColunaAtual() const { return currentColumn() + 1; }
    int LinhaAtual() const { return currentRow() + 1; }
    void DefineCelulaAtual(int col, int row) { setCurrentCell(row - 1, col - 1); }

Q_SIGNALS:
    void mudou(int col, int row);                    // the user changed a cell's content
    void caixaClicada(int col, int row, int estado); // the user ticked or cleared a check box
    void clicou(int col, int row);
    void cliqueDireito(int col, int row, const QPoint& posicao);

protected:
    // As a spreadsheet: a key typed on a cell replaces its value; F2 or a double click edits it in
    // place; an edit the program opens shows the value chosen, so typing replaces it too.
    bool edit(const QModelIndex& indice, EditTrigger gatilho, QEvent* evento) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    friend class DelegadoGrade;
    QTableWidgetItem* celula(int col, int row);
    void escreve(int col, int row, const QString& texto, bool doUsuario);
    void alternaCaixa(int col, int row);
    void recalcula(int row);
    bool valida(int col, double valor) const;

    QHash<int, Coluna> colunas_;
    QHash<int, std::function<std::optional<double>(int)>> formulas_;
    QHash<int, QList<int>> digitaveis_; // editable formula column -> the columns that give it back
    QHash<int, Qt::Alignment> alinhamentos_;
    QColor fundoTravadas_, textoTravadas_;
    QSet<int> colunasTravadas_;
    bool recalculando_ = false;
};

} // namespace comum
