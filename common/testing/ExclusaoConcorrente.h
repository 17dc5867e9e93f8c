#pragma once
// A document deleted on one PC while another PC has it open for editing, under the two-writer
// harness: writer 0 deletes the first document left; writer 1 reads the first document left, pauses
// as a user typing would, and saves it. The outcome of every save is kept in the table
// ResultadoEdicao (made by PreparaExclusaoConcorrente) for the check.
#include "DoisEscritores.h"
#include "core/ImpressaoDocumento.h"
#include <functional>

namespace comum::teste {

// What a save of writer 1 answered.
enum class Desfecho : char { Gravado = 'G', Alterado = 'A', Excluido = 'E' };
// The save check's answer as an outcome (Igual: the save went through).
Desfecho DesfechoDe(Conferencia c);

struct ExclusaoConcorrente {
    std::function<qint64(BancoDados&)> primeiro;     // the first document left, 0 when none
    std::function<void(BancoDados&, qint64)> exclui; // the other PC's delete
    // Reads the document as the screen would and returns its save, run after the pause.
    std::function<std::function<Desfecho(BancoDados&)>(BancoDados&, qint64, const QString& etiqueta)> edita;
    int pausaMs = 40;
};

// The command both writers run.
DoisEscritores::Comando ComandoExclusaoConcorrente(const ExclusaoConcorrente& c);

// In the fixture: the table of outcomes.
void PreparaExclusaoConcorrente(BancoDados& banco);

// Empty when all is well: no save was answered "altered" (nobody altered, documents were only
// deleted), every save answered "deleted" names a document that is gone, at least one save met a
// deletion, and `existe` (a statement with the code bound, giving a row while the document is
// stored) agrees.
QString ConfereExclusaoConcorrente(BancoDados& banco, const QString& existe);

// One record altered on two PCs at once, under the two-writer harness: each writer reads the record
// as its screen would, adds one to a count the record holds (a number, or a text read as one),
// pauses as a user typing would, and saves. Outcomes go to ResultadoEdicao
// (PreparaExclusaoConcorrente).
struct AlteracaoConcorrente {
    // Reads the record, adds one to its count, and returns its save.
    std::function<std::function<Desfecho(BancoDados&)>(BancoDados&, const QString& etiqueta)> edita;
    int pausaMs = 20;
};

DoisEscritores::Comando ComandoAlteracaoConcorrente(const AlteracaoConcorrente& c);

// Empty when all is well: `contagem` (the record's count as stored now) is the number of saves
// answered "saved" (a lost update leaves it short), no save was answered "deleted", and at least two
// saves went through and one was refused as altered.
QString ConfereAlteracaoConcorrente(BancoDados& banco, qint64 contagem);

// A whole run, called where a test function would build DoisEscritores (in a writer process the
// loop runs there and the process ends): the fixture written by `prepara`, both writers, then the
// check. `contagem` reads the record's count as stored; `existe` is ConfereExclusaoConcorrente's, and
// `tambem` the test's own check after it, when given. Empty when all is well.
QString RodaAlteracaoConcorrente(const AlteracaoConcorrente& c, const std::function<void(BancoDados&)>& prepara,
                                 const QString& contagem);
QString RodaExclusaoConcorrente(const ExclusaoConcorrente& c, const std::function<void(BancoDados&)>& prepara,
                                const QString& existe, const std::function<QString(BancoDados&)>& tambem = {});

} // namespace comum::teste
