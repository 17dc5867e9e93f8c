/*
 * Shows the product stock in a modal grid and leads from a product to the orders that reserve it.
 * The constructor builds the grid, status bar and commands, then Tabelando lays out the columns
 * and fills the rows. Hidden column 6 ties the steps together: it holds the product code and stays
 * empty on heading rows, so a double click can tell the two apart and pass the code to
 * ProdutosReservados. The grid's own calls count rows and columns from 1, with row 0 for the
 * titles, while those inherited from Qt count from 0. The free functions at the end set the grid's
 * look and print it.
 */
#include "EstoqProd.h"

#include "EstoqRese.h"
#include "Localizar.h"
#include "RezoveBasUi.h"
#include "VendForm.h"
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "core/EstoqueProdutos.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include "core/VB.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/FonteFormulario.h"
#include "ui/Grade.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMainWindow>
#include <QPageLayout>
#include <QPrinter>
#include <QScreen>
#include <QVBoxLayout>

namespace vendas {

namespace {

constexpr int Colunas = 6;
constexpr int LarguraTwips = 9990;
constexpr int AlturaTwips = 7200;
constexpr int AlturaTitulos = 350;
// Widths in halves of the unit w: 2.5, 0.5, 1, 1, 1, 1.
constexpr int MeiasUnidades[Colunas] = {5, 1, 2, 2, 2, 2};

} // namespace

void MostraEstoqProd(VendForm& janela) {
    EstoqProd estoque(janela.banco(), &janela);
    estoque.exec();
}

EstoqProd::EstoqProd(comum::BancoDados& banco, QWidget* parent) : QDialog(parent), banco_(banco) {
    setObjectName(QStringLiteral("EstoqProd"));
    setWindowTitle(QStringLiteral("Estoque de Produtos"));
    setSizeGripEnabled(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The menu and toolbar come from the command bar, which lays them on a main window: one
    // embedded as a plain child.
    interna_ = new QMainWindow(this);
    // A QMainWindow is a separate window even when it has a parent; resetting the flags lets the
    // layout hold it inside the dialog.
    interna_->setWindowFlags(Qt::Widget);
    layout->addWidget(interna_);

    tabela_ = new comum::Grade(interna_);
    tabela_->setObjectName(QStringLiteral("Tabela"));
    PreparaGradeEstoque(*tabela_);
    tabela_->horizontalHeader()->setFixedHeight(comum::EmPixels(AlturaTitulos));
    interna_->setCentralWidget(tabela_);
    // Qt gives the row first and counts from 0, DuploClique takes the column first and counts from
    // 1: cell (2, 0) arrives as DuploClique(1, 3).
    connect(tabela_, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int col) { DuploClique(col + 1, row + 1); });

    status_ = new comum::BarraStatus(interna_);
    status_->setObjectName(QStringLiteral("Status"));
    interna_->setStatusBar(status_);

    montaComandos();

    // The size is set before Tabelando runs, because the column widths are worked out from
    // width().
    resize(comum::EmPixels(LarguraTwips), comum::EmPixels(AlturaTwips));
    // Centres on the parent's screen, or on the primary one without a parent. With no screen at
    // all the window is not moved.
    if (const QScreen* tela = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
    Tabelando();
    MostraStatusForm(this, {});
}

EstoqProd::~EstoqProd() = default;

void EstoqProd::montaComandos() {
    using comum::ItemBarra;
    const auto cmd = [](const char* id, const char* onde, const char* legenda, const char* dica) {
        return ItemBarra::comando(id, onde, legenda, dica, dica);
    };
    QList<ItemBarra> itens;
    itens << ItemBarra::menu("ID_Arquivo", "&Arquivo")
          << cmd("ID_Imprimir", "ID_Arquivo", "&Imprimir", "Imprimir resultado da pesquisa")
          << cmd("ID_Localizar", "ID_Arquivo", "&Localizar...", "Localizar produto")
          << ItemBarra::separador("ID_Arquivo") << cmd("ID_Fechar", "ID_Arquivo", "Voltar", "Fecha janela");
    itens << ItemBarra(ItemBarra::Barra, QStringLiteral("Barra1"));
    // The toolbar repeats the menu's ids, so a button and its menu entry reach the same branch of
    // Executa.
    for (const char* id : {"ID_Imprimir", "ID_Localizar", "ID_Fechar"})
        itens << ItemBarra::comando(id, "Barra1");
    menu_ = new comum::BarraComandos(interna_, itens);
    connect(menu_, &comum::BarraComandos::clique, this, &EstoqProd::Executa);
    connect(menu_, &comum::BarraComandos::entrou, this, [this](const QString&, const QString& texto) {
        comum::TocaSom(6);
        if (!texto.isEmpty()) Avisando(texto);
    });
    // The empty text brings the default hint back once the pointer leaves a command.
    connect(menu_, &comum::BarraComandos::saiu, this, [this] { Avisando({}); });
}

void EstoqProd::Executa(const QString& id) {
    comum::TocaSom(7);
    if (id == QLatin1String("ID_Imprimir")) {
        ImprimindoEstoque(*tabela_, QStringLiteral("Estoque de Produtos"), QStringLiteral("Estoque de Produtos"));
    } else if (id == QLatin1String("ID_Localizar")) {
        Localizar localizar(*tabela_, this);
        localizar.exec();
    } else if (id == QLatin1String("ID_Fechar")) {
        close();
    }
}

// Coming back to this window, for instance after the reserved list closes, replaces the message
// left by DuploClique with the default hint.
void EstoqProd::changeEvent(QEvent* evento) {
    QDialog::changeEvent(evento);
    if (evento->type() == QEvent::ActivationChange && isActiveWindow()) Avisando({});
}

void EstoqProd::resizeEvent(QResizeEvent* evento) {
    QDialog::resizeEvent(evento);
    dimensionaColunas();
}

void EstoqProd::dimensionaColunas() {
    // Works in twips. The five visible columns take 12 halves, which are the 6 units divided by
    // here. At 9990 twips the unit is 9650 / 6 = 1608, so the columns get 4020, 804 and three
    // times 1608: 9648 in all, with the 340 left free. The sixth column is hidden and takes no
    // room.
    const int unidade = (width() * comum::TwipsPorPixel - 340) / 6;
    if (unidade <= 0) return; // too small a window leaves the columns as they were
    for (int k = 0; k < Colunas; ++k)
        tabela_->DefineLargura(k + 1, comum::EmPixels(unidade * MeiasUnidades[k] / 2));
}

void EstoqProd::Avisando(const QString& Texto) {
    status_->defineTexto(1, Texto.isEmpty() ? QStringLiteral("Duplo Clique em um produto, mostra reservados") : Texto);
}

void EstoqProd::Tabelando() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Hidden while it is filled, so the rows are not painted one by one; both ways out below must
    // show it again.
    tabela_->hide();
    // The old rows are dropped, not overwritten: headings and zero quantities write no cell
    // further down, so values from an earlier fill would remain there.
    tabela_->setRowCount(0);
    tabela_->DefineMaxCols(Colunas);
    static const char* titulos[Colunas] = {
        "Nome do Produto", "Unid.", "Estoque Físico", "Estoque Reservado", "Estoque Disponível", "Numero Registro"};
    using C = comum::Grade::Coluna;
    const C quantidade(comum::Grade::Numero, 2, true, {}, 999999999.99);
    for (int k = 1; k <= Colunas; ++k) {
        tabela_->SetText(k, 0, QString::fromUtf8(titulos[k - 1]));
        tabela_->DefineColuna(k, k <= 2 ? C() : quantidade);
        tabela_->TravaColuna(k, true);
    }
    tabela_->DefineAlinhamento(1, Qt::AlignLeft);
    tabela_->DefineAlinhamento(2, Qt::AlignHCenter);
    tabela_->OcultaColuna(6, true);
    dimensionaColunas();

    QList<LinhaEstoque> linhas;
    try {
        linhas = LinhasEstoque(banco_);
    } catch (const comum::ErroBanco& e) {
        // A failed read leaves the titles over an empty grid. The grid and the cursor are restored
        // before the message box opens.
        tabela_->show();
        QApplication::restoreOverrideCursor();
        comum::MostraErro(QStringLiteral("Tabelando"), e.descricao(), e.numero());
        return;
    }
    tabela_->DefineMaxRows(int(linhas.size()));
    const QColor azul(0, 0, 255);
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaEstoque& l = linhas.at(i);
        const int row = i + 1;
        tabela_->SetText(1, row, l.Nome);
        if (l.Titulo) {
            tabela_->DefineCor(1, row, {}, azul);
            // Qt's item counts from 0, so with i = 4 this is the same cell as row 5 above. It
            // returns null for a cell without an item, so the text has to be set first.
            tabela_->item(i, 0)->setTextAlignment(Qt::AlignCenter);
            // Skipping the rest leaves column 6 empty, which is how DuploClique knows a heading.
            continue;
        }
        tabela_->SetText(2, row, l.Unidade);
        // A zero reads as nothing in stock: the cell stays empty.
        const double quantidades[3] = {l.Fisico, l.Reservado, l.Disponivel};
        for (int k = 0; k < 3; ++k)
            if (quantidades[k] != 0) tabela_->SetFloat(k + 3, row, quantidades[k]);
        // The code is kept as a floating-point cell; a double holds whole numbers exactly up to
        // 2^53, so it reads back unchanged below that.
        tabela_->SetFloat(6, row, double(l.CodigoProduto));
    }
    tabela_->show();
    QApplication::restoreOverrideCursor();
}

void EstoqProd::DuploClique(int col, int row) {
    // Clicks outside the data rows, the title row 0 included, are ignored.
    if (col < 1 || row < 1 || row > tabela_->MaxRows()) return;
    comum::TocaSom(7);
    const QString nome = tabela_->GetText(1, row).trimmed();
    // A heading has no code in column 6. It is announced as "Linha: " with code 0, leaves
    // NomeProduto as it was and opens no list.
    const bool produto = !tabela_->GetText(6, row).trimmed().isEmpty();
    const qint64 codigo = produto ? qint64(tabela_->GetFloat(6, row).value_or(0)) : 0;
    if (produto) NomeProduto = nome;
    Avisando((produto ? QStringLiteral("Produto: ") : QStringLiteral("Linha: ")) + nome + QStringLiteral("   ") +
             QString::number(codigo));
    tabela_->DefineCelulaAtual(1, row);
    if (codigo != 0) ProdutosReservados(codigo);
}

// The list is titled with NomeProduto, which DuploClique sets just before the call; another caller
// has to set it first.
void EstoqProd::ProdutosReservados(qint64 CodigoProduto) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QList<LinhaReservada> linhas;
    try {
        linhas = ListaReservados(banco_, CodigoProduto);
    } catch (const comum::ErroBanco& e) {
        // The wait cursor is taken off on both paths before a dialog can open.
        QApplication::restoreOverrideCursor();
        comum::MostraErro(QStringLiteral("ProdutosReservados"), e.descricao(), e.numero());
        return;
    }
    QApplication::restoreOverrideCursor();
    // A product that no order reserves opens nothing; the status text from the double click is the
    // only answer.
    if (linhas.isEmpty()) return;
    EstoqRese reservados(linhas, NomeProduto, this);
    reservados.exec();
}

void PreparaGradeEstoque(comum::Grade& tabela) {
    tabela.setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabela.setSelectionMode(QAbstractItemView::SingleSelection);
    tabela.horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tabela.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The widths are the design's twips, laid out for the small sheet font, and leave room for the
    // scroll bar only: no row titles on screen (the print has them). Rows as high as a line.
    tabela.verticalHeader()->hide();
    const QFont fonte = comum::FonteFormulario(tabela.font());
    tabela.setFont(fonte);
    tabela.horizontalHeader()->setFont(fonte);
    tabela.verticalHeader()->setDefaultSectionSize(QFontMetrics(fonte).height() + 6);
}

comum::ImpressaoGrade ImpressaoEstoque(const QString& trabalho, const QString& titulo, comum::Orientacao orientacao,
                                       int copias) {
    comum::ImpressaoGrade o;
    o.titulo = trabalho;
    o.orientacao = orientacao;
    // A count of zero or less still prints one copy.
    o.copias = qMax(1, copias);
    o.textoCancelar = QStringLiteral("Imprimindo - Clique Cancelar para sair");
    o.cabecalhoEsquerdo = titulo;
    o.fonteEsquerda = comum::Fonte{.tamanho = 14, .negrito = true};
    o.cabecalhoDireito = QStringLiteral("Impresso: ") + comum::Format(comum::Hoje(), QStringLiteral("Long Date"));
    o.fonteDireita = comum::Fonte{.tamanho = 10, .negrito = false};
    o.linhasAposCabecalho = 2;
    o.rodapeDireito = QStringLiteral("Página %1");
    o.fonteRodape = comum::Fonte{.tamanho = 10, .negrito = false};
    o.margemSuperior = 1440;
    o.margemInferior = 1440;
    o.margemEsquerda = 720;
    o.margemDireita = 720;
    o.bordas = true;
    o.titulosColunas = true;
    o.titulosLinhas = true;
    o.cores = true;
    o.linhasGrade = true;
    return o;
}

void ImprimindoEstoque(const comum::Grade& tabela, const QString& trabalho, const QString& titulo) {
    comum::DialogoImpressao* dialogo = comum::servicos().impressao;
    // Without a print service registered the command does nothing.
    if (!dialogo) return;
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setDocName(trabalho);
    if (!dialogo->escolhe(impressora, QStringLiteral("Imprimir"))) return;
    // Orientation and copies are read only after the dialog has returned, since it writes the
    // user's choices into the printer. They are then passed on in the print options, together with
    // the printer itself.
    const comum::Orientacao orientacao = impressora.pageLayout().orientation() == QPageLayout::Landscape
                                             ? comum::Orientacao::Paisagem
                                             : comum::Orientacao::Retrato;
    comum::ImprimeGrade(tabela, ImpressaoEstoque(trabalho, titulo, orientacao, impressora.copyCount()), impressora);
}

} // namespace vendas
