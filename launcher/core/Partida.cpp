/*
 * Carries out the launcher's start-up checks and judges the result of an update check.
 * LeCaminhoDados comes first, because it sets the data folder from which LeArquivoMorto opens the
 * database; when it returns false there is no data folder to go on with. Conclui is independent of
 * that state and works only from its arguments.
 */
#include "Partida.h"
#include "Comum.h"
#include "ModulosMenu.h"
#include "core/BancoDados.h"
#include "core/Caminhos.h"
#include "core/PastasPrograma.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/TextoWindows.h"
#include "core/VB.h"
#include <QDir>

namespace menu {

bool LeCaminhoDados() {
    auto& p = comum::programa();
    const QString caminho = comum::NoPrograma(QStringLiteral("Caminho.dad"));
    if (comum::ArquivoExiste(caminho)) {
        p.pastaDados = comum::LeCaminhoDad(caminho);
        // The parts are joined without adding a separator, so pastaDados must already end with
        // one.
        p.CaminhoBanco = p.pastaDados + QStringLiteral("Dados\\empresa.mdb");
        return true;
    }
    const QString localizar = comum::NoPrograma(NomeExecutavel(QStringLiteral("Localizar")));
    if (comum::ArquivoExiste(localizar)) {
        comum::servicos().programas->inicia(localizar);
    } else {
        comum::MsgBox(QStringLiteral("O arquivo Caminho.dad, que indica a pasta de dados, não foi encontrado em %1"
                                     "\re o localizador da pasta de dados (Localizar) também não está lá."
                                     "\rO Sistema Lumetra será fechado.")
                          .arg(QDir::toNativeSeparators(p.pastaPrograma)),
                      comum::vb::Exclamation, TituloPrograma);
    }
    return false;
}

bool LeArquivoMorto() {
    try {
        const QString arquivo = comum::NosDados(QStringLiteral("Dados\\Empresa.mdb"));
        if (!comum::ArquivoExiste(arquivo)) return false;
        auto banco = comum::BancoDados::abre(arquivo);
        // Only one row is read; the company table is expected to describe a single company.
        const QVariant morto = banco->valor(QStringLiteral("SELECT Morto FROM DadosEmpresa LIMIT 1"));
        banco->fecha();
        return comum::LogicoDoBanco(morto);
    } catch (...) {
        // Any exception while opening or reading the database ends here, so a damaged database
        // does not stop the start-up; false can therefore also mean that the flag is unknown.
        return false;
    }
}

void AvisaSemImpressora() {
    auto* impressoras = comum::servicos().impressoras;
    // A missing printer service counts as having no default printer and leads to the warning.
    if (impressoras && !impressoras->padrao().isEmpty()) return;
    comum::MsgBox(QStringLiteral("Não existe nenhuma impressora instalada.\rInstale uma para funcionar corretamente,"
                                 "\rtodos os módulos do sistema Lumetra."),
                  comum::vb::Exclamation, QStringLiteral("Não existe impressora instalada."));
}

Conclusao Conclui(const ResultadoVerificacao& r, const QString& versaoEmUso) {
    // Validity is settled first because the comparison below does not ask ComparaVersoes for its
    // ok result. With 4.0.9 running, a published 4.0.10 gives NovaVersao, while 4.0.9 or 4.0.8
    // gives MaisRecente.
    if (r.erroConexao || !VersaoValida(r.nova.versao)) return Conclusao::ErroConexao;
    return ComparaVersoes(r.nova.versao, versaoEmUso) > 0 ? Conclusao::NovaVersao : Conclusao::MaisRecente;
}

} // namespace menu
