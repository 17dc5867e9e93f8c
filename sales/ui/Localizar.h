#pragma once
// "Localizar": finds a text in the first column of a grid, from the row after the current one
// downwards; each find goes on below the last one found, and the end of the list starts over
// from the top. A partial match is the text anywhere in the cell.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace comum {
class Grade;
}

namespace vendas {

class Localizar : public QDialog {
    Q_OBJECT
public:
    // Puts the grid before its first row, at its top.
    explicit Localizar(comum::Grade& grade, QWidget* parent = nullptr);

    QLineEdit* TextoL() const { return textoL_; }
    QCheckBox* Checar(int i) const { return checar_[i]; } // 0 whole cell, 1 match case
    QRadioButton* Opta(int i) const { return opta_[i]; }  // 0 "Acima", 1 "Abaixo"
    QPushButton* Botao(int i) const { return botao_[i]; } // 0 find next, 1 cancel, 2 help

    // The options from the two check boxes.
    void AnalisaFlags();
    // "Localizar próxima": the next row holding the text is selected and made current; none
    // left: "Final da lista." and the grid goes back before its first row.
    void LocalizaProxima();

private:
    void voltaAoTopo();

    comum::Grade& grade_;
    QLineEdit* textoL_ = nullptr;
    QCheckBox* checar_[2] = {};
    QRadioButton* opta_[2] = {};
    QPushButton* botao_[3] = {};
    bool inteira_ = false;
    Qt::CaseSensitivity caixa_ = Qt::CaseInsensitive;
};

} // namespace vendas
