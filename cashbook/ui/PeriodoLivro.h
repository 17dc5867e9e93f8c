#pragma once
// The cut-off dialog of the monthly archive, "Data Limite de Arquivamento": the day up to which
// (inclusive) the entries move, the latest entry's date offered.
//
//   QDate corte;
//   if (caixa::PeriodoLivro::Pergunta(banco, this, corte)) ...
#include <QDate>
#include <QDialog>

class QGroupBox;
class QPushButton;

namespace comum {
class BancoDados;
class CaixaEntrada;
} // namespace comum

namespace caixa {

class PeriodoLivro : public QDialog {
    Q_OBJECT
public:
    PeriodoLivro(comum::BancoDados& banco, QWidget* pai = nullptr);

    // Shows the dialog modally; true with the cut-off when the user confirmed a valid date. An empty
    // book gives "Não existe nenhum lançamento" and false without showing it.
    static bool Pergunta(comum::BancoDados& banco, QWidget* pai, QDate& corte);

    comum::CaixaEntrada* DataL() const { return dataL_; }
    QGroupBox* Flamula() const { return flamula_; }
    QPushButton* Botao(int indice) const; // 0 "OK", 1 "Cancelar"
    // The latest entry's date at load (invalid on an empty book), then the confirmed cut-off.
    QDate DataArquivamento() const { return data_; }
    bool Confirmado() const { return confirmado_; }

    // Outer size in twips; the client area is the title bar shorter.
    static constexpr int Largura = 4260;
    static constexpr int Altura = 3855;
    static constexpr int BarraTitulo = 405;

protected:
    void showEvent(QShowEvent* evento) override;
    void reject() override;

private:
    void BotaoClick(int indice);

    comum::CaixaEntrada* dataL_ = nullptr;
    QGroupBox* flamula_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancelar_ = nullptr;
    QDate data_;
    bool confirmado_ = false;
};

} // namespace caixa
