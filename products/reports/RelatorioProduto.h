#pragma once
// The frame shared by the product reports (cost composition, composition, stock, price table):
// the paper orientation question, A4 with the engine's margins, the company logo, the title and
// print date in the page header, "Página n" in the page footer, the table-of-contents entries and
// the query of the marked products.
//
// A design derives from it and:
//   - passes its title (the yellow label `Label8`), its caption (the preview's title) and its
//     document title to the constructor, then adds its own groups and detail controls; the page
//     header (936 high: `Logomarca`, `Label8`, `DiaDaImpressao`) and footer (400 high: `Pagina`)
//     already exist; a design may change the width of `Pagina` or add controls to both bands;
//   - when it overrides Initialize, ReportStart or Format, calls RelatorioProduto's first
//     (the orientation question, the page set-up and logo, the date and page number lines);
//   - reads the marked products through SqlMarcados() (bound: defineFonteSql(banco(),
//     SqlMarcados())) or LeMarcados();
//   - adds its contents entries with marcaLinha() after a line heading has printed and
//     marcaProduto() after each detail row (AfterPrint).
// The printer's orientation found at Initialize is put back when the preview closes (fecha()).
#include "core/Moeda.h"
#include "reports/Relatorio.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace comum {
class BancoDados;
}

namespace produtos {

// One marked product with its line: a row of SqlMarcados().
struct ProdutoMarcado {
    qint64 CodigoLinha = 0;
    QString NomeLinha;
    bool Insumo = false;
    qint64 CodigoProduto = 0;
    QString NomeProduto;
    QVariant Unidade;            // unit code, Null when the product has none
    QVariant Volume;             // litres of concrete in one unit, as stored
    QVariant CodigoTraco;        // mix number, as stored
    QVariant PrecoCustoComPerda; // as stored (CURRENCY: read it with Moeda::doBanco)
};

class RelatorioProduto : public comum::Relatorio {
public:
    RelatorioProduto(comum::BancoDados& banco, const QString& caminhoLogo, const QString& titulo,
                     const QString& caption, const QString& nomeDocumento);

    // The document's own title (the print job's name), besides the caption.
    QString NomeDocumento;

    // The marked products with their line columns: Linhas.CodigoLinha, Linhas.NomeLinha,
    // Linhas.Insumo and every column of Produtos, input lines first, then by line and product name.
    // Two lines of one name stay apart (by code), so their products never interleave.
    static QString SqlMarcados();
    // The rows of SqlMarcados(), read at once (a snapshot).
    static QList<ProdutoMarcado> LeMarcados(comum::BancoDados& banco);

    // "Impresso: " and the long pt-BR date ("Impresso: segunda-feira, 31 de agosto de 2009").
    static QString TextoImpresso(const QDate& dia);
    // "Página " and the number.
    static QString TextoPagina(int pagina);
    // A stored number (REAL, INTEGER or numeric text): Null and blank read 0. Anything else is no
    // number and stops the report (comum::ErroBanco 13, "Tipo incompatível", naming the column).
    static double NumeroDoBanco(const QVariant& valor, const QString& coluna);

protected:
    comum::BancoDados& banco() const { return banco_; }
    const QString& caminhoLogo() const { return caminhoLogo_; }

    void Initialize() override;                // the orientation question
    void ReportStart() override;               // A4, margins, print width, orientation, logo
    void Format(comum::Secao& secao) override; // PageHeader: date line; PageFooter: page number

    // A stored CURRENCY value: Null and blank read 0; text that is no number stops the report as
    // NumeroDoBanco does.
    static comum::Moeda MoedaDoBanco(const QVariant& valor, const QString& coluna);
    // Shrinks the control's font (down to 6 points) until its text fits a box `altura` high:
    // for a text set once the band's height is fixed (the "cont... " of a new page).
    static void CabeNaAltura(comum::Controle& controle, double altura);

    // A column heading of the composition reports: 9-point bold white text on navy, one line.
    static comum::Controle& TituloColuna(comum::Secao& secao, const char* nome, double esquerda, double largura,
                                         const char* texto, comum::Alinhamento alinhamento);

    // Contents entries: the line, and the product under its line.
    void marcaLinha(const QString& nomeLinha);
    void marcaProduto(const QString& nomeLinha, const QString& nomeProduto);

private:
    comum::BancoDados& banco_;
    QString caminhoLogo_;
};

} // namespace produtos
