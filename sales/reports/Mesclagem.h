#pragma once
// The merge of a sale into a document: every "[field]" of the six field lists replaced by the
// sale's, its customer's and the company's data, the item tables, the sale total with its words
// and the payment schedules inserted as blocks (paragraph presets and frame lines of
// reports/UnidadesEditor.h; the total lines of the item tables are framed top and bottom). Works on a QTextDocument and
// a plain value of the sale on screen, so it runs without windows.
#include "core/Extenso.h"
#include <QList>
#include <QString>
#include <QStringList>

class QTextCursor;
class QTextDocument;

namespace comum {
class BancoDados;
}

namespace vendas {

struct VendaMesclagem;

// One field list of the editor's popup: its command ID ("ID_Dados_Fabrica" ...), its caption
// ("Fábrica" ...) and the field names in order (a field in a document is "[" + name + "]").
struct ListaCampos {
    QString id;
    QString legenda;
    QStringList campos;
};

// The six lists in the merge's order: Fábrica, Cliente, Documento, Obra, Produtos, Pagtos.
const QList<ListaCampos>& ListasDeCampos();
// The field names of the list with that ID; empty for an unknown ID.
QStringList CamposDaLista(const QString& id);

// Replaces every occurrence of `campo` (exact text, letter case included) by `valor` in black,
// searching on after each inserted value, so a value holding its own placeholder never loops.
// With `caret`, the caret is put back at its position (clamped to the text) and selects as many
// characters from there as the value has. Returns the number of replacements. A CR LF or LF in the
// value starts a new paragraph.
int SubstituindoCampo(QTextDocument& documento, const QString& campo, const QString& valor,
                      QTextCursor* caret = nullptr);

// What the merge asks of its caller besides the document and the sale.
struct OpcoesMesclagem {
    comum::NomesMoeda moedas; // the company's currency names, read when the editor loaded
};

// Mesclando: every field of the six lists, in list order, into the document. The customer is the
// Clientes row of venda.CodigoCliente with Tipo 0; when there is none "Cliente não encontrado!"
// is shown (OK only, the program's title) and the customer fields keep their placeholders. The
// product query, the company row and the customer row are read inside; nothing is written.
// A placeholder whose value is empty stays. "Juro em Porcentagem" is the increase for the payment
// condition as a share of the items total ("###0.0" + "%"); a product name too long for the room
// before an item table's first column is followed by a line break, its columns on the next line. Throws
// comum::ErroBanco on a database failure (the fields merged up to then stay merged, as in the editor the user can
// undo). With `caret`, it ends where the last replacement or insertion left it.
void Mesclando(QTextDocument& documento, const VendaMesclagem& venda, comum::BancoDados& banco,
               const OpcoesMesclagem& opcoes, QTextCursor* caret = nullptr);

} // namespace vendas
