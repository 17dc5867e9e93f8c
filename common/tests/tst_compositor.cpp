// The page composer: tables that break between rows, paragraphs that flow, header and footer,
// measures, alignments.
#include "reports/Compositor.h"
#include <QGuiApplication>
#include <QtTest>

using namespace comum;

namespace {

// Text items of a page whose text is in `textos`, in document order.
QList<Item> ItensCom(const Documento& d, int pagina, const QStringList& textos) {
    // The order of `textos` has no effect on the result, and a text drawn twice yields two items.
    // Callers that index the result must count in page order.
    QList<Item> r;
    for (const Item& it : d.pagina(pagina).itens)
        if (it.tipo == TipoItem::Texto && textos.contains(it.texto)) r << it;
    return r;
}

// Gives the lowest bottom edge among the rectangles of a page. Table cells are framed with
// rectangles, so for a page holding only a table this is where its last row ends. A page without
// rectangles gives 0.
double FundoDasMolduras(const Documento& d, int pagina) {
    double fundo = 0;
    for (const Item& it : d.pagina(pagina).itens)
        if (it.tipo == TipoItem::Retangulo) fundo = qMax(fundo, it.caixa.bottom());
    return fundo;
}

} // namespace

class TesteCompositor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void medida_data();
    void medida();
    void tabelaQuebraNaLinhaCerta();
    void tabelaAcumuladaEContinuada();
    void colunasDoFormato_data();
    void colunasDoFormato();
    void tabelaAlinhadaNaPagina_data();
    void tabelaAlinhadaNaPagina();
    void paragrafoContinuaNaPagina();
    void paragrafoJustificado();
    void textoNaCaixa();
    void caixaSemAlturaCresce_data();
    void caixaSemAlturaCresce();
    void cabecalhoERodape();
    void formas();
};

void TesteCompositor::medida_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<double>("twips");
    // An inch is 1440 twips or 25.4 mm, so 30.5mm is 30.5 * 1440 / 25.4, about 1729.13 twips.
    QTest::addRow("milímetros com ponto") << "30.5mm" << 30.5 * 1440 / 25.4;
    QTest::addRow("milímetros com vírgula") << "4,5mm" << 4.5 * 1440 / 25.4;
    QTest::addRow("centímetros") << "2cm" << 20 * 1440 / 25.4;
    QTest::addRow("polegada") << "1in" << 1440.0;
    // A point is 20 twips.
    QTest::addRow("pontos") << "10pt" << 200.0;
    // A number without a unit is taken as twips already.
    QTest::addRow("twips") << "1440" << 1440.0;
    // Text that is no measure gives 0 rather than an error.
    QTest::addRow("não é medida") << "abc" << 0.0;
}

void TesteCompositor::medida() {
    QFETCH(QString, texto);
    QFETCH(double, twips);
    // An absolute tolerance suits both the inexact division by 25.4 and the row that expects
    // exactly 0.
    QVERIFY(qAbs(Compositor::Medida(texto) - twips) < 1e-6);
}

// Eighty rows start part of the way down the first page and run over at least three. The loop over
// the pages checks the break from both sides: the rows on a page stay within the bottom margin,
// and the next row would have crossed it.
void TesteCompositor::tabelaQuebraNaLinhaCerta() {
    Compositor c;
    c.defineY(Compositor::mm(107));
    QStringList corpo;
    for (int i = 1; i <= 80; ++i) {
        // Every seventh product name wraps onto a second line of its cell.
        const QString nome =
            i % 7 == 0 ? QString("Laje treliçada com comprimento especial %1").arg(i) : QString("Produto %1").arg(i);
        // Cells are separated by bars, so i = 7 gives a long name, "un" and "7". The number inside
        // the name makes each row recognizable.
        corpo << QString("%1|un|%2").arg(nome).arg(i);
    }
    // Each column has an alignment mark and a width in twips: < left, ^ centre, > right.
    const QString formato = "<2000|^800|>1200";
    c.tabela(formato, "Produto|Unid.|Qde.", corpo);
    // The composer is still asked for margins and row heights after it has handed over the
    // document.
    const Documento d = c.finalizaDocumento();
    QVERIFY(d.paginas() >= 3);

    const double limite = d.tamanho().height() - c.margemInferior;
    int proxima = 0; // index in corpo of the next row expected
    for (int p = 0; p < d.paginas(); ++p) {
        const QStringList t = d.textos(p);
        // The header is repeated on each page and takes the first three texts, which is why the
        // rows below are read from index 3.
        QCOMPARE(t.mid(0, 3), (QStringList{"Produto", "Unid.", "Qde."}));
        // The slack of 0.01 twip absorbs rounding from adding up row heights.
        QVERIFY(FundoDasMolduras(d, p) <= limite + 0.01);
        // Rows continue in order, none lost or repeated.
        int linhas = 0;
        // A row gives three texts, even when its name wraps, so i advances by 3 while linhas
        // counts rows. Comparing the first column is enough because the names are distinct.
        for (int i = 3; i < t.size(); i += 3, ++linhas)
            QCOMPARE(t[i], corpo[proxima + linhas].section('|', 0, 0));
        // Must advance before the break check below, which measures corpo[proxima] as the first
        // row of the next page.
        proxima += linhas;
        // The page broke at the first row that no longer fitted.
        if (p + 1 < d.paginas())
            QVERIFY(FundoDasMolduras(d, p) + c.alturaLinhaTabela(formato, corpo[proxima]) > limite);
    }
    // Reaching the end of corpo shows that the last page did not drop its final rows.
    QCOMPARE(proxima, corpo.size());
    // A wrapped row is as tall as its measured height.
    QVERIFY(c.alturaLinhaTabela(formato, corpo[6]) > c.alturaLinhaTabela(formato, corpo[5]) * 1.5);
}

// Between iniciaTabela and finalizaTabela the pieces are only collected. The last argument, true,
// marks a piece as a continuation, which leaves out its header; the third piece uses it after the
// table has been closed and is then placed directly below it.
void TesteCompositor::tabelaAcumuladaEContinuada() {
    Compositor c;
    c.iniciaTabela();
    c.adicionaTabela("<3000|>1500;", "Produto|Preço", "Laje|10,00;");
    c.adicionaTabela("<3000|>1500;", "Produto|Preço", "Bloco|2,00;", {}, {}, true);
    QCOMPARE(c.documento().textos(0), QStringList()); // nothing drawn before the end
    c.finalizaTabela();
    // The cursor after the closed table is the reference for where the continued row has to start.
    const double depois = c.y();
    c.adicionaTabela("<3000|>1500;", "Produto|Preço", "Total|12,00;", {}, {}, true);
    const Documento d = c.finalizaDocumento();
    QCOMPARE(d.textos(0), (QStringList{"Produto", "Preço", "Laje", "10,00", "Bloco", "2,00", "Total", "12,00"}));
    // The continued row sits right under the table, without a second header.
    const QList<Item> total = ItensCom(d, 0, {"Total"});
    QCOMPARE(total.size(), 1);
    // The row's text may start up to 100 twips, about 1.8 mm, from the end of the table, which
    // allows for spacing inside the cell.
    QVERIFY(qAbs(total[0].caixa.top() - depois) < 100);
}

void TesteCompositor::colunasDoFormato_data() {
    QTest::addColumn<QString>("formato");
    QTest::addColumn<QList<double>>("larguras");
    QTest::addColumn<QList<int>>("alinhamentos");
    // The alignments are the numeric values of Alinhamento: < gives 0, > gives 1 and ^ gives 2.
    QTest::addRow("três alinhamentos") << "<1440|^2000|>1000" << QList<double>{1440, 2000, 1000} << QList<int>{0, 2, 1};
    // A plus sign may stand before the alignment mark without changing width or alignment, a
    // column with no mark is aligned left, and the closing semicolon adds no column.
    QTest::addRow("marcas e ponto e vírgula")
        << "+2500|+^1000|+>1500;" << QList<double>{2500, 1000, 1500} << QList<int>{0, 2, 1};
    QTest::addRow("milímetros") << "^20mm|>10mm" << QList<double>{20 * 1440 / 25.4, 10 * 1440 / 25.4}
                                << QList<int>{2, 1};
}

void TesteCompositor::colunasDoFormato() {
    QFETCH(QString, formato);
    QFETCH(QList<double>, larguras);
    QFETCH(QList<int>, alinhamentos);
    Compositor c;
    QStringList celulas;
    for (int i = 0; i < larguras.size(); ++i)
        celulas << QString("c%1").arg(i);
    // The header is left empty, so the single row c0, c1, c2 is all the text on the page.
    c.tabela(formato, {}, {celulas.join('|')});
    const Documento d = c.finalizaDocumento();
    const QList<Item> itens = ItensCom(d, 0, celulas);
    QCOMPARE(itens.size(), larguras.size());
    double x = c.margemEsquerda;
    for (int i = 0; i < itens.size(); ++i) {
        // Text is set in 60 twips from both sides of its cell. A first column of 1440 twips
        // therefore puts its text at the left margin plus 60, with a width of 1320.
        QVERIFY(qAbs(itens[i].caixa.left() - (x + 60)) < 0.01);
        QVERIFY(qAbs(itens[i].caixa.width() - (larguras[i] - 120)) < 0.01);
        QCOMPARE(int(itens[i].alinhamento), alinhamentos[i]);
        // Columns touch, so the next one starts where this one ends, counted with the full width
        // and not the narrower text width.
        x += larguras[i];
    }
}

void TesteCompositor::tabelaAlinhadaNaPagina_data() {
    QTest::addColumn<int>("alinhamento");
    QTest::addColumn<double>("esquerda");
    // Page width in twips. In the rows below 1440 is the side margin, 500 the indent and 4500 the
    // table's width, 2500 + 2000.
    const double largura = 11906;
    QTest::addRow("esquerda, com recuo") << int(Alinhamento::Esquerda) << 1440.0 + 500;
    // The right edge of the table meets the right margin: 11906 - 1440 - 4500 = 5966.
    QTest::addRow("direita") << int(Alinhamento::Direita) << largura - 1440 - 4500;
    // The free space is what margins, indent and table leave, 11906 - 2880 - 500 - 4500 = 4026.
    // Half of it, 2013, is added to 1940, giving 3953.
    QTest::addRow("centro") << int(Alinhamento::Centro) << 1440 + 500 + (largura - 2880 - 500 - 4500) / 2;
}

void TesteCompositor::tabelaAlinhadaNaPagina() {
    QFETCH(int, alinhamento);
    QFETCH(double, esquerda);
    Compositor c;
    // The expected edge of the right-aligned table has no indent in it, so that case runs without
    // one.
    c.recuoEsquerdo = alinhamento == int(Alinhamento::Direita) ? 0 : 500;
    c.defineAlinhamento(Alinhamento(alinhamento));
    c.tabela("^2500|^2000;", "Componente|Quantidade;", {"Cimento|350,0 kg"});
    const Documento d = c.finalizaDocumento();
    const QList<Item> itens = ItensCom(d, 0, {"Componente"});
    QCOMPARE(itens.size(), 1);
    // Taking off the 60 twips of cell padding turns the text's left edge into the table's.
    QVERIFY2(qAbs(itens[0].caixa.left() - 60 - esquerda) < 0.01, qPrintable(QString::number(itens[0].caixa.left())));
}

void TesteCompositor::paragrafoContinuaNaPagina() {
    Compositor c;
    const double limite = c.alturaPagina() - c.margemInferior;
    c.defineY(limite - 300); // room for one line
    c.defineX(4500);
    QStringList palavras;
    for (int i = 0; i < 60; ++i)
        palavras << QString("palavra%1").arg(i);
    c.paragrafo(palavras.join(' '));
    const Documento d = c.finalizaDocumento();
    QCOMPARE(d.paginas(), 2);
    QCOMPARE(d.textos(0).size(), 1);
    // The blank after palavra0 shows that the line was filled with further words before the break.
    QVERIFY(d.textos(0)[0].startsWith("palavra0 "));
    // Each line is one item. Joining them with single blanks must give back the input, so a break
    // consumes just the blank it falls on and no word is lost or repeated.
    QCOMPARE(d.textos(0).join(' ') + ' ' + d.textos(1).join(' '), palavras.join(' '));
    const Item& primeira = d.pagina(1).itens.first();
    QCOMPARE(primeira.caixa.top(), c.margemSuperior);
    QCOMPARE(primeira.caixa.left(), 4500.0); // the paragraph keeps its left edge
    QVERIFY(c.y() > c.margemSuperior);
    // The left edge set by defineX lasts for this paragraph only; afterwards the cursor is back at
    // the margin.
    QCOMPARE(c.x(), c.margemEsquerda);
    for (int p = 0; p < 2; ++p)
        for (const Item& it : d.pagina(p).itens)
            QVERIFY(it.caixa.bottom() <= limite + 0.01);
}

void TesteCompositor::paragrafoJustificado() {
    Compositor c;
    c.defineAlinhamento(Alinhamento::Justificado);
    c.paragrafo("São as quantidades por metro cúbico sem correção de umidade e calculam-se as proporções "
                "relacionando-as com a massa do cimento, para cada um dos materiais do traço.");
    const Documento d = c.finalizaDocumento();
    const QList<Item>& itens = d.pagina(0).itens;
    // With a single line the loop below would check nothing.
    QVERIFY(itens.size() >= 2);
    for (int i = 0; i + 1 < itens.size(); ++i)
        QCOMPARE(itens[i].alinhamento, Alinhamento::Justificado);
    // The last line is aligned left, since stretching a few words across the full width would
    // leave wide gaps.
    QCOMPARE(itens.last().alinhamento, Alinhamento::Esquerda);
}

void TesteCompositor::textoNaCaixa() {
    Compositor c;
    c.defineFonte({"Arial", 8});
    c.defineAlinhamento(Alinhamento::Centro, AlinhamentoVertical::Base);
    // QRectF takes left, top, width and height, so the box is 80 mm wide and ends at 258 + 22 =
    // 280 mm.
    const QRectF caixa(Compositor::mm(28), Compositor::mm(258), Compositor::mm(80), Compositor::mm(22));
    c.textoNaCaixa("Texto do carimbo", caixa);
    // Changing alignment and colour here must not touch the item already placed: each item keeps
    // the settings in force when it was drawn.
    c.defineAlinhamento(Alinhamento::Direita, AlinhamentoVertical::Base);
    c.defineCorTexto(Qt::red);
    c.textoNaCaixa("1.234,56", caixa);
    const Documento d = c.finalizaDocumento();
    const QList<Item>& itens = d.pagina(0).itens;
    QCOMPARE(itens.size(), 2);
    QCOMPARE(itens[0].caixa, caixa);
    QCOMPARE(itens[0].alinhamento, Alinhamento::Centro);
    QCOMPARE(itens[0].vertical, AlinhamentoVertical::Base);
    QVERIFY(itens[0].quebraLinhas);
    QCOMPARE(itens[0].fonte.tamanho, 8.0);
    QCOMPARE(itens[1].alinhamento, Alinhamento::Direita);
    QCOMPARE(itens[1].corTexto, QColor(Qt::red));
    // Both texts share one box, and the cursor ends at its bottom edge whatever the height of the
    // text.
    QCOMPARE(c.y(), caixa.bottom());
}

void TesteCompositor::caixaSemAlturaCresce_data() {
    QTest::addColumn<int>("alinhamento");
    QTest::addRow("à esquerda") << int(Alinhamento::Esquerda);
    QTest::addRow("justificado") << int(Alinhamento::Justificado);
}

void TesteCompositor::caixaSemAlturaCresce() {
    // A description printed in a box of no height: every line shows, and what follows (the
    // product table) starts below it.
    QFETCH(int, alinhamento);
    Compositor c;
    c.defineAlinhamento(Alinhamento(alinhamento));
    const double largura = Compositor::mm(168);
    // Has leading tabs and a Windows line break, so it covers a paragraph that wraps and a second
    // one after it.
    const QString descricao = "\tLajes treliçadas para o pavimento superior, com escoramento e capeamento de "
                              "concreto usinado, entregues na obra em duas remessas.\r\n\tBlocos de vedação.";
    c.textoNaCaixa(descricao, {Compositor::mm(30), Compositor::mm(115), largura, 0});
    const Documento d = c.finalizaDocumento();
    double fundo = 0;
    int itensDeTexto = 0;
    for (const Item& it : d.pagina(0).itens) {
        QVERIFY(it.caixa.height() > 0);
        fundo = qMax(fundo, it.caixa.bottom());
        ++itensDeTexto;
    }
    QVERIFY(itensDeTexto > 0);
    QVERIFY(c.y() >= Compositor::mm(115) + 3 * AlturaLinha(c.fonte()) - 1); // three lines at least
    // The cursor must rest exactly at the lowest item, or what is printed next would overlap the
    // text or leave a gap.
    QCOMPARE(c.y(), fundo);
}

void TesteCompositor::cabecalhoERodape() {
    Compositor c;
    // Header and footer are split at the bars into left, centre and right parts. The two empty
    // parts here draw nothing, so only the right one adds a text.
    c.defineCabecalho("||Traço em Uso - Criado em 31-08-2009");
    c.defineRodape("Esquerda|Meio|Direita");
    c.novaPagina();
    const Documento d = c.finalizaDocumento();
    QCOMPARE(d.paginas(), 2);
    for (int p = 0; p < 2; ++p) {
        QCOMPARE(d.textos(p), (QStringList{"Traço em Uso - Criado em 31-08-2009", "Esquerda", "Meio", "Direita"}));
        // The result follows the page, not this list: the header comes first although it is named
        // last.
        const QList<Item> partes =
            ItensCom(d, p, {"Esquerda", "Meio", "Direita", "Traço em Uso - Criado em 31-08-2009"});
        QCOMPARE(partes[0].alinhamento, Alinhamento::Direita);
        QVERIFY(partes[0].caixa.bottom() <= c.margemSuperior);
        QCOMPARE(partes[1].alinhamento, Alinhamento::Esquerda);
        QCOMPARE(partes[2].alinhamento, Alinhamento::Centro);
        QVERIFY(partes[3].caixa.top() >= d.tamanho().height() - c.margemInferior);
    }
}

void TesteCompositor::formas() {
    Compositor c;
    c.defineCorCaneta(Qt::cyan);
    c.defineCorPreenchimento(QColor(204, 255, 255));
    c.definePreenchimento(true);
    // Angles go in as start and end in radians but are stored as start and sweep in degrees: from
    // pi/2 to pi becomes 90 and 180 - 90 = 90.
    c.arco(Compositor::mm(30.5), Compositor::mm(111.5), Compositor::mm(4.5), M_PI / 2, M_PI);
    c.retangulo(Compositor::mm(26), Compositor::mm(111.5), Compositor::mm(201), Compositor::mm(113));
    // The fill colour stays set, but shapes drawn from here on must carry an invalid background,
    // meaning no fill.
    c.definePreenchimento(false);
    c.arco(0, 0, 100, 0, M_PI / 2);
    c.retangulo(10, 10, 500, 300, 60);
    c.linha(0, 0, 100, 100);
    const Documento d = c.finalizaDocumento();
    const QList<Item>& it = d.pagina(0).itens;
    QCOMPARE(it.size(), 5);
    QCOMPARE(it[0].tipo, TipoItem::Arco);
    QCOMPARE(it[0].anguloInicial, 90.0);
    QCOMPARE(it[0].anguloVarrido, 90.0);
    QCOMPARE(it[0].fundo, QColor(204, 255, 255)); // a filled quarter disc
    QCOMPARE(it[0].caneta.cor, QColor(Qt::cyan));
    QVERIFY(it[1].fundo.isValid());
    QVERIFY(!it[2].fundo.isValid());
    QCOMPARE(it[2].anguloInicial, 0.0);
    QCOMPARE(it[3].raio, 60.0);
    QCOMPARE(it[4].linha, QLineF(0, 0, 100, 100));
}

// Measuring text needs a QGuiApplication, which has to exist before the tests run and outlive
// them.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    TesteCompositor t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_compositor.moc"
