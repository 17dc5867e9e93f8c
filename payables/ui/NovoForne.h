#pragma once
// The payables program's quick person entry: a small modal dialog in which a person of any of the
// four kinds (0 customer, 1 supplier, 2 seller, 3 buyer) is registered from a name typed in one of
// the main window's person boxes, or the person a document names is corrected. The save follows
// the people registry's rules (people/core): one transaction, a blank name or one another person of
// the kind holds refused with a message and the dialog kept open, an edit changing the row the
// look-up found.
//
//   pagar::NovoForne& d = pagar::NovoForneDe(janela, banco);  // made on first use, kept
//   d.DefineListaPrincipal(1, janela.ComboForne());           // once per kind: kept in step
//   d.PreencheNomes(1, nomes);                                // beside every fill of ComboForne
//   if (d.Inserindo(1, textoDigitado)) nome = d.NomeDigitado(); // true: Confirmado
//   d.Editando(2, nomeDoVendedor);                            // edit mode
#include "people/ui/FichaRapida.h"
#include <QString>
#include <QStringList>
#include <array>

namespace comum {
class BancoDados;
} // namespace comum

namespace pagar {

class NovoForne : public pessoas::FichaRapida {
    Q_OBJECT
public:
    NovoForne(comum::BancoDados& banco, QWidget* janela);
    ~NovoForne() override;

    // The main window's person box of the kind, whose list a save keeps equal to ComboNome(tipo).
    void DefineListaPrincipal(int tipo, comum::CaixaEntrada* lista);
    // ComboNome(tipo)'s list, filled with the same names, in the same order, as the main window's.
    void PreencheNomes(int tipo, const QStringList& nomes);

    // Insert mode for kind `tipo` with the name typed in the main window (blanks kept). Shows the
    // dialog modally; returns Confirmado (true only after a completed save).
    bool Inserindo(int tipo, const QString& nomeDigitado);
    // Edit mode: the person of kind `tipo` named `nome` (as the document shows it). "Nome não
    // existente!" and false when there is no such person.
    bool Editando(int tipo, const QString& nome);

    // The hand-over values after the dialog closed. Confirmado is also left in the program's one
    // confirmed flag, comum::programa().FoiConfirmado, for the caller to set back to false.
    int TipoDuvavoza() const { return tipo_; }
    QString NomeDuvavoza() const { return nomeEditar_; } // emptied by both buttons
    QString NomeDigitado() const { return nomeDigitado_; }
    bool Confirmado() const { return confirmado_; }

    // Every showing: boxes cleared, the kind's activities, tab 0, caption, the person or the typed
    // name. False when edit mode found no such person (the message shown, the dialog not shown).
    bool Ativando();

    // The name box of each kind; the other controls are the shared ones.
    comum::CaixaEntrada* ComboNome(int tipo) const { return comboNome_.at(static_cast<size_t>(tipo)); }

    // 0 "OK" (Confirmado false, the save, hidden unless refused), 1 "Cancelar".
    void BotaoLinha_Click(int indice) override;

public Q_SLOTS:
    void reject() override; // Esc: as "Cancelar"

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    // Tab, Shift+Tab and the Enter that stands for Tab walk the whole focus order, the boxes of
    // the tabs not shown included: the tab of the box reached comes up.
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* evento) override; // F1: the help of the document's person

    QList<QWidget*> montaNome(QWidget* aba, int x, int y) override;
    QWidget* campoNome() const override;

private:
    void ligaCampos();
    void posiciona();
    void LimpandoCliente();
    bool MostrandoCliente();
    bool GravandoCliente();
    void cidadeEscolhida(comum::CaixaEntrada* cidade, comum::CaixaEntrada* estado);
    int abaDe(const QWidget* w) const; // the tab whose page holds w, -1 outside them
    bool mostra();

    comum::BancoDados& banco_;
    QWidget* janela_;
    int tipo_ = 0;
    QString nomeEditar_;
    QString nomeDigitado_;
    bool confirmado_ = false;
    bool trocandoAba_ = false; // a focus move is bringing up the tab of its box
    qint64 codigo_ = 0;        // the person being edited (0 inserting)
    QString nomeAntigo_;       // its name as the lists hold it
    pessoas::Pessoa lida_;     // as it was read: the save's check compares with it
    std::array<comum::CaixaEntrada*, 4> listaPrincipal_{};
    std::array<comum::CaixaEntrada*, 4> comboNome_{};
};

// The window's one quick entry, made hidden (its city lists filled) on first use and kept until the
// window goes.
NovoForne& NovoForneDe(QWidget* janela, comum::BancoDados& banco);

} // namespace pagar
