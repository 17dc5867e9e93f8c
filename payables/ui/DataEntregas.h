#pragma once
// The small dialog of "Entregar tudo": the date and document number every pending delivery takes.
// The values confirmed last are kept for the rest of the run and proposed again.
#include <QDialog>

class QLabel;
class QPushButton;

namespace comum {
class CaixaEntrada;
class CampoData;
} // namespace comum

namespace pagar {

// The date ("dd-mm-yyyy") and number confirmed last in the dialog during this run; empty at first.
QString& DataEntregaGeral();
QString& DocumEntregaGeral();

class DataEntregas : public QDialog {
    Q_OBJECT
public:
    explicit DataEntregas(QWidget* pai = nullptr);

    // Shows the dialog modally; true when closed with "OK", the two values above then set.
    static bool Pede(QWidget* pai);

    comum::CampoData* DataEntr() const { return dataEntr_; }
    comum::CaixaEntrada* DocumEntr() const { return documEntr_; }
    QPushButton* Botao(int i) const { return botao_[i]; }

private:
    void confirma();

    comum::CampoData* dataEntr_ = nullptr;
    comum::CaixaEntrada* documEntr_ = nullptr;
    QPushButton* botao_[2] = {};
};

} // namespace pagar
