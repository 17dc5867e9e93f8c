#pragma once
// The payables program's quick person entry: a small modal dialog in which a person of any of the
// four kinds (0 customer, 1 supplier, 2 seller, 3 buyer) is registered from a name typed in one of
// the main window's person boxes, or the person a document names is corrected. The save follows
// the people registry's rules (people/core): one transaction, a blank name or one another person of
// the kind holds refused with a message and the dialog kept open, an edit changing the row the
// look-up found.
//
//   pagar::NovoForne& d = pagar::NovoForneDe(janela, banco);  // made on first use, kept
//   d.DefineListaPrincipal(1, janela.ComboForne());           // once per kind: kept in step
//   d.PreencheNomes(1, nomes);                                // beside every fill of ComboForne
//   if (d.Inserindo(1, textoDigitado)) nome = d.NomeDigitado(); // true: Confirmado
//   d.Editando(2, nomeDoVendedor);                            // edit mode
#include <QDialog>
#include <QMap>
#include <QString>
#include <QStringList>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace comum {
class Abas;
class BancoDados;
class CaixaEntrada;
class CampoMascara;
} // namespace comum

namespace pagar {

class NovoForne : public QDialog {
    Q_OBJECT
public:
    NovoForne(comum::BancoDados& banco, QWidget* janela);
    ~NovoForne() override;

    // The main window's person box of the kind, whose list a save keeps equal to ComboNome(tipo).
    void DefineListaPrincipal(int tipo, comum::CaixaEntrada* lista);
    // ComboNome(tipo)'s list, filled with the same names, in the same order, as the main window's.
    void PreencheNomes(int tipo, const QStringList& nomes);

    // Insert mode for kind `tipo` with the name typed in the main window (blanks kept). Shows the
    // dialog modally; returns Confirmado (true only after a completed save).
    bool Inserindo(int tipo, const QString& nomeDigitado);
    // Edit mode: the person of kind `tipo` named `nome` (as the document shows it). "Nome não
    // existente!" and false when there is no such person.
    bool Editando(int tipo, const QString& nome);

    // The hand-over values after the dialog closed. Confirmado is also left in the program's one
    // confirmed flag, comum::programa().FoiConfirmado, for the caller to set back to false.
    int TipoDuvavoza() const { return tipo_; }
    QString NomeDuvavoza() const { return nomeEditar_; } // emptied by both buttons
    QString NomeDigitado() const { return nomeDigitado_; }
    bool Confirmado() const { return confirmado_; }

    // Every showing: boxes cleared, the kind's activities, tab 0, caption, the person or the typed
    // name. False when edit mode found no such person (the message shown, the dialog not shown).
    bool Ativando();

    // ---- Controls, by their names ----
    comum::Abas* Posta() const { return posta_; }
    comum::CaixaEntrada* ComboNome(int tipo) const { return comboNome_.at(static_cast<size_t>(tipo)); }
    comum::CaixaEntrada* Combo(int i) const { return i == 1 ? atividade_ : nullptr; }
    QCheckBox* PessoaFisica() const { return pessoaFisica_; }
    QCheckBox* Restricao() const { return restricao_; }
    QLabel* CNPJ() const { return cnpj_; }
    QLabel* IE() const { return ie_; }
    comum::CampoMascara* Text(int i) const { return text_.value(i); } // 2 CGC, 3 IE, 4 phone, 5 fax
    QLineEdit* Texto(int i) const { return texto_.value(i); }         // 6 e-mail, 7 web
    QLineEdit* TextoC(int i) const { return textoC_.value(i); }       // 0 street, 1 district, 5 contact
    QLineEdit* TextoR(int i) const { return textoR_.value(i); }
    comum::CampoMascara* CepC() const { return cepC_; }
    comum::CampoMascara* CepR() const { return cepR_; }
    comum::CaixaEntrada* ComboCidC() const { return comboCidC_; }
    comum::CaixaEntrada* ComboCidR() const { return comboCidR_; }
    comum::CaixaEntrada* ComboEstC() const { return comboEstC_; }
    comum::CaixaEntrada* ComboEstR() const { return comboEstR_; }
    QPlainTextEdit* MemoC() const { return memoC_; }
    QPlainTextEdit* MemoR() const { return memoR_; }
    QPushButton* BotaoLinha(int i) const { return botaoLinha_.at(static_cast<size_t>(i)); } // 0 OK, 1 Cancelar

    // 0 "OK" (Confirmado false, the save, hidden unless refused), 1 "Cancelar".
    void BotaoLinha_Click(int indice);

public Q_SLOTS:
    void reject() override; // Esc: as "Cancelar"

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    // Tab, Shift+Tab and the Enter that stands for Tab walk the whole focus order, the boxes of
    // the tabs not shown included: the tab of the box reached comes up.
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* evento) override; // F1: the help of the document's person

private:
    void monta();
    void montaAbaNome(QWidget* aba);
    void montaAbaEndereco(QWidget* aba, bool residencial);
    void ligaCampos();
    void posiciona();
    void LimpandoCliente();
    bool MostrandoCliente();
    bool GravandoCliente();
    void AjustaPessoaFisica();
    void cidadeEscolhida(comum::CaixaEntrada* cidade, comum::CaixaEntrada* estado);
    void focoDaAba();
    int abaDe(const QWidget* w) const; // the tab whose page holds w, -1 outside them
    bool mostra();

    comum::BancoDados& banco_;
    QWidget* janela_;
    int tipo_ = 0;
    QString nomeEditar_;
    QString nomeDigitado_;
    bool confirmado_ = false;
    bool trocandoAba_ = false; // a focus move is bringing up the tab of its box
    qint64 codigo_ = 0;        // the person being edited (0 inserting)
    QString nomeAntigo_;       // its name as the lists hold it
    std::array<comum::CaixaEntrada*, 4> listaPrincipal_{};
    comum::Abas* posta_ = nullptr;
    std::array<comum::CaixaEntrada*, 4> comboNome_{};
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

// The window's one quick entry, made hidden (its city lists filled) on first use and kept until the
// window goes.
NovoForne& NovoForneDe(QWidget* janela, comum::BancoDados& banco);

} // namespace pagar
