#pragma once
// "Relatório do Livro Caixa": the entries of a period in date order, with the opening balance, the
// running amount and the closing balance, under the window's view; and "Relatório do Livro Caixa
// Filtrado" (RelCaixaMarca): the entries the last search marked, with receipts minus payments.
// Both list their rows in the table of contents by month.
#include "core/LeituraPorPartes.h"
#include "core/LivroCaixa.h"
#include "core/Moeda.h"
#include "reports/Relatorio.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>
#include <vector>

namespace comum {
class BancoDados;
}

namespace caixa {

// What both designs share: the page header, the column titles, the detail, the page footer, the
// rows read a part at a time as the pages are made, the running amount and the table of contents.
class RelLivro : public comum::Relatorio {
public:
    // Receipts minus payments of the rows fetched so far, from the opening amount.
    comum::Moeda acumulado() const { return acumulado_; }

    // "Março/2009\02/03/2009": the month node and the row's date under it.
    static QString MarcadorDoDia(const QDate& dia);

protected:
    RelLivro(comum::BancoDados& banco, const QString& caminhoLogo, const QString& titulo);

    // The orientation question, A4 and the margins, the logo; then the read of the rows of Ordalim
    // in `origem` (Ordalim, or a join with it) under `filtro` (a WHERE's terms, bound to
    // `parametros`) in the order of chaveData then chaveCodigo, the running amount from `inicial`.
    void Inicia(const QString& origem, const QString& filtro, const QVariantList& parametros, comum::Moeda inicial,
                const QString& chaveData = QStringLiteral("Ordalim.Data"),
                const QString& chaveCodigo = QStringLiteral("Ordalim.Codigo"));

    // The read alone, as Inicia starts it; the running amount goes on.
    void Le(const QString& origem, const QString& filtro, const QVariantList& parametros,
            const QString& chaveData = QStringLiteral("Ordalim.Data"),
            const QString& chaveCodigo = QStringLiteral("Ordalim.Codigo"));
    // Called when more than saltoMaximo_ rows in a row were not among somente_: the design may
    // start another read (Le) of the rows after this key and clear somente_.
    virtual void SaltoLongo(const QVariant& data, qint64 codigo) {
        Q_UNUSED(data);
        Q_UNUSED(codigo);
    }

    void FetchData(bool& eof) override;
    void Format(comum::Secao& secao) override;
    void AfterPrint(comum::Secao& secao) override;
    void ReportEnd() override;

    comum::BancoDados& banco_;
    comum::Moeda acumulado_;
    // When not empty, only the rows whose code is set here print (set after Inicia).
    std::vector<bool> somente_;
    qint64 saltoMaximo_ = 0;

private:
    struct Linha {
        QDate Data;
        QString Historico;
        bool Entrada = false;
        comum::Moeda Valor;
    };
    QString logo_;
    std::optional<comum::LeituraPorPartes> leitura_;
    std::optional<Linha> atual_; // the row fetched last
};

class RelCaixa : public RelLivro {
public:
    RelCaixa(comum::BancoDados& banco, const QString& caminhoLogo, Visao visao, comum::Moeda saldoInicial,
             const QDate& inicio, const QDate& fim);

    comum::Moeda saldoPeriodoInicial() const { return inicial_; }

protected:
    void ReportStart() override;
    void Format(comum::Secao& secao) override;

private:
    Visao visao_;
    comum::Moeda saldoInicial_, inicial_;
    QDate inicio_, fim_;
};

class RelCaixaMarca : public RelLivro {
public:
    RelCaixaMarca(comum::BancoDados& banco, const QString& caminhoLogo);

protected:
    void ReportStart() override;
    void ReportEnd() override;
    void Format(comum::Secao& secao) override;
    void SaltoLongo(const QVariant& data, qint64 codigo) override;

private:
    void ApagaTabelas();
    // The marked entries' places in date order, in a private table with its index.
    void CriaTabelaMarcados();
};

} // namespace caixa
