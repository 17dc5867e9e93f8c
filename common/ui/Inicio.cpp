#include "Inicio.h"
#include "Entrada.h"
#include "InstanciaUnica.h"
#include "JanelaPrincipal.h"
#include "Paradas.h"
#include "ServicosReais.h"
#include "core/BancoDados.h"
#include "core/Caminhos.h"
#include "core/Cursor.h"
#include "core/PastasPrograma.h"
#include "core/Servicos.h"
#include "core/TesteBanco.h"
#include "core/TextoWindows.h"
#include "core/UsoBanco.h"
#include "core/Verificacao.h"
#include "schema/Esquema.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <exception>
#include <type_traits>

namespace comum {

namespace {

void AnunciaEEncerra() {
    std::fputs("janela-principal\n", stdout);
    std::fflush(stdout);
    QCoreApplication::exit(0);
}

// Waits for what the user waits for: the main window's first paint (the show has gone through the
// event loop and the window is on the screen) and its activation, whose work (a window that moves
// to its last and first record when activated) runs in the window's own handler, before the
// queued announcement. A window that is never activated (no window manager gives it the focus) is
// announced a while after its paint.
class EsperaJanelaPronta : public QObject {
public:
    explicit EsperaJanelaPronta(QWidget* janela) : QObject(janela), janela_(janela) {}
    bool eventFilter(QObject*, QEvent* evento) override {
        if (evento->type() == QEvent::Paint && !pintada_) {
            pintada_ = true;
            if (janela_->isActiveWindow())
                ativada_ = true;
            else
                QTimer::singleShot(SemAtivacaoMs, this, [this] { Anuncia(); });
        }
        if (evento->type() == QEvent::ActivationChange && janela_->isActiveWindow()) ativada_ = true;
        if (pintada_ && ativada_) QTimer::singleShot(0, this, [this] { Anuncia(); });
        return false;
    }

private:
    static constexpr int SemAtivacaoMs = 2000;
    void Anuncia() {
        if (anunciada_) return;
        anunciada_ = true;
        janela_->removeEventFilter(this);
        AnunciaEEncerra();
    }
    QWidget* janela_;
    bool pintada_ = false;
    bool ativada_ = false;
    bool anunciada_ = false;
};

// Only speed is at stake: a read-only data folder, or another PC holding the database longer than
// the wait, leaves the indexes to a later start.
void CriaIndicesSePuder(BancoDados& banco) {
    try {
        esquema::CriaIndicesQueFaltam(banco);
    } catch (const std::exception& e) {
        qWarning("índices não criados: %s", e.what());
    }
}

// The start-up window stays above every window: a message of the start would be hidden under
// it. While the start shows one, the window steps aside.
class MensagensSemEntrada : public Mensagens {
public:
    explicit MensagensSemEntrada(const QPointer<Entrada>& entrada) : entrada_(entrada), real_(servicos().mensagens) {
        if (real_) servicos().mensagens = this;
    }
    ~MensagensSemEntrada() override {
        if (real_) servicos().mensagens = real_;
    }
    MensagensSemEntrada(const MensagensSemEntrada&) = delete;
    MensagensSemEntrada& operator=(const MensagensSemEntrada&) = delete;
    int MsgBox(const QString& texto, int estilo, const QString& titulo) override {
        return SemEntrada([&] { return real_->MsgBox(texto, estilo, titulo); });
    }
    QString InputBox(const QString& texto, const QString& titulo, const QString& padrao) override {
        return SemEntrada([&] { return real_->InputBox(texto, titulo, padrao); });
    }

private:
    template <typename F> std::invoke_result_t<F> SemEntrada(F&& f) {
        const bool visivel = entrada_ && entrada_->isVisible();
        if (visivel) entrada_->hide();
        auto r = f();
        if (visivel && entrada_) {
            entrada_->show();
            entrada_->repaint();
        }
        return r;
    }
    const QPointer<Entrada>& entrada_;
    Mensagens* real_;
};

} // namespace

Entrada* MostraEntrada(const QString& titulo) {
    auto* entrada = new Entrada(titulo);
    entrada->setAttribute(Qt::WA_DeleteOnClose);
    entrada->show();
    // Painted before the window manager maps it, the picture would be lost while the check holds
    // the thread: wait, briefly, for the window to be on the screen.
    QElapsedTimer espera;
    espera.start();
    while (espera.elapsed() < 500 && !(entrada->windowHandle() && entrada->windowHandle()->isExposed()))
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    entrada->repaint();
    QApplication::processEvents();
    return entrada;
}

void AvisaJanelaSePedido(QWidget* janela) {
    if (!janela || qEnvironmentVariable("SUITE_AVISA_JANELA") != QLatin1String("1")) return;
    // a window restored minimised is never painted
    if (janela->isMinimized()) {
        QTimer::singleShot(0, qApp, &AnunciaEEncerra);
        return;
    }
    janela->installEventFilter(new EsperaJanelaPronta(janela));
}

void MostraFalhaServidor(const QString& detalhe) {
    QString texto = QStringLiteral("Servidor não encontrado ou desligado.");
    if (!detalhe.isEmpty()) texto += u'\r' + detalhe;
    MsgBox(texto, vb::Critical | vb::OKOnly, QStringLiteral("Erro ao ler arquivo Ini"));
}

namespace {
// Why the data folder was not reached: Caminho.dad unreadable or empty, or the Dados folder under
// the data folder it names missing.
QString PastaNaoEncontrada(const QString& caminhoDad, bool lido) {
    const QString dad = QDir::toNativeSeparators(caminhoDad);
    if (!lido) return QStringLiteral("Não foi possível ler o arquivo %1.").arg(dad);
    if (programa().pastaDados.isEmpty())
        return QStringLiteral("O arquivo %1 está vazio: não indica a pasta de dados.").arg(dad);
    return QStringLiteral("Pasta não encontrada: %1\rA pasta de dados vem do arquivo %2.")
        .arg(QDir::toNativeSeparators(NosDados(QStringLiteral("Dados\\"))), dad);
}
} // namespace

ResultadoInicio PreparaInicio(const IdentidadePrograma& identidade, const OpcoesInicio& opcoes) {
    Programa& p = programa();
    p.identidade = identidade;
    // A second copy ends before it reads anything.
    if (opcoes.outraCopiaRodando && opcoes.outraCopiaRodando()) return ResultadoInicio::SegundaCopia;
    p.PrincipalCarregado = false;
    if (opcoes.pastaPrograma.isEmpty())
        CaminhoPrograma();
    else
        p.pastaPrograma = PastaComBarra(opcoes.pastaPrograma);

    const QString dad = NoPrograma(QStringLiteral("Caminho.dad"));
    if (!ArquivoExiste(dad)) {
        MsgBox(QStringLiteral("Sumiu o arquivo path da rede"), vb::Exclamation | vb::OKOnly,
               QStringLiteral("Arquivo não encontrado"));
        return ResultadoInicio::SemCaminhoDad;
    }
    // The first line; an unreadable file leaves the data folder empty.
    bool lido = false;
    p.pastaDados = LeCaminhoDad(dad, &lido);

    // Nothing of the file is read while the maintenance program works on it.
    if (TomaUsoBanco(NosDados(QStringLiteral("Dados\\Empresa.mdb"))) == ResultadoUso::EmManutencao) {
        MostraBancoEmManutencao();
        return ResultadoInicio::EmManutencao;
    }
    if (opcoes.antesDaVerificacao) opcoes.antesDaVerificacao();
    try {
        const int r = p.identidade.abrindoBanco ? p.identidade.abrindoBanco() : AbrindoBanco();
        if (r == SemPastaDados) {
            LiberaUsoBanco();
            MostraFalhaServidor(PastaNaoEncontrada(dad, lido));
            return ResultadoInicio::FalhaServidor;
        }
        if (r != 0) {
            LiberaUsoBanco();
            return ResultadoInicio::BancoRecusado;
        }
        p.banco = BancoDados::abre(NosDados(QStringLiteral("Dados\\Empresa.mdb")));
    } catch (...) {
        p.banco.reset();
        DesmarcaBancoEmUso(p.CaminhoBanco);
        LiberaUsoBanco();
        MostraFalhaServidor();
        return ResultadoInicio::FalhaServidor;
    }
    CriaIndicesSePuder(*p.banco);
    return ResultadoInicio::Pronto;
}

JanelaPrincipal* CarregaEEntrega(const IdentidadePrograma& identidade, const CarregaFormularios& carrega,
                                 InstanciaUnica* instancia, Entrada* jaNaTela) {
    QPointer<Entrada> entrada = jaNaTela;
    QPointer<JanelaPrincipal> principal;
    auto termina = [&] {
        delete principal.data();
        delete entrada.data();
        programa().banco.reset();
        programa().PrincipalCarregado = false;
        DesmarcaBancoEmUso(programa().CaminhoBanco);
        LiberaUsoBanco();
        return nullptr;
    };
    try {
        if (!entrada) entrada = MostraEntrada(identidade.titulo);
        principal = carrega();
        if (principal) {
            principal->setAttribute(Qt::WA_DeleteOnClose);
            principal->Carrega();
        }
    } catch (...) {
        QGuiApplication::restoreOverrideCursor();
        MostraFalhaServidor();
        return termina();
    }
    // A main window that failed has reported it itself: the program ends instead of waiting.
    if (!principal || !programa().PrincipalCarregado) return termina();
    if (instancia) instancia->defineJanela(principal);
    // The hand-over, once the start-up window has been painted. The main window shows first so
    // the run never passes through a moment without a window.
    QTimer::singleShot(1, principal, [entrada, principal] {
        if (principal) principal->show();
        if (entrada) entrada->close();
        AvisaJanelaSePedido(principal);
    });
    return principal;
}

JanelaPrincipal* IniciaJanelas(const IdentidadePrograma& identidade, const CarregaFormularios& carrega,
                               OpcoesInicio opcoes, InstanciaUnica* instancia, ResultadoInicio* resultado) {
    QPointer<Entrada> entrada;
    MensagensSemEntrada mensagens(entrada);
    const auto antes = std::move(opcoes.antesDaVerificacao);
    opcoes.antesDaVerificacao = [&] {
        if (antes) antes();
        entrada = MostraEntrada(identidade.titulo);
    };
    const ResultadoInicio r = PreparaInicio(identidade, opcoes);
    if (resultado) *resultado = r;
    if (r != ResultadoInicio::Pronto) {
        delete entrada.data();
        return nullptr;
    }
    return CarregaEEntrega(identidade, carrega, instancia, entrada);
}

int IniciaPrograma(int argc, char** argv, const IdentidadePrograma& identidade, const CarregaFormularios& carrega) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(identidade.executavel);
    // no display name: Qt would add it to every window caption, and the captions are the program's own
    InstalaServicosReais();
    InstalaLarguraDosDialogos();
    InstalaParadasDosDialogos();

    InstanciaUnica instancia(identidade.executavel);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ResultadoInicio r = ResultadoInicio::Pronto;
    JanelaPrincipal* principal = IniciaJanelas(
        identidade, carrega, {[&instancia] { return instancia.estaRodando(); }, QString(), {}}, &instancia, &r);
    // the main window's load puts the normal pointer back; the failure paths do it here
    QGuiApplication::restoreOverrideCursor();
    if (!principal) return r == ResultadoInicio::SegundaCopia ? 0 : 1;
    QPointer<JanelaPrincipal> janela = principal;
    const int codigo = QApplication::exec();
    // A main window still open (the benchmark's hook ends without closing it) lets go of its
    // queries before the database closes.
    delete janela.data();
    programa().empresa.reset();
    programa().banco.reset();
    DesmarcaBancoEmUso(programa().CaminhoBanco);
    LiberaUsoBanco();
    return codigo;
}

} // namespace comum
