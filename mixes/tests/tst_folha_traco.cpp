// The printed sheet of a mix, its page set-up and its preview window.
#include "core/CarregandoTraco.h"
#include "core/Cursor.h"
#include "core/Estado.h"
#include "core/Moeda.h"
#include "core/Trabalho.h"
#include "reports/Compositor.h"
#include "reports/Documento.h"
#include "reports/FolhaTraco.h"
#include "reports/Fonte.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "testing/ImpressaoJanela.h"
#include "testing/Modais.h"
#include "tst_traco_janela.h"
#include "ui/CaixaEntrada.h"
#include "ui/ImpTraco.h"
#include "ui/Mago.h"
#include "ui/VisualizaVisor.h"
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <limits>

using namespace tracos;
using comum::Documento;
using comum::Item;
using comum::TipoItem;

namespace {

// A mix as the recalculation leaves it, with figures that show every format.
Trabalho Exemplo() {
    Trabalho t;
    // The blanks around the name are there to be trimmed: the sheet and the document title are
    // expected to show "Bloco Estrutural - 03" without them.
    t.NomeTraco = QStringLiteral("  Bloco Estrutural - 03  ");
    // Slot 0 names the cement, slot 3 the first coarse aggregate and slot 5 the first additive.
    // The other slots stay empty, and the tables must keep a row for them all the same.
    t.NomeComponente = {QStringLiteral("Cimento CP II 32"), QString(), QString(), QStringLiteral("Pedra 1"), QString(),
                        QStringLiteral("Aditivo X"),        QString()};
    t.UnidadeAditivo = {QStringLiteral("litro"), QString()};
    t.Resistencia = 25;
    t.DimensaoMaxima = 19;
    // Held as a fraction: 0.07 prints as 7%.
    t.UmidadeAreia = 0.07;
    t.Abatimento = 60;
    t.Classe = QStringLiteral("32");
    t.FatorTextura = 1.0;
    t.DesvioPadrao = 5.5;
    t.Destino = 2;
    t.EspeCim = 3.1;
    t.AparCim = 1.42;
    t.EspeMiu = 2.65;
    t.AparMiu = 1.5;
    t.EspeGra = 2.7;
    t.AparGra = 1.45;
    t.TracoCimento = 50;
    // Figures below one lose their leading zero, so 0.5 prints as ",5". The zero on the next line
    // prints an empty cell, and 1234.56 becomes "1234,6" with no mark for the thousands.
    t.TracoAreiaFina = 0.5;
    t.TracoAreiaGrossa = 0;
    t.TracoGraudoQde1 = 1234.56;
    t.TracoAditivoQde1 = 0.25;
    // Labour has two decimals where the other rows have one: 0.125 prints as ",13".
    t.TracoMaodeObra = 0.125;
    t.TracoAguaAdic = 22.51;
    t.TracoAgua = 25;
    t.Cimento = 305.59;
    t.AreiaFina = 3;
    t.Graudo1 = 1000;
    t.AditivoQde1 = 1.5;
    t.MaodeObra = 2;
    t.AguaAdic = 137.6;
    // Total water prints even when it is zero, as ",0 litros", unlike the sand rows.
    t.Agua = 0;
    t.TracoCimentoLitros = 35.2;
    t.TracoAreiaFinaLitros = 0;
    t.TracoGraudo1Litros = 80;
    t.CimentoLitros = 215.2;
    t.Graudo1Litros = 640;
    // The proportions arrive as ready text and print as they are; the volume one is also split at
    // its colons for the reading sentence.
    t.PropMassa = QStringLiteral("1:2,48:3,99:0,45");
    t.PropVolume = QStringLiteral("1:2,50:3,10:0,80");
    t.RelAgregCimento = QStringLiteral("1:6,47");
    t.Peso = QStringLiteral("2350,5");
    return t;
}

RegistroTraco Registro(bool plantao) {
    RegistroTraco r;
    r.Plantao = plantao;
    r.DataDuvavoza = QDate(2009, 3, 5);
    r.DataCotacao = QDate(2009, 4, 10);
    r.Perda = 5;
    r.PrecoCustoSemPerda = comum::Moeda::deDouble(180.5);
    // 180.5 with a loss of 5% is 189.525, which the sheet prints as 189,53, so the price line also
    // covers the rounding.
    r.PrecoCustoComPerda = comum::Moeda::deDouble(189.525);
    return r;
}

// Finds a text on the first page by exact match; ocorrencia 0 is the first one in drawing order.
// The counter drops only when type and text match, because && stops earlier. The pointer leads
// into the document, so the document must outlive it, and nullptr means the text is not there.
const Item* Acha(const Documento& d, const QString& texto, int ocorrencia = 0) {
    for (const Item& it : d.pagina(0).itens)
        if (it.tipo == TipoItem::Texto && it.texto == texto && ocorrencia-- == 0) return &it;
    return nullptr;
}

// The cells of the table row that starts with `nome`, on the left or the right half of the page.
QStringList Linha(const Documento& d, const QString& nome, bool esquerda) {
    // Tables stand side by side, so a cell belongs to the half of the page its centre falls in.
    const double meio = d.tamanho().width() / 2;
    for (const Item& it : d.pagina(0).itens) {
        // The first match decides the row. A name printed in both dosage bands is therefore read
        // from the one drawn first; folha_tabelas does its own search to choose the band.
        if (it.tipo != TipoItem::Texto || it.texto != nome || (it.caixa.center().x() < meio) != esquerda) continue;
        QList<const Item*> linha;
        // Cells of one row share their top, with less than one unit of tolerance, and must lie in
        // the same half. An empty cell has no text, so it is missing from the result instead of
        // appearing as "".
        for (const Item& c : d.pagina(0).itens)
            if (c.tipo == TipoItem::Texto && std::abs(c.caixa.top() - it.caixa.top()) < 1 &&
                (c.caixa.center().x() < meio) == esquerda)
                linha << &c;
        // Sorted by the left edge, so the result reads from left to right whatever the order of
        // drawing.
        std::sort(linha.begin(), linha.end(), [](auto* a, auto* b) { return a->caixa.left() < b->caixa.left(); });
        QStringList textos;
        for (const Item* c : linha)
            textos << c->texto;
        return textos;
    }
    return {};
}

// Where a text's letters stand: a table cell's box, or a line's width placed by its alignment.
QRectF Tinta(const Item& it) {
    // Wrapped text may fill its whole box, so the box itself is taken.
    if (it.quebraLinhas) return it.caixa;
    // A single line may be much narrower than its box, so its measured width is used; comparing
    // whole boxes would report clashes between texts at opposite sides of one line.
    const double largura = comum::LarguraTexto(it.fonte, it.texto);
    QRectF r = it.caixa;
    if (it.alinhamento == comum::Alinhamento::Direita)
        r.setLeft(r.right() - largura);
    else if (it.alinhamento == comum::Alinhamento::Centro)
        r = QRectF(r.center().x() - largura / 2, r.top(), largura, r.height());
    else
        r.setWidth(largura);
    // One unit is taken off each side, so texts that just touch a neighbour or a frame do not
    // count as overlapping.
    return r.adjusted(1, 1, -1, -1);
}

// Every place where a page's texts run into one another, cross a rule or a cell's frame, or out
// of the margins.
QStringList Sobreposicoes(const Documento& d) {
    QStringList achadas;
    // Read from the page set-up, so ConfigurandoFolha must have run; Folha sees to that.
    const double margem = Configuracao().Margem;
    for (int p = 0; p < d.paginas(); ++p) {
        const QList<Item>& itens = d.pagina(p).itens;
        for (qsizetype i = 0; i < itens.size(); ++i) {
            if (itens[i].tipo != TipoItem::Texto) continue;
            const QRectF a = Tinta(itens[i]);
            // The right edge is measured from the width of the page, with the same margin as the
            // left.
            if (a.left() < margem || a.right() > d.tamanho().width() - margem)
                achadas << QStringLiteral("p%1: \"%2\" fora das margens").arg(p + 1).arg(itens[i].texto);
            for (qsizetype k = 0; k < itens.size(); ++k) {
                const Item& o = itens[k];
                // Two texts are compared once, when the second comes later in the list. Rules and
                // frames are compared at every position, as they may be drawn before or after the
                // text. A rule clashes when it passes between the top and bottom of the letters,
                // and a frame when it meets the text without holding all of it, so a text inside
                // its own cell is accepted.
                const bool cruza = (o.tipo == TipoItem::Texto && k > i && a.intersects(Tinta(o))) ||
                                   (o.tipo == TipoItem::Linha && o.linha.y1() > a.top() && o.linha.y1() < a.bottom() &&
                                    a.right() > o.linha.x1() && a.left() < o.linha.x2()) ||
                                   (o.tipo == TipoItem::Retangulo && a.intersects(o.caixa) && !o.caixa.contains(a));
                if (cruza) achadas << QStringLiteral("p%1: \"%2\" x \"%3\"").arg(p + 1).arg(itens[i].texto, o.texto);
            }
        }
    }
    return achadas;
}

// Draws a sheet the way the program does. FolhaAberta tells the drawing whether the mix is a
// stored one, so it is set first and put back to false afterwards. The page set-up has to run
// before the drawing, which depends on its printer state. The result is null when there is no
// usable printer, so a test that changes the printer must check it.
std::shared_ptr<comum::Documento> Folha(const Trabalho& t, bool armazenado, const RegistroTraco& r = {}) {
    estado().FolhaAberta = armazenado;
    ConfigurandoFolha();
    auto d = ImprimindoTraco(QStringLiteral("Traços de Concreto "), t, r);
    estado().FolhaAberta = false;
    return d;
}

} // namespace

// Follows a mix from its figures to paper: the page set-up, the sheet drawn from a Trabalho and
// its record, the wizard's result page and the preview window. The sheet tests need no window:
// they draw through Folha and read the items of the resulting Documento, by text with Acha, by
// table row with Linha, or all at once with Sobreposicoes. The window tests run on a test database
// with a fake printer, print dialog, sounds and messages. The global estado() is shared by all of
// them, and so is reset around each case.
class TesteFolhaTraco : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { estado().Reinicia(); }
    // QtTest calls this after a failed check too, so a logo path or stored flag left by a case
    // that stopped half-way does not reach the next one.
    void cleanup() { estado().Reinicia(); }

    // ---- Page set-up -------------------------------------------------------------------------

    void configuracao_estados_e_mensagens_data() {
        QTest::addColumn<QSizeF>("pagina");
        QTest::addColumn<bool>("retrato");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("titulo");
        const QSizeF a4(comum::LarguraA4, comum::AlturaA4);
        // The two sentences are parted by a lone CR, character 13.
        const QString sem = QStringLiteral("Tem que instalar uma impressora!") + QChar(13) +
                            QStringLiteral("Para utilizar todo recurso do Programa.");
        QTest::newRow("pronta") << a4 << true << 0 << ""
                                << "";
        QTest::newRow("não mantém retrato") << a4 << false << 1 << "A impressora não permite impressão horizontal."
                                            << "Impressora Normal";
        QTest::newRow("sem tamanho de página") << QSizeF() << true << 2 << sem << "Instalar Impressora";
        // A page with one side at zero is as unusable as one with no size.
        QTest::newRow("largura zero") << QSizeF(0, comum::AlturaA4) << true << 2 << sem << "Instalar Impressora";
        // State 2 outranks state 1: with both troubles present, only the message about installing
        // a printer appears.
        QTest::newRow("sem tamanho e sem retrato: só a de instalar")
            << QSizeF() << false << 2 << sem << "Instalar Impressora";
    }
    void configuracao_estados_e_mensagens() {
        QFETCH(QSizeF, pagina);
        QFETCH(bool, retrato);
        QFETCH(int, estado);
        QFETCH(QString, mensagem);
        QFETCH(QString, titulo);
        teste::JanelaTraco j; // sounds present
        j.falsos.impressoras.pagina = pagina;
        j.falsos.impressoras.retrato = retrato;
        // Building the window may already have played sounds or shown boxes; both lists are
        // emptied so that the counts below belong to ConfigurandoFolha alone.
        j.falsos.sons.tocados.clear();
        j.falsos.mensagens.mostradas.clear();
        ConfigurandoFolha();
        const ConfiguracaoFolha& c = Configuracao();
        QCOMPARE(c.EstadoImpressora, estado);
        // QSizeF() measures -1 by -1, so the expected width is held at 0 instead of going
        // negative.
        QCOMPARE(c.LarguraPagina, qMax(0, int(pagina.width())));
        QCOMPARE(c.AlturaPagina, qMax(0, int(pagina.height())));
        // Margin and zoom are the same in all the states, also when no page can be drawn.
        QCOMPARE(c.Margem, 500.0);
        QCOMPARE(c.Zoom, 70);
        // A ready printer is silent: neither a box nor a sound.
        if (mensagem.isEmpty()) {
            QVERIFY(j.falsos.mensagens.mostradas.isEmpty());
            QVERIFY(j.falsos.sons.tocados.isEmpty());
            return;
        }
        QCOMPARE(j.falsos.mensagens.mostradas.size(), 1);
        QCOMPARE(j.falsos.mensagens.ultima().texto, mensagem);
        QCOMPARE(j.falsos.mensagens.ultima().titulo, titulo);
        QCOMPARE(j.falsos.mensagens.ultima().estilo, int(comum::vb::OKOnly)); // no icon
        QCOMPARE(j.falsos.sons.tocados.size(), 1);
        // Only the end of the path is compared, as the folder of the sounds depends on where the
        // test data lies.
        QVERIFY(j.falsos.sons.tocados.first().endsWith(QStringLiteral("somerro.wav")));
    }

    // ---- The sheet ---------------------------------------------------------------------------

    void folha_cabecalho_e_linhas_do_traco_armazenado_data() {
        QTest::addColumn<bool>("armazenado");
        QTest::addColumn<bool>("plantao");
        QTest::addColumn<bool>("datas");
        QTest::addColumn<QString>("cabecalho");
        QTest::newRow("em uso") << true << true << true
                                << "Traço em Uso - Criado em 05-03-2009 - Preços de Cotação de 10-04-2009";
        QTest::newRow("inativo") << true << false << true
                                 << "Traço Inativo - Criado em 05-03-2009 - Preços de Cotação de 10-04-2009";
        // Missing dates leave their place empty, hence the two blanks after "Criado em" and the
        // blank at the end.
        QTest::newRow("datas vazias") << true << false << false << "Traço Inativo - Criado em  - Preços de Cotação de ";
        // For a mix that is not stored the record is ignored, even when flagged as in use. The
        // date then comes from the fake clock, which stands on 31-08-2009.
        QTest::newRow("experimental, mesmo com registro em uso")
            << false << true << true << "Traço Experimental Gerado em 31-08-2009";
    }
    void folha_cabecalho_e_linhas_do_traco_armazenado() {
        QFETCH(bool, armazenado);
        QFETCH(bool, plantao);
        QFETCH(bool, datas);
        QFETCH(QString, cabecalho);
        comum::teste::InstalaFalsos falsos;
        RegistroTraco r = Registro(plantao);
        if (!datas) r.DataDuvavoza = r.DataCotacao = QDate();
        const auto d = Folha(Exemplo(), armazenado, r);
        QVERIFY(d);
        QCOMPARE(d->paginas(), 1);
        // The caption ends in a blank and the bracket brings another, so two blanks stand between
        // them. The mix name is trimmed inside the brackets.
        QCOMPARE(d->titulo(), QStringLiteral("Traços de Concreto  [Bloco Estrutural - 03]"));
        const QStringList textos = d->textos(0);
        QVERIFY2(textos.contains(cabecalho), qPrintable(textos.join(u'\n')));
        QVERIFY(textos.contains(QStringLiteral("Traços de Concreto"))); // footer
        QVERIFY(textos.contains(QStringLiteral("Traço de Concreto")));
        QVERIFY(textos.contains(QStringLiteral("Bloco Estrutural - 03")));
        const QStringList armazenadas = {
            QStringLiteral("Peso do metro cúbico   = 2350,5 kg/m3"), QStringLiteral("Preço do m3 Sem Perdas = 180,50"),
            QStringLiteral("Porcentagem de Perdas  = 5%"), QStringLiteral("Preço do m3 Com Perdas = 189,53")};
        // Compared with the flag instead of simply required, so the same loop proves that a stored
        // sheet has the four lines and an experimental one has none of them.
        for (const QString& l : armazenadas)
            QCOMPARE(textos.contains(l), armazenado);
        QVERIFY(textos.contains(QStringLiteral("verificação frequente destas grandezas.")));
        // The note stands at band 3's top plus 2100, right-aligned, whatever the lines beside it.
        const Item* nota = Acha(*d, QStringLiteral("Nota:   As massas aparentes e a umidade dos a-"));
        QVERIFY(nota);
        // Band 3 starts at 12000 in this example, so 12000 + 2100 = 14100.
        QCOMPARE(nota->caixa.top(), 14100.0);
        QCOMPARE(nota->alinhamento, comum::Alinhamento::Direita);
    }

    // Nothing of the page prints over anything else: not with names of 32 letters in two lines, a
    // long title or a proportion text without its reading sentence. With ordinary figures each
    // band keeps its own top.
    void folha_nada_sobreposto_data() {
        QTest::addColumn<bool>("armazenado");
        QTest::addColumn<QString>("caso");
        // True when the three rules stand at 1500, 6500 and 12000; false when longer content has
        // pushed at least one of them elsewhere.
        QTest::addColumn<bool>("faixasNoLugar");
        QTest::addColumn<int>("paginas");
        QTest::newRow("armazenado") << true << "" << true << 1;
        QTest::newRow("experimental") << false << "" << true << 1;
        QTest::newRow("sem proporção em volume") << true << "proporção" << true << 1;
        QTest::newRow("dois nomes de 32 letras") << true << "dois nomes" << false << 1;
        QTest::newRow("título de 32 letras maiúsculas") << true << "título" << false << 1;
        // Too tall for one page: the characteristics go whole to the next one.
        QTest::newRow("todos os nomes de 32 letras") << true << "nomes" << false << 2;
        QTest::newRow("todos os nomes, experimental") << false << "nomes" << false << 2;
    }
    void folha_nada_sobreposto() {
        QFETCH(bool, armazenado);
        QFETCH(QString, caso);
        QFETCH(bool, faixasNoLugar);
        QFETCH(int, paginas);
        comum::teste::InstalaFalsos falsos;
        Trabalho t = Exemplo();
        // An empty volume proportion cannot be split, so its reading sentence is missing and the
        // lines around it must still fit together.
        if (caso == u"proporção") t.PropVolume.clear();
        if (caso == u"dois nomes") {
            t.NomeComponente[0] = QStringLiteral("Cimento Portland CP II-E-32 Saco");
            t.NomeComponente[3] = QStringLiteral("Brita 1 da Pedreira Santa Luzia");
        }
        if (caso == u"nomes") {
            for (int i : {0, 3, 4, 5, 6})
                t.NomeComponente[size_t(i)] = QStringLiteral("Material de Nome Bem Comprido %1").arg(i).left(32);
            t.UnidadeAditivo = {QStringLiteral("Litros por saco"), QStringLiteral("Quilos por saco")};
            // The second aggregate and the second additive get amounts too, so the rows that are
            // blank in the example print in full.
            t.TracoGraudoQde2 = t.TracoAditivoQde2 = 1234.5;
            t.Graudo2 = t.AditivoQde2 = 1234.5;
        }
        if (caso == u"título") t.NomeTraco = QStringLiteral("CONCRETO ESTRUTURAL BOMBEADO MWM - 123");
        const auto d = Folha(t, armazenado, Registro(true));
        QVERIFY(d);
        QCOMPARE(d->paginas(), paginas);
        const QStringList achadas = Sobreposicoes(*d);
        QVERIFY2(achadas.isEmpty(), qPrintable(achadas.join(u'\n')));
        QList<double> regras;
        // Rules are gathered over all the pages in page order, so the last one belongs to band 3
        // even when that band has moved to a second page.
        for (int p = 0; p < d->paginas(); ++p)
            for (const Item& it : d->pagina(p).itens)
                if (it.tipo == TipoItem::Linha) regras << it.linha.y1();
        // One rule for each band; a band broken across two pages must not draw its rule twice.
        QCOMPARE(regras.size(), 3);
        // Both outcomes are checked: rules in their usual place when the row says so, and rules
        // that have moved when it does not.
        QCOMPARE(regras == (QList<double>{1500, 6500, 12000}), faixasNoLugar);
        // Band 3 whole on the last page: its heading, its last line and the note below its top.
        const auto naUltima = [&d](const QString& texto) -> const Item* {
            for (const Item& it : d->pagina(d->paginas() - 1).itens)
                if (it.tipo == TipoItem::Texto && it.texto == texto) return &it;
            return nullptr;
        };
        const Item* titulo = naUltima(QStringLiteral("Características Dadas"));
        const Item* nota = naUltima(QStringLiteral("Nota:   As massas aparentes e a umidade dos a-"));
        QVERIFY(titulo && nota);
        // Heading and note are measured from the band's own rule, so the same distances hold
        // wherever the band ends up.
        QCOMPARE(titulo->caixa.top(), regras.last() + 150);
        QCOMPARE(nota->caixa.top(), regras.last() + 2100);
        // The last line differs with the kind of sheet: a stored mix ends with the price including
        // losses, an experimental one with the intended use, "Concreto aparente" for Destino 2.
        QVERIFY(naUltima(armazenado ? QStringLiteral("Preço do m3 Com Perdas = 189,53")
                                    : QStringLiteral("Concreto aparente")));
    }

    // Where each heading and text of the sheet stands, its face, size, style, colour and side.
    void folha_posicoes_e_fontes_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("topo"); // -1: below the tables, anywhere
        QTest::addColumn<QString>("fonte");
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<QString>("estilo"); // "n" bold, "i" italic
        QTest::addColumn<QColor>("cor");
        QTest::addColumn<bool>("direita");
        const QColor preto(Qt::black), azul(0, 0, 255);
        // "ni" asks for bold and italic together; an empty style asks for neither, and the check
        // below tests both letters in each row.
        QTest::newRow("título") << "Traço de Concreto" << 500.0 << "Times" << 16 << "ni" << preto << false;
        QTest::newRow("faixa 1") << "Dosagem em Proporções em Massa" << 1650.0 << "Arial" << 13 << "" << azul << false;
        QTest::newRow("por traço") << "Por Traço" << 1950.0 << "Arial" << 12 << "" << preto << false;
        QTest::newRow("por m3") << "Por Metro Cúbico de Concreto" << 1950.0 << "Arial" << 12 << "" << preto << true;
        QTest::newRow("cálculo em massa")
            << "Cálculo das Proporções em Massa" << -1.0 << "Arial" << 10 << "n" << preto << false;
        QTest::newRow("proporção em massa")
            << "Traço em proporções em massa 1:2,48:3,99:0,45" << -1.0 << "Arial" << 10 << "n" << preto << false;
        QTest::newRow("relação agregado")
            << "Relação agregado/cimento  1:6,47" << -1.0 << "Arial" << 10 << "" << preto << true;
        QTest::newRow("faixa 2") << "Dosagem em Proporções em Volume" << 6650.0 << "Arial" << 13 << "" << azul << false;
        QTest::newRow("proporção em volume")
            << "Traço em proporções em volume  1:2,50:3,10:0,80" << -1.0 << "Arial" << 10 << "n" << preto << false;
        QTest::newRow("faixa 3") << "Características Dadas" << 12150.0 << "Arial" << 13 << "" << azul << false;
        QTest::newRow("característica") << "Resistência Característica de Cálculo 25 MPa." << 12450.0 << "Arial" << 10
                                        << "" << preto << false;
        QTest::newRow("nota") << "Nota:   As massas aparentes e a umidade dos a-" << 14100.0 << "Arial" << 10 << "n"
                              << preto << true;
        QTest::newRow("cabeçalho") << "Traço em Uso - Criado em 05-03-2009 - Preços de Cotação de 10-04-2009" << -1.0
                                   << "Times" << 10 << "i" << preto << true;
    }
    void folha_posicoes_e_fontes() {
        QFETCH(QString, texto);
        QFETCH(double, topo);
        QFETCH(QString, fonte);
        QFETCH(int, tamanho);
        QFETCH(QString, estilo);
        QFETCH(QColor, cor);
        QFETCH(bool, direita);
        comum::teste::InstalaFalsos falsos;
        const auto d = Folha(Exemplo(), true, Registro(true));
        const Item* it = Acha(*d, texto);
        QVERIFY(it);
        // Texts below the tables have no fixed top, so rows with -1 check just the font, the
        // colour and the side.
        if (topo >= 0) QCOMPARE(it->caixa.top(), topo);
        QCOMPARE(it->fonte.nome, fonte);
        QCOMPARE(it->fonte.tamanho, double(tamanho));
        QCOMPARE(it->fonte.negrito, estilo.contains(u'n'));
        QCOMPARE(it->fonte.italico, estilo.contains(u'i'));
        QCOMPARE(it->corTexto, cor);
        QCOMPARE(it->alinhamento == comum::Alinhamento::Direita, direita);
        if (texto == u"Traço de Concreto") {
            QCOMPARE(it->caixa.left(), 4500.0);
            const Item* nome = Acha(*d, QStringLiteral("Bloco Estrutural - 03"));
            QVERIFY(nome);
            QCOMPARE(nome->caixa.left(), 4500.0);
            // The mix name starts exactly where the box of the title ends, at the same left edge
            // and in the same font.
            QCOMPARE(nome->caixa.top(), it->caixa.bottom());
            QCOMPARE(nome->fonte, it->fonte);
        }
        // The aggregate ratio stands on the line of the mass proportion, at the other side.
        if (texto.startsWith(u"Relação"))
            QCOMPARE(it->caixa.top(),
                     Acha(*d, QStringLiteral("Traço em proporções em massa 1:2,48:3,99:0,45"))->caixa.top());
    }

    // Empty prices and losses of a stored row print nothing after "= ".
    void folha_precos_vazios() {
        comum::teste::InstalaFalsos falsos;
        RegistroTraco r = Registro(true);
        // The fields are emptied, not set to zero, since a price of zero would still be a figure
        // to print.
        r.PrecoCustoSemPerda.reset();
        r.PrecoCustoComPerda.reset();
        r.Perda.reset();
        Trabalho t = Exemplo();
        t.Peso.clear();
        const QStringList textos = Folha(t, true, r)->textos(0);
        // The labels keep their blanks and units around the missing value: "=  kg/m3" has two
        // blanks because the weight between them is empty.
        for (const char* l : {"Peso do metro cúbico   =  kg/m3",
                              "Preço do m3 Sem Perdas = ", "Porcentagem de Perdas  = %", "Preço do m3 Com Perdas = "})
            QVERIFY2(textos.contains(QString::fromUtf8(l)), l);
    }

    // Rows, empty cells, formats and units of the four dosage tables.
    void folha_tabelas_data() {
        QTest::addColumn<QString>("nome");
        // Chooses the band to search, not the nth occurrence of the text.
        QTest::addColumn<int>("ocorrencia"); // 0 mass band, 1 volume band
        QTest::addColumn<bool>("esquerda");
        QTest::addColumn<QStringList>("celulas");
        QTest::addColumn<QString>("mudanca"); // one figure changed from the example
        using L = QStringList;
        QTest::newRow("massa: cimento") << "Cimento CP II 32" << 0 << true << L{"Cimento CP II 32", "50,0 kg"} << "";
        QTest::newRow("massa: cimento por m3")
            << "Cimento CP II 32" << 0 << false << L{"Cimento CP II 32", "305,6 kg"} << "";
        QTest::newRow("massa: meio sem zero à esquerda") << "Areia Fina" << 0 << true << L{"Areia Fina", ",5 kg"} << "";
        QTest::newRow("massa: zero vazio") << "Areia Grossa" << 0 << true << L{"Areia Grossa"} << "";
        QTest::newRow("massa: sem separador de milhar") << "Pedra 1" << 0 << true << L{"Pedra 1", "1234,6 kg"} << "";
        // The unit comes from the mix, not from the column, and 0.25 with one decimal prints as
        // ",3".
        QTest::newRow("massa: aditivo com unidade") << "Aditivo X" << 0 << true << L{"Aditivo X", ",3 litro"} << "";
        QTest::newRow("massa: mão-de-obra duas casas")
            << "Mão-de-Obra" << 0 << true << L{"Mão-de-Obra", ",13 hh"} << "";
        QTest::newRow("massa: água total zero impressa")
            << "Água Total" << 0 << false << L{"Água Total", ",0 litros"} << "";
        QTest::newRow("volume: cimento litros")
            << "Cimento CP II 32" << 1 << true << L{"Cimento CP II 32", "35,2 litros"} << "";
        QTest::newRow("volume: zero vazio") << "Areia Fina" << 1 << true << L{"Areia Fina"} << "";
        // Additives have no separate figure in litres: the volume table shows the same 1,5 litro
        // as the mass table.
        QTest::newRow("volume: aditivo igual à massa")
            << "Aditivo X" << 1 << false << L{"Aditivo X", "1,5 litro"} << "";
        QTest::newRow("volume: água adicional")
            << "Água Adicional" << 1 << true << L{"Água Adicional", "22,5 litros"} << "";
        // The cement, labour and water rows print a zero; an additive without a unit keeps its blank.
        QTest::newRow("massa: cimento zero impresso")
            << "Cimento CP II 32" << 0 << true << L{"Cimento CP II 32", ",0 kg"} << "cimento zero";
        QTest::newRow("volume: cimento zero impresso")
            << "Cimento CP II 32" << 1 << true << L{"Cimento CP II 32", ",0 litros"} << "cimento zero";
        QTest::newRow("massa: mão-de-obra zero impressa")
            << "Mão-de-Obra" << 0 << false << L{"Mão-de-Obra", ",00 hh"} << "mão-de-obra zero";
        // With no unit the blank after the number remains, so the cell reads ",3 " and is compared
        // with it.
        QTest::newRow("massa: aditivo sem unidade")
            << "Aditivo X" << 0 << true << L{"Aditivo X", ",3 "} << "sem unidade";
        // An additive at zero leaves its cell empty, where cement, labour and water print the
        // zero.
        QTest::newRow("volume: aditivo zero vazio") << "Aditivo X" << 1 << false << L{"Aditivo X"} << "aditivo zero";
    }
    void folha_tabelas() {
        QFETCH(QString, nome);
        QFETCH(int, ocorrencia);
        QFETCH(bool, esquerda);
        QFETCH(QStringList, celulas);
        QFETCH(QString, mudanca);
        comum::teste::InstalaFalsos falsos;
        Trabalho t = Exemplo();
        // Mass and litres are cleared together, because one data row looks at the mass band and
        // another at the volume band.
        if (mudanca == u"cimento zero") t.TracoCimento = t.TracoCimentoLitros = 0;
        if (mudanca == u"mão-de-obra zero") t.MaodeObra = 0;
        if (mudanca == u"sem unidade") t.UnidadeAditivo[0].clear();
        if (mudanca == u"aditivo zero") t.AditivoQde1 = 0;
        const auto d = Folha(t, false);
        // Each band's rows; the volume band is the second one from the top.
        const double topo = ocorrencia == 0 ? 1500 : 6500;
        const double meio = d->tamanho().width() / 2;
        const Item* item = nullptr;
        for (const Item& it : d->pagina(0).itens)
            if (it.tipo == TipoItem::Texto && it.texto == nome && it.caixa.top() > topo &&
                it.caixa.top() < topo + 5000 && (it.caixa.center().x() < meio) == esquerda)
                item = &it;
        QVERIFY(item);
        QStringList linha;
        QList<const Item*> celulasDaLinha;
        for (const Item& c : d->pagina(0).itens)
            if (c.tipo == TipoItem::Texto && std::abs(c.caixa.top() - item->caixa.top()) < 1 &&
                (c.caixa.center().x() < meio) == esquerda)
                celulasDaLinha << &c;
        // Left to right again, so the name comes first and the amount second.
        std::sort(celulasDaLinha.begin(), celulasDaLinha.end(),
                  [](auto* a, auto* b) { return a->caixa.left() < b->caixa.left(); });
        for (const Item* c : celulasDaLinha)
            linha << c->texto;
        QCOMPARE(linha, celulas);
    }

    // Each table has its header once, then rows white, light green, none, light green ...; the
    // mass tables have ten rows, the volume tables nine, and an empty name still prints its row.
    void folha_tabelas_cabecalho_unico_e_sombras() {
        comum::teste::InstalaFalsos falsos;
        const auto d = Folha(Exemplo(), false);
        int cabecalhos = 0;
        for (const Item& it : d->pagina(0).itens)
            if (it.tipo == TipoItem::Texto && it.texto == u"Componente") ++cabecalhos;
        // Two dosage bands with two tables each, one header in each table.
        QCOMPARE(cabecalhos, 4);
        // The cell frames of the first column of the left mass table, top to bottom.
        QList<const Item*> celulas;
        // Picks the frames of one column by geometry: below the band's heading and above band 2,
        // starting near the left margin, and about 2500 units wide. A change to the column widths
        // or the margin has to be followed here.
        for (const Item& it : d->pagina(0).itens)
            if (it.tipo == TipoItem::Retangulo && it.caixa.top() >= 2250 && it.caixa.top() < 6500 &&
                it.caixa.left() < 600 && it.caixa.width() > 2400 && it.caixa.width() < 2600)
                celulas << &it;
        std::sort(celulas.begin(), celulas.end(), [](auto* a, auto* b) { return a->caixa.top() < b->caixa.top(); });
        // The header and ten rows, rows with an empty name included.
        QCOMPARE(celulas.size(), 11);
        QCOMPARE(celulas[0]->fundo, QColor(255, 255, 192));
        QCOMPARE(celulas[1]->fundo, QColor(255, 255, 255));
        // Cell 0 is the header and cell 1 the white first row. From there even cells are green and
        // odd ones have no fill, which is the invalid QColor().
        for (int k = 2; k <= 10; ++k)
            QCOMPARE(celulas[k]->fundo, k % 2 == 0 ? QColor(192, 255, 192) : QColor());
        // The calculation texts start below the tables, and each band ends above the next one.
        const Item* massa = Acha(*d, QStringLiteral("Cálculo das Proporções em Massa"));
        const Item* volume = Acha(*d, QStringLiteral("Cálculo das Proporções em Volume de Material Solto"));
        QVERIFY(massa && volume);
        QVERIFY(massa->caixa.top() >= celulas.last()->caixa.bottom());
        // The texts keep at least 3500 below the top of the band, which is 5000 here, even if the
        // table ends higher up.
        QVERIFY(massa->caixa.top() >= 1500 + 3500);
        QVERIFY(Acha(*d, QStringLiteral("Relação agregado/cimento  1:6,47"))->caixa.bottom() <= 6500);
        const Item* aguaVolume = Acha(*d, QStringLiteral("Água Total"), 2); // third: left table of band 2
        QVERIFY(aguaVolume && aguaVolume->caixa.top() > 6500);
        // The same rule in band 2: not above 6500 + 3500 = 10000, nor above the end of the table.
        QVERIFY(volume->caixa.top() >= qMax(6500.0 + 3500, aguaVolume->caixa.bottom()));
        // Finds the lowest text of band 2, which has to end before the rule of band 3 at 12000.
        double fimVolume = 0;
        for (const Item& it : d->pagina(0).itens)
            if (it.tipo == TipoItem::Texto && it.caixa.top() > 6500 && it.caixa.top() < 12000)
                fimVolume = qMax(fimVolume, it.caixa.bottom());
        QVERIFY(fimVolume <= 12000);
        // Empty names (no coarse aggregate 2, no second additive) leave their rows in place.
        QCOMPARE(Linha(*d, QStringLiteral("Água Total"), true).size(), 2);
    }

    void folha_titulos_calculos_e_caracteristicas_data() {
        QTest::addColumn<bool>("redutor");
        QTest::addColumn<int>("resistencia");
        QTest::addColumn<double>("forma");
        QTest::addColumn<double>("desvio");
        QTest::addColumn<int>("destino");
        QTest::addColumn<QStringList>("presentes");
        QTest::addColumn<QStringList>("ausentes");
        using L = QStringList;
        // Shape 1.0 reads as cubic, deviation 5.5 as measured by volume under strict moisture
        // control, and use 2 as exposed concrete. The moisture of 0.07 reads as 7%.
        QTest::newRow("sem redutor, fck 25") << false << 25 << 1.0 << 5.5 << 2
                                             << L{"Dosagem em Proporções em Massa",
                                                  "Dosagem em Proporções em Volume",
                                                  "Resistência Característica de Cálculo 25 MPa.",
                                                  "Diâmetro Máximo do Agregado Graúdo 19 mm.",
                                                  "Umidade do agregado miúdo 7%",
                                                  "Abatimento do Concreto (Slump) 60 mm.",
                                                  "Classe do Cimento a ser usado 32",
                                                  "Agregado Graúdo Britado Cúbico",
                                                  "Medição em Volume, com controle rigoroso de umidade",
                                                  "Concreto aparente",
                                                  "Traço em proporções em massa 1:2,48:3,99:0,45",
                                                  "Relação agregado/cimento  1:6,47",
                                                  "Traço em proporções em volume  1:2,50:3,10:0,80",
                                                  "Cálculo das Proporções em Massa",
                                                  "Cálculo das Proporções em Volume de Material Solto"}
                                             << L{"Resistência Característica de Cálculo xx MPa."};
        // The additive is named in the headings of both dosage bands, but the heading of the
        // characteristics stays plain. A strength of 11 prints as a number, where 10 in the next
        // row prints "xx".
        QTest::newRow("superplastificante nas duas dosagens")
            << true << 11 << 0.9 << 4.0 << 0
            << L{"Dosagem em Proporções em Massa - Utilizando SuperPlastificante",
                 "Dosagem em Proporções em Volume - Utilizando SuperPlastificante",
                 "Características Dadas",
                 "Resistência Característica de Cálculo 11 MPa.",
                 "Agregado Graúdo bem arredondado",
                 "Medição em Massa, com controle rigoroso de umidade",
                 "Concreto para estruturas correntes"}
            << L{"Características Dadas - Utilizando SuperPlastificante"};
        QTest::newRow("fck 10: xx") << false << 10 << 1.05 << 7.0 << 3
                                    << L{"Resistência Característica de Cálculo xx MPa.",
                                         "Agregado Graúdo Britado Lamelar",
                                         "Medição em Volume, sem controle rigoroso de umidade",
                                         "Para uso de concreto bombeado"}
                                    << L{"Resistência Característica de Cálculo 10 MPa."};
        QTest::newRow("fck 0: xx; delgadas")
            << false << 0 << 1.0 << 4.0 << 1
            << L{"Resistência Característica de Cálculo xx MPa.", "Concreto para peças delgadas"} << L{};
        // Codes outside their lists print an empty line, never the line before repeated.
        QTest::newRow("fora das listas") << false << 25 << 0.95 << 6.0 << 7 << L{"Classe do Cimento a ser usado 32"}
                                         << L{"Agregado Graúdo Britado Cúbico", "Características Dadas ",
                                              "Medição em Massa, com controle rigoroso de umidade"};
    }
    void folha_titulos_calculos_e_caracteristicas() {
        QFETCH(bool, redutor);
        QFETCH(int, resistencia);
        QFETCH(double, forma);
        QFETCH(double, desvio);
        QFETCH(int, destino);
        QFETCH(QStringList, presentes);
        QFETCH(QStringList, ausentes);
        comum::teste::InstalaFalsos falsos;
        Trabalho t = Exemplo();
        t.ComRedutor = redutor;
        t.Resistencia = resistencia;
        t.FatorTextura = forma;
        t.DesvioPadrao = desvio;
        t.Destino = destino;
        const auto d = Folha(t, true, Registro(true));
        const QStringList textos = d->textos(0);
        for (const QString& p : presentes)
            QVERIFY2(textos.contains(p), qPrintable(p));
        // Absent texts matter as much as present ones: a wrong choice from a list would print
        // another entry, not an empty line.
        for (const QString& a : ausentes)
            QVERIFY2(!textos.contains(a), qPrintable(a));
        // Counted, so a heading drawn a second time would show.
        QCOMPARE(textos.count(QStringLiteral("Características Dadas")), 1);
        // Band 3's lines follow one another, without gaps, beside the density table.
        const Item* primeira = Acha(*d, textos.filter(QStringLiteral("Resistência Característica")).value(0));
        // The filter finds the strength line whether it prints a number or "xx".
        QVERIFY(primeira);
        // 450 below the top of the band, the same for all the combinations above.
        QCOMPARE(primeira->caixa.top(), 12450.0);
    }

    void folha_densidades() {
        comum::teste::InstalaFalsos falsos;
        const auto d = Folha(Exemplo(), false);
        // The exact name "Cimento" in the right half belongs to the density table; the dosage rows
        // carry the full name of the cement. Densities print with two decimals, so 3.1 becomes
        // "3,10".
        QCOMPARE(Linha(*d, QStringLiteral("Cimento"), false), (QStringList{"Cimento", "3,10", "1,42"}));
        QCOMPARE(Linha(*d, QStringLiteral("Agr. Miúdo"), false), (QStringList{"Agr. Miúdo", "2,65", "1,50"}));
        QCOMPARE(Linha(*d, QStringLiteral("Agr. Graúdo"), false), (QStringList{"Agr. Graúdo", "2,70", "1,45"}));
        // The two lines of the header cell are a single text with a line feed inside.
        QVERIFY(Acha(*d, QStringLiteral("Massa\nEspecifíca")));
    }

    void proporcao_em_volume_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("partes");
        QTest::addColumn<QString>("leitura");
        const QString sentenca = QStringLiteral(
            "Que pode ser lido: 1 volume (1 litro) de cimento, 2,50 volumes (2,50 litros) de areia, 3,10 volumes "
            "(3,10 litros) de pedra e 0,80 volumes (0,80 litros) de água.");
        QTest::newRow("normal") << "1:2,50:3,10:0,80" << QStringList{"1", "2,50", "3,10", "0,80"} << sentenca;
        // The blanks are trimmed from each part for the sentence, while the proportion line keeps
        // the text as given.
        QTest::newRow("brancos em volta não cortam a água")
            << "  1: 2,50 :3,10:0,80 " << QStringList{"1", "2,50", "3,10", "0,80"} << sentenca;
        QTest::newRow("vazio") << "" << QStringList() << "";
        // Two colons make three parts instead of four, so the split gives an empty list and the
        // sentence is left out.
        QTest::newRow("dois pontos só dois") << "1:2,50:3,10" << QStringList() << "";
        // Three colons are enough to count as split, even with nothing between them: four empty
        // parts and a sentence with gaps.
        QTest::newRow("sem números") << ":::" << QStringList{"", "", "", ""}
                                     << "Que pode ser lido: 1 volume (1 litro) de cimento,  volumes ( litros) de "
                                        "areia,  volumes ( litros) de pedra e  volumes ( litros) de água.";
    }
    void proporcao_em_volume() {
        QFETCH(QString, texto);
        QFETCH(QStringList, partes);
        QFETCH(QString, leitura);
        QCOMPARE(PartesProporcao(texto), partes);
        comum::teste::InstalaFalsos falsos;
        Trabalho t = Exemplo();
        t.PropVolume = texto;
        const QStringList textos = Folha(t, false)->textos(0);
        // The proportion prints as it is, the reading sentence only when it could be split.
        QCOMPARE(textos.filter(QStringLiteral("Traço em proporções em volume")).value(0).trimmed(),
                 (QStringLiteral("Traço em proporções em volume  ") + texto).trimmed());
        const QStringList lidas = textos.filter(QStringLiteral("Que pode ser lido"));
        if (leitura.isEmpty()) {
            QVERIFY(lidas.isEmpty());
        } else {
            // The sentence wraps on the page: compare it joined back.
            int i = textos.indexOf(lidas.value(0));
            QString junta = textos.mid(i).join(u' ');
            // Compared with the start only, since the texts that follow the sentence on the page
            // are part of the joined string.
            QVERIFY2(junta.startsWith(leitura), qPrintable(junta));
        }
    }

    // A value that is no finite number (a zero density or batch count upstream) prints an empty
    // cell; the sheet is still drawn.
    void folha_valores_nao_finitos() {
        comum::teste::InstalaFalsos falsos;
        Trabalho t = Exemplo();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        t.TracoCimento = nan;
        // Infinity is checked beside NaN, and on total water, a row that prints even a zero: the
        // cell must still stay empty.
        t.Agua = std::numeric_limits<double>::infinity();
        t.EspeCim = nan;
        t.DimensaoMaxima = nan;
        const auto d = Folha(t, false);
        QVERIFY(d);
        // One entry means that the amount cell holds no text at all, neither "nan" nor a lone
        // unit.
        QCOMPARE(Linha(*d, QStringLiteral("Cimento CP II 32"), true), QStringList{"Cimento CP II 32"});
        QCOMPARE(Linha(*d, QStringLiteral("Água Total"), false), QStringList{"Água Total"});
        // The missing density leaves just the apparent mass, so a bad value empties its own cell
        // and not the row.
        QCOMPARE(Linha(*d, QStringLiteral("Cimento"), false), (QStringList{"Cimento", "1,42"}));
        // The sentence is kept, with two blanks where the number would stand.
        QVERIFY(d->textos(0).contains(QStringLiteral("Diâmetro Máximo do Agregado Graúdo  mm.")));
    }

    // Nothing is drawn without a usable printer, all of it when the printer only refused portrait;
    // the same mix twice gives the same page.
    void folha_estado_2_e_repeticao() {
        comum::teste::InstalaFalsos falsos;
        // An invalid page size puts the set-up in state 2, so the drawing returns null.
        falsos.impressoras.pagina = QSizeF();
        QVERIFY(!Folha(Exemplo(), true, Registro(true)));
        falsos.impressoras.pagina = QSizeF(comum::LarguraA4, comum::AlturaA4);
        falsos.impressoras.retrato = false; // state 1 warns, and the sheet is still drawn
        QVERIFY(Folha(Exemplo(), true, Registro(true)));
        QCOMPARE(Configuracao().EstadoImpressora, 1);
        falsos.impressoras.retrato = true;
        const auto a = Folha(Exemplo(), true, Registro(true));
        const auto b = Folha(Exemplo(), true, Registro(true));
        // Equal texts and an equal number of items: the second sheet carries over nothing from the
        // first.
        QCOMPARE(a->textos(0), b->textos(0));
        QCOMPARE(a->pagina(0).itens.size(), b->pagina(0).itens.size());
    }

    void folha_logotipo() {
        comum::teste::InstalaFalsos falsos;
        QTemporaryDir dir;
        const QString logo = dir.filePath(QStringLiteral("logo.png"));
        // 68 by 36 has the proportion of the 34 by 18 mm box, so the picture fills that box
        // exactly when its shape is kept.
        QImage imagem(68, 36, QImage::Format_RGB32);
        imagem.fill(Qt::red);
        QVERIFY(imagem.save(logo));
        // Collects the boxes by value, so the result may outlive the temporary sheet passed in
        // below.
        const auto figuras = [](const Documento& d) {
            QList<QRectF> l;
            for (const Item& it : d.pagina(0).itens)
                if (it.tipo == TipoItem::Figura) l << it.caixa;
            return l;
        };
        estado().CaminhoLogo = logo;
        const auto com = figuras(*Folha(Exemplo(), false));
        QCOMPARE(com.size(), 1);
        QCOMPARE(com[0], QRectF(comum::Compositor::mm(10), comum::Compositor::mm(8), comum::Compositor::mm(34),
                                comum::Compositor::mm(18)));
        // Missing or not a picture: the box stays empty and the sheet is drawn.
        QFile texto(dir.filePath(QStringLiteral("texto.bmp")));
        QVERIFY(texto.open(QIODevice::WriteOnly));
        // The file exists and has a picture's extension, but its content cannot be decoded; the
        // other path of the loop does not exist at all.
        texto.write("não é figura");
        texto.close();
        for (const QString& caminho : {dir.filePath(QStringLiteral("falta.bmp")), texto.fileName()}) {
            estado().CaminhoLogo = caminho;
            const auto d = Folha(Exemplo(), false);
            QVERIFY(d);
            QVERIFY(figuras(*d).isEmpty());
        }
    }

    // ---- The wizard's result page -------------------------------------------------------------

    // The wizard draws its mix as an experimental sheet at zoom 70 and names it in its caption; it
    // prints through the system dialog (PDF included), nothing when cancelled, and a failure is
    // reported with the page left on screen. Without a usable printer the page stays empty.
    void mago_folha_experimental_e_impressao() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        dados.usaNoPrograma();
        estado().Reinicia();
        Mago m(nullptr);
        m.show();
        m.NomeTraco()->setEditText(QStringLiteral("Mourão para Cerca"));
        // Four clicks on button 1 go forward through the pages, and button 2 then leads to the
        // result page, number 5.
        for (int i = 0; i < 4; ++i)
            m.BotaoAssiste(1)->click();
        m.BotaoAssiste(2)->click();
        QCOMPARE(m.PaginaAtual, 5);
        // The pointer is kept to check, after a failed print, that the window still shows this
        // same document.
        const Documento* d = m.Folha()->documento();
        QVERIFY(d);
        const QString legenda =
            QStringLiteral("Assistente para Determinação de um Traço de Concreto [Mourão para Cerca]");
        QCOMPARE(m.windowTitle(), legenda);
        QCOMPARE(m.Folha()->zoom(), 70);
        const QStringList textos = d->textos(0);
        QVERIFY(textos.contains(QStringLiteral("Traço Experimental Gerado em 31-08-2009")));
        QVERIFY(textos.contains(QStringLiteral("Mourão para Cerca")));
        // An experimental sheet has neither the weight line nor the creation date of a stored mix.
        QVERIFY(textos.filter(QStringLiteral("Peso do metro cúbico")).isEmpty());
        QVERIFY(textos.filter(QStringLiteral("Criado em")).isEmpty());
        QVERIFY(Sobreposicoes(*d).isEmpty());

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("mago.pdf"));
        // On the result page the button that went forward becomes the print button, so the same
        // index is clicked from here on.
        QCOMPARE(m.BotaoAssiste(1)->text(), QStringLiteral("Im&primir"));
        m.BotaoAssiste(1)->click(); // cancelled
        // The fake dialog refuses by default and records the title of each request, which shows
        // that the dialog was asked for and that nothing was printed.
        QCOMPARE(falsos.impressao.pedidos, QStringList{QStringLiteral("Imprimir")});
        QVERIFY(!QFileInfo::exists(pdf));
        falsos.impressao.aceita = true;
        QString saida = pdf;
        // The path is captured by reference, so changing saida further down sends the next print
        // to another file without a new hook.
        falsos.impressao.prepara = [&saida](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(saida);
        };
        m.BotaoAssiste(1)->click();
        QVERIFY(QFileInfo(pdf).size() > 0);
        QVERIFY(falsos.mensagens.mostradas.isEmpty());
        // the print dialog giving the activation back while the pages go out
        const auto volta = comum::teste::ImprimeAoVoltar(m, falsos.impressao, [&] { m.BotaoAssiste(1)->click(); });
        QVERIFY2(volta.ok(), qPrintable(volta.texto));
        QVERIFY(falsos.mensagens.mostradas.isEmpty());
        // The writer does not create folders, so the print fails and the error reporter must show
        // its box.
        saida = dir.filePath(QStringLiteral("falta/mago.pdf")); // a folder that does not exist
        m.BotaoAssiste(1)->click();
        QCOMPARE(falsos.mensagens.mostradas.size(), 1);
        QCOMPARE(falsos.mensagens.ultima().titulo, QStringLiteral("Tratamento de Erros"));
        // The box names the routine that failed.
        QVERIFY(falsos.mensagens.ultima().texto.contains(QStringLiteral("Mago.Imprimir")));
        QVERIFY(m.isVisible());
        QCOMPARE(m.Folha()->documento(), d);

        falsos.mensagens.mostradas.clear();
        falsos.impressao.pedidos.clear();
        // The printer disappears between two visits to the result page: the wizard goes back, the
        // name changes, and the page has to be drawn again.
        falsos.impressoras.pagina = QSizeF();
        m.BotaoAssiste(0)->click();
        m.NomeTraco()->setEditText(QStringLiteral("Outro"));
        m.BotaoAssiste(2)->click();
        QCOMPARE(m.PaginaAtual, 5);
        // The earlier sheet must go as well, or the page would show a mix that is no longer the
        // current one.
        QVERIFY(!m.Folha()->documento());
        QCOMPARE(m.windowTitle(), legenda); // nothing drawn, the caption as it was
        QCOMPARE(falsos.mensagens.textos(), QStringList{QStringLiteral("Tem que instalar uma impressora!") + QChar(13) +
                                                        QStringLiteral("Para utilizar todo recurso do Programa.")});
        // With no document the print button does nothing: no dialog is asked for.
        m.BotaoAssiste(1)->click();
        QVERIFY(falsos.impressao.pedidos.isEmpty());
        m.hide();
    }

    // ---- The preview window ------------------------------------------------------------------

    void janela_regras_de_zoom_data() {
        QTest::addColumn<QStringList>("passos"); // "-", "+", "=N" (the viewer's own zoom), a list text
        QTest::addColumn<int>("zoom");
        using L = QStringList;
        // At 100 the step depends on the direction: down by 10 to 90, up by 50 to 150.
        QTest::newRow("de 100 para baixo") << L{"-"} << 90;
        QTest::newRow("de dez em dez até 10") << L{"-", "-", "-", "-", "-", "-", "-", "-", "-"} << 10;
        QTest::newRow("abaixo de 10 o visor segura") << L{"-", "-", "-", "-", "-", "-", "-", "-", "-", "-"} << 10;
        QTest::newRow("de 100 para cima") << L{"+"} << 150;
        QTest::newRow("de cinquenta em cinquenta") << L{"+", "+"} << 200;
        // The size of the step follows the zoom before it, so 95 + 10 gives 105 and does not stop
        // at 100. In the same way 120 - 50 gives 70 in the next row.
        QTest::newRow("de 95 do visor para cima") << L{"=95", "+"} << 105;
        QTest::newRow("de 120 para baixo") << L{"=120", "-"} << 70;
        QTest::newRow("de 90 para cima") << L{"-", "+"} << 100;
        // The step starts from the figure the fitted view left behind: 80 is 70 + 10, and in the
        // next row 20 is 30 - 10.
        QTest::newRow("Pág.Larg. e aumentar") << L{"Pág.Larg.", "+"} << 80;
        QTest::newRow("Pág.Toda e diminuir") << L{"Pág.Toda", "-"} << 20;
        QTest::newRow("25% e diminuir") << L{"25%", "-"} << 15;
        QTest::newRow("400% e aumentar") << L{"400%", "+"} << 450;
        QTest::newRow("800% e diminuir") << L{"800%", "-"} << 750;
        QTest::newRow("acima de 800 o visor segura") << L{"800%", "+"} << 800;
        // 300% is not an entry of the list, so the zoom stays at the 90 reached by the click
        // before it.
        QTest::newRow("texto desconhecido não muda") << L{"-", "300%"} << 90;
    }
    void janela_regras_de_zoom() {
        QFETCH(QStringList, passos);
        QFETCH(int, zoom);
        // The database is filled by this callback, so that the window has a mix to load; without
        // one there would be nothing to draw.
        teste::JanelaTraco j([](comum::BancoDados& b) { teste::Mistura(b, QStringLiteral("Laje"), 1, true); });
        QPointer<ImpTraco> imp = new ImpTraco(j.janela.get());
        imp->show();
        QCOMPARE(imp->ZoomAtual, 100);
        QCOMPARE(imp->Lente()->Texto(), QStringLiteral("100%"));
        for (const QString& p : passos) {
            if (p == u"-")
                imp->Botao(1)->click();
            else if (p == u"+")
                imp->Botao(2)->click();
            else if (p.startsWith(u'=')) {
                // Changes the zoom in the viewer itself and then calls the window's handler, as a
                // zoom made in the control would. The window must take over that figure before the
                // next step.
                imp->Folha()->defineZoom(p.mid(1).toInt());
                imp->Folha_ZoomChange();
            } else
                imp->Lente_Click(p);
        }
        QCOMPARE(imp->ZoomAtual, zoom);
        // The window's own count and the viewer's zoom have to agree, also at the limits of 10 and
        // 800, where the viewer refuses to go on.
        QCOMPARE(imp->Folha()->zoom(), zoom);
        // The list text is compared after a button; the row that ends in an unknown text checks
        // the zoom alone.
        if (passos.last() == u"-" || passos.last() == u"+")
            QCOMPARE(imp->Lente()->Texto(), QString::number(zoom) + u'%');
        // Deleted here, before the main window that is its parent goes out of scope.
        delete imp.data();
    }

    // The sheet's own zoom menu (its context menu) has the four entries, and a zoom chosen there
    // reaches the window as the control's zoom notification.
    void janela_menu_de_zoom() {
        teste::JanelaTraco j([](comum::BancoDados& b) { teste::Mistura(b, QStringLiteral("Laje"), 1, true); });
        QPointer<ImpTraco> imp = new ImpTraco(j.janela.get());
        imp->show();
        comum::VisorRelatorio* folha = imp->Folha();
        QCOMPARE(folha->menuZoom(), QStringList({"&Página Inteira", "&Largura Pág.", "&Duas Páginas", "&Miniatura"}));
        QCOMPARE(folha->contextMenuPolicy(), Qt::ActionsContextMenu);
        // Entry 3 is the thumbnail view: zoom 25 with several pages shown together.
        folha->actions().at(3)->trigger();
        QCOMPARE(imp->ZoomAtual, 25);
        QCOMPARE(imp->Lente()->Texto(), QStringLiteral("25%"));
        QVERIFY(folha->variasPaginas());
        folha->actions().at(1)->trigger();
        QCOMPARE(folha->modoZoom(), comum::VisorRelatorio::ModoZoom::LarguraPagina);
        // The width zoom depends on the size of the window, so the test compares the two figures
        // instead of naming one.
        QCOMPARE(imp->ZoomAtual, folha->zoom());
        delete imp.data();
    }

    // Shown for the editor's current mix; Esc hides it (no key reaches a control); shown again it
    // draws the mix now current, at 100 %, and the editor keeps its place.
    void janela_esc_e_reativacao() {
        teste::JanelaTraco j([](comum::BancoDados& b) {
            teste::Mistura(b, QStringLiteral("Laje"), 1, true);
            teste::Mistura(b, QStringLiteral("Viga"), 2, false);
        });
        QVERIFY(j.carregou);
        // The sheet is drawn for the current record, so the editor is placed on "Laje" first.
        j.janela->DadoTraco().MoveFirst();
        j.janela->MostraNumero();
        // Shared because the callbacks run later, inside the modal call; each holds its own
        // reference to the list.
        auto visto = std::make_shared<QStringList>();
        QPointer<ImpTraco> primeira;
        // Has to be registered before RotinaSomenteEste, which does not return until the window it
        // opens is gone. The callback therefore works in the window while the call below is
        // waiting.
        comum::teste::QuandoModal([&, visto](QWidget* w) {
            auto* imp = qobject_cast<ImpTraco*>(w);
            primeira = imp;
            *visto << w->windowTitle() << QString::number(imp->ZoomAtual) << QString::number(estado().FolhaAberta);
            imp->Botao(2)->click();
            // The letter is sent to the zoom list's editor, and the text must still read "150%"
            // afterwards.
            QTest::keyClick(imp->Lente()->editor(), Qt::Key_A);
            *visto << imp->Lente()->Texto();
            QTest::keyClick(imp->Lente()->editor(), Qt::Key_Escape);
        });
        j.janela->RotinaSomenteEste();
        QCOMPARE(*visto, (QStringList{"Traços de Concreto  [Laje - 01]", "100", "1", "150%"}));
        QVERIFY(primeira);
        // Esc hides the window without destroying it, so the pointer stays valid and the second
        // call can show the same object.
        QVERIFY(primeira->isHidden());
        // The stored flag was 1 while the window was open and has to be false again, or a later
        // sheet would be drawn as a stored one.
        QCOMPARE(estado().FolhaAberta, false);
        QCOMPARE(j.janela->DadoTraco().valor(QStringLiteral("NomeTraco")).toString(), QStringLiteral("Laje"));

        j.janela->DadoTraco().MoveNext();
        visto->clear();
        comum::teste::QuandoModal([&, visto](QWidget* w) {
            // The last entry records whether this is the window of the first showing. The zoom is
            // back at 100, although it was left at 150.
            auto* imp = qobject_cast<ImpTraco*>(w);
            *visto << w->windowTitle() << QString::number(imp->ZoomAtual) << imp->Lente()->Texto()
                   << QString::number(imp == primeira.data());
            imp->close(); // the close box unloads it
        });
        j.janela->RotinaSomenteEste();
        QCOMPARE(*visto, (QStringList{"Traços de Concreto  [Viga - 02]", "100", "100%", "1"}));
        QCOMPARE(j.janela->DadoTraco().valor(QStringLiteral("NomeTraco")).toString(), QStringLiteral("Viga"));
        // The closed window is deleted through a posted event, which has to be delivered by hand
        // here. Only then does the QPointer turn null.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!primeira);
    }

    // Without a usable printer the window opens empty, keeps its caption and says why.
    void janela_sem_impressora() {
        teste::JanelaTraco j([](comum::BancoDados& b) { teste::Mistura(b, QStringLiteral("Laje"), 1, true); });
        // The printer goes away after the editor has been built, and the messages are cleared, so
        // the one box left comes from opening the preview.
        j.falsos.impressoras.pagina = QSizeF();
        j.falsos.mensagens.mostradas.clear();
        auto imp = std::make_unique<ImpTraco>(j.janela.get());
        imp->show();
        QVERIFY(!imp->Folha()->documento());
        // The caption keeps its blank at the end and has no mix name, as no sheet was drawn.
        QCOMPARE(imp->windowTitle(), QStringLiteral("Traços de Concreto "));
        QCOMPARE(j.mensagens(), QStringList{QStringLiteral("Tem que instalar uma impressora!") + QChar(13) +
                                            QStringLiteral("Para utilizar todo recurso do Programa.")});
    }

    // The print button with the print dialog giving the activation back while the pages go out:
    // every page of the sheet shown reaches the PDF, under the progress box.
    void janela_imprime_ao_voltar() {
        teste::JanelaTraco j([](comum::BancoDados& b) { teste::Mistura(b, QStringLiteral("Laje"), 1, true); });
        auto imp = std::make_unique<ImpTraco>(j.janela.get());
        const auto r = comum::teste::ImprimeAoVoltar(*imp, j.falsos.impressao, [&] { imp->Botao(0)->click(); });
        QVERIFY2(r.ok(), qPrintable(r.texto));
        // One request to the dialog, although the window was activated again while printing.
        QCOMPARE(j.falsos.impressao.pedidos.size(), 1);
        QVERIFY(imp->isVisible());
    }

    // Print: the system dialog (here the fake) to a PDF file; cancelled, nothing. Hover sounds
    // play on a change of button only, not on the first one.
    void janela_impressao_e_sons() {
        teste::JanelaTraco j([](comum::BancoDados& b) { teste::Mistura(b, QStringLiteral("Laje"), 1, true); });
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("folha.pdf"));
        auto imp = std::make_unique<ImpTraco>(j.janela.get());
        imp->show();
        QVERIFY(imp->Folha()->documento());
        j.falsos.sons.tocados.clear();
        // The fake dialog still refuses here, so the request is recorded and no file appears.
        imp->Botao(0)->click();
        QCOMPARE(j.falsos.impressao.pedidos.size(), 1);
        QVERIFY(!QFileInfo::exists(pdf));
        j.falsos.impressao.aceita = true;
        j.falsos.impressao.prepara = [&](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
        };
        imp->Botao(0)->click();
        QVERIFY(QFileInfo(pdf).size() > 0);
        QVERIFY(imp->isVisible());
        // The click sounds both times, also for the print that was cancelled.
        QCOMPARE(j.falsos.sons.tocados.filter(QStringLiteral("mousecli")).size(), 2);

        j.falsos.sons.tocados.clear();
        // Buttons 0, 1, 1, 0 in turn: the first is silent, 0 to 1 sounds, 1 to 1 is silent, and 1
        // to 0 sounds, which makes two.
        imp->Botao_MouseMove(0);
        imp->Botao_MouseMove(1);
        imp->Botao_MouseMove(1);
        imp->Botao_MouseMove(0);
        QCOMPARE(j.falsos.sons.tocados.filter(QStringLiteral("mousemov")).size(), 2);
    }
};

QTEST_MAIN(TesteFolhaTraco)
#include "tst_folha_traco.moc"
