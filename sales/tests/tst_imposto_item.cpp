// One tax per item: an item takes its product's tax whether the catalogue gives it a price or not,
// so the item entered, the document saved, the document shown again and its printed form all carry
// the same item values and the same total.
#include "core/VB.h"
#include "reports/Documento.h"
#include "tst_vendform_janela.h"
#include "ui/Abas.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoMascara.h"
#include "ui/CampoNumero.h"
#include "ui/ImpPedido.h"
#include "ui/ItensVendaUi.h"
#include "ui/ListaLinhas.h"
#include "ui/VisualizaVisor.h"
#include <QPushButton>

using comum::Moeda;

namespace {

// The usual fixture and the line Lajes with a product of each kind: with a price and a tax, with
// a tax and no price, with a price and no tax, with neither.
void Fixture(comum::BancoDados& b) {
    teste::DadosPadrao(b);
    b.executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo) VALUES (6, 'Lajes', 0)");
    b.executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha, Unidade, PrecoRezovEemImposto, Imposto, "
              "Composto, Fisico, Reservado, Disponivel) VALUES "
              "(201, 'Laje com preço', 6, (SELECT MIN(CodigoUnidade) FROM Unidades), 1000000, 18, 0, 0, 0, 0), "
              "(202, 'Laje sem preço', 6, (SELECT MIN(CodigoUnidade) FROM Unidades), NULL, 18, 0, 0, 0, 0), "
              "(203, 'Laje sem imposto', 6, (SELECT MIN(CodigoUnidade) FROM Unidades), 500000, NULL, 0, 0, 0, 0), "
              "(204, 'Laje sem nada', 6, (SELECT MIN(CodigoUnidade) FROM Unidades), NULL, NULL, 0, 0, 0, 0)");
}

struct Item {
    QString produto;
    QString imposto; // the tax field at entry and in the grid
    qint64 centavos; // the item value of 2 units (a typed price of 10,00 where there is none)
};

// name -> (tax, value) of every grid row, as numbers (the cells of a row entered and of a row
// read back are written alike or not: "236,00" and "236").
QMap<QString, QPair<double, Moeda>> Grade(const comum::ListaLinhas* l) {
    QMap<QString, QPair<double, Moeda>> g;
    for (int i = 0; i < l->ListCount(); ++i)
        g[l->ColList(0, i)] = {comum::NumeroBR(l->ColList(4, i).trimmed()),
                               Moeda::deDouble(comum::NumeroBR(l->ColList(5, i).trimmed()))};
    return g;
}

} // namespace

class TstImpostoItem : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void entradaGravacaoExibicaoEImpressao() {
        teste::JanelaVendas j(Fixture);
        vendas::VendForm& v = *j.janela;
        v.show();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        if (v.ModoPedido) QVERIFY(j.clica("ID_Orcamentos"));
        QVERIFY(j.clica("ID_Incluir"));
        v.TextoC(0)->DefineTexto("31-08-2009");
        v.ComboCli()->DefineTexto("Ana Souza");
        v.TextoC(4)->DefineTexto("Rua das Flores, 10");
        v.ComboCidade()->DefineTexto("São Paulo");
        v.ComboEst()->DefineTexto("SP");
        v.ComboVendedor()->DefineTexto("Vera Vendas");
        v.DataValidade()->DefineTexto("30-09-2009");

        const QList<Item> itens = {{"Laje com preço", "18", 23600},
                                   {"Laje sem preço", "18", 2360},
                                   {"Laje sem imposto", "0", 10000},
                                   {"Laje sem nada", "0", 2000}};
        v.Pasta()->DefineAtual(2);
        Moeda soma;
        for (const Item& it : itens) {
            v.BotaoProd(0)->click(); // "Novo Item"
            v.Combo(0)->DefineTexto("Produto");
            v.Combo(1)->DefineTexto("Lajes");
            v.Combo(2)->DefineTexto(it.produto);
            // The product's tax, price or no price.
            QCOMPARE(v.ImpostoDireto()->Texto(), it.imposto);
            v.QdeProd()->DefineValor(2.0);
            if (v.Custo(0)->ValorMoeda().zero()) v.Custo(0)->DefineValor(Moeda::deInteiro(10));
            QCOMPARE(v.Custo(1)->ValorMoeda(), Moeda::deCentavos(it.centavos));
            v.BotaoProd(0)->click(); // "Gravar Item"
            QVERIFY2(!v.registro()->itens().Aberto(), qPrintable(j.mensagens().join('|')));
            soma += Moeda::deCentavos(it.centavos);
        }
        QCOMPARE(v.Custo(2)->ValorMoeda(), soma);
        const auto entrada = Grade(v.ListaProd());
        for (const Item& it : itens) {
            QCOMPARE(entrada[it.produto].first, comum::NumeroBR(it.imposto));
            QCOMPARE(entrada[it.produto].second, Moeda::deCentavos(it.centavos));
        }
        const Moeda total = v.Custo(4)->ValorMoeda();

        QVERIFY(j.clica("ID_Gravar"));
        QVERIFY2(!comum::programa().Editando(), qPrintable(j.mensagens().join('|')));
        QCOMPARE(Moeda::doBanco(j.banco.valor("SELECT ValorTotal FROM Venda WHERE Codigo = (SELECT MAX(Codigo) FROM "
                                              "Venda)")),
                 soma);

        // Shown again as stored: the same rows, the same sums.
        QCOMPARE(Grade(v.ListaProd()), entrada);
        QCOMPARE(v.Custo(2)->ValorMoeda(), soma);
        QCOMPARE(v.Custo(4)->ValorMoeda(), total);

        // The printed form: the items' table ends on the total the document shows.
        vendas::ImpPedido w(v);
        w.show();
        QVERIFY(w.Papel()->documento());
        const QStringList textos = w.Papel()->documento()->textos(0);
        const int fim = static_cast<int>(textos.indexOf(QStringLiteral("Total da Venda ")));
        QVERIFY2(fim >= 0, qPrintable(textos.join('|')));
        QVERIFY2(textos.mid(fim).contains(comum::Format(total, QStringLiteral("##,##0.00"))),
                 qPrintable(textos.mid(fim).join('|')));
        bool totalEscrito = false;
        for (const QString& t : textos)
            totalEscrito = totalEscrito || t.startsWith(comum::Format(total, QStringLiteral("Currency")) + " (");
        QVERIFY2(totalEscrito, qPrintable(textos.join('|')));
    }
};

QTEST_MAIN(TstImpostoItem)
#include "tst_imposto_item.moc"
