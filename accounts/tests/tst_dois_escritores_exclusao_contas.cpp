// Two PCs at once on the chart of accounts (two processes on one data folder): one deletes Setores
// while the other saves purchase lines naming them, each line written only while its Setor exists.
// No purchase line is left naming a Setor that is gone, and every refused delete left its Setor.
#include "core/BancoDados.h"
#include "core/ExclusaoContas.h"
#include "core/Transacao.h"
#include "testing/DoisEscritores.h"
#include "testing/Fixture.h"
#include <QtTest>

using comum::BancoDados;
using comum::teste::DoisEscritores;
using comum::teste::Execucao;

class TstDoisEscritoresExclusaoContas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void setorNumaCompra() {
        // Writer 0 deletes Setor 1000 + vez; writer 1 names the same Setor in a purchase line.
        DoisEscritores escritores([](BancoDados& b, const Execucao& e) {
            const qint64 setor = 1000 + e.vez;
            if (e.escritor == 0) {
                contas::ExcluiConta(b, 1, setor);
                return;
            }
            comum::Transacao t(b);
            b.executa("INSERT INTO CompraProdutos (Codigo, Produto, CodigoProduto, CodigoSetor) "
                      "SELECT ?, 0, 1, Codigo FROM NivelCategoria1 WHERE Codigo = ?",
                      {e.vez, setor});
            t.confirma();
        });
        comum::teste::PastaDadosTeste dados;
        {
            auto b = dados.abre();
            for (int i = 0; i < 3000; ++i)
                b->executa("INSERT INTO NivelCategoria1 (Codigo, CodigoCategoria0, Nome) VALUES (?, 2, ?)",
                           {1000 + i, QStringLiteral("Setor %1").arg(i)});
        }
        const QString falha = escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<Execucao>&) {
            const int orfas = b.valor("SELECT COUNT(*) FROM CompraProdutos c WHERE NOT EXISTS "
                                      "(SELECT 1 FROM NivelCategoria1 n WHERE n.Codigo = c.CodigoSetor)")
                                  .toInt();
            if (orfas) return QStringLiteral("%1 linhas de compra sem o setor").arg(orfas);
            return QString();
        });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

QTEST_GUILESS_MAIN(TstDoisEscritoresExclusaoContas)
#include "tst_dois_escritores_exclusao_contas.moc"
