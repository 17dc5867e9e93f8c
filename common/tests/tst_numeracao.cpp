// Document numbers: the odometer of ProximoNumero on the system's examples, its carries and the
// hand-edited counters it must step without failing; taking a number from a counter of the company
// row inside the caller's transaction, undone with it, refused outside one; and the crash harness on
// a save that numbers a document.
#include "core/BancoDados.h"
#include "core/Numeracao.h"
#include "core/Transacao.h"
#include "testing/Fixture.h"
#include "testing/Queda.h"
#include <QtTest>
#include <stdexcept>

using namespace comum;
using namespace comum::teste;

Q_DECLARE_METATYPE(comum::Contador)

namespace {

QString Coluna(BancoDados& b, Contador c) {
    return b.valor(QStringLiteral("SELECT %1 FROM DadosEmpresa").arg(ColunaDoContador(c))).toString();
}

// Every counter column at once, to see that a step touches its own only.
QStringList Contadores(BancoDados& b) {
    QSqlQuery q = b.consulta("SELECT UltimoPedido, UltimoOrcamento, UltimaOrdemFabricacao, UltimaOrdemEntrega, "
                             "UltimoRelVedididu, UltimoReciboClientes, UltimoReciboTerceiros FROM DadosEmpresa");
    QStringList r;
    if (q.next())
        for (int i = 0; i < 7; ++i)
            r << q.value(i).toString();
    return r;
}

} // namespace

class TstNumeracao : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void proximoNumero_data() {
        QTest::addColumn<QString>("anterior");
        QTest::addColumn<QString>("prefixo");
        QTest::addColumn<QString>("esperado");
        const auto caso = [](const char* nome, const char* anterior, const char* prefixo, const char* esperado) {
            QTest::newRow(nome) << QString::fromUtf8(anterior) << QString::fromUtf8(prefixo)
                                << QString::fromUtf8(esperado);
        };
        // The system's own examples.
        caso("first of a blank counter", "FAA0000", "F", "FAA0001");
        caso("plain step", "FAA0041", "F", "FAA0042");
        caso("digits carry into the second letter", "FAA9999", "F", "FAB0000");
        caso("second letter Z carries into the first", "FAZ9999", "F", "FBA0000");
        caso("ZZ wraps to AA", "FZZ9999", "F", "FAA0000");
        caso("stored kind letter ignored", "OAB0012", "P", "PAB0013");
        caso("kind letter O on a P counter", "PAA0007", "O", "OAA0008");
        caso("delivery carry", "EAA9999", "E", "EAB0000");
        caso("delivery Z carry", "EAZ9999", "E", "EBA0000");
        caso("delivery wrap", "EZZ9999", "E", "EAA0000");
        caso("order wrap", "PZZ9999", "P", "PAA0000");
        // Carries inside the digits keep the leading zeros.
        caso("9 to 10", "PAA0009", "P", "PAA0010");
        caso("999 to 1000", "PAA0999", "P", "PAA1000");
        caso("9998 to 9999 is no carry", "PMN9998", "P", "PMN9999");
        caso("middle of the series", "PMZ9999", "P", "PNA0000");
        caso("Y steps to Z without a carry", "PAY9999", "P", "PAZ0000");
        // Hand-edited counters.
        caso("digits with no number count as 0", "FABxy12", "F", "FAB0001");
        caso("reading stops at a letter", "FAB12x4", "F", "FAB0013");
        caso("blanks are skipped", "FAB 1 2", "F", "FAB0013");
        caso("all blanks", "FAB    ", "F", "FAB0001");
        caso("a blank in the digits is no carry", "FAB 999", "F", "FAB1000");
        caso("lower-case z does not roll over", "FAz9999", "F", "FA{0000");
        caso("lower-case letter steps by code", "Fab9999", "F", "Fac0000");
        caso("only the last four characters are digits", "PAA00123", "P", "PAA0124");
        caso("empty counter: nothing supplied", "", "F", "F0001");
        caso("one character", "P", "P", "P0001");
        caso("two characters", "PB", "P", "PB0001");
        caso("short counter: its letters are its digits too", "P12", "P", "P120001");
    }
    void proximoNumero() {
        QFETCH(QString, anterior);
        QFETCH(QString, prefixo);
        QFETCH(QString, esperado);
        QCOMPARE(ProximoNumero(anterior, prefixo), esperado);
    }

    // Every counter of a blank database: its own column and letter, the proposal and the number taken
    // agree, and the step touches no other counter.
    void tomandoNumero_data() {
        QTest::addColumn<Contador>("contador");
        QTest::addColumn<int>("posicao");
        QTest::addColumn<QString>("primeiro");
        QTest::newRow("order") << Contador::Pedido << 0 << "PAA0001";
        QTest::newRow("quote") << Contador::Orcamento << 1 << "OAA0001";
        QTest::newRow("fabrication order") << Contador::OrdemFabricacao << 2 << "FAA0001";
        QTest::newRow("delivery order") << Contador::OrdemEntrega << 3 << "EAA0001";
        QTest::newRow("production report") << Contador::RelVedididu << 4 << "MAA0001";
        QTest::newRow("customer receipt") << Contador::ReciboClientes << 5 << "RAA0001";
        QTest::newRow("supplier receipt") << Contador::ReciboTerceiros << 6 << "DAA0001";
    }
    void tomandoNumero() {
        QFETCH(Contador, contador);
        QFETCH(int, posicao);
        QFETCH(QString, primeiro);
        PastaDadosTeste dados;
        auto b = dados.abre();
        const QStringList antes = Contadores(*b);
        QCOMPARE(NumeroProposto(*b, contador), primeiro);
        QCOMPARE(Contadores(*b), antes);
        {
            Transacao t(*b);
            QCOMPARE(TomandoNumero(*b, contador), primeiro);
            QCOMPARE(TomandoNumero(*b, contador), primeiro.left(3) + "0002");
            t.confirma();
        }
        QStringList depois = antes;
        depois[posicao] = primeiro.left(3) + "0002";
        QCOMPARE(Contadores(*b), depois);
        QCOMPARE(NumeroProposto(*b, contador), primeiro.left(3) + "0003");
    }

    // The number belongs to the save: a rolled-back save, whole or a savepoint of it, gives it back.
    void desfeitoComATransacao() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        b->executa("UPDATE DadosEmpresa SET UltimoPedido = 'PAZ9999'");
        {
            Transacao t(*b);
            QCOMPARE(TomandoNumero(*b, Contador::Pedido), QStringLiteral("PBA0000"));
        }
        QCOMPARE(Coluna(*b, Contador::Pedido), QStringLiteral("PAZ9999"));
        {
            Transacao comando(*b);
            {
                Transacao passo(*b);
                TomandoNumero(*b, Contador::Pedido);
            }
            QCOMPARE(Coluna(*b, Contador::Pedido), QStringLiteral("PAZ9999"));
            QCOMPARE(TomandoNumero(*b, Contador::Pedido), QStringLiteral("PBA0000"));
            comando.confirma();
        }
        QCOMPARE(Coluna(*b, Contador::Pedido), QStringLiteral("PBA0000"));
    }

    // Outside a transaction another PC could step the counter between the read and the write.
    void recusadoForaDeTransacao() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        QVERIFY_THROWS_EXCEPTION(std::logic_error, TomandoNumero(*b, Contador::Orcamento));
        QCOMPARE(Coluna(*b, Contador::Orcamento), QStringLiteral("OAA0000"));
    }

    // Without the company row there is nowhere to keep the number: issuing it anyway would give the
    // next document the same one.
    void semLinhaDaEmpresa() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        b->executa("DELETE FROM DadosEmpresa");
        Transacao t(*b);
        QCOMPARE(NumeroDoErro([&] { TomandoNumero(*b, Contador::Pedido); }), 3021);
        QCOMPARE(b->valor("SELECT COUNT(*) FROM DadosEmpresa").toInt(), 0);
    }

    // A counter emptied by hand steps as the rule says and is stored, so the next one follows it.
    void contadorVazio() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        b->executa("UPDATE DadosEmpresa SET UltimaOrdemEntrega = NULL");
        QCOMPARE(NumeroProposto(*b, Contador::OrdemEntrega), QStringLiteral("E0001"));
        Transacao t(*b);
        QCOMPARE(TomandoNumero(*b, Contador::OrdemEntrega), QStringLiteral("E0001"));
        QCOMPARE(TomandoNumero(*b, Contador::OrdemEntrega), QStringLiteral("E000002"));
        t.confirma();
    }

    // Wherever the program dies while saving a new order with its two numbers, the counters and the
    // document are both there or both absent.
    void queda() {
        const auto r = VerificaQueda(
            [](BancoDados& b) {
                b.executa("UPDATE DadosEmpresa SET UltimoPedido = 'PAZ9999', UltimoOrcamento = 'OAA0041'");
            },
            [](BancoDados& b) {
                Transacao t(b);
                const QString pedido = TomandoNumero(b, Contador::Pedido);
                const QString origem = TomandoNumero(b, Contador::Orcamento);
                b.executa("INSERT INTO Venda (NumeroDocumento, NumeroDocOrigem, Venda, Marca) VALUES (?, ?, -1, 0)",
                          {pedido, origem});
                t.confirma();
            },
            {"DadosEmpresa", "Venda"});
        QVERIFY2(r.ok, qPrintable(r.texto));
    }
};

QTEST_GUILESS_MAIN(TstNumeracao)
#include "tst_numeracao.moc"
