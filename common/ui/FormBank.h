#pragma once
// The new bank account dialog: opened from a payment line whose bank account is not yet known, it
// registers the account (and its bank, when new) and hands the account's description back. Loaded once
// with its window, hidden after each use and shown again for the next unknown account.
//
//   comum::FormBank dialogo(banco, this);      // with the window, once
//   const QString conta = dialogo.Pergunta(ComboBanco->Texto());
//   if (conta.isEmpty()) ...                    // cancelled: nothing registered
//   else ComboBanco->Adiciona(conta), ...       // the caller lists it under its accounts
#include "core/ContaBancaria.h"
#include <QDialog>
#include <QList>
#include <QString>
#include <array>

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace comum {

class BancoDados;
class CaixaEntrada;

class FormBank : public QDialog {
    Q_OBJECT
public:
    // Measures of the dialog, in twips.
    static constexpr int Largura = 5355;
    static constexpr int Altura = 4575;

    // Takes the snapshot of the known banks and fills the bank number and name lists from it.
    explicit FormBank(BancoDados& banco, QWidget* janela = nullptr);

    // Prepares the dialog for the text typed as the account (NomeDigitado), shows it modally and
    // returns DescricaoBanco: the registered account's description, or "" when cancelled.
    QString Pergunta(const QString& NomeDigitado);
    // The showing's preparation without the modal loop (Pergunta's first step; tests drive the
    // dialog from here).
    void Prepara(const QString& NomeDigitado);
    const QString& DescricaoBanco() const { return DescricaoBanco_; }

    // The caller's status bar, above which the dialog is placed at the right edge of the window.
    void DefineBarraStatus(QWidget* barra) { barraStatus_ = barra; }

    // The controls, by their indices: 0 number, 1 name, 2 description, 3 agency, 4 account;
    // BotaoLinha 0 OK, 1 Cancelar.
    CaixaEntrada* TextoL(int indice) const { return TextoL_[indice]; }
    QCheckBox* ContaAberta() const { return ContaAberta_; }
    QPushButton* BotaoLinha(int indice) const { return BotaoLinha_[indice]; }

    // Same as pressing the buttons.
    void Confirma();
    void Cancela();

protected:
    void reject() override;
    void showEvent(QShowEvent* evento) override;

private:
    void montaTela();
    void Posiciona();
    void NumeroMudou();
    void NomeMudou();
    void ContaAbertaMudou(bool marcada);

    BancoDados& banco_;
    QList<BancoConhecido> bancos_; // snapshot taken at load, as the look-ups search it
    QString DescricaoBanco_;
    QWidget* barraStatus_ = nullptr;
    bool ajustando_ = false; // the dialog writes a field: no look-up follows
    std::array<CaixaEntrada*, 5> TextoL_{};
    std::array<QString, 5> tag_{};
    std::array<QPushButton*, 2> BotaoLinha_{};
    QCheckBox* ContaAberta_ = nullptr;
    QGroupBox* Rotulo_ = nullptr;
};

} // namespace comum
