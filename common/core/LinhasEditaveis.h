#pragma once
// The lines a record edits in a grid (items, payment lines): each grid row is one text of
// tab-separated cells whose last cell is the line's index in the record's list. The list keeps
// element 0 empty; lines run from 1. While the record is edited a removed line keeps its element
// with its amount 0 (saving skips it) and a new line takes the index after the highest, so an
// index is never given twice while the record is on screen.
#include "Moeda.h"
#include <QList>
#include <QString>
#include <QStringList>

namespace comum {

// The cells of a row text.
QStringList CelulasDaLinha(const QString& linha);
// One cell, "" when the row has fewer cells.
QString CelulaDaLinha(const QString& linha, int coluna);
// The three lines shown when a line or a record is saved with a field still missing:
// "Falta completar os dados aqui." / "É conveniente preenchê-los, ou" / "cancelar a operação.".
QString TextoFaltaCompletar();
// A text as one cell: a tab typed or pasted into it would split the row into extra cells.
QString Celula(const QString& texto);
// Cells joined by tabs with the line's index as the last cell.
QString MontaLinha(const QStringList& celulas, int indice);
// The index in the last cell; -1 when that cell is no whole number above 0.
int IndiceDaLinha(const QString& linha);
// Sum of one column of rows, each cell read as pt-BR money ("1.234,50" or "1234,5"); a cell that
// is no number adds 0.
Moeda SomaColuna(const QStringList& linhas, int coluna);

// Reg needs two functions found by argument lookup: `Moeda ValorDaLinha(const Reg&)` (the amount
// that tells a live line from a removed one) and `void ZeraLinha(Reg&)` (sets that amount, and any
// quantity that goes with it, to 0). A line kept with a zero amount (an item given away, a delivery)
// needs a removed mark instead: Reg then also offers `bool LinhaViva(const Reg&)`, which ZeraLinha
// turns false, and Vivas asks it in place of the amount.
template <class Reg> class LinhasEditaveis {
public:
    LinhasEditaveis() : elementos_(1) {}

    // The highest index in use; 0 when there is no line.
    int UBound() const { return static_cast<int>(elementos_.size()) - 1; }
    // The index a new line takes.
    int ProximoIndice() const { return UBound() + 1; }
    bool Existe(int indice) const { return indice >= 1 && indice <= UBound(); }

    // Appends a line at the next index and returns that index.
    int Adiciona(const Reg& reg) {
        elementos_.append(reg);
        return UBound();
    }
    // Writes a line at its index, growing the list when the index is past the end (the display
    // loads lines by their stored number). Index 0 and below are refused.
    bool Define(int indice, const Reg& reg) {
        if (indice < 1) return false;
        while (elementos_.size() <= indice)
            elementos_.append(Reg{});
        elementos_[indice] = reg;
        return true;
    }
    // The element stays with its amount 0; false for an index that holds no line.
    bool Remove(int indice) {
        if (!Existe(indice)) return false;
        ZeraLinha(elementos_[indice]);
        return true;
    }
    const Reg& operator[](int indice) const { return elementos_.at(indice); }
    Reg& operator[](int indice) { return elementos_[indice]; }

    // Sum of the amounts of lines 1..UBound; removed lines add 0.
    Moeda Soma() const {
        Moeda s;
        for (int i = 1; i <= UBound(); ++i)
            s += ValorDaLinha(elementos_.at(i));
        return s;
    }
    // Indexes of the lines a save writes: those whose amount is not 0 (or not marked removed).
    QList<int> Vivas() const {
        QList<int> r;
        for (int i = 1; i <= UBound(); ++i)
            if (Viva(elementos_.at(i))) r.append(i);
        return r;
    }
    static bool Viva(const Reg& reg) {
        if constexpr (requires { LinhaViva(reg); })
            return LinhaViva(reg);
        else
            return !ValorDaLinha(reg).zero();
    }
    void Limpa() { elementos_ = QList<Reg>(1); }
    // All elements, element 0 included, for comparing with the lines as loaded.
    const QList<Reg>& Elementos() const { return elementos_; }

    bool operator==(const LinhasEditaveis& o) const { return elementos_ == o.elementos_; }

private:
    QList<Reg> elementos_;
};

} // namespace comum
