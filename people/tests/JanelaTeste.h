#pragma once
// A loaded registry window on a fresh data folder, with the fakes answering every message, and
// helpers that work the modal search dialog and preview window from inside their event loops.
#include "core/BancoDados.h"
#include "core/Programa.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/Clientes.h"
#include "ui/ProcurarFiltro.h"
#include "ui/Visualiza.h"
#include "ui/VisualizaVisor.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace teste {

struct Janela {
    comum::teste::InstalaFalsos falsos;
    comum::teste::PastaDadosTeste dados;
    comum::BancoDados& banco;
    std::unique_ptr<pessoas::Clientes> janela;

    explicit Janela(const std::function<void(comum::BancoDados&)>& linhas = {}) : banco(dados.usaNoPrograma()) {
        comum::programa().identidade.executavel = QStringLiteral("Duvavoza");
        if (linhas) linhas(banco);
        janela = std::make_unique<pessoas::Clientes>();
        janela->Carrega();
    }
    ~Janela() {
        janela.reset();
        comum::programa().EstaInserindo = false;
        comum::programa().EstaAlterando = false;
    }
    void clica(const QString& id) const {
        QAction* a = janela->Menu()->Acao(id);
        QVERIFY2(a, qPrintable(id));
        a->trigger();
    }
    QString posicao() const { return janela->Status()->texto(3); }
    QString nome() const { return janela->Texto(0)->text(); }
    QStringList mensagens() const { return falsos.mensagens.textos(); }
    QList<bool> movimento() const {
        QList<bool> l;
        for (int i = 0; i < 6; ++i)
            l << janela->Movimento(i)->isEnabled();
        return l;
    }
};

// People of a kind, by name, with nothing else filled.
inline void Pessoas(comum::BancoDados& b, int tipo, const QStringList& nomes) {
    for (const QString& n : nomes)
        b.executa(QStringLiteral("INSERT INTO Clientes (Tipo, Nome, Marca) VALUES (?, ?, 0)"), {tipo, n});
}

// Runs `f` on the modal window once it is up (a search dialog or a preview), inside its loop.
inline void QuandoModal(const std::function<void(QWidget*)>& f, int tentativas = 50) {
    QTimer::singleShot(0, [f, tentativas] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w && tentativas > 0) return QuandoModal(f, tentativas - 1);
        f(w);
    });
}

struct Linha {
    int campo;
    int operador;
    QString valor;
    bool ou = false;
};

// Fills the search dialog's rows (adding rows with "&Mais") and presses OK, or Cancelar.
inline void Procura(const QList<Linha>& linhas, bool cancela = false) {
    QuandoModal([linhas, cancela](QWidget* w) {
        auto* d = qobject_cast<comum::ProcurarFiltro*>(w);
        if (!d) return;
        while (d->LinhasVisiveis() > 1)
            d->BotaoMais(1)->click();
        for (int i = 0; i < linhas.size(); ++i) {
            if (i > 0) d->BotaoMais(0)->click();
            d->Campo(i)->setCurrentIndex(linhas[i].campo);
            d->Criterio(i)->setCurrentIndex(linhas[i].operador);
            d->Conteudo(i)->setText(linhas[i].valor);
            if (i > 0 && (d->Chave(i)->text() == QLatin1String("ou")) != linhas[i].ou)
                QTest::mouseClick(d->Chave(i), Qt::LeftButton);
        }
        d->BotaoProcura(cancela ? 1 : 2)->click();
    });
}

// The preview's document, page by page, read and closed from inside its loop.
inline void LeRelatorio(QList<QStringList>* paginas, QString* titulo) {
    QuandoModal([paginas, titulo](QWidget* w) {
        auto* v = qobject_cast<comum::Visualiza*>(w);
        if (!v) return;
        if (const comum::Documento* doc = v->Visual()->documento()) {
            for (int i = 0; i < doc->paginas(); ++i)
                paginas->append(doc->textos(i));
            *titulo = doc->titulo();
        }
        v->close();
    });
}

} // namespace teste
