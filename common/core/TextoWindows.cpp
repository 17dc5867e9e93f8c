#include "TextoWindows.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStringDecoder>
#include <cerrno>
#include <unistd.h>

namespace comum {

namespace {

// 0x80-0x9F of Windows-1252; the five unassigned bytes map to the C1 control of the same
// number, as Windows itself decodes them, so they survive a round trip.
const char16_t kAlto[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                            0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                            0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char byteDe(char32_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
    for (int i = 0; i < 32; ++i)
        if (kAlto[i] == u) return static_cast<char>(0x80 + i);
    return '?';
}

// Lines split on the bytes, CR and LF being the same bytes in UTF-8 and Windows-1252; a line end
// after the last line adds no empty line.
QList<QByteArray> separaLinhas(const QByteArray& bytes) {
    QList<QByteArray> linhas;
    QByteArray atual;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c == '\r' || c == '\n') {
            linhas << atual;
            atual.clear();
            if (c == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n') ++i;
        } else {
            atual += c;
        }
    }
    if (!atual.isEmpty()) linhas << atual;
    return linhas;
}

const QByteArray MarcaUtf8("\xEF\xBB\xBF");

QByteArray BytesDasLinhas(const QStringList& linhas, bool emWindows1252) {
    QByteArray dados;
    for (const QString& l : linhas) {
        dados += emWindows1252 ? ParaWindows1252(l) : l.toUtf8();
        dados += "\r\n";
    }
    return dados;
}

// A rewrite replaces the file only once it is fully written.
bool SubstituiInteiro(const QString& arquivo, const QByteArray& dados) {
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (f.write(dados) != dados.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

// Whether a file was started in Windows-1252: its first bytes are not UTF-8. The first block of a
// log always holds an accented word, so its start tells.
bool ComecaEmWindows1252(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray inicio = f.read(4096);
    QStringDecoder utf8(QStringDecoder::Utf8); // keeps a character cut at the end for later: no error
    const QString texto = utf8.decode(inicio); // decoded only when taken as a QString
    return utf8.hasError();
}

// Writes all of dados to a new file beside 'arquivo'; its name, or empty when it could not.
QString NovoAoLado(const QString& arquivo, const QByteArray& dados) {
    for (int tentativa = 0; tentativa < 5; ++tentativa) {
        const QString nome = arquivo + QStringLiteral(".novo-%1-%2")
                                           .arg(QCoreApplication::applicationPid())
                                           .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        QFile f(nome);
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (QFileInfo::exists(nome)) continue;
            return {};
        }
        const bool ok = f.write(dados) == dados.size() && f.flush() && ::fsync(f.handle()) == 0;
        f.close();
        if (ok) return nome;
        QFile::remove(nome);
        return {};
    }
    return {};
}

} // namespace

QString DeTexto(const QByteArray& bytes) {
    const QByteArray texto = bytes.startsWith(MarcaUtf8) ? bytes.mid(MarcaUtf8.size()) : bytes;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString r = utf8.decode(texto);
    return utf8.hasError() ? DeWindows1252(texto) : r;
}

QStringList LeLinhas(const QString& arquivo, bool* ok) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        if (ok) *ok = false;
        return {};
    }
    const QByteArray bytes = f.readAll();
    const bool lido = f.error() == QFileDevice::NoError;
    if (ok) *ok = lido;
    if (!lido) return {};
    QStringList linhas;
    for (const QByteArray& l : separaLinhas(bytes))
        linhas << DeTexto(l);
    return linhas;
}

QString LePrimeiraLinha(const QString& arquivo, bool* ok) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        if (ok) *ok = false;
        return {};
    }
    QByteArray linha;
    char c;
    while (f.getChar(&c)) {
        if (c == '\r' || c == '\n') break;
        linha.append(c);
    }
    if (ok) *ok = f.error() == QFileDevice::NoError;
    return DeTexto(linha);
}

bool GravaLinhas(const QString& arquivo, const QStringList& linhas) {
    return SubstituiInteiro(arquivo, BytesDasLinhas(linhas, false));
}

bool AcrescentaLinhas(const QString& arquivo, const QStringList& linhas, const QStringList& cabecalho) {
    const QFileInfo info(arquivo);
    const bool vazio = info.isFile() && info.size() == 0;
    if (!info.exists() || vazio) {
        // Made beside it and put in place whole: a full disk leaves no file without its header.
        const QString novo = NovoAoLado(arquivo, BytesDasLinhas(cabecalho + linhas, false));
        if (novo.isEmpty()) return false;
        const QByteArray nomeNovo = QFile::encodeName(novo), nome = QFile::encodeName(arquivo);
        // link() never replaces: a log another PC started meanwhile is appended to below.
        bool posto = ::link(nomeNovo.constData(), nome.constData()) == 0;
        const int erro = posto ? 0 : errno;
        // An empty file left by a failed write gives way (still empty: nobody wrote to it since);
        // a share without hard links takes the rename while the name is free.
        if (!posto && (erro == EEXIST ? QFileInfo(arquivo).size() == 0 : !QFileInfo::exists(arquivo)))
            posto = ::rename(nomeNovo.constData(), nome.constData()) == 0;
        QFile::remove(novo);
        if (posto) return true;
        if (!QFileInfo(arquivo).isFile() || QFileInfo(arquivo).size() == 0) return false;
    }
    QFile f(arquivo);
    const QByteArray dados = BytesDasLinhas(linhas, ComecaEmWindows1252(arquivo));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly | QIODevice::Unbuffered))
        return false;
    const qint64 inicio = f.size();
    const qint64 escritos = f.write(dados);
    if (escritos == dados.size()) return true;
    // Cut short: the part written goes, unless another PC has appended after it since.
    if (escritos > 0 && f.size() == inicio + escritos) f.resize(inicio);
    return false;
}

QByteArray ParaWindows1252(const QString& texto) {
    QByteArray r;
    r.reserve(texto.size());
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()) {
            r.append('?'); // one mark for the whole character
            ++i;
            continue;
        }
        r.append(byteDe(c.unicode()));
    }
    return r;
}

QString DeWindows1252(const QByteArray& bytes) {
    QString r(bytes.size(), Qt::Uninitialized);
    QChar* p = r.data();
    for (int i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes.at(i));
        p[i] = (b >= 0x80 && b <= 0x9F) ? QChar(kAlto[b - 0x80]) : QChar(b);
    }
    return r;
}

bool GravaLinhasWindows(const QString& arquivo, const QStringList& linhas, bool acrescenta) {
    const QByteArray dados = BytesDasLinhas(linhas, true);
    if (acrescenta) {
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
        return f.write(dados) == dados.size() && f.flush();
    }
    return SubstituiInteiro(arquivo, dados);
}

} // namespace comum
