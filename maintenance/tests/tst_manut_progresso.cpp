// The long maintenance jobs under their progress box: the box comes up and repaints while the
// job runs, its Cancelar stops the job at once and leaves the database, the archive months and the
// data folder as they were, the window stays usable, and a job left to run gives what it always
// gave.
#include "core/ArquivoMorto.h"
#include "core/BancoDados.h"
#include "core/Carga.h"
#include "core/Manutencao.h"
#include "core/Verificacao.h"
#include "testing/Modais.h"
#include "tst_janela_manut.h"
#include "ui/CarregarArq.h"
#include "ui/DataLimite.h"
#include "ui/ManuRepa.h"
#include "ui/VisualizaVisor.h"
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <functional>

using comum::BancoDados;
using comum::ProgressoTarefa;
using teste::JanelaManut;

namespace {

// Every file under the data folder (hidden ones too) with its bytes.
QMap<QString, QByteArray> Arquivos(const QString& pasta) {
    QMap<QString, QByteArray> r;
    QDirIterator it(pasta, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        QFile arquivo(f);
        r.insert(QDir(pasta).relativeFilePath(f), arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray());
    }
    return r;
}

// `linhas` sales from `primeiro` on, with a text long enough that the copies take their time.
void Vendas(BancoDados& b, int primeiro, int linhas) {
    b.executa(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) "
                             "INSERT INTO Venda (Codigo, NumeroDocumento, Historico) "
                             "SELECT ? + i, printf('%07d', ? + i), hex(randomblob(300)) FROM n"),
              {linhas, primeiro, primeiro});
}

qint64 ContaVendas(const QString& arquivo) {
    return BancoDados::abre(arquivo)->valor(QStringLiteral("SELECT COUNT(*) FROM Venda")).toLongLong();
}

// Counts the box's repaints; at the repaint `cancelaEm` (0: never) it presses Cancelar, heard
// in the same pass of the box.
class Observa : public QObject {
public:
    int cancelaEm = 0;
    QString soNaCaixa; // when set, only the repaints of the box showing this text count
    int pinturas = 0;
    int depoisDoCancelar = 0;
    int sobAmpulheta = 0; // repaints while a wait cursor hid that Cancelar can be clicked
    bool cancelou = false;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && qobject_cast<ProgressoTarefa*>(o)) {
            if (!soNaCaixa.isEmpty()) {
                const auto rotulos = static_cast<QWidget*>(o)->findChildren<QLabel*>();
                if (std::none_of(rotulos.begin(), rotulos.end(), [&](QLabel* r) { return r->text() == soNaCaixa; }))
                    return false;
            }
            ++pinturas;
            if (cancelou) ++depoisDoCancelar;
            if (const QCursor* c = QApplication::overrideCursor(); c && c->shape() != Qt::ArrowCursor) ++sobAmpulheta;
            if (!cancelou && pinturas == cancelaEm) {
                cancelou = true;
                auto* botao = static_cast<QWidget*>(o)->findChild<QPushButton*>(QStringLiteral("Cancelar"));
                QMetaObject::invokeMethod(botao, &QPushButton::click, Qt::QueuedConnection);
            }
        }
        return false;
    }
};

// A job of the window: what it sets up, the answers to its dialogs, what its end shows.
struct Tarefa {
    // The fixture of the job (the folder is the test window's).
    std::function<void(JanelaManut&)> prepara;
    // Works the dialogs the operation opens, queued before it starts.
    std::function<void(JanelaManut&)> responde;
    // What is read after the job: the rows that prove a full run.
    std::function<qint64(JanelaManut&)> resultado;
    qint64 esperado = 0;
    // The same when nothing changed.
    qint64 intacto = 0;
    // The file made by the dialog before the job itself starts (not part of the job).
    QString feitoAntes;
};

QString PastaMorto(JanelaManut& t) {
    return t.dados.pasta() + QStringLiteral("Dados/Arquivo Morto/");
}

// The repair dialog runs its work when shown; OK once it is done.
void RespondeReparo(JanelaManut&) {
    comum::teste::QuandoModal([](QWidget* w) {
        auto* d = qobject_cast<manut::ManuRepa*>(w);
        if (!d) return;
        auto* relogio = new QTimer(d);
        QObject::connect(relogio, &QTimer::timeout, d, [d] {
            if (d->Executado() && d->isVisible()) d->BotaoArquivo()->click();
        });
        relogio->start(10);
    });
}

// The load dialog with both months and the current data, then OK.
void RespondeCarga(JanelaManut&) {
    comum::teste::QuandoModal([](QWidget* w) {
        auto* d = qobject_cast<manut::CarregarArq*>(w);
        if (!d) {
            if (w) w->close();
            return;
        }
        for (int i = 0; i < d->ListaMes->count(); ++i)
            d->ListaMes->item(i)->setCheckState(Qt::Checked);
        d->BotaoCarga[0]->click();
    });
}

Tarefa Operacao(int i) {
    Tarefa t;
    switch (i) {
    case 0: // repair and compaction
        t.prepara = [](JanelaManut& j) {
            auto b = j.dados.abre();
            Vendas(*b, 1, 60000);
            // free pages, so the compaction has something to do
            b->executa(QStringLiteral("DELETE FROM Venda WHERE Codigo % 3 = 0"));
        };
        t.responde = RespondeReparo;
        t.resultado = [](JanelaManut& j) { return ContaVendas(j.dados.arquivoBanco()); };
        t.esperado = 40000;
        t.intacto = 40000;
        break;
    case 3: // transfer of one month of finished sales
        t.prepara = [](JanelaManut& j) {
            auto b = j.dados.abre();
            Vendas(*b, 1, 40000);
            b->executa(QStringLiteral("UPDATE Venda SET DataDocumento = '2009-06-10', Entregue = -1, Quitado = -1"));
        };
        t.responde = [](JanelaManut&) {
            comum::teste::QuandoModal([](QWidget* w) {
                if (auto* d = qobject_cast<manut::DataLimite*>(w)) d->BotaoData(0)->click();
                else if (w) w->close();
            });
        };
        t.resultado = [](JanelaManut& j) { return ContaVendas(j.dados.arquivoBanco()); };
        t.esperado = 0;
        t.intacto = 40000;
        break;
    case 4: // load of archive months with the current data
        t.prepara = [](JanelaManut& j) {
            Vendas(*j.dados.abre(), 1, 10);
            for (int mes : {6, 7}) {
                Vendas(*BancoDados::abre(comum::CriaArquivoMorto(PastaMorto(j), 2009, mes)), mes * 100000, 40000);
            }
        };
        t.responde = RespondeCarga;
        t.resultado = [](JanelaManut& j) { return ContaVendas(j.dados.arquivoBanco()); };
        t.esperado = 80010;
        t.intacto = 10;
        t.feitoAntes = QStringLiteral("Dados/Original.mdb");
        break;
    case 5: // restore of the current data after a load
        t.prepara = [](JanelaManut& j) {
            Vendas(*j.dados.abre(), 1, 120000);
            const QString mes = comum::CriaArquivoMorto(PastaMorto(j), 2009, 6);
            Vendas(*BancoDados::abre(mes), 600000, 10);
            manut::RenovaOriginal(j.dados.arquivoBanco());
            QCOMPARE(manut::CarregaMeses(j.dados.arquivoBanco(), {mes}, true).situacao,
                     manut::ResultadoCarga::Carregado);
        };
        t.responde = [](JanelaManut&) {};
        t.resultado = [](JanelaManut& j) { return ContaVendas(j.dados.arquivoBanco()); };
        t.esperado = 120000;
        t.intacto = 120010;
        break;
    default:
        break;
    }
    return t;
}

// The job's fixture in the test window's folder, then the operation from the window under the
// observer; antes gets the folder's files as they were just before.
void Roda(JanelaManut& t, const Tarefa& tarefa, int operacao, Observa& o, QMap<QString, QByteArray>* antes = nullptr) {
    manut::manutencao().CaminhoBanco = t.dados.arquivoBanco();
    manut::manutencao().PastaMorto = PastaMorto(t);
    manut::manutencao().Modelo = t.dados.arquivoModelo();
    tarefa.prepara(t);
    t.j().show();
    if (antes) *antes = Arquivos(t.dados.pasta());
    qApp->installEventFilter(&o);
    tarefa.responde(t);
    t.j().Executa(operacao);
    qApp->removeEventFilter(&o);
}

} // namespace

class TesteProgresso : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ProgressoTarefa::espera() = 0; }

    void canceladoOuInteiro_data() {
        QTest::addColumn<int>("operacao");
        QTest::addColumn<QString>("quando");
        // Every operation of the menu whose job runs under the box.
        for (int i = 0; i < manut::Dadirurizi::Operacoes; ++i) {
            if (!Operacao(i).responde) continue;
            for (const char* quando : {"inteiro", "primeira", "tardia"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(i).arg(QLatin1String(quando))))
                    << i << QString::fromLatin1(quando);
        }
    }

    void canceladoOuInteiro() {
        QFETCH(int, operacao);
        QFETCH(QString, quando);
        const Tarefa tarefa = Operacao(operacao);

        // A first whole run on its own folder tells how many repaints the job takes here.
        int pinturasInteiro = 0;
        {
            JanelaManut t;
            Observa o;
            Roda(t, tarefa, operacao, o);
            pinturasInteiro = o.pinturas;
            QVERIFY2(pinturasInteiro >= 1, "a caixa não apareceu");
            QCOMPARE(o.sobAmpulheta, 0);
            QVERIFY(!QApplication::overrideCursor());
            QCOMPARE(tarefa.resultado(t), tarefa.esperado);
            if (quando == QLatin1String("inteiro")) {
                QVERIFY(t.falsos.mensagens.textos().filter(manut::TextoCancelada()).isEmpty());
                return;
            }
        }
        QVERIFY2(pinturasInteiro >= 3, qPrintable(QStringLiteral("só %1 repinturas").arg(pinturasInteiro)));

        JanelaManut t;
        QMap<QString, QByteArray> antes;
        Observa o;
        o.cancelaEm = quando == QLatin1String("primeira") ? 1 : pinturasInteiro / 2 + 1;
        Roda(t, tarefa, operacao, o, &antes);

        QVERIFY(o.cancelou);
        QVERIFY2(o.depoisDoCancelar <= 1, qPrintable(QString::number(o.depoisDoCancelar)));
        // Nothing half-written: every file as it was, no file left over.
        QMap<QString, QByteArray> depois = Arquivos(t.dados.pasta());
        if (!tarefa.feitoAntes.isEmpty()) depois.remove(tarefa.feitoAntes);
        QCOMPARE(depois.keys(), antes.keys());
        for (auto it = antes.constBegin(); it != antes.constEnd(); ++it)
            QVERIFY2(depois.value(it.key()) == it.value(), qPrintable(it.key()));
        // The clerk is told, and the window is usable again.
        const QStringList textos = t.falsos.mensagens.textos();
        const bool avisado = !textos.filter(manut::TextoCancelada()).isEmpty();
        if (operacao == 0) {
            QVERIFY(!avisado); // the repair dialog says it on its row, checked below
        } else {
            QVERIFY2(avisado, qPrintable(textos.join('|')));
        }
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(t.j().findChildren<ProgressoTarefa*>().isEmpty());
        QVERIFY(t.j().isVisible() && t.j().isEnabled());
        QCOMPARE(tarefa.resultado(t), tarefa.intacto);
    }

    // The repair dialog's rows say what was cancelled. A check cancelled is not read as damage:
    // the full check asked for still stands and nothing is repaired or compacted.
    void reparoCanceladoNaLinha_data() {
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("linha1");
        QTest::addColumn<QString>("linha3");
        QTest::newRow("na verificação") << QStringLiteral("Restaurando arquivo, aguarde ...")
                                        << manut::TextoCancelada() << manut::TextoCancelada();
        QTest::newRow("na compactação") << QStringLiteral("Compactando arquivo, aguarde ...")
                                        << QStringLiteral("Restaurado com sucesso!") << manut::TextoCancelada();
    }

    void reparoCanceladoNaLinha() {
        QFETCH(QString, caixa);
        QFETCH(QString, linha1);
        QFETCH(QString, linha3);
        JanelaManut t;
        const QString banco = t.dados.arquivoBanco();
        manut::manutencao().CaminhoBanco = banco;
        Operacao(0).prepara(t);
        comum::MarcaVerificacaoCompleta(banco);
        const bool naVerificacao = linha1 == manut::TextoCancelada();
        QMap<QString, QByteArray> antes = Arquivos(t.dados.pasta());
        Observa o;
        o.cancelaEm = 1;
        o.soNaCaixa = caixa;
        qApp->installEventFilter(&o);
        manut::ManuRepa d;
        d.show();
        QTRY_VERIFY_WITH_TIMEOUT(d.Executado(), 30000);
        qApp->removeEventFilter(&o);
        QVERIFY(o.cancelou);
        QCOMPARE(d.Conserta(1)->text(), linha1);
        QCOMPARE(d.Conserta(3)->text(), linha3);
        QVERIFY(d.BotaoArquivo()->isEnabled());
        QCOMPARE(comum::PedidoVerificacaoCompleta(banco).isEmpty(), !naVerificacao);
        if (naVerificacao) QVERIFY(Arquivos(t.dados.pasta()) == antes);
    }
};

QTEST_MAIN(TesteProgresso)
#include "tst_manut_progresso.moc"
