// The chart window while another PC works on the same chart: an account renamed or deleted under an
// alteration is refused with its message and the list read again; the account shown deleted, then
// the window activated again and again, shows no error box and logs nothing.
#include "core/Programa.h"
#include "tst_janela_contas.h"
#include "ui/CaixaEntrada.h"
#include <QtTest>

namespace {

// Two items under a Conta of "Propaganda".
void Itens(comum::BancoDados& b) {
    b.executa("INSERT INTO NivelCategoria3 (Codigo, CodigoCategoria2, Nome) SELECT 1, Codigo, 'Jornais' FROM "
              "NivelCategoria2 WHERE Nome = 'Propaganda'");
    b.executa("INSERT INTO NivelCategoria4 (Codigo, CodigoCategoria3, Nome) VALUES (1, 1, 'Anúncio'), "
              "(2, 1, 'Classificados')");
}

} // namespace

class TstContasOutroPC : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void alteracao_data() {
        QTest::addColumn<QString>("outroPC");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("renamed") << "UPDATE NivelCategoria4 SET Nome = 'Outro PC' WHERE Codigo = 1"
                                 << "Registro alterado";
        QTest::newRow("deleted") << "DELETE FROM NivelCategoria4 WHERE Codigo = 1"
                                 << "Registro excluído";
    }
    void alteracao() {
        QFETCH(QString, outroPC);
        QFETCH(QString, titulo);
        teste::JanelaContas j(Itens);
        contas::Contas& w = *j.janela;
        QCOMPARE(w.Combo(4)->Texto(), QStringLiteral("Anúncio"));
        QVERIFY(j.clica("ID_Alterar"));
        w.Combo(4)->DefineTexto(QStringLiteral("Este PC"));
        j.dados.abre()->executa(outroPC);
        QVERIFY(j.clica("ID_Gravar"));
        QCOMPARE(j.mensagens().size(), 1);
        QCOMPARE(j.falsos.mensagens.ultima().titulo, titulo);
        QVERIFY(!comum::programa().Editando());
        QCOMPARE(j.banco.valor("SELECT COUNT(*) FROM NivelCategoria4 WHERE Nome = 'Este PC'").toInt(), 0);
        // The list read again: the other PC's name, or the item gone and its neighbour shown.
        QCOMPARE(w.Combo(4)->Texto(),
                 outroPC.startsWith("DELETE") ? QStringLiteral("Classificados") : QStringLiteral("Outro PC"));
        // Renamed, it sorts after its sibling.
        QCOMPARE(j.status(3),
                 outroPC.startsWith("DELETE") ? QStringLiteral("Registro 1/1") : QStringLiteral("Registro 2/2"));
    }

    // Alterar starts from the name as stored now.
    void alterarLeDeNovo() {
        teste::JanelaContas j(Itens);
        contas::Contas& w = *j.janela;
        j.dados.abre()->executa("UPDATE NivelCategoria4 SET Nome = 'Outro PC' WHERE Codigo = 1");
        QVERIFY(j.clica("ID_Alterar"));
        QCOMPARE(w.Combo(4)->Texto(), QStringLiteral("Outro PC"));
        QVERIFY(j.clica("ID_Gravar"));
        QVERIFY(j.mensagens().isEmpty());
        QCOMPARE(j.banco.valor("SELECT Nome FROM NivelCategoria4 WHERE Codigo = 1").toString(),
                 QStringLiteral("Outro PC"));
    }

    void reativacao() {
        teste::JanelaContas j(Itens);
        const QString falha = j.reativaApos("DELETE FROM NivelCategoria4");
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

QTEST_MAIN(TstContasOutroPC)
#include "tst_contas_outro_pc.moc"
