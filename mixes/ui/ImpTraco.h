#pragma once
// The preview of the sheet of the editor's current mix, shown modally by "Somente este traço".
// Each showing sets the page up, loads the editor's current row and draws its sheet at 100 %.
// Esc only hides it (it stays loaded for the next showing); the close box unloads it.
#include <QDialog>
#include <array>

class QLabel;
class QPushButton;

namespace comum {
class CaixaEntrada;
class VisorRelatorio;
} // namespace comum

namespace tracos {

// Report 1 (all mixes) or 2 (the mixes in use) in the preview window, on the program's database
// and logo; returns when the preview closes. A design that cannot be made goes to the error reporter.
void ImprimeRelatorioTracos(int Numero);

class ImpTraco : public QDialog {
    Q_OBJECT
public:
    explicit ImpTraco(QWidget* pai = nullptr);
    ~ImpTraco() override;

    // ---- Controls, by their names.
    QWidget* Painel() const { return painel_; }
    QPushButton* Botao(int i) const { return botao_.at(size_t(i)); } // 0 print, 1 zoom out, 2 zoom in
    comum::CaixaEntrada* Lente() const { return lente_; }
    comum::VisorRelatorio* Folha() const { return folha_; }
    QLabel* Image1() const { return image1_; }

    // ---- Form state.
    int ZoomAtual = 100;
    int UltimoBotao = 0; // the button the mouse was last over

    // ---- Events.
    void Carregando(); // the editor window's place and scale
    void Ativando();   // set-up, the editor's current row, the sheet, 100 %
    void Botao_Click(int Index);
    void Botao_MouseMove(int Index);
    void Lente_Click(const QString& texto);
    void Folha_ZoomChange(); // the viewer zoomed by its own commands

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void montaTela();
    void posicionaFolha();
    void mostraZoom(int zoom);
    void imprime();

    QWidget* painel_ = nullptr;
    std::array<QPushButton*, 3> botao_{};
    comum::CaixaEntrada* lente_ = nullptr;
    comum::VisorRelatorio* folha_ = nullptr;
    QLabel* image1_ = nullptr;
    bool ativacaoPendente_ = false;
};

} // namespace tracos
