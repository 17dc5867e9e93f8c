// The document model: reading order, find, the table of contents, replay at any scale, printing
// to PDF, and fonts that resolve to the same metrics on every machine.
#include "reports/Documento.h"
#include <QFontInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

using namespace comum;

namespace {

Item Texto(const QString& t, double x, double y, double largura = 2000) {
    Item it;
    it.texto = t;
    it.caixa = QRectF(x, y, largura, 300);
    return it;
}

// Two pages: a title, two texts on one line given right to left, a framed box.
Documento Exemplo() {
    Documento d;
    const int p0 = d.novaPagina();
    d.adiciona(p0, Texto("Direita", 6000, 1010));
    d.adiciona(p0, Texto("Título", 1440, 500));
    d.adiciona(p0, Texto("Esquerda", 1440, 1000));
    Item caixa;
    caixa.tipo = TipoItem::Retangulo;
    caixa.caixa = QRectF(1440, 2000, 5000, 1000);
    caixa.fundo = Qt::black;
    d.adiciona(p0, caixa);
    const int p1 = d.novaPagina();
    d.adiciona(p1, Texto("Laje treliçada", 1440, 500));
    d.adiciona(p1, Texto("", 1440, 900));
    d.adiciona(p1, Texto("LAJE maciça", 1440, 1200));
    return d;
}

} // namespace

class TesteDocumento : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ordemDeLeitura();
    void localiza();
    void indice();
    void orientacao();
    void desenhaEmEscala_data();
    void desenhaEmEscala();
    void imprimeEmPdf();
    void fontesLiberation_data();
    void fontesLiberation();
};

void TesteDocumento::ordemDeLeitura() {
    const Documento d = Exemplo();
    QCOMPARE(d.paginas(), 2);
    QCOMPARE(d.textos(0), (QStringList{"Título", "Esquerda", "Direita"}));
    QCOMPARE(d.textos(1), (QStringList{"Laje treliçada", "LAJE maciça"}));
}

void TesteDocumento::localiza() {
    const Documento d = Exemplo();
    Achado a = d.localiza("laje");
    QVERIFY(a.encontrado());
    QCOMPARE(a.pagina, 1);
    QCOMPARE(d.pagina(1).itens[a.item].texto, QString("Laje treliçada"));
    a = d.localiza("laje", a);
    QCOMPARE(d.pagina(1).itens[a.item].texto, QString("LAJE maciça"));
    QCOMPARE(a.caixa, QRectF(1440, 1200, 2000, 300));
    QVERIFY(!d.localiza("laje", a).encontrado()); // no wrap-around
    QVERIFY(!d.localiza("inexistente").encontrado());
    QVERIFY(!d.localiza("").encontrado());
    // From a page on: an Achado with a page and no item starts at that page's first item.
    QCOMPARE(d.localiza("i", Achado{1, -1, {}}).pagina, 1);
}

void TesteDocumento::indice() {
    Documento d;
    d.novaPagina();
    d.novaPagina();
    d.adicionaMarcador("Blocos", 0, 100);
    d.adicionaMarcador("Blocos\\Bloco 10", 0, 400);
    d.adicionaMarcador("Blocos\\Bloco 20", 1, 700);
    d.adicionaMarcador("Lajes\\Laje T", 1, 900); // the parent made on the way
    d.adicionaMarcador("Ana", 1, 1000);
    d.adicionaMarcador("Ana", 1, 1200); // two people of the same name stay two entries
    const QList<NoIndice> r = d.indice();
    QCOMPARE(r.size(), 4);
    QCOMPARE(r[0].titulo, QString("Blocos"));
    QCOMPARE(r[0].filhos.size(), 2);
    QCOMPARE(r[0].filhos[1].titulo, QString("Bloco 20"));
    QCOMPARE(r[0].filhos[1].pagina, 1);
    QCOMPARE(r[0].filhos[1].y, 700.0);
    QCOMPARE(r[1].titulo, QString("Lajes"));
    QCOMPARE(r[1].pagina, 1);
    QCOMPARE(r[1].filhos[0].titulo, QString("Laje T"));
    QCOMPARE(r[2].titulo, QString("Ana"));
    QCOMPARE(r[3].y, 1200.0);
    d.removeUltimasPaginas(1);
    QCOMPARE(d.marcadores().size(), 2);
}

void TesteDocumento::orientacao() {
    Documento d;
    QCOMPARE(d.orientacao(), Orientacao::Retrato);
    QCOMPARE(d.tamanho(), QSizeF(LarguraA4, AlturaA4));
    d.defineOrientacao(Orientacao::Paisagem);
    QCOMPARE(d.tamanho(), QSizeF(AlturaA4, LarguraA4));
    QCOMPARE(d.layoutDaPagina().orientation(), QPageLayout::Landscape);
    QCOMPARE(d.layoutDaPagina().pageSize().id(), QPageSize::A4);
    d.defineOrientacao(Orientacao::Paisagem);
    QCOMPARE(d.tamanho(), QSizeF(AlturaA4, LarguraA4));
}

void TesteDocumento::desenhaEmEscala_data() {
    QTest::addColumn<double>("escala");
    QTest::addRow("miniatura") << 0.25;
    QTest::newRow("100 por cento") << 1.0;
    QTest::newRow("400 por cento") << 4.0;
}

void TesteDocumento::desenhaEmEscala() {
    // The black box of page 0 lands at the same place of the paper at any zoom, with a margin.
    QFETCH(double, escala);
    const Documento d = Exemplo();
    const double pixelsPorTwip = escala / 15.0;
    const QSize tamanho = (d.tamanho() * pixelsPorTwip).toSize();
    QImage img(tamanho, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        d.desenha(p, 0, QRectF(QPointF(20, 10), QSizeF(tamanho) - QSizeF(20, 10)));
    }
    const auto ponto = [&](double x, double y) {
        return QPoint(qRound(20 + x * (tamanho.width() - 20) / d.tamanho().width()),
                      qRound(10 + y * (tamanho.height() - 10) / d.tamanho().height()));
    };
    QCOMPARE(img.pixelColor(ponto(3900, 2500)), QColor(Qt::black));
    QCOMPARE(img.pixelColor(ponto(3900, 3300)), QColor(Qt::white));
    QCOMPARE(img.pixelColor(ponto(1000, 2500)), QColor(Qt::white));
}

void TesteDocumento::imprimeEmPdf() {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("rel.pdf");
    const Documento d = Exemplo();
    QList<int> enviadas;
    {
        QPdfWriter pdf(arquivo);
        QVERIFY(d.imprime(pdf, 0, -1, [&](int p) {
            enviadas << p;
            return true;
        }));
    }
    QCOMPARE(enviadas, (QList<int>{0, 1}));
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray conteudo = f.readAll();
    const auto paginasDoPdf = [](const QByteArray& c) {
        return c.count("/Type /Page\n") + c.count("/Type /Page\r") + c.count("/Type /Page ");
    };
    QCOMPARE(paginasDoPdf(conteudo), 2);
    // Stopping from the progress call prints no further page.
    enviadas.clear();
    {
        QPdfWriter outro(pasta.filePath("um.pdf"));
        d.imprime(outro, 0, -1, [&](int p) {
            enviadas << p;
            return p < 1;
        });
    }
    QCOMPARE(enviadas, (QList<int>{0, 1}));
    QFile um(pasta.filePath("um.pdf"));
    QVERIFY(um.open(QIODevice::ReadOnly));
    QCOMPARE(paginasDoPdf(um.readAll()), 1);
    // A device that makes no copies itself gets the whole range again for each copy.
    enviadas.clear();
    {
        QPdfWriter copias(pasta.filePath("copias.pdf"));
        QVERIFY(d.imprime(
            copias, 0, -1,
            [&](int p) {
                enviadas << p;
                return true;
            },
            2));
    }
    QCOMPARE(enviadas, (QList<int>{0, 1, 0, 1}));
    QFile duas(pasta.filePath("copias.pdf"));
    QVERIFY(duas.open(QIODevice::ReadOnly));
    QCOMPARE(paginasDoPdf(duas.readAll()), 4);
}

void TesteDocumento::fontesLiberation_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("familia");
    QTest::addRow("Arial") << "Arial"
                           << "Liberation Sans";
    QTest::addRow("Times New Roman") << "Times New Roman"
                                     << "Liberation Serif";
    QTest::addRow("Times") << "Times"
                           << "Liberation Serif";
    QTest::addRow("Courier New") << "Courier New"
                                 << "Liberation Mono";
}

void TesteDocumento::fontesLiberation() {
    QFETCH(QString, nome);
    QFETCH(QString, familia);
    QCOMPARE(FamiliaReal(nome), familia);
    QCOMPARE(QFontInfo(FonteQt({nome, 10})).family(), familia);
    // Metric-compatible sizes: a 10-point line is about 11.5 points high in all three.
    const double altura = AlturaLinha({nome, 10});
    QVERIFY2(altura > 200 && altura < 240, qPrintable(QString::number(altura)));
    // The width grows with the size in proportion, so a layout scales.
    const double w10 = LarguraTexto({nome, 10}, "Relação de Clientes");
    const double w20 = LarguraTexto({nome, 20}, "Relação de Clientes");
    QVERIFY(qAbs(w20 - 2 * w10) < w10 * 0.02);
}

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    TesteDocumento t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_documento.moc"
