// The sales window's short pick lists are read when they open: a bank account opened in the bank
// program, a seller registered in the people program and a line made in the products program
// after the window loaded are offered without a restart.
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
        QVERIFY(j.clica("ID_Incluir"));
        const QList<QPair<comum::CaixaEntrada*, QString>> casos{
            {w.ComboBanco(), "Banco Novo - c/c 9"}, {w.ComboVendedor(), "Vendedor Novo"}, {w.Combo(1), "Linha Nova"}};
        for (const auto& [caixa, nome] : casos) {
            QCOMPARE(caixa->Procura(nome), 0);
            caixa->setEnabled(true);
            caixa->AbreLista();
            QVERIFY2(caixa->Procura(nome) > 0, qPrintable(nome));
            caixa->FechaLista();
        }
    }
};

QTEST_MAIN(TstListasRelidas)
#include "tst_listas_relidas.moc"
