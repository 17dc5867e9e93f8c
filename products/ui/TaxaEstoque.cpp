/*
 * Shows the cost of the stocks in a read-only grid, one row per line heading or product, with
 * totals for inputs and products and their sum at the foot. The constructor builds the bar, grid
 * and status panels and fills the grid once; each later activation lays the dialog over the main
 * window and fills it again. Tabelando prepares columns and cursor, and PreenchendoTabela writes
 * the figures that CustoDosEstoques returns. The flag preenchida_ links the two paths, so the
 * first activation does not repeat the constructor's work. Printing takes the grid as it stands.
 */
#include "ui/TaxaEstoque.h"

#include "core/BancoDados.h"
#include "core/CustoEstoques.h"
#include "core/Erros.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include "ui/BarraStatus.h"
#include "ui/Grade.h"
#include "ui/ImprimeTabela.h"
#include "ui/Produtela.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

namespace produtos {

namespace {

constexpr int Colunas = 7;
// Widths in halves of the unit: 3, 1, 1.5, 1, 1.5, 1.5, 1.5 (11 units in all).
constexpr int MeiasUnidades[Colunas] = {6, 2, 3, 2, 3, 3, 3};
constexpr int AlturaTitulos = 525; // twips

// Read from the palette at each fill, so the heading colour follows a change of theme.
QColor FaceBotao() {
    return QApplication::palette().color(QPalette::Button);
}

} // namespace

// The status bar and the grid must exist before Avisando and Tabelando are called at the end,
// since both write to them directly.
TaxaEstoque::TaxaEstoque(Produtela& janela, QWidget* parent) : QDialog(parent), janela_(janela) {
    setObjectName(QStringLiteral("TaxaEstoque"));
    setWindowTitle(QStringLiteral("Custos dos Estoques"));

    barraEditar_ = new QFrame(this);
    barraEditar_->setObjectName(QStringLiteral("BarraEditar"));
    static_cast<QFrame*>(barraEditar_)->setFrameShape(QFrame::StyledPanel);
    auto* linhaBotoes = new QHBoxLayout(barraEditar_);
    linhaBotoes->setContentsMargins(4, 2, 4, 2);
    imprimir_ = new QPushButton(QStringLiteral("&Imprimir"), barraEditar_);
    imprimir_->setObjectName(QStringLiteral("BotaoGravar2"));
    imprimir_->setToolTip(QStringLiteral("Imprimir Tabela"));
    // Keeps Enter from pressing the button by default; keyPressEvent swallows the key for the
    // dialog as well.
    imprimir_->setAutoDefault(false);
    imprimir_->installEventFilter(this);
    linhaBotoes->addWidget(imprimir_);
    linhaBotoes->addStretch(1);
    connect(imprimir_, &QPushButton::clicked, this, &TaxaEstoque::Imprimindo);

    tabela_ = new comum::Grade(this);
    tabela_->setObjectName(QStringLiteral("Tabela"));
    tabela_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabela_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabela_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always present, so the width left for the columns does not change with the number of rows.
    // The horizontal bar is off because dimensionaColunas shares out the dialog's width.
    tabela_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    tabela_->verticalHeader()->hide();
    tabela_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tabela_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tabela_->horizontalHeader()->setFixedHeight(comum::EmPixels(AlturaTitulos));
    tabela_->setStyleSheet(QStringLiteral("QTableView { gridline-color: rgb(0, 0, 255); }"));
    connect(tabela_, &comum::Grade::cliqueDireito, this, [this](int, int row, const QPoint&) { cliqueDireito(row); });

    status_ = new comum::BarraStatus(this);
    status_->setObjectName(QStringLiteral("Status"));
    // The hint as wide as the main window's, so the panels line up with the window it covers.
    if (const comum::BarraStatus* principal = janela_.Status()) status_->DefineLarguraDica(principal->LarguraDica());
    status_->adicionaPainel(1, Qt::AlignLeft, {}, true);
    status_->adicionaPainel(2000, Qt::AlignHCenter);
    status_->adicionaPainel(2500, Qt::AlignLeft, QStringLiteral("Usuário: ") + janela_.NomeUsuario);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(barraEditar_);
    layout->addWidget(tabela_, 1);
    layout->addWidget(status_);

    // 95 % of the screen's width and 85 % of its height, centred.
    if (const QScreen* tela = screen()) {
        const QRect area = tela->geometry();
        const int largura = area.width() * 95 / 100, altura = area.height() * 85 / 100;
        setGeometry(area.left() + (area.width() - largura) / 2, area.top() + (area.height() - altura) / 2, largura,
                    altura);
    }
    comum::MostraStatus({});
    Avisando({});
    Tabelando();
    // Tells changeEvent that the grid is already fresh for the first activation.
    preenchida_ = true;
}

// Acts only when the dialog becomes the active window; the same event also arrives when it loses
// activation, and that one is ignored.
void TaxaEstoque::changeEvent(QEvent* evento) {
    QDialog::changeEvent(evento);
    if (evento->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    // Covers the main window, and shows the stock as it is now (another PC may have moved it).
    setGeometry(janela_.geometry());
    setWindowTitle(QStringLiteral("Custos dos Estoques"));
    Avisando({});
    // Skips a single refill, the one the constructor has just done. From the second activation on,
    // the table is read again.
    if (preenchida_)
        preenchida_ = false;
    else
        Tabelando();
}

void TaxaEstoque::resizeEvent(QResizeEvent* evento) {
    QDialog::resizeEvent(evento);
    dimensionaColunas();
}

// Shares the dialog's width among the seven columns in proportion to MeiasUnidades. It is called
// on every resize and by Tabelando after the columns are defined.
void TaxaEstoque::dimensionaColunas() {
    const int interna = width() * comum::TwipsPorPixel;
    // In twips, with 350 kept out of the columns: 11350 gives a unit of 1000, so the first column
    // gets 1000 * 6 / 2 = 3000 and the second 1000. The seven together make the 11 units.
    const int unidade = qRound((interna - 350) / 11.0);
    if (unidade <= 0) return; // too small a window leaves the grid as it was
    unidade_ = unidade;
    for (int k = 0; k < Colunas; ++k)
        tabela_->DefineLargura(k + 1, comum::EmPixels(unidade_ * MeiasUnidades[k] / 2));
}

// Enter is accepted and dropped, as QDialog would otherwise look for a default button to press.
// Other keys, Escape among them, keep their usual effect.
void TaxaEstoque::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

bool TaxaEstoque::eventFilter(QObject* objeto, QEvent* evento) {
    // The hover sound once: this bar has no other button for the mouse to visit in between.
    if (objeto == imprimir_ && evento->type() == QEvent::Enter && !somPassagem_) {
        somPassagem_ = true;
        comum::TocaSom(6);
    }
    // The event is only observed: passing it on lets the button still react to the mouse.
    return QDialog::eventFilter(objeto, evento);
}

// Writes to panel 1; an empty text brings back the standard one, which is how the callers clear an
// earlier message.
void TaxaEstoque::Avisando(const QString& Texto) {
    status_->defineTexto(1, Texto.isEmpty() ? comum::BarraStatus::TextoPadrao() : Texto);
}

// Defines titles and columns, then has the rows written with painting suspended. The wait cursor
// and the suspended painting must be undone on both ways out, success and database error.
void TaxaEstoque::Tabelando() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int rolagem = tabela_->verticalScrollBar()->value();
    tabela_->setUpdatesEnabled(false);
    tabela_->DefineMaxCols(Colunas);
    static const char* titulos[Colunas] = {
        "Nome do Produto/Insumo", "Unid.", "Custo Sem Perda", "Quantidade", "Crédito", "Débito", "Saldo"};
    for (int k = 0; k < Colunas; ++k)
        tabela_->SetText(k + 1, 0, QString::fromUtf8(titulos[k]));
    using C = comum::Grade::Coluna;
    const C dinheiro(comum::Grade::Numero, 2, true, {}, 999999999.99);
    const C numero(comum::Grade::Numero);
    // Debit and balance are stock values as the credit is, negative ones included.
    const C valor(comum::Grade::Numero, 2, true);
    const C colunas[Colunas] = {C(), C(), dinheiro, numero, dinheiro, valor, valor};
    for (int k = 0; k < Colunas; ++k) {
        tabela_->DefineColuna(k + 1, colunas[k]);
        tabela_->TravaColuna(k + 1, true);
    }
    dimensionaColunas();
    try {
        PreenchendoTabela();
    } catch (const comum::ErroBanco& e) {
        // Restored before the message opens, so the user does not face it under a wait cursor and
        // a grid that does not repaint.
        QApplication::restoreOverrideCursor();
        tabela_->setUpdatesEnabled(true);
        comum::MostraErro(QStringLiteral("Tabelando"), e.descricao(), e.numero());
        return;
    }
    tabela_->setUpdatesEnabled(true);
    // Returns to where the user was reading before the refill. If there are fewer rows now, the
    // scroll bar limits the value to its new range.
    tabela_->verticalScrollBar()->setValue(rolagem);
    QApplication::restoreOverrideCursor();
}

// Row numbers follow from the n data rows. With n = 10 the grid has 15 rows: data in 1 to 10, the
// totals in 12 and 13, the result in 15, and 11 and 14 empty.
void TaxaEstoque::PreenchendoTabela() {
    const CustoEstoques c = CustoDosEstoques(janela_.banco());
    const std::vector<LinhaCustoEstoque>& linhas = c.linhas;

    // Sized from the rows written: the data rows, an empty row, two totals, an empty row, the result.
    const int n = int(linhas.size());
    // Drops all the old cells first, so the colour and alignment of a former heading do not stay
    // on a row that now holds a product.
    tabela_->setRowCount(0);
    tabela_->DefineMaxRows(n + 5);
    const QColor face = FaceBotao();
    auto titulo = [&](int row, const QString& texto, bool centrado) {
        tabela_->SetText(1, row, texto);
        tabela_->DefineCor(1, row, face, Qt::black);
        // The text is set beforehand so that the cell exists here. Mind the two conventions: the
        // grid's own calls take column then row from 1, while item takes row then column from 0.
        if (centrado) tabela_->item(row - 1, 0)->setTextAlignment(Qt::AlignCenter);
    };
    for (int i = 0; i < n; ++i) {
        const LinhaCustoEstoque& l = linhas[size_t(i)];
        const int row = i + 1;
        if (l.ehLinha) {
            // A heading carries only its name. The unit is left empty, and cliqueDireito relies on
            // that to recognise it.
            titulo(row, l.nome, true);
            continue;
        }
        tabela_->SetText(1, row, l.nome);
        tabela_->SetText(2, row, l.unidade);
        tabela_->item(row - 1, 1)->setTextAlignment(Qt::AlignCenter);
        tabela_->SetFloat(3, row, l.custo.paraDouble());
        tabela_->SetFloat(4, row, l.quantidade);
        // The value goes to one column only: a quantity of 3 puts it under credit (5), while 0 or
        // -2 puts it under debit (6).
        tabela_->SetFloat(l.quantidade > 0 ? 5 : 6, row, l.valor.paraDouble());
        tabela_->SetFloat(7, row, l.saldo.paraDouble());
    }
    titulo(n + 2, QStringLiteral("Estoque de Insumos"), false);
    tabela_->SetFloat(7, n + 2, c.estoqueInsumos.paraDouble());
    titulo(n + 3, QStringLiteral("Estoque de Produtos"), false);
    tabela_->SetFloat(7, n + 3, c.estoqueProdutos.paraDouble());
    titulo(n + 5, QStringLiteral("Resultado (Soma de todas Linhas)"), false);
    // Added in their own type and converted once, so the sum is not made from two already rounded
    // doubles.
    tabela_->SetFloat(7, n + 5, (c.estoqueInsumos + c.estoqueProdutos).paraDouble());
}

// Names the clicked row in the status bar, calling it a line when its unit cell is empty and a
// product otherwise.
void TaxaEstoque::cliqueDireito(int row) {
    const QString nome = tabela_->GetText(1, row).trimmed();
    Avisando((tabela_->GetText(2, row).trimmed().isEmpty() ? QStringLiteral("Linha: ") : QStringLiteral("Produto: ")) +
             nome);
}

void TaxaEstoque::Imprimindo() {
    comum::TocaSom(7);
    // Any answer but Yes leaves without printing.
    if (comum::MsgBox(QStringLiteral("Quer imprimir Custo dos Estoques?"), comum::vb::YesNo | comum::vb::Question,
                      QStringLiteral("Impressão da Tabela")) != comum::vb::Yes)
        return;
    // Hands over the grid itself, so the paper shows the figures of the last fill without a new
    // query.
    ImprimeTabela(*tabela_, QStringLiteral("Custo dos Estoques de Produtos e Insumos"));
}

} // namespace produtos
