#pragma once
// The base of every program's main window: placement restored and saved under the executable's
// name, the measures the preview window copies, Esc and F1, the status bar, and the close that
// saves the placement, closes the database and runs the program switch.
//
// A program's main window:
//   class Clientes : public comum::JanelaPrincipal {
//       bool carrega() override;               // its load; false when it failed (already reported)
//       void cancelaEdicao() override;         // Esc while inserting or altering
//       void fechando() override;              // close its cursors and dialogs
//   };
// The start-up calls Carrega(), which sets PrincipalCarregado when carrega() succeeds.
#include <QMainWindow>
#include <functional>
#include <optional>

namespace comum {

class BarraComandos;
class BarraStatus;

class JanelaPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit JanelaPrincipal(QWidget* parent = nullptr);
    ~JanelaPrincipal() override;

    // The load: ModuloEscolhido := 0, placement (or posicionaSemPosicao), status bar, carrega();
    // PrincipalCarregado := true as the last step when carrega() succeeds. Returns that result.
    bool Carrega();
    BarraStatus* Status() const { return status_; }

    // The command bar's hover texts in status panel 1: entering a tool plays the hover sound and
    // shows the tool's text (a tool without one leaves the panel as it is); leaving the tools puts
    // the default hint back, unless the window keeps the last text or something wrote the panel
    // after the hover did (the text of the command the tool ran).
    static void LigaDicas(BarraComandos* barra, bool restauraAoSair = true);

    // Help context of a control for F1; controls without one take their container's.
    static void DefineContextoAjuda(QWidget* controle, int contexto);
    static int ContextoAjuda(const QWidget* controle);

    // The control the open pop-up menu was asked over (AbrePopup); null outside it.
    QWidget* ControleClicado() const { return controleClicado_; }
    // A mode of the windows' HabilitaModo: "Visualizar" is false, "Inserir" and "Alterar" are true,
    // any other is none (the mode then changes nothing).
    static std::optional<bool> ModoEdicao(const QString& modo);

protected:
    // The program's own load, run inside Carrega().
    virtual bool carrega() { return true; }
    // Placement when nothing was stored: the screen's available area, the frame counted.
    virtual void posicionaSemPosicao();
    // Whether the placement is stored and restored; a window that always opens in one place says no
    // (it is then placed by posicionaSemPosicao).
    virtual bool guardaPosicao() const { return true; }
    // The status bar's panels after the hint (by default: spring, record position, user).
    virtual void montaStatus();
    // Esc while a record is inserted or altered.
    virtual void cancelaEdicao() {}
    // Esc otherwise: "Quer sair do programa?" and Yes closes the window.
    virtual void teclaEsc();
    // Asked before closing; a window may refuse while a record is edited. Default: always closes.
    virtual bool podeFechar() { return true; }
    // The window's background, named "Fundo", made its central widget: the fields' designed places
    // are for the small dialog font they were laid out with (an Arial-wide face, 8 points).
    QWidget* CriaFundo();
    // One step of a program's load: damaged data (94, 3049) marks the load damaged and the later
    // steps are skipped; a missing row (3021) is skipped silently; any other failure goes to
    // MostraErro("Erro ao Abrir Programa") and the load goes on with its next step.
    void PassoCarga(const std::function<void()>& passo);
    // After the steps: false when the data was damaged, with the error sound and "Existe erro no
    // banco de dados." + CR + "Será corrigido este erro." ("Erro no Arquivo de Dados"); the load
    // then returns false and the start-up ends the program.
    bool CargaIntacta();
    // The close of a window whose record is being inserted or altered: the exit question Esc asks
    // while browsing; Yes drops the edit, No keeps it and cancels a program switch. True when the
    // window may close (always while browsing).
    bool SaiEditando();
    // Close the program's cursors and other windows; the database is closed afterwards.
    virtual void fechando() {}

    // The switch to another program: numero 1..10 (any other does nothing) becomes ModuloEscolhido
    // and the window closes, which starts that program; a refused close (an edit kept) clears it
    // and starts none. True when the window closed for it.
    virtual bool EscolheModulo(int numero);
    // A module tool, "ID_ModuloN", runs EscolheModulo(N). True when id is one, whatever N is.
    bool ComandoModulo(const QString& id);
    // The help tools every window has: "ID_ConteúdoeÍndice" (the contents), "ID_Oqueéisto?"
    // (what's-this), "ID_Oqueé" (the topic of the control the pop-up was opened over), the new
    // version page ("ID_Checarnova", "ID_Novaversão") and a comment by e-mail ("ID_EnviarMail",
    // "ID_Mail"). True when id is one. The program's topics ("ID_AjudadoPrograma") stay its own.
    bool ComandoAjuda(const QString& id);
    // The about box; textoStatus goes to status panel 1 first when given.
    void MostraSobre(const QString& textoStatus, const QString& nomeProduto = {});
    // Opens the pop-up menu popup of barra over controle and returns once it has closed.
    void AbrePopup(BarraComandos* barra, const QString& popup, QWidget* controle);

    void resizeEvent(QResizeEvent* evento) override;
    void moveEvent(QMoveEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    // No menu for hiding the toolbars: a toolbar hidden by a stray click would leave its tools out of
    // reach for the rest of the run.
    QMenu* createPopupMenu() override { return nullptr; }
    // Tab passes over the boxes the user cannot see (ParadaVisivel).
    bool focusNextPrevChild(bool proxima) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void gravaMedidas();
    // Once the window manager has framed the shown window: the whole window within the screen.
    void cabeNaTela();
    bool ajustaAoEmoldurar_ = false;
    BarraStatus* status_ = nullptr;
    QWidget* controleClicado_ = nullptr;
    bool fechado_ = false;
    bool danificado_ = false;
};

} // namespace comum
