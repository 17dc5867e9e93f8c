// The chart of concrete per production day (its settings from the computed days, hatch, zoom,
// printing, the command with no production or with warnings) and the sheet-count dialog.
#include "core/BancoDados.h"
#include "core/ContasProducao.h"
#include "core/Moeda.h"
#include "core/MovimentoEstoque.h"
#include "core/VB.h"
#include "core/Transacao.h"
#include "core/VolumesPorDia.h"
#include "products/core/ArvoreComposicao.h"
#include "testing/Falsos.h"
#include "testing/ImpressaoGrafico.h"
#include "testing/Fixture.h"
#include "ui/CampoNumero.h"
#include "ui/GraficoVedididu.h"
#include "ui/QdeFolhaRel.h"
#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDateTimeAxis>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineSeries>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

using namespace producao;
using comum::BancoDados;

namespace {

// The chart's days worked out the plain way, as a reference: the lines summed per day and product
// in SQL, then each day's products walked through their compositions.
DadosVedididu ContaDeCadaDia(comum::BancoDados& banco, const QDate& inicio, const QDate& fim) {
    DadosVedididu d;
    // Lines summed per day and product first: the totals grow in proportion to the quantity, so
    // a year of reports walks each product once a day instead of once a line.
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT substr(o.DataEmissao, 1, 10) AS Dia, v.CodigoProduto, SUM(v.QdeVedididu) "
                       "FROM VendaOrdemProd o INNER JOIN VendaVedididu v ON v.NumRelatorio = o.NumRelatorio "
                       "WHERE o.DataEmissao >= ? AND o.DataEmissao < ? "
                       "GROUP BY Dia, v.CodigoProduto ORDER BY Dia, v.CodigoProduto"),
        {comum::DataParaBanco(inicio), comum::DataParaBanco(fim.addDays(1))});
    struct Linha {
        QString dia;
        qint64 produto;
        double quantidade;
    };
    QList<Linha> linhas;
    while (q.next())
        linhas.append({q.value(0).toString(), q.value(1).toLongLong(), q.value(2).toDouble()});
    q.finish();
    if (linhas.isEmpty()) return d;

    const produtos::GrafoComposicao grafo(banco);
    SomaConsumo soma(banco, grafo);
    auto fechaDia = [&](const QString& dia) {
        if (soma.SomaVolume != 0) {
            const QDate data = QDate::fromString(dia, Qt::ISODate);
            d.DiasVedididu.append({data, comum::Format(data, QStringLiteral("Short Date")), soma.SomaVolume});
        }
        d.TotalPeriodo += soma.SomaVolume;
        soma.SomaVolume = soma.SomaCimento = soma.SomaFerragem = 0;
    };
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        if (linhas[i].quantidade != 0) soma.SomandoConsumo(linhas[i].produto, linhas[i].quantidade);
        if (i + 1 == linhas.size() || linhas[i + 1].dia != linhas[i].dia) fechaDia(linhas[i].dia);
    }
    for (const auto& aviso : soma.Avisos)
        if (!d.Avisos.contains(aviso)) d.Avisos << aviso;
    return d;
}


struct Dia {
    QDate data;
    double volume;
};

DadosVedididu Dias(const QList<Dia>& dias) {
    DadosVedididu d;
    for (const Dia& dia : dias) {
        d.DiasVedididu.append({dia.data, dia.data.toString("dd/MM/yyyy"), dia.volume});
        d.TotalPeriodo += dia.volume;
    }
    return d;
}

QDateTimeAxis* EixoDatas(GraficoVedididu& g) {
    return qobject_cast<QDateTimeAxis*>(g.Barra()->axes(Qt::Horizontal).value(0));
}

QAreaSeries* Barras(GraficoVedididu& g) {
    return qobject_cast<QAreaSeries*>(g.Barra()->series().value(0));
}

// Runs `olha` on the next modal window once it is up, then lets `fecha` close it; gives up after
// a second.
void AoAbrirModal(std::function<void(QWidget*)> olha, int tentativas = 200) {
    QTimer::singleShot(5, [olha, tentativas] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) {
            if (tentativas > 0) AoAbrirModal(olha, tentativas - 1);
            return;
        }
        olha(w);
    });
}

// Laje (101) carries 500 litres of mix 1 a unit (0,5 m3); Bloco (102) mix 2, which has no
// variant in use; Anel (103) contains itself.
void Fixture(BancoDados& b) {
    b.executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo) VALUES (10, 'Pré-Moldados', 0)");
    b.executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha, Unidade, Composto, Volume, Peso, "
              "CodigoTraco) VALUES (101, 'Laje', 10, 1, -1, 500, 0, 1), (102, 'Bloco', 10, 1, -1, 200, 0, 2), "
              "(103, 'Anel', 10, 1, -1, 100, 0, 1), (201, 'Cimento', 2, 6, 0, 0, 1, 0)");
    b.executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (103, 103, 1)");
    b.executa("INSERT INTO Deviro (NomeTraco, CodigoTraco, Plantao, Volumetrico, Cimento, AparCim, TracoCimentoCod) "
              "VALUES ('Traço 1', 1, -1, 0, 300, 1.4, 201), ('Traço 2', 2, 0, 0, 300, 1.4, 201)");
    // 3/3 Laje 2 (1 m3), 4/3 Laje 1 (0,5 m3), 10/3 Laje 5 (2,5 m3); 20/3 Bloco; 25/3 Anel.
    b.executa("INSERT INTO VendaOrdemProd (NumRelatorio, NumeroDocto, DataEmissao) VALUES "
              "(1, 'MAA0001', '2009-03-03'), (2, 'MAA0002', '2009-03-04 10:00:00'), (3, 'MAA0003', '2009-03-10'), "
              "(4, 'MAA0004', '2009-03-20'), (5, 'MAA0005', '2009-03-25')");
    b.executa("INSERT INTO VendaVedididu (NumRelatorio, NumeroDocto, CodigoProduto, QdeVedididu) VALUES "
              "(1, 'FAA0001', 101, 2), (2, 'FAA0001', 101, 1), (3, 'FAA0002', 101, 5), (4, 'FAA0003', 102, 1), "
              "(5, 'FAA0004', 103, 1)");
}

} // namespace

class TstGraficoVedididu : public QObject {
    Q_OBJECT

    comum::teste::PastaDadosTeste dados_;
    std::unique_ptr<BancoDados> banco_;

private Q_SLOTS:
    void initTestCase() {
        banco_ = dados_.abre();
        Fixture(*banco_);
    }

    // The chart's texts and bars from the computed days: a bar at each production day only, the
    // total written "##,##0.0" in m3, the period and the print time on the second line.
    void grafico_data() {
        QTest::addColumn<QList<QDate>>("datas");
        QTest::addColumn<QList<double>>("volumes");
        QTest::addColumn<QString>("soma");
        QTest::newRow("3, 4 and 10 March, a gap between")
            << QList<QDate>{{2009, 3, 3}, {2009, 3, 4}, {2009, 3, 10}} << QList<double>{12.25, 8, 3.5} << "23,8 m3";
        QTest::newRow("thousands and a litre")
            << QList<QDate>{{2009, 3, 31}} << QList<double>{1234.567} << "1.234,6 m3";
        QTest::newRow("under a tenth rounds half up")
            << QList<QDate>{{2009, 3, 1}, {2009, 3, 2}} << QList<double>{0.025, 0.025} << "0,1 m3";
    }
    void grafico() {
        QFETCH(QList<QDate>, datas);
        QFETCH(QList<double>, volumes);
        QFETCH(QString, soma);
        comum::teste::InstalaFalsos falsos;
        QList<Dia> dias;
        for (int i = 0; i < datas.size(); ++i)
            dias.append({datas[i], volumes[i]});
        GraficoVedididu g(Dias(dias), QDate(2009, 3, 1), QDate(2009, 3, 31));
        g.show();
        QCOMPARE(g.windowTitle(), QStringLiteral("Produção de Concreto em um Período de Tempo"));
        QCOMPARE(g.Titulo(), QStringLiteral("Produção de Concreto em um Período de Tempo"));
        QCOMPARE(g.Subtitulos(), (QStringList{"Valor: Total de Produção no dia||Soma das Produções no Período " + soma,
                                              "Período de 01/03/2009 à 31/03/2009||Impresso em: 31/08/2009  14:05"}));
        QCOMPARE(g.Barra()->axes(Qt::Vertical).value(0)->titleText(), QStringLiteral("Volume de Produção (m3)"));
        QCOMPARE(EixoDatas(g)->titleText(), QStringLiteral("Data Produção"));
        QCOMPARE(Barras(g)->brush(), QBrush(QColor(0, 0, 255)));
        QList<QPair<QDate, double>> pontos;
        for (int i = 0; i < datas.size(); ++i)
            pontos.append({datas[i], double(float(volumes[i]))});
        QCOMPARE(g.Pontos(), pontos);
        // Four corners per bar and nothing in the gaps.
        QCOMPARE(Barras(g)->upperSeries()->count(), 4 * int(datas.size()));
    }

    // The days read in date order, each product walked once for a unit, give what the walk of
    // every day's products gave: the same days, the bars and total as drawn, the same warnings and
    // the same refusal of a circular composition. On nested compositions with fractional
    // quantities, several reports a day (with times), a day whose lines cancel out, days without
    // concrete and without production, over the whole span, parts of it and an empty period.
    void volumesComoAContaDeCadaDia() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        b->executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo) VALUES (10, 'Pré-Moldados', 0)");
        // Viga (105) holds 0,3 Laje and 1,7 Pilar; Pilar (106) holds 2 Blocos, whose mix is not in
        // use; Poste (104) has no concrete; Anel (103) contains itself.
        b->executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha, Unidade, Composto, Volume, "
                   "Peso, CodigoTraco) VALUES (101, 'Laje', 10, 1, -1, 500, 0, 1), (102, 'Bloco', 10, 1, -1, "
                   "200, 0, 2), (103, 'Anel', 10, 1, -1, 100, 0, 1), (104, 'Poste', 10, 1, 0, 0, 0, 0), "
                   "(105, 'Viga', 10, 1, -1, 333.3, 0, 1), (106, 'Pilar', 10, 1, -1, 125.7, 0, 3), "
                   "(201, 'Cimento', 2, 6, 0, 0, 1, 0)");
        b->executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (103, 103, 1), "
                   "(105, 101, 0.3), (105, 106, 1.7), (106, 102, 2)");
        b->executa("INSERT INTO Deviro (NomeTraco, CodigoTraco, Plantao, Volumetrico, Cimento, AparCim, "
                   "TracoCimentoCod) VALUES ('Traço 1', 1, -1, 0, 300, 1.4, 201), ('Traço 2', 2, 0, 0, 300, 1.4, "
                   "201), ('Traço 3', 3, -1, 0, 250, 1.4, 201)");
        const QList<int> produtos = {101, 105, 106, 104, 102};
        int relatorio = 0;
        comum::Transacao emUmaVez(*b);
        for (int dia = 0; dia < 40; ++dia) {
            if (dia % 6 == 4) continue; // no production
            for (int r = 0; r < 1 + dia % 3; ++r) {
                ++relatorio;
                QString data = QDate(2009, 3, 1).addDays(dia).toString(Qt::ISODate);
                if (r == 1) data += " 14:30:00";
                b->executa("INSERT INTO VendaOrdemProd (NumRelatorio, NumeroDocto, DataEmissao) VALUES (?, ?, ?)",
                           {relatorio, QString("MAA%1").arg(relatorio, 4, 10, QChar('0')), data});
                for (int k = 0; k < 1 + (dia + r) % 4; ++k) {
                    const int produto = dia % 6 == 5 ? 104 : produtos[(dia + r + k) % produtos.size()];
                    b->executa("INSERT INTO VendaVedididu (NumRelatorio, NumeroDocto, CodigoProduto, QdeVedididu) "
                               "VALUES (?, 'FAA0001', ?, ?)",
                               {relatorio, produto, 0.7 + (dia * 3 + k) % 5});
                }
            }
        }
        emUmaVez.confirma();
        // 2 April: Laje made and taken back; 20 April: Anel.
        b->executa("INSERT INTO VendaOrdemProd (NumRelatorio, NumeroDocto, DataEmissao) VALUES "
                   "(900, 'MAA0900', '2009-04-02 08:00:00'), (901, 'MAA0901', '2009-04-20')");
        b->executa("INSERT INTO VendaVedididu (NumRelatorio, NumeroDocto, CodigoProduto, QdeVedididu) VALUES "
                   "(900, 'FAA0001', 101, 2), (900, 'FAA0001', 101, -2), (901, 'FAA0001', 103, 1)");

        const auto desenhado = [](const DadosVedididu& d) {
            QStringList r;
            for (const DiaVedididu& dia : d.DiasVedididu)
                r << dia.Data.toString(Qt::ISODate) + ' ' + dia.Dia + ' ' +
                         comum::Moeda::deDouble(dia.Volume).paraBanco().toString();
            r << comum::Format(d.TotalPeriodo, QStringLiteral("##,##0.0"));
            for (const auto& aviso : d.Avisos)
                r << aviso.texto;
            return r;
        };
        const QList<QPair<QDate, QDate>> periodos = {
            {{2009, 3, 1}, {2009, 4, 19}}, {{2009, 3, 7}, {2009, 3, 21}}, {{2009, 3, 5}, {2009, 3, 5}},
            {{2009, 3, 6}, {2009, 3, 6}},  {{2009, 4, 2}, {2009, 4, 2}},  {{2009, 5, 1}, {2009, 5, 31}},
            {{2009, 3, 9}, {2009, 3, 2}}};
        for (const auto& [inicio, fim] : periodos) {
            const DadosVedididu antes = ContaDeCadaDia(*b, inicio, fim);
            const DadosVedididu agora = VolumesPorDia(*b, inicio, fim);
            QCOMPARE(desenhado(agora), desenhado(antes));
            QVERIFY(qAbs(agora.TotalPeriodo - antes.TotalPeriodo) <= 1e-9 * qAbs(antes.TotalPeriodo));
        }
        QVERIFY(ContaDeCadaDia(*b, {2009, 3, 1}, {2009, 4, 19}).DiasVedididu.size() > 25);
        QVERIFY(!ContaDeCadaDia(*b, {2009, 3, 1}, {2009, 4, 19}).Avisos.isEmpty());
        // A period holding the Anel is refused by both.
        for (const auto& faz : {ContaDeCadaDia, VolumesPorDia}) {
            bool recusado = false;
            try {
                faz(*b, {2009, 4, 1}, {2009, 4, 30});
            } catch (const produtos::ErroComposicao& e) {
                recusado = e.motivo() == produtos::ErroComposicao::Motivo::Circular;
            }
            QVERIFY(recusado);
        }
    }

    // The window's frame: eight tenths of the screen, centred; the panel's captions; hatch on and
    // off back to plain blue; a mouse zoom undone by "Desfazer Zoom"; "Voltar" closes.
    void janela() {
        comum::teste::InstalaFalsos falsos;
        GraficoVedididu g(Dias({{{2009, 3, 3}, 12.25}, {{2009, 3, 4}, 8}, {{2009, 3, 10}, 3.5}}), QDate(2009, 3, 1),
                          QDate(2009, 3, 31));
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        const QRect tela = g.screen()->availableGeometry();
        QCOMPARE(g.width(), tela.width() * 8 / 10);
        QCOMPARE(g.height(), tela.height() * 8 / 10);
        QVERIFY(qAbs(g.geometry().center().x() - tela.center().x()) <= 1);
        QCOMPARE(g.Botao(0)->text(), QStringLiteral("Im&primir"));
        QCOMPARE(g.Botao(1)->text(), QStringLiteral("&Desfazer Zoom"));
        QCOMPARE(g.Botao(4)->text(), QStringLiteral("&Voltar"));
        QCOMPARE(g.Botao(4)->toolTip(), QStringLiteral("Retornar ao Programa"));
        QCOMPARE(g.Hachura(0)->text(), QStringLiteral("Gráfico com hachura"));
        // Left to right: Imprimir, the check box, Desfazer Zoom, Voltar.
        QVERIFY(g.Botao(0)->x() < g.Hachura(0)->x());
        QVERIFY(g.Hachura(0)->x() < g.Botao(1)->x());
        QVERIFY(g.Botao(1)->x() < g.Botao(4)->x());
        g.grab().save(QDir::temp().filePath("p8_grafico_vedididu.png"));

        g.Hachura(0)->click();
        QVERIFY(g.Hachurado());
        QCOMPARE(Barras(g)->brush().color(), QColor(0, 0, 255));
        g.Hachura(0)->click();
        QCOMPARE(Barras(g)->brush(), QBrush(QColor(0, 0, 255)));

        // Drag across the plot from the 3rd to the 5th.
        const QDate de = EixoDatas(g)->min().date(), ate = EixoDatas(g)->max().date();
        const QRectF area = g.Barra()->plotArea();
        const QPoint a = g.Barra()
                             ->mapToPosition(QPointF(QDateTime(QDate(2009, 3, 3), QTime(0, 0)).toMSecsSinceEpoch(), 0))
                             .toPoint();
        const QPoint b = g.Barra()
                             ->mapToPosition(QPointF(QDateTime(QDate(2009, 3, 5), QTime(0, 0)).toMSecsSinceEpoch(), 0))
                             .toPoint();
        QWidget* visor = g.Visor()->viewport();
        const int y = int(area.center().y());
        QTest::mousePress(visor, Qt::LeftButton, {}, QPoint(a.x(), y));
        QTest::mouseMove(visor, QPoint((a.x() + b.x()) / 2, y));
        QTest::mouseMove(visor, QPoint(b.x(), y));
        QTest::mouseRelease(visor, Qt::LeftButton, {}, QPoint(b.x(), y));
        QVERIFY(g.Ampliado());
        QVERIFY(EixoDatas(g)->max().date() < QDate(2009, 3, 10));
        g.Botao(1)->click();
        QVERIFY(!g.Ampliado());
        QCOMPARE(EixoDatas(g)->min().date(), de);
        QCOMPARE(EixoDatas(g)->max().date(), ate);

        g.Botao(4)->click();
        QVERIFY(!g.isVisible());
    }

    // "Imprimir" asks the print dialog; cancelled prints nothing, accepted prints the chart.
    void impressao() {
        comum::teste::InstalaFalsos falsos;
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath("vedididu.pdf");
        GraficoVedididu g(Dias({{{2009, 3, 3}, 1}, {{2009, 3, 4}, 0.5}}), QDate(2009, 3, 1), QDate(2009, 3, 31));
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        falsos.impressao.prepara = [&](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(arquivo);
        };
        g.Botao(0)->click();
        QVERIFY(!QFile::exists(arquivo));
        falsos.impressao.aceita = true;
        g.Botao(0)->click();
        QCOMPARE(falsos.impressao.pedidos, (QStringList{"Imprimir", "Imprimir"}));
        QFile pdf(arquivo);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QCOMPARE(pdf.read(5), QByteArray("%PDF-"));
        QVERIFY(falsos.mensagens.mostradas.isEmpty());
    }

    // Years of production days: a print cancelled at any step leaves nothing, none repaints the
    // chart on screen, and the window prints its page afterwards.
    void impressaoCancelada() {
        comum::teste::InstalaFalsos falsos;
        QList<Dia> dias;
        for (QDate d(2000, 1, 3); d.year() < 2009; d = d.addDays(1))
            if (d.dayOfWeek() < 7) dias.append({d, 1.0 + d.day() % 9});
        GraficoVedididu g(Dias(dias), QDate(2000, 1, 1), QDate(2026, 12, 31));
        g.resize(900, 600);
        const QString erro = comum::teste::ConfereImpressaoGrafico(g, falsos.impressao);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
    }

    // The command on a confirmed period: the chart of the stored reports, or the "no production"
    // message; warnings of the reading come first; the hourglass never outlives the command.
    void comando_data() {
        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<QDate>("fim");
        QTest::addColumn<bool>("mostrou");
        QTest::addColumn<QStringList>("pontos");
        QTest::addColumn<QStringList>("mensagens");
        const QString nenhuma = "Nenhuma Produção: Não houve nenhuma produção neste período.";
        QTest::newRow("March to the 10th: three days")
            << QDate(2009, 3, 1) << QDate(2009, 3, 10) << true
            << QStringList{"03/03/2009 1", "04/03/2009 0.5", "10/03/2009 2.5"} << QStringList{};
        QTest::newRow("no report in April")
            << QDate(2009, 4, 1) << QDate(2009, 4, 30) << false << QStringList{} << QStringList{nenhuma};
        QTest::newRow("ending before it starts")
            << QDate(2009, 3, 10) << QDate(2009, 3, 1) << false << QStringList{} << QStringList{nenhuma};
        QTest::newRow("a mix without a variant in use")
            << QDate(2009, 3, 20) << QDate(2009, 3, 20) << false << QStringList{}
            << QStringList{"Traço não encontrado: Traço não encontrado!", nenhuma};
        QTest::newRow("a circular composition") << QDate(2009, 3, 25) << QDate(2009, 3, 25) << false << QStringList{}
                                                << QStringList{"Composição circular: Composição circular: o produto "
                                                               "Anel contém a si mesmo."};
    }
    void comando() {
        QFETCH(QDate, inicio);
        QFETCH(QDate, fim);
        QFETCH(bool, mostrou);
        QFETCH(QStringList, pontos);
        QFETCH(QStringList, mensagens);
        comum::teste::InstalaFalsos falsos;
        QStringList vistos;
        QString titulo;
        bool ampulheta = true;
        if (mostrou)
            AoAbrirModal([&](QWidget* w) {
                auto* g = qobject_cast<GraficoVedididu*>(w);
                QVERIFY(g);
                titulo = g->windowTitle();
                ampulheta = QGuiApplication::overrideCursor() != nullptr;
                for (const auto& [dia, volume] : g->Pontos())
                    vistos << dia.toString("dd/MM/yyyy") + ' ' + QString::number(volume);
                g->Botao(4)->click();
            });
        QCOMPARE(VedididuPeriodo(*banco_, inicio, fim), mostrou);
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(vistos, pontos);
        if (mostrou) {
            QCOMPARE(titulo, QStringLiteral("Produção de Concreto em um Período de Tempo"));
            QVERIFY(!ampulheta);
        }
        QStringList mostradas;
        for (const auto& m : falsos.mensagens.mostradas)
            mostradas << m.titulo + ": " + m.texto;
        QCOMPARE(mostradas, mensagens);
        if (!mostrou && mensagens.last() == "Nenhuma Produção: Não houve nenhuma produção neste período.")
            QCOMPARE(falsos.mensagens.ultima().icone(), int(comum::vb::Information));
    }

    // The sheet count: what is typed, then "OK". Keys the field refuses never arrive (a fourth
    // digit, a comma, letters); nothing above zero gets the message and keeps the dialog open.
    void qdeFolhas_data() {
        QTest::addColumn<bool>("apaga");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("folhas");
        QTest::newRow("as it opens") << false << "" << 1;
        QTest::newRow("three sheets") << true << "3" << 3;
        QTest::newRow("999") << true << "999" << 999;
        QTest::newRow("a fourth digit is refused") << true << "1000" << 100;
        QTest::newRow("a comma is refused") << true << "1,5" << 15;
        QTest::newRow("letters are refused") << true << "a2b" << 2;
        QTest::newRow("empty") << true << "" << 0;
        QTest::newRow("zero") << true << "0" << 0;
        QTest::newRow("negative") << true << "-4" << 0;
    }
    void qdeFolhas() {
        QFETCH(bool, apaga);
        QFETCH(QString, digitado);
        QFETCH(int, folhas);
        comum::teste::InstalaFalsos falsos;
        QdeFolhaRel d;
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QCOMPARE(d.Qde()->text(), QStringLiteral("1"));
        d.Qde()->setFocus();
        if (apaga) {
            d.Qde()->selectAll();
            QTest::keyClick(d.Qde(), Qt::Key_Delete);
        }
        QTest::keyClicks(d.Qde(), digitado);
        d.Botao(2)->click();
        if (folhas > 0) {
            QVERIFY(falsos.mensagens.mostradas.isEmpty());
            QVERIFY(d.Confirmado());
            QCOMPARE(d.QdeFolhas(), folhas);
            QVERIFY(!d.isVisible());
            QCOMPARE(d.result(), int(QDialog::Accepted));
        } else {
            QCOMPARE(falsos.mensagens.mostradas.size(), 1);
            QCOMPARE(falsos.mensagens.ultima().texto, QStringLiteral("Valor tem que ser maior que zero."));
            QCOMPARE(falsos.mensagens.ultima().titulo, QStringLiteral("Número maior que zero"));
            QCOMPARE(falsos.mensagens.ultima().icone(), int(comum::vb::Information));
            QVERIFY(!d.Confirmado());
            QVERIFY(d.isVisible());
            QCOMPARE(QApplication::focusWidget(), d.Qde());
            // A good count then goes through.
            d.Qde()->selectAll();
            QTest::keyClicks(d.Qde(), "2");
            QTest::keyClick(d.Qde(), Qt::Key_Return);
            QVERIFY(d.Confirmado());
            QCOMPARE(d.QdeFolhas(), 2);
            QVERIFY(!d.isVisible());
        }
    }

    // The dialog as it opens; "Cancelar" and Esc leave it unconfirmed; each use starts at 1.
    void qdeFolhasDialogo() {
        comum::teste::InstalaFalsos falsos;
        {
            QdeFolhaRel d;
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            QCOMPARE(d.windowTitle(), QStringLiteral("Quantidade de folhas de relatório"));
            QCOMPARE(d.size(), QSize(4770 / 15, 3375 / 15));
            QVERIFY(!(d.windowFlags() & Qt::WindowCloseButtonHint));
            QCOMPARE(d.findChild<QLabel*>("Texto")->text(),
                     QStringLiteral(
                         "Digite a quantidade de folhas de relatórios de produção numerados que deseja imprimir."));
            QCOMPARE(d.findChild<QLabel*>("Rotulo")->text(), QStringLiteral("Quantidade de Folhas"));
            QCOMPARE(d.Botao(2)->text(), QStringLiteral("OK"));
            QCOMPARE(d.Botao(1)->text(), QStringLiteral("Cancelar"));
            QVERIFY(d.Botao(2)->x() < d.Botao(1)->x());
            d.grab().save(QDir::temp().filePath("p8_qdefolharel.png"));
        }
        for (int tecla : {0, int(Qt::Key_Escape)}) {
            AoAbrirModal([tecla](QWidget* w) {
                auto* d = qobject_cast<QdeFolhaRel*>(w);
                QVERIFY(d);
                d->Qde()->selectAll();
                QTest::keyClicks(d->Qde(), "7");
                if (tecla)
                    QTest::keyClick(d, Qt::Key(tecla));
                else
                    d->Botao(1)->click();
            });
            QCOMPARE(QdeFolhaRel::Pergunta(), std::nullopt);
        }
        AoAbrirModal([](QWidget* w) {
            auto* d = qobject_cast<QdeFolhaRel*>(w);
            QVERIFY(d);
            QCOMPARE(d->Qde()->text(), QStringLiteral("1"));
            d->Botao(2)->click();
        });
        QCOMPARE(QdeFolhaRel::Pergunta(), std::optional<int>(1));
        QVERIFY(falsos.mensagens.mostradas.isEmpty());
    }
};

QTEST_MAIN(TstGraficoVedididu)
#include "tst_grafico_vedididu.moc"
