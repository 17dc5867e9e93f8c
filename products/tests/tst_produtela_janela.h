#pragma once
// A loaded products window on a fresh data folder, with the fakes answering every message, a
// recording stand-in for the costs-and-prices windows, and a helper that works a modal dialog
// from inside its event loop.
#include "core/BancoDados.h"
#include "core/Programa.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/Custos.h"
#include "ui/Produtela.h"
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

namespace teste {

// Every call recorded with the value the window set for it.
class CustosGravados : public produtos::Custos {
public:
    using produtos::Custos::Custos;
    QStringList chamadas;
    std::function<void()> aoAbrirPlanilha; // runs inside TaxaLucro, as the sheet would
    void Atualizando() override { chamadas << QStringLiteral("Atualizando"); }
    void TaxaLucro() override {
        chamadas << QStringLiteral("TaxaLucro:") + janela().TipoPlanilha;
        if (aoAbrirPlanilha) aoAbrirPlanilha();
    }
    void FormPgto() override { chamadas << QStringLiteral("FormPgto"); }
    void TaxaEstoque() override { chamadas << QStringLiteral("TaxaEstoque"); }
    void ArvForma() override { chamadas << QStringLiteral("ArvForma:") + janela().TipoRelatorio; }
};

// Runs `f` on the modal window once it is up, inside its loop.
inline void QuandoModal(const std::function<void(QWidget*)>& f, int tentativas = 50) {
    QTimer::singleShot(0, [f, tentativas] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w && tentativas > 0) return QuandoModal(f, tentativas - 1);
        f(w);
    });
}

// Closes the next modal dialog. The class name of what it closed (empty: none came) lands in the
// text returned; once the test lets go of that text the closer stops, so it never closes a later
// test's dialog nor writes into a finished one.
inline void FechaModalPara(const std::weak_ptr<QString>& alvo, int tentativas) {
    QTimer::singleShot(0, [alvo, tentativas] {
        const std::shared_ptr<QString> classe = alvo.lock();
        if (!classe) return;
        QWidget* w = QApplication::activeModalWidget();
        if (!w && tentativas > 0) return FechaModalPara(alvo, tentativas - 1);
        *classe = w ? QString::fromLatin1(w->metaObject()->className()) : QString();
        if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
    });
}
inline std::shared_ptr<QString> FechaModal() {
    auto classe = std::make_shared<QString>();
    FechaModalPara(classe, 50);
    return classe;
}

struct JanelaProdutos {
    comum::teste::InstalaFalsos falsos;
    comum::teste::PastaDadosTeste dados;
    comum::BancoDados& banco;
    std::unique_ptr<produtos::Produtela> janela;
    CustosGravados* custos = nullptr;

    // `prepara` writes the fixture before the window loads; `ativa` runs the first activation.
    explicit JanelaProdutos(const std::function<void(comum::BancoDados&)>& prepara = {}, bool ativa = true,
                            bool comCustos = true)
        : banco(dados.usaNoPrograma()) {
        comum::programa().identidade.executavel = QStringLiteral("Produtos");
        // The hover and click sounds, so the fakes hear them.
        for (const char* som : {"mousemov.wav", "mousecli.wav"}) {
            QFile f(dados.pasta() + QStringLiteral("Sons/") + QLatin1String(som));
            if (f.open(QIODevice::WriteOnly)) f.write("RIFF");
        }
        // Nothing pending unless the test says so.
        for (const char* t : {"Produtos", "Linhas", "Deviro"})
            banco.executa(QStringLiteral("UPDATE %1 SET Atualizado = -1").arg(QLatin1String(t)));
        if (prepara) prepara(banco);
        janela = std::make_unique<produtos::Produtela>();
        if (comCustos) {
            auto c = std::make_unique<CustosGravados>(*janela);
            custos = c.get();
            janela->DefineCustos(std::move(c));
        }
        carregou = janela->Carrega();
        if (ativa && carregou) janela->Ativando();
    }
    ~JanelaProdutos() {
        janela.reset();
        comum::programa().EstaInserindo = false;
        comum::programa().EstaAlterando = false;
        comum::programa().ModuloEscolhido = 0;
    }
    bool carregou = false;

    comum::BarraComandos& menu() const { return *janela->Menu(); }
    // A click on a tool the user can reach; false when it is not.
    bool clica(const QString& id) const {
        if (!menu().Disponivel(id)) return false;
        menu().Acao(id)->trigger();
        return true;
    }
    QString status(int painel) const { return janela->Status()->texto(painel); }
    QStringList mensagens() const { return falsos.mensagens.textos(); }
};

// A product line with its products, in the order given; returns the line's code.
inline qint64 Linha(comum::BancoDados& b, const QString& nome, bool insumo, const QStringList& produtos = {}) {
    b.executa(QStringLiteral("INSERT INTO Linhas (NomeLinha, Insumo, LucroRef, Imposto, Perda, Atualizado) "
                             "VALUES (?, ?, 0, 0, 0, -1)"),
              {nome, insumo ? -1 : 0});
    const qint64 codigo = b.valor(QStringLiteral("SELECT MAX(CodigoLinha) FROM Linhas")).toLongLong();
    for (const QString& p : produtos)
        b.executa(QStringLiteral("INSERT INTO Produtos (CodigoLinha, NomeProduto, Unidade, Composto, Atualizado) "
                                 "VALUES (?, ?, 1, 0, -1)"),
                  {codigo, p});
    return codigo;
}

inline qint64 CodigoProduto(comum::BancoDados& b, const QString& nome) {
    return b.valor(QStringLiteral("SELECT CodigoProduto FROM Produtos WHERE NomeProduto = ?"), {nome}).toLongLong();
}

} // namespace teste
