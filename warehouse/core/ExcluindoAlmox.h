#pragma once
// Deleting the current record of a warehouse view: a tool out on a lending and an employee who holds
// a tool stay; a lending deleted while open gives its tool back to the warehouse.
#include <QString>

namespace comum {
class BancoDados;
}

namespace almox {

enum class FimExclusao {
    Excluido,      // deleted; the view stands on the next record (or the new last one)
    Ultimo,        // the view's only record was deleted: "Excluindo o último Registro"
    SemRegistro,   // the view is empty: "Não tem nenhum registro"
    EmUso,         // a tool out on a lending: "Não pode excluir patrimônio em uso"
    ComPatrimonio, // an employee holding a tool: "Não pode excluir funcionário com patrimônio"
};

struct Exclusao {
    FimExclusao fim = FimExclusao::SemRegistro;
    QString texto; // the message the window shows, empty after a plain deletion
    QString titulo;
    bool icone = false;               // information icon (the last-record message has none)
    bool ferramentaDevolvida = false; // an open lending was deleted: the lendable list changed
};

// The message of an empty view for a command ("Alterar", "Excluir").
Exclusao SemRegistro(const QString& comando);

// ExcluindoRegistro after the user confirmed "Apaga este Registro?": deletes the current record of
// the view in one transaction, the in-use checks made inside it against the table, then reopens the
// view on the record that follows (or the new last one). Throws ErroBanco with nothing deleted and
// the view unchanged.
Exclusao ExcluindoRegistro(comum::BancoDados& banco, int visao);

} // namespace almox
