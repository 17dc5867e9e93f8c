#pragma once
// "Escolher produtos e qde. para fabricar": per product of the sale still to plan, how much to make
// and how much to take from free stock. One instance per sales window, created on first use and
// hidden between uses; the fabrication order reads the choice it keeps.
#include "core/EmissaoOrdem.h"
#include "core/EscolhaOrdem.h"
#include <QDialog>
#include <QList>
#include <QString>
#include <array>

class QPushButton;

namespace comum {
class Grade;
}

namespace vendas {

class VendForm;

// What the fabrication choice and its delivery twin share: the grid Tabela with the sales window's
// check box pictures and striped rows, the buttons BotaoEscolha(0..3) "OK", "Cancelar",
// "Selecionar todos", "Desmarcar todos", and the hand-over: every button clears janela.Confirmado,
// only a valid OK sets it, and the close box (or Esc) is "Cancelar".
class DialogoEscolha : public QDialog {
    Q_OBJECT
public:
    comum::Grade* Tabela() const { return tabela_; }
    QPushButton* BotaoEscolha(int Index) const { return botoes_.at(static_cast<size_t>(Index)); }
    void BotaoEscolha_Click(int Index);

    // Modal until a button (or the close box) hides it.
    void Mostra();

    virtual void MarcandoTodos() = 0;
    virtual void DesmarcandoTodos() = 0;

    // Set while the dialog writes cells itself, so its own writes are not taken for the user's.
    bool Ocupado = false;

protected:
    struct Titulo {
        const char* texto;
        int largura; // share of the grid's width
    };
    DialogoEscolha(VendForm& janela, const QString& caption, QList<Titulo> colunas);

    // True when the choice may go to the order; otherwise the text OK shows.
    virtual bool Quantificado() const = 0;
    virtual QString NadaQuantificado() const = 0;
    // A new row count: every cell, type and lock of the previous fill goes.
    void Redimensiona(int linhas);
    // Odd rows in `impares`, even ones in the button face, text black.
    void Listrando(const QColor& impares);
    // A number cell's text as the order reads it: the value in full, empty when empty.
    QString TextoNumero(int col, int row) const;

    void reject() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    VendForm& janela_;
    comum::Grade* tabela_ = nullptr;

private:
    void dimensionaColunas();
    QList<Titulo> colunas_;
    std::array<QPushButton*, 4> botoes_{};
};

class SelecFabricar : public DialogoEscolha {
    Q_OBJECT
public:
    // The window's instance, created on first use.
    static SelecFabricar& Unica(VendForm& janela);

    // Refills the grid for the sale shown (janela.CodigoAtual); earlier choices never carry over.
    void PreenchendoFabricar();
    // Every grid row with its texts, for the order.
    QList<LinhaFabricar> Escolha() const;

    void MarcandoTodos() override;
    void DesmarcandoTodos() override;

protected:
    explicit SelecFabricar(VendForm& janela);
    bool Quantificado() const override;
    QString NadaQuantificado() const override;

private:
    EscolhaFabricar le(int row) const;
    void escreve(int row, const EscolhaFabricar& e);
    void mudou(int col, int row);
    void caixaClicada(int col, int row, int estado);
};

} // namespace vendas
