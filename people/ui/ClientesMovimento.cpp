// Record navigation under the tabs, and the filter mode that browses only the marked people.
#include "Clientes.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Erros.h"
#include "core/Navegacao.h"
#include "core/Procura.h"
#include "core/ProcuraPessoas.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include "core/Tipos.h"
#include "ui/BotoesMovimento.h"
#include "ui/ProcurarFiltro.h"
#include <QEvent>
#include <QPushButton>
#include <QTabWidget>

namespace pessoas {

namespace {

// This connection's marks: another PC's search never changes the rows this filter shows.
const QString Marcado = comum::CondicaoMarcado(QStringLiteral("Clientes.Codigo"));

} // namespace

// The order of the texts is the order of the indexes handled in Movimento_Click, from 0 for the
// first record to 5 for the last.
void Clientes::montaBotoes() {
    botoes_ = new comum::BotoesMovimento(centralWidget(),
                                         {QStringLiteral("primeiro registro"), QStringLiteral("registro anterior"),
                                          QStringLiteral("letra anterior"), QStringLiteral("próxima letra"),
                                          QStringLiteral("próximo registro"), QStringLiteral("último registro")});
    // Only the filter row plays the hover sound here.
    botoes_->defineSomAoPassar(false, true);
    connect(botoes_, &comum::BotoesMovimento::movimentoClicado, this, &Clientes::Movimento_Click);
    connect(botoes_, &comum::BotoesMovimento::filtroClicado, this, &Clientes::MoveFiltro_Click);
    connect(botoes_, &comum::BotoesMovimento::menuPedido, this, &Clientes::MenuBotao);
}

QPushButton* Clientes::Movimento(int i) const {
    return botoes_->Movimento(i);
}

QPushButton* Clientes::MoveFiltro(int i) const {
    return botoes_->MoveFiltro(i);
}

// Showing this row clears the filter flag, but hiding it leaves that flag alone. Both flags may
// therefore be false, never both true, and changing rows takes two calls: hide one, then show the
// other.
void Clientes::PosicionandoMovimento(QWidget* Controle, bool Jeito) {
    movimentoVisivel_ = Jeito;
    if (Jeito) filtroVisivel_ = false;
    botoes_->AjustandoBarras(Controle, Jeito);
}

void Clientes::MoveFiltroVer(QWidget* Controle, bool Jeito) {
    filtroVisivel_ = Jeito;
    if (Jeito) movimentoVisivel_ = false;
    botoes_->MoveFiltroVer(Controle, Jeito);
}

// Moves through all the people of the current kind. With one record or none there is nowhere to
// go, so the click ends after the sound.
void Clientes::Movimento_Click(int indice) {
    comum::TocaSom(7);
    if (TotalRegistros <= 1 || !dadosClientes_) return;
    comum::Cursor& c = *dadosClientes_;
    try {
        switch (indice) {
        case 0:
            c.MoveFirst();
            break;
        case 1:
            c.MovePrevious();
            // Stepping back from the first record leaves the cursor before it, on no record, so it
            // is brought back. MoveNext below needs the same care at the end.
            if (c.BOF()) c.MoveFirst();
            break;
        case 2:
            if (!comum::LetraAnterior(c)) c.MoveFirst();
            break;
        case 3:
            if (!comum::ProximaLetra(c)) c.MoveLast();
            break;
        case 4:
            c.MoveNext();
            if (c.EOF()) c.MoveLast();
            break;
        case 5:
            c.MoveLast();
            break;
        default:
            return;
        }
        // The cursor counts from 0 and RegistroAtual from 1, so position 0 is record 1. On a
        // database error this line is skipped and the old number stays.
        RegistroAtual = c.AbsolutePosition() + 1;
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Erro no Movimento_Click"), e.descricao(), e.numero());
    }
    NumerandoRegistro();
}

// Runs the search and, when it finds people, enters filter mode on the first marked one.
void Clientes::ResultadoFiltro() {
    if (!dadosClientes_) return;
    comum::BancoDados& banco = *comum::programa().banco;
    Achados = Procuracl()->Abre(banco, DefinicaoProcuraPessoas(TipoAtual), Tipo(TipoAtual).plural);
    // A negative result leaves before AvisaEncontrados is called. Either way out keeps the normal
    // row in place.
    if (Achados < 0 || !comum::AvisaEncontrados(Achados)) return;
    PosicionandoMovimento(pasta_, false);
    MoveFiltroVer(pasta_, true);
    try {
        if (dadosClientes_->FindFirst(Marcado)) RegistroAtual = dadosClientes_->AbsolutePosition() + 1;
    } catch (const comum::ErroBanco&) {
    }
    PosicaoFiltro = 1;
    NumerandoRegistro();
}

// Moves only among the marked people. Unlike Movimento_Click, it goes on with a single record,
// since button 2 must still be able to leave the filter.
void Clientes::MoveFiltro_Click(int indice) {
    comum::TocaSom(7);
    if (TotalRegistros < 1 || !dadosClientes_) return;
    comum::Cursor& c = *dadosClientes_;
    try {
        switch (indice) {
        case 0:
            c.FindFirst(Marcado);
            PosicaoFiltro = 1;
            break;
        case 1:
            // With no marked person further back, the search settles on the first one, and the
            // count below stops at 1 to agree with it.
            if (!c.FindPrevious(Marcado)) c.FindFirst(Marcado);
            PosicaoFiltro = std::max(1, PosicaoFiltro - 1);
            break;
        case 2:
            // Leaves the filter without moving the cursor, so browsing goes on from the person in
            // view.
            MoveFiltroVer(pasta_, false);
            PosicionandoMovimento(pasta_, true);
            break;
        case 3:
            if (!c.FindNext(Marcado)) c.FindLast(Marcado);
            // PosicaoFiltro counts within the marked people and stops at Achados: with 3 found, a
            // click at 3 gives min(3, 4), still 3.
            PosicaoFiltro = std::min(Achados, PosicaoFiltro + 1);
            break;
        case 4:
            c.FindLast(Marcado);
            PosicaoFiltro = Achados;
            break;
        default:
            return;
        }
        // This is the place in the whole list, not among the marked: the second person found may
        // be record 40.
        RegistroAtual = c.AbsolutePosition() + 1;
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Erro no Move_Click"), e.descricao(), e.numero());
    }
    NumerandoRegistro();
}

} // namespace pessoas
