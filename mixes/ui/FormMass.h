#pragma once
// "Dados dos Componentes e Tipos de Dosagem": the defaults of a new mix (the row of `Massas`).
// Loaded once at the start and only hidden when closed; the editor's new-mix command and the
// wizard read its entries, options and class list directly.
#include <QDialog>
#include <array>

class QLineEdit;
class QRadioButton;
class QPushButton;
class QComboBox;

namespace comum {
class Abas;
}

namespace tracos {

class FormMass : public QDialog {
    Q_OBJECT
public:
    explicit FormMass(QWidget* pai);
    ~FormMass() override;

    // Entries 0 to 5 masses, 6 sand moisture, 7 labour, 8 losses.
    QLineEdit* Entrada(int indice) const { return entradas_.at(indice); }
    QString TextoEntrada(int indice) const;
    // The chosen option of each group (-1 when none is set) and the class list's text.
    int TipoDosagem() const;
    int FormaDaBrita() const;
    int UsoConcreto() const;
    QString Classe() const;

    // The controls by their captions' order, for the window's callers and tests.
    QRadioButton* OpcaoDosagem(int i) const { return dosagem_.at(i); }
    QRadioButton* OpcaoForma(int i) const { return forma_.at(i); }
    QRadioButton* OpcaoUso(int i) const { return uso_.at(i); }
    QComboBox* ListaClasse() const { return classe_; }
    QPushButton* Botao(int i) const { return botoes_.at(i); } // 0 OK, 1 Cancelar, 2 Padrão, 3 Ajuda
    comum::Abas* Abas() const { return abas_; }

    // Reads the row again into the entries, the class list and the options (the load).
    void Carregando();
    void OK();
    void Cancelar();
    void Padrao();
    void Ajuda();

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void reject() override;

private:
    void montaTela();
    void mostraOpcoes();
    void fecha();
    QWidget* proximo(QWidget* w) const;
    void focaEm(QWidget* w);
    int IndiceBotao(QWidget* w) const;

    std::array<QLineEdit*, 9> entradas_{};
    std::array<QRadioButton*, 3> dosagem_{};
    std::array<QRadioButton*, 3> forma_{};
    std::array<QRadioButton*, 4> uso_{};
    std::array<QPushButton*, 4> botoes_{};
    QComboBox* classe_ = nullptr;
    comum::Abas* abas_ = nullptr;
    int tipoDosagem_ = -1, formaDaBrita_ = -1, usoConcreto_ = -1; // the row's, for each showing
    int ultimoBotao_ = -1;
};

} // namespace tracos
