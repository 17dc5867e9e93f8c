// The products window after another PC deleted the product it shows: activated again and again, it
// shows no error box and logs nothing. An alteration saved while another PC moved the product's
// stock goes through and keeps that movement; one over a price the other PC saved is refused.
#include "testing/JanelaTeste.h"
#include "tst_catalogo.h"
#include <QtTest>

// Changes the tables behind a loaded window and checks what the window then does. One test hands a
// single SQL statement to a shared helper, whose empty result means success. The other opens an
// alteration through the tools, runs the statement between ID_Alterar and ID_Gravar, and takes the
// verdict from the database and the messages shown, not from the screen. Every data row builds its
// own JanelaProdutos, so no row sees another's changes.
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

    void alteracaoDuranteOutroMovimento_data() {
        QTest::addColumn<QString>("outroPC");
        QTest::addColumn<bool>("grava");
        // The fixture starts at Fisico 50, Reservado 5, Disponivel 45. This row and the next keep
        // Disponivel = Fisico - Reservado (60 - 5 = 55, then 50 - 8 = 42) and touch stock columns
        // alone, so the save must pass.
        QTest::newRow("a production report raises the stock")
            << "UPDATE Produtos SET Fisico = 60, Disponivel = 55 WHERE NomeProduto = 'Bloco 10'" << true;
        QTest::newRow("an order reserves")
            << "UPDATE Produtos SET Reservado = 8, Disponivel = 42 WHERE NomeProduto = 'Bloco 10'" << true;
        QTest::newRow("the minimum the screen writes") << "UPDATE Produtos SET Minimo = 9 WHERE NomeProduto = 'Bloco 10'"
                                                       << false;
    }
    void alteracaoDuranteOutroMovimento() {
        QFETCH(QString, outroPC);
        QFETCH(bool, grava);
        teste::JanelaProdutos j([](comum::BancoDados& b) {
            teste::Linha(b, QStringLiteral("Blocos"), false, {QStringLiteral("Bloco 10")});
            b.executa("UPDATE Produtos SET Fisico = 50, Reservado = 5, Disponivel = 45, SemDono = 0, Minimo = 1 "
                      "WHERE NomeProduto = 'Bloco 10'");
        });
        produtos::Produtela& w = *j.janela;
        teste::ModoProdutos(j);
        const qint64 bloco = teste::CodigoProduto(j.banco, QStringLiteral("Bloco 10"));
        // Puts the products cursor on Bloco 10 before the alteration starts, since the default
        // data holds other products too.
        QVERIFY(w.Dados(0).FindFirst(QStringLiteral("CodigoProduto = ?"), {bloco}));
        w.MostrandoRegistro();
        QVERIFY(j.clica(QStringLiteral("ID_Alterar")));
        QVERIFY(w.Text(9)->Travada());
        w.ComboP()->DefineTexto(QStringLiteral("Bloco 10 R"));
        // Must run after ID_Alterar and before ID_Gravar: the alteration has then begun on values
        // that are no longer the stored ones.
        j.dados.abre()->executa(outroPC);
        // Read after the other PC's write, so it holds that PC's figures, such as "60|5|55" in the
        // first row.
        const QString antes = j.banco.valor("SELECT Fisico || '|' || Reservado || '|' || Disponivel FROM Produtos "
                                            "WHERE CodigoProduto = ?",
                                            {bloco})
                                  .toString();
        j.falsos.mensagens.mostradas.clear();
        QVERIFY(j.clica(QStringLiteral("ID_Gravar")));
        // The alteration ends whether the save was accepted or refused.
        QVERIFY(!comum::programa().EstaAlterando);
        const QString nome = j.banco.valor("SELECT NomeProduto FROM Produtos WHERE CodigoProduto = ?", {bloco}).toString();
        if (grava) {
            QVERIFY2(j.falsos.mensagens.mostradas.isEmpty(), qPrintable(j.mensagens().join(" | ")));
            QCOMPARE(nome, QStringLiteral("Bloco 10 R"));
        } else {
            // A refusal is one message, and the new name is not stored either: the save fails as a
            // whole.
            QCOMPARE(j.falsos.mensagens.mostradas.size(), 1);
            QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Registro alterado"));
            QCOMPARE(nome, QStringLiteral("Bloco 10"));
        }
        // The other PC's stock stays, whatever the locked box showed.
        QCOMPARE(j.banco.valor("SELECT Fisico || '|' || Reservado || '|' || Disponivel FROM Produtos "
                               "WHERE CodigoProduto = ?",
                               {bloco})
                     .toString(),
                 antes);
    }
};

QTEST_MAIN(TstProdutelaOutroPC)
#include "tst_produtela_outro_pc.moc"
