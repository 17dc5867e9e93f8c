// Our own small RTF writer, covering what the editor sets: fonts, sizes, bold, italic, underline,
// strike, colours and highlight, alignment, indents, spacing, tab stops (decimal ones on the
// comma), paragraph frame lines, page breaks, tables with merged cells and column widths, pictures
// (PNG) and the page attributes. The reader is LeituraRtf.cpp.
#include "core/TextoWindows.h"
#include "reports/ArquivoDocumento.h"
#include "reports/FigurasDocumento.h"
#include "reports/PaginasTexto.h"
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLength>
#include <QTextTable>
#include <QUrl>
#include <cctype>
#include <climits>
#include <cmath>

namespace vendas {

namespace {

int Twips(double unidades) {
    return int(std::lround(UnidadesParaTwips(unidades)));
}

// ---- writer ----------------------------------------------------------------------------------

struct EscritorRtf {
    QTextDocument& doc;
    QByteArray corpo;
    QStringList fontes;
    QList<QColor> cores;
    RegistroPagina pagina;

    int fonte(const QString& nome) {
        qsizetype i = fontes.indexOf(nome);
        if (i < 0) {
            fontes << nome;
            i = fontes.size() - 1;
        }
        return int(i);
    }
    // Alpha is dropped before the lookup, since the colour table holds only red, green and blue;
    // two colours that differ in transparency alone share one entry.
    int cor(const QColor& c) {
        const QColor opaca(c.red(), c.green(), c.blue());
        qsizetype i = cores.indexOf(opaca);
        if (i < 0) {
            cores << opaca;
            i = cores.size() - 1;
        }
        return int(i) + 1; // entry 0 is the automatic colour
    }

    void texto(const QString& t) {
        for (const QChar ch : t) {
            const char16_t u = ch.unicode();
            if (u == u'\\' || u == u'{' || u == u'}') {
                corpo += '\\';
                corpo += char(u);
            } else if (u == u'\t') {
                // The space ends the control word and is not shown; without it a following letter
                // would be read as part of the word.
                corpo += "\\tab ";
            } else if (u == 0x2028 || u == u'\n') {
                corpo += "\\line ";
            } else if (u == 0xA0) {
                corpo += "\\~";
            } else if (u == QChar::ObjectReplacementCharacter) {
                continue;
            } else if (u >= 0x20 && u < 0x80) {
                corpo += char(u);
            } else if (u < 0x20) {
                continue;
            } else {
                const QByteArray w = comum::ParaWindows1252(QString(ch));
                // A lone '?' is taken to mean that the code page lacks the character, since a real
                // question mark already went through the ASCII branch. An é is the single byte E9
                // and goes out as \'e9.
                if (w.size() == 1 && w[0] != '?') {
                    corpo += "\\'" + QByteArray::number(uchar(w[0]), 16).rightJustified(2, '0');
                } else {
                    corpo += "\\u" + QByteArray::number(qint16(u)) + '?';
                }
            }
        }
    }

    void caracteres(const QTextCharFormat& f) {
        // \plain clears the character state, so only what is set needs a word afterwards. A
        // fragment without a font stays on \deff0, the number escreve reserves for the document's
        // default font.
        corpo += "\\plain";
        if (f.hasProperty(QTextFormat::FontFamilies) || f.hasProperty(QTextFormat::FontFamily)) {
            const QString nome = f.fontFamilies().toStringList().value(0);
            if (!nome.isEmpty()) corpo += "\\f" + QByteArray::number(fonte(nome));
        }
        // \fs counts half points: 10.5 pt becomes 21.
        if (f.hasProperty(QTextFormat::FontPointSize))
            corpo += "\\fs" + QByteArray::number(std::lround(f.fontPointSize() * 2));
        if (f.fontWeight() >= QFont::DemiBold) corpo += "\\b";
        if (f.fontItalic()) corpo += "\\i";
        if (f.fontUnderline()) corpo += "\\ul";
        if (f.fontStrikeOut()) corpo += "\\strike";
        if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript) corpo += "\\super";
        if (f.verticalAlignment() == QTextCharFormat::AlignSubScript) corpo += "\\sub";
        if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
            corpo += "\\cf" + QByteArray::number(cor(f.foreground().color()));
        if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
            corpo += "\\highlight" + QByteArray::number(cor(f.background().color()));
        corpo += ' ';
    }

    void imagem(const QTextImageFormat& f) {
        const QImage img = ImagemDoRecurso(doc.resource(QTextDocument::ImageResource, QUrl(f.name())));
        if (img.isNull()) return;
        const QByteArray png = EmPng(img);
        // A picture format without a width or height falls back on the image's own size. \picw and
        // \pich give the pixels of the image, the goal words its size on the page.
        const double w = f.width() > 0 ? f.width() : img.width();
        const double h = f.height() > 0 ? f.height() : img.height();
        corpo += "{\\pict\\pngblip\\picw" + QByteArray::number(img.width()) + "\\pich" +
                 QByteArray::number(img.height()) + "\\picwgoal" + QByteArray::number(Twips(w)) + "\\pichgoal" +
                 QByteArray::number(Twips(h)) + "\n";
        const QByteArray hex = png.toHex();
        // Each line of 128 digits holds 64 bytes. Readers ignore line breaks inside picture data,
        // so they only keep the file's lines short.
        for (qsizetype i = 0; i < hex.size(); i += 128)
            corpo += hex.mid(i, 128) + '\n';
        corpo += '}';
    }

    void borda(const char* lado, bool duplo, int largura, int distancia) {
        corpo += lado;
        corpo += duplo ? "\\brdrdb" : "\\brdrs";
        corpo += "\\brdrw" + QByteArray::number(std::max(1, largura)) + "\\brsp" + QByteArray::number(distancia);
    }

    void paragrafo(const QTextBlock& b, bool naTabela) {
        const QTextBlockFormat f = b.blockFormat();
        // \pard resets the paragraph properties, \intbl included, so each paragraph states all of
        // its own and \intbl has to be repeated after it.
        corpo += "\\pard";
        // The \* in the group below lets readers that don't know \lumcontorno skip it; they draw
        // the frame from the \brdr words further down.
        const Contorno k = ContornoDoBloco(f);
        // The whole frame value (tab lines, connected frames) for our own reader.
        if (k.valor) corpo += "{\\*\\lumcontorno" + QByteArray::number(k.valor) + "}";
        if (naTabela) corpo += "\\intbl";
        switch (f.alignment() & Qt::AlignHorizontal_Mask) {
        case Qt::AlignHCenter:
            corpo += "\\qc";
            break;
        case Qt::AlignRight:
            corpo += "\\qr";
            break;
        case Qt::AlignJustify:
            corpo += "\\qj";
            break;
        default:
            break;
        }
        if (f.leftMargin() != 0) corpo += "\\li" + QByteArray::number(Twips(f.leftMargin()));
        if (f.rightMargin() != 0) corpo += "\\ri" + QByteArray::number(Twips(f.rightMargin()));
        if (f.textIndent() != 0) corpo += "\\fi" + QByteArray::number(Twips(f.textIndent()));
        if (f.topMargin() != 0) corpo += "\\sb" + QByteArray::number(Twips(f.topMargin()));
        if (f.bottomMargin() != 0) corpo += "\\sa" + QByteArray::number(Twips(f.bottomMargin()));
        if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) corpo += "\\pagebb";
        for (const QTextOption::Tab& t : f.tabPositions()) {
            // The kind has to come before its \tx, and a tab with none of these words is a left
            // one.
            if (t.type == QTextOption::RightTab) corpo += "\\tqr";
            if (t.type == QTextOption::CenterTab) corpo += "\\tqc";
            if (t.type == QTextOption::DelimiterTab) corpo += "\\tqdec";
            corpo += "\\tx" + QByteArray::number(Twips(t.position + InicioPrimeiraLinha(f))); // from the margin
        }
        if (k.valor) {
            const bool duplo = k.valor & ContornoDuplo;
            if (k.valor & ContornoTopo) borda("\\brdrt", duplo, k.espessura, k.distancia);
            if (k.valor & ContornoBase) borda("\\brdrb", duplo, k.espessura, k.distancia);
            if (k.valor & ContornoEsquerda) borda("\\brdrl", duplo, k.espessura, k.distancia);
            if (k.valor & ContornoDireita) borda("\\brdrr", duplo, k.espessura, k.distancia);
        }
        corpo += ' ';
        // Each fragment stands in its own group, so its character format ends with the closing
        // brace and can't leak into the next one.
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            if (!fr.isValid()) continue;
            const QTextCharFormat cf = fr.charFormat();
            corpo += '{';
            caracteres(cf);
            if (cf.isImageFormat()) {
                // Equal pictures side by side can share one fragment, with one object character
                // each, so the picture is written as many times as the text is long.
                for (qsizetype i = 0; i < fr.text().size(); ++i)
                    imagem(cf.toImageFormat());
            } else {
                texto(fr.text());
            }
            corpo += '}';
        }
    }

    // aberto: a paragraph was written and is not ended yet.
    void conteudo(QTextFrame::iterator it, bool naTabela) {
        bool aberto = false;
        for (; !it.atEnd(); ++it) {
            if (QTextFrame* q = it.currentFrame()) {
                if (auto* t = qobject_cast<QTextTable*>(q)) {
                    if (aberto) corpo += "\\par\n";
                    tabela(t);
                    aberto = false;
                }
                continue;
            }
            const QTextBlock b = it.currentBlock();
            if (!b.isValid()) continue;
            // \par goes between paragraphs, not after each: three paragraphs give two. The last
            // one is left open because in a cell \cell ends it, and a \par before that would add
            // an empty line.
            if (aberto) corpo += "\\par\n";
            paragrafo(b, naTabela);
            aberto = true;
        }
    }

    void tabela(QTextTable* t) {
        const int largura = std::max(1, pagina.PageWidth - pagina.PageMarginL - pagina.PageMarginR);
        const int colunas = t->columns();
        // The right edge of each column: its fixed or percentage width, else equal shares.
        QList<int> limites;
        const QList<QTextLength> larguras = t->format().columnWidthConstraints();
        int soma = 0;
        for (int c = 0; c < colunas; ++c) {
            // value() gives a variable length for a column without a constraint, which keeps the
            // equal share worked out on the next line.
            const QTextLength l = larguras.value(c);
            int w = largura / colunas;
            if (l.type() == QTextLength::FixedLength) w = Twips(l.rawValue());
            if (l.type() == QTextLength::PercentageLength) w = int(std::lround(largura * l.rawValue() / 100.0));
            // \cellx takes the running right edge and the edges have to grow, so each column adds
            // at least 1. With 9000 twips and widths of 50%, 25% and 25% the edges are 4500, 6750
            // and 9000.
            soma += std::max(1, w);
            limites << soma;
        }
        for (int r = 0; r < t->rows(); ++r) {
            corpo += "\\trowd\\trgaph" + QByteArray::number(Twips(t->format().cellPadding()));
            if (t->format().border() > 0) corpo += "\\trbrdrt\\brdrs\\trbrdrb\\brdrs\\trbrdrl\\brdrs\\trbrdrr\\brdrs";
            for (int c = 0; c < colunas; ++c) {
                // For a covered position cellAt returns the cell that covers it, so its column()
                // tells the first column of a span (\clmgf) from the rest (\clmrg).
                const QTextTableCell cel = t->cellAt(r, c);
                if (cel.columnSpan() > 1 && cel.column() == c) corpo += "\\clmgf";
                if (cel.column() != c) corpo += "\\clmrg";
                corpo += "\\cellx" + QByteArray::number(limites[c]);
            }
            corpo += '\n';
            for (int c = 0; c < colunas; ++c) {
                const QTextTableCell cel = t->cellAt(r, c);
                // Content is written at the span's first position alone. The others still get an
                // empty paragraph and a \cell, because a row needs as many \cell as \cellx.
                if (cel.row() == r && cel.column() == c)
                    conteudo(cel.begin(), true);
                else
                    corpo += "\\pard\\intbl ";
                corpo += "\\cell\n";
            }
            corpo += "\\row\n";
        }
    }

    QByteArray escreve() {
        // The page comes first because tabela takes its width from it. The default font is
        // registered next, which makes it number 0, the one \deff0 names. The body is written
        // before the header, since only then are fontes and cores complete.
        pagina = PaginaDe(doc);
        fonte(doc.defaultFont().family());
        conteudo(doc.rootFrame()->begin(), false);
        QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
        for (qsizetype i = 0; i < fontes.size(); ++i) {
            rtf += "{\\f" + QByteArray::number(i) + "\\fnil ";
            // A second writer escapes the font name by the rules of texto without touching corpo,
            // which is already full by now.
            EscritorRtf nome{doc, {}, {}, {}, {}};
            nome.texto(fontes[i]);
            rtf += nome.corpo + ";}";
        }
        rtf += "}\n{\\colortbl;";
        for (const QColor& c : cores)
            rtf += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" +
                   QByteArray::number(c.blue()) + ';';
        rtf += "}\n";
        rtf += "\\paperw" + QByteArray::number(pagina.PageWidth) + "\\paperh" + QByteArray::number(pagina.PageHeight) +
               "\\margl" + QByteArray::number(pagina.PageMarginL) + "\\margr" + QByteArray::number(pagina.PageMarginR) +
               "\\margt" + QByteArray::number(pagina.PageMarginT) + "\\margb" + QByteArray::number(pagina.PageMarginB) +
               "\n";
        return rtf + corpo + "}\n";
    }
};

} // namespace

QByteArray ParaRtf(QTextDocument& documento) {
    EscritorRtf e{documento, {}, {}, {}, {}};
    return e.escreve();
}

} // namespace vendas
