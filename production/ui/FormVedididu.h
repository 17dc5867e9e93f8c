#pragma once
// The production program's main window: one production report at a time, its lines against the
// open fabrication orders, the browse through every report and the printed forms, reports and
// chart. Split by concern, each file owned by its procedures:
//   FormVedididu.cpp           controls, load, activation, layout, keys, closing
//   FormVedididuComandos.cpp   menus, bands, pop-ups, hints, modes, the dispatcher, the printed
//                              forms, reports and chart, the program switch
//   FormVedididuMovimento.cpp  the browse and filter rows, the record counter, the search result
//   FormVedididuItens.cpp      the line entry (the nine-column rows, the quantity link, the keys)
//   FormVedididuRegistro.cpp   showing, starting, checking, deleting, saving and cancelling a report
//
// Program-wide flags live in comum::programa(): EstaInserindo / EstaAlterando, PrincipalCarregado,
// ModuloEscolhido, MedidasPrincipal, NomeUsuario, the period picker's PeriodoInicial /
// PeriodoFinal / FoiConfirmado. Everything else of the program's main module is on the window.
#include "core/OrdensProducao.h"
#include "core/PeriodoProducao.h"
#include "core/RelatorioProducao.h"
#include "sales/core/Reserva.h"
#include "ui/ImprimeRelatorio.h"
#include "ui/JanelaPrincipal.h"
#include <QMap>
#include <QString>
#include <array>
#include <memory>
#include <optional>

class QGroupBox;
class QLabel;
class QPushButton;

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
class EditorLinhas;
class ListaLinhas;
} // namespace comum

namespace producao {

class ProcVedididu;

class FormVedididu : public comum::JanelaPrincipal {
    Q_OBJECT
public:
    explicit FormVedididu(QWidget* parent = nullptr);
    ~FormVedididu() override;

    comum::BancoDados& banco() const;

    // ---- State of the main module ----
    bool MortoCarregado = false;         // DadosEmpresa.Morto at load: no insert, alter or delete this run
    QString CaminhoLogo;                 // company logo for the printed forms and reports
    int TotalRegistros = 0;              // reports in DadosOrdem
    int RegistroAtual = 0;               // 1-based position of the report shown; 0 when there is none
    int TotalMarcados = -1;              // found count of the last search: -1 cancelled, 0 none
    int PosicaoFiltro = 0;               // position among the marked reports in the filtered browse
    qint64 RelatorioAtual = 0;           // NumRelatorio of the report on show (last shown or saved)
    qint64 RelatorioAlterado = 0;        // NumRelatorio of the report whose alteration is under way
    std::optional<qint64> MarcadorSalvo; // bookmark of DadosOrdem when an edit started (cancel)
    bool Confirmado = false;             // the last period picker or sheet-count dialog was confirmed
    bool DadosOk = false;                // the last VerificaDados passed
    int CampoFaltante = -1;              // PodeGravarProd's last answer taken by VerificaDados
    QString TituloGrafico;               // title of the production chart
    bool NumeroDuplicado = false;        // the number check found another report's number
    // The consumption tab's warnings already shown: each is shown once a run, not on every report.
    vendas::AvisosReserva AvisosMostrados;

    // ---- Line entry (FormVedididuItens.cpp) ----
    ItensRelatorio Itens;       // current item array: positions 1..n, element 0 empty
    ItensRelatorio Guardados;   // as read from the database when the report was shown
    ItemRelatorio ItemVedididu; // the current item (ExtraiProd, MostrarProd, the line save)
    ItensEmAlteracao Alteracao; // lines of this report taken into alteration, held in memory
    QString UltimaOrdem;        // order of the last line saved, for the next new line
    double Disponivel = 0;      // what the chosen order still owes of the chosen product
    bool QdeAtiva = false;      // the quantity link: a change of one field recomputes the other
    int LinhaProd = 0;          // row last chosen in ListaProd
    // The fingerprint of the report shown, read with it: the save compares with it.
    QByteArray ImpressaoMostrada;

    // DadosOrdem: every report, "SELECT * FROM VendaOrdemProd ORDER BY DataEmissao, NumRelatorio".
    // Null before the load opened it.
    comum::Cursor* DadosOrdem() const { return dadosOrdem_.get(); }
    void ReabreDadosOrdem(); // opens (or reopens) it, on its first row

    // ---- Controls, by their names ----
    comum::BarraComandos* Menu() const { return menu_; }
    comum::BarraStatus* Status() const { return comum::JanelaPrincipal::Status(); }
    comum::Abas* Pasta() const { return pasta_; } // tab 0 "Relatório da Produção", tab 1 "Consumo e Produtividade"
    comum::CampoMascara* NumeroRel() const { return numeroRel_; } // "MAA-####"
    comum::CampoData* DataVedididu() const { return dataVedididu_; }
    // 0..3 typed (HomemConcreto, HomemFerragem, ConsumoCimento, ConsumoFerragem); 4..11 computed.
    comum::CaixaEntrada* Consumo(int i) const { return consumo_[static_cast<size_t>(i)]; }
    comum::CaixaEntrada* Combo(int i) const { return combo_[static_cast<size_t>(i)]; } // 0 order, 1 product
    comum::CaixaEntrada* Campo(int i) const { return campo_[static_cast<size_t>(i)]; } // 0 customer, 1 sale
    comum::CaixaEntrada* UnidProd() const { return unidProd_; }
    comum::CampoNumero* QdeProd() const { return qdeProd_; }
    comum::CampoNumero* QdeFalta() const { return qdeFalta_; }
    comum::ListaLinhas* ListaProd() const { return listaProd_; }
    QPushButton* BotaoProd(int i) const { return botaoProd_[static_cast<size_t>(i)]; } // 0..2
    comum::EditorLinhas* Editor() const { return editor_; } // the line entry's buttons and rows
    QGroupBox* SSFrame1(int i) const { return ssFrame1_.value(i); }
    QGroupBox* SSFrame2() const { return ssFrame2_; }
    QLabel* Label1(int i) const { return label1_.value(i); }
    // The browse rows (created by montaMovimento): Movimento(0..5), MoveFiltro(0..4).
    comum::BotoesMovimento* Botoes() const { return botoes_; }
    QPushButton* Movimento(int i) const;
    QPushButton* MoveFiltro(int i) const;
    bool NavegacaoVisivel() const; // Movimento(0) shown
    bool FiltroVisivel() const;    // MoveFiltro(0) shown
    // The search dialog, created on first use and kept for the run.
    ProcVedididu* Procura();

    // ---- FormVedididu.cpp ----
    void Ativando();        // every activation: pointer, focus, counter
    int TotalDeRegistros(); // DadosOrdem refreshed; its report count
    void MovimentoVisivel(bool Jeito);
    void Layout();

    // ---- FormVedididuComandos.cpp ----
    void HabilitaModo(const QString& Modo); // "Visualizar", "Inserir", "Alterar"; any other changes nothing
    void MenuBotao(QWidget* Controle);      // ID_EditarE while browsing, ID_ArquivoE while editing
    QString PopupDoMenu() const;            // the pop-up MenuBotao opens now
    void CliqueFerramenta(const QString& id);
    // The printed forms and reports: 1 blank sheets (QdeFolhas), 2 orders not produced, 3 input
    // consumption and 4 products produced in Periodo (nothing without one).
    void ImprimeRelatorio(int Numero, int QdeFolhas = 0, const std::optional<PeriodoProducao>& Periodo = {});

    // ---- FormVedididuMovimento.cpp ----
    void montaMovimento(); // creates the two rows once; the constructor calls it
    void NumerandoRegistro();
    void ResultadoFiltro();
    void PosicionandoMovimento(QWidget* Controle, bool Jeito);
    void MoveFiltroVer(QWidget* Controle, bool Jeito);
    void Movimento_Click(int indice);
    void MoveFiltro_Click(int indice);
    void SaiDoFiltro(); // leaves the filtered browse before a command (rows swapped, counter)

    // ---- FormVedididuItens.cpp ----
    void ligaItens(); // the line entry's editor and the entry fields' events; the constructor calls it
    void HabilitaProd(bool Jeito);
    void MostrarProd(int Ly);
    void ExtraiProd(int Ly);
    int PodeGravarProd() const;
    void LimpaProd();
    void AlterandoItem();
    // The open orders read into the order list, the orders under alteration included.
    void LeOrdens();
    void EnterCampo(int KeyAscii);

    // ---- FormVedididuRegistro.cpp ----
    void MostraRelatorio();
    void LimpandoCampos();
    void InserindoRelatorio();
    void AlterandoRelatorio();
    void VerificaNumeroRel(); // NumeroRel lost the focus
    void ExcluindoRelatorio();
    void VerificaDados();
    void Gravando(int Modo); // 0 save, 1 cancel
    void VaiNaFicha(qint64 Codex);
    // The "Consumo e Produtividade" figures (fields 4..11) of the lines and typed fields 0..3.
    void MostraContas();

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
    void montaComandos(); // FormVedididuComandos.cpp
    void montaPasta();

    comum::BarraComandos* menu_ = nullptr;
    comum::Abas* pasta_ = nullptr;
    comum::CampoMascara* numeroRel_ = nullptr;
    comum::CampoData* dataVedididu_ = nullptr;
    std::array<comum::CaixaEntrada*, 12> consumo_{};
    std::array<comum::CaixaEntrada*, 2> combo_{}, campo_{};
    comum::CaixaEntrada* unidProd_ = nullptr;
    comum::CampoNumero *qdeProd_ = nullptr, *qdeFalta_ = nullptr;
    comum::ListaLinhas* listaProd_ = nullptr;
    std::array<QPushButton*, 3> botaoProd_{};
    comum::EditorLinhas* editor_ = nullptr;
    QMap<int, QGroupBox*> ssFrame1_;
    QGroupBox* ssFrame2_ = nullptr;
    QMap<int, QLabel*> label1_;
    comum::BotoesMovimento* botoes_ = nullptr;
    QObject* estadoItens_ = nullptr; // the line entry's state and event filter (FormVedididuItens.cpp)
    ProcVedididu* procura_ = nullptr;
    std::unique_ptr<comum::Cursor> dadosOrdem_;
};

// The program's report list: 1 the production sheets (QdeFolhas of them, none for 0), 2 the orders not
// produced, 3 the consumption and 4 the production of the period (none without one); the database
// must outlive the list.
comum::ListaRelatorios RelatoriosVedididu(comum::BancoDados& banco, const QString& caminhoLogo, int QdeFolhas,
                                          const std::optional<PeriodoProducao>& Periodo);

} // namespace producao
