#pragma once
// The payment-line editor of the sales record (tab 3): the three payment buttons, the
// proposals for a new line, the value warning, the payment-date preset, the bank check with its
// dialog, and the instalment rebuild.
#include "core/Parcelas.h"
#include <QObject>
#include <QPointer>
#include <memory>

namespace comum {
class CamposPagamento;
class EditorLinhas;
class FormBank;
} // namespace comum

namespace vendas {

class RegistroVenda;
class VendForm;

class PagtosVendaUi : public QObject {
    Q_OBJECT
public:
    PagtosVendaUi(RegistroVenda& registro, VendForm& janela);
    ~PagtosVendaUi() override;

    // The click on BotaoLista(indice), by its caption.
    void Clique(int indice);
    // A payment line is open in the editor (BotaoLista(0) reads "Gravar Lancto").
    bool Aberto() const;
    // The first blank payment field (0 due date, 2 value, 1 payment date, 3 bank, 4 cheque), -1 none.
    int PodeGravarPagto() const;
    // A Lista row into LanctoAtual.
    void ExtraiPagto(int linha);
    // Custo(5) := the sum of the grid's values.
    void SomandoPagtos();
    // A document has just been started or opened for editing (the paid-lines notice may show again).
    void NovaEdicao();

    // HabilitaPagto: captions, the third button and the entry fields; closing also frees the grid.
    void Habilita(bool habilita);
    // CalculoPagto of the record: the instalments rebuilt from the condition, the total and the date;
    // paid lines stay and the others share what is left to pay.
    void CalculoPagto();
    // The paid-lines notice held back while a value was being typed, told now (the field left).
    void AvisaPagasPendente();
    // ... or dropped: the save says itself whether the lines add up.
    void EsqueceAvisoPendente() { esqueceCampoDigitado(); }
    // The total changed and the lines could not follow it (paid lines in the way), and the user has
    // not changed them by hand since. The save checks every schedule, this one or one typed by hand.
    bool Desatualizadas() const { return desatualizadas_; }

    comum::EditorLinhas& editor() const { return *editor_; }
    comum::CamposPagamento& campos() const { return *campos_; }
    // The new-bank-account dialog, created on first use and kept; null before.
    comum::FormBank* DialogoBanco() const { return dialogoBanco_.get(); }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void habilitaCampos(bool aberta);
    void carrega(int linha);
    int verifica();
    QString grava(int indice, int linha);
    QString abreDialogoBanco(const QString& banco);
    void ligaCampos();
    void avisaPagas();
    void esqueceCampoDigitado();

    RegistroVenda& registro_;
    VendForm& janela_;
    comum::EditorLinhas* editor_ = nullptr;
    comum::CamposPagamento* campos_ = nullptr;
    std::unique_ptr<comum::FormBank> dialogoBanco_;
    bool avisouPagas_ = false; // the paid-lines notice was shown in this edit
    QPointer<QWidget> campoDigitado_; // the field whose typing found paid lines, until it is left
    bool desatualizadas_ = false;
};

} // namespace vendas
