#pragma once
// The cash book's entries and balances as plain calls on the database: one entry read, saved or
// deleted (each in one transaction), the distinct days and the rows of one day under a view, and
// the balances. Every balance is opening balance + receipts - payments, summed by the database on
// each amount's ten-thousandths, so no running double ever drifts a cent.
#include "core/ImpressaoDocumento.h"
#include "core/Moeda.h"
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace comum {
class BancoDados;
}

namespace caixa {

// The window's view: "ID_Todos", "ID_Entradas" (receipts only), "ID_Saidas" (payments only).
enum class Visao { Todos, Entradas, Saidas };
// The view of a tool ID; any other text is "ID_Todos".
Visao VisaoDoId(const QString& id);
QString IdDaVisao(Visao visao);
// The condition that keeps the view's rows ("" for every entry); constant text, no values.
QString FiltroVisao(Visao visao);
// The window's record source: the view's entries ordered by Data (then Codigo).
QString ConsultaVisao(Visao visao);

constexpr int TamanhoHistorico = 100;

struct Lancamento {
    qint64 Codigo = 0; // 0 for a new entry
    qint64 Categoria = 0;
    QString Historico; // stored as typed, not trimmed
    bool Entrada = true;
    comum::Moeda Valor;
    QDate Data;
    QByteArray Impressao; // an alteration: the fingerprint of the entry as the screen read it
};

// The entry of that code with its fingerprint; nullopt when it is gone.
std::optional<Lancamento> LeLancamento(comum::BancoDados& banco, qint64 codigo);
// The columns of an entry the window shows and writes.
const comum::FormaDocumento& FormaLancamento();

// Writes Categoria, Historico, Divisao false, Entrada, Valor, Data and Marca false; never
// CodVendaCompra. A new row when l.Codigo is 0, else that row. valorDigitado false (an alter that
// left the amount box alone) keeps the stored amount as it is, to all its decimals. A history over
// TamanhoHistorico characters is refused by the database (3163). An alteration is first checked
// against l.Impressao inside the transaction: an entry another PC changed or deleted since it was
// read is not written, 0 is returned and *conferencia (when given) says which. One transaction;
// throws comum::ErroBanco and leaves nothing written. Returns the entry's code.
qint64 GravandoLancamento(comum::BancoDados& banco, const Lancamento& l, bool valorDigitado = true,
                          comum::Conferencia* conferencia = nullptr);

// Deletes the entry, in one transaction; false when it was already gone.
bool ExcluindoLancamento(comum::BancoDados& banco, qint64 codigo);

// The opening balance: DadosEmpresa.SaldoCaixa, or 0 while archive months are loaded (Morto).
comum::Moeda LeSaldoInicial(comum::BancoDados& banco);

// The day sums under the view (the other kind counts 0).
struct SomasDia {
    comum::Moeda EntradasAntes, SaidasAntes, EntradasDia, SaidasDia;
};
SomasDia SomasDoDia(comum::BancoDados& banco, Visao visao, const QDate& dia);

struct SaldosDia {
    comum::Moeda Inicio; // ValorInicial: before the day's first entry
    comum::Moeda Final;  // ValorFinal: after its last
};
SaldosDia Saldos(comum::BancoDados& banco, Visao visao, comum::Moeda saldoInicial, const QDate& dia);
// The balance at the end of dia under the view, dia's entries included.
comum::Moeda SaldoAnterior(comum::BancoDados& banco, Visao visao, comum::Moeda saldoInicial, const QDate& dia);

struct Dias {
    int Total = 0;   // TotalDias: distinct entry days under the view
    int Posicao = 0; // PosicaoDia: position of the day asked, from 1; Total when it has no entry; 0 with no days
};
Dias DiasDistintos(comum::BancoDados& banco, Visao visao, const QDate& datado);
// The earliest and latest entry day under the view; invalid when the view has none.
QDate PrimeiroDia(comum::BancoDados& banco, Visao visao);
QDate UltimoDia(comum::BancoDados& banco, Visao visao);
// After deleting a day's last entry: the latest day of the whole table when the view has an entry
// on it, else invalid (the window then clears its boxes and both day counters).
QDate DiaAposExclusao(comum::BancoDados& banco, Visao visao);

// One row of the day list.
struct LinhaDia {
    QDate Data;
    QString Historico; // trimmed
    bool Entrada = true;
    comum::Moeda Valor; // as stored
    qint64 Categoria = 0;
    qint64 Codigo = 0;
};
// The six cells joined by tabs: "dd-mm-yyyy", history, Saída, Entrada (the other amount a single
// blank, the amount "##,##0.00"), Categoria, Codigo.
QString TextoDaLinha(const LinhaDia& linha);

struct DiaListado {
    QList<LinhaDia> Linhas;    // in the order of their entry (by Codigo)
    bool EntradaPadrao = true; // kind of the last row; true for an empty day
    int Mostrar = -1;          // row to show: CodigoAtual's, else the first; -1 when empty
};
// The entries of dia under the view, with the row that reselects codigoAtual.
DiaListado PreenchendoDia(comum::BancoDados& banco, Visao visao, const QDate& dia, qint64 codigoAtual);

// The running balance up to and including row `linha`: the start-of-day balance plus each row's
// receipt minus its payment, each read at the list's two decimals.
comum::Moeda SaldoLinha(comum::Moeda inicioDia, const QList<LinhaDia>& linhas, int linha);
// "Saldo até esta linha " and the balance as "##,##0.00".
QString TextoSaldoLinha(comum::Moeda saldo);

// The category boxes: groups are looked up among the groups of the entry's kind only, so a group
// name shared by a receipt and a payment group never gives a receipt a payment account.
std::optional<qint64> GrupoDoTipo(comum::BancoDados& banco, bool entrada, const QString& nome);
// The account of that name under the group; 0 when there is none.
qint64 ContaDoGrupo(comum::BancoDados& banco, qint64 grupo, const QString& nome);

} // namespace caixa
