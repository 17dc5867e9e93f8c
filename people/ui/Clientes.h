#pragma once
// The people registry's main window: customers, suppliers, sellers and buyers, one kind at a time,
// on three tabs, with insert, alter, delete, navigation, the search filter and the list report.
// Split by concern: Clientes.cpp (load, kind switch, numbering, keys and mouse), ClientesCampos.cpp
// (record display and field entry), ClientesEdicao.cpp (insert, alter, delete, save),
// ClientesMovimento.cpp (navigation and filter mode), ClientesComandos.cpp (tools and modes).
#include "core/ImpressaoDocumento.h"
#include "core/Pessoa.h"
#include "ui/ImprimeRelatorio.h"
#include "ui/JanelaPrincipal.h"
#include <QMap>
#include <array>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace comum {
class BarraComandos;
class BotoesMovimento;
class CaixaEntrada;
class CampoMascara;
class Cursor;
class ProcurarFiltro;
} // namespace comum

namespace pessoas {

class Clientes : public comum::JanelaPrincipal {
    Q_OBJECT
public:
    explicit Clientes(QWidget* parent = nullptr);
    ~Clientes() override;

    // Window state.
    int TipoAtual = 0;
    int TotalRegistros = 0;
    int RegistroAtual = 0;
    std::array<qint64, 4> UltimoCodigo{};
    qint64 AtividadeAtual = 0;
    bool ArquivoMortoCarregado = false;
    bool RelatorioMarcados = false;
    int PosicaoFiltro = 0;
    int Achados = -1; // found count of the last search
    QString CaminhoLogo;

    // Operations, named as the registry's rules call them.
    void Clicando(int Jeito);
    int TotalDeRegistros();
    void NumerandoRegistro();
    void MovimentoVisivel(bool Jeito);
    void MostraCliente();
    void LimpandoCampos();
    void InserindoCliente();
    void AlterandoCliente();
    void ExcluindoCliente();
    void Gravando(int BotaoIndice);
    void HabilitaModo(const QString& Modo);
    void ResultadoFiltro();
    void Movimento_Click(int indice);
    void MoveFiltro_Click(int indice);
    void MenuBotao(QWidget* Controle);
    // The focus to the first of Movimento(4), Movimento(1), Texto(0) that is visible and enabled;
    // false when none is.
    bool FocaNavegacao();
    // The tool-click handling of every menu item, band button and pop-up item.
    void CliqueFerramenta(const QString& id);

    // Controls, by their names.
    comum::BarraComandos* Menu() const { return menu_; }
    QTabWidget* Pasta() const { return pasta_; }
    QLineEdit* Texto(int i) const { return texto_.value(i); }
    comum::CaixaEntrada* Combo(int i) const { return combo_[i]; }
    comum::CampoMascara* Text(int i) const { return text_.value(i); }
    QLineEdit* TextoC(int i) const { return textoC_.value(i); }
    QLineEdit* TextoR(int i) const { return textoR_.value(i); }
    comum::CaixaEntrada* ComboCidC() const { return comboCidC_; }
    comum::CaixaEntrada* ComboCidR() const { return comboCidR_; }
    comum::CaixaEntrada* ComboEstC() const { return comboEstC_; }
    comum::CaixaEntrada* ComboEstR() const { return comboEstR_; }
    comum::CampoMascara* CepC() const { return cepC_; }
    comum::CampoMascara* CepR() const { return cepR_; }
    QPlainTextEdit* MemoC() const { return memoC_; }
    QPlainTextEdit* MemoR() const { return memoR_; }
    QCheckBox* PessoaFisica() const { return pessoaFisica_; }
    QCheckBox* Restricao() const { return restricao_; }
    QLabel* Situacao() const { return situacao_; }
    QLabel* RotuloCNPJ() const { return rotuloCNPJ_; }
    QLabel* RotuloIE() const { return rotuloIE_; }
    QPushButton* Movimento(int i) const;
    QPushButton* MoveFiltro(int i) const;
    QLabel* Imagem(int i) const { return imagem_[i]; }
    comum::ProcurarFiltro* Procuracl();
    comum::Cursor* DadosClientes() const { return dadosClientes_.get(); }
    bool ModoFiltro() const { return filtroVisivel_; }
    bool MovimentoVisivelAgora() const { return movimentoVisivel_; }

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
    void montaComandos();
    void montaPasta();
    void montaBotoes();
    Pessoa PessoaDosCampos() const;
    // The name to save: typed in the name list while inserting; while altering the name shown,
    // which the user cannot change.
    QString NomeParaGravar() const;
    // After a question or the end of an edit: a hidden list must not keep the keys.
    void focoVisivel();
    void ligaCampos();
    void Layout();
    void abreDadosClientes();
    void PoeComboNome();
    void PoeComboAtividade();
    void PoeCidades();
    void PosicionandoMovimento(QWidget* Controle, bool Jeito);
    void MoveFiltroVer(QWidget* Controle, bool Jeito);
    void termina(qint64 codigo);
    // The save refused by its check: the message, and the list, its counter and the record read
    // again (a deleted person's neighbour in its place).
    void Recusada(comum::Conferencia c, qint64 codigo);
    void OrdenarClientes(qint64 codigo);
    void aplicaPessoaFisica(bool fisica);
    void EnterCampo(int KeyAscii);
    bool enterTexto(QWidget* campo);
    void saiCobranca(QObject* campo);
    void esqueceCopias();
    void duploClique(QObject* campo);
    void ListaRelatorio();
    bool camposDaPasta(QObject* objeto) const;

    comum::BarraComandos* menu_ = nullptr;
    QTabWidget* pasta_ = nullptr;
    QMap<int, QLineEdit*> texto_;
    comum::CaixaEntrada* combo_[2] = {};
    QMap<int, comum::CampoMascara*> text_;
    QMap<int, QLineEdit*> textoC_, textoR_;
    comum::CaixaEntrada *comboCidC_ = nullptr, *comboCidR_ = nullptr, *comboEstC_ = nullptr, *comboEstR_ = nullptr;
    comum::CampoMascara *cepC_ = nullptr, *cepR_ = nullptr;
    QPlainTextEdit *memoC_ = nullptr, *memoR_ = nullptr;
    QCheckBox *pessoaFisica_ = nullptr, *restricao_ = nullptr;
    QLabel *situacao_ = nullptr, *rotuloCNPJ_ = nullptr, *rotuloIE_ = nullptr;
    comum::BotoesMovimento* botoes_ = nullptr; // the browse and filter rows
    // Which row the window means to show, kept apart from the buttons' own visibility.
    bool movimentoVisivel_ = true;
    bool filtroVisivel_ = false;
    QLabel* imagem_[4] = {};
    comum::ProcurarFiltro* procuracl_ = nullptr;
    std::unique_ptr<comum::Cursor> dadosClientes_;
    bool sobreImagem_ = false;
    QString nomeMostrado_; // the name of the person MostraCliente last showed
    // What the save compares with: the shown person's fingerprint and cities as read.
    QByteArray impressao_;
    std::array<Pessoa::CidadeLida, 2> cidadesLidas_{};
};

// The program's report list: 1 the people of a kind (only the marked ones when asked); the database
// must outlive the list.
comum::ListaRelatorios RelatoriosClientes(comum::BancoDados& banco, int tipo, bool marcados,
                                          const QString& caminhoLogo);

} // namespace pessoas
