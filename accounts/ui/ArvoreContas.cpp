/*
 * Shows an ArvoreRelatorio as a tree widget and lets the user toggle its marks when that is
 * enabled. Mostra takes over the model and builds one item per node, keeping itens_ in step with
 * the node numbers, so an index serves both. Mouse and space-bar input is turned into a node
 * number and goes to Alterna, which applies the rule in the model, refreshes the items that differ
 * and then emits marcaAlternada. The model holds the marks; the items carry just a copy of the
 * picture and its key, written by desenha.
 */
#include "ArvoreContas.h"
#include "core/Erros.h"
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <array>

namespace contas {

namespace {

constexpr int Lado = 14;
// Each item stores its node number under the first role and the key of the picture it shows under
// the second.
constexpr int PapelNo = Qt::UserRole;
constexpr int PapelChave = Qt::UserRole + 1;

QPixmap DesenhaMarca(Marca marca) {
    QPixmap p(Lado, Lado);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(64, 64, 64), 1));
    g.setBrush(marca == Marca::Alguns ? QColor(212, 212, 212) : QColor(Qt::white));
    // The half-pixel offset centres the one-pixel outline on pixels 0 and 13, which keeps it sharp
    // under antialiasing.
    g.drawRect(QRectF(0.5, 0.5, Lado - 1, Lado - 1));
    if (marca != Marca::Nenhum) {
        g.setPen(QPen(marca == Marca::Alguns ? QColor(128, 128, 128) : QColor(Qt::black), 2, Qt::SolidLine,
                      Qt::RoundCap, Qt::RoundJoin));
        g.setBrush(Qt::NoBrush);
        QPainterPath visto;
        visto.moveTo(3, 7);
        visto.lineTo(6, 10.5);
        visto.lineTo(11, 3.5);
        g.drawPath(visto);
    }
    return p;
}

} // namespace

// The pictures are pixmaps, so the first call must come after the QApplication exists.
QIcon FiguraMarca(Marca marca) {
    // Drawn once: a large chart redraws thousands of items.
    static const std::array<QIcon, 3> figuras = {QIcon(DesenhaMarca(Marca::Nenhum)), QIcon(DesenhaMarca(Marca::Alguns)),
                                                 QIcon(DesenhaMarca(Marca::Todos))};
    // The array follows the numeric values of Marca, which must run from 1 to 3: value 2 reads
    // element 1. Reordering the enumeration or adding to it means changing the array too.
    return figuras[static_cast<size_t>(int(marca) - 1)];
}

// Qt stacks override cursors, so these objects may nest; the destructor removes one level, also
// when an exception leaves the scope.
Ampulheta::Ampulheta() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}
Ampulheta::~Ampulheta() {
    QApplication::restoreOverrideCursor();
}

void MostraSemPai(const ArvoreRelatorio& arvore) {
    // The tree's own "element not found": the row's parent names no node.
    for (const ContaSemPai& s : arvore.semPai())
        comum::MostraErro(QStringLiteral("Colocando dados no TreeView"),
                          QStringLiteral("Elemento não encontrado: a conta \"%1\" (nível %2, código %3) aponta para "
                                         "a conta superior de código %4, que não existe.")
                              .arg(s.Nome)
                              .arg(s.Nivel)
                              .arg(s.Codigo)
                              .arg(s.Pai),
                          35601);
}

ArvoreContas::ArvoreContas(QWidget* parent) : QTreeWidget(parent) {
    setObjectName(QStringLiteral("Arvore"));
    setColumnCount(1);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setIconSize(QSize(Lado, Lado));
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Long names at the deep levels show whole: the column takes the width of the rows shown and
    // the tree scrolls sideways, as a tree view does.
    setTextElideMode(Qt::ElideNone);
    // A stretched last section would fill the viewport and override ResizeToContents, as this tree
    // has a single column.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
}

void ArvoreContas::Mostra(ArvoreRelatorio arvore) {
    // clear() deletes the items, so the pointers in itens_ are dropped with them before anything
    // can use them.
    clear();
    itens_.clear();
    modelo_ = std::move(arvore);
    // Built detached and hung in the view at once: one model insertion for the whole chart.
    itens_.reserve(std::size_t(modelo_.total()));
    // A parent must come before its children in the model, because its item is looked up among
    // those already built. Node 0 must be the root: it alone is hung in the view, and the rest
    // show through it.
    for (int i = 0; i < modelo_.total(); ++i) {
        const NoRelatorio& n = modelo_.no(i);
        QTreeWidgetItem* pai = n.Pai >= 0 ? itens_[std::size_t(n.Pai)] : nullptr;
        auto* item = pai ? new QTreeWidgetItem(pai, QStringList{n.Texto}) : new QTreeWidgetItem(QStringList{n.Texto});
        item->setData(0, PapelNo, i);
        itens_.push_back(item);
        // Must follow the push_back, since desenha finds the item through itens_.
        desenha(i);
    }
    if (!itens_.empty()) {
        addTopLevelItem(itens_.front());
        // Expansion is kept by the view, so it has no effect on an item that has not been added
        // yet.
        itens_.front()->setExpanded(true);
    }
}

void ArvoreContas::DefineMarcavel(bool marcavel) {
    marcavel_ = marcavel;
}

QTreeWidgetItem* ArvoreContas::Item(int no) const {
    return no >= 0 && std::size_t(no) < itens_.size() ? itens_[std::size_t(no)] : nullptr;
}

int ArvoreContas::NoDe(const QTreeWidgetItem* item) const {
    return item ? item->data(0, PapelNo).toInt() : -1;
}

QString ArvoreContas::ChaveDe(const QTreeWidgetItem* item) {
    return item ? item->data(0, PapelChave).toString() : QString();
}

// Rebuilds the style option for the row and asks the style where the icon goes, so the hit area
// follows the current style and indentation. A row under a collapsed branch has no valid rectangle
// and gives an empty one.
QRect ArvoreContas::AreaFigura(const QTreeWidgetItem* item) const {
    if (!item) return {};
    const QModelIndex indice = indexFromItem(item);
    const QRect linha = visualRect(indice);
    if (!linha.isValid()) return {};
    QStyleOptionViewItem opcao;
    initViewItemOption(&opcao);
    opcao.rect = linha;
    opcao.index = indice;
    opcao.features |= QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasDisplay;
    opcao.icon = item->icon(0);
    opcao.text = item->text(0);
    opcao.decorationSize = iconSize();
    return style()->subElementRect(QStyle::SE_ItemViewItemDecoration, &opcao, this);
}

void ArvoreContas::ExpandeMarcados() {
    for (int i = 0; i < modelo_.total(); ++i)
        if (modelo_.marca(i) != Marca::Nenhum) itens_[std::size_t(i)]->setExpanded(true);
}

// The last node is the one added last to the model, which need not be the lowest row on screen.
void ArvoreContas::MostraUltimo() {
    if (itens_.empty()) return;
    QTreeWidgetItem* ultimo = itens_.back();
    for (QTreeWidgetItem* p = ultimo->parent(); p; p = p->parent())
        p->setExpanded(true);
    scrollToItem(ultimo);
}

// An out-of-range number, such as the -1 NoDe returns for no item, is ignored before the model is
// touched. With 5000 nodes and 12 changed marks, the loop compares 5000 keys but sets 12 icons.
void ArvoreContas::Alterna(int no) {
    if (!Item(no)) return;
    modelo_.AlternandoMarca(no);
    // The rule touches the subtree and the ancestors; redraw just the items whose mark changed.
    for (int i = 0; i < modelo_.total(); ++i)
        if (ChaveDe(itens_[std::size_t(i)]) != ChaveImagem(modelo_.marca(i))) desenha(i);
    Q_EMIT marcaAlternada(no);
}

// Icon and key must change together: Alterna compares the key to decide what to redraw, so a key
// set alone would leave an old picture on screen.
void ArvoreContas::desenha(int no) {
    QTreeWidgetItem* item = itens_[std::size_t(no)];
    const Marca m = modelo_.marca(no);
    item->setIcon(0, FiguraMarca(m));
    item->setData(0, PapelChave, ChaveImagem(m));
}

bool ArvoreContas::naFigura(const QPoint& ponto, QTreeWidgetItem** item) const {
    QTreeWidgetItem* i = itemAt(ponto);
    // One pixel of tolerance on each side turns a 14 by 14 picture into a 16 by 16 target. The
    // output pointer is written only on a hit.
    if (!i || !AreaFigura(i).adjusted(-1, -1, 1, 1).contains(ponto)) return false;
    *item = i;
    return true;
}

void ArvoreContas::mousePressEvent(QMouseEvent* evento) {
    // The base class goes first, so the clicked row is already current when the mark changes and
    // marcaAlternada is emitted.
    QTreeWidget::mousePressEvent(evento);
    QTreeWidgetItem* item = nullptr;
    if (marcavel_ && evento->button() == Qt::LeftButton && naFigura(evento->position().toPoint(), &item))
        Alterna(NoDe(item));
}

// Qt delivers the second press of a quick pair as a double-click event, not as a press, so without
// this override two fast clicks would toggle once instead of twice.
void ArvoreContas::mouseDoubleClickEvent(QMouseEvent* evento) {
    // A quick second click on the picture toggles again instead of opening the branch.
    QTreeWidgetItem* item = nullptr;
    if (marcavel_ && evento->button() == Qt::LeftButton && naFigura(evento->position().toPoint(), &item)) {
        Alterna(NoDe(item));
        return;
    }
    QTreeWidget::mouseDoubleClickEvent(evento);
}

void ArvoreContas::keyPressEvent(QKeyEvent* evento) {
    if (marcavel_ && evento->key() == Qt::Key_Space && evento->modifiers() == Qt::NoModifier) {
        if (QTreeWidgetItem* atual = currentItem()) Alterna(NoDe(atual));
        // The key is consumed even with no current item, so a plain space does not reach the base
        // class while marking is enabled.
        evento->accept();
        return;
    }
    QTreeWidget::keyPressEvent(evento);
}

void ArvoreContas::keyboardSearch(const QString& busca) {
    // In the editor typed letters never jump to a node.
    if (!marcavel_) QTreeWidget::keyboardSearch(busca);
}

} // namespace contas
