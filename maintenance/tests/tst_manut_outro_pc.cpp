// The maintenance window after another PC deleted what it showed at its load (the company row whose
// archive mark names the title, the documents): activated again and again, it shows no error box
// and logs nothing.
#include "core/BancoDados.h"
#include "core/Programa.h"
#include "core/UsoBanco.h"
#include "testing/JanelaTeste.h"
#include "ui/Dadirurizi.h"
#include <QtTest>

namespace {

struct JanelaManut : comum::teste::JanelaTeste<manut::Dadirurizi> {
    explicit JanelaManut(bool morto)
        : JanelaTeste(
              QStringLiteral("Dadirurizi"), QStringLiteral("Ajuda\\Dadirurizi.chm"),
              [morto](comum::BancoDados& b) {
                  b.executa(QStringLiteral("UPDATE DadosEmpresa SET Morto = ?"), {morto ? -1 : 0});
                  // as the start-up leaves it
                  comum::TomaUsoBanco(comum::programa().CaminhoBanco);
              },
              true) {}
    ~JanelaManut() { comum::LiberaUsoBanco(); }
};

} // namespace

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
        JanelaManut j(morto);
        QVERIFY(j.carregou);
        const QString falha = j.reativaApos(outroPC);
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

QTEST_MAIN(TstManutOutroPC)
#include "tst_manut_outro_pc.moc"
