// Two PCs running the global price update at once (two processes), each after changing an input
// cost in the same command: whatever ran, the prices stand consistent with the last costs saved,
// every failed run left nothing, and a failure is the Portuguese busy message.
#include "core/AtualizandoPrecos.h"
#include "core/BancoDados.h"
#include "core/Transacao.h"
#include "testing/DoisEscritores.h"
#include "testing/Fixture.h"
#include "tst_atualizando.h"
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
};

QTEST_GUILESS_MAIN(TstDoisEscritoresCustos)
#include "tst_dois_escritores_custos.moc"
