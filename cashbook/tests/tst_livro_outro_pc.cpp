// The cash book's window after another PC deleted the entries it shows: activated again and again,
// it shows no error box and logs nothing.
#include "tst_janela_livro.h"
#include <QtTest>

class TstLivroOutroPC : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reativacao_data() {
        QTest::addColumn<QString>("outroPC");
        QTest::newRow("the day's entries") << "DELETE FROM Ordalim WHERE Data = (SELECT max(Data) FROM Ordalim)";
        QTest::newRow("every entry") << "DELETE FROM Ordalim";
    }
    void reativacao() {
        QFETCH(QString, outroPC);
        teste::JanelaLivro j(teste::LivroMarco);
        const QString falha = j.reativaApos(outroPC);
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

QTEST_MAIN(TstLivroOutroPC)
#include "tst_livro_outro_pc.moc"
