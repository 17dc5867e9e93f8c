#pragma once
// "Fundos Disponíveis": four theme thumbnails; a click previews the theme on the launcher, "OK"
// keeps and stores it, "Cancelar" or the close box undoes the preview.
#include <QDialog>
#include <array>
#include <functional>

class QLabel;

namespace menu {

class Telas : public QDialog {
    Q_OBJECT
public:
    Telas(int temaAtual, std::function<void(int)> poeFundo, QWidget* parent = nullptr);

    // The theme confirmed by "OK"; the current one otherwise.
    int temaEscolhido() const { return escolhido_; }
    int comBorda() const;
    void ClicaFigura(int i);
    void ClicaBotao(int botao); // 1 "OK", 0 "Cancelar"

    void done(int resultado) override;

private:
    int temaAtual_;
    int escolhido_;
    std::function<void(int)> poeFundo_;
    std::array<QLabel*, 4> figuras_{};
    bool botaoPressionado_ = false;
};

} // namespace menu
