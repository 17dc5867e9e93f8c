#pragma once
// The mix program's main window: one stored mix (a row of Deviro) at a time on four tabs, its
// commands, modes and browse row. Split by concern:
//   Traco.cpp           controls, load, activation, keys, mouse, resize, closing, RotinaSomenteEste
//   TracoComandos.cpp   menus, bands, pop-ups, the dispatcher, Modo, the dialog procedures
//   TracoRegistro.cpp   MostraNumero, TotalDeRegistros
//   TracoMovimento.cpp  the browse row (montaMovimento), its moves, the validation of DadoTraco
//   TracoCampos.cpp     the field handlers (ligaCampos)
//   TracoEdicao.cpp     new, edit, save, cancel, delete and the in-use variant
//   CopiandoTraco.cpp   the wizard's mix taken over as a new one
// The shared state of the program is tracos::estado() (core/Estado.h); the working values are
// estado().trabalho().
#include "ui/JanelaPrincipal.h"
#include <QString>
#include <array>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace comum {
class BancoDados;
class BarraComandos;
class BarraStatus;
class BotoesMovimento;
class CaixaEntrada;
class CampoNumero;
class Cursor;
} // namespace comum

namespace tracos {

class FormCons;
class FormMass;
class Mago;

class Traco : public comum::JanelaPrincipal {
    Q_OBJECT
public:
    explicit Traco(QWidget* parent = nullptr);
    ~Traco() override;

    // The window of the run (null before one is built); the dialogs reach it through this.
    static Traco* principal();

    comum::BancoDados& banco() const;
    // Material list group 0 (cements), 1 (aggregates) or 2 (additives) read into its boxes.
    void preencheMateriais(int grupo);

    // ---- Record sources: DadoTraco (Deviro by NomeTraco, TracoVariante), DadoProduto (Produtos),
    // DadoUnidade (Unidades), Rascunho (scratch for list queries). A source the load has not opened
    // throws std::logic_error; TemDados tells. Define* replaces one (a reorder reopens DadoTraco).
    comum::Cursor& DadoTraco();
    comum::Cursor& DadoProduto();
    comum::Cursor& DadoUnidade();
    comum::Cursor& Rascunho();
    bool TemDadoTraco() const { return static_cast<bool>(dadoTraco_); }
    void DefineDadoTraco(std::unique_ptr<comum::Cursor> c);
    void DefineDadoProduto(std::unique_ptr<comum::Cursor> c);
    void DefineDadoUnidade(std::unique_ptr<comum::Cursor> c);
    void DefineRascunho(std::unique_ptr<comum::Cursor> c);
    // DadoTraco opened again on the whole table in name and variant order, before its first row.
    void AbreDadoTraco();

    // ---- Controls, by their names.
    comum::BarraComandos* Menu() const { return menu_; }
    comum::BarraStatus* Status() const { return comum::JanelaPrincipal::Status(); }
    QTabWidget* Pasta() const { return pasta_; }
    QGroupBox* Frame(int i) const { return frame_.at(size_t(i)); }           // 0..6
    QGroupBox* Massa(int i) const { return massa_.at(size_t(i)); }           // 0..5
    comum::CaixaEntrada* Combo(int i) const { return combo_.at(size_t(i)); } // 0..8
    // 0 name, 1 consistency, 2 slump, 3 registration date and 4 quotation date (each a
    // comum::CampoData), 5 water-reduction percentage.
    comum::CaixaEntrada* TextoC(int i) const { return textoC_.at(size_t(i)); }
    comum::CaixaEntrada* TextoT(int i) const { return textoT_.at(size_t(i)); } // 0..9 per batch
    comum::CaixaEntrada* TextoM(int i) const { return textoM_.at(size_t(i)); } // 0..9 per m3
    comum::CaixaEntrada* TextoI(int i) const { return textoI_.at(size_t(i)); } // 0..5 information
    comum::CaixaEntrada* Texto(int i) const { return texto_.at(size_t(i)); }   // 0..5 masses, 6 moisture
    comum::CaixaEntrada* ClasseCimento() const { return classeCimento_; }
    comum::CampoNumero* Custo(int i) const { return custo_.at(size_t(i)); } // 0..2
    QLabel* CompT(int i) const { return compT_.at(size_t(i)); }
    QLabel* CompM(int i) const { return compM_.at(size_t(i)); }
    QLabel* UnidT(int i) const { return unidT_.at(size_t(i)); }
    QLabel* UnidM(int i) const { return unidM_.at(size_t(i)); }
    QLabel* RotVar() const { return rotVar_; }
    QCheckBox* TracoCorrente() const { return tracoCorrente_; }
    QLabel* RotuloPlantao() const { return rotuloPlantao_; }
    QLabel* Redutor() const { return redutor_; }
    QLabel* Reducao() const { return reducao_; }
    QLabel* perc1() const { return perc1_; }
    QLabel* perc2() const { return perc2_; }
    QLabel* Label1(int i) const; // captions of the name tab, by index; null for none
    QLabel* Label2(int i) const; // captions of the dosage and information tabs; null for none
    QLabel* Betoneira(int i) const { return betoneira_.at(size_t(i)); } // 0 in use, 1 inactive
    QLabel* Image1() const { return image1_; }
    QLabel* Faixa() const { return faixa_; }
    QRadioButton* OpcaoForma(int i) const { return opcaoForma_.at(size_t(i)); }     // 0..2
    QRadioButton* OpcaoTextura(int i) const { return opcaoTextura_.at(size_t(i)); } // 0..2
    QRadioButton* TipoConcreto(int i) const { return tipoConcreto_.at(size_t(i)); } // 0..3
    QPushButton* Movimento(int i) const; // 0..5, from the browse row montaMovimento creates
    // The control MenuBotao keeps for "O que é isto?"; null outside the pop-up.
    QWidget* ControleMenu() const { return ControleClicado(); }

    // The dialogs loaded with the window (CarregaFormularios order).
    FormMass* formMass() const { return formMass_; }
    FormCons* formCons() const { return formCons_; }
    Mago* mago() const { return mago_; }
    // Tests put in their own dialogs (or null to skip one) before the command opens it.
    void DefineDialogos(FormMass* mass, FormCons* cons, Mago* mago);

    // ---- Window (Traco.cpp).
    void Ativando();           // activation: repositions on the first mix in the view mode only
    void RotinaSomenteEste();  // the printed sheet of the current mix, or the no-mix message
    void CarregaFormularios(); // the dialogs, in the load order (the window itself is loaded by Carrega)

    // ---- Commands and modes (TracoComandos.cpp).
    void CliqueFerramenta(const QString& id); // the dispatcher of every tool
    void DicaFerramenta(const QString& id);   // hover: sound 6 and the hint in panel 1
    void MenuBotao(QWidget* Controle);
    QString PopupDoMenu() const; // "ID_EditarE" while the browse row is visible, else "ID_ArquivoE"
    void Modo(const QString& Operacao);
    void RotinaTraco();
    void RotinaMassa();
    void RotinaAbatimento();
    void RotinaAssistente();
    void EstadoDeviro();
    void HabilitandoOpcoes(bool flag);
    void Enter(int& K);
    void SelecionaTexto();

    // ---- Display (TracoRegistro.cpp).
    void MostraNumero();
    int TotalDeRegistros();

    // ---- Browse row and validation (TracoMovimento.cpp).
    void montaMovimento(); // creates the six buttons once, from the constructor
    void Movimento_Click(int Index);
    int UltimoBotao = -1;
    // The validation of DadoTraco before a move, addition, update, deletion or close.
    void DadoTraco_Validate(int Action, bool& Save);

    // ---- Field handlers (TracoCampos.cpp).
    void ligaCampos(); // connects every field handler, once, from the constructor
    // The recalculation of the mix on screen: reads the fields and, while a mix is entered or
    // edited, writes the derived figures back with Calculando set; while browsing it does nothing.
    void ReCalculo();
    void Combo_Change(int Index);
    void Combo_LostFocus(int Index);
    void ClasseCimento_Change();
    // The class as typed, blanks and letter case aside, picks its entry of the list; on leaving the
    // box a typed class shows as the list spells it.
    void ClasseCimento_LostFocus();
    // The class the save stores: an entry of the list, the class the edited mix had stored (older
    // data may hold one the list lacks) or none. Otherwise the message is shown, the class box takes
    // the focus and false comes back, nothing written and nothing typed lost.
    bool ClasseConferida();
    // The program writes the stored class back without the cement following it.
    bool mantendoClasse_ = false;
    void TextoT_LostFocus(int Index);
    // The cement the save stores is the one the screen shows: with cement per batch and no cement
    // of the list chosen, the refusal is shown, the cement list takes the focus and false comes back.
    bool CimentoEscolhido();
    void Texto_Change(int Index);
    void TextoT_Change(int Index);
    void TextoM_Change(int Index);
    void OpcaoForma_Click(int Index);
    void OpcaoTextura_Click(int Index);
    void Custo_Change(int Index);
    void Betoneira_Click(int Index);
    void Pasta_Click();

    // ---- New, edit, save, delete (TracoEdicao.cpp).
    void InserindoTraco();
    void AlterandoTraco();
    void Gravando(int BotaoIndice);
    void LimpandoPlantoes(const QString& NomeT);
    int NumeroVariante(const QString& NomeT);
    void RenomeandoNomes(const QString& NomeNovo, const QString& NomeAntigo);
    void OrdenarDeviro();
    void ExcluindoTraco();
    bool TrocandoPlantao(const QString& Nome, qint64 Variante, const QString& Operacao);
    qint64 TracoUsando(qint64 CodTraco);
    qint64 ContandoCodigoTraco(qint64 CodTraco);
    qint64 AchandoCodigoTraco(const QString& Nome);
    void TracoCorrente_Click();
    void TracoCorrente_KeyPress(int& KeyAscii);

    // ---- The wizard's mix taken over (CopiandoTraco.cpp).
    void CopiandoTraco();

    // The last report the window asked for (1 all mixes, 2 mixes in use); the sheets come later.
    int RelatorioPedido = 0;

Q_SIGNALS:
    // A tool ran (after the dispatcher handled it).
    void comandoExecutado(const QString& id);

protected:
    bool carrega() override;
    void cancelaEdicao() override;
    void teclaEsc() override;
    bool podeFechar() override;
    void fechando() override;
    void resizeEvent(QResizeEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    friend class TracoMontagem;
    void montaComandos();
    void montaPasta();
    void posicionaPasta();
    void ajudaTopico(int topico);
    void abreDialogo(QWidget* dialogo, int& registroGuardado, bool folha);

    comum::BarraComandos* menu_ = nullptr;
    QWidget* central_ = nullptr;
    QTabWidget* pasta_ = nullptr;
    std::array<QGroupBox*, 7> frame_{};
    std::array<QGroupBox*, 6> massa_{};
    std::array<comum::CaixaEntrada*, 9> combo_{};
    std::array<comum::CaixaEntrada*, 6> textoC_{};
    std::array<comum::CaixaEntrada*, 10> textoT_{}, textoM_{};
    std::array<comum::CaixaEntrada*, 6> textoI_{};
    std::array<comum::CaixaEntrada*, 7> texto_{};
    comum::CaixaEntrada* classeCimento_ = nullptr;
    std::array<comum::CampoNumero*, 3> custo_{};
    std::array<QLabel*, 10> compT_{}, compM_{}, unidT_{}, unidM_{};
    QLabel *rotVar_ = nullptr, *rotuloPlantao_ = nullptr, *redutor_ = nullptr, *reducao_ = nullptr, *perc1_ = nullptr,
           *perc2_ = nullptr, *image1_ = nullptr, *faixa_ = nullptr;
    QCheckBox* tracoCorrente_ = nullptr;
    std::array<QLabel*, 2> betoneira_{};
    std::array<QLabel*, 12> label1_{};
    std::array<QLabel*, 20> label2_{};
    std::array<QRadioButton*, 3> opcaoForma_{}, opcaoTextura_{};
    std::array<QRadioButton*, 4> tipoConcreto_{};
    std::unique_ptr<comum::Cursor> dadoTraco_, dadoProduto_, dadoUnidade_, rascunho_;
    FormMass* formMass_ = nullptr;
    FormCons* formCons_ = nullptr;
    Mago* mago_ = nullptr;
    std::array<int, 3> registroGuardado_{}; // RotinaMassa, RotinaAbatimento, RotinaAssistente

public:
    // The browse row montaMovimento creates (TracoMovimento.cpp keeps it here).
    comum::BotoesMovimento* movimento_ = nullptr;
};

// The module procedure the dialogs call when they close: the mix page back as ID_Deviro says.
void EstadoDeviro();

} // namespace tracos
