// The pick lists of a new product (grouped list, the pick of a product or header, the two-kind
// line list), the checks of the fixed lines, the unit rule of the fields and the new-line dialog
// opened by the line chooser.
#include "core/Cursor.h"
#include "tst_catalogo.h"
#include "ui/CampoData.h"
#include "ui/CampoNumero.h"
#include "ui/NovaLinha.h"
#include <QLineEdit>

using teste::Cat;
using teste::CodigoProduto;
using teste::JanelaProdutos;

namespace {

// Two lines as the grouped list shows them: a line name stored with a trailing blank.
void DuasLinhas(comum::BancoDados& b) {
    b.executa("DELETE FROM Produtos");
    const qint64 agregados = 1;
    for (const char* n : {"Brita", "Areia"})
        b.executa("INSERT INTO Produtos (CodigoLinha, NomeProduto, Unidade, Composto) VALUES (?, ?, 9, 0)",
                  {agregados, QString::fromUtf8(n)});
    teste::Linha(b, "Blocos ", false, {"Bloco 20", "Bloco 10"});
    b.executa("UPDATE Linhas SET Perda = 3, LucroRef = 30, Imposto = 7 WHERE CodigoLinha = 1");
}

QStringList Itens(const comum::CaixaEntrada* c) {
    QStringList r;
    for (int i = 1; i <= c->Quantidade(); ++i)
        r << c->Item(i);
    return r;
}

} // namespace

class TstCatalogoListas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void listaAgrupadaESelecao() {
        JanelaProdutos j(DuasLinhas);
        produtos::Produtela& w = *j.janela;
        teste::ModoProdutos(j);
        QVERIFY(j.clica("ID_Incluir"));
        Cat(j).ListandoProdutos();
        const QStringList esperado{"INSUMO  - Agregados", "Areia", "Brita", "PRODUTO - Blocos", "Bloco 10", "Bloco 20"};
        QCOMPARE(Itens(w.ComboP()), esperado);
        QVERIFY(w.ComboP()->Texto().isEmpty());

        // A product: kind and line from the header above it (a line stored with a blank after its
        // name is still found), the line's products listed.
        w.ComboP()->DefineSelecionado(6);
        Cat(j).SelecionandoProduto();
        QCOMPARE(w.ComboT()->Texto(), QStringLiteral("Produto"));
        QCOMPARE(w.ComboL()->Texto(), QStringLiteral("Blocos"));
        QCOMPARE(w.ComboP()->Texto(), QStringLiteral("Bloco 20"));
        QCOMPARE(Itens(w.ComboP()).size(), 2);
        QCOMPARE(w.TextoC(1)->Valor(), 0.0); // a product pick reads no line rates

        // A header: its kind and line, no name, the line's rates into the rates holding 0.
        w.ComboT()->DefineTexto(QString());
        w.TextoC(3)->DefineValor(12.0);
        Cat(j).ListandoProdutos();
        w.ComboP()->DefineSelecionado(1);
        Cat(j).SelecionandoProduto();
        QCOMPARE(w.ComboT()->Texto(), QStringLiteral("Insumo"));
        QCOMPARE(w.ComboL()->Texto(), QStringLiteral("Agregados"));
        QVERIFY(w.ComboP()->Texto().isEmpty());
        QCOMPARE(Itens(w.ComboP()), QStringList({"Brita", "Areia"}));
        QCOMPARE(w.TextoC(1)->Valor(), 3.0);
        QCOMPARE(w.TextoC(3)->Valor(), 12.0);
        QCOMPARE(w.TextoC(5)->Valor(), 7.0);

        // A name typed over the list, no entry chosen: kept as typed.
        w.ComboT()->DefineTexto(QString());
        Cat(j).ListandoProdutos();
        w.ComboP()->DefineTexto("Painel Novo");
        Cat(j).SelecionandoProduto();
        QCOMPARE(w.ComboP()->Texto(), QStringLiteral("Painel Novo"));
        QCOMPARE(w.ComboP()->Quantidade(), 6);
    }

    // The two-kind line list and the kind taken from the header above the pick.
    void saidaLinha_data() {
        QTest::addColumn<QString>("escolha"); // the entry picked; empty: a text typed, no pick
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("linha");
        QTest::newRow("linha de produtos") << "Blocos"
                                           << "Produto"
                                           << "Blocos";
        QTest::newRow("linha de insumos") << "Ferragens"
                                          << "Insumo"
                                          << "Ferragens";
        QTest::newRow("cabecalho") << "*** Linhas de Produtos ***"
                                   << "Produto"
                                   << "";
        QTest::newRow("texto sem escolha") << ""
                                           << ""
                                           << "";
    }
    void saidaLinha() {
        QFETCH(QString, escolha);
        QFETCH(QString, tipo);
        QFETCH(QString, linha);
        JanelaProdutos j(DuasLinhas);
        produtos::Produtela& w = *j.janela;
        teste::ModoProdutos(j);
        QVERIFY(j.clica("ID_Incluir"));
        Cat(j).LinhasTodas();
        const QStringList itens = Itens(w.ComboL());
        QCOMPARE(itens.first(), QStringLiteral("*** Linhas de Insumos  ***"));
        QCOMPARE(itens.mid(itens.indexOf("*** Linhas de Produtos ***")),
                 QStringList({"*** Linhas de Produtos ***", "Blocos"}));
        if (escolha.isEmpty())
            w.ComboL()->DefineTexto("Qualquer");
        else
            w.ComboL()->DefineSelecionado(itens.indexOf(escolha) + 1);
        Cat(j).SaidaLinha();
        QCOMPARE(w.ComboT()->Texto(), tipo);
        QCOMPARE(w.ComboL()->Texto(), linha);
    }

    // The composite flag of the fixed lines, for a new product (the chooser, trimmed) and an
    // altered one (its own line and PodeMexerProduto).
    void fixas() {
        JanelaProdutos j([](comum::BancoDados& b) {
            b.executa(
                "INSERT INTO Produtos (CodigoLinha, NomeProduto, Unidade, Essencial) VALUES (2, 'Cimento X', 5, 0)");
            b.executa(
                "INSERT INTO Produtos (CodigoLinha, NomeProduto, Unidade, Essencial) VALUES (5, 'Aditivo X', 5, 0)");
            b.executa(
                "INSERT INTO Produtos (CodigoLinha, NomeProduto, Unidade, Essencial) VALUES (5, 'Aditivo Y', 5, 0)");
            b.executa("INSERT INTO Deviro (NomeTraco, CodigoTraco, TracoAditivoCod2) VALUES ('T1', 1, ?)",
                      {CodigoProduto(b, "Aditivo X")});
            teste::Linha(b, "Blocos", false, {"Bloco 10"});
        });
        produtos::Produtela& w = *j.janela;
        teste::ModoProdutos(j);
        const QList<QPair<QString, int>> casos{{"Areia Fina", 1}, {"Cimento X", 2},       {"Aditivo X", 3},
                                               {"Aditivo Y", 0},  {"Ferro CA60 5 mm", 0}, {"Bloco 10", 0}};
        for (const auto& c : casos) {
            QVERIFY(w.Dados(0).FindFirst("CodigoProduto = ?", {CodigoProduto(j.banco, c.first)}));
            QCOMPARE(Cat(j).PodeMexerProduto(), c.second);
        }

        QVERIFY(j.clica("ID_Incluir"));
        w.ComboT()->DefineTexto("Insumo");
        w.ComboL()->DefineTexto(" Cimentos ");
        QVERIFY(!Cat(j).VerificaOpcao());
        QVERIFY(!w.Composto()->isEnabled()); // the line pick unticks and disables it at once
        w.ComboL()->DefineTexto("Ferragens");
        QVERIFY(Cat(j).VerificaOpcao());
        w.ComboL()->DefineTexto("Cimentos");
        w.Composto()->setEnabled(true);
        w.Composto()->click();
        QVERIFY(!w.Composto()->isChecked());
        QCOMPARE(j.falsos.mensagens.ultima().texto, QStringLiteral("Cimentos não podem ser compostos!"));
        QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Cimentos"));
        QVERIFY(j.clica("ID_Cancelar"));

        for (const auto& c : QList<QPair<QString, bool>>{{"Areia Fina", false}, {"Ferro CA60 5 mm", true}}) {
            QVERIFY(w.Dados(0).FindFirst("CodigoProduto = ?", {CodigoProduto(j.banco, c.first)}));
            w.MostrandoRegistro();
            QVERIFY(j.clica("ID_Alterar"));
            QCOMPARE(Cat(j).VerificaOpcao(), c.second);
            // An essential product keeps its name.
            w.ComboP()->DefineTexto("Outro Nome");
            Cat(j).ComboP_Escolheu();
            QCOMPARE(w.ComboP()->Texto(), c.second ? QStringLiteral("Outro Nome") : c.first);
            QCOMPARE(w.Text(1)->Travada(), !c.second);
            QVERIFY(j.clica("ID_Cancelar"));
        }
    }

    // The unit field: the allowed units of cement and aggregates, and the offer to register a unit
    // that differs from a stored one by more than blanks or letter case.
    void unidade_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("unidade");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("fica");
        QTest::newRow("cimento em m3") << "Insumo"
                                       << "cimento branco"
                                       << "m3"
                                       << "Erro na Unidade"
                                       << "saco";
        QTest::newRow("cimento em Kg") << "Insumo"
                                       << "Cimento Novo"
                                       << "Kg"
                                       << "Erro na Unidade"
                                       << "saco";
        QTest::newRow("agregado em kg") << "Insumo"
                                        << "Pedra 3"
                                        << "kg"
                                        << "Erro na Unidade"
                                        << "m3";
        QTest::newRow("pedreiro nao e agregado") << "Insumo"
                                                 << "Pedreiro"
                                                 << "HH"
                                                 << ""
                                                 << "HH";
        QTest::newRow("produto com unidade nova") << "Produto"
                                                  << "Painel"
                                                  << "caixa"
                                                  << "Cadastrar nova unidade"
                                                  << "caixa";
        QTest::newRow("unidade com brancos") << "Produto"
                                             << "Painel"
                                             << "kg "
                                             << ""
                                             << "kg ";
    }
    void unidade() {
        QFETCH(QString, tipo);
        QFETCH(QString, nome);
        QFETCH(QString, unidade);
        QFETCH(QString, titulo);
        QFETCH(QString, fica);
        JanelaProdutos j([](comum::BancoDados& b) { teste::Linha(b, "Blocos", false); });
        produtos::Produtela& w = *j.janela;
        teste::NovoProduto(j, tipo, tipo == "Insumo" ? "Agregados" : "Blocos", nome, unidade);
        j.falsos.mensagens.mostradas.clear();
        Cat(j).VerificaUnidade();
        if (titulo.isEmpty()) {
            QVERIFY2(j.falsos.mensagens.mostradas.isEmpty(), qPrintable(j.mensagens().join(" | ")));
        } else {
            QCOMPARE(j.falsos.mensagens.mostradas.size(), 1);
            QCOMPARE(j.falsos.mensagens.ultima().titulo, titulo);
        }
        QCOMPARE(w.ComboU()->Texto(), fica);
        QCOMPARE(j.banco.valor("SELECT COUNT(*) FROM Unidades").toInt(), 13); // nothing registered here
    }

    // An empty unit shows "unid" on focus; "kg" typed or picked means a weight of 1.
    void unidadeKg() {
        JanelaProdutos j([](comum::BancoDados& b) { teste::Linha(b, "Blocos", false); });
        produtos::Produtela& w = *j.janela;
        teste::NovoProduto(j, "Produto", "Blocos", "Painel", "");
        w.Text(7)->DefineTexto("2,5");
        Cat(j).ComboU_Focou();
        QCOMPARE(w.ComboU()->Texto(), QStringLiteral("unid"));
        QCOMPARE(w.Text(2)->Texto(), QStringLiteral("unid"));
        QCOMPARE(w.Text(7)->Texto(), QStringLiteral("2,5"));
        w.ComboU()->DefineTexto("");
        QTest::keyClicks(w.ComboU()->editor(), "kg");
        QCOMPARE(w.Text(7)->Texto(), QStringLiteral("1,0000"));
    }

    // Leaving the line chooser on a line that does not exist opens the dialog: OK creates the line
    // of the chosen kind (even when the other kind has one of that name) and takes its rates;
    // Cancelar ends the insertion.
    void novaLinha_data() {
        QTest::addColumn<bool>("aceita");
        QTest::newRow("ok") << true;
        QTest::newRow("cancelar") << false;
    }
    void novaLinha() {
        QFETCH(bool, aceita);
        JanelaProdutos j;
        produtos::Produtela& w = *j.janela;
        teste::NovoProduto(j, "Produto", "Agregados", "Painel");
        const int linhas = w.TotalPorModo[1];
        QString titulo;
        teste::QuandoModal([aceita, &titulo](QWidget* m) {
            auto* d = qobject_cast<produtos::NovaLinha*>(m);
            if (!d) return;
            titulo = d->windowTitle();
            d->TextoL(3)->setText("4,5");
            d->DataDuvavoza()->DefineTexto("01-08-2009");
            d->BotaoLinha_Click(aceita ? 0 : 1);
        });
        Cat(j).ComboL_Saiu();
        QCOMPARE(titulo, QStringLiteral("Criando Nova Linha de Produto"));
        const int criadas =
            j.banco.valor("SELECT COUNT(*) FROM Linhas WHERE NomeLinha = 'Agregados' AND Insumo = 0").toInt();
        if (!aceita) {
            QVERIFY(!comum::programa().EstaInserindo);
            QCOMPARE(criadas, 0);
            return;
        }
        QVERIFY(comum::programa().EstaInserindo);
        QCOMPARE(criadas, 1);
        QCOMPARE(w.TotalPorModo[1], linhas + 1);
        QCOMPARE(w.ComboL()->Texto(), QStringLiteral("Agregados"));
        QCOMPARE(w.TextoC(1)->Valor(), 4.5);
        j.clica("ID_Gravar");
        QCOMPARE(j.banco
                     .valor("SELECT L.Insumo FROM Produtos P JOIN Linhas L ON L.CodigoLinha = P.CodigoLinha "
                            "WHERE P.NomeProduto = 'Painel'")
                     .toInt(),
                 0);
        // The product shown after the save is in the line just made: its kind and line show.
        QCOMPARE(w.Text(1)->Texto(), QStringLiteral("Painel"));
        QCOMPARE(w.ComboT()->Texto(), QStringLiteral("Produto"));
        QCOMPARE(w.Text(0)->Texto(), QStringLiteral("Agregados"));
    }
};

QTEST_MAIN(TstCatalogoListas)
#include "tst_catalogo_listas.moc"
