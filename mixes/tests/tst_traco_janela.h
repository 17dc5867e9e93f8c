#pragma once
// A loaded mix window on a fresh data folder, with the fakes answering every message, fixture
// helpers for products and mixes, and a closer for modal dialogs.
#include "core/BancoDados.h"
#include "core/Estado.h"
#include "core/Programa.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/Traco.h"
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

namespace teste {

// Closes the next modal dialog; its class name lands in the text returned (empty: none came).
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

struct JanelaTraco {
    comum::teste::InstalaFalsos falsos;
    comum::teste::PastaDadosTeste dados;
    comum::BancoDados& banco;
    std::unique_ptr<tracos::Traco> janela;
    bool carregou = false;

    // `prepara` writes the fixture before the window loads; `ativa` runs the first activation.
    explicit JanelaTraco(const std::function<void(comum::BancoDados&)>& prepara = {}, bool ativa = true)
        : banco(dados.usaNoPrograma()) {
        comum::programa().identidade.titulo = QStringLiteral("Traços de Concreto");
        comum::programa().identidade.executavel = QStringLiteral("Deviro");
        for (const char* som : {"mousemov.wav", "mousecli.wav", "somerro.wav"}) {
            QFile f(dados.pasta() + QStringLiteral("Sons/") + QLatin1String(som));
            if (f.open(QIODevice::WriteOnly)) f.write("RIFF");
        }
        tracos::estado().Reinicia();
        if (prepara) prepara(banco);
        janela = std::make_unique<tracos::Traco>();
        carregou = janela->Carrega();
        if (ativa && carregou) janela->Ativando();
    }
    ~JanelaTraco() {
        janela.reset();
        comum::programa().EstaInserindo = false;
        comum::programa().EstaAlterando = false;
        comum::programa().ModuloEscolhido = 0;
        tracos::estado().Reinicia();
    }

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

// A product of a line (1 aggregates, 2 cements, 5 additives); returns its code.
inline qint64 Produto(comum::BancoDados& b, qint64 linha, const QVariant& nome, const QVariant& dataPreco = {}) {
    b.executa(QStringLiteral("INSERT INTO Produtos (CodigoLinha, NomeProduto, Unidade, Composto, Atualizado, "
                             "DataPrecoCusto) VALUES (?, ?, 1, 0, -1, ?)"),
              {linha, nome, dataPreco});
    return b.valor(QStringLiteral("SELECT MAX(CodigoProduto) FROM Produtos")).toLongLong();
}

// A stored mix row; returns its Codigo.
inline qint64 Mistura(comum::BancoDados& b, const QVariant& nome, int variante, bool emUso, qint64 codigoTraco = 1) {
    b.executa(QStringLiteral("INSERT INTO Deviro (NomeTraco, CodigoTraco, TracoVariante, Plantao, Fator, Volumetrico, "
                             "Dosagem, Textura, Destino) VALUES (?, ?, ?, ?, '60', 0, 0, 0, 0)"),
              {nome, codigoTraco, variante, emUso ? -1 : 0});
    return b.valor(QStringLiteral("SELECT MAX(Codigo) FROM Deviro")).toLongLong();
}

inline QStringList Itens(const comum::CaixaEntrada* c);

} // namespace teste

#include "ui/CaixaEntrada.h"

inline QStringList teste::Itens(const comum::CaixaEntrada* c) {
    QStringList l;
    for (int i = 1; i <= c->Quantidade(); ++i)
        l << c->Item(i);
    return l;
}
