#pragma once
// The period picker: the one modal dialog of a run with which a program asks for a period
// before a report or a chart. Results go back through programa().PeriodoInicial, PeriodoFinal
// and FoiConfirmado; the period type and first weekday are the company's preferences.
#include <QDialog>
#include <QString>
#include <array>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace comum {

class CampoData;

class DataPeriodo : public QDialog {
    Q_OBJECT
public:
    // The run's dialog, created and loaded on first use; it keeps its state between showings.
    static DataPeriodo& instancia();
    // Shows the dialog modally; returns FoiConfirmado. The caller clears the flag after use.
    static bool Mostra();
    // Drops the run's dialog (at the end of the run; a test starts each case from a fresh load).
    static void descarta();

    // Outer widths of the two states, in twips.
    static constexpr int LarguraRecolhida = 4650;
    static constexpr int LarguraAberta = 9450;
    static constexpr int Altura = 4920;
    int larguraTwips() const;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void reject() override;
    void closeEvent(QCloseEvent* evento) override;

private:
    DataPeriodo();
    void montaTela();
    void Carrega();
    void RecalculaDatas();
    void OpcaoClick(int indice);
    void OpcaoRetrocedeClick();
    void InicioSemanaClick();
    void DatasChange();
    void BotaoClick(int indice);
    void Confirma();
    void GravaPreferencias();
    void mostraTipo();

    std::array<QRadioButton*, 6> Opcao_{};
    std::array<QRadioButton*, 2> OpcaoRetrocede_{};
    std::array<CampoData*, 2> Datas_{};
    std::array<QPushButton*, 3> Botao_{};
    QGroupBox* Flamula_ = nullptr;
    QComboBox* InicioSemana_ = nullptr;

    int opcao_ = Semanal_;
    bool retroativo_ = false;
    int primeiroDia_ = 1;
    bool atualizando_ = false;
    bool recalculando_ = false;
    // What the date fields' handler saw last, so the dialog's own writes are not taken for typing.
    struct Visto {
        QString inicio;
        QString fim;
        int opcao = 0;
        bool retroativo = false;
        int primeiroDia = 0;
    } visto_;
    static constexpr int Semanal_ = 1;
};

} // namespace comum
