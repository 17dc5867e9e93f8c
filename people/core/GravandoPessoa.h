#pragma once
// Saving a person: the name checks, the activity and city steps and the write of the whole
// Clientes row, in one transaction.
#include "Pessoa.h"
#include <QStringList>

namespace pessoas {

enum class EstadoNome { Aceito, EmBranco, Existente };

// A name blank once trimmed, or already held by another person of the same kind (compared
// without regard to letter case or the blanks at its ends). codigo: the person being altered,
// whose own name does not count.
EstadoNome VerificaNome(comum::BancoDados& banco, int tipo, const QString& nome, qint64 codigo = 0);

// The activity step: the code of the kind's activity of that name (trimmed), added when missing;
// 0 for an empty text.
qint64 AtividadeDe(comum::BancoDados& banco, int tipo, const QString& nome);

// The city step: the code of the first city of that name (trimmed), added with the state when
// missing (its name appended to novas); 0 for an empty name. An existing city takes a different
// non-empty state; an empty state never clears the one it has.
qint64 CidadeDe(comum::BancoDados& banco, const QString& cidade, const QString& estado, QStringList& novas);

struct Gravacao {
    qint64 codigo = 0;        // the person's code (new for an insertion)
    qint64 atividade = 0;     // AtividadeAtual after the save
    QStringList cidadesNovas; // cities added to Cidades
};

// Writes the person of kind `tipo`: a new row when p.codigo is 0, else that row only. Every column
// of the record, the search mark cleared. Checks nothing about the name (VerificaNome does).
// One transaction; throws comum::ErroBanco and leaves nothing written.
Gravacao GravandoPessoa(comum::BancoDados& banco, int tipo, const Pessoa& p);

} // namespace pessoas
