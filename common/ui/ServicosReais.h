#pragma once
// The services of a real run: message boxes, input box, sounds, help pages, programs and links,
// clock, per-user settings, printers and file choosers.
#include <QString>

namespace comum {

// Installs the real services for the rest of the run (the start-up calls it first).
void InstalaServicosReais();

// The page of a help set for a context number: "Ajuda/Duvavoza.chm" is the folder
// "Ajuda/Duvavoza/" of HTML pages, "index.html" its table of contents (topic 0) and "<n>.html"
// each topic. Empty when the set or the topic is missing.
QString PaginaAjuda(const QString& arquivoAjuda, int contexto);

// The narrowest a message box may be for its title to fit the window manager's title bar: the
// caption in bold and the bar's icon, buttons and margins.
int LarguraParaTitulo(const QString& titulo);

// A message box text as shown: the suite joins lines with a carriage return alone.
QString TextoParaTela(const QString& texto);

} // namespace comum
