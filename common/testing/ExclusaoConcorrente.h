#pragma once
// A document deleted on one PC while another PC has it open for editing, under the two-writer
// harness: writer 0 deletes the first document left; writer 1 reads the first document left, pauses
// as a user typing would, and saves it. The outcome of every save is kept in the table
// ResultadoEdicao (made by PreparaExclusaoConcorrente) for the check.
#include "DoisEscritores.h"
#include <functional>

namespace comum::teste {

// What a save of writer 1 answered.
enum class Desfecho : char { Gravado = 'G', Alterado = 'A', Excluido = 'E' };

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
// as its screen would (its fingerprint with it), pauses as a user typing, and saves its own value
// into a column of the record. The value each save read and its outcome are kept in the table
// ResultadoAlteracao (made by PreparaAlteracaoConcorrente) for the check.
struct AlteracaoConcorrente {
    qint64 codigo = 0;
    std::function<QString(BancoDados&, qint64)> valor; // the value the record holds now
    // Reads the record as the screen would and returns its save of `novo`, run after the pause.
    std::function<std::function<Desfecho(BancoDados&)>(BancoDados&, qint64, const QString& novo)> edita;
    // The value a run writes, from its label (the label itself when not given).
    std::function<QString(const QString& etiqueta)> novo;
    int pausaMs = 40;
};

// AlteracaoConcorrente::valor read by a statement with the record's code bound.
std::function<QString(BancoDados&, qint64)> ValorDe(const QString& consulta);

DoisEscritores::Comando ComandoAlteracaoConcorrente(const AlteracaoConcorrente& c);
void PreparaAlteracaoConcorrente(BancoDados& banco);

// Empty when all is well: no two saves that wrote were made over the same read (a save never wrote
// over a change it had not seen), each save that wrote read the initial value or another writing
// save's, the record holds the last of them, every refused save wrote nothing, and both a written
// save and a refused one happened. Refusals must be "alterado" (nobody deletes here).
QString ConfereAlteracaoConcorrente(BancoDados& banco, const AlteracaoConcorrente& c, const QString& inicial);

// The whole run, called where a test function would build DoisEscritores (in a writer process the
// loop runs there and the process ends): the fixture written by `prepara`, both writers, then the
// check (and `tambem`, the test's own, when given). Empty when all is well.
QString RodaAlteracaoConcorrente(const AlteracaoConcorrente& c, const std::function<void(BancoDados&)>& prepara,
                                 const QString& inicial);
QString RodaExclusaoConcorrente(const ExclusaoConcorrente& c, const std::function<void(BancoDados&)>& prepara,
                                const QString& existe, const std::function<QString(BancoDados&)>& tambem = {});

} // namespace comum::teste
