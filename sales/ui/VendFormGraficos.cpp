// The chart and report commands of the sales window: the period picker where the chart asks for a
// period, the chart's data, the message of an empty chart, the title, and the modal chart window;
// the sales-by-product report through the program's report list.
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "core/GraficosRezove.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include "ui/DataPeriodo.h"
#include "ui/GraficoBarra.h"
#include "ui/GraficoTorta.h"
#include "ui/RelatoriosRezove.h"
#include "ui/VendForm.h"
#include <QApplication>

namespace vendas {

namespace {

// The hourglass while the data is gathered; the normal pointer comes back before a window or a
// message shows, and in any case when the command ends.
class Ampulheta {
public:
    // Qt keeps override cursors on a stack, so this push needs exactly one matching restore.
    Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { libera(); }
    // May be called more than once: only the first call pops Qt's cursor stack. Without the flag,
    // an early release followed by the destructor would pop twice and could remove a cursor set
    // elsewhere.
    void libera() {
        if (ativa_) QApplication::restoreOverrideCursor();
        ativa_ = false;
    }

private:
    bool ativa_ = true;
};

// One row per quote chart: the command id that selects it, the type handed to the query, the
// window title, and the text and caption shown when no quote comes back. The ids are plain ASCII;
// the Portuguese texts carry accents, so they are decoded as UTF-8.
struct GraficoOrcamento {
    const char* id;
    int tipo;
    const char* titulo;
    const char* mensagem;
    const char* tituloMensagem;
};
const GraficoOrcamento GraficosOrcamento[] = {
    {"ID_TodosOrcamentos", TodosOrcamentos, "Todos Orçamentos (válidos, inválidos e perdidos)",
     "Não existe nenhum orçamento.", "Nenhum Orçamento"},
    {"ID_OrcamentoValido", OrcamentosValidos, "Orçamentos dentro do Prazo de Validade",
     "Não existe nenhum orçamento válido.", "Nenhum Orçamento Válido"},
    {"ID_OrcamentoInvalido", OrcamentosVencidos, "Orçamentos com Validade vencida",
     "Não existe nenhum orçamento inválido.", "Nenhum Orçamento Inválido"},
    {"ID_OrcamentosPerdidos", OrcamentosPerdidos, "Orçamentos Perdidos para Concorrentes",
     "Não existe nenhum orçamento perdido.", "Nenhum Orçamento Perdido"},
};

// Selects the query of a period chart, and also the window: Periodo opens the bar chart, the other
// two the pie.
enum class Procedimento { Vendedor, Produto, Periodo };
struct GraficoPeriodo {
    const char* id;
    Procedimento procedimento;
    // Shown only in the error message when the query fails; it does not choose what runs.
    const char* rotina;
    const char* titulo;
};
const GraficoPeriodo GraficosPeriodo[] = {
    {"ID_VendaVendedor", Procedimento::Vendedor, "GrafRezoveVendedor", "Rezove por Vendedor"},
    {"ID_VendaProduto", Procedimento::Produto, "GrafRezoveProduto", "Rezove por Linha de Produtos"},
    {"ID_RezovePeriodo", Procedimento::Periodo, "GrafRezovePeriodo", "Rezove em um Período de Tempo"},
};

// Rebuilds the query's entries as the chart windows' own type, in the same order. Unqualified
// ItemGrafico is the type used by DadosGrafico, not the one in comum.
QList<comum::ItemGrafico> Itens(const DadosGrafico& d) {
    QList<comum::ItemGrafico> itens;
    for (const ItemGrafico& i : d.ItensGrafico)
        itens.append({i.Legenda, i.Quantia});
    return itens;
}

void Informa(const QString& texto, const QString& titulo) {
    comum::MsgBox(texto, comum::vb::OKOnly | comum::vb::Information, titulo);
}

} // namespace

// True means the id belongs to this method, even if the period was cancelled, the query failed or
// there was nothing to draw. False is returned only when no branch knows the id.
bool VendForm::ComandoGrafico(const QString& id) {
    // A pie of the entries, or of the quotes when the chart lists quotes.
    const auto abreTorta = [this](const DadosGrafico& d, bool porOrcamento) {
        comum::DadosTorta torta;
        // Read from the form's member, so callers set TituloGrafico before calling.
        torta.TituloGrafico = TituloGrafico;
        // Only one of the two lists is filled; the other stays as DadosTorta creates it.
        if (porOrcamento)
            for (const OrcamentoGrafico& o : d.Orcamentos)
                torta.Orcamentos.append({o.Nome, o.ValorTotal});
        else
            torta.ItensGrafico = Itens(d);
        torta.InicioPeriodo = d.InicioPeriodo;
        torta.FimPeriodo = d.FimPeriodo;
        comum::GraficoTorta janela(torta, this);
        // Blocks until the user closes the chart, so whatever follows a call runs after that.
        janela.exec();
    };
    // A failure of the database while the data is gathered is said and the command ends.
    const auto falhou = [](const char* rotina, const comum::ErroBanco& e) {
        comum::MostraErro(QString::fromLatin1(rotina), e.descricao(), e.numero());
    };

    for (const GraficoOrcamento& g : GraficosOrcamento) {
        // Past this test every path returns, so at most one row of the table is handled.
        if (id != QString::fromLatin1(g.id)) continue;
        Ampulheta ampulheta;
        DadosGrafico d;
        try {
            d = GrafOrcamentoValor(banco(), g.tipo, comum::Hoje());
        } catch (const comum::ErroBanco& e) {
            // The object lives until the branch returns, which is after the message closes;
            // without this early release the hourglass would stay over the message.
            ampulheta.libera();
            falhou("GrafOrcamentoValor", e);
            return true;
        }
        ampulheta.libera();
        if (d.Orcamentos.isEmpty()) {
            Informa(QString::fromUtf8(g.mensagem), QString::fromUtf8(g.tituloMensagem));
            return true;
        }
        // Set only once there is something to draw: an empty or failed chart leaves the previous
        // title in place.
        TituloGrafico = QString::fromUtf8(g.titulo);
        abreTorta(d, true);
        return true;
    }

    if (id == QLatin1String("ID_OrcamentosporProduto")) {
        Ampulheta ampulheta;
        DadosGrafico d;
        try {
            d = GrafOrcamentoProduto(banco());
        } catch (const comum::ErroBanco& e) {
            ampulheta.libera();
            falhou("GrafOrcamentoProduto", e);
            return true;
        }
        ampulheta.libera();
        // This chart's data comes as legend and amount entries, so emptiness is judged on
        // ItensGrafico, not on Orcamentos.
        if (d.ItensGrafico.isEmpty()) {
            Informa(QStringLiteral("Não existe nenhum orçamento."), QStringLiteral("Nenhum Orçamento"));
            return true;
        }
        TituloGrafico = QStringLiteral("Orçamentos por Linhas de Produtos");
        abreTorta(d, false);
        return true;
    }

    for (const GraficoPeriodo& g : GraficosPeriodo) {
        if (id != QString::fromLatin1(g.id)) continue;
        comum::Programa& p = comum::programa();
        // A cancelled period ends the command without a word.
        if (!comum::DataPeriodo::Mostra()) return true;
        // The period travels through the shared program object, so it is read only after the
        // picker has returned true.
        const QDate inicio = comum::CDate(p.PeriodoInicial);
        const QDate fim = comum::CDate(p.PeriodoFinal);
        // Declared outside the inner block because the data must outlive the hourglass, which ends
        // with that block, before any message or chart opens.
        DadosGrafico d;
        {
            Ampulheta ampulheta;
            try {
                switch (g.procedimento) {
                case Procedimento::Vendedor:
                    d = GrafRezoveVendedor(banco(), inicio, fim);
                    break;
                case Procedimento::Produto:
                    d = GrafRezoveProduto(banco(), inicio, fim);
                    break;
                case Procedimento::Periodo:
                    d = GrafRezovePeriodo(banco(), inicio, fim);
                    break;
                }
            } catch (const comum::ErroBanco& e) {
                // The handler still runs inside the block, so the pointer has to be released by
                // hand before the error shows.
                ampulheta.libera();
                // The shared flag is lowered on this early exit too, as at the normal end of the
                // command, so neither leaves it raised.
                p.FoiConfirmado = false;
                falhou(g.rotina, e);
                return true;
            }
        }
        if (d.ItensGrafico.isEmpty()) {
            Informa(QStringLiteral("Não existe nenhuma venda neste período."), QStringLiteral("Nenhuma Venda"));
        } else {
            TituloGrafico = QString::fromUtf8(g.titulo);
            // The bar window needs more than the pie: axis labels, the texts for a value and for
            // the sum, and the total already worked out by the query.
            if (g.procedimento == Procedimento::Periodo) {
                comum::DadosBarra barra;
                barra.TituloGrafico = TituloGrafico;
                barra.RotuloY = QStringLiteral("Valor das Rezove");
                barra.RotuloX = QStringLiteral("Data das Rezove");
                barra.TextoValor = QStringLiteral("Valor: Total das Rezove no dia");
                barra.TextoSoma = QStringLiteral("Soma das Rezove no Período ");
                barra.ItensGrafico = Itens(d);
                barra.TotalGrafico = d.TotalGrafico;
                barra.InicioPeriodo = d.InicioPeriodo;
                barra.FimPeriodo = d.FimPeriodo;
                comum::GraficoBarra janela(barra, this);
                janela.exec();
            } else {
                abreTorta(d, false);
            }
        }
        // Reached after the message or the modal chart has closed, so the flag keeps its value
        // while they are open.
        p.FoiConfirmado = false;
        return true;
    }

    if (id == QLatin1String("ID_EficienciaRezove")) {
        Ampulheta ampulheta;
        DadosGrafico d;
        try {
            d = GrafEficienciaRezove(banco(), comum::Hoje());
        } catch (const comum::ErroBanco& e) {
            ampulheta.libera();
            falhou("GrafEficienciaRezove", e);
            return true;
        }
        ampulheta.libera();
        // Here the query's own Confirmado flag decides whether there is a chart, not the length of
        // the list.
        if (!d.Confirmado) {
            Informa(QStringLiteral("Não existe registro."), QStringLiteral("Nenhum Registro"));
            return true;
        }
        TituloGrafico = QStringLiteral("Eficiência nas Rezove");
        abreTorta(d, false);
        return true;
    }

    if (id == QLatin1String("ID_RezoveporProduto")) {
        // Cancelling the picker skips the report, yet the command still counts as handled.
        if (comum::DataPeriodo::Mostra()) vendas::ImprimeRelatorio(*this, 6);
        return true;
    }
    return false;
}

} // namespace vendas
