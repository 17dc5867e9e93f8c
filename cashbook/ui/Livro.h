#pragma once
// The cash book's main window: one day of entries at a time, the entry shown in the frame under
// the list, the day's opening and closing balances and the balance at the end of the day, in
// three views (all, receipts, payments). Split by concern, each file owned by its procedures:
//   Livro.cpp             controls, load, activation, layout, keys, the list events, closing
//   LivroComandos.cpp     menus, bands, pop-ups, hints, modes (HabilitaModo, VerificaMorto),
//                         the dispatcher, the program switch
//   LivroMovimento.cpp    the day and filter rows, the day counter (NumerandoDiario), the views
//                         (Clicando), the search result and the filtered browse
//   LivroRegistro.cpp     the list's columns and the day drawn, the entry shown, the category boxes,
//                         insert, alter, the save check, save, cancel, delete
//   LivroArquivo.cpp      the monthly archive (GravarArqMorto) after the cut-off dialog
//   LivroRelatorios.cpp   the two reports (ImprimeRelatorio)
//
// The window holds no cursor over the book: the entry shown is CodigoAtual on DiaAtual,
// and every step asks the database for the day it lands on (caixa/core), so a book of hundreds of
// thousands of entries is never read whole.
//
// Program-wide flags live in comum::programa(): EstaInserindo / EstaAlterando, PrincipalCarregado,
// ModuloEscolhido, MedidasPrincipal, NomeUsuario, the company record `empresa`, the period
// picker's PeriodoInicial / PeriodoFinal / FoiConfirmado.
#include "core/LivroCaixa.h"
#include "core/Moeda.h"
#include "ui/ImprimeRelatorio.h"
#include "ui/JanelaPrincipal.h"
#include <QDate>
#include <QMap>
#include <QString>
#include <array>
#include <optional>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace comum {
class BancoDados;
class BarraComandos;
class BarraStatus;
class BotoesMovimento;
class CaixaEntrada;
class CampoNumero;
class ListaLinhas;
} // namespace comum

namespace caixa {

class ProcLivro;

class Livro : public comum::JanelaPrincipal {
    Q_OBJECT
public:
    explicit Livro(QWidget* parent = nullptr);
    ~Livro() override;

    comum::BancoDados& banco() const;

    // ---- State of the window ----
    QString Visao = QStringLiteral("ID_Todos"); // the pressed view tool: ID_Todos, ID_Entradas, ID_Saidas
    caixa::Visao VisaoAtual() const { return VisaoDoId(Visao); }
    QDate DiaAtual;              // the day shown (no time of day)
    QDate DiaExibido;            // the day last drawn by the day list; empty after a cancel
    int TotalDias = 0;           // distinct entry days of the view
    int PosicaoDia = 0;          // position of DiaAtual among them, from 1
    bool MortoCarregado = false; // DadosEmpresa.Morto at load: no insert, alter, delete or archive
    comum::Moeda SaldoInicial;   // DadosEmpresa.SaldoCaixa at load, 0 while archives are loaded
    QString CaminhoModelo;       // data folder + "Dados/Arquivo Morto/Modelo.mdb"
    QString CaminhoDados;        // data folder + "Dados/"
    QString CaminhoMorto;        // data folder + "Dados/Arquivo Morto/"
    QString CaminhoLogo;         // company logo for the reports
    qint64 CodigoAtual = 0;      // the entry shown or last saved; the day list reselects it
    bool EstaCancelando = false; // inside a cancel
    bool EntradaPadrao = true;   // kind offered to the next new entry
    int LinhaClicada = -1;       // list row the user last selected
    int TotalFiltro = -1;        // found count of the last search: -1 cancelled, 0 none
    int PosicaoFiltro = 0;       // position in the filtered browse, 1..TotalFiltro
    // The day drawn: its rows, as PreenchendoDia read them (ExtraiDados and SaldoLinha read them).
    DiaListado DiaLista;
    SaldosDia SaldosDoDia; // ValorInicial / ValorFinal of the day drawn
    // Row buffer of ExtraiDados; GrupoEscolhido is the group picked in TextoC(1).
    LinhaDia Buffer;
    QByteArray ImpressaoMostrada; // fingerprint of the entry being altered, read when Alterar began
    qint64 GrupoEscolhido = 0;
    qint64 CategoriaEscolhida = 0; // the entry's account: from the row read, or the account picked
    bool ValorDigitado = false;    // the amount box changed since the edit started

    // ---- Controls, by their names ----
    comum::BarraComandos* Menu() const { return menu_; }
    comum::BarraStatus* Status() const { return comum::JanelaPrincipal::Status(); }
    QFrame* Pasta() const { return pasta_; }
    comum::ListaLinhas* Lista() const { return lista_; }
    QGroupBox* FrameLivro() const { return frameLivro_; }                             // "Dados do Lançamento"
    QRadioButton* TipoOperacao(int i) const { return tipo_[static_cast<size_t>(i)]; } // 0 Entrada, 1 Saída
    // 0 date ("dd-mm-yyyy"), 1 group and 2 account (pick lists only), 3 history.
    comum::CaixaEntrada* TextoC(int i) const { return textoC_[static_cast<size_t>(i)]; }
    comum::CampoNumero* Valor() const { return valor_; }               // "###,###,##0.00;;;0"
    comum::CampoNumero* ValorInicial() const { return valorInicial_; } // "Saldo Início do dia"
    comum::CampoNumero* ValorFinal() const { return valorFinal_; }     // "Saldo Final do dia"
    // 0: "Saldo até esta linha " + the running balance of the entry shown; "Saldo " + the day's end
    // balance while none is shown.
    QLabel* ValorSaldo(int i) const { return valorSaldo_.value(i); }
    QLabel* Label1(int i) const { return label1_.value(i); }
    // The browse rows (created by montaMovimento): Movimento(0..5), MoveFiltro(0..4).
    comum::BotoesMovimento* Botoes() const { return botoes_; }
    QPushButton* Movimento(int i) const;
    QPushButton* MoveFiltro(int i) const;
    bool NavegacaoVisivel() const; // Movimento(0) shown
    bool FiltroVisivel() const;    // MoveFiltro(0) shown
    // The search dialog, created on first use and kept for the run.
    ProcLivro* Procura();

    // ---- Livro.cpp ----
    void Ativando();
    void Layout();                   // the resize rule
    void Lista_DuploClique();        // alter, when allowed
    void Lista_Enter(int& codigo);   // Enter while editing is swallowed
    void Lista_Escolhida(int linha); // LinhaClicada; while browsing, the entry shown
    // "Saldo " + SaldoAnterior(DiaAtual) in ValorSaldo(0): the label while no entry is shown. The day
    // list passes the end-of-day balance it has just summed, so the sum is not run twice.
    void MostraSaldoAtual(std::optional<comum::Moeda> saldo = std::nullopt);

    // ---- LivroComandos.cpp ----
    void HabilitaModo(const QString& Modo); // "Visualizar", "Inserir", "Alterar"; any other changes nothing
    void MovimentoVisivel(bool Jeito);
    void VerificaMorto();
    void MenuBotao(QWidget* Controle); // ID_EditarE while browsing, ID_ArquivoE while editing
    QString PopupDoMenu() const;
    void CliqueFerramenta(const QString& id);

    // ---- LivroMovimento.cpp ----
    void montaMovimento();  // creates the two rows once; the constructor calls it
    void NumerandoDiario(); // ContaDiario, then PreenchendoDia
    void ContaDiario();     // the counter in panel 3 and the buttons of the row shown
    // DiaAtual := dia when it is valid; TotalDias and PosicaoDia of DiaAtual. Throws ErroBanco.
    void PosicionaDia(const QDate& dia);
    // DiaAtual, the counters and CodigoAtual on the view's last entry; false when the view has
    // none (nothing changed). Throws ErroBanco.
    bool VaiParaUltimo();
    void PosicionandoMovimento(QWidget* Controle, bool Jeito);
    void MoveFiltroVer(QWidget* Controle, bool Jeito);
    void Movimento_Click(int indice);
    void MoveFiltro_Click(int indice);
    void SaiDoFiltro(); // before a command: the filter row left, NumerandoDiario
    void ResultadoFiltro();
    void Clicando(int Jeito); // the view in Visao; 0 when its tool ended up not pressed

    // ---- LivroRegistro.cpp ----
    void ligaCampos(); // the boxes' and kind options' events; the constructor calls it
    void Tabelando();
    void PreenchendoDia(); // the day list for DiaAtual, ValorInicial / ValorFinal, DiaExibido
    void ExtraiDados(int Ly);
    void MostraLancamento(int Ly);
    void NiveisEncontrando(qint64 CodConta);
    void PreenchendoCredito();
    void PreenchendoDebito();
    void LimpandoCampos();
    void CampoIncompleto(int& Indice);
    // The save check: the message and the focus on the failing box; true when complete.
    bool PodeGravar();
    void Inserindo();
    void Alterando();
    void Excluindo();
    void Gravando(int BotaoIndice); // 0 save, 1 cancel
    void OrdenarPagamentos();
    void Cancelando();

    // ---- LivroArquivo.cpp ----
    // ID_ArquivoMorto: the cut-off dialog, then GravarArqMorto when it was confirmed.
    void ArquivoMorto();
    void GravarArqMorto(const QDate& DataArquivamento);

    // ---- LivroRelatorios.cpp ----
    void ImprimeRelatorio(int Numero); // 1 RelCaixa for the picked period, 2 RelCaixaMarca

Q_SIGNALS:
    void comandoExecutado(const QString& id); // a tool ran (after the dispatcher handled it)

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
    void montaComandos(); // LivroComandos.cpp
    void montaPasta();    // Livro.cpp

    comum::BarraComandos* menu_ = nullptr;
    QFrame* pasta_ = nullptr;
    comum::ListaLinhas* lista_ = nullptr;
    QGroupBox* frameLivro_ = nullptr;
    std::array<QRadioButton*, 2> tipo_{};
    std::array<comum::CaixaEntrada*, 4> textoC_{};
    comum::CampoNumero *valor_ = nullptr, *valorInicial_ = nullptr, *valorFinal_ = nullptr;
    QMap<int, QLabel*> valorSaldo_, label1_;
    comum::BotoesMovimento* botoes_ = nullptr;
    ProcLivro* procura_ = nullptr;
};

// The program's report list: 1 RelCaixa for the period the picker last confirmed (none without one),
// 2 RelCaixaMarca; the database must outlive the list.
comum::ListaRelatorios RelatoriosLivro(comum::BancoDados& banco, const QString& caminhoLogo, Visao visao,
                                       comum::Moeda saldoInicial);

} // namespace caixa
