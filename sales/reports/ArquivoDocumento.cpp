/*
 * Opens, saves and inserts the editor's documents, picking the reader or writer from the last
 * three characters of the name. Opening loads the whole file into memory, lets the format's reader
 * replace the text, and sets the page afterwards: the file's own for native files, the current one
 * overlaid with the given values for RTF and HTML, the current one unchanged for plain text.
 * Saving builds all the bytes first, writes them to a temporary beside the target and renames it
 * over the target, so a failure before the rename leaves the earlier file in place.
 */
#include "reports/ArquivoDocumento.h"
#include "core/TextoWindows.h"
#include "reports/FigurasDocumento.h"
#include "reports/PaginasTexto.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QtEndian>
#include <filesystem>
#include <system_error>
#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace vendas {

namespace {

const QString LinhaWord = QStringLiteral("O formato Word (.doc) não é suportado.");

QString MsgAbrir(const QString& c) {
    return QStringLiteral("Não consegue se abrir arquivo: ") + c;
}
QString MsgAbrirGravar(const QString& c) {
    return QStringLiteral("Não se consegue abrir o arquivo: ") + c;
}
QString MsgSalvar(const QString& c) {
    return QStringLiteral("Não se consegue salvar o arquivo: ") + c;
}
QString MsgInserir(const QString& c) {
    return QStringLiteral("Não se consegue inserir o arquivo: ") + c;
}

ResultadoArquivo Falha(const QString& m) {
    return {false, m};
}
ResultadoArquivo Sucesso() {
    return {true, {}};
}

// ok turns false when the file cannot be opened and also when reading breaks off, in which case
// the bytes returned are partial and must not be used. An empty file is a successful read.
QByteArray LeArquivo(const QString& caminho, bool& ok) {
    QFile f(caminho);
    ok = f.open(QIODevice::ReadOnly);
    if (!ok) return {};
    QByteArray b = f.readAll();
    ok = f.error() == QFile::NoError;
    return b;
}

// Applies the page values a foreign file gives (0 or less: not given) over the current ones.
RegistroPagina Sobrepoe(RegistroPagina atual, const RegistroPagina& dado) {
    // A file that gives only a width of 12000 changes PageWidth and leaves the other five values.
    // A margin given as 0 counts as not given, so the current margin stays.
    auto poe = [](qint32& a, qint32 d) {
        if (d > 0) a = d;
    };
    poe(atual.PageWidth, dado.PageWidth);
    poe(atual.PageHeight, dado.PageHeight);
    poe(atual.PageMarginL, dado.PageMarginL);
    poe(atual.PageMarginT, dado.PageMarginT);
    poe(atual.PageMarginR, dado.PageMarginR);
    poe(atual.PageMarginB, dado.PageMarginB);
    return atual;
}

// A save writes the whole file next to the document under this suffix and a random tail, then
// renames it over the document.
const QString SufixoGravando = QStringLiteral(".gravando-");

// Longer than any save takes: a younger temporary may be another PC's save still running.
constexpr qint64 IdadeSobraSegundos = 600;

// The temporaries of this document's earlier saves that stopped before their rename (the program
// or the PC died): ours by their name, and old.
void LimpaSobras(const QFileInfo& documento) {
    const QString prefixo = documento.fileName() + SufixoGravando;
    const QDateTime agora = QDateTime::currentDateTimeUtc();
    // Hidden files are listed because the temporaries of a document whose name starts with a point
    // are hidden on Linux.
    const QFileInfoList arquivos =
        documento.absoluteDir().entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& f : arquivos) {
        const QString nome = f.fileName();
        // The 6 is the length of the random tail that replaces XXXXXX in GravandoArquivo; the two
        // must change together. The exact length keeps longer names with the same beginning from
        // being deleted.
        if (nome.size() != prefixo.size() + 6 || !nome.startsWith(prefixo)) continue;
        // A file dated in the future, for instance by another PC's clock, gives a negative age and
        // is kept too.
        if (f.lastModified().toUTC().secsTo(agora) < IdadeSobraSegundos) continue;
        QFile::remove(f.absoluteFilePath());
    }
}

// The bytes reach the disk before the rename, so a power cut never leaves a renamed empty file.
bool GravaNoDisco(QFile& arquivo) {
#ifdef Q_OS_WIN
    return _commit(arquivo.handle()) == 0;
#else
    return ::fsync(arquivo.handle()) == 0;
#endif
}

// Zero means "not given" to Sobrepoe, so whatever a reader does not fill in keeps the document's
// current value.
RegistroPagina Vazio() {
    RegistroPagina r;
    r.PageMarginL = r.PageMarginT = r.PageMarginR = r.PageMarginB = r.PageHeight = r.PageWidth = 0;
    return r;
}

} // namespace

// The point is not checked: ".html" is recognised by its "TML", and a name with no extension that
// ends in "rtf" counts as RTF.
FormatoArquivo FormatoDoNome(const QString& caminho) {
    const QString ext = caminho.right(3).toUpper();
    if (ext == QLatin1String("RTF")) return FormatoArquivo::Rtf;
    if (ext == QLatin1String("HTM") || ext == QLatin1String("TML")) return FormatoArquivo::Html;
    if (ext == QLatin1String("TXT")) return FormatoArquivo::Texto;
    if (ext == QLatin1String("DOC")) return FormatoArquivo::Word;
    return FormatoArquivo::Nativo;
}

// The code takes bytes 0 to 3, little-endian on every machine, the page record the next 26, and
// the body starts at byte 30. AbrindoArquivo reads by the same offsets.
QByteArray ArquivoNativo(QTextDocument& documento) {
    RegistroPagina r = PaginaDe(documento);
    r.TamanhoPapel = 0;
    QByteArray b(4, '\0');
    qToLittleEndian<qint32>(CodigoLayout, b.data());
    return b + r.bytes() + CorpoNativo(documento);
}

QByteArray ParaHtml(QTextDocument& documento) {
    const RegistroPagina r = PaginaDe(documento);
    QString html = documento.toHtml();
    // 567 page units make one centimetre, so 1134 gives "2.00cm". QString::number writes a decimal
    // point whatever the locale, as CSS requires.
    const auto cm = [](qint32 t) { return QString::number(t / 567.0, 'f', 2) + QStringLiteral("cm"); };
    // The page is written twice: in whole units in the meta tag, which DeHtml reads back without
    // rounding, and in centimetres for browsers. The orders differ: the meta tag has left, top,
    // right, bottom, while CSS wants top, right, bottom, left.
    const QString cabeca =
        QStringLiteral("<meta name=\"lumetra-pagina\" content=\"%1,%2,%3,%4,%5,%6\" />"
                       "<style type=\"text/css\">@page { size: %7 %8; margin: %9 %10 %11 %12; }</style>")
            .arg(r.PageWidth)
            .arg(r.PageHeight)
            .arg(r.PageMarginL)
            .arg(r.PageMarginT)
            .arg(r.PageMarginR)
            .arg(r.PageMarginB)
            .arg(cm(r.PageWidth), cm(r.PageHeight), cm(r.PageMarginT), cm(r.PageMarginR), cm(r.PageMarginB),
                 cm(r.PageMarginL));
    // Pictures go inside the file, so it opens elsewhere with them.
    for (const QString& nome : NomesDasFiguras(documento)) {
        if (nome.startsWith(QLatin1String("data:"))) continue;
        const QByteArray png = PngDaFigura(documento, nome);
        // A picture that yields no PNG keeps its original src.
        if (png.isEmpty()) continue;
        // The name is escaped because it stands escaped inside the attribute; a raw name
        // containing & would not be found. Every use of the picture is replaced at once.
        html.replace(QStringLiteral("src=\"") + nome.toHtmlEscaped() + u'"',
                     QStringLiteral("src=\"data:image/png;base64,") + QString::fromLatin1(png.toBase64()) + u'"');
    }
    // The 6 is the length of "<head>", so the page data lands just inside it.
    const qsizetype head = html.indexOf(QLatin1String("<head>"), 0, Qt::CaseInsensitive);
    if (head >= 0)
        html.insert(head + 6, cabeca);
    else
        html.prepend(QStringLiteral("<head>") + cabeca + QStringLiteral("</head>"));
    return html.toUtf8();
}

bool DeHtml(QTextDocument& documento, const QByteArray& html, RegistroPagina& pagina, const QString& pasta) {
    // A declared charset (or a byte order mark) is followed; without one, UTF-8 when the bytes
    // are valid UTF-8, else Windows-1252.
    QString texto;
    const QByteArray inicio = html.left(2048).toLower();
    const bool declarado = inicio.contains("charset") || html.startsWith("\xEF\xBB\xBF") ||
                           html.startsWith("\xFF\xFE") || html.startsWith("\xFE\xFF");
    // encodingForHtml answers UTF-8 when it detects nothing, which would garble undeclared
    // Windows-1252 pages, so it is asked only when something is declared. An unsupported charset
    // gives no encoding and also ends in DeTexto.
    const auto enc = declarado ? QStringConverter::encodingForHtml(html) : std::nullopt;
    if (enc) {
        QStringDecoder d(*enc);
        texto = d.decode(html);
    } else {
        texto = DeTexto(html);
    }
    // Must keep matching the tag ParaHtml writes, with its six values in the same order. Any other
    // count is ignored, and a value that is not a number becomes 0, which Sobrepoe takes as not
    // given.
    static const QRegularExpression meta(
        QStringLiteral("<meta\\s+name\\s*=\\s*\"lumetra-pagina\"\\s+content\\s*=\\s*\"([^\"]*)\""),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = meta.match(texto);
    if (m.hasMatch()) {
        const QStringList v = m.captured(1).split(u',');
        if (v.size() == 6) {
            pagina.PageWidth = v[0].trimmed().toInt();
            pagina.PageHeight = v[1].trimmed().toInt();
            pagina.PageMarginL = v[2].trimmed().toInt();
            pagina.PageMarginT = v[3].trimmed().toInt();
            pagina.PageMarginR = v[4].trimmed().toInt();
            pagina.PageMarginB = v[5].trimmed().toInt();
        }
    }
    // The HTML holds no logo switch, so the document's own is read before setHtml replaces the
    // content and put back afterwards.
    const bool logo = ComLogo(documento);
    // The closing slash matters: without it the folder's last part would be taken as a file name
    // and relative pictures looked for one level up.
    if (!pasta.isEmpty()) documento.setBaseUrl(QUrl::fromLocalFile(QDir(pasta).absolutePath() + u'/'));
    documento.setHtml(texto);
    DefineLogo(documento, logo);
    return true;
}

QString DeTexto(const QByteArray& bytes) {
    return comum::DeTexto(bytes);
}

QByteArray ParaTexto(const QTextDocument& documento) {
    QString t = documento.toPlainText();
    // This character marks the place of a picture in the plain text and has no Windows-1252 byte.
    t.remove(QChar::ObjectReplacementCharacter);
    t.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return comum::ParaWindows1252(t);
}

ResultadoArquivo AbrindoArquivo(QTextDocument& documento, const QString& caminho) {
    const FormatoArquivo formato = FormatoDoNome(caminho);
    // Word is refused before the file is touched, so a .doc name gets this message even if no such
    // file exists.
    if (formato == FormatoArquivo::Word) return Falha(MsgAbrir(caminho) + u'\n' + LinhaWord);
    bool lido = false;
    const QByteArray bytes = LeArquivo(caminho, lido);
    if (!lido) return Falha(MsgAbrir(caminho));

    // Taken before any reader runs, since the readers replace the document's content.
    const RegistroPagina atual = PaginaDe(documento);
    switch (formato) {
    case FormatoArquivo::Nativo: {
        if (bytes.size() < 4) return Falha(MsgAbrir(caminho));
        const qint32 codigo = qFromLittleEndian<qint32>(bytes.constData());
        // A code 20 file has no page record: it gets the default page, not the current one, and
        // its body starts right after the code, at byte 4.
        RegistroPagina pagina = PaginaPadrao();
        qsizetype inicio = 4;
        if (codigo == CodigoLayout) {
            const auto r = RegistroPagina::DeBytes(bytes.mid(4, RegistroPagina::Tamanho));
            // A page without size or with negative margins is a damaged record, not a page.
            if (!r || r->PageWidth <= 0 || r->PageHeight <= 0 || r->PageMarginL < 0 || r->PageMarginT < 0 ||
                r->PageMarginR < 0 || r->PageMarginB < 0)
                return Falha(MsgAbrir(caminho));
            pagina = *r;
            inicio = 4 + RegistroPagina::Tamanho;
        } else if (codigo != CodigoLayoutAntigo) {
            return Falha(QStringLiteral("Tipo de Arquivo Errado: ") + caminho);
        }
        // The page is set only after the body has loaded, so a damaged body leaves both text and
        // page as they were.
        if (!LeCorpoNativo(documento, bytes.mid(inicio))) return Falha(MsgAbrir(caminho));
        DefinePagina(documento, pagina);
        return Sucesso();
    }
    case FormatoArquivo::Rtf: {
        RegistroPagina dado = Vazio();
        if (!DeRtf(documento, bytes, dado)) return Falha(MsgAbrir(caminho));
        DefinePagina(documento, Sobrepoe(atual, dado));
        return Sucesso();
    }
    case FormatoArquivo::Html: {
        RegistroPagina dado = Vazio();
        if (!DeHtml(documento, bytes, dado, QFileInfo(caminho).absolutePath())) return Falha(MsgAbrir(caminho));
        DefinePagina(documento, Sobrepoe(atual, dado));
        return Sucesso();
    }
    case FormatoArquivo::Texto: {
        // Plain text carries neither page nor logo switch, so both are carried over from the
        // document being replaced.
        const bool logo = ComLogo(documento);
        documento.setPlainText(DeTexto(bytes));
        DefineLogo(documento, logo);
        DefinePagina(documento, atual);
        return Sucesso();
    }
    // Word was already refused above; the case only keeps the switch complete.
    case FormatoArquivo::Word:
        break;
    }
    return Falha(MsgAbrir(caminho));
}

ResultadoArquivo GravandoArquivo(QTextDocument& documento, const QString& caminho) {
    const FormatoArquivo formato = FormatoDoNome(caminho);
    if (formato == FormatoArquivo::Word) return Falha(MsgSalvar(caminho) + u'\n' + LinhaWord);
    // A read-only document is not replaced (the new file would take its place by a rename).
    // A link is followed: the file it names gets the new text and the link stays.
    const QFileInfo nome(caminho);
    const QFileInfo info(nome.isSymLink() ? nome.symLinkTarget() : nome.absoluteFilePath());
    // isWritable answers for the running user, and an administrator on Linux may write even to a
    // read-only file, so the owner's write bit is tested as well. A folder of that name is refused
    // too.
    if (info.exists() && (!info.isFile() || !info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner)))
        return Falha(MsgAbrirGravar(caminho));
    LimpaSobras(info);
    // The temporary sits in the target's own folder because a rename cannot cross volumes. It
    // deletes itself when this function returns early.
    QTemporaryFile arquivo(info.absoluteFilePath() + SufixoGravando + QStringLiteral("XXXXXX"));
    if (!arquivo.open()) return Falha(MsgAbrirGravar(caminho));
    QByteArray bytes;
    switch (formato) {
    case FormatoArquivo::Nativo:
        bytes = ArquivoNativo(documento);
        break;
    case FormatoArquivo::Rtf:
        bytes = ParaRtf(documento);
        break;
    case FormatoArquivo::Html:
        bytes = ParaHtml(documento);
        break;
    case FormatoArquivo::Texto:
        bytes = ParaTexto(documento);
        break;
    case FormatoArquivo::Word:
        break;
    }
    // The order counts: flush hands Qt's buffer to the system, and only then can GravaNoDisco
    // force all of it to the disk. A short write, as on a full disk, stops here with the old file
    // intact.
    if (arquivo.write(bytes) != bytes.size() || !arquivo.flush() || !GravaNoDisco(arquivo))
        return Falha(MsgSalvar(caminho));
    // The new file takes the old one's permissions (a new one those of an ordinary document),
    // not the private ones of a temporary.
    arquivo.setPermissions(info.exists()
                               ? info.permissions()
                               : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                     QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    const QString temporario = arquivo.fileName();
    // Windows does not rename a file that is still held open, so it is closed first.
    arquivo.close();
    // One rename puts the whole new file in the old one's place.
    std::error_code erro;
    // The paths go over as UTF-16 so that accented names survive on Windows, where narrow strings
    // depend on the code page.
    std::filesystem::rename(std::filesystem::path(temporario.toStdU16String()),
                            std::filesystem::path(info.absoluteFilePath().toStdU16String()), erro);
    if (erro) return Falha(MsgSalvar(caminho));
    // After the rename nothing is left under the temporary name, so automatic deletion is switched
    // off; until here it cleaned up after every failure.
    arquivo.setAutoRemove(false);
    return Sucesso();
}

ResultadoArquivo InserindoArquivo(QTextCursor& cursor, const QString& caminho) {
    bool lido = false;
    const QByteArray bytes = LeArquivo(caminho, lido);
    if (!lido) return Falha(MsgInserir(caminho));
    // Formats other than RTF are not interpreted here: an HTML file goes in with its tags as text.
    if (caminho.right(3).compare(QLatin1String("RTF"), Qt::CaseInsensitive) == 0) {
        if (!InsereRtf(cursor, bytes)) return Falha(MsgInserir(caminho));
        return Sucesso();
    }
    QString texto = DeTexto(bytes);
    // CR LF is reduced before the lone CR; the other way round, each CR LF would become two line
    // breaks. insertText starts a new paragraph at each LF.
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(u'\r', u'\n');
    cursor.insertText(texto);
    return Sucesso();
}

} // namespace vendas
