#pragma once
// The bank register: the movements of the current account (estadoBanco().CodigoBancoAtual) in a
// two-line list, the entry frame showing one movement, the two balances, the three views, the nine
// sort orders and reconciliation mode. Opened modally from the accounts window by exec().
// Split by concern, each file owned by its procedures:
//   Transacao.cpp          controls, load, activation, keys, list events, resize, closing, exec
//   TransacaoComandos.cpp  menus, bands, pop-ups, hints, the dispatcher, HabilitaCheque, HabilitaMenu,
//                          reconciliation mode start and end, help
//   TransacaoListas.cpp    the list's columns (Tabelando), the views, the rows kept beside the list,
//                          ReordenarLista, LimpandoLancamento, CampoFaltando
//   TransacaoRegistro.cpp  the entry frame's behaviour: the kind, the row shown and read, the
//                          category boxes, insert, alter, save, delete, cancel
//
// The rows' values are kept in Linhas beside the list (same index as the list row), so nothing
// parses a cell back; every change of a row goes through PoeLinha / TiraLinha.
//
// Program-wide flags: comum::programa().EstaInserindo / EstaAlterando (the edit), banco::estadoBanco()
// (CodigoBancoAtual, empresa.ArquivoMortoCarregado, DataDoExtrato).
#include "bank/core/ListasBanco.h"
#include "bank/core/MovimentoBanco.h"
#include "bank/core/Operacao.h"
#include "core/Moeda.h"
#include <QColor>
#include <QDate>
#include <QList>
#include <QMainWindow>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <array>
#include <optional>

class QCheckBox;
class QEventLoop;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace comum {
class BancoDados;
class BarraComandos;
class CaixaEntrada;
class CampoNumero;
class ListaLinhas;
} // namespace comum

namespace banco {

class Transacao : public QMainWindow {
    Q_OBJECT
public:
    explicit Transacao(QWidget* parent = nullptr);
    ~Transacao() override;

    // Loads the window (Carrega), shows it modally and returns when it is closed.
    int exec();
    // The load: size, Tabelando, the normal view, Barra1, the ticks. False when the database failed
    // (reported).
    bool Carrega();

    comum::BancoDados& banco() const;
    qint64 CodigoBanco() const;  // estadoBanco().CodigoBancoAtual
    bool MortoCarregado() const; // estadoBanco().empresa.ArquivoMortoCarregado

    // ---- State of the window ----
    // The accounts window's description box; read from the account at load when the caller left it
    // empty. The caption is built from it, so the archive marker is never appended twice.
    QString DescricaoConta;
    bool ModoSelecao = false;         // reconciliation mode or a cheque view
    QWidget* AlvoOqueE = nullptr;     // what's-this target of the last pop-up (MenuBotao)
    Visao VisaoAtual = Visao::Gerais; // the view the list holds
    Ordem OrdemAtual;                 // keys of the last sort (Normal at load)
    QList<LinhaBanco> Linhas;         // the list's rows' values, same index as the list rows
    // The normal view lists its first rows at once (a ten-years register holds 80,000): at least
    // this many, the whole of their last day; 0 lists every row. The rest is read by CompletaLista
    // when something goes past them: a sort, reconciliation, a new movement saved, the list scrolled
    // or keyed to its end.
    int PrimeirosDaLista = 200;
    bool ListaInteira = true; // Linhas holds every row of the view
    int QuantidadeLista = 0;  // count and total of the last cheque view
    comum::Moeda TotalLista;
    std::array<int, 8> MedidasVisualiza{}; // preview placement: Top, Left, Height, Width, Scale*

    // Entry state (TransacaoRegistro.cpp).
    qint64 CodigoAtual = 0;       // current movement code
    qint64 CodigoContaAtual = 0;  // current account category code
    int LinhaAtual = -1;          // current row
    LinhaBanco Extraida;          // the current-movement fields (ExtraiCheque)
    QString DataLembrada;         // remembered issue date "dd-mm-yyyy"
    QString ProximoNumero;        // next cheque number proposed
    QString NumeroGuardado;       // the number set aside when the kind is not a cheque
    QByteArray ImpressaoMostrada; // fingerprint of the movement being altered, read when Alterar began

    // ---- Controls, by their names ----
    comum::BarraComandos* Menu() const { return menu_; }
    comum::ListaLinhas* Lista() const { return lista_; }
    QGroupBox* FrameCheque() const { return frameCheque_; } // "Dados do Lançamento"
    // 0 "Cheque", 1 "Débito", 2 "Depósito", 3 "Crédito"
    QRadioButton* TipoOperacao(int i) const { return tipo_[static_cast<size_t>(i)]; }
    // 0 number, 1 issue date, 2 payee, 3 pay date, 4 group, 5 account category, 6 history
    comum::CaixaEntrada* TextoC(int i) const { return textoC_[static_cast<size_t>(i)]; }
    comum::CampoNumero* VrCheque() const { return vrCheque_; }
    // 0 "Conciliado", 1 "Nominal", 2 "Cruzado"
    QCheckBox* Checa(int i) const { return checa_[static_cast<size_t>(i)]; }
    // 0 "Saldo Conciliado ...", 1 "Saldo Atual ..."
    QLabel* ValorSaldo(int i) const { return valorSaldo_[static_cast<size_t>(i)]; }
    QLabel* SaldoCheques() const { return saldoCheques_; }
    const QPixmap& Sim() const { return sim_; }
    const QPixmap& Nao() const { return nao_; }
    int TipoEscolhido() const; // index of the checked kind option, -1 when none

    // ---- Transacao.cpp ----
    void Ativando();               // the activation rule; nothing while ModoSelecao
    void Lista_DuploClique();      // as Enter: alternate alter and cancel
    void Lista_Enter(int& codigo); // Enter (13) swallowed outside selection mode
    void Lista_Clique(int linha);  // a row chosen: MostrarCheque, or the selection rule
    void GuardaMedidas();          // the eight preview placement values
    bool Fechando();               // the close question during an edit; true when it may close
    // The account is gone (another PC deleted it): said once, the edit dropped and the register
    // closed; the accounts window then reads its list again. False while the account is stored.
    bool ContaSumiu();
    bool ContaExcluida() const { return contaExcluida_; }

    // ---- TransacaoComandos.cpp ----
    void CliqueFerramenta(const QString& id); // the dispatcher
    void HabilitaCheque(bool Habilita);
    void HabilitaMenu(bool& Habilita);
    void MenuBotao(QWidget* Controle);
    void IniciaConciliacao();     // ID_Conciliar down
    void TerminaConciliacao();    // ID_Conciliar up
    void SelecaoMudou(int linha); // the selection rule for the row clicked, count and projection
    void MostraAjuda();           // F1: topic 300 while reconciling, else 200

    // ---- TransacaoListas.cpp ----
    void Tabelando();
    void Visualizando(Visao visao); // ChequesGerais / ChequesEmitidos / ChequesPredatados
    // The whole view read in place of its first rows; the row shown, the list's current row and
    // its scroll stay where they were. Nothing when the list is already whole.
    void CompletaLista();
    void ReordenarLista(const QString& Ordem);
    void LimpandoLancamento();
    // The save check on the boxes (the core's rule): 0, 1, 2, 6, 9 (value box), then 4 and 5 for an
    // empty category box; -1 when complete.
    void CampoFaltando(int& Campo);
    // The movement and category names as the boxes hold them (Codigo and CodigoConta not set).
    Movimento LancamentoDigitado() const;
    NomesCategoria CategoriasDigitadas() const;
    // Writes the row (text, picture, Linhas) at `linha`, or appends it when linha is -1; returns the row.
    int PoeLinha(int linha, const LinhaBanco& valor);
    void TiraLinha(int linha);
    void MostraSaldos(const QString& atual, const QString& conciliado); // the two captions

    // ---- TransacaoRegistro.cpp (the entry frame) ----
    void ligaCampos(); // the boxes' and options' events; the constructor calls it
    void MostrarCheque(int Ly);
    void ExtraiCheque(int Ly);
    void PreenchendoLancamento(int Tipo);
    void EscolheTipo(int Tipo); // a kind option chosen
    void Inserindo();
    void Alterando();
    void Excluindo();
    void Gravando();
    void Cancelando();

Q_SIGNALS:
    void comandoExecutado(const QString& id); // a tool ran (after the dispatcher)

protected:
    void closeEvent(QCloseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void moveEvent(QMoveEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    bool event(QEvent* evento) override; // what's-this over a control: its help topic
    void keyPressEvent(QKeyEvent* evento) override;
    void contextMenuEvent(QContextMenuEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    QMenu* createPopupMenu() override { return nullptr; }

private:
    void montaComandos();                // TransacaoComandos.cpp
    void montaFundo();                   // Transacao.cpp: frame, list, balance line
    void poeListagem(const Listagem& l); // TransacaoListas.cpp: the rows written into the list

    comum::BarraComandos* menu_ = nullptr;
    comum::ListaLinhas* lista_ = nullptr;
    QGroupBox* frameCheque_ = nullptr;
    std::array<QRadioButton*, 4> tipo_{};
    std::array<comum::CaixaEntrada*, 7> textoC_{};
    comum::CampoNumero* vrCheque_ = nullptr;
    std::array<QCheckBox*, 3> checa_{};
    std::array<QLabel*, 2> valorSaldo_{};
    QLabel* saldoCheques_ = nullptr;
    QRect lugarSaldoCheques_; // its designed place, between the two balances
    QPixmap sim_, nao_;
    QEventLoop* laco_ = nullptr;
    bool carregada_ = false;
    bool contaExcluida_ = false;        // ContaSumiu said so: nothing more is read or said
    bool ordenaAoListar_ = false;       // the load's first fill comes sorted by Normal
    std::optional<Ordem> ordemDaLista_; // the sort the list's fill got, which CompletaLista gives too
    // Reconciliation: selection colours to restore.
    QColor corFundo_, corTexto_;
};

} // namespace banco
