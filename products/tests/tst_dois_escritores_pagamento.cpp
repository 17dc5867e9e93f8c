// Two PCs saving the payment terms at once (two processes): the row always holds one save whole,
// the last that can have been, never the rate of one and the days of another, and one row only.
#include "core/BancoDados.h"
#include "core/Pagamento.h"
#include "testing/DoisEscritores.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include <QtTest>

using comum::BancoDados;
using comum::teste::DoisEscritores;
using comum::teste::Execucao;
using namespace produtos;

namespace {

// Every column of a run's save follows from its writer and turn.
FormaPagamento DaExecucao(int escritor, int vez) {
    FormaPagamento f;
    f.TaxaJuro = QStringLiteral("%1%2").arg(escritor).arg(vez, 5, 10, QLatin1Char('0')); // six characters
    f.Entrada = {escritor == 1, escritor == 0, escritor == 1};
    for (int t = 0; t < 3; ++t)
        for (int k = 0; k < 4; ++k)
            f.Dias[std::size_t(t)][std::size_t(k)] = QString::number((vez % 900) + 1 + t * 4 + k);
    return f;
}

} // namespace

class TstDoisEscritoresPagamento : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mesmaLinha() {
        DoisEscritores escritores([](BancoDados& b, const Execucao& e) {
            comum::teste::InstalaFalsos falsos;
            GravaFormaPagamento(b, DaExecucao(e.escritor, e.vez), true);
        });
        comum::teste::PastaDadosTeste dados;
        const QString falha =
            escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<Execucao>& execucoes) {
                if (b.valor("SELECT COUNT(*) FROM FormaPagamento").toInt() != 1)
                    return QStringLiteral("a tabela não tem uma linha só");
                const FormaPagamento lida = LeFormaPagamento(b);
                const Execucao* dona = nullptr;
                for (const Execucao& e : execucoes)
                    if (e.ok && DaExecucao(e.escritor, e.vez).TaxaJuro == lida.TaxaJuro) dona = &e;
                if (!dona) return QStringLiteral("a taxa %1 não é de nenhuma gravação feita").arg(lida.TaxaJuro);
                const FormaPagamento esperada = DaExecucao(dona->escritor, dona->vez);
                if (lida.Entrada != esperada.Entrada || lida.Dias != esperada.Dias || lida.Atualizado)
                    return QStringLiteral("a linha mistura a gravação %1 com outra").arg(dona->etiqueta);
                if (!comum::teste::PodeSerAUltima(execucoes, dona->etiqueta))
                    return QStringLiteral("a gravação %1 não podia ser a última").arg(dona->etiqueta);
                return QString();
            });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
        QVERIFY(!escritores.execucoes().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstDoisEscritoresPagamento)
#include "tst_dois_escritores_pagamento.moc"
