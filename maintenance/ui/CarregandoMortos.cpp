/*
 * Runs the two operations on archived months from the user's side: loading chosen months into the
 * current database, and putting the original current file back. Both take the database path from
 * the shared Manutencao object, do the work under a progress box, and turn the result's situation
 * into one message. Loading first rules out a database that already holds archived months, then
 * reads the user's choice from that same shared object after the dialog closes. The window title
 * tells whether archived months are loaded, and is brought up to date at the end.
 */
#include "CarregandoMortos.h"
#include "core/Carga.h"
#include "core/Erros.h"
#include "core/Manutencao.h"
#include "core/Servicos.h"
#include "core/UsoBanco.h"
#include "ui/CarregarArq.h"
#include "ui/VisualizaVisor.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace manut {

namespace vb = comum::vb;

namespace {

void mostraJaCarregado() {
    comum::MsgBox(QStringLiteral("O arquivo já está carregado com arquivos mortos.\r"
                                 "Primeiro Restaure o arquivo corrente e depois \r"
                                 "carregue os arquivos mortos que deseja."),
                  vb::OKOnly | vb::Information, QStringLiteral("Já tem arquivos mortos carregados"));
}

// A null window is accepted and simply gets no title.
void mostraCaption(QWidget* janela, bool comMorto) {
    if (janela) janela->setWindowTitle(CaptionBase() + (comMorto ? SufixoComMorto() : SufixoSemMorto()));
}

// Puts the bare file name before the description: "C:/dados/Jan.mdb" and "falha" give "Jan.mdb:
// falha". Without a file the description stands alone.
QString comArquivo(const QString& arquivo, const QString& descricao) {
    return arquivo.isEmpty() ? descricao : QStringLiteral("%1: %2").arg(QFileInfo(arquivo).fileName(), descricao);
}

} // namespace

void CarregandoArquivosMortos(QWidget* janela) {
    Manutencao& m = manutencao();
    if (EstaComArquivoMorto(m.CaminhoBanco)) {
        mostraJaCarregado();
        mostraCaption(janela, true);
        return;
    }
    // the dialog keeps the exclusive use it took at OK until the load has run
    CarregarArq dialogo(janela);
    dialogo.exec();
    // Without a confirmation nothing is loaded and only the title is refreshed.
    if (m.Confirmado) {
        QStringList meses;
        // The current database is not a month to load: it leaves the list here and becomes a flag
        // below. A list of A, B and the current path gives the months A and B with comCorrentes
        // true.
        for (const ArquivoMorto& a : m.ArquivosMortos)
            if (a.Nome != m.CaminhoBanco) meses << a.Nome;
        // Only the last entry is looked at, so whoever fills the list must keep the current
        // database at its end, with its path spelled exactly as in CaminhoBanco. The empty test
        // comes first because last() needs an element.
        const bool comCorrentes = !m.ArquivosMortos.isEmpty() && m.ArquivosMortos.last().Nome == m.CaminhoBanco;
        ResultadoCarga r;
        bool cancelado = false;
        {
            // One transaction: a cancel rolls it back whole.
            comum::ProgressoTarefa caixa(janela, QStringLiteral("Carregar Arquivos Mortos"),
                                         QStringLiteral("Carregando os arquivos mortos, aguarde ..."));
            r = CarregaMeses(m.CaminhoBanco, meses, comCorrentes);
            // A cancelled load comes back as Erro, so both conditions are needed: a cancel pressed
            // too late to stop a finished load still reports success. It is read here because the
            // progress box ends with this block, before any message shows.
            cancelado = r.situacao == ResultadoCarga::Erro && caixa.cancelado();
        }
        if (cancelado)
            comum::MsgBox(TextoCancelada(), vb::OKOnly | vb::Information, QStringLiteral("Operação cancelada"));
        else switch (r.situacao) {
        case ResultadoCarga::Carregado:
            comum::MsgBox(QStringLiteral("Arquivos mortos carregados com sucesso!"), vb::OKOnly | vb::Information,
                          QStringLiteral("Arquivos Mortos carregados"));
            break;
        case ResultadoCarga::EmUso:
            comum::MostraBancoEmUso();
            break;
        case ResultadoCarga::JaCarregado:
            mostraJaCarregado();
            break;
        case ResultadoCarga::Erro:
            comum::MostraErro(QStringLiteral("CarregandoArquivosMortos"),
                              comArquivo(r.arquivo, r.descricao) + QStringLiteral(" Nada foi carregado."), r.numero);
            break;
        case ResultadoCarga::JaCorrentes:
            comum::MsgBox(TextoMesesJaCorrentes(r.meses), vb::OKOnly | vb::Exclamation, TituloMesesJaCorrentes());
            break;
        case ResultadoCarga::Repetidos:
            comum::MsgBox(TextoMesesRepetidos(r.meses), vb::OKOnly | vb::Exclamation, TituloMesesRepetidos());
            break;
        // No message for this outcome; only the title is refreshed.
        case ResultadoCarga::SoCorrentes:
            break;
        }
    }
    // Asks the database itself instead of trusting the result, so the title is right after a
    // failure or a cancel too.
    mostraCaption(janela, EstaComArquivoMorto(m.CaminhoBanco));
}

void RestaurandoArquivoCorrente(QWidget* janela) {
    Manutencao& m = manutencao();
    // Handles pending events, such as repaints, before the long work starts.
    QCoreApplication::processEvents();
    ResultadoRestauro r;
    {
        // The current data is replaced in one rename at the end: a cancel before it changes nothing.
        comum::ProgressoTarefa caixa(janela, QStringLiteral("Restaurar Arquivo Corrente"),
                                     QStringLiteral("Restaurando o arquivo corrente, aguarde ..."));
        r = RestauraCorrente(m.CaminhoBanco);
        // Wider than in the load: with a cancel pressed, any outcome but a finished restore is
        // reported as cancelled.
        if (r.situacao != ResultadoRestauro::Restaurado && caixa.cancelado())
            r.situacao = ResultadoRestauro::Cancelado;
    }
    switch (r.situacao) {
    case ResultadoRestauro::Cancelado:
        comum::MsgBox(TextoCancelada(), vb::OKOnly | vb::Information, QStringLiteral("Operação cancelada"));
        return;
    case ResultadoRestauro::NaoCarregado:
        comum::MsgBox(QStringLiteral("Não existe nenhum arquivo morto carregado.\r"
                                     "Portanto não é necessário restaurar arquivo corrente."),
                      vb::OKOnly | vb::Information, QStringLiteral("Não existe arquivo morto carregado"));
        return;
    case ResultadoRestauro::SemOriginal:
        comum::MsgBox(QStringLiteral("Não existe o arquivo original"), vb::OKOnly | vb::Information,
                      QStringLiteral("Arquivo Original não existe"));
        return;
    case ResultadoRestauro::EmUso:
        comum::MostraBancoEmUso();
        return;
    // An invalid original is told like any other error, with its own description and the assurance
    // that the current database is unchanged.
    case ResultadoRestauro::OriginalInvalido:
    case ResultadoRestauro::Erro:
        comum::MostraErro(QStringLiteral("RestaurandoArquivoCorrente"),
                          r.descricao + QStringLiteral(" O banco de dados corrente não foi alterado."), r.numero);
        return;
    case ResultadoRestauro::Restaurado:
        comum::MsgBox(QStringLiteral("Banco de dados corrente carregado com sucesso!"), vb::OKOnly | vb::Information,
                      QStringLiteral("Banco de Dados carregado"));
        // Only a finished restore changes the title; the other outcomes return with it as it was.
        mostraCaption(janela, false);
        return;
    }
}

} // namespace manut
