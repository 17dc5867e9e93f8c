#pragma once
// Printing a grid as it shows on screen: column titles, cell texts with their alignment and
// colours, grid lines and a border, a header (a left part and a right part, each with its own font)
// and a footer on every page, margins in twips, orientation and copies. No preview: the pages go
// to the default printer, or, with no printer installed, to a PDF file the user names.
#include "reports/Documento.h"
#include "reports/Fonte.h"
#include <QString>
#include <functional>

class QPrinter;

namespace comum {

class Grade;

struct ImpressaoGrade {
    QString titulo; // the print job's name
    Orientacao orientacao = Orientacao::Paisagem;
    int copias = 1;

    QString cabecalhoEsquerdo;
    Fonte fonteEsquerda;
    QString cabecalhoDireito;
    Fonte fonteDireita;
    int linhasAposCabecalho = 0; // blank lines (in the right part's font) between the header and the grid
    // "%1" is the page number.
    QString rodapeDireito;
    Fonte fonteRodape;

    // Twips from the paper's edges to the header, the footer and the grid's sides.
    double margemSuperior = 720;
    double margemInferior = 720;
    double margemEsquerda = 720;
    double margemDireita = 720;

    bool bordas = true;         // a frame around the printed grid
    bool titulosColunas = true; // the column titles, repeated on each page
    bool titulosLinhas = false; // the row titles in a first column
    bool cores = true;          // the cells' colours (else black on white)
    bool linhasGrade = true;    // the lines between cells, in the grid's own line colour
    // The text of the progress box while the pages go out; its Cancel stops the print.
    QString textoCancelar;
};

// The pages of the grid as they would print: visible rows and columns only, at their screen
// widths, narrowed with their font when the grid is wider than the paper, so no text is cut.
Documento DocumentoDaGrade(const Grade& grade, const ImpressaoGrade& opcoes);

// Prints the grid; the run's printer orientation is the same afterwards. False when nothing was
// printed (the file choice cancelled, the print cancelled or failed; a failure is told to the user).
bool ImprimeGrade(const Grade& grade, const ImpressaoGrade& opcoes);
// The same on the printer the user chose in the print dialog (a file, when the dialog chose one).
bool ImprimeGrade(const Grade& grade, const ImpressaoGrade& opcoes, QPrinter& escolhida);

// The copies the program must make itself on this printer: the copies asked for when the printer
// (a PDF file, a driver without copies) makes none, else 1.
int CopiasPeloPrograma(const QPrinter& impressora);

// Where the pages go when a printer is installed. Tests put a function that keeps the document;
// an empty one restores the real printer.
using SaidaImpressora = std::function<bool(const Documento& documento, const ImpressaoGrade& opcoes)>;
void DefineSaidaImpressora(SaidaImpressora saida);

} // namespace comum
