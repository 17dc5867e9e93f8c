#pragma once
// Saving a person: the name checks, the activity and city steps and the write of the whole
// Clientes row, in one transaction.
#include "Pessoa.h"
#include "core/ImpressaoDocumento.h"
#include <QStringList>
#include <optional>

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
// non-empty state only when it was chosen for it (digitado); an empty state never clears the one
// it has.
qint64 CidadeDe(comum::BancoDados& banco, const QString& cidade, const QString& estado, QStringList& novas,
                bool digitado = true);

struct Gravacao {
    // Igual when written; else the person another PC changed or deleted since p was read, and
    // nothing written.
    comum::Conferencia conferencia = comum::Conferencia::Igual;
    qint64 codigo = 0;        // the person's code (new for an insertion)
    qint64 atividade = 0;     // AtividadeAtual after the save
    QStringList cidadesNovas; // cities added to Cidades
};

// Writes the person of kind `tipo`: a new row when p.codigo is 0, else that row only, and only when
// it is still the one read (p.impressao, comum::ConfereDocumento first inside the transaction; a
// person read without a fingerprint is refused only when gone). Every column of the record, the
// search mark cleared. A city left as it was read keeps its row, renamed meanwhile or not. Checks
// nothing about the name (VerificaNome does). One transaction; throws comum::ErroBanco and leaves
// nothing written.
Gravacao GravandoPessoa(comum::BancoDados& banco, int tipo, const Pessoa& p);

// ---- The quick person entry of the other programs (payables, sales) ----

// The first person of the kind whose Nome equals the name (compared as the column does: letter case
// aside, blanks kept), with its activity and city names; nothing for a blank name or no such
// person. Throws comum::ErroBanco.
std::optional<Pessoa> PessoaPeloNome(comum::BancoDados& banco, int tipo, const QString& nome);

struct GravacaoRapida {
    enum Resultado { Gravado, NomeEmBranco, NomeExistente, Alterado, Excluido };
    Resultado resultado = Gravado;
    qint64 codigo = 0; // the person's Codigo
    bool atividadeNova = false;
    QString atividade;        // the activity's name as stored (trimmed); empty for none
    QStringList cidadesNovas; // cities the save added, each once
};

// Saves a quick entry's person of kind `tipo` (p.codigo 0: a new row; else that row): the name
// check (a blank name or one another person of the kind holds is refused and nothing is written),
// then the activity, the two cities and the whole row through GravandoPessoa (Alterado, Excluido:
// its check refused the save), in one transaction.
// Throws comum::ErroBanco and leaves nothing written.
GravacaoRapida GravandoPessoaRapida(comum::BancoDados& banco, int tipo, const Pessoa& p);

// The first text of the record longer than its column holds: the field's caption as the quick
// entry shows it ("Insc. Est.", "Observações") and the column's width; nothing when all fit.
struct CampoLongo {
    QString campo;
    int largura = 0;
};
std::optional<CampoLongo> CampoLongoDemais(const Pessoa& p);

} // namespace pessoas
