#pragma once
// "Modelos de Impressão de Cheques": where the nine fields of the current account's cheque print,
// in millimetres measured on a blank cheque. A cheque-shaped drawing with a sample on each field
// (the one being edited yellow, with its guide lines), the field list and its three measures, the
// save, the reset to the default layout and the test print. The measures change the program-wide
// layout (banco::MedidasCheque()); only "&Salvar" and OK store it in the account. Cancelar, like
// the close box, leaves the account as it was.
#include <QDialog>
#include <array>

class QFrame;
class QLabel;
class QPushButton;

namespace comum {
class CaixaEntrada;
class CampoNumero;
} // namespace comum

namespace banco {

class Modelo : public QDialog {
    Q_OBJECT
public:
    explicit Modelo(QWidget* pai = nullptr);

    // ---- Controls, by their names.
    QFrame* FolhaCheque() const { return folha_; }
    QLabel* Campo(int i) const { return campo_.at(size_t(i)); }
    QLabel* Label1(int i) const { return label1_.at(size_t(i)); }
    QFrame* Lh(int i) const { return lh_.at(size_t(i)); }
    QFrame* Lv(int i) const { return lv_.at(size_t(i)); }
    comum::CaixaEntrada* ComboCampo() const { return comboCampo_; }
    comum::CampoNumero* Medida(int k) const { return medida_.at(size_t(k)); }
    QLabel* RotuloBanco() const { return rotuloBanco_; }
    QLabel* Rotulo() const { return rotulo_; }
    QPushButton* Botao(int i) const; // 0 "&Salvar", 2 "&Padrão", 3 "Impr. &Teste"
    QPushButton* BotaoCheque(int i) const { return botaoCheque_.at(size_t(i)); } // 0 OK, 1 Cancelar, 2 Ajuda

    // ---- Events.
    void Carregando();
    void EscolheCampo(int i);    // the pick of field i: colours, guide lines, measures
    void ComboCampo_Change();    // the list's pick
    void Campo_Click(int Index); // a sample label clicked
    void Medida_Change(int k);   // a measure typed: the layout in memory
    void Botao_Click(int Index); // 0 save, 2 default, 3 test print
    void BotaoCheque_Click(int Index);
    void ArquivoPadrao();
    void MostrarImpressora(); // the printer choice, then the test print; Cancel prints nothing

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void montaTela();
    void montaFolha();
    bool grava(); // GravarMedidas; false (reported) when it failed

    QFrame* folha_ = nullptr;
    std::array<QLabel*, 9> campo_{};
    std::array<QLabel*, 4> label1_{};
    std::array<QFrame*, 9> lh_{};
    std::array<QFrame*, 9> lv_{};
    comum::CaixaEntrada* comboCampo_ = nullptr;
    std::array<comum::CampoNumero*, 3> medida_{};
    QLabel* rotuloBanco_ = nullptr;
    QLabel* rotulo_ = nullptr;
    std::array<QPushButton*, 4> botao_{}; // box 1 was never drawn
    std::array<QPushButton*, 3> botaoCheque_{};
    bool mostrando_ = false; // the pick writes the boxes: their change writes nothing back
};

} // namespace banco
