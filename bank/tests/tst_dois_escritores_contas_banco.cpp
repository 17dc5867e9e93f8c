// Two PCs saving bank accounts at once (two processes on one data folder): every even run saves the
// same new account at a new bank, every odd run an account of its own at one of a few new banks.
// The shared account is stored once, each bank number enters the bank list once, and every other
// save that reported success is stored exactly once while a failed one left nothing. One PC
// deleting accounts while the other saves movements on them leaves no movement without its account.
#include "bank/core/ContasBanco.h"
#include "bank/core/MovimentoBanco.h"
#include "core/BancoDados.h"
#include "testing/DoisEscritores.h"
#include "testing/Fixture.h"
#include <QSqlQuery>
#include <QtTest>

using comum::BancoDados;
using comum::ContaBancaria;
using comum::teste::DoisEscritores;
using comum::teste::Execucao;

namespace {

ContaBancaria ContaDaVez(const Execucao& e) {
    ContaBancaria c;
    c.aberta = true;
    c.agencia = QStringLiteral("0001");
    if (e.vez % 2 == 0) {
        c.numeroBanco = QStringLiteral("756");
        c.nomeBanco = QStringLiteral("Sicoob D'Oeste");
        c.descricao = QStringLiteral("Sicoob Obras");
        c.conta = QStringLiteral("123-4");
    } else {
        c.numeroBanco = QString::number(900 + e.vez % 7);
        c.nomeBanco = QStringLiteral("Banco ") + c.numeroBanco;
        c.descricao = e.etiqueta;
        c.conta = e.etiqueta;
    }
    return c;
}

} // namespace

class TstDoisEscritoresContasBanco : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mesmaConta() {
        DoisEscritores escritores([](BancoDados& b, const Execucao& e) {
            banco::GravandoConta(b, 0, ContaDaVez(e), {}, QDate(2009, 9, 14));
        });
        comum::teste::PastaDadosTeste dados;
        {
            auto b = dados.abre();
            b->executa("INSERT INTO BancosExistentes (NumeroBanco, NomeBanco) VALUES (1, 'Banco do Brasil')");
            b->executa("INSERT INTO BancosContas (NomeBanco, NumeroBanco, Descricao, Aberta) "
                       "VALUES ('Banco do Brasil', 1, 'BB', 0)");
        }
        const QString falha = escritores.roda(dados.arquivoBanco(), [](BancoDados& b,
                                                                       const QList<Execucao>& execucoes) {
            bool compartilhada = false;
            for (const Execucao& e : execucoes) {
                if (e.vez % 2 == 0) {
                    compartilhada = compartilhada || e.ok;
                    continue;
                }
                const int vezes =
                    b.valor("SELECT COUNT(*) FROM BancosContas WHERE Descricao = ?", {e.etiqueta}).toInt();
                if (vezes != (e.ok ? 1 : 0))
                    return QStringLiteral("%1 (%2) gravada %3 vezes")
                        .arg(e.etiqueta, e.ok ? "ok" : "falhou")
                        .arg(vezes);
            }
            if (!compartilhada) return QStringLiteral("a conta comum nunca foi gravada");
            const int comuns = b.valor("SELECT COUNT(*) FROM BancosContas WHERE Descricao = 'Sicoob Obras'").toInt();
            if (comuns != 1) return QStringLiteral("conta comum gravada %1 vezes").arg(comuns);
            QSqlQuery q = b.consulta("SELECT NumeroBanco, COUNT(*) FROM BancosExistentes GROUP BY NumeroBanco "
                                     "HAVING COUNT(*) > 1");
            if (q.next())
                return QStringLiteral("banco %1 na lista %2 vezes").arg(q.value(0).toString(), q.value(1).toString());
            // Every account's bank number is in the list.
            const int semLista = b.valor("SELECT COUNT(*) FROM BancosContas c WHERE NOT EXISTS "
                                         "(SELECT 1 FROM BancosExistentes e WHERE e.NumeroBanco = c.NumeroBanco)")
                                     .toInt();
            if (semLista) return QStringLiteral("%1 contas sem o banco na lista").arg(semLista);
            return QString();
        });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    void excluiEnquantoOutroLanca() {
        // Writer 0 deletes account vez + 1; writer 1 saves a deposit on the same one, refused when the
        // account went first.
        DoisEscritores escritores([](BancoDados& b, const Execucao& e) {
            const qint64 conta = e.vez + 1;
            if (e.escritor == 0) {
                banco::ExcluindoConta(b, conta, QString());
                return;
            }
            banco::Movimento m;
            m.CodigoBanco = conta;
            m.Tipo = banco::Operacao::Deposito;
            m.Valor = comum::Moeda::deCentavos(1234);
            m.Historico = e.etiqueta;
            m.Favorecido = QStringLiteral("Conta Corrente");
            m.DataEmissao = QDate(2009, 8, 31);
            try {
                banco::GravandoMovimento(b, m, {QStringLiteral("Receitas"), QStringLiteral("Depósitos")});
            } catch (const comum::ErroBanco& erro) {
                if (erro.numero() != 3167) throw;
            }
        });
        comum::teste::PastaDadosTeste dados;
        {
            auto b = dados.abre();
            for (int i = 1; i <= 3000; ++i)
                b->executa("INSERT INTO BancosContas (CodigoBanco, NomeBanco, NumeroBanco, Descricao, Aberta, "
                           "SaldoAtual) VALUES (?, 'Banco do Brasil', 1, ?, -1, 0)",
                           {i, QStringLiteral("Conta %1").arg(i)});
        }
        const QString falha = escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<Execucao>&) {
            const int orfaos = b.valor("SELECT COUNT(*) FROM BancosControle m WHERE NOT EXISTS "
                                       "(SELECT 1 FROM BancosContas c WHERE c.CodigoBanco = m.CodigoBanco)")
                                   .toInt();
            if (orfaos) return QStringLiteral("%1 lançamentos sem conta").arg(orfaos);
            // Each account left holds its deposits in its balance.
            const int erradas = b.valor("SELECT COUNT(*) FROM BancosContas c WHERE c.SaldoAtual <> "
                                        "(SELECT COALESCE(SUM(Valor), 0) FROM BancosControle m "
                                        "WHERE m.CodigoBanco = c.CodigoBanco)")
                                    .toInt();
            if (erradas) return QStringLiteral("%1 contas com o saldo errado").arg(erradas);
            return QString();
        });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

QTEST_GUILESS_MAIN(TstDoisEscritoresContasBanco)
#include "tst_dois_escritores_contas_banco.moc"
