/*
 * Prepares the page shared by the reports built on it, and gives their constructors helpers for
 * labels and column sums. The logo path is only stored at construction and is used when
 * PreparaPagina runs, so a design has to add its "Logomarca" picture before that call.
 */
#include "MolduraProducao.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include "reports/OrientacaoPapel.h"
#include <stdexcept>

namespace producao {

MolduraProducao::MolduraProducao(const QString& caminhoLogo) : caminhoLogo_(caminhoLogo) {}

void MolduraProducao::PerguntaPapel() {
    perguntaOrientacao(comum::vb::DefaultButton1);
}

void MolduraProducao::PreparaPagina(std::optional<double> larguraImpressao) {
    comum::ConfiguracaoPagina& p = pagina();
    p.papel = QSizeF(comum::LarguraA4, comum::AlturaA4);
    // Left unset: the printer's orientation, as the question left it (No keeps landscape).
    p.orientacao.reset();
    p.margemEsquerda = 1440;
    p.margemSuperior = 650;
    p.margemDireita = 0;
    p.margemInferior = 650;
    if (larguraImpressao) p.larguraImpressao = *larguraImpressao;
    // An std::out_of_range from this line ends here, so a report without the picture still gets
    // its page settings.
    try {
        controle(QStringLiteral("Logomarca")).carregaFigura(caminhoLogo_);
    } catch (const std::out_of_range&) {
        // a design without a logo
    }
}

QString MolduraProducao::TextoImpresso() {
    return QStringLiteral("Impresso: ") + comum::Format(comum::Hoje(), QStringLiteral("Long Date"));
}

comum::Controle& Texto(comum::Secao& s, const QString& nome, const QRectF& caixa, const QString& texto, double pontos,
                       bool negrito, comum::Alinhamento alinhamento) {
    return comum::Texto(s.rotulo(nome, caixa, texto), pontos, negrito, alinhamento);
}

void SomasDasColunas(comum::Secao& s, std::span<const ColunaProducao> colunas, const QString& sufixo, double y,
                     comum::AlcanceResumo alcance) {
    for (const ColunaProducao& c : colunas) {
        // An empty format starts with the terminating zero, which marks a text column: of
        // RelConsumo's five columns, two are skipped and three get a sum.
        if (!*c.formato) continue;
        // The suffix keeps the bands' controls apart: "Quantidade" becomes "QuantidadeLinha" in
        // one band and "QuantidadeTotal" in another.
        comum::Controle& soma =
            s.resumo(QString::fromLatin1(c.campo) + sufixo, {c.x, y, c.largura, AlturaTexto},
                     QString::fromLatin1(c.campo), comum::Resumo::Soma, alcance, QString::fromLatin1(c.formato));
        soma.alinhamento = comum::Alinhamento::Direita;
        soma.fonte.tamanho = 9;
        soma.fonte.negrito = true;
        soma.quebraLinhas = false;
        // The name is fixed here, so a report asking for group sums must call the summed group
        // "Grupo00Sup".
        if (alcance == comum::AlcanceResumo::Grupo) soma.grupoDoResumo = QStringLiteral("Grupo00Sup");
    }
}

} // namespace producao
