#pragma once
// The pie chart window: one slice per entry (or per quote), the first one pulled out, twelve
// colours and hatch patterns, the table of labels and amounts beside the pie, subtitle lines by the
// kind of value, and printing. The caller gives the entries, so other programs' pies share it.
#include "Grafico.h"
#include <QBrush>
#include <QFont>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QTableWidget;

namespace comum {

// One slice of the pie: its label, value and share, its place in degrees clockwise from twelve
// o'clock, its brush and border, and whether it is pulled out and its label drawn.
class FatiaTorta {
public:
    FatiaTorta(const QString& rotulo, double valor) : rotulo_(rotulo), valor_(valor) {}
    QString rotulo() const { return rotulo_; }
    void defineRotulo(const QString& rotulo) { rotulo_ = rotulo; }
    double valor() const { return valor_; }
    // The share of the pie, 0 to 1.
    double fracao() const { return fracao_; }
    double inicio() const { return inicio_; }
    double arco() const { return arco_; }
    QBrush pincel() const { return pincel_; }
    void definePincel(const QBrush& pincel) { pincel_ = pincel; }
    QColor borda() const { return borda_; }
    void defineBorda(const QColor& cor) { borda_ = cor; }
    QFont fonte() const { return fonte_; }
    void defineFonte(const QFont& fonte) { fonte_ = fonte; }
    bool afastada() const { return afastada_; }
    void defineAfastada(bool sim) { afastada_ = sim; }
    // How far a pulled-out slice stands off, as a part of the radius.
    double afastamento() const { return afastamento_; }
    void defineAfastamento(double fator) { afastamento_ = fator; }
    bool rotuloVisivel() const { return rotuloVisivel_; }
    void defineRotuloVisivel(bool sim) { rotuloVisivel_ = sim; }

private:
    friend class SerieTorta;
    QString rotulo_;
    double valor_ = 0;
    double fracao_ = 0;
    double inicio_ = 0;
    double arco_ = 0;
    QBrush pincel_;
    QColor borda_;
    QFont fonte_;
    bool afastada_ = false;
    double afastamento_ = 0.15;
    bool rotuloVisivel_ = false;
};

// The slices of a pie, in order. Kept as plain values: a pie of one slice per quote has tens of
// thousands of them, and each slice as a scene item made the chart take minutes to open and close.
class SerieTorta {
public:
    QString nome() const { return nome_; }
    void defineNome(const QString& nome) { nome_ = nome; }
    int quantas() const { return int(fatias_.size()); }
    QList<FatiaTorta*> fatias() const;
    FatiaTorta& fatia(int i) { return *fatias_[size_t(i)]; }
    const FatiaTorta& fatia(int i) const { return *fatias_[size_t(i)]; }
    void adiciona(const QString& rotulo, double valor);
    // Shares and angles from the values (a pie of nothing above zero has no angles).
    void calcula();
    // The part of the drawing's smaller side the pie takes, 0 to 1.
    double tamanho() const { return tamanho_; }
    void defineTamanho(double tamanho) { tamanho_ = tamanho; }

private:
    QString nome_;
    std::vector<std::unique_ptr<FatiaTorta>> fatias_;
    double tamanho_ = 0.7;
};

// The drawn pie: every slice painted in one pass, the first one pulled out, labels outside with
// their arms.
class DesenhoTorta : public QWidget {
    Q_OBJECT
public:
    DesenhoTorta(SerieTorta& serie, QWidget* pai);
    // The rectangle the pie and its labels share.
    QRectF area() const;
    // The pie and its labels in the widget's coordinates, as the screen shows them (and the print).
    // `segue` is asked every few thousand slices; false stops the drawing (then false).
    bool desenha(QPainter& pintor, const std::function<bool()>& segue = {}) const;

Q_SIGNALS:
    void areaMudou();

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    SerieTorta& serie_;
};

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
    SerieTorta* Torta() { return &torta_; }
    DesenhoTorta* Desenho() const { return desenho_; }
    QTableWidget* Anotacoes() const { return anotacoes_; }
    bool AnotacoesVisiveis() const;
    bool ValoresVisiveis() const { return valores_; }
    bool Hachurado() const { return hachurado_; }

protected:
    bool desenhaParte(QPainter& pintor, QWidget* parte) override;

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
    SerieTorta torta_;
    DesenhoTorta* desenho_ = nullptr;
    QTableWidget* anotacoes_ = nullptr;
    bool valores_ = false;
    bool hachurado_ = false;
};

} // namespace comum
