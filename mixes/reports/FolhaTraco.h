#pragma once
// The one-page sheet of a mix and the page set-up of the preview that shows it. The sheet's
// preview window (a stored mix) and the wizard's result page (a mix just computed) both run the
// set-up first and then draw the sheet from a working-values record.
#include "core/CarregandoTraco.h"
#include "reports/Documento.h"
#include <QString>
#include <memory>

namespace tracos {

struct Trabalho;

// What the last set-up found, whichever window ran it. The page is portrait, with the same margin
// on every side; the sheet reads the margins and the page width back from here.
struct ConfiguracaoFolha {
    int EstadoImpressora = 0; // 0 ready, 1 the printer did not keep portrait, 2 no usable printer
    int AlturaPagina = 0;     // twips
    int LarguraPagina = 0;
    double Margem = 500;
    int Zoom = 70; // the zoom the preview starts from
};
ConfiguracaoFolha& Configuracao();

// Fills Configuracao() from the printer service (no printer installed: PDF, on A4); for state 1
// or 2 plays the error sound and shows the message. The caller goes on in every state.
void ConfigurandoFolha();

// The sheet of the mix in `t`, as one document whose title is `legenda`, " [", the mix title and
// "]": the caption of the window that shows it. A stored mix (estado().FolhaAberta) prints its
// status, dates, weight and prices from `registro`; a mix of the wizard prints none of them.
// Null, and nothing drawn, in printer state 2.
std::shared_ptr<comum::Documento> ImprimindoTraco(const QString& legenda, const Trabalho& t,
                                                  const RegistroTraco& registro = {});

// The four parts of a volume proportion "1:a:b:c", blanks trimmed; empty when the text has fewer
// than three colons (the reading sentence is then left out).
QStringList PartesProporcao(const QString& texto);

} // namespace tracos
