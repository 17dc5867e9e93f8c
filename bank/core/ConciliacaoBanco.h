#pragma once
// Reconciliation of an account's movements against a statement date: the selection rule and count
// while rows are picked, the projected reconciled balance, and Conciliando, which toggles every
// selected movement and moves SaldoBanco in one transaction.
#include "bank/core/ListasBanco.h"
#include "core/Moeda.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace comum {
class BancoDados;
}

namespace banco {

// Only cheques stay selected in selection mode; the other kinds are entered already reconciled.
bool PodeSelecionar(const LinhaBanco& linha);
// "Nenhum lancto. selecionado", "Um lancto. selecionado", "n lanctos. selecionados".
QString TextoSelecao(int selecionados);

struct Projecao {
    comum::Moeda Saldo;
    QString Legenda; // LegendaSaldoBanco(Saldo)
};
// FazendoContas: what SaldoBanco would become if the selected rows were toggled now. A row shown
// reconciled takes its signed value back, one shown open adds it. Writes nothing.
Projecao FazendoContas(comum::Moeda saldoBanco, const QList<LinhaBanco>& selecionadas);
// The same from the account's stored SaldoBanco (an empty one 0); 3021 when the account is gone.
Projecao FazendoContas(comum::BancoDados& banco, qint64 codigoBanco, const QList<LinhaBanco>& selecionadas);

// A selected row: its movement and the flag the list shows for it.
struct Selecionada {
    qint64 Codigo = 0;
    bool ConciliadoMostrado = false;
};

struct Conciliada {
    qint64 Codigo = 0;
    bool Encontrado = false; // false: gone or moved to another account; the window says Mensagem
    bool Mudou = false;      // the stored flag changed (and SaldoBanco moved by it)
    LinhaBanco Linha;        // the movement as stored afterwards (when found): text and picture
};

struct ResultadoConciliacao {
    bool Gravado = false;     // false: nothing written (Erro says why)
    QString Erro;             // "Data de Conciliação inválida." when a row would be reconciled without a date
    QList<Conciliada> Linhas; // one per selected row, in the order given
    comum::Moeda SaldoBanco;  // stored afterwards
    QString Legenda;          // LegendaSaldoBanco(SaldoBanco)
    int NaoEncontrados = 0;   // rows the window reports with Mensagem, one box each
};
// The text of the box shown for each selected row whose movement is no longer found.
inline QString MensagemNaoEncontrado() {
    return QStringLiteral("registro não encontrado");
}

// Conciliando: in one transaction, each selected movement of the account is set to the opposite of
// the flag the list shows (reconciled: Conciliado true and DataPagamento the statement date; undone:
// false and no date). SaldoBanco moves from its stored value by the stored value and kind of each
// movement whose stored flag actually changes, so a row another PC toggled meanwhile moves nothing
// twice; an empty SaldoBanco becomes 0 even with nothing selected. Throws comum::ErroBanco (3167 when
// the account itself is gone) and leaves nothing written.
ResultadoConciliacao Conciliando(comum::BancoDados& banco, qint64 codigoBanco, const QList<Selecionada>& selecionadas,
                                 const QDate& dataDoExtrato);

} // namespace banco
