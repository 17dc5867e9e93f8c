/*
 * Builds an editable grid of products grouped by line name, notes which cells were touched, and
 * turns those cells into the edits handed to the save. The constructor creates the widgets and
 * loads the rows through Tabelando and PreenchendoTabela; after that the grid's change signal goes
 * to mudou, which records row and column in editadas_. Edicoes joins that record with the text on
 * screen and the products kept in lidos_, and GravandoTabela sends the result to the database. The
 * grid row ties editadas_, lidos_ and the hidden code column together, so PreenchendoTabela renews
 * all three at once.
 */
#include "TaxaLucro.h"
#include "ImprimeTabela.h"
#include "Produtela.h"
#include "core/BancoDados.h"
#include "core/Empresa.h"
#include "core/Precos.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include "core/SqlFuncoes.h"
#include "core/VB.h"
#include "ui/IconeImpressora.h"
#include "ui/BarraStatus.h"
#include "ui/Grade.h"
#include "ui/Twips.h"
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <cmath>

namespace produtos {

namespace {

constexpr int Colunas = 11;
constexpr double LimiteCelula = 999999999.99;
constexpr int AlturaTitulos = 525; // twips
constexpr int FolgaDireita = 400;  // twips left of the column units
// Widths of columns 1 to 10 in units. They add up to 10, which is why UnidadeDaLargura divides by
// 10: at 14400 twips the unit is (14400 - 400) / 10 = 1400 and the name column takes 2.5 x 1400 =
// 3500. The hidden code column has no entry, so a new visible column needs one here and a new
// divisor there.
constexpr double Unidades[10] = {2.5, 0.5, 1, 0.5, 1, 0.5, 1, 1, 1, 1};
constexpr int AlturaBarra = 36; // pixels: one row of picture buttons

QString TituloDoModo(bool insumos) {
    return insumos ? QStringLiteral("Custo de Insumos e Aditivos") : QStringLiteral("Tabela de BDI's e Estoques");
}

// The value a number cell shows (two decimals), which is what the save stores.
std::optional<double> Mostrado(const comum::Grade& g, int col, int row) {
    const QString texto = g.GetText(col, row).trimmed();
    if (texto.isEmpty()) return std::nullopt;
    bool ok = false;
    const double v = comum::NumeroBR(texto, &ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

} // namespace

TaxaLucro::TaxaLucro(Produtela& janela, QWidget* parent) : QDialog(parent ? parent : &janela), janela_(janela) {
    setObjectName(QStringLiteral("TaxaLucro"));
    // Any mode other than "Produtos" counts as inputs. This is settled first because the title,
    // the headings, the cost lock and the query depend on it.
    insumos_ = janela.TipoPlanilha != QLatin1String("Produtos");
    setWindowTitle(TituloDoModo(insumos_));
    setModal(true);

    // 0.95 by 0.85 of the screen, centred, until the first showing covers the main window.
    if (const QScreen* tela = screen()) {
        const QRect area = tela->availableGeometry();
        const int largura = int(area.width() * 0.95), altura = int(area.height() * 0.85);
        // Qt holds back a hidden widget's resize event until it is shown, so resizeEvent does not
        // run here, while the bar, the grid and the status bar are still null.
        setGeometry(area.x() + (area.width() - largura) / 2, area.y() + (area.height() - altura) / 2, largura, altura);
    }

    barraEditar_ = new QWidget(this);
    barraEditar_->setObjectName(QStringLiteral("BarraEditar"));
    const QStyle::StandardPixmap figuras[3] = {QStyle::SP_DialogSaveButton, QStyle::SP_DialogCancelButton,
                                               QStyle::SP_FileDialogDetailedView};
    const char* dicas[3] = {"Gravar as alterações", "Cancelar as alterações", "Imprimir Tabela"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QToolButton(barraEditar_);
        b->setObjectName(QStringLiteral("BotaoGravar%1").arg(i));
        b->setIcon(i == 2 ? comum::IconeImpressora() : style()->standardIcon(figuras[i]));
        b->setIconSize(QSize(24, 24));
        b->setAutoRaise(true);
        b->setToolTip(QString::fromUtf8(dicas[i]));
        b->setGeometry(4 + i * (AlturaBarra - 2), 2, AlturaBarra - 4, AlturaBarra - 4);
        b->installEventFilter(this);
        connect(b, &QToolButton::clicked, this, [this, i] { BotaoGravar_Click(i); });
        botoes_[size_t(i)] = b;
    }
    // Nothing reaches the database while archived months are loaded.
    if (janela.MortosCarregados) botoes_[0]->setEnabled(false);

    tabela_ = new comum::Grade(this);
    tabela_->setObjectName(QStringLiteral("Tabela"));
    connect(tabela_, &comum::Grade::mudou, this, &TaxaLucro::mudou);
    connect(tabela_, &comum::Grade::cliqueDireito, this,
            [this](int col, int row, const QPoint&) { cliqueDireito(col, row); });

    status_ = new comum::BarraStatus(this);
    status_->setObjectName(QStringLiteral("Status"));
    status_->setSizeGripEnabled(false);
    // The hint panel as wide as the main window's.
    if (const comum::BarraStatus* principal = janela.Status()) status_->DefineLarguraDica(principal->LarguraDica());
    status_->adicionaPainel(1, Qt::AlignLeft, {}, true);
    status_->adicionaPainel(2000, Qt::AlignHCenter);
    status_->adicionaPainel(2500, Qt::AlignLeft, QStringLiteral("Usuário: ") + janela.NomeUsuario);
    comum::MostraStatus({});

    Avisando({});
    Tabelando();
}

void TaxaLucro::Avisando(const QString& texto) {
    status_->defineTexto(1, texto.isEmpty() ? comum::BarraStatus::TextoPadrao() : texto);
}

int TaxaLucro::UnidadeDaLargura(int larguraTwips) {
    // nearbyint rounds halves to the even neighbour.
    return std::max(0, static_cast<int>(std::nearbyint((larguraTwips - FolgaDireita) / 10.0)));
}

void TaxaLucro::Tabelando() {
    // Override cursors stack in Qt, so each path out of here restores exactly once, and the error
    // path does it before its message so that the wait cursor does not stay over it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    comum::Grade& g = *tabela_;
    g.DefineMaxCols(Colunas);
    g.horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    g.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    g.verticalHeader()->hide();
    g.DefineCorLinhas(Qt::blue);
    g.OcultaColuna(ColCodigo, true);
    g.horizontalHeader()->setFixedHeight(comum::EmPixels(AlturaTitulos));
    g.horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));

    const char* titulos[Colunas] = {insumos_ ? "Nome do Insumo" : "Nome do Produto",
                                    "Unid.",
                                    "Custo Sem Perda",
                                    "Perda %",
                                    "Custo Com Perda",
                                    "BDI",
                                    "Estoque Mínimo",
                                    "Estoque Físico",
                                    "Estoque Reservado",
                                    "Estoque Disponível",
                                    "Numero Registro"};
    for (int c = 1; c <= Colunas; ++c)
        g.SetText(c, 0, QString::fromUtf8(titulos[c - 1]));

    using C = comum::Grade::Coluna;
    g.DefineColuna(ColNome, C(comum::Grade::Texto));
    g.DefineColuna(ColUnidade, C(comum::Grade::Texto));
    g.DefineAlinhamento(ColNome, Qt::AlignLeft);
    g.DefineAlinhamento(ColUnidade, Qt::AlignHCenter);
    // Costs and stock within the cells' limit either side, rates within the product editor's:
    // negative rates and stock are values the catalog and the stock moves take too.
    g.DefineColuna(ColCusto, C(comum::Grade::Numero, 2, true, -LimiteCelula, LimiteCelula));
    g.DefineColuna(ColPerda, C(comum::Grade::Numero, 2, false, -LimiteTaxa, LimiteTaxa));
    g.DefineColuna(ColCustoComPerda, C(comum::Grade::Numero, 2, true, -LimiteCelula, LimiteCelula));
    g.DefineColuna(ColLucro, C(comum::Grade::Numero, 2, false, -LimiteTaxa, LimiteTaxa));
    for (int c : {ColMinimo, ColFisico, ColReservado, ColDisponivel})
        g.DefineColuna(c, C(comum::Grade::Numero, 2, false, -LimiteCelula, LimiteCelula));
    // The code travels through the grid as a double. The cap of 14 digits lies well below 2^53,
    // about 9.0e15, up to which a double holds whole numbers exactly.
    g.DefineColuna(ColCodigo, C(comum::Grade::Numero, 0, false, {}, 99999999999999.0));

    g.TravaColuna(ColNome, true);
    g.TravaColuna(ColUnidade, true);
    g.TravaColuna(ColCusto, !insumos_);
    g.TravaColuna(ColDisponivel, true);
    g.DefineCoresTravadas(palette().color(QPalette::Button), Qt::black);

    // The cost with loss always follows cost and loss: a typed one would be priced on and then
    // put back by the next global update, so the column is locked.
    g.TravaColuna(ColCustoComPerda, true);
    // A blank cost or loss counts 0: cost 10.00 with loss 5 gives 10 x 1.05 = 10.50. A line row
    // has no product code and so gets no value at all.
    g.DefineFormula(ColCustoComPerda, [this](int row) -> std::optional<double> {
        if (!linhaDeProduto(row)) return std::nullopt;
        return tabela_->GetFloat(ColCusto, row).value_or(0) * (1 + tabela_->GetFloat(ColPerda, row).value_or(0) / 100);
    });
    g.DefineFormula(ColDisponivel, [this](int row) -> std::optional<double> {
        if (!linhaDeProduto(row)) return std::nullopt;
        return tabela_->GetFloat(ColFisico, row).value_or(0) - tabela_->GetFloat(ColReservado, row).value_or(0);
    });

    std::vector<ProdutoTabela> produtos;
    try {
        produtos = LeTabela(janela_.banco(), insumos_);
    } catch (const comum::ErroBanco& e) {
        QApplication::restoreOverrideCursor();
        MostraErroEmRede(e);
        botoes_[0]->setEnabled(false); // nothing read, nothing to save
        return;
    }
    PreenchendoTabela(produtos);
    QApplication::restoreOverrideCursor();
}

void TaxaLucro::PreenchendoTabela(const std::vector<ProdutoTabela>& produtos) {
    comum::Grade& g = *tabela_;
    // Rows: every product plus a line row before each change of line name.
    int total = 0;
    QString anterior;
    for (const ProdutoTabela& p : produtos) {
        // Must count just as the filling loop below does, or the rows would not fit DefineMaxRows:
        // lines A, A, B give 2 + 1 + 2 = 5 rows. Only neighbours are compared, so the products
        // have to arrive grouped by line; a name that comes back later gets a second line row.
        if (total == 0 || comum::ComparaPTBR(p.NomeLinha, anterior) != 0) ++total;
        anterior = p.NomeLinha;
        ++total;
    }
    // A sheet read again starts from empty rows: no span or lock of a line row stays behind.
    g.clearSpans();
    g.DefineMaxRows(0);
    g.DefineMaxRows(total);
    linhas_ = total;
    lidos_.clear();

    int row = 0;
    // anterior still holds the last product's line from the count above. Without this flag, a
    // sheet whose first and last lines have the same name would lose its first line row.
    bool primeira = true;
    for (const ProdutoTabela& p : produtos) {
        ++row;
        if (primeira || comum::ComparaPTBR(p.NomeLinha, anterior) != 0) {
            primeira = false;
            anterior = p.NomeLinha;
            g.SetText(ColNome, row, p.NomeLinha);
            // SetText counts rows and columns from 1, with row 0 for the headings, while item and
            // setSpan are Qt's own and count from 0; hence the - 1.
            if (QTableWidgetItem* c = g.item(row - 1, ColNome - 1)) c->setTextAlignment(Qt::AlignCenter);
            // The line's name runs over the empty cells of its row.
            g.setSpan(row - 1, 0, 1, ColDisponivel);
            for (int c = ColNome; c <= ColDisponivel; ++c)
                g.TravaCelula(c, row, true);
            ++row;
        }
        // Kept under the grid row, the same key editadas_ uses, so that Edicoes can pair an edit
        // with the values it was based on.
        lidos_.insert(row, p);
        // The code first: the formulas compute product rows only.
        g.SetFloat(ColCodigo, row, double(p.CodigoProduto));
        g.SetText(ColNome, row, p.NomeProduto);
        g.SetText(ColUnidade, row, p.NomeUnidade);
        g.SetFloat(ColCusto, row, p.PrecoCustoSemPerda);
        g.SetFloat(ColPerda, row, p.Perda);
        g.SetFloat(ColLucro, row, p.Lucro);
        g.SetFloat(ColMinimo, row, p.Minimo);
        g.SetFloat(ColFisico, row, p.Fisico);
        g.SetFloat(ColReservado, row, p.Reservado);
    }
    if (linhas_ >= 2) g.DefineCelulaAtual(ColCusto, 2);
    // Comes after the filling, so that change signals raised by the filling itself do not count as
    // the user's edits.
    editadas_.clear();
    TabelaAlterada = false;
}

// Line rows carry no code and read as 0. A product with code 0 would be taken for a line row: no
// formulas and no edits recorded.
bool TaxaLucro::linhaDeProduto(int row) const {
    return tabela_->GetFloat(ColCodigo, row).value_or(0) != 0;
}

void TaxaLucro::mudou(int col, int row) {
    TabelaAlterada = true;
    if (!linhaDeProduto(row)) return;
    // Noted for whatever column changed, as Edicoes picks out the ones to save. The correction
    // below is for the typed numbers only, from cost to reserved, without the computed cost with
    // loss.
    editadas_[row].insert(col);
    if (col < ColCusto || col > ColReservado || col == ColCustoComPerda) return;
    // An emptied cell counts 0, and shows it; a value keeps the two decimals shown, so the
    // formulas and the save use what the user sees.
    const std::optional<double> mostrado = Mostrado(*tabela_, col, row);
    const std::optional<double> valor = tabela_->GetFloat(col, row);
    // Typing 12.3456 shows 12.35, and 12.35 then replaces the value held. Once both agree nothing
    // more is written, so a change signal raised by this SetFloat would end at the next pass.
    if (!mostrado)
        tabela_->SetFloat(col, row, 0);
    else if (!valor || *valor != *mostrado)
        tabela_->SetFloat(col, row, *mostrado);
}

void TaxaLucro::cliqueDireito(int, int row) {
    if (row < 1 || row > linhas_) return;
    const QString nome = tabela_->GetText(ColNome, row).trimmed();
    // Told by the product code: a product without a unit is still a product.
    Avisando((linhaDeProduto(row) ? QStringLiteral("Produto: ") : QStringLiteral("Linha: ")) + nome);
}

std::vector<EdicaoTabela> TaxaLucro::Edicoes() const {
    std::vector<EdicaoTabela> edicoes;
    QList<int> rows = editadas_.keys();
    std::sort(rows.begin(), rows.end());
    for (int row : rows) {
        // value() returns a copy; the const reference keeps it alive for this pass of the loop,
        // which celula needs because it captures by reference.
        const QSet<int>& cols = editadas_.value(row);
        EdicaoTabela e;
        e.CodigoProduto = qint64(tabela_->GetFloat(ColCodigo, row).value_or(0));
        if (e.CodigoProduto == 0) continue;
        // An untouched column gives nullopt, which sets it apart from a touched one that is blank
        // and goes as 0.
        const auto celula = [&](int col) -> std::optional<double> {
            if (!cols.contains(col)) return std::nullopt;
            return Mostrado(*tabela_, col, row).value_or(0);
        };
        e.PrecoCustoSemPerda = celula(ColCusto);
        e.Perda = celula(ColPerda);
        // The cost with loss is computed, so it goes along whenever cost or loss was edited: a
        // loss changed from 5 to 10 on a cost of 10.00 sends Perda 10 and PrecoCustoComPerda
        // 11.00, while PrecoCustoSemPerda stays nullopt.
        if (cols.contains(ColCusto) || cols.contains(ColPerda) || cols.contains(ColCustoComPerda))
            e.PrecoCustoComPerda = Mostrado(*tabela_, ColCustoComPerda, row).value_or(0);
        e.Lucro = celula(ColLucro);
        e.Minimo = celula(ColMinimo);
        e.Fisico = celula(ColFisico);
        e.Reservado = celula(ColReservado);
        if (const auto lido = lidos_.constFind(row); lido != lidos_.constEnd()) e.lido = *lido;
        if (e.precos() || e.estoque()) edicoes.push_back(e);
    }
    return edicoes;
}

bool TaxaLucro::GravandoTabela() {
    if (janela_.MortosCarregados) return false;
    tabela_->ConfirmaEdicao(); // an edit still open in a cell counts
    QApplication::setOverrideCursor(Qt::WaitCursor);
    GravacaoTabela r;
    try {
        // The produtos:: prefix picks the free function; the bare name would find this method
        // instead.
        r = produtos::GravandoTabela(janela_.banco(), Edicoes(), insumos_);
    } catch (const comum::ErroBanco& e) {
        QApplication::restoreOverrideCursor();
        MostraErroEmRede(e);
        return false;
    }
    QApplication::restoreOverrideCursor();
    if (!r.recusa.isEmpty()) {
        comum::MsgBox(r.recusa, comum::vb::Exclamation, QStringLiteral("Gravar dados da Tabela"));
        return false;
    }
    // Reached after a partial save too: the accepted cells are stored, and the ones left out are
    // dropped from editadas_ because Relendo is about to read their rows again.
    editadas_.clear();
    TabelaAlterada = false;
    janela_.PrecosAtualizados = false;
    janela_.AtualizaBotao();
    if (!r.alterados.isEmpty()) {
        // The rest is saved; the sheet stays open on what is stored now, so the refused cells can
        // be typed again over the other PC's values.
        comum::MsgBox(AvisoAlterados(r.alterados), comum::vb::OKOnly | comum::vb::Exclamation,
                      QStringLiteral("Gravar dados da Tabela"));
        Relendo();
        return false;
    }
    return true;
}

void TaxaLucro::Relendo() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // LeTabela finishes before the grid is touched, so a failed read leaves the present rows
        // and lidos_ as they were.
        PreenchendoTabela(LeTabela(janela_.banco(), insumos_));
    } catch (const comum::ErroBanco& e) {
        QApplication::restoreOverrideCursor();
        MostraErroEmRede(e);
        return;
    }
    QApplication::restoreOverrideCursor();
}

void TaxaLucro::BotaoGravar_Click(int indice) {
    comum::TocaSom(7);
    switch (indice) {
    case 0:
        if (janela_.MortosCarregados) return;
        // With no change flagged the sheet closes without touching the database. GravandoTabela
        // also returns false after a partial save, so the sheet then stays open as well.
        if (TabelaAlterada && !GravandoTabela()) return; // the edits stay on screen
        TabelaAlterada = false;
        QDialog::accept();
        break;
    case 1:
        TabelaAlterada = false;
        QDialog::reject();
        break;
    case 2:
        if (comum::MsgBox(QStringLiteral("Quer imprimir a tabela?"), comum::vb::YesNo | comum::vb::Question,
                          QStringLiteral("Impressão da Tabela")) == comum::vb::Yes)
            ImprimeTabela(*tabela_, TituloDoModo(insumos_));
        break;
    default:
        break;
    }
}

void TaxaLucro::reject() {
    // The && chain calls GravandoTabela only after a Yes; a No falls through, drops the flag and
    // closes without writing.
    if (TabelaAlterada && !janela_.MortosCarregados) {
        if (comum::MsgBox(QStringLiteral("Quer gravar os dados alterados na tabela?"),
                          comum::vb::YesNo | comum::vb::Question,
                          QStringLiteral("Gravar dados da Tabela")) == comum::vb::Yes &&
            !GravandoTabela())
            return; // a failed save keeps the sheet open with the edits
        TabelaAlterada = false;
    }
    QDialog::reject();
}

void TaxaLucro::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // Qt sends a show event each time the dialog is shown again; the placing and the first editor
    // belong to the first one only.
    if (mostrada_) return;
    mostrada_ = true;
    // Over the main window, exactly.
    if (janela_.isVisible()) setGeometry(janela_.geometry());
    // The zero timer waits for the event loop, so the editor opens after this event has been
    // handled, and tabela_ as context cancels the call if the grid is destroyed first. Since the
    // cost is locked for products, only the inputs sheet starts in an open cell.
    if (linhas_ >= 2 && !tabela_->Travada(ColCusto, 2))
        QTimer::singleShot(0, tabela_, [g = tabela_] {
            g->DefineCelulaAtual(ColCusto, 2);
            g->edit(g->currentIndex());
        });
}

void TaxaLucro::resizeEvent(QResizeEvent* evento) {
    QDialog::resizeEvent(evento);
    const int alturaStatus = status_->sizeHint().height();
    barraEditar_->setGeometry(0, 0, width(), AlturaBarra);
    status_->setGeometry(0, height() - alturaStatus, width(), alturaStatus);
    tabela_->setGeometry(0, AlturaBarra, width(), std::max(0, height() - AlturaBarra - alturaStatus));
    UnidadeLargura = UnidadeDaLargura(width() * comum::TwipsPorPixel);
    for (int c = ColNome; c <= ColDisponivel; ++c)
        tabela_->DefineLargura(c, comum::EmPixels(int(std::lround(Unidades[c - 1] * UnidadeLargura))));
}

bool TaxaLucro::eventFilter(QObject* objeto, QEvent* evento) {
    // Remembering the last button keeps the sound from repeating when the mouse leaves a button
    // and returns to the same one. The event still goes on to the base class.
    if (evento->type() == QEvent::Enter)
        for (int i = 0; i < 3; ++i)
            if (objeto == botoes_[size_t(i)] && i != ultimoBotao_) {
                comum::TocaSom(6);
                ultimoBotao_ = i;
            }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace produtos
