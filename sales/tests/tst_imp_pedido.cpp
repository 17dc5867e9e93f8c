// The printed quote and order form: the page texts of an order and a quote, the placeholders of an
// empty company, the product table and where it breaks, and the form window's zoom, paging,
// sounds, keys and printing.
#include "core/Cursor.h"
#include "reports/Compositor.h"
#include "reports/Documento.h"
#include "reports/Fonte.h"
#include "reports/ImprimindoPedido.h"
#include "testing/ImpressaoJanela.h"
#include "tst_vendform_janela.h"
#include "ui/CaixaEntrada.h"
#include "ui/IconeImpressora.h"
#include "ui/ImpPedido.h"
#include "ui/ListaLinhas.h"
#include "ui/VisualizaVisor.h"
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>

// Checks the printed order and quote form at two levels. The layout tests fill a DadosFormulario
// with Exemplo, change the fields under test, lay it out and search the resulting Documento for
// texts, frames, arcs and figures, by exact string and by position. The window tests open an
// ImpPedido over a sales window built with test doubles, drive its buttons, keys and activation,
// and read the result back from its viewer. Tests build their own data and pass nothing on to the
// next one. The declaration below lets lists of items travel as a test data column.
Q_DECLARE_METATYPE(vendas::ItemFormulario)

using namespace vendas;
using comum::Documento;
using comum::Item;
using comum::Moeda;
using comum::TipoItem;

namespace {

// A Documento keeps its positions in twips, while the expected measures in these tests are written
// in millimetres. Geometric checks multiply by this factor and allow a small tolerance for
// rounding.
constexpr double TwipsMm = comum::TwipsPorMm;

Moeda Reais(double v) {
    return Moeda::deDouble(v);
}

// The defaults make a line worth 2 x 100,00 = 200,00 with no tax, so a test spells out only the
// fields it cares about. Quantity, price and tax are texts with a decimal comma, not numbers. The
// trailing underscore keeps the name apart from the imported comum::Item.
ItemFormulario Item_(const QString& nome, const QString& qde = QStringLiteral("2"),
                     const QString& preco = QStringLiteral("100,00"), const QString& imposto = QStringLiteral("0")) {
    return {nome, QStringLiteral("m2"), qde, preco, imposto, QStringLiteral("Lajes")};
}

// A full company, a customer, a sale of three items with a down payment and two instalments.
DadosFormulario Exemplo(bool pedido) {
    DadosFormulario d;
    d.empresa = {
        QStringLiteral("Pré-Moldados Ideal"), QStringLiteral("Rua das Pedras, 10"), QStringLiteral("Centro"),
        QStringLiteral("13.010-000"),         QStringLiteral("Campinas"),           QStringLiteral("SP"),
        QStringLiteral("(019) 32 3232-3232"), QStringLiteral("(019) 32 3232-3233"), QStringLiteral("123.456.789.110"),
        QStringLiteral("12.345.678/0001-90")};
    d.cliente = {
        QStringLiteral("Construtora Alfa"), QStringLiteral("(011) 11 1111-1111"), QStringLiteral("Av. Paulista, 1000"),
        QStringLiteral("Bela Vista"),       QStringLiteral("São Paulo"),          QStringLiteral("SP"),
        QStringLiteral("01.310-100"),       QStringLiteral("98.765.432/0001-10"), QStringLiteral("111.222.333.444")};
    // Singular and plural names for the amount in words: 1500 must come out as "Mil e Quinhentos
    // Reais", while 1.01 needs both singulars, "Um Real e Um Centavo".
    d.moedas = {QStringLiteral("Real"), QStringLiteral("Reais"), QStringLiteral("Centavo"), QStringLiteral("Centavos")};
    VendaFormulario& v = d.venda;
    v.ModoPedido = pedido;
    // Stored without a hyphen; the page is expected to show it as ABC-1234, so tests search for
    // that form and not for this one.
    v.NumeroDocumento = QStringLiteral("ABC1234");
    v.DataDocumento = QDate(2009, 8, 31);
    // The same day is held as a date and as a text. A quote shows it in both forms, as "30 de
    // setembro de 2009" in the validity box and as "30-09-2009" inside the closing paragraph, so
    // the two fields must be changed together.
    v.DataValidade = QDate(2009, 9, 30);
    v.DataValidadeTexto = QStringLiteral("30-09-2009");
    v.Endereco = QStringLiteral("Rua da Obra, 5");
    v.Bairro = QStringLiteral("Jardim");
    v.NomeCidade = QStringLiteral("Valinhos");
    v.Estado = QStringLiteral("SP");
    v.TempoEntrega = QStringLiteral("30");
    v.Encarregado = QStringLiteral("José");
    v.FoneContato = QStringLiteral("(019) 99 9999-9999");
    v.LocalEntrega = 1;
    // The empty line in the middle is deliberate: the printed description is expected to drop it
    // and to start each remaining line with a tab, giving "\tLaje da garagem\n\tEntrega em duas
    // etapas".
    v.Descricao = QStringLiteral("Laje da garagem\n\nEntrega em duas etapas");
    // Equals the three instalments of 500 below and feeds the amount in words. It is not the sum
    // of the items, which is 3 x 200 = 600: the table works out its own totals from items,
    // surcharge, discount and freight, so a test may change those and leave this value alone.
    v.Total = Reais(1500);
    v.Parcelas = {{QStringLiteral("31-08-2009"), Reais(500)},
                  {QStringLiteral("30-09-2009"), Reais(500)},
                  {QStringLiteral("30-10-2009"), Reais(500)}};
    v.Entrada = true;
    // The blanks around 30 must not reach the page, where "30 dias após assinatura do pedido" is
    // expected. With the down payment ticked, the first instalment is the down payment and these
    // terms describe the ones after it.
    v.Dias = {QStringLiteral(" 30 "), QStringLiteral("60"), QString(), QString()};
    v.ClienteAtual = QStringLiteral("Construtora Alfa");
    v.Itens = {Item_(QStringLiteral("Laje Treliçada")), Item_(QStringLiteral("Bloco")), Item_(QStringLiteral("Viga"))};
    // Stands in for the product lookup. "Sumido" is the one name reported as not found, and "Laje
    // Treliçada" is the one given a weight, 12.5, so weight columns can be checked by hand: 2
    // units give 25 and 4 units give 50.
    d.catalogo = [](const QString& nome, const QString&) {
        ProdutoCatalogo p;
        p.encontrado = nome != QStringLiteral("Sumido");
        p.NomeProduto = nome;
        if (nome == QStringLiteral("Laje Treliçada")) p.Peso = 12.5;
        return p;
    };
    return d;
}

QStringList Textos(const Documento& d, int pagina = 0) {
    return d.textos(pagina);
}

// The text items of a page holding `texto` exactly.
QList<Item> Achados(const Documento& d, int pagina, const QString& texto) {
    // Matching whole strings matters: "PRAZO DE ENTREGA" does not match the title "PRAZO DE
    // ENTREGA E LOCAL", so a test can tell a label from a longer text that begins the same way.
    QList<Item> r;
    for (const Item& it : d.pagina(pagina).itens)
        if (it.tipo == TipoItem::Texto && it.texto == texto) r << it;
    return r;
}

// The table rows of a page: the text of each first-column cell from 30 mm, top to bottom.
QStringList PrimeiraColuna(const Documento& d, int pagina) {
    QList<Item> celulas;
    // A first-column cell is recognised by its place: its text starts 60 twips inside the frame at
    // 30 mm, and it is a wrapping text. Moving the table or changing that inset makes this list
    // come back empty, which then shows up as missing rows.
    for (const Item& it : d.pagina(pagina).itens)
        if (it.tipo == TipoItem::Texto && it.quebraLinhas && std::abs(it.caixa.left() - 30 * TwipsMm - 60) < 2)
            celulas << it;
    // Items are stored in drawing order, so they are sorted by their top edge before the row order
    // is compared.
    std::sort(celulas.begin(), celulas.end(),
              [](const Item& a, const Item& b) { return a.caixa.top() < b.caixa.top(); });
    QStringList r;
    for (const Item& it : celulas)
        r << it.texto;
    return r;
}

// The bottom of the lowest cell frame of the table on a page (mm), frames under the given top.
double FimDaTabela(const Documento& d, int pagina, double topoMm) {
    // Stays 0 when no frame matches, as on a first page whose box is filled by the description.
    double fim = 0;
    // The 2-twip tolerance on the left edge keeps title bands out: their rectangles start at 26
    // and 30.5 mm, and half a millimetre is already far more than 2 twips. The top limit is the
    // lower edge of the band of the box being measured.
    for (const Item& it : d.pagina(pagina).itens)
        if (it.tipo == TipoItem::Retangulo && it.caixa.top() >= topoMm * TwipsMm - 1 &&
            std::abs(it.caixa.left() - 30 * TwipsMm) < 2)
            fim = std::max(fim, it.caixa.bottom() / TwipsMm);
    return fim;
}

// The heights (twips) of the table rows of a page, header first, top to bottom.
QList<double> AlturasDasLinhas(const Documento& d, int pagina) {
    QList<QRectF> quadros;
    // One frame per row is enough for the height, so only the first column's frames are taken.
    // Entry 0 is then the header and entry 1 the first row below it, which is what tabelaQuebra
    // relies on.
    for (const Item& it : d.pagina(pagina).itens)
        if (it.tipo == TipoItem::Retangulo && std::abs(it.caixa.left() - 30 * TwipsMm) < 2) quadros << it.caixa;
    std::sort(quadros.begin(), quadros.end(), [](const QRectF& a, const QRectF& b) { return a.top() < b.top(); });
    QList<double> r;
    for (const QRectF& q : quadros)
        r << q.height();
    return r;
}

// The band colours used on a page: the fills of the filled rectangles.
QSet<QRgb> CoresDasFaixas(const Documento& d) {
    QSet<QRgb> r;
    // Only the first page is looked at. Since it gathers the fill of any filled rectangle,
    // comparing the result with a set of one colour also shows that nothing else on that page is
    // filled differently.
    for (const Item& it : d.pagina(0).itens)
        if (it.tipo == TipoItem::Retangulo && it.fundo.isValid()) r << it.fundo.rgb();
    return r;
}

// FORMULARIO_PNG=<folder> keeps the pages of a document as pictures, to look at.
void GuardaPaginas(const Documento& d, const QString& nome) {
    const QString pasta = qEnvironmentVariable("FORMULARIO_PNG");
    // Without the variable nothing is drawn or written, so ordinary runs leave no files behind.
    if (pasta.isEmpty()) return;
    for (int p = 0; p < d.paginas(); ++p) {
        // A4 at 150 dots per inch: 210 mm gives 1240 pixels and 297 mm gives 1754, so the page
        // fills the picture without distortion.
        QImage imagem(1240, 1754, QImage::Format_RGB32);
        imagem.fill(Qt::white);
        QPainter pintor(&imagem);
        pintor.setRenderHint(QPainter::Antialiasing);
        d.desenha(pintor, p, QRectF(0, 0, imagem.width(), imagem.height()));
        // The painter has to let go of the image before it is saved.
        pintor.end();
        imagem.save(QStringLiteral("%1/%2-%3.png").arg(pasta, nome).arg(p + 1));
    }
}

} // namespace

// Each slot with a _data partner runs once for every row that partner adds; the others run once.
// The class has no fields, so a test can be run alone or moved without affecting the rest.
class TstImpPedido : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void troca_data();
    void troca();
    void desenhos_data();
    void desenhos();
    void textosDoDocumento_data();
    void textosDoDocumento();
    void pagamentoEEntrega();
    void empresaVazia_data();
    void empresaVazia();
    void cliente_data();
    void cliente();
    void tabela_data();
    void tabela();
    void passosIsolados();
    void tabelaQuebra_data();
    void tabelaQuebra();
    void janelaZoom_data();
    void janelaZoom();
    void janelaPaginasETeclas();
    void janelaClienteEImpressao();
    void janelaPelaVenda();
    void janelaReativada();
    void janelaImprimeAoVoltar_data();
    void janelaImprimeAoVoltar();
};

void TstImpPedido::troca_data() {
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("texto");
    // The text uses a decimal point whatever the page's own number format is, and a whole number
    // carries no decimals: 7.0 becomes "7mm".
    QTest::newRow("decimal") << 30.5 << "30.5mm";
    QTest::newRow("whole") << 7.0 << "7mm";
    QTest::newRow("small") << 4.5 << "4.5mm";
    QTest::newRow("negative") << -1.25 << "-1.25mm";
}

void TstImpPedido::troca() {
    QFETCH(double, valor);
    QFETCH(QString, texto);
    QCOMPARE(Troca(valor), texto);
    // The way back matters as much as the text: Medida must read the string and return the same
    // length in twips, here within a hundredth of a twip. A decimal comma or a lost sign would
    // break that.
    QVERIFY(std::abs(comum::Compositor::Medida(Troca(valor)) - valor * TwipsMm) < 0.01);
}

void TstImpPedido::desenhos_data() {
    QTest::addColumn<double>("topo");
    QTest::addColumn<double>("altura");
    QTest::addColumn<double>("fim");
    // The bottom is top + 6 for the band + height: 107 + 6 + 69 = 182, 15 + 6 + 261 = 282 and 42 +
    // 6 + 7 = 55. The first two boxes are the ones whose limits tabelaQuebra uses.
    QTest::newRow("products box") << 107.0 << 69.0 << 182.0;
    QTest::newRow("continuation box") << 15.0 << 261.0 << 282.0;
    QTest::newRow("title box") << 42.0 << 7.0 << 55.0;
}

// The titled box: its band of two filled quarter discs and two rectangles in the band colour,
// its outline from the band down to top + 6 + height, its title at 36 mm in Arial 12; and the
// stamp's rounded top corners, all where the form's measures put them.
void TstImpPedido::desenhos() {
    QFETCH(double, topo);
    QFETCH(double, altura);
    QFETCH(double, fim);
    const auto mm = [](double v) { return v * TwipsMm; };
    const auto perto = [](double a, double b) { return std::abs(a - b) < 0.5; };
    const DadosFormulario dados = Exemplo(false);
    comum::Compositor c;
    c.iniciaDocumento();
    // The drawing steps are called directly on a compositor, between iniciaDocumento and
    // finalizaDocumento, so the page holds only these two shapes. The box comes first and the
    // stamp last, which the final colour check depends on.
    FormularioPedido f(c, dados);
    f.DesenhaRotulo(topo, altura, QStringLiteral("TÍTULO"));
    f.DesenhaCarimbo(26, 15, 55, 24);
    const Documento d = c.finalizaDocumento();

    QList<QLineF> linhas;
    QList<QRectF> faixas;
    QList<Item> arcos;
    for (const Item& it : d.pagina(0).itens) {
        if (it.tipo == TipoItem::Linha) linhas << it.linha;
        if (it.tipo == TipoItem::Retangulo) {
            // Every rectangle here must be a filled band in the quote's colour, because the data
            // is a quote. The outlines are made of lines and arcs, so an outline drawn as a
            // rectangle would fail at this point.
            QCOMPARE(it.fundo, CorOrcamento);
            faixas << it.caixa;
        }
        if (it.tipo == TipoItem::Arco) arcos << it;
    }
    const auto temLinha = [&](double x1, double y1, double x2, double y2) {
        for (const QLineF& l : linhas)
            if (perto(l.x1(), mm(x1)) && perto(l.y1(), mm(y1)) && perto(l.x2(), mm(x2)) && perto(l.y2(), mm(y2)))
                return true;
        return false;
    };
    // An arc is identified by its centre, a 9 mm diameter, its start angle and a sweep of 90
    // degrees. Angles run anticlockwise from three o'clock, so a start of 90 is the top left
    // corner and a start of 0 the top right one.
    const auto temArco = [&](double cx, double cy, double inicio, bool cheio) {
        for (const Item& a : arcos)
            if (perto(a.caixa.center().x(), mm(cx)) && perto(a.caixa.center().y(), mm(cy)) &&
                perto(a.caixa.width(), mm(9)) && std::abs(a.anguloInicial - inicio) < 0.01 &&
                std::abs(a.anguloVarrido - 90) < 0.01 && a.fundo.isValid() == cheio)
                return true;
        return false;
    };
    // Band
    QCOMPARE(faixas.size(), 2);
    // The upper band stops 4.5 mm short of each side, the radius of the corners: 26 + 4.5 = 30.5
    // and 201 - 4.5 = 196.5. The quarter discs fill the two gaps, and the second rectangle runs
    // the full width for the remaining 1.5 mm.
    QVERIFY(faixas.contains(QRectF(QPointF(mm(30.5), mm(topo)), QPointF(mm(196.5), mm(topo + 4.5)))));
    QVERIFY(faixas.contains(QRectF(QPointF(mm(26), mm(topo + 4.5)), QPointF(mm(201), mm(topo + 6)))));
    // Each corner must be there twice, once filled as part of the band and once unfilled as part
    // of the outline.
    for (bool cheio : {true, false}) {
        QVERIFY(temArco(30.5, topo + 4.5, 90, cheio));
        QVERIFY(temArco(196.5, topo + 4.5, 0, cheio));
    }
    // Outline: the box ends at its given bottom.
    QVERIFY(temLinha(26, topo + 4.5, 26, fim));
    QVERIFY(temLinha(201, topo + 4.5, 201, fim));
    QVERIFY(temLinha(26, topo + 6, 201, topo + 6));
    QVERIFY(temLinha(26, fim, 201, fim));
    QVERIFY(temLinha(30.5, topo, 196.5, topo));
    const QList<Item> titulo = Achados(d, 0, QStringLiteral("TÍTULO"));
    QCOMPARE(titulo.size(), 1);
    QVERIFY(perto(titulo[0].caixa.left(), mm(36)));
    QVERIFY(perto(titulo[0].caixa.top(), mm(topo + 0.7)));
    QCOMPARE(titulo[0].fonte.tamanho, 12.0);
    QCOMPARE(titulo[0].fonte.nome, QStringLiteral("Arial"));
    // Stamp: rounded top corners, square bottom ones, black and unfilled.
    QVERIFY(temArco(30.5, 19.5, 90, false));
    // The stamp starts at 26, 15 and measures 55 x 24, so its right edge is at 81 and its bottom
    // at 39. The right corner's centre is 4.5 mm inside, at 76.5.
    QVERIFY(temArco(76.5, 19.5, 0, false));
    QVERIFY(temLinha(30.5, 15, 76.5, 15));
    QVERIFY(temLinha(26, 19.5, 26, 39));
    QVERIFY(temLinha(81, 19.5, 81, 39));
    QVERIFY(temLinha(26, 39, 81, 39));
    // Relies on the stamp being drawn after the box: the page's last item is then one of the
    // stamp's.
    QCOMPARE(d.pagina(0).itens.last().caneta.cor, QColor(Qt::black));
}

void TstImpPedido::textosDoDocumento_data() {
    QTest::addColumn<bool>("pedido");
    QTest::addColumn<QStringList>("presentes");
    QTest::addColumn<QStringList>("ausentes");
    QTest::addColumn<QRgb>("faixa");
    // An order names the customer in capitals and asks for an official receipt, and its payment
    // box carries dates. Titles that belong to the quote are listed as absent, which catches a
    // mode test turned the wrong way.
    QTest::newRow("order") << true
                           << QStringList{
                                  "PEDIDO",
                                  "DATAS DE PAGAMENTO",
                                  "PRAZO DE ENTREGA E LOCAL",
                                  "LOCAL DE ENTREGA",
                                  "A Assinatura do Cliente comprova a aprovação do Pedido e fornecimento dos produtos "
                                  "e/ou serviços, bem como a variedade de dados constantes no presente documento e "
                                  "autoriza a Pré-Moldados Ideal a efetuar a cobrança dos produtos e/ou serviços "
                                  "solicitados acima.",
                                  "PRÉ-MOLDADOS IDEAL",
                                  "CONSTRUTORA ALFA",
                                  "Exija a apresentação do recibo oficial e pague preferencialmente c/ cheque nominal",
                                  "Material entregue na Obra.",
                              }
                           << QStringList{"ORÇAMENTO", "VALIDADE DA PROPOSTA", "FORMA DE PAGAMENTO"}
                           << CorPedido.rgb();
    // The validity paragraph joins several fields in one text item: the validity date as text, the
    // delivery time and the company name. A changed blank, such as the two after "pedido.", makes
    // the whole string fail to match.
    QTest::newRow("quote") << false
                           << QStringList{
                                  "ORÇAMENTO",
                                  "FORMA DE PAGAMENTO",
                                  "PRAZO DE ENTREGA E VALIDADE",
                                  "VALIDADE DA PROPOSTA",
                                  "O Orçamento solicitado tem validade de preço e condições de pagamento até o dia "
                                  "30-09-2009 e prazo de entrega em 30 dias após assinatura do pedido.  Vencido este "
                                  "prazo, a Pré-Moldados Ideal se reserva ao direito de aceitar ou não a validade deste "
                                  "orçamento.",
                                  "PRÉ-MOLDADOS IDEAL",
                                  "Até 30 de setembro de 2009.",
                              }
                           << QStringList{"PEDIDO", "LOCAL DE ENTREGA", "CONSTRUTORA ALFA",
                                          "Exija a apresentação do recibo oficial e pague preferencialmente c/ cheque "
                                          "nominal"}
                           << CorOrcamento.rgb();
}

// The texts both kinds share, the ones that tell them apart, and the colour of every title band.
void TstImpPedido::textosDoDocumento() {
    QFETCH(bool, pedido);
    QFETCH(QStringList, presentes);
    QFETCH(QStringList, ausentes);
    QFETCH(QRgb, faixa);
    const Documento d = ImprimindoPedido(Exemplo(pedido));
    GuardaPaginas(d, pedido ? QStringLiteral("pedido") : QStringLiteral("orcamento"));
    QCOMPARE(d.paginas(), 1);
    const QStringList t = Textos(d);
    // These must appear in both modes. They are whole text items, so the company line with CNPJ
    // and Inscr.Est. and the customer's separate labels "CNPJ" and "Inscr.Est." are different
    // entries.
    const QStringList comuns = {
        "DADOS DO CLIENTE",
        "PRODUTOS / SERVIÇOS",
        "TOTAL",
        "PRAZO DE ENTREGA",
        "CNPJ 12.345.678/0001-90  -     Inscr.Est. 123.456.789.110",
        "Rua das Pedras, 10 - Centro",
        "13.010-000 - Campinas - SP",
        "Telefone (019) 32 3232-3232    Fax (019) 32 3232-3233",
        "Número",
        "Data de Emissão",
        "End. Cobr.",
        "End. Obra",
        "C.E.P.",
        "CNPJ",
        "Inscr.Est.",
        "ABC-1234",
        "31 de agosto de 2009",
        "Construtora Alfa",
        "(011) 11 1111-1111",
        "José",
        "(019) 99 9999-9999",
        "Av. Paulista, 1000",
        "Bela Vista",
        "São Paulo - SP",
        "Rua da Obra, 5",
        "Jardim",
        "Valinhos - SP",
        "98.765.432/0001-10",
        "111.222.333.444",
        "01.310-100",
        "\tLaje da garagem\n\tEntrega em duas etapas",
        "R$ 1.500,00 (Mil e Quinhentos Reais)",
        "Em 30 (Trinta) dias.",
    };
    for (const QString& s : comuns + presentes)
        QVERIFY2(t.contains(s), qPrintable(s));
    for (const QString& s : ausentes)
        QVERIFY2(!t.contains(s), qPrintable(s));
    QCOMPARE(CoresDasFaixas(d), QSet<QRgb>{faixa});
    // The document number in red and bold.
    const QList<Item> numero = Achados(d, 0, QStringLiteral("ABC-1234"));
    // Exactly one item may hold the number; two would mean it was drawn over itself or repeated
    // elsewhere on the page.
    QCOMPARE(numero.size(), 1);
    QCOMPARE(numero[0].corTexto, QColor(255, 0, 0));
    QVERIFY(numero[0].fonte.negrito);
    // No box passes the block's right edge.
    for (const Item& it : d.pagina(0).itens)
        if (it.tipo == TipoItem::Texto) QVERIFY2(it.caixa.right() <= 201 * TwipsMm + 1, qPrintable(it.texto));
}

// Payment columns of an order (dates, descriptions, amounts) and a quote (two columns); the
// down payment only when ticked; a fifth instalment after signature keeps its line, empty.
void TstImpPedido::pagamentoEEntrega() {
    // Lines joined by CR LF reach the page as separate lines.
    const QString fim = QStringLiteral("\n");
    {
        // A payment column is a single text item with its lines joined by line breaks. The three
        // columns line up only when they have the same number of lines in the same order, so each
        // one is compared as a whole.
        const QStringList t = Textos(ImprimindoPedido(Exemplo(true)));
        QVERIFY(t.contains(
            QStringList{"31 de agosto de 2009", "30 de setembro de 2009", "30 de outubro de 2009"}.join(fim)));
        QVERIFY(t.contains(QStringList{"Na assinatura do pedido (entrada)", "30 dias após assinatura do pedido",
                                       "60 dias após assinatura do pedido"}
                               .join(fim)));
        QVERIFY(t.contains(QStringList{"R$ 500,00", "R$ 500,00", "R$ 500,00"}.join(fim)));
    }
    {
        // Five instalments but only four terms and no down payment: the terms fill lines one to
        // four and the fifth stays empty. Dropping that empty line would leave four descriptions
        // beside five amounts.
        DadosFormulario d = Exemplo(false);
        d.venda.Entrada = false;
        d.venda.Dias = {QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("40")};
        d.venda.Parcelas.clear();
        for (int i = 0; i < 5; ++i)
            d.venda.Parcelas.append({QStringLiteral("01-09-2009"), Reais(300)});
        const QStringList t = Textos(ImprimindoPedido(d));
        QVERIFY(t.contains(QStringList{"10 dias após assinatura do pedido", "20 dias após assinatura do pedido",
                                       "30 dias após assinatura do pedido", "40 dias após assinatura do pedido", ""}
                               .join(fim)));
        QVERIFY(t.contains(QStringList(5, QStringLiteral("R$ 300,00")).join(fim)));
        QVERIFY(!t.contains(QStringLiteral("1 de setembro de 2009")));
    }
    {
        // Down payment and four instalments on an order: five lines that all fit their boxes.
        DadosFormulario d = Exemplo(true);
        // Exemplo leaves the down payment ticked, so the five instalments are the down payment
        // plus these four terms, and every line has a text.
        d.venda.Dias = {QStringLiteral("30"), QStringLiteral("60"), QStringLiteral("90"), QStringLiteral("120")};
        d.venda.Parcelas.clear();
        for (int i = 0; i < 5; ++i)
            d.venda.Parcelas.append({QStringLiteral("01-09-2009"), Reais(300)});
        const Documento doc = ImprimindoPedido(d);
        GuardaPaginas(doc, QStringLiteral("cinco-parcelas"));
        const QString descricoes = QStringList{"Na assinatura do pedido (entrada)", "30 dias após assinatura do pedido",
                                               "60 dias após assinatura do pedido", "90 dias após assinatura do pedido",
                                               "120 dias após assinatura do pedido"}
                                       .join(fim);
        const QString valores = QStringList(5, QStringLiteral("R$ 300,00")).join(fim);
        for (const QString& coluna : {descricoes, valores}) {
            const QList<Item> achados = Achados(doc, 0, coluna);
            QCOMPARE(achados.size(), 1);
            const Item& it = achados[0];
            // Measures the column with its own font at the box's width, so a line that wraps
            // counts as two and makes the text taller than its box.
            QVERIFY(comum::AlturaTexto(it.fonte, it.texto, it.caixa.width()) <= it.caixa.height());
        }
    }
    {
        // A quote's down payment keeps its trailing blank; no delivery time leaves its box empty.
        DadosFormulario d = Exemplo(false);
        // Zero counts as no delivery time. The loop below therefore looks for any item starting
        // with "Em ", the opening of "Em 30 (Trinta) dias."
        d.venda.TempoEntrega = QStringLiteral("0");
        // One instalment leaves the down payment alone in its column, which makes the trailing
        // blank visible to an exact comparison.
        d.venda.Parcelas.resize(1);
        d.venda.Total = Reais(1.01);
        const QStringList t = Textos(ImprimindoPedido(d));
        QVERIFY(t.contains(QStringLiteral("Na assinatura do pedido (entrada) ")));
        QVERIFY(t.contains(QStringLiteral("R$ 1,01 (Um Real e Um Centavo)")));
        for (const QString& s : t)
            QVERIFY2(!s.startsWith(QStringLiteral("Em ")), qPrintable(s));
    }
}

void TstImpPedido::empresaVazia_data() {
    QTest::addColumn<bool>("mascaras"); // the masked fields still hold their masks, or are empty
    QTest::newRow("masks") << true;
    QTest::newRow("empty") << false;
}

// An empty company prints what to register; masks left empty print as empty cells.
void TstImpPedido::empresaVazia() {
    QFETCH(bool, mascaras);
    DadosFormulario d = Exemplo(true);
    // Clears every company field, including the name. The mask rows then put masks back into four
    // of them; the customer and the contact phone get masks too, while in the other row they keep
    // the example's values.
    d.empresa = {};
    if (mascaras) {
        d.empresa.Cep = QStringLiteral("__.___-___");
        d.empresa.CGC = QStringLiteral("__.___.___/____-__");
        d.empresa.Telefone = QStringLiteral("(0__) __ ____-____");
        // The blanks around this mask are intended: it still has to count as not filled in.
        d.empresa.Fax = QStringLiteral(" (0__) __ ____-____ ");
        d.cliente.Fone = QStringLiteral("(0__) __ ____-____");
        d.cliente.CGC = QStringLiteral("__.___.___/____-__");
        d.venda.FoneContato = QStringLiteral("(0__) __ ____-____");
    }
    const QStringList t = Textos(ImprimindoPedido(d));
    // The fixed separators remain when the parts between them are missing, so the postcode, city
    // and state line reads "Inserir CEP -  - " and the telephone line ends in the four blanks that
    // would come before the fax.
    for (const char* s : {"INSERIR O NOME DA EMPRESA", "Favor cadastrar os dados - CNPJ e Inscr. Estadual",
                          "Inserir endereço da empresa", "Inserir CEP -  - ", "Inserir Telefone    "})
        QVERIFY2(t.contains(QString::fromUtf8(s)), s);
    // An underscore on the page can only come from a mask, so this catches a mask printed from any
    // field, the customer's included.
    for (const QString& s : t)
        QVERIFY2(!s.contains(u'_'), qPrintable(s));

    // A telephone still empty and a fax filled share the line.
    d.empresa.Fax = QStringLiteral("(019) 32 3232-3233");
    // Runs after both rows, so the telephone is a mask in one and an empty text in the other; each
    // must give the same prompt.
    QVERIFY(Textos(ImprimindoPedido(d)).contains(QStringLiteral("Inserir Telefone    Fax (019) 32 3232-3233")));
}

void TstImpPedido::cliente_data() {
    QTest::addColumn<bool>("pessoaFisica");
    QTest::addColumn<QString>("cgc");
    QTest::addColumn<QStringList>("esperados");
    QTest::newRow("person") << true << "123.456.789-09" << QStringList{"CNPF", "R.G.", "123.456.789-09"};
    // The labels follow PessoaFisica and not the number, so they stay when the number is only a
    // mask and its cell is left empty.
    QTest::newRow("person, empty mask") << true << "___.___.___-__" << QStringList{"CNPF", "R.G."};
    QTest::newRow("company") << false << "98.765.432/0001-10"
                             << QStringList{"CNPJ", "Inscr.Est.", "98.765.432/0001-10"};
}

void TstImpPedido::cliente() {
    QFETCH(bool, pessoaFisica);
    QFETCH(QString, cgc);
    QFETCH(QStringList, esperados);
    DadosFormulario d = Exemplo(true);
    d.cliente.PessoaFisica = pessoaFisica;
    d.cliente.CGC = cgc;
    const QStringList t = Textos(ImprimindoPedido(d));
    for (const QString& s : esperados)
        QVERIFY2(t.contains(s), qPrintable(s));
    QCOMPARE(t.contains(QStringLiteral("CNPF")), pessoaFisica);
    // The company's own line also contains "Inscr.Est.", but as part of a longer text. Only the
    // customer's label equals this string, so for a person it must be gone.
    QCOMPARE(t.contains(QStringLiteral("Inscr.Est.")), !pessoaFisica);
    QVERIFY(!t.contains(QStringLiteral("___.___.___-__")));
}

void TstImpPedido::tabela_data() {
    QTest::addColumn<bool>("comPreco");
    QTest::addColumn<QList<ItemFormulario>>("itens");
    QTest::addColumn<QStringList>("moedas"); // surcharge, discount, freight
    QTest::addColumn<QStringList>("linhas"); // first-column cells, header included
    QTest::addColumn<QStringList>("celulas");
    // Unit price with tax: 100 + 10 % = 110,00, times 2 = 220,00. Weight: 12,5 x 2 = 25. The
    // sale's total is 220 + 20 - 150 + 5 = 95,00, with the discount shown as a negative amount.
    QTest::newRow("priced, factor and totals")
        << true << QList<ItemFormulario>{Item_(QStringLiteral("Laje Treliçada"), "2", "100,00", "10")}
        << QStringList{"20", "150", "5"}
        << QStringList{"Produto/Serviço", "Laje Treliçada", "Total Bruto ",   "Acréscimo ",
                       "Desconto ",       "Frete ",         "Total da Venda "}
        << QStringList{"12,5", "25", "110,00", "220,00", "25,00", "-150,00", "95,00", "Preço Total"};
    // A product missing from the catalogue keeps its row and its price, 3 x 10,00 = 30,00, with a
    // weight of zero. Extras of zero get no row, so the two totals follow each other directly.
    QTest::newRow("priced, no extras, product not found")
        << true << QList<ItemFormulario>{Item_(QStringLiteral("Sumido"), "3", "10,00")} << QStringList{"0", "0", "0"}
        << QStringList{"Produto/Serviço", "Sumido", "Total Bruto ", "Total da Venda "}
        << QStringList{"0", "0,00", "10,00", "30,00"};
    // Without prices the table shows weights instead, 4 x 12,5 = 50, and ends in a single total.
    // Surcharge, discount and freight are set here on purpose, to show that they stay out.
    QTest::newRow("without prices") << false << QList<ItemFormulario>{Item_(QStringLiteral("Laje Treliçada"), "4")}
                                    << QStringList{"20", "150", "5"}
                                    << QStringList{"Produto/Serviço", "Laje Treliçada", "Total "}
                                    << QStringList{"12,5", "50", "50,00", "Peso Total"};
    // With no items the gross total is zero but the extras still count: 0 + 20 + 5 = 25,00. The
    // zero discount has no row.
    QTest::newRow("empty list") << true << QList<ItemFormulario>{} << QStringList{"20", "0", "5"}
                                << QStringList{"Produto/Serviço", "Total Bruto ", "Acréscimo ", "Frete ",
                                               "Total da Venda "}
                                << QStringList{"0,00", "20,00", "5,00", "25,00"};
}

void TstImpPedido::tabela() {
    QFETCH(bool, comPreco);
    QFETCH(QList<ItemFormulario>, itens);
    QFETCH(QStringList, moedas);
    QFETCH(QStringList, linhas);
    QFETCH(QStringList, celulas);
    DadosFormulario d = Exemplo(true);
    d.opcoes.ComPreco = comPreco;
    // Switched off so that the table starts at a known height, which the last check measures.
    d.opcoes.Descricao = false;
    d.venda.Itens = itens;
    d.venda.Acrescimo = Reais(moedas[0].toDouble());
    d.venda.Desconto = Reais(moedas[1].toDouble());
    d.venda.Frete = Reais(moedas[2].toDouble());
    const Documento doc = ImprimindoPedido(d);
    QCOMPARE(doc.paginas(), 1);
    QCOMPARE(PrimeiraColuna(doc, 0), linhas);
    const QStringList t = Textos(doc);
    for (const QString& s : celulas)
        QVERIFY2(t.contains(s), qPrintable(s));
    QCOMPARE(t.contains(QStringLiteral("Preço Unit.")), comPreco);
    // Without the description the table starts at 115 mm.
    const QList<Item> cabecalho = Achados(doc, 0, QStringLiteral("Produto/Serviço"));
    QCOMPARE(cabecalho.size(), 1);
    // The header text sits 30 twips below the top of its frame, so that inset is taken off before
    // comparing with 115 mm.
    QVERIFY(std::abs(cabecalho[0].caixa.top() - 30 - 115 * TwipsMm) < 2);
}

// A step that fails leaves out only itself: a catalogue failing on the second item keeps the
// first row and the rest of the page; a missing logo leaves its box empty; a logo is fitted in it.
void TstImpPedido::passosIsolados() {
    DadosFormulario d = Exemplo(true);
    d.catalogo = [](const QString& nome, const QString&) {
        // The error comes with the second of three items. The table stops there, so the third item
        // and the totals rows are missing too, while the texts drawn in other steps still have to
        // appear.
        if (nome == QStringLiteral("Bloco")) throw comum::ErroBanco(3021, QStringLiteral("falhou"));
        return ProdutoCatalogo{true, nome, 2.0};
    };
    d.venda.CaminhoLogo = QStringLiteral("/nao/existe/logo.bmp");
    const Documento doc = ImprimindoPedido(d);
    QCOMPARE(doc.paginas(), 1);
    QCOMPARE(PrimeiraColuna(doc, 0), (QStringList{"Produto/Serviço", "Laje Treliçada"}));
    const QStringList t = Textos(doc);
    for (const char* s : {"PEDIDO", "R$ 1.500,00 (Mil e Quinhentos Reais)", "Material entregue na Obra.", "ABC-1234"})
        QVERIFY2(t.contains(QString::fromUtf8(s)), s);
    for (const Item& it : doc.pagina(0).itens)
        QVERIFY(it.tipo != TipoItem::Figura);

    QTemporaryDir pasta;
    const QString logo = pasta.filePath(QStringLiteral("logo.png"));
    // Twice as wide as it is high. Stretched to the 55 mm width in proportion it would be 27.5 mm
    // high and leave the 20 mm box, so the check below also requires the height to limit the size.
    QImage figura(200, 100, QImage::Format_RGB32);
    figura.fill(Qt::blue);
    QVERIFY(figura.save(logo));
    d.venda.CaminhoLogo = logo;
    int figuras = 0;
    const Documento comLogo = ImprimindoPedido(d);
    for (const Item& it : comLogo.pagina(0).itens)
        if (it.tipo == TipoItem::Figura) {
            ++figuras;
            // The logo's box is the stamp's, less 2 mm above and below: the stamp runs from 15 to
            // 39 mm and the logo may use 17 to 37. One twip is allowed for rounding.
            QVERIFY(QRectF(26 * TwipsMm, 17 * TwipsMm, 55 * TwipsMm, 20 * TwipsMm)
                        .adjusted(-1, -1, 1, 1)
                        .contains(it.caixa));
        }
    QCOMPARE(figuras, 1);
}

void TstImpPedido::tabelaQuebra_data() {
    QTest::addColumn<int>("itens");
    QTest::addColumn<bool>("descricao");
    QTest::addColumn<int>("longos"); // items whose name wraps onto a second line
    QTest::addColumn<int>("paginas");
    QTest::newRow("fits") << 5 << true << 0 << 1;
    QTest::newRow("one break") << 30 << false << 0 << 2;
    QTest::newRow("one break below a description") << 30 << true << 0 << 2;
    QTest::newRow("long names still break in time") << 12 << false << 12 << 2;
    QTest::newRow("two breaks") << 90 << false << 0 << 3;
    // Here -40 is not a number of long names but a description of 40 lines, which fills the first
    // page's box and pushes all three items to the second page.
    QTest::newRow("a description filling the box") << 3 << true << -40 << 2;
}

// Each page's table ends inside its box, the next row would not have fitted, and the next page
// starts with "continuação", a header row and the very next row.
void TstImpPedido::tabelaQuebra() {
    QFETCH(int, itens);
    QFETCH(bool, descricao);
    QFETCH(int, longos);
    QFETCH(int, paginas);
    DadosFormulario d = Exemplo(true);
    d.opcoes.Descricao = descricao;
    d.venda.Descricao = QStringLiteral("Primeira linha\nSegunda linha\nTerceira linha");
    // A negative count asks for a description of that many lines instead of long names.
    if (longos < 0) {
        QStringList linhas;
        for (int i = 1; i <= -longos; ++i)
            linhas << QStringLiteral("Linha %1 da descrição").arg(i);
        d.venda.Descricao = linhas.join(u'\n');
    }
    d.venda.Itens.clear();
    QStringList nomes;
    for (int i = 1; i <= itens; ++i) {
        // Numbers are padded to two digits, and each name is unique, so a lost, repeated or
        // swapped row shows up in the comparison at the end. With a negative count no name is
        // long.
        nomes << (i <= longos ? QStringLiteral("Laje Treliçada com Comprimento Especial %1").arg(i, 2, 10, QChar(u'0'))
                              : QStringLiteral("Produto %1").arg(i, 2, 10, QChar(u'0')));
        d.venda.Itens << Item_(nomes.last());
    }
    const Documento doc = ImprimindoPedido(d);
    GuardaPaginas(doc,
                  QStringLiteral("tabela-%1").arg(QString::fromLatin1(QTest::currentDataTag())).replace(u' ', u'_'));
    QCOMPARE(doc.paginas(), paginas);
    // Collects the first-column cells of all pages without their header rows, which makes one
    // continuous table again.
    QStringList vistos;
    for (int p = 0; p < paginas; ++p) {
        const QStringList coluna = PrimeiraColuna(doc, p);
        // A description that fills the first box sends the whole table on.
        const bool semTabela = p == 0 && longos < 0;
        QCOMPARE(coluna.value(0), semTabela ? QString() : QStringLiteral("Produto/Serviço"));
        vistos << coluna.mid(1);
        // The search starts at the lower edge of the title band, 107 + 6 = 113 mm on the first
        // page and 15 + 6 = 21 mm on the others. The matching box bottoms are 182 and 282 mm.
        const double fim = FimDaTabela(doc, p, p == 0 ? 113 : 21);
        const double limite = p == 0 ? 182 : 282;
        QVERIFY2(fim <= limite * comum::TwipsPorMm / 56.7 + 0.01, qPrintable(QString::number(fim)));
        const bool ultima = p == paginas - 1;
        if (!ultima) {
            // The row that opened the next page would have crossed the box's bottom.
            const QList<double> seguintes = AlturasDasLinhas(doc, p + 1);
            // A page that continues the table needs its header and at least one row; entry 1 is
            // read just below.
            QVERIFY(seguintes.size() >= 2);
            // Adds the height of the row that opens the next page to the end of this page's table.
            // If the sum still fitted, the break came too early. It is skipped when the
            // description has taken the whole box, since no row ends there.
            if (!semTabela) QVERIFY((fim * TwipsMm + seguintes[1]) / 56.7 > limite);
            const QList<Item> nota = Achados(doc, p, QStringLiteral("continua em outra página"));
            QCOMPARE(nota.size(), 1);
            // The note has to start in the millimetre just above the title band, so from 106 to
            // 107 mm on the first page and from 14 to 15 mm on a later one.
            const double banda = p == 0 ? 107 : 15;
            QVERIFY(nota[0].caixa.top() >= (banda - 1) * TwipsMm - 1 && nota[0].caixa.top() < banda * TwipsMm);
        }
        if (p > 0) {
            QCOMPARE(Achados(doc, p, QStringLiteral("PRODUTOS / SERVIÇOS       continuação")).size(), 1);
            const QList<Item> cab = Achados(doc, p, QStringLiteral("Produto/Serviço"));
            // A continued table starts at 25 mm, again with the 30-twip inset. The header's
            // presence was checked above, so the first match exists.
            QVERIFY(std::abs(cab[0].caixa.top() - 30 - 25 * TwipsMm) < 2);
        }
    }
    QCOMPARE(Achados(doc, paginas - 1, QStringLiteral("continua em outra página")).size(), 0);
    // The description never reaches past the products box.
    for (const Item& it : doc.pagina(0).itens)
        if (it.tipo == TipoItem::Texto && it.texto.startsWith(u'\t')) QVERIFY(it.caixa.bottom() <= 182 * TwipsMm + 1);
    // Every item once, in order, then the two totals rows.
    QCOMPARE(vistos.mid(0, itens), nomes);
    // Exemplo sets no surcharge, discount or freight, so exactly two totals rows may follow the
    // items, and nothing after them.
    QCOMPARE(vistos.mid(itens), (QStringList{"Total Bruto ", "Total da Venda "}));
}

// ---- The window ----

namespace {

// The sales window on a quote with a few items on screen.
struct Formulario {
    // Declared before the ImpPedido in each test and so destroyed after it. That order is needed
    // because the form goes back to the sales window for its data, as janelaReativada shows.
    teste::JanelaVendas j;
    explicit Formulario(int itens = 3) {
        comum::ListaLinhas* lista = j.janela->ListaProd();
        // Removes whatever the test window came with, so the number of rows, and with it the
        // number of pages, depends only on the argument.
        lista->Limpa();
        for (int i = 1; i <= itens; ++i)
            lista->InsertRow(QStringLiteral("Produto %1\tm2\t2\t100,00\t0\t200,00\t\t0\tProduto\tLajes\t%1").arg(i));
    }
};

} // namespace

void TstImpPedido::janelaZoom_data() {
    QTest::addColumn<QStringList>("passos"); // Lente texts, or "+" / "-" for the zoom buttons
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QString>("lente");
    // The zoom moves by 10 up to 100 and by 50 above it: 80, 90, 100, 150. Going down, 150 returns
    // to 100 first and then drops to 90.
    QTest::newRow("opens at 80") << QStringList{} << 80 << "80%";
    QTest::newRow("10 up to 100") << QStringList{"+", "+"} << 100 << "100%";
    QTest::newRow("50 above 100") << QStringList{"+", "+", "+"} << 150 << "150%";
    QTest::newRow("150 back to 100 then 90") << QStringList{"100%", "+", "-", "-"} << 90 << "90%";
    // The page choices have no percentage of their own, but the buttons need a number to start
    // from. One step in from the whole page gives 40, so it counts as 30; one step out from page
    // width gives 60, so it counts as 70.
    QTest::newRow("whole page then in") << QStringList{"Pág.Toda", "+"} << 40 << "40%";
    QTest::newRow("page width then out") << QStringList{"Pág.Larg.", "-"} << 60 << "60%";
    QTest::newRow("list choice") << QStringList{"200%", "-"} << 150 << "150%";
}

void TstImpPedido::janelaZoom() {
    QFETCH(QStringList, passos);
    QFETCH(int, zoom);
    QFETCH(QString, lente);
    Formulario f;
    ImpPedido w(*f.j.janela);
    w.show();
    for (const QString& p : passos) {
        if (p == u"+")
            w.Botao(2)->click();
        else if (p == u"-")
            w.Botao(1)->click();
        else
            w.Lente_Click(p);
    }
    // The window's own value, the viewer's and the text in the list must agree. Any of them left
    // behind would make the next button press start from a different zoom than the one shown.
    QCOMPARE(w.ZoomAtual, zoom);
    QCOMPARE(w.Papel()->zoom(), zoom);
    QCOMPARE(w.Lente()->Texto(), lente);
}

// Page buttons on one page and on several, sounds, options laying out again, Esc.
void TstImpPedido::janelaPaginasETeclas() {
    {
        Formulario f(3);
        ImpPedido w(*f.j.janela);
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("Orçamento e Pedido em Formulário"));
        QVERIFY(!(w.windowFlags() & Qt::WindowMinimizeButtonHint));
        // Captions and hover texts, letter for letter.
        const QStringList dicas = {"Imprimir",        "Zoom Diminuir",  "Zoom Aumentar",
                                   "Página Anterior", "Próxima Página", "Retornar ao Programa"};
        // The button numbers used throughout these tests follow this order: 0 prints, 1 and 2
        // change the zoom, 3 and 4 turn the page and 5 closes the form.
        for (int i = 0; i < 6; ++i)
            QCOMPARE(w.Botao(i)->toolTip(), dicas[i]);
        // The print button shows a printer, never the style's save (floppy disk) picture.
        const QImage imprimir = w.Botao(0)->icon().pixmap(QSize(20, 20)).toImage();
        QVERIFY(!imprimir.isNull());
        QVERIFY(imprimir != w.style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(QSize(20, 20)).toImage());
        QCOMPARE(imprimir, comum::IconeImpressora().pixmap(QSize(20, 20)).toImage());
        QCOMPARE(w.Opcao(0)->text(), QStringLiteral("&com preço"));
        QCOMPARE(w.Opcao(1)->text(), QStringLiteral("&sem preço"));
        QVERIFY(w.Opcao(0)->isChecked());
        QCOMPARE(w.Tabela()->text(), QStringLiteral("&Tabela"));
        QCOMPARE(w.Tabela()->toolTip(), QStringLiteral("Mostra Tabela de Composição"));
        QCOMPARE(w.Descricao()->text(), QStringLiteral("&Descrição"));
        QCOMPARE(w.Descricao()->toolTip(), QStringLiteral("Mostra Descrição do Documento"));
        QCOMPARE(w.Lente()->toolTip(), QStringLiteral("Zoom"));
        QStringList zooms;
        for (int i = 1; i <= w.Lente()->Quantidade(); ++i)
            zooms << w.Lente()->Item(i);
        QCOMPARE(zooms, (QStringList{"25%", "50%", "75%", "100%", "200%", "400%", "800%", "Pág.Larg.", "Pág.Toda",
                                     "Vár.Pág."}));
        QCOMPARE(w.Papel()->documento()->paginas(), 1);
        // A form opened on one page starts with both page buttons off. Running the rule by hand
        // turns the next button on, so a click there must leave the page where it is.
        QVERIFY(!w.Botao(3)->isEnabled());
        QVERIFY(!w.Botao(4)->isEnabled());
        w.RegraBotoesPagina();
        QVERIFY(!w.Botao(3)->isEnabled());
        QVERIFY(w.Botao(4)->isEnabled());
        w.Botao(4)->click(); // no next page: nothing moves
        QCOMPARE(w.Papel()->paginaAtual(), 0);

        // Sounds: the first move over button 0 is silent, a new button plays the hover, a click the click.
        f.j.falsos.sons.tocados.clear();
        w.Botao_MouseMove(0);
        w.Botao_MouseMove(2);
        w.Botao_MouseMove(2);
        // This click also raises the zoom from 80 to 90, which is why the zoom text is expected to
        // be "90%" further down.
        w.Botao(2)->click();
        QCOMPARE(f.j.falsos.sons.tocados.size(), 2);
        QVERIFY(f.j.falsos.sons.tocados[0].endsWith(QStringLiteral("mousemov.wav")));
        QVERIFY(f.j.falsos.sons.tocados[1].endsWith(QStringLiteral("mousecli.wav")));

        // The options: the table goes, an option without the table changes nothing, it comes back.
        auto produtos = [&] { return w.Papel()->documento()->textos(0).contains(QStringLiteral("Produto 1")); };
        QVERIFY(produtos());
        w.Tabela()->click();
        QVERIFY(!produtos());
        const QStringList semTabela = w.Papel()->documento()->textos(0);
        // With the table hidden the page must stay the same, but the choice is remembered: when
        // the table returns it has no "Preço Unit." column.
        w.Opcao(1)->click();
        QCOMPARE(w.Papel()->documento()->textos(0), semTabela);
        w.Tabela()->click();
        QVERIFY(produtos());
        QVERIFY(!w.Papel()->documento()->textos(0).contains(QStringLiteral("Preço Unit.")));

        // The zoom list shows seven of its choices at a time.
        w.Lente()->AbreLista();
        auto* lista = w.Lente()->findChild<QListWidget*>();
        QVERIFY(lista && lista->isVisible());
        // The list holds ten choices, so its height is seven rows plus the frame at top and
        // bottom, and the others are reached by scrolling.
        QCOMPARE(lista->height(), 7 * lista->sizeHintForRow(0) + 2 * lista->frameWidth());
        w.Lente()->FechaLista();

        // No key reaches a control: space leaves the box ticked, a letter leaves the zoom text.
        QVERIFY(w.Tabela()->isChecked());
        // Space would normally toggle a check box and a digit would go into the editor. Keys are
        // sent to the controls themselves to show that the form stops them first, while Esc still
        // closes it.
        QTest::keyClick(w.Tabela(), Qt::Key_Space);
        QVERIFY(w.Tabela()->isChecked());
        QTest::keyClick(w.Lente()->editor(), Qt::Key_2);
        QCOMPARE(w.Lente()->Texto(), QStringLiteral("90%"));
        QTest::keyClick(w.Lente(), Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }
    {
        // Forty items run onto a second page, which gives the page buttons somewhere to go.
        Formulario f(40);
        ImpPedido w(*f.j.janela);
        w.resize(1000, 720);
        w.show();
        if (!qEnvironmentVariableIsEmpty("FORMULARIO_PNG"))
            w.grab().save(qEnvironmentVariable("FORMULARIO_PNG") + QStringLiteral("/janela.png"));
        QCOMPARE(w.Papel()->documento()->paginas(), 2);
        QVERIFY(!w.Botao(3)->isEnabled());
        QVERIFY(w.Botao(4)->isEnabled());
        w.Botao(4)->click();
        QCOMPARE(w.Papel()->paginaAtual(), 1);
        QVERIFY(w.Botao(3)->isEnabled());
        QVERIFY(!w.Botao(4)->isEnabled());
        w.Botao(3)->click();
        QCOMPARE(w.Papel()->paginaAtual(), 0);
        QVERIFY(!w.Botao(3)->isEnabled());
        QVERIFY(w.Botao(4)->isEnabled());
        // The viewer turning the page by itself runs the same rule.
        w.Papel()->vaiPara(1);
        QVERIFY(w.Botao(3)->isEnabled());
        QVERIFY(!w.Botao(4)->isEnabled());
        w.Papel()->volta();
        QCOMPARE(w.Papel()->paginaAtual(), 0);
        QVERIFY(!w.Botao(3)->isEnabled());
        QVERIFY(w.Botao(4)->isEnabled());
        w.Botao(5)->click();
        QVERIFY(!w.isVisible());
    }
}

// A customer not found is said once and leaves the block empty; printing goes through the
// print dialog and writes the pages.
void TstImpPedido::janelaClienteEImpressao() {
    Formulario f;
    // The record belongs to the sales window and is edited in place; the next form built reads the
    // changed customer code.
    RegistroVenda* r = f.j.janela->registro();
    const qint64 codigo = r->CodigoClienteAtual;
    QVERIFY(codigo > 0);
    {
        ImpPedido w(*f.j.janela);
        QVERIFY(!f.j.mensagens().contains(QStringLiteral("Cliente não encontrado!")));
        QVERIFY(!w.Cliente.Nome.isEmpty());
    }
    r->CodigoClienteAtual = 999999;
    // The message is expected right after construction, before show, so the customer is looked up
    // while the form is being built. Counting exactly one also catches a second lookup that
    // repeats it.
    ImpPedido w(*f.j.janela);
    QCOMPARE(f.j.mensagens().count(QStringLiteral("Cliente não encontrado!")), 1);
    QCOMPARE(f.j.falsos.mensagens.ultima().estilo, int(comum::vb::OKOnly));
    QVERIFY(w.Cliente.Nome.isEmpty());
    w.show();
    QVERIFY(w.Papel()->documento());

    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("formulario.pdf"));
    f.j.falsos.impressao.aceita = true;
    // Runs in place of the print dialog. It checks that the form offers pages 1 to 1 and sends the
    // output to a PDF file, so the test needs no printer.
    f.j.falsos.impressao.prepara = [&](QPrinter& p) {
        QCOMPARE(p.fromPage(), 1);
        QCOMPARE(p.toPage(), 1);
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
    };
    w.Botao(0)->click();
    QCOMPARE(f.j.falsos.impressao.pedidos, QStringList{QStringLiteral("Imprimir")});
    // The PDF is created by the real printing code, so a file with content shows that printing
    // went on after the dialog was accepted.
    QVERIFY(QFileInfo(pdf).size() > 0);
}

// The sales window's command opens the form over the sale shown, read from the screen.
void TstImpPedido::janelaPelaVenda() {
    Formulario f;
    vendas::VendForm& v = *f.j.janela;
    v.Descricao()->setPlainText(QStringLiteral("Obra nova"));
    // Reads the sale from the window's controls, so the description just typed must be in it
    // although nothing was saved.
    const VendaFormulario venda = VendaDoFormulario(v);
    QCOMPARE(venda.ModoPedido, v.ModoPedido);
    QCOMPARE(venda.NumeroDocumento, v.DadosRezove().texto(QStringLiteral("NumeroDocumento")));
    QCOMPARE(venda.Itens.size(), 3);
    // The rows were inserted as tab-separated texts; name and line come from different columns, so
    // these two checks also guard the column order.
    QCOMPARE(venda.Itens[1].NomeProduto, QStringLiteral("Produto 2"));
    QCOMPARE(venda.Itens[1].NomeLinha, QStringLiteral("Lajes"));
    QCOMPARE(venda.Descricao, QStringLiteral("Obra nova"));

    bool aberta = false;
    // Has to be set before the form is opened: the call below returns only when the modal form
    // closes, and it is this handler that closes it.
    teste::QuandoModal([&](QWidget* janela) {
        auto* w = qobject_cast<ImpPedido*>(janela);
        if (!w) return;
        aberta = true;
        QVERIFY(w->Papel()->documento()->textos(0).contains(QStringLiteral("\tObra nova")));
        w->close();
    });
    vendas::Janelas().ImpPedido(v);
    // Without this the test would pass even if no form had appeared, because the checks in the
    // handler would never have run.
    QVERIFY(aberta);
}

// Coming back from another window lays the page out again from the sales window, at 80 %.
void TstImpPedido::janelaReativada() {
    Formulario f;
    ImpPedido w(*f.j.janela);
    w.show();
    QApplication::setActiveWindow(&w);
    // Activation arrives through the event loop. Waiting for it here keeps a late first activation
    // from laying the page out again and undoing the zoom change that follows.
    QTRY_VERIFY(w.isActiveWindow());
    w.Botao(2)->click();
    QCOMPARE(w.ZoomAtual, 90);
    // Changed after the page was laid out, so the new text can only appear if the form reads the
    // sales window again.
    f.j.janela->Descricao()->setPlainText(QStringLiteral("Mudou na tela"));

    QWidget outra;
    outra.show();
    QApplication::setActiveWindow(&outra);
    QTRY_VERIFY(!w.isActiveWindow());
    outra.hide();
    QApplication::setActiveWindow(&w);
    QTRY_VERIFY(w.isActiveWindow());
    // The zoom was 90 before leaving, so 80 shows that the return resets it and doesn't just
    // redraw the page.
    QCOMPARE(w.ZoomAtual, 80);
    QCOMPARE(w.Lente()->Texto(), QStringLiteral("80%"));
    QVERIFY(w.Papel()->documento()->textos(0).contains(QStringLiteral("\tMudou na tela")));
}

// The print button with the print dialog giving the activation back while the pages go out: the
// window lays the page out again from the sales window then, and the print goes on with the
// document it started with, every page of it in the PDF, under the progress box.
void TstImpPedido::janelaImprimeAoVoltar_data() {
    QTest::addColumn<int>("itens");
    QTest::addColumn<bool>("variasPaginas");
    QTest::newRow("uma página") << 3 << false;
    // Ninety items already need three pages in tabelaQuebra, so 150 are sure to give more than
    // two, while 3 items stay below that.
    QTest::newRow("muitas páginas") << 150 << true;
}

void TstImpPedido::janelaImprimeAoVoltar() {
    QFETCH(int, itens);
    QFETCH(bool, variasPaginas);
    Formulario f(itens);
    ImpPedido w(*f.j.janela);
    // The helper presses the print button through the action given to it and reports how it went:
    // whether it succeeded, how many pages there were and whether the page was laid out again
    // meanwhile.
    const auto r = comum::teste::ImprimeAoVoltar(w, f.j.falsos.impressao, [&] { w.Botao(0)->click(); });
    QVERIFY2(r.ok(), qPrintable(r.texto));
    QCOMPARE(r.paginas > 2, variasPaginas);
    // Makes sure the new layout really happened during the printing; otherwise a good PDF would
    // prove nothing about this case.
    QVERIFY(r.refeito);
    QCOMPARE(f.j.falsos.impressao.pedidos, QStringList{QStringLiteral("Imprimir")});
    QVERIFY(!f.j.mensagens().contains(QStringLiteral("Não foi possível imprimir o formulário.")));
}

// Creates the QApplication that the window tests need and runs the slots. The moc file is included
// after it because a class with Q_OBJECT defined in a .cpp file needs its generated code in the
// same file.
QTEST_MAIN(TstImpPedido)
#include "tst_imp_pedido.moc"
