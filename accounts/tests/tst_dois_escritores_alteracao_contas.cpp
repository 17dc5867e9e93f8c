// Two PCs renaming one account at once, and one deleting it while the other renames it (two
// processes on one data folder): a save over another PC's change or delete is refused and writes
// nothing, so no rename is lost under another and no parent is left behind.
#include "core/BancoDados.h"
#include "core/GravacaoContas.h"
#include "testing/ExclusaoConcorrente.h"
#include <QtTest>

using comum::BancoDados;
using comum::teste::Desfecho;

namespace {

// Contas 200.. under the Grupo G (100) of "Despesas Diversas"; the first one's name counts its saves.
void Fixture(BancoDados& b) {
    b.executa("INSERT INTO NivelCategoria2 (Codigo, CodigoCategoria1, Nome) VALUES (100, 15, 'G')");
    for (int i = 0; i < 300; ++i)
        b.executa("INSERT INTO NivelCategoria3 (Codigo, CodigoCategoria2, Nome) VALUES (?, 100, ?)",
                  {200 + i, i == 0 ? QStringLiteral("0") : QStringLiteral("C%1").arg(i)});
}

// The Conta renamed in the level view: read when Alterar is pressed, saved under its Grupo.
std::function<Desfecho(BancoDados&)> Edita(BancoDados& b, qint64 codigo, const QString& nome) {
    const std::optional<contas::ContaLida> lida = contas::LeParaAlterar(b, 3, codigo);
    if (!lida) return [](BancoDados&) { return Desfecho::Excluido; };
    contas::ContaNaTela t;
    t.Nivel = 3;
    t.Nomes = {"Despesas", "Despesas Diversas", "G", nome.isEmpty() ? QString::number(lida->Nome.toInt() + 1) : nome};
    t.CodigoAlterado = codigo;
    t.Impressao = lida->Impressao;
    return [t](BancoDados& b) {
        const contas::ResultadoGravacao r = contas::Gravando(b, t);
        return r.Fim == contas::FimGravacao::Conflito ? comum::teste::DesfechoDe(r.Conferencia) : Desfecho::Gravado;
    };
}

} // namespace

class TstDoisEscritoresAlteracaoContas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mesmaConta() {
        comum::teste::AlteracaoConcorrente c;
        c.edita = [](BancoDados& b, const QString&) { return Edita(b, 200, {}); };
        // In a writer process the loop runs here and the process ends.
        const QString falha = comum::teste::RodaAlteracaoConcorrente(
            c, Fixture, QStringLiteral("SELECT Nome FROM NivelCategoria3 WHERE Codigo = 200"));
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    void exclusaoDuranteAEdicao() {
        comum::teste::ExclusaoConcorrente c;
        c.primeiro = [](BancoDados& b) {
            return b.valor("SELECT min(Codigo) FROM NivelCategoria3 WHERE CodigoCategoria2 = 100").toLongLong();
        };
        // The other PC's delete of a Conta without items.
        c.exclui = [](BancoDados& b, qint64 codigo) {
            b.executa("DELETE FROM NivelCategoria3 WHERE Codigo = ?", {codigo});
        };
        c.edita = Edita;
        const QString falha =
            comum::teste::RodaExclusaoConcorrente(c, Fixture, "SELECT 1 FROM NivelCategoria3 WHERE Codigo = ?");
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

QTEST_GUILESS_MAIN(TstDoisEscritoresAlteracaoContas)
#include "tst_dois_escritores_alteracao_contas.moc"
