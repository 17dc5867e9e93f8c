#pragma once
// The fingerprint of a stored document: a digest of its header row and of the rows of its detail
// tables. A screen keeps the fingerprint of what it read; a save compares it with the stored one
// inside its own transaction, so a document another PC changed or deleted meanwhile is never written
// over, and no lock is held while the user edits.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class QSqlRecord;

namespace comum {

class BancoDados;

// A record's tables: the header, keyed by Chave, and the detail tables whose column ChaveDetalhes
// (Chave when empty) holds the header's key. Colunas names the header's columns the check compares;
// empty, every column. Table and column names are the program's constants, never typed text.
//
// The rule every program's Colunas keep: a column leaves the fingerprint only when the screen never
// writes it. A column whose stored value the save takes from the screen stays in, so another PC's
// change of it refuses the save instead of being undone. A column the screen never writes may leave:
// what other commands move (stock, reservations, a balance, a counter, the costs and marks of a price
// update, a search mark), which the save then leaves as stored or works out from the stored row
// inside its own transaction, or writes only when the clerk changed it in this edit (what the clerk
// typed is saved over the other command's value). Such a change must not refuse the save, and a
// stale screen must never write it back.
struct FormaDocumento {
    QString cabecalho;
    QString chave = QStringLiteral("Codigo");
    QStringList detalhes;
    QStringList colunas = {};
    QString chaveDetalhes = {};
};

// Gathers the rows of one read. A column Marca is left out everywhere: it is a search's mark, not part
// of the document. The detail rows are sorted, so the digest does not depend on the engine's order.
class Impressao {
public:
    explicit Impressao(qsizetype partes = 0) : detalhes_(partes) {}
    void cabecalho(const QSqlRecord& linha);
    void detalhe(qsizetype parte, const QSqlRecord& linha);
    // Empty when no header row was given (the document is gone).
    QByteArray digest();

private:
    QByteArray cabecalho_;
    QList<QList<QByteArray>> detalhes_;
};

// The stored document's fingerprint, read as one moment; empty when the header row is gone. Two
// reads give the same digest exactly when nothing of these rows changed in between. Throws
// comum::ErroBanco.
QByteArray ImpressaoDocumento(BancoDados& banco, const FormaDocumento& forma, qint64 codigo);

enum class Conferencia {
    Igual,    // the stored document is the one shown
    Alterado, // changed since it was read (or the screen kept no fingerprint)
    Excluido, // deleted since it was read
};
// The check a save runs first, inside its transaction.
Conferencia ConfereDocumento(BancoDados& banco, const FormaDocumento& forma, qint64 codigo, const QByteArray& mostrada);

// What the user is told when the check refuses a save ("Este documento foi alterado em outro
// computador ou programa." / "... excluído em outro computador."); nothing written in either case.
// The window then reads the record and its list again. Nome is the record's word in the program's
// own texts ("documento", "registro", "relatório"; all masculine).
void AvisaDocumentoAlterado(const QString& nome = QStringLiteral("documento"));
void AvisaDocumentoExcluido(const QString& nome = QStringLiteral("documento"));
// The same for a command that had nothing of the screen's to write (a receipt, a statement, a
// delete asked for): only "Este documento foi excluído em outro computador.".
void AvisaDocumentoPedidoExcluido(const QString& nome = QStringLiteral("documento"));
// Either message, by the check's answer; nothing for Igual.
void AvisaConferencia(Conferencia c, const QString& nome = QStringLiteral("documento"));

} // namespace comum
