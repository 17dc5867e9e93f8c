#include "ListaLinhas.h"

#include "CaixaEntrada.h"
#include "core/VB.h"

#include <QApplication>
#include <QCollator>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QHash>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <algorithm>

namespace comum {

namespace {
constexpr int PapelTexto = Qt::UserRole + 1;   // the cell's text as written, before any format
constexpr int PapelCelulas = Qt::UserRole + 2; // on a row's first cell: how many cells were written
} // namespace

namespace {
// Paints a block of a two-line row: the row's background once, then each cell at its place.
class DelegadoDuasLinhas : public QStyledItemDelegate {
public:
    DelegadoDuasLinhas(QList<LugarCelula> lugares, QObject* pai)
        : QStyledItemDelegate(pai), lugares_(std::move(lugares)) {}

    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& i) const override {
        QStyleOptionViewItem fundo = opcao;
        initStyleOption(&fundo, i);
        fundo.text.clear();
        fundo.icon = QIcon();
        fundo.features &= ~QStyleOptionViewItem::HasDecoration;
        const QWidget* lista = opcao.widget;
        QStyle* estilo = lista ? lista->style() : QApplication::style();
        estilo->drawControl(QStyle::CE_ItemViewItem, &fundo, p, lista);
        const int altura = opcao.rect.height() / 2;
        const bool selecionada = opcao.state & QStyle::State_Selected;
        p->save();
        p->setPen(opcao.palette.color(selecionada ? QPalette::HighlightedText : QPalette::Text));
        for (const LugarCelula& lugar : lugares_) {
            const QRect r(opcao.rect.x() + lugar.x, opcao.rect.y() + lugar.linha * altura, lugar.largura, altura);
            const QModelIndex celula = i.sibling(i.row(), lugar.coluna);
            const QPixmap figura = celula.data(Qt::DecorationRole).value<QPixmap>();
            if (!figura.isNull()) {
                QRect alvo(QPoint(), figura.size());
                alvo.moveCenter(r.center());
                p->drawPixmap(alvo, figura);
            }
            const auto alinhamento = Qt::Alignment(celula.data(Qt::TextAlignmentRole).toInt());
            const QRect texto = r.adjusted(3, 0, -3, 0);
            p->drawText(
                texto, int(alinhamento ? alinhamento : Qt::AlignLeft | Qt::AlignVCenter),
                opcao.fontMetrics.elidedText(celula.data(Qt::DisplayRole).toString(), Qt::ElideRight, texto.width()));
        }
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& opcao, const QModelIndex& i) const override {
        const QSize s = QStyledItemDelegate::sizeHint(opcao, i);
        return {s.width(), 2 * (opcao.fontMetrics.height() + 4)};
    }

private:
    QList<LugarCelula> lugares_;
};

// The header of two-line rows: each block's title on top, then the titles of its cells on two lines
// at the cells' places, so a number column is told from a date column.
class CabecalhoDuasLinhas : public QHeaderView {
public:
    struct Titulo {
        QString texto;
        Qt::Alignment alinhamento;
        LugarCelula lugar;
    };
    explicit CabecalhoDuasLinhas(QWidget* pai) : QHeaderView(Qt::Horizontal, pai) {
        setSectionsClickable(false);
        setHighlightSections(false);
        setStretchLastSection(false);
    }

    QHash<int, QList<Titulo>> titulos; // by the section the block shows in

    QSize sizeHint() const override {
        QSize s = QHeaderView::sizeHint();
        s.setHeight(3 * (fontMetrics().height() + 4));
        return s;
    }

protected:
    void paintSection(QPainter* p, const QRect& r, int secao) const override {
        if (!r.isValid()) return;
        QStyleOptionHeader opcao;
        initStyleOption(&opcao);
        opcao.rect = r;
        opcao.section = secao;
        opcao.text.clear();
        // The style leaves its own clip behind: drawn inside save/restore.
        p->save();
        style()->drawControl(QStyle::CE_Header, &opcao, p, this);
        p->restore();
        const int altura = r.height() / 3;
        p->save();
        p->setPen(palette().color(QPalette::ButtonText));
        const QString bloco = model() ? model()->headerData(secao, orientation()).toString() : QString();
        p->drawText(QRect(r.x(), r.y(), r.width(), altura), Qt::AlignCenter, bloco);
        p->setPen(palette().color(QPalette::Mid));
        p->drawLine(r.x() + 2, r.y() + altura, r.right() - 2, r.y() + altura);
        p->setPen(palette().color(QPalette::ButtonText));
        for (const Titulo& t : titulos.value(secao)) {
            const QRect celula =
                QRect(r.x() + t.lugar.x, r.y() + (t.lugar.linha + 1) * altura, t.lugar.largura, altura).adjusted(3, 0, -3, 0);
            p->drawText(celula, int(t.alinhamento | Qt::AlignVCenter),
                        fontMetrics().elidedText(t.texto, Qt::ElideRight, celula.width()));
        }
        p->restore();
    }
};
} // namespace

ListaLinhas::ListaLinhas(QWidget* parent) : QTableWidget(parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setShowGrid(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    new GanchoTecla(this, [this](int& codigo) { Q_EMIT teclaPressionada(codigo); });
}

void ListaLinhas::DefineColunas(const QList<ColunaLista>& colunas) {
    colunas_ = colunas;
    setColumnCount(qMax(columnCount(), int(colunas.size())));
    for (int c = 0; c < colunas.size(); ++c) {
        const ColunaLista& col = colunas.at(c);
        auto* titulo = new QTableWidgetItem(col.titulo);
        titulo->setTextAlignment(col.alinhamentoTitulo | Qt::AlignVCenter);
        setHorizontalHeaderItem(c, titulo);
        setColumnWidth(c, col.largura);
        setColumnHidden(c, col.oculta);
        // Cells already there take the column's alignment and format.
        for (int l = 0; l < rowCount(); ++l)
            if (const QTableWidgetItem* antiga = item(l, c)) substitui(l, c, antiga->data(PapelTexto).toString());
    }
}

int ListaLinhas::ColunaDe(const QString& nome) const {
    for (int c = 0; c < colunas_.size(); ++c)
        if (colunas_.at(c).nome == nome) return c;
    return -1;
}

void ListaLinhas::garanteColunas(int quantidade) {
    const int antes = columnCount();
    if (antes >= quantidade) return;
    setColumnCount(quantidade);
    // Under a two-line layout a column in no block stays out of sight.
    if (duasLinhas_)
        for (int c = antes; c < quantidade; ++c)
            setColumnHidden(c, true);
}

QTableWidgetItem* ListaLinhas::novaCelula(int coluna, const QString& texto) const {
    auto* celula = new QTableWidgetItem;
    celula->setData(PapelTexto, texto);
    QString mostrado = texto;
    Qt::Alignment alinhamento = Qt::AlignLeft;
    if (coluna < colunas_.size()) {
        const ColunaLista& col = colunas_.at(coluna);
        alinhamento = col.alinhamento;
        bool ok = false;
        const double valor = col.formato.isEmpty() ? 0.0 : NumeroBR(texto.trimmed(), &ok);
        if (ok) mostrado = Format(valor, col.formato);
    }
    celula->setText(mostrado);
    celula->setTextAlignment(alinhamento | Qt::AlignVCenter);
    return celula;
}

void ListaLinhas::escreveLinha(int linha, const QString& texto) {
    const QStringList celulas = texto.split(QLatin1Char('\t'));
    garanteColunas(celulas.size());
    for (int c = 0; c < columnCount(); ++c)
        substitui(linha, c, celulas.value(c));
    // Reading the row back gives the text as written, trailing empty cells included.
    item(linha, 0)->setData(PapelCelulas, int(celulas.size()));
}

void ListaLinhas::substitui(int linha, int coluna, const QString& texto) {
    QTableWidgetItem* nova = novaCelula(coluna, texto);
    // A picture and the row's cell count stay when a cell is rewritten.
    if (const QTableWidgetItem* antiga = item(linha, coluna)) {
        nova->setData(Qt::DecorationRole, antiga->data(Qt::DecorationRole));
        nova->setData(PapelCelulas, antiga->data(PapelCelulas));
    }
    setItem(linha, coluna, nova);
}

QString ListaLinhas::List(int linha) const {
    if (linha < 0 || linha >= rowCount()) return {};
    const QTableWidgetItem* primeira = item(linha, 0);
    const int n =
        primeira && primeira->data(PapelCelulas).isValid() ? primeira->data(PapelCelulas).toInt() : columnCount();
    QStringList celulas;
    for (int c = 0; c < n; ++c)
        celulas << ColList(c, linha);
    return celulas.join(QLatin1Char('\t'));
}

void ListaLinhas::DefineList(int linha, const QString& texto) {
    if (linha < 0 || linha >= rowCount()) return;
    escreveLinha(linha, texto);
}

QString ListaLinhas::ColList(int coluna, int linha) const {
    const QTableWidgetItem* celula = item(linha, coluna);
    return celula ? celula->data(PapelTexto).toString() : QString();
}

void ListaLinhas::DefineColList(int coluna, int linha, const QString& texto) {
    if (linha < 0 || linha >= rowCount() || coluna < 0) return;
    garanteColunas(coluna + 1);
    substitui(linha, coluna, texto);
    if (QTableWidgetItem* primeira = item(linha, 0))
        primeira->setData(PapelCelulas, qMax(primeira->data(PapelCelulas).toInt(), coluna + 1));
}

int ListaLinhas::InsertRow(const QString& texto, int linha) {
    if (linha < 0 || linha > rowCount()) linha = rowCount();
    insertRow(linha);
    escreveLinha(linha, texto);
    return linha;
}

void ListaLinhas::RemoveRow(int linha) {
    if (linha >= 0 && linha < rowCount()) removeRow(linha);
}

void ListaLinhas::Limpa() {
    setRowCount(0);
}

int ListaLinhas::ListIndex() const {
    const QModelIndex atual = currentIndex();
    return atual.isValid() ? atual.row() : -1;
}

void ListaLinhas::DefineListIndex(int linha) {
    if (linha < 0 || linha >= rowCount()) {
        LimpaSelecao();
        return;
    }
    const QItemSelectionModel::SelectionFlags modo =
        Multipla() ? QItemSelectionModel::Select | QItemSelectionModel::Rows
                   : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    // Rows just added are laid out later: scrolled before that, a new last row would stay half
    // under the bottom edge. The row made current shows whole.
    executeDelayedItemsLayout();
    selectionModel()->setCurrentIndex(model()->index(linha, 0), modo);
    int visivel = 0;
    while (visivel < columnCount() - 1 && isColumnHidden(visivel))
        ++visivel;
    scrollTo(model()->index(linha, visivel));
}

bool ListaLinhas::Selected(int linha) const {
    return linha >= 0 && linha < rowCount() && selectionModel()->isRowSelected(linha, QModelIndex());
}

QList<int> ListaLinhas::LinhasSelecionadas() const {
    QList<int> linhas;
    for (const QItemSelectionRange& faixa : selectionModel()->selection())
        for (int l = faixa.top(); l <= faixa.bottom(); ++l)
            linhas << l;
    std::sort(linhas.begin(), linhas.end());
    linhas.erase(std::unique(linhas.begin(), linhas.end()), linhas.end());
    return linhas;
}

void ListaLinhas::DefineSelected(int linha, bool selecionada) {
    if (linha < 0 || linha >= rowCount()) return;
    if (selecionada && !Multipla()) {
        DefineListIndex(linha);
        return;
    }
    const QItemSelection faixa(model()->index(linha, 0), model()->index(linha, qMax(0, columnCount() - 1)));
    selectionModel()->select(faixa, selecionada ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

void ListaLinhas::LimpaSelecao() {
    selectionModel()->clearSelection();
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void ListaLinhas::DefineMultipla(bool multipla) {
    setSelectionMode(multipla ? (modoAdicao_ ? QAbstractItemView::MultiSelection : QAbstractItemView::ExtendedSelection)
                              : QAbstractItemView::SingleSelection);
}

bool ListaLinhas::Multipla() const {
    return selectionMode() != QAbstractItemView::SingleSelection;
}

void ListaLinhas::DefineModoAdicao(bool adicao) {
    modoAdicao_ = adicao;
    if (Multipla()) DefineMultipla(true);
}

int ListaLinhas::Procura(int coluna, const QString& texto) const {
    for (int l = 0; l < rowCount(); ++l)
        if (ColList(coluna, l) == texto) return l;
    return -1;
}

void ListaLinhas::Ordena(const QList<Chave>& chaves) {
    if (chaves.isEmpty() || rowCount() < 2) return;
    struct Linha {
        QList<QTableWidgetItem*> celulas;
        bool selecionada = false;
        bool atual = false;
    };
    const int atual = ListIndex();
    QList<Linha> linhas;
    for (int l = 0; l < rowCount(); ++l) {
        Linha linha;
        linha.selecionada = Selected(l);
        linha.atual = l == atual;
        for (int c = 0; c < columnCount(); ++c)
            linha.celulas << takeItem(l, c);
        linhas << linha;
    }
    QCollator colador(QLocale(QLocale::Portuguese, QLocale::Brazil));
    colador.setCaseSensitivity(Qt::CaseInsensitive);
    auto texto = [](const Linha& l, int c) {
        return c < l.celulas.size() && l.celulas[c] ? l.celulas[c]->data(PapelTexto).toString() : QString();
    };
    auto compara = [&](const Linha& a, const Linha& b, const Chave& k) -> int {
        const QString ta = texto(a, k.coluna).trimmed(), tb = texto(b, k.coluna).trimmed();
        switch (k.tipo) {
        case Numero: {
            bool okA = false, okB = false;
            const double va = NumeroBR(ta, &okA), vb = NumeroBR(tb, &okB);
            if (okA != okB) return okA ? 1 : -1;
            return va < vb ? -1 : (va > vb ? 1 : 0);
        }
        case Data: {
            const QDate da = CDate(ta), db = CDate(tb);
            if (da.isValid() != db.isValid()) return da.isValid() ? 1 : -1;
            return da < db ? -1 : (da > db ? 1 : 0);
        }
        case Texto:
        default:
            return colador.compare(ta, tb);
        }
    };
    std::stable_sort(linhas.begin(), linhas.end(), [&](const Linha& a, const Linha& b) {
        for (const Chave& k : chaves) {
            const int r = compara(a, b, k);
            if (r != 0) return k.decrescente ? r > 0 : r < 0;
        }
        return false;
    });
    LimpaSelecao();
    for (int l = 0; l < linhas.size(); ++l)
        for (int c = 0; c < linhas[l].celulas.size(); ++c)
            setItem(l, c, linhas[l].celulas[c]);
    for (int l = 0; l < linhas.size(); ++l) {
        if (linhas[l].atual) selectionModel()->setCurrentIndex(model()->index(l, 0), QItemSelectionModel::NoUpdate);
        if (linhas[l].selecionada)
            selectionModel()->select(model()->index(l, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

void ListaLinhas::DefineFigura(int linha, int coluna, const QPixmap& figura) {
    if (linha < 0 || linha >= rowCount() || coluna < 0) return;
    garanteColunas(coluna + 1);
    QTableWidgetItem* celula = item(linha, coluna);
    if (!celula) {
        substitui(linha, coluna, QString());
        celula = item(linha, coluna);
    }
    celula->setData(Qt::DecorationRole, figura.isNull() ? QVariant() : QVariant(figura));
}

void ListaLinhas::DefineDuasLinhas(const QList<BlocoDuasLinhas>& blocos) {
    if (blocos.isEmpty()) return;
    int colunas = columnCount();
    for (const BlocoDuasLinhas& b : blocos)
        for (const LugarCelula& l : b.lugares)
            colunas = qMax(colunas, l.coluna + 1);
    garanteColunas(colunas);
    duasLinhas_ = true;
    auto* cabecalho = dynamic_cast<CabecalhoDuasLinhas*>(horizontalHeader());
    if (!cabecalho) {
        cabecalho = new CabecalhoDuasLinhas(this);
        setHorizontalHeader(cabecalho);
    }
    cabecalho->titulos.clear();
    for (int c = 0; c < columnCount(); ++c)
        setColumnHidden(c, true);
    for (const BlocoDuasLinhas& b : blocos) {
        if (b.lugares.isEmpty()) continue;
        // The block shows in the section of its first cell's column.
        const int anfitria = b.lugares.first().coluna;
        setItemDelegateForColumn(anfitria, new DelegadoDuasLinhas(b.lugares, this));
        setColumnHidden(anfitria, false);
        setColumnWidth(anfitria, b.largura);
        for (const LugarCelula& l : b.lugares) {
            const ColunaLista coluna = colunas_.value(l.coluna);
            cabecalho->titulos[anfitria] << CabecalhoDuasLinhas::Titulo{coluna.titulo, coluna.alinhamentoTitulo, l};
        }
        setHorizontalHeaderItem(anfitria, new QTableWidgetItem(b.titulo));
    }
    verticalHeader()->setDefaultSectionSize(2 * (fontMetrics().height() + 4));
}

void ListaLinhas::DefineCoresSelecao(const QColor& fundo, const QColor& texto) {
    QPalette p = palette();
    for (auto grupo : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(grupo, QPalette::Highlight, fundo);
        p.setColor(grupo, QPalette::HighlightedText, texto);
    }
    setPalette(p);
}

void ListaLinhas::DefineSomenteLeitura(bool travada) {
    travada_ = travada;
}

void ListaLinhas::mousePressEvent(QMouseEvent* e) {
    Q_EMIT apertouMouse(e->button(), e->modifiers(), e->position().toPoint());
    if (travada_) return;
    QTableWidget::mousePressEvent(e);
    const int linha = rowAt(e->position().toPoint().y());
    if (e->button() == Qt::LeftButton && linha >= 0) Q_EMIT escolheu(linha);
}

void ListaLinhas::mouseReleaseEvent(QMouseEvent* e) {
    if (!travada_) QTableWidget::mouseReleaseEvent(e);
    Q_EMIT soltouMouse(e->button(), e->modifiers(), e->position().toPoint());
}

void ListaLinhas::mouseDoubleClickEvent(QMouseEvent* e) {
    if (!travada_) QTableWidget::mouseDoubleClickEvent(e);
    const int linha = rowAt(e->position().toPoint().y());
    if (e->button() == Qt::LeftButton && linha >= 0) Q_EMIT duploClique(linha);
}

void ListaLinhas::mouseMoveEvent(QMouseEvent* e) {
    if (!travada_) QTableWidget::mouseMoveEvent(e); // no drag-selecting while locked
}

void ListaLinhas::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Space:
        if (travada_) return;
        break;
    case Qt::Key_F8:
        if (e->modifiers() & Qt::ShiftModifier) {
            DefineModoAdicao(!modoAdicao_);
            return;
        }
        break;
    default:
        break;
    }
    const int antes = ListIndex();
    QTableWidget::keyPressEvent(e);
    const int depois = ListIndex();
    if (depois != antes && depois >= 0) Q_EMIT escolheu(depois);
}

} // namespace comum
