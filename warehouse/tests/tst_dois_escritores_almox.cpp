// Two PCs saving in the warehouse at once (two processes on one data folder): the same asset
// number, the same employee name and the same tool lent to two people. Each ends stored once,
// by a save that reported it, and a lent tool's holder is its one open lending's borrower.
#include "core/BancoDados.h"
#include "core/GravandoAlmox.h"
#include "testing/DoisEscritores.h"
#include "testing/Fixture.h"
#include <QtTest>

using comum::BancoDados;
using comum::teste::DoisEscritores;
using comum::teste::Execucao;
using namespace almox;

namespace {

int Conta(BancoDados& b, const QString& sql, const QVariantList& p = {}) {
    return b.valor(sql, p).toInt();
}

// A failed write is a failed run for the harness; a refusal is a run that wrote nothing.
void Exige(const Resultado& r) {
    if (r.desfecho == Desfecho::Falhou) throw comum::ErroBanco(r.erroNumero, r.erroDescricao);
}

// Runs that reached their save, by the key both writers race for (vez: one key per round).
QString UmPorChave(BancoDados& b, const QList<Execucao>& execucoes, const QString& sqlConta,
                   const std::function<QString(const Execucao&)>& chave) {
    QMap<QString, bool> algumOk;
    for (const Execucao& e : execucoes)
        algumOk[chave(e)] = algumOk.value(chave(e)) || e.ok;
    for (auto it = algumOk.cbegin(); it != algumOk.cend(); ++it) {
        const int linhas = Conta(b, sqlConta, {it.key()});
        if (linhas != (it.value() ? 1 : 0)) return QStringLiteral("%1 está gravado %2 vezes").arg(it.key()).arg(linhas);
    }
    return QString();
}

} // namespace

class TstDoisEscritoresAlmox : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Both PCs add a tool with the number of the round, typed in their own letter case.
    void mesmoPatrimonio() {
        DoisEscritores escritores([](BancoDados& b, const Execucao& e) {
            Ferramenta f;
            f.nome = QStringLiteral("Ferramenta ") + e.etiqueta;
            f.patrimonio = (e.escritor == 0 ? QStringLiteral("p-%1") : QStringLiteral("P-%1")).arg(e.vez);
            f.ondeSeEncontra = QStringLiteral("Duzerarivuza");
            Exige(GravandoFerramenta(b, f));
        });
        comum::teste::PastaDadosTeste dados;
        const QString falha = escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<Execucao>& ex) {
            return UmPorChave(b, ex, "SELECT COUNT(*) FROM AlmoBens WHERE CodigoPatrimonio = ? COLLATE PTBR",
                              [](const Execucao& e) { return QStringLiteral("P-%1").arg(e.vez); });
        });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    // Both PCs add an employee with the name of the round.
    void mesmoFuncionario() {
        DoisEscritores escritores([](BancoDados& b, const Execucao& e) {
            Funcionario f;
            f.nome = QStringLiteral("Funcionário %1").arg(e.vez);
            Exige(GravandoFuncionario(b, f));
        });
        comum::teste::PastaDadosTeste dados;
        const QString falha = escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<Execucao>& ex) {
            return UmPorChave(b, ex, "SELECT COUNT(*) FROM AlmoFunc WHERE Nome = ?",
                              [](const Execucao& e) { return QStringLiteral("Funcionário %1").arg(e.vez); });
        });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    // Both PCs lend the tool of the round, each to its own employee.
    void mesmaFerramentaEmprestada() {
        DoisEscritores escritores([](BancoDados& b, const Execucao& e) {
            Emprestimo m;
            m.ferramenta = QStringLiteral("Ferramenta %1").arg(e.vez);
            m.patrimonio = QStringLiteral("F-%1").arg(e.vez);
            m.funcionario = QStringLiteral("Escritor %1").arg(e.escritor);
            m.dataRetirada = QStringLiteral("20-08-2009");
            Exige(GravandoEmprestimo(b, m));
        });
        comum::teste::PastaDadosTeste dados;
        {
            auto b = dados.abre();
            b->executa("INSERT INTO AlmoFunc (Codigo, Nome, Marca) VALUES (1, 'Escritor 0', 0), (2, 'Escritor 1', 0)");
            // More tools than rounds a writer can run in its time.
            b->executa("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 4999) "
                       "INSERT INTO AlmoBens (Nome, CodigoPatrimonio, Estado, Usuario, Marca) "
                       "SELECT 'Ferramenta ' || i, 'F-' || i, 0, 0, 0 FROM n");
        }
        const QString falha = escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<Execucao>& ex) {
            const QString uma = UmPorChave(
                b, ex,
                "SELECT COUNT(*) FROM AlmoEntr m JOIN AlmoBens f ON f.Codigo = m.CodigoBens WHERE f.Nome = ? "
                "AND m.DataRetorno IS NULL",
                [](const Execucao& e) { return QStringLiteral("Ferramenta %1").arg(e.vez); });
            if (!uma.isEmpty()) return uma;
            const int semDono =
                Conta(b, "SELECT COUNT(*) FROM AlmoBens f WHERE f.Usuario <> 0 AND NOT EXISTS (SELECT 1 "
                         "FROM AlmoEntr m WHERE m.CodigoBens = f.Codigo AND m.CodigoFunc = f.Usuario "
                         "AND m.DataRetorno IS NULL)");
            if (semDono != 0) return QStringLiteral("%1 ferramentas com detentor sem empréstimo").arg(semDono);
            const int soltos = Conta(b, "SELECT COUNT(*) FROM AlmoEntr m JOIN AlmoBens f ON f.Codigo = m.CodigoBens "
                                        "WHERE f.Usuario <> m.CodigoFunc");
            if (soltos != 0) return QStringLiteral("%1 empréstimos sem a ferramenta com o detentor").arg(soltos);
            return QString();
        });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

QTEST_GUILESS_MAIN(TstDoisEscritoresAlmox)
#include "tst_dois_escritores_almox.moc"
