/*
 * Runs the tab on which a document's items are entered, each with a four-level account path, unit,
 * quantity, costs and delivered state. A change in one path box goes through mudouNivel, which
 * refills the boxes below; cascata_ is raised while code writes the boxes itself, and typed names
 * wait in pendente_ until the box is left. The line editor calls verifica, which checks the fields
 * and creates missing accounts, and grava, which stores the item in tela_.doc.ItensAtuais. Fields
 * are filled from the row's text, whose hidden columns carry the state and the index that ties a
 * row to the document. Clique tells the deliveries tab when the items really changed.
 */
#include "PainelItens.h"
#include "Tela.h"
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "core/LinhasEditaveis.h"
#include "core/Servicos.h"
#include "core/Visoes.h"
#include "sales/core/ItensVenda.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoNumero.h"
#include "ui/EditorLinhas.h"
#include "ui/FonteFormulario.h"
#include "ui/ListaLinhas.h"
#include "ui/TeclaEnter.h"
#include "ui/Twips.h"
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPushButton>

namespace pagar {

namespace {

const QString DicaEntregue = QStringLiteral(
    "Para mudar a situação da entrega (sim/não), tecle barra de espaço - Teclar <Enter> para ir para o botão");
const QString DicaPadrao = QStringLiteral("Barra de Informações - Pressione <F1> para ajuda");

void Informa(const QString& texto, const QString& titulo) {
    comum::MsgBox(texto, comum::vb::Information, titulo);
}

// Gives the codes kept in LinhaItem::Entregue: 0 no, 1 yes, 2 partly. A plain cast would be wrong,
// because Qt numbers PartiallyChecked 1 and Checked 2.
int EstadoDaCaixa(const QCheckBox* c) {
    switch (c->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

} // namespace

// Draws the delivered state: a tick for 1, a half-filled box for 2 and a cross for any other
// value, so callers filter out values that should have no picture.
QPixmap FiguraEntrega(int estado) {
    QPixmap p(16, 13);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(80, 80, 80), 1));
    // The half-pixel offsets put the one-pixel border on whole pixels; with antialiasing, whole
    // coordinates would blur it over two.
    const QRectF caixa(1.5, 1.5, 12, 10);
    if (estado == 1) {
        g.setBrush(QColor(60, 160, 60));
        g.drawRect(caixa);
        g.setPen(QPen(Qt::white, 2));
        g.drawPolyline(QPolygonF({QPointF(4, 6.5), QPointF(6.5, 9), QPointF(11, 3.5)}));
    } else if (estado == 2) {
        g.setBrush(Qt::white);
        g.drawRect(caixa);
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(230, 170, 30));
        // Inside its border the box runs from 2 to 13, 11 wide, so a width of 5.5 fills exactly
        // the left half.
        g.drawRect(QRectF(2, 2, 5.5, 9));
    } else {
        g.setBrush(Qt::white);
        g.drawRect(caixa);
        g.setPen(QPen(QColor(200, 40, 40), 1.5));
        g.drawLine(QPointF(4.5, 4), QPointF(10.5, 9));
        g.drawLine(QPointF(10.5, 4), QPointF(4.5, 9));
    }
    return p;
}

// montaTela must come before the editor, which takes the list and buttons it creates, and the
// editor before Habilita, which asks it for an open line.
PainelItens::PainelItens(Tela& tela, QWidget* pai) : QWidget(pai), tela_(tela) {
    setFont(comum::FonteFormulario(font()));
    montaTela();
    comum::EditorLinhas::Acoes a;
    a.habilita = [this](bool aberta) { habilitaCampos(aberta); };
    a.limpa = [this] { limpaProd(); };
    a.mostra = [this](int linha) { mostrarProd(linha); };
    a.preparaNovo = [this] { preparaNovo(); };
    a.carrega = [this](int linha) { carrega(linha); };
    a.foco = [this] { combo_[0]->setFocus(); };
    a.verifica = [this] { return static_cast<comum::EditorLinhas::Verificacao>(verifica()); };
    a.grava = [this](int indice, int linha) { return grava(indice, linha); };
    // The figure is not part of the row's text, so a row just written needs it drawn from its
    // state column.
    a.escreveu = [this](int linha) { desenhaFigura(linha); };
    a.proximoIndice = [this] { return tela_.doc.ItensAtuais.ProximoIndice(); };
    a.remove = [this](int indice) { tela_.doc.ItensAtuais.Remove(indice); };
    a.reordena = [this] { reordena(); };
    // Boxes 1 to 3 list entries under the path that was given up. Box 0 keeps its list, which
    // depends only on the kind of document.
    a.cancelou = [this] {
        for (int k = 1; k < 4; ++k)
            combo_[k]->Limpa();
    };
    a.editando = [this] { return tela_.Editando(); };
    editor_ = new comum::EditorLinhas(listaProd_, botaoMat_[0], botaoMat_[1], botaoMat_[2], comum::LegendasItem(),
                                      std::move(a), this);
    // The buttons go through Clique, which tests the sales lock before the editor acts.
    for (int i = 0; i < 3; ++i) {
        disconnect(botaoMat_[i], &QPushButton::clicked, editor_, nullptr);
        connect(botaoMat_[i], &QPushButton::clicked, this, [this, i] { Clique(i); });
    }
    // The row is remembered in any case, but the other tab hears of it only when no item is open
    // and the row carries a real index.
    connect(editor_, &comum::EditorLinhas::linhaEscolhida, this, [this](int linha) {
        linhaProd_ = linha;
        if (editor_->Aberta()) return;
        const int indice = comum::IndiceDaLinha(listaProd_->List(linha));
        if (indice > 0) Q_EMIT itemEscolhido(indice);
    });
    ligaCampos();
    Habilita(false);
}

// ---- layout

void PainelItens::montaTela() {
    rotuloLista_ = comum::RotuloEm(this, QStringLiteral("Quantidade Comprada e Custo"), 120, 60, 4000);
    listaProd_ = new comum::ListaLinhas(this);
    comum::PoeEm(listaProd_, 120, 300, 8460, 1905);
    // Other methods use these columns by number: 0 the item, 1 to 4 unit, quantity and costs, 5
    // the figure, 6 the hidden state, 7 to 9 the upper path levels, 13 the hidden index. Moving a
    // column means changing all those uses together with the row text.
    listaProd_->DefineColunas({
        {QStringLiteral("item"), 150},
        {QStringLiteral("unid."), 45},
        {QStringLiteral("qde."), 55, Qt::AlignRight},
        // Wide enough for the widest amount in the smallest font a number is drawn in.
        {QStringLiteral("custo unit."), 80, Qt::AlignRight, QStringLiteral("##,##0.00")},
        {QStringLiteral("custo total"), 80, Qt::AlignRight, QStringLiteral("##,##0.00")},
        {QStringLiteral("entr."), 36, Qt::AlignCenter},
        {QString(), 0, Qt::AlignLeft, {}, true},
        {QStringLiteral("setor"), 100},
        {QStringLiteral("grupo"), 110},
        {QStringLiteral("conta"), 110},
        {QString(), 0, Qt::AlignLeft, {}, true},
        {QString(), 0, Qt::AlignLeft, {}, true},
        {QString(), 0, Qt::AlignLeft, {}, true},
        {QString(), 0, Qt::AlignLeft, {}, true},
    });

    const char* rotulos[4] = {"Setor ou Departamento", "Grupo de Contas", "Conta ", "Item da Conta"};
    const char* dicas[4] = {"Nome de um Grupo de Conta", "Contas do Grupo de Conta acima", "Itens da Conta acima",
                            "Itens da Conta acima"};
    for (int k = 0; k < 4; ++k) {
        // The boxes start at 120, 2250, 4380 and 6510. Each is 2070 wide, so the last ends at
        // 8580, level with the list's right edge.
        const int x = 120 + k * 2130;
        comum::RotuloEm(this, QString::fromUtf8(rotulos[k]), x, 2310, 2000);
        combo_[k] = new comum::CaixaEntrada(this);
        comum::PoeEm(combo_[k], x, 2535, 2070, 315);
        combo_[k]->DefineOrdenada(true);
        combo_[k]->DefineMaximo(32);
        combo_[k]->setToolTip(QString::fromUtf8(dicas[k]));
    }
    // Read as they open: a group, an account or an item another program added is offered. The
    // first holds the groups of the document's kind, each other the entries under the one before.
    for (int k = 0; k < 4; ++k)
        combo_[k]->DefineLeitura(
            [this, k] {
                try {
                    if (k == 0) {
                        combo_[0]->Limpa();
                        combo_[0]->Preenche(CategoriasNivel1(tela_.banco, tela_.ModoVenda));
                        return;
                    }
                    // Outside an edit, or with nothing chosen in the box above, there is no path
                    // to list under, and the box keeps what it has.
                    if (!emEdicao() || combo_[k - 1]->Texto().trimmed().isEmpty()) return;
                    QStringList textos;
                    for (comum::CaixaEntrada* c : combo_)
                        textos << c->Texto();
                    // Asks as if the box above had just changed, so opening a list and choosing a
                    // parent get their entries by the same rule.
                    const Escolha e = MudouNivel(tela_.banco, tela_.ModoVenda, k - 1, textos);
                    if (!e.MudaLista) return;
                    combo_[k]->Limpa();
                    combo_[k]->Preenche(e.Lista);
                } catch (const comum::ErroBanco& e) {
                    comum::MostraErro(QStringLiteral("Listas"), e.descricao(), e.numero());
                }
            },
            [this]() -> comum::BancoDados& { return tela_.banco; });

    comum::RotuloEm(this, QStringLiteral("item da conta"), 120, 2955, 2000);
    nomeItem_ = new comum::CaixaEntrada(this);
    comum::PoeEm(nomeItem_, 120, 3180, 2250, 315);
    // This box only repeats the fourth path box; mudouNivel and the methods that show a row keep
    // the two equal.
    nomeItem_->DefineTravada(true);

    comum::RotuloEm(this, QStringLiteral("unidade"), 2460, 2955, 1100);
    comboC_ = new comum::CaixaEntrada(this);
    comum::PoeEm(comboC_, 2460, 3180, 1100, 315);
    comboC_->DefineEstilo(comum::CaixaEntrada::Lista);
    comboC_->DefineOrdenada(true);
    comboC_->DefineMaximo(50);
    // Read when it opens: a unit registered in the products program is offered without a restart.
    comboC_->DefineLeitura(
        [this] {
            // A failed read only shows the error; the units already in the box stay, since
            // DefineUnidades clears them after the names have arrived.
            try {
                DefineUnidades(vendas::NomesDeUnidades(tela_.banco));
            } catch (const comum::ErroBanco& e) {
                comum::MostraErro(QStringLiteral("Unidades"), e.descricao(), e.numero());
            }
        },
        [this]() -> comum::BancoDados& { return tela_.banco; });
    comboC_->setToolTip(QStringLiteral("Unidade utilizada"));

    rotuloQde_ = comum::RotuloEm(this, QStringLiteral("qde. comprada"), 3650, 2955, 1170);
    qdeProd_ = new comum::CaixaEntrada(this);
    comum::PoeEm(qdeProd_, 3650, 3180, 1050, 315);
    qdeProd_->DefineMaximo(50);
    qdeProd_->editor()->setAlignment(Qt::AlignRight);

    comum::RotuloEm(this, QStringLiteral("custo unitário"), 4820, 2955, 1220);
    custoU_ = new comum::CaixaEntrada(this);
    comum::PoeEm(custoU_, 4820, 3180, 1100, 315);
    custoU_->DefineMaximo(50);
    custoU_->editor()->setAlignment(Qt::AlignRight);

    comum::RotuloEm(this, QStringLiteral("custo total"), 6040, 2955, 1250);
    custo_ = new comum::CampoNumero(this);
    comum::PoeEm(custo_, 6040, 3180, 1250, 315);
    custo_->DefineFormato(QStringLiteral("##,##0.00"));
    custo_->setAlignment(Qt::AlignRight);

    entregue_ = new QCheckBox(QStringLiteral("entregue"), this);
    comum::PoeEm(entregue_, 7410, 3195, 1170, 285);

    const comum::LegendasEditor l = comum::LegendasItem();
    const QString textos[3] = {l.novo, l.alterar, l.excluir};
    for (int i = 0; i < 3; ++i) {
        botaoMat_[i] = new QPushButton(textos[i], this);
        comum::PoeEm(botaoMat_[i], 3990 + i * 1545, 3780, 1455, 375);
    }
    setMinimumSize(comum::EmPixels(8700), comum::EmPixels(4290));
}

void PainelItens::ligaCampos() {
    for (int k = 0; k < 4; ++k) {
        comum::CaixaEntrada* c = combo_[k];
        // A name typed key by key is looked up when the box is left, not at every letter: a half
        // typed product would be answered with "não existe" at its first key.
        connect(c, &comum::CaixaEntrada::teclaPressionada, this, [this, k](int& codigo) {
            // Enter and keys already swallowed add no text, so they do not mark the next change as
            // typed.
            if (codigo != 0 && codigo != 13) teclou_[k] = true;
        });
        // A change that follows a key is only noted as pending. One without a key, such as a pick
        // from the list or a text set by code, is looked up at once.
        connect(c, &comum::CaixaEntrada::mudou, this, [this, k] {
            if (teclou_[k]) {
                teclou_[k] = false;
                pendente_[k] = true;
                return;
            }
            pendente_[k] = false;
            mudouNivel(k);
        });
        connect(c, &comum::CaixaEntrada::perdeuFoco, this, [this, k] { confirmaDigitado(k); });
        connect(c, &comum::CaixaEntrada::soltouMouse, this, [this, c](Qt::MouseButton b) {
            if (b == Qt::RightButton && tela_.MenuBotao) tela_.MenuBotao(c);
        });
    }
    for (comum::CaixaEntrada* c : {qdeProd_, custoU_}) {
        connect(c, &comum::CaixaEntrada::teclaPressionada, this, [this, c](int& codigo) { filtraNumero(c, codigo); });
        connect(c, &comum::CaixaEntrada::mudou, this, [this] { calculaValor(); });
    }
    // A total typed by hand is replaced whenever quantity and unit cost yield a value;
    // calculaValor writes only a different amount, so this does not loop.
    connect(custo_, &comum::CampoNumero::mudou, this, [this] { calculaValor(); });
    connect(custo_, &comum::CampoNumero::soltouMouse, this, [this](Qt::MouseButton b) {
        if (b == Qt::RightButton && tela_.MenuBotao) tela_.MenuBotao(custo_);
    });
    connect(listaProd_, &comum::ListaLinhas::soltouMouse, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint&) {
                if (b == Qt::RightButton && tela_.MenuBotao) tela_.MenuBotao(listaProd_);
            });
    connect(comboC_, &comum::CaixaEntrada::perdeuFoco, this, [this] { deixouUnidade(); });
    // The user's click on a partly delivered item gives a plain yes or no again.
    connect(entregue_, &QCheckBox::clicked, this, [this] { entregue_->setTristate(false); });
    entregue_->installEventFilter(this);
    rotuloLista_->installEventFilter(this);
}

// Handles the check box's status hint, its Tab and Enter, and the right-button menu of the list's
// caption. Only Enter is consumed; everything else goes on to the base class.
bool PainelItens::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == entregue_) {
        if (evento->type() == QEvent::FocusIn) {
            if (tela_.MostraStatus) tela_.MostraStatus(DicaEntregue);
        } else if (evento->type() == QEvent::FocusOut) {
            if (tela_.MostraStatus) tela_.MostraStatus(DicaPadrao);
            const auto razao = static_cast<QFocusEvent*>(evento)->reason();
            // The move is queued so that it runs after Qt has finished its own Tab handling, which
            // would otherwise set the focus last.
            if (razao == Qt::TabFocusReason && botaoMat_[0]->isEnabled())
                QMetaObject::invokeMethod(botaoMat_[0], qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
        } else if (evento->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(evento);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                comum::PassaAoSeguinte(entregue_);
                return true;
            }
        }
    } else if (objeto == rotuloLista_ && evento->type() == QEvent::MouseButtonRelease) {
        if (static_cast<QMouseEvent*>(evento)->button() == Qt::RightButton && tela_.MenuBotao)
            tela_.MenuBotao(rotuloLista_);
    }
    return QWidget::eventFilter(objeto, evento);
}

// ---- the panel's public calls

void PainelItens::Mostra() {
    // Rebuilding the list would take the row away from under the open item, so only the delivered
    // states are refreshed.
    if (editor_->Aberta()) {
        AtualizaEstados();
        return;
    }
    // The row is saved before the list is emptied. It is a position, not an item: after the
    // rebuild the same row number is shown, or the first when the list has become shorter.
    const int antes = linhaProd_;
    listaProd_->Limpa();
    const LinhasItem& itens = tela_.doc.ItensAtuais;
    for (int i : itens.Vivas())
        if (itens[i].Indice > 0) listaProd_->InsertRow(LinhaDoItem(itens[i]));
    reordena();
    if (listaProd_->ListCount() == 0) {
        linhaProd_ = -1;
        limpaProd();
        return;
    }
    mostrarProd(antes >= 0 && antes < listaProd_->ListCount() ? antes : 0);
    if (ItemAtual() > 0) Q_EMIT itemEscolhido(ItemAtual());
}

// Follows the deliveries without rebuilding the list, so it can also run while an item is open.
// Rows whose index is no longer in the document are skipped.
void PainelItens::AtualizaEstados() {
    const LinhasItem& itens = tela_.doc.ItensAtuais;
    for (int r = 0; r < listaProd_->ListCount(); ++r) {
        const int indice = comum::IndiceDaLinha(listaProd_->List(r));
        if (!itens.Existe(indice)) continue;
        const QString estado = QString::number(itens[indice].Entregue);
        if (listaProd_->ColList(6, r) != estado) listaProd_->DefineColList(6, r, estado);
        desenhaFigura(r);
    }
    const int atual = ItemAtual();
    // With an item open, the check box holds the user's own entry and must not be overwritten.
    if (!editor_->Aberta() && itens.Existe(atual)) {
        const int e = itens[atual].Entregue;
        entregue_->setCheckState(e == 1 ? Qt::Checked : e == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    }
}

// The list is unlocked here because an open delivery on the other tab may have locked it.
void PainelItens::Limpa() {
    if (editor_->Aberta()) editor_->Habilita(false);
    listaProd_->DefineSomenteLeitura(false);
    listaProd_->Limpa();
    linhaProd_ = -1;
    limpaProd();
}

void PainelItens::Habilita(bool editando) {
    for (QPushButton* b : botaoMat_)
        b->setEnabled(editando);
    if (!editor_->Aberta()) habilitaCampos(false);
}

// Sales and purchases have different top-level groups, so the first box is refilled with the
// captions. If the read fails it stays empty.
void PainelItens::MudaTipo() {
    const bool venda = tela_.ModoVenda;
    rotuloLista_->setText(venda ? QStringLiteral("Quantidade Vendida e Custo")
                                : QStringLiteral("Quantidade Comprada e Custo"));
    rotuloQde_->setText(venda ? QStringLiteral("qde. vendida") : QStringLiteral("qde. comprada"));
    combo_[0]->Limpa();
    try {
        combo_[0]->Preenche(CategoriasNivel1(tela_.banco, venda));
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("MudaTipo"), e.descricao(), e.numero());
    }
}

bool PainelItens::LinhaAberta() const {
    return editor_->Aberta();
}

void PainelItens::FechaLinha() {
    // Whatever was typed into the open item is abandoned; the rows stay as they are.
    editor_->CancelaAberta();
    for (int k = 1; k < 4; ++k)
        combo_[k]->Limpa();
}

// Level 0 is kept, so the next new item still starts in the same top group but with the boxes
// below it free.
void PainelItens::EsqueceNiveis() {
    for (int k = 1; k < 4; ++k)
        ultimoCaminho_[k].clear();
}

void PainelItens::DefineUnidades(const QStringList& nomes) {
    comboC_->Limpa();
    comboC_->Preenche(nomes);
}

int PainelItens::PodeGravarProd() const {
    return pagar::PodeGravarProd(campos());
}

// Read from the list's selection, not from linhaProd_; 0 means no row is selected.
int PainelItens::ItemAtual() const {
    const int r = listaProd_->ListIndex();
    return r >= 0 ? comum::IndiceDaLinha(listaProd_->List(r)) : 0;
}

void PainelItens::EscolheItem(int indice) {
    // An item open in the editor keeps its row: the save of an altered item writes the selected one.
    if (editor_->Aberta()) return;
    // Column 13 holds the index. An item not in the list leaves the selection as it is, and no
    // signal is emitted from here, so the two tabs do not keep answering each other.
    const int r = listaProd_->Procura(13, QString::number(indice));
    if (r < 0) return;
    linhaProd_ = r;
    mostrarProd(r);
}

// ---- the commands

void PainelItens::Clique(int indice) {
    if (indice < 0 || indice > 2) return;
    // The caption tells what the button does at this moment: the first two change their words
    // while an item is open. Saving is not tested either, as the test was made when the item was
    // opened.
    const QString legenda = botaoMat_[indice]->text();
    const comum::LegendasEditor& l = editor_->Legendas();
    // Cancelling is never refused: an edit the user cannot leave would be worse than the lock.
    const bool testa = (indice == 0 && legenda == l.novo) || (indice == 1 && legenda == l.alterar) || indice == 2;
    if (testa && TravaVenda(combo_[0]->Texto(), combo_[1]->Texto())) {
        Informa(
            QStringLiteral("Alterações em vendas devem ser realizadas\r\nsomente no módulo de Orçamentos e Pedidos"),
            QStringLiteral("Não é permitido alterações em Rezove"));
        return;
    }
    // Opening, cancelling, a failed check or a refused deletion all leave the items equal to this
    // copy. Comparing afterwards spares the other tab a needless refill.
    const LinhasItem antes = tela_.doc.ItensAtuais;
    editor_->Clique(indice);
    if (tela_.doc.ItensAtuais == antes) return;
    // The picker has to be refilled before the item is chosen in it, so this signal comes first.
    Q_EMIT itensMudaram();
    if (ItemAtual() > 0) Q_EMIT itemEscolhido(ItemAtual());
}

void PainelItens::habilitaCampos(bool aberta) {
    for (QWidget* w : std::initializer_list<QWidget*>{qdeProd_, custoU_, custo_, entregue_, nomeItem_, comboC_})
        w->setEnabled(aberta);
    // The path boxes are locked instead of disabled, since a disabled widget receives no mouse
    // events and these offer a right-button menu.
    for (comum::CaixaEntrada* c : combo_) {
        c->DefineEstilo(aberta ? comum::CaixaEntrada::Lista : comum::CaixaEntrada::Simples);
        c->DefinePermiteDigitar(aberta);
        c->DefineTravada(!aberta);
    }
    // White while an item is open, the face of the buttons while it is only shown.
    QPalette p = custo_->palette();
    p.setColor(QPalette::Base, aberta ? QColor(Qt::white) : palette().color(QPalette::Button));
    custo_->setPalette(p);
}

// Shows a row without treating it as an edit: cascata_ keeps mudouNivel from answering the texts,
// so the boxes below are neither emptied nor refilled. A row outside the list is ignored.
void PainelItens::mostrarProd(int linha) {
    if (linha < 0 || linha >= listaProd_->ListCount()) return;
    const QString texto = listaProd_->List(linha);
    const auto celula = [&texto](int c) { return comum::CelulaDaLinha(texto, c); };
    cascata_ = true;
    mostraValores(texto);
    for (int k = 0; k < 3; ++k)
        combo_[k]->DefineTexto(celula(7 + k));
    combo_[3]->DefineTexto(celula(0));
    nomeItem_->DefineTexto(celula(0));
    // Kept so that mudouNivel can put the third level back when a new one is refused.
    nivel3Extraido_ = celula(9);
    cascata_ = false;
    listaProd_->DefineListIndex(linha);
}

void PainelItens::mostraValores(const QString& texto) {
    const auto celula = [&texto](int c) { return comum::CelulaDaLinha(texto, c); };
    comboC_->DefineTexto(celula(1));
    qdeProd_->DefineTexto(celula(2));
    custoU_->DefineTexto(celula(3));
    custo_->DefineTexto(celula(4));
    // An empty cell converts to 0 and shows as not delivered.
    const int estado = celula(6).trimmed().toInt();
    entregue_->setCheckState(estado == 1 ? Qt::Checked : estado == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

void PainelItens::limpaProd() {
    cascata_ = true;
    for (comum::CaixaEntrada* c : {combo_[0], combo_[1], combo_[2], combo_[3], nomeItem_, comboC_, qdeProd_, custoU_})
        c->DefineTexto(QString());
    custo_->Limpa();
    // Qt turns tristate on by itself when a box is set to partly checked. Without this line, a box
    // that had shown a partial delivery would go on offering the third state for a new item.
    entregue_->setTristate(false);
    entregue_->setCheckState(Qt::Unchecked);
    cascata_ = false;
    Q_EMIT limpou();
}

// cascata_ stays down here, unlike in mostrarProd, because each text must reach mudouNivel. The
// order has to be top down: every level set empties the ones below it.
void PainelItens::preparaNovo() {
    // A new item starts on the path of the item kept last; each text rebuilds the lists below it.
    for (int k = 0; k < 4; ++k)
        if (!ultimoCaminho_[k].isEmpty()) combo_[k]->DefineTexto(ultimoCaminho_[k]);
}

// Sets up an item for altering in three stages: the boxes are emptied quietly, the upper levels
// are written with the cascade active so that the lists fill, and the item and its values are
// written quietly again.
void PainelItens::carrega(int linha) {
    const QString texto = listaProd_->List(linha);
    const auto celula = [&texto](int c) { return comum::CelulaDaLinha(texto, c); };
    nivel3Extraido_ = celula(9);
    cascata_ = true;
    for (int k = 0; k < 4; ++k) {
        combo_[k]->DefineTexto(QString());
        if (k > 0) combo_[k]->Limpa();
    }
    cascata_ = false;
    // Filled top down, each level lists the one below it.
    for (int k = 0; k < 3; ++k)
        combo_[k]->DefineTexto(celula(7 + k));
    // Quiet from here on: a change in the fourth box could replace the unit and move the focus to
    // the quantity.
    cascata_ = true;
    combo_[3]->DefineTexto(celula(0));
    nomeItem_->DefineTexto(celula(0));
    // Comes last so that the row's own unit, quantity and costs stand over anything the cascade
    // may have set.
    mostraValores(texto);
    cascata_ = false;
}

void PainelItens::confirmaDigitado(int caixa) {
    teclou_[caixa] = false;
    if (!pendente_[caixa]) return;
    // Lowered before the lookup, which can open a message and move the focus; a second call for
    // the same box then finds nothing pending.
    pendente_[caixa] = false;
    mudouNivel(caixa);
}

// Returns Grava only after both the check and the creation of accounts succeed; any refusal or
// database error leaves the item open.
int PainelItens::verifica() {
    // A name typed in a box may still be waiting for its lookup, so all four are settled first,
    // from the top, before the fields are read.
    for (int k = 0; k < 4; ++k)
        confirmaDigitado(k);
    const bool venda = tela_.ModoVenda;
    ResultadoItem r;
    try {
        r = VerificaItem(tela_.banco, venda, campos(), tela_.doc.ItensAtuais, editor_->Novo(), tela_.doc.Cab.Codigo);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("BotaoMat"), e.descricao(), e.numero());
        return comum::EditorLinhas::FicaAberta;
    }
    if (!r.Ok) {
        // The check may name an item already in the document; its row is selected so the user can
        // see it.
        if (r.Existente > 0) {
            const int linha = listaProd_->Procura(13, QString::number(r.Existente));
            if (linha >= 0) {
                linhaProd_ = linha;
                listaProd_->DefineListIndex(linha);
            }
        }
        // The order of this array is the meaning of r.Campo, 0 to 6: the path boxes, the unit, the
        // unit cost and the total. From here on it hides the method campos().
        QWidget* const campos[] = {combo_[0], combo_[1], combo_[2], combo_[3], comboC_, custoU_, custo_};
        if (r.Campo >= 0 && r.Campo < 7) campos[r.Campo]->setFocus();
        Informa(r.Mensagem, r.Titulo);
        return comum::EditorLinhas::FicaAberta;
    }
    LinhaItem item = r.Item;
    try {
        const ContasDoItem c = CriaContasDoItem(tela_.banco, venda, item);
        tela_.ContaEscolhida = c.ContaEscolhida;
        const QString nomes[4] = {item.Nivel1, item.Nivel2, item.Nivel3, item.NomeItem};
        // Procura returns 0 when the name is absent, so an account just created is added to its
        // box once.
        for (int k = 0; k < 4; ++k)
            if (c.Nova[k] && combo_[k]->Procura(nomes[k]) == 0) combo_[k]->Adiciona(nomes[k]);
    } catch (const comum::ErroBanco& e) {
        // The chart rows are written in their own transaction: nothing was added, the item stays open.
        comum::MostraErro(QStringLiteral("BotaoMat"), e.descricao(), e.numero());
        return comum::EditorLinhas::FicaAberta;
    }
    // Set only after every step that can fail, because grava stores it without checking again.
    verificado_ = item;
    return comum::EditorLinhas::Grava;
}

// Stores the checked item under the index the editor gives and returns the text for its row. The
// index and document code are stamped before AjustaEntregas, which receives the finished item.
QString PainelItens::grava(int indice, int linha) {
    Q_UNUSED(linha)
    LinhaItem item = verificado_;
    item.Indice = indice;
    item.CodigoDocumento = tela_.doc.Cab.Codigo;
    tela_.doc.ItensAtuais.Define(indice, item);
    // preparaNovo starts the next new item from this path.
    for (int k = 0; k < 4; ++k)
        ultimoCaminho_[k] = combo_[k]->Texto();
    AjustaEntregas(tela_.doc.EntregasAtuais, item, comum::Hoje());
    return LinhaDoItem(item);
}

void PainelItens::reordena() {
    // The index breaks ties, so the delivery tab's picker, sorted the same way, keeps row for row.
    listaProd_->Ordena({{0, comum::ListaLinhas::Texto}, {13, comum::ListaLinhas::Numero}});
    // The figures are drawn again for the new order, each from its own row's state.
    for (int r = 0; r < listaProd_->ListCount(); ++r)
        desenhaFigura(r);
}

// A state that is not a number from 0 to 2 leaves the figure alone; passing it on would draw the
// cross of an undelivered item.
void PainelItens::desenhaFigura(int linha) {
    bool ok = false;
    const int estado = listaProd_->ColList(6, linha).trimmed().toInt(&ok);
    if (ok && estado >= 0 && estado <= 2) listaProd_->DefineFigura(linha, 5, FiguraEntrega(estado));
}

// ---- the fields

bool PainelItens::emEdicao() const {
    return editor_->Aberta() && tela_.Editando();
}

// Answers a change in one path box with the entries for the next. It does nothing while cascata_
// is up or no item is being edited, so showing a row never reads the database here.
void PainelItens::mudouNivel(int caixa) {
    if (cascata_ || !emEdicao()) return;
    QStringList textos;
    for (comum::CaixaEntrada* c : combo_)
        textos << c->Texto();
    Escolha e;
    try {
        e = MudouNivel(tela_.banco, tela_.ModoVenda, caixa, textos);
    } catch (const comum::ErroBanco& erro) {
        comum::MostraErro(QStringLiteral("Combo_Change"), erro.descricao(), erro.numero());
        return;
    }
    // A refusal at the second level returns before anything is emptied, so the lower boxes keep
    // their contents while the user corrects the name.
    if (caixa == 1 && !e.Mensagem.isEmpty()) {
        Informa(e.Mensagem, e.Titulo);
        combo_[1]->setFocus();
        return;
    }
    // Everything below the changed box belonged to the old path. A change in box 1 empties 2 and 3
    // and then fills only 2, as box 3 waits for a choice there.
    cascata_ = true;
    for (int k = caixa + 1; k < 4; ++k) {
        combo_[k]->DefineTexto(QString());
        combo_[k]->Limpa();
    }
    if (e.MudaLista && caixa < 3) combo_[caixa + 1]->Preenche(e.Lista);
    if (caixa == 3) nomeItem_->DefineTexto(combo_[3]->Texto());
    if (e.Unidade) comboC_->DefineTexto(*e.Unidade);
    if (!e.Mensagem.isEmpty()) {
        // A refused third level goes back to the one loaded with the item, and a refused item to
        // the text in Volta, still under cascata_ so that the correction starts no new lookup.
        if (caixa == 2) combo_[2]->DefineTexto(nivel3Extraido_);
        if (caixa == 3) {
            combo_[3]->DefineTexto(e.Volta);
            nomeItem_->DefineTexto(e.Volta);
        }
    }
    // Lowered before the message, which runs its own event loop; changes arriving during it must
    // be answered normally.
    cascata_ = false;
    if (!e.Mensagem.isEmpty()) Informa(e.Mensagem, e.Titulo);
    // A unit comes back when the item is known, so the next thing to enter is the quantity.
    if (e.Unidade) qdeProd_->setFocus();
}

// Works out the total from quantity and unit cost. When they give no value, the total in the field
// is left, so it can be entered directly.
void PainelItens::calculaValor() {
    if (!tela_.Editando()) return;
    const std::optional<comum::Moeda> v = ValorDoItem(qdeProd_->Texto(), custoU_->Texto());
    if (!v) return;
    // Writing fires mudou, which calls this method again; the comparison ends that second pass.
    // The empty field is tested apart so that a result of zero is still written.
    if (custo_->EstaVazio() || custo_->ValorMoeda() != *v) custo_->DefineValor(*v);
}

void PainelItens::filtraNumero(comum::CaixaEntrada* caixa, int& codigo) {
    if (codigo == 0) return;
    if (codigo == 13) {
        codigo = 0;
        comum::PassaAoSeguinte(caixa->editor());
        return;
    }
    // The selected text is replaced by the key, so its comma does not count.
    QString texto = caixa->Texto();
    // With "12,5" in the box and ",5" selected, the filter sees "12" and a new comma can be
    // accepted.
    if (caixa->editor()->hasSelectedText())
        texto.remove(caixa->editor()->selectionStart(), caixa->editor()->selectedText().size());
    const std::optional<QChar> c = FiltraTecla(QChar(codigo), texto);
    codigo = c ? c->unicode() : 0;
}

// Runs when the unit box is left during an edit, and registers the name typed. An empty box is
// accepted here, and a refused unit brings the focus back after its message.
void PainelItens::deixouUnidade() {
    if (!editor_->Aberta()) return;
    const QString texto = comboC_->Texto();
    if (texto.trimmed().isEmpty()) return;
    UnidadeRegistrada u;
    try {
        u = RegistraUnidade(tela_.banco, texto);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("ComboC_LostFocus"), e.descricao(), e.numero());
        return;
    }
    if (!u.Mensagem.isEmpty()) {
        Informa(u.Mensagem, u.Titulo);
        comboC_->setFocus();
        return;
    }
    // The box takes the registered spelling, and is written only when that differs from what was
    // typed.
    if (u.Codigo > 0 && comboC_->Texto() != u.Nome) comboC_->DefineTexto(u.Nome);
    if (u.Nova && comboC_->Procura(u.Nome) == 0) comboC_->Adiciona(u.Nome);
}

// Gathers the fields as typed for VerificaItem and PodeGravarProd. The fourth level comes from the
// path box, not from nomeItem_, which only repeats it.
CamposItem PainelItens::campos() const {
    CamposItem c;
    c.Nivel1 = combo_[0]->Texto();
    c.Nivel2 = combo_[1]->Texto();
    c.Nivel3 = combo_[2]->Texto();
    c.Nivel4 = combo_[3]->Texto();
    c.Unidade = comboC_->Texto();
    c.Quantidade = qdeProd_->Texto();
    c.PrecoUnit = custoU_->Texto();
    // An empty total is passed as an empty text, so that it stays distinct from an amount of zero.
    c.Valor = custo_->EstaVazio() ? QString() : custo_->Texto();
    c.Entregue = EstadoDaCaixa(entregue_);
    return c;
}

} // namespace pagar
