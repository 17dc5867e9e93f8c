#pragma once
// The mix program's own error reporter: called from inside an error trap with the routine's
// label, it takes the number and description of the error being handled, appends the eight-line
// block to Dados\Erros.txt and then shows the critical box. It never raises to its caller.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace tracos {

// The error being handled: from the exception in flight (comum::ErroBanco gives its number and
// Portuguese description, any other std::exception number 0 and its text), else the last one
// DefineErro set.
void MostraErro(const QString& Rotina);
// For callers that hold the facts themselves.
void MostraErro(const QString& Rotina, int numero, const QString& descricao);
void DefineErro(int numero, const QString& descricao);

// The steps on their own, for tests.
QString TextoErroTraco(const QString& Rotina, int numero, const QString& descricao);
QStringList LinhasErroTraco(const QDateTime& momento, const QString& Rotina, int numero, const QString& descricao);
// "05/março/2009  14:07".
QString DataErroTraco(const QDateTime& momento);

} // namespace tracos
