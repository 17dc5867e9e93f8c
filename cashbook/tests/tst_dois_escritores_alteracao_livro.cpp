// Two PCs altering one cash-book entry at once, and one deleting entries while the other saves the
// one it had open (two processes on one data folder): a save over another PC's change or delete is
// refused, writes nothing and says which, so no save is lost under another.
#include "core/BancoDados.h"
#include "core/LivroCaixa.h"
#include "testing/ExclusaoConcorrente.h"
#include <QtTest>

using namespace caixa;
using comum::BancoDados;
using comum::teste::Desfecho;

namespace {

// 300 entries whose histories count their saves.
void Fixture(BancoDados& b) {
    for (int i = 1; i <= 300; ++i)
        b.executa("INSERT INTO Ordalim (Codigo, Categoria, Historico, Divisao, Entrada, Valor, Data, Marca) "
                  "VALUES (?, 1, '0', 0, -1, 10, '2009-03-02', 0)",
                  {i});
}

// The entry as the window alters it: read when Alterar is pressed, its history counting one more.
std::function<Desfecho(BancoDados&)> Edita(BancoDados& b, qint64 codigo) {
    const std::optional<Lancamento> lido = LeLancamento(b, codigo);
    if (!lido) return [](BancoDados&) { return Desfecho::Excluido; };
    Lancamento l = *lido;
    l.Historico = QString::number(l.Historico.toInt() + 1);
    return [l](BancoDados& b) {
        comum::Conferencia c = comum::Conferencia::Igual;
        GravandoLancamento(b, l, true, &c);
        return comum::teste::DesfechoDe(c);
    };
}

} // namespace

class TstDoisEscritoresAlteracaoLivro : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mesmoLancamento() {
        comum::teste::AlteracaoConcorrente c;
        c.edita = [](BancoDados& b, const QString&) { return Edita(b, 1); };
        // In a writer process the loop runs here and the process ends.
        const QString falha = comum::teste::RodaAlteracaoConcorrente(
            c, Fixture, QStringLiteral("SELECT Historico FROM Ordalim WHERE Codigo = 1"));
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    void exclusaoDuranteAEdicao() {
        comum::teste::ExclusaoConcorrente c;
        c.primeiro = [](BancoDados& b) { return b.valor("SELECT min(Codigo) FROM Ordalim").toLongLong(); };
        c.exclui = [](BancoDados& b, qint64 codigo) { ExcluindoLancamento(b, codigo); };
        c.edita = [](BancoDados& b, qint64 codigo, const QString&) { return Edita(b, codigo); };
        const QString falha =
            comum::teste::RodaExclusaoConcorrente(c, Fixture, "SELECT 1 FROM Ordalim WHERE Codigo = ?");
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

QTEST_GUILESS_MAIN(TstDoisEscritoresAlteracaoLivro)
#include "tst_dois_escritores_alteracao_livro.moc"
