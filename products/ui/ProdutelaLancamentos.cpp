// The launches of the price sheets, the sale price table and the reports.
#include "Produtela.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Erros.h"
#include "core/Listas.h"
#include "core/Servicos.h"
#include "ui/Custos.h"
#include <QApplication>
#include <QTabWidget>
#include <algorithm>

namespace produtos {

namespace {

// The sheet closed: the product list read again on the product that was shown.
void VoltaAoProduto(Produtela& janela, qint64 codigo, bool mostraRegistro, bool mostraPosicao) {
    try {
        comum::Cursor& d = janela.Dados(0);
        d.Requery();
        // AbsolutePosition counts from 0 and PosicaoModo from 1, so index 4 is stored as 5. If the
        // product is gone, the old position stays.
        if (d.FindFirst(QStringLiteral("CodigoProduto = ?"), {codigo}))
            janela.PosicaoModo[0] = d.AbsolutePosition() + 1;
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Planilha"), e.descricao(), e.numero());
    }
    janela.AtualizaBotao();
    if (mostraRegistro) janela.MostrandoRegistro();
    if (mostraPosicao) janela.MostrandoPosicao();
}

// Prefers the record the list stands on; with no current record, or after a failed read, it falls
// back on ProdutoAtual, so no error needs to be shown.
qint64 ProdutoMostrado(Produtela& janela) {
    try {
        comum::Cursor& d = janela.Dados(0);
        if (!d.BOF() && !d.EOF()) return d.inteiro(QStringLiteral("CodigoProduto"));
    } catch (const comum::ErroBanco&) {
    }
    return janela.ProdutoAtual;
}

} // namespace

void Produtela::PlanilhaInsumos() {
    try {
        // A failure here is reported but does not stop the sheet from opening.
        ZeraEstoqueMaoDeObra(banco());
    } catch (const comum::ErroBanco& e) {
        comum::MsgBox(QStringLiteral("Erro Número: %1\r%2").arg(e.numero()).arg(e.descricao()), comum::vb::Information,
                      QStringLiteral("Erro em Rede"));
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TipoPlanilha = QStringLiteral("Insumos");
    // Taken before the sheet opens, because VoltaAoProduto requeries the list and must find this
    // product again.
    const qint64 codigo = ProdutoMostrado(*this);
    custos_->TaxaLucro();
    // Override cursors are a stack, so this pops until none is left, including any pushed while
    // the sheet was open.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    VoltaAoProduto(*this, codigo, !pasta_->isHidden(), true);
}

void Produtela::PlanilhaBDI() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TipoPlanilha = QStringLiteral("Produtos");
    const qint64 codigo = ProdutoMostrado(*this);
    custos_->TaxaLucro();
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    // With the product folder hidden, neither record nor counter is redrawn; PlanilhaInsumos
    // refreshes the counter in both cases.
    const bool pasta = !pasta_->isHidden();
    VoltaAoProduto(*this, codigo, pasta, pasta);
}

void Produtela::AbrindoTabelaVenda() {
    std::array<int, 3> dias{};
    try {
        dias = PrimeirosDias(banco());
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Tabela de Venda"), e.descricao(), e.numero());
        return;
    }
    // One positive day count is enough: {0, 30, 0} goes on to the table, while {0, 0, 0} opens the
    // payment terms instead and returns, so the command has to be given again.
    if (std::none_of(dias.begin(), dias.end(), [](int d) { return d > 0; })) {
        comum::MsgBox(QStringLiteral("Não existe nenhuma Forma de Pagamento\r"
                                     "Insira as datas desejadas nas Formas de Pagto primeiro"),
                      comum::vb::Information, QStringLiteral("Faltando Formas de Pagamento."));
        // Pressing the payment-terms tool runs its command.
        CliqueFerramenta(QStringLiteral("ID_FormasdePagamento"));
        return;
    }
    TipoRelatorio = QStringLiteral("TabelaVenda");
    custos_->ArvForma();
}

} // namespace produtos
