// Two PCs running the global price update at once (two processes), each after changing an input
// cost in the same command: whatever ran, the prices stand consistent with the last costs saved,
// every failed run left nothing, and a failure is the Portuguese busy message.
#include "core/AtualizandoPrecos.h"
#include "core/BancoDados.h"
#include "core/ImpressaoDocumento.h"
#include "core/Transacao.h"
#include "mixes/core/GravandoTraco.h"
#include "testing/DoisEscritores.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "tst_atualizando.h"
#include <QThread>
#include <QtTest>

using comum::BancoDados;
using comum::teste::DoisEscritores;
using comum::teste::Execucao;
using namespace produtos;
using namespace teste;

namespace {

// The cost a run gives its writer's input: its turn in cents, so the checks can tell the runs.
double CustoDaVez(const Execucao& e) {
    return 1 + e.vez / 100.0;
}

QString Insumo(int escritor) {
    return QStringLiteral("Arame e%1").arg(escritor);
}

} // namespace

class TstDoisEscritoresCustos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void atualizacoesAoMesmoTempo_data() {
        QTest::addColumn<int>("esperaMs");
        QTest::addColumn<int>("bloqueioMs");
        QTest::newRow("real busy timeout") << 0 << 0;
        QTest::newRow("past the busy timeout") << 150 << 1200;
    }
    void atualizacoesAoMesmoTempo() {
        DoisEscritores escritores([](BancoDados& b, const Execucao& e) {
            comum::Transacao t(b);
            b.executa("UPDATE Produtos SET PrecoCustoSemPerda = ? WHERE NomeProduto = ?",
                      {Dinheiro(CustoDaVez(e)), Insumo(e.escritor)});
            AtualizaTodosPrecos(b, QDate(2024, 3, 15));
            t.confirma();
        });
        QFETCH(int, esperaMs);
        QFETCH(int, bloqueioMs);
        escritores.esperaMs = esperaMs;
        escritores.bloqueioMs = bloqueioMs;
        escritores.duracaoMs = 1500 + bloqueioMs;
        comum::teste::PastaDadosTeste dados;
        {
            auto b = dados.abre();
            DefineCusto(*b, Codigo(*b, "Mão-de-Obra"), 10.0);
            Traco(*b, 1, true, {{"MaodeObra", 2}});
            const qint64 a0 = Produto(*b, Insumo(0), 0.5, 10);
            const qint64 a1 = Produto(*b, Insumo(1), 0.5, 10);
            const qint64 tela = Produto(*b, "Tela", 0.0, 0, 0, 0, true);
            const qint64 laje = Produto(*b, "Laje", 0.0, 0, 20, 0, true, 1, 100.0);
            Componente(*b, tela, a0, 2.0);
            Componente(*b, tela, a1, 3.0);
            Componente(*b, laje, tela, 1.0);
        }
        const QString falha =
            escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<Execucao>& execucoes) {
                // Each input holds the cost of its writer's last successful run (a writer's runs are in order).
                for (int i = 0; i < 2; ++i) {
                    double esperado = 0.5;
                    for (const Execucao& e : execucoes)
                        if (e.escritor == i && e.ok) esperado = CustoDaVez(e);
                    const double custo = Preco(b, Codigo(b, Insumo(i)), "PrecoCustoSemPerda").toDouble();
                    if (std::fabs(custo - esperado) > 1e-9)
                        return QStringLiteral("o insumo %1 custa %2 em vez de %3").arg(i).arg(custo).arg(esperado);
                }
                const double a0 = Preco(b, Codigo(b, Insumo(0)), "PrecoCustoComPerda").toDouble();
                const double a1 = Preco(b, Codigo(b, Insumo(1)), "PrecoCustoComPerda").toDouble();
                const double semPerda0 = Preco(b, Codigo(b, Insumo(0)), "PrecoCustoSemPerda").toDouble();
                const double semPerda1 = Preco(b, Codigo(b, Insumo(1)), "PrecoCustoSemPerda").toDouble();
                if (std::fabs(a0 - semPerda0 * 1.1) > 1e-4 || std::fabs(a1 - semPerda1 * 1.1) > 1e-4)
                    return QStringLiteral("os custos com perda não seguem os custos: %1, %2").arg(a0).arg(a1);
                const double tela = Preco(b, Codigo(b, "Tela"), "PrecoCustoSemPerda").toDouble();
                if (std::fabs(tela - (2 * a0 + 3 * a1)) > 1e-4)
                    return QStringLiteral("a tela custa %1, não a soma dos seus insumos atuais").arg(tela);
                const double laje = Preco(b, Codigo(b, "Laje"), "PrecoCustoSemPerda").toDouble();
                if (std::fabs(laje - (tela + 2)) > 1e-4)
                    return QStringLiteral("a laje custa %1, não a tela e o concreto").arg(laje);
                bool algum = false;
                for (const Execucao& e : execucoes)
                    algum = algum || e.ok;
                const int pendentes = b.valor("SELECT COUNT(*) FROM Produtos WHERE IFNULL(Atualizado, 0) = 0").toInt();
                if (algum && pendentes != 0) return QStringLiteral("%1 produtos ficaram sem atualizar").arg(pendentes);
                return QString();
            });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
        int sucessos = 0;
        for (const Execucao& e : escritores.execucoes()) {
            if (e.ok)
                ++sucessos;
            else
                QCOMPARE(e.numero, 3260);
        }
        QVERIFY2(sucessos > 0, "no update went through");
    }

    // One PC alters a mix (its loss, one more each time) while the other changes the labour's cost
    // and runs the price update, which reprices the mix, dates its quote and marks it. No mix save
    // is refused for it; the cost each save writes is worked out from the input costs stored at the
    // save, so the mix's cost always follows the labour's last cost, the quote date stays the
    // update's, and no save's loss is lost.
    void tracoAlteradoDuranteAAtualizacao() {
        DoisEscritores escritores([](BancoDados& b, const Execucao& e) {
            comum::teste::InstalaFalsos falsos;
            if (e.escritor == 1) {
                comum::Transacao t(b);
                DefineCusto(b, Codigo(b, "Mão-de-Obra"), 10.0 + e.vez);
                AtualizaTodosPrecos(b, QDate(2024, 3, 15));
                t.confirma();
                return;
            }
            tracos::TracoTela t;
            {
                comum::LeituraUnica leitura(b);
                QSqlQuery q = b.consulta("SELECT NomeTraco, Plantao, Perda FROM Deviro WHERE CodigoTraco = 1");
                if (!q.next()) throw std::runtime_error("sem traço");
                t.novo = false;
                t.codigo = b.valor("SELECT Codigo FROM Deviro WHERE CodigoTraco = 1").toLongLong();
                t.nome = t.nomeAnterior = q.value(0).toString();
                t.eraPlantao = t.emUso = q.value(1).toInt() != 0;
                t.perda = q.value(2).toDouble() + 1;
                t.forma = 0;
                t.maoDeObra = {2, 2};
                t.impressao = comum::ImpressaoDocumento(b, tracos::FormaTraco(), t.codigo);
            }
            QThread::msleep(15); // the clerk typing while the other PC updates the prices
            if (tracos::GravaTraco(b, t).situacao != tracos::SituacaoTraco::Gravado)
                throw std::runtime_error("recusado");
        });
        comum::teste::PastaDadosTeste dados;
        {
            auto b = dados.abre();
            DefineCusto(*b, Codigo(*b, "Mão-de-Obra"), 10.0);
            Traco(*b, 1, true,
                  {{"MaodeObra", 2},
                   {"TracoMaodeObra", 2},
                   {"Perda", 0.0},
                   {"PrecoCustoSemPerda", Dinheiro(20)},
                   {"PrecoCustoComPerda", Dinheiro(20)},
                   {"DataCotacao", "2024-01-02"}});
        }
        const QString falha = escritores.roda(dados.arquivoBanco(), [](BancoDados& b,
                                                                       const QList<Execucao>& execucoes) {
            int saves = 0, atualizacoes = 0;
            for (const Execucao& e : execucoes)
                if (e.ok) ++(e.escritor == 0 ? saves : atualizacoes);
            if (saves == 0 || atualizacoes == 0) return QStringLiteral("nada correu junto");
            const qint64 codigo = b.valor("SELECT Codigo FROM Deviro WHERE CodigoTraco = 1").toLongLong();
            const double perda = Coluna(b, "Deviro", "Codigo", codigo, "Perda").toDouble();
            if (perda != saves) return QStringLiteral("perda %1, mas %2 gravações").arg(perda).arg(saves);
            const double hora = Preco(b, Codigo(b, "Mão-de-Obra"), "PrecoCustoComPerda").toDouble();
            const double semPerda = CustoTraco(b, codigo, "PrecoCustoSemPerda").toDouble();
            const double comPerda = CustoTraco(b, codigo, "PrecoCustoComPerda").toDouble();
            if (std::fabs(semPerda - 2 * hora) > 1e-4 || std::fabs(comPerda - 2 * hora * (1 + perda / 100)) > 1e-4)
                return QStringLiteral("o traço custa %1 e %2 com a hora a %3").arg(semPerda).arg(comPerda).arg(hora);
            const QString cotacao = Coluna(b, "Deviro", "Codigo", codigo, "DataCotacao").toString();
            if (!cotacao.startsWith(QLatin1String("2024-03-15")))
                return QStringLiteral("a cotação %1 não é a da atualização").arg(cotacao);
            return QString();
        });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

QTEST_GUILESS_MAIN(TstDoisEscritoresCustos)
#include "tst_dois_escritores_custos.moc"
