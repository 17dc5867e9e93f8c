#pragma once
// The cut-off dialog of the monthly archive, "Data Limite de Arquivamento": the day up to which
// (inclusive) the entries move, the latest entry's date offered.
//
//   QDate corte;
//   if (caixa::PeriodoLivro::Pergunta(banco, this, corte)) ...
#include <QDate>
#include <QDialog>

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
    QDate DataArquivamento() const { return data_; }

private:
    comum::CaixaEntrada* dataL_ = nullptr;
    QDate data_;
};

} // namespace caixa
