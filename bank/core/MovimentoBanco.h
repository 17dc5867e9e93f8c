#pragma once
// One bank movement (a row of BancosControle) as the register's entry frame edits it: the defaults of
// each kind, the save check, and the save and deletion. A save is one transaction: the categories
// it names, the cheque counter, both balances and the movement row; a deletion takes the movement
// out of the balances in the same transaction as it deletes the row. The balances move by the row
// as stored, not as the window last showed it, so a movement changed or deleted meanwhile by another
// PC is counted once. CodigoCompra (the payables program's purchase) is never written here.
#include "CategoriasBanco.h"
#include "ListasBanco.h"
#include "Operacao.h"
#include "SaldosBanco.h"
#include "core/ImpressaoDocumento.h"
#include "core/Moeda.h"
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace comum {
class BancoDados;
}

namespace banco {

// Column lengths: the boxes take no more.
constexpr int TamanhoNumCheque = 12;
constexpr int TamanhoFavorecido = 50;
constexpr int TamanhoHistorico = 100;
// The largest amount a movement takes, 999.999.999.999,99 either sign: its cents stay exact in the
// DOUBLE columns, and an amount typed past it, which the money type would clip, never reaches a balance.
constexpr comum::Moeda MaiorValor = comum::Moeda::deDezMilesimos(9'999'999'999'999'900LL);

struct Movimento {
    qint64 Codigo = 0; // 0 for a new movement
    qint64 CodigoBanco = 0;
    qint64 CodigoConta = 0;           // level-2 category; a save sets it from the names
    Operacao Tipo = Operacao::Cheque; // column Operacao
    QString NumCheque;
    QString Historico;
    QString Favorecido;
    comum::Moeda Valor; // a magnitude; the kind gives its direction
    bool Nominal = false;
    bool Cruzado = false;
    bool Conciliado = false;
    QDate DataEmissao;
    QDate DataPagamento; // invalid: stored as Null
    // An alteration: the fingerprint of the row as the screen read it (LeMovimento, LeParaAlterar).
    QByteArray Impressao;
};

// The movement of that code, with its fingerprint; nullopt when it is gone.
std::optional<Movimento> LeMovimento(comum::BancoDados& banco, qint64 Codigo);
// The columns of a movement the register shows and writes.
const comum::FormaDocumento& FormaMovimento();

// The register's row of a movement read afresh for an alteration, with its fingerprint in the same
// read; linha empty when the movement is gone or no longer in this account.
struct MovimentoLido {
    std::optional<LinhaBanco> linha;
    QByteArray impressao;
};
MovimentoLido LeParaAlterar(comum::BancoDados& banco, qint64 codigoBanco, qint64 Codigo);
// True while the account is stored (another PC may delete it while its register is open).
bool ContaExiste(comum::BancoDados& banco, qint64 CodigoBanco);

// What choosing a kind puts in the entry frame (PreenchendoLancamento and the marks). The category
// defaults are names, resolved only when the movement is saved.
struct PadraoOperacao {
    bool LimpaNumero = false; // every kind but the cheque empties the number box
    QDate DataEmissao;
    QString Favorecido;
    QDate DataPagamento; // invalid: the box stays empty
    QString Setor;
    QString Categoria;
    QString Historico;
    bool Conciliado = false;
    bool Nominal = false;
    bool Cruzado = false;
    bool MarcasLivres = true; // the three marks and the pay date editable (cheque only)
};
// DescricaoConta is the account's description, the debit's payee.
PadraoOperacao PadraoDaOperacao(Operacao tipo, const QDate& hoje, const QString& DescricaoConta);

// The box a save finds missing, in the order the check looks: the cheque number (cheque only; a
// number that reads 0), the issue date, payee and history (blank after trimming), the value (0),
// then the group and account category boxes (blank). The values are the register's TextoC indexes;
// Valor stands for the value box VrCheque.
enum class CampoMovimento {
    Nenhum = -1,
    Numero = 0,
    DataEmissao = 1,
    Favorecido = 2,
    Setor = 4,
    Categoria = 5,
    Historico = 6,
    Valor = 7
};
CampoMovimento CampoFaltando(const Movimento& m, const NomesCategoria& nomes);
// The title of comum::TextoFaltaCompletar in the register: "Preenchimento de Dados" (information icon).
QString TituloFaltaCompletar();
// The deletion's three-line question and its title "Exclusão de Registro" (Yes/No, No default).
QString TextoExclusao();
QString TituloExclusao();

struct ResultadoGravacao {
    CampoMovimento Faltando = CampoMovimento::Nenhum; // not Nenhum: refused, nothing written
    qint64 Codigo = 0;                                // the movement's code (a new one's as given)
    CategoriaGravada Categoria;                       // the CodigoConta written and what was added
    bool ChequeElevado = false;                       // NumUltimoCheque raised to this cheque
    QString NumCheque;                                // the number saved
    bool NumeroTrocado = false;                       // the cheque's number was another's: NumCheque is the next free
    SaldosConta Saldos;                               // the account's balances after the save
    QString LegendaAtual;                             // "Saldo Atual ..."
    QString LegendaBanco;                             // "Saldo Conciliado ..."
    // Not Igual: another PC changed or deleted the altered movement since it was read; nothing written.
    comum::Conferencia Conferencia = comum::Conferencia::Igual;
    bool ContaExcluida = false;      // the register's account is gone; nothing written
    bool NumeroDestaConexao = false; // NumeroTrocado: the number was taken by a cheque saved here
};

// Gravando: checks the movement (CampoFaltando), then, inside the transaction, that its account is
// still stored (ContaExcluida) and that an altered movement is the one read (Conferencia), and saves it with Codigo 0
// as a new row, else over the stored row of that code, in one transaction: categories found or added in the kind's
// family, a cheque's number checked against the account's other cheques (ChequeLivre) and the counter raised, an
// altered movement's stored values taken out of the balances and the new ones put in, then the row (Cancelado and Marca
// false). Throws comum::ErroBanco and leaves nothing written when the database refuses: a text longer than its column
// (3163), a lock (3260), an old account of a movement moved away deleted meanwhile (3167), an amount beyond MaiorValor
// or a balance it would carry past the money type (6, "Estouro").
ResultadoGravacao GravandoMovimento(comum::BancoDados& banco, const Movimento& m, const NomesCategoria& nomes);

struct ResultadoExclusao {
    bool Excluido = false; // false: the movement was already gone and no balance moved
    SaldosConta Saldos;
    QString LegendaAtual;
    QString LegendaBanco;
};
// Excluindo: takes the stored movement out of its account's balances and deletes it, in one
// transaction. CodigoBanco is the register's account, whose captions come back either way.
ResultadoExclusao ExcluindoMovimento(comum::BancoDados& banco, qint64 Codigo, qint64 CodigoBanco);

} // namespace banco
