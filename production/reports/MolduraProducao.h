#pragma once
// The frame the production reports share: the paper question (Yes by default), A4 with margins of
// 1440 (left), 650 (top), 0 (right) and 650 (bottom) twips, and the company logo in the design's
// "Logomarca" picture. A design derives from it, builds its bands in its constructor and calls
// PerguntaPapel and PreparaPagina from the events that ask them.
#include "reports/Relatorio.h"
#include <QString>
#include <optional>
#include <span>

namespace producao {

class MolduraProducao : public comum::Relatorio {
public:
    const QString& caminhoLogo() const { return caminhoLogo_; }

protected:
    // caminhoLogo: comum::CaminhoLogo of the data folder; empty leaves the logo empty.
    explicit MolduraProducao(const QString& caminhoLogo);

    // The orientation question, Yes as the default answer; the printer's orientation is put back
    // when the preview closes.
    void PerguntaPapel();
    // A4 portrait and the four margins; larguraImpressao replaces the designed print width when
    // given (10000 on the sheets and the orders not produced). Loads the logo into "Logomarca"
    // when the design has that picture.
    void PreparaPagina(std::optional<double> larguraImpressao = std::nullopt);

    // "Impresso: " and today's date in the long date format, for the page headers.
    static QString TextoImpresso();

private:
    QString caminhoLogo_;
};

// Height of a one-line text on the production forms.
constexpr double AlturaTexto = 255;

// A one-line label of a production form in its size (points), weight and alignment.
comum::Controle& Texto(comum::Secao& s, const QString& nome, const QRectF& caixa, const QString& texto = {},
                       double pontos = 9, bool negrito = false,
                       comum::Alinhamento alinhamento = comum::Alinhamento::Esquerda);

// A column of a production form's list: its field, title, place and number format ("" for text).
struct ColunaProducao {
    const char* campo;
    const char* titulo;
    double x, largura;
    const char* formato;
};

// The sums of a total band at height y, under each column that has a number format, named by field
// and sufixo; a group's sums are the group "Grupo00Sup"'s.
void SomasDasColunas(comum::Secao& s, std::span<const ColunaProducao> colunas, const QString& sufixo, double y,
                     comum::AlcanceResumo alcance);

} // namespace producao
