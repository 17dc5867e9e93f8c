#pragma once
// The warehouse's main window: one of three views at a time (tools, employees, tools in use) on a
// panel of its own, with the six navigation buttons under it, insert, alter, delete, save and the
// two tool reports. The program's state (current view, counters, edit flags) lives in the core
// (almox::estado()); the window fills its fields from the core and shows what the core answers.
// Split by concern:
//   AlmoxaForm.cpp          controls, load, entering and leaving a view, reopening, layout, close
//   AlmoxaFormComandos.cpp  menus and bands, the tool click, modes, insert, alter, delete
//   AlmoxaFormRegistro.cpp  counter, record display, navigation, field events, save and cancel
#include "core/Almoxarifado.h"
#include "core/GravandoAlmox.h"
#include "ui/JanelaPrincipal.h"
#include <QMap>
#include <QStringList>
#include <array>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace comum {
class BarraComandos;
class BotoesMovimento;
class CaixaEntrada;
class CampoData;
class Cursor;
} // namespace comum

namespace almox {

class AlmoxaForm : public comum::JanelaPrincipal {
    Q_OBJECT
public:
    explicit AlmoxaForm(QWidget* parent = nullptr);
    ~AlmoxaForm() override;

    // The stored row of the record when its alteration began (AlterandoRegistro), for the save.
    Retrato RetratoAlteracao;

    // --- AlmoxaForm.cpp ---
    // Enter (1) or leave (any other value) the view estado().PastaAtual.
    void Clicando(int Jeito);
    // Reopen the current view in its order and find estado().CodigoAtual of it again (after a save).
    void OrdenarRegistros();
    // Archive months loaded: save, cancel, alter and delete off.
    void VerificaMorto();
    // The current panel centred, the buttons under it; the measures the preview copies.
    void Refazer();
    // Nothing happens when the warehouse window is activated.
    void Ativando() {}

    // The name lists carry the tool's asset number with each name: the entry box keeps a number
    // per item, the window the text it stands for. An empty dado adds a plain name.
    void AdicionaItem(comum::CaixaEntrada* lista, const QString& texto, const QString& dado = {});
    // Replaces the whole list (one insertion: thousands of tools).
    void PreencheLista(comum::CaixaEntrada* lista, const QList<ItemLista>& itens);
    void PreencheLista(comum::CaixaEntrada* lista, const QStringList& nomes);
    // The asset number of the item at the 1-based position; empty when none.
    QString DadoItem(const comum::CaixaEntrada* lista, int posicao) const;
    // The 1-based position of the first item with that asset number (letter case aside); 0 none.
    int ProcuraDado(const comum::CaixaEntrada* lista, const QString& dado) const;

    // --- AlmoxaFormComandos.cpp ---
    // The tool-click handling of every menu item and band button.
    void CliqueFerramenta(const QString& id);
    // "Visualizar", "Inserir" or "Alterar"; any other text changes nothing.
    void HabilitaModo(const QString& Modo);
    void MostraMovimento(bool Visivel);
    void InserindoRegistro();
    void AlterandoRegistro();
    void ExcluindoRegistro();

    // --- AlmoxaFormRegistro.cpp ---
    // Counter in panel 3, the buttons' enabling and focus, then MostraRegistro.
    void NumerandoRegistro();
    void MostraRegistro();
    void LimpandoCampos();
    void Movimento_Click(int indice);
    // 0 saves the pending record, 1 cancels it; both end in view mode unless a refusal keeps it.
    void Gravando(int BotaoIndice);

    // Controls, by their names.
    comum::BarraComandos* Menu() const { return menu_; }
    QWidget* Pasta(int i) const { return pasta_[static_cast<size_t>(i)]; }
    QGroupBox* Flamula(int i) const { return flamula_[static_cast<size_t>(i)]; }
    QLabel* Label1(int i) const { return label1_.value(i); }
    // 0 name, 1 asset number, 2 purchase date (a CampoData), 3 where the tool is.
    comum::CaixaEntrada* Texto(int i) const { return texto_[static_cast<size_t>(i)]; }
    comum::CampoData* DataCompra() const;
    QGroupBox* SSFrame1() const { return ssFrame1_; }
    QRadioButton* Opcao(int i) const { return opcao_[static_cast<size_t>(i)]; }
    QPlainTextEdit* Anotacao() const { return anotacao_; }
    comum::CaixaEntrada* TextoF() const { return textoF_; }
    // 0 tool, 1 its asset number, 2 employee, 3 lending date, 4 return date (3 and 4 CampoData).
    comum::CaixaEntrada* TextoC(int i) const { return textoC_[static_cast<size_t>(i)]; }
    comum::CampoData* DataC(int i) const; // i = 3 or 4
    QCheckBox* Funciona() const { return funciona_; }
    QPushButton* Movimento(int i) const;
    comum::BotoesMovimento* Botoes() const { return botoes_; }
    // The view's recordset (the core's cursor); null while it is closed.
    comum::Cursor* Dados(int v) const;

protected:
    bool carrega() override;
    bool podeFechar() override;
    void fechando() override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    // AlmoxaForm.cpp
    void montaPastas();
    void montaBotoes();
    // The name lists of a view from its recordset, as Clicando fills them.
    void PreencheListas(int v);
    // AlmoxaFormComandos.cpp
    void montaComandos();
    // AlmoxaFormRegistro.cpp: the field events (Enter on the options, focus, picks).
    void ligaCampos();
    void Texto_GotFocus(int indice);
    void TextoC_GotFocus(int indice);
    void TextoC_Escolheu(int indice);

    comum::BarraComandos* menu_ = nullptr;
    std::array<QWidget*, 3> pasta_{};
    std::array<QGroupBox*, 3> flamula_{};
    QMap<int, QLabel*> label1_;
    std::array<comum::CaixaEntrada*, 4> texto_{};
    QGroupBox* ssFrame1_ = nullptr;
    std::array<QRadioButton*, 3> opcao_{};
    QPlainTextEdit* anotacao_ = nullptr;
    comum::CaixaEntrada* textoF_ = nullptr;
    std::array<comum::CaixaEntrada*, 5> textoC_{};
    QCheckBox* funciona_ = nullptr;
    comum::BotoesMovimento* botoes_ = nullptr;
    QStringList dadosItens_; // the texts the lists' item numbers stand for (number = index + 1)

    // What the display and the save keep between calls (AlmoxaFormRegistro.cpp).
    struct Edicao;
    struct ApagaEdicao {
        void operator()(Edicao* e) const;
    };
    std::unique_ptr<Edicao, ApagaEdicao> edicao_;
};

} // namespace almox
