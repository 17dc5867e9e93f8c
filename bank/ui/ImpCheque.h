#pragma once
// "Visualização e Impressão do Cheque": one cheque of the register in a preview, as its face or as
// the copy page, with the cheque's data in a small frame the user may still correct, a zoom box,
// a refresh and the print. It writes nothing to the database and nothing back to the register.
//
//   ImpCheque janela(dadosDoRegistro, copiaDoRegistro, this);
//   janela.exec();
#include "bank/reports/ImprimirCheque.h"
#include <QMainWindow>
#include <array>

class QCheckBox;
class QEventLoop;
class QGroupBox;

namespace comum {
class BarraComandos;
class CaixaEntrada;
class CampoData;
class CampoNumero;
class VisorRelatorio;
} // namespace comum

namespace banco {

class ImpCheque : public QMainWindow {
    Q_OBJECT
public:
    // registro: the register's entry fields (payee, nominal, crossed, value, issue and pay dates);
    // copia: its number, title, payee and history, which the copy page's voucher names.
    ImpCheque(const DadosCheque& registro, const DadosCopia& copia, QWidget* pai = nullptr);
    ~ImpCheque() override;

    // Shows the window modally, activates it and returns when it is closed.
    void exec();

    // ---- State.
    bool Copia = false; // the copy page is shown (false: the cheque face)

    // ---- Controls, by their names.
    comum::BarraComandos* Menu() const { return menu_; }
    comum::VisorRelatorio* Folha() const { return folha_; }
    QGroupBox* Quadro() const { return quadro_; } // "Dados do Cheque"
    // 1 issue date, 2 payee, 3 pay date
    comum::CaixaEntrada* TextoC(int i) const;
    QCheckBox* Checa(int i) const { return checa_.at(size_t(i)); } // 1 "Nominal", 2 "Cruzado", 3 "Lembrete"
    comum::CampoNumero* VrCheque() const { return vrCheque_; }

    // ---- Events.
    void Carregando(const DadosCheque& registro);
    void Ativando();           // the cheque face, the account's layout, two compositions
    void ImprimirFolha();      // the page of the kind Copia says, from the frame's values
    DadosCheque Dados() const; // the frame as it stands
    void CliqueFerramenta(const QString& id);
    void Zoom_Change();      // the zoom box's text, when it is a number
    void Folha_ZoomChange(); // the viewer zoomed by its own commands

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void montaTela();

    comum::BarraComandos* menu_ = nullptr;
    comum::VisorRelatorio* folha_ = nullptr;
    QGroupBox* quadro_ = nullptr;
    comum::CaixaEntrada* favorecido_ = nullptr;
    comum::CampoData* emissao_ = nullptr;
    comum::CampoData* pagamento_ = nullptr;
    std::array<QCheckBox*, 4> checa_{}; // box 0 unused
    comum::CampoNumero* vrCheque_ = nullptr;
    DadosCopia copia_;
    QEventLoop* laco_ = nullptr;
};

} // namespace banco
