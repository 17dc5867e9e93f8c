// The native body of the editor's documents: a QDataStream of our own records, lossless for
// what the editor sets. Written by version 2; version 1 (the first templates) is still read.
#include "reports/ArquivoDocumento.h"
#include "reports/FigurasDocumento.h"
#include "reports/PaginasTexto.h"
#include <QDataStream>
#include <QHash>
#include <QImage>
#include <QPen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLength>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <limits>
#include <new>

namespace vendas {

namespace {

// ---- the native body -------------------------------------------------------------------------
// A QDataStream of: magic, version, the logo switch, the default font, the pictures (name and
// PNG), then the root frame's content as tagged records: blocks with their formats and
// fragments, tables with their cells, other frames, each container closed by an end tag.

constexpr quint32 Magica = 0x4C4D5458; // "LMTX"
// 2: values in our own typed encoding. 1 (the first templates) streamed Qt's variants and font,
// still read.
constexpr quint16 Versao = 2;
constexpr qint32 LimiteContagem = 1 << 24; // no real document has more rows, cells or fragments

// Each record opens with one of these bytes, and MarcaFim closes a container. Leitor::conteudo
// refuses a body with any other value.
enum Marca : quint8 { MarcaBloco = 'B', MarcaTabela = 'T', MarcaQuadro = 'F', MarcaFim = 'E' };
// The numbers are stored in saved bodies, so they have to stay as they are. LeFormato takes the
// two V1 forms only from a version 1 body and FormaValor only from version 2.
enum Forma : quint8 { FormaVarianteV1 = 0, FormaTabs = 1, FormaListaV1 = 2, FormaValor = 3 };
// Counts on from 1 up to ValorCaneta = 10. The values are stored, so a new kind belongs at the
// end.
enum TipoValor : quint8 {
    ValorBool = 1,
    ValorInteiro,
    ValorReal,
    ValorTexto,
    ValorTextos,
    ValorCor,
    ValorPincel,
    ValorComprimento,
    ValorLista,
    ValorCaneta,
};

// Answers whether EscreveValor can keep a value. A list passes when all its items do, and a list
// inside a list is turned down, the same limit LeValor applies; the two have to change together.
bool Suportado(const QVariant& v, bool emLista = false) {
    switch (v.userType()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QString:
    case QMetaType::QStringList:
    case QMetaType::QColor:
    case QMetaType::QBrush:
    case QMetaType::QTextLength:
    case QMetaType::QPen:
        return true;
    case QMetaType::QVariantList:
        if (emLista) return false;
        for (const QVariant& e : v.toList())
            if (!Suportado(e, true)) return false;
        return true;
    default:
        return false;
    }
}

// Writes a type byte and then the value, in the layout LeValor expects. Anything without a case of
// its own goes out as an integer, so callers pass only what Suportado accepted.
void EscreveValor(QDataStream& s, const QVariant& v) {
    switch (v.userType()) {
    case QMetaType::Bool:
        s << quint8(ValorBool) << quint8(v.toBool());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        s << quint8(ValorReal) << v.toDouble();
        break;
    case QMetaType::QString:
        s << quint8(ValorTexto) << v.toString();
        break;
    case QMetaType::QStringList: {
        const QStringList l = v.toStringList();
        s << quint8(ValorTextos) << quint32(l.size());
        for (const QString& t : l)
            s << t;
        break;
    }
    case QMetaType::QColor: {
        const QColor c = v.value<QColor>();
        // The flag brings an unset colour back as unset; its rgba alone would come back as a real
        // colour.
        s << quint8(ValorCor) << quint8(c.isValid()) << quint32(c.rgba());
        break;
    }
    case QMetaType::QBrush: {
        const QBrush b = v.value<QBrush>();
        // Patterns of pictures and gradients are kept as their colour.
        const Qt::BrushStyle estilo = b.style() <= Qt::DiagCrossPattern ? b.style() : Qt::SolidPattern;
        s << quint8(ValorPincel) << quint8(estilo) << quint32(b.color().rgba());
        break;
    }
    case QMetaType::QTextLength: {
        const QTextLength t = v.value<QTextLength>();
        s << quint8(ValorComprimento) << qint32(t.type()) << t.rawValue();
        break;
    }
    case QMetaType::QPen: {
        const QPen p = v.value<QPen>();
        s << quint8(ValorCaneta) << quint32(p.color().rgba()) << p.widthF() << quint8(p.style());
        break;
    }
    case QMetaType::QVariantList: {
        const QVariantList l = v.toList();
        s << quint8(ValorLista) << quint32(l.size());
        for (const QVariant& e : l)
            EscreveValor(s, e);
        break;
    }
    default:
        s << quint8(ValorInteiro) << qint64(v.toLongLong());
        break;
    }
}

// Counts are never trusted for an allocation: the items are read one by one until the stream fails.
bool LeValor(QDataStream& s, QVariant& v, bool emLista = false) {
    quint8 tipo = 0;
    s >> tipo;
    switch (tipo) {
    case ValorBool: {
        quint8 b = 0;
        s >> b;
        v = bool(b);
        break;
    }
    case ValorInteiro: {
        qint64 n = 0;
        s >> n;
        // QTextFormat's integer getters accept only a variant that holds an int, so a number that
        // fits comes back as one. Left as a qint64, an alignment would read as 0.
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
            v = int(n);
        else
            v = n;
        break;
    }
    case ValorReal: {
        double d = 0;
        s >> d;
        v = d;
        break;
    }
    case ValorTexto: {
        QString t;
        s >> t;
        v = t;
        break;
    }
    case ValorTextos: {
        quint32 n = 0;
        s >> n;
        QStringList l;
        for (quint32 i = 0; i < n && s.status() == QDataStream::Ok; ++i) {
            QString t;
            s >> t;
            l << t;
        }
        v = l;
        break;
    }
    case ValorCor: {
        quint8 valida = 0;
        quint32 rgba = 0;
        s >> valida >> rgba;
        v = valida ? QColor::fromRgba(rgba) : QColor();
        break;
    }
    case ValorPincel: {
        quint8 estilo = 0;
        quint32 rgba = 0;
        s >> estilo >> rgba;
        if (estilo > Qt::DiagCrossPattern) return false;
        v = QBrush(QColor::fromRgba(rgba), Qt::BrushStyle(estilo));
        break;
    }
    case ValorComprimento: {
        qint32 t = 0;
        double d = 0;
        s >> t >> d;
        if (t < QTextLength::VariableLength || t > QTextLength::PercentageLength) return false;
        v = QVariant::fromValue(QTextLength(QTextLength::Type(t), d));
        break;
    }
    case ValorCaneta: {
        quint32 rgba = 0;
        double largura = 0;
        quint8 estilo = 0;
        s >> rgba >> largura >> estilo;
        if (estilo > Qt::DashDotDotLine) return false;
        v = QPen(QBrush(QColor::fromRgba(rgba)), largura, Qt::PenStyle(estilo));
        break;
    }
    case ValorLista: {
        // emLista is set while a list's items are read and forbids another list there, so the
        // recursion goes one level deep however damaged the data is.
        if (emLista) return false;
        quint32 n = 0;
        s >> n;
        QVariantList l;
        for (quint32 i = 0; i < n && s.status() == QDataStream::Ok; ++i) {
            QVariant e;
            if (!LeValor(s, e, true)) return false;
            l << e;
        }
        v = l;
        break;
    }
    default:
        return false;
    }
    // A short read leaves zeros in the variables instead of stopping, so the status has the last
    // word on whether v is real.
    return s.status() == QDataStream::Ok;
}

void EscreveFormato(QDataStream& s, const QTextFormat& f) {
    QMap<int, QVariant> props = f.properties();
    props.remove(QTextFormat::ObjectIndex);
    // Values EscreveValor can't hold are dropped here, before the count is written, because
    // LeFormato reads exactly as many properties as that count says. Tab stops are spared: their
    // list holds QTextOption::Tab items, which Suportado refuses, and they have a form of their
    // own.
    for (auto it = props.begin(); it != props.end();)
        if (it.key() != QTextFormat::TabPositions && !Suportado(it.value()))
            it = props.erase(it);
        else
            ++it;
    s << qint32(f.type()) << qint32(props.size());
    for (auto it = props.cbegin(); it != props.cend(); ++it) {
        s << qint32(it.key());
        if (it.key() == QTextFormat::TabPositions) {
            const QList<QTextOption::Tab> tabs = QTextBlockFormat(f.toBlockFormat()).tabPositions();
            s << quint8(FormaTabs) << qint32(tabs.size());
            for (const QTextOption::Tab& t : tabs)
                s << double(t.position) << qint32(t.type) << quint16(t.delimiter.unicode());
        } else {
            s << quint8(FormaValor);
            EscreveValor(s, it.value());
        }
    }
}

// tipo: the kind of format the place holds; anything else is a damaged body.
bool LeFormato(QDataStream& s, QTextFormat& f, quint16 versao, QTextFormat::FormatType esperado) {
    qint32 tipo = 0, n = 0;
    s >> tipo >> n;
    // After type and count come the id, form and value of each property. The type is compared with
    // esperado before any property is read, so a block format can't turn up where a character
    // format belongs.
    if (s.status() != QDataStream::Ok || n < 0 || n > 4096 || tipo != esperado) return false;
    f = QTextFormat(tipo);
    for (qint32 i = 0; i < n; ++i) {
        qint32 id = 0;
        quint8 forma = 0;
        s >> id >> forma;
        if (forma == FormaTabs) {
            qint32 k = 0;
            s >> k;
            if (k < 0 || k > 1024) return false;
            QList<QVariant> tabs;
            for (qint32 j = 0; j < k; ++j) {
                double pos = 0;
                qint32 t = 0;
                quint16 d = 0;
                s >> pos >> t >> d;
                QTextOption::Tab tab;
                tab.position = pos;
                tab.type = QTextOption::TabType(std::clamp<qint32>(t, 0, 3));
                tab.delimiter = QChar(d);
                tabs << QVariant::fromValue(tab);
            }
            f.setProperty(id, tabs);
        } else if (forma == FormaValor && versao >= 2) {
            QVariant v;
            if (!LeValor(s, v)) return false;
            f.setProperty(id, v);
        } else if (forma == FormaListaV1 && versao == 1) {
            qint32 k = 0;
            s >> k;
            if (k < 0 || k > 4096) return false;
            QVariantList l;
            for (qint32 j = 0; j < k; ++j) {
                QVariant v;
                s >> v;
                l << v;
            }
            f.setProperty(id, l);
        } else if (forma == FormaVarianteV1 && versao == 1) {
            QVariant v;
            s >> v;
            f.setProperty(id, v);
        } else {
            return false;
        }
        // One check per property covers the loops above: a stream cut inside a tab list gives
        // zeros for the rest, at most 1024 rounds, and is refused here.
        if (s.status() != QDataStream::Ok) return false;
    }
    // The object a format belongs to is the document's own business, never the file's.
    f.clearProperty(QTextFormat::ObjectIndex);
    return true;
}

// A character format for text: at most a table cell's mark (a cell's first paragraph carries the
// cell's format); pictures are read as pictures.
QTextCharFormat FormatoDeTexto(const QTextFormat& f) {
    QTextCharFormat c = f.toCharFormat();
    if (c.objectType() != QTextFormat::TableCellObject) c.clearProperty(QTextFormat::ObjectType);
    return c;
}

struct Escritor {
    QDataStream& s;
    // Numbers the lists in the order they are met: 0 for the first, 1 for the second. Blocks of
    // the same list carry the same number, which is how Leitor joins them again.
    QHash<const QTextList*, qint32> listas;

    // Record order: block format, paragraph character format, list number, list format if there is
    // a list, fragment count, then text and format of each fragment. Leitor::bloco reads in this
    // same order.
    void bloco(const QTextBlock& b) {
        s << quint8(MarcaBloco);
        EscreveFormato(s, b.blockFormat());
        EscreveFormato(s, b.charFormat());
        const QTextList* lista = b.textList();
        if (lista) {
            auto it = listas.find(lista);
            if (it == listas.end()) it = listas.insert(lista, qint32(listas.size()));
            s << it.value();
            EscreveFormato(s, lista->format());
        } else {
            s << qint32(-1);
        }
        QList<QTextFragment> partes;
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().isValid()) partes << it.fragment();
        s << qint32(partes.size());
        for (const QTextFragment& p : partes) {
            s << p.text();
            EscreveFormato(s, p.charFormat());
        }
    }

    // Child frames and blocks come in document order. tabela and quadro call back here for their
    // own content, so containers nest, and the end tag is written even for an empty one.
    void conteudo(QTextFrame::iterator it) {
        for (; !it.atEnd(); ++it) {
            if (QTextFrame* q = it.currentFrame()) {
                if (auto* t = qobject_cast<QTextTable*>(q))
                    tabela(t);
                else
                    quadro(q);
            } else if (it.currentBlock().isValid()) {
                bloco(it.currentBlock());
            }
        }
        s << quint8(MarcaFim);
    }

    void tabela(QTextTable* t) {
        s << quint8(MarcaTabela);
        EscreveFormato(s, t->format());
        s << qint32(t->rows()) << qint32(t->columns());
        for (int r = 0; r < t->rows(); ++r)
            for (int c = 0; c < t->columns(); ++c) {
                const QTextTableCell cel = t->cellAt(r, c);
                // cellAt returns the covering cell for each position of a span, so a merged cell
                // is written once, at its top left. With columns 0 and 1 merged, position (0,1)
                // reports column 0 and is skipped.
                if (cel.row() != r || cel.column() != c) continue;
                // The leading 1 announces another cell; a 0 after the last one ends the table, so
                // no cell count is needed.
                s << qint32(1) << qint32(r) << qint32(c) << qint32(cel.rowSpan()) << qint32(cel.columnSpan());
                EscreveFormato(s, cel.format());
                conteudo(cel.begin());
            }
        s << qint32(0);
    }

    void quadro(QTextFrame* q) {
        s << quint8(MarcaQuadro);
        EscreveFormato(s, q->frameFormat());
        conteudo(q->begin());
    }
};

// Rebuilds the document from the records Escritor wrote, inserting as it reads. The reading
// methods answer false or null at the first thing out of place, which ends the whole reading; what
// was inserted until then stays in the document it works on.
struct Leitor {
    QDataStream& s;
    QTextDocument& doc;
    quint16 versao;
    QHash<qint32, QTextList*> listas;
    int profundidade = 0;

    bool ok() const { return s.status() == QDataStream::Ok; }

    // Reads records into the container whose first block the cursor is on, up to its end tag.
    bool conteudo(QTextCursor cursor) {
        // The root is level 1 and each cell or frame inside adds one; level 17 is refused, so a
        // damaged body can't exhaust the stack. A failure leaves the counter raised, which doesn't
        // matter as the reading ends there.
        if (++profundidade > 16) return false;
        bool blocoExiste = true; // a container starts with one block, as after a frame
        for (;;) {
            quint8 marca = 0;
            s >> marca;
            if (!ok()) return false;
            if (marca == MarcaFim) break;
            if (marca == MarcaBloco) {
                if (!bloco(cursor, blocoExiste)) return false;
                blocoExiste = false;
            } else if (marca == MarcaTabela || marca == MarcaQuadro) {
                QTextFrame* q = marca == MarcaTabela ? tabela(cursor) : quadro(cursor);
                if (!q) return false;
                // Qt keeps a block after an inserted frame, and this is its start. The next block
                // record fills it; inserting one instead would leave an empty paragraph after each
                // table or frame.
                cursor.setPosition(q->lastPosition() + 1);
                blocoExiste = true;
            } else {
                return false;
            }
        }
        --profundidade;
        return true;
    }

    bool bloco(QTextCursor& cursor, bool existe) {
        QTextFormat fb, fc, fl;
        if (!LeFormato(s, fb, versao, QTextFormat::BlockFormat) || !LeFormato(s, fc, versao, QTextFormat::CharFormat))
            return false;
        qint32 lista = -1;
        s >> lista;
        if (lista >= 0 && !LeFormato(s, fl, versao, QTextFormat::ListFormat)) return false;
        if (existe) {
            cursor.setBlockFormat(fb.toBlockFormat());
            cursor.setBlockCharFormat(FormatoDeTexto(fc));
        } else {
            cursor.insertBlock(fb.toBlockFormat(), FormatoDeTexto(fc));
        }
        if (lista >= 0) {
            // The first block with a number creates the list from fl; later ones join it, and
            // their copy of the format is read only to move past it.
            if (QTextList* l = listas.value(lista))
                l->add(cursor.block());
            else
                listas.insert(lista, cursor.createList(fl.toListFormat()));
        }
        qint32 n = 0;
        s >> n;
        if (!ok() || n < 0 || n > LimiteContagem) return false;
        for (qint32 i = 0; i < n; ++i) {
            QString texto;
            QTextFormat f;
            s >> texto;
            if (!LeFormato(s, f, versao, QTextFormat::CharFormat)) return false;
            if (f.isImageFormat()) {
                // Each character of a picture fragment stands for one picture, so two object
                // characters insert it twice.
                for (qsizetype k = 0; k < texto.size(); ++k)
                    cursor.insertImage(f.toImageFormat());
            } else {
                // A fragment never holds block or frame marks; a damaged one could.
                texto.removeIf([](QChar c) {
                    return c == QChar::ParagraphSeparator || c == u'\n' || c == u'\r' || c.unicode() == 0xFDD0 ||
                           c.unicode() == 0xFDD1 || c == QChar::ObjectReplacementCharacter;
                });
                cursor.insertText(texto, FormatoDeTexto(f));
            }
        }
        return ok();
    }

    QTextFrame* tabela(QTextCursor& cursor) {
        QTextFormat f;
        // toTableFormat is valid only when the object type says table, so a plain frame format is
        // refused here, as quadro refuses a table's.
        if (!LeFormato(s, f, versao, QTextFormat::FrameFormat) || !f.toTableFormat().isValid()) return nullptr;
        qint32 linhas = 0, colunas = 0;
        s >> linhas >> colunas;
        // The product is taken in 64 bits: 65536 by 65536 could wrap to 0 in 32 bits and pass the
        // limit.
        if (!ok() || linhas < 1 || colunas < 1 || qint64(linhas) * colunas > 100000) return nullptr;
        QTextTable* t = cursor.insertTable(linhas, colunas, f.toTableFormat());
        for (;;) {
            qint32 mais = 0;
            s >> mais;
            if (!ok()) return nullptr;
            if (mais == 0) break;
            qint32 r = 0, c = 0, rs = 1, cs = 1;
            s >> r >> c >> rs >> cs;
            QTextFormat fc;
            if (!ok() || !LeFormato(s, fc, versao, QTextFormat::CharFormat)) return nullptr;
            if (r < 0 || c < 0 || r >= linhas || c >= colunas || rs < 1 || cs < 1) return nullptr;
            // A span that runs over the edge is cut: in a table of 3 columns, a cell at column 2
            // with a span of 5 gets 1. Merging comes before the content, while the cells are still
            // empty, and before cellAt, so cel is the merged cell.
            if (rs > 1 || cs > 1) t->mergeCells(r, c, std::min(rs, linhas - r), std::min(cs, colunas - c));
            QTextTableCell cel = t->cellAt(r, c);
            cel.setFormat(fc.toCharFormat());
            if (!conteudo(cel.firstCursorPosition())) return nullptr;
        }
        return t;
    }

    QTextFrame* quadro(QTextCursor& cursor) {
        QTextFormat f;
        if (!LeFormato(s, f, versao, QTextFormat::FrameFormat) || f.objectType() != QTextFormat::NoObject)
            return nullptr;
        QTextFrame* q = cursor.insertFrame(f.toFrameFormat());
        if (!conteudo(q->firstCursorPosition())) return nullptr;
        return q;
    }
};

bool LeCorpo(QTextDocument& doc, const QByteArray& corpo) {
    QDataStream s(corpo);
    s.setVersion(QDataStream::Qt_6_0);
    quint32 magica = 0;
    quint16 versao = 0;
    s >> magica >> versao;
    // The magic, version, font and picture count are all checked before doc.clear(), so a body
    // refused up to there leaves the document as it was.
    if (s.status() != QDataStream::Ok || magica != Magica || versao < 1 || versao > Versao) return false;
    bool logo = false;
    QFont fonte;
    qint32 n = 0;
    s >> logo;
    if (versao == 1) {
        s >> fonte;
    } else {
        QString descricao;
        s >> descricao;
        if (!fonte.fromString(descricao)) return false;
    }
    s >> n;
    if (s.status() != QDataStream::Ok || n < 0 || n > 100000) return false;
    // The body holds neither the page record nor the logo path, so both are taken before the clear
    // and put back after the reading.
    const QVariant paginaAntes = doc.property("RegistroPagina");
    const QString caminhoLogo = CaminhoLogoDe(doc);
    doc.clear();
    doc.setDefaultFont(fonte);
    for (qint32 i = 0; i < n; ++i) {
        QString nome;
        QByteArray png;
        s >> nome >> png;
        if (s.status() != QDataStream::Ok) return false;
        QImage img;
        if (!png.isEmpty()) img.loadFromData(png, "PNG");
        // An empty PNG stands for a picture that was not found when saving; its name stays in the
        // text without a resource.
        if (!img.isNull()) doc.addResource(QTextDocument::ImageResource, QUrl(nome), img);
    }
    Leitor leitor{s, doc, versao, {}, 0};
    QTextCursor c(&doc);
    // One edit block makes the whole insertion a single change. It is closed before the result is
    // looked at, so a failed reading doesn't leave it open.
    c.beginEditBlock();
    const bool ok = leitor.conteudo(c);
    c.endEditBlock();
    doc.setProperty("RegistroPagina", paginaAntes);
    DefineCaminhoLogo(doc, caminhoLogo);
    DefineLogo(doc, logo);
    return ok && s.status() == QDataStream::Ok;
}

// Reads into a scratch document first, so a damaged body changes nothing. Bodies of the first
// version stream Qt's own containers, which trust their counts: a damaged one may ask for more
// memory than there is.
bool LeCorpoSeguro(QTextDocument& doc, const QByteArray& corpo) {
    try {
        QTextDocument teste;
        if (!LeCorpo(teste, corpo)) return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    return LeCorpo(doc, corpo);
}

} // namespace

QByteArray CorpoNativo(QTextDocument& documento) {
    QByteArray corpo;
    QDataStream s(&corpo, QIODevice::WriteOnly);
    // LeCorpo sets the same version. It fixes the layout of strings, doubles and byte arrays, so a
    // body doesn't depend on the Qt that wrote it.
    s.setVersion(QDataStream::Qt_6_0);
    s << Magica << Versao << ComLogo(documento) << documento.defaultFont().toString();

    const QStringList nomes = NomesDasFiguras(documento);
    s << qint32(nomes.size());
    // A picture that can't be found is still written, with empty bytes, so the number of pairs
    // matches the count above.
    for (const QString& nome : nomes)
        s << nome << PngDaFigura(documento, nome);
    Escritor escritor{s, {}};
    escritor.conteudo(documento.rootFrame()->begin());
    return corpo;
}

bool LeCorpoNativo(QTextDocument& documento, const QByteArray& corpo) {
    return LeCorpoSeguro(documento, corpo);
}

} // namespace vendas
