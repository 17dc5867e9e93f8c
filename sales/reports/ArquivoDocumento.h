#pragma once
// The document editor's files: open, save and insert in every format of the editor's extension
// table, by the last three characters of the name in any letter case.
//   TXM, PED, ORC and any other: native layout (code 23, the 26-byte page record, then our own
//        lossless body); code 20, an older layout without page record, is read too
//   RTF: our own reader and writer, page attributes included
//   HTM, TML: Qt's HTML with the page size and margins in its head
//   TXT: plain text, read as UTF-8 or Windows-1252, written Windows-1252 with CR LF
//   DOC: refused (Word cannot be read here)
// Pure functions: they return the message the window shows; the document changes only on success.
#include "reports/UnidadesEditor.h"
#include <QByteArray>
#include <QString>

class QTextCursor;
class QTextDocument;

namespace vendas {

enum class FormatoArquivo { Nativo, Rtf, Html, Texto, Word };
// By the last three characters of the name, upper-cased.
FormatoArquivo FormatoDoNome(const QString& caminho);

struct ResultadoArquivo {
    bool ok = false;
    QString mensagem; // empty on success; the text to show otherwise
    explicit operator bool() const { return ok; }
};

// OpenFile: replaces the document's text, page record and logo switch (native files) by the
// file's; RTF and HTML set only the page values they give. On failure nothing changes:
// "Não consegue se abrir arquivo: " + path, "Tipo de Arquivo Errado: " + path (native code other
// than 20 and 23); a .doc name adds the line "O formato Word (.doc) não é suportado.".
ResultadoArquivo AbrindoArquivo(QTextDocument& documento, const QString& caminho);
// SaveFile: writes the document in the format of the name. "Não se consegue abrir o arquivo: " +
// path when the file cannot be written, "Não se consegue salvar o arquivo: " + path when the body
// fails (and for .doc, with the Word line). A failed save leaves any earlier file as it was.
ResultadoArquivo GravandoArquivo(QTextDocument& documento, const QString& caminho);
// InsertTextProc: a name ending in RTF (any case) is inserted at the cursor as RTF, any other as
// plain text; "Não se consegue inserir o arquivo: " + path on failure, the text unchanged.
ResultadoArquivo InserindoArquivo(QTextCursor& cursor, const QString& caminho);

// The pieces, for the merge, the templates and the tests.
constexpr qint32 CodigoLayoutAntigo = 20;
constexpr qint32 CodigoLayout = 23;
// A whole native file: code 23, the record (paper position written as 0), then the body.
QByteArray ArquivoNativo(QTextDocument& documento);
// The body alone: a self-describing binary serialisation of the text, its formats, tables,
// frame lines, tab stops, images and the logo switch.
QByteArray CorpoNativo(QTextDocument& documento);
// Replaces the document by the body; false (document unchanged) when the body is damaged.
bool LeCorpoNativo(QTextDocument& documento, const QByteArray& corpo);

QByteArray ParaRtf(QTextDocument& documento);
// Replaces the document by the RTF; the page attributes it gives (greater than 0) go into
// pagina. false (document unchanged) when it is no RTF.
bool DeRtf(QTextDocument& documento, const QByteArray& rtf, RegistroPagina& pagina);
// Inserts the RTF's text and formats at the cursor.
bool InsereRtf(QTextCursor& cursor, const QByteArray& rtf);

QByteArray ParaHtml(QTextDocument& documento);
// pasta: where relative picture names are looked for.
bool DeHtml(QTextDocument& documento, const QByteArray& html, RegistroPagina& pagina, const QString& pasta = {});

QByteArray ParaTexto(const QTextDocument& documento); // Windows-1252, CR LF
QString DeTexto(const QByteArray& bytes);             // UTF-8 when valid, else Windows-1252

} // namespace vendas
