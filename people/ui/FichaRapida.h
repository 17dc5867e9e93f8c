#pragma once
// The quick person entry shared by the programs that register or correct a person without leaving
// their own window (the sales program's customers and sellers, the payables program's four kinds):
// the three tabs, their masked boxes, the CNPJ/CNPF switch, the copy of the billing address into
// the second one, the Enter that moves on, and the filling from and to a pessoas::Pessoa. Each
// program's dialog derives from it, builds its own name box and keeps its own captions, kinds,
// list handling and save messages.
//
//   class NovoX : public pessoas::FichaRapida {
//       NovoX(QWidget* pai) : FichaRapida(pai, "NovoX", {4605, 3780, 3945, 1200, false}) {
//           monta(); ...
//       }
//       QList<QWidget*> montaNome(QWidget* aba, int x, int y) override; // the name box(es)
//       QWidget* campoNome() const override;                            // the one shown
//       void BotaoLinha_Click(int indice) override;
//   };
#include "people/core/Pessoa.h"
#include <QDialog>
#include <QMap>
#include <QStringList>
#include <array>
#include <functional>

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

namespace pessoas {

// The masks of the person boxes and the states' list, the same in every person form.
inline const QString MascaraCNPJ = QStringLiteral("99.999.999/9999-99");
inline const QString MascaraCPF = QStringLiteral("999.999.999-99");
inline const QString MascaraFone = QStringLiteral("(0&&) 99 9999-9999");
inline const QString MascaraCep = QStringLiteral("99.999-999");
inline const QStringList Estados{"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                                 "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

// ---- The billing address copied into the second one (the quick entry and the registry) ----

// The second address's box `destino` (blank, or holding `atual`) takes the billing value through
// `poe`, which returns what the box then holds, when it is blank or still holds what the last copy
// put there: the copy follows the billing box's last value, and a box the clerk typed into keeps
// what was typed.
void CopiaEndereco(QObject* destino, bool vazio, const QString& atual, const std::function<QString()>& poe);
// The box's value no longer comes from a copy (the record shown, the boxes emptied).
void EsqueceCopia(QObject* destino);
// The boxes of one address of a person form: texto by the field's index (0 street, 1 district,
// 5 contact; the registry's 3 and 4 are its city and state texts).
struct CamposEndereco {
    QMap<int, QLineEdit*> texto;
    comum::CampoMascara* cep = nullptr;
    comum::CaixaEntrada* cidade = nullptr;
    comum::CaixaEntrada* estado = nullptr;
};
// The billing box `campo` just left copied into the second address where CopiaEndereco lets it;
// with campo null (a save reading the boxes) every box of `linhas` and the others, those that hold
// a copy only, follow their billing box. A copied state is the program's (EstadoPosto).
void CopiaCobranca(QObject* campo, const CamposEndereco& de, const CamposEndereco& para, const QList<int>& linhas);

// The state box holds what the program put there (shown from the record, copied, filled in from
// the city); EstadoDigitado tells whether it now holds a state the clerk chose instead.
void EstadoPosto(comum::CaixaEntrada* estado);
bool EstadoDigitado(const comum::CaixaEntrada* estado);

// The measures (twips) and the focus order of one program's dialog.
struct AjustesFichaRapida {
    int altura = 4605;           // the dialog's height
    int alturaAbas = 3780;       // the tab control's height
    int topoBotoes = 3945;       // the buttons' top
    int alturaMemo = 1200;       // the notes boxes' height
    bool ordemEntreAbas = false; // the focus order runs from tab to tab and on through the buttons
};

class FichaRapida : public QDialog {
    Q_OBJECT
public:
    ~FichaRapida() override;

    // ---- Controls, by their names ----
    comum::Abas* Posta() const { return posta_; }
    QLineEdit* Texto(int i) const { return texto_.value(i); }         // 6 e-mail, 7 site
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
    QPushButton* BotaoLinha(int i) const { return botaoLinha_.at(static_cast<size_t>(i)); } // 0 OK, 1 Cancelar

    // The two buttons: 0 "OK", 1 "Cancelar".
    virtual void BotaoLinha_Click(int indice) = 0;
    // The tax-number labels and mask that match the natural-person box.
    void AjustaPessoaFisica();

protected:
    FichaRapida(QWidget* pai, const QString& nome, const AjustesFichaRapida& ajustes);

    // The name box or boxes of the first tab, made at (x, y); the returned ones precede the
    // activity in the focus order.
    virtual QList<QWidget*> montaNome(QWidget* aba, int x, int y) = 0;
    // The name box shown, which takes the focus when the first tab comes up.
    virtual QWidget* campoNome() const = 0;

    // The tabs and buttons, then the links both dialogs share; called by the derived constructor.
    void monta();
    // The two city lists, read from the database now and each time they open, so a city another
    // program registered is offered; an unchanged file is not read again. `rotina` names a read
    // error.
    void LeCidades(std::function<comum::BancoDados&()> banco, const QString& rotina);
    // Every box emptied (the name boxes are the dialog's), the mark off, the company's mask.
    void LimpaCampos();
    // The person's values in the boxes, the name excepted.
    void MostraPessoa(const Pessoa& p, bool aparaAtividade);
    // The boxes' values, code and name left for the dialog.
    Pessoa LePessoa() const;
    // At the lower right of a window of frame `janela`, above its status bar (twips).
    void PosicionaSobre(const QRect& janela, int alturaStatus);
    // The first box of the tab shown takes the focus.
    void focoDaAba();

    bool eventFilter(QObject* objeto, QEvent* evento) override;

    // Enter swallowed and the focus moved on from the control, as a Tab typed there would.
    static void MoveDe(QWidget* origem, int& codigo);
    // A pick-only state box takes a state: its entry when it has one, the text otherwise. The
    // program's, not the clerk's (EstadoPosto).
    static void PoeEstado(comum::CaixaEntrada* estado, const QString& uf);
    // The billing boxes copied into the second address where CopiaEndereco lets them: as each
    // billing box is left, and all of them when the boxes are read for a save.
    void copiaEndereco(QObject* campo = nullptr) const;
    void esqueceCopias();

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

private:
    void montaAbaNome(QWidget* aba);
    void montaAbaEndereco(QWidget* aba, bool residencial);
    void ligaCampos();

    AjustesFichaRapida ajustes_;
};

} // namespace pessoas
