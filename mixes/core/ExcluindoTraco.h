#pragma once
// Deleting a mix row and keeping the in-use rule: the in-use variant of a mix that products use
// hands its flag to the lowest-numbered other variant of its name, or the deletion is refused;
// the last row of a mix number that products use is never deleted. One transaction: the flag
// clearing, the hand-over and the delete land together or not at all.
#include "GravandoTraco.h"
#include <QString>
#include <QStringList>

namespace comum {
class BancoDados;
}

namespace tracos {

enum class SituacaoExclusao {
    Excluido,  // the row is gone
    Recusado,  // "Único traço em Uso": nothing changed
    NaoExiste, // another PC deleted the row already: nothing to do
    Falhou,    // the database refused: nothing changed, `texto`/`titulo` hold the message
};

struct ExclusaoTraco {
    SituacaoExclusao situacao = SituacaoExclusao::Falhou;
    TrocaPlantao troca;        // the hand-over, when the rule ran
    QString nome;              // NomeTraco of the deleted row
    bool nomeRemovido = false; // no row of that name is left: the name list drops it
    qint64 total = 0;          // rows left (TotalRegistros)
    QString texto, titulo;
};

// The deletion alone, one transaction, no message.
ExclusaoTraco ExcluiTraco(comum::BancoDados& banco, qint64 codigo);

// The deletion of `ExcluindoTraco` after its question was answered Yes: the write, then its
// messages ("Novo traço de Plantão", "Único traço em Uso" ending "Portanto, não pode ser
// excluído.", a database failure) through the message service.
ExclusaoTraco ExcluindoTracoConfirmado(comum::BancoDados& banco, qint64 codigo);

// Number of products made of mix number codTraco.
qint64 TracoUsando(comum::BancoDados& banco, qint64 codTraco);
// Number of mix rows (all variants) of mix number codTraco.
qint64 ContandoCodigoTraco(comum::BancoDados& banco, qint64 codTraco);
// The mix number of a stored name (its lowest variant; case-insensitive); 0 when no row has it.
qint64 AchandoCodigoTraco(comum::BancoDados& banco, const QString& nome);
// The stored mix names, each once, by name.
QStringList NomesDosTracos(comum::BancoDados& banco);
// Number of mix rows in use, over all mixes.
qint64 ContandoTracosEmUso(comum::BancoDados& banco);
// Whether the company row says the archive files are loaded (false without a row).
bool LendoMortoCarregado(comum::BancoDados& banco);

// The hand-over inside the caller's transaction: clears the flags of the name and sets it on its
// lowest-numbered variant other than the row `codigo` that gives it up; with no other variant sets
// it back on that row (trocou false). Shows nothing: MostraTrocaPlantao does, after the commit.
TrocaPlantao TrocandoPlantao(comum::BancoDados& banco, const QString& nome, qint64 codigo);
// The same hand-over from the variant of that name and number (row 0 when there is none), in its
// own transaction. Throws comum::ErroBanco and leaves the flags as they were.
TrocaPlantao TrocandoPlantaoDaVariante(comum::BancoDados& banco, const QString& nome, qint64 variante);

} // namespace tracos
