/*
 * Shows a table whose rows are kept as tab-joined strings and split into cells on demand, in
 * one-line rows or in blocks of two text lines. The list checks row and column numbers, widens the
 * model where a text needs it, changes the stored rows and then has the model signal the change.
 * Delegates read the cells back through the model's roles to paint them. Sorting works out an
 * order of row numbers, has the model move its rows by it, and puts the current row and the
 * selection back. The list and its model share one set of column definitions, so these must be in
 * place before the cells are announced as changed.
 */
#include "ListaLinhas.h"

#include "CaixaEntrada.h"
#include "core/VB.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCollator>
#include <QFontMetricsF>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <algorithm>
#include <numeric>
#include <vector>

namespace comum {

// The rows of a list: each its cells joined by tabs as written (the text a caller hands over is
// kept as it is, shared, never split up front) and the pictures set on it.
class ModeloLinhas : public QAbstractTableModel {
public:
    // Pictures are stored sparsely: a row holds an entry just for the columns that have one, with
    // at most one per column.
    struct Figura {
        int coluna = 0;
        QPixmap figura;
    };
    struct Linha {
        QString texto;
        QList<Figura> figuras;
    };
    // definido tells a title set to an empty text from a gap left when the list of titles grew
    // past it.
    struct Titulo {
        bool definido = false;
        QString texto;
        QVariant alinhamento;
    };

    // The columns are held by reference to the list's own member: a new assignment there is seen
    // at once, but no signal goes with it, so the caller must announce the change.
    ModeloLinhas(const QList<ColunaLista>& colunas, QObject* pai) : QAbstractTableModel(pai), colunas_(colunas) {}

    // One more than the tabs, so an empty text still counts as one cell and "A\tB\t" as three.
    static int CelulasDe(const QString& texto) { return int(texto.count(QLatin1Char('\t'))) + 1; }

    // The cell as written; empty past the row's last cell.
    static QStringView Celula(const QString& texto, int coluna) {
        // Walks tab by tab to the start of the cell. For "A\t\tC", column 1 starts and ends at 2
        // and is empty; column 2 starts at 3, finds no further tab and runs to the end, giving
        // "C". The result is a view into texto, so it must not be used after that string changes
        // or goes away.
        if (coluna < 0) return {};
        qsizetype inicio = 0;
        for (int c = 0; c < coluna; ++c) {
            const qsizetype tab = texto.indexOf(QLatin1Char('\t'), inicio);
            if (tab < 0) return {};
            inicio = tab + 1;
        }
        const qsizetype fim = texto.indexOf(QLatin1Char('\t'), inicio);
        return QStringView(texto).mid(inicio, (fim < 0 ? texto.size() : fim) - inicio);
    }

    int rowCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : int(linhas.size()); }
    int columnCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : colunas; }

    // The text as the user sees it: a column's format is applied just when the cell reads as a
    // number, so a word in a formatted column shows as written. There may be more columns than
    // definitions; the extra ones show unformatted.
    QString Mostrado(int linha, int coluna) const {
        if (linha < 0 || linha >= linhas.size()) return {};
        const QStringView texto = Celula(linhas.at(linha).texto, coluna);
        if (coluna < colunas_.size()) {
            const QString& formato = colunas_.at(coluna).formato;
            if (!formato.isEmpty()) {
                bool ok = false;
                const double valor = NumeroBR(texto.trimmed().toString(), &ok);
                if (ok) return Format(valor, formato);
            }
        }
        return texto.toString();
    }

    // A null picture takes the cell's away.
    static void PoeFigura(Linha& linha, int coluna, const QPixmap& figura) {
        // Looks up the column's entry first, so setting a picture twice replaces it and the
        // one-per-column rule holds.
        auto i = std::find_if(linha.figuras.begin(), linha.figuras.end(),
                              [coluna](const Figura& f) { return f.coluna == coluna; });
        if (figura.isNull()) {
            if (i != linha.figuras.end()) linha.figuras.erase(i);
        } else if (i != linha.figuras.end()) {
            i->figura = figura;
        } else {
            linha.figuras << Figura{coluna, figura};
        }
    }

    QPixmap FiguraDe(int linha, int coluna) const {
        if (linha < 0 || linha >= linhas.size()) return {};
        for (const Figura& f : linhas.at(linha).figuras)
            if (f.coluna == coluna) return f.figura;
        return {};
    }

    QVariant data(const QModelIndex& i, int papel) const override {
        if (!i.isValid() || i.row() >= linhas.size() || i.column() >= colunas) return {};
        switch (papel) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return Mostrado(i.row(), i.column());
        case Qt::TextAlignmentRole: {
            const Qt::Alignment a = i.column() < colunas_.size() ? colunas_.at(i.column()).alinhamento : Qt::AlignLeft;
            // Given as an int, which the two-line delegate reads back with toInt.
            return int(a | Qt::AlignVCenter);
        }
        case Qt::DecorationRole: {
            const QPixmap f = FiguraDe(i.row(), i.column());
            return f.isNull() ? QVariant() : QVariant(f);
        }
        default:
            return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex& i) const override {
        return i.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
    }

    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override {
        if (secao < 0) return {};
        // A gap in the titles falls through to the number. Titling section 2 first makes three
        // entries, and sections 0 and 1 go on showing 1 and 2.
        if (orientacao == Qt::Horizontal && secao < titulos.size() && titulos.at(secao).definido) {
            const Titulo& t = titulos.at(secao);
            if (papel == Qt::DisplayRole || papel == Qt::EditRole) return t.texto;
            // An invalid alignment leaves the choice to the header's default.
            if (papel == Qt::TextAlignmentRole) return t.alinhamento;
            return {};
        }
        // A section with no title shows its number, counted from 1.
        if (papel == Qt::DisplayRole) return secao + 1;
        return {};
    }

    void DefineTitulo(int secao, const QString& texto, const QVariant& alinhamento) {
        if (secao < 0) return;
        if (titulos.size() <= secao) titulos.resize(secao + 1);
        titulos[secao] = Titulo{true, texto, alinhamento};
        Q_EMIT headerDataChanged(Qt::Horizontal, secao, secao);
    }

    // Returns the count of columns before.
    int GaranteColunas(int quantidade) {
        const int antes = colunas;
        // The count of columns never shrinks, so widths and titles given to a column outlive the
        // rows that needed it.
        if (quantidade <= antes) return antes;
        // The range is inclusive: growing from 2 to 5 columns announces 2 to 4.
        beginInsertColumns(QModelIndex(), antes, quantidade - 1);
        colunas = quantidade;
        endInsertColumns();
        return antes;
    }

    // The list writes into linhas directly and calls this afterwards; without the signal the view
    // would keep showing the old text.
    void LinhaMudou(int linha) {
        if (colunas > 0) Q_EMIT dataChanged(index(linha, 0), index(linha, colunas - 1));
    }

    void TudoMudou() {
        if (colunas > 0 && !linhas.isEmpty())
            Q_EMIT dataChanged(index(0, 0), index(int(linhas.size()) - 1, colunas - 1));
    }

    // linha must lie between 0 and the count of rows, the latter meaning append; InsertRow brings
    // it into range before calling.
    void Insere(int linha, const QString& texto) {
        beginInsertRows(QModelIndex(), linha, linha);
        linhas.insert(linha, Linha{texto, {}});
        endInsertRows();
    }

    void Remove(int linha) {
        beginRemoveRows(QModelIndex(), linha, linha);
        linhas.removeAt(linha);
        endRemoveRows();
    }

    // Returns the count of columns before.
    int Substitui(QList<Linha> novas, int colunasMinimas) {
        // A reset makes the view drop its current row and selection, and announces rows and
        // columns together in one step.
        beginResetModel();
        linhas.swap(novas);
        const int antes = colunas;
        // A minimum of 0 therefore empties the rows and keeps the columns.
        colunas = qMax(colunas, colunasMinimas);
        endResetModel();
        return antes;
    }

    // ordem holds, for each new place, the old row that goes there, and must name each row exactly
    // once. With {2, 0, 1} old row 2 comes first, and novoLugar, the inverse, becomes {1, 2, 0}:
    // old row 0 now stands at 1.
    void Reordena(const QList<int>& ordem) {
        Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        QList<int> novoLugar(ordem.size());
        QList<Linha> novas;
        novas.reserve(linhas.size());
        for (int l = 0; l < ordem.size(); ++l) {
            novoLugar[ordem.at(l)] = l;
            // The row is moved out, leaving its old slot empty; a row named twice would come out
            // blank the second time.
            novas << std::move(linhas[ordem.at(l)]);
        }
        linhas = std::move(novas);
        // The persistent indexes still carry the old row numbers here. They are mapped through
        // novoLugar before layoutChanged, or whoever holds them would end up pointing at other
        // rows' data.
        const QModelIndexList antigos = persistentIndexList();
        QModelIndexList novos;
        novos.reserve(antigos.size());
        for (const QModelIndex& i : antigos)
            novos << index(novoLugar.at(i.row()), i.column());
        changePersistentIndexList(antigos, novos);
        Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

    QList<Linha> linhas;
    int colunas = 0;
    QList<Titulo> titulos;

private:
    const QList<ColunaLista>& colunas_;
};

namespace {

// The pixels a cell keeps free each side of its text.
int MargemTexto(const QWidget* lista) {
    // The margin comes from the style, so the width worked out here follows what the style leaves
    // for the text.
    const QStyle* estilo = lista ? lista->style() : QApplication::style();
    return estilo->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lista) + 1;
}

// A number (an amount, a quantity) is never cut: one wider than its cell is drawn in a smaller
// font, down to 6 points; other texts keep the font and are elided.
QFont FonteQueCabe(const QFont& fonte, const QString& texto, int largura) {
    // Takes texts such as "-3", "1.234,50" and "R$ 10,00"; a date like "01/02" does not match
    // because of the slash, so it is elided instead of shrunk.
    static const QRegularExpression numero(QStringLiteral("^\\s*-?(R\\$\\s*)?\\d[\\d.]*(,\\d+)?\\s*$"));
    if (QFontMetricsF(fonte).horizontalAdvance(texto) <= largura || !numero.match(texto).hasMatch()) return fonte;
    QFont f = fonte;
    // A font set in pixels has no point size; it is converted at 96 dots per inch, so 16 pixels
    // start from 12 points.
    double tamanho = f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 72.0 / 96.0;
    // Goes down half a point at a time and measures again, stopping at the first size that fits.
    // The qMax keeps the last step from passing the floor: 6.3 goes to 6, not 5.8. At 6 points the
    // text may still be too wide.
    while (tamanho > 6 && QFontMetricsF(f).horizontalAdvance(texto) > largura) {
        tamanho = qMax(6.0, tamanho - 0.5);
        f.setPointSizeF(tamanho);
    }
    return f;
}

// The cells of one-line rows: a number wider than its column in a smaller font.
class DelegadoValores : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& i) const override {
        QStyledItemDelegate::initStyleOption(opcao, i);
        const QFont f = FonteQueCabe(opcao->font, opcao->text, opcao->rect.width() - 2 * MargemTexto(opcao->widget));
        // An unchanged font means the text fits, is no number or is already at the smallest size;
        // the style then draws and elides it as usual.
        if (f == opcao->font) return;
        opcao->font = f;
        // The metrics go with the font: left at the old size, the text would be measured wider
        // than it is drawn.
        opcao->fontMetrics = QFontMetrics(f);
    }
};

// Paints a block of a two-line row: the row's background once, then each cell at its place.
class DelegadoDuasLinhas : public QStyledItemDelegate {
public:
    DelegadoDuasLinhas(QList<LugarCelula> lugares, QObject* pai)
        : QStyledItemDelegate(pai), lugares_(std::move(lugares)) {}

    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& i) const override {
        // A copy of the option stripped of text and picture, so the style paints just the
        // background and the selection. The host cell's own content is drawn later, in its place
        // in the block.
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
            // The block's other cells sit in hidden columns; they are read from the model by the
            // same row, so hiding a column takes no data away.
            const QModelIndex celula = i.sibling(i.row(), lugar.coluna);
            const QPixmap figura = celula.data(Qt::DecorationRole).value<QPixmap>();
            if (!figura.isNull()) {
                QRect alvo(QPoint(), figura.size());
                alvo.moveCenter(r.center());
                p->drawPixmap(alvo, figura);
            }
            const auto alinhamento = Qt::Alignment(celula.data(Qt::TextAlignmentRole).toInt());
            // Three pixels are kept free at each side; DefineDuasLinhas takes the same 6 off the
            // widths it records, and the two must change together.
            const QRect texto = r.adjusted(3, 0, -3, 0);
            const QString t = celula.data(Qt::DisplayRole).toString();
            const QFont f = FonteQueCabe(opcao.font, t, texto.width());
            p->setFont(f);
            // A font other than the list's means a shrunk number, which is drawn whole; a text in
            // the normal font is elided to the cell.
            p->drawText(texto, int(alinhamento ? alinhamento : Qt::AlignLeft | Qt::AlignVCenter),
                        f == opcao.font ? opcao.fontMetrics.elidedText(t, Qt::ElideRight, texto.width()) : t);
        }
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& opcao, const QModelIndex& i) const override {
        const QSize s = QStyledItemDelegate::sizeHint(opcao, i);
        // Two text lines with 4 pixels to spare on each, the same height DefineDuasLinhas gives
        // the rows: a font 16 high makes 40.
        return {s.width(), 2 * (opcao.fontMetrics.height() + 4)};
    }

private:
    QList<LugarCelula> lugares_;
};

// The header of two-line rows: each block's title on top, then the titles of its cells on two lines
// at the cells' places, so a number column is told from a date column.
class CabecalhoDuasLinhas : public QHeaderView {
public:
    // Keeps a copy of the cell's place, so the title is drawn over the same horizontal span as the
    // values below it.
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
        // Three lines: the block's title and one for each of the two lines of cells.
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
        // The option has no text, so the style draws an empty section and the titles are laid over
        // it.
        style()->drawControl(QStyle::CE_Header, &opcao, p, this);
        p->restore();
        const int altura = r.height() / 3;
        p->save();
        p->setPen(palette().color(QPalette::ButtonText));
        // The model's title for this section is the block's, since DefineDuasLinhas writes it over
        // the column's own.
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

ListaLinhas::ListaLinhas(QWidget* parent) : QTableView(parent), modelo_(new ModeloLinhas(colunas_, this)) {
    setModel(modelo_);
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
    // Made a child of the list because the view does not take ownership of its delegate.
    setItemDelegate(new DelegadoValores(this));
}

// The width the delegates have for the cell's text. In a two-line layout it comes from the
// recorded places, as the column's own width is the block's; a column in no block gives 0.
int ListaLinhas::LarguraTextoCelula(int coluna) const {
    return duasLinhas_ ? larguraTexto_.value(coluna) : columnWidth(coluna) - 2 * MargemTexto(this);
}

// Applies the delegates' own rule to the text as shown, format included, so the answer agrees with
// what is painted.
QFont ListaLinhas::FonteDaCelula(int linha, int coluna) const {
    return FonteQueCabe(font(), modelo_->index(linha, coluna).data(Qt::DisplayRole).toString(),
                        LarguraTextoCelula(coluna));
}

// The definitions are stored first, as the model reads them by reference, and the columns are made
// before widths and hiding are set on them. A shorter list than before leaves the later columns in
// place. Called after DefineDuasLinhas it would undo the hidden columns and the block titles, so
// it belongs before.
void ListaLinhas::DefineColunas(const QList<ColunaLista>& colunas) {
    colunas_ = colunas;
    modelo_->GaranteColunas(int(colunas.size()));
    for (int c = 0; c < colunas.size(); ++c) {
        const ColunaLista& col = colunas.at(c);
        modelo_->DefineTitulo(c, col.titulo, int(col.alinhamentoTitulo | Qt::AlignVCenter));
        setColumnWidth(c, col.largura);
        setColumnHidden(c, col.oculta);
    }
    // Cells already there show through the columns' alignment and format.
    modelo_->TudoMudou();
}

int ListaLinhas::ColunaDe(const QString& nome) const {
    // The name must match exactly, case included; with repeated names the first column wins.
    for (int c = 0; c < colunas_.size(); ++c)
        if (colunas_.at(c).nome == nome) return c;
    return -1;
}

int ListaLinhas::ListCount() const {
    return modelo_->rowCount();
}

int ListaLinhas::columnCount() const {
    return modelo_->columnCount();
}

// Widening goes through here rather than straight to the model, so that columns added under a
// two-line layout get hidden.
void ListaLinhas::garanteColunas(int quantidade) {
    escondeNovas(modelo_->GaranteColunas(quantidade));
}

void ListaLinhas::escondeNovas(int antes) {
    // Under a two-line layout a column in no block stays out of sight.
    if (duasLinhas_)
        for (int c = antes; c < modelo_->columnCount(); ++c)
            setColumnHidden(c, true);
}

// Gives the row's text with its tabs, as stored and without the columns' formats.
QString ListaLinhas::List(int linha) const {
    if (linha < 0 || linha >= ListCount()) return {};
    return modelo_->linhas.at(linha).texto;
}

void ListaLinhas::DefineList(int linha, const QString& texto) {
    if (linha < 0 || linha >= ListCount()) return;
    // Widened before the change is announced, so that LinhaMudou reaches the row's last cell.
    garanteColunas(ModeloLinhas::CelulasDe(texto));
    // The row's pictures stay.
    modelo_->linhas[linha].texto = texto;
    modelo_->LinhaMudou(linha);
}

QString ListaLinhas::ColList(int coluna, int linha) const {
    if (linha < 0 || linha >= ListCount()) return {};
    return ModeloLinhas::Celula(modelo_->linhas.at(linha).texto, coluna).toString();
}

// Rewrites the whole row text around one cell, adding empty cells up to it: setting column 3 of
// "A\tB" to "X" gives "A\tB\t\tX".
void ListaLinhas::DefineColList(int coluna, int linha, const QString& texto) {
    if (linha < 0 || linha >= ListCount() || coluna < 0) return;
    garanteColunas(coluna + 1);
    // The reference stays good through the later garanteColunas, which changes the count of
    // columns and not the rows.
    QString& linhaTexto = modelo_->linhas[linha].texto;
    QStringList celulas = linhaTexto.split(QLatin1Char('\t'));
    while (celulas.size() <= coluna)
        celulas << QString();
    celulas[coluna] = texto;
    linhaTexto = celulas.join(QLatin1Char('\t'));
    // A tab in the text makes more cells of the row.
    garanteColunas(ModeloLinhas::CelulasDe(linhaTexto));
    modelo_->LinhaMudou(linha);
}

int ListaLinhas::InsertRow(const QString& texto, int linha) {
    // A row out of range means the end: in a list of 3 both -1 and 3 append, and 3 is returned as
    // the place taken.
    if (linha < 0 || linha > ListCount()) linha = ListCount();
    garanteColunas(ModeloLinhas::CelulasDe(texto));
    modelo_->Insere(linha, texto);
    return linha;
}

void ListaLinhas::RemoveRow(int linha) {
    if (linha >= 0 && linha < ListCount()) modelo_->Remove(linha);
}

void ListaLinhas::Limpa() {
    // A list already empty is left alone, sparing the view a reset.
    if (ListCount() > 0) modelo_->Substitui({}, 0);
}

// Replaces all the rows with a single reset instead of one signal per row; the columns grow to the
// widest new row, and the old rows' pictures go with them.
void ListaLinhas::DefineLinhas(const QStringList& textos) {
    QList<ModeloLinhas::Linha> novas;
    novas.reserve(textos.size());
    int colunas = 0;
    for (const QString& t : textos) {
        colunas = qMax(colunas, ModeloLinhas::CelulasDe(t));
        novas << ModeloLinhas::Linha{t, {}};
    }
    escondeNovas(modelo_->Substitui(std::move(novas), colunas));
}

// The current row, which need not be selected when several can be.
int ListaLinhas::ListIndex() const {
    const QModelIndex atual = currentIndex();
    return atual.isValid() ? atual.row() : -1;
}

// A row out of range clears both the current row and the selection. With multiple selection the
// row is added to those selected; otherwise it replaces them.
void ListaLinhas::DefineListIndex(int linha) {
    if (linha < 0 || linha >= ListCount()) {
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
    // The view does not scroll to a cell in a hidden column, so the first visible one is looked
    // for; column 0 is often hidden under a two-line layout or by its definition.
    int visivel = 0;
    while (visivel < columnCount() - 1 && isColumnHidden(visivel))
        ++visivel;
    scrollTo(model()->index(linha, visivel));
}

bool ListaLinhas::Selected(int linha) const {
    return linha >= 0 && linha < ListCount() && selectionModel()->isRowSelected(linha, QModelIndex());
}

QList<int> ListaLinhas::LinhasSelecionadas() const {
    QList<int> linhas;
    for (const QItemSelectionRange& faixa : selectionModel()->selection())
        for (int l = faixa.top(); l <= faixa.bottom(); ++l)
            linhas << l;
    // Ranges come in the order they were made and may share rows, so the numbers are sorted and
    // repeats removed: ranges 3 to 5 and 1 to 1 give 1, 3, 4, 5.
    std::sort(linhas.begin(), linhas.end());
    linhas.erase(std::unique(linhas.begin(), linhas.end()), linhas.end());
    return linhas;
}

void ListaLinhas::DefineSelected(int linha, bool selecionada) {
    if (linha < 0 || linha >= ListCount()) return;
    // With single selection the row also becomes current, so ListIndex and the selection agree.
    // Deselecting leaves the current row where it is.
    if (selecionada && !Multipla()) {
        DefineListIndex(linha);
        return;
    }
    const QItemSelection faixa(model()->index(linha, 0), model()->index(linha, qMax(0, columnCount() - 1)));
    selectionModel()->select(faixa, selecionada ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

void ListaLinhas::LimpaSelecao() {
    selectionModel()->clearSelection();
    // Clearing the selection does not touch the current row; it is dropped apart so that ListIndex
    // gives -1.
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

// The add mode picks between the two multiple modes: with it a click toggles a row, without it a
// plain click starts the selection over.
void ListaLinhas::DefineMultipla(bool multipla) {
    setSelectionMode(multipla ? (modoAdicao_ ? QAbstractItemView::MultiSelection : QAbstractItemView::ExtendedSelection)
                              : QAbstractItemView::SingleSelection);
}

bool ListaLinhas::Multipla() const {
    return selectionMode() != QAbstractItemView::SingleSelection;
}

void ListaLinhas::DefineModoAdicao(bool adicao) {
    // Kept even under single selection, to take effect when DefineMultipla turns multiple
    // selection on.
    modoAdicao_ = adicao;
    if (Multipla()) DefineMultipla(true);
}

// Compares the cell as written, untrimmed and unformatted. A row too short for the column counts
// as empty there, so an empty text finds it.
int ListaLinhas::Procura(int coluna, const QString& texto) const {
    for (int l = 0; l < ListCount(); ++l)
        if (ModeloLinhas::Celula(modelo_->linhas.at(l).texto, coluna) == texto) return l;
    return -1;
}

// Sorts by the first key, using each later one to settle ties. The rows are not touched until the
// complete order is known.
void ListaLinhas::Ordena(const QList<Chave>& chaves) {
    const int n = ListCount();
    if (chaves.isEmpty() || n < 2) return;
    // Each row's keys are worked out once; the sort compares them.
    struct ChaveLinha {
        bool valida = false; // a number or a date; cells that are none sort first
        double valor = 0.0;
    };
    // A kind that is neither number nor date is compared as text, matching the default branch
    // below; the two must agree, or a key would be looked up in the list left empty.
    auto porTexto = [](const Chave& k) { return k.tipo != Numero && k.tipo != Data; };
    QCollator colador(QLocale(QLocale::Portuguese, QLocale::Brazil));
    colador.setCaseSensitivity(Qt::CaseInsensitive);
    // Both are indexed by key and then by row; for a given key just one of them is filled.
    std::vector<std::vector<ChaveLinha>> valores(chaves.size());
    std::vector<std::vector<QCollatorSortKey>> textos(chaves.size());
    for (int k = 0; k < chaves.size(); ++k) {
        const Chave& chave = chaves.at(k);
        // Text keys cannot be made empty and filled later, so they are pushed in row order, which
        // keeps position and row number the same.
        if (porTexto(chave))
            textos[k].reserve(n);
        else
            valores[k].resize(n);
        for (int l = 0; l < n; ++l) {
            const QString celula = ModeloLinhas::Celula(modelo_->linhas.at(l).texto, chave.coluna).trimmed().toString();
            switch (chave.tipo) {
            case Numero: {
                bool ok = false;
                const double v = NumeroBR(celula, &ok);
                valores[k][l] = {ok, v};
                break;
            }
            case Data: {
                const QDate d = CDate(celula);
                // Dates compare by their day number, so they sort by time and not by how they are
                // written.
                valores[k][l] = {d.isValid(), d.isValid() ? double(d.toJulianDay()) : 0.0};
                break;
            }
            case Texto:
            default:
                textos[k].push_back(colador.sortKey(celula));
                break;
            }
        }
    }
    auto compara = [&](int a, int b, int k) -> int {
        if (porTexto(chaves.at(k))) return textos[k][a].compare(textos[k][b]);
        const ChaveLinha& ca = valores[k][a];
        const ChaveLinha& cb = valores[k][b];
        // A cell that is no number or date sorts below the valid ones, so it comes first when
        // ascending and last when descending. With 5, a non-number and 3 in rows 0 to 2, the order
        // is {1, 2, 0} ascending and {0, 2, 1} descending.
        if (ca.valida != cb.valida) return ca.valida ? 1 : -1;
        return ca.valor < cb.valor ? -1 : (ca.valor > cb.valor ? 1 : 0);
    };
    QList<int> ordem(n);
    std::iota(ordem.begin(), ordem.end(), 0);
    // Descending turns the comparison round instead of reversing the result, so rows equal in all
    // keys keep their present order both ways.
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) {
        for (int k = 0; k < chaves.size(); ++k) {
            const int r = compara(a, b, k);
            if (r != 0) return chaves.at(k).decrescente ? r > 0 : r < 0;
        }
        return false;
    });

    // Read before the move, because Reordena clears both.
    const int atual = ListIndex();
    const QList<int> selecionadas = LinhasSelecionadas();
    Reordena(ordem);
    // The current and the selected rows go with their rows.
    QList<int> novoLugar(n);
    for (int l = 0; l < n; ++l)
        novoLugar[ordem.at(l)] = l;
    // NoUpdate makes the row current without selecting it; the selection is put back on its own
    // below.
    if (atual >= 0)
        selectionModel()->setCurrentIndex(model()->index(novoLugar.at(atual), 0), QItemSelectionModel::NoUpdate);
    if (!selecionadas.isEmpty()) {
        QList<int> novas;
        novas.reserve(selecionadas.size());
        for (int l : selecionadas)
            novas << novoLugar.at(l);
        // Sorted so that neighbouring rows can be joined into one range: {1, 2, 3, 7} becomes 1 to
        // 3 and 7.
        std::sort(novas.begin(), novas.end());
        QItemSelection selecao;
        const int ultima = qMax(0, columnCount() - 1);
        for (int i = 0; i < novas.size();) {
            int j = i;
            while (j + 1 < novas.size() && novas.at(j + 1) == novas.at(j) + 1)
                ++j;
            selecao.select(model()->index(novas.at(i), 0), model()->index(novas.at(j), ultima));
            i = j + 1;
        }
        selectionModel()->select(selecao, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

// Takes the old row for each new place. An order of the wrong size, with a row out of range or
// named twice, is refused before anything changes: for 3 rows {0, 0, 2} does nothing, not even to
// the selection.
void ListaLinhas::Reordena(const QList<int>& ordem) {
    const int n = ListCount();
    if (ordem.size() != n) return;
    QList<bool> visto(n, false);
    for (int de : ordem) {
        if (de < 0 || de >= n || visto.at(de)) return;
        visto[de] = true;
    }
    // Cleared first, the selection has nothing to carry through the move.
    LimpaSelecao();
    modelo_->Reordena(ordem);
}

void ListaLinhas::DefineFigura(int linha, int coluna, const QPixmap& figura) {
    if (linha < 0 || linha >= ListCount() || coluna < 0) return;
    garanteColunas(coluna + 1);
    ModeloLinhas::PoeFigura(modelo_->linhas[linha], coluna, figura);
    const QModelIndex celula = modelo_->index(linha, coluna);
    // Naming the role tells the view that just the picture changed.
    Q_EMIT modelo_->dataChanged(celula, celula, {Qt::DecorationRole});
}

void ListaLinhas::DefineFiguras(int coluna, const QList<QPixmap>& figuras) {
    if (coluna < 0) return;
    garanteColunas(coluna + 1);
    // Pictures beyond the last row are ignored, and rows beyond the last picture keep theirs; a
    // null picture within the list removes the row's.
    const int n = qMin(ListCount(), int(figuras.size()));
    for (int l = 0; l < n; ++l)
        ModeloLinhas::PoeFigura(modelo_->linhas[l], coluna, figuras.at(l));
    if (n > 0)
        Q_EMIT modelo_->dataChanged(modelo_->index(0, coluna), modelo_->index(n - 1, coluna), {Qt::DecorationRole});
}

// Each block is hosted by one column, whose delegate paints the cells of the others; the rest are
// hidden. The titles are copied from the columns here, so DefineColunas must come first.
void ListaLinhas::DefineDuasLinhas(const QList<BlocoDuasLinhas>& blocos) {
    if (blocos.isEmpty()) return;
    int colunas = columnCount();
    for (const BlocoDuasLinhas& b : blocos)
        for (const LugarCelula& l : b.lugares)
            colunas = qMax(colunas, l.coluna + 1);
    garanteColunas(colunas);
    duasLinhas_ = true;
    // A second call finds the header already in place and refills its titles instead of making
    // another.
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
        // A column's delegate takes precedence over the list's general one, so the host is no
        // longer drawn by DelegadoValores.
        setItemDelegateForColumn(anfitria, new DelegadoDuasLinhas(b.lugares, this));
        setColumnHidden(anfitria, false);
        setColumnWidth(anfitria, b.largura);
        for (const LugarCelula& l : b.lugares) {
            larguraTexto_.insert(l.coluna, l.largura - 6); // as the delegate draws it
            // A cell whose column has no definition gets a default one, and so an empty title.
            const ColunaLista coluna = colunas_.value(l.coluna);
            cabecalho->titulos[anfitria] << CabecalhoDuasLinhas::Titulo{coluna.titulo, coluna.alinhamentoTitulo, l};
        }
        modelo_->DefineTitulo(anfitria, b.titulo, {});
    }
    verticalHeader()->setDefaultSectionSize(2 * (fontMetrics().height() + 4));
}

void ListaLinhas::DefineCoresSelecao(const QColor& fundo, const QColor& texto) {
    QPalette p = palette();
    // Set for the inactive group too, so the selected row keeps these colours when the window is
    // not the active one.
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
    // Announced even while locked; the lock holds back just the selection and escolheu.
    Q_EMIT apertouMouse(e->button(), e->modifiers(), e->position().toPoint());
    if (travada_) return;
    QTableView::mousePressEvent(e);
    // Looked up after the base class has handled the press, so whoever receives escolheu finds the
    // current row up to date. A press below the last row gives -1 and chooses nothing; pressing
    // the current row again is still announced.
    const int linha = rowAt(e->position().toPoint().y());
    if (e->button() == Qt::LeftButton && linha >= 0) Q_EMIT escolheu(linha);
}

void ListaLinhas::mouseReleaseEvent(QMouseEvent* e) {
    if (!travada_) QTableView::mouseReleaseEvent(e);
    Q_EMIT soltouMouse(e->button(), e->modifiers(), e->position().toPoint());
}

void ListaLinhas::mouseDoubleClickEvent(QMouseEvent* e) {
    if (!travada_) QTableView::mouseDoubleClickEvent(e);
    const int linha = rowAt(e->position().toPoint().y());
    // Still announced while locked, so a row can be opened in a list whose selection is held.
    if (e->button() == Qt::LeftButton && linha >= 0) Q_EMIT duploClique(linha);
}

void ListaLinhas::mouseMoveEvent(QMouseEvent* e) {
    if (!travada_) QTableView::mouseMoveEvent(e); // no drag-selecting while locked
}

void ListaLinhas::paintEvent(QPaintEvent* e) {
    QTableView::paintEvent(e);
    // With no rows there is nothing to show the focus on, so a dotted frame is drawn round the
    // empty area instead.
    if (!hasFocus() || !model() || model()->rowCount() > 0) return;
    QPainter p(viewport());
    p.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DotLine));
    p.drawRect(viewport()->rect().adjusted(2, 2, -3, -3));
}

void ListaLinhas::focusInEvent(QFocusEvent* e) {
    QTableView::focusInEvent(e);
    // The frame of an empty list depends on the focus, so the whole area is repainted when it
    // comes or goes.
    viewport()->update();
}

void ListaLinhas::focusOutEvent(QFocusEvent* e) {
    QTableView::focusOutEvent(e);
    viewport()->update();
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
        // While locked, the keys that move or select are dropped here; other keys go on to the
        // base class.
        if (travada_) return;
        break;
    case Qt::Key_F8:
        if (e->modifiers() & Qt::ShiftModifier) {
            // Shift+F8 switches the add mode, which shows in the selection just when several rows
            // can be selected.
            DefineModoAdicao(!modoAdicao_);
            return;
        }
        break;
    default:
        break;
    }
    // The base class moves the current row, so comparing before and after tells whether the key
    // chose another: Up on the first row announces nothing.
    const int antes = ListIndex();
    QTableView::keyPressEvent(e);
    const int depois = ListIndex();
    if (depois != antes && depois >= 0) Q_EMIT escolheu(depois);
}

} // namespace comum
