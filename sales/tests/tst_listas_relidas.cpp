// The sales window's pick lists are read when they open: a bank account opened in the bank program,
// a customer, a seller or a city registered in the people program and a line made in the products
// program after the window loaded are offered without a restart; an unchanged file is not read.
#include "tst_vendform_janela.h"
#include "ui/CaixaEntrada.h"

class TstListasRelidas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void lidasAoAbrir() {
        teste::JanelaVendas j;
        vendas::VendForm& w = *j.janela;
        j.banco.executa("INSERT INTO BancosContas (Descricao) VALUES ('Banco Novo - c/c 9')");
        j.banco.executa("INSERT INTO Clientes (Tipo, Nome, Marca) VALUES (2, 'Vendedor Novo', 0)");
        j.banco.executa("INSERT INTO Linhas (NomeLinha, Insumo) VALUES ('Linha Nova', 0)");
        // The customer and the city from another PC: another connection to the file.
        auto outro = j.dados.abre();
        outro->executa("INSERT INTO Clientes (Tipo, Nome, Marca) VALUES (0, 'Cliente Novo', 0)");
        outro->executa("INSERT INTO Cidades (Nome, Estado, Marca) VALUES ('Cidade Nova', 'PE', 0)");
        QVERIFY(j.clica("ID_Incluir"));
        const QList<QPair<comum::CaixaEntrada*, QString>> casos{{w.ComboBanco(), "Banco Novo - c/c 9"},
                                                                {w.ComboVendedor(), "Vendedor Novo"},
                                                                {w.Combo(1), "Linha Nova"},
                                                                {w.ComboCli(), "Cliente Novo"},
                                                                {w.ComboCidade(), "Cidade Nova"}};
        for (const auto& [caixa, nome] : casos) {
            QCOMPARE(caixa->Procura(nome), 0);
            caixa->setEnabled(true);
            caixa->AbreLista();
            QVERIFY2(caixa->Procura(nome) > 0, qPrintable(nome));
            caixa->FechaLista();
            // Opened again with nothing written: the thousands of rows are not read again.
            const int leituras = caixa->Leituras();
            caixa->AbreLista();
            caixa->FechaLista();
            QCOMPARE(caixa->Leituras(), leituras);
        }
    }

    // The item's line list offers the lines of the kind picked, from the first pick on a new
    // document, and follows the kind as it changes; a line another program adds comes in too.
    void linhasDoTipo() {
        teste::JanelaVendas j([](comum::BancoDados& b) {
            teste::DadosPadrao(b);
            b.executa("INSERT INTO Linhas (NomeLinha, Insumo) VALUES ('Blocos', 0), ('Cimentos', -1)");
        });
        vendas::VendForm& w = *j.janela;
        QVERIFY(j.clica("ID_Incluir"));
        comum::CaixaEntrada* tipo = w.Combo(0);
        comum::CaixaEntrada* linha = w.Combo(1);
        linha->setEnabled(true);
        struct Caso {
            const char* tipo;
            const char* oferecida;
            const char* fora;
        };
        const Caso casos[] = {{"Produto", "Blocos", "Cimentos"},
                              {"Insumo", "Cimentos", "Blocos"},
                              {"Produto", "Blocos", "Cimentos"},
                              {"Produto", "Pisos", "Cimentos"}};
        for (const Caso& k : casos) {
            if (qstrcmp(k.oferecida, "Pisos") == 0)
                j.dados.abre()->executa("INSERT INTO Linhas (NomeLinha, Insumo) VALUES ('Pisos', 0)");
            tipo->DefineTexto(QString::fromLatin1(k.tipo));
            linha->AbreLista();
            const QString onde = QStringLiteral("%1: %2").arg(QLatin1String(k.tipo), QLatin1String(k.oferecida));
            QVERIFY2(linha->Procura(QString::fromLatin1(k.oferecida)) > 0, qPrintable(onde));
            QVERIFY2(linha->Procura(QString::fromLatin1(k.fora)) == 0, qPrintable(onde));
            linha->FechaLista();
        }
        // The line's product list too, the line picked.
        linha->DefineTexto(QStringLiteral("Blocos"));
        j.dados.abre()->executa("INSERT INTO Produtos (CodigoLinha, NomeProduto, Unidade, Composto) "
                                "SELECT CodigoLinha, 'Bloco 30', 1, 0 FROM Linhas WHERE NomeLinha = 'Blocos'");
        comum::CaixaEntrada* produto = w.Combo(2);
        produto->setEnabled(true);
        produto->AbreLista();
        QVERIFY(produto->Procura(QStringLiteral("Bloco 30")) > 0);
        produto->FechaLista();
    }
};

QTEST_MAIN(TstListasRelidas)
#include "tst_listas_relidas.moc"
