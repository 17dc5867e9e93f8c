// The register's controls, load, activation, keys, list events, resize, closing and its modal run.
#include "Transacao.h"
#include "bank/core/ContasBanco.h"
#include "bank/core/EmpresaBanco.h"
#include "bank/core/MovimentoBanco.h"
#include "bank/core/SaldosBanco.h"
#include "core/AjudaSuporte.h"
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "ui/BarraComandos.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoNumero.h"
#include "ui/FonteFormulario.h"
#include "ui/JanelaPrincipal.h"
#include "ui/ListaLinhas.h"
#include "ui/TeclaEnter.h"
#include "ui/Twips.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QGroupBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QWhatsThis>
#include <algorithm>

namespace banco {

namespace {

constexpr int LarguraTwips = 10335;
constexpr int AlturaTwips = 7590;

using comum::Rotulo;

// The 11 x 11 pictures of the reconciled column: a green tick, or an empty box. The box is white
// inside, so the tick still reads on a row selected in green while reconciling.
QPixmap Figura(bool conciliado) {
    QPixmap p(11, 11);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(128, 128, 128), 1));
    g.setBrush(Qt::white);
    g.drawRect(0, 0, 10, 10);
    if (conciliado) {
        g.setPen(QPen(QColor(0, 128, 0), 2));
        g.drawLine(2, 5, 4, 8);
        g.drawLine(4, 8, 9, 2);
    }
    return p;
}

} // namespace

Transacao::Transacao(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Transacao"));
    setWindowTitle(QStringLiteral("Transação"));
    comum::JanelaPrincipal::DefineContextoAjuda(this, 200);
    sim_ = Figura(true);
    nao_ = Figura(false);
    montaComandos();
    montaFundo();
    ligaCampos();
}

Transacao::~Transacao() {
    // A window deleted while shown still moves the focus out of a box: no handler of this window
    // may run on members already gone.
    for (QObject* o : findChildren<QObject*>())
        QObject::disconnect(o, nullptr, this, nullptr);
}

comum::BancoDados& Transacao::banco() const {
    return *comum::programa().banco;
}

qint64 Transacao::CodigoBanco() const {
    return estadoBanco().CodigoBancoAtual;
}

bool Transacao::MortoCarregado() const {
    return estadoBanco().empresa.ArquivoMortoCarregado;
}

int Transacao::TipoEscolhido() const {
    for (int i = 0; i < 4; ++i)
        if (tipo_[static_cast<size_t>(i)]->isChecked()) return i;
    return -1;
}

void Transacao::montaFundo() {
    auto* fundo = new QWidget(this);
    fundo->setObjectName(QStringLiteral("Fundo"));
    // The places below are for the small form font, as in the accounts window.
    fundo->setFont(comum::FonteFormulario(fundo->font()));
    setCentralWidget(fundo);
    fundo->setMinimumSize(comum::EmPixels(LarguraTwips - 60), comum::EmPixels(6420));
    comum::JanelaPrincipal::DefineContextoAjuda(fundo, 200);

    frameCheque_ = new QGroupBox(QStringLiteral("Dados do Lançamento"), fundo);
    frameCheque_->setObjectName(QStringLiteral("FrameCheque"));
    frameCheque_->setGeometry(comum::EmPixels(285, 195, 9705, 2085));

    const char* tipos[] = {"Cheque", "Débito", "Depósito", "Crédito"};
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(tipos[i]), frameCheque_);
        r->setObjectName(QStringLiteral("TipoOperacao%1").arg(i));
        r->setGeometry(comum::EmPixels(150 + i * 1250, 270, 1200, 255));
        tipo_[static_cast<size_t>(i)] = r;
    }
    const char* marcas[] = {"Conciliado", "Nominal", "Cruzado"};
    for (int i = 0; i < 3; ++i) {
        auto* c = new QCheckBox(QString::fromUtf8(marcas[i]), frameCheque_);
        c->setObjectName(QStringLiteral("Checa%1").arg(i));
        c->setGeometry(comum::EmPixels(5650 + i * 1350, 270, 1300, 255));
        checa_[static_cast<size_t>(i)] = c;
    }

    // Label, left, width of each box on the two rows of boxes.
    struct Lugar {
        const char* rotulo;
        int esquerda, topo, largura;
    };
    const Lugar lugares[] = {
        {"Número", 150, 660, 1300},       {"Data Emissão", 1550, 660, 1550}, {"Favorecido", 3200, 660, 4550},
        {"Data Pagto.", 7850, 660, 1705}, {"Categoria", 150, 1320, 2300},    {"", 2520, 1320, 2300},
        {"Histórico", 6450, 1320, 3105},
    };
    for (int i = 0; i < 7; ++i) {
        const Lugar& l = lugares[i];
        if (*l.rotulo) Rotulo(frameCheque_, QString::fromUtf8(l.rotulo), l.esquerda, l.topo, l.largura);
        // The issue and pay dates are the suite's date field.
        auto* c = i == 1 || i == 3 ? new comum::CampoData(frameCheque_) : new comum::CaixaEntrada(frameCheque_);
        c->setObjectName(QStringLiteral("TextoC%1").arg(i));
        c->setGeometry(comum::EmPixels(l.esquerda, l.topo + 225, l.largura, 315));
        textoC_[static_cast<size_t>(i)] = c;
    }
    Rotulo(frameCheque_, QStringLiteral("Valor Lancto."), 4900, 1320, 1470);
    vrCheque_ = new comum::CampoNumero(frameCheque_);
    vrCheque_->setObjectName(QStringLiteral("VrCheque"));
    vrCheque_->setGeometry(comum::EmPixels(4900, 1545, 1470, 315));
    vrCheque_->DefineFormato(QStringLiteral("###,###,##0.00"));

    // The tab order of the entry fields: kinds, boxes, value before the history, then the marks.
    QList<QWidget*> ordem;
    for (QRadioButton* r : tipo_)
        ordem << r;
    for (int i : {0, 1, 2, 3, 4, 5})
        ordem << textoC_[static_cast<size_t>(i)];
    ordem << vrCheque_ << textoC_[6];
    for (QCheckBox* c : checa_)
        ordem << c;
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    // Enter in a mark or a kind option moves on, as a Tab.
    for (QCheckBox* c : checa_)
        c->installEventFilter(this);
    for (QRadioButton* r : tipo_)
        r->installEventFilter(this);

    lista_ = new comum::ListaLinhas(fundo);
    lista_->setObjectName(QStringLiteral("Lista"));
    lista_->setGeometry(comum::EmPixels(285), comum::EmPixels(2385), 650, comum::EmPixels(3645));
    lista_->viewport()->installEventFilter(this);
    lista_->installEventFilter(this);
    // Scrolled to the end of the first rows, the rest is read; after the scroll, not inside it.
    connect(lista_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int valor) {
        const QScrollBar* barra = lista_->verticalScrollBar();
        if (!ListaInteira && valor >= barra->maximum() - barra->pageStep())
            QTimer::singleShot(0, this, &Transacao::CompletaLista);
    });
    connect(lista_, &comum::ListaLinhas::escolheu, this, &Transacao::Lista_Clique);
    connect(lista_, &comum::ListaLinhas::duploClique, this, [this](int) { Lista_DuploClique(); });
    connect(lista_, &comum::ListaLinhas::teclaPressionada, this, &Transacao::Lista_Enter);
    comum::JanelaPrincipal::DefineContextoAjuda(lista_, 200);

    valorSaldo_[0] = Rotulo(fundo, {}, 300, 6090, 3240);
    valorSaldo_[0]->setObjectName(QStringLiteral("ValorSaldo0"));
    saldoCheques_ = Rotulo(fundo, {}, 3037, 6090, 4200, Qt::AlignCenter);
    saldoCheques_->setObjectName(QStringLiteral("SaldoCheques"));
    lugarSaldoCheques_ = saldoCheques_->geometry();
    saldoCheques_->hide();
    valorSaldo_[1] = Rotulo(fundo, {}, 6630, 6090, 3210, Qt::AlignRight | Qt::AlignVCenter);
    valorSaldo_[1]->setObjectName(QStringLiteral("ValorSaldo1"));
    for (QLabel* l : {valorSaldo_[0], valorSaldo_[1], saldoCheques_}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    fundo->installEventFilter(this);
    frameCheque_->installEventFilter(this);
    Tabelando();
}

// ---- Load, activation ---------------------------------------------------------------------------

bool Transacao::Carrega() {
    if (carregada_) return true;
    resize(comum::EmPixels(LarguraTwips), comum::EmPixels(AlturaTwips));
    ModoSelecao = false;
    saldoCheques_->hide();
    if (DescricaoConta.isEmpty()) {
        try {
            if (auto conta = MostraConta(banco(), CodigoBanco())) DescricaoConta = conta->campos.descricao;
        } catch (const comum::ErroBanco& e) {
            comum::MostraErro(QStringLiteral("Form_Load"), e.descricao(), e.numero());
        }
    }
    menu_->MostraBarra(QStringLiteral("Barra1"), true);
    menu_->MostraBarra(QStringLiteral("Barra2"), false);
    // The normal view sorted by Normal: the sort is worked on the values before the rows are
    // written, so twenty thousand rows are not written and then moved.
    menu_->Acao(QStringLiteral("ID_Normal"))->setChecked(true);
    OrdemAtual = *OrdemDaChave(QStringLiteral("Normal"));
    ordenaAoListar_ = true;
    menu_->DefineEstado(QStringLiteral("ID_Movimentonormal"), true);
    ordenaAoListar_ = false;
    carregada_ = true;
    return true;
}

int Transacao::exec() {
    if (!Carrega()) return 0;
    setWindowModality(Qt::ApplicationModal);
    show();
    Ativando();
    // Gone before the loop started (its account deleted): no loop is left waiting for a close.
    if (contaExcluida_) {
        hide();
        return 0;
    }
    QEventLoop laco;
    laco_ = &laco;
    laco.exec(QEventLoop::DialogExec);
    laco_ = nullptr;
    return 0;
}

bool Transacao::ContaSumiu() {
    if (contaExcluida_) return true;
    try {
        if (ContaExiste(banco(), CodigoBanco())) return false;
    } catch (const comum::ErroBanco&) {
        // A read that fails (a lock, the network) is no proof the account is gone.
        return false;
    }
    contaExcluida_ = true;
    comum::MsgBox(QStringLiteral("Esta conta foi excluída em outro computador.\rO controle desta conta será fechado."),
                  comum::vb::OKOnly | comum::vb::Information, QStringLiteral("Conta excluída"));
    comum::programa().EstaInserindo = false;
    comum::programa().EstaAlterando = false;
    ModoSelecao = false;
    // Closed once the activation that found it is over.
    QTimer::singleShot(0, this, [this] { close(); });
    return true;
}

void Transacao::Ativando() {
    if (contaExcluida_ || ContaSumiu()) return;
    if (ModoSelecao) return;
    // During an edit only the balances are shown: the typed movement stays as it is.
    if (!comum::programa().Editando()) {
        HabilitaCheque(false);
        setWindowTitle(MortoCarregado() ? DescricaoConta + QStringLiteral("   [Arq. Mortos Carregados]")
                                        : DescricaoConta);
        if (Linhas.isEmpty())
            menu_->Habilita(QStringLiteral("ID_Imprimircheque"), false);
        else
            MostrarCheque(0);
        lista_->setFocus();
    }
    try {
        const LegendasSaldo l = LegendasDaConta(banco(), CodigoBanco());
        MostraSaldos(l.Atual, l.Banco);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Form_Activate"), e.descricao(), e.numero());
    }
    if (MortoCarregado())
        for (const char* id : {"ID_Novo", "ID_Alterar", "ID_Excluir", "ID_Conciliar", "ID_Opcao", "ID_EmissaoCheques"})
            menu_->Habilita(QString::fromUtf8(id), false);
}

void Transacao::changeEvent(QEvent* evento) {
    QMainWindow::changeEvent(evento);
    if (evento->type() == QEvent::ActivationChange && isActiveWindow() && carregada_ && isVisible()) Ativando();
}

bool Transacao::event(QEvent* evento) {
    // The controls carry no what's-this text: the one clicked opens its help topic, as F1 does.
    if (evento->type() == QEvent::QueryWhatsThis) {
        evento->accept();
        return true;
    }
    if (evento->type() == QEvent::WhatsThis) {
        QWidget* alvo = childAt(static_cast<QHelpEvent*>(evento)->pos());
        QWhatsThis::leaveWhatsThisMode();
        comum::Ajuda(comum::JanelaPrincipal::ContextoAjuda(alvo ? alvo : this));
        return true;
    }
    return QMainWindow::event(evento);
}

// ---- The list -----------------------------------------------------------------------------------

void Transacao::Lista_DuploClique() {
    if (ModoSelecao) return;
    // Alternates: the first starts altering the row, the next cancels the edit.
    const QString id = comum::programa().Editando() ? QStringLiteral("ID_Cancelar") : QStringLiteral("ID_Alterar");
    if (menu_->Disponivel(id)) menu_->Acao(id)->trigger();
}

void Transacao::Lista_Enter(int& codigo) {
    if (codigo != 13 || ModoSelecao) return;
    Lista_DuploClique();
    codigo = 0;
}

void Transacao::Lista_Clique(int linha) {
    if (linha < 0 || linha >= Linhas.size() || comum::programa().Editando()) return;
    // The row clicked is shown in every mode; while selecting, the selection rule follows.
    LimpandoLancamento();
    MostrarCheque(linha);
    if (ModoSelecao) SelecaoMudou(linha);
}

// ---- Keys, pop-ups, resize, close ---------------------------------------------------------------

void Transacao::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_F1) {
        MostraAjuda();
        return;
    }
    if (evento->key() == Qt::Key_Escape) return; // Esc does nothing here
    QMainWindow::keyPressEvent(evento);
}

void Transacao::contextMenuEvent(QContextMenuEvent* evento) {
    QWidget* ativo = QApplication::focusWidget();
    MenuBotao(ativo && ativo->window() == this ? ativo : nullptr);
    evento->accept();
}

bool Transacao::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        const bool opcao = std::find(checa_.begin(), checa_.end(), objeto) != checa_.end() ||
                           std::find(tipo_.begin(), tipo_.end(), objeto) != tipo_.end();
        if (opcao && enter) {
            focusNextChild();
            return true;
        }
        if (tecla->key() == Qt::Key_F1) {
            MostraAjuda();
            return true;
        }
        // A key going to the last row (Ctrl+End), or down near the end of the first rows, finds the
        // rest read.
        if (objeto == lista_ && !ListaInteira) {
            const int chave = tecla->key();
            const bool fim = chave == Qt::Key_End && (tecla->modifiers() & Qt::ControlModifier);
            const bool desce = chave == Qt::Key_Down || chave == Qt::Key_PageDown;
            if (fim || (desce && lista_->ListIndex() >= Linhas.size() - 32)) CompletaLista();
        }
    }
    if (evento->type() == QEvent::ContextMenu) {
        if (objeto == lista_->viewport()) {
            MenuBotao(lista_);
            return true;
        }
        if (objeto == frameCheque_) {
            MenuBotao(frameCheque_);
            return true;
        }
        if (objeto == centralWidget()) {
            QWidget* ativo = QApplication::focusWidget();
            MenuBotao(ativo && ativo->window() == this ? ativo : nullptr);
            return true;
        }
    }
    return QMainWindow::eventFilter(objeto, evento);
}

void Transacao::GuardaMedidas() {
    // Top, Left, Height, Width of the window and its inner scale, in twips. The inner scale starts at
    // 0, 0 as a window's own scale does: the preview places its viewer by it, so the client area's
    // offset under the menu and the toolbars would push the viewer's toolbar above the preview.
    const QRect fora = frameGeometry();
    MedidasVisualiza = {fora.top() * comum::TwipsPorPixel,
                        fora.left() * comum::TwipsPorPixel,
                        fora.height() * comum::TwipsPorPixel,
                        fora.width() * comum::TwipsPorPixel,
                        0,
                        0,
                        height() * comum::TwipsPorPixel,
                        width() * comum::TwipsPorPixel};
    // The preview window places itself on these.
    comum::programa().MedidasPrincipal = MedidasVisualiza;
}

void Transacao::resizeEvent(QResizeEvent* evento) {
    QMainWindow::resizeEvent(evento);
    GuardaMedidas();
}

void Transacao::moveEvent(QMoveEvent* evento) {
    QMainWindow::moveEvent(evento);
    // The window manager's frame is known only once it has placed the window, and a move by the
    // user changes Top and Left: the preview must cover the register where it is now.
    GuardaMedidas();
}

bool Transacao::Fechando() {
    if (contaExcluida_ || !comum::programa().Editando()) return true;
    const int r = comum::MsgBox(QStringLiteral("O lançamento em edição não foi gravado. Deseja fechar assim mesmo?"),
                                comum::vb::YesNo | comum::vb::Question | comum::vb::DefaultButton2,
                                QStringLiteral("Fechar controle"));
    if (r != comum::vb::Yes) return false;
    comum::programa().EstaInserindo = false;
    comum::programa().EstaAlterando = false;
    return true;
}

void Transacao::closeEvent(QCloseEvent* evento) {
    if (!Fechando()) {
        evento->ignore();
        return;
    }
    // A reconciliation left open writes nothing: the selection is dropped.
    ModoSelecao = false;
    evento->accept();
    if (laco_) laco_->quit();
}

} // namespace banco
