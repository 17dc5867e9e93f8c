#pragma once
// A person's record as the window shows and edits it: texts as typed, the activity and the two
// cities by name (the save turns them into codes).
#include <QString>
#include <QStringList>

namespace comum {
class BancoDados;
class Cursor;
struct FonteCursor;
} // namespace comum

namespace pessoas {

struct Endereco {
    QString endereco, bairro, cep, cidade, estado, contato, memo;
    // The clerk chose the state for this address in this edit; false when it was only shown from
    // the record, copied from the other address or filled in from the city. The city row is
    // shared by everybody living there: only a chosen state may change it.
    bool estadoDigitado = true;
};

struct Pessoa {
    qint64 codigo = 0;
    QString nome;
    QString atividade;
    qint64 codigoAtividade = 0;
    bool pessoaFisica = false;
    bool restricao = false;
    QString cgc, ie, fone, fax, email, url;
    Endereco com; // billing address (the Com columns)
    Endereco res; // commercial or residential address (the Res columns)
};

// The current row of a cursor over Clientes, with the activity and city names looked up; a code
// without a row gives an empty name.
Pessoa PessoaDoCursor(comum::BancoDados& banco, const comum::Cursor& c);
QString NomeCidade(comum::BancoDados& banco, qint64 codigo);
QString NomeAtividade(comum::BancoDados& banco, qint64 codigo);
// The state of the first city of that name (compared as a value), empty when none or no state.
QString EstadoDaCidade(comum::BancoDados& banco, const QString& cidade, bool* achou = nullptr);

// The people of one kind in name order: the window's current records.
comum::FonteCursor FontePessoas(int tipo);
// The names the window's lists offer, in name order: the people and the activities of one kind,
// and every city.
QStringList NomesDePessoas(comum::BancoDados& banco, int tipo);
QStringList NomesDeAtividades(comum::BancoDados& banco, int tipo);
QStringList NomesDeCidades(comum::BancoDados& banco);
// The code of the first person of that kind with exactly this name (compared as the column does);
// 0 when there is none. Read at every call, so a person saved a moment ago is found. Throws
// comum::ErroBanco.
qint64 CodigoPeloNome(comum::BancoDados& banco, int tipo, const QString& nome);

} // namespace pessoas
