#pragma once
// The error reporter: a block appended to Dados\Erros.txt, the error sound and the
// "Tratamento de Erros" box. It never stops the program and never raises to its caller.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace comum {

// For an engine error (ErroBanco) the box shows the Portuguese description only; the log's
// description line adds the engine's own text after it, in brackets.
void MostraErro(const QString& Rotina, const QString& descricao, int numero);

// Its steps on their own, for the launcher's variant and for tests.
QString TextoMensagemErro(const QString& Rotina, const QString& descricao, int numero);
// The eight lines of one block (the last one empty).
QStringList LinhasErro(const QDateTime& momento, const QString& Rotina, const QString& descricao, int numero);
// Appends the block whole, writing the header first when the file is new (or was left empty); false when
// the log could not be written, which then is as it was (no log is left without its header).
bool GravaErro(const QString& arquivo, const QStringList& bloco);
// The description as the log keeps it: an engine error's own (English) text follows the
// Portuguese one in brackets.
QString DescricaoNoLog(int numero, const QString& descricao);
// "Versão 4.0.1" of the build.
QString VersaoSimples();

} // namespace comum
