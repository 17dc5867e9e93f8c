#pragma once
// The products program's main window: lines mode (panel Linhas) and products mode (tabs Pasta),
// each in view, insert or alter state. Split by concern: Produtela.cpp (controls, load,
// activation, keys, mouse, resize, closing), ProdutelaComandos.cpp (menus, bands, pop-ups and the
// dispatcher), ProdutelaTela.cpp (screen states, modes, view-side procedures),
// ProdutelaLancamentos.cpp (price sheets and report launchers), ProdutelaRegistro.cpp (record
// display) and ProdutelaMovimento.cpp (browse rows, filtered browsing, requeries).
// The editing side (insert, alter, save, delete, composition entry) is Catalogo.
#include "core/ItemComposicao.h"
#include "ui/JanelaPrincipal.h"
#include <QByteArray>
#include <QMap>
#include <QString>
#include <array>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace comum {
class BancoDados;
class BarraComandos;
class BarraStatus;
class BotoesMovimento;
class CaixaEntrada;
class CampoData;
class CampoNumero;
class Cursor;
class ListaLinhas;
class ProcurarFiltro;
} // namespace comum

namespace produtos {

class Catalogo;
class Custos;

class Produtela : public comum::JanelaPrincipal {
    Q_OBJECT
public:
    explicit Produtela(QWidget* parent = nullptr);
    ~Produtela() override;

    // Program state.
    int ModoTela = 0;                  // 0 products, 1 lines
    std::array<int, 2> TotalPorModo{}; // record count per mode
    std::array<int, 2> PosicaoModo{};  // 1-based position per mode
    int PosicaoFiltro = 0;             // position among the marked products while browsing them
    bool AtualizandoListas = false;    // display and save prompts do nothing while the lists are re-read
    QString CriterioProcura;           // criterion of the last line jump or filtered move
    bool PrecosAtualizados = false, MortosCarregados = false;
    int Encontrados = -1; // found count of the product search; -1 until the first activation
    int ModuloEscolhido = 0;
    qint64 ProdutoAtual = 0, LinhaAtual = 0;
    QString TipoPlanilha, TipoRelatorio, CaminhoLogo, NomeUsuario, TextoSQL;
    Composicao ComposicaoAtual, ComposicaoOriginal;
    std::array<double, 7> PrecosAnteriores{}; // the seven price values of the record shown
    bool RestaurandoPrecos = false;           // price-field guard
    // The fingerprints of the product and of the line shown, read with them: the save compares.
    QByteArray ImpressaoProduto, ImpressaoLinha;

    Catalogo* catalogo() const { return catalogo_.get(); }
    // The costs-and-prices windows this one opens.
    Custos* custos() const { return custos_.get(); }
    comum::BancoDados& banco() const;
    // Puts in the windows of costs and prices (tests put fakes); their tools follow Disponivel().
    void DefineCustos(std::unique_ptr<Custos> custos);

    // Record sources: 0 products, 1 lines, 2 working (in-use mixes at load), 3 Composicao,
    // 4 Deviro, 5 units, 6 free for the payment terms, 7 DadosEmpresa. A source the load has not
    // opened throws std::logic_error; TemDados tells.
    comum::Cursor& Dados(int i);
    bool TemDados(int i) const;
    // Replaces a source (a later procedure loads another query into it).
    void DefineDados(int i, std::unique_ptr<comum::Cursor> cursor);

    // Controls, by their names.
    comum::BarraComandos* Menu() const { return menu_; }
    comum::BarraStatus* Status() const { return comum::JanelaPrincipal::Status(); }
    QTabWidget* Pasta() const { return pasta_; }
    QFrame* Linhas() const { return linhas_; }
    QFrame* Moldura() const { return moldura_; }
    comum::ListaLinhas* Lista() const { return lista_; }
    comum::CaixaEntrada* Comb(int i) const { return i == 5 ? comb5_ : nullptr; }
    comum::CaixaEntrada* ComboU() const { return comboU_; }
    comum::CaixaEntrada* ComboP() const { return comboP_; }
    comum::CaixaEntrada* ComboL() const { return comboL_; }
    comum::CaixaEntrada* ComboT() const { return comboT_; }
    comum::CaixaEntrada* ComboI() const { return comboI_; }
    comum::CaixaEntrada* ComboLin() const { return comboLin_; }
    comum::CaixaEntrada* ComboC(int i) const { return comboC_[static_cast<size_t>(i)]; }
    // Text(3) and Text(6) are date boxes (comum::CampoData).
    comum::CaixaEntrada* Text(int i) const { return text_[static_cast<size_t>(i)]; }
    comum::CampoNumero* TextoC(int i) const { return textoC_[static_cast<size_t>(i)]; }
    comum::CaixaEntrada* TextoL(int i) const { return textoL_[static_cast<size_t>(i)]; }
    comum::CaixaEntrada* Qde() const { return qde_; }
    comum::CaixaEntrada* NomeUnid() const { return nomeUnid_; }
    comum::CampoData* DataDuvavoza() const { return dataDuvavoza_; }
    QCheckBox* Composto() const { return composto_; }
    QPushButton* BotaoComp(int i) const { return botaoComp_[static_cast<size_t>(i)]; }
    QLabel* RotuloEstoque() const { return rotuloEstoque_; }
    QLabel* Label1(int i) const { return label1_.value(i); } // labels of the product tab
    QLabel* Label4(int i) const { return label4_.value(i); } // labels of the prices tab
    QLabel* Label5() const { return label5_; }               // kind label of the lines panel
    QLabel* Label6() const { return label6_; }               // heading of the composition tab
    QProgressBar* BarraProgressao() const { return barraProgressao_; }
    QLabel* BarraAviso() const { return barraAviso_; }
    // The panel of the current mode (Pasta or Linhas).
    QWidget* PainelAtual() const { return painelAtual_; }
    // The control MenuBotao remembered for "O que é isto?"; null outside the pop-up.
    QWidget* ControleMenu() const { return controleMenu_; }

    // Every activation: the progress and warning bars laid over the status bar; the first one
    // enters products mode and, with a blank company name, opens the company data.
    void Ativando();

    // The dispatcher of every tool: menu, bands, pop-ups.
    void CliqueFerramenta(const QString& id);

    // Screen states and modes.
    void MudandoTela(const QString& estado);
    void ModoProdutos();
    void ModoLinhas();
    int ContandoRegistros(int modo);
    // The product-name verdict: -1 may be saved, 1 already registered; with ComboP hidden the
    // verdict given (the one kept) comes back.
    int ConferindoNome(int veredito = 0);
    QString NomeAntigo; // the product name when an alteration began (kept by Alterando)

    // View-side procedures.
    void LimpandoCampos();
    void MostrandoLinha();
    void MenuBotao(QWidget* controle);
    // The pop-up MenuBotao opens now: "ID_EditarE" while a browse row is shown, else "ID_ArquivoE".
    QString PopupDoMenu() const;
    void MostrarComp(int linha);
    void HabilitaComponente(bool habilita);
    void Refrescando();
    void HabilitandoMenus(bool habilita);
    void AtualizaBotao();
    void ChecaProduto(bool produto);

    // Launches.
    void PlanilhaInsumos();
    void PlanilhaBDI();
    void AbrindoTabelaVenda();

    // Display and browsing (ProdutelaRegistro.cpp, ProdutelaMovimento.cpp).
    void MostrandoRegistro();
    void MostrandoPosicao();
    void montaMovimento(); // creates the two browse rows, once, from the constructor
    QPushButton* Movimento(int i) const;
    QPushButton* MoveFiltro(int i) const;
    void AjustandoBarras(QWidget* controle, bool jeito);
    void MoveFiltroVer(QWidget* controle, bool jeito);
    void HabilitandoNavegacao(bool jeito);
    void Movimento_Click(int indice);
    void MoveFiltro_Click(int indice);
    void Filtrando();
    void OrdenarProdutos();
    void OrdenarLinhas();
    bool FiltroVisivel() const;

Q_SIGNALS:
    // A tool ran (after the dispatcher handled it); tests and the help follow the commands.
    void comandoExecutado(const QString& id);

protected:
    bool carrega() override;
    void cancelaEdicao() override {}
    void teclaEsc() override {}
    bool podeFechar() override;
    void fechando() override;
    void resizeEvent(QResizeEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void montaComandos();
    void montaPasta();
    void montaAbaProduto(QWidget* aba);
    void montaAbaComposicao(QWidget* aba);
    void montaAbaPrecos(QWidget* aba);
    void montaLinhas();
    void posicionaBarras();
    void dicaFerramenta(const QString& id);
    void ajudaTopico(int topico);
    void oQueE();
    bool EscolheModulo(int numero) override;
    void abreDadosEmpresa();
    void abreValores();
    void abreLogo();
    void reabreEmpresa();
    void limpaPrecos();
    // The mix and unit pick lists read from their tables.
    void leTracos();
    void leUnidades();

    comum::BarraComandos* menu_ = nullptr;
    QWidget* central_ = nullptr;
    QTabWidget* pasta_ = nullptr;
    QFrame* linhas_ = nullptr;
    QFrame* moldura_ = nullptr;
    QWidget* painelAtual_ = nullptr;
    comum::ListaLinhas* lista_ = nullptr;
    comum::CaixaEntrada *comb5_ = nullptr, *comboU_ = nullptr, *comboP_ = nullptr, *comboL_ = nullptr,
                        *comboT_ = nullptr, *comboI_ = nullptr, *comboLin_ = nullptr;
    std::array<comum::CaixaEntrada*, 3> comboC_{};
    std::array<comum::CaixaEntrada*, 10> text_{};
    std::array<comum::CampoNumero*, 7> textoC_{};
    std::array<comum::CaixaEntrada*, 4> textoL_{};
    comum::CaixaEntrada *qde_ = nullptr, *nomeUnid_ = nullptr;
    comum::CampoData* dataDuvavoza_ = nullptr;
    QCheckBox* composto_ = nullptr;
    std::array<QPushButton*, 3> botaoComp_{};
    QLabel* rotuloEstoque_ = nullptr;
    QMap<int, QLabel*> label1_, label4_;
    QLabel *label5_ = nullptr, *label6_ = nullptr;
    QProgressBar* barraProgressao_ = nullptr;
    QLabel* barraAviso_ = nullptr;
    QWidget* controleMenu_ = nullptr;
    bool empresaPelaAtivacao_ = false; // the company data opened by an activation is up
    std::array<std::unique_ptr<comum::Cursor>, 8> dados_;
    std::unique_ptr<Catalogo> catalogo_;
    std::unique_ptr<Custos> custos_;
    comum::BotoesMovimento* movimento_ = nullptr; // B's browse rows, created by montaMovimento
};

// The search dialog's rows on "Composto" offer "contenha" and "seja igual a" only: a greater or
// smaller yes-or-no means nothing. The operator picked follows when the field becomes it.
void OperadoresDoComposto(comum::ProcurarFiltro& filtro);

} // namespace produtos
