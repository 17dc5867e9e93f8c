// Two PCs altering one bank account, or one movement, at once (two processes on one data folder), and
// one PC deleting movements while the other saves the one it had open: a save over another PC's
// change is refused and writes nothing, so no save is lost under another, and a movement deleted
// meanwhile is said to be deleted.
#include "bank/core/ContasBanco.h"
#include "bank/core/MovimentoBanco.h"
#include "core/BancoDados.h"
#include "testing/ExclusaoConcorrente.h"
#include <QtTest>

using namespace banco;
using comum::BancoDados;
using comum::Moeda;
using comum::teste::Desfecho;

namespace {

const NomesCategoria Clientes{QStringLiteral("Receitas Clientes"), QStringLiteral("Clientes")};

// Account 1 whose description counts its saves; 300 deposits of 30 whose histories count theirs.
void Fixture(BancoDados& b) {
    b.executa("INSERT INTO BancosContas (CodigoBanco, NomeBanco, Descricao, NumeroBanco, NumUltimoCheque, "
              "SaldoAtual, SaldoBanco, Aberta) VALUES (1, 'Banco do Brasil', '0', 1, '012', 1000, 800, 0)");
    for (int i = 1; i <= 300; ++i)
        b.executa("INSERT INTO BancosControle (Codigo, CodigoBanco, NumCheque, Historico, Valor, Operacao, "
                  "Favorecido, DataEmissao, Conciliado) VALUES (?, 1, '', '0', 30, 2, 'Conta Corrente', "
                  "'2009-08-01', -1)",
                  {i});
}

// The deposit altered as the register does: read when Alterar is pressed, its history counting one
// more, then saved.
std::function<Desfecho(BancoDados&)> EditaDeposito(BancoDados& b, qint64 codigo) {
    const std::optional<Movimento> lido = LeMovimento(b, codigo);
    // Gone before Alterar: the register says so at once.
    if (!lido) return [](BancoDados&) { return Desfecho::Excluido; };
    Movimento m = *lido;
    m.Historico = QString::number(m.Historico.toInt() + 1);
    return [m](BancoDados& b) { return comum::teste::DesfechoDe(GravandoMovimento(b, m, Clientes).Conferencia); };
}

} // namespace

class TstDoisEscritoresAlteracaoBanco : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mesmaConta() {
        comum::teste::AlteracaoConcorrente c;
        c.edita = [](BancoDados& b, const QString&) {
            const ContaMostrada m = *MostraConta(b, 1);
            comum::ContaBancaria campos = m.campos;
            campos.descricao = QString::number(campos.descricao.toInt() + 1);
            return std::function([m, campos](BancoDados& b) {
                const GravacaoConta r =
                    GravandoConta(b, m.CodigoBanco, campos, m.campos.nomeBanco, QDate(2009, 9, 14), m.impressao);
                return r.situacao == SituacaoGravacao::Alterada   ? Desfecho::Alterado
                       : r.situacao == SituacaoGravacao::Excluida ? Desfecho::Excluido
                                                                  : Desfecho::Gravado;
            });
        };
        // In a writer process the loop runs here and the process ends.
        const QString falha = comum::teste::RodaAlteracaoConcorrente(
            c, Fixture, QStringLiteral("SELECT Descricao FROM BancosContas WHERE CodigoBanco = 1"));
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    void mesmoMovimento() {
        comum::teste::AlteracaoConcorrente c;
        c.edita = [](BancoDados& b, const QString&) { return EditaDeposito(b, 1); };
        const QString falha = comum::teste::RodaAlteracaoConcorrente(
            c, Fixture, QStringLiteral("SELECT Historico FROM BancosControle WHERE Codigo = 1"));
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    void movimentoExcluidoDuranteAEdicao() {
        comum::teste::ExclusaoConcorrente c;
        c.primeiro = [](BancoDados& b) { return b.valor("SELECT min(Codigo) FROM BancosControle").toLongLong(); };
        c.exclui = [](BancoDados& b, qint64 codigo) { ExcluindoMovimento(b, codigo, 1); };
        c.edita = [](BancoDados& b, qint64 codigo, const QString&) { return EditaDeposito(b, codigo); };
        const QString falha = comum::teste::RodaExclusaoConcorrente(
            c, Fixture, "SELECT 1 FROM BancosControle WHERE Codigo = ?", [](BancoDados& b) {
                // The balances hold the deposits left, each counted once.
                const Moeda esperado = Moeda::deInteiro(1000 - 30 * 300) +
                                       Moeda::deInteiro(30 * b.valor("SELECT COUNT(*) FROM BancosControle").toInt());
                return LeSaldos(b, 1).SaldoAtual != esperado ? QStringLiteral("saldo atual errado") : QString();
            });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

QTEST_GUILESS_MAIN(TstDoisEscritoresAlteracaoBanco)
#include "tst_dois_escritores_alteracao_banco.moc"
