// The products window after another PC deleted the product it shows: activated again and again, it
// shows no error box and logs nothing.
#include "testing/JanelaTeste.h"
#include "tst_produtela_janela.h"
#include <QtTest>

class TstProdutelaOutroPC : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reativacao_data() {
        QTest::addColumn<QString>("outroPC");
        QTest::newRow("the product shown") << "DELETE FROM Produtos WHERE NomeProduto = 'Bloco 10'";
        QTest::newRow("every product") << "DELETE FROM Produtos";
        QTest::newRow("its line") << "DELETE FROM Linhas WHERE NomeLinha = 'Blocos'";
    }
    void reativacao() {
        QFETCH(QString, outroPC);
        teste::JanelaProdutos j([](comum::BancoDados& b) {
            teste::Linha(b, QStringLiteral("Blocos"), false, {QStringLiteral("Bloco 20"), QStringLiteral("Bloco 10")});
        });
        const QString falha = comum::teste::ReativaApos(*j.janela, j.dados, j.falsos, outroPC);
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

QTEST_MAIN(TstProdutelaOutroPC)
#include "tst_produtela_outro_pc.moc"
