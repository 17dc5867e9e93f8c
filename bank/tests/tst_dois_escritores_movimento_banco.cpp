// Two PCs saving movements of one account at once (two processes on one data folder): each issues
// new cheques under a group and category that neither finds at first, and both keep altering the
// same deposit. Every save that reported success is stored once and every failed one left nothing;
// both balances equal the starting ones plus exactly the saved cheques and the deposit's change as
// it is stored now; the counter is the highest cheque number saved; the group and category exist once.
#include "bank/core/MovimentoBanco.h"
#include "bank/core/SaldosBanco.h"
#include "core/BancoDados.h"
#include "testing/DoisEscritores.h"
#include "testing/Fixture.h"
#include <QSqlQuery>
#include <QThread>
#include <QtTest>
#include <algorithm>
#include <iterator>

using namespace banco;
using comum::BancoDados;
using comum::Moeda;
using comum::teste::DoisEscritores;
using comum::teste::Execucao;

namespace {

const NomesCategoria Nomes{QStringLiteral("Tarifas D'Ávila"), QStringLiteral("Taxa d'água")};

bool Altera(const Execucao& e) {
    return e.vez % 2 == 1;
}

// Writer 0 issues open cheques of 10,01, writer 1 reconciled ones of 3,33; numbers never repeat.
Movimento Cheque(const Execucao& e) {
    Movimento m;
    m.CodigoBanco = 1;
    m.Tipo = Operacao::Cheque;
    m.NumCheque = QString::number(1001 + e.escritor + 2 * e.vez);
    m.Valor = Moeda::deCentavos(e.escritor == 0 ? 1001 : 333);
    m.Conciliado = e.escritor == 1;
    m.Historico = e.etiqueta;
    m.Favorecido = QStringLiteral("Fornecedor");
    m.DataEmissao = QDate(2009, 8, 31);
    return m;
}

// The deposit (movement 1), altered to a value of the run's own.
Movimento Deposito(const Execucao& e) {
    Movimento m;
    m.Codigo = 1;
    m.CodigoBanco = 1;
    m.Tipo = Operacao::Deposito;
    m.Valor = Moeda::deCentavos(100 * (e.escritor + 1) + e.vez);
    m.Conciliado = true;
    m.Historico = e.etiqueta;
    m.Favorecido = QStringLiteral("Conta Corrente");
    m.DataEmissao = QDate(2009, 8, 31);
    m.DataPagamento = m.DataEmissao;
    return m;
}

} // namespace

class TstDoisEscritoresMovimentoBanco : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mesmaConta() {
        DoisEscritores escritores([](BancoDados& b, const Execucao& e) {
            if (Altera(e)) {
                // Read as the register reads it when Alterar is pressed, then saved: a save over a
                // deposit the other PC changed meanwhile is refused and noted.
                Movimento m = Deposito(e);
                m.Impressao = LeMovimento(b, 1)->Impressao;
                const ResultadoGravacao r =
                    GravandoMovimento(b, m, {QStringLiteral("Receitas Clientes"), QStringLiteral("Clientes")});
                if (r.Conferencia != comum::Conferencia::Igual)
                    b.executa("INSERT INTO Recusas (Etiqueta) VALUES (?)", {e.etiqueta});
            } else
                GravandoMovimento(b, Cheque(e), Nomes);
        });
        comum::teste::PastaDadosTeste dados;
        {
            auto b = dados.abre();
            b->executa("INSERT INTO BancosContas (CodigoBanco, NomeBanco, Descricao, NumeroBanco, NumUltimoCheque, "
                       "SaldoAtual, SaldoBanco, Aberta) VALUES (1, 'Banco do Brasil', 'BB', 1, '012', 1000, 800, -1)");
            b->executa("INSERT INTO BancosControle (Codigo, CodigoBanco, NumCheque, Historico, Valor, Operacao, "
                       "Favorecido, DataEmissao, Conciliado) VALUES (1, 1, '', 'Depósito', 30, 2, 'Conta Corrente', "
                       "'2009-08-01', -1)");
            b->executa("CREATE TABLE Recusas (Etiqueta TEXT)");
        }
        const QString falha =
            escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<Execucao>& execucoes) {
                const auto recusada = [&b](const Execucao& e) {
                    return b.valor("SELECT 1 FROM Recusas WHERE Etiqueta = ?", {e.etiqueta}).isValid();
                };
                Moeda atual = Moeda::deInteiro(1000);
                Moeda conciliado = Moeda::deInteiro(800);
                qint64 maior = 12;
                int cheques[2] = {0, 0};
                bool alterou = false;
                for (const Execucao& e : execucoes) {
                    if (Altera(e)) {
                        alterou = alterou || (e.ok && !recusada(e));
                        continue;
                    }
                    const int vezes =
                        b.valor("SELECT COUNT(*) FROM BancosControle WHERE Historico = ?", {e.etiqueta}).toInt();
                    if (vezes != (e.ok ? 1 : 0))
                        return QStringLiteral("%1 (%2) gravado %3 vezes")
                            .arg(e.etiqueta, e.ok ? "ok" : "falhou")
                            .arg(vezes);
                    if (!e.ok) continue;
                    ++cheques[e.escritor];
                    const Movimento m = Cheque(e);
                    atual -= m.Valor;
                    if (m.Conciliado) conciliado -= m.Valor;
                    maior = std::max(maior, NumeroDoCheque(m.NumCheque));
                }
                if (!cheques[0] || !cheques[1] || !alterou) return QStringLiteral("um dos escritores não gravou");
                // The deposit counts in both balances by the value it holds now.
                QSqlQuery q = b.consulta("SELECT Valor, Historico FROM BancosControle WHERE Codigo = 1");
                if (!q.next()) return QStringLiteral("depósito sumiu");
                const Moeda deposito = Moeda::deDouble(q.value(0).toDouble());
                // only the alterations write the deposit: a cheque saved after the last of them
                // says nothing of what the deposit holds
                QList<Execucao> alteracoes;
                std::copy_if(execucoes.cbegin(), execucoes.cend(), std::back_inserter(alteracoes),
                             [&](const Execucao& e) { return Altera(e) && !recusada(e); });
                if (!comum::teste::PodeSerAUltima(alteracoes, q.value(1).toString()))
                    return QStringLiteral("o depósito guarda %1, que não foi a última alteração")
                        .arg(q.value(1).toString());
                q.finish();
                atual += deposito - Moeda::deInteiro(30);
                conciliado += deposito - Moeda::deInteiro(30);
                const SaldosConta s = LeSaldos(b, 1);
                if (s.SaldoAtual != atual || s.SaldoBanco != conciliado)
                    return QStringLiteral("saldos %1 / %2, esperados %3 / %4")
                        .arg(s.SaldoAtual.paraDouble(), 0, 'f', 4)
                        .arg(s.SaldoBanco.paraDouble(), 0, 'f', 4)
                        .arg(atual.paraDouble(), 0, 'f', 4)
                        .arg(conciliado.paraDouble(), 0, 'f', 4);
                const QString contador =
                    b.valor("SELECT NumUltimoCheque FROM BancosContas WHERE CodigoBanco = 1").toString();
                if (contador != QString::number(maior))
                    return QStringLiteral("último cheque %1, esperado %2").arg(contador).arg(maior);
                if (b.valor("SELECT COUNT(*) FROM NivelCategoria1 WHERE Nome = ?", {Nomes.Setor}).toInt() != 1 ||
                    b.valor("SELECT COUNT(*) FROM NivelCategoria2 WHERE Nome = ?", {Nomes.Categoria}).toInt() != 1)
                    return QStringLiteral("grupo ou categoria criados mais de uma vez");
                return QString();
            });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    // Both registers press "Novo Lancto" before either saves: both are proposed the same number. Each
    // cheque saved has its own number, and the counter ends at the highest.
    void mesmoNumeroProposto() {
        DoisEscritores escritores([](BancoDados& b, const Execucao& e) {
            Movimento m = Cheque(e);
            m.NumCheque = ProximoCheque(b, 1);
            QThread::msleep(10); // the user typing the rest
            GravandoMovimento(b, m, Nomes);
        });
        comum::teste::PastaDadosTeste dados;
        {
            auto b = dados.abre();
            b->executa("INSERT INTO BancosContas (CodigoBanco, NomeBanco, Descricao, NumeroBanco, NumUltimoCheque, "
                       "SaldoAtual, SaldoBanco, Aberta) VALUES (1, 'Banco do Brasil', 'BB', 1, '100', 0, 0, -1)");
        }
        const QString falha =
            escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<Execucao>& execucoes) {
                int salvos = 0;
                for (const Execucao& e : execucoes) {
                    const int vezes =
                        b.valor("SELECT COUNT(*) FROM BancosControle WHERE Historico = ?", {e.etiqueta}).toInt();
                    if (vezes != (e.ok ? 1 : 0))
                        return QStringLiteral("%1 gravado %2 vezes").arg(e.etiqueta).arg(vezes);
                    salvos += vezes;
                }
                if (salvos < 2) return QStringLiteral("só %1 cheques gravados").arg(salvos);
                const int numeros =
                    b.valor("SELECT COUNT(DISTINCT CAST(NumCheque AS INTEGER)) FROM BancosControle").toInt();
                if (numeros != salvos) return QStringLiteral("%1 cheques com %2 números").arg(salvos).arg(numeros);
                const qint64 maior = b.valor("SELECT max(CAST(NumCheque AS INTEGER)) FROM BancosControle").toLongLong();
                if (NumeroDoCheque(b.valor("SELECT NumUltimoCheque FROM BancosContas").toString()) != maior)
                    return QStringLiteral("contador abaixo do cheque %1").arg(maior);
                return QString();
            });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

QTEST_GUILESS_MAIN(TstDoisEscritoresMovimentoBanco)
#include "tst_dois_escritores_movimento_banco.moc"
