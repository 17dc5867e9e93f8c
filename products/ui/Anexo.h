#pragma once
// "Reamostrar Imagem": the logo installer's size dialog. Resizes the working picture by a
// percentage of its present size, to a size in pixels, or by one factor for both sides; it stays
// open after each "OK" so the result can be watched, and a timer keeps it docked against the
// logo window's right edge.
#include <QDialog>
#include <array>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace produtos {

class Logo;

class Anexo : public QDialog {
    Q_OBJECT
public:
    explicit Anexo(Logo* logo);

    // Option1 "&Porcentagem", Option2 "Pi&xels", Option3 "&Escala".
    QRadioButton* Option(int numero) const { return opcao_[numero - 1]; }
    QGroupBox* Frame(int numero) const { return quadro_[numero - 1]; }
    // Text1 to Text5.
    QLineEdit* Text(int numero) const { return texto_[numero - 1]; }
    QPushButton* BotaoProcura(int indice) const { return botao_[indice]; }
    QTimer* tmrPlace() const { return timer_; }

    void Reamostrando();
    // The docking step the timer runs.
    void Posiciona();

private:
    void mostraQuadro(int numero);

    Logo* logo_;
    std::array<QRadioButton*, 3> opcao_{};
    std::array<QGroupBox*, 3> quadro_{};
    std::array<QLineEdit*, 5> texto_{};
    std::array<QPushButton*, 2> botao_{};
    QTimer* timer_ = nullptr;
};

} // namespace produtos
