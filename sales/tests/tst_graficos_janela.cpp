// The chart and report commands of the sales window: the message of each empty chart, the window
// each chart opens with its title and entries, the period asked first (a cancelled one is silent)
// and the sales-by-product report previewed for the period chosen.
#include "tst_vendform_janela.h"
#include "ui/CampoData.h"
#include "ui/DataPeriodo.h"
#include "ui/GraficoBarra.h"
#include "ui/GraficoTorta.h"
#include "ui/Visualiza.h"
#include <QLineEdit>
#include <QPushButton>

namespace {

// Answers every modal window that opens while a command runs: the period picker with a period (or
// cancelled when none is given), any other window recorded and closed.
class Modais : public QObject {
public:
    explicit Modais(QString inicio = QStringLiteral("01-03-2009"), QString fim = QStringLiteral("31-03-2009"))
        : inicio_(std::move(inicio)), fim_(std::move(fim)) {
        connect(&relogio_, &QTimer::timeout, this, &Modais::olha);
        relogio_.start(5);
    }
    QStringList abertos; // "Class: title"
    int periodos = 0;
    QString titulo;
    int fatias = -1, pontos = -1;
    QStringList legendas;

private:
    void olha() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) return;
        if (auto* p = qobject_cast<comum::DataPeriodo*>(w)) {
            ++periodos;
            if (inicio_.isEmpty()) {
                p->findChild<QPushButton*>(QStringLiteral("Botao0"))->click();
                return;
            }
            p->findChild<comum::CampoData*>(QStringLiteral("Datas0"))->DefineTexto(inicio_);
            p->findChild<comum::CampoData*>(QStringLiteral("Datas1"))->DefineTexto(fim_);
            p->findChild<QPushButton*>(QStringLiteral("Botao1"))->click();
            return;
        }
        abertos << QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(": ") + w->windowTitle();
        if (auto* t = qobject_cast<comum::GraficoTorta*>(w)) {
            fatias = t->Torta()->quantas();
            for (comum::FatiaTorta* s : t->Torta()->fatias())
                legendas << s->rotulo();
        }
        if (auto* b = qobject_cast<comum::GraficoBarra*>(w)) pontos = int(b->Pontos().size());
        if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
    }
    QString inicio_, fim_;
    QTimer relogio_;
};

// The usual documents, with items on the two orders (March 2009) of one line.
void ComItens(comum::BancoDados& b) {
    teste::DadosPadrao(b);
    b.executa("INSERT INTO Linhas (NomeLinha) VALUES ('Postes')");
    const qint64 linha = b.ultimoCodigo();
    b.executa("INSERT INTO Produtos (CodigoLinha, NomeProduto, Imposto) VALUES (?, 'Poste', 10)", {linha});
    const qint64 produto = b.ultimoCodigo();
    b.executa("INSERT INTO VendaProdutos (Codigo, Produto, CodigoProduto, CodigoSetor, PrecoUnit, QdeComprada) "
              "SELECT Codigo, -1, ?, ?, 100, 2 FROM Venda",
              {produto, linha});
}

void Vazio(comum::BancoDados&) {}

} // namespace

class TstGraficosJanela : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void cleanup() { comum::DataPeriodo::descarta(); }

    // A chart with nothing to draw says so in an information box and opens no window. The usual
    // documents: three expired quotes without items, two orders in March without items.
    void vazio_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("semDados");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("all quotes, none stored") << "ID_TodosOrcamentos" << true << "Não existe nenhum orçamento."
                                                 << "Nenhum Orçamento";
        QTest::newRow("valid quotes, all expired")
            << "ID_OrcamentoValido" << false << "Não existe nenhum orçamento válido."
            << "Nenhum Orçamento Válido";
        QTest::newRow("expired quotes, none stored")
            << "ID_OrcamentoInvalido" << true << "Não existe nenhum orçamento inválido."
            << "Nenhum Orçamento Inválido";
        QTest::newRow("lost quotes") << "ID_OrcamentosPerdidos" << false << "Não existe nenhum orçamento perdido."
                                     << "Nenhum Orçamento Perdido";
        QTest::newRow("quotes per line, no item")
            << "ID_OrcamentosporProduto" << false << "Não existe nenhum orçamento."
            << "Nenhum Orçamento";
        QTest::newRow("per seller, no item") << "ID_VendaVendedor" << false << "Não existe nenhuma venda neste período."
                                             << "Nenhuma Venda";
        QTest::newRow("per line, no item") << "ID_VendaProduto" << false << "Não existe nenhuma venda neste período."
                                           << "Nenhuma Venda";
        QTest::newRow("per day, no item") << "ID_RezovePeriodo" << false << "Não existe nenhuma venda neste período."
                                          << "Nenhuma Venda";
        QTest::newRow("efficiency, empty table") << "ID_EficienciaRezove" << true << "Não existe registro."
                                                 << "Nenhum Registro";
    }
    void vazio() {
        QFETCH(QString, id);
        QFETCH(bool, semDados);
        QFETCH(QString, texto);
        QFETCH(QString, titulo);
        teste::JanelaVendas j(semDados ? Vazio : teste::DadosPadrao);
        QVERIFY(j.carregou);
        j.falsos.mensagens.mostradas.clear();
        Modais modais;
        QVERIFY(j.clica(id));
        QCOMPARE(modais.abertos, QStringList());
        QCOMPARE(j.mensagens(), QStringList{texto});
        QCOMPARE(j.falsos.mensagens.ultima().titulo, titulo);
        QCOMPARE(j.falsos.mensagens.ultima().icone(), int(comum::vb::Information));
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!comum::programa().FoiConfirmado);
    }

    // Each chart with data opens its window under its title with its entries; the period charts
    // ask the period first and leave the picker's flag cleared.
    void abre_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QStringList>("legendas"); // pie slices; for the bar chart only its count matters
        QTest::addColumn<int>("periodos");
        const QStringList tres{"Bruno Lima", "Ana Souza", "Carlos Dias"};
        QTest::newRow("all quotes") << "ID_TodosOrcamentos"
                                    << "comum::GraficoTorta: Todos Orçamentos (válidos, inválidos e perdidos)" << tres
                                    << 0;
        QTest::newRow("expired quotes") << "ID_OrcamentoInvalido"
                                        << "comum::GraficoTorta: Orçamentos com Validade vencida" << tres << 0;
        QTest::newRow("quotes per line") << "ID_OrcamentosporProduto"
                                         << "comum::GraficoTorta: Orçamentos por Linhas de Produtos"
                                         << QStringList{"Postes"} << 0;
        QTest::newRow("per seller") << "ID_VendaVendedor"
                                    << "comum::GraficoTorta: Rezove por Vendedor" << QStringList{"Vera Vendas"} << 1;
        QTest::newRow("per line") << "ID_VendaProduto"
                                  << "comum::GraficoTorta: Rezove por Linha de Produtos" << QStringList{"Postes"} << 1;
        QTest::newRow("per day") << "ID_RezovePeriodo"
                                 << "comum::GraficoBarra: Rezove em um Período de Tempo" << QStringList{"", ""} << 1;
        QTest::newRow("efficiency") << "ID_EficienciaRezove"
                                    << "comum::GraficoTorta: Eficiência nas Rezove"
                                    << QStringList{"Rezove", "Orçamentos"} << 0;
    }
    void abre() {
        QFETCH(QString, id);
        QFETCH(QString, janela);
        QFETCH(QStringList, legendas);
        QFETCH(int, periodos);
        teste::JanelaVendas j(ComItens);
        QVERIFY(j.carregou);
        j.falsos.mensagens.mostradas.clear();
        Modais modais;
        QVERIFY(j.clica(id));
        QCOMPARE(modais.abertos, QStringList{janela});
        QCOMPARE(modais.periodos, periodos);
        QCOMPARE(j.janela->TituloGrafico, janela.section(QStringLiteral(": "), 1));
        if (janela.startsWith(QStringLiteral("comum::GraficoBarra"))) {
            QCOMPARE(modais.pontos, int(legendas.size()));
        } else {
            QCOMPARE(modais.legendas, legendas);
        }
        QCOMPARE(j.mensagens(), QStringList());
        QVERIFY(!QApplication::overrideCursor());
        if (periodos) QVERIFY(!comum::programa().FoiConfirmado);
    }

    // A cancelled period ends a period chart or the report without a word and without a window.
    void periodoCancelado_data() {
        QTest::addColumn<QString>("id");
        QTest::newRow("per seller") << "ID_VendaVendedor";
        QTest::newRow("per day") << "ID_RezovePeriodo";
        QTest::newRow("report") << "ID_RezoveporProduto";
    }
    void periodoCancelado() {
        QFETCH(QString, id);
        teste::JanelaVendas j(ComItens);
        j.falsos.mensagens.mostradas.clear();
        Modais modais{QString(), QString()};
        QVERIFY(j.clica(id));
        QCOMPARE(modais.periodos, 1);
        QCOMPARE(modais.abertos, QStringList());
        QCOMPARE(j.mensagens(), QStringList());
    }

    // The report command previews the sales-by-product report of the period chosen.
    void relatorio() {
        teste::JanelaVendas j(ComItens);
        Modais modais;
        QVERIFY(j.clica("ID_RezoveporProduto"));
        QCOMPARE(modais.periodos, 1);
        QCOMPARE(modais.abertos, QStringList{"comum::Visualiza: Relatório de Rezove por Produto"});
    }
};

QTEST_MAIN(TstGraficosJanela)
#include "tst_graficos_janela.moc"
