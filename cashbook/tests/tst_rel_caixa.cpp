// The cash book's two reports: the period report under each view (rows, opening and closing
// balances, the first day counted once, an empty period), the marked-entries report with and
// without marks, the table of contents by month, the page header and "Página N de M" over several
// pages, the orientation question, the window's two commands reaching the preview, and one
// document printed to PDF.
#include "core/BancoDados.h"
#include "core/Procura.h"
#include "core/Programa.h"
#include "core/Transacao.h"
#include "core/VB.h"
#include "reports/OrientacaoPapel.h"
#include "reports/RelCaixa.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "tst_janela_livro.h"
#include "ui/CampoData.h"
#include "ui/DataPeriodo.h"
#include "ui/Visualiza.h"
#include "ui/VisualizaVisor.h"
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

using caixa::Visao;
using comum::BancoDados;
using comum::Documento;
using comum::Moeda;

namespace {

constexpr double Margem = 1440;

// Extra entries around March: one in February and one in April, each a receipt.
void TresMeses(BancoDados& b) {
    teste::LivroMarco(b);
    b.executa("INSERT INTO Ordalim (Categoria, Historico, Divisao, Entrada, Valor, Data, Marca) VALUES "
              "(1, 'Fevereiro', 0, -1, 5, '2009-02-27', 0), (1, 'Abril', 0, -1, 7, '2009-04-01', 0)");
}

// Entries 1, 3, 4 and 7 of the fixture marked: -1.234,56 + 10,125 + 100,10 + 50,00.
void Marcados(BancoDados& b) {
    teste::LivroMarco(b);
    comum::MarcaSomente(b, "Ordalim", "Codigo", {1, 3, 4, 7});
}

// The page's text items in reading order, every page one after the other.
QStringList Textos(const Documento& d) {
    QStringList r;
    for (int p = 0; p < d.paginas(); ++p)
        r << d.textos(p);
    return r;
}

// Detail rows as "date|history|receipt|payment": a row starts at a "dd-mm-yyyy" text at the left
// margin; the other texts at its height go by their column.
QStringList Linhas(const Documento& d) {
    static const QRegularExpression data(QStringLiteral("^\\d\\d-\\d\\d-\\d{4}$"));
    QStringList r;
    for (int p = 0; p < d.paginas(); ++p) {
        const auto& itens = d.pagina(p).itens;
        for (const comum::Item& i : itens) {
            if (i.tipo != comum::TipoItem::Texto || qAbs(i.caixa.left() - Margem) > 1 ||
                !data.match(i.texto).hasMatch())
                continue;
            QString historico, entrada, saida;
            for (const comum::Item& o : itens) {
                if (o.tipo != comum::TipoItem::Texto || qAbs(o.caixa.top() - i.caixa.top()) > 1 || &o == &i) continue;
                const double x = o.caixa.left() - Margem;
                if (x < 6000)
                    historico = o.texto;
                else if (x < 8000)
                    entrada = o.texto;
                else
                    saida = o.texto;
            }
            r << QStringList{i.texto, historico, entrada, saida}.join(QLatin1Char('|'));
        }
    }
    return r;
}

// The table of contents as "Month/yyyy: n", with the first child of each month.
QStringList Indice(const Documento& d) {
    QStringList r;
    for (const comum::NoIndice& n : d.indice())
        r << QStringLiteral("%1: %2 %3").arg(n.titulo).arg(n.filhos.size()).arg(n.filhos.value(0).titulo);
    return r;
}

// With REL_CAIXA_PDF set, the document as PDF and its pages as images in that folder, to be looked at.
void SalvaPaginas(const Documento& d, const QString& nome) {
    const QString pasta = qEnvironmentVariable("REL_CAIXA_PDF");
    if (pasta.isEmpty()) return;
    {
        QPdfWriter pdf(pasta + QStringLiteral("/%1.pdf").arg(nome));
        d.imprime(pdf);
    }
    for (int p = 0; p < d.paginas(); ++p) {
        const QSizeF t = d.tamanho() / 14;
        QImage img(t.toSize(), QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter pintor(&img);
        d.desenha(pintor, p, QRectF(QPointF(0, 0), t));
        pintor.end();
        img.save(pasta + QStringLiteral("/%1_%2.png").arg(nome).arg(p + 1));
    }
}

struct Gerado {
    Documento doc;
    Moeda inicial, acumulado;
    bool falhou = false;
};

Gerado GeraCaixa(BancoDados& b, Visao visao, const QDate& inicio, const QDate& fim,
                 Moeda saldo = Moeda::deInteiro(1000)) {
    caixa::RelCaixa r(b, QString(), visao, saldo, inicio, fim);
    Gerado g{r.gera(), {}, {}, false};
    r.fecha();
    g.inicial = r.saldoPeriodoInicial();
    g.acumulado = r.acumulado();
    g.falhou = r.falhou();
    if (r.falhou()) qWarning() << r.erro();
    return g;
}

Gerado GeraMarca(BancoDados& b) {
    caixa::RelCaixaMarca r(b, QString());
    Gerado g{r.gera(), {}, {}, false};
    r.fecha();
    g.acumulado = r.acumulado();
    g.falhou = r.falhou();
    return g;
}

QDate D(const char* texto) {
    return QDate::fromString(QString::fromLatin1(texto), QStringLiteral("dd-MM-yyyy"));
}

} // namespace

class TstRelCaixa : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void init() { comum::DefineOrientacaoDaImpressora(comum::Orientacao::Retrato); }

    // The period report on the fixture (opening balance 1.000,00): the view's title and rows,
    // the balance of the day before the period under the view, the running amount in exact money.
    void periodo_data() {
        QTest::addColumn<int>("visao");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QString>("saldoInicial");
        QTest::addColumn<QString>("saldoFinal");
        QTest::addColumn<qint64>("acumulado"); // ten-thousandths
        // Between two entry days: nothing listed, both balances the same.
        QTest::newRow("period without entries") << int(Visao::Todos) << "06-03-2009"
                                                << "08-03-2009"
                                                << "Relatório do Livro Caixa" << QStringList{} << "-124,84"
                                                << "-124,84" << qint64(-1248350);
        // The first day's entries listed and counted once; the last day's included.
        QTest::newRow("first and last day held")
            << int(Visao::Todos) << "05-03-2009"
            << "09-03-2009"
            << "Relatório do Livro Caixa"
            << QStringList{"05-03-2009|Cimento||1.234,56", "05-03-2009|Juros|10,13|", "09-03-2009|Selos||0,10",
                           "09-03-2009|Envelopes||0,20"}
            << "1.099,60"
            << "-125,14" << qint64(-1251350);
        // Receipts only: the opening balance counts the earlier receipts only.
        QTest::newRow("receipts view") << int(Visao::Entradas) << "05-03-2009"
                                       << "31-03-2009"
                                       << "Livro Caixa - Só Entradas"
                                       << QStringList{"05-03-2009|Juros|10,13|", "12-03-2009|Parcela pedido 77|50,00|"}
                                       << "1.100,10"
                                       << "1.160,23" << qint64(11602250);
        QTest::newRow("payments view") << int(Visao::Saidas) << "01-03-2009"
                                       << "31-03-2009"
                                       << "Livro Caixa - Só Saídas"
                                       << QStringList{"02-03-2009|Café||0,50", "05-03-2009|Cimento||1.234,56",
                                                      "09-03-2009|Selos||0,10", "09-03-2009|Envelopes||0,20"}
                                       << "1.000,00"
                                       << "-235,36" << qint64(-2353600);
        // A period after every entry carries the whole book.
        QTest::newRow("after the last entry") << int(Visao::Todos) << "13-03-2009"
                                              << "31-12-2009"
                                              << "Relatório do Livro Caixa" << QStringList{} << "-75,14"
                                              << "-75,14" << qint64(-751350);
    }
    void periodo() {
        QFETCH(int, visao);
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(QString, titulo);
        QFETCH(QStringList, linhas);
        QFETCH(QString, saldoInicial);
        QFETCH(QString, saldoFinal);
        QFETCH(qint64, acumulado);
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        teste::LivroMarco(*b);
        const Gerado g = GeraCaixa(*b, Visao(visao), CDate(inicio), CDate(fim));
        QVERIFY(!g.falhou);
        QCOMPARE(g.doc.titulo(), QStringLiteral("Relatório do Livro Caixa"));
        QCOMPARE(Linhas(g.doc), linhas);
        QCOMPARE(g.acumulado.dezMilesimos(), acumulado);
        const QStringList t = Textos(g.doc);
        // The opening balance under the page's header, above the column titles.
        QCOMPARE(t.mid(0, 4),
                 (QStringList{titulo, "Impresso: segunda-feira, 31 de agosto de 2009",
                              "Período de " + inicio + " à " + fim, "Saldo Inicial do Período: " + saldoInicial}));
        if (!linhas.isEmpty()) QCOMPARE(t.value(4), QStringLiteral("Data"));
        QCOMPARE(t.filter("Saldo no fim do Período: "), QStringList{"Saldo no fim do Período: " + saldoFinal});
        QCOMPARE(t.mid(t.size() - 4), (QStringList{"Página", "1", "de", "1"}));
        QVERIFY(falsos.mensagens.mostradas.isEmpty());
        SalvaPaginas(g.doc, QStringLiteral("periodo_%1").arg(QTest::currentDataTag()).replace(' ', '_'));
    }

    // The marked entries whatever their kind, in date order; the difference of receipts and
    // payments, 0,00 with none marked.
    void marcados_data() {
        QTest::addColumn<bool>("marca");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QString>("diferenca");
        QTest::newRow("none marked") << false << QStringList{} << "0,00";
        QTest::newRow("some marked") << true
                                     << QStringList{"02-03-2009|Venda balcão|100,10|", "05-03-2009|Cimento||1.234,56",
                                                    "05-03-2009|Juros|10,13|", "12-03-2009|Parcela pedido 77|50,00|"}
                                     << "-1.074,34";
    }
    void marcados() {
        QFETCH(bool, marca);
        QFETCH(QStringList, linhas);
        QFETCH(QString, diferenca);
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        if (marca)
            Marcados(*b);
        else
            teste::LivroMarco(*b);
        const Gerado g = GeraMarca(*b);
        QVERIFY(!g.falhou);
        QCOMPARE(g.doc.titulo(), QStringLiteral("Relatório do Livro Caixa Filtrado"));
        QCOMPARE(Linhas(g.doc), linhas);
        const QStringList t = Textos(g.doc);
        QCOMPARE(t.first(), QStringLiteral("Relatório do Livro Caixa Filtrado"));
        QVERIFY(!t.join(' ').contains("Período"));
        QCOMPARE(t.filter("Diferença"), QStringList{"Diferença entre Entrada - Saída : " + diferenca});
        QCOMPARE(Indice(g.doc).size(), marca ? 1 : 0);
    }

    // Many marked or few, spread or in runs of dates far apart: the marked entries come in date
    // then code order, as one read of them all gives, over several parts, with codes out of date
    // order, entries without a date first, a code marked twice and a mark of an entry gone.
    void marcadosComoLeituraInteira_data() {
        QTest::addColumn<QString>("marcados"); // the entries marked, as a condition on Ordalim
        QTest::addRow("every entry") << "1 = 1";
        QTest::addRow("one in two") << "Codigo % 2 = 0";
        QTest::addRow("one in seven") << "Codigo % 7 = 0";
        QTest::addRow("one in eleven") << "Codigo % 11 = 0";
        QTest::addRow("one in three hundred") << "Codigo % 300 = 0";
        QTest::addRow("the last two days") << "Data >= '2009-03-12'";
        QTest::addRow("no date, and the last two days") << "Data IS NULL OR Data >= '2009-03-12'";
        QTest::addRow("the first and the last day") << "Data <= '2009-03-01' OR Data >= '2009-03-13'";
        // The long stretch ends inside a day whose later codes are marked.
        QTest::addRow("a stretch ending inside a day")
            << "Data = '2009-03-01' OR (Data = '2009-03-07' AND Codigo > 5000) OR Data >= '2009-03-13'";
    }
    void marcadosComoLeituraInteira() {
        QFETCH(QString, marcados);
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        {
            comum::Transacao t(*b);
            for (int i = 1; i <= 10000; ++i)
                b->executa(
                    "INSERT INTO Ordalim (Categoria, Historico, Divisao, Entrada, Valor, Data, Marca) "
                    "VALUES (1, ?, 0, ?, ?, ?, 0)",
                    {QStringLiteral("E%1").arg(i), i % 3 == 0 ? -1 : 0, i,
                     i % 97 == 0
                         ? QVariant()
                         : QVariant(QStringLiteral("2009-03-%1").arg(1 + i * 37 % 13, 2, 10, QLatin1Char('0')))});
            t.confirma();
        }
        comum::CriaProcuraPrivada(*b);
        b->executa("INSERT INTO temp.Procura (Codigo, Marca) SELECT Codigo, -1 FROM Ordalim WHERE " + marcados);
        b->executa("INSERT INTO temp.Procura (Codigo, Marca) SELECT MAX(Codigo), -1 FROM Ordalim WHERE " + marcados);
        b->executa("INSERT INTO temp.Procura (Codigo, Marca) VALUES (20000, -1), (NULL, -1), (1, 0)");
        QStringList esperadas;
        qint64 diferenca = 0;
        QSqlQuery q =
            b->consulta("SELECT Historico, Entrada, Valor FROM Ordalim WHERE " + marcados + " ORDER BY Data, Codigo");
        while (q.next()) {
            esperadas << q.value(0).toString();
            diferenca += q.value(1).toInt() != 0 ? q.value(2).toLongLong() : -q.value(2).toLongLong();
        }
        QVERIFY(esperadas.size() >= 3);
        const Gerado g = GeraMarca(*b);
        QVERIFY(!g.falhou);
        static const QRegularExpression historico(QStringLiteral("^E\\d+$"));
        QCOMPARE(Textos(g.doc).filter(historico), esperadas);
        QCOMPARE(Textos(g.doc).filter("Diferença"),
                 QStringList{"Diferença entre Entrada - Saída : " +
                             comum::Format(Moeda::deInteiro(diferenca), QStringLiteral("##,##0.00"))});
        // Nothing of the report is left in the connection.
        QCOMPARE(b->valor("SELECT COUNT(*) FROM temp.sqlite_master WHERE name LIKE 'RelCaixa%'").toInt(), 0);
    }

    // One month node ("Março/2009") per month, one bookmark per printed row under it, each
    // bookmark on the row's page and height.
    void indice() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        TresMeses(*b);
        const Gerado g = GeraCaixa(*b, Visao::Todos, D("01-01-2009"), D("30-04-2009"));
        QCOMPARE(Indice(g.doc),
                 (QStringList{"Fevereiro/2009: 1 27/02/2009", "Março/2009: 7 02/03/2009", "Abril/2009: 1 01/04/2009"}));
        QCOMPARE(g.doc.marcadores().size(), 9);
        // The bookmark of "Cimento" stands at its row.
        const comum::Marcador m = g.doc.marcadores().at(3);
        QCOMPARE(m.texto, QStringLiteral("Março/2009\\05/03/2009"));
        bool achou = false;
        for (const comum::Item& i : g.doc.pagina(m.pagina).itens)
            achou = achou || (i.texto == QLatin1String("Cimento") && qAbs(i.caixa.top() - m.y) < 1);
        QVERIFY(achou);
        QCOMPARE(caixa::RelLivro::MarcadorDoDia(D("09-12-2010")), QStringLiteral("Dezembro/2010\\09/12/2010"));
    }

    // A list over several pages: the column titles and "Página N de M" on each page, the header
    // on each, every row once, and the closing balance after the last row.
    void variasPaginas() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        teste::LivroMarco(*b);
        // More rows than one part of the read holds, all on one day: the parts keep the code order.
        {
            comum::Transacao t(*b);
            for (int i = 1; i <= 900; ++i)
                b->executa("INSERT INTO Ordalim (Categoria, Historico, Divisao, Entrada, Valor, Data, Marca) "
                           "VALUES (20, ?, 0, 0, 1, '2009-03-20', 0)",
                           {QStringLiteral("Pagamento %1").arg(i)});
            t.confirma();
        }
        const Gerado g = GeraCaixa(*b, Visao::Todos, D("01-03-2009"), D("31-03-2009"));
        QVERIFY(g.doc.paginas() >= 3);
        const QString total = QString::number(g.doc.paginas());
        for (int p = 0; p < g.doc.paginas(); ++p) {
            const QStringList t = g.doc.textos(p);
            QCOMPARE(t.mid(0, 2),
                     (QStringList{"Relatório do Livro Caixa", "Impresso: segunda-feira, 31 de agosto de 2009"}));
            // The opening balance on the first page only, and no room kept for it on the others.
            QCOMPARE(t.filter("Saldo Inicial").size(), p == 0 ? 1 : 0);
            QVERIFY2(t.contains("Histórico") && t.contains("Saída"), qPrintable(QString::number(p)));
            QCOMPARE(t.mid(t.size() - 4), (QStringList{"Página", QString::number(p + 1), "de", total}));
        }
        QCOMPARE(Linhas(g.doc).size(), 907);
        QStringList pagamentos;
        for (int i = 1; i <= 900; ++i)
            pagamentos << QStringLiteral("20-03-2009|Pagamento %1||1,00").arg(i);
        QCOMPARE(Linhas(g.doc).filter("Pagamento "), pagamentos);
        SalvaPaginas(g.doc, QStringLiteral("paginas"));
        QCOMPARE(g.doc.marcadores().size(), 907);
        QCOMPARE(Textos(g.doc).filter("Saldo Inicial").size(), 1);
        QCOMPARE(g.doc.textos(g.doc.paginas() - 1).filter("Saldo no fim"),
                 QStringList{"Saldo no fim do Período: -975,14"});

        // The same month marked: the difference once, after the last row.
        comum::CriaProcuraPrivada(*b);
        b->executa("INSERT INTO temp.Procura (Codigo, Marca) SELECT Codigo, -1 FROM Ordalim");
        const Gerado m = GeraMarca(*b);
        QCOMPARE(m.doc.paginas(), g.doc.paginas());
        QCOMPARE(Textos(m.doc).filter("Diferença"), QStringList{"Diferença entre Entrada - Saída : -1.975,14"});
        QCOMPARE(m.doc.textos(m.doc.paginas() - 1).filter("Diferença").size(), 1);
        QCOMPARE(Linhas(m.doc), Linhas(g.doc));
        SalvaPaginas(m.doc, QStringLiteral("paginas_marcados"));
    }

    // Landscape printer: the question; Yes prints portrait, No keeps landscape; the printer gets
    // its orientation back when the preview closes.
    void orientacao_data() {
        QTest::addColumn<bool>("marcados");
        QTest::addColumn<bool>("paisagem");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<int>("documento");
        QTest::newRow("portrait: no question") << false << false << 0 << int(comum::Orientacao::Retrato);
        QTest::newRow("landscape, Yes") << false << true << int(comum::vb::Yes) << int(comum::Orientacao::Retrato);
        QTest::newRow("landscape, No") << false << true << int(comum::vb::No) << int(comum::Orientacao::Paisagem);
        QTest::newRow("marked, landscape, No")
            << true << true << int(comum::vb::No) << int(comum::Orientacao::Paisagem);
    }
    void orientacao() {
        QFETCH(bool, marcados);
        QFETCH(bool, paisagem);
        QFETCH(int, resposta);
        QFETCH(int, documento);
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Marcados(*b);
        const comum::Orientacao antes = paisagem ? comum::Orientacao::Paisagem : comum::Orientacao::Retrato;
        comum::DefineOrientacaoDaImpressora(antes);
        if (resposta) falsos.mensagens.respostas << resposta;
        const Gerado g = marcados ? GeraMarca(*b) : GeraCaixa(*b, Visao::Todos, D("01-03-2009"), D("31-03-2009"));
        QCOMPARE(int(g.doc.orientacao()), documento);
        QCOMPARE(g.doc.tamanho().width() > g.doc.tamanho().height(), documento == int(comum::Orientacao::Paisagem));
        QCOMPARE(comum::OrientacaoDaImpressora(), antes);
        QCOMPARE(falsos.mensagens.mostradas.size(), paisagem ? 1 : 0);
        if (paisagem) {
            QCOMPARE(falsos.mensagens.ultima().titulo, QStringLiteral("Orientação do Papel"));
            QCOMPARE(falsos.mensagens.ultima().texto, comum::TextoPerguntaOrientacao());
            QCOMPARE(falsos.mensagens.ultima().botoes(), int(comum::vb::YesNo));
        }
        QCOMPARE(Linhas(g.doc).size(), marcados ? 4 : 7);
        SalvaPaginas(g.doc, QStringLiteral("orientacao_%1").arg(QTest::currentDataTag()).replace(' ', '_'));
    }

    // The window's commands: ID_RelCaixa asks the period and shows the period report under the
    // window's view; a cancelled picker shows nothing; ID_Filtrado shows the marked entries.
    void pelaJanela_data() {
        QTest::addColumn<QString>("visao");
        QTest::addColumn<QString>("comando");
        QTest::addColumn<bool>("confirma");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("rotulo");
        QTest::addColumn<QString>("saldo");
        QTest::newRow("period, all") << "ID_Todos"
                                     << "ID_RelCaixa" << true << "Relatório do Livro Caixa"
                                     << "Relatório do Livro Caixa"
                                     << "Saldo no fim do Período: -75,14";
        QTest::newRow("period, receipts") << "ID_Entradas"
                                          << "ID_RelCaixa" << true << "Relatório do Livro Caixa"
                                          << "Livro Caixa - Só Entradas"
                                          << "Saldo no fim do Período: 1.160,23";
        QTest::newRow("period cancelled") << "ID_Todos"
                                          << "ID_RelCaixa" << false << ""
                                          << ""
                                          << "";
        QTest::newRow("marked") << "ID_Saidas"
                                << "ID_Filtrado" << true << "Relatório do Livro Caixa Filtrado"
                                << "Relatório do Livro Caixa Filtrado"
                                << "Diferença entre Entrada - Saída : -1.074,34";
    }
    void pelaJanela() {
        QFETCH(QString, visao);
        QFETCH(QString, comando);
        QFETCH(bool, confirma);
        QFETCH(QString, titulo);
        QFETCH(QString, rotulo);
        QFETCH(QString, saldo);
        comum::DataPeriodo::descarta();
        teste::JanelaLivro j(Marcados);
        QVERIFY(j.carregou);
        if (visao != QLatin1String("ID_Todos")) QVERIFY(j.clica(qPrintable(visao)));
        QStringList abertos;
        QString visto;
        QStringList textos;
        const auto preview = [&](QWidget* w) {
            abertos << (w ? QString::fromLatin1(w->metaObject()->className()) : QStringLiteral("nenhuma"));
            if (auto* v = qobject_cast<comum::Visualiza*>(w)) {
                visto = v->windowTitle();
                if (const Documento* d = v->Visual()->documento()) textos = Textos(*d);
                v->reject();
            } else if (auto* d = qobject_cast<QDialog*>(w)) {
                d->reject();
            }
        };
        if (comando == QLatin1String("ID_RelCaixa")) {
            teste::QuandoModal([&](QWidget* w) {
                abertos << (w ? QString::fromLatin1(w->metaObject()->className()) : QStringLiteral("nenhuma"));
                auto* p = qobject_cast<comum::DataPeriodo*>(w);
                if (!p) {
                    if (w) w->close();
                    return;
                }
                if (!confirma) {
                    p->findChild<QPushButton*>(QStringLiteral("Botao0"))->click();
                    return;
                }
                // A free period, so the picker keeps the dates as typed.
                p->findChild<QRadioButton*>(QStringLiteral("Opcao5"))->click();
                p->findChild<comum::CampoData*>(QStringLiteral("Datas0"))->DefineTexto(QStringLiteral("01-03-2009"));
                p->findChild<comum::CampoData*>(QStringLiteral("Datas1"))->DefineTexto(QStringLiteral("31-03-2009"));
                teste::QuandoModal(preview);
                p->findChild<QPushButton*>(QStringLiteral("Botao1"))->click();
            });
        } else {
            teste::QuandoModal(preview);
        }
        QVERIFY(j.clica(qPrintable(comando)));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(!comum::programa().FoiConfirmado);
        if (!confirma) {
            QCOMPARE(abertos, QStringList{"comum::DataPeriodo"});
            return;
        }
        QCOMPARE(abertos.last(), QStringLiteral("comum::Visualiza"));
        QCOMPARE(visto, titulo);
        QCOMPARE(textos.value(0), rotulo);
        QVERIFY2(textos.contains(saldo), qPrintable(textos.join(" / ")));
        if (comando == QLatin1String("ID_RelCaixa"))
            QVERIFY(textos.contains(QStringLiteral("Período de 01-03-2009 à 31-03-2009")));
    }

    // One document printed to PDF as the preview prints it, with a history of 100 characters that
    // wraps inside its column. REL_CAIXA_PDF keeps the file and page images in that folder.
    void imprimeEmPdf() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        TresMeses(*b);
        const QString longo = QString(QStringLiteral("Pagamento de frete com descarga na obra ")).repeated(3).left(100);
        b->executa("INSERT INTO Ordalim (Categoria, Historico, Divisao, Entrada, Valor, Data, Marca) "
                   "VALUES (20, ?, 0, 0, 1234567.89, '2009-03-20', 0)",
                   {longo});
        QTemporaryDir tmp;
        const QString pasta = qEnvironmentVariable("REL_CAIXA_PDF", tmp.path());
        // A company logo wider than its box, kept in proportion.
        QImage logo(600, 150, QImage::Format_RGB32);
        logo.fill(QColor(40, 90, 160));
        QVERIFY(logo.save(pasta + QStringLiteral("/logo.png")));
        caixa::RelCaixa r(*b, pasta + QStringLiteral("/logo.png"), Visao::Todos, Moeda::deInteiro(1000),
                          D("01-01-2009"), D("30-04-2009"));
        const Gerado g{r.gera(), {}, {}, r.falhou()};
        r.fecha();
        QVERIFY(!g.falhou);
        QVERIFY(std::any_of(g.doc.pagina(0).itens.cbegin(), g.doc.pagina(0).itens.cend(), [](const comum::Item& i) {
            return i.tipo == comum::TipoItem::Figura && !i.figura.isNull();
        }));
        // The long history is printed whole, over more than one line, within its column.
        bool inteiro = false;
        for (const comum::Item& i : g.doc.pagina(0).itens)
            if (i.texto == longo) {
                inteiro = true;
                QVERIFY(i.quebraLinhas);
                QVERIFY(i.caixa.height() > 400);
                QVERIFY(i.caixa.right() < Margem + 6450);
            }
        QVERIFY(inteiro);
        QVERIFY(Linhas(g.doc).contains("20-03-2009|" + longo + "||1.234.567,89"));

        const QString arquivo = pasta + QStringLiteral("/livro_caixa.pdf");
        {
            QPdfWriter pdf(arquivo);
            QVERIFY(g.doc.imprime(pdf));
        }
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.read(5).startsWith("%PDF"));
        SalvaPaginas(g.doc, QStringLiteral("livro_caixa"));
    }

private:
    static QDate CDate(const QString& t) { return comum::CDate(t); }
};

QTEST_MAIN(TstRelCaixa)
#include "tst_rel_caixa.moc"
