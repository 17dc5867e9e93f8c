/*
 * Shows a fixed list of reservation rows in a locked grid, inside a dialog with its own menu and
 * toolbar. The constructor does the whole load in order: widgets, size, grid dimensions, rows, and
 * then a widening when some text would not fit. Column widths follow the window: resizeEvent hands
 * over to dimensionaColunas, while larguraDasCelulas applies the same arithmetic to find a window
 * wide enough. Menu and toolbar clicks both arrive at Executa by their id.
 */
#include "EstoqRese.h"

#include "EstoqProd.h"
#include "core/Sons.h"
#include "ui/BarraComandos.h"
#include "ui/Grade.h"
#include "ui/Twips.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace vendas {

namespace {

constexpr int Colunas = 5;
constexpr int LarguraTwips = 6975;
constexpr int AlturaTwips = 1815; // of the grid, below the menu and the toolbar
// Widths in tenths of the unit w: 2.6, 1, 1, 1, 1.
constexpr int DecimosUnidade[Colunas] = {26, 10, 10, 10, 10};

} // namespace

EstoqRese::EstoqRese(const QList<LinhaReservada>& linhas, const QString& NomeProduto, QWidget* parent)
    : QDialog(parent), linhas_(linhas) {
    setObjectName(QStringLiteral("EstoqRese"));
    setSizeGripEnabled(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // QMainWindow makes itself a top-level window, so its flags are set back to Qt::Widget to
    // embed it in the dialog, which thereby gains a menu bar and toolbars.
    interna_ = new QMainWindow(this);
    interna_->setWindowFlags(Qt::Widget);
    layout->addWidget(interna_);

    tabela_ = new comum::Grade(interna_);
    tabela_->setObjectName(QStringLiteral("Tabela"));
    PreparaGradeEstoque(*tabela_);
    interna_->setCentralWidget(tabela_);

    using comum::ItemBarra;
    QList<ItemBarra> itens;
    itens << ItemBarra::menu("ID_Arquivo", "&Arquivo")
          << ItemBarra::comando("ID_Imprimir", "ID_Arquivo", "&Imprimir", "Imprimir resultado da pesquisa")
          << ItemBarra::separador("ID_Arquivo")
          << ItemBarra::comando("ID_Fechar", "ID_Arquivo", "Voltar", "Fecha janela");
    itens << ItemBarra(ItemBarra::Barra, QStringLiteral("Barra1"));
    // The toolbar repeats the ids of the menu entries, so one branch of Executa serves both.
    for (const char* id : {"ID_Imprimir", "ID_Fechar"})
        itens << ItemBarra::comando(id, "Barra1");
    menu_ = new comum::BarraComandos(interna_, itens);
    connect(menu_, &comum::BarraComandos::clique, this, &EstoqRese::Executa);
    connect(menu_, &comum::BarraComandos::entrou, this, [] { comum::TocaSom(6); });

    // The load: size, rows, caption, then the lines.
    const int barras =
        interna_->menuBar()->sizeHint().height() + menu_->Barra(QStringLiteral("Barra1"))->sizeHint().height();
    resize(comum::EmPixels(LarguraTwips), comum::EmPixels(AlturaTwips) + barras);
    tabela_->DefineMaxCols(Colunas);
    tabela_->DefineMaxRows(int(linhas_.size()));
    // Centred only after the resize, because rect() must already have the final size. Without a
    // screen the position is left to the window system.
    if (const QScreen* tela = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
    setWindowTitle(NomeProduto);
    InserindoDados();
    // Wider than designed when a customer name or a cell needs it: the names are cut to 42 characters
    // already, and the small font of the design does not hold them in 2.6 units.
    const int largura = std::max(width(), larguraDasCelulas());
    if (largura > width()) {
        const QScreen* tela = screen();
        resize(tela ? std::min(largura, tela->availableGeometry().width()) : largura, height());
        if (tela) move(tela->availableGeometry().center() - rect().center());
        // Qt holds back the resize event of a window not yet shown, so the columns are fitted here
        // by hand.
        dimensionaColunas();
    }
}

int EstoqRese::larguraDasCelulas() const {
    const QFontMetrics letras(tabela_->font());
    const QFontMetrics titulos(tabela_->horizontalHeader()->font());
    constexpr int Folga = 8; // the cell's margins and its line
    int maior[Colunas] = {};
    // Grid columns and rows count from 1 and row 0 holds the titles, hence the k - 1 into the
    // array and the separate header font.
    for (int k = 1; k <= Colunas; ++k) {
        maior[k - 1] = titulos.horizontalAdvance(tabela_->GetText(k, 0)) + Folga;
        for (int row = 1; row <= tabela_->rowCount(); ++row)
            maior[k - 1] = std::max(maior[k - 1], letras.horizontalAdvance(tabela_->GetText(k, row)) + Folga);
    }
    // The narrowest width at which the columns' rule (dimensionaColunas) gives each column room.
    const auto cabe = [&](int largura) {
        // This must stay the same formula as in dimensionaColunas, or the width found here would
        // not be the one at which the columns fit.
        const int unidade = (largura * comum::TwipsPorPixel - 340) * 10 / 66;
        for (int k = 0; k < Colunas; ++k)
            if (comum::EmPixels(unidade * DecimosUnidade[k] / 10) < maior[k]) return false;
        return true;
    };
    int largura = comum::EmPixels(LarguraTwips);
    // Climbs pixel by pixel from the design width, so the integer truncation of the real layout is
    // tested too. The limit of 4000 pixels ends the search for very long texts, which may then
    // still not fit.
    while (!cabe(largura) && largura < 4000)
        ++largura;
    return largura;
}

EstoqRese::~EstoqRese() = default;

void EstoqRese::InserindoDados() {
    static const char* titulos[Colunas] = {"Cliente", "Entrega", "Comprado", "Entregue", "Reservado"};
    using C = comum::Grade::Coluna;
    const C colunas[Colunas] = {C(), C(), C(comum::Grade::Numero, 2, true), C(comum::Grade::Numero, 2, true),
                                C(comum::Grade::Numero, 2, true)};
    for (int k = 1; k <= Colunas; ++k) {
        tabela_->SetText(k, 0, QString::fromUtf8(titulos[k - 1]));
        tabela_->DefineColuna(k, colunas[k - 1]);
        tabela_->TravaColuna(k, true);
    }
    tabela_->DefineAlinhamento(2, Qt::AlignHCenter);
    dimensionaColunas();
    // Needs the row count set beforehand by DefineMaxRows. List index 0 goes to grid row 1, below
    // the titles.
    for (int i = 0; i < linhas_.size(); ++i) {
        const LinhaReservada& l = linhas_.at(i);
        const int row = i + 1;
        tabela_->SetText(1, row, l.Cliente.trimmed());
        tabela_->SetText(2, row, l.Entrega);
        tabela_->SetFloat(3, row, l.Comprado);
        tabela_->SetFloat(4, row, l.Entregue);
        tabela_->SetFloat(5, row, l.Reservado);
    }
}

void EstoqRese::Executa(const QString& id) {
    comum::TocaSom(7);
    if (id == QLatin1String("ID_Imprimir"))
        ImprimindoEstoque(*tabela_, QStringLiteral("Estoque Reservado de Produtos"),
                          QStringLiteral("Estoque Reservado"));
    else if (id == QLatin1String("ID_Fechar"))
        close();
}

void EstoqRese::resizeEvent(QResizeEvent* evento) {
    QDialog::resizeEvent(evento);
    dimensionaColunas();
}

void EstoqRese::dimensionaColunas() {
    // 66 is the sum of DecimosUnidade, and 340 twips are kept out of the columns. At 6975 twips
    // the unit is (6975 - 340) * 10 / 66 = 1005, so the first column gets 1005 * 26 / 10 = 2613
    // twips and the others 1005.
    const int unidade = (width() * comum::TwipsPorPixel - 340) * 10 / 66;
    // A window too narrow for a positive unit keeps the column widths it had.
    if (unidade <= 0) return;
    for (int k = 0; k < Colunas; ++k)
        tabela_->DefineLargura(k + 1, comum::EmPixels(unidade * DecimosUnidade[k] / 10));
}

} // namespace vendas
