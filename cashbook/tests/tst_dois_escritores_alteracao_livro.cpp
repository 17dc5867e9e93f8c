// Two PCs altering one cash-book entry at once, and one deleting entries while the other saves the
// one it had open (two processes on one data folder): a save over another PC's change or delete is
// refused, writes nothing and says which, so no save is lost under another.
#include "core/BancoDados.h"
#include "core/LivroCaixa.h"
#include "testing/DoisEscritores.h"
#include "testing/ExclusaoConcorrente.h"
#include "testing/Fixture.h"
#include <QtTest>

using namespace caixa;
using comum::BancoDados;
using comum::teste::Desfecho;
using comum::teste::DoisEscritores;
using comum::teste::Execucao;

namespace {

void Fixture(BancoDados& b) {
    for (int i = 1; i <= 300; ++i)
        b.executa("INSERT INTO Ordalim (Codigo, Categoria, Historico, Divisao, Entrada, Valor, Data, Marca) "
                  "VALUES (?, 1, 'inicial', 0, -1, 10, '2009-03-02', 0)",
                  {i});
}

// The entry as the window alters it: read when Alterar is pressed, saved with a new history.
std::function<Desfecho(BancoDados&)> Edita(BancoDados& b, qint64 codigo, const QString& historico) {
    const std::optional<Lancamento> lido = LeLancamento(b, codigo);
    if (!lido) return [](BancoDados&) { return Desfecho::Excluido; };
    Lancamento l = *lido;
    l.Historico = historico;
    return [l](BancoDados& b) {
        comum::Conferencia c = comum::Conferencia::Igual;
        GravandoLancamento(b, l, true, &c);
        return c == comum::Conferencia::Alterado   ? Desfecho::Alterado
               : c == comum::Conferencia::Excluido ? Desfecho::Excluido
                                                   : Desfecho::Gravado;
    };
}

} // namespace

class TstDoisEscritoresAlteracaoLivro : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mesmoLancamento() {
        comum::teste::AlteracaoConcorrente c;
        c.codigo = 1;
        c.valor = comum::teste::ValorDe("SELECT Historico FROM Ordalim WHERE Codigo = ?");
        c.edita = Edita;
        // In a writer process the loop runs here and the process ends.
        const QString falha = comum::teste::RodaAlteracaoConcorrente(c, Fixture, QStringLiteral("inicial"));
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    void exclusaoDuranteAEdicao() {
        comum::teste::ExclusaoConcorrente c;
        c.primeiro = [](BancoDados& b) { return b.valor("SELECT min(Codigo) FROM Ordalim").toLongLong(); };
        c.exclui = [](BancoDados& b, qint64 codigo) { ExcluindoLancamento(b, codigo); };
        c.edita = Edita;
        const QString falha =
            comum::teste::RodaExclusaoConcorrente(c, Fixture, "SELECT 1 FROM Ordalim WHERE Codigo = ?");
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

QTEST_GUILESS_MAIN(TstDoisEscritoresAlteracaoLivro)
#include "tst_dois_escritores_alteracao_livro.moc"
