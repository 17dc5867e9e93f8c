// The accounts window after another PC deleted the account it shows: activated again and again, it
// shows no error box and logs nothing; an alteration begun before another PC's change is refused
// and the account shown as stored.
#include "bank/ui/Controle.h"
#include "core/Programa.h"
#include "tst_janela_banco.h"
#include "ui/CaixaEntrada.h"
#include <QtTest>

class TstControleOutroPC : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reativacao_data() {
        QTest::addColumn<QString>("outroPC");
        QTest::newRow("the account shown") << "DELETE FROM BancosContas WHERE CodigoBanco = 1";
        QTest::newRow("every account") << "DELETE FROM BancosContas";
    }
    void reativacao() {
        QFETCH(QString, outroPC);
        teste::JanelaBanco j;
        const QString falha = j.reativaApos(outroPC);
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    void alteradaNoutroPC() {
        teste::JanelaBanco j;
        banco::Controle& c = j.controle();
        QVERIFY(j.clica("ID_Alterar"));
        c.TextoL(2)->DefineTexto(QStringLiteral("Este PC"));
        j.dados.abre()->executa("UPDATE BancosContas SET Descricao = 'Outro PC' WHERE CodigoBanco = 1");
        QVERIFY(j.clica("ID_Gravar"));
        QCOMPARE(j.mensagens().size(), 1);
        QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Registro alterado"));
        QVERIFY(!comum::programa().Editando());
        QCOMPARE(c.TextoL(2)->Texto(), QStringLiteral("Outro PC"));
        QCOMPARE(j.banco.valor("SELECT Descricao FROM BancosContas WHERE CodigoBanco = 1").toString(),
                 QStringLiteral("Outro PC"));
        // Alterar now starts from the stored account, and its save is taken.
        j.dados.abre()->executa("UPDATE BancosContas SET Agencia = '7777' WHERE CodigoBanco = 1");
        QVERIFY(j.clica("ID_Alterar"));
        QCOMPARE(c.TextoL(3)->Texto(), QStringLiteral("7777"));
        c.TextoL(2)->DefineTexto(QStringLiteral("Este PC"));
        QVERIFY(j.clica("ID_Gravar"));
        QCOMPARE(j.banco.valor("SELECT Descricao || '|' || Agencia FROM BancosContas WHERE CodigoBanco = 1").toString(),
                 QStringLiteral("Este PC|7777"));
    }
};

QTEST_MAIN(TstControleOutroPC)
#include "tst_controle_outro_pc.moc"
