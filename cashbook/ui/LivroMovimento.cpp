// The cash book's day and filter rows, the day counter, the views, the search result and the
// filtered browse.
#include "Livro.h"
#include "ProcLivro.h"
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "core/NavegacaoLivro.h"
#include "core/Programa.h"
#include "core/Sons.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/BotoesMovimento.h"
#include "ui/CampoNumero.h"
#include "ui/ListaLinhas.h"
#include "ui/ProcurarFiltro.h"
#include <QApplication>
#include <QFrame>
#include <QPalette>
#include <QPushButton>
#include <algorithm>

namespace caixa {

namespace {

const QString SufixoMorto = QStringLiteral("   [Arq. Mortos Carregados]");

// The day drawn again after a step; a read that fails is reported under the handler's name, as
// its other steps are, and the window goes on with what it shows.
void Redesenha(Livro& j, const QString& rotina, bool diaMudou = true) {
    try {
        if (diaMudou)
            j.NumerandoDiario();
        else
            j.ContaDiario();
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(rotina, e.descricao(), e.numero());
    }
}

} // namespace

void Livro::montaMovimento() {
    if (botoes_) return;
    QWidget* pai = pasta_ && pasta_->parentWidget() ? pasta_->parentWidget() : centralWidget();
    botoes_ = new comum::BotoesMovimento(pai ? pai : this,
                                         {QStringLiteral("primeiro registro"), QStringLiteral("registro anterior"),
                                          QStringLiteral("mês anterior"), QStringLiteral("próximo mês"),
                                          QStringLiteral("próximo registro"), QStringLiteral("último registro")});
    // The rows of this window make no sound when the pointer passes over them.
    botoes_->defineSomAoPassar(false, false);
    connect(botoes_, &comum::BotoesMovimento::movimentoClicado, this, &Livro::Movimento_Click);
    connect(botoes_, &comum::BotoesMovimento::filtroClicado, this, &Livro::MoveFiltro_Click);
    // Over the buttons the right click is the window background's: the pop-up of the active control.
    connect(botoes_, &comum::BotoesMovimento::menuPedido, this, [this](QWidget* botao) {
        QWidget* foco = focusWidget();
        MenuBotao(foco ? foco : botao);
    });
}

void Livro::PosicionandoMovimento(QWidget* Controle, bool Jeito) {
    if (botoes_ && Controle) botoes_->AjustandoBarras(Controle, Jeito);
}

void Livro::MoveFiltroVer(QWidget* Controle, bool Jeito) {
    if (botoes_ && Controle) botoes_->MoveFiltroVer(Controle, Jeito);
}

void Livro::NumerandoDiario() {
    ContaDiario();
    PreenchendoDia();
}

void Livro::ContaDiario() {
    // A new entry has no day among the others yet: the counter waits for its save.
    QString t;
    if (!comum::programa().EstaInserindo)
        t = TotalDias >= 1 ? QStringLiteral("%1/%2").arg(PosicaoDia).arg(TotalDias) : QStringLiteral("0/0");
    if (!t.isEmpty() && Status()) {
        if (NavegacaoVisivel())
            Status()->defineTexto(3, QStringLiteral("Diário ") + t);
        else if (FiltroVisivel())
            Status()->defineTexto(3, QString::number(TotalFiltro) +
                                         (TotalFiltro == 1 ? QStringLiteral(" Diário ") : QStringLiteral(" Diários ")) +
                                         t);
    }
    if (botoes_) {
        if (NavegacaoVisivel())
            botoes_->HabilitaPorPosicao(PosicaoDia, TotalDias);
        else
            botoes_->HabilitaFiltroPorPosicao(PosicaoFiltro, TotalFiltro);
    }
}

void Livro::PosicionaDia(const QDate& dia) {
    if (dia.isValid()) DiaAtual = dia;
    const Dias dias = DiasDistintos(banco(), VisaoAtual(), DiaAtual);
    TotalDias = dias.Total;
    PosicaoDia = dias.Posicao;
}

bool Livro::VaiParaUltimo() {
    const QDate ultimo = UltimoDia(banco(), VisaoAtual());
    if (!ultimo.isValid()) return false;
    PosicionaDia(ultimo);
    // The day's last entry: its running balance is the day's end balance.
    const DiaListado dia = caixa::PreenchendoDia(banco(), VisaoAtual(), ultimo, 0);
    if (!dia.Linhas.isEmpty()) CodigoAtual = dia.Linhas.last().Codigo;
    return true;
}

void Livro::Movimento_Click(int indice) {
    comum::TocaSom(7);
    if (TotalDias < 2) return;
    try {
        PosicionaDia(PassoDia(banco(), VisaoAtual(), indice, DiaAtual, DiaExibido));
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Erro no Movimento_Click"), e.descricao(), e.numero());
    }
    Redesenha(*this, QStringLiteral("Erro no Movimento_Click"));
}

void Livro::SaiDoFiltro() {
    if (!FiltroVisivel()) return;
    MoveFiltroVer(Pasta(), false);
    PosicionandoMovimento(Pasta(), true);
    // The day stays as drawn: only the counter and the buttons change (no second day sum).
    Redesenha(*this, QStringLiteral("Erro no Move_Click"), DiaExibido != DiaAtual);
}

void Livro::ResultadoFiltro() {
    TotalFiltro = Procura()->Abre(banco(), VisaoAtual());
    if (TotalFiltro < 0) return; // cancelled: the day shown stays
    if (!comum::AvisaEncontrados(TotalFiltro)) return;
    PosicionandoMovimento(Pasta(), false);
    MoveFiltroVer(Pasta(), true);
    PosicaoFiltro = 1;
    try {
        PosicionaDia(PassoMarcado(banco(), VisaoAtual(), 0, DiaAtual));
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Erro no Move_Click"), e.descricao(), e.numero());
    }
    Redesenha(*this, QStringLiteral("Erro no Move_Click"));
}

void Livro::MoveFiltro_Click(int indice) {
    comum::TocaSom(7);
    if (TotalDias == 0) return;
    try {
        QDate d;
        switch (indice) {
        case 0:
            d = PassoMarcado(banco(), VisaoAtual(), 0, DiaAtual);
            PosicaoFiltro = 1;
            break;
        case 1:
            d = PassoMarcado(banco(), VisaoAtual(), 1, DiaAtual);
            PosicaoFiltro = std::max(PosicaoFiltro - 1, 1);
            break;
        case 2:
            // The day shown stays; only the rows change places.
            SaiDoFiltro();
            return;
        case 3:
            d = PassoMarcado(banco(), VisaoAtual(), 3, DiaAtual);
            PosicaoFiltro = std::max(std::min(PosicaoFiltro + 1, TotalFiltro), 1);
            break;
        case 4:
            d = PassoMarcado(banco(), VisaoAtual(), 4, DiaAtual);
            PosicaoFiltro = std::max(TotalFiltro, 1);
            break;
        default:
            return;
        }
        PosicionaDia(d);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Erro no Move_Click"), e.descricao(), e.numero());
    }
    Redesenha(*this, QStringLiteral("Erro no Move_Click"));
}

void Livro::Clicando(int Jeito) {
    comum::BarraComandos* m = Menu();
    const auto habilita = [m](std::initializer_list<const char*> ids, bool sim) {
        if (!m) return;
        for (const char* id : ids)
            m->Habilita(QString::fromUtf8(id), sim);
    };
    if (Jeito == 0) {
        if (Pasta()) Pasta()->hide();
        PosicionandoMovimento(Pasta(), false);
        habilita({"ID_Gravar", "ID_Cancelar", "ID_ArquivoMorto", "ID_Novo", "ID_Alterar", "ID_Excluir", "ID_Filtrar"},
                 false);
        return;
    }
    if (Pasta()) Pasta()->show();
    PosicionandoMovimento(Pasta(), true);
    // Saving and cancelling belong to an insert or alter, never to a view just chosen.
    habilita({"ID_Gravar", "ID_Cancelar"}, false);
    const caixa::Visao visao = VisaoAtual();
    if (visao == caixa::Visao::Todos)
        habilita({"ID_ArquivoMorto", "ID_Novo", "ID_Alterar", "ID_Excluir", "ID_Filtrar"}, true);
    else
        habilita({"ID_ArquivoMorto", "ID_Novo", "ID_Alterar", "ID_Excluir"}, false);

    QString legenda = visao == caixa::Visao::Entradas ? QStringLiteral("Livro Caixa - Entradas")
                      : visao == caixa::Visao::Saidas ? QStringLiteral("Livro Caixa - Saídas")
                                                      : QStringLiteral("Livro Caixa");
    // While archive months are loaded every view says so.
    if (MortoCarregado) legenda += SufixoMorto;
    setWindowTitle(legenda);
    if (comum::ListaLinhas* l = Lista()) {
        QPalette p = l->palette();
        p.setColor(QPalette::Base, visao == caixa::Visao::Todos ? QColor(255, 255, 255)
                                                                : QApplication::palette().color(QPalette::Button));
        l->setPalette(p);
    }

    bool temDia = false;
    try {
        temDia = VaiParaUltimo();
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Estado: Entrada e Saida"), e.descricao(), e.numero());
        return;
    }
    if (!temDia) {
        // A view without entries: nothing to show, nothing to step to.
        if (Lista()) Lista()->Limpa();
        DiaLista = {};
        SaldosDoDia = {};
        LimpandoCampos();
        TotalDias = 0;
        PosicaoDia = 0;
        HabilitaModo(QStringLiteral("Visualizar"));
        if (botoes_) botoes_->HabilitaPorPosicao(0, 0);
        try {
            MostraSaldoAtual();
        } catch (const comum::ErroBanco& e) {
            comum::MostraErro(QStringLiteral("Estado: Entrada e Saida"), e.descricao(), e.numero());
        }
        if (ValorInicial()) ValorInicial()->DefineValor(comum::Moeda());
        if (ValorFinal()) ValorFinal()->DefineValor(comum::Moeda());
        if (Status()) Status()->defineTexto(3, QStringLiteral("Diário 0/0"));
        return;
    }
    HabilitaModo(QStringLiteral("Visualizar"));
    // The day list shows the view's last entry and its running balance in ValorSaldo(0).
    Redesenha(*this, QStringLiteral("Estado: Entrada e Saida"));
}

} // namespace caixa
