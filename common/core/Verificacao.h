#pragma once
// The full check of the database file, kept off the way to the main window: asked for when a
// program meets a damaged file during its run or did not end cleanly, run at the next start.
//
// A request is a small file beside the database (Empresa.mdb.verificar), so it reaches every
// program on every PC that shares the data folder. The mark of a run that has the database open
// is a per-user setting of the program, so a crash or a kill on this PC is seen at its next start.
#include <QString>

namespace comum {

// Asks for the full check of this database file at the next start of any program.
void MarcaVerificacaoCompleta(const QString& caminhoBanco);

// The pending request: empty when none, else a text that differs for every request made.
QString PedidoVerificacaoCompleta(const QString& caminhoBanco);

// Clears the request once a full check passed or a repair was made. pedido is what
// PedidoVerificacaoCompleta returned before the check: a request made during the check stays.
void LimpaVerificacaoCompleta(const QString& caminhoBanco, const QString& pedido);

// The file that holds the request.
QString ArquivoVerificacao(const QString& caminhoBanco);

// Records that this run of the program has the database open. true when an earlier run of the
// same program on this PC had it open and ended without DesmarcaBancoEmUso (a crash, a kill, a
// power cut); runs of it that are still alive do not count.
bool MarcaBancoEmUso(const QString& caminhoBanco);

// The clean end of this run: the mark of MarcaBancoEmUso goes away.
void DesmarcaBancoEmUso(const QString& caminhoBanco);

} // namespace comum
