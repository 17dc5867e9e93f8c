/*
 * Runs the modal dialogs in which the user ticks products and types quantities. DialogoEscolha
 * supplies the grid, the four buttons and the column sizing; a derived class defines its columns,
 * fills the rows and says what marking means and whether anything was quantified. The outcome goes
 * to the window's Confirmado, while the quantities stay in the grid for Escolha to read after the
 * dialog closes. SelecFabricar, the fabrication choice, passes each edited row through a core rule
 * and writes it back. Ocupado mutes the change handlers while code, not the user, writes to the
 * grid.
 */
#include "SelecFabricar.h"
#include "VendForm.h"
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include "ui/Grade.h"
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <utility>

namespace vendas {

namespace {

// Draws a check box cell with the sales window's pictures Nao, Sim and Parte. Ticking stays with
// the grid (a click or the space bar); this column is never edited in place.
class FigurasCaixa : public QStyledItemDelegate {
public:
    // The grid's general delegate is kept for cells without a picture. It is not owned here and
    // must live as long as this one.
    FigurasCaixa(comum::Grade* grade, const VendForm& janela)
        : QStyledItemDelegate(grade), grade_(grade), janela_(janela), anterior_(grade->itemDelegate()) {}

    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        // Model indexes count from 0 and the grid's own calls from 1, so model column 1 is grid
        // column 2.
        const int col = i.column() + 1, row = i.row() + 1;
        const QPixmap figura =
            grade_->Tipo(col, row) == comum::Grade::Caixa ? figuraDe(grade_->GetText(col, row)) : QPixmap();
        if (figura.isNull()) {
            // A plain cell (the total row), or a window without its pictures: the grid's own drawing.
            anterior_->paint(p, o, i);
            return;
        }
        // The style still draws the cell's background and selection; the tick mark and the text
        // are taken out of the option so that only the picture shows on top.
        QStyleOptionViewItem opcao = o;
        initStyleOption(&opcao, i);
        opcao.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        opcao.text.clear();
        const QWidget* w = opcao.widget;
        (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &opcao, p, w);
        // Uses the size in logical pixels: a 32 by 32 picture with a device ratio of 2 takes up 16
        // by 16 and stays centred on dense screens.
        QRect r(QPoint(), figura.deviceIndependentSize().toSize());
        r.moveCenter(opcao.rect.center());
        p->drawPixmap(r, figura);
    }

    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }
    // The base class would toggle a checkable cell itself at this point; refusing the event leaves
    // a single owner for the tick.
    bool editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex&) override {
        return false;
    }

private:
    QPixmap figuraDe(const QString& estado) const {
        // "1" is ticked and "2" is partial; any other text, an empty one included, shows the
        // unticked picture.
        const QLabel* l = estado == QLatin1String("1")   ? janela_.Sim()
                          : estado == QLatin1String("2") ? janela_.Parte()
                                                         : janela_.Nao();
        return l ? l->pixmap() : QPixmap();
    }

    comum::Grade* grade_;
    const VendForm& janela_;
    QAbstractItemDelegate* anterior_;
};

} // namespace

// ---- The frame both choices share ----

DialogoEscolha::DialogoEscolha(VendForm& janela, const QString& caption, QList<Titulo> colunas)
    : QDialog(&janela), janela_(janela), colunas_(std::move(colunas)) {
    setWindowTitle(caption);
    setModal(true);

    tabela_ = new comum::Grade(this);
    tabela_->setObjectName(QStringLiteral("Tabela"));
    tabela_->verticalHeader()->hide();
    tabela_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tabela_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The columns must exist before their titles are written; row 0 is the title row.
    tabela_->DefineMaxCols(static_cast<int>(colunas_.size()));
    for (int k = 0; k < colunas_.size(); ++k)
        tabela_->SetText(k + 1, 0, QString::fromUtf8(colunas_.at(k).texto));
    // Qt counts columns from 0 here, so 1 is the tick box column, number 2 for the grid.
    tabela_->setItemDelegateForColumn(1, new FigurasCaixa(tabela_, janela));
    // The viewport is watched rather than the dialog because its width also changes when the
    // vertical scroll bar comes or goes.
    tabela_->viewport()->installEventFilter(this);

    auto* linhaBotoes = new QHBoxLayout;
    linhaBotoes->addStretch(1);
    // The position in this list is the Index that BotaoEscolha_Click switches on, so the two must
    // change together.
    static const char* textos[] = {"OK", "Cancelar", "Selecionar todos", "Desmarcar todos"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(textos[i]), this);
        b->setObjectName(QStringLiteral("BotaoEscolha%1").arg(i));
        b->setAutoDefault(false); // Enter belongs to the grid: it ends a quantity, it never confirms
        b->setMinimumWidth(120);
        connect(b, &QPushButton::clicked, this, [this, i] { BotaoEscolha_Click(i); });
        botoes_[static_cast<size_t>(i)] = b;
        linhaBotoes->addWidget(b);
        linhaBotoes->addStretch(1);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(tabela_, 1);
    layout->addLayout(linhaBotoes);
    setMinimumSize(720, 220); // room for every column title
    resize(800, 420);
}

void DialogoEscolha::BotaoEscolha_Click(int Index) {
    tabela_->ConfirmaEdicao(); // a quantity still being typed counts
    // Cleared on every button, so only an OK that passes the check below leaves it true.
    janela_.Confirmado = false;
    switch (Index) {
    case 0:
        // A refused OK keeps the dialog open with everything typed so far.
        if (!Quantificado()) {
            comum::MsgBox(NadaQuantificado(), comum::vb::Information, QStringLiteral("Nenhum produto escolhido"));
            return;
        }
        janela_.Confirmado = true;
        // done() hides the dialog and ends exec() without deleting it, so the grid can still be
        // read. Confirmado is set first, ready for whoever waits on Mostra.
        QDialog::done(Accepted);
        break;
    case 1:
        // Calls done() and not reject(), which is overridden to come back here and would recurse.
        QDialog::done(Rejected);
        break;
    case 2:
    case 3:
        // The marking procedures write many cells; without the flag each write could run the
        // change handler as if the user had typed it.
        Ocupado = true;
        if (Index == 2)
            MarcandoTodos();
        else
            DesmarcandoTodos();
        Ocupado = false;
        break;
    default:
        break;
    }
}

void DialogoEscolha::Mostra() {
    // An opening never inherits the previous confirmation. exec() then blocks until the dialog
    // closes.
    janela_.Confirmado = false;
    exec();
}

void DialogoEscolha::reject() {
    // Esc and the close box are "Cancelar": a choice left that way never issues an order.
    BotaoEscolha_Click(1);
}

bool DialogoEscolha::eventFilter(QObject* objeto, QEvent* evento) {
    // The event is only observed: it still goes on to the base class and to the viewport.
    if (objeto == tabela_->viewport() && evento->type() == QEvent::Resize) dimensionaColunas();
    return QDialog::eventFilter(objeto, evento);
}

void DialogoEscolha::dimensionaColunas() {
    // Each column keeps its share of the grid's width; the last visible one takes the rounding.
    int total = 0, ultima = 0;
    // A width of 0 marks a hidden column, which takes no share and can't be the last visible one.
    for (int k = 0; k < colunas_.size(); ++k)
        if (colunas_.at(k).largura > 0) {
            total += colunas_.at(k).largura;
            ultima = k;
        }
    const int largura = tabela_->viewport()->width();
    // Avoids dividing by zero, and sizing before the viewport has a width.
    if (total <= 0 || largura <= 0) return;
    int usada = 0;
    for (int k = 0; k < colunas_.size(); ++k) {
        const int parte = colunas_.at(k).largura;
        if (parte <= 0) continue;
        // Multiplies before dividing, as the integer quotient parte / total would be 0 for several
        // columns. In SelecFabricar the shares add up to 88: at 800 pixels the columns get 45, 27,
        // 245, 81 and three times 100, which is 698, and the last takes the remaining 102 instead
        // of 100, so no gap is left.
        const int px = k == ultima ? largura - usada : largura * parte / total;
        tabela_->DefineLargura(k + 1, px);
        usada += px;
    }
}

void DialogoEscolha::Redimensiona(int linhas) {
    // Dropping to no rows first is meant to make every row a new one. The filling code relies on
    // blank cells: it doesn't write the typed quantities, and SelecFabricar skips the stock cells
    // of a product without a figure.
    tabela_->DefineMaxRows(0);
    tabela_->DefineMaxRows(linhas);
}

void DialogoEscolha::Listrando(const QColor& impares) {
    // Even rows take the palette's button colour and odd ones the caller's; row 1 is odd.
    const QColor pares = QApplication::palette().color(QPalette::Button);
    for (int row = 1; row <= tabela_->MaxRows(); ++row)
        for (int col = 1; col <= tabela_->MaxCols(); ++col)
            tabela_->DefineCor(col, row, row % 2 ? impares : pares, Qt::black);
}

QString DialogoEscolha::TextoNumero(int col, int row) const {
    // A cell without a number gives an empty text, so blank and zero stay distinct in the order.
    const std::optional<double> v = tabela_->GetFloat(col, row);
    return v ? comum::TextoBR(*v) : QString();
}

// ---- Escolher produtos e qde. para fabricar ----

namespace {
// Columns: 7 from free stock and 8 to make are typed; 9 the product code and 10 its free stock
// are hidden.
constexpr int ColReservar = 7, ColFabricar = 8, ColCodigo = 9, ColLivre = 10;
} // namespace

SelecFabricar& SelecFabricar::Unica(VendForm& janela) {
    // Only direct children are searched; a new dialog gets the window as its parent, which makes
    // it the one found next time.
    auto* d = janela.findChild<SelecFabricar*>(QString(), Qt::FindDirectChildrenOnly);
    return d ? *d : *new SelecFabricar(janela);
}

SelecFabricar::SelecFabricar(VendForm& janela)
    : DialogoEscolha(janela, QStringLiteral("Escolher produtos e qde. para fabricar"),
                     {{"Nº", 5},
                      {"", 3},
                      {"Produto", 27},
                      {"Unidade", 9},
                      {"Estoque Livre", 11},
                      {"Qde. Restante", 11},
                      {"Do Estoque", 11},
                      {"Fabricar", 11},
                      {"Código", 0},
                      {"Livre", 0}}) {
    setObjectName(QStringLiteral("SelecFabricar"));
    using C = comum::Grade::Coluna;
    const C quantidade(comum::Grade::Numero, 2, true);
    const C digitada(comum::Grade::Numero, 2, true, 0.0, 999999999.99); // negatives refused as typed
    // In column order, tipos[0] being column 1; the count must match the loop below and the titles
    // above.
    const C tipos[] = {C(),       C(comum::Grade::Caixa), C(), C(), quantidade, quantidade, digitada, digitada, C(),
                       quantidade};
    for (int col = 1; col <= 10; ++col)
        tabela_->DefineColuna(col, tipos[col - 1]);
    // The tick box and the two typed quantities, 7 and 8, are the columns left open.
    for (int col : {1, 3, 4, 5, 6, ColCodigo, ColLivre})
        tabela_->TravaColuna(col, true);
    tabela_->DefineAlinhamento(1, Qt::AlignHCenter);
    tabela_->DefineAlinhamento(4, Qt::AlignHCenter);
    // Hidden columns still carry data: Escolha reads the product code from one and le the free
    // stock from the other.
    tabela_->OcultaColuna(ColCodigo, true);
    tabela_->OcultaColuna(ColLivre, true);
    connect(tabela_, &comum::Grade::mudou, this, &SelecFabricar::mudou);
    connect(tabela_, &comum::Grade::caixaClicada, this, &SelecFabricar::caixaClicada);
}

void SelecFabricar::PreenchendoFabricar() {
    QList<ProdutoAFabricar> produtos;
    try {
        // After a database error the list is empty and the grid is cleared below, so no rows of
        // another sale remain to be chosen.
        produtos = ProdutosAFabricar(janela_.banco(), janela_.CodigoAtual);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("PreenchendoFabricar"), e.descricao(), e.numero());
    }
    Ocupado = true;
    tabela_->setUpdatesEnabled(false);
    Redimensiona(static_cast<int>(produtos.size()));
    for (int i = 0; i < produtos.size(); ++i) {
        const ProdutoAFabricar& p = produtos.at(i);
        const int row = i + 1;
        tabela_->SetText(1, row, QStringLiteral("%1").arg(row, 3, 10, QLatin1Char('0')));
        tabela_->SetText(2, row, QStringLiteral("0"));
        tabela_->SetText(3, row, p.NomeProduto);
        tabela_->SetText(4, row, p.NomeUnidade);
        // Without a figure for free stock both cells stay blank, and le passes on an empty Livre
        // rather than 0. Column 5 is the one shown; ColLivre holds the same number for the rules.
        if (p.SemDono) {
            tabela_->SetFloat(5, row, *p.SemDono);
            tabela_->SetFloat(ColLivre, row, *p.SemDono);
        }
        tabela_->SetFloat(6, row, p.Restante);
        tabela_->SetText(ColCodigo, row, QString::number(p.CodigoProduto));
    }
    Listrando(QApplication::palette().color(QPalette::Base));
    // Starts the user on the first quantity to make, if there is a row to stand on.
    if (!produtos.isEmpty()) tabela_->DefineCelulaAtual(ColFabricar, 1);
    tabela_->setUpdatesEnabled(true);
    Ocupado = false;
}

QList<LinhaFabricar> SelecFabricar::Escolha() const {
    QList<LinhaFabricar> linhas;
    // Rows without quantities are included, with empty texts, so the list has one entry per grid
    // row.
    for (int row = 1; row <= tabela_->MaxRows(); ++row) {
        LinhaFabricar l;
        l.CodigoProduto = tabela_->GetText(ColCodigo, row).toLongLong();
        l.Produto = tabela_->GetText(3, row);
        l.Unidade = tabela_->GetText(4, row);
        l.Restante = TextoNumero(6, row);
        l.Reservar = TextoNumero(ColReservar, row);
        l.Fabricar = TextoNumero(ColFabricar, row);
        linhas << l;
    }
    return linhas;
}

void SelecFabricar::MarcandoTodos() {
    // Relies on the caller having set Ocupado, as BotaoEscolha_Click does.
    for (int row = 1; row <= tabela_->MaxRows(); ++row)
        escreve(row, MarcandoFabricar(le(row)));
}

void SelecFabricar::DesmarcandoTodos() {
    for (int row = 1; row <= tabela_->MaxRows(); ++row)
        escreve(row, DesmarcandoFabricar(le(row)));
}

bool SelecFabricar::Quantificado() const {
    // Only a quantity to make counts: stock alone makes no fabrication order.
    for (int row = 1; row <= tabela_->MaxRows(); ++row)
        if (!tabela_->GetText(ColFabricar, row).isEmpty()) return true;
    return false;
}

QString SelecFabricar::NadaQuantificado() const {
    return QStringLiteral("Nenhum produto foi quantificado para fabricar.");
}

EscolhaFabricar SelecFabricar::le(int row) const {
    EscolhaFabricar e;
    e.Caixa = tabela_->GetText(2, row).toInt();
    // Reservar, Fabricar and Livre stay optional so that the rules can tell a blank cell from a
    // zero; a missing remainder counts as 0.
    e.Reservar = tabela_->GetFloat(ColReservar, row);
    e.Fabricar = tabela_->GetFloat(ColFabricar, row);
    e.Restante = tabela_->GetFloat(6, row).value_or(0);
    e.Livre = tabela_->GetFloat(ColLivre, row);
    return e;
}

void SelecFabricar::escreve(int row, const EscolhaFabricar& e) {
    tabela_->SetText(2, row, QString::number(e.Caixa));
    // Both quantities are written whichever one was edited, because the rule returns the state of
    // the whole row.
    for (const auto& [col, valor] : {std::pair{ColReservar, e.Reservar}, std::pair{ColFabricar, e.Fabricar}}) {
        if (valor)
            tabela_->SetFloat(col, row, *valor);
        else
            tabela_->SetText(col, row, QString());
    }
}

void SelecFabricar::mudou(int col, int row) {
    // Leaves out the columns filled by code; ticks arrive through caixaClicada instead.
    if (Ocupado || (col != ColReservar && col != ColFabricar)) return;
    Ocupado = true;
    // The column typed in picks the rule: 8 goes to MudandoFabricar and 7 to MudandoReservar.
    escreve(row, col == ColFabricar ? MudandoFabricar(le(row)) : MudandoReservar(le(row)));
    Ocupado = false;
}

void SelecFabricar::caixaClicada(int col, int row, int estado) {
    if (Ocupado || col != 2) return;
    Ocupado = true;
    // Any state other than CaixaMarcada is passed on as not ticked.
    escreve(row, ClicandoFabricar(le(row), estado == CaixaMarcada));
    Ocupado = false;
}

} // namespace vendas
