#pragma once
// The orders of the sale shown (TipoOrdem 1 fabrication, 2 delivery): issue, reprint, delete.
// One dialog per sales window, made on first use and hidden by "Voltar"; every showing and every
// return from the choice dialogs and the preview rebuilds the list from the current rows and
// selects again the row the last button acted on. Selecting a row, by the user or by the rebuild,
// makes its fabrication order janela.NumOrdemEscolhida, so a reprint prints the lines of the order
// whose number it prints.
#include <QDate>
#include <QDialog>
#include <array>

class QPushButton;

namespace comum {
class ListaLinhas;
}

namespace vendas {

class VendForm;

class SelecOrdem : public QDialog {
    Q_OBJECT
public:
    // The window's dialog, made on first use.
    static SelecOrdem& Unica(VendForm& janela);

    // Rebuilt and shown modally; returns when it is hidden.
    void Mostra();
    // The list of the kind, the buttons, the remembered row selected again; with archive months
    // loaded, no new order and no delete.
    void Ativando();
    void Reiniciar();

    comum::ListaLinhas* ListaEscolha() const { return lista_; }
    QPushButton* BotaoEscolha(int i) const { return botao_[static_cast<size_t>(i)]; } // 0..3
    int LinhaLembrada() const { return lembrada_; }
    // The issue date in the second column of the selected row; invalid when none.
    QDate DataDaLinhaEscolhida() const;

    void BotaoEscolha_Click(int indice);
    void ListaEscolha_Click();    // the selection moved
    void ListaEscolha_DblClick(); // "Nova Ordem" row: button 0; any other: button 1

public Q_SLOTS:
    void reject() override; // the close box and Esc: as "Voltar"

protected:
    explicit SelecOrdem(VendForm& janela);
    bool event(QEvent* evento) override;

private:
    QString nomeDoTipo() const;
    bool linhaNova(int linha) const;
    int linhaEscolhida() const; // the selected row, -1 when none
    void selecionaLinha(int linha);
    void novaOrdem();
    void ordemExistente();
    void excluiOrdem();

    VendForm& janela_;
    comum::ListaLinhas* lista_ = nullptr;
    std::array<QPushButton*, 4> botao_{};
    int lembrada_ = 0;
    bool ocupado_ = false; // a button is at work: a message box closing must not rebuild the list
    bool saiu_ = false;    // another window took the focus while no button was at work
};

void MostraSelecOrdem(VendForm& janela);

} // namespace vendas
