// Our own small RTF reader: what the writer (ArquivoRtf.cpp) sets, and of a foreign RTF its text
// and the same formats; everything else it holds (styles, fields' codes, objects, metafile pictures)
// is dropped. It never trusts the file's nesting or sizes.
#include "core/TextoWindows.h"
#include "reports/ArquivoDocumento.h"
#include "reports/PaginasTexto.h"
#include <QHash>
#include <QImage>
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

// ---- reader ----------------------------------------------------------------------------------

struct Trecho {
    // For a picture this holds a lone object replacement character; poeTrechos then writes the
    // image and not this text.
    QString texto;
    QTextCharFormat formato;
    // A null image marks a text run. Both texto and poeTrechos tell the two kinds apart by it.
    QImage imagem;
    QSizeF tamanho; // picture size in layout units
};

// A paragraph's runs are gathered first and its format is filled in at its end by fimParagrafo,
// because RTF applies the paragraph settings in force when \par is met.
struct Paragrafo {
    QTextBlockFormat formato;
    QList<Trecho> trechos;
};

// A cell holds at least one paragraph once fimCelula has closed it, even if the file gave it no
// text.
struct Celula {
    QList<Paragrafo> paragrafos;
    bool mesclada = false; // continues the cell before it
};

// Either one paragraph or one whole table, told by tabela; the fields of the other kind stay
// empty. The order in LeitorRtf::itens is the order of the document.
struct Item {
    bool tabela = false;
    Paragrafo paragrafo;
    QList<QList<Celula>> linhas;
    QList<int> limites; // the first row's right cell edges, twips
};

// Where plain characters go while a group is read. Texto makes runs, Fontes builds font names,
// Cores looks for the closing semicolons, Figura collects hex digits, and Ignora drops words and
// characters until the group closes.
enum class Destino { Texto, Ignora, Fontes, Cores, Figura };

// The settings in force for one group. le pushes a copy at an opening brace and drops it at the
// closing one, so whatever a group sets ends with it, its destination included.
struct Estado {
    Destino destino = Destino::Texto;
    int uc = 1;
    // characters
    int fonte = -1;
    // Zero means not given: formatoCaracteres then sets no size and the document's default font
    // decides.
    int tamanho = 0; // half points
    bool negrito = false, italico = false, sublinhado = false, riscado = false;
    int sobe = 0; // 1 super, -1 sub
    // Positions in cores. Zero is treated as "no colour of its own", so position 0 of the table is
    // never applied.
    int cor = 0, fundo = 0;
    // paragraph
    int alinhamento = 0; // 0 left, 1 centre, 2 right, 3 justify
    // Indents and spacing in twips, as the file gives them; formatoParagrafo turns them into
    // layout units.
    int li = 0, ri = 0, fi = 0, sb = 0, sa = 0;
    QList<QTextOption::Tab> tabs;
    // Holds for the next \tx alone, which puts it back to a left stop.
    QTextOption::TabType proximaTab = QTextOption::LeftTab;
    QChar delimitador;
    bool naTabela = false, quebraAntes = false;
    int bordas = 0;    // ContornoValor bits from the sides
    int ladoBorda = 0; // side being described (0: none or a cell's)
    // Minus one means the file gave no value; formatoParagrafo then writes 0.
    int larguraBorda = -1, distanciaBorda = -1;
    // The border value from our own \lumcontorno word. From 0 up it replaces what bordas gathered,
    // so an explicit 0 also means no border.
    int contornoProprio = -1;
};

// Works in two steps: le parses the bytes into itens without touching the document, then escreve
// puts them at a cursor. A refused input therefore leaves the document as it was. A reader serves
// one RTF, since its lists are not cleared between calls.
struct LeitorRtf {
    explicit LeitorRtf(QTextDocument& d) : doc(d) {}
    QTextDocument& doc;
    // Must be set before le is called, because palavra writes the paper and margin words straight
    // through it.
    RegistroPagina* pagina = nullptr;
    // Starts with one base state that le never pops, so e() has a last element even when the file
    // closes more groups than it opened.
    QList<Estado> pilha{Estado{}};
    QHash<int, QString> fontes;
    int fonteAtual = 0;
    QString nomeFonte;
    QList<QColor> cores;
    int r = 0, g = 0, b = 0;
    // Tells an entry that names a colour, black included, from an empty one, which becomes an
    // invalid QColor and leaves the default colour in place.
    bool corDefinida = false;
    QByteArray hexFigura;
    int figW = 0, figH = 0, figWg = 0, figHg = 0, escalaX = 100, escalaY = 100;
    bool figPng = false;
    int pular = 0; // characters still to skip after \u
    static constexpr qsizetype ProfundidadeMaxima = 256;
    // Open groups that got no state because the stack was full. Their closing braces must be used
    // up before any state is popped, or the outer groups would lose theirs too early.
    int alemDoLimite = 0;

    QList<Item> itens;
    Paragrafo atual;
    // The closed cells of the row being read; its size is also the position of the cell still open
    // in celula.
    QList<Celula> linha;
    Celula celula;
    bool mesclaProxima = false;
    QList<bool> mesclas; // per \cellx of the row definition
    QList<int> limites;  // the \cellx positions of the row definition

    // The reference points into pilha, so it must not be kept across a push or a pop.
    Estado& e() { return pilha.last(); }

    // Sets just what the current state departs from, so that the rest comes from the document's
    // defaults. It also makes two runs with the same settings compare equal, which texto relies on
    // to join them.
    QTextCharFormat formatoCaracteres() {
        QTextCharFormat f;
        const Estado& s = e();
        if (s.fonte >= 0 && fontes.contains(s.fonte)) f.setFontFamilies({fontes.value(s.fonte)});
        // RTF counts half points: \fs21 gives 10.5 points.
        if (s.tamanho > 0) f.setFontPointSize(s.tamanho / 2.0);
        if (s.negrito) f.setFontWeight(QFont::Bold);
        if (s.italico) f.setFontItalic(true);
        if (s.sublinhado) f.setFontUnderline(true);
        if (s.riscado) f.setFontStrikeOut(true);
        if (s.sobe > 0) f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        if (s.sobe < 0) f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        // Numbers past the table and entries without a colour are passed over, leaving the text in
        // its default colour.
        if (s.cor > 0 && s.cor < cores.size() && cores[s.cor].isValid()) f.setForeground(cores[s.cor]);
        if (s.fundo > 0 && s.fundo < cores.size() && cores[s.fundo].isValid()) f.setBackground(cores[s.fundo]);
        return f;
    }

    QTextBlockFormat formatoParagrafo() {
        const Estado& s = e();
        QTextBlockFormat f;
        static const Qt::Alignment alin[4] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
        // The array is indexed directly; \ql, \qc, \qr and \qj set 0 to 3 and \pard sets 0, so the
        // index stays within it.
        if (s.alinhamento) f.setAlignment(alin[s.alinhamento]);
        if (s.li) f.setLeftMargin(TwipsParaUnidades(s.li));
        if (s.ri) f.setRightMargin(TwipsParaUnidades(s.ri));
        if (s.fi) f.setTextIndent(TwipsParaUnidades(s.fi));
        if (s.sb) f.setTopMargin(TwipsParaUnidades(s.sb));
        if (s.sa) f.setBottomMargin(TwipsParaUnidades(s.sa));
        if (s.quebraAntes) f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        if (!s.tabs.isEmpty()) {
            // RTF measures the stops from the margin, the text engine from the first line's start.
            QList<QTextOption::Tab> tabs = s.tabs;
            // The start is worked out from f, so margins and indent must be set on it before this
            // point. With a start of 30 units, a stop at 100 from the margin becomes 70.
            const double inicio = InicioPrimeiraLinha(f);
            for (QTextOption::Tab& t : tabs)
                t.position -= inicio;
            f.setTabPositions(tabs);
        }
        const int valor = s.contornoProprio >= 0 ? s.contornoProprio : s.bordas;
        if (valor) {
            f.setProperty(ContornoValor, valor);
            f.setProperty(ContornoEspessura, std::max(0, s.larguraBorda));
            f.setProperty(ContornoDistancia, std::max(0, s.distanciaBorda));
        }
        return f;
    }

    // Characters arrive one at a time, so text in the format of the last run is added to it
    // instead of making a run per letter. A picture is never extended.
    void texto(const QString& t) {
        if (t.isEmpty()) return;
        const QTextCharFormat f = formatoCaracteres();
        if (!atual.trechos.isEmpty() && atual.trechos.last().imagem.isNull() && atual.trechos.last().formato == f)
            atual.trechos.last().texto += t;
        else
            atual.trechos << Trecho{t, f, {}, {}};
    }

    void caractere(QChar c) {
        if (pular > 0) {
            --pular;
            return;
        }
        switch (e().destino) {
        case Destino::Texto:
            texto(QString(c));
            break;
        case Destino::Fontes:
            // A semicolon ends a font entry. The name goes under the number of the last \f, and a
            // later entry with the same number replaces it.
            if (c == u';') {
                fontes.insert(fonteAtual, nomeFonte.trimmed());
                nomeFonte.clear();
            } else {
                nomeFonte += c;
            }
            break;
        case Destino::Cores:
            if (c == u';') {
                // An entry is added at each semicolon, so its place is the number \cf uses. In
                // "\colortbl;\red255\green0\blue0;" the first semicolon adds an empty entry 0 and
                // the second adds red as 1.
                cores << (corDefinida ? QColor(r, g, b) : QColor());
                r = g = b = 0;
                corDefinida = false;
            }
            break;
        default:
            break;
        }
    }

    void fimParagrafo(bool celulaFim) {
        atual.formato = formatoParagrafo();
        // A paragraph closed by \cell belongs to the cell even when the file left out \intbl.
        if (e().naTabela || celulaFim) {
            celula.paragrafos << atual;
        } else {
            Item i;
            i.paragrafo = atual;
            itens << i;
        }
        atual = Paragrafo{};
        // The other paragraph settings carry on to the next paragraph, as RTF wants, but a break
        // kept here would start a new page at each following paragraph up to the next \pard.
        if (e().quebraAntes) e().quebraAntes = false;
    }

    void fimCelula() {
        fimParagrafo(true);
        // Before the append, linha.size() is the position of the cell being closed. A row with
        // more cells than its definition has \cellx words takes the extra ones as not merged.
        celula.mesclada = linha.size() < mesclas.size() && mesclas[linha.size()];
        linha << celula;
        celula = Celula{};
    }

    void fimLinha() {
        // Takes in a last cell that has content but no \cell before the \row.
        if (!celula.paragrafos.isEmpty() || !atual.trechos.isEmpty()) fimCelula();
        if (linha.isEmpty()) return;
        // Rows that follow one another join the same table; a paragraph between them starts a new
        // one. The column edges come from the row that opens the table, and those of later rows
        // are not kept.
        if (itens.isEmpty() || !itens.last().tabela) {
            Item i;
            i.tabela = true;
            i.limites = limites;
            itens << i;
        }
        itens.last().linhas << linha;
        linha.clear();
    }

    void fimFigura() {
        QImage img;
        // Without \pngblip more than eight hex digits, four bytes, are needed before decoding is
        // tried. Qt finds the image format from the data itself; what it cannot read gives a null
        // image and the picture is dropped.
        if (figPng || hexFigura.size() > 8) img = QImage::fromData(QByteArray::fromHex(hexFigura));
        hexFigura.clear();
        if (img.isNull()) return;
        // The goal size in twips wins; without it a pixel counts as one layout unit. The scale
        // comes on top: a goal width of 1440 twips at \picscalex50 is placed as wide as 720.
        double w = figWg > 0 ? TwipsParaUnidades(figWg) : img.width();
        double h = figHg > 0 ? TwipsParaUnidades(figHg) : img.height();
        w = w * escalaX / 100.0;
        h = h * escalaY / 100.0;
        atual.trechos << Trecho{QString(QChar::ObjectReplacementCharacter), formatoCaracteres(), img, QSizeF(w, h)};
    }

    // Applies one control word. The destination is looked at first, so in a font table \f numbers
    // an entry, while in text it chooses the font. Words it does not know fall through without
    // effect.
    void palavra(const QByteArray& p, bool temNumero, int n) {
        Estado& s = e();
        if (s.destino == Destino::Ignora) return;
        if (s.destino == Destino::Figura) {
            if (p == "pngblip")
                figPng = true;
            else if (p == "picw")
                figW = n;
            else if (p == "pich")
                figH = n;
            else if (p == "picwgoal")
                figWg = n;
            else if (p == "pichgoal")
                figHg = n;
            else if (p == "picscalex")
                escalaX = n > 0 ? n : 100;
            else if (p == "picscaley")
                escalaY = n > 0 ? n : 100;
            else if (p == "emfblip" || p == "wmetafile" || p == "macpict" || p == "dibitmap" || p == "wbitmap")
                figPng = false, s.destino = Destino::Ignora;
            return;
        }
        if (s.destino == Destino::Fontes) {
            if (p == "f") fonteAtual = n;
            return;
        }
        if (s.destino == Destino::Cores) {
            if (p == "red") r = n, corDefinida = true;
            if (p == "green") g = n, corDefinida = true;
            if (p == "blue") b = n, corDefinida = true;
            return;
        }
        // A switch without a number means on: \b gives 1 and sets bold, \b0 gives 0 and clears it.
        const int v = temNumero ? n : 1;
        // destinations
        if (p == "fonttbl")
            s.destino = Destino::Fontes;
        else if (p == "colortbl")
            s.destino = Destino::Cores, corDefinida = false;
        else if (p == "pict") {
            // The values of the picture before must go, or one without its own size words would
            // take them over. The destination belongs to this group's state, so text resumes when
            // the group closes.
            s.destino = Destino::Figura;
            figPng = false;
            figW = figH = figWg = figHg = 0;
            escalaX = escalaY = 100;
            hexFigura.clear();
        } else if (p == "stylesheet" || p == "info" || p == "header" || p == "footer" || p == "headerl" ||
                   p == "headerr" || p == "headerf" || p == "footerl" || p == "footerr" || p == "footerf" ||
                   p == "fldinst" || p == "object" || p == "nonshppict" || p == "pntext" || p == "pntxta" ||
                   p == "pntxtb" || p == "listtable" || p == "listoverridetable" || p == "revtbl" || p == "rsidtbl" ||
                   p == "xmlnstbl" || p == "filetbl" || p == "themedata" || p == "colorschememapping" ||
                   p == "latentstyles" || p == "datastore" || p == "generator" || p == "footnote" ||
                   p == "annotation" || p == "bkmkstart" || p == "bkmkend" || p == "listtext" || p == "xe" ||
                   p == "tc" || p == "atnid" || p == "atnauthor" || p == "private")
            s.destino = Destino::Ignora;
        // page
        else if (p == "paperw" || p == "pgwsxn")
            pagina->PageWidth = n;
        else if (p == "paperh" || p == "pghsxn")
            pagina->PageHeight = n;
        else if (p == "margl" || p == "marglsxn")
            pagina->PageMarginL = n;
        else if (p == "margr" || p == "margrsxn")
            pagina->PageMarginR = n;
        else if (p == "margt" || p == "margtsxn")
            pagina->PageMarginT = n;
        else if (p == "margb" || p == "margbsxn")
            pagina->PageMarginB = n;
        else if (p == "uc")
            s.uc = std::max(0, n);
        // characters
        else if (p == "plain") {
            s.fonte = -1;
            s.tamanho = 0;
            s.negrito = s.italico = s.sublinhado = s.riscado = false;
            s.sobe = 0;
            s.cor = s.fundo = 0;
        } else if (p == "f")
            s.fonte = n;
        else if (p == "fs")
            s.tamanho = n;
        else if (p == "b")
            s.negrito = v != 0;
        else if (p == "i")
            s.italico = v != 0;
        else if (p == "ul")
            s.sublinhado = v != 0;
        else if (p == "ulnone")
            s.sublinhado = false;
        else if (p == "strike")
            s.riscado = v != 0;
        else if (p == "super")
            s.sobe = 1;
        else if (p == "sub")
            s.sobe = -1;
        else if (p == "nosupersub")
            s.sobe = 0;
        else if (p == "cf")
            s.cor = n;
        else if (p == "highlight" || p == "cb" || p == "chcbpat")
            s.fundo = n;
        // paragraph
        else if (p == "pard") {
            // Resets paragraph settings alone; font, size and colour last until \plain or the end
            // of the group. Clearing naTabela is what takes the text after a table out of its last
            // cell.
            s.alinhamento = 0;
            s.li = s.ri = s.fi = s.sb = s.sa = 0;
            s.tabs.clear();
            s.proximaTab = QTextOption::LeftTab;
            s.naTabela = false;
            s.bordas = 0;
            s.ladoBorda = 0;
            s.larguraBorda = s.distanciaBorda = -1;
            s.contornoProprio = -1;
            s.quebraAntes = false;
        } else if (p == "ql")
            s.alinhamento = 0;
        else if (p == "qc")
            s.alinhamento = 1;
        else if (p == "qr")
            s.alinhamento = 2;
        else if (p == "qj")
            s.alinhamento = 3;
        else if (p == "li")
            s.li = n;
        else if (p == "ri")
            s.ri = n;
        else if (p == "fi")
            s.fi = n;
        else if (p == "sb")
            s.sb = n;
        else if (p == "sa")
            s.sa = n;
        else if (p == "pagebb")
            s.quebraAntes = true;
        else if (p == "tqr")
            s.proximaTab = QTextOption::RightTab;
        else if (p == "tqc")
            s.proximaTab = QTextOption::CenterTab;
        else if (p == "tqdec")
            s.proximaTab = QTextOption::DelimiterTab;
        else if (p == "tx") {
            // The kind of stop comes before its position, so \tqr\tx2000 is a right stop at 2000
            // twips, and the next \tx is a left stop again.
            QTextOption::Tab t;
            t.position = TwipsParaUnidades(n);
            t.type = s.proximaTab;
            if (t.type == QTextOption::DelimiterTab) t.delimiter = u',';
            s.tabs << t;
            s.proximaTab = QTextOption::LeftTab;
        } else if (p == "brdrt")
            s.ladoBorda = ContornoTopo;
        else if (p == "brdrb")
            s.ladoBorda = ContornoBase;
        else if (p == "brdrl")
            s.ladoBorda = ContornoEsquerda;
        else if (p == "brdrr")
            s.ladoBorda = ContornoDireita;
        else if (p == "box")
            s.ladoBorda = ContornoTopo | ContornoBase | ContornoEsquerda | ContornoDireita;
        else if (p.startsWith("clbrdr") || p.startsWith("trbrdr"))
            s.ladoBorda = 0;
        else if (p == "brdrs" || p == "brdrdb" || p == "brdrth" || p == "brdrsh" || p == "brdrdot" || p == "brdrdash") {
            // A border style counts when a paragraph side was named before it: \brdrt\brdrs adds
            // the top. After \clbrdr or \trbrdr words ladoBorda is 0, so the lines of cells and
            // rows do not frame the text in them.
            if (s.ladoBorda) {
                s.bordas |= s.ladoBorda;
                if (p == "brdrdb") s.bordas |= ContornoDuplo;
            }
        } else if (p == "brdrw") {
            if (s.ladoBorda) s.larguraBorda = n;
        } else if (p == "brsp") {
            if (s.ladoBorda) s.distanciaBorda = n;
        } else if (p == "lumcontorno") {
            // in a group of its own: the paragraph's state is the one around it
            (pilha.size() > 1 ? pilha[pilha.size() - 2] : s).contornoProprio = n;
        }
        // text
        else if (p == "par")
            fimParagrafo(false);
        else if (p == "line")
            caractere(QChar(0x2028));
        else if (p == "tab")
            caractere(u'\t');
        else if (p == "page") {
            // The paragraph is closed first, as fimParagrafo clears the break flag; set before it,
            // the break would land on the text already read. When nothing is pending no empty
            // paragraph is made.
            if (!atual.trechos.isEmpty()) fimParagrafo(false);
            s.quebraAntes = true;
        } else if (p == "emdash")
            caractere(QChar(0x2014));
        else if (p == "endash")
            caractere(QChar(0x2013));
        else if (p == "bullet")
            caractere(QChar(0x2022));
        else if (p == "lquote")
            caractere(QChar(0x2018));
        else if (p == "rquote")
            caractere(QChar(0x2019));
        else if (p == "ldblquote")
            caractere(QChar(0x201C));
        else if (p == "rdblquote")
            caractere(QChar(0x201D));
        else if (p == "u") {
            caractere(QChar(char16_t(n < 0 ? n + 65536 : n)));
            // Set after the character is sent, since caractere would otherwise skip the character
            // itself.
            pular = s.uc;
        }
        // tables
        else if (p == "trowd") {
            // Forgets the last row definition. fimLinha does not, so rows without a \trowd of
            // their own are read by the definition before them.
            mesclas.clear();
            limites.clear();
            mesclaProxima = false;
        } else if (p == "clmrg")
            mesclaProxima = true;
        else if (p == "cellx") {
            // \cellx ends the definition of one cell, so a \clmrg before it applies to that cell
            // and is then cleared.
            mesclas << mesclaProxima;
            limites << n;
            mesclaProxima = false;
        } else if (p == "intbl")
            s.naTabela = true;
        else if (p == "cell")
            fimCelula();
        else if (p == "row")
            fimLinha();
    }

    // Parses the bytes into itens. It returns false just when the first brace does not open an
    // {\rtf group; an input cut short still gives what was read up to there.
    bool le(const QByteArray& rtf) {
        qsizetype i = 0;
        const qsizetype n = rtf.size();
        while (i < n && rtf[i] != '{')
            ++i;
        if (!rtf.mid(i, 5).startsWith("{\\rtf")) return false;
        // Counts all open groups, those beyond the depth limit included. Reading stops when the
        // first group closes, so bytes after it are not taken as text.
        int grupos = 0;
        while (i < n) {
            const char c = rtf[i];
            if (c == '{') {
                // Groups nested beyond any real file's depth share their parent's state.
                if (pilha.size() < ProfundidadeMaxima) {
                    // Copied out first, so that the push does not read from a list it may be
                    // moving in memory.
                    const Estado copia = pilha.last();
                    pilha << copia;
                } else {
                    ++alemDoLimite;
                }
                ++grupos;
                ++i;
            } else if (c == '}') {
                if (alemDoLimite > 0) {
                    --alemDoLimite;
                    --grupos;
                    ++i;
                    continue;
                }
                // The picture and the last font name are finished before the pop, because the
                // destination that tells of them goes away with the state.
                if (e().destino == Destino::Figura) fimFigura();
                if (e().destino == Destino::Fontes && !nomeFonte.trimmed().isEmpty()) {
                    fontes.insert(fonteAtual, nomeFonte.trimmed());
                    nomeFonte.clear();
                }
                if (pilha.size() > 1) pilha.removeLast();
                --grupos;
                ++i;
                if (grupos <= 0) break;
            } else if (c == '\\') {
                ++i;
                if (i >= n) break;
                const char d = rtf[i];
                // A control word is letters, then an optional signed number, then at most one
                // space that belongs to it. "\fs24 Total" gives the word fs, the number 24 and the
                // text "Total"; a second space would be text.
                if (std::isalpha(uchar(d))) {
                    qsizetype j = i;
                    while (j < n && std::isalpha(uchar(rtf[j])))
                        ++j;
                    const QByteArray p = rtf.mid(i, j - i);
                    bool temNumero = false;
                    int num = 0;
                    qsizetype k = j;
                    if (k < n && (rtf[k] == '-' || std::isdigit(uchar(rtf[k])))) {
                        const bool negativo = rtf[k] == '-';
                        if (negativo) ++k;
                        long long v = 0;
                        while (k < n && std::isdigit(uchar(rtf[k]))) {
                            // Capped at each digit, so a long run of digits cannot overflow; the
                            // clamp below then brings the value into the range of int.
                            v = std::min<long long>(v * 10 + (rtf[k] - '0'), 1LL << 31);
                            ++k;
                        }
                        num = int(std::clamp<long long>(negativo ? -v : v, INT_MIN, INT_MAX));
                        temNumero = true;
                    }
                    if (k < n && rtf[k] == ' ') ++k;
                    i = k;
                    // Handled here and not in palavra because the reading position has to jump.
                    // The count starts after the word's own space, a negative one skips nothing,
                    // and a large one stops at the end of the data.
                    if (p == "bin") {
                        // raw bytes: skipped whole, they may hold braces
                        i = std::min<qsizetype>(n, i + std::max(0, num));
                        continue;
                    }
                    palavra(p, temNumero, num);
                } else if (d == '\'') {
                    // Two hex digits are a byte of Windows-1252, whatever code page the file
                    // names: \'e9 is "é". Quote and digits are passed over even when they are not
                    // a valid number.
                    if (i + 2 < n) {
                        const QByteArray hex = rtf.mid(i + 1, 2);
                        bool ok = false;
                        const int v = hex.toInt(&ok, 16);
                        const QString ch = comum::DeWindows1252(QByteArray(1, char(v)));
                        if (ok && !ch.isEmpty()) caractere(ch.at(0));
                    }
                    i += 3;
                } else if (d == '*') {
                    // An optional destination: ours is read, any other is dropped.
                    qsizetype j = i + 1;
                    while (j < n && (rtf[j] == ' ' || rtf[j] == '\r' || rtf[j] == '\n'))
                        ++j;
                    // Twelve bytes hold the longer of the two words with its backslash. Reading
                    // \shppict here while palavra drops \nonshppict keeps a picture given in both
                    // forms from appearing twice.
                    const QByteArray seguinte = rtf.mid(j, 12);
                    if (!seguinte.startsWith("\\lumcontorno") && !seguinte.startsWith("\\shppict"))
                        e().destino = Destino::Ignora;
                    // Steps over the asterisk alone; the word after it goes through palavra on the
                    // next turn, where a dropped destination ignores it.
                    ++i;
                } else if (d == '\r' || d == '\n') {
                    // A backslash at the end of a line is another way to write \par.
                    palavra("par", false, 0);
                    ++i;
                } else {
                    if (d == '~')
                        caractere(QChar(0xA0));
                    else if (d == '_')
                        caractere(u'-');
                    else if (d == '\\' || d == '{' || d == '}')
                        caractere(QChar(d));
                    // Other symbols, such as the optional hyphen \-, leave nothing in the text.
                    ++i;
                }
            } else if (c == '\r' || c == '\n') {
                // Line breaks in the file merely wrap its lines; paragraphs come from \par.
                ++i;
            } else {
                if (e().destino == Destino::Figura) {
                    // Hex digits go to the picture without passing through caractere, and anything
                    // else between them is left out.
                    if (std::isxdigit(uchar(c))) hexFigura += c;
                } else if (uchar(c) >= 0x80) {
                    const QString ch = comum::DeWindows1252(QByteArray(1, c));
                    if (!ch.isEmpty()) caractere(ch.at(0));
                } else {
                    caractere(QChar(c));
                }
                ++i;
            }
        }
        // Takes in a last paragraph without \par, and below a last row without \row.
        if (!atual.trechos.isEmpty()) fimParagrafo(false);
        if (!linha.isEmpty()) fimLinha();
        return true;
    }

    int figuras = 0;

    void poeTrechos(QTextCursor& c, const Paragrafo& p) {
        for (const Trecho& t : p.trechos) {
            if (!t.imagem.isNull()) {
                QString nome;
                // Tries numbers until one is free. A document receiving a second RTF may already
                // hold rtf-figura-1, and using that name again would replace the picture shown
                // under it.
                do
                    nome = QStringLiteral("rtf-figura-%1").arg(++figuras);
                while (doc.resource(QTextDocument::ImageResource, QUrl(nome)).isValid());
                doc.addResource(QTextDocument::ImageResource, QUrl(nome), t.imagem);
                QTextImageFormat f;
                // The run's format goes in first, so the picture keeps settings such as super- or
                // subscript; name and size are then added to it.
                f.merge(t.formato);
                f.setName(nome);
                f.setWidth(t.tamanho.width());
                f.setHeight(t.tamanho.height());
                c.insertImage(f);
            } else {
                c.insertText(t.texto, t.formato);
            }
        }
    }

    // Writes the items at the cursor; primeiroExiste: the first paragraph goes into the cursor's block.
    void escreve(QTextCursor& c, bool defineFormatoPrimeiro) {
        // The cursor already stands in a block, so the first paragraph is written into it and the
        // later ones insert their own.
        bool primeiro = true;
        bool depoisDeTabela = false;
        for (const Item& item : itens) {
            if (item.tabela) {
                int colunas = 0;
                for (const auto& l : item.linhas)
                    colunas = std::max(colunas, int(l.size()));
                if (colunas == 0) continue;
                QTextTableFormat ft;
                ft.setBorder(1);
                ft.setCellPadding(2);
                ft.setCellSpacing(0);
                // Column widths from the cell edges, when they rise.
                if (item.limites.size() == colunas) {
                    QList<QTextLength> larguras;
                    int antes = 0;
                    for (int limite : item.limites) {
                        // The edges are measured from the left, so edges 2000 and 5000 give widths
                        // 2000 and 3000. One edge that does not rise leaves the list short, and
                        // then no width is set at all.
                        if (limite <= antes) break;
                        larguras << QTextLength(QTextLength::FixedLength, TwipsParaUnidades(limite - antes));
                        antes = limite;
                    }
                    if (larguras.size() == colunas) ft.setColumnWidthConstraints(larguras);
                }
                QTextTable* t = c.insertTable(int(item.linhas.size()), colunas, ft);
                for (int r = 0; r < item.linhas.size(); ++r) {
                    const auto& l = item.linhas[r];
                    int inicio = 0;
                    for (int k = 0; k < l.size(); ++k) {
                        // Widens the merge one cell at a time: with cells 1 and 2 continuing cell
                        // 0, the calls span two columns, then three. The paragraphs of a
                        // continuing cell are not written. A mark on the first cell is ignored,
                        // having nothing to its left.
                        if (l[k].mesclada && k > 0) {
                            t->mergeCells(r, inicio, 1, k - inicio + 1);
                            continue;
                        }
                        inicio = k;
                        QTextCursor cc = t->cellAt(r, k).firstCursorPosition();
                        bool p1 = true;
                        for (const Paragrafo& p : l[k].paragrafos) {
                            // A new cell already has one empty block, which takes the first
                            // paragraph; inserting there would leave a blank line on top.
                            if (!p1)
                                cc.insertBlock(p.formato);
                            else
                                cc.setBlockFormat(p.formato);
                            p1 = false;
                            poeTrechos(cc, p);
                        }
                    }
                }
                // Qt keeps a block after a table, and this is its first position. The next
                // paragraph fills that block instead of adding one.
                c.setPosition(t->lastPosition() + 1);
                depoisDeTabela = true;
                primeiro = false;
                continue;
            }
            if (primeiro || depoisDeTabela) {
                // When inserting into a document, the paragraph at the cursor keeps its own
                // format; the block after a table takes the file's format in either case.
                if (defineFormatoPrimeiro || depoisDeTabela) c.setBlockFormat(item.paragrafo.formato);
            } else {
                c.insertBlock(item.paragrafo.formato);
            }
            primeiro = false;
            depoisDeTabela = false;
            poeTrechos(c, item.paragrafo);
        }
    }
};

} // namespace

// Replaces the whole document. On failure neither the document nor pagina changes. Parsing starts
// from a copy of pagina, so sizes the file does not give keep the caller's values.
bool DeRtf(QTextDocument& documento, const QByteArray& rtf, RegistroPagina& pagina) {
    LeitorRtf l(documento);
    RegistroPagina dado = pagina;
    l.pagina = &dado;
    if (!l.le(rtf)) return false;
    pagina = dado;
    // Read before clear() and put back after it, so that page record and logo outlive the change
    // of content. The page read from the file goes to the caller through pagina and not into this
    // property.
    const QVariant registro = documento.property("RegistroPagina");
    const bool logo = ComLogo(documento);
    const QString caminhoLogo = CaminhoLogoDe(documento);
    documento.clear();
    documento.setProperty("RegistroPagina", registro);
    DefineLogo(documento, logo);
    DefineCaminhoLogo(documento, caminhoLogo);
    QTextCursor c(&documento);
    c.beginEditBlock();
    l.escreve(c, true);
    c.endEditBlock();
    return true;
}

// Inserts at the cursor, in one undo step, and returns false for a cursor without a document or an
// input that is not RTF.
bool InsereRtf(QTextCursor& cursor, const QByteArray& rtf) {
    QTextDocument* doc = cursor.document();
    if (!doc) return false;
    LeitorRtf l(*doc);
    // Takes the page words of the inserted text and is then thrown away, so the receiving document
    // keeps its own page.
    RegistroPagina ignorada;
    l.pagina = &ignorada;
    if (!l.le(rtf)) return false;
    cursor.beginEditBlock();
    l.escreve(cursor, false);
    cursor.endEditBlock();
    return true;
}

} // namespace vendas
