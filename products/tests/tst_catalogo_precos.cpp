// The price fields of the record on screen: the chain follows the field being typed, a value past
// a field's range brings the saved values back, and the line's rates fill the product's.
#include "tst_catalogo.h"
#include "ui/CampoNumero.h"

using teste::Cat;
using teste::JanelaProdutos;

namespace {

// Values set by the program, with no price field focused.
void Poe(JanelaProdutos& j, const QList<QPair<int, double>>& valores) {
    Cat(j).CampoPrecoFocado = -1;
    for (const auto& v : valores)
        QVERIFY(j.janela->TextoC(v.first)->DefineValor(v.second));
}

// What the user types into one field.
void Digita(JanelaProdutos& j, int campo, double valor) {
    Cat(j).CampoPrecoFocado = campo;
    j.janela->TextoC(campo)->DefineValor(valor);
    Cat(j).CampoPrecoFocado = -1;
}

QList<double> Campos(const JanelaProdutos& j) {
    QList<double> r;
    for (int i = 0; i < 7; ++i)
        r << j.janela->TextoC(i)->Valor();
    return r;
}

bool Iguais(const QList<double>& a, const QList<double>& b) {
    for (int i = 0; i < 7; ++i)
        if (std::abs(a[i] - b[i]) > 1e-9) return false;
    return true;
}

QString Texto(const QList<double>& v) {
    QStringList t;
    for (double d : v)
        t << QString::number(d, 'g', 12);
    return t.join(' ');
}

} // namespace

class TstCatalogoPrecos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void cadeia_data() {
        QTest::addColumn<int>("campo");
        QTest::addColumn<double>("valor");
        QTest::addColumn<QList<double>>("esperado");
        QTest::newRow("custo com perda move a perda")
            << 2 << 121.0 << QList<double>{100, 21, 121, 20, 145.2, 5, 152.46};
        QTest::newRow("preco de venda move o BDI") << 4 << 143.0 << QList<double>{100, 10, 110, 30, 143, 5, 150.15};
        QTest::newRow("preco com imposto move o BDI")
            << 6 << 166.32 << QList<double>{100, 10, 110, 44, 158.4, 5, 166.32};
        QTest::newRow("taxa segue adiante") << 5 << 10.0 << QList<double>{100, 10, 110, 20, 132, 10, 145.2};
        QTest::newRow("custo sem perda segue adiante") << 0 << 200.0 << QList<double>{200, 10, 220, 20, 264, 5, 277.2};
    }
    void cadeia() {
        QFETCH(int, campo);
        QFETCH(double, valor);
        QFETCH(QList<double>, esperado);
        JanelaProdutos j([](comum::BancoDados& b) { teste::Linha(b, "Blocos", false); });
        teste::NovoProduto(j, "Produto", "Blocos", "Painel");
        Poe(j, {{0, 100}, {1, 10}, {3, 20}, {5, 5}});
        QVERIFY2(Iguais(Campos(j), {100, 10, 110, 20, 132, 5, 138.6}), qPrintable(Texto(Campos(j))));
        Digita(j, campo, valor);
        QVERIFY2(Iguais(Campos(j), esperado), qPrintable(Texto(Campos(j))));
        QVERIFY(j.falsos.mensagens.mostradas.isEmpty());
    }

    // Typed key by key into the focused field, as the user does: every keystroke runs the chain,
    // and the field being typed keeps exactly what the user typed.
    void digitadoTeclaATecla_data() {
        QTest::addColumn<int>("campo");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QList<double>>("esperado");
        QTest::newRow("custo com perda") << 2 << "121" << QList<double>{100, 21, 121, 20, 145.2, 5, 152.46};
        QTest::newRow("preco de venda") << 4 << "143" << QList<double>{100, 10, 110, 30, 143, 5, 150.15};
        QTest::newRow("preco com imposto") << 6 << "166,32" << QList<double>{100, 10, 110, 44, 158.4, 5, 166.32};
        QTest::newRow("perda") << 1 << "21" << QList<double>{100, 21, 121, 20, 145.2, 5, 152.46};
    }
    void digitadoTeclaATecla() {
        QFETCH(int, campo);
        QFETCH(QString, teclas);
        QFETCH(QList<double>, esperado);
        JanelaProdutos j([](comum::BancoDados& b) { teste::Linha(b, "Blocos", false); });
        teste::NovoProduto(j, "Produto", "Blocos", "Painel");
        Poe(j, {{0, 100}, {1, 10}, {3, 20}, {5, 5}});
        produtos::Produtela& w = *j.janela;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.Pasta()->setCurrentIndex(2);
        comum::CampoNumero* c = w.TextoC(campo);
        c->setFocus();
        QTRY_VERIFY(c->hasFocus());
        QCOMPARE(Cat(j).CampoPrecoFocado, campo);
        c->selectAll();
        QTest::keyClicks(c, teclas);
        QCOMPARE(c->text(), teclas);
        QVERIFY2(Iguais(Campos(j), esperado), qPrintable(Texto(Campos(j))));
        QVERIFY(j.falsos.mensagens.mostradas.isEmpty());
    }

    // A zero divisor skips the rate: the chain runs from the cost without loss as it is.
    void divisorZero_data() {
        QTest::addColumn<int>("campo");
        QTest::addColumn<double>("valor");
        QTest::addColumn<QList<double>>("esperado");
        QTest::newRow("custo com perda sem custo") << 2 << 50.0 << QList<double>{0, 10, 0, 20, 0, 5, 0};
        QTest::newRow("preco com imposto sem custo") << 6 << 50.0 << QList<double>{0, 10, 0, 20, 0, 5, 0};
    }
    void divisorZero() {
        QFETCH(int, campo);
        QFETCH(double, valor);
        QFETCH(QList<double>, esperado);
        JanelaProdutos j([](comum::BancoDados& b) { teste::Linha(b, "Blocos", false); });
        teste::NovoProduto(j, "Produto", "Blocos", "Painel");
        Poe(j, {{0, 0}, {1, 10}, {3, 20}, {5, 5}});
        Digita(j, campo, valor);
        QVERIFY2(Iguais(Campos(j), esperado), qPrintable(Texto(Campos(j))));
    }

    // A rate past 9999: the message once, every field back to the saved values and their chain.
    void extrapolaERestaura() {
        JanelaProdutos j([](comum::BancoDados& b) { teste::Linha(b, "Blocos", false); });
        teste::NovoProduto(j, "Produto", "Blocos", "Painel");
        Poe(j, {{0, 1}, {1, 5}});
        const QList<double> salvos = Campos(j);
        QVERIFY2(Iguais(salvos, {1, 5, 1.05, 0, 1.05, 0, 1.05}), qPrintable(Texto(salvos)));
        Digita(j, 2, 1000);
        QCOMPARE(j.falsos.mensagens.mostradas.size(), 1);
        QCOMPARE(j.falsos.mensagens.ultima().texto,
                 QStringLiteral("Um campo extrapolou o valor máximo permitido.\rOs campos retornarão aos valores "
                                "anteriores."));
        QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Valor do Campo muito alto"));
        QVERIFY2(Iguais(Campos(j), salvos), qPrintable(Texto(Campos(j))));
        QVERIFY(!j.janela->RestaurandoPrecos);
    }

    // The restore guard: while the saved values go back, a change runs nothing.
    void valoresAntigos() {
        JanelaProdutos j([](comum::BancoDados& b) { teste::Linha(b, "Blocos", false); });
        teste::NovoProduto(j, "Produto", "Blocos", "Painel");
        j.janela->PrecosAnteriores = {100, 5, 999, 30, 999, 10, 999};
        Cat(j).ValoresAntigos();
        QVERIFY2(Iguais(Campos(j), {100, 5, 105, 30, 136.5, 10, 150.15}), qPrintable(Texto(Campos(j))));
        QVERIFY(j.falsos.mensagens.mostradas.isEmpty());
    }

    // While altering, the prices tab gives the rates holding 0 the defaults of the record's own line.
    void abaPrecosAoAlterar() {
        JanelaProdutos j([](comum::BancoDados& b) {
            teste::Linha(b, "Blocos", false, {"Bloco 10"});
            b.executa("UPDATE Linhas SET Perda = 10, LucroRef = 20, Imposto = 5 WHERE NomeLinha = 'Blocos'");
            b.executa("UPDATE Produtos SET PrecoCustoSemPerda = 1000000, Lucro = 50 WHERE NomeProduto = 'Bloco 10'");
        });
        produtos::Produtela& w = *j.janela;
        teste::ModoProdutos(j);
        QVERIFY(w.Dados(0).FindFirst("CodigoProduto = ?", {teste::CodigoProduto(j.banco, "Bloco 10")}));
        w.MostrandoRegistro();
        QVERIFY(j.clica("ID_Alterar"));
        w.Pasta()->setCurrentIndex(2);
        QVERIFY2(Iguais(Campos(j), {100, 10, 110, 50, 165, 5, 173.25}), qPrintable(Texto(Campos(j))));
    }

    // Leaving the line chooser on a line takes its loss, BDI and tax and runs the chain.
    void taxasDaLinha() {
        JanelaProdutos j([](comum::BancoDados& b) {
            teste::Linha(b, "Blocos", false);
            b.executa("UPDATE Linhas SET Perda = 10, LucroRef = 20, Imposto = 5 WHERE NomeLinha = 'Blocos'");
        });
        teste::NovoProduto(j, "Produto", "Blocos", "Painel");
        Poe(j, {{0, 100}});
        Cat(j).ComboL_Saiu();
        QVERIFY2(Iguais(Campos(j), {100, 10, 110, 20, 132, 5, 138.6}), qPrintable(Texto(Campos(j))));
    }
};

QTEST_MAIN(TstCatalogoPrecos)
#include "tst_catalogo_precos.moc"
