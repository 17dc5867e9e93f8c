// The lists the views browse, the record counter with the buttons it enables, the browse and
// filter rows under the panel shown, the search result with the filtered browse, and the switch
// between the Setor, Grupo, Conta, Item and reports views.
#include "Contas.h"
#include "ProContas.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Erros.h"
#include "core/ListasContas.h"
#include "core/PlanoContas.h"
#include "core/Programa.h"
#include "core/Sons.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/BotoesMovimento.h"
#include "ui/CaixaEntrada.h"
#include "ui/ProcurarFiltro.h"
#include <QApplication>
#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <algorithm>
#include <memory>

namespace contas {

namespace {

// The items this connection's last search marked: another PC's search never changes them.
const QString Marcado = comum::CondicaoMarcado(QStringLiteral("NivelCategoria4.Codigo"));

bool NumaLinha(const comum::Cursor& c) {
    return !c.BOF() && !c.EOF();
}

// The level a list was opened for, told by its table (0 when it names none).
int NivelDaLista(const comum::Cursor& c) {
    for (int n = 1; n < NiveisConta; ++n)
        if (c.fonte().tabela.compare(TabelaNivel(n), Qt::CaseInsensitive) == 0) return n;
    return 0;
}

int NivelDoId(const QString& id) {
    if (id == QLatin1String("ID_Setor")) return 1;
    if (id == QLatin1String("ID_Grupo")) return 2;
    if (id == QLatin1String("ID_Conta")) return 3;
    if (id == QLatin1String("ID_Item")) return 4;
    return 0;
}

} // namespace

void Contas::montaMovimento() {
    if (botoes_) return;
    QWidget* pai = pasta_ && pasta_->parentWidget() ? pasta_->parentWidget() : centralWidget();
    botoes_ = new comum::BotoesMovimento(
        pai ? pai : this, {QStringLiteral("primeiro registro"), QStringLiteral("registro anterior"),
                           QStringLiteral("Volta um nível abaixo"), QStringLiteral("Avança um nível acima"),
                           QStringLiteral("próximo registro"), QStringLiteral("último registro")});
    // Only the filter row sounds on hover; its first button counts as entered already.
    botoes_->defineSomAoPassar(false, true);
    botoes_->defineUltimoInicial(0);
    connect(botoes_, &comum::BotoesMovimento::movimentoClicado, this, &Contas::Movimento_Click);
    connect(botoes_, &comum::BotoesMovimento::filtroClicado, this, &Contas::MoveFiltro_Click);
    // The pop-up is the one of the control that has the focus, not of the button clicked.
    connect(botoes_, &comum::BotoesMovimento::menuPedido, this, [this](QWidget* botao) {
        QWidget* foco = focusWidget();
        MenuBotao(foco ? foco : botao);
    });
}

// ---- The lists ---------------------------------------------------------------------------------

void Contas::OrdenarContas() {
    const int i = ListaEmUso;
    const int nivel = i == 0 ? 4 : NivelAtual;
    const size_t li = static_cast<size_t>(i);
    try {
        TextoSQL = TextoListaNivel(nivel);
        if (!Dados(i) || NivelDaLista(*Dados(i)) != nivel)
            DefineDados(i, std::make_unique<comum::Cursor>(banco(), FonteListaNivel(nivel)));
        // Run again (rows other PCs stored count too) and back on CodigoAchado, else the first row.
        const int posicao = ReconstroiLista(*Dados(i), nivel, CodigoAchado);
        TotalRegistros[li] = Dados(i)->RecordCount();
        RegistroAtual[li] = posicao;
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Ordenar Nomes"), e.descricao(), e.numero());
    }
    if (TotalRegistros[li] == 0) {
        RegistroAtual[li] = 0;
        LimpandoCampos();
        return;
    }
    ContandoRegistros();
}

int Contas::TotalDeRegistros() {
    comum::Cursor* c = DadosEmUso();
    if (!c) return 0;
    try {
        c->Requery();
        return c->RecordCount();
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Total de Registros"), e.descricao(), e.numero());
    }
    return 0;
}

int Contas::Encontrar(comum::CaixaEntrada* caixa, const QString& texto) const {
    if (!caixa || caixa->Quantidade() < 1) return 0;
    return caixa->Procura(texto);
}

void Contas::LimpandoCampos() {
    for (int k = 0; k < 5; ++k) {
        comum::CaixaEntrada* c = ListaEmUso == 1 ? (k < 4 ? Texto(k) : nullptr) : Combo(k);
        if (c) c->DefineTexto(QString());
    }
}

void Contas::ContandoRegistros() {
    if (comum::programa().Editando()) return; // insert and alter keep their own counter
    const size_t L = static_cast<size_t>(ListaEmUso);
    const int T = TotalRegistros[L], P = RegistroAtual[L], K = TotalEncontrado;
    QString s;
    try {
        const comum::Cursor* c = DadosEmUso();
        // A row being added has no place yet: no text.
        if (c && c->EditMode() == comum::Cursor::Modo::Incluindo)
            s.clear();
        else if (!c || c->BOF())
            s = T > 0 ? QStringLiteral("1/%1").arg(T) : QStringLiteral("0/0");
        else if (c->EOF())
            s = QStringLiteral("%1/%1").arg(T);
        else
            s = QStringLiteral("%1/%2").arg(P).arg(T);
    } catch (const comum::ErroBanco&) {
    }
    if (!s.isEmpty() && Status()) {
        if (NavegacaoVisivel() || T == 0)
            Status()->defineTexto(3, QStringLiteral("Registro ") + s);
        else if (FiltroVisivel())
            Status()->defineTexto(3, QString::number(K) +
                                         (K == 1 ? QStringLiteral(" Registro ") : QStringLiteral(" Registros ")) + s);
    }
    if (botoes_) {
        if (NavegacaoVisivel())
            botoes_->HabilitaPorPosicao(P, T);
        else
            botoes_->HabilitaFiltroPorPosicao(PosicaoFiltro, K);
    }
    MostrandoRegistro();
}

// ---- Layout ------------------------------------------------------------------------------------

void Contas::Refrescando() {
    QWidget* area = centralWidget() ? centralWidget() : this;
    const int W = area->width(), H = area->height();
    const int R = Movimento(0) ? Movimento(0)->height() : 0;
    // Centred in the area between the bands and the status bar, the button row under the panel.
    const auto centra = [&](QFrame* painel, int abaixo) {
        painel->move(std::max(0, (W - painel->width()) / 2), std::max(0, (H - painel->height() - abaixo) / 2));
    };
    if (linhas_ && !linhas_->isHidden()) {
        centra(linhas_, R);
        // Both rows by their own rules: the filter row keeps its sixths after a resize.
        if (botoes_) botoes_->Posiciona(linhas_);
        linhas_->update();
    } else if (pasta_ && !pasta_->isHidden()) {
        centra(pasta_, R);
        if (botoes_) botoes_->Posiciona(pasta_);
    } else if (relatos_ && !relatos_->isHidden()) {
        centra(relatos_, 0);
    }
    ContandoRegistros();
}

void Contas::ArrumandoBotoes(QWidget* painel, bool mostra) {
    if (botoes_ && painel) botoes_->AjustandoBarras(painel, mostra);
}

void Contas::MoveFiltroVer(QWidget* painel, bool mostra) {
    if (botoes_ && painel) botoes_->MoveFiltroVer(painel, mostra);
}

// ---- Moves -------------------------------------------------------------------------------------

void Contas::Movimento_Click(int indice) {
    comum::TocaSom(7);
    const size_t L = static_cast<size_t>(ListaEmUso);
    comum::Cursor* c = DadosEmUso();
    if (TotalRegistros[L] <= 1 || !c) return;
    try {
        RegistroAtual[L] = MovendoLista(*c, ListaEmUso == 0 ? 4 : NivelAtual, indice);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Erro no Movimento_Click"), e.descricao(), e.numero());
    }
    ContandoRegistros();
}

void Contas::MoveFiltro_Click(int indice) {
    comum::TocaSom(7);
    const size_t L = static_cast<size_t>(ListaEmUso);
    comum::Cursor* c = DadosEmUso();
    if (TotalRegistros[L] <= 0 || !c) return;
    try {
        switch (indice) {
        case 0:
            c->FindFirst(Marcado);
            PosicaoFiltro = 1;
            break;
        case 1:
            if (c->BOF() || (!c->FindPrevious(Marcado) && c->BOF())) c->FindFirst(Marcado);
            PosicaoFiltro = std::max(PosicaoFiltro - 1, 1);
            break;
        case 2:
            MoveFiltroVer(Pasta(), false);
            ArrumandoBotoes(Pasta(), true);
            break;
        case 3:
            if (c->EOF() || (!c->FindNext(Marcado) && c->EOF())) c->FindLast(Marcado);
            PosicaoFiltro = std::min(PosicaoFiltro + 1, TotalEncontrado);
            break;
        case 4:
            c->FindLast(Marcado);
            PosicaoFiltro = TotalEncontrado;
            break;
        default:
            return;
        }
        if (NumaLinha(*c)) RegistroAtual[L] = c->AbsolutePosition() + 1;
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Erro no Move_Click"), e.descricao(), e.numero());
    }
    ContandoRegistros();
}

void Contas::SaiDoFiltro() {
    if (!FiltroVisivel()) return;
    MoveFiltroVer(Pasta(), false);
    ArrumandoBotoes(Pasta(), true);
    ContandoRegistros();
}

void Contas::ResultadoFiltro() {
    if (ListaEmUso != 0) return; // the search browses items: it is offered in the item view only
    const int achados = Procura()->Abre(banco());
    TotalEncontrado = achados;
    if (achados < 0) return; // cancelled: nothing shown, nothing changes
    // The items read again, back on the one shown: items another PC stored since the list was
    // read can be among the marked ones, and the counter must count them.
    const size_t L = static_cast<size_t>(ListaEmUso);
    if (comum::Cursor* c = DadosEmUso()) {
        try {
            const qint64 mostrado = NumaLinha(*c) ? CodigoDaLinha(*c, 4) : 0;
            RegistroAtual[L] = ReconstroiLista(*c, 4, mostrado);
            TotalRegistros[L] = c->RecordCount();
        } catch (const comum::ErroBanco& e) {
            comum::MostraErro(QStringLiteral("Ordenar Nomes"), e.descricao(), e.numero());
        }
    }
    if (!comum::AvisaEncontrados(achados)) {
        ContandoRegistros();
        return;
    }
    ArrumandoBotoes(Pasta(), false);
    MoveFiltroVer(Pasta(), true);
    PosicaoFiltro = 1;
    if (comum::Cursor* c = DadosEmUso()) {
        try {
            if (c->FindFirst(Marcado)) RegistroAtual[L] = c->AbsolutePosition() + 1;
        } catch (const comum::ErroBanco& e) {
            comum::MostraErro(QStringLiteral("Erro no Move_Click"), e.descricao(), e.numero());
        }
    }
    ContandoRegistros();
}

// ---- The view switch ---------------------------------------------------------------------------

void Contas::TrocaVisao(const QString& id) {
    comum::BarraComandos* m = Menu();
    if (!m) return;
    const bool baixo = m->Estado(id);
    const auto habilita = [m](std::initializer_list<const char*> ids, bool sim) {
        for (const char* i : ids)
            m->Habilita(QString::fromLatin1(i), sim);
    };
    const auto travaMorto = [&] {
        if (MortoCarregado) habilita({"ID_Incluir", "ID_Alterar", "ID_Excluir"}, false);
    };
    // The code current in the level being left, found again when the level comes back. Only a
    // list of that very level is read: another list holds that column as a parent's code.
    const auto lembra = [&] {
        if (relatos_ && !relatos_->isHidden()) relatos_->hide();
        if (NivelAtual < 1 || NivelAtual > 4) return;
        const comum::Cursor* c = DadosEmUso();
        if (!c || NivelDaLista(*c) != NivelAtual || !NumaLinha(*c)) return;
        try {
            UltimoCodigo[static_cast<size_t>(NivelAtual - 1)] = CodigoDaLinha(*c, NivelAtual);
        } catch (const comum::ErroBanco&) {
        }
    };
    // A filter row never stays under a panel that goes away.
    const auto tiraFiltro = [&] {
        if (FiltroVisivel()) MoveFiltroVer(Pasta(), false);
    };

    if (id == QLatin1String("ID_Relatorios")) {
        if (baixo) {
            if (pasta_) pasta_->hide();
            if (linhas_) linhas_->hide();
            if (botoes_) botoes_->HabilitandoNavegacao(false);
            tiraFiltro();
            if (relatos_) relatos_->show();
            habilita({"ID_Incluir", "ID_Alterar", "ID_Excluir"}, true);
            habilita({"ID_Filtrar"}, false);
            if (QListWidget* l = Lista()) {
                if (IndiceRelatorioEscolhido >= l->count()) IndiceRelatorioEscolhido = 0;
                if (IndiceRelatorioEscolhido != 0 || l->count() > 0) {
                    // A new choice raises the list's click itself; the same one is clicked here.
                    const int antes = l->currentRow();
                    l->setCurrentRow(IndiceRelatorioEscolhido);
                    if (antes == IndiceRelatorioEscolhido) ListaClicada();
                }
            }
            travaMorto();
        } else {
            if (relatos_) relatos_->hide();
            habilita({"ID_Incluir", "ID_Alterar", "ID_Excluir", "ID_Filtrar"}, false);
        }
        Refrescando();
        return;
    }

    const int nivel = NivelDoId(id);
    if (nivel == 4) {
        if (baixo) {
            lembra();
            NivelAtual = 4;
            if (MortoCarregado)
                habilita({"ID_Incluir", "ID_Alterar", "ID_Excluir"}, false);
            else
                habilita({"ID_Incluir", "ID_Alterar", "ID_Excluir", "ID_Filtrar"}, true);
            MostrandoItens();
        } else {
            habilita({"ID_Incluir", "ID_Alterar", "ID_Excluir", "ID_Filtrar"}, false);
            tiraFiltro();
            if (pasta_) pasta_->hide();
            ArrumandoBotoes(pasta_, false);
        }
        Refrescando();
        return;
    }
    if (nivel < 1) return;
    if (baixo) lembra();
    NivelAtual = nivel;
    LimpandoCampos();
    if (baixo) {
        habilita({"ID_Incluir", "ID_Alterar", "ID_Excluir"}, true);
        MostrandoLinhas();
    } else {
        habilita({"ID_Incluir", "ID_Alterar", "ID_Excluir"}, false);
        if (linhas_) linhas_->hide();
        ArrumandoBotoes(linhas_, false);
        habilita({"ID_Filtrar"}, false);
    }
    travaMorto();
    Refrescando();
}

void Contas::MostrandoItens() {
    if (Menu()) {
        Menu()->MostraBarra(QStringLiteral("Barra1"), true);
        Menu()->MostraBarra(QStringLiteral("Barra2"), false);
    }
    ListaEmUso = 0;
    HabilitaModo(QStringLiteral("Visualizar"));
    if (pasta_) pasta_->show();
    if (linhas_) linhas_->hide();
    ChecaProduto(true);
    ArrumandoBotoes(pasta_, true);
    try {
        if (!Dados(0)) DefineDados(0, std::make_unique<comum::Cursor>(banco(), FonteListaNivel(4)));
        TotalRegistros[0] = TotalDeRegistros();
        if (TotalRegistros[0] < 1) {
            RegistroAtual[0] = 0;
            return;
        }
        comum::Cursor& c = *Dados(0);
        c.MoveFirst();
        // A remembered item deleted meanwhile leaves the list on its first row.
        if (UltimoCodigo[3] >= 1) PosicionaNoCodigo(c, 4, UltimoCodigo[3]);
        RegistroAtual[0] = c.AbsolutePosition() + 1;
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("MostrandoItens"), e.descricao(), e.numero());
        return;
    }
    ContandoRegistros(); // shows the row too
}

void Contas::MostrandoLinhas() {
    const int L = NivelAtual;
    if (L < 1 || L > 3) return;
    // The box of the level shown in blue on the tooltip colour, the others as usual.
    const QPalette normal = QApplication::palette();
    for (int k = 0; k < 4; ++k) {
        comum::CaixaEntrada* t = Texto(k);
        if (!t || !t->editor()) continue;
        QPalette p = t->editor()->palette();
        p.setColor(QPalette::Text, k == L ? QColor(0, 0, 255) : normal.color(QPalette::Text));
        p.setColor(QPalette::Base, normal.color(k == L ? QPalette::ToolTipBase : QPalette::Base));
        t->editor()->setPalette(p);
    }
    static const char* const legendas[] = {"", "Plano de Contas - Setor", "Plano de Contas - Grupo",
                                           "Plano de Contas - Conta"};
    if (NovoRotulo()) NovoRotulo()->setText(QString::fromUtf8(legendas[L]));
    TextoSQL = TextoListaNivel(L);
    try {
        DefineDados(1, std::make_unique<comum::Cursor>(banco(), FonteListaNivel(L)));
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("MostrandoLinhas"), e.descricao(), e.numero());
        return;
    }
    if (Menu()) {
        Menu()->MostraBarra(QStringLiteral("Barra1"), true);
        Menu()->MostraBarra(QStringLiteral("Barra2"), false);
    }
    if (FiltroVisivel()) MoveFiltroVer(Pasta(), false);
    ListaEmUso = 1;
    TotalRegistros[1] = Dados(1)->RecordCount(); // just run: no second run to count it
    HabilitaModo(QStringLiteral("Visualizar"));
    if (pasta_) pasta_->hide();
    if (linhas_) linhas_->show();
    ChecaProduto(false);
    ArrumandoBotoes(linhas_, true);
    HabilitaMenus(true);
    try {
        if (TotalRegistros[1] < 1) {
            RegistroAtual[1] = 0;
        } else {
            comum::Cursor& c = *Dados(1);
            c.MoveFirst();
            const qint64 codigo = UltimoCodigo[static_cast<size_t>(L - 1)];
            if (codigo >= 1) PosicionaNoCodigo(c, L, codigo);
            RegistroAtual[1] = c.AbsolutePosition() + 1;
        }
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("MostrandoLinhas"), e.descricao(), e.numero());
    }
    ContandoRegistros();
}

} // namespace contas
