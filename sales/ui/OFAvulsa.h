#pragma once
// The stand-alone fabrication orders window, modal over the sales window: it browses the open
// stand-alone orders and enters, proposes from the minimum stock, alters, deletes, saves, cancels
// and prints them. Split by concern:
//   OFAvulsa.cpp          controls, load, commands, modes, navigation and counter, layout, closing
//   OFAvulsaItens.cpp     the item entry (kind, line, product, unit, quantity) and the item list
//   OFAvulsaRegistro.cpp  show, new, alter, delete, check, save and cancel, the minimum-stock proposal
// The rows themselves are read and written by core/OrdemAvulsa.h; nothing is held in the database
// while the window waits, and a new order takes its number when its save writes it.
#include "core/EmissaoOrdem.h"
#include "core/OrdemAvulsa.h"
#include <QDialog>
#include <QList>
#include <QMap>
#include <QString>
#include <array>

class QFrame;
class QLabel;
class QMainWindow;
class QPushButton;

namespace comum {
class BancoDados;
class BarraComandos;
class BarraStatus;
class BotoesMovimento;
class CaixaEntrada;
class CampoData;
class CampoMascara;
class CampoNumero;
class EditorLinhas;
class ListaLinhas;
} // namespace comum

namespace vendas {

class VendForm;

// Creates the window, loads it and shows it modally; returns when it closes.
void MostraOFAvulsa(VendForm& janela);

class OFAvulsa : public QDialog {
    Q_OBJECT
public:
    explicit OFAvulsa(VendForm& janela);
    ~OFAvulsa() override;

    VendForm& janelaVendas() const { return janela_; }
    comum::BancoDados& banco() const;

    // ---- Window state ----
    QString NumeroOrdem;             // NumeroDocto of the order on show, or the proposal of a new one
    qint64 NumOrdem = 0;             // its NumOrdem; 0 for a new order until its save
    int TotalRegistros = 0;          // open stand-alone orders in the list
    int RegistroAtual = 0;           // 1-based position of the order on show (0 with none)
    bool DadosCorretos = false;      // the last check before a save passed
    bool ItensAlterados = false;     // the last save rewrote the items
    ItensAvulsos VetorProd;          // the item array (element 0 unused; a removed line keeps quantity 0)
    ItensAvulsos VetorGuardado;      // the items as stored when the order was shown
    int LinhaProd = 0;               // the row last chosen in ListaProd
    QString UltimoTipo, UltimaLinha; // kind and line of the last line saved
    // The orders browsed (OrdemFabrica): read at load and after a delete, kept by the saves.
    const QList<OrdemAvulsa>& Ordens() const { return ordens_; }

    // ---- Controls, by their names ----
    comum::BarraComandos* Menu() const { return menu_; }
    comum::BarraStatus* Status() const { return status_; }
    QFrame* Pasta() const { return pasta_; }
    comum::CampoMascara* NumeroDocumento() const { return numeroDocumento_; }
    comum::CampoData* DataEmissao() const { return dataEmissao_; }
    comum::CaixaEntrada* Combo(int i) const { return combo_[static_cast<size_t>(i)]; } // 0 kind, 1 line, 2 product
    comum::CaixaEntrada* UnidProd() const { return unidProd_; }
    comum::CampoNumero* QdeProd() const { return qdeProd_; }
    QPushButton* BotaoProd(int i) const { return botaoProd_[static_cast<size_t>(i)]; } // 0..2
    comum::ListaLinhas* ListaProd() const { return listaProd_; }
    QLabel* Label1(int i) const { return label1_.value(i); } // 0, 1, 2, 6, 7
    QPushButton* Movimento(int i) const;                     // 0..3
    comum::EditorLinhas& editor() const { return *editor_; }

    // ---- OFAvulsa.cpp ----
    // The load: panels, bands, the orders, the navigation row, browsing mode, the first order.
    void Carrega();
    // Every tool of the menu and the bands: click sound, then the command.
    void CliqueFerramenta(const QString& id);
    // "Visualizar", "Inserir" or "Alterar"; any other text changes nothing.
    void MudandoModo(const QString& Modo);
    void Navegar(bool mostra);
    void PosicionandoMovimento(QWidget* controle, bool mostra);
    // The counter in status panel 2, the navigation buttons, and the order on show.
    void NumerandoRegistro();
    // The orders read again; their count.
    int TotalDeRegistros();
    // The order with that key becomes current when it is in the list.
    void SetarOrdem(qint64 chave);
    void Movimento_Click(int indice);
    // The closing: a line in edit is ended; an order being entered or altered asks first.
    // True when the window may close (the edit, if any, cancelled).
    bool Fechando();
    // What report 5 prints: the number, the date and the item list as shown.
    OrdemAvulsaImpressa Impressa() const;

    // ---- OFAvulsaItens.cpp ----
    void BotaoProd_Click(int indice);
    // The item fields and the issue date enabled (a line in edit) or not; the buttons' captions.
    void HabilitaProd(bool habilita);
    // The first blank item field (0 kind, 1 line, 2 product, 3 unit, 4 quantity), -1 when none.
    int PodeGravarProd() const;
    // A row into the current-item values.
    void ExtraiProd(int linha);
    // A row into the item fields, selected; 0 takes the first selected row.
    void MostrarProd(int linha);
    void LimpaProd();
    void ReordenarListaProd();
    // Cancels a line still in edit.
    void CancelandoItem();
    // A line is in edit (BotaoProd(0) reads "Gravar Item").
    bool ItemAberto() const;
    // The product the line in edit was shown or chosen with (0 none).
    qint64 CodigoEscolhido() const { return codigoProduto_; }

    // ---- OFAvulsaRegistro.cpp ----
    void MostraOrdem();
    void LimpandoOrdem();
    void InserindoOrdem();
    void AlterandoOrdem();
    void ExcluindoOrdem();
    void VerificaDados();
    // 0 saves the order being entered or altered, 1 cancels it.
    void GravandoOrdem(int Modo);
    void EstoqueMinimo();

protected:
    void reject() override;
    void resizeEvent(QResizeEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void montaComandos();
    void montaPasta();
    void montaEditor();
    void posiciona();     // the panel centred, the navigation row under it
    void encerraEdicao(); // the end of a save or cancel
    void mostraAvisos(const AvisosReserva& avisos);
    void preencheListas(); // the line and product lists for the kind and line shown
    void escolheTipo();
    void escolheLinha();
    void escolheProduto();
    void carregaItem(int linha);
    QString gravaItem(int indice);
    void adicionaLinha(const ItemAvulso& item);

    VendForm& janela_;
    QList<OrdemAvulsa> ordens_;
    // The current-item values ExtraiProd fills.
    struct ItemExtraido {
        QString Tipo, NomeLinha, NomeProduto, NomeUnidade, QdeTexto;
        double Quantidade = 0;
    } itemExtraido_;
    qint64 codigoLinha_ = 0;   // the line last chosen in Combo(1)
    qint64 codigoProduto_ = 0; // the product of the line in edit

    int larguraDica_ = 4500; // twips of status panel 1
    QMainWindow* interna_ = nullptr;
    comum::BarraComandos* menu_ = nullptr;
    comum::BarraStatus* status_ = nullptr;
    QWidget* central_ = nullptr;
    QFrame* pasta_ = nullptr;
    comum::CampoMascara* numeroDocumento_ = nullptr;
    comum::CampoData* dataEmissao_ = nullptr;
    std::array<comum::CaixaEntrada*, 3> combo_{};
    comum::CaixaEntrada* unidProd_ = nullptr;
    comum::CampoNumero* qdeProd_ = nullptr;
    std::array<QPushButton*, 3> botaoProd_{};
    comum::ListaLinhas* listaProd_ = nullptr;
    QMap<int, QLabel*> label1_;
    comum::BotoesMovimento* movimento_ = nullptr;
    comum::EditorLinhas* editor_ = nullptr;
};

} // namespace vendas
