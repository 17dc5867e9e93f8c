// The payables program's period data and its printed and charted views of it: the five Consulta
// builders (period bounds, open or paid, quotes and person-less documents left out, Credito), the
// private Consulta of each connection and of two PCs at once, the day sums (zero days, null fees,
// date order across 2030), the period reports' pages (lines, running balance, page sums of the
// lines printed, headings on every page, "Continua..." and "Relatório Completo", the empty
// period), the four single-kind reports' differences, the instalment statement (days late, the two
// amount columns, totals, the person block and its fall-backs, unsaved edits) and the chart's
// series, titles, panes, hatching and zoom.
#include "core/BancoDados.h"
#include "core/Consultas.h"
#include "core/Documento.h"
#include "core/VB.h"
#include "reports/OrientacaoPapel.h"
#include "schema/Esquema.h"
#include "reports/RelContas.h"
#include "reports/RelPagtos.h"
#include "reports/RelTesmira.h"
#include "reports/Relatorios.h"
#include "testing/DoisEscritores.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "testing/Modais.h"
#include "ui/GrafBarra.h"
#include "ui/GraficoBarra.h"
#include "ui/ImprimeRelatorio.h"
#include "testing/ImpressaoGrafico.h"
#include "ui/Visualiza.h"
#include "ui/VisualizaVisor.h"
#include <QAreaSeries>
#include <QChart>
#include <QCheckBox>
#include <QDateTimeAxis>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QPushButton>
#include <QRegularExpression>
#include <QValueAxis>
#include <QSqlQuery>
#include <QtTest>
#include <limits>
#include <stdexcept>

using comum::BancoDados;
using comum::Documento;
using comum::Moeda;
using pagar::SomaDiaria;

namespace {

const QDate De(2009, 8, 1);
const QDate Ate(2009, 8, 31);

qint64 Reais(double r) {
    return qRound64(r * 10000);
}

// People, documents and instalments in every state around August 2009:
//   sale 1, an order of Ana: due 31-07 (before), 01-08 (first day), 15-08 (null fee), 31-08 (last
//     day, paid 15-09, fee 5,00), 01-09 (after);
//   sale 2, a quote of Ana; sale 3, an order without a customer; both due in August;
//   sale 4, an order of a customer since removed: due 20-08;
//   purchase 1 of Beto: due 15-08 (fee 1,50), 20-08 (paid 01-07, before the period), 20-07 (paid
//     10-08, inside the period but due before it);
//   purchase 2 without a supplier: due 12-08.
void Carteira(BancoDados& b) {
    b.executa("INSERT INTO Cidades (Codigo, Nome, Estado) VALUES (1, 'São Paulo', 'SP'), (2, 'Campinas', 'SP')");
    b.executa("INSERT INTO Clientes (Codigo, Tipo, Nome, EndCom, Fone, BairroCom, CidadeCom, EndRes, Fax, BairroRes, "
              "CidadeRes) VALUES (1, 0, 'Ana Souza', 'Rua A, 10', '(011) 55 1234-5678', 'Centro', 1, 'Rua B, 20', "
              "'(0__) __ ____-____', 'Vila Nova', 2), "
              "(2, 1, 'Beto Ltda', 'Av. C, 30', '(0__) __ ____-____', 'Distrito', 2, '', '(019) 32 1111-2222', '', 7)");
    b.executa(
        "INSERT INTO Venda (Codigo, NumeroDocumento, CodigoCliente, Venda, TaxaJuro) VALUES "
        "(1, 'MAA0001', 1, -1, 2.5), (2, 'OAA0001', 1, 0, 0), (3, 'MAA0002', 0, -1, 0), (4, 'MAA0003', 99, -1, 0)");
    b.executa("INSERT INTO Compra (Codigo, NumeroDocumento, CodigoFornecedor) VALUES (1, 'NF-123', 2), (2, 'NF-9', 0)");
    const QString vp = QStringLiteral("INSERT INTO VendaPagamentos (Codigo, DataVencto, DataPagto, NumeroDup, "
                                      "ValorPagto, ValorMora, Pagou) VALUES (?, ?, ?, ?, ?, ?, ?)");
    const QVariant nulo;
    b.executa(vp, {1, "2009-07-31", nulo, "1/5", Reais(50), 0, 0});
    b.executa(vp, {1, "2009-08-01", nulo, "2/5", Reais(100), 0, 0});
    b.executa(vp, {1, "2009-08-15", nulo, "3/5", Reais(30), nulo, 0});
    b.executa(vp, {1, "2009-08-31", "2009-09-15", "4/5", Reais(200), Reais(5), -1});
    b.executa(vp, {1, "2009-09-01", nulo, "5/5", Reais(60), 0, 0});
    b.executa(vp, {2, "2009-08-10", nulo, "", Reais(999), 0, 0});
    b.executa(vp, {3, "2009-08-10", nulo, "", Reais(888), 0, 0});
    b.executa(vp, {4, "2009-08-20", nulo, "", Reais(40), 0, 0});
    const QString cp = QString(vp).replace(QStringLiteral("VendaPagamentos"), QStringLiteral("CompraPagamentos"));
    b.executa(cp, {1, "2009-08-15", nulo, "", Reais(70), Reais(1.5), 0});
    b.executa(cp, {1, "2009-08-20", "2009-07-01", "", Reais(80), 0, -1});
    b.executa(cp, {1, "2009-07-20", "2009-08-10", "", Reais(90), 0, -1});
    b.executa(cp, {2, "2009-08-12", nulo, "", Reais(777), 0, 0});
}

// Consulta's rows as "code|due date|R" (receivable) or "|P", in due-date order.
QStringList Consulta(BancoDados& b) {
    QStringList r;
    QSqlQuery q = b.consulta("SELECT Codigo, DataVencto, Credito FROM Consulta ORDER BY DataVencto, Credito, Codigo");
    while (q.next())
        r << QStringLiteral("%1|%2|%3")
                 .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toInt() != 0 ? "R" : "P");
    return r;
}

using Construtor = void (*)(BancoDados&, const QDate&, const QDate&);

// The detail lines of a page: the rows of texts whose first text, at the left margin, is a
// "dd-mm-yyyy" date; the texts of one row left to right, joined by "|".
QStringList Linhas(const Documento& d, int pagina = 0) {
    static const QRegularExpression data(QStringLiteral("^\\d\\d-\\d\\d-\\d\\d\\d\\d$"));
    QMap<qint64, QList<QPair<double, QString>>> porAltura;
    for (const comum::Item& it : d.pagina(pagina).itens)
        if (it.tipo == comum::TipoItem::Texto && !it.texto.trimmed().isEmpty())
            porAltura[qRound64(it.caixa.top())].append({it.caixa.left(), it.texto});
    QStringList r;
    for (auto& linha : porAltura) {
        std::sort(linha.begin(), linha.end());
        if (qAbs(linha.first().first - 1440) > 1 || !data.match(linha.first().second).hasMatch()) continue;
        QStringList textos;
        for (const auto& t : linha)
            textos << t.second;
        r << textos.join(u'|');
    }
    return r;
}

// The texts of a page after "Soma", up to "Página".
QStringList Somas(const QStringList& textos) {
    const int i = textos.indexOf(QStringLiteral("Soma"));
    if (i < 0) return {};
    QStringList r;
    for (int j = i + 1; j < textos.size() && textos.at(j) != QStringLiteral("Página"); ++j)
        r << textos.at(j);
    return r;
}

QString Dump(const Documento& d) {
    QString r;
    for (int p = 0; p < d.paginas(); ++p)
        r += QStringLiteral("[pág %1] ").arg(p + 1) + d.textos(p).join(QStringLiteral(" / ")) + u'\n';
    return r;
}

pagar::LinhaPagto Parcela(const char* vencto, const char* pagto, double valor) {
    pagar::LinhaPagto l;
    l.DataVencto = QString::fromLatin1(vencto);
    l.DataPagto = QString::fromLatin1(pagto);
    l.ValorPagto = Moeda::deDezMilesimos(Reais(valor));
    return l;
}

} // namespace

class TstPagarRelatorios : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void construtores_data() {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QStringList>("linhas");
        // Bounds included, quotes and person-less documents never, a removed person's order kept,
        // a paid instalment by its due date wherever it was paid.
        QTest::newRow("abertas de venda e compra (4)")
            << 4 << QStringList{"1|2009-08-01|R", "1|2009-08-15|R", "1|2009-08-15|P", "4|2009-08-20|R"};
        QTest::newRow("a pagar (5)") << 5 << QStringList{"1|2009-08-15|P"};
        QTest::newRow("a receber (6)") << 6 << QStringList{"1|2009-08-01|R", "1|2009-08-15|R", "4|2009-08-20|R"};
        QTest::newRow("pagas, pagas antes do período (7)") << 7 << QStringList{"1|2009-08-20|P"};
        QTest::newRow("recebidas no último dia, pagas depois (8)") << 8 << QStringList{"1|2009-08-31|R"};
    }
    void construtores() {
        QFETCH(int, numero);
        QFETCH(QStringList, linhas);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Carteira(*b);
        // A previous report's rows go: each builder replaces the whole content.
        QVERIFY(pagar::MontandoConsultaDoRelatorio(numero == 4 ? 8 : 4, *b, De, Ate));
        QVERIFY(pagar::MontandoConsultaDoRelatorio(numero, *b, De, Ate));
        QCOMPARE(Consulta(*b), linhas);
        // Every column copied, the fee's null kept for the sums to handle.
        if (numero == 6)
            QCOMPARE(b->valor("SELECT NumeroDup || '/' || ValorPagto || '/' || COALESCE(ValorMora, 'nulo') FROM "
                              "Consulta WHERE DataVencto = '2009-08-15'")
                         .toString(),
                     QStringLiteral("3/5/300000/nulo"));
        QVERIFY(!pagar::MontandoConsultaDoRelatorio(3, *b, De, Ate));
        QCOMPARE(Consulta(*b), linhas);
    }

    void umDiaEUmAnoDepoisDe2029() {
        // A one-day period holds that day's instalments with any time of day; dates after 2029 are
        // real dates, not two-digit years.
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Carteira(*b);
        b->executa("INSERT INTO VendaPagamentos (Codigo, DataVencto, ValorPagto, ValorMora) VALUES "
                   "(1, '2031-03-05 10:30:00', 10000, 0), (1, '2029-03-05', 10000, 0)");
        pagar::MontandoConsultaReceber(*b, QDate(2031, 3, 5), QDate(2031, 3, 5));
        QCOMPARE(Consulta(*b), QStringList{"1|2031-03-05 10:30:00|R"});
        {
            // The report reads that stored day as its date, whatever the time.
            comum::teste::InstalaFalsos falsos;
            pagar::RelReceber rel(*b, {}, QDate(2031, 3, 5), QDate(2031, 3, 5));
            QCOMPARE(Linhas(rel.gera()), QStringList{"05-03-2031|qua|MAA0001|Ana Souza|1,00|1,00"});
        }
        pagar::MontandoConsultaReceber(*b, QDate(2029, 1, 1), QDate(2031, 12, 31));
        QCOMPARE(Consulta(*b).size(), 2);
        const QList<SomaDiaria> s = pagar::SomarContas(*b, QDate(2029, 1, 1), QDate(2031, 12, 31));
        QCOMPARE(s.size(), 2);
        QCOMPARE(s.at(0).Data, QDate(2029, 3, 5));
        QCOMPARE(s.at(1).Data, QDate(2031, 3, 5));
    }

    void abertasPeloIndiceDasAbertas_data() {
        QTest::addColumn<int>("numero");
        QTest::newRow("open receivables and payables") << 4;
        QTest::newRow("open payables") << 5;
        QTest::newRow("open receivables") << 6;
    }

    void abertasPeloIndiceDasAbertas() {
        // Each part of an open report is read through the index of unpaid instalments in due-date
        // order, so the first page does not wait for every paid instalment of the period to be
        // passed over, nor for the period's open ones to be sorted whole (the rows of one due date
        // are put in order as they come).
        QFETCH(int, numero);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        const QList<pagar::ParteConsulta> partes =
            pagar::PartesDoRelatorio(*b, numero, QDate(2000, 1, 1), QDate(2026, 12, 31));
        QVERIFY(!partes.isEmpty());
        for (const pagar::ParteConsulta& p : partes) {
            QSqlQuery q = b->consulta("EXPLAIN QUERY PLAN SELECT p.Codigo FROM " + p.origem + " WHERE " + p.condicao +
                                          " ORDER BY p.DataVencto, p.rowid",
                                      p.parametros);
            QStringList plano;
            while (q.next())
                plano << q.value(3).toString();
            const QString indice = p.credito ? "ix_VendaPagamentos_Abertas" : "ix_CompraPagamentos_Abertas";
            QVERIFY2(plano.join('\n').contains("USING INDEX " + indice), qPrintable(plano.join('\n')));
            QVERIFY2(!plano.join('\n').contains("TEMP B-TREE FOR ORDER BY"), qPrintable(plano.join('\n')));
        }
    }

    void semIndiceDasAbertas() {
        // A file a start could not give the open instalments' index (read-only, or locked by another
        // PC) still makes every open report, the same, through the index of due dates.
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Carteira(*b);
        for (const int numero : {4, 5, 6}) {
            const QStringList antes = Linhas(pagar::CriaRelatorioPeriodo(numero, *b, De, Ate, {})->gera());
            QVERIFY(!antes.isEmpty());
            b->executa("DROP INDEX ix_VendaPagamentos_Abertas");
            b->executa("DROP INDEX ix_CompraPagamentos_Abertas");
            auto rel = pagar::CriaRelatorioPeriodo(numero, *b, De, Ate, {});
            const Documento d = rel->gera();
            QVERIFY2(!rel->falhou(), qPrintable(rel->erro()));
            QCOMPARE(Linhas(d), antes);
            QVERIFY(pagar::MontandoConsultaDoRelatorio(numero, *b, De, Ate));
            QVERIFY(!Consulta(*b).isEmpty());
            QCOMPARE(esquema::CriaIndicesQueFaltam(*b), 2);
        }
        QVERIFY(falsos.mensagens.mostradas.isEmpty());
    }

    void umVencimentoNaOrdemGravada_data() {
        QTest::addColumn<int>("numero");
        QTest::newRow("open receivables") << 6;
        QTest::newRow("open payables") << 5;
    }

    void umVencimentoNaOrdemGravada() {
        // The rows of one due date come in the order they were saved, whatever their documents'
        // codes (the index of open instalments holds them by code), also past a part read: 900
        // rows of one day saved by turns for a document of a higher code and one of a lower.
        QFETCH(int, numero);
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Carteira(*b);
        const bool venda = numero == 6;
        b->executa(venda ? "INSERT INTO Venda (Codigo, NumeroDocumento, CodigoCliente, Venda) VALUES (9, 'MAA0009', 1, -1)"
                         : "INSERT INTO Compra (Codigo, NumeroDocumento, CodigoFornecedor) VALUES (9, 'NF-999', 2)");
        QStringList gravados;
        b->executa("BEGIN");
        for (int i = 0; i < 900; ++i) {
            const int codigo = i % 2 == 0 ? 9 : 1;
            b->executa(QStringLiteral("INSERT INTO %1 (Codigo, DataVencto, ValorPagto) VALUES (?, '2009-08-25', 10000)")
                           .arg(venda ? "VendaPagamentos" : "CompraPagamentos"),
                       {codigo});
            gravados << (codigo == 9 ? (venda ? "MAA0009" : "NF-999") : (venda ? "MAA0001" : "NF-123"));
        }
        b->executa("COMMIT");
        const Documento d = pagar::CriaRelatorioPeriodo(numero, *b, De, Ate, {})->gera();
        QStringList numeros;
        for (int p = 0; p < d.paginas(); ++p)
            for (const QString& l : Linhas(d, p))
                if (l.startsWith("25-08-2009")) numeros << l.split(u'|').at(2);
        QCOMPARE(numeros, gravados);
    }

    void consultaDeCadaConexao() {
        // Two reports run at once on two connections each see their own rows, and the shared table
        // is never written.
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto a = dados.abre();
        Carteira(*a);
        auto b = dados.abre();
        pagar::MontandoConsulta(*a, De, Ate);
        pagar::MontandoConsultaPagas(*b, De, Ate);
        QCOMPARE(Consulta(*a).size(), 4);
        QCOMPARE(Consulta(*b), QStringList{"1|2009-08-20|P"});
        QCOMPARE(a->valor("SELECT COUNT(*) FROM main.Consulta").toInt(), 0);
        pagar::RelTesmira rel(*a, {}, De, Ate);
        QCOMPARE(Linhas(rel.gera()).size(), 4);
    }

    void consultaDeDoisPCs() {
        // Two programs build their reports over and over at once, each with its own period: each
        // always reads back exactly its own rows, and busy waits never fail a build.
        comum::teste::DoisEscritores escritores([](BancoDados& b, const comum::teste::Execucao& e) {
            const QDate de = e.escritor == 0 ? De : QDate(2009, 7, 1);
            const QDate ate = e.escritor == 0 ? Ate : QDate(2009, 7, 31);
            pagar::MontandoConsulta(b, de, ate);
            const int esperadas = e.escritor == 0 ? 4 : 1;
            const int achadas = b.valor("SELECT COUNT(*) FROM Consulta").toInt();
            if (achadas != esperadas)
                throw std::runtime_error(
                    QStringLiteral("%1 linhas em vez de %2").arg(achadas).arg(esperadas).toStdString());
        });
        comum::teste::PastaDadosTeste dados;
        {
            auto b = dados.abre();
            Carteira(*b);
        }
        const QString falha = escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const auto&) {
            const int n = b.valor("SELECT COUNT(*) FROM Consulta").toInt();
            return n == 0 ? QString() : QStringLiteral("%1 linhas na tabela comum").arg(n);
        });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    void somasDoPeriodo() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Carteira(*b);
        pagar::MontandoConsulta(*b, De, Ate);
        // The null fee counts 0 (30,00 kept), the fee is added (71,50), one entry per day and side,
        // the receivable first on a shared day.
        const QList<SomaDiaria> esperadas = {
            {QDate(2009, 8, 1), Moeda::deInteiro(100), true},
            {QDate(2009, 8, 15), Moeda::deInteiro(30), true},
            {QDate(2009, 8, 15), Moeda::deCentavos(7150), false},
            {QDate(2009, 8, 20), Moeda::deInteiro(40), true},
        };
        QCOMPARE(pagar::SomarContas(*b, De, Ate), esperadas);
        // The sums keep to their period, and an empty one has no entry.
        QCOMPARE(pagar::SomarContas(*b, QDate(2009, 8, 2), QDate(2009, 8, 15)).size(), 2);
        pagar::MontandoConsulta(*b, QDate(2010, 1, 1), QDate(2010, 1, 31));
        QVERIFY(pagar::SomarContas(*b, QDate(2010, 1, 1), QDate(2010, 1, 31)).isEmpty());
    }

    void somasDeDiasZerados() {
        // A day whose receivables add up to zero has no receivable entry but keeps its payable one.
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        pagar::CriaConsultaPrivada(*b);
        b->executa("INSERT INTO Consulta (Codigo, DataVencto, ValorPagto, ValorMora, Credito) VALUES "
                   "(1, '2009-05-12', 10000, NULL, -1), (2, '2009-05-03', 20000, 0, 0), "
                   "(3, '2009-05-07', 0, 0, -1), (4, '2009-05-07', 5000, 0, 0), (5, '2009-04-30', 0, 10000, -1)");
        const QList<SomaDiaria> esperadas = {
            {QDate(2009, 4, 30), Moeda::deInteiro(1), true},
            {QDate(2009, 5, 3), Moeda::deInteiro(2), false},
            {QDate(2009, 5, 7), Moeda::deCentavos(50), false},
            {QDate(2009, 5, 12), Moeda::deInteiro(1), true},
        };
        QCOMPARE(pagar::SomarContas(*b, QDate(2009, 4, 1), QDate(2009, 5, 31)), esperadas);
    }

    void ordenaContas() {
        // Date order, whatever order the passes appended them; a day's receivable stays first.
        QList<SomaDiaria> s = {{QDate(2009, 5, 12), Moeda::deInteiro(1), true},
                               {QDate(2031, 1, 2), Moeda::deInteiro(2), true},
                               {QDate(2009, 5, 3), Moeda::deInteiro(3), false},
                               {QDate(2009, 5, 12), Moeda::deInteiro(4), false},
                               {QDate(2009, 4, 30), Moeda::deInteiro(5), false}};
        pagar::OrdenaContas(s);
        QList<int> valores;
        for (const SomaDiaria& d : s)
            valores << int(d.Valor.paraDouble());
        QCOMPARE(valores, (QList<int>{5, 3, 1, 4, 2}));
    }

    void valoresDasLinhas_data() {
        QTest::addColumn<qint64>("dezMilesimos");
        QTest::addColumn<QString>("texto");
        QTest::newRow("zero") << qint64(0) << "0,00";
        QTest::newRow("meio centavo sobe") << qint64(50) << "0,01";
        QTest::newRow("abaixo do meio") << qint64(49) << "0,00";
        QTest::newRow("negativo que arredonda a zero") << qint64(-49) << "0,00";
        QTest::newRow("meio centavo negativo") << qint64(-50) << "-0,01";
        QTest::newRow("milhar") << qint64(12345678) << "1.234,57";
        QTest::newRow("vai um até o milhar") << qint64(9999950) << "1.000,00";
        QTest::newRow("milhões negativos") << qint64(-98765432109876) << "-9.876.543.210,99";
        QTest::newRow("o maior") << std::numeric_limits<qint64>::max() << "922.337.203.685.477,58";
        QTest::newRow("o menor") << std::numeric_limits<qint64>::min() << "-922.337.203.685.477,58";
    }
    void valoresDasLinhas() {
        // The reports' amounts read as the suite's pattern reads them, written as any other number.
        QFETCH(qint64, dezMilesimos);
        QFETCH(QString, texto);
        const Moeda m = Moeda::deDezMilesimos(dezMilesimos);
        QCOMPARE(comum::Format(m, "##,##0.00"), texto);
        QCOMPARE(comum::Format(m, "#,##0.00"), texto);
        const quint64 mag = dezMilesimos < 0 ? 0 - quint64(dezMilesimos) : quint64(dezMilesimos);
        const QString exato = QStringLiteral("%1%2,%3")
                                  .arg(dezMilesimos < 0 ? "-" : "")
                                  .arg(mag / 10000)
                                  .arg(mag % 10000, 4, 10, QLatin1Char('0'));
        QCOMPARE(comum::Format(exato, "##,##0.00"), texto);
    }

    void relTesmira() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Carteira(*b);
        pagar::MontandoConsulta(*b, De, Ate);
        auto rel = pagar::CriaRelatorioPeriodo(4, *b, De, Ate, {});
        QVERIFY(rel);
        QCOMPARE(rel->Caption, QStringLiteral("Relatório de Contas a Pagar e Receber"));
        const Documento d = rel->gera();
        QVERIFY2(!rel->falhou(), qPrintable(rel->erro()));
        QCOMPARE(d.paginas(), 1);
        const QStringList t = d.textos(0);
        QVERIFY2(t.contains("Contas a Pagar e Receber"), qPrintable(Dump(d)));
        QVERIFY(t.contains("Impresso: " + comum::Format(QDate(2009, 8, 31), "Long Date")));
        QVERIFY(t.contains("Período: De 01-08-2009 a 31-08-2009"));
        for (const char* titulo : {"Data Vencto.", "Cliente/Fornecedor", "Crédito", "Débito", "Saldo"})
            QVERIFY2(t.contains(QString::fromUtf8(titulo)), titulo);
        // Weekday after the date in lower case; the credit or the debit column; the balance runs
        // on; the removed customer prints no name.
        QCOMPARE(Linhas(d),
                 (QStringList{"01-08-2009|sáb|Ana Souza|100,00|100,00", "15-08-2009|sáb|Ana Souza|30,00|130,00",
                              "15-08-2009|sáb|Beto Ltda|71,50|58,50", "20-08-2009|qui|40,00|98,50"}));
        QCOMPARE(Somas(t), (QStringList{"170,00", "71,50", "98,50"}));
        QVERIFY(t.contains("Relatório Completo"));
        QVERIFY(!t.contains("Continua..."));
        QVERIFY(falsos.mensagens.mostradas.isEmpty());
    }

    void paginasDoPeriodo() {
        // Pages after the first repeat the headings; each page's sums are those of the lines printed
        // up to it; every page but the last says "Continua...".
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Carteira(*b);
        for (int i = 0; i < 120; ++i)
            b->executa("INSERT INTO CompraPagamentos (Codigo, DataVencto, ValorPagto) VALUES (1, ?, 10000)",
                       {QDate(2009, 8, 2 + i % 28).toString(Qt::ISODate)});
        pagar::MontandoConsultaPagar(*b, De, Ate);
        pagar::RelPagar rel(*b, {}, De, Ate);
        const Documento d = rel.gera();
        QVERIFY2(d.paginas() >= 3, qPrintable(Dump(d)));
        int impressas = 0;
        for (int p = 0; p < d.paginas(); ++p) {
            const QStringList t = d.textos(p);
            const QStringList linhas = Linhas(d, p);
            QVERIFY(!linhas.isEmpty());
            QVERIFY2(t.contains("Nome do Fornecedor"), qPrintable(QString::number(p)));
            impressas += int(linhas.size());
            // Every line is 1,00 except the fixture's 71,50 on 15-08.
            Moeda soma;
            for (int q = 0; q <= p; ++q)
                for (const QString& l : Linhas(d, q))
                    soma += comum::MoedaBR(l.split(u'|').at(4));
            const QString texto = comum::Format(soma, "##,##0.00");
            QCOMPARE(Somas(t), (QStringList{texto, texto}));
            QCOMPARE(linhas.last().split(u'|').last(), texto);
            const bool ultima = p == d.paginas() - 1;
            QCOMPARE(t.contains("Continua..."), !ultima);
            QCOMPARE(t.contains("Relatório Completo"), ultima);
            QVERIFY(t.contains(QString::number(d.paginas())));
        }
        QCOMPARE(impressas, 121);
    }

    void periodoVazio_data() {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("cabecalho");
        QTest::newRow("4") << 4 << "Contas à Pagar e Receber"
                           << "Cliente/Fornecedor";
        QTest::newRow("5") << 5 << "Contas à Pagar"
                           << "Vr. a Pagar";
        QTest::newRow("6") << 6 << "Contas à Receber"
                           << "Vr. a Receber";
        QTest::newRow("7") << 7 << "Contas Pagas"
                           << "Valor Pago";
        QTest::newRow("8") << 8 << "Contas Recebidas"
                           << "Crédito";
    }
    void periodoVazio() {
        // The message with the report's own title, then headings, no lines, empty sums, complete.
        QFETCH(int, numero);
        QFETCH(QString, titulo);
        QFETCH(QString, cabecalho);
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Carteira(*b);
        const QDate de(2010, 1, 1), ate(2010, 1, 31);
        pagar::MontandoConsultaDoRelatorio(numero, *b, de, ate);
        auto rel = pagar::CriaRelatorioPeriodo(numero, *b, de, ate, {});
        const Documento d = rel->gera();
        QCOMPARE(falsos.mensagens.mostradas.size(), 1);
        QCOMPARE(falsos.mensagens.ultima().texto, QStringLiteral("Não existe nenhum registro no período escolhido."));
        QCOMPARE(falsos.mensagens.ultima().titulo, titulo);
        QCOMPARE(d.paginas(), 1);
        const QStringList t = d.textos(0);
        QVERIFY2(t.contains(cabecalho), qPrintable(Dump(d)));
        QVERIFY(Linhas(d).isEmpty());
        QVERIFY(Somas(t).isEmpty());
        QVERIFY(t.contains("Relatório Completo"));
    }

    void relContas_data() {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("cabecalhos");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QString>("soma");
        // The paid reports show the payment date though the lines stand by due date.
        QTest::newRow("RelPagas") << 7 << "Relatório de Contas Pagas"
                                  << QStringList{"Contas Pagas",       "Pagamento",  "Núm. Docto.",
                                                 "Nome do Fornecedor", "Valor Pago", "Saldo"}
                                  << QStringList{"01-07-2009|qua|NF-123|Beto Ltda|80,00|80,00"} << "80,00";
        QTest::newRow("RelPagar") << 5 << "Relatório de Contas a Pagar"
                                  << QStringList{"Contas a Pagar", "Data Vencto.", "Nome do Fornecedor", "Vr. a Pagar"}
                                  << QStringList{"15-08-2009|sáb|NF-123|Beto Ltda|71,50|71,50"} << "71,50";
        QTest::newRow("RelRecebidas") << 8 << "Relatório de Contas Recebidas"
                                      << QStringList{"Contas Recebidas", "Recebimento", "Nome do Cliente", "Crédito"}
                                      << QStringList{"15-09-2009|ter|MAA0001|Ana Souza|205,00|205,00"} << "205,00";
        QTest::newRow("RelReceber") << 6 << "Relatório de Contas a Receber"
                                    << QStringList{"Contas a Receber", "Data Vencto.", "Nome do Cliente",
                                                   "Vr. a Receber"}
                                    << QStringList{"01-08-2009|sáb|MAA0001|Ana Souza|100,00|100,00",
                                                   "15-08-2009|sáb|MAA0001|Ana Souza|30,00|130,00",
                                                   "20-08-2009|qui|MAA0003|40,00|170,00"}
                                    << "170,00";
    }
    void relContas() {
        QFETCH(int, numero);
        QFETCH(QString, caption);
        QFETCH(QStringList, cabecalhos);
        QFETCH(QStringList, linhas);
        QFETCH(QString, soma);
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Carteira(*b);
        QVERIFY(pagar::MontandoConsultaDoRelatorio(numero, *b, De, Ate));
        auto rel = pagar::CriaRelatorioPeriodo(numero, *b, De, Ate, {});
        QCOMPARE(rel->Caption, caption);
        const Documento d = rel->gera();
        QVERIFY2(!rel->falhou(), qPrintable(rel->erro()));
        const QStringList t = d.textos(0);
        for (const QString& c : cabecalhos)
            QVERIFY2(t.contains(c), qPrintable(c + "\n" + Dump(d)));
        QCOMPARE(Linhas(d), linhas);
        // The amount sum and the balance sum are the running total.
        QCOMPARE(Somas(t), (QStringList{soma, soma}));
        QVERIFY(falsos.mensagens.mostradas.isEmpty());
    }

    void relPagtos_data() {
        QTest::addColumn<bool>("venda");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<qint64>("codigoParte");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QStringList>("presentes");
        QTest::addColumn<QStringList>("ausentes");
        // The name found without regard to letter case; the empty telephone mask prints nothing;
        // the rate with a decimal comma; the number laid out "&&&-&&&&" from the right.
        QTest::newRow("venda") << true << "ana souza" << qint64(0) << "MAA0001"
                               << QStringList{"Dados do Cliente",   "MAA-0001",        "Ana Souza",     "Rua A, 10",
                                              "(011) 55 1234-5678", "Centro",          "São Paulo",     "Rua B, 20",
                                              "Vila Nova",          "Campinas",        "Taxa de Juro:", "2,5% ao mês",
                                              "Parc.à Receber",     "Parc. Recebidas", "Valor à Pagar:"}
                               << QStringList{"(0__) __ ____-____", "Dados do Fornecedor"};
        // A supplier's longer number keeps every character, the dash before the last four; no rate;
        // a city code Cidades does not hold prints nothing.
        QTest::newRow("compra") << false << "Beto Ltda" << qint64(0) << "NF-12345"
                                << QStringList{"Dados do Fornecedor", "NF-1-2345",    "Beto Ltda",
                                               "Av. C, 30",           "Distrito",     "Campinas",
                                               "(019) 32 1111-2222",  "Parc.à Pagar", "Parc. Pagas",
                                               "Valor à Pagar:"}
                                << QStringList{"Taxa de Juro:", "% ao mês", "(0__) __ ____-____"};
        // A name not in Clientes: the document's person code, else an empty block.
        QTest::newRow("pelo código") << false << "Beto L" << qint64(2) << "123" << QStringList{"Beto Ltda", "-123"}
                                     << QStringList{};
        QTest::newRow("sem pessoa") << false << "Ninguém" << qint64(0) << "1" << QStringList{"Nome", "End.Cobr."}
                                    << QStringList{"Ninguém", "Beto Ltda", "Campinas"};
    }
    void relPagtos() {
        QFETCH(bool, venda);
        QFETCH(QString, nome);
        QFETCH(qint64, codigoParte);
        QFETCH(QString, numero);
        QFETCH(QStringList, presentes);
        QFETCH(QStringList, ausentes);
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Carteira(*b);
        pagar::DadosRelPagtos p;
        p.Venda = venda;
        p.NomeParte = nome;
        p.CodigoParte = codigoParte;
        p.NumeroDocumento = numero;
        p.DataDocumento = QStringLiteral("04-08-2009");
        p.Total = Moeda::deCentavos(123450);
        p.CodigoDocumento = venda ? 1 : 0;
        // Today is 31-08-2009: paid ten days late, open 31 days overdue, not yet due, paid early.
        p.Linhas = {Parcela("01-08-2009", "11-08-2009", 100), Parcela("31-07-2009", "", 50),
                    Parcela("10-09-2009", "", 25.005), Parcela("20-08-2009", "15-08-2009", 1000)};
        auto rel = pagar::CriaRelPagtos(*b, p, {});
        QCOMPARE(rel->Caption, QStringLiteral("Relação de Pagamentos"));
        const Documento d = rel->gera();
        QVERIFY2(!rel->falhou(), qPrintable(rel->erro()));
        const QStringList t = d.textos(0);
        for (const QString& s : presentes)
            QVERIFY2(t.contains(s), qPrintable(s + "\n" + Dump(d)));
        for (const QString& s : ausentes)
            QVERIFY2(!t.contains(s), qPrintable(s + "\n" + Dump(d)));
        QVERIFY(t.contains("Relação de Pagamentos"));
        QVERIFY(t.contains("Impresso: " + comum::Format(QDate(2009, 8, 31), "Long Date")));
        QVERIFY(t.contains("04-08-2009"));
        QVERIFY(t.contains(comum::Format(p.Total, "Currency")));
        for (const char* c : {"Data Vencimento", "Data Pagamento", "Atraso em Dias"})
            QVERIFY(t.contains(QString::fromUtf8(c)));
        QCOMPARE(Linhas(d), (QStringList{"01-08-2009|11-08-2009|10|100,00", "31-07-2009|31|50,00", "10-09-2009|25,01",
                                         "20-08-2009|15-08-2009|1.000,00"}));
        // Totals of the amounts as printed (25,01, not 25,005).
        const int soma = int(t.indexOf(QStringLiteral("Soma ")));
        QVERIFY(soma > 0);
        QCOMPARE(t.mid(soma + 1, 3), (QStringList{"41", "75,01", "1.100,00"}));
    }

    void relPagtosTotaisVaziosELongos() {
        // A column without amounts leaves its total empty; days beyond 16 bits still add up.
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        pagar::DadosRelPagtos p;
        p.NomeParte = QStringLiteral("Beto Ltda");
        p.Linhas = {Parcela("01-01-1900", "", 10), Parcela("01-01-1900", "", 10), Parcela("xx", "", 5)};
        pagar::RelPagtos rel(*b, p, {});
        const QStringList t = rel.gera().textos(0);
        const qint64 dias = QDate(1900, 1, 1).daysTo(QDate(2009, 8, 31));
        QCOMPARE(rel.SomaDias(), 2 * dias);
        QVERIFY(2 * dias > 65535);
        const int soma = int(t.indexOf(QStringLiteral("Soma ")));
        QCOMPARE(t.mid(soma + 1), (QStringList{QString::number(2 * dias), "25,00"}));
        // A due date that is no date prints and gets no days.
        QVERIFY(t.join(u'|').contains(QStringLiteral("|xx|5,00|Soma ")));
    }

    void relPagtosEmVariasPaginas() {
        // A long statement: the headings come back on every page, every row prints once in the
        // list's order, and the totals close the last page only.
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Carteira(*b);
        pagar::DadosRelPagtos p;
        p.Venda = true;
        p.NomeParte = QStringLiteral("Ana Souza");
        for (int i = 0; i < 90; ++i)
            p.Linhas << Parcela(qPrintable(QDate(2009, 1, 1).addDays(i).toString("dd-MM-yyyy")), "", 1);
        pagar::RelPagtos rel(*b, p, {});
        const Documento d = rel.gera();
        QVERIFY2(d.paginas() >= 2, qPrintable(Dump(d)));
        QStringList datas;
        for (int pg = 0; pg < d.paginas(); ++pg) {
            const QStringList t = d.textos(pg);
            QVERIFY2(t.contains("Data Vencimento") && t.contains("Parc.à Receber"), qPrintable(QString::number(pg)));
            QCOMPARE(t.contains("Soma "), pg == d.paginas() - 1);
            for (const QString& l : Linhas(d, pg))
                datas << l.section(u'|', 0, 0);
        }
        QCOMPARE(datas.size(), 90);
        QCOMPARE(datas.first(), QStringLiteral("01-01-2009"));
        QCOMPARE(datas.last(), QStringLiteral("31-03-2009"));
        const QStringList ultima = d.textos(d.paginas() - 1);
        QCOMPARE(ultima.mid(ultima.indexOf("Soma ") + 2, 1), QStringList{"90,00"});
    }

    void relPagtosDoDocumento() {
        // The statement prints the document as the window holds it: unsaved values, a removed
        // instalment left out, the rows by due date.
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Carteira(*b);
        pagar::Documento doc;
        doc.Venda = true;
        doc.Cab.Codigo = 1;
        doc.Cab.NomeParte = QStringLiteral("Ana Souza");
        doc.Cab.CodigoParte = 1;
        doc.Cab.NumeroDocumento = QStringLiteral("MAA0001");
        doc.Cab.DataDocumento = QDate(2009, 8, 4);
        doc.Cab.ValorTotal = Moeda::deInteiro(300);
        doc.Cab.Frete = Moeda::deInteiro(20);
        doc.PagtosAtuais.Adiciona(Parcela("15-09-2009", "", 120));
        doc.PagtosAtuais.Adiciona(Parcela("15-08-2009", "", 100));
        doc.PagtosAtuais.Adiciona(Parcela("01-08-2009", "", 80));
        doc.PagtosAtuais.Remove(3);
        doc.PagtosAtuais[1].ValorPagto = Moeda::deInteiro(220);
        const pagar::DadosRelPagtos p = pagar::DadosDoDocumento(doc);
        QCOMPARE(p.Total, Moeda::deInteiro(320));
        QCOMPARE(p.DataDocumento, QStringLiteral("04-08-2009"));
        pagar::RelPagtos rel(*b, p, {});
        const Documento d = rel.gera();
        const QStringList t = d.textos(0);
        QCOMPARE(Linhas(d), (QStringList{"15-08-2009|16|100,00", "15-09-2009|220,00"}));
        QVERIFY(t.contains("2,5% ao mês"));
        QVERIFY(t.contains(comum::Format(Moeda::deInteiro(320), "Currency")));
    }

    void previaEOrientacao_data() {
        QTest::addColumn<int>("numero");
        QTest::addColumn<bool>("paisagem");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<bool>("deitada");
        QTest::newRow("extrato, retrato") << 1 << false << 0 << "Relação de Pagamentos" << false;
        QTest::newRow("extrato, paisagem, Sim") << 1 << true << int(comum::vb::Yes) << "Relação de Pagamentos" << false;
        QTest::newRow("a pagar e receber, paisagem, Sim")
            << 4 << true << int(comum::vb::Yes) << "Relatório de Contas a Pagar e Receber" << false;
        QTest::newRow("pagas, paisagem, Não") << 7 << true << int(comum::vb::No) << "Relatório de Contas Pagas" << true;
    }
    void previaEOrientacao() {
        // Each design in its own preview with its caption; a landscape printer asks once, the answer
        // gives the pages' orientation, and the printer's is put back when the preview closes.
        QFETCH(int, numero);
        QFETCH(bool, paisagem);
        QFETCH(int, resposta);
        QFETCH(QString, titulo);
        QFETCH(bool, deitada);
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Carteira(*b);
        pagar::MontandoConsultaDoRelatorio(numero, *b, De, Ate);
        const comum::Orientacao antes = comum::OrientacaoDaImpressora();
        const comum::Orientacao impressora = paisagem ? comum::Orientacao::Paisagem : comum::Orientacao::Retrato;
        comum::DefineOrientacaoDaImpressora(impressora);
        if (paisagem) falsos.mensagens.respostas << resposta;
        pagar::DadosRelPagtos p;
        p.Venda = true;
        p.NomeParte = QStringLiteral("Ana Souza");
        p.Linhas = {Parcela("01-08-2009", "", 10)};
        QString caption;
        bool vistaDeitada = !deitada;
        int linhas = -1;
        comum::teste::QuandoModal([&](QWidget* w) {
            if (auto* v = qobject_cast<comum::Visualiza*>(w)) {
                caption = v->windowTitle();
                if (const Documento* d = v->Visual()->documento()) {
                    vistaDeitada = d->tamanho().width() > d->tamanho().height();
                    linhas = int(Linhas(*d).size());
                }
            }
            if (w) w->close();
        });
        comum::ImprimeRelatorio(numero, [&](int n) -> std::unique_ptr<comum::Relatorio> {
            if (n == 1) return pagar::CriaRelPagtos(*b, p, {});
            return pagar::CriaRelatorioPeriodo(n, *b, De, Ate, {});
        });
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(caption, titulo);
        QCOMPARE(vistaDeitada, deitada);
        QVERIFY(linhas >= 1);
        QCOMPARE(falsos.mensagens.mostradas.size(), paisagem ? 1 : 0);
        if (paisagem) QCOMPARE(falsos.mensagens.ultima().titulo, QStringLiteral("Orientação do Papel"));
        QCOMPARE(comum::OrientacaoDaImpressora(), impressora);
        comum::DefineOrientacaoDaImpressora(antes);
    }

    void calcTesmira_data() {
        QTest::addColumn<QList<SomaDiaria>>("somas");
        QTest::addColumn<QString>("linha0");
        QTest::addColumn<QList<double>>("receber");
        QTest::addColumn<QList<double>>("pagar");
        QTest::addColumn<QList<double>>("saldo");
        QTest::newRow("só a receber") << QList<SomaDiaria>{{QDate(2009, 8, 3), Moeda::deCentavos(123456), true},
                                                           {QDate(2009, 8, 5), Moeda::deInteiro(10), true}}
                                      << "Contas à Receber = 1.244,56|Contas à Pagar = 0,00|Saldo = 1.244,56"
                                      << QList<double>{1234.56, 10} << QList<double>{}
                                      << QList<double>{1234.56, 1244.56};
        // The balance follows the calendar: one bar per day, after both sides of the day.
        QTest::newRow("dos dois lados") << QList<SomaDiaria>{{QDate(2009, 8, 3), Moeda::deInteiro(100), true},
                                                             {QDate(2009, 8, 3), Moeda::deInteiro(30), false},
                                                             {QDate(2009, 8, 4), Moeda::deInteiro(200), false},
                                                             {QDate(2009, 8, 6), Moeda::deInteiro(50), true}}
                                        << "Contas à Receber = 150,00|Contas à Pagar = 230,00|Saldo = -80,00"
                                        << QList<double>{100, 50} << QList<double>{30, 200}
                                        << QList<double>{70, -130, -80};
    }
    void calcTesmira() {
        QFETCH(QList<SomaDiaria>, somas);
        QFETCH(QString, linha0);
        QFETCH(QList<double>, receber);
        QFETCH(QList<double>, pagar);
        QFETCH(QList<double>, saldo);
        const pagar::SeriesTesmira s = pagar::CalcTesmira(somas, De, Ate, QDateTime(QDate(2009, 8, 31), QTime(14, 5)));
        QCOMPARE(s.Linha0, linha0);
        QCOMPARE(s.Linha1, QStringLiteral("Período de 01/08/2009 à 31/08/2009||Impresso em: 31/08/2009  14:05"));
        auto valores = [](const QList<QPair<QDate, double>>& pontos) {
            QList<double> r;
            for (const auto& p : pontos)
                r << qRound64(p.second * 100) / 100.0;
            return r;
        };
        QCOMPARE(valores(s.Receber), receber);
        QCOMPARE(valores(s.Pagar), pagar);
        QCOMPARE(valores(s.Saldo), saldo);
        for (int i = 1; i < s.Saldo.size(); ++i)
            QVERIFY(s.Saldo.at(i - 1).first < s.Saldo.at(i).first);
    }

    // The three panes over years of due dates: a print cancelled at any step leaves nothing, none
    // repaints the panes on screen, and the window prints its page afterwards.
    void grafBarraImpressaoCancelada() {
        comum::teste::InstalaFalsos falsos;
        QList<pagar::SomaDiaria> somas;
        for (bool credito : {true, false})
            for (QDate d(2000, 1, 1); d.year() < 2010; d = d.addDays(1))
                somas.append({d, comum::Moeda::deInteiro(d.day() * (credito ? 3 : 2)), credito});
        pagar::GrafBarra g(somas, QDate(2000, 1, 1), QDate(2026, 12, 31));
        g.resize(900, 700);
        const QString erro = comum::teste::ConfereImpressaoGrafico(g, falsos.impressao);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
    }

    void grafBarra() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Carteira(*b);
        pagar::MontandoConsulta(*b, De, Ate);
        pagar::GrafBarra g(pagar::SomarContas(*b, De, Ate), De, Ate);
        QCOMPARE(g.windowTitle(), QStringLiteral("Contas à Pagar e Receber"));
        QCOMPARE(g.Titulo(), QStringLiteral("Contas à Pagar e Receber"));
        QCOMPARE(g.Subtitulos(), (QStringList{"Contas à Receber = 170,00|Contas à Pagar = 71,50|Saldo = 98,50",
                                              "Período de 01/08/2009 à 31/08/2009||Impresso em: 31/08/2009  14:05"}));
        QCOMPARE(g.Botao(0)->text(), QStringLiteral("Im&primir"));
        QCOMPARE(g.Botao(1)->text(), QStringLiteral("&Desfazer Zoom"));
        QCOMPARE(g.Botao(4)->text(), QStringLiteral("&Voltar"));
        QCOMPARE(g.Hachura(0)->text(), QStringLiteral("Gráfico com hachura"));
        const char* rotulos[3] = {"Contas à Receber", "Contas à Pagar", "Saldo"};
        const QColor cores[3] = {QColor(0, 0, 255), QColor(255, 0, 0), QColor(0, 255, 0)};
        const int pontos[3] = {3, 1, 3};
        for (int k = 0; k < 3; ++k) {
            comum::PainelBarras* p = g.Barras(k);
            QVERIFY(p);
            QCOMPARE(p->barras()->name(), QString::fromUtf8(rotulos[k]));
            QCOMPARE(p->eixoY()->titleText(), QString::fromUtf8(rotulos[k]));
            QCOMPARE(p->barras()->brush().color(), cores[k]);
            QCOMPARE(int(p->pontos().size()), pontos[k]);
            // One date axis for the three panes; only the lowest one names it.
            QCOMPARE(p->eixoX()->min(), g.Barras(0)->eixoX()->min());
            QCOMPARE(p->eixoX()->max(), g.Barras(0)->eixoX()->max());
            QCOMPARE(p->eixoX()->titleText(), k == 2 ? QStringLiteral("Data de Vencimento") : QString());
        }
        QCOMPARE(g.Barras(2)->pontos().last().second, 98.5);

        // Hatched with three patterns, then plain again in the three colours, twice over.
        const Qt::BrushStyle hachuras[3] = {Qt::BDiagPattern, Qt::FDiagPattern, Qt::DiagCrossPattern};
        for (int vez = 0; vez < 2; ++vez) {
            g.Hachura(0)->click();
            QVERIFY(g.Hachurado());
            for (int k = 0; k < 3; ++k)
                QCOMPARE(g.Barras(k)->barras()->brush().style(), hachuras[k]);
            g.Hachura(0)->click();
            QVERIFY(!g.Hachurado());
            for (int k = 0; k < 3; ++k) {
                QCOMPARE(g.Barras(k)->barras()->brush().style(), Qt::SolidPattern);
                QCOMPARE(g.Barras(k)->barras()->brush().color(), cores[k]);
            }
        }

        // A zoom in one pane shows the same days in all; "Desfazer Zoom" brings back the period.
        g.resize(900, 700);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        // Each pane shows its value axis up to the top label, none hidden for want of room.
        for (int k = 0; k < 3; ++k) {
            QStringList visiveis;
            for (QGraphicsItem* item : g.Painel(k)->scene()->items())
                if (auto* texto = dynamic_cast<QGraphicsTextItem*>(item); texto && texto->isVisible())
                    visiveis << texto->toPlainText();
            const QString topo = QString::number(g.Barras(k)->eixoY()->max(), 'f', 2).replace(u'.', u',');
            QVERIFY2(visiveis.contains(topo), qPrintable(topo + " / " + visiveis.join(u' ')));
        }
        const QDateTime antes = g.Barras(1)->eixoX()->min();
        g.Painel(0)->zoomIn(QRectF(g.Painel(0)->plotArea().center().x(), g.Painel(0)->plotArea().top(),
                                   g.Painel(0)->plotArea().width() / 3, g.Painel(0)->plotArea().height()));
        QVERIFY(g.Ampliado());
        QVERIFY(g.Barras(1)->eixoX()->min() > antes);
        QCOMPARE(g.Barras(2)->eixoX()->min(), g.Barras(0)->eixoX()->min());
        g.Botao(1)->click();
        QVERIFY(!g.Ampliado());
        QCOMPARE(g.Barras(1)->eixoX()->min(), antes);
        g.Botao(4)->click();
        QVERIFY(!g.isVisible());
    }

    void grafBarraSemSomas() {
        // A period without sums shows no window and tells the caller so.
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Carteira(*b);
        QVERIFY(!pagar::MostraGrafBarra(nullptr, *b, QDate(2010, 1, 1), QDate(2010, 1, 31)));
        QVERIFY(QApplication::topLevelWidgets().isEmpty() ||
                !qobject_cast<pagar::GrafBarra*>(QApplication::activeModalWidget()));
    }
};

QTEST_MAIN(TstPagarRelatorios)
#include "tst_pagar_relatorios.moc"
