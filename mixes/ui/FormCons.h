#pragma once
// "Consistências e Abatimentos": the slump limits of the consistency classes (the row of
// `Consistencias`). Loaded once at the start and only hidden when closed.
#include "core/Massas.h"
#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tracos {

class FormCons : public QDialog {
    Q_OBJECT
public:
    explicit FormCons(QWidget* pai);
    ~FormCons() override;

    // Entries 0 to 3: the limits above which a mix is "Líquida", "Fluida", "Plástica", "Plástica Seca".
    QLineEdit* Entrada(int indice) const { return entradas_.at(indice); }
    // The saved limits (`Abate1` to `Abate4`), as the naming of a mix's consistency reads them.
    const Consistencias& Limites() const { return limites_; }
    // The "Seca" row's label, repeating entry 3 as typed.
    QLabel* RotuloSeca() const { return seca_; }
    QPushButton* Botao(int i) const { return botoes_.at(i); } // 0 OK, 1 Cancelar, 2 Padrão, 3 Ajuda

    void Carregando();
    void OK();
    void Cancelar();
    void Padrao();
    void Ajuda();

protected:
    void showEvent(QShowEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void reject() override;

private:
    void montaTela();
    void fecha();

    std::array<QLineEdit*, 4> entradas_{};
    std::array<QPushButton*, 4> botoes_{};
    QLabel* seca_ = nullptr;
    Consistencias limites_;
    int ultimoBotao_ = -1;
};

} // namespace tracos
