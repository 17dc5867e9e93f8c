// The shared search dialog: rows shown and hidden with "&Mais" and "Me&nos", the and/or links,
// a new field emptying its value, the caption, and the found count of OK and Cancelar.
#include "core/BancoDados.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "ui/CampoData.h"
#include "ui/ProcurarFiltro.h"
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

using namespace comum;

namespace {

DefinicaoProcura Definicao() {
    DefinicaoProcura d;
    d.tabela = "Clientes";
    d.condicao = "Tipo = ?";
    d.parametros = {0};
    d.campos = {CampoDireto("Nome", "Nome"), CampoDireto("Contato", "ContatoCom")};
    return d;
}

// Works the dialog from inside its modal loop.
void Quando(const std::function<void(ProcurarFiltro*)>& f) {
    QTimer::singleShot(0, [f] {
        if (auto* d = qobject_cast<ProcurarFiltro*>(QApplication::activeModalWidget())) return f(d);
        Quando(f);
    });
}

} // namespace

class TstProcuraDialogo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void linhas() {
        teste::InstalaFalsos falsos;
        ProcurarFiltro d;
        QCOMPARE(d.LinhasVisiveis(), 1);
        QVERIFY(d.BotaoMais(0)->isEnabled() && !d.BotaoMais(1)->isEnabled());
        QCOMPARE(d.Chave(0)->text(), QStringLiteral("o"));
        for (int i = 1; i < ProcurarFiltro::Linhas; ++i)
            d.BotaoMais(0)->click();
        QCOMPARE(d.LinhasVisiveis(), 5);
        QVERIFY(!d.BotaoMais(0)->isEnabled() && d.BotaoMais(1)->isEnabled());
        QVERIFY(!d.Conteudo(4)->isHidden());

        // Links: rows 1 to 4 switch between "e o" and "ou"; row 0 does not react.
        QCOMPARE(d.Chave(2)->text(), QStringLiteral("e o"));
        QTest::mouseClick(d.Chave(2), Qt::LeftButton);
        QCOMPARE(d.Chave(2)->text(), QStringLiteral("ou"));
        QTest::mouseClick(d.Chave(0), Qt::LeftButton);
        QCOMPARE(d.Chave(0)->text(), QStringLiteral("o"));

        // A hidden row keeps its contents and comes back with them.
        d.Conteudo(4)->setText("x");
        d.BotaoMais(1)->click();
        QVERIFY(d.Conteudo(4)->isHidden());
        QCOMPARE(d.Criterios().size(), 4);
        d.BotaoMais(0)->click();
        QCOMPARE(d.Conteudo(4)->text(), QStringLiteral("x"));
        for (int i = 1; i < ProcurarFiltro::Linhas; ++i)
            d.BotaoMais(1)->click();
        QVERIFY(d.BotaoMais(0)->isEnabled() && !d.BotaoMais(1)->isEnabled());
    }

    void abreEProcura() {
        teste::InstalaFalsos falsos;
        teste::PastaDadosTeste dados;
        auto banco = dados.abre();
        banco->executa("INSERT INTO Clientes (Tipo, Nome, ContatoCom, Marca) VALUES (0, 'Ana', 'Rui', 0), "
                       "(0, 'Bia', 'Rui', 0), (1, 'Ana', 'Rui', 0)");
        MarcaSomente(*banco, "Clientes", "Codigo", {3});
        ProcurarFiltro d;
        QString titulo;
        Quando([&](ProcurarFiltro* w) {
            titulo = w->windowTitle();
            w->Campo(0)->setCurrentIndex(1);
            w->Conteudo(0)->setText("rui");
            // Picking another field starts the value again.
            w->Campo(0)->setCurrentIndex(0);
            Q_EMIT w->Campo(0)->activated(0);
            QVERIFY(w->Conteudo(0)->text().isEmpty());
            w->Conteudo(0)->setText("ana");
            w->BotaoMais(0)->click();
            w->Campo(1)->setCurrentIndex(0);
            w->Conteudo(1)->setText("bia");
            QTest::mouseClick(w->Chave(1), Qt::LeftButton);
            w->BotaoProcura(2)->click();
        });
        QCOMPARE(d.Abre(*banco, Definicao(), "Clientes"), 2);
        QCOMPARE(titulo, QStringLiteral("Critérios do Filtro de Procura - Clientes"));
        // The supplier's old mark went when the dialog opened.
        QCOMPARE(banco->valor("SELECT COUNT(*) FROM Clientes WHERE Tipo = 1 AND " + CondicaoMarcado("Codigo")).toInt(),
                 0);

        // Cancelar: -1, and the marks of the last search are gone (the opening cleared them); the
        // rows are as they were left.
        Quando([](ProcurarFiltro* w) {
            QCOMPARE(w->Conteudo(1)->text(), QStringLiteral("bia"));
            w->BotaoProcura(1)->click();
        });
        QCOMPARE(d.Abre(*banco, Definicao(), "Fornecedores"), -1);
        QCOMPARE(banco->valor("SELECT COUNT(*) FROM Clientes WHERE " + CondicaoMarcado("Codigo")).toInt(), 0);
        QCOMPARE(d.windowTitle(), QStringLiteral("Critérios do Filtro de Procura - Fornecedores"));

        // OK with every value blank: nothing marked, count 0.
        Quando([](ProcurarFiltro* w) {
            w->Conteudo(0)->setText("  ");
            w->Conteudo(1)->clear();
            w->BotaoProcura(2)->click();
        });
        QCOMPARE(d.Abre(*banco, Definicao(), "Clientes"), 0);
    }

    // The boxes start on the first field and operator, or empty when the definition says so; a
    // filled row left without an operator is refused naming its row, the focus on its operator.
    void escolhas() {
        teste::InstalaFalsos falsos;
        teste::PastaDadosTeste dados;
        auto banco = dados.abre();
        banco->executa("INSERT INTO Clientes (Tipo, Nome, Marca) VALUES (0, 'Ana', 0)");
        ProcurarFiltro primeiro;
        Quando([](ProcurarFiltro* w) {
            for (int i = 0; i < ProcurarFiltro::Linhas; ++i) {
                QCOMPARE(w->Campo(i)->currentText(), QStringLiteral("Nome"));
                QCOMPARE(w->Criterio(i)->currentText(), QStringLiteral("contenha"));
            }
            w->Conteudo(0)->setText("an");
            w->BotaoProcura(2)->click();
        });
        QCOMPARE(primeiro.Abre(*banco, Definicao(), "Clientes"), 1);

        DefinicaoProcura def = Definicao();
        def.escolhaVazia = true;
        ProcurarFiltro d;
        QStringList mensagens;
        bool focoNoCriterio = false;
        Quando([&](ProcurarFiltro* w) {
            for (int i = 0; i < ProcurarFiltro::Linhas; ++i) {
                QCOMPARE(w->Campo(i)->currentIndex(), -1);
                QCOMPARE(w->Criterio(i)->currentIndex(), -1);
            }
            w->Campo(0)->setCurrentIndex(0);
            w->Conteudo(0)->setText("an");
            w->BotaoProcura(2)->click();
            mensagens = falsos.mensagens.textos();
            QVERIFY(w->isVisible());
            focoNoCriterio = w->focusWidget() == w->Criterio(0);
            w->Criterio(0)->setCurrentIndex(int(Operador::Contenha));
            w->BotaoProcura(2)->click();
        });
        QCOMPARE(d.Abre(*banco, def, "Clientes"), 1);
        QCOMPARE(mensagens, QStringList{"O critério da linha 1 não foi escolhido."});
        QVERIFY(focoNoCriterio);
        // The picks stay for the next search.
        Quando([](ProcurarFiltro* w) {
            QCOMPARE(w->Campo(0)->currentText(), QStringLiteral("Nome"));
            QCOMPARE(w->Criterio(0)->currentText(), QStringLiteral("contenha"));
            QCOMPARE(w->Campo(1)->currentIndex(), -1);
            w->BotaoProcura(1)->click();
        });
        QCOMPARE(d.Abre(*banco, def, "Clientes"), -1);
    }

    // Keys typed into an amount's box: a leading minus, digits and one decimal comma; a point is
    // that comma until three digits and another separator show it was between thousands.
    void teclasDoValor_data() {
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("texto");
        QTest::newRow("thousands and decimals") << "1.234,56"
                                                << "1.234,56";
        QTest::newRow("two thousands points") << "1.234.567,89"
                                              << "1.234.567,89";
        QTest::newRow("a point alone is the comma") << "105.5"
                                                    << "105,5";
        QTest::newRow("thousands, no decimals, point last") << "12.345."
                                                            << "12.345,";
        QTest::newRow("second comma after decimals dropped") << "1,2345,"
                                                             << "1,2345";
        QTest::newRow("two decimals then a comma dropped") << "1.23,"
                                                           << "1,23";
        QTest::newRow("letters and late separators dropped") << "1a-05.5,.3"
                                                             << "105,53";
        QTest::newRow("minus at the start only") << "-20-,5"
                                                 << "-20,5";
        QTest::newRow("starts with the comma") << ",5"
                                               << ",5";
    }
    void teclasDoValor() {
        QFETCH(QString, teclas);
        QFETCH(QString, texto);
        teste::InstalaFalsos falsos;
        teste::PastaDadosTeste dados;
        auto banco = dados.abre();
        banco->executa("CREATE TABLE Lanc (Codigo INTEGER, Valor INTEGER, Marca INTEGER)");
        DefinicaoProcura def;
        def.tabela = "Lanc";
        def.campos = {CampoDireto("Nota", "Nota"), CampoProcuraValor("Valor", "Valor")};
        ProcurarFiltro d;
        QString lido;
        Quando([&](ProcurarFiltro* w) {
            w->Campo(0)->setCurrentIndex(1);
            w->Conteudo(0)->setFocus();
            QTest::keyClicks(w->Conteudo(0), teclas);
            lido = w->Conteudo(0)->text();
            w->BotaoProcura(1)->click();
        });
        d.Abre(*banco, def, "Lançamentos");
        QCOMPARE(lido, texto);
    }

    // An amount's box takes digits and one comma (a point becomes it); a date or amount that cannot
    // be read is told by its row and keeps the dialog open with the rows as they were.
    void valoresEDatas() {
        teste::InstalaFalsos falsos;
        teste::PastaDadosTeste dados;
        auto banco = dados.abre();
        banco->executa("CREATE TABLE Lanc (Codigo INTEGER, Data DATETIME, Valor INTEGER, Marca INTEGER)");
        banco->executa("INSERT INTO Lanc VALUES (1, '2009-03-05', 1055000, 0), (2, '2009-03-06', 20000, 0)");
        DefinicaoProcura def;
        def.tabela = "Lanc";
        def.campos = {CampoProcuraData("Data", "Data"), CampoProcuraValor("Valor", "Valor")};
        ProcurarFiltro d;
        QStringList mensagens;
        Quando([&](ProcurarFiltro* w) {
            w->Campo(0)->setCurrentIndex(1);
            QLineEdit* valor = w->Conteudo(0);
            valor->setFocus();
            QTest::keyClicks(valor, "1a-05.5,.3");
            QCOMPARE(valor->text(), QStringLiteral("105,53"));
            valor->setText("105,5");
            w->BotaoMais(0)->click();
            // A date field's value is typed in the suite's date box, which keeps a day the month
            // lacks as typed.
            QCOMPARE(w->CaixaConteudo(1), static_cast<QWidget*>(w->ConteudoData(1)));
            QVERIFY(w->ConteudoData(1)->isVisibleTo(w) && !w->Conteudo(1)->isVisibleTo(w));
            w->ConteudoData(1)->setFocus();
            QTest::keyClicks(w->ConteudoData(1)->editor(), "31a022009");
            QCOMPARE(w->Conteudo(1)->text(), QStringLiteral("31022009"));
            w->BotaoProcura(2)->click();
            mensagens = falsos.mensagens.textos();
            QVERIFY(w->isVisible());
            QCOMPARE(falsos.mensagens.ultima().titulo, QStringLiteral("Critério inválido"));
            QCOMPARE(falsos.mensagens.ultima().icone(), int(vb::Exclamation));
            QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->ConteudoData(1)->editor()));
            w->ConteudoData(1)->SelecionaTudo();
            QTest::keyClicks(w->ConteudoData(1)->editor(), "050309");
            QCOMPARE(w->Conteudo(1)->text(), QStringLiteral("05-03-2009"));
            w->BotaoProcura(2)->click();
        });
        QCOMPARE(d.Abre(*banco, def, "Lançamentos"), 1);
        QCOMPARE(mensagens, QStringList{"O conteúdo da linha 2 não é uma data válida."});
        QCOMPARE(banco->valor("SELECT Codigo FROM Lanc WHERE " + CondicaoMarcado("Codigo")).toInt(), 1);
    }
};

QTEST_MAIN(TstProcuraDialogo)
#include "tst_procura_dialogo.moc"
