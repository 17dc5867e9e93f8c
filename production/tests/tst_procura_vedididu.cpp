// The production search: each of its six fields (the report number and order numbers typed with
// their "-", the production day, the product, the customer and the sales order reached through
// the fabrication orders), "A ou B e o C", quotes and wildcards kept as the user meant them, a
// production day that is no date; the dialog with its caption and marks; the confirmed period.
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/PeriodoProducao.h"
#include "core/Procura.h"
#include "core/ProcuraVedididu.h"
#include "core/Programa.h"
#include "testing/DoisEscritores.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "ui/CampoData.h"
#include "ui/DataPeriodo.h"
#include "ui/PerguntaPeriodo.h"
#include "ui/ProcVedididu.h"
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <stdexcept>

using namespace comum;
using namespace producao;

namespace {

// Customers 1 and 2, and 3 a supplier. Sales: 1 order PAA0012 and 3 quote OAA0014 of customer 1,
// 2 order PAA0013 of customer 2, 4 order PAA0015 of the supplier. Fabrication orders: FAA0001 of
// sale 1, FAA0002 stand-alone, FAB0003 of sale 2, FAA0004 of the quote, FAC0005 of sale 4.
//   report  number   day                  lines (order, product)
//   1       MAA0001  2009-08-03           FAA0001 Laje, FAA0001 Poste
//   2       MAA0002  2009-08-04 10:30     FAA0002 Laje
//   3       MAA0010  2009-08-04           FAB0003 Viga
//   4       MAB0011  2009-09-01           FAA0004 Poste
//   5       MAA-001  2010-01-02           FAC0005 Laje
//   6       MAC0020  none                 none
void Fixture(BancoDados& b) {
    b.executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo) VALUES (10, 'Pré-Moldados', 0)");
    // The names carry the characters that are hard to search for: double quotes, a star, square
    // brackets, a percent sign and a hash.
    b.executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha) VALUES "
              "(101, 'Laje \"H\" 10*20', 10), (102, 'Poste [A]', 10), (103, 'Viga 50%#', 10)");
    // Customer 3 has Tipo 1 and also contains "Ana", so a customer search that ignored Tipo would
    // wrongly reach report 5 through sale 4.
    b.executa("INSERT INTO Clientes (Codigo, Nome, Tipo) VALUES (1, 'Construtora Ana', 0), "
              "(2, 'D''Ávila Obras', 0), (3, 'Ana Fornecedora', 1)");
    // The Venda column tells an order (-1) from a quote (0). Sale 3 is the quote, and its number
    // also contains "AA00", so a sales order search has to check the column.
    b.executa("INSERT INTO Venda (Codigo, NumeroDocumento, CodigoCliente, Venda) VALUES "
              "(1, 'PAA0012', 1, -1), (2, 'PAA0013', 2, -1), (3, 'OAA0014', 1, 0), (4, 'PAA0015', 3, -1)");
    b.executa("INSERT INTO VendaOrdemFabrica (NumOrdem, Codigo, NumeroDocto, Produzido) VALUES "
              "(1, 1, 'FAA0001', 0), (2, 0, 'FAA0002', 0), (3, 2, 'FAB0003', 0), (4, 3, 'FAA0004', 0), "
              "(5, 4, 'FAC0005', 0)");
    // Report 5 is stored with a hyphen inside its number, report 2 with a time of day, and report
    // 6 without a date. Rows of campos_data depend on each of these.
    b.executa("INSERT INTO VendaOrdemProd (NumRelatorio, NumeroDocto, DataEmissao, Marca) VALUES "
              "(1, 'MAA0001', '2009-08-03', 0), (2, 'MAA0002', '2009-08-04 10:30:00', 0), "
              "(3, 'MAA0010', '2009-08-04', 0), (4, 'MAB0011', '2009-09-01', 0), (5, 'MAA-001', '2010-01-02', 0), "
              "(6, 'MAC0020', NULL, 0)");
    // Report 1 has two lines on the same order, to show up double counting. Report 6 has none, so
    // it cannot be reached through an order, product or customer.
    b.executa("INSERT INTO VendaVedididu (NumRelatorio, NumeroDocto, CodigoProduto, QdeVedididu) VALUES "
              "(1, 'FAA0001', 101, 2), (1, 'FAA0001', 102, 1), (2, 'FAA0002', 101, 1), (3, 'FAB0003', 103, 4), "
              "(4, 'FAA0004', 102, 1), (5, 'FAC0005', 101, 3)");
}

// Reads back which reports a search marked. The marks live in a temp table, which belongs to one
// connection, so this must be given the same database object that ran the search. Creating the
// table first lets it be called before any search. A set hides repeated rows, so callers that care
// about double counting also compare the returned count.
QSet<int> Marcados(BancoDados& b) {
    QSet<int> s;
    CriaProcuraPrivada(b);
    QSqlQuery q =
        b.consulta("SELECT NumRelatorio FROM VendaOrdemProd WHERE " + CondicaoMarcado("NumRelatorio", "NumRelatorio"));
    while (q.next())
        s.insert(q.value(0).toInt());
    return s;
}

// Works the dialog from inside its modal loop.
void Quando(const std::function<void(ProcVedididu*)>& f) {
    // The timer fires once an event loop runs, which is the modal loop of the dialog, so this must
    // be called before the blocking call. If the dialog is not yet the active modal widget, the
    // function queues itself again.
    QTimer::singleShot(0, [f] {
        if (auto* d = qobject_cast<ProcVedididu*>(QApplication::activeModalWidget())) return f(d);
        Quando(f);
    });
}

} // namespace

// The database tests each open a data folder of their own, so they can write freely and do not
// depend on one another. What they share is process-wide, such as the default locale set first.
class TstProcuraVedididu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void campos_data() {
        QTest::addColumn<int>("campo");
        QTest::addColumn<int>("operador");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QList<int>>("esperados");
        // The table columns hold plain int, so the enumerators are converted here and turned back
        // into Operador in campos.
        const auto C = [](Operador o) { return int(o); };
        QTest::newRow("report number typed with its hyphen")
            << int(CampoNumRelatorio) << C(Operador::IgualA) << " maa-0001 " << QList<int>{1};
        // Dropping one hyphen gives "MAA-001", the stored number of report 5. Dropping both would
        // give "MAA001", which no report has.
        QTest::newRow("only the first hyphen goes")
            << int(CampoNumRelatorio) << C(Operador::IgualA) << "M-AA-001" << QList<int>{5};
        // "AA00" occurs in MAA0001, MAA0002 and MAA0010. In MAA-001 the hyphen interrupts it, so
        // report 5 falls to the opposite search in the next row.
        QTest::newRow("report number contenha")
            << int(CampoNumRelatorio) << C(Operador::Contenha) << "AA00" << QList<int>{1, 2, 3};
        QTest::newRow("report number nao contenha")
            << int(CampoNumRelatorio) << C(Operador::NaoContenha) << "AA00" << QList<int>{4, 5, 6};
        // Numbers compare as text: "MAB0011" sorts after its own prefix "MAB", and "MAC0020" after
        // both, while the MAA numbers sort before.
        QTest::newRow("report number maior que")
            << int(CampoNumRelatorio) << C(Operador::MaiorQue) << "MAB" << QList<int>{4, 6};
        QTest::newRow("day equal whatever the time")
            << int(CampoDataProducao) << C(Operador::IgualA) << "04/08/2009" << QList<int>{2, 3};
        QTest::newRow("day contenha is that day")
            << int(CampoDataProducao) << C(Operador::Contenha) << "4-8-2009" << QList<int>{2, 3};
        // Report 6 has no date and is not found, although it was certainly not made on that day.
        // The opposite of a day covers dated reports only.
        QTest::newRow("day nao contenha is every other dated report")
            << int(CampoDataProducao) << C(Operador::NaoContenha) << "04/08/2009" << QList<int>{1, 4, 5};
        // Report 2 was made at 10:30 on the given day and must not count as later, so the
        // comparison is by whole days.
        QTest::newRow("day after, not later that day")
            << int(CampoDataProducao) << C(Operador::MaiorQue) << "04/08/2009" << QList<int>{4, 5};
        // A year of two digits is accepted, 09 being read as 2009, and so are hyphens in place of
        // slashes.
        QTest::newRow("day before") << int(CampoDataProducao) << C(Operador::MenorQue) << "04-08-09" << QList<int>{1};
        QTest::newRow("order of a line, two lines count once")
            << int(CampoOrdemFabric) << C(Operador::IgualA) << "FAA-0001" << QList<int>{1};
        QTest::newRow("order contenha") << int(CampoOrdemFabric) << C(Operador::Contenha) << "faa"
                                        << QList<int>{1, 2, 4};
        // Report 6 is missing because it has no line: the negated search still needs a line whose
        // order does not contain the text.
        QTest::newRow("order nao contenha")
            << int(CampoOrdemFabric) << C(Operador::NaoContenha) << "FAA" << QList<int>{3, 5};
        QTest::newRow("product with quotes")
            << int(CampoProduto) << C(Operador::Contenha) << "laje \"h\"" << QList<int>{1, 2, 5};
        QTest::newRow("product, [*] a literal star")
            << int(CampoProduto) << C(Operador::Contenha) << "0[*]2" << QList<int>{1, 2, 5};
        QTest::newRow("product, ? one character")
            << int(CampoProduto) << C(Operador::Contenha) << "v?ga" << QList<int>{3};
        // The hash stands for the 5 after "Viga ", not for the hash at the end of that name.
        QTest::newRow("product, # one digit")
            << int(CampoProduto) << C(Operador::Contenha) << "viga #" << QList<int>{3};
        // The brackets matter here. A bare hash would ask for a digit after the percent sign,
        // where the stored name has a hash.
        QTest::newRow("product, [#] a literal hash")
            << int(CampoProduto) << C(Operador::Contenha) << "%[#]" << QList<int>{3};
        // "[[]" stands for one opening bracket and the rest is literal, so the pattern finds the
        // "[A]" of Poste whatever its case.
        QTest::newRow("product, [[] a literal bracket")
            << int(CampoProduto) << C(Operador::Contenha) << "[[]a]" << QList<int>{1, 4};
        // The trailing blank stays part of the value, so it equals no stored name. The report
        // number field, in contrast, drops outer blanks.
        QTest::newRow("product value not trimmed")
            << int(CampoProduto) << C(Operador::IgualA) << "viga 50%# " << QList<int>{};
        // Customer 1 owns sale 1 and quote 3, whose orders FAA0001 and FAA0004 lead to reports 1
        // and 4. The supplier's report 5 stays out.
        QTest::newRow("customer through sales and quotes, customers only")
            << int(CampoCliente) << C(Operador::Contenha) << "ana" << QList<int>{1, 4};
        QTest::newRow("customer with an apostrophe")
            << int(CampoCliente) << C(Operador::IgualA) << "d'Ávila Obras" << QList<int>{3};
        // Only report 3 reaches a customer without "ana". Report 2 has a stand-alone order, report
        // 5 leads to a supplier and report 6 has no lines, so none of them counts as a customer
        // that differs.
        QTest::newRow("customer nao contenha leaves stand-alone orders out")
            << int(CampoCliente) << C(Operador::NaoContenha) << "ana" << QList<int>{3};
        QTest::newRow("sales order typed with its hyphen")
            << int(CampoNumPedido) << C(Operador::IgualA) << "PAA-0012" << QList<int>{1};
        // Reports 1, 3 and 5 come from PAA0012, PAA0013 and PAA0015. The supplier's sale counts
        // here, because this field looks at the kind of sale and not at the kind of customer.
        QTest::newRow("sales orders only, any customer")
            << int(CampoNumPedido) << C(Operador::Contenha) << "AA00" << QList<int>{1, 3, 5};
        QTest::newRow("a quote is no sales order")
            << int(CampoNumPedido) << C(Operador::IgualA) << "OAA-0014" << QList<int>{};
    }
    void campos() {
        QFETCH(int, campo);
        QFETCH(int, operador);
        QFETCH(QString, valor);
        QFETCH(QList<int>, esperados);
        teste::PastaDadosTeste dados;
        auto banco = dados.abre();
        Fixture(*banco);
        const DefinicaoProcura def = DefinicaoProcuraVedididu();
        // The search is prepared on the same connection before the filter is built, here and in
        // the other tests that call MontandoFiltro directly.
        PreparaProcura(*banco, def);
        const int achados = MontandoFiltro(*banco, def, {{campo, Operador(operador), valor, false}});
        QCOMPARE(Marcados(*banco), QSet<int>(esperados.begin(), esperados.end()));
        // The returned count must match too: a report joined to two matching lines would leave the
        // set unchanged but raise the count.
        QCOMPARE(achados, esperados.size());
    }

    // A: report MAC-0020 (6); B: customer "ana" (1, 4); C: made before September 2009 (1, 2, 3).
    // "e o" binds first: A or (B and C), not (A or B) and C.
    void aOuBEoC() {
        teste::PastaDadosTeste dados;
        auto banco = dados.abre();
        Fixture(*banco);
        const DefinicaoProcura def = DefinicaoProcuraVedididu();
        PreparaProcura(*banco, def);
        // The true on the second criterion ties it to the one after it. B and C share report 1,
        // and A adds 6, giving {1, 6}; grouping A with B first would leave only {1}.
        const int achados = MontandoFiltro(*banco, def,
                                           {{CampoNumRelatorio, Operador::IgualA, "MAC-0020", false},
                                            {CampoCliente, Operador::Contenha, "ana", true},
                                            {CampoDataProducao, Operador::MenorQue, "01/09/2009", false}});
        QCOMPARE(Marcados(*banco), (QSet<int>{1, 6}));
        QCOMPARE(achados, 2);
    }

    void dataInvalida_data() {
        QTest::addColumn<QString>("valor");
        QTest::newRow("no such day") << "31/02/2009";
        QTest::newRow("letters") << "ontem";
        QTest::newRow("a wildcard") << "*/08/2009";
    }
    void dataInvalida() {
        QFETCH(QString, valor);
        teste::PastaDadosTeste dados;
        auto banco = dados.abre();
        Fixture(*banco);
        const DefinicaoProcura def = DefinicaoProcuraVedididu();
        const QList<CriterioProcura> linhas{{CampoProduto, Operador::Contenha, "laje", false},
                                            {CampoDataProducao, Operador::NaoContenha, valor, true}};
        // Starts at a value that is no row, so the check below proves it was set. It comes back
        // counted from zero, while the message counts rows from one.
        int linha = -1;
        QCOMPARE(CriterioInvalido(def, linhas, &linha), QStringLiteral("O conteúdo da linha 2 não é uma data válida."));
        QCOMPARE(linha, 1);
    }

    // The dialog: its caption and fields, stale marks gone on opening, a production day that is no
    // date refused with the focus on its row and nothing marked, then the search marking the reports.
    void dialogo() {
        teste::InstalaFalsos falsos;
        teste::PastaDadosTeste dados;
        auto banco = dados.abre();
        Fixture(*banco);
        CriaProcuraPrivada(*banco);
        // Leaves marks as an earlier search would have. Neither report is in the final result, so
        // a mark that survived the opening would show.
        banco->executa("INSERT INTO temp.Procura (NumRelatorio, Marca) VALUES (2, -1), (6, -1)");
        ProcVedididu d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Critérios do Filtro dos Registros"));
        QString titulo;
        QStringList campos;
        // Holds a number that no report has, so the later comparison with an empty set fails if
        // the dialog steps never ran.
        QSet<int> marcadosNoErro{-1};
        bool abertoNoErro = false;
        bool focoNoErro = false;
        // Queued before Abre, which blocks until the dialog closes. What is only true while the
        // dialog is open is copied into the outer variables and compared afterwards.
        Quando([&](ProcVedididu* w) {
            titulo = w->windowTitle();
            for (int k = 0; k < w->Campo(0)->count(); ++k)
                campos << w->Campo(0)->itemText(k);
            w->BotaoProcura(0)->click();
            w->Campo(0)->setCurrentIndex(CampoCliente);
            w->Conteudo(0)->setText("ana");
            w->BotaoMais(0)->click();
            w->Campo(1)->setCurrentIndex(CampoDataProducao);
            w->Criterio(1)->setCurrentIndex(int(Operador::MenorQue));
            // September has 30 days, so the first click on the search button must be refused. The
            // text is then corrected in the same open dialog and the search repeated.
            w->Conteudo(1)->setText("31/09/2009");
            w->BotaoProcura(2)->click();
            abertoNoErro = w->isVisible();
            focoNoErro = w->focusWidget() == w->ConteudoData(1)->editor();
            marcadosNoErro = Marcados(*banco);
            w->Conteudo(1)->setText("01/09/2009");
            w->BotaoProcura(2)->click();
        });
        QCOMPARE(d.Abre(*banco), 1);
        QCOMPARE(titulo, QStringLiteral("Critérios do Filtro de Procura - Produção"));
        QCOMPARE(campos, (QStringList{"Núm. Relatório", "Data Produção", "Ordem Fabric.", "Produto", "Cliente",
                                      "Núm. Pedido"}));
        QCOMPARE(falsos.ajuda.abertas.size(), 1);
        QCOMPARE(falsos.ajuda.abertas.first().second, 25000);
        QCOMPARE(falsos.mensagens.textos(), QStringList{"O conteúdo da linha 2 não é uma data válida."});
        QVERIFY(abertoNoErro);
        QVERIFY(focoNoErro);
        QCOMPARE(marcadosNoErro, QSet<int>{});
        // The second row narrows the first: customer "ana" gives {1, 4}, made before September
        // gives {1, 2, 3}, and only report 1 is in both.
        QCOMPARE(Marcados(*banco), QSet<int>{1});

        // Cancelar: -1 and no report marked; the rows come back as they were left.
        Quando([](ProcVedididu* w) {
            // The same dialog object is opened again, so the row keeps its date, now shown with
            // hyphens although it was typed with slashes.
            QCOMPARE(w->Conteudo(1)->text(), QStringLiteral("01-09-2009"));
            w->BotaoProcura(1)->click();
        });
        // Cancelling gives -1, which a caller can tell from a search that found nothing. The mark
        // on report 1 from the previous search is gone as well.
        QCOMPARE(d.Abre(*banco), -1);
        QCOMPARE(Marcados(*banco), QSet<int>{});
    }

    // Two PCs searching at once: each finds and counts its own reports, whatever the other marks.
    void duasProcuras() {
        teste::DoisEscritores escritores([](BancoDados& b, const teste::Execucao& e) {
            const DefinicaoProcura def = DefinicaoProcuraVedididu();
            // Each writer gets a different search with a different result, 2 reports for the
            // customer and 3 for the number, so counting the other one's marks cannot pass
            // unnoticed.
            const bool cliente = e.escritor == 0;
            PreparaProcura(b, def);
            const int achados =
                MontandoFiltro(b, def,
                               {cliente ? CriterioProcura{CampoCliente, Operador::Contenha, "ana", false}
                                        : CriterioProcura{CampoNumRelatorio, Operador::Contenha, "AA00", false}});
            if (achados != (cliente ? 2 : 3)) throw std::runtime_error("contagem de outra procura");
        });
        teste::PastaDadosTeste dados;
        {
            // The inner block destroys this database object before the two writers open the same
            // file.
            auto banco = dados.abre();
            Fixture(*banco);
        }
        const QString falha = escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<teste::Execucao>& e) {
            // A search writes nothing but marks: the reports themselves are as the fixture made them.
            if (e.isEmpty()) return QStringLiteral("nenhuma procura rodou");
            // An empty text means the check passed, and any other text becomes the failure
            // message.
            return b.valor("SELECT COUNT(*) FROM VendaOrdemProd").toInt() == 6 ? QString()
                                                                               : QStringLiteral("relatórios mudaram");
        });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    void periodoConfirmado_data() {
        QTest::addColumn<bool>("confirmado");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QDate>("esperadoInicio");
        QTest::addColumn<QDate>("esperadoFim");
        // An invalid QDate in the expected columns means that no period may come back. The rows
        // with real dates expect both ends exactly as given.
        QTest::newRow("a month") << true << QString("01-08-2009") << "31-08-2009" << QDate(2009, 8, 1)
                                 << QDate(2009, 8, 31);
        // Equal days are a valid period; only an end earlier than the start is refused, as a later
        // row shows.
        QTest::newRow("one day") << true << QString("04-08-2009") << "04-08-2009" << QDate(2009, 8, 4)
                                 << QDate(2009, 8, 4);
        QTest::newRow("not confirmed") << false << QString("01-08-2009") << "31-08-2009" << QDate() << QDate();
        QTest::newRow("end before start") << true << QString("05-08-2009") << "04-08-2009" << QDate() << QDate();
        QTest::newRow("no date") << true << QString("31-02-2009") << "04-08-2009" << QDate() << QDate();
    }
    void periodoConfirmado() {
        QFETCH(bool, confirmado);
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(QDate, esperadoInicio);
        QFETCH(QDate, esperadoFim);
        Programa p;
        p.FoiConfirmado = confirmado;
        p.PeriodoInicial = inicio;
        p.PeriodoFinal = fim;
        const auto periodo = PeriodoConfirmado(p);
        QCOMPARE(periodo.has_value(), esperadoInicio.isValid());
        // The period is empty in the refused cases, so it must not be dereferenced. The line above
        // has already checked that this was expected.
        if (!periodo) return;
        QCOMPARE(periodo->Inicio, esperadoInicio);
        QCOMPARE(periodo->Fim, esperadoFim);
    }

    // The picker's OK gives the two days and clears the flag behind it; Cancelar gives none, even
    // with a flag another dialog left set.
    void perguntaPeriodo() {
        teste::InstalaFalsos falsos;
        // Queued first, because PerguntaPeriodo returns only after the dialog has closed.
        QTimer::singleShot(0, [] {
            QWidget* d = QApplication::activeModalWidget();
            QVERIFY(qobject_cast<DataPeriodo*>(d));
            d->findChild<QRadioButton*>("Opcao5")->click(); // a free period: the days stay as typed
            // The two fields are filled in different styles, slashes with leading zeros and
            // hyphens without, and both must be read as day, month, year.
            d->findChild<comum::CampoData*>("Datas0")->DefineTexto("03/08/2009");
            d->findChild<comum::CampoData*>("Datas1")->DefineTexto("4-8-2009");
            d->findChild<QPushButton*>("Botao1")->click();
        });
        const auto periodo = PerguntaPeriodo();
        QVERIFY(periodo);
        QCOMPARE(periodo->Inicio, QDate(2009, 8, 3));
        QCOMPARE(periodo->Fim, QDate(2009, 8, 4));
        QVERIFY(!programa().FoiConfirmado);

        // Puts back the flag that a confirmed dialog would leave. The answer has to come from this
        // dialog alone, and cancelling must also leave the flag cleared for whoever reads it next.
        programa().FoiConfirmado = true;
        QTimer::singleShot(0, [] { QApplication::activeModalWidget()->findChild<QPushButton*>("Botao0")->click(); });
        QVERIFY(!PerguntaPeriodo());
        QVERIFY(!programa().FoiConfirmado);
        DataPeriodo::descarta();
    }
};

// Creates a full QApplication, which the dialogs need, unlike a test program that only reaches the
// core code.
QTEST_MAIN(TstProcuraVedididu)
#include "tst_procura_vedididu.moc"
