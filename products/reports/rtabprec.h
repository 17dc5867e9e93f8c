#pragma once
// The price table: the marked products by line with their name, coded markup, weight and sale price
// without tax under each payment term (price times the term's coefficient), the coded interest rate
// on each page and, per line, a note on the tax to add.
#include "core/Moeda.h"
#include "reports/RelatorioProduto.h"
#include <QString>
#include <QVariant>
#include <array>
#include <optional>

namespace produtos {

struct FormaPagamento;

// The digits of a text as letters of the price table's substitution alphabet, the same for the markup
// and the rate; a point or a comma becomes a comma, any other character stays.
QString CodigoLetras(const QString& texto);
// The markup's code: rounded to a whole number (half to even), "000" put in front and cut to its
// last three characters, then coded (35.4 -> code of "035", 1234 -> "234", -5 -> "0-5").
QString CodigoLucro(double lucro);

// A term's column label: "No Pedido", "Ped/30 dias", "30/60/90 dias"; empty when the term has
// neither a down payment nor a positive day. Every positive day is listed, in stored order.
QString RotuloTermo(bool entrada, const std::array<int, 4>& dias);

struct TermoTabela {
    QString rotulo; // empty: the slot shows nothing
    double coeficiente = 0;
};

// The terms as each page shows them: places filled with the defined terms in order (gaps closed) and
// how many there are. A term without a coefficient (a rate of -100 or less) gets no column.
struct TermosTabela {
    std::array<TermoTabela, 3> termos;
    int mostrados = 0;
};
// Throws comum::ErroBanco (13) when the stored rate is no number: the report stops through the
// engine's error path.
TermosTabela TermosDaTabela(const FormaPagamento& forma);
// The rate as stored ("2,5"), read with the pt-BR number format; ok false when it is no number.
double TaxaDaTabela(const QString& taxaJuro, bool* ok);

// For the left, middle and right price columns, the slot (0..2) each shows, or -1 for none.
std::array<int, 3> ColunasDosTermos(int mostrados);

// "Incluir 2,5% sobre os produtos desta linha" for a positive tax, else empty.
QString NotaImposto(double imposto);
// The sale price without tax times the coefficient in "##,##0.00"; empty for an empty price.
QString PrecoDoTermo(const std::optional<comum::Moeda>& preco, double coeficiente);

class rtabprec : public RelatorioProduto {
public:
    rtabprec(comum::BancoDados& banco, const QString& caminhoLogo);

    // The terms read at the last page start.
    const TermosTabela& termos() const { return termos_; }

protected:
    void ReportStart() override;
    void PageStart() override;
    void Format(comum::Secao& secao) override;
    void BeforePrint(comum::Secao& secao) override;
    void AfterPrint(comum::Secao& secao) override;

private:
    void TaxaDeJuro();

    TermosTabela termos_;
    QString taxaTexto_;
};

} // namespace produtos
