#pragma once
// The frame the period reports share: the orientation question, A4 and the margins, the logo, the
// page header with "Impresso: " and "Período: De ... a ...", the column headings on every page,
// the rows of Consulta in due-date order with the person's name, the page footer with the sums so
// far, "Página N de M" and "Continua..." / "Relatório Completo", and the empty-period message.
#include "core/Moeda.h"
#include "core/LeituraPorPartes.h"
#include "reports/Relatorio.h"
#include <memory>
#include <optional>
#include <vector>
#include <QDate>
#include <QList>
#include <QString>

namespace comum {
class BancoDados;
}

namespace pagar {

// One row of Consulta as the period reports read it.
struct LinhaConsulta {
    qint64 Codigo = 0;
    QDate DataVencto;
    QDate DataPagto;
    bool Credito = false;
    comum::Moeda Valor; // ValorPagto + ValorMora, a null fee counting 0
    QString Nome;       // the person of the document; empty when the person is gone
    QString NumeroDocumento;
};

class RelPeriodo : public comum::Relatorio {
protected:
    // numero: the period report's number (4 to 8), which names the rows listed; titulo: the page
    // title; tituloVazio: the empty-period message's title; caption: the preview's.
    RelPeriodo(comum::BancoDados& banco, const QString& caminhoLogo, const QDate& de, const QDate& ate, int numero,
               const QString& titulo, const QString& tituloVazio, const QString& caption);

    void Initialize() override;
    void ReportStart() override;
    void FetchData(bool& eof) override;
    void Format(comum::Secao& secao) override;
    void AfterPrint(comum::Secao& secao) override;
    void ReportEnd() override;

    // The design's part of a row when it is fetched: the detail's fields and the running totals.
    virtual void PreparaLinha(const LinhaConsulta& linha) = 0;
    // The design's part of the page footer: the sums of the rows printed up to this page, which
    // leave out a row fetched but moved on to the next page.
    virtual void PreparaRodape(const comum::Moeda& creditoImpresso, const comum::Moeda& debitoImpresso) = 0;

    // The column headings stand at the foot of the page header, so every page has them, also the
    // page of an empty period: a heading of the band at (x, y) of the headings, and their height.
    comum::Controle& titulo(const QString& nome, const QRectF& caixa, const QString& texto);
    void alturaTitulos(double altura);
    // "##,##0.00", or an empty text for zero.
    static QString SomaTexto(const comum::Moeda& valor);
    // A line's date "dd-mm-yyyy" and its weekday "ddd" in lower case; empty for no date. A year's
    // report formats tens of thousands of them.
    static QString TextoData(const QDate& data);
    static QString TextoSemana(const QDate& data);

    comum::BancoDados& banco_;
    bool fimDosDados_ = false;

private:
    QString logo_;
    QDate de_, ate_;
    QString tituloVazio_;
    comum::Controle* fundoTitulos_ = nullptr;
    // One read per part of the rows, each holding its next row; the rows are taken in due-date
    // order, a sale before a purchase of the same due date, as the builder copies them.
    struct Fonte {
        comum::LeituraPorPartes leitura;
        bool credito = false;
        bool temLinha = false;
    };
    void Avanca(Fonte& f);
    int numero_;
    std::vector<std::unique_ptr<Fonte>> fontes_;
    std::optional<LinhaConsulta> atual_; // the row fetched last
    int lidas_ = 0;
    int impressas_ = 0;
    comum::Moeda creditoImpresso_, debitoImpresso_;
};

} // namespace pagar
