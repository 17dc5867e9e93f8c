#pragma once
// "Orçamento e Pedido em Formulário": the quote or order on the sales screen shown as its printed
// form page, zoomed, paged and printed. Opened modally over the sales window, which it reads and
// never writes. The company, its currency words and the customer are read once at load; every
// activation lays the page out again from the sales window's current state at 80 %.
#include "reports/ImprimindoPedido.h"
#include <QDialog>
#include <QIcon>
#include <array>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace comum {
class CaixaEntrada;
class VisorRelatorio;
} // namespace comum

namespace vendas {

class VendForm;

// The sale on screen as the printed form reads it.
VendaFormulario VendaDoFormulario(const VendForm& janela);


class ImpPedido : public QDialog {
    Q_OBJECT
public:
    explicit ImpPedido(VendForm& vendas, QWidget* pai = nullptr);
    ~ImpPedido() override;

    // ---- Controls, by their names.
    QWidget* Painel() const { return painel_; }
    QGroupBox* SSFrame1() const { return ssFrame1_; }
    QRadioButton* Opcao(int i) const { return opcao_.at(size_t(i)); } // 0 with prices, 1 without
    QCheckBox* Tabela() const { return tabela_; }
    QCheckBox* Descricao() const { return descricao_; }
    comum::CaixaEntrada* Lente() const { return lente_; }
    // 0 print, 1 zoom out, 2 zoom in, 3 previous page, 4 next page, 5 back to the program
    QPushButton* Botao(int i) const { return botao_.at(size_t(i)); }
    comum::VisorRelatorio* Papel() const { return papel_; }

    // ---- Form state.
    int ZoomAtual = 80;
    int UltimoBotao = 0; // the button the mouse was last over
    bool PessoaFisica = false;
    EmpresaFormulario Empresa;
    comum::NomesMoeda Moedas;
    ClienteFormulario Cliente; // empty when the customer was not found

    // ---- Events.
    void Carregando();
    void Ativando();
    void Imprimindo(); // the page laid out again from the sales window
    void Botao_Click(int Index);
    void Botao_MouseMove(int Index);
    void Lente_Click(const QString& texto);
    void Papel_ZoomChange();
    void RegraBotoesPagina();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    void montaTela();
    void posicionaPapel();
    void mostraZoom(int zoom);
    void imprime();

    VendForm& vendas_;
    QWidget* painel_ = nullptr;
    QGroupBox* ssFrame1_ = nullptr;
    std::array<QRadioButton*, 2> opcao_{};
    QCheckBox* tabela_ = nullptr;
    QCheckBox* descricao_ = nullptr;
    comum::CaixaEntrada* lente_ = nullptr;
    std::array<QPushButton*, 6> botao_{};
    comum::VisorRelatorio* papel_ = nullptr;
    bool desativada_ = false; // another window took the focus; coming back is an activation
};

// The window, modal over the sales window; returns when it closes.
void MostraImpPedido(VendForm& janela);

} // namespace vendas
