#pragma once
// The about box: a borderless 500 x 350 picture with the product name, the description and the
// version written over it, a help area and a close area drawn on the picture; dragged by the mouse.
//
// Use: comum::Sobre sobre(janelaPrincipal); sobre.exec();
// The launcher, which numbers its sounds and help differently, replaces the two actions:
//   sobre.defineSomClique([] { menu::TocaSom(2); });
//   sobre.defineAjuda([] { menu::Ajuda(30020); });
#include <QDialog>
#include <functional>

class QLabel;

namespace comum {

class Sobre : public QDialog {
    Q_OBJECT
public:
    // nomeProduto and descricao: empty takes the suite's name and the program's title.
    explicit Sobre(QWidget* parent = nullptr, const QString& nomeProduto = {}, const QString& descricao = {});

    void defineSomClique(std::function<void()> som) { somClique_ = std::move(som); }
    void defineAjuda(std::function<void()> ajuda) { ajuda_ = std::move(ajuda); }

    // "4.00.001" for 4.0.1: minor in two digits, revision in three.
    static QString TextoVersao(int maior, int menor, int revisao);

protected:
private:
    void pressionaBotao();
    QLabel* rotulo(int esquerda, int topo, int largura, int altura);

    std::function<void()> somClique_;
    std::function<void()> ajuda_;
};

} // namespace comum
