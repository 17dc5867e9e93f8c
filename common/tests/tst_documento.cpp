// The document model: reading order, find, the table of contents, replay at any scale, printing
// to PDF, texts drawn from their kept glyphs exactly as drawText draws them, and fonts that resolve
// to the same metrics on every machine.
#include "reports/Documento.h"
#include <QFontInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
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

Item Caixa(const QString& t, const QRectF& caixa, Alinhamento a = Alinhamento::Esquerda,
           AlinhamentoVertical v = AlinhamentoVertical::Topo, bool quebra = false, Fonte fonte = {}) {
    Item it;
    it.texto = t;
    it.caixa = caixa;
    it.alinhamento = a;
    it.vertical = v;
    it.quebraLinhas = quebra;
    it.fonte = fonte;
    return it;
}

// Texts of every kind the drawing meets, several of them twice in other boxes (a text laid out once
// and met again), and those the glyphs leave to drawText (breaks, tabs, underline, justified).
Documento Textos() {
    using A = Alinhamento;
    using V = AlinhamentoVertical;
    const QString rua = QStringLiteral("Rua das Indústrias, 1234 - Distrito Industrial - Campinas");
    Documento d;
    const int p = d.novaPagina();
    const QList<Item> itens = {
        Caixa("Esquerda", {1440, 500, 2000, 300}),
        Caixa("Direita", {1440, 800, 2000, 300}, A::Direita),
        Caixa("Centro", {1440, 1100, 2000, 300}, A::Centro),
        Caixa("Meio", {4000, 500, 2000, 600}, A::Centro, V::Meio),
        Caixa("Base", {4000, 1100, 2000, 600}, A::Direita, V::Base),
        // Wider than its box: clipped to it.
        Caixa("Cliente 12345 Pré-Moldados e Construções Ltda", {1440, 1800, 1500, 250}),
        Caixa("Cliente 12345 Pré-Moldados e Construções Ltda", {3500, 1800, 1500, 250}, A::Direita),
        // Taller than its box: cut at its bottom.
        Caixa("Total", {6500, 1800, 1500, 120}),
        // Wrapped, right and centre aligned: the blanks where lines break.
        Caixa(rua, {1440, 2300, 2500, 900}, A::Direita, V::Topo, true),
        Caixa(rua, {4200, 2300, 2500, 900}, A::Centro, V::Meio, true),
        Caixa(rua, {7000, 2300, 1800, 900}, A::Esquerda, V::Base, true),
        // Wrapped into a box that holds fewer lines.
        Caixa(rua, {1440, 3400, 2000, 300}, A::Centro, V::Topo, true),
        Caixa("Total   ", {4000, 3400, 2000, 300}, A::Direita),
        Caixa("   12,50", {4000, 3700, 2000, 300}, A::Direita),
        Caixa("   12,50 ", {6500, 3700, 2000, 300}, A::Centro),
        Caixa("Página 4768 de 4768", {1440, 4100, 3000, 400}, A::Direita, V::Topo, false, {"Arial", 12, true}),
        Caixa("Página 4768 de 4768", {1440, 4500, 3000, 400}, A::Esquerda, V::Base, false, {"Arial", 12, true}),
        Caixa("Observação", {4800, 4100, 2500, 300}, A::Esquerda, V::Topo, false, {"Times New Roman", 8, false, true}),
        Caixa("0001-23", {4800, 4500, 2500, 300}, A::Direita, V::Topo, false, {"Courier New", 9}),
        Caixa("999.999.999.999,99", {7500, 4100, 1200, 300}, A::Direita, V::Topo, false, {"Arial", 6.5}),
        Caixa("Seta → marcada ✓ 漢", {1440, 5000, 4000, 300}),
        // Left to drawText.
        Caixa("Linha um\nLinha dois", {1440, 5500, 3000, 600}, A::Direita, V::Topo, true),
        Caixa("A\tB", {4800, 5500, 2000, 300}, A::Direita),
        Caixa("Sublinhado", {1440, 6200, 2000, 300}, A::Centro, V::Topo, false, {"Arial", 10, false, false, true}),
        Caixa("de uma ponta a outra", {4800, 6200, 3000, 300}, A::Justificado),
    };
    for (Item it : itens) {
        if (it.texto == QLatin1String("Direita")) {
            it.corTexto = Qt::red;
            it.fundo = QColor(230, 230, 230);
        }
        d.adiciona(p, it);
    }
    return d;
}

// The page drawn as the drawing did before texts kept their glyphs: every text through drawText.
void DesenhaComDrawText(QPainter& p, const Documento& d, const QRectF& destino) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.translate(destino.topLeft());
    p.scale(destino.width() / d.tamanho().width(), destino.height() / d.tamanho().height());
    p.setClipRect(QRectF(QPointF(), d.tamanho()), Qt::IntersectClip);
    for (const Item& it : d.pagina(0).itens) {
        if (it.fundo.isValid()) p.fillRect(it.caixa, it.fundo);
        p.setFont(FonteEmTwips(it.fonte));
        p.setPen(it.corTexto);
        int f = it.alinhamento == Alinhamento::Direita  ? Qt::AlignRight
                : it.alinhamento == Alinhamento::Centro ? Qt::AlignHCenter
                                                        : Qt::AlignLeft;
        f |= it.vertical == AlinhamentoVertical::Meio   ? Qt::AlignVCenter
             : it.vertical == AlinhamentoVertical::Base ? Qt::AlignBottom
                                                        : Qt::AlignTop;
        if (it.quebraLinhas) f |= Qt::TextWordWrap;
        if (it.alinhamento == Alinhamento::Justificado) {
            // One line spread over the box: each word placed as the drawing places it.
            const QStringList palavras = it.texto.split(u' ', Qt::SkipEmptyParts);
            const QFontMetricsF m(p.font());
            double ocupado = 0;
            for (const QString& w : palavras)
                ocupado += m.horizontalAdvance(w);
            const double folga = (it.caixa.width() - ocupado) / double(palavras.size() - 1);
            double x = it.caixa.left();
            for (const QString& w : palavras) {
                const double largura = m.horizontalAdvance(w);
                p.drawText(QRectF(x, it.caixa.top(), largura + 1, it.caixa.height()),
                           Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, w);
                x += largura + folga;
            }
            continue;
        }
        p.drawText(it.caixa, f, it.texto);
    }
    p.restore();
}

// The page-content streams of a PDF file, uncompressed: what it draws, without its fonts.
QList<QByteArray> ConteudoDasPaginas(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray pdf = f.readAll();
    QList<QByteArray> r;
    for (qsizetype i = pdf.indexOf("stream\n"); i >= 0; i = pdf.indexOf("stream\n", i + 1)) {
        if (i >= 3 && pdf.mid(i - 3, 3) == "end") continue;
        if (!pdf.mid(pdf.lastIndexOf(" obj", i), i - pdf.lastIndexOf(" obj", i)).contains("FlateDecode")) continue;
        const qsizetype inicio = i + 7;
        const qsizetype fim = pdf.indexOf("endstream", inicio);
        QByteArray z = pdf.mid(inicio, fim - inicio);
        const quint32 tamanho = 1u << 20;
        z.prepend(char(tamanho >> 24)).insert(1, char((tamanho >> 16) & 0xff));
        z.insert(2, char((tamanho >> 8) & 0xff)).insert(3, char(tamanho & 0xff));
        const QByteArray texto = qUncompress(z);
        if (texto.contains(" Tf ")) r << texto;
    }
    return r;
}

// What a page of a PDF file draws, in two parts: every glyph with its font, colour and place, to
// 1/64 of a twip (the file gives each place from the one before to nine digits), sorted; and every
// other operator, in order, with a "T" where texts come one after another (so a text drawn inside
// another's clip, or after a box that covers it, shows).
struct Marcas {
    QStringList glifos;
    QByteArray resto;
};

Marcas MarcasDaPagina(const QByteArray& conteudo) {
    static const QRegularExpression bloco(
        QStringLiteral("q\n/CSp cs ([^\n]*) scn\n/GSa gs\nBT\n([^\n]*) Tf ([^\n]*) Tm\n(.*?)ET\nQ\n"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression glifo(QStringLiteral("(\\S+) (\\S+) Td <([0-9A-Fa-f]+)> Tj"));
    Marcas m;
    const QString texto = QString::fromLatin1(conteudo);
    qsizetype ultimo = 0;
    for (auto b = bloco.globalMatch(texto); b.hasNext();) {
        const QRegularExpressionMatch um = b.next();
        const QByteArray antes = texto.mid(ultimo, um.capturedStart() - ultimo).toLatin1();
        if (!antes.isEmpty() || !m.resto.endsWith("T\n")) m.resto += antes + "T\n";
        ultimo = um.capturedEnd();
        double x = 0, y = 0;
        for (auto g = glifo.globalMatch(um.captured(4)); g.hasNext();) {
            const QRegularExpressionMatch gl = g.next();
            x += gl.captured(1).toDouble();
            y += gl.captured(2).toDouble();
            m.glifos << QStringLiteral("%1|%2|%3|%4|%5|%6")
                            .arg(um.captured(1), um.captured(2), um.captured(3), gl.captured(3))
                            .arg(qRound(x * 64))
                            .arg(qRound(y * 64));
        }
    }
    m.resto += texto.mid(ultimo).toLatin1();
    m.glifos.sort();
    return m;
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
    void textosComoDrawText_data();
    void textosComoDrawText();
    void textosNoPdfComoDrawText();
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

void TesteDocumento::textosComoDrawText_data() {
    QTest::addColumn<double>("escala");
    QTest::newRow("100 por cento") << 1.0;
    QTest::newRow("400 por cento") << 4.0;
}

void TesteDocumento::textosComoDrawText() {
    // Every pixel of the page as drawText painted it, whatever the alignment, wrapping, clipping,
    // font or fallback font; and the same again on a second drawing, from the glyphs kept.
    QFETCH(double, escala);
    const Documento d = Textos();
    const QSize tamanho = (d.tamanho() * escala / 15.0).toSize();
    const QRectF destino(QPointF(0, 0), QSizeF(tamanho));
    QImage esperada(tamanho, QImage::Format_RGB32);
    esperada.fill(Qt::white);
    {
        QPainter p(&esperada);
        DesenhaComDrawText(p, d, destino);
    }
    for (int vez = 0; vez < 2; ++vez) {
        QImage img(tamanho, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            d.desenha(p, 0, destino);
        }
        for (const Item& it : d.pagina(0).itens) {
            const QRect r = QRectF(it.caixa.topLeft() * escala / 15.0, it.caixa.size() * escala / 15.0)
                                .toAlignedRect()
                                .adjusted(-2, -2, 2, 2);
            QVERIFY2(img.copy(r) == esperada.copy(r), qPrintable(it.texto));
        }
        QVERIFY(img == esperada);
    }
}

void TesteDocumento::textosNoPdfComoDrawText() {
    // Printed to PDF over several pages, each page puts every glyph where drawText put it, in its
    // font and colour, and draws everything else as it did, in the same order.
    QTemporaryDir pasta;
    Documento d = Textos();
    for (int i = 0; i < 2; ++i) {
        const int p = d.novaPagina();
        for (const Item& it : d.pagina(0).itens)
            d.adiciona(p, it);
    }
    {
        QPdfWriter pdf(pasta.filePath("glifos.pdf"));
        pdf.setResolution(1200);
        QVERIFY(d.imprime(pdf));
    }
    {
        QPdfWriter pdf(pasta.filePath("drawtext.pdf"));
        pdf.setResolution(1200);
        pdf.setPageLayout(d.layoutDaPagina());
        QPainter p(&pdf);
        const QRect inteira = pdf.pageLayout().fullRectPixels(pdf.logicalDpiX());
        const QRect pintavel = pdf.pageLayout().paintRectPixels(pdf.logicalDpiX());
        const QRectF destino(inteira.topLeft() - pintavel.topLeft(), QSizeF(inteira.size()));
        for (int i = 0; i < d.paginas(); ++i) {
            if (i > 0) pdf.newPage();
            DesenhaComDrawText(p, d, destino);
        }
    }
    const QList<QByteArray> esperado = ConteudoDasPaginas(pasta.filePath("drawtext.pdf"));
    QCOMPARE(esperado.size(), 3);
    const QList<QByteArray> obtido = ConteudoDasPaginas(pasta.filePath("glifos.pdf"));
    QCOMPARE(obtido.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const Marcas e = MarcasDaPagina(esperado[i]);
        const Marcas o = MarcasDaPagina(obtido[i]);
        QVERIFY(e.glifos.size() > 300);
        QCOMPARE(o.glifos, e.glifos);
        QCOMPARE(o.resto, e.resto);
    }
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
