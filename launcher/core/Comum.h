#pragma once
// The launcher's own sound player, help opener and error reporter. They follow the common ones
// but number the sounds 1 and 2, send the tutorial number to its own help file and word the
// error report differently.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace menu {

inline const QString TituloPrograma = QStringLiteral("Sistema Lumetra");

enum Som { SomPassa = 1, SomClique = 2 };

// The running version as major.minor.revision in plain decimal ("4.0.1").
QString VersaoEmUso();

// A file the installation carries (sounds, help, pictures): comum::NaInstalacao, the program
// folder first, so the launcher keeps its pictures and help with the data folder out of reach.
QString ArquivoDaInstalacao(const QString& relativo);

void TocaSom(int numero);
// Help file chosen by context: 11111 the tutorial at its default page, 30001 and above the shared
// file, anything else the launcher's own file.
void Ajuda(int contexto);
// Appends the error block to Dados\Erros.txt in the data folder and shows the report.
void MostraErro(const QString& rotina, long numero, const QString& descricao);

// The lines MostraErro writes for an error at a given moment (without the file's header).
QStringList BlocoDeErro(const QDateTime& momento, const QString& rotina, long numero, const QString& descricao);

} // namespace menu
