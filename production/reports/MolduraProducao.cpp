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
    try {
        controle(QStringLiteral("Logomarca")).carregaFigura(caminhoLogo_);
    } catch (const std::out_of_range&) {
        // a design without a logo
    }
}

QString MolduraProducao::TextoImpresso() {
    return QStringLiteral("Impresso: ") + comum::Format(comum::Hoje(), QStringLiteral("Long Date"));
}

} // namespace producao
