#pragma once
// The report tree: the user picks product lines and products for the report named by the main
// window's TipoRelatorio; confirming marks them in Produtos.Marca and opens the report.
// The tree is filled and the marks cleared when the window is made, so a look at another window
// and back never drops the choices; with no line to list the message is shown there and exec()
// returns at once.
#include "ui/ImprimeRelatorio.h"
#include <QDialog>
#include <QList>
#include <QString>
#include <array>

class QFrame;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace produtos {

class Produtela;

// What differs between the four reports of the tree.
struct TipoDeRelatorio {
    QString titulo;                   // caption of the title strip
    int imagem = -1;                  // picture shown (Imagem 0..3)
    bool semInsumosBase = false;      // the price table leaves out the lines with codes 1 and 2
    int numero = 0;                   // report number for ImprimeRelatorio
    QString mensagem, tituloMensagem; // shown when nothing is marked
};
// The row for a TipoRelatorio; an empty one (numero 0) for any other text.
TipoDeRelatorio DadosDoTipo(const QString& tipoRelatorio);

class ArvForma : public QDialog {
    Q_OBJECT
public:
    // Pictures of the tree's nodes.
    enum Figura { NaoEscolhido = 1, Escolhido = 2, RaizFechada = 3, RaizAberta = 4 };

    explicit ArvForma(Produtela& janela, QWidget* parent = nullptr);
    ~ArvForma() override;

    // With no line listed the window has already said so and closes without showing.
    int exec() override;

    // The designs the confirmation opens (tests put their own); the program's four by default.
    void DefineRelatorios(comum::ListaRelatorios lista) { lista_ = std::move(lista); }

    // Controls, by their names.
    QFrame* PainelEscolha() const { return painel_; }
    QLabel* Escolha() const { return escolha_; }
    QLabel* Imagem(int i) const { return imagem_[static_cast<size_t>(i)]; }
    QTreeWidget* Arv() const { return arv_; }
    QPushButton* BotaoEscolha(int i) const { return botao_[static_cast<size_t>(i)]; }

    // A node's picture (Figura) and the product code it stands for (0 for the root and lines).
    static int FiguraDe(const QTreeWidgetItem* no);
    static qint64 CodigoDe(const QTreeWidgetItem* no);
    // The tag of a node: "Linhas", "Produtos" or empty for the root.
    static QString TagDe(const QTreeWidgetItem* no);

    bool SemLinhas() const { return semLinhas_; }

    // Size of the window, in twips, and its top-left corner on a screen of the given size: centred
    // across, with 65 % of the free height above it.
    static constexpr int LarguraTwips = 4932;
    static constexpr int AlturaTwips = 4536;
    static QPoint Posicao(int larguraTelaTwips, int alturaTelaTwips);

    // The node rules, as a click gives them.
    void Arv_NodeClick(QTreeWidgetItem* no);
    void BotaoEscolha_Click(int indice);

private:
    void ColocaDados();
    // The codes of the chosen product nodes, in tree order.
    QList<qint64> Escolhidos() const;
    bool ColocaDadosMarca();
    void Confirma();
    void Posiciona();
    void defineFigura(QTreeWidgetItem* no, int figura);
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    Produtela& janela_;
    comum::ListaRelatorios lista_;
    QFrame* painel_ = nullptr;
    QLabel* escolha_ = nullptr;
    std::array<QLabel*, 4> imagem_{};
    QTreeWidget* arv_ = nullptr;
    QTreeWidgetItem* raiz_ = nullptr;
    std::array<QPushButton*, 3> botao_{};
    bool semLinhas_ = false;
};

} // namespace produtos
