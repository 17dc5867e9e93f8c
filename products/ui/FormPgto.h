#pragma once
// "Formas de Pagamento": the monthly rate and the three payment terms of the one `FormaPagamento`
// row. Each showing reads the row again; Gravar writes it and closes, Cancelar closes. A refused
// rate or a failed write keeps the window open with what was typed.
#include <QDialog>
#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace comum {
class CampoNumero;
}

namespace produtos {

class Produtela;

class FormPgto : public QDialog {
    Q_OBJECT
public:
    explicit FormPgto(Produtela& janela, QWidget* parent = nullptr);

    comum::CampoNumero* TaxaDoJuro() const { return taxaDoJuro_; }
    // Element t (1 to 3).
    QCheckBox* Entrada(int t) const { return entrada_[std::size_t(t - 1)]; }
    // Element tk: day k (1 to 4) of term t (1 to 3), as Dias(11) to Dias(34).
    QLineEdit* Dias(int elemento) const {
        return dias_[std::size_t(elemento / 10 - 1)][std::size_t(elemento % 10 - 1)];
    }
    QPushButton* BotaoPagto(int i) const { return botaoPagto_[std::size_t(i)]; } // 0 Gravar, 1 Cancelar, 2 Ajuda
    bool Alterado() const { return alterado_; }

    void Lendo();
    // Normalises the days of term t (1 to 3).
    void VerificaDias(int termo);
    // false when the rate was refused or the write failed (the message has been shown).
    bool Gravando();

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void montaTela();
    void Gravar();
    void Cancelar();
    void Ajuda();

    Produtela& janela_;
    comum::CampoNumero* taxaDoJuro_ = nullptr;
    std::array<QCheckBox*, 3> entrada_{};
    std::array<std::array<QLineEdit*, 4>, 3> dias_{};
    std::array<QPushButton*, 3> botaoPagto_{};
    bool alterado_ = false;
    bool verificando_ = false; // the checking flag: the days are being rewritten
    bool lendo_ = false;
    bool lido_ = false; // the row was read: saving never writes fields that were not
    int ultimoBotao_ = 0;
    bool posicionado_ = false;
};

} // namespace produtos
