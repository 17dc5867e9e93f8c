#pragma once
// A report over a long period as the clerk meets it: the command (whatever it builds first, then
// the design run in a new preview window) to its first page painted; the longest pass of the event
// loop while the viewer makes the next pages; the whole document made; the
// whole document printed to a PDF file through the preview's print path (its progress box
// included), per page, beside the same pages drawn on a PDF writer with nothing else done; and
// the longest interval between two repaints of the progress box during that print.
#include <QString>
#include <functional>
#include <memory>

namespace comum {
class Relatorio;
}

namespace bench {

struct FigurasPrevia {
    double primeiraPagina = 0; // ms, command to the first page on screen
    double documento = 0;      // ms, command to the whole document made
    double maiorPasso = 0;     // ms, the longest event-loop pass while later pages are made
    int paginas = 0;
    double impressaoPorPagina = 0; // ms per page printed through the preview
    double desenhoPorPagina = 0;   // ms per page drawn on a PDF writer alone
    double intervaloRepintura = 0; // ms, the longest gap between two repaints of the progress box
};

// comando does what the menu command does before the preview (a period table built) and gives the
// design. imprime false skips the print figures, as the ten-years run does.
FigurasPrevia MedePrevia(const std::function<std::unique_ptr<comum::Relatorio>()>& comando, bool imprime = true);

// Prints the figures as benchmark lines named after `nome`: the first page against `alvo` (ms).
void MostraPrevia(const QString& nome, const FigurasPrevia& f, double alvo);

} // namespace bench
