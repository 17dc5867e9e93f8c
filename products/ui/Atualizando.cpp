/*
 * Runs the price update over the whole database for the products window, then returns the window
 * to the product it showed. The code of that product is taken before the run, because the cursors
 * are reread afterwards and the product is found again by code. AtualizaTodosPrecos does the work
 * and reports its count to the progress bar. Its list of failures sets PrecosAtualizados before
 * AtualizaBotao is called, and supplies the closing message. A database error ends the run early,
 * without rereading the cursors.
 */
#include "Atualizando.h"
#include "Produtela.h"
#include "core/AtualizandoPrecos.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Erros.h"
#include "core/Servicos.h"
#include "ui/BarraStatus.h"
#include <QCoreApplication>
#include <QProgressBar>
#include <QTabWidget>
#include <algorithm>

namespace produtos {

namespace {

// At most this many names in the message; the rest are counted.
constexpr int NomesNaMensagem = 20;

QString TextoNaoAtualizados(const QStringList& itens) {
    QStringList linhas = itens.mid(0, NomesNaMensagem);
    // With 20 names or fewer no count line is added; 21 names give 20 and "... e mais 1 item.", 23
    // give 20 and "... e mais 3 itens."
    if (const int resto = itens.size() - NomesNaMensagem; resto == 1)
        linhas << QStringLiteral("... e mais 1 item.");
    else if (resto > 1)
        linhas << QStringLiteral("... e mais %1 itens.").arg(resto);
    return QStringLiteral("Não foi possível atualizar os preços de:\r") + linhas.join(QLatin1Char('\r')) +
           QStringLiteral("\rCorrija estes dados e atualize os preços novamente.");
}

// The cursor's current record is preferred; ProdutoAtual serves when the cursor stands on no
// record or cannot be read.
qint64 ProdutoMostrado(Produtela& janela) {
    try {
        comum::Cursor& d = janela.Dados(0);
        if (!d.BOF() && !d.EOF()) return d.inteiro(QStringLiteral("Produtos.CodigoProduto"));
    } catch (const comum::ErroBanco&) {
    }
    return janela.ProdutoAtual;
}

// The window's sources read again so the display shows the new prices, on the product it showed.
void VoltaAoProduto(Produtela& janela, qint64 codigo) {
    try {
        if (janela.TemDados(4)) janela.Dados(4).Requery();
        comum::Cursor& d = janela.Dados(0);
        d.Requery();
        // PosicaoModo counts from 1, so a product at AbsolutePosition 4 becomes position 5. If the
        // code is not found, the position keeps its value.
        if (d.FindFirst(QStringLiteral("CodigoProduto = ?"), {codigo}))
            janela.PosicaoModo[0] = d.AbsolutePosition() + 1;
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Atualizar Preços"), e.descricao(), e.numero());
    }
}

} // namespace

void Atualizando(Produtela& janela) {
    QProgressBar* barra = janela.BarraProgressao();
    const qint64 codigo = ProdutoMostrado(janela);
    barra->setRange(0, 1);
    barra->setValue(0);
    barra->show();
    comum::MostraStatus(QStringLiteral("Atualizando preços"));
    // The bar repaints while the run goes on; clicks and keys wait until it ends.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    int passo = 1;
    auto progresso = [&](int feitos, int total) {
        // The total becomes known with the first report, so range and step are set here. A total
        // of 1000 repaints at every 10th item, a total of 50 at each one; a total of 0 still gets
        // a range of 1.
        if (barra->maximum() != std::max(total, 1)) {
            barra->setMaximum(std::max(total, 1));
            passo = std::max(1, total / 100);
        }
        barra->setValue(std::min(feitos, barra->maximum()));
        if (feitos % passo == 0 || feitos == total) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };

    ResultadoAtualizacao r;
    bool gravou = false;
    try {
        r = AtualizaTodosPrecos(janela.banco(), progresso);
        gravou = true;
    } catch (const comum::ErroBanco& e) {
        barra->hide();
        comum::MostraStatus(QString());
        // Nothing was written: the flag and the screen stay as they were.
        comum::MsgBox(QStringLiteral("Erro Número: %1\r%2").arg(e.numero()).arg(e.descricao()),
                      comum::vb::OKOnly | comum::vb::Information, QStringLiteral("Erro em Rede"));
    }
    if (!gravou) return janela.AtualizaBotao();
    barra->hide();
    comum::MostraStatus(QString());
    janela.PrecosAtualizados = r.naoAtualizados.isEmpty();
    janela.AtualizaBotao();
    VoltaAoProduto(janela, codigo);
    if (!janela.Pasta()->isHidden()) {
        janela.MostrandoRegistro();
        janela.MostrandoPosicao();
    }
    if (!r.naoAtualizados.isEmpty())
        comum::MsgBox(TextoNaoAtualizados(r.naoAtualizados), comum::vb::OKOnly | comum::vb::Exclamation,
                      QStringLiteral("Atualizar Preços"));
}

} // namespace produtos
