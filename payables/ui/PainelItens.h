#pragma once
// The items of the document (second tab): the list ListaProd, the category pickers, the unit, the
// quantity, price and amount fields, the delivered check box and the three item buttons.
#include "core/Itens.h"
#include <QPixmap>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

namespace comum {
class CaixaEntrada;
class CampoNumero;
class EditorLinhas;
class ListaLinhas;
} // namespace comum

namespace pagar {

struct Tela;

// The three delivery-state pictures of the item list: 0 nothing, 1 all, 2 part delivered.
QPixmap FiguraEntrega(int estado);

class PainelItens : public QWidget {
    Q_OBJECT
public:
    PainelItens(Tela& tela, QWidget* pai = nullptr);

    void Mostra(); // the items of tela.doc, sorted, with their delivery pictures; the row kept
    void Limpa();
    void Habilita(bool editando);
    void MudaTipo();          // labels and the level-1 list for tela.ModoVenda / tela.TipoConta
    bool LinhaAberta() const; // "Gravar Item"
    void FechaLinha();
    void EsqueceNiveis(); // the remembered level 2..4 texts emptied (new or altered document)
    void DefineUnidades(const QStringList& nomes);

    // The click on BotaoMat(indice), by its caption (the sales lock first).
    void Clique(int indice);
    // The first blank field of the open item (0..3 pickers, 4 unit, 5 unit price, 6 amount), -1 none.
    int PodeGravarProd() const;
    // The item at the list's current row (its index in ItensAtuais), 0 none.
    int ItemAtual() const;
    // Makes the row holding item `indice` current and shows it (the delivery tab's picker chose it).
    void EscolheItem(int indice);
    // The delivery pictures and state cells again from tela.doc, rows and selection kept.
    void AtualizaEstados();

    comum::ListaLinhas* ListaProd() const { return listaProd_; }
    comum::CaixaEntrada* Combo(int i) const { return combo_[i]; }
    comum::CaixaEntrada* NomeItem() const { return nomeItem_; }
    comum::CaixaEntrada* ComboC() const { return comboC_; }
    comum::CaixaEntrada* QdeProd() const { return qdeProd_; }
    comum::CaixaEntrada* CustoU() const { return custoU_; }
    comum::CampoNumero* Custo() const { return custo_; }
    QCheckBox* Entregue() const { return entregue_; }
    QPushButton* BotaoMat(int i) const { return botaoMat_[i]; }
    QLabel* RotuloLista() const { return rotuloLista_; }
    QLabel* RotuloQde() const { return rotuloQde_; }

Q_SIGNALS:
    // The items changed (added, altered, removed): the delivery tab's picker follows.
    void itensMudaram();
    // The user chose the item `indice` (ItensAtuais) in the list.
    void itemEscolhido(int indice);
    // The item fields were blanked (the delivery tab blanks its date and number with them).
    void limpou();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void montaTela();
    void ligaCampos();
    void habilitaCampos(bool aberta);
    void mostrarProd(int linha);
    void limpaProd();
    void preparaNovo();
    void carrega(int linha);
    // Unit, quantity, price, amount and delivered state of a row text into the fields.
    void mostraValores(const QString& texto);
    int verifica();
    QString grava(int indice, int linha);
    void reordena();
    void desenhaFigura(int linha);
    void mudouNivel(int caixa);
    void confirmaDigitado(int caixa);
    void calculaValor();
    void deixouUnidade();
    void filtraNumero(comum::CaixaEntrada* caixa, int& codigo);
    CamposItem campos() const;
    bool emEdicao() const;

    Tela& tela_;
    comum::ListaLinhas* listaProd_ = nullptr;
    comum::CaixaEntrada* combo_[4] = {};
    comum::CaixaEntrada* nomeItem_ = nullptr;
    comum::CaixaEntrada* comboC_ = nullptr;
    comum::CaixaEntrada* qdeProd_ = nullptr;
    comum::CaixaEntrada* custoU_ = nullptr;
    comum::CampoNumero* custo_ = nullptr;
    QCheckBox* entregue_ = nullptr;
    QPushButton* botaoMat_[3] = {};
    QLabel* rotuloLista_ = nullptr;
    QLabel* rotuloQde_ = nullptr;
    comum::EditorLinhas* editor_ = nullptr;

    QString ultimoCaminho_[4]; // UltimoCaminhoItem
    QString nivel3Extraido_;   // the level-3 name of the item shown or being altered
    LinhaItem verificado_;     // the item the checks passed, written by grava
    int linhaProd_ = -1;       // the row the user selected last
    bool teclou_[4] = {};      // a key typed into the picker: its change waits for the box to be left
    bool pendente_[4] = {};
    bool cascata_ = false; // the pickers set by the program mid-cascade: no cascade of their own
};

} // namespace pagar
