#pragma once
// Paths built as the suite builds them: a relative name appended to the program folder or to the
// data folder exactly as written (a data folder without its final separator joins the name
// directly), then each component found without regard to case.
#include <QString>

namespace comum {

// Text of folder + relative with '/' separators, resolved against the file system.
QString JuntaCaminho(const QString& pasta, const QString& relativo);
// JuntaCaminho with programa().pastaPrograma and programa().pastaDados.
QString NoPrograma(const QString& relativo);
QString NosDados(const QString& relativo);
// A file the installation carries (pictures, sounds, help): in the program folder, or in the data
// folder when the program folder has none; the program folder's path when neither has it. The data
// folder is not touched when the program folder holds the file, so an unreachable server never
// delays it. A help set counts as installed as its ".chm" name or as the folder of its pages.
QString NaInstalacao(const QString& relativo);
// The folder of the running executable with its final separator ("/opt/lumetra/Programas/").
QString PastaDoExecutavel();
// Sets programa().pastaPrograma to the executable's folder.
void CaminhoPrograma();

// The data folder a Caminho.dad names: its first line, UTF-8 or Windows-1252 (LePrimeiraLinha),
// without the blanks and tabs an editor leaves unseen at its end (Windows drops them from a path
// too). Nothing else changes: no separator is added. ok=false when the file cannot be read.
QString LeCaminhoDad(const QString& arquivo, bool* ok = nullptr);
// Writes programa's Caminho.dad naming pastaDados (with its final separator), as an installation
// lays it out: UTF-8, one line ended by CR LF, replaced only once fully written.
bool GravaCaminhoDad(const QString& pastaPrograma, const QString& pastaDados);

} // namespace comum
