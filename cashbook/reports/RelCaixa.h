#pragma once
// "Relatório do Livro Caixa": the entries of a period in date order, with the opening balance, the
// running amount and the closing balance, under the window's view; and "Relatório do Livro Caixa
// Filtrado" (RelCaixaMarca): the entries the last search marked, with receipts minus payments.
// Both list their rows in the table of contents by month.
#include "core/LivroCaixa.h"
#include "core/Moeda.h"
#include "reports/Relatorio.h"
#include <QDate>
#include <QString>

namespace comum {
class BancoDados;
}

namespace caixa {

class RelCaixa : public comum::Relatorio {
public:
    RelCaixa(comum::BancoDados& banco, const QString& caminhoLogo, Visao visao, comum::Moeda saldoInicial,
             const QDate& inicio, const QDate& fim);

    comum::Moeda saldoPeriodoInicial() const { return inicial_; }
    comum::Moeda acumulado() const { return acumulado_; }

protected:
    void ReportStart() override;
    void FetchData(bool& eof) override;
    void Format(comum::Secao& secao) override;
    void AfterPrint(comum::Secao& secao) override;

private:
    comum::BancoDados& banco_;
    QString logo_;
    Visao visao_;
    comum::Moeda saldoInicial_, inicial_, acumulado_;
    QDate inicio_, fim_;
};

class RelCaixaMarca : public comum::Relatorio {
public:
    RelCaixaMarca(comum::BancoDados& banco, const QString& caminhoLogo);

    comum::Moeda acumulado() const { return acumulado_; }

protected:
    void ReportStart() override;
    void FetchData(bool& eof) override;
    void Format(comum::Secao& secao) override;
    void AfterPrint(comum::Secao& secao) override;

private:
    comum::BancoDados& banco_;
    QString logo_;
    comum::Moeda acumulado_;
};

} // namespace caixa
