#pragma once
// A program's main window loaded on a fresh data folder, the fakes answering every message, with
// the program's identity set and the hover and click sounds in place so the fakes hear them.
//
//   struct JanelaProducao : comum::teste::JanelaTeste<producao::FormVedididu> {
//       explicit JanelaProducao(Prepara prepara = DadosPadrao, bool ativa = true)
//           : JanelaTeste("Vedididu", "Ajuda\\Vedididu.chm", prepara, ativa) {}
//   };
//   QVERIFY(j.clica("ID_Incluir"));        // a click on a tool the user can reach
#include "core/BancoDados.h"
#include "core/Programa.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QStringList>
#include <functional>
#include <memory>

namespace comum::teste {

// Another PC writes (deletes the record shown), then the window is activated again and again, as
// the user clicks it while a box keeps coming back. What went wrong; empty when at most one message
// was shown, none of them the error box, and nothing was added to Erros.txt.
template <class Janela>
QString ReativaApos(Janela& janela, PastaDadosTeste& dados, InstalaFalsos& falsos, const QString& outroPC) {
    dados.abre()->executa(outroPC);
    const QString erros = dados.pasta() + QStringLiteral("Dados/Erros.txt");
    const qint64 antes = QFile(erros).size();
    const qsizetype mostradas = falsos.mensagens.mostradas.size();
    for (int i = 0; i < 3; ++i) {
        if constexpr (requires { janela.Ativando(); }) janela.Ativando();
        QEvent ativa(QEvent::ActivationChange);
        QCoreApplication::sendEvent(&janela, &ativa);
        QCoreApplication::processEvents();
    }
    const qsizetype novas = falsos.mensagens.mostradas.size() - mostradas;
    if (novas > 1) return QStringLiteral("%1 mensagens: %2").arg(novas).arg(falsos.mensagens.ultima().texto);
    if (novas == 1 && falsos.mensagens.ultima().titulo == QLatin1String("Tratamento de Erros"))
        return QStringLiteral("a caixa de erro: ") + falsos.mensagens.ultima().texto;
    if (QFile(erros).size() != antes) return QStringLiteral("uma linha a mais em Erros.txt");
    return {};
}

template <class Janela> struct JanelaTeste {
    using Prepara = std::function<void(BancoDados&)>;

    InstalaFalsos falsos;
    PastaDadosTeste dados;
    BancoDados& banco;
    std::unique_ptr<Janela> janela;
    bool carregou = false;

    // `prepara` writes the fixture before the window is made; `antesDeCarregar` puts the test's
    // seams into the window before its load; `ativa` runs the first activation.
    JanelaTeste(const QString& executavel, const QString& arquivoAjuda, const Prepara& prepara, bool ativa,
                const std::function<void(Janela&)>& antesDeCarregar = {})
        : banco(dados.usaNoPrograma()) {
        programa().identidade.executavel = executavel;
        programa().identidade.arquivoAjuda = arquivoAjuda;
        for (const char* som : {"mousemov.wav", "mousecli.wav", "somerro.wav"}) {
            QFile f(dados.pasta() + QStringLiteral("Sons/") + QLatin1String(som));
            if (f.open(QIODevice::WriteOnly)) f.write("RIFF");
        }
        if (prepara) prepara(banco);
        janela = std::make_unique<Janela>();
        if (antesDeCarregar) antesDeCarregar(*janela);
        carregou = janela->Carrega();
        if (ativa && carregou) janela->Ativando();
    }
    ~JanelaTeste() {
        janela.reset();
        programa().EstaInserindo = false;
        programa().EstaAlterando = false;
        programa().ModuloEscolhido = 0;
    }

    BarraComandos& menu() const { return *janela->Menu(); }
    // A click on a tool the user can reach; false when it is not.
    bool clica(const QString& id) const {
        if (!menu().Disponivel(id)) return false;
        menu().Acao(id)->trigger();
        return true;
    }
    bool clica(const char* id) const { return clica(QString::fromUtf8(id)); }
    bool habilitada(const char* id) const { return menu().Habilitada(QString::fromUtf8(id)); }
    QString status(int painel) const { return janela->Status()->texto(painel); }
    QStringList mensagens() const { return falsos.mensagens.textos(); }
    QStringList sons() const { return falsos.sons.tocados; }

    // See ReativaApos.
    QString reativaApos(const QString& outroPC) { return ReativaApos(*janela, dados, falsos, outroPC); }
};

} // namespace comum::teste
