// Two PCs registering bank accounts at once (two processes on one data folder): both try the same
// accounts, at the same new banks, in the same order. Each account, each description and each bank
// ends in one row only, and every run that reported success finds its account registered.
#include "core/BancoDados.h"
#include "core/ContaBancaria.h"
#include "testing/DoisEscritores.h"
#include "testing/Fixture.h"
#include <QtTest>

using namespace comum;
using comum::teste::DoisEscritores;
using comum::teste::Execucao;

namespace {

// The run's account: the same for both writers at the same turn; three accounts per new bank.
ContaBancaria ContaDaVez(int vez) {
    ContaBancaria c;
    c.numeroBanco = QString::number(500 + vez / 3);
    c.nomeBanco = QStringLiteral("Banco %1").arg(vez / 3);
    c.descricao = QStringLiteral("Conta %1").arg(vez);
    c.aberta = true;
    c.agencia = QStringLiteral("0001");
    c.conta = QString::number(vez);
    return c;
}

void Registra(BancoDados& b, const Execucao& e) {
    const SituacaoConta s = GravandoContaBancaria(b, ContaDaVez(e.vez), QDate(2009, 8, 31)).situacao;
    // The other writer may have registered it first; anything else is a fault.
    if (s != SituacaoConta::Gravada && s != SituacaoConta::ContaRepetida)
        throw std::runtime_error("situação inesperada");
}

} // namespace

class TstDoisEscritoresContaBancaria : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mesmaConta() {
        DoisEscritores escritores(Registra);
        comum::teste::PastaDadosTeste dados;
        const QString falha = escritores.roda(dados.arquivoBanco(), [](BancoDados& b,
                                                                       const QList<Execucao>& execucoes) {
            for (const char* coluna : {"Descricao", "Conta"}) {
                const QString sql = QStringLiteral("SELECT %1 FROM BancosContas GROUP BY %1 HAVING count(*) > 1")
                                        .arg(QString::fromLatin1(coluna));
                const QVariant repetida = b.valor(sql);
                if (!repetida.isNull()) return QStringLiteral("duas contas com %1 %2").arg(coluna, repetida.toString());
            }
            const QVariant banco =
                b.valor("SELECT NomeBanco FROM BancosExistentes GROUP BY NomeBanco HAVING count(*) > 1");
            if (!banco.isNull()) return QStringLiteral("o banco %1 foi cadastrado duas vezes").arg(banco.toString());
            for (const Execucao& e : execucoes) {
                if (!e.ok) continue;
                const ContaBancaria c = ContaDaVez(e.vez);
                if (b.valor("SELECT count(*) FROM BancosContas WHERE Descricao = ? AND Conta = ?",
                            {c.descricao, c.conta})
                        .toInt() != 1)
                    return QStringLiteral("a conta de %1 não está gravada").arg(e.etiqueta);
                if (b.valor("SELECT count(*) FROM BancosExistentes WHERE NomeBanco = ?", {c.nomeBanco}).toInt() != 1)
                    return QStringLiteral("o banco de %1 não está cadastrado").arg(e.etiqueta);
            }
            return QString();
        });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

QTEST_GUILESS_MAIN(TstDoisEscritoresContaBancaria)
#include "tst_dois_escritores_conta_bancaria.moc"
