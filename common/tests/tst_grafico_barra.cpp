// The bar chart window: its texts, its bars on whole days, hatching, zoom and printing.
#include "testing/Falsos.h"
#include "testing/ImpressaoGrafico.h"
#include "ui/GraficoBarra.h"
#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDateTimeAxis>
#include <QFile>
#include <QLineSeries>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace comum;

namespace {

DadosBarra PorDia(QList<ItemGrafico> itens, Moeda total = Moeda::deInteiro(0)) {
    DadosBarra d;
    d.TituloGrafico = QStringLiteral("Rezove em um Período de Tempo");
    d.RotuloY = QStringLiteral("Valor das Rezove");
    d.RotuloX = QStringLiteral("Data das Rezove");
    d.TextoValor = QStringLiteral("Valor: Total das Rezove no dia");
    d.TextoSoma = QStringLiteral("Soma das Rezove no Período ");
    d.ItensGrafico = std::move(itens);
    d.TotalGrafico = total;
    d.InicioPeriodo = QStringLiteral("01-08-2009");
    d.FimPeriodo = QStringLiteral("31-08-2009");
    return d;
}

QDateTimeAxis* EixoDatas(GraficoBarra& g) {
    return qobject_cast<QDateTimeAxis*>(g.Barra()->axes(Qt::Horizontal).value(0));
}

QAreaSeries* Barras(GraficoBarra& g) {
    return qobject_cast<QAreaSeries*>(g.Barra()->series().value(0));
}

} // namespace

class TstGraficoBarra : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void textos() {
        teste::InstalaFalsos falsos;
        GraficoBarra g(PorDia({{"03/08/2009", Moeda::deCentavos(123456)}}, Moeda::deCentavos(123456)));
        QCOMPARE(g.windowTitle(), QStringLiteral("Rezove em um Período de Tempo"));
        QCOMPARE(g.Titulo(), QStringLiteral("Rezove em um Período de Tempo"));
        QCOMPARE(g.Subtitulos(),
                 (QStringList{QStringLiteral("Valor: Total das Rezove no dia||Soma das Rezove no Período 1.234,56"),
                              QStringLiteral("Período de 01/08/2009 à 31/08/2009||Impresso em: 31/08/2009  14:05")}));
        QCOMPARE(g.Barra()->axes(Qt::Vertical).value(0)->titleText(), QStringLiteral("Valor das Rezove"));
        QCOMPARE(EixoDatas(g)->titleText(), QStringLiteral("Data das Rezove"));
        QCOMPARE(g.Botao(0)->text(), QStringLiteral("Im&primir"));
        QCOMPARE(g.Botao(0)->toolTip(), QStringLiteral("Imprimir"));
        QCOMPARE(g.Botao(1)->text(), QStringLiteral("&Desfazer Zoom"));
        QCOMPARE(g.Botao(4)->text(), QStringLiteral("&Voltar"));
        QCOMPARE(g.Botao(4)->toolTip(), QStringLiteral("Retornar ao Programa"));
        QCOMPARE(g.Hachura(0)->text(), QStringLiteral("Gráfico com hachura"));
        QVERIFY(!g.Hachura(0)->isChecked());
        // The second line shows the caller's period whatever the separator of its texts.
        DadosBarra barras = PorDia({});
        barras.InicioPeriodo = QStringLiteral("05/01/2009");
        barras.FimPeriodo = QStringLiteral("não é data");
        GraficoBarra vazio(barras);
        QCOMPARE(vazio.Subtitulos().value(1),
                 QStringLiteral("Período de 05/01/2009 à ||Impresso em: 31/08/2009  14:05"));
        QCOMPARE(vazio.Subtitulos().value(0),
                 QStringLiteral("Valor: Total das Rezove no dia||Soma das Rezove no Período 0,00"));
    }

    // Each entry whose label is a date is one bar at that date; the axis covers them all.
    void pontos_data() {
        QTest::addColumn<QStringList>("legendas");
        QTest::addColumn<QList<int>>("valores");
        QTest::addColumn<QStringList>("dias");
        QTest::addColumn<QList<int>>("alturas");
        QTest::newRow("um só dia") << QStringList{"10/08/2009"} << QList<int>{500} << QStringList{"2009-08-10"}
                                   << QList<int>{500};
        QTest::newRow("fora de ordem") << QStringList{"12/08/2009", "03/08/2009"} << QList<int>{20, 10}
                                       << QStringList{"2009-08-03", "2009-08-12"} << QList<int>{10, 20};
        QTest::newRow("negativo") << QStringList{"03/08/2009", "04/08/2009"} << QList<int>{-70, 30}
                                  << QStringList{"2009-08-03", "2009-08-04"} << QList<int>{-70, 30};
        QTest::newRow("legenda que não é data") << QStringList{"", "Rezove", "05/08/2009"} << QList<int>{1, 2, 3}
                                                << QStringList{"2009-08-05"} << QList<int>{3};
        QTest::newRow("sem entradas") << QStringList{} << QList<int>{} << QStringList{} << QList<int>{};
    }
    void pontos() {
        QFETCH(QStringList, legendas);
        QFETCH(QList<int>, valores);
        QFETCH(QStringList, dias);
        QFETCH(QList<int>, alturas);
        teste::InstalaFalsos falsos;
        QList<ItemGrafico> itens;
        for (int i = 0; i < legendas.size(); ++i)
            itens.append({legendas[i], Moeda::deInteiro(valores[i])});
        GraficoBarra g(PorDia(itens));
        g.show();
        QList<QPair<QDate, double>> esperado;
        for (int i = 0; i < dias.size(); ++i)
            esperado.append({QDate::fromString(dias[i], Qt::ISODate), alturas[i]});
        QCOMPARE(g.Pontos(), esperado);
        // Four corners per bar.
        QCOMPARE(Barras(g)->upperSeries()->count(), 4 * int(esperado.size()));
        const QDateTimeAxis* eixo = EixoDatas(g);
        for (const auto& [dia, valor] : esperado) {
            QVERIFY(eixo->min().date() < dia);
            QVERIFY(eixo->max().date() > dia);
        }
        // Without bars the axis shows the period.
        if (esperado.isEmpty()) {
            QVERIFY(eixo->min().date() <= QDate(2009, 8, 1));
            QVERIFY(eixo->max().date() >= QDate(2009, 8, 31));
        }
    }

    // Date labels stand on whole days, so no two ticks show the same date or a date between bars,
    // for a short period, a year, and a zoom into a few days.
    void datasEmDiasInteiros() {
        teste::InstalaFalsos falsos;
        QList<ItemGrafico> ano;
        for (QDate d(2009, 1, 1); d.year() == 2009; d = d.addDays(3))
            ano.append({d.toString("dd/MM/yyyy"), Moeda::deInteiro(d.day())});
        GraficoBarra g(PorDia(ano));
        g.resize(900, 600);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        auto confere = [&] {
            const QDateTimeAxis* eixo = EixoDatas(g);
            QCOMPARE(eixo->min().time(), QTime(12, 0));
            QCOMPARE(eixo->max().time(), QTime(12, 0));
            const qint64 dias = eixo->min().date().daysTo(eixo->max().date());
            QVERIFY(eixo->tickCount() >= 2);
            QCOMPARE(dias % (eixo->tickCount() - 1), 0);
            // Labels about 110 pixels apart at most as many as fit.
            QVERIFY(eixo->tickCount() <= std::max(2, int(g.Barra()->plotArea().width()) / 110));
            QVERIFY(eixo->tickCount() >= int(g.Barra()->plotArea().width()) / 220);
        };
        confere();
        const QDate antes = EixoDatas(g)->min().date();
        const QRectF tela = g.Barra()->plotArea();
        g.Barra()->zoomIn(QRectF(tela.left() + tela.width() / 2, tela.top(), tela.width() / 200, tela.height()));
        confere();
        QVERIFY(g.Ampliado());
        QVERIFY(EixoDatas(g)->min().date() > antes);
        g.Botao(1)->click();
        QVERIFY(!g.Ampliado());
        QCOMPARE(EixoDatas(g)->min().date(), antes);
        confere();
    }

    void hachura() {
        teste::InstalaFalsos falsos;
        GraficoBarra g(PorDia({{"03/08/2009", Moeda::deInteiro(10)}}));
        QCOMPARE(Barras(g)->brush(), QBrush(QColor(0, 0, 255)));
        QVERIFY(!g.Hachurado());
        g.Hachura(0)->click();
        QCOMPARE(Barras(g)->brush(), QBrush(QColor(0, 0, 255), Qt::HorPattern));
        QVERIFY(g.Hachurado());
        g.Hachura(0)->click();
        QCOMPARE(Barras(g)->brush(), QBrush(QColor(0, 0, 255)));
        QVERIFY(!g.Hachurado());
    }

    // Printing asks the print dialog service; a cancelled dialog prints nothing, and the time in the
    // printout is the time the graph was built.
    void impressao() {
        teste::InstalaFalsos falsos;
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath("barras.pdf");
        GraficoBarra g(PorDia({{"03/08/2009", Moeda::deInteiro(10)}, {"04/08/2009", Moeda::deInteiro(30)}}));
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
        QCOMPARE(falsos.impressao.pedidos.size(), 2);
        QFile pdf(arquivo);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QCOMPARE(pdf.read(5), QByteArray("%PDF-"));
        QVERIFY(pdf.size() > 1000);
        QVERIFY(g.Subtitulos().value(1).endsWith("Impresso em: 31/08/2009  14:05"));
        QVERIFY(falsos.mensagens.mostradas.isEmpty());
    }

    // A print of years of days, plain and hatched, zoomed or not: cancelled at every step it leaves
    // nothing, it never repaints the window's chart, and left alone it prints its page.
    void impressaoCanceladaESemRepintar() {
        teste::InstalaFalsos falsos;
        QList<ItemGrafico> dias;
        for (QDate d(2000, 1, 1); d.year() < 2010; d = d.addDays(1))
            dias.append({d.toString("dd/MM/yyyy"), Moeda::deInteiro(d.dayOfYear() % 17 - 4)});
        GraficoBarra g(PorDia(dias));
        g.resize(900, 600);
        QString erro = teste::ConfereImpressaoGrafico(g, falsos.impressao);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        g.Hachura(0)->click();
        const QRectF tela = g.Barra()->plotArea();
        g.Barra()->zoomIn(QRectF(tela.left() + tela.width() / 3, tela.top(), tela.width() / 50, tela.height()));
        erro = teste::ConfereImpressaoGrafico(g, falsos.impressao);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
    }

    // The page drawn for the print is the chart area as the screen shows it: titles, bars and axes.
    void impressoComoNaTela() {
        teste::InstalaFalsos falsos;
        QList<ItemGrafico> dias;
        for (QDate d(2009, 1, 1); d.year() == 2009; d = d.addDays(2))
            dias.append({d.toString("dd/MM/yyyy"), Moeda::deInteiro(d.day() * 10)});
        GraficoBarra g(PorDia(dias));
        g.resize(900, 600);
        const double diferenca = teste::DiferencaDaTela(g);
        QVERIFY2(diferenca < 0.01, qPrintable(QString::number(diferenca)));
        // Stopped before its first part, the drawing says so.
        QPicture pagina;
        QPainter p(&pagina);
        QVERIFY(!g.DesenhaArea(p, [] { return false; }));
    }

    // Where there are more bars than pixel columns, each column draws one box as tall as its
    // tallest bar (and as deep as its deepest); zoomed in, every bar in view is drawn as it is.
    void barrasPorColuna() {
        teste::InstalaFalsos falsos;
        QList<ItemGrafico> dias;
        QList<QPair<QDate, double>> valores;
        for (QDate d(2000, 1, 1); d.year() < 2010; d = d.addDays(1)) {
            const int v = (d.dayOfYear() * 37) % 101 - 20;
            dias.append({d.toString("dd/MM/yyyy"), Moeda::deInteiro(v)});
            valores.append({d, v});
        }
        GraficoBarra g(PorDia(dias));
        g.resize(900, 600);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        const auto contorno = Barras(g)->upperSeries()->points();
        const int colunas = int(std::ceil(g.Barra()->plotArea().width()));
        QCOMPARE(contorno.size() % 4, 0);
        QVERIFY(contorno.size() / 4 <= 2 * colunas);
        double maior = 0, menor = 0, alto = 0, fundo = 0;
        for (const auto& [dia, v] : valores) {
            maior = std::max(maior, v);
            menor = std::min(menor, v);
        }
        for (const QPointF& p : contorno) {
            alto = std::max(alto, p.y());
            fundo = std::min(fundo, p.y());
        }
        QCOMPARE(alto, maior);
        QCOMPARE(fundo, menor);
        // Every bar stands inside a box of its column at least as tall (or deep) as it is.
        for (const auto& [dia, v] : valores) {
            const double x = QDateTime(dia, QTime(12, 0)).toMSecsSinceEpoch();
            bool coberta = false;
            for (qsizetype i = 0; i + 3 < contorno.size() && !coberta; i += 4)
                coberta = contorno[i].x() <= x && x <= contorno[i + 2].x() &&
                          (v >= 0 ? contorno[i + 1].y() >= v : contorno[i + 1].y() <= v);
            QVERIFY2(coberta, qPrintable(dia.toString()));
        }
        // A zoom into a few weeks draws each of their bars.
        const QRectF tela = g.Barra()->plotArea();
        g.Barra()->zoomIn(QRectF(tela.left() + tela.width() / 2, tela.top(), tela.width() / 150, tela.height()));
        QVERIFY(EixoDatas(g)->min().daysTo(EixoDatas(g)->max()) < 60);
        const auto perto = Barras(g)->upperSeries()->points();
        const qint64 de = EixoDatas(g)->min().toMSecsSinceEpoch(), ate = EixoDatas(g)->max().toMSecsSinceEpoch();
        int emVista = 0;
        for (const auto& [dia, v] : valores) {
            const qint64 x = QDateTime(dia, QTime(12, 0)).toMSecsSinceEpoch();
            if (x + 86400000 * 4 / 10 < de || x - 86400000 * 4 / 10 > ate) continue;
            ++emVista;
            QVERIFY(perto.contains(QPointF(x - 86400000 * 4 / 10, v)));
        }
        QCOMPARE(int(perto.size()), 4 * emVista);
        g.Botao(1)->click();
        QCOMPARE(Barras(g)->upperSeries()->points(), contorno);
    }

    void voltar() {
        teste::InstalaFalsos falsos;
        GraficoBarra g(PorDia({}));
        g.show();
        QVERIFY(g.isVisible());
        g.Botao(4)->click();
        QVERIFY(!g.isVisible());
    }
};

QTEST_MAIN(TstGraficoBarra)
#include "tst_grafico_barra.moc"
