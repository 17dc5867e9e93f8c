// The pie chart window: title to value kind and subtitle lines, slices, colours and hatching,
// the annotation table, the slice values and printing.
#include "testing/Falsos.h"
#include "testing/ImpressaoGrafico.h"
#include "ui/GraficoTorta.h"
#include <QCheckBox>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtMath>
#include <QtTest>

using namespace comum;

namespace {

DadosTorta PorEntradas(const QString& titulo, QList<ItemGrafico> itens) {
    DadosTorta d;
    d.TituloGrafico = titulo;
    d.ItensGrafico = std::move(itens);
    d.InicioPeriodo = QStringLiteral("01-08-2009");
    d.FimPeriodo = QStringLiteral("31-08-2009");
    return d;
}

QList<ItemGrafico> Entradas(int n) {
    QList<ItemGrafico> itens;
    for (int i = 1; i <= n; ++i)
        itens.append({QStringLiteral("Linha %1").arg(i), Moeda::deInteiro(i * 10)});
    return itens;
}

QStringList Coluna(QTableWidget* t, int coluna) {
    QStringList c;
    for (int i = 0; i < t->rowCount(); ++i)
        c << t->item(i, coluna)->text();
    return c;
}

} // namespace

class TstGraficoTorta : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The title picks the kind of value, the rows the slices come from and the subtitle lines.
    void porTitulo_data() {
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("tipoValor");
        QTest::addColumn<bool>("porOrcamento");
        QTest::addColumn<QStringList>("linhas");
        const QString unitario = "Valores: Soma de Unitário x Qde. Vendida||Soma dos Valores no Gráfico: 60,00";
        const QString periodo = "Período de 01/08/2009 à 31/08/2009||Impresso em: 31/08/2009  14:05";
        QTest::newRow("por linha em orçamentos") << "Orçamentos por Linhas de Produtos"
                                                 << "Valor Total Orçado" << false << QStringList{unitario};
        QTest::newRow("perdidos") << "Orçamentos Perdidos para Concorrentes"
                                  << "Valor Total Perdido" << true
                                  << QStringList{"Valor Orçamentos Perdidos: Soma de Unitário x Qde. Vendida||"
                                                 "Soma dos Valores no Gráfico: 60,00",
                                                 periodo};
        QTest::newRow("por linha em vendas") << "Rezove por Linha de Produtos"
                                             << "Preço Unitário" << false << QStringList{unitario, periodo};
        QTest::newRow("por vendedor") << "Rezove por Vendedor"
                                      << "Valor Total Vendido" << false << QStringList{unitario, periodo};
        QTest::newRow("eficiência") << "Eficiência nas Rezove"
                                    << "Valor da Eficiência" << false
                                    << QStringList{"Valores: Soma dos Valores de Venda dos Orçamentos||"
                                                   "Soma dos Valores no Gráfico: 60,00",
                                                   "Orçamentos entre as datas de 01/08/2009 à 31/08/2009||"
                                                   "Impresso em: 31/08/2009  14:05"};
        QTest::newRow("orçamentos válidos") << "Orçamentos Válidos"
                                            << "Valor Total Orçado" << true << QStringList{unitario};
    }
    void porTitulo() {
        QFETCH(QString, titulo);
        QFETCH(QString, tipoValor);
        QFETCH(bool, porOrcamento);
        QFETCH(QStringList, linhas);
        teste::InstalaFalsos falsos;
        DadosTorta d = PorEntradas(titulo, Entradas(3));
        d.Orcamentos = {{"Ana", Moeda::deInteiro(25)}, {"Beto", Moeda::deInteiro(35)}};
        GraficoTorta g(d);
        QCOMPARE(g.TipoValor(), tipoValor);
        QCOMPARE(g.windowTitle(), titulo);
        QCOMPARE(g.Titulo(), titulo);
        QCOMPARE(g.Subtitulos(), linhas);
        QCOMPARE(g.Torta()->quantas(), porOrcamento ? 2 : 3);
        QCOMPARE(g.TotalGrafico(), Moeda::deInteiro(60));
        QCOMPARE(g.Torta()->nome(), QStringLiteral("Peças de Concreto"));
    }

    // Quotes are drawn in the order given, one slice per quote, named by the customer.
    void porOrcamento() {
        teste::InstalaFalsos falsos;
        DadosTorta d = PorEntradas("Orçamentos Vencidos", {});
        d.Orcamentos = {{"Zé d'Água", Moeda::deCentavos(1050)}, {"Ana \"12\"", Moeda::deCentavos(250000)}};
        GraficoTorta g(d);
        QCOMPARE(Coluna(g.Anotacoes(), 0), (QStringList{"Zé d'Água ", "Ana \"12\" "}));
        QCOMPARE(Coluna(g.Anotacoes(), 1), (QStringList{"10,50", "2.500,00"}));
        QCOMPARE(g.Torta()->fatias().at(0)->rotulo(), QStringLiteral("Zé d'Água"));
        QCOMPARE(g.Subtitulos().value(0).section("||", 1), QStringLiteral("Soma dos Valores no Gráfico: 2.510,50"));
        // One quote: one pulled-out slice and a one-row table.
        d.Orcamentos = {{"Ana", Moeda::deInteiro(7)}};
        GraficoTorta um(d);
        QCOMPARE(um.Torta()->quantas(), 1);
        QVERIFY(um.Torta()->fatias().at(0)->afastada());
        QCOMPARE(um.Anotacoes()->rowCount(), 1);
        QVERIFY(um.Subtitulos().value(0).endsWith(": 7,00"));
        // The one slice is the whole pie, drawn in the first colour around the pie's centre.
        QCOMPARE(um.Torta()->fatias().at(0)->arco(), 360.0);
        um.resize(900, 600);
        um.show();
        QVERIFY(QTest::qWaitForWindowExposed(&um));
        const QImage desenho = um.Desenho()->grab().toImage();
        const QPoint centro = um.Desenho()->area().center().toPoint();
        const double raio =
            std::min(um.Desenho()->area().width(), um.Desenho()->area().height()) * um.Torta()->tamanho() / 2;
        for (const QPoint p : {centro + QPoint(0, int(raio / 2)), centro - QPoint(int(raio / 2), 0)})
            QCOMPARE(desenho.pixelColor(p), GraficoTorta::Cores[0]);
    }

    // The annotation table: each entry's label and one blank at the left, its amount at the right,
    // also for an empty label, a zero and a negative amount; the total counts every entry.
    void anotacoes() {
        teste::InstalaFalsos falsos;
        GraficoTorta g(PorEntradas("Rezove por Vendedor", {{"Rui", Moeda::deCentavos(123456789)},
                                                           {"", Moeda::deCentavos(5000)},
                                                           {"Zero", Moeda()},
                                                           {"Devolução", Moeda::deCentavos(-2500)}}));
        QTableWidget* t = g.Anotacoes();
        QCOMPARE(Coluna(t, 0), (QStringList{"Rui ", " ", "Zero ", "Devolução "}));
        QCOMPARE(Coluna(t, 1), (QStringList{"1.234.567,89", "50,00", "0,00", "-25,00"}));
        QCOMPARE(t->item(0, 0)->textAlignment() & Qt::AlignHorizontal_Mask, int(Qt::AlignLeft));
        QCOMPARE(t->item(0, 1)->textAlignment() & Qt::AlignHorizontal_Mask, int(Qt::AlignRight));
        QCOMPARE(g.TotalGrafico(), Moeda::deCentavos(123456789 + 5000 - 2500));
        QVERIFY(g.Subtitulos().value(0).endsWith("Gráfico: 1.234.592,89"));
        // A negative amount has no size in the pie; no slice is drawn below zero.
        QCOMPARE(g.Torta()->quantas(), 4);
        QCOMPARE(g.Torta()->fatias().at(3)->valor(), 0.0);
        QCOMPARE(g.Torta()->fatias().at(2)->valor(), 0.0);
        QVERIFY(g.Torta()->fatias().at(0)->afastada());
        QVERIFY(!g.Torta()->fatias().at(1)->afastada());
        // Empty labels draw no label on the pie.
        QVERIFY(!g.Torta()->fatias().at(1)->rotuloVisivel());
        QVERIFY(g.Torta()->fatias().at(0)->rotuloVisivel());
    }

    // Nothing to draw, or nothing above zero: the window still opens with a total of 0,00.
    void semValores_data() {
        QTest::addColumn<QList<int>>("valores");
        QTest::newRow("vazio") << QList<int>{};
        QTest::newRow("soma zero") << QList<int>{0, 0};
        QTest::newRow("tudo negativo") << QList<int>{-5, -10};
    }
    void semValores() {
        QFETCH(QList<int>, valores);
        teste::InstalaFalsos falsos;
        QList<ItemGrafico> itens;
        Moeda soma;
        for (int v : valores) {
            itens.append({"L", Moeda::deInteiro(v)});
            soma += Moeda::deInteiro(v);
        }
        GraficoTorta g(PorEntradas("Orçamentos por Linhas de Produtos", itens));
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QCOMPARE(g.TotalGrafico(), soma);
        QCOMPARE(g.Anotacoes()->rowCount(), int(valores.size()));
        QCOMPARE(g.Subtitulos().value(0).section("||", 1), "Soma dos Valores no Gráfico: " + ValorGrafico(soma));
        g.Hachura(2)->click();
        g.Hachura(0)->click();
        QVERIFY(!g.grab().isNull());
    }

    // One slice per quote gives thousands of thin slices: each keeps its share and its place, one
    // after the other around the whole pie, and the pie is painted with no gap.
    void milharesDeFatias() {
        teste::InstalaFalsos falsos;
        DadosTorta d = PorEntradas("Todos Orçamentos (válidos, inválidos e perdidos)", {});
        for (int i = 0; i < 3000; ++i)
            d.Orcamentos.append({QString("Cliente %1").arg(i), Moeda::deInteiro(i % 3 + 1)});
        GraficoTorta g(d);
        const auto fatias = g.Torta()->fatias();
        QCOMPARE(fatias.size(), 3000);
        QCOMPARE(g.Anotacoes()->rowCount(), 3000);
        double fim = 0;
        for (const FatiaTorta* f : fatias) {
            QVERIFY(qAbs(f->inicio() - fim) < 1e-9);
            fim += f->arco();
        }
        QVERIFY(qAbs(fim - 360) < 1e-6);
        QVERIFY(qAbs(fatias[2]->arco() - 3 * fatias[0]->arco()) < 1e-9);
        g.resize(900, 600);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        const QImage desenho = g.Desenho()->grab().toImage();
        const QPointF centro = g.Desenho()->area().center();
        const double raio =
            std::min(g.Desenho()->area().width(), g.Desenho()->area().height()) * g.Torta()->tamanho() / 2;
        for (int graus = 5; graus < 360; graus += 10) {
            const double a = qDegreesToRadians(double(graus));
            const QPoint p = (centro + QPointF(std::sin(a), -std::cos(a)) * raio * 0.6).toPoint();
            QVERIFY2(desenho.pixelColor(p) != QColor(Qt::white), qPrintable(QString::number(graus)));
        }
    }

    // Slices 0 to 11 take the window's colours and hatch patterns; the thirteenth on keep the
    // chart's own colour and never get a pattern.
    void maisDeDozeFatias() {
        teste::InstalaFalsos falsos;
        GraficoTorta g(PorEntradas("Rezove por Linha de Produtos", Entradas(15)));
        const auto fatias = g.Torta()->fatias();
        QCOMPARE(fatias.size(), 15);
        const QColor proprias[3] = {fatias[12]->pincel().color(), fatias[13]->pincel().color(),
                                    fatias[14]->pincel().color()};
        for (int i = 0; i < 12; ++i)
            QCOMPARE(fatias[i]->pincel(), QBrush(GraficoTorta::Cores[i]));
        QCOMPARE(GraficoTorta::Cores[0], QColor(0, 0, 198));
        QCOMPARE(GraficoTorta::Cores[11], QColor(122, 122, 122));
        for (int i = 12; i < 15; ++i)
            QCOMPARE(fatias[i]->pincel().style(), Qt::SolidPattern);

        g.Hachura(0)->click();
        const Qt::BrushStyle esperado[12] = {
            Qt::BDiagPattern, Qt::CrossPattern, Qt::VerPattern, Qt::FDiagPattern, Qt::HorPattern, Qt::DiagCrossPattern,
            Qt::BDiagPattern, Qt::CrossPattern, Qt::VerPattern, Qt::FDiagPattern, Qt::HorPattern, Qt::DiagCrossPattern};
        for (int i = 0; i < 12; ++i)
            QCOMPARE(fatias[i]->pincel(), QBrush(GraficoTorta::Cores[i], esperado[i]));
        for (int i = 12; i < 15; ++i) {
            QCOMPARE(fatias[i]->pincel().style(), Qt::SolidPattern);
            QCOMPARE(fatias[i]->pincel().color(), proprias[i - 12]);
        }
        g.Hachura(0)->click();
        for (int i = 0; i < 12; ++i)
            QCOMPARE(fatias[i]->pincel(), QBrush(GraficoTorta::Cores[i]));
        for (int i = 12; i < 15; ++i)
            QCOMPARE(fatias[i]->pincel().color(), proprias[i - 12]);
    }

    // Hatching hides the table while "Anotações" stays ticked; only clearing and ticking it again
    // brings the table back.
    void hachuraEAnotacoes() {
        teste::InstalaFalsos falsos;
        GraficoTorta g(PorEntradas("Rezove por Vendedor", Entradas(3)));
        QCOMPARE(g.Hachura(0)->text(), QStringLiteral("Gráfico com hachura"));
        QCOMPARE(g.Hachura(1)->text(), QStringLiteral("Anotações"));
        QCOMPARE(g.Hachura(2)->text(), QStringLiteral("Valores"));
        QCOMPARE(g.Botao(0)->text(), QStringLiteral("Im&primir"));
        QCOMPARE(g.Botao(0)->toolTip(), QStringLiteral("Imprimir"));
        QCOMPARE(g.Botao(4)->text(), QStringLiteral("&Voltar"));
        QCOMPARE(g.Botao(4)->toolTip(), QStringLiteral("Retornar ao Programa"));
        QVERIFY(g.Hachura(1)->isChecked());
        QVERIFY(g.AnotacoesVisiveis());

        g.Hachura(0)->click();
        QVERIFY(g.Hachurado());
        QVERIFY(g.Hachura(1)->isChecked());
        QVERIFY(!g.AnotacoesVisiveis());
        g.Hachura(0)->click();
        QVERIFY(!g.Hachurado());
        QVERIFY(!g.AnotacoesVisiveis());
        g.Hachura(1)->click();
        QVERIFY(!g.AnotacoesVisiveis());
        g.Hachura(1)->click();
        QVERIFY(g.AnotacoesVisiveis());
    }

    // "Valores" shows each slice's amount with its label, and a second click hides it again.
    void valores() {
        teste::InstalaFalsos falsos;
        GraficoTorta g(PorEntradas("Eficiência nas Rezove",
                                   {{"Rezove", Moeda::deCentavos(150000)}, {"Orçamentos", Moeda::deInteiro(500)}}));
        QVERIFY(!g.ValoresVisiveis());
        QCOMPARE(g.Torta()->fatias().at(0)->rotulo(), QStringLiteral("Rezove"));
        g.Hachura(2)->click();
        QVERIFY(g.ValoresVisiveis());
        QCOMPARE(g.Torta()->fatias().at(0)->rotulo(), QStringLiteral("Rezove: 1.500,00"));
        QCOMPARE(g.Torta()->fatias().at(1)->rotulo(), QStringLiteral("Orçamentos: 500,00"));
        g.Hachura(2)->click();
        QVERIFY(!g.ValoresVisiveis());
        QCOMPARE(g.Torta()->fatias().at(1)->rotulo(), QStringLiteral("Orçamentos"));
    }

    // Another program names its own kind of value and subtitle lines.
    void outroPrograma() {
        teste::InstalaFalsos falsos;
        DadosTorta d = PorEntradas("Contas por Fornecedor", Entradas(2));
        d.TipoValor = "Valor a Pagar";
        d.Subtitulos = {"Valores: Contas em aberto||Total: 30,00"};
        GraficoTorta g(d);
        QCOMPARE(g.TipoValor(), QStringLiteral("Valor a Pagar"));
        QCOMPARE(g.Torta()->quantas(), 2);
        QCOMPARE(g.Subtitulos(), d.Subtitulos);
    }

    void impressao() {
        teste::InstalaFalsos falsos;
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath("torta.pdf");
        GraficoTorta g(PorEntradas("Rezove por Vendedor", Entradas(14)));
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        falsos.impressao.prepara = [&](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(arquivo);
        };
        g.Botao(0)->click();
        QCOMPARE(falsos.impressao.pedidos, QStringList{"Imprimir"});
        QVERIFY(!QFile::exists(arquivo));
        falsos.impressao.aceita = true;
        falsos.relogio.momento = QDateTime(QDate(2009, 9, 1), QTime(8, 30));
        g.Botao(0)->click();
        QFile pdf(arquivo);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QCOMPARE(pdf.read(5), QByteArray("%PDF-"));
        QVERIFY(g.Subtitulos().value(1).endsWith("Impresso em: 31/08/2009  14:05"));
        QVERIFY(falsos.mensagens.mostradas.isEmpty());
        g.Botao(4)->click();
        QVERIFY(!g.isVisible());
    }

    // A pie of one slice per quote, with its table and hatched: a print cancelled at every step
    // leaves nothing, no print repaints the pie or its table, and left alone it prints its page.
    void impressaoCanceladaESemRepintar() {
        teste::InstalaFalsos falsos;
        DadosTorta d;
        d.TituloGrafico = QStringLiteral("Todos Orçamentos (válidos, inválidos e perdidos)");
        for (int i = 1; i <= 5000; ++i)
            d.Orcamentos.append({QStringLiteral("Cliente %1").arg(i), Moeda::deInteiro(i)});
        GraficoTorta g(d);
        g.resize(900, 600);
        const QStringList partes{"Torta", "Anotacoes"};
        QString erro = teste::ConfereImpressaoGrafico(g, falsos.impressao, partes);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        g.Hachura(0)->click();
        erro = teste::ConfereImpressaoGrafico(g, falsos.impressao, partes);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
    }

    // The page drawn for the print is the chart area as the screen shows it: titles, the pie with
    // its labels and the table.
    void impressoComoNaTela() {
        teste::InstalaFalsos falsos;
        GraficoTorta g(PorEntradas("Rezove por Vendedor", Entradas(6)));
        g.Hachura(2)->click();
        g.resize(900, 600);
        const double diferenca = teste::DiferencaDaTela(g);
        QVERIFY2(diferenca < 0.01, qPrintable(QString::number(diferenca)));
    }
};

QTEST_MAIN(TstGraficoTorta)
#include "tst_grafico_torta.moc"
