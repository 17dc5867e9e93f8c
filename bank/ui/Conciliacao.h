#pragma once
// The reconciliation date dialog: the statement date the marked movements take. It proposes today
// when it opens and can only be left through OK with a valid date (no close box, Esc and the
// window manager's close ignored), so a reconciliation never runs without a date. A text that is
// no date is said so and stays in the box to be corrected.
#include <QDialog>
#include <array>

class QGroupBox;
class QLabel;
class QPushButton;

namespace comum {
class CaixaEntrada;
}

namespace banco {

class Conciliacao : public QDialog {
    Q_OBJECT
public:
    explicit Conciliacao(QWidget* pai = nullptr);

    QGroupBox* Frame() const { return frame_; } // "Data de Conciliação"
    comum::CaixaEntrada* Texto() const { return texto_; }
    QPushButton* Botao(int i) const { return botao_[static_cast<size_t>(i)]; } // 0 "OK", 1 "Dica Importante - Leia"

    // OK: a valid date goes to estadoBanco().DataDoExtrato and the dialog closes; a text that is no
    // date gets the common date message (comum::DatasValidas), an empty box TextoDataInvalida(), and
    // the box takes the focus back, its text kept.
    void Confirma();
    static QString TextoDataInvalida();
    // Today as "dd-mm-yyyy" in the box, all selected.
    void ProporHoje();

    void reject() override; // Esc: ignored

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    QGroupBox* frame_ = nullptr;
    comum::CaixaEntrada* texto_ = nullptr;
    std::array<QPushButton*, 2> botao_{};
    bool confirmado_ = false;
};

} // namespace banco
