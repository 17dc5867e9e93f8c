/*
 * Turns the concrete volumes of a period into a modal bar chart. VedididuPeriodo reads the days
 * through VolumesPorDia, shows the warnings gathered on the way and opens the window only when
 * there is a day to draw. The window adds no drawing of its own: its constructor passes the result
 * of BarraVedididu to the common chart.
 */
#include "ui/GraficoVedididu.h"
#include "core/VolumesPorDia.h"
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "core/Moeda.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include "products/core/ArvoreComposicao.h"
#include "sales/core/Reserva.h"
#include <QApplication>

namespace producao {

namespace {

// The hourglass while the period is read; put back before any message or the chart.
class Ampulheta {
public:
    Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { libera(); }
    void libera() {
        // Qt stacks override cursors, so the flag lets only one restore through; a second, from
        // the destructor after libera(), could pop a cursor set elsewhere.
        if (ativa_) QApplication::restoreOverrideCursor();
        ativa_ = false;
    }

private:
    bool ativa_ = true;
};

} // namespace

QString TituloVedididu() {
    return QStringLiteral("Produção de Concreto em um Período de Tempo");
}

comum::DadosBarra BarraVedididu(const DadosVedididu& dados, const QDate& inicio, const QDate& fim) {
    comum::DadosBarra barra;
    barra.TituloGrafico = TituloVedididu();
    barra.RotuloY = QStringLiteral("Volume de Produção (m3)");
    barra.RotuloX = QStringLiteral("Data Produção");
    barra.TextoValor = QStringLiteral("Valor: Total de Produção no dia");
    barra.TextoSoma = QStringLiteral("Soma das Produções no Período ");
    barra.TextoTotal = comum::Format(dados.TotalPeriodo, QStringLiteral("##,##0.0")) + QStringLiteral(" m3");
    // The bars are drawn single-precision; ten-thousandths of a m3 (a tenth of a litre) is finer
    // than any bar shows.
    for (const DiaVedididu& dia : dados.DiasVedididu)
        barra.ItensGrafico.append({dia.Dia, comum::Moeda::deDouble(dia.Volume)});
    barra.InicioPeriodo = comum::Format(inicio, QStringLiteral("dd/mm/yyyy"));
    barra.FimPeriodo = comum::Format(fim, QStringLiteral("dd/mm/yyyy"));
    return barra;
}

GraficoVedididu::GraficoVedididu(const DadosVedididu& dados, const QDate& inicio, const QDate& fim, QWidget* parent)
    : comum::GraficoBarra(BarraVedididu(dados, inicio, fim), parent) {
    setObjectName(QStringLiteral("GraficoVedididu"));
}

bool VedididuPeriodo(comum::BancoDados& banco, const QDate& inicio, const QDate& fim, QWidget* parent) {
    DadosVedididu dados;
    {
        // Declared outside the try, so it is still alive in the handlers, which must call libera()
        // before their message. On success the end of this block restores the cursor.
        Ampulheta ampulheta;
        try {
            dados = VolumesPorDia(banco, inicio, fim);
        } catch (const produtos::ErroComposicao& e) {
            ampulheta.libera();
            produtos::MostraErroComposicao(e);
            return false;
        } catch (const comum::ErroBanco& e) {
            ampulheta.libera();
            comum::MostraErro(QStringLiteral("GrafVedididuPeriodo"), e.descricao(), e.numero());
            return false;
        }
    }
    // Shown ahead of the empty check, whose return would otherwise drop the warnings of a period
    // without production.
    vendas::MostraAvisosReserva(dados.Avisos);
    if (dados.DiasVedididu.isEmpty()) {
        comum::MsgBox(QStringLiteral("Não houve nenhuma produção neste período."), comum::vb::Information,
                      QStringLiteral("Nenhuma Produção"));
        return false;
    }
    GraficoVedididu janela(dados, inicio, fim, parent);
    // Blocks until the window closes, so the locals it was built from outlive it; how it was
    // closed does not change the result.
    janela.exec();
    return true;
}

} // namespace producao
