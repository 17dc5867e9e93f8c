#pragma once
// The report-definition editor: a small borderless dialog, dragged by its panel or picture, with
// the report's name and the tree of the whole chart. It works on the main window's state
// (ModoRelatorio, NomeRelatorioAtual, CodigoRelatorioAtual, the report list) as its caller left it.
#include "core/DefinicoesRelatorio.h"
#include <QDialog>
#include <QPoint>
#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace contas {

class Contas;
class ArvoreContas;

class ArvRelat : public QDialog {
    Q_OBJECT
public:
    explicit ArvRelat(Contas& janela);
    // Shows the editor modally in the window's ModoRelatorio; afterwards ModoRelatorio is 0 and
    // NomeRelatorioAtual holds the name box's text.
    void Abre();

    // Size of the window, in twips, and its top-left corner on a screen of the given size: centred
    // across, somewhat below the middle.
    static constexpr int LarguraTwips = 6105;
    static constexpr int AlturaTwips = 5700;
    static QPoint Posicao(int larguraTelaTwips, int alturaTelaTwips);

    // Controls, by their names.
    QFrame* PainelEscolha() const { return painel_; }
    QLineEdit* NomeDoRelatorio() const { return nome_; }
    ArvoreContas* Arv() const { return arv_; }
    QLabel* Imagem() const { return imagem_; }
    QPushButton* BotaoEscolha(int i) const { return botao_[static_cast<size_t>(i)]; }

    void BotaoEscolha_Click(int indice);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void reject() override;

private:
    ArvoreRelatorio ColocaDados(); // the whole chart, marks "Nenhum"; errors reported
    bool ContasSalvar();           // false when refused or failed: the editor stays open
    void Fecha();                  // the hand-over of both buttons, then hides

    Contas& janela_;
    QFrame* painel_ = nullptr;
    QLineEdit* nome_ = nullptr;
    ArvoreContas* arv_ = nullptr;
    QLabel* imagem_ = nullptr;
    std::array<QPushButton*, 3> botao_{};
};

} // namespace contas
