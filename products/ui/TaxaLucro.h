#pragma once
// The input-cost and BDI sheet: costs, rates and stock of many products edited at once, in the
// mode the products window chose (TipoPlanilha "Insumos": the inputs, with their cost; "Produtos":
// the products, cost locked). Rows are read once, when the sheet opens; the save writes only the
// rows and cells the user edited, and a refused save keeps the sheet open with the edits.
#include "core/GravandoTabela.h"
#include <QDialog>
#include <QHash>
#include <QSet>
#include <array>
#include <vector>

class QToolButton;

namespace comum {
class BarraStatus;
class Grade;
} // namespace comum

namespace produtos {

class Produtela;

class TaxaLucro : public QDialog {
    Q_OBJECT
public:
    explicit TaxaLucro(Produtela& janela, QWidget* parent = nullptr);

    // The sheet's columns.
    enum Coluna {
        ColNome = 1,
        ColUnidade,
        ColCusto,
        ColPerda,
        ColCustoComPerda,
        ColLucro,
        ColMinimo,
        ColFisico,
        ColReservado,
        ColDisponivel,
        ColCodigo
    };

    bool TabelaAlterada = false;
    int UnidadeLargura = 0; // twips: the width of one column unit
    bool Insumos() const { return insumos_; }
    // Rows of the grid: products plus one line row per change of line name.
    int Linhas() const { return linhas_; }

    comum::Grade* Tabela() const { return tabela_; }
    QToolButton* BotaoGravar(int indice) const { return botoes_.at(static_cast<size_t>(indice)); }
    QWidget* BarraEditar() const { return barraEditar_; }
    comum::BarraStatus* Status() const { return status_; }

    // The first status panel; an empty text shows the default hint.
    void Avisando(const QString& texto);
    // 0 save (when changed) and close, 1 close without saving, 2 print after a question.
    void BotaoGravar_Click(int indice);
    // Writes the edited rows. false, with the edits kept, when the archive is loaded, the save was
    // refused or the database failed (the message shown); false too when cells another PC changed
    // since the sheet read them were left unwritten: the message names them and the sheet is read
    // again, the rest saved.
    bool GravandoTabela();
    // What the save would write now: one entry per edited product row.
    std::vector<EdicaoTabela> Edicoes() const;

    // (inner width in twips − 400) / 10, halves to even.
    static int UnidadeDaLargura(int larguraTwips);

public Q_SLOTS:
    // Escape and the close box: asks to save pending edits unless the archive is loaded.
    void reject() override;

protected:
    void showEvent(QShowEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Tabelando();
    void PreenchendoTabela(const std::vector<ProdutoTabela>& produtos);
    void Relendo(); // the rows again as stored now
    void mudou(int col, int row);
    void cliqueDireito(int col, int row);
    bool linhaDeProduto(int row) const;

    Produtela& janela_;
    bool insumos_ = true;
    comum::Grade* tabela_ = nullptr;
    QWidget* barraEditar_ = nullptr;
    std::array<QToolButton*, 3> botoes_{};
    comum::BarraStatus* status_ = nullptr;
    int linhas_ = 0;
    int ultimoBotao_ = 0;
    bool mostrada_ = false;
    QHash<int, QSet<int>> editadas_;  // grid row -> the columns the user changed
    QHash<int, ProdutoTabela> lidos_; // grid row -> the product as the sheet read it
};

} // namespace produtos
