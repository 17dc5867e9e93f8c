// Two PCs altering one tool, one employee or one lending at once, and one deleting tools while the
// other saves the one it had open (two processes on one data folder): a save over another PC's
// change or delete is refused and writes nothing, so no save is lost under another.
#include "core/BancoDados.h"
#include "core/GravandoAlmox.h"
#include "core/VB.h"
#include "testing/DoisEscritores.h"
#include "testing/ExclusaoConcorrente.h"
#include "testing/Fixture.h"
#include <QDate>
#include <QtTest>

using namespace almox;
using comum::BancoDados;
using comum::teste::DoisEscritores;
using comum::teste::Execucao;

namespace {

void Fixture(BancoDados& b) {
    for (int i = 1; i <= 300; ++i)
        b.executa("INSERT INTO AlmoBens (Codigo, Nome, CodigoPatrimonio, Estado, Anotacoes, Usuario, Marca) "
                  "VALUES (?, ?, ?, 0, 'inicial', 0, 0)",
                  {i, QStringLiteral("Ferramenta %1").arg(i), QStringLiteral("P-%1").arg(i)});
    b.executa("UPDATE AlmoBens SET Usuario = 1 WHERE Codigo = 2");
    b.executa("INSERT INTO AlmoFunc (Codigo, Nome, Marca) VALUES (1, 'inicial', 0)");
    b.executa("INSERT INTO AlmoEntr (Codigo, CodigoBens, CodigoFunc, DataEmprestimo, Funcionando, Marca) "
              "VALUES (1, 2, 1, '2009-01-01', -1, 0)");
}

comum::teste::Desfecho DoResultado(const Resultado& r) {
    if (r.desfecho != Desfecho::Conflito) return comum::teste::Desfecho::Gravado;
    return r.conferencia == comum::Conferencia::Excluido ? comum::teste::Desfecho::Excluido
                                                         : comum::teste::Desfecho::Alterado;
}

// A tool as the window alters it: the record shown, its fingerprint taken, the notes typed.
std::function<comum::teste::Desfecho(BancoDados&)> EditaFerramenta(BancoDados& b, qint64 codigo,
                                                                   const QString& anotacoes) {
    Ferramenta f;
    f.codigo = codigo;
    f.original = RetratoDe(b, 0, codigo);
    if (!f.original.existe) return [](BancoDados&) { return comum::teste::Desfecho::Excluido; };
    f.nome = QStringLiteral("Ferramenta %1").arg(codigo);
    f.patrimonio = QStringLiteral("P-%1").arg(codigo);
    f.anotacoes = anotacoes;
    f.ondeSeEncontra = QStringLiteral("Duzerarivuza");
    return [f](BancoDados& b) { return DoResultado(GravandoFerramenta(b, f)); };
}

QString Data(const QString& etiqueta) {
    // "e1v17": a date of the run's own.
    const int escritor = etiqueta.mid(1, 1).toInt();
    const int vez = etiqueta.mid(3).toInt();
    return QDate(2009, 1, 2).addDays(escritor * 1000 + vez).toString(QStringLiteral("dd-MM-yyyy"));
}

QString Rodada(const comum::teste::AlteracaoConcorrente& c) {
    return comum::teste::RodaAlteracaoConcorrente(c, Fixture, c.novo ? QStringLiteral("01-01-2009") : "inicial");
}

} // namespace

class TstDoisEscritoresAlteracaoAlmox : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mesmaFerramenta() {
        comum::teste::AlteracaoConcorrente c;
        c.codigo = 1;
        c.valor = comum::teste::ValorDe("SELECT Anotacoes FROM AlmoBens WHERE Codigo = ?");
        c.edita = EditaFerramenta;
        // In a writer process the loop runs here and the process ends.
        const QString falha = Rodada(c);
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    void mesmoFuncionario() {
        comum::teste::AlteracaoConcorrente c;
        c.codigo = 1;
        c.valor = comum::teste::ValorDe("SELECT Nome FROM AlmoFunc WHERE Codigo = ?");
        c.edita = [](BancoDados& b, qint64 codigo, const QString& nome) {
            Funcionario f;
            f.codigo = codigo;
            f.nomeAnterior = b.valor("SELECT Nome FROM AlmoFunc WHERE Codigo = ?", {codigo}).toString();
            f.original = RetratoDe(b, 1, codigo);
            f.nome = nome;
            return std::function([f](BancoDados& b) { return DoResultado(GravandoFuncionario(b, f)); });
        };
        const QString falha = Rodada(c);
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    void mesmoEmprestimo() {
        comum::teste::AlteracaoConcorrente c;
        c.codigo = 1;
        c.valor = [](BancoDados& b, qint64 codigo) {
            return comum::DataDoBanco(b.valor("SELECT DataEmprestimo FROM AlmoEntr WHERE Codigo = ?", {codigo}))
                .toString(QStringLiteral("dd-MM-yyyy"));
        };
        c.novo = Data;
        c.edita = [](BancoDados& b, qint64 codigo, const QString& data) {
            Emprestimo e;
            e.codigo = codigo;
            e.original = RetratoDe(b, 2, codigo);
            e.ferramenta = QStringLiteral("Ferramenta 2");
            e.patrimonio = QStringLiteral("P-2");
            e.funcionario = b.valor("SELECT Nome FROM AlmoFunc WHERE Codigo = 1").toString();
            e.dataRetirada = data;
            e.funcionando = true;
            return std::function([e](BancoDados& b) { return DoResultado(GravandoEmprestimo(b, e)); });
        };
        const QString falha = Rodada(c);
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    void exclusaoDuranteAEdicao() {
        comum::teste::ExclusaoConcorrente c;
        c.primeiro = [](BancoDados& b) {
            return b.valor("SELECT min(Codigo) FROM AlmoBens WHERE Codigo <> 2").toLongLong();
        };
        c.exclui = [](BancoDados& b, qint64 codigo) { b.executa("DELETE FROM AlmoBens WHERE Codigo = ?", {codigo}); };
        c.edita = EditaFerramenta;
        const QString falha =
            comum::teste::RodaExclusaoConcorrente(c, Fixture, "SELECT 1 FROM AlmoBens WHERE Codigo = ?");
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

QTEST_GUILESS_MAIN(TstDoisEscritoresAlteracaoAlmox)
#include "tst_dois_escritores_alteracao_almox.moc"
