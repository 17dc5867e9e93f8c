#pragma once
// "Relação de Pagamentos": the instalments of the document on screen, as the window holds them
// (unsaved edits included), with the person block, days late and the open and paid columns.
#include "core/Documento.h"
#include "core/Moeda.h"
#include "reports/Relatorio.h"
#include <QList>
#include <QString>
#include <optional>

namespace comum {
class BancoDados;
}

namespace pagar {

// What the statement prints of the window: the header as shown and the instalment list's rows in
// the list's order.
struct DadosRelPagtos {
    bool Venda = false;
    QString NomeParte;          // the person picker's text while shown, else the header's name box
    qint64 CodigoParte = 0;     // the document's person, used when no person of that name and kind exists
    QString NumeroDocumento;    // stored form, without the mask's dash
    QString DataDocumento;      // the header's date text ("dd-mm-yyyy")
    comum::Moeda Total;         // the total as shown
    qint64 CodigoDocumento = 0; // the Venda row whose TaxaJuro prints; 0 for a document not yet saved
    // The rate to print instead of the stored one (a sale only); unset: read from the Venda row.
    std::optional<double> TaxaJuro;
    QList<LinhaPagto> Linhas;
};

// The statement's data from the document model as the window holds it: the header's stored values
// and the live instalments in the list's order (due date, then as entered). A window that shows
// other header texts (a picker being typed in) overwrites them afterwards.
DadosRelPagtos DadosDoDocumento(const Documento& doc);

class RelPagtos : public comum::Relatorio {
public:
    RelPagtos(comum::BancoDados& banco, const DadosRelPagtos& dados, const QString& caminhoLogo);

    // The totals as the last run added them (amounts as printed, rounded to cents).
    comum::Moeda SomaEfetuar() const { return somaEfetuar_; }
    comum::Moeda SomaEfetuado() const { return somaEfetuado_; }
    qint64 SomaDias() const { return somaDias_; }

protected:
    void Initialize() override;
    void ReportStart() override;
    void FetchData(bool& eof) override;
    void Format(comum::Secao& secao) override;

private:
    comum::BancoDados& banco_;
    DadosRelPagtos dados_;
    QString logo_;
    int linha_ = 0;
    comum::Moeda somaEfetuar_, somaEfetuado_;
    qint64 somaDias_ = 0; // full width: a long list never overflows it
};

} // namespace pagar
