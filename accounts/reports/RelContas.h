#pragma once
// The chart printout: one line per name down to the level of the current view, each level in its
// own indented column, every name above that level once as the heading of what lies under it,
// Categorias in capitals, a contents entry per line ("Despesas\Energia").
#include "reports/Relatorio.h"
#include <QSqlQuery>
#include <QString>
#include <memory>

namespace comum {
class BancoDados;
}

namespace contas {

class RelContas : public comum::Relatorio {
public:
    // NivelAtual: 1 Setor, 2 Grupo, 3 Conta, 4 Item (the level of the last account view).
    RelContas(comum::BancoDados& banco, int NivelAtual, const QString& caminhoLogo);
    ~RelContas() override;

    static QString Titulo(); // "Plano de Contas Financeiro"

protected:
    void Initialize() override;
    void ReportStart() override;
    void FetchData(bool& eof) override;
    void Format(comum::Secao& secao) override;
    void BeforePrint(comum::Secao& secao) override;
    void ReportEnd() override;

private:
    enum class Passo { Primeira, Mesma, Proxima };
    void leLinha();
    int maisFundo() const; // the deepest level with a name last printed, -1 none

    comum::BancoDados& banco_;
    int NivelAtual_;
    QString caminhoLogo_;
    std::unique_ptr<QSqlQuery> linhas_;
    bool temLinha_ = false;
    QString nomes_[5];     // the current row's names; null where the level's row is missing
    QString impressos_[5]; // the names last printed at each level
    Passo passo_ = Passo::Primeira;
};

} // namespace contas
