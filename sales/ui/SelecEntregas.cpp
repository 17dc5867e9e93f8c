/*
 * Lets the user settle how much of each pending item goes on a delivery order, with the weights
 * worked out as quantities change. The grid itself holds the state: one row per item and a last
 * row for the total, split by linhaTotal_. Each edit or tick reads its row into an
 * EscolhaEntregar, passes it through a core rule and writes the result back, with Ocupado set so
 * that those writes are not taken for user input. PreenchendoEntregas has to load the sale before
 * Escolha can report on it.
 */
#include "SelecEntregas.h"
#include "VendForm.h"
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "ui/Grade.h"
#include <QApplication>
#include <QColor>
#include <QPalette>

namespace vendas {

namespace {
// Columns: 4 the unit weight, 7 the quantity typed, 8 the row's weight (4 times 7), 9 the product
// code, hidden.
constexpr int ColPesoUnitario = 4, ColEntregar = 7, ColPeso = 8, ColCodigo = 9;
const QString TextoTotal = QStringLiteral("Peso Total");
} // namespace

SelecEntregas& SelecEntregas::Unica(VendForm& janela) {
    // A dialog made here becomes a child of the window, so the next call finds it and the window
    // deletes it.
    auto* d = janela.findChild<SelecEntregas*>(QString(), Qt::FindDirectChildrenOnly);
    return d ? *d : *new SelecEntregas(janela);
}

SelecEntregas::SelecEntregas(VendForm& janela)
    : DialogoEscolha(janela, QStringLiteral("Escolher produtos e qde. para entregar"),
                     {{"Nº", 5},
                      {"", 3},
                      {"Produto", 27},
                      {"Peso Unit.", 10},
                      {"Unidade", 9},
                      {"Qde. Restante", 11},
                      {"Entregar", 11},
                      {"Peso", 12},
                      {"Código", 0}}) {
    setObjectName(QStringLiteral("SelecEntregas"));
    using C = comum::Grade::Coluna;
    const C quantidade(comum::Grade::Numero, 2, true);
    const C digitada(comum::Grade::Numero, 2, true, 0.0, 999999999.99); // negatives refused as typed
    // One entry per column in grid order: tipos[0] describes column 1.
    const C tipos[] = {C(), C(comum::Grade::Caixa), C(), quantidade, C(), quantidade, digitada, quantidade, C()};
    for (int col = 1; col <= 9; ++col)
        tabela_->DefineColuna(col, tipos[col - 1]);
    // This leaves just the tick box (2) and the quantity (7) open to the user.
    for (int col : {1, 3, ColPesoUnitario, 5, 6, ColPeso, ColCodigo})
        tabela_->TravaColuna(col, true);
    tabela_->DefineAlinhamento(1, Qt::AlignHCenter);
    tabela_->DefineAlinhamento(5, Qt::AlignHCenter);
    tabela_->OcultaColuna(ColCodigo, true);
    // The formula calls back into this dialog, which owns the grid and so outlives it.
    tabela_->DefineFormula(ColPeso, [this](int row) { return peso(row); });
    connect(tabela_, &comum::Grade::mudou, this, &SelecEntregas::mudou);
    connect(tabela_, &comum::Grade::caixaClicada, this, &SelecEntregas::caixaClicada);
}

void SelecEntregas::PreenchendoEntregas() {
    QList<ItemAEntregar> itens;
    try {
        // On a database error the list stays empty, and the code below still runs: the previous
        // sale's rows go and only the total row is left.
        itens = ItensAEntregar(janela_.banco(), janela_.CodigoAtual);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("PreenchendoEntregas"), e.descricao(), e.numero());
    }
    Ocupado = true;
    tabela_->setUpdatesEnabled(false);
    // Three items give 4: rows 1 to 3 are items and row 4 is the total. It is set before the rows
    // are made because peso() and the handlers compare rows against it.
    linhaTotal_ = static_cast<int>(itens.size()) + 1;
    Redimensiona(linhaTotal_);
    for (int i = 0; i < itens.size(); ++i) {
        const ItemAEntregar& p = itens.at(i);
        const int row = i + 1;
        // Padded to three digits, so row 7 reads "007".
        tabela_->SetText(1, row, QStringLiteral("%1").arg(row, 3, 10, QLatin1Char('0')));
        tabela_->SetText(2, row, QStringLiteral("0"));
        tabela_->SetText(3, row, p.NomeProduto);
        tabela_->SetFloat(ColPesoUnitario, row, p.Peso);
        tabela_->SetText(5, row, p.NomeUnidade);
        tabela_->SetFloat(6, row, p.Restante);
        tabela_->SetText(ColCodigo, row, QString::number(p.CodigoProduto));
    }
    // The total row: a plain caption where the box would be, nothing to tick or type.
    tabela_->DefineTipoCelula(2, linhaTotal_, comum::Grade::Texto);
    tabela_->SetText(2, linhaTotal_, QString()); // the box it was reads "0"
    tabela_->TravaCelula(2, linhaTotal_, true);
    tabela_->TravaCelula(ColEntregar, linhaTotal_, true);
    tabela_->SetText(3, linhaTotal_, TextoTotal);
    Listrando(Qt::white);
    // The cursor starts on the first quantity; with no items, row 1 is the total row, whose
    // quantity is locked.
    if (!itens.isEmpty()) tabela_->DefineCelulaAtual(ColEntregar, 1);
    tabela_->setUpdatesEnabled(true);
    Ocupado = false;
}

QList<LinhaEntregar> SelecEntregas::Escolha() const {
    QList<LinhaEntregar> linhas;
    for (int row = 1; row <= itens(); ++row) {
        LinhaEntregar l;
        l.CodigoProduto = tabela_->GetText(ColCodigo, row).toLongLong();
        l.Produto = tabela_->GetText(3, row);
        l.Unidade = tabela_->GetText(5, row);
        // Rows left blank are listed too, with an empty text here.
        l.Entregar = TextoNumero(ColEntregar, row);
        l.Peso = peso(row).value_or(0);
        linhas << l;
    }
    return linhas;
}

double SelecEntregas::PesoTotal() const {
    return tabela_->GetFloat(ColPeso, linhaTotal_).value_or(0);
}

std::optional<double> SelecEntregas::peso(int row) const {
    const auto daLinha = [this](int r) {
        return PesoDaLinha(tabela_->GetFloat(ColPesoUnitario, r).value_or(0), tabela_->GetFloat(ColEntregar, r));
    };
    if (row < linhaTotal_) return daLinha(row);
    if (row > linhaTotal_) return std::nullopt;
    // Adds the items up from their unit weights and quantities instead of reading column 8, so the
    // total doesn't depend on which weight cells were refreshed first. With two items weighing 10
    // and 6, linhaTotal_ is 3 and row 3 gets 16.
    double total = 0;
    for (int r = 1; r < linhaTotal_; ++r)
        total += daLinha(r);
    return total;
}

void SelecEntregas::MarcandoTodos() {
    // The button handler sets Ocupado around this call; another caller would have to do the same.
    for (int row = 1; row <= itens(); ++row)
        escreve(row, MarcandoEntregar(le(row)));
}

void SelecEntregas::DesmarcandoTodos() {
    for (int row = 1; row <= itens(); ++row)
        escreve(row, DesmarcandoEntregar(le(row)));
}

bool SelecEntregas::Quantificado() const {
    for (int row = 1; row <= itens(); ++row)
        if (!tabela_->GetText(ColEntregar, row).isEmpty()) return true;
    return false;
}

QString SelecEntregas::NadaQuantificado() const {
    return QStringLiteral("Nenhum produto foi quantificado para entregar.");
}

EscolhaEntregar SelecEntregas::le(int row) const {
    EscolhaEntregar e;
    e.Caixa = tabela_->GetText(2, row).toInt();
    e.Entregar = tabela_->GetFloat(ColEntregar, row);
    e.Restante = tabela_->GetFloat(6, row).value_or(0);
    return e;
}

void SelecEntregas::escreve(int row, const EscolhaEntregar& e) {
    tabela_->SetText(2, row, QString::number(e.Caixa));
    // No quantity is written as an empty text, not as 0, because Quantificado takes any text in
    // this column as a quantity.
    if (e.Entregar)
        tabela_->SetFloat(ColEntregar, row, *e.Entregar);
    else
        tabela_->SetText(ColEntregar, row, QString());
    // The row's weight follows its quantity by itself; rewriting the total row's caption makes the
    // grid compute that row's sum again.
    tabela_->SetText(3, linhaTotal_, TextoTotal);
}

void SelecEntregas::mudou(int col, int row) {
    // The column test also drops changes to the weights and to the caption that escreve rewrites.
    if (Ocupado || col != ColEntregar || row >= linhaTotal_) return;
    Ocupado = true;
    // escreve writes the very column that brought us here; Ocupado stops those writes from
    // starting the handler again.
    escreve(row, MudandoEntregar(le(row)));
    Ocupado = false;
}

void SelecEntregas::caixaClicada(int col, int row, int estado) {
    if (Ocupado || col != 2 || row >= linhaTotal_) return;
    Ocupado = true;
    escreve(row, ClicandoEntregar(le(row), estado == CaixaMarcada));
    Ocupado = false;
}

} // namespace vendas
