// Record navigation under the tabs, and the filter mode that browses only the marked people.
#include "Clientes.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Erros.h"
#include "core/Navegacao.h"
#include "core/ProcuraPessoas.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include "core/Tipos.h"
#include "ui/ProcurarFiltro.h"
#include <QEvent>
#include <QPushButton>
#include <QTabWidget>

namespace pessoas {

namespace {

const QString Marcado = QStringLiteral("Marca <> 0");

} // namespace

void Clientes::montaBotoes() {
    QWidget* centro = centralWidget();
    const char* legendas[6] = {"|<", "<", "<<", ">>", ">", ">|"};
    const char* dicas[6] = {"primeiro registro", "registro anterior", "letra anterior",
                            "próxima letra",     "próximo registro",  "último registro"};
    for (int i = 0; i < 6; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(legendas[i]), centro);
        b->setObjectName(QStringLiteral("Movimento%1").arg(i));
        b->setToolTip(QString::fromUtf8(dicas[i]));
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(b, &QPushButton::clicked, this, [this, i] { Movimento_Click(i); });
        connect(b, &QWidget::customContextMenuRequested, this, [this, b] { MenuBotao(b); });
        movimento_[i] = b;
    }
    const char* filtros[5] = {"|<", "<", "&Sair do Modo Filtro", ">", ">|"};
    const char* dicasFiltro[5] = {"primeiro registro", "registro anterior", "Sair do Modo de Filtro",
                                  "próximo registro", "último registro"};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(filtros[i]), centro);
        b->setObjectName(QStringLiteral("MoveFiltro%1").arg(i));
        b->setToolTip(QString::fromUtf8(dicasFiltro[i]));
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        QPalette pal = b->palette();
        pal.setColor(QPalette::Button, QColor(192, 192, 0));
        // The style's grey for a disabled caption vanishes on this yellow.
        pal.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(128, 128, 64));
        if (i == 2) pal.setColor(QPalette::ButtonText, QColor(0, 0, 192));
        b->setPalette(pal);
        b->setAutoFillBackground(true);
        b->setMouseTracking(true);
        connect(b, &QPushButton::clicked, this, [this, i] { MoveFiltro_Click(i); });
        connect(b, &QWidget::customContextMenuRequested, this, [this, b] { MenuBotao(b); });
        b->hide();
        moveFiltro_[i] = b;
    }
}

void Clientes::PosicionandoMovimento(QWidget* Controle, bool Jeito) {
    (void)Controle; // the row always stands under the tab control (Layout)
    if (!Jeito) {
        movimentoVisivel_ = false;
        for (QPushButton* b : movimento_)
            b->hide();
        return;
    }
    MovimentoVisivel(true);
    if (movimento_[1]->isEnabled())
        movimento_[1]->setFocus();
    else if (movimento_[4]->isEnabled())
        movimento_[4]->setFocus();
}

void Clientes::MoveFiltroVer(QWidget* Controle, bool Jeito) {
    (void)Controle;
    filtroVisivel_ = Jeito;
    if (Jeito && movimentoVisivel_) {
        movimentoVisivel_ = false;
        for (QPushButton* b : movimento_)
            b->hide();
    }
    for (QPushButton* b : moveFiltro_)
        b->setVisible(Jeito);
    Layout();
    if (!Jeito) return;
    if (moveFiltro_[1]->isEnabled())
        moveFiltro_[1]->setFocus();
    else if (moveFiltro_[3]->isEnabled())
        moveFiltro_[3]->setFocus();
}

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
            if (c.BOF()) c.MoveFirst();
            break;
        case 2:
            if (!LetraAnterior(c)) c.MoveFirst();
            break;
        case 3:
            if (!ProximaLetra(c)) c.MoveLast();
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
        RegistroAtual = c.AbsolutePosition() + 1;
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Erro no Movimento_Click"), e.descricao(), e.numero());
    }
    NumerandoRegistro();
}

void Clientes::ResultadoFiltro() {
    if (!dadosClientes_) return;
    comum::BancoDados& banco = *comum::programa().banco;
    Achados = Procuracl()->Abre(banco, DefinicaoProcuraPessoas(TipoAtual), Tipo(TipoAtual).plural);
    if (Achados < 0) return;
    namespace vb = comum::vb;
    const QString regras = QStringLiteral("com as regras de filtro estabelecidas.");
    if (Achados == 0) {
        comum::MsgBox(QStringLiteral("Não foi encontrado nenhum registro, \r") + regras, vb::Information,
                      QStringLiteral("Nenhum registro encontrado"));
        return;
    }
    if (Achados == 1)
        comum::MsgBox(QStringLiteral("Foi encontrado apenas um registro, \r") + regras, vb::Information,
                      QStringLiteral("Registro encontrado"));
    else
        comum::MsgBox(QStringLiteral("Foram encontrados %1 registros,  \r").arg(Achados) + regras, vb::Information,
                      QStringLiteral("Registros encontrados"));
    PosicionandoMovimento(pasta_, false);
    MoveFiltroVer(pasta_, true);
    try {
        if (dadosClientes_->FindFirst(Marcado)) RegistroAtual = dadosClientes_->AbsolutePosition() + 1;
    } catch (const comum::ErroBanco&) {
    }
    PosicaoFiltro = 1;
    NumerandoRegistro();
}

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
            if (!c.FindPrevious(Marcado)) c.FindFirst(Marcado);
            PosicaoFiltro = std::max(1, PosicaoFiltro - 1);
            break;
        case 2:
            MoveFiltroVer(pasta_, false);
            PosicionandoMovimento(pasta_, true);
            break;
        case 3:
            if (!c.FindNext(Marcado)) c.FindLast(Marcado);
            PosicaoFiltro = std::min(Achados, PosicaoFiltro + 1);
            break;
        case 4:
            c.FindLast(Marcado);
            PosicaoFiltro = Achados;
            break;
        default:
            return;
        }
        RegistroAtual = c.AbsolutePosition() + 1;
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Erro no Move_Click"), e.descricao(), e.numero());
    }
    NumerandoRegistro();
}

} // namespace pessoas
