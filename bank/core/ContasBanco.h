#pragma once
// The bank accounts behind the accounts window: the list in its order and positions in it, one
// account as the record shows it, the checks before a save, the save of a new or altered account
// with the bank list, and the delete. Each write is one transaction; the window asks its questions
// before and shows what the result says after.
#include "core/ContaBancaria.h"
#include "core/Cursor.h"
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

namespace comum {
class BancoDados;
struct FormaDocumento;
} // namespace comum

namespace banco {

// The account list: by bank name, then those the company holds an account at (Aberta, an empty one
// read as false) first; the code keeps the order of equal rows stable.
comum::FonteCursor FonteContas();
// The list the accounts window browses.
QList<comum::ListaNomeada> ListasContas();
// Rows of the account list (0 when empty).
int TotalDeRegistros(comum::BancoDados& banco);
// Position from 1 of that account in the list's order; 0 when it is not there (deleted meanwhile).
// Found by code, so each of several accounts of one bank name finds its own place.
int PosicaoDaConta(comum::BancoDados& banco, qint64 codigo);

// The two drop-down lists filled at load.
struct ListasConta {
    // Bank name field: every account's NomeBanco in list order, then the bank list's names by name.
    QStringList nomes;
    QList<qint64> numerosDosNomes; // each name's extra value: its bank-list number, 0 for an account's
    // Bank number field: the bank list's numbers in its name order.
    QStringList numeros;
};
ListasConta LeListasConta(comum::BancoDados& banco);

// The five fields and the box as MostraConta fills them.
struct ContaMostrada {
    qint64 CodigoBanco = 0;      // CodigoBancoAtual
    comum::ContaBancaria campos; // number, name, description, agency, account, open box
    // The fields show the account's own columns, its stored NomeBanco included; this says whether
    // the bank list has the account's number.
    bool naLista = true;
    QByteArray impressao; // the fingerprint of the columns shown, read with them
};
// The account of that code; nullopt when it is gone.
std::optional<ContaMostrada> MostraConta(comum::BancoDados& banco, qint64 codigo);
// The columns the accounts window reads and writes; the balances and the cheque counter belong to
// the movements, so another PC's movement never refuses an account's save.
const comum::FormaDocumento& FormaConta();

// Box limits of the record's texts (name, description, agency, account), within their columns.
constexpr int LimiteNome = 75;
constexpr int LimiteDescricao = 75;
constexpr int LimiteAgencia = 12;
constexpr int LimiteConta = 12;

// CampoEmBranco: the first field (0 number, 1 name, 2 description, 3 agency, 4 account) that blocks a
// save, -1 when none. A number that is not a whole number from 0 to 2147483647 counts as blank.
int CampoEmBranco(const comum::ContaBancaria& campos);
// Its message, shown with TituloCampoEmBranco(); empty for -1.
QString TextoCampoEmBranco(int campo);
inline QString TituloCampoEmBranco() {
    return QStringLiteral("Preencher campo");
}

// What a pick in the number (0) or name (1) list fills, while inserting or altering: by number, the
// list's name into name and description (both emptied when the list lacks the number); by name, the
// list's number when the name is there, and the description takes the name field's text. Other
// fields change nothing.
comum::ContaBancaria EscolhendoBanco(const QList<comum::BancoConhecido>& bancos, int campo,
                                     comum::ContaBancaria campos);

// MedidasPadrao: the default cheque layout a new account gets (the nine top, left, width triples).
comum::LayoutCheque MedidasPadrao();

enum class SituacaoGravacao {
    Gravada,
    Incompleta, // CampoEmBranco refused a field; nothing written, the edit stays open
    Repetida,   // a new account equal to a stored one; nothing written, the insert is cancelled
    Alterada,   // another PC changed the account since it was shown; nothing written
    Excluida,   // another PC deleted it; nothing written
};

struct GravacaoConta {
    SituacaoGravacao situacao = SituacaoGravacao::Incompleta;
    int campo = -1;   // Incompleta: the field that gets the focus
    QString mensagem; // Incompleta, Repetida: the message
    QString titulo;   // and its title
    // An alteration changed the bank name: the window shows TextoMudouNome() (OK only, no icon, the
    // program's title) after the save.
    bool mudouNome = false;
    // The bank list got a row for this number: the window adds the number and the name to its lists.
    bool bancoNovo = false;
    qint64 codigo = 0; // the account saved, current afterwards (reselected by its code)
    int posicao = 0;   // its RegistroAtual in the re-read list
    int total = 0;     // TotalRegistros
};

inline QString TextoContaRepetida() {
    return QStringLiteral("Banco, Agência e Conta já cadastrado");
}
inline QString TituloContaRepetida() {
    return QStringLiteral("Banco e conta já cadastrado");
}
inline QString TextoMudouNome() {
    return QStringLiteral("Alteração com mudança de nome do Banco");
}

// Gravando with 0. codigo 0 inserts a new account: refused when a stored one has the same bank name,
// description, agency and account (whole values, letter case ignored), else written with the new
// account's starting values and MedidasPadrao. Otherwise alters that account; nomeSalvo is the name
// field's text when the alteration started and impressao the fingerprint of what was shown
// (ContaMostrada::impressao): an account changed or deleted since is not written (Alterada,
// Excluida), checked first inside the transaction. Both append the bank list when it lacks the number
// (an existing list row is never changed). Texts are stored as typed; agency and account empty when
// the box is cleared. One transaction; throws comum::ErroBanco with nothing written (3163 for a text
// too long for its column).
GravacaoConta GravandoConta(comum::BancoDados& banco, qint64 codigo, const comum::ContaBancaria& campos,
                            const QString& nomeSalvo, const QDate& hoje, const QByteArray& impressao = {});

// PodeExcluirBanco: true when no movement of the account has a cheque number worth more than 0.
bool PodeExcluirBanco(comum::BancoDados& banco, qint64 codigo);
// The questions before a delete: always the first (title "Excluir", Yes/No); the second (No the
// default) when PodeExcluirBanco is false.
inline QString PerguntaExcluirConta() {
    return QStringLiteral("Apaga todos registros desta conta bancária?");
}
inline QString TituloExcluirConta() {
    return QStringLiteral("Excluir");
}
inline QString PerguntaChequesEmitidos() {
    return QStringLiteral("Já houve emissão de cheques deste banco antes.\rDeseja mesmo assim excluir este banco?");
}
inline QString TituloChequesEmitidos() {
    return QStringLiteral("Banco com cheques emitidos anteriormente");
}
// With no account at all: shown with the title "Alterar" or "Excluir".
inline QString TextoSemRegistro() {
    return QStringLiteral("Não tem nenhum registro");
}
// After deleting the last account left (title "Excluindo Nome", OK only); the fields are cleared.
inline QString TextoUltimoExcluido() {
    return QStringLiteral("Excluindo o último Registro");
}
inline QString TituloUltimoExcluido() {
    return QStringLiteral("Excluindo Nome");
}

// The refusals of a delete (title TituloExcluirConta(), information icon): the account's movements
// would be lost from the month files or from the archive months loaded back.
inline QString TextoContaNoArquivoMorto() {
    return QStringLiteral("Esta conta tem lançamentos conciliados no arquivo morto e não pode ser excluída.");
}
inline QString TextoArquivoMortoCarregado() {
    return QStringLiteral("Há meses do arquivo morto carregados. A conta não pode ser excluída enquanto eles "
                          "estiverem carregados.");
}

// The month files ("<yyyymm>morto.mdb") of the archive folder that hold a movement of the account,
// by name. Attaches each file in turn, so it runs outside any transaction; a month file that cannot
// be read throws comum::ErroBanco.
QStringList ArquivosMortosDaConta(comum::BancoDados& banco, const QString& pastaMorto, qint64 codigo);

struct ExclusaoConta {
    bool excluida = false; // false: another PC had deleted it already, or refused (mensagem)
    QString mensagem;      // a refusal: nothing deleted
    int movimentos = 0;    // movements deleted with the account
    qint64 atual = 0;      // the account current afterwards: the next in the list, else the last; 0 none
    int posicao = 0;       // its RegistroAtual, read back from the list
    int total = 0;         // TotalRegistros
};
// Deletes the account row and its movements in one transaction. Refused, with nothing deleted,
// when archive months are loaded (DadosEmpresa.Morto, read inside the transaction) or when a month
// file of `pastaMorto` holds a movement of the account; an empty `pastaMorto` skips the file check.
// Must be called with no transaction open.
ExclusaoConta ExcluindoConta(comum::BancoDados& banco, qint64 codigo, const QString& pastaMorto);

} // namespace banco
