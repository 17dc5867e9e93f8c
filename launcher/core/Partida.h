#pragma once
// The launcher's own start: the data folder from Caminho.dad (or the data-path locator when it
// is missing), the archive flag read from the company record, the printer warning.
#include "Internet.h"
#include <QString>

namespace menu {

// Reads the data folder into comum::programa().pastaDados. When Caminho.dad is missing it starts
// Localizar from the program folder, or says that neither exists, and returns false: the
// launcher then ends.
bool LeCaminhoDados();
// The company record's Morto flag; false whenever the database or the row cannot be read. The
// database is opened only for this and closed again.
bool LeArquivoMorto();
// Warns once when no default printer is installed.
void AvisaSemImpressora();

// What a finished check leads to.
enum class Conclusao { ErroConexao, MaisRecente, NovaVersao };
// A version file without a usable version counts as a failed check, never as "up to date".
Conclusao Conclui(const ResultadoVerificacao& r, const QString& versaoEmUso);

} // namespace menu
