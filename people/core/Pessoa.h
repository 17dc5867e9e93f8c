#pragma once
// A person's record as the window shows and edits it: texts as typed, the activity and the two
// cities by name (the save turns them into codes).
#include "core/Cursor.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace comum {
class BancoDados;
class Cursor;
struct FonteCursor;
struct FormaDocumento;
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
    // What the screen read: the row's fingerprint (comum::ImpressaoDocumento under FormaPessoa;
    // empty when the person was not read so) and the two cities' codes with the names shown.
    QByteArray impressao;
    struct CidadeLida {
        qint64 codigo = 0;
        QString nome;
    };
    std::array<CidadeLida, 2> cidadesLidas{}; // billing, then the other address
};

// The columns of Clientes the registry reads and writes: the save check's shape. The average delay
// and the active mark are kept by other commands and stay out.
const comum::FormaDocumento& FormaPessoa();

// The person of that code with the fingerprint of the row, read as one moment, so what is shown and
// what the save compares with are the same; nothing when the row is gone. Throws comum::ErroBanco.
std::optional<Pessoa> LePessoa(comum::BancoDados& banco, qint64 codigo);

// The current row of a cursor over Clientes, with the activity and city names looked up; a code
// without a row gives an empty name.
Pessoa PessoaDoCursor(comum::BancoDados& banco, const comum::Cursor& c);
QString NomeCidade(comum::BancoDados& banco, qint64 codigo);
QString NomeAtividade(comum::BancoDados& banco, qint64 codigo);
// The state of the first city of that name (compared as a value), empty when none or no state.
QString EstadoDaCidade(comum::BancoDados& banco, const QString& cidade, bool* achou = nullptr);

// The people of one kind in name order: the window's current records.
comum::FonteCursor FontePessoas(int tipo);
// Every list the window browses: the people of each kind.
QList<comum::ListaNomeada> ListasPessoas();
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
