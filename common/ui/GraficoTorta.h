#pragma once
// The pie chart window: one slice per entry (or per quote), the first one pulled out, twelve
// colours and hatch patterns, the table of labels and amounts beside the pie, subtitle lines by the
// kind of value, and printing. The caller gives the entries, so other programs' pies share it.
#include "Grafico.h"

class QChart;
class QChartView;
class QPieSeries;
class QTableWidget;

namespace comum {

// A quote of the quotes-by-value pies: its customer and its total.
struct OrcamentoGrafico {
    QString Nome;
    Moeda ValorTotal;
};

struct DadosTorta {
    QString TituloGrafico; // caption, main title, and (unless TipoValor is given) the value kind
    // The pies by entry: one slice per entry, in order.
    QList<ItemGrafico> ItensGrafico;
    // The pies by quote: one slice per quote, in the order given (smallest total first).
    QList<OrcamentoGrafico> Orcamentos;
    // The period ("dd-mm-yyyy" or "dd/mm/yyyy") of the subtitle lines that show one.
    QString InicioPeriodo;
    QString FimPeriodo;
    // Another program's pie names its own kind of value and subtitle lines; left empty they follow
    // the title as the sales charts have them.
    QString TipoValor;
    QStringList Subtitulos;
};

class GraficoTorta : public JanelaGrafico {
    Q_OBJECT
public:
    explicit GraficoTorta(const DadosTorta& dados, QWidget* parent = nullptr);

    // The slice colours and hatch patterns of slices 0 to 11; later slices keep the chart's own.
    static const QColor Cores[12];
    static const int Hachuras[12];
    // The kind of value of a sales chart title, and whether its pie is drawn from the quote list.
    static QString TipoValorDe(const QString& titulo);
    static bool PorOrcamento(const QString& titulo);
    // The subtitle lines ("left||right") of a kind of value; none for a kind the table lacks.
    static QStringList LinhasSubtitulo(const QString& tipoValor, Moeda total, const QString& inicio, const QString& fim,
                                       const QDateTime& momento);

    QString TipoValor() const { return tipoValor_; }
    Moeda TotalGrafico() const { return total_; }
    QChart* Grafico() const { return grafico_; }
    QPieSeries* Torta() const { return torta_; }
    QTableWidget* Anotacoes() const { return anotacoes_; }
    bool AnotacoesVisiveis() const;
    bool ValoresVisiveis() const { return valores_; }
    bool Hachurado() const { return hachurado_; }

private:
    void CriarTorta(const QList<ItemGrafico>& fatias, const DadosTorta& dados);
    void BotaoClick(int indice);
    void HachuraClick(int indice);
    void PintaFatias();
    void RotulaFatias();
    void ArrumaRotulos();
    void MostraAnotacoes(bool sim);

    QString tipoValor_;
    Moeda total_;
    QList<ItemGrafico> fatias_;
    QChart* grafico_ = nullptr;
    QChartView* visor_ = nullptr;
    QPieSeries* torta_ = nullptr;
    QTableWidget* anotacoes_ = nullptr;
    bool valores_ = false;
    bool hachurado_ = false;
};

} // namespace comum
