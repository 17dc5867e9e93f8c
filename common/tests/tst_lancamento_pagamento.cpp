// Payment line rules: the missing-field code, the proposals for a new line (due date by the
// number of rows, bank, next cheque number, value left to pay), the value warning and the preset.
#include "core/LancamentoPagamento.h"
#include "testing/Falsos.h"

#include <QTest>

using namespace comum;

namespace {
// Builds one grid row as tab-separated text: due date, two empty columns, bank, cheque, value and
// index. Counting from 0, the bank is column 3 and the value column 5. The four-text arg() fills
// %1 to %4 in one pass and leaves %5 for the index.
QString linha(const char* venc, const char* banco, const char* cheque, const char* valor, int indice) {
    return QStringLiteral("%1\t\t\t%2\t%3\t%4\t%5")
        .arg(QString::fromUtf8(venc), QString::fromUtf8(banco), QString::fromUtf8(cheque), QString::fromUtf8(valor))
        .arg(indice);
}
} // namespace

// Exercises the payment line rules as plain functions: fields and rows go in as text, and today's
// date is passed in, so no result hangs on the clock. What must survive from one new line to the
// next (bank, cheque number, rest to pay) lives in a MemoriaLancamento that the caller keeps and
// PropoeLancamento updates. The warning's message is caught by fakes.
class TesteLancamentoPagamento : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The code names the first field found missing, and the rows fix the order of the checks: due
    // date (0), value (2), payment date (1), bank (3), cheque (4), with -1 for a complete line.
    // With only the due date filled the answer is therefore 2, not 1.
    void podeGravarPagto_data() {
        QTest::addColumn<QString>("venc");
        QTest::addColumn<QString>("pagto");
        QTest::addColumn<QString>("banco");
        QTest::addColumn<QString>("cheque");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("codigo");
        QTest::newRow("completa") << "05-01-2010"
                                  << "05-01-2010"
                                  << "Caixa"
                                  << "12"
                                  << "10,00" << -1;
        QTest::newRow("sem vencimento") << ""
                                        << "05-01-2010"
                                        << "Caixa"
                                        << "12"
                                        << "10,00" << 0;
        QTest::newRow("vencimento em branco antes do valor") << "  "
                                                             << ""
                                                             << ""
                                                             << ""
                                                             << "" << 0;
        QTest::newRow("sem valor") << "05-01-2010"
                                   << ""
                                   << ""
                                   << ""
                                   << " " << 2;
        // 0,00 is text, so the value passes and the search goes on to the missing payment date.
        QTest::newRow("valor zero nao e branco") << "05-01-2010"
                                                 << ""
                                                 << ""
                                                 << ""
                                                 << "0,00" << 1;
        QTest::newRow("sem banco") << "05-01-2010"
                                   << "05-01-2010"
                                   << ""
                                   << ""
                                   << "1,00" << 3;
        QTest::newRow("sem cheque") << "05-01-2010"
                                    << "05-01-2010"
                                    << "Caixa"
                                    << ""
                                    << "1,00" << 4;
    }
    void podeGravarPagto() {
        QFETCH(QString, venc);
        QFETCH(QString, pagto);
        QFETCH(QString, banco);
        QFETCH(QString, cheque);
        QFETCH(QString, valor);
        QFETCH(int, codigo);
        CamposLancamento c{venc, pagto, QString(), banco, cheque, valor};
        QCOMPARE(PodeGravarPagto(c), codigo);
        // Only a missing due date or value keeps a line from being saved.
        QCOMPARE(PagtoIncompleto(codigo), codigo == 0 || codigo == 2);
    }

    // The number of rows is the number of months added to the document date. Days past the end of
    // a month run into the next one, and a Saturday moves on to Monday.
    void vencimentoProposto_data() {
        QTest::addColumn<QString>("documento");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<QString>("esperado");
        // 31-02-2009 is three days past the 28th, hence 03-03-2009.
        QTest::newRow("31 de fevereiro rola") << "31-01-2009" << 1 << "03-03-2009";
        QTest::newRow("31 de setembro rola") << "31-08-2009" << 1 << "01-10-2009";
        QTest::newRow("sem linhas: a propria data") << "31-08-2009" << 0 << "31-08-2009";
        // One month on is 05-09-2009, a Saturday, so Monday the 7th is proposed.
        QTest::newRow("sabado vai a segunda") << "05-08-2009" << 1 << "07-09-2009";
        QTest::newRow("virada de ano") << "15-11-2009" << 3 << "15-02-2010";
        // Today replaces a document date that does not exist, and the two rows add no months to
        // it.
        QTest::newRow("data invalida: hoje") << "31-02-2009" << 2 << "16-12-2026";
        QTest::newRow("sem data: hoje") << "" << 0 << "16-12-2026";
    }
    void vencimentoProposto() {
        QFETCH(QString, documento);
        QFETCH(int, linhas);
        QFETCH(QString, esperado);
        // Today is a Saturday (12-12-2026 moves to Monday 14); use a Wednesday.
        QCOMPARE(VencimentoProposto(documento, linhas, QDate(2026, 12, 16)), esperado);
    }

    // Zero stands for no usable number: after trimming, the text must be digits alone and fit an
    // int.
    void numeroCheque_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("numero");
        QTest::newRow("numero") << "1520" << 1520;
        QTest::newRow("brancos em volta") << " 0042 " << 42;
        QTest::newRow("letras") << "A1520" << 0;
        QTest::newRow("misto") << "15-20" << 0;
        QTest::newRow("negativo") << "-5" << 0;
        QTest::newRow("vazio") << "" << 0;
        // Above 2147483647, the largest int, the answer is 0 and not a wrapped number.
        QTest::newRow("grande demais") << "99999999999" << 0;
    }
    void numeroCheque() {
        QFETCH(QString, texto);
        QFETCH(int, numero);
        QCOMPARE(NumeroCheque(texto), numero);
    }

    // A document of 1000,00 with lines of 500,00 and 300,00 leaves 200,00; the last line's bank
    // and next cheque number are offered; fields already filled are left alone.
    void propostas() {
        const QStringList linhas = {linha("31-01-2009", "Banco X", "77", "500,00", 1),
                                    linha("02-03-2009", "Conta Movimento", "1520", "300,00", 2)};
        MemoriaLancamento m;
        // Two rows put the due date two months after 31-12-2008, and 1000 - 500 - 300 leaves 200.
        PropostaLancamento p = PropoeLancamento(linhas, {}, QStringLiteral("31-12-2008"), Moeda::deInteiro(1000), {},
                                                QDate(2026, 12, 16), m);
        QCOMPARE(p.vencimento, QStringLiteral("03-03-2009")); // 31-02 rolls over
        QCOMPARE(p.banco, QStringLiteral("Conta Movimento"));
        // 1520 + 1, from the last row; the 77 of the first plays no part.
        QCOMPARE(p.cheque, QStringLiteral("1521"));
        QVERIFY(p.temValor);
        QCOMPARE(p.valor, Moeda::deInteiro(200));
        // The memory keeps the number just offered, not the last one used.
        QCOMPARE(m.UltimoCheque, 1521);
        QCOMPARE(m.RestoPagto, Moeda::deInteiro(200));

        // Filled fields get no proposal; the due date is always proposed again.
        CamposLancamento preenchidos;
        preenchidos.banco = QStringLiteral("Outro");
        preenchidos.cheque = QStringLiteral("9");
        preenchidos.valor = QStringLiteral("1,00");
        p = PropoeLancamento(linhas, {}, QStringLiteral("31-12-2008"), Moeda::deInteiro(1000), preenchidos,
                             QDate(2026, 12, 16), m);
        QCOMPARE(p.vencimento, QStringLiteral("03-03-2009"));
        QVERIFY(p.banco.isEmpty());
        QVERIFY(p.cheque.isEmpty());
        QVERIFY(!p.temValor);
    }

    // One memory passes through all four calls, so each step starts from what the step before left
    // behind, and their order matters.
    void propostaSeguinteEChequeSemNumero() {
        MemoriaLancamento m;
        // The saved line sorts last: the next new line offers 1522.
        QStringList linhas = {linha("02-03-2009", "Conta Movimento", "1520", "300,00", 1),
                              linha("31-03-2009", "Conta Movimento", "1521", "200,00", 2)};
        // 500 - 300 - 200 leaves nothing. Today can be an invalid date because the document date
        // is valid and the due date comes from it.
        PropostaLancamento p =
            PropoeLancamento(linhas, {}, QStringLiteral("31-12-2008"), Moeda::deInteiro(500), {}, QDate(), m);
        QCOMPARE(p.cheque, QStringLiteral("1522"));
        QVERIFY(!p.temValor); // nothing left to pay
        QCOMPARE(m.RestoPagto, Moeda());

        // A last line without a cheque keeps the number remembered.
        linhas << linha("30-04-2009", "Conta Movimento", "", "10,00", 3);
        // The memory holds 1522 from the call above, so the line without a cheque leads to 1523.
        p = PropoeLancamento(linhas, {}, QStringLiteral("31-12-2008"), Moeda::deInteiro(500), {}, QDate(), m);
        QCOMPARE(p.cheque, QStringLiteral("1523"));
        // 500 - 300 - 200 - 10: the rest goes below zero instead of stopping there.
        QCOMPARE(m.RestoPagto, Moeda::deInteiro(-10));

        // A cheque number with letters proposes none.
        linhas << linha("30-05-2009", "Conta Movimento", "AB-12", "10,00", 4);
        // AB-12 reads as 0, which also overwrites the 1523 in the memory.
        p = PropoeLancamento(linhas, {}, QStringLiteral("31-12-2008"), Moeda::deInteiro(500), {}, QDate(), m);
        QVERIFY(p.cheque.isEmpty());
        QCOMPARE(m.UltimoCheque, 0);

        // An empty grid forgets bank and cheque.
        m.UltimoCheque = 40;
        // Bank and cheque are set by hand so that the reset shows: the step before already left
        // the cheque number at 0.
        m.UltimoBanco = QStringLiteral("Caixa");
        p = PropoeLancamento({}, {}, QStringLiteral("31-12-2008"), Moeda::deInteiro(500), {}, QDate(), m);
        QVERIFY(p.banco.isEmpty());
        QVERIFY(p.cheque.isEmpty());
        QCOMPARE(m.UltimoCheque, 0);
        QVERIFY(p.temValor);
        QCOMPARE(p.valor, Moeda::deInteiro(500));
        QCOMPARE(p.vencimento, QStringLiteral("31-12-2008"));
    }

    void avisoValor_data() {
        QTest::addColumn<QString>("texto");
        // QTest checks the type of each value against its column at run time, so the rows write
        // qint64(0) and not a plain 0, which is an int.
        QTest::addColumn<qint64>("centavos");
        QTest::addColumn<bool>("avisa");
        QTest::newRow("vazio conta como zero") << "" << qint64(0) << true;
        QTest::newRow("zero") << "0,00" << qint64(0) << true;
        QTest::newRow("negativo") << "-1,00" << qint64(-100) << true;
        QTest::newRow("positivo") << "0,01" << qint64(1) << false;
    }
    void avisoValor() {
        QFETCH(QString, texto);
        QFETCH(qint64, centavos);
        QFETCH(bool, avisa);
        QCOMPARE(PrecisaAvisoValor(texto, Moeda::deCentavos(centavos)), avisa);
    }

    void mensagemDoAviso() {
        // The fakes must be in place before AvisaValor runs, so that the message is recorded in
        // them.
        teste::InstalaFalsos falsos;
        AvisaValor();
        QCOMPARE(falsos.mensagens.mostradas.size(), 1);
        const auto& m = falsos.mensagens.ultima();
        QCOMPARE(m.titulo, QStringLiteral("Soma supera Valor Total"));
        QCOMPARE(m.icone(), int(vb::Exclamation));
        QCOMPARE(m.botoes(), int(vb::OKOnly));
        QCOMPARE(m.texto, QStringLiteral("A soma dos valores já incluidos, é igual ou superior\r"
                                         "ao valor total declarado. Caso seja verdade, o valor\r"
                                         "adicional será considerado como pagto de multa ou juro."));
    }

    void presetDataPagto() {
        QCOMPARE(PresetDataPagto(QString(), QStringLiteral("05-01-2010")), QStringLiteral("05-01-2010"));
        // A lone space counts as no date, so the second date is taken.
        QCOMPARE(PresetDataPagto(QStringLiteral(" "), QStringLiteral("05-01-2010")), QStringLiteral("05-01-2010"));
        QCOMPARE(PresetDataPagto(QStringLiteral("07-01-2010"), QStringLiteral("05-01-2010")),
                 QStringLiteral("07-01-2010"));
    }
};

// No application object is created, so nothing here may depend on an event loop.
QTEST_APPLESS_MAIN(TesteLancamentoPagamento)
#include "tst_lancamento_pagamento.moc"
