// The warehouse window after another PC deleted the record it shows, in each view: activated again
// and again, it shows no error box and logs nothing.
#include "tst_janela_almox.h"
#include "ui/CampoData.h"
#include <QtTest>

class TstAlmoxOutroPC : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reativacao_data() {
        QTest::addColumn<QString>("vista");
        QTest::addColumn<QString>("outroPC");
        QTest::newRow("tools") << "ID_Ferramentas"
                               << "DELETE FROM AlmoBens";
        QTest::newRow("employees") << "ID_Funcionarios"
                                   << "DELETE FROM AlmoFunc";
        QTest::newRow("lendings") << "ID_Uso"
                                  << "DELETE FROM AlmoEntr";
    }
    void reativacao() {
        QFETCH(QString, vista);
        QFETCH(QString, outroPC);
        teste::JanelaAlmox j;
        j.janela->Ativando();
        if (!j.menu().Estado(vista)) QVERIFY(j.clica(vista));
        const QString falha = j.reativaApos(outroPC);
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    void emprestimoDeFerramentaExcluida_data() {
        QTest::addColumn<bool>("novo");
        QTest::addColumn<qint64>("ferramenta");
        QTest::newRow("new lending") << true << qint64(3);
        QTest::newRow("open lending altered") << false << qint64(2);
    }
    // A lending of a tool another PC deleted: its save says so in the common words, writes
    // nothing, and the window is back in view with the tool list read again.
    void emprestimoDeFerramentaExcluida() {
        QFETCH(bool, novo);
        QFETCH(qint64, ferramenta);
        teste::JanelaAlmox t;
        almox::AlmoxaForm& j = t.j();
        t.janela->Ativando();
        const QString nome = t.banco.valor("SELECT Nome FROM AlmoBens WHERE Codigo = ?", {ferramenta}).toString();
        if (novo) {
            QVERIFY(t.clica("ID_Incluir"));
            const int i = j.TextoC(0)->Procura(nome);
            QVERIFY(i > 0);
            j.TextoC(0)->DefineSelecionado(i);
            j.TextoC(1)->DefineTexto(j.DadoItem(j.TextoC(0), i));
            j.TextoC(2)->DefineSelecionado(3);
            j.DataC(3)->DefineTexto(QStringLiteral("31-08-2009"));
        } else {
            QVERIFY(t.vaiPara(1));
            QVERIFY(t.clica("ID_Alterar"));
            QCOMPARE(j.TextoC(0)->Texto(), nome);
        }
        const qint64 emprestimos = t.conta("SELECT COUNT(*) FROM AlmoEntr");
        t.dados.abre()->executa("DELETE FROM AlmoBens WHERE Codigo = ?", {ferramenta});
        t.falsos.mensagens.mostradas.clear();
        QVERIFY(t.clica("ID_Gravar"));
        QCOMPARE(t.mensagens(), QStringList{"Este registro foi excluído em outro computador.\r"
                                            "As alterações não foram gravadas."});
        QVERIFY(!almox::Estado::Incluindo() && !almox::Estado::Alterando());
        QVERIFY(!t.habilitada("ID_Gravar"));
        QCOMPARE(t.conta("SELECT COUNT(*) FROM AlmoEntr"), emprestimos);
        QCOMPARE(t.conta("SELECT COUNT(*) FROM AlmoBens WHERE Usuario = 3"), 0);
        if (novo) QCOMPARE(j.TextoC(0)->Procura(nome) > 0, nome == QLatin1String("Furadeira"));
    }

    // The lending's tool and employee lists offer what another PC registered or gave back since
    // the window loaded, when they open.
    void listasLidasAoAbrir() {
        teste::JanelaAlmox t;
        almox::AlmoxaForm& j = t.j();
        t.janela->Ativando();
        QVERIFY(t.clica("ID_Incluir"));
        auto outro = t.dados.abre();
        outro->executa("INSERT INTO AlmoBens (Nome, CodigoPatrimonio, Estado, Usuario, Marca) "
                       "VALUES ('Trena', 'TR-01', 0, 0, 0)");
        outro->executa("INSERT INTO AlmoFunc (Nome, Marca) VALUES ('Davi Reis', 0)");
        for (const auto& [caixa, nome] : {std::pair{j.TextoC(0), "Trena"}, std::pair{j.TextoC(2), "Davi Reis"}}) {
            QCOMPARE(caixa->Procura(QString::fromUtf8(nome)), 0);
            caixa->AbreLista();
            QVERIFY2(caixa->Procura(QString::fromUtf8(nome)) > 0, nome);
            caixa->FechaLista();
        }
    }
};

QTEST_MAIN(TstAlmoxOutroPC)
#include "tst_almox_outro_pc.moc"
