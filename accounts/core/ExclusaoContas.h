#pragma once
// Deleting one account of the chart: the refusals in their order, the neighbour that becomes
// current, and the delete of exactly one row in one transaction. Nothing is deleted in cascade.
#include "GravacaoContas.h"
#include <QtGlobal>
#include <optional>

namespace comum {
class BancoDados;
class Cursor;
} // namespace comum

namespace contas {

// The refusals made before the question: an item tied to a product or input (item view), then an
// empty list. codigoAtual: the current account of the list in use, nullopt when there is none.
std::optional<Aviso> RecusaAntesDaPergunta(comum::BancoDados& banco, int nivel, int totalRegistros,
                                           std::optional<qint64> codigoAtual);

// The question by level ("Deseja excluir este Setor?" ...), Yes and No with No the default.
Aviso PerguntaExclusao(int nivel);

// The account that becomes current once the current row of the list is deleted: the next row, or
// the previous one for the last row; nullopt when it is the list's only row. Reads the column
// NivelCategoria<nivel>.Codigo and leaves the list back on the row it was on.
std::optional<qint64> VizinhoNaLista(comum::Cursor& lista, int nivel);

struct ResultadoExclusao {
    bool Excluido = false;
    // The list is rebuilt: after a delete, and after "Não encontrei registro" (the row was gone).
    bool Recarregar = false;
    std::optional<Aviso> Mensagem; // the refusal or the notice
};

// After Yes: the lock (naming the account), the children, an item used by the sale or purchase
// lines of its category, a Grupo used by cash-book or bank entries, a Setor named by a purchase or
// sale line, a Grupo or Conta marked in a report definition; then the row by its code.
// Everything is read and deleted inside one transaction, so a child or an entry saved meanwhile on
// another PC keeps its account. Throws comum::ErroBanco with nothing deleted.
ResultadoExclusao ExcluiConta(comum::BancoDados& banco, int nivel, qint64 codigo);

struct Exclusao {
    ResultadoExclusao Resultado;
    std::optional<qint64> Vizinho; // the code to make current after the rebuild
};
// ExcluiConta of the list's current row, with its neighbour chosen first. When Excluido and Vizinho
// is nullopt the list is left empty: the window shows AvisoUltimoRegistro and empties its fields.
Exclusao Excluindo(comum::BancoDados& banco, comum::Cursor& lista, int nivel);

// "Excluindo o último Registro", title "Excluindo Nome", OK and no icon.
Aviso AvisoUltimoRegistro();

} // namespace contas
