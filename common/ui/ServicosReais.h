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

// A message box text as shown: the suite joins lines with a carriage return alone, and a hyphen
// within a word or a number ("dd-mm-aaaa", "PAA-0002") is one the box does not break a line at.
QString TextoParaTela(const QString& texto);

// From now on every dialog of the run is at least as wide as LarguraParaTitulo asks for its title,
// when it shows and when its title changes: one with a fixed width grows to it, the controls of one
// without a layout moving over by half the growth, so they stay centred. The start-up installs it.
void InstalaLarguraDosDialogos();

} // namespace comum
