#include "ArquivoVersao.h"
#include "core/TextoWindows.h"
#include <QFile>
#include <QStringList>

namespace menu {

namespace {

// Lines as the original runtime read them: CR LF, LF or CR end a line. Runs of CR before an LF
// count as one end, since an ASCII transfer of a CR LF file may double the CR.
QStringList Linhas(const QString& arquivo, bool* existe) {
    QFile f(arquivo);
    *existe = f.exists() && f.open(QIODevice::ReadOnly);
    if (!*existe) return {};
    const QString texto = comum::DeWindows1252(f.readAll());
    QStringList linhas;
    QString atual;
    bool temTexto = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c == '\r') {
            qsizetype j = i;
            while (j + 1 < texto.size() && texto[j + 1] == '\r')
                ++j;
            if (j + 1 < texto.size() && texto[j + 1] == '\n')
                ++j;
            else
                j = i; // a lone CR ends just this line
            i = j;
        } else if (c != '\n') {
            atual += c;
            temTexto = true;
            continue;
        }
        linhas << atual;
        atual.clear();
        temTexto = false;
    }
    if (temTexto) linhas << atual;
    return linhas;
}

bool EhMarca(const QString& linha) {
    return linha.startsWith('[');
}

// The runtime's Trim: blanks only, never line ends or tabs.
QString AparaBrancos(const QString& s) {
    qsizetype ini = 0, fim = s.size();
    while (ini < fim && s[ini] == ' ')
        ++ini;
    while (fim > ini && s[fim - 1] == ' ')
        --fim;
    return s.mid(ini, fim - ini);
}

} // namespace

long ContaSecoes(const QString& arquivo) {
    bool existe = false;
    const QStringList linhas = Linhas(arquivo, &existe);
    if (!existe) return 0;
    long contador = -1;
    for (const QString& l : linhas)
        if (EhMarca(l)) ++contador;
    return contador;
}

QString LeSecao(const QString& arquivo, long k) {
    bool existe = false;
    const QStringList linhas = Linhas(arquivo, &existe);
    long contador = 0;
    QString juntado, resultado;
    for (const QString& l : linhas) {
        if (EhMarca(l)) {
            ++contador;
            if (!AparaBrancos(juntado).isEmpty() && contador == k) resultado = juntado;
            juntado.clear();
        } else {
            juntado += l + QStringLiteral("\r\n");
        }
    }
    return resultado;
}

NovaVersao LeNovaVersao(const QString& arquivo) {
    const long n = ContaSecoes(arquivo);
    NovaVersao v;
    QString versao = AparaBrancos(LeSecao(arquivo, n - 5));
    const qsizetype fim = versao.indexOf(QStringLiteral("\r\n"));
    if (fim >= 0) versao.truncate(fim);
    v.versao = AparaBrancos(versao);
    v.data = LeSecao(arquivo, n - 3);
    v.comentario = LeSecao(arquivo, n - 2);
    v.importancia = LeSecao(arquivo, n);
    return v;
}

namespace {

bool Partes(const QString& versao, QStringList* partes) {
    const QStringList ps = versao.trimmed().split('.');
    if (versao.trimmed().isEmpty()) return false;
    for (QString p : ps) {
        p = p.trimmed();
        if (p.isEmpty()) return false;
        for (QChar c : p)
            if (c < '0' || c > '9') return false;
        // Leading zeros dropped so that parts of any length compare by length, then digits.
        while (p.size() > 1 && p[0] == '0')
            p.remove(0, 1);
        *partes << p;
    }
    return true;
}

} // namespace

bool VersaoValida(const QString& versao) {
    QStringList p;
    return Partes(versao, &p);
}

int ComparaVersoes(const QString& a, const QString& b, bool* ok) {
    QStringList pa, pb;
    const bool validas = Partes(a, &pa) && Partes(b, &pb);
    if (ok) *ok = validas;
    if (!validas) return 0;
    const qsizetype n = std::max(pa.size(), pb.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QString x = pa.value(i, QStringLiteral("0"));
        const QString y = pb.value(i, QStringLiteral("0"));
        if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
        const int c = QString::compare(x, y);
        if (c != 0) return c < 0 ? -1 : 1;
    }
    return 0;
}

} // namespace menu
