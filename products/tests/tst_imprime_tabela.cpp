// The sheets' printing: landscape, the title in 18-point bold Arial on the left, "Impresso: " with
// the long date and the time in 10 points on the right, "Página n" at the bottom right, the
// margins, the column titles without row titles, and the run's orientation kept; without a
// printer, a PDF file.
#include "reports/OrientacaoPapel.h"
#include "testing/Falsos.h"
#include "ui/Grade.h"
#include "ui/ImpressaoGrade.h"
#include "ui/ImprimeTabela.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Builds a sheet of three columns with the given number of rows. Row 0 holds the column titles,
// and the data starts at row 1.
std::unique_ptr<comum::Grade> Planilha(int linhas) {
    auto g = std::make_unique<comum::Grade>();
    g->DefineMaxCols(3);
    g->DefineMaxRows(linhas);
    // A row title set only so that paginaDaTabela can check that it is not printed.
    g->setVerticalHeaderLabels({QStringLiteral("R1")});
    g->SetText(1, 0, QStringLiteral("Nome do Produto/Insumo"));
    g->SetText(2, 0, QStringLiteral("Unid."));
    g->SetText(3, 0, QStringLiteral("Saldo"));
    for (int r = 1; r <= linhas; ++r) {
        g->SetText(1, r, QStringLiteral("Produto %1").arg(r));
        g->SetText(2, r, QStringLiteral("saco"));
        g->SetText(3, r, QStringLiteral("%1,00").arg(r));
    }
    return g;
}

// Returns the first text item on the page that matches exactly, or null. The callers use the
// pointer unchecked, so they first assert that the page contains that text.
const comum::Item* Texto(const comum::Documento& d, int pagina, const QString& texto) {
    for (const comum::Item& it : d.pagina(pagina).itens)
        if (it.tipo == comum::TipoItem::Texto && it.texto == texto) return &it;
    return nullptr;
}

} // namespace

class TstImprimeTabela : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after every data row, even a failed one. The output function captures
    // locals of the test by reference and must not outlive them.
    void cleanup() { comum::DefineSaidaImpressora({}); }

    void paginaDaTabela_data() {
        QTest::addColumn<QString>("titulo");
        QTest::newRow("stock sheet") << "Custo dos Estoques de Produtos e Insumos";
        QTest::newRow("BDI sheet") << "Tabela de BDI's e Estoques";
        QTest::newRow("input sheet") << "Custo de Insumos e Aditivos";
    }
    void paginaDaTabela() {
        QFETCH(QString, titulo);
        comum::teste::InstalaFalsos falsos; // the clock reads 31-08-2009 14:05:00
        // Starts from portrait, the opposite of what the sheet prints in, so that the check after
        // printing can tell a restored orientation from one left at landscape.
        comum::DefineOrientacaoDaImpressora(comum::Orientacao::Retrato);
        QList<comum::Documento> docs;
        QString trabalho;
        // Takes the place of the printer: the finished document and its job title are kept for
        // inspection, and true reports the printing as done.
        comum::DefineSaidaImpressora([&](const comum::Documento& d, const comum::ImpressaoGrade& o) {
            docs << d;
            trabalho = o.titulo;
            return true;
        });
        // Eighty rows do not fit on one landscape page, so the header, column titles and page
        // number are checked on later pages too.
        auto g = Planilha(80);
        produtos::ImprimeTabela(*g, titulo);
        QCOMPARE(docs.size(), 1);
        QCOMPARE(trabalho, titulo);
        QCOMPARE(comum::OrientacaoDaImpressora(), comum::Orientacao::Retrato);
        const comum::Documento& d = docs[0];
        QCOMPARE(d.orientacao(), comum::Orientacao::Paisagem);
        QVERIFY(d.paginas() >= 2);
        const QString impresso = QStringLiteral("Impresso: segunda-feira, 31 de agosto de 2009 - 14:05:00");
        for (int p = 0; p < d.paginas(); ++p) {
            const QStringList t = d.textos(p);
            // The order of the texts matters as well: title, date, then the three column titles
            // open each page, and the page number closes it.
            QCOMPARE(t.mid(0, 5), (QStringList{titulo, impresso, "Nome do Produto/Insumo", "Unid.", "Saldo"}));
            QCOMPARE(t.last(), QStringLiteral("Página %1").arg(p + 1));
            QVERIFY(!t.contains(QStringLiteral("R1"))); // no row titles
            const comum::Item* cab = Texto(d, p, titulo);
            QCOMPARE(cab->fonte.nome, QStringLiteral("Arial"));
            QCOMPARE(cab->fonte.tamanho, 18.0);
            QVERIFY(cab->fonte.negrito);
            QCOMPARE(cab->alinhamento, comum::Alinhamento::Esquerda);
            QCOMPARE(cab->caixa.left(), 400.0);
            QCOMPARE(cab->caixa.top(), 200.0);
            const comum::Item* data = Texto(d, p, impresso);
            QCOMPARE(data->fonte.tamanho, 10.0);
            QVERIFY(!data->fonte.negrito);
            QCOMPARE(data->alinhamento, comum::Alinhamento::Direita);
            // Right-aligned texts are measured from the page's own size, so the margin of 200
            // holds whatever the paper.
            QCOMPARE(data->caixa.right(), d.tamanho().width() - 200);
            const comum::Item* pagina = Texto(d, p, QStringLiteral("Página %1").arg(p + 1));
            QCOMPARE(pagina->alinhamento, comum::Alinhamento::Direita);
            QCOMPARE(pagina->caixa.bottom(), d.tamanho().height() - 200);
            // Two blank lines between the header and the column titles.
            const comum::Item* coluna = Texto(d, p, QStringLiteral("Unid."));
            // The gap is two lines of the 10-point font, not of the 18-point title; the 1 allows
            // for rounding.
            QVERIFY(coluna->caixa.top() >= cab->caixa.bottom() + 2 * comum::AlturaLinha(data->fonte) - 1);
        }
    }

    void semImpressoraGravaPdf() {
        comum::teste::InstalaFalsos falsos;
        // With no printer in the list, and no output function set, printing has to take the PDF
        // path.
        falsos.impressoras.lista.clear();
        QTemporaryDir pasta;
        // Queues the answer to the file dialog without an extension; the test then opens
        // estoques.pdf, so the extension has to be added on the way.
        falsos.arquivos.escolhas.enqueue(pasta.filePath(QStringLiteral("estoques")));
        comum::DefineOrientacaoDaImpressora(comum::Orientacao::Paisagem);
        auto g = Planilha(10);
        produtos::ImprimeTabela(*g, QStringLiteral("Custo dos Estoques de Produtos e Insumos"));
        QFile f(pasta.filePath(QStringLiteral("estoques.pdf")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.read(5).startsWith("%PDF"));
        QCOMPARE(comum::OrientacaoDaImpressora(), comum::Orientacao::Paisagem);
        // Falling back to a PDF is no error, so no message may appear.
        QVERIFY(falsos.mensagens.mostradas.isEmpty());
    }
};

// The grid is a widget, so this test needs the full application object, not the GUI-less main.
QTEST_MAIN(TstImprimeTabela)
#include "tst_imprime_tabela.moc"
