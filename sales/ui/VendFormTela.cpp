// Screen states, the quote and order modes with their badges, the context menus, and the
// window's layout, keys and closing.
#include "VendForm.h"
#include "core/AjudaSuporte.h"
#include "core/Cursor.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include "ui/Abas.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/BotoesMovimento.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoMascara.h"
#include "ui/CampoNumero.h"
#include "ui/DataPeriodo.h"
#include "ui/ImagemTipo.h"
#include "ui/ListaLinhas.h"
#include "ui/RegistroVenda.h"
#include "ui/Twips.h"
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

namespace vendas {

// ---- Screen states ------------------------------------------------------------------------------

void VendForm::HabilitaModo(const QString& Modo) {
    // The three mode names match exactly, and any other text leaves the screen as it was. Past
    // this guard ver and editar are strict opposites, so each control below needs only one of
    // them.
    const bool ver = Modo == QLatin1String("Visualizar");
    const bool editar = Modo == QLatin1String("Inserir") || Modo == QLatin1String("Alterar");
    if (!ver && !editar) return;

    // One id has an accented letter, so the ids are decoded as UTF-8. Read as Latin-1, that letter
    // would become two characters and the id would no longer match the menu's.
    for (const char* id : {"ID_Editar", "ID_Relatórios", "ID_Orcamentos", "ID_Pedidos"})
        menu_->Habilita(QString::fromUtf8(id), ver);
    for (const char* id : {"ID_Gravar", "ID_Cancelar"})
        menu_->Habilita(QString::fromUtf8(id), editar);

    formaEntrega_->setEnabled(editar);
    comboCli_->setVisible(editar);
    comboCidade_->setVisible(editar);
    comboEst_->setVisible(editar);
    // The plain boxes under the customer, city and state lists show the stored names while browsing;
    // while the lists lie over them they take no Tab stop, or the keys typed after a Tab went into a
    // box nobody sees.
    for (int i : {2, 6, 7})
        textoC_[static_cast<size_t>(i)]->editor()->setFocusPolicy(editar ? Qt::NoFocus : Qt::StrongFocus);
    // This switch only closes the list. Entering an edit leaves its enabled state to whatever else
    // sets it.
    if (ver) comboBanco_->setEnabled(false);
    comboVendedor_->setEnabled(editar);
    orcPerdido_->setEnabled(editar);
    // Boxes 1 and 3 are left out on purpose of the index list, so their lock does not change with
    // the mode.
    for (int i : {0, 2, 4, 5, 6, 7, 8, 9})
        textoC_[static_cast<size_t>(i)]->DefineTravada(ver);
    descricao_->setReadOnly(ver);
    textoData_->setReadOnly(ver);
    for (int k = 1; k <= 4; ++k)
        formaPagto_[static_cast<size_t>(k)]->setEnabled(editar);
    for (int i = 0; i < 3; ++i) {
        botaoLista_[static_cast<size_t>(i)]->setEnabled(editar);
        botaoProd_[static_cast<size_t>(i)]->setEnabled(editar);
    }
    for (int i = 41; i <= 44; ++i)
        dias_[i]->DefineTravada(ver);
    // Browsing keeps the instalments enabled but locked. Entering an edit lifts the lock and does
    // not touch the enabled state, so an instalment disabled elsewhere stays disabled.
    for (int j = 1; j <= 5; ++j) {
        if (ver) parcela_[static_cast<size_t>(j)]->setEnabled(true);
        parcela_[static_cast<size_t>(j)]->DefineTravada(ver);
    }
    taxaDoJuro_->DefineTravada(ver);
    entrada_[4]->setEnabled(editar);
    // The item entry opens only through the item buttons, in every state.
    for (QWidget* w : std::initializer_list<QWidget*>{combo_[0], combo_[1], combo_[2], unidProd_, qdeProd_, custo_[0],
                                                      impostoDireto_})
        w->setEnabled(false);
    dataValidade_->DefineTravada(ver);
    // The two date boxes take the date style only while they can be typed in; a locked one is
    // shown as a plain box.
    const auto estiloData = ver ? comum::CaixaEntrada::Simples : comum::CaixaEntrada::Data;
    textoC_[0]->DefineEstilo(estiloData);
    dataValidade_->DefineEstilo(estiloData);
    if (ver) {
        textoV_[0]->DefineEstilo(comum::CaixaEntrada::Simples);
        textoV_[1]->DefineEstilo(comum::CaixaEntrada::Simples);
    }
    vrPagto_->setReadOnly(ver);
    vrPagto_->setStyleSheet(QStringLiteral("background: palette(button);"));
    // Only browsing is handled here: these totals are switched off, and nothing in this method
    // switches them on again for an edit.
    if (ver) {
        for (int i = 0; i < 4; ++i)
            textoV_[static_cast<size_t>(i)]->setEnabled(false);
        vrPagto_->setEnabled(false);
    }
    custo_[3]->setEnabled(editar);
    frete_->setEnabled(editar);
}

// ---- Quote and order modes --------------------------------------------------------------------

void VendForm::comandoModo(const QString& id) {
    // Every id other than ID_Pedidos counts as quote mode, so a new caller must pass one of the
    // two mode ids.
    const bool pedidos = id == QLatin1String("ID_Pedidos");
    // The on or off state is read from the menu entry itself, so the entry must already hold its
    // new state when this runs.
    const int estado = menu_->Estado(id) ? 1 : 0;
    // Set before Clicando, which reads it to decide which document's entries to open.
    ModoPedido = pedidos;
    // Both badges go first and at most one comes back, so the two never show together. With the
    // entry switched off neither shows.
    imagemTipo_[0]->hide();
    imagemTipo_[1]->hide();
    if (estado == 1) imagemTipo_[pedidos ? 1 : 0]->show();
    Clicando(estado);
    // This has to follow Clicando, which may just have enabled these entries. With order mode on
    // and TotalRegistros at 0, ID_FazPedEditor and ID_FazPedForm are opened there and closed again
    // here.
    if (pasta_->isHidden() || TotalRegistros == 0) {
        menu_->Habilita(pedidos ? QStringLiteral("ID_FazPedEditor") : QStringLiteral("ID_FazOrcEditor"), false);
        menu_->Habilita(pedidos ? QStringLiteral("ID_FazPedForm") : QStringLiteral("ID_FazOrcForm"), false);
    }
}

// State 1 opens the entries of the current mode and closes those of the other. In order mode, for
// example, ID_Transf_em_Orcamento is enabled and ID_Transf_em_Pedido disabled. Any other state
// takes the closing branch, and both branches end in PreparandoTela with the matching flag.
void VendForm::Clicando(int Estado) {
    if (Estado == 1) {
        const bool p = ModoPedido;
        menu_->Habilita(QStringLiteral("ID_Transf_em_Pedido"), !p);
        menu_->Habilita(QStringLiteral("ID_Transf_em_Orcamento"), p);
        menu_->Habilita(QStringLiteral("ID_OF_Pedido"), p);
        menu_->Habilita(QStringLiteral("ID_OrdemEntrega"), p);
        menu_->Habilita(QStringLiteral("ID_FazPedEditor"), p);
        menu_->Habilita(QStringLiteral("ID_FazPedForm"), p);
        menu_->Habilita(QStringLiteral("ID_FazOrcForm"), !p);
        menu_->Habilita(QStringLiteral("ID_FazOrcEditor"), !p);
        // Including, changing and deleting also depend on MortoCarregado: while it is set they
        // stay closed even with the mode on.
        for (const char* id : {"ID_Incluir", "ID_Alterar", "ID_Excluir"})
            menu_->Habilita(QString::fromLatin1(id), !MortoCarregado);
        PreparandoTela(true);
    } else {
        for (const char* id : {"ID_Transf_em_Pedido", "ID_Transf_em_Orcamento", "ID_FazPedEditor", "ID_FazOrcEditor",
                               "ID_Incluir", "ID_Alterar", "ID_Excluir", "ID_Filtrar"})
            menu_->Habilita(QString::fromLatin1(id), false);
        PreparandoTela(false);
    }
}

// A badge that paints itself and hands its mouse events to the window, which holds all the logic.
// Index 0 stands for quotes and 1 for orders, the same indexes as in the window's imagemTipo_
// array.
ImagemTipo::ImagemTipo(VendForm* janela, int indice, QWidget* pai) : QWidget(pai), janela_(janela), indice_(indice) {
    setObjectName(QStringLiteral("ImagemTipo%1").arg(indice));
    // Without tracking, move events come only while a button is held, and the hint would not
    // appear on simple hovering.
    setMouseTracking(true);
    // posicionaBloco only moves the badges and reads their width, so the size has to be fixed
    // here.
    resize(sizeHint());
    setCursor(Qt::PointingHandCursor);
}

QString ImagemTipo::texto() const {
    return indice_ == 0 ? QStringLiteral("Orçamentos") : QStringLiteral("Pedidos");
}

QColor ImagemTipo::cor() const {
    return indice_ == 0 ? QColor(240, 130, 20) : QColor(30, 90, 200);
}

void ImagemTipo::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    // Pulled in by one pixel on each side so that the border is not cut off at the widget's edge.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    QLinearGradient fundo(r.topLeft(), r.bottomLeft());
    fundo.setColorAt(0, cor().lighter(130));
    fundo.setColorAt(1, cor().darker(115));
    g.setPen(QPen(cor().darker(160), 1));
    g.setBrush(fundo);
    g.drawRoundedRect(r, 6, 6);
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(15);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(rect(), Qt::AlignCenter, texto());
}

void ImagemTipo::mousePressEvent(QMouseEvent* evento) {
    janela_->imagemApertada(indice_, evento->button());
}

void ImagemTipo::mouseMoveEvent(QMouseEvent*) {
    janela_->imagemPassando(indice_);
}

// Only the left button counts, and not while a record is being edited, since the click would
// change the mode under the open edit.
void VendForm::imagemApertada(int indice, Qt::MouseButton botao) {
    if (botao != Qt::LeftButton || comum::programa().Editando()) return;
    QApplication::processEvents();
    comum::TocaSom(7);
    // The visible badge names the current mode and a click goes to the other one: badge 0, quotes,
    // switches on ID_Pedidos.
    menu_->DefineEstado(indice == 0 ? QStringLiteral("ID_Pedidos") : QStringLiteral("ID_Orcamentos"), true);
    // The hint is armed again, so the badge that now appears can announce itself at the next mouse
    // move.
    MostrarDica = true;
}

// MostrarDica makes the hint a one-off: it is cleared after the first move, or the sound would
// play again with every pixel. Leaving the badge or clicking it sets it again. The text follows
// the badge that is visible, and the index passed in is ignored.
void VendForm::imagemPassando(int) {
    if (comum::programa().Editando() || !MostrarDica) return;
    comum::TocaSom(6);
    if (imagemTipo_[0]->isVisible())
        comum::MostraStatus(QStringLiteral("Se clicar este botão, visualizará os Pedidos"));
    else if (imagemTipo_[1]->isVisible())
        comum::MostraStatus(QStringLiteral("Se clicar este botão, visualizará os Orçamentos"));
    MostrarDica = false;
}

// ---- Context menus ------------------------------------------------------------------------------

QString VendForm::PopupDoMenu() const {
    return NavegacaoVisivel() || FiltroVisivel() ? QStringLiteral("ID_EditarE") : QStringLiteral("ID_ArquivoE");
}

void VendForm::MenuBotao(QWidget* controle) {
    // The clicked control is held only while AbrePopup runs. Code that needs it must read it
    // before that call returns, because it is then cleared.
    controleClicado_ = controle;
    menu_->AbrePopup(PopupDoMenu(), QCursor::pos());
    controleClicado_ = nullptr;
}

void VendForm::ligaMenuBotao(QWidget* controle) {
    // The mark is a dynamic property that eventFilter looks for on the way up the parent chain. A
    // null control is accepted and skipped.
    if (controle) controle->setProperty("menuBotao", true);
}

bool VendForm::eventFilter(QObject* objeto, QEvent* evento) {
    auto* w = qobject_cast<QWidget*>(objeto);
    // Objects that are not widgets, and widgets of other windows such as dialogs, go straight to
    // the base class.
    if (!w || w->window() != this) return comum::JanelaPrincipal::eventFilter(objeto, evento);
    switch (evento->type()) {
    case QEvent::ContextMenu: {
        // The bare window gives its active control; a listed control (or its inner part) itself.
        if (w == this || w == central_) {
            // The search climbs from the focused widget to the nearest marked parent, so the inner
            // editor of a composite box yields the box itself. If no parent is marked, the focused
            // widget is used as it is.
            QWidget* ativo = QApplication::focusWidget();
            if (ativo && ativo->window() == this) {
                QWidget* controle = ativo;
                for (QWidget* c = ativo; c && c != this; c = c->parentWidget())
                    if (c->property("menuBotao").toBool()) {
                        controle = c;
                        break;
                    }
                MenuBotao(controle);
            }
            // Consumed even when nothing has the focus and no menu opened.
            return true;
        }
        // Unmarked widgets fall through to the base class and keep their own context menu.
        for (QWidget* c = w; c && c != central_ && c != this; c = c->parentWidget())
            if (c->property("menuBotao").toBool()) {
                MenuBotao(c);
                return true;
            }
        break;
    }
    case QEvent::MouseMove:
        // Over the bare window or the tab strip the default text comes back, once.
        if ((w == central_ || w == pasta_ || w == pasta_->tabBar()) && !MostrarDica) {
            MostrarDica = true;
            comum::MostraStatus({});
        }
        break;
    default:
        break;
    }
    return comum::JanelaPrincipal::eventFilter(objeto, evento);
}

void VendForm::mouseMoveEvent(QMouseEvent* evento) {
    // The same reset as in eventFilter, for moves that reach the window itself.
    comum::JanelaPrincipal::mouseMoveEvent(evento);
    if (!MostrarDica) {
        MostrarDica = true;
        comum::MostraStatus({});
    }
}

// ---- Layout -------------------------------------------------------------------------------------

void VendForm::posicionaBloco() {
    if (!pasta_ || !central_) return;
    const int largura = central_->width();
    const int altura = central_->height();
    // The central area already excludes the bars; the block sits a little low, as designed.
    const int esquerda = (largura - pasta_->width()) / 2;
    // Without a first movement button a fixed height stands in, so the block still leaves room
    // below it.
    const int alturaBotoes = Movimento(0) ? Movimento(0)->height() : comum::EmPixels(288);
    // Block and button row are centred together, and the lower limit keeps room above for the
    // badge. If EmPixels(500) were 33, a height of 600 with a block of 400 and buttons of 20 would
    // give (600 - 420 + 33) / 2 = 106; a height of 430 would give 21, raised to 33.
    const int topo =
        std::max(comum::EmPixels(500), (altura - pasta_->height() - alturaBotoes + comum::EmPixels(500)) / 2);
    pasta_->move(esquerda, topo);
    // Both badges use the first one's width and land on the same spot, flush with the block's
    // right edge, so a change of mode swaps them in place.
    for (ImagemTipo* i : imagemTipo_)
        if (i) i->move(pasta_->x() + pasta_->width() - imagemTipo_[0]->width(), pasta_->y() - comum::EmPixels(500));
    // Each row keeps its own layout: sixths, or the filter row with its double-width leave button.
    if (movimento_) {
        if (NavegacaoVisivel())
            PosicionandoMovimento(pasta_, true);
        else if (FiltroVisivel())
            MoveFiltroVer(pasta_, true);
        else
            movimento_->Posiciona(pasta_);
    }
}

void VendForm::resizeEvent(QResizeEvent* evento) {
    comum::JanelaPrincipal::resizeEvent(evento);
    posicionaBloco();
}

// ---- Keys and closing -------------------------------------------------------------------------

void VendForm::teclaEsc() {
    QApplication::processEvents();
    close();
}

void VendForm::cancelaEdicao() {
    // The first button, Yes, is the default, so a plain Enter discards the changes. Any other
    // answer leaves the edit running.
    if (comum::MsgBox(QStringLiteral("Quer cancelar alterações deste registro?"),
                      comum::vb::YesNo | comum::vb::Question | comum::vb::DefaultButton1,
                      QStringLiteral("Cancelar Alterações")) == comum::vb::Yes)
        if (registro_) registro_->Gravando(1);
}

bool VendForm::podeFechar() {
    // Closing any other way than Esc while a record is edited would drop it without a word.
    if (!comum::programa().Editando()) return true;
    // Anything but Yes keeps the window open with the edit untouched.
    if (comum::MsgBox(QStringLiteral("Quer cancelar alterações deste registro?"),
                      comum::vb::YesNo | comum::vb::Question | comum::vb::DefaultButton1,
                      QStringLiteral("Cancelar Alterações")) != comum::vb::Yes)
        return false;
    if (registro_) registro_->Gravando(1);
    // These flags belong to the program-wide object and do not go away with this window, so they
    // are cleared by hand.
    comum::programa().EstaInserindo = false;
    comum::programa().EstaAlterando = false;
    return true;
}

void VendForm::fechando() {
    // Every recordset goes before the database closes.
    dadosRezove_.reset();
    ProdutosLinhas.reset();
    OrdensFabrica.reset();
    FPagto.reset();
    comum::DataPeriodo::descarta();
}

} // namespace vendas
