// Two PCs altering one tool, one employee or one lending at once, and one deleting tools while the
// other saves the one it had open (two processes on one data folder): a save over another PC's
// change or delete is refused and writes nothing, so no save is lost under another.
#include "core/BancoDados.h"
#include "core/GravandoAlmox.h"
#include "core/VB.h"
#include "testing/ExclusaoConcorrente.h"
#include <QDate>
#include <QtTest>

using namespace almox;
using comum::BancoDados;

namespace {

// 300 tools whose notes count their saves, tool 2 lent to employee 1 (whose name counts too) by
// lending 1, whose date counts its saves in days from 1 January 2009.
void Fixture(BancoDados& b) {
    for (int i = 1; i <= 300; ++i)
        b.executa("INSERT INTO AlmoBens (Codigo, Nome, CodigoPatrimonio, Estado, Anotacoes, Usuario, Marca) "
                  "VALUES (?, ?, ?, 0, '0', 0, 0)",
                  {i, QStringLiteral("Ferramenta %1").arg(i), QStringLiteral("P-%1").arg(i)});
    b.executa("UPDATE AlmoBens SET Usuario = 1 WHERE Codigo = 2");
    b.executa("INSERT INTO AlmoFunc (Codigo, Nome, Marca) VALUES (1, '0', 0)");
    b.executa("INSERT INTO AlmoEntr (Codigo, CodigoBens, CodigoFunc, DataEmprestimo, Funcionando, Marca) "
              "VALUES (1, 2, 1, '2009-01-01', -1, 0)");
}

comum::teste::Desfecho DoResultado(const Resultado& r) {
    return r.desfecho == Desfecho::Conflito ? comum::teste::DesfechoDe(r.conferencia) : comum::teste::Desfecho::Gravado;
}

// A tool as the window alters it: its fingerprint taken at Alterar, its notes counting one more.
std::function<comum::teste::Desfecho(BancoDados&)> EditaFerramenta(BancoDados& b, qint64 codigo) {
    Ferramenta f;
    f.codigo = codigo;
    f.original = RetratoDe(b, 0, codigo);
    if (!f.original.existe) return [](BancoDados&) { return comum::teste::Desfecho::Excluido; };
    f.nome = QStringLiteral("Ferramenta %1").arg(codigo);
    f.patrimonio = QStringLiteral("P-%1").arg(codigo);
    f.anotacoes =
        QString::number(b.valor("SELECT Anotacoes FROM AlmoBens WHERE Codigo = ?", {codigo}).toString().toInt() + 1);
    f.ondeSeEncontra = QStringLiteral("Duzerarivuza");
    return [f](BancoDados& b) { return DoResultado(GravandoFerramenta(b, f)); };
}

} // namespace

class TstDoisEscritoresAlteracaoAlmox : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mesmaFerramenta() {
        comum::teste::AlteracaoConcorrente c;
        c.edita = [](BancoDados& b, const QString&) { return EditaFerramenta(b, 1); };
        // In a writer process the loop runs here and the process ends.
        const QString falha = comum::teste::RodaAlteracaoConcorrente(
            c, Fixture, QStringLiteral("SELECT Anotacoes FROM AlmoBens WHERE Codigo = 1"));
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    void mesmoFuncionario() {
        comum::teste::AlteracaoConcorrente c;
        c.edita = [](BancoDados& b, const QString&) {
            Funcionario f;
            f.codigo = 1;
            f.original = RetratoDe(b, 1, 1);
            f.nomeAnterior = b.valor("SELECT Nome FROM AlmoFunc WHERE Codigo = 1").toString();
            f.nome = QString::number(f.nomeAnterior.toInt() + 1);
            return std::function([f](BancoDados& b) { return DoResultado(GravandoFuncionario(b, f)); });
        };
        const QString falha = comum::teste::RodaAlteracaoConcorrente(
            c, Fixture, QStringLiteral("SELECT Nome FROM AlmoFunc WHERE Codigo = 1"));
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    void mesmoEmprestimo() {
        comum::teste::AlteracaoConcorrente c;
        c.edita = [](BancoDados& b, const QString&) {
            Emprestimo e;
            e.codigo = 1;
            e.original = RetratoDe(b, 2, 1);
            e.ferramenta = QStringLiteral("Ferramenta 2");
            e.patrimonio = QStringLiteral("P-2");
            e.funcionario = b.valor("SELECT Nome FROM AlmoFunc WHERE Codigo = 1").toString();
            const QDate lida = comum::DataDoBanco(b.valor("SELECT DataEmprestimo FROM AlmoEntr WHERE Codigo = 1"));
            e.dataRetirada = lida.addDays(1).toString(QStringLiteral("dd-MM-yyyy"));
            e.funcionando = true;
            return std::function([e](BancoDados& b) { return DoResultado(GravandoEmprestimo(b, e)); });
        };
        const QString falha = comum::teste::RodaAlteracaoConcorrente(
            c, Fixture, QStringLiteral("SELECT julianday(DataEmprestimo) - julianday('2009-01-01') FROM AlmoEntr"));
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    void exclusaoDuranteAEdicao() {
        comum::teste::ExclusaoConcorrente c;
        c.primeiro = [](BancoDados& b) {
            return b.valor("SELECT min(Codigo) FROM AlmoBens WHERE Codigo <> 2").toLongLong();
        };
        c.exclui = [](BancoDados& b, qint64 codigo) { b.executa("DELETE FROM AlmoBens WHERE Codigo = ?", {codigo}); };
        c.edita = [](BancoDados& b, qint64 codigo, const QString&) { return EditaFerramenta(b, codigo); };
        const QString falha =
            comum::teste::RodaExclusaoConcorrente(c, Fixture, "SELECT 1 FROM AlmoBens WHERE Codigo = ?");
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

QTEST_GUILESS_MAIN(TstDoisEscritoresAlteracaoAlmox)
#include "tst_dois_escritores_alteracao_almox.moc"
