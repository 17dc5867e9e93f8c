#pragma once
// A loaded chart-of-accounts window on a fresh data folder (the blank database's default chart,
// plus what `prepara` adds), the fakes answering every message, and helpers that work a modal
// dialog or a pop-up menu from inside its event loop.
//
//   teste::JanelaContas j;                 // loaded and activated, the first item shown
//   QVERIFY(j.clica("ID_Setor"));          // a click on a tool the user can reach
//   QCOMPARE(j.status(3), "Registro 1/12");
#include "core/BancoDados.h"
#include "core/Programa.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "testing/Modais.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/Contas.h"
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

namespace teste {

using comum::teste::QuandoModal;
using comum::teste::QuandoPopup;

struct JanelaContas {
    comum::teste::InstalaFalsos falsos;
    comum::teste::PastaDadosTeste dados;
    comum::BancoDados& banco;
    std::unique_ptr<contas::Contas> janela;
    bool carregou = false;

    // `prepara` writes to the default chart before the window loads; `ativa` runs the first
    // activation.
    explicit JanelaContas(const std::function<void(comum::BancoDados&)>& prepara = {}, bool ativa = true)
        : banco(dados.usaNoPrograma()) {
        comum::programa().identidade.executavel = QStringLiteral("Contas");
        comum::programa().identidade.arquivoAjuda = QStringLiteral("Ajuda\\Contas.chm");
        // The hover and click sounds, so the fakes hear them.
        for (const char* som : {"mousemov.wav", "mousecli.wav", "somerro.wav"}) {
            QFile f(dados.pasta() + QStringLiteral("Sons/") + QLatin1String(som));
            if (f.open(QIODevice::WriteOnly)) f.write("RIFF");
        }
        if (prepara) prepara(banco);
        janela = std::make_unique<contas::Contas>();
        carregou = janela->Carrega();
        if (ativa && carregou) janela->Ativando();
    }
    ~JanelaContas() {
        janela.reset();
        comum::programa().EstaInserindo = false;
        comum::programa().EstaAlterando = false;
        comum::programa().ModuloEscolhido = 0;
    }

    comum::BarraComandos& menu() const { return *janela->Menu(); }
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
};

} // namespace teste
