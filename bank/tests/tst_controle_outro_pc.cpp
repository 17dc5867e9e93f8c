// The accounts window after another PC deleted the account it shows: activated again and again, it
// shows no error box and logs nothing; an alteration begun before another PC's change is refused
// and the account shown as stored.
#include "bank/core/EmpresaBanco.h"
#include "bank/ui/Controle.h"
#include "bank/ui/Transacao.h"
#include "core/Programa.h"
#include "tst_janela_banco.h"
#include "ui/CaixaEntrada.h"
#include <QTimer>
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

    // The register open ("Abrir atual") when another PC deletes its account: clicking it says so
    // once, the register closes, and the accounts list is read again without the account.
    void registroDaContaExcluida() {
        teste::JanelaBanco j(teste::RegistroBanco);
        QCOMPARE(banco::estadoBanco().CodigoBancoAtual, 1);
        bool achou = false;
        QTimer::singleShot(0, [&] {
            auto* registro = j.janela->findChild<banco::Transacao*>();
            if (!registro) return;
            achou = true;
            j.falsos.mensagens.mostradas.clear();
            {
                auto outroPC = j.dados.abre();
                outroPC->executa("DELETE FROM BancosControle WHERE CodigoBanco = 1");
                outroPC->executa("DELETE FROM BancosContas WHERE CodigoBanco = 1");
            }
            for (int i = 0; i < 3; ++i)
                registro->Ativando();
            // A register still open after this would hold the test: it is closed then, and fails it.
            QTimer::singleShot(2000, registro, [registro] { registro->close(); });
        });
        j.controle().AbrirConta();
        QVERIFY(achou);
        QCOMPARE(j.mensagens().size(), 1);
        QCOMPARE(j.falsos.mensagens.ultima().texto,
                 QStringLiteral("Esta conta foi excluída em outro computador.\rO controle desta conta será fechado."));
        QCOMPARE(j.status(3), QStringLiteral("Registro 1/1"));
        QCOMPARE(banco::estadoBanco().CodigoBancoAtual, 2);
        QVERIFY(!comum::programa().Editando());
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
