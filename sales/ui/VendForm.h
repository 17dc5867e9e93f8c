#pragma once
// The sales program's main window: the quotes and orders of table Venda, one kind at a time.
// Split by concern, each file owned by its procedures:
//   VendForm.cpp           controls, load, activation
//   VendFormTela.cpp       HabilitaModo, the quote/order modes and their badges, layout, keys, closing
//   VendFormComandos.cpp   menus, bands, pop-ups, hints, what's-this and the dispatcher
//   VendFormLista.cpp      the list of the mode (OrdenarRezove, PreparandoTela, TelaMudando ...)
//   VendFormMovimento.cpp  the browse and filter rows, the record counter, the search result
//   VendFormCampos.cpp     the header fields' events, LimpandoCampos, AbrindoDocumento
//   VendFormGraficos.cpp   the chart and report commands
//   NovoCli.cpp            MostraNovoCli (the quick customer and seller entry)
// The record itself (new, alter, save, delete, display, conversions) sits behind RegistroVenda.
//
// Program-wide flags live in comum::programa(): EstaInserindo / EstaAlterando (EmInsercao,
// EmAlteracao), PrincipalCarregado, ModuloEscolhido, MedidasPrincipal (GeometriaPrincipal),
// NomeUsuario, the period picker's PeriodoInicial / PeriodoFinal / FoiConfirmado, and the company
// record `empresa` (RegistroEmpresa). Everything else of the main module is on the window.
#include "ui/JanelaPrincipal.h"
#include <QMap>
#include <QString>
#include <array>
#include <memory>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace comum {
class Abas;
class BancoDados;
class BarraComandos;
class BarraStatus;
class BotoesMovimento;
class CaixaEntrada;
class CampoData;
class CampoMascara;
class CampoNumero;
class Cursor;
class ListaLinhas;
} // namespace comum

namespace vendas {

class ImagemTipo;
class Janelas;
class RegistroVenda;

class VendForm : public comum::JanelaPrincipal {
    Q_OBJECT
public:
    explicit VendForm(QWidget* parent = nullptr);
    ~VendForm() override;

    comum::BancoDados& banco() const;

    // ---- State of the main module ----
    bool MortoCarregado = false; // DadosEmpresa.Morto at load: no new record, alteration or deletion
    QString CaminhoLogo;         // company logo for documents and reports
    bool ModoPedido = false;     // false quotes, true orders (the Venda.Venda the list selects)
    QString TextoSQL;            // the list query after each reopening
    int TotalRegistros = 0;      // records in the list
    int RegistroAtual = 0;       // 1-based position of the record shown (0 empty list)
    int TotalMarcados = 0;       // found count of the last search: -1 cancelled, 0 none
    int PosicaoMarcado = 0;      // position among the marked records in filter mode
    QString CriterioBusca;       // criterion of the last find on the list
    qint64 CodigoAtual = 0;      // Venda.Codigo of the record shown
    QString ClienteAtual;        // its customer's name
    qint64 CodigoPedidoVisto = 0, CodigoOrcamentoVisto = 0; // last order / quote shown per mode (0 none)
    int LinhaProd = 0, LinhaPagto = 0;                      // rows chosen in ListaProd and Lista (0 none)
    bool Confirmado = false; // the last modal dialog was confirmed (NovoCli, the choice dialogs); cleared by its reader
    int TipoPessoa = 0;                                     // quick entry: 0 customer, 2 seller
    bool EditandoPessoa = false;                   // quick entry completes the person shown instead of inserting
    QString NomeDigitado;                          // quick entry: the typed name
    bool AbrindoDuvavoza = false;                  // NovoCli is open from ID_Cliente / ID_Vendedor: leave checks skip
    bool EditorLivre = false;                      // the editor opens an empty document
    int TipoOrdem = 0;                             // 1 fabrication, 2 delivery orders (SelecOrdem)
    // The order hand-over between the orders dialog, the choice dialogs and the order reports.
    int Resposta = 0;               // orders dialog: 0 new order, 1 existing order, 2 closed
    QString NumeroOrdem;            // NumeroDocto of the existing order chosen for reprint or delete
    qint64 NumOrdemEscolhida = 0;   // NumOrdem of the fabrication order last selected or just issued
    QString TituloGrafico;                         // title of the chart being shown
    bool MostrarDica = true;                       // a mode badge may show its hint once
    bool NovoItem = false, NovoLancamento = false; // an item / payment line is being entered
    bool VerificandoDias = false, CalculandoFator = false; // payment-term guards, cleared on activation

    // Kept open while the window lives (opened by the load): every product with its line, the
    // fabrication orders, the stored payment plans (FPagto, one row). Null when the load could not open it.
    std::unique_ptr<comum::Cursor> ProdutosLinhas, OrdensFabrica, FPagto;

    // The list of the mode (DadosRezove); opened by ReabrindoLista. TemDadosRezove tells whether it is.
    comum::Cursor& DadosRezove() const;
    bool TemDadosRezove() const { return dadosRezove_ != nullptr; }
    void DefineDadosRezove(std::unique_ptr<comum::Cursor> lista);

    // The record seam (sales/ui/RegistroVenda.h): `explicit RegistroVenda(VendForm&)`, built by the
    // constructor, with virtual void Inserindo(), AlterandoVenda(), ExcluindoRegistro(),
    // Gravando(int acao) (0 save, 1 abandon), MostrandoRegistro(), Transformar_Orc_Ped(),
    // Transformar_Ped_Orc() and virtual bool VerificaDados() (true: DadosCorretos), so tests and the
    // record work can put a subclass in. The dispatcher calls them; the counter calls MostrandoRegistro.
    RegistroVenda* registro() const { return registro_.get(); }
    void DefineRegistro(std::unique_ptr<RegistroVenda> registro);

    // The windows of later work (stock, order selection, stand-alone order, editor, printed form).
    Janelas& janelas() const { return *janelas_; }
    void DefineJanelas(std::unique_ptr<Janelas> janelas);

    // ---- Controls, by their names ----
    comum::BarraComandos* Menu() const { return menu_; }
    comum::BarraStatus* Status() const { return comum::JanelaPrincipal::Status(); }
    comum::Abas* Pasta() const { return pasta_; }
    ImagemTipo* Imagem(int i) const { return imagemTipo_[static_cast<size_t>(i)]; } // ImagemTipo(i)
    // Tab 0 "&Cliente e Dados"
    comum::CampoMascara* NumeroDocumento() const { return numeroDocumento_; }
    // TextoC(0) is a date box (comum::CampoData); indexes 0, 2, 4, 5, 6, 7, 8, 9 exist.
    comum::CaixaEntrada* TextoC(int i) const { return textoC_[static_cast<size_t>(i)]; }
    comum::CampoData* DataDocumento() const; // TextoC(0) as its date box
    comum::CaixaEntrada* ComboCli() const { return comboCli_; }
    comum::CaixaEntrada* ComboCidade() const { return comboCidade_; }
    comum::CaixaEntrada* ComboEst() const { return comboEst_; }
    comum::CampoMascara* TextoData() const { return textoData_; }
    QPlainTextEdit* Descricao() const { return descricao_; }
    QCheckBox* OrcPerdido() const { return orcPerdido_; }
    QLabel* NumPed() const { return numPed_; }
    QLabel* DataPed() const { return dataPed_; }
    QLabel* DescrPed() const { return descrPed_; }
    QLabel* Rot_Entregar() const { return rotEntregar_; }
    QLabel* Sim() const { return sim_; } // status pictures set by the record display
    QLabel* Nao() const { return nao_; }
    QLabel* Parte() const { return parte_; }
    // Labels: Label1(10, 11, 13, 25, 31..35, 37) header; Label4(i) "%" of tab 1; Label9(i) "dias"
    // after each day box (i = the box's index); Perc(1..5) after the share boxes. Null when absent.
    QLabel* Label1(int i) const { return label1_.value(i); }
    QLabel* Label4(int i) const { return label4_.value(i); }
    QLabel* Label9(int i) const { return label9_.value(i); }
    QLabel* Perc(int i) const { return perc_.value(i); }
    // Tab 1 "F&orma de Pagto."
    QGroupBox* FormaEscolha() const { return formaEscolha_; }
    QRadioButton* FormaPagto(int i) const { return formaPagto_[static_cast<size_t>(i)]; } // 1..4
    QGroupBox* JuroMes() const { return juroMes_; }
    comum::CaixaEntrada* TaxaDoJuro() const { return taxaDoJuro_; }
    QGroupBox* PagtoForma(int i) const { return pagtoForma_[static_cast<size_t>(i)]; } // 0..4
    comum::CaixaEntrada* Dias(int i) const { return dias_.value(i); }                  // 11..14, 21..24, 31..34, 41..44
    QCheckBox* Entrada(int i) const { return entrada_[static_cast<size_t>(i)]; }       // 1..4
    comum::CaixaEntrada* Parcela(int i) const { return parcela_[static_cast<size_t>(i)]; } // 1..5
    // Tab 2 "&Produtos e Valores"
    comum::ListaLinhas* ListaProd() const { return listaProd_; }
    QPushButton* BotaoProd(int i) const { return botaoProd_[static_cast<size_t>(i)]; } // 0..2
    comum::CaixaEntrada* Combo(int i) const { return combo_[static_cast<size_t>(i)]; } // 0 kind, 1 line, 2 product
    comum::CaixaEntrada* UnidProd() const { return unidProd_; }
    comum::CampoNumero* QdeProd() const { return qdeProd_; }
    comum::CampoNumero* Custo(int i) const { return custo_[static_cast<size_t>(i)]; } // 0..5 (5 on tab 3)
    comum::CampoNumero* Acrescimo() const { return acrescimo_; }
    comum::CampoNumero* Frete() const { return frete_; }
    comum::CaixaEntrada* ImpostoDireto() const { return impostoDireto_; }
    QGroupBox* FormaEntrega() const { return formaEntrega_; }
    QRadioButton* OpcaoEntrega(int i) const { return opcaoEntrega_[static_cast<size_t>(i)]; } // 0..2
    // Tab 3 "&Datas de Pagto."
    comum::ListaLinhas* Lista() const { return lista_; }
    QPushButton* BotaoLista(int i) const { return botaoLista_[static_cast<size_t>(i)]; } // 0..2
    // TextoV(0) and TextoV(1) are date boxes (comum::CampoData).
    comum::CaixaEntrada* TextoV(int i) const { return textoV_[static_cast<size_t>(i)]; } // 0..3
    comum::CaixaEntrada* ComboBanco() const { return comboBanco_; }
    comum::CampoNumero* VrPagto() const { return vrPagto_; }
    comum::CaixaEntrada* ComboVendedor() const { return comboVendedor_; }
    comum::CampoData* DataValidade() const { return dataValidade_; }
    QLabel* DataValRot() const { return dataValRot_; }
    // The browse rows (created by montaMovimento): Movimento(0..5), MoveFiltro(0..4); null before.
    comum::BotoesMovimento* Botoes() const { return movimento_; }
    QPushButton* Movimento(int i) const;
    QPushButton* MoveFiltro(int i) const;
    bool NavegacaoVisivel() const; // Movimento(0) shown
    bool FiltroVisivel() const;    // MoveFiltro(0) shown
    // The control MenuBotao remembered for "O que é isto?" (ControleClicado); null outside the pop-up.
    QWidget* ControleClicado() const { return controleClicado_; }

    // ---- VendForm.cpp ----
    // Every activation: normal pointer, guards cleared, counter and focus while browsing.
    void Ativando();

    // ---- VendFormTela.cpp ----
    // Screen state "Visualizar", "Inserir" or "Alterar"; any other text changes nothing.
    void HabilitaModo(const QString& Modo);
    // The mode tool just clicked: 1 pressed (a mode chosen), anything else released.
    void Clicando(int Estado);
    // The context menu of a control: ID_EditarE while browsing, ID_ArquivoE while editing.
    void MenuBotao(QWidget* controle);
    // The pop-up MenuBotao opens now.
    QString PopupDoMenu() const;

    // ---- VendFormComandos.cpp ----
    // The dispatcher of every tool: menu, bands, pop-ups, mode tools pressed from code.
    void CliqueFerramenta(const QString& id);

    // ---- VendFormLista.cpp (list of the mode) ----
    void ReabrindoLista();  // the list query of ModoPedido into TextoSQL and DadosRezove, on its first row
    int TotalDeRegistros(); // records of the list (refreshed, on its first row afterwards)
    void OrdenarRezove(const QString& Nome, qint64 Codigo);
    void PreparandoTela(bool mostra);
    void LimpandoListas();
    void TelaMudando();

    // ---- VendFormMovimento.cpp (browse rows, counter, search result) ----
    void montaMovimento(); // creates the two rows once; the constructor calls it
    void NumerandoRegistro();
    void ResultadoFiltro();
    void PosicionandoMovimento(QWidget* controle, bool mostra);
    void MoveFiltroVer(QWidget* controle, bool mostra);
    void Navegar(bool mostra);
    void Movimento_Click(int indice);
    void MoveFiltro_Click(int indice);

    // ---- VendFormCampos.cpp (header fields) ----
    // Connects the header fields' and tabs' events; the constructor calls it. The right-button
    // context menus of the listed controls are already wired by the window (MenuBotao).
    void ligaCampos();
    void LimpandoCampos();
    void AbrindoDocumento(bool Editavel);
    void Validando(int acao); // position bookkeeping before a move of the list: 1 first, 2 previous, 3 next, 4 last

    // ---- NovoCli.cpp ----
    // The quick entry, modal, from TipoPessoa, EditandoPessoa and NomeDigitado; sets Confirmado
    // and puts a saved name into the window's lists.
    void MostraNovoCli();

    // ---- VendFormGraficos.cpp ----
    // A chart or report command (ID_TodosOrcamentos ... ID_EficienciaRezove, ID_RezoveporProduto):
    // true when id was one and it ran.
    bool ComandoGrafico(const QString& id);

    // ---- VendFormMesclagem.cpp ----
    // The sale on screen as the document merge reads it, from the fields as they stand now.
    struct VendaMesclagem VendaNaTela() const;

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
    void mouseMoveEvent(QMouseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    friend class ImagemTipo;
    void montaComandos();
    void montaPasta();
    void montaAbaCliente(QWidget* aba);
    void montaAbaPagamento(QWidget* aba);
    void montaAbaProdutos(QWidget* aba);
    void montaAbaDatas(QWidget* aba);
    void montaAjuda();
    void preencheListas();
    void posicionaBloco();
    void comandoModo(const QString& id);
    void ligaMenuBotao(QWidget* controle); // the right button opens MenuBotao over it

    // Badge events (VendFormTela.cpp).
    void imagemApertada(int indice, Qt::MouseButton botao);
    void imagemPassando(int indice);

    comum::BarraComandos* menu_ = nullptr;
    QWidget* central_ = nullptr;
    comum::Abas* pasta_ = nullptr;
    std::array<ImagemTipo*, 2> imagemTipo_{};
    comum::CampoMascara *numeroDocumento_ = nullptr, *textoData_ = nullptr;
    std::array<comum::CaixaEntrada*, 10> textoC_{};
    comum::CaixaEntrada *comboCli_ = nullptr, *comboCidade_ = nullptr, *comboEst_ = nullptr;
    QPlainTextEdit* descricao_ = nullptr;
    QCheckBox* orcPerdido_ = nullptr;
    QLabel *numPed_ = nullptr, *dataPed_ = nullptr, *descrPed_ = nullptr, *rotEntregar_ = nullptr;
    QLabel *sim_ = nullptr, *nao_ = nullptr, *parte_ = nullptr, *dataValRot_ = nullptr;
    QMap<int, QLabel*> label1_, label4_, label9_, perc_;
    QGroupBox *formaEscolha_ = nullptr, *juroMes_ = nullptr, *formaEntrega_ = nullptr;
    std::array<QRadioButton*, 5> formaPagto_{};
    comum::CaixaEntrada* taxaDoJuro_ = nullptr;
    std::array<QGroupBox*, 5> pagtoForma_{};
    QMap<int, comum::CaixaEntrada*> dias_;
    std::array<QCheckBox*, 5> entrada_{};
    std::array<comum::CaixaEntrada*, 6> parcela_{};
    comum::ListaLinhas *listaProd_ = nullptr, *lista_ = nullptr;
    std::array<QPushButton*, 3> botaoProd_{}, botaoLista_{};
    std::array<comum::CaixaEntrada*, 3> combo_{};
    comum::CaixaEntrada *unidProd_ = nullptr, *impostoDireto_ = nullptr, *comboBanco_ = nullptr,
                        *comboVendedor_ = nullptr;
    comum::CampoNumero *qdeProd_ = nullptr, *acrescimo_ = nullptr, *frete_ = nullptr, *vrPagto_ = nullptr;
    std::array<comum::CampoNumero*, 6> custo_{};
    std::array<QRadioButton*, 3> opcaoEntrega_{};
    std::array<comum::CaixaEntrada*, 4> textoV_{};
    comum::CampoData* dataValidade_ = nullptr;
    comum::BotoesMovimento* movimento_ = nullptr; // set by montaMovimento
    QWidget* controleClicado_ = nullptr;
    std::unique_ptr<comum::Cursor> dadosRezove_;
    std::unique_ptr<RegistroVenda> registro_;
    std::unique_ptr<Janelas> janelas_;
};

} // namespace vendas
