// Registering a bank account under the crash harness: the account and, for a new bank, its row in
// the known banks are both there or both absent, wherever the program dies.
#include "core/BancoDados.h"
#include "core/ContaBancaria.h"
#include "testing/Fixture.h"
#include "testing/Queda.h"
#include <QtTest>

using namespace comum;

class TstQuedaContaBancaria : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void gravando_data() {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("nome");
        QTest::newRow("banco novo: duas tabelas") << "077"
                                                  << "Banco Inter";
        QTest::newRow("banco conhecido: só a conta") << "341"
                                                     << "Itaú";
    }
    void gravando() {
        QFETCH(QString, numero);
        QFETCH(QString, nome);
        const auto r = comum::teste::VerificaQueda(
            [](BancoDados& b) {
                b.executa("INSERT INTO BancosExistentes (NumeroBanco, NomeBanco) VALUES (341, 'Itaú'), (1, 'BB')");
                b.executa("INSERT INTO BancosContas (NomeBanco, NumeroBanco, Descricao, Agencia, Conta, Aberta) "
                          "VALUES ('BB', 1, 'BB Movimento', '1', '2', -1)");
            },
            [numero, nome](BancoDados& b) {
                ContaBancaria c;
                c.numeroBanco = numero;
                c.nomeBanco = nome;
                c.descricao = nome + " Obra";
                c.aberta = true;
                c.agencia = "0001";
                c.conta = "12345-6";
                if (GravandoContaBancaria(b, c, QDate(2009, 8, 31)).situacao != SituacaoConta::Gravada)
                    throw std::runtime_error("conta não gravada");
            },
            {"BancosContas", "BancosExistentes"});
        QVERIFY2(r.ok, qPrintable(r.texto));
    }
};

QTEST_GUILESS_MAIN(TstQuedaContaBancaria)
#include "tst_queda_conta_bancaria.moc"
