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
// The folder of the running executable with its final separator ("/opt/lumetra/Programas/").
QString PastaDoExecutavel();
// Sets programa().pastaPrograma to the executable's folder.
void CaminhoPrograma();

} // namespace comum
