// The maintenance window after another PC deleted what it showed at its load (the company row whose
// archive mark names the title, the documents): activated again and again, it shows no error box
// and logs nothing.
#include "tst_janela_manut.h"
#include <QtTest>

class TstManutOutroPC : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reativacao_data() {
        QTest::addColumn<bool>("morto");
        QTest::addColumn<QString>("outroPC");
        for (const bool morto : {false, true}) {
            const char* estado = morto ? "archive months loaded" : "live file";
            QTest::addRow("%s, the company row", estado) << morto << "DELETE FROM DadosEmpresa";
            QTest::addRow("%s, every document", estado) << morto << "DELETE FROM Venda";
        }
    }
    void reativacao() {
        QFETCH(bool, morto);
        QFETCH(QString, outroPC);
        teste::JanelaManut j(morto);
        QVERIFY(j.carregou);
        const QString falha = j.reativaApos(outroPC);
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

QTEST_MAIN(TstManutOutroPC)
#include "tst_manut_outro_pc.moc"
