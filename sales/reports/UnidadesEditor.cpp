/*
 * Converts typed measures to twips and back, packs the 26-byte page record, splits the editor's
 * caption into path and names, and writes tab stops and frame lines into the block formats of the
 * cursor's paragraphs. The dialog unit and the page record are function-local statics handed out
 * by reference, so a change by one caller is seen by the next. The tab presets go through
 * DefineParadas, which subtracts the start of each paragraph's first line; indents therefore have
 * to be set before the stops. The frame is stored as user properties of the block format, together
 * with the margin it added, so that AplicaContorno can take that margin back.
 */
#include "reports/UnidadesEditor.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QtEndian>
#include <cmath>
#include <limits>

namespace vendas {

// Starts at centimetres. The functions that take the unit as a default argument call this at each
// use, so a new value counts from the next conversion on.
short& UnidadeDialogo() {
    static short unidade = Centimetro;
    return unidade;
}

QString RotuloUnidade(short unidade) {
    return unidade == Polegada ? QStringLiteral("inch") : QStringLiteral("cm");
}

// Accepts blanks, one sign, digits, one point and more digits, and stops at the first character
// that does not fit. "1,5,5" becomes "1.5,5" and reads as 1.5; an exponent is not read, so "1e3"
// gives 1.
double LeDecimal(QString& texto) {
    const qsizetype virgula = texto.indexOf(u',');
    if (virgula >= 0) texto[virgula] = u'.';

    qsizetype i = 0;
    while (i < texto.size() && (texto[i] == u' ' || texto[i] == u'\t'))
        ++i;
    const qsizetype inicio = i;
    if (i < texto.size() && (texto[i] == u'-' || texto[i] == u'+')) ++i;
    bool digitos = false;
    while (i < texto.size() && texto[i].isDigit() && texto[i].unicode() < 128) {
        ++i;
        digitos = true;
    }
    if (i < texto.size() && texto[i] == u'.') {
        ++i;
        while (i < texto.size() && texto[i].isDigit() && texto[i].unicode() < 128) {
            ++i;
            digitos = true;
        }
    }
    // A lone sign or point ends here with 0.
    if (!digitos) return 0;
    bool ok = false;
    const double v = texto.mid(inicio, i - inicio).toDouble(&ok);
    return ok ? v : 0;
}

// The text is taken by value because LeDecimal writes the point into it; the caller's text keeps
// its comma.
qint32 DlgString2Twips(QString texto, short unidade) {
    double fator = 0;
    if (unidade == Polegada)
        fator = 1440;
    else if (unidade == Centimetro)
        fator = 567;
    else {
        // An unknown unit is a fault of the program; the unit is never set otherwise, so the
        // message is shown and the measure reads as 0 instead of ending the program and losing the document.
        comum::MsgBox(QStringLiteral("Internal Error in DlgString2Twips()"), comum::vb::OKOnly);
        return 0;
    }
    const double twips = LeDecimal(texto) * fator;
    if (!std::isfinite(twips)) return 0;
    // Halves to the even neighbour, as the runtime's CLng.
    const double r = std::nearbyint(twips);
    // The limits are compared as doubles before the cast, since converting a double outside the
    // range of qint32 is undefined. Larger measures stop at the limit instead of wrapping round.
    if (r >= double(std::numeric_limits<qint32>::max())) return std::numeric_limits<qint32>::max();
    if (r <= double(std::numeric_limits<qint32>::min())) return std::numeric_limits<qint32>::min();
    return qint32(r);
}

QString Twips2DlgString(float twips, short unidade) {
    double divisor = 0;
    if (unidade == Polegada)
        divisor = 1440;
    else if (unidade == Centimetro)
        divisor = 567;
    else {
        comum::MsgBox(QStringLiteral("Internal Error in Twips2DlgString()"), comum::vb::OKOnly);
        return QStringLiteral("0,00");
    }
    // The 0.0005 is added to the twips, before the division, so it moves the result by less than
    // 0.000001 cm. 16837 twips give 29.6949, shown as "29,69".
    const double valor = (double(twips) + 0.0005) / divisor;
    return comum::Format(valor, QStringLiteral("###0.00"));
}

// Each field is written at its own offset, six of 4 bytes and one of 2, because the struct in
// memory may be padded beyond 26 bytes and follows the machine's byte order.
QByteArray RegistroPagina::bytes() const {
    QByteArray b(Tamanho, '\0');
    char* p = b.data();
    const qint32 valores[6] = {PageMarginL, PageMarginT, PageMarginR, PageMarginB, PageHeight, PageWidth};
    for (int i = 0; i < 6; ++i)
        qToLittleEndian<qint32>(valores[i], p + 4 * i);
    qToLittleEndian<qint16>(TamanhoPapel, p + 24);
    return b;
}

// Bytes after the 26th are ignored, and the measures are not checked here: a negative margin or a
// width of 0 is returned as read.
std::optional<RegistroPagina> RegistroPagina::DeBytes(const QByteArray& b) {
    if (b.size() < Tamanho) return std::nullopt;
    const char* p = b.constData();
    RegistroPagina r;
    r.PageMarginL = qFromLittleEndian<qint32>(p);
    r.PageMarginT = qFromLittleEndian<qint32>(p + 4);
    r.PageMarginR = qFromLittleEndian<qint32>(p + 8);
    r.PageMarginB = qFromLittleEndian<qint32>(p + 12);
    r.PageHeight = qFromLittleEndian<qint32>(p + 16);
    r.PageWidth = qFromLittleEndian<qint32>(p + 20);
    r.TamanhoPapel = qFromLittleEndian<qint16>(p + 24);
    return r;
}

RegistroPagina& RegistroDaPagina() {
    static RegistroPagina registro;
    return registro;
}

// TamanhoPapel is copied in neither direction, so the dialog sees the one already in the shared
// record. With no dialog given, the six measures come back unchanged.
void FormatandoPagina(RegistroPagina& daArea, const std::function<void(RegistroPagina&)>& dialogoPagina) {
    RegistroPagina& r = RegistroDaPagina();
    r.PageMarginL = daArea.PageMarginL;
    r.PageMarginT = daArea.PageMarginT;
    r.PageMarginR = daArea.PageMarginR;
    r.PageMarginB = daArea.PageMarginB;
    r.PageWidth = daArea.PageWidth;
    r.PageHeight = daArea.PageHeight;
    if (dialogoPagina) dialogoPagina(r);
    daArea.PageMarginL = r.PageMarginL;
    daArea.PageMarginT = r.PageMarginT;
    daArea.PageMarginR = r.PageMarginR;
    daArea.PageMarginB = r.PageMarginB;
    daArea.PageWidth = r.PageWidth;
    daArea.PageHeight = r.PageHeight;
}

QString SeparaNomeArquivo(QString& caminho, QString& NomeDocumento, QString& ArquivoDocumento) {
    caminho = caminho.trimmed();
    QString resultado = caminho;
    const qsizetype abre = caminho.indexOf(u'[');
    // The trim above makes the caption's "]" the last character, and the length leaves it out: "X
    // - [a.ped]" has 11 characters with "[" at 4, so 11 - 4 - 2 = 5 are taken. The lower bound of
    // 0 covers a text that ends at "[".
    if (abre >= 0) resultado = caminho.mid(abre + 1, std::max<qsizetype>(0, caminho.size() - abre - 2));
    NomeDocumento = resultado;
    const qsizetype barra = std::max(resultado.lastIndexOf(u'\\'), resultado.lastIndexOf(u'/'));
    ArquivoDocumento = barra >= 0 ? resultado.mid(barra + 1).trimmed() : resultado;
    const qsizetype ponto = ArquivoDocumento.indexOf(u'.');
    if (ponto >= 0) NomeDocumento = ArquivoDocumento.left(ponto);
    return resultado;
}

double InicioPrimeiraLinha(const QTextBlockFormat& formato) {
    return formato.leftMargin() + formato.textIndent();
}

namespace {

// One tab stop, in centimetres from the page's left margin; decimal sets the comma as the
// character that a DelimiterTab aligns on.
struct Parada {
    double cm;
    QTextOption::TabType tipo;
    bool decimal = false;
};

// The stops are measured from the page's left margin; each paragraph gets them in the text
// engine's measure, from the start of its own first line.
void DefineParadas(QTextCursor& cursor, std::initializer_list<Parada> paradas) {
    QTextDocument* doc = cursor.document();
    if (!doc) return;
    QTextCursor edicao(cursor);
    // Groups the changes to the paragraphs into a single undo step.
    edicao.beginEditBlock();
    QTextBlock b = doc->findBlock(cursor.selectionStart());
    const QTextBlock ultimo = doc->findBlock(cursor.selectionEnd());
    while (b.isValid()) {
        const double inicio = InicioPrimeiraLinha(b.blockFormat());
        QList<QTextOption::Tab> tabs;
        for (const Parada& p : paradas) {
            QTextOption::Tab t;
            // With the indents of TabulacaoParcelas, 4.4 cm is 166.30 units from the margin and
            // the first line starts at 75.6, so 90.70 is stored.
            t.position = TwipsParaUnidades(CmParaTwips(p.cm)) - inicio;
            t.type = p.tipo;
            if (p.decimal) t.delimiter = u',';
            tabs << t;
        }
        QTextBlockFormat f;
        f.setTabPositions(tabs);
        // Merging replaces the whole list of stops, which is one property, and leaves alignment,
        // indents and frame as they are.
        QTextCursor(b).mergeBlockFormat(f);
        if (b == ultimo) break;
        b = b.next();
    }
    edicao.endEditBlock();
}

} // namespace

void FormatoPadrao(QTextCursor& cursor) {
    QTextBlockFormat recuo;
    recuo.setLeftMargin(0);
    recuo.setTextIndent(0);
    // With both indents at 0 the first line starts at the margin, so the stops below are stored at
    // their plain distances.
    cursor.mergeBlockFormat(recuo);
    DefineParadas(cursor, {{1.5, QTextOption::LeftTab},
                           {3.0, QTextOption::LeftTab},
                           {4.5, QTextOption::LeftTab},
                           {6.0, QTextOption::LeftTab},
                           {7.5, QTextOption::LeftTab},
                           {9.0, QTextOption::LeftTab},
                           {10.5, QTextOption::LeftTab},
                           {12.0, QTextOption::LeftTab},
                           {13.5, QTextOption::LeftTab}});
    QTextCharFormat letra;
    letra.setFontPointSize(12);
    letra.setForeground(QColor(Qt::black));
    cursor.mergeCharFormat(letra);
    // Also sets the format of the paragraph itself, which an empty paragraph uses for the text
    // typed into it.
    cursor.mergeBlockCharFormat(letra);
}

void TabulacaoQde(QTextCursor& cursor) {
    DefineParadas(cursor, {{11.5, QTextOption::RightTab}, {15.0, QTextOption::RightTab}});
}

void TabulacaoCabecalho(QTextCursor& cursor) {
    DefineParadas(cursor, {{6.8, QTextOption::LeftTab}, {12.0, QTextOption::RightTab}, {15.0, QTextOption::RightTab}});
}

void TabulacaoPesos(QTextCursor& cursor) {
    DefineParadas(cursor, {{7.5, QTextOption::CenterTab},
                           {8.3, QTextOption::LeftTab},
                           {11.5, QTextOption::DelimiterTab, true},
                           {15.0, QTextOption::RightTab}});
}

void TabulacaoPrecos(QTextCursor& cursor) {
    DefineParadas(cursor, {{7.5, QTextOption::CenterTab},
                           {8.3, QTextOption::LeftTab},
                           {11.5, QTextOption::DelimiterTab, true},
                           {14.5, QTextOption::DelimiterTab, true}});
}

void TabulacaoTotal(QTextCursor& cursor) {
    DefineParadas(cursor, {{15.0, QTextOption::RightTab}});
}

void TabulacaoParcelas(QTextCursor& cursor) {
    // The indents first: the stop is placed from the first line they give.
    QTextBlockFormat recuo;
    // A hanging paragraph: wrapped lines start at 3118 twips (5.5 cm), the first line at 3118 -
    // 1984 = 1134 (2.0 cm).
    recuo.setLeftMargin(TwipsParaUnidades(3118));
    recuo.setTextIndent(TwipsParaUnidades(-1984));
    cursor.mergeBlockFormat(recuo);
    DefineParadas(cursor, {{4.4, QTextOption::LeftTab}});
}

// A missing width or distance becomes 0, because -1 is kept for paragraphs that differ.
Contorno ContornoDoBloco(const QTextBlockFormat& f) {
    Contorno c;
    c.valor = f.intProperty(ContornoValor);
    c.espessura = f.hasProperty(ContornoEspessura) ? f.intProperty(ContornoEspessura) : 0;
    c.distancia = f.hasProperty(ContornoDistancia) ? f.intProperty(ContornoDistancia) : 0;
    return c;
}

namespace {

template <typename F> void CadaBloco(const QTextCursor& cursor, F&& f) {
    QTextDocument* doc = cursor.document();
    if (!doc) return;
    QTextBlock b = doc->findBlock(cursor.selectionStart());
    const QTextBlock ultimo = doc->findBlock(cursor.selectionEnd());
    while (b.isValid()) {
        f(b);
        if (b == ultimo) break;
        b = b.next();
    }
}

} // namespace

Contorno ContornoDoParagrafo(const QTextCursor& cursor) {
    Contorno r;
    bool primeiro = true;
    CadaBloco(cursor, [&](const QTextBlock& b) {
        const Contorno c = ContornoDoBloco(b.blockFormat());
        if (primeiro) {
            r = c;
            primeiro = false;
            return;
        }
        // Once set to -1 the value stays there, as the stored widths and distances are never
        // negative.
        if (c.espessura != r.espessura) r.espessura = -1;
        if (c.distancia != r.distancia) r.distancia = -1;
    });
    return r;
}

void AplicaContorno(QTextCursor& cursor, int valorDialogo, int espessura, int distancia) {
    const int liga = valorDialogo & 0xFF;
    const int desliga = (valorDialogo >> 8) & 0xFF;
    QTextCursor edicao(cursor);
    edicao.beginEditBlock();
    CadaBloco(cursor, [&](const QTextBlock& b) {
        QTextCursor c(b);
        QTextBlockFormat f = b.blockFormat();
        int v = f.intProperty(ContornoValor);
        v |= liga &
             (ContornoEsquerda | ContornoDireita | ContornoTopo | ContornoBase | ContornoTabulador | ContornoConectado);
        if (liga & ContornoDuplo) v |= ContornoDuplo;
        if (liga & ContornoSimples) v &= ~ContornoDuplo;
        // Switching off comes last and wins over switching on. For a paragraph at 67 (left, right,
        // double), right off with top and single on gives 71, then 7, then 5: left and top.
        v &= ~desliga;
        if (v)
            f.setProperty(ContornoValor, v);
        else
            f.clearProperty(ContornoValor);
        if (espessura >= 0) f.setProperty(ContornoEspessura, espessura);
        if (distancia >= 0) f.setProperty(ContornoDistancia, distancia);
        // Room for the lines: the distance plus the line (three widths when double).
        const int largura = std::max(15, f.intProperty(ContornoEspessura)) * ((v & ContornoDuplo) ? 3 : 1);
        const int folga = f.intProperty(ContornoDistancia) + largura;
        const int topo = (v & ContornoTopo) ? folga : 0;
        const int base = (v & ContornoBase) ? folga : 0;
        // The room added by the previous call is taken off before the new room is added, so
        // repeated calls do not pile up. Width 30 and distance 60 with double lines make 60 + 3 ×
        // 30 = 150 twips, or 10 units.
        f.setTopMargin(std::max(0.0, f.topMargin() - TwipsParaUnidades(f.intProperty(ContornoAcrescimoTopo))) +
                       TwipsParaUnidades(topo));
        f.setBottomMargin(std::max(0.0, f.bottomMargin() - TwipsParaUnidades(f.intProperty(ContornoAcrescimoBase))) +
                          TwipsParaUnidades(base));
        if (topo)
            f.setProperty(ContornoAcrescimoTopo, topo);
        else
            f.clearProperty(ContornoAcrescimoTopo);
        if (base)
            f.setProperty(ContornoAcrescimoBase, base);
        else
            f.clearProperty(ContornoAcrescimoBase);
        c.setBlockFormat(f);
    });
    edicao.endEditBlock();
}

} // namespace vendas
