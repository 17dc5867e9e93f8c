/*
 * Runs the tab on which deliveries are entered against the items of a document. The item picked in
 * listaItem_ decides which deliveries listaEntrega_ shows, and itemEscolhido_ carries that choice
 * through rebuilds. A line editor drives new, alter and save through callbacks set in the
 * constructor: verifica leaves the checked delivery in verificada_, and grava writes it to
 * tela_.doc.EntregasAtuais. Deleting and delivering everything bypass the editor and change the
 * document directly, after which estadoMudou lets the item tab follow. While a delivery is open
 * the lists are locked, and Mostra does not rebuild them.
 */
#include "PainelEntregas.h"
#include "DataEntregas.h"
#include "PainelItens.h"
#include "Tela.h"
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "core/Itens.h"
#include "core/LinhasEditaveis.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/EditorLinhas.h"
#include "ui/FonteFormulario.h"
#include "ui/ListaLinhas.h"
#include "ui/TeclaEnter.h"
#include "ui/Twips.h"
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pagar {

namespace {

void Informa(const QString& texto, const QString& titulo) {
    comum::MsgBox(texto, comum::vb::Information, titulo);
}

comum::LegendasEditor LegendasEntrega() {
    return {QStringLiteral("Nova Entrega"),
            QStringLiteral("Alterar Entrega"),
            QStringLiteral("Excluir Entrega"),
            QStringLiteral("Gravar Entrega"),
            QStringLiteral("Cancelar"),
            QStringLiteral("Inserir lançamento"),
            QStringLiteral("Alterar lançamento selecionado"),
            QStringLiteral("Excluir lançamento(s) selecionado(s)")};
}

} // namespace

// The order matters: montaTela creates the list and the buttons that the editor receives, and
// Habilita at the end already asks editor_ whether a line is open.
PainelEntregas::PainelEntregas(Tela& tela, QWidget* pai) : QWidget(pai), tela_(tela) {
    setFont(comum::FonteFormulario(font()));
    montaTela();
    comum::EditorLinhas::Acoes a;
    a.habilita = [this](bool aberta) { habilitaCampos(aberta); };
    a.limpa = [this] { limpaEntrega(); };
    a.mostra = [this](int linha) { mostrarEntrega(linha); };
    a.preparaNovo = [this] { preparaNovo(); };
    a.carrega = [this](int linha) { carrega(linha); };
    // preparaNovo raises desiste_ when there is no order to take. The flag is lowered before the
    // click on button 1 cancels the new line, so one request gives up one delivery only.
    a.foco = [this] {
        if (desiste_) {
            desiste_ = false;
            editor_->Clique(1);
            return;
        }
        dataEntr_->setFocus();
    };
    // The header only forward declares EditorLinhas and so cannot name its nested enum; verifica
    // returns int and the value is cast back here.
    a.verifica = [this] { return static_cast<comum::EditorLinhas::Verificacao>(verifica()); };
    a.grava = [this](int indice, int linha) { return grava(indice, linha); };
    a.proximoIndice = [this] { return tela_.doc.EntregasAtuais.ProximoIndice(); };
    // For a delivery line, totalling means working out the item's delivered state again.
    a.totaliza = [this] { atualizaEstado(); };
    a.reordena = [this] {
        // Rebuilt in the list's order, with the running missing quantity; the written one selected.
        mostrarListaEntrega();
        // Column 5 is the hidden one with the delivery's index. The row is searched by it because
        // the rebuilt list may place the delivery elsewhere; -1 makes the next rebuild fall back
        // to the first row.
        const int r = listaEntrega_->Procura(5, QString::number(gravada_));
        entregaAtual_ = r;
        if (r >= 0) mostrarEntrega(r);
    };
    a.editando = [this] { return tela_.Editando(); };
    editor_ = new comum::EditorLinhas(listaEntrega_, botaoEntr_[0], botaoEntr_[1], botaoEntr_[2], LegendasEntrega(),
                                      std::move(a), this);
    // The editor's own click connections are cut and the buttons go through Clique, which handles
    // deletion itself and refuses a new delivery without an item. Without the disconnect one click
    // would act twice.
    for (int i = 0; i < 3; ++i) {
        disconnect(botaoEntr_[i], &QPushButton::clicked, editor_, nullptr);
        connect(botaoEntr_[i], &QPushButton::clicked, this, [this, i] { Clique(i); });
    }
    // The remembered row stays put while a delivery is open, so the list can return to it
    // afterwards.
    connect(editor_, &comum::EditorLinhas::linhaEscolhida, this, [this](int linha) {
        if (!editor_->Aberta()) entregaAtual_ = linha;
    });
    ligaCampos();
    Habilita(false);
}

// ---- layout

void PainelEntregas::montaTela() {
    comum::RotuloEm(this, QStringLiteral("Selecione o item que deseja editar"), 120, 60, 4000);
    listaItem_ = new comum::ListaLinhas(this);
    comum::PoeEm(listaItem_, 120, 300, 4140, 2310);
    // The last column is hidden and holds the item's index in ItensAtuais; Mostra and EscolheItem
    // search it as column 3, so a new column before it changes that number.
    listaItem_->DefineColunas({
        {QStringLiteral("item"), 130},
        {QStringLiteral("qde."), 50, Qt::AlignRight},
        {QStringLiteral("conta"), 90},
        {QString(), 0, Qt::AlignLeft, {}, true},
    });

    comum::RotuloEm(this, QStringLiteral("Produtos e Quantidades Entregues"), 4380, 60, 4000);
    listaEntrega_ = new comum::ListaLinhas(this);
    comum::PoeEm(listaEntrega_, 4380, 300, 4200, 2310);
    // Columns 0 to 3 are read by position in mostrarEntrega and carrega, and the hidden column 5
    // in the reorder callback.
    listaEntrega_->DefineColunas({
        {QStringLiteral("data"), 70, Qt::AlignLeft, QStringLiteral("dd-mm-yyyy")},
        {QStringLiteral("documento"), 80},
        {QStringLiteral("qde."), 58, Qt::AlignRight},
        {QStringLiteral("falta"), 58, Qt::AlignRight},
        {QString(), 0, Qt::AlignLeft, {}, true},
        {QString(), 0, Qt::AlignLeft, {}, true},
    });

    comum::RotuloEm(this, QStringLiteral("data entrega"), 120, 2730, 1400);
    dataEntr_ = new comum::CampoData(this);
    comum::PoeEm(dataEntr_, 120, 2955, 1400, 315);
    dataEntr_->setToolTip(QStringLiteral("Data da entrega"));

    comum::RotuloEm(this, QStringLiteral("doc. entrega"), 1620, 2730, 1400);
    documEntr_ = new comum::CaixaEntrada(this);
    comum::PoeEm(documEntr_, 1620, 2955, 1400, 315);

    comum::RotuloEm(this, QStringLiteral("qde. entregue"), 3120, 2730, 1200);
    qdEntregue_ = new comum::CaixaEntrada(this);
    comum::PoeEm(qdEntregue_, 3120, 2955, 1200, 315);
    qdEntregue_->DefineMaximo(50);
    qdEntregue_->editor()->setAlignment(Qt::AlignRight);
    qdEntregue_->setToolTip(QStringLiteral("Quantidade do produto entregue"));

    comum::RotuloEm(this, QStringLiteral("qde. falta"), 4420, 2730, 1200);
    qdFalta_ = new comum::CaixaEntrada(this);
    comum::PoeEm(qdFalta_, 4420, 2955, 1200, 315);
    // The missing quantity is derived from the item and its deliveries, so it stays locked even
    // while the other fields are open.
    qdFalta_->DefineTravada(true);
    qdFalta_->editor()->setAlignment(Qt::AlignRight);

    const comum::LegendasEditor l = LegendasEntrega();
    const QString textos[3] = {l.novo, l.alterar, l.excluir};
    for (int i = 0; i < 3; ++i) {
        botaoEntr_[i] = new QPushButton(textos[i], this);
        // Three buttons start at 120, 1785 and 3450, each 1575 wide with a gap of 90. The last
        // ends at 5025, clear of the "Entregar tudo" button at 7005.
        comum::PoeEm(botaoEntr_[i], 120 + i * 1665, 3600, 1575, 375);
    }
    botaoEntregar_ = new QPushButton(QStringLiteral("Entregar &tudo"), this);
    botaoEntregar_->setToolTip(QStringLiteral("Inserir lançamento"));
    comum::PoeEm(botaoEntregar_, 7005, 3600, 1575, 375);
    setMinimumSize(comum::EmPixels(8700), comum::EmPixels(4110));
}

void PainelEntregas::ligaCampos() {
    // itemEscolhido_ has to be set before the two calls below, since both find their item through
    // it. Resetting entregaAtual_ to -1 makes the new item's list start on its first delivery.
    connect(listaItem_, &comum::ListaLinhas::escolheu, this, [this](int linha) {
        const int indice = comum::IndiceDaLinha(listaItem_->List(linha));
        itemEscolhido_ = indice;
        entregaAtual_ = -1;
        preparaCampos();
        mostrarListaEntrega();
        if (indice > 0) Q_EMIT itemEscolhido(indice);
    });
    for (comum::ListaLinhas* l : {listaItem_, listaEntrega_})
        connect(l, &comum::ListaLinhas::soltouMouse, this,
                [this, l](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint&) {
                    if (b == Qt::RightButton && tela_.MenuBotao) tela_.MenuBotao(l);
                });
    connect(botaoEntregar_, &QPushButton::clicked, this, &PainelEntregas::EntregarTudo);
    // Today's date is offered only in an empty field, so altering a delivery keeps its own date.
    connect(dataEntr_, &comum::CaixaEntrada::ganhouFoco, this, [this] {
        if (tela_.Editando() && editor_->Aberta() && dataEntr_->Texto().trimmed().isEmpty())
            dataEntr_->DefineTexto(comum::Format(comum::Hoje(), QStringLiteral("dd-mm-yyyy")));
    });
    // A zero quantity is replaced by what is still to be delivered of the item; a quantity already
    // there is left alone.
    connect(qdEntregue_, &comum::CaixaEntrada::ganhouFoco, this, [this] {
        const LinhaItem* it = item();
        if (it && editor_->Aberta() && qdEntregue_->Valor() == 0)
            qdEntregue_->DefineTexto(comum::TextoBR(FaltaEntregar(tela_.doc.EntregasAtuais, *it)));
    });
    // Setting codigo to 0 swallows the key, and a key that arrives as 0 was already swallowed.
    // Enter goes to the first button, which saves while a delivery is open.
    connect(qdEntregue_, &comum::CaixaEntrada::teclaPressionada, this, [this](int& codigo) {
        if (codigo == 0) return;
        if (codigo == 13) {
            codigo = 0;
            if (botaoEntr_[0]->isEnabled()) botaoEntr_[0]->setFocus();
            return;
        }
        QString texto = qdEntregue_->Texto();
        QLineEdit* e = qdEntregue_->editor();
        // The key will replace the selected text, so that part is taken out before the filter
        // judges the key. With "1,5" fully selected, a comma is tested against an empty text.
        if (e->hasSelectedText()) texto.remove(e->selectionStart(), e->selectedText().size());
        const std::optional<QChar> c = FiltraTecla(QChar(codigo), texto);
        codigo = c ? c->unicode() : 0;
    });
    for (comum::CaixaEntrada* c : {static_cast<comum::CaixaEntrada*>(dataEntr_), documEntr_})
        connect(c, &comum::CaixaEntrada::teclaPressionada, this, [c](int& codigo) {
            if (codigo != 13) return;
            codigo = 0;
            comum::PassaAoSeguinte(c->editor());
        });
    connect(documEntr_, &comum::CaixaEntrada::mudou, this, [this] { mudouDocumento(); });
}

// ---- the panel's public calls

void PainelEntregas::Mostra() {
    if (editor_->Aberta()) return; // the open delivery keeps its lists; the save closes it first
    listaItem_->Limpa();
    const LinhasItem& itens = tela_.doc.ItensAtuais;
    for (int i : itens.Vivas())
        if (itens[i].Indice > 0)
            listaItem_->InsertRow(comum::MontaLinha(comum::CelulasDaLinha(LinhaDoPicker(itens[i])), itens[i].Indice));
    // Sorted as the item list is, so row i of both is the same item.
    listaItem_->Ordena({{0, comum::ListaLinhas::Texto}, {3, comum::ListaLinhas::Numero}});
    // Rows may have moved, so the picked item is found again by its index. If it is gone the first
    // row takes its place, and with an empty list itemEscolhido_ becomes 0.
    int linha = itemEscolhido_ > 0 ? listaItem_->Procura(3, QString::number(itemEscolhido_)) : -1;
    if (linha < 0 && listaItem_->ListCount() > 0) linha = 0;
    itemEscolhido_ = linha >= 0 ? comum::IndiceDaLinha(listaItem_->List(linha)) : 0;
    listaItem_->DefineListIndex(linha);
    preparaCampos();
    mostrarListaEntrega();
}

// Item and delivery indexes mean something only within one document, so the choice and the orders
// read are dropped along with the lists. An open line is closed first and the lists are unlocked.
void PainelEntregas::Limpa() {
    if (editor_->Aberta()) editor_->Habilita(false);
    travaListas(false);
    listaItem_->Limpa();
    listaEntrega_->Limpa();
    itemEscolhido_ = 0;
    entregaAtual_ = -1;
    ordens_.clear();
    documEntr_->Limpa();
    limpaEntrega();
}

// editando_ is kept because habilitaCampos needs it later, when a line closes, to decide whether
// "Entregar tudo" comes back. An open delivery keeps its fields enabled.
void PainelEntregas::Habilita(bool editando) {
    editando_ = editando;
    for (QPushButton* b : botaoEntr_)
        b->setEnabled(editando);
    botaoEntregar_->setEnabled(editando && !editor_->Aberta());
    if (!editor_->Aberta()) habilitaCampos(false);
}

void PainelEntregas::MudaTipo() {
    // The paid purchases have nothing left to deliver; the receivables keep the button as it was.
    if (tela_.TipoConta == ContasPagar) botaoEntregar_->show();
    if (tela_.TipoConta == ContasPagas) botaoEntregar_->hide();
    // The style and width of the document field depend on ModoVenda, so they are set again with
    // the type.
    preparaCampos();
}

bool PainelEntregas::LinhaAberta() const {
    return editor_->Aberta();
}

void PainelEntregas::FechaLinha() {
    if (!editor_->Aberta()) return;
    editor_->Habilita(false);
    travaListas(false);
}

// The index is remembered even when a delivery is open or the picker has no such row yet, so the
// next Mostra can select it. This method emits no itemEscolhido itself, which keeps a pick from
// the other tab from being sent back.
void PainelEntregas::EscolheItem(int indice) {
    itemEscolhido_ = indice;
    if (editor_->Aberta()) return;
    const int r = listaItem_->Procura(3, QString::number(indice));
    if (r < 0) return;
    listaItem_->DefineListIndex(r);
    entregaAtual_ = -1;
    preparaCampos();
    mostrarListaEntrega();
}

int PainelEntregas::ItemAtual() const {
    return itemEscolhido_;
}

// Returns null when no item is picked or the picked one is no longer live, so callers test it
// first. The pointer goes into the document's own collection and should not be held across a
// change to ItensAtuais.
const LinhaItem* PainelEntregas::item() const {
    const LinhasItem& itens = tela_.doc.ItensAtuais;
    if (!itens.Existe(itemEscolhido_) || !LinhaViva(itens[itemEscolhido_])) return nullptr;
    return &itens[itemEscolhido_];
}

// ---- the commands

void PainelEntregas::Clique(int indice) {
    // Deletion never reaches the editor: excluiEntrega asks, removes and recomputes the state
    // itself. The click is ignored while a delivery is open.
    if (indice == 2) {
        if (!editor_->Aberta()) excluiEntrega();
        return;
    }
    // A delivery belongs to an item: with none picked there is nothing to start.
    if (indice == 0 && !editor_->Aberta() && !item()) return;
    editor_->Clique(indice);
}

// The editor calls this as a line opens and closes. "Entregar tudo" is available only with no line
// open and the document in editing, and the lists are locked for as long as the line is open.
void PainelEntregas::habilitaCampos(bool aberta) {
    for (QWidget* w : std::initializer_list<QWidget*>{dataEntr_, documEntr_, qdEntregue_, qdFalta_})
        w->setEnabled(aberta);
    botaoEntregar_->setEnabled(!aberta && editando_);
    travaListas(aberta);
}

void PainelEntregas::travaListas(bool travadas) {
    listaItem_->DefineSomenteLeitura(travadas);
    listaEntrega_->DefineSomenteLeitura(travadas);
    // The other tab's list is null until LigaPaineis hands it over, and the constructor already
    // comes through here.
    if (listaProd_) listaProd_->DefineSomenteLeitura(travadas);
}

// The fields for the picked item's kind: a sale's catalogue item takes its number and quantity from
// a delivery order, anything else is typed.
void PainelEntregas::preparaCampos() {
    const LinhaItem* it = item();
    const bool ordem = it && PrecisaOrdem(tela_.ModoVenda, *it);
    documEntr_->DefineEstilo(ordem ? comum::CaixaEntrada::Lista : comum::CaixaEntrada::Simples);
    documEntr_->DefinePermiteDigitar(!ordem);
    // As wide as the number's column: a sale's delivery order, a purchase's delivery note.
    documEntr_->DefineMaximo(tela_.ModoVenda ? 7 : 12);
    // The quantity of an ordered item is filled by mudouDocumento from the chosen order, so it
    // cannot be typed.
    qdEntregue_->DefineTravada(ordem);
}

void PainelEntregas::mostrarListaEntrega() {
    listaEntrega_->Limpa();
    limpaEntrega();
    const LinhaItem* it = item();
    if (!it || it->NomeItem.isEmpty()) return;
    const QList<LinhaEntrega> entregas = EntregasDoItem(tela_.doc.EntregasAtuais, *it);
    // Each row shows what is still missing after it: an item of 10 with deliveries of 4 and 3
    // shows 6, then 3.
    const QList<double> falta = FaltaAcumulada(it->Quantidade, entregas);
    for (int i = 0; i < entregas.size(); ++i)
        listaEntrega_->InsertRow(LinhaDaEntrega(entregas[i], comum::TextoBR(falta.value(i))));
    if (listaEntrega_->ListCount() == 0) return;
    // A row remembered from a longer list, or -1 after a new pick, becomes the first row.
    if (entregaAtual_ >= listaEntrega_->ListCount() || entregaAtual_ < 0) entregaAtual_ = 0;
    mostrarEntrega(entregaAtual_);
}

void PainelEntregas::mostrarEntrega(int linha) {
    if (linha < 0 || linha >= listaEntrega_->ListCount()) return;
    const QString texto = listaEntrega_->List(linha);
    dataEntr_->DefineTexto(comum::CelulaDaLinha(texto, 0));
    documEntr_->DefineTexto(comum::CelulaDaLinha(texto, 1));
    qdEntregue_->DefineTexto(comum::CelulaDaLinha(texto, 2));
    qdFalta_->DefineTexto(comum::CelulaDaLinha(texto, 3));
    listaEntrega_->DefineListIndex(linha);
}

// Only the texts are emptied; the orders offered by documEntr_ stay. The cast is needed because
// the elements of the braced list must share one pointer type.
void PainelEntregas::limpaEntrega() {
    for (comum::CaixaEntrada* c : {static_cast<comum::CaixaEntrada*>(dataEntr_), documEntr_, qdEntregue_, qdFalta_})
        c->DefineTexto(QString());
}

void PainelEntregas::preparaNovo() {
    documEntr_->Limpa();
    ordens_.clear();
    const LinhaItem* it = item();
    if (!it || !PrecisaOrdem(tela_.ModoVenda, *it)) return;
    // If the read fails, the error is shown and ordens_ stays empty, so the steps below go on as
    // with no order available.
    try {
        ordens_ = OrdensDisponiveis(tela_.banco, tela_.doc, *it);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("BotaoEntr"), e.descricao(), e.numero());
    }
    documEntr_->Preenche(ordens_);
    // A settled sale has no open order to take: the new delivery ends at once.
    if (ordens_.isEmpty() && tela_.TipoConta != ContasReceber) desiste_ = true;
}

void PainelEntregas::carrega(int linha) {
    const QString texto = listaEntrega_->List(linha);
    const int indice = comum::IndiceDaLinha(texto);
    // The delivery being altered may keep its own order; the list is read again for it.
    documEntr_->Limpa();
    ordens_.clear();
    const LinhaItem* it = item();
    if (it && PrecisaOrdem(tela_.ModoVenda, *it)) {
        try {
            ordens_ = OrdensDisponiveis(tela_.banco, tela_.doc, *it, indice);
        } catch (const comum::ErroBanco& e) {
            comum::MostraErro(QStringLiteral("BotaoEntr"), e.descricao(), e.numero());
        }
        documEntr_->Preenche(ordens_);
    }
    // A date that cannot be parsed is shown as it stands in the row instead of being blanked.
    const QString data = comum::CelulaDaLinha(texto, 0);
    const QDate d = comum::CDate(data);
    dataEntr_->DefineTexto(d.isValid() ? comum::Format(d, QStringLiteral("dd-mm-yyyy")) : data);
    documEntr_->DefineTexto(comum::CelulaDaLinha(texto, 1));
    // Written after the document, whose change can run mudouDocumento and put the order's quantity
    // here; the row's own quantity has to win.
    qdEntregue_->DefineTexto(comum::CelulaDaLinha(texto, 2));
    qdFalta_->DefineTexto(comum::CelulaDaLinha(texto, 3));
}

// Campo names the field at fault: 0 the date, 1 the document, 2 the quantity. The focus moves
// there before the message, and the line stays open until a check passes or the user cancels.
int PainelEntregas::verifica() {
    const LinhaItem* it = item();
    if (!it) return comum::EditorLinhas::FicaAberta;
    const ResultadoEntrega r =
        VerificaEntrega(tela_.ModoVenda, *it, ordens_, dataEntr_->Texto(), documEntr_->Texto(), qdEntregue_->Texto());
    if (!r.Ok) {
        if (r.Campo == 1) {
            if (documEntr_->Quantidade() > 0) documEntr_->DefineSelecionado(1);
            documEntr_->setFocus();
        } else if (r.Campo == 0) {
            dataEntr_->setFocus();
        } else if (r.Campo == 2) {
            qdEntregue_->setFocus();
        }
        Informa(r.Mensagem.isEmpty() ? comum::TextoFaltaCompletar() : r.Mensagem,
                r.Titulo.isEmpty() ? QStringLiteral("Gravar ou Cancelar") : r.Titulo);
        return comum::EditorLinhas::FicaAberta;
    }
    // grava receives only an index and a row, so the checked delivery waits here for it.
    verificada_ = r.Entrega;
    return comum::EditorLinhas::Grava;
}

QString PainelEntregas::grava(int indice, int linha) {
    Q_UNUSED(linha)
    LinhaEntrega e = verificada_;
    e.Indice = indice;
    tela_.doc.EntregasAtuais.Define(indice, e);
    gravada_ = indice;
    // The missing quantity is left blank because the reorder callback rebuilds the list with the
    // right figures.
    return LinhaDaEntrega(e, QString());
}

void PainelEntregas::excluiEntrega() {
    if (listaEntrega_->ListCount() == 0) return;
    // One delivery goes per click: the first selected row, or the current one when none is
    // selected. It is made current before the question, so the user sees which one is meant.
    int linha = editor_->PrimeiraSelecionada();
    if (linha < 0) linha = listaEntrega_->ListIndex();
    if (linha < 0) return;
    listaEntrega_->DefineListIndex(linha);
    const QString texto = listaEntrega_->List(linha);
    const int indice = comum::IndiceDaLinha(texto);
    if (!tela_.doc.EntregasAtuais.Existe(indice)) return;
    const QString pergunta = QStringLiteral("Deseja excluir a entrega de ") + comum::CelulaDaLinha(texto, 0) + u'?';
    if (comum::MsgBox(pergunta, comum::vb::YesNo | comum::vb::Question, QStringLiteral("Exclusão")) != comum::vb::Yes)
        return;
    tela_.doc.EntregasAtuais.Remove(indice);
    // Must follow the removal, since the state is computed from the deliveries that remain.
    atualizaEstado();
    entregaAtual_ = 0;
    mostrarListaEntrega();
}

// The picked item's state from its deliveries, and its picture on the item list.
void PainelEntregas::atualizaEstado() {
    // The state is recomputed from all of the item's deliveries instead of being adjusted, so the
    // same call serves a new, an altered and a removed one.
    LinhasItem& itens = tela_.doc.ItensAtuais;
    if (!itens.Existe(itemEscolhido_)) return;
    LinhaItem& it = itens[itemEscolhido_];
    it.Entregue = EstadoDoItem(QdeEntregueDoItem(tela_.doc.EntregasAtuais, it), it.Quantidade);
    Q_EMIT estadoMudou();
}

// Acts only on a delivery open for editing whose item needs an order. When the order gives no
// quantity, the one in the field stays.
void PainelEntregas::mudouDocumento() {
    const LinhaItem* it = item();
    if (!it || !tela_.Editando() || !editor_->Aberta() || !PrecisaOrdem(tela_.ModoVenda, *it)) return;
    try {
        const std::optional<double> q =
            QdeNaOrdem(tela_.banco, tela_.doc.Cab.Codigo, it->CodigoItem, documEntr_->Texto());
        if (q) qdEntregue_->DefineTexto(comum::TextoBR(*q));
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("DocumEntr_Change"), e.descricao(), e.numero());
    }
}

// ---- "Entregar tudo"

void PainelEntregas::EntregarTudo() {
    if (editor_->Aberta()) return;
    bool algum = false;
    // Only live items with a positive index count, the same test Mostra applies when it fills the
    // picker.
    for (int i : tela_.doc.ItensAtuais.Vivas())
        algum = algum || tela_.doc.ItensAtuais[i].Indice > 0;
    if (!algum) {
        Informa(QStringLiteral("Nenhum item existente"), QStringLiteral("Nenhum item"));
        return;
    }
    if (!DataEntregas::Pede(window())) return;
    EntregaGeral r;
    try {
        // The pagar:: prefix is required: inside this method the plain name would find the member,
        // not the free function. On a database error it returns before any signal.
        r = pagar::EntregarTudo(tela_.banco, tela_.doc, DataEntregaGeral(), DocumEntregaGeral());
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("EntregarTudo"), e.descricao(), e.numero());
        return;
    }
    Q_EMIT estadoMudou();
    entregaAtual_ = 0;
    mostrarListaEntrega();
    if (!r.Mensagem.isEmpty()) Informa(r.Mensagem, r.Titulo);
}

// ---- the two tabs together

void LigaPaineis(PainelItens& itens, PainelEntregas& entregas) {
    entregas.DefineListaProd(itens.ListaProd());
    QObject::connect(&itens, &PainelItens::itemEscolhido, &entregas, &PainelEntregas::EscolheItem);
    QObject::connect(&entregas, &PainelEntregas::itemEscolhido, &itens, &PainelItens::EscolheItem);
    // PainelItens emits itensMudaram before itemEscolhido, so the picker is already refilled when
    // the item is looked up in it.
    QObject::connect(&itens, &PainelItens::itensMudaram, &entregas, &PainelEntregas::Mostra);
    QObject::connect(&entregas, &PainelEntregas::estadoMudou, &itens, &PainelItens::AtualizaEstados);
    // Clearing the item fields also empties the delivery's date and document, except while a
    // delivery is open, when the user's typing would be lost.
    QObject::connect(&itens, &PainelItens::limpou, &entregas, [&entregas] {
        if (entregas.LinhaAberta()) return;
        entregas.DataEntr()->DefineTexto(QString());
        entregas.DocumEntr()->DefineTexto(QString());
    });
}

} // namespace pagar
