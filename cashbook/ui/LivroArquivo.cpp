// The cash book's monthly archive: the cut-off dialog, the transfer and the window repositioned.
#include "Livro.h"
#include "PeriodoLivro.h"
#include "core/ArquivoLivro.h"
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "ui/ListaLinhas.h"

namespace caixa {

void Livro::ArquivoMorto() {
    QDate corte;
    if (!PeriodoLivro::Pergunta(banco(), this, corte)) return;
    GravarArqMorto(corte);
}

void Livro::GravarArqMorto(const QDate& DataArquivamento) {
    const ResultadoArquivo r = caixa::GravarArqMorto(banco(), CaminhoMorto, DataArquivamento);
    // The months moved before a failure stay moved and counted; the window shows what is left.
    if (!r.Completo) comum::MostraErro(QStringLiteral("GravarArqMorto"), r.Descricao, r.Erro);

    LimpandoCampos();
    try {
        SaldoInicial = LeSaldoInicial(banco());
        DiaLista = {};
        Lista()->Limpa();
        // The latest day left in the book, when the view has an entry on it.
        const QDate dia = DiaAposExclusao(banco(), VisaoAtual());
        if (dia.isValid()) {
            PosicionaDia(dia);
        } else {
            PosicaoDia = 0;
            TotalDias = 0;
        }
        // The counter and the day list agree again: the day counted is the day drawn, or with no
        // day left "Saldo " and the carried balance.
        NumerandoDiario();
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("GravarArqMorto"), e.descricao(), e.numero());
    }
}

} // namespace caixa
