#pragma once
// The stock cost sheet: read-only, every listed product's available stock valued at its cost
// without loss, with a running balance per line and the input, product and overall totals.
// It writes nothing; its one button prints the grid.
#include <QDialog>

class QPushButton;

namespace comum {
class BarraStatus;
class Grade;
} // namespace comum

namespace produtos {

class Produtela;

class TaxaEstoque : public QDialog {
    Q_OBJECT
public:
    explicit TaxaEstoque(Produtela& janela, QWidget* parent = nullptr);

    comum::Grade* Tabela() const { return tabela_; }
    comum::BarraStatus* Status() const { return status_; }
    QPushButton* BotaoImprimir() const { return imprimir_; }
    // Twips of one width unit: (inner width - 350) / 11, from the last resize.
    int UnidadeLargura() const { return unidade_; }

    // Sets the grid up, fills it from the database and shows it.
    void Tabelando();

protected:
    void changeEvent(QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Avisando(const QString& Texto);
    void PreenchendoTabela();
    void dimensionaColunas();
    void Imprimindo();
    void cliqueDireito(int row);

    Produtela& janela_;
    comum::Grade* tabela_ = nullptr;
    comum::BarraStatus* status_ = nullptr;
    QWidget* barraEditar_ = nullptr;
    QPushButton* imprimir_ = nullptr;
    int unidade_ = 0;
    bool preenchida_ = false; // filled by the opening; the first activation need not read again
    bool somPassagem_ = false;
};

} // namespace produtos
