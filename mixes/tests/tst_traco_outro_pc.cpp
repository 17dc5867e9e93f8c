// The mix window after another PC deleted the mix it shows: activated again and again, it shows no
// error box and logs nothing. A mix altered while another PC runs the price update saves, with the
// cost of the input costs stored at the save and the update's quote date.
#include "testing/JanelaTeste.h"
#include "tst_traco_janela.h"
#include <QSqlQuery>
#include <QtTest>

class TstTracoOutroPC : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reativacao_data() {
        QTest::addColumn<QString>("outroPC");
        QTest::newRow("the mix shown") << "DELETE FROM Deviro WHERE NomeTraco = 'Alfa'";
        QTest::newRow("every mix") << "DELETE FROM Deviro";
    }
    void reativacao() {
        QFETCH(QString, outroPC);
        teste::JanelaTraco j([](comum::BancoDados& b) {
            teste::Mistura(b, "Alfa", 0, true, 1);
            teste::Mistura(b, "Beta", 0, true, 2);
        });
        const QString falha = comum::teste::ReativaApos(*j.janela, j.dados, j.falsos, outroPC);
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
    void precosAtualizadosDuranteAEdicao();
};

void TstTracoOutroPC::precosAtualizadosDuranteAEdicao() {
    teste::JanelaTraco j([](comum::BancoDados& b) {
        b.executa("UPDATE Produtos SET PrecoCustoComPerda = 100000 WHERE NomeProduto = 'Mão-de-Obra'");
        const qint64 c = teste::Mistura(b, "Alfa", 0, true, 1);
        b.executa("UPDATE Deviro SET TracoMaodeObra = 2, MaodeObra = 2, Perda = 10, DataCotacao = '2009-01-02', "
                  "PrecoCustoSemPerda = 200000, PrecoCustoComPerda = 220000 WHERE Codigo = ?",
                  {c});
    });
    QVERIFY(j.clica(QStringLiteral("ID_Alterar")));
    // The other PC: the labour costs 12 now, and the update reprices the mix.
    {
        auto outro = j.dados.abre();
        outro->executa("UPDATE Produtos SET PrecoCustoComPerda = 120000 WHERE NomeProduto = 'Mão-de-Obra'");
        outro->executa("UPDATE Deviro SET PrecoCustoSemPerda = 240000, PrecoCustoComPerda = 264000, "
                       "DataCotacao = '2009-08-30', Atualizado = -1");
    }
    j.falsos.mensagens.mostradas.clear();
    QVERIFY(j.clica(QStringLiteral("ID_Gravar")));
    QVERIFY2(j.mensagens().isEmpty(), qPrintable(j.mensagens().join(" | ")));
    QVERIFY(!comum::programa().Editando());
    QSqlQuery q = j.banco.consulta("SELECT PrecoCustoSemPerda, PrecoCustoComPerda, DataCotacao FROM Deviro");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), 240000);
    QCOMPARE(q.value(1).toLongLong(), 264000);
    QCOMPARE(q.value(2).toString().left(10), QStringLiteral("2009-08-30"));
}

QTEST_MAIN(TstTracoOutroPC)
#include "tst_traco_outro_pc.moc"
