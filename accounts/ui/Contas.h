#pragma once
// The chart-of-accounts program's main window: the item view (level 4, five level pickers), the
// level view (Setor, Grupo or Conta, five boxes) and the reports view (the stored report
// definitions and the chart tree with their marks). Split by concern, each file owned by its
// procedures:
//   Contas.cpp            controls, load, activation, keys, the report-list click, closing
//   ContasComandos.cpp    menus, bands, pop-ups, hints, tool states (HabilitaModo, ChecaProduto,
//                         HabilitaMenus, MovimentoVisivel, Saindo), the dispatcher, the program switch
//   ContasMovimento.cpp   the lists, the record counter, the browse and filter rows, the layout
//                         (Refrescando), the search result, the view switch
//   ContasRegistro.cpp    the record display, the pickers and boxes, insert, alter, save, delete
//   ContasRelatorios.cpp  the reports view (ArvoreFundo, BotaoVer), the report-definition commands,
//                         the chart printout and the receipts-and-expenses report
//
// Program-wide flags live in comum::programa(): EstaInserindo / EstaAlterando, PrincipalCarregado,
// ModuloEscolhido (NumeroModulo), MedidasPrincipal (GeometriaPrincipal), NomeUsuario, the company
// record `empresa` (EmpresaPeriodo) and the period picker's PeriodoInicial / PeriodoFinal /
// FoiConfirmado. Everything else of the program's main module is on the window.
#include "core/DefinicoesRelatorio.h"
#include "core/ListasContas.h"
#include "ui/ImprimeRelatorio.h"
#include "ui/JanelaPrincipal.h"
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <array>
#include <memory>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

namespace comum {
class BancoDados;
class BarraComandos;
class BarraStatus;
class BotoesMovimento;
class CaixaEntrada;
class Cursor;
} // namespace comum

namespace contas {

class ArvoreContas;
class ArvRelat;
class ProContas;

class Contas : public comum::JanelaPrincipal {
    Q_OBJECT
public:
    explicit Contas(QWidget* parent = nullptr);
    ~Contas() override;

    comum::BancoDados& banco() const;

    // ---- State of the main module ----
    int ListaEmUso = 0;                   // 0 the items list Dados(0), 1 the level list Dados(1)
    int NivelAtual = 4;                   // 1 Setor, 2 Grupo, 3 Conta, 4 Item
    std::array<qint64, 4> UltimoCodigo{}; // last code shown per level 1..4 (index level - 1)
    bool MortoCarregado = false;          // DadosEmpresa.Morto: no insert, alter or delete this run
    QString CaminhoLogo;                  // company logo for the reports
    QString TextoSQL;                     // the list statement last run
    std::array<int, 2> TotalRegistros{};  // rows of Dados(0), Dados(1)
    std::array<int, 2> RegistroAtual{};   // 1-based position of the current row, 0 none
    qint64 CodigoAchado = 0;              // the row to make current at the next list rebuild
    QByteArray ImpressaoAlterada;         // fingerprint of the account being altered, read by Alterar
    bool Confirmado = false;              // Saindo rebuilds the list when set (a stored record)
    int TotalEncontrado = 0;              // -1 search cancelled, 0 nothing asked, else items marked
    int PosicaoFiltro = 0;                // position among the marked items in filter mode
    ModoProduto Modo;                     // the supplier groups' product-line mode of the pickers
    // Reports view and report definitions.
    int IndiceRelatorioEscolhido = 0;
    QString NomeRelatorioEscolhido;
    qint64 CodigoRelatorioEscolhido = 0;
    int ModoRelatorio = Fechado; // the editor's mode: Fechado, NovoRelatorio, AlteraRelatorio
    QString NomeRelatorioAtual;
    qint64 CodigoRelatorioAtual = 0;
    QList<ContaEscolhida> ContasEscolhidas; // TotalEscolhidas = its size
    QDate DataInicial, DataFinal;           // the period of the receipts-and-expenses report

    // Dados(0) the items list, Dados(1) the level list (FonteListaNivel); null until opened.
    comum::Cursor* Dados(int i) const { return dados_[static_cast<size_t>(i)].get(); }
    comum::Cursor* DadosEmUso() const { return Dados(ListaEmUso); }
    void DefineDados(int i, std::unique_ptr<comum::Cursor> lista);

    // ---- Controls, by their names ----
    comum::BarraComandos* Menu() const { return menu_; }
    comum::BarraStatus* Status() const { return comum::JanelaPrincipal::Status(); }
    QFrame* Pasta() const { return pasta_; }                                           // item view, 5415 x 3165 twips
    QLabel* Rotulo() const { return rotulo_; }                                         // "Duvavoza do Plano de Contas"
    comum::CaixaEntrada* Combo(int i) const { return combo_[static_cast<size_t>(i)]; } // 0..4 = level
    QFrame* Linhas() const { return linhas_; }                                         // level view, same size
    QLabel* NovoRotulo() const { return novoRotulo_; }
    comum::CaixaEntrada* Texto(int i) const { return texto_[static_cast<size_t>(i)]; } // 0..4 = level
    QLabel* Label1(int i) const { return label1_.value(i); }
    QFrame* Relatos() const { return relatos_; }        // reports view, 4395 x 4905 twips
    QLabel* Escolha() const { return escolha_; }        // "Relatórios Existentes"
    QListWidget* Lista() const { return lista_; }       // entries carry CodigoRelatorio (Qt::UserRole)
    QPushButton* BotaoVer() const { return botaoVer_; } // "Mostra relatório"
    ArvoreContas* Arvore() const { return arvore_; }
    // The browse rows (created by montaMovimento): Movimento(0..5), MoveFiltro(0..4).
    comum::BotoesMovimento* Botoes() const { return botoes_; }
    QPushButton* Movimento(int i) const;
    QPushButton* MoveFiltro(int i) const;
    bool NavegacaoVisivel() const;
    bool FiltroVisivel() const;
    // The panel of the view shown: Pasta, Linhas or Relatos.
    QFrame* PainelVisivel() const;
    // The dialogs, created on first use and kept (hidden) for the run.
    ProContas* Procura();
    ArvRelat* Editor();

    // ---- Contas.cpp ----
    void Ativando();
    void ListaClicada(); // a click on the report list: the choice kept, ArvoreFundo when its code is not 0

    // ---- ContasComandos.cpp ----
    void HabilitaModo(const QString& Modo);
    void MovimentoVisivel(bool Mostrar);
    void ChecaProduto(bool Estado);
    void HabilitaMenus(bool Habilitar);
    void Saindo();
    void MenuBotao(QWidget* Controle);
    QString PopupDoMenu() const;
    void CliqueFerramenta(const QString& id);

    // ---- ContasMovimento.cpp ----
    void montaMovimento(); // creates the two rows once; the constructor calls it
    void OrdenarContas();
    int TotalDeRegistros();
    int Encontrar(comum::CaixaEntrada* caixa, const QString& texto) const;
    void LimpandoCampos();
    void ContandoRegistros();
    void Refrescando();
    void ArrumandoBotoes(QWidget* painel, bool mostra);
    void MoveFiltroVer(QWidget* painel, bool mostra);
    void Movimento_Click(int indice);
    void MoveFiltro_Click(int indice);
    void SaiDoFiltro(); // before a command: the filter row left, the counter rewritten
    void ResultadoFiltro();
    void TrocaVisao(const QString& id); // ID_Setor, ID_Grupo, ID_Conta, ID_Item, ID_Relatorios
    void MostrandoItens();
    void MostrandoLinhas();

    // ---- ContasRegistro.cpp ----
    void ligaCampos(); // the pickers' and boxes' events; the constructor calls it
    void MostrandoRegistro();
    void PreencherCombo(int n);
    // The selector's list read again as it opens (a category or an account another program added
    // is offered), under the entry the one above shows; silent, the text kept.
    void ReleCombo(int n);
    void PreencherTexto(int L);
    void Inserindo();
    void Alterando();
    bool PodeGravar();
    void Gravando(int Cancelar); // 0 store, 1 cancel
    void Excluindo();

    // ---- ContasRelatorios.cpp ----
    void ArvoreFundo();
    void BotaoVer_Click();
    void NovaDefinicao();              // ID_Incluir in the reports view: the editor in mode 1
    void AlteraDefinicao();            // ID_Alterar in the reports view: the editor in mode 2
    void ExcluiDefinicao();            // ID_Excluir in the reports view
    void ImprimeRelatorio(int Numero); // 1 the chart printout, 2 the receipts-and-expenses report

Q_SIGNALS:
    void comandoExecutado(const QString& id);

protected:
    bool carrega() override;
    void cancelaEdicao() override;
    bool podeFechar() override;
    void fechando() override;
    void resizeEvent(QResizeEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    void contextMenuEvent(QContextMenuEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void montaComandos(); // ContasComandos.cpp
    void montaPaineis();  // Contas.cpp

    comum::BarraComandos* menu_ = nullptr;
    QFrame *pasta_ = nullptr, *linhas_ = nullptr, *relatos_ = nullptr;
    QLabel *rotulo_ = nullptr, *novoRotulo_ = nullptr, *escolha_ = nullptr;
    std::array<comum::CaixaEntrada*, 5> combo_{}, texto_{};
    QMap<int, QLabel*> label1_;
    QListWidget* lista_ = nullptr;
    QPushButton* botaoVer_ = nullptr;
    ArvoreContas* arvore_ = nullptr;
    comum::BotoesMovimento* botoes_ = nullptr;
    ProContas* procura_ = nullptr;
    ArvRelat* editor_ = nullptr;
    std::array<std::unique_ptr<comum::Cursor>, 2> dados_;
};

// The program's report list: 1 the chart at a level, 2 the receipts-and-expenses report of the
// chosen accounts over a period; the database must outlive the list.
comum::ListaRelatorios RelatoriosContas(comum::BancoDados& banco, int nivel, const QList<ContaEscolhida>& escolhidas,
                                        const QString& nomeRelatorio, const QDate& de, const QDate& ate,
                                        const QString& caminhoLogo);

} // namespace contas
