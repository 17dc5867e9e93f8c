// The save's check of a record against what is stored: a change to a column the screen reads or to a
// detail row refuses the save, a change to a column the screen leaves to other commands does not, a
// deleted record is told apart from a changed one, and the message names the record as the program's
// own texts do.
#include "core/BancoDados.h"
#include "core/ImpressaoDocumento.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include <QtTest>

using namespace comum;
using namespace comum::teste;

// Lets the enum be used as a column type in the test tables.
Q_DECLARE_METATYPE(comum::Conferencia)

namespace {

// A bank account whose balance other commands keep, and a product with its composition (a detail
// table keyed by the header's own key column).
const FormaDocumento& FormaConta() {
    // The empty third member means no detail tables, and the fourth lists the columns the screen
    // reads. SaldoAtual is not among them, which is why the row that changes it expects Igual.
    static const FormaDocumento f{QStringLiteral("BancosContas"),
                                  QStringLiteral("CodigoBanco"),
                                  {},
                                  {QStringLiteral("CodigoBanco"), QStringLiteral("Descricao")}};
    return f;
}

const FormaDocumento& FormaProduto() {
    // Names a detail table but no columns. A change to Perda then counts without being listed,
    // while Marca is still left out of the comparison.
    static const FormaDocumento f{
        QStringLiteral("Produtos"), QStringLiteral("CodigoProduto"), {QStringLiteral("Composicao")}};
    return f;
}

} // namespace

class TstConfereRegistro : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void conferencia_data() {
        // SQL run between the reading and the check; an empty text means nobody touched the
        // record.
        QTest::addColumn<QString>("mudanca");
        QTest::addColumn<bool>("produto");
        QTest::addColumn<comum::Conferencia>("esperada");
        QTest::newRow("nothing changed") << QString() << false << Conferencia::Igual;
        QTest::newRow("a column the screen reads")
            << "UPDATE BancosContas SET Descricao = 'Outra'" << false << Conferencia::Alterado;
        QTest::newRow("a column left to other commands")
            << "UPDATE BancosContas SET SaldoAtual = 123456" << false << Conferencia::Igual;
        QTest::newRow("deleted") << "DELETE FROM BancosContas" << false << Conferencia::Excluido;
        QTest::newRow("header of the product") << "UPDATE Produtos SET Perda = 7" << true << Conferencia::Alterado;
        QTest::newRow("a composition line") << "UPDATE Composicao SET Quantidade = 3" << true << Conferencia::Alterado;
        // The line already stored stays as it was, so the comparison has to notice the number of
        // lines as well as their values.
        QTest::newRow("a composition line added")
            << "INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (901, 903, 1)" << true
            << Conferencia::Alterado;
        // The new line belongs to product 902. Detail rows must be picked by the header's key, or
        // saving 901 would be refused over another product's change.
        QTest::newRow("another product's composition")
            << "INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (902, 903, 1)" << true
            << Conferencia::Igual;
        // A search writes this column on the products it finds, so counting it would refuse saves
        // without any real edit.
        QTest::newRow("the mark of a search") << "UPDATE Produtos SET Marca = -1" << true << Conferencia::Igual;
    }
    void conferencia() {
        QFETCH(QString, mudanca);
        QFETCH(bool, produto);
        QFETCH(Conferencia, esperada);
        // Each row gets its own data, so a deletion or update in one case cannot reach the next.
        PastaDadosTeste dados;
        auto b = dados.abre();
        b->executa("INSERT INTO BancosContas (CodigoBanco, Descricao, SaldoAtual) VALUES (901, 'Conta', 0)");
        b->executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, Perda) VALUES (901, 'Bloco', 0)");
        b->executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, Perda) VALUES (902, 'Laje', 0)");
        b->executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (901, 902, 1)");
        const FormaDocumento& forma = produto ? FormaProduto() : FormaConta();
        // Plays the part of the screen loading the record: this image is what ConfereDocumento
        // later compares with the stored state. It must not be empty, since record 901 exists at
        // this point.
        const QByteArray lida = ImpressaoDocumento(*b, forma, 901);
        QVERIFY(!lida.isEmpty());
        // The change goes in through a second opening of the same data, as it would from another
        // computer, while b stays open and does the check.
        if (!mudanca.isEmpty()) dados.abre()->executa(mudanca);
        QCOMPARE(ConfereDocumento(*b, forma, 901, lida), esperada);
    }

    void mensagens_data() {
        QTest::addColumn<comum::Conferencia>("conferencia");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("titulo");
        // The name is used as given inside the sentence and with a capital first letter in the
        // title. The lines of the text are separated by a lone carriage return.
        QTest::newRow("document changed") << Conferencia::Alterado << "documento"
                                          << "Este documento foi alterado em outro computador ou programa.\r"
                                             "As alterações não foram gravadas."
                                          << "Documento alterado";
        QTest::newRow("record deleted") << Conferencia::Excluido << "registro"
                                        << "Este registro foi excluído em outro computador.\r"
                                           "As alterações não foram gravadas."
                                        << "Registro excluído";
        QTest::newRow("report changed") << Conferencia::Alterado << "relatório"
                                        << "Este relatório foi alterado em outro computador ou programa.\r"
                                           "As alterações não foram gravadas."
                                        << "Relatório alterado";
    }
    void mensagens() {
        QFETCH(Conferencia, conferencia);
        QFETCH(QString, nome);
        QFETCH(QString, texto);
        QFETCH(QString, titulo);
        // Has to be in place before the first call, so that messages are recorded instead of
        // shown.
        InstalaFalsos falsos;
        // Igual must stay silent. Checking it first ensures that the single message counted below
        // comes from the second call.
        AvisaConferencia(Conferencia::Igual, nome);
        QVERIFY(falsos.mensagens.mostradas.isEmpty());
        AvisaConferencia(conferencia, nome);
        QCOMPARE(falsos.mensagens.mostradas.size(), 1);
        QCOMPARE(falsos.mensagens.ultima().texto, texto);
        QCOMPARE(falsos.mensagens.ultima().titulo, titulo);
    }
};

QTEST_GUILESS_MAIN(TstConfereRegistro)
#include "tst_confere_registro.moc"
