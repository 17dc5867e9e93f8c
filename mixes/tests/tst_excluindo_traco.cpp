// Deleting a mix row: the in-use outcome table (products on the mix number, the row's flag, other
// variants), the refusal of the last row of a mix that products use, the name list and the counts.
#include "core/BancoDados.h"
#include "core/ExcluindoTraco.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include <QtTest>

using namespace tracos;
using comum::BancoDados;

namespace {

// Inserts one row into Deviro and returns its key, which the tests hand to the deletion. The key
// is read straight after the insert, before another insert can replace the last code. The values
// are bound in the order of the column list, so a name with an apostrophe needs no escaping.
qint64 Linha(BancoDados& b, const QString& nome, int variante, qint64 codigoTraco, bool plantao) {
    b.executa("INSERT INTO Deviro (NomeTraco, TracoVariante, CodigoTraco, Plantao) VALUES (?, ?, ?, ?)",
              {nome, variante, codigoTraco, plantao});
    return b.ultimoCodigo();
}

// Renders the table as one line that a test can compare whole, each row as name:variant with "*"
// when Plantao is not zero, for example "Mix:0 Mix:1*". The ORDER BY makes the text independent of
// the order of insertion, and an empty table gives an empty string.
QString Tabela(BancoDados& b) {
    QStringList r;
    QSqlQuery q = b.consulta("SELECT NomeTraco, TracoVariante, Plantao FROM Deviro ORDER BY NomeTraco, TracoVariante");
    while (q.next())
        r << QString("%1:%2%3").arg(q.value(0).toString()).arg(q.value(1).toInt()).arg(q.value(2).toInt() ? "*" : "");
    return r.join(' ');
}

// Serves twice in desfecho: as the expected text of the refusal and as the mark by which a data
// row says that a refusal is expected.
const QString Unico = "Este traço está sendo utilizado,\re o mesmo não tem traço variante.\r\r"
                      "Portanto, não pode ser excluído.";

} // namespace

// Runs the deletion, the hand-over of the in-use flag and the small counting queries on a database
// opened from a test data folder. A case fills Deviro through Linha, and Produtos where products
// matter, calls one function, and compares the table as Tabela renders it with the messages the
// fakes caught. The fakes are installed before any call that may show a box.
class TstExcluindoTraco : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Mix "D'Ávila" (number 30) with the variants listed, "*" in use; the row deleted is `apaga`.
    void desfecho_data() {
        QTest::addColumn<QString>("variantes");
        // A position in the list of variants, not a variant number: in "5* 100" position 0 is
        // variant 5.
        QTest::addColumn<int>("apaga");
        QTest::addColumn<bool>("produtos");
        QTest::addColumn<QString>("depois");
        QTest::addColumn<QString>("mensagem"); // expected text, empty: none
        QTest::addColumn<bool>("nomeRemovido");
        const QString n = "D'Ávila";
        // Without products the flag is not passed on: variant 0 goes, and 1 and 2 both stay
        // without "*".
        QTest::newRow("no products, in use: no hand-over") << "0* 1 2" << 0 << false << n + ":1 " + n + ":2"
                                                           << "" << false;
        // Variant 1 goes and variant 0 keeps its "*", so there is nothing to announce.
        QTest::newRow("products, not in use") << "0* 1 2" << 1 << true << n + ":0* " + n + ":2"
                                              << "" << false;
        QTest::newRow("products, in use: lowest other takes it")
            << "0* 1 2" << 0 << true << n + ":1* " + n + ":2"
            << "O novo traço D'Ávila de plantao\ré o traço variante de número 01" << false;
        // The message shows 100 as "00", while the table keeps the full variant number.
        QTest::newRow("variant 100 shown by its last two digits")
            << "5* 100" << 0 << true << n + ":100*"
            << "O novo traço D'Ávila de plantao\ré o traço variante de número 00" << false;
        QTest::newRow("products, only variant in use: refused") << "0*" << 0 << true << n + ":0*" << Unico << false;
        // The refusal depends on the products and on the row being the last one, not on the flag:
        // here the row has no "*" and is still kept.
        QTest::newRow("products, last row not in use: refused") << "0" << 0 << true << n + ":0" << Unico << false;
        QTest::newRow("no products, last row: name leaves the list") << "0*" << 0 << false << ""
                                                                     << "" << true;
    }
    void desfecho() {
        QFETCH(QString, variantes);
        QFETCH(int, apaga);
        QFETCH(bool, produtos);
        QFETCH(QString, depois);
        QFETCH(QString, mensagem);
        QFETCH(bool, nomeRemovido);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        comum::teste::InstalaFalsos falsos;
        QList<qint64> codigos;
        // The keys are stored in the order of the list, so codigos[apaga] is the row at that
        // position. A trailing "*" sets the flag and is removed before the number is read.
        for (const QString& v : variantes.split(' '))
            codigos << Linha(*b, "D'Ávila", QString(v).remove('*').toInt(), 30, v.endsWith('*'));
        // A row of another mix, there to show that the deletion leaves it alone. It also counts in
        // the totals below.
        Linha(*b, "Outro", 0, 31, true);
        // The product refers to mix number 30, which all the variants of "D'Ávila" share, so it
        // uses the mix and not one particular row.
        if (produtos)
            b->executa("INSERT INTO Produtos (CodigoLinha, NomeProduto, CodigoTraco) VALUES (1, 'Bloco', 30)");
        // Counted before the deletion. With "0* 1 2" and the extra row this is 4, so a successful
        // deletion must report 3.
        const int total = b->valor("SELECT COUNT(*) FROM Deviro").toInt();

        const ExclusaoTraco x = ExcluindoTracoConfirmado(*b, codigos[apaga]);
        const bool recusado = mensagem == Unico;
        QCOMPARE(x.situacao, recusado ? SituacaoExclusao::Recusado : SituacaoExclusao::Excluido);
        // The other mix sorts last, so its entry is cut from the end of the text. The blank before
        // it is optional because it stands alone when the last "D'Ávila" row is gone. The pattern
        // asks for its "*", so a lost flag would stay visible.
        QCOMPARE(Tabela(*b).remove(QRegularExpression(" ?Outro:0\\*")), depois);
        QCOMPARE(x.nomeRemovido, nomeRemovido);
        if (!recusado) QCOMPARE(x.total, qint64(total - 1));
        QCOMPARE(falsos.mensagens.textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        // The last message is read only when the row expects one.
        if (!mensagem.isEmpty())
            QCOMPARE(falsos.mensagens.ultima().titulo,
                     recusado ? QString("Único traço em Uso") : QString("Novo traço de Plantão"));
    }

    // A row another PC deleted: nothing happens but the message.
    void jaExcluido() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        comum::teste::InstalaFalsos falsos;
        // The key is kept and the table emptied, so the deletion receives a code that was valid a
        // moment before.
        const qint64 c = Linha(*b, "Mix", 0, 1, true);
        b->executa("DELETE FROM Deviro");
        QCOMPARE(ExcluindoTracoConfirmado(*b, c).situacao, SituacaoExclusao::NaoExiste);
        QCOMPARE(falsos.mensagens.ultima().titulo, QString("Traço Excluído"));
    }

    void contagens() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        // Variant 1 goes in before variant 0, and both carry number 9, so the mix has two rows
        // under one name.
        Linha(*b, "Mix", 1, 9, false);
        Linha(*b, "Mix", 0, 9, true);
        Linha(*b, "Outro", 0, 12, true);
        b->executa("INSERT INTO Produtos (CodigoLinha, NomeProduto, CodigoTraco) VALUES (1, 'A', 9), (1, 'B', 9)");
        // Counts products on the mix number: A and B both refer to 9, and none refers to 12.
        QCOMPARE(TracoUsando(*b, 9), qint64(2));
        QCOMPARE(TracoUsando(*b, 12), qint64(0));
        QCOMPARE(ContandoCodigoTraco(*b, 9), qint64(2));
        // The name is found whatever the case of its letters.
        QCOMPARE(AchandoCodigoTraco(*b, "MIX"), qint64(9));
        // The quotes are part of the name looked for, so the text matches no mix and the answer is
        // 0, the same as for an unknown name.
        QCOMPARE(AchandoCodigoTraco(*b, "Mix' OR '1'='1"), qint64(0));
        // One flagged row of "Mix" and one of "Outro" make two; the unflagged variant 1 does not
        // count.
        QCOMPARE(ContandoTracosEmUso(*b), qint64(2));
        b->executa("INSERT INTO Deviro (NomeTraco) VALUES (NULL)");
        // Two variants of "Mix" give one entry, and the row with a NULL name gives none.
        QCOMPARE(NomesDosTracos(*b), (QStringList{"Mix", "Outro"}));
    }

    void mortoCarregado_data() {
        QTest::addColumn<QVariant>("morto");
        QTest::addColumn<bool>("carregado");
        // Yes is stored as -1 here, so the reading must accept a value other than 1 as true.
        QTest::newRow("sim") << QVariant(-1) << true;
        QTest::newRow("nao") << QVariant(0) << false;
        QTest::newRow("nulo") << QVariant() << false;
    }
    void mortoCarregado() {
        QFETCH(QVariant, morto);
        QFETCH(bool, carregado);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        b->executa("UPDATE DadosEmpresa SET Morto = ?", {morto});
        QCOMPARE(LendoMortoCarregado(*b), carregado);
        // With no company row at all the answer is false, as it is for NULL.
        b->executa("DELETE FROM DadosEmpresa");
        QVERIFY(!LendoMortoCarregado(*b));
    }

    // The hand-over from a variant named by its number: the next variant takes the flag; a mix
    // with no other variant keeps it; letters of another case name the same mix.
    void trocaDaVariante_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("variante");
        QTest::addColumn<bool>("trocou");
        QTest::addColumn<QString>("tabela");
        QTest::newRow("para a seguinte") << "Mix" << 0 << true << "Mix:0 Mix:1* Mix:2 Unico:0*";
        QTest::newRow("de outra caixa") << "MIX" << 0 << true << "Mix:0 Mix:1* Mix:2 Unico:0*";
        QTest::newRow("sem outra variante") << "Unico" << 0 << false << "Mix:0* Mix:1 Mix:2 Unico:0*";
    }
    void trocaDaVariante() {
        QFETCH(QString, nome);
        QFETCH(int, variante);
        QFETCH(bool, trocou);
        QFETCH(QString, tabela);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        // The rows go in as 0, 2, 1, so a hand-over that followed the order of insertion would
        // pick variant 2 instead of 1.
        Linha(*b, "Mix", 0, 1, true);
        Linha(*b, "Mix", 2, 1, false);
        Linha(*b, "Mix", 1, 1, false);
        Linha(*b, "Unico", 0, 4, true);
        QCOMPARE(TrocandoPlantaoDaVariante(*b, nome, variante).trocou, trocou);
        QCOMPARE(Tabela(*b), tabela);
    }
};

// This main builds a QCoreApplication, so no case here may create a widget.
QTEST_GUILESS_MAIN(TstExcluindoTraco)
#include "tst_excluindo_traco.moc"
