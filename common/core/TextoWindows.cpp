#include "TextoWindows.h"

#include <QFile>
#include <QSaveFile>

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

QStringList separaLinhas(const QString& texto) {
    QStringList linhas;
    QString atual;
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c == u'\r' || c == u'\n') {
            linhas << atual;
            atual.clear();
            if (c == u'\r' && i + 1 < texto.size() && texto.at(i + 1) == u'\n') ++i;
        } else {
            atual += c;
        }
    }
    // A line end after the last line adds no empty line.
    if (!atual.isEmpty()) linhas << atual;
    return linhas;
}

} // namespace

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

QStringList LeLinhasWindows(const QString& arquivo, bool* ok) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        if (ok) *ok = false;
        return {};
    }
    const QByteArray bytes = f.readAll();
    const bool lido = f.error() == QFileDevice::NoError;
    if (ok) *ok = lido;
    if (!lido) return {};
    return separaLinhas(DeWindows1252(bytes));
}

QString LePrimeiraLinhaWindows(const QString& arquivo, bool* ok) {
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
    return DeWindows1252(linha);
}

bool GravaLinhasWindows(const QString& arquivo, const QStringList& linhas, bool acrescenta) {
    QByteArray dados;
    for (const QString& l : linhas) {
        dados += ParaWindows1252(l);
        dados += "\r\n";
    }
    if (acrescenta) {
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
        return f.write(dados) == dados.size() && f.flush();
    }
    // A rewrite replaces the file only once it is fully written.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (f.write(dados) != dados.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

} // namespace comum
