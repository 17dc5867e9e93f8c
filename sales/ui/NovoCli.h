#pragma once
// The quick customer and seller entry: a small modal dialog in which a new person is registered,
// or the customer or seller of the sale shown is completed, without leaving the quote or order.
// It reads its inputs from the sales window (TipoPessoa, EditandoPessoa, NomeDigitado), leaves
// Confirmado there, and puts a saved name, and the cities and activity it added, into the lists.
//
//   NovoCli& d = NovoCliDe(janela);   // the window's one dialog, made on first use
//   if (d.Ativando()) d.exec();       // what VendForm::MostraNovoCli does
#include <QDialog>
#include <QMap>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace comum {
class Abas;
class CaixaEntrada;
class CampoMascara;
} // namespace comum

namespace vendas {

class VendForm;

class NovoCli : public QDialog {
    Q_OBJECT
public:
    explicit NovoCli(VendForm& janela);
    ~NovoCli() override;

    // Every showing: fields emptied, the kind's activities listed, tab 0, caption, then the person
    // shown (completion) or the typed name (insertion). False when completion found no such person:
    // the message was shown and the dialog cancelled itself (Confirmado false).
    bool Ativando();

    // ---- Controls, by their names ----
    comum::Abas* Posta() const { return posta_; }
    QLineEdit* Texto(int i) const { return texto_.value(i); }         // 0 name, 6 e-mail, 7 site
    comum::CampoMascara* Text(int i) const { return text_.value(i); } // 2 CGC, 3 IE, 4 phone, 5 fax
    comum::CaixaEntrada* Combo(int i) const { return i == 1 ? atividade_ : nullptr; }
    QCheckBox* PessoaFisica() const { return pessoaFisica_; }
    QCheckBox* Restricao() const { return restricao_; }
    QLabel* CNPJ() const { return cnpj_; }
    QLabel* IE() const { return ie_; }
    QLineEdit* TextoC(int i) const { return textoC_.value(i); } // 0 street, 1 district, 5 contact
    QLineEdit* TextoR(int i) const { return textoR_.value(i); }
    comum::CampoMascara* CepC() const { return cepC_; }
    comum::CampoMascara* CepR() const { return cepR_; }
    comum::CaixaEntrada* ComboCidC() const { return comboCidC_; }
    comum::CaixaEntrada* ComboCidR() const { return comboCidR_; }
    comum::CaixaEntrada* ComboEstC() const { return comboEstC_; }
    comum::CaixaEntrada* ComboEstR() const { return comboEstR_; }
    QPlainTextEdit* MemoC() const { return memoC_; }
    QPlainTextEdit* MemoR() const { return memoR_; }
    QPushButton* BotaoLinha(int i) const { return botaoLinha_[static_cast<size_t>(i)]; } // 0 OK, 1 Cancelar

    // The two buttons: Confirmado false; "OK" saves; the dialog hides unless the save refused.
    void BotaoLinha_Click(int indice);
    // The tax-number labels and mask that match the natural-person box.
    void AjustaPessoaFisica();

public Q_SLOTS:
    void reject() override; // Esc or the window's close: as "Cancelar"

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void monta();
    void montaAbaNome(QWidget* aba);
    void montaAbaEndereco(QWidget* aba, bool residencial);
    void ligaCampos();
    void posiciona();
    void LimpandoCampos();
    bool MostrandoPessoa();
    bool Gravando();
    void cidadeEscolhida(comum::CaixaEntrada* cidade, comum::CaixaEntrada* estado);
    void focoDaAba();
    QList<QWidget*> selecionaveis() const;

    VendForm& janela_;
    qint64 codigo_ = 0;  // the person being completed (0 inserting)
    QString nomeAntigo_; // its name as the sales list holds it
    comum::Abas* posta_ = nullptr;
    QMap<int, QLineEdit*> texto_, textoC_, textoR_;
    QMap<int, comum::CampoMascara*> text_;
    comum::CaixaEntrada* atividade_ = nullptr;
    QCheckBox *pessoaFisica_ = nullptr, *restricao_ = nullptr;
    QLabel *cnpj_ = nullptr, *ie_ = nullptr;
    comum::CampoMascara *cepC_ = nullptr, *cepR_ = nullptr;
    comum::CaixaEntrada *comboCidC_ = nullptr, *comboCidR_ = nullptr, *comboEstC_ = nullptr, *comboEstR_ = nullptr;
    QPlainTextEdit *memoC_ = nullptr, *memoR_ = nullptr;
    std::array<QPushButton*, 2> botaoLinha_{};
};

// The sales window's quick entry, made (hidden, its city lists filled) on first use and kept until
// the window goes.
NovoCli& NovoCliDe(VendForm& janela);

} // namespace vendas
