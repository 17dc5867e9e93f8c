// The window's load on awkward data: rows without a name, empty tables, an empty company record,
// an unreadable database; and what the load leaves on the screen.
#include "tst_vendform_janela.h"
#include "ui/Abas.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/CaixaEntrada.h"
#include "ui/ImagemTipo.h"
#include "ui/VendForm.h"
#include <QtTest>

using teste::JanelaVendas;

// Each test builds its own JanelaVendas, so one load never feeds the next. A callback given to the
// constructor fills the database, and the outcome is then read through carregou, mensagens() and
// status(). dados runs once per row of dados_data, while the other two tests cover the refused
// load and the untouched opening screen.
class TstVendFormCarga : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dados_data();
    void dados();
    void bancoIlegivel();
    void telaInicial();
};

// Values are streamed into a row in the order the columns are added here, but dados reads them by
// name. A new column therefore needs a value at the same position in every row.
void TstVendFormCarga::dados_data() {
    QTest::addColumn<QStringList>("comandos"); // run on the usual fixture before the load
    QTest::addColumn<int>("clientes");
    QTest::addColumn<int>("vendedores");
    QTest::addColumn<int>("cidades");
    QTest::addColumn<int>("bancos");
    QTest::addColumn<QString>("taxa"); // the stored plans' rate
    QTest::addColumn<QString>("contador");

    const QString taxa = QStringLiteral("4");
    QTest::newRow("usual") << QStringList{} << 3 << 1 << 2 << 0 << taxa << QStringLiteral("Registro 1/3");
    // Only one inserted row carries a real name, the bank account, so bancos rises from 0 to 1
    // while the other counts stay as in the usual row. The doubled quote is SQL's way of writing
    // one apostrophe inside a string.
    QTest::newRow("rows without a name are left out")
        << QStringList{"INSERT INTO Clientes (Tipo, Nome, Ativo) VALUES (0, NULL, -1)",
                       "INSERT INTO Clientes (Tipo, Nome, Ativo) VALUES (2, '', -1)",
                       "INSERT INTO Cidades (Nome, Estado) VALUES (NULL, 'SP')",
                       "INSERT INTO BancosContas (Descricao) VALUES (NULL)",
                       "INSERT INTO BancosContas (Descricao) VALUES ('Conta d''Oeste')",
                       "INSERT INTO Linhas (NomeLinha) VALUES (NULL)"}
        << 3 << 1 << 2 << 1 << taxa << QStringLiteral("Registro 1/3");
    // With Venda emptied TotalRegistros is 0, so dados expects the plan's 4 at once instead of a
    // record's 3.
    QTest::newRow("empty tables") << QStringList{"DELETE FROM Venda",   "DELETE FROM Clientes",
                                                 "DELETE FROM Cidades", "DELETE FROM BancosContas",
                                                 "DELETE FROM Linhas",  "DELETE FROM VendaOrdemFabrica"}
                                  << 0 << 0 << 0 << 0 << taxa << QStringLiteral("Registro 0/0");
    // The sales survive here, so the rate field first shows 3 and turns empty only after
    // LimpandoCampos.
    QTest::newRow("empty company and plans") << QStringList{"DELETE FROM DadosEmpresa", "DELETE FROM FormaPagamento"}
                                             << 3 << 1 << 2 << 0 << QString() << QStringLiteral("Registro 1/3");
    QTest::newRow("empty rate") << QStringList{"UPDATE FormaPagamento SET TaxaJuro = NULL"} << 3 << 1 << 2 << 0
                                << QString() << QStringLiteral("Registro 1/3");
}

void TstVendFormCarga::dados() {
    QFETCH(QStringList, comandos);
    QFETCH(QString, taxa);
    // The row's commands run last, so they can undo the rates set just before them: "empty rate"
    // replaces the 4 with NULL.
    JanelaVendas j([&](comum::BancoDados& b) {
        teste::DadosPadrao(b);
        // An UPDATE on an empty table changes nothing, so a plan is inserted when the fixture has
        // none.
        if (b.valor(QStringLiteral("SELECT COUNT(*) FROM FormaPagamento")).toInt() == 0)
            b.executa(QStringLiteral("INSERT INTO FormaPagamento (TaxaJuro) VALUES (4)"));
        else
            b.executa(QStringLiteral("UPDATE FormaPagamento SET TaxaJuro = 4"));
        // The sales get 3 and the plans 4, so the text in the field tells which of the two it came
        // from.
        b.executa(QStringLiteral("UPDATE Venda SET TaxaJuro = 3"));
        for (const QString& c : comandos)
            b.executa(c);
    });
    QVERIFY(j.carregou);
    QCOMPARE(j.mensagens(), QStringList{});
    // QTEST compares with the column of that name in the current row, which is why these columns
    // have no QFETCH.
    QTEST(j.janela->ComboCli()->Quantidade(), "clientes");
    QTEST(j.janela->ComboVendedor()->Quantidade(), "vendedores");
    QTEST(j.janela->ComboCidade()->Quantidade(), "cidades");
    QTEST(j.janela->ComboBanco()->Quantidade(), "bancos");
    // The record shown shows its own rate; a new document starts from the plan's.
    QCOMPARE(j.janela->TaxaDoJuro()->Texto(), j.janela->TotalRegistros > 0 ? QStringLiteral("3") : taxa);
    // After clearing, the sale's own 3 must be gone. In the usual row the text goes from 3 to 4.
    j.janela->LimpandoCampos();
    QCOMPARE(j.janela->TaxaDoJuro()->Texto(), taxa);
    QVERIFY(!j.janela->ModoPedido);
    QVERIFY(!j.janela->MortoCarregado);
    QTEST(j.status(3), "contador");
    QVERIFY(comum::programa().PrincipalCarregado);
}

void TstVendFormCarga::bancoIlegivel() {
    // The standard data go in first, so the dropped table is the one thing that differs from a
    // load that works.
    JanelaVendas j([](comum::BancoDados& b) {
        teste::DadosPadrao(b);
        b.executa(QStringLiteral("DROP TABLE FormaPagamento"));
    });
    QVERIFY(!j.carregou);
    QVERIFY(!comum::programa().PrincipalCarregado);
    QCOMPARE(j.mensagens(),
             QStringList{QStringLiteral("Existe erro no banco de dados.\rSolicite ajuda do Adm.Sistema.")});
    // The comparison above proves there is exactly one message, so taking the first element is
    // valid.
    const comum::teste::MensagemMostrada& m = j.falsos.mensagens.mostradas.constFirst();
    QCOMPARE(m.titulo, QStringLiteral("Erro no Arquivo de Dados"));
    QCOMPARE(m.icone(), 0);
    QCOMPARE(j.sons().size(), 1);
}

void TstVendFormCarga::telaInicial() {
    JanelaVendas j;
    QCOMPARE(j.janela->windowTitle(), QStringLiteral("Rezove de Produtos e Serviços"));
    QCOMPARE(j.status(4), QStringLiteral("Usuário: "));
    QVERIFY(!j.habilitada("ID_Modulo8"));
    QVERIFY(j.menu().Estado(QStringLiteral("ID_Orcamentos")));
    QVERIFY(!j.menu().Estado(QStringLiteral("ID_Pedidos")));
    // isVisibleTo tells whether the badge would show if the window were shown. This test never
    // calls show(), so isVisible() would not serve.
    QVERIFY(j.janela->Imagem(0)->isVisibleTo(j.janela.get()));
    QVERIFY(!j.janela->Imagem(1)->isVisibleTo(j.janela.get()));
    QCOMPARE(j.janela->Pasta()->Atual(), 0);
    QVERIFY(j.janela->NavegacaoVisivel());
}

// The class with Q_OBJECT lives in this source file, so its generated moc code has to be included
// here as well.
QTEST_MAIN(TstVendFormCarga)
#include "tst_vendform_carga.moc"
