// The frame every product report shares: the orientation question and its undoing, A4 and the
// engine's margins, the logo, the title, date and page lines, the marked products' order and the
// contents entries of names that carry quotes, apostrophes or a backslash.
#include "tst_relatorio_produto.h"
#include "reports/CompCusto.h"
#include "reports/Compsele.h"
#include "reports/OrientacaoPapel.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include <QImage>
#include <QtTest>
#include <memory>

using namespace produtos;

namespace {

// Builds reports over a small database and reads the finished document back as texts, figures,
// contents entries and page orientation. A test installs the fakes, opens a fresh data folder,
// usually writes lines and marked products through BaseRelatorio, then calls gera and inspects the
// Documento it returns. The printer orientation is shared beyond a single report: gera may change
// it, fecha puts it back, and the tests that set it restore the earlier value. Here 1 gives
// CompCusto and any other number gives Compsele.
std::unique_ptr<RelatorioProduto> Cria(int numero, comum::BancoDados& b, const QString& logo) {
    if (numero == 1) return std::make_unique<CompCusto>(b, logo);
    return std::make_unique<Compsele>(b, logo);
}

// Looks at the first page only, so the document must have at least one page.
bool TemFigura(const comum::Documento& d) {
    for (const auto& it : d.pagina(0).itens)
        if (it.tipo == comum::TipoItem::Figura) return true;
    return false;
}

} // namespace

class TstRelatorioProduto : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Set once, before the other tests, because the date line expected below is written in
    // Brazilian Portuguese.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    // Three texts are kept apart: the title printed on the page, the caption that becomes the
    // document's title, and the document name held by the report. In the first row all three
    // differ; in the second only the name does.
    void textosDoQuadro_data() {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("documento");
        QTest::newRow("cost composition") << 1 << "Composição - Preços de Custo Sem Perda"
                                          << "Composição - Preços de Custo"
                                          << "Produtos e sua Composição de Custo";
        QTest::newRow("composition") << 2 << "Produtos e sua Composição"
                                     << "Produtos e sua Composição"
                                     << "Relatório de Linha de Produtos";
    }
    void textosDoQuadro() {
        QFETCH(int, numero);
        QFETCH(QString, titulo);
        QFETCH(QString, caption);
        QFETCH(QString, documento);
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        teste::BaseRelatorio base(*b);
        base.produto(base.linha("Blocos"), "Bloco 14");
        QTemporaryDir pasta;
        // The logo is drawn here, in a temporary folder that outlives both reports, so the test
        // needs no image from outside.
        const QString logo = pasta.filePath("logo.png");
        QImage figura(40, 20, QImage::Format_RGB32);
        figura.fill(Qt::red);
        QVERIFY(figura.save(logo));

        auto r = Cria(numero, *b, logo);
        const comum::Documento d = r->gera();
        r->fecha();
        QVERIFY(!r->falhou());
        QCOMPARE(d.titulo(), caption);
        QCOMPARE(r->NomeDocumento, documento);
        QCOMPARE(d.tamanho(), QSizeF(comum::LarguraA4, comum::AlturaA4));
        QCOMPARE(r->pagina().margemEsquerda, 1440.0);
        QCOMPARE(r->pagina().larguraImpressao, 10000.0);
        // Position matters for two of the texts: the title must come first on the page and the
        // page number last. The date may stand anywhere between them.
        const QStringList t = d.textos(0);
        QCOMPARE(t.first(), titulo);
        QVERIFY(t.contains("Impresso: segunda-feira, 31 de agosto de 2009"));
        QCOMPARE(t.last(), "Página 1");
        QVERIFY(TemFigura(d));

        // A logo that is not there: the header prints without it.
        auto semLogo = Cria(numero, *b, pasta.filePath("nada.png"));
        // The path points into the same folder, at a file that was never written. The report must
        // still finish without failing, just with no figure on the page.
        const comum::Documento d2 = semLogo->gera();
        QVERIFY(!semLogo->falhou());
        QVERIFY(!TemFigura(d2));
    }

    // Input lines first, then lines and products by name; marked products only.
    void marcadosEmOrdem() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        teste::BaseRelatorio base(*b);
        // Lines and products are inserted out of order, Tubos first and Bloco 19 before Bloco 14,
        // so reading them back in insertion order would not match the expected list.
        const qint64 tubos = base.linha("Tubos");
        const qint64 areia = base.linha("Agregados", true);
        const qint64 blocos = base.linha("Blocos");
        base.produto(tubos, "Tubo 40");
        base.produto(blocos, "Bloco 19");
        base.produto(blocos, "Bloco 14");
        base.produto(areia, "Areia");
        // The last argument leaves this product unmarked, both in its row and in the temporary
        // search table. If it slipped through, it would come just before Bloco 14.
        base.produto(blocos, "Bloco 09", {}, {}, {}, {}, false);
        QStringList nomes;
        for (const ProdutoMarcado& p : RelatorioProduto::LeMarcados(*b))
            nomes << p.NomeLinha + "/" + p.NomeProduto;
        QCOMPARE(nomes, QStringList({"Agregados/Areia", "Blocos/Bloco 14", "Blocos/Bloco 19", "Tubos/Tubo 40"}));
        // The query text is also run directly, so that the SQL and LeMarcados cannot drift apart
        // in selection or order.
        QSqlQuery q = b->consulta(RelatorioProduto::SqlMarcados());
        QStringList pelaConsulta;
        while (q.next())
            pelaConsulta << q.value("NomeLinha").toString() + "/" + q.value("NomeProduto").toString();
        QCOMPARE(pelaConsulta, nomes);
    }

    // The line once, each printed row of a product under it; names keep their quotes, and a
    // backslash in a name does not make a level of its own.
    void marcadores() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        teste::BaseRelatorio base(*b);
        const qint64 linha = base.linha("Tubos D'Água \"PB\"");
        // The name holds one real backslash, escaped in the literal. Since a backslash separates
        // the levels of an entry, the name must come out with a slash: 1/2\3 becomes 1/2/3.
        const qint64 a = base.produto(linha, "Tubo 1/2\\3 \"x\"");
        // Unmarked, so the cement appears only as a component and adds no line or product entry of
        // its own.
        const qint64 c1 = base.produto(base.linha("Insumos", true), "Cimento", {}, {}, {}, {}, false);
        // The same component is entered twice, with quantities 2 and 3, and the two rows must not
        // be merged.
        base.componente(a, c1, 2);
        base.componente(a, c1, 3);
        CompCusto r(*b, {});
        const comum::Documento d = r.gera();
        // One entry for the line, then three with identical text for the product, which has two
        // component rows.
        QCOMPARE(teste::Marcadores(d),
                 QStringList({"Tubos D'Água \"PB\"", "Tubos D'Água \"PB\"\\Tubo 1/2/3 \"x\"",
                              "Tubos D'Água \"PB\"\\Tubo 1/2/3 \"x\"", "Tubos D'Água \"PB\"\\Tubo 1/2/3 \"x\""}));
        const auto indice = d.indice();
        // The tree agrees with the flat list: a single root for the line and three children,
        // repeated titles kept. A child's title is only the last part of the entry, without the
        // line's name.
        QCOMPARE(indice.size(), 1);
        QCOMPARE(indice.first().filhos.size(), 3);
        QCOMPARE(indice.first().filhos.first().titulo, "Tubo 1/2/3 \"x\"");
    }

    // A landscape printer is asked about before anything is read; the answer decides the pages,
    // and the printer is landscape again once the report closes.
    void orientacao_data() {
        QTest::addColumn<int>("resposta");
        QTest::addColumn<int>("pagina");
        QTest::newRow("Yes: portrait") << int(comum::vb::Yes) << int(comum::Orientacao::Retrato);
        QTest::newRow("No: landscape") << int(comum::vb::No) << int(comum::Orientacao::Paisagem);
    }
    void orientacao() {
        QFETCH(int, resposta);
        QFETCH(int, pagina);
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        teste::BaseRelatorio base(*b);
        base.produto(base.linha("Blocos"), "Bloco 14");
        // The setting belongs to the printer and not to the report, so the value found here is
        // kept for the end of the test.
        const comum::Orientacao antes = comum::OrientacaoDaImpressora();
        comum::DefineOrientacaoDaImpressora(comum::Orientacao::Paisagem);
        // The answer has to be queued before gera, which is where the question appears.
        falsos.mensagens.respostas << resposta;
        Compsele r(*b, {});
        const comum::Documento d = r.gera();
        QCOMPARE(falsos.mensagens.mostradas.size(), 1);
        QCOMPARE(falsos.mensagens.ultima().titulo, QStringLiteral("Orientação do Papel"));
        QCOMPARE(falsos.mensagens.ultima().texto, comum::TextoPerguntaOrientacao());
        QCOMPARE(int(d.orientacao()), pagina);
        // The answer reaches the printer as well as the document. After Yes the printer stays
        // portrait until fecha, which returns it to landscape; after No it is landscape
        // throughout.
        QCOMPARE(int(comum::OrientacaoDaImpressora()), pagina);
        r.fecha();
        QCOMPARE(comum::OrientacaoDaImpressora(), comum::Orientacao::Paisagem);
        comum::DefineOrientacaoDaImpressora(antes);
    }

    void retratoNaoPergunta() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        const comum::Orientacao antes = comum::OrientacaoDaImpressora();
        comum::DefineOrientacaoDaImpressora(comum::Orientacao::Retrato);
        CompCusto r(*b, {});
        const comum::Documento d = r.gera();
        r.fecha();
        // Stricter than the absence of the question: no message at all may appear during the run.
        QVERIFY(falsos.mensagens.mostradas.isEmpty());
        QCOMPARE(d.orientacao(), comum::Orientacao::Retrato);
        comum::DefineOrientacaoDaImpressora(antes);
    }

    // Null and blank text count as 0 and not as errors, and both "1.5" and "1,5" read as 1.5. Only
    // text that holds no number is expected to fail.
    void numeros_data() {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<double>("numero");
        QTest::addColumn<bool>("erro");
        QTest::newRow("null") << QVariant() << 0.0 << false;
        QTest::newRow("real") << QVariant(2.5) << 2.5 << false;
        QTest::newRow("integer") << QVariant(qlonglong(7)) << 7.0 << false;
        QTest::newRow("numeric text") << QVariant("1.5") << 1.5 << false;
        QTest::newRow("pt-BR text") << QVariant("1,5") << 1.5 << false;
        QTest::newRow("blank") << QVariant("  ") << 0.0 << false;
        QTest::newRow("no number") << QVariant("abc") << 0.0 << true;
    }
    void numeros() {
        QFETCH(QVariant, valor);
        QFETCH(double, numero);
        QFETCH(bool, erro);
        // The lambda lets NumeroDoErro catch what the conversion raises. For "abc" the comparison
        // inside is never reached, so the 0.0 in that row is only a filler and the error number 13
        // is what counts.
        const int n =
            comum::teste::NumeroDoErro([&] { QCOMPARE(RelatorioProduto::NumeroDoBanco(valor, "Volume"), numero); });
        QCOMPARE(n, erro ? 13 : 0);
    }
};

// Unlike the guiless variant, this main creates a GUI application object before the tests run.
QTEST_MAIN(TstRelatorioProduto)
#include "tst_relatorio_produto.moc"
