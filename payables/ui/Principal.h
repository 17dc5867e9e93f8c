#pragma once
// The payables program's main window: one purchase or sales order at a time, taken from one of four
// views, with its header on the first tab over the instalments, its items and its deliveries.
// Split by concern:
//   Principal.cpp          controls, load, layout, activation, keys, mouse and closing
//   PrincipalVisoes.cpp    the views (MudaTipo, record sources, pictures), record, date and
//                          filtered moves, the search result, the record counter
//   PrincipalRegistro.cpp  display, modes, new, alter, delete and the save around pagar::Gravando
//   PrincipalCampos.cpp    header fields' events, party boxes, VerificaDados, clearing
//   PrincipalComandos.cpp  menus, bands, hints, help contexts and the command dispatch
//   PrincipalLigacoes.cpp  the windows the commands open: search, quick person entry, period
//                          reports, chart, receipt (the launcher itself is ImprimeRelatorio.h)
// The document itself lives in Tela (ui/Tela.h), which the three tab panels share.
#include "ui/JanelaPrincipal.h"
#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace comum {
class Abas;
class BancoDados;
class BarraComandos;
class BotoesMovimento;
class CaixaEntrada;
class CampoData;
class CampoMascara;
class CampoNumero;
} // namespace comum

namespace pagar {

struct Tela;
class ImagemVisao;
class PainelPagtos;
class PainelItens;
class PainelEntregas;
class NovoForne;

class Principal : public comum::JanelaPrincipal {
    Q_OBJECT
public:
    explicit Principal(QWidget* parent = nullptr);
    ~Principal() override;

    comum::BancoDados& banco() const;
    Tela& tela() const { return *tela_; }

    // ---- Window state ----
    QString CaminhoLogo;
    QList<qint64> Registro;     // the codes of the view's documents, in the view's order
    QList<QDate> DatasRegistro; // their document dates, for the date moves
    // A view is shown from its first dates (at least this many documents) and read whole only when
    // a move, a search or a delete goes past them: years of settled documents wait for no one.
    int PrimeirosDaVisao = 200;
    bool VisaoInteira = true;               // Registro holds every document of the view
    int TotalRegistros = 0;                 // documents of the view
    int RegistroAtual = 0;                  // 1-based position of the one shown, 0 on an empty view
    int Encontrados = -1;                   // the last search: -1 cancelled, else the view's marked documents
    int PosicaoFiltro = 0;                  // filter mode: position among them
    QList<int> Marcadas;                    // filter mode: their positions in the view, in order
    std::array<qint64, 5> CodigoPorVisao{}; // per view 1..4, the document last shown or saved there
    qint64 CodigoAtual = 0;                 // the document shown, being altered (0 while inserting)
    bool BotaoAceso = false;                // a view picture shows its highlighted look

    // ---- Display and modes (PrincipalRegistro.cpp) ----
    void MostraRegistro();
    void MostraMovimento(bool Mostrar);
    void HabilitaModo(const QString& Modo);
    void InserindoRegistro();
    void AlterandoRegistro();
    void ExcluindoRegistro();
    // 0 saves the document being inserted or altered (after VerificaDados and the person lookups), 1
    // cancels the edit; both end in browsing with the view reloaded. A failed save keeps the edit open.
    void Gravando(int Modo);

    // ---- Views, moves and the record counter (PrincipalVisoes.cpp) ----
    void MudaTipo();
    // The record source of TipoConta: the view's documents, positioned on the remembered one.
    void OrdenarVisao();
    int TotalDeRegistros();
    // Reads the rest of a view shown from its first dates, staying on the document shown.
    void CompletaVisao();
    void NumerandoRegistro();
    void Movimento_Click(int indice);
    void MoveFiltro_Click(int indice);
    // The filter command's body: the search dialog, the view applied again, the found count told,
    // and filter mode on the first marked document when there is one.
    void ResultadoFiltro();
    // The search the filter command runs; gives the dialog's found count (-1 cancelled). The search
    // dialog by default; a test puts its own here.
    std::function<int()> Procurando;
    void LimpaBotao();
    void PosicionandoMovimento(QWidget* Controle, bool Jeito);
    void MoveFiltroVer(QWidget* Controle, bool Jeito);

    // ---- Header fields (PrincipalCampos.cpp) ----
    bool VerificaDados(); // DadosCorretos
    void VerificaSequelas();
    void LimpandoCampos();
    void LimpandoListas();
    // The person of that kind (0 customer, 1 supplier, 2 seller, 3 buyer) by exact name; 0 when none.
    qint64 EncontraPessoa(int tipo, const QString& nome);
    qint64 EncontrarCliente(const QString& n) { return EncontraPessoa(0, n); }
    qint64 EncontrarFornecedor(const QString& n) { return EncontraPessoa(1, n); }
    qint64 EncontrarVendedor(const QString& n) { return EncontraPessoa(2, n); }
    qint64 EncontrarComprador(const QString& n) { return EncontraPessoa(3, n); }
    // The number as the save would store it: a sale's without dashes, cut to 7.
    QString NumeroComoGravado() const;

    // ---- Commands (PrincipalComandos.cpp) ----
    void CliqueFerramenta(const QString& id);
    void MenuBotao(QWidget* Controle);
    // The person tools: kind 0 customer, 1 supplier (both the name box TextoF(0)), 2 seller, 3 buyer
    // (TextoF(4)); the quick entry opens that person for editing.
    void EntradaPessoa(int tipo);
    // The period reports 4 to 8: the period picker, the report's builder, the report.
    void RelatorioPeriodo(int Numero);
    void GraficoContas();
    void ReciboPagto();
    // The one preview of report Numero (1 to 8, ImprimeRelatorio.h).
    void ImprimeRelatorio(int Numero);

    // ---- Principal.cpp ----
    // Every activation: normal pointer; while browsing the focus on the next or previous button.
    void Ativando();

    // ---- Controls, by their names ----
    comum::BarraComandos* Menu() const { return menu_; }
    comum::Abas* Pasta() const { return pasta_; }
    // TextoF(1) is a masked field, TextoF(2) a date field; 0, 3, 4 and 5 plain entry boxes.
    QWidget* TextoF(int i) const { return textoF_.at(static_cast<size_t>(i)); }
    comum::CaixaEntrada* Texto(int i) const; // TextoF 0, 3, 4, 5
    comum::CampoMascara* Numero() const { return numero_; }
    comum::CampoData* DataDocumento() const { return data_; }
    comum::CampoNumero* VrTotal() const { return vrTotal_; }
    comum::CaixaEntrada* ComboForne() const { return partes_[1]; }
    comum::CaixaEntrada* ComboCliente() const { return partes_[0]; }
    comum::CaixaEntrada* ComboVendedor() const { return partes_[2]; }
    comum::CaixaEntrada* ComboComprador() const { return partes_[3]; }
    comum::CaixaEntrada* Parte(int tipo) const { return partes_.at(static_cast<size_t>(tipo)); }
    QLabel* Muda(int i) const { return muda_.at(static_cast<size_t>(i)); }
    ImagemVisao* Imagem(int i) const { return imagem_.at(static_cast<size_t>(i)); }
    ImagemVisao* Imagim(int i) const { return imagim_.at(static_cast<size_t>(i)); }
    comum::BotoesMovimento* Botoes() const { return botoes_; }
    QPushButton* Movimento(int i) const;
    QPushButton* MoveFiltro(int i) const;
    PainelPagtos* Pagtos() const { return pagtos_; }
    PainelItens* Itens() const { return itens_; }
    PainelEntregas* Entregas() const { return entregas_; }

Q_SIGNALS:
    void comandoExecutado(const QString& id);

protected:
    bool carrega() override;
    void cancelaEdicao() override;
    void teclaEsc() override;
    bool podeFechar() override;
    void fechando() override;
    void resizeEvent(QResizeEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void montaComandos();
    void montaPasta();
    void montaCabecalho(QWidget* aba);
    void montaImagens();
    void montaMovimento();
    void montaAjuda();
    void ligaCampos();
    void posicionaBloco();
    void preencheListas();
    void preenchePartes(int tipo);
    void defineEdicao(bool inserindo, bool alterando);
    void mostraCabecalho(); // the header fields and the three panels from tela().doc
    void terminaEdicao(qint64 codigo);
    // The document shown deleted on another PC since it was read: the common message, and the view
    // read again on its neighbour (an alteration of it ended). False while it is stored, or while a
    // new one is typed.
    bool excluidoNoutroPC();
    void releSemMostrado();
    qint64 vizinhoDoMostrado() const; // the document after it in the view, or the one before
    void saiuDaParte(int tipo);
    void saiuDoNumero();
    void entrouNaData();
    void imagemPassou(ImagemVisao* imagem);
    void imagemApertada(ImagemVisao* imagem, Qt::MouseButton botao);
    void comandoVisao(const QString& id);
    void ligaProcura();
    void EsqueceLinhas(); // the remembered rows of the three lists, before a move
    // The window's quick person entry, made on first use with its name lists in step with ours.
    NovoForne& novoForne();
    // An unknown name typed in a party box: the quick entry for it; true with the name it saved.
    bool InserePessoa(int tipo, const QString& nomeDigitado, QString& nomeGravado);

    std::unique_ptr<Tela> tela_;
    comum::BarraComandos* menu_ = nullptr;
    QWidget* fundo_ = nullptr;
    comum::Abas* pasta_ = nullptr;
    std::array<QWidget*, 6> textoF_{};
    std::array<comum::CaixaEntrada*, 6> texto_{};
    comum::CampoMascara* numero_ = nullptr;
    comum::CampoData* data_ = nullptr;
    comum::CampoNumero* vrTotal_ = nullptr;
    std::array<comum::CaixaEntrada*, 4> partes_{};
    std::array<QLabel*, 4> muda_{};
    QList<QLabel*> rotulos_;
    std::array<ImagemVisao*, 4> imagem_{}, imagim_{};
    comum::BotoesMovimento* botoes_ = nullptr;
    PainelPagtos* pagtos_ = nullptr;
    PainelItens* itens_ = nullptr;
    PainelEntregas* entregas_ = nullptr;
    NovoForne* novoForne_ = nullptr;
    bool carregando_ = false;
    bool saindoDaParte_ = false;
};

} // namespace pagar
