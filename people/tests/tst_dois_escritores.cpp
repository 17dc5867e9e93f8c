// Two PCs saving people at once (two processes on one data folder): the same person, different
// people with new activities and cities, and the same new city; with the real busy timeout and
// past it. Nothing a save reported is lost, nothing a failed save wrote stays, and a failure is the
// Portuguese busy message.
#include "core/BancoDados.h"
#include "core/ExcluindoPessoa.h"
#include "core/GravandoPessoa.h"
#include "testing/DoisEscritores.h"
#include "testing/ExclusaoConcorrente.h"
#include "testing/Fixture.h"
#include <QtTest>

using comum::BancoDados;
using comum::teste::DoisEscritores;
using comum::teste::Execucao;
using namespace pessoas;

namespace {

// A record whose every text column the run can be told by.
Pessoa Marcada(const QString& nome, const Execucao& e) {
    Pessoa p;
    p.nome = nome;
    p.fone = e.etiqueta;
    p.com.memo = e.etiqueta;
    p.res.memo = e.etiqueta;
    p.res.contato = e.etiqueta;
    return p;
}

int Conta(BancoDados& b, const QString& sql, const QVariantList& p = {}) {
    return b.valor(sql, p).toInt();
}

QString Estado(int escritor) {
    return escritor == 0 ? QStringLiteral("PR") : QStringLiteral("SC");
}

} // namespace

class TstDoisEscritores : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Both PCs alter one person: the row ends as one whole save, the last one, with its city's state.
    void mesmaPessoa() {
        DoisEscritores escritores([](BancoDados& b, const Execucao& e) {
            Pessoa p = Marcada(QStringLiteral("Cliente Disputado"), e);
            p.codigo =
                b.valor(QStringLiteral("SELECT Codigo FROM Clientes WHERE Nome = 'Cliente Disputado'")).toLongLong();
            p.com.cidade = QStringLiteral("Curitiba");
            p.com.estado = Estado(e.escritor);
            GravandoPessoa(b, 0, p);
        });
        comum::teste::PastaDadosTeste dados;
        dados.abre()->executa("INSERT INTO Clientes (Tipo, Nome, Marca) VALUES (0, 'Cliente Disputado', 0)");
        const QString falha = escritores.roda(dados.arquivoBanco(), [](BancoDados& b,
                                                                       const QList<Execucao>& execucoes) {
            if (Conta(b, "SELECT COUNT(*) FROM Clientes") != 1) return QStringLiteral("a gravação criou outra pessoa");
            QSqlQuery q = b.consulta("SELECT Fone, MemoCom, MemoRes, ContatoRes, CidadeCom FROM Clientes");
            if (!q.next()) return QStringLiteral("a pessoa sumiu");
            const QString etiqueta = q.value(0).toString();
            for (int i = 1; i < 4; ++i)
                if (q.value(i).toString() != etiqueta)
                    return QStringLiteral("a linha mistura as gravações %1 e %2").arg(etiqueta, q.value(i).toString());
            if (!comum::teste::PodeSerAUltima(execucoes, etiqueta))
                return QStringLiteral("a pessoa guarda %1, que não foi a última gravação bem-sucedida").arg(etiqueta);
            if (Conta(b, "SELECT COUNT(*) FROM Cidades WHERE Nome = 'Curitiba'") != 1)
                return QStringLiteral("a cidade foi gravada mais de uma vez");
            const QString estado = b.valor("SELECT Estado FROM Cidades WHERE Codigo = ?", {q.value(4)}).toString();
            if (estado != Estado(etiqueta.mid(1, 1).toInt()))
                return QStringLiteral("a cidade tem o estado %1, de outra gravação que não %2").arg(estado, etiqueta);
            return QString();
        });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
        QVERIFY(!escritores.execucoes().isEmpty());
    }

    void pessoasDiferentes_data() {
        QTest::addColumn<int>("esperaMs");
        QTest::addColumn<int>("bloqueioMs");
        QTest::newRow("real busy timeout") << 0 << 0;
        // Another PC holds the write lock past the writers' timeout: they must fail with the
        // message, then go on saving once it is released.
        QTest::newRow("past the busy timeout") << 150 << 1200;
    }
    // Each PC adds people with a new activity and a new city, and alters its own person in between.
    void pessoasDiferentes() {
        QFETCH(int, esperaMs);
        QFETCH(int, bloqueioMs);
        DoisEscritores escritores([](BancoDados& b, const Execucao& e) {
            if (e.vez % 2 == 1) {
                Pessoa p = Marcada(QStringLiteral("Fixo e%1").arg(e.escritor), e);
                p.codigo = b.valor(QStringLiteral("SELECT Codigo FROM Clientes WHERE Nome = ?"), {p.nome}).toLongLong();
                GravandoPessoa(b, 0, p);
                return;
            }
            Pessoa p = Marcada(QStringLiteral("Pessoa ") + e.etiqueta, e);
            p.atividade = QStringLiteral("Ramo e%1").arg(e.escritor);
            p.com.cidade = QStringLiteral("Cidade ") + e.etiqueta;
            p.com.estado = QStringLiteral("MG");
            GravandoPessoa(b, 0, p);
        });
        escritores.esperaMs = esperaMs;
        escritores.bloqueioMs = bloqueioMs;
        escritores.duracaoMs = 1500 + bloqueioMs;
        comum::teste::PastaDadosTeste dados;
        dados.abre()->executa("INSERT INTO Clientes (Tipo, Nome, Marca) VALUES (0, 'Fixo e0', 0), (0, 'Fixo e1', 0)");
        const QString falha = escritores.roda(dados.arquivoBanco(), [](BancoDados& b,
                                                                       const QList<Execucao>& execucoes) {
            int novas = 0;
            QString ultimaAlteracao[2];
            bool comRamo[2] = {false, false};
            for (const Execucao& e : execucoes) {
                if (e.vez % 2 == 1) {
                    if (e.ok) ultimaAlteracao[e.escritor] = e.etiqueta; // one writer's runs are in order
                    continue;
                }
                const int pessoas = Conta(b, "SELECT COUNT(*) FROM Clientes WHERE Nome = ?", {"Pessoa " + e.etiqueta});
                const int cidades = Conta(b, "SELECT COUNT(*) FROM Cidades WHERE Nome = ?", {"Cidade " + e.etiqueta});
                if (pessoas != (e.ok ? 1 : 0) || cidades != (e.ok ? 1 : 0))
                    return QStringLiteral("a gravação %1 (%2) deixou %3 pessoas e %4 cidades")
                        .arg(e.etiqueta, e.ok ? QStringLiteral("bem-sucedida") : QStringLiteral("que falhou"))
                        .arg(pessoas)
                        .arg(cidades);
                if (!e.ok) continue;
                ++novas;
                comRamo[e.escritor] = true;
                const int certa = Conta(b,
                                        "SELECT COUNT(*) FROM Clientes p JOIN Cidades c ON c.Codigo = p.CidadeCom "
                                        "JOIN Atividades a ON a.Codigo = p.Atividade WHERE p.Nome = ? AND c.Nome = ? "
                                        "AND a.Nome = ? AND p.MemoCom = ?",
                                        {"Pessoa " + e.etiqueta, "Cidade " + e.etiqueta,
                                         QStringLiteral("Ramo e%1").arg(e.escritor), e.etiqueta});
                if (certa != 1)
                    return QStringLiteral("a pessoa de %1 não aponta sua cidade e seu ramo").arg(e.etiqueta);
            }
            if (Conta(b, "SELECT COUNT(*) FROM Clientes") != 2 + novas)
                return QStringLiteral("há pessoas que nenhuma gravação bem-sucedida fez");
            for (int i = 0; i < 2; ++i) {
                const QString fone =
                    b.valor("SELECT Fone FROM Clientes WHERE Nome = ?", {QStringLiteral("Fixo e%1").arg(i)}).toString();
                if (fone != ultimaAlteracao[i])
                    return QStringLiteral("Fixo e%1 guarda '%2' em vez da última alteração '%3'")
                        .arg(i)
                        .arg(fone, ultimaAlteracao[i]);
                if (Conta(b, "SELECT COUNT(*) FROM Atividades WHERE Nome = ?", {QStringLiteral("Ramo e%1").arg(i)}) !=
                    (comRamo[i] ? 1 : 0))
                    return QStringLiteral("o ramo do escritor %1 foi gravado errado").arg(i);
            }
            return QString();
        });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
        if (bloqueioMs == 0) return;
        // Each writer met the lock past its timeout; once it was released the saves went on (a
        // writer in a tight loop may keep losing the lock to the other one, so not each of them).
        int sucessos = 0;
        for (int i = 0; i < 2; ++i) {
            int falhas = 0;
            for (const Execucao& e : escritores.execucoes()) {
                if (e.escritor != i) continue;
                if (e.ok) {
                    ++sucessos;
                    continue;
                }
                ++falhas;
                QCOMPARE(e.numero, 3260);
                QCOMPARE(
                    e.descricao,
                    QStringLiteral("Não foi possível atualizar: o banco de dados está bloqueado por outro usuário."));
            }
            QVERIFY2(falhas > 0, "a writer never waited past the busy timeout");
        }
        QVERIFY2(sucessos > 0, "no save went through after the lock was released");
    }

    // Both PCs add people living in the same new cities at the same moment: each city once.
    void mesmaCidadeNova() {
        DoisEscritores escritores([](BancoDados& b, const Execucao& e) {
            Pessoa p = Marcada(QStringLiteral("Pessoa ") + e.etiqueta, e);
            p.com.cidade = p.res.cidade = QStringLiteral("Nova %1").arg(e.vez);
            p.com.estado = Estado(e.escritor);
            GravandoPessoa(b, 1, p);
        });
        comum::teste::PastaDadosTeste dados;
        const QString falha = escritores.roda(dados.arquivoBanco(), [](BancoDados& b,
                                                                       const QList<Execucao>& execucoes) {
            QMap<QString, int> usos;
            for (const Execucao& e : execucoes) {
                const QString cidade = QStringLiteral("Nova %1").arg(e.vez);
                if (e.ok) ++usos[cidade];
                const int pessoas = Conta(b,
                                          "SELECT COUNT(*) FROM Clientes p JOIN Cidades c ON c.Codigo = p.CidadeCom "
                                          "AND c.Codigo = p.CidadeRes WHERE p.Nome = ? AND c.Nome = ?",
                                          {"Pessoa " + e.etiqueta, cidade});
                if (pessoas != (e.ok ? 1 : 0))
                    return QStringLiteral("a gravação %1 deixou %2 pessoas na sua cidade").arg(e.etiqueta).arg(pessoas);
                const int cidades = Conta(b, "SELECT COUNT(*) FROM Cidades WHERE Nome = ?", {cidade});
                if (cidades > 1) return QStringLiteral("a cidade %1 foi gravada %2 vezes").arg(cidade).arg(cidades);
            }
            if (Conta(b, "SELECT COUNT(*) FROM Cidades") != usos.size())
                return QStringLiteral("há cidades que nenhuma gravação bem-sucedida fez");
            return QString();
        });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    // Two screens alter one person, each counting one more in the notes of what it read: a save over
    // the other PC's is refused and writes nothing, so no save that went through is lost.
    void alteracaoNaMesmaPessoa() {
        comum::teste::AlteracaoConcorrente c;
        c.edita = [](BancoDados& b, const QString& etiqueta) {
            Pessoa p = *LePessoa(b, 1);
            p.com.memo = QString::number(p.com.memo.toInt() + 1);
            p.email = etiqueta;
            return std::function(
                [p](BancoDados& b) { return comum::teste::DesfechoDe(GravandoPessoa(b, 0, p).conferencia); });
        };
        DoisEscritores escritores(comum::teste::ComandoAlteracaoConcorrente(c));
        comum::teste::PastaDadosTeste dados;
        {
            auto b = dados.abre();
            comum::teste::PreparaExclusaoConcorrente(*b);
            b->executa("INSERT INTO Cidades (Codigo, Nome) VALUES (1, 'Curitiba')");
            b->executa("INSERT INTO Clientes (Codigo, Tipo, Nome, CidadeCom, Marca) VALUES (1, 0, 'Ana', 1, 0)");
        }
        const QString falha = escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<Execucao>&) {
            if (b.valor("SELECT COUNT(*) FROM Cidades").toInt() != 1) return QStringLiteral("a cidade foi copiada");
            return comum::teste::ConfereAlteracaoConcorrente(
                b, b.valor("SELECT MemoCom FROM Clientes WHERE Codigo = 1").toLongLong());
        });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    // One PC deletes people while the other saves the one it had open: the save says "excluído"
    // and writes nothing (no row comes back, no error box).
    void exclusaoDuranteAEdicao() {
        comum::teste::ExclusaoConcorrente c;
        c.primeiro = [](BancoDados& b) { return b.valor("SELECT min(Codigo) FROM Clientes").toLongLong(); };
        c.exclui = [](BancoDados& b, qint64 codigo) { ExcluindoPessoa(b, 0, codigo); };
        c.edita = [](BancoDados& b, qint64 codigo, const QString& etiqueta) {
            Pessoa p = LePessoa(b, codigo).value_or(Pessoa{});
            p.codigo = codigo;
            p.email = etiqueta;
            p.com.cidade = QStringLiteral("Cidade ") + etiqueta;
            return std::function(
                [p](BancoDados& b) { return comum::teste::DesfechoDe(GravandoPessoa(b, 0, p).conferencia); });
        };
        DoisEscritores escritores(comum::teste::ComandoExclusaoConcorrente(c));
        comum::teste::PastaDadosTeste dados;
        {
            auto b = dados.abre();
            comum::teste::PreparaExclusaoConcorrente(*b);
            for (int i = 1; i <= 400; ++i)
                b->executa("INSERT INTO Clientes (Tipo, Nome, Marca) VALUES (0, ?, 0)", {QStringLiteral("P%1").arg(i)});
        }
        const QString falha = escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<Execucao>&) {
            // A refused save adds no city either.
            const int cidades = b.valor("SELECT COUNT(*) FROM Cidades").toInt();
            const int gravadas = b.valor("SELECT COUNT(*) FROM ResultadoEdicao WHERE Desfecho = 'G'").toInt();
            if (cidades != gravadas) return QStringLiteral("%1 cidades para %2 gravações").arg(cidades).arg(gravadas);
            return comum::teste::ConfereExclusaoConcorrente(b, "SELECT 1 FROM Clientes WHERE Codigo = ?");
        });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

QTEST_GUILESS_MAIN(TstDoisEscritores)
#include "tst_dois_escritores.moc"
