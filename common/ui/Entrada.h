#pragma once
// The start-up window: the borderless 500 x 350 picture with the program's title over it,
// shown while the main window loads.
#include <QWidget>

class QLabel;

namespace comum {

// Registers the foundation's pictures (the start-up and about pictures); called by the windows that use them.
void CarregaRecursosBase();

class Entrada : public QWidget {
    Q_OBJECT
public:
    explicit Entrada(const QString& titulo, QWidget* parent = nullptr);
    QLabel* NomeProg() const { return nomeProg_; }

private:
    QLabel* nomeProg_;
};

} // namespace comum
