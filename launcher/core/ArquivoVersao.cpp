#include "ArquivoVersao.h"
#include "core/TextoWindows.h"
#include <QFile>
#include <QStringList>
#include <algorithm>

namespace menu {

namespace {

// Lines as the update files are written on either system: CR LF, LF or CR end a line. Runs of CR before an LF
// count as one end, since an ASCII transfer of a CR LF file may double the CR.
QStringList Linhas(const QString& arquivo, bool* existe) {
    QFile f(arquivo);
    *existe = f.exists() && f.open(QIODevice::ReadOnly);
    if (!*existe) return {};
    const QString texto = comum::DeTexto(f.readAll());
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

// A published version: its numbers, leading zeros dropped so that parts of any length compare by
// length, then digits; and the words after them ("beta", "rc 2") as runs of letters and of digits.
struct Versao {
    QStringList numeros;
    QStringList sufixo;
};

QString SemZerosAEsquerda(QString digitos) {
    while (digitos.size() > 1 && digitos[0] == '0')
        digitos.remove(0, 1);
    return digitos;
}

bool EhDigito(QChar c) {
    return c >= '0' && c <= '9';
}

// The suffix's runs of letters (lower case) and of digits; anything else only separates them.
QStringList Trechos(const QString& texto) {
    QStringList trechos;
    QString atual;
    int tipo = 0; // 1 letters, 2 digits
    for (QChar c : texto) {
        const int t = EhDigito(c) ? 2 : c.isLetter() ? 1 : 0;
        if (t != tipo && !atual.isEmpty()) trechos << (tipo == 2 ? SemZerosAEsquerda(atual) : atual);
        if (t != tipo) atual.clear();
        if (t != 0) atual += c.toLower();
        tipo = t;
    }
    if (!atual.isEmpty()) trechos << (tipo == 2 ? SemZerosAEsquerda(atual) : atual);
    return trechos;
}

// "4.0.2", "v4.0.3", " 4 . 0 . 2 ", "4.0.2 beta", "4.0.2beta", "4.0.2." and "4..2" (an empty part
// counts as 0, as a missing one does). Text after the numbers is a suffix when it begins with a
// letter; anything else there ("2009-09-05", "4.0.-1") is not a version.
bool LeVersao(const QString& texto, Versao* v) {
    const QString t = texto.trimmed();
    qsizetype i = 0;
    auto pulaBrancos = [&] {
        while (i < t.size() && t[i].isSpace())
            ++i;
    };
    if (i < t.size() && (t[i] == 'v' || t[i] == 'V')) {
        ++i;
        pulaBrancos();
    }
    if (i >= t.size() || !EhDigito(t[i])) return false;
    while (true) {
        const qsizetype inicio = i;
        while (i < t.size() && EhDigito(t[i]))
            ++i;
        v->numeros << (i > inicio ? SemZerosAEsquerda(t.mid(inicio, i - inicio)) : QStringLiteral("0"));
        pulaBrancos();
        if (i >= t.size() || t[i] != '.') break;
        ++i;
        pulaBrancos();
        if (i >= t.size() || (!EhDigito(t[i]) && t[i] != '.')) break; // a final dot
    }
    const QString resto = t.mid(i);
    v->sufixo = Trechos(resto);
    if (!resto.trimmed().isEmpty() && (v->sufixo.isEmpty() || EhDigito(v->sufixo.first()[0]))) return false;
    return true;
}

int ComparaNumeros(const QString& x, const QString& y) {
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    const int c = QString::compare(x, y);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// Between equal numbers: a release (no suffix) is newer than its betas and candidates; suffixes
// compare run by run, digits as numbers ("beta 10" after "beta 9"), letters alphabetically
// ("alpha" < "beta" < "rc").
int ComparaSufixos(const QStringList& a, const QStringList& b) {
    if (a.isEmpty() || b.isEmpty()) return a.isEmpty() == b.isEmpty() ? 0 : a.isEmpty() ? 1 : -1;
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i) {
        const bool numA = EhDigito(a[i][0]), numB = EhDigito(b[i][0]);
        int c = 0;
        if (numA && numB)
            c = ComparaNumeros(a[i], b[i]);
        else if (numA != numB)
            c = numA ? -1 : 1; // as semantic versions rank them, a number before a word
        else
            c = QString::compare(a[i], b[i]);
        if (c != 0) return c < 0 ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

} // namespace

bool VersaoValida(const QString& versao) {
    Versao v;
    return LeVersao(versao, &v);
}

int ComparaVersoes(const QString& a, const QString& b, bool* ok) {
    Versao va, vb;
    const bool validas = LeVersao(a, &va) && LeVersao(b, &vb);
    if (ok) *ok = validas;
    if (!validas) return 0;
    const qsizetype n = std::max(va.numeros.size(), vb.numeros.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int c =
            ComparaNumeros(va.numeros.value(i, QStringLiteral("0")), vb.numeros.value(i, QStringLiteral("0")));
        if (c != 0) return c;
    }
    return ComparaSufixos(va.sufixo, vb.sufixo);
}

} // namespace menu
