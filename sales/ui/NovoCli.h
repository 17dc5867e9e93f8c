#pragma once
// The quick customer and seller entry: a small modal dialog in which a new person is registered,
// or the customer or seller of the sale shown is completed, without leaving the quote or order.
// It reads its inputs from the sales window (TipoPessoa, EditandoPessoa, NomeDigitado), leaves
// Confirmado there, and puts a saved name, and the cities and activity it added, into the lists.
//
//   NovoCli& d = NovoCliDe(janela);   // the window's one dialog, made on first use
//   if (d.Ativando()) d.exec();       // what VendForm::MostraNovoCli does
#include "people/ui/FichaRapida.h"

namespace vendas {

class VendForm;

class NovoCli : public pessoas::FichaRapida {
    Q_OBJECT
public:
    explicit NovoCli(VendForm& janela);
    ~NovoCli() override;

    // Every showing: fields emptied, the kind's activities listed, tab 0, caption, then the person
    // shown (completion) or the typed name (insertion). False when completion found no such person:
    // the message was shown and the dialog cancelled itself (Confirmado false).
    bool Ativando();

    // Texto(0) is the name; the other controls are the shared ones.

    // The two buttons: Confirmado false; "OK" saves; the dialog hides unless the save refused.
    void BotaoLinha_Click(int indice) override;

public Q_SLOTS:
    void reject() override; // Esc or the window's close: as "Cancelar"

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    QList<QWidget*> montaNome(QWidget* aba, int x, int y) override;
    QWidget* campoNome() const override;

private:
    void ligaCampos();
    void posiciona();
    void LimpandoCampos();
    bool MostrandoPessoa();
    bool Gravando();
    void cidadeEscolhida(comum::CaixaEntrada* cidade, comum::CaixaEntrada* estado);
    QList<QWidget*> selecionaveis() const;

    VendForm& janela_;
    qint64 codigo_ = 0;  // the person being completed (0 inserting)
    QString nomeAntigo_; // its name as the sales list holds it
    // The person as it was read: the save's check compares with it.
    pessoas::Pessoa lida_;
};

// The sales window's quick entry, made (hidden, its city lists filled) on first use and kept until
// the window goes.
NovoCli& NovoCliDe(VendForm& janela);

} // namespace vendas
