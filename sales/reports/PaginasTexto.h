#pragma once
// The one page renderer of the document editor: a QTextDocument laid out in pages of its page
// record, page n drawn onto any painter (the page view, the print preview, the printer), and the
// printing of a page range in copies.
//
// The page record and the logo switch travel with the document (its properties), so whatever
// holds the document draws, saves and prints the same pages.
#include "reports/UnidadesEditor.h"
#include <QAbstractTextDocumentLayout>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>

class QPainter;
class QPagedPaintDevice;
class QPrinter;
class QTextDocument;

namespace vendas {

// The logo decoration: 1400 × 1000 twips from each page's corner, at 45 %.
constexpr double LogoX = 1400;
constexpr double LogoY = 1000;
constexpr int EscalaLogo = 45;

// Page size and margins of the document: lays it out in pages of that size.
void DefinePagina(QTextDocument& documento, const RegistroPagina& pagina);
// The record last set (the defaults of PaginaPadrao for a document never set).
RegistroPagina PaginaDe(const QTextDocument& documento);

// The company logo on every page while on; the picture is the file named (empty: none drawn).
void DefineLogo(QTextDocument& documento, bool ligado);
bool ComLogo(const QTextDocument& documento);
void DefineCaminhoLogo(QTextDocument& documento, const QString& caminho);
QString CaminhoLogoDe(const QTextDocument& documento);

// A document ready for the editor: the A4 page of PaginaPadrao, default font "Tahoma" 12,
// layout by design metrics (so line and page breaks do not depend on the zoom or the device).
void PreparaDocumento(QTextDocument& documento);

// Number of pages (at least 1).
int ContaPaginas(QTextDocument& documento);
// Page size in twips.
QSizeF TamanhoPaginaTwips(const QTextDocument& documento);
// The page (from 1) on which the character position lies.
int PaginaDaPosicao(QTextDocument& documento, int posicao);

// Draws page n (from 1) with the page's top-left corner at the painter's origin, escala device
// units per twip: white paper, text, frame lines, the logo when on. A page beyond the last draws
// the paper alone.
void DesenhaPagina(QTextDocument& documento, QPainter& painter, int pagina, double escala);
// The same with the caret and selections of an editing view (the context's clip is set here).
void DesenhaPagina(QTextDocument& documento, QPainter& painter, int pagina, double escala,
                   QAbstractTextDocumentLayout::PaintContext contexto);

// The pages printed for a range in copies, in printing order: 2..3 twice gives 2, 3, 2, 3.
QList<int> OrdemDasPaginas(int primeira, int ultima, int copias);
// Prints the pages in that order on the device, a new sheet before each but the first; the
// device's page size is set to the document's. impressa is told each page as it is done; continua,
// asked before each page, stops the print when it answers false: nothing is printed then, and a
// file being written is not left (comum::ImprimeInteiro). False when the device could not be
// painted on or the file could not be written whole; a stopped print is no failure.
bool ImprimePaginas(QTextDocument& documento, QPagedPaintDevice& dispositivo, const QList<int>& ordem,
                    const std::function<void(int)>& impressa = {}, const std::function<bool()>& continua = {});

// What shows a print's progress: given the printer and the number of sheets going out, the
// question asked before each of them (the window's progress box).
using ProgressoDaImpressao = std::function<std::function<bool()>(const QPrinter& impressora, int paginas)>;

// The editor's print command: the print dialog of the printer service with copies 1 and the pages
// 1 to the count (a range chosen there is used), then printing; with no printer installed the
// pages go to a PDF file the user names. false when cancelled or failed (a failure is told with
// "Não foi possível imprimir o documento.").
bool ImprimindoDocumento(QTextDocument& documento, const QString& titulo, const std::function<void(int)>& impressa = {},
                         const ProgressoDaImpressao& progresso = {});
// The same after the dialog: the printer's range and copies (copies the printer makes itself are
// not repeated).
bool ImprimeNaImpressora(QTextDocument& documento, QPrinter& impressora, const std::function<void(int)>& impressa = {},
                         const ProgressoDaImpressao& progresso = {});

} // namespace vendas
